// The weather statistics dialog on the offscreen platform, over a statistics folder written
// with the shapefile and dBASE writers: the missing-file box, reading once per project, the
// proposal by important points and by overlap, the minimum coverage, the sums, the user's
// area click, and the mends for a project without areas and for tables that do not fit.
#include "gui/main/Weatherdlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <cstdio>
#include <filesystem>

#include "acoustics/tests/MeteoStatisticsFolder.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using namespace meteo_statistics_test;

// Areas 101 (two polygons) and 102 beside each other in LV03, both 10 km wide.
class WeatherDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        mFolder = mTemp.Folder();
        WriteFolder(mFolder);
        mDlg.PrepareProjectMapArea(595000, 195000, 640000, 215000);
    }

    static void WriteFolder(const std::string& f)
    {
        ASSERT_TRUE(WriteAreas(f + "Meteogebiete", {"101", "101", "102"},
                               {Square(600000, 200000, 10000), Square(611000, 200000, 1000),
                                Square(620000, 200000, 10000)}));
        ASSERT_TRUE(WriteStatistics(f));
    }

    std::string Text(QLineEdit* edit) const { return FromQString(edit->text()); }
    std::string AreaShown() const
    {
        const QListWidgetItem* item = mDlg.ListBoxMeteoPolygon->currentItem();
        return item == nullptr ? std::string() : FromQString(item->text());
    }
    int Checked() const
    {
        int n = 0;
        for (int k = 0; k < mDlg.CheckListBox->count(); ++k)
            n += mDlg.CheckListBox->item(k)->checkState() == Qt::Checked ? 1 : 0;
        return n;
    }

    QApplication& mApp = test_support::TestApp();
    test_support::TempFolder mTemp{"weather-dlg"};
    std::string mFolder;
    TFormWeatherDlg mDlg;
};

TEST_F(WeatherDlgTest, EightOfNineFilesShowTheFolderAndTheCount)
{
    std::filesystem::remove(mFolder + "Haeuf-Abend.dbf");
    test_support::ScriptedUi ui;
    // Without the final separator: the dialog adds it.
    EXPECT_FALSE(mDlg.LoadMeteoStatisticsFiles(mFolder.substr(0, mFolder.size() - 1)));
    ASSERT_EQ(ui.boxes.size(), 1U);
    EXPECT_EQ(ui.boxes[0].text, msg8387.Text() + " \n\r" + mFolder + " \n\r" +
                                    Format(msg8388, {8}));
    EXPECT_EQ(ui.boxes[0].caption, msg8386.Text());
    EXPECT_NE(ui.boxes[0].text.find("8 von 9 Dateien"), std::string::npos);
}

TEST_F(WeatherDlgTest, FilesFoundWhateverTheirCaseAndReadOncePerProject)
{
    std::filesystem::rename(mFolder + "Temperatur.dbf", mFolder + "TEMPERATUR.DBF");
    test_support::ScriptedUi ui;
    mDlg.SetImportantPoints({}, {}, {CV2{605000, 205000}});
    ASSERT_TRUE(mDlg.LoadMeteoStatisticsFiles(mFolder));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(mDlg.ListBoxMeteoPolygon->count(), 3);
    // A second use in the same project reads nothing: the files may be gone.
    std::filesystem::remove_all(mFolder);
    EXPECT_TRUE(mDlg.LoadMeteoStatisticsFiles(mFolder));
    mDlg.ResetStatsLoaded();
    EXPECT_FALSE(mDlg.LoadMeteoStatisticsFiles(mFolder));
    EXPECT_EQ(ui.boxes.size(), 1U);
}

