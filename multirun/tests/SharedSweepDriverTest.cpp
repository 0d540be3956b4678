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

// The driver looks at its tasks every 10 s, so a run that computes takes one look longer than
// the bound of the other programs; one that waits on an entry is still killed and fails.
constexpr int kDriverBoundMilliseconds = 25000;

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

    // Root's map run of `program` on the example in the row's project, under the bound.
    sweep::RSweepRun Run(const char* program, int language) const
    {
        const std::string consoleFile = mTemp.File("console.txt");
        const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        platform::SpawnOptions options;
        options.outputFd = fd;
        options.workingFolder = mScene.Project();
        const test_support::RBoundedRun ended = test_support::RunBounded(
            test_support::WithLanguage({mTemp.File("prog/") + program, mScene.Project() + "Schiessanlage.wlp", "R", "B"},
                                       test_support::kLanguageArgs[language]),
            options, kDriverBoundMilliseconds);
        close(fd);
        return {ended.Started, ended.Waited, ended.ExitCode, test_support::ReadBytes(consoleFile)};
    }

    // The driver's map run, swept over the names of its first run that `keep` keeps (all
    // when none is given).
    void SweepDriver(std::size_t mostPerKind, const std::function<bool(const sweep::RName&)>& keep = IsOutsideTaskTree)
    {
        sweep::RunSweep(
            mScene, [this](int language) { return Run("MultiQuarvel", language); }, {0, {1, 2, 3, 4}, IsDriverStatus},
            WriteCauseIn, {}, mostPerKind, [&keep](const sweep::RName& name) { return IsOutsideTaskTree(name) && keep(name); });
    }

    // The merge alone, on the task tree of a finished run whose grids are gone: the names it
    // makes (the grids) and reads (the tasks' grids, the project), those that `keep` keeps.
    // The merge takes a task as computed by the kernel's closing line in the run's language,
    // so it runs in the language of the run that made the tree, as the tree's own assemble
    // script starts it.
    void SweepMerge(std::size_t mostPerKind, const std::function<bool(const sweep::RName&)>& keep = IsOutsideTaskTree)
    {
        mScene.FreshProject(0777);
        ASSERT_EQ(Run("MultiQuarvel", 0).ExitCode, 0);
        for (const auto& entry : fs::directory_iterator(mScene.Project() + "Ausgabe/Resultate")) {
            fs::remove(entry.path());
        }
        fs::remove_all(mTemp.File("Vorlage"));
        fs::rename(mScene.Project(), mTemp.File("Vorlage"));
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

} // namespace shared_sweep_driver_test
