#pragma once

// Builds small font files from bytes, so tests state exactly what each glyph
// holds.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <zlib.h>

namespace ravokit::test {

struct FixtureGlyph {
    int width;
    std::vector<std::vector<std::uint8_t>> rows;  // H rows of B bytes
};

/// Inflated font data with height h and cell width c; glyphs by character code.
inline std::vector<std::uint8_t> fontBytes(int h, int c, const std::map<unsigned char, FixtureGlyph>& glyphs)
{
    const int b = (c + 7) / 8;
    const size_t r = 1 + size_t(h) * size_t(b);
    std::vector<std::uint8_t> data(38 + 256 * r, 0);
    const char signature[] = "TESTFONT";
    std::copy(signature, signature + 8, data.begin());
    data[8] = static_cast<std::uint8_t>(h);
    data[9] = static_cast<std::uint8_t>(c);
    for (const auto& [code, glyph] : glyphs) {
        const size_t at = 38 + size_t((code + 256 - 32) % 256) * r;
        data[at] = static_cast<std::uint8_t>(glyph.width);
        for (size_t row = 0; row < glyph.rows.size(); ++row) {
            for (size_t k = 0; k < glyph.rows[row].size(); ++k)
                data[at + 1 + row * size_t(b) + k] = glyph.rows[row][k];
        }
    }
    return data;
}

inline std::vector<std::uint8_t> zlibCompress(const std::vector<std::uint8_t>& data, int level = 9)
{
    uLongf size = compressBound(data.size());
    std::vector<std::uint8_t> out(size);
    compress2(out.data(), &size, data.data(), data.size(), level);
    out.resize(size);
    return out;
}

/// A 7-row font in which 'A' and 'B' are 5-column blocks lit in every pixel,
/// 'i' is one column wide and everything else is empty.
inline std::vector<std::uint8_t> blockFont7()
{
    const FixtureGlyph block{5, std::vector<std::vector<std::uint8_t>>(7, {0xF8})};
    const FixtureGlyph narrow{1, std::vector<std::vector<std::uint8_t>>(7, {0x80})};
    return fontBytes(7, 8, {{'A', block}, {'B', block}, {'i', narrow}, {'^', narrow}, {'2', narrow}, {'3', narrow}, {'7', narrow}, {'a', narrow}});
}

}  // namespace ravokit::test
