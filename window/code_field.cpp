/*
 * Reports each character key to listeners before the line edit handles it, and opens the standard
 * editing menu after letting listeners add entries.
 */
#include "window/code_field.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

#include "window/translation.h"

namespace quorvel::window {

void CodeField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit characterKeyPressed(13);
    } else if (const QString text = event->text(); !text.isEmpty()) {
        // Only the first UTF-16 unit of the key's text is reported.
        emit characterKeyPressed(static_cast<qint16>(text.front().unicode()));
    }
    QLineEdit::keyPressEvent(event);
}

void CodeField::contextMenuEvent(QContextMenuEvent* event) {
    // Qt's own editing entries in Japanese, even before the window has installed it.
    InstallQtJapaneseTranslation(*QCoreApplication::instance());
    QMenu* menu = createStandardContextMenu();
    // popup returns at once, so the menu frees itself when closed rather than living on until the
    // field goes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    emit menuAboutToOpen(menu);
    menu->popup(event->globalPos());
}

}  // namespace quorvel::window
