/*
 * Implements the HID device component over hidapi. update() builds the device list from one
 * enumeration, the selection indexes into that list, and setActive opens the selected path into a
 * shared handle. A device is named by its enumerated product string once updateDeviceDetails marks
 * it read, and by a vendor and product description before that. Writes copy the handle under
 * handleMutex_ and run through the BoundedWriter, so the write thread keeps the handle alive even
 * if the device is closed meanwhile.
 */
#include "device/HidapiDevice.h"

#include <hidapi/hidapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>

namespace ravokit {

namespace {

// Product strings and hidapi's error texts are wide strings; the list holds UTF-8.
std::string toUtf8(const wchar_t* text)
{
    std::string out;
    if (!text)
        return out;
    for (; *text; ++text) {
        auto c = static_cast<char32_t>(*text);
        // Each code point is encoded by its range; e.g. U+00E9 gives 0xC3 (0xC0 | 0xE9 >> 6), then
        // 0xA9 (0x80 | 0x29).
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string errorText(hid_device* dev, const char* fallback)
{
    std::string text = toUtf8(hid_error(dev));
    // When hidapi gives no text or "Success", the caller's fallback says more than hidapi does.
    return text.empty() || text == "Success" ? std::string(fallback) : text;
}

}  // namespace

HidapiDevice::HidapiDevice(std::chrono::milliseconds writeTimeLimit)
    : writer_(writeTimeLimit)
{
    // Idempotent; hidapi keeps no per-user state worth undoing with hid_exit.
    if (hid_init() != 0)
        throw HidError("cannot initialise hidapi: " + errorText(nullptr, "unknown error"));
}

HidapiDevice::~HidapiDevice()
{
    setActive(false);
}

void HidapiDevice::setActive(bool active)
{
    if (!active) {
        std::lock_guard lock(handleMutex_);
        handle_.reset();  // a stuck write still holds its own reference
        return;
    }
    // listed() throws HidError when nothing is selected, so opening without a selection fails
    // before hid_open_path.
    const Listed& dev = listed(selected_);
    hid_device* opened = hid_open_path(dev.path.c_str());
    if (!opened)
        throw HidError("cannot open " + dev.path + ": " + errorText(nullptr, "unknown error"));
    std::lock_guard lock(handleMutex_);
    // Replacing the handle drops this object's reference to any earlier one; hid_close runs when
    // its last owner lets go.
    handle_.reset(opened, hid_close);
    // A newly opened handle need not wait for an overrun write on the previous one.
    writer_.forgetStuck();
}

bool HidapiDevice::active() const
{
    std::lock_guard lock(handleMutex_);
    return handle_ != nullptr;
}

void HidapiDevice::update()
{
    devices_.clear();
    // The rebuilt list invalidates old indices, so the selection is cleared.
    selected_ = -1;
    hid_device_info* all = hid_enumerate(0, 0);
    for (hid_device_info* info = all; info; info = info->next) {
        Listed dev;
        dev.path = info->path ? info->path : "";
        // hidapi lists a device once per top-level collection; it is one device to open.
        if (std::any_of(devices_.begin(), devices_.end(), [&](const Listed& d) { return d.path == dev.path; }))
            continue;
        char description[64];
        // e.g. vendor 0x1234 and product 0xabcd give "HID device 1234:abcd".
        std::snprintf(description, sizeof description, "HID device %04x:%04x", info->vendor_id,
                      info->product_id);
        dev.systemName = description;
        dev.hasProductString = info->product_string != nullptr;
        dev.productString = toUtf8(info->product_string);
        devices_.push_back(std::move(dev));
    }
    hid_free_enumeration(all);
}

int HidapiDevice::deviceCount() const
{
    return static_cast<int>(devices_.size());
}

void HidapiDevice::setDeviceIndex(int index)
{
    selected_ = index >= 0 && index < deviceCount() ? index : -1;
}

int HidapiDevice::deviceIndex() const
{
    return selected_;
}

void HidapiDevice::updateDeviceDetails()
{
    if (selected_ < 0)
        throw HidError("no HID device is selected");
    // selected_ is -1 or in range, since setDeviceIndex clamps it and update clears it along with
    // the list.
    Listed& dev = devices_[static_cast<std::size_t>(selected_)];
    if (!dev.hasProductString)
        throw HidError("cannot read the product string of " + dev.path);
    // Nothing is read from the device here; the string came from enumeration, and the flag only
    // switches which name deviceName returns.
    dev.detailsRead = true;
}

std::string HidapiDevice::deviceName(int index) const
{
    const Listed& dev = listed(index);
    return dev.detailsRead ? dev.productString : dev.systemName;
}

std::string HidapiDevice::devicePath(int index) const
{
    return listed(index).path;
}

bool HidapiDevice::writeReport(const Report& report)
{
    std::shared_ptr<hid_device_> handle;
    {
        std::lock_guard lock(handleMutex_);
        // The copy made under the lock keeps the handle open through the write even if
        // setActive(false) runs meanwhile.
        handle = handle_;
    }
    std::string error = "no device is open";
    if (handle) {
        // The handle and report are captured by value, so both stay alive on the write thread if
        // the write overruns.
        error = writer_.run([handle, report]() -> std::string {
            const int written = hid_write(handle.get(), report.data(), report.size());
            if (written < 0)
                return errorText(handle.get(), "write failed");
            if (static_cast<std::size_t>(written) != report.size())
                return "only " + std::to_string(written) + " of " + std::to_string(report.size()) +
                       " bytes written";
            return {};
        });
    }
    std::lock_guard lock(handleMutex_);
    lastWriteError_ = error;
    return error.empty();
}

std::string HidapiDevice::lastWriteError() const
{
    std::lock_guard lock(handleMutex_);
    return lastWriteError_;
}

const HidapiDevice::Listed& HidapiDevice::listed(int index) const
{
    if (index < 0 || index >= deviceCount())
        throw HidError(index < 0 ? std::string("no HID device is selected")
                                 : "no HID device at index " + std::to_string(index));
    return devices_[static_cast<std::size_t>(index)];
}

}  // namespace ravokit
