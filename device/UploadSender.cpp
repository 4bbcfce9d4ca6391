/*
 * Sends reports one by one through the HID device, counting the written ones and keeping only the
 * first failure. After each report it calls progress and then sleeps for that index's
 * pauseAfterReport.
 */
#include "device/UploadSender.h"

#include <thread>

namespace ravokit {

UploadSender::UploadSender(HidDevice& hid, Sleeper sleep)
    : hid_(hid), sleep_(std::move(sleep))
{
    if (!sleep_)
        sleep_ = [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); };
}

UploadResult UploadSender::send(const std::vector<Report>& reports, const Progress& progress) const
{
    UploadResult result;
    result.total = reports.size();
    for (std::size_t j = 0; j < reports.size(); ++j) {
        const bool written = hid_.writeReport(reports[j]);
        if (written) {
            ++result.written;
        } else if (result.firstFailedReport < 0) {
            result.firstFailedReport = static_cast<int>(j);
            result.firstFailure = hid_.lastWriteError();
            // A failed write whose device gave no reason still gets a non-empty failure text.
            if (result.firstFailure.empty())
                result.firstFailure = "write failed";
        }
        if (progress)
            progress(j + 1, reports.size(), written);
        sleep_(pauseAfterReport(j));
    }
    // e.g. three reports with the second failing give total 3, written 2, firstFailedReport 1 and
    // ok() false.
    return result;
}

UploadResult UploadSender::sendImage(const std::vector<std::uint8_t>& image, const Progress& progress) const
{
    return send(frameReports(image), progress);
}

}  // namespace ravokit
