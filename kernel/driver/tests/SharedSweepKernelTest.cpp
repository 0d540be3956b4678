// quarvel_Kernel as a process through the sweep of folders other users may write
// (platform/tests/support/SharedSweep.h): on a copy of the bundled example, the names of a
// first point run (the output folders and files it makes, the inputs it reads) and the grids
// of a map run each meet nobody's link or pipe in everyone's, a sticky and a group's project folder; no run waits,
// root's private files stay, and a refusal names the entry and its cause in the run's
// language with the kernel's exit code of a failed pre-check or calculation.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "platform/CodePage.h"
#include "platform/DynamicLibrary.h"
#include "foundation/tests/support/LanguageArgs.h"
#include "platform/Spawn.h"
#include "platform/StopPoint.h"
#include "platform/tests/support/BoundedRun.h"
#include "catalogues/tests/support/WriteCauseIn.h"
#include "platform/tests/support/SharedRaces.h"
#include "platform/tests/support/SharedSweep.h"
#include "platform/tests/support/TempFolder.h"

namespace kernel_shared_sweep {

namespace fs = std::filesystem;
namespace sweep = test_support::sweep;
using test_support::TempFolder;

using test_support::WriteCauseIn;

// The kernel's own progress files: a stage status it cannot open is retried at the next report
// and the run goes on without a word.
bool IsStageStatus(const sweep::RName& name)
{
    return name.Path.rfind("Ausgabe/Status/", 0) == 0;
}

uid_t NobodysUid()
{
    const passwd* nobody = getpwnam("nobody");
    return nobody != nullptr ? nobody->pw_uid : 65534;
}

// Faults the races found that are not mended yet.

class KernelSharedSweep : public kernel_test::TwoUsersTest {
protected:
    // The example: the programs' folder as the installer leaves it, the pristine project.
    void SetUp() override
    {
        kernel_test::TwoUsersTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        kernel_test::CopyExample(mTemp.File("Programm/"), mTemp.File("Vorlage/"));
        for (const auto& entry : fs::recursive_directory_iterator(mTemp.File("Programm"))) {
            fs::permissions(entry.path(), entry.is_directory() ? fs::perms(0755) : fs::perms(0644),
                            fs::perm_options::add);
        }
        fs::permissions(mTemp.File("Programm"), fs::perms(0755));
        // A coarser map than the example's keeps the map runs short.
        const std::string raster = kernel_test::kMarker + "Raster" + kernel_test::kMarker + "\t";
        ASSERT_TRUE(kernel_test::ReplaceInFile(mTemp.File("Vorlage/Schiessanlage.wlp"), raster + "20", raster + "80"));
    }

    // Root's point or map run of the example, judged by what it does, in `language`; with
    // `point`, held there while `act` runs.
    sweep::RSweepRun Run(const char* runKind, int language, const char* point = nullptr,
                         const std::function<void(pid_t)>& act = nullptr) const
    {
        const std::string consoleFile = mTemp.File("console.txt");
        const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        platform::SpawnOptions options;
        options.outputFd = fd;
        options.workingFolder = mScene.Project();
        const test_support::RBoundedRun ended = test_support::RunBounded(
            test_support::WithLanguage(
                {mTemp.File("Programm/quarvel_Kernel"), mScene.Project() + "Schiessanlage.wlp", runKind, "B"},
                test_support::kLanguageArgs[language]),
            options, point, act);
        close(fd);
        return {ended.Started, ended.Waited, ended.ExitCode, test_support::ReadBytes(consoleFile) + ended.Doing,
                ended.Stopped};
    }

    // The races of a run of `runKind`: nobody exchanges its output folders at `points` (at most
    // `mostExchanges` times), and puts links at its temporary names.
    void Races(const char* runKind, const std::vector<const char*>& points, std::size_t mostExchanges)
    {
        sweep::RRaces races;
        races.Points = points;
        races.MostExchanges = mostExchanges;
        races.LinkPlaces = 2;
        // Where the run's own temporaries stand: its results staged, the first in place, and
        // the run's first commit checked and not yet renamed.
        races.TemporaryPoints = {platform::kStopKernelResultsStaged, platform::kStopKernelFirstResultInPlace,
                                 platform::kStopCommitBeforeRename};
        sweep::RunRaces(
            mScene, mTemp.File("Nachher"),
            [this, runKind](int language, const char* point, const std::function<void(pid_t)>& act) {
                return Run(runKind, language, point, act);
            },
            {0, {2, 3, 4}, IsStageStatus}, races);
    }

