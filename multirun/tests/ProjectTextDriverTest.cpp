// The table of project texts that every reader judges alike, through the programs as a user
// runs them: a row of each kind (each refusal, each accepted variant) on the example's data,
// computed by the kernel alone (a raster run and a point run) and by the multi-run driver with
// two processes. They give one verdict, in the same words and with the same exit code, and on
// every accepted row the driver's grids equal the kernel's. Every row of the table goes through
// the driver's check before its tasks in the test's own process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "formats/tests/support/ProjectTextRows.h"
#include "foundation/tests/support/ProgramConsole.h"
#include "multirun/ConsoleMultiQuarvel.h"
#include "multirun/VersionInfoMultiQuarvel.h"
#include "multirun/tests/support/ExampleDriverFolders.h"
#include "multirun/tests/support/KernelRunOutput.h"
#include "platform/CodePage.h"
#include "platform/Spawn.h"
#include "platform/tests/support/TempFolder.h"
#include "runservices/OpModeQuarvel.h"

namespace project_text_driver_test {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::RProjectTextRow;
using test_support::TempFolder;

// The rows' names of weapons and weather profiles, and their fine map, as the example's
// databases and a short run have them. Each replacement stays inside its line, so every line
// keeps its number and a refusal its place.
void OnExampleData(std::string& text)
{
    // The marker in Windows-1252 and in UTF-8.
    for (const std::string m : {"\xA8", "\xC2\xA8"}) {
        const struct {
            std::string from, to;
        } names[] = {
            {"\tP75" + m, "\tPI09" + m},
            {"\tHG85" + m, "\tSL05" + m},
            {"\tSommer.txt" + m, "\tMitwind.mvp" + m},
            {"\tWinter.txt" + m, "\tGegenwind.mvp" + m},
            {m + "Raster" + m + "\t10\r", m + "Raster" + m + "\t100\r"},
            {m + "Raster" + m + "\t10\n", m + "Raster" + m + "\t100\n"},
        };
        for (const auto& name : names) {
            for (std::size_t at = text.find(name.from); at != std::string::npos;
                 at = text.find(name.from, at + name.to.size())) {
                text.replace(at, name.from.size(), name.to);
            }
        }
    }
}

// The kind of a refusal: the message of the project text's rule whose form it has.
std::string KindOf(const std::string& refusal)
{
    struct RKind {
        const char* name;
        std::regex form;
    };
    // The message's text with its values as any: the count line's message before the one that
    // begins alike.
    static const std::vector<RKind> kinds = [] {
        const std::pair<const char*, const Alangu*> messages[] = {
            {"4101b", &msg4101b}, {"4101v", &msg4101v}, {"4101a", &msg4101a}, {"4101c", &msg4101c}, {"4101d", &msg4101d},
            {"4101e", &msg4101e}, {"4101f", &msg4101f}, {"4101g", &msg4101g}, {"4101h", &msg4101h},
            {"4101i", &msg4101i}, {"4101j", &msg4101j}, {"4101k", &msg4101k}, {"4101l", &msg4101l},
            {"4101m", &msg4101m}, {"4101n", &msg4101n}, {"4101o", &msg4101o}, {"4101p", &msg4101p},
            {"4101q", &msg4101q}, {"4101r", &msg4101r}, {"4101s", &msg4101s}, {"4101t", &msg4101t},
            {"4101u", &msg4101u}, {"4101w", &msg4101w}, {"4101x", &msg4101x},
        };
        std::vector<RKind> forms;
        for (const auto& [name, message] : messages) {
            std::string pattern;
            const std::string text = message->Text();
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 'd' || text[i + 1] == 's')) {
                    pattern += text[i + 1] == 'd' ? "-?[0-9]+" : "[\\s\\S]*";
                    ++i;
                } else if (std::string("\\^$.|?*+()[]{}").find(text[i]) != std::string::npos) {
                    pattern += std::string("\\") + text[i];
                } else {
                    pattern += text[i];
                }
            }
            forms.push_back({name, std::regex(pattern)});
        }
        return forms;
    }();
    for (const RKind& kind : kinds) {
        if (std::regex_match(refusal, kind.form)) {
            return kind.name;
        }
    }
    return "";
}

