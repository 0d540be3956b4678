// The projectile-path plot over the facade's fixture project and the weapons of data/.
// Inputs come through accessor registry entries set here. The ballistics library is found
// beside the program only, so the cases that need it (or its absence) run in a child: this
// test program, linked into a temporary folder with or without the library beside it.
#include "gui/maps/GrPlotWin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/dataentry/GlobFuns.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/maps/uplot_b.h"
#include "platform/Paths.h"
#include "platform/Spawn.h"
#include "platform/tests/support/TempFolder.h"
#include "terrain/facade/Reliefwrapper.h"
#include "terrain/facade/tests/support/FacadeProject.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kChildVariable = "QUARVEL_GRPLOT_CHILD";

class FixedPoint : public CDoubleVecSource {
public:
    bool GetCur(std::vector<double>& out) override
    {
        if (!answers)
            return false;
        out = value;
        return true;
    }
    std::vector<double> value;
    bool answers = true;
};

class FixedName : public CAnsiStringSource {
public:
    bool GetCur(std::string& out) override
    {
        out = text;
        return true;
    }
    std::string text;
};

// Answers every modal window that shows while it lives, counting them; the window is
// checked and then closed with the Escape key.
class ModalWatch {
public:
    explicit ModalWatch(std::function<void(QWidget*)> check = {}) : mCheck(std::move(check))
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isVisible())
                return;
            ++shown;
            if (mCheck)
                mCheck(modal);
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(modal, &escape);
        });
        mPoll.start(0);
    }
    int shown = 0;

private:
    std::function<void(QWidget*)> mCheck;
    QTimer mPoll;
};

// The registry entries of the source being edited: muzzle 1, target 2, database 3, weapon 4.
FixedPoint gMuzzle, gTarget;
FixedName gDatabase, gWeapon;

// Muzzle 1.5 m and target 3 m above a flat 500 m terrain, 500 m apart horizontally.
const std::vector<double> kMuzzle{600050, 200050, 1.5};
const std::vector<double> kTarget{600450, 200350, 3.0};
const double kDistance = std::hypot(400.0, 300.0);

class ProjectilePath : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        test_support::TestApp();
        gKoorFuns.Set(1, &gMuzzle);
        gKoorFuns.Set(2, &gTarget);
        gStringFuns.Set(3, &gDatabase);
        gStringFuns.Set(4, &gWeapon);
    }

    void SetUp() override
    {
        gLang = 0;
        fs::create_directories(temp.File("prog"));
        fs::create_directories(temp.File("proj"));
        const auto project = facade_test::WriteFacadeProject(temp.File("prog/"), temp.File("proj/"),
                                                             [](int, int) { return 500.0; });
        gQuarvelInputsWrapper = std::make_unique<CReliefWrapper>();
        std::string problem;
        ASSERT_TRUE(gQuarvelInputsWrapper->LoadProject(project.kernel, project.project, problem)) << problem;
        gMuzzle.value = kMuzzle;
        gMuzzle.answers = true;
        gTarget.value = kTarget;
        gTarget.answers = true;
        gDatabase.text = test_support::DataFile("Waffen.txt");
        gWeapon.text = "PIST9";
    }

    void TearDown() override { gQuarvelInputsWrapper.reset(); }

    // Runs the plot; the section of the path (third series) as the shown window had it.
    int Plot(AV2* section = nullptr)
    {
        ModalWatch watch([&](QWidget*) {
            if (section != nullptr)
                *section = GrPlotWin->Uplot->mLines.at(2).points;
        });
        PlotProjectilePath();
        return watch.shown;
    }

    test_support::TempFolder temp;
    test_support::ScriptedUi ui;
};

