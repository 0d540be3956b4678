// Two calculations on one output folder, as processes on a copy of the bundled example: the
// kernel holds the lock of its project's output folder for its run, a second kernel on the
// project (of the same user or another, or on another project that shares the folder) stops
// before it touches anything, and the first one's grids are those of a run alone. The first
// one is held at a named point of its run while the second one tries. Where the folder
// offers no locks, the run goes on and says once that a second one cannot be seen; a link in
// the lock file's place refuses the run.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileLock.h"
#include "platform/Spawn.h"
#include "platform/StopPoint.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/StoppedProgram.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using kernel_test::Contains;
using kernel_test::LinesOf;
using test_support::ReadBytes;
using test_support::TempFolder;

const std::string kRefused = "Fehler. Eine Berechnung, die dieses Ausgabeverzeichnis verwendet, l\xC3\xA4uft "
                             "bereits; das Verzeichnis ist gesperrt: ";
const std::string kNotLocked = "WARN: Das Ausgabeverzeichnis l\xC3\xA4sst sich nicht sperren; eine zweite "
                               "Berechnung in diesem Verzeichnis kann nicht erkannt werden: ";

const std::string kNotLockedLog = "WARN: Das Ausgabeverzeichnis l\xE4sst sich nicht sperren; eine zweite "
                                  "Berechnung in diesem Verzeichnis kann nicht erkannt werden: ";

// Whether the folder holds a file whose name ends with `extension`.
bool Holds(const std::string& folder, const std::string& extension)
{
    std::error_code error;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        if (it->path().filename().string().ends_with(extension)) {
            return true;
        }
    }
    return false;
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Every file under `folder` with its bytes, by path below it.
std::map<std::string, std::string> Tree(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).string()] = ReadBytes(entry.path());
        }
    }
    return files;
}

// A grid's lines from its map group on: what the cells say, without the program-info block
// and its times.
std::vector<std::string> Maps(const std::string& grid)
{
    const std::vector<std::string> lines = LinesOf(grid);
    const auto first = std::find(lines.begin(), lines.end(), kernel_test::kMarker + kernel_test::kMarker +
                                                                 kernel_test::kMarker + "L\xE4rmkarten");
    return {first, lines.end()};
}

class OutputLock : public ::testing::Test {
protected:
    void SetUp() override
    {
        kernel_test::CopyExample(Prog(), Proj());
        // A coarser map than the example's keeps the runs short.
        std::string project = ReadBytes(Proj() + "Schiessanlage.wlp");
        const std::string raster = kernel_test::kMarker + "Raster" + kernel_test::kMarker + "\t20";
        ASSERT_TRUE(Contains(project, raster));
        project.replace(project.find(raster), raster.size(), raster.substr(0, raster.size() - 2) + "40");
        mTemp.Write("Projekt/Schiessanlage.wlp", project);
    }

    std::string Prog() const { return mTemp.File("Programm/"); }
    std::string Proj() const { return mTemp.File("Projekt/"); }
    std::string Results() const { return Proj() + "Ausgabe/Resultate/"; }
    std::string LockFile() const { return Results() + platform::kOutputLockFileName; }
    std::vector<std::string> Kernel() const
    {
        return {Prog() + "quarvel_Kernel", Proj() + "Schiessanlage.wlp", "R", "B"};
    }

    int Run(const std::vector<std::string>& environment = {}) { return RunOn(Kernel(), false, environment); }

    // The kernel `argv` to its end, as the test's user or as another; its console in mConsole.
    int RunOn(const std::vector<std::string>& argv, bool asAnotherUser,
              const std::vector<std::string>& environment = {})
    {
        const std::string consoleFile = mTemp.File("console.txt");
        const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        platform::SpawnOptions options;
        options.outputFd = fd;
        options.workingFolder = Proj();
        options.environment = environment;
        const int code = test_support::RunProgramAs(argv, options, asAnotherUser);
        close(fd);
        mConsole = ReadBytes(consoleFile);
        return code;
    }

