// Test support of the calculation jobs: a kernel run over a flat terrain at 100 m of
// 1000 m x 1000 m (default ground), the 24-band grid of the weapon data, the fictional
// weapon database, an empty source list and the run's result collector, with every
// parameter the jobs and their path calculators read.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "acoustics/GroundList.h"
#include "acoustics/TeskDatabase.h"
#include "acoustics/meteo/MeteoListMulti.h"
#include "acoustics/sited/InputsSourceQuarvel.h"
#include "acoustics/sited/Inputsreceiver.h"
#include "acoustics/sited/Sourcegroundlist.h"
#include "foundation/FileValues.h"
#include "foundation/WriteLine.h"
#include "kernel/common/DremoResults.h"
#include "kernel/common/tests/RunNamesFixture.h"
#include "kernel/engine/tests/EngineTestSupport.h"
#include "terrain/DhmMap.h"
#include "terrain/Groundmap.h"
#include "terrain/KoordCheck.h"

namespace job_test {

// South-west corner of the test square. The area and the height grid are both placed from it, so x
// runs from 600000 to 601000 and y from 200000 to 201000. A source or receiver meant to stand on
// the terrain needs coordinates within these ranges.
inline constexpr double cW = 600000;
inline constexpr double cS = 200000;
// Used both as the height of the whole grid and as the base of a receiver's absolute height; the
// two agree only while they share this constant.
inline constexpr double cGround = 100;

// Every key a job reads, with the values of these tests.
inline std::map<std::string, std::string> JobParams()
{
    // The values are text because Build writes them unchanged into the parameter file. Each key
    // may stand here once: of two equal keys the map would keep just one.
    return {
        {"FileNameNumbers", "0"}, {"AatmMilliBar", "1013.25"}, {"AatmGradCelsius", "20"},
        {"AatmHumidityPercent", "70"}, {"FlowResSigma", "200"}, {"TerrainTypeGrid", "5"},
        {"ForestGrid", "5"}, {"RockGrid", "10"}, {"RtDeltaX", "2"}, {"MinDistRecBarr", "0"},
        {"ForestHeight", "20"}, {"ReliefSmoothing", "0"}, {"OptimizeGndSeg", "0"},
        {"HarmonoiseDist1Rmax", "50"}, {"HarmonoiseDist2Rmax", "500"}, {"HarmonoiseR1", "0.1"},
        {"HarmonoiseR2", "1"}, {"HarmonoiseDist1Dsegm", "20"}, {"HarmonoiseDist2Dsegm", "200"},
        {"HarmonoiseD1", "1"}, {"HarmonoiseD2", "10"}, {"NegZobstacles", "1"},
        {"DeltaSlope", "0.01"}, {"CoherenceLoss", "0"}, {"AdditionalGroundReflections", "0"},
        {"FoliageDistLimit", "200"}, {"WriteAbsMeteoProfiles", "0"},
        {"LinLogProfilesHeight", "0"}, {"PlotRelief", "0"}, {"PathDmin", "0"},
        {"MaxDistance", "5000"}, {"MeteoDmin", "-10"}, {"MeteoDmax", "20"},
        {"SimpleMeteo", "0"}, {"SingleBarrierMaxAtt", "20"}, {"MultiBarrierMaxAtt", "25"},
        {"BarrierUsePierce", "0"}, {"AatmMorePrecision", "0"}, {"AatmDelta", "1"},
        {"AatmCorrBroadBand", "0"}, {"AatmOnlyBASIC", "0"}, {"LogSize", "1"},
        {"LineSourcePointsDistUppBASIC", "50"}, {"LineSourcePointsDistLowBASIC", "1"},
        {"LineSourcePointsDistSlopeBASIC", "0.1"}, {"LineSourcePointsDistUppMETEO", "50"},
        {"LineSourcePointsDistLowMETEO", "1"}, {"LineSourcePointsDistSlopeMETEO", "0.1"},
        {"TeskWriteInternalData", "0"}, {"AlateralOn", "1"}, {"AbottomOn", "1"},
        {"AtransmOn", "1"}, {"SingleTransmission", "0"}, {"Abuild", "3"},
        {"OutPutsDetail", "0"}, {"OutPutsSummary", "0"}, {"InpMeteoSuppress", "0"},
        {"OutSuppressDb", "-1"}, {"OutSuppressBelow", "-1000"},
        {"LineSourcePointsDistTunnel", "10"},
    };
}

// Fixture that owns the inputs of a job. A test calls Build first, since the pointers below are
// null until then and AddShot writes through mSources; Receiver is static and needs no Build.
class JobTest : public kernel_test::RunNamesTest {
protected:
    void TearDown() override
    {
        // The collector holds a raw pointer to mSources, so it goes first, while the sources and
        // the console stream still exist.
        mResults.reset();
        // mConsole dies with the fixture, so the pointer to it that Build handed out is withdrawn
        // here.
        SetConsoleStream(nullptr);
    }

