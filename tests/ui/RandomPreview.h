#pragma once

#include "Dice.h"

#include "core/MessageImage.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <optional>

namespace ravokit {
class TFMmain;
class TForm1;
struct ProgramState;
}  // namespace ravokit

namespace ravokit::test {

/// The preview part of a random run: gives the main window its overlay and a
/// player that does not wait, starts the preview of all rows with the preview
/// button and, at random, has a click on the overlay or on PLED stop it while
/// it plays: after a drawn number of frames (which replays exactly) or after
/// a short time (which may not).
class RandomPreview {
public:
    RandomPreview(TFMmain& window, ProgramState& state, Dice& dice);

    /// One preview start, with or without a stop; returns what it did.
    QString step();

    /// Before any click of the preview button: draws how the preview will be
    /// stopped, if at all, and how fast it plays. Returns what it drew.
    QString arm();

    /// After any click of the preview button: waits for the players to end
    /// and records what the preview leaves behind. Returns what it saw.
    QString finish();

    /// What RowImage holds after a preview, given what it held before: the
    /// preview selected the rows from the first up to the current one.
    MessageImage rowImageAfter(const MessageImage& before) const;

    /// The rules a preview leaves behind, or an empty text when they hold:
    /// nothing plays, the overlay is gone, the sequence ended where it was
    /// stopped, and every frame was drawn under the overlay.
    QString check();

private:
    void stop();

    TFMmain& window_;
    ProgramState& state_;
    Dice& dice_;
    TForm1* overlay_;
    QTimer stopper_;

    // The preview under way.
    enum class Stop { kNone, kOverlay, kPled };
    Stop stopBy_ = Stop::kNone;
    QPoint stopPoint_;
    std::optional<int> stopAtFrame_;
    int frames_ = 0;
    std::uint32_t run_ = 0;            // the run of the last frame
    int runFrames_ = 0;                // frames of that run so far
    std::optional<int> stoppedInRow_;  // the current slot when the overlay took the click
    bool finished_ = false;            // a preview has ended since the last check
    QStringList problems_;
};

}  // namespace ravokit::test
