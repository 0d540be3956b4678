// Wall reflections, the visibility tables of the point sources and the receivers: the
// geometric coupling test, the occlusion by other surfaces in plan view, and the check of
// every remaining link against the terrain profile.

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

#include "acoustics/Freqs.h"
#include "acoustics/Ground.h"
#include "acoustics/RunLog.h"
#include "acoustics/sited/Inputsreceiver.h"
#include "acoustics/sited/Inputssource.h"
#include "acoustics/sited/PathFunc.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "kernel/engine/PlotRelief.h"
#include "kernel/engine/ReflectionsWalls.h"
#include "terrain/DhmMap.h"
#include "terrain/Dxfmap.h"
#include "terrain/Dxfmapwalls.h"
#include "terrain/profile/Groundsegmented.h"

namespace {

// Heights are ignored on purpose; the detour tests work in plan view and leave the heights to
// Blocks.
double PlanDist(const CV3s& a, const CV3s& b)
{
    return std::hypot(double(b.x) - a.x, double(b.y) - a.y);
}

} // namespace

double CReflectionsWalls::TerrainAt(double x, double y) const
{
    return mTerrain.ExactH(static_cast<float>(x), static_cast<float>(y));
}

// The two positions are not read from the arguments but from the profile, so the caller must have
// called SetSource on it first. The result is true when the path found has no point besides its
// two ends; any further point means that it has to bend over something.
bool CReflectionsWalls::TerrainPathIsFree(CGroundReliefSegmented& profile, const CV5& from,
                                          const CV3& to, const std::string& fromName,
                                          const std::string& toName)
{
    // The relief has to be simplified before the end heights and the distance are read from it.
    profile.SetTheReliefSimple();
    const CPoints& pair = profile.mRelief->mPoints;
    AV2 path;
    GetPathFast(profile.mVtopo, CV2{0.0, pair.mSourceZ}, CV2{pair.mDistance, pair.mReceiverZ},
                path);
    // Plotting is a side output and does not affect the result.
    if (mPlotRelief == 2 || mPlotRelief == 3) {
        CPlotRelief plot(mPlotRelief, profile, mFreqs, mNames.mPlotFile);
        plot.SetNames("", fromName, toName);
        plot.AppendPath(path, 1000000, 0, CV2{}, CV2{});
        plot.PlotIfOn();
    }
    (void)from;
    (void)to;
    return path.size() == 2;
}

// Does nothing here; being virtual, it lets a derived class add its own step for a source.
void CReflectionsWalls::PrepareSource(int32_t /*source*/) {}

// Works in two passes. The first stores the distance of every point to every surface, because the
// second compares each surface with all the others and needs those distances complete. The terrain
// is not looked at here; after_create_visibility_table_Sources does that for the pairs that
// remain.
void CReflectionsWalls::create_visibility_table_Sources()
{
    const std::size_t np = mQ.size();
    const std::size_t ns = mSurf.size();
    mSrcDist.assign(np, std::vector<uint16_t>(ns, 0));
    mSrcVisible.assign(np, std::vector<bool>(ns, false));
    std::vector<std::vector<bool>> has(np, std::vector<bool>(ns, false));
    std::vector<std::vector<RPointSourceEntry>> entries(np, std::vector<RPointSourceEntry>(ns));
    for (int32_t r = 1; r <= PointCount(); ++r)
        for (int32_t i = 1; i <= SurfaceCount(); ++i) {
            RPointSourceEntry e;
            // The position in e can differ from surface to surface, so it is kept per pair. A pair
            // that fails here stays invisible with distance 0. As an obstacle such a surface then
            // shows a smaller detour, so Blocks is asked sooner rather than later.
            if (!MoveSrcOK(r, i, e))
                continue;
            const std::size_t ri = static_cast<std::size_t>(r), ii = static_cast<std::size_t>(i);
            has[ri][ii] = true;
            entries[ri][ii] = e;
            mSrcDist[ri][ii] = WholeMetres(PlanDist(CV3s{e.x, e.y, e.z}, mSurf[ii].mid));
        }
    int64_t visible = 0;
    for (int32_t r = 1; r <= PointCount(); ++r)
        for (int32_t i = 1; i <= SurfaceCount(); ++i) {
            const std::size_t ri = static_cast<std::size_t>(r), ii = static_cast<std::size_t>(i);
            if (!has[ri][ii])
                continue;
            const RPointSourceEntry& e = entries[ri][ii];
            const CV3s p{e.x, e.y, e.z};
            const flaeche_r& s = mSurf[ii];
            const double dx = double(s.mid.x) - p.x, dy = double(s.mid.y) - p.y;
            const double d2 = dx * dx + dy * dy;
            // A point straight above or below the midpoint has no plan direction for the angle
            // test.
            if (d2 == 0 || !PassesReflLimit(d2, dy, dx, s.normal.y, s.normal.x, SurfaceArea(s)))
                continue;
            bool blocked = false;
            for (int32_t c = 1; c <= SurfaceCount() && !blocked; ++c) {
                if (c == i)
                    continue;
                const std::size_t ci = static_cast<std::size_t>(c);
                // Cheap filter before the exact test. A crossing within half a width of the
                // midpoint of c makes the way over that midpoint at most one width longer. With 60
                // m and 45 m against 100 m direct, the detour is 5: a width of 8 calls Blocks, a
                // width of 4 does not. Signed arithmetic is needed, as rounding to whole metres
                // can make the detour negative.
                const int64_t detour = int64_t(mSrcDist[ri][ci]) +
                                       WholeMetres(PlanDist(mSurf[ci].mid, s.mid)) - mSrcDist[ri][ii];
                if (detour < (ci < mWidth.size() ? mWidth[ci] : 0))
                    blocked = Blocks(p, s.mid, mSurf[ci]);
            }
            if (!blocked) {
                mSrcVisible[ri][ii] = true;
                ++visible;
            }
        }
    const int32_t n = PointCount();
    // The mean per point is replaced by 0 when there are no points, which avoids a division by
    // zero.
    RunLogLine(Format(msg1381, {visible, n > 0 ? double(visible) / n : 0.0, static_cast<int64_t>(n)}));
}

