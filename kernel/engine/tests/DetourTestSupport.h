// Shared scaffolding of the detour-path tests (lateral, bottom, transmission): a flat
// terrain, empty building and wall maps that a test fills with outlines, the vertical
// section object of the pair and a simple cut of the section through the outlines (one
// profile point where the straight line S-R crosses an outline edge, with the edge's top
// height there), the band grid of the engine fixture table, a small weapon database, the
// parameters of a run and a collector that keeps the results.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "acoustics/Freqs.h"
#include "acoustics/Ground.h"
#include "acoustics/GroundList.h"
#include "acoustics/TeskDatabase.h"
#include "acoustics/sited/InputsSourceQuarvel.h"
#include "acoustics/tests/AcousticsTestSupport.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/OpMode.h"
#include "foundation/WriteLine.h"
#include "foundation/aku5.h"
#include "foundation/tests/support/ScratchLog.h"
#include "kernel/common/DremoResults.h"
#include "kernel/engine/BarrierLimits.h"
#include "kernel/engine/ReflectionsWalls.h"
#include "kernel/engine/tests/EngineTestSupport.h"
#include "kernel/engine/tests/SiteRunFixture.h"
#include "terrain/DhmMap.h"
#include "terrain/Dxfmap.h"
#include "terrain/Dxfmapwalls.h"
#include "terrain/Groundmap.h"
#include "terrain/KoordCheck.h"
#include "terrain/profile/Groundsegmented.h"

namespace detour_test {

using test_support::LogKind;
using test_support::ScratchLog;

// Corners of an outline in plan.
using Outline = std::vector<CV2>;

// The keys of the wall-reflection calculators with the values of their plain tests.
inline const std::map<std::string, std::string> cWallReflectionKeys = {
    {"ReflUebergangsFrequenz", "500"}, {"LogSize", "1"},
    {"ReflSpacingFactorKohaerent", "0.5"}, {"ReflSpacingInkohaerent", "2"},
    {"ReflIterationsWalls", "1"}, {"LineSourcePointsDistREFLECT", "2"},
    {"ReflZugskoerper", "0"}, {"MaxDistance", "100"}, {"ReflMaxDist", "100"},
    {"ReflLimit", "1e-6"}, {"SourceConst", "1"}, {"PlotRelief", "0"},
    {"ReflLogVisibility", "0"}, {"ReflMaxWallSegmentHoriz", "6"},
    {"ReflMaxWallSegmentVert", "6"}};

class DetourFixture : public engine_test::SiteRunFixture {
protected:
    DetourFixture() : SiteRunFixture("detour") {}

    void SetUp() override
    {
        StartRun(Params());
        mList = std::make_unique<CGroundList>(*mNames->mValues, "");
        mArea.SetArea(2000, 2000, false, 600000, 200000, 0);
        mMap = std::make_unique<CGroundMap>(*mNames, *mList, mArea, mArea);
        mDhm = std::make_unique<CDhmMap>();
        mDhm->CreateMap(600000, 202000, 602000, 200000, 0, 25);
        mRelief = std::make_unique<CGroundRelief>(*mNames->mValues);
        mBuildings = std::make_unique<CdxfMap>(nullptr, nullptr, nullptr, nullptr);
        mWalls = std::make_unique<CdxfMapWalls>(nullptr, nullptr, nullptr, nullptr);
        mSection = std::make_unique<CGroundReliefSegmented>(*mNames->mValues, *mDhm,
                                                            mBuildings.get(), mWalls.get(),
                                                            *mMap, nullptr, *mRelief);
        mFreqs = acoustics_test::MakeFreqs(*mNames->mValues, "B", 2500,
                                           test_support::DataFile("freqs_table.txt"));
    }
    // The fixture's parameters followed by `keys`, each with the value `changes` gives it
    // ("" removes the key), as the run's parameter values.
    void UseParameters(const std::map<std::string, std::string>& keys,
                       const std::map<std::string, std::string>& changes)
    {
        std::string text = Params();
        for (const auto& [key, value] : keys) {
            const auto c = changes.find(key);
            const std::string v = c == changes.end() ? value : c->second;
            if (!v.empty())
                text += key + " " + v + "\r\n";
        }
        bool any = false;
        mNames->mValues = std::make_unique<CFileValues>(mLog.Write("refl.txt", text), any);
    }

