// The driver's check of a project before any task, through the programs as processes: what
// the kernel refuses before it reads its inputs (a parameter key given twice, primary areas
// without their definitions), the driver refuses in the kernel's words and with its exit code,
// with no task folder made; and the error file of a refused run is written only under the
// output folder's lock, so a calculation of the project that holds the folder finds its files
// as it left them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "multirun/tests/support/ExampleDriverFolders.h"
#include "multirun/tests/support/KernelRunOutput.h"
#include "platform/CodePage.h"
#include "platform/Spawn.h"
#include "platform/StopPoint.h"
#include "platform/tests/support/StoppedProgram.h"
#include "platform/tests/support/TempFolder.h"

// A namespace of its own: the test files of the folder are compiled in batches.
namespace driver_pre_check_test {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;

// Every file below `folder` with its bytes.
std::map<std::string, std::string> FilesWithBytes(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        files[entry.path().string()] = entry.is_regular_file() ? ReadBytes(entry.path().string()) : "<folder>";
    }
    return files;
}

// The names of the files that differ between two of them (made, changed or gone).
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after)
{
    std::vector<std::string> names;
    for (const auto& [name, bytes] : after) {
        const auto found = before.find(name);
        if (found == before.end() || found->second != bytes) {
            names.push_back(name);
        }
    }
    for (const auto& [name, bytes] : before) {
        if (after.count(name) == 0) {
            names.push_back(name);
        }
    }
    return names;
}

class DriverPreCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver_test::MakeExampleDriverFolders(mTemp);
        driver_test::ShortenExampleRun(Proj());
    }

    std::string Prog() const { return mTemp.File("prog/"); }
    std::string Proj() const { return mTemp.File("proj/"); }
    std::string Project() const { return Proj() + "Schiessanlage.wlp"; }
    std::vector<std::string> Kernel() const { return {Prog() + "quarvel_Kernel", Project(), "P", "B"}; }
    std::vector<std::string> Driver() const { return {Prog() + "MultiQuarvel", Project(), "R", "B", "2"}; }

    // Starts `argv` in the project folder, its console in `console`, with `environment`.
    pid_t Start(const std::vector<std::string>& argv, const std::string& console,
                const std::vector<std::string>& environment = {})
    {
        platform::SpawnOptions options;
        options.workingFolder = Proj();
        options.outputFd = open(mTemp.File(console).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        options.environment = environment;
        int error = 0;
        const pid_t pid = platform::Spawn(argv, options, error);
        close(options.outputFd);
        return pid;
    }

    // Runs `argv` to its end; its exit code, its console in mConsole.
    int Run(const std::vector<std::string>& argv)
    {
        const platform::SpawnResult result = platform::WaitForChild(Start(argv, "console.txt"));
        mConsole = ReadBytes(mTemp.File("console.txt"));
        return result.started ? result.exitCode : -1;
    }

    void Replace(const std::string& file, const std::string& from, const std::string& to)
    {
        std::string text = ReadBytes(file);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        mTemp.Write(fs::path(file).lexically_relative(mTemp.Path()).string(), text);
    }

    TempFolder mTemp{"quarvel-multi-precheck"};
    std::string mConsole;
};

// What stops the kernel before it reads its inputs stops the driver before any task, in the
// same words and with the same exit code.
TEST_F(DriverPreCheck, TheKernelsStopsBeforeItsInputsStopTheDriverBeforeAnyTask)
{
    struct Row {
        const char* name;
        std::function<void()> edit;
        std::string refusal; // the beginning of the kernel's words, Windows-1252
    };
    const Row rows[] = {
        {"a parameter key given twice",
         [this] { mTemp.Write("proj/Parameter.txt", ReadBytes(Proj() + "Parameter.txt") + "LogSize     2\r\n"); },
         msg1519.Text() + "LogSize"},
        {"primary areas without their definitions",
         [this] { Replace(Prog() + "PathsQuarvel.txt", "Flaechen-DB = Bodentypen.txt\r\n", ""); },
         Format(msg1023, {"\x01"}).substr(0, Format(msg1023, {"\x01"}).find('\x01'))},
    };
    const std::string project = ReadBytes(Project());
    const std::string parameters = ReadBytes(Proj() + "Parameter.txt");
    const std::string kernelPaths = ReadBytes(Prog() + "PathsQuarvel.txt");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mTemp.Write("proj/Parameter.txt", parameters);
        mTemp.Write("prog/PathsQuarvel.txt", kernelPaths);
        row.edit();
        const int kernel = Run(Kernel());
        // The kernel's words, after its loading line's beginning.
        const std::string line = driver_test::KernelRefusal(mConsole);
        const std::size_t at = line.find(platform::Cp1252ToUtf8(row.refusal));
        ASSERT_NE(at, std::string::npos) << mConsole;
        const std::string refusal = line.substr(at);
        EXPECT_EQ(kernel, 2) << mConsole;
        fs::remove_all(Proj() + "Ausgabe");

        EXPECT_EQ(Run(Driver()), kernel) << mConsole;
        EXPECT_NE(mConsole.find("MultiQuarvel Fehler.\n" + refusal), std::string::npos) << refusal << "\n" << mConsole;
        EXPECT_FALSE(fs::exists(Proj() + "TempTasks")) << "no task folder";
        EXPECT_EQ(ReadBytes(Project()), project);
    }
}

