// Lateral screening, the detour paths: candidate obstacles met by the direct line, their
// corners in lateral coordinates (x along S->R, y across, positive on the left), the left
// and right side lists, the corners hidden behind free sight lines, and the rubber-band
// paths around the rest. Everything is built per call from the pair set up by SetPair.

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/Interpolation.h"
#include "foundation/Log.h"
#include "foundation/QuickConvexHull.h"
#include "foundation/AkuFast.h"
#include "foundation/aku5.h"
#include "kernel/engine/LateralScreening.h"
#include "terrain/Dxfmap.h"
#include "terrain/Dxfmapwalls.h"
#include "terrain/profile/Groundsegmented.h"

namespace {

bool Holds(const AInteger& list, int32_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The indices of `list` that name a polyline of `map` (neighbour lists may hold stale ones).
AInteger InMap(const AInteger& list, const CdxfMap* map)
{
    AInteger result;
    if (map == nullptr)
        return result;
    for (int32_t i : list)
        if (i >= 0 && static_cast<std::size_t>(i) < map->mPolylines.size())
            result.push_back(i);
    return result;
}

// A height list shorter than its index list is allowed: the missing entries take the fallback,
// which the caller sets to the height of the section point itself.
double At(const AReal& values, std::size_t i, double fallback)
{
    return i < values.size() ? values[i] : fallback;
}

// Sorts a[lo..hi], both ends included, in place by ascending x; corners with equal x may change
// their order. The indices are signed because j can end one below lo: for x = {1, 2} the first
// pass swaps element 0 with itself and leaves i = 1, j = -1.
void QuickSortByX(APinfo& a, int64_t lo, int64_t hi)
{
    while (lo < hi) {
        int64_t i = lo;
        int64_t j = hi;
        const double pivot = a[static_cast<std::size_t>((lo + hi) / 2)].x;
        do {
            while (a[static_cast<std::size_t>(i)].x < pivot)
                ++i;
            while (a[static_cast<std::size_t>(j)].x > pivot)
                --j;
            if (i <= j) {
                std::swap(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        // The smaller part by recursion, the larger by the loop: the depth stays small.
        if (j - lo < hi - i) {
            QuickSortByX(a, lo, j);
            lo = i;
        } else {
            QuickSortByX(a, i, hi);
            hi = j;
        }
    }
}

// The first and last points of the path are handed over as the ends of the hull, so what a caller
// inserts before this call takes part in the hull, and what it inserts afterwards does not.
void Hull(AV2& path)
{
    AV2 hull;
    QuickestHull(path, 0, static_cast<int32_t>(path.size()) - 1, hull);
    path = std::move(hull);
}

} // namespace

// The polyline behind an index, or null when the map is absent or the index lies outside it.
// Callers skip a null; the pointer goes into the map's own vector and is not owned.
const RBuildLine* CLateralScreening::Line(const CdxfMap* map, int32_t index) const
{
    if (map == nullptr || index < 0 || static_cast<std::size_t>(index) >= map->mPolylines.size())
        return nullptr;
    return &map->mPolylines[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------------------------------
// Candidates.

void CLateralScreening::FindCandidates(AInteger& buildings, AInteger& walls,
                                       bool& closedBottom) const
{
    buildings.clear();
    walls.clear();
    closedBottom = false;
    const APtopo& list = mSection->mVtopo;
    if (list.size() < 2)
        return;
    // Assumed closed until a checked interval starts at a point with an open bottom. A section of
    // fewer than two points has already returned with false.
    closedBottom = true;
    const CV2 s{0.0, mZS};
    const CV2 r{mD, mZR};
    // The diagonal from the higher top down to height 0 at the other point: crossed by
    // the line S-R, the object stands in the way.
    const auto crosses = [&](double x1, double z1, double x2, double z2) {
        // With tops 10 and 8 the second becomes 0 and the diagonal falls from 10 to 0 across the
        // interval; with equal tops the second is lowered as well.
        if (z1 < z2)
            z1 = 0;
        else
            z2 = 0;
        return SegmentsCross(CV2{x1, z1}, CV2{x2, z2}, s, r);
    };
    // Tests one interval between neighbouring section points. An object counts only when both
    // points list it, that is, when the section runs through it from p to q.
    const auto check = [&](const CPtopo& p, const CPtopo& q, const AInteger& ip,
                           const AReal& yp, const AInteger& iq, const AReal& yq,
                           AInteger& candidates, bool isBuilding) {
        if (ip.empty() || iq.empty())
            return;
        // A building brings its whole block along. The object itself is then added if the block
        // list did not contain it, so it is a candidate in either case.
        const auto add = [&](int32_t obj) {
            if (isBuilding && mBuildings != nullptr)
                OnlyNewAppendTo(candidates, mBuildings->FindBlockAndNEXT(obj));
            if (!Holds(candidates, obj))
                candidates.push_back(obj);
        };
        // With a single object at each point, the points' own heights serve as its tops; the
        // per-object height lists are needed only where several objects share a point.
        if (ip.size() == 1 && iq.size() == 1) {
            if (ip[0] == iq[0] && !Holds(candidates, ip[0]) && crosses(p.x, p.y, q.x, q.y))
                add(ip[0]);
            return;
        }
        for (std::size_t k = 0; k < ip.size(); ++k) {
            const int32_t obj = ip[k];
            // Also skips objects that an earlier hit brought in through their block, which saves
            // the crossing test.
            if (Holds(candidates, obj))
                continue;
            for (std::size_t m = 0; m < iq.size(); ++m)
                if (iq[m] == obj && crosses(p.x, At(yp, k, p.y), q.x, At(yq, m, q.y))) {
                    add(obj);
                    break;
                }
        }
    };
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        const CPtopo& p = *list[i];
        const CPtopo& q = *list[i + 1];
        // Only intervals lying wholly between source and receiver are checked. Stopping here
        // relies on the section points being in ascending x.
        if (q.x > mD)
            break;
        if (p.x < 0)
            continue;
        check(p, q, p.BuildIndex, p.BuildY, q.BuildIndex, q.BuildY, buildings, true);
        check(p, q, p.WallIndex, p.WallY, q.WallIndex, q.WallY, walls, false);
        // Only the starting point of each checked interval is asked, so the last point's own flag
        // has no influence.
        if (!p.ClosedBottom)
            closedBottom = false;
    }
}

void CLateralScreening::AddCloseObjects(AInteger& buildings, AInteger& walls) const
{
    // The count is taken before the loop because the list grows inside it: neighbours appended
    // here are not expanded in turn. Access is by index since appending may move the list's
    // storage; `line` points into the map and stays valid.
    const std::size_t nBuildings = buildings.size();
    for (std::size_t i = 0; i < nBuildings; ++i)
        if (const RBuildLine* line = Line(mBuildings, buildings[i])) {
            AddOtherListTo(buildings, InMap(line->CloseOwn, mBuildings));
            AddOtherListTo(walls, InMap(line->CloseOther, mWalls));
        }
    // Walls added just now are expanded too; what this loop adds is not.
    const std::size_t nWalls = walls.size();
    for (std::size_t i = 0; i < nWalls; ++i)
        if (const RBuildLine* line = Line(mWalls, walls[i])) {
            AddOtherListTo(walls, InMap(line->CloseOwn, mWalls));
            AddOtherListTo(buildings, InMap(line->CloseOther, mBuildings));
        }
}

// ---------------------------------------------------------------------------------------
// Heights of the direct line.

int32_t CLateralScreening::ClassifyCorner(const CV5b& corner, double x) const
{
    // Behind the source the line is held at the source height. Example for a corner with ground
    // 100, top 110 and body 4, so a lower edge at 106: a line at 99 gives 0, at 103 gives 1 (or 2
    // with the flag set), at 108 gives 2, and at 110 or more gives 3.
    const float h = x > 0 ? static_cast<float>(mZS + mSlope * x) : static_cast<float>(mZS);
    const double ground = corner.v;
    const double top = corner.z;
    const double body = corner.w;
    if (h < ground)
        return 0;
    if (h < top - body)
        return corner.flag ? 2 : 1;
    if (h < top)
        return 2;
    return 3;
}

float CLateralScreening::LineHeightAt(const CV2& p) const
{
    const double dx = p.x - mS.x;
    const double dy = p.y - mS.y;
    const double across2 = mLine->Dist2To(static_cast<float>(p.x), static_cast<float>(p.y));
    // Pythagoras: a point 5 m from S and 3 m off the line has its foot 4 m along it, so with slope
    // 0.5 and source height 10 the result is 12. The max keeps rounding from putting a negative
    // number under the root. The distance has no sign, so a foot behind S counts as if it lay
    // ahead.
    const double along = std::sqrt(std::max(dx * dx + dy * dy - across2, 0.0));
    return static_cast<float>(mZS + mSlope * along);
}

// ---------------------------------------------------------------------------------------
// Corners of the candidates.

void CLateralScreening::FindCrossings(ObjInfo& obj, bool behindSide) const
{
    APinfo& c = obj.corners;
    obj.frontEdge = -1;
    obj.backEdge = -1;
    obj.front = CV2{behindSide ? 1000000.0 : -1000000.0, 0.0};
    obj.closeX = behindSide ? 1000000.0 : -1000000.0;
    obj.closeY = 0;
    if (c.empty())
        return;
    // Holds the last y that was not 0, so that a corner lying exactly on the axis does not hide a
    // crossing: y = 2, 0, -3 gives one crossing, on the second edge, while y = 2, 0, 2 only
    // touches and gives none.
    double yPrev = c[0].y;
    for (std::size_t j = 0; j + 1 < c.size(); ++j) {
        if (c[j].y != 0)
            yPrev = c[j].y;
        if (!(yPrev * c[j + 1].y < 0))
            continue;
        const double dy = c[j + 1].y - c[j].y;
        // Linear interpolation to y = 0: from (2, 1) to (6, -3) dy is -4 and the crossing lies at
        // x = 3. For a nearly level edge the division is avoided and the corner's own x is taken.
        const double xc =
            std::fabs(dy) <= 1e-10 ? c[j].x : c[j].x - (c[j + 1].x - c[j].x) * c[j].y / dy;
        const int32_t edge = static_cast<int32_t>(j);
        if (behindSide) {
            if (xc >= 0) {
                if (xc < obj.front.x) {
                    obj.front = CV2{xc, 0.0};
                    obj.frontEdge = edge;
                }
            } else {
                c[j].behind = true;
                if (xc < obj.closeX) {
                    obj.closeX = xc;
                    obj.backEdge = edge;
                }
            }
        } else {
            if (xc <= mD) {
                if (xc > obj.front.x) {
                    obj.front = CV2{xc, 0.0};
                    obj.frontEdge = edge;
                }
            } else {
                c[j].beyond = true;
                if (xc > obj.closeX) {
                    obj.closeX = xc;
                    obj.backEdge = edge;
                }
            }
        }
    }
}

// Walks along the outline from the front edge in both directions. Each marked edge passed means
// the walk has changed sides behind S (or beyond R), so corners are invalid until the next marked
// edge is passed. The two corners of the front edge stay valid. FindCrossings must have run for
// the same side.
void CLateralScreening::InvalidateWalks(ObjInfo& obj, bool behindSide) const
{
    APinfo& c = obj.corners;
    const int64_t n = static_cast<int64_t>(c.size());
    const int64_t f = obj.frontEdge;
    // An object added as a neighbour need not cross the line in front: no walk.
    if (f < 0 || f >= n)
        return;
    const auto marked = [&](int64_t k) {
        const Pinfo& p = c[static_cast<std::size_t>(k)];
        return behindSide ? p.behind : p.beyond;
    };
    const auto closingY = [&](int64_t k, bool switched) {
        const double y = c[static_cast<std::size_t>(k)].y;
        // Puts the closing corner on the side of the back edge's valid end: a corner at y = 3 that
        // has just become invalid gives -0.01. The small offset matters because BuildSideLists
        // puts y = 0 into both lists, and this corner belongs to one.
        obj.closeY = (y >= 0 && !switched) || (y < 0 && switched) ? 0.01 : -0.01;
    };
    bool switched = false;
    for (int64_t k = f - 1; k >= 0; --k) {
        if (marked(k))
            switched = !switched;
        if (switched)
            c[static_cast<std::size_t>(k)].valid = false;
        if (k == obj.backEdge)
            closingY(k, switched);
    }
    switched = false;
    for (int64_t k = f + 2; k < n; ++k) {
        // Going up, corner k is reached over edge k - 1; going down, it is reached over edge k.
        // Hence the different index in the two loops, and backEdge + 1 below.
        if (marked(k - 1))
            switched = !switched;
        if (switched)
            c[static_cast<std::size_t>(k)].valid = false;
        if (obj.backEdge >= 0 && k == obj.backEdge + 1)
            closingY(k, switched);
    }
}

AObjInfo CLateralScreening::BuildObjInfo(const AInteger& candidates, const CdxfMap* map) const
{
    AObjInfo result;
    const CV2 dir = Sub_(mR, mS);
    for (int32_t index : candidates) {
        ObjInfo obj;
        const RBuildLine* line = Line(map, index);
        if (line == nullptr) {
            // An empty entry keeps the result in step with the candidate list; the diagnostic file
            // numbers objects by this position.
            result.push_back(obj);
            continue;
        }
        double minX = 0;
        double maxX = mD;
        for (const CV5b& v : line->Vertices) {
            Pinfo p;
            const CV2 rel = XrelativeAB(CV2{v.x, v.y}, mS, dir);
            p.x = rel.x;
            p.y = rel.y;
            if (p.x < 0)
                obj.behind = true;
            if (p.x > mD)
                obj.beyond = true;
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            p.cls = ClassifyCorner(v, p.x);
            obj.corners.push_back(p);
        }
        minX -= 0.1;
        maxX += 0.1;
        if (obj.behind) {
            FindCrossings(obj, true);
            InvalidateWalks(obj, true);
            // Moves the closing corner behind the whole object: with the crossing at -3 and the
            // farthest corner at -4 it goes to -4.1.
            if (obj.backEdge >= 0 && obj.frontEdge >= 0)
                obj.closeX = std::min(obj.closeX, minX);
        }
        // Only one end gets a closing corner, and the source end has priority, since a second
        // search would overwrite its edges. If the first search found no back edge it marked
        // nothing, so no corner has been invalidated by it.
        if (obj.beyond && obj.backEdge < 0) {
            FindCrossings(obj, false);
            InvalidateWalks(obj, false);
            if (obj.backEdge >= 0 && obj.frontEdge >= 0)
                obj.closeX = std::max(obj.closeX, maxX);
        }
        if (obj.backEdge >= 0 && obj.frontEdge >= 0) {
            Pinfo closing;
            closing.x = obj.closeX;
            closing.y = obj.closeY;
            // Class 2 makes ApplyCornerClasses keep this corner where it is; no height was
            // classified for it.
            closing.cls = 2;
            obj.corners.push_back(closing);
            obj.hasClosing = true;
        }
        result.push_back(std::move(obj));
    }
    return result;
}

// ---------------------------------------------------------------------------------------
// Side lists.

void CLateralScreening::SortByX(APinfo& list)
{
    if (list.size() > 1)
        QuickSortByX(list, 0, static_cast<int64_t>(list.size()) - 1);
}

void CLateralScreening::BuildSideLists(const AObjInfo& buildings, const AObjInfo& walls,
                                       APinfo& left, APinfo& right) const
{
    left.clear();
    right.clear();
    for (const AObjInfo* objects : {&walls, &buildings})
        for (const ObjInfo& obj : *objects)
            for (const Pinfo& p : obj.corners) {
                if (!p.valid)
                    continue;
                // A corner exactly on the axis goes into both lists, as it obstructs either side.
                if (p.y >= 0)
                    left.push_back(p);
                if (p.y <= 0)
                    right.push_back(p);
            }
    for (APinfo* list : {&left, &right}) {
        // The order is needed later: PruneInvisible takes the first and last entries as the
        // extremes in x, and ThinByX compares neighbours.
        SortByX(*list);
        for (Pinfo& p : *list) {
            p.valid = true;
            p.behind = false;
            p.beyond = false;
        }
    }
}

// Tests whether an obstacle edge stops the sight line from p to a in plan. The height compared is
// that of the direct line S-R at the foot of the crossing point, and the edge's heights are the
// means of its two corners: tops 110 and 112 with bodies 4 and 6 give a body from 106 to 111.
bool CLateralScreening::EdgeBlocks(const CV5b& c1, const CV5b& c2, const CV2& p,
                                   const CV2& a) const
{
    CV2 c;
    if (!SegmentsCross(p, a, CV2{c1.x, c1.y}, CV2{c2.x, c2.y}, c))
        return false;
    const double h = LineHeightAt(c);
    const double top = (c1.z + c2.z) / 2;
    const double lower = top - (c1.w + c2.w) / 2;
    const double ground = (c1.v + c2.v) / 2;
    // A line through the gap below the lower edge passes.
    return (h < top && h > lower) || h < ground;
}

// Tests against all edges of the candidates stored by CalcLateralPaths, including the object that
// owns the corner in question, so those lists must be set first.
bool CLateralScreening::SightIsFree(const CV2& p, const CV2& a) const
{
    for (const auto& [candidates, map] :
         {std::pair<const AInteger*, const CdxfMap*>{&mCandBuildings, mBuildings},
          std::pair<const AInteger*, const CdxfMap*>{&mCandWalls, mWalls}})
        for (int32_t index : *candidates) {
            const RBuildLine* line = Line(map, index);
            if (line == nullptr)
                continue;
            const AV5b& v = line->Vertices;
            for (std::size_t j = 0; j + 1 < v.size(); ++j)
                if (EdgeBlocks(v[j], v[j + 1], p, a))
                    return false;
        }
    return true;
}

// Drops corners a side path need not go around: where the sight line past one corner is free,
// everything farther out is invalid. The offset must point outward (positive on the left, negative
// on the right); it keeps the line clear of the corner it passes and keeps that corner from
// dropping itself. The list must be sorted by x.
void CLateralScreening::PruneInvisible(APinfo& list, double offset) const
{
    if (list.empty())
        return;
    const double xmin = std::min(list.front().x, 0.0);
    const double xmax = std::max(list.back().x, mD);
    const CV2 n{-mE.y, mE.x};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const double xi = list[i].x;
        // Corners this close to S or R, or outside the stretch between them, define no sight line;
        // this also keeps both divisions below away from zero. They can still be dropped by other
        // corners.
        if (xi < 0.1 || xi > mD - 0.1)
            continue;
        const double y = list[i].y + offset;
        // The sight line from S through the corner, to along-distance xmax, and the one
        // from R through it back to xmin.
        const double m = xmax * y / xi;
        const CV2 a1{mR.x + (xmax - mD) * mE.x + m * n.x, mR.y + (xmax - mD) * mE.y + m * n.y};
        // Similar triangles: with mD = 100, no corner outside 0 to 100, and a corner at x = 20
        // with y = 5 including the offset, the line from S reaches 25 at the receiver (m) and the
        // line from R reaches 6.25 at the source (l).
        const double l = y * (mD - xmin) / (mD - xi);
        const CV2 a2{mS.x + xmin * mE.x + l * n.x, mS.y + xmin * mE.y + l * n.y};
        const bool freeS = SightIsFree(mS, a1);
        const bool freeR = SightIsFree(mR, a2);
        if (!freeS && !freeR)
            continue;
        const double c = std::fabs(l);
        const double s = std::fabs(m);
        // Corners already dropped still serve as sight points in the outer loop, so the result
        // does not depend on the order in which they are visited.
        for (Pinfo& p : list) {
            const double ay = std::fabs(p.y);
            const bool outsideS = ay > (s / mD) * p.x;
            const bool outsideR = ay > c - (c / mD) * p.x;
            if ((freeS && outsideS) || (freeR && outsideR))
                p.valid = false;
        }
    }
}

// Must follow the pruning, which would otherwise judge the corners moved outward here by their new
// position. `opening` is only ever set, so the caller clears it once before treating both sides,
// and a pruned corner can set it too.
void CLateralScreening::ApplyCornerClasses(APinfo& list, double d, bool& opening)
{
    for (Pinfo& p : list)
        switch (p.cls) {
        case 0:
            // Below the ground the line cannot pass beside the corner: far outward.
            p.y += p.y >= 0 ? 10 * d : -10 * d;
            break;
        case 1:
            p.valid = false;
            opening = true;
            break;
        case 2:
            break;
        default:
            p.valid = false;
            break;
        }
}

AV2 CLateralScreening::SidePathPoints(const APinfo& list)
{
    AV2 path;
    // Taking |y| mirrors the right side onto the left, so that thinning and hull work the same way
    // for both.
    for (const Pinfo& p : list)
        if (p.valid)
            path.push_back(CV2{p.x, std::fabs(p.y)});
    return path;
}

// Merges points whose x lies within the tolerance of the last kept one and keeps the farthest out.
// With 0.05, (1.00, 2), (1.03, 5), (1.07, 1) become (1.03, 5) alone: the replacement also moves
// the reference x. Needs ascending x.
void CLateralScreening::ThinByX(AV2& path, double tolerance)
{
    if (path.size() < 2)
        return;
    AV2 kept{path.front()};
    for (std::size_t i = 1; i < path.size(); ++i) {
        CV2& last = kept.back();
        if (path[i].x > last.x + tolerance)
            kept.push_back(path[i]);
        else if (std::fabs(path[i].y) > std::fabs(last.y))
            last = path[i];
    }
    path = std::move(kept);
}

void CLateralScreening::CloseSidePath(AV2& path, double d)
{
    const CV2 s{0.0, 0.0};
    const CV2 r{d, 0.0};
    if (path.empty()) {
        // The midpoint is deliberate: PathAttenuation gives a straight path of three points 0 dB,
        // whereas two points would fall under the via-ground rule.
        path = AV2{s, CV2{d / 2, 0.0}, r};
        return;
    }
    const bool startsBehind = path.front().x < 0;
    const bool endsBeyond = path.back().x > d;
    if (!startsBehind && !endsBeyond) {
        path.insert(path.begin(), s);
        path.push_back(r);
        Hull(path);
    } else if (startsBehind && !endsBeyond) {
        // With corners behind S the hull starts at the rearmost one, and S is put in front
        // afterwards: the path first runs back from S, say to (-4, 3), and then around. Inserting
        // S before the hull would break the ascending x. The same holds for R at the far end.
        path.push_back(r);
        Hull(path);
        path.insert(path.begin(), s);
    } else if (startsBehind && endsBeyond) {
        Hull(path);
        path.insert(path.begin(), s);
        path.push_back(r);
    } else {
        path.insert(path.begin(), s);
        Hull(path);
        path.push_back(r);
    }
}

// ---------------------------------------------------------------------------------------
// The two paths.

void CLateralScreening::CalcLateralPaths(const AInteger& buildings, const AInteger& walls,
                                         bool& opening, AV2& left, AV2& right)
{
    if (gDebugMark)
        gDebugMark->Increment();
    // SightIsFree reads these copies, so they must be in place before PruneInvisible runs.
    mCandBuildings = buildings;
    mCandWalls = walls;
    const AObjInfo objBuildings = BuildObjInfo(buildings, mBuildings);
    const AObjInfo objWalls = BuildObjInfo(walls, mWalls);
    APinfo leftList, rightList;
    BuildSideLists(objBuildings, objWalls, leftList, rightList);
    PruneInvisible(leftList, +0.05);
    PruneInvisible(rightList, -0.05);
    opening = false;
    ApplyCornerClasses(leftList, mD, opening);
    ApplyCornerClasses(rightList, mD, opening);
    left = SidePathPoints(leftList);
    right = SidePathPoints(rightList);
    ThinByX(left, 0.05);
    ThinByX(right, 0.05);
    CloseSidePath(left, mD);
    CloseSidePath(right, mD);
    if (mLogPaths && mNames != nullptr)
        LateralScreening::AppendLateralPaths(*mNames, mS3, mR3, objBuildings, objWalls, left,
                                             right);
    // Done after the diagnostic block, which therefore shows plan distances. The factor is the 3-D
    // distance over the horizontal one: 30 m in plan with 40 m height difference gives 50 / 30, so
    // x = 15 becomes 25.
    StretchRelief(left, mStretch);
    StretchRelief(right, mStretch);
}
