#pragma once

#include <QLineEdit>

namespace quorvel::window {

// A line edit that reports every key yielding a character, with its character code, before
// it acts on the key. Return and keypad Enter both report 13. No key is swallowed.
class CodeField : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

signals:
    void characterKeyPressed(qint16 keyAscii);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace quorvel::window
