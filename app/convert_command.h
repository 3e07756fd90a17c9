#pragma once

#include "app/command_line.h"

namespace quorvel::app {

// quorvel --convert TEXT: TEXT read as a paste reads it and printed on one line in
// `commandLine.format`, as the window's menu copies it; no display is needed. Returns the exit
// status: 0 with the colour printed, 1 with a line on stderr naming a text that is no colour.
int RunConvert(const CommandLine& commandLine);

// quorvel --shades TEXT: TEXT read as --convert reads it, and its shades printed in
// `commandLine.format`, one a line, lightest first. The same exit status as --convert.
int RunShades(const CommandLine& commandLine);

}  // namespace quorvel::app
