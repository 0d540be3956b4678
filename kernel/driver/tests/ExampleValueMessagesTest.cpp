// quarvel_Kernel as a process on the bundled example edited as a user would: a weather
// situation's temperature or humidity left empty, a wall moved off the terrain. The kernel's
// words name what the user must mend: the project file a value is not given in, the wall by
// its name and the point by its number and its coordinates in the project's system (not the
// terrain's map-relative numbers).
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "formats/WlpCountLine.h"
#include "platform/CodePage.h"
#include "platform/tests/support/TempFolder.h"

namespace example_value_messages_test {

using kernel_test::Contains;
using test_support::ReadBytes;
using test_support::TempFolder;

class ExampleValueMessages : public ::testing::Test {
protected:
    void SetUp() override { kernel_test::CopyExample(Prog(), Proj()); }

    std::string Prog() const { return mTemp.File("Programm/"); }
    std::string Proj() const { return mTemp.File("Projekt/"); }
    std::string Project() const { return Proj() + "Schiessanlage.wlp"; }

    int Run(const char* kind, const char* modes)
    {
        return kernel_test::RunProgram({Prog() + "quarvel_Kernel", Project(), kind, modes}, Proj(),
                                       mTemp.File("console.txt"), mConsole);
    }

    TempFolder mTemp{"quarvel-value-messages"};
    std::string mConsole;
};

TEST_F(ExampleValueMessages, AWeatherValueNotGivenIsWarnedNamingTheProjectFile)
{
    const struct {
        const char* name;
        std::string from, to;
        const Alangu& warning;
    } rows[] = {
        {"humidity left empty", "\xA8RF_10m\xA8\t75\r\n", "\xA8RF_10m\xA8\t\r\n", msg1209},
        {"temperature left empty", "\xA8Temp_10m\xA8\t14\r\n", "\xA8Temp_10m\xA8\t\r\n", msg1208},
    };
    const std::string example = ReadBytes(Project());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(test_support::WriteBytes(Project(), example));
        ASSERT_TRUE(kernel_test::ReplaceInFile(Project(), row.from, row.to));
        ASSERT_EQ(Run("P", "BM"), 0) << mConsole;
        const std::string log = ReadBytes(Proj() + "Ausgabe/Log/SchiessanlageBasisLog.txt");
        EXPECT_TRUE(Contains(log, row.warning.Text() + Project() + "\r\n")) << log;
    }
}

TEST_F(ExampleValueMessages, AWallOffTheTerrainIsNamedWithItsPointInTheProjectsCoordinates)
{
    // The first point of the first obstacle 2 km to the west, off the terrain.
    ASSERT_TRUE(kernel_test::ReplaceInFile(Project(), "\t2612570\t1198380\t 4\t 0", "\t2610570\t1198380\t 4\t 0"));
    EXPECT_EQ(Run("P", "B"), 4) << mConsole;
    const std::string named =
        platform::Cp1252ToUtf8(Format(msg1067a, {"Laermschutzwand Sued", 1, 2610570.0, 1198380.0}));
    EXPECT_TRUE(Contains(mConsole, named + "\n")) << mConsole;
    EXPECT_FALSE(Contains(mConsole, "ExactH")) << mConsole;
}

