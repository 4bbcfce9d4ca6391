/*
 * Finds the badge by name among the listed HID devices and opens it, reading each device's details
 * first so deviceName gives its product string rather than the system name.
 */
#include "device/BadgeFinder.h"

#include <exception>

namespace ravokit {

bool isBadgeName(std::string_view name, std::string_view wanted)
{
    return name == wanted;
}

BadgeSearchResult findBadge(HidDevice& hid, std::string_view wanted)
{
    // Starting closed means a failed search leaves no device open.
    hid.setActive(false);
    hid.update();
    const int count = hid.deviceCount();
    if (count == 0)
        return {};

    int match = -1;
    for (int i = 0; i < count; ++i) {
        try {
            hid.setDeviceIndex(i);
            hid.updateDeviceDetails();
            // The first match in list order wins; later devices with the same name are never
            // examined.
            if (isBadgeName(hid.deviceName(i), wanted)) {
                match = i;
                break;
            }
        } catch (const std::exception&) {
            // A device that cannot be examined is simply not the badge.
        }
    }
    if (match < 0)
        return {};

    try {
        hid.setDeviceIndex(match);
        hid.setActive(true);
        return {match, hid.deviceName(match)};
    } catch (const std::exception&) {
        hid.setActive(false);
        return {};
    }
}

}  // namespace ravokit
