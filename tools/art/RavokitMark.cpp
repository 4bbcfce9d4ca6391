/*
 * Draws the Ravokit mark as a grid of round dots and builds the application icon from it. Which
 * dots are lit comes from a table with one byte per row. appIcon paints a rounded tile and a dark
 * window, then calls draw inside the window. draw sizes the dots from its box, so the same code
 * serves icons of any size.
 */
#include "RavokitMark.h"

#include "ArtStyle.h"

#include <QPainter>
#include <algorithm>

namespace artgen {

namespace {
// Rows of the R, bit 4 the leftmost column.
constexpr unsigned char kR[RavokitMark::kRows] = {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11};
}  // namespace

bool RavokitMark::lit(int column, int row)
{
    // Column 0 reads bit kColumns - 1 = 4 and column 4 reads bit 0. row must lie from 0 to kRows -
    // 1, because it indexes the table directly.
    return (kR[row] >> (kColumns - 1 - column)) & 1u;
}

void RavokitMark::draw(QPainter& p, const QRectF& box, const QColor& litColour, const QColor& unlitColour)
{
    // One pitch serves both axes, which keeps the dots round and evenly spaced. A 50 by 56 box
    // gives min(10, 8) = 8 and a radius of 3.36, and the grid is centred in the box.
    const qreal pitch = std::min(box.width() / kColumns, box.height() / kRows);
    const qreal radius = pitch * 0.42;
    const QPointF origin(box.center().x() - pitch * (kColumns - 1) / 2.0,
                         box.center().y() - pitch * (kRows - 1) / 2.0);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const QColor& c = lit(column, row) ? litColour : unlitColour;
            // Fully transparent dots are skipped instead of painted.
            if (c.alpha() == 0)
                continue;
            p.setBrush(c);
            p.drawEllipse(origin + QPointF(column * pitch, row * pitch), radius, radius);
        }
    }
    p.restore();
}

QImage RavokitMark::appIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const QRectF tile(s * 0.06, s * 0.06, s * 0.88, s * 0.88);
    p.setPen(Qt::NoPen);
    p.setBrush(style::kInk);
    p.drawRoundedRect(tile, s * 0.2, s * 0.2);
    // A black window, as on the badge, behind the dots.
    const QRectF window = tile.adjusted(s * 0.1, s * 0.07, -s * 0.1, -s * 0.07);
    p.setBrush(QColor(0x12, 0x12, 0x12));
    p.drawRoundedRect(window, s * 0.08, s * 0.08);
    draw(p, window.adjusted(s * 0.06, s * 0.05, -s * 0.06, -s * 0.05), style::kRed, QColor(0x38, 0x38, 0x38));
    return image;
}

}  // namespace artgen
