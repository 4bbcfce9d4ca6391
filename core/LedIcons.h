#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ravokit {

inline constexpr int kIconCount = 23;
inline constexpr int kIconSize = 11;

/// The 23 LED icons, 11 rows each; in a row, bit 10 is column 0 (leftmost)
/// and bit 0 column 10. A set bit is a lit LED.
using IconPattern = std::array<std::uint16_t, kIconSize>;
extern const std::array<IconPattern, kIconCount> kLedIcons;

/// Whether pixel (column, row) of icon n is lit.
inline bool iconPixel(int n, int column, int row)
{
    return (kLedIcons[static_cast<size_t>(n)][static_cast<size_t>(row)] >> (10 - column)) & 1;
}

}  // namespace ravokit
