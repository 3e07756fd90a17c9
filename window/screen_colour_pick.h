#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "colour/colour_value.h"
#include "window/grab_colour_pick.h"
#include "window/portal_colour_pick.h"

class QWindow;

namespace quorvel::window {

// Picks a colour off the screen in whichever way the session allows: through the desktop's
// screen picker where the portal offers one (every Wayland desktop that can, and GNOME and KDE
// on X11 too), else by grabbing the pointer on X11. Where neither is there, no pick is possible.
class ScreenColourPick : public QObject {
    Q_OBJECT

public:
    explicit ScreenColourPick(QObject* parent);
    ~ScreenColourPick() override;

    // Starts finding out whether the desktop has a screen picker; the answer comes later.
    void CheckPortal();
    // Whether a pick can be started: false while it is unknown and no grab is possible.
    bool Available() const;

    // Picks, for `window` (shown; may be null): the desktop's picker is opened over it, or the
    // grab goes through it. Without a window a grab goes through a 1×1 window of its own, off
    // the screen. A pick asked for while the portal's answer is awaited starts when it comes.
    void Start(QWindow* window);

signals:
    void availabilityChanged();
    void picked(quorvel::colour::ColourValue colour);
    void failed(const QString& reason);

private:
    void StartChecked();
    QWindow& GrabWindow();

    PortalColourPick portal_;
    GrabColourPick grab_;
    bool pending_ = false;      // a pick waits for the portal's answer
    QPointer<QWindow> window_;  // the window that pick is for
    std::unique_ptr<QWindow> ownWindow_;
};

// Says in the window's language why no pick can be made here.
QString ScreenPickUnavailableReason();

}  // namespace quorvel::window
