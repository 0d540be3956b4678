// MultiQuarvel as a process on the bundled example in a project folder that other users may
// write, its task tree shared with them: the second user ("nobody", so the test runs as root)
// acts while root's driver is held at a moment of its run. Whatever that user puts at the
// names the driver writes, or swaps in after it wrote them, root's driver writes no file of
// root's elsewhere, waits on nothing, and runs no program but its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kernel/driver/tests/KernelTree.h"
#include "multirun/tests/support/ExampleDriverFolders.h"
#include "multirun/tests/support/KernelRunOutput.h"
#include "catalogues/FileFailure.h"
#include "catalogues/LanguageTesk.h"
#include "platform/CodePage.h"
#include "platform/DynamicLibrary.h"
#include "platform/Spawn.h"
#include "platform/StopPoint.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/StoppedProgram.h"
#include "platform/tests/support/TempFolder.h"

// A namespace of its own: the test files of the folder are compiled in batches.
namespace shared_task_tree_test {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;

const std::string kNotes = "root's own notes, kept outside the project\r\n";

mode_t ModeOf(const std::string& file)
{
    struct stat info {};
    return lstat(file.c_str(), &info) == 0 ? info.st_mode : 0;
}

class SharedTaskTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test_support::CanActAsAnotherUser()) {
            GTEST_SKIP() << "acting as another user needs root";
        }
        mUmask = umask(022);
        driver_test::MakeExampleDriverFolders(mTemp);
        driver_test::ShortenExampleRun(Proj());
        fs::permissions(mTemp.Path(), fs::perms(0755));
        test_support::OpenFoldersToAllUsers(Proj());
        // Root's private notes, and a folder only root may write into.
        mNotes = mTemp.Write("privat/Notizen.txt", kNotes);
        fs::permissions(mNotes, fs::perms(0600));
        fs::permissions(mTemp.File("privat"), fs::perms(0700));
        fs::create_directory(RootOnly());
        fs::permissions(RootOnly(), fs::perms(0755));
    }

    void TearDown() override
    {
        if (mUmask != static_cast<mode_t>(-1)) {
            umask(mUmask);
        }
    }

    std::string Proj() const { return mTemp.File("proj/"); }
    std::string Tasks(const std::string& name) const { return Proj() + "TempTasks/" + name; }
    std::string RootOnly() const { return mTemp.File("root-only/"); }

    // The driver's noise map run of the project, from the project folder, with a foreign
    // library's mark file `mark`; what it wrote is mConsole.
    platform::SpawnResult RunDriverMarking(const std::string& mark)
    {
        platform::SpawnOptions options;
        options.workingFolder = Proj();
        options.outputFd = open(mTemp.File("console.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        options.environment = {"QUARVEL_TEST_FOREIGN_MARK=" + mark};
        const platform::SpawnResult result = platform::SpawnAndWait(
            {mTemp.File("prog/MultiQuarvel"), Proj() + "Schiessanlage.wlp", "R", "B"}, options);
        close(options.outputFd);
        mConsole = ReadBytes(mTemp.File("console.txt"));
        return result;
    }

    // Every entry below the project folder, its task tree too when `withTree`: folders, and
    // files with their size and a hash of their bytes.
    std::string ProjectListing(bool withTree) const
    {
        std::string listing;
        std::vector<std::string> entries;
        for (auto it = fs::recursive_directory_iterator(Proj()); it != fs::recursive_directory_iterator(); ++it) {
            if (!withTree && it->path().filename() == "TempTasks") {
                it.disable_recursion_pending();
                continue;
            }
            const std::string name = fs::relative(it->path(), Proj()).string();
            if (it->is_regular_file()) {
                const std::string bytes = ReadBytes(it->path().string());
                entries.push_back(name + " " + std::to_string(bytes.size()) + " " +
                                  std::to_string(std::hash<std::string>{}(bytes)));
            } else {
                entries.push_back(name + "/");
            }
        }
        std::sort(entries.begin(), entries.end());
        for (const std::string& entry : entries) {
            listing += entry + "\n";
        }
        return listing;
    }

    // Starts root's driver on the example in `proj` (the project folder, by default Proj()),
    // with `environment` added to its own, its console into `console`; it stops at `point`.
    // Its id, 0 when it did not stop.
    pid_t StartHeldAt(const char* point, const std::string& proj = {}, std::vector<std::string> environment = {},
                      const std::string& console = "console.txt")
    {
        const std::string folder = proj.empty() ? Proj() : proj;
        platform::SpawnOptions options;
        options.workingFolder = folder;
        options.outputFd = open(mTemp.File(console).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        environment.push_back(test_support::StopAt(point));
        options.environment = environment;
        int error = 0;
        const pid_t driver = platform::Spawn(
            {mTemp.File("prog/MultiQuarvel"), folder + "Schiessanlage.wlp", "R", "B"}, options, error);
        close(options.outputFd);
        return driver > 0 && test_support::WaitUntilStopped(driver) ? driver : 0;
    }

    // Lets the held driver go on to its end; its exit code, its console in mConsole.
    int Continue(pid_t driver, const std::string& console = "console.txt")
    {
        kill(driver, SIGCONT);
        const platform::SpawnResult result = platform::WaitForChild(driver);
        mConsole = ReadBytes(mTemp.File(console));
        return result.started ? result.exitCode : -1;
    }

    TempFolder mTemp{"quarvel-shared-tree"};
    std::string mNotes;
    std::string mConsole;
    mode_t mUmask = static_cast<mode_t>(-1);
};

// nobody tries to rename a script of theirs over "MultiRun.bat" right after root's driver has
// put it in place: the task tree is root's alone, in a sticky project as in one everyone may
// write, so the rename fails; the driver starts what it wrote, the kernels compute, and
// nobody's script never runs as root. The scripts root leaves for its user are root's alone
// to change. (A task tree of nobody's is refused: see below.)
TEST_F(SharedTaskTree, AScriptAnotherUserSwapsInIsNotRun)
{
    struct RTree {
        const char* name;
        fs::perms project;
    };
    const RTree trees[] = {{"sticky project", fs::perms(01777)}, {"open project", fs::perms(0777)}};
    for (const RTree& tree : trees) {
        SCOPED_TRACE(tree.name);
        fs::remove_all(Proj() + "TempTasks");
        fs::remove(RootOnly() + "ran.txt");
        fs::permissions(Proj(), tree.project);
        const pid_t driver = StartHeldAt(platform::kStopDriverScriptsWritten);
        ASSERT_GT(driver, 0) << ReadBytes(mTemp.File("console.txt"));
        const std::string script = "#!/bin/sh\nid > '" + RootOnly() + "ran.txt'\n";
        const int swapped = test_support::RunAsNobody([&] {
            const std::string own = Tasks("Eigenes.sh");
            const int fd = open(own.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0755);
            const bool written = fd >= 0 && write(fd, script.data(), script.size()) == static_cast<ssize_t>(script.size());
            return written && close(fd) == 0 && rename(own.c_str(), Tasks("MultiRun.bat").c_str()) == 0 ? 0 : 1;
        });
        EXPECT_NE(swapped, 0) << "nobody swapped a script into root's task tree";
        EXPECT_EQ(Continue(driver), 0) << mConsole;
        EXPECT_FALSE(fs::exists(RootOnly() + "ran.txt")) << "root's driver ran nobody's script";
        EXPECT_TRUE(fs::exists(Proj() + "Ausgabe/Resultate/Schiessanlage_LAE.wlm")) << mConsole;
        for (const char* left : {"MultiKill.bat", "MultiAssemble.bat", "0001/MultiRunSub.bat"}) {
            EXPECT_EQ(ModeOf(Tasks(left)), S_IFREG | 0755U) << left << ": no other user may change it";
        }
    }
}

// While root's driver is held with its scripts written, nobody tries to put a program and a
// library of theirs where root's task 0001 has its kernel: over the kernel's copy, over the
// ballistics library's copy, as a whole task folder of their own in place of 0001, which they
// rename away (a sticky project), or links to root's private notes where the job of 0001
// leaves its console output, its id and its exit status. The task tree is root's alone, so
// each attempt fails; root's driver starts what it wrote and keeps to the files it made:
// nobody's code never runs (it would leave a mark), root's notes stay as they were, and the
// merged grids equal the kernel's run alone on the project.
TEST_F(SharedTaskTree, AProgramOrLibraryAnotherUserPutsInATaskFolderIsNotRun)
{
    enum class ESwap { Kernel, Library, TaskFolder, JobFiles };
    struct RRow {
        const char* name;
        fs::perms project;
        ESwap swap;
    };
    const RRow rows[] = {
        {"open project: nobody's program over the kernel's copy", fs::perms(0777), ESwap::Kernel},
        {"open project: nobody's library over the library's copy", fs::perms(0777), ESwap::Library},
        {"sticky project: nobody's task folder in place of 0001", fs::perms(01777), ESwap::TaskFolder},
        {"open project: links to root's notes at the files the job of 0001 writes", fs::perms(0777),
         ESwap::JobFiles},
    };
    const auto mark = [this](std::size_t r) { return RootOnly() + "mark" + std::to_string(r) + ".txt"; };
    const auto proj = [this](std::size_t r) { return mTemp.File("proj" + std::to_string(r) + "/"); };
    // nobody's program and library, readable by them.
    const std::string foreignLibrary = mTemp.File("foreign.so");
    fs::copy_file(QUARVEL_FOREIGN_LIBRARY, foreignLibrary);
    fs::permissions(foreignLibrary, fs::perms(0644));
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        fs::copy(Proj(), proj(r), fs::copy_options::recursive);
        fs::permissions(proj(r), rows[r].project);
    }
    // The kernel alone on the project, in its own folder (the drivers' outputs are locked).
    const std::vector<std::string> kernel = {mTemp.File("prog/quarvel_Kernel"), Proj() + "Schiessanlage.wlp"};
    for (const char* mode : {"P", "R"}) {
        platform::SpawnOptions options;
        options.workingFolder = Proj();
        options.outputFd = open(mTemp.File("kernel.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<std::string> argv = kernel;
        argv.insert(argv.end(), {mode, "B"});
        const platform::SpawnResult alone = platform::SpawnAndWait(argv, options);
        close(options.outputFd);
        ASSERT_EQ(alone.exitCode, 0) << ReadBytes(mTemp.File("kernel.txt"));
    }
    // Every row's driver at once, each held with its scripts in place; nobody acts on each.
    std::vector<pid_t> drivers;
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        const RRow& row = rows[r];
        SCOPED_TRACE(row.name);
        const std::string tasks = proj(r) + "TempTasks/";
        const std::string console = "console" + std::to_string(r) + ".txt";
        drivers.push_back(StartHeldAt(platform::kStopDriverScriptsWritten, proj(r),
                                      {"QUARVEL_TEST_FOREIGN_MARK=" + mark(r)}, console));
        ASSERT_GT(drivers.back(), 0) << ReadBytes(mTemp.File(console));
        const std::string program = "#!/bin/sh\nid > '" + mark(r) + "'\n";
        const int acted = test_support::RunAsNobody([&] {
            // nobody's own files, made where they may write, then renamed into place.
            const auto put = [](const std::string& file, const std::string& bytes, mode_t mode) {
                const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
                const bool written = fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
                return fd >= 0 && close(fd) == 0 && written;
            };
            const std::string library = ReadBytes(foreignLibrary);
            switch (row.swap) {
            case ESwap::Kernel:
                return put(tasks + "Eigenes", program, 0755)
                        && rename((tasks + "Eigenes").c_str(), (tasks + "0001/Bin/quarvel_Kernel").c_str()) == 0
                    ? 0
                    : 1;
            case ESwap::Library:
                return put(tasks + "Eigenes.so", library, 0755)
                        && rename((tasks + "Eigenes.so").c_str(), (tasks + "0001/Bin/baldll_kivo.so").c_str()) == 0
                    ? 0
                    : 2;
            case ESwap::TaskFolder:
                return rename((tasks + "0001").c_str(), (tasks + "Weg0001").c_str()) == 0
                        && mkdir((tasks + "0001").c_str(), 0777) == 0 && mkdir((tasks + "0001/Bin").c_str(), 0777) == 0
                        && put(tasks + "0001/Bin/quarvel_Kernel", program, 0755)
                        && put(tasks + "0001/Bin/baldll_kivo.so", library, 0755)
                    ? 0
                    : 3;
            case ESwap::JobFiles:
                for (const char* file : {"Console.txt", "Kernel.pid", "Kernel.exit"}) {
                    const std::string name = tasks + "0001/" + file;
                    if ((unlink(name.c_str()) != 0 && errno != ENOENT) || symlink(mNotes.c_str(), name.c_str()) != 0) {
                        return 4;
                    }
                }
                return 0;
            }
            return 5;
        });
        EXPECT_NE(acted, 0) << "nobody put their program into root's task tree";
    }
    for (const pid_t driver : drivers) {
        kill(driver, SIGCONT); // all go on together
    }
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        SCOPED_TRACE(rows[r].name);
        EXPECT_EQ(Continue(drivers[r], "console" + std::to_string(r) + ".txt"), 0) << mConsole;
        EXPECT_FALSE(fs::exists(mark(r))) << "root's driver ran nobody's code: " << ReadBytes(mark(r));
        for (const char* kind : {"LAE", "LAFmax"}) {
            SCOPED_TRACE(kind);
            const std::string grid = std::string("Ausgabe/Resultate/Schiessanlage_") + kind + ".wlm";
            const std::vector<std::string> alone = driver_test::Layers(ReadBytes(Proj() + grid));
            ASSERT_FALSE(alone.empty());
            EXPECT_EQ(driver_test::Layers(ReadBytes(proj(r) + grid)), alone);
        }
    }
    EXPECT_EQ(ReadBytes(mNotes), kNotes) << "root's driver wrote through nobody's link";
}

// Root's driver in a project everyone may write (0777) and in a group's project (2775, the
// group nobody's), started with the umask 0: whatever the project folder's access and the
// umask, the task tree and everything in it (what the kernels write too) are root's alone, so
// nobody cannot rewrite the path file of root's task 0001 (which would lead root's kernel to
// write its logs and grids into root's private folder), put a file into its "Bin/" or rename
// one there. The run computes and root's private folder stays as it was.
TEST_F(SharedTaskTree, TheTaskTreeIsTheRunningUsersAloneWhateverTheProjectFoldersAccess)
{
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    struct RRow {
        const char* name;
        fs::perms project;
        bool nobodysGroup;
    };
    const RRow rows[] = {{"a project everyone may write", fs::perms(0777), false},
                         {"a group's project (set-group-ID)", fs::perms(02775), true}};
    for (const RRow& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(Proj() + "TempTasks");
        ASSERT_EQ(chown(Proj().c_str(), 0, row.nobodysGroup ? nobody->pw_gid : 0), 0);
        fs::permissions(Proj(), row.project);
        const mode_t kept = umask(0);
        const pid_t driver = StartHeldAt(platform::kStopDriverScriptsWritten);
        umask(kept);
        ASSERT_GT(driver, 0) << ReadBytes(mTemp.File("console.txt"));
        const auto expectRootsAlone = [this] {
            std::size_t entries = 0;
            for (const auto& entry : fs::recursive_directory_iterator(Tasks(""))) {
                struct stat info {};
                EXPECT_EQ(lstat(entry.path().c_str(), &info), 0);
                EXPECT_EQ(info.st_uid, 0U) << entry.path();
                EXPECT_EQ(info.st_mode & (S_IWGRP | S_IWOTH | S_ISUID | S_ISGID), 0U) << entry.path();
                ++entries;
            }
            return entries;
        };
        EXPECT_GT(expectRootsAlone(), 20U);
        const std::string paths = Tasks("0001/Bin/PathsQuarvel.txt");
        const std::string written = ReadBytes(paths);
        const std::string rewritten = "Logdateipfad " + mTemp.File("privat/") + "\r\nStatusdateipfad " + mTemp.File("privat/")
            + "\r\nOutDetailsPfad " + mTemp.File("privat/") + "\r\n";
        // What each attempt of nobody's failed with (0 where it succeeded).
        const auto attempt = [](const std::function<bool()>& act) {
            return test_support::RunAsNobody([&act] { return act() ? 0 : (errno == EACCES ? 1 : 2); });
        };
        EXPECT_EQ(attempt([&] {
                      const int fd = open(paths.c_str(), O_WRONLY | O_TRUNC);
                      return fd >= 0 && write(fd, rewritten.data(), rewritten.size()) > 0 && close(fd) == 0;
                  }),
                  1)
            << "nobody rewrote root's path file";
        EXPECT_EQ(attempt([&] { return open(Tasks("0001/Bin/Eigenes.txt").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644) >= 0; }),
                  1)
            << "nobody made a file in root's task folder";
        EXPECT_EQ(attempt([&] { return rename(paths.c_str(), Tasks("0001/Bin/Weg.txt").c_str()) == 0; }), 1)
            << "nobody renamed root's path file";
        EXPECT_EQ(ReadBytes(paths), written);
        EXPECT_EQ(Continue(driver), 0) << mConsole;
        EXPECT_TRUE(fs::exists(Proj() + "Ausgabe/Resultate/Schiessanlage_LAE.wlm")) << mConsole;
        // With what the kernels wrote: their logs, status files and grids.
        EXPECT_TRUE(fs::exists(Tasks("Out/Schiessanlage0001_LAE.wlm")));
        EXPECT_GT(expectRootsAlone(), 30U);
        std::vector<std::string> privateFiles;
        for (const auto& entry : fs::directory_iterator(mTemp.File("privat"))) {
            privateFiles.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(privateFiles, std::vector<std::string>{"Notizen.txt"});
        EXPECT_EQ(ReadBytes(mNotes), kNotes);
    }
}

// A task tree root's driver does not own alone: nobody's (nobody ran the driver first in a
// project everyone may write, or in a sticky one), or root's own that others may write (an
// earlier run's, opened to everyone). Root's driver refuses it before it touches anything:
// exit code 1, the tree, its owner and what to do named in the run's language; nothing of
// nobody's runs, and what lies in the tree stays as it was.
TEST_F(SharedTaskTree, ATaskTreeNotTheUsersAloneIsRefusedNamingItsOwnerAndWhatToDo)
{
    struct RRow {
        const char* name;
        fs::perms project;
        bool nobodys;   // nobody made the tree; else root, and opened it to everyone
        const char* language; // "" German, else the language parameter
        const char* expected; // the message with %1 for the tree, %2 for the owner
    };
    const RRow rows[] = {
        {"nobody's tree in a project everyone may write", fs::perms(0777), true, "",
         "Fehler. Das Verzeichnis der Teilaufgaben %1 geh\xC3\xB6rt dem Benutzer %2; es wird weder geleert noch verwendet. "
         "Bitten Sie den Besitzer, es zu l\xC3\xB6schen (oder l\xC3\xB6schen Sie es selbst, wenn Sie d\xC3\xBCrfen), und starten "
         "Sie die Berechnung dann neu."},
        {"nobody's tree in a sticky project, in French", fs::perms(01777), true, "F",
         "Erreur. Le r\xC3\xA9pertoire des sous-t\xC3\xA2" "ches %1 appartient \xC3\xA0 l'utilisateur %2; il n'est ni "
         "vid\xC3\xA9 ni utilis\xC3\xA9."},
        {"root's own tree that everyone may write, in Italian", fs::perms(0777), false, "I",
         "Errore. Anche altri utenti possono scrivere nella cartella dei sottocompiti %1; non viene n\xC3\xA9 svuotata n\xC3\xA9 "
         "utilizzata. La cancelli, poi riavvii il calcolo"},
    };
    const std::string mark = RootOnly() + "mark.txt";
    const std::string program = "#!/bin/sh\nid > '" + mark + "'\n";
    for (const RRow& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(Proj() + "TempTasks");
        fs::permissions(Proj(), row.project);
        const auto make = [&] {
            const std::string tasks = Tasks("");
            if (mkdir(tasks.c_str(), 0755) != 0 || mkdir((tasks + "0001").c_str(), 0755) != 0
                || mkdir((tasks + "0001/Bin").c_str(), 0755) != 0) {
                return 1;
            }
            const int fd = open((tasks + "0001/Bin/quarvel_Kernel").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0755);
            const bool written = fd >= 0 && write(fd, program.data(), program.size()) == static_cast<ssize_t>(program.size());
            return fd >= 0 && close(fd) == 0 && written ? 0 : 2;
        };
        if (row.nobodys) {
            ASSERT_EQ(test_support::RunAsNobody(make), 0);
        } else {
            ASSERT_EQ(make(), 0);
            fs::permissions(Tasks(""), fs::perms(0777));
        }
        platform::SpawnOptions options;
        options.workingFolder = Proj();
        options.outputFd = open(mTemp.File("console.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        options.environment = {"QUARVEL_TEST_FOREIGN_MARK=" + mark};
        std::vector<std::string> argv = {mTemp.File("prog/MultiQuarvel"), Proj() + "Schiessanlage.wlp", "R", "B"};
        if (*row.language != '\0') {
            argv.push_back(row.language);
        }
        const platform::SpawnResult result = platform::SpawnAndWait(argv, options);
        close(options.outputFd);
        mConsole = ReadBytes(mTemp.File("console.txt"));
        EXPECT_EQ(result.exitCode, 1) << mConsole;
        std::string expected = row.expected;
        expected.replace(expected.find("%1"), 2, Tasks(""));
        if (row.nobodys) {
            expected.replace(expected.find("%2"), 2, "nobody");
        }
        EXPECT_NE(mConsole.find(expected), std::string::npos) << mConsole;
        EXPECT_FALSE(fs::exists(mark)) << ReadBytes(mark);
        EXPECT_EQ(ReadBytes(Tasks("0001/Bin/quarvel_Kernel")), program) << "what lies in the tree was changed";
        EXPECT_FALSE(fs::exists(Tasks("MultiQuarvel.lock")));
        EXPECT_FALSE(fs::exists(Tasks("Log")));
    }
    EXPECT_EQ(ReadBytes(mNotes), kNotes);
}

// A kernel started as the driver starts it, from a descriptor of its copy ("/proc/self/fd/<n>",
// which the system would show as the number), with the name the driver hands it: ps and top
// show it under that name, as its command name and the first word of its command line.
TEST_F(SharedTaskTree, AKernelStartedFromADescriptorShowsUnderItsName)
{
    const int kernel = open(mTemp.File("prog/quarvel_Kernel").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(kernel, 0);
    platform::SpawnOptions options;
    options.workingFolder = Proj();
    options.outputFd = open(mTemp.File("kernel.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    options.inheritedFds = {kernel};
    options.environment = {test_support::StopAt(platform::kStopKernelStarted), "QUARVEL_PROGRAM_NAME=quarvel_Kernel"};
    int error = 0;
    const pid_t pid = platform::Spawn(
        {"/proc/self/fd/" + std::to_string(kernel), Proj() + "Schiessanlage.wlp", "P", "B"}, options, error);
    close(options.outputFd);
    close(kernel);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(test_support::WaitUntilStopped(pid)) << ReadBytes(mTemp.File("kernel.txt"));
    const std::string proc = "/proc/" + std::to_string(pid);
    EXPECT_EQ(ReadBytes(proc + "/comm"), "quarvel_Kernel\n");
    const std::string commandLine = ReadBytes(proc + "/cmdline");
    EXPECT_EQ(commandLine.substr(0, commandLine.find('\0')), "quarvel_Kernel");
    // The arguments follow as they were given.
    EXPECT_NE(commandLine.find(std::string(1, '\0') + Proj() + "Schiessanlage.wlp" + '\0' + "P" + '\0' + "B" + '\0'),
              std::string::npos);
    kill(pid, SIGCONT);
    EXPECT_EQ(platform::WaitForChild(pid).exitCode, 0) << ReadBytes(mTemp.File("kernel.txt"));
}

// nobody puts a library of theirs under the name of one every program needs at its start
// ("libgcc_s.so.1") into a program folder everyone may write, before root starts the driver
// and the kernel from it, and into the "Bin/" folder of root's task 0001 while root's driver
// is held with its scripts written (where nobody may still write it): no program of root's
// loads it (it would leave a mark), and the run computes.
TEST_F(SharedTaskTree, ALibraryAnotherUserPutsBesideAProgramIsNotLoaded)
{
    const std::string foreignLibrary = mTemp.File("foreign.so");
    fs::copy_file(QUARVEL_FOREIGN_LIBRARY, foreignLibrary);
    fs::permissions(foreignLibrary, fs::perms(0644));
    const std::string mark = RootOnly() + "mark.txt";
    fs::permissions(Proj(), fs::perms(0777));
    fs::permissions(mTemp.File("prog"), fs::perms(0777));
    const auto plant = [&foreignLibrary](const std::string& folder) {
        return test_support::RunAsNobody([&] {
            const std::string library = ReadBytes(foreignLibrary);
            const std::string file = folder + "libgcc_s.so.1";
            const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0755);
            const bool written =
                fd >= 0 && write(fd, library.data(), library.size()) == static_cast<ssize_t>(library.size());
            return fd >= 0 && close(fd) == 0 && written ? 0 : 1;
        });
    };
    ASSERT_EQ(plant(mTemp.File("prog/")), 0) << "nobody could not put their library into the program folder";
    // Started from that folder (with too few parameters: the run needs the installation's
    // ballistics library, which is not loaded from a folder others may write either).
    for (const char* program : {"MultiQuarvel", "quarvel_Kernel"}) {
        SCOPED_TRACE(program);
        platform::SpawnOptions options;
        options.outputFd = open(mTemp.File("program.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        options.environment = {"QUARVEL_TEST_FOREIGN_MARK=" + mark};
        const platform::SpawnResult result = platform::SpawnAndWait({mTemp.File("prog/") + program}, options);
        close(options.outputFd);
        EXPECT_EQ(result.exitCode, 1) << ReadBytes(mTemp.File("program.txt"));
    }
    EXPECT_FALSE(fs::exists(mark)) << "a program loaded nobody's library beside it: " << ReadBytes(mark);
    fs::remove(mTemp.File("prog/libgcc_s.so.1"));
    fs::permissions(mTemp.File("prog"), fs::perms(0755));
    const pid_t driver =
        StartHeldAt(platform::kStopDriverScriptsWritten, Proj(), {"QUARVEL_TEST_FOREIGN_MARK=" + mark});
    ASSERT_GT(driver, 0) << ReadBytes(mTemp.File("console.txt"));
    // Where the task tree is root's alone, nobody cannot put it there at all.
    plant(Tasks("0001/Bin/"));
    EXPECT_EQ(Continue(driver), 0) << mConsole;
    EXPECT_FALSE(fs::exists(mark)) << "root's programs loaded nobody's library: " << ReadBytes(mark);
    EXPECT_TRUE(fs::exists(Proj() + "Ausgabe/Resultate/Schiessanlage_LAE.wlm")) << mConsole;
}

// Before root's driver fills its tree, nobody tries to put links to root's private notes and
// pipes at the names of the temporaries that driver used to write its scripts and copies
// under ("<name>.~quarvel<driver's id>.part"): the tree is root's alone, so none can be put
// there; the run computes, and root's notes stay as they were.
TEST_F(SharedTaskTree, TemporariesAtNamesAnotherUserTookAreNotWrittenThrough)
{
    const pid_t driver = StartHeldAt(platform::kStopDriverTreeMade);
    ASSERT_GT(driver, 0) << ReadBytes(mTemp.File("console.txt"));
    const std::string mark = ".~quarvel" + std::to_string(driver) + ".part";
    const std::vector<std::string> links = {Tasks("MultiRun.bat" + mark), Tasks("0001/Bin/quarvel_Kernel" + mark),
                                            Tasks("0001/Inp/Bodenbedeckung.dat" + mark)};
    const std::vector<std::string> pipes = {Tasks("MultiKill.bat" + mark), Tasks("0002/Bin/quarvel_Kernel" + mark),
                                            Tasks("0002/MultiRunSub.bat" + mark)};
    // How many of the entries nobody could put there.
    EXPECT_EQ(test_support::RunAsNobody([&] {
                  int put = 0;
                  for (const std::string& link : links) {
                      put += symlink(mNotes.c_str(), link.c_str()) == 0 ? 1 : 0;
                  }
                  for (const std::string& pipe : pipes) {
                      put += mkfifo(pipe.c_str(), 0666) == 0 ? 1 : 0;
                  }
                  return put;
              }),
              0);
    EXPECT_EQ(Continue(driver), 0) << mConsole;
    EXPECT_EQ(ReadBytes(mNotes), kNotes) << "root's notes were written through a link";
    EXPECT_EQ(ModeOf(mNotes), S_IFREG | 0600U);
    for (const std::string& name : links) {
        EXPECT_EQ(ModeOf(name), 0U) << name;
    }
    for (const std::string& name : pipes) {
        EXPECT_EQ(ModeOf(name), 0U) << name;
    }
    EXPECT_TRUE(fs::exists(Proj() + "Ausgabe/Resultate/Schiessanlage_LAE.wlm")) << mConsole;
}

// nobody puts the ground cover's grid or twin beside the example's polygons (rock in every
// cell), before root's driver starts or while it is held with its task tree made and not yet
// filled, in a project folder everyone may write, a sticky one and one of nobody's group.
// Another user's grid is neither read by the driver's reading of the project nor copied into
// the tasks' tree: the run ends naming it and whose it is, with the kernel's code of a refused
// input. Another user's twin is neither read nor copied as root's: the run's grids are those
// of the run without it.
TEST_F(SharedTaskTree, AGridOrTwinAnotherUserPutsBesideTheGroundCoverIsNeitherReadNorCopied)
{
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const std::string mark = RootOnly() + "mark.txt";
    const std::string grid = Proj() + "Bodenbedeckung.asc";
    const std::string twin = Proj() + "Bodenbedeckung.dat";
    const std::string results = Proj() + "Ausgabe/Resultate/";
    const auto layers = [&results] {
        std::map<std::string, std::vector<std::string>> all;
        for (const auto& entry : fs::directory_iterator(results)) {
            if (entry.path().extension() == ".wlm") {
                all[entry.path().filename().string()] = driver_test::Layers(ReadBytes(entry.path()));
            }
        }
        return all;
    };
    // Root's run without them: its grids, and the twin its reading of the project made.
    ASSERT_EQ(RunDriverMarking(mark).exitCode, 0) << mConsole;
    const std::map<std::string, std::vector<std::string>> reference = layers();
    ASSERT_FALSE(reference.empty());
    const std::string rootsTwin = ReadBytes(twin);
    ASSERT_GT(rootsTwin.size(), 24U);
    const std::string rockTwin = kernel_test::RockTwinOf(rootsTwin);
    const std::string refusal = platform::Cp1252ToUtf8(
        UntrustedBesideFileText(grid, {platform::EUntrusted::ForeignFile, "", nobody->pw_uid}));

    for (const mode_t mode : {mode_t{0777}, mode_t{01777}, mode_t{02775}}) {
        for (const bool isGrid : {true, false}) {
            for (const char* point : {static_cast<const char*>(nullptr), platform::kStopDriverTreeMade}) {
                SCOPED_TRACE(std::string(isGrid ? "grid" : "twin") + (point ? " put at " : " put before the run") +
                             (point ? point : "") +
                             (mode == 0777    ? " in everyone's project"
                              : mode == 01777 ? " in a sticky project"
                                              : " in a group's project"));
                // As root's first run left the project; a group's folder is nobody's group's.
                ASSERT_EQ(chown(Proj().c_str(), static_cast<uid_t>(-1), mode == 02775 ? nobody->pw_gid : 0), 0);
                ASSERT_EQ(chmod(Proj().c_str(), mode), 0);
                fs::remove(grid);
                ASSERT_EQ(kernel_test::PutBeside(twin, rootsTwin, 0644, false), 0);
                for (const auto& [name, kept] : reference) {
                    fs::remove(results + name);
                }
                const std::string file = isGrid ? grid : twin;
                const std::string bytes = isGrid ? kernel_test::ExampleRockGrid() : rockTwin;
                // Only a sticky folder keeps nobody from replacing root's twin.
                const int expectedPut = !isGrid && mode == 01777 ? 2 : 0;
                int code = -1;
                if (point == nullptr) {
                    EXPECT_EQ(kernel_test::PutBeside(file, bytes, 0644, true), expectedPut);
                    code = RunDriverMarking(mark).exitCode;
                } else {
                    const pid_t driver = StartHeldAt(point, Proj(), {"QUARVEL_TEST_FOREIGN_MARK=" + mark});
                    ASSERT_GT(driver, 0) << ReadBytes(mTemp.File("console.txt"));
                    EXPECT_EQ(kernel_test::PutBeside(file, bytes, 0644, true), expectedPut);
                    code = Continue(driver);
                }
                for (const char* task : {"0001", "0002"}) {
                    const std::string copy = Tasks(std::string(task) + "/Inp/" + fs::path(file).filename().string());
                    EXPECT_FALSE(fs::exists(copy) && ReadBytes(copy) == bytes) << "nobody's file copied as root's";
                }
                if (isGrid) {
                    EXPECT_EQ(code, 4) << mConsole;
                    EXPECT_TRUE(mConsole.find(refusal) != std::string::npos) << refusal << "\n" << mConsole;
                } else {
                    EXPECT_EQ(code, 0) << mConsole;
                    EXPECT_TRUE(layers() == reference) << "root's grids as without nobody's twin\n" << mConsole;
                }
            }
        }
    }
    EXPECT_FALSE(fs::exists(mark));
}

// Root's driver started from a program folder, with the kernel a path file names: nobody
// writes the path file into a sticky program folder that has none (it names nobody's own
// kernel), puts their own kernel path file there (it names the settings every task takes),
// replaces the kernel in a program folder that everyone may write, or puts their
// own kernel, ballistics library or the library's projectile table (beside root's library)
// into a sticky kernel folder that has none. No file another user can have put there is read
// as the path file, run as the kernel, or loaded or copied as the library or its table (the
// example's rifle stand needs them, so the project is refused in the words and with the code
// of the kernel's reading, as the kernels would refuse it): the run says which file, whose it
// is or which folder others may write, and what to do; nobody's program never runs (it would
// leave a mark). Nor is a table the tasks' kernels read from the run's copy copied when nobody
// put it into a sticky kernel folder that had none (the weapons) or everyone may change it (a
// weather profile). Every run ends before anything is made in the project.
TEST_F(SharedTaskTree, AProgramLibraryOrPathFileAnotherUserCanHavePutThereIsNeitherReadNorRunNorCopied)
{
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const std::string offen = mTemp.File("offen/");
    fs::create_directory(offen);
    fs::permissions(offen, fs::perms(01777));
    const std::string prog = mTemp.File("prog/");
    const std::string mark = RootOnly() + "mark.txt";
    const std::string program = "#!/bin/sh\nid > '" + mark + "'\n";
    const std::string foreignLibrary = mTemp.File("foreign.so");
    fs::copy_file(QUARVEL_FOREIGN_LIBRARY, foreignLibrary);
    fs::permissions(foreignLibrary, fs::perms(0644));
    // A copy of the program folder at `folder` (without the driver and its path file),
    // `owner`'s, with the mode `mode`.
    const auto copyOfPrograms = [&](const std::string& folder, uid_t owner, fs::perms mode) {
        fs::create_directory(folder);
        for (const auto& entry : fs::directory_iterator(prog)) {
            const std::string name = entry.path().filename().string();
            if (name != "MultiQuarvel" && name != "Paths.txt" && name != "Version.txt") {
                fs::copy(entry.path(), folder + name, fs::copy_options::recursive);
            }
        }
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            EXPECT_EQ(lchown(entry.path().c_str(), owner, static_cast<gid_t>(-1)), 0);
        }
        EXPECT_EQ(chown(folder.c_str(), owner, static_cast<gid_t>(-1)), 0);
        fs::permissions(folder, mode);
    };
    // nobody's file `file` with `bytes`: made new, or over what stands there by a rename.
    const auto putAsNobody = [](const std::string& file, const std::string& bytes) {
        return test_support::RunAsNobody([&] {
            const std::string own = file + ".neu";
            const int fd = open(own.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0755);
            const bool written = fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
            return fd >= 0 && close(fd) == 0 && written && rename(own.c_str(), file.c_str()) == 0 ? 0 : 1;
        });
    };
    const std::string canonicalProg = fs::canonical(prog).string() + "/";
    const std::string kernelPaths = ReadBytes(prog + "PathsQuarvel.txt");
    const std::string weapons = ReadBytes(prog + "Waffen.txt");
    const std::string kernels = offen + "kern/";
    const std::string library = offen + "bal/";
    const std::string table = offen + "tab/";
    const std::string canonicalTable = fs::canonical(offen).string() + "/tab/";
    struct RRow {
        const char* name;
        std::function<void()> arrange;
        std::string refused;    // the file refused
        platform::RUntrusted why;
        int exitCode;           // 1: refused before its tasks; 4: the kernel's reading refuses the project
        bool projectAsFound = false; // refused before anything is made in the project
        const char* source = nullptr; // the source whose weapon needs the library refused
    };
    const RRow rows[] = {
        {"nobody's path file in a sticky program folder names nobody's kernel",
         [&] {
             fs::remove(prog + "Paths.txt");
             fs::permissions(prog, fs::perms(01777));
             copyOfPrograms(offen + "fremd/", nobody->pw_uid, fs::perms(0755));
             ASSERT_EQ(putAsNobody(offen + "fremd/quarvel_Kernel", program), 0);
             ASSERT_EQ(putAsNobody(prog + "Paths.txt", "last.wlp\r\n" + offen + "fremd/\r\n"), 0);
         },
         canonicalProg + "Paths.txt", {platform::EUntrusted::ForeignFile, "", nobody->pw_uid}, 1, true},
        {"root's path file in a program folder everyone may write, nobody's program over the kernel",
         [&] {
             fs::permissions(prog, fs::perms(0777));
             ASSERT_EQ(putAsNobody(prog + "quarvel_Kernel", program), 0);
         },
         canonicalProg + "Paths.txt", {platform::EUntrusted::OthersWriteFolder, canonicalProg, 0}, 1, true},
        {"nobody's kernel path file in a sticky program folder names the settings of root's tasks",
         [&] {
             fs::permissions(prog, fs::perms(01777));
             fs::remove(prog + "PathsQuarvel.txt");
             ASSERT_EQ(putAsNobody(prog + "PathsQuarvel.txt", kernelPaths), 0);
         },
         prog + "PathsQuarvel.txt", {platform::EUntrusted::ForeignFile, "", nobody->pw_uid}, 1, true},
        {"nobody's program as the kernel in a sticky kernel folder that has none",
         [&] {
             copyOfPrograms(kernels, 0, fs::perms(01777));
             fs::remove(kernels + "quarvel_Kernel");
             ASSERT_EQ(putAsNobody(kernels + "quarvel_Kernel", program), 0);
             mTemp.Write("prog/Paths.txt", "last.wlp\r\n" + kernels + "\r\n");
         },
         kernels + "quarvel_Kernel", {platform::EUntrusted::ForeignFile, "", nobody->pw_uid}, 1, true},
        {"nobody's library in a sticky kernel folder that has none",
         [&] {
             copyOfPrograms(library, 0, fs::perms(01777));
             fs::remove(library + "baldll_kivo.so");
             ASSERT_EQ(putAsNobody(library + "baldll_kivo.so", ReadBytes(foreignLibrary)), 0);
             mTemp.Write("prog/Paths.txt", "last.wlp\r\n" + library + "\r\n");
         },
         library + "baldll_kivo.so", {platform::EUntrusted::ForeignFile, "", nobody->pw_uid}, 4, true, "Stand 300m"},
        {"nobody's projectile table beside root's library in a sticky kernel folder that has none",
         [&] {
             copyOfPrograms(table, 0, fs::perms(01777));
             fs::remove(table + "baldll_kivo.txt");
             ASSERT_EQ(putAsNobody(table + "baldll_kivo.txt", ReadBytes(prog + "baldll_kivo.txt")), 0);
             mTemp.Write("prog/Paths.txt", "last.wlp\r\n" + table + "\r\n");
         },
         canonicalTable + "baldll_kivo.txt", {platform::EUntrusted::ForeignFile, "", nobody->pw_uid}, 4, true,
         "Stand 300m"},
        {"nobody's weapons table in a sticky kernel folder that has none",
         [&] {
             fs::permissions(prog, fs::perms(01777));
             fs::remove(prog + "Waffen.txt");
             ASSERT_EQ(putAsNobody(prog + "Waffen.txt", weapons), 0);
         },
         prog + "Waffen.txt", {platform::EUntrusted::ForeignFile, "", nobody->pw_uid}, 1, true},
        {"root's weather profile that everyone may write, beside the ones the run takes",
         [&] { fs::permissions(prog + "meteo/SP_L1.txt", fs::perms(0666)); },
         prog + "meteo/SP_L1.txt", {platform::EUntrusted::OthersWriteFile, "", 0}, 1, true},
    };
    const std::string paths = ReadBytes(prog + "Paths.txt");
    const std::string kernel = mTemp.File("quarvel_Kernel");
    fs::copy_file(prog + "quarvel_Kernel", kernel);
    for (const RRow& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(Proj() + "TempTasks");
        fs::remove(mark);
        fs::permissions(prog, fs::perms(0755));
        fs::remove(prog + "Paths.txt");
        mTemp.Write("prog/Paths.txt", paths);
        fs::remove(prog + "PathsQuarvel.txt");
        mTemp.Write("prog/PathsQuarvel.txt", kernelPaths);
        fs::remove(prog + "quarvel_Kernel");
        fs::copy_file(kernel, prog + "quarvel_Kernel");
        fs::remove(prog + "Waffen.txt");
        mTemp.Write("prog/Waffen.txt", weapons);
        fs::permissions(prog + "meteo/SP_L1.txt", fs::perms(0644));
        row.arrange();
        ASSERT_FALSE(HasFatalFailure());
        const std::string before = ProjectListing(true);
        const platform::SpawnResult result = RunDriverMarking(mark);
        EXPECT_FALSE(fs::exists(mark)) << "root's run ran nobody's code: " << ReadBytes(mark) << mConsole;
        const std::string untrusted = UntrustedFileText(row.refused, row.why);
        // A library a weapon needs is refused in the words of the kernel's reading.
        const std::string refusal = platform::Cp1252ToUtf8(
            row.source == nullptr ? untrusted : Format(msg4080, {row.source}) + " " + untrusted);
        EXPECT_NE(mConsole.find(refusal), std::string::npos) << refusal << "\n" << mConsole;
        EXPECT_EQ(result.exitCode, row.exitCode) << mConsole;
        EXPECT_FALSE(fs::exists(Tasks("0001"))) << "nothing was copied for root's run\n" << mConsole;
        if (row.projectAsFound) {
            // Refused before anything is made: no task tree, no output folder, nothing removed.
            EXPECT_EQ(ProjectListing(true), before) << mConsole;
        }
    }
    fs::permissions(prog, fs::perms(0755));
    EXPECT_EQ(ReadBytes(mNotes), kNotes);
}

// nobody puts their own ballistics library into a sticky kernel folder that has none, and
// root's project has no weapon that needs one (the rifle stand shoots the pistol): the run
// computes beside it as it would without a library, and nobody's library is never loaded (it
// would leave a mark).
TEST_F(SharedTaskTree, AProjectWhoseWeaponsNeedNoLibraryRunsBesideALibraryAnotherUserPutThere)
{
    const std::string mark = RootOnly() + "mark.txt";
    const std::string foreignLibrary = mTemp.File("foreign.so");
    fs::copy_file(QUARVEL_FOREIGN_LIBRARY, foreignLibrary);
    fs::permissions(foreignLibrary, fs::perms(0644));
    const std::string kernels = mTemp.File("offen/");
    fs::create_directory(kernels);
    for (const auto& entry : fs::directory_iterator(mTemp.File("prog"))) {
        const std::string name = entry.path().filename().string();
        if (name != "MultiQuarvel" && name != "Paths.txt" && name != "Version.txt" && name != "baldll_kivo.so") {
            fs::copy(entry.path(), kernels + name, fs::copy_options::recursive);
        }
    }
    fs::permissions(kernels, fs::perms(01777));
    ASSERT_EQ(test_support::RunAsNobody([&] {
                  const std::string bytes = ReadBytes(foreignLibrary);
                  const int fd = open((kernels + "baldll_kivo.so").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0755);
                  const bool written = fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
                  return fd >= 0 && close(fd) == 0 && written ? 0 : 1;
              }),
              0);
    fs::remove(mTemp.File("prog/Paths.txt"));
    mTemp.Write("prog/Paths.txt", "last.wlp\r\n" + kernels + "\r\n");
    std::string project = ReadBytes(Proj() + "Schiessanlage.wlp");
    const std::size_t rifle = project.find("\tGP90");
    ASSERT_NE(rifle, std::string::npos);
    project.replace(rifle, 5, "\tPI09");
    fs::remove(Proj() + "Schiessanlage.wlp");
    mTemp.Write("proj/Schiessanlage.wlp", project);
    const platform::SpawnResult result = RunDriverMarking(mark);
    EXPECT_EQ(result.exitCode, 0) << mConsole;
    EXPECT_FALSE(fs::exists(mark)) << "root's run loaded nobody's library: " << ReadBytes(mark);
    EXPECT_TRUE(fs::exists(Proj() + "Ausgabe/Resultate/Schiessanlage_LAE.wlm")) << mConsole;
}

// The task tree of root's run with the umask 077 on a project and a parameter file only root
// may read (0600), and with the umask 022 on the same private files: the tree is root's alone
// for writing, and no one else may read more of it than the umask and the project's own file
// let them: with 077 nothing at all, with 022 the folders and programs but no copy of the
// project's or the parameters' text. The kernels' logs, status files and grids follow the umask.
TEST_F(SharedTaskTree, TheTaskTreeGivesNoMoreReadAccessThanTheUmaskAndTheProjectsFile)
{
    fs::permissions(Proj() + "Schiessanlage.wlp", fs::perms(0600));
    fs::permissions(Proj() + "Parameter.txt", fs::perms(0600));
    struct RRow {
        const char* name;
        mode_t umask;
        fs::perms project;
    };
    const RRow rows[] = {{"umask 077 in a project everyone may write", 077, fs::perms(0777)},
                         {"umask 022 in a sticky project", 022, fs::perms(01777)},
                         {"umask 002 in a group's project", 002, fs::perms(02775)}};
    for (const RRow& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(Proj() + "TempTasks");
        fs::remove_all(Proj() + "Ausgabe");
        fs::permissions(Proj(), row.project);
        const mode_t kept = umask(row.umask);
        const pid_t driver = StartHeldAt(platform::kStopDriverScriptsWritten);
        umask(kept);
        ASSERT_GT(driver, 0) << ReadBytes(mTemp.File("console.txt"));
        // Whether the entry holds a copy of the project's or the parameters' text.
        const auto holdsPrivateText = [](const fs::path& entry) {
            const std::string name = entry.filename().string();
            return name.ends_with(".wlp") || name == "Parameter.txt" || name == "PathsQuarvel.txt";
        };
        const auto expectModes = [&](const char* when) {
            SCOPED_TRACE(when);
            std::size_t entries = 0;
            for (const auto& entry : fs::recursive_directory_iterator(Tasks(""))) {
                struct stat info {};
                ASSERT_EQ(lstat(entry.path().c_str(), &info), 0);
                const mode_t others = info.st_mode & 077;
                if (entry.path().filename() == "MultiQuarvel.lock") {
                    // The lock's empty file: the user's alone whatever the umask, so that no other
                    // user can take or hold it (platform/FileLock).
                    EXPECT_EQ(info.st_size, 0) << entry.path();
                    EXPECT_EQ(info.st_mode & 07777, 0600U) << entry.path();
                } else if (row.umask == 077 || (S_ISREG(info.st_mode) && holdsPrivateText(entry.path()))) {
                    EXPECT_EQ(others, 0U) << entry.path();
                } else {
                    EXPECT_EQ(others & 022, 0U) << entry.path();
                }
                EXPECT_EQ(info.st_mode & (S_ISUID | S_ISGID), 0U) << entry.path();
                ++entries;
            }
            EXPECT_GT(entries, 20U);
        };
        expectModes("with the scripts written");
        EXPECT_EQ(ModeOf(Tasks("")) & 07777, row.umask == 077 ? 0700U : 0755U);
        EXPECT_EQ(ModeOf(Tasks("0001/Bin/quarvel_Kernel")) & 07777, row.umask == 077 ? 0700U : 0755U);
        EXPECT_EQ(Continue(driver), 0) << mConsole;
        EXPECT_TRUE(fs::exists(Tasks("Out/Schiessanlage0001_LAE.wlm"))) << mConsole;
        expectModes("after the run");
        // What the run leaves in the project's output folders (merged grids, logs, status files)
        // has the access the umask gives, the logs as the grids; in a project everyone may write
        // its output folders and what is new in them serve every user, as shared folders do.
        // Its lock is gone.
        const mode_t resultMode = row.project == fs::perms(0777) ? 0666 : 0666 & ~row.umask;
        std::size_t left = 0;
        for (const auto& entry : fs::recursive_directory_iterator(Proj() + "Ausgabe")) {
            if (entry.is_regular_file()) {
                EXPECT_EQ(ModeOf(entry.path().string()) & 07777, resultMode) << entry.path();
                ++left;
            }
        }
        EXPECT_GT(left, 2U);
        EXPECT_FALSE(fs::exists(Proj() + "Ausgabe/Resultate/Quarvel.lock"));
    }
}

// Root's driver on a project seen through a file system that reports one owner for every file
// (nobody's: a share mounted for one fixed owner) or one mode for all whose changes of access
// it ignores or refuses, seen by every user: the first run, a second run on the tree the first
// left, and the merge-only build on that tree. On the share of one owner, and on one of one
// mode that lets no one else write, each makes or takes its task tree, starts its kernels and
// merges their grids as on any folder (the tree an earlier run left is reported as nobody's as
// every file there). On a share of one mode that lets everyone write, every user could change
// the kernels and the path files the run starts from (seen through the share they may): the
// run prepares nothing there and names that cause, also for the tree a run on the folder itself
// left there. Where the machine cannot mount such a view (bindfs), the test is skipped.
TEST_F(SharedTaskTree, TheDriverRunsOnSharesThatReportOneOwnerOrOneModeForAll)
{
    const std::string view = mTemp.File("Anzeige");
    fs::create_directories(view);
    fs::copy_file(std::string(QUARVEL_BIN_DIR) + "/MultiQuarvelR", mTemp.File("prog/MultiQuarvelR"));
    struct RStep {
        const char* name;
        const char* program;
        bool treeLeftBelow; // the tree a run on a folder itself (not a view) left is put there first
    };
    const RStep steps[] = {{"the first run", "MultiQuarvel", false},
                           {"a second run on the tree the run before left", "MultiQuarvel", true},
                           {"the merge-only build on the tree the run before left", "MultiQuarvelR", false}};
    struct RView {
        std::vector<std::string> options;
        bool openToAll; // everyone may write every file, whatever access it is given
    };
    const RView views[] = {{{"--force-user=nobody"}, false},
                           {{"--chmod-ignore", "--perms=a+rwx"}, true},
                           {{"--chmod-deny", "--perms=a+rwx"}, true},
                           {{"--chmod-deny", "--perms=og-w"}, false}};
    const std::string pristine = mTemp.File("Vorlage");
    fs::copy(Proj(), pristine, fs::copy_options::recursive);
    const std::string leftTree = mTemp.File("Baum");
    const auto ProjectOutsideTheTree = [this] { return ProjectListing(false); };
    // Runs `program` on the project in `folder`; its exit code, its console in mConsole.
    const auto run = [this](const char* program, const std::string& folder) {
        platform::SpawnOptions options;
        options.workingFolder = folder;
        options.outputFd = open(mTemp.File("console.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const platform::SpawnResult ended =
            platform::SpawnAndWait({mTemp.File("prog/") + program, folder + "Schiessanlage.wlp", "R", "B"}, options);
        close(options.outputFd);
        mConsole = ReadBytes(mTemp.File("console.txt"));
        return ended.started ? ended.exitCode : -1;
    };
    for (const RView& shown : views) {
        std::string shownAs;
        for (const std::string& option : shown.options) {
            shownAs += option + " ";
        }
        SCOPED_TRACE(shownAs);
        fs::remove_all(Proj());
        fs::copy(pristine, Proj(), fs::copy_options::recursive);
        std::vector<std::string> argv = {"bindfs"};
        argv.insert(argv.end(), shown.options.begin(), shown.options.end());
        argv.insert(argv.end(), {"-o", "allow_other", Proj(), view});
        platform::SpawnOptions quiet;
        quiet.outputFd = open("/dev/null", O_WRONLY | O_CLOEXEC);
        const platform::SpawnResult mounted = platform::SpawnAndWait(argv, quiet);
        close(quiet.outputFd);
        if (!mounted.started || mounted.exitCode != 0) {
            GTEST_SKIP() << "this machine cannot mount a view of one owner or mode (bindfs)";
        }
        const std::string seen = view + "/";
        const std::string merged = seen + "Ausgabe/Resultate/Schiessanlage_LAE.wlm";
        const std::string refusal = platform::Cp1252ToUtf8(Format(msg4309g, {seen + "TempTasks/"}));
        for (const RStep& step : steps) {
            SCOPED_TRACE(step.name);
            if (step.treeLeftBelow && shown.openToAll) {
                // The one the first view's runs left in the folder below it, or one run there.
                if (fs::exists(leftTree)) {
                    fs::copy(leftTree, Tasks(""), fs::copy_options::recursive);
                } else {
                    ASSERT_EQ(run("MultiQuarvel", Proj()), 0) << mConsole;
                }
            }
            const std::string subProject = ReadBytes(Tasks("0001/Schiessanlage0001.wlp"));
            fs::remove(merged);
            const std::string before = ProjectOutsideTheTree();
            const int exitCode = run(step.program, seen);
            EXPECT_EQ(mConsole.find("Resultat fehlt"), std::string::npos) << mConsole;
            EXPECT_EQ(mConsole.find("Kann Verzeichnis nicht erzeugen"), std::string::npos) << mConsole;
            EXPECT_EQ(mConsole.find("Kann Datei nicht erzeugen"), std::string::npos) << mConsole;
            if (shown.openToAll) {
                // Refused before anything is made or taken: the cause named, the tree as it was.
                EXPECT_EQ(exitCode, 1) << mConsole;
                EXPECT_NE(mConsole.find(refusal), std::string::npos) << refusal << "\n" << mConsole;
                // Neither another user's tree nor one to remove: removed, the next tree is so again.
                EXPECT_EQ(mConsole.find("geh\xC3\xB6rt dem Benutzer"), std::string::npos) << mConsole;
                EXPECT_EQ(mConsole.find("d\xC3\xBCrfen auch andere Benutzer"), std::string::npos) << mConsole;
                EXPECT_EQ(fs::exists(seen + "TempTasks"), step.treeLeftBelow || step.program != std::string("MultiQuarvel"));
                EXPECT_EQ(ReadBytes(Tasks("0001/Schiessanlage0001.wlp")), subProject);
                EXPECT_FALSE(fs::exists(merged)) << mConsole;
                // Nor the output folders or the ground cover's twin the run's checks make.
                EXPECT_EQ(ProjectOutsideTheTree(), before) << mConsole;
                continue;
            }
            // Every task computed and its grid read back by the driver.
            for (const char* grid : {"Out/Schiessanlage0001_LAE.wlm", "Out/Schiessanlage0002_LAE.wlm"}) {
                EXPECT_TRUE(fs::is_regular_file(seen + "TempTasks/" + grid)) << grid << "\n" << mConsole;
            }
            EXPECT_EQ(mConsole.find("Teilaufgaben"), std::string::npos) << mConsole;
            // The merged grids are put in place as one set.
            EXPECT_EQ(exitCode, 0) << mConsole;
            EXPECT_TRUE(fs::is_regular_file(merged)) << mConsole;
            EXPECT_TRUE(fs::is_regular_file(seen + "Ausgabe/Resultate/Schiessanlage_LAFmax.wlm")) << mConsole;
        }
        platform::SpawnAndWait({"fusermount", "-u", "-z", view}, {});
        if (!shown.openToAll && !fs::exists(leftTree)) {
            fs::copy(Tasks(""), leftTree, fs::copy_options::recursive);
        }
    }
}

} // namespace shared_task_tree_test
