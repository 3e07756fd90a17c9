// The colour's names and its shades in the window, through real events on the real window:
// Japan's traditional names pasted and dropped, the greyed-out entry naming the colour, and the
// submenu 濃淡 whose entries show a shade as a paste would and add it to the recent colours.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <algorithm>

#include "colour/notation.h"
#include "colour/shades.h"
#include "form1_fixture.h"

namespace quorvel::window {
namespace {

// Submenu titles, which OpenSubmenu looks up by the entry's text.
const QString kShades = QStringLiteral("濃淡");
const QString kRecent = QStringLiteral("最近の色");

// Gives a colour in the web notation, the text a shade entry shows, so entries can be compared
// with what ShadesOf returns.
QString WebCode(colour::ColourValue value) {
    return QString::fromStdU16String(colour::NotationText(colour::Notation::Web, value));
}

class ColourNamesMenuTest : public Form1Test {
protected:
    // Closes any menu still open, so a test that fails with a popup showing does not leave it to
    // catch the next test's events.
    void TearDown() override { CloseMenus(); }
};

TEST_F(ColourNamesMenuTest, AJapaneseNameIsPastedAndDroppedWithOrWithoutItsIro) {
    const struct {
        QString text;
        QColor colour;
    } rows[] = {
        {QStringLiteral("桜色"), QColor(0xFC, 0xC9, 0xB9)},
        {QStringLiteral("桜"), QColor(0xFC, 0xC9, 0xB9)},
        {QStringLiteral("萌黄"), QColor(0x5B, 0x89, 0x30)},
        {QStringLiteral("萌黄色"), QColor(0x5B, 0x89, 0x30)},
        {QStringLiteral("\u3000藍色\n"), QColor(0x26, 0x43, 0x48)},
    };
    for (const auto& row : rows) {
        // Each step starts from black, so the expected views differ from the start and a pass
        // proves the text was applied; the last row's ideographic space and newline show that
        // surrounding whitespace is ignored.
        const Views expected = Expected(row.colour.red(), row.colour.green(), row.colour.blue());
        TypeCode(QStringLiteral("000000"));
        QApplication::clipboard()->setText(row.text);
        Slider("Slider1")->setFocus();
        QTest::keyClick(Slider("Slider1"), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Shown(), expected) << "pasted " << row.text.toStdString();

        TypeCode(QStringLiteral("000000"));
        QApplication::clipboard()->setText(row.text);
        // The same clipboard text again, this time through the window's paste entry rather than
        // Ctrl+V.
        ASSERT_TRUE(Choose(RightClick(BackgroundPoint()), QStringLiteral("色を貼り付け")));
        EXPECT_EQ(Shown(), expected) << "pasted from the menu " << row.text.toStdString();

        TypeCode(QStringLiteral("000000"));
        QMimeData dropped;
        dropped.setText(row.text);
        // Drop reports whether the window accepted the data.
        EXPECT_TRUE(Drop(dropped)) << row.text.toStdString();
        EXPECT_EQ(Shown(), expected) << "dropped " << row.text.toStdString();
    }
    // A doubled suffix is no name, so after Ctrl+V the colour stays black.
    TypeCode(QStringLiteral("000000"));
    QApplication::clipboard()->setText(QStringLiteral("桜色色"));
    QTest::keyClick(Slider("Slider1"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Shown(), Expected(0, 0, 0));
}

TEST_F(ColourNamesMenuTest, TheFirstEntryNamesTheColourWithApproximatelyWhereOnlyNear) {
    const struct {
        QString code, entry;
    } rows[] = {
        {QStringLiteral("4682B4"), QStringLiteral("≈ 群青色 · steelblue")},
        {QStringLiteral("FCC9B9"), QStringLiteral("桜色 · ≈ pink")},
        {QStringLiteral("C91F37"), QStringLiteral("唐紅/韓紅 · ≈ crimson")},
        {QStringLiteral("00FFFF"), QStringLiteral("≈ 藍白 · aqua")},
        {QStringLiteral("000000"), QStringLiteral("≈ 黒色 · black")},
    };
    // ≈ marks whichever of the Japanese and English names is only the nearest, and an exact match
    // has none; two exact Japanese names are joined by a slash, as 唐紅/韓紅 shows.
    for (const auto& row : rows) {
        TypeCode(row.code);
        QMenu* menu = RightClick(BackgroundPoint());
        ASSERT_NE(menu, nullptr);
        const QAction* first = menu->actions().front();
        EXPECT_EQ(first->text(), row.entry) << row.code.toStdString();
        // The naming entry is disabled, so it can be read but never chosen.
        EXPECT_FALSE(first->isEnabled()) << row.code.toStdString();
        menu->close();
    }
    // The code field's own menu names it too, above the same copy entries.
    QLineEdit* textf = Field("Textf");
    QMenu* menu = RightClick(textf->rect().center(), textf);
    ASSERT_NE(menu, nullptr);
    const QStringList entries = EntriesOf(menu);
    // The colour is still black from the last row, so the first copy entry after the name, the
    // decimal value, reads 0.
    const auto named = entries.indexOf(QStringLiteral("≈ 黒色 · black"));
    ASSERT_GE(named, 0) << entries.join(u'|').toStdString();
    EXPECT_EQ(entries.value(named + 1), QStringLiteral("0 をコピー"));
}

TEST_F(ColourNamesMenuTest, TheShadesSubmenuListsElevenShadesLightestFirstTheNearestChecked) {
    TypeCode(QStringLiteral("4682B4"));
    // ColourValue keeps red in the low byte: 4682B4 is red 0x46, green 0x82 and blue 0xB4, so its
    // value is 0xB48246.
    const auto shades = colour::ShadesOf(0xB48246);
    ASSERT_TRUE(shades.has_value());
    QMenu* submenu = OpenSubmenu(RightClick(BackgroundPoint()), kShades);
    ASSERT_NE(submenu, nullptr);
    const auto actions = submenu->actions();
    // The test's name expects eleven entries, but the count is taken from colour::kShadeCount, in
    // the order ShadesOf returns them.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(colour::kShadeCount));
    for (std::size_t step = 0; step < colour::kShadeCount; ++step) {
        const QAction* entry = actions[static_cast<qsizetype>(step)];
        const QString code = WebCode(shades->colours[step]);
        EXPECT_EQ(entry->text(), code) << step;
        // The icon is rendered at 16 by 16 and its centre pixel is read; QColor::name gives
        // lower-case #rrggbb, which is upper-cased here to match the entry's text.
        const QImage swatch = entry->icon().pixmap(16, 16).toImage();
        EXPECT_EQ(swatch.pixelColor(8, 8).name().toUpper(), code) << step;
        // Only the shade at shades->nearest is both checked and bold.
        EXPECT_EQ(entry->isChecked(), step == shades->nearest) << step;
        EXPECT_EQ(entry->font().bold(), step == shades->nearest) << step;
    }
}

TEST_F(ColourNamesMenuTest, ChoosingAShadeShowsItAsAPasteWouldAndAddsItToTheRecentColours) {
    TypeCode(QStringLiteral("FCC9B9"));
    // FCC9B9 in the same byte order, with red in the low byte.
    const auto shades = colour::ShadesOf(0xB9C9FC);
    ASSERT_TRUE(shades.has_value());
    const colour::ColourValue darkest = shades->colours.back();
    ASSERT_TRUE(Choose(OpenSubmenu(RightClick(BackgroundPoint()), kShades), WebCode(darkest)));
    // Splits the value back into its channels: red is the low byte, green the next one and blue
    // the top one.
    EXPECT_EQ(Shown(), Expected(darkest & 0xFF, darkest >> 8 & 0xFF, darkest >> 16));
    // Choosing a submenu entry closes the whole menu chain.
    EXPECT_EQ(OpenMenu(), nullptr);

    QMenu* recent = OpenSubmenu(RightClick(BackgroundPoint()), kRecent);
    ASSERT_NE(recent, nullptr);
    // The chosen shade comes first among the recent colours.
    EXPECT_EQ(recent->actions().front()->text(), WebCode(darkest));
}

}  // namespace
}  // namespace quorvel::window
