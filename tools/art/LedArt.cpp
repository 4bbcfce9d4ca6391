#include "LedArt.h"

#include "ArtStyle.h"

#include <QPainter>
#include <array>
#include <cstdint>

namespace artgen {

namespace {

// The LED icons, one 11-bit value per row, bit 10 the leftmost column.
constexpr std::array<std::array<std::uint16_t, 11>, LedArt::kIconCount> kIcons{{
    {0x020, 0x070, 0x0F8, 0x070, 0x0F8, 0x1FC, 0x0F8, 0x1FC, 0x3FE, 0x070, 0x070},
    {0x000, 0x18C, 0x252, 0x421, 0x401, 0x401, 0x202, 0x104, 0x088, 0x050, 0x020},
    {0x070, 0x050, 0x050, 0x09F, 0x101, 0x71F, 0x001, 0x01F, 0x701, 0x0FF, 0x000},
    {0x558, 0x55C, 0x55E, 0x55E, 0x7DF, 0x7DF, 0x110, 0x110, 0x110, 0x110, 0x110},
    {0x37E, 0x481, 0x4BD, 0x4A5, 0x4BD, 0x481, 0x4D5, 0x481, 0x4D5, 0x481, 0x37E},
    {0x7FE, 0x402, 0x402, 0x402, 0x402, 0x402, 0x402, 0x7FE, 0x060, 0x060, 0x0F0},
    {0x0C0, 0x0A0, 0x090, 0x088, 0x088, 0x088, 0x090, 0x7FF, 0x202, 0x104, 0x0F8},
    {0x020, 0x074, 0x074, 0x0FC, 0x1FC, 0x3FE, 0x7FF, 0x18C, 0x18C, 0x18C, 0x1FC},
    {0x020, 0x070, 0x070, 0x0F8, 0x1FC, 0x376, 0x673, 0x421, 0x070, 0x0F8, 0x0A8},
    {0x000, 0x610, 0x210, 0x210, 0x155, 0x139, 0x112, 0x082, 0x0FC, 0x000, 0x186},
    {0x100, 0x2C7, 0x239, 0x201, 0x201, 0x301, 0x2C6, 0x238, 0x200, 0x200, 0x200},
    {0x7C0, 0x7C0, 0x7DC, 0x7DE, 0x01F, 0x7FF, 0x7FF, 0x7FF, 0x673, 0x5AD, 0x18C},
    {0x000, 0x202, 0x306, 0x18C, 0x0D8, 0x070, 0x070, 0x0D8, 0x38E, 0x489, 0x306},
    {0x1FC, 0x202, 0x401, 0x555, 0x401, 0x401, 0x3C2, 0x044, 0x098, 0x160, 0x380},
    {0x07F, 0x0FF, 0x081, 0x081, 0x081, 0x081, 0x087, 0x38F, 0x78F, 0x786, 0x300},
    {0x0F8, 0x124, 0x222, 0x405, 0x489, 0x757, 0x421, 0x401, 0x222, 0x124, 0x0F8},
    {0x030, 0x030, 0x000, 0x1FE, 0x3FC, 0x3FC, 0x3F8, 0x3FC, 0x3FE, 0x1FE, 0x0CC},
    {0x1FC, 0x104, 0x104, 0x7FF, 0x2AA, 0x2AA, 0x2AA, 0x2AA, 0x2AA, 0x2AA, 0x3FE},
    {0x006, 0x00C, 0x038, 0x0F0, 0x1FE, 0x3FC, 0x0F0, 0x1C0, 0x300, 0x600, 0x000},
    {0x020, 0x222, 0x174, 0x088, 0x104, 0x707, 0x104, 0x088, 0x174, 0x222, 0x020},
    {0x092, 0x094, 0x6F0, 0x10B, 0x204, 0x274, 0x18C, 0x204, 0x402, 0x202, 0x1FC},
    {0x070, 0x070, 0x000, 0x1FC, 0x174, 0x174, 0x174, 0x050, 0x050, 0x050, 0x050},
    {0x0F8, 0x104, 0x202, 0x489, 0x401, 0x401, 0x505, 0x489, 0x272, 0x104, 0x0F8},
}};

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
    return distanceFromEdge < kFrameWidth ? kFrameWidth - distanceFromEdge : 0;
}

}  // namespace

bool LedArt::iconPixel(int n, int x, int y)
{
    return (kIcons.at(n).at(y) >> (kIconSize - 1 - x)) & 1u;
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
            if (fromTopOrBottom < kFrameWidth || fromLeftOrRight < kFrameWidth) {
                const bool cut = fromLeftOrRight < cornerCut(fromTopOrBottom);
                image.setPixelColor(x, y, cut ? kKey : kFrame);
            }
        }
    }
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            for (int cy = 0; cy < kCell; ++cy)
                for (int cx = kAperture[cy][0]; cx <= kAperture[cy][1]; ++cx)
                    image.setPixelColor(kGridOrigin + kCell * c + cx, kGridOrigin + kCell * r + cy, kKey);
    return image;
}

QImage LedArt::bezelWithAlpha()
{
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
            if (lit != QColor(Qt::black)) {
                p.fillRect(QRect(cell, QSize(kCell, kCell)), lit);
            } else {
                p.setRenderHint(QPainter::Antialiasing, false);
                p.setPen(Qt::black);
                p.setBrush(kUnlit);
                p.setClipRect(QRect(cell, QSize(kCell, kCell)));
                p.drawEllipse(QRect(cell, QSize(kCell + 1, kCell + 1)).adjusted(0, 0, -1, -1));
                p.setClipping(false);
            }
        }
    }
    p.drawImage(QPoint(19, 20), bezelWithAlpha());
    p.end();
    return panel;
}

}  // namespace artgen
