/*
 * Checks the raster combination with day, evening and night periods: the six grid files, the text
 * table, the warning for a receiver off the raster, the French header, the rounding of single
 * cells and a raster spacing of zero. The helpers rebuild the expected file text from the same
 * pairs that are written as mode results, so a grid can be compared from its header to its end.
 * Parameters come first, then the raster, any extra receiver and the mode results; only then is
 * the combination run. Grid cells hold tenths of a decibel, with -1000 for a cell without a value.
 */
#include "kernel/driver/TriformCombinedOutRast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "acoustics/sited/Dtmmapnoise.h"
#include "base/Exceptions.h"
#include "foundation/Globals.h"
#include "foundation/TitleBlocks.h"
#include "kernel/driver/tests/CombinationFixture.h"

using namespace combination_test;

namespace {

const std::string M = "\xA8";

// Rounds halves to even, as the grids store tenths of a decibel.
int Tenths(double level)
{
    // The narrowing to float comes before the scaling and can decide the result: 45.35 becomes
    // slightly less as a float, so it gives 453 and not the half that would round to 454.
    return static_cast<int>(std::nearbyint(static_cast<float>(level) * 10.0));
}

class CombinedOutRastTest : public CombinationTest {
protected:
    // A raster of 3 x 2 cells of 10 m from (100, 200) and one receiver east of it; the
    // pistol has no result at cell 4.
    void StartRaster(const std::string& modes)
    {
        Start("R", modes);
        mReceivers->Receivers.clear();
        for (int r = 0; r < 6; ++r) {
            mReceivers->Receivers.push_back(
                {"R" + std::to_string(r), "", 454, 100.0 + 10 * (r % 3), 200.0 + 10 * (r / 3), 4.0, false});
        }
        // The bounds are the outermost receiver positions, so the 20 m from 100 to 120 at 10 m
        // spacing make 20 / 10 + 1 = 3 columns, and the 10 m northwards make 2 rows.
        mReceivers->MinX = 100;
        mReceivers->MaxX = 120;
        mReceivers->MinY = 200;
        mReceivers->MaxY = 210;
        mReceivers->RasterSpacing = 10.0;
        // The same spacing in centimetres; it has to match the value in metres above.
        mReceivers->RasterSpacingCm = 1000;
    }
    void AddOutsideReceiver()
    {
        // Call this after StartRaster, which clears the list, and before Pairs, which takes its
        // range from the list. At x = 150 the column is 5, while the raster ends at column 2.
        mReceivers->Receivers.push_back({"R6", "", 454, 150.0, 200.0, 4.0, false});
    }

    std::map<std::pair<int, int>, RPair> Pairs() const
    {
        std::map<std::pair<int, int>, RPair> pairs;
        for (int e = 0; e < 4; ++e) {
            for (int r = 0; r < static_cast<int>(mReceivers->Receivers.size()); ++r) {
                // Leaving this pair out gives one weapon source a hole where the other has a
                // value.
                if (e == 3 && r == 4) continue;
                RPair v;
                // Entry 2 at receiver 5 gets 40 + 10 + 2 = 52 and the time 0.2 + 0.5 = 0.7.
                v.adiv = 40 + 2 * r + e;
                v.eventTime = static_cast<float>(0.2 + 0.25 * e);
                pairs[{e, r}] = v;
            }
        }
        return pairs;
    }

    // The layer values of a group in storage order (north row first); -1000 without value.
    std::vector<int> Layer(const std::vector<int>& entries, const std::vector<double>& w, bool lae) const
    {
        const auto pairs = Pairs();
        std::vector<int> cells(6, -1000);
        // Storage starts in the north while receivers count from the south, so the row is
        // mirrored: i = 1 gives ix = 1, iy = 1 and receiver 4, and i = 3 gives receiver 0.
        for (int i = 0; i < 6; ++i) {
            const int ix = i % 3;
            const int iy = 1 - i / 3;
            const int r = ix + 3 * iy;
            std::vector<RPair> values;
            bool all = true;
            for (int e : entries) {
                // One missing entry empties the whole cell, even if the group's other entries have
                // results. Once all is false, the lookup with at(), which would throw for a
                // missing pair, is skipped.
                all = all && pairs.count({e, r}) > 0;
                if (all) values.push_back(pairs.at({e, r}));
            }
            // An empty weight list means a period without weather share, and its cells all stay at
            // -1000.
            if (!all || w.empty()) continue;
            const GroupLevels g = Group(entries, values, w);
            cells[static_cast<std::size_t>(i)] = Tenths(lae ? g.total : g.lafMax);
        }
        return cells;
    }

