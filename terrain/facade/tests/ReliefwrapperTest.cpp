// Tests of the front end's relief facade on a small fictional project: a flat terrain at
// 400 m, two ground types with a forest area, two buildings (one inside a shooting house,
// which the load removes), an obstacle and a high screen. The profiles are compared with
// the crossings of the path with the building and the wall, worked out here; the module
// routines against brute-force searches; the parameter path from a path-file fixture.
#include "terrain/facade/Reliefwrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/Globals.h"
#include "foundation/UiServices.h"
#include "foundation/tests/support/RunFolders.h"
#include "terrain/facade/tests/support/FacadeProject.h"

namespace {

using namespace facade_test;

// Records every call of the user interface.
class RecordingUi : public CUiServices {
public:
    int32_t Box(EBoxKind, const std::string& text, const std::string&) override
    {
        mEvents.push_back("box:" + text);
        return mrNo;
    }
    void InfoClear() override { mEvents.push_back("clear"); }
    void InfoAddLine(const std::string& line) override { mEvents.push_back("line:" + line); }
    void InfoShow() override { mEvents.push_back("show"); }
    void ProcessEvents() override { mEvents.push_back("events"); }
    std::vector<std::string> mEvents;
};

class ReliefWrapperTest : public test_support::RunFoldersTest {
protected:
    ReliefWrapperTest() : RunFoldersTest("relief-wrapper") {}

    void SetUp() override
    {
        RunFoldersTest::SetUp();
        gLang = 0;
        SetUiServices(&mUi);
        const facade_test::FacadeProject project = facade_test::WriteFacadeProject(mProg, mProj);
        mKernel = project.kernel;
        mProject = project.project;
    }
    void TearDown() override
    {
        SetUiServices(nullptr);
        RunFoldersTest::TearDown();
    }

    bool Load()
    {
        std::string problem;
        return mWrapper.LoadProject(mKernel, mProject, problem);
    }

    RecordingUi mUi;
    std::string mKernel, mProject;
    CReliefWrapper mWrapper;
};

TEST_F(ReliefWrapperTest, LoadsTheProjectWithItsProgressLines)
{
    ASSERT_TRUE(Load()) << mWrapper.mProblem;
    // Each progress line is followed by one round of event processing.
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < mUi.mEvents.size(); ++i) {
        const std::string& e = mUi.mEvents[i];
        if (e.rfind("line:", 0) != 0)
            continue;
        lines.push_back(e.substr(5));
        std::size_t j = i + 1;
        while (j < mUi.mEvents.size() && mUi.mEvents[j] == "show")
            ++j;
        ASSERT_LT(j, mUi.mEvents.size());
        EXPECT_EQ(mUi.mEvents[j], "events") << e;
    }
    const std::vector<std::string> expected{msg8514.Text(), msg8515.Text(), msgLV03.Text(),
                                            msg8516.Text(), msg8517.Text(), msg8518.Text(),
                                            msg8519.Text(), msg8520.Text()};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(std::count(mUi.mEvents.begin(), mUi.mEvents.end(), "events"), 8);

    // The public extent is the terrain model's: 10 m cells, the corners at whole cells.
    EXPECT_EQ(mWrapper.mWest, kWest);
    EXPECT_EQ(mWrapper.mSouth, kSouth);
    EXPECT_NEAR(mWrapper.mEast - mWrapper.mWest, mWrapper.mGridValue1, 1e-9);
    EXPECT_NEAR(mWrapper.mNorth - mWrapper.mSouth, mWrapper.mGridValue2, 1e-9);
    EXPECT_GE(mWrapper.mGridValue1, 500);
    EXPECT_EQ(mWrapper.mGridValue3, 10);
    EXPECT_EQ(mWrapper.mGridInt1, std::lround(mWrapper.mGridValue1 * 100));
    EXPECT_EQ(mWrapper.mGridInt3, 1000);
    EXPECT_FALSE(mWrapper.mIsLV95);
    ASSERT_TRUE(mWrapper.mHeights);
    const auto nx = static_cast<std::size_t>(std::lround(mWrapper.mGridValue1 / 10)) + 1;
    const auto ny = static_cast<std::size_t>(std::lround(mWrapper.mGridValue2 / 10)) + 1;
    EXPECT_EQ(mWrapper.mHeights->size(), nx * ny);
    for (double h : *mWrapper.mHeights)
        ASSERT_EQ(h, kGround);

