// The pick from the screen on a real X server (run by screen_pick_x11_test.sh): the grab with
// real pointer and key events from outside, pixels of the root window and of another window,
// the pixel under the pointer on a scaled screen, the portal only under XWayland, and the
// colour dialog's own screen pick.
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <optional>

#include "fake_portal_process.h"
#include "form1_fixture.h"

namespace quorvel::window {
namespace {

const QColor kRoot(0x3C, 0x82, 0x50);
const QColor kSwatch(0xC8, 0x32, 0x32);
// The other window's corner, in the screen's device pixels: odd, so that on a screen scaled
// by 2 its edge falls inside a logical pixel; and clear of the program's window, which the
// window manager centres, at either scale.
const QPoint kSwatchCorner(501, 301);
const QString kPick = QStringLiteral("画面から色を取得");

int RunProgram(const QString& program, const QStringList& arguments) {
    return QProcess::execute(program, arguments);
}

int Xdotool(const QStringList& arguments) {
    return RunProgram(QStringLiteral("xdotool"), arguments);
}

qreal Scale() {
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

// A click where the X server has its pointer, in device pixels, as a user's hand makes it.
void ClickAt(QPoint device, int button = 1) {
    Xdotool({QStringLiteral("mousemove"), QString::number(device.x()), QString::number(device.y()),
             QStringLiteral("click"), QString::number(button)});
}

QPoint DevicePoint(const QWidget* widget, QPoint local) {
    return (QPointF(widget->mapToGlobal(local)) * Scale()).toPoint();
}

bool CrossHairShown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::CrossCursor;
}

// 0 when another program can grab the pointer and the keyboard, 1 when a grab is held.
int GrabProbe() {
    return RunProgram(QStringLiteral(GRAB_PROBE), {});
}

class X11ScreenPickTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        bus_ = std::make_unique<PrivateSessionBus>();
        RunProgram(QStringLiteral("xsetroot"), {QStringLiteral("-solid"), kRoot.name()});
    }
    static void TearDownTestSuite() { bus_.reset(); }

    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(bus_->IsRunning());
    }

    void Open() {
        session.emplace();
        ASSERT_TRUE(session->IsActive());
        session->TypeCode(QStringLiteral("4A90D9"));
        session->Command1()->setFocus();
    }

    // Another program's window would do as well: what matters is that the pixel is not ours.
    void ShowSwatch() {
        swatch.emplace();
        swatch->setWindowFlags(Qt::Window | Qt::FramelessWindowHint |
                               Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
        swatch->setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, kSwatch);
        swatch->setPalette(palette);
        swatch->resize(60, 60);
        swatch->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*swatch));
        Xdotool({QStringLiteral("windowmove"), QString::number(swatch->winId()),
                 QString::number(kSwatchCorner.x()), QString::number(kSwatchCorner.y())});
        // Shown where it was moved to, seen from the screen itself.
        ASSERT_TRUE(QTest::qWaitFor([] {
            const QImage corner = QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(
                QRect(kSwatchCorner - QPoint(1, 0), QSize(2, 1)));
            return corner.pixelColor(0, 0) == kRoot && corner.pixelColor(1, 0) == kSwatch;
        }));
    }

    // The pick entry of the menu a real right click on the window opens; nullptr if none.
    QAction* PickEntryOfTheMenu() {
        // As a user would, not straight after the last menu closed (see clipboard_e2e_test.sh).
        QTest::qWait(500);
        ClickAt(DevicePoint(session->form.get(), Form1Session::BackgroundPoint()), 3);
        QMenu* menu = nullptr;
        if (!QTest::qWaitFor([&] { return (menu = OpenMenu()) != nullptr && menu->isVisible(); })) {
            return nullptr;
        }
        for (QAction* action : menu->actions()) {
            if (action->text() == kPick) {
                return action;
            }
        }
        return nullptr;
    }

    // The entry chosen from that menu with a real click.
    void PickThroughTheMenu() {
        QAction* pick = PickEntryOfTheMenu();
        ASSERT_NE(pick, nullptr);
        QMenu* menu = OpenMenu();
        ClickAt(DevicePoint(menu, menu->actionGeometry(pick).center()));
    }

    // Once the cross-hair shows, a click at `device` shows `colour` on every view.
    void ExpectClickPicks(QPoint device, const QColor& colour) {
        ASSERT_TRUE(QTest::qWaitFor(CrossHairShown));
        ClickAt(device);
        const Views expected = Expected(colour.red(), colour.green(), colour.blue());
        EXPECT_TRUE(QTest::qWaitFor([&] { return session->Shown() == expected; }));
        EXPECT_EQ(session->Shown(), expected);
    }

    static inline std::unique_ptr<PrivateSessionBus> bus_;
    std::optional<Form1Session> session;
    std::optional<QWidget> swatch;
};

TEST_F(X11ScreenPickTest, AClickTakesTheScreensPixelFromTheRootOrAnotherWindow) {
    Open();
    ShowSwatch();
    const struct {
        QPoint device;
        QColor colour;
    } targets[] = {
        {{620, 460}, kRoot},
        {kSwatchCorner + QPoint(20, 20), kSwatch},
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target.colour.name().toStdString());
        PickThroughTheMenu();
        ExpectClickPicks(target.device, target.colour);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(GrabProbe(), 0);
    }
}

