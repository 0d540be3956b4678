// MultiQuarvel and MultiQuarvelR as processes through the sweep of folders other users may
// write (platform/tests/support/SharedSweep.h): on the bundled example with a short map run,
// the names of a first run of the driver (its task tree, the outputs, the inputs it reads) and
// of a merge of a finished task tree each meet nobody's link or pipe in everyone's, a sticky
// and a group's project folder; no run waits, root's private files stay, and a refusal names
// the entry and its cause in the run's language with one of the driver's exit codes. The task
// tree itself is its user's alone, whatever the project folder's access: nobody can put
// nothing into root's, and a tree that is not root's alone is refused as a whole (the tests
// of the shared task tree), so its names are not swept.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "foundation/tests/support/LanguageArgs.h"
#include "multirun/tests/support/ExampleDriverFolders.h"
#include "platform/Spawn.h"
#include "platform/tests/support/BoundedRun.h"
#include "platform/tests/support/OtherUser.h"
#include "catalogues/tests/support/WriteCauseIn.h"
#include "platform/StopPoint.h"
#include "platform/tests/support/SharedRaces.h"
#include "platform/tests/support/SharedSweep.h"
#include "platform/tests/support/TempFolder.h"

// A namespace of its own: the test files of the folder are compiled in batches.
namespace shared_sweep_driver_test {

namespace fs = std::filesystem;
namespace sweep = test_support::sweep;
using test_support::TempFolder;

using test_support::WriteCauseIn;

// The driver's own progress file: one it cannot open is tried again and the run goes on.
bool IsDriverStatus(const sweep::RName& name)
{
    return name.Path.rfind("Ausgabe/Status/", 0) == 0 || name.Path.rfind("TempTasks/Log/", 0) == 0;
}

// Names outside the task tree (the outputs, the inputs the driver reads).
bool IsOutsideTaskTree(const sweep::RName& name)
{
    return name.Path.rfind("TempTasks/", 0) != 0 && name.Path != "TempTasks";
}

// Gives the task tree of the project a finished run of root's left (copied with the project
// and opened as the project's folders by the sweep) back its own access: root's alone.
void KeepTaskTreePrivate(const std::string& project)
{
    const fs::path tree = project + "TempTasks";
    if (!fs::is_directory(fs::symlink_status(tree))) {
        return;
    }
    fs::permissions(tree, fs::perms(0755));
    for (const auto& entry : fs::recursive_directory_iterator(tree)) {
        if (!entry.is_symlink()) {
            fs::permissions(entry.path(), entry.is_directory() ? fs::perms(0755) : fs::perms(0644));
        }
    }
}

class DriverSharedSweep : public sweep::CSweepTest {
protected:
    void SetUp() override
    {
        sweep::CSweepTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        const driver_test::RExampleDriverFolders folders = driver_test::MakeExampleDriverFolders(mTemp);
        driver_test::ShortenExampleRun(folders.Proj);
        fs::copy_file(std::string(QUARVEL_BIN_DIR) + "/MultiQuarvelR", folders.Prog + "MultiQuarvelR");
        for (const auto& entry : fs::recursive_directory_iterator(folders.Prog)) {
            fs::permissions(entry.path(), entry.is_directory() ? fs::perms(0755) : fs::perms::others_read,
                            entry.is_directory() ? fs::perm_options::replace : fs::perm_options::add);
        }
        fs::permissions(folders.Prog, fs::perms(0755));
        fs::rename(folders.Proj, mTemp.File("Vorlage"));
    }

    // Root's map run of `program` on the example in the row's project, judged by what it does;
    // with `point`, held there while `act` runs.
    sweep::RSweepRun Run(const char* program, int language, const char* point = nullptr,
                         const std::function<void(pid_t)>& act = nullptr) const
    {
        const std::string consoleFile = mTemp.File("console.txt");
        const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        platform::SpawnOptions options;
        options.outputFd = fd;
        options.workingFolder = mScene.Project();
        const test_support::RBoundedRun ended = test_support::RunBounded(
            test_support::WithLanguage({mTemp.File("prog/") + program, mScene.Project() + "Schiessanlage.wlp", "R", "B"},
                                       test_support::kLanguageArgs[language]),
            options, point, act);
        close(fd);
        return {ended.Started, ended.Waited, ended.ExitCode, test_support::ReadBytes(consoleFile) + ended.Doing,
                ended.Stopped};
    }

    // The driver's map run, swept over the names of its first run that `keep` keeps (all
    // when none is given).
    void SweepDriver(std::size_t mostPerKind, const std::function<bool(const sweep::RName&)>& keep = IsOutsideTaskTree)
    {
        sweep::RunSweep(
            mScene, [this](int language) { return Run("MultiQuarvel", language); }, {0, {1, 2, 3, 4}, IsDriverStatus},
            WriteCauseIn, {}, mostPerKind, [&keep](const sweep::RName& name) { return IsOutsideTaskTree(name) && keep(name); });
    }

