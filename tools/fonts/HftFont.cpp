/*
 * Builds and reads the badge font's byte format. The constructor and setGlyph keep every glyph at
 * the font height with no bits past its width. toInflated lays all 256 glyphs out as fixed-size
 * records after the header, sized from the widest glyph, and toFileBytes wraps that in one zlib
 * stream. fromInflated reads the stored height and cell width to find the record size and rebuilds
 * each glyph bit by bit. fromFileBytes runs inflateZlib first, and both report failure through the
 * same optional error string.
 */
#include "HftFont.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include <zlib.h>

namespace ravokit::fonts {

HftFont::HftFont(int height) : height_(height)
{
    // The 1 to 32 range matches the 32-bit row words of Glyph; a height outside it throws before
    // any glyph is sized.
    if (height < 1 || height > 32)
        throw std::invalid_argument("font height must be 1 to 32, not " + std::to_string(height));
    for (Glyph& g : glyphs_)
        g.rows.assign(size_t(height), 0);
}

int HftFont::cellWidth() const
{
    // Starting at 1 rather than 0 keeps bytesPerRow at least 1 when every glyph is empty.
    int widest = 1;
    for (const Glyph& g : glyphs_)
        widest = std::max(widest, g.width);
    return widest;
}

void HftFont::setGlyph(unsigned char code, Glyph glyph)
{
    if (glyph.width < 0 || glyph.width > 32)
        throw std::invalid_argument("glyph width must be 0 to 32, not " + std::to_string(glyph.width));
    // resize pads a short glyph with unlit rows and drops rows past the font height.
    glyph.rows.resize(size_t(height_), 0);
    // Bits beyond the width would be stored but never drawn; keep records clean.
    const std::uint32_t mask = glyph.width >= 32 ? ~0u : (1u << glyph.width) - 1;
    for (std::uint32_t& row : glyph.rows)
        row &= mask;
    glyphs_[code] = std::move(glyph);
}

std::vector<std::uint8_t> HftFont::toInflated() const
{
    const int b = bytesPerRow();
    const int c = cellWidth();
    if (c > 255)
        throw std::runtime_error("cell width " + std::to_string(c) + " does not fit one byte");
    if (recordSize() > 256)
        throw std::runtime_error("glyph records of " + std::to_string(recordSize()) + " bytes exceed 256");
    // Zero fill matters: header bytes 10 to 37 stay zero, and pixels are ORed in, so unlit columns
    // and the spare low bits of a row's last byte stay 0.
    std::vector<std::uint8_t> out(kRecordsOffset + 256 * size_t(recordSize()), 0);
    std::copy(kSignature.begin(), kSignature.end(), out.begin());
    out[8] = std::uint8_t(height_);
    out[9] = std::uint8_t(c);
    for (int code = 0; code < 256; ++code) {
        const Glyph& g = glyphs_[size_t(code)];
        // Record order is rotated: code 32 lands in record 0 and codes 0 to 31 in records 224 to
        // 255, so 'A' (65) goes to record 33. at++ steps past the width byte so that row bytes
        // start right after it.
        size_t at = kRecordsOffset + size_t(recordIndex(std::uint8_t(code))) * size_t(recordSize());
        out[at++] = std::uint8_t(g.width);
        // Column col goes in byte col / 8 of row r, most significant bit first: with a width of
        // 10, column 9 is bit 0x40 of the row's second byte.
        for (int r = 0; r < height_; ++r)
            for (int col = 0; col < g.width; ++col)
                if (g.pixel(col, r))
                    out[at + size_t(r * b + col / 8)] |= std::uint8_t(0x80u >> (col % 8));
    }
    return out;
}

std::vector<std::uint8_t> HftFont::toFileBytes() const
{
    const std::vector<std::uint8_t> raw = toInflated();
    // compressBound gives a buffer compress2 can always fill; compress2 then overwrites size with
    // the bytes it actually wrote, and the buffer is trimmed to that.
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<std::uint8_t> out(size);
    const int rc = compress2(out.data(), &size, raw.data(), uLong(raw.size()), kZlibLevel);
    if (rc != Z_OK)
        throw std::runtime_error(std::string("zlib compression failed: ") + zError(rc));
    out.resize(size);
    return out;
}

std::optional<HftFont> HftFont::fromInflated(const std::vector<std::uint8_t>& data, std::string* error)
{
    auto fail = [&](const std::string& why) -> std::optional<HftFont> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (data.size() < kRecordsOffset)
        return fail("font data of " + std::to_string(data.size()) + " bytes is shorter than its header");
    // Height and cell width sit right after the 8-byte signature.
    const int h = data[8];
    const int c = data[9];
    if (h < 1 || h > 32)
        return fail("glyph height " + std::to_string(h) + " is outside 1 to 32");
    // The record size is derived as toInflated derives it: height 7 and cell width 5 give B = 1
    // and records of 8 bytes.
    const int b = (c + 7) / 8;
    const size_t r = 1 + size_t(h) * size_t(b);
    // Only data that is too short is refused; bytes past the 256th record are ignored.
    if (data.size() < kRecordsOffset + 256 * r)
        return fail("font data of " + std::to_string(data.size()) + " bytes is shorter than its 256 records");
    HftFont font(h);
    for (int code = 0; code < 256; ++code) {
        const size_t at = kRecordsOffset + size_t(recordIndex(std::uint8_t(code))) * r;
        Glyph g;
        g.width = data[at];
        // A width byte over 32 cannot fit a 32-bit row, so the whole parse fails.
        if (g.width > 32)
            return fail("glyph of code " + std::to_string(code) + " is " + std::to_string(g.width) + " columns wide");
        for (int row = 0; row < h; ++row) {
            std::uint32_t bits = 0;
            // Columns past 8 × B have no stored bits, so reading stops there even when the width
            // byte is larger, and those columns stay unlit.
            for (int col = 0; col < std::min(g.width, 8 * b); ++col)
                if ((data[at + 1 + size_t(row * b + col / 8)] >> (7 - col % 8)) & 1)
                    bits |= 1u << col;
            g.rows.push_back(bits);
        }
        // Assigned directly rather than through setGlyph; the loop above sets no bit past the
        // width and exactly h rows.
        font.glyphs_[size_t(code)] = std::move(g);
    }
    return font;
}

std::optional<HftFont> HftFont::fromFileBytes(const std::vector<std::uint8_t>& file, std::string* error)
{
    // A failed inflate has already filled error, so nothing is added here.
    const auto inflated = inflateZlib(file, error);
    if (!inflated)
        return std::nullopt;
    return fromInflated(*inflated, error);
}

std::optional<std::vector<std::uint8_t>> inflateZlib(const std::vector<std::uint8_t>& data, std::string* error)
{
    auto fail = [&](const std::string& why) -> std::optional<std::vector<std::uint8_t>> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // Zero-initialised, so zalloc, zfree and opaque are null and zlib uses its default allocator.
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return fail("zlib could not start inflating");
    zs.next_in = const_cast<Bytef*>(data.data());
    // avail_in is a uInt, so the input length is clamped to UINT_MAX.
    zs.avail_in = uInt(std::min<size_t>(data.size(), UINT_MAX));
    std::vector<std::uint8_t> out;
    std::uint8_t piece[4096];
    int rc = Z_OK;
    // Each pass inflates into the 4096-byte piece and appends whatever was produced; the loop ends
    // on the first result other than Z_OK, Z_STREAM_END when the stream is complete.
    while (rc == Z_OK) {
        zs.next_out = piece;
        zs.avail_out = sizeof piece;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.insert(out.end(), piece, piece + (sizeof piece - zs.avail_out));
    }
    // avail_in and msg are read before inflateEnd releases the stream's state.
    const uInt left = zs.avail_in;
    const std::string message = zs.msg ? zs.msg : "";
    inflateEnd(&zs);
    // When all input is used but the stream is unfinished, inflate returns Z_BUF_ERROR, which is
    // reported as a truncated stream.
    if (rc == Z_BUF_ERROR)
        return fail("the zlib stream is cut short");
    if (rc != Z_STREAM_END)
        return fail("corrupt zlib data" + (message.empty() ? std::string() : ": " + message));
    // Input left after Z_STREAM_END is trailing data, so a file with extra bytes is refused.
    if (left != 0)
        return fail(std::to_string(left) + " bytes follow the zlib stream");
    return out;
}

}  // namespace ravokit::fonts
