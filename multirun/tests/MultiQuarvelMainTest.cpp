// The driver programs run as processes on a temporary tree: a copy of MultiQuarvel and
// MultiQuarvelR with their "Paths.txt" and "Version.txt", a kernel folder whose kernel is a
// small stand-in shell script (it records its arguments, writes the stage status lines and
// the noise-map grids as the kernel does, or hangs until killed), and a project folder
// whose name holds a blank and a quote. Standard input is /dev/null throughout.
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "platform/CodePage.h"
#include "platform/FileLock.h"
#include "platform/SharedFiles.h"
#include "platform/Spawn.h"
#include "platform/StopPoint.h"
#include "platform/TempFiles.h"
#include "platform/tests/support/FileSizeLimit.h"
#include "platform/tests/support/ForeseenTemporaries.h"
#include "platform/tests/support/KilledFileSet.h"
#include "platform/tests/support/LeftTemporaries.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/SmallFileSystem.h"
#include "platform/tests/support/StoppedProgram.h"
#include "platform/tests/support/TempFolder.h"
#include "catalogues/tests/support/UnholdableProjects.h"
#include "multirun/ConsoleMultiQuarvel.h"
#include "multirun/tests/support/ExampleDriverFolders.h"
#include "multirun/tests/support/KernelRunOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;

const std::string M = "\xA8";

std::string Lines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// The stand-in kernel. Its current folder is the task's "Bin/"; the task tree's "Log/" and
// "Out/" are two folders up. One layer per run of equal source names in its sub-project.
const char* const kStandIn = R"SH(#!/bin/sh
sub=$(basename "$1" .wlp)
printf '%s\n' "$@" > ../args.txt
log=../../Log
out=../../Out
status() {
  printf '%s\t14.12.2026\t09:00\t100 %%\tZeitaufwand\t0.001 h\r\n' "$2" > "$log/$sub$1Status.tmp"
  mv "$log/$sub$1Status.tmp" "$log/$sub$1Status.txt"
}
status Basis 'Gestartet am'
case "$sub" in
  *"${STANDIN_HANG:-none}"*)
    echo $$ > ../standin.pid
    # The test that waits for it reads its id from this pipe.
    [ -z "${STANDIN_PIDS:-}" ] || echo $$ > "$STANDIN_PIDS"
    while :; do sleep 1; done ;;
  *"${STANDIN_FAIL:-none}"*)
    # What the kernel shows when its calculation stops: progress overwritten in place, the
    # reason, the prompt to press Enter (no line end) and the memory line.
    printf 'Laden von Dateien: Landkarte (Topo)... \n'
    printf '       1 von        4   25.0 %%\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b       2 von        4   50.0 %%\n'
    printf 'Es braucht die Ballistik DLL f\303\274r diese Waffe: Stand 300m.\n\n'
    printf 'Beenden mit Entertaste: \nDer Speicher wurde korrekt freigegeben.\n'
    status Basis 'Abgebrochen am'
    exit 4 ;;
  *"${STANDIN_WAIT:-none}"*)
    # Computes once the test writes a line into this pipe.
    read -r go < "$STANDIN_GO" ;;
esac
names=$(grep -a "^$(printf '\250')NAME$(printf '\250')" "../$sub.wlp" | cut -f2 | tr -d '\r' | uniq)
count=$(printf '%s\n' "$names" | grep -c .)
for kind in LAFmax LAE; do
  file="$out/${sub}_$kind.wlm"
  {
    printf 'Stand-in kernel\r\n'
    printf '%s\r\n' '--------------------------------------------------------------'
    printf 'Einzelschusspegel: %s\r\n' "$kind"
    printf '\r\n\250Start\250\r\n\r\n\r\n'
    printf '\250\250\250L\344rmkarten\r\n\250N\250\t1\r\n\r\n\250\250L\344rmkarten\r\n'
    printf '\250KoordW\250\t600000.0\r\n\250SizeX\250\t2\r\n\250SizeY\250\t2\r\n\250Karten\250\t%d\r\n' "$count"
    v=0
    printf '%s\n' "$names" | while IFS= read -r name; do
      v=$((v + 10))
      printf '\250Quelle\250\t%s\250\r\n\250Karte\250\t4\r\n\t%d\t%d\t%d\r\n\t-1000\r\n' "$name" $v $v $v
    done
    printf '\r\n%s\r\nappended project\r\n' '---------------------------------------------------------------------------------------'
  } > "$file.tmp"
  mv "$file.tmp" "$file"
done
status Basis 'Beendet am'
status Final 'Beendet am'
exit 0
)SH";

class MultiQuarvelProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string bin = mTemp.File("bin/");
        fs::create_directories(bin);
        for (const char* program : {"MultiQuarvel", "MultiQuarvelR"}) {
            fs::copy_file(std::string(QUARVEL_BIN_DIR) + "/" + program, bin + program);
        }
        mKernel = mTemp.File("kernel/");
        mProject = mTemp.File("Pro 'jekt/");
        mTemp.Write("bin/Paths.txt", Lines({"last.wlp", mKernel}));
        mTemp.Write("bin/Version.txt", Lines({"quarvel_Kernel.exe"}));
        const std::string kernel = mTemp.Write("kernel/quarvel_Kernel", kStandIn);
        chmod(kernel.c_str(), 0755);
        mTemp.Write("kernel/PathsQuarvel.txt",
                    Lines({"// path file of the test", "Parameter Quarvel.par", "Frequenztabellen Freq.txt",
                           "Oberflaechentypen Oberfl.txt", "Schallabsorption Absorption.txt",
                           "Schalldaemmung Daemmung.txt", "Oberflaechenstrukturen Strukturen.txt",
                           "Waffen Waffen.txt", "Flaechen-DB Bodentypen.txt", "Meteoprofile meteo",
                           "Logdateipfad Log", "Errdateipfad Log", "Statusdateipfad Log", "OutBasicPfad Out",
                           "OutMeteoPfad Out", "OutReflePfad Out", "OutWaldPfad Out", "OutDetailsPfad Out",
                           "Plotpfad Out"}));
        driver_test::WriteStandInInputs(mKernel, mProject);
        WriteParameters(2);
        mTemp.Write("Pro 'jekt/" + mNameUtf8 + ".wlp", Project());
    }

    void WriteParameters(int maxThreads)
    {
        std::string parameters = driver_test::ExampleParameters(maxThreads);
        const std::string keep = "DeleteOutput     0 ";
        const size_t at = parameters.find(keep);
        if (at != std::string::npos) {
            parameters.replace(at, keep.size(), "DeleteOutput     1 ");
        }
        mTemp.Write("Pro 'jekt/Quarvel.par", parameters);
    }

    // Sources A, B, C (a kernel refuses two elements of one name) on the example's terrain and
    // the other groups a kernel reads: a receiver, no obstacles, high screens or shooting
    // houses, the noise map.
    static std::string Project()
    {
        std::string text = Lines({"Front end", "", M + "Start" + M, "", "", M + M + M + "Globale_Daten",
                                  M + "N" + M + "\t1", "", M + M + "Globale_Daten", M + "Topo" + M + "\tdhm.txt",
                                  M + "Kartenbild" + M + "\t", M + "Prim\xE4rfl\xE4" "chen" + M + "\tFlaechen.txt",
                                  M + "Gebaeude" + M + "\t", "", M + M + M + "Quelle", M + "N" + M + "\t3"});
        for (const char* name : {"A", "B", "C"}) {
            text += Lines({"", M + M + "Quelle", M + "NAME" + M + "\t" + name, M + "KOOR" + M + "\t2612595\t1198500\t1.2",
                           M + "ZIEL" + M + "\t2612895\t1198500\t1", M + "WAFFE" + M + "\tPI09"});
        }
        // The names in the front end's spelling: the stand-in takes each "NAME" line for a
        // source.
        return text + Lines({"", M + M + M + "Empfangspunkt", M + "N" + M + "\t1", "", M + M + "Empfangspunkt",
                             M + "Name" + M + "\tE1" + M, M + "Geb\xE4ude" + M + "\t0", M + "Koor" + M + "\t2612600\t1198700\t1.5",
                             "", M + M + M + "Sch\xFCtzenhaus", M + "N" + M + "\t0", "", M + M + M + "Hochblende",
                             M + "N" + M + "\t0", "", M + M + M + "Hindernis", M + "N" + M + "\t0", "",
                             M + M + M + "L\xE4rmkarte", M + "N" + M + "\t1", "", M + M + "L\xE4rmkarte",
                             M + "Name" + M + "\tKarte" + M, M + "Raster" + M + "\t20", M + "H\xFC" "Boden" + M + "\t4",
                             M + "Koor" + M + "\t5", "\t2612500\t1198380", "\t2612720\t1198380",
                             "\t2612720\t1198600", "\t2612500\t1198600", "\t2612500\t1198380"})
            + "\r\n";
    }

    // Runs the program with the arguments (UTF-8), standard input /dev/null, its console
    // output into mConsole; the exit code.
    int Run(const std::string& program, const std::vector<std::string>& args)
    {
        std::vector<std::string> argv = {mTemp.File("bin/" + program)};
        argv.insert(argv.end(), args.begin(), args.end());
        const std::string consoleFile = mTemp.File("console.txt");
        const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        platform::SpawnOptions options;
        options.outputFd = fd;
        const platform::SpawnResult result = platform::SpawnAndWait(argv, options);
        close(fd);
        mConsole = ReadBytes(consoleFile);
        return result.started ? result.exitCode : -1;
    }

    std::string ProjectPath() const { return mProject + mNameUtf8 + ".wlp"; }
    std::string Tasks(const std::string& name) const { return mProject + "TempTasks/" + name; }
    std::string Out(const std::string& name) const { return mProject + "Out/" + name; }

    TempFolder mTemp {"quarvel-multi"};
    std::string mKernel;
    std::string mProject;
    // The project name with an umlaut, a dollar and a blank: Windows-1252 inside the
    // programs, UTF-8 on disk and on the command line.
    std::string mNameUtf8 = "Schiess pl\xC3\xA4tz$";
    std::string mConsole;
};

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A named pipe through which each hanging stand-in tells its process id (STANDIN_PIDS): the
// test waits in a read until the stand-ins it needs are there, however long they take.
class StandInIds {
public:
    explicit StandInIds(const std::string& pipe) : mPipe(pipe)
    {
        if (mkfifo(pipe.c_str(), 0600) == 0) {
            // Open for reading and writing: the open does not wait for a writer, and the reads
            // see no end of file between two stand-ins.
            mFd = open(pipe.c_str(), O_RDWR | O_CLOEXEC);
        }
        setenv("STANDIN_PIDS", pipe.c_str(), 1);
    }
    ~StandInIds()
    {
        unsetenv("STANDIN_PIDS");
        if (mFd >= 0) {
            close(mFd);
        }
        unlink(mPipe.c_str());
    }
    StandInIds(const StandInIds&) = delete;
    StandInIds& operator=(const StandInIds&) = delete;

    // Ends a wait in Next that no stand-in will end (the run ended without them).
    void Stop() const
    {
        if (mFd >= 0) {
            const char end = '\n';
            [[maybe_unused]] const ssize_t written = write(mFd, &end, 1);
        }
    }

    // The ids of the next `count` stand-ins that started hanging; fewer when the pipe failed
    // or Stop was called.
    std::vector<pid_t> Next(size_t count)
    {
        std::vector<pid_t> ids;
        std::string line;
        char c = 0;
        while (mFd >= 0 && ids.size() < count) {
            const ssize_t got = read(mFd, &c, 1);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            if (c == '\n') {
                if (line.empty()) {
                    break;
                }
                ids.push_back(static_cast<pid_t>(std::stol(line)));
                line.clear();
            } else {
                line += c;
            }
        }
        return ids;
    }

private:
    std::string mPipe;
    int mFd = -1;
};

// The grid from its start line on (the header holds times).
std::string Body(const std::string& grid)
{
    const size_t start = grid.find(M + "Start" + M);
    return start == std::string::npos ? std::string() : grid.substr(start);
}

