/*
 * Lists HID devices for `ravokit-cli list` in namespace ravokit, with literal exit codes: 0 for
 * success, 1 for an error, 2 for any argument. The listing matches cli::listHidDevices line for
 * line. runListCommand checks the arguments, opens an HidapiDevice and turns any exception into
 * status 1.
 */
#include "cli/ListCommand.h"

#include "device/BadgeFinder.h"
#include "device/HidapiDevice.h"

#include <exception>
#include <ostream>

namespace ravokit {

int listHidDevices(HidDevice& hid, std::ostream& out)
{
    hid.update();
    const int count = hid.deviceCount();
    if (count == 0) {
        out << "no HID devices\n";
        return 0;
    }
    bool badgeSeen = false;
    for (int i = 0; i < count; ++i) {
        out << hid.devicePath(i) << '\t';
        try {
            hid.setDeviceIndex(i);
            hid.updateDeviceDetails();
            const std::string name = hid.deviceName(i);
            out << '"' << name << '"';
            // Only the first badge-named device is marked.
            if (!badgeSeen && isBadgeName(name)) {
                badgeSeen = true;
                out << "\tbadge";
            }
        } catch (const std::exception& e) {
            out << "(" << e.what() << ")";
        }
        out << '\n';
    }
    return 0;
}

int runListCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // Any argument is refused with status 2 before a device is created.
    if (!args.empty()) {
        err << "ravokit-cli list: takes no arguments\n";
        return 2;
    }
    // An exception thrown while constructing the device or listing it becomes status 1 with its
    // message; a single device's failure is already caught inside listHidDevices.
    try {
        HidapiDevice hid;
        return listHidDevices(hid, out);
    } catch (const std::exception& e) {
        err << "ravokit-cli list: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace ravokit
