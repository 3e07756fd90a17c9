/*
 * Dispatches on the parsed command line. Help and version are printed and answered with 0, and
 * usage errors with 2, all before any Qt application exists; --pick, --convert and --shades run
 * their own commands. Only a plain run opens the window. For that run, fontconfig loads on a
 * second thread while QApplication connects to the display under a DisplayGuard. The guard is
 * dropped right after the connection, and the warm-up is joined before the window, which needs
 * fonts, is built.
 */
#include <QApplication>
#include <cstdio>
#include <optional>

#include "app/command_line.h"
#include "app/convert_command.h"
#include "app/display_guard.h"
#include "app/fontconfig_warm_up.h"
#include "app/pick_command.h"
#include "window/form1.h"

namespace {

QStringList ArgumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

}  // namespace

int main(int argc, char* argv[]) {
    using quorvel::app::CommandLine;
    // Answered before Qt looks for a display, so that they work without one.
    const CommandLine commandLine = quorvel::app::ReadCommandLine(ArgumentsOf(argc, argv));
    switch (commandLine.action) {
        case CommandLine::Action::ShowHelp:
        case CommandLine::Action::ShowVersion:
            std::fputs(commandLine.output.toLocal8Bit().constData(), stdout);
            return 0;
        case CommandLine::Action::UsageError:
            std::fputs(commandLine.output.toLocal8Bit().constData(), stderr);
            return 2;
        case CommandLine::Action::Pick: return quorvel::app::RunPick(argc, argv, commandLine);
        case CommandLine::Action::Convert: return quorvel::app::RunConvert(commandLine);
        case CommandLine::Action::Shades: return quorvel::app::RunShades(commandLine);
        case CommandLine::Action::Run: break;
    }

    quorvel::app::FontconfigWarmUp fontconfig;
    std::optional<quorvel::app::DisplayGuard> guard(std::in_place, commandLine.display);
    QApplication app(argc, argv);
    // Resetting right after the connection replays the held messages and lets later ones pass
    // straight through.
    guard.reset();
    fontconfig.Join();
    // Lets the desktop match the window to the installed desktop entry, for its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORVEL_APP_ID));
    quorvel::window::Form1 form1;
    form1.show();
    return QApplication::exec();
}
