/*
 * Turns the program's arguments into a CommandLine, including help, version and every usage error,
 * without any Qt application object. ReadCommandLine registers the program's options and, hidden,
 * Qt's own with a QCommandLineParser. It then checks which options go together, and looks up
 * --format first among the written built-in notations and then in the user's formats file.
 * FormatWords and FormatNamed both filter on IsWritten, so the help's examples, the option
 * description, the error messages and the lookup all agree on the same words. A failure comes back
 * as a result whose action is UsageError, carrying one line for stderr.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QDir>
#include <optional>
#include <variant>

#include "settings/user_formats_file.h"

namespace quorvel::app {

namespace {

// The options QGuiApplication, QApplication and the X11 platform take for themselves: known
// here only so that they are not taken for mistakes, and hidden from the help.
struct QtOption {
    const char* name;
    // When true, the option is registered with a value name, so the parser takes the next argument
    // as its value (-platform offscreen); a false one, such as -sync, takes none.
    bool takesValue;
};
// Without these entries, parse() would report Qt's options as unknown and the command line would
// become a usage error before QApplication could read them.
constexpr QtOption kQtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"title", true},
    {"name", true},
    {"style", true},
    {"stylesheet", true},
    {"qmljsdebugger", true},
    {"visual", true},
    {"im", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
};

// The notations --pick and --convert print: every notation written, by its word.
QStringList FormatWords() {
    QStringList words;
    // Walks kNotations in its own order and leaves out any notation IsWritten rejects, so every
    // list built from this shows the same words in the same order.
    for (const colour::Notation notation : colour::kNotations) {
        if (colour::IsWritten(notation)) {
            words << QString::fromLatin1(colour::NotationWord(notation));
        }
    }
    return words;
}

// The one place --format's word is looked up.
std::optional<colour::Notation> FormatNamed(const QString& word) {
    // A word that names a notation that is not written is refused just like an unknown word, so
    // --format accepts exactly the words FormatWords lists.
    const auto notation = colour::NotationOfWord(word.toStdString());
    if (!notation || !colour::IsWritten(*notation)) {
        return std::nullopt;
    }
    return notation;
}

// Every format's word with the colour 4A90D9 written in it, one a line.
QString FormatExamples() {
    constexpr colour::ColourValue kExample = 0xD9904A;  // 4A90D9 in the platform's order
    QString examples;
    // Every word comes from FormatWords, so FormatNamed finds it and the dereference below always
    // has a value.
    for (const QString& word : FormatWords()) {
        // A field width of -8 left-aligns the word and pads it with spaces to eight columns, so
        // the examples line up: "hex" becomes "hex" followed by five spaces.
        examples +=
            QStringLiteral("  %1 %2\n")
                .arg(word, -8)
                .arg(QString::fromStdU16String(colour::NotationText(*FormatNamed(word), kExample)));
    }
    return examples;
}

// A format of the user's own named by --format, read from their formats file only when the
// name is none of Quorvel's; or why there is none.
std::variant<colour::UserFormat, QString> UserFormatNamed(const QString& name) {
    // The file is read on every call, and this is called only when no built-in word matched, so a
    // built-in name always wins over a user format of the same name.
    const QString path = settings::UserFormatsFile::DefaultPath();
    const colour::UserFormats own = settings::UserFormatsFile::Read(path);
    // A match is copied out of the formats that were read, which end with this function.
    if (const colour::UserFormat* found = own.Find(name.toStdString())) {
        return *found;
    }
    // A name that matches a line the reader skipped reports that line and its reason, rather than
    // calling the format unknown.
    if (const colour::SkippedFormatLine* skipped = own.SkippedNamed(name.toStdString())) {
        return QStringLiteral("the format '%1' cannot be used: line %2 of %3 is skipped (%4).")
            .arg(name)
            .arg(skipped->line)
            .arg(QDir::toNativeSeparators(path), QString::fromStdU16String(skipped->reason));
    }
    // The list offered here holds only the built-in words.
    return QStringLiteral("unknown format '%1'; the formats are %2.")
        .arg(name, FormatWords().join(QStringLiteral(", ")));
}

// main prints `output` on stderr and exits with 2; the fixed hint follows `problem`, so each
// problem brings its own closing punctuation.
CommandLine UsageError(const QString& problem) {
    CommandLine result;
    result.action = CommandLine::Action::UsageError;
    result.output = QStringLiteral("quorvel: %1 Try 'quorvel --help'.\n").arg(problem);
    return result;
}

}  // namespace

// A user format, when set, takes precedence; ReadCommandLine sets it only when --format named no
// built-in notation, so only one of the two came from the command line.
colour::Text CommandLine::Formatted(colour::ColourValue value) const {
    return userFormat ? colour::UserFormatText(*userFormat, value)
                      : colour::NotationText(format, value);
}

CommandLine ReadCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options have one dash and a whole word (-platform offscreen).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Only the list of formats and their examples is generated; the other example lines are fixed
    // text.
    parser.setApplicationDescription(
        QStringLiteral(
            "Pick a colour and read it in decimal, hexadecimal and as a code at once.\n"
            "\n"
            "With --pick it picks a colour from the screen for a script or a key binding:\n"
            "  quorvel --pick                 prints #4A90D9 for the pixel clicked\n"
            "  quorvel --pick --format rgb    prints rgb(74, 144, 217)\n"
            "  quorvel --pick --copy          prints it and puts it on the clipboard too\n"
            "Bound to a key in the desktop's keyboard settings, quorvel --pick --copy puts the\n"
            "code of a clicked pixel on the clipboard, ready to paste.\n"
            "\n"
            "With --convert it reads a colour as a paste does and prints it in another notation:\n"
            "  quorvel --convert steelblue                 prints #4682B4\n"
            "  quorvel --convert '#4A90D9' --format hsl    prints hsl(211, 65%, 57%)\n"
            "  quorvel --convert 桜色                      prints #FCC9B9\n"
            "\n"
            "With --shades it prints a colour's 11 shades for a palette, lightest first:\n"
            "  quorvel --shades steelblue --format rgb\n"
            "\n"
            "Formats for --format, each with 4A90D9 as it prints it:\n") +
        FormatExamples() +
        QStringLiteral(
            "\n"
            "Exit status:\n"
            "  0  done: the colour printed (and with --copy, on the clipboard)\n"
            "  1  the pick was cancelled or failed, --convert or --shades read no colour, or\n"
            "     no display\n"
            "  2  a mistake on the command line\n"
            "  3  --copy: the colour was printed, but nothing here can hold it on the clipboard"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption pick(
        QStringLiteral("pick"),
        QStringLiteral("Pick one pixel on the screen, print its colour and exit: no window "
                       "opens. Exits 1, printing nothing on stdout, if the pick is cancelled "
                       "or fails."));
    const QCommandLineOption copy(
        QStringLiteral("copy"),
        QStringLiteral("With --pick: put the colour printed on the clipboard too, where it "
                       "stays until another program copies something. Returns at once."));
    const QCommandLineOption convert(
        QStringLiteral("convert"),
        QStringLiteral("Read <text> as a pasted colour (a code, #RGB, #RRGGBB, a colour name of "
                       "the web's or one of Japan's traditional colours, rgb(), hsl(), hwb(), "
                       "lab(), lch(), oklab(), oklch(), color(), or the hsv() and cmyk() Quorvel "
                       "prints), print it and exit: no display is needed. Exits 1, with a line "
                       "on stderr, if <text> is no colour."),
        QStringLiteral("text"));
    const QCommandLineOption shades(
        QStringLiteral("shades"),
        QStringLiteral("Read <text> as --convert does and print the colour's 11 shades, one a "
                       "line, lightest first: its OKLCH hue and chroma at lightnesses from 97% "
                       "down to 20%."),
        QStringLiteral("text"));
    // With no --format given, value() returns the default "hex", so the lookup further down always
    // has a word; isSet stays false, so the default never triggers the check that --format needs
    // an action.
    const QCommandLineOption format(
        QStringLiteral("format"),
        QStringLiteral("How --pick, --convert and --shades print the colour: %1 (listed above "
                       "with examples; hex, #4A90D9, is the default). decimal puts blue in the "
                       "high byte; name and japanese-name are the nearest of the web's colour "
                       "names and of Japan's traditional colours.")
            .arg(FormatWords().join(QStringLiteral(", "))),
        QStringLiteral("format"), QStringLiteral("hex"));
    // The program's own options are added before Qt's hidden ones.
    parser.addOptions({pick, copy, convert, shades, format});
    for (const QtOption& qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue) {
            option.setValueName(QStringLiteral("value"));
        }
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    // parse() rather than process(): it returns false instead of printing and exiting, and leaves
    // help and version to be answered below.
    if (!parser.parse(arguments)) {
        return UsageError(parser.errorText());
    }
    CommandLine result;
    // addHelpOption also registers --help-all but returns no option object for it, so that option
    // is checked by name.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.action = CommandLine::Action::ShowHelp;
        // Without an application object Qt cannot name the program itself.
        result.output = parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                  QStringLiteral("quorvel"));
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::ShowVersion;
        result.output = QStringLiteral("Quorvel %1\n").arg(QStringLiteral(QUORVEL_VERSION));
        return result;
    }
    // Sums the set flags: --pick --shades gives 2 and is refused; with no action the result is 0.
    const int actions = static_cast<int>(parser.isSet(pick)) +
                        static_cast<int>(parser.isSet(convert)) +
                        static_cast<int>(parser.isSet(shades));
    if (actions > 1) {
        return UsageError(
            QStringLiteral("--pick, --convert and --shades cannot be used together."));
    }
    if (parser.isSet(copy) && !parser.isSet(pick)) {
        return UsageError(QStringLiteral("--copy is for --pick."));
    }
    // Refuses --format both on a plain run and when only --copy or the hidden Qt options are
    // given.
    if (parser.isSet(format) && actions == 0) {
        return UsageError(QStringLiteral("--format is for --pick, --convert and --shades."));
    }
    // When neither reading option is set this is --convert, whose value is empty, so `text` stays
    // empty for Run and Pick.
    const QCommandLineOption& reading = parser.isSet(shades) ? shades : convert;
    // Positional arguments are refused only with --convert or --shades.
    if (parser.isSet(reading) && !parser.positionalArguments().isEmpty()) {
        // The shell split an unquoted rgb(74, 144, 217) into three arguments.
        return UsageError(QStringLiteral("--%1 reads one text; quote a text with spaces, "
                                         "as in --%1 'rgb(74, 144, 217)'.")
                              .arg(reading.names().constFirst()));
    }
    const auto notation = FormatNamed(parser.value(format));
    std::optional<colour::UserFormat> userFormat;
    // Only when no built-in notation matched is the user's formats file read.
    if (!notation) {
        auto own = UserFormatNamed(parser.value(format));
        if (const auto* problem = std::get_if<QString>(&own)) {
            return UsageError(*problem);
        }
        // get_if has already ruled out the QString, so this get cannot throw.
        userFormat = std::get<colour::UserFormat>(std::move(own));
    }
    // At most one action is set by now, so the order of the tests only makes Run the fallback.
    result.action = parser.isSet(pick)      ? CommandLine::Action::Pick
                    : parser.isSet(convert) ? CommandLine::Action::Convert
                    : parser.isSet(shades)  ? CommandLine::Action::Shades
                                            : CommandLine::Action::Run;
    result.text = parser.value(reading);
    result.copy = parser.isSet(copy);
    // With a user format chosen, `format` keeps the struct's default, Web.
    result.format = notation.value_or(result.format);
    result.userFormat = std::move(userFormat);
    // This is the hidden Qt option's value, and it is empty when -display is absent; DisplayGuard
    // and the clipboard copy then fall back to the environment.
    result.display = parser.value(QStringLiteral("display"));
    return result;
}

}  // namespace quorvel::app