    static std::string Params()
    {
        return "FileNameNumbers 0\r\nFlowResSigma 200\r\nTerrainTypeGrid 5\r\nForestGrid 5\r\n"
               "RockGrid 10\r\nRtDeltaX 2\r\nMinDistRecBarr 0\r\nForestHeight 20\r\n"
               "ReliefSmoothing 0\r\nOptimizeGndSeg 0\r\nHarmonoiseDist1Rmax 50\r\n"
               "HarmonoiseDist2Rmax 500\r\nHarmonoiseR1 0.1\r\nHarmonoiseR2 1\r\n"
               "HarmonoiseDist1Dsegm 20\r\nHarmonoiseDist2Dsegm 200\r\nHarmonoiseD1 1\r\n"
               "HarmonoiseD2 10\r\nNegZobstacles 1\r\nDeltaSlope 0.01\r\n"
               "AatmMilliBar 1013.25\r\nAatmGradCelsius 20\r\nAatmHumidityPercent 70\r\n";
    }

    // An obstacle of `map`: the outline (closed when `ring`), every corner with the top
    // `top`, the ground `ground` and the lower edge `lower` (the obstacle reaches the ground
    // when lower <= ground). Its index in the map.
    static int32_t AddObject(CdxfMap& map, const Outline& outline, double top, double ground,
                             double lower, bool ring, int32_t insulation = 3)
    {
        RBuildLine line;
        line.Name = "O" + std::to_string(map.mPolylines.size());
        line.Link = -1;
        line.InsulationClass = insulation;
        const double bottom = std::max(lower, ground);
        const bool closed = lower <= ground;
        for (const CV2& c : outline)
            line.Vertices.push_back(CV5b{c.x, c.y, top, top - bottom, ground, closed});
        if (ring)
            line.Vertices.push_back(line.Vertices.front());
        map.mPolylines.push_back(line);
        return static_cast<int32_t>(map.mPolylines.size()) - 1;
    }

    // The pair S (absolute height zS) -> R (zR) over flat terrain at `ground`, and the
    // section through every outline of both maps: ground points at -1, 0, d and d + 1 and
    // one point per crossed outline edge (top height there; the closed-bottom mark of the
    // edge's corners). The bare terrain is the saved section.
    void Pair(const CV2& s, double zS, const CV2& r, double zR, double ground)
    {
        mRelief->mPoints.Update(CV5{s.x, s.y, zS, 0, 0}, CV3{r.x, r.y, zR});
        const double d = mRelief->mPoints.mDistance;
        APtopoFree(mSection->mVtopo);
        APtopoFree(mSection->mVtopoSave);
        for (double x : {-1.0, 0.0, d, d + 1}) {
            mSection->mVtopo.push_back(std::make_shared<CPtopo>(x, ground, 200, false, 1, false));
            mSection->mVtopoSave.push_back(std::make_shared<CPtopo>(x, ground, 200, false, 1, false));
        }
        Cut(*mBuildings, s, r, true);
        Cut(*mWalls, s, r, false);
        SortX(mSection->mVtopo);
    }

    void Cut(const CdxfMap& map, const CV2& s, const CV2& r, bool buildings)
    {
        const double d = Distance(s, r);
        for (std::size_t i = 0; i < map.mPolylines.size(); ++i) {
            const AV5b& v = map.mPolylines[i].Vertices;
            for (std::size_t e = 0; e + 1 < v.size(); ++e) {
                CV2 c;
                if (!SegmentsCross(s, r, CV2{v[e].x, v[e].y}, CV2{v[e + 1].x, v[e + 1].y}, c))
                    continue;
                const double len = Distance(CV2{v[e].x, v[e].y}, CV2{v[e + 1].x, v[e + 1].y});
                const double f = Distance(CV2{v[e].x, v[e].y}, c) / len;
                const double top = v[e].z + f * (v[e + 1].z - v[e].z);
                const AInteger index{static_cast<int32_t>(i)};
                const AInt16 edge{static_cast<int16_t>(e)};
                const AReal y{top};
                const double x = std::min(Distance(s, c), d);
                const bool closed = v[e].flag && v[e + 1].flag;
                mSection->mVtopo.push_back(
                    buildings ? std::make_shared<CPtopo>(x, top, 200, false, 1, closed, index,
                                                         edge, AInteger{}, AInt16{}, y, AReal{})
                              : std::make_shared<CPtopo>(x, top, 200, false, 1, closed,
                                                         AInteger{}, AInt16{}, index, edge,
                                                         AReal{}, y));
            }
        }
    }

