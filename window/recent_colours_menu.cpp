/*
 * RecentSwatches caches one icon per colour, all drawn for a single size and scale.
 * AddRecentColoursMenu reloads the list, prunes the cache to it and fills the submenu from it.
 */
#include "window/recent_colours_menu.h"

#include <QIcon>
#include <QMenu>
#include <QStyle>
#include <algorithm>

#include "colour/notation.h"
#include "window/colour_swatch.h"

namespace quorvel::window {

const QIcon& RecentSwatches::Of(colour::ColourValue colour, int size, qreal devicePixelRatio) {
    // Any change of size or scale drops every cached icon: after a move from scale 1 to scale 2,
    // each swatch is drawn again the next time the menu opens.
    if (size != size_ || devicePixelRatio != devicePixelRatio_) {
        icons_.clear();  // the window went onto a screen of another scale, or the style changed
        size_ = size;
        devicePixelRatio_ = devicePixelRatio;
    }
    auto icon = icons_.find(colour);
    if (icon == icons_.end()) {
        icon = icons_.insert(colour, QIcon(ColourSwatch(colour, size, devicePixelRatio)));
    }
    return *icon;
}

void RecentSwatches::KeepOnly(const recent::RecentColours& recent) {
    icons_.removeIf([&recent](const auto& icon) {
        return std::ranges::find(recent.Colours(), icon.key()) == recent.Colours().end();
    });
}

void AddRecentColoursMenu(QMenu& menu, recent::RecentColoursFile& recent, panel::Panel& panel,
                          RecentSwatches& swatches) {
    recent.Load();
    // Pruning right after the reload keeps the cache no larger than the list.
    swatches.KeepOnly(recent.Recent());
    QMenu* submenu = menu.addMenu(QStringLiteral("最近の色"));
    const int iconSize = submenu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, submenu);
    for (const colour::ColourValue colour : recent.Recent().Colours()) {
        const QString code =
            QString::fromStdU16String(colour::NotationText(colour::Notation::Web, colour));
        submenu->addAction(swatches.Of(colour, iconSize, menu.devicePixelRatioF()), code,
                           [&panel, colour] { panel.ApplyColour(colour); });
    }
    submenu->addSeparator();
    submenu->addAction(QStringLiteral("履歴を消去"), [&recent] { recent.Clear(); });

    QAction* entry = submenu->menuAction();
    const bool empty = recent.Recent().IsEmpty();
    // Disabling the submenu's own action is what greys out the submenu's entry in `menu`.
    entry->setEnabled(!empty);
    entry->setToolTip(empty ? QStringLiteral("貼り付けたり画面から取得したりした色がここに並びます")
                            : QString());
}

}  // namespace quorvel::window
