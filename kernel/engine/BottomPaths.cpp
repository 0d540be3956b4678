// Paths below structures: open points of the section, the bottom path through the gaps,
// the gaps it passes with their Fresnel-zone factors, and the correction Abottom.

#include "kernel/engine/BottomPaths.h"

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
#include "kernel/engine/Elcut.h"
#include "kernel/engine/LateralScreening.h"
#include "kernel/engine/MaekawaPierce.h"
#include "terrain/Dxfmap.h"
#include "terrain/Dxfmapwalls.h"
#include "terrain/profile/Groundsegmented.h"
#include "platform/TempFiles.h"

namespace {

// Marks "nothing found" in FindOpenBottoms, which tests for it with ==, so the value must be
// passed on unchanged. As lower edge -cFar or gap floor cFar it makes a point count as closed.
constexpr double cFar = 1000000.0;

// The segment (edge, edge + 1) of polyline `index` of `map` placed in the propagation
// plane; false when the map, polyline or edge does not exist (the last corner has no
// segment) or the segment does not cross the plane.
bool CrossingOf(const CGroundReliefSegmented& section, const CdxfMap* map, int32_t index,
                int32_t edge, CV5b& crossing)
{
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (map == nullptr || index < 0 || static_cast<std::size_t>(index) >= map->mPolylines.size())
        return false;
    const AV5b& v = map->mPolylines[static_cast<std::size_t>(index)].Vertices;
    // With 5 vertices the edges 0 to 3 exist; 4 is the last corner and is rejected.
    if (edge < 0 || static_cast<std::size_t>(edge) + 1 >= v.size())
        return false;
    return section.OpeningFrom(v[static_cast<std::size_t>(edge)],
                               v[static_cast<std::size_t>(edge) + 1], crossing);
}

} // namespace

namespace BottomPaths {

void DeleteBottomPathsFile(const CFileNameProcessing& names)
{
    platform::DiscardFile(LateralScreening::DiagnosticFileName(names, "Bottompaths.txt"));
}

void DeleteBottomPathsOldFile(const CFileNameProcessing& names)
{
    platform::DiscardFile(LateralScreening::DiagnosticFileName(names, "BottomPathsOld.txt"));
}

} // namespace BottomPaths

CBottomPaths::CBottomPaths(const CFreqs& freqs, bool logPaths,
                           const CGroundReliefSegmented& section,
                           const CFileNameProcessing* names, const RBarrierLimits& limits)
    : CStructurePaths(freqs, logPaths, section, names, limits)
{
}

// Defined here, where Elcut.h makes CElCut complete; the header only declares the class, and the
// cut list must be able to delete its elements.
CBottomPaths::~CBottomPaths() = default;

// Finds the open points, lays the path through their gaps, collects the gaps it passes and lowers
// its result by the tightest gap's factor, then compares it with the top path. Each step reads the
// members filled by the one before, so their order is fixed.
void CBottomPaths::CalcAbottom(const AReal& Awith, const AReal& Awithout, Asingle& Abottom,
                               const AV2& topPath)
{
    const int32_t n = mFreqs.mNbands;
    if (Awith.size() != static_cast<std::size_t>(n) || Awithout.size() != Awith.size())
        throw EMathError("jstd");
    // Set before the early returns below, so that leaving there means no correction.
    Abottom.assign(Awith.size(), 0.0f);
    mOpenings.clear();
    mBottomPath.clear();
    if (AllClosedBottom(mSection.mVtopo) || !SetPair("CBottomPaths"))
        return;
    // The steps change heights, flags and structure lists, so they work on a copy and leave the
    // section's own profile as it is. Each return from here on has to free it.
    mPoints = DeepCopy(mSection.mVtopo);
    if (!FindOpenBottoms()) {
        APtopoFree(mPoints);
        return;
    }
    BuildBottomPath();
    FindOpenings();
    if (!CreateCuts()) {
        APtopoFree(mPoints);
        return;
    }
    CalcOpenings();
    const Asingle f = MinOpeningFactor();
    Asingle LT, LB;
    PathAttenuation(topPath, LT);
    PathAttenuation(mBottomPath, LB);
    // A factor of 1 costs nothing, 0.1 costs 20 dB and 0.01 costs 40 dB. The logarithm is held at
    // -10, so a tiny factor costs at most the 200 dB of a closed gap.
    for (std::size_t i = 0; i < LB.size() && i < f.size(); ++i) {
        // The logarithm is not taken of a closed gap: 200 dB at once.
        const double aOpen = f[i] > 0 ? -20.0 * std::max(std::log10(double(f[i])), -10.0) : 200.0;
        LB[i] = static_cast<float>(LB[i] - aOpen);
    }
    LateralScreening::DetourCorrection(LT, {&LB}, Awith, Awithout, n, Abottom);
    APtopoFree(mPoints);
    LogPath("Bottompaths.txt", msg1524.Text(), mBottomPath);
}

