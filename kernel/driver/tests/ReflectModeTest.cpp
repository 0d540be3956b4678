// The REFLECT mode of quarvel_Kernel as a process: the bundled example project (three
// weapons, four buildings, two walls, six receivers) copied into a temporary folder with the
// built program and the ballistics library beside it, standard input /dev/null. BASIC and
// REFLECT run and are combined; a parameter file without the reflection keys stops the run.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "platform/CodePage.h"
#include "platform/Spawn.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;

class ReflectMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        kernel_test::CopyExample(mTemp.File("Programm/"), Project());
    }

    std::string Project() const { return mTemp.File("Projekt/"); }

    // Runs the kernel on the example in the project folder; console output to mConsole.
    int Run(const std::string& kind, const std::string& modes)
    {
        const std::vector<std::string> argv = {mTemp.File("Programm/quarvel_Kernel"),
                                               Project() + "Schiessanlage.wlp", kind, modes};
        const std::string consoleFile = mTemp.File("console.txt");
        const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        platform::SpawnOptions options;
        options.outputFd = fd;
        options.workingFolder = Project();
        const platform::SpawnResult result = platform::SpawnAndWait(argv, options);
        close(fd);
        mConsole = ReadBytes(consoleFile);
        return result.started ? result.exitCode : -1;
    }

    // The example's parameter file without the lines beginning with `key`.
    void DropParameter(const std::string& key) const
    {
        const std::string file = Project() + "Parameter.txt";
        const std::string text = ReadBytes(file);
        std::string kept;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find("\r\n", start);
            end = end == std::string::npos ? text.size() : end + 2;
            const std::string line = text.substr(start, end - start);
            if (line.compare(0, key.size() + 1, key + " ") != 0)
                kept += line;
            start = end;
        }
        ASSERT_NE(kept, text);
        ASSERT_TRUE(test_support::WriteBytes(file, kept));
    }

    TempFolder mTemp{"quarvel-reflect"};
    std::string mConsole;
};

TEST_F(ReflectMode, BasicAndReflectOnTheExample)
{
    ASSERT_EQ(Run("P", "BR"), 0) << mConsole;
    const std::string out = Project() + "Ausgabe/";
    // The reflection stage ended and left its log and status.
    const std::string status = ReadBytes(out + "Status/SchiessanlageReflexionStatus.txt");
    EXPECT_EQ(status.rfind("Beendet", 0), 0u) << status;
    // Every count of the stage was made: its end line shows the whole stage done, no more.
    EXPECT_NE(status.find("\t100 %\t"), std::string::npos) << status;
    const std::string log = ReadBytes(out + "Log/SchiessanlageReflexionLog.txt");
    // The example's transition frequency of 1 Hz: every band incoherent.
    EXPECT_NE(log.find(msg1374.Text()), std::string::npos);
    // One table of visible surfaces per source record of the example (its three sources,
    // one of them with two events).
    std::size_t tables = 0;
    const std::string visible = "Diskretquellen-Fl";
    for (std::size_t at = log.find(visible); at != std::string::npos; at = log.find(visible, at + 1))
        ++tables;
    EXPECT_EQ(tables, 4u);
    EXPECT_EQ(log.find("WARN: "), std::string::npos) << log;
    // Without METEO the combination writes one receiver result file, no period files, and
    // no error file.
    const std::string wlr = ReadBytes(out + "Resultate/Schiessanlage.wlr");
    EXPECT_NE(wlr.find("EP3 Hof Sonnhalde"), std::string::npos) << wlr;
    EXPECT_FALSE(fs::exists(out + "Resultate/Schiessanlage_Day.wlr"));
    EXPECT_FALSE(fs::exists(out + "Log/SchiessanlageFinalErr.txt"));
    EXPECT_FALSE(fs::exists(out + "Log/SchiessanlageReflexionErr.txt"));
}

// The tab-separated fields of a line.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    return fields;
}

// The first line of `text` at or after `from` that begins with `start`; empty when none.
std::string LineStarting(const std::string& text, const std::string& start, std::size_t from = 0)
{
    for (std::size_t at = from; at < text.size();) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        if (text.compare(at, start.size(), start) == 0)
            return text.substr(at, end - at);
        at = end + 2;
    }
    return {};
}

