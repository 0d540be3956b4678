// quarvel_Kernel as a process: the built program copied into a temporary kernel folder with
// its path file and tables, a small project beside it, standard input /dev/null. Each row of
// the exit-code table: code, console message, and the aborted status line where the run has
// named a status file.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "catalogues/LanguageTeskLr.h"
#include "foundation/tests/support/LanguageArgs.h"
#include "platform/CodePage.h"
#include "platform/Spawn.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using kernel_test::Contains;
using kernel_test::KernelTree;
using test_support::ReadBytes;
using test_support::TempFolder;

// A catalogue text as the console shows it (UTF-8).
std::string Shown(const std::string& text)
{
    return platform::Cp1252ToUtf8(text);
}

class KernelProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        mTree.WriteRunnable();
    }

    // Runs the kernel copy with the arguments; its console output goes to mConsole.
    int Run(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv = {mTree.Prog() + "quarvel_Kernel"};
        argv.insert(argv.end(), args.begin(), args.end());
        return kernel_test::RunProgram(argv, mTree.Prog(), mTemp.File("console.txt"), mConsole, &mNoticed);
    }

    std::string Log(const std::string& name) const { return ReadBytes(mTree.LogFolder() + name); }

    TempFolder mTemp{"quarvel-kernel"};
    KernelTree mTree{mTemp};
    std::string mConsole;
    bool mNoticed = false; // the run paused for its reader (no terminal: the front end's notice)
};

// The first field of the status file's one line.
std::string StatusState(const std::string& statusText)
{
    const std::vector<std::string> lines = kernel_test::LinesOf(statusText);
    if (lines.size() != 1) {
        return "<" + std::to_string(lines.size()) + " lines>";
    }
    return lines[0].substr(0, lines[0].find('\t'));
}

struct RExitRow {
    const char* Name;
    std::function<void(KernelTree&, TempFolder&)> Prepare;
    std::vector<std::string> Args; // "@" stands for the project file
    int Code;
    std::string Message;           // Windows-1252, as in the catalogue
    const char* StatusFile;        // nullptr: no status file is named
};

