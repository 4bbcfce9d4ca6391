#pragma once

#include "FontRecipe.h"
#include "HftFont.h"
#include "SourceFont.h"

namespace ravokit::fonts {

/// Makes a badge font from a recipe and its opened source font: every
/// printable Windows-1252 code gets the source's glyph for its code point,
/// fitted to the font's rows, unless the recipe draws it or composes it (an
/// accent over a source glyph, or over a glyph the recipe draws); the space and the
/// no-break space get the recipe's space width; control codes, the five
/// codes Windows-1252 leaves undefined and code points the source lacks stay
/// empty (width 0).
HftFont buildFont(const FontRecipe& recipe, const SourceFont& source);

/// Whether a Windows-1252 code is a character that has a glyph (not a
/// control code, not one of the undefined codes).
bool isPrintable(unsigned char code);

}  // namespace ravokit::fonts
