// The preview player's side on the UI thread: the sequence over the three
// rows, one message's play with the overlay, and stopping.
#include "ui/TFMmain.h"

#include "ui/MessageEdit.h"
#include "ui/PlayWait.h"
#include "ui/ProgramState.h"
#include "ui/TForm1.h"
#include "ui/thread_play_mov.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QScopeGuard>

#include <chrono>

namespace ravokit {

namespace {

// Selecting row r as a click on its text field does.
constexpr void (TFMmain::*kEditClicks[TFMmain::kRows])() = {&TFMmain::Edit0Click, &TFMmain::Edit1Click,
                                                             &TFMmain::Edit2Click};

}  // namespace

void TFMmain::setOverlay(TForm1* overlay)
{
    Form1 = overlay;
    connect(Form1, &TForm1::stopped, this, &TFMmain::wakePreviewWait);
}

void TFMmain::PreviewAllRows()
{
    // The blink of a flash page processes events; a click on the preview
    // button then, with the overlay gone, must not start a second sequence
    // inside the first.
    if (previewing_)
        return;
    previewing_ = true;
    const auto done = qScopeGuard([this] { previewing_ = false; });

    state_.StopAll = false;
    for (int row = 0; row < kRows; ++row) {
        edits_[row]->setFocus();
        (this->*kEditClicks[row])();
        if (!edits_[row]->text().isEmpty())
            PreviewCurrentRow();
        if (state_.StopAll)
            break;
    }
}

void TFMmain::PreviewCurrentRow()
{
    const MessageSlot& slot = state_.messages[size_t(CurrentSlot)];
    state_.PlayShowMode = slot.showmode;
    state_.PlaySpeed = slot.speed;
    if (Form1) {
        Form1->setGeometry(rect());
        Form1->show();
        Form1->raise();
        // Keys go to the overlay too, so nothing edits the message that plays.
        Form1->setFocus();
    }
    const auto closeOverlay = qScopeGuard([this] {
        edits_[CurrentSlot]->setFocus();
        if (Form1)
            Form1->hide();
    });

    // A new run ends whatever run came before it. The player frees itself
    // when it ends; while it lives it is a child of this window, which joins
    // it if it is destroyed first.
    const std::uint32_t run = state_.beginPlayRun();
    auto* player = new thread_play_mov(state_, ImageDiaplay, run, previewHooks, this);
    connect(player, &QThread::finished, player, &QObject::deleteLater);
    PlayWait wait(state_, run);
    connect(player, &thread_play_mov::begun, &wait, &PlayWait::begin);
    connect(player, &QThread::finished, &wait, &PlayWait::wake);
    player->start(QThread::HighPriority);

    if (!player->isRunning() && !player->isFinished()) {
        delete player;  // the system refused the thread; nothing plays
    } else {
        previewWait_ = &wait;
        const bool ended = wait.exec();
        previewWait_ = nullptr;
        if (!ended) {
            // The application quits: end the run and the sequence.
            state_.stopPlaying();
            state_.StopAll = true;
        }
    }
    (this->*kEditClicks[CurrentSlot])();
}

void TFMmain::PLEDClick()
{
    state_.stopPlaying();
    wakePreviewWait();
}

void TFMmain::wakePreviewWait()
{
    if (previewWait_)
        previewWait_->wake();
}

void TFMmain::stopPreviewPlayers()
{
    state_.stopPlaying();
    // A stopped player makes at most one more drawing call, and only this
    // thread can run it: deliver it, then join, until the player has ended.
    // (A plain join could wait forever on a player blocked in that call.)
    for (thread_play_mov* player : findChildren<thread_play_mov*>(Qt::FindDirectChildrenOnly)) {
        do
            QCoreApplication::sendPostedEvents(player, QEvent::MetaCall);
        while (!player->wait(QDeadlineTimer(std::chrono::milliseconds(5))));
    }
}

}  // namespace ravokit
