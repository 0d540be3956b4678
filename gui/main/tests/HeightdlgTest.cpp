// The absolute-height dialogs on the offscreen platform over the facade's fixture project,
// its terrain at 500 m in the western half and 502 m in the eastern one: list lines, the
// proposed height, changing the selected lines, points outside the terrain, the single
// dialog's edits and its "Liste ..." flag.
#include "gui/main/Heightdlg.h"
#include "gui/main/Heightsingledlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/tests/support/RunFolders.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/tests/support/StepTerrain.h"
#include "terrain/facade/Reliefwrapper.h"

namespace {

using height_test::kEastX;
using height_test::kWestX;
using height_test::kY;

class HeightDlgTest : public test_support::RunFoldersTest {
protected:
    HeightDlgTest() : RunFoldersTest("height-dlg") {}

    void SetUp() override
    {
        RunFoldersTest::SetUp();
        gLang = 0;
        ASSERT_NO_FATAL_FAILURE(height_test::LoadStepTerrain(mProg, mProj));
    }
    void TearDown() override
    {
        gQuarvelInputsWrapper.reset();
        RunFoldersTest::TearDown();
    }

    static std::string Line(const QListWidget* list, int row)
    {
        return FromQString(list->item(row)->text());
    }

    QApplication& mApp = test_support::TestApp();
    test_support::ScriptedUi mUi;
};

TEST_F(HeightDlgTest, ListShowsAbsoluteHeightsAndSetsTheSelectedOnes)
{
    TFormHeightDlg dlg;
    dlg.ClearPoints();
    dlg.AddPoint("E1", kWestX, kY, 1.5);
    dlg.AddPoint("E2", kEastX, kY, 4.0);
    dlg.AddPoint("Fern", 700000, 100000, 2.0);
    EXPECT_FALSE(dlg.NoPointsAdded());
    EXPECT_TRUE(dlg.PointsAreInsideMap());
    dlg.SetSelectedItem(1);
    dlg.show();
    ASSERT_EQ(dlg.ListBoxHeights->count(), 3);
    EXPECT_EQ(Line(dlg.ListBoxHeights, 0), Format("%-30s %10.2f %10.2f", {"E1", 1.5, 501.5}));
    EXPECT_EQ(Line(dlg.ListBoxHeights, 1), Format("%-30s %10.2f %10.2f", {"E2", 4.0, 506.0}));
    EXPECT_EQ(Line(dlg.ListBoxHeights, 2),
              Format("%-30s %10.2f     %s", {"Fern", 2.0, msg8293.Text()}));
    EXPECT_EQ(FromQString(dlg.EditHeight->text()), "506.0");
    EXPECT_EQ(dlg.ListBoxHeights->currentRow(), 1);

    // Both terrain lines and the outside one selected, 505 m for all of them.
    for (int row = 0; row < 3; ++row)
        dlg.ListBoxHeights->item(row)->setSelected(true);
    dlg.EditHeight->setText("505");
    QTest::mouseClick(dlg.ButtonModifyHeights, Qt::LeftButton);
    AReal rel;
    dlg.GetRelHeights(rel);
    ASSERT_EQ(rel.size(), 3U);
    EXPECT_NEAR(rel[0], 5.0, 1e-9);
    EXPECT_NEAR(rel[1], 3.0, 1e-9);
    EXPECT_EQ(rel[2], 2.0);
    EXPECT_EQ(Line(dlg.ListBoxHeights, 0), Format("%-30s %10.2f %10.2f", {"E1", 5.0, 505.0}));

    // Within a millimetre nothing moves; a text that is no number changes nothing.
    dlg.EditHeight->setText(" 505.0008 ");
    QTest::mouseClick(dlg.ButtonModifyHeights, Qt::LeftButton);
    dlg.GetRelHeights(rel);
    EXPECT_NEAR(rel[0], 5.0, 1e-9);
    dlg.EditHeight->setText("5o5");
    QTest::mouseClick(dlg.ButtonModifyHeights, Qt::LeftButton);
    dlg.GetRelHeights(rel);
    EXPECT_NEAR(rel[1], 3.0, 1e-9);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), 2);
}

TEST_F(HeightDlgTest, ProposedHeightRoundsHalvesToEvenAndEmptyListsAskNothing)
{
    TFormHeightDlg dlg;
    dlg.AddPoint("E", kEastX, kY, 4.5);
    dlg.FormShow();
    EXPECT_EQ(FromQString(dlg.EditHeight->text()), "506.0");
    dlg.ClearPoints();
    dlg.AddPoint("E", kEastX, kY, 5.5);
    dlg.FormShow();
    EXPECT_EQ(FromQString(dlg.EditHeight->text()), "508.0");

    dlg.ClearPoints();
    EXPECT_TRUE(dlg.NoPointsAdded());
    dlg.AddPoint("  ", kWestX, kY, 1);
    EXPECT_TRUE(dlg.NoPointsAdded()) << "one nameless element";
    dlg.ClearPoints();
    dlg.AddPoint("Fern", 700000, 100000, 2.0);
    EXPECT_FALSE(dlg.PointsAreInsideMap());
    dlg.FormShow();
    EXPECT_EQ(FromQString(dlg.EditHeight->text()), "0.0");

    // Without a loaded terrain every point is outside.
    gQuarvelInputsWrapper.reset();
    dlg.ClearPoints();
    dlg.AddPoint("E1", kWestX, kY, 1.5);
    EXPECT_FALSE(dlg.PointsAreInsideMap());
}

