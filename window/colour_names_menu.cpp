#include "window/colour_names_menu.h"

#include <QFont>
#include <QIcon>
#include <QMenu>
#include <QStyle>

#include "colour/nearest_name.h"
#include "colour/notation.h"
#include "colour/shades.h"
#include "window/colour_swatch.h"

namespace quorvel::window {

namespace {

QString NameText(const colour::NearestName& name) {
    const QString text = QString::fromStdU16String(colour::Text(name.name));
    return name.exact ? text : QStringLiteral("≈ ") + text;
}

// The swatches are drawn for the scale of the screen the menu shows on, which the submenu opens
// beside.
void AddShades(QMenu& submenu, const QMenu& menu, colour::ColourValue shown, panel::Panel& panel) {
    const auto shades = colour::ShadesOf(shown);
    if (!shades) {
        return;
    }
    const int iconSize = submenu.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &submenu);
    for (std::size_t step = 0; step < shades->colours.size(); ++step) {
        const colour::ColourValue shade = shades->colours[step];
        const QString code =
            QString::fromStdU16String(colour::NotationText(colour::Notation::Web, shade));
        QAction* entry =
            submenu.addAction(QIcon(ColourSwatch(shade, iconSize, menu.devicePixelRatioF())), code,
                              [&panel, shade] { panel.ApplyColour(shade); });
        if (step == shades->nearest) {
            // Checked for a screen reader; in bold for the eye, as a checked entry with an
            // icon only shows a faint frame around it.
            entry->setCheckable(true);
            entry->setChecked(true);
            QFont bold = entry->font();
            bold.setBold(true);
            entry->setFont(bold);
        }
    }
}

}  // namespace

void AddColourNameEntry(QMenu& menu, colour::ColourValue shown) {
    const QString text = NameText(colour::NearestJapaneseName(shown)) + QStringLiteral(" · ") +
                         NameText(colour::NearestCssName(shown));
    menu.addAction(text)->setEnabled(false);
}

void AddShadesMenu(QMenu& menu, colour::ColourValue shown, panel::Panel& panel) {
    QMenu* submenu = menu.addMenu(QStringLiteral("濃淡"));
    // Worked out and drawn only if the submenu is opened, not each time the menu is.
    QObject::connect(submenu, &QMenu::aboutToShow, submenu, [submenu, &menu, shown, &panel] {
        if (submenu->isEmpty()) {
            AddShades(*submenu, menu, shown, panel);
        }
    });
}

}  // namespace quorvel::window
