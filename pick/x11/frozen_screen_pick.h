#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include "colour/colour_value.h"
#include "pick/pick_painter.h"
#include "pick/pick_session.h"
#include "pick/x11/x11_screen.h"

class QScreen;
class QWindow;

namespace quorvel::pick {

// Picks a colour off the screen on X11: every screen is captured the moment the pick starts
// and covered by a window showing that capture, so that what the user aims at stands still
// and what is taken is exactly what was on the screen. What the pointer, the keys and the
// wheel do is the PickSession's; here the pointer also follows the arrow keys, so that a click
// takes the same pixel. However the pick ends, the covers go, the pointer and the keyboard are
// let go and the captures are freed.
class FrozenScreenPick : public QObject {
    Q_OBJECT

public:
    explicit FrozenScreenPick(QObject* parent);
    ~FrozenScreenPick() override;

    // Only an X11 session lets a program read the screen and hold the pointer: not XWayland.
    static bool Possible();

    // Starts a pick unless one is under way.
    void Start();
    bool Active() const { return !covers_.empty(); }

signals:
    void picked(quorvel::colour::ColourValue colour);
    void failed(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One screen, frozen and covered.
    struct Cover {
        QScreen* screen;
        QRect device;  // where it lies on the root window
        x11::FrozenScreen frozen;
        std::unique_ptr<QWindow> window;
    };

    bool Freeze();
    void StartSession();
    void TryToGrab();
    void OnKey(const QKeyEvent& key);
    void FollowPointer();
    void Redraw(std::size_t screen, const QRegion& area);
    void Take(std::size_t screen, QPoint pixel);
    void End(const QString& failure);

    std::optional<x11::Display> display_;
    std::vector<Cover> covers_;
    std::optional<PickSession> session_;
    MagnifierPainter painter_;
    QImage magnifierImage_;
    QTimer retry_;
    int attempts_ = 0;
    bool grabbing_ = false;
    QList<QMetaObject::Connection> screenWatches_;
    std::vector<std::unique_ptr<QWindow>> leaving_;  // covers of a pick that has just ended
};

}  // namespace quorvel::pick
