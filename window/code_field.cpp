#include "window/code_field.h"

#include <QKeyEvent>

namespace quorvel::window {

void CodeField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit characterKeyPressed(13);
    } else if (const QString text = event->text(); !text.isEmpty()) {
        emit characterKeyPressed(static_cast<qint16>(text.front().unicode()));
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace quorvel::window
