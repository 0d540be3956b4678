// The GIS export and import through the sweep of folders other users may write
// (platform/tests/support/SharedSweep.h): root exports the bundled example's project into a
// folder "GIS/" of its project folder, and imports such an exported set into the project
// again; the names of a first export or import (the tables, shapes and copies it writes, the
// files it reads) each meet nobody's link or pipe in everyone's, a sticky and a group's
// project folder. Each run is one of the test's own process, run in a child under the bound;
// no run waits, root's private files stay, and a refusal names the entry and its cause in
// the run's language among the lines the user is shown.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "platform/CodePage.h"
#include "platform/tests/support/BoundedRun.h"
#include "platform/tests/support/OtherUser.h"
#include "catalogues/tests/support/WriteCauseIn.h"
#include "platform/StopPoint.h"
#include "platform/tests/support/SharedRaces.h"
#include "platform/tests/support/SharedSweep.h"
#include "platform/tests/support/TempFolder.h"
#include "project/gis/ImportExport.h"

namespace gis_shared_sweep {

namespace fs = std::filesystem;
namespace sweep = test_support::sweep;
using test_support::TempFolder;

using test_support::WriteCauseIn;

class GisSharedSweep : public sweep::CSweepTest {
protected:
    void SetUp() override
    {
        sweep::CSweepTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        const fs::path example = (fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage").lexically_normal();
        fs::copy(example / "Projekt", mTemp.File("Vorlage"), fs::copy_options::recursive);
        // The export writes into a folder the user chose, which is there.
        fs::create_directories(mTemp.File("Vorlage/GIS"));
    }

    // Runs `routine(message)` (an export or import in the row's project, giving its result) in
    // a child under the bound, in `language`; what the user is shown (the information lines
    // and the message) comes back through a file. With `point`, the child is held there
    // while `act` runs.
    template <class Routine>
    sweep::RSweepRun RunInChild(int language, Routine routine, const char* point = nullptr,
                                const std::function<void(pid_t)>& act = nullptr) const
    {
        const std::string shownFile = mTemp.File("shown.txt");
        const test_support::RBoundedRun ended = test_support::RunRoutineBounded([&] {
            gLang = language;
            test_support::ScriptedUi ui(std::deque<int32_t>(8, mrYes));
            std::string message;
            // What the routine throws the front end shows as its message; the child must end
            // here, not go on with the test.
            int32_t result = 0;
            try {
                result = routine(message);
            } catch (const std::exception& error) {
                message += error.what();
                result = 123;
            }
            std::string shown;
            for (const std::string& line : ui.info) {
                shown += platform::Cp1252ToUtf8(line) + "\n";
            }
            for (const auto& box : ui.boxes) {
                shown += platform::Cp1252ToUtf8(box.text) + "\n";
            }
            shown += platform::Cp1252ToUtf8(message) + "\n";
            test_support::WriteBytes(shownFile, shown);
            return result >= 0 && result < 125 ? static_cast<int>(result) : 124;
        }, point, act);
        return {ended.Started, ended.Waited, ended.ExitCode, test_support::ReadBytes(shownFile) + ended.Doing,
                ended.Stopped};
    }

    // Root's export of the project into its folder GIS/.
    sweep::RSweepRun Export(int language, const char* point = nullptr,
                            const std::function<void(pid_t)>& act = nullptr) const
    {
        const std::string proj = mScene.Project();
        return RunInChild(language, [&proj](std::string& message) {
            CImportExport exporter;
            std::string areas, buildings, topo, topo2, topo3, image, image2, image3;
            const int32_t prepared = exporter.ExportProjectPrepare(proj + "Schiessanlage.wlp", "", areas, buildings,
                                                                   topo, topo2, topo3, image, image2, image3, message);
            if (prepared != 0) {
                return prepared;
            }
            return exporter.ExportProject("", "", "", "", "", proj + "GIS", message);
        }, point, act);
    }

    // Root's import of the set in GIS/ into the project, with the example's kernel folder.
    sweep::RSweepRun Import(int language, const char* point = nullptr,
                            const std::function<void(pid_t)>& act = nullptr) const
    {
        const std::string proj = mScene.Project();
        const std::string kernel = mTemp.File("Programm/quarvel_Kernel");
        return RunInChild(language, [&proj, &kernel](std::string& message) {
            CImportExport importer;
            std::string topo, topo2, topo3, image, image2, image3, areas, buildings, project, kernelOfSet, frontEnd;
            const int32_t master = importer.ImportGISprojectMaster(proj + "GIS", topo, topo2, topo3, image, image2,
                                                                   image3, areas, buildings, project, kernelOfSet,
                                                                   frontEnd, message);
            if (master != 0) {
                return master;
            }
            importer.ChangeGISprojectMaster(topo, topo2, topo3, image, image2, image3, areas, buildings,
                                            proj + "Schiessanlage.wlp", kernel, message);
            return importer.ImportGISprojectData(message);
        }, point, act);
    }

    // The pristine project of an import: the example's project with the set an export made of
    // it in GIS/, and the example's kernel folder.
    void MakeImportPristine()
    {
        const fs::path example = (fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage").lexically_normal();
        fs::copy(example / "Programm", mTemp.File("Programm"), fs::copy_options::recursive);
        ASSERT_TRUE(test_support::WriteBytes(mTemp.File("Programm/quarvel_Kernel"), "#!/bin/sh\n"));
        mScene.FreshProject(0777);
        ASSERT_EQ(Export(0).ExitCode, 0);
        fs::remove_all(mTemp.File("Vorlage"));
        fs::rename(mScene.Project(), mTemp.File("Vorlage"));
    }

    TempFolder mTemp{"quarvel-gis-sweep"};
    sweep::CSweepScene mScene{mTemp, mTemp.File("Vorlage"), mTemp.File("Projekt")};
};

TEST_F(GisSharedSweep, EveryNameOfAnExportMeetsAnotherUsersLinkOrPipe)
{
    sweep::RunSweep(mScene, [this](int language) { return Export(language); }, {0, {}}, WriteCauseIn, {}, 3);
}

// The import of a set the export made of the example, in the project's folder GIS/.
TEST_F(GisSharedSweep, EveryNameOfAnImportMeetsAnotherUsersLinkOrPipe)
{
    MakeImportPristine();
    ASSERT_FALSE(HasFatalFailure());
    sweep::RunSweep(mScene, [this](int language) { return Import(language); }, {0, {}}, WriteCauseIn, {}, 3);
}

// The races of the GIS runs: nobody, who ran first, swaps an output folder with a link to
// root's private folder while the run puts its set of files in place (held before the first
// file moves, between them, before the set's records go), and puts links at the temporary
// names and records of every file the run writes, for the run's process.
sweep::RRaces GisRaces()
{
    sweep::RRaces races;
    races.Points = {platform::kStopSetBeforeRenames, platform::kStopSetBetweenRenames, platform::kStopSetRecordsLeft};
    races.MostExchanges = 4;
    races.LinkPlaces = 2;
    return races;
}

TEST_F(GisSharedSweep, EveryOutputFolderOfAnExportIsExchangedAndEveryTemporaryNameLinked)
{
    sweep::RunRaces(
        mScene, mTemp.File("Nachher"),
        [this](int language, const char* point, const std::function<void(pid_t)>& act) {
            return Export(language, point, act);
        },
        {0, {}}, GisRaces());
}

TEST_F(GisSharedSweep, EveryOutputFolderOfAnImportIsExchangedAndEveryTemporaryNameLinked)
{
    MakeImportPristine();
    ASSERT_FALSE(HasFatalFailure());
    // The import ends as done when a file could not be written, and says so in words.
    sweep::RProgramRules rules{0, {}};
    rules.RefusalEndsDone = true;
    sweep::RunRaces(
        mScene, mTemp.File("Nachher"),
        [this](int language, const char* point, const std::function<void(pid_t)>& act) {
            return Import(language, point, act);
        },
        rules, GisRaces());
}

} // namespace gis_shared_sweep
