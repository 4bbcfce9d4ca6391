/*
 * Stacks strips and gaps from top to bottom in the order they were added and paints them as
 * smoothed LED discs. paint first sizes the picture from the widest strip and the total rows. It
 * then works out one coverage table for a pitch × pitch cell and shades every LED cell of every
 * strip with it.
 */
#include "LedSheet.h"

#include <algorithm>

namespace ravokit::fonts {

void LedSheet::addStrip(LedColumns columns) { items_.push_back({std::move(columns), 0}); }

void LedSheet::addGap(int ledRows) { items_.push_back({{}, ledRows}); }

RgbImage LedSheet::paint(int pitch) const
{
    constexpr int kMargin = 1;  // LEDs of black around the strips
    size_t width = 0;
    // Each strip takes kRows LED rows and each gap its own count: one strip, a gap of 3 and
    // another strip give 2 + 11 + 3 + 11 = 27 rows.
    int rows = 2 * kMargin;
    for (const Item& item : items_) {
        width = std::max(width, item.columns.size());
        rows += item.gap ? item.gap : kRows;
    }
    RgbImage image(int(width + 2 * kMargin) * pitch, rows * pitch);

    // Each LED is a disc filling most of its cell, edges smoothed by 4 × 4
    // samples a pixel.
    const double radius = pitch * 0.42;
    const double centre = pitch / 2.0;
    std::vector<double> cover(size_t(pitch) * size_t(pitch));
    for (int y = 0; y < pitch; ++y)
        for (int x = 0; x < pitch; ++x) {
            // Counts how many of the 16 sub-sample centres fall inside the disc of radius 0.42 ×
            // pitch; cover is that count as a fraction from 0 to 1.
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double dx = x + (sx + 0.5) / 4 - centre;
                    const double dy = y + (sy + 0.5) / 4 - centre;
                    inside += dx * dx + dy * dy <= radius * radius;
                }
            cover[size_t(y * pitch + x)] = inside / 16.0;
        }
    // Scales each 8-bit channel by its coverage with rounding, so a disc's edge fades its colour
    // into the black around it.
    auto shade = [](std::uint32_t rgb, double k) {
        auto part = [&](int shift) { return std::uint32_t(((rgb >> shift) & 0xFF) * k + 0.5) << shift; };
        return part(16) | part(8) | part(0);
    };

    int ledRow = kMargin;
    for (const Item& item : items_) {
        if (item.gap) {
            ledRow += item.gap;
            continue;
        }
        for (int r = 0; r < kRows; ++r)
            for (size_t c = 0; c < width; ++c) {
                // Columns past the end of a shorter strip are drawn as unlit LEDs, which pads
                // every strip to the full width.
                const bool lit = c < item.columns.size() && ((item.columns[c] >> r) & 1);
                const std::uint32_t colour = lit ? 0xFF0000 : 0x222222;
                const int x0 = int(c + kMargin) * pitch;
                const int y0 = (ledRow + r) * pitch;
                for (int y = 0; y < pitch; ++y)
                    for (int x = 0; x < pitch; ++x)
                        image.set(x0 + x, y0 + y, shade(colour, cover[size_t(y * pitch + x)]));
            }
        ledRow += kRows;
    }
    return image;
}

}  // namespace ravokit::fonts
