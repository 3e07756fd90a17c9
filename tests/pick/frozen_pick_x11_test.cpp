// The pick from a frozen screen on a real X server (run by frozen_pick_x11_test.sh, on one
// screen and on several side by side at scale factors of their own): real pointer, wheel and
// key events from outside, and a root window whose every device pixel says where it is, so
// that each pick shows exactly which pixel it took.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <memory>
#include <optional>
#include <vector>

#include "coordinate_colour.h"
#include "pick/pick_painter.h"
#include "pick/x11/frozen_screen_pick.h"
#include "pick/x11/x11_screen.h"

namespace quorvel::pick {
namespace {

using screens::CoordinateColour;

int RunProgram(const QString& program, const QStringList& arguments) {
    return QProcess::execute(program, arguments);
}

int Xdotool(const QStringList& arguments) {
    return RunProgram(QStringLiteral("xdotool"), arguments);
}

void MovePointerTo(QPoint device) {
    Xdotool(
        {QStringLiteral("mousemove"), QString::number(device.x()), QString::number(device.y())});
}

void Keys(const QString& keys) {
    Xdotool(QStringList{QStringLiteral("key")} + keys.split(u' '));
}

// 0 when another program can grab the pointer and the keyboard, 1 when a grab is held.
int GrabProbe() {
    return RunProgram(QStringLiteral(GRAB_PROBE), {});
}

// The colour value of the root's pixel at a device point.
colour::ColourValue ColourAt(QPoint device) {
    const std::uint32_t rgb = CoordinateColour(device.x(), device.y());
    return static_cast<colour::ColourValue>((rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16);
}

QRgb PixelAt(QPoint device) {
    return 0xFF000000 | CoordinateColour(device.x(), device.y());
}

struct Screen {
    QScreen* screen;
    QRect device;
};

std::vector<Screen> Screens() {
    const auto display = x11::Display::OfApplication();
    std::vector<Screen> screens;
    for (QScreen* screen : QGuiApplication::screens()) {
        screens.push_back({screen, display->DeviceGeometry(*screen)});
    }
    return screens;
}

// The name of the mode an output shows now, as `xrandr --query` lists it: the line marked *
// among those below the output's own.
QString ModeOf(const QString& output) {
    QProcess xrandr;
    xrandr.start(QStringLiteral("xrandr"), {QStringLiteral("--query")});
    xrandr.waitForFinished();
    bool underOutput = false;
    for (const QString& line : QString::fromUtf8(xrandr.readAllStandardOutput()).split(u'\n')) {
        if (!line.startsWith(u' ')) {
            underOutput = line.startsWith(output + u' ');
        } else if (underOutput && line.contains(u'*')) {
            return line.trimmed().section(u' ', 0, 0);
        }
    }
    return {};
}

// The root window's size: all the screens' framebuffer.
QRect RootRect() {
    const xcb_screen_t* root =
        xcb_setup_roots_iterator(xcb_get_setup(x11::Display::OfApplication()->connection)).data;
    return {0, 0, root->width_in_pixels, root->height_in_pixels};
}

bool Picking() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::CrossCursor;
}

int VisibleWindows() {
    int visible = 0;
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        visible += window->isVisible() ? 1 : 0;
    }
    return visible;
}

void PaintRootWithCoordinates() {
    QRect root;
    for (const Screen& screen : Screens()) {
        root |= screen.device;
    }
    ASSERT_EQ(
        RunProgram(QStringLiteral(ROOT_PATTERN),
                   {QStringLiteral("0,0,%1x%2=coordinates").arg(root.width()).arg(root.height())}),
        0);
}

class FrozenPickTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PaintRootWithCoordinates(); }

    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        pick = std::make_unique<FrozenScreenPick>(nullptr);
        picked.emplace(pick.get(), &FrozenScreenPick::picked);
        failed.emplace(pick.get(), &FrozenScreenPick::failed);
    }

    // Starts a pick with the pointer at `device` and waits until it holds the pointer.
    void StartAt(QPoint device) {
        MovePointerTo(device);
        pick->Start();
        ASSERT_TRUE(QTest::qWaitFor(Picking)) << failed->value(0).value(0).toString().toStdString();
    }

    // Waits for the pick to end with a colour, and gives it.
    std::optional<colour::ColourValue> Picked() {
        if (!QTest::qWaitFor([&] { return !picked->isEmpty() || !failed->isEmpty(); })) {
            return std::nullopt;
        }
        if (picked->isEmpty()) {
            ADD_FAILURE() << "failed: " << failed->at(0).at(0).toString().toStdString();
            return std::nullopt;
        }
        return picked->at(0).at(0).value<colour::ColourValue>();
    }

    // Every cover gone, the pointer and the keyboard free, the cursor the program's own again.
    static void ExpectNothingLeft() {
        EXPECT_TRUE(QTest::qWaitFor([] { return VisibleWindows() == 0; }));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(GrabProbe(), 0);
    }

    std::unique_ptr<FrozenScreenPick> pick;
    std::optional<QSignalSpy> picked;
    std::optional<QSignalSpy> failed;
};

