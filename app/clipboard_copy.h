#pragma once

#include <QString>

#include "colour/colour_value.h"

namespace quorvel::app {

// Puts TEXT, a colour's notation, on the clipboard of the display the program runs on, where
// it stays after the program exits: on X (XWayland included) as the CLIPBOARD selection, on
// Wayland through the compositor's data-control protocol, else through a window that takes the
// focus for a moment, else through XWayland where the desktop runs it. `display`: the X
// display named on the command line, if any. Returns an empty string when done, else why not.
QString CopyToClipboard(const QString& text, colour::ColourValue colour, const QString& display);

}  // namespace quorvel::app
