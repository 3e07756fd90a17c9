// quorvel-clipboard: the small process that keeps a picked colour on the clipboard after
// `quorvel --pick --copy` has exited. It is started by the program (clipboard_server.h), never
// by hand, detached from the caller, with the pipe of its ready report as file descriptor 3.
// Usage: quorvel-clipboard x11|wayland|wayland-focus DISPLAY RRGGBB TEXT
#include <csignal>
#include <cstdio>
#include <string_view>

#include "clipboard/clipboard_text.h"
#include "clipboard/focused_clipboard_source.h"
#include "clipboard/ready_report.h"
#include "clipboard/wlr_clipboard_source.h"
#include "clipboard/x11_clipboard_owner.h"

int main(int argc, char* argv[]) {
    using namespace quorvel::clipboard;
    // A reader that leaves before reading is no reason to stop serving the others.
    std::signal(SIGPIPE, SIG_IGN);
    ReadyReport report(3);
    const auto colour = argc == 5 ? ColourOfArgument(argv[3]) : std::nullopt;
    const std::string_view way = argc == 5 ? argv[1] : "";
    if (!colour || (way != "x11" && way != "wayland" && way != "wayland-focus")) {
        std::fputs("Usage: quorvel-clipboard x11|wayland|wayland-focus DISPLAY RRGGBB TEXT\n",
                   stderr);
        report.Failed("the clipboard process was started wrongly");
        return 2;
    }
    const ClipboardText held{argv[4], *colour};
    if (way == "x11") {
        return ServeX11Clipboard(argv[2], held, report);
    }
    return way == "wayland" ? ServeWlrClipboard(argv[2], held, report)
                            : ServeFocusedClipboard(argv[2], held, report);
}