    static std::string LayerText(const std::string& name, const std::vector<int>& cells)
    {
        // The count of 6 is fixed to the 3 x 2 raster, and the cells follow on one line, each
        // after a tab.
        std::string t = M + "Quelle" + M + "\t" + name + M + "\r\n" + M + "Karte" + M + "\t6\r\n";
        for (int v : cells) t += "\t" + std::to_string(v);
        return t + "\r\n";
    }

    static std::string MapHeader(const std::string& kind, const std::string& period, int layers)
    {
        // Corners, sizes, spacing and height repeat the numbers of StartRaster, with 2600000 and
        // 1200000 added to the coordinates; change both together. The literal before "B" is split
        // because B is a hex digit and would otherwise be read as part of the escape \xFC.
        return kRule62 + "\r\nEinzelschusspegel: " + kind + "\r\nZeitgruppe:        " + period + "\r\n" +
               kRule62 + "\r\n\r\n" + M + "Start" + M + "\r\n\r\n\r\n" + M + M + M + "L\xE4rmkarten\r\n" +
               M + "N" + M + "\t1\r\n\r\n" + M + M + "L\xE4rmkarten\r\n" + M + "KoordW" + M +
               "\t2600100.0\r\n" + M + "KoordN" + M + "\t1200210.0\r\n" + M + "KoordO" + M +
               "\t2600120.0\r\n" + M + "KoordS" + M + "\t1200200.0\r\n" + M + "SizeX" + M + "\t3\r\n" + M +
               "SizeY" + M + "\t2\r\n" + M + "Grid" + M + "\t10.00\r\n" + M + "H\xFC" "B" + M + "\t4.0\r\n" +
               M + "Karten" + M + "\t" + std::to_string(layers) + "\r\n";
    }

    std::string AppendedInputs()
    {
        // The grids end with the list, paths and parameter files in this order. Appending them to
        // an empty probe with the same routine gives the exact tail to compare with.
        const std::string probe = mLog.Write("probe.txt", "");
        for (const std::string* f : {&mNames->mListFile, &mNames->mPathsFile, &mNames->mParameterFile}) {
            EXPECT_TRUE(AppendSmallToLargeFile(*f, probe));
        }
        return ReadAll(probe);
    }