TEST_F(MultiQuarvelProcess, FullRunSplitsStartsPollsAndMergesAndAssembleRepeatsTheMerge)
{
    ASSERT_EQ(Run("MultiQuarvel", {ProjectPath(), "R", "B"}), 0) << mConsole;
    EXPECT_TRUE(Contains(mConsole, "Die Berechnungen sind fertig und die Resultate sind gespeichert.")) << mConsole;

    // Two sub-projects (two tasks allowed): the first task takes the odd source.
    const std::string sub1 = mNameUtf8 + "0001.wlp";
    const std::string sub2 = mNameUtf8 + "0002.wlp";
    EXPECT_TRUE(fs::exists(Tasks("0001/" + sub1)));
    EXPECT_TRUE(fs::exists(Tasks("0002/" + sub2)));
    EXPECT_FALSE(fs::exists(Tasks("0003/" + mNameUtf8 + "0003.wlp")));
    const std::string project1 = ReadBytes(Tasks("0001/" + sub1));
    EXPECT_TRUE(Contains(project1, M + "Topo" + M + "\tInp/dhm.txt\r\n"));
    EXPECT_TRUE(Contains(project1, M + "N" + M + "\t2\r\n"));
    EXPECT_TRUE(Contains(ReadBytes(Tasks("0002/" + sub2)), M + "NAME" + M + "\tC\r\n"));

    // The kernel got exactly the sub-project and the parameters, one argument each.
    EXPECT_EQ(ReadBytes(Tasks("0001/args.txt")), "../" + sub1 + "\nR\nB\n");
    // Task settings, inputs, parameters and path file.
    EXPECT_TRUE(fs::exists(Tasks("0001/Inp/dhm.txt")));
    EXPECT_TRUE(fs::exists(Tasks("0001/Set/Waffen.txt")));
    EXPECT_TRUE(fs::exists(Tasks("0001/Set/Profil1.txt")));
    EXPECT_EQ(access(Tasks("0001/Bin/quarvel_Kernel").c_str(), X_OK), 0);
    const std::string parameters = ReadBytes(Tasks("0001/Par/Quarvel.par"));
    EXPECT_TRUE(Contains(parameters, "MaxThreads 0 (2)\r\n")) << parameters;
    EXPECT_TRUE(Contains(parameters, "DeleteOutput 0 (1)\r\n")) << parameters;
    EXPECT_TRUE(Contains(parameters, "FileNameNumbers 0 (0)\r\n")) << parameters;
    const std::string paths = ReadBytes(Tasks("0001/Bin/PathsQuarvel.txt"));
    for (const char* line : {"Parameter ./Par/Quarvel.par\r\n", "Waffen ../Set/Waffen.txt\r\n", "Meteoprofile ../Set/\r\n",
                             "Statusdateipfad ../Log/\r\n", "OutDetailsPfad ../Out/\r\n"}) {
        EXPECT_TRUE(Contains(paths, line)) << line;
    }
    EXPECT_EQ(ReadBytes(mProject + "Log/" + mNameUtf8 + "Status.txt"),
              "Fertig. Alle 2 von 2 Prozessen sind erfolgreich ausgef\xFChrt worden.\r\n");

    // The merged grids: task 1's header fields, the layers of all tasks in order.
    const std::string merged = ReadBytes(Out(mNameUtf8 + "_LAFmax.wlm"));
    EXPECT_TRUE(Contains(merged, "MultiQuarvel - Berechnungsresultate"));
    EXPECT_TRUE(Contains(merged, "Einzelschusspegel: LAFmax\r\n"));
    const std::string body = Body(merged);
    EXPECT_TRUE(Contains(body, M + "Karten" + M + "\t3\r\n"));
    const size_t a = body.find(M + "Quelle" + M + "\tA" + M + "\r\n");
    const size_t b = body.find(M + "Quelle" + M + "\tB" + M + "\r\n");
    const size_t c = body.find(M + "Quelle" + M + "\tC" + M + "\r\n");
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_NE(c, std::string::npos);
    EXPECT_TRUE(Contains(body, M + "Karte" + M + "\t4\r\n\t10\t10\t10\r\n\t-1000\r\n"));
    // The project, the path file and the parameter file are appended.
    EXPECT_TRUE(Contains(body, "Parameter Quarvel.par"));
    EXPECT_TRUE(Contains(body, "MaxThreads 2"));
    const std::string lae = ReadBytes(Out(mNameUtf8 + "_LAE.wlm"));
    EXPECT_TRUE(Contains(lae, "Einzelschusspegel: LAE\r\n"));

    // The assemble script runs the read-only build on the tree and writes the same grids.
    fs::remove(Out(mNameUtf8 + "_LAFmax.wlm"));
    const platform::SpawnResult assemble = platform::SpawnAndWait({"/bin/sh", Tasks("MultiAssemble.bat")});
    EXPECT_EQ(assemble.exitCode, 0);
    EXPECT_EQ(Body(ReadBytes(Out(mNameUtf8 + "_LAFmax.wlm"))), body);

    // The launch script the user keeps, run by hand (and waited for until its jobs end),
    // starts each task's kernel by its name in the task's folder.
    for (const std::string task : {"0001/", "0002/"}) {
        fs::remove(Tasks(task + "args.txt"));
        fs::remove(Tasks(task + "Kernel.exit"));
    }
    const platform::SpawnResult byHand =
        platform::SpawnAndWait({"/bin/sh", "-c", ". \"$0\" && wait", Tasks("MultiRun.bat")});
    EXPECT_EQ(byHand.exitCode, 0);
    EXPECT_EQ(ReadBytes(Tasks("0001/args.txt")), "../" + sub1 + "\nR\nB\n");
    EXPECT_EQ(ReadBytes(Tasks("0002/args.txt")), "../" + sub2 + "\nR\nB\n");
    EXPECT_EQ(ReadBytes(Tasks("0001/Kernel.exit")), "0\n");
    EXPECT_EQ(ReadBytes(Tasks("0002/Kernel.exit")), "0\n");
}

// The merge writes each grid whole beside its name: under a file-size limit (a write past
// it fails as on a full disk) the merge fails with the grid's name and leaves no partial grid.
TEST_F(MultiQuarvelProcess, AMergeWhoseWritesFailLeavesNoPartGrid)
{
    ASSERT_EQ(Run("MultiQuarvel", {ProjectPath(), "R", "B"}), 0) << mConsole;
    const std::string grid = Out(mNameUtf8 + "_LAFmax.wlm");
    const std::string whole = ReadBytes(grid);
    // A limit (in blocks of 512 bytes) that lets the grid itself be written and stops the
    // project, path and parameter files appended to it.
    const size_t appended = whole.find("Front end\r\n");
    ASSERT_NE(appended, std::string::npos);
    const size_t blocks = appended / 512 + 1;
    ASSERT_LT(blocks * 512, whole.size());
    fs::remove(grid);
    fs::remove(Out(mNameUtf8 + "_LAE.wlm"));

    const test_support::LimitedRun merge = test_support::RunWithFileSizeLimit(
        {mTemp.File("bin/MultiQuarvelR"), ProjectPath(), "R", "B"}, mTemp.Folder(), blocks);
    const std::string& console = merge.Console;
    EXPECT_EQ(merge.ExitCode, 4) << console;
    EXPECT_TRUE(Contains(console, "Schreibproblem mit: " + grid)) << console;
    EXPECT_FALSE(fs::exists(grid));
    for (const auto& entry : fs::directory_iterator(Out(""))) {
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
    }
}

TEST_F(MultiQuarvelProcess, AKilledKernelEndsTheRunWithTheAbortAndTheMissingResult)
{
    setenv("STANDIN_HANG", "0002", 1);
    StandInIds standIns(mTemp.File("standin.pids"));
    std::thread killer([&standIns] {
        // Waits for the hanging stand-in to tell its id, then kills it.
        for (const pid_t pid : standIns.Next(1)) {
            if (pid > 0) {
                kill(pid, SIGKILL);
            }
        }
    });
    const int code = Run("MultiQuarvel", {ProjectPath(), "R", "B"});
    standIns.Stop();
    killer.join();
    unsetenv("STANDIN_HANG");
    EXPECT_EQ(code, 4) << mConsole;
    EXPECT_EQ(ReadBytes(mProject + "Log/" + mNameUtf8 + "Status.txt"),
              "Fertig. Von 2 Prozessen sind 1 erfolgreich ausgef\xFChrt worden.\r\n");
    // The driver's error file ends with the error text (the abort line was replaced by it).
    EXPECT_TRUE(Contains(ReadBytes(mProject + "Log/" + mNameUtf8 + "Err.txt"), "\r\nResultat fehlt (oder l\xE4sst sich nicht lesen): "));
    EXPECT_TRUE(Contains(mConsole, "Resultat fehlt (oder l\xC3\xA4sst sich nicht lesen): ")) << mConsole;
    EXPECT_TRUE(Contains(mConsole, "MultiQuarvel Fehler.")) << mConsole;
    EXPECT_EQ(ReadBytes(Tasks("0002/Kernel.exit")), "137\n");
    EXPECT_FALSE(fs::exists(Out(mNameUtf8 + "_LAFmax.wlm")));
    // The killed kernel printed nothing itself; the task is named all the same.
    EXPECT_TRUE(Contains(mConsole.substr(mConsole.rfind("MultiQuarvel Fehler.")), "\n" + mNameUtf8 + "0002.wlp: "))
        << mConsole;
}

TEST_F(MultiQuarvelProcess, AFailingKernelIsNamedWithTheErrorLineOfItsConsole)
{
    setenv("STANDIN_FAIL", "0002", 1);
    const int code = Run("MultiQuarvel", {ProjectPath(), "R", "B"});
    unsetenv("STANDIN_FAIL");
    EXPECT_EQ(code, 4) << mConsole;
    const std::string reason = "Es braucht die Ballistik DLL f\xC3\xBCr diese Waffe: Stand 300m.";
    // The task's own console holds the reason ...
    ASSERT_TRUE(Contains(ReadBytes(Tasks("0002/Console.txt")), reason));
    // ... and the driver's message names the task and quotes it, after the missing result.
    const std::string named = mNameUtf8 + "0002.wlp: " + reason;
    const size_t error = mConsole.rfind("MultiQuarvel Fehler.");
    ASSERT_NE(error, std::string::npos) << mConsole;
    const size_t missing = mConsole.find("Resultat fehlt (oder l\xC3\xA4sst sich nicht lesen): ", error);
    EXPECT_NE(missing, std::string::npos) << mConsole;
    EXPECT_NE(mConsole.find(named + "\n", missing), std::string::npos) << mConsole;
    // The error file, in Windows-1252 like every text file of the programs.
    const std::string named1252 = "Schiess pl\xE4tz$0002.wlp: Es braucht die Ballistik DLL f\xFCr diese Waffe: Stand 300m.";
    EXPECT_TRUE(Contains(ReadBytes(mProject + "Log/" + mNameUtf8 + "Err.txt"), "\r\n" + named1252 + "\r\n"));
    EXPECT_FALSE(Contains(mConsole.substr(error), "0001.wlp: ")) << "the finished task is not named";
}

// A group whose count line holds no number of elements ends the run before anything of the
// task tree is made: the kernel refuses such a project, so the driver refuses it with the
// kernel's words and exit code, said once, in the run's closing lines. A negative count is
// no number of elements either, also for a group that then lists none.
TEST_F(MultiQuarvelProcess, ACountLineThatIsNoNumberStopsTheRunBeforeAnyTask)
{
    const std::string sources = M + M + M + "Quelle\r\n" + M + "N" + M + "\t3\r\n";
    const struct {
        const char* name;
        std::string from;
        std::string to;
    } rows[] = {
        {"word", sources, M + M + M + "Quelle\r\n" + M + "N" + M + "\tvier\r\n"},
        {"digits then letters", sources, M + M + M + "Quelle\r\n" + M + "N" + M + "\t4x\r\n"},
        {"empty", sources, M + M + M + "Quelle\r\n" + M + "N" + M + "\t\r\n"},
        {"negative", sources, M + M + M + "Quelle\r\n" + M + "N" + M + "\t-1\r\n"},
        {"beyond 32 bits", sources, M + M + M + "Quelle\r\n" + M + "N" + M + "\t99999999999\r\n"},
        {"negative, no elements", sources,
         M + M + M + "Hochblende\r\n" + M + "N" + M + "\t-1\r\n\r\n" + sources},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string project = Project();
        const size_t at = project.find(row.from);
        ASSERT_NE(at, std::string::npos);
        project.replace(at, row.from.size(), row.to);
        mTemp.Write("Pro 'jekt/" + mNameUtf8 + ".wlp", project);
        fs::remove_all(Tasks(""));
        // The kernel's codes for a project it refuses: faulty at the check of its files (2) or
        // a group it cannot read (4).
        const int code = Run("MultiQuarvel", {ProjectPath(), "R", "B"});
        EXPECT_TRUE(code == 2 || code == 4) << code << mConsole;
        // The refusal names the project, once: after the closing banner, not before it.
        const size_t banner = mConsole.find("MultiQuarvel Fehler.\n");
        ASSERT_NE(banner, std::string::npos) << mConsole;
        const std::string refusal = mConsole.substr(banner + 21, mConsole.find('\n', banner + 21) - banner - 21);
        EXPECT_TRUE(Contains(refusal, ProjectPath())) << mConsole;
        EXPECT_EQ(mConsole.find(refusal), banner + 21) << mConsole;
        // The project folder as it was: no task tree, no task folder with a kernel's copy.
        EXPECT_FALSE(fs::exists(Tasks(""))) << mConsole;
        EXPECT_EQ(ReadBytes(ProjectPath()), project);
    }
}

TEST_F(MultiQuarvelProcess, TitleBoxShowsTheDriversOwnAndTheLibrarysTexts)
{
    EXPECT_EQ(Run("MultiQuarvel", {ProjectPath(), "R"}), 1) << mConsole;
    // Right-aligned fields of 19 and 24, 15 and 28, 28 and 15 characters in a 53-column box.
    const std::string box = "|" + std::string(10, ' ') + "MultiQuarvel" + std::string(18, ' ') + "V1.6.0     |\n"
        + "|" + std::string(36, ' ') + "17.12.2025     |\n" + "|" + std::string(51, ' ') + "|\n" + "|" + std::string(7, ' ')
        + "basiert auf ZevodiRurade" + std::string(9, ' ') + "V7.1.0     |\n" + "|" + std::string(36, ' ')
        + "17.12.2025     |\n";
    EXPECT_TRUE(Contains(mConsole, box)) << mConsole;
}

TEST_F(MultiQuarvelProcess, KillScriptStopsThisRunOnlyAndSparesAProcessOfTheKernelsName)
{
    // A process of the kernel's name that this run did not start.
    fs::create_directories(mTemp.File("foreign"));
    fs::copy_file("/bin/sleep", mTemp.File("foreign/quarvel_Kernel"));
    int error = 0;
    const pid_t foreign = platform::Spawn({mTemp.File("foreign/quarvel_Kernel"), "60"}, {}, error);
    ASSERT_GT(foreign, 0);

    setenv("STANDIN_HANG", "00", 1);
    StandInIds standIns(mTemp.File("standin.pids"));
    std::thread killer([this, &standIns] {
        // Both stand-ins hang: the kill script runs once they have told their ids.
        standIns.Next(2);
        platform::SpawnAndWait({"/bin/sh", Tasks("MultiKill.bat")});
    });
    const int code = Run("MultiQuarvel", {ProjectPath(), "R", "B"});
    standIns.Stop();
    killer.join();
    unsetenv("STANDIN_HANG");

    EXPECT_EQ(code, 128 + SIGTERM) << mConsole;
    EXPECT_EQ(ReadBytes(Tasks("0001/Kernel.exit")), "143\n");
    EXPECT_EQ(ReadBytes(Tasks("0002/Kernel.exit")), "143\n");
    EXPECT_EQ(waitpid(foreign, nullptr, WNOHANG), 0);
    kill(foreign, SIGKILL);
    waitpid(foreign, nullptr, 0);
}

