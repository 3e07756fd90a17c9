#include "pick/pick_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>

#include "colour/notation.h"
#include "pick/pixel_colour.h"

namespace quorvel::pick {

namespace {

// Sizes in logical pixels, multiplied by the screen's scale.
constexpr qreal kSquareSide = 170;  // the magnified square, about; it holds whole cells
constexpr int kMinimumCells = 9;
constexpr qreal kGap = 20;  // between the pick point and the magnifier
constexpr qreal kCodePixelSize = 13;
constexpr qreal kHintPixelSize = 10.5;
constexpr qreal kPadding = 6;

const QColor kPanel(32, 32, 32);
const QColor kPanelEdge(150, 150, 150);
constexpr int kGridDarkening = 70;  // of 255
const QColor kCaptionText(245, 245, 245);
const QColor kHintText(200, 200, 200);

// How to finish the pick from here, a short line each.
const QString kHint = QStringLiteral(
    "クリック・Enter: 色を取得\n"
    "Esc・右クリック: 取り消し\n"
    "矢印キー: 1 ピクセル移動");
constexpr int kHintLines = 3;

int Scaled(qreal logical, qreal scale) {
    return qRound(logical * scale);
}

int CellsAcross(const MagnifierView& view) {
    int cells = Scaled(kSquareSide, view.scale) / view.zoom;
    if (cells % 2 == 0) {
        --cells;
    }
    return std::max(cells, kMinimumCells);
}

QFont CodeFont(const MagnifierView& view) {
    QFont font;
    font.setPixelSize(Scaled(kCodePixelSize, view.scale));
    font.setBold(true);
    return font;
}

QFont HintFont(const MagnifierView& view) {
    QFont font;
    font.setPixelSize(Scaled(kHintPixelSize, view.scale));
    return font;
}

int SwatchSide(const MagnifierView& view) {
    return Scaled(kCodePixelSize + 4, view.scale);
}

// The swatch and the code, then the hint, below the magnified square.
int CaptionHeight(const MagnifierView& view) {
    const int padding = Scaled(kPadding, view.scale);
    return 3 * padding + SwatchSide(view) + kHintLines * QFontMetrics(HintFont(view)).lineSpacing();
}

int Border(const MagnifierView& view) {
    return std::max(1, Scaled(1, view.scale));
}

// As wide as the square is at the middle zooms, whatever the zoom leaves of it, so that the
// hint always has room: fixed, since measuring the text at every move of the pointer would
// cost more than drawing it.
int CaptionWidth(const MagnifierView& view) {
    return Scaled(kSquareSide, view.scale);
}

QSize MagnifierSize(const MagnifierView& view) {
    const int square = CellsAcross(view) * view.zoom;
    const int border = Border(view);
    return {std::max(square, CaptionWidth(view)) + 2 * border,
            square + 2 * border + CaptionHeight(view)};
}

// Where a side of `length` starts along one axis of `extent` so as to lie beside `point`:
// after it if it fits, else before it if that fits, else nothing.
std::optional<int> BesidePoint(int point, int gap, int length, int extent) {
    if (point + gap + length <= extent) {
        return point + gap;
    }
    if (point - gap - length >= 0) {
        return point - gap - length;
    }
    return std::nullopt;
}

// The magnified square within the magnifier's `frame`: centred across, below the top border.
QRect SquareWithin(const MagnifierView& view, const QRect& frame) {
    const int side = CellsAcross(view) * view.zoom;
    return {frame.left() + (frame.width() - side) / 2, frame.top() + Border(view), side, side};
}

// Black or white, whichever stands out from `pixel`.
QColor Contrasting(QRgb pixel) {
    return qGray(pixel) >= 128 ? Qt::black : Qt::white;
}

void OutlineCell(QPainter& painter, const QRect& cell, int width, const QColor& colour) {
    const QRect outer = cell.adjusted(-width, -width, width, width);
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), cell.bottom() + 1, outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), cell.top(), width, cell.height()), colour);
    painter.fillRect(QRect(cell.right() + 1, cell.top(), width, cell.height()), colour);
}

// A cell's colour where the grid runs through it: the pixel's own, a little darker.
QRgb GridOver(QRgb pixel) {
    const auto darker = [](int component) { return component * (255 - kGridDarkening) / 255; };
    return qRgb(darker(qRed(pixel)), darker(qGreen(pixel)), darker(qBlue(pixel)));
}

// The cells are written pixel by pixel: a scaled drawImage and a grid of lines cost many
// times more, and the magnifier is drawn at every move of the pointer.
void WriteCells(const MagnifierView& view, const QImage& pixels, QPoint pixelsOrigin,
                QImage& cells) {
    const QRect shown = Neighbourhood(view);
    const QRect available = QRect(pixelsOrigin, pixels.size()) & QRect(QPoint(), view.screen);
    const int zoom = view.zoom;
    if (cells.size() != shown.size() * zoom) {
        cells = QImage(shown.size() * zoom, QImage::Format_RGB32);
    }
    for (int row = 0; row < shown.height(); ++row) {
        auto* lines = reinterpret_cast<QRgb*>(cells.scanLine(row * zoom));
        for (int column = 0; column < shown.width(); ++column) {
            const QPoint pixel = shown.topLeft() + QPoint(column, row);
            const QRgb colour =
                available.contains(pixel) ? pixels.pixel(pixel - pixelsOrigin) : kEmptyCell;
            const QRgb grid = GridOver(colour);
            QRgb* cell = lines + column * zoom;
            // The grid is each cell's first row and column, but for the outer edges'.
            std::fill(cell, cell + zoom, row > 0 ? grid : colour);
            for (int x = 1; x < zoom; ++x) {
                cell[cells.width() + x] = colour;
            }
            cell[cells.width()] = column > 0 ? grid : colour;
        }
        // The rest of the row's lines are copies of its second.
        const auto bytes = static_cast<std::size_t>(cells.bytesPerLine());
        for (int y = 2; y < zoom; ++y) {
            std::memcpy(cells.scanLine(row * zoom + y), cells.scanLine(row * zoom + 1), bytes);
        }
    }
}

