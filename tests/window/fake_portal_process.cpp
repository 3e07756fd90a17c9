/*
 * Runs a private dbus-daemon and the fake portal as child processes, each started in its
 * constructor and killed in its destructor. The bus reads the address the daemon prints and
 * exports it as DBUS_SESSION_BUS_ADDRESS, so connections made after that use it. The portal gets a
 * log path in its own temporary folder and counts as ready once it prints "ready"; Calls reads
 * that log back line by line.
 */
#include "fake_portal_process.h"

#include <QFile>

namespace quorvel::window {

namespace {

// The limit for each single wait on a child process.
constexpr int kStartTimeoutMs = 5000;

// Kills the child and reaps it, if it is still running.
void End(QProcess& process) {
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
}

}  // namespace

PrivateSessionBus::PrivateSessionBus() {
    // No service started on demand, and the socket in a folder of the bus's own.
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=" SESSION_BUS_CONFIG),
                   QStringLiteral("--address=unix:dir=%1").arg(socketFolder_.path()),
                   QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                   QStringLiteral("--print-address=1")});
    daemon_.setReadChannel(QProcess::StandardOutput);
    // If the daemon fails to start or to print within the limit, the address stays empty and
    // IsRunning reports false.
    if (daemon_.waitForStarted(kStartTimeoutMs) && daemon_.waitForReadyRead(kStartTimeoutMs)) {
        address_ = QString::fromLocal8Bit(daemon_.readLine()).trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toLocal8Bit());
    }
}

PrivateSessionBus::~PrivateSessionBus() {
    End(daemon_);
}

FakePortalProcess::FakePortalProcess(const QStringList& arguments) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(FAKE_PORTAL),
                   arguments + QStringList{QStringLiteral("--log"), scratch_.filePath("calls")});
    // It says "ready" once it owns the portal's name.
    while (!ready_ && process_.waitForReadyRead(kStartTimeoutMs)) {
        ready_ = process_.readAll().contains("ready");
    }
}

FakePortalProcess::~FakePortalProcess() {
    End(process_);
}

QStringList FakePortalProcess::Calls() const {
    QFile log(scratch_.filePath("calls"));
    // No log file yet means no calls yet.
    if (!log.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace quorvel::window
