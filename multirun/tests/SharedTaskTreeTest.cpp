// MultiQuarvel as a process on the bundled example in a project folder that other users may
// write, its task tree shared with them: the second user ("nobody", so the test runs as root)
// acts while root's driver is held at a moment of its run. Whatever that user puts at the
// names the driver writes, or swaps in after it wrote them, root's driver writes no file of
// root's elsewhere, waits on nothing, and runs no program but its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>
#include <filesystem>
#include <string>
#include <vector>

#include "multirun/tests/support/ExampleDriverFolders.h"
#include "multirun/tests/support/KernelRunOutput.h"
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

// nobody renames a script of theirs over "MultiRun.bat" right after root's driver has put it
// in place: the driver starts what it wrote, the kernels compute, and nobody's script never
// runs as root. The scripts root leaves for its user are root's alone to change.
TEST_F(SharedTaskTree, AScriptAnotherUserSwapsInIsNotRun)
{
    struct RTree {
        const char* name;
        fs::perms project;
        bool nobodysTree; // nobody ran the driver first: the task tree is theirs
    };
    const RTree trees[] = {{"sticky project, nobody's task tree", fs::perms(01777), true},
                           {"open project, root's task tree", fs::perms(0777), false}};
    for (const RTree& tree : trees) {
        SCOPED_TRACE(tree.name);
        fs::remove_all(Proj() + "TempTasks");
        fs::remove(RootOnly() + "ran.txt");
        fs::permissions(Proj(), tree.project);
        if (tree.nobodysTree) {
            ASSERT_EQ(test_support::RunAsNobody([&] {
                          const std::string root = Tasks("");
                          return mkdir(root.c_str(), 0777) == 0 && chmod(root.c_str(), 01777) == 0 ? 0 : 1;
                      }),
                      0);
        }
        const pid_t driver = StartHeldAt(platform::kStopDriverScriptsWritten);
        ASSERT_GT(driver, 0) << ReadBytes(mTemp.File("console.txt"));
        const std::string script = "#!/bin/sh\nid > '" + RootOnly() + "ran.txt'\n";
        const int swapped = test_support::RunAsNobody([&] {
            const std::string own = Tasks("Eigenes.sh");
            const int fd = open(own.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0755);
            const bool written = fd >= 0 && write(fd, script.data(), script.size()) == static_cast<ssize_t>(script.size());
            return written && close(fd) == 0 && rename(own.c_str(), Tasks("MultiRun.bat").c_str()) == 0 ? 0 : 1;
        });
        EXPECT_EQ(swapped, 0) << "nobody could not swap the script";
        EXPECT_EQ(Continue(driver), 0) << mConsole;
        EXPECT_FALSE(fs::exists(RootOnly() + "ran.txt")) << "root's driver ran nobody's script";
        EXPECT_TRUE(fs::exists(Proj() + "Ausgabe/Resultate/Schiessanlage_LAE.wlm")) << mConsole;
        for (const char* left : {"MultiKill.bat", "MultiAssemble.bat", "0001/MultiRunSub.bat"}) {
            EXPECT_EQ(ModeOf(Tasks(left)), S_IFREG | 0755U) << left << ": no other user may change it";
        }
    }
}

// While root's driver is held with its scripts written, nobody puts a program and a library of
// theirs where root's task 0001 has its kernel: over the kernel's copy, over the ballistics
// library's copy (both in an open project, where the task folders are everyone's), or as a
// whole task folder of their own in place of 0001, which they rename away (a sticky project
// whose task tree is nobody's), or links to root's private notes where the job of 0001 leaves
// its console output, its id and its exit status (an open project). Root's driver starts what
// it wrote and keeps to the files it made: nobody's code never runs (it would leave a mark),
// root's notes stay as they were, and the merged grids equal the kernel's run alone on the
// project.
TEST_F(SharedTaskTree, AProgramOrLibraryAnotherUserPutsInATaskFolderIsNotRun)
{
    enum class ESwap { Kernel, Library, TaskFolder, JobFiles };
    struct RRow {
        const char* name;
        fs::perms project;
        bool nobodysTree; // nobody ran the driver first: the task tree is theirs
        ESwap swap;
    };
    const RRow rows[] = {
        {"open project: nobody's program over the kernel's copy", fs::perms(0777), false, ESwap::Kernel},
        {"open project: nobody's library over the library's copy", fs::perms(0777), false, ESwap::Library},
        {"sticky project, nobody's tree: nobody's task folder in place of 0001", fs::perms(01777), true,
         ESwap::TaskFolder},
        {"open project: links to root's notes at the files the job of 0001 writes", fs::perms(0777), false,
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
        if (row.nobodysTree) {
            ASSERT_EQ(test_support::RunAsNobody([&] {
                          return mkdir(tasks.c_str(), 0777) == 0 && chmod(tasks.c_str(), 01777) == 0 ? 0 : 1;
                      }),
                      0);
        }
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
        EXPECT_EQ(acted, 0) << "nobody could not put their program in place";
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

// Before root's driver fills its tree, nobody puts links to root's private notes and pipes at
// the names of the temporaries that driver used to write its scripts and copies under
// ("<name>.~quarvel<driver's id>.part"): the run writes none of them, waits on none, and
// computes; root's notes stay as they were, the links and pipes as nobody left them.
TEST_F(SharedTaskTree, TemporariesAtNamesAnotherUserTookAreNotWrittenThrough)
{
    const pid_t driver = StartHeldAt(platform::kStopDriverTreeMade);
    ASSERT_GT(driver, 0) << ReadBytes(mTemp.File("console.txt"));
    const std::string mark = ".~quarvel" + std::to_string(driver) + ".part";
    const std::vector<std::string> links = {Tasks("MultiRun.bat" + mark), Tasks("0001/Bin/quarvel_Kernel" + mark),
                                            Tasks("0001/Inp/Bodenbedeckung.dat" + mark)};
    const std::vector<std::string> pipes = {Tasks("MultiKill.bat" + mark), Tasks("0002/Bin/quarvel_Kernel" + mark),
                                            Tasks("0002/MultiRunSub.bat" + mark)};
    ASSERT_EQ(test_support::RunAsNobody([&] {
                  for (const std::string& link : links) {
                      if (symlink(mNotes.c_str(), link.c_str()) != 0) {
                          return 1;
                      }
                  }
                  for (const std::string& pipe : pipes) {
                      if (mkfifo(pipe.c_str(), 0666) != 0) {
                          return 2;
                      }
                  }
                  return 0;
              }),
              0);
    EXPECT_EQ(Continue(driver), 0) << mConsole;
    EXPECT_EQ(ReadBytes(mNotes), kNotes) << "root's notes were written through a link";
    EXPECT_EQ(ModeOf(mNotes), S_IFREG | 0600U);
    for (const std::string& link : links) {
        EXPECT_TRUE(fs::is_symlink(link)) << link;
    }
    for (const std::string& pipe : pipes) {
        EXPECT_TRUE(S_ISFIFO(ModeOf(pipe))) << pipe;
    }
    EXPECT_TRUE(fs::exists(Proj() + "Ausgabe/Resultate/Schiessanlage_LAE.wlm")) << mConsole;
}

} // namespace shared_task_tree_test
