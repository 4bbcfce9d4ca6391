// The upload image builder and the report framing on arbitrary slots.
//
// Input: the brightness byte, then for each of the three slots a flags byte
// (bit 0: empty; bit 1: a bitmap longer than the 16-bit length field can
// count, 11 × 65536 bytes more), showmode and speed (4 bytes each,
// little-endian), the bitmap length (2 bytes) and the bitmap bytes; a bitmap
// longer than the input left is filled up with a byte of its slot.

#include "FuzzInput.h"
#include "FuzzSupport.h"

#include "core/Reports.h"
#include "core/UploadImage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    using namespace ravokit;

    fuzz::FuzzInput in(data, size);
    const std::uint8_t brightness = in.byte();
    std::array<UploadSlot, kSlotCount> slots;
    for (int n = 0; n < kSlotCount; ++n) {
        UploadSlot& slot = slots[size_t(n)];
        const std::uint8_t flags = in.byte();
        slot.empty = flags & 1;
        slot.showmode = static_cast<std::int32_t>(in.number(4));
        slot.speed = static_cast<std::int32_t>(in.number(4));
        const size_t length = static_cast<size_t>(in.number(2)) + ((flags & 2) ? 11 * 65536 : 0);
        slot.bitmap = in.bytes(length);
        slot.bitmap.resize(length, static_cast<std::uint8_t>(0xA1 + n));  // no loop here: it would be traced byte by byte
    }

    const std::vector<std::uint8_t> image = buildUploadImage(slots, brightness);

    size_t expectedSize = kUploadHeaderSize;
    for (const UploadSlot& slot : slots)
        expectedSize += slot.empty ? 0 : slot.bitmap.size();
    FUZZ_REQUIRE(image.size() == expectedSize);
    FUZZ_REQUIRE(std::memcmp(image.data(), "wang", 4) == 0);
    FUZZ_REQUIRE(image[4] == 0 && image[5] == brightness && image[7] == 0);
    for (size_t i = 8 + kSlotCount; i < 16; ++i)
        FUZZ_REQUIRE(image[i] == 0);  // positions without a message
    for (size_t i = 16 + 2 * kSlotCount; i < 64; ++i)
        FUZZ_REQUIRE(image[i] == 0);

    size_t offset = kUploadHeaderSize;
    for (int n = 0; n < kSlotCount; ++n) {
        const UploadSlot& slot = slots[size_t(n)];
        const std::uint8_t mode = image[8 + size_t(n)];
        FUZZ_REQUIRE((mode >> 4) == 0 || ((mode >> 4) >= 5 && (mode >> 4) <= 7));
        FUZZ_REQUIRE((mode & 0x0F) == 0 || (mode & 0x0F) == 4);
        FUZZ_REQUIRE(bool(image[6] & (1u << n)) == (slot.showmode == 2));
        const size_t groups = slot.empty ? 0 : (slot.bitmap.size() / 11) & 0xFFFF;
        FUZZ_REQUIRE(image[16 + 2 * size_t(n)] == (groups >> 8) && image[17 + 2 * size_t(n)] == (groups & 0xFF));
        if (slot.empty)
            continue;
        FUZZ_REQUIRE(slot.bitmap.empty() || std::memcmp(slot.bitmap.data(), image.data() + offset, slot.bitmap.size()) == 0);
        offset += slot.bitmap.size();
    }
    FUZZ_REQUIRE(image[6] >> kSlotCount == 0);

    // The reports carry the image, then zeros up to the end of the last one.
    const std::vector<Report> reports = frameReports(image);
    FUZZ_REQUIRE(reports.size() == (image.size() + kReportChunkSize - 1) / kReportChunkSize);
    std::vector<std::uint8_t> carried;
    for (const Report& report : reports) {
        FUZZ_REQUIRE(report[0] == 0);
        carried.insert(carried.end(), report.begin() + 1, report.end());
    }
    static const std::uint8_t zeros[kReportChunkSize] = {};
    FUZZ_REQUIRE(std::memcmp(image.data(), carried.data(), image.size()) == 0);
    FUZZ_REQUIRE(std::memcmp(carried.data() + image.size(), zeros, carried.size() - image.size()) == 0);
    return 0;
}