TEST_F(WeatherDlgTest, ProposalByImportantPointsThenByOverlap)
{
    test_support::ScriptedUi ui;
    // One receiver in 101's first polygon, a muzzle and a target in 102: 102 wins 2 to 1.
    mDlg.SetImportantPoints({CV2{625000, 205000}}, {CV2{626000, 201000}}, {CV2{605000, 205000}});
    ASSERT_TRUE(mDlg.LoadMeteoStatisticsFiles(mFolder));
    EXPECT_EQ(mDlg.ListBoxMeteoPolygon->currentRow(), 2);
    EXPECT_EQ(AreaShown(), "102");
    AV2 polygon;
    mDlg.GetSelecedAreaPolygon(polygon);
    ASSERT_EQ(polygon.size(), 5U);
    EXPECT_EQ(polygon[2].x, 630000);
    EXPECT_EQ(polygon[2].y, 210000);

    // Receivers only in the first area of the list.
    mDlg.SetImportantPoints({}, {}, {CV2{601000, 201000}, CV2{609000, 209000}});
    mDlg.UpdateProjectChange();
    EXPECT_EQ(mDlg.ListBoxMeteoPolygon->currentRow(), 0);

    // No point anywhere: the largest overlap of the bounding boxes with the project. The
    // project covers 102 wholly (100 km2), 101's first polygon by 2 km x 10 km.
    mDlg.SetImportantPoints({}, {}, {});
    mDlg.PrepareProjectMapArea(608000, 195000, 640000, 215000);
    mDlg.UpdateProjectChange();
    EXPECT_EQ(AreaShown(), "102");
    // The first of equal overlaps wins: 101 and 102 both cut 1 km wide.
    mDlg.PrepareProjectMapArea(609000, 195000, 621000, 215000);
    mDlg.UpdateProjectChange();
    EXPECT_EQ(mDlg.ListBoxMeteoPolygon->currentRow(), 0);
}