    // Building B conflicts with the shooting house and is gone.
    ASSERT_EQ(mWrapper.mBuildingList.size(), 1u);
    EXPECT_TRUE(mWrapper.mHasBuildings);
    const RBuilding_A& a = mWrapper.mBuildingList[0];
    EXPECT_EQ(a.Name, "A");
    EXPECT_EQ(a.SurfaceType, 101);
    EXPECT_EQ(a.A2, "Hauptstrasse 1");
    EXPECT_EQ(a.A6, "Wohnen");
    ASSERT_GE(a.Outline.size(), 4u);
    EXPECT_NEAR(a.Outline[0].x, kWest + 200, 1e-9);
    EXPECT_NEAR(a.Outline[0].y, kSouth + 240, 1e-9);
    EXPECT_NEAR(a.Outline[0].z, 10, 1e-3) << "height above the terrain";

    EXPECT_TRUE(mWrapper.mHasGroundMap);
    ASSERT_EQ(mWrapper.mGround1.size(), 1u) << "the forest list";
    EXPECT_EQ(mWrapper.mGround1[0].Name, "Wald1");
    EXPECT_EQ(mWrapper.mGround1[0].GroundType, "Wald");
    EXPECT_TRUE(mWrapper.mGround2.empty());
}

// A user interface whose event processing starts a second load, as a click on "open"
// could if events were let through without restriction.
class ReentrantUi : public RecordingUi {
public:
    void ProcessEvents() override
    {
        RecordingUi::ProcessEvents();
        if (mNested++ == 0) {
            std::string problem;
            mResult = mWrapper->LoadProject(mKernel, mProject, problem);
        }
    }
    CReliefWrapper* mWrapper = nullptr;
    std::string mKernel, mProject;
    int mNested = 0;
    bool mResult = true;
};

TEST_F(ReliefWrapperTest, ALoadDuringALoadIsRefused)
{
    ReentrantUi ui;
    ui.mWrapper = &mWrapper;
    ui.mKernel = mKernel;
    ui.mProject = mProject;
    SetUiServices(&ui);
    ASSERT_TRUE(Load()) << mWrapper.mProblem;
    EXPECT_FALSE(ui.mResult);
    EXPECT_EQ(mWrapper.mBuildingList.size(), 1u) << "the running load finished undisturbed";
    ACV2_A sr, bare, optimized, with;
    mWrapper.GetReliefs(CV3_A{kWest + 120, kSouth + 245, 1.5}, CV3_A{kWest + 380, kSouth + 245, 4},
                        sr, bare, optimized, with, true);
    EXPECT_FALSE(with.empty());
    SetUiServices(&mUi);
}

TEST_F(ReliefWrapperTest, UnreadableGroundTypesAndBuildingsOnlyCountAsFileWarnings)
{
    // A ground type whose TYPE_ID is no number, a building whose point line is no number.
    Write(mProg + "grounds.txt",
          "VALUE\tDESCR_DE\tSIGMA\tALBEDO\tHR\tA\tALPHA\tRHO_V\tHV\tS\tKAT\tTYPE_ID\r\n"
          "Wiese\tGras\t200\t0.2\t0.25\t0.15\t0.5\t0\t0\t0\tP\tdrei\r\nEND\r\nEND\r\n");
    Write(mProj + "bldg.txt", "OBJECTID\tDK_HABS\tDK_OBERFL\r\nA\tNO\t101\r\n"
                              "600200\tx\t10\r\nEND\r\nEND\r\n");
    ASSERT_TRUE(Load());
    // The ground cover names the type that could not be read: its areas fail too.
    EXPECT_EQ(gWarnCountFiles, 3);
    EXPECT_FALSE(mWrapper.mHasGroundMap);
    EXPECT_FALSE(mWrapper.mProblem.empty());
    EXPECT_TRUE(mWrapper.mBuildingList.empty());
    EXPECT_FALSE(mWrapper.mHasBuildings);
    ACV2_A sr, bare, optimized, with;
    mWrapper.GetReliefs(CV3_A{kWest + 120, kSouth + 245, 1.5}, CV3_A{kWest + 380, kSouth + 245, 4},
                        sr, bare, optimized, with, false);
    EXPECT_FALSE(with.empty()) << "the profile works without buildings";
}

