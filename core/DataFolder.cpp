/*
 * Decides where the program stores the files it writes, and creates that folder. dataFolderFacts
 * gathers the process's situation: write access to the program folder, XDG_CONFIG_HOME, and the
 * home folder from HOME or else the password database. chooseDataDir turns those facts into a path
 * without touching the system, so it can be tested with any facts. dataDirFor joins the two steps,
 * and makeDataDir creates the chosen path level by level.
 */
#include "core/DataFolder.h"

#include "core/FileIo.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace ravokit {
namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string homeFromPasswordDatabase()
{
    // If the entry does not fit in this buffer, getpwuid_r fails and the home is reported unknown.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return found->pw_dir;
}

}  // namespace

std::string chooseDataDir(const std::string& appDir, const DataFolderFacts& facts)
{
    if (facts.programFolderWritable)
        return appDir;
    // Relative values of the XDG variables are to be ignored.
    if (!facts.xdgConfigHome.empty() && facts.xdgConfigHome.front() == '/')
        return withSlash(facts.xdgConfigHome) + "ravokit/";
    if (!facts.home.empty() && facts.home.front() == '/')
        return withSlash(facts.home) + ".config/ravokit/";
    return appDir;
}

DataFolderFacts dataFolderFacts(const std::string& appDir)
{
    DataFolderFacts facts;
    // An empty appDir stands for the current folder.
    facts.programFolderWritable = ::access(appDir.empty() ? "." : appDir.c_str(), W_OK) == 0;
    facts.xdgConfigHome = environment("XDG_CONFIG_HOME");
    facts.home = environment("HOME");
    if (facts.home.empty())
        facts.home = homeFromPasswordDatabase();
    return facts;
}

std::string dataDirFor(const std::string& appDir) { return chooseDataDir(appDir, dataFolderFacts(appDir)); }

void makeDataDir(const std::string& dir)
{
    // Each parent first, like mkdir -p.
    size_t end = 0;
    do {
        // Searching from end + 1 skips a leading slash. For "/home/u/x/" the parts are "/home",
        // "/home/u" and "/home/u/x", then the loop stops because the slash at 9 is the last
        // character.
        end = dir.find('/', end + 1);
        const std::string part = dir.substr(0, end);
        if (part.empty() || ::mkdir(part.c_str(), 0700) == 0)
            continue;
        int err = errno;
        struct stat info{};
        // An existing folder is fine; anything else already there is reported as ENOTDIR rather
        // than EEXIST.
        if (err == EEXIST && ::stat(part.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            continue;
        if (err == EEXIST)
            err = ENOTDIR;
        throw FileError("Cannot create folder \"" + part + "\": " + std::strerror(err), err);
    } while (end != std::string::npos && end + 1 < dir.size());
}

}  // namespace ravokit
