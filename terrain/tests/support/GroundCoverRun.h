// Test support: a kernel run just big enough for a ground-cover raster: a parameter file, a
// list file naming the area table "areas.txt" (its grid twin "areas.asc" beside it), a
// ground-type list of one type (TYPE_ID 3) and a raster area of 100 m x 50 m at
// (600000, 200000). The console goes to a string for the life of the fixture.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "acoustics/GroundList.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/Globals.h"
#include "foundation/OpMode.h"
#include "foundation/WriteLine.h"
#include "foundation/tests/support/ScratchLog.h"
#include "terrain/Groundmap.h"
#include "terrain/KoordCheck.h"

namespace terrain_test {

class GroundCoverRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        gLang = 0;
        SetConsoleStream(&mConsole);
        mLog.Write("kernel", "");
        for (const char* input : {"dtm.asc", "sources.txt", "receivers.txt", "areas.txt"})
            mLog.Write(input, "x\r\n");
        mLog.Write("param.txt", "FileNameNumbers 0\r\nFlowResSigma 200\r\nForestGrid 5\r\n"
                                "RockGrid 10\r\nTerrainTypeGrid 10\r\n");
        mLog.Write("site.lst", "Parameter param.txt\r\nGelaende dtm.asc\r\nQuellen sources.txt\r\n"
                               "Empfaenger receivers.txt\r\nPrimaerflaechen areas.txt\r\n");
        mArea.SetArea(100, 50, false, 600000, 200000, 0);
        mProject.SetArea(100, 50, false, 600000, 200000, 0);
    }
    void TearDown() override { SetConsoleStream(nullptr); }

    // The raster of the run (made on first use).
    CGroundMap& Map()
    {
        if (!mMap) {
            mNames = std::make_unique<CFileNameProcessing>(nullptr, &mOpMode, mLog.File("kernel"),
                                                           mLog.File("site.lst"));
            mList = std::make_unique<CGroundList>(*mNames->mValues, "");
            RGroundTypeDef meadow;
            meadow.Name = "Wiese";
            meadow.TypeID = 3;
            mList->mDefs.push_back(meadow);
            mList->mUsed.push_back(false);
            mMap = std::make_unique<CGroundMap>(*mNames, *mList, mArea, mProject);
        }
        return *mMap;
    }

    test_support::ScratchLog mLog{"ground-cover-run", test_support::LogKind::WorkingFile};
    std::ostringstream mConsole;
    COperationMode mOpMode;
    CKoordCheck mArea;
    CKoordCheck mProject;
    std::unique_ptr<CFileNameProcessing> mNames;
    std::unique_ptr<CGroundList> mList;
    std::unique_ptr<CGroundMap> mMap;
};

} // namespace terrain_test
