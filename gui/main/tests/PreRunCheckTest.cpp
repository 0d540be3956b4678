// The browser's side of the wall check and the frame alignment on a small form registered by
// the test (receivers, sources, shooting houses, screens, obstacles, buildings and the noise
// map) and small projects read by the browser model. The walls are those of the relief
// facade's fictional project (building "A", the walls "Mauer" and "Hecke"); the expected
// coordinates are the file's values shifted by the frame offsets written out here.
#include "gui/main/PreRunCheck.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenuBar>
#include <QTabWidget>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/Globals.h"
#include "foundation/UiServices.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/dhm_new_map_b.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/QelKoor_b.h"
#include "gui/dataentry/QelPoly_b.h"
#include "gui/dataentry/QelPrefs_b.h"
#include "gui/dataentry/QelReg_b.h"
#include "gui/dataentry/QelRegister.h"
#include "gui/dataentry/QelString_b.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "platform/tests/support/TempFolder.h"
#include "terrain/facade/tests/support/FacadeProject.h"

namespace {

namespace fs = std::filesystem;
using test_support::ScriptedUi;
using test_support::TempFolder;

const std::string M = "\xA8";
constexpr double kDx = 2000000;
constexpr double kDy = 1000000;
const std::string kEnd = " \n\r";

// The test form: one page per group the checks read, with the fields they use.
struct RForm {
    QMainWindow window;
    QTabWidget* pages = nullptr;
    TQelPrefs_b prefs;

    RForm()
    {
        QMenuBar* bar = window.menuBar();
        bar->addMenu("&Datei");
        pages = new QTabWidget(&window);
        window.setCentralWidget(pages);
        prefs.PageControl = pages;
        prefs.MainMenu = bar;
        prefs.Filter = "*.wlp|*.WLP";
        prefs.DefaultExt = "wlp";
    }

    QWidget* Page(const char* key, bool rw)
    {
        auto* page = new QWidget;
        pages->addTab(page, key);
        auto* reg = new TQelReg_b(page);
        reg->nDanKey = key;
        reg->nRW = rw;
        QelRegisterPage(page, reg);
        auto* name = new TQelString_b(page);
        name->nDanKey = "Name";
        QelRegisterString(name);
        return page;
    }
    static void Koor(QWidget* page, const char* key, bool hasZ)
    {
        auto* koor = new TQelKoor_b(page);
        koor->nDanKey = key;
        koor->nHasZ = hasZ;
        QelRegisterKoor(koor);
    }
    static void Poly(QWidget* page)
    {
        auto* poly = new TQelPoly_b(page);
        poly->nDanKey = "Koor";
        poly->nHasZ = true;
        poly->nHasH = true;
        poly->nRW = true;
        QelRegisterPoly(poly);
    }

