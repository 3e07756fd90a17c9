// The copy formats on the real window: the submenu 書式の選択 that chooses which formats the
// menu lists and which one Ctrl+C copies, ticked with real clicks and keys; the choice kept in
// quorvel.conf for the next window and shared with another open at once; formats of the user's
// own from the formats file, picked up while the window is open; and a damaged quorvel.conf.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>

#include "colour/notation.h"
#include "file_opens.h"
#include "form1_session.h"
#include "scratch_folder.h"

// Texts as the user reads them, in a failure's message.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace quorvel::window {
namespace {

const QString kChooseFormats = QStringLiteral("書式の選択");
const QString kShortcutHeading = QStringLiteral("Ctrl+C でコピーする書式");
const QString kAddFormat = QStringLiteral("書式を追加…");

// The config folder of the windows made while it lives.
class ScratchConfig : public ScratchFolder {
public:
    ScratchConfig() : ScratchFolder("XDG_CONFIG_HOME") {}
    QString Conf() const { return File(QStringLiteral("quorvel.conf")); }
    QStringList ListedOnFile() const {
        return QSettings(Conf(), QSettings::IniFormat).value("copy/menu").toStringList();
    }
};

// What stderr gets while it lives.
class CapturedStderr {
public:
    CapturedStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        if (file_.open()) {
            dup2(file_.handle(), STDERR_FILENO);
        }
    }
    ~CapturedStderr() { Restore(); }
    QStringList Lines() {
        Restore();
        QFile read(file_.fileName());
        read.open(QIODevice::ReadOnly);
        return QString::fromLocal8Bit(read.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    void Restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
    }
    QTemporaryFile file_;
    int saved_ = -1;
};

// The window's menu by a right click, with its submenu 書式の選択 opened by a click on it.
QMenu* OpenChoice(Form1Session& session) {
    return OpenSubmenu(session.RightClick(Form1Session::BackgroundPoint()), kChooseFormats);
}

// The entries of the submenu: the check boxes before the heading, the radio entries after.
struct ChoiceShown {
    QStringList boxes, ticked, radios, chosen;
};
ChoiceShown ChoiceOf(const QMenu* choice) {
    ChoiceShown shown;
    bool radios = false;
    for (const QAction* action : choice->actions()) {
        if (action->text() == kShortcutHeading) {
            radios = true;
        } else if (action->isCheckable()) {
            (radios ? shown.radios : shown.boxes) << action->text();
            if (action->isChecked()) {
                (radios ? shown.chosen : shown.ticked) << action->text();
            }
        }
    }
    return shown;
}

// Ticks (or unticks) the box of `word` with a click, as a user does.
bool ClickBox(QMenu* choice, const QString& word) {
    for (QAction* action : choice->actions()) {
        if (action->text() == word && action->isCheckable() && action->actionGroup() == nullptr) {
            QTest::mouseClick(choice, Qt::LeftButton, {}, choice->actionGeometry(action).center());
            return true;
        }
    }
    return false;
}

// The radio entry of `word`, under the heading.
QAction* RadioOf(const QMenu* choice, const QString& word) {
    for (QAction* action : choice->actions()) {
        if (action->text() == word && action->actionGroup() != nullptr) {
            return action;
        }
    }
    return nullptr;
}

// The copy entries of the window's menu, those before the submenu.
QStringList CopyEntries(Form1Session& session) {
    QMenu* menu = session.RightClick(Form1Session::BackgroundPoint());
    QStringList entries;
    if (menu == nullptr) {
        return {QStringLiteral("no menu")};
    }
    for (const QAction* action : menu->actions()) {
        if (action->text() == kChooseFormats) {
            break;
        }
        if (!action->text().contains(QStringLiteral(" をコピー"))) {
            continue;  // the colour's names, greyed out above the copies
        }
        entries << action->text() + (action->shortcut().isEmpty()
                                         ? QString()
                                         : "\t" + action->shortcut().toString());
    }
    CloseMenus();
    return entries;
}

QString CopiedByCtrlC(Form1Session& session) {
    QApplication::clipboard()->clear();
    session.Command1()->setFocus();
    QTest::keyClick(session.Command1(), Qt::Key_C, Qt::ControlModifier);
    return QApplication::clipboard()->text();
}

QStringList AllWords() {
    QStringList words;
    for (const colour::Notation notation : colour::kNotations) {
        if (colour::IsWritten(notation)) {
            words << QString::fromLatin1(colour::NotationWord(notation));
        }
    }
    return words;
}

QString Oklch() {
    return QString::fromStdU16String(colour::NotationText(colour::Notation::Oklch, 0xD9904A));
}

class UrlRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

class FormatChoiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(config.IsValid()); }
    // A new window showing 4A90D9, as a user opens one.
    Form1Session& Open(std::optional<Form1Session>& session) {
        session.emplace();
        EXPECT_TRUE(session->IsActive());
        session->TypeCode(QStringLiteral("4A90D9"));
        return *session;
    }
    void TearDown() override { CloseMenus(); }

    ScratchConfig config;
};

