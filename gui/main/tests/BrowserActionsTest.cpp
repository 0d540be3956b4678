// The element browser's handlers on the real form, offscreen, with a small fictional project
// read by the browser model (receivers, sources, three shooting houses, a meteo situation) and
// one building copied in from the relief facade's list, as an open does. Buttons are clicked,
// texts typed and boxes answered by the test's user interface; expected positions are worked
// out here from the geometry (angles, sin and cos), not from the code's own formulas.
#include "gui/main/Browser.h"

#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/BrowserSchema.h"
#include "gui/dataentry/MapEditState.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/QelKoor_b.h"
#include "gui/dataentry/QelReal_b.h"
#include "gui/dataentry/QelString_b.h"
#include "gui/dataentry/QtColors.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/tests/support/BoxSetsOffUi.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/maps/GrPlotWin.h"
#include "gui/main/Frmmoreinfo.h"
#include "platform/tests/support/TempFolder.h"
#include "terrain/facade/Reliefwrapper.h"

namespace {

using test_support::ScriptedUi;

const std::string M = "\xA8";
constexpr double X0 = 600000;
constexpr double Y0 = 200000;
const std::string kHouses = "Sch\xFCtzenhaus";
const std::string kRef = "Geb\xE4ude";
const std::string kBuilding = "B17;Hauptstrasse 1";
// Coordinates near 600 000 carry about 1e-10 of rounding; positions are compared to 1e-6 m.
constexpr double kTol = 1e-6;

std::string Num(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}
// Field lines of a project element: a text (with its closing marker) and a plain value.
std::string T(const std::string& key, const std::string& value) { return M + key + M + "\t" + value + M; }
std::string V(const std::string& key, const std::string& value) { return M + key + M + "\t" + value; }
std::string P3(const std::string& key, double x, double y, double h)
{
    return V(key, Num(x) + "\t" + Num(y) + "\t" + Num(h));
}

// A comment field (none written here).
std::string C() { return "#" + M + "Bemerkung" + M + "\t" + M; }

std::vector<std::string> Receiver(const char* name, const char* reference, const std::string& koor)
{
    return {T("Name", name), C(), T("Geb\xE4ude", reference), koor};
}
std::vector<std::string> Source(const char* name, const std::string& muzzle, const std::string& target)
{
    return {T("Name", name), C(), muzzle, target, T("Waffe", "")};
}
std::vector<std::string> Meteo(const char* name, const char* file)
{
    return {T("Name", name), C(), T("MeteoFile", file), V("Windrichtung", "270"), V("Haeuf_Tag", "0.5"),
            V("Haeuf_Abend", "0.3"), V("Haeuf_Nacht", "0.2"), V("Temp_10m", "15"), V("RF_10m", "70")};
}
const std::vector<std::string> kGlobal{T("Topo", ""), "#" + M + "Topo2" + M + "\t" + M, "#" + M + "Topo3" + M + "\t" + M,
                                       T("Kartenbild", ""), "#" + M + "Bild2" + M + "\t" + M,
                                       "#" + M + "Bild3" + M + "\t" + M, T("Prim\xE4rfl\xE4" "chen", ""),
                                       T("Gebaeude", ""), C()};

std::string ProjectGroup(const std::string& key, const std::vector<std::vector<std::string>>& elements)
{
    std::string text = "\r\n" + M + M + M + key + "\r\n" + M + "N" + M + "\t" + std::to_string(elements.size()) + "\r\n";
    for (const auto& element : elements) {
        text += "\r\n" + M + M + key + "\r\n";
        for (const std::string& line : element)
            text += line + "\r\n";
    }
    return text;
}

// A shooting house by its front corners (the controls show coordinates to the centimetre, so
// the corners are whole centimetres); what its outline must be, worked out from the direction
// of the firing line (left to right corner) turned by 90 degrees to the left: forward.
struct RHouse {
    const char* name;
    double lx, ly, h;
    double rx, ry;
    double depth, leftX, leftH, rightX, rightH;

