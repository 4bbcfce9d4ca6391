#pragma once

#include "ui/PlayerHooks.h"

#include <QImage>
#include <QThread>

#include <chrono>
#include <cstdint>

namespace ravokit {

class PictureBox;
struct ProgramState;

/// The preview player: one thread per message played. It paces the frames of
/// the message's show mode and speed and has every drawing step run on the UI
/// thread, blocking until the step is done, so `Frame` and the fields below
/// are only ever touched by one thread at a time. The frames come from the
/// core; the player composes nothing itself.
///
/// The player plays one run of ProgramState (see beginPlayRun): it claims
/// Playing when it starts, gives it back at its end and stops as soon as its
/// run is over. It leaves its loop on its own and must be let finish; the UI
/// thread must not join it while it may wait for a drawing step.
class thread_play_mov : public QThread {
    Q_OBJECT
public:
    /// A player of `run` that shows its frames on `target`; takes the show
    /// mode, speed and message width from `state` now, on the UI thread.
    thread_play_mov(ProgramState& state, PictureBox* target, std::uint32_t run, const PlayerHooks& hooks,
                    QObject* parent);

    std::uint32_t playRun() const { return run_; }

    // Worker thread.
    void Execute();
    void Play();
    void PlayRollLeft();
    void PlayStatic();
    void PlayFlash();
    /// Waits 5 × (n − 1) ms: sleeping on the player's thread, processing
    /// events on the UI thread.
    void Delay(int n);
    void SpeedDelay(std::int32_t showmode);

    // UI thread, on the player's behalf.
    void DrawRollFrame();
    void DrawPageFrame();
    void DrawFlashFrame();
    void ShowFrame();

    PictureBox* Target;
    QImage Frame;
    int Pos = 0;
    int Cols = 0;
    int Rows = 0;

signals:
    /// The player has started; Playing is set when it took it. The UI thread
    /// waits for this before it looks at Playing.
    void begun();

protected:
    void run() override;

private:
    using Clock = std::chrono::steady_clock;

    void playFrames(std::int32_t showmode, void (thread_play_mov::*draw)());
    bool compose(std::int32_t showmode);
    void waitFor(Clock::duration duration);
    void waitProcessingEvents();

    ProgramState& state_;
    const std::uint32_t run_;
    const std::int32_t showMode_;
    const std::int32_t speed_;
    const PlayerHooks hooks_;
    int width_;  // W, the width of RowImage, read by each drawing step
    // When the current frame step is due; the next one follows it by the
    // step's waits, so late wake-ups do not add up over a message.
    Clock::time_point deadline_;
    // The schedule counts from the moment the first frame is on screen: the
    // UI thread may take a while to run that first step (it has just shown
    // the overlay), and that delay must not shorten the first frame.
    bool firstFrameShown_ = false;
};

}  // namespace ravokit
