#pragma once

#include <cstdint>
#include <vector>

namespace ravokit::fonts {

/// The ink of a source glyph, cropped to its lit columns: `rows` run from the
/// top down, bit c of a row is column c. `top` is the height of the first
/// row above the baseline: the row standing on the baseline has y = 0, the
/// first descender row y = −1.
struct InkGlyph {
    int width = 0;
    int top = 0;
    std::vector<std::uint32_t> rows;

    int bottom() const { return top - int(rows.size()) + 1; }
};

}  // namespace ravokit::fonts
