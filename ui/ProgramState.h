#pragma once

#include "core/MessageImage.h"
#include "core/MessageSet.h"

#include <atomic>
#include <string>

namespace ravokit {

/// What the whole program shares: created by main() before the first window
/// and destroyed after the last one, handed to the windows by reference.
struct ProgramState {
    /// The three messages; empty texts and zeros until the settings are loaded.
    MessageSet messages{};
    /// The executable's folder, ending in "/"; the fonts are read from its
    /// "Fonts/".
    std::string AppDir;
    /// The folder of the files the program writes, ending in "/": the settings
    /// file and "message0.bin" ... "message.bin". It is AppDir when that is
    /// writable, else the per-user folder (see core/DataFolder.h), which may
    /// not exist yet: makeDataDir before writing.
    std::string DataDir;
    /// The platform version text ("6.1" on Linux); decides the first-show
    /// behaviour and how the badge is looked for.
    std::string OsVersion;
    /// A preview player is playing a message; written by the player thread too.
    std::atomic<bool> Playing{false};
    /// The user stopped the whole preview sequence (UI thread only).
    bool StopAll = false;
    /// The current row's message image at full width, as last rendered.
    MessageImage RowImage;
};

}  // namespace ravokit
