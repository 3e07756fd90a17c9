// What Qt's xcb platform makes of an X server with several monitors side by side, each at a
// scale factor of its own (QT_SCREEN_SCALE_FACTORS): the ground an overlay per screen stands
// on. Run by qt_screens_test.sh; the monitors `xrandr --listmonitors` reports are the truth,
// and the root shows each device pixel's own position (coordinate_colour.h).
//
// For a screen whose monitor starts at device point O, at factor f, Qt 6.4 shows that:
// - its logical geometry starts at O as well, and its size is the device size / f, rounded; a
//   logical point p on it is the device point O + (p - O) * f. Screens at a factor above 1
//   leave gaps between them in the logical space, where screenAt() finds no screen;
// - grabWindow(0) gives exactly the monitor's device pixels, at a device pixel ratio of f;
//   grabWindow(0, x, y, w, h) takes a logical rectangle from the screen's corner, each number
//   times f and rounded, so at 1.25 or 1.5 a part cannot start at every device pixel;
// - a mouse event's globalPosition() is the device pixel under the pointer mapped so, its
//   fraction kept, and O + round((position - O) * f) gives that pixel back; QCursor::pos()
//   rounds to whole logical points and loses it;
// - a window given the screen's geometry covers round(logical size * f) device pixels, one
//   more than the monitor where the logical size was rounded up (640 at 1.5: 427, so 641),
//   over the first column of the monitor beside it; the window shown later lies on top;
// - a monitor turned off or on is a screen removed or added (one that comes back gets its
//   factor again), and a new resolution a change of the screen's geometry.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "coordinate_colour.h"

void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

void PrintTo(const QPoint& point, std::ostream* out) {
    *out << point.x() << ',' << point.y();
}

namespace quorvel::screens {
namespace {

struct Monitor {
    QString name;
    QRect device;
    qreal factor = 1;

    QRect Logical() const { return {device.topLeft(), (QSizeF(device.size()) / factor).toSize()}; }
    QPointF LogicalOf(QPoint devicePoint) const {
        return QPointF(device.topLeft()) + QPointF(devicePoint - device.topLeft()) / factor;
    }
    QPoint DeviceOf(QPointF logicalPoint) const {
        return device.topLeft() + ((logicalPoint - QPointF(device.topLeft())) * factor).toPoint();
    }
};

// The server's monitors, in its order (the primary first), each with the factor that
// QT_SCREEN_SCALE_FACTORS gives it by name or by position.
std::vector<Monitor> MonitorsOfTheServer() {
    QProcess xrandr;
    xrandr.start(QStringLiteral("xrandr"), {QStringLiteral("--listmonitors")});
    xrandr.waitForFinished();
    // " 1: +DUMMY1 800/212x600/159+640+0  DUMMY1"
    static const QRegularExpression kMonitor(
        QStringLiteral(R"(^\s*\d+: \+?\*?(\S+) (\d+)/\d+x(\d+)/\d+\+(\d+)\+(\d+))"),
        QRegularExpression::MultilineOption);
    std::vector<Monitor> monitors;
    for (const QRegularExpressionMatch& match :
         kMonitor.globalMatch(QString::fromUtf8(xrandr.readAllStandardOutput()))) {
        monitors.push_back(
            {match.captured(1), QRect(match.captured(4).toInt(), match.captured(5).toInt(),
                                      match.captured(2).toInt(), match.captured(3).toInt())});
    }
    const QStringList settings =
        qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < settings.size(); ++i) {
        const QStringList nameAndFactor = settings[i].split(QLatin1Char('='));
        for (qsizetype m = 0; m < qsizetype(monitors.size()); ++m) {
            if (nameAndFactor.size() == 2 ? monitors[m].name == nameAndFactor[0] : m == i) {
                monitors[m].factor = nameAndFactor.last().toDouble();
            }
        }
    }
    return monitors;
}

QScreen* ScreenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name) {
            return screen;
        }
    }
    return nullptr;
}

int PaintRoot(const QStringList& regions) {
    return QProcess::execute(QStringLiteral(ROOT_PATTERN), regions);
}

