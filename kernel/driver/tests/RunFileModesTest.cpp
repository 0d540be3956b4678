// quarvel_Kernel as a process on copies of the bundled example: every file a run leaves
// (results, logs, status files, the ground cover's twin) has the access the user's umask gives,
// the logs as the results; the lock of the output folder is the user's alone whatever the
// umask, so that another user can neither take it nor hold it against the user's runs; and a
// lock another user holds on a lock file an older run left open to others refuses the run,
// naming that user.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/FileLock.h"
#include "platform/Spawn.h"
#include "platform/StopPoint.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/StoppedProgram.h"
#include "platform/tests/support/TempFolder.h"

namespace run_file_modes_test {

namespace fs = std::filesystem;
using kernel_test::Contains;
using test_support::ReadBytes;
using test_support::TempFolder;

// Every entry below `folder` with its permission bits, by path below it.
std::map<std::string, mode_t> Modes(const std::string& folder)
{
    std::map<std::string, mode_t> modes;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat info {};
        if (lstat(entry.path().c_str(), &info) == 0) {
            modes[fs::relative(entry.path(), folder).string()] = info.st_mode & 07777;
        }
    }
    return modes;
}

class RunFileModes : public ::testing::Test {
protected:
    void SetUp() override
    {
        chmod(mTemp.Path().c_str(), 0755);
        kernel_test::CopyExample(Prog(), Proj());
    }

    std::string Prog() const { return mTemp.File("Programm/"); }
    std::string Proj() const { return mTemp.File("Projekt/"); }
    std::string LockFile() const { return Proj() + "Ausgabe/Resultate/" + platform::kOutputLockFileName; }
    std::vector<std::string> Kernel() const { return {Prog() + "quarvel_Kernel", Proj() + "Schiessanlage.wlp", "P", "BM"}; }

    platform::SpawnOptions Options(int consoleFd, const std::vector<std::string>& environment = {}) const
    {
        platform::SpawnOptions options;
        options.outputFd = consoleFd;
        options.workingFolder = Proj();
        options.environment = environment;
        return options;
    }

    // The kernel to its end under `mask`; its console in mConsole.
    int Run(mode_t mask)
    {
        const std::string consoleFile = mTemp.File("console.txt");
        const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const mode_t before = umask(mask);
        const platform::SpawnResult result = platform::SpawnAndWait(Kernel(), Options(fd));
        umask(before);
        close(fd);
        mConsole = ReadBytes(consoleFile);
        return result.started ? result.exitCode : -1;
    }

    // A kernel killed where it holds its output folder, as a killed run leaves its lock file.
    void KillAtStart(mode_t mask)
    {
        const int fd = open(mTemp.File("killed.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const mode_t before = umask(mask);
        int error = 0;
        const pid_t pid =
            platform::Spawn(Kernel(), Options(fd, {test_support::StopAt(platform::kStopKernelStarted)}), error);
        umask(before);
        close(fd);
        ASSERT_GT(pid, 0) << error;
        ASSERT_TRUE(test_support::WaitUntilStopped(pid)) << ReadBytes(mTemp.File("killed.txt"));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }

    TempFolder mTemp{"quarvel-run-modes"};
    std::string mConsole;
};

TEST_F(RunFileModes, EveryFileARunLeavesHasTheAccessTheUmaskGivesAndTheLockIsTheUsersAlone)
{
    const struct {
        mode_t mask;
        mode_t file;
        mode_t folder;
    } rows[] = {{077, 0600, 0700}, {022, 0644, 0755}, {002, 0664, 0775}};
    const std::map<std::string, mode_t> pristine = Modes(Proj());
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "umask 0" << std::oct << row.mask);
        fs::remove_all(Proj() + "Ausgabe");
        fs::remove(Proj() + "Bodenbedeckung.dat");
        KillAtStart(row.mask);
        struct stat lock {};
        ASSERT_EQ(lstat(LockFile().c_str(), &lock), 0) << "a killed run leaves its lock file";
        EXPECT_EQ(lock.st_mode & 07777, 0600u) << "the lock file is the user's alone";
        fs::remove_all(Proj() + "Ausgabe");
        ASSERT_EQ(Run(row.mask), 0) << mConsole;
        std::size_t logs = 0;
        for (const auto& [name, mode] : Modes(Proj())) {
            if (pristine.count(name) != 0) {
                continue;
            }
            SCOPED_TRACE(name);
            logs += name.starts_with("Ausgabe/Log/") && name.ends_with("Log.txt") ? 1 : 0;
            EXPECT_EQ(mode, fs::is_directory(Proj() + name) ? row.folder : row.file);
        }
        EXPECT_EQ(logs, 3u) << "the basic, meteo and final logs";
        EXPECT_FALSE(fs::exists(LockFile())) << "a run takes its lock file away";
    }
}

// A lock file a killed run left can be neither opened nor held by another user; where an older
// run left it open to others and another user holds it, the run is refused, naming that user.
TEST_F(RunFileModes, AnotherUsersLockOnTheOutputFolderIsNamed)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "another user needs root";
    }
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    chmod(Proj().c_str(), 0777);
    KillAtStart(022);
    const auto holdAsNobody = [this](int ready, int release) {
        return test_support::RunAsNobody([&] {
            const int fd = open(LockFile().c_str(), O_RDONLY);
            const char byte = fd >= 0 && flock(fd, LOCK_SH | LOCK_NB) == 0 ? 'y' : 'n';
            char go = 0;
            return write(ready, &byte, 1) == 1 && read(release, &go, 1) >= 0 ? 0 : 1;
        });
    };
    for (const mode_t lockMode : {0600, 0644}) {
        SCOPED_TRACE(testing::Message() << "lock file 0" << std::oct << lockMode);
        ASSERT_EQ(chmod(LockFile().c_str(), lockMode), 0);
        int ready[2];
        int release[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(release), 0);
        const pid_t holder = fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            _exit(holdAsNobody(ready[1], release[0]));
        }
        char held = 0;
        ASSERT_EQ(read(ready[0], &held, 1), 1);
        const int code = Run(022);
        ASSERT_EQ(write(release[1], "x", 1), 1);
        waitpid(holder, nullptr, 0);
        for (const int fd : {ready[0], ready[1], release[0], release[1]}) {
            close(fd);
        }
        if (lockMode == 0600) {
            EXPECT_EQ(held, 'n') << "another user cannot open the user's lock file";
            EXPECT_EQ(code, 0) << mConsole;
            KillAtStart(022);
            continue;
        }
        EXPECT_EQ(held, 'y');
        EXPECT_EQ(code, 2) << mConsole;
        EXPECT_TRUE(Contains(mConsole, "l\xC3\xA4uft bereits; das Verzeichnis ist gesperrt: " + Proj() +
                                           "Ausgabe/Resultate/ (gesperrt vom Benutzer " + nobody->pw_name + ": " +
                                           LockFile() + ")\n"))
            << mConsole;
    }
}

} // namespace run_file_modes_test