TEST_F(ReliefWrapperTest, GroundAreaListsTakeTheCategoriesInTheFacadesOrder)
{
    // One ground type per category letter, one area per type, and a type of two letters.
    Write(mProg + "grounds.txt",
          "VALUE\tDESCR_DE\tSIGMA\tALBEDO\tHR\tA\tALPHA\tRHO_V\tHV\tS\tKAT\tTYPE_ID\r\n"
          "Wiese\tGras\t200\t0.2\t0.25\t0.15\t0.5\t0\t0\t0\tP\t3\r\nEND\r\n"
          "Wald\tMischwald\t100\t0.1\t0.3\t0.2\t0.6\t0.05\t20\t1\tW\t7\r\nEND\r\n"
          "Fels\tKalk\t20000\t0.1\t0.3\t0.2\t0.6\t0\t0\t0\tF\t8\r\nEND\r\n"
          "See\tWasser\t20000\t0.1\t0.3\t0.2\t0.6\t0\t0\t0\tG\t9\r\nEND\r\n"
          "Platz\tAsphalt\t20000\t0.1\t0.3\t0.2\t0.6\t0\t0\t0\tV\t10\r\nEND\r\n"
          "Ufer\tKies\t20000\t0.1\t0.3\t0.2\t0.6\t0\t0\t0\tGP\t11\r\nEND\r\nEND\r\n");
    Write(mProj + "areas.txt", "OBJECTID\tDK_PFLTYP\r\n"
                               "Wald1\t7\r\n" + Square(300, 300, 50, "") + "END\r\n"
                               "Fels1\t8\r\n" + Square(50, 300, 20, "") + "END\r\n"
                               "See1\t9\r\n" + Square(400, 50, 30, "") + "END\r\n"
                               "Wiese1\t3\r\n" + Square(50, 50, 25, "") + "END\r\n"
                               "Platz1\t10\r\n" + Square(400, 400, 15, "") + "END\r\n"
                               "Ufer1\t11\r\n" + Square(100, 400, 20, "") + "END\r\nEND\r\n");
    ASSERT_TRUE(Load()) << mWrapper.mProblem;
    const auto names = [](const AGroundPolygon_A& list) {
        std::vector<std::string> n;
        for (const RGroundPolygon_A& a : list)
            n.push_back(a.Name);
        return n;
    };
    // Lists 1 to 5 hold the letters W, F, V, P and G in this order.
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(mWrapper.mGround1), Names{"Wald1"});
    EXPECT_EQ(names(mWrapper.mGround2), Names{"Fels1"});
    EXPECT_EQ(names(mWrapper.mGround3), Names{"Platz1"});
    EXPECT_EQ(names(mWrapper.mGround4), (Names{"Wiese1", "Ufer1"}));
    EXPECT_EQ(names(mWrapper.mGround5), (Names{"See1", "Ufer1"}));
    EXPECT_EQ(mWrapper.mGround5[0].GroundType, "See");
}

TEST_F(ReliefWrapperTest, ReliefsWithBuildingsInBothOrders)
{
    ASSERT_TRUE(Load()) << mWrapper.mProblem;
    // Along y = 245 from x = 120 to x = 380: building A from 200 to 210 (10 m high), the
    // wall "Hecke" at 199.5 and the wall "Mauer" at 300 (3 m).
    const CV3_A src{kWest + 120, kSouth + 245, 1.5};
    const CV3_A rcv{kWest + 380, kSouth + 245, 4};
    const auto at = [](const ACV2_A& relief, double x) {
        for (const CV2_A& p : relief)
            if (std::fabs(p.x - x) < 1e-3)
                return p.y;
        return -1.0;
    };
    for (bool onOptimized : {true, false}) {
        SCOPED_TRACE(onOptimized);
        ACV2_A sr, bare, optimized, with;
        mWrapper.GetReliefs(src, rcv, sr, bare, optimized, with, onOptimized);
        ASSERT_EQ(sr.size(), 2u);
        EXPECT_NEAR(sr[0].x, 0, 1e-9);
        EXPECT_NEAR(sr[0].y, kGround + 1.5, 1e-4);
        EXPECT_NEAR(sr[1].x, 260, 1e-9);
        EXPECT_NEAR(sr[1].y, kGround + 4, 1e-4);
        for (const ACV2_A* r : {&bare, &optimized}) {
            ASSERT_FALSE(r->empty());
            for (const CV2_A& p : *r)
                EXPECT_NEAR(p.y, kGround, 1e-3) << "no obstacle in a ground relief";
        }
        // Building tops at the entry and exit, wall tops, feet 0.1 m either side.
        struct Top {
            double x, y;
        };
        for (const Top& t : {Top{79.5, kGround + 3}, Top{80, kGround + 10}, Top{90, kGround + 10},
                             Top{180, kGround + 3}}) {
            SCOPED_TRACE(t.x);
            EXPECT_NEAR(at(with, t.x), t.y, 1e-3);
        }
        for (double foot : {80.1, 89.9, 90.1, 179.9, 180.1})
            EXPECT_NEAR(at(with, foot), kGround, 1e-3) << foot;
    }
}

