#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "colour/notation.h"
#include "colour/user_formats.h"

namespace quorvel::app {

// What the command line asks for, worked out before any display is needed.
struct CommandLine {
    enum class Action { Run, Pick, Convert, Shades, ShowHelp, ShowVersion, UsageError };
    Action action = Action::Run;
    QString output;   // the help or the version for stdout, or the error line for stderr
    QString display;  // the X display named with Qt's -display option, if any
    QString text;     // the text --convert or --shades reads
    colour::Notation format = colour::Notation::Web;  // how --pick, --convert and --shades print
    std::optional<colour::UserFormat> userFormat;     // or in a format of the user's own
    // With --pick: the colour goes on the clipboard too (--copy).
    bool copy = false;

    // `value` as --pick and --convert print it.
    colour::Text Formatted(colour::ColourValue value) const;
};

// Reads the program's own options. Qt's own options (-platform, -display, -style, ...) are let
// through untouched for QApplication, which reads them itself.
CommandLine ReadCommandLine(const QStringList& arguments);

}  // namespace quorvel::app