// Each task's job holds the descriptors of its own task only: while both stand-in kernels hang,
// none of a kernel's open files (what its job handed down) lies in the other task's folder or
// is a launch script, and the only lock files it holds are the run's own (the task tree's,
// the output folders'). Each is told the name its program is shown by.
TEST_F(MultiQuarvelProcess, EachJobHoldsOnlyItsOwnTasksFiles)
{
    setenv("STANDIN_HANG", "00", 1);
    StandInIds standIns(mTemp.File("standin.pids"));
    std::vector<pid_t> hanging;
    struct RSeen {
        std::string cwd;
        std::vector<std::string> files;
        std::string environment;
    };
    std::vector<RSeen> seen;
    std::thread killer([this, &standIns, &hanging, &seen] {
        hanging = standIns.Next(2);
        for (const pid_t pid : hanging) {
            const std::string proc = "/proc/" + std::to_string(pid);
            RSeen job;
            std::error_code error;
            job.cwd = fs::read_symlink(proc + "/cwd", error).string();
            for (const auto& fd : fs::directory_iterator(proc + "/fd", error)) {
                job.files.push_back(fs::read_symlink(fd.path(), error).string());
            }
            job.environment = ReadBytes(proc + "/environ");
            seen.push_back(job);
        }
        platform::SpawnAndWait({"/bin/sh", Tasks("MultiKill.bat")});
    });
    Run("MultiQuarvel", {ProjectPath(), "R", "B"});
    standIns.Stop();
    killer.join();
    unsetenv("STANDIN_HANG");
    ASSERT_EQ(seen.size(), 2U) << mConsole;
    const std::string tree = fs::canonical(Tasks("")).string() + "/";
    for (const RSeen& job : seen) {
        SCOPED_TRACE(job.cwd);
        ASSERT_TRUE(job.cwd.starts_with(tree)) << job.cwd;
        const std::string own = job.cwd.substr(tree.size(), 4);
        const std::string other = own == "0001" ? "0002" : "0001";
        EXPECT_GT(job.files.size(), 3U);
        for (const std::string& file : job.files) {
            EXPECT_FALSE(file.starts_with(tree + other)) << file << ": another task's";
            EXPECT_FALSE(file.ends_with(".bat")) << file;
            if (file.ends_with(".lock")) {
                EXPECT_TRUE(file == tree + "MultiQuarvel.lock" || file.ends_with("/" + std::string(platform::kOutputLockFileName)))
                    << file;
            }
        }
        EXPECT_NE(job.environment.find(std::string("QUARVEL_PROGRAM_NAME=quarvel_Kernel") + '\0'), std::string::npos);
    }
}

TEST_F(MultiQuarvelProcess, RejectedStartsEndWithTheirCodesAndMessages)
{
    struct Row {
        const char* name;
        const char* program;
        std::vector<std::string> args;
        int maxThreads;
        int code;
        std::string message;
    };
    const Row rows[] = {
        {"five parameters", "MultiQuarvel", {"a", "R", "B", "F", "x"}, 3, 1, "Abbruch. Falsche Parameteranzahl."},
        {"wrong run kind", "MultiQuarvel", {"a", "X", "B"}, 3, 1, "Abbruch. Richtige Parameteranzahl, falsche Inhalte."},
        {"one thread", "MultiQuarvel", {"<project>", "R", "B"}, 1, 1,
         "Der Parameter MaxThreads ist <= 1. Schalten Sie bitte den Multiprozess Modus aus."},
        {"missing project", "MultiQuarvel", {"<folder>none.wlp", "R", "B"}, 3, 2, "Abbruch. Nicht gefunden: "},
        {"read-only title", "MultiQuarvelR", {"a"}, 3, 1, "READONLY"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteParameters(row.maxThreads);
        std::vector<std::string> args = row.args;
        if (args[0] == "<project>") {
            args[0] = ProjectPath();
        } else if (args[0] == "<folder>none.wlp") {
            args[0] = mProject + "none.wlp";
        }
        EXPECT_EQ(Run(row.program, args), row.code) << mConsole;
        EXPECT_TRUE(Contains(mConsole, row.message)) << mConsole;
        // Nothing of the tree is made before the project and its parameters are checked.
        EXPECT_FALSE(fs::exists(Tasks(""))) << mConsole;
    }
    EXPECT_TRUE(Contains(mConsole, "MultiQuarvelR"));
}

// A project path the driver cannot hold (a line break, a character outside Windows-1252, a
// name that leaves no room for the names its tasks' kernels derive) is refused at the start,
// with the cause and the path, before any task folder is made.
TEST_F(MultiQuarvelProcess, APathTheDriverCannotHoldIsRefusedBeforeAnyTask)
{
    // 228 + the task number "0001" + "Reflexion_999Status.txt" is 255 bytes.
    for (const test_support::RUnholdableProject& row : test_support::UnholdableProjects(228 + 4)) {
        SCOPED_TRACE(row.name);
        const std::string folder = mTemp.File(row.folder);
        fs::create_directories(folder);
        fs::copy_file(mProject + "Quarvel.par", folder + "Quarvel.par");
        fs::copy_file(mProject + "dhm.txt", folder + "dhm.txt");
        fs::copy_file(ProjectPath(), folder + row.project);
        EXPECT_EQ(Run("MultiQuarvel", {folder + row.project, "R", "B"}), 1) << mConsole;
        const std::string cause = row.cause == &msg1101c ? Format(msg1101c, {NAME_MAX}) : row.cause->Text();
        // The path with its own letters (UTF-8), never "?" for what Windows-1252 lacks, each
        // line break as a pilcrow; the line at the start names the project as it was given.
        std::string shown;
        for (const char c : folder + row.project) {
            shown += c == '\n' ? std::string("\xC2\xB6") : std::string(1, c);
        }
        EXPECT_TRUE(Contains(mConsole, platform::Cp1252ToUtf8(cause) + shown + "\n")) << mConsole;
        EXPECT_TRUE(Contains(mConsole, "\n" + folder + row.project + "\n")) << mConsole;
        EXPECT_FALSE(Contains(mConsole, "?")) << mConsole;
        EXPECT_FALSE(fs::exists(folder + "TempTasks")) << mConsole;
    }
}

// A project an import killed between the renames of its files (the new project beside the
// former parameters and terrain) is refused naming the project before any task folder is made;
// once the set is put in place whole the project passes.
TEST_F(MultiQuarvelProcess, AProjectAnImportLeftHalfReplacedIsRefusedBeforeAnyTask)
{
    std::vector<std::pair<std::string, std::string>> set;
    for (const std::string& file : {ProjectPath(), mProject + "Quarvel.par", mProject + "dhm.txt"}) {
        set.emplace_back(platform::Utf8ToCp1252(file), ReadBytes(file));
    }
    ASSERT_TRUE(test_support::CommitSetKilledBetweenRenames(set));
    EXPECT_EQ(Run("MultiQuarvel", {ProjectPath(), "R", "B"}), 2) << mConsole;
    EXPECT_TRUE(Contains(mConsole, platform::Cp1252ToUtf8(msg4065.Text() + msg1101d.Text()) + ProjectPath() + "\n"))
        << mConsole;
    EXPECT_FALSE(fs::exists(Tasks(""))) << mConsole;

    platform::CFileSet whole;
    for (const auto& [file, bytes] : set) {
        ASSERT_TRUE(test_support::WriteBytes(platform::Cp1252ToUtf8(whole.AddFile(file)), bytes));
    }
    ASSERT_TRUE(whole.Commit());
    // The run goes past the project to the next check (the kernel's name, here missing), so
    // that no task is started.
    fs::remove(mTemp.File("bin/Version.txt"));
    Run("MultiQuarvel", {ProjectPath(), "R", "B"});
    EXPECT_FALSE(Contains(mConsole, platform::Cp1252ToUtf8(msg1101d.Text()))) << mConsole;
    EXPECT_TRUE(Contains(mConsole, platform::Cp1252ToUtf8(msg4307.Text()) + "Version.txt")) << mConsole;
}

// The driver deletes its status and error files first thing and writes them later: when one
// of them leads to an input of the run, the run stops with exit code 2 and the file's name
// before anything is deleted or the task tree is made.
TEST_F(MultiQuarvelProcess, AnOutputThatIsAnInputStopsTheRunBeforeAnythingIsTouched)
{
    // The driver's own status and error files, as the console names them (UTF-8).
    const std::string status = mProject + "Log/" + mNameUtf8 + "Status.txt";
    const std::string err = mProject + "Log/" + mNameUtf8 + "Err.txt";
    const std::string name1252 = "Schiess pl\xE4tz$";
    const std::string paths = ReadBytes(mKernel + "PathsQuarvel.txt");
    const std::string parameters = ReadBytes(mProject + "Quarvel.par");
    struct Row {
        const char* name;
        std::string parameter; // the path file's "Parameter" value (Windows-1252)
        std::string input;     // the input that must keep its bytes
        std::string link;      // made a symbolic link to the input, when not empty
        std::string output;    // the output the message names
    };
    const Row rows[] = {
        {"parameter file named as the status file", "Log/" + name1252 + "Status.txt", status, "", status},
        {"parameter file named with ./ as the error file", "./Log/" + name1252 + "Err.txt", err, "", err},
        {"status file a link to the weapon database", "Quarvel.par", mKernel + "Waffen.txt", status, status},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(mProject + "Log");
        fs::create_directories(mProject + "Log");
        std::string rowPaths = paths;
        const std::string line = "Parameter Quarvel.par\r\n";
        ASSERT_NE(rowPaths.find(line), std::string::npos);
        rowPaths.replace(rowPaths.find(line), line.size(), "Parameter " + row.parameter + "\r\n");
        mTemp.Write("kernel/PathsQuarvel.txt", rowPaths);
        // Without a link the input is the parameter file itself, where the path file points.
        if (row.link.empty()) {
            mTemp.Write(row.input.substr(mTemp.Folder().size()), parameters);
        } else {
            fs::create_symlink(row.input, row.link);
        }
        const std::string before = ReadBytes(row.input);
        ASSERT_FALSE(before.empty());

        EXPECT_EQ(Run("MultiQuarvel", {ProjectPath(), "R", "B"}), 2) << mConsole;
        EXPECT_TRUE(Contains(mConsole, "Abbruch. Die Resultatdatei ist zugleich eine Eingabedatei dieser Berechnung "
                                       "und w\xC3\xBCrde \xC3\xBC" "berschrieben: " + row.output + "\n"))
            << mConsole;
        EXPECT_EQ(ReadBytes(row.input), before);
        if (!row.link.empty()) {
            EXPECT_TRUE(fs::is_symlink(row.link)) << "the link was not deleted either";
        }
        EXPECT_FALSE(fs::exists(Tasks(""))) << "no task tree";
    }
}

// ---- End to end with the real kernel ----

// The bundled example as a raster project of four weapon-source elements, among them two
// stands whose names differ only by a trailing blank (the project reader refuses two
// elements of one name, so they are two sources and two layers everywhere), a 6 x 6 cell
// map, three job threads.
class MultiQuarvelKernel : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string example =
            fs::canonical(fs::path(QUARVEL_TEST_DATA) / "../../../examples/Schiessanlage").string();
        fs::create_directories(mTemp.File("bin"));
        fs::copy_file(std::string(QUARVEL_BIN_DIR) + "/MultiQuarvel", mTemp.File("bin/MultiQuarvel"));
        mTemp.Write("bin/Paths.txt", Lines({"last.wlp", mTemp.File("kernel/")}));
        mTemp.Write("bin/Version.txt", Lines({"quarvel_Kernel.exe"}));
        fs::copy(example + "/Programm", mTemp.File("kernel"), fs::copy_options::recursive);
        for (const char* file : {"quarvel_Kernel", "baldll_kivo.so", "baldll_kivo.txt"}) {
            fs::copy_file(std::string(QUARVEL_BIN_DIR) + "/" + file, mTemp.File(std::string("kernel/") + file));
        }
        std::string project = ReadBytes(example + "/Projekt/Schiessanlage.wlp");
        const std::string pistol = M + M + "Quelle\r\n" + M + "Name" + M + "\tPistolenstand" + M;
        const size_t start = project.find(pistol);
        const size_t end = project.find(M + M + "Quelle\r\n", start + 1);
        ASSERT_NE(end, std::string::npos);
        std::string twin = project.substr(start, end - start);
        // A name of its own: a blank after a name is no part of it for any program.
        Replace(twin, "Pistolenstand" + M, "Pistolenstand 2" + M);
        Replace(twin, "1198440\t1.4", "1198445\t1.4");
        Replace(twin, "1198440\t1.2", "1198445\t1.2");
        project.insert(end, twin);
        Replace(project, M + M + M + "Quelle\r\n" + M + "N" + M + "\t3", M + M + M + "Quelle\r\n" + M + "N" + M + "\t4");
        Replace(project, M + "Raster" + M + "\t20", M + "Raster" + M + "\t40");
        std::string parameters = ReadBytes(example + "/Projekt/Parameter.txt");
        Replace(parameters, "MaxThreads     512 ", "MaxThreads     3 ");
        for (const char* run : {"multi", "single"}) {
            fs::copy(example + "/Projekt", mTemp.File(run), fs::copy_options::recursive);
            mTemp.Write(std::string(run) + "/Schiessanlage.wlp", project);
            mTemp.Write(std::string(run) + "/Parameter.txt", parameters);
        }
    }

    static void Replace(std::string& text, const std::string& from, const std::string& to)
    {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }

    // Runs the program `argv` to its end in `folder`, as the test's user or as another; its
    // console in mConsole.
    int Run(const std::vector<std::string>& argv, const std::string& folder,
            const std::vector<std::string>& environment = {}, bool asAnotherUser = false)
    {
        const std::string consoleFile = mTemp.File("console.txt");
        const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        platform::SpawnOptions options;
        options.outputFd = fd;
        options.workingFolder = folder;
        options.environment = environment;
        const int code = test_support::RunProgramAs(argv, options, asAnotherUser);
        close(fd);
        mConsole = ReadBytes(consoleFile);
        return code;
    }

    static std::vector<std::string> Layers(const std::string& grid) { return driver_test::Layers(grid); }

    TempFolder mTemp{"quarvel-multi-kernel"};
    std::string mConsole;
};

TEST_F(MultiQuarvelKernel, MergedGridsEqualThoseOfOneKernelRun)
{
    ASSERT_EQ(Run({mTemp.File("bin/MultiQuarvel"), mTemp.File("multi/Schiessanlage.wlp"), "R", "B"},
                  mTemp.File("multi")),
              0)
        << mConsole;
    EXPECT_TRUE(fs::exists(mTemp.File("multi/TempTasks/0002/Schiessanlage0002.wlp"))) << "split into tasks";
    // A task holds the lines of its sources as the project holds them, byte for byte.
    const std::string projectText = ReadBytes(mTemp.File("multi/Schiessanlage.wlp"));
    const size_t first = projectText.find(M + M + "Quelle\r\n" + M + "Name" + M + "\tStand 300m" + M + "\r\n");
    ASSERT_NE(first, std::string::npos);
    const std::string element = projectText.substr(first, projectText.find("\r\n\r\n", first) + 4 - first);
    EXPECT_TRUE(Contains(ReadBytes(mTemp.File("multi/TempTasks/0001/Schiessanlage0001.wlp")), element)) << element;
    EXPECT_TRUE(fs::exists(mTemp.File("multi/TempTasks/0001/Bin/baldll_kivo.txt")));
    ASSERT_EQ(Run({mTemp.File("kernel/quarvel_Kernel"), mTemp.File("single/Schiessanlage.wlp"), "R", "B"},
                  mTemp.File("single")),
              0)
        << mConsole;
    for (const char* kind : {"LAE", "LAFmax"}) {
        SCOPED_TRACE(kind);
        const std::string name = std::string("/Ausgabe/Resultate/Schiessanlage_") + kind + ".wlm";
        const std::vector<std::string> merged = Layers(ReadBytes(mTemp.File("multi") + name));
        const std::vector<std::string> single = Layers(ReadBytes(mTemp.File("single") + name));
        EXPECT_GT(single.size(), 4U * 4U);
        EXPECT_NE(std::find(single.begin(), single.end(), M + "Karten" + M + "\t4"), single.end());
        ASSERT_EQ(merged.size(), single.size());
        for (size_t i = 0; i < single.size(); ++i) {
            EXPECT_EQ(merged[i], single[i]) << "line " << i;
        }
    }
}