TEST_F(ReflectMode, ReflectAloneCombinesEveryEventFromItsReflection)
{
    // Without BASIC no pair knows its direct sound, its building attenuation or the
    // characteristic frequency of its direct bang: the combination ends normally and each
    // event's exposure level is that of its reflection.
    ASSERT_EQ(Run("P", "R"), 0) << mConsole;
    const std::string out = Project() + "Ausgabe/";
    EXPECT_FALSE(fs::exists(out + "Log/SchiessanlageFinalErr.txt"));
    const std::string wlr = ReadBytes(out + "Resultate/Schiessanlage.wlr");
    const std::string wld = ReadBytes(out + "Resultate/Schiessanlage.wld");
    // A-weighting of the 24 run bands, 25 Hz .. 5 kHz (IEC 61672-1).
    const double aw[24] = {-44.7, -39.4, -34.6, -30.2, -26.2, -22.5, -19.1, -16.1,
                           -13.4, -10.9, -8.6,  -6.6,  -4.8,  -3.2,  -1.9,  -0.8,
                           0.0,   0.6,   1.0,   1.2,   1.3,   1.2,   1.0,   0.5};
    // Source, weapon, event caption and result column of each event of the example.
    const struct {
        const char* source;
        const char* weapon;
        const char* caption;
        std::size_t column;
    } events[] = {{"Stand 300m", "GP90", "M\xFCndungsknall", 5},
                  {"Stand 300m", "GP90", "Geschossknall", 6},
                  {"Pistolenstand", "PI09", "M\xFCndungsknall", 5},
                  {"Sprengplatz", "SL05", "Detonation", 7}};
    int compared = 0;
    bool bangCompared = false;
    for (const char* receiver : {"EP1 Feld", "EP2 hinter Wand", "EP3 Hof Sonnhalde",
                                 "EP4 hinter Wald", "EP5 Rasterpunkt", "EP6 Felsfuss"}) {
        const std::string building =
            std::string(receiver) == "EP3 Hof Sonnhalde" ? "Hof Sonnhalde" : "-frei-";
        const std::string head = std::string(receiver) + "\t" + building + "\t";
        for (const auto& event : events) {
            SCOPED_TRACE(std::string(receiver) + " " + event.source + " " + event.caption);
            std::string result;
            for (std::size_t at = wlr.find(head); at != std::string::npos && result.empty();
                 at = wlr.find(head, at + 1)) {
                const std::string line = LineStarting(wlr, head, at);
                if (line.find(std::string("\t") + event.source + "\t") != std::string::npos)
                    result = line;
            }
            const std::vector<std::string> fields = Fields(result);
            ASSERT_GE(fields.size(), 10u);
            const double lae = std::atof(fields[event.column].c_str());
            // The reflection's band levels in the event's detail block.
            const std::size_t block = wld.find(head + event.source + "\t" + event.weapon + "\t" +
                                               event.caption + "\t");
            ASSERT_NE(block, std::string::npos);
            const std::vector<std::string> lrefl = Fields(LineStarting(wld, "Lrefl", block));
            ASSERT_GE(lrefl.size(), 25u);
            double energy = 0;
            for (int k = 0; k < 24; ++k) {
                const std::string& v = lrefl[static_cast<std::size_t>(k + 1)];
                if (v.find_first_not_of(' ') != std::string::npos)
                    energy += std::pow(10.0, (std::atof(v.c_str()) + aw[k]) / 10.0);
            }
            const double expected = 10.0 * std::log10(energy);
            // Bands without any level count as 0 dB in the total: compared where that floor
            // lies far below; band values and results are printed with one decimal.
            if (expected < 40.0)
                continue;
            EXPECT_NEAR(lae, expected, 0.1);
            ++compared;
            bangCompared = bangCompared || event.column == 6;
        }
    }
    EXPECT_TRUE(bangCompared);
    EXPECT_GE(compared, 3);
}

// The Lrefl rows of a detail file, in file order.
std::vector<std::string> ReflectionRows(const std::string& details)
{
    std::vector<std::string> rows;
    for (std::size_t at = 0;;) {
        const std::string row = LineStarting(details, "Lrefl", at);
        if (row.empty())
            return rows;
        rows.push_back(row);
        at = details.find(row, at) + row.size();
    }
}

TEST_F(ReflectMode, ReflectionsWithTheWeatherDoNotNeedBasic)
{
    // The reflections take over the weather effect of the direct path (REFLECTwithMETEO of
    // the example): with or without BASIC in the run they are the same.
    ASSERT_EQ(Run("P", "BMR"), 0) << mConsole;
    const std::string out = Project() + "Ausgabe/";
    const std::vector<std::string> withBasic =
        ReflectionRows(ReadBytes(out + "Resultate/Schiessanlage_Day.wld"));
    fs::rename(out, Project() + "Ausgabe-BMR");
    ASSERT_EQ(Run("P", "MR"), 0) << mConsole;
    EXPECT_FALSE(fs::exists(out + "Log/SchiessanlageFinalErr.txt"));
    const std::vector<std::string> withoutBasic =
        ReflectionRows(ReadBytes(out + "Resultate/Schiessanlage_Day.wld"));
    // Six receivers, four events each.
    ASSERT_EQ(withBasic.size(), 24u);
    EXPECT_EQ(withoutBasic, withBasic);
}

TEST_F(ReflectMode, MissingReflectionKeyStopsTheRun)
{
    DropParameter("ReflIterationsWalls");
    EXPECT_EQ(Run("P", "R"), 4);
    EXPECT_NE(mConsole.find(platform::Cp1252ToUtf8(Format(msgParamLacks, {"ReflIterationsWalls"}))),
              std::string::npos)
        << mConsole;
    const std::string status = ReadBytes(Project() + "Ausgabe/Status/SchiessanlageReflexionStatus.txt");
    EXPECT_EQ(status.rfind("Beendet", 0), std::string::npos) << status;
}

} // namespace
