// A save to the badge whose files cannot be written ends with the error of
// the file that failed, before an upload image exists to be sent.

#include "ScratchFolder.h"

#include "FontFixture.h"

#include "core/FileIo.h"
#include "core/Reports.h"
#include "core/UploadImage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace ravokit {
namespace {

using test::ScratchFolder;

const std::vector<std::uint8_t> kLastImage = {'o', 'l', 'd'};

class UploadFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(fonts_.path() / "Fonts");
        writeFile(fonts_.file("Fonts/KOVA_07R.hft"), test::zlibCompress(test::blockFont7()));
        for (MessageSlot& slot : slots_)
            slot.font = 1;
    }

    // What a save to the badge does: write the files, then frame the image
    // into the reports that go to the device. Returns the reports sent.
    std::vector<Report> save(const std::array<std::string, kSlotCount>& texts, const std::string& outputDir)
    {
        return frameReports(writeUploadFiles(texts, slots_, fonts_.file("Fonts/"), outputDir, 0));
    }

    ScratchFolder fonts_;
    MessageSet slots_;
};

TEST_F(UploadFaults, AFileInTheWayEndsTheSaveWithItsNameAndSendsNothing)
{
    const struct {
        std::array<std::string, kSlotCount> texts;
        const char* blocked;  // a folder of this name stands where the file goes
    } cases[] = {
        {{"A", "", ""}, "message0.bin"},
        {{"A", "B", "AB"}, "message2.bin"},
        {{"A", "", "^01"}, "message.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blocked);
        ScratchFolder out;
        writeFile(out.file("message.bin"), kLastImage);
        std::filesystem::remove(out.file(c.blocked));
        std::filesystem::create_directory(out.path() / c.blocked);

        std::vector<Report> sent;
        try {
            sent = save(c.texts, out.path().string() + "/");
            ADD_FAILURE() << "the save went through";
        } catch (const FileError& e) {
            EXPECT_EQ(e.error(), EISDIR);
            EXPECT_NE(std::string(e.what()).find(out.file(c.blocked)), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(std::strerror(EISDIR)), std::string::npos) << e.what();
        }
        EXPECT_TRUE(sent.empty());
        if (std::string(c.blocked) != "message.bin") {
            EXPECT_EQ(readFile(out.file("message.bin")), kLastImage);  // the last image sent stays as it was
        }
    }
}

TEST_F(UploadFaults, TheFileOfAnEmptySlotIsNeitherWrittenNorInTheWay)
{
    ScratchFolder out;
    std::filesystem::create_directory(out.path() / "message1.bin");
    EXPECT_FALSE(save({"A", "", "B"}, out.path().string() + "/").empty());
}

TEST_F(UploadFaults, AFullOrReadOnlyFolderEndsTheSaveWithTheFirstFileAndTheReason)
{
    const struct {
        const char* name;
        bool readOnly;
        int error;
    } cases[] = {{"full", false, ENOSPC}, {"read-only", true, EROFS}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder out;
        if (const std::string why = out.mountTmpfs(64 * 1024); !why.empty())
            GTEST_SKIP() << why;
        if (c.readOnly)
            ASSERT_TRUE(out.remountReadOnly());
        else
            out.fillUp();

        std::vector<Report> sent;
        try {
            sent = save({"AB", "", ""}, out.path().string() + "/");
            ADD_FAILURE() << "the save went through";
        } catch (const FileError& e) {
            EXPECT_EQ(e.error(), c.error);
            EXPECT_NE(std::string(e.what()).find(out.file("message0.bin")), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(std::strerror(c.error)), std::string::npos) << e.what();
        }
        EXPECT_TRUE(sent.empty());
        EXPECT_FALSE(std::filesystem::exists(out.file("message.bin")));
    }
}

}  // namespace
}  // namespace ravokit