// A point off the map is named by its coordinates as the project writes them, whether they are
// in the map's frame (LV95) or in the other one (LV03, which the kernel moves into the map's
// frame before its test), never by the moved or map-relative numbers the test is made on. The
// distances are the example's: terrain from x 2612000 to 2613500 and y 1198000 to 1199200, a
// safety margin of 69 m (64 m and half a 10 m cell) for sources, targets and receivers, none
// for the noise map and the ground-cover areas. A wall is refused naming the wall and its
// point by number; a point of a ground-cover area off the map is warned of in the run's log,
// and the area is computed with the points left.
TEST_F(ExampleValueMessages, APointOffTheMapIsNamedByTheCoordinatesAsWritten)
{
    enum class Where { Console, LogLeftOut, LogWarned };
    const std::string log = "Ausgabe/Log/SchiessanlageBasisLog.txt";
    const auto side = [](const Alangu& message, const std::string& point, double distance, double x, double y) {
        return Format(message, {point, distance, x, y});
    };
    const struct {
        const char* name;
        const char* kind;
        std::string file; // in the project folder
        std::string from, to;
        int exit;
        std::string report;
        Where where;
    } rows[] = {
        {"target west, map frame", "P", "Schiessanlage.wlp", "\t2612895\t1198500\t 1", "\t2610000\t1198500\t 1", 4,
         side(msg1168, msg4153.Text() + "Stand 300m", 69.0 + 2000.0, 2610000.0, 1198500.0), Where::Console},
        {"target x 1000, taken as the other frame", "P", "Schiessanlage.wlp", "\t2612895\t1198500\t 1",
         "\t1000\t1198500\t 1", 4,
         side(msg1168, msg4153.Text() + "Stand 300m", 69.0 + 2612000.0 - 2001000.0, 1000.0, 1198500.0),
         Where::Console},
        {"source south, other frame", "P", "Schiessanlage.wlp", "\t2612595\t1198500\t1.2", "\t612595\t190000\t1.2", 4,
         side(msg1169, msgSource.Text() + " Stand 300m", 69.0 + 8000.0, 612595.0, 190000.0), Where::Console},
        {"noise-map point west, other frame", "R", "Schiessanlage.wlp", "\t2612500\t1198380\r\n",
         "\t600000\t198380\r\n", 4, side(msg1168, "Laermkarte Schiessanlage", 12000.0, 600000.0, 198380.0),
         Where::Console},
        {"noise-map point x 1000, taken as the other frame", "R", "Schiessanlage.wlp", "\t2612500\t1198380\r\n",
         "\t1000\t1198380\r\n", 4, side(msg1168, "Laermkarte Schiessanlage", 611000.0, 1000.0, 1198380.0),
         Where::Console},
        {"receiver south, other frame (left out with a warning)", "P", "Schiessanlage.wlp", "\t2612600\t1198700\t 4",
         "\t612600\t190000\t 4", 0, side(msg1169, "EP1 Feld", 69.0 + 8000.0, 612600.0, 190000.0), Where::LogLeftOut},
        // Walls: the point is named by its number, counted from 1, in the wall's name.
        {"wall's first point west, map frame", "P", "Schiessanlage.wlp", "\t2612570\t1198380\t 4\t 0",
         "\t2610570\t1198380\t 4\t 0", 4, Format(msg1067a, {"Laermschutzwand Sued", 1, 2610570.0, 1198380.0}),
         Where::Console},
        {"wall's first point west, other frame", "P", "Schiessanlage.wlp", "\t2612570\t1198380\t 4\t 0",
         "\t610570\t198380\t 4\t 0", 4, Format(msg1067a, {"Laermschutzwand Sued", 1, 610570.0, 198380.0}),
         Where::Console},
        {"second wall's second point north, other frame", "P", "Schiessanlage.wlp", "\t2612905\t1198520\t 5\t 0",
         "\t612905\t299000\t 5\t 0", 4, Format(msg1067a, {"Kugelfangwand", 2, 612905.0, 299000.0}),
         Where::Console},
        // Ground-cover areas: warned of, the area kept with its other points.
        {"ground-cover point east, map frame", "P", "Bodenbedeckung.txt", "2613150.0\t1198120.0\r\n",
         "2614150.0\t1198120.0\r\n", 0, side(msg1170, "Wald Chrattenhalde", 2614150.0 - 2613500.0, 2614150.0, 1198120.0),
         Where::LogWarned},
        {"ground-cover point south, other frame", "P", "Bodenbedeckung.txt", "2612820.0\t1198120.0\r\n",
         "612820.0\t190000.0\r\n", 0, side(msg1169, "Wald Chrattenhalde", 1198000.0 - 1190000.0, 612820.0, 190000.0),
         Where::LogWarned},
    };
    const std::map<std::string, std::string> example = {{"Schiessanlage.wlp", ReadBytes(Project())},
                                                        {"Bodenbedeckung.txt", ReadBytes(Proj() + "Bodenbedeckung.txt")}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const auto& [file, bytes] : example)
            ASSERT_TRUE(test_support::WriteBytes(Proj() + file, bytes));
        std::filesystem::remove(Proj() + log);
        ASSERT_TRUE(kernel_test::ReplaceInFile(Proj() + row.file, row.from, row.to));
        ASSERT_EQ(Run(row.kind, "B"), row.exit) << mConsole;
        switch (row.where) {
        case Where::Console:
            EXPECT_TRUE(Contains(mConsole, platform::Cp1252ToUtf8(row.report) + "\n")) << mConsole;
            break;
        case Where::LogLeftOut:
            EXPECT_TRUE(Contains(ReadBytes(Proj() + log), msg4162.Text() + row.report + "\r\n")) << ReadBytes(Proj() + log);
            break;
        case Where::LogWarned:
            EXPECT_TRUE(Contains(ReadBytes(Proj() + log), msgWARN.Text() + row.report + "\r\n")) << ReadBytes(Proj() + log);
            break;
        }
    }
}