TEST_F(KernelProcess, ExitCodeTableRows)
{
    const auto none = [](KernelTree&, TempFolder&) {};
    const auto params = [](std::map<std::string, std::optional<std::string>> changes) {
        return [changes](KernelTree& tree, TempFolder&) {
            auto all = KernelTree::QuietParameters();
            for (const auto& [key, value] : changes) {
                all[key] = value;
            }
            tree.WriteParameters(all);
        };
    };
    const std::vector<RExitRow> rows = {
        {"two parameters", none, {"@", "P"}, 1, msg1466.Text(), nullptr},
        {"run kind neither P nor R", none, {"@", "X", "B"}, 1, msg1468.Text(), nullptr},
        {"modes STD", none, {"@", "P", "STD"}, 1, msg4022.Text(), "siteBasisStatus.txt"},
        {"modes X", none, {"@", "P", "X"}, 1, msg4022.Text() + " P X", "siteBasisStatus.txt"},
        {"missing project", none, {"nowhere.wlp", "P", "B"}, 2, msg1101.Text(), nullptr},
        {"missing terrain fails the check",
         [](KernelTree& tree, TempFolder&) { tree.WriteProject({"gone.asc", "areas.txt", "", {}}); },
         {"@", "P", "B"}, 2, msg4065.Text(), nullptr},
        {"missing parameter file",
         [](KernelTree& tree, TempFolder&) { fs::remove(tree.Proj() + "param.txt"); },
         {"@", "P", "B"}, 2, msg1026.Text(), nullptr},
        {"empty parameter file",
         [](KernelTree&, TempFolder& temp) { temp.Write("proj/param.txt", "// nothing\r\n"); },
         {"@", "P", "B"}, 2, msg1026.Text(), nullptr},
        {"doubled key",
         [](KernelTree& tree, TempFolder& temp) {
             tree.WriteParameters(KernelTree::QuietParameters());
             temp.Write("proj/param.txt",
                        ReadBytes(tree.Proj() + "param.txt") + "LogSize     2\r\n");
         },
         {"@", "P", "B"}, 2, msg1519.Text() + "LogSize", "siteBasisStatus.txt"},
        {"primary surfaces without definitions",
         [](KernelTree& tree, TempFolder&) { tree.WriteProgramFolder(false); },
         {"@", "P", "B"}, 2, Format(msg1023, {"x"}).substr(0, 40), "siteBasisStatus.txt"},
        {"missing AccelWofz", params({{"AccelWofz", std::nullopt}}), {"@", "P", "B"}, 3,
         Format(msgParamLacks, {"AccelWofz"}), "siteBasisStatus.txt"},
        {"missing TeskWriteDetailsP", params({{"TeskWriteDetailsP", std::nullopt}}),
         {"@", "P", "B"}, 3, Format(msgParamLacks, {"TeskWriteDetailsP"}), "siteBasisStatus.txt"},
        {"missing ResMeteoMinMax with METEO", params({{"ResMeteoMinMax", std::nullopt}}),
         {"@", "P", "M"}, 3, Format(msgParamLacks, {"ResMeteoMinMax"}), "siteMeteoStatus.txt"},
        {"exception while the inputs are created", params({{"FlowResSigma", std::nullopt}}),
         {"@", "P", "B"}, 3, Format(msgParamLacks, {"FlowResSigma"}), "siteBasisStatus.txt"},
        {"no source", none, {"@", "P", "B"}, 4, msg1488.Text(), "siteBasisStatus.txt"},
        {"REFLECT without buildings and walls", none, {"@", "P", "R"}, 4, msg4051.Text(),
         "siteReflexionStatus.txt"},
        {"METEO without situations", none, {"@", "P", "M"}, 4, msg4050.Text(),
         "siteMeteoStatus.txt"},
        {"no primary-surface file",
         [](KernelTree& tree, TempFolder&) { tree.WriteProject({"dtm.asc", "", "", {}}); },
         {"@", "P", "B"}, 4, msg4045.Text(), "siteBasisStatus.txt"},
    };
    for (const RExitRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TempFolder temp{"quarvel-kernel-row"};
        KernelTree tree{temp};
        tree.WriteRunnable();
        row.Prepare(tree, temp);

        std::vector<std::string> args;
        for (const std::string& arg : row.Args) {
            args.push_back(arg == "@" ? tree.ProjectFile() : arg);
        }
        std::vector<std::string> argv = {tree.Prog() + "quarvel_Kernel"};
        argv.insert(argv.end(), args.begin(), args.end());
        const std::string consoleFile = temp.File("console.txt");
        const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        platform::SpawnOptions options;
        options.outputFd = fd;
        const platform::SpawnResult result = platform::SpawnAndWait(argv, options);
        close(fd);
        const std::string console = ReadBytes(consoleFile);

        EXPECT_EQ(result.exitCode, row.Code) << console;
        EXPECT_TRUE(Contains(console, Shown(row.Message))) << console;
        if (row.StatusFile != nullptr) {
            EXPECT_EQ(StatusState(ReadBytes(tree.LogFolder() + row.StatusFile)), msg1314.Text())
                << row.StatusFile;
        } else {
            EXPECT_FALSE(fs::exists(tree.LogFolder())) << "no status file may be named";
        }
        // A run that ends with a non-zero code never reports a leak, and never leaves the
        // log's working copy behind.
        EXPECT_FALSE(fs::exists(tree.LogFolder() + "MemoryLeak.txt"));
        if (fs::exists(tree.LogFolder())) {
            for (const fs::directory_entry& entry : fs::directory_iterator(tree.LogFolder())) {
                EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
            }
        }
    }
}

