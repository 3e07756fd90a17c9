#pragma once

#include <QDBusContext>
#include <QDBusObjectPath>
#include <QFile>
#include <QObject>
#include <QVariantMap>
#include <array>

// A stand-in for the desktop portal's screen picker, for tests on a private session bus. Its
// D-Bus interfaces are generated from the portal's own published descriptions, so it answers
// with exactly the signatures the real portal has; what it answers is set on its command line.

struct FakePortalSettings {
    enum class Answer {
        Colour,     // Response 0 with `colour`
        Cancelled,  // Response 1
        Failed,     // Response 2
        Silent,     // replies to the call, then never sends a Response
        Hung,       // never replies to the call at all: the whole portal is stuck
    };
    uint version = 2;
    Answer answer = Answer::Cancelled;
    std::array<double, 3> colour{};
    bool stamp = false;  // log the steady clock's time as each Response goes out
};

// One open pick: the object the portal names in advance from the caller and its token.
class FakePortalRequest : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    void Close();

signals:
    void Response(uint response, const QVariantMap& results);
};

// org.freedesktop.portal.Screenshot at /org/freedesktop/portal/desktop. Every call it takes
// is written, one line each, to its log.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_PROPERTY(uint version READ version)

public:
    FakePortal(FakePortalSettings settings, QFile& log);
    uint version() const { return settings_.version; }
    void Log(const QString& line);

public slots:
    QDBusObjectPath PickColor(const QString& parent_window, const QVariantMap& options);
    QDBusObjectPath Screenshot(const QString& parent_window, const QVariantMap& options);

private:
    FakePortalSettings settings_;
    QFile& log_;
};
