#pragma once

#include "core/FontFile.h"
#include "core/MessageImage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravokit {

/// The longest text that is rendered; longer texts render their first part.
inline constexpr size_t kMaxRenderedTextLength = 4095;

/// The icon that an icon code at text[pos] (a caret) stands for: the caret
/// followed by one or two decimal digits forming 0 to 22, where the end of
/// the text may end the number after one digit. Nothing for any other text.
std::optional<int> iconCodeAt(std::string_view text, size_t pos);

/// Renders a message: each character of the text (Windows-1252) as its glyph
/// from the font, each icon code as its 11 × 11 LED icon, one unlit column
/// after every item but the last, codes 8 and 13 skipped. Glyphs sit with
/// their top row at (12 − H) / 2. The width is rounded up to a multiple of 8.
MessageImage renderMessage(const FontData& font, std::string_view text);

/// Packs a message image into its column bitmap: for each group of 8 columns,
/// 11 bytes (row 0 first), bit 7 being the group's leftmost column. Columns
/// beyond the image count as unlit.
std::vector<std::uint8_t> packColumnBitmap(const MessageImage& image);

/// Name of the column bitmap file of slot n: "message0.bin" and so on.
std::string columnBitmapFileName(int slot);

}  // namespace ravokit