    // A weapon database of one weapon ("TESTW") over the fixture's bands: directivity
    // A = 0, B = `b` in every band (so the level change is b times the cosine).
    std::unique_ptr<CTeskDatabase> Weapons(double b)
    {
        const std::size_t n = mFreqs->mFnorm.size();
        std::string freq = "FREQ", le = "LE", a = "A", bb = "B", zero;
        for (std::size_t i = 0; i < n; ++i) {
            std::ostringstream f;
            f << mFreqs->mFnorm[i];
            freq += "\t" + f.str();
            le += "\t100";
            a += "\t0";
            std::ostringstream bs;
            bs << b;
            bb += "\t" + bs.str();
            zero += "\t0";
        }
        const std::string text = "CAT-NR\t1\r\nID\tTESTW\r\nNAME_GE\tTestwaffe\r\nNAME_FR\tArme\r\n"
                                 "NAME_IT\tArma\r\nORIGIN\tTest\r\nCOMMENT_GE\tx\r\n"
                                 "COMMENT_FR\tx\r\nCOMMENT_IT\tx\r\nBALV\t0\r\nBALV\t1\t0\t0\r\n"
                                 "SHLLWS\t7.5\t32\t1\r\n" + freq + "\r\nMSP\t1\r\n" + le + "\r\n" +
                                 a + "\r\n" + bb + "\r\nC" + zero + "\r\nD" + zero + "\r\nE" +
                                 zero + "\r\nDSP\r\nEND\r\n";
        auto db = std::make_unique<CTeskDatabase>();
        int32_t idx1k = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (mFreqs->mFnorm[i] == 1000)
                idx1k = static_cast<int32_t>(i);
        db->ReadTesk(mLog.Write("Waffen.txt", text), static_cast<int32_t>(n), idx1k);
        return db;
    }

    std::unique_ptr<CDhmMap> mDhm;
    std::unique_ptr<CGroundRelief> mRelief;
    std::unique_ptr<CGroundReliefSegmented> mSection;
};

// A collector that keeps what it is given and counts the results of each block it writes.
class KeepingCollector : public CDremoResults {
public:
    KeepingCollector(const CFreqs& freqs, CFileNameProcessing& names)
        : CDremoResults(NoTextWriters{}, freqs, nullptr, nullptr, names)
    {
    }
    void AddResult(std::unique_ptr<CLineResult> result) override
    {
        kept.push_back(std::move(result));
        ++pending;
    }
    void WriteAll() override
    {
        blocks.push_back(pending);
        pending = 0;
    }
    std::vector<std::unique_ptr<CLineResult>> kept;
    std::vector<int> blocks;
    int pending = 0;
};

// The wall-reflection scene of one wall 40 m x 30 m in the plane y = 0 facing +y, with the
// absorption `absorption`, one point source and one receiver linked to the wall.
inline void OneWallScene(CReflectionsWalls& refl, double absorption, const CV3s& source,
                         const CV3s& receiver)
{
    flaeche_r f;
    f.corner[0] = CV3s{-20, 0, 0};
    f.corner[1] = CV3s{20, 0, 0};
    f.corner[2] = CV3s{20, 0, 30};
    f.corner[3] = CV3s{-20, 0, 30};
    f.mid = CV3s{0, 0, 15};
    f.normal = CV3s{0, 1, 0};
    f.absorption = static_cast<float>(absorption);
    refl.mSurf = {flaeche_r{}, f};
    refl.mQ = {RPointSourceEntry{}, RPointSourceEntry{source.x, source.y, source.z, 1, 0}};
    refl.mSrcVisible = {{false, false}, {false, true}};
    R_r r;
    r.x = receiver.x;
    r.y = receiver.y;
    r.z = receiver.z;
    r.links = {1};
    r.linkDist = {7};
    refl.mRcv = {R_r{}, r};
    refl.mIterations = 0;
}

// The barrier limits of every engine test.
using engine_test::Limits;

// ISO 9613-2 barrier attenuation with C2 = 40: 10 lg(3 + 40 C3 z / lambda), C3 from the
// distance e between the first and the last edge (1 for one edge), limited.
inline double IsoDz(double z, double e, double f, double c, double single, double multi,
                    bool limit = true)
{
    const double lambda = c / f;
    const double c3 = e > 0 ? (1 + std::pow(5 * lambda / e, 2)) / (1.0 / 3 + std::pow(5 * lambda / e, 2))
                            : 1.0;
    double dz = 3 + 40 * c3 * z / lambda;
    dz = dz > 0 ? 10 * std::log10(dz) : dz;
    if (limit)
        dz = std::min(dz, e > 0 ? multi : single);
    return std::max(dz, 0.0);
}

} // namespace detour_test
