// The bundled example computed by the built kernel with 1, 2, 4 and 8 job threads, as point
// run and as noise-map run over all four modes: every result file is the same byte for byte
// at every thread count, apart from the lines that tell the run's times and its thread
// count. (A machine with fewer processors caps the higher counts at what it has.)
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;

class ExampleThreadCounts : public ::testing::Test {
protected:
    void SetUp() override
    {
        kernel_test::CopyExample(Prog(), Proj());
        mParameters = ReadBytes(Proj() + "Parameter.txt");
        ASSERT_TRUE(kernel_test::Contains(mParameters, "\r\nMaxThreads "));
    }

    std::string Prog() const { return mTemp.File("Programm/"); }
    std::string Proj() const { return mTemp.File("Projekt/"); }

    // Runs the kernel with `threads` job threads; the result files by name, each without
    // its time lines and thread-count line.
    std::map<std::string, std::string> RunWith(int threads, const std::string& kind,
                                               const std::string& modes)
    {
        std::string text;
        for (const std::string& line : kernel_test::LinesOf(mParameters)) {
            text += (line.starts_with("MaxThreads ") ? "MaxThreads     " + std::to_string(threads)
                                                    : line) +
                    "\r\n";
        }
        mTemp.Write("Projekt/Parameter.txt", text);
        std::string console;
        const int code = kernel_test::RunProgram(
            {Prog() + "quarvel_Kernel", Proj() + "Schiessanlage.wlp", kind, modes}, Proj(),
            mTemp.File("console.txt"), console);
        EXPECT_EQ(code, 0) << console;
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(Proj() + "Ausgabe/Resultate")) {
            std::string kept;
            for (const std::string& line : kernel_test::LinesOf(ReadBytes(entry.path()))) {
                if (line.starts_with("Gestartet:") || line.starts_with("Beendet:") ||
                    line.starts_with("Zeit seit Programmstart:") ||
                    line.starts_with("MaxThreads ")) {
                    continue;
                }
                kept += line + "\r\n";
            }
            files[entry.path().filename().string()] = kept;
        }
        return files;
    }

    void ExpectSameAtEveryThreadCount(const std::string& kind, std::size_t expectedFiles,
                                      const std::string& modes = "BMFR")
    {
        const std::map<std::string, std::string> one = RunWith(1, kind, modes);
        ASSERT_EQ(one.size(), expectedFiles);
        for (const auto& [name, text] : one) {
            EXPECT_GT(kernel_test::LinesOf(text).size(), 20u) << name;
        }
        for (const int threads : {2, 4, 8}) {
            SCOPED_TRACE(testing::Message() << kind << " with " << threads << " threads");
            const std::map<std::string, std::string> other = RunWith(threads, kind, modes);
            ASSERT_EQ(other.size(), one.size());
            for (const auto& [name, text] : one) {
                ASSERT_EQ(other.count(name), 1u) << name;
                EXPECT_TRUE(other.at(name) == text) << name;
            }
        }
    }

    TempFolder mTemp{"quarvel-example-threads"};
    std::string mParameters;
};

TEST_F(ExampleThreadCounts, PointResultsAreTheSameWithOneTwoFourAndEightThreads)
{
    // Three periods, each with its level, detail and time-response table.
    ExpectSameAtEveryThreadCount("P", 9);
}

class ExampleThreadCountsCoarse : public ExampleThreadCounts {
protected:
    void SetUp() override
    {
        ExampleThreadCounts::SetUp();
        // The example's map at a 45 m raster instead of 20 m: 25 cells, several batches of
        // jobs and several blocks of combined receivers at every thread count, in a fifth of
        // the time.
        const std::string project = ReadBytes(Proj() + "Schiessanlage.wlp");
        const std::string raster =
            kernel_test::kMarker + "Raster" + kernel_test::kMarker + "\t20\r\n";
        const std::size_t at = project.find(raster);
        ASSERT_NE(at, std::string::npos);
        mTemp.Write("Projekt/Schiessanlage.wlp",
                    project.substr(0, at) + kernel_test::kMarker + "Raster" +
                        kernel_test::kMarker + "\t45\r\n" + project.substr(at + raster.size()));
    }
};

TEST_F(ExampleThreadCountsCoarse, NoiseMapResultsAreTheSameWithOneTwoFourAndEightThreads)
{
    // LAE and LAFmax for three periods.
    ExpectSameAtEveryThreadCount("R", 6);
}

TEST_F(ExampleThreadCountsCoarse, NoiseMapWithoutWeatherIsTheSameWithOneTwoFourAndEightThreads)
{
    // Without METEO the map has no periods: one LAE and one LAFmax file, combined the
    // single-period way.
    ExpectSameAtEveryThreadCount("R", 2, "BFR");
}

} // namespace
