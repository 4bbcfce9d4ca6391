#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ravokit {

/// A HID device made in the kernel through /dev/uhid: it has a 64-byte input
/// and a 64-byte output report without report IDs and shows up as a hidraw
/// node. Created on the USB bus, since hidapi does not list virtual-bus
/// devices.
class UhidDevice {
public:
    /// What the kernel handed over.
    struct Event {
        enum class Kind { Output, Other } kind = Kind::Other;
        std::uint32_t type = 0;            ///< the uhid event type
        std::vector<std::uint8_t> data;    ///< Output: the bytes as written, report-ID byte first
        std::uint8_t reportType = 0;       ///< Output: UHID_OUTPUT_REPORT etc.
    };

    /// Opens /dev/uhid and creates the device named `name`. Throws
    /// std::runtime_error saying what failed and why.
    explicit UhidDevice(const std::string& name);
    /// Destroys the device.
    ~UhidDevice();
    UhidDevice(const UhidDevice&) = delete;
    UhidDevice& operator=(const UhidDevice&) = delete;

    /// The /dev/uhid descriptor, readable when an event waits.
    int fd() const { return fd_; }

    /// Reads one event (blocks unless poll said it is readable). Answers the
    /// kernel's get/set report requests itself so that nobody waits on them.
    Event readEvent();

    /// Removes the device from the system, as an unplug does.
    void destroy();

private:
    void writeEvent(const void* event, std::size_t size);

    int fd_ = -1;
    bool created_ = false;
};

}  // namespace ravokit