TEST_F(FrozenPickTest, AClickTakesTheDevicePixelUnderThePointerOnEveryScreen) {
    for (const Screen& screen : Screens()) {
        const QRect device = screen.device;
        for (const QPoint point : {device.topLeft(), device.bottomRight(), device.center(),
                                   device.topLeft() + QPoint(3, 5)}) {
            SCOPED_TRACE(testing::Message() << screen.screen->name().toStdString() << " "
                                            << point.x() << "," << point.y());
            picked->clear();
            StartAt(point);
            Xdotool({QStringLiteral("click"), QStringLiteral("1")});
            EXPECT_EQ(Picked(), ColourAt(point));
            ExpectNothingLeft();
        }
    }
}

TEST_F(FrozenPickTest, WhatIsTakenIsWhatTheScreenShowedWhenThePickBegan) {
    const QPoint point = Screens().front().device.topLeft() + QPoint(40, 30);
    StartAt(point);
    // The screen changes under the cover: a video playing, a menu closing.
    ASSERT_EQ(RunProgram(QStringLiteral(ROOT_PATTERN), {QStringLiteral("0,0,200x200=#ff0000")}), 0);
    Xdotool({QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_EQ(Picked(), ColourAt(point));
    PaintRootWithCoordinates();
}

TEST_F(FrozenPickTest, TheArrowKeysMoveThePickPointAndThePointerByDevicePixels) {
    const QPoint start = Screens().front().device.topLeft() + QPoint(300, 200);
    const struct {
        const char* keys;
        QPoint moved;
        const char* take;
    } cases[] = {
        {"Right Right Down", {2, 1}, "Return"},
        {"shift+Left", {-10, 0}, "KP_Enter"},
        {"Up shift+Down shift+Down Left", {-1, 19}, "space"},
    };
    for (const auto& [keys, moved, take] : cases) {
        SCOPED_TRACE(keys);
        picked->clear();
        StartAt(start);
        Keys(QString::fromLatin1(keys));
        Keys(QString::fromLatin1(take));
        EXPECT_EQ(Picked(), ColourAt(start + moved));
        const auto pointer = x11::Display::OfApplication()->Pointer();
        EXPECT_EQ(pointer, start + moved) << "the pointer follows the pick point";
        ExpectNothingLeft();
    }
}

// What the screen shows during the pick, read off it as another program would.
class MagnifierOnTheScreen {
public:
    MagnifierOnTheScreen(const Screen& screen, QPoint device, int zoom)
        : screen_(screen),
          view_{screen.device.size(), screen.screen->devicePixelRatio(),
                device - screen.device.topLeft(), zoom} {}

    // Whether every cell shows its pixel of the root, or nothing where that is off the screen.
    bool ShowsTheNeighbourhood() const {
        const QImage shot = screen_.screen->grabWindow(0).toImage();
        const QRect shown = Neighbourhood(view_);
        const QRect square = MagnifiedSquare(view_);
        for (int row = 0; row < shown.height(); ++row) {
            for (int column = 0; column < shown.width(); ++column) {
                const QPoint pixel = shown.topLeft() + QPoint(column, row);
                const QPoint middle = square.topLeft() + QPoint(column, row) * view_.zoom +
                                      QPoint(view_.zoom, view_.zoom) / 2;
                const QRgb expected = QRect(QPoint(), view_.screen).contains(pixel)
                                          ? PixelAt(pixel + screen_.device.topLeft())
                                          : kEmptyCell;
                if (shot.pixel(middle) != expected) {
                    return false;
                }
            }
        }
        return true;
    }

private:
    Screen screen_;
    MagnifierView view_;
};

// Keys repeated as a held key repeats them, and a flood of motions as a fast mouse sends them:
// every step counts, the magnifier ends where the pointer did, and one pick is one colour.
TEST_F(FrozenPickTest, HeldKeysAndAFloodOfMotionsLoseNothingAndPickOnce) {
    const QPoint start = Screens().front().device.topLeft() + QPoint(200, 150);
    StartAt(start);
    Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0"),
             QStringLiteral("--repeat"), QStringLiteral("25"), QStringLiteral("Right")});
    Keys(QStringLiteral("Return"));
    EXPECT_EQ(Picked(), ColourAt(start + QPoint(25, 0)));
    QTest::qWait(200);
    EXPECT_EQ(picked->size(), 1);

    picked->clear();
    StartAt(start);
    QPoint last;
    for (int i = 0; i < 120; ++i) {
        last = start + QPoint(i % 40, i / 3);
        MovePointerTo(last);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return MagnifierOnTheScreen(Screens().front(), last, kDefaultZoom).ShowsTheNeighbourhood();
    })) << "the magnifier is where the pointer ended";
    Xdotool({QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_EQ(Picked(), ColourAt(last));
    QTest::qWait(200);
    EXPECT_EQ(picked->size(), 1);
    ExpectNothingLeft();
}

TEST_F(FrozenPickTest, TheMagnifierShowsThePixelsAroundThePickPointAndZooms) {
    const Screen screen = Screens().front();
    const QPoint point = screen.device.topLeft() + QPoint(100, 80);
    StartAt(point);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return MagnifierOnTheScreen(screen, point, kDefaultZoom).ShowsTheNeighbourhood(); }));
    Xdotool({QStringLiteral("click"), QStringLiteral("4")});  // the wheel, away from the user
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return MagnifierOnTheScreen(screen, point, SteppedZoom(kDefaultZoom, 1))
            .ShowsTheNeighbourhood();
    }));
    Keys(QStringLiteral("minus minus"));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return MagnifierOnTheScreen(screen, point, SteppedZoom(kDefaultZoom, -1))
            .ShowsTheNeighbourhood();
    }));
    Keys(QStringLiteral("Escape"));
    ExpectNothingLeft();
}

