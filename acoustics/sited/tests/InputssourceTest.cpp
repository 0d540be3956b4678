// Tests of the source list: an empty list over the band grid, and the neutral values a
// shooting source keeps in the fields of the track structures.

#include "acoustics/sited/Inputssource.h"

#include <gtest/gtest.h>

#include "acoustics/sited/tests/SitedTestSupport.h"

namespace {

using namespace acoustics_test;

TEST(Inputssource, StartsEmptyOverTheBandGrid)
{
    ScratchLog scratch;
    const auto params = MakeParams(scratch);
    const auto freqs = MakeFreqs(*params, "B", 2500, sited_test::AcousticsFreqTable());
    CSourceInputs inputs(*freqs);
    EXPECT_EQ(&inputs.Freqs(), freqs.get());
    EXPECT_TRUE(inputs.Sources.empty());
    EXPECT_TRUE(inputs.EmissionsDay.empty());
    EXPECT_TRUE(inputs.EmissionsNight.empty());
    EXPECT_FALSE(inputs.MarkRelevance);
}

TEST(Inputssource, ARecordWithoutTrackStructures)
{
    const RSourceInput r;
    EXPECT_EQ(r.SrcGroundIndex, 0);
    for (int32_t id : {r.BridgeID, r.GalleryID, r.CutID, r.TunnelID, r.PackedIDs})
        EXPECT_EQ(id, -1);
    EXPECT_EQ(r.VertShift, 0.0);
    EXPECT_EQ(r.CutAbsorption, 0.0);
    EXPECT_TRUE(r.Polypoints.empty());
    EXPECT_TRUE(r.BridgePoly.empty());
    EXPECT_FALSE(r.IsPort1 || r.IsPort2 || r.PlotSection || r.MarkedForDelete);
}

} // namespace