    static std::string FromHeader(const std::string& text)
    {
        // The program-info block ends with a rule and two empty lines.
        const auto at = text.find("\r\n\r\n" + kRule62 + "\r\n");
        // The 4 skips the two line ends, so the result starts at the rule of the map header.
        // Without a match the empty string makes the comparison in the test fail.
        return at == std::string::npos ? std::string() : text.substr(at + 4);
    }
};

TEST_F(CombinedOutRastTest, SixGridsWithOneLayerPerWeaponSource)
{
    WriteParams(Switches(0, 0, 0, 0));
    StartRaster("BM");
    WriteModes(Pairs());
    {
        CTriformCombinedOutRast combination(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers,
                                            *mSources, *mProgress, *mNames);
        EXPECT_TRUE(combination.CombineAll());
    }
    // The files the run's logs name are written.
    for (const std::string& file : mNames->RunResultFiles())
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    // Two weights per period, summing to 1. Night has none, yet its two files are still expected,
    // with both layers full of -1000.
    const std::vector<double> day{0.6, 0.4}, eve{0.5, 0.5};
    const std::string inputs = AppendedInputs();
    const struct {
        const std::string* file;
        const char* kind;
        const char* period;
        std::vector<double> w;
        bool lae;
    } rows[] = {
        {&mNames->mDayResultFile, "LAFmax", "Tag", day, false},
        {&mNames->mLaeDayFile, "LAE", "Tag", day, true},
        {&mNames->mEveResultFile, "LAFmax", "Abend", eve, false},
        {&mNames->mLaeEveFile, "LAE", "Abend", eve, true},
        {&mNames->mNigResultFile, "LAFmax", "Nacht", {}, false},   // no weather share
        {&mNames->mLaeNigFile, "LAE", "Nacht", {}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(*row.file);
        const std::string text = ReadAll(*row.file);
        EXPECT_NE(text.find("quarvel_Kernel - Berechnungsresultate"), std::string::npos);
        // Cell 4 of the pistol's layer stays empty although the rifle's layer has a value
        // there: the grids are reset for each weapon source.
        EXPECT_EQ(FromHeader(text), MapHeader(row.kind, row.period, 2) +
                                        LayerText("Stand A", Layer({0, 1, 2}, row.w, row.lae)) +
                                        LayerText("Stand B", Layer({3}, row.w, row.lae)) + inputs);
    }
    const std::vector<int> pistol = Layer({3}, day, true);
    EXPECT_EQ(pistol[1], -1000);                      // cell (1, 1) is receiver 4
    EXPECT_NE(Layer({0, 1, 2}, day, true)[1], -1000);

    // The rating program's reader takes the grid back in decibels.
    CDtmMapNoise map;
    map.LoadFile(mNames->mLaeDayFile);
    EXPECT_EQ(map.Kind, "LAE");
    ASSERT_EQ(map.Layers.size(), 2u);
    EXPECT_EQ(map.Layers[1].Name, "Stand B");
    const std::vector<int> rifle = Layer({0, 1, 2}, day, true);
    // The file holds tenths, so 452 must come back as 45.2.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(map.Layers[0].Values[i], rifle[i] / 10.0, 1e-9);
    EXPECT_DOUBLE_EQ(map.HeightAboveGround, 4.0);
}

TEST_F(CombinedOutRastTest, ReceiverOutsideTheRasterIsWarnedAndStoresNothing)
{
    WriteParams(Switches(0, 0, 0, 0));
    StartRaster("BM");
    AddOutsideReceiver();
    WriteModes(Pairs());
    {
        CTriformCombinedOutRast combination(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers,
                                            *mSources, *mProgress, *mNames);
        combination.CombineAll();
    }
    // Two weapon sources, two periods with weight: four warnings for the receiver east of
    // the raster (ix 5, index 8); nothing overwritten in the grid.
    const std::string log = mLog.LogText();
    std::size_t n = 0;
    // The search goes on one character after each hit, so repeated warnings are counted one by
    // one.
    for (auto p = log.find("Index1d() liefert falschen Index: 8."); p != std::string::npos;
         p = log.find("Index1d() liefert falschen Index: 8.", p + 1)) {
        ++n;
    }
    EXPECT_EQ(n, 4u) << log;
    EXPECT_EQ(gWarnCountRemaining.load(), 4);
    const std::vector<double> day{0.6, 0.4};
    // The six cells must equal those of a run without the extra receiver.
    EXPECT_NE(FromHeader(ReadAll(mNames->mLaeDayFile))
                  .find(LayerText("Stand A", Layer({0, 1, 2}, day, true))),
              std::string::npos);
    // The text table: German captions, one row per receiver and weapon source.
    const std::string table = ReadAll(mNames->mRasterTxtDayFile);
    const std::string captions = "Empf_X\tEmpf_Y\tQuelle\tWaffe\tLAE\tLAFmax\r\n";
    EXPECT_EQ(table.substr(0, captions.size()), captions);
    const auto pairs = Pairs();
    const GroupLevels g = Group({3}, {pairs.at({3, 0})}, day);
    char row[200];
    // The levels go through Tenths first, so that the row follows the float and half-to-even
    // rounding and not printf's own rounding of the double.
    std::snprintf(row, sizeof row, "2600100.0\t1200200.0\tStand B\tP75\t%.1f\t%.1f\r\n",
                  Tenths(g.total) / 10.0, Tenths(g.lafMax) / 10.0);
    EXPECT_NE(table.find(row), std::string::npos) << table;
    // The receiver off the raster keeps its row, but both level columns are empty although its
    // pair has a result.
    EXPECT_NE(table.find("2600150.0\t1200200.0\tStand B\tP75\t\t\r\n"), std::string::npos);
}

TEST_F(CombinedOutRastTest, FrenchKindLineIsFollowedByTheGermanOne)
{
    WriteParams(Switches(0, 0, 0, 0));
    StartRaster("BM");
    WriteModes(Pairs());
    gLang = 1;
    {
        CTriformCombinedOutRast combination(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers,
                                            *mSources, *mProgress, *mNames);
        combination.CombineAll();
    }
    // The language is a global, so it is set back before the checks and for the tests that follow,
    // which expect German text.
    gLang = 0;
    const std::string text = FromHeader(ReadAll(mNames->mDayResultFile));
    // Only the kind line is repeated in German; the period line appears in French alone. The
    // reader below must still find both layers.
    const std::string head = kRule62 + "\r\nNiveau par coup: LAFmax\r\nGroupe horaire:  Jour\r\n" +
                             kRule62 + "\r\nEinzelschusspegel: LAFmax\r\n\r\n" + M + "Start" + M + "\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    CDtmMapNoise map;
    map.LoadFile(mNames->mDayResultFile);
    EXPECT_EQ(map.Layers.size(), 2u);
}

// Tenths halves to even, and the grids of one weapon source.
class RasterCells : public CTriformCombinedOutRast {
public:
    using CTriformCombinedOutRast::CTriformCombinedOutRast;
    // Sets up the addressing and empties the grids, so that a test can write single cells without
    // running CombineAll. The cell size is in centimetres.
    void Prepare(int32_t nx, int32_t ny, int32_t cell)
    {
        mNoiseMapAddr.Init(nx, ny, cell);
        ResetGrids();
    }
};

TEST_F(CombinedOutRastTest, CellValuesInTenthsHalvesToEven)
{
    WriteParams(Switches(0, 0, 0, 0));
    StartRaster("BM");
    RasterCells cells(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers, *mSources, *mProgress,
                      *mNames);
    cells.Prepare(3, 2, 1000);
    // The index is ix + 3 * (1 - iy): receiver 0 gives 3 and receiver 4 gives 1. The levels sit on
    // or near halves: 45.25 gives 452.5 and so 452, 45.75 gives 457.5 and so 458, and -0.25 gives
    // -2.
    const struct {
        int receiver;
        int code;
        float lae, lafMax;
        std::size_t index;
        int tenthsLae, tenthsMax;
    } rows[] = {
        {0, cPeriodDay, 45.25F, 45.35F, 3, 452, 453},
        {2, cPeriodEvening, 45.75F, -0.25F, 5, 458, -2},
        {4, cPeriodNight, 0.0F, 100.04F, 1, 0, 1000},
        {5, cPeriodNone, 12.5F, 0.25F, 2, 125, 2},
    };
    for (const auto& row : rows) {
        cells.WriteResultLine(0, row.receiver, 0, row.code, 0, 0, 0, row.lae, row.lafMax);
        // A result without period is stored in the day grid.
        const int period = row.code == cPeriodNone ? cPeriodDay : row.code;
        EXPECT_EQ(cells.GridLAE(period)[row.index], row.tenthsLae);
        EXPECT_EQ(cells.GridMaxAF(period)[row.index], row.tenthsMax);
    }
    // Index 0 belongs to receiver 3, which no row writes, so it keeps the empty value.
    EXPECT_EQ(cells.GridLAE(cPeriodDay)[0], -1000);
}

TEST_F(CombinedOutRastTest, RasterWithoutCellsIsARangeError)
{
    WriteParams(Switches(0, 0, 0, 0));
    StartRaster("BM");
    // Has to follow StartRaster, which sets the spacing to 1000.
    mReceivers->RasterSpacingCm = 0;
    WriteModes(Pairs());
    CTriformCombinedOutRast combination(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers,
                                        *mSources, *mProgress, *mNames);
    // The constructor stands outside the check, so the error has to come from CombineAll itself.
    EXPECT_THROW(combination.CombineAll(), ERangeError);
}

} // namespace