// A group's count line that holds no number of elements stops the run with the message for
// a number that is no integer and the input's exit code: read by its leading digits, or as
// 0, it would drop receivers or obstacles and the run would report success. A negative
// count is no number of elements either, as every reader of a project judges it.
TEST_F(KernelProcess, ACountLineThatIsNoNumberStopsTheRun)
{
    const std::string M = "\xA8";
    const std::string project = ReadBytes(mTree.ProjectFile());
    const struct {
        const char* name;
        const char* group;
        std::string count;
        std::string message;
    } rows[] = {
        {"word", "Empfangspunkt", "eins", msgIntExpected.Text()},
        {"digits then letters", "Empfangspunkt", "1x", msgIntExpected.Text()},
        {"empty", "Empfangspunkt", "", msgIntExpected.Text()},
        {"beyond 32 bits", "Empfangspunkt", "99999999999", msgIntExpected.Text()},
        {"negative", "Empfangspunkt", "-1", msgIntExpected.Text()},
        {"word for obstacles", "Hindernis", "null", msgIntExpected.Text()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string group = M + M + M + row.group + "\r\n" + M + "N" + M + "\t";
        std::string text = project;
        const size_t at = text.find(group);
        ASSERT_NE(at, std::string::npos);
        const size_t end = text.find("\r\n", at + group.size());
        text.replace(at + group.size(), end - at - group.size(), row.count);
        mTemp.Write("proj/site.wlp", text);
        // A faulty project is refused before the run begins, as a faulty project file.
        EXPECT_EQ(Run({mTree.ProjectFile(), "P", "B"}), 2) << mConsole;
        EXPECT_TRUE(Contains(mConsole, Shown(msg4065.Text()))) << mConsole;
        // A count that is no number goes on with the line's number and the line.
        EXPECT_TRUE(Contains(mConsole, Shown(row.message + mTree.ProjectFile()) + "; ")) << mConsole;
    }
}

TEST_F(KernelProcess, DoubledKeyIsNamedOnTheConsoleInTheLogAndInTheErrorFile)
{
    mTemp.Write("proj/param.txt", ReadBytes(mTree.Proj() + "param.txt") + "AccelWofz     5\r\n");
    ASSERT_EQ(Run({mTree.ProjectFile(), "P", "B"}), 2) << mConsole;
    const std::string text = msg1519.Text() + "AccelWofz";
    EXPECT_TRUE(Contains(mConsole, Shown(text))) << mConsole;
    EXPECT_TRUE(Contains(Log("siteBasisLog.txt"), "\r\n" + text + "\r\n"));
    const std::vector<std::string> errorLines = kernel_test::LinesOf(Log("siteBasisErr.txt"));
    ASSERT_EQ(errorLines.size(), 2u);
    EXPECT_EQ(errorLines[1], text);
}

TEST_F(KernelProcess, FailedCalculationIsInTheConsoleTheLogAndTheErrorFile)
{
    ASSERT_EQ(Run({mTree.ProjectFile(), "P", "B"}), 4) << mConsole;
    const std::string log = Log("siteBasisLog.txt");
    EXPECT_TRUE(Contains(log, msg1488.Text() + "\r\n")) << log;
    const std::vector<std::string> errorLines = kernel_test::LinesOf(Log("siteBasisErr.txt"));
    ASSERT_EQ(errorLines.size(), 2u);
    EXPECT_EQ(errorLines[1], msg1488.Text());
    // Read by the multi-run driver: one line of six fields, the aborted state first.
    const std::vector<std::string> status = kernel_test::LinesOf(Log("siteBasisStatus.txt"));
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(std::count(status[0].begin(), status[0].end(), '\t'), 5);
    EXPECT_EQ(status[0].substr(0, status[0].find('\t')), msg1314.Text());
}

TEST_F(KernelProcess, MaxThreadsIsCappedAtTheProcessorsOfTheAffinitySet)
{
    auto changes = KernelTree::QuietParameters();
    changes["MaxThreads"] = "16";
    mTree.WriteParameters(changes);
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    cpu_set_t two;
    CPU_ZERO(&two);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
        if (CPU_ISSET(cpu, &saved)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    }
    // Two processors where the test may use them, else the one it has: either way fewer
    // than the 16 asked for.
    ASSERT_GE(taken, 1);
    // The child inherits the affinity of the thread that starts it.
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
    const int code = Run({mTree.ProjectFile(), "P", "B"});
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(code, 4) << mConsole;
    EXPECT_TRUE(Contains(Log("siteBasisLog.txt"), "\r\n" + msgParams.Text() +
                                                      " MaxThreads = 16 -> " +
                                                      std::to_string(taken) + " CPUs\r\n"));
}

TEST_F(KernelProcess, NumberedRunTakesTheNextFreeNumberForLogStatusAndResults)
{
    auto changes = KernelTree::QuietParameters();
    changes["FileNameNumbers"] = "1";
    mTree.WriteParameters(changes);
    for (const char* earlier : {"Log/siteBasis_001Log.txt", "Log/siteBasis_001Status.txt"}) {
        mTemp.Write(std::string("proj/") + earlier, "earlier run\r\n");
    }
    EXPECT_EQ(Run({mTree.ProjectFile(), "P", "B"}), 4) << mConsole;
    EXPECT_EQ(ReadBytes(mTree.LogFolder() + "siteBasis_001Log.txt"), "earlier run\r\n");
    const std::string log = Log("siteBasis_002Log.txt");
    EXPECT_TRUE(Contains(log, msg1488.Text())) << "the pre-check's log is the run's log";
    EXPECT_TRUE(Contains(log, "Out/site_002.wld")) << log;
    EXPECT_EQ(StatusState(Log("siteBasis_002Status.txt")), msg1314.Text());
    EXPECT_FALSE(fs::exists(mTree.LogFolder() + "siteBasis_003Log.txt"));
    EXPECT_FALSE(fs::exists(mTree.LogFolder() + "siteBasis_002Log.tmp"));
}

TEST_F(KernelProcess, DetailsFolderIsClearedWithDeleteOutputAndKeptWithout)
{
    // An old noise map of the project: a point run of BASIC leaves it, "DeleteOutput" not.
    mTemp.Write("proj/Out/site_LAFmax.wlm", "old\r\n");
    EXPECT_EQ(Run({mTree.ProjectFile(), "P", "B"}), 4) << mConsole;
    EXPECT_TRUE(Contains(mConsole, Shown(msg4073.Text()))) << mConsole;
    EXPECT_FALSE(Contains(mConsole, Shown(msg4069.Text())));
    EXPECT_TRUE(fs::exists(mTree.OutFolder() + "site_LAFmax.wlm"));

    auto changes = KernelTree::QuietParameters();
    changes["DeleteOutput"] = "1";
    mTree.WriteParameters(changes);
    EXPECT_EQ(Run({mTree.ProjectFile(), "P", "B"}), 4) << mConsole;
    EXPECT_TRUE(Contains(mConsole, Shown(msg4069.Text()))) << mConsole;
    EXPECT_FALSE(fs::exists(mTree.OutFolder() + "site_LAFmax.wlm"));
}

struct RSharedDetailsRow {
    const char* Name;
    std::string Value;               // of "OutDetailsPfad"
    std::string Folder;              // where that leads, under the temporary folder
    std::vector<std::string> Others; // files of the user and of other projects there
};

TEST_F(KernelProcess, DeleteOutputTakesOnlyTheProjectsOwnFilesWhereverTheFolderLies)
{
    auto changes = KernelTree::QuietParameters();
    changes["DeleteOutput"] = "1";
    mTree.WriteParameters(changes);
    const std::string paths = ReadBytes(mTree.Prog() + "PathsQuarvel.txt");
    const std::string detailsLine = "OutDetailsPfad = Out\r\n";
    ASSERT_TRUE(Contains(paths, detailsLine));
    fs::create_directories(mTemp.File("Geteilt"));
    fs::create_symlink("../Geteilt", mTree.Proj() + "Resultate");
    const std::vector<RSharedDetailsRow> rows = {
        {"results folder that is a link", "Resultate", "Geteilt/", {"Bericht.docx", "site2_LAFmax.wlm"}},
        {"the project's parent folder", "..", "", {"Bericht.docx", "Offerte.pdf"}},
        {"absolute folder of several projects", mTemp.File("Gemeinsam"), "Gemeinsam/", {"Anderes.wlr", "readme.txt"}},
    };
    for (const RSharedDetailsRow& row : rows) {
        SCOPED_TRACE(row.Name);
        std::string changed = paths;
        changed.replace(changed.find(detailsLine), detailsLine.size(), "OutDetailsPfad = " + row.Value + "\r\n");
        mTemp.Write("prog/PathsQuarvel.txt", changed);
        for (const std::string& other : row.Others) {
            mTemp.Write(row.Folder + other, other);
        }
        // The project's own old results there, which a point run of BASIC does not replace:
        // a noise map and the index of METEO.
        mTemp.Write(row.Folder + "site_LAFmax.wlm", "old\r\n");
        mTemp.Write(row.Folder + "siteMeteo.ndx", "old");
        EXPECT_EQ(Run({mTree.ProjectFile(), "P", "B"}), 4) << mConsole;
        EXPECT_TRUE(Contains(mConsole, Shown(msg4069.Text()))) << mConsole;
        EXPECT_FALSE(fs::exists(mTemp.File(row.Folder + "site_LAFmax.wlm")));
        EXPECT_FALSE(fs::exists(mTemp.File(row.Folder + "siteMeteo.ndx")));
        for (const std::string& other : row.Others) {
            EXPECT_EQ(ReadBytes(mTemp.File(row.Folder + other)), other) << other;
        }
    }
    EXPECT_TRUE(fs::is_symlink(mTree.Proj() + "Resultate"));
    EXPECT_TRUE(fs::exists(mTree.ProjectFile()));
}

TEST_F(KernelProcess, OldBinaryResultsInTheDetailsFolderAreWarnedAbout)
{
    // Numbered runs leave earlier files alone, so the warning of the input stage shows.
    auto changes = KernelTree::QuietParameters();
    changes["FileNameNumbers"] = "1";
    mTree.WriteParameters(changes);
    mTemp.Write("proj/Out/siteBasis_001.DAT", "old\r\n");
    EXPECT_EQ(Run({mTree.ProjectFile(), "P", "B"}), 4) << mConsole;
    EXPECT_TRUE(Contains(mConsole, Shown(msg4026.Text()))) << mConsole;
    const std::string log = Log("siteBasis_001Log.txt");
    EXPECT_TRUE(Contains(log, msg4030.Text() + "\r\n")) << log;
    // Counted as a file warning: the summary line of the program-info block is not written
    // on a failed run, but the count shows in the warning line itself being there once.
    EXPECT_EQ(log.find(msg4030.Text()), log.rfind(msg4030.Text()));
}

} // namespace

