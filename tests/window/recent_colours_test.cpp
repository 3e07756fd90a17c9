// The recent colours on the real window: what the user does, as real events, against the
// submenu 最近の色 it then shows and the file it leaves; choosing and clearing from that
// submenu; two windows sharing the file; and the file left alone until the window is painted,
// and then until it changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "fake_portal_process.h"
#include "file_opens.h"
#include "form1_session.h"

// Texts as the user reads them, in a failure's message.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace quorvel::window {
namespace {

// The context menus' entry texts. The helpers find entries by exact text, so these must match the
// window's own words.
const QString kRecent = QStringLiteral("最近の色");
const QString kClear = QStringLiteral("履歴を消去");
const QString kPaste = QStringLiteral("色を貼り付け");
const QString kPick = QStringLiteral("画面から色を取得");

// The fake portal's colour: 0.2, 0.6 and 0.8 of 255.
const QString kPicked = QStringLiteral("#3399CC");

// The state folder of the windows made while it lives: a scratch folder of its own, removed
// with it.
class ScratchState {
public:
    // previous_ is read before the variable is pointed at the scratch folder, so the destructor
    // can put it back. A window made while this object lives keeps its recent colours under that
    // folder.
    ScratchState() : previous_(qgetenv("XDG_STATE_HOME")) {
        qputenv("XDG_STATE_HOME", folder_.path().toLocal8Bit());
    }
    // The variable is restored before the member QTemporaryDir is destroyed and removes the
    // folder.
    ~ScratchState() { qputenv("XDG_STATE_HOME", previous_); }
    // Creating a temporary folder can fail, so each test asserts this before using it.
    bool IsValid() const { return folder_.isValid(); }
    QString File() const { return folder_.path() + QStringLiteral("/quorvel/recent-colours"); }
    // The file's text; "none" when there is no file.
    QString Text() const {
        // Returning none instead of an empty text lets a test tell a file that was never written
        // from one that clearing emptied.
        QFile file(File());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                              : QStringLiteral("none");
    }
    void Write(const QByteArray& text) const {
        // A fresh scratch folder has no quorvel subfolder, so it is made first. If the file cannot
        // be opened, nothing is written.
        QDir().mkpath(folder_.path() + QStringLiteral("/quorvel"));
        QFile file(File());
        if (file.open(QIODevice::WriteOnly)) {
            file.write(text);
        }
    }

private:
    QTemporaryDir folder_;
    QByteArray previous_;
};

// Opens the submenu 最近の色 of an open menu by a click on it, as a user opens it.
QMenu* OpenRecent(QMenu* menu) {
    return OpenSubmenu(menu, kRecent);
}

// What the submenu shows, for one window: the colours' entries (the swatch's colour checked
// against the text beside it), whether it can be opened at all, and what it ends with.
struct RecentShown {
    // The colour entries' texts in menu order, without separators or the clear entry.
    QStringList colours;
    bool enabled = false;
    // Problems are gathered as texts, so a single comparison with an empty list reports all of
    // them at once.
    QStringList problems;
    QList<qint64> swatches;  // each swatch's cache key: the same for a swatch kept
};

RecentShown RecentOf(Form1Session& session) {
    // Opens the window's context menu at a background point and reads its submenu. Every path
    // closes the menus, so the next step starts with none open.
    RecentShown shown;
    QMenu* menu = session.RightClick(Form1Session::BackgroundPoint());
    QAction* entry = menu == nullptr ? nullptr : EntryOf(menu, kRecent);
    // Without the menu or its submenu, the result stays disabled and empty and records the reason.
    if (entry == nullptr || entry->menu() == nullptr) {
        shown.problems << QStringLiteral("no submenu %1").arg(kRecent);
        CloseMenus();
        return shown;
    }
    shown.enabled = entry->isEnabled();
    const auto actions = entry->menu()->actions();
    for (const QAction* action : actions) {
        if (action->isSeparator() || action->text() == kClear) {
            continue;
        }
        shown.colours << action->text();
        shown.swatches << action->icon().cacheKey();
        const QImage swatch = action->icon().pixmap(16, 16).toImage();
        // The swatch is sampled at the centre of a 16 by 16 pixmap, and its colour name,
        // upper-cased, must equal the entry's text. Entries must therefore read as # and six
        // upper-case hex digits.
        if (swatch.isNull() || swatch.pixelColor(8, 8).name().toUpper() != action->text()) {
            shown.problems
                << QStringLiteral("the swatch of %1 is not its colour").arg(action->text());
        }
    }
    // The clear entry must be present and last, so an empty submenu fails this check too.
    if (actions.isEmpty() || actions.back()->text() != kClear) {
        shown.problems << QStringLiteral("%1 is not the last entry").arg(kClear);
    }
    CloseMenus();
    return shown;
}

// The file as it should be for a list, newest first.
QString FileFor(const QStringList& colours) {
    // One colour per line, newest first, each ending in a newline, so two colours give two lines
    // with a trailing newline. An empty list gives an empty text, which differs from the none that
    // Text returns when there is no file.
    return colours.isEmpty() ? QString() : colours.join(u'\n') + u'\n';
}

using Step = std::function<void(Form1Session&)>;

// Each Step helper returns an action on one session, so a row of steps can be replayed on a fresh
// window.
Step Paste(const QString& text) {
    return [text](Form1Session& session) {
        QApplication::clipboard()->setText(text);
        // The clipboard is set first, and then the paste entry of the window's context menu is
        // chosen.
        QMenu* menu = session.RightClick(Form1Session::BackgroundPoint());
        if (menu != nullptr) {
            Choose(menu, kPaste);
        }
        CloseMenus();  // the entry was disabled
    };
}

Step PasteKey(const QString& text) {
    return [text](Form1Session& session) {
        QApplication::clipboard()->setText(text);
        // Ctrl+V goes to the button, which holds the focus, rather than to the code field.
        QTest::keyClick(session.Command1(), Qt::Key_V, Qt::ControlModifier);
    };
}

Step Drop(const QString& text) {
    return [text](Form1Session& session) {
        QMimeData data;
        data.setText(text);
        session.Drop(data);
    };
}

Step Enter(const QString& code) {
    return [code](Form1Session& session) { session.TypeCode(code); };
}

// Given a colour, the dialog is set to it and accepted. Given nullopt, the dialog is rejected, and
// the rows expect the list to stay unchanged.
Step Dialog(std::optional<QColor> confirmed) {
    return [confirmed](Form1Session& session) {
        // The handler is registered before the click that opens the dialog.
        Form1Session::WhenDialogOpens([confirmed](QColorDialog& dialog) {
            if (confirmed) {
                dialog.setCurrentColor(*confirmed);
                dialog.accept();
            } else {
                dialog.reject();
            }
        });
        QTest::mouseClick(session.Command1(), Qt::LeftButton);
    };
}

// Every kind of slider move, on each slider.
Step SliderMoves() {
    return [](Form1Session& session) {
        for (const char* name : {"Slider1", "Slider2", "Slider3"}) {
            QSlider* slider = session.Slider(name);
            // Right, PageUp, End and Home, then a click two pixels from the track's right end. The
            // rows expect none of these to add to the list.
            for (const Qt::Key key : {Qt::Key_Right, Qt::Key_PageUp, Qt::Key_End, Qt::Key_Home}) {
                QTest::keyClick(slider, key);
            }
            QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 2, 5));
        }
    };
}

