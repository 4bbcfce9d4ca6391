/*
 * Turns a rendered message into the 44-column frames the preview plays. framePositions lists the
 * positions a show mode visits, frameAt turns each position into a frame through one shared column
 * shift, and speedDelay gives the wait after each frame, so a player walks the positions in order,
 * drawing and waiting.
 */
#include "core/PreviewFrames.h"

namespace ravokit {
namespace {

// The display shows message column m at display column m + offset.
Frame shifted(const MessageImage& image, int offset)
{
    // Display columns whose message column falls outside the image stay dark, because column()
    // gives 0 there.
    Frame frame;
    for (int d = 0; d < kDisplayColumns; ++d)
        frame.columns[static_cast<size_t>(d)] = image.column(d - offset);
    return frame;
}

}  // namespace

Frame idleFrame(const MessageImage& image) { return shifted(image, 0); }

// Offset 43 − pos: at pos 0 message column 0 enters at display column 43, and at pos width + 43
// every column has left, so the last roll frame is dark.
Frame rollFrame(const MessageImage& image, int pos) { return shifted(image, kDisplayColumns - 1 - pos); }

Frame pageFrame(const MessageImage& image, int pos) { return shifted(image, -pos); }

int frameStep(std::int32_t showmode)
{
    switch (showmode) {
    case kRollLeft:
        return 1;
    case kStatic:
    case kFlash:
        return kDisplayColumns;
    default:
        return 0;
    }
}

std::vector<int> framePositions(std::int32_t showmode, int width)
{
    std::vector<int> positions;
    const int step = frameStep(showmode);
    if (step == 0)
        return positions;
    // Example: Static with width 48 gives 0, 44 and 88, and the frame at 88 is empty.
    for (int pos = 0; pos < width + kDisplayColumns; pos += step)
        positions.push_back(pos);
    return positions;
}

Frame frameAt(std::int32_t showmode, const MessageImage& image, int pos)
{
    // Any mode but Roll left pages here, but framePositions gives no positions for a mode outside
    // 0 to 2.
    return showmode == kRollLeft ? rollFrame(image, pos) : pageFrame(image, pos);
}

std::chrono::milliseconds speedDelay(std::int32_t showmode, std::int32_t speed)
{
    // Delay(n) arguments by show mode (rows) and speed (columns).
    constexpr int kDelayArgument[3][3] = {
        {40, 20, 10},
        {400, 200, 100},
        {280, 140, 70},
    };
    // Checked before indexing the table, because a settings file may hold any integer.
    if (showmode < 0 || showmode > 2 || speed < 0 || speed > 2)
        return std::chrono::milliseconds(0);
    return delayDuration(kDelayArgument[showmode][speed]);
}

}  // namespace ravokit
