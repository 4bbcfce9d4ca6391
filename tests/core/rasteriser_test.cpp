/*
 * Tests renderMessage and packColumnBitmap. renderMessage lays out text on an 11-row MessageImage,
 * drawing glyphs from a FontData and ^NN codes as LED icons, with one blank column between items
 * and the width rounded up to whole 8-column groups. packColumnBitmap then packs the image into 11
 * bytes per group. The helper rows turns an image into text for readable failures, and iconAt
 * compares a kIconSize square at a column with the icon's pixels.
 */
#include "core/LedIcons.h"
#include "core/Rasteriser.h"

#include "FontFixture.h"

#include <gtest/gtest.h>

namespace ravokit {
namespace {

using test::blockFont7;
using test::fontBytes;
using test::FixtureGlyph;

// The message image as 11 strings of '#' and '.', for readable failures.
std::vector<std::string> rows(const MessageImage& image)
{
    std::vector<std::string> out(MessageImage::kRows);
    for (int r = 0; r < MessageImage::kRows; ++r) {
        for (int c = 0; c < image.width(); ++c)
            out[size_t(r)] += image.lit(c, r) ? '#' : '.';
    }
    return out;
}

bool iconAt(const MessageImage& image, int icon, int x)
{
    for (int c = 0; c < kIconSize; ++c) {
        for (int r = 0; r < kIconSize; ++r) {
            if (image.lit(x + c, r) != iconPixel(icon, c, r))
                return false;
        }
    }
    return true;
}

TEST(Rasteriser, IconOneAloneGivesTheKnownColumnBitmap)
{
    const std::vector<std::uint8_t> expected = {
        0x00, 0x31, 0x4A, 0x84, 0x80, 0x80, 0x40, 0x20, 0x11, 0x0A, 0x04,
        0x00, 0x80, 0x40, 0x20, 0x20, 0x20, 0x40, 0x80, 0x00, 0x00, 0x00,
    };
    // An empty FontData draws no glyphs, so only the icon counts: 11 columns, rounded to 16, which
    // packs into 2 groups of 11 bytes.
    const MessageImage image = renderMessage(FontData(), "^01");
    EXPECT_EQ(image.width(), 16);
    EXPECT_EQ(packColumnBitmap(image), expected);
}

TEST(Rasteriser, IconCodes)
{
    const struct {
        const char* text;
        std::optional<int> icon;
    } cases[] = {
        {"^00", 0}, {"^01", 1}, {"^22", 22}, {"^23", std::nullopt}, {"^7", 7}, {"^7a", std::nullopt},
        {"^", std::nullopt}, {"^ 7", std::nullopt}, {"^+7", std::nullopt}, {"^-1", std::nullopt},
        {"^x1", std::nullopt}, {"^099", 9}, {"^^0", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(iconCodeAt(c.text, 0), c.icon) << c.text;
}

TEST(Rasteriser, CaretsThatAreNoIconCodeAreGlyphs)
{
    const FontData font(blockFont7());  // '^', digits and 'a' are 1 column wide
    const struct {
        const char* text;
        int width;                    // before rounding
        std::vector<std::pair<int, int>> icons;  // (icon, column)
    } cases[] = {
        {"^^01", 13, {{1, 2}}},  // caret glyph, gap, icon
        {"^22", 11, {{22, 0}}},
        {"^23", 5, {}},          // three glyphs
        {"i^7", 13, {{7, 2}}},   // the end of the text ends the number
        {"^7a", 5, {}},
        {"i^", 3, {}},
        {"^01^02", 23, {{1, 0}, {2, 12}}},
    };
    // Items are one column apart. Three 1-column glyphs give 1 + 1 + 1 + 1 + 1 = 5, and two icons
    // give 11 + 1 + 11 = 23.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const MessageImage image = renderMessage(font, c.text);
        // Widths round up to multiples of 8, so 13 becomes 16.
        EXPECT_EQ(image.width(), (c.width + 7) / 8 * 8);
        for (auto [icon, x] : c.icons)
            EXPECT_TRUE(iconAt(image, icon, x));
        // Nothing lit beyond the content.
        for (int col = c.width; col < image.width(); ++col)
            EXPECT_EQ(image.column(col), 0) << col;
    }
}

TEST(Rasteriser, GlyphAndIconSitWhereTheLayoutSays)
{
    // A 7-row glyph of width 5 followed by icon 1: rows 2 to 8, gap at 5,
    // icon from column 6, 17 columns rounded to 24, 3 groups.
    const MessageImage image = renderMessage(FontData(blockFont7()), "A^01");
    const std::vector<std::string> expectedGlyphRows = {
        ".....", ".....", "#####", "#####", "#####", "#####", "#####", "#####", "#####", ".....", ".....",
    };
    const std::vector<std::string> got = rows(image);
    for (int r = 0; r < 11; ++r) {
        // The first six columns hold the 5-column glyph followed by its gap column.
        EXPECT_EQ(got[size_t(r)].substr(0, 6), expectedGlyphRows[size_t(r)] + ".") << "row " << r;
    }
    EXPECT_TRUE(iconAt(image, 1, 6));
    EXPECT_EQ(image.width(), 24);
    // 24 columns make 3 groups of 11 bytes.
    EXPECT_EQ(packColumnBitmap(image).size(), 33u);
}

TEST(Rasteriser, TenRowFontStartsOnRowOne)
{
    const FixtureGlyph bar{1, std::vector<std::vector<std::uint8_t>>(10, {0x80})};
    // A 10-row font starts one row lower than the top, at row 1, whereas the 7-row glyph above
    // starts at row 2.
    const MessageImage image = renderMessage(FontData(fontBytes(10, 10, {{'l', bar}})), "l");
    EXPECT_EQ(rows(image)[0], "........");
    for (int r = 1; r <= 10; ++r)
        EXPECT_TRUE(image.lit(0, r)) << r;
}

TEST(Rasteriser, OnlyColumnsWithinTheWidthAreDrawn)
{
    const FontData font(fontBytes(7, 8, {
        {'a', {3, std::vector<std::vector<std::uint8_t>>(1, {0xE0})}},
        {'b', {3, std::vector<std::vector<std::uint8_t>>(1, {0x1F})}},
        {'c', {10, std::vector<std::vector<std::uint8_t>>(1, {0xFF})}},  // wider than 8 × B
    }));
    // Only the first width columns of a row are drawn. 'b' keeps its bits in columns 3 to 7, past
    // its width of 3, so nothing shows. 'c' claims 10 columns but its single byte can light only
    // 8; the 10 still advance the pen, giving 16 columns. Row 2 is the first row of a 7-row font.
    EXPECT_EQ(rows(renderMessage(font, "a"))[2], "###.....");
    EXPECT_EQ(rows(renderMessage(font, "b"))[2], "........");
    EXPECT_EQ(rows(renderMessage(font, "c"))[2], "########........");
}

TEST(Rasteriser, WidthIsRoundedUpToWholeGroups)
{
    const std::pair<int, int> cases[] = {{8, 8}, {9, 16}, {15, 16}, {16, 16}, {1, 8}};
    for (auto [width, rounded] : cases) {
        const FontData font(fontBytes(7, 16, {{'w', {width, {}}}}));
        const MessageImage image = renderMessage(font, "w");
        EXPECT_EQ(image.width(), rounded) << width;
        // The glyphs have no pixels, so the bitmap is all zeros, 11 bytes per 8-column group.
        EXPECT_EQ(packColumnBitmap(image), std::vector<std::uint8_t>(size_t(rounded / 8 * 11), 0));
    }
}

TEST(Rasteriser, SkippedCodesAndEmptyGlyphs)
{
    const FontData font(blockFont7());
    // '\r' and '\b' are skipped entirely: they are neither drawn nor given a gap.
    EXPECT_EQ(renderMessage(font, "A\rB"), renderMessage(font, "AB"));
    EXPECT_EQ(renderMessage(font, std::string("A\bB\r")), renderMessage(font, "AB"));
    EXPECT_EQ(renderMessage(font, "\r\b").width(), 0);
    EXPECT_EQ(renderMessage(font, "").width(), 0);
    // 'z' has width 0 yet moves the pen by its gap.
    const MessageImage image = renderMessage(font, "zzA");
    // Each 'z' adds width 0 plus a gap, so column 1 is blank and 'A' starts at column 2.
    EXPECT_EQ(image.column(1), 0);
    EXPECT_NE(image.column(2), 0);
}

TEST(Rasteriser, WithoutAFontOnlyIconsShow)
{
    // Without a font, 'A' and 'B' also have width 0 but keep their gaps, so the icon lands at
    // column 2.
    const MessageImage image = renderMessage(FontData(), "AB^01");
    EXPECT_EQ(image.width(), 16);
    EXPECT_EQ(image.column(0), 0);
    EXPECT_EQ(image.column(1), 0);
    EXPECT_TRUE(iconAt(image, 1, 2));
}

TEST(Rasteriser, LongTextsRenderTheirFirst4095Characters)
{
    const FontData font(blockFont7());
    // Each 'i' adds 1 column plus a gap, so 4095 of them give 4095 + 4094 = 8189 columns, rounded
    // to 8192. Characters past the limit change nothing.
    const std::string limit(kMaxRenderedTextLength, 'i');
    EXPECT_EQ(renderMessage(font, limit + "AAAA"), renderMessage(font, limit));
    EXPECT_EQ(renderMessage(font, limit).width(), 8192);
}

TEST(Rasteriser, ColumnBitmapFileNames)
{
    EXPECT_EQ(columnBitmapFileName(0), "message0.bin");
    EXPECT_EQ(columnBitmapFileName(2), "message2.bin");
}

}  // namespace
}  // namespace ravokit
