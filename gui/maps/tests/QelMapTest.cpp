// The map view on the offscreen platform: its menu, the loading of a project's map files
// through the accessor registry, the ruler, the pan mode, the pointer anchor and the resize
// delay. The view is one object per program: it is attached once for all tests here.
#include "gui/maps/QelMap.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabWidget>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include <cmath>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/tests/support/ErrCodeOf.h"
#include "gui/dataentry/GlobFuns.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/QelKoor_b.h"
#include "gui/dataentry/QelPoly_b.h"
#include "gui/dataentry/QelPrefs_b.h"
#include "gui/dataentry/QelReal_b.h"
#include "gui/dataentry/QelReg_b.h"
#include "gui/dataentry/QelRegister.h"
#include "gui/dataentry/QelString_b.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/TmpMenu.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/maps/tests/support/TestPictures.h"
#include "platform/tests/support/TempFolder.h"
#include "terrain/facade/Reliefwrapper.h"
#include "terrain/facade/tests/support/FacadeProject.h"
#include "gui/maps/liso_b.h"
#include "gui/maps/uplot_b.h"
#include <filesystem>

namespace {

using test_support::ErrCodeOf;
using test_support::TempFolder;

// A registry entry answering a fixed text, as a file-name control would.
class FixedText : public CAnsiStringSource {
public:
    bool GetCur(std::string& out) override
    {
        out = text;
        return true;
    }
    std::string text;
};

FixedText gModelName, gPictureName;

// A 41 x 31 node plane of 25 m cells at (600000, 200000).
std::string WriteModel(const TempFolder& folder, const std::string& name)
{
    std::string text = "KOORD_W 0 0\n600000\nKOORD_N 0 0\n200750\nKOORD_O 0 0\n601000\nKOORD_S 0 0\n200000\n"
                       "PTS/LINE 0 0\n41\nDATA 41 31\n";
    for (int j = 30; j >= 0; --j)
        for (int c = 0; c < 41; ++c)
            text += std::to_string(5000 + c * 5 - j * 3) + (c < 40 ? " " : "\n");
    return folder.Write(name, text);
}

class QelMapTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        test_support::TestApp();
        gLang = 0;
        panel = new QWidget;
        panel->resize(404, 304);
        // Qt gives resize events to shown widgets only.
        panel->show();
        CQelMap::Instance().Attach(panel);
        CQelMap::Instance().SetDrawCallback([](CQelMapB&) { ++paints; });
        gStringFuns.Set(1, &gModelName);
        gStringFuns.Set(2, &gPictureName);
    }

    void SetUp() override
    {
        gLang = 0;
        map.Clear();
        map.HideMarker();
        gTmpMenu.SelectDefault();
        InstallInputField(nullptr);
    }

    // Model and a georeferenced 400 x 300 picture of 2.5 m pixels over the same ground.
    void LoadBoth()
    {
        gModelName.text = WriteModel(temp, "dhm.txt");
        test_support::SPalettePicture p;
        p.tieX = 600000;
        p.tieY = 200750;
        p.pixelSize = 2.5;
        test_support::WritePaletteTiff(temp.File("map.tif"), p);
        gPictureName.text = temp.File("map.tif");
        map.LoadMapFiles();
    }

    QAction* Entry(int index) { return gTmpMenu.Parent()->actions().at(index); }

    static inline QWidget* panel = nullptr;
    static inline int paints = 0;
    CQelMap& map = CQelMap::Instance();
    TempFolder temp;
};

