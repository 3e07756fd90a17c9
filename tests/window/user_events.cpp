/*
 * Drives the window with random user actions and keeps a model of what every view should show
 * afterwards. Generator::Next draws one weighted event from its random engine. Apply performs that
 * event on a Form1Session with simulated keys, mouse, wheel, input method, clipboard, drops and
 * the colour dialog, and changes the Model to match. Apply returns an empty string when nothing is
 * wrong, or text naming a mismatch it sees itself. The Model's rgb, background, code and
 * dialogColour carry over from one event to the next, so the events must be applied in order to
 * one model, and Describe(Event) names an event for a failure message.
 */
#include "user_events.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <sstream>

namespace quorvel::window {

namespace {

// The model's field text is cut to this many UTF-16 code units: with code "4A90D", typing "9ZZ"
// appends only "9Z".
constexpr int kCodeLimit = 7;
// A component index (0, 1, 2) picks the same entry here and in Model::rgb.
const char* const kSliderNames[] = {"Slider3", "Slider2", "Slider1"};  // red, green, blue

std::string Describe(const QString& text) {
    std::ostringstream out;
    out << '"';
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            out << static_cast<char>(c.unicode());
        } else {
            out << "\\u" << std::hex << int(c.unicode()) << std::dec;
        }
    }
    out << '"';
    return out.str();
}

}  // namespace

// Each alternative is tried in turn; Dialog is the one left when no other matched.
std::string Describe(const Event& event) {
    std::ostringstream out;
    if (const auto* e = std::get_if<SliderKey>(&event)) {
        out << kSliderNames[e->component] << " key " << QTest::toString(e->key);
    } else if (const auto* e = std::get_if<TrackClick>(&event)) {
        out << kSliderNames[e->component] << " track click " << e->direction;
    } else if (const auto* e = std::get_if<WheelNotch>(&event)) {
        out << kSliderNames[e->component] << " wheel " << e->direction;
    } else if (const auto* e = std::get_if<Drag>(&event)) {
        out << kSliderNames[e->component] << " drag to " << e->to;
    } else if (const auto* e = std::get_if<Typing>(&event)) {
        out << "Textf:";
        for (const Piece& piece : e->pieces) {
            // Indexed by piece.kind, so the names follow the order of the Piece kinds' values.
            static const char* kKinds[] = {"keys", "input method", "paste", "backspace"};
            out << ' ' << kKinds[piece.kind] << ' ' << Describe(piece.text);
        }
        out << " then " << QTest::toString(e->last);
    } else if (const auto* e = std::get_if<CopyOut>(&event)) {
        // Notations 0 to 3 are copied through the menu; 4 stands for Ctrl+C, as in Apply.
        out << "copy " << (e->notation < 4 ? "menu entry " : "Ctrl+C ") << e->notation;
    } else if (const auto* e = std::get_if<PasteIn>(&event)) {
        out << "paste " << (e->byMenu ? "(menu) " : "(Ctrl+V) ") << Describe(e->clipboard.text);
    } else if (const auto* e = std::get_if<DropIn>(&event)) {
        out << "drop " << (e->asColour ? "colour " : "text ") << Describe(e->text.text);
    } else {
        const auto& d = std::get<Dialog>(event);
        out << "dialog " << (d.byKeyboard ? "(space) " : "(click) ")
            << (d.confirmed ? "confirm " + d.confirmed->name().toStdString() : "cancel");
    }
    return out.str();
}

// The views follow rgb and background, but the field shows what was typed, which may differ from
// the colour's own code.
Views Model::Expected() const {
    Views views = window::Expected(rgb[0], rgb[1], rgb[2], background);
    views.code = code;
    return views;
}

// Showing a colour also rewrites the field's text to that colour's code, throwing away any
// half-typed text.
void Model::Show(int red, int green, int blue) {
    rgb[0] = red, rgb[1] = green, rgb[2] = blue;
    background = QColor(red, green, blue);
    code = window::Expected(red, green, blue).code;
}

// Clamping matches a slider stopping at its ends: blue 253 plus a page step of 5 gives 255.
void Model::SetComponent(int component, int value) {
    int next[3] = {rgb[0], rgb[1], rgb[2]};
    next[component] = std::clamp(value, 0, 255);
    Show(next[0], next[1], next[2]);
}

void Model::Type(const QString& text) {
    code += text.left(kCodeLimit - code.size());
}

