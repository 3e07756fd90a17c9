/*
 * Hands each requested way, in order, to its serving function and stops at the first that returns
 * no problem; the reasons of the ways that failed are collected and reported together only when
 * none succeeds. One Wayland connection is kept across consecutive ways on the same socket and
 * dropped for an X11 way or a different socket.
 */
#include "clipboard/clipboard_serving.h"

#include <memory>

#include "clipboard/focused_clipboard_source.h"
#include "clipboard/wayland_selection.h"
#include "clipboard/wlr_clipboard_source.h"
#include "clipboard/x11_clipboard_owner.h"

namespace quorvel::clipboard {

namespace {

// Reasons are separated by "; ", so {"a", "b"} gives "a; b" and an empty list gives an empty
// string.
std::string Joined(const std::vector<std::string>& problems) {
    std::string joined;
    for (const std::string& problem : problems) {
        joined += (joined.empty() ? "" : "; ") + problem;
    }
    return joined;
}

}  // namespace

int ServeClipboard(const std::vector<WayToTry>& ways, const ClipboardText& held,
                   ReadyReport& report) {
    std::vector<std::string> problems;
    std::unique_ptr<WaylandConnection> wayland;
    std::string waylandName;
    for (const auto& [way, display] : ways) {
        std::string problem;
        if (way == ClipboardWay::X11) {
            wayland.reset();
            problem = ServeX11Clipboard(display.c_str(), held, report);
        } else {
            // A new connection is made only when none is open or the socket differs, so "wayland"
            // then "wayland-focus" on one socket share a single connection.
            if (!wayland || waylandName != display) {
                wayland.reset();
                wayland = std::make_unique<WaylandConnection>(display.c_str());
                waylandName = display;
                if (!wayland->connected()) {
                    problems.push_back(wayland->problem());
                }
            }
            // A display that could not be reached, or that a way before this one ended, is
            // not tried again: its reason is said once.
            if (!wayland->connected()) {
                continue;
            }
            problem = way == ClipboardWay::Wayland ? ServeWlrClipboard(*wayland, held, report)
                                                   : ServeFocusedClipboard(*wayland, held, report);
        }
        // An empty problem means the way held the text and has finished serving, so no later way
        // is tried.
        if (problem.empty()) {
            return 0;
        }
        problems.push_back(problem);
    }
    report.Failed(problems.empty() ? "no way to the clipboard was given" : Joined(problems));
    return 1;
}

}  // namespace quorvel::clipboard
