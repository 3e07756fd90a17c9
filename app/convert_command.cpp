#include "app/convert_command.h"

#include <cstdio>

#include "colour/notation.h"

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

}  // namespace

int RunConvert(const CommandLine& commandLine) {
    const auto colour = colour::ColourOfNotation(commandLine.text.toStdU16String());
    if (!colour) {
        const QString error = QStringLiteral("quorvel: %1 is not a colour Quorvel reads.\n")
                                  .arg(Quoted(commandLine.text));
        std::fputs(error.toLocal8Bit().constData(), stderr);
        return 1;
    }
    const QString line = QString::fromStdU16String(commandLine.Formatted(*colour)) + u'\n';
    std::fputs(line.toLocal8Bit().constData(), stdout);
    return 0;
}

}  // namespace quorvel::app