    double Angle() const { return std::atan2(ry - ly, rx - lx); }
    CV2 Along() const { return {std::cos(Angle()), std::sin(Angle())}; }
    CV2 Forward() const { return {std::cos(Angle() + std::numbers::pi / 2), std::sin(Angle() + std::numbers::pi / 2)}; }
    std::vector<std::string> Element() const
    {
        return {T("Name", name),          "#" + M + "Bemerkung" + M + "\t" + M, P3("BaseL", lx, ly, h),
                V("BaseR", Num(rx) + "\t" + Num(ry)),
                V("Tiefe", Num(depth)),   V("FirstX", "2"),
                V("FirstH", "4"),         V("BlendeLX", Num(leftX)),
                V("BlendeLH", Num(leftH)), V("BlendeRX", Num(rightX)),
                V("BlendeRH", Num(rightH)), T("OberflTypHaus", "101"),
                T("OberflTypBlendeL", "101"), T("OberflTypBlendeR", "101")};
    }
    AV4 Outline() const
    {
        const CV2 f = Forward();
        return {{rx + rightX * f.x, ry + rightX * f.y, rightH, 0},
                {rx - depth * f.x, ry - depth * f.y, h, 0},
                {lx - depth * f.x, ly - depth * f.y, h, 0},
                {lx + leftX * f.x, ly + leftX * f.y, leftH, 0},
                {lx, ly, h, 0},
                {rx, ry, h, 0}};
    }
};

// Firing lines towards north-east (12 m), north (6 m) and south-west (10 m).
const RHouse kStand{"Stand", X0 + 100, Y0 + 100, 2.5, X0 + 109.6, Y0 + 107.2, 8, 4, 3, 5, 3.5};
const RHouse kSecond{"Nord", X0 + 160, Y0 + 100, 1.5, X0 + 160, Y0 + 106, 5, 2, 2.5, 3, 2.8};
const RHouse kThird{"Alt", X0 + 300, Y0 + 300, 0.5, X0 + 294, Y0 + 292, 7, 1, 2, 1.5, 2.2};

// Building "B17" occupies x 200..210, y 240..250.
constexpr double kWallWest = X0 + 200;
constexpr double kWallSouth = Y0 + 240;

class BrowserActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        gLang = 0;
        mMenu = std::make_unique<QMenuBar>();
        mForm = std::make_unique<TBrowser>(nullptr, mMenu.get(), nullptr, mTemp.Folder());
        Load();
        FillBuilding();
    }
    void TearDown() override
    {
        FormMoreInfo = nullptr;
        mMoreInfo.reset();
        mForm.reset();
        Model().SetProjectFile("");
        Model().Groups().clear();
        gQuarvelInputsWrapper.reset();
    }

    static CQelBrowser& Model() { return CQelBrowser::Instance(); }

    void Load()
    {
        const std::string groups =
            ProjectGroup("Globale_Daten", {kGlobal}) +
            ProjectGroup("Empfangspunkt", {Receiver("E1", "b17", P3("Koor", X0 + 175, Y0 + 245, 4)),
                                           Receiver("E2", "B17", P3("Koor", X0 + 201, Y0 + 238.5, 1.5)),
                                           Receiver("", "B17", P3("Koor", X0 + 209, Y0 + 238.5, 1.5)),
                                           Receiver("E4", "", P3("Koor", X0 + 205, Y0 + 238.5, 1.5)),
                                           Receiver("E5", "B17", V("Koor", "NaN\tNaN\tNaN"))}) +
            ProjectGroup("Quelle", {Source("Q1", P3("Koor", X0 + 105, Y0 + 104, 1.6), P3("Ziel", X0 + 400, Y0 + 350, 0)),
                                    Source("Q2", P3("Koor", X0 + 10, Y0 + 10, 1.5), P3("Ziel", X0 + 20, Y0 + 30, 0))}) +
            ProjectGroup(kHouses, {kStand.Element(), kSecond.Element(), kThird.Element()}) +
            ProjectGroup("Hochblende", {}) + ProjectGroup("Hindernis", {}) + ProjectGroup("L\xE4rmkarte", {}) +
            ProjectGroup("Meteosituation", {Meteo("Sommer", "/daten/meteo/sommer.txt"),
                                            Meteo("Winter", "C:\\Meteo\\winter.txt"), Meteo("Lokal", "lokal.txt")});
        const std::string file = mTemp.Folder() + "site.wlp";
        ASSERT_TRUE(test_support::WriteBytes(file, "// Projektdatei\r\n\r\n" + M + "Start" + M + "\r\n" + groups));
        ScriptedUi quiet;
        Model().Load(file);
        // E5 is not placed yet: the one box is the calculation's verdict, naming the file.
        ASSERT_EQ(quiet.boxes.size(), 1u);
        EXPECT_TRUE(quiet.boxes[0].text.starts_with(msgBadErrReading.Text() + file + "; "));
        EXPECT_TRUE(quiet.boxes[0].text.ends_with("\n" + msg8427c.Text()));
        ASSERT_EQ(Group(1).Elements().size(), 5u);
    }
    // The building as the facade's list hands it to the browser after an open.
    void FillBuilding()
    {
        gQuarvelInputsWrapper = std::make_unique<CReliefWrapper>();
        RBuilding_A b;
        b.Name = kBuilding;
        b.SurfaceType = 101;
        // A closed ring, as the GIS files give building outlines.
        for (const auto& [x, y] :
             {std::pair{200.0, 240.0}, {200.0, 250.0}, {210.0, 250.0}, {210.0, 240.0}, {200.0, 240.0}})
            b.Outline.push_back(CV4b_A{X0 + x, Y0 + y, 10, 0, false});
        b.A1 = "Dorf";
        b.A2 = "Hauptstrasse 1";
        b.A3 = "II";
        b.A4 = "9999";
        b.A5 = "Weiler";
        b.A6 = "Wohnen";
        gQuarvelInputsWrapper->mBuildingList.push_back(b);
        Model().FillBuildings();
        Model().UpdateMap();
    }

    CQelGroup& Group(uint32_t page) { return *Model().GetGroup(page); }
    CQelSub& Field(uint32_t page, std::size_t element, const std::string& key)
    {
        CQelSub* field = CQelBrowser::FindField(Group(page).Elements().at(element).get(), key);
        EXPECT_NE(field, nullptr) << key;
        return *field;
    }
    CV4 Point(uint32_t page, std::size_t element, const std::string& key = "Koor")
    {
        CV4 p;
        Field(page, element, key).GetV4(p);
        return p;
    }
    std::string Text(uint32_t page, std::size_t element, const std::string& key)
    {
        std::string text;
        Field(page, element, key).GetString(text);
        return text;
    }
    AV4 Outline(std::size_t house)
    {
        AV4 points;
        Field(3, house, "KoorSch").GetPoly(points);
        return points;
    }
    void Click(const char* button) { mForm->findChild<QPushButton*>(button)->click(); }
    template <class T>
    T* Control(const char* name)
    {
        T* control = mForm->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void ShowMoreInfo()
    {
        mMoreInfo = std::make_unique<TFormMoreInfo>();
        FormMoreInfo = mMoreInfo.get();
        FormMoreInfo->mShownOnDemand = true;
        FormMoreInfo->show();
    }

    test_support::TempFolder mTemp{"browseractions"};
    std::unique_ptr<QMenuBar> mMenu;
    std::unique_ptr<TBrowser> mForm;
    std::unique_ptr<TFormMoreInfo> mMoreInfo;
};

