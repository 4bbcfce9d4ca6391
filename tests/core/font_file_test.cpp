/*
 * Tests the reading of font files. Inflated font data has the height at byte 8, the cell width at
 * byte 9, and from byte 38 on 256 records, each holding one width byte and then H rows of B bytes.
 * The tests check record placement, bit order, and reads past a short buffer. They also cover zlib
 * inflation in loadFont and inflateStream, including the size cap and partial output on damage,
 * the error messages naming the file, and the file name for each font value.
 */
#include "core/FileIo.h"
#include "core/FontFile.h"

#include "FontFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace ravokit {
namespace {

using test::fontBytes;
using test::zlibCompress;

TEST(FontFile, RecordIndexWrapsControlCodesToTheEnd)
{
    // Codes 32 to 255 take records 0 to 223, and the control codes 0 to 31 follow at 224 to 255.
    // That is (code + 224) % 256, so code 9 gives record 233.
    const std::pair<unsigned char, int> cases[] = {{32, 0}, {33, 1}, {'A', 33}, {255, 223}, {0, 224}, {31, 255}, {9, 233}};
    for (auto [code, record] : cases)
        EXPECT_EQ(FontData::recordIndex(code), record) << int(code);
}

TEST(FontFile, RecordSizeFollowsCellWidthAndHeight)
{
    const struct {
        int h, c, bytesPerRow, recordSize;
    } cases[] = {{10, 10, 2, 21}, {7, 8, 1, 8}, {7, 1, 1, 8}, {7, 0, 0, 1}, {11, 16, 2, 23}, {10, 17, 3, 31}};
    for (const auto& c : cases) {
        const FontData font(fontBytes(c.h, c.c, {}));
        EXPECT_EQ(font.bytesPerRow(), c.bytesPerRow);
        EXPECT_EQ(font.recordSize(), c.recordSize);
        EXPECT_EQ(font.recordOffset(5), 38u + 5u * size_t(c.recordSize));
    }
}

TEST(FontFile, GlyphBitsRunFromBitSevenOfTheFirstByte)
{
    // Glyph 'x' is 16 columns wide, with two rows of two bytes each.
    const FontData font(fontBytes(2, 16, {{'x', {16, {{0x80, 0x01}, {0x01, 0x80}}}}}));
    // Column x reads bit 7 − x % 8 of byte x / 8 in its row. So 0x80 lights the first column of
    // its byte and 0x01 the last, giving columns 0 and 15 in row 0 and columns 7 and 8 in row 1.
    EXPECT_TRUE(font.glyphPixel('x', 0, 0));
    EXPECT_FALSE(font.glyphPixel('x', 1, 0));
    EXPECT_TRUE(font.glyphPixel('x', 15, 0));
    EXPECT_TRUE(font.glyphPixel('x', 7, 1));
    EXPECT_TRUE(font.glyphPixel('x', 8, 1));
    EXPECT_FALSE(font.glyphPixel('x', 16, 1));  // beyond 8 × B
    EXPECT_FALSE(font.glyphPixel('x', 0, 2));   // beyond H
    EXPECT_EQ(font.glyphWidth('x'), 16);
}

TEST(FontFile, BytesPastTheEndReadAsZero)
{
    std::vector<std::uint8_t> data = fontBytes(7, 8, {});
    // With 9 bytes the height byte survives, but the cell-width byte is past the end and reads as
    // 0.
    data.resize(9);
    EXPECT_EQ(FontData(data).height(), 7);
    EXPECT_EQ(FontData(data).cellWidth(), 0);
    data.resize(8);
    // With 8 bytes the height is gone too, and an empty FontData gives width 0 for every glyph.
    EXPECT_EQ(FontData(data).height(), 0);
    EXPECT_EQ(FontData().glyphWidth('A'), 0);
}

TEST(FontFile, HexToBitsUsesTheLastTwoDigits)
{
    // Each hex digit becomes its four-bit pattern from kBitPatterns. Only the last two digits
    // count, so "FFFFFF80" gives the bits of 0x80, and a single digit gives four bits.
    EXPECT_EQ(hexToBits("A5"), std::string(kBitPatterns[10]) + std::string(kBitPatterns[5]));
    EXPECT_EQ(hexToBits("FFFFFF80"), "10000000");
    EXPECT_EQ(hexToBits("00"), "00000000");
    EXPECT_EQ(hexToBits("F"), "1111");
    EXPECT_EQ(kBitPatterns[1], "0001");
}

class FontFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() / ("ravokit-font-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string write(const std::vector<std::uint8_t>& bytes)
    {
        // The file name is always that of font value 1, so loadFontData with value 1 finds
        // whatever write stored.
        const std::string path = (dir_ / "KOVA_07R.hft").string();
        writeFile(path, bytes);
        return path;
    }
    std::filesystem::path dir_;
};

TEST_F(FontFileOnDisk, LoadsAndInflatesAFontIgnoringBytesAfterTheStream)
{
    const std::vector<std::uint8_t> data = fontBytes(7, 8, {{'A', {5, {{0xF8}}}}});
    std::vector<std::uint8_t> file = zlibCompress(data);
    // Bytes after the end of the zlib stream must be ignored.
    file.insert(file.end(), {1, 2, 3});
    const std::string path = write(file);
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(loadFont(path, out));
    EXPECT_EQ(out, data);
    // loadFontData joins the folder prefix with the file name for the font value.
    EXPECT_EQ(loadFontData(dir_.string() + "/", 1).glyphWidth('A'), 5);
}

TEST_F(FontFileOnDisk, BrokenFilesGiveWhatWasInflatedBefore)
{
    const std::vector<std::uint8_t> data = fontBytes(10, 10, {{'A', {8, {}}}});
    const std::vector<std::uint8_t> good = zlibCompress(data);

    // Each failure says what failed, naming the file.
    std::vector<std::uint8_t> out;
    std::string why;
    const std::string missing = dir_.string() + "/missing.hft";
    // The optional third argument receives a message quoting the path and giving the system's
    // error text.
    EXPECT_FALSE(loadFont(missing, out, &why));
    EXPECT_TRUE(out.empty());
    EXPECT_NE(why.find("\"" + missing + "\""), std::string::npos) << why;
    EXPECT_NE(why.find("No such file"), std::string::npos) << why;
    EXPECT_FALSE(loadFont(dir_.string(), out));  // a folder
    EXPECT_TRUE(out.empty());

    // The first half of the compressed stream makes loadFont fail, but out keeps the bytes
    // inflated so far, and they match the start of the data.
    const std::vector<std::uint8_t> truncated(good.begin(), good.begin() + long(good.size() / 2));
    EXPECT_FALSE(loadFont(write(truncated), out));
    EXPECT_LT(out.size(), data.size());
    EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin()));

    std::vector<std::uint8_t> corrupt = good;
    // Output is cleared first because the truncated load left bytes in it. A bad header inflates
    // nothing, so out must stay empty.
    corrupt[0] = 0x00;  // not a zlib header
    out.clear();
    const std::string corruptPath = write(corrupt);
    EXPECT_FALSE(loadFont(corruptPath, out, &why));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(why, "the font file \"" + corruptPath + "\" is damaged: its data does not inflate");

    // Through loadFontData: set for a failed file, emptied for a good one and
    // where no file belongs to the value.
    EXPECT_EQ(loadFontData(dir_.string() + "/", 1, &why).bytes().size(), 0u);
    EXPECT_FALSE(why.empty());
    write(good);
    EXPECT_EQ(loadFontData(dir_.string() + "/", 1, &why).bytes(), data);
    EXPECT_TRUE(why.empty()) << why;
    why = "stale";
    EXPECT_EQ(loadFontData(dir_.string() + "/", 7, &why).bytes().size(), 0u);  // no file for font 7
    EXPECT_TRUE(why.empty());
}