    void Register()
    {
        QelRegisterBegin(pages, &prefs);
        QWidget* receivers = Page("Empfangspunkt", true);
        Koor(receivers, "Koor", true);
        QWidget* sources = Page("Quelle", true);
        Koor(sources, "Koor", true);
        Koor(sources, "Ziel", true);
        QWidget* houses = Page("Sch\xFCtzenhaus", true);
        Koor(houses, "BaseL", true);
        Koor(houses, "BaseR", false);
        Poly(Page("Hochblende", true));
        Poly(Page("Hindernis", true));
        Poly(Page("Gebaeude", false));
        Poly(Page("L\xE4rmkarte", true));
        QelRegisterEnd();
    }
};

// One group of a project file: element lines "KEY\tvalue" (a text value gets the closing
// marker), point lines beginning with TAB.
std::string Group(const std::string& key, const std::vector<std::vector<std::string>>& elements)
{
    std::string text = "\r\n" + M + M + M + key + "\r\n" + M + "N" + M + "\t" + std::to_string(elements.size()) + "\r\n";
    for (const auto& element : elements) {
        text += "\r\n" + M + M + key + "\r\n";
        for (const std::string& line : element) {
            if (line[0] == '\t') {
                text += line + "\r\n";
                continue;
            }
            const std::size_t tab = line.find('\t');
            const std::string field = line.substr(0, tab);
            text += M + field + M + line.substr(tab) + (field == "Name" ? M : "") + "\r\n";
        }
    }
    return text;
}

std::string Project(const std::string& groups)
{
    return "// Projektdatei\r\n\r\n" + M + "Start" + M + "\r\n" + groups;
}

class PreRunCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        gLang = 0;
        fs::create_directories(mTemp.Path() / "bin");
        fs::create_directories(mTemp.Path() / "Proj");
        SetPathsFileFolder(mTemp.File("bin/"));
        mTemp.Write("bin/Paths.txt", mTemp.File("Proj/") + "\r\n" + mTemp.File("bin/") + "\r\n");
        mForm = std::make_unique<RForm>();
        mForm->Register();
    }
    void TearDown() override
    {
        CQelBrowser::Instance().SetProjectFile("");
        CQelBrowser::Instance().Groups().clear();
        gQuarvelInputsWrapper.reset();
        mForm.reset();
        SetPathsFileFolder("");
        gLang = 0;
    }

    CQelBrowser& Browser() { return CQelBrowser::Instance(); }
    // The reader wants every written group: those the text lacks are added empty.
    void Load(std::string groups)
    {
        for (const char* key : {"Empfangspunkt", "Quelle", "Sch\xFCtzenhaus", "Hochblende", "Hindernis", "L\xE4rmkarte"})
            if (groups.find(M + M + M + key + "\r\n") == std::string::npos)
                groups += Group(key, {});
        ScriptedUi quiet;
        Browser().Load(mTemp.Write("Proj/p.wlp", Project(groups)));
    }
    CQelSubKoor& Koor(const std::string& group, std::size_t element, const std::string& key)
    {
        CQelGroup* g = Browser().FindGroup(group);
        EXPECT_NE(g, nullptr) << group;
        auto* field = dynamic_cast<CQelSubKoor*>(CQelBrowser::FindField(g->Elements().at(element).get(), key));
        EXPECT_NE(field, nullptr) << key;
        return *field;
    }
    AV4 Polygon(const std::string& group, std::size_t element = 0)
    {
        AV4 points;
        CQelGroup* g = Browser().FindGroup(group);
        CQelBrowser::FindField(g->Elements().at(element).get(), "Koor")->GetPoly(points);
        return points;
    }

    TempFolder mTemp;
    std::unique_ptr<RForm> mForm;
};

// An LV95 project: two named receivers and one without a name, one never placed; a source
// whose target is still at 0, 0; a shooting house; a screen, an obstacle, the noise map.
const std::string kLv95Groups =
    Group("Empfangspunkt", {{"Name\tEP1", "Koor\t2600010\t1200020\t4"},
                            {"Name\tEP2", "Koor\tNAN\tNAN\tNAN"},
                            {"Name\t", "Koor\t2600030\t1200030\t4"}}) +
    Group("Quelle", {{"Name\tQ1", "Koor\t2600040\t1200050\t1.5", "Ziel\t0\t0\t0"}}) +
    Group("Sch\xFCtzenhaus", {{"Name\tStand", "BaseL\t2600050\t1200060\t3", "BaseR\t2600070\t1200060"}}) +
    Group("Hochblende", {{"Name\tH", "Koor\t2", "\t2600001\t1200002\t3\t0", "\t2600003\t1200004\t3\t0"}}) +
    Group("Hindernis", {{"Name\t", "Koor\t1", "\t2600005\t1200006\t2\t0"}}) +
    Group("L\xE4rmkarte", {{"Name\tKarte", "Koor\t2", "\t2600000\t1200000\t0\t0", "\t2600100\t1200100\t0\t0"}});

