/*
 * Builds the LED-panel pictures from the icon bitmaps in the core icon table and from the cell
 * constants in LedArt. bezel draws a frame and punches one circular aperture per LED cell in the
 * key colour. bezelWithAlpha turns that key colour into full transparency, and previewPanel stacks
 * the backdrop, unlit discs or lit cells, and then the bezel. putIcon writes icons into a 44 by 11
 * frame, which previewPanel and the help picture read back pixel by pixel, treating any non-black
 * pixel as lit.
 */
#include "LedArt.h"

#include "ArtStyle.h"

#include "core/LedIcons.h"

#include <QPainter>
#include <array>
#include <cstdint>

namespace artgen {

namespace {

constexpr int kBezelWidth = 450;
constexpr int kBezelHeight = 120;
constexpr int kFrameWidth = 3;
constexpr int kGridOrigin = 5;  // the cell grid starts 5 pixels in, after frame and margin

// Open columns of the circular aperture in each row of a 10 by 10 cell
// (first, last; first > last for a closed row). Column 0 stays black.
constexpr std::array<std::array<int, 2>, LedArt::kCell> kAperture{{
    {1, 0}, {4, 6}, {2, 8}, {2, 8}, {1, 9}, {1, 9}, {1, 9}, {2, 8}, {2, 8}, {4, 6},
}};

// How many pixels of each frame corner are cut, counted from the outer edge.
int cornerCut(int distanceFromEdge)
{
    // For a pixel 0 rows from the outer edge, 3 columns are cut; for 1 row, 2; for 2 rows, 1; from
    // 3 rows on, none. This gives a stepped corner.
    return distanceFromEdge < kFrameWidth ? kFrameWidth - distanceFromEdge : 0;
}

}  // namespace

bool LedArt::iconPixel(int n, int x, int y)
{
    return ravokit::iconPixel(n, x, y);
}

QImage LedArt::paletteIcon(int n)
{
    QImage image(kIconSize, kIconSize, QImage::Format_RGB888);
    image.fill(Qt::black);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            if (iconPixel(n, x, y))
                image.setPixelColor(x, y, style::kInk);
    return image;
}

QImage LedArt::bezel()
{
    QImage image(kBezelWidth, kBezelHeight, QImage::Format_RGB888);
    image.fill(Qt::black);
    for (int y = 0; y < kBezelHeight; ++y) {
        const int fromTopOrBottom = std::min(y, kBezelHeight - 1 - y);
        for (int x = 0; x < kBezelWidth; ++x) {
            const int fromLeftOrRight = std::min(x, kBezelWidth - 1 - x);
            // Only pixels inside the 3-pixel border are touched; the interior stays black.
            if (fromTopOrBottom < kFrameWidth || fromLeftOrRight < kFrameWidth) {
                // The distance on one axis sets how many pixels on the other are cut. In the top
                // row the first 3 pixels from each side take the key colour.
                const bool cut = fromLeftOrRight < cornerCut(fromTopOrBottom);
                image.setPixelColor(x, y, cut ? kKey : kFrame);
            }
        }
    }
    // Apertures are punched into the black interior. Cell (r, c) starts at (5 + 10c, 5 + 10r). The
    // last column, c = 43, ends at 5 + 430 + 9 = 444, inside the 450-wide bezel.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            for (int cy = 0; cy < kCell; ++cy)
                for (int cx = kAperture[cy][0]; cx <= kAperture[cy][1]; ++cx)
                    image.setPixelColor(kGridOrigin + kCell * c + cx, kGridOrigin + kCell * r + cy, kKey);
    return image;
}

QImage LedArt::bezelWithAlpha()
{
    // After conversion every pixel has full alpha, and kKey.rgb() carries full alpha too, so the
    // exact comparison matches the key pixels.
    QImage image = bezel().convertToFormat(QImage::Format_ARGB32);
    const QRgb key = kKey.rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}

QImage LedArt::black()
{
    QImage image(16, 16, QImage::Format_RGB888);
    image.fill(Qt::black);
    return image;
}

void LedArt::putIcon(QImage& frame, int n, int x, const QColor& colour)
{
    for (int y = 0; y < kIconSize; ++y)
        for (int i = 0; i < kIconSize; ++i)
            if (iconPixel(n, i, y) && frame.valid(x + i, y))
                frame.setPixelColor(x + i, y, colour);
}

QImage LedArt::previewPanel(const QImage& frame)
{
    // Layers as the program stacks them: black backdrop, grey discs, lit
    // cells, bezel. The face lies at (24, 25) and the bezel at (19, 20).
    QImage panel(489, 161, QImage::Format_RGB32);
    panel.fill(style::kPanel);
    QPainter p(&panel);
    const QPoint face(24, 25);
    p.fillRect(QRect(face, QSize(kColumns * kCell, kRows * kCell)), Qt::black);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const QColor lit = frame.pixelColor(c, r);
            const QPoint cell = face + QPoint(c * kCell, r * kCell);
            // Any non-black pixel fills its whole 10 by 10 cell with that pixel's own colour.
            if (lit != QColor(Qt::black)) {
                p.fillRect(QRect(cell, QSize(kCell, kCell)), lit);
            } else {
                p.setRenderHint(QPainter::Antialiasing, false);
                p.setPen(Qt::black);
                p.setBrush(kUnlit);
                p.setClipRect(QRect(cell, QSize(kCell, kCell)));
                // The ellipse's rect comes out 10 by 10 at the cell's corner. The clip keeps the
                // aliased black outline from spilling into the neighbouring cell.
                p.drawEllipse(QRect(cell, QSize(kCell + 1, kCell + 1)).adjusted(0, 0, -1, -1));
                p.setClipping(false);
            }
        }
    }
    // The bezel goes on last, so its frame and black mask hide everything but the apertures. It
    // sits at (19, 20) and the face at (24, 25), so the 5-pixel kGridOrigin lines each aperture up
    // with its cell.
    p.drawImage(QPoint(19, 20), bezelWithAlpha());
    p.end();
    return panel;
}

}  // namespace artgen
