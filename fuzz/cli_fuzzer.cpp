// ravokit-cli's argument handling on arbitrary command lines.
//
// Input: the arguments, separated by NUL bytes. The command runs in a folder
// of its own that holds "Fonts/" with two of the three fonts and a settings
// file "s.ini"; arguments holding "/" or starting with ".." are refused, so
// nothing is read or written outside that folder. The working folder is
// changed only while the command runs: libFuzzer reads its corpus by
// relative paths.

#include "FuzzSupport.h"

#include "FontFixture.h"

#include "cli/Cli.h"
#include "core/FileIo.h"

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr size_t kMaxArguments = 64;
const std::string kSettings = "[message0]\ntext=AB^01\nfont=1\nshowmode=2\nspeed=0\n"
                              "[message1]\ntext=\n"
                              "[message2]\ntext=x^22\nfont=0\nspeed=2\n";

class Workspace {
public:
    Workspace() : dir_("cli")
    {
        std::filesystem::create_directory(dir_.path() + "/Fonts");
        ravokit::writeFile(dir_.path() + "/Fonts/KOVA_07R.hft", ravokit::test::zlibCompress(ravokit::test::blockFont7()));
        ravokit::writeFile(dir_.path() + "/Fonts/KOVA_10.hft",
                           ravokit::test::zlibCompress(ravokit::test::fontBytes(10, 10, {{'x', {9, {{0xFF, 0x80}}}}})));
    }

    std::string appDir() const { return dir_.path() + "/"; }
    const std::string& path() const { return dir_.path(); }

    // Back to the fonts and the settings file alone: whatever the last
    // command wrote goes, and "s.ini" gets its content back.
    void reset() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            if (entry.path().filename() != "Fonts")
                std::filesystem::remove_all(entry.path());
        }
        ravokit::writeFile(dir_.path() + "/s.ini", std::vector<std::uint8_t>(kSettings.begin(), kSettings.end()));
    }

private:
    ravokit::fuzz::TempDir dir_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const Workspace workspace;

    std::vector<std::string> args;
    std::string arg;
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            if (arg.find('/') != std::string::npos || arg.rfind("..", 0) == 0)
                return -1;  // could reach outside the folder
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    if (args.size() > kMaxArguments)
        return -1;

    workspace.reset();
    std::ostringstream out;
    std::ostringstream err;
    static const int home = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    FUZZ_REQUIRE(home >= 0 && ::chdir(workspace.path().c_str()) == 0);
    const int status = ravokit::cli::runCli(args, workspace.appDir(), out, err);
    FUZZ_REQUIRE(::fchdir(home) == 0);
    FUZZ_REQUIRE(status == ravokit::cli::kExitOk || status == ravokit::cli::kExitFailure ||
                 status == ravokit::cli::kExitUsage);
    FUZZ_REQUIRE(status == ravokit::cli::kExitOk || !err.str().empty());  // a failure always says why
    return 0;
}