    TempFolder mTemp{"quarvel-kernel-sweep"};
    sweep::CSweepScene mScene{mTemp, mTemp.File("Vorlage"), mTemp.File("Projekt")};
};

TEST_F(KernelSharedSweep, EveryNameOfAPointRunMeetsAnotherUsersLinkOrPipe)
{
    sweep::RunSweep(
        mScene, [this](int language) { return Run("P", language); }, {0, {2, 3, 4}, IsStageStatus}, WriteCauseIn,
        {}, 3);
}

// The project file, which the sample above may pass over: nobody's pipe there is named as a
// pipe in every project mode and language, not taken for a project without its groups.
TEST_F(KernelSharedSweep, TheProjectFileMeetsAnotherUsersPipe)
{
    sweep::RunSweep(
        mScene, [this](int language) { return Run("P", language); }, {0, {2, 3, 4}, IsStageStatus}, WriteCauseIn, {}, 3,
        [](const sweep::RName& name) { return name.Path == "Schiessanlage.wlp"; });
}

// A map run makes the folders, logs and status files of a point run, swept above, and its
// grids: the grids are swept here.
TEST_F(KernelSharedSweep, EveryGridOfAMapRunMeetsAnotherUsersLinkOrPipe)
{
    sweep::RunSweep(
        mScene, [this](int language) { return Run("R", language); }, {0, {2, 3, 4}, IsStageStatus}, WriteCauseIn,
        {}, 3, [](const sweep::RName& name) { return name.Path.ends_with(".wlm"); });
}

// The files the kernel finds beside the ground cover's polygons, named by no text: the grid
// ("Bodenbedeckung.asc") and the twin ("Bodenbedeckung.dat"). As root's run would see them.
struct RBesideRow {
    const char* Title;
    const char* File;   // the grid or the twin
    const char* When;   // before the first run; after it; or the stop point of the run it meets
    bool Nobodys;       // nobody puts it; else root's own
    mode_t Mode;        // the file's mode
    bool Refused;       // the run is refused naming it; else root's results stay as without it
};

// Whether `line` is a result's line of the run's start, end or length, in any language.
bool StartOrEndLine(const std::string& line)
{
    for (const Alangu* text : {&msg4268, &msg4269, &msg4270}) {
        for (int language = 0; language < 3; ++language) {
            const std::string& words = (*text)[language];
            if (line.starts_with(words) || line.starts_with(platform::Cp1252ToUtf8(words))) {
                return true;
            }
        }
    }
    return false;
}

// The results of the run in the project, without the lines of the run's start, end and length.
std::map<std::string, std::string> ResultsIn(const std::string& project)
{
    std::map<std::string, std::string> results;
    const fs::path folder = project + "Ausgabe/Resultate";
    if (!fs::is_directory(folder)) {
        return results;
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string kept;
        for (const std::string& line : kernel_test::LinesOf(test_support::ReadBytes(entry.path()))) {
            if (!StartOrEndLine(line)) {
                kept += line + "\r\n";
            }
        }
        results[entry.path().filename().string()] = kept;
    }
    return results;
}

// Where the results `now` differ from `reference`: the first line of each file that differs
// (or the files made or missing); empty when they are the same.
std::string ResultsDiffer(const std::map<std::string, std::string>& now,
                          const std::map<std::string, std::string>& reference)
{
    std::string differ;
    for (const auto& [name, text] : reference) {
        const auto found = now.find(name);
        if (found == now.end()) {
            differ += name + " is missing\n";
            continue;
        }
        const std::vector<std::string> was = kernel_test::LinesOf(text);
        const std::vector<std::string> is = kernel_test::LinesOf(found->second);
        for (std::size_t i = 0; i < std::max(was.size(), is.size()); ++i) {
            const std::string a = i < was.size() ? was[i] : "(none)";
            const std::string b = i < is.size() ? is[i] : "(none)";
            if (a != b) {
                differ += name + " line " + std::to_string(i + 1) + ": " + b + " instead of " + a + "\n";
                break;
            }
        }
    }
    for (const auto& [name, text] : now) {
        if (reference.count(name) == 0) {
            differ += name + " is made\n";
        }
    }
    return differ;
}

// nobody (or root) adds the ground cover's grid or twin beside the example's polygons before
// root's first run, after it, or while root's run is held at a stop point, in each project
// folder others may write: everyone's, sticky, a group's. A grid is read only as root's own that
// no one else may write: another user's, or root's that everyone may write, refuses the run
// naming it and why, in the run's language. Another user's twin is no twin of root's runs: the
// results stay those of the run without it, and the twin there afterwards is root's own.
// The inputs found beside the project: a suite of their own.
class KernelBesideFiles : public KernelSharedSweep {};

TEST_F(KernelBesideFiles, AGridOrTwinBesideTheGroundCoverIsReadOnlyAsTheUsersOwn)
{
    const char* const kBefore = "before the first run";
    const char* const kAfter = "after the first run";
    const RBesideRow rows[] = {
        {"nobody's grid before the first run", "Bodenbedeckung.asc", kBefore, true, 0644, true},
        {"nobody's grid after the first run", "Bodenbedeckung.asc", kAfter, true, 0644, true},
        {"nobody's grid while the second run starts", "Bodenbedeckung.asc", platform::kStopKernelStarted, true, 0644,
         true},
        {"root's grid that everyone may write", "Bodenbedeckung.asc", kBefore, false, 0666, true},
        {"root's own grid", "Bodenbedeckung.asc", kBefore, false, 0644, false},
        {"nobody's twin before the first run", "Bodenbedeckung.dat", kBefore, true, 0644, false},
        {"nobody's twin over root's after the first run", "Bodenbedeckung.dat", kAfter, true, 0644, false},
        {"nobody's twin over root's while the second run starts", "Bodenbedeckung.dat", platform::kStopKernelStarted,
         true, 0644, false},
        {"nobody's twin while the first run puts its own in place", "Bodenbedeckung.dat",
         platform::kStopKernelGroundTwinWritten, true, 0644, false},
    };
    // Root's run without any of them in each language (the results' texts are the run's), and
    // its twin.
    std::map<std::string, std::string> references[3];
    std::string twin;
    for (int language = 0; language < 3; ++language) {
        mScene.FreshProject(0777);
        const sweep::RSweepRun first = Run("P", language);
        ASSERT_EQ(first.ExitCode, 0) << first.Seen;
        references[language] = ResultsIn(mScene.Project());
        ASSERT_EQ(references[language].size(), 3U);
        twin = test_support::ReadBytes(mScene.Project() + "Bodenbedeckung.dat");
        ASSERT_TRUE(twin.size() > 24 && twin.size() % 2 == 0) << "the twin of the example's raster";
    }

    int counter = 0;
    // Everyone's, the sticky and the group's project folder.
    for (const sweep::RPlace& place : {sweep::kProjectPlaces[0], sweep::kProjectPlaces[1], sweep::kProjectPlaces[2]}) {
        for (const RBesideRow& row : rows) {
            const int language = counter++ % 3;
            const std::map<std::string, std::string>& reference = references[language];
            SCOPED_TRACE(std::string(row.Title) + " in a " + sweep::PlaceTitle(place.Mode, place.OutsideSticky) +
                         ", language " + std::to_string(language));
            mScene.FreshProject(place.Mode, place.OutsideSticky);
            const std::string file = mScene.Project() + row.File;
            const bool grid = std::string(row.File).ends_with(".asc");
            const std::string bytes = grid ? kernel_test::ExampleRockGrid() : kernel_test::RockTwinOf(twin);
            const std::string when = row.When;
            const auto put = [&] { return kernel_test::PutBeside(file, bytes, row.Mode, row.Nobodys); };
            const bool secondRun = when != kBefore && when != platform::kStopKernelGroundTwinWritten;
            if (secondRun) {
                const sweep::RSweepRun ran = Run("P", language);
                ASSERT_EQ(ran.ExitCode, 0) << ran.Seen;
            }
            sweep::RSweepRun ran;
            int putting = -1;
            if (when == kBefore || when == kAfter) {
                putting = put();
                ran = Run("P", language);
            } else {
                ran = Run("P", language, row.When, [&](pid_t) { putting = put(); });
                EXPECT_TRUE(ran.Stopped) << "held at " << when;
            }
            // Only a sticky folder keeps nobody from replacing root's twin there.
            const bool stickyKeeps = (place.Mode & S_ISVTX) != 0 && secondRun && !grid;
            EXPECT_EQ(putting, stickyKeeps ? 2 : 0) << "the file put";
            ASSERT_FALSE(ran.Waited) << ran.Seen;
            const std::string seen = ran.Seen;
            if (row.Refused) {
                EXPECT_EQ(ran.ExitCode, 4) << seen;
                const int32_t kept = gLang;
                gLang = language;
                const platform::RUntrusted why{row.Nobodys ? platform::EUntrusted::ForeignFile
                                                           : platform::EUntrusted::OthersWriteFile,
                                               "", row.Nobodys ? NobodysUid() : 0};
                const std::string refusal = platform::Cp1252ToUtf8(UntrustedBesideFileText(file, why));
                gLang = kept;
                EXPECT_TRUE(kernel_test::Contains(seen, refusal)) << refusal << "\n" << seen;
                continue;
            }
            EXPECT_EQ(ran.ExitCode, 0) << seen;
            if (row.Nobodys) {
                EXPECT_EQ(ResultsDiffer(ResultsIn(mScene.Project()), reference), "")
                    << "root's results as without nobody's file\n" << seen;
                struct stat info {};
                ASSERT_EQ(lstat(file.c_str(), &info), 0);
                EXPECT_EQ(info.st_uid, 0U) << "the twin there is root's own, made anew";
                if (when == platform::kStopKernelGroundTwinWritten) {
                    // And the next run, on the twin the held one put in place.
                    const sweep::RSweepRun again = Run("P", language);
                    EXPECT_EQ(again.ExitCode, 0) << again.Seen;
                    EXPECT_EQ(ResultsDiffer(ResultsIn(mScene.Project()), reference), "") << again.Seen;
                }
            } else {
                // Root's own grid gives the ground: rock everywhere is not the example's ground.
                EXPECT_TRUE(kernel_test::Contains(seen, platform::Cp1252ToUtf8(msg1506[language]))) << seen;
                EXPECT_NE(ResultsDiffer(ResultsIn(mScene.Project()), reference), "");
            }
        }
    }
}

// The races of another user against the kernel's runs held at their stop points: a suite of
// their own, beside the sweep's.
class KernelSharedRaces : public KernelSharedSweep {};

// nobody, who ran first, swaps each output folder of a point run (the results, the logs, the
// status files and the folder above them) with a link to root's private folder while root's
// kernel is held at each of its stop points; puts links to root's notes at the names of the
// run's temporaries an earlier version used (for the run's process) and at the sets'
// records; and exchanges each temporary the held run has in its output folders for such a
// link (refused in a sticky project). Root's files there, under the names the swapped folder
// holds, stay byte for byte; nothing is made there; no link of nobody's is put in place.
TEST_F(KernelSharedRaces, EveryOutputFolderOfAPointRunIsExchangedAndEveryTemporaryNameLinked)
{
    Races("P", {platform::kStopKernelStarted, platform::kStopKernelModeWritten, platform::kStopKernelResultsStaged,
                platform::kStopKernelFirstResultInPlace},
          4);
}

// The same for a map run, whose grids are put in place at the last two points; one exchange
// at each.
TEST_F(KernelSharedRaces, EveryOutputFolderOfAMapRunIsExchangedAndEveryTemporaryNameLinked)
{
    Races("R", {platform::kStopKernelStarted, platform::kStopKernelResultsStaged,
                platform::kStopKernelFirstResultInPlace},
          3);
}

} // namespace kernel_shared_sweep
