/*
 * One event filter on the window lets a drag start from the window's background and lets the whole
 * window take colour drops. A left press on no child records its position. A move past the
 * platform's drag distance with the button held turns that press into a drag of the shown colour.
 * A release forgets the press. Drops are checked on entry and again on the drop itself.
 */
#include "window/colour_drag.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

#include "window/colour_mime.h"
#include "window/colour_swatch.h"

namespace quorvel::window {

namespace {

constexpr int kSwatchSize = 24;

}  // namespace

ColourDrag::ColourDrag(QWidget& window, panel::Panel& panel)
    : QObject(&window), window_(window), panel_(panel) {
    // Without this, the window would never receive DragEnter or Drop, so the filter would see
    // none.
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

bool ColourDrag::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            const QPoint at = press->position().toPoint();
            pressedAt_.reset();
            // Only a left press where no child control sits may begin a drag; presses on controls
            // go on to them.
            if (press->button() == Qt::LeftButton && window_.childAt(at) == nullptr) {
                pressedAt_ = at;
            }
            return false;
        }
        case QEvent::MouseMove: {
            const auto* move = static_cast<QMouseEvent*>(event);
            if (pressedAt_ && (move->buttons() & Qt::LeftButton) &&
                (move->position().toPoint() - *pressedAt_).manhattanLength() >=
                    QApplication::startDragDistance()) {
                // Cleared first, so no later move can start a second drag from the same press.
                pressedAt_.reset();
                Start();
                return true;
            }
            return false;
        }
        case QEvent::MouseButtonRelease: pressedAt_.reset(); return false;
        case QEvent::DragEnter: {
            // Decided once, as the drag comes in: Qt accepts or refuses every move after it
            // alike, so its data, which another program may have to send over, is read once.
            // The window's own colour dropped back onto it would only repaint the background.
            auto* drag = static_cast<QDragEnterEvent*>(event);
            if (drag->source() != &window_ && ColourOf(drag->mimeData())) {
                drag->acceptProposedAction();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const auto colour =
                drop->source() != &window_ ? ColourOf(drop->mimeData()) : std::nullopt;
            if (!colour) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            panel_.ApplyColour(*colour);
            return true;
        }
        default: return false;
    }
}

void ColourDrag::Start() {
    const auto shown = panel_.ShownColour();
    // With no colour shown there is nothing to carry, so the press ends without a drag.
    if (!shown) {
        return;
    }
    auto* drag = new QDrag(&window_);
    drag->setMimeData(ColourMimeData(*shown));
    drag->setPixmap(ColourSwatch(*shown, kSwatchSize, window_.devicePixelRatioF()));
    // The hot spot is the swatch's centre: 12,12 for the 24-pixel swatch.
    drag->setHotSpot(QPoint(kSwatchSize / 2, kSwatchSize / 2));
    drag->exec(Qt::CopyAction);
}

}  // namespace quorvel::window
