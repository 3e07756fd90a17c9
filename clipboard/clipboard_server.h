#pragma once

#include <string>

#include "colour/colour_value.h"

namespace quorvel::clipboard {

// How the serving process reaches the clipboard: as an X client, through a Wayland
// compositor's data-control protocol, or on Wayland through a window that takes the focus.
enum class ClipboardWay { X11, Wayland, WaylandFocus };

struct ClipboardRequest {
    ClipboardWay way;
    std::string display;  // the X display or the Wayland socket, as the program used it
    std::string text;     // UTF-8, without a newline
    colour::ColourValue colour;
};

// Starts the serving process (quorvel-clipboard, installed beside the program in its libexec
// folder) in a session of its own, with none of this process's files open, and waits until it
// holds the clipboard: then the text is readable by any program at once, and this process may
// exit. The process it replaces, if any, lets go as it takes over. Returns an empty string
// when the clipboard holds the text, else why not.
std::string PutOnClipboard(const ClipboardRequest& request);

}  // namespace quorvel::clipboard