namespace {

TEST_F(KernelProcess, EsriGroundGridOverridesTheGroundTypeGridInTheLog)
{
    auto changes = KernelTree::QuietParameters();
    changes["TerrainTypeGrid"] = "5";
    mTree.WriteParameters(changes);
    // Beside the primary-surface file: a grid of 2 m cells of the ground type with TYPE_ID 3.
    mTemp.Write("proj/areas.asc",
                kernel_test::CrLf({"ncols 3", "nrows 3", "xllcorner 600000", "yllcorner 200000",
                                   "cellsize 2", "NODATA_value -9999", "3 3 3", "3 3 3", "3 3 3"}));
    EXPECT_EQ(Run({mTree.ProjectFile(), "P", "B"}), 4) << mConsole;
    const std::string log = Log("siteBasisLog.txt");
    EXPECT_TRUE(Contains(log, Format(msg1508, {5.0, 2.0}) + "\r\n")) << log;
    EXPECT_TRUE(Contains(log, "(=5.00 m)"));
    EXPECT_TRUE(Contains(log, "(=2.00 m)"));
}

} // namespace

namespace {

TEST_F(KernelProcess, FailedCalculationWithoutErrorPopUpKeyPausesForItsReader)
{
    auto changes = KernelTree::QuietParameters();
    changes["ErrorPopUp"] = std::nullopt;
    mTree.WriteParameters(changes);
    // The log would be handed to the desktop: with no viewer on the path nothing opens.
    const char* const path = getenv("PATH");
    const std::string savedPath = path != nullptr ? path : "";
    setenv("PATH", mTemp.File("no-programs").c_str(), 1);
    const int code = Run({mTree.ProjectFile(), "P", "B"});
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_EQ(code, 4) << mConsole;
    // Without a terminal no key is asked for: the front end keeps the output in view.
    EXPECT_FALSE(Contains(mConsole, Shown(msg1025.Text()))) << mConsole;
    EXPECT_TRUE(mNoticed);
}

TEST_F(KernelProcess, AFailedInputCheckAsksForNoKeyInEveryLanguage)
{
    mTree.WriteProject({"gone.asc", "areas.txt", "", {}});
    for (const test_support::RLanguageArg& row : test_support::kLanguageArgs) {
        SCOPED_TRACE(row.lang);
        EXPECT_EQ(Run(test_support::WithLanguage({mTree.ProjectFile(), "P", "B"}, row)), 2) << mConsole;
        EXPECT_TRUE(Contains(mConsole, Shown(msg4065[row.lang]))) << mConsole;
        EXPECT_FALSE(Contains(mConsole, Shown(msg4066[row.lang]))) << mConsole;
        EXPECT_TRUE(mNoticed);
    }
    // A run that does not pause gives no notice.
    EXPECT_EQ(Run({mTree.ProjectFile(), "P"}), 1) << mConsole;
    EXPECT_FALSE(mNoticed);
}

} // namespace

