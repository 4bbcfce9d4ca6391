/*
 * Tests the frames that the preview plays for each show mode. framePositions lists the positions
 * for a show mode and a message width. rollFrame and pageFrame turn a position into a Frame of
 * kDisplayColumns columns. speedDelay gives the wait for a show mode and speed. numbered lights
 * one row per column, so expectShows can check that every display column holds the message column
 * that belongs there.
 */
#include "core/PreviewFrames.h"

#include <gtest/gtest.h>

namespace ravokit {
namespace {

// A message whose column m has the rows of (m % 11) lit... distinct enough
// for every column to be recognised where it lands.
MessageImage numbered(int width)
{
    // Rows repeat every 11 columns, so neighbouring columns always differ.
    MessageImage image(width);
    for (int m = 0; m < width; ++m)
        image.setLit(m, m % 11, true);
    return image;
}

// Display column of each message column in a frame, -1 when not shown.
void expectShows(const Frame& frame, const MessageImage& image, int offset)
{
    for (int d = 0; d < kDisplayColumns; ++d) {
        const int m = d - offset;
        EXPECT_EQ(frame.columns[size_t(d)], image.column(m)) << "display column " << d;
    }
}

TEST(PreviewFrames, RollLeftMovesOneColumnPerFrame)
{
    const MessageImage image = numbered(10);
    const std::vector<int> positions = framePositions(kRollLeft, 10);
    // A 10-column message rolls through 54 positions, 10 + 44, so the display is 44 columns wide.
    // At position p the first message column sits at display column 43 − p: 43 at the start, −9 at
    // position 52, where only column 9 is still visible at the left edge. Position 53 is blank.
    ASSERT_EQ(positions.size(), 54u);
    EXPECT_EQ(positions.front(), 0);
    EXPECT_EQ(positions.back(), 53);
    const std::pair<int, int> cases[] = {{0, 43}, {9, 34}, {43, 0}, {52, -9}};
    for (auto [pos, firstColumnAt] : cases) {
        SCOPED_TRACE(pos);
        expectShows(rollFrame(image, pos), image, firstColumnAt);
    }
    EXPECT_EQ(rollFrame(image, 52).columns[0], image.column(9));
    EXPECT_EQ(rollFrame(image, 53), Frame{});
}

TEST(PreviewFrames, PagesAreLeftAlignedWithAnEmptyLastPage)
{
    const struct {
        int width;
        std::vector<int> positions;
    } cases[] = {{100, {0, 44, 88, 132}}, {44, {0, 44}}, {30, {0, 44}}, {0, {0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const MessageImage image = numbered(c.width);
        EXPECT_EQ(framePositions(kStatic, c.width), c.positions);
        EXPECT_EQ(framePositions(kFlash, c.width), c.positions);
        for (int pos : c.positions)
            expectShows(pageFrame(image, pos), image, -pos);
        EXPECT_EQ(pageFrame(image, c.positions.back()), Frame{});
    }
    const MessageImage image = numbered(100);
    // The page at 88 shows message columns 88 to 99 in display columns 0 to 11, then blank
    // columns.
    EXPECT_EQ(pageFrame(image, 88).columns[11], image.column(99));
    EXPECT_EQ(pageFrame(image, 88).columns[12], 0);
    EXPECT_EQ(idleFrame(image), pageFrame(image, 0));
}

TEST(PreviewFrames, UnknownShowModePlaysNothing)
{
    // Show modes above 2, or negative, have no frames.
    EXPECT_TRUE(framePositions(3, 100).empty());
    EXPECT_TRUE(framePositions(-1, 100).empty());
}

TEST(PreviewFrames, WaitsBySpeed)
{
    using std::chrono::milliseconds;
    const struct {
        int showmode, speed, ms;
    } cases[] = {
        {0, 0, 195}, {0, 1, 95}, {0, 2, 45}, {1, 0, 1995}, {1, 1, 995}, {1, 2, 495},
        {2, 0, 1395}, {2, 1, 695}, {2, 2, 345}, {3, 1, 0}, {1, 3, 0}, {0, -1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(speedDelay(c.showmode, c.speed), milliseconds(c.ms)) << c.showmode << "," << c.speed;
    EXPECT_EQ(flashBlinkStep(), milliseconds(95));
    EXPECT_EQ(delayDuration(1), milliseconds(0));
    EXPECT_EQ(delayDuration(0), milliseconds(0));
}

}  // namespace
}  // namespace ravokit
