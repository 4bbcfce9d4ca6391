#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/HidDevice.h"

struct hid_device_;

namespace ravokit {

/// The HID device component over hidapi (hidraw backend).
///
/// Writes are bounded in time: hid_write() on hidraw blocks until the kernel
/// has taken the report, and a device that stops taking reports would hold
/// the caller forever. Each write therefore runs on a short-lived thread of
/// its own that shares ownership of the open handle; the caller waits at most
/// the time limit. A write that is still stuck keeps the handle alive until
/// it returns, so closing the device never frees a handle in use; while it
/// is stuck, later writes fail at once.
class HidapiDevice : public HidDevice {
public:
    /// `writeTimeLimit`: how long one report write may take before it counts
    /// as failed.
    explicit HidapiDevice(std::chrono::milliseconds writeTimeLimit = std::chrono::seconds(2));
    ~HidapiDevice() override;

    HidapiDevice(const HidapiDevice&) = delete;
    HidapiDevice& operator=(const HidapiDevice&) = delete;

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
        std::string path;
        std::string systemName;      ///< name before the details are read
        std::string productString;   ///< as enumerated
        bool hasProductString = false;
        bool detailsRead = false;
    };
    struct WriteJob;

    const Listed& listed(int index) const;

    std::chrono::milliseconds writeTimeLimit_;
    std::vector<Listed> devices_;
    int selected_ = -1;

    mutable std::mutex handleMutex_;  ///< guards the members below
    std::shared_ptr<hid_device_> handle_;
    std::shared_ptr<WriteJob> stuckWrite_;
    std::string lastWriteError_;
};

}  // namespace ravokit