// Stores for each point under a structure the lowest structure edge and the highest floor below
// it, and sets ClosedBottom from the two. Returns whether at least one point is open; if none is,
// CalcAbottom leaves the correction at 0.
bool CBottomPaths::FindOpenBottoms()
{
    const std::size_t n = mPoints.size();
    mLowerEdge.assign(n, -cFar);
    mGapFloor.assign(n, cFar);
    bool any = false;
    for (std::size_t i = 0; i < n; ++i) {
        CPtopo& p = *mPoints[i];
        if (p.BuildIndex.empty() && p.WallIndex.empty())
            continue;
        // Within 2 cm of the ground there is no gap worth a path.
        if (p.y - GetHeight(mSection.mVtopoSave, p.x) < 0.02) {
            // Without its structure lists the point no longer counts as lying under a structure in
            // the copy.
            p.BuildIndex.clear();
            p.BuildEdge.clear();
            p.BuildY.clear();
            p.WallIndex.clear();
            p.WallEdge.clear();
            p.WallY.clear();
            continue;
        }
        double lower = cFar;
        double floor = -cFar;
        // Shared by buildings and walls, so the narrowest gap over both remains. Index and edge
        // lists are read in pairs, up to the shorter one.
        const auto place = [&](const CdxfMap* map, const AInteger& index, const AInt16& edge) {
            for (std::size_t k = 0; k < index.size() && k < edge.size(); ++k) {
                CV5b c;
                if (!CrossingOf(mSection, map, index[k], edge[k], c))
                    continue;
                // A flagged crossing only raises the floor to its z and gives no lower edge.
                // Otherwise z = 10, w = 4 and v = 2 give a lower edge of 6 and a floor of 2, a gap
                // of 4 m.
                if (c.flag) {
                    floor = std::max(floor, c.z);
                } else {
                    lower = std::min(lower, c.z - c.w);
                    floor = std::max(floor, c.v);
                }
            }
        };
        place(mSection.mBuildings, p.BuildIndex, p.BuildEdge);
        place(mSection.mWalls, p.WallIndex, p.WallEdge);
        // A bound that was not found is turned to the closing side. A point with only flagged
        // crossings keeps lower at cFar, gets -cFar here and so is closed; an open point needs
        // both bounds.
        mLowerEdge[i] = lower == cFar ? -cFar : lower;
        mGapFloor[i] = floor == -cFar ? cFar : floor;
        const bool open = mLowerEdge[i] > mGapFloor[i];
        p.ClosedBottom = !open;
        any = any || open;
    }
    return any;
}

// Puts the open points down to their gap floor, lets GetPathFast lay the path over the changed
// profile, and then restores the heights. FindOpenings needs the restored heights to see which
// structures rise above the path.
void CBottomPaths::BuildBottomPath()
{
    for (std::size_t i = 0; i < mPoints.size(); ++i)
        if (!mPoints[i]->ClosedBottom)
            mPoints[i]->y = mGapFloor[i];
    GetPathFast(mPoints, mS, mR, mBottomPath);
    for (std::size_t i = 0; i < mPoints.size() && i < mSection.mVtopo.size(); ++i)
        if (!mPoints[i]->ClosedBottom)
            mPoints[i]->y = mSection.mVtopo[i]->y;
}

void CBottomPaths::FindOpenings()
{
    mOpenings.clear();
    // The index runs on over all path pieces, so a point is examined once at most. This relies on
    // points sorted by rising x.
    int32_t i = std::max(FastFindX2(mPoints, 0.0), 0);
    const int32_t n = static_cast<int32_t>(mPoints.size());
    for (std::size_t k = 0; k + 1 < mBottomPath.size(); ++k) {
        const CV2& a = mBottomPath[k];
        const CV2& b = mBottomPath[k + 1];
        const double dx = b.x - a.x;
        // A vertical piece of the path has no slope; the points before it were examined
        // on the earlier pieces.
        if (!(dx > 0))
            continue;
        const double s = (b.y - a.y) / dx;
        // A point exactly at b.x is left to the next piece. For a piece from (0, 2) to (100, 4)
        // the path is at height 3 at x = 50: an open point with y = 8 there is a passed gap, one
        // with y = 3 is not.
        for (; i < n && mPoints[static_cast<std::size_t>(i)]->x < b.x; ++i) {
            const CPtopo& p = *mPoints[static_cast<std::size_t>(i)];
            if (!p.ClosedBottom && p.y > a.y + s * (p.x - a.x)) {
                OpeningRec o;
                o.point = i;
                o.before = static_cast<int32_t>(k);
                o.after = static_cast<int32_t>(k + 1);
                mOpenings.push_back(o);
            }
        }
    }
}

// Makes one cut element per opening in the same order, so that CalcOpenings can pair them by
// index. False means that the path passes no gap.
bool CBottomPaths::CreateCuts()
{
    mCuts.clear();
    if (mOpenings.empty())
        return false;
    for (std::size_t k = 0; k < mOpenings.size(); ++k)
        mCuts.push_back(std::make_unique<CElCut>(mFreqs));
    return true;
}

void CBottomPaths::CalcOpenings()
{
    const std::size_t nBands = mFreqs.mF.size();
    for (std::size_t k = 0; k < mOpenings.size() && k < mCuts.size(); ++k) {
        OpeningRec& o = mOpenings[k];
        const CV2& a = mBottomPath[static_cast<std::size_t>(o.before)];
        const CV2& b = mBottomPath[static_cast<std::size_t>(o.after)];
        const std::size_t ip = static_cast<std::size_t>(o.point);
        const double x = mPoints[ip]->x;
        const CV2 upper{x, mLowerEdge[ip]};
        const CV2 lower{x, mGapFloor[ip]};
        // The gap as a "reflector" in the vertical line through it: A's mirror image there
        // is the first focus, A itself the image.
        const CV2 m{2 * x - a.x, a.y};
        // With A at x = 10 and the gap at x = 30, the mirror image lies at x = 50, at A's height.
        mCuts[k]->Set_(m, a, upper, lower, b);
        o.factor.assign(nBands, 0.0f);
        for (std::size_t i = 0; i < nBands; ++i)
            o.factor[i] = static_cast<float>(mCuts[k]->Get_(mFreqs.mF[i]));
    }
}

Asingle CBottomPaths::MinOpeningFactor() const
{
    Asingle f(mFreqs.mF.size(), 1.0f);
    for (const OpeningRec& o : mOpenings)
        for (std::size_t i = 0; i < f.size() && i < o.factor.size(); ++i)
            f[i] = std::min(f[i], o.factor[i]);
    return f;
}