Step Pick() {
    return [](Form1Session& session) {
        QMenu* menu = session.RightClick(Form1Session::BackgroundPoint());
        QAction* pick = menu == nullptr ? nullptr : EntryOf(menu, kPick);
        // The pick entry is polled because it may become enabled only later. qWaitFor gives up
        // after its default timeout.
        if (pick == nullptr || !QTest::qWaitFor([pick] { return pick->isEnabled(); })) {
            // ADD_FAILURE records the failure and lets the row go on, so its later checks still
            // report what was listed.
            ADD_FAILURE() << "no pick from the screen to choose";
        } else if (!Choose(menu, kPick) || !QTest::qWaitFor([&] {
                       // The pick counts as done once the code field shows kPicked without its #,
                       // that is 3399CC.
                       return session.Field("Textf")->text() == kPicked.mid(1);
                   })) {
            ADD_FAILURE() << "the pick never came";
        }
        CloseMenus();
    };
}

Step ChooseRecent(const QString& colour) {
    return [colour](Form1Session& session) {
        QMenu* submenu = OpenRecent(session.RightClick(Form1Session::BackgroundPoint()));
        if (submenu != nullptr) {
            Choose(submenu, colour);
        }
        CloseMenus();
    };
}

Step ClearRecent() {
    return [](Form1Session& session) {
        QMenu* submenu = OpenRecent(session.RightClick(Form1Session::BackgroundPoint()));
        if (submenu != nullptr) {
            Choose(submenu, kClear);
        }
        CloseMenus();
    };
}

