#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace quorvel::window {

// A private session bus for one test program, made the program's session bus before anything
// connects to one, and ended with it. Without one, a test would talk to the desktop's bus.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    bool IsRunning() const { return !address_.isEmpty(); }

private:
    QTemporaryDir socketFolder_;  // first: made before the daemon starts, gone after it ends
    QProcess daemon_;
    QString address_;
};

// The fake desktop portal (tests/portal), started on the session bus with `arguments` (see its
// usage) and ended when this goes. It logs every call it takes, one line each.
class FakePortalProcess {
public:
    explicit FakePortalProcess(const QStringList& arguments);
    ~FakePortalProcess();
    bool IsReady() const { return ready_; }
    QStringList Calls() const;

private:
    QTemporaryDir scratch_;
    QProcess process_;
    bool ready_ = false;
};

}  // namespace quorvel::window