// Where IMAGE, a capture of the device pixels from ORIGIN on, shows another pixel; or nothing.
std::optional<std::string> FirstPixelAmiss(const QImage& image, QPoint origin) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const DevicePixel shown = PixelOfCoordinateColour(image.pixel(x, y) & 0xFFFFFF);
            const DevicePixel expected{origin.x() + x, origin.y() + y};
            if (shown != expected) {
                return QStringLiteral("%1,%2 shows the device pixel %3,%4")
                    .arg(expected.x)
                    .arg(expected.y)
                    .arg(shown.x)
                    .arg(shown.y)
                    .toStdString();
            }
        }
    }
    return std::nullopt;
}

// A window over one screen, as an overlay would be, that keeps where the pointer last moved.
class PointerWatch : public QWindow {
public:
    explicit PointerWatch(QScreen* screen) {
        setScreen(screen);
        setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                 Qt::WindowDoesNotAcceptFocus);
        setGeometry(screen->geometry());
    }

    std::optional<QPointF> lastMove;

protected:
    void mouseMoveEvent(QMouseEvent* event) override { lastMove = event->globalPosition(); }
};

// The window's rectangle on the X server, in device pixels.
QRect NativeGeometry(const QWindow& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    const auto id = xcb_window_t(window.winId());
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    if (!geometry) {
        return {};
    }
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> origin(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr),
        &std::free);
    return origin ? QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height)
                  : QRect();
}

class QtScreensTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { monitors_ = MonitorsOfTheServer(); }

    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_FALSE(monitors_.empty());
        QRect root;
        for (const Monitor& monitor : monitors_) {
            root |= monitor.device;
        }
        ASSERT_EQ(PaintRoot({QStringLiteral("0,0,%1x%2=coordinates")
                                 .arg(root.right() + 1)
                                 .arg(root.bottom() + 1)}),
                  0);
    }

    // One window over each screen, shown in the server's order of monitors.
    void CoverEveryScreen() {
        for (const Monitor& monitor : monitors_) {
            QScreen* screen = ScreenNamed(monitor.name);
            ASSERT_NE(screen, nullptr) << monitor.name.toStdString();
            watches.push_back(std::make_unique<PointerWatch>(screen));
            watches.back()->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(watches.back().get()));
        }
    }

    static inline std::vector<Monitor> monitors_;
    std::vector<std::unique_ptr<PointerWatch>> watches;
};

TEST_F(QtScreensTest, EachMonitorIsOneScreenAtItsOwnFactor) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), qsizetype(monitors_.size()));
    for (std::size_t i = 0; i < monitors_.size(); ++i) {
        const Monitor& monitor = monitors_[i];
        SCOPED_TRACE(monitor.name.toStdString());
        EXPECT_EQ(screens[qsizetype(i)]->name(), monitor.name);
        EXPECT_EQ(screens[qsizetype(i)]->geometry(), monitor.Logical());
        EXPECT_DOUBLE_EQ(screens[qsizetype(i)]->devicePixelRatio(), monitor.factor);
    }
}

TEST_F(QtScreensTest, GrabbingAScreenGivesExactlyItsMonitorsDevicePixels) {
    for (const Monitor& monitor : monitors_) {
        SCOPED_TRACE(monitor.name.toStdString());
        QScreen* screen = ScreenNamed(monitor.name);
        ASSERT_NE(screen, nullptr);
        const QPixmap grab = screen->grabWindow(0);
        EXPECT_DOUBLE_EQ(grab.devicePixelRatio(), monitor.factor);
        const QImage image = grab.toImage();
        ASSERT_EQ(image.size(), monitor.device.size());
        EXPECT_EQ(FirstPixelAmiss(image, monitor.device.topLeft()), std::nullopt);

        const QImage part = screen->grabWindow(0, 1, 1, 3, 2).toImage();
        const QPointF corner = QPointF(1, 1) * monitor.factor;
        const QSizeF size = QSizeF(3, 2) * monitor.factor;
        ASSERT_EQ(part.size(), QSize(qRound(size.width()), qRound(size.height())));
        EXPECT_EQ(FirstPixelAmiss(part, monitor.device.topLeft() + corner.toPoint()), std::nullopt);
    }
}