// The codes #000001 to #00000D, oldest first, each applied with Enter.
std::vector<Step> ThirteenCodes() {
    std::vector<Step> steps;
    for (int i = 1; i <= 13; ++i) {
        // Six lower-case hex digits padded with zeros, so 1 gives 000001 and 13 gives 00000d.
        steps.push_back(Enter(QStringLiteral("%1").arg(i, 6, 16, QLatin1Char('0'))));
    }
    return steps;
}

// The thirteen codes less the oldest: #00000D down to #000002, upper-cased as the submenu shows
// them.
QStringList TwelveNewestCodes() {
    QStringList codes;
    for (int i = 13; i >= 2; --i) {
        codes << QStringLiteral("#%1").arg(i, 6, 16, QLatin1Char('0')).toUpper();
    }
    return codes;
}

class RecentColoursWindowTest : public ::testing::Test {
protected:
    // The private bus and the fake portal start once and are shared by every test in the suite.
    // The portal is told to answer with the colour 0.2, 0.6, 0.8, which is kPicked.
    static void SetUpTestSuite() {
        bus_ = std::make_unique<PrivateSessionBus>();
        portal_ = std::make_unique<FakePortalProcess>(
            QStringList{"--answer", "colour", "--colour", "0.2,0.6,0.8"});
    }
    static void TearDownTestSuite() {
        portal_.reset();
        bus_.reset();
    }
    // Each test first checks that both are still up before it drives the window.
    void SetUp() override {
        ASSERT_TRUE(bus_->IsRunning());
        ASSERT_TRUE(portal_->IsReady());
    }
    // Menus left open by a failed step are closed, so the next test starts with none open.
    void TearDown() override { CloseMenus(); }

    static inline std::unique_ptr<PrivateSessionBus> bus_;
    static inline std::unique_ptr<FakePortalProcess> portal_;
};

