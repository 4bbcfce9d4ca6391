/*
 * Builds the byte image uploaded to the badge. composeUpload renders and packs each non-empty
 * slot, and buildUploadImage puts those bitmaps behind a 64-byte header of mode bytes, flash
 * flags, lengths and brightness. writeUploadFiles also saves the per-slot bitmaps and the image to
 * disk.
 */
#include "core/UploadImage.h"

#include "core/FileIo.h"
#include "core/FontFile.h"
#include "core/Rasteriser.h"

#include <cstring>

namespace ravokit {
namespace {

constexpr std::uint8_t kShowModeNibble[3] = {0x00, 0x04, 0x04};
constexpr std::uint8_t kSpeedNibble[3] = {0x50, 0x60, 0x70};
constexpr std::int32_t kFlash = 2;
constexpr size_t kGroupBytes = 11;

bool inRange(std::int32_t v) { return v >= 0 && v <= 2; }

}  // namespace

std::uint8_t modeByte(std::int32_t showmode, std::int32_t speed)
{
    // A show mode outside 0 to 2 only comes from a hand-edited settings file;
    // it gets low nibble 0 (Roll left) and no flash flag.
    const std::uint8_t low = inRange(showmode) ? kShowModeNibble[showmode] : 0;
    const std::uint8_t high = inRange(speed) ? kSpeedNibble[speed] : 0;
    return static_cast<std::uint8_t>(low + high);
}

std::vector<std::uint8_t> buildUploadImage(const std::array<UploadSlot, kSlotCount>& slots,
                                           std::uint8_t brightness)
{
    // Value-initialised, so the reserved bytes and the mode bytes and lengths of positions 3 to 7
    // are zero.
    UploadHeader header{};
    std::memcpy(header.magic, "wang", 4);
    header.brightness = brightness;

    // The first 64 bytes are a placeholder. The header is copied over them after the loop, once
    // every length is known.
    std::vector<std::uint8_t> image(kUploadHeaderSize);
    for (int n = 0; n < kSlotCount; ++n) {
        const UploadSlot& slot = slots[static_cast<size_t>(n)];
        header.modeSpeed[n] = modeByte(slot.showmode, slot.speed);
        // Set from showmode alone, so an empty slot set to Flash still gets its flag.
        if (slot.showmode == kFlash)
            header.flashFlags |= static_cast<std::uint8_t>(1u << n);
        if (slot.empty)
            continue;
        const size_t groups = slot.bitmap.size() / kGroupBytes;
        // Example: a 22-byte bitmap is 2 groups, stored as 0x00, 0x02.
        header.length[n][0] = static_cast<std::uint8_t>((groups >> 8) & 0xFF);
        header.length[n][1] = static_cast<std::uint8_t>(groups & 0xFF);
        image.insert(image.end(), slot.bitmap.begin(), slot.bitmap.end());
    }
    std::memcpy(image.data(), &header, kUploadHeaderSize);
    return image;
}

ComposedUpload composeUpload(const std::array<std::string, kSlotCount>& texts, const MessageSet& slots,
                             const std::string& fontsDir, std::uint8_t brightness)
{
    ComposedUpload result;
    std::array<UploadSlot, kSlotCount> upload;
    for (size_t i = 0; i < upload.size(); ++i) {
        upload[i].showmode = slots[i].showmode;
        upload[i].speed = slots[i].speed;
        // Emptiness follows texts[i], not slots[i].text, so a slot's stored text plays no part
        // here.
        upload[i].empty = texts[i].empty();
        if (upload[i].empty)
            continue;
        const FontData font = loadFontData(fontsDir, slots[i].font);
        upload[i].bitmap = packColumnBitmap(renderMessage(font, texts[i]));
        result.bitmaps[i] = upload[i].bitmap;
    }
    result.image = buildUploadImage(upload, brightness);
    return result;
}

std::vector<std::uint8_t> writeUploadFiles(const std::array<std::string, kSlotCount>& texts,
                                           const MessageSet& slots, const std::string& fontsDir,
                                           const std::string& outputDir, std::uint8_t brightness)
{
    ComposedUpload upload = composeUpload(texts, slots, fontsDir, brightness);
    for (int n = 0; n < kSlotCount; ++n) {
        // Bitmaps are written only for non-empty texts. A messageN.bin left by an earlier save of
        // a now-empty slot is not touched, and message.bin is written last.
        if (!texts[static_cast<size_t>(n)].empty())
            writeFile(outputDir + columnBitmapFileName(n), upload.bitmaps[static_cast<size_t>(n)]);
    }
    writeFile(outputDir + kUploadImageFileName, upload.image);
    return std::move(upload.image);
}

}  // namespace ravokit