// At every screen's corners, the cells beyond its edge stay empty, even where another screen
// lies there.
TEST_F(FrozenPickTest, AtAScreensEdgeTheMagnifierShowsNothingBeyondIt) {
    for (const Screen& screen : Screens()) {
        for (const QPoint corner : {screen.device.topLeft(), screen.device.bottomRight(),
                                    screen.device.topRight(), screen.device.bottomLeft()}) {
            SCOPED_TRACE(testing::Message() << screen.screen->name().toStdString() << " "
                                            << corner.x() << "," << corner.y());
            StartAt(corner);
            EXPECT_TRUE(QTest::qWaitFor([&] {
                return MagnifierOnTheScreen(screen, corner, kDefaultZoom).ShowsTheNeighbourhood();
            }));
            Keys(QStringLiteral("Escape"));
            ExpectNothingLeft();
        }
    }
}

TEST_F(FrozenPickTest, TheArrowKeysCarryThePickPointOntoTheNextScreen) {
    const auto screens = Screens();
    if (screens.size() < 2) {
        GTEST_SKIP() << "one screen";
    }
    const QPoint lastColumn(screens[0].device.right(), screens[0].device.top() + 100);
    StartAt(lastColumn);
    Keys(QStringLiteral("Right Return"));
    EXPECT_EQ(Picked(), ColourAt(lastColumn + QPoint(1, 0)));
    EXPECT_TRUE(screens[1].device.contains(lastColumn + QPoint(1, 0)));
}