TEST_F(ReliefWrapperTest, FailedLoadLeavesNoProfile)
{
    const CV3_A src{kWest + 120, kSouth + 245, 1.5};
    const CV3_A rcv{kWest + 380, kSouth + 245, 4};
    ACV2_A sr, bare, optimized, with;
    EXPECT_THROW(mWrapper.GetReliefs(src, rcv, sr, bare, optimized, with, true), CAkuErr);
    EXPECT_THROW(mWrapper.GetReliefWithBuilds(with), CAkuErr);
    ASSERT_TRUE(Load()) << mWrapper.mProblem;
    EXPECT_THROW(mWrapper.GetReliefWithBuilds(with), CAkuErr) << "no profile built yet";
    mWrapper.GetReliefs(src, rcv, sr, bare, optimized, with, true);

    std::filesystem::remove(mProj + "dtm.asc");
    EXPECT_FALSE(Load());
    try {
        mWrapper.GetReliefs(src, rcv, sr, bare, optimized, with, true);
        ADD_FAILURE() << "no error";
    } catch (const CAkuErr& e) {
        EXPECT_EQ(std::string(e.what()),
                  msgErrInProc.Text() + "CReliefWrapper.GetBareGroundRelief.");
    }
    EXPECT_THROW(mWrapper.GetReliefWithBuilds(with), CAkuErr);

    // A kernel folder without run-file names: the problem names what is missing.
    std::string problem;
    EXPECT_FALSE(mWrapper.LoadProject(mRoot + "none/quarvel_Kernel", mProject, problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(problem, mWrapper.mProblem);
}

TEST_F(ReliefWrapperTest, PointOnBuildingAndWallAndSingleWalls)
{
    ASSERT_TRUE(Load()) << mWrapper.mProblem;
    std::string building, wall;
    // On building A's west side, 2 m up: also within 0.6 m of the wall "Hecke".
    EXPECT_TRUE(mWrapper.CheckPointOnWall(CV3_A{200, 245, 2}, 0.6, building, wall));
    EXPECT_EQ(building, "A");
    EXPECT_EQ(wall, "Hecke");
    EXPECT_TRUE(mWrapper.CheckPointOnWall(CV3_A{210, 245, 2}, 0.2, building, wall));
    EXPECT_EQ(building, "A");
    EXPECT_EQ(wall, "");
    EXPECT_FALSE(mWrapper.CheckPointOnWall(CV3_A{250, 100, 2}, 0.5, building, wall));
    EXPECT_EQ(building, "");

    mWrapper.ClearWalls();
    EXPECT_FALSE(mWrapper.CheckPointOnWall(CV3_A{300, 245, 1}, 0.5, building, wall));
    mWrapper.AddSingleWall("Neu", {{kWest + 150, kSouth + 230, 5, 1}, {kWest + 150, kSouth + 260, 5, 1}});
    ACV2_A relief;
    const CV3_A src{kWest + 120, kSouth + 245, 1.5};
    const CV3_A rcv{kWest + 380, kSouth + 245, 4};
    mWrapper.GetBareGroundRelief(src, rcv, relief);
    mWrapper.GetReliefWithBuilds(relief);
    bool found = false;
    for (const CV2_A& p : relief)
        found = found || (std::fabs(p.x - 30) < 1e-3 && std::fabs(p.y - (kGround + 5)) < 1e-3);
    EXPECT_TRUE(found) << "the added wall stands in the profile";

    double h = 0;
    EXPECT_TRUE(mWrapper.AbsHeightAt(CV2_A{kWest + 100, kSouth + 100}, h));
    EXPECT_NEAR(h, kGround, 1e-6);
    EXPECT_FALSE(mWrapper.AbsHeightAt(CV2_A{kWest - 100, kSouth + 100}, h));
}

// An element the library cannot build (a point the terrain gives no height at) no longer
// ends the load: every such element is named with its point and the terrain's extent, the
// rest of the project loads (ground cover, buildings, the houses the library takes, whose
// buildings go) and a profile can be drawn.
TEST_F(ReliefWrapperTest, ElementsOffTheTerrainAreNamedAndTheRestLoads)
{
    const Element mauer{"NAME\tMauer", "OBERFLTYP\t101", "KOOR\t2", VertexLine(-10, 230), VertexLine(300, 230)};
    const Element ost{"NAME\tOst", "OBERFLTYP\t101", "KOOR\t3", VertexLine(450, 100), VertexLine(480, 100),
                      VertexLine(530, 120)};
    const Element fremd{"NAME\tFremd", "OBERFLTYP\t999", "KOOR\t2", VertexLine(150, 100), VertexLine(150, 130)};
    const Element blende{"NAME\tBlende", "OBERFLTYP\t101", "KOOR\t2", VertexLine(100, 450), VertexLine(100, 520)};
    const auto house = [](double y) {
        return Element{"NAME\tStand",        "BASEL\t" + Abs(300, y) + "\t3", "BASER\t" + Abs(320, y),
                       "TIEFE\t10",          "FIRSTX\t5",                      "FIRSTH\t5",
                       "BLENDELX\t0",        "BLENDELH\t0",                    "BLENDERX\t0",
                       "BLENDERH\t0",        "OBERFLTYPHAUS\t101",             "OBERFLTYPBLENDEL\t101",
                       "OBERFLTYPBLENDER\t101"};
    };
    // The terrain's corners are its grid points here: it gives heights over the extent the
    // facade publishes for the map.
    ASSERT_TRUE(Load()) << mWrapper.mProblem;
    const double east = mWrapper.mEast;
    const double north = mWrapper.mNorth;
    ASSERT_GE(east, kWest + 500);
    ASSERT_GE(north, kSouth + 500);
    const auto wallLine = [&](const Alangu& group, const char* name, int point, double x, double y) {
        return Format(msg8432a, {group.Text(), name, point, kWest + x, kSouth + y, kWest, east, kSouth, north});
    };
    const std::string houseLine =
        Format(msg8432b, {msg8013.Text(), "Stand", kWest + 300, kSouth - 5, kWest, east, kSouth, north});
    struct Row {
        const char* name;
        std::vector<Element> obstacles, screens, houses;
        std::vector<std::string> named;
        std::size_t buildings; // building B stands inside a house the library takes
    };
    const Row rows[] = {
        {"an obstacle's first vertex west of the terrain", {mauer}, {}, {house(200)},
         {wallLine(msg8015, "Mauer", 1, -10, 230)}, 1},
        {"a screen's second vertex north of it", {}, {blende}, {house(200)},
         {wallLine(msg8014, "Blende", 2, 100, 520)}, 1},
        {"the back of a house south of it", {}, {}, {house(5)}, {houseLine}, 2},
        {"two obstacles and a house: each named, in the library's order", {mauer, ost}, {}, {house(5)},
         {wallLine(msg8015, "Mauer", 1, -10, 230), wallLine(msg8015, "Ost", 3, 530, 120), houseLine}, 2},
        // The library stops at the surface type before it asks where any wall lies.
        {"a surface type the tables lack and an obstacle off the terrain", {mauer, fremd}, {}, {house(200)},
         {msg4164.Text() + "Fremd", wallLine(msg8015, "Mauer", 1, -10, 230)}, 1},
    };
    const std::string stored = test_support::ReadBytes(mProject);
    const std::size_t from = stored.find("\r\n" + M + M + M + "Hindernis");
    const std::size_t to = stored.find("\r\n" + M + M + M + "Kartenbild");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Write(mProject, stored.substr(0, from) + Group("Hindernis", row.obstacles) +
                            Group("Hochblende", row.screens) + Group("Sch\xFC" "tzenhaus", row.houses) +
                            stored.substr(to));
        ASSERT_TRUE(Load()) << mWrapper.mProblem;
        std::vector<std::string> named = row.named;
        for (std::string& text : named) {
            // A surface type only the tables judge is named at its line of the project.
            if (text.starts_with(msg4164.Text())) {
                const std::string written = test_support::ReadBytes(mProject);
                const std::string line = M + "OBERFLTYP" + M + "\t999";
                const std::size_t at = written.find("\r\n" + line + "\r\n");
                ASSERT_NE(at, std::string::npos);
                const int64_t number = std::count(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(at) + 2, '\n') + 1;
                text = msgBadErrReading.Text() + mProject + "; " +
                       Format(msg4101zf, {number, M + "OBERFLTYP" + M + " 999", text});
            }
        }
        EXPECT_EQ(mWrapper.mElementProblems, named);
        EXPECT_EQ(mWrapper.mBuildingList.size(), row.buildings);
        ASSERT_EQ(mWrapper.mGround1.size(), 1u);
        ACV2_A sr, bare, optimized, with;
        mWrapper.GetReliefs(CV3_A{kWest + 120, kSouth + 245, 1.5}, CV3_A{kWest + 380, kSouth + 245, 4}, sr, bare,
                            optimized, with, true);
        EXPECT_FALSE(with.empty());
    }
    // Mended, the project loads without a word.
    Write(mProject, stored);
    ASSERT_TRUE(Load()) << mWrapper.mProblem;
    EXPECT_TRUE(mWrapper.mElementProblems.empty());
}

// The project's walls and houses replaced by the given groups.
std::string WithWalls(const std::string& stored, const std::vector<Element>& obstacles,
                      const std::vector<Element>& houses)
{
    const std::size_t from = stored.find("\r\n" + M + M + M + "Hindernis");
    const std::size_t to = stored.find("\r\n" + M + M + M + "Kartenbild");
    return stored.substr(0, from) + Group("Hindernis", obstacles) + Group("Hochblende", {}) +
           Group("Sch\xFC" "tzenhaus", houses) + stored.substr(to);
}

Element House(double x0, double x1, double y)
{
    return Element{"NAME\tStand",        "BASEL\t" + Abs(x0, y) + "\t3", "BASER\t" + Abs(x1, y),
                   "TIEFE\t10",          "FIRSTX\t5",                     "FIRSTH\t5",
                   "BLENDELX\t0",        "BLENDELH\t0",                   "BLENDERX\t0",
                   "BLENDERH\t0",        "OBERFLTYPHAUS\t101",            "OBERFLTYPBLENDEL\t101",
                   "OBERFLTYPBLENDER\t101"};
}

// An obstacle that leaves the terrain on two of its segments is one element to mend: it is
// named once, at its first point outside.
TEST_F(ReliefWrapperTest, AnObstacleOffTheTerrainTwiceIsNamedOnce)
{
    const Element zickzack{"NAME\tZickzack", "OBERFLTYP\t101", "KOOR\t3", VertexLine(-10, 230),
                           VertexLine(300, 230), VertexLine(-20, 260)};
    Write(mProject, WithWalls(test_support::ReadBytes(mProject), {zickzack}, {}));
    ASSERT_TRUE(Load()) << mWrapper.mProblem;
    const std::vector<std::string> named{Format(
        msg8432a, {msg8015.Text(), "Zickzack", 1, kWest - 10, kSouth + 230, kWest, mWrapper.mEast, kSouth,
                   mWrapper.mNorth})};
    EXPECT_EQ(mWrapper.mElementProblems, named);
}

// A terrain in national coordinates gives its heights at the centres of its cells: the
// extent a refusal names starts half a cell inside the terrain's corners (5 m for 10 m cells)
// and is as wide as its 51 cells.
TEST_F(ReliefWrapperTest, TheExtentOfACellCentreTerrainStartsHalfACellInside)
{
    std::string grid = test_support::ReadBytes(mProj + "dtm.asc");
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"xllcorner 600000", "xllcorner 2600000"},
                                   {"yllcorner 200000", "yllcorner 1200000"}}) {
        const std::size_t at = grid.find(from);
        ASSERT_NE(at, std::string::npos);
        grid.replace(at, from.size(), to);
    }
    Write(mProj + "dtm.asc", grid);
    const Element mauer{"NAME\tMauer", "OBERFLTYP\t101", "KOOR\t2", VertexLine(2, 230), VertexLine(300, 230)};
    Write(mProject, WithWalls(test_support::ReadBytes(mProject), {mauer}, {}));
    ASSERT_TRUE(Load()) << mWrapper.mProblem;
    ASSERT_TRUE(mWrapper.mIsLV95);
    const double west = 2600000 + 5;
    const double south = 1200000 + 5;
    // The point 2 m east of the corner lies on the terrain's cells, outside its heights; it is
    // named as the project writes it, in LV03.
    const std::vector<std::string> named{Format(msg8432a, {msg8015.Text(), "Mauer", 1, 600000 + 2.0,
                                                           200000 + 230.0, west, west + 510, south,
                                                           south + 510})};
    EXPECT_EQ(mWrapper.mElementProblems, named);
}