TEST_F(HeightDlgTest, SingleDialogEditsTheAbsoluteHeight)
{
    TFormHeightSingleDlg dlg;
    dlg.AddPoint(kEastX, kY, 1.5);
    EXPECT_TRUE(dlg.PointIsInsideMap());
    EXPECT_EQ(FromQString(dlg.EditRel->text()), "1.50");
    EXPECT_EQ(FromQString(dlg.EditAbs->text()), "503.50");
    EXPECT_TRUE(dlg.EditRel->isReadOnly());
    dlg.EditAbs->setText("510.257");
    EXPECT_EQ(FromQString(dlg.EditRel->text()), "8.26");
    dlg.EditAbs->setText("5x");
    EXPECT_EQ(FromQString(dlg.EditRel->text()), "8.26");
    CV3 point;
    dlg.GetRelHeight(point);
    EXPECT_EQ(point.x, kEastX);
    EXPECT_EQ(point.y, kY);
    EXPECT_EQ(point.z, 8.257) << "the last number typed less the terrain, not the two decimals shown";

    dlg.show();
    QTest::mouseClick(dlg.ButtonList, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), 2);
    EXPECT_TRUE(dlg.ListWanted());
    dlg.show();
    QTest::mouseClick(dlg.ButtonOK, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_FALSE(dlg.ListWanted());
    dlg.ButtonListClick();
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), 2);
    EXPECT_FALSE(dlg.ListWanted());

    dlg.AddPoint(700000, 100000, 2.0);
    EXPECT_FALSE(dlg.PointIsInsideMap());
    EXPECT_EQ(FromQString(dlg.EditAbs->text()), "2.00");
}

// A height typed into either dialog reads as the project's values are written: a decimal
// comma is a decimal point; what is no number changes nothing.
TEST_F(HeightDlgTest, TypedHeightsReadByTheOneNumberRule)
{
    const struct {
        const char* typed;
        bool taken;
        double absolute;
    } rows[] = {
        {"504,5", true, 504.5},
        {" 504.25 ", true, 504.25},
        {"5,045e2", true, 504.5},
        {"5 04", false, 0},
        {"504,5,1", false, 0},
        {".", false, 0},
        {"NaN", false, 0},
        {"", false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("typed \"") + row.typed + "\"");
        TFormHeightDlg list;
        list.ClearPoints();
        list.AddPoint("E2", kEastX, kY, 4.0);
        list.show();
        list.ListBoxHeights->item(0)->setSelected(true);
        list.EditHeight->setText(row.typed);
        QTest::mouseClick(list.ButtonModifyHeights, Qt::LeftButton);
        AReal rel;
        list.GetRelHeights(rel);
        ASSERT_EQ(rel.size(), 1U);
        EXPECT_NEAR(rel[0], row.taken ? row.absolute - 502.0 : 4.0, 1e-9);
        list.hide();

        TFormHeightSingleDlg single;
        single.AddPoint(kEastX, kY, 1.5);
        single.EditAbs->setText(row.typed);
        EXPECT_EQ(FromQString(single.EditRel->text()), row.taken ? Format("%0.2f", {row.absolute - 502.0}) : std::string("1.50"));
        CV3 point;
        single.GetRelHeight(point);
        EXPECT_EQ(point.z, row.taken ? row.absolute - 502.0 : 1.5);
    }
}

// Both dialogs show heights with two decimals; a height the user did not type keeps every
// decimal, and one typed is the absolute height typed less the terrain height (the height of
// fewest digits that gives the typed one back over the terrain), not a difference of rounded
// texts.
TEST_F(HeightDlgTest, AHeightNotTypedKeepsItsValueAndOneTypedIsTakenAsTyped)
{
    TFormHeightSingleDlg single;
    single.AddPoint(kEastX, kY, 4.125);
    EXPECT_EQ(FromQString(single.EditRel->text()), "4.13");
    EXPECT_EQ(FromQString(single.EditAbs->text()), "506.13");
    CV3 point;
    single.GetRelHeight(point);
    EXPECT_EQ(point.z, 4.125) << "shown and not typed";
    single.EditAbs->setText("506.2");
    single.GetRelHeight(point);
    EXPECT_EQ(point.z, 4.2);
    // Put back to the text it showed: the point's own height again.
    single.EditAbs->setText("506.13");
    EXPECT_EQ(FromQString(single.EditRel->text()), "4.13");
    single.GetRelHeight(point);
    EXPECT_EQ(point.z, 4.125);

    TFormHeightDlg list;
    list.ClearPoints();
    list.AddPoint("E1", kWestX, kY, 1.227);
    list.AddPoint("E2", kEastX, kY, 4.125);
    list.show();
    AReal rel;
    list.GetRelHeights(rel);
    EXPECT_EQ(rel, (AReal{1.227, 4.125})) << "shown and not changed";
    list.ListBoxHeights->item(1)->setSelected(true);
    list.EditHeight->setText("506.3");
    QTest::mouseClick(list.ButtonModifyHeights, Qt::LeftButton);
    list.GetRelHeights(rel);
    EXPECT_EQ(rel, (AReal{1.227, 4.3}));
    list.hide();
}

} // namespace
