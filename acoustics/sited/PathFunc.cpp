// Paths over the profile: the rubber-band hull with an index stack and single-precision
// slopes, path lengths, insertion, and the further hull and interval routines.

#include "acoustics/sited/PathFunc.h"

#include <cmath>
#include <limits>

#include "catalogues/LanguageCommon.h"
#include "foundation/MathChecks.h"
#include "foundation/QuickConvexHull.h"

namespace {

// The slope as the hull compares it, in single precision. A vertical piece is +/-infinity
// by the sign of dz (never NaN); a slope beyond the single range is an infinity as well.
float SlopeOf(const CV2& a, const CV2& b)
{
    const double dx = b.x - a.x;
    const double dz = b.y - a.y;
    if (dx == 0.0)
        return dz < 0.0 ? -std::numeric_limits<float>::infinity()
                        : std::numeric_limits<float>::infinity();
    const double s = dz / dx;
    if (std::fabs(s) > std::numeric_limits<float>::max())
        return s < 0.0 ? -std::numeric_limits<float>::infinity()
                       : std::numeric_limits<float>::infinity();
    return static_cast<float>(s);
}

// Upper hull of the chain first..last (first < last) whose positions `pos` gives: the
// indices of the hull vertices from first to last. Collinear points stay.
template <typename Pos>
void HullIndices(int64_t first, int64_t last, Pos pos, std::vector<int64_t>& stack)
{
    stack.clear();
    stack.push_back(first);
    int64_t w = first + 1;
    int64_t k = first + 2;
    float a = SlopeOf(pos(first), pos(w));
    while (k <= last) {
        const float d = SlopeOf(pos(w), pos(k));
        if (a >= d) {
            stack.push_back(w);
            a = d;
            w = k;
            ++k;
        } else if (stack.size() > 1) {
            // w lies below the chord: the previous vertex becomes the candidate again.
            w = stack.back();
            stack.pop_back();
            a = SlopeOf(pos(stack.back()), pos(w));
        } else {
            w = k;
            a = SlopeOf(pos(stack.back()), pos(k));
            ++k;
        }
    }
    stack.push_back(last);
}

// The range of profile points the hull runs over: j the first point beyond pBegin.x, i the
// last before pEnd.x, each widened by one point where possible. False when no point lies
// strictly between the ends (or only one point is there to stand for both ends).
bool HullRange(const APtopo& topo, double xBegin, double xEnd, int64_t& j, int64_t& i)
{
    const int64_t n = static_cast<int64_t>(topo.size());
    j = 0;
    while (j < n && !(topo[j]->x > xBegin))
        ++j;
    i = n - 1;
    while (i >= 0 && !(topo[i]->x < xEnd))
        --i;
    if (i < j)
        return false;
    if (j > 0)
        --j;
    if (i < n - 1)
        ++i;
    return i > j;
}

// The hull over profile points j..i in which point j stands at pBegin and point i at pEnd.
// The profile itself is never written: the two points lend their places, not their data.
void ProfileHull(const APtopo& topo, const CV2& pBegin, const CV2& pEnd, int64_t j, int64_t i,
                 std::vector<int64_t>& indices)
{
    const auto pos = [&](int64_t m) {
        if (m == j)
            return pBegin;
        if (m == i)
            return pEnd;
        return CV2{topo[m]->x, topo[m]->y};
    };
    HullIndices(j, i, pos, indices);
}

AV2 PointsFrom(const AV2& p, const std::vector<int64_t>& indices)
{
    AV2 r;
    r.reserve(indices.size());
    for (int64_t m : indices)
        r.push_back(p[m]);
    return r;
}

void RequireTwoPoints(const AV2& p, const char* routine)
{
    if (p.size() < 2)
        throw ERangeError(msgErrInProc.Text() + routine);
}

} // namespace

void GetPathFast(APtopo& topo, const CV2& pBegin, const CV2& pEnd, AV2& path)
{
    if (topo.empty() || topo.back()->x < pBegin.x)
        throw ERangeError("GetPathFast(): Vtopo[ Last].P.x < Pbegin.x");
    if (topo.front()->x > pEnd.x)
        throw ERangeError("GetPathFast(): Vtopo[ 0].P.x > Pend.x");
    int64_t j = 0, i = 0;
    path.clear();
    if (!HullRange(topo, pBegin.x, pEnd.x, j, i)) {
        path = {pBegin, pEnd};
        return;
    }
    std::vector<int64_t> indices;
    ProfileHull(topo, pBegin, pEnd, j, i, indices);
    path.reserve(indices.size());
    for (int64_t m : indices)
        path.push_back(m == j ? pBegin : m == i ? pEnd : CV2{topo[m]->x, topo[m]->y});
}