TEST_F(FrozenPickTest, EveryWayOfEndingLeavesNothingBehind) {
    const QPoint point = Screens().front().device.center();
    const struct {
        const char* how;
        QStringList xdotool;  // none: the pick's owner goes away, as a closing window does
        bool takes;
    } endings[] = {
        {"click", {QStringLiteral("click"), QStringLiteral("1")}, true},
        {"Enter", {QStringLiteral("key"), QStringLiteral("Return")}, true},
        {"Escape", {QStringLiteral("key"), QStringLiteral("Escape")}, false},
        {"right click", {QStringLiteral("click"), QStringLiteral("3")}, false},
        {"the owner gone", {}, false},
    };
    for (const auto& [how, xdotool, takes] : endings) {
        SCOPED_TRACE(how);
        SetUp();
        StartAt(point);
        EXPECT_EQ(GrabProbe(), 1) << "the pick holds the pointer and the keyboard";
        if (xdotool.isEmpty()) {
            pick.reset();
        } else {
            Xdotool(xdotool);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !picked->isEmpty() || !failed->isEmpty(); }));
            EXPECT_EQ(picked->size(), takes ? 1 : 0);
            EXPECT_EQ(failed->size(), takes ? 0 : 1);
        }
        ExpectNothingLeft();
    }
}

TEST_F(FrozenPickTest, AnotherProgramHoldingThePointerFailsClearly) {
    QProcess holder;
    holder.start(QStringLiteral(GRAB_PROBE), {QStringLiteral("--hold")});
    ASSERT_TRUE(holder.waitForReadyRead(5000));
    pick->Start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !failed->isEmpty(); }, 5000));
    ASSERT_EQ(failed->size(), 1);
    EXPECT_TRUE(failed->at(0).at(0).toString().contains(QStringLiteral("another program")));
    EXPECT_TRUE(QTest::qWaitFor([] { return VisibleWindows() == 0; }));
    holder.closeWriteChannel();
    holder.waitForFinished();
    EXPECT_EQ(GrabProbe(), 0);
}

// What the server cannot copy is no capture: nothing, a place off the root window, one larger
// than the root.
TEST(FrozenScreenCapture, WhatCannotBeCopiedIsNoCapture) {
    const auto display = x11::Display::OfApplication();
    ASSERT_TRUE(display.has_value());
    const QRect root = RootRect();
    for (const QRect area : {QRect(), QRect(10, 10, 0, 5), QRect(root.right() + 100, 0, 50, 50),
                             QRect(QPoint(), root.size() + QSize(1, 1))}) {
        SCOPED_TRACE(testing::Message()
                     << area.x() << "," << area.y() << " " << area.width() << "x" << area.height());
        EXPECT_FALSE(x11::FrozenScreen::Capture(*display, area).has_value());
    }
    EXPECT_TRUE(x11::FrozenScreen::Capture(*display, root).has_value());
}

// A monitor switched off or on while the pick is under way.
TEST_F(FrozenPickTest, ScreensChangingDuringThePickCancelIt) {
    const auto screens = Screens();
    if (screens.size() < 2) {
        GTEST_SKIP() << "one screen";
    }
    const QString last = screens.back().screen->name();
    const QString mode = ModeOf(last);
    ASSERT_FALSE(mode.isEmpty());
    StartAt(screens.front().device.center());
    RunProgram(QStringLiteral("xrandr"),
               {QStringLiteral("--output"), last, QStringLiteral("--off")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !failed->isEmpty(); }));
    ExpectNothingLeft();
    // Back as it was, for the tests after this one.
    const QRect device = screens.back().device;
    RunProgram(QStringLiteral("xrandr"),
               {QStringLiteral("--output"), last, QStringLiteral("--mode"), mode,
                QStringLiteral("--pos"), QStringLiteral("%1x%2").arg(device.x()).arg(device.y())});
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const auto now = Screens();
        return now.size() == screens.size() && now.back().device == device;
    }));
}

}  // namespace
}  // namespace quorvel::pick

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
