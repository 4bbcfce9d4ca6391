/*
 * Stands in for the HID device in tests. attached_ describes devices and their scripted failures,
 * update() copies them into devices_, and each call of interest is appended to calls_ so tests can
 * check order. One mutex guards all state, so writeReport may run on a sender thread while tests
 * read calls() and writes(). Writes are logged with the open index and outcome, and an optional
 * hook sees each report.
 */
#include "device/testing/FakeHidDevice.h"

namespace ravokit {

FakeHidDevice::FakeHidDevice(std::vector<FakeDeviceEntry> attached)
    : attached_(std::move(attached))
{
}

void FakeHidDevice::setAttached(std::vector<FakeDeviceEntry> attached)
{
    std::lock_guard lock(mutex_);
    // Takes effect only at the next update(); the current list is left as it is.
    attached_ = std::move(attached);
}

void FakeHidDevice::setWriteHook(std::function<void(const Report&)> hook)
{
    std::lock_guard lock(mutex_);
    writeHook_ = std::move(hook);
}

std::vector<std::string> FakeHidDevice::calls() const
{
    std::lock_guard lock(mutex_);
    return calls_;
}

void FakeHidDevice::clearCalls()
{
    std::lock_guard lock(mutex_);
    calls_.clear();
}

std::vector<FakeHidDevice::Write> FakeHidDevice::writes() const
{
    std::lock_guard lock(mutex_);
    return writes_;
}

int FakeHidDevice::openDevice() const
{
    std::lock_guard lock(mutex_);
    return open_;
}

void FakeHidDevice::setActive(bool active)
{
    std::lock_guard lock(mutex_);
    record(active ? "setActive(true)" : "setActive(false)");
    if (!active) {
        open_ = -1;
        return;
    }
    // Both failing cases throw after the call is recorded and leave open_ unchanged.
    const Listed& dev = listed(selected_);
    if (dev.entry.openFails)
        throw HidError("cannot open " + dev.entry.path + ": Permission denied");
    open_ = selected_;
}

bool FakeHidDevice::active() const
{
    std::lock_guard lock(mutex_);
    return open_ >= 0;
}

void FakeHidDevice::update()
{
    std::lock_guard lock(mutex_);
    record("update()");
    devices_.clear();
    selected_ = -1;
    for (const FakeDeviceEntry& entry : attached_) {
        // Rebuilding the list also resets each device's writesSoFar and detailsRead.
        Listed dev{entry};
        if (dev.entry.path.empty())
            dev.entry.path = "/dev/hidraw" + std::to_string(devices_.size());
        devices_.push_back(std::move(dev));
    }
}

int FakeHidDevice::deviceCount() const
{
    std::lock_guard lock(mutex_);
    record("deviceCount()");
    return static_cast<int>(devices_.size());
}

void FakeHidDevice::setDeviceIndex(int index)
{
    std::lock_guard lock(mutex_);
    record("setDeviceIndex(" + std::to_string(index) + ")");
    selected_ = index >= 0 && index < static_cast<int>(devices_.size()) ? index : -1;
}

int FakeHidDevice::deviceIndex() const
{
    std::lock_guard lock(mutex_);
    return selected_;
}

void FakeHidDevice::updateDeviceDetails()
{
    std::lock_guard lock(mutex_);
    record("updateDeviceDetails()");
    if (selected_ < 0)
        throw HidError("no HID device is selected");
    Listed& dev = devices_[static_cast<std::size_t>(selected_)];
    if (dev.entry.detailsThrow)
        throw HidError("cannot read the product string of " + dev.entry.path);
    dev.detailsRead = true;
}

std::string FakeHidDevice::deviceName(int index) const
{
    std::lock_guard lock(mutex_);
    record("deviceName(" + std::to_string(index) + ")");
    const Listed& dev = listed(index);
    // Until details are read, every device has the same placeholder name, so a name search must
    // read details before it can match.
    return dev.detailsRead ? dev.entry.productString : "HID-compliant device";
}

std::string FakeHidDevice::devicePath(int index) const
{
    std::lock_guard lock(mutex_);
    return listed(index).entry.path;
}

bool FakeHidDevice::writeReport(const Report& report)
{
    std::unique_lock lock(mutex_);
    record("writeReport()");
    Write write{open_, report, false};
    if (open_ < 0) {
        lastWriteError_ = "no device is open";
    } else {
        Listed& dev = devices_[static_cast<std::size_t>(open_)];
        // Counts every write to this device, failed ones included.
        const int n = dev.writesSoFar++;
        const int failAt = dev.entry.writeFailsAt;
        // e.g. with writeFailsAt 2, only the third write fails, or every write from the third on
        // when writeFailsOnward is set; a negative value never fails.
        const bool fails = failAt >= 0 && (n == failAt || (dev.entry.writeFailsOnward && n > failAt));
        write.ok = !fails;
        lastWriteError_ = fails ? dev.entry.writeError : std::string();
    }
    writes_.push_back(write);
    auto hook = writeHook_;
    // The hook runs unlocked so it can call back into the fake without deadlocking on the
    // non-recursive mutex.
    lock.unlock();
    if (hook)
        hook(report);
    return write.ok;
}

std::string FakeHidDevice::lastWriteError() const
{
    std::lock_guard lock(mutex_);
    return lastWriteError_;
}

void FakeHidDevice::record(std::string call) const
{
    // Every caller already holds mutex_, so record takes no lock of its own.
    calls_.push_back(std::move(call));
}

const FakeHidDevice::Listed& FakeHidDevice::listed(int index) const
{
    if (index < 0 || index >= static_cast<int>(devices_.size()))
        throw HidError(index < 0 ? std::string("no HID device is selected")
                                 : "no HID device at index " + std::to_string(index));
    return devices_[static_cast<std::size_t>(index)];
}

}  // namespace ravokit
