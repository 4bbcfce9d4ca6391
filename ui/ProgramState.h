#pragma once

#include "core/MessageImage.h"
#include "core/MessageSet.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

namespace ravokit {

/// What the whole program shares: created by main() before the first window
/// and destroyed after the last one, handed to the windows by reference.
struct ProgramState {
    /// The three messages; empty texts and zeros until the settings are loaded.
    MessageSet messages{};
    /// The executable's folder, ending in "/"; every file the program reads or
    /// writes lies under it.
    std::string AppDir;
    /// The platform version text ("6.1" on Linux); decides the first-show
    /// behaviour and how the badge is looked for.
    std::string OsVersion;
    /// A preview player is playing a message; written by the player thread too.
    std::atomic<bool> Playing{false};
    /// The user stopped the whole preview sequence (UI thread only).
    bool StopAll = false;
    /// The current row's message image at full width, as last rendered.
    MessageImage RowImage;
    /// Show mode and speed of the message to play; set by the UI thread just
    /// before it creates a player, which keeps its own copy.
    std::int32_t PlayShowMode = 0;
    std::int32_t PlaySpeed = 0;

    // Preview runs. Each player plays one run, numbered by beginPlayRun(). A
    // stop ends the current run for good, so a stopped player that is still
    // winding down can neither play on, nor set or clear Playing once a newer
    // player has it. Claims, releases and stops are serialised by PlayLock;
    // Playing and PlayRun are still read without it.

    /// Starts a new run (UI thread) and returns its number; the run before
    /// it is over.
    std::uint32_t beginPlayRun();
    /// Ends the current run: Playing clear, a sleeping player woken (UI thread).
    void stopPlaying();
    /// A player takes Playing for its run; false when Playing is already set
    /// or the run is over.
    bool claimPlaying(std::uint32_t run);
    /// A player gives Playing back at its end, unless its run is over.
    void releasePlaying(std::uint32_t run);
    /// The run is the current one and Playing is set.
    bool isPlaying(std::uint32_t run) const { return PlayRun == run && Playing; }
    /// The run is the current one.
    bool isCurrentRun(std::uint32_t run) const { return PlayRun == run; }
    /// Sleeps until `deadline`, or less when the run stops playing first.
    void sleepWhilePlaying(std::uint32_t run, std::chrono::steady_clock::time_point deadline);

    std::atomic<std::uint32_t> PlayRun{0};
    std::mutex PlayLock;
    std::condition_variable PlayStopped;
};

}  // namespace ravokit