using driver_test::KernelRefusal;

// A project that the kernel refuses to read, run alone and through the driver: the driver
// refuses it too, with the kernel's words and exit code, before it makes a task folder or
// starts a kernel; it no longer computes the project with the fields that are missing, nor
// leaves every task's kernel to fail on its share. The kernel's reading of the inputs runs
// in the driver on the whole project, so whatever the kernel refuses (a field line doubled
// or missing by a hand edit, no sources, a weather situation without its profile file) is
// refused in the same words.
TEST_F(MultiQuarvelKernel, AProjectTheKernelRefusesIsRefusedByTheDriverInTheKernelsWords)
{
    const std::string whole = ReadBytes(mTemp.File("multi/Schiessanlage.wlp"));
    const auto cutAfter = [&whole](const std::string& text) {
        const size_t at = whole.rfind(text);
        return at == std::string::npos ? std::string() : whole.substr(0, at + text.size());
    };
    // The project with the first `from` replaced by `to` (empty when `from` is not there).
    const auto edited = [&whole](const std::string& from, const std::string& to) {
        const size_t at = whole.find(from);
        return at == std::string::npos ? std::string() : whole.substr(0, at) + to + whole.substr(at + from.size());
    };
    const std::string rifle = M + "Waffe" + M + "\tGP90" + M + "\r\n";
    const std::string sources = M + M + M + "Quelle\r\n" + M + "N" + M + "\t4\r\n";
    const size_t sourcesEnd = whole.find(M + M + M, whole.find(sources) + 1);
    const struct {
        const char* name;
        std::string project;
    } rows[] = {
        // The last group's last element without its last field.
        {"after the last situation's temperature", cutAfter(M + "Temp_10m" + M + "\t16")},
        // The last group's last element begun, its fields missing.
        {"inside the last situation's name", cutAfter(M + M + "Meteosituation\r\n" + M + "Name" + M + "\tNeu")},
        // The last group announcing more elements than it holds.
        {"the last group's count above its elements",
         cutAfter(M + M + M + "Meteosituation\r\n" + M + "N" + M + "\t3\r\n") + "\r\n"},
        {"a second coordinate line below the rifle stand's weapon",
         edited(rifle, rifle + "\r\n" + M + "Koor" + M + "\t2612300\t1198400\t1.2\r\n")},
        {"a second name line below the rifle stand's weapon", edited(rifle, rifle + M + "Name" + M + "\tn2\r\n")},
        {"the pistol stand's name line deleted", edited(M + "Name" + M + "\tPistolenstand" + M + "\r\n", "")},
        {"the last source's name line deleted", edited(M + "Name" + M + "\tSprengplatz" + M + "\r\n", "")},
        {"the rifle stand's weapon line deleted", edited(rifle, "")},
        {"the rifle stand's target line deleted", edited(M + "Ziel" + M + "\t2612895\t1198500\t 1\r\n", "")},
        {"the rifle stand's coordinate line deleted", edited(M + "Koor" + M + "\t2612595\t1198500\t1.2\r\n", "")},
        {"no sources", whole.substr(0, whole.find(sources)) + M + M + M + "Quelle\r\n" + M + "N" + M + "\t0\r\n\r\n\r\n" +
                           whole.substr(sourcesEnd)},
        {"a weather situation without its profile file line",
         edited(M + "MeteoFile" + M + "\tMitwind.mvp" + M + "\r\n", "")},
        // A group key that occurs twice is no second group of sources.
        {"a second source group after the weather situations",
         whole + "\r\n" + M + M + M + "Quelle\r\n" + M + "N" + M + "\t1\r\n\r\n" + M + M + "Quelle\r\n" + M + "Name" + M +
             "\tExtra" + M + "\r\n" + M + "Koor" + M + "\t2612500\t1198500\t1.2\r\n" + M + "Ziel" + M +
             "\t2612800\t1198500\t1\r\n" + M + "Waffe" + M + "\tPI09" + M + "\r\n"},
        {"a form feed before an obstacle's element line",
         edited("\r\n" + M + M + "Hindernis\r\n" + M + "Name" + M + "\tKugelfangwand",
                "\r\n\f" + M + M + "Hindernis\r\n" + M + "Name" + M + "\tKugelfangwand")},
        {"a second start line after an obstacle's points",
         edited("\t2612905\t1198520\t 5\t 0\r\n", "\t2612905\t1198520\t 5\t 0\r\n" + M + "Start" + M + "\r\n")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_FALSE(row.project.empty());
        mTemp.Write("single/Schiessanlage.wlp", row.project);
        mTemp.Write("multi/Schiessanlage.wlp", row.project);
        const int kernel = Run({mTemp.File("kernel/quarvel_Kernel"), mTemp.File("single/Schiessanlage.wlp"), "R", "BM"},
                               mTemp.File("single"));
        std::string refusal = KernelRefusal(mConsole);
        ASSERT_NE(kernel, 0) << mConsole;
        ASSERT_FALSE(refusal.empty()) << mConsole;

        const int driver = Run({mTemp.File("bin/MultiQuarvel"), mTemp.File("multi/Schiessanlage.wlp"), "R", "BM"},
                               mTemp.File("multi"));
        EXPECT_EQ(driver, kernel) << mConsole;
        const size_t at = refusal.find(mTemp.File("single/"));
        if (at != std::string::npos) {
            refusal.replace(at, mTemp.File("single/").size(), mTemp.File("multi/"));
        }
        EXPECT_TRUE(Contains(mConsole, "MultiQuarvel Fehler.\n" + refusal + "\n")) << refusal << "\n" << mConsole;
        EXPECT_FALSE(fs::exists(mTemp.File("multi/TempTasks"))) << "no task folder";
        EXPECT_EQ(ReadBytes(mTemp.File("multi/Schiessanlage.wlp")), row.project);
    }
}

// The driver refuses a project the kernel would refuse (its rifle stand without a weapon) and
// leaves the run's error file as the kernel leaves its own: the count of the debug mark on the
// first line, the refusal on the second. Once the user mended the project, the kernel's next
// run on it reads that file back and computes: a left error file stops no run.
TEST_F(MultiQuarvelKernel, TheDriversErrorFileIsTheKernelsAndStopsNoLaterRun)
{
    const std::string whole = ReadBytes(mTemp.File("multi/Schiessanlage.wlp"));
    std::string broken = whole;
    Replace(broken, M + "Waffe" + M + "\tGP90" + M + "\r\n", "");
    mTemp.Write("multi/Schiessanlage.wlp", broken);
    const int driver = Run({mTemp.File("bin/MultiQuarvel"), mTemp.File("multi/Schiessanlage.wlp"), "R", "B"},
                           mTemp.File("multi"));
    EXPECT_NE(driver, 0) << mConsole;
    const std::string refusal = KernelRefusal(mConsole);
    std::vector<std::string> errorFiles;
    for (const auto& entry : fs::recursive_directory_iterator(mTemp.File("multi/Ausgabe"))) {
        if (entry.path().filename().string().ends_with("Err.txt")) {
            errorFiles.push_back(entry.path().string());
        }
    }
    ASSERT_EQ(errorFiles.size(), 1U) << mConsole;
    const std::string written = ReadBytes(errorFiles.front());
    const size_t firstEnd = written.find("\r\n");
    ASSERT_NE(firstEnd, std::string::npos) << written;
    const std::string count = written.substr(0, firstEnd);
    EXPECT_FALSE(count.empty()) << written;
    EXPECT_EQ(count.find_first_not_of("0123456789"), std::string::npos) << written;
    EXPECT_NE(written.find("\r\n" + platform::Utf8ToCp1252(refusal) + "\r\n"), std::string::npos)
        << written << "\n" << refusal;

    mTemp.Write("multi/Schiessanlage.wlp", whole);
    const int kernel = Run({mTemp.File("kernel/quarvel_Kernel"), mTemp.File("multi/Schiessanlage.wlp"), "R", "BM"},
                           mTemp.File("multi"));
    EXPECT_EQ(kernel, 0) << mConsole;
    EXPECT_FALSE(Contains(mConsole, msgNumberExpected.Text())) << mConsole;
    // The count taken back: the kernel announces the position when it reaches it, naming the file.
    EXPECT_TRUE(Contains(mConsole, platform::Cp1252ToUtf8(msg1194.Text()) + "\n" + errorFiles.front() + "\n")) << mConsole;
}

// The kernels of the driver's run that still exist: processes whose program is a kernel
// copy inside the task tree.
std::vector<pid_t> KernelsIn(const std::string& tree)
{
    std::vector<pid_t> kernels;
    std::error_code error;
    for (fs::directory_iterator it("/proc", error); !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::error_code gone;
        const fs::path exe = fs::read_symlink(it->path() / "exe", gone);
        if (!gone && exe.string().starts_with(tree)) {
            kernels.push_back(static_cast<pid_t>(std::stol(name)));
        }
    }
    return kernels;
}

// Starts `argv` in `folder` with its console in `consoleFile` and holds it where it stops
// itself at `point`; -1 when it could not start or ended before it came there.
pid_t StartUntil(const std::vector<std::string>& argv, const std::string& folder, const std::string& consoleFile,
                 const char* point)
{
    const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    platform::SpawnOptions options;
    options.outputFd = fd;
    options.workingFolder = folder;
    options.environment = {test_support::StopAt(point)};
    int error = 0;
    const pid_t pid = platform::Spawn(argv, options, error);
    close(fd);
    return pid > 0 && test_support::WaitUntilStopped(pid) ? pid : -1;
}

// Starts the driver on `project` in the temporary folder (its console in "driver.txt") with the
// stand-in kernel of task 0002 hanging, and holds the driver once its tasks are started: the
// driver in `driver`, the hanging stand-in in `hanging`.
void StartWithTask2Hanging(const TempFolder& temp, const std::string& project, pid_t& driver, pid_t& hanging)
{
    setenv("STANDIN_HANG", "0002", 1);
    StandInIds standIns(temp.File("standin.pids"));
    driver = StartUntil({temp.File("bin/MultiQuarvel"), project, "R", "B"}, temp.Folder(), temp.File("driver.txt"),
                        platform::kStopDriverTasksStarted);
    unsetenv("STANDIN_HANG");
    ASSERT_GT(driver, 0) << ReadBytes(temp.File("driver.txt"));
    const std::vector<pid_t> started = standIns.Next(1);
    ASSERT_EQ(started.size(), 1U);
    hanging = started.front();
}

// Waits until no process holds the lock of `file` (flock): the driver hands its lock
// descriptors down to the batch shell, the subshells that record the kernels' exit and the
// kernels, so once the lock is free, every process of the run is gone. Returns at once when
// the file does not exist. A run whose processes never end keeps the test waiting here until
// the suite's time limit ends it.
void WaitUntilFree(const std::string& file)
{
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    flock(fd, LOCK_UN);
    close(fd);
}

TEST_F(MultiQuarvelKernel, KernelsEndWithTheirDriverAndASecondDriverLeavesARunningOneAlone)
{
    const std::string multi = mTemp.File("multi");
    const std::vector<std::string> driver = {mTemp.File("bin/MultiQuarvel"), multi + "/Schiessanlage.wlp", "R", "B"};
    const std::string tree = fs::canonical(multi).string() + "/TempTasks/";
    std::string parameters = ReadBytes(multi + "/Parameter.txt");
    Replace(parameters, "MaxThreads     3 ", "MaxThreads     4 ");
    mTemp.Write("multi/Parameter.txt", parameters);
    const std::string status = multi + "/Ausgabe/Status/SchiessanlageStatus.txt";

    // A second driver while a run goes on: refused with the folder, the run left alone.
    const pid_t first = StartUntil(driver, multi, mTemp.File("first.txt"), platform::kStopDriverTasksStarted);
    ASSERT_GT(first, 0) << ReadBytes(mTemp.File("first.txt"));
    EXPECT_EQ(Run(driver, multi), 1) << mConsole;
    EXPECT_TRUE(Contains(mConsole, "Fehler. Das Verzeichnis wird von einer laufenden Mehrprozess-Berechnung verwendet: " + multi
                                       + "/TempTasks/\n"))
        << mConsole;
    EXPECT_TRUE(fs::exists(status)) << "the running driver's status file stays";
    kill(first, SIGCONT);
    EXPECT_EQ(platform::WaitForChild(first).exitCode, 0) << ReadBytes(mTemp.File("first.txt"));
    const std::string grids = multi + "/Ausgabe/Resultate/Schiessanlage_";
    const std::vector<std::string> firstLae = Layers(ReadBytes(grids + "LAE.wlm"));
    const std::vector<std::string> firstMax = Layers(ReadBytes(grids + "LAFmax.wlm"));

    // SIGKILL to a driver held where it has started its kernels: they end with it. What the
    // run started is waited for through the locks it holds, not for a time.
    const pid_t killed = StartUntil(driver, multi, mTemp.File("killed.txt"), platform::kStopDriverTasksStarted);
    ASSERT_GT(killed, 0) << ReadBytes(mTemp.File("killed.txt"));
    kill(killed, SIGKILL);
    platform::WaitForChild(killed);
    WaitUntilFree(tree + "MultiQuarvel.lock");
    WaitUntilFree(multi + "/Ausgabe/Resultate/" + platform::kOutputLockFileName);
    EXPECT_TRUE(KernelsIn(tree).empty());
    // Each kernel was ended by its watch of the driver (SIGTERM), none finished its part.
    int ended = 0;
    for (const auto& entry : fs::directory_iterator(tree)) {
        const fs::path exit = entry.path() / "Kernel.exit";
        if (fs::exists(exit)) {
            ++ended;
            EXPECT_EQ(ReadBytes(exit), "143\n") << exit;
        }
    }
    EXPECT_GT(ended, 0);

    // A driver after the killed one: the grids of a clean run.
    ASSERT_EQ(Run(driver, multi), 0) << mConsole;
    ASSERT_EQ(Run({mTemp.File("kernel/quarvel_Kernel"), mTemp.File("single/Schiessanlage.wlp"), "R", "B"},
                  mTemp.File("single")),
              0)
        << mConsole;
    const std::string single = mTemp.File("single/Ausgabe/Resultate/Schiessanlage_");
    for (const char* kind : {"LAE", "LAFmax"}) {
        SCOPED_TRACE(kind);
        const std::vector<std::string> clean = Layers(ReadBytes(single + kind + ".wlm"));
        EXPECT_GT(clean.size(), 4U * 4U);
        EXPECT_EQ(std::string(kind) == "LAE" ? firstLae : firstMax, clean) << "the run beside the refused driver";
        EXPECT_EQ(Layers(ReadBytes(grids + kind + ".wlm")), clean) << "the run after the killed driver";
    }
    // No temporary of a result is left beside the grids.
    for (const auto& entry : fs::directory_iterator(multi + "/Ausgabe/Resultate")) {
        EXPECT_FALSE(entry.path().string().ends_with(".part")) << entry.path();
    }
}

// The driver's status folder exchanged for a link to another folder of the user's while its
// tasks run: the driver's later status lines go nowhere (the folder the link leads to stays byte
// for byte, the folder moved aside keeps the first line), and the run that cannot put its
// final status in place fails, naming the status file.
TEST_F(MultiQuarvelKernel, AStatusFolderExchangedWhileTheTasksRunTakesNoLineOfTheDriver)
{
    const std::string multi = mTemp.File("multi");
    const std::string status = multi + "/Ausgabe/Status/SchiessanlageStatus.txt";
    const std::string elsewhere = mTemp.File("Anderswo/");
    mTemp.Write("Anderswo/SchiessanlageStatus.txt", "Fertig. Alle 1 von 1 Prozessen sind erfolgreich ausgef\xFChrt worden.\r\n");
    mTemp.Write("Anderswo/Notiz.txt", "meins\r\n");
    const auto bytes = [](const std::string& folder) {
        std::map<std::string, std::string> entries;
        for (const auto& entry : fs::directory_iterator(folder)) {
            entries[entry.path().filename().string()] = ReadBytes(entry.path());
        }
        return entries;
    };
    const std::map<std::string, std::string> before = bytes(elsewhere);
    const pid_t driver = StartUntil({mTemp.File("bin/MultiQuarvel"), multi + "/Schiessanlage.wlp", "R", "B"}, multi,
                                    mTemp.File("driver.txt"), platform::kStopDriverTasksStarted);
    ASSERT_GT(driver, 0) << ReadBytes(mTemp.File("driver.txt"));
    const std::string started = ReadBytes(status);
    EXPECT_FALSE(started.empty());
    fs::rename(multi + "/Ausgabe/Status", mTemp.File("Beiseite"));
    fs::create_directory_symlink(elsewhere, multi + "/Ausgabe/Status");
    kill(driver, SIGCONT);
    const int exitCode = platform::WaitForChild(driver).exitCode;
    const std::string console = ReadBytes(mTemp.File("driver.txt"));
    EXPECT_NE(exitCode, 0) << console;
    EXPECT_TRUE(Contains(console, platform::Cp1252ToUtf8(FileFailureText(FileAction::Write, status,
                                                                         platform::kTemporaryLostError))))
        << console;
    EXPECT_EQ(bytes(elsewhere), before);
    EXPECT_EQ(bytes(mTemp.File("Beiseite")), (std::map<std::string, std::string>{{"SchiessanlageStatus.txt", started}}));
}

const std::string kRefused = "Fehler. Eine Berechnung, die dieses Ausgabeverzeichnis verwendet, l\xC3\xA4uft "
                             "bereits; das Verzeichnis ist gesperrt: ";

// What a refusal adds when another user's run holds the output folder: whose lock it is, with
// the lock file; nothing for the user's own run.
std::string HeldBy(bool otherUser, const std::string& outputFolder)
{
    return otherUser ? " " + Format(msg4309h, {platform::OwnerName(geteuid()), outputFolder + "Quarvel.lock"}) : "";
}

TEST_F(MultiQuarvelKernel, ADriverAndAKernelAloneOnOneProjectKeepEachOtherOff)
{
    const std::string multi = mTemp.File("multi");
    const std::string single = mTemp.File("single");
    const std::string kernel = mTemp.File("kernel/quarvel_Kernel");
    const std::string driverProgram = mTemp.File("bin/MultiQuarvel");
    const std::string results = "/Ausgabe/Resultate/";
    const std::string lock = results + platform::kOutputLockFileName;

    // A held lock: the driver stops before it deletes anything of the project or the tree.
    mTemp.Write("single/Ausgabe/Status/SchiessanlageStatus.txt", "of the run that holds the folder\r\n");
    {
        fs::create_directories(single + results);
        platform::CFileLock other;
        ASSERT_EQ(other.Take(single + lock, false), platform::CFileLock::Result::Taken);
        EXPECT_EQ(Run({driverProgram, single + "/Schiessanlage.wlp", "R", "B"}, single), 1) << mConsole;
        EXPECT_TRUE(Contains(mConsole, kRefused + single + results + "\n")) << mConsole;
        EXPECT_EQ(ReadBytes(single + "/Ausgabe/Status/SchiessanlageStatus.txt"), "of the run that holds the folder\r\n");
        EXPECT_FALSE(fs::exists(single + "/TempTasks/0001")) << "no task folder is made";
    }

    // A project folder that several users write: the second user of the calculations below.
    const bool anotherUser = test_support::CanActAsAnotherUser();
    if (anotherUser) {
        fs::permissions(mTemp.Folder(), fs::perms(0755));
        test_support::OpenFoldersToAllUsers(single);
        test_support::OpenFoldersToAllUsers(multi);
    }

    // A kernel alone first, a driver on its project while it runs, of the same user or
    // another: the driver is refused.
    const pid_t alone = StartUntil({kernel, single + "/Schiessanlage.wlp", "R", "B"}, single, mTemp.File("alone.txt"),
                                   platform::kStopKernelStarted);
    ASSERT_GT(alone, 0) << ReadBytes(mTemp.File("alone.txt"));
    for (const bool otherUser : {false, true}) {
        SCOPED_TRACE(otherUser ? "another user" : "the same user");
        if (otherUser && !anotherUser) {
            continue;
        }
        EXPECT_EQ(Run({driverProgram, single + "/Schiessanlage.wlp", "R", "B"}, single, {}, otherUser), 1) << mConsole;
        EXPECT_TRUE(Contains(mConsole, kRefused + single + results + HeldBy(otherUser, single + results) + "\n"))
            << mConsole;
    }
    kill(alone, SIGCONT);
    EXPECT_EQ(platform::WaitForChild(alone).exitCode, 0) << ReadBytes(mTemp.File("alone.txt"));
    std::map<std::string, std::vector<std::string>> aloneGrids;
    for (const char* kind : {"LAE", "LAFmax"}) {
        aloneGrids[kind] = Layers(ReadBytes(single + results + "Schiessanlage_" + kind + ".wlm"));
    }

    // A driver first, a kernel alone on its project, of the same user or another, once the
    // driver has started its kernels: the kernel is refused.
    const pid_t driver = StartUntil({driverProgram, multi + "/Schiessanlage.wlp", "R", "B"}, multi,
                                    mTemp.File("driver.txt"), platform::kStopDriverTasksStarted);
    ASSERT_GT(driver, 0) << ReadBytes(mTemp.File("driver.txt"));
    for (const bool otherUser : {false, true}) {
        SCOPED_TRACE(otherUser ? "another user" : "the same user");
        if (otherUser && !anotherUser) {
            continue;
        }
        EXPECT_EQ(Run({kernel, multi + "/Schiessanlage.wlp", "R", "B"}, multi, {}, otherUser), 2) << mConsole;
        EXPECT_TRUE(Contains(mConsole, kRefused + multi + results + HeldBy(otherUser, multi + results) + "\n"))
            << mConsole;
    }
    kill(driver, SIGCONT);
    EXPECT_EQ(platform::WaitForChild(driver).exitCode, 0) << ReadBytes(mTemp.File("driver.txt"));
    EXPECT_FALSE(fs::exists(multi + lock)) << "the driver's lock file goes with its run";

    // Both first runs have the grids of a clean run.
    ASSERT_EQ(Run({kernel, single + "/Schiessanlage.wlp", "R", "B"}, single), 0) << mConsole;
    for (const char* kind : {"LAE", "LAFmax"}) {
        SCOPED_TRACE(kind);
        const std::vector<std::string> clean = Layers(ReadBytes(single + results + "Schiessanlage_" + kind + ".wlm"));
        EXPECT_GT(clean.size(), 4U * 4U);
        EXPECT_EQ(aloneGrids[kind], clean) << "the kernel beside the refused driver";
        EXPECT_EQ(Layers(ReadBytes(multi + results + "Schiessanlage_" + kind + ".wlm")), clean)
            << "the driver beside the refused kernel";
    }
}

// Where flock fails as on a network folder without a lock service, the run goes on (it was
// refused as if its task tree could not be deleted) and says once that a second run in the
// output folder cannot be seen.
TEST_F(MultiQuarvelKernel, WhereTheFoldersOfferNoLocksTheRunGoesOnAndSaysSo)
{
    const std::string multi = mTemp.File("multi");
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions =
        "ASAN_OPTIONS=" + std::string(asan != nullptr && *asan != '\0' ? std::string(asan) + ":" : "") +
        "verify_asan_link_order=0";
    EXPECT_EQ(Run({mTemp.File("bin/MultiQuarvel"), multi + "/Schiessanlage.wlp", "R", "B"}, multi,
                  {"LD_PRELOAD=" + std::string(QUARVEL_FLOCK_SHIM), asanOptions, "QUARVEL_TEST_FLOCK_ERRNO=" + std::to_string(ENOLCK)}),
              0)
        << mConsole;
    const std::string warning = "WARN: Das Ausgabeverzeichnis l\xC3\xA4sst sich nicht sperren; eine zweite "
                                "Berechnung in diesem Verzeichnis kann nicht erkannt werden: ";
    const std::string line = warning + multi + "/Ausgabe/Resultate/\n";
    const size_t at = mConsole.find(line);
    EXPECT_NE(at, std::string::npos) << mConsole;
    EXPECT_EQ(mConsole.find(line, at + 1), std::string::npos) << "once";
    EXPECT_FALSE(Contains(mConsole, "Das Verzeichnis konnte nicht gel")) << mConsole;
    EXPECT_GT(Layers(ReadBytes(multi + "/Ausgabe/Resultate/Schiessanlage_LAE.wlm")).size(), 4U * 4U);
}

// Files of the user's own whose names only look like the temporaries of a killed run (a
// number and ".part") stay in the output folder and in the current folder, whether the run
// fails (a kernel fails) or works; a real temporary that a driver which is gone left goes.
// In the task tree of a received project, the user's files and folders stay too, while the
// task folder, grids and scripts an earlier run left go.
TEST_F(MultiQuarvelProcess, TheClearingOfLeftTemporariesSparesTheUsersFiles)
{
    const std::string gone = test_support::GonePid();
    const std::vector<std::string> users = test_support::LookalikeNames(gone);
    const std::string current = mTemp.File("current/");
    fs::create_directories(Out(""));
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "failed run" : "working run");
        test_support::WriteUsersFiles(current, users);
        test_support::WriteUsersFiles(Out(""), users);
        mTemp.Write("Pro 'jekt/TempTasks/Notizen.txt", "user");
        mTemp.Write("Pro 'jekt/TempTasks/Eigenes/Brief.txt", "user");
        mTemp.Write("Pro 'jekt/TempTasks/MultiRun.bat.~quarvel" + gone + "-Alt.part", "user");
        mTemp.Write("Pro 'jekt/TempTasks/MultiKill.bat.alt", "user");
        // The scripts' temporaries that killed drivers left, as this version and earlier ones
        // name them.
        const std::vector<std::string> earlier = {"0007/Bin/quarvel_Kernel", "Out/Alt0001_LAE.wlm", "MultiRun.bat.part",
                                                  "MultiKill.bat.~quarvel" + gone + ".part",
                                                  "MultiAssemble.bat.~quarvel" + gone + "-k3x9q0v2m7a1.part"};
        for (const std::string& file : earlier) {
            fs::create_directories(fs::path(Tasks(file)).parent_path());
            ASSERT_TRUE(test_support::WriteBytes(Tasks(file), "earlier run"));
        }
        const std::string left = Out(mNameUtf8 + "_LAE.wlm.~quarvel" + gone + ".part");
        ASSERT_TRUE(test_support::WriteBytes(left, "half a grid"));
        if (fails) {
            setenv("STANDIN_FAIL", "0002", 1);
        }
        const std::string consoleFile = mTemp.File("console.txt");
        platform::SpawnOptions options;
        options.outputFd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        options.workingFolder = current;
        const platform::SpawnResult run =
            platform::SpawnAndWait({mTemp.File("bin/MultiQuarvel"), ProjectPath(), "R", "B"}, options);
        close(options.outputFd);
        unsetenv("STANDIN_FAIL");
        EXPECT_EQ(run.exitCode, fails ? 4 : 0) << ReadBytes(consoleFile);
        if (!fails) {
            EXPECT_TRUE(fs::exists(Out(mNameUtf8 + "_LAE.wlm")));
        }
        EXPECT_FALSE(fs::exists(left)) << "the temporary of the driver that is gone";
        test_support::ExpectUsersFilesKept(Out(""), users);
        test_support::ExpectUsersFilesKept(current, users);
        EXPECT_EQ(ReadBytes(Tasks("Notizen.txt")), "user");
        EXPECT_EQ(ReadBytes(Tasks("Eigenes/Brief.txt")), "user");
        EXPECT_EQ(ReadBytes(Tasks("MultiRun.bat.~quarvel" + gone + "-Alt.part")), "user");
        EXPECT_EQ(ReadBytes(Tasks("MultiKill.bat.alt")), "user");
        for (const std::string& file : earlier) {
            EXPECT_FALSE(fs::exists(Tasks(file))) << file;
        }
        fs::remove(Out(mNameUtf8 + "_LAE.wlm"));
    }
}

