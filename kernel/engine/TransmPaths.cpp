// Paths through structures: structure points of the section, the path over the opaque
// obstacles, its crossings with the transmitting bodies and their insulation, and the
// correction Atransm.

#include "kernel/engine/TransmPaths.h"

#include <algorithm>
#include <cmath>

#include "acoustics/Freqs.h"
#include "acoustics/Ground.h"
#include "acoustics/sited/PathFunc.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/Log.h"
#include "foundation/aku5.h"
#include "kernel/engine/LateralScreening.h"
#include "kernel/engine/MaekawaPierce.h"
#include "terrain/Dxfmap.h"
#include "terrain/Dxfmapwalls.h"
#include "terrain/profile/Groundsegmented.h"
#include "platform/TempFiles.h"

namespace {

// Computes the per-band correction for sound that passes through light structures. CalcAtransm
// drives the steps: BuildTransmPath flags the structure points and finds the path left once light
// bodies are taken away, NextCrossing walks that path from one flagged point to the next, and
// AddInsulation sums the insulation spectra met there. Flags, path, search positions and running
// insulation are members that CalcAtransm resets before the walk, so the steps depend on this
// order. LineOf returns null for a missing map or a bad index, and its callers skip such entries.
const RBuildLine* LineOf(const CdxfMap* map, int32_t index)
{
    if (map == nullptr || index < 0 || static_cast<std::size_t>(index) >= map->mPolylines.size())
        return nullptr;
    return &map->mPolylines[static_cast<std::size_t>(index)];
}

// The crossing of the polyline's segment (edge, edge + 1) with the propagation plane.
bool CrossingOf(const CGroundReliefSegmented& section, const RBuildLine& line, int32_t edge,
                CV5b& crossing)
{
    const AV5b& v = line.Vertices;
    if (edge < 0 || static_cast<std::size_t>(edge) + 1 >= v.size())
        return false;
    return section.OpeningFrom(v[static_cast<std::size_t>(edge)],
                               v[static_cast<std::size_t>(edge) + 1], crossing);
}

void AddSpectrum(AReal& sum, const AReal& spectrum)
{
    if (spectrum.size() != sum.size())
        throw EMathError("jstd");
    for (std::size_t i = 0; i < sum.size(); ++i)
        sum[i] += spectrum[i];
}

} // namespace

namespace TransmPaths {

void DeleteTransmissionPathsFile(const CFileNameProcessing& names)
{
    platform::DiscardFile(LateralScreening::DiagnosticFileName(names, "TransmissionPaths.txt"));
}

} // namespace TransmPaths

CTransmPaths::CTransmPaths(const CFreqs& freqs, bool logPaths,
                           const CGroundReliefSegmented& section,
                           const CFileNameProcessing* names, const RBarrierLimits& limits)
    : CStructurePaths(freqs, logPaths, section, names, limits)
{
}

CTransmPaths::~CTransmPaths() = default;

void CTransmPaths::CalcAtransm(bool calculate, bool singleTransmission, Asingle& Atransm,
                               const AV2& topPath, const AReal& Awithout, const AReal& Awith)
{
    const int32_t n = mFreqs.mNbands;
    // Every early return below leaves these zeros, which mean no correction.
    Atransm.assign(static_cast<std::size_t>(std::max(n, 0)), 0.0f);
    mTransmPath.clear();
    mStructure.clear();
    if (!calculate)
        return;
    if (Awith.size() != static_cast<std::size_t>(n) || Awithout.size() != Awith.size())
        throw EMathError("jstd");
    if (!SetPair("CTransmPaths") || !BuildTransmPath())
        return;
    Asingle LT, LX;
    PathAttenuation(topPath, LT);
    PathAttenuation(mTransmPath, LX);
    mInsulation.assign(static_cast<std::size_t>(n), 0.0);
    mHighestClass = 0;
    mPointIndex = -1;
    mSegmentIndex = 0;
    bool added = false;
    int32_t point = -1;
    double x = 0;
    double zP = 0;
    // AddInsulation stands left of the || so that it still runs, and adds its spectrum, after the
    // first hit.
    while (NextCrossing(point, x, zP))
        added = AddInsulation(point, zP) || added;
    if (!added) {
        LogPath("TransmissionPaths.txt", msg1526.Text(), mTransmPath);
        return;
    }
    if (singleTransmission) {
        // The sum collected over all crossings is replaced by a single spectrum. At least one hit
        // was counted, so mHighestClass is 1 or 2 here.
        mInsulation.assign(static_cast<std::size_t>(n), 0.0);
        AddSpectrum(mInsulation, mHighestClass == 1 ? mFreqs.mInsulB1 : mFreqs.mInsulB2);
    }
    for (std::size_t i = 0; i < LX.size(); ++i)
        LX[i] = static_cast<float>(LX[i] - mInsulation[i]);
    LateralScreening::DetourCorrection(LT, {&LX}, Awith, Awithout, n, Atransm);
    LogPath("TransmissionPaths.txt", msg1526.Text(), mTransmPath);
}

