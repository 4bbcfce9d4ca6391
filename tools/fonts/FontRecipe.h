#pragma once

#include "HftFont.h"

#include <map>
#include <string>
#include <vector>

namespace ravokit::fonts {

/// How one badge font is made: the source bitmap font, the rows taken from it
/// and glyphs drawn by hand that replace the source's. Text format, one item
/// a line, "#" starting a comment line:
///
///     source /usr/share/fonts/X11/misc/5x7.pcf.gz
///     height 7          glyph rows of the badge font
///     top 5             source row shown as glyph row 0 (0 = on the baseline)
///     space 2           width of the space and the no-break space
///     glyph U+00C4      then `height` rows of '#' (lit) and '.' (unlit),
///     .#.#.             all as wide as the glyph
///     ...
///     compose U+00C9 U+0045 ...#   the source's E squeezed under this accent
///                                  row (or rows, top first); a word that is
///                                  not a row as wide starts a comment
struct FontRecipe {
    /// A glyph made of a source glyph with an accent drawn on top.
    struct Composed {
        char32_t base = 0;
        std::vector<std::string> accent;  ///< rows of '#' and '.', top first
    };

    std::string source;
    int height = 0;
    int top = 0;
    int spaceWidth = 0;
    std::map<unsigned char, Glyph> glyphs;        ///< by Windows-1252 code
    std::map<unsigned char, Composed> composed;   ///< by Windows-1252 code

    /// Parses a recipe; `name` labels errors. Throws std::runtime_error with
    /// the name, the line number and what is wrong.
    static FontRecipe parse(const std::string& text, const std::string& name);
    /// Reads and parses a recipe file; throws std::runtime_error naming the
    /// file when it cannot be read or parsed.
    static FontRecipe load(const std::string& path);
};

}  // namespace ravokit::fonts