// A received project whose "TempTasks" is a link (to a folder of the user's documents, to the
// folder above the project): the driver refuses the run with a message that names it before
// it removes, locks or writes anything there, and everything the link leads to stays.
TEST_F(MultiQuarvelProcess, ATaskTreeThatIsALinkIsRefusedAndWhatItLeadsToStays)
{
    const std::string refused = "Fehler. Das Verzeichnis der Teilaufgaben ist ein symbolischer Link; "
                                "es wird weder geleert noch verwendet: ";
    mTemp.Write("Eigene_Dokumente/Brief.txt", "user");
    mTemp.Write("Eigene_Dokumente/Fotos/Stand.jpg", "user");
    const std::string userFiles[] = {"Eigene_Dokumente/Brief.txt", "Eigene_Dokumente/Fotos/Stand.jpg"};
    for (const char* points : {"../Eigene_Dokumente", ".."}) {
        SCOPED_TRACE(points);
        fs::create_symlink(points, mProject + "TempTasks");
        for (const char* program : {"MultiQuarvel", "MultiQuarvelR"}) {
            EXPECT_EQ(Run(program, {ProjectPath(), "R", "B"}), 1) << mConsole;
            EXPECT_TRUE(Contains(mConsole, refused + mProject + "TempTasks/")) << mConsole;
        }
        EXPECT_TRUE(fs::is_symlink(mProject + "TempTasks"));
        for (const std::string& file : userFiles) {
            EXPECT_EQ(ReadBytes(mTemp.File(file)), "user") << file;
        }
        EXPECT_EQ(ReadBytes(ProjectPath()), Project());
        EXPECT_TRUE(fs::exists(mTemp.File("bin/MultiQuarvel")));
        EXPECT_FALSE(fs::exists(mTemp.File("Eigene_Dokumente/MultiQuarvel.lock")));
        EXPECT_FALSE(fs::exists(mTemp.File("MultiQuarvel.lock")));
        fs::remove(mProject + "TempTasks");
    }
}


