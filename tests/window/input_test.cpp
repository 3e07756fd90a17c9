/*
 * Drives the window with real key, mouse, wheel and clipboard events, and after each one compares
 * what every view shows with Expected for the colour that input should give. Controls are found by
 * object name through the fixture's Slider and Field. Codes are typed into the code field with
 * TypeCode, which finishes with a key. The last test counts signals to tell the user's own edits
 * and slider actions apart from values the program writes.
 */
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "form1_fixture.h"
#include "user_events.h"

namespace quorvel::window {
namespace {

using InputTest = Form1Test;

// The rows run in order on one window, so each expectation builds on the one before. End then
// Right on Slider2 shows that a value stays at 255 at the top, and PageDown then takes 5 off to
// give 250. Down then Left on Slider1 shows that it stays at 0 at the bottom. Up raises a
// horizontal slider just as Right does.
TEST_F(InputTest, SliderKeysMoveByTheirStepAndEveryViewFollows) {
    struct Step {
        const char* slider;
        Qt::Key key;
        int red, green, blue;
    };
    // From black, each row's colour after its key.
    const Step steps[] = {
        {"Slider3", Qt::Key_Right, 1, 0, 0},      {"Slider3", Qt::Key_PageUp, 6, 0, 0},
        {"Slider2", Qt::Key_End, 6, 255, 0},      {"Slider2", Qt::Key_Right, 6, 255, 0},
        {"Slider2", Qt::Key_PageDown, 6, 250, 0}, {"Slider1", Qt::Key_Up, 6, 250, 1},
        {"Slider1", Qt::Key_Down, 6, 250, 0},     {"Slider1", Qt::Key_Left, 6, 250, 0},
        {"Slider3", Qt::Key_Home, 0, 250, 0},     {"Slider1", Qt::Key_End, 0, 250, 255},
    };
    for (const Step& step : steps) {
        QTest::keyClick(Slider(step.slider), step.key);
        EXPECT_EQ(Shown(), Expected(step.red, step.green, step.blue))
            << step.slider << " key " << QTest::toString(step.key);
    }
}

// A click on the track beside the thumb moves by the page step of 5, so one click to the right
// gives green 5. A further click on each side then cancels out, leaving 5 again.
TEST_F(InputTest, ClickOnTheTrackMovesByTheLargeStep) {
    QSlider* green = Slider("Slider2");
    QTest::mouseClick(green, Qt::LeftButton, {}, TrackBeside(green, +1).value());
    EXPECT_EQ(Shown(), Expected(0, 5, 0));
    QTest::mouseClick(green, Qt::LeftButton, {}, TrackBeside(green, +1).value());
    QTest::mouseClick(green, Qt::LeftButton, {}, TrackBeside(green, -1).value());
    EXPECT_EQ(Shown(), Expected(0, 5, 0));
}

TEST_F(InputTest, WheelAndDragMoveTheSliderAndEveryViewFollows) {
    QSlider* blue = Slider("Slider1");
    const QPoint centre = blue->rect().center();
    // One notch is an angle of 120 eighths of a degree upward. How far a notch moves depends on
    // the platform's wheel settings, so only the direction is asserted, and the views are checked
    // against whatever value resulted.
    QWheelEvent notch(centre, blue->mapToGlobal(centre), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(blue, &notch);
    ASSERT_GT(blue->value(), 0);
    EXPECT_EQ(Shown(), Expected(0, 0, blue->value()));

    // The drag starts at the thumb's centre, from the value the wheel left, and ends two pixels
    // inside the right edge, so it must raise the value further.
    const int afterWheel = blue->value();
    const QPoint grip = ThumbOf(blue).center();
    const QPoint end(blue->width() - 2, grip.y());
    QTest::mousePress(blue, Qt::LeftButton, {}, grip);
    QTest::mouseMove(blue, end);
    QTest::mouseRelease(blue, Qt::LeftButton, {}, end);
    ASSERT_GT(blue->value(), afterWheel);
    EXPECT_EQ(Shown(), Expected(0, 0, blue->value()));
}

// Lower- and upper-case hex are both taken, and the keypad's Enter applies a code as Return does:
// 0A0B0C gives 10, 11 and 12.
TEST_F(InputTest, EnterOnACodeShowsItsColourEverywhere) {
    TypeCode(QStringLiteral("ff8000"));
    EXPECT_EQ(Shown(), Expected(255, 128, 0));
    TypeCode(QStringLiteral("0A0B0C"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Shown(), Expected(10, 11, 12));
}

// Each text fails in one way: five digits, a leading #, letters that are not hex, a space, or
// nothing at all. Only the code field's own text may change, so the expectation is the previous
// views with just the code replaced.
TEST_F(InputTest, ATextThatIsNotACodeChangesNothingButItself) {
    TypeCode(QStringLiteral("336699"));
    for (const char* typed : {"12345", "#FF8000", "GG0000", "FF 800", ""}) {
        Views expected = Shown();
        expected.code = QString::fromLatin1(typed);
        TypeCode(QString::fromLatin1(typed));
        EXPECT_EQ(Shown(), expected) << typed;
    }
    // Six valid digits followed by X stay unapplied, because the X is typed as a lower-case x and
    // only an Enter key applies a code.
    Views expected = Shown();
    expected.code = QStringLiteral("123456x");
    TypeCode(QStringLiteral("123456"), Qt::Key_X);  // a six-character code, but not Enter
    EXPECT_EQ(Shown(), expected);
}

// FF8000FF has eight characters and is cut to its first seven. A pasted ten-digit text is cut the
// same way to 0123456. Backspace then leaves the valid code 012345, which Return applies as 0x01,
// 0x23, 0x45.
TEST_F(InputTest, TheCodeFieldTakesAtMostSevenCharacters) {
    QLineEdit* textf = Field("Textf");
    TypeCode(QStringLiteral("FF8000FF"), Qt::Key_Escape);
    EXPECT_EQ(textf->text(), QStringLiteral("FF8000F"));

    QApplication::clipboard()->setText(QStringLiteral("0123456789"));
    QTest::keyClick(textf, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(textf, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(textf->text(), QStringLiteral("0123456"));
    QTest::keyClick(textf, Qt::Key_Backspace);
    QTest::keyClick(textf, Qt::Key_Return);
    EXPECT_EQ(Shown(), Expected(0x01, 0x23, 0x45));
}

TEST_F(InputTest, WhatTheProgramWritesRunsNoHandler) {
    // textEdited and actionTriggered are emitted only for the user's own edits and slider actions,
    // not for text or values set by code, so these spies count only what the user did.
    QSignalSpy textEdits(Field("Textf"), &QLineEdit::textEdited);
    std::vector<std::unique_ptr<QSignalSpy>> sliderMoves;
    for (const char* name : {"Slider1", "Slider2", "Slider3"}) {
        sliderMoves.push_back(
            std::make_unique<QSignalSpy>(Slider(name), &QAbstractSlider::actionTriggered));
    }
    TypeCode(QStringLiteral("C0FFEE"));
    // The count is taken after the typing, so only edits that happen later are compared.
    const int typed = static_cast<int>(textEdits.count());
    // The handler is registered before the click that opens the dialog. It sets 1, 2, 3 and
    // accepts.
    WhenDialogOpens([](QColorDialog& dialog) {
        dialog.setCurrentColor(QColor(1, 2, 3));
        dialog.accept();
    });
    QTest::mouseClick(Command1(), Qt::LeftButton);
    QTest::keyClick(Slider("Slider2"), Qt::Key_PageUp);

    // PageUp adds the page step of 5 to the dialog's green of 2, giving 1, 7, 3. Only that key
    // press counts as a slider action, and the dialog's colour written into the code field adds no
    // textEdited.
    EXPECT_EQ(Shown(), Expected(1, 7, 3));
    EXPECT_EQ(textEdits.count(), typed);
    EXPECT_EQ(sliderMoves[0]->count(), 0);
    EXPECT_EQ(sliderMoves[1]->count(), 1);
    EXPECT_EQ(sliderMoves[2]->count(), 0);
}

}  // namespace
}  // namespace quorvel::window
