// The product driver's terrain step on its own: the grid check of one model and the
// coarse-terrain branch with two models (the product's file names never name a coarse
// terrain, so only this routine reaches it); the check of the combination's result.
#include "kernel/driver/ConsoleQuarvel.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/Globals.h"
#include "foundation/tests/support/ConsoleLines.h"
#include "foundation/tests/support/ScratchLog.h"
#include "kernel/driver/TriformCombinedOutputsSingle.h"
#include "kernel/driver/tests/CombinationFixture.h"
#include "kernel/driver/tests/KernelTree.h"
#include "platform/tests/support/TempFolder.h"
#include "runservices/OpModeQuarvel.h"
#include "terrain/DtmMap.h"
#include "terrain/KoordCheck.h"

namespace {

using kernel_test::Contains;
using kernel_test::CrLf;
using test_support::ReadBytes;

// An ESRI grid of n x n cells of `cell` metres with its lower-left corner at (west, south).
std::string Grid(int n, double west, double south, double cell)
{
    // std::to_string writes the corner and cell size with six decimals, so 600000 becomes
    // "600000.000000".
    std::string text = CrLf({"ncols " + std::to_string(n), "nrows " + std::to_string(n),
                             "xllcorner " + std::to_string(west),
                             "yllcorner " + std::to_string(south),
                             "cellsize " + std::to_string(cell), "NODATA_value -9999"});
    for (int row = 0; row < n; ++row) {
        std::string line;
        for (int column = 0; column < n; ++column) {
            // Each height is 500 plus row plus column, counted from the first row written: n = 4
            // gives 500 to 503 in the first row and 503 to 506 in the last. The terrain therefore
            // slopes and its cells differ.
            line += (column == 0 ? "" : " ") + std::to_string(500 + row + column);
        }
        text += line + "\r\n";
    }
    return text;
}

// Gives the driver only the objects its terrain step is tested with, so ReadTerrain and
// CheckTerrainGrid can be called directly, without a kernel folder, a project or a full run.
class TerrainStep : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMemoPtr(&mConsole);
        gLang = 0;
        // The warning counters are global and would otherwise carry over from earlier tests in the
        // same process.
        gClearWarnCounts();
        mDriver.mOpMode = std::make_unique<COpModeQuarvel>();
        mDriver.mDtmMap = std::make_unique<CDtmMap>();
        mDriver.mCoarseDtmMap = std::make_unique<CDtmMap>();
        mDriver.mKoordCheck = std::make_unique<CKoordCheck>();
    }
    // The console lines belong to the fixture, so the global pointer has to be dropped before they
    // are destroyed.
    void TearDown() override { SetMemoPtr(nullptr); }

    // A failed assertion in here leaves only this helper; the calling test carries on.
    void SetModes(const char* modes) const
    {
        ASSERT_TRUE(mDriver.mOpMode->SetOperationMode("P", modes));
    }

    // Returns everything logged since the fixture was built, not just the latest call. Flushing
    // first brings lines that are still buffered into the file that is read.
    std::string Log() const
    {
        gLogFile.Flush();
        return ReadBytes(gFileNameLogTmp);
    }

    test_support::ConsoleLines mConsole;
    test_support::ScratchLog mLog{"quarvel-terrain-log"};
    test_support::TempFolder mTemp{"quarvel-terrain"};
    CConsoleQuarvel mDriver;
};

