// Tests of the front end's path file on a temporary program folder: defaults for a missing
// file and for folders that no longer exist, folders of the lines read, the bytes written
// and the box when the file cannot be written.
#include "gui/core/PathsFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "platform/tests/support/CurrentFolderGuard.h"
#include "platform/tests/support/ForeseenTemporaries.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::ScriptedUi;
using test_support::TempFolder;

class PathsFileTest : public ::testing::Test {
protected:
    PathsFileTest()
    {
        std::filesystem::create_directories(mTemp.Path() / "prog");
        mProgram = mTemp.File("prog/");
    }
    TempFolder mTemp{"paths-file"};
    std::string mProgram;
};

TEST_F(PathsFileTest, MissingFileGivesTheDefaults)
{
    std::string first;
    std::string second;
    EXPECT_FALSE(ReadPathsFile(mProgram, first, second));
    EXPECT_EQ(first, mTemp.Folder());
    EXPECT_EQ(second, mProgram);
    std::filesystem::create_directories(mTemp.Path() / "Kernel" / "Bin");
    EXPECT_FALSE(ReadPathsFile(mProgram, first, second));
    EXPECT_EQ(second, mTemp.File("Kernel/Bin/"));
    EXPECT_EQ(KernelFolder(mProgram), mTemp.File("Kernel/Bin/"));
    EXPECT_EQ(DefaultDataFolder(mProgram), mTemp.Folder());
}

TEST_F(PathsFileTest, LinesGiveTheirFoldersOrTheDefaults)
{
    std::filesystem::create_directories(mTemp.Path() / "daten");
    std::filesystem::create_directories(mTemp.Path() / "kern");
    const struct {
        const char* name;
        std::string bytes;
        bool ok;
        std::string first;
        std::string second;
    } rows[] = {
        {"project and kernel", mTemp.File("daten/p.wlp") + "\r\n" + mTemp.File("kern/quarvel_Kernel") + "\r\n", true,
         mTemp.File("daten/"), mTemp.File("kern/")},
        {"backslashes and a mark, bare LF", "\xEF\xBB\xBF" + mTemp.Folder() + "daten\\sub\\..\\p.wlp\n" + mTemp.Folder() +
             "kern\\x\n", true, mTemp.File("daten/"), mTemp.File("kern/")},
        {"missing project folder", mTemp.File("weg/p.wlp") + "\r\n" + mTemp.File("kern/k") + "\r\n", false,
         mTemp.Folder(), mTemp.File("kern/")},
        {"one line only", mTemp.File("daten/p.wlp") + "\r\n", false, mTemp.File("daten/"), mProgram},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        mTemp.Write("prog/Paths.txt", row.bytes);
        std::string first;
        std::string second;
        EXPECT_EQ(ReadPathsFile(mProgram, first, second), row.ok);
        EXPECT_EQ(first, row.first);
        EXPECT_EQ(second, row.second);
    }
}

// The kernel folder names the programs the front end starts: a line that is not an absolute
// path (what a line break in a project folder's name left as the second line) is not
// resolved against the current folder, whatever folder of that name lies there.
TEST_F(PathsFileTest, AKernelLineThatIsNotAbsoluteGivesTheDefault)
{
    std::filesystem::create_directories(mTemp.Path() / "daten");
    std::filesystem::create_directories(mTemp.Path() / "kern");
    std::filesystem::create_directories(mTemp.Path() / "jekt");
    const test_support::CurrentFolderGuard inTemp(mTemp.Path());
    const struct {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"the rest of a folder a line break split",
         mTemp.File("Pro") + "\r\njekt/\r\n" + mTemp.File("kern/quarvel_Kernel") + "\r\n"},
        {"a relative kernel folder", mTemp.File("daten/p.wlp") + "\r\nkern/quarvel_Kernel\r\n"},
        {"a blank before it", mTemp.File("daten/p.wlp") + "\r\n kern/\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        mTemp.Write("prog/Paths.txt", row.bytes);
        std::string first;
        std::string second;
        EXPECT_FALSE(ReadPathsFile(mProgram, first, second));
        EXPECT_EQ(second, mProgram);
    }
}

