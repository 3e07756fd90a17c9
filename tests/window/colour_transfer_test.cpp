// Colours in and out of the window: its menu, the code field's menu, the copy and paste keys,
// and drag and drop, all through real events on the real window.
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

#include "colour/notation.h"
#include "form1_fixture.h"

namespace quorvel::window {
namespace {

// The greyed-out entry that names 4A90D9, above its copies.
const QString kName = QStringLiteral("≈ 群青色 · ≈ cornflowerblue");
// The colour 4A90D9 in every notation the menus offer at first.
const QStringList kCopyEntries = {
    QStringLiteral("14258250 をコピー"),
    QStringLiteral("4A90D9 をコピー"),
    QStringLiteral("#4A90D9 をコピー"),
    QStringLiteral("rgb(74, 144, 217) をコピー"),
    QStringLiteral("hsl(211, 65%, 57%) をコピー"),
    QString::fromStdU16String(colour::NotationText(colour::Notation::Oklch, 0xD9904A)) +
        QStringLiteral(" をコピー"),
};
// Titles of the entries that follow the copies, in the order kColourEntries lists them.
const QString kChooseFormats = QStringLiteral("書式の選択");
const QString kPaste = QStringLiteral("色を貼り付け");
const QString kShades = QStringLiteral("濃淡");
const QString kRecent = QStringLiteral("最近の色");
const QString kPick = QStringLiteral("画面から色を取得");
// How every menu of the window ends.
const QStringList kColourEntries = QStringList{kName} + kCopyEntries +
                                   QStringList{kChooseFormats, kPaste, kShades, kRecent, kPick};

// Every test starts on 4A90D9, which is decimal 14258250: with red in the low byte the value is
// 0xD9904A = 217·65536 + 144·256 + 74.
class ColourTransferTest : public Form1Test {
protected:
    void SetUp() override {
        Form1Test::SetUp();
        TypeCode(QStringLiteral("4A90D9"));
        // Focus goes to the button so that no text field takes the keys, and the clipboard is
        // cleared so that paste starts disabled.
        Command1()->setFocus();
        QApplication::clipboard()->clear();
    }
    void TearDown() override {
        // Closes a menu left open by a failed assertion.
        if (QMenu* menu = OpenMenu()) {
            menu->close();
        }
    }
};

TEST_F(ColourTransferTest, ARightClickAnywhereOffersTheColourShownInEveryNotation) {
    struct Place {
        const char* control;  // nullptr: the window's background
        QString fieldEntry;   // what the first entry copies over a value field
    };
    // Only value fields add an entry, placed ahead of the shared ones, and it copies their own
    // text: 74 and 217 are the red and blue in decimal, and 90 and D9 are the green and blue in
    // hex. Labels, the slider and the button add none.
    const Place places[] = {
        {nullptr, {}},   {"Label1(0)", {}}, {"Label2(1)", {}},
        {"Slider2", {}}, {"Command1", {}},  {"Text0", QStringLiteral("14258250")},
        {"Text3", "74"}, {"Text1", "217"},  {"Text5", "90"},
        {"Text4", "D9"},
    };
    for (const Place& place : places) {
        // A control's menu is opened at its centre in its own coordinates, and a null control
        // means the background point.
        QWidget* control = place.control ? form->findChild<QWidget*>(place.control) : nullptr;
        QMenu* menu =
            control ? RightClick(control->rect().center(), control) : RightClick(BackgroundPoint());
        ASSERT_NE(menu, nullptr) << (place.control ? place.control : "background");
        QStringList expected = kColourEntries;
        if (!place.fieldEntry.isEmpty()) {
            expected.prepend(place.fieldEntry + QStringLiteral(" をコピー"));
        }
        EXPECT_EQ(EntriesOf(menu), expected) << (place.control ? place.control : "background");
        menu->close();
    }
}

TEST_F(ColourTransferTest, EachEntryPutsExactlyItsTextOnTheClipboard) {
    const QStringList copied = {QStringLiteral("14258250"), QStringLiteral("4A90D9"),
                                QStringLiteral("#4A90D9"), QStringLiteral("rgb(74, 144, 217)"),
                                QStringLiteral("hsl(211, 65%, 57%)")};
    // Only the first five copy entries are checked against fixed text, since the Oklch entry's
    // text comes from NotationText.
    for (int i = 0; i < copied.size(); ++i) {
        ASSERT_TRUE(Choose(RightClick(BackgroundPoint()), kCopyEntries[i]));
        EXPECT_EQ(QApplication::clipboard()->text(), copied[i]);
    }
    QWidget* text6 = Field("Text6");
    // A field's own entry copies just its value, and copying leaves the colour as it was.
    ASSERT_TRUE(Choose(RightClick(text6->rect().center(), text6), QStringLiteral("4A をコピー")));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("4A"));
    EXPECT_EQ(Shown(), Expected(74, 144, 217));
}

TEST_F(ColourTransferTest, PasteIsOfferedOnlyForAColourAndAppliesIt) {
    // Accepted here are #RRGGBB, rgb() with padding around it, three-digit #abc with each digit
    // doubled (a becomes AA), and six bare hex digits. Refused are words, five digits, rgba with
    // alpha, overlong text and an empty clipboard.
    const struct {
        QString clipboard;
        std::optional<QColor> colour;
    } rows[] = {
        {QStringLiteral("#FF8000"), QColor(255, 128, 0)},
        {QStringLiteral(" rgb(1, 2, 3)\n"), QColor(1, 2, 3)},
        {QStringLiteral("#abc"), QColor(0xAA, 0xBB, 0xCC)},
        {QStringLiteral("c0ffee"), QColor(0xC0, 0xFF, 0xEE)},
        {QStringLiteral("hello"), {}},
        {QStringLiteral("#12345"), {}},
        {QStringLiteral("rgba(1, 2, 3, 0.5)"), {}},
        {QString(5000, u'F'), {}},
        {QString(), {}},
    };
    for (const auto& row : rows) {
        const Views before = Shown();
        QApplication::clipboard()->setText(row.clipboard);
        QMenu* menu = RightClick(BackgroundPoint());
        ASSERT_NE(menu, nullptr);
        const auto actions = menu->actions();
        // Finds the paste entry by its text, with QAction::text as the projection.
        const auto paste = std::ranges::find(actions, kPaste, &QAction::text);
        ASSERT_NE(paste, actions.end());
        EXPECT_EQ((*paste)->isEnabled(), row.colour.has_value())
            << row.clipboard.left(20).toStdString();
        // The result is not asserted, because a disabled entry cannot be chosen.
        Choose(menu, kPaste);
        if (menu = OpenMenu(); menu != nullptr) {
            menu->close();  // a disabled entry leaves the menu open
        }
        // A refused text must leave every view as it was before the right-click.
        const Views after =
            row.colour ? Expected(row.colour->red(), row.colour->green(), row.colour->blue())
                       : before;
        EXPECT_EQ(Shown(), after) << row.clipboard.left(20).toStdString();
    }
}

TEST_F(ColourTransferTest, ShiftF10OpensTheMenuOfTheFocusedControl) {
    for (QWidget* focused :
         {static_cast<QWidget*>(Command1()), static_cast<QWidget*>(Slider("Slider1"))}) {
        focused->setFocus();
        // Shift+F10 on the button or on a slider opens the window's menu with no field entry. The
        // keys do not move the slider either, so the colour stays 74, 144, 217.
        QTest::keyClick(focused, Qt::Key_F10, Qt::ShiftModifier);
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr) << focused->objectName().toStdString();
        EXPECT_EQ(EntriesOf(menu), kColourEntries);
        menu->close();
    }
    EXPECT_EQ(Shown(), Expected(74, 144, 217));
}

