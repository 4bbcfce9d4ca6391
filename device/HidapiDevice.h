#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/BoundedWriter.h"
#include "device/HidDevice.h"

struct hid_device_;

namespace ravokit {

/// The HID device component over hidapi (hidraw backend).
///
/// Writes are bounded in time (BoundedWriter): a device that stops taking
/// reports would otherwise hold the caller forever. The write thread shares
/// ownership of the open handle, so closing the device while a write overran
/// never frees a handle in use: hid_close runs when that write returns.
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
    const Listed& listed(int index) const;

    std::vector<Listed> devices_;
    int selected_ = -1;

    BoundedWriter writer_;
    mutable std::mutex handleMutex_;  ///< guards the members below
    std::shared_ptr<hid_device_> handle_;
    std::string lastWriteError_;
};

}  // namespace ravokit