QImage RenderedHint(const MagnifierView& view) {
    const QFont font = HintFont(view);
    QImage hint(CaptionWidth(view) - 2 * Scaled(kPadding, view.scale),
                kHintLines * QFontMetrics(font).lineSpacing(), QImage::Format_RGB32);
    hint.fill(kPanel);
    QPainter painter(&hint);
    painter.setFont(font);
    painter.setPen(kHintText);
    painter.drawText(hint.rect(), Qt::AlignLeft | Qt::AlignTop, kHint);
    return hint;
}

void PaintCaption(QPainter& painter, const MagnifierView& view, const QRect& caption, QRgb centre,
                  const QImage& hint) {
    const int padding = Scaled(kPadding, view.scale);
    const int swatchSide = SwatchSide(view);
    const QRect swatch(caption.left() + padding, caption.top() + padding, swatchSide, swatchSide);
    painter.fillRect(swatch, kPanelEdge);
    painter.fillRect(swatch.adjusted(1, 1, -1, -1), QColor::fromRgb(centre));

    painter.setFont(CodeFont(view));
    painter.setPen(kCaptionText);
    const QRect codeArea(swatch.right() + padding, swatch.top(),
                         caption.right() - swatch.right() - padding, swatchSide);
    painter.drawText(codeArea, Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdU16String(
                         colour::NotationText(colour::Notation::Web, ColourOfPixel(centre))));

    painter.drawImage(QPoint(caption.left() + padding, swatch.bottom() + padding), hint);
}

}  // namespace

int SteppedZoom(int zoom, int steps) {
    const auto* const begin = std::begin(kZoomSteps);
    const auto* const end = std::end(kZoomSteps);
    auto index = std::lower_bound(begin, end, zoom) - begin;  // the first step at or above
    const bool onAStep = index < end - begin && kZoomSteps[index] == zoom;
    if (!onAStep && steps > 0) {
        --index;  // from between two steps, one step up is the one above
    }
    index = std::clamp<std::ptrdiff_t>(index + steps, 0, end - begin - 1);
    return kZoomSteps[index];
}

QRect Neighbourhood(const MagnifierView& view) {
    const int across = CellsAcross(view);
    const int half = across / 2;
    return {view.pickPoint - QPoint(half, half), QSize(across, across)};
}

QRect MagnifierRect(const MagnifierView& view) {
    const QSize size = MagnifierSize(view);
    const int gap = Scaled(kGap, view.scale);
    const auto x = BesidePoint(view.pickPoint.x(), gap, size.width(), view.screen.width());
    const auto y = BesidePoint(view.pickPoint.y(), gap, size.height(), view.screen.height());
    // Beside the point along one axis is enough to keep it clear: along the other the
    // magnifier may then slide, centred on the point as far as the screen's edge lets it.
    const auto slid = [](int point, int length, int extent) {
        return std::clamp(point - length / 2, 0, std::max(0, extent - length));
    };
    const int left = x.value_or(slid(view.pickPoint.x(), size.width(), view.screen.width()));
    const int top = y.value_or(slid(view.pickPoint.y(), size.height(), view.screen.height()));
    return {QPoint(left, top), size};
}

QRect MagnifiedSquare(const MagnifierView& view) {
    return SquareWithin(view, MagnifierRect(view));
}

void MagnifierPainter::Paint(QPainter& painter, const MagnifierView& view, const QImage& pixels,
                             QPoint pixelsOrigin) {
    const QRect frame = MagnifierRect(view);
    const int border = Border(view);
    painter.save();
    painter.fillRect(frame, kPanelEdge);
    painter.fillRect(frame.adjusted(border, border, -border, -border), kPanel);

    const QRect cells = SquareWithin(view, frame);
    WriteCells(view, pixels, pixelsOrigin, cells_);
    painter.drawImage(cells.topLeft(), cells_);

    const QRect pixelsRect(pixelsOrigin, pixels.size());
    const QRgb centre = pixelsRect.contains(view.pickPoint)
                            ? pixels.pixel(view.pickPoint - pixelsOrigin)
                            : qRgb(0, 0, 0);
    const int half = CellsAcross(view) / 2;
    const QRect centreCell(cells.topLeft() + QPoint(half, half) * view.zoom,
                           QSize(view.zoom, view.zoom));
    // Thin enough at the smallest zooms to leave most of each neighbouring cell showing.
    const int outline = std::clamp(Scaled(2, view.scale), 1, view.zoom / 4);
    OutlineCell(painter, centreCell, outline, Contrasting(centre));

    const QRect caption(frame.left() + border, cells.bottom() + 1, frame.width() - 2 * border,
                        frame.bottom() - border - cells.bottom());
    if (hintScale_ != view.scale || hint_.isNull()) {
        hint_ = RenderedHint(view);
        hintScale_ = view.scale;
    }
    PaintCaption(painter, view, caption, centre, hint_);
    painter.restore();
}

void MagnifierPainter::PaintOverlay(QPainter& painter, const MagnifierView& view,
                                    const QImage& frozen, const QRegion& area) {
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : area) {
        painter.drawImage(rect.topLeft(), frozen, rect);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (area.intersects(MagnifierRect(view))) {
        painter.setClipRegion(area);
        Paint(painter, view, frozen, QPoint());
    }
    painter.restore();
}

}  // namespace quorvel::pick