TEST_F(ColourTransferTest, TheCodeFieldsMenuKeepsItsEditingEntriesInJapaneseThenTheColours) {
    QLineEdit* textf = Field("Textf");
    QMenu* menu = RightClick(textf->rect().center(), textf);
    ASSERT_NE(menu, nullptr);
    const QStringList entries = EntriesOf(menu);
    menu->close();
    textf->setFocus();
    // The menu opened from the keyboard must match the mouse-opened one entry for entry.
    QTest::keyClick(textf, Qt::Key_F10, Qt::ShiftModifier);
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(EntriesOf(menu), entries);
    // Ensures that the mid below takes at least one entry.
    ASSERT_GT(entries.size(), kColourEntries.size());
    // Qt's own entries come first, translated: undo, redo, cut, copy, paste, delete, select all.
    const QStringList editing = entries.mid(0, entries.size() - kColourEntries.size());
    EXPECT_EQ(editing.size(), 7) << editing.join(u'|').toStdString();
    // Any run of three Latin letters in an entry's label counts as untranslated text.
    for (const QString& entry : editing) {
        // The entry's text, before the tab that its shortcut follows.
        EXPECT_FALSE(
            entry.section(u'\t', 0, 0).contains(QRegularExpression(QStringLiteral("[A-Za-z]{3}"))))
            << "untranslated: " << entry.toStdString();
    }
    // Exactly one editing entry is Qt's paste; the colour's paste entry sits among kColourEntries.
    EXPECT_EQ(editing.filter(QStringLiteral("貼り付け")).size(), 1);
    EXPECT_EQ(entries.mid(entries.size() - kColourEntries.size()), kColourEntries);
    // Here Ctrl+C and Ctrl+V edit text, so the colour entries claim no keys.
    for (const QAction* action : menu->actions()) {
        // Only the colour's copy and paste entries are checked for shortcuts.
        if (kCopyEntries.contains(action->text()) || action->text() == kPaste) {
            EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
        }
    }

    // kCopyEntries[2] is the entry that copies the #-prefixed form.
    ASSERT_TRUE(Choose(menu, kCopyEntries[2]));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("#4A90D9"));
}

