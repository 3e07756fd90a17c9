// Drives one window through many random user events in one process and reports its resident
// memory after the first thousand events and after the last, so that growth shows.
// Usage: window_soak [EVENTS] [--dialogs N]
//   EVENTS     how many random events (100000 unless said)
//   --dialogs  also open the colour dialog N more times, confirming and cancelling in turn
#include <malloc.h>
#include <unistd.h>
#include <QApplication>
#include <QColorDialog>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <string>

#include "user_events.h"

namespace {

// Free pages the allocator still holds are handed back first, so that the figure is the
// memory in use rather than the allocator's slack.
long ResidentKilobytes() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    quorvel::window::DropOffscreenSizeHintWarnings();
    const QStringList args = QApplication::arguments();
    const long events = args.size() > 1 ? args[1].toLong() : 100000;
    const int dialogs = args.indexOf(QStringLiteral("--dialogs")) > 0
                            ? args.value(args.indexOf(QStringLiteral("--dialogs")) + 1).toInt()
                            : 0;

    using namespace quorvel::window;
    Form1Session session;
    if (!session.IsActive()) {
        std::fprintf(stderr, "window_soak: the window did not become active\n");
        return 1;
    }
    Model model;
    Generator generator(20261213);
    long afterFirstThousand = 0;
    for (long i = 0; i < events; ++i) {
        Apply(session, generator.Next(), model);
        if (i + 1 == std::min(events, 1000L)) {
            afterFirstThousand = ResidentKilobytes();
        }
    }
    for (int i = 0; i < dialogs; ++i) {
        Form1Session::WhenDialogOpens([i](QColorDialog& dialog) {
            if (i % 2 == 0) {
                dialog.setCurrentColor(QColor::fromHsv(i % 360, 200, 200));
                dialog.accept();
            } else {
                dialog.reject();
            }
        });
        QTest::mouseClick(session.Command1(), Qt::LeftButton);
    }
    const long afterLast = ResidentKilobytes();
    std::printf("events %ld, dialogs %d\n", events, dialogs);
    std::printf("resident after first 1000 events: %ld kB\n", afterFirstThousand);
    std::printf("resident after the last event:    %ld kB (%+ld kB)\n", afterLast,
                afterLast - afterFirstThousand);
    return 0;
}
