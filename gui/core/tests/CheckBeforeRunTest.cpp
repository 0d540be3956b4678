// The wall check before a run on the relief facade's small fictional project (flat terrain,
// building "A" as a 10 m square, the obstacle walls "Mauer" across x = 300 and "Hecke" half a
// metre west of building A). The expected question texts are put together here from the
// message rows; the distances of the points from the walls follow from the fixture's layout.
#include "gui/core/CheckBeforeRun.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/Globals.h"
#include "foundation/tests/support/RunFolders.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "terrain/facade/tests/support/FacadeProject.h"

namespace {

using facade_test::kSouth;
using facade_test::kWest;

const std::string kEnd = " \n\r";

// An absolute point from the fixture's local layout.
CV3_A At(double x, double y, double h = 1.5)
{
    return CV3_A{kWest + x, kSouth + y, h};
}

class CheckBeforeRunTest : public test_support::RunFoldersTest {
protected:
    CheckBeforeRunTest() : RunFoldersTest("check-before-run") {}

    void SetUp() override
    {
        RunFoldersTest::SetUp();
        gLang = 0;
        test_support::ScriptedUi quiet; // the load's progress lines
        const facade_test::FacadeProject project = facade_test::WriteFacadeProject(mProg, mProj);
        std::string problem;
        ASSERT_TRUE(mWrapper.LoadProject(project.kernel, project.project, problem)) << problem;
    }

    CReliefWrapper mWrapper;
};

std::string Muzzle() { return msg8088.Text() + kEnd; }
std::string Receiver() { return msg8091.Text() + kEnd; }
std::string Building(const std::string& name) { return msg8089.Text() + name + kEnd; }
std::string Wall(const std::string& name) { return msg8090.Text() + name + kEnd; }

TEST_F(CheckBeforeRunTest, LinesOfThePointsOnWalls)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        std::vector<CV3_A> muzzles, receivers;
        bool raster;
        std::string lines;
    } rows[] = {
        {"muzzle 5 cm east of building A", {At(210.05, 245)}, {}, false, Muzzle() + Building("A")},
        {"muzzle 5 cm east of the wall Mauer", {At(300.05, 245)}, {}, false, Muzzle() + Wall("Mauer")},
        // Halfway between the building's west side (x = 200) and the wall (x = 199.5).
        {"muzzle 25 cm from Hecke and from A", {At(199.75, 245)}, {}, false, ""},
        {"muzzle 5 cm east of Hecke", {At(199.55, 245)}, {}, false, Muzzle() + Wall("Hecke")},
        {"muzzle 10 cm from A", {At(210.10, 245)}, {}, false, Muzzle() + Building("A")},
        {"muzzle 12 cm from A", {At(210.12, 245)}, {}, false, ""},
        {"receiver on A in a point run", {}, {At(205, 250.04, 4)}, false, Receiver() + Building("A")},
        {"receiver on A in a raster run", {}, {At(205, 250.04, 4)}, true, ""},
        {"muzzle in a raster run still counts", {At(300.05, 245)}, {At(205, 250.04)}, true,
         Muzzle() + Wall("Mauer")},
        {"muzzles first, each in order", {At(300, 240), At(500, 500), At(210, 242)},
         {At(300.02, 250)}, false,
         Muzzle() + Wall("Mauer") + Muzzle() + Building("A") + Receiver() + Wall("Mauer")},
        {"free field", {At(100, 100)}, {At(400, 400)}, false, ""},
        {"unset points are not finite", {CV3_A{nan, nan, 0}}, {CV3_A{kWest + 300, nan, 0}}, false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WallCheckLines(row.muzzles, row.receivers, row.raster, &mWrapper), row.lines);
    }
}

TEST_F(CheckBeforeRunTest, MuzzleOnAWallAsksAndTheAnswerDecides)
{
    const std::string question = msg8092.Text() + kEnd + Muzzle() + Building("A");
    for (const auto& [answer, goOn] : {std::pair{mrYes, true}, {mrNo, false}, {mrCancel, false}}) {
        SCOPED_TRACE(answer);
        test_support::ScriptedUi ui({answer});
        EXPECT_EQ(CheckBeforeRun({At(210.05, 245)}, {At(100, 100)}, false, &mWrapper), goOn);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].kind, EBoxKind::YesNo);
        EXPECT_EQ(ui.boxes[0].text, question);
        EXPECT_EQ(ui.boxes[0].caption, msg8486.Text());
    }
}

TEST_F(CheckBeforeRunTest, TheQuestionInTheUsersLanguage)
{
    gLang = 1;
    test_support::ScriptedUi ui({mrYes});
    EXPECT_TRUE(CheckBeforeRun({}, {At(300.05, 245)}, false, &mWrapper));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msg8092[1] + kEnd + msg8091[1] + kEnd + msg8090[1] + "Mauer" + kEnd);
    EXPECT_EQ(ui.boxes[0].caption, msg8486[1]);
    gLang = 0;
}

TEST_F(CheckBeforeRunTest, NoWallsNoQuestion)
{
    test_support::ScriptedUi ui({mrNo}); // a second box fails the test
    EXPECT_FALSE(CheckBeforeRun({At(300, 245)}, {}, false, &mWrapper));
    const std::size_t asked = ui.boxes.size();

    EXPECT_TRUE(CheckBeforeRun({At(300, 245)}, {At(200, 245)}, false, nullptr));
    CReliefWrapper unloaded;
    EXPECT_TRUE(CheckBeforeRun({At(300, 245)}, {At(200, 245)}, false, &unloaded));
    mWrapper.ClearWalls();
    EXPECT_TRUE(CheckBeforeRun({At(300, 245)}, {}, false, &mWrapper)) << "the walls were cleared";
    EXPECT_EQ(ui.boxes.size(), asked);
}

TEST_F(CheckBeforeRunTest, BuildingAndWallNamesTogether)
{
    // A wall 5 cm outside building A's east side: a muzzle between them is near both.
    mWrapper.AddSingleWall("Neu", {{kWest + 210.05, kSouth + 238, 3, 0}, {kWest + 210.05, kSouth + 252, 3, 0}});
    test_support::ScriptedUi ui({mrYes});
    EXPECT_TRUE(CheckBeforeRun({At(210.03, 245)}, {}, false, &mWrapper));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msg8092.Text() + kEnd + Muzzle() + Building("A") + Wall("Neu"));
}

} // namespace
