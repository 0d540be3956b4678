// quarvel_Kernel as a process on a copy of the bundled example in a project folder that every
// user may write, with a second user ("nobody", so the test runs as root) who puts links to
// root's own folders and files where the run's outputs go: at an output folder, and at a
// result in the folders nobody's earlier run made (so nobody owns them). Root's run refuses
// every such link, naming it and why, and writes nothing where it leads.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/FileFailure.h"
#include "foundation/tests/support/LanguageArgs.h"
#include "platform/CodePage.h"
#include "platform/Spawn.h"
#include "platform/tests/support/ForeseenTemporaries.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/StoppedProgram.h"
#include "platform/tests/support/TempFolder.h"

namespace kernel_shared_folder_links {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::RLanguageArg;
using test_support::TempFolder;

const std::string kNotes = "root's own notes, kept outside the project\r\n";

class KernelSharedFolderLinks : public kernel_test::TwoUsersTest {
protected:
    // The example with the programs' folder as the installer leaves it, the project straight
    // in a folder of mode `projectMode`, and root's private folder Privat/ (0700) with its
    // notes (0600) beside them.
    void Place(mode_t projectMode)
    {
        mTempFolder = std::make_unique<TempFolder>("quarvel-shared-links");
        const TempFolder& temp = *mTempFolder;
        kernel_test::CopyExample(temp.File("Programm/"), temp.File("Projekt/"));
        fs::permissions(temp.Path(), fs::perms(0755));
        for (const auto& entry : fs::recursive_directory_iterator(temp.File("Programm"))) {
            fs::permissions(entry.path(), entry.is_directory() ? fs::perms(0755) : fs::perms(0644),
                            fs::perm_options::add);
        }
        fs::permissions(temp.File("Programm"), fs::perms(0755));
        fs::permissions(temp.File("Programm/quarvel_Kernel"), fs::perms(0755));
        fs::create_directories(temp.File("Privat"));
        ASSERT_TRUE(test_support::WriteBytes(Notes(), kNotes));
        fs::permissions(temp.File("Privat"), fs::perms(0700));
        fs::permissions(Notes(), fs::perms(0600));
        // Everything of the project as a user copying it into a shared folder leaves it.
        test_support::OpenFoldersToAllUsers(temp.File("Projekt"));
        for (const auto& entry : fs::recursive_directory_iterator(temp.File("Projekt"))) {
            if (entry.is_regular_file()) {
                fs::permissions(entry.path(), fs::perms(0666));
            }
        }
        ASSERT_EQ(chmod(temp.File("Projekt").c_str(), projectMode), 0);
    }

    // An entry of the test's folder (made anew by each Place).
    std::string File(const std::string& name) const { return mTempFolder->File(name); }
    std::string Proj() const { return File("Projekt/"); }
    std::string Notes() const { return File("Privat/Notizen.txt"); }

    // A point run of the example, as root or as nobody.
    int Run(const RLanguageArg& language, bool asNobody)
    {
        const std::string consoleFile = File(asNobody ? "console-nobody.txt" : "console.txt");
        const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        fchmod(fd, 0666);
        platform::SpawnOptions options;
        options.outputFd = fd;
        options.workingFolder = Proj();
        const int exitCode = test_support::RunProgramAs(
            test_support::WithLanguage({File("Programm/quarvel_Kernel"), Proj() + "Schiessanlage.wlp", "P", "B"},
                                       language),
            options, asNobody);
        close(fd);
        mConsole = ReadBytes(consoleFile);
        return exitCode;
    }

    // The link's refusal as the console shows it: the link and the cause.
    void ExpectRefusalNaming(const std::string& link, const RLanguageArg& language) const
    {
        const std::string cause = platform::Cp1252ToUtf8(msgFileFailForeignLink[language.lang]);
        EXPECT_TRUE(kernel_test::Contains(mConsole, link + " (" + cause + ")")) << link << "\n" << mConsole;
    }

