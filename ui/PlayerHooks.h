#pragma once

#include <QImage>

#include <cstdint>
#include <functional>

namespace ravokit {

/// What tests and the timing bench change in the preview player, or watch.
struct PlayerHooks {
    /// Factor on every wait of the player: 1 plays in real time, 0 as fast as
    /// frames can be drawn.
    double timeScale = 1.0;
    /// Called on the UI thread each time a frame is shown, with its run.
    std::function<void(std::uint32_t run, const QImage& frame)> frameShown;
    /// Called on the player's own thread before each of its waits.
    std::function<void(std::uint32_t run)> beforeWait;
};

}  // namespace ravokit
