// A back-end of the desktop portal for tests, behind the real front-end (xdg-desktop-portal):
// org.freedesktop.impl.portal.Screenshot's PickColor, and org.freedesktop.impl.portal.Request
// on each request's handle, under the bus name given. How it answers the next picks is set one
// command a line on standard input, each answered "ok" (it prints "ready" first):
//   answer colour R,G,B   a colour, each component a fraction from 0 to 1
//   answer cancelled      response 1
//   answer failed         response 2
//   answer silent         no answer ever: the request stays open until closed
//   answer wrong          response 0 with a colour of the wrong type, three integers
//   answer crash          the back-end dies with the request open
//   calls                 prints the calls taken so far, "PickColor PARENT-WINDOW" or
//                         "Close HANDLE", separated by "; "
// Usage: portal_backend BUS-NAME
#include <unistd.h>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QSocketNotifier>
#include <QTextStream>
#include <csignal>
#include <cstdio>

namespace {

const QString kObject = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.impl.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.impl.portal.Request");

class Backend : public QDBusVirtualObject {
public:
    QString answer = QStringLiteral("cancelled");
    QString colour;
    QStringList calls;

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties")) {
            // The front-end reads the back-end's version as it starts.
            const QVariant version = QVariant::fromValue(QDBusVariant(2u));
            connection.send(message.member() == QLatin1String("GetAll")
                                ? message.createReply(QVariantMap{{QStringLiteral("version"), 2u}})
                                : message.createReply(version));
            return true;
        }
        if (message.interface() == kRequest && message.member() == QLatin1String("Close")) {
            calls << QStringLiteral("Close ") + message.path();
            connection.send(message.createReply());
            return true;
        }
        if (message.interface() != kScreenshot || message.member() != QLatin1String("PickColor") ||
            message.arguments().size() != 4) {
            return false;
        }
        calls << QStringLiteral("PickColor ") + message.arguments().value(2).toString();
        if (answer == QLatin1String("crash")) {
            std::raise(SIGKILL);
        }
        if (answer == QLatin1String("silent")) {
            return true;  // no reply, ever: the front-end's call stays open
        }
        uint response = 0;
        QVariantMap results;
        QDBusArgument value;
        value.beginStructure();
        if (answer == QLatin1String("colour")) {
            const QStringList parts = colour.split(u',');
            value << parts.value(0).toDouble() << parts.value(1).toDouble()
                  << parts.value(2).toDouble();
        } else if (answer == QLatin1String("wrong")) {
            value << 74 << 144 << 217;
        }
        value.endStructure();
        if (answer == QLatin1String("colour") || answer == QLatin1String("wrong")) {
            results.insert(QStringLiteral("color"), QVariant::fromValue(value));
        } else {
            response = answer == QLatin1String("cancelled") ? 1 : 2;
        }
        connection.send(message.createReply({response, results}));
        return true;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: portal_backend BUS-NAME\n", stderr);
        return 2;
    }
    Backend backend;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The requests' handles are objects below the portal's own path.
    if (!bus.registerVirtualObject(kObject, &backend, QDBusConnection::SubPath) ||
        !bus.registerService(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "portal_backend: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    QTextStream out(stdout);
    out << "ready" << Qt::endl;

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QTextStream in(stdin);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        QString line;
        if (!in.readLineInto(&line)) {
            QCoreApplication::quit();
            return;
        }
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.value(0) == QLatin1String("answer") && words.size() >= 2) {
            backend.answer = words[1];
            backend.colour = words.value(2);
            out << "ok" << Qt::endl;
        } else if (words.value(0) == QLatin1String("calls")) {
            out << backend.calls.join(QStringLiteral("; ")) << Qt::endl;
        } else {
            out << "error: " << line << Qt::endl;
        }
    });
    return QCoreApplication::exec();
}
