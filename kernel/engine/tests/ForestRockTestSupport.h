// Shared scaffolding of the forest and rock reflection tests: a run over a flat terrain
// of 1 km x 1 km at 400 m (10 m cells), a ground-cover raster of 5 m cells with a rock and a
// forest ground type on demand, the FOREST band grid of the fixture table, empty building and
// wall maps, source and receiver lists, the parameters of the model and a collector that
// keeps a copy of what it writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "acoustics/DremoRecords.h"
#include "acoustics/Freqs.h"
#include "acoustics/GroundList.h"
#include "acoustics/sited/Inputsreceiver.h"
#include "acoustics/sited/InputsSourceQuarvel.h"
#include "acoustics/tests/AcousticsTestSupport.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/OpMode.h"
#include "foundation/WriteLine.h"
#include "foundation/tests/support/ScratchLog.h"
#include "kernel/common/DremoResults.h"
#include "kernel/common/LAFmax.h"
#include "kernel/common/LineResultTesk.h"
#include "kernel/common/ProgressCounter.h"
#include "kernel/engine/tests/SiteRunFixture.h"
#include "terrain/DtmMap.h"
#include "terrain/Dxfmap.h"
#include "terrain/Dxfmapwalls.h"
#include "terrain/Groundmap.h"
#include "terrain/KoordCheck.h"

namespace forest_test {

inline constexpr double cPi = 3.14159265358979323846;

// The keys of the model, in the order the constructor reads them, with the fixture's values.
const std::vector<std::pair<std::string, std::string>> cModelKeys = {
    {"LineSourcePointsDistFOREST", "10"},  {"maxDistForestPropagation", "500"},
    {"maxDistRockPropagation", "500"},     {"minDistRockReflector", "5"},
    {"maxRockReflAngle", "1.4"},           {"RasterRatioRock", "2"},
    {"RockGrid", "5"},                     {"ForestGrid", "5"},
    {"ForestHeight", "15"},                {"DiffusThreshold", "0.3"},
    {"LogReflectionPoints", "0"},          {"LogSize", "1"},
    {"PlotRelief", "0"},                   {"CliffReflectorsOn", "1"},
    {"ForestReflectorsOn", "1"},           {"ForestReflectors_NrOfSpheres", "3"},
    {"ForestReflectors_Reduction", "4"}};

// Everything but the model's keys: profile, ground map, foliage, atmosphere, collector.
const char* const cOtherKeys =
    "FileNameNumbers 0\r\nFlowResSigma 200\r\nTerrainTypeGrid 5\r\nRtDeltaX 2\r\n"
    "MinDistRecBarr 0\r\nReliefSmoothing 0\r\nOptimizeGndSeg 0\r\nHarmonoiseDist1Rmax 50\r\n"
    "HarmonoiseDist2Rmax 500\r\nHarmonoiseR1 0.1\r\nHarmonoiseR2 1\r\n"
    "HarmonoiseDist1Dsegm 20\r\nHarmonoiseDist2Dsegm 200\r\nHarmonoiseD1 1\r\n"
    "HarmonoiseD2 10\r\nNegZobstacles 1\r\nDeltaSlope 0.01\r\nAatmMilliBar 1013.25\r\n"
    "AatmGradCelsius 20\r\nAatmHumidityPercent 70\r\nFoliageDistLimit 200\r\n"
    "OutPutsDetail 0\r\nOutPutsSummary 0\r\nSimpleMeteo 0\r\nInpMeteoSuppress 0\r\n"
    "OutSuppressDb -1\r\nOutSuppressBelow -1000\r\nTeskTimeResponseStep 0.01\r\n"
    "TeskTimeResponseLength 300\r\nTeskWriteTimeResponse 0\r\n";

// Binary mode keeps the CR LF pairs, so comparisons see the bytes as written. A file that can't be
// opened gives an empty string, the same as an empty file; use Exists to tell them apart.
inline std::string ReadAll(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Tests by opening for reading, so a file that is there but can't be read counts as absent.
inline bool Exists(const std::string& file)
{
    return std::ifstream(file).good();
}

// Up to 15 significant digits without trailing zeros: 0.1 becomes "0.1" and 400.0 becomes "400".
inline std::string G(double v)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.15g", v);
    return b;
}

// What a result held when the collector wrote it.
struct RStored {
    std::string rcv, src, level, sub;
    // WriteAll overwrites these five for each result. The strings and arrays filled under a
    // condition stay empty when the result has no such part, so an empty array can mean "not
    // there".
    int32_t srcIndex = -1, rcvIndex = -1;
    bool flag = true, outOfRange = true, complete = false;
    AReal levels, ages, levels4, afol;
    RImpulse rockImpulse, forestImpulse;
};

// The general collector, which keeps a copy of every result it writes.
class RecordingResults : public CDremoResults {
public:
    RecordingResults(const CFreqs& freqs, CFileNameProcessing& names)
        : CDremoResults(freqs, nullptr, nullptr, names)
    {
    }
    // Takes deep copies before handing over to the base class, so tests can inspect the values
    // whatever the base call does to mResults afterwards.
    void WriteAll() override
    {
        // One entry per call, also for a call without results. stored runs on over all calls, so
        // these counts tell which call an entry belongs to: with sizes 2 and 3, entries 2 to 4
        // come from the second call.
        sizes.push_back(mResults.size());
        for (const auto& r : mResults) {
            RStored s;
            s.rcv = r->RcvName;
            s.src = r->SrcName;
            s.srcIndex = r->SrcIndex;
            s.rcvIndex = r->RcvIndex;
            s.flag = r->Flag;
            s.outOfRange = r->OutOfRange;
            s.complete = r->Complete;
            // Only the first level entry is kept, and likewise the first Levels4 entry and the
            // first sub-source of the first Meteo entry; further ones are not recorded.
            if (!r->Levels3.empty()) {
                s.level = r->Levels3[0].Name;
                s.levels = r->Levels3[0].Levels;
            }
            if (!r->Levels4.empty())
                s.levels4 = r->Levels4[0].Levels;
            if (!r->Meteo.empty() && !r->Meteo[0].Results.empty()) {
                s.sub = r->Meteo[0].Results[0].SubSrcName;
                s.ages = r->Meteo[0].Results[0].Ages;
                s.afol = r->Meteo[0].Results[0].Afol;
            }
            // The cast gives null for results of another class, whose impulses then keep their
            // default values in the copy.
            if (const auto* t = dynamic_cast<const CLineResultTesk*>(r.get())) {
                s.rockImpulse = t->mRockImpulse;
                s.forestImpulse = t->mForestImpulse;
            }
            stored.push_back(s);
        }
        CDremoResults::WriteAll();
    }
    std::vector<std::size_t> sizes;
    std::vector<RStored> stored;
};

class ForestRockFixture : public engine_test::SiteRunFixture {
protected:
    ForestRockFixture() : SiteRunFixture("forestrock") {}

