// The magnifier's layout and drawing, on images in memory: where it stands for pick points all
// over screens of several sizes and scales, and that each cell shows its own pixel.
#include <gtest/gtest.h>

#include <QPainter>
#include <QRegion>
#include <vector>

#include "pick/pick_painter.h"

namespace quorvel::pick {
namespace {

// A pixel that says where it is, or nearly: x and y are taken modulo 256.
QRgb PixelAt(int x, int y) {
    // Only the low eight bits of x and y show, with blue fixed at 0x80. For example, (300, 5)
    // gives qRgb(44, 5, 0x80).
    return qRgb(x & 0xFF, y & 0xFF, 0x80);
}

QImage Pattern(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            image.setPixel(x, y, PixelAt(x, y));
        }
    }
    return image;
}

// Ten points: the centre, the four corners, the four edge middles, and (3, bottom-2) just inside
// the bottom-left corner, so every edge of the screen is tried.
std::vector<QPoint> PointsAllOver(QSize screen) {
    const int right = screen.width() - 1;
    const int bottom = screen.height() - 1;
    return {{right / 2, bottom / 2}, {0, 0},         {right, 0},      {0, bottom},
            {right, bottom},         {right / 2, 0}, {0, bottom / 2}, {right, bottom / 2},
            {right / 2, bottom},     {3, bottom - 2}};
}

TEST(MagnifierLayout, StandsWholeOnTheScreenBesideThePickPointNeverOverIt) {
    const struct {
        QSize screen;
        qreal scale;
    } screens[] = {{{640, 480}, 1}, {{800, 600}, 1.25}, {{1920, 1080}, 1.5}, {{3840, 2160}, 2}};
    for (const auto& [screen, scale] : screens) {
        for (const int zoom : kZoomSteps) {
            for (const QPoint point : PointsAllOver(screen)) {
                SCOPED_TRACE(testing::Message()
                             << screen.width() << "x" << screen.height() << " at " << scale
                             << ", zoom " << zoom << ", point " << point.x() << "," << point.y());
                // Each combination of screen size, scale, zoom step and point must put the
                // magnifier fully on screen and never over the pick point.
                const MagnifierView view{screen, scale, point, zoom};
                const QRect magnifier = MagnifierRect(view);
                EXPECT_TRUE(QRect(QPoint(), screen).contains(magnifier));
                EXPECT_FALSE(magnifier.contains(point));
                EXPECT_TRUE(magnifier.contains(MagnifiedSquare(view)));
                const QRect shown = Neighbourhood(view);
                EXPECT_GE(shown.width(), 9);
                EXPECT_EQ(shown.width() % 2, 1);
                EXPECT_EQ(shown.width(), shown.height());
                // The odd width lets the pick point be the exact centre: with width 9 the centre
                // is 4 cells in from each side.
                EXPECT_EQ(shown.center(), point);
                // Each neighbourhood pixel becomes one zoom-by-zoom cell, so the square is the
                // neighbourhood scaled by zoom.
                EXPECT_EQ(MagnifiedSquare(view).size(), shown.size() * zoom);
            }
        }
    }
}

TEST(MagnifierLayout, ZoomStepsStayBetweenFourAndThirtyTwo) {
    EXPECT_GE(kDefaultZoom, 8) << "a cell is at least 8 × 8 pixels at first";
    // Each step moves the zoom by 2, clamped to 4 through 32. So 10 up one is 12, 4 down one stays
    // 4, and 4 up a hundred stops at 32. An odd 7 steps to 8 or 6, and zero steps leaves it
    // unchanged.
    const struct {
        int zoom, steps, expected;
    } cases[] = {
        {10, 1, 12},   {10, -1, 8}, {4, -1, 4}, {32, 1, 32}, {4, 100, 32},
        {32, -100, 4}, {7, 1, 8},   {7, -1, 6}, {10, 0, 10},
    };
    for (const auto& [zoom, steps, expected] : cases) {
        EXPECT_EQ(SteppedZoom(zoom, steps), expected) << zoom << " by " << steps;
    }
}

