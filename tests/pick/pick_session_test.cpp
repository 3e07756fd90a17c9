// What a pick does, whatever way it runs on, without a display: the key table, the steps,
// crossing between screens at mixed scales, the zoom's limits, the pointer against the keys,
// what is drawn again, and that a pick ends once.
#include <gtest/gtest.h>

#include <xkbcommon/xkbcommon-keysyms.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "pick/pick_session.h"

namespace quorvel::pick {
namespace {

// Logical size of every screen below, so that each scale gives whole device pixels.
constexpr QSize kLogical(1280, 720);

// A screen as a wlroots compositor lays it out: logical place, device pixels at `scale`.
PickScreen Screen(QPoint logicalPlace, qreal scale) {
    return {QRect(logicalPlace, kLogical), (QSizeF(kLogical) * scale).toSize(), scale};
}

// Records what the session asks of its way.
struct Recorder {
    std::vector<std::pair<std::size_t, QRegion>> redrawn;
    std::vector<std::pair<std::size_t, QPoint>> taken;
    int cancelled = 0;

    PickSession::Events Events() {
        return {
            .redraw = [this](std::size_t screen,
                             const QRegion& area) { redrawn.emplace_back(screen, area); },
            .taken = [this](std::size_t screen,
                            QPoint pixel) { taken.emplace_back(screen, pixel); },
            .cancelled = [this] { ++cancelled; },
        };
    }
};

// Presses each of `keys` (keysyms), without Shift.
void Press(PickSession& session, std::initializer_list<std::uint32_t> keys) {
    for (const std::uint32_t key : keys) {
        session.Key(key, false);
    }
}

// The device pixel along an edge of a screen at `toScale` at the same place in the layout as
// the middle of pixel `along` at `fromScale`.
int Across(int along, qreal fromScale, qreal toScale) {
    return static_cast<int>(std::floor((along + 0.5) / fromScale * toScale));
}

std::pair<std::size_t, QPoint> Where(const PickSession& session) {
    return {session.PickScreenIndex(), session.PickPoint()};
}

// What pressing `keysym` does to a pick in the middle of a screen, as the user sees it.
std::string EffectOf(std::uint32_t keysym) {
    Recorder recorder;
    PickSession session({Screen({0, 0}, 1)}, recorder.Events());
    const QPoint before = session.PickPoint();
    session.Key(keysym, false);
    if (!recorder.taken.empty()) {
        return "take";
    }
    if (recorder.cancelled > 0) {
        return "cancel";
    }
    if (session.Zoom() != kDefaultZoom) {
        return session.Zoom() > kDefaultZoom ? "zoom in" : "zoom out";
    }
    const QPoint moved = session.PickPoint() - before;
    if (!moved.isNull()) {
        return "move " + std::to_string(moved.x()) + "," + std::to_string(moved.y());
    }
    return "nothing";
}

// One table of keysyms serves every way: X11's key events carry the symbols xkbcommon gives.
TEST(PickSession, EachKeyDoesItsOneThing) {
    const struct {
        std::uint32_t keysym;
        const char* effect;
    } cases[] = {
        {XKB_KEY_Left, "move -1,0"},
        {XKB_KEY_KP_Left, "move -1,0"},
        {XKB_KEY_Right, "move 1,0"},
        {XKB_KEY_KP_Right, "move 1,0"},
        {XKB_KEY_Up, "move 0,-1"},
        {XKB_KEY_KP_Up, "move 0,-1"},
        {XKB_KEY_Down, "move 0,1"},
        {XKB_KEY_KP_Down, "move 0,1"},
        {XKB_KEY_Return, "take"},
        {XKB_KEY_KP_Enter, "take"},
        {XKB_KEY_space, "take"},
        {XKB_KEY_KP_Space, "take"},
        {XKB_KEY_Escape, "cancel"},
        {XKB_KEY_plus, "zoom in"},
        {XKB_KEY_equal, "zoom in"},
        {XKB_KEY_KP_Equal, "zoom in"},
        {XKB_KEY_KP_Add, "zoom in"},
        {XKB_KEY_minus, "zoom out"},
        {XKB_KEY_KP_Subtract, "zoom out"},
        // The keypad's digits with Num Lock on, and keys a pick has no use for.
        {XKB_KEY_KP_4, "nothing"},
        {XKB_KEY_Tab, "nothing"},
        {XKB_KEY_a, "nothing"},
        {XKB_KEY_Shift_L, "nothing"},
    };
    for (const auto& [keysym, effect] : cases) {
        EXPECT_EQ(EffectOf(keysym), effect) << "keysym 0x" << std::hex << keysym;
    }
}

TEST(PickSession, StartsInTheMiddleOfTheFirstScreenAtTheDefaultZoom) {
    Recorder recorder;
    PickSession session({Screen({0, 0}, 2), Screen({1280, 0}, 1)}, recorder.Events());
    EXPECT_EQ(Where(session), std::pair(std::size_t{0}, QPoint(1279, 719)));
    EXPECT_EQ(session.Zoom(), kDefaultZoom);
    EXPECT_TRUE(recorder.redrawn.empty()) << "nothing is drawn before Show()";
}

TEST(PickSession, ArrowKeysStepByDevicePixelsAndStopAtTheEdge) {
    const struct {
        QPoint start;
        std::vector<std::uint32_t> keys;
        bool shift;
        QPoint end;
    } cases[] = {
        {{100, 50}, {XKB_KEY_Right, XKB_KEY_Right, XKB_KEY_Down}, false, {102, 51}},
        {{100, 50}, {XKB_KEY_KP_Left, XKB_KEY_KP_Up}, false, {99, 49}},
        {{100, 50}, {XKB_KEY_Left, XKB_KEY_Up, XKB_KEY_Up}, true, {90, 30}},
        // Nothing lies beyond these edges: the pick point stops there.
        {{0, 0}, {XKB_KEY_Left, XKB_KEY_Up}, false, {0, 0}},
        {{3, 1435}, {XKB_KEY_Left, XKB_KEY_Down}, true, {0, 1439}},
        {{2555, 700}, {XKB_KEY_Right}, true, {2559, 700}},
    };
    for (const auto& [start, keys, shift, end] : cases) {
        SCOPED_TRACE(testing::Message() << start.x() << "," << start.y());
        Recorder recorder;
        PickSession session({Screen({0, 0}, 2)}, recorder.Events());
        session.PointerAt(0, start);
        for (const std::uint32_t key : keys) {
            EXPECT_TRUE(session.Key(key, shift)) << "an arrow key moves the pick point";
        }
        EXPECT_EQ(Where(session), std::pair(std::size_t{0}, end));
    }
}

// Two screens side by side, or one above the other, each at a scale of its own: a step past
// the shared edge lands on the first pixel beyond it, at the same place in the layout across
// the edge; the rest of a Shift step goes on in the next screen's device pixels.
TEST(PickSession, StepsCrossOntoTheNextScreenAtEveryMixOfScales) {
    const qreal scales[] = {1, 1.25, 1.5, 2};
    for (const qreal first : scales) {
        for (const qreal second : scales) {
            SCOPED_TRACE(testing::Message() << "scales " << first << " and " << second);
            for (const bool across : {true, false}) {
                const QPoint secondPlace = across ? QPoint(1280, 0) : QPoint(0, 720);
                const std::vector<PickScreen> screens = {Screen({0, 0}, first),
                                                         Screen(secondPlace, second)};
                const QSize a = screens[0].device;
                // 100 logical pixels along the edge, and where that lands on the other side.
                const int alongA = static_cast<int>(100 * first);
                const int alongB = Across(alongA, first, second);
                const auto key = [across](bool forward) {
                    return across ? (forward ? XKB_KEY_Right : XKB_KEY_Left)
                                  : (forward ? XKB_KEY_Down : XKB_KEY_Up);
                };
                const auto at = [across](int edgeways, int along) {
                    return across ? QPoint(edgeways, along) : QPoint(along, edgeways);
                };
                const int lastA = across ? a.width() - 1 : a.height() - 1;
                Recorder recorder;
                PickSession session(screens, recorder.Events());

                session.PointerAt(0, at(lastA, alongA));
                session.Key(key(true), false);
                EXPECT_EQ(Where(session), std::pair(std::size_t{1}, at(0, alongB)));
                session.Key(key(false), false);
                EXPECT_EQ(Where(session),
                          std::pair(std::size_t{0}, at(lastA, Across(alongB, second, first))));

                session.PointerAt(0, at(lastA - 3, alongA));
                session.Key(key(true), true);
                EXPECT_EQ(Where(session), std::pair(std::size_t{1}, at(6, alongB)));
                session.PointerAt(1, at(3, alongB));
                session.Key(key(false), true);
                EXPECT_EQ(Where(session),
                          std::pair(std::size_t{0}, at(lastA - 6, Across(alongB, second, first))));
            }
        }
    }
}

// On X11 the layout is the root window, in device pixels, whatever Qt's scale of each screen.
TEST(PickSession, CrossesScreensLaidOutInDevicePixels) {
    Recorder recorder;
    PickSession session({{QRect(0, 0, 2560, 1440), QSize(2560, 1440), 2},
                         {QRect(2560, 200, 1920, 1080), QSize(1920, 1080), 1}},
                        recorder.Events());
    session.PointerAt(0, {2559, 500});
    session.Key(XKB_KEY_Right, false);
    EXPECT_EQ(Where(session), std::pair(std::size_t{1}, QPoint(0, 300)));
    session.Key(XKB_KEY_Left, true);
    EXPECT_EQ(Where(session), std::pair(std::size_t{0}, QPoint(2550, 500)));
    // Beside the second screen's top nothing lies to the right of the first: it stops.
    session.PointerAt(0, {2559, 100});
    session.Key(XKB_KEY_Right, false);
    EXPECT_EQ(Where(session), std::pair(std::size_t{0}, QPoint(2559, 100)));
}

TEST(PickSession, ZoomStepsWithinItsLimitsByWheelAndKeys) {
    Recorder recorder;
    PickSession session({Screen({0, 0}, 1)}, recorder.Events());
    session.Wheel(1);
    EXPECT_EQ(session.Zoom(), 12);
    Press(session, {XKB_KEY_minus, XKB_KEY_KP_Subtract});
    EXPECT_EQ(session.Zoom(), 8);
    for (int i = 0; i < 20; ++i) {
        session.Wheel(1);
    }
    EXPECT_EQ(session.Zoom(), 32);
    Press(session, {XKB_KEY_plus, XKB_KEY_equal, XKB_KEY_KP_Add});
    EXPECT_EQ(session.Zoom(), 32);
    for (int i = 0; i < 20; ++i) {
        session.Key(XKB_KEY_minus, false);
    }
    EXPECT_EQ(session.Zoom(), 4);
    session.Wheel(-3);
    EXPECT_EQ(session.Zoom(), 4);
    EXPECT_FALSE(session.Key(XKB_KEY_plus, false)) << "a zoom moves no pick point";
    EXPECT_EQ(session.View().zoom, 5);
}

TEST(PickSession, AClickTakesThePixelUnderThePointerEvenAfterTheKeysMovedAway) {
    Recorder recorder;
    PickSession session({Screen({0, 0}, 1), Screen({1280, 0}, 2)}, recorder.Events());
    session.PointerAt(1, {40, 30});
    Press(session, {XKB_KEY_Left, XKB_KEY_Left, XKB_KEY_Down});
    EXPECT_EQ(Where(session), std::pair(std::size_t{1}, QPoint(38, 31)));
    session.Press(PickButton::Left);
    ASSERT_EQ(recorder.taken.size(), 1u);
    EXPECT_EQ(recorder.taken.front(), std::pair(std::size_t{1}, QPoint(40, 30)));
}

TEST(PickSession, WithoutAPointerAClickTakesThePickPoint) {
    Recorder recorder;
    PickSession session({Screen({0, 0}, 1)}, recorder.Events());
    session.Key(XKB_KEY_Right, false);
    session.Press(PickButton::Left);
    ASSERT_EQ(recorder.taken.size(), 1u);
    EXPECT_EQ(recorder.taken.front(), std::pair(std::size_t{0}, QPoint(640, 359)));
}

TEST(PickSession, ThePointerIsHeldToItsScreenInDevicePixels) {
    Recorder recorder;
    PickSession session({Screen({0, 0}, 1.5)}, recorder.Events());
    EXPECT_EQ(session.DevicePixelAt(0, {10.4, 3.9}), QPoint(15, 5));
    EXPECT_EQ(session.DevicePixelAt(0, {1279.99, 719.99}), QPoint(1919, 1079));
    session.PointerAt(0, {1920, -1});
    EXPECT_EQ(session.PickPoint(), QPoint(1919, 0));
    session.PointerAt(3, {10, 10});
    EXPECT_EQ(Where(session), std::pair(std::size_t{0}, QPoint(1919, 0))) << "no such screen";
}

// The magnifier's old place and its new one, each screen once; nothing for a move that shows
// the same.
TEST(PickSession, RedrawsWhereTheMagnifierWasAndIs) {
    Recorder recorder;
    PickSession session({Screen({0, 0}, 1), Screen({1280, 0}, 1)}, recorder.Events());
    session.PointerAt(0, {100, 100});
    session.Show();
    ASSERT_EQ(recorder.redrawn.size(), 1u);
    const QRect first = session.Magnifier()->place;
    EXPECT_EQ(recorder.redrawn[0], std::pair(std::size_t{0}, QRegion(first)));
    EXPECT_EQ(first, MagnifierRect(session.View()));

    session.PointerAt(0, {100, 100});
    session.Wheel(-10);
    session.Wheel(-1);
    EXPECT_EQ(recorder.redrawn.size(), 2u) << "only the first zoom to the lowest changed it";

    recorder.redrawn.clear();
    const QRect before = session.Magnifier()->place;
    session.Key(XKB_KEY_Right, false);
    ASSERT_EQ(recorder.redrawn.size(), 1u);
    EXPECT_EQ(recorder.redrawn[0],
              std::pair(std::size_t{0}, QRegion(before) + session.Magnifier()->place));

    session.PointerAt(0, {1279, 100});
    const QRect atEdge = session.Magnifier()->place;
    recorder.redrawn.clear();
    session.Key(XKB_KEY_Right, false);
    ASSERT_EQ(recorder.redrawn.size(), 2u);
    EXPECT_EQ(recorder.redrawn[0], std::pair(std::size_t{0}, QRegion(atEdge)));
    EXPECT_EQ(recorder.redrawn[1], std::pair(std::size_t{1}, QRegion(session.Magnifier()->place)));
}

TEST(PickSession, EndsOnceHoweverItEnds) {
    const struct {
        const char* name;
        std::function<void(PickSession&)> end;
        int taken;
        int cancelled;
    } cases[] = {
        {"Return", [](PickSession& s) { s.Key(XKB_KEY_Return, false); }, 1, 0},
        {"KP_Enter", [](PickSession& s) { s.Key(XKB_KEY_KP_Enter, false); }, 1, 0},
        {"space", [](PickSession& s) { s.Key(XKB_KEY_space, false); }, 1, 0},
        {"left click", [](PickSession& s) { s.Press(PickButton::Left); }, 1, 0},
        {"Escape", [](PickSession& s) { s.Key(XKB_KEY_Escape, false); }, 0, 1},
        {"right click", [](PickSession& s) { s.Press(PickButton::Right); }, 0, 1},
        {"closed by its way", [](PickSession& s) { s.Close(); }, 0, 0},
    };
    for (const auto& [name, end, taken, cancelled] : cases) {
        SCOPED_TRACE(name);
        Recorder recorder;
        PickSession session({Screen({0, 0}, 1)}, recorder.Events());
        session.Show();
        end(session);
        EXPECT_TRUE(session.Ended());
        const auto where = Where(session);
        const int zoom = session.Zoom();
        recorder.redrawn.clear();
        // What comes after the end: more keys, clicks, the pointer, the wheel.
        Press(session, {XKB_KEY_Return, XKB_KEY_Escape, XKB_KEY_Right, XKB_KEY_plus});
        session.Press(PickButton::Left);
        session.Press(PickButton::Right);
        session.PointerAt(0, {5, 5});
        session.Wheel(1);
        session.Show();
        EXPECT_EQ(recorder.taken.size(), std::size_t(taken));
        EXPECT_EQ(recorder.cancelled, cancelled);
        EXPECT_TRUE(recorder.redrawn.empty());
        EXPECT_EQ(Where(session), where);
        EXPECT_EQ(session.Zoom(), zoom);
    }
}

// A way may start the next pick, and so destroy this session, from within its end.
TEST(PickSession, TheWayMayDestroyTheSessionAsItEnds) {
    std::optional<PickSession> session;
    int taken = 0;
    session.emplace(std::vector{Screen({0, 0}, 1)},
                    PickSession::Events{.redraw = [](std::size_t, const QRegion&) {},
                                        .taken =
                                            [&](std::size_t, QPoint) {
                                                ++taken;
                                                session.reset();
                                            },
                                        .cancelled = [] {}});
    session->Key(XKB_KEY_Return, false);
    EXPECT_EQ(taken, 1);
    EXPECT_FALSE(session.has_value());
}

}  // namespace
}  // namespace quorvel::pick