TEST_F(TerrainStep, GridCheckOfOneModel)
{
    struct Row {
        const char* Name;
        double West;
        double Cell;
        // True when the check is expected to move the heights from the cell centres to the cell
        // corners, which clears CellCentre.
        bool Corners;
        bool Warned;
    };
    const Row rows[] = {
        {"LV03 with 10 m cells", 600000, 10, true, true},
        {"LV03 with 5 m cells", 600000, 5, true, false},
        {"LV95 with 10 m cells", 2600000, 10, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Reset for each row, so that the count below is that row's own: 1 for the 10 m grid in
        // LV03, 0 for the others.
        gClearWarnCounts();
        // The south edge follows the west edge, so that both coordinates belong to the same Swiss
        // frame: 1200000 goes with 2600000, 200000 with 600000.
        const std::string file = mTemp.Write("grid.asc", Grid(4, row.West, row.West > 2e6 ? 1200000 : 200000, row.Cell));
        CDtmMap terrain;
        terrain.LoadFile(file);
        // Without this precondition a map already loaded at the corners would pass the LV03 rows
        // even if the check did nothing.
        ASSERT_TRUE(terrain.CellCentre);
        mDriver.CheckTerrainGrid(terrain);
        EXPECT_EQ(terrain.CellCentre, !row.Corners);
        EXPECT_EQ(gWarnCountFiles.load(), row.Warned ? 1 : 0);
    }
    // The log now holds the messages of all three rows. The literal text in the next line pins the
    // two decimals independently of Format, and the last one shows that the 5 m grid left no such
    // message.
    EXPECT_TRUE(Contains(Log(), Format(msg4303, {10.0}) + "\r\n"));
    EXPECT_TRUE(Contains(Log(), "Raster = 10.00 m."));
    EXPECT_FALSE(Contains(Log(), "Raster = 5.00 m."));
}

TEST_F(TerrainStep, CoarseTerrainMustShareTheCornerAndReachNorthAndEast)
{
    struct Row {
        const char* Name;
        double West;
        double South;
        int Cells;
        std::string Error; // empty: accepted
    };
    // The fine model: 10 x 10 cells of 10 m from (600000, 200000), so 100 m each way.
    const Row rows[] = {
        {"covering", 600000, 200000, 4, ""},
        {"other corner", 600025, 200000, 4, msg4034.Text()},
        {"north 25 m short", 600000, 200000, 3, ""},
    };
    // The forest mode makes ReadTerrain load both models; with "BM" further down it loads only
    // one.
    SetModes("BF");
    const std::string fine = mTemp.Write("fine.asc", Grid(10, 600000, 200000, 10));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::string coarse = mTemp.Write("coarse.asc", Grid(row.Cells, row.West, row.South, 25));
        // This row is picked by its cell count because its refusal is an EInOutError carrying the
        // missing metres: 100 - 75 = 25.
        if (row.Cells == 3) {
            // 3 cells of 25 m span 75 m: both the north and the east edge lie 25 m short;
            // the north edge is checked first.
            try {
                mDriver.ReadTerrain(fine, coarse);
                ADD_FAILURE() << "accepted";
            } catch (const EInOutError& error) {
                EXPECT_EQ(std::string(error.what()), Format(msg4035, {25.0}));
                EXPECT_TRUE(Contains(error.what(), "25.00 m"));
            }
            continue;
        }
        if (!row.Error.empty()) {
            try {
                mDriver.ReadTerrain(fine, coarse);
                ADD_FAILURE() << "accepted";
            } catch (const CAkuErr& error) {
                EXPECT_EQ(std::string(error.what()), row.Error);
            }
            continue;
        }
        mDriver.ReadTerrain(fine, coarse);
        // The terrain model is the fine one; the margin the larger of both.
        EXPECT_EQ(mDriver.mDtmMap->Cell, 10.0);
        EXPECT_EQ(mDriver.mCoarseDtmMap->Cell, 25.0);
        // Each margin is taken as the model is loaded, before its heights move to the
        // cell corners.
        CDtmMap fineLoaded;
        fineLoaded.LoadFile(fine);
        CDtmMap coarseLoaded;
        coarseLoaded.LoadFile(coarse);
        EXPECT_EQ(mDriver.mTerrainMargin,
                  std::max(fineLoaded.SafetyMargin(), coarseLoaded.SafetyMargin()));
        // The coordinate check takes its west edge from the fine model, but its margin from the
        // comparison of both.
        EXPECT_EQ(mDriver.mKoordCheck->W, mDriver.mDtmMap->W);
        EXPECT_EQ(mDriver.mKoordCheck->Margin, mDriver.mTerrainMargin);
        EXPECT_TRUE(Contains(Log(), Format(msg4037, {mDriver.mKoordCheck->Margin}) + "\r\n")) << Log();
    }
}

