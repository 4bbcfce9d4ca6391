// The kept font files against their recipes and source fonts. These need the
// source font packages; without them the tests skip.

#include "FontBuilder.h"
#include "FontRecipe.h"
#include "HftFont.h"
#include "PngFile.h"
#include "SourceFont.h"

#include "core/Cp1252.h"
#include "core/FontFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace ravokit;
using namespace ravokit::fonts;

namespace {

// A generated font, the Debian package that provides its source font, and sample characters.
struct Generated {
    const char* name;
    const char* package;
    const char* sample;  ///< characters the recipe takes unchanged from the source
};

const Generated kGenerated[] = {
    {"KOVA_10", "xfonts-terminus", "AHgimy0@€ß"},
    {"KOVA_07R", "xfonts-base", "AHgiy0@€ß"},
    {"KOVA_07", "xfonts-base", "AHgiy0@ß"},
};

void PrintTo(const Generated& g, std::ostream* out) { *out << g.name; }

class Regeneration : public testing::TestWithParam<Generated> {
protected:
    // The recipe is loaded first because it names the source font path; GTEST_SKIP in SetUp skips
    // the test body when that path is missing.
    void SetUp() override
    {
        const std::string dir = RAVOKIT_FONT_SOURCES_DIR;
        recipe_ = FontRecipe::load(dir + "/src/" + GetParam().name + ".txt");
        if (!std::filesystem::exists(recipe_.source))
            GTEST_SKIP() << "source font " << recipe_.source << " is not installed (Debian package "
                         << GetParam().package << ")";
        source_ = std::make_unique<SourceFont>(recipe_.source);
        kept_ = readFileBytes(dir + "/" + GetParam().name + ".hft");
    }

    FontRecipe recipe_;
    std::unique_ptr<SourceFont> source_;
    std::vector<std::uint8_t> kept_;
};

TEST_P(Regeneration, RegeneratesTheKeptFileByteForByte)
{
    // Rebuilding from the recipe and the source must reproduce the kept file exactly, compressed
    // bytes included.
    EXPECT_EQ(buildFont(recipe_, *source_).toFileBytes(), kept_);
}

TEST_P(Regeneration, TheProgramReadsGlyphsAsTheSourceDrewThem)
{
    // Read by the program's own font reader, not the generator's.
    std::vector<std::uint8_t> data;
    // Inflates with the program's stream reader rather than the generator's inflateZlib.
    ASSERT_TRUE(inflateStream(kept_.data(), kept_.size(), data));
    const FontData font(std::move(data));
    ASSERT_EQ(font.height(), recipe_.height);
    for (const char ch : utf8ToCp1252(GetParam().sample).bytes) {
        const auto code = static_cast<unsigned char>(ch);
        // The source glyph is looked up by the Unicode code point of the Windows-1252 byte.
        const auto ink = source_->glyph(cp1252ToUnicode(code));
        ASSERT_TRUE(ink);
        const std::string label = cp1252ToUtf8(std::string(1, ch));
        EXPECT_EQ(font.glyphWidth(code), ink->width) << label;
        // Source row y (0 on the baseline) is glyph row top − y.
        for (int r = 0; r < recipe_.height; ++r) {
            // With ink->top 5 and recipe top 7, glyph row 0 maps to ink row -2, which counts as
            // blank, and glyph row 2 maps to ink row 0.
            const int i = ink->top - (recipe_.top - r);
            const std::uint32_t row = i >= 0 && i < int(ink->rows.size()) ? ink->rows[size_t(i)] : 0;
            for (int c = 0; c < ink->width; ++c)
                EXPECT_EQ(font.glyphPixel(code, c, r), bool((row >> c) & 1)) << label << " row " << r << " column " << c;
        }
    }
}

TEST_P(Regeneration, DrawnGlyphsReplaceTheSource)
{
    std::string error;
    const auto font = HftFont::fromFileBytes(kept_, &error);
    ASSERT_TRUE(font) << error;
    // Every hand-drawn glyph in the recipe must appear unchanged in the kept file.
    for (const auto& [code, glyph] : recipe_.glyphs)
        EXPECT_EQ(font->glyph(code), glyph) << "code " << int(code);
}

TEST_P(Regeneration, ComposedGlyphsCarryTheirAccentOnTop)
{
    std::string error;
    const auto font = HftFont::fromFileBytes(kept_, &error);
    ASSERT_TRUE(font) << error;
    for (const auto& [code, composed] : recipe_.composed) {
        const Glyph& g = font->glyph(code);
        // A composed glyph takes the width of its accent rows.
        ASSERT_EQ(g.width, int(composed.accent.front().size())) << "code " << int(code);
        for (size_t r = 0; r < composed.accent.size(); ++r)
            for (int c = 0; c < g.width; ++c)
                EXPECT_EQ(g.pixel(c, int(r)), composed.accent[r][size_t(c)] == '#')
                    << "code " << int(code) << " row " << r << " column " << c;
        // Row accent.size() is the first row below the accent.
        EXPECT_NE(g.rows[composed.accent.size()], 0u) << "the letter starts right under its accent";
    }
}

// Names each instantiation by the font's name.
INSTANTIATE_TEST_SUITE_P(Kept, Regeneration, testing::ValuesIn(kGenerated),
                         [](const testing::TestParamInfo<Generated>& info) { return std::string(info.param.name); });

}  // namespace