// A house the library refuses though every point of it lies on the terrain (a height between
// its corners beyond what the calculation takes) is named all the same.
TEST_F(ReliefWrapperTest, AHouseRefusedWithEveryPointOnTheTerrainIsNamed)
{
    // The grid point at (120, 100) lies on the house's front, 20 m from either end.
    facade_test::WriteFacadeProject(mProg, mProj, [](int c, int r) { return c == 12 && r == 40 ? 1e39 : kGround; });
    Write(mProject, WithWalls(test_support::ReadBytes(mProject), {}, {House(100, 140, 100)}));
    ASSERT_TRUE(Load()) << mWrapper.mProblem;
    ASSERT_FALSE(mWrapper.mElementProblems.empty());
    EXPECT_EQ(mWrapper.mElementProblems.back(),
              Format(msg8432b, {msg8013.Text(), "Stand", kWest + 100, kSouth + 100, kWest, mWrapper.mEast, kSouth,
                                mWrapper.mNorth}));
}

// A building with a corner off the terrain is named as the walls are, at its first corner
// outside; the library leaves it out of the buildings, as the run does.
TEST_F(ReliefWrapperTest, ABuildingWithACornerOffTheTerrainIsNamed)
{
    std::string buildings = test_support::ReadBytes(mProj + "bldg.txt");
    const std::size_t end = buildings.rfind("END\r\n");
    buildings.insert(end, "C\tNO\t101\tDorf\tRandweg 3\tII\t9999\tWeiler\tWohnen\r\n" + Square(100, 505, 10, "10") +
                              "END\r\n");
    Write(mProj + "bldg.txt", buildings);
    ASSERT_TRUE(Load()) << mWrapper.mProblem;
    // The second corner (100 / 515) is the first one north of the terrain's 51 cells.
    const std::vector<std::string> named{Format(msg8432a, {msg8016.Text(), "C", 2, kWest + 100, kSouth + 515, kWest,
                                                           mWrapper.mEast, kSouth, mWrapper.mNorth})};
    EXPECT_EQ(mWrapper.mBuildingProblems, named);
    EXPECT_TRUE(mWrapper.mElementProblems.empty());
    EXPECT_EQ(mWrapper.mBuildingList.size(), 1u);
}

