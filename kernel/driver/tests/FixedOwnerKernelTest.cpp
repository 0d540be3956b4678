// quarvel_Kernel as a process on a file system that reports one owner for every file (a share
// mounted with a fixed owner, or with root squashed), here through bindfs: root's point run
// on a project whose every file the file system says is nobody's makes its results like any
// other run, and leaves no temporary behind; a kernel started from its own folder there reads
// the path file beside it. Where the machine cannot mount one, the row is skipped.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/BallisticsApi.h"
#include "platform/Spawn.h"
#include "platform/tests/support/BoundedRun.h"
#include "platform/tests/support/TempFolder.h"

namespace fixed_owner_kernel_test {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;

class FixedOwnerKernel : public kernel_test::TwoUsersTest {
protected:
    void TearDown() override
    {
        if (mMounted) {
            platform::SpawnAndWait({"fusermount", "-u", "-z", mTemp.File("Anzeige")}, {});
        }
        kernel_test::TwoUsersTest::TearDown();
    }

    // "Projekt" shown at "Anzeige" with every file nobody's; false where it cannot be mounted.
    bool MountProjectAsNobodys()
    {
        fs::create_directories(mTemp.File("Anzeige"));
        platform::SpawnOptions quiet;
        quiet.outputFd = open("/dev/null", O_WRONLY | O_CLOEXEC);
        const platform::SpawnResult mounted = platform::SpawnAndWait(
            {"bindfs", "--force-user=nobody", "-o", "allow_other", mTemp.File("Projekt"), mTemp.File("Anzeige")}, quiet);
        close(quiet.outputFd);
        mMounted = mounted.started && mounted.exitCode == 0;
        return mMounted;
    }

    // The point run ended by itself with 0 and made its results in `project`.
    static void ExpectResultsMade(const test_support::RBoundedRun& ended, const std::string& output,
                                  const std::string& project)
    {
        const std::string console = output + ended.Doing;
        EXPECT_FALSE(ended.Waited) << console;
        EXPECT_EQ(ended.ExitCode, 0) << console;
        for (const char* result : {"Ausgabe/Resultate/Schiessanlage.wlr", "Ausgabe/Resultate/Schiessanlage.wlt",
                                   "Ausgabe/Log/SchiessanlageFinalLog.txt"}) {
            EXPECT_TRUE(fs::is_regular_file(project + result)) << result << "\n" << console;
        }
    }

    TempFolder mTemp{"quarvel-fixed-owner"};
    bool mMounted = false;
};

TEST_F(FixedOwnerKernel, APointRunOnAFileSystemThatReportsAnotherOwnerMakesItsResults)
{
    kernel_test::CopyExample(mTemp.File("Programm/"), mTemp.File("Projekt/"));
    if (!MountProjectAsNobodys()) {
        GTEST_SKIP() << "this machine cannot mount a file system with a fixed owner (bindfs)";
    }
    const std::string project = mTemp.File("Anzeige/");
    struct stat info {};
    ASSERT_EQ(stat((project + "Schiessanlage.wlp").c_str(), &info), 0);
    ASSERT_NE(info.st_uid, 0U) << "the mount reports root's files as root's";

    const std::string consoleFile = mTemp.File("console.txt");
    platform::SpawnOptions options;
    options.workingFolder = project;
    options.outputFd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const test_support::RBoundedRun ended = test_support::RunBounded(
        {mTemp.File("Programm/quarvel_Kernel"), project + "Schiessanlage.wlp", "P", "B"}, options);
    close(options.outputFd);
    ExpectResultsMade(ended, ReadBytes(consoleFile), project);
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(mTemp.File("Projekt"))) {
        if (entry.path().filename().string().find(".~quarvel") != std::string::npos) {
            left.push_back(entry.path().string());
        }
    }
    EXPECT_EQ(left, std::vector<std::string>{}) << "the run leaves no temporary";
}

// The kernel started as the driver starts each task's: from its own folder on such a file
// system, with the path file beside it that another process of the user's wrote there (the
// driver does so into its task tree), and the installation's ballistics library named to it.
// The path file shows as nobody's as everything there, and is the user's own there: the
// kernel reads it, and the run makes its results where it names them.
TEST_F(FixedOwnerKernel, AKernelReadsThePathFileBesideItOnAFileSystemThatReportsAnotherOwner)
{
    fs::create_directories(mTemp.File("Projekt"));
    kernel_test::CopyExample(mTemp.File("Programm/"), mTemp.File("Projekt/Projekt/"));
    fs::copy(mTemp.File("Programm"), mTemp.File("Projekt/Bin"), fs::copy_options::recursive);
    if (!MountProjectAsNobodys()) {
        GTEST_SKIP() << "this machine cannot mount a file system with a fixed owner (bindfs)";
    }
    const std::string bin = mTemp.File("Anzeige/Bin/");
    const std::string project = mTemp.File("Anzeige/Projekt/");
    struct stat info {};
    ASSERT_EQ(stat((bin + "PathsQuarvel.txt").c_str(), &info), 0);
    ASSERT_NE(info.st_uid, geteuid()) << "the mount reports the user's files as the user's";

    const std::string consoleFile = mTemp.File("console.txt");
    platform::SpawnOptions options;
    options.workingFolder = bin;
    options.environment = {std::string(BALLISTICS_LIBRARY_VARIABLE) + "=" + mTemp.File("Programm/") + BALLISTICS_LIBRARY_NAME};
    options.outputFd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const test_support::RBoundedRun ended =
        test_support::RunBounded({bin + "quarvel_Kernel", project + "Schiessanlage.wlp", "P", "B"}, options);
    close(options.outputFd);
    ExpectResultsMade(ended, ReadBytes(consoleFile), project);
}

} // namespace fixed_owner_kernel_test