namespace {

TEST_F(KernelProcess, InputStageShowsItsWordsInItsOrder)
{
    EXPECT_EQ(Run({mTree.ProjectFile(), "P", "M"}), 4) << mConsole;
    std::size_t last = 0;
    for (const Alangu* word : {&msg4032, &msg4038, &msg4040, &msg4041, &msg4042, &msg4043}) {
        const std::size_t at = mConsole.find(Shown(word->Text()), last);
        ASSERT_NE(at, std::string::npos) << word->Text() << "\n" << mConsole;
        last = at;
    }
    EXPECT_TRUE(Contains(mConsole, Shown(msg4050.Text()))) << mConsole;
}

} // namespace

namespace {

TEST_F(KernelProcess, InitDeletesTheEngineDiagnosticFilesOfTheRun)
{
    const std::vector<std::string> diagnostics = {"Lateralpaths.txt", "Bottompaths.txt",
                                                  "BottomPathsOld.txt", "Toppaths.txt",
                                                  "TransmissionPaths.txt"};
    for (const std::string& name : diagnostics) {
        mTemp.Write("proj/Out/site" + name, "old block\r\n");
    }
    mTemp.Write("proj/Out/siteNotes.txt", "kept\r\n");
    // The project has no source: the run stops after Init with msg1488.
    EXPECT_EQ(Run({mTree.ProjectFile(), "P", "B"}), 4) << mConsole;
    for (const std::string& name : diagnostics) {
        EXPECT_FALSE(fs::exists(mTree.OutFolder() + "site" + name)) << name;
    }
    EXPECT_TRUE(fs::exists(mTree.OutFolder() + "siteNotes.txt"));
}

} // namespace

