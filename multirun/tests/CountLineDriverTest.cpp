// The multi-run driver's reading of a group's count line, on a project whose source group of
// three is announced by each count line of the table that the kernel and the front end judge
// alike: the tagged-text model in the process, then MultiQuarvel as a process, which either
// splits the three sources into its tasks or, where a kernel refuses the project, refuses it
// before any task with the kernel's words.
#include "multirun/WlpGeneric.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageTesk.h"
#include "formats/WlpCountLine.h"
#include "formats/tests/support/CountLineRows.h"
#include "multirun/tests/support/ExampleDriverFolders.h"
#include "platform/CodePage.h"
#include "platform/Spawn.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;

const std::string kCountMark = "\xA8";

std::string CountLines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// The count line of "Quelle" is line 15.
constexpr int64_t kCountLineNumber = 15;

std::string CountProject(const std::string& countLine)
{
    std::string text = CountLines({"Front end", "", kCountMark + "Start" + kCountMark, "", "", kCountMark + kCountMark + kCountMark + "Globale_Daten",
                              kCountMark + "N" + kCountMark + "\t1", "", kCountMark + kCountMark + "Globale_Daten", kCountMark + "Topo" + kCountMark + "\tdhm.txt",
                              kCountMark + "Kartenbild" + kCountMark + "\t", kCountMark + "Prim\xE4rfl\xE4" "chen" + kCountMark + "\tFlaechen.txt",
                              kCountMark + "Gebaeude" + kCountMark + "\t", kCountMark + kCountMark + kCountMark + "Quelle", countLine});
    for (const char* name : {"A", "B", "C"}) {
        text += CountLines({"", kCountMark + kCountMark + "Quelle", kCountMark + "NAME" + kCountMark + "\t" + name,
                            kCountMark + "KOOR" + kCountMark + "\t2612595\t1198500\t1.2",
                            kCountMark + "ZIEL" + kCountMark + "\t2612895\t1198500\t1",
                            kCountMark + "WAFFE" + kCountMark + "\tPI09"});
    }
    // The other groups a kernel reads in a raster run; the noise map's name in the front end's
    // spelling, apart from the sources' "NAME".
    const std::string m = kCountMark;
    return text + CountLines({"", m + m + m + "Hochblende", m + "N" + m + "\t0", "", m + m + m + "Hindernis",
                              m + "N" + m + "\t0", "", m + m + m + "Sch\xFCtzenhaus", m + "N" + m + "\t0", "",
                              m + m + m + "L\xE4rmkarte", m + "N" + m + "\t1", "", m + m + "L\xE4rmkarte",
                              m + "Name" + m + "\tKarte" + m, m + "Raster" + m + "\t20", m + "H\xFC" "Boden" + m + "\t4",
                              m + "Koor" + m + "\t5", "\t2612500\t1198380", "\t2612720\t1198380",
                             "\t2612720\t1198600", "\t2612500\t1198600", "\t2612500\t1198380"});
}

// A kernel that gives up at once: the aborted state in its status file, exit code 4.
const char* const kCountFailingKernel = R"SH(#!/bin/sh
sub=$(basename "$1" .wlp)
printf 'Abgebrochen am\t14.12.2026\t09:00\t0 %%\tZeitaufwand\t0.001 h\r\n' > "../../Log/${sub}BasisStatus.tmp"
mv "../../Log/${sub}BasisStatus.tmp" "../../Log/${sub}BasisStatus.txt"
exit 4
)SH";

class CountLineDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string bin = mTemp.File("bin/");
        fs::create_directories(bin);
        fs::copy_file(std::string(QUARVEL_BIN_DIR) + "/MultiQuarvel", bin + "MultiQuarvel");
        const std::string kernelFolder = mTemp.File("kernel/");
        mTemp.Write("bin/Paths.txt", CountLines({"last.wlp", kernelFolder}));
        mTemp.Write("bin/Version.txt", CountLines({"quarvel_Kernel.exe"}));
        const std::string kernel = mTemp.Write("kernel/quarvel_Kernel", kCountFailingKernel);
        chmod(kernel.c_str(), 0755);
        mTemp.Write("kernel/PathsQuarvel.txt",
                    CountLines({"Parameter Quarvel.par", "Frequenztabellen Freq.txt", "Oberflaechentypen Oberfl.txt",
                           "Schallabsorption Absorption.txt", "Schalldaemmung Daemmung.txt",
                           "Oberflaechenstrukturen Strukturen.txt", "Waffen Waffen.txt",
                           "Flaechen-DB Bodentypen.txt", "Meteoprofile meteo", "Logdateipfad Log", "Errdateipfad Log", "Statusdateipfad Log", "OutBasicPfad Out",
                           "OutMeteoPfad Out", "OutReflePfad Out", "OutWaldPfad Out", "OutDetailsPfad Out",
                           "Plotpfad Out"}));
        driver_test::WriteStandInInputs(kernelFolder, mTemp.File("proj/"));
        mTemp.Write("proj/Quarvel.par", driver_test::ExampleParameters(3));
    }

    int Run()
    {
        const std::string consoleFile = mTemp.File("console.txt");
        platform::SpawnOptions options;
        options.outputFd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const platform::SpawnResult result =
            platform::SpawnAndWait({mTemp.File("bin/MultiQuarvel"), ProjectFile(), "R", "B"}, options);
        close(options.outputFd);
        mConsole = ReadBytes(consoleFile);
        return result.started ? result.exitCode : -1;
    }

    std::string ProjectFile() const { return mTemp.File("proj/site.wlp"); }

    // The source names of the task sub-projects, in task order.
    std::vector<std::string> TaskSources() const
    {
        std::vector<std::string> names;
        std::error_code none;
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(mTemp.File("proj/TempTasks/"), none);
             it != fs::recursive_directory_iterator(); it.increment(none)) {
            if (it->path().extension() == ".wlp" && it->path().parent_path().filename() != "Inp") {
                files.push_back(it->path());
            }
        }
        std::sort(files.begin(), files.end());
        const std::string key = kCountMark + "NAME" + kCountMark + "\t";
        for (const fs::path& file : files) {
            const std::string text = ReadBytes(file.string());
            for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
                const std::size_t start = at + key.size();
                names.push_back(text.substr(start, text.find_first_of("\r\n\t", start) - start));
            }
        }
        return names;
    }

    TempFolder mTemp{"quarvel-multi-count"};
    std::string mConsole;
};