TEST(FontFile, InflationStopsOnceEveryUsefulByteIsInHand)
{
    // 50 MiB of 0xFF compresses to a small stream. Inflation stops at kMaxUsefulSize instead of
    // producing all of it, and still counts as success.
    const std::vector<std::uint8_t> bomb = zlibCompress(std::vector<std::uint8_t>(50u << 20, 0xFF));
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(inflateStream(bomb.data(), bomb.size(), out));
    EXPECT_EQ(out.size(), FontData::kMaxUsefulSize);
    // The biggest readable font (records of 256 bytes) still reads whole.
    const std::vector<std::uint8_t> big = fontBytes(255, 8, {{0x1F, {255, std::vector<std::vector<std::uint8_t>>(255, {0xAA})}}});
    ASSERT_LE(big.size(), FontData::kMaxUsefulSize);
    const std::vector<std::uint8_t> packed = zlibCompress(big);
    out.clear();
    EXPECT_TRUE(inflateStream(packed.data(), packed.size(), out));
    EXPECT_EQ(out, big);
}

TEST(FontFile, FileNamesByFontValue)
{
    EXPECT_EQ(fontFileName(0), "KOVA_10.hft");
    EXPECT_EQ(fontFileName(1), "KOVA_07R.hft");
    EXPECT_EQ(fontFileName(2), "KOVA_07.hft");
    // Font values outside 0 to 2 have no file and give an empty name.
    EXPECT_EQ(fontFileName(3), "");
    EXPECT_EQ(fontFileName(-1), "");
}

}  // namespace
}  // namespace ravokit
