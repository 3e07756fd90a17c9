#include <gtest/gtest.h>
#include <signal.h>
#include <wayland-client-protocol.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <cstdint>
#include <vector>

#include "pick/wlroots/wlr_connection.h"
#include "pick/wlroots/wlr_output_capture.h"
#include "pick/wlroots/wlr_shm_image.h"

namespace quorvel::pick::wlr {
namespace {

// Two rows of two pixels, top row red then green, bottom row blue then white, laid out in
// each format as its bytes in memory, each row padded to a stride of 16 bytes.
struct ShmCase {
    const char* name;
    std::uint32_t format;
    std::array<std::uint8_t, 4> red, green, blue, white;  // one pixel's bytes
    int bytesPerPixel;
};

// clang-format off
const ShmCase kShmCases[] = {
    // name          format                       red                 green               blue                white                     bytes
    {"XRGB8888",    WL_SHM_FORMAT_XRGB8888,    {0, 0, 255, 0},     {0, 255, 0, 0},     {255, 0, 0, 0},     {255, 255, 255, 0},     4},
    {"ARGB8888",    WL_SHM_FORMAT_ARGB8888,    {0, 0, 255, 255},   {0, 255, 0, 255},   {255, 0, 0, 255},   {255, 255, 255, 255},   4},
    {"XBGR8888",    WL_SHM_FORMAT_XBGR8888,    {255, 0, 0, 0},     {0, 255, 0, 0},     {0, 0, 255, 0},     {255, 255, 255, 0},     4},
    {"ABGR8888",    WL_SHM_FORMAT_ABGR8888,    {255, 0, 0, 128},   {0, 255, 0, 128},   {0, 0, 255, 128},   {255, 255, 255, 128},   4},
    {"RGBX8888",    WL_SHM_FORMAT_RGBX8888,    {0, 0, 0, 255},     {0, 0, 255, 0},     {0, 255, 0, 0},     {0, 255, 255, 255},     4},
    {"BGRA8888",    WL_SHM_FORMAT_BGRA8888,    {0, 255, 0, 0},     {0, 0, 255, 0},     {0, 0, 0, 255},     {0, 255, 255, 255},     4},
    {"RGB888",      WL_SHM_FORMAT_RGB888,      {0, 0, 255},        {0, 255, 0},        {255, 0, 0},        {255, 255, 255},        3},
    {"BGR888",      WL_SHM_FORMAT_BGR888,      {255, 0, 0},        {0, 255, 0},        {0, 0, 255},        {255, 255, 255},        3},
    // 10 bits a channel, packed x:2 r:10 g:10 b:10 (or b and r swapped), little-endian
    {"XRGB2101010", WL_SHM_FORMAT_XRGB2101010, {0, 0, 0xf0, 0x3f}, {0, 0xfc, 0x0f, 0}, {0xff, 0x03, 0, 0}, {0xff, 0xff, 0xff, 0x3f}, 4},
    {"XBGR2101010", WL_SHM_FORMAT_XBGR2101010, {0xff, 0x03, 0, 0}, {0, 0xfc, 0x0f, 0}, {0, 0, 0xf0, 0x3f}, {0xff, 0xff, 0xff, 0x3f}, 4},
};
// clang-format on

std::vector<std::uint8_t> Pixels(const ShmCase& shm, bool yInverted) {
    constexpr int kStride = 16;
    std::vector<std::uint8_t> bytes(2 * kStride, 0xee);  // the padding is junk
    const auto put = [&](int row, int column, const std::array<std::uint8_t, 4>& pixel) {
        const int memoryRow = yInverted ? 1 - row : row;
        for (int i = 0; i < shm.bytesPerPixel; ++i) {
            bytes[memoryRow * kStride + column * shm.bytesPerPixel + i] = pixel[i];
        }
    };
    put(0, 0, shm.red);
    put(0, 1, shm.green);
    put(1, 0, shm.blue);
    put(1, 1, shm.white);
    return bytes;
}

TEST(ShmImageTest, EveryFormatAndRowOrderGivesTheSameOpaqueImage) {
    for (const ShmCase& shm : kShmCases) {
        for (const bool yInverted : {false, true}) {
            SCOPED_TRACE(testing::Message() << shm.name << (yInverted ? " y-inverted" : ""));
            const std::vector<std::uint8_t> bytes = Pixels(shm, yInverted);
            const auto image = ImageFromShm(bytes, {shm.format, 2, 2, 16, yInverted});
            ASSERT_TRUE(image.has_value());
            EXPECT_EQ(image->pixel(0, 0), qRgb(255, 0, 0));
            EXPECT_EQ(image->pixel(1, 0), qRgb(0, 255, 0));
            EXPECT_EQ(image->pixel(0, 1), qRgb(0, 0, 255));
            EXPECT_EQ(image->pixel(1, 1), qRgb(255, 255, 255));
        }
    }
}

TEST(ShmImageTest, RefusesWhatItCannotRead) {
    const std::vector<std::uint8_t> bytes(32, 0);
    struct Refusal {
        const char* why;
        ShmLayout layout;
    };
    const Refusal refusals[] = {
        {"an unknown format", {WL_SHM_FORMAT_YUYV, 2, 2, 16, false}},
        {"rows narrower than their pixels", {WL_SHM_FORMAT_XRGB8888, 5, 2, 16, false}},
        {"more rows than bytes", {WL_SHM_FORMAT_XRGB8888, 2, 3, 16, false}},
        {"no pixels", {WL_SHM_FORMAT_XRGB8888, 0, 2, 16, false}},
    };
    for (const Refusal& refusal : refusals) {
        EXPECT_FALSE(ImageFromShm(bytes, refusal.layout).has_value()) << refusal.why;
    }
}

// Under a running compositor (see wlr_capture_test.sh): REFERENCE_DIR holds grim's copy of
// each output, NAME.ppm, and KNOWN_WINDOW where a black window lies, "X Y WIDTH HEIGHT".
class SwayCaptureTest : public testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("REFERENCE_DIR")) {
            GTEST_SKIP() << "needs a compositor and grim's copies (wlr_capture_test.sh)";
        }
    }
};