namespace {

TEST_F(KernelProcess, BuildingsWhereTheProjectPlacesAShootingHouseAreRemoved)
{
    kernel_test::RProjectSpec spec;
    spec.Buildings = "bldg.txt";
    // A 10 m wide, 6 m deep house on the terrain's plane; its walls stand for the building
    // "Doppelt" drawn over it, while "Scheune" 60 m away stays.
    spec.House = {"NAME\tStand A",         "BASEL\t600100\t200100\t0",
                  "BASER\t600110\t200100", "TIEFE\t6",
                  "FIRSTX\t3",             "FIRSTH\t3",
                  "BLENDELX\t0",           "BLENDELH\t0",
                  "BLENDERX\t0",           "BLENDERH\t0",
                  "OBERFLTYPHAUS\t101",    "OBERFLTYPBLENDEL\t101",
                  "OBERFLTYPBLENDER\t101"};
    mTree.WriteProject(spec);
    const auto square = [](const std::string& name, double x, double y) {
        std::vector<std::string> lines = {name + "\tnein\t101\t"};
        for (const auto& [dx, dy] : {std::pair{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}}) {
            lines.push_back(std::to_string(x + dx) + "\t" + std::to_string(y + dy) + "\t5");
        }
        lines.push_back("END");
        return lines;
    };
    std::vector<std::string> buildings = {"OBJECTID\tDK_HABS\tDK_OBERFL\tID_BLOCK"};
    for (const auto& lines : {square("Doppelt", 600102, 200097), square("Scheune", 600160, 200097)}) {
        buildings.insert(buildings.end(), lines.begin(), lines.end());
    }
    buildings.push_back("END");
    std::string text;
    for (const std::string& line : buildings) {
        text += line + "\r\n";
    }
    mTemp.Write("proj/bldg.txt", text);

    // No source: the run stops after the inputs are read (msg1488).
    EXPECT_EQ(Run({mTree.ProjectFile(), "P", "B"}), 4) << mConsole;
    const std::string log = Log("siteBasisLog.txt");
    EXPECT_TRUE(Contains(log, msg1488.Text())) << log;
    EXPECT_TRUE(Contains(log, msg1073.Text() + "Doppelt")) << log;
    EXPECT_FALSE(Contains(log, msg1073.Text() + "Scheune")) << log;
}

} // namespace

