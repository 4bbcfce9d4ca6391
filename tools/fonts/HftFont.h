#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ravokit::fonts {

/// One glyph as stored in a badge font: `width` columns of `rows.size()` rows;
/// bit c of a row is column c (c < 32), row 0 at the top.
struct Glyph {
    int width = 0;
    std::vector<std::uint32_t> rows;

    bool pixel(int column, int row) const
    {
        return column >= 0 && column < width && column < 32 && row >= 0 && row < int(rows.size()) &&
               ((rows[size_t(row)] >> column) & 1u);
    }
    friend bool operator==(const Glyph&, const Glyph&) = default;
};

/// A badge font (.hft) in memory: glyph height H, cell width C and one glyph
/// per Windows-1252 code. The file is one zlib stream whose inflated bytes are
/// an 8-byte signature, H, C, 28 zero bytes and 256 records of 1 + H × B bytes
/// (B = C / 8 rounded up); record k holds code (k + 32) mod 256 as its width
/// followed by H rows of B bytes, bit 7 of a row's first byte being column 0.
class HftFont {
public:
    static constexpr std::array<char, 8> kSignature = {'R', 'A', 'V', 'O', 'K', 'I', 'T', '1'};
    static constexpr size_t kRecordsOffset = 38;
    static constexpr int kZlibLevel = 9;  ///< fixed, so regenerated files are identical

    HftFont() = default;
    /// An empty font of `height` rows (1 to 32): every glyph has width 0.
    explicit HftFont(int height);

    int height() const { return height_; }
    /// Widest glyph; at least 1, so an all-empty font still has one byte per row.
    int cellWidth() const;
    int bytesPerRow() const { return (cellWidth() + 7) / 8; }
    int recordSize() const { return 1 + height_ * bytesPerRow(); }

    /// Glyph of a Windows-1252 code.
    const Glyph& glyph(unsigned char code) const { return glyphs_[code]; }
    /// Sets a glyph; its rows are padded or cut to the font height.
    void setGlyph(unsigned char code, Glyph glyph);

    /// Record index of a code: (code − 32) mod 256.
    static int recordIndex(unsigned char code) { return (code + 256 - 32) % 256; }

    /// The inflated font data.
    std::vector<std::uint8_t> toInflated() const;
    /// The file bytes: the inflated data as one zlib stream at kZlibLevel.
    /// Throws std::runtime_error when zlib fails.
    std::vector<std::uint8_t> toFileBytes() const;

    /// Parses inflated font data; nothing (and `error` set) when it is too
    /// short for its header and 256 records or a glyph is wider than 32.
    static std::optional<HftFont> fromInflated(const std::vector<std::uint8_t>& data, std::string* error = nullptr);
    /// Inflates and parses file bytes; nothing (and `error` set) on corrupt
    /// zlib data, bytes after the stream or bad font data.
    static std::optional<HftFont> fromFileBytes(const std::vector<std::uint8_t>& file, std::string* error = nullptr);

    friend bool operator==(const HftFont&, const HftFont&) = default;

private:
    int height_ = 0;
    std::array<Glyph, 256> glyphs_{};
};

/// Inflates one complete zlib stream; nothing on an error, a stream cut short
/// or trailing bytes.
std::optional<std::vector<std::uint8_t>> inflateZlib(const std::vector<std::uint8_t>& data, std::string* error = nullptr);

}  // namespace ravokit::fonts