void ExpectOutline(const AV4& actual, const AV4& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, kTol);
        EXPECT_NEAR(actual[i].y, expected[i].y, kTol);
        EXPECT_NEAR(actual[i].z, expected[i].z, kTol);
        EXPECT_EQ(actual[i].w, 0);
    }
}

// ---- routines for the main window

TEST_F(BrowserActionsTest, ResetAllGroupsLeavesOneEmptyElementEach)
{
    Model().ChangePage(1);
    Model().NextElement();
    mForm->ResetAllGroups();
    for (uint32_t page = 0; page < Model().Groups().size(); ++page) {
        SCOPED_TRACE(page);
        ASSERT_EQ(Group(page).Elements().size(), 1u);
        EXPECT_EQ(Group(page).CurrentIndex(), 0u);
        EXPECT_TRUE(Group(page).Elements()[0]->IsEmpty());
    }
    EXPECT_EQ(Control<TQelString_b>("QelString2")->Text(), "");
}

TEST_F(BrowserActionsTest, MeteoFilesLoseTheirFolders)
{
    mForm->StripMeteoFileFolders();
    CQelGroup& meteo = *Model().FindGroup("Meteosituation");
    const char* expected[] = {"sommer.txt", "winter.txt", "lokal.txt"};
    for (std::size_t i = 0; i < 3; ++i) {
        std::string file;
        CQelBrowser::FindField(meteo.Elements()[i].get(), "MeteoFile")->GetString(file);
        EXPECT_EQ(file, expected[i]);
    }
    // The current element shows its stripped name.
    EXPECT_EQ(Control<TQelString_b>("QelString14")->Text(), "sommer.txt");
}

TEST_F(BrowserActionsTest, PlanPointsInElementOrder)
{
    AV2 muzzles{{1, 1}}, targets{{2, 2}}, receivers;
    mForm->CollectPlanPoints(muzzles, targets, receivers);
    ASSERT_EQ(muzzles.size(), 2u);
    ASSERT_EQ(targets.size(), 2u);
    ASSERT_EQ(receivers.size(), 5u);
    EXPECT_EQ(muzzles[0].x, X0 + 105);
    EXPECT_EQ(muzzles[1].y, Y0 + 10);
    EXPECT_EQ(targets[0].x, X0 + 400);
    EXPECT_EQ(targets[1].y, Y0 + 30);
    EXPECT_EQ(receivers[0].x, X0 + 175);
    EXPECT_EQ(receivers[3].y, Y0 + 238.5);
    // A receiver never placed has no position.
    EXPECT_TRUE(std::isnan(receivers[4].x));
}

// ---- shooting houses

TEST_F(BrowserActionsTest, DrawBuildsTheHouseOutlines)
{
    Model().ChangePage(3);
    Click("ButtonDraw");
    ExpectOutline(Outline(0), kStand.Outline());
    ExpectOutline(Outline(1), kSecond.Outline());
    ExpectOutline(Outline(2), kThird.Outline());
    // The outline's vertices follow the two corners among the house's map points.
    EXPECT_EQ(Group(3).Elements()[0]->MapPoints().size(), 8u);

    // The second house loses its firing line: the run stops there, the houses from it on keep
    // the outlines they had, the first is built anew.
    const CV4 left = Point(3, 1, "BaseL");
    Field(3, 1, "BaseR").SetV4(CV4{left.x, left.y, 0, 0});
    Field(3, 2, "Tiefe").SetReal(20);
    RHouse deeper = kStand;
    deeper.depth = 11;
    Control<TQelReal_b>("qelSh3")->SetText("11.00");
    Click("ButtonDraw");
    ExpectOutline(Outline(0), deeper.Outline());
    ExpectOutline(Outline(1), kSecond.Outline());
    ExpectOutline(Outline(2), kThird.Outline());
}

TEST_F(BrowserActionsTest, MuzzleLandsInFrontOfTheFiringLine)
{
    Model().ChangePage(2);
    // Q1 stands about 1 m in front of the first house's firing line; its foot on the line is
    // its projection along the line's direction.
    const CV2 q{X0 + 106.5, Y0 + 106.2};
    const CV2 u = kStand.Along();
    const CV2 f = kStand.Forward();
    const double along = (q.x - kStand.lx) * u.x + (q.y - kStand.ly) * u.y;
    const CV2 foot{kStand.lx + along * u.x, kStand.ly + along * u.y};
    Control<TQelKoor_b>("QelKoor1")->SetText(Num(q.x));
    Control<TQelEdit>("QelKoor1_y")->SetText(Num(q.y));
    ScriptedUi ui;
    Click("ButtonAdjustSrcKoord");
    EXPECT_TRUE(ui.boxes.empty());
    const CV4 muzzle = Point(2, 0);
    EXPECT_NEAR(muzzle.x, foot.x + 0.16 * f.x, kTol);
    EXPECT_NEAR(muzzle.y, foot.y + 0.16 * f.y, kTol);
    EXPECT_EQ(muzzle.w, 1.6) << "the muzzle keeps its height";
    // The controls show the new place (a commit keeps it), ready to be picked on the map.
    Group(2).CommitCurrent();
    EXPECT_NEAR(Point(2, 0).y, foot.y + 0.16 * f.y, 0.005);
    EXPECT_EQ(gMapEditState.Field(), &Field(2, 0, "Koor"));
    // The houses were drawn on the way.
    ExpectOutline(Outline(0), kStand.Outline());
}

