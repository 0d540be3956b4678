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

// The project folder the user may only read (no tree can be made), or a tree of another user
// left there that this one may only read (no lock file can be made in it).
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
    const RUnwritable cases[] = {{false, msgFileFailMakeFolder, "TempTasks/"},
                                 {true, msgWriteErr, "TempTasks/MultiQuarvel.lock"}};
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
        fs::permissions(unwritable.treeLeft ? proj + "TempTasks" : proj, fs::perms(0755));

        const std::string consoleFile = temp.File("console.txt");
        platform::SpawnOptions options;
        options.workingFolder = proj;
        options.outputFd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int code = test_support::RunProgramAs(
            test_support::WithLanguage({prog + "MultiQuarvel", proj + "Schiessanlage.wlp", "R", "B"}, language), options,
            true);
        close(options.outputFd);
        const std::string console = ReadBytes(consoleFile);

        EXPECT_NE(code, 0) << console;
        const std::string line = platform::Cp1252ToUtf8(unwritable.text[language.lang]) + proj + unwritable.name +
                                 " (" + kNoPermission[language.lang] + ")";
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

} // namespace driver_folder_failure_test
