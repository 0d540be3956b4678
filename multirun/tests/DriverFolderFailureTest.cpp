// The multi-run driver as a process in a project folder that its user may only read, the
// output folders writable: the task tree cannot be made there. The driver says so naming
// the folder and the cause in its language, no longer that a folder could not be removed,
// and ends without a tree. The user is "nobody", so the test runs as root.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/tests/support/LanguageArgs.h"
#include "platform/CodePage.h"
#include "platform/Spawn.h"
#include "multirun/tests/support/ExampleDriverFolders.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

// A namespace of its own: the test files of the folder are compiled in batches.
namespace driver_folder_failure_test {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;

const char* const kNoPermission[] = {"keine Berechtigung", "acc\xC3\xA8s refus\xC3\xA9", "permesso negato"};

// Runs `program` of `prog` on the example's project `proj` as `language` asks, as the test's
// user or as nobody; its exit code, its console in `console`.
int RunOnExample(const std::string& prog, const char* program, const std::string& proj,
                 const test_support::RLanguageArg& language, bool asNobody, std::string& console)
{
    const std::string consoleFile = proj + "../console.txt";
    platform::SpawnOptions options;
    options.workingFolder = proj;
    options.outputFd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int code = test_support::RunProgramAs(
        test_support::WithLanguage({prog + program, proj + "Schiessanlage.wlp", "R", "B"}, language), options,
        asNobody);
    close(options.outputFd);
    console = ReadBytes(consoleFile);
    return code;
}

// The project folder the user may only read (no tree can be made), or a tree of another user
// left there (refused as no tree of the user's own, naming its owner).
struct RUnwritable {
    bool treeLeft;
    const Alangu& text;
    const char* name;
};

TEST(DriverFolderFailure, ATaskTreeThatCannotBeMadeIsNamedWithTheCause)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "root ignores permissions; the run needs another user";
    }
    const RUnwritable cases[] = {{false, msgFileFailMakeFolder, "TempTasks/"}, {true, msg4309e, "TempTasks/"}};
    for (const RUnwritable& unwritable : cases)
    for (const test_support::RLanguageArg& language : test_support::kLanguageArgs) {
        SCOPED_TRACE(language.lang);
        SCOPED_TRACE(unwritable.name);
        TempFolder temp{"quarvel-driver-folder"};
        const auto [prog, proj] = driver_test::MakeExampleDriverFolders(temp);
        driver_test::MakeExampleOutputFolders(proj);
        if (unwritable.treeLeft) {
            fs::create_directories(proj + "TempTasks/Log");
        }
        test_support::OpenFoldersToAllUsers(temp.Path().string());
        // The programs and their library stay in folders only their owner may write.
        fs::permissions(temp.Path(), fs::perms(0755));
        fs::permissions(prog, fs::perms(0755));
        fs::permissions(unwritable.treeLeft ? proj + "TempTasks" : proj, fs::perms(0755));

        std::string console;
        const int code = RunOnExample(prog, "MultiQuarvel", proj, language, true, console);

        EXPECT_NE(code, 0) << console;
        std::string line = platform::Cp1252ToUtf8(unwritable.text[language.lang]) + proj + unwritable.name + " ("
            + kNoPermission[language.lang] + ")";
        if (unwritable.treeLeft) {
            line = platform::Cp1252ToUtf8(msg4309e[language.lang]);
            line.replace(line.find("%s"), 2, proj + "TempTasks/");
            line.replace(line.find("%s"), 2, "root");
        }
        EXPECT_NE(console.find(line), std::string::npos) << console << "\n" << line;
        EXPECT_EQ(console.find(platform::Cp1252ToUtf8(msg4309[language.lang])), std::string::npos) << console;
        EXPECT_EQ(console.find("Permission denied"), std::string::npos) << console;
        // A tree left by another user stays as it was; none is made.
        if (unwritable.treeLeft) {
            EXPECT_TRUE(fs::exists(proj + "TempTasks/Log"));
        } else {
            EXPECT_FALSE(fs::exists(proj + "TempTasks"));
        }
        EXPECT_FALSE(fs::exists(proj + "TempTasks/MultiQuarvel.lock"));
    }
}

// A plain file of the user's where the driver needs a folder (its task tree, the output
// folder, the results folder): the refusal names it with its own cause, in the run's
// language, not as a missing folder, and the file stays as it was.
TEST(DriverFolderFailure, AFileWhereAFolderShouldBeIsNamedAsNoFolder)
{
    for (const char* name : {"TempTasks", "Ausgabe", "Ausgabe/Resultate"})
    for (const test_support::RLanguageArg& language : test_support::kLanguageArgs) {
        SCOPED_TRACE(language.lang);
        SCOPED_TRACE(name);
        TempFolder temp{"quarvel-driver-no-folder"};
        const auto [prog, proj] = driver_test::MakeExampleDriverFolders(temp);
        fs::create_directories(fs::path(proj + name).parent_path());
        ASSERT_TRUE(test_support::WriteBytes(proj + name, "user's file"));

        std::string console;
        const int code = RunOnExample(prog, "MultiQuarvel", proj, language, false, console);

        EXPECT_NE(code, 0) << console;
        const std::string cause = " (" + platform::Cp1252ToUtf8(msgFileFailNotFolder[language.lang]) + ")";
        const std::size_t named = console.find(proj + name);
        EXPECT_NE(named, std::string::npos) << console;
        EXPECT_NE(console.find(cause, named), std::string::npos) << console;
        EXPECT_EQ(console.find(platform::Cp1252ToUtf8(msgFileFailNoFolder[language.lang])), std::string::npos)
            << console;
        EXPECT_EQ(ReadBytes(proj + name), "user's file");
    }
}

// An input of the project that the user may not read (root's terrain model, mode 0600, in a
// project of everyone's): the driver names the user's file, not its copy in the task tree,
// with the cause in its language, and ends as the kernel ends on the same project.
TEST(DriverFolderFailure, AnInputTheUserMayNotReadIsNamedAsTheKernelRefusesIt)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "root ignores permissions; the run needs another user";
    }
    for (const test_support::RLanguageArg& language : test_support::kLanguageArgs) {
        SCOPED_TRACE(language.lang);
        TempFolder temp{"quarvel-driver-input"};
        const auto [prog, proj] = driver_test::MakeExampleDriverFolders(temp);
        driver_test::MakeExampleOutputFolders(proj);
        test_support::OpenFoldersToAllUsers(temp.Path().string());
        fs::permissions(temp.Path(), fs::perms(0755));
        fs::permissions(prog, fs::perms(0755));
        fs::permissions(proj + "Gelaende.txt", fs::perms(0600));

        std::string console;
        const int kernel = RunOnExample(prog, "quarvel_Kernel", proj, language, true, console);
        const int code = RunOnExample(prog, "MultiQuarvel", proj, language, true, console);

        EXPECT_NE(kernel, 0);
        EXPECT_EQ(code, kernel) << console;
        const std::string line = platform::Cp1252ToUtf8(msgReadErr[language.lang]) + proj + "Gelaende.txt (" +
                                 kNoPermission[language.lang] + ")";
        EXPECT_NE(console.find(line), std::string::npos) << console << "\n" << line;
        EXPECT_EQ(console.find("TempTasks/0001/Inp/"), std::string::npos) << console;
    }
}

} // namespace driver_folder_failure_test
