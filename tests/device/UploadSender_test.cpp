/*
 * Drives UploadSender against FakeHidDevice to check how an image is split into reports, how
 * pauses are spaced, and what happens when writes fail. The fixture opens one fake badge and
 * stamps every write with a fake clock through the write hook. It hands the sender a pause
 * callback that only logs the delay and advances that clock, so timing is checked without real
 * sleeping. Each test builds a sender, calls sendImage once, and compares the UploadResult, the
 * fake's write log and the pause log.
 */
#include "device/UploadSender.h"
#include "device/testing/FakeHidDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace ravokit {
namespace {

using std::chrono::milliseconds;

// Byte i is i % 251 + 1, so values run from 1 to 251 and repeat every 251 bytes.
std::vector<std::uint8_t> imageOf(size_t size)
{
    std::vector<std::uint8_t> image(size);
    for (size_t i = 0; i < size; ++i)
        image[i] = static_cast<std::uint8_t>(i % 251 + 1);  // never 0, so zero fill shows
    return image;
}

// A badge that is open, a clock that moves only when the sender pauses, and
// the clock reading at every write.
struct SenderFixture : testing::Test {
    FakeHidDevice hid;
    milliseconds now{0};
    std::vector<milliseconds> writeTimes;
    std::vector<milliseconds> pauses;

    // Lists the one badge, refreshes the list, selects and opens it, then installs a hook that
    // records the clock at each write; tests may replace the hook afterwards.
    void attach(FakeDeviceEntry badge = {})
    {
        hid.setAttached({badge});
        hid.update();
        hid.setDeviceIndex(0);
        hid.setActive(true);
        hid.setWriteHook([this](const Report&) { writeTimes.push_back(now); });
    }
    UploadSender sender()
    {
        // The pause callback records the requested delay and moves now forward by it, so
        // writeTimes reflect the pauses made before each write.
        return UploadSender(hid, [this](milliseconds d) {
            pauses.push_back(d);
            now += d;
        });
    }
};

// One image size with the number of reports it must produce.
struct FramingCase {
    size_t size;
    size_t reports;
};

// Lets gtest print a case as its byte count in test names and failure messages.
void PrintTo(const FramingCase& c, std::ostream* os)
{
    *os << c.size << " bytes";
}

class SenderFraming : public SenderFixture, public testing::WithParamInterface<FramingCase> {};

TEST_P(SenderFraming, WritesEveryChunkAsA65ByteReportWithItsPause)
{
    const auto [size, count] = GetParam();
    attach();
    const std::vector<std::uint8_t> image = imageOf(size);
    std::vector<size_t> progress;
    const UploadResult result =
        sender().sendImage(image, [&](size_t done, size_t total, bool written) {
            EXPECT_EQ(total, count);
            EXPECT_TRUE(written);
            progress.push_back(done);
        });

    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.total, count);
    EXPECT_EQ(result.written, count);
    EXPECT_EQ(result.firstFailedReport, -1);

    const auto writes = hid.writes();
    // ASSERT stops the test before the loop indexes writes that do not exist.
    ASSERT_EQ(writes.size(), count);
    for (size_t j = 0; j < count; ++j) {
        const Report& r = writes[j].report;
        EXPECT_EQ(r[0], 0x00) << "report ID, report " << j;
        // Each report is a zero report-ID byte followed by kReportChunkSize image bytes, and a
        // final partial chunk is padded with zeros; for 119 bytes, report 1 carries bytes 64 to
        // 118 and then 9 zeros.
        for (size_t k = 0; k < kReportChunkSize; ++k) {
            const size_t at = j * kReportChunkSize + k;
            const std::uint8_t expected = at < size ? image[at] : 0x00;
            ASSERT_EQ(r[1 + k], expected) << "report " << j << " byte " << 1 + k;
        }
    }