// A surrogate pair goes as one character, as the field deletes it; on an empty code nothing is
// chopped.
void Model::Backspace() {
    const bool pair = code.size() >= 2 && code.back().isLowSurrogate() &&
                      code.at(code.size() - 2).isHighSurrogate();
    code.chop(pair ? 2 : std::min<qsizetype>(1, code.size()));
}

// Only exactly six characters, each a hex digit in ASCII or full width, change the colour;
// anything else leaves the model as it is.
void Model::Enter() {
    if (code.size() != 6) {
        return;
    }
    int digits[6];
    for (int i = 0; i < 6; ++i) {
        QChar c = code.at(i);
        // Subtracting 0xFEE0 turns full-width "ｆ" (U+FF46) into "f"; full-width letters past f map
        // to ASCII letters that indexOf then rejects.
        if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF5A) {  // full-width to ASCII
            c = QChar(c.unicode() - 0xFEE0);
        }
        digits[i] = static_cast<int>(QStringLiteral("0123456789abcdef").indexOf(c.toLower()));
        if (digits[i] < 0) {
            return;
        }
    }
    // For "4A90D9" the pairs give 74, 144 and 217.
    Show(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]);
}

// Notation 0 is a decimal number with blue in the high byte: (74, 144, 217) gives 217·65536 +
// 144·256 + 74 = 14258250. Notation 1, and any value not listed, is RRGGBB in capitals with no
// '#'.
QString Model::Notation(int notation) const {
    const QColor colour(rgb[0], rgb[1], rgb[2]);
    switch (notation) {
        case 0: return QString::number(rgb[2] * 65536 + rgb[1] * 256 + rgb[0]);
        case 2: return colour.name().toUpper();
        case 3: return QStringLiteral("rgb(%1, %2, %3)").arg(rgb[0]).arg(rgb[1]).arg(rgb[2]);
        default: return colour.name().mid(1).toUpper();
    }
}

// One roll out of 100 picks the kind: 30 slider key, 10 track click, 10 wheel, 5 drag, 35 typing,
// 3 copy, 3 paste, 3 drop, 1 dialog. The component is drawn on every call, even for kinds that
// ignore it, so the draws from a seed come in that fixed order.
Event Generator::Next() {
    const int roll = Uniform(0, 99);
    const int component = Uniform(0, 2);
    if (roll < 30) {
        static const Qt::Key keys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                                       Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        return SliderKey{component, keys[Uniform(0, 7)]};
    }
    if (roll < 40) {
        return TrackClick{component, Uniform(0, 1) ? 1 : -1};
    }
    if (roll < 50) {
        return WheelNotch{component, Uniform(0, 1) ? 1 : -1};
    }
    if (roll < 55) {
        // The drag's target is a fraction of the slider's width, from 0 to 1 in hundredths.
        return Drag{component, Uniform(0, 100) / 100.0};
    }
    if (roll < 90) {
        return NextTyping();
    }
    if (roll < 93) {
        // 0 to 3 are menu notations and 4 is Ctrl+C.
        return CopyOut{Uniform(0, 4)};
    }
    if (roll < 96) {
        return PasteIn{NextColourText(), Uniform(0, 1) == 1};
    }
    if (roll < 99) {
        const ColourText text = NextColourText();
        // A drop is sent as colour data only when the text has a colour, because Apply then
        // dereferences text.colour.
        return DropIn{text, text.colour && Uniform(0, 1) == 1};
    }
    std::optional<QColor> confirmed;
    // Two dialogs in three confirm a random colour; the rest cancel.
    if (Uniform(0, 2) != 0) {
        confirmed = QColor(Uniform(0, 255), Uniform(0, 255), Uniform(0, 255));
    }
    return Dialog{confirmed, Uniform(0, 1) == 1};
}

// Both bounds are included.
int Generator::Uniform(int low, int high) {
    return std::uniform_int_distribution(low, high)(random_);
}

// Draws count characters from pool with replacement; pool must not be empty.
QString Generator::Characters(const QString& pool, int count) {
    QString text;
    for (int i = 0; i < count; ++i) {
        text += pool.at(Uniform(0, int(pool.size()) - 1));
    }
    return text;
}