TEST_F(ProjectilePath, MissingInputsEndThePlotSilently)
{
    const struct {
        const char* what;
        std::function<void()> change;
    } rows[] = {
        {"empty weapon", [] { gWeapon.text = ""; }},
        {"empty database", [] { gDatabase.text = ""; }},
        {"muzzle without height", [] { gMuzzle.value = {600050, 200050}; }},
        {"target with four numbers", [] { gTarget.value = {600450, 200350, 3, 4}; }},
        {"no muzzle shown", [] { gMuzzle.answers = false; }},
        {"no project loaded", [] { gQuarvelInputsWrapper.reset(); }},
        {"no catalogue", [] { gDatabase.text = "/nirgends/Waffen.txt"; }},
    };
    for (const auto& row : rows) {
        SetUp();
        row.change();
        EXPECT_EQ(Plot(), 0) << row.what;
        EXPECT_TRUE(ui.boxes.empty()) << row.what;
    }
}

TEST_F(ProjectilePath, UnknownWeaponIsReportedUnderError)
{
    gWeapon.text = "NIXDA";
    EXPECT_EQ(Plot(), 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].kind, EBoxKind::OK);
    EXPECT_EQ(ui.boxes[0].text, "NIXDA " + msg8392.Text());
    EXPECT_EQ(ui.boxes[0].caption, msg8393.Text());
}

TEST_F(ProjectilePath, WeaponWithoutBallisticModelGivesTheStraightSection)
{
    AV2 section;
    std::string title;
    ModalWatch watch([&](QWidget* modal) {
        section = GrPlotWin->Uplot->mLines.at(2).points;
        title = FromQString(modal->windowTitle());
    });
    PlotProjectilePath();
    EXPECT_EQ(watch.shown, 1);
    // Escape closed it with 2.
    EXPECT_EQ(GrPlotWin->result(), 2);
    EXPECT_FALSE(GrPlotWin->isVisible());
    EXPECT_EQ(title, msg8394.Text());
    // Its size, widened as far as its title (the legend) needs.
    EXPECT_GE(GrPlotWin->width(), 428);
    EXPECT_EQ(GrPlotWin->height(), 294);
    EXPECT_EQ(GrPlotWin->Uplot->geometry(), GrPlotWin->rect());
    // From the muzzle's absolute height (500 m terrain + 1.5 m) to the target's.
    ASSERT_EQ(section.size(), 2u);
    EXPECT_EQ(section[0].x, 0);
    EXPECT_NEAR(section[0].y, 501.5, 1e-6);
    EXPECT_NEAR(section[1].x, kDistance, 1e-9);
    EXPECT_NEAR(section[1].y, 503.0, 1e-6);
    // Ground with buildings red, bare ground maroon, path blue; linear axes in metres.
    const auto& lines = GrPlotWin->Uplot->mLines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].color, clRed);
    EXPECT_EQ(lines[1].color, clMaroon);
    EXPECT_EQ(lines[2].color, clBlue);
    for (const auto& line : lines) {
        EXPECT_EQ(line.pen, psSolid);
        EXPECT_FALSE(line.markers);
    }
    EXPECT_EQ(GrPlotWin->Uplot->mType, 0);
    EXPECT_EQ(GrPlotWin->Uplot->mXUnit, "m");
    EXPECT_EQ(GrPlotWin->Uplot->mYUnit, "m");
    // The bare ground lies on the flat terrain over the whole distance.
    const AV2& bare = lines[1].points;
    ASSERT_GE(bare.size(), 2u);
    for (const CV2& p : bare)
        EXPECT_NEAR(p.y, 500.0, 1e-6);
    EXPECT_LE(bare.front().x, 0.0);
    EXPECT_GE(bare.back().x, kDistance);
    EXPECT_TRUE(ui.boxes.empty());
}

