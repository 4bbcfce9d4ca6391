/*
 * Tests loading and saving the three message slots in an INI settings file. loadSettings fills a
 * MessageSet, using defaults for a missing file, section or key. saveSettings edits the file's
 * text through IniDocument, keeping every other byte and adding missing sections and keys in a
 * fixed order. It writes a temporary file and replaces the target with it, removing the temporary
 * when the save fails. Each test gets its own folder. The read-only tests use folder permissions
 * for an ordinary user and a read-only tmpfs for root, so TearDown unmounts the tmpfs and gives
 * the owner full rights again before removing the folder.
 */
#include "core/FileIo.h"
#include "core/IniDocument.h"
#include "core/SettingsFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ravokit {
namespace {

std::string readText(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

void writeText(const std::string& path, const std::string& text)
{
    writeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() /
               ("ravokit-settings-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "ravokit.ini").string();
    }
    void TearDown() override
    {
        if (mounted_)
            ::umount2(dir_.c_str(), MNT_DETACH);
        // Owner rights are added back so remove_all can clear the folder after the read-only
        // tests.
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir_);
    }

    MessageSet loadText(const std::string& text)
    {
        writeText(path_, text);
        return loadSettings(path_);
    }

    // Makes the folder read-only for this process: by permissions for an
    // ordinary user, by a read-only tmpfs for root, who ignores permissions.
    bool makeFolderReadOnly(const std::string& fileContent)
    {
        if (::geteuid() != 0) {
            writeText(path_, fileContent);
            // With owner read and execute only, the file can still be read, but no new entry, such
            // as a temporary, can be made in the folder.
            std::filesystem::permissions(dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
            return true;
        }
        // For root, a fresh tmpfs is mounted writable to take the file and then remounted
        // read-only. A false result lets the test skip.
        if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=64k") != 0)
            return false;
        mounted_ = true;
        writeText(path_, fileContent);
        return ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    std::filesystem::path dir_;
    std::string path_;
    bool mounted_ = false;
};

TEST_F(SettingsFile, MissingFileGivesDefaultsAndTheFirstSaveWritesAllKeysInOrder)
{
    const MessageSet set = loadSettings(path_);
    EXPECT_EQ(set[0].text, "Welcome!");
    EXPECT_EQ(set[1].text, "Morvane Ravokit");
    EXPECT_EQ(set[2].text, "");
    for (const MessageSlot& slot : set) {
        EXPECT_EQ(slot.font, 0);
        EXPECT_EQ(slot.showmode, 0);
        EXPECT_EQ(slot.speed, 1);
    }
    ASSERT_TRUE(saveSettings(path_, set));
    // Each section gets its keys in the order text, speed, showmode, font, with "\n" line breaks
    // since there is no file to copy a style from.
    EXPECT_EQ(readText(path_),
              "[message0]\ntext=Welcome!\nspeed=1\nshowmode=0\nfont=0\n"
              "[message1]\ntext=Morvane Ravokit\nspeed=1\nshowmode=0\nfont=0\n"
              "[message2]\ntext=\nspeed=1\nshowmode=0\nfont=0\n");
    EXPECT_EQ(loadSettings(path_)[1].text, "Morvane Ravokit");
}

TEST_F(SettingsFile, IntegerValues)
{
    const struct {
        const char* stored;
        int font;  // default 0
        int speed;  // default 1
    } cases[] = {
        {"2", 2, 2}, {"", 0, 1}, {"fast", 0, 1}, {"0x2", 2, 2}, {"0x", 0, 1}, {"0X1a", 26, 26},
        {"5", 5, 5}, {"-1", -1, -1}, {"+3", 3, 3}, {"0xFFFFFFFF", -1, -1}, {"0x1FFFFFFFF", 0, 1},
        {"2147483648", 0, 1}, {"-2147483648", INT32_MIN, INT32_MIN}, {"1.5", 0, 1}, {"0x-1", 0, 1},
        {" 2 ", 2, 2}, {"--1", 0, 1}, {"$2", 0, 1}, {"2x", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const MessageSet set = loadText(std::string("[message0]\nfont=") + c.stored + "\nspeed=" + c.stored + "\n");
        EXPECT_EQ(set[0].font, c.font);
        EXPECT_EQ(set[0].speed, c.speed);
    }
}

TEST_F(SettingsFile, TextsAreKeptAsStored)
{
    const struct {
        std::string stored;
        std::string text;
    } cases[] = {
        {"", ""},                                 // present but empty: not the default
        {"Hi ^03", "Hi ^03"},                     // icon codes character for character
        {"  padded = \"quoted\"  ", "  padded = \"quoted\"  "},
        {"Gr\xFC\xDF" "e \x80", "Gr\xFC\xDF" "e \x80"},  // Windows-1252 bytes
        {std::string(3000, 'x'), std::string(kMaxStoredTextLength, 'x')},
    };
    for (const auto& c : cases) {
        // The "\r" of the "\r\n" line end is not part of the text. Otherwise the text is kept
        // exactly, without trimming or unquoting, and is cut to kMaxStoredTextLength.
        const MessageSet set = loadText("[message0]\ntext=" + c.stored + "\r\n");
        EXPECT_EQ(set[0].text, c.text);
        ASSERT_TRUE(saveSettings(path_, set));
        EXPECT_EQ(loadSettings(path_)[0].text, c.text);
    }
}

TEST_F(SettingsFile, OutOfRangeValuesAreWrittenBackUnchanged)
{
    // Out-of-range values are loaded as they stand, not clamped, so a save cannot silently change
    // them.
    MessageSet set = loadText("[message1]\nfont=5\nshowmode=-1\nspeed=0x10\n");
    EXPECT_EQ(set[1].font, 5);
    EXPECT_EQ(set[1].showmode, -1);
    EXPECT_EQ(set[1].speed, 16);
    ASSERT_TRUE(saveSettings(path_, set));
    const MessageSet again = loadSettings(path_);
    EXPECT_EQ(again[1].font, 5);
    EXPECT_EQ(again[1].showmode, -1);
    EXPECT_EQ(again[1].speed, 16);
}

TEST_F(SettingsFile, SaveKeepsEverythingElseByteForByte)
{
    // A hand-written file with another section, CRLF line breaks, capitalised section and key
    // names, spaces around a key, and no final line break.
    const std::string before =
        "; written by hand\r\n"
        "[window]\r\n"
        "left=10\r\n"
        "\r\n"
        "[MESSAGE0]\r\n"
        "Text=old\r\n"
        "colour=red\r\n"
        "  font = 1\r\n"
        "\r\n"
        "[message1]\r\n"
        "; a comment inside\r\n"
        "speed=2";  // no line break at the end
    writeText(path_, before);
    MessageSet set = loadSettings(path_);
    EXPECT_EQ(set[0].text, "old");
    EXPECT_EQ(set[0].font, 1);
    EXPECT_EQ(set[1].speed, 2);
    set[0].text = "new";
    ASSERT_TRUE(saveSettings(path_, set));
    // Names match case-insensitively, and existing lines keep their text before the '=' while the
    // value follows it directly. Missing keys go after the section's last key, using the file's
    // CRLF. The unterminated last line gets a line break, and the missing section is appended.
    EXPECT_EQ(readText(path_),
              "; written by hand\r\n"
              "[window]\r\n"
              "left=10\r\n"
              "\r\n"
              "[MESSAGE0]\r\n"
              "Text=new\r\n"
              "colour=red\r\n"
              "  font =1\r\n"
              "speed=1\r\n"
              "showmode=0\r\n"
              "\r\n"
              "[message1]\r\n"
              "; a comment inside\r\n"
              "speed=2\r\n"
              "text=Morvane Ravokit\r\n"
              "showmode=0\r\n"
              "font=0\r\n"
              "[message2]\r\n"
              "text=\r\n"
              "speed=1\r\n"
              "showmode=0\r\n"
              "font=0\r\n");
}

TEST_F(SettingsFile, LineBreaksInATextCannotAddKeys)
{
    MessageSet set = defaultMessageSet();
    // Line breaks in a text are dropped on save, so the text cannot start a new "font=2" line.
    set[0].text = "a\nfont=2\r\nb";
    ASSERT_TRUE(saveSettings(path_, set));
    const MessageSet back = loadSettings(path_);
    EXPECT_EQ(back[0].text, "afont=2b");
    EXPECT_EQ(back[0].font, 0);
}

// Found by fuzzing: a key added after a last line that ends in a lone "\r"
// was glued onto that line, so the saved value was lost, and a section added
// after it gave that line's value an extra "\r".
TEST_F(SettingsFile, SaveAfterALastLineEndingInACarriageReturn)
{
    const struct {
        const char* stored;
        const char* section;  // a key of the file's own, read back unchanged
        const char* key;
        const char* value;
    } cases[] = {
        {"[message0]\n[message1]\n[message2]\ntext=a\r", "message2", "text", nullptr},  // keys added after it
        {"[message0]\r\ntext=abc\r", "message0", "text", nullptr},                      // sections added after it
        {"[window]\r\nleft=10\r", "window", "left", "10"},
        {"[message0]\n[message1]\n[message2]\ns=x\r", "message2", "s", "x"},
    };
    // Every slot gets values that differ from the defaults, so each save has something to write.
    MessageSet set = defaultMessageSet();
    for (int n = 0; n < kSlotCount; ++n) {
        set[n].text = "new" + std::to_string(n);
        set[n].font = set[n].showmode = set[n].speed = 2;
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        writeText(path_, c.stored);
        ASSERT_TRUE(saveSettings(path_, set));
        const MessageSet back = loadSettings(path_);
        for (int n = 0; n < kSlotCount; ++n) {
            EXPECT_EQ(back[n].text, set[n].text);
            EXPECT_EQ(back[n].speed, 2);
        }
        const std::string saved = readText(path_);
        if (c.value) {
            // A key of the file's own must read back without a stray "\r".
            EXPECT_EQ(IniDocument(saved).value(c.section, c.key), c.value);
        }
        ASSERT_TRUE(saveSettings(path_, set));
        // A second save of the same set must change no byte, which shows that the first save put
        // every key where loading finds it.
        EXPECT_EQ(readText(path_), saved);  // nothing more to add
    }
}

TEST_F(SettingsFile, SaveIntoAReadOnlyFolderLeavesTheFileAsItWas)
{
    const std::string before = "[message0]\ntext=keep me\n";
    if (!makeFolderReadOnly(before))
        GTEST_SKIP() << "cannot make a read-only folder here (no permission checks and no tmpfs mount)";
    MessageSet set = loadSettings(path_);
    set[0].text = "changed";
    // The save must fail, the file must be unchanged, and the folder must hold only that file.
    EXPECT_FALSE(saveSettings(path_, set));
    EXPECT_EQ(readText(path_), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);  // no temporary left
}

TEST_F(SettingsFile, SaveLeavesAReadOnlyFileInAWritableFolderAlone)
{
    const std::string before = "[message0]\ntext=keep me\n";
    writeText(path_, before);
    ::chmod(path_.c_str(), 0444);
    // The folder lets anyone replace the file by a rename; only the file's own
    // permissions forbid the write. Root ignores them, so the save runs in a
    // child that is an ordinary user.
    ::chmod(dir_.c_str(), 0777);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit status: 2 when it could not switch user, 1 when the save
    // claimed success, 0 when it refused.
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        MessageSet set = loadSettings(path_);
        set[0].text = "changed";
        ::_exit(saveSettings(path_, set) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 2) << "cannot become an ordinary user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";
    // The file is unchanged, even though the folder would have allowed a rename over it.
    EXPECT_EQ(readText(path_), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);  // no temporary left
}

TEST_F(SettingsFile, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
    const std::string before = "[message0]\ntext=keep me\n";
    writeText(path_, before);
    // A folder where the temporary file would go makes the write fail late,
    // after the content has been prepared.
    std::filesystem::create_directory(dir_ / "sub");
    EXPECT_FALSE(saveSettings((dir_ / "sub").string(), defaultMessageSet()));  // the target is a folder
    EXPECT_EQ(readText(path_), before);
    // Only the settings file and "sub" remain.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 2);
}

TEST_F(SettingsFile, SaveRemovesTemporariesLeftByKilledSaves)
{
    // A child that exits at once, and is then reaped, leaves a pid that belongs to no running
    // process.
    const pid_t dead = ::fork();
    if (dead == 0)
        ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    // Temporaries are named path + ".tmp" + pid + "-" + a number. A save deletes those whose
    // process is dead, keeps those of a running process, and leaves names that do not fit this
    // form alone.
    const std::string orphan = path_ + ".tmp" + std::to_string(dead) + "-0";
    const std::string live = path_ + ".tmp1-0";  // pid 1 is always running
    const std::string unrelated = path_ + ".tmp-notes";
    for (const std::string& p : {orphan, live, unrelated})
        writeText(p, "half a save");
    ASSERT_TRUE(saveSettings(path_, defaultMessageSet()));
    EXPECT_FALSE(std::filesystem::exists(orphan));
    EXPECT_TRUE(std::filesystem::exists(live));
    EXPECT_TRUE(std::filesystem::exists(unrelated));
}

TEST_F(SettingsFile, SaveKeepsThePermissionsOfTheFile)
{
    writeText(path_, "[message0]\ntext=x\n");
    ::chmod(path_.c_str(), 0640);
    // Replacing the file through a temporary must keep its mode 0640.
    ASSERT_TRUE(saveSettings(path_, defaultMessageSet()));
    struct stat st {};
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(SettingsPath, ReplacesOrAppendsTheExtension)
{
    // The extension after the last dot of the file name is replaced by ".ini", and dots in folder
    // names do not count. A name that starts with a dot has no extension, so ".ini" is appended.
    EXPECT_EQ(settingsPathFor("/opt/ravokit/ravokit"), "/opt/ravokit/ravokit.ini");
    EXPECT_EQ(settingsPathFor("/opt/ravokit/Ravokit.exe"), "/opt/ravokit/Ravokit.ini");
    EXPECT_EQ(settingsPathFor("/home/a.b/ravokit"), "/home/a.b/ravokit.ini");
    EXPECT_EQ(settingsPathFor("/x/.hidden"), "/x/.hidden.ini");
}

TEST(IniDocument, FirstOfTwoEqualSectionsWins)
{
    // [A] is the same section as [a]. Only the first of the two is read and written, so setValue
    // adds j to the first section and leaves the second as it was.
    IniDocument ini("[a]\nk=1\n[A]\nk=2\nj=3\n");
    EXPECT_EQ(ini.value("a", "k"), "1");
    EXPECT_EQ(ini.value("a", "j"), std::nullopt);
    ini.setValue("a", "j", "4");
    EXPECT_EQ(ini.text(), "[a]\nk=1\nj=4\n[A]\nk=2\nj=3\n");
    // Keys before any section header are not in a section named "".
    EXPECT_EQ(IniDocument("k=1\n").value("", "k"), std::nullopt);
}

}  // namespace
}  // namespace ravokit