// ---- The merged grids are one set; the driver's own files ----

// Every plain file of `folder` (not its sub-folders) with its bytes.
std::map<std::string, std::string> FilesWithBytes(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && !entry.is_symlink()) {
            files[entry.path().filename().string()] = ReadBytes(entry.path());
        }
    }
    return files;
}

// Changes the levels of task 1's LAFmax grid in the tree, so that a merge of it gives another
// LAFmax grid than the earlier one.
void ChangeFirstTaskLevels(const std::string& grid)
{
    std::string text = ReadBytes(grid);
    const std::string levels = "\t10\t10\t10\r\n";
    const size_t at = text.find(levels);
    ASSERT_NE(at, std::string::npos) << grid;
    text.replace(at, levels.size(), "\t11\t11\t11\r\n");
    ASSERT_TRUE(test_support::WriteBytes(grid, text));
}

// A merge that meets a missing or cut task grid of its second kind puts none of its grids in
// place: the earlier LAFmax and LAE grids stay byte for byte, no temporary is left.
TEST_F(MultiQuarvelProcess, AMergeThatFailsOnATaskGridLeavesTheEarlierGridsAsTheyWere)
{
    ASSERT_EQ(Run("MultiQuarvel", {ProjectPath(), "R", "B"}), 0) << mConsole;
    const std::map<std::string, std::string> earlier = FilesWithBytes(Out(""));
    ASSERT_EQ(earlier.count(mNameUtf8 + "_LAFmax.wlm") + earlier.count(mNameUtf8 + "_LAE.wlm"), 2u);
    ChangeFirstTaskLevels(Tasks("Out/" + mNameUtf8 + "0001_LAFmax.wlm"));
    const std::string second = Tasks("Out/" + mNameUtf8 + "0002_LAE.wlm");
    const std::string whole = ReadBytes(second);
    struct Case {
        const char* name;
        bool present;
        std::string bytes;
    };
    const Case cases[] = {{"missing", false, ""},
                          {"cut inside its layers", true, whole.substr(0, whole.find(M + "Karte" + M) + 12)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(second);
        if (c.present) {
            ASSERT_TRUE(test_support::WriteBytes(second, c.bytes));
        }
        EXPECT_EQ(Run("MultiQuarvelR", {ProjectPath(), "R", "B"}), 4) << mConsole;
        EXPECT_TRUE(Contains(mConsole, "Resultat fehlt (oder l\xC3\xA4sst sich nicht lesen): " + second)) << mConsole;
        EXPECT_EQ(FilesWithBytes(Out("")), earlier);
    }
    // With the task's grid whole again, a merge killed where its LAFmax grid is in place and
    // its LAE grid is not leaves the record that names the pair incomplete to its readers.
    ASSERT_TRUE(test_support::WriteBytes(second, whole));
    const pid_t killed = StartUntil({mTemp.File("bin/MultiQuarvelR"), ProjectPath(), "R", "B"}, mTemp.Folder(),
                                    mTemp.File("killed.txt"), platform::kStopSetBetweenRenames);
    ASSERT_GT(killed, 0) << ReadBytes(mTemp.File("killed.txt"));
    kill(killed, SIGKILL);
    platform::WaitForChild(killed);
    const std::string lafmax = Out(mNameUtf8 + "_LAFmax.wlm");
    const std::string lae = Out(mNameUtf8 + "_LAE.wlm");
    EXPECT_TRUE(Contains(ReadBytes(lafmax), "\t11\t11\t11\r\n"));
    EXPECT_EQ(ReadBytes(lae), earlier.at(mNameUtf8 + "_LAE.wlm"));
    const std::string journal = platform::Utf8ToCp1252(lafmax + ".~quarvelset");
    EXPECT_EQ(platform::IncompleteSetOf(platform::Utf8ToCp1252(lae)), journal);
    EXPECT_EQ(platform::IncompleteSetOf(platform::Utf8ToCp1252(lafmax)), journal);

    // A second merge of other levels, killed before it moves anything, leaves the same mix on
    // disk: its own record must not hide the first one's evidence, so both grids stay refused.
    const std::string firstTask = Tasks("Out/" + mNameUtf8 + "0001_LAFmax.wlm");
    std::string third = ReadBytes(firstTask);
    const size_t at = third.find("\t11\t11\t11\r\n");
    ASSERT_NE(at, std::string::npos);
    third.replace(at, 11, "\t12\t12\t12\r\n");
    ASSERT_TRUE(test_support::WriteBytes(firstTask, third));
    const pid_t again = StartUntil({mTemp.File("bin/MultiQuarvelR"), ProjectPath(), "R", "B"}, mTemp.Folder(),
                                   mTemp.File("again.txt"), platform::kStopSetBeforeRenames);
    ASSERT_GT(again, 0) << ReadBytes(mTemp.File("again.txt"));
    kill(again, SIGKILL);
    platform::WaitForChild(again);
    EXPECT_TRUE(Contains(ReadBytes(lafmax), "\t11\t11\t11\r\n"));
    EXPECT_EQ(ReadBytes(lae), earlier.at(mNameUtf8 + "_LAE.wlm"));
    EXPECT_NE(platform::IncompleteSetOf(platform::Utf8ToCp1252(lae)), "");
    EXPECT_NE(platform::IncompleteSetOf(platform::Utf8ToCp1252(lafmax)), "");
    ASSERT_TRUE(test_support::WriteBytes(firstTask, ReadBytes(firstTask).replace(at, 11, "\t11\t11\t11\r\n")));

    // The next merge puts both in place, removes the record and the killed one's temporaries.
    ASSERT_EQ(Run("MultiQuarvelR", {ProjectPath(), "R", "B"}), 0) << mConsole;
    EXPECT_TRUE(Contains(ReadBytes(lafmax), "\t11\t11\t11\r\n"));
    EXPECT_EQ(platform::IncompleteSetOf(platform::Utf8ToCp1252(lae)), "");
    for (const auto& [name, bytes] : FilesWithBytes(Out(""))) {
        EXPECT_EQ(name.find(".~quarvel"), std::string::npos) << name;
    }
}

// On a full disk at any point of the merge's writing, the earlier grids stay byte for byte,
// no temporary is left, and the failure names the file and the cause.
// The merge-only build on a task tree an earlier run left (its folders found, not made by this
// run): a task's grid or final status that others may write, or that another user owns, may
// have been changed by anyone, and is no task's result. The merge stops there naming the file
// and why it is not read, and leaves the earlier grids; the same file given back to the user
// alone is merged again.
TEST_F(MultiQuarvelProcess, AMergeTakesNoTaskFileOthersMayWriteOrAnotherUserOwns)
{
    ASSERT_EQ(Run("MultiQuarvel", {ProjectPath(), "R", "B"}), 0) << mConsole;
    std::map<std::string, std::string> earlier = FilesWithBytes(Out(""));
    const std::string grid = Tasks("Out/" + mNameUtf8 + "0002_LAE.wlm");
    const std::string status = Tasks("Log/" + mNameUtf8 + "0002FinalStatus.txt");
    const std::string refused = platform::Cp1252ToUtf8(FileFailureCause(FileAction::Read, EPERM));
    const std::string missing = "Resultat fehlt (oder l\xC3\xA4sst sich nicht lesen): " + grid;
    struct RCase {
        const char* name;
        std::string file;
        mode_t mode;
        bool nobodys;
        std::string named; // the line that names the file and the cause
    };
    const RCase cases[] = {
        {"a grid everyone may write", grid, 0666, false, missing + " (" + refused + ")"},
        {"a grid the group may write", grid, 0664, false, missing + " (" + refused + ")"},
        {"another user's grid", grid, 0644, true, missing + " (" + refused + ")"},
        {"a final status everyone may write", status, 0666, false,
         platform::Cp1252ToUtf8(FileFailureText(FileAction::Read, platform::Utf8ToCp1252(status), EPERM))},
        {"another user's final status", status, 0644, true,
         platform::Cp1252ToUtf8(FileFailureText(FileAction::Read, platform::Utf8ToCp1252(status), EPERM))},
    };
    const bool anotherUser = test_support::CanActAsAnotherUser();
    for (const RCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.nobodys && !anotherUser) {
            continue;
        }
        ASSERT_EQ(chmod(c.file.c_str(), c.mode), 0);
        if (c.nobodys) {
            ASSERT_EQ(chown(c.file.c_str(), 65534, 65534), 0);
        }
        EXPECT_EQ(Run("MultiQuarvelR", {ProjectPath(), "R", "B"}), 4) << mConsole;
        EXPECT_TRUE(Contains(mConsole, c.named)) << c.named << "\n" << mConsole;
        EXPECT_EQ(FilesWithBytes(Out("")), earlier);
        ASSERT_EQ(chown(c.file.c_str(), getuid(), getgid()), 0);
        ASSERT_EQ(chmod(c.file.c_str(), 0644), 0);
        EXPECT_EQ(Run("MultiQuarvelR", {ProjectPath(), "R", "B"}), 0) << mConsole;
        earlier = FilesWithBytes(Out(""));
    }
}

TEST_F(MultiQuarvelProcess, OnAFullDiskTheMergeLeavesTheEarlierGridsByteForByte)
{
    test_support::SmallFileSystem disk(1024 * 1024);
    if (!disk.Mounted()) {
        GTEST_SKIP() << "a file system of its own needs root";
    }
    ASSERT_EQ(Run("MultiQuarvel", {ProjectPath(), "R", "B"}), 0) << mConsole;
    // The merged grids go to the small file system.
    std::string paths = ReadBytes(mTemp.File("kernel/PathsQuarvel.txt"));
    for (const char* key : {"OutBasicPfad Out", "OutMeteoPfad Out", "OutReflePfad Out", "OutWaldPfad Out",
                            "OutDetailsPfad Out"}) {
        const size_t at = paths.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        paths.replace(at + std::string(key).size() - 3, 3, disk.Path());
    }
    mTemp.Write("kernel/PathsQuarvel.txt", paths);
    ASSERT_EQ(Run("MultiQuarvelR", {ProjectPath(), "R", "B"}), 0) << mConsole;
    const std::map<std::string, std::string> earlier = FilesWithBytes(disk.Path());
    ASSERT_EQ(earlier.count(mNameUtf8 + "_LAFmax.wlm") + earlier.count(mNameUtf8 + "_LAE.wlm"), 2u);
    ChangeFirstTaskLevels(Tasks("Out/" + mNameUtf8 + "0001_LAFmax.wlm"));
    // The path file, appended to every merged grid, grows by three pages: each new grid needs
    // more room than the earlier one it replaces, so there is a case where the first new grid
    // fits and the second does not.
    mTemp.Write("kernel/PathsQuarvel.txt", paths + "// " + std::string(3 * 4096, 'x') + "\r\n");
    const std::string noSpace = platform::Cp1252ToUtf8(FileFailureCause(FileAction::Write, ENOSPC));
    bool done = false;
    int failures = 0;
    // Every second page count is enough to meet each file of the set.
    for (std::uint64_t pages = 0; pages < 24 && !done; pages += 2) {
        SCOPED_TRACE(pages);
        fs::remove(disk.Path() + "/Fuellung.bin");
        ASSERT_TRUE(disk.FillLeaving(pages * 4096));
        const int code = Run("MultiQuarvelR", {ProjectPath(), "R", "B"});
        fs::remove(disk.Path() + "/Fuellung.bin");
        if (code == 0) {
            done = true;
            break;
        }
        ++failures;
        EXPECT_EQ(code, 4) << mConsole;
        EXPECT_TRUE(Contains(mConsole, "Schreibproblem mit: " + disk.Path() + "/")) << mConsole;
        EXPECT_TRUE(Contains(mConsole, noSpace)) << mConsole;
        EXPECT_EQ(FilesWithBytes(disk.Path()), earlier);
    }
    ASSERT_TRUE(done) << "no merge had room enough";
    EXPECT_GE(failures, 2) << "the first grid written and the second not is among the cases";
    EXPECT_TRUE(Contains(ReadBytes(disk.Path() + "/" + mNameUtf8 + "_LAFmax.wlm"), "\t11\t11\t11\r\n"));
    EXPECT_EQ(FilesWithBytes(disk.Path()).size(), earlier.size());
}

