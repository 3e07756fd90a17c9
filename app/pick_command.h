#pragma once

#include "app/command_line.h"

namespace quorvel::app {

// quorvel --pick: the user picks one pixel on the screen, as the window's menu entry lets
// them, and its colour is printed on one line in `commandLine.format` and added to the recent
// colours, as a pick in the window adds it; no window opens. With --copy the colour goes on
// the clipboard too. Returns the exit status: 0 with the colour printed (and copied), 1 with a
// line on stderr when the pick was cancelled or failed (or no display could be opened), 3 with
// the colour printed and a line on stderr when it could not be put on the clipboard.
int RunPick(int& argc, char* argv[], const CommandLine& commandLine);

}  // namespace quorvel::app
