#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ravokit {

/// What the badge makes of the reports it receives: it reassembles the
/// upload image from them (the 64-byte header says how long it is), checks
/// the header and describes what the badge now holds.
class BadgeUpload {
public:
    /// Number of message positions in the header.
    static constexpr int kPositions = 8;

    /// One message position as the header and data area give it.
    struct Message {
        std::uint8_t mode = 0;
        bool flash = false;
        int length = 0;                    ///< groups of 8 columns
        std::vector<std::uint8_t> bitmap;  ///< 11 bytes per group
    };

    /// Takes one output report as uhid hands it over: the report-ID byte
    /// 0x00, then 64 data bytes. Returns an error text when the report is
    /// malformed or does not fit (it is then dropped), else nothing.
    std::optional<std::string> feed(const std::vector<std::uint8_t>& report);

    /// True once all reports of the image announced by the header arrived.
    /// The next report starts a new upload.
    bool complete() const { return complete_; }
    /// Reports of the current upload so far, and how many it needs (0 before
    /// the header).
    std::size_t received() const { return received_; }
    std::size_t expected() const { return expected_; }

    /// The complete upload image, exactly as long as the header says.
    const std::vector<std::uint8_t>& image() const { return image_; }

    int brightness() const;
    Message message(int position) const;

    /// What the badge holds, for a person: per message its mode, speed,
    /// flash flag, length and the LED image as 11 rows of '#' and '.'.
    std::string describe() const;

    /// Texts of the mode byte's parts: "slow"/"normal"/"fast" and
    /// "roll left"/"static"/"flash", or "unknown (0xN)".
    static std::string speedName(std::uint8_t mode);
    static std::string showName(std::uint8_t mode, bool flash);

private:
    std::vector<std::uint8_t> image_;
    std::size_t imageSize_ = 0;
    std::size_t received_ = 0;
    std::size_t expected_ = 0;
    std::vector<std::string> warnings_;
    bool complete_ = false;
};

}  // namespace ravokit
