#include "GlyphFitter.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace ravokit::fonts {

namespace {

// Index of a row to drop among rows [first, last] (indices into ink.rows):
// one of the longest run of identical lit rows that starts before row
// `startsBefore`, the highest such run winning ties. Nothing when no lit row
// repeats.
std::optional<size_t> longestRun(const InkGlyph& ink, size_t first, size_t last, size_t startsBefore = SIZE_MAX)
{
    std::optional<size_t> best;
    size_t bestLength = 1;
    for (size_t i = first; i <= last && i < ink.rows.size();) {
        size_t j = i;
        while (j + 1 <= last && j + 1 < ink.rows.size() && ink.rows[j + 1] == ink.rows[i])
            ++j;
        const size_t length = j - i + 1;
        if (ink.rows[i] != 0 && length > bestLength && i < startsBefore) {
            bestLength = length;
            best = i;
        }
        i = j + 1;
    }
    return best;
}

std::optional<size_t> blankRow(const InkGlyph& ink, size_t first, size_t last)
{
    for (size_t i = first; i <= last && i < ink.rows.size(); ++i)
        if (ink.rows[i] == 0)
            return i;
    return std::nullopt;
}

// Row index of height y (row 0 is ink.top).
size_t indexOf(const InkGlyph& ink, int y) { return size_t(ink.top - y); }

}  // namespace

void GlyphFitter::shrinkTop(InkGlyph& ink, int& accentRows) const
{
    // Rows 0 .. accentRows − 1 are the accent zone (above the capitals as the
    // source drew them), the rest down to the baseline the body.
    const size_t baseline = indexOf(ink, 0);
    std::optional<size_t> drop;
    // An accent run may reach into the body (the two-row dot of an i).
    if (accentRows > 0)
        drop = longestRun(ink, 0, baseline, size_t(accentRows));
    if (drop) {
        if (*drop < size_t(accentRows))
            --accentRows;
    } else {
        drop = longestRun(ink, size_t(accentRows), baseline);
        if (!drop)
            drop = blankRow(ink, 0, baseline);
        if (!drop && accentRows > 0)
            --accentRows;  // cutting off the top row
        else if (drop && *drop < size_t(accentRows))
            --accentRows;  // a blank row inside the accent
    }
    // Dropping a row lowers everything above it by one.
    ink.rows.erase(ink.rows.begin() + std::ptrdiff_t(drop.value_or(0)));
    --ink.top;
}

void GlyphFitter::shrinkBottom(InkGlyph& ink) const
{
    const size_t below = indexOf(ink, -1);
    const size_t last = ink.rows.size() - 1;
    std::optional<size_t> drop = longestRun(ink, below, last);
    if (!drop)
        drop = blankRow(ink, below, last);
    // Dropping a row raises everything below it by one.
    ink.rows.erase(ink.rows.begin() + std::ptrdiff_t(drop.value_or(last)));
}

Glyph GlyphFitter::fit(InkGlyph ink) const
{
    while (!ink.rows.empty() && ink.rows.front() == 0) {
        ink.rows.erase(ink.rows.begin());
        --ink.top;
    }
    while (!ink.rows.empty() && ink.rows.back() == 0)
        ink.rows.pop_back();

    const int lowest = top_ - height_ + 1;
    int accentRows = ink.rows.empty() ? 0 : std::max(0, ink.top - capHeight_ + 1);
    while (!ink.rows.empty() && ink.top > top_) {
        if (ink.bottom() > 0 || ink.top < 0) {  // nothing above the baseline to squeeze
            ink.rows.erase(ink.rows.begin());
            --ink.top;
        } else {
            shrinkTop(ink, accentRows);
        }
    }
    while (!ink.rows.empty() && ink.bottom() < lowest) {
        if (ink.bottom() >= 0 || ink.top < 0) {  // nothing below the baseline to squeeze
            ink.rows.pop_back();
        } else {
            shrinkBottom(ink);
        }
    }

    Glyph glyph;
    glyph.width = ink.width;
    glyph.rows.assign(size_t(height_), 0);
    for (size_t i = 0; i < ink.rows.size(); ++i) {
        const int row = top_ - (ink.top - int(i));
        if (row >= 0 && row < height_)
            glyph.rows[size_t(row)] = ink.rows[i];
    }
    return glyph;
}

}  // namespace ravokit::fonts
