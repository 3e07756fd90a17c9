// Measures how long the window takes from the desktop portal's answer to a pick to the colour
// shown, beyond the D-Bus hop itself. The fake portal (tests/portal, --stamp) notes the steady
// clock as each Response goes out; here a bare subscriber to every Response, on the window's
// own bus connection, notes when the signal arrives (the hop's end), and the window's first
// paint after it notes when the colour is drawn. Each round types a code first, so that the
// picked colour always changes what is shown. Prints the medians and the 90th percentiles.
// Usage: portal_answer [ROUNDS]   (200 unless said; on the offscreen platform)
#include <QApplication>
#include <QDBusConnection>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "fake_portal_process.h"
#include "form1_session.h"

namespace {

qint64 SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Notes the time of the first Response signal to come after it is armed.
class ResponseWatch : public QObject {
    Q_OBJECT

public:
    qint64 arrived = 0;

public slots:
    void OnResponse(uint, const QVariantMap&) {
        if (arrived == 0) {
            arrived = SteadyNanoseconds();
        }
    }
};

// Notes the time of the first paint of the window it filters once the Response has come.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(const ResponseWatch& response) : response_(response) {}
    qint64 painted = 0;

    bool eventFilter(QObject*, QEvent* event) override {
        if (response_.arrived != 0 && event->type() == QEvent::Paint && painted == 0) {
            painted = SteadyNanoseconds();
        }
        return false;
    }

private:
    const ResponseWatch& response_;
};

// Runs the event loop, waking only for events (QTest::qWaitFor sleeps between its looks, which
// would be timed too), until `done` or five seconds have passed.
template <typename Done>
bool WaitFor(Done done) {
    const qint64 limit = SteadyNanoseconds() + 5'000'000'000;
    while (!done() && SteadyNanoseconds() < limit) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return done();
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    quorvel::window::DropOffscreenSizeHintWarnings();
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;

    quorvel::window::PrivateSessionBus bus;
    quorvel::window::FakePortalProcess portal(
        {"--answer", "colour", "--colour", "0.2,0.4,0.6", "--stamp"});
    if (!bus.IsRunning() || !portal.IsReady()) {
        std::fputs("portal_answer: no bus or no fake portal\n", stderr);
        return 1;
    }
    quorvel::window::Form1Session session;
    ResponseWatch response;
    QDBusConnection::sessionBus().connect(
        QString(), QString(), QStringLiteral("org.freedesktop.portal.Request"),
        QStringLiteral("Response"), &response, SLOT(OnResponse(uint, QVariantMap)));
    PaintWatch paint(response);
    session.form->installEventFilter(&paint);

    std::vector<double> hops, shown;
    for (int round = 0; round < rounds + 1; ++round) {  // the first round finds the portal
        session.TypeCode(QStringLiteral("000000"));
        QTest::qWait(5);
        response.arrived = 0;
        paint.painted = 0;
        QTest::keyClick(session.Command1(), Qt::Key_P, Qt::ControlModifier);
        if (!WaitFor([&] { return response.arrived != 0; })) {
            if (round == 0) {
                continue;
            }
            std::fputs("portal_answer: no answer\n", stderr);
            return 1;
        }
        if (!WaitFor([&] { return paint.painted != 0; })) {
            std::fputs("portal_answer: the colour was never painted\n", stderr);
            return 1;
        }
        const QStringList stamps = portal.Calls().filter(QStringLiteral("Response "));
        const qint64 sent = stamps.isEmpty() ? 0 : stamps.last().section(u' ', 1).toLongLong();
        if (round > 0) {
            hops.push_back(static_cast<double>(response.arrived - sent) / 1e6);
            shown.push_back(static_cast<double>(paint.painted - response.arrived) / 1e6);
        }
    }
    std::printf(
        "%d rounds: the D-Bus hop (Response sent to received): median %.3f ms, 90%% %.3f ms\n",
        rounds, Percentile(hops, 0.5), Percentile(hops, 0.9));
    std::printf("received to the colour painted: median %.3f ms, 90%% %.3f ms\n",
                Percentile(shown, 0.5), Percentile(shown, 0.9));
    return 0;
}

#include "portal_answer.moc"
