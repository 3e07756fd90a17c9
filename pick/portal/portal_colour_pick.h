#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QTimer>

#include "colour/colour_value.h"

class QDBusMessage;

namespace quorvel::pick {

// Picks a colour off the screen through the desktop's screen picker, the portal's
// org.freedesktop.portal.Screenshot.PickColor: the one way that works on Wayland, where no
// program may read the screen itself. Every call is asynchronous, so a portal that is slow,
// or never answers, never holds up the program.
class PortalColourPick : public QObject {
    Q_OBJECT

public:
    enum class State { Unknown, Checking, Available, Unavailable };

    explicit PortalColourPick(QObject* parent);
    ~PortalColourPick() override;

    // Asks the session bus (connecting to it only now, not at start-up) whether the portal is there
    // with a picker (interface version 2 or later); `checked` follows. Asks once; later calls do
    // nothing.
    void Check();
    State state() const { return state_; }

    // Opens the desktop's picker. `parentWindow` names the window it belongs to ("x11:<id>"),
    // or is empty where there is no name for it. A pick already open is abandoned.
    void Start(const QString& parentWindow);

signals:
    void checked();
    void picked(quorvel::colour::ColourValue colour);
    void failed(const QString& reason);

private slots:
    void OnResponse(uint response, const QVariantMap& results, const QDBusMessage& message);

private:
    void Subscribe(const QString& requestPath);
    void Unsubscribe();
    void Abandon();
    void Fail(const QString& reason);

    QDBusConnection bus_{QString()};  // not connected until Check
    State state_ = State::Unknown;
    int requests_ = 0;     // every pick started, for a token that is new each time
    QString requestPath_;  // the open pick's request object; empty when none is open
    QTimer answerLimit_;   // for the open pick to be answered at all
};

}  // namespace quorvel::pick
