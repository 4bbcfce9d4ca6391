// The three badge fonts as the build ships them in Fonts/ beside the
// executables.

#include "HftFont.h"
#include "PngFile.h"

#include "core/Cp1252.h"
#include "core/FontFile.h"
#include "core/Rasteriser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace ravokit;
using namespace ravokit::fonts;

namespace {

// One shipped font with its glyph height and the number of rows of the capital H that carry ink.
struct BadgeFont {
    const char* file;
    int height;
    int capitalRows;  ///< rows of the capital H
};

const BadgeFont kFonts[] = {
    {"KOVA_10.hft", 10, 8},
    {"KOVA_07R.hft", 7, 6},
    {"KOVA_07.hft", 7, 5},
};

// Reads and decodes a font file, turning a decode failure into an exception with the file name and
// the decoder's message, so the test fails with the reason.
HftFont load(const std::string& dir, const char* file)
{
    std::string error;
    const auto font = HftFont::fromFileBytes(readFileBytes(dir + "/" + file), &error);
    if (!font)
        throw std::runtime_error(std::string(file) + ": " + error);
    return *font;
}

// Loads from the build's font directory, the copies beside the executables.
HftFont shipped(const char* file) { return load(RAVOKIT_FONTS_DIR, file); }

// Counts the rows with any bit set.
int litRows(const Glyph& g)
{
    int n = 0;
    for (std::uint32_t row : g.rows)
        n += row != 0;
    return n;
}

void PrintTo(const BadgeFont& f, std::ostream* out) { *out << f.file; }

class BadgeFonts : public testing::TestWithParam<BadgeFont> {};

TEST_P(BadgeFonts, FileIsOneZlibStreamWithTheHeader)
{
    const BadgeFont f = GetParam();
    const auto file = readFileBytes(std::string(RAVOKIT_FONTS_DIR) + "/" + f.file);
    std::string error;
    const auto data = inflateZlib(file, &error);
    ASSERT_TRUE(data) << error;
    // The inflated data is 38 header bytes (an 8-byte tag, the height, the cell width c and 28
    // zero bytes) followed by 256 records, each one width byte plus height rows of (c + 7) / 8
    // bytes; height 10 with c 9 gives 38 + 256 * (1 + 10 * 2).
    ASSERT_GE(data->size(), 38u);
    EXPECT_EQ(std::string(data->begin(), data->begin() + 8), "RAVOKIT1");
    EXPECT_EQ((*data)[8], f.height);
    const int c = (*data)[9];
    EXPECT_TRUE(std::all_of(data->begin() + 10, data->begin() + 38, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(data->size(), 38u + 256u * (1u + unsigned(f.height) * unsigned((c + 7) / 8)));

    const HftFont font = shipped(f.file);
    int widest = 0;
    // Scans all 256 codes for the widest glyph, which must equal the header's cell width.
    for (int code = 0; code < 256; ++code)
        widest = std::max(widest, font.glyph(std::uint8_t(code)).width);
    EXPECT_EQ(c, widest) << "the cell is as wide as the widest glyph";
}

TEST_P(BadgeFonts, EveryPrintableCharacterHasAGlyph)
{
    const HftFont font = shipped(GetParam().file);
    // Codes 33 to 126 are the printable ASCII characters apart from the space.
    for (int code = 33; code < 127; ++code)
        EXPECT_GT(font.glyph(std::uint8_t(code)).width, 0) << "code " << code << " '" << char(code) << "'";
    // Each string is converted to Windows-1252 bytes, and every resulting byte must have a glyph.
    for (const char* text : {"€", "ÄÖÜäöüß", "àáâãåçèéêëìíîïñòóôõùúûýÿ", "ŠšŽžŒœŸ", "£¥©®°±µ¿«»„“”‘’–—…"}) {
        for (const char ch : utf8ToCp1252(text).bytes)
            EXPECT_GT(font.glyph(std::uint8_t(ch)).width, 0) << cp1252ToUtf8(std::string(1, ch));
    }
    const int space = font.glyph(' ').width;
    EXPECT_GE(space, 2);
    EXPECT_LE(space, 3);
    // 0xA0 is the no-break space in Windows-1252 and must be as wide as the ordinary space.
    EXPECT_EQ(font.glyph(0xA0).width, space) << "the no-break space";
}

TEST_P(BadgeFonts, ControlCodesAreEmpty)
{
    const HftFont font = shipped(GetParam().file);
    // Includes tab, line feed, carriage return and delete, plus 0x81, 0x8D, 0x8F, 0x90 and 0x9D,
    // which Windows-1252 leaves unassigned.
    for (int code : {0, 8, 9, 10, 13, 31, 127, 0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        EXPECT_EQ(font.glyph(std::uint8_t(code)).width, 0) << "code " << code;
        EXPECT_EQ(litRows(font.glyph(std::uint8_t(code))), 0) << "code " << code;
    }
}

TEST_P(BadgeFonts, LettersSitOnOneBaselineWithRoomForDescenders)
{
    const BadgeFont f = GetParam();
    const HftFont font = shipped(f.file);
    const Glyph& h = font.glyph('H');
    EXPECT_EQ(litRows(h), f.capitalRows);
    // base ends as the lowest row of H with ink.
    int base = 0;  // last row of H
    for (int r = 0; r < f.height; ++r)
        if (h.rows[size_t(r)])
            base = r;
    // Each letter needs ink on the baseline row and none directly below it, unless the baseline is
    // the last row.
    for (const char ch : std::string("ABEHKLMNRSUXZaceimnorsuxz"))
        EXPECT_TRUE(font.glyph(std::uint8_t(ch)).rows[size_t(base)] != 0 &&
                    (base + 1 >= f.height || font.glyph(std::uint8_t(ch)).rows[size_t(base + 1)] == 0))
            << "'" << ch << "' stands on the baseline";
    // Descending letters must reach the last row of the cell.
    for (const char ch : std::string("gjpqy"))
        EXPECT_NE(font.glyph(std::uint8_t(ch)).rows[size_t(f.height - 1)], 0u) << "'" << ch << "' descends";
    // Accented capitals keep their accent: they differ from the plain
    // letter and reach at least as high as the capitals.
    auto firstLitRow = [](const Glyph& g) {
        // Gives the index of the first row with ink, or the row count for a glyph with none.
        return int(std::find_if(g.rows.begin(), g.rows.end(), [](std::uint32_t row) { return row != 0; }) -
                   g.rows.begin());
    };
    const std::string plain = "AOUEA";
    const std::string accented = utf8ToCp1252("ÄÖÜÉÅ").bytes;
    for (size_t i = 0; i < plain.size(); ++i) {
        const Glyph& g = font.glyph(std::uint8_t(accented[i]));
        EXPECT_NE(g, font.glyph(std::uint8_t(plain[i]))) << cp1252ToUtf8(accented.substr(i, 1));
        // A smaller index is higher up, so the accented letter starts no lower than H.
        EXPECT_LE(firstLitRow(g), firstLitRow(h)) << cp1252ToUtf8(accented.substr(i, 1));
    }
}

// Names each instantiation by the file name without its extension, such as KOVA_10.
INSTANTIATE_TEST_SUITE_P(Shipped, BadgeFonts, testing::ValuesIn(kFonts),
                         [](const testing::TestParamInfo<BadgeFont>& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// The mean width over the 52 ASCII letters.
double averageLetterWidth(const HftFont& font)
{
    int sum = 0;
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (const char ch : letters)
        sum += font.glyph(std::uint8_t(ch)).width;
    return double(sum) / double(letters.size());
}

TEST(BadgeFontSizes, SmallIsNarrowerThanNormalAndBigIsLargest)
{
    const HftFont big = shipped("KOVA_10.hft");
    const HftFont normal = shipped("KOVA_07R.hft");
    const HftFont small = shipped("KOVA_07.hft");
    // Small must average more than half a column narrower than Normal.
    EXPECT_LT(averageLetterWidth(small), averageLetterWidth(normal) - 0.5);
    EXPECT_LT(averageLetterWidth(normal), averageLetterWidth(big));

    int narrow = 0;
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (const char ch : letters)
        narrow += small.glyph(std::uint8_t(ch)).width <= 4;
    // At least 80 percent of the 52 letters, 42 or more, must be 4 columns wide or narrower.
    EXPECT_GE(narrow * 10, int(letters.size()) * 8) << "most Small letters are 3 or 4 columns";

    // Proportional widths: i is narrower than m in every font.
    for (const HftFont* f : {&big, &normal, &small})
        EXPECT_LT(f->glyph('i').width, f->glyph('m').width);
}

TEST(BadgeFontSizes, CapitalsSitWhereTheBadgeShowsThem)
{
    // Through the program's reader and rasteriser: the Big font's capitals
    // span badge rows 1 to 8, Normal's 2 to 7 and Small's 3 to 7; the rows
    // below are left to descenders.
    struct Case {
        int fontValue;
        int firstRow;
        int lastRow;
    };
    // Font values 0, 1 and 2 are paired with the row spans given above, in that order.
    for (const Case c : {Case{0, 1, 8}, Case{1, 2, 7}, Case{2, 3, 7}}) {
        // Renders a single H and checks column 0 on every badge row, which is lit only inside the
        // expected span.
        const MessageImage image = renderMessage(loadFontData(std::string(RAVOKIT_FONTS_DIR) + "/", c.fontValue), "H");
        for (int row = 0; row < MessageImage::kRows; ++row)
            EXPECT_EQ(image.lit(0, row), row >= c.firstRow && row <= c.lastRow)
                << "font " << c.fontValue << " row " << row;
    }
}

// The build copy must equal the kept file beside the sources byte for byte.
TEST(BadgeFontSizes, BuildCopiesAreTheKeptFiles)
{
    for (const BadgeFont& f : kFonts)
        EXPECT_EQ(readFileBytes(std::string(RAVOKIT_FONTS_DIR) + "/" + f.file),
                  readFileBytes(std::string(RAVOKIT_FONT_SOURCES_DIR) + "/" + f.file))
            << f.file;
}

}  // namespace