    // Privat/ holds the notes as they were, and nothing else.
    void ExpectPrivateFolderUntouched() const
    {
        std::vector<std::string> entries;
        for (const auto& entry : fs::directory_iterator(File("Privat"))) {
            entries.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(entries, std::vector<std::string>{"Notizen.txt"}) << "nothing is written into the private folder";
        EXPECT_EQ(ReadBytes(Notes()), kNotes);
        struct stat info {};
        EXPECT_EQ(lstat(Notes().c_str(), &info) == 0 ? info.st_mode & 07777 : 0, 0600U);
    }

    std::unique_ptr<TempFolder> mTempFolder;
    std::string mConsole;
};

// nobody puts a link to `target` at `name` (which must be free); 0 when done.
int LinkAsNobody(const std::string& name, const std::string& target)
{
    return test_support::RunAsNobody([&name, &target] { return symlink(target.c_str(), name.c_str()) == 0 ? 0 : 1; });
}

// nobody has made an output folder, or one below it, a link to root's private folder: root's
// run does not make its output tree there; it is refused at its start as an output folder
// that cannot be made, naming the link.
TEST_F(KernelSharedFolderLinks, AnOutputFolderThatIsAnotherUsersLinkIsRefusedNamingIt)
{
    struct Row {
        const char* name;
        mode_t projectMode;
        const char* made;   // folders root's earlier run left (everyone's), or none
        const char* link;   // the folder nobody makes a link
        int language;
    };
    const Row rows[] = {
        {"sticky project, Ausgabe", 01777, nullptr, "Ausgabe", 0},
        {"everyone's project, Ausgabe/Resultate", 0777, "Ausgabe", "Ausgabe/Resultate", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Place(row.projectMode);
        if (row.made != nullptr) {
            fs::create_directories(Proj() + row.made);
            fs::permissions(Proj() + row.made, fs::perms(0777));
        }
        const std::string link = Proj() + row.link;
        ASSERT_EQ(LinkAsNobody(link, File("Privat")), 0);
        const RLanguageArg& language = test_support::kLanguageArgs[row.language];

        EXPECT_EQ(Run(language, false), 2) << mConsole;
        ExpectRefusalNaming(link, language);
        ExpectPrivateFolderUntouched();
        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays as the other user left it";
    }
}

// nobody ran first in a sticky project, so the output folders are nobody's; then put a link
// to root's file outside the project at a result's name. Root's run does not write through
// it: root's file stays byte for byte, the link stays, and the refusal names it.
TEST_F(KernelSharedFolderLinks, AResultLinkInFoldersAnotherUserMadeIsRefused)
{
    Place(01777);
    const RLanguageArg& language = test_support::kLanguageArgs[2];
    ASSERT_EQ(Run(language, true), 0) << mConsole;
    const std::string result = Proj() + "Ausgabe/Resultate/Schiessanlage.wlr";
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(result)));
    ASSERT_EQ(test_support::RunAsNobody([&result, this] {
                  return unlink(result.c_str()) == 0 && symlink(Notes().c_str(), result.c_str()) == 0 ? 0 : 1;
              }),
              0);