void GetPathFastPlus(APtopo& topo, const CV2& pBegin, const CV2& pEnd, AV2plus& path)
{
    int64_t j = 0, i = 0;
    path.clear();
    if (!HullRange(topo, pBegin.x, pEnd.x, j, i)) {
        path = {CV2plus{pBegin.x, pBegin.y, -1, true}, CV2plus{pEnd.x, pEnd.y, -1, true}};
        return;
    }
    std::vector<int64_t> indices;
    ProfileHull(topo, pBegin, pEnd, j, i, indices);
    path.reserve(indices.size());
    for (int64_t m : indices) {
        const CV2 p = m == j ? pBegin : m == i ? pEnd : CV2{topo[m]->x, topo[m]->y};
        path.push_back(CV2plus{p.x, p.y, static_cast<int32_t>(m), topo[m]->ClosedBottom});
    }
}

double GetPathLen(const AV2& p)
{
    double sum = 0.0;
    for (std::size_t k = 1; k < p.size(); ++k)
        sum += std::hypot(p[k].x - p[k - 1].x, p[k].y - p[k - 1].y);
    return sum;
}

double GetPathLen(const AV2plus& p)
{
    double sum = 0.0;
    for (std::size_t k = 1; k < p.size(); ++k)
        sum += std::hypot(p[k].x - p[k - 1].x, p[k].y - p[k - 1].y);
    return sum;
}

double GetPathLenFrom(int64_t first, int64_t last, const AV2& p)
{
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, static_cast<int64_t>(p.size()) - 1);
    double sum = 0.0;
    for (int64_t k = first + 1; k <= last; ++k)
        sum += std::hypot(p[k].x - p[k - 1].x, p[k].y - p[k - 1].y);
    return sum;
}

AV2 InsertTo(const AV2& p, const CV2& q, int64_t i)
{
    AV2 r = p;
    if (i < 0 || i > static_cast<int64_t>(p.size()))
        return r;
    r.insert(r.begin() + i, q);
    return r;
}

AV2 AV2copyFrom(const AV2plus& p)
{
    AV2 r;
    r.reserve(p.size());
    for (const CV2plus& v : p)
        r.push_back(CV2{v.x, v.y});
    return r;
}

bool PathBeginsSteep(const AV2& p)
{
    if (p.size() < 2)
        return true;
    const double dx = p[1].x - p[0].x;
    const double dz = p[1].y - p[0].y;
    if (dx > dz)
        return false;
    if (dx != 0.0)
        return dz / dx > 28.63;
    return dz >= 0.0;
}

bool AllClosedBelow(const AV2plus& p)
{
    for (const CV2plus& v : p)
        if (!v.closedBelow)
            return false;
    return true;
}

AV2 CombinePaths(const AV2& a, const AV2& b)
{
    AV2 r = a;
    r.insert(r.end(), b.begin(), b.end());
    SortX(r);
    Clean(r, 0.01);
    return r;
}

AV2 LengthsOn(const AV2& p, double step)
{
    if (!(step > 0.0))
        ThrowRange("LengthsOn");
    AV2 r;
    if (p.size() < 2)
        return r;
    const double x0 = p.front().x;
    const double count = std::ceil((p.back().x - x0) / step);
    if (!(count < 2147483647.0))
        ThrowRange("LengthsOn");
    for (int64_t m = 0; m < static_cast<int64_t>(count); ++m) {
        const double a = x0 + m * step;
        const double b = a + step;
        double length = 0.0;
        double height = p.front().y;
        for (std::size_t k = 1; k < p.size(); ++k) {
            const CV2& u = p[k - 1];
            const CV2& v = p[k];
            const double dx = v.x - u.x;
            if (u.x <= a && a <= v.x)
                height = dx > 0.0 ? u.y + (v.y - u.y) * (a - u.x) / dx : u.y;
            const double lo = std::max(a, u.x);
            const double hi = std::min(b, v.x);
            if (dx > 0.0 && hi > lo)
                length += (hi - lo) / dx * std::hypot(dx, v.y - u.y);
        }
        r.push_back(CV2{length, height});
    }
    return r;
}

AV2 CleanPath(const AV2& p)
{
    if (p.size() < 2)
        throw ERangeError("Fehler CleanPath: Pfadl\xE4nge < 2");
    AV2 hull;
    QuickestHull(p, 0, static_cast<int32_t>(p.size()) - 1, hull);
    return hull;
}

AV2 CleanPath1(const AV2& p)
{
    RequireTwoPoints(p, "CleanPathFast: Pfadl\xE4nge < 2");
    std::vector<int64_t> indices;
    HullIndices(0, static_cast<int64_t>(p.size()) - 1, [&](int64_t m) { return p[m]; }, indices);
    return PointsFrom(p, indices);
}

AV2 CleanPath2(const AV2& p)
{
    RequireTwoPoints(p, "CleanPathFast: Pfadl\xE4nge < 2");
    std::vector<int64_t> stack;
    for (int64_t k = 0; k < static_cast<int64_t>(p.size()); ++k) {
        // Drop the top while it lies strictly below the chord from the one under it to k.
        while (stack.size() >= 2) {
            const CV2& o = p[stack[stack.size() - 2]];
            const CV2& a = p[stack.back()];
            const double cross = (a.x - o.x) * (p[k].y - o.y) - (a.y - o.y) * (p[k].x - o.x);
            if (cross <= 0.0)
                break;
            stack.pop_back();
        }
        stack.push_back(k);
    }
    return PointsFrom(p, stack);
}