// A point off the terrain is named as the user wrote it, in the Swiss frame he wrote it in,
// as every refusal of a point off the map names it: a project and a building file in LV95 on
// this LV03 terrain (LV95 is LV03 moved by 2 000 000 m east and 1 000 000 m north). The
// terrain's heights cover its 51 cells of 10 m from its corner at 600000 / 200000.
TEST_F(ReliefWrapperTest, APointOffTheTerrainIsNamedAsWrittenInTheOtherFrame)
{
    constexpr double kEastLV95 = 2000000, kNorthLV95 = 1000000;
    const auto lv95 = [&](double x, double y) {
        return FormatG(kWest + kEastLV95 + x) + "\t" + FormatG(kSouth + kNorthLV95 + y);
    };
    const double west = 600000, east = 600000 + 51 * 10, south = 200000, north = 200000 + 51 * 10;
    const auto pointNamed = [&](const Alangu& kind, const char* name, int point, double x, double y) {
        return Format(msg8432a, {kind.Text(), name, point, x, y, west, east, south, north});
    };
    const Element mauer{"NAME\tMauer", "OBERFLTYP\t101", "KOOR\t2", "\t" + lv95(-10, 230) + "\t3",
                        "\t" + lv95(300, 230) + "\t3"};
    const Element stand{"NAME\tStand",        "BASEL\t" + lv95(300, 5) + "\t3", "BASER\t" + lv95(320, 5),
                        "TIEFE\t10",          "FIRSTX\t5",                      "FIRSTH\t5",
                        "BLENDELX\t0",        "BLENDELH\t0",                    "BLENDERX\t0",
                        "BLENDERH\t0",        "OBERFLTYPHAUS\t101",             "OBERFLTYPBLENDEL\t101",
                        "OBERFLTYPBLENDER\t101"};
    std::string buildings = test_support::ReadBytes(mProj + "bldg.txt");
    std::string corners;
    for (const auto& [x, y] : {std::pair{100.0, 505.0}, {100.0, 515.0}, {110.0, 515.0}, {110.0, 505.0}})
        corners += lv95(x, y) + "\t10\r\n";
    buildings.insert(buildings.rfind("END\r\n"),
                     "C\tNO\t101\tDorf\tRandweg 3\tII\t9999\tWeiler\tWohnen\r\n" + corners + "END\r\n");
    Write(mProj + "bldg.txt", buildings);
    Write(mProject, WithWalls(test_support::ReadBytes(mProject), {mauer}, {stand}));
    ASSERT_TRUE(Load()) << mWrapper.mProblem;
    ASSERT_FALSE(mWrapper.mIsLV95);
    // The obstacle's first point 10 m west of the terrain; the house's back 5 m south of it
    // (its base line 5 m north of the edge, 10 m deep); the building's second corner 15 m
    // north of it.
    const std::vector<std::string> walls{
        pointNamed(msg8015, "Mauer", 1, 2600000 - 10, 1200000 + 230),
        Format(msg8432b, {msg8013.Text(), "Stand", 2600000 + 300, 1200000 - 5, west, east, south, north})};
    EXPECT_EQ(mWrapper.mElementProblems, walls);
    const std::vector<std::string> building{pointNamed(msg8016, "C", 2, 2600000 + 100, 1200000 + 515)};
    EXPECT_EQ(mWrapper.mBuildingProblems, building);
}