TEST_F(PreRunCheckTest, Lv95ProjectOnAnLv03Model)
{
    Load(kLv95Groups);
    CDhmNewMap lv03;
    lv03.Create(600000, 200100, 600100, 200000, 500);
    std::string list = "old";
    ASSERT_TRUE(AlignCoordinateFrames(Browser(), &lv03, list));
    EXPECT_EQ(list, "Empfangspunkt; Quelle; Sch\xFCtzenhaus; Hochblende; Hindernis; L\xE4rmkarte");

    EXPECT_EQ(Koor("Empfangspunkt", 0, "Koor").X(), 2600010 - kDx);
    EXPECT_EQ(Koor("Empfangspunkt", 0, "Koor").Y(), 1200020 - kDy);
    EXPECT_EQ(Koor("Empfangspunkt", 0, "Koor").H(), 4) << "the height stays";
    EXPECT_FALSE(Koor("Empfangspunkt", 1, "Koor").Valid()) << "a receiver nobody placed gets no position";
    EXPECT_EQ(Koor("Empfangspunkt", 2, "Koor").X(), 2600030) << "an unnamed receiver stays";
    EXPECT_EQ(Koor("Quelle", 0, "Koor").X(), 2600040 - kDx);
    EXPECT_EQ(Koor("Quelle", 0, "Ziel").X(), 0) << "the target at 0, 0 stays";
    EXPECT_EQ(Koor("Quelle", 0, "Ziel").Y(), 0);
    EXPECT_EQ(Koor("Sch\xFCtzenhaus", 0, "BaseL").Y(), 1200060 - kDy);
    EXPECT_EQ(Koor("Sch\xFCtzenhaus", 0, "BaseL").H(), 3);
    EXPECT_EQ(Koor("Sch\xFCtzenhaus", 0, "BaseR").X(), 2600070 - kDx);
    EXPECT_EQ(Polygon("Hochblende")[1].x, 2600003 - kDx);
    EXPECT_EQ(Polygon("Hochblende")[1].z, 3);
    EXPECT_EQ(Polygon("Hindernis")[0].y, 1200006 - kDy) << "polygons move whatever their name";
    EXPECT_EQ(Polygon("L\xE4rmkarte")[1].x, 2600100 - kDx);

    // The current elements show the new values: a commit does not bring the old ones back.
    for (CQelGroup& group : Browser().Groups())
        group.CommitCurrent();
    EXPECT_EQ(Koor("Empfangspunkt", 0, "Koor").X(), 2600010 - kDx);
    EXPECT_EQ(Koor("Quelle", 0, "Koor").Y(), 1200050 - kDy);

    // Now aligned: nothing more to do.
    EXPECT_FALSE(AlignCoordinateFrames(Browser(), &lv03, list));
    EXPECT_EQ(list, "");
}

TEST_F(PreRunCheckTest, WithoutATerrainModelNothingChanges)
{
    Load(kLv95Groups);
    std::string list = "old";
    EXPECT_FALSE(AlignCoordinateFrames(Browser(), nullptr, list));
    EXPECT_EQ(list, "");
    EXPECT_EQ(Koor("Empfangspunkt", 0, "Koor").X(), 2600010);
    CDhmNewMap lv95;
    lv95.Create(2600000, 1200100, 2600100, 1200000, 500);
    EXPECT_FALSE(AlignCoordinateFrames(Browser(), &lv95, list)) << "already in the model's frame";
    EXPECT_EQ(list, "");
}

TEST_F(PreRunCheckTest, PlanPointsInElementOrder)
{
    Load(Group("Empfangspunkt", {{"Name\tA", "Koor\t1\t2\t3"}, {"Name\tB", "Koor\tNAN\tNAN\tNAN"}}) +
         Group("Quelle", {{"Name\tQ", "Koor\t4\t5\t6", "Ziel\t7\t8\t9"}, {"Name\tR", "Koor\t10\t11\t12", "Ziel\t0\t0\t0"}}));
    std::vector<CV3_A> muzzles{{1, 1, 1}}, targets, receivers;
    CollectPlanPoints3D(Browser(), muzzles, targets, receivers);
    ASSERT_EQ(muzzles.size(), 2u);
    ASSERT_EQ(targets.size(), 2u);
    ASSERT_EQ(receivers.size(), 2u);
    EXPECT_EQ(muzzles[1].x, 10);
    EXPECT_EQ(muzzles[1].z, 12);
    EXPECT_EQ(targets[0].y, 8);
    EXPECT_EQ(receivers[0].z, 3);
    EXPECT_TRUE(std::isnan(receivers[1].x)) << "an unset receiver is no place";
}

