// The REFLECT mode of quarvel_Kernel as a process: the bundled example project (three
// weapons, four buildings, two walls, six receivers) copied into a temporary folder with the
// built program and the ballistics library beside it, standard input /dev/null. BASIC and
// REFLECT run and are combined; a parameter file without the reflection keys stops the run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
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
        const fs::path example =
            fs::weakly_canonical(fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage");
        ASSERT_TRUE(fs::is_directory(example)) << example;
        fs::copy(example, mTemp.Path(), fs::copy_options::recursive);
        for (const char* file : {"quarvel_Kernel", "baldll_kivo.so", "baldll_kivo.txt"})
            fs::copy_file(fs::path(QUARVEL_BIN_DIR) / file, mTemp.Path() / "Programm" / file);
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
