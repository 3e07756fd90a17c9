// quorvel-clipboard: the small process that keeps a picked colour on the clipboard after
// `quorvel --pick --copy` has exited. It is started by the program (clipboard_server.h), never
// by hand, detached from the caller, with the pipe of its ready report as file descriptor 3.
// Usage: quorvel-clipboard RRGGBB TEXT WAY DISPLAY [WAY DISPLAY]...
// where each WAY (x11, wayland or wayland-focus) is tried on its DISPLAY in turn.
#include <csignal>
#include <cstdio>
#include <vector>

#include "clipboard/clipboard_serving.h"
#include "clipboard/clipboard_text.h"
#include "clipboard/clipboard_way.h"
#include "clipboard/ready_report.h"

int main(int argc, char* argv[]) {
    using namespace quorvel::clipboard;
    // A reader that leaves before reading is no reason to stop serving the others.
    std::signal(SIGPIPE, SIG_IGN);
    ReadyReport report(3);
    const auto colour = argc >= 5 && argc % 2 == 1 ? ColourOfArgument(argv[1]) : std::nullopt;
    std::vector<WayToTry> ways;
    for (int i = 3; colour && i + 1 < argc; i += 2) {
        if (const auto way = WayNamed(argv[i])) {
            ways.push_back({*way, argv[i + 1]});
        }
    }
    if (!colour || ways.size() != static_cast<std::size_t>(argc - 3) / 2) {
        std::fputs(
            "Usage: quorvel-clipboard RRGGBB TEXT WAY DISPLAY [WAY DISPLAY]...\n"
            "WAY: x11, wayland or wayland-focus\n",
            stderr);
        report.Failed("the clipboard process was started wrongly");
        return 2;
    }
    return ServeClipboard(ways, ClipboardText{argv[2], *colour}, report);
}