TEST_F(FormatChoiceTest, AtFirstTheMenuListsTodaysFiveAndOklchAndCtrlCCopiesTheCode) {
    std::optional<Form1Session> window;
    Form1Session& session = Open(window);
    EXPECT_EQ(CopyEntries(session),
              QStringList(
                  {QStringLiteral("14258250 をコピー"), QStringLiteral("4A90D9 をコピー\tCtrl+C"),
                   QStringLiteral("#4A90D9 をコピー"), QStringLiteral("rgb(74, 144, 217) をコピー"),
                   QStringLiteral("hsl(211, 65%, 57%) をコピー"), Oklch() + " をコピー"}));
    QMenu* choice = OpenChoice(session);
    ASSERT_NE(choice, nullptr);
    const ChoiceShown shown = ChoiceOf(choice);
    EXPECT_EQ(shown.boxes, AllWords());
    EXPECT_EQ(shown.ticked, QStringList({"decimal", "code", "hex", "rgb", "hsl", "oklch"}));
    EXPECT_EQ(shown.radios, AllWords());
    EXPECT_EQ(shown.chosen, QStringList{"code"});
    EXPECT_NE(EntryOf(choice, kAddFormat), nullptr);
    CloseMenus();
    EXPECT_EQ(CopiedByCtrlC(session), QStringLiteral("4A90D9"));
    // Nothing chosen, nothing written.
    EXPECT_EQ(config.Text("quorvel.conf"), "none");
}

TEST_F(FormatChoiceTest, TheFilesAreReadOnlyOnceTheWindowHasBeenPaintedAndThenOnlyWhenChanged) {
    config.Write("formats", "flutter = Color(0xFF{R}{G}{B})\n");
    config.Write("quorvel.conf", "[copy]\nmenu=flutter\n");
    FileOpens opens(QFileInfo(config.Conf()).absolutePath(),
                    {QStringLiteral("quorvel.conf"), QStringLiteral("formats")});
    ASSERT_TRUE(opens.IsWatching());
    {
        Form1 form;
        QCoreApplication::processEvents();
        EXPECT_EQ(opens.Count(), 0);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_TRUE(QTest::qWaitFor([&] { return opens.Count() >= 2; }));
    }
    std::optional<Form1Session> window;
    Form1Session& session = Open(window);
    // A menu reads whatever has not been read yet; the next ones, nothing.
    EXPECT_EQ(CopyEntries(session), QStringList{QStringLiteral("Color(0xFF4A90D9) をコピー")});
    const int afterMenu = opens.Count();
    EXPECT_EQ(CopyEntries(session), QStringList{QStringLiteral("Color(0xFF4A90D9) をコピー")});
    EXPECT_EQ(CopiedByCtrlC(session), QStringLiteral("4A90D9"));
    EXPECT_EQ(opens.Count(), afterMenu) << "neither file has changed";
}

TEST_F(FormatChoiceTest, BoxesTickedByClickAndKeyLeaveTheSubmenuOpenAndChangeTheMenu) {
    std::optional<Form1Session> window;
    Form1Session& session = Open(window);
    QMenu* choice = OpenChoice(session);
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(ClickBox(choice, "decimal"));
    ASSERT_TRUE(ClickBox(choice, "hsl"));
    EXPECT_TRUE(choice->isVisible());
    ASSERT_TRUE(ClickBox(choice, "hsl"));  // and back
    // The keyboard: down to the third box, hex, and Space unticks it; Enter ticks it again,
    // then the menu is left by Escape.
    choice->setActiveAction(choice->actions().at(2));
    QTest::keyClick(choice, Qt::Key_Space);
    EXPECT_TRUE(choice->isVisible());
    EXPECT_EQ(ChoiceOf(choice).ticked, QStringList({"code", "rgb", "hsl", "oklch"}));
    CloseMenus();

    EXPECT_EQ(CopyEntries(session),
              QStringList({QStringLiteral("4A90D9 をコピー\tCtrl+C"),
                           QStringLiteral("rgb(74, 144, 217) をコピー"),
                           QStringLiteral("hsl(211, 65%, 57%) をコピー"), Oklch() + " をコピー"}));
    EXPECT_EQ(config.ListedOnFile(), QStringList({"code", "rgb", "oklch", "hsl"}));
}

