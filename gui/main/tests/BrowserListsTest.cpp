// The browser form's identifier lists offscreen, driven through its widgets: the surface-type
// combo boxes against CR LF tables written here, the coupling of names, combo boxes and
// hidden type fields, the building's surface type, the meteo file lists, the language
// switch, and the weather situations taken from a meteo statistics folder.
#include "gui/main/Browser.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acoustics/tests/MeteoStatisticsFolder.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "formats/WlpConstants.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/BrowserLists.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/QelString_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/FrmVersion.h"
#include "gui/main/LanguageTexts.h"
#include "gui/main/Weatherdlg.h"
#include "platform/tests/support/TempFolder.h"
#include "terrain/facade/Reliefwrapper.h"

namespace {

constexpr int cPageHouses = 3;
constexpr int cPageScreens = 4;
constexpr int cPageObstacles = 5;
constexpr int cPageBuildings = 6;
constexpr int cPageMeteo = 13;

const std::string kHeader =
    "OBJECTID\tALIAS_DE\tALIAS_FR\tALIAS_IT\tDESCR_DE\tDESCR_FR\tDESCR_IT\tDK_SCHAABS\t"
    "DK_SCHADAE\tDK_OBFLST\tVALUE\tTYPE_ID\r\n";

std::string Row(const std::string& id, const std::string& de, const std::string& fr, const std::string& it)
{
    return "3\t" + de + "\t" + fr + "\t" + it + "\tdescr\tdescr\tdescr\t5\t6\t7\t0.5\t" + id + "\r\n";
}

// Concrete, wood and glass, with comment lines and "END" lines around them.
const std::string kTable = "// surface types of the range\r\n\r\n// second comment\r\n" + kHeader +
                           Row("BET", "Beton", "b\xE9ton", "calcestruzzo") + "END\r\n" +
                           Row("HOLZ", "Holz", "bois", "legno") + Row("GLAS", "Glas", "verre", "vetro") +
                           "END\r\n";

class BrowserListsTest : public testing::Test {
protected:
    void SetUp() override
    {
        gLang = 0;
        mGui = mTemp.Folder() + "gui/";
        mKernel = mTemp.Folder() + "kernel/bin/";
        mTable = mTemp.Folder() + "kernel/tab/Oberflaechen.txt";
        std::filesystem::create_directories(mGui);
        std::filesystem::create_directories(mKernel);
        std::filesystem::create_directories(mTemp.Folder() + "kernel/tab");
        ASSERT_TRUE(test_support::WriteBytes(mGui + "Paths.txt", mTemp.Folder() + "\r\n" + mKernel + "\r\n"));
        WritePathsFile("Oberflaechentypen ../tab/Oberflaechen.txt\r\nMeteoprofile ../meteo/\r\n");
        ASSERT_TRUE(test_support::WriteBytes(mTable, kTable));
        mFrmVersion = std::make_unique<TFrmVersion>(mGui, nullptr);
        mFrmVersion->mKernelDir = mKernel;
        FrmVersion = mFrmVersion.get();
        mForm = std::make_unique<TBrowser>(nullptr, &mMenu, nullptr, mTemp.Folder());
        mUi.boxes.clear();
    }
    void TearDown() override
    {
        mForm.reset();
        FrmVersion = nullptr;
        gLang = 0;
        SetBrowserLanguageRoutines({});
        CQelBrowser::Instance().SetProjectFile("");
        CQelBrowser::Instance().Groups().clear();
        SetMapSwitch(true);
    }

    void WritePathsFile(const std::string& text)
    {
        ASSERT_TRUE(test_support::WriteBytes(mKernel + "PathsQuarvel.txt", text));
    }

