/*
 * Wraps POSIX file calls in functions that throw FileError carrying the file name and the strerror
 * text. Fd owns a descriptor and closes it when it goes out of scope, so each early throw still
 * releases it. release hands the descriptor to an explicit close whose error can be reported.
 * readFile, writeFile and writeAll loop until all bytes move, retrying on EINTR.
 * replaceFileAtomically writes a uniquely named temporary beside the target, copies the target's
 * mode, syncs and renames it over the target, then sweeps temporaries left by saving processes
 * that no longer exist.
 */
#include "core/FileIo.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace ravokit {
namespace {

[[noreturn]] void fail(const char* what, const std::string& path, int err)
{
    throw FileError(std::string(what) + " \"" + path + "\": " + std::strerror(err), err);
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    // Swapping moves the old descriptor into the temporary on the right, whose destructor closes
    // it.
    Fd& operator=(Fd&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

void writeAll(int fd, const void* data, size_t size, const std::string& path)
{
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        // write may accept fewer bytes than asked; the loop resumes after the part written.
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail("Cannot write", path, errno);
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
}

// A save killed between writing its temporary file and renaming it leaves the
// temporary behind. Remove those whose process has gone; a live process may
// be saving right now.
void removeOrphanedTemporaries(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + ".tmp";
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return;
    while (const dirent* entry = ::readdir(d)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string rest = name.substr(prefix.size());
        const size_t dash = rest.find('-');
        // The rest must be digits and dashes with a dash after at least one digit: "1234-0" passes
        // and gives pid 1234.
        if (dash == 0 || dash == std::string::npos ||
            rest.find_first_not_of("0123456789-") != std::string::npos)
            continue;
        const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
        // Signal 0 only tests for the process; ESRCH means it is gone, while EPERM means it exists
        // under another user and its file is kept.
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(d), name.c_str(), 0);
    }
    ::closedir(d);
}

}  // namespace

std::string withSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

std::vector<std::uint8_t> readFile(const std::string& path)
{
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        fail("Cannot open", path, errno);
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail("Cannot read", path, errno);
        }
        if (n == 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0)
        fail("Cannot create", path, errno);
    writeAll(fd.get(), bytes.data(), bytes.size(), path);
    // close may report a deferred write error, so the descriptor is taken from Fd, whose
    // destructor ignores close's result, and closed here.
    if (::close(fd.release()) != 0)
        fail("Cannot write", path, errno);
}

void replaceFileAtomically(const std::string& path, const std::string& bytes)
{
    // A name of our own rather than mkstemp, so a new file gets the usual
    // 0666 & ~umask permissions instead of 0600.
    std::string tmp;
    Fd fd(-1);
    // O_EXCL guarantees a fresh file; each EEXIST bumps the attempt, and the failure at attempt
    // 101 throws.
    for (unsigned attempt = 0; fd.get() < 0; ++attempt) {
        tmp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        fd = Fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.get() < 0 && (errno != EEXIST || attempt > 100))
            fail("Cannot create a temporary file beside", path, errno);
    }
    try {
        struct stat st {};
        // With no existing target, stat fails and the temporary keeps 0666 less the umask.
        if (::stat(path.c_str(), &st) == 0 && ::fchmod(fd.get(), st.st_mode & 07777) != 0)
            fail("Cannot set the permissions of", tmp, errno);
        writeAll(fd.get(), bytes.data(), bytes.size(), path);
        // Syncing before the rename keeps the renamed file from pointing at unwritten data.
        if (::fsync(fd.get()) != 0)
            fail("Cannot write", path, errno);
        if (::close(fd.release()) != 0)
            fail("Cannot write", path, errno);
        if (::rename(tmp.c_str(), path.c_str()) != 0)
            fail("Cannot replace", path, errno);
    } catch (...) {
        ::unlink(tmp.c_str());
        // The temporary is already unlinked, so only the error escapes.
        throw;
    }
    // The sweep runs only after a successful replace; failures are ignored.
    removeOrphanedTemporaries(path);
}

}  // namespace ravokit
