#pragma once

#include "clipboard/clipboard_text.h"
#include "clipboard/ready_report.h"

namespace quorvel::clipboard {

// Holds TEXT as the selection of a wlroots compositor's seat (or of any compositor offering
// the data-control protocol) with no surface and no focus, and answers every reader until
// another selection replaces it or the compositor goes away. Returns the exit status: 0 after
// serving, 1 when the selection could not be set.
int ServeWlrClipboard(const char* display, const ClipboardText& held, ReadyReport& report);

}  // namespace quorvel::clipboard
