#pragma once

// A folder of one test's own under the temporary folder, removed afterwards.
// As root it can become a small tmpfs that the test fills up or makes
// read-only, to see how saves meet a full or read-only file system.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace ravokit::test {

class ScratchFolder {
public:
    /// Creates the folder, named after the running test.
    ScratchFolder();
    /// Unmounts a tmpfs mounted here and removes the folder with its content.
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// Path of a file in the folder.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    /// The names in the folder, sorted.
    std::vector<std::string> names() const;

    /// Mounts a tmpfs of `bytes` bytes, and at most `inodes` files and folders
    /// when not 0, on the folder. Returns "" on success, else why it cannot.
    std::string mountTmpfs(size_t bytes, size_t inodes = 0);
    /// Fills the mounted tmpfs with a file "filler" until no byte is left,
    /// then frees `spare` bytes of it again.
    void fillUp(size_t spare = 0);
    /// Creates empty files "inodeN" until the tmpfs has no inode left.
    void useUpInodes();
    /// Removes "filler" and the "inodeN" files again.
    void makeRoom();
    /// Makes the mounted tmpfs read-only; false when that fails.
    bool remountReadOnly();

private:
    std::filesystem::path path_;
    bool mounted_ = false;
};

}  // namespace ravokit::test