TEST_F(CountLineDriver, TheModelReadsOrRefusesEachCountLineAsTheOtherReadersDo)
{
    for (const test_support::RCountLineRow& row : test_support::CountLineRows()) {
        SCOPED_TRACE(row.Name);
        const std::string file = mTemp.Write("model.wlp", CountProject(row.Line));
        CWlpGeneric model;
        const bool read = model.ReadFile(file);
        EXPECT_EQ(read, row.Accepted);
        const int32_t sources = CWlpGeneric::GroupIndex("Quelle", model.Groups());
        ASSERT_GE(sources, 0);
        if (row.Accepted) {
            EXPECT_EQ(model.Groups()[static_cast<std::size_t>(sources)].Elements.size(),
                      static_cast<std::size_t>(row.Count));
            EXPECT_GE(CWlpGeneric::GroupIndex("Hochblende", model.Groups()), 0);
            EXPECT_EQ(model.Fault(), "");
        } else {
            EXPECT_EQ(model.Fault(), test_support::CountLineRefusal(row, kCountLineNumber));
        }
    }
}

// A file that ends where counted elements of its last group belong, and a group line where a
// counted element belongs: the model refuses each naming the count line, as every reader does.
TEST_F(CountLineDriver, AGroupCutShortIsRefused)
{
    const std::string group = kCountMark + kCountMark + kCountMark + "Quelle";
    const std::string element = CountLines({"", kCountMark + kCountMark + "Quelle", kCountMark + "NAME" + kCountMark + "\tA"});
    const std::string start = CountLines({kCountMark + "Start" + kCountMark, ""});
    {
        CWlpGeneric model;
        EXPECT_FALSE(model.ReadFile(mTemp.Write("cut.wlp", start + CountLines({group, kCountMark + "N" + kCountMark + "\t2"}) + element)));
        EXPECT_EQ(model.Fault(), Format(msg4101b, {4, ShownCountLine(kCountMark + "N" + kCountMark + "\t2")}));
    }
    {
        CWlpGeneric model;
        EXPECT_FALSE(model.ReadFile(mTemp.Write("next.wlp", start + CountLines({group, kCountMark + "N" + kCountMark + "\t2"}) + element +
                                                          CountLines({"", kCountMark + kCountMark + kCountMark + "Hochblende",
                                                                      kCountMark + "N" + kCountMark + "\t0"}))));
        EXPECT_EQ(model.Fault(), Format(msg4101b, {4, ShownCountLine(kCountMark + "N" + kCountMark + "\t2")}));
    }
    CWlpGeneric model;
    EXPECT_TRUE(model.ReadFile(mTemp.Write("whole.wlp", start + CountLines({group, kCountMark + "N" + kCountMark + "\t1"}) + element)));
}

// Every refused line as a process; of the accepted ones, whose reading the model test shows,
// only the one that the driver used to refuse, since a run past the reading waits for the
// kernels' polling (about 15 s).
TEST_F(CountLineDriver, TheDriverSplitsTheAnnouncedSourcesOrStopsNamingTheLine)
{
    for (const test_support::RCountLineRow& row : test_support::CountLineRows()) {
        if (row.Accepted && std::string(row.Name) != "two TABs before the number") {
            continue;
        }
        SCOPED_TRACE(row.Name);
        fs::remove_all(mTemp.File("proj/TempTasks"));
        mTemp.Write("proj/site.wlp", CountProject(row.Line));
        const int code = Run();
        if (row.Accepted) {
            // Past the reading: each task got its source, and the failing kernels end the run.
            EXPECT_EQ(code, 4) << mConsole;
            EXPECT_EQ(TaskSources(), (std::vector<std::string>{"A", "B", "C"})) << mConsole;
            continue;
        }
        // The kernel refuses the project: the driver too, before any task, with the kernel's
        // exit code (the project faulty at the check of its files, or a group it cannot read)
        // and its words, which name the file, said once in the closing lines.
        EXPECT_TRUE(code == 2 || code == 4) << code << mConsole;
        const size_t banner = mConsole.find("MultiQuarvel Fehler.\n");
        ASSERT_NE(banner, std::string::npos) << mConsole;
        const std::string refusal = mConsole.substr(banner + 21, mConsole.find('\n', banner + 21) - banner - 21);
        EXPECT_NE(refusal.find(ProjectFile()), std::string::npos) << mConsole;
        EXPECT_EQ(mConsole.find(refusal), banner + 21) << mConsole;
        EXPECT_FALSE(fs::exists(mTemp.File("proj/TempTasks"))) << mConsole;
    }
}

} // namespace
