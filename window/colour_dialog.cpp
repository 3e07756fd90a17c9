#include "window/colour_dialog.h"

#include <QColorDialog>
#include <QCoreApplication>

#include "window/qt_colour.h"
#include "window/translation.h"

namespace quorvel::window {

std::optional<colour::ColourValue> ColourDialogChooser::ChooseColour(colour::ColourValue initial) {
    // The dialog's texts in Japanese, even before the window has installed it.
    InstallQtJapaneseTranslation(*QCoreApplication::instance());
    QColorDialog dialog(parent_);
    // Qt's own dialog looks and behaves the same on every desktop and is what assistive
    // technology sees. The option must be set first: set after the colour, the dialog opens
    // on white.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setOption(QColorDialog::ShowAlphaChannel, false);
    dialog.setCurrentColor(ToQColor(initial));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return FromQColor(dialog.selectedColor());
}

}  // namespace quorvel::window
