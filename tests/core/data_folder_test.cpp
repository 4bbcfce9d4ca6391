/*
 * Tests where the program keeps its data files. chooseDataDir is a pure function of the program
 * folder and a DataFolderFacts value, and a table of cases tests it. dataFolderFacts reads those
 * facts from the running process, dataDirFor combines the two, and makeDataDir creates the chosen
 * folder. The on-disk fixture changes XDG_CONFIG_HOME and HOME, so it saves both before each test
 * and restores them after. It also unmounts any tmpfs it mounted.
 */
#include "core/DataFolder.h"
#include "core/FileIo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ravokit {
namespace {

struct DataDirCase {
    const char* name;
    DataFolderFacts facts;
    const char* expected;
};

TEST(DataFolder, ChoosesTheProgramFolderOrThePerUserFolder)
{
    const std::string app = "/usr/lib/ravokit/";
    // The program folder wins whenever it is writable. Otherwise an absolute XDG_CONFIG_HOME gets
    // "ravokit/" appended. Failing that, an absolute HOME gets ".config/ravokit/". Paths are
    // joined with exactly one slash. With no usable user folder, the program folder is kept even
    // though it is read-only.
    const DataDirCase cases[] = {
        {"writable program folder", {true, "/home/ann/.cfg", "/home/ann"}, "/usr/lib/ravokit/"},
        {"XDG_CONFIG_HOME wins over HOME", {false, "/home/ann/.cfg", "/home/ann"}, "/home/ann/.cfg/ravokit/"},
        {"XDG_CONFIG_HOME with its slash", {false, "/cfg/", "/home/ann"}, "/cfg/ravokit/"},
        {"HOME when XDG_CONFIG_HOME is unset", {false, "", "/home/ann"}, "/home/ann/.config/ravokit/"},
        {"HOME with its slash", {false, "", "/home/ann/"}, "/home/ann/.config/ravokit/"},
        {"a relative XDG_CONFIG_HOME is ignored", {false, "cfg", "/home/ann"}, "/home/ann/.config/ravokit/"},
        {"root's home", {false, "", "/"}, "/.config/ravokit/"},
        {"no user folder known", {false, "", ""}, "/usr/lib/ravokit/"},
        {"a relative HOME is no user folder", {false, "", "ann"}, "/usr/lib/ravokit/"},
    };
    for (const DataDirCase& c : cases)
        EXPECT_EQ(chooseDataDir(app, c.facts), c.expected) << c.name;
}

class DataFolderOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() /
               ("ravokit-data-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        for (const char* name : {"XDG_CONFIG_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // An unset variable is stored as nullopt, so TearDown unsets it again instead of
            // setting it to an empty string.
            savedEnvironment_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override
    {
        for (const auto& [name, value] : savedEnvironment_) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
        // A lazy unmount detaches the tmpfs even if it is still busy, so remove_all then sees the
        // real, empty folder.
        if (mounted_)
            ::umount2(dir_.c_str(), MNT_DETACH);
        std::filesystem::remove_all(dir_);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
    bool mounted_ = false;
    std::vector<std::pair<const char*, std::optional<std::string>>> savedEnvironment_;
};

TEST_F(DataFolderOnDisk, MakesMissingParentsPrivateAndKeepsExistingFolders)
{
    const std::string existing = path("home");
    std::filesystem::create_directories(existing);
    std::filesystem::permissions(existing, std::filesystem::perms(0755));

    // Here only ".config" and "ravokit" are missing under the existing folder.
    makeDataDir(existing + "/.config/ravokit/");
    for (const char* made : {"home/.config", "home/.config/ravokit"}) {
        struct stat info{};
        ASSERT_EQ(::stat(path(made).c_str(), &info), 0) << made;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << made;
        // Folders that makeDataDir creates get mode 0700 exactly, while the parent that already
        // existed keeps its 0755.
        EXPECT_EQ(info.st_mode & 07777, 0700u) << made;
    }
    EXPECT_EQ(std::filesystem::status(existing).permissions(), std::filesystem::perms(0755));
    // A repeat call on folders that already exist must not throw.
    EXPECT_NO_THROW(makeDataDir(existing + "/.config/ravokit"));  // again, without the slash
}

TEST_F(DataFolderOnDisk, AFileInTheWayIsAnErrorNamingIt)
{
    // A plain file named "cfg" blocks the path one level above the target.
    writeFile(path("cfg"), {});
    try {
        makeDataDir(path("cfg/ravokit/"));
        FAIL() << "no error";
    } catch (const FileError& e) {
        // The FileError carries the errno, and its message quotes the blocking path, not the full
        // target.
        EXPECT_EQ(e.error(), ENOTDIR);
        EXPECT_NE(std::string(e.what()).find("\"" + path("cfg") + "\""), std::string::npos) << e.what();
    }
}

TEST_F(DataFolderOnDisk, TheProcessFactsFollowTheFolderAndTheEnvironment)
{
    // path("") is the folder with a trailing slash, the form in which the program folder is
    // passed.
    const std::string app = path("");
    ::setenv("XDG_CONFIG_HOME", "/xdg", 1);
    ::setenv("HOME", "/home/ann", 1);
    const DataFolderFacts facts = dataFolderFacts(app);
    EXPECT_TRUE(facts.programFolderWritable);
    EXPECT_EQ(facts.xdgConfigHome, "/xdg");
    EXPECT_EQ(facts.home, "/home/ann");
    // The temporary folder is writable, so the program folder wins even though both variables are
    // set.
    EXPECT_EQ(dataDirFor(app), app);

    ::unsetenv("XDG_CONFIG_HOME");
    // An unset variable reads as an empty string in the facts.
    EXPECT_EQ(dataFolderFacts(app).xdgConfigHome, "");
    ::unsetenv("HOME");
    EXPECT_FALSE(dataFolderFacts(app).home.empty());  // from the password database
}

TEST_F(DataFolderOnDisk, AReadOnlyProgramFolderSendsTheFilesToThePerUserFolder)
{
    // Root ignores permissions, so root gets a read-only mount instead.
    if (::geteuid() != 0) {
        // Mode 0555 removes every write bit.
        std::filesystem::permissions(dir_, std::filesystem::perms(0555));
    } else {
        // A read-only tmpfs mounted over the folder makes it unwritable even for root. Without
        // mount rights, the test is skipped.
        if (::mount("tmpfs", dir_.c_str(), "tmpfs", MS_RDONLY, "size=4k") != 0)
            GTEST_SKIP() << "cannot make a read-only folder here (no permission checks and no tmpfs mount)";
        mounted_ = true;
    }
    ::setenv("XDG_CONFIG_HOME", "/xdg", 1);
    // With the program folder unwritable, the absolute XDG_CONFIG_HOME decides.
    EXPECT_FALSE(dataFolderFacts(path("")).programFolderWritable);
    EXPECT_EQ(dataDirFor(path("")), "/xdg/ravokit/");
    // Write permission is restored before TearDown removes the folder.
    if (!mounted_)
        std::filesystem::permissions(dir_, std::filesystem::perms(0755));
}

}  // namespace
}  // namespace ravokit