TEST_F(QtScreensTest, ScreenAtFindsTheScreenWhoseLogicalAreaHoldsThePoint) {
    for (const Monitor& monitor : monitors_) {
        const QRect logical = monitor.Logical();
        for (const QPoint point :
             {logical.topLeft(), logical.bottomRight(), logical.topRight() + QPoint(1, 0),
              logical.bottomLeft() + QPoint(0, 1)}) {
            QString expected;
            for (const Monitor& holder : monitors_) {
                if (holder.Logical().contains(point)) {
                    expected = holder.name;
                }
            }
            QScreen* found = QGuiApplication::screenAt(point);
            EXPECT_EQ(found != nullptr ? found->name() : QString(), expected)
                << monitor.name.toStdString() << " at " << ::testing::PrintToString(point);
        }
    }
}

// The pixels next to each corner, and an odd one inside: at factor 2 these fall in the middle
// of a logical pixel.
TEST_F(QtScreensTest, PointerEventsCarryTheExactDevicePixelUnderThePointer) {
    CoverEveryScreen();
    for (std::size_t i = 0; i < monitors_.size(); ++i) {
        const Monitor& monitor = monitors_[i];
        const QRect device = monitor.device;
        for (const QPoint point : {device.topLeft(), device.topLeft() + QPoint(1, 1),
                                   device.topLeft() + QPoint(5, 3), device.bottomRight()}) {
            SCOPED_TRACE(monitor.name.toStdString() + " at " + ::testing::PrintToString(point));
            for (const auto& watch : watches) {
                watch->lastMove.reset();
            }
            QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("mousemove"), QString::number(point.x()),
                               QString::number(point.y())});
            ASSERT_TRUE(QTest::qWaitFor([&] { return watches[i]->lastMove.has_value(); }));
            const QPointF position = *watches[i]->lastMove;
            const QPointF expected = monitor.LogicalOf(point);
            EXPECT_NEAR(position.x(), expected.x(), 1e-9);
            EXPECT_NEAR(position.y(), expected.y(), 1e-9);
            EXPECT_EQ(monitor.DeviceOf(position), point);
        }
    }
}

TEST_F(QtScreensTest, AWindowGivenAScreensGeometryCoversItsMonitorRoundedUp) {
    CoverEveryScreen();
    for (std::size_t i = 0; i < monitors_.size(); ++i) {
        const Monitor& monitor = monitors_[i];
        SCOPED_TRACE(monitor.name.toStdString());
        const QSizeF scaled = QSizeF(monitor.Logical().size()) * monitor.factor;
        const QRect native = NativeGeometry(*watches[i]);
        EXPECT_EQ(native,
                  QRect(monitor.device.topLeft(), QSize(int(std::lround(scaled.width())),
                                                        int(std::lround(scaled.height())))));
        EXPECT_TRUE(native.contains(monitor.device));
    }
}

