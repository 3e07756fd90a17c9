#pragma once

#include <QLineEdit>

class QMenu;

namespace quorvel::window {

// A line edit that reports every key yielding a character, with its character code, before
// it acts on the key. Return and keypad Enter both report 13. No key is swallowed.
class CodeField : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

signals:
    void characterKeyPressed(qint16 keyAscii);
    // The field's standard editing menu is built and about to open; entries added now show.
    void menuAboutToOpen(QMenu* menu);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace quorvel::window