    // StartRun has to come before everything that uses mNames, and the ground list and mFreqs
    // before the map and the sources that are built from them. Tests start with no sources, no
    // receivers and no ground types of their own, and add what they need.
    void SetUp() override
    {
        mOpMode.SetOperationMode("F", "");
        StartRun(ParamText({}));
        mNames->mFreqTableFile = test_support::DataFile("forest_freqs.txt");
        mList = std::make_unique<CGroundList>(*mNames->mValues, "");
        mArea.SetArea(1000, 1000, false, 600000, 200000, 20);
        mMap = std::make_unique<CGroundMap>(*mNames, *mList, mArea, mArea);
        mMap->InitMap(100000, 100000);
        mDtm = std::make_unique<CDtmMap>();
        // The corners are given as west, north, east, south and span the same 1000 m square as
        // mArea above. Change both together, or terrain and ground cover no longer overlap.
        mDtm->CreateMap(600000, 201000, 601000, 200000, 400, 10);
        mBuildings = std::make_unique<CdxfMap>(nullptr, nullptr, nullptr, nullptr);
        mWalls = std::make_unique<CdxfMapWalls>(nullptr, nullptr, nullptr, nullptr);
        mFreqs = acoustics_test::MakeFreqs(*mNames->mValues, "F", 2500,
                                           test_support::DataFile("forest_freqs.txt"));
        mProgress = std::make_unique<CProgressCounter>(*mNames);
        mSources = std::make_unique<CSourceInputsQuarvel>(*mFreqs);
        mReceivers = std::make_unique<CReceivInputs>();
    }
    // Walks cModelKeys, not the changes, so the keys keep their order in the file. {"RockGrid",
    // "10"} turns the line "RockGrid 5" into "RockGrid 10". A change whose key is not in
    // cModelKeys, such as a misspelt one or one from cOtherKeys, has no effect and raises no
    // error.
    static std::string ParamText(const std::map<std::string, std::string>& changes)
    {
        std::string text = cOtherKeys;
        for (const auto& [key, value] : cModelKeys) {
            const auto c = changes.find(key);
            const std::string v = c == changes.end() ? value : c->second;
            // An empty value drops the whole line, which lets a test check how a missing key is
            // handled.
            if (!v.empty())
                text += key + " " + v + "\r\n";
        }
        return text;
    }

