#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ravokit {

/// One of the three messages the badge keeps, with the choices that decide
/// how the badge shows it. Only 0, 1 and 2 mean something in the integer
/// fields; other values are kept as read and written back unchanged.
struct MessageSlot {
    std::string text;       ///< Windows-1252 bytes; may hold icon codes "^NN"
    std::int32_t font = 0;      ///< 0 Big, 1 Normal, 2 Small
    std::int32_t showmode = 0;  ///< 0 Roll left, 1 Static, 2 Flash
    std::int32_t speed = 0;     ///< 0 Slow, 1 Normal, 2 Fast
};

inline constexpr int kSlotCount = 3;

/// The whole document: slots 0, 1 and 2.
using MessageSet = std::array<MessageSlot, kSlotCount>;

/// Labels the editor shows for the values 0, 1 and 2 of each field.
inline constexpr std::array<const char*, 3> kFontLabels = {"Big", "Normal", "Small"};
inline constexpr std::array<const char*, 3> kShowModeLabels = {"Roll left", "Static", "Flash"};
inline constexpr std::array<const char*, 3> kSpeedLabels = {"Slow", "Normal", "Fast"};

}  // namespace ravokit
