#pragma once

#include <string>

#include "clipboard/clipboard_text.h"
#include "clipboard/ready_report.h"

namespace quorvel::clipboard {

// Holds TEXT as the X display's CLIPBOARD from a window of its own that is never shown, and
// answers every reader until another owner takes the selection or the display goes away; an
// event that another client forges ends none of it.
// Where a clipboard manager runs, it is asked to keep the text, and once it has, this returns.
// Returns an empty string after serving, else why the clipboard could not be taken.
std::string ServeX11Clipboard(const char* display, const ClipboardText& held, ReadyReport& report);

}  // namespace quorvel::clipboard
