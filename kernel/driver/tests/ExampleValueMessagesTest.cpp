// quarvel_Kernel as a process on the bundled example edited as a user would: a weather
// situation's temperature or humidity left empty, a wall moved off the terrain. The kernel's
// words name what the user must mend: the project file a value is not given in, the wall by
// its name and the point by its number and its coordinates in the project's system (not the
// terrain's map-relative numbers).
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "catalogues/LanguageTeskLr.h"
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

// A shooting house behind the 300 m stand, its base line from L (2612600, 1198490), eaves 2.5 m,
// to R (2612590, 1198490): it faces south (its normal is (0, -1)), so its depth reaches north
// and its screens south. The terrain covers x 2612000 to 2613500 and y 1198000 to 1199200.
std::string HouseGroup(const std::string& baseL, const std::string& baseR, const std::string& depth,
                       const std::string& leftScreen)
{
    using kernel_test::Field;
    const std::string M = kernel_test::kMarker;
    return M + M + M + "Sch\xFCtzenhaus\r\n" + M + "N" + M + "\t1\r\n\r\n" + M + M + "Sch\xFCtzenhaus\r\n" +
           Field("Name", "Schuetzenhaus 300m" + M) + "#" + Field("Bemerkung", M) + Field("BaseL", baseL) +
           Field("BaseR", baseR) + Field("Tiefe", depth) + Field("FirstX", "3") + Field("FirstH", "4") +
           Field("BlendeLX", leftScreen) + Field("BlendeLH", "3") + Field("BlendeRX", "0") + Field("BlendeRH", "0") +
           Field("OberflTypHaus", "3" + M) + Field("OberflTypBlendeL", "3" + M) + Field("OberflTypBlendeR", "3" + M);
}

