#pragma once

#include <string>

#include "clipboard/clipboard_text.h"
#include "clipboard/ready_report.h"
#include "clipboard/wayland_selection.h"

namespace quorvel::clipboard {

// Holds TEXT as the selection of a Wayland compositor that offers no data-control (GNOME's
// Mutter): the core protocol lets only a client with the keyboard focus set the selection, so a
// one-pixel transparent window of the program's own is shown until the compositor gives it the
// focus, the selection is set with that focus's serial, and the window goes again. The
// selection then stays the program's until another replaces it or the compositor goes away.
// Returns an empty string after serving, else why the selection could not be set (no focus
// came within a second or two, or the compositor lacks what it takes).
std::string ServeFocusedClipboard(const WaylandConnection& connection, const ClipboardText& held,
                                  ReadyReport& report);

}  // namespace quorvel::clipboard
