/*
 * Checks FontRecipe's text format. It has line-based settings (source, height, top, space),
 * hand-drawn glyphs given as a glyph line followed by one picture row per font row, and compose
 * lines that pair a base letter with accent rows. parse takes the text and a name used in error
 * messages, which carry name:line. load reads a file and names its path when the read fails.
 */
#include "FontRecipe.h"

#include <gtest/gtest.h>

using ravokit::fonts::FontRecipe;

namespace {

TEST(FontRecipe, ReadsSettingsAndDrawnGlyphs)
{
    // Text after # on a setting line is ignored, and so is the character after the code point on a
    // glyph line.
    const FontRecipe r = FontRecipe::parse("# a comment\n"
                                           "source /fonts/x.pcf.gz\n"
                                           "height 3\n"
                                           "top 2   # the row above the capitals\n"
                                           "space 2\n"
                                           "\n"
                                           "glyph U+00C4  Ä\n"
                                           "#.#\n"
                                           ".#.\n"
                                           "###\n"
                                           "glyph U+20AC\n"
                                           "#\n"
                                           "#\n"
                                           ".\n",
                                           "t.txt");
    EXPECT_EQ(r.source, "/fonts/x.pcf.gz");
    EXPECT_EQ(r.height, 3);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.spaceWidth, 2);
    ASSERT_EQ(r.glyphs.size(), 2u);
    const auto& a = r.glyphs.at(0xC4);
    EXPECT_EQ(a.width, 3);
    // Column 0 is the lowest bit, so "#.#" gives 0b101 and ".#." gives 0b010.
    EXPECT_EQ(a.rows, (std::vector<std::uint32_t>{0b101, 0b010, 0b111}));
    // Glyphs are keyed by Windows-1252 code, so U+20AC is stored under 0x80.
    EXPECT_EQ(r.glyphs.at(0x80).rows, (std::vector<std::uint32_t>{1, 1, 0})) << "the euro sign is code 0x80";
}

TEST(FontRecipe, ReadsComposedGlyphs)
{
    const FontRecipe r = FontRecipe::parse("source s\nheight 3\n"
                                           "compose U+00C9 U+0045 ..# .#.   É with a two-row accent\n"
                                           "compose U+00CB U+0045 #.#\n",
                                           "t.txt");
    ASSERT_EQ(r.composed.size(), 2u);
    // The base is kept as a char32_t code point.
    EXPECT_EQ(r.composed.at(0xC9).base, U'E');
    EXPECT_EQ(r.composed.at(0xC9).accent, (std::vector<std::string>{"..#", ".#."}));
    EXPECT_EQ(r.composed.at(0xCB).accent, (std::vector<std::string>{"#.#"}));
}

TEST(FontRecipe, ReportsMistakesWithTheirLine)
{
    const std::string head = "source s\nheight 2\n";
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {head + "colour red\n", "t.txt:3: unknown item \"colour\""},
        {head + "space wide\n", "t.txt:3: expected a number from 0 to 32"},
        {head + "glyph U+0041\n##\n#\n", "t.txt:5: row of 1 columns in a glyph 2 wide"},
        {head + "glyph U+0041\n##\n", "t.txt:5: glyph U+0041 ends after 1 of 2 rows"},
        {head + "glyph U+0041\n#x\n##\n", "t.txt:4: a glyph row is up to 32"},
        {head + "glyph U+0100\n#\n#\n", "t.txt:3: U+0100 is not in Windows-1252"},
        {head + "glyph U+0041\n#\n#\nglyph U+0041\n#\n#\n", "t.txt:6: U+0041 is drawn twice"},
        {"glyph U+0041\n", "t.txt:1: \"height\" must come before the first glyph"},
        {"height 2\n", "t.txt: \"source\" and \"height\" are required"},
        {head + "height 2 3\n", "t.txt:3: unexpected \"3\""},
        {head + "compose U+00C9 U+0045\n", "t.txt:3: \"compose\" needs accent rows after its base"},
        {head + "compose U+00C9 E #\n", "t.txt:3: expected a code point such as U+00C4, not \"E\""},
        {head + "glyph U+00C9\n#\n#\ncompose U+00C9 U+0045 #\n", "t.txt:6: U+00C9 is drawn twice"},
    };
    for (const Case& c : cases) {
        try {
            FontRecipe::parse(c.text, "t.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            // A substring match allows the message to carry more text around the expected part.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(FontRecipe, LoadNamesAMissingFile)
{
    try {
        // A path that cannot exist, so the read must fail.
        FontRecipe::load("/nonexistent/recipe.txt");
        ADD_FAILURE() << "loaded a missing file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot read /nonexistent/recipe.txt"), std::string::npos) << e.what();
    }
}

}  // namespace
