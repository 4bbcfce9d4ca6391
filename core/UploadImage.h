#pragma once

#include "core/MessageSet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ravokit {

/// The 64-byte header of the upload image, at the offsets the badge reads.
struct UploadHeader {
    std::uint8_t magic[4];        ///< 0: "wang"
    std::uint8_t reserved4;       ///< 4: 0
    std::uint8_t brightness;      ///< 5: 0 = 100 %, 1 = 75 %, 2 = 50 %, 3 = 25 %
    std::uint8_t flashFlags;      ///< 6: bit n set when message n flashes
    std::uint8_t reserved7;       ///< 7: 0
    std::uint8_t modeSpeed[8];    ///< 8: mode byte of message positions 0 to 7
    std::uint8_t length[8][2];    ///< 16: 11-byte groups per message, big-endian
    std::uint8_t reserved32[32];  ///< 32: 0
};
static_assert(sizeof(UploadHeader) == 64, "the badge reads a 64-byte header");

inline constexpr size_t kUploadHeaderSize = sizeof(UploadHeader);
inline constexpr int kBrightnessLevels = 4;

/// What the upload image needs of one slot.
struct UploadSlot {
    bool empty = true;                   ///< the slot's text field is empty
    std::int32_t showmode = 0;
    std::int32_t speed = 0;
    std::vector<std::uint8_t> bitmap;    ///< its column bitmap; unused when empty
};

/// The mode byte of a slot: the speed in the high nibble (0x50 Slow, 0x60
/// Normal, 0x70 Fast), the show mode in the low nibble (0x0 Roll left, 0x4
/// Static and Flash). A value outside 0 to 2 adds nothing for its nibble.
std::uint8_t modeByte(std::int32_t showmode, std::int32_t speed);

/// Composes the upload image: the header, then the bitmaps of the non-empty
/// slots in slot order, back to back. A slot's length is its bitmap's size
/// divided by 11, its low 16 bits stored; every byte of the bitmap is sent.
/// Mode bytes and flash flags come from every slot, empty or not.
std::vector<std::uint8_t> buildUploadImage(const std::array<UploadSlot, kSlotCount>& slots,
                                           std::uint8_t brightness);

/// Name of the file that keeps the last upload image.
inline constexpr const char* kUploadImageFileName = "message.bin";

/// An upload image with the column bitmaps it was made of.
struct ComposedUpload {
    std::array<std::vector<std::uint8_t>, kSlotCount> bitmaps;  ///< empty for an empty slot
    std::vector<std::uint8_t> image;
};

/// Renders each slot whose text is not empty with its font from `fontsDir`
/// (ending in "/") and composes the upload image. The texts are the three
/// messages' current texts; `slots` gives their font, showmode and speed.
ComposedUpload composeUpload(const std::array<std::string, kSlotCount>& texts, const MessageSet& slots,
                             const std::string& fontsDir, std::uint8_t brightness);

/// Builds the upload image as a save to the badge does: composeUpload, then
/// each non-empty slot's column bitmap to `outputDir` + "messageN.bin" and the
/// image to `outputDir` + "message.bin" (`outputDir` ends in "/"). Throws
/// FileError when a file cannot be written; files written before stay.
std::vector<std::uint8_t> writeUploadFiles(const std::array<std::string, kSlotCount>& texts,
                                           const MessageSet& slots, const std::string& fontsDir,
                                           const std::string& outputDir, std::uint8_t brightness);

}  // namespace ravokit
