#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace ravokit {

/// A file could not be read or written. what() names the file and gives the
/// system's reason, ready to be shown to the user.
class FileError : public std::runtime_error {
public:
    FileError(const std::string& message, int error) : std::runtime_error(message), error_(error) {}
    /// The errno value of the failed call.
    int error() const { return error_; }

private:
    int error_;
};

/// The folder path `dir` ending in "/" (an empty path stays empty).
std::string withSlash(std::string dir);

/// Reads a whole file. Throws FileError when it cannot be opened or read.
std::vector<std::uint8_t> readFile(const std::string& path);

/// Creates or replaces a file with the given bytes. Throws FileError when the
/// file cannot be written completely.
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

/// Replaces a file in one step: the bytes go to a temporary file in the same
/// folder, which is flushed to disk and then renamed over the target, so the
/// target holds either its old or its new content, never a mix. An existing
/// target's permission bits are kept. Throws FileError on any failure, after
/// removing the temporary file.
void replaceFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace ravokit