    // The run in `modes` (first current); `keys` replace values, `omit` drops a key.
    void Build(const std::map<std::string, std::string>& keys = {}, const std::string& omit = "",
               const std::string& modes = "B")
    {
        // Set before anything else, so that console messages of the start and of the constructors
        // below can be read from mConsole.
        SetConsoleStream(&mConsole);
        std::map<std::string, std::string> all = JobParams();
        // Replaces a default or adds a key that has none: {"Abuild", "0"} turns the line "Abuild
        // 3" into "Abuild 0".
        for (const auto& [k, v] : keys)
            all[k] = v;
        std::string params;
        // Checked after the replacements, so a key named in both `keys` and `omit` is dropped. The
        // empty default matches no key of JobParams.
        for (const auto& [k, v] : all)
            if (k != omit)
                params += k + " " + v + "\r\n";
        // On disk before Start begins the run, so that changed and dropped keys count from its
        // beginning. The lines stand in the map's sorted order, not in that of JobParams.
        mLog.Write("proj/param.txt", params);
        Start(modes);
        mGroundList = std::make_unique<CGroundList>(*mNames->mValues, "");
        mArea.SetArea(1000, 1000, false, cW, cS, 0);
        mGroundMap = std::make_unique<CGroundMap>(*mNames, *mGroundList, mArea, mArea);
        mGroundMap->InitMap(100000, 100000);
        mDhm = std::make_unique<CDhmMap>();
        mDhm->SwitchLoggerOff();
        // The corners are given north-west first: (600000, 201000), then (601000, 200000).
        mDhm->CreateMap(cW, cS + 1000, cW + 1000, cS, cGround, 25);
        mDhm->SetToCornerCoordinates();
        mMeteo = std::make_unique<CMeteoListMulti>(*mFreqs, *mNames);
        mSrcGround = std::make_unique<CSrcGroundList>(*mGroundList);
        mSources = std::make_unique<CSourceInputsQuarvel>(*mFreqs);
        // Takes the address of mSources, which must therefore exist by now; shots added later land
        // in that same object.
        mResults = std::make_unique<CDremoResults>(*mFreqs, nullptr, mSources.get(), *mNames);
        mDb.ReadTesk(test_support::DataFile("Waffen.txt"), 24, 16);
    }

    // A source of one point at (x, y) with its height above ground, and its shot record.
    int32_t AddShot(const std::string& name, double x, double y, double z,
                    const RSourceInputQuarvel& shot)
    {
        RSourceInput s;
        s.Name = name;
        s.Polypoints = {CV5{x, y, z, 0, 0}};
        mSources->Sources.push_back(s);
        mSources->Shots.push_back(shot);
        // Index of the new entry, 0 for the first call. It fits Sources and Shots alike as long as
        // both grow only here, one entry each per call.
        return int32_t(mSources->Sources.size()) - 1;
    }

    static RReceivInput Receiver(const std::string& name, double x, double y, double z,
                                 const std::string& building = "")
    {
        RReceivInput r;
        r.Name = name;
        r.Building = building;
        r.X = x;
        r.Y = y;
        r.Z = z;
        // Holds because the terrain is flat: z = 2 gives 102 wherever the receiver stands.
        r.AbsHeight = cGround + z;
        return r;
    }

    // Exact sines: the level summer needs the run's sine table.
    engine_test::TrigTable mTrig;
    // Members are destroyed in reverse order of declaration. The stream therefore outlives the
    // objects below, the ground list outlives the two built on it, and the sources outlive the
    // results; keep this order when adding members.
    std::ostringstream mConsole;
    std::unique_ptr<CGroundList> mGroundList;
    CKoordCheck mArea;
    std::unique_ptr<CGroundMap> mGroundMap;
    std::unique_ptr<CDhmMap> mDhm;
    std::unique_ptr<CMeteoListMulti> mMeteo;
    std::unique_ptr<CSrcGroundList> mSrcGround;
    std::unique_ptr<CSourceInputsQuarvel> mSources;
    std::unique_ptr<CDremoResults> mResults;
    CTeskDatabase mDb;
};

} // namespace job_test