TEST(ReliefWrapperRoutines, FootPointsAgainstBruteForce)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coord(-50, 50);
    for (int k = 0; k < 200; ++k) {
        SCOPED_TRACE(k);
        const CV2_A a{coord(random), coord(random)};
        const CV2_A b{coord(random), coord(random)};
        const CV2_A p{coord(random), coord(random)};
        // The nearest of 20001 points of the segment.
        double best = 1e300;
        CV2_A nearest;
        for (int i = 0; i <= 20000; ++i) {
            const double t = i / 20000.0;
            const CV2_A q{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
            const double d = std::hypot(p.x - q.x, p.y - q.y);
            if (d < best) {
                best = d;
                nearest = q;
            }
        }
        double dist = 0;
        const CV2_A got = DistToSegment_A(p, a, b, dist);
        const double step = std::hypot(b.x - a.x, b.y - a.y) / 20000;
        EXPECT_NEAR(dist, best, step);
        EXPECT_NEAR(got.x, nearest.x, step + 1e-9);
        EXPECT_NEAR(got.y, nearest.y, step + 1e-9);

        // The line through a along d, and the normal through a: the nearest of their
        // points from -200 to 200 (1 cm apart) to p.
        const CV2_A d{b.x - a.x, b.y - a.y};
        const double len = std::hypot(d.x, d.y);
        const CV2_A n{-d.y / len, d.x / len};
        double bestLine = 1e300, bestNormal = 1e300;
        CV2_A onNormal;
        for (int i = -20000; i <= 20000; ++i) {
            const double s = i / 100.0;
            bestLine = std::min(bestLine, std::hypot(p.x - (a.x + s * d.x / len),
                                                     p.y - (a.y + s * d.y / len)));
            const CV2_A q{a.x + s * n.x, a.y + s * n.y};
            const double dn = std::hypot(p.x - q.x, p.y - q.y);
            if (dn < bestNormal) {
                bestNormal = dn;
                onNormal = q;
            }
        }
        double normal = 0;
        const CV2_A got2 = NormalPoint_A(a, p, d, normal);
        EXPECT_NEAR(normal, bestLine, 0.01);
        EXPECT_NEAR(got2.x, onNormal.x, 0.01);
        EXPECT_NEAR(got2.y, onNormal.y, 0.01);
    }
    double dist = 0;
    const CV2_A beyond = DistToSegment_A(CV2_A{13, 4}, CV2_A{0, 0}, CV2_A{10, 0}, dist);
    EXPECT_EQ(beyond.x, 10);
    EXPECT_EQ(dist, 5);
    const CV2_A zero = DistToSegment_A(CV2_A{3, 4}, CV2_A{0, 0}, CV2_A{0, 0}, dist);
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(dist, 5);
    const CV2_A same = NormalPoint_A(CV2_A{0, 0}, CV2_A{3, 4}, CV2_A{0, 0}, dist);
    EXPECT_EQ(same.x, 3);
    EXPECT_EQ(dist, 5);
    EXPECT_TRUE(IsInsidePolygon_A({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 5, 5));
    EXPECT_FALSE(IsInsidePolygon_A({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 15, 5));
}

class ParameterPathTest : public test_support::RunFoldersTest {
protected:
    ParameterPathTest() : RunFoldersTest("parameter-path") {}
};

TEST_F(ParameterPathTest, FromThePathFiles)
{
    const std::string kernel = mRoot + "kernel/";
    std::filesystem::create_directories(kernel);
    Write(mProg + "Paths.txt", mProj + "site.wlp\r\n" + kernel + "quarvel_Kernel\r\n");
    std::string path = "old";
    GetParameterPathFrom(mProg, path);
    EXPECT_EQ(path, "") << "no PathsQuarvel.txt in the kernel folder";

    Write(kernel + "PathsQuarvel.txt", "Waffen Waffen.txt\r\nParameter param.txt\r\n");
    GetParameterPathFrom(mProg, path);
    EXPECT_EQ(path, mProj + "param.txt");
    Write(kernel + "PathsQuarvel.txt", "Parameter " + mRoot + "shared/param.txt\r\n");
    GetParameterPathFrom(mProg, path);
    EXPECT_EQ(path, mRoot + "shared/param.txt") << "an absolute value stands alone";
    // A path file the kernel does not read names no parameter file for the front end either.
    std::filesystem::permissions(kernel + "PathsQuarvel.txt", std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::add);
    path = "old";
    GetParameterPathFrom(mProg, path);
    EXPECT_EQ(path, "") << "a path file everyone may write";
    std::filesystem::permissions(kernel + "PathsQuarvel.txt", std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);

    Write(mProg + "Paths.txt", mRoot + "gone/site.wlp\r\n" + kernel + "quarvel_Kernel\r\n");
    GetParameterPathFrom(mProg, path);
    EXPECT_EQ(path, "") << "the project folder does not exist";
    std::filesystem::remove(mProg + "Paths.txt");
    GetParameterPathFrom(mProg, path);
    EXPECT_EQ(path, "");
}

TEST_F(ParameterPathTest, ProgramDirAndVersion)
{
    CReliefWrapper wrapper;
    std::filesystem::create_directories(mRoot + "a/b");
    Write(mRoot + "a/b/quarvel_Kernel", "");
    std::string found;
    EXPECT_TRUE(wrapper.FindProgramDir(mRoot, found));
    EXPECT_EQ(found, mRoot + "a/b/");
    EXPECT_FALSE(wrapper.FindProgramDir(mProj, found));
    std::string text;
    wrapper.GetVersionInfo(text);
    EXPECT_EQ(text.rfind("quarvel_Kernel ", 0), 0u) << text;
    EXPECT_NE(text.find(msg4251.Text()), std::string::npos);
    EXPECT_EQ(text.back(), '.');
}

} // namespace
