#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "colour/colour_value.h"

class QPointF;
class QWindow;

namespace quorvel::window {

// Picks a colour off the screen on X11 by grabbing the pointer and the keyboard, with a
// cross-hair for a cursor: a left click takes the screen's own pixel under the pointer, from
// whichever window shows there; Escape or a right click cancels. Whatever happens, both grabs
// are released when the pick ends.
class GrabColourPick : public QObject {
    Q_OBJECT

public:
    explicit GrabColourPick(QObject* parent);
    ~GrabColourPick() override;

    // Only an X11 session lets a program grab the pointer and read the screen: not XWayland.
    static bool Possible();

    // Grabs through `window`, which must be shown. Another program may hold a grab for a
    // moment (a key binding that started this pick, say), so the grab is tried for a second.
    void Start(QWindow& window);

signals:
    void picked(quorvel::colour::ColourValue colour);
    void failed(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TryToGrab();
    void Release();
    void Take(const QPointF& globalPosition);
    void Cancel();

    QPointer<QWindow> window_;
    QTimer retry_;
    int attempts_ = 0;
    bool grabbing_ = false;
};

}  // namespace quorvel::window