    // Write j happens after 800 ms + 50 ms * (j - 1); a pause follows each, the last included.
    std::vector<milliseconds> expectedTimes, expectedPauses;
    for (size_t j = 0; j < count; ++j) {
        // For 3 reports the writes come at 0, 800 and 850 ms and the pauses are 800, 50 and 50, so
        // now ends at 900 ms.
        expectedTimes.push_back(j == 0 ? milliseconds(0) : milliseconds(800 + 50 * (j - 1)));
        expectedPauses.push_back(milliseconds(j == 0 ? 800 : 50));
    }
    EXPECT_EQ(writeTimes, expectedTimes);
    EXPECT_EQ(pauses, expectedPauses);
    EXPECT_EQ(now, milliseconds(800 + 50 * (count - 1)));

    std::vector<size_t> expectedProgress;
    for (size_t j = 1; j <= count; ++j)
        expectedProgress.push_back(j);
    EXPECT_EQ(progress, expectedProgress);
}

// Sizes at and around the chunk boundaries: exactly one chunk, a partial second chunk, exactly two
// chunks, and one byte past two.
INSTANTIATE_TEST_SUITE_P(ImageSizes, SenderFraming,
                         testing::Values(FramingCase{64, 1}, FramingCase{119, 2}, FramingCase{128, 2},
                                         FramingCase{129, 3}),
                         [](const testing::TestParamInfo<FramingCase>& info) {
                             return "bytes" + std::to_string(info.param.size);
                         });

TEST_F(SenderFixture, AFailedWriteInTheMiddleDoesNotStopTheTransfer)
{
    FakeDeviceEntry badge;
    // writeFailsAt counts reports from 0, which matches firstFailedReport 2 and the third outcome
    // being false.
    badge.writeFailsAt = 2;
    badge.writeError = "Broken pipe";
    attach(badge);
    std::vector<bool> outcomes;
    const UploadResult result = sender().sendImage(
        imageOf(5 * 64), [&](size_t, size_t, bool written) { outcomes.push_back(written); });

    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.total, 5u);
    EXPECT_EQ(result.written, 4u);
    EXPECT_EQ(result.firstFailedReport, 2);
    EXPECT_EQ(result.firstFailure, "Broken pipe");
    EXPECT_EQ(hid.writes().size(), 5u) << "every report attempted";
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true, false, true, true}));
    // One 800 ms pause plus four 50 ms pauses for five reports, whether or not a write failed.
    EXPECT_EQ(now, milliseconds(800 + 4 * 50)) << "every pause made";
}

TEST_F(SenderFixture, ADeviceGoneMidwayFailsEveryRemainingWriteAndKeepsTheFirstReason)
{
    FakeDeviceEntry badge;
    badge.writeFailsAt = 1;
    // With writeFailsOnward set, every write from report 1 on fails.
    badge.writeFailsOnward = true;
    badge.writeError = "No such device";
    attach(badge);
    // Replaces the fixture hook: once the third write is recorded the device is closed, so the
    // fourth write is attempted with no device open.
    hid.setWriteHook([&](const Report&) {
        writeTimes.push_back(now);
        if (writeTimes.size() == 3)
            hid.setActive(false);  // the handle goes away as well
    });
    const UploadResult result = sender().sendImage(imageOf(4 * 64));
    EXPECT_EQ(result.written, 1u);
    EXPECT_EQ(result.firstFailedReport, 1);
    // firstFailure keeps the message from report 1, although the last failure gives a different
    // reason.
    EXPECT_EQ(result.firstFailure, "No such device");
    const auto writes = hid.writes();
    ASSERT_EQ(writes.size(), 4u);
    // A device value of -1 in the write log marks the attempt made after the close.
    EXPECT_EQ(writes[3].device, -1) << "attempted even with no device open";
    EXPECT_EQ(hid.lastWriteError(), "no device is open");
    EXPECT_EQ(pauses.size(), 4u);
}

TEST_F(SenderFixture, NoDeviceOpenFailsEveryReportWithTheReason)
{
    // attach is not called, so nothing is open; 100 bytes still make 2 reports and both pauses are
    // made, 800 + 50 = 850 ms.
    const UploadResult result = sender().sendImage(imageOf(100));
    EXPECT_EQ(result.total, 2u);
    EXPECT_EQ(result.written, 0u);
    EXPECT_EQ(result.firstFailedReport, 0);
    EXPECT_EQ(result.firstFailure, "no device is open");
    EXPECT_EQ(now, milliseconds(850));
}

}  // namespace
}  // namespace ravokit
