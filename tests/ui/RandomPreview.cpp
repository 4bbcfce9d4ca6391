#include "RandomPreview.h"

#include "UiFixture.h"

#include "core/FontFile.h"
#include "core/Rasteriser.h"
#include "ui/ClickArea.h"
#include "ui/ImageButton.h"
#include "ui/MessageEdit.h"
#include "ui/ProgramState.h"
#include "ui/TFMmain.h"
#include "ui/TForm1.h"
#include "ui/UiText.h"
#include "ui/thread_play_mov.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

namespace ravokit::test {

namespace {

// How long the players may take to end once the preview has returned.
constexpr std::chrono::seconds kPlayerEnd(10);

}  // namespace

RandomPreview::RandomPreview(TFMmain& window, ProgramState& state, Dice& dice)
    : window_(window), state_(state), dice_(dice), overlay_(new TForm1(&window, state))
{
    window_.setOverlay(overlay_);
    window_.previewHooks.timeScale = 0;
    window_.previewHooks.frameShown = [this](std::uint32_t run, const QImage&) {
        ++frames_;
        if (run != run_)
            runFrames_ = 0;
        run_ = run;
        ++runFrames_;
        if (!overlay_->isVisible())
            problems_ << QStringLiteral("frame %1 was drawn without the overlay").arg(frames_);
        if (stopAtFrame_ && runFrames_ == *stopAtFrame_)
            stop();
    };
    stopper_.setSingleShot(true);
    QObject::connect(&stopper_, &QTimer::timeout, &window_, [this] {
        // Only a click that finds the overlay in place belongs to the
        // preview; any other is a plain random click, made elsewhere.
        if (stopBy_ == Stop::kPled || overlay_->isVisible())
            stop();
    });
}

QString RandomPreview::step()
{
    const QString what = arm();
    QTest::mouseClick(window_.sePngXButton36, Qt::LeftButton);
    return what + QStringLiteral(": ") + finish();
}

QString RandomPreview::arm()
{
    QString what = QStringLiteral("preview");
    // Mostly no waits at all; now and then short ones, so a flash blink
    // takes events while it lasts.
    window_.previewHooks.timeScale = dice_.chance(0.8) ? 0.0 : 0.002;
    stopBy_ = Stop::kNone;
    stopAtFrame_.reset();
    // Played to the end seldom: a long text rolls by in thousands of frames.
    const int how = dice_.below(20);
    if (how == 0) {
        what += QStringLiteral(", played to the end");
    } else if (how <= 13) {
        stopBy_ = dice_.chance(0.6) ? Stop::kOverlay : Stop::kPled;
        stopAtFrame_ = dice_.between(1, 60);
        what += QStringLiteral(", stopped at frame %1").arg(*stopAtFrame_);
    } else {
        stopBy_ = dice_.chance(0.6) ? Stop::kOverlay : Stop::kPled;
        stopper_.start(dice_.below(20));
        what += QStringLiteral(", stopped after %1 ms").arg(stopper_.interval());
    }
    if (stopBy_ != Stop::kNone) {
        stopPoint_ = QPoint(dice_.below(window_.width()), dice_.below(window_.height()));
        what += stopBy_ == Stop::kPled ? QStringLiteral(" by a click on PLED")
                                       : QStringLiteral(" by a click at %1,%2").arg(stopPoint_.x()).arg(stopPoint_.y());
    }
    return what + QStringLiteral(" (time scale %1)").arg(window_.previewHooks.timeScale);
}

void RandomPreview::stop()
{
    if (stopBy_ == Stop::kPled) {
        // This ends one row's play; the sequence goes on, and each next row
        // is stopped the same way.
        QTest::mouseClick(window_.PLED, Qt::LeftButton);
        if (!stopAtFrame_)
            stopper_.start();
        return;
    }
    // The overlay lies over the whole window: wherever the click lands, the
    // overlay takes it.
    if (window_.childAt(stopPoint_) != overlay_)
        problems_ << QStringLiteral("the click at %1,%2 missed the overlay").arg(stopPoint_.x()).arg(stopPoint_.y());
    stoppedInRow_ = window_.CurrentSlot;
    stopBy_ = Stop::kNone;
    stopAtFrame_.reset();
    clickAt(&window_, stopPoint_);
}

QString RandomPreview::finish()
{
    // A stop that came too late must not land in a later step.
    stopper_.stop();
    stopBy_ = Stop::kNone;
    stopAtFrame_.reset();
    // A stopped player may still owe the UI thread one drawing step.
    const QDeadlineTimer deadline(kPlayerEnd);
    auto running = [this] {
        for (const thread_play_mov* player : window_.findChildren<thread_play_mov*>()) {
            if (!player->isFinished())
                return true;
        }
        return false;
    };
    while (running() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (running())
        problems_ << QStringLiteral("a player still runs %1 s after the preview").arg(kPlayerEnd.count());
    QCoreApplication::processEvents();
    QString what = QStringLiteral("%1 frames").arg(frames_);
    if (stoppedInRow_)
        what += QStringLiteral(", stopped in row %1").arg(*stoppedInRow_);
    frames_ = 0;
    finished_ = true;
    return what;
}

MessageImage RandomPreview::rowImageAfter(const MessageImage& before) const
{
    MessageImage image = before;
    for (int r = 0; r <= window_.CurrentSlot; ++r) {
        const QString text = window_.edit(r)->text();
        if (!text.isEmpty())
            image =
                renderMessage(loadFontData(state_.AppDir + "Fonts/", state_.messages[size_t(r)].font), toCp1252(text));
    }
    return image;
}

QString RandomPreview::check()
{
    if (!finished_)
        return problems_.join(QStringLiteral("; "));
    finished_ = false;
    // A sequence that was not stopped ends with the third row; a stopped one
    // with the row that was playing.
    const int lastRow = stoppedInRow_.value_or(TFMmain::kRows - 1);
    stoppedInRow_.reset();
    if (window_.CurrentSlot != lastRow)
        problems_ << QStringLiteral("the preview ended in row %1, not %2").arg(window_.CurrentSlot).arg(lastRow);
    if (state_.Playing)
        problems_ << QStringLiteral("Playing is still set after the preview");
    if (!overlay_->isHidden())
        problems_ << QStringLiteral("the overlay is still shown after the preview");
    const QString found = problems_.join(QStringLiteral("; "));
    problems_.clear();
    return found;
}

}  // namespace ravokit::test