TEST_F(QelMapTest, MenuHasTheElevenEntriesWithTheirShortcuts)
{
    const QList<QAction*> actions = gTmpMenu.Parent()->actions();
    ASSERT_EQ(actions.size(), 11);
    const struct {
        const Alangu* caption;
        const char* shortcut;
    } rows[] = {{&msg8407, "Ctrl+K"}, {&msg8408, "Ctrl+M"}, {&msg8409, "Ctrl+E"}, {&msg8410, "Ctrl+H"},
                {&msg8411, "Ctrl+Z"}, {&msg8412, "Ctrl+G"}, {&msg8413, "Ctrl+1"}, {&msg8414, "Ctrl+2"},
                {&msg8415, "Ctrl+T"}, {&msg8416, ""},       {&msg8417, ""}};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(FromQString(actions[i]->text()), rows[i].caption->Text()) << i;
        EXPECT_EQ(actions[i]->shortcut().toString(), QString(rows[i].shortcut)) << i;
    }
    // The coordinate mode is the default one and selected.
    EXPECT_EQ(gTmpMenu.Current().item, actions[0]);
    // After the language switch renames the entries, the modes still find their own entry
    // by its caption in the new language; back in German as before.
    for (int language : {1, 0}) {
        gLang = language;
        gTmpMenu.RemoveItems();
        for (int i = 0; i < 11; ++i)
            gTmpMenu.SetCaption(i, rows[i].caption->Text());
        for (int i = 0; i < 11; ++i) {
            EXPECT_EQ(FromQString(actions[i]->text()), rows[i].caption->Text()) << language << " " << i;
            EXPECT_EQ(actions[i]->shortcut().toString(), QString(rows[i].shortcut)) << language << " " << i;
        }
        actions[1]->trigger();
        EXPECT_EQ(gTmpMenu.Current().item, actions[1]) << language;
        EXPECT_EQ(gTmpMenu.Current().cursor, crSizeAll) << language;
        actions[2]->trigger();
        EXPECT_EQ(gTmpMenu.Current().item, actions[2]) << language;
        EXPECT_EQ(gTmpMenu.Current().cursor, crHandPoint) << language;
        actions[0]->trigger();
        EXPECT_EQ(gTmpMenu.Current().item, actions[0]) << language;
    }
    EXPECT_NE(msg8408.Text(), msg8408[1]);
    EXPECT_EQ(panel->findChild<QLabel*>("mPointerLabel"), map.PointerLabel());
    EXPECT_NE(panel->findChild<TMapImage*>("mView"), nullptr);
    EXPECT_NE(panel->findChild<TShape*>("mMarker"), nullptr);
    EXPECT_EQ(ErrCodeOf([] { CQelMap::Instance().Attach(nullptr); }), cCodeCopyOrCount);
}

TEST_F(QelMapTest, LoadMapFilesTakesPictureAndModel)
{
    LoadBoth();
    EXPECT_TRUE(map.HasMap());
    EXPECT_TRUE(map.Contours().Loaded());
    EXPECT_EQ(map.GetGeoReferenceMessage(), "");
    EXPECT_EQ(map.Picture().mLeft, 600000);
    EXPECT_EQ(map.Picture().mTop, 200750);
    // A click in coordinate mode shows the marker with the model's height.
    map.OnViewMouseDown(Qt::LeftButton, 100, 100);
    map.OnViewMouseUp(Qt::LeftButton, 100, 100);
    CV2 at;
    ASSERT_TRUE(map.Picture().GetMarker(at));
    EXPECT_NEAR(at.x, 600000 + 100 * 2.5, 1e-6);
    EXPECT_NE(MarkerHint().find(msg8033.Text()), std::string::npos);
}

TEST_F(QelMapTest, LoadMapFilesFailuresAsTheProjectOpeningSeesThem)
{
    // The picture missing: the error reaches the caller, the model stays, the map is hidden.
    gModelName.text = WriteModel(temp, "dhm.txt");
    gPictureName.text = temp.File("absent.tif");
    EXPECT_THROW(map.LoadMapFiles(), EInOutError);
    EXPECT_TRUE(map.Contours().Loaded());
    EXPECT_FALSE(map.HasMap());
    // The model missing: nothing at all.
    gModelName.text = temp.File("absent.dhm");
    EXPECT_NO_THROW(map.LoadMapFiles());
    EXPECT_FALSE(map.Contours().Loaded());
    EXPECT_FALSE(map.HasMap());
    // A model that does not load: 97 before the picture is touched.
    gModelName.text = temp.Write("bad.dhm", "KOORD_W 0 0\nkaputt\n");
    EXPECT_EQ(ErrCodeOf([&] { map.LoadMapFiles(); }), cCodeMapState);
    EXPECT_FALSE(map.HasMap());
}

