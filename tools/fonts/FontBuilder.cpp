/*
 * Builds a badge font by walking all 256 Windows-1252 codes. For each printable code it takes the
 * recipe's drawn glyph first, then its composed glyph, then a blank space of the recipe's width,
 * then the source font's glyph fitted by a GlyphFitter. compose fits the base into the rows left
 * under the accent and stacks the accent rows on top. Any missing base or mismatched accent stops
 * the build with std::runtime_error.
 */
#include "FontBuilder.h"

#include "GlyphFitter.h"
#include "core/Cp1252.h"

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

namespace ravokit::fonts {

bool isPrintable(unsigned char code)
{
    const char32_t u = cp1252ToUnicode(code);
    // C0 controls below U+0020, DEL and the U+0080 to U+009F range count as unprintable.
    return !(u < 0x20 || (u >= 0x7F && u <= 0x9F));
}

namespace {

// The accent rows on top of the font's rows, the base glyph fitted into the
// rows below them (squeezed by as many rows as the accent takes).
Glyph compose(const FontRecipe& recipe, const FontRecipe::Composed& composed, const SourceFont& source,
              unsigned char code)
{
    std::optional<InkGlyph> ink;
    const auto baseCode = unicodeToCp1252(composed.base);
    // The recipe's own glyph is used only when the base code point has a Windows-1252 code and the
    // recipe draws it; otherwise the source font is asked.
    if (const auto drawn = baseCode ? recipe.glyphs.find(*baseCode) : recipe.glyphs.end(); drawn != recipe.glyphs.end()) {
        // A base drawn in the recipe: its rows as ink, glyph row 0 at `top`.
        ink = InkGlyph{drawn->second.width, recipe.top, drawn->second.rows};
    } else {
        ink = source.glyph(composed.base);
    }
    char name[64];
    std::snprintf(name, sizeof name, "U+%04X (base of U+%04X)", unsigned(composed.base),
                  unsigned(cp1252ToUnicode(code)));
    if (!ink || ink->rows.empty())
        throw std::runtime_error(std::string("the source font has no glyph ") + name);
    // The accent rows are stacked straight over the base column for column, so they must be
    // exactly as wide as the base's ink.
    if (int(composed.accent.front().size()) != ink->width)
        throw std::runtime_error("the accent of " + std::string(name) + " is " +
                                 std::to_string(composed.accent.front().size()) + " columns wide, its base " +
                                 std::to_string(ink->width));
    const int n = int(composed.accent.size());
    // An accent of n rows leaves height - n rows for the base; n equal to the height would leave
    // none.
    if (n >= recipe.height)
        throw std::runtime_error("the accent of " + std::string(name) + " leaves no room for its base");
    const int capHeight = source.capHeight();
    // The base is fitted in a box n rows shorter, with top and cap height moved up by n. Height
    // 10, top 2, cap height 7 and a 2-row accent fit the base into 8 rows with top 0 and cap
    // height 5.
    const GlyphFitter below(recipe.height - n, recipe.top - n, capHeight - n);
    Glyph glyph = below.fit(*ink);
    // Inserting each row at the front while walking from the last accent row keeps the written
    // order. Character c sets bit c, so the leftmost column is bit 0, as in recipe glyphs.
    for (auto row = composed.accent.rbegin(); row != composed.accent.rend(); ++row) {
        std::uint32_t bits = 0;
        for (size_t c = 0; c < row->size(); ++c)
            if ((*row)[c] == '#')
                bits |= 1u << c;
        glyph.rows.insert(glyph.rows.begin(), bits);
    }
    return glyph;
}

}  // namespace

HftFont buildFont(const FontRecipe& recipe, const SourceFont& source)
{
    HftFont font(recipe.height);
    const GlyphFitter fitter(recipe.height, recipe.top, source.capHeight());
    // The order of the checks below gives drawn glyphs priority over composed ones, and both
    // priority over the space rule and the source font.
    for (int c = 0; c < 256; ++c) {
        const auto code = static_cast<unsigned char>(c);
        if (!isPrintable(code))
            continue;
        if (const auto drawn = recipe.glyphs.find(code); drawn != recipe.glyphs.end()) {
            font.setGlyph(code, drawn->second);
            continue;
        }
        if (const auto composed = recipe.composed.find(code); composed != recipe.composed.end()) {
            font.setGlyph(code, compose(recipe, composed->second, source, code));
            continue;
        }
        const char32_t u = cp1252ToUnicode(code);
        // U+00A0 is the no-break space; both spaces get a glyph with no rows and the recipe's
        // width.
        if (u == U' ' || u == U'\u00A0') {
            Glyph space;
            space.width = recipe.spaceWidth;
            font.setGlyph(code, space);
            continue;
        }
        // Code points the source lacks are skipped, so no glyph is set for them.
        if (const auto ink = source.glyph(u))
            font.setGlyph(code, fitter.fit(*ink));
    }
    return font;
}

}  // namespace ravokit::fonts
