// The bundled example computed by the built kernel as a process with weather situations as
// the front end takes them from the statistics: their profile files named "SP_<class>.txt"
// after classes of the statistics, found in the example's meteo folder and read as lin-log
// profiles of the example's ground types, without a file warning; every receiver gets its
// levels from every source in each period, and the calm classes order the levels as their
// refraction does: the clear night loudest, the sunny day quietest.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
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
        kernel_test::CopyExample(Prog(), Proj());
    }

    std::string Prog() const { return mTemp.File("Programm/"); }
    std::string Proj() const { return mTemp.File("Projekt/"); }

    test_support::TempFolder mTemp{"quarvel-example-statistics"};
};

TEST_F(ExampleStatisticsWeather, ThreeStatisticsSituationsAreComputed)
{
    // The calm classes of the unstable, the neutral and the stable group of the statistics, in
    // place of the example's own three profile files: a sunny day, an overcast day and a clear
    // night. Each situation counts in one period alone (day, evening, night), so that each
    // period's levels are those of one class; all three take the statistics' direction of calm
    // classes and the same temperature and humidity, so that only the profiles differ.
    const CMeteoStatShape statistics;
    const std::vector<std::string> files = {"SP_" + statistics.GetClassStr(0) + ".txt",
                                            "SP_" + statistics.GetClassStr(5) + ".txt",
                                            "SP_" + statistics.GetClassStr(10) + ".txt"};
    const std::vector<std::string> periods = {"Day", "Eve", "Nig"};
    const std::vector<std::string> frequencyKeys = {"Haeuf_Tag", "Haeuf_Abend", "Haeuf_Nacht"};
    std::string project = ReadBytes(Proj() + "Schiessanlage.wlp");
    // The value after `name` at or after `from` (up to the line end, without a closing marker), replaced.
    const auto setField = [&](std::size_t from, const std::string& name, const std::string& value) {
        const std::string key = kernel_test::kMarker + name + kernel_test::kMarker + "\t";
        const std::size_t at = project.find(key, from);
        if (at == std::string::npos)
            return at;
        const std::size_t begin = at + key.size();
        std::size_t end = project.find("\r\n", begin);
        if (project.compare(end - kernel_test::kMarker.size(), kernel_test::kMarker.size(), kernel_test::kMarker) == 0)
            end -= kernel_test::kMarker.size();
        project.replace(begin, end - begin, value);
        return begin;
    };
    const std::string situation = kernel_test::kMarker + kernel_test::kMarker + "Meteosituation\r\n";
    std::size_t at = project.find(kernel_test::kMarker + situation);
    ASSERT_NE(at, std::string::npos);
    at += kernel_test::kMarker.size() + situation.size();
    for (std::size_t i = 0; i < files.size(); ++i) {
        at = project.find(situation, at);
        ASSERT_NE(at, std::string::npos) << "the example has three weather situations";
        at += situation.size();
        for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
                 {"MeteoFile", files[i]}, {"Windrichtung", "0"}, {"Temp_10m", "15"}, {"RF_10m", "70"}})
            ASSERT_NE(setField(at, name, value), std::string::npos) << name;
        for (std::size_t p = 0; p < frequencyKeys.size(); ++p)
            ASSERT_NE(setField(at, frequencyKeys[p], p == i ? "1" : "0"), std::string::npos) << frequencyKeys[p];
    }
    ASSERT_EQ(project.find(situation, at), std::string::npos) << "and no more";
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
    // Per period, the exposure level of each receiver and source.
    std::vector<std::map<std::string, double>> levels(periods.size());
    for (std::size_t p = 0; p < periods.size(); ++p) {
        SCOPED_TRACE(periods[p]);
        const std::string result = ReadBytes(Proj() + "Ausgabe/Resultate/Schiessanlage_" + periods[p] + ".wlr");
        EXPECT_EQ(EswHeaderCount(result, "Anzahl Meteosituationen:"), 3);
        EXPECT_EQ(EswHeaderCount(result, "Warnungen zu Dateien:"), 0);
        // Six receivers, three sources: each pair with its exposure level.
        for (const std::string& line : LinesOf(result)) {
            const std::vector<std::string> f = test_support::TabSeparatedFields(line);
            if (f.size() != 10 || !f[0].starts_with("EP"))
                continue;
            EXPECT_GT(std::stod(f[8]), 10.0) << line;
            levels[p][f[0] + " / " + f[2]] = std::stod(f[8]);
        }
        EXPECT_EQ(levels[p].size(), 18u);
    }
    // About 500 m from the pistol range, across the open field below the rock: the clear
    // night's ground inversion bends the sound down towards the receiver, the sunny day's
    // warm ground bends it up, the overcast day lies between.
    const std::string pair = "EP6 Felsfuss / Pistolenstand";
    ASSERT_TRUE(levels[0].contains(pair) && levels[1].contains(pair) && levels[2].contains(pair));
    EXPECT_GT(levels[2][pair], levels[1][pair] + 1.0) << "clear night against overcast";
    EXPECT_GT(levels[1][pair], levels[0][pair] + 1.0) << "overcast against sunny day";
}

} // namespace
