#include "FontBuilder.h"

#include "GlyphFitter.h"
#include "core/Cp1252.h"

namespace ravokit::fonts {

bool isPrintable(unsigned char code)
{
    const char32_t u = cp1252ToUnicode(code);
    return !(u < 0x20 || (u >= 0x7F && u <= 0x9F));
}

HftFont buildFont(const FontRecipe& recipe, const SourceFont& source)
{
    HftFont font(recipe.height);
    const GlyphFitter fitter(recipe.height, recipe.top, source.capHeight());
    for (int c = 0; c < 256; ++c) {
        const auto code = static_cast<unsigned char>(c);
        if (!isPrintable(code))
            continue;
        if (const auto drawn = recipe.glyphs.find(code); drawn != recipe.glyphs.end()) {
            font.setGlyph(code, drawn->second);
            continue;
        }
        const char32_t u = cp1252ToUnicode(code);
        if (u == U' ' || u == U'\u00A0') {
            Glyph space;
            space.width = recipe.spaceWidth;
            font.setGlyph(code, space);
            continue;
        }
        if (const auto ink = source.glyph(u))
            font.setGlyph(code, fitter.fit(*ink));
    }
    return font;
}

}  // namespace ravokit::fonts
