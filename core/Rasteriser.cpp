/*
 * Turns message text into the badge's LED image and then into the bytes stored per slot.
 * renderMessage walks the text once, drawing icon codes found by iconCodeAt as 11 × 11 icons and
 * every other byte as a font glyph, each followed by a gap column. packColumnBitmap then packs the
 * finished image in groups of 8 columns by 11 rows.
 */
#include "core/Rasteriser.h"

#include "core/LedIcons.h"

#include <algorithm>
#include <array>

namespace ravokit {
namespace {

constexpr unsigned char kBackspace = 8;
constexpr unsigned char kCarriageReturn = 13;
constexpr char kCaret = '^';

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The lit rows of each drawn column of a glyph, placed on the badge's rows.
std::vector<MessageImage::Column> columnsOf(const FontData& font, unsigned char code, int top, int firstRow,
                                            int lastRow)
{
    // Columns beyond the row bytes are unlit.
    const int drawn = std::min(font.glyphWidth(code), 8 * font.bytesPerRow());
    std::vector<MessageImage::Column> columns(static_cast<size_t>(drawn), 0);
    for (int c = 0; c < drawn; ++c) {
        for (int r = firstRow; r < lastRow; ++r)
            columns[size_t(c)] |= static_cast<MessageImage::Column>(font.glyphPixel(code, c, r) << (top + r));
    }
    return columns;
}

}  // namespace

std::optional<int> iconCodeAt(std::string_view text, size_t pos)
{
    if (pos >= text.size() || text[pos] != kCaret)
        return std::nullopt;
    const std::string_view digits = text.substr(pos + 1, 2);
    // Only the text's end can leave a single digit. "^5a" fails here and its caret is drawn as a
    // glyph, and "^99" fails the range check below.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit))
        return std::nullopt;
    int n = 0;
    for (char c : digits)
        n = n * 10 + (c - '0');
    if (n >= kIconCount)
        return std::nullopt;
    return n;
}

MessageImage renderMessage(const FontData& font, std::string_view text)
{
    text = text.substr(0, kMaxRenderedTextLength);
    const int h = font.height();
    // Example: a 16-row font gives top −2, so glyph rows 2 to 12 show on badge rows 0 to 10. A
    // 7-row font gives top 2 and shows all its rows.
    const int top = (12 - h) / 2;
    // Only glyph rows that land on the badge's 11 rows matter.
    const int firstRow = std::max(0, -top);
    const int lastRow = std::min(h, MessageImage::kRows - top);

    // A text repeats its characters, so each glyph's columns are worked out
    // once per rendering.
    std::array<std::vector<MessageImage::Column>, 256> glyphColumns;
    std::array<bool, 256> glyphReady{};

    MessageImage image;
    int x = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        if (code == kBackspace || code == kCarriageReturn)
            continue;

        if (const auto icon = iconCodeAt(text, i)) {
            // lightRows indexes the column directly, so the image is widened before any icon or
            // glyph is drawn.
            image.resize(x + kIconSize + 1);
            for (int c = 0; c < kIconSize; ++c) {
                MessageImage::Column rows = 0;
                for (int r = 0; r < kIconSize; ++r)
                    rows |= static_cast<MessageImage::Column>(iconPixel(*icon, c, r) << r);
                image.lightRows(x + c, rows);
            }
            x += kIconSize + 1;
            // Skips the two digits. After a one-digit code at the text's end this also ends the
            // loop.
            i += 2;
            continue;
        }

        const int w = font.glyphWidth(code);
        // The advance uses glyphWidth even when columnsOf draws fewer columns, so spacing follows
        // the font's width.
        image.resize(x + w + 1);
        if (!glyphReady[code]) {
            glyphColumns[code] = columnsOf(font, code, top, firstRow, lastRow);
            glyphReady[code] = true;
        }
        const std::vector<MessageImage::Column>& columns = glyphColumns[code];
        for (size_t c = 0; c < columns.size(); ++c)
            image.lightRows(x + static_cast<int>(c), columns[c]);
        x += w + 1;
    }

    // Example: two 5-column glyphs reach width 12, drop to 11 here and round up to 16 below. An
    // empty text stays at width 0.
    if (image.width() > 0)
        image.resize(image.width() - 1);  // no gap after the last item
    image.resize((image.width() + 7) / 8 * 8);
    return image;
}

std::vector<std::uint8_t> packColumnBitmap(const MessageImage& image)
{
    const int groups = (image.width() + 7) / 8;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(groups) * MessageImage::kRows);
    for (int g = 0; g < groups; ++g) {
        for (int r = 0; r < MessageImage::kRows; ++r) {
            std::uint8_t byte = 0;
            for (int b = 0; b < 8; ++b) {
                // Column 8g + b, row r goes to bit 7 − b of byte 11g + r. lit() is false past the
                // width, so a partial last group is padded unlit.
                if (image.lit(8 * g + b, r))
                    byte |= static_cast<std::uint8_t>(0x80 >> b);
            }
            bytes.push_back(byte);
        }
    }
    return bytes;
}

std::string columnBitmapFileName(int slot)
{
    return "message" + std::to_string(slot) + ".bin";
}

}  // namespace ravokit