bool CTransmPaths::BuildTransmPath()
{
    // The points are lowered on a copy because NextCrossing and AddInsulation later read the
    // unlowered mVtopo, with the same indices as mStructure.
    APtopo copy = DeepCopy(mSection.mVtopo);
    mStructure.assign(copy.size(), false);
    bool any = false;
    for (std::size_t i = 0; i < copy.size(); ++i) {
        CPtopo& p = *copy[i];
        if (p.BuildIndex.empty() && p.WallIndex.empty())
            continue;
        const double ground = GetHeight(mSection.mVtopoSave, p.x);
        if (p.y - ground < 0.05)
            continue;
        mStructure[i] = true;
        any = true;
        // Only opaque objects stay in the way of the transmission path.
        bool opaque = false;
        double top = 0;
        const auto highest = [&](const CdxfMap* map, const AInteger& index, const AReal& y) {
            for (std::size_t k = 0; k < index.size() && k < y.size(); ++k) {
                const RBuildLine* line = LineOf(map, index[k]);
                if (line == nullptr || line->InsulationClass <= 2)
                    continue;
                // The first opaque height replaces the initial 0 instead of competing with it, so
                // heights below zero work: -5 and then -3 give -3, not 0.
                top = opaque ? std::max(top, y[k]) : y[k];
                opaque = true;
            }
        };
        highest(mSection.mWalls, p.WallIndex, p.WallY);
        highest(mSection.mBuildings, p.BuildIndex, p.BuildY);
        // With only light objects here the point drops to the ground, so the path can run through
        // them.
        p.y = opaque ? top : ground;
    }
    if (any)
        GetPathFast(copy, mS, mR, mTransmPath);
    APtopoFree(copy);
    return any;
}

bool CTransmPaths::NextCrossing(int32_t& point, double& x, double& zP)
{
    const APtopo& list = mSection.mVtopo;
    const int32_t n = static_cast<int32_t>(std::min(list.size(), mStructure.size()));
    const double d = mR.x;
    // Stays at the receiver distance when no flagged point is left. A path ending there has no
    // segment that contains it, so the search returns false and ends the caller's loop.
    x = d;
    int32_t i = std::max(mPointIndex + 1, 0);
    while (i < n && !(mStructure[static_cast<std::size_t>(i)] &&
                      list[static_cast<std::size_t>(i)]->x > 0.01 &&
                      list[static_cast<std::size_t>(i)]->x < d))
        ++i;
    mPointIndex = i;
    point = i;
    if (i < n)
        x = list[static_cast<std::size_t>(i)]->x;
    const AV2& b = mTransmPath;
    for (std::size_t j = static_cast<std::size_t>(std::max(mSegmentIndex, 0)); j + 1 < b.size();
         ++j) {
        // The 1e-4 m shift gives a point at or just before a vertex to the segment that starts
        // there. Passing the test also means b[j + 1].x exceeds b[j].x, so the division below has
        // a positive divisor.
        if (b[j].x - 1e-4 <= x && x < b[j + 1].x - 1e-4) {
            mSegmentIndex = static_cast<int32_t>(j);
            // From (0, 2) to (10, 4), x = 5 gives 2 + 2 * 5.0001 / 10 = 3.00002.
            zP = b[j].y + (b[j + 1].y - b[j].y) * (x - (b[j].x - 1e-4)) / (b[j + 1].x - b[j].x);
            return true;
        }
    }
    return false;
}

bool CTransmPaths::AddInsulation(int32_t point, double zP)
{
    if (point < 0 || static_cast<std::size_t>(point) >= mSection.mVtopo.size())
        return false;
    const CPtopo& p = *mSection.mVtopo[static_cast<std::size_t>(point)];
    int32_t best = 0;
    const auto count = [&](const CdxfMap* map, const AInteger& index, const AInt16& edge,
                           double margin) {
        for (std::size_t k = 0; k < index.size() && k < edge.size(); ++k) {
            const RBuildLine* line = LineOf(map, index[k]);
            if (line == nullptr || line->InsulationClass > 2)
                continue;
            CV5b c;
            if (!CrossingOf(mSection, *line, edge[k], c))
                continue;
            const double top = c.z;
            const double body = c.w;
            // Top 6 m and body 4 m with the 0.01 margin count path heights strictly between 2.01 m
            // and 5.99 m; a path below the body or over the top adds nothing.
            if (top - margin > zP && zP > top - body + margin)
                best = std::max(best, line->InsulationClass);
        }
    };
    // Buildings count only when the path passes 1 cm inside both edges.
    count(mSection.mBuildings, p.BuildIndex, p.BuildEdge, 0.01);
    count(mSection.mWalls, p.WallIndex, p.WallEdge, 0.0);
    mHighestClass = std::max(mHighestClass, best);
    // One spectrum is added per point, for the highest class hit, however many objects lie there.
    // Class 0 leaves best at 0 and adds nothing.
    if (best == 1) {
        AddSpectrum(mInsulation, mFreqs.mInsulB1);
        return true;
    }
    if (best == 2) {
        AddSpectrum(mInsulation, mFreqs.mInsulB2);
        return true;
    }
    return false;
}