TEST_F(WeatherDlgTest, MinimumCoverageSumsAndChecks)
{
    // Day frequencies: L0 0.25, N0 0.1, nothing else; no evening.
    const CMeteoStatShape s;
    ASSERT_TRUE(WriteTable(mFolder + "Haeuf-Tag.dbf", s.mFreqDayDefs, {101, 102}, [](int, int c) {
        if (SubClassOf(c) >= 0)
            return 0.0;
        return ClassOf(c) == 0 ? 0.25 : ClassOf(c) == 5 ? 0.1 : 0.0;
    }));
    ASSERT_TRUE(WriteTable(mFolder + "Haeuf-Abend.dbf", s.mFreqEveDefs, {101, 102},
                           [](int, int) { return 0.0; }));
    test_support::ScriptedUi ui;
    mDlg.EditMinPercent->setText("30");
    ASSERT_TRUE(mDlg.LoadMeteoStatisticsFiles(mFolder));
    ASSERT_GT(mDlg.CheckListBox->count(), 2);
    EXPECT_EQ(Checked(), 2);
    EXPECT_EQ(mDlg.CheckListBox->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(mDlg.CheckListBox->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(Text(mDlg.EditDayChecked), "35.0");
    EXPECT_EQ(Text(mDlg.EditDay), "35.0");
    EXPECT_EQ(Text(mDlg.EditEveChecked), "0.0");
    EXPECT_EQ(Text(mDlg.EditCountChecked), "2");
    EXPECT_EQ(Text(mDlg.EditCount), std::to_string(mDlg.CheckListBox->count()));
    AMeteoSituation taken;
    mDlg.GetMeteoSituations(taken);
    ASSERT_EQ(taken.size(), 2U);
    EXPECT_EQ(taken[0].ClassName, "L0");
    EXPECT_EQ(taken[1].ClassName, "N0");

    // A coverage of 0 checks exactly the most frequent situation; an emptied edit counts 0.
    mDlg.EditMinPercent->setText("0");
    EXPECT_EQ(Checked(), 1);
    mDlg.EditMinPercent->setText("");
    EXPECT_EQ(Checked(), 1);
    EXPECT_EQ(Text(mDlg.EditDayChecked), "25.0");
    // The edit takes digits only.
    QTest::keyClicks(mDlg.EditMinPercent, "3x0");
    EXPECT_EQ(Text(mDlg.EditMinPercent), "30");
    EXPECT_EQ(Checked(), 2);
    // A coverage the frequencies never reach checks every situation.
    mDlg.EditMinPercent->setText("40");
    EXPECT_EQ(Checked(), mDlg.CheckListBox->count());
    mDlg.EditMinPercent->setText("30");

    // Unchecking a line by hand updates the sums.
    mDlg.CheckListBox->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(Text(mDlg.EditCountChecked), "1");
    EXPECT_EQ(Text(mDlg.EditDayChecked), "25.0");

    QTest::mouseClick(mDlg.ButtonAllChecked, Qt::LeftButton);
    EXPECT_EQ(Checked(), mDlg.CheckListBox->count());
    QTest::mouseClick(mDlg.ButtonAllUnchecked, Qt::LeftButton);
    EXPECT_EQ(Checked(), 0);
    mDlg.GetMeteoSituations(taken);
    EXPECT_TRUE(taken.empty());
}

TEST_F(WeatherDlgTest, OnlyTheUsersAreaClickRunsTheCallback)
{
    test_support::ScriptedUi ui;
    int calls = 0;
    mDlg.SetProcedure([&] { ++calls; });
    ASSERT_TRUE(mDlg.LoadMeteoStatisticsFiles(mFolder));
    EXPECT_EQ(calls, 0);
    const QString firstLine = mDlg.CheckListBox->item(0)->text();
    mDlg.show();
    QListWidget* list = mDlg.ListBoxMeteoPolygon;
    const QRect rect = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(AreaShown(), "102");
    EXPECT_TRUE(mDlg.CheckListBox->item(0)->text().startsWith("102_"));
    EXPECT_NE(mDlg.CheckListBox->item(0)->text(), firstLine);
}

// Cancel, by its button or by Escape, leaves nothing behind: the next opening shows the area,
// the minimum coverage, the ticks and the sums the cancelled one opened with, and the
// situations handed on are those; OK keeps the choice for the next opening.
TEST_F(WeatherDlgTest, CancelLeavesNothingBehind)
{
    test_support::ScriptedUi ui;
    ASSERT_TRUE(mDlg.LoadMeteoStatisticsFiles(mFolder));
    const auto shown = [this] {
        std::vector<std::string> state = {AreaShown(), Text(mDlg.EditMinPercent), Text(mDlg.EditCountChecked),
                                          Text(mDlg.EditDayChecked), Text(mDlg.EditEveChecked)};
        for (int k = 0; k < mDlg.CheckListBox->count(); ++k)
            state.push_back(FromQString(mDlg.CheckListBox->item(k)->text()) +
                            (mDlg.CheckListBox->item(k)->checkState() == Qt::Checked ? " x" : " -"));
        return state;
    };
    const auto taken = [this] {
        AMeteoSituation situations;
        mDlg.GetMeteoSituations(situations);
        std::vector<std::string> names;
        for (const RMeteoSituation& s : situations)
            names.push_back(s.Name);
        return names;
    };
    // Another area clicked, another coverage typed, the first situation's tick turned.
    const auto choose = [this] {
        QListWidget* list = mDlg.ListBoxMeteoPolygon;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        mDlg.EditMinPercent->setText("10");
        QListWidgetItem* first = mDlg.CheckListBox->item(0);
        first->setCheckState(first->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    };
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Abbrechen");
        mDlg.show();
        const std::vector<std::string> opened = shown();
        const std::vector<std::string> openedTaken = taken();
        choose();
        ASSERT_NE(shown(), opened);
        if (escape)
            QTest::keyClick(&mDlg, Qt::Key_Escape);
        else
            QTest::mouseClick(mDlg.ButtonCancel, Qt::LeftButton);
        ASSERT_FALSE(mDlg.isVisible());
        EXPECT_EQ(mDlg.result(), 2);
        mDlg.show();
        EXPECT_EQ(shown(), opened);
        EXPECT_EQ(taken(), openedTaken);
        mDlg.hide();
    }
    mDlg.show();
    choose();
    const std::vector<std::string> chosen = shown();
    QTest::mouseClick(mDlg.ButtonOK, Qt::LeftButton);
    EXPECT_EQ(mDlg.result(), 1);
    mDlg.show();
    EXPECT_EQ(shown(), chosen);
    mDlg.hide();
}

TEST_F(WeatherDlgTest, NoAreaLeftGivesEmptyListsAndItsBox)
{
    test_support::ScriptedUi ui;
    int calls = 0;
    mDlg.SetProcedure([&] { ++calls; });
    mDlg.PrepareProjectMapArea(700000, 100000, 710000, 110000);
    EXPECT_TRUE(mDlg.LoadMeteoStatisticsFiles(mFolder));
    ASSERT_EQ(ui.boxes.size(), 1U);
    EXPECT_EQ(ui.boxes[0].text, Format(msg8497, {3}));
    EXPECT_EQ(ui.boxes[0].caption, msgError.Text());
    EXPECT_EQ(mDlg.ListBoxMeteoPolygon->count(), 0);
    EXPECT_EQ(mDlg.CheckListBox->count(), 0);
    EXPECT_EQ(Text(mDlg.EditCount), "0");
    EXPECT_EQ(Text(mDlg.EditDay), "0.0");
    EXPECT_EQ(calls, 0);
    AV2 polygon{CV2{1, 1}};
    mDlg.GetSelecedAreaPolygon(polygon);
    EXPECT_TRUE(polygon.empty());
    AMeteoSituation taken(1);
    mDlg.GetMeteoSituations(taken);
    EXPECT_TRUE(taken.empty());
}

TEST_F(WeatherDlgTest, TablesThatDoNotFitFailTheLoad)
{
    // The humidity table lacks region 102: its reader answers false, nothing raises.
    const CMeteoStatShape s;
    ASSERT_TRUE(WriteTable(mFolder + "Feuchte.dbf", s.mHumDefs, {101}, [](int, int) { return 60.0; }));
    test_support::ScriptedUi ui;
    EXPECT_FALSE(mDlg.LoadMeteoStatisticsFiles(mFolder));
    ASSERT_EQ(ui.boxes.size(), 1U);
    EXPECT_EQ(ui.boxes[0].text, msg8390.Text());
    EXPECT_EQ(ui.boxes[0].caption, msg8389.Text());
    EXPECT_EQ(mDlg.CheckListBox->count(), 0);
    // Not marked as loaded: once the table is mended the next use reads the folder.
    ASSERT_TRUE(WriteStatistics(mFolder));
    EXPECT_TRUE(mDlg.LoadMeteoStatisticsFiles(mFolder));
    EXPECT_EQ(mDlg.ListBoxMeteoPolygon->count(), 3);
    EXPECT_GT(mDlg.CheckListBox->count(), 0);
}

// The example's statistics beside the front end, with the example's terrain as the project area
// and its stands and receivers as the important points: loaded without a box, the two regions
// that reach the terrain listed, the range's own region proposed and the most frequent
// situations checked up to the dialog's minimum coverage of 60 %.
TEST_F(WeatherDlgTest, ExampleStatisticsProposeTheRangesRegion)
{
    const std::string folder =
        (std::filesystem::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage/Programm/MeteoStat/")
            .lexically_normal()
            .string();
    test_support::ScriptedUi ui;
    TFormWeatherDlg dlg;
    dlg.PrepareProjectMapArea(2612000, 1198000, 2613500, 1199200);
    dlg.SetImportantPoints({CV2{2612595, 1198500}, CV2{2612600, 1198440}}, {CV2{2612895, 1198500}},
                           {CV2{2612600, 1198700}, CV2{2612990, 1198095}});
    ASSERT_TRUE(dlg.LoadMeteoStatisticsFiles(folder));
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].text;
    ASSERT_EQ(dlg.ListBoxMeteoPolygon->count(), 2);
    ASSERT_NE(dlg.ListBoxMeteoPolygon->currentItem(), nullptr);
    EXPECT_EQ(FromQString(dlg.ListBoxMeteoPolygon->currentItem()->text()), "41");
    EXPECT_EQ(FromQString(dlg.EditDay->text()), "100.0");
    EXPECT_GE(std::stod(FromQString(dlg.EditDayChecked->text())), 60.0);
    EXPECT_LT(std::stoi(FromQString(dlg.EditCountChecked->text())), std::stoi(FromQString(dlg.EditCount->text())));
}

} // namespace