class PreRunWallCheckTest : public PreRunCheckTest {
protected:
    void SetUp() override
    {
        PreRunCheckTest::SetUp();
        fs::create_directories(mTemp.Path() / "fprog");
        fs::create_directories(mTemp.Path() / "fproj");
        const facade_test::FacadeProject facade =
            facade_test::WriteFacadeProject(mTemp.File("fprog/"), mTemp.File("fproj/"));
        ScriptedUi quiet;
        gQuarvelInputsWrapper = std::make_unique<CReliefWrapper>();
        std::string problem;
        ASSERT_TRUE(gQuarvelInputsWrapper->LoadProject(facade.kernel, facade.project, problem)) << problem;
    }
    // A point of the facade's local layout in the project's text.
    static std::string At(double x, double y, double h)
    {
        return facade_test::Abs(x, y) + "\t" + FormatG(h);
    }
};

TEST_F(PreRunWallCheckTest, MuzzleNearAWallAsksTargetsNever)
{
    // The muzzle 5 cm east of building A; its target on the wall "Mauer"; the receiver E on
    // the wall "Mauer" too, below its 3 m top, and the receiver F 4 cm from building A. Each
    // point's line names it, so that the user knows which one to move.
    Load(Group("Empfangspunkt", {{"Name\tE", "Koor\t" + At(300.02, 250, 2)},
                                 {"Name\tFrei", "Koor\t" + At(100, 100, 2)},
                                 {"Name\tF", "Koor\t" + At(205, 250.04, 4)}}) +
         Group("Quelle", {{"Name\tQ", "Koor\t" + At(210.05, 245, 1.5), "Ziel\t" + At(300, 245, 1)}}));
    const std::string muzzle = msg8088.Text() + "Q" + kEnd + msg8089.Text() + "A" + kEnd;
    const std::string receiver = msg8091.Text() + "E" + kEnd + msg8090.Text() + "Mauer" + kEnd + msg8091.Text() +
                                 "F" + kEnd + msg8089.Text() + "A" + kEnd;
    const struct {
        const char* name;
        bool raster;
        int32_t answer;
        bool goOn;
        std::string question;
    } rows[] = {
        {"point run, Yes", false, mrYes, true, msg8092.Text() + kEnd + muzzle + receiver},
        {"point run, No", false, mrNo, false, msg8092.Text() + kEnd + muzzle + receiver},
        {"raster run: the receivers are the raster's", true, mrNo, false, msg8092.Text() + kEnd + muzzle},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedUi ui({row.answer});
        EXPECT_EQ(CheckBeforeRun(Browser(), row.raster), row.goOn);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, row.question);
        EXPECT_EQ(ui.boxes[0].caption, msg8486.Text());
    }

    // Only the target on a wall: no question.
    Load(Group("Empfangspunkt", {{"Name\tE", "Koor\tNAN\tNAN\tNAN"}}) +
         Group("Quelle", {{"Name\tQ", "Koor\t" + At(100, 100, 1.5), "Ziel\t" + At(300, 245, 1)}}));
    ScriptedUi none;
    EXPECT_TRUE(CheckBeforeRun(Browser(), false));
    EXPECT_TRUE(none.boxes.empty());
    // Without the facade no wall is known.
    gQuarvelInputsWrapper.reset();
    Load(Group("Quelle", {{"Name\tQ", "Koor\t" + At(210.05, 245, 1.5), "Ziel\t0\t0\t0"}}));
    EXPECT_TRUE(CheckBeforeRun(Browser(), false));
    EXPECT_TRUE(none.boxes.empty());
}

} // namespace