// The accepted variants, each run once.
const char* const kAccepted[] = {
    "the project as written",
    "the project with LF line ends",
    "the project in UTF-8 with its byte-order mark",
    "the fields of a source in another order",
    "a field of its own in a source",
    "a line of dashes before the start line",
    "a form feed before the start line",
    "a source commented out by a sign and a blank",
    "a group commented out with its lines before a group",
    "blanks after the closing markers of a source's name and weapon",
};

// Refused rows beyond the first of each kind: the edits a user met, which once got two verdicts.
const char* const kRefused[] = {
    "a second place line below the weapon of a source",
    "the name line of the last source deleted",
    // Refused by a run with weather for its field lines: a run without weather refuses it too.
    "the humidity line of the last weather situation deleted",
    "a line of dashes, then a commented-out source marker whose lines stay",
    "the file without the last bytes of its last point",
};

// The rows the processes run: the accepted variants, the first row of every kind of refusal
// (its cause and who refuses), the refused edits above, and of the cuts the first one of each
// form that leaves every group the kernel runs with (the walls are the last), and one cut
// before the walls, which every run refuses for the group it lacks.
const std::vector<RProjectTextRow>& ProcessRows()
{
    static const std::vector<RProjectTextRow> rows = [] {
        std::vector<RProjectTextRow> chosen;
        std::set<std::string> kinds;
        std::set<std::string> cutForms;
        bool lacking = false;
        for (const RProjectTextRow& row : test_support::ProjectTextRows()) {
            bool take = false;
            for (const char* name : kAccepted) {
                take = take || row.Name == name;
            }
            for (const char* name : kRefused) {
                take = take || row.Name == name;
            }
            if (!row.Refusal.empty()) {
                const std::string kind = KindOf(row.Refusal) + (row.RefusedBy == RProjectTextRow::EBy::All ? "" : " fields");
                take = kinds.insert(kind).second || take;
            } else if (row.Name.starts_with("cut ") && !row.Obstacles.empty()) {
                take = cutForms.insert(row.Name.substr(0, row.Name.find(" line "))).second || take;
            } else if (!lacking && row.Lacks == std::vector<std::string>{"Hindernis"}) {
                take = lacking = true;
            }
            if (take) {
                chosen.push_back(row);
            }
        }
        return chosen;
    }();
    return rows;
}

class ProjectTextDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(mTemp.File("bin"));
        fs::copy_file(std::string(QUARVEL_BIN_DIR) + "/MultiQuarvel", mTemp.File("bin/MultiQuarvel"));
        mTemp.Write("bin/Paths.txt", "last.wlp\r\n" + mTemp.File("kernel/") + "\r\n");
        mTemp.Write("bin/Version.txt", "quarvel_Kernel.exe\r\n");
        fs::copy(Example() + "/Programm", mTemp.File("kernel"), fs::copy_options::recursive);
        for (const char* file : {"quarvel_Kernel", "baldll_kivo.so", "baldll_kivo.txt"}) {
            fs::copy_file(std::string(QUARVEL_BIN_DIR) + "/" + file, mTemp.File(std::string("kernel/") + file));
        }
        MakeProjectFolder("single");
        MakeProjectFolder("multi");
    }

    static std::string Example()
    {
        return fs::canonical(fs::path(QUARVEL_TEST_DATA) / "../../../examples/Schiessanlage").string();
    }

    // A folder holding the example's project files and parameters for two job threads; the
    // project is "<folder>/Anlage.wlp".
    void MakeProjectFolder(const std::string& folder)
    {
        fs::copy(Example() + "/Projekt", mTemp.File(folder), fs::copy_options::recursive);
        mTemp.Write(folder + "/Parameter.txt", driver_test::ExampleParameters(2));
    }

    std::string Project(const std::string& folder) const { return mTemp.File(folder + "/Anlage.wlp"); }

    // Starts `argv` in `folder` with its console in "<folder>.console".
    pid_t Start(const std::vector<std::string>& argv, const std::string& folder)
    {
        platform::SpawnOptions options;
        options.outputFd = open(mTemp.File(folder + ".console").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        options.workingFolder = mTemp.File(folder);
        int error = 0;
        const pid_t pid = platform::Spawn(argv, options, error);
        close(options.outputFd);
        return pid;
    }

    // Waits for `pid` started in `folder`; its console in mConsole.
    int Wait(pid_t pid, const std::string& folder)
    {
        const platform::SpawnResult result = pid > 0 ? platform::WaitForChild(pid) : platform::SpawnResult{};
        mConsole = ReadBytes(mTemp.File(folder + ".console"));
        return result.started ? result.exitCode : -1;
    }

    int Run(const std::vector<std::string>& argv, const std::string& folder) { return Wait(Start(argv, folder), folder); }

    int RunKernel(const std::string& folder, const char* kind, const char* modes = "B")
    {
        return Run({mTemp.File("kernel/quarvel_Kernel"), Project(folder), kind, modes}, folder);
    }

    pid_t StartDriver(const std::string& folder)
    {
        return Start({mTemp.File("bin/MultiQuarvel"), Project(folder), "R", "B", "2"}, folder);
    }

    // The error files of the runs of the project in `folder` (named by the run's modes), one
    // after the other; with `remove`, they are removed.
    std::string ErrorFiles(const std::string& folder, bool remove = false) const
    {
        std::string text;
        const std::string log = mTemp.File(folder + "/Ausgabe/Log");
        if (!fs::exists(log)) {
            return text;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(log)) {
            if (entry.path().filename().string().ends_with("Err.txt")) {
                text += ReadBytes(entry.path().string());
                if (remove) {
                    fs::remove(entry.path());
                }
            }
        }
        return text;
    }

    std::vector<std::string> Grid(const std::string& folder, const char* kind) const
    {
        return driver_test::Layers(ReadBytes(mTemp.File(folder + "/Ausgabe/Resultate/Anlage_" + kind + ".wlm")));
    }

    TempFolder mTemp{"quarvel-multi-text"};
    std::string mConsole;
};

// The rows the processes run with the example's names, the refused ones or the accepted ones.
std::vector<RProjectTextRow> RowsOnExampleData(bool refused)
{
    std::vector<RProjectTextRow> rows;
    for (RProjectTextRow row : ProcessRows()) {
        if (row.Accepted() != refused) {
            OnExampleData(row.Bytes);
            OnExampleData(row.Refusal);
            rows.push_back(row);
        }
    }
    return rows;
}

TEST_F(ProjectTextDriver, TheRowsCoverEveryKindOfRefusalWithFewProcesses)
{
    const std::vector<RProjectTextRow> rows = ProcessRows();
    std::set<std::string> kinds;
    for (const RProjectTextRow& row : rows) {
        if (!row.Refusal.empty()) {
            kinds.insert(KindOf(row.Refusal));
        }
    }
    EXPECT_EQ(kinds.size(), 24U);
    EXPECT_EQ(kinds.count(""), 0U);
    EXPECT_LE(rows.size(), 42U);
    EXPECT_EQ(RowsOnExampleData(false).size(), std::size(kAccepted) + 2);
}

