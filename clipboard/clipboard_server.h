#pragma once

#include <string>
#include <vector>

#include "clipboard/clipboard_way.h"
#include "colour/colour_value.h"

namespace quorvel::clipboard {

struct ClipboardRequest {
    std::vector<WayToTry> ways;  // in the order to try them
    std::string text;            // UTF-8, without a newline
    colour::ColourValue colour;
};

// Starts the serving process (quorvel-clipboard, installed beside the program in its libexec
// folder) in a session of its own, with none of this process's files open, and waits until it
// holds the clipboard, whichever of the ways it took: then the text is readable by any program
// at once, and this process may exit. The process it replaces, if any, lets go as it takes
// over. Returns an empty string when the clipboard holds the text, else why not (every way's
// reason).
std::string PutOnClipboard(const ClipboardRequest& request);

}  // namespace quorvel::clipboard
