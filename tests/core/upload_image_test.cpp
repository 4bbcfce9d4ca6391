/*
 * Tests the building of the badge upload image and the writing of it to disk. The image is a
 * 64-byte header followed by the bitmaps of the non-empty slots. The header tests read fixed
 * offsets: brightness at 5, a per-slot flag byte at 6, one mode byte per slot from 8, and a
 * two-byte length per slot from 16, high byte first, counted in 11-byte groups. The file tests run
 * in a temporary folder that holds a compressed test font, so writeUploadFiles renders real text.
 */
#include "core/FileIo.h"
#include "core/Rasteriser.h"
#include "core/UploadImage.h"

#include "FontFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace ravokit {
namespace {

std::vector<std::uint8_t> hex(std::initializer_list<int> bytes)
{
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// Bitmap bytes run 1, 2, 3 and so on, so a test can tell where each slot's data starts and ends in
// the image; the values wrap past 255.
UploadSlot slot(bool empty, int showmode, int speed, size_t bitmapBytes = 0)
{
    std::vector<std::uint8_t> bitmap(bitmapBytes);
    for (size_t i = 0; i < bitmapBytes; ++i)
        bitmap[i] = static_cast<std::uint8_t>(i + 1);
    return {empty, showmode, speed, bitmap};
}

TEST(UploadImage, HeaderOfTheWorkedExample)
{
    // Slot 0 holds 55 bytes, which is 5 groups, so the image is 64 + 55 = 119 bytes; the empty
    // slots add no data but still get mode bytes 0x74 and 0x60.
    const std::vector<std::uint8_t> image = buildUploadImage({slot(false, 0, 1, 55), slot(true, 2, 2), slot(true, 0, 1)}, 0);
    ASSERT_EQ(image.size(), 119u);
    std::vector<std::uint8_t> header = hex({0x77, 0x61, 0x6E, 0x67, 0x00, 0x00, 0x02, 0x00,
                                            0x60, 0x74, 0x60, 0x00, 0x00, 0x00, 0x00, 0x00,
                                            0x00, 0x05});
    // Every header byte past the 18 given ones must be zero.
    header.resize(64, 0x00);
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin(), image.begin() + 64), header);
    // 1 and 55 are the first and last bytes of slot 0's bitmap, so its data sits directly after
    // the header.
    EXPECT_EQ(image[64], 1);
    EXPECT_EQ(image[118], 55);
}

TEST(UploadImage, ModeBytes)
{
    // The table shows speeds 0, 1 and 2 giving 0x50, 0x60 and 0x70, showmodes 1 and 2 both adding
    // 0x04, a speed outside 0 to 2 leaving only the showmode bit, and a showmode outside 1 to 2
    // adding nothing.
    const struct {
        int showmode, speed, byte;
    } cases[] = {
        {0, 0, 0x50}, {0, 1, 0x60}, {0, 2, 0x70}, {1, 0, 0x54}, {1, 1, 0x64}, {1, 2, 0x74},
        {2, 0, 0x54}, {2, 1, 0x64}, {2, 2, 0x74}, {1, 7, 0x04}, {1, -1, 0x04}, {5, 1, 0x60}, {-1, 2, 0x70},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modeByte(c.showmode, c.speed), c.byte) << c.showmode << "," << c.speed;
}

TEST(UploadImage, DataAreaHoldsTheNonEmptySlotsBackToBack)
{
    // Slot 1 is empty but has showmode 2, so its bit in byte 6 is still set: bit n follows slot n
    // having showmode 2, which gives 0x02 in the worked example and 0x01 in the all-empty case.
    const std::vector<std::uint8_t> image = buildUploadImage({slot(false, 2, 0, 22), slot(true, 2, 0, 11), slot(false, 1, 2, 33)}, 3);
    ASSERT_EQ(image.size(), 64u + 22u + 33u);
    EXPECT_EQ(image[5], 3);             // brightness
    EXPECT_EQ(image[6], 0x03);          // slots 0 and 1 flash, empty or not
    EXPECT_EQ(image[8], 0x54);
    EXPECT_EQ(image[10], 0x74);
    EXPECT_EQ(image[16], 0); EXPECT_EQ(image[17], 2);
    EXPECT_EQ(image[18], 0); EXPECT_EQ(image[19], 0);  // empty slot 1
    // Slot 2's 33 bytes are 3 groups, stored at 20 and 21, and its data follows slot 0's with
    // nothing for the empty slot between them.
    EXPECT_EQ(image[20], 0); EXPECT_EQ(image[21], 3);
    EXPECT_EQ(image[64 + 21], 22);      // end of slot 0
    EXPECT_EQ(image[64 + 22], 1);       // start of slot 2
}

