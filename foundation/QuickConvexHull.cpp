// Convex hulls: the upper hull of a chain by subdivision at the point farthest left of each
// chord, and the in-place quickhull of a point set. Both keep their pending sub-ranges on an
// explicit stack instead of recursing.

#include "foundation/QuickConvexHull.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "foundation/MathChecks.h"
#include "foundation/aku5.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"

namespace {

// The chain points first..last, and whether they lie within an array of `size` points.
// first > last is an empty chain; otherwise both indexes must lie in the array (the original
// read past it).
bool ChainInArray(std::size_t size, int32_t first, int32_t last)
{
    if (first > last)
        return false;
    if (first < 0 || static_cast<std::size_t>(last) >= size)
        ThrowRange("QuickestHull");
    return true;
}

// e > 0 when p lies left of a->b (above the chord of a chain of increasing x).
double LeftOf(const CV2& a, const CV2& b, const CV2& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Rounded to 6 decimals, halves away from zero, so that points on a chord up to rounding
// noise stay in the hull.
double Round6(double e)
{
    return std::round(e * 1e6) / 1e6;
}

// The subdivision of the chain first..last. pointAt(i) gives the point used for the cross
// products; the result is the keep flag of every index.
template <typename PointAt>
std::vector<bool> UpperHullFlags(std::size_t size, int32_t first, int32_t last, bool round,
                                 PointAt pointAt)
{
    std::vector<bool> keep(size, true);
    struct Range {
        int32_t a, b;
    };
    std::vector<Range> pending{{first, last}};
    while (!pending.empty()) {
        const Range r = pending.back();
        pending.pop_back();
        if (r.b - r.a < 2)
            continue;
        // The point farthest left of the chord; points right of it leave the hull, points
        // between the chord and the farthest stay for the sub-ranges.
        const CV2 a = pointAt(r.a);
        const CV2 b = pointAt(r.b);
        int32_t m = r.a;
        double d = 0.0;
        for (int32_t i = r.a + 1; i < r.b; ++i) {
            if (!keep[static_cast<std::size_t>(i)])
                continue;
            double e = LeftOf(a, b, pointAt(i));
            if (round)
                e = Round6(e);
            if (e >= d) {
                d = e;
                m = i;
            } else if (e < 0.0) {
                keep[static_cast<std::size_t>(i)] = false;
            }
        }
        if (m == r.a)
            continue;
        pending.push_back({m, r.b});
        pending.push_back({r.a, m});
    }
    return keep;
}

} // namespace

void QuickestHull(const AV2& points, int32_t first, int32_t last, AV2& hull)
{
    AV2 result;
    if (ChainInArray(points.size(), first, last)) {
        const std::vector<bool> keep =
            UpperHullFlags(points.size(), first, last, true,
                           [&](int32_t i) { return points[static_cast<std::size_t>(i)]; });
        for (int32_t i = first; i <= last; ++i)
            if (keep[static_cast<std::size_t>(i)])
                result.push_back(points[static_cast<std::size_t>(i)]);
    }
    hull = std::move(result);
}

void QuickestHull(const AReal& heights, double spacing, int32_t first, int32_t last, AV2& hull)
{
    AV2 result;
    if (ChainInArray(heights.size(), first, last)) {
        // The index is the x of the subdivision: the spacing scales all cross products alike.
        const std::vector<bool> keep =
            UpperHullFlags(heights.size(), first, last, false, [&](int32_t i) {
                return CV2{static_cast<double>(i), heights[static_cast<std::size_t>(i)]};
            });
        for (int32_t i = first; i <= last; ++i)
            if (keep[static_cast<std::size_t>(i)])
                result.push_back(CV2{i * spacing, heights[static_cast<std::size_t>(i)]});
    }
    hull = std::move(result);
}

void QuickestHull(const CV2& source, const CV2& receiver, const AReal& heights, double spacing,
                  int32_t first, int32_t last, AV2& hull)
{
    if (!(std::fabs(source.x - first * spacing) < spacing))
        throw ERangeError(msg1318.Text());
    if (!(std::fabs(receiver.x - last * spacing) < spacing))
        throw ERangeError(msg1319.Text());
    AV2 chain;
    QuickestHull(heights, spacing, first, last, chain);
    if (chain.empty()) {
        hull.clear();
        return;
    }
    chain.front() = source;
    chain.back() = receiver;
    QuickestHull(chain, 0, static_cast<int32_t>(chain.size() - 1), hull);
}

// =======================================================================================
// CQuickHull

int32_t CQuickHull::ComputeQuickHull(AV2& points)
{
    if (points.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        ThrowRange("CQuickHull.ComputeQuickHull");
    mPoints = &points;
    mCount = 0;
    // The original read the first point of an empty array; an empty set has no hull.
    if (!points.empty())
        QuickHull();
    mPoints = nullptr;
    return mCount;
}

void CQuickHull::QuickHull()
{
    Exchange(0, IndexOfLowestPoint());
    mCount = 1;
    const CV2 a = (*mPoints)[0];
    // Every other point lies right of or on the line from the lowest point to a point just
    // left of it, and the furthest of them is the highest.
    const CV2 b{a.x - 0.001, a.y};
    ComputeHullPoints(a, b, 1, static_cast<int32_t>(mPoints->size()) - 1);
}

int32_t CQuickHull::IndexOfLowestPoint() const
{
    const AV2& pts = *mPoints;
    std::size_t lowest = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        if (pts[i].y < pts[lowest].y || (pts[i].y == pts[lowest].y && pts[i].x < pts[lowest].x))
            lowest = i;
    }
    return static_cast<int32_t>(lowest);
}

int32_t CQuickHull::IndexOfFurthestPoint(const CV2& p, const CV2& q, int32_t first,
                                         int32_t last) const
{
    const AV2& pts = *mPoints;
    int32_t m = first;
    double d = 0.0;
    for (int32_t i = first; i <= last; ++i) {
        const CV2& pt = pts[static_cast<std::size_t>(i)];
        // Positive when pt lies right of p->q.
        const double f = -((p.x - pt.x) * (q.y - pt.y) - (p.y - pt.y) * (q.x - pt.x));
        if (f > d || (f == d && pt.x > pts[static_cast<std::size_t>(m)].x)) {
            m = i;
            d = f;
        }
    }
    return m;
}

void CQuickHull::ComputeHullPoints(const CV2& p, const CV2& q, int32_t first, int32_t last)
{
    // One pending call: before its first half (stage 0) or between its halves (stage 1).
    struct Frame {
        CV2 p, q, m;
        int32_t first, last, k;
        int stage;
    };
    std::vector<Frame> pending{{p, q, CV2{}, first, last, 0, 0}};
    while (!pending.empty()) {
        Frame& f = pending.back();
        if (f.stage == 0) {
            if (f.last < f.first) {
                pending.pop_back();
                continue;
            }
            const int32_t m = IndexOfFurthestPoint(f.p, f.q, f.first, f.last);
            f.m = (*mPoints)[static_cast<std::size_t>(m)];
            Exchange(m, f.last); // the furthest point waits at the end
            f.k = Partition(f.p, f.m, f.first, f.last - 1);
            f.stage = 1;
            const Frame before{f.p, f.m, CV2{}, f.first, f.k - 1, 0, 0};
            pending.push_back(before); // invalidates f
            continue;
        }
        // The vertices between p and the furthest point are in place: the furthest point
        // becomes the next vertex, then the points between it and q follow.
        Exchange(f.last, f.k);
        Exchange(f.k, mCount);
        ++mCount;
        const int32_t k2 = Partition(f.m, f.q, f.k + 1, f.last);
        f = Frame{f.m, f.q, CV2{}, f.k + 1, k2 - 1, 0, 0};
    }
}

void CQuickHull::Exchange(int32_t i, int32_t j)
{
    if (i != j)
        std::swap((*mPoints)[static_cast<std::size_t>(i)], (*mPoints)[static_cast<std::size_t>(j)]);
}

int32_t CQuickHull::Partition(const CV2& p, const CV2& q, int32_t lo, int32_t hi)
{
    const AV2& pts = *mPoints;
    const auto holds = [&](int32_t i) {
        return ClockwiseFast(p, q, pts[static_cast<std::size_t>(i)]);
    };
    while (lo <= hi) {
        while (lo <= hi && holds(lo))
            ++lo;
        while (lo <= hi && !holds(hi))
            --hi;
        if (lo <= hi) {
            Exchange(lo, hi);
            ++lo;
            --hi;
        }
    }
    return lo;
}
