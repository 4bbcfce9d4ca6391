#pragma once

#include <string>
#include <string_view>

#include "device/HidDevice.h"

namespace ravokit {

/// The badge's USB product string.
inline constexpr std::string_view kBadgeName = "LS32 Custm HID";

/// True when `name` is the wanted name: byte for byte, case-sensitive,
/// whole text.
bool isBadgeName(std::string_view name, std::string_view wanted = kBadgeName);

/// Outcome of one search.
struct BadgeSearchResult {
    int index = -1;    ///< list index of the opened badge, -1 when not found
    std::string name;  ///< its name when found
    bool found() const { return index >= 0; }
};

/// `FindBadge`: closes the device, refreshes the list and reads each listed
/// device's details in list order until one is named `wanted`; opens that one
/// and leaves it selected. An error while examining one device is ignored
/// (that device does not match); an error while opening the match closes the
/// device and gives not-found. Errors of update() itself propagate.
BadgeSearchResult findBadge(HidDevice& hid, std::string_view wanted = kBadgeName);

}  // namespace ravokit
