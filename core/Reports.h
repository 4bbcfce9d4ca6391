#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ravokit {

/// One HID output report: the report ID (always 0) and 64 bytes of the
/// upload image.
inline constexpr size_t kReportChunkSize = 64;
inline constexpr size_t kReportSize = 1 + kReportChunkSize;
using Report = std::array<std::uint8_t, kReportSize>;
static_assert(sizeof(Report) == 65, "the badge takes 65-byte output reports");

/// Cuts the upload image into reports: chunk j is bytes 64j to 64j + 63 after
/// the report ID 0; the last chunk is filled up with zeros. An empty image
/// gives no report.
std::vector<Report> frameReports(const std::vector<std::uint8_t>& uploadImage);

/// The pause after report j: 800 ms after the first, which lets the badge
/// take in the header, and 50 ms after every other, the last included.
std::chrono::milliseconds pauseAfterReport(size_t j);

}  // namespace ravokit
