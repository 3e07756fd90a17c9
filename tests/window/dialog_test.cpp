/*
 * Drives the colour dialog that Command1 opens on a click, Space or Return. WhenDialogOpens
 * registers a callback that runs on the dialog while it is open; the callback records the colour
 * the dialog opened on, then accepts, rejects, escapes or closes it. The tests check that an
 * accepted colour reaches every view and that the next opening starts from the colour last
 * returned, not the one shown. They also check that cancelling changes neither, and that the
 * dialog's buttons are in Japanese.
 */
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

#include "form1_fixture.h"

namespace quorvel::window {
namespace {

using DialogTest = Form1Test;

TEST_F(DialogTest, APickedColourShowsEverywhereAndTheDialogReopensOnIt) {
    QColor openedOn;
    WhenDialogOpens([&](QColorDialog& dialog) {
        openedOn = dialog.currentColor();
        EXPECT_TRUE(dialog.isModal());
        EXPECT_TRUE(dialog.testOption(QColorDialog::DontUseNativeDialog));
        EXPECT_FALSE(dialog.testOption(QColorDialog::ShowAlphaChannel));
        dialog.setCurrentColor(QColor(200, 100, 30));
        dialog.accept();
    });
    QTest::mouseClick(Command1(), Qt::LeftButton);
    // Nothing has been returned yet, so the first opening starts on black.
    EXPECT_EQ(openedOn, QColor(Qt::black));
    EXPECT_EQ(Shown(), Expected(200, 100, 30));

    // The dialog opens on the colour it returned, not on the colour now shown.
    QTest::keyClick(Slider("Slider1"), Qt::Key_End);
    WhenDialogOpens([&](QColorDialog& dialog) {
        openedOn = dialog.currentColor();
        dialog.reject();
    });
    QTest::keyClick(Command1(), Qt::Key_Space);
    EXPECT_EQ(openedOn, QColor(200, 100, 30));
    EXPECT_EQ(Shown(), Expected(200, 100, 255));
}

TEST_F(DialogTest, CancellingChangesNothingNotEvenTheNextOpening) {
    TypeCode(QStringLiteral("123456"));
    const Views before = Shown();
    WhenDialogOpens([](QColorDialog& dialog) {
        dialog.setCurrentColor(QColor(9, 9, 9));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(Command1(), Qt::LeftButton);
    EXPECT_EQ(Shown(), before);

    QColor openedOn;
    WhenDialogOpens([&](QColorDialog& dialog) {
        openedOn = dialog.currentColor();
        dialog.close();
    });
    QTest::keyClick(Command1(), Qt::Key_Return);
    // A cancelled colour is not remembered, so the next opening still starts on black.
    EXPECT_EQ(openedOn, QColor(Qt::black));
    EXPECT_EQ(Shown(), before);
}

TEST_F(DialogTest, SpeaksJapanese) {
    QString cancel;
    WhenDialogOpens([&](QColorDialog& dialog) {
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
            cancel = buttons->button(QDialogButtonBox::Cancel)->text();
        }
        dialog.reject();
    });
    QTest::mouseClick(Command1(), Qt::LeftButton);
    EXPECT_EQ(cancel, QStringLiteral("キャンセル"));
}

}  // namespace
}  // namespace quorvel::window