    template <typename T = TQelString_b>
    T* Control(const char* name) const
    {
        T* control = mForm->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QComboBox* Combo(const char* name) const { return Control<QComboBox>(name); }
    std::string Text(const char* edit) const { return Control(edit)->Text(); }
    static std::vector<std::string> Items(const QComboBox* combo)
    {
        std::vector<std::string> items;
        for (int i = 0; i < combo->count(); ++i)
            items.push_back(FromQString(combo->itemText(i)));
        return items;
    }
    // The user types into an edit (the text replaced).
    void Type(const char* edit, const std::string& text) const
    {
        Control(edit)->clear();
        QTest::keyClicks(Control(edit), ToQString(text));
    }
    // The user picks the next entry of a combo box with the keyboard.
    void PickNext(const char* combo) const { QTest::keyClick(Combo(combo), Qt::Key_Down); }

    void ShowPage(int page) const { CQelBrowser::Instance().ChangePage(static_cast<uint32_t>(page)); }
    // The value of a field of the current element of a page, the controls committed first.
    std::string Value(int page, const std::string& key) const
    {
        CQelGroup* group = CQelBrowser::Instance().GetGroup(static_cast<uint32_t>(page));
        group->CommitCurrent();
        std::string value;
        CQelBrowser::FindField(group->Current(), key)->GetString(value);
        return value;
    }

    QApplication& mApp = test_support::TestApp();
    test_support::TempFolder mTemp{"browser-lists-form"};
    test_support::ScriptedUi mUi;
    std::string mGui, mKernel, mTable;
    QMenuBar mMenu;
    std::unique_ptr<TFrmVersion> mFrmVersion;
    std::unique_ptr<TBrowser> mForm;
};

TEST_F(BrowserListsTest, SurfaceTypeTablesIntoTheComboBox)
{
    const std::string extraHeader = kHeader.substr(0, kHeader.size() - 2) + "\tEXTRA\r\n";
    struct Case {
        const char* name;
        std::string table;
        int32_t lang;
        std::vector<std::string> expected;
        bool headerBox;
    };
    const Case cases[] = {
        {"comments and empty lines first, END lines skipped", kTable, 0, {"BET=Beton", "HOLZ=Holz", "GLAS=Glas"}, false},
        {"French column", kTable, 1, {"BET=b\xE9ton", "HOLZ=bois", "GLAS=verre"}, false},
        {"Italian column", kTable, 2, {"BET=calcestruzzo", "HOLZ=legno", "GLAS=vetro"}, false},
        {"first line no header: empty list, no box", "BET\tBeton\r\n" + kHeader + Row("BET", "Beton", "b", "c"), 0, {}, false},
        {"header with an extra column: shown, rows added", extraHeader + Row("BET", "Beton", "b", "c") + "END\r\n" +
             Row("HOLZ", "Holz", "b", "l"), 0, {"BET=Beton", "HOLZ=Holz"}, true},
    };
    ShowPage(cPageObstacles);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gLang = c.lang;
        test_support::WriteBytes(mTable, c.table);
        mUi.boxes.clear();
        mForm->PrepareObstaclePage();
        EXPECT_EQ(Items(Combo("ComboBox1")), c.expected);
        ASSERT_EQ(mUi.boxes.size(), c.headerBox ? 1U : 0U);
        if (!c.headerBox)
            continue;
        const std::string found =
            "OBJECTID ALIAS_DE ALIAS_FR ALIAS_IT DESCR_DE DESCR_FR DESCR_IT DK_SCHAABS DK_SCHADAE DK_OBFLST VALUE "
            "TYPE_ID EXTRA";
        EXPECT_EQ(mUi.boxes[0].text, msg8648.Text() + mTable + " \n\r" + msg8649.Text() +
                                         BrowserLists::cSurfaceTypeHeader + " \n\r" + msg8650.Text() + found +
                                         " \n\r");
        EXPECT_EQ(mUi.boxes[0].caption, msg8393.Text());
        EXPECT_EQ(mUi.boxes[0].kind, EBoxKind::OK);
    }
}

TEST_F(BrowserListsTest, NewObstacleGetsTheFirstIdentifier)
{
    ShowPage(cPageObstacles);
    mForm->PrepareObstaclePage();
    Type("QelString3", "Wall 1");
    EXPECT_TRUE(Combo("ComboBox1")->isEnabled());
    PickNext("ComboBox1");
    EXPECT_EQ(Text("QelString10"), "HOLZ");
    EXPECT_EQ(Value(cPageObstacles, "Oberfltyp"), "HOLZ");

    QelAddElement();
    EXPECT_EQ(CQelBrowser::Instance().CurrentElementIndex(), 1U);
    EXPECT_EQ(Text("QelString3"), "");
    EXPECT_FALSE(Combo("ComboBox1")->isEnabled());
    EXPECT_EQ(Combo("ComboBox1")->currentIndex(), 0);
    EXPECT_EQ(Text("QelString10"), "BET");
    EXPECT_EQ(Value(cPageObstacles, "Oberfltyp"), "BET");

    // The first element kept its own type.
    QelPrevElement();
    EXPECT_EQ(Text("QelString10"), "HOLZ");
    EXPECT_EQ(Combo("ComboBox1")->currentIndex(), 1);
}

// A named element's type that is none of the list's (or empty) is the project's: the list
// selects no entry and shows it as written, marked; the element keeps it, renamed too, until
// the user picks an entry.
TEST_F(BrowserListsTest, UnknownOrEmptyIdentifierSelectsNoEntryAndIsKept)
{
    ShowPage(cPageObstacles);
    mForm->PrepareObstaclePage();
    Type("QelString3", "Wall 1");
    Control("QelString10")->SetText("ALU");
    EXPECT_EQ(Combo("ComboBox1")->currentIndex(), -1);
    EXPECT_EQ(FromQString(Combo("ComboBox1")->placeholderText()), "ALU (nicht in der Liste)");
    EXPECT_EQ(Value(cPageObstacles, "Oberfltyp"), "ALU");
    // Shown again, still kept.
    QelAddElement();
    QelPrevElement();
    EXPECT_EQ(Text("QelString10"), "ALU");
    EXPECT_EQ(Combo("ComboBox1")->currentIndex(), -1);
    // Renamed (without being emptied on the way): the type stays the element's own.
    QTest::keyClicks(Control("QelString3"), " 2");
    EXPECT_EQ(Text("QelString10"), "ALU");
    EXPECT_EQ(Value(cPageObstacles, "Oberfltyp"), "ALU");
    // Empty: stays empty and shows empty.
    Control("QelString10")->SetText("");
    EXPECT_EQ(Combo("ComboBox1")->currentIndex(), -1);
    EXPECT_EQ(FromQString(Combo("ComboBox1")->placeholderText()), "");
    EXPECT_EQ(Value(cPageObstacles, "Oberfltyp"), "");
    QelAddElement();
    QelPrevElement();
    EXPECT_EQ(Text("QelString10"), "");
    EXPECT_EQ(Combo("ComboBox1")->currentIndex(), -1);
    // The user picks an entry.
    PickNext("ComboBox1");
    ASSERT_GE(Combo("ComboBox1")->currentIndex(), 0);
    const std::string picked = BrowserLists::PartBeforeEquals(FromQString(Combo("ComboBox1")->currentText()));
    EXPECT_EQ(Text("QelString10"), picked);
    EXPECT_EQ(Value(cPageObstacles, "Oberfltyp"), picked);
    // An emptied name empties the type and disables the list.
    Type("QelString3", "  ");
    EXPECT_FALSE(Combo("ComboBox1")->isEnabled());
}

// A missing table leaves nothing to select: the hidden field keeps its text, whatever the
// name does, and no entry 0 is read.
TEST_F(BrowserListsTest, MissingTableSelectsNothingAndKeepsTheField)
{
    struct Case {
        const char* name;
        std::string pathsFile;
        std::string path;
    };
    const Case cases[] = {
        {"no such file", "Oberflaechentypen ../tab/fehlt.txt\r\n", mKernel + "../tab/fehlt.txt"},
        {"a folder of that name", "Oberflaechentypen ../tab\r\n", mKernel + "../tab"},
        {"no key", "Meteoprofile ../meteo/\r\n", mKernel},
    };
    ShowPage(cPageObstacles);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WritePathsFile(c.pathsFile);
        Combo("ComboBox1")->clear();
        Control("QelString10")->SetText("");
        Type("QelString3", "Wall");
        Control("QelString10")->SetText("HOLZ");
        mUi.boxes.clear();
        mForm->PrepareObstaclePage();
        ASSERT_EQ(mUi.boxes.size(), 1U);
        EXPECT_EQ(mUi.boxes[0].text, msg8085.Text() + c.path);
        EXPECT_EQ(mUi.boxes[0].caption, msg8393.Text());
        EXPECT_EQ(Combo("ComboBox1")->count(), 0);
        EXPECT_EQ(Combo("ComboBox1")->currentIndex(), -1);
        EXPECT_EQ(Text("QelString10"), "HOLZ");
        // Renamed without being emptied on the way.
        QTest::keyClicks(Control("QelString3"), " 2");
        EXPECT_EQ(Text("QelString10"), "HOLZ");
        Control("QelString10")->SetText("");
        EXPECT_EQ(Text("QelString10"), "");
        EXPECT_EQ(Combo("ComboBox1")->currentIndex(), -1);
    }
    // A table that disappears later leaves the loaded list as it was.
    WritePathsFile("Oberflaechentypen ../tab/Oberflaechen.txt\r\n");
    mForm->PrepareObstaclePage();
    ASSERT_EQ(Combo("ComboBox1")->count(), 3);
    std::filesystem::remove(mTable);
    mUi.boxes.clear();
    mForm->PrepareObstaclePage();
    EXPECT_EQ(mUi.boxes.size(), 1U);
    EXPECT_EQ(Combo("ComboBox1")->count(), 3);
}

