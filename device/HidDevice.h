#pragma once

#include <stdexcept>
#include <string>

#include "core/Reports.h"

namespace ravokit {

/// Error of the HID layer; what() says what failed and why (hidapi's
/// hid_error text, or the system's message).
class HidError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The HID device component: a list of attached HID devices, one selected
/// device, and at most one open device that output reports are written to.
///
/// All calls but writeReport() belong to one thread (the UI thread).
/// writeReport() may run on a worker thread while the owner makes no other
/// call; implementations keep the open handle safe for that.
class HidDevice {
public:
    virtual ~HidDevice() = default;

    /// Opens the selected device (true) for writing output reports, shared
    /// with other programs, or closes the open device (false; nothing
    /// happens when none is open). Opening throws HidError when the device
    /// cannot be opened or none is selected.
    virtual void setActive(bool active) = 0;

    /// True while a device is open.
    virtual bool active() const = 0;

    /// Enumerates the HID devices attached now. Until its details are read,
    /// each device is listed under a name the system gives it.
    virtual void update() = 0;

    /// Number of listed devices.
    virtual int deviceCount() const = 0;

    /// Selects listed device `index`; an index out of range selects none.
    virtual void setDeviceIndex(int index) = 0;

    /// The selected device's index, or -1 when none is selected.
    virtual int deviceIndex() const = 0;

    /// Reads the selected device's USB product string, which from then on is
    /// its name in the list. Throws HidError when none is selected or the
    /// string cannot be read.
    virtual void updateDeviceDetails() = 0;

    /// Name of listed device `index` (UTF-8). Throws HidError when the index
    /// is out of range.
    virtual std::string deviceName(int index) const = 0;

    /// System path of listed device `index` (e.g. /dev/hidraw0), for
    /// diagnostics. Throws HidError when the index is out of range.
    virtual std::string devicePath(int index) const = 0;

    /// Writes one 65-byte output report (report ID first) to the open device
    /// and returns true when it was written completely. Returns false at
    /// once when no device is open, when the write fails, or when it has not
    /// completed within the time limit; lastWriteError() then says why.
    virtual bool writeReport(const Report& report) = 0;

    /// Why the last failed writeReport() failed; empty after a success.
    virtual std::string lastWriteError() const = 0;
};

}  // namespace ravokit
