#pragma once

// Real user input for a Form1: the events a user can make, a seeded source of random ones, a
// model of what the window should then show, and the code that performs an event on a window.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "form1_session.h"

namespace quorvel::window {

struct SliderKey {
    int component;  // 0 red, 1 green, 2 blue
    Qt::Key key;
};
struct TrackClick {
    int component;
    int direction;
};
struct WheelNotch {
    int component;
    int direction;
};
struct Drag {
    int component;
    double to;  // where to let go, as a fraction of the slider's width
};
// Typing into the code field: everything is first selected and erased, then the pieces go in
// one after another, and the last key is pressed.
struct Piece {
    enum Kind { Keys, InputMethod, Paste, Backspace } kind;
    QString text;
};
struct Typing {
    std::vector<Piece> pieces;
    Qt::Key last;
};
struct Dialog {
    std::optional<QColor> confirmed;  // nothing: cancelled
    bool byKeyboard;
};
// Copying the colour shown: one of the window menu's four notations, or the code with Ctrl+C.
struct CopyOut {
    int notation;  // 0 decimal, 1 code, 2 #RRGGBB, 3 rgb(); 4: Ctrl+C on the button
};
// A text on the clipboard or in a drop, and the colour it stands for, if any.
struct ColourText {
    QString text;
    std::optional<QColor> colour;
};
struct PasteIn {
    ColourText clipboard;
    bool byMenu;  // else Ctrl+V on a slider
};
struct DropIn {
    ColourText text;
    bool asColour;  // the colour itself rather than its text
};
using Event =
    std::variant<SliderKey, TrackClick, WheelNotch, Drag, Typing, Dialog, CopyOut, PasteIn, DropIn>;

std::string Describe(const Event& event);

// What the user expects to see, kept apart from the program.
struct Model {
    int rgb[3] = {0, 0, 0};
    QColor background;
    QString code = QStringLiteral("0");
    QColor dialogColour = Qt::black;

    Views Expected() const;
    void Show(int red, int green, int blue);
    void SetComponent(int component, int value);
    void Type(const QString& text);
    void Backspace();
    void Enter();
    // What each of the copy entries puts on the clipboard, as the user reads the colour.
    QString Notation(int notation) const;
};

class Generator {
public:
    explicit Generator(std::uint32_t seed) : random_(seed) {}
    Event Next();

private:
    int Uniform(int low, int high);
    QString Characters(const QString& pool, int count);
    Typing NextTyping();
    ColourText NextColourText();

    std::mt19937 random_;
};

// Where a slider's thumb is drawn, in the slider's own coordinates.
QRect ThumbOf(const QSlider* slider);

// Where a click on a slider's track lands beside its thumb, on the side of `direction`;
// nothing where the thumb fills that end.
std::optional<QPoint> TrackBeside(const QSlider* slider, int direction);

// Performs `event` on the session's window as a user would, and tells `model` what the user
// now expects. Returns what went wrong on the way, or nothing.
std::string Apply(Form1Session& session, const Event& event, Model& model);

}  // namespace quorvel::window