TEST(UploadImage, LengthsCountWholeGroups)
{
    const struct {
        size_t bytes;
        int high, low;
        size_t imageSize;
    } cases[] = {
        {3300, 0x01, 0x2C, 64 + 3300},  // 300 groups
        {25, 0, 2, 64 + 25},            // not a multiple of 11: every byte still sent
        {0, 0, 0, 64},                  // a text that renders to nothing
        {11 * 65537, 0x00, 0x01, 64 + 11 * 65537},  // low 16 bits only
    };
    // 3300 bytes are 300 groups, 0x012C; 25 bytes round down to 2 groups, yet all 25 bytes are
    // appended; 11 × 65537 bytes are 65537 groups, of which only the low 16 bits, 1, are stored.
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> image = buildUploadImage({slot(false, 0, 1, c.bytes), slot(true, 0, 1), slot(true, 0, 1)}, 0);
        EXPECT_EQ(image[16], c.high) << c.bytes;
        EXPECT_EQ(image[17], c.low) << c.bytes;
        EXPECT_EQ(image.size(), c.imageSize);
    }
}

TEST(UploadImage, AllEmptyIsTheHeaderAlone)
{
    // Mode bytes 0x74, 0x54 and 0x60 come from showmode and speed pairs (2,2), (1,0) and (0,1);
    // only slot 0 has showmode 2, so byte 6 is 0x01.
    const std::vector<std::uint8_t> image = buildUploadImage({slot(true, 2, 2), slot(true, 1, 0), slot(true, 0, 1)}, 0);
    ASSERT_EQ(image.size(), 64u);
    EXPECT_EQ(image[6], 0x01);
    EXPECT_EQ(image[8], 0x74);
    EXPECT_EQ(image[9], 0x54);
    EXPECT_EQ(image[10], 0x60);
    for (int i = 11; i < 64; ++i)
        EXPECT_EQ(image[size_t(i)], 0) << i;
}

class UploadFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder name carries the process ID, so separate test processes do not share files;
        // TearDown removes the whole folder.
        dir_ = std::filesystem::temp_directory_path() / ("ravokit-upload-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "Fonts");
        // The font is stored zlib-compressed under Fonts, where the tests point writeUploadFiles.
        writeFile((dir_ / "Fonts" / "KOVA_07R.hft").string(), test::zlibCompress(test::blockFont7()));
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Ends in a slash because callers build paths by appending names to it.
    std::string dir() const { return dir_.string() + "/"; }
    std::filesystem::path dir_;
};

TEST_F(UploadFiles, WritesTheBitmapsOfNonEmptySlotsAndTheImage)
{
    MessageSet slots;
    slots[0] = {"", 1, 0, 1};
    slots[1] = {"", 1, 0, 1};
    slots[2] = {"", 1, 2, 2};
    // A stale file for slot 1 shows whether an empty slot's bitmap file is left untouched.
    writeFile(dir() + "message1.bin", {9, 9, 9});  // left by an earlier save
    const std::vector<std::uint8_t> image =
        writeUploadFiles({"AB", "", "^01"}, slots, dir() + "Fonts/", dir(), 0);

    EXPECT_EQ(readFile(dir() + "message.bin"), image);
    // Slot 0's file must equal rendering "AB" with the same font and then packing it column-wise.
    EXPECT_EQ(readFile(dir() + "message0.bin"), packColumnBitmap(renderMessage(FontData(test::blockFont7()), "AB")));
    EXPECT_EQ(readFile(dir() + "message1.bin"), hex({9, 9, 9}));  // empty slot: neither written nor read
    EXPECT_EQ(readFile(dir() + "message2.bin").size(), 22u);
    // Slots 0 and 2 each give 22 bytes and slot 1 adds none, so the image is 64 + 22 + 22 bytes.
    EXPECT_EQ(image.size(), 64u + 22u + 22u);
    // Saving twice without changes gives the same bytes.
    EXPECT_EQ(writeUploadFiles({"AB", "", "^01"}, slots, dir() + "Fonts/", dir(), 0), image);
}

TEST_F(UploadFiles, AFileThatCannotBeWrittenEndsTheSaveWithItsName)
{
    // A directory at the image's path makes that one write fail while the bitmap files can still
    // be written.
    std::filesystem::create_directory(dir_ / "message.bin");  // a folder in the way
    MessageSet slots;
    try {
        writeUploadFiles({"A", "", ""}, slots, dir() + "Fonts/", dir(), 0);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("message.bin"), std::string::npos) << e.what();
    }
    // Slot 0's bitmap is already on disk, so bitmaps are written before the image and are not
    // removed when the image write fails.
    EXPECT_TRUE(std::filesystem::exists(dir_ / "message0.bin"));  // written before the failure
}

}  // namespace
}  // namespace ravokit
