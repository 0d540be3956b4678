// Test support of the engine's map-based tests: the run they stand on. The console is caught
// and a scratch folder holds the kernel's file, stand-in inputs, the parameter file and a
// site list naming them, from which the run's file names are read. The ground list, the
// area, the ground map, the building and wall maps and the band grid are members for the
// derived fixture to make.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "acoustics/Freqs.h"
#include "acoustics/GroundList.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/OpMode.h"
#include "foundation/WriteLine.h"
#include "foundation/tests/support/ScratchLog.h"
#include "terrain/Dxfmap.h"
#include "terrain/Dxfmapwalls.h"
#include "terrain/Groundmap.h"
#include "terrain/KoordCheck.h"

namespace engine_test {

class SiteRunFixture : public ::testing::Test {
protected:
    explicit SiteRunFixture(const std::string& logPrefix) : mLog(logPrefix) {}

    // The scratch files with `params` as the parameter file, and the file names of the run
    // (project "Site", plots into the scratch folder) read from them with mOpMode.
    void StartRun(const std::string& params)
    {
        SetConsoleStream(&mConsole);
        mLog.Write("kernel", "");
        for (const char* input : {"dtm.asc", "sources.txt", "receivers.txt"})
            mLog.Write(input, "x\r\n");
        mLog.Write("param.txt", params);
        mLog.Write("site.lst", "Parameter param.txt\r\nGelaende dtm.asc\r\nQuellen sources.txt\r\n"
                               "Empfaenger receivers.txt\r\nPlotpfad plot\r\n");
        mNames = std::make_unique<CFileNameProcessing>(nullptr, &mOpMode, mLog.File("kernel"),
                                                       mLog.File("site.lst"));
        mNames->mPlotFolder = mLog.Folder();
        mNames->mProjectName = "Site";
    }
    void TearDown() override { SetConsoleStream(nullptr); }

    test_support::ScratchLog mLog;
    std::ostringstream mConsole;
    COperationMode mOpMode;
    std::unique_ptr<CFileNameProcessing> mNames;
    std::unique_ptr<CGroundList> mList;
    CKoordCheck mArea;
    std::unique_ptr<CGroundMap> mMap;
    std::unique_ptr<CdxfMap> mBuildings;
    std::unique_ptr<CdxfMapWalls> mWalls;
    std::unique_ptr<CFreqs> mFreqs;
};

} // namespace engine_test
