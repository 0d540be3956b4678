// quarvelLr as a process through the sweep of folders other users may write
// (platform/tests/support/SharedSweep.h): the bundled example's point results, computed once
// by the built kernel, rated by annex 7; the names of a first rating (the tables it writes,
// the inputs it reads) each meet nobody's link or pipe in everyone's, a sticky and a group's
// project folder; no run waits, root's private files stay, and a refusal names the entry and
// its cause in the run's language.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "foundation/tests/support/LanguageArgs.h"
#include "platform/Spawn.h"
#include "platform/tests/support/BoundedRun.h"
#include "platform/tests/support/OtherUser.h"
#include "catalogues/tests/support/WriteCauseIn.h"
#include "platform/StopPoint.h"
#include "platform/tests/support/SharedRaces.h"
#include "platform/tests/support/SharedSweep.h"
#include "platform/tests/support/TempFolder.h"

namespace rating_shared_sweep {

namespace fs = std::filesystem;
namespace sweep = test_support::sweep;
using test_support::TempFolder;

using test_support::WriteCauseIn;

class RatingSharedSweep : public sweep::CSweepTest {
protected:
    // The example's program folder as the installer leaves it, and its project with the point
    // results of the kernel (basic mode) as the pristine project.
    void SetUp() override
    {
        sweep::CSweepTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        const fs::path example = (fs::path(QUARVEL_TEST_DATA) / "../../../examples/Schiessanlage").lexically_normal();
        fs::copy(example / "Programm", mTemp.File("Programm"), fs::copy_options::recursive);
        fs::copy(example / "Projekt", mTemp.File("Vorlage"), fs::copy_options::recursive);
        for (const char* file : {"quarvel_Kernel", "baldll_kivo.so", "baldll_kivo.txt", "quarvelLr"}) {
            fs::copy_file(std::string(QUARVEL_BIN_DIR) + "/" + file, mTemp.File("Programm/") + file);
        }
        for (const auto& entry : fs::recursive_directory_iterator(mTemp.File("Programm"))) {
            fs::permissions(entry.path(), entry.is_directory() ? fs::perms(0755) : fs::perms(0644),
                            fs::perm_options::add);
        }
        fs::permissions(mTemp.File("Programm"), fs::perms(0755));
        platform::SpawnOptions options;
        options.workingFolder = mTemp.File("Vorlage");
        options.outputFd = open(mTemp.File("kernel.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const platform::SpawnResult kernel = platform::SpawnAndWait(
            {mTemp.File("Programm/quarvel_Kernel"), mTemp.File("Vorlage/Schiessanlage.wlp"), "P", "B"}, options);
        close(options.outputFd);
        ASSERT_EQ(kernel.exitCode, 0) << test_support::ReadBytes(mTemp.File("kernel.txt"));
    }

    // Root's rating by annex 7 of the point results (as day and evening) in the row's project;
    // with `point`, held there while `act` runs.
    sweep::RSweepRun Run(int language, const char* point = nullptr,
                         const std::function<void(pid_t)>& act = nullptr) const
    {
        const std::string proj = mScene.Project();
        const std::string results = proj + "Ausgabe/Resultate/";
        const std::string consoleFile = mTemp.File("console.txt");
        const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        platform::SpawnOptions options;
        options.outputFd = fd;
        options.workingFolder = proj;
        const test_support::RBoundedRun ended = test_support::RunBounded(
            test_support::WithLanguage({mTemp.File("Programm/quarvelLr"), "A7P", proj + "Gebaeude.txt",
                                        proj + "Schiessanlage_BetriebA7.txt", results + "Schiessanlage.wlr",
                                        results + "Schiessanlage.wlr", "80", "20", results + "Schiessanlage_A7p.txt"},
                                       test_support::kLanguageArgs[language]),
            options, point, act);
        close(fd);
        return {ended.Started, ended.Waited, ended.ExitCode, test_support::ReadBytes(consoleFile) + ended.Doing,
                ended.Stopped};
    }

    TempFolder mTemp{"quarvel-rating-sweep"};
    sweep::CSweepScene mScene{mTemp, mTemp.File("Vorlage"), mTemp.File("Projekt")};
};

// The program's exit code does not tell whether its tables were written: a refused table is
// said in words, the run ends with 0.
TEST_F(RatingSharedSweep, EveryNameOfARatingMeetsAnotherUsersLinkOrPipe)
{
    sweep::RProgramRules rules{0, {4}};
    rules.RefusalEndsDone = true;
    sweep::RunSweep(mScene, [this](int language) { return Run(language); }, rules, WriteCauseIn);
}

// nobody, who ran first, swaps the folder of the results and tables (and the one above it)
// with a link to root's private folder while root's rating puts its tables in place, held
// before the first table moves, between them and before the set's records go; and puts links
// at the temporary names and records of every table for the rating's process.
TEST_F(RatingSharedSweep, TheFolderOfTheTablesIsExchangedAndEveryTemporaryNameLinked)
{
    sweep::RProgramRules rules{0, {4}};
    rules.RefusalEndsDone = true;
    sweep::RRaces races;
    races.Points = {platform::kStopSetBeforeRenames, platform::kStopSetBetweenRenames, platform::kStopSetRecordsLeft};
    races.MostExchanges = 4;
    races.LinkPlaces = 2;
    sweep::RunRaces(
        mScene, mTemp.File("Nachher"),
        [this](int language, const char* point, const std::function<void(pid_t)>& act) {
            return Run(language, point, act);
        },
        rules, races);
}

} // namespace rating_shared_sweep
