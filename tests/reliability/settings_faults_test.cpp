// A settings save meeting a full file system or killed half way: the old file
// stays whole, or the new one is there whole, never anything in between.

#include "ScratchFolder.h"

#include "core/FileIo.h"
#include "core/SettingsFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <regex>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ravokit {
namespace {

using test::ScratchFolder;

std::string readText(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

void writeText(const std::string& path, const std::string& text)
{
    writeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

MessageSet messages(const std::string& text, int choice)
{
    MessageSet set = defaultMessageSet();
    for (int n = 0; n < kSlotCount; ++n) {
        set[n].text = text + std::to_string(n);
        set[n].font = set[n].showmode = set[n].speed = (choice + n) % 3;
    }
    return set;
}

const std::string kOldFile = "; kept by hand\n[message0]\ntext=keep me\nfont=1\nspeed=2\n[message1]\ntext=and me\n";

struct FullCase {
    const char* name;
    size_t spare;     // bytes left free, fewer than the new file needs
    bool noInodes;    // no file can be created at all
};

class SaveIntoAFullFileSystem : public ::testing::TestWithParam<FullCase> {};

TEST_P(SaveIntoAFullFileSystem, FailsAndLeavesTheOldFileWhole)
{
    const FullCase& c = GetParam();
    ScratchFolder dir;
    if (const std::string why = dir.mountTmpfs(256 * 1024, c.noInodes ? 16 : 0); !why.empty())
        GTEST_SKIP() << why;
    const std::string path = dir.file("ravokit.ini");
    writeText(path, kOldFile);
    if (c.noInodes)
        dir.useUpInodes();
    else
        dir.fillUp(c.spare);
    const std::vector<std::string> before = dir.names();

    const MessageSet bigger = messages(std::string(60000, 'n'), 1);  // more than the spare bytes
    EXPECT_FALSE(saveSettings(path, bigger));
    EXPECT_EQ(readText(path), kOldFile);
    EXPECT_EQ(loadSettings(path)[0].text, "keep me");
    EXPECT_EQ(dir.names(), before);  // the temporary file is gone again

    // Once there is room, the same save goes through.
    dir.makeRoom();
    ASSERT_TRUE(saveSettings(path, bigger));
    EXPECT_EQ(loadSettings(path)[2].text, bigger[2].text.substr(0, kMaxStoredTextLength));
}

void PrintTo(const FullCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Faults, SaveIntoAFullFileSystem,
                         ::testing::Values(FullCase{"NoByteLeft", 0, false}, FullCase{"SomeBytesLeft", 8192, false},
                                           FullCase{"NoInodeLeft", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The seed of the kill delays; RAVOKIT_FAULT_SEED replays another run.
unsigned faultSeed()
{
    const char* env = std::getenv("RAVOKIT_FAULT_SEED");
    return env ? static_cast<unsigned>(std::strtoul(env, nullptr, 10)) : 20240611u;
}

TEST(KilledSettingsSave, LeavesTheOldOrTheNewFileNeverAMix)
{
    constexpr int kRounds = 300;
    ScratchFolder dir;
    // In memory where the machine allows it, so fsync does not set the pace;
    // the rename that makes a save atomic works the same on any file system.
    const bool inMemory = dir.mountTmpfs(64u << 20).empty();
    const std::string path = dir.file("ravokit.ini");

    // A long line of a key of someone else's makes a save mostly copying
    // and writing, so that many kills land while the temporary file fills.
    writeText(path, "[history]\nlog=" + std::string(64u << 10, 'h') + "\n");
    const MessageSet a = messages(std::string(2000, 'a'), 0);
    const MessageSet b = messages(std::string(1500, 'b'), 2);
    ASSERT_TRUE(saveSettings(path, a));
    const std::string fileA = readText(path);
    const auto saveStart = std::chrono::steady_clock::now();
    ASSERT_TRUE(saveSettings(path, b));
    const auto saveTime = std::chrono::steady_clock::now() - saveStart;
    const std::string fileB = readText(path);
    ASSERT_TRUE(saveSettings(path, a));
    ASSERT_EQ(readText(path), fileA);  // saving A over B gives A again, byte for byte

    // Kills spread over about two saves' time: some land before the first
    // save is done, some after, many inside a write.
    const unsigned seed = faultSeed();
    std::cout << "kill delays from seed " << seed << " (RAVOKIT_FAULT_SEED=" << seed << " replays them)\n";
    std::mt19937 random(seed);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(2 * saveTime).count() + 1;
    std::uniform_int_distribution<long> delayMicroseconds(0, long(span));
    std::string current = fileA;
    int replaced = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        const MessageSet& next = current == fileA ? b : a;
        const MessageSet& after = current == fileA ? a : b;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                if (!saveSettings(path, next) || !saveSettings(path, after))
                    ::_exit(1);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child failed on its own";

        const std::string now = readText(path);
        ASSERT_TRUE(now == fileA || now == fileB) << "a mix of " << now.size() << " bytes";
        replaced += now != current;
        current = now;
    }

    // A save killed between creating its temporary file and renaming it
    // leaves that file behind, under a name no other file can have.
    const std::regex temporary(R"(ravokit\.ini\.tmp[0-9]+-[0-9]+)");
    int stray = 0;
    for (const std::string& name : dir.names()) {
        if (name == "ravokit.ini")
            continue;
        EXPECT_TRUE(std::regex_match(name, temporary)) << name;
        ++stray;
    }
    std::cout << kRounds << " kills within " << span << " us" << (inMemory ? " on a tmpfs" : "") << ": " << kRounds - replaced << " kept the old file, "
              << replaced << " left the new one; " << stray << " temporary files left behind\n";
}

}  // namespace
}  // namespace ravokit