// Second stage for the sources, to be run after create_visibility_table_Sources. It can only take
// visibility away. Pairs already ruled out are skipped, so the costly terrain profile is built
// just for the rest.
void CReflectionsWalls::after_create_visibility_table_Sources()
{
    CFileValues& params = Params();
    for (int32_t r = 1; r <= PointCount(); ++r) {
        const std::size_t ri = static_cast<std::size_t>(r);
        CGroundRelief relief(params);
        // One profile serves all surfaces of a point; SetSource gives it new ends for each of
        // them.
        CGroundReliefSegmented profile(params, mTerrain, &mBuildings, &mWalls, mGroundMap, nullptr,
                                       relief);
        for (int32_t i = 1; i <= SurfaceCount(); ++i) {
            const std::size_t ii = static_cast<std::size_t>(i);
            if (ri >= mSrcVisible.size() || !mSrcVisible[ri][ii])
                continue;
            const RPointSourceEntry& e = mQ[ri];
            // The profile works with heights above terrain, whereas points and surfaces hold
            // absolute heights, so the terrain is subtracted at both ends.
            CV5 position{e.x, e.y, e.z - TerrainAt(e.x, e.y), 0, 0};
            CV5 from;
            GetSourcePosition(i, position, from);
            const flaeche_r& s = mSurf[ii];
            const CV3 to{s.mid.x, s.mid.y, s.mid.z - TerrainAt(s.mid.x, s.mid.y)};
            const std::string fromText = mTerrain.KoordStr(CV3{from.x, from.y, from.z});
            const std::string toText = mTerrain.KoordStr(to);
            // Ends this close in plan give no usable profile line. The pair is reported and
            // treated as not visible.
            if (std::fabs(from.x - to.x) <= 0.1 && std::fabs(from.y - to.y) <= 0.1) {
                RunLogWarning(gWarnCountRemaining, Format(msg1382, {fromText, toText}));
                mSrcVisible[ri][ii] = false;
                continue;
            }
            try {
                profile.SetSource(from, to);
                // An index of -1, the default of an entry, means that no source input belongs to
                // the point; the bridge step is then left out.
                if (e.srcIndex >= 0 && static_cast<std::size_t>(e.srcIndex) < mSources.Sources.size())
                    profile.SetBridge(from, to, mSources.Sources[static_cast<std::size_t>(e.srcIndex)], 255);
                mSrcVisible[ri][ii] = TerrainPathIsFree(profile, from, to, msgSource.Text(), msgSurface.Text());
            } catch (const std::bad_alloc&) {
                // Memory that ran out ends the run; it is no fault of this path.
                throw;
            } catch (const std::exception& ex) {
                // Any other failure costs just this one path: it is logged and counts as blocked,
                // and the run goes on. The memory case has to be caught first because bad_alloc is
                // itself a std::exception.
                RunLogWarning(gWarnCountRemaining, Format(msg1383, {fromText, toText, std::string(ex.what())}));
                mSrcVisible[ri][ii] = false;
            }
        }
    }
}