namespace {

// `text` right-aligned in `width` characters (a longer text stays whole).
std::string Right(const std::string& text, std::size_t width)
{
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

TEST_F(KernelProcess, TitleBoxLogAndGroundTwinCarryTheKernelsOwnBuild)
{
    // One meadow polygon, so that the ground-cover raster is rasterised and its twin written.
    mTemp.Write("proj/areas.txt", kernel_test::CrLf({"OBJECTID\tDK_PFLTYP", "A1\t3", "600020\t200020",
                                                     "600120\t200020", "600120\t200120", "600020\t200120",
                                                     "END", "END"}));
    EXPECT_EQ(Run({mTree.ProjectFile(), "P", "B"}), 4) << mConsole;
    // The title box: the kernel's version and date, then the library's.
    const std::vector<std::string> box = {
        "|   " + Right("quarvel_Kernel", 19) + Right("V6.1.8", 24) + "     |",
        "|   " + Right("", 15) + Right("04.01.2026", 28) + "     |",
        "|   " + Right(Shown(msg4251.Text()) + "ZevodiRurade", 28) + Right("V7.1.8", 15) + "     |",
        "|   " + Right("", 15) + Right("04.01.2026", 28) + "     |",
    };
    std::size_t at = 0;
    for (const std::string& line : box) {
        at = mConsole.find(line + "\n", at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << mConsole;
    }
    EXPECT_FALSE(Contains(mConsole, "V6.1.0")) << mConsole;
    EXPECT_FALSE(Contains(mConsole, "V7.1.0")) << mConsole;
    // The program-info block at the head of the log.
    const std::string log = Log("siteBasisLog.txt");
    EXPECT_TRUE(Contains(log, " quarvel_Kernel V6.1.8" + msg1452.Text() + "04.01.2026\r\n")) << log;
    EXPECT_TRUE(Contains(log, " V7.1.8" + msg1452.Text() + "04.01.2026\r\n")) << log;
    EXPECT_FALSE(Contains(log, "17.12.2025")) << log;
    // The twin's second header word: the sum of the characters of version and date.
    const std::string twin = ReadBytes(mTree.Proj() + "areas.dat");
    ASSERT_GE(twin.size(), 24u);
    int32_t word = 0;
    std::memcpy(&word, twin.data() + 4, sizeof word);
    int32_t hash = 0;
    for (const char c : std::string("V6.1.8") + "04.01.2026") {
        hash += static_cast<unsigned char>(c);
    }
    EXPECT_EQ(word, hash);
}

} // namespace

namespace {

TEST_F(KernelProcess, LogsOfARasterRunWithMeteoNameThePeriodGrids)
{
    EXPECT_EQ(Run({mTree.ProjectFile(), "R", "BM"}), 4) << mConsole;
    const std::string out = mTree.OutFolder();
    const std::string log = Log("siteBasisLog.txt");
    EXPECT_TRUE(Contains(log, " " + out + "site_LAFmax_Day.wlm, " + out + "site_LAFmax_Eve.wlm, " + out +
                                  "site_LAFmax_Nig.wlm\r\n"))
        << log;
    // The grid of a raster run without METEO is never written by this run.
    EXPECT_FALSE(Contains(log, "site_LAFmax.wlm")) << log;
}

TEST_F(KernelProcess, OutputThatIsAnInputEndsWithCodeTwoBeforeAnythingIsWritten)
{
    // The ground-cover file lies where the run keeps its status and log: the first files the
    // kernel writes. Named as the project names it, and through a link.
    struct Row {
        const char* name;
        std::string areasValue; // the project's PRIMaeRFLaeCHEN
        std::string output;     // the run's name of the file
    };
    const Row rows[] = {
        {"areas as the status file", "Log/siteBasisStatus.txt", "siteBasisStatus.txt"},
        {"areas as the log, through a link", "areas-link.txt", "siteBasisLog.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(mTree.LogFolder());
        fs::remove(mTree.Proj() + "areas-link.txt");
        const std::string areas = "// no area, kept\r\n";
        mTemp.Write("proj/Log/" + row.output, areas);
        if (row.areasValue == "areas-link.txt")
            fs::create_symlink("Log/" + row.output, mTree.Proj() + "areas-link.txt");
        mTree.WriteProject({"dtm.asc", row.areasValue, "", {}});
        EXPECT_EQ(Run({mTree.ProjectFile(), "P", "B"}), 2) << mConsole;
        EXPECT_TRUE(Contains(mConsole, Shown(msg7067.Text()).substr(0, 30))) << mConsole;
        EXPECT_TRUE(Contains(mConsole, row.output)) << mConsole;
        EXPECT_EQ(ReadBytes(mTree.LogFolder() + row.output), areas);
        // Nothing else was written: no working copy of the log, no status.
        std::vector<std::string> entries;
        for (const fs::directory_entry& entry : fs::directory_iterator(mTree.LogFolder()))
            entries.push_back(entry.path().filename().string());
        EXPECT_EQ(entries, std::vector<std::string>{row.output});
    }
}

} // namespace
