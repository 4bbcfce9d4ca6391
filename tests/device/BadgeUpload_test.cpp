/*
 * Tests BadgeUpload, which rebuilds an upload image from the HID reports sent to the badge. Each
 * report fed must be 65 bytes long with report ID 0. The first report of an upload must carry the
 * magic header, whose lengths give the image size. Once that many bytes have arrived, the image is
 * complete and the fill after it is dropped. Malformed reports are refused with a message and
 * leave nothing received; describe lists each message's mode, flag and length with a drawing of
 * its bitmap, and warns when the fill is not zero.
 */
#include "BadgeUpload.h"

#include "core/Reports.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ravokit {
namespace {

// An upload image: header with the given lengths (groups) and mode bytes,
// then `groups` * 11 bitmap bytes of 0xFF.
std::vector<std::uint8_t> uploadImage(std::vector<int> lengths, std::vector<std::uint8_t> modes,
                                      std::uint8_t flash = 0)
{
    // The 64-byte header is zero except for the magic, the flag byte at 6, one mode byte per
    // message from 8, and each length split into a high and a low byte from 16.
    std::vector<std::uint8_t> image(64, 0);
    image[0] = 'w', image[1] = 'a', image[2] = 'n', image[3] = 'g';
    image[6] = flash;
    int groups = 0;
    for (size_t n = 0; n < lengths.size(); ++n) {
        image[8 + n] = modes[n];
        image[16 + 2 * n] = static_cast<std::uint8_t>(lengths[n] >> 8);
        image[17 + 2 * n] = static_cast<std::uint8_t>(lengths[n] & 0xFF);
        groups += lengths[n];
    }
    // Lengths count 11-byte groups, and every bitmap byte is 0xFF.
    image.insert(image.end(), static_cast<size_t>(groups) * 11, 0xFF);
    return image;
}

std::vector<std::uint8_t> asUhidReport(const Report& r)
{
    // Copies the whole Report, ID byte included, in the form a raw report arrives.
    return std::vector<std::uint8_t>(r.begin(), r.end());
}

TEST(BadgeUpload, ReassemblesTheImageTheHeaderAnnounces)
{
    const std::vector<std::uint8_t> image = uploadImage({5, 0, 3}, {0x60, 0x74, 0x54}, 0x02);
    const std::vector<Report> reports = frameReports(image);
    // 5 + 0 + 3 = 8 groups are 88 bytes, so 64 + 88 = 152 bytes in all, which fill three reports.
    ASSERT_EQ(reports.size(), 3u);  // 64 + 88 = 152 bytes
    BadgeUpload upload;
    // Each accepted report returns no error, and the upload stays incomplete until the last one.
    for (size_t j = 0; j < reports.size(); ++j) {
        EXPECT_FALSE(upload.complete());
        EXPECT_EQ(upload.feed(asUhidReport(reports[j])), std::nullopt);
    }
    ASSERT_TRUE(upload.complete());
    EXPECT_EQ(upload.image(), image) << "cut to the announced size, the fill dropped";
    EXPECT_EQ(upload.message(0).length, 5);
    EXPECT_EQ(upload.message(2).bitmap.size(), 33u);
    // Flag byte 0x02 sets bit 1, so message 1 is the one flagged.
    EXPECT_TRUE(upload.message(1).flash);

    const std::string text = upload.describe();
    EXPECT_NE(text.find("message 0: mode 0x60, roll left, speed normal, flash no, length 5"), std::string::npos)
        << text;
    EXPECT_NE(text.find("message 1: mode 0x74, flash, speed fast, flash yes, length 0"), std::string::npos)
        << text;
    EXPECT_NE(text.find("message 2: mode 0x54, static, speed slow"), std::string::npos) << text;
    // The drawing must contain a line of two spaces, then 24 '#' characters, then a newline.
    EXPECT_NE(text.find("  " + std::string(24, '#') + "\n"), std::string::npos) << "rows of the LED image";
    EXPECT_EQ(text.find("warning"), std::string::npos) << text;

    // The next report starts a new upload.
    const std::vector<Report> second = frameReports(uploadImage({}, {}));
    // An image with no messages is the 64-byte header alone, so one report completes it; a header
    // arriving after a complete upload starts a new one.
    EXPECT_EQ(upload.feed(asUhidReport(second[0])), std::nullopt);
    EXPECT_TRUE(upload.complete());
    EXPECT_EQ(upload.image().size(), 64u);
}

struct BadReport {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* error;
};

void PrintTo(const BadReport& c, std::ostream* os)
{
    *os << c.what;
}

class BadgeUploadRefuses : public testing::TestWithParam<BadReport> {};

TEST_P(BadgeUploadRefuses, MalformedReports)
{
    BadgeUpload upload;
    const auto error = upload.feed(GetParam().bytes);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, GetParam().error);
    EXPECT_FALSE(upload.complete());
    EXPECT_EQ(upload.received(), 0u);
}

std::vector<std::uint8_t> withHeader(std::uint8_t reportId, size_t size)
{
    std::vector<std::uint8_t> r(size, 0);
    r[0] = reportId;
    // The magic is put at bytes 1 to 4 whenever there is room, so each size or ID case trips only
    // that check; the all-zero case is the one without it.
    if (size >= 5)
        r[1] = 'w', r[2] = 'a', r[3] = 'n', r[4] = 'g';
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadgeUploadRefuses,
    testing::Values(BadReport{"data without the report ID", withHeader(0, 64), "report of 64 bytes, expected 65"},
                    BadReport{"a short write", withHeader(0, 3), "report of 3 bytes, expected 65"},
                    BadReport{"report ID 1", withHeader(1, 65), "report ID 0x01, expected 0x00"},
                    BadReport{"no magic", std::vector<std::uint8_t>(65, 0),
                              "report without the \"wang\" header while waiting for a new upload"}));

TEST(BadgeUpload, WarnsAboutAFillThatIsNotZero)
{
    std::vector<Report> reports = frameReports(uploadImage({1}, {0x50}));
    // Byte 64 of the last report lies past the image's 64 + 11 = 75 bytes, so setting it to a
    // nonzero value must produce the fill warning.
    reports.back()[64] = 0xAA;
    BadgeUpload upload;
    for (const Report& r : reports)
        upload.feed(asUhidReport(r));
    ASSERT_TRUE(upload.complete());
    EXPECT_NE(upload.describe().find("warning: fill byte after the image is 0xAA"), std::string::npos);
}

}  // namespace
}  // namespace ravokit