Typing Generator::NextTyping() {
    static const QString hex = QStringLiteral("0123456789abcdefABCDEF");
    static const QString fullWidth = QStringLiteral("０１２３４５６７８９ａｂｃｄｅｆＡＢＣＤＥＦ");
    static const QString junk = QStringLiteral("#gGzZ /:@`~-+.,");
    Typing typing;
    if (Uniform(0, 2) != 0) {  // most often a code, the thing users type
        typing.pieces.push_back({Piece::Keys, Characters(hex, 6)});
    }
    // Zero to three more pieces; the six cases give Backspace a one-in-six share.
    for (int pieces = Uniform(0, 3); pieces > 0; --pieces) {
        switch (Uniform(0, 5)) {
            case 0:
                typing.pieces.push_back({Piece::Keys, Characters(hex + junk, Uniform(1, 4))});
                break;
            case 1:
                typing.pieces.push_back({Piece::InputMethod, Characters(fullWidth, Uniform(1, 6))});
                break;
            case 2:
                typing.pieces.push_back(
                    {Piece::InputMethod, QStringLiteral("\U0001F600\U00020BB7")});
                break;
            case 3:
                typing.pieces.push_back({Piece::Paste, Characters(hex + junk, Uniform(1, 40))});
                break;
            case 4:
                // Control characters: PressCharacterKey sends them with Key_Escape or Key_unknown,
                // and Apply leaves the model unchanged because none is printable.
                typing.pieces.push_back({Piece::Keys, QStringLiteral("\x01\x02\x1b\x7f")});
                break;
            default: typing.pieces.push_back({Piece::Backspace, {}}); break;
        }
    }
    // Return is listed twice to weigh it double; Z does not commit but types a "z".
    static const Qt::Key lastKeys[] = {Qt::Key_Return, Qt::Key_Return, Qt::Key_Enter,
                                       Qt::Key_Escape, Qt::Key_Z};
    typing.last = lastKeys[Uniform(0, 4)];
    return typing;
}

ColourText Generator::NextColourText() {
    const QColor colour(Uniform(0, 255), Uniform(0, 255), Uniform(0, 255));
    // QColor::name gives lowercase hex, so this keeps it or turns it to capitals.
    const auto hexCase = [this](QString text) { return Uniform(0, 1) ? text.toUpper() : text; };
    const auto spaces = [this] { return QString(Uniform(0, 2), u' '); };
    switch (Uniform(0, 5)) {
        case 0: return {hexCase(colour.name().mid(1)), colour};
        case 1: return {hexCase(colour.name()), colour};
        case 2: {
            // Each short-form digit d stands for d·17, so "#a0f" is (170, 0, 255).
            const int r = Uniform(0, 15), g = Uniform(0, 15), b = Uniform(0, 15);
            return {hexCase(QStringLiteral("#%1%2%3").arg(r, 0, 16).arg(g, 0, 16).arg(b, 0, 16)),
                    QColor(r * 17, g * 17, b * 17)};
        }
        case 3:
            return {
                QStringLiteral("rgb(%1%2,%3%4,%5%6)")
                    .arg(spaces(), QString::number(colour.red()), spaces(),
                         QString::number(colour.green()), spaces(), QString::number(colour.blue())),
                colour};
        // Surrounding tab, space and newline are expected to be ignored and the colour still read.
        case 4: return {QStringLiteral("\t") + colour.name() + QStringLiteral(" \n"), colour};
        default: {
            // Each of these is expected to be read as no colour, including an empty string and a
            // 3000-character one.
            static const QString junk[] = {
                QStringLiteral("hello"),
                QStringLiteral("#12345"),
                QStringLiteral("rgba(1, 2, 3, 0.5)"),
                QStringLiteral("12345678"),
                QStringLiteral("# FFF"),
                QString(),
                QString(3000, u'A'),
            };
            return {junk[Uniform(0, std::size(junk) - 1)], std::nullopt};
        }
    }
}

namespace {

// A key that yields the character `c`, as the keyboard would send it.
void PressCharacterKey(QWidget* widget, QChar c) {
    // Printable ASCII other than space goes through keyClick; the rest are built by hand so the
    // event carries the character as its text.
    if (c.unicode() > 0x20 && c.unicode() < 0x7F) {
        QTest::keyClick(widget, c.toLatin1());
        return;
    }
    const Qt::Key key = c == u'\x1b' ? Qt::Key_Escape : c == u' ' ? Qt::Key_Space : Qt::Key_unknown;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

}  // namespace

// Asks the slider's style where the handle is, from an option filled with the slider's current
// state.
QRect ThumbOf(const QSlider* slider) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                           slider);
}