TEST_F(TerrainStep, CoarseTerrainShortInTheEastOnly)
{
    // The reflection mode also needs both models.
    SetModes("BR");
    const std::string fine = mTemp.Write("fine.asc", Grid(10, 600000, 200000, 10));
    // 4 columns of 20 m reach 80 m east, 5 rows of 20 m reach 100 m north.
    std::string coarse = CrLf({"ncols 4", "nrows 5", "xllcorner 600000", "yllcorner 200000",
                               "cellsize 20", "NODATA_value -9999"});
    // The heights are all equal because only the extent matters here. The north edge fits exactly
    // (5 x 20 = 100 m), so the east check is reached and reports 100 - 80 = 20 m.
    for (int row = 0; row < 5; ++row) {
        coarse += "500 500 500 500\r\n";
    }
    try {
        mDriver.ReadTerrain(fine, mTemp.Write("coarse.asc", coarse));
        ADD_FAILURE() << "accepted";
    } catch (const EInOutError& error) {
        EXPECT_EQ(std::string(error.what()), Format(msg4036, {20.0}));
    }
}

TEST_F(TerrainStep, OnlyLevelModesOrOnlyOneFileLoadOneModel)
{
    const std::string fine = mTemp.Write("fine.asc", Grid(10, 600000, 200000, 10));
    const std::string coarse = mTemp.Write("coarse.asc", Grid(4, 600000, 200000, 25));
    SetModes("BM");
    mDriver.ReadTerrain(fine, coarse);
    // An empty file name shows that the coarse model was never loaded, although its file was
    // given.
    EXPECT_EQ(mDriver.mCoarseDtmMap->FileName, "");
    EXPECT_EQ(mDriver.mDtmMap->Cell, 10.0);

    // A fresh map, so that the cell size of 25 m can only come from the next call.
    mDriver.mDtmMap = std::make_unique<CDtmMap>();
    // With no fine file the coarse one becomes the terrain model itself, and the console's last
    // line says so. With neither file there is nothing to load and the call throws.
    mDriver.ReadTerrain("", coarse);
    EXPECT_EQ(mDriver.mDtmMap->Cell, 25.0);
    EXPECT_TRUE(Contains(mConsole.lines.back(), msg4033.Text()));

    EXPECT_THROW(mDriver.ReadTerrain("", ""), CAkuErr);
}

} // namespace

// ---- The combination's result ----

namespace {

// A combination that reports failure without writing anything.
class UnfinishedCombination : public CTriformCombinedOutputsSingle {
public:
    using CTriformCombinedOutputsSingle::CTriformCombinedOutputsSingle;
    // Counts its calls, so the test can tell that RunCombination tried exactly once and did not
    // repeat after the failure.
    bool CombineAll() override
    {
        ++mCalls;
        return false;
    }
    int mCalls = 0;
};

// Makes RunCombination public. It is called through the class name, so no driver object is needed.
class CombinationProbe : public CConsoleQuarvel {
public:
    using CConsoleQuarvel::RunCombination;
};

class CombinationResult : public combination_test::CombinationTest {};

TEST_F(CombinationResult, FailedCombinationEndsTheRunAndAFinishedOneGoesOn)
{
    // Has to come before Start, which builds the run's names and reads the settings from this
    // file.
    WriteParams(Switches(0, 0, 1, 0));
    Start("P", "B");
    // No pair is added, yet the basic mode's round still writes its result file and index and
    // moves the names to their final state, which the combination starts from.
    WriteModes({});
    {
        UnfinishedCombination failing(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers, *mSources,
                                      *mProgress, *mNames);
        try {
            CombinationProbe::RunCombination(failing);
            ADD_FAILURE() << "an unfinished combination went unnoticed";
        } catch (const CAkuErr& error) {
            EXPECT_EQ(std::string(error.what()), msgErrInProc.Text() + "CombineAll");
        }
        EXPECT_EQ(failing.mCalls, 1);
    }
    // The real combination runs on the same objects, so the only difference from the failing case
    // is what CombineAll returns.
    CTriformCombinedOutputsSingle finished(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers,
                                           *mSources, *mProgress, *mNames);
    EXPECT_NO_THROW(CombinationProbe::RunCombination(finished));
    // The result file shows that the combination did its work and did not merely return without an
    // exception.
    EXPECT_TRUE(std::filesystem::exists(mNames->mWlrFile));
}

} // namespace
