// Tests of the building tables with address columns: the front end's building map with and
// without the address columns, and the rating program's address table.
#include "terrain/Dxfmapgui.h"

#include <gtest/gtest.h>

#include <string>

#include "terrain/tests/DxfmapTestSupport.h"

namespace {

using namespace dxf_test;

// Writes small tables into a scratch folder, reads them back and checks the polylines left in
// mPolylines. The building-map tests take file names, flat terrain and area check from the shared
// fixture, while the address table reader is built without them and gets its path directly.
TEST_F(DxfmapTest, FrontEndTableWithoutAddressesReadsLikeBuildings)
{
    auto gui = MapOf<CDxfMapGUI>({{"A", "NO", "101", "", Square(20, 20, 10, "10")}},
                                 "buildings.txt", false);
    ASSERT_EQ(gui->mPolylines.size(), 1u);
    const RBuildLine& line = gui->mPolylines[0];
    EXPECT_EQ(line.Vertices.size(), 4u);
    EXPECT_NEAR(line.Alpha, 0.87, 1e-12);
    EXPECT_EQ(line.InsulationClass, 0);
    EXPECT_EQ(line.Gemeinde, "");
    EXPECT_EQ(line.Nutzung, "");
}

TEST_F(DxfmapTest, FrontEndTableWithAddresses)
{
    // The text is put together by hand because Table() writes just the building columns. The
    // header has no PLZ column, so PLZ must come out empty and not take a neighbouring cell; the
    // other address fields are found by column name.
    std::string text = "OBJECTID\tDK_HABS\tDK_OBERFL\tGEMEINDE\tES\tADRESSE\r\nA\tNO\t101\tBern\tII\tGasse1\r\n";
    for (const std::string& p : Square(20, 20, 10, "10"))
        text += p + "\r\n";
    mLog.Write("buildings.txt", text + "END\r\nEND\r\n");
    CDxfMapGUI gui(mNames.get(), nullptr, &mTerrain, &mCheck);
    std::string problem;
    ASSERT_TRUE(gui.ReadDxfMap(problem));
    ASSERT_EQ(gui.mPolylines.size(), 1u);
    EXPECT_EQ(gui.mPolylines[0].Gemeinde, "Bern");
    EXPECT_EQ(gui.mPolylines[0].Adresse, "Gasse1");
    EXPECT_EQ(gui.mPolylines[0].ES, "II");
    EXPECT_EQ(gui.mPolylines[0].PLZ, "");
}

TEST(CDxfMapSimple, AddressTableKeepsDuplicates)
{
    test_support::TempFolder temp("dxf-simple");
    const std::string file = temp.Write(
        "addresses.txt", "OBJECTID\tPLZ\tORT\r\nH1\t3000\tBern\r\nEND\r\nH1\t3011\tBern\r\nEND\r\n"
                         "H2\t8000\tZ\xFCrich\r\nEND\r\nEND\r\n");
    CDxfMapSimple simple;
    ASSERT_TRUE(simple.ReadDxfMap(file));
    ASSERT_EQ(simple.mPolylines.size(), 3u);
    EXPECT_EQ(simple.mPolylines[0].Name, "H1");
    EXPECT_EQ(simple.mPolylines[0].PLZ, "3000");
    EXPECT_EQ(simple.mPolylines[1].PLZ, "3011");
    EXPECT_EQ(simple.mPolylines[2].Ort, "Z\xFCrich");
    EXPECT_EQ(simple.mPolylines[2].Gemeinde, "");
    // A failed read must also drop the three records of the read before it, or a caller would go
    // on working with old addresses.
    EXPECT_FALSE(simple.ReadDxfMap(temp.File("missing.txt")));
    EXPECT_TRUE(simple.mPolylines.empty());
}

} // namespace
