#include "ui/PlayWait.h"

#include "ui/ProgramState.h"

namespace ravokit {

PlayWait::PlayWait(const ProgramState& state, std::uint32_t run) : state_(state), run_(run) {}

bool PlayWait::exec()
{
    while (!begun_ || state_.isPlaying(run_)) {
        woken_ = false;
        loop_.exec();
        // Qt ends every running event loop when the application quits, and
        // ends any new one at once until the outermost has returned.
        if (!woken_)
            return false;
    }
    return true;
}

void PlayWait::begin()
{
    begun_ = true;
    wake();
}

void PlayWait::wake()
{
    woken_ = true;
    loop_.quit();
}

}  // namespace ravokit
