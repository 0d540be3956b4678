// Runs of the bundled example that end early, as processes: a kernel killed while it writes
// its noise-map grids, and a point run whose writes fail under a file-size limit (as on a
// full disk). Neither may leave a result file with fewer lines than a whole one, and
// the failed run says so in its status file and exit code.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>

#include "platform/Spawn.h"
#include "platform/tests/support/FileSizeLimit.h"
#include "platform/tests/support/StoppedProgram.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using kernel_test::Contains;
using kernel_test::LinesOf;
using test_support::ReadBytes;
using test_support::TempFolder;

class ExampleEarlyEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        kernel_test::CopyExample(Prog(), Proj());
    }

    std::string Prog() const { return mTemp.File("Programm/"); }
    std::string Proj() const { return mTemp.File("Projekt/"); }
    std::string Results() const { return Proj() + "Ausgabe/Resultate/"; }
    std::vector<std::string> Kernel(const std::string& kind) const
    {
        return {Prog() + "quarvel_Kernel", Proj() + "Schiessanlage.wlp", kind, "B"};
    }

    // Line counts of the files in the results folder, by name.
    std::map<std::string, size_t> ResultLines() const
    {
        std::map<std::string, size_t> lines;
        for (const auto& entry : fs::directory_iterator(Results())) {
            lines[entry.path().filename().string()] = LinesOf(ReadBytes(entry.path())).size();
        }
        return lines;
    }

    // Every file under a result's name has the lines of the whole one. (The binary per-mode
    // results that the combination reads stay until it has run; they are not results.)
    static void ExpectWhole(const std::map<std::string, size_t>& left, const std::map<std::string, size_t>& whole)
    {
        for (const auto& [name, lines] : left) {
            const std::string extension = fs::path(name).extension().string();
            if (extension != ".wlm" && extension != ".wlr" && extension != ".wld" && extension != ".wlt") {
                continue;
            }
            SCOPED_TRACE(name);
            ASSERT_EQ(whole.count(name), 1U) << "not a result of the run";
            EXPECT_EQ(lines, whole.at(name));
        }
    }

    TempFolder mTemp{"quarvel-early-end"};
    std::string mConsole;
};

TEST_F(ExampleEarlyEnd, AKernelKilledWhileWritingItsGridsLeavesNoPartGridAndTheNextRunClearsUp)
{
    // A coarser map than the example's: the kill needs the grids' writing, not the cells.
    std::string project = ReadBytes(Proj() + "Schiessanlage.wlp");
    const std::string raster = kernel_test::kMarker + "Raster" + kernel_test::kMarker + "\t20";
    ASSERT_TRUE(Contains(project, raster));
    project.replace(project.find(raster), raster.size(), raster.substr(0, raster.size() - 2) + "40");
    mTemp.Write("Projekt/Schiessanlage.wlp", project);
    // The kernel is held where a kill hurts most: its grids written under temporary names and
    // none in place yet, then the first in place and the other not.
    for (const char* point : {platform::kStopKernelResultsStaged, platform::kStopKernelFirstResultInPlace}) {
        SCOPED_TRACE(point);
        fs::remove_all(Proj() + "Ausgabe");
        const int fd = open(mTemp.File("killed.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        platform::SpawnOptions options;
        options.outputFd = fd;
        options.workingFolder = Proj();
        options.environment = {test_support::StopAt(point)};
        int error = 0;
        const pid_t kernel = platform::Spawn(Kernel("R"), options, error);
        close(fd);
        ASSERT_GT(kernel, 0) << error;
        const bool stopped = test_support::WaitUntilStopped(kernel);
        if (stopped) {
            kill(kernel, SIGKILL);
            EXPECT_EQ(platform::WaitForChild(kernel).signal, SIGKILL) << ReadBytes(mTemp.File("killed.txt"));
        }
        ASSERT_TRUE(stopped) << "the run ended before it wrote its grids: " << ReadBytes(mTemp.File("killed.txt"));
        const std::map<std::string, size_t> left = ResultLines();
        // What the kill left: the grids' temporaries, and at the second point one grid in place.
        const bool temporaries = std::any_of(left.begin(), left.end(), [](const auto& file) {
            return file.first.ends_with(".part");
        });
        EXPECT_TRUE(temporaries);
        const size_t inPlace = static_cast<size_t>(std::count_if(left.begin(), left.end(), [](const auto& file) {
            return file.first.ends_with(".wlm");
        }));
        EXPECT_EQ(inPlace, point == platform::kStopKernelResultsStaged ? 0U : 1U);

        ASSERT_EQ(kernel_test::RunProgram(Kernel("R"), Proj(), mTemp.File("console.txt"), mConsole), 0) << mConsole;
        const std::map<std::string, size_t> whole = ResultLines();
        EXPECT_EQ(whole.size(), 2U) << "the two grids, no temporary or record of the killed run";
        for (const auto& [name, lines] : whole) {
            EXPECT_TRUE(name.ends_with(".wlm")) << name;
            EXPECT_GT(lines, 30U) << name;
        }
        ExpectWhole(left, whole);
    }
}

TEST_F(ExampleEarlyEnd, APointRunWhoseWritesFailLeavesNoPartResultAndSaysItFailed)
{
    // The example writes its details and time responses too: the detail table is the
    // largest file of the run by far.
    ASSERT_EQ(kernel_test::RunProgram(Kernel("P"), Proj(), mTemp.File("console.txt"), mConsole), 0) << mConsole;
    const std::map<std::string, size_t> whole = ResultLines();
    ASSERT_EQ(whole.size(), 3U);
    const uintmax_t details = fs::file_size(Results() + "Schiessanlage.wld");
    const uintmax_t overview = fs::file_size(Results() + "Schiessanlage.wlr");
    ASSERT_GT(details, 4 * overview);

    // A limit (in blocks of 512 bytes) between the overview and the detail table.
    const uintmax_t blocks = (details / 2) / 512;
    const test_support::LimitedRun run = test_support::RunWithFileSizeLimit(Kernel("P"), Proj(), blocks);
    mConsole = run.Console;
    EXPECT_EQ(run.ExitCode, 4) << mConsole;
    EXPECT_TRUE(Contains(mConsole, "Schiessanlage.wld")) << mConsole;
    ExpectWhole(ResultLines(), whole);
    for (const auto& [name, lines] : ResultLines()) {
        EXPECT_FALSE(name.ends_with(".part")) << name << ": the temporaries go with the failed run";
    }
    EXPECT_TRUE(ReadBytes(Proj() + "Ausgabe/Status/SchiessanlageFinalStatus.txt").starts_with("Abgebrochen am\t"));
}

} // namespace