// A value of the user's the calculation cannot take is refused in one line naming the file, the
// line, the field and the value, with the exit code of its kind (2: a line the table of values
// refuses; 4: what only the reading of the inputs finds), before anything is computed: never in
// the words of a routine or of the terrain's map-relative numbers, never taken silently. Each
// row edits one file of a fresh copy of the example; `line` is the text of the line at fault
// after the edit (its number is counted in the edited file), `said` the refusal given the file,
// that number and the line as shown.
TEST_F(ExampleValueMessages, AUsersValueIsRefusedNamingFileLineFieldAndValue)
{
    const std::string M = kernel_test::kMarker;
    using kernel_test::Field;
    using Said = std::function<std::string(const std::string& file, int64_t line, const std::string& shown)>;
    // The project's refusal of a field line, with the reading's cause.
    const auto project = [](const std::string& cause) -> Said {
        return [cause](const std::string& file, int64_t line, const std::string& shown) {
            return msgBadErrReading.Text() + file + "; " + Format(msg4101zf, {line, shown, cause});
        };
    };
    const auto extra = [&](const std::string& key, const std::string& value) -> Said {
        return [=](const std::string& file, int64_t line, const std::string& shown) {
            return msgBadErrReading.Text() + file + "; " +
                   Format(msg4101zg, {line, shown, M + key + M, int64_t{3}, int64_t{4}, value});
        };
    };
    const auto cell = [](const std::string& column, const std::string& value) -> Said {
        return [=](const std::string& file, int64_t line, const std::string&) {
            return Format(msg7068, {file, line, column, value});
        };
    };
    const std::string noHouse = M + M + M + "Sch\xFCtzenhaus\r\n" + M + "N" + M + "\t0\r\n";
    const std::string baseL = "2612600\t1198490\t2.5", baseR = "2612590\t1198490";
    const auto house = [&](const Alangu& words, const char* field, const char* value, double x, double y) {
        return project(Format(words, {"Schuetzenhaus 300m", M + field + M, value, x, y}));
    };
    const struct {
        const char* name;
        const char* kind;
        const char* modes;
        std::string file; // in the example's folder
        std::string from, to;
        std::string line; // the line at fault, as edited, without its line end
        int exit;
        Said said;
    } rows[] = {
        // The back 1000 m north of the base line, at y 1199490: off the terrain, within the
        // range of a depth.
        {"a house's depth reaching off the terrain", "P", "B", "Projekt/Schiessanlage.wlp", noHouse,
         HouseGroup(baseL, baseR, "1000", "0"), M + "Tiefe" + M + "\t1000", 4,
         house(msg4219a, "Tiefe", "1000", 2612600.0, 1199490.0)},
        // The same house written in the other frame: its back named in that frame.
        {"a house's depth off the terrain, other frame", "P", "B", "Projekt/Schiessanlage.wlp", noHouse,
         HouseGroup("612600\t198490\t2.5", "612590\t198490", "1000", "0"), M + "Tiefe" + M + "\t1000", 4,
         house(msg4219a, "Tiefe", "1000", 612600.0, 199490.0)},
        // The left screen's front end 800 m south of L, at y 1197690.
        {"a house's screen reaching off the terrain", "P", "B", "Projekt/Schiessanlage.wlp", noHouse,
         HouseGroup(baseL, baseR, "6", "800"), M + "BlendeLX" + M + "\t800", 4,
         house(msg4219a, "BlendeLX", "800", 2612600.0, 1197690.0)},
        {"a house's base point off the terrain", "P", "B", "Projekt/Schiessanlage.wlp", noHouse,
         HouseGroup("2611900\t1198490\t2.5", baseR, "6", "0"), M + "BaseL" + M + "\t2611900\t1198490\t2.5", 4,
         house(msg4219a, "BaseL", "2611900 1198490", 2611900.0, 1198490.0)},
        // 50 cm is in the range of a spacing and no multiple of the ground cover's 5 m cells.
        {"a noise map's spacing of no whole ground-cover cells", "R", "B", "Projekt/Schiessanlage.wlp",
         Field("Raster", "20"), Field("Raster", "0.5"), M + "Raster" + M + "\t0.5", 4,
         project(Format(msg4196, {int64_t{50}, int64_t{500}}))},
        {"a source's place and a fourth value", "P", "B", "Projekt/Schiessanlage.wlp",
         Field("Koor", "2612595\t1198500\t1.2"), Field("Koor", "2612595\t1198500\t1.2\t7"),
         M + "Koor" + M + "\t2612595\t1198500\t1.2\t7", 2, extra("Koor", "7")},
        {"a source's target and a fourth value", "P", "B", "Projekt/Schiessanlage.wlp",
         Field("Ziel", "2612895\t1198500\t 1"), Field("Ziel", "2612895\t1198500\t 1\t5"),
         M + "Ziel" + M + "\t2612895\t1198500\t 1\t5", 2, extra("Ziel", "5")},
        {"a receiver's place and a fourth value", "P", "B", "Projekt/Schiessanlage.wlp",
         Field("Koor", "2612600\t1198700\t 4"), Field("Koor", "2612600\t1198700\t 4\t0"),
         M + "Koor" + M + "\t2612600\t1198700\t 4\t0", 2, extra("Koor", "0")},
        {"a building's corner y that is no number", "P", "B", "Projekt/Gebaeude.txt",
         "2612590.0\t1198480.0\t4.5\r\n", "2612590.0\tn/a\t4.5\r\n", "2612590.0\tn/a\t4.5", 4,
         cell("Schuetzenhaus Stand 300", "n/a")},
        {"a building's height that is no number", "P", "B", "Projekt/Gebaeude.txt",
         "2612392.0\t1198200.0\t9.0\r\n", "2612392.0\t1198200.0\t9,0x\r\n", "2612392.0\t1198200.0\t9,0x", 4,
         cell("Hof Sonnhalde", "9,0x")},
        {"a ground type's resistivity that is no number", "P", "B", "Programm/Bodentypen.txt",
         "Harter Boden, Kiesplatz\t2000\t", "Harter Boden, Kiesplatz\t2 000\t",
         "DenseNaturalGround\tHarter Boden, Kiesplatz\t2 000\t0.2\t0.05\t0.1\t0.5\t0\t0\t0\tV\t2", 4,
         cell("SIGMA", "2 000")},
        // A weather profile's wind coefficient: the record and the ground types after it are
        // lost; the refusal is the value's, not the matching with the ground types that fails.
        {"a weather profile's value that is no number", "P", "BM", "Programm/meteo/Mitwind.mvp",
         "0 -0.121752143 0.672757838 0\r\n", "n/a -0.121752143 0.672757838 0\r\n",
         "n/a -0.121752143 0.672757838 0", 4,
         [](const std::string& file, int64_t line, const std::string&) {
             return Format(msg7068, {file, line, "LinLog.V", "n/a"});
         }},
    };
    const std::string root = mTemp.File("");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(Prog());
        std::filesystem::remove_all(Proj());
        kernel_test::CopyExample(Prog(), Proj());
        const std::string file = root + row.file;
        std::string edited = ReadBytes(file);
        const std::size_t at = edited.find(row.from);
        ASSERT_NE(at, std::string::npos) << "the example changed";
        edited.replace(at, row.from.size(), row.to);
        ASSERT_TRUE(test_support::WriteBytes(file, edited));
        const std::size_t faulty = edited.find(row.line + "\r\n");
        ASSERT_NE(faulty, std::string::npos);
        const int64_t line = std::count(edited.begin(), edited.begin() + static_cast<std::ptrdiff_t>(faulty), '\n') + 1;
        const std::string refused = row.said(file, line, ShownCountLine(row.line));

        EXPECT_EQ(Run(row.kind, row.modes), row.exit) << mConsole;
        // A line of its own: the value's refusal, not a text that ends in it.
        EXPECT_TRUE(Contains("\n" + mConsole, "\n" + platform::Cp1252ToUtf8(refused) + "\n")) << refused << "\n" << mConsole;
        EXPECT_FALSE(Contains(mConsole, msg1024.Text())) << "no success";
    }
}

} // namespace example_value_messages_test