    // The pristine project of a merge: the task tree of a finished run whose grids are gone.
    void MakeMergePristine()
    {
        mScene.FreshProject(0777);
        ASSERT_EQ(Run("MultiQuarvel", 0).ExitCode, 0);
        for (const auto& entry : fs::directory_iterator(mScene.Project() + "Ausgabe/Resultate")) {
            fs::remove(entry.path());
        }
        fs::remove_all(mTemp.File("Vorlage"));
        fs::rename(mScene.Project(), mTemp.File("Vorlage"));
    }

    // The merge alone, on the task tree of a finished run whose grids are gone: the names it
    // makes (the grids) and reads (the tasks' grids, the project), those that `keep` keeps.
    // The merge takes a task as computed by the kernel's closing line in the run's language,
    // so it runs in the language of the run that made the tree, as the tree's own assemble
    // script starts it.
    void SweepMerge(std::size_t mostPerKind, const std::function<bool(const sweep::RName&)>& keep = IsOutsideTaskTree)
    {
        MakeMergePristine();
        ASSERT_FALSE(HasFatalFailure());
        sweep::RunSweep(
            mScene,
            [this](int) {
                KeepTaskTreePrivate(mScene.Project());
                return Run("MultiQuarvelR", 0);
            },
            {0, {1, 2, 3, 4}, IsDriverStatus}, [](int, int error) { return WriteCauseIn(0, error); }, {}, mostPerKind,
            [&keep](const sweep::RName& name) { return IsOutsideTaskTree(name) && keep(name); });
    }