// A refused row: the kernel refuses it in a raster run and in a point run in the row's words,
// naming the file; the driver refuses it before any task, in the same words and with the same
// exit code, and leaves the project as it was.
TEST_F(ProjectTextDriver, TheDriverRefusesWhatTheKernelRefusesInItsWords)
{
    for (const RProjectTextRow& row : RowsOnExampleData(true)) {
        SCOPED_TRACE(row.Name);
        mTemp.Write("single/Anlage.wlp", row.Bytes);
        mTemp.Write("multi/Anlage.wlp", row.Bytes);
        const int point = RunKernel("single", "P");
        const std::string pointRefusal = driver_test::KernelRefusal(mConsole);
        const std::string pointConsole = mConsole;
        const int kernel = RunKernel("single", "R");
        std::string refusal = driver_test::KernelRefusal(mConsole);
        ASSERT_NE(kernel, 0) << mConsole;
        EXPECT_EQ(point, kernel) << pointConsole;
        EXPECT_EQ(pointRefusal, refusal) << pointConsole;
        // A console line ends without the blanks a shown line may end with. A row the reading
        // takes lacks a group the runs read: they name the group and the file.
        const Alangu* lacked = test_support::LackedGroupRefusal(row, true, false);
        const std::string expected = platform::Cp1252ToUtf8(lacked != nullptr ? lacked->Text() + Project("single")
                                                                               : Project("single") + "; " + row.Refusal);
        EXPECT_TRUE(lacked != nullptr || !row.Refusal.empty());
        EXPECT_TRUE(refusal.ends_with(expected.substr(0, expected.find_last_not_of(' ') + 1))) << refusal;

        const int driver = Wait(StartDriver("multi"), "multi");
        EXPECT_EQ(driver, kernel) << mConsole;
        const std::size_t at = refusal.find(mTemp.File("single/"));
        if (at != std::string::npos) {
            refusal.replace(at, mTemp.File("single/").size(), mTemp.File("multi/"));
        }
        const std::size_t said = mConsole.find("MultiQuarvel Fehler.\n" + refusal);
        ASSERT_NE(said, std::string::npos) << refusal << "\n" << mConsole;
        const std::size_t end = said + std::string("MultiQuarvel Fehler.\n").size() + refusal.size();
        EXPECT_EQ(mConsole.find_first_not_of(' ', end), mConsole.find('\n', end)) << mConsole;
        EXPECT_FALSE(fs::exists(mTemp.File("multi/TempTasks"))) << "no task folder";
        EXPECT_EQ(ReadBytes(Project("multi")), row.Bytes);
    }
}