// What only the calculation's reading of the project judges (a weapon its weapon table does not
// know, a surface type its surface table does not know) ends the run with exit code 4 before
// anything is computed, in one line that names the project file, the line by its number and as
// it stands, and the cause: on the console, in the run's error file and in its log; no result
// is written.
TEST_F(ExampleValueMessages, AValueOnlyTheReadingJudgesIsRefusedNamingFileAndLine)
{
    const std::string M = kernel_test::kMarker;
    const struct {
        const char* name;
        const char* kind;
        std::string from, to; // a field line as it stands and as edited, without its line end
        std::string cause;
    } rows[] = {
        {"a weapon the weapon table does not know", "P", M + "Waffe" + M + "\tGP90" + M,
         M + "Waffe" + M + "\tKanone" + M, Format(msg4154, {"Kanone", "Stand 300m"})},
        {"a wall's surface type the surface table does not know", "P", M + "Oberfltyp" + M + "\t3" + M,
         M + "Oberfltyp" + M + "\t999" + M, msg4164.Text() + "Laermschutzwand Sued"},
        {"the second wall's surface type, in a noise-map run", "R", M + "Oberfltyp" + M + "\t1" + M,
         M + "Oberfltyp" + M + "\t42" + M, msg4164.Text() + "Kugelfangwand"},
    };
    const std::string example = ReadBytes(Project());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(Proj() + "Ausgabe");
        std::string edited = example;
        const std::size_t at = edited.find(row.from + "\r\n");
        ASSERT_NE(at, std::string::npos);
        edited.replace(at, row.from.size(), row.to);
        ASSERT_TRUE(test_support::WriteBytes(Project(), edited));
        const int64_t line = std::count(edited.begin(), edited.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
        const std::string refused =
            msgBadErrReading.Text() + Project() + "; " + Format(msg4101zf, {line, ShownCountLine(row.to), row.cause});

        EXPECT_EQ(Run(row.kind, "B"), 4) << mConsole;
        EXPECT_TRUE(Contains(mConsole, platform::Cp1252ToUtf8(refused) + "\n")) << mConsole;
        EXPECT_TRUE(Contains(ReadBytes(Proj() + "Ausgabe/Log/SchiessanlageBasisErr.txt"), refused + "\r\n"));
        EXPECT_TRUE(Contains(ReadBytes(Proj() + "Ausgabe/Log/SchiessanlageBasisLog.txt"), refused + "\r\n"));
        std::vector<std::string> results;
        if (std::filesystem::exists(Proj() + "Ausgabe/Resultate")) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(Proj() + "Ausgabe/Resultate"))
                results.push_back(entry.path().string());
        }
        EXPECT_TRUE(results.empty()) << results.front();
    }
}

} // namespace example_value_messages_test
