#pragma once

#include "HftFont.h"
#include "InkGlyph.h"

namespace ravokit::fonts {

/// Places source glyphs into the rows of a badge font. Glyph row 0 shows
/// source row `top` (relative to the baseline), so the font's rows are
/// `top` down to `top − height + 1`. Ink that does not fit (accented capitals
/// above full-height capitals, long descenders) is squeezed in by dropping
/// rows that repeat their neighbour, the way a letter is drawn shorter by
/// hand: first in the accent zone (at or above `capHeight` rows), then one
/// row of the longest vertical stroke of the body, then blank rows; only
/// when nothing repeats is the outermost row cut off.
class GlyphFitter {
public:
    GlyphFitter(int height, int top, int capHeight) : height_(height), top_(top), capHeight_(capHeight) {}

    /// The badge glyph of a source glyph; its width is the ink width.
    Glyph fit(InkGlyph ink) const;

private:
    void shrinkTop(InkGlyph& ink, int& accentRows) const;
    void shrinkBottom(InkGlyph& ink) const;

    int height_;
    int top_;
    int capHeight_;
};

}  // namespace ravokit::fonts
