/*
 * Runs a table of careless or abusive inputs, each on a new Form1Session that first shows 336699.
 * After each input, every visible view is compared with what the row's expect function works out
 * from the views shown before. Rows that leave the colour alone change only the expected code,
 * while rows that set a colour rebuild every view with Expected.
 */
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QInputMethodEvent>
#include <QTest>
#include <QWheelEvent>
#include <functional>

#include <gtest/gtest.h>

#include "form1_session.h"

namespace quorvel::window {
namespace {

// Inputs a careless or hostile user might make. Each row starts from the window showing
// 336699 and says exactly what the window shows afterwards.
struct HostileInput {
    const char* what;
    std::function<void(Form1Session&)> act;
    // Given the views from before the act, so a row that changes nothing but the code only swaps
    // that one field.
    std::function<Views(Views)> expect;  // from what was shown before
};

// Select-all first, so the paste replaces the code; no Enter follows, so only the code field can
// change.
void Paste(Form1Session& session, const QString& text) {
    QLineEdit* textf = session.Field("Textf");
    QApplication::clipboard()->setText(text);
    QTest::keyClick(textf, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(textf, Qt::Key_V, Qt::ControlModifier);
}

Views WithCode(Views views, const QString& code) {
    views.code = code;
    return views;
}

void Wheel(QSlider* slider, int notches) {
    const QPoint centre = slider->rect().center();
    for (int i = 0; i < std::abs(notches); ++i) {
        // 120 is one wheel notch in eighths of a degree; the sign of `notches` picks the
        // direction, and each notch is sent straight to the slider.
        QWheelEvent notch(centre, slider->mapToGlobal(centre), {}, {0, notches > 0 ? 120 : -120},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &notch);
    }
}

const HostileInput kHostileInputs[] = {
    {"an 8-character paste keeps 7", [](Form1Session& s) { Paste(s, QStringLiteral("FF8000FF")); },
     [](Views v) { return WithCode(v, QStringLiteral("FF8000F")); }},
    {"a 10,000-character paste keeps 7",
     [](Form1Session& s) { Paste(s, QString(10000, QLatin1Char('A'))); },
     [](Views v) { return WithCode(v, QStringLiteral("AAAAAAA")); }},
    {"a pasted code with a newline, then Enter",
     [](Form1Session& s) {
         Paste(s, QStringLiteral("FF\n8000"));
         QTest::keyClick(s.Field("Textf"), Qt::Key_Return);
     },
     // The toolkit keeps the line break; seven characters are no code, so nothing else changes.
     [](Views v) { return WithCode(v, QStringLiteral("FF\n8000")); }},
    {"an input method's full-width code, then Enter",
     [](Form1Session& s) {
         QLineEdit* textf = s.Field("Textf");
         QTest::keyClick(textf, Qt::Key_A, Qt::ControlModifier);
         // A pre-edit composition followed by a commit, as an input method sends them. The
         // full-width FF8000 is expected to land as the colour 255, 128, 0.
         QInputMethodEvent composing(QStringLiteral("ＦＦ８０００"), {});
         QApplication::sendEvent(textf, &composing);
         QInputMethodEvent commit;
         commit.setCommitString(QStringLiteral("ＦＦ８０００"));
         QApplication::sendEvent(textf, &commit);
         QTest::keyClick(textf, Qt::Key_Return);
     },
     [](Views) { return Expected(255, 128, 0); }},
    {"Enter on an empty field", [](Form1Session& s) { s.TypeCode(QString()); },
     [](Views v) { return WithCode(v, QString()); }},
    {"Enter while the dialog is opening, then a pick",
     [](Form1Session& s) {
         // Registered before the click that opens the dialog, since the dialog's loop blocks until
         // it is answered.
         Form1Session::WhenDialogOpens([&s](QColorDialog& dialog) {
             // The window is blocked while the dialog is up: the key goes nowhere.
             QTest::keyClick(s.form->windowHandle(), Qt::Key_Return);
             dialog.setCurrentColor(QColor(1, 2, 3));
             dialog.accept();
         });
         // Left by Escape rather than Enter, and the click then opens the dialog; the pick of 1,
         // 2, 3 decides every view afterwards.
         s.TypeCode(QStringLiteral("ABCDEF"), Qt::Key_Escape);
         QTest::mouseClick(s.Command1(), Qt::LeftButton);
     },
     [](Views) { return WithCode(Expected(1, 2, 3), QStringLiteral("010203")); }},
    {"sliders pushed past their ends by keys and wheel",
     [](Form1Session& s) {
         QSlider* red = s.Slider("Slider3");
         QSlider* blue = s.Slider("Slider1");
         // Red is pushed past its top by End, Right, PageUp and the wheel, and blue past its
         // bottom the same way. Green keeps the 0x66 of 336699.
         QTest::keyClick(red, Qt::Key_End);
         for (int i = 0; i < 3; ++i) {
             QTest::keyClick(red, Qt::Key_Right);
             QTest::keyClick(red, Qt::Key_PageUp);
         }
         Wheel(red, 5);
         QTest::keyClick(blue, Qt::Key_Home);
         for (int i = 0; i < 3; ++i) {
             QTest::keyClick(blue, Qt::Key_Left);
             QTest::keyClick(blue, Qt::Key_PageDown);
         }
         Wheel(blue, -5);
     },
     [](Views) { return Expected(255, 0x66, 0); }},
};

TEST(HostileInputTest, EachShowsExactlyWhatItShould) {
    for (const HostileInput& input : kHostileInputs) {
        // A new window for each row, so no row sees what an earlier one left behind.
        Form1Session session;
        ASSERT_TRUE(session.IsActive());
        session.TypeCode(QStringLiteral("336699"));
        const Views before = session.Shown();
        input.act(session);
        // The row's `what` text names the failing input in the message.
        EXPECT_EQ(session.Shown(), input.expect(before)) << input.what;
    }
}

}  // namespace
}  // namespace quorvel::window