// Sorts the receiver's place relative to one surface. Far means more than 100 m from the midpoint
// or at least 1 m off the surface's plane. Outside means close to the plane but past an end of the
// surface. Both false means that the receiver sits practically on the surface.
void CReflectionsWalls::ReceiverBesideSurface(const R_r& r, const flaeche_r& s, double d2,
                                              bool& far, bool& outside) const
{
    far = false;
    outside = false;
    if (d2 > 10000) {
        far = true;
        return;
    }
    const CV3s& p0 = s.corner[0];
    const CV3s& p1 = s.corner[1];
    if (p0.x == p1.x && p0.y == p1.y)
        return;
    // Signed distance from the receiver to the plane along the normal. The foot point below is
    // right only if the normal has length 1 in plan.
    const double u = (double(p0.x) - r.x) * s.normal.x + (double(p0.y) - r.y) * s.normal.y;
    if (std::fabs(u) >= 1) {
        far = true;
        return;
    }
    const double fx = r.x + u * s.normal.x, fy = r.y + u * s.normal.y;
    const double len2 = std::pow(double(p1.x) - p0.x, 2) + std::pow(double(p1.y) - p0.y, 2);
    // A point on the line lies between the corners when it is no farther from either than the
    // surface is long. On a 10 m surface, a foot 3 m past the second corner is 13 m from the
    // first, and 169 > 100 makes it outside.
    outside = std::pow(fx - p0.x, 2) + std::pow(fy - p0.y, 2) > len2 ||
              std::pow(fx - p1.x, 2) + std::pow(fy - p1.y, 2) > len2;
}

// Keeps a receiver at a facade from getting reflections of that same facade. A surface it sits on
// is refused, and so is one in whose plane it lies if it sits on another surface of the same
// building or wall. Example: a receiver right at one segment of a long front does not see the next
// segment in line.
bool CReflectionsWalls::ReceiverMaySeeSurface(const R_r& r, int32_t surface, double d2) const
{
    const flaeche_r& s = mSurf[static_cast<std::size_t>(surface)];
    bool far = false, outside = false;
    ReceiverBesideSurface(r, s, d2, far, outside);
    if (far)
        return true;
    if (!outside)
        return false;
    // Walks down and up from the surface until the object changes. This relies on the surfaces of
    // one building or wall standing next to each other in mSurf. Index 0 is the placeholder and
    // ends the downward walk.
    const auto blocksNeighbour = [&](const auto& same) {
        for (int32_t k = surface - 1; k > 0 && same(mSurf[static_cast<std::size_t>(k)]); --k) {
            const flaeche_r& n = mSurf[static_cast<std::size_t>(k)];
            const double e2 = std::pow(double(n.mid.x) - r.x, 2) + std::pow(double(n.mid.y) - r.y, 2);
            bool f = false, o = false;
            ReceiverBesideSurface(r, n, e2, f, o);
            if (!f && !o)
                return true;
        }
        for (int32_t k = surface + 1; k <= SurfaceCount() && same(mSurf[static_cast<std::size_t>(k)]); ++k) {
            const flaeche_r& n = mSurf[static_cast<std::size_t>(k)];
            const double e2 = std::pow(double(n.mid.x) - r.x, 2) + std::pow(double(n.mid.y) - r.y, 2);
            bool f = false, o = false;
            ReceiverBesideSurface(r, n, e2, f, o);
            if (!f && !o)
                return true;
        }
        return false;
    };
    if (s.building >= 0 && blocksNeighbour([&](const flaeche_r& n) { return n.building == s.building; }))
        return false;
    if (s.wall < 0)
        return true;
    return !blocksNeighbour([&](const flaeche_r& n) { return n.wall == s.wall; });
}