TEST_F(QelMapTest, RulerAcceptsTenToOneMillionMetres)
{
    LoadBoth();
    map.ShowMarker(CV2{600100, 200400}, false);
    const struct {
        std::string answer;
        bool shown;
    } rows[] = {{"9", false}, {"10", true}, {"1000000", true}, {"1000001", false}};
    for (const auto& row : rows) {
        std::string asked;
        InstallInputField([&](const std::string& caption, const std::string& prompt, std::string& value) {
            asked = caption + "|" + prompt;
            value = row.answer;
            return true;
        });
        map.OnRuler();
        EXPECT_EQ(asked, msg8404.Text() + "|" + msg8405.Text());
        EXPECT_EQ(map.ScaleBarShown(), row.shown) << row.answer;
        if (!row.shown)
            continue;
        // The bar's pixels: black along its row from the marker to its end (or the edge).
        const QImage& image = map.Picture().View()->Bitmap();
        int32_t x1 = 0, y = 0;
        map.ToPixel(CV2{600100, 200400}, x1, y);
        const int32_t x2 = std::min(399, x1 + static_cast<int32_t>(std::stoi(row.answer) / 2.5));
        int black = 0;
        for (int32_t x = x1; x <= x2; ++x)
            black += image.pixel(x, y) == qRgb(0, 0, 0) || image.pixel(x, y - 1) == qRgb(0, 0, 0);
        EXPECT_GE(black, x2 - x1) << row.answer;
    }
    // Without a marker the ruler does nothing, but a shown bar goes.
    map.HideMarker();
    EXPECT_NO_THROW(map.OnRuler());
    EXPECT_FALSE(map.ScaleBarShown());
}

// An answer that is no whole number, in the ruler and in the contour dialog, shows the box
// "Keine Zahl" in the user's language and changes nothing.
TEST_F(QelMapTest, NoWholeNumberShowsKeineZahlInEveryLanguage)
{
    LoadBoth();
    map.ShowMarker(CV2{600100, 200400}, false);
    InstallInputField([](const std::string&, const std::string&, std::string& value) {
        value = "250";
        return true;
    });
    map.OnRuler();
    ASSERT_TRUE(map.ScaleBarShown());
    const QImage withBar = map.Picture().View()->Bitmap().copy();
    // Moved, the marker would take the bar along with a new length.
    map.ShowMarker(CV2{600500, 200200}, false);
    for (const int32_t language : {0, 1, 2}) {
        gLang = language;
        for (const char* answer : {"abc", "12.5", "9999999999"}) {
            SCOPED_TRACE(std::to_string(language) + " ruler " + answer);
            InstallInputField([answer](const std::string&, const std::string&, std::string& value) {
                value = answer;
                return true;
            });
            test_support::ScriptedUi ui;
            EXPECT_NO_THROW(map.OnRuler());
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].kind, EBoxKind::OK);
            EXPECT_EQ(ui.boxes[0].text, msg4001.Text());
            EXPECT_EQ(ui.boxes[0].caption, msgError.Text());
            EXPECT_TRUE(map.ScaleBarShown());
            EXPECT_EQ(map.ScaleBarLength(), 250);
            map.Redraw();
            EXPECT_TRUE(map.Picture().View()->Bitmap() == withBar);
        }
    }

    // A model that carries an undeclared no-data value of -3.4E38 makes its mean level no
    // whole number of 32 bits: a step cannot be taken.
    gModelName.text = temp.Write("nodata.asc", "ncols 3\nnrows 3\nxllcorner 600000\nyllcorner 200000\n"
                                               "cellsize 25\nNODATA_value -9999\n"
                                               "600 610 620\n600 -3.4028235e+38 620\n600 610 620\n");
    map.LoadMapFiles();
    ASSERT_TRUE(map.Contours().Loaded());
    for (const int32_t language : {0, 1, 2}) {
        SCOPED_TRACE(std::to_string(language) + " contour dialog");
        gLang = language;
        test_support::ScriptedUi ui;
        std::string before, after;
        int paintsAfterStep = -1;
        test_support::AnswerNextModal([&](QWidget* modal) {
            auto* dialog = static_cast<TIsoDlg*>(modal);
            before = FromQString(dialog->lblH->text());
            const int paintsBefore = paints;
            EXPECT_NO_THROW(dialog->Step(10));
            paintsAfterStep = paints - paintsBefore;
            after = FromQString(dialog->lblH->text());
            dialog->OKBtn->click();
        });
        map.OnContourLines();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, msg4001.Text());
        EXPECT_EQ(ui.boxes[0].caption, msgError.Text());
        EXPECT_EQ(after, before);
        // No level was drawn for the refused step.
        EXPECT_EQ(paintsAfterStep, 0);
    }
    gLang = 0;
}

