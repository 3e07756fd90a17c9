/*
 * Answers the portal's Screenshot interface on the session bus in the way its command line sets,
 * logging one line for each call. main parses the options, opens the log, registers FakePortal at
 * the portal's object path, then claims the service name and prints ready. Each PickColor
 * registers a FakePortalRequest at a path built from the caller's unique name and handle_token,
 * returns that path, and sends the Response afterwards from a zero-delay timer unless the answer
 * is Silent. The caller's Close unregisters and deletes the request.
 */
#include "fake_portal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QThread>
#include <QTimer>
#include <array>
#include <chrono>
#include <cstdio>

#include "requestadaptor.h"
#include "screenshotadaptor.h"

namespace {

// The Request interface's response codes: 0 for success, 1 for a cancel by the user, 2 for any
// other end.
constexpr uint kSuccess = 0, kCancelled = 1, kFailed = 2;

// Any other word, a different case included, gives nullopt, and main then exits with 2.
std::optional<FakePortalSettings::Answer> AnswerNamed(const QString& name) {
    using Answer = FakePortalSettings::Answer;
    if (name == QLatin1String("colour"))
        return Answer::Colour;
    if (name == QLatin1String("cancelled"))
        return Answer::Cancelled;
    if (name == QLatin1String("failed"))
        return Answer::Failed;
    if (name == QLatin1String("silent"))
        return Answer::Silent;
    if (name == QLatin1String("hung"))
        return Answer::Hung;
    return std::nullopt;
}

// The steady clock, which is CLOCK_MONOTONIC and so the same in every process here.
qint64 SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The results map's "color" entry is one D-Bus structure of three doubles, kept in the order
// given.
QVariantMap ColourResults(const std::array<double, 3>& colour) {
    QDBusArgument rgb;
    rgb.beginStructure();
    rgb << colour[0] << colour[1] << colour[2];
    rgb.endStructure();
    return {{QStringLiteral("color"), QVariant::fromValue(rgb)}};
}

}  // namespace

// deleteLater, as this runs in a slot of the request itself; once it is gone, a pending answer
// timer that has it as context never fires.
void FakePortalRequest::Close() {
    qobject_cast<FakePortal*>(parent())->Log(QStringLiteral("Close ") + objectName());
    QDBusConnection::sessionBus().unregisterObject(objectName());
    deleteLater();
}

FakePortal::FakePortal(FakePortalSettings settings, QFile& log) : settings_(settings), log_(log) {
    new ScreenshotAdaptor(this);
}

QDBusObjectPath FakePortal::PickColor(const QString& parent_window, const QVariantMap& options) {
    const QString token = options.value(QStringLiteral("handle_token")).toString();
    Log(QStringLiteral("PickColor parent_window=%1 handle_token=%2").arg(parent_window, token));
    using Answer = FakePortalSettings::Answer;
    // Sleeping blocks the event loop, so no call gets a reply for an hour; afterwards the answer
    // falls through to Response 2 below.
    if (settings_.answer == Answer::Hung) {
        QThread::sleep(3600);
    }
    // A unique name such as ":1.42" loses its colon and has its dots replaced, giving "1_42" for
    // the request path.
    QString sender = message().service().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path =
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);

    auto* request = new FakePortalRequest(this);
    request->setObjectName(path);
    new RequestAdaptor(request);
    QDBusConnection::sessionBus().registerObject(path, request);
    if (settings_.answer != Answer::Silent) {
        // The answer comes after the reply to the call, as a user's pick would. The request
        // stays registered: its signal goes out through it after this returns.
        QTimer::singleShot(0, request,
                           [this, request, answer = settings_.answer, colour = settings_.colour] {
                               // stamp is read from settings_ when the timer fires, while answer
                               // and colour were copied when the call came in.
                               if (settings_.stamp) {
                                   Log(QStringLiteral("Response %1").arg(SteadyNanoseconds()));
                               }
                               switch (answer) {
                                   case Answer::Colour:
                                       emit request->Response(kSuccess, ColourResults(colour));
                                       break;
                                   case Answer::Cancelled:
                                       emit request->Response(kCancelled, {});
                                       break;
                                   default: emit request->Response(kFailed, {}); break;
                               }
                           });
    }
    return QDBusObjectPath(path);
}

QDBusObjectPath FakePortal::Screenshot(const QString&, const QVariantMap&) {
    Log(QStringLiteral("Screenshot"));
    // Once an error reply has been sent, the empty path returned here is not sent.
    sendErrorReply(QDBusError::NotSupported, QStringLiteral("only PickColor is faked"));
    return {};
}

void FakePortal::Log(const QString& line) {
    log_.write(line.toUtf8() + '\n');
    // Flushing each line lets a test in another process read every call as soon as it returns.
    log_.flush();
}

// Usage: fake_portal [--version N] [--answer colour|cancelled|failed|silent|hung]
//                    [--colour R,G,B] [--log FILE] [--stamp]
// Owns org.freedesktop.portal.Desktop on the session bus and prints "ready" once it does.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions(
        {{QStringLiteral("version"), QStringLiteral("interface version"), QStringLiteral("N"),
          QStringLiteral("2")},
         {QStringLiteral("answer"), QStringLiteral("how PickColor answers"),
          QStringLiteral("ANSWER"), QStringLiteral("cancelled")},
         {QStringLiteral("colour"), QStringLiteral("the colour picked, 0-1 each"),
          QStringLiteral("R,G,B"), QStringLiteral("0,0,0")},
         {QStringLiteral("log"), QStringLiteral("where calls are written"), QStringLiteral("FILE")},
         {QStringLiteral("stamp"),
          QStringLiteral("log each Response's time on the steady clock, in ns")}});
    parser.process(app);

    FakePortalSettings settings;
    settings.version = parser.value(QStringLiteral("version")).toUInt();
    const auto answer = AnswerNamed(parser.value(QStringLiteral("answer")));
    const QStringList colour = parser.value(QStringLiteral("colour")).split(QLatin1Char(','));
    // Only the count of parts is checked; a part that is no number reads as 0.
    if (!answer || colour.size() != 3) {
        std::fputs("fake_portal: bad --answer or --colour\n", stderr);
        return 2;
    }
    settings.answer = *answer;
    settings.stamp = parser.isSet(QStringLiteral("stamp"));
    for (int i = 0; i < 3; ++i) {
        settings.colour[i] = colour[i].toDouble();
    }

    QFile log(parser.value(QStringLiteral("log")));
    // Without --log the lines go to stderr; a named file is opened for append.
    if (!log.fileName().isEmpty() ? !log.open(QIODevice::Append)
                                  : !log.open(stderr, QIODevice::WriteOnly)) {
        return 2;
    }
    FakePortal portal(settings, log);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object is registered before the name is claimed, so a client that sees the name owned
    // finds the object; ready is printed only after both succeed.
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "fake_portal: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
