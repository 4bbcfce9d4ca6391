#pragma once

#include "PngFile.h"

#include <cstdint>
#include <vector>

namespace ravokit::fonts {

/// Columns of an 11-row LED strip, bit r of a column being row r (row 0 on
/// top).
using LedColumns = std::vector<std::uint16_t>;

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
