/*
 * Tests how an upload image is split into reports. Each Report is report id 0 followed by
 * kReportChunkSize bytes of the image, and the last chunk is zero-filled. pauseAfterReport gives
 * the wait after each report that is sent.
 */
#include "core/Reports.h"

#include <gtest/gtest.h>

#include <numeric>

namespace ravokit {
namespace {

std::vector<std::uint8_t> counting(size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    // Bytes count up from 1, so a misplaced byte or a wrongly zeroed byte shows.
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{1});
    return bytes;
}

TEST(Reports, ChunksOf64AfterReportIdZeroWithZeroFill)
{
    const struct {
        size_t size;
        size_t reports;
        size_t bytesInLast;
    } cases[] = {{64, 1, 64}, {119, 2, 55}, {128, 2, 64}, {129, 3, 1}, {1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const std::vector<std::uint8_t> image = counting(c.size);
        const std::vector<Report> reports = frameReports(image);
        ASSERT_EQ(reports.size(), c.reports);
        for (size_t j = 0; j < reports.size(); ++j) {
            EXPECT_EQ(reports[j][0], 0x00);
            for (size_t k = 0; k < kReportChunkSize; ++k) {
                const size_t at = j * kReportChunkSize + k;
                EXPECT_EQ(reports[j][1 + k], at < image.size() ? image[at] : 0) << j << ":" << k;
            }
        }
    }
    // An empty image gives no reports at all, not one report of padding.
    EXPECT_TRUE(frameReports({}).empty());
}

TEST(Reports, PausesAre800AfterTheFirstAnd50AfterEveryOther)
{
    using std::chrono::milliseconds;
    EXPECT_EQ(pauseAfterReport(0), milliseconds(800));
    EXPECT_EQ(pauseAfterReport(1), milliseconds(50));
    EXPECT_EQ(pauseAfterReport(2), milliseconds(50));
}

}  // namespace
}  // namespace ravokit