TEST_F(FormatChoiceTest, TheRadioEntryChoosesWhatCtrlCCopiesListedOrNot) {
    std::optional<Form1Session> window;
    Form1Session& session = Open(window);
    QMenu* choice = OpenChoice(session);
    ASSERT_NE(choice, nullptr);
    QAction* rgb = RadioOf(choice, "rgb");
    ASSERT_NE(rgb, nullptr);
    QTest::mouseClick(choice, Qt::LeftButton, {}, choice->actionGeometry(rgb).center());
    EXPECT_EQ(OpenMenu(), nullptr);  // a radio entry closes the menu, as menus do
    EXPECT_EQ(CopiedByCtrlC(session), QStringLiteral("rgb(74, 144, 217)"));
    EXPECT_EQ(CopyEntries(session).at(3), QStringLiteral("rgb(74, 144, 217) をコピー\tCtrl+C"));
    EXPECT_EQ(CopyEntries(session).at(1), QStringLiteral("4A90D9 をコピー"));

    // A format the menu does not list is copied all the same.
    choice = OpenChoice(session);
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(ClickBox(choice, "rgb"));
    choice->setActiveAction(RadioOf(choice, "hex"));
    QTest::keyClick(choice, Qt::Key_Return);
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(CopiedByCtrlC(session), QStringLiteral("#4A90D9"));
    EXPECT_EQ(QSettings(config.Conf(), QSettings::IniFormat).value("copy/shortcut"), "hex");
}

TEST_F(FormatChoiceTest, TheChoiceIsKeptForTheNextWindow) {
    {
        std::optional<Form1Session> window;
        QMenu* choice = OpenChoice(Open(window));
        ASSERT_NE(choice, nullptr);
        ASSERT_TRUE(ClickBox(choice, "code"));
        ASSERT_TRUE(ClickBox(choice, "rgb"));
        choice->setActiveAction(RadioOf(choice, "decimal"));
        QTest::keyClick(choice, Qt::Key_Return);
    }
    std::optional<Form1Session> window;
    Form1Session& session = Open(window);
    EXPECT_EQ(CopyEntries(session),
              QStringList({QStringLiteral("14258250 をコピー\tCtrl+C"),
                           QStringLiteral("#4A90D9 をコピー"),
                           QStringLiteral("hsl(211, 65%, 57%) をコピー"), Oklch() + " をコピー"}));
    EXPECT_EQ(CopiedByCtrlC(session), QStringLiteral("14258250"));
}

TEST_F(FormatChoiceTest, TwoWindowsChangingTheChoiceKeepEachOthersChanges) {
    std::optional<Form1Session> first, second;
    Form1Session& one = Open(first);
    Form1Session& two = Open(second);
    // Each window has read the file before the other changes it.
    QMenu* choiceOne = OpenChoice(one);
    ASSERT_NE(choiceOne, nullptr);
    CloseMenus();
    QMenu* choiceTwo = OpenChoice(two);
    ASSERT_NE(choiceTwo, nullptr);
    CloseMenus();
    // Both submenus open on the same old choice; each ticks its own box.
    choiceOne = OpenChoice(one);
    ASSERT_TRUE(ClickBox(choiceOne, "lab"));
    CloseMenus();
    choiceTwo = OpenChoice(two);
    ASSERT_NE(choiceTwo, nullptr);
    ASSERT_TRUE(ClickBox(choiceTwo, "cmyk"));
    CloseMenus();
    EXPECT_EQ(config.ListedOnFile(),
              QStringList({"decimal", "code", "hex", "rgb", "hsl", "oklch", "lab", "cmyk"}));
    // And each window shows both, the first once its watch has seen the change.
    const auto tickedIn = [](Form1Session& session) {
        QMenu* choice = OpenChoice(session);
        const QStringList ticked = choice ? ChoiceOf(choice).ticked : QStringList();
        CloseMenus();
        return ticked;
    };
    const QStringList both = {"decimal", "code", "hex", "rgb", "hsl", "cmyk", "lab", "oklch"};
    EXPECT_TRUE(QTest::qWaitFor([&] { return tickedIn(one) == both; }));
    EXPECT_EQ(tickedIn(two), both);
}