// The first pass collects the candidate surfaces of each receiver, the second tests them for
// obstacles. Links and distances are parallel lists and must grow together.
void CReflectionsWalls::create_visibility_table_Receivers()
{
    for (std::size_t x = 1; x < mRcv.size(); ++x) {
        R_r& R = mRcv[x];
        R.links.clear();
        R.linkDist.clear();
        for (int32_t i = 1; i <= SurfaceCount(); ++i) {
            const flaeche_r& s = mSurf[static_cast<std::size_t>(i)];
            const double dx = double(s.mid.x) - R.x, dy = double(s.mid.y) - R.y;
            const double d2 = dx * dx + dy * dy;
            // The plain distance test comes first, so the dearer ones run only for surfaces in
            // range. ReceiverNearSources gets x - 1 because mRcv counts from 1.
            if (d2 <= mMaxDistance2 && ReceiverNearSources(static_cast<int32_t>(x) - 1) &&
                ReceiverMaySeeSurface(R, i, d2) &&
                PassesReflLimit(d2, dy, dx, s.normal.y, s.normal.x, SurfaceArea(s))) {
                R.links.push_back(i);
                R.linkDist.push_back(WholeMetres(std::sqrt(d2)));
            }
        }
    }
    int64_t total = 0;
    for (std::size_t x = 1; x < mRcv.size(); ++x) {
        R_r& R = mRcv[x];
        const CV3s rp{R.x, R.y, R.z};
        total += static_cast<int64_t>(R.links.size());
        for (std::size_t l = 0; l < R.links.size(); ++l) {
            const int32_t q = R.links[l];
            const flaeche_r& sq = mSurf[static_cast<std::size_t>(q)];
            const uint16_t dRQ = R.linkDist[l];
            bool blocked = false;
            // Obstacles are first sought among the receiver's own links. Links already found
            // blocked stay in the list and still act as obstacles; their distance of 0 merely lets
            // them pass the detour filter more easily.
            for (std::size_t c = 0; c < R.links.size() && !blocked; ++c) {
                const int32_t ci = R.links[c];
                if (ci == q)
                    continue;
                const flaeche_r& sc = mSurf[static_cast<std::size_t>(ci)];
                const int64_t detour = int64_t(R.linkDist[c]) + WholeMetres(PlanDist(sc.mid, sq.mid)) - dRQ;
                if (detour < mWidth[static_cast<std::size_t>(ci)])
                    blocked = Blocks(rp, sq.mid, sc);
            }
            // Surfaces linked to the target can also stand in the way without being linked to the
            // receiver, so they are tried as well. Their distance to the receiver is not stored
            // and is worked out here.
            for (std::size_t c = 0; c < sq.links.size() && !blocked; ++c) {
                const int32_t ci = sq.links[c];
                const flaeche_r& sc = mSurf[static_cast<std::size_t>(ci)];
                const int64_t detour = int64_t(WholeMetres(PlanDist(rp, sc.mid))) + sq.linkDist[c] - dRQ;
                if (detour < mWidth[static_cast<std::size_t>(ci)])
                    blocked = Blocks(rp, sq.mid, sc);
            }
            if (blocked) {
                // The link is marked with 0 instead of being erased, which keeps the indices of
                // both lists valid while the loops run. Later readers such as FieldAtReceivers
                // skip it by that 0.
                R.linkDist[l] = 0;
                --total;
            }
        }
    }
    const int64_t n = static_cast<int64_t>(mRcv.size()) - 1;
    RunLogLine(Format(msg1384, {total, n > 0 ? double(total) / n : 0.0, n}));
}

// Checks the receivers' links against the terrain, from surface midpoint to receiver. Links
// already marked 0 are checked too, but the outcome can only set a 0 and never restores a
// distance.
void CReflectionsWalls::after_create_visibility_table_Receivers()
{
    CFileValues& params = Params();
    CGroundRelief relief(params);
    CGroundReliefSegmented profile(params, mTerrain, &mBuildings, &mWalls, mGroundMap, nullptr,
                                   relief);
    for (std::size_t x = 1; x < mRcv.size(); ++x) {
        R_r& R = mRcv[x];
        const CV3 rcv{R.x, R.y, R.z - TerrainAt(R.x, R.y)};
        for (std::size_t l = 0; l < R.links.size(); ++l) {
            const flaeche_r& s = mSurf[static_cast<std::size_t>(R.links[l])];
            const CV5 mid{s.mid.x, s.mid.y, s.mid.z - TerrainAt(s.mid.x, s.mid.y), 0, 0};
            const std::string rcvText = mTerrain.KoordStr(rcv);
            const std::string midText = mTerrain.KoordStr(CV3{mid.x, mid.y, mid.z});
            // As with the sources, ends within 0.1 m of each other in both plan directions are
            // reported and the link is dropped.
            if (std::fabs(rcv.x - mid.x) <= 0.1 && std::fabs(rcv.y - mid.y) <= 0.1) {
                RunLogWarning(gWarnCountRemaining, Format(msg1385, {rcvText, midText}));
                R.linkDist[l] = 0;
                continue;
            }
            try {
                profile.SetSource(mid, rcv);
                // SetSource has to come directly before this call, since the check takes both ends
                // from the profile.
                if (!TerrainPathIsFree(profile, mid, rcv, msgSurface.Text(), msgReceiver.Text()))
                    R.linkDist[l] = 0;
            } catch (const std::bad_alloc&) {
                throw;
            } catch (const std::exception& ex) {
                RunLogWarning(gWarnCountRemaining, Format(msg1386, {rcvText, midText, std::string(ex.what())}));
                R.linkDist[l] = 0;
            }
        }
    }
}
