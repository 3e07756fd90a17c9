#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QRgb>
#include <QSize>
#include <cstddef>

class QPainter;

namespace quorvel::pick {

// How far the magnifier enlarges: each screen pixel is drawn as a square cell of this many
// device pixels. The wheel and the + and − keys step through kZoomSteps.
inline constexpr int kZoomSteps[] = {4, 5, 6, 8, 10, 12, 16, 20, 24, 32};
inline constexpr int kDefaultZoom = 10;

// One step up (`steps` > 0) or down from `zoom`, held within kZoomSteps.
int SteppedZoom(int zoom, int steps);

// What a frozen screen's overlay shows around the pick point, all in that screen's device
// pixels, with (0, 0) at its top left.
struct MagnifierView {
    QSize screen;      // the screen's size
    qreal scale = 1;   // its device pixels per logical pixel, for the magnifier's own size
    QPoint pickPoint;  // the pixel that a click or Enter would take
    int zoom = kDefaultZoom;

    friend bool operator==(const MagnifierView&, const MagnifierView&) = default;
};

// A magnifier as an overlay last drew it: on which of its screens, for which view, and where.
// Drawing the same view on the same screen again would change nothing.
struct ShownMagnifier {
    std::size_t screen = 0;
    MagnifierView view;
    QRect place;
};

// The screen pixels the magnifier shows: an odd number across, the pick point in the middle.
// Part of it may lie off the screen; those cells are drawn empty.
QRect Neighbourhood(const MagnifierView& view);

// Where the magnifier stands: whole on the screen (where the screen is large enough), beside
// the pick point but never over it, below and to the right unless it fits better elsewhere.
QRect MagnifierRect(const MagnifierView& view);

// Where within MagnifierRect the magnified pixels are: Neighbourhood's pixels, each a cell of
// `zoom` × `zoom`, row by row.
QRect MagnifiedSquare(const MagnifierView& view);

// The colour of a cell whose pixel lies off the screen: nothing is shown there.
inline constexpr QRgb kEmptyCell = 0xFF303030;

// Draws the magnifier, and whole overlays, for one pick after another. It keeps what it can
// between updates (the drawn cells' memory, the hint's text drawn once), since it draws at
// every move of the pointer.
class MagnifierPainter {
public:
    // Draws the magnifier into `painter`, whose coordinates are the screen's device pixels.
    // `pixels` holds frozen screen pixels, its top left pixel being the screen's
    // `pixelsOrigin`: the whole capture, or only the part of it under Neighbourhood(view).
    void Paint(QPainter& painter, const MagnifierView& view, const QImage& pixels,
               QPoint pixelsOrigin);

    // Draws the whole overlay within `area`: the frozen screen `frozen` (the screen's whole
    // capture) with the magnifier over it, drawn once however many rectangles `area` has. An
    // overlay that draws everything itself repaints only the magnifier's old and new places as
    // the pick point moves.
    void PaintOverlay(QPainter& painter, const MagnifierView& view, const QImage& frozen,
                      const QRegion& area);

private:
    QImage cells_;
    QImage hint_;
    qreal hintScale_ = 0;
};

}  // namespace quorvel::pick
