#pragma once

#include <QHash>
#include <QIcon>

#include "panel/panel.h"
#include "recent/recent_colours_file.h"

class QMenu;

namespace quorvel::window {

// The recent colours' swatches as the menus last drew them, kept for the next time one opens.
class RecentSwatches {
public:
    // The swatch of `colour`, `size` logical pixels wide at `devicePixelRatio`.
    const QIcon& Of(colour::ColourValue colour, int size, qreal devicePixelRatio);
    // Lets go of the swatches of colours no longer in `recent`.
    void KeepOnly(const recent::RecentColours& recent);

private:
    QHash<colour::ColourValue, QIcon> icons_;
    int size_ = 0;
    qreal devicePixelRatio_ = 0;
};

// Adds the submenu 最近の色 to `menu`: the recent colours, newest first, each as a small swatch
// and its #RRGGBB, applied to `panel` as a paste applies one when chosen; then 履歴を消去, which
// empties the list. The list is read again first if the file has changed, for what another
// window has added. While it is empty the submenu is greyed out and its tooltip says what will
// fill it.
void AddRecentColoursMenu(QMenu& menu, recent::RecentColoursFile& recent, panel::Panel& panel,
                          RecentSwatches& swatches);

}  // namespace quorvel::window
