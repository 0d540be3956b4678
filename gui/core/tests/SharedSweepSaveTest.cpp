// The front end's save of a project through the sweep of folders other users may write
// (platform/tests/support/SharedSweep.h): root saves the bundled example's project over
// itself; the names of a first save each meet nobody's link or pipe in everyone's, a sticky
// and a group's project folder. Each save runs in a child under the bound; none waits, root's
// private files stay, and a refused save names the entry and its cause in the run's language,
// as the front end's box about a failed save says it.
#include "gui/core/dan_b.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "platform/CodePage.h"
#include "platform/tests/support/BoundedRun.h"
#include "platform/tests/support/OtherUser.h"
#include "catalogues/tests/support/WriteCauseIn.h"
#include "platform/tests/support/SharedRaces.h"
#include "platform/tests/support/SharedSweep.h"
#include "platform/tests/support/TempFolder.h"

namespace save_shared_sweep {

namespace fs = std::filesystem;
namespace sweep = test_support::sweep;
using test_support::TempFolder;

using test_support::WriteCauseIn;

class SaveSharedSweep : public sweep::CSweepTest {
protected:
    void SetUp() override
    {
        sweep::CSweepTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        const fs::path example = (fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage").lexically_normal();
        fs::copy(example / "Projekt", mTemp.File("Vorlage"), fs::copy_options::recursive);
    }

    // Root's save of the project in a child under the bound, in `language`; a refusal in the
    // words of the front end's box, back through a file. With `point`, the child is held there
    // while `act` runs.
    sweep::RSweepRun Save(int language, const char* point = nullptr,
                          const std::function<void(pid_t)>& act = nullptr) const
    {
        const std::string project = mScene.Project() + "Schiessanlage.wlp";
        const std::string shownFile = mTemp.File("shown.txt");
        const test_support::RBoundedRun ended = test_support::RunRoutineBounded([&] {
            gLang = language;
            CDvisitWrite writer;
            bool saved = writer.Open(project, false);
            if (saved) {
                int32_t count = 1;
                writer.VisitInt("N", count);
                saved = writer.Close();
            }
            if (!saved) {
                test_support::WriteBytes(shownFile, platform::Cp1252ToUtf8(FileFailureText(FileAction::Write, project,
                                                                                            writer.Error())));
            }
            return saved ? 0 : 1;
        }, point, act);
        return {ended.Started, ended.Waited, ended.ExitCode, test_support::ReadBytes(shownFile) + ended.Doing,
                ended.Stopped};
    }

    TempFolder mTemp{"quarvel-save-sweep"};
    sweep::CSweepScene mScene{mTemp, mTemp.File("Vorlage"), mTemp.File("Projekt")};
};

TEST_F(SaveSharedSweep, EveryNameOfASaveMeetsAnotherUsersLinkOrPipe)
{
    sweep::RunSweep(mScene, [this](int language) { return Save(language); }, {0, {1}}, WriteCauseIn);
}

// The save writes the project file itself, in the project folder: nobody puts links to root's
// notes at its temporary names for the saving process in each project place; the save is
// refused or made, and root's files stay.
TEST_F(SaveSharedSweep, EveryTemporaryNameOfASaveIsLinked)
{
    sweep::RRaces races;
    sweep::RunRaces(
        mScene, mTemp.File("Nachher"),
        [this](int language, const char* point, const std::function<void(pid_t)>& act) {
            return Save(language, point, act);
        },
        {0, {1}}, races);
}

} // namespace save_shared_sweep