TEST_F(FormatChoiceTest, FormatsOfTheUsersOwnAreListedChosenAndPickedUpWhenTheFileChanges) {
    config.Write("formats",
                 "# mine\n"
                 "flutter = Color(0xFF{R}{G}{B})\n"
                 "broken = {nope}\n"
                 "glsl = vec3({rf}, {gf}, {bf})\n");
    std::optional<Form1Session> window;
    Form1Session& session = Open(window);
    CapturedStderr stderrLines;
    QMenu* choice = OpenChoice(session);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(ChoiceOf(choice).boxes, AllWords() + QStringList({"flutter", "glsl"}));
    ASSERT_TRUE(ClickBox(choice, "flutter"));
    choice->setActiveAction(RadioOf(choice, "glsl"));
    QTest::keyClick(choice, Qt::Key_Return);
    EXPECT_EQ(CopyEntries(session).last(), QStringLiteral("Color(0xFF4A90D9) をコピー"));
    EXPECT_EQ(CopiedByCtrlC(session), QStringLiteral("vec3(0.290, 0.565, 0.851)"));

    // The file changed while the window is open: read at the next menu, with no restart.
    config.Write("formats", "flutter = Color(0x80{R}{G}{B})\n");
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return CopyEntries(session).last() == QStringLiteral("Color(0x804A90D9) をコピー");
    }));
    // Ctrl+C's format is gone with its line: the code again, until it comes back.
    EXPECT_EQ(CopiedByCtrlC(session), QStringLiteral("4A90D9"));
    EXPECT_EQ(QSettings(config.Conf(), QSettings::IniFormat).value("copy/shortcut"), "glsl");
    const QStringList lines = stderrLines.Lines();
    ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.front(),
              QStringLiteral("quorvel: %1 line 3 is skipped: unknown placeholder {nope}")
                  .arg(config.File("formats")));
}

TEST_F(FormatChoiceTest, AddFormatOpensTheFormatsFileMadeWithACommentedExample) {
    std::optional<Form1Session> window;
    Form1Session& session = Open(window);
    // The desktop's editor stands in here as the handler of file: addresses.
    UrlRecorder editor;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &editor, "open");
    for (int time = 0; time < 2; ++time) {
        QMenu* choice = OpenChoice(session);
        ASSERT_NE(choice, nullptr);
        ASSERT_TRUE(Choose(choice, kAddFormat));
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    const QUrl formats = QUrl::fromLocalFile(config.File("formats"));
    EXPECT_EQ(editor.urls, QList<QUrl>({formats, formats}));
    // Made once, with every line a comment: no format yet, nothing skipped.
    const QByteArray text = config.Text("formats");
    EXPECT_TRUE(text.contains("# flutter = Color(0xFF{R}{G}{B})\n")) << text.toStdString();
    for (const QByteArray& line : text.split('\n')) {
        EXPECT_TRUE(line.isEmpty() || line.startsWith('#')) << line.toStdString();
    }
    QMenu* choice = OpenChoice(session);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(ChoiceOf(choice).boxes, AllWords());
}

TEST_F(FormatChoiceTest, ADamagedConfCountsAsTheDefaultsSaysSoOnceAndIsLeftAlone) {
    const QByteArray damaged = "[copy\nmenu=rgb\n\xff\xfe garbage\n";
    config.Write("quorvel.conf", damaged);
    CapturedStderr stderrLines;
    std::optional<Form1Session> window;
    Form1Session& session = Open(window);
    EXPECT_EQ(CopyEntries(session).size(), 6);
    QMenu* choice = OpenChoice(session);
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(ClickBox(choice, "decimal"));
    CloseMenus();
    // The change lasts for the session; the file stays for the user to mend.
    EXPECT_EQ(CopyEntries(session).size(), 5) << CopyEntries(session).join(u'|').toStdString();
    EXPECT_EQ(CopiedByCtrlC(session), QStringLiteral("4A90D9"));
    EXPECT_EQ(config.Text("quorvel.conf"), damaged);
    const QStringList lines = stderrLines.Lines();
    ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.front().startsWith(
        QStringLiteral("quorvel: %1 is damaged: the default copy formats apply")
            .arg(config.Conf())))
        << lines.front().toStdString();
}

}  // namespace
}  // namespace quorvel::window

#include "format_choice_test.moc"
