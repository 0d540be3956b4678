// The bundled example computed by the built kernel as a process with weather situations as
// the front end takes them from the statistics: their profile files named "SP_<class>.txt"
// after classes of the statistics, found in the example's meteo folder and read as lin-log
// profiles of the example's ground types, without a file warning; every receiver gets its
// levels from every source in the day and the evening.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "acoustics/MeteoStatisticsShape.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "platform/tests/support/TempFolder.h"
#include "platform/tests/support/TextLines.h"

namespace {

namespace fs = std::filesystem;
using kernel_test::Contains;
using kernel_test::LinesOf;
using test_support::ReadBytes;

// The number after `label` on the line of a result header that starts with it; -1 without.
int EswHeaderCount(const std::string& text, const std::string& label)
{
    for (const std::string& line : LinesOf(text))
        if (line.starts_with(label))
            return std::stoi(line.substr(label.size()));
    return -1;
}

class ExampleStatisticsWeather : public testing::Test {
protected:
    void SetUp() override
    {
        const fs::path example = fs::canonical(fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage");
        fs::copy(example / "Programm", Prog(), fs::copy_options::recursive);
        fs::copy(example / "Projekt", Proj(), fs::copy_options::recursive);
        for (const char* file : {"quarvel_Kernel", "baldll_kivo.so", "baldll_kivo.txt"})
            fs::copy_file(std::string(QUARVEL_BIN_DIR) + "/" + file, Prog() + file);
    }

    std::string Prog() const { return mTemp.File("Programm/"); }
    std::string Proj() const { return mTemp.File("Projekt/"); }

    test_support::TempFolder mTemp{"quarvel-example-statistics"};
};

TEST_F(ExampleStatisticsWeather, ThreeStatisticsSituationsAreComputed)
{
    // An unstable, a neutral and a stable class of the statistics, in place of the example's
    // own three profile files.
    const CMeteoStatShape statistics;
    const std::vector<std::string> files = {"SP_" + statistics.GetClassStr(2) + ".txt",
                                            "SP_" + statistics.GetClassStr(8) + ".txt",
                                            "SP_" + statistics.GetClassStr(11) + ".txt"};
    std::string project = ReadBytes(Proj() + "Schiessanlage.wlp");
    const std::string key = kernel_test::kMarker + "MeteoFile" + kernel_test::kMarker + "\t";
    std::size_t at = 0;
    for (const std::string& file : files) {
        at = project.find(key, at);
        ASSERT_NE(at, std::string::npos) << "the example has three weather situations";
        at += key.size();
        const std::size_t end = project.find(kernel_test::kMarker, at);
        project.replace(at, end - at, file);
    }
    ASSERT_EQ(project.find(key, at), std::string::npos) << "and no more";
    mTemp.Write("Projekt/Schiessanlage.wlp", project);

    std::string console;
    ASSERT_EQ(kernel_test::RunProgram({Prog() + "quarvel_Kernel", Proj() + "Schiessanlage.wlp", "P", "BM"}, Proj(),
                                      mTemp.File("console.txt"), console),
              0)
        << console;

    // The inputs are read once, for the first mode: into its log.
    std::string log;
    for (const auto& entry : fs::directory_iterator(Proj() + "Ausgabe/Log"))
        log += ReadBytes(entry.path());
    for (const std::string& file : files)
        EXPECT_TRUE(Contains(log, msg1246.Text() + Prog() + "meteo/" + file)) << file << "\n" << log;
    for (const char* period : {"Day", "Eve"}) {
        SCOPED_TRACE(period);
        const std::string result = ReadBytes(Proj() + "Ausgabe/Resultate/Schiessanlage_" + period + ".wlr");
        EXPECT_EQ(EswHeaderCount(result, "Anzahl Meteosituationen:"), 3);
        EXPECT_EQ(EswHeaderCount(result, "Warnungen zu Dateien:"), 0);
        // Six receivers, three sources: each pair with its exposure level.
        int rows = 0;
        for (const std::string& line : LinesOf(result)) {
            const std::vector<std::string> f = test_support::TabSeparatedFields(line);
            if (f.size() != 10 || !f[0].starts_with("EP"))
                continue;
            EXPECT_GT(std::stod(f[8]), 10.0) << line;
            ++rows;
        }
        EXPECT_EQ(rows, 18);
    }
}

} // namespace