TEST_F(SwayCaptureTest, CopiesEveryOutputPixelForPixelAsGrimDoes) {
    const auto connection = Connection::Open();
    ASSERT_NE(connection, nullptr);
    OutputCapture capture(*connection);
    QSignalSpy captured(&capture, &OutputCapture::captured);
    QSignalSpy failed(&capture, &OutputCapture::failed);
    capture.Start();
    ASSERT_TRUE(captured.wait(10000)) << failed.value(0).value(0).toString().toStdString();
    EXPECT_EQ(failed.count(), 0);
    const auto outputs = captured.at(0).at(0).value<QList<CapturedOutput>>();

    struct Expected {
        QString name;
        QRect logicalGeometry;
        QSize devicePixels;
    };
    const Expected expected[] = {
        {QStringLiteral("HEADLESS-1"), {0, 0, 1280, 720}, {1280, 720}},
        {QStringLiteral("HEADLESS-2"), {1280, 0, 320, 240}, {640, 480}},
    };
    ASSERT_EQ(outputs.size(), std::size(expected));
    const QDir references(qEnvironmentVariable("REFERENCE_DIR"));
    for (const Expected& want : expected) {
        SCOPED_TRACE(want.name.toStdString());
        const auto found = std::ranges::find(outputs, want.name, &CapturedOutput::name);
        ASSERT_NE(found, outputs.end());
        EXPECT_EQ(found->logicalGeometry, want.logicalGeometry);
        EXPECT_EQ(found->image.size(), want.devicePixels);
        // The solid background in the corner, as swaybg paints it.
        EXPECT_EQ(found->image.pixel(0, 0), qRgb(0x33, 0x66, 0x99));
        const QImage grim =
            QImage(references.filePath(want.name + ".ppm")).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(grim.isNull());
        EXPECT_TRUE(found->image == grim) << "differs from grim's copy";
    }

    const QStringList window = qEnvironmentVariable("KNOWN_WINDOW").split(' ');
    ASSERT_EQ(window.size(), 4);
    const QRect known(window[0].toInt(), window[1].toInt(), window[2].toInt(), window[3].toInt());
    const auto first =
        std::ranges::find(outputs, QStringLiteral("HEADLESS-1"), &CapturedOutput::name);
    EXPECT_EQ(first->image.pixel(known.topLeft() + QPoint(1, 1)), qRgb(0, 0, 0));
    EXPECT_EQ(first->image.pixel(known.topLeft() - QPoint(1, 1)), qRgb(0x33, 0x66, 0x99));
}

TEST_F(SwayCaptureTest, NoCompositorNoConnection) {
    const QByteArray display = qgetenv("WAYLAND_DISPLAY");
    qputenv("WAYLAND_DISPLAY",
            QDir(qEnvironmentVariable("REFERENCE_DIR")).filePath("none").toLocal8Bit());
    EXPECT_EQ(Connection::Open(), nullptr);
    qputenv("WAYLAND_DISPLAY", display);
}

// Adds an output with swaymsg after the connection learnt of the others and before a capture
// reads its answers: a copy without it must not be handed over as the whole screen. (Sway 1.7
// keeps a headless output it is told to disable, so removal is not tried here.)
TEST(SwayLayoutChangeTest, AnOutputThatComesDuringTheCaptureFailsIt) {
    if (qEnvironmentVariableIsEmpty("SWAYSOCK") || qEnvironmentVariableIsEmpty("SWAY_PID")) {
        GTEST_SKIP() << "needs a compositor whose outputs may change (wlr_capture_test.sh)";
    }
    const auto connection = Connection::Open();
    ASSERT_NE(connection, nullptr);
    OutputCapture capture(*connection);
    QSignalSpy captured(&capture, &OutputCapture::captured);
    QSignalSpy failed(&capture, &OutputCapture::failed);
    // The compositor tells of the new output before it answers the capture asked for after it.
    ASSERT_EQ(QProcess::execute(QStringLiteral("swaymsg"), {QStringLiteral("create_output")}), 0);
    capture.Start();
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_EQ(failed.at(0).at(0).toString(),
              QStringLiteral("an output came or went during the capture"));
    QTest::qWait(100);
    EXPECT_EQ(captured.count(), 0);
    EXPECT_EQ(failed.count(), 1);
}

// Ends the compositor SWAY_PID names, with a connection open and a capture asked for.
TEST(SwayLostTest, TheCompositorGoingAwayFailsTheCaptureOnce) {
    const pid_t sway = qEnvironmentVariableIntValue("SWAY_PID");
    if (sway <= 0) {
        GTEST_SKIP() << "needs a compositor to end (wlr_capture_test.sh)";
    }
    const auto connection = Connection::Open();
    ASSERT_NE(connection, nullptr);
    QSignalSpy lost(connection.get(), &Connection::lost);
    OutputCapture capture(*connection);
    QSignalSpy captured(&capture, &OutputCapture::captured);
    QSignalSpy failed(&capture, &OutputCapture::failed);
    ASSERT_EQ(kill(sway, SIGKILL), 0);
    capture.Start();
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_EQ(failed.at(0).at(0).toString(),
              QStringLiteral("the compositor closed the connection"));
    EXPECT_EQ(lost.count(), 1);
    // Nothing more comes from a connection that is gone.
    QTest::qWait(100);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(captured.count(), 0);
}

}  // namespace
}  // namespace quorvel::pick::wlr

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
