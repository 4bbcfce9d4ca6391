#include "ui/thread_play_mov.h"

#include "core/PreviewFrames.h"
#include "ui/FrameImage.h"
#include "ui/PictureBox.h"
#include "ui/ProgramState.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <thread>

namespace ravokit {

thread_play_mov::thread_play_mov(ProgramState& state, PictureBox* target, std::uint32_t run, const PlayerHooks& hooks,
                                 QObject* parent)
    : QThread(parent),
      Target(target),
      state_(state),
      run_(run),
      showMode_(state.PlayShowMode),
      speed_(state.PlaySpeed),
      hooks_(hooks),
      width_(state.RowImage.width())
{
}

void thread_play_mov::run() { Execute(); }

void thread_play_mov::Execute()
{
    const bool playing = state_.claimPlaying(run_);
    emit begun();
    if (!playing)
        return;
    Cols = kDisplayColumns;
    Rows = kDisplayRows;
    Play();
}

void thread_play_mov::Play()
{
    Frame = QImage(Cols, Rows, QImage::Format_RGB32);
    Frame.fill(Qt::black);
    switch (showMode_) {
    case kRollLeft:
        PlayRollLeft();
        break;
    case kStatic:
        PlayStatic();
        break;
    case kFlash:
        PlayFlash();
        break;
    default:
        break;
    }
    Frame = QImage();
    state_.releasePlaying(run_);
}

void thread_play_mov::PlayRollLeft() { playFrames(kRollLeft, &thread_play_mov::DrawRollFrame); }
void thread_play_mov::PlayStatic() { playFrames(kStatic, &thread_play_mov::DrawPageFrame); }
void thread_play_mov::PlayFlash() { playFrames(kFlash, &thread_play_mov::DrawFlashFrame); }

void thread_play_mov::playFrames(std::int32_t showmode, void (thread_play_mov::*draw)())
{
    Pos = 0;
    deadline_ = Clock::now();
    while (Pos < width_ + Cols && state_.isPlaying(run_)) {
        QMetaObject::invokeMethod(this, [this, draw] { (this->*draw)(); }, Qt::BlockingQueuedConnection);
        SpeedDelay(showmode);
        Pos += showmode == kRollLeft ? 1 : Cols;
    }
}

void thread_play_mov::Delay(int n) { waitFor(delayDuration(n)); }

void thread_play_mov::SpeedDelay(std::int32_t showmode) { waitFor(speedDelay(showmode, speed_)); }

void thread_play_mov::waitFor(Clock::duration duration)
{
    const Clock::time_point now = Clock::now();
    deadline_ += std::chrono::duration_cast<Clock::duration>(duration * hooks_.timeScale);
    // Behind by more than the whole wait (a stall): start afresh from now
    // rather than rush the frames that follow.
    if (deadline_ < now)
        deadline_ = now;
    if (QThread::currentThread() == this) {
        if (hooks_.beforeWait)
            hooks_.beforeWait(run_);
        state_.sleepWhilePlaying(run_, deadline_);
    } else {
        waitProcessingEvents();
    }
}

void thread_play_mov::waitProcessingEvents()
{
    using namespace std::chrono_literals;
    const Clock::duration left = deadline_ - Clock::now();
    if (left <= Clock::duration::zero()) {
        QCoreApplication::processEvents();
        return;
    }
    // The loop keeps the overlay's click working during a flash blink. The
    // timer counts whole milliseconds; the fraction left after it is slept.
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(std::chrono::duration_cast<std::chrono::milliseconds>(left));
    loop.exec();
    // Back early because the application quits: no sleep then.
    if (deadline_ - Clock::now() < 2ms)
        std::this_thread::sleep_until(deadline_);
}

bool thread_play_mov::compose(std::int32_t showmode)
{
    // A step of a run that is over draws nothing: the surface shows the idle
    // view again by now, or a newer run's frames.
    if (!state_.isCurrentRun(run_))
        return false;
    width_ = state_.RowImage.width();
    Frame = frameImage(frameAt(showmode, state_.RowImage, Pos));
    return true;
}

void thread_play_mov::DrawRollFrame()
{
    if (compose(kRollLeft))
        ShowFrame();
}

void thread_play_mov::DrawPageFrame()
{
    if (compose(kStatic))
        ShowFrame();
}

void thread_play_mov::DrawFlashFrame()
{
    if (!compose(kFlash))
        return;
    ShowFrame();
    // The blink's steps count from the moment the page is on screen, which
    // is a little after the page was due; the pages keep their own schedule.
    const Clock::time_point pageDue = deadline_;
    const Clock::time_point blinkStart = Clock::now();
    deadline_ = blinkStart;
    // The blink does not look at Playing: stopped during it, it still ends
    // with Target visible.
    for (bool visible : kFlashBlinkVisible) {
        Target->setVisible(visible);
        Delay(20);
    }
    deadline_ = pageDue + (deadline_ - blinkStart);
}

void thread_play_mov::ShowFrame()
{
    if (!state_.isPlaying(run_))
        return;
    Target->setPicture(Frame);
    Target->repaint();
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        deadline_ = Clock::now();
    }
    if (hooks_.frameShown)
        hooks_.frameShown(run_, Frame);
}

}  // namespace ravokit