    // A kernel on the project that stops itself at `point`, its console in "first.txt"; -1
    // when it could not start, or when it ended before it came to the point.
    pid_t StartFirstUntil(const char* point)
    {
        const int fd = open(mTemp.File("first.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        platform::SpawnOptions options;
        options.outputFd = fd;
        options.workingFolder = Proj();
        options.environment = {test_support::StopAt(point)};
        int error = 0;
        const pid_t pid = platform::Spawn(Kernel(), options, error);
        close(fd);
        return pid > 0 && test_support::WaitUntilStopped(pid) ? pid : -1;
    }

    // Lets the held first kernel go on to its end; its exit code.
    int FinishFirst(pid_t first)
    {
        kill(first, SIGCONT);
        return platform::WaitForChild(first).exitCode;
    }

    // The cells of the run's two grids.
    std::map<std::string, std::vector<std::string>> Grids() const
    {
        std::map<std::string, std::vector<std::string>> grids;
        for (const char* kind : {"LAE", "LAFmax"}) {
            grids[kind] = Maps(ReadBytes(Results() + "Schiessanlage_" + kind + ".wlm"));
        }
        return grids;
    }

    TempFolder mTemp{"quarvel-output-lock"};
    std::string mConsole;
};

TEST_F(OutputLock, AHeldLockRefusesTheRunBeforeItTouchesAnything)
{
    ASSERT_EQ(Run(), 0) << mConsole;
    EXPECT_FALSE(fs::exists(LockFile())) << "a run leaves no lock file";
    const std::map<std::string, std::string> before = Tree(Proj());

    // Another calculation's lock, as a kernel or a driver holds it.
    platform::CFileLock other;
    ASSERT_EQ(other.Take(LockFile(), false), platform::CFileLock::Result::Taken);
    EXPECT_EQ(Run(), 2) << mConsole;
    EXPECT_EQ(Count(mConsole, kRefused + Results() + "\n"), 1U) << mConsole;
    std::map<std::string, std::string> after = Tree(Proj());
    after.erase(fs::relative(LockFile(), Proj()).string());
    EXPECT_TRUE(after == before) << "results, logs and status files stay as they were";
    other.Release();

    // With "DeleteOutput" a run clears the details folder, but not the lock it holds; a run
    // that is refused clears nothing: results put in the folder while the first one runs
    // stay.
    std::string parameters = ReadBytes(Proj() + "Parameter.txt");
    const std::size_t at = parameters.find("\r\nDeleteOutput ");
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = parameters.find("\r\n", at + 2);
    parameters.replace(at, end - at, "\r\nDeleteOutput     1 ");
    mTemp.Write("Projekt/Parameter.txt", parameters);
    const pid_t first = StartFirstUntil(platform::kStopKernelStarted);
    ASSERT_GT(first, 0) << ReadBytes(mTemp.File("first.txt"));
    for (const char* grid : {"Schiessanlage_LAE.wlm", "Schiessanlage_LAFmax.wlm"}) {
        const std::string name = "Ausgabe/Resultate/" + std::string(grid);
        ASSERT_EQ(before.count(name), 1U);
        mTemp.Write("Projekt/" + name, before.at(name));
    }
    const std::map<std::string, std::string> held = Tree(Proj());
    EXPECT_EQ(Run(), 2) << mConsole;
    EXPECT_EQ(Count(mConsole, kRefused + Results() + "\n"), 1U) << mConsole;
    EXPECT_TRUE(Tree(Proj()) == held) << "the results in the folder stay";
    EXPECT_EQ(FinishFirst(first), 0) << ReadBytes(mTemp.File("first.txt"));
}

TEST_F(OutputLock, ASecondKernelIsRefusedAndTheFirstsGridsAreThoseOfARunAlone)
{
    ASSERT_EQ(Run(), 0) << mConsole;
    const auto clean = Grids();
    ASSERT_GT(clean.at("LAE").size(), 30U);
    // A second project in the folder, whose results go to the same output folder.
    mTemp.Write("Projekt/Zweitanlage.wlp", ReadBytes(Proj() + "Schiessanlage.wlp"));
    // A project folder that several users write.
    const bool anotherUser = test_support::CanActAsAnotherUser();
    if (anotherUser) {
        fs::permissions(mTemp.Folder(), fs::perms(0755));
        test_support::OpenFoldersToAllUsers(Proj());
    }

    // The first kernel is held as soon as it has begun (holding the lock, its start-of-run
    // clearing done), and once it has written its mode's binary results.
    const struct {
        const char* moment;
        const char* point;
        const char* extension; // of a file the first one has written then
    } moments[] = {{"at the start", platform::kStopKernelStarted, nullptr},
                   {"after the mode's results", platform::kStopKernelModeWritten, ".ndx"}};
    const struct {
        const char* name;
        const char* project;
        bool otherUser;
        bool lockFileForItsMakerOnly; // as an older run made it
    } seconds[] = {
        {"the same project", "Schiessanlage.wlp", false, false},
        {"another project that shares the output folder", "Zweitanlage.wlp", false, false},
        {"another user", "Schiessanlage.wlp", true, false},
        {"another user, a lock file only its maker may write", "Schiessanlage.wlp", true, true},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.moment);
        const pid_t first = StartFirstUntil(moment.point);
        ASSERT_GT(first, 0) << ReadBytes(mTemp.File("first.txt"));
        EXPECT_TRUE(moment.extension == nullptr || Holds(Results(), moment.extension));
        for (const auto& second : seconds) {
            SCOPED_TRACE(second.name);
            if (second.otherUser && !anotherUser) {
                continue;
            }
            if (second.lockFileForItsMakerOnly) {
                fs::permissions(LockFile(), fs::perms(0644));
            }
            const std::map<std::string, std::string> held = Tree(Proj());
            EXPECT_EQ(RunOn({Prog() + "quarvel_Kernel", Proj() + second.project, "R", "B"}, second.otherUser), 2)
                << mConsole;
            // Another user's run names whose lock holds the folder.
            const std::string whose = second.otherUser ? " (gesperrt vom Benutzer root: " + LockFile() + ")" : "";
            EXPECT_EQ(Count(mConsole, kRefused + Results() + whose + "\n"), 1U) << mConsole;
            EXPECT_TRUE(Tree(Proj()) == held) << "the refused run touches nothing";
        }
        EXPECT_EQ(FinishFirst(first), 0) << ReadBytes(mTemp.File("first.txt"));
        EXPECT_TRUE(Grids() == clean) << "the first run's grids are those of a run alone";
        EXPECT_FALSE(fs::exists(LockFile()));
    }
}

TEST_F(OutputLock, WhereTheFolderOffersNoLocksTheRunGoesOnAndSaysSoOnce)
{
    // The programs are built with the sanitizers or not; a preloaded library comes before
    // their runtime either way.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions =
        "ASAN_OPTIONS=" + std::string(asan != nullptr && *asan != '\0' ? std::string(asan) + ":" : "") +
        "verify_asan_link_order=0";
    for (const int code : {ENOLCK, EOPNOTSUPP, ENOSYS}) {
        SCOPED_TRACE(code);
        fs::remove_all(Proj() + "Ausgabe/Log");
        EXPECT_EQ(Run({"LD_PRELOAD=" + std::string(QUARVEL_FLOCK_SHIM), asanOptions,
                       "QUARVEL_TEST_FLOCK_ERRNO=" + std::to_string(code)}),
                  0)
            << mConsole;
        EXPECT_EQ(Count(mConsole, kNotLocked + Results() + "\n"), 1U) << mConsole;
        // The logs are Windows-1252 text.
        EXPECT_EQ(Count(ReadBytes(Proj() + "Ausgabe/Log/SchiessanlageBasisLog.txt"), kNotLockedLog + Results()), 1U);
        EXPECT_TRUE(Contains(ReadBytes(Proj() + "Ausgabe/Log/SchiessanlageFinalLog.txt"),
                             "Warnungen zu Dateien:              1\r\n"));
        EXPECT_FALSE(fs::exists(LockFile())) << "no lock file is left where no lock was had";
        EXPECT_GT(Grids().at("LAE").size(), 30U);
    }
}

// A link named like the lock file (one that leads nowhere, or another user's in a project
// folder others may write) is no lock file, and may stand there to let a second run in: the
// run is refused before it touches anything, naming the link and the cause; the link stays
// and nothing is made where it leads.
TEST_F(OutputLock, ALinkInTheLockFilesPlaceRefusesTheRunNamingIt)
{
    const struct {
        const char* name;
        bool anotherUsers;
        std::string cause;
    } rows[] = {
        {"the user's own link", false, "der Name ist schon vergeben"},
        {"another user's link", true,
         "Verkn\xC3\xBCpfung eines anderen Benutzers in einem Verzeichnis, das auch andere beschreiben d\xC3\xBCrfen; "
         "sie wird nicht verfolgt"},
    };
    fs::create_directories(Results());
    if (test_support::CanActAsAnotherUser()) {
        fs::permissions(mTemp.Folder(), fs::perms(0755));
        test_support::OpenFoldersToAllUsers(Proj());
    }
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.anotherUsers && !test_support::CanActAsAnotherUser()) {
            continue;
        }
        const std::string target = Proj() + "anderswo/" + platform::kOutputLockFileName;
        const auto makeLink = [&] { return symlink(target.c_str(), LockFile().c_str()) == 0 ? 0 : 1; };
        ASSERT_EQ(row.anotherUsers ? test_support::RunAsNobody(makeLink) : makeLink(), 0);
        const std::map<std::string, std::string> before = Tree(Proj());
        EXPECT_EQ(Run(), 2) << mConsole;
        EXPECT_EQ(Count(mConsole, "Kann Datei nicht erzeugen: " + LockFile() + " (" + row.cause + ")\n"), 1U)
            << mConsole;
        EXPECT_TRUE(Tree(Proj()) == before) << "the refused run touches nothing";
        EXPECT_TRUE(fs::is_symlink(LockFile()));
        EXPECT_FALSE(fs::exists(Proj() + "anderswo"));
        fs::remove(LockFile());
    }
}

} // namespace