// What the kernel's reading of its inputs refuses of a value of the user's (a spacing the raster
// cannot take, a building's corner that is no number, a shooting house reaching off the
// terrain), named by its file, line, field and value, the driver refuses before any task in the
// same words and with the same exit code.
TEST_F(DriverPreCheck, AValueTheKernelsReadingRefusesStopsTheDriverInItsWords)
{
    const std::string M = "\xA8";
    const auto field = [&](const std::string& key, const std::string& value) { return M + key + M + "\t" + value + "\r\n"; };
    const std::string noHouse = M + M + M + "Sch\xFCtzenhaus\r\n" + M + "N" + M + "\t0\r\n";
    // Behind the 300 m stand, facing south: its depth of 1000 m reaches past the terrain's
    // northern edge.
    const std::string house = M + M + M + "Sch\xFCtzenhaus\r\n" + M + "N" + M + "\t1\r\n\r\n" + M + M +
                              "Sch\xFCtzenhaus\r\n" + field("Name", "Haus" + M) + field("BaseL", "2612600\t1198490\t2.5") +
                              field("BaseR", "2612590\t1198490") + field("Tiefe", "1000") + field("FirstX", "3") +
                              field("FirstH", "4") + field("BlendeLX", "0") + field("BlendeLH", "0") + field("BlendeRX", "0") +
                              field("BlendeRH", "0") + field("OberflTypHaus", "3" + M) + field("OberflTypBlendeL", "3" + M) +
                              field("OberflTypBlendeR", "3" + M);
    const struct {
        const char* name;
        std::string file, from, to;
        std::string named; // what the refusal names, Windows-1252
    } rows[] = {
        {"a spacing of no whole ground-cover cells", Project(), field("Raster", "80"), field("Raster", "0.5"),
         M + "Raster" + M + " 0.5: " + Format(msg4196, {int64_t{50}, int64_t{500}})},
        {"a building's corner that is no number", Proj() + "Gebaeude.txt", "2612590.0\t1198480.0\t4.5",
         "2612590.0\tn/a\t4.5", Proj() + "Gebaeude.txt, Zeile 5, Feld 'Schuetzenhaus Stand 300': 'n/a' ist keine Zahl."},
        {"a shooting house reaching off the terrain", Project(), noHouse, house,
         M + "Tiefe" + M + " 1000: " + Format(msg4219a, {"Haus", M + "Tiefe" + M, "1000", 2612600.0, 1199490.0})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string original = ReadBytes(row.file);
        Replace(row.file, row.from, row.to);
        const std::string edited = ReadBytes(row.file);
        fs::remove_all(Proj() + "Ausgabe");
        const int kernel = Run({Prog() + "quarvel_Kernel", Project(), "R", "B"});
        // The kernel's words, after its loading line's beginning: the file named first.
        const std::string line = driver_test::KernelRefusal(mConsole);
        ASSERT_NE(line.find(platform::Cp1252ToUtf8(row.named)), std::string::npos) << mConsole;
        const std::size_t at = std::min(line.find(platform::Cp1252ToUtf8(msgBadErrReading.Text())), line.find("Datei "));
        ASSERT_NE(at, std::string::npos) << mConsole;
        const std::string refusal = line.substr(at);
        EXPECT_EQ(kernel, 4) << mConsole;
        fs::remove_all(Proj() + "Ausgabe");

        EXPECT_EQ(Run(Driver()), kernel) << mConsole;
        EXPECT_NE(mConsole.find("MultiQuarvel Fehler.\n" + refusal + "\n"), std::string::npos) << refusal << "\n" << mConsole;
        EXPECT_FALSE(fs::exists(Proj() + "TempTasks")) << "no task folder";
        EXPECT_EQ(ReadBytes(row.file), edited);
        ASSERT_TRUE(test_support::WriteBytes(row.file, original));
    }
}

// A project that is no project (an empty file) in a folder without its parameter file: the
// driver names the project first, as the kernel does; a sound project there is refused for
// its parameter file by both.
TEST_F(DriverPreCheck, AnEmptyProjectIsNamedBeforeAMissingParameterFileAsTheKernelNamesIt)
{
    const struct {
        const char* name;
        std::string project;
        std::string refusal; // Windows-1252
    } rows[] = {
        {"an empty project", "", msg4065.Text() + msgBadErrReading.Text() + Project() + "; " + msg4101s.Text()},
        {"the example", ReadBytes(Project()), msg1026.Text() + Proj() + "Parameter.txt"},
    };
    fs::remove(Proj() + "Parameter.txt");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(test_support::WriteBytes(Project(), row.project));
        const int kernel = Run(Kernel());
        EXPECT_EQ(kernel, 2) << mConsole;
        const std::string refusal = platform::Cp1252ToUtf8(row.refusal);
        EXPECT_NE(mConsole.find(refusal + "\n"), std::string::npos) << mConsole;
        EXPECT_EQ(Run(Driver()), kernel) << mConsole;
        EXPECT_NE(mConsole.find(refusal + "\n"), std::string::npos) << mConsole;
        if (row.project.empty()) {
            EXPECT_EQ(mConsole.find("Parameter.txt"), std::string::npos) << mConsole;
        }
        EXPECT_FALSE(fs::exists(Proj() + "TempTasks")) << "no task folder";
        EXPECT_EQ(ReadBytes(Project()), row.project);
    }
}

