// The font reader and the rasteriser on arbitrary font bytes and texts.
//
// Input: a flags byte (bit 0: the font bytes are a zlib stream as in a font
// file, else they are inflated font data already), the length of the font
// bytes (2 bytes, little-endian), the font bytes, and the text (the rest).

#include "FuzzInput.h"
#include "FuzzSupport.h"

#include "core/FontFile.h"
#include "core/Rasteriser.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    using ravokit::FontData;
    using ravokit::MessageImage;

    ravokit::fuzz::FuzzInput in(data, size);
    const std::uint8_t flags = in.byte();
    std::vector<std::uint8_t> fontBytes = in.bytes(static_cast<size_t>(in.number(2)));
    const std::string text = in.rest();

    if (flags & 1) {
        std::vector<std::uint8_t> inflated;
        ravokit::inflateStream(fontBytes.data(), fontBytes.size(), inflated);
        FUZZ_REQUIRE(inflated.size() <= FontData::kMaxUsefulSize);
        fontBytes = std::move(inflated);
    }
    const FontData font(fontBytes);
    const MessageImage image = ravokit::renderMessage(font, text);

    const size_t items = std::min(text.size(), ravokit::kMaxRenderedTextLength);
    FUZZ_REQUIRE(image.width() % 8 == 0);
    FUZZ_REQUIRE(size_t(image.width()) <= items * 256 + 7);  // no item is wider than 255 columns and a gap
    for (MessageImage::Column column : image.columns())
        FUZZ_REQUIRE((column & ~MessageImage::kAllRows) == 0);  // nothing below the eleventh row

    const std::vector<std::uint8_t> packed = ravokit::packColumnBitmap(image);
    FUZZ_REQUIRE(packed.size() == size_t(image.width()) / 8 * 11);

    // Bytes past the end of the font data read as zeros: padding the data
    // with zeros changes nothing.
    if (fontBytes.size() < FontData::kMaxUsefulSize) {
        fontBytes.resize(FontData::kMaxUsefulSize, 0);
        FUZZ_REQUIRE(ravokit::renderMessage(FontData(fontBytes), text) == image);
    }
    return 0;
}