TEST_F(QelMapTest, PanDragMovesTheCentreByHalfTheDragAtZoomTwo)
{
    LoadBoth();
    map.Picture().Zoom(true);
    map.Picture().Zoom(true);
    ASSERT_EQ(map.Picture().ZoomFactor(), 2.0);
    Entry(1)->trigger(); // "Karte verschieben"
    const double cx = map.Picture().mCentreX, cy = map.Picture().mCentreY;
    map.OnViewMouseDown(Qt::LeftButton, 100, 100);
    map.OnViewMouseUp(Qt::LeftButton, 130, 80);
    EXPECT_EQ(map.Picture().mCentreX, cx - 15);
    EXPECT_EQ(map.Picture().mCentreY, cy + 10);
    // The right button reaches no mode and sets no anchor.
    map.OnViewMouseDown(Qt::RightButton, 100, 100);
    map.OnViewMouseUp(Qt::RightButton, 200, 100);
    EXPECT_EQ(map.Picture().mCentreX, cx - 15);
    map.OnViewMouseMove(150, 100);
    EXPECT_EQ(FromQString(map.PointerLabel()->text()).find('m'), std::string::npos);
    gTmpMenu.SelectDefault();
}

TEST_F(QelMapTest, ResizeBurstRedrawsOnce)
{
    LoadBoth();
    const int before = paints;
    panel->resize(420, 320);
    ASSERT_TRUE(map.ResizeTimer()->isActive());
    const int remaining = map.ResizeTimer()->remainingTime();
    panel->resize(440, 330);
    panel->resize(450, 340);
    EXPECT_LE(map.ResizeTimer()->remainingTime(), remaining); // not restarted
    EXPECT_EQ(paints, before);
    map.OnResizeTimer(); // what the timer's single tick does
    EXPECT_EQ(paints, before + 1);
    EXPECT_FALSE(map.ResizeTimer()->isActive());
    EXPECT_EQ(map.Picture().View()->width(), 446);
    panel->resize(404, 304);
    map.OnResizeTimer();
}

TEST_F(QelMapTest, ProfileAbPlotsFourSeriesAndRemovesTheLine)
{
    LoadBoth();
    std::filesystem::create_directories(temp.File("prog"));
    std::filesystem::create_directories(temp.File("proj"));
    const auto project = facade_test::WriteFacadeProject(temp.File("prog/"), temp.File("proj/"));
    gQuarvelInputsWrapper = std::make_unique<CReliefWrapper>();
    std::string problem;
    ASSERT_TRUE(gQuarvelInputsWrapper->LoadProject(project.kernel, project.project, problem)) << problem;
    // Without A nothing happens.
    map.ShowMarker(CV2{600100, 200100}, false);
    map.OnProfileAB();
    EXPECT_EQ(map.ProfileDialog(), nullptr);
    map.SetMarkerHeight(1.5);
    map.OnProfileA();
    map.ShowMarker(CV2{600400, 200300}, false);
    map.SetMarkerHeight(2.0);
    std::vector<TColor> colours;
    std::vector<size_t> sizes;
    bool lineShown = false;
    int bluePixels = 0;
    AV2 direct;
    test_support::AnswerNextModal([&](QWidget* modal) {
        for (const auto& line : map.ProfileDialog()->Uplot->mLines) {
            colours.push_back(line.color);
            sizes.push_back(line.points.size());
        }
        direct = map.ProfileDialog()->Uplot->mLines.at(3).points;
        lineShown = map.ProfileLineShown();
        const QImage& image = map.Picture().View()->Bitmap();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                bluePixels += image.pixel(x, y) == qRgb(0, 0, 255);
        static_cast<QDialog*>(modal)->done(2);
    });
    map.OnProfileAB();
    EXPECT_EQ(colours, (std::vector<TColor>{clRed, clMaroon, clGreen, clBlue}));
    for (size_t n : sizes)
        EXPECT_GE(n, 2u);
    ASSERT_EQ(direct.size(), 2u);
    EXPECT_NEAR(direct[0].y, 401.5, 1e-6); // the facade's flat 400 m plus the marker heights
    EXPECT_NEAR(direct[1].y, 402.0, 1e-6);
    EXPECT_NEAR(direct[1].x, std::hypot(300.0, 200.0), 1e-6);
    EXPECT_TRUE(lineShown);
    EXPECT_GT(bluePixels, 100);
    EXPECT_FALSE(map.ProfileLineShown());
    const QImage& after = map.Picture().View()->Bitmap();
    int blueAfter = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            blueAfter += after.pixel(x, y) == qRgb(0, 0, 255);
    EXPECT_EQ(blueAfter, 0);
    gQuarvelInputsWrapper.reset();
}

