// MultiQuarvel as a process on the bundled example in a project folder that every user may
// write (mode 0777): the second user ("nobody", so the test runs as root) has put a link to a
// file of root's outside the project under the name of one of the merged maps. Root's run
// refuses the set of maps, naming the link, before any map is replaced: the earlier maps stay,
// the file the link names stays as it was, and no record of a set replaced in part is left.
// Another user's link at the name of the task tree's lock or of the output folder's lock
// refuses the run before any task, naming the link as another user's.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "platform/CodePage.h"
#include "platform/Spawn.h"
#include "platform/tests/support/OtherUser.h"
#include "multirun/tests/support/ExampleDriverFolders.h"
#include "platform/tests/support/TempFolder.h"

// A namespace of its own: the test files of the folder are compiled in batches.
namespace foreign_link_driver_test {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;

const std::string kMarker = "\xA8";
const std::string kNotes = "root's own notes, kept outside the project\r\n";
const std::string kOldMap = "the map of an earlier run\r\n";

void ReplaceOnce(const std::string& file, const std::string& from, const std::string& to)
{
    std::string text = ReadBytes(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    ASSERT_TRUE(test_support::WriteBytes(file, text));
}

TEST(MultiQuarvelForeignLink, TheMapsAreRefusedNamingAnotherUsersLinkBeforeAnyIsReplaced)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    const TempFolder temp{"quarvel-foreign-link"};
    const auto [prog, proj] = driver_test::MakeExampleDriverFolders(temp);
    // A coarse map and two threads keep the run short.
    const std::string raster = kMarker + "Raster" + kMarker + "\t";
    ReplaceOnce(proj + "Schiessanlage.wlp", raster + "20", raster + "80");
    ReplaceOnce(proj + "Parameter.txt", "MaxThreads     512 ", "MaxThreads     2 ");

    // What root's earlier run left in everyone's folder; root's notes in a private folder.
    const std::string results = proj + "Ausgabe/Resultate/";
    fs::create_directories(results);
    ASSERT_TRUE(test_support::WriteBytes(results + "Schiessanlage_LAFmax.wlm", kOldMap));
    test_support::OpenFoldersToAllUsers(proj);
    fs::permissions(temp.Path(), fs::perms(0755));
    const std::string notes = temp.Write("privat/Notizen.txt", kNotes);
    fs::permissions(temp.File("privat"), fs::perms(0700));
    fs::permissions(notes, fs::perms(0600));
    const std::string link = results + "Schiessanlage_LAE.wlm";
    ASSERT_EQ(test_support::RunAsNobody([&] { return symlink(notes.c_str(), link.c_str()) == 0 ? 0 : 1; }), 0);

    platform::SpawnOptions options;
    options.workingFolder = proj;
    const std::string consoleFile = temp.File("console.txt");
    options.outputFd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const platform::SpawnResult run =
        platform::SpawnAndWait({prog + "MultiQuarvel", proj + "Schiessanlage.wlp", "R", "B"}, options);
    close(options.outputFd);
    const std::string console = ReadBytes(consoleFile);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 4) << console;
    EXPECT_NE(console.find(platform::Cp1252ToUtf8(msg4320.Text()) + link + " ("), std::string::npos) << console;

    EXPECT_EQ(ReadBytes(notes), kNotes) << "root's file is not written through the link";
    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays as the other user left it";
    EXPECT_EQ(ReadBytes(results + "Schiessanlage_LAFmax.wlm"), kOldMap) << "the other map of the set stays";
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(results)) {
        left.push_back(entry.path().filename().string());
        EXPECT_EQ(left.back().find(".~quarvel"), std::string::npos) << "a temporary or a record is left";
    }
}

TEST(MultiQuarvelForeignLink, AnotherUsersLinkAtALockFilesNameRefusesTheRunNamingIt)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    const struct {
        const char* name;
        const char* lockFile; // below the project folder
        // Where nobody may put a link, the folder that holds it is the user's alone no more:
        // the task tree others may write is refused as a whole before its lock is taken.
        bool treeRefused;
    } rows[] = {
        {"the task tree's lock", "TempTasks/MultiQuarvel.lock", true},
        {"the output folder's lock", "Ausgabe/Resultate/Quarvel.lock", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TempFolder temp{"quarvel-foreign-lock"};
        const auto [prog, proj] = driver_test::MakeExampleDriverFolders(temp);
        driver_test::ShortenExampleRun(proj);
        driver_test::MakeExampleOutputFolders(proj);
        if (row.treeRefused) {
            fs::create_directories(proj + "TempTasks");
        }
        test_support::OpenFoldersToAllUsers(proj);
        fs::permissions(temp.Path(), fs::perms(0755));
        fs::create_directory(temp.File("privat"));
        fs::permissions(temp.File("privat"), fs::perms(0700));
        const std::string link = proj + row.lockFile;
        const std::string target = temp.File("privat/") + fs::path(link).filename().string();
        ASSERT_EQ(test_support::RunAsNobody([&] { return symlink(target.c_str(), link.c_str()) == 0 ? 0 : 1; }), 0);

        platform::SpawnOptions options;
        options.workingFolder = proj;
        const std::string consoleFile = temp.File("console.txt");
        options.outputFd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const platform::SpawnResult run =
            platform::SpawnAndWait({prog + "MultiQuarvel", proj + "Schiessanlage.wlp", "R", "B"}, options);
        close(options.outputFd);
        const std::string console = ReadBytes(consoleFile);
        ASSERT_TRUE(run.started);
        EXPECT_EQ(run.exitCode, 1) << console; // as for a tree or folder another run holds
        const std::string refusal = row.treeRefused
            ? Format(msg4309f, {proj + "TempTasks/"})
            : msgWriteErr.Text() + link + " (" + msgFileFailForeignLink.Text() + ")";
        EXPECT_NE(console.find(platform::Cp1252ToUtf8(refusal)), std::string::npos) << console;
        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays as the other user left it";
        EXPECT_TRUE(fs::is_empty(temp.File("privat"))) << "nothing is made where the link leads";
        EXPECT_FALSE(fs::exists(proj + "TempTasks/0001")) << "no task is begun";
    }
}

} // namespace foreign_link_driver_test
