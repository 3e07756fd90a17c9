#pragma once

#include <string>

#include "clipboard/clipboard_text.h"
#include "clipboard/ready_report.h"
#include "clipboard/wayland_selection.h"

namespace quorvel::clipboard {

// Holds TEXT as the selection of a wlroots compositor's seat (or of any compositor offering
// the data-control protocol) with no surface and no focus, and answers every reader until
// another selection replaces it or the compositor goes away. Returns an empty string after
// serving, else why the selection could not be set.
std::string ServeWlrClipboard(const WaylandConnection& connection, const ClipboardText& held,
                              ReadyReport& report);

}  // namespace quorvel::clipboard