// A browser form with the obstacle and shooting-house pages of the project schema, registered
// as the front end registers its form; the map panel is left out.
struct RObstacleForm {
    QMainWindow window;
    QTabWidget* pages = new QTabWidget(&window);
    TQelPrefs_b prefs;
    std::vector<std::string> houseReals{"Tiefe", "FirstX", "FirstH", "BlendeLX", "BlendeLH", "BlendeRX", "BlendeRH"};

    RObstacleForm()
    {
        QMenuBar* bar = window.menuBar();
        for (const char* menu : {"&Datei", "&Bearbeiten", "&Ansicht"})
            bar->addMenu(menu);
        window.setCentralWidget(pages);
        prefs.PageControl = pages;
        prefs.MainMenu = bar;
        QWidget* walls = Page("Hindernis");
        QWidget* houses = Page("Sch\xFC" "tzenhaus");
        QelRegisterBegin(pages, &prefs);
        QelRegisterPage(walls, Reg(walls, "Hindernis"));
        QelRegisterString(String(walls));
        auto* koor = new TQelPoly_b(walls);
        koor->nDanKey = "Koor";
        koor->nHasZ = koor->nHasH = koor->nRW = true;
        QelRegisterPoly(koor);
        QelRegisterPage(houses, Reg(houses, "Sch\xFC" "tzenhaus"));
        QelRegisterString(String(houses));
        for (const char* key : {"BaseL", "BaseR"}) {
            auto* base = new TQelKoor_b(houses);
            base->nDanKey = key;
            base->nHasZ = std::string(key) == "BaseL";
            QelRegisterKoor(base);
        }
        for (const std::string& key : houseReals) {
            auto* real = new TQelReal_b(houses);
            real->nDanKey = key;
            QelRegisterReal(real);
        }
        QelRegisterEnd();
    }
    ~RObstacleForm()
    {
        // The browser outlives the form: leave it as a fresh program has it.
        CQelBrowser::Instance().Groups().clear();
        SetMapSwitch(true);
        gTmpMenu.RemoveItems();
        SetPathsFileFolder("");
    }

    QWidget* Page(const char* caption)
    {
        auto* page = new QWidget;
        pages->addTab(page, ToQString(caption));
        return page;
    }
    static TQelReg_b* Reg(QWidget* page, const char* key)
    {
        auto* reg = new TQelReg_b(page);
        reg->setText(ToQString(key));
        reg->nDanKey = key;
        reg->nRW = true;
        return reg;
    }
    static TQelString_b* String(QWidget* page)
    {
        auto* edit = new TQelString_b(page);
        edit->nDanKey = "Name";
        return edit;
    }
};

// The four profiles of the facade between two points, as a comparable list.
std::vector<AV2> Profiles(const CV3& a, const CV3& b)
{
    std::vector<AV2> p(4);
    CQelMap::Instance().GetReliefs(a, b, p[0], p[1], p[2], p[3], true);
    return p;
}

double MaxHeightNear(const AV2& relief, double r, double halfWidth)
{
    double h = -1e9;
    for (const CV2& p : relief)
        if (std::fabs(p.x - r) <= halfWidth)
            h = std::max(h, p.y);
    return h;
}

