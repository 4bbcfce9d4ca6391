#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ravokit {

/// File names of the three badge fonts, by font value 0 (Big), 1 (Normal)
/// and 2 (Small).
inline constexpr std::array<const char*, 3> kFontFileNames = {"KOVA_10.hft", "KOVA_07R.hft", "KOVA_07.hft"};

/// The font file name of a font value, or "" for a value outside 0 to 2.
std::string fontFileName(std::int32_t fontValue);

/// Inflated font data: an 8-byte signature, H at byte 8, C at byte 9, 28
/// unused bytes, then 256 glyph records of R = 1 + H × B bytes (B = C / 8
/// rounded up). Record k holds character code (k + 32) mod 256: its advance
/// width w in byte 0, then H rows of B bytes, bit 7 of a row's first byte
/// being column 0. Every byte past the end of the data reads as 0.
class FontData {
public:
    static constexpr size_t kRecordsOffset = 38;
    /// No valid font can use a byte at or beyond this offset: 256 records of
    /// at most 256 bytes each.
    static constexpr size_t kMaxUsefulSize = kRecordsOffset + 256 * 256;

    FontData() = default;
    explicit FontData(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    /// Byte at an offset, 0 past the end.
    std::uint8_t byteAt(size_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0; }
    int height() const { return byteAt(8); }
    int cellWidth() const { return byteAt(9); }
    int bytesPerRow() const { return (cellWidth() + 7) / 8; }
    int recordSize() const { return 1 + height() * bytesPerRow(); }

    /// Record index of a character code: (c − 32) mod 256.
    static int recordIndex(unsigned char code) { return (code + 256 - 32) % 256; }
    /// Offset of record k in the data.
    size_t recordOffset(int k) const { return kRecordsOffset + size_t(k) * size_t(recordSize()); }

    /// Advance width of a character's glyph, in columns.
    int glyphWidth(unsigned char code) const { return byteAt(recordOffset(recordIndex(code))); }
    /// Whether pixel (column, row) of a character's glyph is set; columns at
    /// or beyond 8 × B are unset. The glyph width is not applied here.
    bool glyphPixel(unsigned char code, int column, int row) const;

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

/// Inflates one zlib stream (RFC 1950) in pieces of 4096 bytes and appends the
/// bytes to `out`, stopping at the end of the stream, or once `out` holds
/// `limit` bytes, so a hostile stream cannot exhaust memory. Bytes after the
/// stream are ignored. Returns false on a zlib error or a stream cut short;
/// `out` then keeps what was inflated before.
bool inflateStream(const std::uint8_t* data, size_t size, std::vector<std::uint8_t>& out,
                   size_t limit = FontData::kMaxUsefulSize);

/// Reads and inflates a font file, appending the font data to `out`. Returns
/// false when the file cannot be read or its data is corrupt; `out` then keeps
/// whatever was inflated before the failure, and `why`, when given, says what
/// failed, naming the file.
bool loadFont(const std::string& path, std::vector<std::uint8_t>& out, std::string* why = nullptr);

/// Loads a font file by folder and font value; a missing, unreadable or
/// corrupt file, and a font value outside 0 to 2, give the data read so far,
/// possibly none, in which every glyph is empty. `why`, when given, is set to
/// what failed with a file, and emptied when the file was read whole (or
/// there is no file for the value).
FontData loadFontData(const std::string& fontsDir, std::int32_t fontValue, std::string* why = nullptr);

/// The bit patterns of the hexadecimal digits 0 to F: "0000" to "1111".
inline constexpr std::array<std::string_view, 16> kBitPatterns = {
    "0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111",
    "1000", "1001", "1010", "1011", "1100", "1101", "1110", "1111",
};

/// Writes hexadecimal digits as '0'/'1' characters, four per digit, the high
/// digit first. Only the last two digits of a longer text are used. A
/// character that is not a hexadecimal digit gives "0000".
std::string hexToBits(std::string_view hex);

}  // namespace ravokit
