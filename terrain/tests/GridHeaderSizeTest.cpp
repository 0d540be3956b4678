// Tests of the grid readers against headers that announce far more values than the file
// holds (12000 x 12000 over three values): each reader ends with its own message for
// missing values before it sizes anything, checked in a child process whose peak memory
// is measured; a header that the file does fill still reads.
#include <gtest/gtest.h>

#include <string>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/Globals.h"
#include "foundation/tests/support/ScratchLog.h"
#include "platform/tests/support/ChildRun.h"
#include "terrain/DhmMap.h"
#include "terrain/DtmMap.h"
#include "terrain/Groundmap.h"
#include "terrain/tests/support/GroundCoverRun.h"

namespace grid_header_size_test {

using test_support::ErrorInChild;
using test_support::ExpectSmallEnd;

// The index the ESRI reader gives for value k (0-based, in file order) of a grid of `ncols`
// columns: its place among the points, after the repeated northern row and with one repeated
// eastern point per row.
long long EsriPointIndex(long long k, long long ncols)
{
    return (k / ncols + 1) * (ncols + 1) + k % ncols;
}

class GridHeaderSizeTest : public ::testing::Test {
protected:
    void SetUp() override { gLang = 0; }
    test_support::ScratchLog mLog{"grid-size"};
};

TEST_F(GridHeaderSizeTest, DhmGridAnnouncingTwelveThousandSquaredOverThreeValues)
{
    const std::string text = "KOORD_W 0 0\n600000\nKOORD_N 0 0\n200050\nKOORD_O 0 0\n600050\n"
                             "KOORD_S 0 0\n200000\nPTS/LINE 0 0\n12000\nDATA 12000 12000\n1 2 3\n";
    const std::string file = mLog.Write("dhm.txt", text);
    const long long most = static_cast<long long>(text.size() + 1) / 2;
    ExpectSmallEnd(ErrorInChild([&] {
                       CDhmMap map;
                       map.LoadFile(file);
                   }),
                   Format(msg1037, {144000000LL, most, std::string()}));
}

TEST_F(GridHeaderSizeTest, EsriGridAnnouncingTwelveThousandSquaredOverThreeValues)
{
    const std::string text = "ncols 12000\nnrows 12000\nxllcorner 600000\nyllcorner 200000\n"
                             "cellsize 2\nNODATA_value -9999\n1 2 3\n";
    const std::string file = mLog.Write("dtm.asc", text);
    const long long most = static_cast<long long>(text.size() + 1) / 2;
    ExpectSmallEnd(ErrorInChild([&] {
                       CDtmMap map;
                       map.LoadFile(file);
                   }),
                   Format(msg1056, {12001LL * 12001LL, EsriPointIndex(most, 12000), std::string()}));
}

TEST_F(GridHeaderSizeTest, GridsTheFileFillsStillRead)
{
    // Three values written as tightly as the format allows: one digit and one separator
    // each, the last without its line end.
    CDhmMap dhm;
    dhm.LoadFile(mLog.Write("dhm3.txt", "KOORD_W 0 0\n600000\nKOORD_N 0 0\n200050\nKOORD_O 0 0\n"
                                        "600050\nKOORD_S 0 0\n200000\nPTS/LINE 0 0\n3\nDATA 3 3\n"
                                        "1 2 3 4 5 6 7 8 9"));
    EXPECT_EQ(dhm.Heights->size(), 9U);
    CDtmMap dtm;
    dtm.LoadFile(mLog.Write("dtm3.asc", "ncols 3\nnrows 3\nxllcorner 600000\nyllcorner 200000\n"
                                        "cellsize 10\nNODATA_value -9999\n1 2 3\n4 5 6\n7 8 9"));
    EXPECT_EQ(dtm.Heights->size(), 16U);
}

using GroundGridSizeTest = terrain_test::GroundCoverRun;

TEST_F(GroundGridSizeTest, GridAnnouncingTwelveThousandSquaredOverThreeValues)
{
    mLog.Write("areas.asc", "ncols 12000\r\nnrows 12000\r\nxllcorner 600000\r\nyllcorner 200000\r\n"
                            "cellsize 10\r\nNODATA_value -9999\r\n3 3 3\r\n");
    CGroundMap& map = Map();
    ExpectSmallEnd(ErrorInChild([&] { map.ReadGroundMapESRItext(); }),
                   Format(msg1505, {map.mGroundCoverFile}));
    EXPECT_TRUE(map.mMap.empty());
}

} // namespace grid_header_size_test