// Every row of the table through the driver's check before its tasks, the kernel's whole input
// check run on the project in the driver (the processes run a row of each kind), in a point
// run and a raster run with the weather: the row's verdict in the row's words. A group the run
// does not read (the receiver points in a raster run, the noise map in a point run, the
// global data, read by the run's file names) is not judged by its fields there.
TEST_F(ProjectTextDriver, TheDriversKernelCheckGivesEveryRowsVerdict)
{
    const std::string file = Project("multi");
    test_support::SetCommandLineOf("MultiQuarvel", {file, "R", "BM"});
    CVersionInfoMultiQuarvel version;
    for (const char* kind : {"P", "R"}) {
        SCOPED_TRACE(kind);
        const bool raster = std::string(kind) == "R";
        for (RProjectTextRow row : test_support::ProjectTextRows()) {
            SCOPED_TRACE(row.Name);
            OnExampleData(row.Bytes);
            OnExampleData(row.Refusal);
            // A refusal shows the line's TABs as blanks.
            for (const auto& [from, to] : {std::pair{" Sommer.txt\xA8", " Mitwind.mvp\xA8"},
                                           std::pair{" Winter.txt\xA8", " Gegenwind.mvp\xA8"}}) {
                if (const std::size_t at = row.Refusal.find(from); at != std::string::npos) {
                    row.Refusal.replace(at, std::string(from).size(), to);
                }
            }
            mTemp.Write("multi/Anlage.wlp", row.Bytes);
            CConsoleMultiQuarvel driver;
            driver.mVersion = &version;
            driver.mOpMode = std::make_unique<COpModeQuarvel>();
            ASSERT_TRUE(driver.mOpMode->SetOperationMode(kind, "BM"));
            driver.mKernelFolder = mTemp.File("kernel/");
            driver.mProjectPath = file;
            driver.mProjectFolder = mTemp.File("multi/");
            const std::string refusal = driver.CheckProject(false) ? std::string() : driver.mErrorText;
            const std::string refused =
                (row.CountLine ? msgIntExpected : msgBadErrReading).Text() + file + "; " + row.Refusal;
            if (!row.Refusal.empty() && row.RefusedBy == RProjectTextRow::EBy::All) {
                // (Refused as a faulty project file by the check of the run's files.)
                EXPECT_EQ(refusal, msg4065.Text() + refused);
            } else if (!row.Refusal.empty() && !row.Name.starts_with("cut ")) {
                // (A file cut inside an element lacks the groups after it, which the run
                // misses first.)
                const bool read = row.Group != "Globale_Daten" && !(row.Group == "Empfangspunkt" && raster) &&
                                  !(row.Group == "L\xE4rmkarte" && !raster);
                EXPECT_EQ(refusal, read ? refused : "");
            } else if (std::find(row.Lacks.begin(), row.Lacks.end(), "Globale_Daten") != row.Lacks.end()) {
                // Cut before the global data: the check of the run's file names misses them first.
                EXPECT_TRUE(refusal.starts_with(msg4065.Text())) << refusal;
                EXPECT_NE(refusal.find("'Globale_Daten' in Datei " + file), std::string::npos) << refusal;
            } else if (!row.Lacks.empty()) {
                // Taken by the reading, but cut before groups the run reads: the first of
                // them missing refuses it, as every run of the project refuses it.
                const Alangu* lacked = test_support::LackedGroupRefusal(row, raster, driver.mOpMode->mDoMeteo);
                EXPECT_EQ(refusal, lacked != nullptr ? lacked->Text() + file : "");
            } else if (row.Sources.size() == 3 && row.Weather.size() == 2 && row.Obstacles.size() == 1) {
                // Accepted with every group the run reads.
                EXPECT_EQ(refusal, "");
            }
        }
    }
    test_support::SetCommandLineOf("multirun_tests", {});
}

// The values of a run by the table of needs, through the programs: every run that reads the
// value refuses it before it computes (the kernel in a point run with and without the weather,
// in a raster run, and the driver before its tasks), with one exit code, the input's, naming
// the file, the line, the field, the value and its range or what is missing, in the run's
// error file too; never a routine. A group without the elements a run needs is refused alike,
// in the words the kernel has always said it with.
TEST_F(ProjectTextDriver, EveryRunRefusesAValueOutsideItsRuleInOneVerdict)
{
    for (test_support::RValueRow row : test_support::ValueRows()) {
        if (row.Refusal.empty()) {
            continue;
        }
        SCOPED_TRACE(row.Name);
        OnExampleData(row.Bytes);
        mTemp.Write("single/Anlage.wlp", row.Bytes);
        mTemp.Write("multi/Anlage.wlp", row.Bytes);
        const std::string expected = platform::Cp1252ToUtf8(row.Said(Project("single")));
        const auto said = [&](const std::string& refusal) {
            EXPECT_TRUE(refusal.ends_with(expected.substr(0, expected.find_last_not_of(' ') + 1))) << refusal << "\n" << mConsole;
            EXPECT_EQ(mConsole.find(msgErrInProc.Text()), std::string::npos) << mConsole;
        };
        std::vector<int> codes;
        // Refused once the run holds its output folder, where its error file is: all but what
        // the check of the run's file names refuses (the text's layout, the global data).
        const bool heldFolder = !row.Reading && row.Name != "no global data";
        const struct {
            const char* kind;
            const char* modes;
            bool refused;
        } runs[] = {{"P", "B", row.Point}, {"P", "BM", row.Point}, {"R", "B", row.Raster}};
        for (const auto& run : runs) {
            if (!run.refused) {
                continue;
            }
            SCOPED_TRACE(std::string(run.kind) + " " + run.modes);
            ErrorFiles("single", true);
            codes.push_back(RunKernel("single", run.kind, run.modes));
            said(driver_test::KernelRefusal(mConsole));
            if (heldFolder) {
                // The front end reads why a run it started was refused in the run's error file.
                const std::string error = ErrorFiles("single");
                EXPECT_NE(error.find(row.Said(Project("single"))), std::string::npos) << error;
            }
        }
        if (row.Raster) {
            ErrorFiles("multi", true);
            codes.push_back(Wait(StartDriver("multi"), "multi"));
            const std::string refusal = platform::Cp1252ToUtf8(row.Said(Project("multi")));
            EXPECT_NE(mConsole.find(refusal), std::string::npos) << mConsole;
            EXPECT_FALSE(fs::exists(mTemp.File("multi/TempTasks"))) << "no task folder";
            if (heldFolder) {
                const std::string error = ErrorFiles("multi");
                EXPECT_NE(error.find(row.Said(Project("multi"))), std::string::npos) << error;
            }
        }
        ASSERT_FALSE(codes.empty());
        for (const int code : codes) {
            // The reading's refusals and the table's end as a faulty project, before anything
            // of it is read; a run without a source, a receiver or its noise map ends once
            // the inputs are read, where the kernel has always ended it.
            EXPECT_EQ(code, row.Words != nullptr && row.Name != "no global data" ? 4 : 2);
        }
    }
}

