// What the window leaves until its first frame is on the screen, and what the user sees if
// they are quicker than that.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QMenu>
#include <QTest>
#include <QTranslator>

#include "form1_session.h"

namespace quorvel::window {
namespace {

// Qt's Japanese translation, as the window installs it.
QTranslator* InstalledQtTranslation() {
    return qApp->findChild<QTranslator*>(QStringLiteral("qtbase_ja"), Qt::FindDirectChildrenOnly);
}

// Each test starts as the program does, without Qt's translation (a translator leaves the
// application as it is deleted).
class FirstFrameTest : public ::testing::Test {
protected:
    void SetUp() override { delete InstalledQtTranslation(); }
};

TEST_F(FirstFrameTest, QtsTranslationIsLoadedOnceTheFirstFrameIsPainted) {
    Form1 form;
    EXPECT_EQ(InstalledQtTranslation(), nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(QTest::qWaitFor([] { return InstalledQtTranslation() != nullptr; }));
}

// A window not yet painted: its first frame has not been on the screen.
TEST_F(FirstFrameTest, TheCodeFieldsMenuAndTheDialogSpeakJapaneseBeforeTheFirstFrame) {
    Form1 form;
    auto* textf = form.findChild<QLineEdit*>(QStringLiteral("Textf"));
    ASSERT_NE(textf, nullptr);
    const QPoint centre = textf->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, centre, textf->mapToGlobal(centre));
    QApplication::sendEvent(textf, &click);
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(EntriesOf(menu).filter(QStringLiteral("貼り付け")).size(), 2)
        << EntriesOf(menu).join(u'|').toStdString();  // Qt's paste, and the colour's
    menu->close();

    delete InstalledQtTranslation();
    QString cancel;
    Form1Session::WhenDialogOpens([&](QColorDialog& dialog) {
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
            cancel = buttons->button(QDialogButtonBox::Cancel)->text();
        }
        dialog.reject();
    });
    QTest::keyClick(form.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::Key_Space);
    EXPECT_EQ(cancel, QStringLiteral("キャンセル"));
}

}  // namespace
}  // namespace quorvel::window