// The driver's status and error files follow the rule of the results: a link in their place
// stays a link, the file it names takes the new text, and the run's start removes the file it
// names (not the link) as it does an old result's.
TEST_F(MultiQuarvelProcess, StatusAndErrorFilesThatAreLinksWriteTheFilesTheyName)
{
    const std::string status = mProject + "Log/" + mNameUtf8 + "Status.txt";
    const std::string error = mProject + "Log/" + mNameUtf8 + "Err.txt";
    mTemp.Write("shared/status.txt", "old status");
    mTemp.Write("shared/err.txt", "old error");
    fs::create_directories(mProject + "Log");
    fs::create_symlink(mTemp.File("shared/status.txt"), status);
    fs::create_symlink("../../shared/err.txt", error);

    // A run that fails writes the error file where the link leads.
    setenv("STANDIN_FAIL", "0002", 1);
    const int failed = Run("MultiQuarvel", {ProjectPath(), "R", "B"});
    unsetenv("STANDIN_FAIL");
    EXPECT_EQ(failed, 4) << mConsole;
    EXPECT_TRUE(fs::is_symlink(status));
    EXPECT_TRUE(fs::is_symlink(error));
    EXPECT_TRUE(Contains(ReadBytes(mTemp.File("shared/err.txt")), "Schiess pl\xE4tz$0002.wlp: "));
    EXPECT_TRUE(Contains(ReadBytes(mTemp.File("shared/status.txt")), "Prozess")) << ReadBytes(mTemp.File("shared/status.txt"));

    // A run that works removes the earlier error where the link leads; the links stay.
    ASSERT_EQ(Run("MultiQuarvel", {ProjectPath(), "R", "B"}), 0) << mConsole;
    EXPECT_TRUE(fs::is_symlink(status));
    EXPECT_TRUE(fs::is_symlink(error));
    EXPECT_EQ(ReadBytes(mTemp.File("shared/status.txt")),
              "Fertig. Alle 2 von 2 Prozessen sind erfolgreich ausgef\xFChrt worden.\r\n");
    EXPECT_FALSE(fs::exists(mTemp.File("shared/err.txt")));
}


// In a project folder every user may write, another user foresees the names of the temporaries
// of the driver's status and error files (the driver's process id is no secret while it runs)
// and puts links to root's notes there: a run that fails writes both files all the same, and
// the notes stay as they were.
TEST_F(MultiQuarvelProcess, StatusAndErrorFilesAreWrittenBesideLinksAtTheirForeseenTemporaryNames)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    const std::string status = mProject + "Log/" + mNameUtf8 + "Status.txt";
    const std::string error = mProject + "Log/" + mNameUtf8 + "Err.txt";
    fs::create_directories(mProject + "Log");
    fs::permissions(mTemp.Path(), fs::perms(0755));
    fs::permissions(mProject, fs::perms::all);
    fs::permissions(mProject + "Log", fs::perms::all);
    test_support::ForeseenTemporaryLinks shared;
    setenv("STANDIN_FAIL", "0002", 1);
    const pid_t driver = StartUntil({mTemp.File("bin/MultiQuarvel"), ProjectPath(), "R", "B"}, mTemp.Folder(),
                                    mTemp.File("driver.txt"), platform::kStopDriverTreeMade);
    unsetenv("STANDIN_FAIL");
    ASSERT_GT(driver, 0) << ReadBytes(mTemp.File("driver.txt"));
    const bool linked = shared.LinkAs(
        {test_support::ForeseenTemporary(status, driver), test_support::ForeseenTemporary(error, driver)});
    kill(driver, SIGCONT);
    const int code = platform::WaitForChild(driver).exitCode;
    ASSERT_TRUE(linked);
    EXPECT_EQ(code, 4) << ReadBytes(mTemp.File("driver.txt"));
    EXPECT_EQ(ReadBytes(status), "Fertig. Von 2 Prozessen sind 1 erfolgreich ausgef\xFChrt worden.\r\n");
    EXPECT_TRUE(Contains(ReadBytes(error), "\r\nSchiess pl\xE4tz$0002.wlp: ")) << ReadBytes(error);
    EXPECT_TRUE(shared.Untouched());
    EXPECT_TRUE(shared.LinksStay());
}

// A project saved anew while the tasks run (another raster, a source moved, other parameters
// and paths): the merged grids are those the tasks computed, and they carry the inputs as the
// run read them when it made the tasks, never the files as they stand at the merge.
TEST_F(MultiQuarvelProcess, TheMergedGridsCarryTheInputsAsTheRunReadThemAtItsStart)
{
    const std::string project = ReadBytes(ProjectPath());
    const std::string parameters = ReadBytes(mProject + "Quarvel.par");
    const std::string paths = ReadBytes(mKernel + "PathsQuarvel.txt");
    const pid_t driver = StartUntil({mTemp.File("bin/MultiQuarvel"), ProjectPath(), "R", "B"}, mTemp.Folder(),
                                    mTemp.File("driver.txt"), platform::kStopDriverTasksStarted);
    ASSERT_GT(driver, 0) << ReadBytes(mTemp.File("driver.txt"));
    std::string saved = project;
    for (const auto& [from, to] : {std::pair{M + "Raster" + M + "\t20", M + "Raster" + M + "\t10"},
                                   std::pair{M + "KOOR" + M + "\t2612595\t", M + "KOOR" + M + "\t2612605\t"}}) {
        const size_t at = saved.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        saved.replace(at, from.size(), to);
    }
    mTemp.Write("Pro 'jekt/" + mNameUtf8 + ".wlp", saved);
    mTemp.Write("Pro 'jekt/Quarvel.par", parameters + "SavedLater 1\r\n");
    mTemp.Write("kernel/PathsQuarvel.txt", paths + "// saved later\r\n");
    kill(driver, SIGCONT);
    EXPECT_EQ(platform::WaitForChild(driver).exitCode, 0) << ReadBytes(mTemp.File("driver.txt"));
    for (const char* kind : {"LAFmax", "LAE"}) {
        SCOPED_TRACE(kind);
        const std::string grid = ReadBytes(Out(mNameUtf8 + "_" + kind + ".wlm"));
        EXPECT_TRUE(Contains(grid, "\r\n" + M + "Raster" + M + "\t20\r\n")) << grid;
        EXPECT_TRUE(Contains(grid, M + "KOOR" + M + "\t2612595\t1198500\t1.2\r\n")) << grid;
        EXPECT_TRUE(Contains(grid, "Parameter Quarvel.par\r\n")) << grid;
        EXPECT_TRUE(Contains(grid, "MaxThreads 2\r\n")) << grid;
        for (const std::string& later : {M + "Raster" + M + "\t10\r\n", std::string("2612605"), std::string("SavedLater"),
                                         std::string("saved later")}) {
            EXPECT_FALSE(Contains(grid, later)) << later;
        }
    }
    EXPECT_EQ(ReadBytes(ProjectPath()), saved) << "the saved project stays as saved";
}

// The task tree is renamed aside while the driver holds it with its scripts written and not
// yet started, and something else stands under its name by then: nothing, a file, a link to a
// folder of the user's documents. The scripts start in the tree the run holds, never in what
// the name leads to: the kernels compute there, the merged grids land in the project's output
// folder, and what stands under the name stays as it was put there. Each row on a copy of the
// project, all at once.
TEST_F(MultiQuarvelProcess, TheScriptsStartInTheTreeTheRunHoldsWhateverItsNameLeadsTo)
{
    enum class EPut { Nothing, File, Link };
    const struct {
        const char* name;
        EPut put;
    } rows[] = {
        {"nothing", EPut::Nothing},
        {"a file", EPut::File},
        {"a link to a folder of the user's documents", EPut::Link},
    };
    const std::size_t count = std::size(rows);
    const auto project = [this](std::size_t r) { return mTemp.File("Projekt" + std::to_string(r) + "/"); };
    const auto documents = [this](std::size_t r) { return mTemp.File("Dokumente" + std::to_string(r) + "/"); };
    const auto console = [this](std::size_t r) { return mTemp.File("driver" + std::to_string(r) + ".txt"); };
    std::vector<pid_t> drivers;
    for (std::size_t r = 0; r < count; ++r) {
        fs::copy(mProject, project(r), fs::copy_options::recursive);
        mTemp.Write("Dokumente" + std::to_string(r) + "/Brief.txt", "the user's");
    }
    for (std::size_t r = 0; r < count; ++r) {
        drivers.push_back(StartUntil({mTemp.File("bin/MultiQuarvel"), project(r) + mNameUtf8 + ".wlp", "R", "B"},
                                     mTemp.Folder(), console(r), platform::kStopDriverScriptsWritten));
    }
    // Every driver held goes on, whatever failed here: none is left stopped.
    for (std::size_t r = 0; r < count; ++r) {
        SCOPED_TRACE(rows[r].name);
        EXPECT_GT(drivers[r], 0) << ReadBytes(console(r));
        const std::string named = project(r) + "TempTasks";
        if (drivers[r] > 0 && rename(named.c_str(), (project(r) + "Beiseite").c_str()) == 0) {
            switch (rows[r].put) {
            case EPut::Nothing: break;
            case EPut::File: EXPECT_TRUE(test_support::WriteBytes(named, "the user's")); break;
            case EPut::Link: EXPECT_EQ(symlink(documents(r).c_str(), named.c_str()), 0); break;
            }
        } else {
            ADD_FAILURE() << named << " not renamed aside";
        }
    }
    for (const pid_t driver : drivers) {
        if (driver > 0) {
            kill(driver, SIGCONT);
        }
    }
    std::vector<int> codes;
    for (const pid_t driver : drivers) {
        codes.push_back(driver > 0 ? platform::WaitForChild(driver).exitCode : -1);
    }
    for (std::size_t r = 0; r < count; ++r) {
        SCOPED_TRACE(rows[r].name);
        const std::string text = ReadBytes(console(r));
        EXPECT_EQ(codes[r], 0) << text;
        EXPECT_TRUE(Contains(text, "Die Berechnungen sind fertig und die Resultate sind gespeichert.")) << text;
        // The kernels ran in the held tree, under its other name now.
        for (const std::string task : {"0001", "0002"}) {
            const std::string folder = project(r) + "Beiseite/" + task + "/";
            EXPECT_EQ(ReadBytes(folder + "Kernel.exit"), "0\n") << task;
            EXPECT_EQ(ReadBytes(folder + "args.txt"), "../" + mNameUtf8 + task + ".wlp\nR\nB\n") << task;
        }
        const std::string merged = Body(ReadBytes(project(r) + "Out/" + mNameUtf8 + "_LAFmax.wlm"));
        for (const char* source : {"A", "B", "C"}) {
            EXPECT_TRUE(Contains(merged, M + "Quelle" + M + "\t" + source + M + "\r\n")) << source << "\n" << merged;
        }
        // What stands under the name stays as it was put there.
        const std::string named = project(r) + "TempTasks";
        switch (rows[r].put) {
        case EPut::Nothing: EXPECT_FALSE(fs::exists(fs::symlink_status(named))); break;
        case EPut::File:
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(named)));
            EXPECT_EQ(ReadBytes(named), "the user's");
            break;
        case EPut::Link:
            EXPECT_TRUE(fs::is_symlink(named));
            break;
        }
        std::vector<std::string> kept;
        for (const auto& entry : fs::recursive_directory_iterator(documents(r))) {
            kept.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(kept, std::vector<std::string>{"Brief.txt"});
        EXPECT_EQ(ReadBytes(documents(r) + "Brief.txt"), "the user's");
    }
}

// The task tree that the kernels and the driver share goes away while the kernels run (the
// project folder's file system was unmounted): the driver cannot learn the kernels' state any
// more. It ends at its next poll with a folder that is gone and the cause, and stops the
// kernels that still run, instead of waiting for them for ever. While the driver is held, the
// run's other processes go on (the first task's kernel and its job, which may still be writing
// into the tree on a loaded machine): the removal is repeated until nothing is left of the
// folder, and where the whole tree went, the run may name any of its folders first.
TEST_F(MultiQuarvelProcess, ATaskFolderThatGoesAwayEndsTheRunAndItsKernels)
{
    const struct {
        const char* name;
        std::string removed;
        // The folders that are gone: the run names one of them.
        std::vector<std::string> named;
        // What the run's kernels left in the tree: it stays for the user to look at.
        std::string kept;
    } rows[] = {
        {"the hanging kernel's task folder", Tasks("0002"), {Tasks("0002/")}, Tasks("0001/" + mNameUtf8 + "0001.wlp")},
        {"the whole task tree", Tasks(""), {Tasks(""), Tasks("Log/"), Tasks("0001/"), Tasks("0002/")}, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        pid_t driver = -1;
        pid_t hanging = -1;
        ASSERT_NO_FATAL_FAILURE(StartWithTask2Hanging(mTemp, ProjectPath(), driver, hanging));
        const int watch = static_cast<int>(syscall(SYS_pidfd_open, hanging, 0));
        ASSERT_GE(watch, 0);
        // A process of the run that makes an entry in the folder while it is removed leaves it
        // not empty once: removed again. Each process makes only so many.
        std::error_code notYet;
        for (int round = 0; round < 100 && fs::exists(fs::symlink_status(row.removed)); ++round) {
            fs::remove_all(row.removed, notYet);
        }
        ASSERT_FALSE(fs::exists(fs::symlink_status(row.removed))) << notYet.message();
        kill(driver, SIGCONT);
        EXPECT_EQ(platform::WaitForChild(driver).exitCode, 4);
        const std::string console = ReadBytes(mTemp.File("driver.txt"));
        const std::string missing = platform::Cp1252ToUtf8(FileFailureCause(FileAction::MakeFolder, ENOENT));
        EXPECT_TRUE(std::any_of(row.named.begin(), row.named.end(), [&](const std::string& folder) {
            return Contains(console, "MultiQuarvel Fehler.\nLeseproblem mit: " + folder + " (" + missing + ")\n");
        })) << console;
        // The kernel that still ran was ended with the run: its watch turns readable.
        pollfd ended{watch, POLLIN, 0};
        EXPECT_EQ(poll(&ended, 1, 60000), 1) << "the hanging kernel still runs";
        // Through its watch: once the kernel has ended, its id may already be another
        // process's (of another test, on a machine that gives out ids fast).
        syscall(SYS_pidfd_send_signal, watch, SIGKILL, nullptr, 0);
        close(watch);
        if (!row.kept.empty()) {
            EXPECT_TRUE(fs::exists(row.kept)) << "the tree of a run whose kernels started was removed";
            EXPECT_TRUE(fs::exists(Tasks("Log")));
        }
    }
}

// A kernel's job that ends without a status and without its exit record (the job itself is
// killed before its kernel) while the record of its id has gone: the driver knows the job by the id it read
// when it started the tasks, sees it gone, and ends the run naming the task, instead of
// taking the job for one still being started. So also where the process that takes over the
// ended script's jobs leaves them unreaped (a container's first process that reaps no one):
// a job that has ended is gone, although its id still names a process of the run's group.
TEST_F(MultiQuarvelProcess, AJobGoneWithoutItsRecordsEndsTheRun)
{
    for (const bool unreaped : {false, true}) {
        SCOPED_TRACE(unreaped ? "the ended job left unreaped" : "the ended job reaped");
        // The test takes over the script's jobs and reaps none of them until the run is over.
        ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, unreaped ? 1 : 0), 0);
        pid_t driver = -1;
        pid_t hanging = -1;
        ASSERT_NO_FATAL_FAILURE(StartWithTask2Hanging(mTemp, ProjectPath(), driver, hanging));
        const int watch = static_cast<int>(syscall(SYS_pidfd_open, driver, 0));
        ASSERT_GE(watch, 0);
        // Both tasks' jobs are watched until they have ended (reaped or not): the driver's
        // first look at the tasks then finds the run over.
        std::vector<int> jobWatches;
        long job2 = 0;
        for (const char* task : {"0001", "0002"}) {
            const long job = std::stol(ReadBytes(Tasks(std::string(task) + "/Kernel.pid")));
            job2 = job;
            jobWatches.push_back(static_cast<int>(syscall(SYS_pidfd_open, job, 0)));
            ASSERT_GE(jobWatches.back(), 0);
        }
        fs::remove(Tasks("0002/Kernel.pid"));
        // The job of 0002 ends before its kernel, so that it records no exit status.
        kill(static_cast<pid_t>(job2), SIGKILL);
        kill(hanging, SIGKILL);
        for (const int jobWatch : jobWatches) {
            pollfd jobEnded{jobWatch, POLLIN, 0};
            EXPECT_EQ(poll(&jobEnded, 1, 60000), 1) << "a job still runs";
            close(jobWatch);
        }
        kill(driver, SIGCONT);
        // The driver ends by itself; one that waits for the ended job is ended here.
        pollfd ended{watch, POLLIN, 0};
        EXPECT_EQ(poll(&ended, 1, 60000), 1) << "the driver still waits for the ended job";
        close(watch);
        kill(driver, SIGKILL);
        EXPECT_EQ(platform::WaitForChild(driver).exitCode, 4);
        prctl(PR_SET_CHILD_SUBREAPER, 0);
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        const std::string console = ReadBytes(mTemp.File("driver.txt"));
        const size_t banner = console.rfind("MultiQuarvel Fehler.");
        ASSERT_NE(banner, std::string::npos) << console;
        EXPECT_TRUE(Contains(console.substr(banner), "\n" + mNameUtf8 + "0002.wlp: ")) << console;
    }
}

