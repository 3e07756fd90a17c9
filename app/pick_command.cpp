#include "app/pick_command.h"

#include <QGuiApplication>
#include <cstdio>
#include <optional>

#include "app/clipboard_copy.h"
#include "app/display_guard.h"
#include "colour/notation.h"
#include "pick/screen_colour_pick.h"
#include "recent/recent_colours_file.h"

namespace quorvel::app {

int RunPick(int& argc, char* argv[], const CommandLine& commandLine) {
    // Only what the pick needs: a connection to the display, no widgets, no fonts.
    std::optional<DisplayGuard> guard(std::in_place, commandLine.display);
    QGuiApplication app(argc, argv);
    guard.reset();

    pick::ScreenColourPick pick(nullptr);
    QObject::connect(
        &pick, &pick::ScreenColourPick::picked, &app, [&commandLine](colour::ColourValue colour) {
            const QString text = QString::fromStdU16String(commandLine.Formatted(colour));
            std::fputs(qPrintable(text + u'\n'), stdout);
            // The colour goes out before it is remembered, so a slow disk never keeps it from
            // the script that waits for it.
            std::fflush(stdout);
            int status = 0;
            if (commandLine.copy) {
                const QString problem = CopyToClipboard(text, colour, commandLine.display);
                if (!problem.isEmpty()) {
                    std::fputs(qPrintable(QStringLiteral("quorvel: the colour is not on the "
                                                         "clipboard: %1\n")
                                              .arg(problem)),
                               stderr);
                    status = 3;
                }
            }
            recent::RecentColoursFile(recent::RecentColoursFile::DefaultPath()).Add(colour);
            QCoreApplication::exit(status);
        });
    QObject::connect(&pick, &pick::ScreenColourPick::failed, &app, [](const QString& reason) {
        std::fputs(qPrintable(QStringLiteral("quorvel: no colour picked: %1\n").arg(reason)),
                   stderr);
        QCoreApplication::exit(1);
    });
    // Started from within the event loop, so that even an answer that comes at once ends it.
    QMetaObject::invokeMethod(
        &pick, [&pick] { pick.Start(nullptr); }, Qt::QueuedConnection);
    return QGuiApplication::exec();
}

}  // namespace quorvel::app
