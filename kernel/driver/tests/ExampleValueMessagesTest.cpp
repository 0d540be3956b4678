// quarvel_Kernel as a process on the bundled example edited as a user would: a weather
// situation's temperature or humidity left empty, a wall moved off the terrain. The kernel's
// words name what the user must mend: the project file a value is not given in, the wall by
// its name and the point by its number and its coordinates in the project's system (not the
// terrain's map-relative numbers).
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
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
// distances are the example's: terrain from x 2612000 and y 1198000, a safety margin of 69 m
// (64 m and half a 10 m cell) for sources, targets and receivers, none for the noise map.
TEST_F(ExampleValueMessages, APointOffTheMapIsNamedByTheCoordinatesAsWritten)
{
    const struct {
        const char* name;
        const char* kind;
        std::string from, to;
        int exit;
        const Alangu& side;
        std::string point;
        double distance, x, y;
    } rows[] = {
        {"target west, map frame", "P", "\t2612895\t1198500\t 1", "\t2610000\t1198500\t 1", 4, msg1168,
         msg4153.Text() + "Stand 300m", 69.0 + 2000.0, 2610000.0, 1198500.0},
        {"target x 1000, taken as the other frame", "P", "\t2612895\t1198500\t 1", "\t1000\t1198500\t 1", 4,
         msg1168, msg4153.Text() + "Stand 300m", 69.0 + 2612000.0 - 2001000.0, 1000.0, 1198500.0},
        {"source south, other frame", "P", "\t2612595\t1198500\t1.2", "\t612595\t190000\t1.2", 4, msg1169,
         msgSource.Text() + " Stand 300m", 69.0 + 8000.0, 612595.0, 190000.0},
        {"noise-map point west, other frame", "R", "\t2612500\t1198380\r\n", "\t600000\t198380\r\n", 4, msg1168,
         "Laermkarte Schiessanlage", 12000.0, 600000.0, 198380.0},
        {"noise-map point x 1000, taken as the other frame", "R", "\t2612500\t1198380\r\n", "\t1000\t1198380\r\n",
         4, msg1168, "Laermkarte Schiessanlage", 611000.0, 1000.0, 1198380.0},
        {"receiver south, other frame (left out with a warning)", "P", "\t2612600\t1198700\t 4",
         "\t612600\t190000\t 4", 0, msg1169, "EP1 Feld", 69.0 + 8000.0, 612600.0, 190000.0},
    };
    const std::string example = ReadBytes(Project());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(test_support::WriteBytes(Project(), example));
        ASSERT_TRUE(kernel_test::ReplaceInFile(Project(), row.from, row.to));
        ASSERT_EQ(Run(row.kind, "B"), row.exit) << mConsole;
        const std::string report = Format(row.side, {row.point, row.distance, row.x, row.y});
        if (row.exit == 0) {
            const std::string log = ReadBytes(Proj() + "Ausgabe/Log/SchiessanlageBasisLog.txt");
            EXPECT_TRUE(Contains(log, msg4162.Text() + report + "\r\n")) << log;
        } else {
            EXPECT_TRUE(Contains(mConsole, platform::Cp1252ToUtf8(report) + "\n")) << mConsole;
        }
    }
}

} // namespace example_value_messages_test
