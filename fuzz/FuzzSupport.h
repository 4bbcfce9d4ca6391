#pragma once

// What every fuzz target needs besides its input: a check that stops the run
// with a message, and a private temporary folder.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace ravokit::fuzz {

/// Stops the run with a message when an invariant fails; libFuzzer keeps the
/// input as a crash.
#define FUZZ_REQUIRE(condition)                                                                  \
    do {                                                                                         \
        if (!(condition)) {                                                                      \
            std::fprintf(stderr, "%s:%d: invariant failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                        \
        }                                                                                        \
    } while (false)

/// A folder of its own under the temporary folder ($TMPDIR), removed with
/// everything in it when the process ends normally.
class TempDir {
public:
    explicit TempDir(const std::string& name)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / ("ravokit-fuzz-" + name + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The folder, without a trailing "/".
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace ravokit::fuzz
