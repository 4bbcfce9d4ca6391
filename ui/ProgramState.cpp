/*
 * Guards the preview run counter. Each start or stop bumps PlayRun and clears Playing under
 * PlayLock, then wakes any player sleeping on PlayStopped, so a player holding an older number
 * sees its run end.
 */
#include "ui/ProgramState.h"

namespace ravokit {

std::uint32_t ProgramState::beginPlayRun()
{
    std::uint32_t run;
    {
        // Whatever run came before is over, whether or not it still holds Playing.
        const std::lock_guard lock(PlayLock);
        // E.g. PlayRun 4 becomes 5; from then on a player of run 4 fails claimPlaying and
        // isPlaying.
        run = ++PlayRun;
        Playing = false;
    }
    PlayStopped.notify_all();
    return run;
}

void ProgramState::stopPlaying()
{
    {
        const std::lock_guard lock(PlayLock);
        ++PlayRun;
        Playing = false;
    }
    PlayStopped.notify_all();
}

bool ProgramState::claimPlaying(std::uint32_t run)
{
    const std::lock_guard lock(PlayLock);
    if (Playing || PlayRun != run)
        return false;
    Playing = true;
    return true;
}

void ProgramState::releasePlaying(std::uint32_t run)
{
    const std::lock_guard lock(PlayLock);
    if (PlayRun == run)
        Playing = false;
}

void ProgramState::sleepWhilePlaying(std::uint32_t run, std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock lock(PlayLock);
    // The condition is checked under the lock, so a stop landing between the check and the wait is
    // not missed; a spurious wake-up while the run still plays sleeps again.
    PlayStopped.wait_until(lock, deadline, [&] { return !isPlaying(run); });
}

}  // namespace ravokit
