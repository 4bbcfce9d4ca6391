#pragma once

#include "core/MessageImage.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

namespace ravokit {

inline constexpr int kDisplayColumns = 44;
inline constexpr int kDisplayRows = MessageImage::kRows;

/// Show modes and speeds of a message slot.
enum ShowMode : std::int32_t { kRollLeft = 0, kStatic = 1, kFlash = 2 };
enum Speed : std::int32_t { kSlow = 0, kNormalSpeed = 1, kFast = 2 };

/// What the LED face shows at one moment: 44 columns, bit r of a column
/// being row r.
struct Frame {
    std::array<MessageImage::Column, kDisplayColumns> columns{};
    bool lit(int column, int row) const { return (columns[static_cast<size_t>(column)] >> row) & 1; }
    friend bool operator==(const Frame&, const Frame&) = default;
};

/// The badge standing still: columns 0 to 43 of the message, left-aligned.
Frame idleFrame(const MessageImage& image);

/// Roll left at position pos: column m of the message at display column
/// m + 43 − pos, for every m that lands on the display.
Frame rollFrame(const MessageImage& image, int pos);

/// Static and Flash at position pos: columns pos to pos + 43 of the message
/// at display columns 0 to 43.
Frame pageFrame(const MessageImage& image, int pos);

/// How far the position moves per frame: 1 for Roll left, 44 for Static and
/// Flash, 0 (nothing plays) for any other show mode.
int frameStep(std::int32_t showmode);

/// The positions a show mode plays for a message of `width` columns: from 0
/// while below width + 44, by frameStep. Roll left gives width + 44 frames,
/// the pages ceil(width / 44) + 1, the last one empty.
std::vector<int> framePositions(std::int32_t showmode, int width);

/// The frame of a show mode at a position.
Frame frameAt(std::int32_t showmode, const MessageImage& image, int pos);

/// The wait of Delay(n): 5 × (n − 1) ms, none for n ≤ 1.
constexpr std::chrono::milliseconds delayDuration(int n)
{
    return std::chrono::milliseconds(n > 1 ? 5 * (n - 1) : 0);
}

/// The wait after a frame, by show mode and speed (Slow, Normal, Fast):
/// Roll left 195, 95, 45 ms; Static 1995, 995, 495 ms; Flash 1395, 695,
/// 345 ms. No wait for a value outside 0 to 2.
std::chrono::milliseconds speedDelay(std::int32_t showmode, std::int32_t speed);

/// A Flash page blinks before its speed wait: hidden, shown, hidden, shown,
/// each for flashBlinkStep().
inline constexpr std::array<bool, 4> kFlashBlinkVisible = {false, true, false, true};
constexpr std::chrono::milliseconds flashBlinkStep() { return delayDuration(20); }

}  // namespace ravokit