// A point on the track halfway between the thumb and that end of the slider; none when fewer than
// 2 pixels are left, where the click would hit the thumb. With width 200 and thumb right edge 150
// the point is x = 175; with thumb left edge 40 it is x = 20.
std::optional<QPoint> TrackBeside(const QSlider* slider, int direction) {
    const QRect thumb = ThumbOf(slider);
    const int y = slider->height() / 2;
    if (direction > 0) {
        if (thumb.right() + 2 >= slider->width()) {
            return std::nullopt;
        }
        return QPoint((thumb.right() + slider->width()) / 2, y);
    }
    if (thumb.left() < 2) {
        return std::nullopt;
    }
    return QPoint(thumb.left() / 2, y);
}

// Each branch acts on the window first and then moves the model the way the toolkit is expected
// to; the caller compares the views itself.
std::string Apply(Form1Session& session, const Event& event, Model& model) {
    if (const auto* e = std::get_if<SliderKey>(&event)) {
        QSlider* slider = session.Slider(kSliderNames[e->component]);
        QTest::keyClick(slider, e->key);
        const int value = model.rgb[e->component];
        // The model follows the slider's steps: 1 for arrows, 5 for page keys, 0 for Home, and 255
        // for the default case, which only End reaches.
        switch (e->key) {
            case Qt::Key_Left:
            case Qt::Key_Down: model.SetComponent(e->component, value - 1); break;
            case Qt::Key_Right:
            case Qt::Key_Up: model.SetComponent(e->component, value + 1); break;
            case Qt::Key_PageUp: model.SetComponent(e->component, value + 5); break;
            case Qt::Key_PageDown: model.SetComponent(e->component, value - 5); break;
            case Qt::Key_Home: model.SetComponent(e->component, 0); break;
            default: model.SetComponent(e->component, 255); break;
        }
    } else if (const auto* e = std::get_if<TrackClick>(&event)) {
        QSlider* slider = session.Slider(kSliderNames[e->component]);
        if (const auto point = TrackBeside(slider, e->direction)) {
            QTest::mouseClick(slider, Qt::LeftButton, {}, *point);
            // A click on the track moves by one page step of 5 towards the click.
            model.SetComponent(e->component, model.rgb[e->component] + 5 * e->direction);
        }
    } else if (const auto* e = std::get_if<WheelNotch>(&event)) {
        QSlider* slider = session.Slider(kSliderNames[e->component]);
        const QPoint centre = slider->rect().center();
        // 120 is one notch of angle delta, signed by direction.
        QWheelEvent notch(centre, slider->mapToGlobal(centre), {}, {0, 120 * e->direction},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &notch);
        // A notch scrolls the toolkit's wheel lines (3) by single steps.
        const int lines = QApplication::wheelScrollLines();
        model.SetComponent(e->component, model.rgb[e->component] + lines * e->direction);
    } else if (const auto* e = std::get_if<Drag>(&event)) {
        QSlider* slider = session.Slider(kSliderNames[e->component]);
        const QPoint grip = ThumbOf(slider).center();
        const QPoint to(int(e->to * (slider->width() - 1)), grip.y());
        QTest::mousePress(slider, Qt::LeftButton, {}, grip);
        QTest::mouseMove(slider, to);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
        // Where the thumb ends is the toolkit's business; every view must follow it. A drag
        // that leaves the thumb where it was is no move at all.
        if (slider->value() != model.rgb[e->component]) {
            model.SetComponent(e->component, slider->value());
        }
    } else if (const auto* e = std::get_if<Typing>(&event)) {
        QLineEdit* textf = session.Field("Textf");
        QTest::mouseClick(textf, Qt::LeftButton);
        // Select all and Backspace empty the field, matching the cleared model code.
        QTest::keyClick(textf, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(textf, Qt::Key_Backspace);
        model.code.clear();
        for (const Piece& piece : e->pieces) {
            switch (piece.kind) {
                case Piece::Keys:
                    for (const QChar c : piece.text) {
                        PressCharacterKey(textf, c);
                        // Only printable characters reach the model; the field is expected to
                        // ignore control characters.
                        if (c.isPrint()) {
                            model.Type(c);
                        }
                    }
                    break;
                case Piece::InputMethod: {
                    QInputMethodEvent commit;
                    commit.setCommitString(piece.text);
                    QApplication::sendEvent(textf, &commit);
                    model.Type(piece.text);
                    break;
                }
                case Piece::Paste:
                    // Pasted text is typed into the model like keys, cut to the same limit.
                    QApplication::clipboard()->setText(piece.text);
                    QTest::keyClick(textf, Qt::Key_V, Qt::ControlModifier);
                    model.Type(piece.text);
                    break;
                case Piece::Backspace:
                    QTest::keyClick(textf, Qt::Key_Backspace);
                    model.Backspace();
                    break;
            }
        }
        if (e->last == Qt::Key_Enter) {
            // An Enter from the keypad carries the keypad modifier, as a real one does.
            QTest::keyClick(textf, e->last, Qt::KeypadModifier);
        } else {
            QTest::keyClick(textf, e->last);
        }
        if (e->last == Qt::Key_Return || e->last == Qt::Key_Enter) {
            model.Enter();
        } else if (e->last == Qt::Key_Z) {
            model.Type(QStringLiteral("z"));
        }
    } else if (const auto* e = std::get_if<CopyOut>(&event)) {
        // Clearing first keeps clipboard text left over from an earlier event from passing as this
        // copy.
        QApplication::clipboard()->clear();
        if (e->notation < 4) {
            QMenu* menu = session.RightClick(Form1Session::BackgroundPoint());
            if (menu == nullptr) {
                return "no menu opened";
            }
            if (!Choose(menu, model.Notation(e->notation) + QStringLiteral(" をコピー"))) {
                const std::string entries = EntriesOf(menu).join(u'|').toStdString();
                menu->close();
                return "no entry for " + model.Notation(e->notation).toStdString() + " in " +
                       entries;
            }
        } else {
            QTest::keyClick(session.Command1(), Qt::Key_C, Qt::ControlModifier);
        }
        const QString copied = QApplication::clipboard()->text();
        // Ctrl+C is expected to copy notation 1, RRGGBB.
        if (copied != model.Notation(e->notation < 4 ? e->notation : 1)) {
            return "copied " + copied.toStdString();
        }
    } else if (const auto* e = std::get_if<PasteIn>(&event)) {
        QApplication::clipboard()->setText(e->clipboard.text);
        if (e->byMenu) {
            QMenu* menu = session.RightClick(Form1Session::BackgroundPoint());
            if (menu == nullptr) {
                return "no menu opened";
            }
            Choose(menu, QStringLiteral("色を貼り付け"));
            if (QMenu* still = OpenMenu()) {
                still->close();  // the entry was disabled
            }
        } else {
            // Ctrl+V is sent to the red slider rather than the text field.
            QTest::keyClick(session.Slider(kSliderNames[0]), Qt::Key_V, Qt::ControlModifier);
        }
        // Only a text that holds a colour changes the model.
        if (const auto& c = e->clipboard.colour) {
            model.Show(c->red(), c->green(), c->blue());
        }
    } else if (const auto* e = std::get_if<DropIn>(&event)) {
        QMimeData data;
        if (e->asColour) {
            data.setColorData(*e->text.colour);
        } else {
            data.setText(e->text.text);
        }
        const bool taken = session.Drop(data);
        // The drop must be taken exactly when the text holds a colour.
        if (taken != e->text.colour.has_value()) {
            return taken ? "took the drag of no colour" : "refused a colour";
        }
        if (taken) {
            const QColor& c = *e->text.colour;
            model.Show(c.red(), c.green(), c.blue());
        }
    } else {
        const auto& d = std::get<Dialog>(event);
        QColor openedOn;
        // The handler is set before Command1 is pressed, so it runs when the dialog opens. It
        // records the colour the dialog opened on, then confirms or cancels.
        session.WhenDialogOpens([&](QColorDialog& dialog) {
            openedOn = dialog.currentColor();
            if (d.confirmed) {
                dialog.setCurrentColor(*d.confirmed);
                dialog.accept();
            } else {
                dialog.reject();
            }
        });
        if (d.byKeyboard) {
            QTest::keyClick(session.Command1(), Qt::Key_Space);
        } else {
            QTest::mouseClick(session.Command1(), Qt::LeftButton);
        }
        // The dialog must open on the last colour confirmed in it, not on the colour now shown.
        if (openedOn != model.dialogColour) {
            return "the dialog opened on " + openedOn.name().toStdString() + ", not on " +
                   model.dialogColour.name().toStdString();
        }
        // A cancel changes neither dialogColour nor the views.
        if (d.confirmed) {
            model.dialogColour = *d.confirmed;
            model.Show(d.confirmed->red(), d.confirmed->green(), d.confirmed->blue());
        }
    }
    return {};
}

}  // namespace quorvel::window