// A calculation of the project holds its output folder when the driver is started on the
// project saved anew with a weapon the database lacks: the driver refuses it in the kernel's
// words and leaves every file of the project folder as the calculation has it. Once the
// folder is free, the refusal is written into the run's error file, where the front end
// reads it.
TEST_F(DriverPreCheck, ARefusalBesideACalculationHoldingTheOutputFolderWritesNothing)
{
    const std::string project = ReadBytes(Project());
    const pid_t held = Start(Kernel(), "held.txt", {test_support::StopAt(platform::kStopKernelStarted)});
    ASSERT_GT(held, 0);
    ASSERT_TRUE(test_support::WaitUntilStopped(held)) << ReadBytes(mTemp.File("held.txt"));
    Replace(Project(), "\tGP90\xA8", "\tXX99\xA8");
    const std::string edited = ReadBytes(Project());
    const std::map<std::string, std::string> found = FilesWithBytes(Proj());

    const int refused = Run(Driver());
    // What only the weapon database knows, named at the source's line of its weapon.
    const std::string refusal = "Waffe: XX99 nicht in Waffendatenbank gefunden";
    EXPECT_EQ(refused, 4) << mConsole;
    EXPECT_NE(mConsole.find("MultiQuarvel Fehler.\n" + platform::Cp1252ToUtf8(msgBadErrReading.Text())), std::string::npos)
        << mConsole;
    EXPECT_NE(mConsole.find("XX99\xC2\xA8: " + refusal), std::string::npos) << mConsole;
    EXPECT_EQ(Changed(found, FilesWithBytes(Proj())), std::vector<std::string>{}) << "the refused driver changed them";

    mTemp.Write("proj/Schiessanlage.wlp", project);
    kill(held, SIGCONT);
    EXPECT_EQ(platform::WaitForChild(held).exitCode, 0) << ReadBytes(mTemp.File("held.txt"));

    mTemp.Write("proj/Schiessanlage.wlp", edited);
    EXPECT_EQ(Run(Driver()), 4) << mConsole;
    EXPECT_NE(ReadBytes(Proj() + "Ausgabe/Log/SchiessanlageErr.txt").find(refusal), std::string::npos);
    EXPECT_FALSE(fs::exists(Proj() + "TempTasks")) << "no task folder";
}

} // namespace driver_pre_check_test
