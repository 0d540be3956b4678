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

} // namespace example_value_messages_test
