/*
 * Splits an upload image into 65-byte HID reports and gives the pause to keep after each one.
 */
#include "core/Reports.h"

#include <algorithm>

namespace ravokit {

std::vector<Report> frameReports(const std::vector<std::uint8_t>& uploadImage)
{
    std::vector<Report> reports;
    for (size_t offset = 0; offset < uploadImage.size(); offset += kReportChunkSize) {
        // Zero-initialised, so byte 0 is report ID 0 and a short last chunk is padded. Example:
        // 150 bytes give three reports, the last holding 22.
        Report report{};
        const size_t n = std::min(kReportChunkSize, uploadImage.size() - offset);
        std::copy_n(uploadImage.begin() + static_cast<std::ptrdiff_t>(offset), n, report.begin() + 1);
        reports.push_back(report);
    }
    return reports;
}

std::chrono::milliseconds pauseAfterReport(size_t j)
{
    return std::chrono::milliseconds(j == 0 ? 800 : 50);
}

}  // namespace ravokit
