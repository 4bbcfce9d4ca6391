/*
 * Creates a folder for the running test under the system temporary folder, and removes it again
 * when the object is destroyed. As root, mountTmpfs puts a small tmpfs on that folder. fillUp or
 * useUpInodes can then exhaust its bytes or its inodes, makeRoom deletes their files again, and
 * remountReadOnly makes the tmpfs read-only. Those later calls rely on the tmpfs limits, and
 * remountReadOnly does nothing unless mounted_ was set by a successful mount.
 */
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace ravokit::test {

ScratchFolder::ScratchFolder()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The pid keeps concurrent runs of the same test apart. Parameterised names contain '/', so a
    // suite such as "Faults/SaveIntoAFullFileSystem" becomes "Faults-SaveIntoAFullFileSystem" in
    // the folder name.
    std::string name = std::string("ravokit-") + info->test_suite_name() + "-" + info->name() + "-" + std::to_string(::getpid());
    std::replace(name.begin(), name.end(), '/', '-');  // parameterised test names
    path_ = std::filesystem::temp_directory_path() / name;
    // Clears anything left under the same name by an earlier run that ended without its
    // destructor.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder()
{
    // MNT_DETACH detaches even a busy mount. Without the unmount, remove_all would only empty the
    // tmpfs and leave the mount in place.
    if (mounted_)
        ::umount2(path_.c_str(), MNT_DETACH);
    // The error_code overload keeps the destructor from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> ScratchFolder::names() const
{
    std::vector<std::string> names;
    // directory_iterator order is unspecified, so the names are sorted to make before/after
    // comparisons of two listings meaningful.
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ScratchFolder::mountTmpfs(size_t bytes, size_t inodes)
{
    std::string options = "size=" + std::to_string(bytes);
    // When inodes is 0, nr_inodes is left out and the tmpfs keeps its default limit.
    if (inodes > 0)
        options += ",nr_inodes=" + std::to_string(inodes);
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return std::string("cannot mount a tmpfs here (it takes root): ") + std::strerror(errno);
    mounted_ = true;
    return {};
}

void ScratchFolder::fillUp(size_t spare)
{
    const std::string filler = file("filler");
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const std::vector<char> block(4096, 'f');
    off_t size = 0;
    for (;;) {
        const ssize_t n = ::write(fd, block.data(), block.size());
        // Writes continue until one returns -1 or 0, so errno is read right after that failing
        // write. A short final write is counted in size.
        if (n <= 0)
            break;
        size += n;
    }
    EXPECT_EQ(errno, ENOSPC);
    if (spare > 0) {
        // Gives spare bytes back from the end, clamped at zero. For example, 200704 bytes written
        // with spare 8192 leaves a 192512-byte file.
        EXPECT_EQ(::ftruncate(fd, std::max<off_t>(0, size - off_t(spare))), 0);
    }
    ::close(fd);
}

void ScratchFolder::useUpInodes()
{
    // Files are named inode0, inode1, …, which is the "inode" prefix that makeRoom matches.
    for (int i = 0;; ++i) {
        const int fd = ::open(file("inode" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            EXPECT_EQ(errno, ENOSPC);
            return;
        }
        ::close(fd);
    }
}

void ScratchFolder::makeRoom()
{
    for (const std::string& name : names()) {
        // rfind with position 0 is a prefix test.
        if (name == "filler" || name.rfind("inode", 0) == 0)
            std::filesystem::remove(path_ / name);
    }
}

bool ScratchFolder::remountReadOnly()
{
    // The short-circuit keeps the remount from touching the ordinary temporary file system when no
    // tmpfs is mounted.
    return mounted_ && ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

}  // namespace ravokit::test