// Runs this program as a child from a folder of its own (a hard link, so nothing is copied),
// with the ballistics library and its table beside it or not; the child runs the case below.
void RunChild(const test_support::TempFolder& folder, bool withLibrary)
{
    const std::string self = platform::ProgramFolder() + "gui_maps_tests";
    ASSERT_TRUE(fs::exists(self));
    const std::string program = folder.File("gui_maps_tests");
    std::error_code error;
    fs::create_hard_link(self, program, error);
    if (error)
        fs::copy_file(self, program);
    if (withLibrary) {
        fs::copy_file(QUARVEL_BALLISTICS_LIBRARY, folder.File("baldll_kivo.so"));
        fs::copy_file(std::string(QUARVEL_TEST_DATA) + "/../../../../ballistics/tests/data/TestProjectiles.txt",
                      folder.File("baldll_kivo.txt"));
    }
    setenv(kChildVariable, withLibrary ? "with" : "without", 1);
    platform::SpawnOptions options;
    options.workingFolder = folder.File("");
    const platform::SpawnResult result = platform::SpawnAndWait(
        {program, "--gtest_also_run_disabled_tests", "--gtest_filter=ProjectilePath.DISABLED_ChildBesideTheLibrary"},
        options);
    unsetenv(kChildVariable);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 0) << (withLibrary ? "with" : "without") << " the library";
}

TEST_F(ProjectilePath, BallisticModelFollowsTheLibrarysPath)
{
    test_support::TempFolder with("grplot-with");
    RunChild(with, true);
    test_support::TempFolder without("grplot-without");
    RunChild(without, false);
}

TEST_F(ProjectilePath, DISABLED_ChildBesideTheLibrary)
{
    const char* variant = std::getenv(kChildVariable);
    ASSERT_NE(variant, nullptr) << "run by BallisticModelFollowsTheLibrarysPath only";
    gWeapon.text = "GEW90";
    AV2 section;
    const int shown = Plot(&section);
    if (std::string(variant) == "without") {
        // The library's absence ends the plot without a word.
        EXPECT_EQ(shown, 0);
        EXPECT_TRUE(ui.boxes.empty());
        return;
    }
    ASSERT_EQ(shown, 1);
    EXPECT_TRUE(ui.boxes.empty());
    // A target 40 km above its ground lies beyond the projectile's reach in both variants:
    // the library's own message under "Fehler", no plot.
    {
        const std::vector<double> target = gTarget.value;
        gTarget.value[2] = 40000;
        AV2 none;
        EXPECT_EQ(Plot(&none), 0);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].kind, EBoxKind::OK);
        EXPECT_EQ(ui.boxes[0].text, "Ziel ausser Reichweite in Winkelgruppe 1.");
        EXPECT_EQ(ui.boxes[0].caption, msg8393.Text());
        gTarget.value = target;
    }
    // The drag-free projectile of the test table (800 m/s) flies the vacuum parabola of the
    // flatter of the two elevations through muzzle and target; the section keeps the path's
    // points short of the target's distance and ends at the target.
    const double g = 9.80665, v0 = 800.0, dz = 1.5;
    const double a = g * kDistance * kDistance / (2 * v0 * v0);
    const double tanE = (kDistance - std::sqrt(kDistance * kDistance - 4 * a * (a + dz))) / (2 * a);
    ASSERT_GE(section.size(), 3u);
    EXPECT_EQ(section.front().x, 0);
    EXPECT_NEAR(section.front().y, 501.5, 1e-6);
    EXPECT_NEAR(section.back().x, kDistance, 1e-9);
    EXPECT_NEAR(section.back().y, 503.0, 1e-6);
    double above = 0;
    for (size_t i = 0; i + 1 < section.size(); ++i) {
        const CV2& p = section[i];
        EXPECT_LT(p.x, kDistance);
        if (i > 0) {
            EXPECT_GT(p.x, section[i - 1].x);
        }
        const double parabola = 501.5 + p.x * tanE - g * p.x * p.x * (1 + tanE * tanE) / (2 * v0 * v0);
        EXPECT_NEAR(p.y, parabola, 0.05) << p.x;
        above = std::max(above, p.y - (501.5 + dz * p.x / kDistance));
    }
    // The parabola's highest rise over the chord is a quarter of its drop, about 0.48 m.
    EXPECT_GT(above, 0.3);
}

} // namespace