// Every cell's middle shows its own pixel of the capture, or nothing where that pixel is off
// the screen; the centre cell is outlined in a colour that stands out from it.
TEST(MagnifierPainting, EachCellShowsItsPixelAndNothingBeyondTheScreen) {
    const QSize screen(400, 300);
    const QImage frozen = Pattern(screen);
    for (const int zoom : {4, 10, 32}) {
        for (const QPoint point : PointsAllOver(screen)) {
            SCOPED_TRACE(testing::Message()
                         << "zoom " << zoom << ", point " << point.x() << "," << point.y());
            const MagnifierView view{screen, 1, point, zoom};
            QImage canvas(screen, QImage::Format_RGB32);
            // Magenta is neither a pattern colour nor the outline colour, so a cell left unpainted
            // would not match.
            canvas.fill(Qt::magenta);
            {
                QPainter painter(&canvas);
                // The origin QPoint() says the capture begins at the screen's top-left.
                MagnifierPainter().Paint(painter, view, frozen, QPoint());
            }
            const QRect shown = Neighbourhood(view);
            const QRect square = MagnifiedSquare(view);
            for (int row = 0; row < shown.height(); ++row) {
                for (int column = 0; column < shown.width(); ++column) {
                    const QPoint pixel = shown.topLeft() + QPoint(column, row);
                    // The cell's middle: for zoom 10, column 2 lies at square.left + 20 + 5.
                    const QPoint middle =
                        square.topLeft() + QPoint(column, row) * zoom + QPoint(zoom, zoom) / 2;
                    const QRgb expected = QRect(QPoint(), screen).contains(pixel)
                                              ? PixelAt(pixel.x(), pixel.y())
                                              : kEmptyCell;
                    ASSERT_EQ(canvas.pixel(middle), expected)
                        << "cell of pixel " << pixel.x() << "," << pixel.y();
                }
            }
            // The top-left of the centre cell. Subtracting (1, -zoom/2) probes one pixel to its
            // left and half a cell down, on the outline's left side.
            const QPoint centreCell = square.topLeft() + (point - shown.topLeft()) * zoom;
            const QRgb outline = canvas.pixel(centreCell - QPoint(1, -zoom / 2));
            // The outline is black over a light centre pixel (gray 128 or more) and white over a
            // dark one.
            EXPECT_EQ(outline, qGray(PixelAt(point.x(), point.y())) >= 128 ? qRgb(0, 0, 0)
                                                                           : qRgb(255, 255, 255));
        }
    }
}

// Part of a capture does as well as the whole, given where it lies.
TEST(MagnifierPainting, PartOfTheCaptureDrawsTheSameAsTheWhole) {
    const QSize screen(200, 150);
    const QImage frozen = Pattern(screen);
    const MagnifierView view{screen, 1, {120, 30}, 8};
    // The neighbourhood clipped to the screen. Passing its top-left as the origin lets the painter
    // map screen coordinates into the smaller image.
    const QRect part = Neighbourhood(view) & QRect(QPoint(), screen);
    QImage whole(screen, QImage::Format_RGB32);
    QImage fromPart(screen, QImage::Format_RGB32);
    whole.fill(Qt::black);
    fromPart.fill(Qt::black);
    {
        QPainter painter(&whole);
        MagnifierPainter().Paint(painter, view, frozen, QPoint());
    }
    {
        QPainter painter(&fromPart);
        MagnifierPainter().Paint(painter, view, frozen.copy(part), part.topLeft());
    }
    EXPECT_EQ(whole, fromPart);
}

// An overlay that draws the frozen screen itself repaints only the magnifier's old and new
// places; whatever lay under the old one is the frozen screen again.
TEST(OverlayPainting, RepaintingTheOldAndNewPlacesLeavesNoTrace) {
    const QSize screen(240, 180);
    const QImage frozen = Pattern(screen);
    MagnifierView view{screen, 1, {60, 50}, 10};
    MagnifierPainter painter;
    QImage overlay(screen, QImage::Format_RGB32);
    {
        QPainter onto(&overlay);
        // The first paint covers the whole screen, as an overlay's first show does.
        painter.PaintOverlay(onto, view, frozen, QRect(QPoint(), screen));
    }
    const QRect before = MagnifierRect(view);
    // Moving from (60, 50) to (200, 160) leaves part of the old magnifier uncovered.
    view.pickPoint = {200, 160};
    const QRect after = MagnifierRect(view);
    {
        QPainter onto(&overlay);
        // The old place is repainted, then the new place, each limited to its rect. Together they
        // must match a full repaint at the new point.
        painter.PaintOverlay(onto, view, frozen, before);
        painter.PaintOverlay(onto, view, frozen, after);
    }
    QImage expected(screen, QImage::Format_RGB32);
    {
        QPainter onto(&expected);
        MagnifierPainter().PaintOverlay(onto, view, frozen, QRect(QPoint(), screen));
    }
    EXPECT_EQ(overlay, expected);
    // A point inside the old rect but outside the new one must show the frozen pixel again.
    const QPoint uncovered = (QRegion(before) - after).begin()->center();
    EXPECT_EQ(overlay.pixel(uncovered), frozen.pixel(uncovered));
}

}  // namespace
}  // namespace quorvel::pick