TEST_F(BrowserActionsTest, MuzzleFarFromAnyHouseStays)
{
    Model().ChangePage(2);
    Model().NextElement();
    ScriptedUi ui;
    Click("ButtonAdjustSrcKoord");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].kind, EBoxKind::OK);
    EXPECT_EQ(ui.boxes[0].text, msg8093.Text());
    EXPECT_EQ(ui.boxes[0].caption, msg8393.Text());
    EXPECT_EQ(Point(2, 1).x, X0 + 10);
    EXPECT_EQ(Point(2, 1).y, Y0 + 10);
    EXPECT_EQ(gMapEditState.Field(), &Field(2, 1, "Koor"));
}

TEST_F(BrowserActionsTest, EmptiedHouseMeasuresShowZero)
{
    Model().ChangePage(3);
    for (const char* name : {"qelSh3", "qelSh4", "qelSh5"}) {
        SCOPED_TRACE(name);
        auto* edit = Control<TQelReal_b>(name);
        // Typed away by the user ...
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->Text(), "0.00");
        // ... or emptied by code.
        edit->SetText("");
        EXPECT_EQ(edit->Text(), "0.00");
    }
    // Other texts stay as they are.
    Control<TQelReal_b>("qelSh3")->SetText("7.5");
    EXPECT_EQ(Control<TQelReal_b>("qelSh3")->Text(), "7.5");
    Control<TQelReal_b>("qelSh8")->SetText("");
    EXPECT_EQ(Control<TQelReal_b>("qelSh8")->Text(), "");
}

// ---- receivers and buildings

TEST_F(BrowserActionsTest, SingleAlignmentReachesThirtyMetres)
{
    Model().ChangePage(1);
    ScriptedUi ui;
    // E1 lies 25 m west of the building's west wall.
    Click("ButtonNearToBuilding");
    EXPECT_TRUE(ui.boxes.empty());
    const CV4 moved = Point(1, 0);
    EXPECT_NEAR(moved.x, kWallWest - 0.16, kTol);
    EXPECT_NEAR(moved.y, Y0 + 245, kTol);
    EXPECT_EQ(moved.w, 4) << "the height stays";
    EXPECT_EQ(Text(1, 0, kRef), kBuilding);
    EXPECT_EQ(Control<TQelString_b>("QelString9")->Text(), kBuilding);
    EXPECT_EQ(gMapEditState.Field(), &Field(1, 0, "Koor"));
}

TEST_F(BrowserActionsTest, SingleAlignmentFailsFarFromBuildings)
{
    Model().ChangePage(1);
    Control<TQelKoor_b>("QelKoor3")->SetText(Num(X0 + 100));
    ScriptedUi ui;
    Click("ButtonNearToBuilding");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msg8087.Text());
    EXPECT_EQ(ui.boxes[0].caption, msg8393.Text());
    EXPECT_EQ(Point(1, 0).x, X0 + 100);
    EXPECT_EQ(Point(1, 0).y, Y0 + 245);
    EXPECT_EQ(Text(1, 0, kRef), "") << "the reference goes";
    EXPECT_EQ(Control<TQelString_b>("QelString9")->Text(), "");
}

TEST_F(BrowserActionsTest, MassAlignmentOnlyOnYes)
{
    Model().ChangePage(1);
    const auto before = [this] {
        std::vector<CV4> points;
        for (std::size_t i = 0; i < 4; ++i)
            points.push_back(Point(1, i));
        return points;
    }();
    {
        ScriptedUi ui({mrNo});
        Click("ButtonAllNearToBuilding");
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].kind, EBoxKind::YesNo);
        EXPECT_EQ(ui.boxes[0].text, msg8647.Text());
        EXPECT_EQ(ui.boxes[0].caption, msg8646.Text());
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(Point(1, i).x, before[i].x);
            EXPECT_EQ(Point(1, i).y, before[i].y);
        }
        EXPECT_EQ(Text(1, 1, kRef), "B17");
    }
    ScriptedUi ui({mrYes});
    Click("ButtonAllNearToBuilding");
    EXPECT_EQ(ui.boxes.size(), 1u) << "the mass alignment reports nothing";
    // 25 m away: beyond the mass alignment's 2 m.
    EXPECT_EQ(Point(1, 0).x, before[0].x);
    EXPECT_EQ(Text(1, 0, kRef), "b17");
    // 1.5 m south of the south wall: 16 cm outside it, with the building's name.
    EXPECT_NEAR(Point(1, 1).x, X0 + 201, kTol);
    EXPECT_NEAR(Point(1, 1).y, kWallSouth - 0.16, kTol);
    EXPECT_EQ(Text(1, 1, kRef), kBuilding);
    // Without a name, or without a reference: not moved.
    EXPECT_EQ(Point(1, 2).y, before[2].y);
    EXPECT_EQ(Text(1, 2, kRef), "B17");
    EXPECT_EQ(Point(1, 3).y, before[3].y);
}

