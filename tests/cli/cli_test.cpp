/*
 * Tests the command-line front end by calling runCli in-process with an argument vector and
 * capturing its standard output and error in two string streams. Each test gets a fresh temporary
 * folder holding one compressed 7-row fixture font under the file name of font value 1. The
 * folder's path, with a trailing slash, is the folder runCli is given. The tests cover the render
 * command's ASCII and binary outputs, UTF-8 input, every kind of usage error, help, and the image
 * command building an upload image from a settings file.
 */
#include "cli/Cli.h"

#include "core/FileIo.h"
#include "core/Rasteriser.h"
#include "core/UploadImage.h"

#include "FontFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <unistd.h>

namespace ravokit::cli {
namespace {

class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name together keep parallel test processes, and the tests
        // within one process, from sharing a folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("ravokit-cli-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "Fonts");
        // Only font value 1's file is present, so any command that needs font 0 or 2 finds no
        // file.
        writeFile(path("Fonts/KOVA_07R.hft"), test::zlibCompress(test::blockFont7()));
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    int run(std::vector<std::string> args)
    {
        // Both streams are emptied before each call, so a test that runs several commands checks
        // only the last command's output.
        out_.str({});
        err_.str({});
        // The trailing slash matters because the folder is used as a prefix, as with the `dir +
        // "/"` the font tests pass to loadFontData.
        return runCli(args, dir_.string() + "/", out_, err_);
    }

    std::filesystem::path dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(CliTest, RenderAsciiShowsTheElevenRows)
{
    // "normal" selects the one font that is present. "A^01" is glyph A, a gap column and icon 1:
    // 17 columns, rounded up to 24 characters per row.
    ASSERT_EQ(run({"render", "--font", "normal", "--ascii", "A^01"}), kExitOk) << err_.str();
    std::istringstream lines(out_.str());
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    // There is one output line per row of the 11-row message image.
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0], "........................");
    EXPECT_EQ(rows[1], "........##...##.........");
    EXPECT_EQ(rows[2], "#####..#..#.#..#........");
    EXPECT_EQ(rows[10], "...........#............");
}

TEST_F(CliTest, RenderWritesTheColumnBitmap)
{
    // No --font means the default font, whose file is absent, so the output must equal a render
    // with an empty FontData, in which only the icon shows.
    ASSERT_EQ(run({"render", "--out", path("icon.bin"), "^01"}), kExitOk) << err_.str();
    EXPECT_EQ(readFile(path("icon.bin")), packColumnBitmap(renderMessage(FontData(), "^01")));
    // With --out, nothing at all goes to standard output.
    EXPECT_TRUE(out_.str().empty());
    // Without its font file the text renders blank, and the user is told.
    EXPECT_NE(err_.str().find("KOVA_10.hft"), std::string::npos) << err_.str();
}

TEST_F(CliTest, RenderTakesUtf8AndRefusesWhatTheBadgeCannotShow)
{
    // The fixture font has no glyph for the converted byte, so this compares the bytes the text
    // became, not drawn pixels.
    ASSERT_EQ(run({"render", "--font", "normal", "--out", path("a.bin"), "\xC3\x84"}), kExitOk);  // Ä is byte 0xC4
    EXPECT_EQ(readFile(path("a.bin")), packColumnBitmap(renderMessage(FontData(test::blockFont7()), "\xC4")));
    // U+2603 has no Windows-1252 byte, so the command is refused as a usage error and the message
    // names the code point.
    EXPECT_EQ(run({"render", "Snow \xE2\x98\x83"}), kExitUsage);
    EXPECT_NE(err_.str().find("U+2603"), std::string::npos) << err_.str();
}

TEST_F(CliTest, UsageErrors)
{
    // The cases in order: no arguments, an unknown command, no text, an option without its value,
    // an unknown font name, two texts, an unknown option, image without --out, image without a
    // settings file, a brightness of 4, and an empty brightness.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"render"},
        {"render", "--font"},
        {"render", "--font", "huge", "x"},
        {"render", "a", "b"},
        {"render", "--colour", "red", "x"},
        {"image", "settings.ini"},
        {"image", "--out", "x.bin"},
        {"image", "--brightness", "4", "--out", "x.bin", "s.ini"},
        {"image", "--brightness", "", "--out", "x.bin", "s.ini"},
    };
    for (const auto& args : cases) {
        // The trace shows only the command word, which is enough to tell the failing case apart.
        SCOPED_TRACE(args.empty() ? "(none)" : args[0] + " ...");
        EXPECT_EQ(run(args), kExitUsage);
        // Every usage error must also say what went wrong on standard error.
        EXPECT_FALSE(err_.str().empty());
    }
    EXPECT_EQ(run({"--help"}), kExitOk);
    EXPECT_NE(out_.str().find("--brightness"), std::string::npos);
    EXPECT_EQ(run({"render", "--help"}), kExitOk);
}

TEST_F(CliTest, ImageBuildsTheUploadImageFromASettingsFile)
{
    // Slot 0 uses font 1, the only font present; slot 1 is empty; slot 2 is icon 5 alone.
    const std::string ini = "[message0]\ntext=AB\nfont=1\nshowmode=2\nspeed=0\n"
                            "[message1]\ntext=\n"
                            "[message2]\ntext=^05\nspeed=2\n";
    writeFile(path("my.ini"), std::vector<std::uint8_t>(ini.begin(), ini.end()));
    ASSERT_EQ(run({"image", "--brightness", "2", "--fonts", path("Fonts"), "--out", path("up.bin"), path("my.ini")}), kExitOk)
        << err_.str();
    const std::vector<std::uint8_t> image = readFile(path("up.bin"));
    // The first 64 bytes are followed by two 22-byte column bitmaps. "AB" is 5 + 1 + 5 = 11
    // columns, rounded to 16, which is 2 groups of 11 bytes. The lone icon also makes 16 columns.
    // The empty slot adds nothing.
    ASSERT_EQ(image.size(), 64u + 22u + 22u);
    EXPECT_EQ(image[5], 2);
    EXPECT_EQ(image[6], 0x01);
    EXPECT_EQ(image[8], 0x54);
    EXPECT_EQ(image[9], 0x60);
    EXPECT_EQ(image[10], 0x70);
    EXPECT_EQ(image[17], 2);
    EXPECT_EQ(image[21], 2);
    // It writes nothing but the image.
    std::vector<std::string> names;
    // Listing the whole folder catches any stray file written beside the output, such as a
    // temporary or a saved setting.
    for (const auto& e : std::filesystem::directory_iterator(dir_))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Fonts", "my.ini", "up.bin"}));
}

TEST_F(CliTest, ImageFailsForAMissingSettingsFile)
{
    // A missing settings file is a runtime failure, not a usage error, and the output file must
    // not be created at all.
    EXPECT_EQ(run({"image", "--out", path("up.bin"), path("nope.ini")}), kExitFailure);
    EXPECT_NE(err_.str().find("nope.ini"), std::string::npos) << err_.str();
    EXPECT_FALSE(std::filesystem::exists(path("up.bin")));
}

}  // namespace
}  // namespace ravokit::cli