    EXPECT_NE(Run(language, false), 0) << mConsole;
    ExpectRefusalNaming(result, language);
    ExpectPrivateFolderUntouched();
    EXPECT_TRUE(fs::is_symlink(result));
}

// A run writes each file under a temporary beside it and renames it into place. nobody knows
// the names a run makes (from a clean run) and, once root's next run has begun, its process
// id: nobody puts a link to root's notes at "<name>.~quarvel<pid>.part" beside every file the
// run makes, the ground-cover twin's included (the clean run's twin is gone, so the run
// writes it anew). No temporary is opened through such a link: the notes stay byte for byte,
// the run succeeds and makes the twin.
TEST_F(KernelSharedFolderLinks, NoTemporaryIsWrittenThroughALinkAtANameAnotherUserForesees)
{
    Place(0777);
    const RLanguageArg& language = test_support::kLanguageArgs[0];
    ASSERT_EQ(Run(language, false), 0) << mConsole;
    const std::string twin = Proj() + "Bodenbedeckung.dat";
    ASSERT_TRUE(fs::is_regular_file(twin));
    std::vector<std::string> made;
    for (const auto& entry : fs::recursive_directory_iterator(Proj())) {
        if (entry.is_regular_file()) {
            made.push_back(entry.path().string());
        }
    }
    fs::remove(twin);

    const std::string consoleFile = File("console-held.txt");
    const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    platform::SpawnOptions options;
    options.outputFd = fd;
    options.workingFolder = Proj();
    options.environment = {test_support::StopAt(platform::kStopKernelStarted)};
    int error = 0;
    const pid_t pid = platform::Spawn(
        test_support::WithLanguage({File("Programm/quarvel_Kernel"), Proj() + "Schiessanlage.wlp", "P", "B"}, language),
        options, error);
    close(fd);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(test_support::WaitUntilStopped(pid)) << ReadBytes(consoleFile);
    std::vector<std::string> links;
    for (const std::string& file : made) {
        links.push_back(file + ".~quarvel" + std::to_string(pid) + ".part");
    }
    const int planted = test_support::RunAsNobody([&links, this] {
        for (const std::string& link : links) {
            if (symlink(Notes().c_str(), link.c_str()) != 0) {
                return 1;
            }
        }
        return 0;
    });
    kill(pid, SIGCONT);
    const int exitCode = platform::WaitForChild(pid).exitCode;
    mConsole = ReadBytes(consoleFile);
    ASSERT_EQ(planted, 0);

    EXPECT_EQ(exitCode, 0) << mConsole;
    ExpectPrivateFolderUntouched();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(twin))) << "the ground-cover twin is made";
    for (const std::string& link : links) {
        EXPECT_TRUE(fs::is_symlink(link)) << link << " stays as the other user left it";
    }
}

// A run that fails writes its error file beside its name and renames it into place. nobody
// foresees the name of that temporary once root's run has begun ("<file>.~quarvel<pid>.part")
// and puts a link to root's notes there, after the run cleared away the temporaries left in
// its folders; a folder put where a result goes makes the run fail then. The error file is
// written all the same and names the result; the notes stay byte for byte.
TEST_F(KernelSharedFolderLinks, TheErrorFileIsWrittenBesideALinkAtTheNameAnotherUserForesees)
{
    Place(0777);
    const RLanguageArg& language = test_support::kLanguageArgs[0];
    // The results are put in place at the run's last stage, whose error file it is.
    const std::string errFile = Proj() + "Ausgabe/Log/SchiessanlageFinalErr.txt";
    const std::string result = Proj() + "Ausgabe/Resultate/Schiessanlage.wlr";
    const std::string consoleFile = File("console-held.txt");
    const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    platform::SpawnOptions options;
    options.outputFd = fd;
    options.workingFolder = Proj();
    options.environment = {test_support::StopAt(platform::kStopKernelResultsStaged)};
    int error = 0;
    const pid_t pid = platform::Spawn(
        test_support::WithLanguage({File("Programm/quarvel_Kernel"), Proj() + "Schiessanlage.wlp", "P", "B"}, language),
        options, error);
    close(fd);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(test_support::WaitUntilStopped(pid)) << ReadBytes(consoleFile);
    const std::string link = test_support::ForeseenTemporary(errFile, pid);
    const int planted = LinkAsNobody(link, Notes());
    std::error_code made;
    fs::create_directories(result + "/Ordner", made);
    kill(pid, SIGCONT);
    const int exitCode = platform::WaitForChild(pid).exitCode;
    mConsole = ReadBytes(consoleFile);
    ASSERT_EQ(planted, 0);
    ASSERT_FALSE(made) << made.message();

    EXPECT_NE(exitCode, 0) << mConsole;
    const std::vector<std::string> lines = kernel_test::LinesOf(ReadBytes(errFile));
    ASSERT_EQ(lines.size(), 2u) << mConsole;
    EXPECT_NE(lines[1].find(result), std::string::npos) << lines[1];
    ExpectPrivateFolderUntouched();
    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays as the other user left it";
}

} // namespace kernel_shared_folder_links
