#include "window/recent_colours_menu.h"

#include <QIcon>
#include <QMenu>
#include <QStyle>

#include "colour/notation.h"
#include "window/colour_swatch.h"

namespace quorvel::window {

void AddRecentColoursMenu(QMenu& menu, recent::RecentColoursFile& recent, panel::Panel& panel) {
    recent.Load();
    QMenu* submenu = menu.addMenu(QStringLiteral("最近の色"));
    const int iconSize = submenu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, submenu);
    for (const colour::ColourValue colour : recent.Recent().Colours()) {
        const QString code =
            QString::fromStdU16String(colour::NotationText(colour::Notation::Web, colour));
        submenu->addAction(QIcon(ColourSwatch(colour, iconSize, menu.devicePixelRatioF())), code,
                           [&panel, colour] { panel.ApplyColour(colour); });
    }
    submenu->addSeparator();
    submenu->addAction(QStringLiteral("履歴を消去"), [&recent] { recent.Clear(); });

    QAction* entry = submenu->menuAction();
    const bool empty = recent.Recent().IsEmpty();
    entry->setEnabled(!empty);
    entry->setToolTip(empty ? QStringLiteral("貼り付けたり画面から取得したりした色がここに並びます")
                            : QString());
}

}  // namespace quorvel::window