    TempFolder mTemp{"quarvel-driver-sweep"};
    sweep::CSweepScene mScene{mTemp, mTemp.File("Vorlage"), mTemp.File("Projekt")};
};

TEST_F(DriverSharedSweep, EveryNameOfADriversMapRunMeetsAnotherUsersLinkOrPipe)
{
    SweepDriver(3);
}

TEST_F(DriverSharedSweep, EveryNameOfAMergeMeetsAnotherUsersLinkOrPipe)
{
    SweepMerge(3);
}

// Names the samples above may pass over, each once taken for a missing file when nobody's
// pipe stood there: the project and parameter file the driver checks before it starts. Each
// is named as a pipe. (The task's final status and grid the merge reads lie in the task tree,
// which is root's alone: the merge reads them only as root's own files.)
bool IsCheckedInput(const sweep::RName& name)
{
    return name.Path == "Schiessanlage.wlp" || name.Path == "Parameter.txt";
}

bool IsMergedTaskFile(const sweep::RName& name)
{
    return IsCheckedInput(name);
}

TEST_F(DriverSharedSweep, TheCheckedInputsMeetAnotherUsersPipe)
{
    SweepDriver(3, IsCheckedInput);
}

TEST_F(DriverSharedSweep, TheMergedTaskFilesMeetAnotherUsersPipe)
{
    SweepMerge(4, IsMergedTaskFile);
}

// The races of another user against the driver's runs held at their stop points: a suite of
// their own, beside the sweep's.
class DriverSharedRaces : public DriverSharedSweep {};

// While root's driver is held with its task tree made and its scripts written, nobody puts a
// library of theirs under each name the kernels load (libstdc++.so.6, libgcc_s.so.1) and a
// path file that leads every output of a kernel into root's private folder into every folder
// of the task tree, in an everyone's project and a group's. Nothing of nobody's is loaded (the libraries leave
// a mark when they are), root's private folder stays as it was, and the run computes.
TEST_F(DriverSharedRaces, ALibraryOrPathFileAnotherUserPutsInTheTaskTreeIsNotUsed)
{
    const std::string mark = mTemp.File("Spur/geladen.txt");
    fs::create_directories(mTemp.File("Spur"));
    fs::permissions(mTemp.File("Spur"), fs::perms(0755));
    fs::create_directories(mTemp.File("Bau"));
    std::vector<std::pair<std::string, std::string>> planted;
    for (const char* library : {"libstdc++.so.6", "libgcc_s.so.1"}) {
        planted.emplace_back(library, sweep::BuildForeignLibrary(mTemp.File("Bau"), library, mark));
        ASSERT_FALSE(planted.back().second.empty());
    }
    // The program folder's path file with every folder of the outputs in root's private folder.
    std::istringstream paths(test_support::ReadBytes(mTemp.File("prog/PathsQuarvel.txt")));
    std::string rewritten;
    for (std::string line; std::getline(paths, line);) {
        const std::size_t equals = line.find('=');
        const std::string key = line.substr(0, equals);
        if (equals != std::string::npos && (key.find("pfad") != std::string::npos || key.find("Pfad") != std::string::npos)) {
            line = key + "= " + mScene.Private() + "\r";
        }
        rewritten += line + "\n";
    }
    planted.emplace_back("PathsQuarvel.txt", rewritten);
    // Everyone's project and a group's outside sticky folders: where nobody may write into a
    // task tree that takes the project folder's access.
    for (const sweep::RPlace& place : {sweep::kProjectPlaces[0], sweep::kProjectPlaces[3]}) {
        SCOPED_TRACE("nobody's libraries and path file in the task tree of a " +
                     sweep::PlaceTitle(place.Mode, place.OutsideSticky));
        mScene.FreshPrivateFolder();
        mScene.FreshProject(place.Mode, place.OutsideSticky);
        fs::remove(mark);
        int put = 0;
        const sweep::RSweepRun ran = Run("MultiQuarvel", 0, platform::kStopDriverScriptsWritten, [&](pid_t) {
            put = sweep::PlantInEveryFolder(mScene.Project() + "TempTasks", planted);
        });
        std::printf("task tree: nobody put %d files in a %s: exit %d\n", put,
                    sweep::PlaceTitle(place.Mode, place.OutsideSticky).c_str(), ran.ExitCode);
        EXPECT_TRUE(ran.Stopped) << ran.Seen;
        EXPECT_FALSE(ran.Waited) << ran.Seen;
        EXPECT_FALSE(fs::exists(mark)) << "root's run loaded nobody's library: " << test_support::ReadBytes(mark);
        mScene.ExpectRootsFilesKept();
        EXPECT_EQ(ran.ExitCode, 0) << ran.Seen;
        EXPECT_TRUE(fs::is_regular_file(mScene.Project() + "Ausgabe/Resultate/Schiessanlage_LAE.wlm")) << ran.Seen;
    }
}

// nobody, who ran first, swaps the driver's output folders and the folders of its task tree
// with a link to root's private folder while root's driver is held at each of its stop
// points (the folders below the task tree's own folder are root's alone: nobody cannot);
// puts links at the names of the temporaries an earlier version used, for the driver's
// process and the kernels it starts next; and, while the driver's merge holds its grids
// under their temporaries, exchanges each for a link to root's notes (refused in a sticky
// project).
TEST_F(DriverSharedRaces, EveryOutputFolderOfADriversRunIsExchangedAndEveryTemporaryNameLinked)
{
    sweep::RRaces races;
    races.Points = {platform::kStopDriverTreeMade, platform::kStopDriverScriptsWritten, platform::kStopDriverTasksStarted};
    races.MostExchanges = 3;
    races.LinkPoint = platform::kStopDriverScriptsWritten;
    races.NextPids = 64;
    // The merged grids under their temporaries, none in place yet, and the first in place.
    races.TemporaryPoints = {platform::kStopSetBeforeRenames, platform::kStopSetBetweenRenames};
    // One row: the links at the records make the kernels refuse their task before they would
    // meet those at their temporaries; the kernel's and the merge's own races link the records.
    races.LinkPlaces = 1;
    // The task tree is made by the run; nobody's earlier run left the outputs.
    races.NobodysFirst = [](const std::string& folder) { return folder.rfind("TempTasks", 0) != 0; };
    // Below its own folder, the task tree is the running user's alone.
    races.RunnersAlone = [](const std::string& folder) { return folder.rfind("TempTasks/", 0) == 0; };
    sweep::RunRaces(
        mScene, mTemp.File("Nachher"),
        [this](int language, const char* point, const std::function<void(pid_t)>& act) {
            // A task tree the project's copy opened to the project's users is refused as a
            // whole: the run's own tree stays root's alone, as the run left it.
            KeepTaskTreePrivate(mScene.Project());
            return Run("MultiQuarvel", language, point, act);
        },
        {0, {1, 2, 3, 4}, IsDriverStatus}, races);
}

// nobody, who ran first, swaps the folder of the merged grids (and the one above it) with a
// link to root's private folder while root's merge puts its grids in place, held before the
// first grid moves, between the grids and before the set's records go; puts links at the
// names of the grids' temporaries an earlier version used, for the merge's process, and at
// the set's records; and exchanges each grid's temporary the held merge has for a link to
// root's notes (refused in a sticky project).
TEST_F(DriverSharedRaces, TheFolderOfTheMergedGridsIsExchangedAndEveryTemporaryNameLinked)
{
    MakeMergePristine();
    ASSERT_FALSE(HasFatalFailure());
    sweep::RRaces races;
    races.Points = {platform::kStopSetBeforeRenames, platform::kStopSetBetweenRenames, platform::kStopSetRecordsLeft};
    races.MostExchanges = 4;
    races.Exchanged = [](const std::string& folder) { return folder == "Ausgabe" || folder == "Ausgabe/Resultate"; };
    races.LinkPlaces = 2;
    races.TemporaryPoints = {platform::kStopSetBeforeRenames, platform::kStopSetBetweenRenames};
    sweep::RunRaces(
        mScene, mTemp.File("Nachher"),
        [this](int, const char* point, const std::function<void(pid_t)>& act) {
            KeepTaskTreePrivate(mScene.Project());
            return Run("MultiQuarvelR", 0, point, act);
        },
        {0, {1, 2, 3, 4}, IsDriverStatus}, races);
}

} // namespace shared_sweep_driver_test