TEST_F(BrowserActionsTest, MassAlignmentShowsTheCurrentReceiverMoved)
{
    Model().ChangePage(1);
    Model().NextElement();
    ScriptedUi ui({mrYes});
    Click("ButtonAllNearToBuilding");
    EXPECT_EQ(Control<TQelString_b>("QelString9")->Text(), kBuilding);
    Group(1).CommitCurrent();
    EXPECT_NEAR(Point(1, 1).y, kWallSouth - 0.16, 0.005);
    EXPECT_EQ(gMapEditState.Field(), &Field(1, 1, "Koor"));
}

TEST_F(BrowserActionsTest, AwayFromBuildingDropsTheReference)
{
    Model().ChangePage(1);
    Click("ButtonAwayFromBuilding");
    EXPECT_EQ(Text(1, 0, kRef), "");
    EXPECT_EQ(Control<TQelString_b>("QelString9")->Text(), "");
    EXPECT_EQ(Point(1, 0).x, X0 + 175);
    EXPECT_EQ(gMapEditState.Field(), &Field(1, 0, "Koor"));
}

TEST_F(BrowserActionsTest, FindBuildingInfoByReference)
{
    struct Row {
        const char* name;
        const char* reference;
        bool found;
    };
    const Row rows[] = {
        {"identifier in other case", "b17", true},
        {"same address, other identifier", "C4; Hauptstrasse 1", true},
        {"semicolon alone", ";", false},
        {"other building", "B18", false},
        {"empty", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string name = "old";
        std::string info[6] = {"o1", "o2", "o3", "o4", "o5", "o6"};
        ASSERT_EQ(mForm->FindBuildingInfo(row.reference, name, info), row.found);
        if (row.found) {
            EXPECT_EQ(name, kBuilding);
            const std::string expected[6] = {"Dorf", "II", "Hauptstrasse 1", "9999", "Weiler", "Wohnen"};
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(info[i], expected[i]);
        } else {
            EXPECT_EQ(name, "old");
        }
    }
}

// ---- the projectile-path plot

TEST_F(BrowserActionsTest, ProjectilePathButtonStartsThePlot)
{
    delete GrPlotWin;
    GrPlotWin = nullptr;
    // The plot makes its window first; the source has no weapon, so it ends there quietly.
    ScriptedUi quiet;
    Model().ChangePage(2);
    Click("ButtonPlotBallistik");
    EXPECT_NE(GrPlotWin, nullptr);
    EXPECT_TRUE(quiet.boxes.empty());
    delete GrPlotWin;
    GrPlotWin = nullptr;
}

// ---- the additional-information form

TEST_F(BrowserActionsTest, InformationFormFollowsThePages)
{
    ShowMoreInfo();
    Model().ChangePage(1);
    EXPECT_FALSE(FormMoreInfo->MemoComment->isHidden());
    EXPECT_FALSE(FormMoreInfo->Edits[0]->isHidden());
    EXPECT_EQ(FormMoreInfo->LabelBuilding->text(), ToQString(kBuilding));
    EXPECT_EQ(FormMoreInfo->Edits[2]->text(), QString("Hauptstrasse 1"));
    EXPECT_EQ(FormMoreInfo->Edits[5]->text(), QString("Wohnen"));

    // The reference changes with the element shown; an empty one empties the fields.
    Control<TQelString_b>("QelString9")->SetText("");
    EXPECT_EQ(FormMoreInfo->LabelBuilding->text(), QString());
    EXPECT_EQ(FormMoreInfo->Edits[0]->text(), QString());
    Control<TQelString_b>("QelString9")->SetText("X9");
    EXPECT_EQ(FormMoreInfo->LabelBuilding->text(), QString()) << "no such building";
    Control<TQelString_b>("QelString9")->SetText("B17");
    EXPECT_EQ(FormMoreInfo->Edits[1]->text(), QString("II"));
    // A reference of blanks is not empty: the element's comment comes into the memo, and as
    // it names no building the fields are emptied. The form serves as the model's memo, as
    // the program installs it.
    struct RMemo : CMoreInfoHost {
        bool FormVisible() const override { return FormMoreInfo->isVisible(); }
        bool MemoVisible() const override { return !FormMoreInfo->MemoComment->isHidden(); }
        void SetComment(const std::string& text) override { FormMoreInfo->SetComment(text); }
        std::string GetComment() const override
        {
            std::string text;
            FormMoreInfo->GetComment(text);
            return text;
        }
    } memo;
    InstallMoreInfoHost(&memo);
    FormMoreInfo->MemoComment->setPlainText("typed, not taken");
    Control<TQelString_b>("QelString9")->SetText("  ");
    InstallMoreInfoHost(nullptr);
    EXPECT_EQ(FormMoreInfo->MemoComment->toPlainText(), QString());
    EXPECT_EQ(FormMoreInfo->LabelBuilding->text(), QString());
    EXPECT_EQ(FormMoreInfo->Edits[1]->text(), QString());
    Control<TQelString_b>("QelString9")->SetText("B17");

    Model().ChangePage(2);
    EXPECT_FALSE(FormMoreInfo->MemoComment->isHidden());
    EXPECT_TRUE(FormMoreInfo->Edits[0]->isHidden());

    Model().ChangePage(6);
    EXPECT_TRUE(FormMoreInfo->MemoComment->isHidden());
    EXPECT_FALSE(FormMoreInfo->Edits[0]->isHidden());
    EXPECT_EQ(FormMoreInfo->LabelBuilding->text(), ToQString(kBuilding));
    EXPECT_EQ(FormMoreInfo->Edits[4]->text(), QString("Weiler"));
    // The building page's fields follow their controls.
    Control<TQelString_b>("QelString11")->SetText("B99");
    EXPECT_EQ(FormMoreInfo->LabelBuilding->text(), QString("B99"));
    Control<TQelString_b>("QelString163")->SetText("Seeweg 4");
    EXPECT_EQ(FormMoreInfo->Edits[2]->text(), QString("Seeweg 4"));

    Model().ChangePage(7);
    EXPECT_TRUE(FormMoreInfo->MemoComment->isHidden());
    EXPECT_TRUE(FormMoreInfo->Edits[0]->isHidden());
    EXPECT_TRUE(FormMoreInfo->LabelBuilding->isHidden());
}

TEST_F(BrowserActionsTest, BuildingFillOnAnotherPageLeavesTheForm)
{
    ShowMoreInfo();
    Model().ChangePage(1);
    Control<TQelString_b>("QelString11")->SetText("B99");
    EXPECT_EQ(FormMoreInfo->LabelBuilding->text(), ToQString(kBuilding));
}

TEST_F(BrowserActionsTest, FormShowAndHideTakeTheInformationForm)
{
    mMoreInfo = std::make_unique<TFormMoreInfo>();
    FormMoreInfo = mMoreInfo.get();
    mForm->hide();
    FormMoreInfo->mShownOnDemand = true;
    mForm->show();
    EXPECT_TRUE(FormMoreInfo->isVisible());
    mForm->hide();
    EXPECT_FALSE(FormMoreInfo->isVisible());
    // Closed by the user: it stays closed when the browser comes back.
    FormMoreInfo->mShownOnDemand = false;
    mForm->show();
    EXPECT_FALSE(FormMoreInfo->isVisible());
}

TEST_F(BrowserActionsTest, LeavingTheFormRecollectsTheMapPoints)
{
    // A receiver moved by code: the map learns it when the mouse leaves the form.
    Field(1, 2, "Koor").SetV4(CV4{X0 + 50, Y0 + 60, 0, 1.5});
    ASSERT_EQ(Group(1).Elements()[2]->MapPoints().size(), 1u);
    EXPECT_EQ(Group(1).Elements()[2]->MapPoints()[0].x, X0 + 209);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(mForm.get(), &leave);
    EXPECT_EQ(Group(1).Elements()[2]->MapPoints()[0].x, X0 + 50);
    EXPECT_EQ(Group(1).Elements()[2]->MapPoints()[0].y, Y0 + 60);
}

TEST_F(BrowserActionsTest, KeyboardOrderOfThePages)
{
    // Tab passes labels and hidden fields by: the chain's controls that take Tab, in the
    // order the pages show them, top to bottom and left to right.
    const auto expectChain = [this](const std::vector<const char*>& names) {
        QWidget* widget = Control<QWidget>(names.front());
        for (std::size_t i = 1; i < names.size(); ++i) {
            do
                widget = widget->nextInFocusChain();
            while (widget->isHidden() || (widget->focusPolicy() & Qt::TabFocus) == 0);
            EXPECT_EQ(widget->objectName(), QString(names[i])) << "after " << names[i - 1];
        }
    };
    expectChain({"QelString1", "QelKoor1", "QelKoor1_y", "QelKoor1_h", "QelKoor2", "QelKoor2_y", "QelKoor2_h",
                 "QelDbEl1", "ButtonAdjustSrcKoord", "ButtonAbsHeightKoor1", "ButtonAbsHeightKoor2",
                 "ButtonPlotBallistik"});
    expectChain({"QelString2", "QelString9", "QelKoor3", "QelKoor3_y", "QelKoor3_h", "ButtonAwayFromBuilding",
                 "ButtonNearToBuilding", "ButtonAllNearToBuilding", "ButtonAbsHeights"});
    expectChain({"qelSh0", "qelSh1", "qelSh1_y", "qelSh1_h", "qelSh2", "qelSh2_y", "qelSh3", "qelSh4", "qelSh5",
                 "qelSh8", "qelSh9", "qelSh10", "qelSh11", "ComboBoxHouse", "ComboBoxLeft", "ComboBoxRight",
                 "ButtonDraw"});
}

// ---- navigation

TEST_F(BrowserActionsTest, NavigationStartsMapEditingOfTheFirstCoordinate)
{
    struct Row {
        const char* name;
        QToolButton* TBrowser::*button;
        uint32_t page;
        uint32_t element;
        const char* key; // none: a page without a coordinate
    };
    const Row rows[] = {
        {"down to the receivers", &TBrowser::BtnDown, 1, 0, "Koor"},
        {"next receiver", &TBrowser::BtnRight, 1, 1, "Koor"},
        {"next receiver again", &TBrowser::BtnRight, 1, 2, "Koor"},
        {"previous receiver", &TBrowser::BtnLeft, 1, 1, "Koor"},
        {"down to the sources", &TBrowser::BtnDown, 2, 0, "Koor"},
        {"next source", &TBrowser::BtnRight, 2, 1, "Koor"},
        {"down to the houses", &TBrowser::BtnDown, 3, 0, "BaseL"},
        {"next house", &TBrowser::BtnRight, 3, 1, "BaseL"},
        {"down to the screens", &TBrowser::BtnDown, 4, 0, nullptr},
        {"up to the houses", &TBrowser::BtnUp, 3, 1, "BaseL"},
    };
    Model().ChangePage(0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTest::mouseClick(mForm.get()->*row.button, Qt::LeftButton);
        ASSERT_EQ(Model().CurrentPage(), row.page);
        ASSERT_EQ(Group(row.page).CurrentIndex(), row.element);
        EXPECT_EQ(mForm->PageControl1->currentIndex(), static_cast<int>(row.page));
        if (row.key == nullptr) {
            // No coordinate here: the page's polygon is edited, as showing it starts that.
            EXPECT_EQ(gMapEditState.Field(), &Field(row.page, row.element, "Koor"));
            continue;
        }
        EXPECT_EQ(gMapEditState.Field(), &Field(row.page, row.element, row.key));
        // The first coordinate control of the page is marked as edited on the map.
        const int control = row.page == 1 ? 3 : 2;
        EXPECT_EQ(static_cast<TQelKoor_b*>(mForm->FieldControl(static_cast<int>(row.page), control))->Color(),
                  clInfoBk);
    }
}

TEST_F(BrowserActionsTest, FirstAndLastElement)
{
    Model().ChangePage(1);
    mForm->LastElementClick();
    EXPECT_EQ(Group(1).CurrentIndex(), 4u);
    EXPECT_EQ(gMapEditState.Field(), &Field(1, 4, "Koor"));
    EXPECT_EQ(Control<TQelKoor_b>("QelKoor3")->Color(), clInfoBk);
    mForm->FirstElementClick();
    EXPECT_EQ(Group(1).CurrentIndex(), 0u);
    EXPECT_EQ(gMapEditState.Field(), &Field(1, 0, "Koor"));
}

// ---- the raster spacing

TEST_F(BrowserActionsTest, RasterSpacingInWholeMetres)
{
    struct Row {
        const char* text;
        const char* shown;
    };
    const Row rows[] = {{"12.5", "13"}, {"12.49", "12"}, {"", ""}, {"  7.6 ", "8"}, {"0.5", "1"}};
    auto* raster = Control<TQelReal_b>("QelReal1");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        raster->SetText(row.text);
        mForm->QelReal1MouseLeave();
        EXPECT_EQ(raster->Text(), row.shown);
    }
}