// Each row runs on its own scratch folder and window. file is null where the file must hold
// FileFor of the expected list, none where no file may be written, and empty where clearing left
// an empty file. The rows also show the parsing: " rgb(1, 2, 3)" with its newline gives #010203,
// and #abc expands to #AABBCC.
TEST_F(RecentColoursWindowTest, WhatTheUserTakesIsListedNewestFirstAndKeptInTheFile) {
    const struct {
        const char* what;
        std::vector<Step> steps;
        QStringList expected;        // newest first
        const char* file = nullptr;  // the file's text, where it is not the list's
    } rows[] = {
        {"nothing yet", {}, {}, "none"},
        {"a pick from the screen", {Pick()}, {kPicked}},
        {"a paste from the menu", {Paste(QStringLiteral(" rgb(1, 2, 3)\n"))}, {"#010203"}},
        {"a paste with Ctrl+V", {PasteKey(QStringLiteral("#abc"))}, {"#AABBCC"}},
        {"a drop", {Drop(QStringLiteral("c0ffee"))}, {"#C0FFEE"}},
        {"the dialog's OK", {Dialog(QColor(255, 128, 0))}, {"#FF8000"}},
        {"a code and Enter", {Enter(QStringLiteral("4a90d9"))}, {"#4A90D9"}},
        {"slider moves", {SliderMoves()}, {}, "none"},
        {"slider moves, then a paste",
         {SliderMoves(), Paste(QStringLiteral("#102030")), SliderMoves()},
         {"#102030"}},
        {"what is refused, and the dialog cancelled",
         {Paste(QStringLiteral("hello")), PasteKey(QStringLiteral("#12345")),
          Drop(QStringLiteral("not a colour")), Enter(QStringLiteral("4A90D")),
          Dialog(std::nullopt)},
         {},
         "none"},
        {"each way in turn",
         {Pick(), Paste(QStringLiteral("#010203")), Drop(QStringLiteral("#040506")),
          Dialog(QColor(7, 8, 9)), Enter(QStringLiteral("0a0b0c"))},
         {"#0A0B0C", "#070809", "#040506", "#010203", kPicked}},
        {"duplicates",
         {Paste(QStringLiteral("#111111")), Paste(QStringLiteral("#222222")),
          Paste(QStringLiteral("#111111")), Enter(QStringLiteral("111111")),
          Drop(QStringLiteral("#222222"))},
         {"#222222", "#111111"}},
        {"more than twelve", ThirteenCodes(), TwelveNewestCodes()},
        {"a recent colour chosen moves to the front",
         {Paste(QStringLiteral("#111111")), Paste(QStringLiteral("#222222")),
          Paste(QStringLiteral("#333333")), ChooseRecent(QStringLiteral("#111111"))},
         {"#111111", "#333333", "#222222"}},
        {"cleared", {Paste(QStringLiteral("#111111")), Pick(), ClearRecent()}, {}, ""},
        {"cleared, then a paste",
         {Paste(QStringLiteral("#111111")), ClearRecent(), Paste(QStringLiteral("#222222"))},
         {"#222222"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // state is made before session, so the session is destroyed first, while the variable
        // still names the scratch folder.
        ScratchState state;
        ASSERT_TRUE(state.IsValid());
        Form1Session session;
        ASSERT_TRUE(session.IsActive());
        for (const Step& step : row.steps) {
            step(session);
        }
        const RecentShown shown = RecentOf(session);
        // In the duplicates row, a colour taken again moves to the front instead of being listed
        // twice: 111, 222, 111, 111, 222 leaves #222222 followed by #111111.
        EXPECT_EQ(shown.colours, row.expected);
        // The submenu can be opened only when it lists something.
        EXPECT_EQ(shown.enabled, !row.expected.isEmpty());
        EXPECT_EQ(shown.problems, QStringList());
        EXPECT_EQ(state.Text(),
                  row.file != nullptr ? QString::fromUtf8(row.file) : FileFor(row.expected));
    }
}

// Choosing #FF8000 moves it to the front, and choosing #4A90D9 then moves that colour back, so the
// file ends as it began. 74, 144 and 217 are 0x4A, 0x90 and 0xD9.
TEST_F(RecentColoursWindowTest, AChosenRecentColourIsShownAsAPasteShowsIt) {
    ScratchState state;
    ASSERT_TRUE(state.IsValid());
    // The file is written before the window is made.
    state.Write("#4A90D9\n#FF8000\n");
    Form1Session session;
    ASSERT_TRUE(session.IsActive());
    ChooseRecent(QStringLiteral("#FF8000"))(session);
    EXPECT_EQ(session.Shown(), Expected(255, 128, 0));
    ChooseRecent(QStringLiteral("#4A90D9"))(session);
    EXPECT_EQ(session.Shown(), Expected(74, 144, 217));
    EXPECT_EQ(state.Text(), FileFor({"#4A90D9", "#FF8000"}));
}

TEST_F(RecentColoursWindowTest, TheCodeFieldsMenuHasTheSameSubmenuAfterItsColourEntries) {
    ScratchState state;
    ASSERT_TRUE(state.IsValid());
    Form1Session session;
    ASSERT_TRUE(session.IsActive());
    Paste(QStringLiteral("#123456"))(session);
    QLineEdit* textf = session.Field("Textf");
    QMenu* menu = session.RightClick(textf->rect().center(), textf);
    ASSERT_NE(menu, nullptr);
    // indexOf(kPaste, 8) searches from index 8 onward, and the submenu must sit two places after
    // that paste entry.
    const QStringList entries = EntriesOf(menu);
    ASSERT_TRUE(entries.contains(kRecent)) << entries.join(u'|').toStdString();
    // After paste and the colour's shades, as in the window's menu.
    EXPECT_EQ(entries.indexOf(kRecent), entries.indexOf(kPaste, 8) + 2);
    QMenu* submenu = OpenRecent(menu);
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(EntriesOf(submenu), (QStringList{"#123456", kClear}));
    ASSERT_TRUE(Choose(submenu, kClear));
    CloseMenus();
    // Clearing leaves an empty file rather than none, and the window's own menu then shows the
    // submenu disabled.
    EXPECT_EQ(state.Text(), QString());
    EXPECT_FALSE(RecentOf(session).enabled);
}

// Both windows share one scratch folder. After each turn, the file and both windows' submenus must
// show the same list, so a change made in one window must reach the other.
TEST_F(RecentColoursWindowTest, TwoWindowsAtOnceKeepEachOthersColoursAndShareAClear) {
    ScratchState state;
    ASSERT_TRUE(state.IsValid());
    Form1Session first;
    Form1Session second;
    ASSERT_TRUE(first.IsActive());
    ASSERT_TRUE(second.IsActive());
    const struct {
        Form1Session* window;
        Step step;
        QStringList expected;
    } turns[] = {
        {&first, Paste(QStringLiteral("#111111")), {"#111111"}},
        {&second, Paste(QStringLiteral("#222222")), {"#222222", "#111111"}},
        {&first, Enter(QStringLiteral("333333")), {"#333333", "#222222", "#111111"}},
        {&second, ChooseRecent(QStringLiteral("#111111")), {"#111111", "#333333", "#222222"}},
        {&first, ClearRecent(), {}},
        {&second, Drop(QStringLiteral("#444444")), {"#444444"}},
    };
    // In the fourth turn, a choice made in the second window moves #111111, first taken in the
    // first window, to the front. The clear from the first window then empties the list for both,
    // and the drop starts a new list.
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.expected.join(u' ').toStdString());
        // Each window is activated and waited for before it is driven or read.
        turn.window->form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(turn.window->form.get()));
        turn.step(*turn.window);
        EXPECT_EQ(state.Text(), FileFor(turn.expected));
        for (Form1Session* window : {&first, &second}) {
            window->form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window->form.get()));
            EXPECT_EQ(RecentOf(*window).colours, turn.expected);
        }
    }
}

