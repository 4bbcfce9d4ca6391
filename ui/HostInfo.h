#pragma once

#include <string>

namespace ravokit {

/// Facts about the running program that the main window takes from its host:
/// where the executable lies, which platform version text it reports and
/// where it keeps the files it writes. Tests hand the main window their own
/// values.
struct HostInfo {
    std::string executablePath;
    std::string osVersion;
    /// The folder for the files the program writes, ending in "/"; empty:
    /// decided from the executable's folder by dataDirFor.
    std::string dataDir{};

    /// The running executable and this platform's version text, "6.1".
    static HostInfo current();
};

}  // namespace ravokit
