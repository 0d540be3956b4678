/*
 * Runs the raster combination without day periods on a grid of 3 x 2 cells and checks the two
 * noise maps and the text table it leaves on disk. The expected map text is built here from the
 * same synthetic pairs that are fed to the combination, so raster, pairs and layer order have to
 * agree. The parameters are written first, then the raster is set up, then the mode results, and
 * the combination runs last. One map is also read back through the map reader.
 */
#include "kernel/driver/TriformCombinedOutRastSingle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "acoustics/sited/Dtmmapnoise.h"
#include "kernel/driver/tests/CombinationFixture.h"

using namespace combination_test;

namespace {

const std::string Mark = "\xA8";

class CombinedOutRastSingleTest : public CombinationTest {
protected:
    void StartRaster(const std::string& modes)
    {
        Start("R", modes);
        mReceivers->Receivers.clear();
        // Receivers run west to east, then south to north: r = 4 lies at x = 100 + 10 * 1 = 110
        // and y = 200 + 10 * 1 = 210.
        for (int r = 0; r < 6; ++r) {
            mReceivers->Receivers.push_back(
                {"R" + std::to_string(r), "", 452, 100.0 + 10 * (r % 3), 200.0 + 10 * (r / 3), 2.0, false});
        }
        mReceivers->MinX = 100;
        mReceivers->MaxX = 120;
        mReceivers->MinY = 200;
        mReceivers->MaxY = 210;
        mReceivers->RasterSpacing = 10.0;
        mReceivers->RasterSpacingCm = 1000;
    }
    std::map<std::pair<int, int>, RPair> Pairs() const
    {
        std::map<std::pair<int, int>, RPair> pairs;
        for (int e = 0; e < 4; ++e) {
            for (int r = 0; r < 6; ++r) {
                RPair v;
                // The step of 3 per receiver gives the cells of one entry different inputs, so
                // swapped cells show up in the layer text. Entry 3 at receiver 5 gets 45 + 15 + 3
                // = 63.
                v.adiv = 45 + 3 * r + e;
                v.eventTime = static_cast<float>(0.3 + 0.3 * e);
                pairs[{e, r}] = v;
            }
        }
        return pairs;
    }
    std::string Layer(const std::string& name, const std::vector<int>& entries, bool lae) const
    {
        const auto pairs = Pairs();
        std::string t = Mark + "Quelle" + Mark + "\t" + name + Mark + "\r\n" + Mark + "Karte" + Mark + "\t6\r\n";
        for (int i = 0; i < 6; ++i) {
            // i = 0 gives r = 3, the north-west cell, and i = 3 gives r = 0.
            const int r = i % 3 + 3 * (1 - i / 3);   // north row first
            std::vector<RPair> values;
            for (int e : entries) values.push_back(pairs.at({e, r}));
            // The weight list is empty because this run has no periods.
            const GroupLevels g = Group(entries, values, {});
            t += "\t" + std::to_string(static_cast<int>(
                            std::nearbyint(static_cast<float>(lae ? g.total : g.lafMax) * 10.0)));
        }
        return t + "\r\n";
    }
};

TEST_F(CombinedOutRastSingleTest, TwoMapsWithoutPeriodsAndOneTable)
{
    WriteParams("TeskWriteDetailsP 0\r\nTeskWriteDetailsR 1\r\nTeskWriteTimeResponse 1\r\n"
                "REFLECTwithMETEO 0\r\nTeskWriteInternalData 0\r\n");
    StartRaster("BF");
    WriteModes(Pairs());
    {
        CTriformCombinedOutRastSingle combination(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers,
                                                  *mSources, *mProgress, *mNames);
        EXPECT_TRUE(combination.CombineAll());
    }
    EXPECT_EQ(fs::path(mNames->mResultFile).filename(), "site_LAFmax.wlm");
    EXPECT_EQ(fs::path(mNames->mLaeFile).filename(), "site_LAE.wlm");
    for (const char* other : {"site_LAFmax_Day.wlm", "site_LAE_Nig.wlm", "site.wlt"}) {
        EXPECT_FALSE(fs::exists(mProj + "out/" + other)) << other;
    }
    const std::string lae = ReadAll(mNames->mLaeFile);
    const std::string kind = std::string(62, '-') + "\r\nEinzelschusspegel: LAE\r\nZeitgruppe:        "
                             "Keine Tages-/Meteoabh\xE4ngigkeit\r\n" + std::string(62, '-') + "\r\n";
    EXPECT_NE(lae.find(kind), std::string::npos);
    EXPECT_NE(lae.find(Mark + "Karten" + Mark + "\t2\r\n" + Layer("Stand A", {0, 1, 2}, true) +
                       Layer("Stand B", {3}, true) + "\r\n"),
              std::string::npos);
    const std::string lafMax = ReadAll(mNames->mResultFile);
    EXPECT_NE(lafMax.find(Layer("Stand A", {0, 1, 2}, false) + Layer("Stand B", {3}, false)),
              std::string::npos);
    EXPECT_NE(lafMax.find("quarvel project"), std::string::npos);

    CDtmMapNoise map;
    map.LoadFile(mNames->mResultFile);
    EXPECT_EQ(map.Kind, "LAFmax");
    EXPECT_EQ(map.Layers.size(), 2u);
    EXPECT_DOUBLE_EQ(map.HeightAboveGround, 2.0);

    // One table: captions, then six rows per weapon source.
    const std::string table = ReadAll(mNames->mRasterTxtFile);
    std::size_t rows = 0;
    // Each line end counts as one row: the caption line plus 2 weapon sources times 6 receivers
    // makes 13.
    for (auto p = table.find("\r\n"); p != std::string::npos; p = table.find("\r\n", p + 1)) ++rows;
    EXPECT_EQ(rows, 13u);
    // Receiver 5 at (120, 210), shifted by 2600000 and 1200000 to the coordinates of the table.
    EXPECT_NE(table.find("2600120.0\t1200210.0\tStand B\tP75\t"), std::string::npos);
}

} // namespace
