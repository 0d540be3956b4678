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
#include <filesystem>
#include <string>
#include <vector>

#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/tests/support/LanguageArgs.h"
#include "platform/CodePage.h"
#include "platform/Spawn.h"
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
        {"everyone's folder, the log's working file", 0777, "Ausgabe/Log/SchiessanlageBasisLog.tmp", 3, languages[2]},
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
        EXPECT_TRUE(kernel_test::Contains(mConsole, refusal)) << refusal << "\n" << mConsole;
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

} // namespace kernel_sticky_folder
