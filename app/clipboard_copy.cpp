#include "app/clipboard_copy.h"

#include <QGuiApplication>

#include "clipboard/clipboard_server.h"

namespace quorvel::app {

namespace {

using clipboard::ClipboardWay;

// The display the program itself is on, or else the one the environment names.
std::optional<std::pair<ClipboardWay, QString>> ClipboardDisplay(const QString& display) {
    const QString platform = QGuiApplication::platformName();
    const QString x11 = display.isEmpty() ? qEnvironmentVariable("DISPLAY") : display;
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (platform == QLatin1String("xcb") && !x11.isEmpty()) {
        return std::pair(ClipboardWay::X11, x11);
    }
    if (!wayland.isEmpty()) {
        return std::pair(ClipboardWay::Wayland, wayland);
    }
    if (!x11.isEmpty() && !platform.startsWith(QLatin1String("wayland"))) {
        return std::pair(ClipboardWay::X11, x11);
    }
    return std::nullopt;
}

}  // namespace

QString CopyToClipboard(const QString& text, colour::ColourValue colour, const QString& display) {
    const auto target = ClipboardDisplay(display);
    if (!target) {
        return QStringLiteral("there is no display whose clipboard could hold it");
    }
    const auto components = colour::ComponentsOf(colour);
    const auto rgb = static_cast<std::uint32_t>(components->red << 16 | components->green << 8 |
                                                components->blue);
    const std::string problem = clipboard::PutOnClipboard(
        {target->first, target->second.toStdString(), text.toStdString(), rgb});
    return QString::fromStdString(problem);
}

}  // namespace quorvel::app