// An accepted row: the kernel computes it in a raster run and in a point run, one layer per
// source of the row, and the driver's grids equal the kernel's line for line. The drivers run
// side by side, each in a folder of its own, since each waits for its kernels' next poll.
TEST_F(ProjectTextDriver, TheDriversGridsOfAnAcceptedProjectTextEqualTheKernels)
{
    const std::vector<RProjectTextRow> rows = RowsOnExampleData(false);
    std::vector<pid_t> drivers;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string folder = "run" + std::to_string(r);
        MakeProjectFolder(folder);
        mTemp.Write(folder + "/Anlage.wlp", rows[r].Bytes);
        drivers.push_back(StartDriver(folder));
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const RProjectTextRow& row = rows[r];
        SCOPED_TRACE(row.Name);
        mTemp.Write("single/Anlage.wlp", row.Bytes);
        for (const char* kind : {"LAE", "LAFmax"}) {
            fs::remove(mTemp.File(std::string("single/Ausgabe/Resultate/Anlage_") + kind + ".wlm"));
        }
        EXPECT_EQ(RunKernel("single", "P"), 0) << mConsole;
        EXPECT_EQ(RunKernel("single", "R"), 0) << mConsole;
        const std::string folder = "run" + std::to_string(r);
        EXPECT_EQ(Wait(drivers[r], folder), 0) << mConsole;
        for (const char* kind : {"LAE", "LAFmax"}) {
            SCOPED_TRACE(kind);
            const std::vector<std::string> alone = Grid("single", kind);
            const std::vector<std::string> merged = Grid(folder, kind);
            // One layer per source of the row, in its order.
            const std::string key = "\xA8Quelle\xA8\t";
            std::vector<std::string> sources;
            for (const std::string& line : alone) {
                if (line.starts_with(key) && line.ends_with("\xA8")) {
                    // The name closed with its marker, in the kernel's grid and the merged one.
                    sources.push_back(line.substr(key.size(), line.size() - key.size() - 1));
                }
            }
            EXPECT_EQ(sources, row.Sources);
            ASSERT_EQ(merged.size(), alone.size());
            for (std::size_t i = 0; i < alone.size(); ++i) {
                EXPECT_EQ(merged[i], alone[i]) << "line " << i;
            }
        }
    }
}

} // namespace project_text_driver_test