TEST_F(BrowserListsTest, NamesEnableTheirListsAndSetTheTypeFields)
{
    struct Pair {
        const char* combo;
        const char* field;
    };
    struct Case {
        const char* name;
        int page;
        const char* nameEdit;
        std::vector<Pair> pairs;
    };
    const Case cases[] = {
        {"screen", cPageScreens, "QelString8", {{"ComboBox2", "QelHb1"}}},
        {"shooting house", cPageHouses, "qelSh0",
         {{"ComboBoxHouse", "QelStringHouse"}, {"ComboBoxLeft", "QelStringLeft"}, {"ComboBoxRight", "QelStringRight"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowPage(c.page);
        if (c.page == cPageScreens)
            mForm->PrepareScreenPage();
        else
            mForm->PrepareShootingHousePage();
        Type(c.nameEdit, "Stand 1");
        for (const Pair& p : c.pairs) {
            EXPECT_TRUE(Combo(p.combo)->isEnabled()) << p.combo;
            EXPECT_EQ(Text(p.field), "BET") << p.field;
        }
        // Each list writes its own field.
        for (std::size_t k = 0; k < c.pairs.size(); ++k)
            for (std::size_t n = 0; n <= k; ++n)
                PickNext(c.pairs[k].combo);
        const char* const expected[] = {"HOLZ", "GLAS", "GLAS"};
        for (std::size_t k = 0; k < c.pairs.size(); ++k)
            EXPECT_EQ(Text(c.pairs[k].field), expected[k]) << c.pairs[k].field;
        Type(c.nameEdit, " ");
        for (const Pair& p : c.pairs) {
            EXPECT_FALSE(Combo(p.combo)->isEnabled()) << p.combo;
            // Emptied by the name, then given the entry its list selects.
            EXPECT_NE(Text(p.field), "") << p.field;
        }
    }
    // The screen advice follows the name.
    ShowPage(cPageScreens);
    Type("QelString8", "Blende");
    EXPECT_EQ(Control<QLabel>("Label51")->text(), ToQString(msg8669.Text()));
    Type("QelString8", "");
    EXPECT_EQ(Control<QLabel>("Label51")->text(), "");
    // Only an empty name hides the advice; blanks disable the list but are a name all the same.
    Type("QelString8", " ");
    EXPECT_FALSE(Combo("ComboBox2")->isEnabled());
    EXPECT_EQ(Control<QLabel>("Label51")->text(), ToQString(msg8669.Text()));
}

TEST_F(BrowserListsTest, BuildingShowsItsSurfaceTypeEntry)
{
    ShowPage(cPageBuildings);
    struct Case {
        const char* name;
        std::string type;
        std::string shown;
    };
    // A type none of the entries has shows as written, marked, never as another entry.
    const Case cases[] = {{"known", "GLAS", "GLAS=Glas"},
                          {"unknown: as written, marked", "ZIEGEL", "ZIEGEL (nicht in der Liste)"},
                          {"empty", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Control("QelString12")->SetText(c.type);
        EXPECT_EQ(Text("QelString13"), c.shown);
    }
    Control("QelString12")->SetText("BET");
    gLang = 1;
    mForm->ShowBuildingSurfaceType();
    EXPECT_EQ(Text("QelString13"), "BET=b\xE9ton");
    Control("QelString12")->SetText("ZIEGEL");
    EXPECT_EQ(Text("QelString13"), "ZIEGEL (pas dans la liste)");
}

TEST_F(BrowserListsTest, LanguageSwitchRefillsTheActivePageList)
{
    ShowPage(cPageObstacles);
    mForm->PrepareObstaclePage();
    Control("QelString10")->SetText("HOLZ");
    gLang = 2;
    ApplyLanguageTexts();
    EXPECT_EQ(Items(Combo("ComboBox1")), (std::vector<std::string>{"BET=calcestruzzo", "HOLZ=legno", "GLAS=vetro"}));
    EXPECT_EQ(Combo("ComboBox1")->currentIndex(), 1);
    // Lists of other pages wait for their page.
    EXPECT_EQ(Combo("ComboBox2")->count(), 0);
    // The meteo lists are refilled on every switch.
    EXPECT_EQ(mUi.boxes.size(), 1U);
    EXPECT_EQ(mUi.boxes[0].text, msg8086.Text() + mGui + "MeteoFiles.txt");
}

TEST_F(BrowserListsTest, WithoutTheKernelChoiceNothingIsLoaded)
{
    FrmVersion = nullptr;
    ShowPage(cPageObstacles);
    mForm->PrepareObstaclePage();
    mForm->PrepareMeteoPage();
    Control("QelString12")->SetText("GLAS");
    EXPECT_EQ(Combo("ComboBox1")->count(), 0);
    EXPECT_EQ(Combo("ComboBox3")->count(), 0);
    EXPECT_EQ(Text("QelString13"), "");
    EXPECT_TRUE(mUi.boxes.empty());
}

TEST_F(BrowserListsTest, MeteoFileLists)
{
    // German and Italian share the German list.
    ASSERT_TRUE(test_support::WriteBytes(mGui + "MeteoFiles.txt",
                             "Profile/Mittel.txt=Mittlere Verh\xE4ltnisse\r\nsub\\Inversion.txt=Inversion\r\n"
                             "Wind.txt=Gegenwind\r\n"));
    ASSERT_TRUE(test_support::WriteBytes(mGui + "MeteoFilesFR.txt", "Moyen.txt=conditions moyennes\r\n"));
    ShowPage(cPageMeteo);
    gLang = 2;
    mForm->PrepareMeteoPage();
    EXPECT_TRUE(mUi.boxes.empty());
    EXPECT_FALSE(Combo("ComboBox4")->isEnabled());
    EXPECT_EQ(Items(Combo("ComboBox3")),
              (std::vector<std::string>{"Profile/Mittel.txt=Mittlere Verh\xE4ltnisse", "sub\\Inversion.txt=Inversion",
                                        "Wind.txt=Gegenwind"}));
    EXPECT_EQ(Items(Combo("ComboBox4")), (std::vector<std::string>{"Mittel.txt", "Inversion.txt", "Wind.txt"}));
    // An empty "MeteoFile" takes the first line.
    EXPECT_EQ(Text("QelString14"), "Profile/Mittel.txt");
    EXPECT_EQ(Combo("ComboBox4")->currentIndex(), 0);
    EXPECT_EQ(FromQString(Control<QPlainTextEdit>("Memo1")->toPlainText()), "Mittlere Verh\xE4ltnisse");
    EXPECT_EQ(FromQString(Combo("ComboBox4")->toolTip()), mKernel + "../meteo/");

    Type("QelString5", "Sommer");
    EXPECT_TRUE(Combo("ComboBox4")->isEnabled());
    PickNext("ComboBox4");
    EXPECT_EQ(Combo("ComboBox3")->currentIndex(), 1);
    EXPECT_EQ(Text("QelString14"), "sub\\Inversion.txt");
    EXPECT_EQ(FromQString(Control<QPlainTextEdit>("Memo1")->toPlainText()), "Inversion");
    EXPECT_EQ(Value(cPageMeteo, "MeteoFile"), "sub\\Inversion.txt");

    // A named situation's file that is none of the list's, or none at all, stays as written:
    // no line is selected, the list shows the name as written, marked, and no description.
    for (const char* file : {"mittel.TXT", ""}) {
        SCOPED_TRACE(file);
        Control("QelString14")->SetText(file);
        EXPECT_EQ(Text("QelString14"), file);
        EXPECT_EQ(Combo("ComboBox3")->currentIndex(), -1);
        EXPECT_EQ(Combo("ComboBox4")->currentIndex(), -1);
        EXPECT_EQ(FromQString(Combo("ComboBox4")->placeholderText()),
                  *file == 0 ? std::string() : std::string(file) + " (non nell'elenco)");
        EXPECT_EQ(FromQString(Control<QPlainTextEdit>("Memo1")->toPlainText()), "");
        mForm->PrepareMeteoPage();
        EXPECT_EQ(Text("QelString14"), file);
        EXPECT_EQ(Value(cPageMeteo, "MeteoFile"), file);
    }

    // French has its own list; a missing one is reported and keeps the lines.
    gLang = 1;
    mForm->PrepareMeteoPage();
    EXPECT_EQ(Items(Combo("ComboBox4")), (std::vector<std::string>{"Moyen.txt"}));
    std::filesystem::remove(mGui + "MeteoFilesFR.txt");
    mForm->PrepareMeteoPage();
    ASSERT_EQ(mUi.boxes.size(), 1U);
    EXPECT_EQ(mUi.boxes[0].text, msg8086.Text() + mGui + "MeteoFilesFR.txt");
    EXPECT_EQ(mUi.boxes[0].caption, msg8393.Text());
    EXPECT_EQ(Items(Combo("ComboBox4")), (std::vector<std::string>{"Moyen.txt"}));
}

// The weather statistics of areas 101 and 102 in the front end's "MeteoStat" folder, a
// terrain model over both, and the weather dialog of the application.
class BrowserMeteoStatTest : public BrowserListsTest {
protected:
    void SetUp() override
    {
        BrowserListsTest::SetUp();
        using namespace meteo_statistics_test;
        mStat = mGui + "MeteoStat/";
        std::filesystem::create_directories(mStat);
        ASSERT_TRUE(WriteAreas(mStat + "Meteogebiete", {"101", "102"},
                               {Square(600000, 200000, 10000), Square(620000, 200000, 10000)}));
        ASSERT_TRUE(WriteStatistics(mStat));
        gQuarvelInputsWrapper = std::make_unique<CReliefWrapper>();
        gQuarvelInputsWrapper->mWest = 595000;
        gQuarvelInputsWrapper->mSouth = 195000;
        gQuarvelInputsWrapper->mEast = 640000;
        gQuarvelInputsWrapper->mNorth = 215000;
        FormWeatherDlg = &mDialog;
        ShowPage(cPageMeteo);
        // Two situations of the user before.
        Type("QelString5", "Sommer");
        QelAddElement();
        Type("QelString5", "Winter");
        mUi.boxes.clear();
    }
    void TearDown() override
    {
        FormWeatherDlg = nullptr;
        gQuarvelInputsWrapper.reset();
        BrowserListsTest::TearDown();
    }

    CQelGroup& Situations() const
    {
        return *CQelBrowser::Instance().FindGroup(std::string(cGroupMeteosituation));
    }
    static std::string Field(CQel& element, const std::string& key)
    {
        std::string text;
        CQelBrowser::FindField(&element, key)->GetString(text);
        return text;
    }
    static double Number(CQel& element, const std::string& key)
    {
        double value = 0;
        CQelBrowser::FindField(&element, key)->GetReal(value);
        return value;
    }
    static std::size_t AreaPoints(CQel& element)
    {
        AV4 points;
        CQelBrowser::FindField(&element, "KoorMeteoArea")->GetPoly(points);
        return points.size();
    }
    std::vector<std::string> Names() const
    {
        Situations().CommitCurrent();
        std::vector<std::string> names;
        for (const auto& element : Situations().Elements())
            names.push_back(Field(*element, "Name"));
        return names;
    }
    // Presses "Meteostatistiken verwenden"; `whileShown` runs inside the dialog when it is
    // shown (a failing assertion in it closes the dialog). Answers whether it was.
    bool PressMeteoStat(const std::function<void()>& whileShown)
    {
        bool shown = false;
        QTimer::singleShot(0, &mDialog, [this, &shown, &whileShown] {
            shown = mDialog.isVisible();
            if (shown)
                test_support::RunAnswer(&mDialog, whileShown);
        });
        Control<QPushButton>("ButtonMeteoStat")->click();
        // The timer fires here when no dialog was shown.
        QCoreApplication::processEvents();
        return shown;
    }

    std::string mStat;
    TFormWeatherDlg mDialog;
};

TEST_F(BrowserMeteoStatTest, ThreeTakenSituationsReplaceAllWeatherSituations)
{
    const QString caption = Control<QPushButton>("ButtonMeteoStat")->text();
    AMeteoSituation expected;
    const bool shown = PressMeteoStat([&] {
        EXPECT_EQ(Control<QPushButton>("ButtonMeteoStat")->text(), ToQString(msg8094.Text()));
        // The proposed area is on the map of every situation while the dialog is open.
        for (const auto& element : Situations().Elements())
            EXPECT_EQ(AreaPoints(*element), 5U);
        mDialog.ButtonAllUnchecked->click();
        ASSERT_GE(mDialog.CheckListBox->count(), 4);
        for (int row = 0; row < 3; ++row)
            mDialog.CheckListBox->item(row)->setCheckState(Qt::Checked);
        mDialog.GetMeteoSituations(expected);
        mDialog.ButtonOK->click();
    });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(mUi.boxes.empty());
    EXPECT_EQ(Control<QPushButton>("ButtonMeteoStat")->text(), caption);
    ASSERT_EQ(expected.size(), 3U);
    // The fields as the take left them (a commit of the shown element would read back the
    // controls' six-digit display).
    ASSERT_EQ(Situations().Elements().size(), 3U);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        CQel& element = *Situations().Elements()[k];
        const RMeteoSituation& s = expected[k];
        EXPECT_EQ(Field(element, "Name"), s.Name);
        EXPECT_EQ(Field(element, "MeteoFile"), "SP_" + s.ClassName + ".txt");
        const auto* night = dynamic_cast<const CQelSubReal*>(CQelBrowser::FindField(&element, "Haeuf_Nacht"));
        ASSERT_NE(night, nullptr);
        EXPECT_TRUE(night->Valid());
        EXPECT_EQ(night->Value(), 0.0);
        // The single-precision values widened: 15 significant digits of the float's value,
        // not the decimal the statistics file held (0.01 as a float is 2e-8 away from 0.01
        // relatively, far beyond the 1e-14 of 15 digits).
        const float numbers[] = {s.WindDir, s.FreqDay, s.FreqEvening, s.Temp, s.RF};
        const char* const keys[] = {"Windrichtung", "Haeuf_Tag", "Haeuf_Abend", "Temp_10m", "RF_10m"};
        for (int i = 0; i < 5; ++i) {
            const double widened = static_cast<double>(numbers[i]);
            EXPECT_NEAR(Number(element, keys[i]), widened, std::fabs(widened) * 1e-14) << keys[i];
        }
        EXPECT_EQ(AreaPoints(element), 0U);
    }
    EXPECT_NE(expected[0].ClassName, "");
}

TEST_F(BrowserMeteoStatTest, NoSituationTakenLeavesOneEmptySituation)
{
    ASSERT_TRUE(PressMeteoStat([&] {
        mDialog.ButtonAllUnchecked->click();
        mDialog.ButtonOK->click();
    }));
    EXPECT_EQ(Names(), (std::vector<std::string>{""}));
}

TEST_F(BrowserMeteoStatTest, CancelLeavesTheSituations)
{
    const QString caption = Control<QPushButton>("ButtonMeteoStat")->text();
    ASSERT_TRUE(PressMeteoStat([&] {
        // Another area picked by the user goes onto the map.
        ASSERT_EQ(mDialog.ListBoxMeteoPolygon->count(), 2);
        mDialog.ListBoxMeteoPolygon->setCurrentRow(1);
        mDialog.ListBoxMeteoPolygonClick();
        AV2 polygon;
        mDialog.GetSelecedAreaPolygon(polygon);
        EXPECT_EQ(polygon[0].x, 620000);
        for (const auto& element : Situations().Elements()) {
            AV4 points;
            CQelBrowser::FindField(element.get(), "KoorMeteoArea")->GetPoly(points);
            ASSERT_EQ(points.size(), polygon.size());
            EXPECT_EQ(points[0].x, 620000);
        }
        mDialog.ButtonCancel->click();
    }));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Sommer", "Winter"}));
    for (const auto& element : Situations().Elements())
        EXPECT_EQ(AreaPoints(*element), 0U);
    EXPECT_EQ(Control<QPushButton>("ButtonMeteoStat")->text(), caption);
}

TEST_F(BrowserMeteoStatTest, LoadFailureShowsNoDialog)
{
    std::filesystem::remove(mStat + "Feuchte.dbf");
    const QString caption = Control<QPushButton>("ButtonMeteoStat")->text();
    EXPECT_FALSE(PressMeteoStat([&] { mDialog.ButtonOK->click(); }));
    ASSERT_EQ(mUi.boxes.size(), 1U);
    EXPECT_EQ(mUi.boxes[0].caption, msg8386.Text());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Sommer", "Winter"}));
    EXPECT_EQ(Control<QPushButton>("ButtonMeteoStat")->text(), caption);
}

} // namespace
