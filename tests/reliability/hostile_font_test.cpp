// Font files made to hurt: each one loads into at most the bytes a font can
// use and renders the longest text into an image of bounded size.

#include "ScratchFolder.h"

#include "FontFixture.h"

#include "core/FileIo.h"
#include "core/FontFile.h"
#include "core/Rasteriser.h"
#include "core/UploadImage.h"

#include <gtest/gtest.h>

namespace ravokit {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::fontBytes;
using test::zlibCompress;

// No item is wider than 255 columns and its gap, so the longest text has at
// most this many columns, whatever the font holds.
constexpr size_t kMaxColumns = kMaxRenderedTextLength * 256;

// Every byte value, icon codes among them, well beyond the rendered length.
std::string longestText()
{
    std::string text;
    for (size_t i = 0; text.size() < kMaxRenderedTextLength + 100; ++i) {
        text += static_cast<char>(i % 256);
        if (i % 97 == 0)
            text += "^07";
    }
    return text;
}

Bytes fullFont255()
{
    const test::FixtureGlyph lit{255, std::vector<std::vector<std::uint8_t>>(255, Bytes(32, 0xFF))};
    std::map<unsigned char, test::FixtureGlyph> glyphs;
    for (int code = 0; code < 256; ++code)
        glyphs[static_cast<unsigned char>(code)] = lit;
    return fontBytes(255, 255, glyphs);  // 2 MB inflated, far more than a font can use
}

Bytes headerOnly255()
{
    Bytes header = fontBytes(255, 255, {});
    header.resize(FontData::kRecordsOffset);
    return header;
}

// 16 MB of 0xFF in 16 KB: lit glyphs 255 columns wide, 250 times more than
// any font can use.
const Bytes& bomb()
{
    static const Bytes packed = zlibCompress(Bytes(16u << 20, 0xFF));
    return packed;
}

struct HostileFont {
    const char* name;
    Bytes file;
};

std::vector<HostileFont> hostileFonts()
{
    const Bytes good = zlibCompress(test::blockFont7());
    Bytes corrupt = good;
    for (size_t i = 10; i < corrupt.size(); i += 7)
        corrupt[i] ^= 0x5A;
    return {
        {"empty", {}},
        {"truncated", Bytes(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2))},
        {"corrupt zlib", corrupt},
        {"not zlib", test::blockFont7()},
        {"decompression bomb", bomb()},
        {"H and C at 255", zlibCompress(fullFont255())},
        {"header only, H and C at 255", zlibCompress(headerOnly255())},
        {"header cut short", zlibCompress(Bytes{'T', 'E', 'S', 'T'})},
    };
}

TEST(HostileFont, LoadsBoundedAndRendersTheLongestTextWithoutCrashing)
{
    test::ScratchFolder dir;
    const std::string text = longestText();
    for (const HostileFont& font : hostileFonts()) {
        SCOPED_TRACE(font.name);
        writeFile(dir.file("KOVA_10.hft"), font.file);
        const FontData data = loadFontData(dir.path().string() + "/", 0);
        EXPECT_LE(data.bytes().size(), FontData::kMaxUsefulSize);

        const MessageImage image = renderMessage(data, text);
        EXPECT_EQ(image.width() % 8, 0);
        EXPECT_LE(size_t(image.width()), kMaxColumns);
        for (MessageImage::Column column : image.columns())
            ASSERT_EQ(column & ~MessageImage::kAllRows, 0);
        EXPECT_EQ(packColumnBitmap(image).size(), size_t(image.width()) / 8 * 11);
    }
}

TEST(HostileFont, TheWidestFontFillsTheLongestTextAndItsUploadImage)
{
    test::ScratchFolder dir;
    writeFile(dir.file("KOVA_10.hft"), bomb());
    MessageSet slots;
    const std::string text(kMaxRenderedTextLength + 1, '#');  // record 3, within the inflated bytes
    const ComposedUpload upload = composeUpload({text, "", ""}, slots, dir.path().string() + "/", 0);
    // Every # is 255 lit columns and a gap: the biggest message there can be.
    EXPECT_EQ(upload.bitmaps[0].size(), (kMaxColumns - 1 + 7) / 8 * 11);
    EXPECT_EQ(upload.image.size(), kUploadHeaderSize + upload.bitmaps[0].size());
    EXPECT_EQ(upload.bitmaps[0][0], 0xFF);
}

}  // namespace
}  // namespace ravokit
