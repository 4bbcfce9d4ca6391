#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "device/HidDevice.h"

namespace ravokit {

/// One device the fake lists, with the faults it shows.
struct FakeDeviceEntry {
    std::string productString;           ///< the name once its details are read
    std::string path;                    ///< empty: "/dev/hidrawN" by position
    bool detailsThrow = false;           ///< updateDeviceDetails() throws
    bool openFails = false;              ///< setActive(true) throws
    int writeFailsAt = -1;               ///< 0-based write to this device that fails (-1: none)
    bool writeFailsOnward = false;       ///< ... and every write after it (device gone)
    std::string writeError = "I/O error";  ///< lastWriteError() of a failed write
};

/// A recording HidDevice for tests: lists a table of devices, fails where the
/// table says, and records every call and every written report.
///
/// The attached table takes effect at the next update(), as with real
/// hardware. writeReport() may run on another thread; the records are locked.
class FakeHidDevice : public HidDevice {
public:
    /// One writeReport() call.
    struct Write {
        int device = -1;  ///< index in the list at the time, -1 when none was open
        Report report{};
        bool ok = false;
    };

    explicit FakeHidDevice(std::vector<FakeDeviceEntry> attached = {});

    /// Replaces the attached devices; the list changes at the next update().
    void setAttached(std::vector<FakeDeviceEntry> attached);

    /// Called inside every writeReport(), before it returns (e.g. to read a
    /// test clock); may be empty.
    void setWriteHook(std::function<void(const Report&)> hook);

    /// Every call so far, as text: "setActive(false)", "update()",
    /// "deviceCount()", "setDeviceIndex(2)", "updateDeviceDetails()",
    /// "deviceName(1)", "writeReport()" ...
    std::vector<std::string> calls() const;
    void clearCalls();

    /// Every writeReport() so far, in order.
    std::vector<Write> writes() const;

    /// Index of the open device, -1 when none.
    int openDevice() const;

    void setActive(bool active) override;
    bool active() const override;
    void update() override;
    int deviceCount() const override;
    void setDeviceIndex(int index) override;
    int deviceIndex() const override;
    void updateDeviceDetails() override;
    std::string deviceName(int index) const override;
    std::string devicePath(int index) const override;
    bool writeReport(const Report& report) override;
    std::string lastWriteError() const override;

private:
    struct Listed {
        FakeDeviceEntry entry;
        bool detailsRead = false;
        int writesSoFar = 0;
    };
    void record(std::string call) const;
    const Listed& listed(int index) const;

    mutable std::mutex mutex_;
    std::vector<FakeDeviceEntry> attached_;
    std::vector<Listed> devices_;
    int selected_ = -1;
    int open_ = -1;
    std::string lastWriteError_;
    std::function<void(const Report&)> writeHook_;
    mutable std::vector<std::string> calls_;
    std::vector<Write> writes_;
};

}  // namespace ravokit
