/*
 * Reads the badge fonts. fontFileName maps a font value to its file, loadFont reads that file and
 * inflates its zlib data, and loadFontData joins the two, turning any failure into partial or
 * empty FontData instead of an error. glyphPixel locates one bit in the inflated records.
 * inflateStream caps its output so a corrupt stream cannot grow without bound. hexToBits spells
 * hexadecimal digits as '0'/'1' characters.
 */
#include "core/FontFile.h"

#include "core/FileIo.h"

#include <algorithm>
#include <climits>

#include <zlib.h>

namespace ravokit {

std::string fontFileName(std::int32_t fontValue)
{
    if (fontValue < 0 || fontValue >= static_cast<std::int32_t>(kFontFileNames.size()))
        return {};
    return kFontFileNames[static_cast<size_t>(fontValue)];
}

bool FontData::glyphPixel(unsigned char code, int column, int row) const
{
    const int b = bytesPerRow();
    if (column < 0 || row < 0 || row >= height() || column >= 8 * b)
        return false;
    // Example with H = 10 and C = 8: B = 1 and R = 11. 'A' (65) is record 33 at offset 38 + 363 =
    // 401, and row 2, column 3 reads byte 404, bit 4.
    const size_t offset = recordOffset(recordIndex(code)) + 1 + size_t(row) * size_t(b) + size_t(column / 8);
    return (byteAt(offset) >> (7 - column % 8)) & 1;
}

bool inflateStream(const std::uint8_t* data, size_t size, std::vector<std::uint8_t>& out, size_t limit)
{
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return false;
    zs.next_in = const_cast<Bytef*>(data);
    // Input beyond UINT_MAX bytes is never offered, so such a stream reads as cut short.
    zs.avail_in = static_cast<uInt>(std::min<size_t>(size, UINT_MAX));

    constexpr size_t kPiece = 4096;
    std::uint8_t piece[kPiece];
    bool ok = true;
    while (out.size() < limit) {
        zs.next_out = piece;
        zs.avail_out = kPiece;
        const int rc = inflate(&zs, Z_NO_FLUSH);
        const size_t got = kPiece - zs.avail_out;
        // Bytes beyond the limit are dropped, and the loop ends with ok still true.
        out.insert(out.end(), piece, piece + std::min(got, limit - out.size()));
        if (rc == Z_STREAM_END)
            break;
        if (rc == Z_OK)
            continue;
        // Z_BUF_ERROR: the input ended before the stream did; anything else is
        // corrupt data.
        ok = false;
        break;
    }
    inflateEnd(&zs);
    return ok;
}

bool loadFont(const std::string& path, std::vector<std::uint8_t>& out, std::string* why)
{
    std::vector<std::uint8_t> file;
    try {
        file = readFile(path);
    } catch (const FileError& e) {
        if (why)
            *why = e.what();
        return false;
    }
    if (inflateStream(file.data(), file.size(), out))
        return true;
    if (why)
        *why = "the font file \"" + path + "\" is damaged: its data does not inflate";
    return false;
}

FontData loadFontData(const std::string& fontsDir, std::int32_t fontValue, std::string* why)
{
    std::vector<std::uint8_t> bytes;
    if (why)
        why->clear();
    const std::string name = fontFileName(fontValue);
    if (!name.empty())
        loadFont(fontsDir + name, bytes, why);
    return FontData(std::move(bytes));
}

std::string hexToBits(std::string_view hex)
{
    // "1FF" keeps "FF" and gives "11111111".
    if (hex.size() > 2)
        hex = hex.substr(hex.size() - 2);
    std::string bits;
    for (char c : hex) {
        int v = 0;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        // A non-digit leaves v at 0, giving "0000".
        bits += kBitPatterns[static_cast<size_t>(v)];
    }
    return bits;
}

}  // namespace ravokit
