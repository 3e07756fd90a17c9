#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "colour/colour_value.h"
#include "pick/portal/portal_colour_pick.h"
#include "pick/wlroots/wlr_screen_pick.h"
#include "pick/x11/frozen_screen_pick.h"

class QWindow;

namespace quorvel::pick {

// Picks a colour off the screen in whichever way the session allows: on X11 by freezing the
// screens under a magnifier of the program's own; on Wayland (natively or through XWayland) the
// same way through the compositor's own protocols where it has them (wlroots compositors),
// else through the desktop's screen picker where the portal offers one. Where none is there,
// no pick is possible.
class ScreenColourPick : public QObject {
    Q_OBJECT

public:
    explicit ScreenColourPick(QObject* parent);
    ~ScreenColourPick() override;

    // Finds out whether the compositor can be picked from by the program itself, else starts
    // finding out whether the desktop has a screen picker; that answer comes later.
    void CheckPortal();
    // Whether a pick can be started: false while it is unknown and no other way is possible.
    bool Available() const;

    // Picks, for `window` (shown; may be null), over which the desktop's picker is opened. A
    // pick through the portal asked for while its answer is awaited starts when it comes.
    void Start(QWindow* window);

signals:
    void availabilityChanged();
    void picked(quorvel::colour::ColourValue colour);
    void failed(const QString& reason);

private:
    void StartChecked();
    bool CompositorPossible();

    PortalColourPick portal_;
    FrozenScreenPick frozen_;
    WlrScreenPick compositor_;
    std::optional<bool> compositorPossible_;  // once asked
    bool pending_ = false;                    // a pick waits for the portal's answer
    QPointer<QWindow> window_;                // the window that pick is for
};

// Says in the window's language why no pick can be made here.
QString ScreenPickUnavailableReason();

}  // namespace quorvel::pick
