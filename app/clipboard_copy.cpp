#include "app/clipboard_copy.h"

#include <QGuiApplication>
#include <string>
#include <utility>
#include <vector>

#include "clipboard/clipboard_server.h"

namespace quorvel::app {

namespace {

using clipboard::ClipboardWay;
using Clipboard = clipboard::WayToTry;

// The clipboards for the serving process to try, in turn: the Wayland desktop's first, through
// data-control without a window where the compositor offers it, else, for a program on Wayland,
// through a window that takes the focus for a moment (GNOME); then the X server's. A program on
// XWayland tries data-control first too: KWin hands the X clipboard on to its Wayland programs only
// while an X window has the focus, and the serving process has none. Mutter hands it on regardless,
// and offers no data-control: there the X clipboard serves.
std::vector<Clipboard> Clipboards(const QString& display) {
    const std::string x11 =
        (display.isEmpty() ? qEnvironmentVariable("DISPLAY") : display).toStdString();
    const std::string wayland = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
    const bool onWayland = QGuiApplication::platformName() != QLatin1String("xcb");
    std::vector<Clipboard> clipboards;
    // An X display named on the command line may be another desktop's than this session's.
    if (!wayland.empty() && (onWayland || display.isEmpty())) {
        clipboards.push_back({ClipboardWay::Wayland, wayland});
        if (onWayland) {
            clipboards.push_back({ClipboardWay::WaylandFocus, wayland});
        }
    }
    if (!x11.empty()) {
        clipboards.push_back({ClipboardWay::X11, x11});
    }
    return clipboards;
}

}  // namespace

QString CopyToClipboard(const QString& text, colour::ColourValue colour, const QString& display) {
    std::vector<Clipboard> clipboards = Clipboards(display);
    if (clipboards.empty()) {
        return QStringLiteral("there is no display whose clipboard could hold it");
    }
    return QString::fromStdString(
        clipboard::PutOnClipboard({std::move(clipboards), text.toStdString(), colour}));
}

}  // namespace quorvel::app
