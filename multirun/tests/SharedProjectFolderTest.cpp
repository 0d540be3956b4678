// One project folder that several users write (mode 0777, each user's umask 022): the
// kernel and the multi-run driver of each user run after the other's, in both orders, on
// the folders and files the other's runs made (a task tree is its user's alone: the next
// user's driver is refused naming its owner and what to do, and runs once it is removed); a
// driver refused beside the other user's kernel leaves no task tree behind. The second user is "nobody", so the test runs as root.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "multirun/tests/support/ExampleDriverFolders.h"
#include "platform/Spawn.h"
#include "platform/StopPoint.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/StoppedProgram.h"
#include "platform/tests/support/TempFolder.h"

// A namespace of its own: the test files of the folder are compiled in batches.
namespace shared_project_folder_test {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;

const std::string kDone = "Die Berechnungen sind fertig und die Resultate sind gespeichert.";
const std::string kRefused = "Fehler. Eine Berechnung, die dieses Ausgabeverzeichnis verwendet, l\xC3\xA4uft "
                             "bereits; das Verzeichnis ist gesperrt: ";

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The argument vector that runs `argv` as the user "nobody" (no supplementary groups), the
// program itself in place of setpriv, so that its process id is the program's.
std::vector<std::string> AsNobody(const std::vector<std::string>& argv)
{
    const passwd* nobody = getpwnam("nobody");
    const std::string uid = std::to_string(nobody != nullptr ? nobody->pw_uid : 65534);
    const std::string gid = std::to_string(nobody != nullptr ? nobody->pw_gid : 65534);
    std::vector<std::string> command = {"/usr/bin/setpriv", "--reuid=" + uid, "--regid=" + gid, "--clear-groups",
                                        "--"};
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

class SharedProjectFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test_support::CanActAsAnotherUser() || !fs::exists("/usr/bin/setpriv")) {
            GTEST_SKIP() << "acting as another user needs root and setpriv";
        }
        mUmask = umask(022);
        driver_test::MakeExampleDriverFolders(mTemp);
        driver_test::ShortenExampleRun(Proj());
        // Everyone may pass through to the project folder; the programs' folder is the
        // installer's (readable, not writable); the project folder is everyone's.
        fs::permissions(mTemp.Path(), fs::perms(0755));
        for (const auto& entry : fs::recursive_directory_iterator(Prog())) {
            fs::permissions(entry.path(), entry.is_directory() ? fs::perms(0755) : fs::perms::others_read,
                            entry.is_directory() ? fs::perm_options::replace : fs::perm_options::add);
        }
        fs::permissions(Prog(), fs::perms(0755));
        test_support::OpenFoldersToAllUsers(Proj());
    }

    void TearDown() override
    {
        if (mUmask != static_cast<mode_t>(-1)) {
            umask(mUmask);
        }
    }

    std::string Prog() const { return mTemp.File("prog/"); }
    std::string Proj() const { return mTemp.File("proj/"); }
    std::vector<std::string> Kernel(const char* mode) const
    {
        return {Prog() + "quarvel_Kernel", Proj() + "Schiessanlage.wlp", mode, "B"};
    }
    std::vector<std::string> Driver() const { return {Prog() + "MultiQuarvel", Proj() + "Schiessanlage.wlp", "R", "B"}; }

    // Runs `argv` to its end in the project folder, as root or as nobody; its exit code, the
    // console in mConsole.
    int Run(const std::vector<std::string>& argv, bool asNobody)
    {
        platform::SpawnOptions options;
        options.workingFolder = Proj();
        const std::string consoleFile = mTemp.File("console.txt");
        options.outputFd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const platform::SpawnResult result = platform::SpawnAndWait(asNobody ? AsNobody(argv) : argv, options);
        close(options.outputFd);
        mConsole = ReadBytes(consoleFile);
        return result.started ? result.exitCode : -1;
    }

    TempFolder mTemp{"quarvel-shared"};
    std::string mConsole;
    mode_t mUmask = static_cast<mode_t>(-1);
};

TEST_F(SharedProjectFolder, EachUsersRunsFollowTheOthersAndARefusedDriverLeavesNoTaskTree)
{
    struct Step {
        const char* name;
        bool asNobody;
    };
    // The kernel of each user after the other's, both orders.
    for (const Step& step : {Step{"root's kernel", false}, Step{"nobody's kernel after root's", true},
                             Step{"root's kernel after nobody's", false}}) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(Run(Kernel("P"), step.asNobody), 0) << mConsole;
        EXPECT_NE(mConsole.find(kDone), std::string::npos) << mConsole;
    }
    struct stat log {};
    ASSERT_EQ(stat((Proj() + "Ausgabe/Log").c_str(), &log), 0);
    EXPECT_EQ(log.st_mode & 07777, 0777U) << "a folder made in the shared folder is shared as it";

    // nobody's kernel holds the output folder: root's driver is refused, once, and leaves the
    // project as it found it.
    platform::SpawnOptions options;
    options.workingFolder = Proj();
    options.outputFd = open(mTemp.File("held.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    options.environment = {test_support::StopAt(platform::kStopKernelStarted)};
    int error = 0;
    const pid_t held = platform::Spawn(AsNobody(Kernel("P")), options, error);
    close(options.outputFd);
    ASSERT_GT(held, 0);
    ASSERT_TRUE(test_support::WaitUntilStopped(held)) << ReadBytes(mTemp.File("held.txt"));
    EXPECT_EQ(Run(Driver(), false), 1) << mConsole;
    EXPECT_EQ(Count(mConsole, kRefused + Proj() + "Ausgabe/Resultate/"), 1U) << mConsole;
    EXPECT_FALSE(fs::exists(Proj() + "TempTasks")) << "the refused driver made its task tree";
    kill(held, SIGCONT);
    EXPECT_EQ(platform::WaitForChild(held).exitCode, 0) << ReadBytes(mTemp.File("held.txt"));

    // The driver of each user after the other's, both orders: the task tree the other left is
    // refused, naming it and its owner; once it is removed, as the message says, the run goes on.
    EXPECT_EQ(Run(Driver(), true), 0) << mConsole;
    EXPECT_NE(mConsole.find(kDone), std::string::npos) << mConsole;
    struct Turn {
        const char* name;
        bool asNobody;
        const char* owner; // of the tree the other user's driver left
    };
    for (const Turn& turn : {Turn{"root's driver after nobody's", false, "nobody"},
                             Turn{"nobody's driver after root's", true, "root"}}) {
        SCOPED_TRACE(turn.name);
        EXPECT_EQ(Run(Driver(), turn.asNobody), 1) << mConsole;
        const std::string refusal = "Fehler. Das Verzeichnis der Teilaufgaben " + Proj() + "TempTasks/ geh\xC3\xB6rt dem Benutzer "
            + turn.owner + "; es wird weder geleert noch verwendet. Bitten Sie den Besitzer, es zu l\xC3\xB6schen";
        EXPECT_EQ(Count(mConsole, refusal), 1U) << mConsole;
        // The tree's owner, or whoever may, removes it.
        fs::remove_all(Proj() + "TempTasks");
        EXPECT_EQ(Run(Driver(), turn.asNobody), 0) << mConsole;
        EXPECT_NE(mConsole.find(kDone), std::string::npos) << mConsole;
    }
}

} // namespace shared_project_folder_test
