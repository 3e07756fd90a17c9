#pragma once

#include <vector>

#include "clipboard/clipboard_text.h"
#include "clipboard/clipboard_way.h"
#include "clipboard/ready_report.h"

namespace quorvel::clipboard {

// Tries each way in turn until one holds TEXT, and serves it that way until the clipboard is
// another's or the display goes. A Wayland display is connected to once, with every global the
// ways on it may use bound at once, however many ways try it; it is let go before a way on
// another display is tried. The report goes back once: ready, or every way's reason why not.
// Returns the exit status: 0 after serving, 1 when no way could hold the text.
int ServeClipboard(const std::vector<WayToTry>& ways, const ClipboardText& held,
                   ReadyReport& report);

}  // namespace quorvel::clipboard
