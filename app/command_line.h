#pragma once

#include <QString>
#include <QStringList>

#include "colour/notation.h"

namespace quorvel::app {

// What the command line asks for, worked out before any display is needed.
struct CommandLine {
    enum class Action { Run, Pick, Convert, Shades, ShowHelp, ShowVersion, UsageError };
    Action action = Action::Run;
    QString output;   // the help or the version for stdout, or the error line for stderr
    QString display;  // the X display named with Qt's -display option, if any
    QString text;     // the text --convert or --shades reads
    colour::Notation format = colour::Notation::Web;  // how --pick, --convert and --shades print
    // With --pick: the colour goes on the clipboard too (--copy).
    bool copy = false;
};

// Reads the program's own options. Qt's own options (-platform, -display, -style, ...) are let
// through untouched for QApplication, which reads them itself.
CommandLine ReadCommandLine(const QStringList& arguments);

}  // namespace quorvel::app