// A path with a line break would be read back as two lines: it is refused, and the file
// keeps what it held.
TEST_F(PathsFileTest, APathWithALineBreakIsNotWritten)
{
    mTemp.Write("prog/Paths.txt", "/a/\r\n/c/\r\n");
    ScriptedUi ui;
    EXPECT_FALSE(WritePathsFile(mProgram, "/a/Pro\njekt/p.wlp", "/c/d"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msg1101a.Text() + "/a/Pro\xB6jekt/p.wlp");
    EXPECT_EQ(test_support::ReadBytes(mTemp.File("prog/Paths.txt")), "/a/\r\n/c/\r\n");
}

TEST_F(PathsFileTest, WritesFullPathsWithCrLf)
{
    ScriptedUi ui;
    ASSERT_TRUE(WritePathsFile(mProgram, mProgram + "../daten/p.wlp", mTemp.Folder() + "kern\\quarvel_Kernel"));
    EXPECT_EQ(test_support::ReadBytes(mTemp.File("prog/Paths.txt")),
              mTemp.File("daten/p.wlp") + "\r\n" + mTemp.File("kern/quarvel_Kernel") + "\r\n");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(PathsFileTest, UnwritableFileIsReportedWithMsg8464)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    chmod((mTemp.Path() / "prog").c_str(), 0500);
    ScriptedUi ui;
    EXPECT_FALSE(WritePathsFile(mProgram, "/a/b", "/c/d"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].kind, EBoxKind::OK);
    EXPECT_EQ(ui.boxes[0].text, "Kann nicht aktualisiert werden: " + mTemp.File("prog/Paths.txt") + "\n" +
                                    msg8464a.Text());
    chmod((mTemp.Path() / "prog").c_str(), 0700);
}

// A path file that is a folder cannot be written, whoever runs the test.
TEST_F(PathsFileTest, PathFileThatIsAFolderIsReported)
{
    std::filesystem::create_directories(mTemp.Path() / "prog" / "Paths.txt");
    ScriptedUi ui;
    EXPECT_FALSE(WritePathsFile(mProgram, "/a/b", "/c/d"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Kann nicht aktualisiert werden: " + mTemp.File("prog/Paths.txt") + "\n" +
                                    msg8464a.Text());
}

// The start and every opening write the path file: one that cannot be written is said once
// a session, in the user's language, with what it means; each write still fails.
TEST_F(PathsFileTest, APathFileThatCannotBeWrittenIsSaidOnceASession)
{
    std::filesystem::create_directories(mTemp.Path() / "prog" / "Paths.txt");
    gLang = 2;
    ScriptedUi ui;
    for (int write = 0; write < 3; ++write)
        EXPECT_FALSE(WritePathsFile(mProgram, "/a/b", "/c/d")) << write;
    gLang = 0;
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].kind, EBoxKind::OK);
    EXPECT_EQ(ui.boxes[0].text, msg8464[2] + mTemp.File("prog/Paths.txt") + "\n" + msg8464a[2]);
}

// In a program folder every user may write, another user foresees the name of the path
// file's temporary and puts a link to root's notes there: the path file is put in place whole
// all the same (a new file under its name, never the old one rewritten where it stands), and
// the notes stay as they were.
TEST_F(PathsFileTest, APathFileIsPutInPlaceWholeBesideALinkAtAForeseenTemporaryName)
{
    if (!test_support::CanActAsAnotherUser())
        GTEST_SKIP() << "acting as another user needs root";
    test_support::ForeseenTemporaryLinks shared;
    const std::string file = shared.Shared() + "Paths.txt";
    ASSERT_TRUE(test_support::WriteBytes(file, "/alt/p.wlp\r\n/alt/\r\n"));
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    ASSERT_TRUE(shared.LinkAs({test_support::ForeseenTemporary(file)}));
    ScriptedUi ui;
    EXPECT_TRUE(WritePathsFile(shared.Shared(), "/daten/p.wlp", "/kern/quarvel_Kernel"));
    EXPECT_EQ(test_support::ReadBytes(file), "/daten/p.wlp\r\n/kern/quarvel_Kernel\r\n");
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "the path file was rewritten where it stood";
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(shared.Untouched());
    EXPECT_TRUE(shared.LinksStay());
}

} // namespace