// A task's kernel that computes and ends while the driver, in its first look at the tasks, has
// taken one of its two looks at that task (what the task's job shows, and the status files
// its kernel writes) and not yet the other: the task is done, and counts so. Neither the
// status nor the error file of the run reports it aborted.
TEST_F(MultiQuarvelProcess, AKernelThatEndsWhileTheDriverLooksAtItsTaskCountsAsDone)
{
    const std::string go = mTemp.File("go");
    ASSERT_EQ(mkfifo(go.c_str(), 0600), 0);
    setenv("STANDIN_WAIT", "0001", 1);
    setenv("STANDIN_GO", go.c_str(), 1);
    const pid_t driver = StartUntil({mTemp.File("bin/MultiQuarvel"), ProjectPath(), "R", "B"}, mTemp.Folder(),
                                    mTemp.File("driver.txt"), platform::kStopDriverTaskHalfLooked);
    unsetenv("STANDIN_WAIT");
    unsetenv("STANDIN_GO");
    ASSERT_GT(driver, 0) << ReadBytes(mTemp.File("driver.txt"));
    std::vector<int> jobWatches;
    for (const char* task : {"0001", "0002"}) {
        const pid_t job = static_cast<pid_t>(std::stol(ReadBytes(Tasks(std::string(task) + "/Kernel.pid"))));
        jobWatches.push_back(static_cast<int>(syscall(SYS_pidfd_open, job, 0)));
        ASSERT_GE(jobWatches.back(), 0);
    }
    // The stand-in of task 0001 computes to its end, and each task's job records its kernel's
    // end and ends: the other task is done when the driver looks at it.
    EXPECT_TRUE(test_support::WriteBytes(go, "go\n"));
    for (const int jobWatch : jobWatches) {
        pollfd ended{jobWatch, POLLIN, 0};
        EXPECT_EQ(poll(&ended, 1, 60000), 1) << "a task's job did not end";
        close(jobWatch);
    }
    EXPECT_EQ(ReadBytes(Tasks("0001/Kernel.exit")), "0\n");
    EXPECT_EQ(ReadBytes(Tasks("0002/Kernel.exit")), "0\n");
    kill(driver, SIGCONT);
    const int exitCode = platform::WaitForChild(driver).exitCode;
    const std::string console = ReadBytes(mTemp.File("driver.txt"));
    EXPECT_EQ(exitCode, 0) << console;
    EXPECT_EQ(ReadBytes(mProject + "Log/" + mNameUtf8 + "Status.txt"),
              "Fertig. Alle 2 von 2 Prozessen sind erfolgreich ausgef\xFChrt worden.\r\n")
        << console;
    EXPECT_FALSE(Contains(ReadBytes(mProject + "Log/" + mNameUtf8 + "Err.txt"), "abgebrochen")) << console;
}

// A driver killed (SIGKILL) while a task's kernel cannot watch it yet (a kernel still being
// loaded, which takes seconds on a busy machine; here the stand-in, which never watches):
// the kernel ends with the driver all the same, and its job records that end. The test waits
// for the ends themselves, through process descriptors taken while the driver was held.
TEST_F(MultiQuarvelProcess, AKernelThatDoesNotWatchItsDriverYetEndsWithTheKilledDriver)
{
    pid_t driver = -1;
    pid_t hanging = -1;
    ASSERT_NO_FATAL_FAILURE(StartWithTask2Hanging(mTemp, ProjectPath(), driver, hanging));
    const int kernelWatch = static_cast<int>(syscall(SYS_pidfd_open, hanging, 0));
    const pid_t job = static_cast<pid_t>(std::stol(ReadBytes(Tasks("0002/Kernel.pid"))));
    const int jobWatch = static_cast<int>(syscall(SYS_pidfd_open, job, 0));
    ASSERT_GE(kernelWatch, 0);
    ASSERT_GE(jobWatch, 0);
    kill(driver, SIGKILL);
    EXPECT_EQ(platform::WaitForChild(driver).signal, SIGKILL);
    // A bound only so that a kernel left running fails the test instead of holding it.
    for (const int watch : {kernelWatch, jobWatch}) {
        pollfd ended{watch, POLLIN, 0};
        EXPECT_EQ(poll(&ended, 1, 60000), 1) << (watch == kernelWatch ? "the kernel" : "its job") << " outlived the driver";
        syscall(SYS_pidfd_send_signal, watch, SIGKILL, nullptr, 0);
        close(watch);
    }
    EXPECT_EQ(ReadBytes(Tasks("0002/Kernel.exit")), "143\n");
}

// The copies into a task folder on a full disk (the kernel, a settings file, an input file
// larger than the room left): each named with its file and cause in the run's language, and
// neither a cut copy nor the task tree of the refused run is left.
TEST_F(MultiQuarvelProcess, ACopyThatDoesNotFitIsNamedWithTheCauseAndLeavesNoTree)
{
    // A comment line that every reader passes over.
    const std::string large = "// " + std::string(600 * 1024, 'x') + "\r\n";
    const std::string weapons = ReadBytes(mKernel + "Waffen.txt");
    const std::string terrain = ReadBytes(mProject + "dhm.txt");
    constexpr int64_t kB = 1024;
    const struct {
        const char* name;
        std::string kernelFile; // made large in the kernel folder, or empty
        std::string inputFile;  // made large in the project folder, or empty
        std::string message;    // the line before the closing lines, or empty
        std::string copy;
        int exitCode;
        // The room left on the disk: the run first reads the inputs, which puts the ground
        // cover's binary twin (145 kB) beside the project; each of the two tasks then takes
        // about 120 kB for its kernel and settings and 260 kB for its inputs.
        int64_t room;
    } rows[] = {
        {"the kernel", "quarvel_Kernel", "", "Fehler beim Rechenkern Kopieren", "0001/Bin/quarvel_Kernel", 1, 400 * kB},
        {"a settings file", "Waffen.txt", "", "Fehler beim Settings Kopieren", "0001/Set/Waffen.txt", 1, 400 * kB},
        // The terrain (108 kB) is the first input copied.
        {"the terrain", "", "dhm.txt", "Fehler beim Inputs Kopieren", "0001/Inp/dhm.txt", 1, 310 * kB},
        // The global data with a long remark, which every task's sub-project holds.
        {"a sub-project", "", "site.wlp", "", "0001/site0001.wlp", 3, 1150 * kB},
        // The projectile table that the ballistics library reads beside itself.
        {"the ballistics table", "baldll_kivo.txt", "", "Fehler beim Ballistik Kopieren", "0001/Bin/baldll_kivo.txt", 1,
         400 * kB},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        test_support::SmallFileSystem disk(3 * 1024 * 1024);
        if (!disk.Mounted()) {
            GTEST_SKIP() << "mounting a small file system needs root";
        }
        mTemp.Write("kernel/quarvel_Kernel", std::string(kStandIn) + (row.kernelFile == "quarvel_Kernel" ? large : ""));
        mTemp.Write("kernel/Waffen.txt", (row.kernelFile == "Waffen.txt" ? large : "") + weapons);
        // The ballistics library beside the kernel only for its row.
        for (const char* file : {"baldll_kivo.so", "baldll_kivo.txt"}) {
            fs::remove(mTemp.File(std::string("kernel/") + file));
        }
        if (row.kernelFile == "baldll_kivo.txt") {
            mTemp.Write("kernel/baldll_kivo.so", Lines({"library"}));
            mTemp.Write("kernel/baldll_kivo.txt", Lines({"projectiles"}) + large);
        }
        const std::string project = disk.Folder() + "site.wlp";
        std::string projectText = ReadBytes(ProjectPath());
        if (row.inputFile == "site.wlp") {
            const std::string last = M + "Gebaeude" + M + "\t\r\n";
            const size_t at = projectText.find(last);
            ASSERT_NE(at, std::string::npos);
            projectText.insert(at + last.size(), M + "Bemerkung" + M + "\t" + std::string(600 * 1024, 'x') + "\r\n");
        }
        test_support::WriteBytes(project, projectText);
        fs::copy_file(mProject + "Quarvel.par", disk.Folder() + "Quarvel.par");
        fs::copy_file(mProject + "Flaechen.txt", disk.Folder() + "Flaechen.txt");
        test_support::WriteBytes(disk.Folder() + "dhm.txt", terrain);
        ASSERT_TRUE(disk.FillLeaving(static_cast<std::uint64_t>(row.room)));
        EXPECT_EQ(Run("MultiQuarvel", {project, "R", "B"}), row.exitCode) << mConsole;
        const std::string copy = disk.Folder() + "TempTasks/" + row.copy;
        EXPECT_TRUE(Contains(mConsole, row.message + "\n")) << mConsole;
        EXPECT_TRUE(Contains(mConsole, "MultiQuarvel Fehler.\n"
                                           + platform::Cp1252ToUtf8(FileFailureText(FileAction::Write, copy, ENOSPC)) + "\n"))
            << mConsole;
        EXPECT_FALSE(fs::exists(disk.Folder() + "TempTasks")) << "the refused run's tree";
    }
    mTemp.Write("kernel/Waffen.txt", weapons);
}

// The launch scripts written into the task tree where a file may grow only so far (as on a
// full disk): the merge script, which names the project's long path, does not fit. The run
// names that script and the cause in its language, and leaves no task tree.
TEST_F(MultiQuarvelProcess, AScriptThatCannotBeWrittenIsNamedWithTheCauseAndLeavesNoTree)
{
    std::string folder = mTemp.Folder();
    for (const char letter : {'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', 'P', 'Q', 'R', 'S'}) {
        folder += std::string(250, letter) + "/";
    }
    fs::create_directories(folder);
    const std::string project = folder + "site.wlp";
    // The terrain in cells of 100 m, the ground types and the noise map in squares of as
    // much: each input, copy and twin of them is small.
    std::string projectText = ReadBytes(ProjectPath());
    const std::string raster = M + "Raster" + M + "\t20";
    ASSERT_NE(projectText.find(raster), std::string::npos);
    projectText.replace(projectText.find(raster), raster.size(), M + "Raster" + M + "\t100");
    test_support::WriteBytes(project, projectText);
    std::string parameters = ReadBytes(mProject + "Quarvel.par");
    const std::string grid = "TerrainTypeGrid     5 m";
    ASSERT_NE(parameters.find(grid), std::string::npos);
    parameters.replace(parameters.find(grid), grid.size(), "TerrainTypeGrid     100 m");
    test_support::WriteBytes(folder + "Quarvel.par", parameters);
    std::string terrain = Lines({"ncols         15", "nrows         12", "xllcorner     2612000.0",
                                 "yllcorner     1198000.0", "cellsize      100.0", "NODATA_value  -9999"});
    for (int row = 0; row < 12; ++row) {
        std::string line;
        for (int col = 0; col < 15; ++col) {
            line += (col == 0 ? "" : " ") + std::to_string(575 + row + col) + ".0";
        }
        terrain += line + "\r\n";
    }
    test_support::WriteBytes(folder + "dhm.txt", terrain);
    fs::copy_file(mProject + "Flaechen.txt", folder + "Flaechen.txt");
    // Every other file the run writes before its scripts fits in seven blocks (the largest
    // is the weapon database).
    ASSERT_GT(folder.size(), 7U * 512);
    const test_support::LimitedRun run =
        test_support::RunWithFileSizeLimit({mTemp.File("bin/MultiQuarvel"), project, "R", "B"}, mTemp.Folder(), 7);
    EXPECT_NE(run.ExitCode, 0) << run.Console;
    EXPECT_TRUE(Contains(run.Console, "MultiQuarvel Fehler.\n"
                                          + platform::Cp1252ToUtf8(FileFailureText(
                                              FileAction::Write, folder + "TempTasks/MultiAssemble.bat", EFBIG))))
        << run.Console;
    EXPECT_FALSE(fs::exists(folder + "TempTasks")) << "the refused run's tree";
}

// A point run's results are not merged: the run ends with that and the folder where the
// tasks' results are, said once in its closing lines.
TEST_F(MultiQuarvelProcess, APointRunEndsNamingTheTasksFolderOnce)
{
    EXPECT_EQ(Run("MultiQuarvel", {ProjectPath(), "P", "B"}), 4) << mConsole;
    const std::string notMerged = "Automatisches Zusammenf\xC3\xBCgen von Punkt-Resultaten ist nicht unterst\xC3\xBCtzt.";
    const size_t banner = mConsole.find("MultiQuarvel Fehler.\n");
    ASSERT_NE(banner, std::string::npos) << mConsole;
    EXPECT_EQ(mConsole.find(notMerged), banner + 21) << mConsole;
    EXPECT_TRUE(Contains(mConsole.substr(banner), "im Verzeichnis: \r\n" + Tasks("") + "\n")) << mConsole;
}
} // namespace
