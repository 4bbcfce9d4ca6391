/*
 * Rebuilds a badge upload image from 65-byte output reports and describes it for a person. feed is
 * the only writer: while no upload is in progress a report must carry the "wang" header, whose
 * per-position group counts fix both the image size and the number of reports. Each accepted
 * report's 64 data bytes, header included, are appended until that number is reached; the padding
 * is then checked and cut off. brightness, message and describe read the finished image_, and
 * describe names each mode byte's two nibbles through speedName and showName. Oddities in the
 * header or the padding become warnings that describe prints, not errors.
 */
#include "BadgeUpload.h"

#include <cstdio>
#include <cstring>

namespace ravokit {

namespace {

constexpr std::size_t kHeaderSize = 64;
constexpr std::size_t kChunk = 64;
constexpr std::size_t kReportBytes = 1 + kChunk;
constexpr std::size_t kGroupBytes = 11;  // one byte per LED row
constexpr int kRows = 11;

// Header offsets.
constexpr std::size_t kMagicAt = 0;        // "wang"
constexpr std::size_t kBrightnessAt = 5;
constexpr std::size_t kFlashAt = 6;        // bit n: position n flashes
constexpr std::size_t kModeAt = 8;         // 8 mode bytes
constexpr std::size_t kLengthAt = 16;      // 8 big-endian 16-bit group counts
constexpr std::size_t kReservedAt = 32;    // 32 zero bytes

std::string hexByte(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

}  // namespace

std::optional<std::string> BadgeUpload::feed(const std::vector<std::uint8_t>& report)
{
    if (report.size() != kReportBytes)
        return "report of " + std::to_string(report.size()) + " bytes, expected " +
               std::to_string(kReportBytes);
    if (report[0] != 0x00)
        return "report ID " + hexByte(report[0]) + ", expected 0x00";

    // No upload is in progress, because the last one finished or none has started. When the magic
    // is missing the report is dropped and the state goes back to waiting. The previous image
    // stays in image_, but complete() turns false.
    if (complete_ || expected_ == 0) {
        // A new upload must start with the header.
        if (std::memcmp(report.data() + 1 + kMagicAt, "wang", 4) != 0) {
            complete_ = false;
            expected_ = 0;
            return "report without the \"wang\" header while waiting for a new upload";
        }
        image_.clear();
        warnings_.clear();
        received_ = 0;
        complete_ = false;
        std::size_t groups = 0;
        for (int n = 0; n < kPositions; ++n)
            groups += std::size_t(report[1 + kLengthAt + 2 * n]) << 8 | report[2 + kLengthAt + 2 * n];
        imageSize_ = kHeaderSize + kGroupBytes * groups;
        // This rounds up to whole reports. Three groups in all give 64 + 33 = 97 bytes, and (97 +
        // 63) / 64 = 2 reports.
        expected_ = (imageSize_ + kChunk - 1) / kChunk;
        for (std::size_t i = kReservedAt; i < kHeaderSize; ++i)
            if (report[1 + i] != 0) {
                warnings_.push_back("reserved header byte " + std::to_string(i) + " is " +
                                    hexByte(report[1 + i]));
                break;
            }
        if (report[1 + 4] != 0 || report[1 + 7] != 0)
            warnings_.push_back("reserved header byte 4 or 7 is not 0");
        if (report[1 + kBrightnessAt] > 3)
            warnings_.push_back("brightness " + std::to_string(report[1 + kBrightnessAt]) +
                                " is out of range 0..3");
    }

    // The header report is appended as well, so image_ begins with the header and the header
    // offsets index it directly.
    image_.insert(image_.end(), report.begin() + 1, report.end());
    ++received_;
    if (received_ == expected_) {
        // Bytes past imageSize_ are the last chunk's padding. In the 97-byte example, bytes
        // 97..127 are checked, and only the first nonzero one is reported.
        for (std::size_t i = imageSize_; i < image_.size(); ++i)
            if (image_[i] != 0) {
                warnings_.push_back("fill byte after the image is " + hexByte(image_[i]));
                break;
            }
        image_.resize(imageSize_);
        complete_ = true;
    }
    return std::nullopt;
}

int BadgeUpload::brightness() const
{
    return image_.size() > kBrightnessAt ? image_[kBrightnessAt] : 0;
}

BadgeUpload::Message BadgeUpload::message(int position) const
{
    Message m;
    if (image_.size() < kHeaderSize)
        return m;
    m.mode = image_[kModeAt + position];
    m.flash = (image_[kFlashAt] >> position & 1) != 0;
    m.length = image_[kLengthAt + 2 * position] << 8 | image_[kLengthAt + 2 * position + 1];
    // The data area holds the positions back to back, so a bitmap starts after the groups of all
    // earlier positions. Lengths 2 and 3 put position 1 at 64 + 22 = 86, 33 bytes long.
    std::size_t offset = kHeaderSize;
    for (int n = 0; n < position; ++n)
        offset += kGroupBytes * std::size_t(image_[kLengthAt + 2 * n] << 8 | image_[kLengthAt + 2 * n + 1]);
    const std::size_t size = kGroupBytes * std::size_t(m.length);
    // The bitmap stays empty when the image is shorter than the announced data.
    if (offset + size <= image_.size())
        m.bitmap.assign(image_.begin() + std::ptrdiff_t(offset), image_.begin() + std::ptrdiff_t(offset + size));
    return m;
}

std::string BadgeUpload::speedName(std::uint8_t mode)
{
    // The high nibble names the speed; the low nibble, read by showName, names the display style.
    switch (mode >> 4) {
    case 0x5: return "slow";
    case 0x6: return "normal";
    case 0x7: return "fast";
    default: return "unknown (" + hexByte(mode >> 4) + ")";
    }
}

std::string BadgeUpload::showName(std::uint8_t mode, bool flash)
{
    switch (mode & 0x0F) {
    case 0x0: return flash ? "roll left (flash flag set)" : "roll left";
    case 0x4: return flash ? "flash" : "static";
    default: return "unknown (" + hexByte(mode & 0x0F) + ")";
    }
}

std::string BadgeUpload::describe() const
{
    static const char* const kBrightness[] = {"100%", "75%", "50%", "25%"};
    std::string out;
    const int b = brightness();
    out += "badge holds an upload image of " + std::to_string(image_.size()) + " bytes in " +
           std::to_string(received_) + " reports; brightness " + std::to_string(b) +
           (b >= 0 && b <= 3 ? std::string(" (") + kBrightness[b] + ")" : std::string()) + "\n";
    for (const std::string& w : warnings_)
        out += "warning: " + w + "\n";
    for (int n = 0; n < kPositions; ++n) {
        const Message m = message(n);
        // Positions 0 to 2 are always listed; later ones are listed only when any of mode, flash
        // or length is set.
        if (n >= 3 && m.length == 0 && m.mode == 0 && !m.flash)
            continue;
        out += "message " + std::to_string(n) + ": mode " + hexByte(m.mode) + ", " +
               showName(m.mode, m.flash) + ", speed " + speedName(m.mode) + ", flash " +
               (m.flash ? "yes" : "no") + ", length " + std::to_string(m.length) + " (" +
               std::to_string(8 * m.length) + " columns)\n";
        if (m.length == 0)
            continue;
        for (int row = 0; row < kRows; ++row) {
            out += "  ";
            for (int g = 0; g < m.length; ++g) {
                // Bitmaps are stored group by group, one byte per row, so row r of group g is byte
                // g * 11 + r. Bit 7 is the group's leftmost column.
                const std::uint8_t bits = m.bitmap[std::size_t(g) * kGroupBytes + std::size_t(row)];
                for (int bit = 7; bit >= 0; --bit)
                    out += (bits >> bit & 1) ? '#' : '.';
            }
            out += '\n';
        }
    }
    return out;
}

}  // namespace ravokit
