#include "app/convert_command.h"

#include <cstdio>
#include <optional>

#include "colour/notation.h"
#include "colour/shades.h"

namespace quorvel::app {

namespace {

// The text as it can be named on one line of stderr: its control characters escaped, and a
// long one cut short (no colour is that long).
QString Quoted(const QString& text) {
    constexpr auto kShown = static_cast<qsizetype>(colour::kLongestNotation);
    QString quoted;
    for (const QChar c : text.left(kShown)) {
        if (c == u'\n') {
            quoted += QStringLiteral("\\n");
        } else if (c == u'\t') {
            quoted += QStringLiteral("\\t");
        } else if (c.category() == QChar::Other_Control) {
            quoted += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            quoted += c;
        }
    }
    return QStringLiteral("'%1'%2").arg(quoted,
                                        text.size() > kShown ? QStringLiteral("...") : QString());
}

// The colour `text` stands for; where it is none, a line on stderr names it.
std::optional<colour::ColourValue> ColourReadFrom(const QString& text) {
    const auto colour = colour::ColourOfNotation(text.toStdU16String());
    if (!colour) {
        const QString error =
            QStringLiteral("quorvel: %1 is not a colour Quorvel reads.\n").arg(Quoted(text));
        std::fputs(error.toLocal8Bit().constData(), stderr);
    }
    return colour;
}

void PrintLine(const CommandLine& commandLine, colour::ColourValue colour) {
    const QString line = QString::fromStdU16String(commandLine.Formatted(colour)) + u'\n';
    std::fputs(line.toLocal8Bit().constData(), stdout);
}

}  // namespace

int RunConvert(const CommandLine& commandLine) {
    const auto colour = ColourReadFrom(commandLine.text);
    if (!colour) {
        return 1;
    }
    PrintLine(commandLine, *colour);
    return 0;
}

int RunShades(const CommandLine& commandLine) {
    const auto colour = ColourReadFrom(commandLine.text);
    const auto shades = colour ? colour::ShadesOf(*colour) : std::nullopt;
    if (!shades) {
        return 1;
    }
    for (const colour::ColourValue shade : shades->colours) {
        PrintLine(commandLine, shade);
    }
    return 0;
}

}  // namespace quorvel::app
