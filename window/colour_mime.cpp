/*
 * Moves colours through drags and the clipboard: ColourMimeData packs one as a colour entry plus
 * its web notation text, and ColourOf reads one back, trying the colour entry before the text.
 */
#include "window/colour_mime.h"

#include <QColor>
#include <QMimeData>

#include "colour/notation.h"
#include "window/qt_colour.h"

namespace quorvel::window {

QMimeData* ColourMimeData(colour::ColourValue value) {
    // Nothing here keeps or frees this object: the caller takes ownership.
    auto* data = new QMimeData;
    data->setColorData(ToQColor(value));
    data->setText(QString::fromStdU16String(colour::NotationText(colour::Notation::Web, value)));
    return data;
}

std::optional<colour::ColourValue> ColourOf(const QMimeData* data) {
    if (data == nullptr) {
        return std::nullopt;
    }
    // Data carrying both a colour and text yields the colour, so its text is never parsed.
    if (data->hasColor()) {
        return FromQColor(qvariant_cast<QColor>(data->colorData()));
    }
    if (data->hasText()) {
        const QString text = data->text();
        // The text's UTF-16 units are handed over in place, and size() counts those units, not
        // characters.
        return colour::ColourOfNotation(
            colour::TextView(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
    }
    return std::nullopt;
}

}  // namespace quorvel::window
