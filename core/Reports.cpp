#include "core/Reports.h"

#include <algorithm>

namespace ravokit {

std::vector<Report> frameReports(const std::vector<std::uint8_t>& uploadImage)
{
    const size_t count = (uploadImage.size() + kReportChunkSize - 1) / kReportChunkSize;
    std::vector<Report> reports(count);
    for (size_t j = 0; j < count; ++j) {
        Report& report = reports[j];
        report.fill(0x00);  // report ID 0 and the zero fill of the last chunk
        const size_t offset = j * kReportChunkSize;
        const size_t n = std::min(kReportChunkSize, uploadImage.size() - offset);
        std::copy_n(uploadImage.begin() + static_cast<std::ptrdiff_t>(offset), n, report.begin() + 1);
    }
    return reports;
}

std::chrono::milliseconds pauseAfterReport(size_t j)
{
    return std::chrono::milliseconds(j == 0 ? 800 : 50);
}

}  // namespace ravokit