// A pick must end when the screens change under it. These are the changes a user's display
// settings make, made the same way, each with what Qt then shows; the last one puts the layout
// back as it was. The modes are the ones start_x_server_with_monitors made, by position.
TEST_F(QtScreensTest, QtShowsMonitorsTurnedOffAndOnAndAChangedResolution) {
    if (monitors_.size() < 2 || !monitors_.front().name.startsWith(QLatin1String("DUMMY"))) {
        GTEST_SKIP() << "needs the monitors start_x_server_with_monitors makes";
    }
    const Monitor& first = monitors_.front();
    const Monitor& last = monitors_.back();
    const QString firstMode = QStringLiteral("monitor0");
    const QString lastMode = QStringLiteral("monitor%1").arg(monitors_.size() - 1);
    const auto shows = [](const Monitor& monitor, QSize deviceSize) {
        const QScreen* screen = ScreenNamed(monitor.name);
        return screen != nullptr &&
               screen->geometry() == QRect(monitor.device.topLeft(),
                                           (QSizeF(deviceSize) / monitor.factor).toSize()) &&
               screen->devicePixelRatio() == monitor.factor;
    };
    const auto xrandr = [](const QStringList& arguments) {
        return QProcess::execute(QStringLiteral("xrandr"), arguments);
    };
    ASSERT_EQ(xrandr({QStringLiteral("--addmode"), first.name, lastMode}), 0);
    const struct {
        const char* change;
        QStringList arguments;
        std::function<bool()> shown;
    } changes[] = {
        {"the last monitor turned off",
         {QStringLiteral("--output"), last.name, QStringLiteral("--off")},
         [&] {
             return ScreenNamed(last.name) == nullptr &&
                    QGuiApplication::screens().size() == qsizetype(monitors_.size()) - 1;
         }},
        {"turned on again",
         {QStringLiteral("--output"), last.name, QStringLiteral("--mode"), lastMode,
          QStringLiteral("--pos"),
          QStringLiteral("%1x%2").arg(last.device.x()).arg(last.device.y())},
         [&] { return shows(last, last.device.size()); }},
        {"the first monitor at the last one's resolution",
         {QStringLiteral("--output"), first.name, QStringLiteral("--mode"), lastMode},
         [&] { return shows(first, last.device.size()); }},
        {"and at its own again",
         {QStringLiteral("--output"), first.name, QStringLiteral("--mode"), firstMode},
         [&] { return shows(first, first.device.size()); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.change);
        ASSERT_EQ(xrandr(change.arguments), 0);
        EXPECT_TRUE(QTest::qWaitFor(change.shown));
    }
    EXPECT_EQ(xrandr({QStringLiteral("--delmode"), first.name, lastMode}), 0);
    EXPECT_EQ(QGuiApplication::screens().size(), qsizetype(monitors_.size()));
}

// Each kind of region, at odd device offsets and across the monitors' border, read back
// through a screen's capture.
TEST_F(QtScreensTest, RootPatternPaintsEachRegionAsAsked) {
    const Monitor& first = monitors_.front();
    const QPoint corner = first.device.topLeft() + QPoint(3, 5);
    const int right = first.device.right();
    ASSERT_EQ(
        PaintRoot({QStringLiteral("%1,%2,5x2=#102030").arg(corner.x()).arg(corner.y()),
                   QStringLiteral("%1,%2,4x1=#a0b0c0/#d0e0f0").arg(corner.x()).arg(corner.y() + 2),
                   QStringLiteral("%1,%2,2x1=coordinates").arg(right).arg(corner.y())}),
        0);
    const QImage image = ScreenNamed(first.name)->grabWindow(0).toImage();
    const struct {
        QPoint device;
        QRgb colour;
    } pixels[] = {
        {corner, 0x102030},
        {corner + QPoint(4, 1), 0x102030},
        {corner + QPoint(5, 1), 0x000000},
        {corner - QPoint(1, 0), 0x000000},
        {corner + QPoint(0, 2), corner.x() % 2 == 0 ? 0xA0B0C0u : 0xD0E0F0u},
        {corner + QPoint(1, 2), corner.x() % 2 == 0 ? 0xD0E0F0u : 0xA0B0C0u},
        {corner + QPoint(4, 2), 0x000000},
        {QPoint(right, corner.y()), CoordinateColour(right, corner.y())},
        {QPoint(right - 1, corner.y()), 0x000000},
    };
    for (const auto& pixel : pixels) {
        SCOPED_TRACE(::testing::PrintToString(pixel.device));
        EXPECT_EQ(image.pixel(pixel.device - first.device.topLeft()) & 0xFFFFFF, pixel.colour);
    }
    if (monitors_.size() > 1) {
        const Monitor& second = monitors_[1];
        const QPoint across(second.device.left(), corner.y());
        EXPECT_EQ(ScreenNamed(second.name)
                          ->grabWindow(0)
                          .toImage()
                          .pixel(across - second.device.topLeft()) &
                      0xFFFFFF,
                  CoordinateColour(across.x(), across.y()));
    }
}

}  // namespace
}  // namespace quorvel::screens

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