    // The parameter file with `changes` ("" removes the key) as the run's parameters.
    void UseParams(const std::map<std::string, std::string>& changes)
    {
        bool any = false;
        // Replaces only the parameter object. The ground list, map and band grid that SetUp made
        // from the earlier values are not made again, so call this before building the object
        // under test.
        mNames->mValues = std::make_unique<CFileValues>(mLog.Write("forest.txt", ParamText(changes)), any);
    }

    // Ground types: 1 rock "Z_FELS" (S 0.8), 2 forest "Wald" (RHO_V 0.4).
    void AddGroundTypes()
    {
        // The numbers 1 and 2 follow from the order of the two push_back calls, so rock must stay
        // first. Call this once per test: a second call would append both types again under
        // further numbers.
        RGroundTypeDef rock;
        rock.Name = "Z_FELS";
        // TypeID is a number of its own, apart from the type's place in the list: 7 and 8 here
        // against 1 and 2.
        rock.TypeID = 7;
        rock.Sigma = 20000;
        rock.S = 0.8;
        RGroundTypeDef forest;
        forest.Name = "Wald";
        forest.TypeID = 8;
        forest.Sigma = 200;
        forest.RhoV = 0.4;
        mList->mDefs.push_back(rock);
        mList->mDefs.push_back(forest);
    }

    void Rectangle(double x0, double y0, double x1, double y1, uint8_t type)
    {
        // The first corner is repeated at the end to close the ring. Coordinates are absolute,
        // within 600000 to 601000 and 200000 to 201000.
        mMap->FillPolygon(AV2{CV2{x0, y0}, CV2{x1, y0}, CV2{x1, y1}, CV2{x0, y1}, CV2{x0, y0}}, type);
    }

    void AddSource(const std::string& name, const AV5& line, int32_t packed = 0)
    {
        RSourceInput s;
        s.Name = name;
        s.Polypoints = line;
        s.PackedIDs = packed;
        mSources->Sources.push_back(s);
    }

    void AddReceiver(const std::string& name, double x, double y, double above)
    {
        RReceivInput r;
        r.Name = name;
        r.X = x;
        r.Y = y;
        // Z holds the height above ground, AbsHeight the height above the datum of the terrain: 4
        // m over the flat terrain gives Z 4 and AbsHeight 404. The terrain is read at this moment,
        // so call Plane first; receivers added earlier keep their old AbsHeight.
        r.Z = above;
        r.AbsHeight = mDtm->ExactH(static_cast<float>(x), static_cast<float>(y)) + above;
        mReceivers->Receivers.push_back(r);
    }

    // Heights of the grid's nodes from a plane z = c + a x + b y.
    void Plane(double c, double a, double b)
    {
        // x and y count from the grid's origin, not in national coordinates. With heights at cell
        // centres each node lies half a cell further on: for c = 400, a = 0.1, b = 0 and 10 m
        // cells, i = 5 gets 405 without the shift and 405.5 with it.
        const double shift = mDtm->CellCentre ? mDtm->HalfCell : 0.0;
        for (int i = 0; i < mDtm->Nx(); ++i)
            for (int j = 0; j < mDtm->Ny(); ++j)
                (*mDtm->Heights)[mDtm->Scale->Index1d(i, j)] =
                    c + a * (i * mDtm->Cell + shift) + b * (j * mDtm->Cell + shift);
    }

    // Members of this class are destroyed before those of the base fixture, so mSources and
    // mProgress go before the mFreqs and mNames they were built with.
    std::unique_ptr<CDtmMap> mDtm;
    std::unique_ptr<CProgressCounter> mProgress;
    std::unique_ptr<CSourceInputsQuarvel> mSources;
    std::unique_ptr<CReceivInputs> mReceivers;
};

} // namespace forest_test