// Form1 is made directly rather than through a session, so it can stay unshown. FileOpens is
// already watching before the window exists.
TEST_F(RecentColoursWindowTest, TheFileIsReadOnlyOnceTheWindowHasBeenPainted) {
    ScratchState state;
    ASSERT_TRUE(state.IsValid());
    state.Write("#4A90D9\n");
    FileOpens opens(QFileInfo(state.File()).absolutePath(), {QStringLiteral("recent-colours")});
    ASSERT_TRUE(opens.IsWatching());
    Form1 form;
    // Pending events are processed, so a read queued at construction would already have been
    // counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(opens.Count(), 0);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Once the window is exposed, it must open the file, and qWaitFor polls until an open is seen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return opens.Count() > 0; }));
}

TEST_F(RecentColoursWindowTest, TheMenusReadTheFileAgainOnlyOnceItHasChanged) {
    ScratchState state;
    ASSERT_TRUE(state.IsValid());
    state.Write("#4A90D9\n#123456\n");
    Form1Session session;
    ASSERT_TRUE(session.IsActive());
    const RecentShown first = RecentOf(session);
    EXPECT_EQ(first.colours, QStringList({"#4A90D9", "#123456"}));
    // Watching starts only after the first read, so only later opens count.
    FileOpens opens(QFileInfo(state.File()).absolutePath(), {QStringLiteral("recent-colours")});
    ASSERT_TRUE(opens.IsWatching());
    const RecentShown again = RecentOf(session);
    EXPECT_EQ(again.colours, first.colours);
    // Icon cache keys are compared: equal keys mean each swatch was kept rather than drawn again.
    EXPECT_EQ(again.swatches, first.swatches) << "the swatches drawn are kept";
    EXPECT_EQ(opens.Count(), 0) << "the file has not changed";

    // Another program changes the file.
    state.Write("#111111\n#4A90D9\n");
    // The change on disk may be noticed only later, so the menu is polled until it shows the new
    // list.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return RecentOf(session).colours == QStringList({"#111111", "#4A90D9"});
    }));
    // #4A90D9 was first in the first read and is now last, and its swatch must keep the same cache
    // key.
    EXPECT_EQ(RecentOf(session).swatches.back(), first.swatches.front())
        << "the swatch of a colour still listed is kept";
}

}  // namespace
}  // namespace quorvel::window