TEST_F(BrowserActionsTest, RasterSpacingWhenTheMouseLeaves)
{
    auto* raster = Control<TQelReal_b>("QelReal1");
    raster->SetText("24.5");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(raster, &leave);
    EXPECT_EQ(raster->Text(), "25");
    // The field takes the spacing as the user leaves it.
    raster->OnExit();
    const std::string spacing = raster->Text();
    ASSERT_FALSE(spacing.empty());
    // A text that is no number, or no whole number of 32 bits: the box "Keine Zahl" in the
    // user's language, and the field shows its spacing again.
    for (const int32_t language : {0, 1, 2}) {
        for (const char* text : {"zehn", "NAN", "1e10", "12,5m"}) {
            SCOPED_TRACE(std::to_string(language) + " " + text);
            gLang = language;
            raster->SetText(text);
            ScriptedUi ui;
            QApplication::sendEvent(raster, &leave);
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].kind, EBoxKind::OK);
            EXPECT_EQ(ui.boxes[0].text, msg4001.Text());
            EXPECT_EQ(ui.boxes[0].caption, msgError.Text());
            EXPECT_EQ(raster->Text(), spacing);
        }
    }
    gLang = 0;
}

// Page index of a page by its tab.
int PageOf(std::string_view tab)
{
    const auto pages = BrowserSchema::Pages();
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].Tab == tab)
            return static_cast<int>(i);
    ADD_FAILURE() << "no page " << tab;
    return 0;
}

