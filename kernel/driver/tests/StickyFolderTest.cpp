// quarvel_Kernel as a process on a copy of the bundled example placed straight into a folder
// that every user may write (umask 022), sticky as the system's temporary folder or not, with
// a second user ("nobody", so the test runs as root). The output folders keep the sticky bit,
// so the other user cannot replace the results; a link that the other user puts under a
// run file's name, to a file of root's outside the project, is refused by root's next run,
// naming the link: the file it names is neither written nor read into the project, and the
// link stays.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/tests/support/LanguageArgs.h"
#include "platform/CodePage.h"
#include "platform/Spawn.h"
#include "platform/StopPoint.h"
#include "platform/tests/support/StoppedProgram.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

namespace kernel_sticky_folder {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::RLanguageArg;
using test_support::TempFolder;

const std::string kNotes = "root's own notes, kept outside the project\r\n";

mode_t PermissionsOf(const std::string& name)
{
    struct stat info {};
    return lstat(name.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

class KernelStickyFolder : public kernel_test::TwoUsersTest {
protected:
    // The example in `temp`: the programs' folder the installer's, the project straight in a
    // folder of mode `projectMode`; root's notes in a private folder beside them.
    static void Place(const TempFolder& temp, mode_t projectMode)
    {
        kernel_test::CopyExample(temp.File("Programm/"), temp.File("Projekt/"));
        fs::permissions(temp.Path(), fs::perms(0755));
        for (const auto& entry : fs::recursive_directory_iterator(temp.File("Programm"))) {
            fs::permissions(entry.path(), entry.is_directory() ? fs::perms(0755) : fs::perms(0644),
                            fs::perm_options::add);
        }
        fs::permissions(temp.File("Programm"), fs::perms(0755));
        fs::create_directories(temp.File("Privat"));
        ASSERT_TRUE(test_support::WriteBytes(temp.File("Privat/Notizen.txt"), kNotes));
        fs::permissions(temp.File("Privat"), fs::perms(0700));
        fs::permissions(temp.File("Privat/Notizen.txt"), fs::perms(0600));
        ASSERT_EQ(chmod(temp.File("Projekt").c_str(), projectMode), 0);
    }

    int Run(const TempFolder& temp, const RLanguageArg& language)
    {
        return kernel_test::RunProgram(
            test_support::WithLanguage(
                {temp.File("Programm/quarvel_Kernel"), temp.File("Projekt/Schiessanlage.wlp"), "P", "B"}, language),
            temp.File("Projekt/"), temp.File("console.txt"), mConsole);
    }

    std::string mConsole;
};

// nobody puts a link to `target` under `name`, in place of what is there: 0 when done, 2 when
// what is there may not be removed (a sticky folder keeps root's file), 1 on another failure.
int LinkAsNobody(const std::string& name, const std::string& target)
{
    return test_support::RunAsNobody([&name, &target] {
        if (unlink(name.c_str()) != 0 && errno != ENOENT) {
            return errno == EPERM || errno == EACCES ? 2 : 1;
        }
        return symlink(target.c_str(), name.c_str()) == 0 ? 0 : 1;
    });
}

TEST_F(KernelStickyFolder, OutputFoldersStayStickyAndAnotherUsersLinkIsRefusedNamingIt)
{
    struct Row {
        const char* name;
        mode_t projectMode;
        const char* runFile; // the name the other user links, in the project folder
        int exitCode;        // of root's run that meets the link
        RLanguageArg language;
    };
    const RLanguageArg* languages = test_support::kLanguageArgs;
    const Row rows[] = {
        {"sticky folder, the point levels", 01777, "Ausgabe/Resultate/Schiessanlage.wlr", 4, languages[0]},
        {"everyone's folder, the point levels", 0777, "Ausgabe/Resultate/Schiessanlage.wlr", 4, languages[1]},
        {"everyone's folder, the log's former working name", 0777, "Ausgabe/Log/SchiessanlageBasisLog.tmp", 0,
         languages[2]},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TempFolder temp{"quarvel-sticky"};
        Place(temp, row.projectMode);
        const bool sticky = (row.projectMode & S_ISVTX) != 0;
        const std::string link = temp.File("Projekt/") + row.runFile;
        const std::string notes = temp.File("Privat/Notizen.txt");
        if (sticky) {
            ASSERT_EQ(Run(temp, row.language), 0) << mConsole;
            // Every output folder is sticky as the project folder is, and the results stay
            // root's.
            const std::string output = temp.File("Projekt/Ausgabe");
            EXPECT_EQ(PermissionsOf(output), row.projectMode);
            for (const auto& entry : fs::recursive_directory_iterator(output)) {
                SCOPED_TRACE(entry.path().string());
                if (entry.is_directory()) {
                    EXPECT_EQ(PermissionsOf(entry.path().string()), row.projectMode);
                } else {
                    EXPECT_EQ(PermissionsOf(entry.path().string()) & (S_IWGRP | S_IWOTH), 0U);
                }
            }
            EXPECT_EQ(LinkAsNobody(link, notes), 2) << "the sticky bit keeps root's result from the other user";
            ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(link)));
            // Root clears the result; the other user's link takes the free name.
            ASSERT_TRUE(fs::remove(link));
        } else {
            // What root's earlier run left in everyone's folder (its sharing is tested with
            // both users' runs elsewhere).
            for (const char* folder : {"Projekt/Ausgabe", "Projekt/Ausgabe/Log", "Projekt/Ausgabe/Resultate"}) {
                fs::create_directories(temp.File(folder));
                fs::permissions(temp.File(folder), fs::perms(row.projectMode));
            }
            ASSERT_TRUE(test_support::WriteBytes(link, "root's old file\r\n"));
        }
        ASSERT_EQ(LinkAsNobody(link, notes), 0);

        EXPECT_EQ(Run(temp, row.language), row.exitCode) << mConsole;
        const std::string refusal = platform::Cp1252ToUtf8(msgWriteErr[row.language.lang]) + link + " (" +
                                    platform::Cp1252ToUtf8(msgFileFailForeignLink[row.language.lang]) + ")";
        // A name the run writes is refused, naming the link; the log's working file is made
        // under a name no one can foresee, so a link at its former name is passed by.
        EXPECT_EQ(kernel_test::Contains(mConsole, refusal), row.exitCode != 0) << refusal << "\n" << mConsole;
        EXPECT_EQ(ReadBytes(notes), kNotes) << "root's file is not written through the link";
        EXPECT_EQ(PermissionsOf(notes), 0600U);
        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays as the other user left it";
        // Nor is it read through the link into a file the other user may read (the log).
        for (const auto& entry : fs::recursive_directory_iterator(temp.File("Projekt"))) {
            if (entry.is_regular_file() && !entry.is_symlink()) {
                EXPECT_FALSE(kernel_test::Contains(ReadBytes(entry.path()), kNotes)) << entry.path();
            }
        }
    }
}

// Files that another user made first under names root's run uses, in a sticky project: the
// log's former working names, made before the run or while it runs, and a binary mode result
// made empty while the run starts. Root's run writes none of them (their bytes and owner stay),
// and what it keeps is root's own: its logs are root's files, never open to others; a result it
// could only have appended to another user's file fails the run naming that file.
TEST_F(KernelStickyFolder, FilesAnotherUserMadeUnderTheRunsNamesAreNeverWrittenInto)
{
    struct Row {
        const char* name;
        const char* planted; // in the project folder, made by nobody (0666)
        const char* point;   // where root's run is held while nobody makes it; none: before the run
        const char* log;     // root's log that must be root's own afterwards; none: the run fails
    };
    const Row rows[] = {
        {"the first log's working name, before the run", "Ausgabe/Log/SchiessanlageBasisLog.tmp", nullptr,
         "Ausgabe/Log/SchiessanlageBasisLog.txt"},
        {"the final log's working name, while the run goes on", "Ausgabe/Log/SchiessanlageFinalLog.tmp",
         platform::kStopKernelStarted, "Ausgabe/Log/SchiessanlageFinalLog.txt"},
        {"a binary mode result, while the run starts", "Ausgabe/Resultate/SchiessanlageBasis.dat",
         platform::kStopKernelStarted, nullptr},
    };
    const std::string nobodys = "nobody's bytes\r\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TempFolder temp{"quarvel-sticky-names"};
        Place(temp, 01777);
        const std::string planted = temp.File("Projekt/") + row.planted;
        const auto plant = [&planted, &nobodys] {
            return test_support::RunAsNobody([&planted, &nobodys] {
                const int fd = open(planted.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
                if (fd < 0 || fchmod(fd, 0666) != 0) {
                    return 1;
                }
                const bool written = write(fd, nobodys.data(), nobodys.size()) == static_cast<ssize_t>(nobodys.size());
                return close(fd) == 0 && written ? 0 : 1;
            });
        };
        int exitCode = -1;
        if (row.point == nullptr) {
            for (const char* folder : {"Projekt/Ausgabe", "Projekt/Ausgabe/Log"}) {
                fs::create_directories(temp.File(folder));
                ASSERT_EQ(chmod(temp.File(folder).c_str(), 01777), 0);
            }
            ASSERT_EQ(plant(), 0);
            exitCode = Run(temp, test_support::kLanguageArgs[0]);
        } else {
            const std::string consoleFile = temp.File("console.txt");
            const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            platform::SpawnOptions options;
            options.outputFd = fd;
            options.workingFolder = temp.File("Projekt/");
            options.environment = {test_support::StopAt(row.point)};
            int error = 0;
            const pid_t pid = platform::Spawn(
                {temp.File("Programm/quarvel_Kernel"), temp.File("Projekt/Schiessanlage.wlp"), "P", "B"}, options, error);
            close(fd);
            ASSERT_GT(pid, 0) << error;
            ASSERT_TRUE(test_support::WaitUntilStopped(pid)) << ReadBytes(consoleFile);
            const int made = plant();
            kill(pid, SIGCONT);
            exitCode = platform::WaitForChild(pid).exitCode;
            mConsole = ReadBytes(consoleFile);
            ASSERT_EQ(made, 0);
        }
        // The run's clearing of its old outputs may remove it (root may); never write into it.
        struct stat info {};
        if (lstat(planted.c_str(), &info) == 0) {
            EXPECT_NE(info.st_uid, 0U) << "still the other user's file";
            EXPECT_EQ(ReadBytes(planted), nobodys) << "never written into";
        }
        if (row.log != nullptr) {
            EXPECT_EQ(exitCode, 0) << mConsole;
            const std::string log = temp.File("Projekt/") + row.log;
            ASSERT_EQ(lstat(log.c_str(), &info), 0);
            EXPECT_EQ(info.st_uid, 0U) << "root's log is root's file";
            EXPECT_EQ(info.st_mode & (S_IWGRP | S_IWOTH), 0U);
        } else {
            EXPECT_NE(exitCode, 0) << mConsole;
            EXPECT_TRUE(kernel_test::Contains(mConsole, planted + " (" + platform::Cp1252ToUtf8(msgFileFailForeignFile.Text()) + ")"))
                << mConsole;
            EXPECT_FALSE(kernel_test::Contains(mConsole, msg1024.Text())) << mConsole;
        }
    }
}

} // namespace kernel_sticky_folder