// ---------------------------------------------------------------------------------------
// Paths cut by the profile points and the meteo layers.

namespace {

// Height of the segment from a to b at x; a vertical segment gives b's height.
double HeightAt(const CV2plus& a, const CV2plus& b, double x)
{
    const double dx = b.x - a.x;
    if (dx == 0.0)
        return b.y;
    return a.y + (b.y - a.y) * (x - a.x) / dx;
}

Rtopo TopoPoint(double x, double z, const CPtopo& ground)
{
    return Rtopo{x, z, z - ground.y, ground.y, ground.GndDefIndex, 0};
}

} // namespace

void PointsOn(const AV2plus& path, const APtopo& topo, int64_t m0, int64_t m1, Atopo& points)
{
    points.clear();
    if (m0 < 0 || m1 < m0 || m1 >= static_cast<int64_t>(topo.size()))
        ThrowRange("PointsOn");
    if (path.size() < 2)
        return;
    const int64_t count = m1 - m0 + 1;
    if (count == 1 && std::fabs(path[1].x - path[0].x) < 1.0 && std::fabs(path[1].y - path[0].y) < 1.0) {
        points.push_back(TopoPoint(topo[m0]->x, path[0].y, *topo[m0]));
        return;
    }
    points.reserve(static_cast<std::size_t>(count));
    const std::size_t lastSegment = path.size() - 2;
    std::size_t segment = 0;
    double z = path[0].y;
    for (int64_t m = m0; m <= m1; ++m) {
        points.push_back(TopoPoint(topo[m]->x, z, *topo[m]));
        // The walk ends at the receiver's profile point: there is no next point to look at.
        if (m == m1)
            return;
        const double xn = topo[m + 1]->x;
        const double xv = path[segment + 1].x;
        if (xn < xv - 0.01) {
            z = HeightAt(path[segment], path[segment + 1], xn);
            continue;
        }
        if (segment == lastSegment) {
            // The path ends before the next profile point: its last vertex closes the list.
            const CV2plus& end = path.back();
            points.push_back(TopoPoint(end.x, end.y, *topo[m + 1]));
            return;
        }
        if (std::fabs(xn - xv) < 0.01) {
            z = HeightAt(path[segment], path[segment + 1], xn);
            ++segment;
            continue;
        }
        // Further vertices before xn (free path ends between two profile points) are passed,
        // so that the height is read on the segment that holds xn, never extrapolated.
        ++segment;
        while (segment < lastSegment && xn >= path[segment + 1].x + 0.01)
            ++segment;
        z = HeightAt(path[segment], path[segment + 1], xn);
    }
}

void PointsIn(const Aair& air, const Atopo& points, Atopo& result)
{
    result.clear();
    if (air.empty())
        ThrowRange("PointsIn");
    if (points.empty())
        return;
    Atopo layered = points;
    int64_t start = static_cast<int64_t>(air.size()) / 2;
    for (Rtopo& p : layered) {
        p.Layer = FindLayerLimited(start, air, p.Hgnd);
        start = p.Layer;
    }
    result.reserve(layered.size());
    result.push_back(layered[0]);
    for (std::size_t k = 1; k < layered.size(); ++k) {
        const Rtopo& p = layered[k - 1];
        const Rtopo& q = layered[k];
        const int32_t step = q.Layer > p.Layer ? 1 : -1;
        for (int32_t c = q.Layer > p.Layer ? p.Layer : p.Layer - 1;
             q.Layer > p.Layer ? c < q.Layer : c >= q.Layer; c += step) {
            const double bound = air[c].ZMax;
            const double dh = q.Hgnd - p.Hgnd;
            // A vertical piece crosses every bound at its own x.
            const double t = (q.X == p.X || dh == 0.0) ? 0.0 : (bound - p.Hgnd) / dh;
            Rtopo cross;
            cross.X = p.X + t * (q.X - p.X);
            cross.Hgnd = q.X == p.X ? bound : p.Hgnd + t * dh;
            cross.Zgnd = p.Zgnd + t * (q.Zgnd - p.Zgnd);
            cross.Z = cross.Zgnd + cross.Hgnd;
            cross.GndDefIndex = p.GndDefIndex;
            cross.Layer = c;
            result.push_back(cross);
        }
        result.push_back(q);
    }
}

AHeightsGnd HeightsGndFrom(const Atopo& points)
{
    AHeightsGnd pieces(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        pieces[k].Hgnd = points[k].Hgnd;
        pieces[k].GndDefIndex = points[k].GndDefIndex;
        pieces[k].Layer = points[k].Layer;
        if (k + 1 < points.size())
            pieces[k].Len = std::hypot(points[k + 1].X - points[k].X, points[k + 1].Z - points[k].Z);
    }
    return pieces;
}
