// Tests of the seam to the map view and the heights dialog: every map request passes the map
// switch, the world point needs the map, the dialog is made once.
#include "gui/dataentry/QelHost.h"

#include <gtest/gtest.h>

#include "gui/core/tests/support/ErrCodeOf.h"
#include "gui/dataentry/tests/support/QelTestHosts.h"

namespace {

using test_support::ErrCodeOf;

class QelHostTest : public ::testing::Test {
protected:
    void TearDown() override { SetMapSwitch(true); }
};

TEST_F(QelHostTest, MapRequestsPassTheSwitch)
{
    EXPECT_TRUE(MapSwitchOn()); // on at program start
    test_support::RecordingMap map(100.0, 50.0, 2.0);
    MapRedraw();
    MapShowMarker(CV2{1, 2}, true);
    MapSetMarkerHeight(420.5);
    MapHideMarker();
    EXPECT_EQ(map.redraws, 1);
    ASSERT_EQ(map.markers.size(), 1u);
    EXPECT_TRUE(map.markers[0].centre);
    EXPECT_EQ(map.heights, std::vector<double>{420.5});
    EXPECT_EQ(map.hides, 1);
    const CV2 w = MapPixelToWorld(3, 4);
    EXPECT_EQ(w.x, 106.0);
    EXPECT_EQ(w.y, 42.0);

    SetMapSwitch(false);
    MapRedraw();
    MapShowMarker(CV2{1, 2}, false);
    MapSetMarkerHeight(1);
    MapHideMarker();
    EXPECT_EQ(map.redraws, 1);
    EXPECT_EQ(map.markers.size(), 1u);
    EXPECT_EQ(map.heights.size(), 1u);
    EXPECT_EQ(map.hides, 1);
    EXPECT_EQ(ErrCodeOf([] { MapPixelToWorld(0, 0); }), cCodeMapCallback);
}

// The view's life-cycle and project requests reach the view while the switch is on and are
// skipped (answering empty and false) while it is off.
TEST_F(QelHostTest, ViewAndProjectRequestsPassTheSwitch)
{
    test_support::RecordingMap map;
    map.hasMap = true;
    map.geoReferenceMessage = "no georeference";
    int drawn = 0;
    const auto issueAll = [&drawn] {
        MapAttach(nullptr);
        MapSetDrawCallback([&drawn](CQelMapB&) { ++drawn; });
        MapSetFrozen(true);
        MapClear();
        MapLoadFiles();
        MapResetHeightModel();
    };

    issueAll();
    EXPECT_EQ(map.attaches, 1);
    ASSERT_TRUE(map.drawCallback);
    EXPECT_TRUE(map.frozen);
    EXPECT_EQ(map.clears, 1);
    EXPECT_EQ(map.loads, 1);
    EXPECT_EQ(map.heightModelResets, 1);
    EXPECT_TRUE(MapHasMap());
    EXPECT_EQ(MapGeoReferenceMessage(), "no georeference");
    MapSetFrozen(false);
    EXPECT_FALSE(map.frozen);

    SetMapSwitch(false);
    map.drawCallback = nullptr;
    issueAll();
    EXPECT_EQ(map.attaches, 1);
    EXPECT_FALSE(map.drawCallback);
    EXPECT_FALSE(map.frozen);
    EXPECT_EQ(map.clears, 1);
    EXPECT_EQ(map.loads, 1);
    EXPECT_EQ(map.heightModelResets, 1);
    EXPECT_FALSE(MapHasMap());
    EXPECT_EQ(MapGeoReferenceMessage(), "");
    EXPECT_EQ(drawn, 0);
}

TEST_F(QelHostTest, WithoutAMapViewRequestsDoNothingAndPixelsFail)
{
    MapRedraw();
    MapHideMarker();
    MapClear();
    EXPECT_FALSE(MapHasMap());
    EXPECT_EQ(MapGeoReferenceMessage(), "");
    EXPECT_EQ(ErrCodeOf([] { MapPixelToWorld(0, 0); }), cCodeMapCallback);
}

TEST_F(QelHostTest, HeightsDialogIsMadeOnFirstUseAndKept)
{
    EXPECT_EQ(ErrCodeOf([] { PolyHeightsDialog(); }), cCodeMapCallback);
    test_support::RecordingHeightsDialog dialog;
    EXPECT_EQ(dialog.made, 0);
    EXPECT_EQ(&PolyHeightsDialog(), &dialog);
    EXPECT_EQ(&PolyHeightsDialog(), &dialog);
    EXPECT_EQ(dialog.made, 1);
}

} // namespace