// A spacing the kernel refuses (not above 0 once rounded to whole metres, an emptied field
// too) is refused by the field, whether the pointer or the focus leaves it: the box says why
// in the user's language and the field keeps its spacing. An empty field that is passed
// through stays empty without a box.
TEST_F(BrowserActionsTest, RasterSpacingNotAboveZeroIsRefused)
{
    Model().ChangePage(static_cast<uint32_t>(PageOf("Lrm")));
    auto* raster = Control<TQelReal_b>("QelReal1");
    auto* field = dynamic_cast<CQelSubReal*>(Model().CurrentField("Raster"));
    ASSERT_NE(field, nullptr);
    raster->SetText("25");
    raster->OnExit();
    ASSERT_TRUE(field->Valid());
    const std::string spacing = raster->Text();
    const auto leaveByPointer = [raster] {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(raster, &leave);
    };
    const auto leaveByTab = [raster] {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(raster, &out);
    };
    const std::pair<const char*, std::function<void()>> ways[] = {{"pointer", leaveByPointer}, {"tab", leaveByTab}};
    for (const int32_t language : {0, 1, 2}) {
        gLang = language;
        for (const auto& [way, leave] : ways) {
            for (const char* text : {"-5", "0", "0.4", "-0.4", "", "  "}) {
                SCOPED_TRACE(std::to_string(language) + " " + way + " '" + text + "'");
                raster->SetText(text);
                ScriptedUi ui;
                leave();
                ASSERT_EQ(ui.boxes.size(), 1u);
                EXPECT_EQ(ui.boxes[0].kind, EBoxKind::OK);
                EXPECT_EQ(ui.boxes[0].text, msg8541b.Text());
                EXPECT_EQ(ui.boxes[0].caption, msgError.Text());
                EXPECT_EQ(raster->Text(), spacing);
                EXPECT_TRUE(field->Valid());
                EXPECT_EQ(field->Value(), 25.0);
            }
        }
    }
    gLang = 0;
    // A spacing above 0 is taken by the focus leaving too.
    raster->SetText("7.6");
    {
        ScriptedUi ui;
        leaveByTab();
        EXPECT_TRUE(ui.boxes.empty());
    }
    EXPECT_EQ(field->Value(), 8.0);
    // An empty spacing (a new noise map) passed through with the pointer or the keyboard.
    field->Clear();
    field->Show(true);
    ASSERT_EQ(raster->Text(), "");
    ScriptedUi ui;
    leaveByPointer();
    leaveByTab();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(raster->Text(), "");
    EXPECT_FALSE(field->Valid());
}

