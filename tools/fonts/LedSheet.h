#pragma once

#include "HftFont.h"
#include "PngFile.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace ravokit::fonts {

/// Columns of an 11-row LED strip, bit r of a column being row r (row 0 on
/// top).
using LedColumns = std::vector<std::uint16_t>;

/// Sets a Windows-1252 text in a font the way the badge's rasteriser does:
/// glyph rows start at row (12 − H) / 2, every glyph is followed by one blank
/// column (except the last), codes 8 and 13 take no room.
LedColumns renderText(const HftFont& font, std::string_view cp1252Text);

/// A picture of LED strips as the badge shows them: lit LEDs red (#FF0000),
/// unlit ones dark grey (#222222), on black.
class LedSheet {
public:
    static constexpr int kRows = 11;

    /// Adds a strip below the previous one; every strip is drawn as wide as
    /// the widest.
    void addStrip(LedColumns columns);
    /// Adds `ledRows` rows of black between strips.
    void addGap(int ledRows);

    /// Paints the sheet, `pitch` pixels per LED.
    RgbImage paint(int pitch) const;

private:
    struct Item {
        LedColumns columns;
        int gap = 0;  ///< rows of black when this is a gap
    };
    std::vector<Item> items_;
};

}  // namespace ravokit::fonts
