#pragma once

#include <QObject>
#include <QPoint>
#include <optional>

#include "panel/panel.h"

class QWidget;

namespace quorvel::window {

// Colours dragged out of the window and dropped onto it. A drag that starts on the window's
// background, where no control is, carries the colour shown as a colour and as #RRGGBB text.
// A colour, or a text that reads as one, dropped anywhere on the window is applied; anything
// else is refused. It watches the window's events, so every control keeps its own behaviour.
class ColourDrag : public QObject {
    Q_OBJECT

public:
    ColourDrag(QWidget& window, panel::Panel& panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Start();

    QWidget& window_;
    panel::Panel& panel_;
    std::optional<QPoint> pressedAt_;  // a press on the background that may become a drag
};

}  // namespace quorvel::window
