#include "GlyphFitter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using ravokit::fonts::Glyph;
using ravokit::fonts::GlyphFitter;
using ravokit::fonts::InkGlyph;

namespace {

InkGlyph inkOf(int top, std::initializer_list<const char*> rows)
{
    InkGlyph ink;
    ink.top = top;
    for (const char* row : rows) {
        std::uint32_t bits = 0;
        ink.width = int(std::strlen(row));
        for (int c = 0; row[c]; ++c)
            if (row[c] == '#')
                bits |= 1u << c;
        ink.rows.push_back(bits);
    }
    return ink;
}

std::vector<std::string> picture(const Glyph& g)
{
    std::vector<std::string> out;
    for (size_t r = 0; r < g.rows.size(); ++r) {
        std::string row;
        for (int c = 0; c < g.width; ++c)
            row += g.pixel(c, int(r)) ? '#' : '.';
        out.push_back(row);
    }
    return out;
}

using Rows = std::vector<std::string>;

// A font of 6 rows: glyph row 0 is source row 3 (3 rows above the baseline
// row), rows 4 and 5 are descender rows; capitals are 4 rows tall.
const GlyphFitter fitter(6, 3, 4);

TEST(GlyphFitter, PlacesGlyphsByTheirBaseline)
{
    EXPECT_EQ(picture(fitter.fit(inkOf(3, {"#.#", "###", "#.#", "#.#"}))),
              (Rows{"#.#", "###", "#.#", "#.#", "...", "..."}));
    EXPECT_EQ(picture(fitter.fit(inkOf(1, {"##", "#.", "##", ".#", "##"}))),
              (Rows{"..", "..", "##", "#.", "##", ".#"}))
        << "a descender reaches the last row";
}

TEST(GlyphFitter, SqueezesAccentedCapitalsIntoTheCapitalRows)
{
    // Two-row diaeresis over a four-row A: the repeated accent row goes
    // first, then one row of the longest repeated stroke of the body.
    EXPECT_EQ(picture(fitter.fit(inkOf(5, {"#.#", "#.#", ".#.", "#.#", "#.#", "###"}))),
              (Rows{"#.#", ".#.", "#.#", "###", "...", "..."}));
    // An accent without repeated rows stays whole; the body gives both rows.
    EXPECT_EQ(picture(fitter.fit(inkOf(5, {"..#", ".#.", "#..", "#..", "###", "###"}))),
              (Rows{"..#", ".#.", "#..", "###", "...", "..."}));
}

TEST(GlyphFitter, ShortensATallDotBeforeTheStem)
{
    // The dot of an i reaching from above the capitals into their height:
    // the dot gets shorter, the stem keeps the x-height.
    EXPECT_EQ(picture(fitter.fit(inkOf(4, {"#", "#", ".", "#", "#"}))), (Rows{"#", ".", "#", "#", ".", "."}));
}

TEST(GlyphFitter, SqueezesLongDescenders)
{
    // One row of the longest repeated stroke below the baseline goes.
    EXPECT_EQ(picture(fitter.fit(inkOf(0, {"#.", "#.", ".#", ".#", ".#"}))),
              (Rows{"..", "..", "..", "#.", "#.", ".#"}));
}

TEST(GlyphFitter, KeepsTheInkWidthAndBlankGlyphs)
{
    const Glyph g = fitter.fit(inkOf(3, {"#....#"}));
    EXPECT_EQ(g.width, 6);
    const Glyph blank = fitter.fit(InkGlyph{});
    EXPECT_EQ(blank.width, 0);
    EXPECT_EQ(blank.rows, std::vector<std::uint32_t>(6, 0));
}

TEST(GlyphFitter, CutsInkThatCannotBeSqueezed)
{
    // Ink that is all above the baseline has nothing to squeeze: its top is cut.
    EXPECT_EQ(picture(fitter.fit(inkOf(5, {"#", ".", "#"}))), (Rows{"#", ".", ".", ".", ".", "."}));
}

}  // namespace
