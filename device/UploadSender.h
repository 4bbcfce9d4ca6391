#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Reports.h"
#include "device/HidDevice.h"

namespace ravokit {

/// Outcome of one transfer.
struct UploadResult {
    std::size_t total = 0;    ///< reports in the transfer
    std::size_t written = 0;  ///< reports the device took
    int firstFailedReport = -1;  ///< 0-based index of the first failed report, -1 when none
    std::string firstFailure;    ///< why it failed (hid_error text, "timed out after 2 s", ...)
    bool ok() const { return written == total; }
};

/// `SendUploadImage`: writes the reports of an upload image to the open
/// device, one after the other, pausing 800 ms after the first and 50 ms
/// after every other (the last included). A failed write does not stop the
/// transfer: every report is attempted with its pause, and the result tells
/// the first failure.
///
/// Blocks for the whole transfer; run it on a worker thread. The device must
/// not be used by anyone else meanwhile.
class UploadSender {
public:
    /// Pauses the calling thread; tests pass one that advances their clock.
    using Sleeper = std::function<void(std::chrono::milliseconds)>;
    /// After each report: how many have been attempted (1..total), the total,
    /// and whether this one was written. Runs on the sending thread.
    using Progress = std::function<void(std::size_t done, std::size_t total, bool written)>;

    /// `hid` must outlive the sender. An empty `sleep` sleeps for real.
    explicit UploadSender(HidDevice& hid, Sleeper sleep = {});

    /// Sends the given reports in order; `progress` may be empty.
    UploadResult send(const std::vector<Report>& reports, const Progress& progress = {}) const;

    /// Frames `image` into reports and sends them.
    UploadResult sendImage(const std::vector<std::uint8_t>& image, const Progress& progress = {}) const;

private:
    HidDevice& hid_;
    Sleeper sleep_;
};

}  // namespace ravokit