TEST_F(BrowserActionsTest, TheRasterMarkOfASpacingThatIsNoNumberBringsNoBox)
{
    // A spacing that is no valid number in the project shows "###": the pointer passing over
    // it and the focus leaving it change nothing and open no box.
    Model().ChangePage(static_cast<uint32_t>(PageOf("Lrm")));
    auto* field = dynamic_cast<CQelSubReal*>(Model().CurrentField("Raster"));
    ASSERT_NE(field, nullptr);
    field->SetString("zehn");
    field->Show(true);
    auto* raster = Control<TQelReal_b>("QelReal1");
    ASSERT_EQ(raster->Text(), "###");
    ScriptedUi ui;
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(raster, &leave);
    raster->OnExit();
    QApplication::sendEvent(raster, &leave);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(raster->Text(), "###");
    EXPECT_FALSE(field->Valid());
    // A typed text that is no number still brings the box.
    raster->SetText("zwanzig");
    QApplication::sendEvent(raster, &leave);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msg4001.Text());
    EXPECT_EQ(raster->Text(), "###");
}

TEST_F(BrowserActionsTest, TheRasterBoxOpensOnceWhateverItsOpeningSetsOff)
{
    Model().ChangePage(static_cast<uint32_t>(PageOf("Lrm")));
    auto* raster = Control<TQelReal_b>("QelReal1");
    raster->SetText("25");
    raster->OnExit();
    const std::string spacing = raster->Text();
    for (const int32_t language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        gLang = language;
        raster->SetText("abc");
        test_support::BoxSetsOffUi ui;
        // The open box takes the pointer and the focus from the field: leaves and focus outs
        // reach it while the first call still waits for the user. The text is "abc" again
        // each time, as if the field had not been mended yet.
        ui.whileOpen = [raster] {
            for (int i = 0; i < 3; ++i) {
                raster->SetText("abc");
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(raster, &leave);
                QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
                QApplication::sendEvent(raster, &out);
            }
            raster->SetText("");
        };
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(raster, &leave);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, msg4001.Text());
        // The field's value is what it was.
        const auto* field = dynamic_cast<CQelSubReal*>(Model().CurrentField("Raster"));
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->Valid());
        EXPECT_EQ(field->Value(), 25.0);
        raster->SetText(spacing);
    }
    gLang = 0;
}

// ---- numbers typed with a decimal comma or other text that is no number

TEST_F(BrowserActionsTest, ATextThatIsNoNumberKeepsTheFieldAndTheSavedProject)
{
    const std::string file = Model().ProjectFile();
    // The site's receivers are incomplete: each save names them first and is told to go on.
    {
        ScriptedUi ui({mrYes});
        ASSERT_TRUE(Model().Save());
    }
    const std::string saved = test_support::ReadBytes(file);
    ASSERT_NE(saved.find(M + "Haeuf_Abend" + M + "\t0.3"), std::string::npos) << saved;
    struct Row {
        const char* tab;
        const char* control;
        const char* text;
    };
    const Row rows[] = {
        {"Rcv", "QelKoor3", "12;5"},   {"Rcv", "QelKoor3", "1.2.3"},   {"Rcv", "QelKoor3", "abc"},
        {"Rcv", "QelKoor3", "11987x0"}, {"Rcv", "QelKoor3_h", "12;5"}, {"Rcv", "QelKoor3_h", "1.2.3"},
        {"Rcv", "QelKoor3_h", "abc"},  {"Rcv", "QelKoor3_h", "11987x0"}, {"Met", "QelReal5", "0;45"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.control) + " " + row.text);
        Model().ChangePage(static_cast<uint32_t>(PageOf(row.tab)));
        auto* edit = Control<TQelEdit>(row.control);
        ASSERT_NE(edit, nullptr);
        const std::string before = edit->Text();
        ASSERT_FALSE(before.empty());
        edit->SetText(row.text);
        ScriptedUi ui({mrYes});
        // The user leaves the field with Tab.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].kind, EBoxKind::OK);
        EXPECT_EQ(ui.boxes[0].text, msg4001.Text());
        EXPECT_EQ(edit->Text(), before);
        // To the next element and back: the numbers, not "###".
        mForm->BtnRightClick();
        mForm->BtnLeftClick();
        EXPECT_EQ(edit->Text(), before);
        EXPECT_EQ(ui.boxes.size(), 1u);
        // Typed and saved without leaving the field: the save reads it, the box again, and
        // the file is as before.
        edit->SetText(row.text);
        ASSERT_TRUE(Model().Save());
        ASSERT_EQ(ui.boxes.size(), 3u);
        EXPECT_EQ(ui.boxes[1].text, msg4001.Text());
        EXPECT_EQ(ui.boxes[2].kind, EBoxKind::YesNo);
        EXPECT_EQ(edit->Text(), before);
        EXPECT_EQ(test_support::ReadBytes(file), saved);
    }
}

} // namespace
