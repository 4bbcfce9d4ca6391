#pragma once

#include <string>

namespace ravokit {

/// Facts about the running program that the main window takes from its host:
/// where the executable lies and which platform version text it reports.
/// Tests hand the main window their own values.
struct HostInfo {
    std::string executablePath;
    std::string osVersion;

    /// The running executable and this platform's version text, "6.1".
    static HostInfo current();
};

}  // namespace ravokit
