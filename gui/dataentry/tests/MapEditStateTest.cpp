// Tests of the record of the field edited on the map, with a real coordinate field and a
// recording map view.
#include "gui/dataentry/MapEditState.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QWidget>

#include "gui/core/tests/support/ErrCodeOf.h"
#include "gui/dataentry/TmpMenu.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/tests/support/QelTestHosts.h"
#include "gui/dataentry/tests/support/QtTestApp.h"

namespace {

using test_support::ErrCodeOf;

// A tool callback that does nothing. The menu item needs one to be added, but no test picks the
// item.
void NoTool(void*, int, int, bool) {}

// Members are built in the order they stand and destroyed in reverse. The application therefore
// comes first, and the form precedes the menu and the control that take it as parent. The form
// deletes the control, so the raw pointer needs no delete.
class MapEditStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gTmpMenu.Attach(&mMenu);
        gTmpMenu.AddItem([] {}, "Koordinaten", 'K', 0, &NoTool, nullptr, crArrow);
        mControl->setGeometry(0, 0, 141, 21);
        mField.Init();
        mField.SetV2(CV2{600500, 200500});
    }
    void TearDown() override
    {
        // The edit state, the menu and the map switch are global and outlive the fixture. Ending
        // comes first, while the field that the state points to still exists; the menu is then
        // replaced, so it no longer refers to mMenu.
        gMapEditState.End();
        gTmpMenu = CTmpMenu();
        SetMapSwitch(true);
    }

    QApplication& mApp = test_support::TestApp(); // before any widget
    QWidget mForm;
    QMenu mMenu{&mForm};
    TQelKoor_b* mControl = new TQelKoor_b(&mForm);
    CQelSubKoor mField{mControl};
    test_support::RecordingMap mMap;
};

TEST_F(MapEditStateTest, BeginShowsAndCentresTheMarkerOnlyWhenAsked)
{
    gMapEditState.Begin(&mField, CV2{1, 2}, false);
    EXPECT_EQ(gMapEditState.Field(), &mField);
    EXPECT_TRUE(mMap.markers.empty());
    // Begin may be called again for the same field. The one marker comes from the second call, as
    // the first asked for none.
    gMapEditState.Begin(&mField, CV2{3, 4}, true);
    ASSERT_EQ(mMap.markers.size(), 1u);
    EXPECT_EQ(mMap.markers[0].point.x, 3.0);
    EXPECT_TRUE(mMap.markers[0].centre);
    EXPECT_TRUE(gMapEditState.Show());
    gMapEditState.SetHeight(512.25);
    EXPECT_EQ(mMap.heights.back(), 512.25);
}

TEST_F(MapEditStateTest, EndRunsTheFieldsEndAndHidesTheMarker)
{
    mField.BeginMapEdit();
    EXPECT_EQ(mControl->Color(), clInfoBk);
    // Starting the edit may already have hidden the marker, so the count is taken here and only
    // the difference made by End is checked.
    const int hides = mMap.hides;
    gMapEditState.End();
    EXPECT_EQ(gMapEditState.Field(), nullptr);
    EXPECT_FALSE(gMapEditState.Show());
    EXPECT_EQ(mControl->Color(), clWindow);
    EXPECT_EQ(mMap.hides, hides + 1);
    EXPECT_EQ(gTmpMenu.TempItems().size(), 0u);
    // Ending with no field edited is harmless.
    gMapEditState.End();
}

TEST_F(MapEditStateTest, BeginWithoutFieldIs47AndEndsThePrevious)
{
    mField.BeginMapEdit();
    // The running edit is ended before the missing field is reported. After the error no field is
    // recorded and the control has its normal colour again.
    EXPECT_EQ(ErrCodeOf([] { gMapEditState.Begin(nullptr, CV2{}, true); }), cCodeMapEditNoField);
    EXPECT_EQ(gMapEditState.Field(), nullptr);
    EXPECT_EQ(mControl->Color(), clWindow);
}

TEST_F(MapEditStateTest, MarkerRequestsFollowTheMapSwitch)
{
    SetMapSwitch(false);
    gMapEditState.Begin(&mField, CV2{3, 4}, true);
    gMapEditState.SetHeight(1.0);
    gMapEditState.End();
    EXPECT_TRUE(mMap.markers.empty());
    EXPECT_TRUE(mMap.heights.empty());
    // With the switch off even the hide request from End does not reach the map view.
    EXPECT_EQ(mMap.hides, 0);
}

} // namespace
