/*
 * Checks HftFont's encoding. toInflated lays out a 38-byte header and 256 fixed-size records, and
 * toFileBytes wraps that data in one zlib stream. fromFileBytes and fromInflated decode it and
 * reject damaged input with a message. Test glyphs are built from '#'/'.' pictures with column 0
 * in bit 0 of each row, while the encoded rows put column 0 in the top bit of the first byte.
 */
#include "HftFont.h"

#include <gtest/gtest.h>

#include <cstring>

#include <zlib.h>

using ravokit::fonts::Glyph;
using ravokit::fonts::HftFont;
using ravokit::fonts::inflateZlib;

namespace {

// The width comes from the last row string, so all rows should be the same length.
Glyph glyphOf(std::initializer_list<const char*> rows)
{
    Glyph g;
    for (const char* row : rows) {
        std::uint32_t bits = 0;
        g.width = int(std::strlen(row));
        for (int c = 0; row[c]; ++c)
            if (row[c] == '#')
                bits |= 1u << c;
        g.rows.push_back(bits);
    }
    return g;
}

HftFont sampleFont()
{
    // A font three rows tall, with three glyphs set and every other code left empty.
    HftFont font(3);
    font.setGlyph('A', glyphOf({".#.", "#.#", "###"}));
    font.setGlyph(' ', glyphOf({"..", "..", ".."}));
    font.setGlyph(255, glyphOf({"#", ".", "#"}));
    return font;
}

TEST(HftFont, InflatedLayoutFollowsTheFormat)
{
    const auto data = sampleFont().toInflated();
    // One width byte plus three rows of one byte each, since a 3-column cell fits in one byte.
    const int r = 1 + 3 * 1;  // H = 3, C = 3 gives one byte a row
    ASSERT_EQ(data.size(), 38u + 256u * r);
    EXPECT_EQ(std::string(data.begin(), data.begin() + 8), "RAVOKIT1");
    EXPECT_EQ(data[8], 3);
    EXPECT_EQ(data[9], 3);
    for (int i = 10; i < 38; ++i)
        EXPECT_EQ(data[size_t(i)], 0) << "header byte " << i;

    // 'A' is record 33: width, then its rows with column 0 in bit 7.
    const size_t a = 38 + 33 * r;
    EXPECT_EQ(data[a], 3);
    // ".#." encodes as 0x40, "#.#" as 0xA0 and "###" as 0xE0.
    EXPECT_EQ(data[a + 1], 0x40);
    EXPECT_EQ(data[a + 2], 0xA0);
    EXPECT_EQ(data[a + 3], 0xE0);
    // Records start at code 32: codes 32 to 255 take records 0 to 223, and codes 0 to 31 follow as
    // records 224 to 255.
    EXPECT_EQ(data[38], 2) << "the space is record 0";
    EXPECT_EQ(data[38 + 223 * r], 1) << "code 255 is record 223";
    EXPECT_EQ(data[38 + 224 * r], 0) << "code 0 is record 224 and empty";
}

TEST(HftFont, WideGlyphsTakeTwoBytesARow)
{
    HftFont font(2);
    font.setGlyph('W', glyphOf({"#........#", ".#......#."}));
    const auto data = font.toInflated();
    // The cell width follows the widest glyph, 10 columns, so each row needs two bytes.
    ASSERT_EQ(data[9], 10);
    const size_t w = 38 + size_t(HftFont::recordIndex('W')) * (1 + 2 * 2);
    EXPECT_EQ(data[w], 10);
    // In "#........#", column 0 sets bit 7 of the first byte and column 9 sets bit 6 of the
    // second, giving 0x80 then 0x40.
    EXPECT_EQ(data[w + 1], 0x80);
    EXPECT_EQ(data[w + 2], 0x40);
    EXPECT_EQ(data[w + 3], 0x40);
    EXPECT_EQ(data[w + 4], 0x80);
}

TEST(HftFont, FileRoundTripKeepsEveryGlyph)
{
    const HftFont font = sampleFont();
    const auto bytes = font.toFileBytes();
    std::string error;
    const auto back = HftFont::fromFileBytes(bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, font);
    EXPECT_EQ(bytes, font.toFileBytes()) << "encoding is deterministic";
}

TEST(HftFont, SetGlyphClearsPixelsBeyondTheWidth)
{
    HftFont font(1);
    Glyph g;
    g.width = 2;
    g.rows = {0b1111};
    // With width 2, the bits of 0b1111 for columns 2 and 3 must be dropped.
    font.setGlyph('x', g);
    EXPECT_EQ(font.glyph('x').rows[0], 0b11u);
}

TEST(HftFont, RejectsBrokenFiles)
{
    const auto good = sampleFont().toFileBytes();
    // 20 bytes, shorter than the 38-byte header, compressed correctly so that only the header
    // length check can reject them.
    std::vector<std::uint8_t> shortData(20, 0);
    shortData[8] = 3;
    uLongf size = compressBound(uLong(shortData.size()));
    std::vector<std::uint8_t> shortFile(size);
    compress2(shortFile.data(), &size, shortData.data(), uLong(shortData.size()), 9);
    shortFile.resize(size);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"empty file", {}, "cut short"},
        {"cut short", {good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2)}, "cut short"},
        {"trailing bytes", good, "follow the zlib stream"},
        {"not zlib", {'h', 'e', 'l', 'l', 'o'}, "corrupt"},
        {"short header", shortFile, "shorter than its header"},
    };
    // The extra byte is appended after the list is built, so this case differs from the good file.
    cases[2].bytes.push_back(0);
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(HftFont::fromFileBytes(c.bytes, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(HftFont, RejectsRecordsCutShort)
{
    auto data = sampleFont().toInflated();
    // Dropping one byte leaves the last record incomplete.
    data.pop_back();
    std::string error;
    EXPECT_FALSE(HftFont::fromInflated(data, &error));
    EXPECT_NE(error.find("256 records"), std::string::npos) << error;
}

}  // namespace
