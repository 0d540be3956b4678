// quarvel_Kernel as a process through the sweep of folders other users may write
// (platform/tests/support/SharedSweep.h): on a copy of the bundled example, the names of a
// first point run (the output folders and files it makes, the inputs it reads) and the grids
// of a map run each meet nobody's link or pipe in everyone's, a sticky and a group's project folder; no run waits,
// root's private files stay, and a refusal names the entry and its cause in the run's
// language with the kernel's exit code of a failed pre-check or calculation.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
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