TEST_F(X11ScreenPickTest, EscapeOrARightClickCancelsAndLeavesNothingGrabbed) {
    Open();
    const Views before = session->Shown();
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "right click");
        Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+p")});
        ASSERT_TRUE(QTest::qWaitFor(CrossHairShown));
        EXPECT_EQ(GrabProbe(), 1) << "the pick holds the pointer and the keyboard";
        if (byEscape) {
            Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        } else {
            ClickAt({620, 460}, 3);
        }
        EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::overrideCursor() == nullptr; }));
        EXPECT_EQ(GrabProbe(), 0);
        EXPECT_EQ(session->Shown(), before);
    }
}

// On a screen scaled by 2 a logical pixel is 2×2 device pixels; the swatch's edge runs
// through the middle of one, and each side of it is picked as what it shows.
TEST_F(X11ScreenPickTest, TakesTheDevicePixelUnderThePointerAtAnyScale) {
    Open();
    ShowSwatch();
    const struct {
        QPoint device;
        QColor colour;
    } targets[] = {
        {kSwatchCorner + QPoint(0, 10), kSwatch},
        {kSwatchCorner + QPoint(-1, 10), kRoot},
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target.device.x());
        Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+p")});
        ExpectClickPicks(target.device, target.colour);
    }
}

// On X11 the program freezes the screen itself, even where a portal could pick: a portal's back
// end made for another desktop may not be able to.
TEST_F(X11ScreenPickTest, OnX11TheProgramPicksItselfEvenWithAPortal) {
    FakePortalProcess portal({QStringLiteral("--answer"), QStringLiteral("colour"),
                              QStringLiteral("--colour"), QStringLiteral("0.2,0.6,0.8")});
    ASSERT_TRUE(portal.IsReady());
    Open();
    PickThroughTheMenu();
    ExpectClickPicks({620, 460}, kRoot);
    EXPECT_TRUE(portal.Calls().filter(QStringLiteral("PickColor")).isEmpty())
        << portal.Calls().join(u'\n').toStdString();
}

// Under XWayland the X server cannot see the screen: the portal picks, told which window asks.
TEST_F(X11ScreenPickTest, UnderXWaylandThePortalPicksAndIsToldWhichWindowAsks) {
    FakePortalProcess portal({QStringLiteral("--answer"), QStringLiteral("colour"),
                              QStringLiteral("--colour"), QStringLiteral("0.2,0.6,0.8")});
    ASSERT_TRUE(portal.IsReady());
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    const auto leaveXWayland = qScopeGuard([] { qunsetenv("WAYLAND_DISPLAY"); });
    Open();
    PickThroughTheMenu();
    const Views expected = Expected(51, 153, 204);
    EXPECT_TRUE(QTest::qWaitFor([&] { return session->Shown() == expected; }));
    EXPECT_EQ(session->Shown(), expected);
    const QString parent =
        QStringLiteral("parent_window=x11:%1 ").arg(session->form->windowHandle()->winId(), 0, 16);
    ASSERT_EQ(portal.Calls().filter(QStringLiteral("PickColor")).size(), 1);
    EXPECT_TRUE(portal.Calls().filter(QStringLiteral("PickColor")).at(0).contains(parent))
        << portal.Calls().join(u'\n').toStdString();
    EXPECT_EQ(GrabProbe(), 0) << "the portal picks, not a grab of ours";
}

// Under XWayland an X11 grab would read black: without a portal the entry is not offered.
TEST_F(X11ScreenPickTest, UnderXWaylandOnlyThePortalCouldPick) {
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    Open();
    const Views before = session->Shown();
    QAction* pick = PickEntryOfTheMenu();
    qunsetenv("WAYLAND_DISPLAY");
    ASSERT_NE(pick, nullptr);
    EXPECT_FALSE(pick->isEnabled());
    EXPECT_FALSE(pick->toolTip().isEmpty());
    OpenMenu()->close();
    EXPECT_EQ(session->Shown(), before);
}

// The screen pick is Qt's own; this shows only that it works in the program's set-up.
TEST_F(X11ScreenPickTest, TheColourDialogsOwnScreenPickWorks) {
    Open();
    bool answered = false;
    Form1Session::WhenDialogOpens([&](QColorDialog& dialog) {
        // Whatever fails below, the dialog's loop must end for the test to.
        const auto closeDialog = qScopeGuard([&] {
            answered = true;
            if (dialog.isVisible()) {
                dialog.reject();
            }
        });
        QPushButton* pickButton = nullptr;
        const auto* buttonBox = dialog.findChild<QDialogButtonBox*>();
        QStringList texts;
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            texts << button->text();
            if (button->isVisible() && button->text().contains(QStringLiteral("スクリーン"))) {
                pickButton = button;
            }
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ASSERT_NE(pickButton, nullptr) << "no screen pick among " << texts.join(u'|').toStdString();
        ClickAt(DevicePoint(pickButton, pickButton->rect().center()));
        ASSERT_TRUE(QTest::qWaitFor(CrossHairShown));
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("610"), QStringLiteral("450")});
        ClickAt({620, 460});
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.currentColor() == kRoot; }))
            << dialog.currentColor().name().toStdString();
        QPushButton* ok = buttonBox->button(QDialogButtonBox::Ok);
        ClickAt(DevicePoint(ok, ok->rect().center()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
    });
    ClickAt(DevicePoint(session->Command1(), session->Command1()->rect().center()));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return answered && QApplication::activeModalWidget() == nullptr; }));
    const Views expected = Expected(kRoot.red(), kRoot.green(), kRoot.blue());
    EXPECT_TRUE(QTest::qWaitFor([&] { return session->Shown() == expected; }));
    EXPECT_EQ(session->Shown(), expected);
}

}  // namespace
}  // namespace quorvel::window
