#pragma once

#include "panel/panel.h"
#include "recent/recent_colours_file.h"

class QMenu;

namespace quorvel::window {

// Adds the submenu 最近の色 to `menu`: the recent colours, newest first, each as a small swatch
// and its #RRGGBB, applied to `panel` as a paste applies one when chosen; then 履歴を消去, which
// empties the list. The list is read again first, for what another window has added. While it
// is empty the submenu is greyed out and its tooltip says what will fill it.
void AddRecentColoursMenu(QMenu& menu, recent::RecentColoursFile& recent, panel::Panel& panel);

}  // namespace quorvel::window