TEST(HandObstaclesToRelief, TheProjectsWallsAndShootingHousesReplaceTheFacades)
{
    test_support::TestApp();
    gLang = 0;
    TempFolder temp;
    std::filesystem::create_directories(temp.File("prog"));
    std::filesystem::create_directories(temp.File("proj"));
    const auto project = facade_test::WriteFacadeProject(temp.File("prog/"), temp.File("proj/"));
    gQuarvelInputsWrapper = std::make_unique<CReliefWrapper>();
    std::string problem;
    ASSERT_TRUE(gQuarvelInputsWrapper->LoadProject(project.kernel, project.project, problem)) << problem;
    // The program's own files (the colour styles of the registration) go to the test's folder.
    SetPathsFileFolder(temp.File(""));
    RObstacleForm form;

    // One wall of the project across the line at x = 100, 6 m high; one shooting house.
    const AV4 wall{{600100, 200000, 6, 0}, {600100, 200200, 6, 0}};
    const CV3 baseL{600380, 200260, 3};
    const CV2 baseR{600400, 200260};
    const double reals[] = {8, 4, 5, 2, 2.5, 2, 2.5};
    CQelBrowser& browser = CQelBrowser::Instance();
    CQel& wallElement = *browser.FindGroup("Hindernis")->Elements().front();
    CQel& houseElement = *browser.FindGroup("Sch\xFC" "tzenhaus")->Elements().front();
    CQelBrowser::FindField(&wallElement, "Koor")->SetPoly(wall);
    CQelBrowser::FindField(&houseElement, "Name")->SetString("Stand 2");
    CQelBrowser::FindField(&houseElement, "BaseL")->SetV3(baseL);
    CQelBrowser::FindField(&houseElement, "BaseR")->SetV2(baseR);
    for (size_t i = 0; i < form.houseReals.size(); ++i)
        CQelBrowser::FindField(&houseElement, form.houseReals[i])->SetReal(reals[i]);

    // What the facade gives with exactly these obstacles, handed over directly.
    const CV3 a{600050, 200050, 1.5}, b{600450, 200350, 2};
    const double rWall = 50 / 0.8, rMauer = 250 / 0.8;
    const std::vector<AV2> before = Profiles(a, b);
    // The fixture's own "Mauer" (3 m) stands across the line before the hand-over.
    EXPECT_NEAR(MaxHeightNear(before[3], rMauer, 1.0), 403, 1e-6);
    gQuarvelInputsWrapper->ClearWalls();
    gQuarvelInputsWrapper->AddSingleWall("dummy", ACV4_A{{600100, 200000, 6, 0}, {600100, 200200, 6, 0}});
    gQuarvelInputsWrapper->AddSingleSchHouse("Stand 2", CV3_A{baseL.x, baseL.y, baseL.z}, CV2_A{baseR.x, baseR.y},
                                             8, 4, 5, 2, 2.5, 2, 2.5);
    const std::vector<AV2> expected = Profiles(a, b);
    ASSERT_TRUE(gQuarvelInputsWrapper->LoadProject(project.kernel, project.project, problem)) << problem;

    HandObstaclesToRelief();
    const std::vector<AV2> after = Profiles(a, b);
    for (size_t k = 0; k < 4; ++k) {
        ASSERT_EQ(after[k].size(), expected[k].size()) << k;
        for (size_t i = 0; i < after[k].size(); ++i) {
            EXPECT_EQ(after[k][i].x, expected[k][i].x) << k << " " << i;
            EXPECT_EQ(after[k][i].y, expected[k][i].y) << k << " " << i;
        }
    }
    // The project's wall stands where the line crosses x = 100, the fixture's is gone.
    EXPECT_NEAR(MaxHeightNear(after[3], rWall, 1.0), 406, 1e-6);
    EXPECT_NEAR(MaxHeightNear(after[3], rMauer, 1.0), 400, 1e-6);

    // Without a terrain nothing can take them.
    gQuarvelInputsWrapper.reset();
    EXPECT_THROW(HandObstaclesToRelief(), EInOutError);
}

TEST_F(QelMapTest, DrawingTargetUsesThePictureTransform)
{
    LoadBoth();
    int32_t last = -5;
    const std::vector<QPoint> pixels = map.ToPixels(AV2{{600000, 200750}, {600250, 200500}, {1e12, -1e12}}, last);
    EXPECT_EQ(last, 2);
    ASSERT_EQ(pixels.size(), 3u);
    EXPECT_EQ(pixels[0], QPoint(0, 0));
    EXPECT_EQ(pixels[1], QPoint(100, 100));
    EXPECT_GT(pixels[2].x(), 1000000); // far points stay far, without overflow
    EXPECT_EQ(map.GetCanvas(), map.Picture().Canvas());
    map.Clear();
    int32_t x = 0, y = 0;
    EXPECT_EQ(ErrCodeOf([&] { map.ToPixel(CV2{600000, 200000}, x, y); }), cCodeNoExtent);
}

} // namespace