TEST_F(ColourTransferTest, CopyAndPasteKeysOnTheButtonAndTheSliders) {
    for (QWidget* focused :
         {static_cast<QWidget*>(Command1()), static_cast<QWidget*>(Slider("Slider3"))}) {
        QApplication::clipboard()->clear();
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);
        // Ctrl+C here copies the bare code, without the #.
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("4A90D9"));
    }
    QApplication::clipboard()->setText(QStringLiteral("#102030"));
    // keyClick sends the key straight to Slider2, so it pastes there without taking focus first.
    QTest::keyClick(Slider("Slider2"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Shown(), Expected(0x10, 0x20, 0x30));
    QApplication::clipboard()->setText(QStringLiteral("not a colour"));
    // Text that is not a colour leaves the colour pasted just before.
    QTest::keyClick(Command1(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Shown(), Expected(0x10, 0x20, 0x30));
}

TEST_F(ColourTransferTest, InTheCodeFieldCopyAndPasteEditText) {
    QLineEdit* textf = Field("Textf");
    textf->setFocus();
    // Selects the first two characters, 4A.
    textf->setSelection(0, 2);
    QTest::keyClick(textf, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("4A"));
    QApplication::clipboard()->setText(QStringLiteral("#FF8000"));
    QTest::keyClick(textf, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(textf, Qt::Key_V, Qt::ControlModifier);
    // Pasting into the field changes only its text: the colour stays 74, 144, 217 while the field
    // reads #FF8000.
    Views expected = Expected(74, 144, 217);
    expected.code = QStringLiteral("#FF8000");
    EXPECT_EQ(Shown(), expected);
}

TEST_F(ColourTransferTest, ADroppedColourOrColourTextIsAppliedAndAnythingElseRefused) {
    struct Row {
        const char* what;
        // fill puts one kind of data into a fresh QMimeData.
        std::function<void(QMimeData&)> fill;
        std::optional<QColor> colour;
    };
    // Colour data wins over text, so the second row gives 1, 2, 3 and not white. A file URL and
    // empty data are both refused.
    const Row rows[] = {
        {"colour", [](QMimeData& d) { d.setColorData(QColor(10, 20, 30)); }, QColor(10, 20, 30)},
        {"colour and text",
         [](QMimeData& d) {
             d.setColorData(QColor(1, 2, 3));
             d.setText(QStringLiteral("#FFFFFF"));
         },
         QColor(1, 2, 3)},
        {"#RRGGBB", [](QMimeData& d) { d.setText(QStringLiteral("#C0FFEE")); },
         QColor(0xC0, 0xFF, 0xEE)},
        {"rgb()", [](QMimeData& d) { d.setText(QStringLiteral("rgb(9, 8, 7)")); }, QColor(9, 8, 7)},
        {"junk text", [](QMimeData& d) { d.setText(QStringLiteral("hello")); }, {}},
        {"a file",
         [](QMimeData& d) { d.setUrls({QUrl(QStringLiteral("file:///tmp/a.png"))}); },
         {}},
        {"nothing", [](QMimeData&) {}, {}},
    };
    for (const Row& row : rows) {
        const Views before = Shown();
        QMimeData data;
        row.fill(data);
        // Over a field too: the window takes every drop, the code field's included.
        for (const QPoint at : {BackgroundPoint(), Field("Textf")->geometry().center()}) {
            // The same data is dropped twice; after an accepted first drop, the second applies the
            // same colour again.
            EXPECT_EQ(Drop(data, at), row.colour.has_value()) << row.what;
        }
        const Views after =
            row.colour ? Expected(row.colour->red(), row.colour->green(), row.colour->blue())
                       : before;
        EXPECT_EQ(Shown(), after) << row.what;
    }
}

TEST_F(ColourTransferTest, ADragFromTheBackgroundCarriesTheColourAsAColourAndAsText) {
    // A QPointer turns null when the object it points to is deleted, and deleting through a null
    // pointer does nothing.
    QPointer<QDrag> drag;
    QTest::mousePress(form.get(), Qt::LeftButton, {}, BackgroundPoint());
    // A 20-pixel move while the button is pressed starts the drag, and the QDrag is then found as
    // a child of the form.
    QTest::mouseMove(form.get(), BackgroundPoint() + QPoint(0, 20));
    drag = form->findChild<QDrag*>();
    ASSERT_NE(drag, nullptr);
    const QMimeData* data = drag->mimeData();
    EXPECT_EQ(qvariant_cast<QColor>(data->colorData()), QColor(74, 144, 217));
    // The dragged text carries the #, unlike the bare code that Ctrl+C copies.
    EXPECT_EQ(data->text(), QStringLiteral("#4A90D9"));
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, BackgroundPoint() + QPoint(0, 20));

    // A press on a control starts no drag.
    delete drag;
    // The first drag has been deleted, so any QDrag found below would be a new one.
    QTest::mousePress(form.get(), Qt::LeftButton, {}, Field("Text0")->geometry().center());
    QTest::mouseMove(form.get(), Field("Text0")->geometry().center() + QPoint(0, 20));
    EXPECT_EQ(form->findChild<QDrag*>(), nullptr);
    QTest::mouseRelease(form.get(), Qt::LeftButton);
}

}  // namespace
}  // namespace quorvel::window
