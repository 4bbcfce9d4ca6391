/*
 * Reads bitmap glyphs through FreeType and turns them into cropped InkGlyph values. The
 * constructor starts the library, opens the face and selects its first fixed size, throwing at the
 * first step that fails. handles_ already exists by then, so Handles releases whatever was opened.
 * glyph renders one code point in one-bit mode, finds the box of lit pixels and copies only that
 * box, turning row positions into heights over the baseline; capHeight reuses glyph on H.
 */
#include "SourceFont.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace ravokit::fonts {

struct SourceFont::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Handles()
    {
        // The face is released before the library it was opened from.
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

namespace {

std::string codePointName(char32_t codePoint)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", unsigned(codePoint));
    return text;
}

std::string freetypeReason(FT_Error error)
{
    const char* text = FT_Error_String(error);
    // FT_Error_String returns null unless FreeType was built with error strings, so the error
    // number is the fallback.
    return text ? text : "FreeType error " + std::to_string(error);
}

}  // namespace

SourceFont::SourceFont(const std::string& path) : handles_(std::make_unique<Handles>()), path_(path)
{
    if (FT_Error e = FT_Init_FreeType(&handles_->library))
        throw std::runtime_error("cannot start FreeType: " + freetypeReason(e));
    if (FT_Error e = FT_New_Face(handles_->library, path.c_str(), 0, &handles_->face))
        throw std::runtime_error("cannot read font " + path + ": " + freetypeReason(e));
    // Only fixed bitmap sizes can be used; a font with no fixed sizes is refused.
    if (handles_->face->num_fixed_sizes < 1)
        throw std::runtime_error("font " + path + " is not a bitmap font");
    if (FT_Error e = FT_Select_Size(handles_->face, 0))
        throw std::runtime_error("cannot select the bitmap size of " + path + ": " + freetypeReason(e));
}

SourceFont::~SourceFont() = default;

std::optional<InkGlyph> SourceFont::glyph(char32_t codePoint) const
{
    FT_Face face = handles_->face;
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(codePoint));
    // Index 0 is FreeType's missing-glyph index, so a code point the font lacks returns nothing.
    if (index == 0)
        return std::nullopt;
    if (FT_Error e = FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO))
        throw std::runtime_error("cannot load glyph " + codePointName(codePoint) + " of " + path_ + ": " +
                                 freetypeReason(e));
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
        throw std::runtime_error("font " + path_ + " does not give one-bit glyphs");
    auto lit = [&](unsigned x, unsigned y) {
        // pitch is the byte length of one bitmap row, and the most significant bit of each byte is
        // the leftmost pixel.
        return (bitmap.buffer[std::ptrdiff_t(y) * bitmap.pitch + x / 8] >> (7 - x % 8)) & 1;
    };

    // left starts past the last column and right at 0, so after the scan left > right holds
    // exactly when no pixel is lit.
    unsigned left = bitmap.width, right = 0, first = bitmap.rows, last = 0;
    for (unsigned y = 0; y < bitmap.rows; ++y)
        for (unsigned x = 0; x < bitmap.width; ++x)
            if (lit(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                first = std::min(first, y);
                last = std::max(last, y);
            }
    InkGlyph ink;
    // A glyph without ink, such as the space, yields width 0, top 0 and no rows.
    if (left > right)
        return ink;
    // right − left is the width minus one, so 32 columns pass and 33 throw.
    if (right - left >= 32)
        throw std::runtime_error("glyph " + codePointName(codePoint) + " of " + path_ +
                                 " is wider than 32 columns");
    ink.width = int(right - left + 1);
    // bitmap_top is the height of the bitmap's top edge above the baseline; the top row itself
    // sits one lower, and the crop moves down `first` rows. With bitmap_top 7 and first 0, top is
    // 6, so a 7-row capital fills rows 6 down to 0.
    ink.top = face->glyph->bitmap_top - 1 - int(first);
    for (unsigned y = first; y <= last; ++y) {
        std::uint32_t row = 0;
        for (unsigned x = left; x <= right; ++x)
            if (lit(x, y))
                row |= 1u << (x - left);
        ink.rows.push_back(row);
    }
    return ink;
}

int SourceFont::capHeight() const
{
    const auto h = glyph(U'H');
    // H's top row height plus one is the number of rows above the baseline; a missing or inkless H
    // gives 0.
    return h && !h->rows.empty() ? h->top + 1 : 0;
}

}  // namespace ravokit::fonts
