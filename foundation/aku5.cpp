// Plane geometry of the calculation library: points, lines, segments, rectangles, polylines
// and polygons. Every routine is re-entrant; the only global read is the trigonometry table
// of VektorDrehen. Divisions that the original guarded only by its floating-point traps go
// through checked helpers that throw EMathError.

#include "foundation/aku5.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "foundation/AkuFastTrig.h"
#include "foundation/MathChecks.h"
#include "foundation/PolygonArea.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"

namespace {

// The length of a vector that a unit vector is made from. The original divided by it with
// its traps on, so a zero length (or one that is not finite) was a math error, never a NaN
// direction.
double CheckedLength(double lengthSquared, const char* routine)
{
    const double length = std::sqrt(lengthSquared);
    // The negated comparison also sends a NaN to the throw. Because the squared length is formed
    // first, components around 1e200 overflow to infinity and components around 1e-200 underflow
    // to zero, and both end as a math error although the vector itself is finite and non-zero.
    if (!(length > 0.0) || std::isinf(length))
        ThrowMath(routine);
    return length;
}

double Length2(const CV2& v) { return v.x * v.x + v.y * v.y; }
double Length2(const CV3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

// The two Plan overloads let the band templates below run the same plan arithmetic on CV2 and CV3
// vertices.
CV2 Plan(const CV2& v) { return v; }
CV2 Plan(const CV3& v) { return CV2{v.x, v.y}; }

// Floor and ceiling into 32 bits; a NaN or a value beyond the range was the original's
// invalid-operation trap.
int32_t CheckedInt32(double value, const char* routine)
{
    // The range test is written as a negation so that a NaN, which fails both comparisons, reaches
    // the throw as well. Both limits are exact as doubles, and the cast must stay behind this test
    // because converting an out-of-range double to an integer is undefined behaviour.
    if (!(value >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
          value <= static_cast<double>(std::numeric_limits<int32_t>::max())))
        ThrowMath(routine);
    return static_cast<int32_t>(value);
}

// The crossing rule shared by every vertex type.
template <typename A>
bool InsideByCrossings(const A& polygon, double x, double y)
{
    bool inside = false;
    if (polygon.empty())
        return inside;
    // j trails i by one vertex and starts at the last, so the closing edge is tested without the
    // first vertex being repeated. For the square (0,0), (10,0), (10,10), (0,10) and the point
    // (5,5), the left edge crosses at x = 0 and does not count, the right edge crosses at x = 10
    // and flips the flag once, and the two horizontal edges are skipped: inside.
    std::size_t j = polygon.size() - 1;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        // A vertex exactly at height y counts as not above it. A chain that passes through such a
        // vertex therefore flips the flag once instead of twice or not at all.
        const double xi = polygon[i].x, yi = polygon[i].y;
        const double xj = polygon[j].x, yj = polygon[j].y;
        // Exactly one end strictly above the point: yi != yj, so the division is safe.
        if ((yi > y) != (yj > y) && xi + (y - yi) * (xj - xi) / (yj - yi) > x)
            inside = !inside;
        j = i;
    }
    return inside;
}

// True means that one side of the rectangle has the complete polygon strictly beyond it, so the
// two cannot meet. False does not prove an overlap, since a polygon can pass a corner diagonally.
// An empty polygon yields true, because all_of over nothing is true.
template <typename A>
bool AllBeyondOneSide(float xMin, float xMax, float yMin, float yMax, const A& polygon)
{
    const auto all = [&](auto beyond) {
        return std::all_of(polygon.begin(), polygon.end(), beyond);
    };
    return all([&](const auto& v) { return v.x < xMin; }) ||
           all([&](const auto& v) { return v.x > xMax; }) ||
           all([&](const auto& v) { return v.y < yMin; }) ||
           all([&](const auto& v) { return v.y > yMax; });
}

template <typename A>
double PlanDistToPolyLine(const CV2& p, const A& polyline)
{
    // With no vertex there is nothing to measure to; the huge value loses against any ordinary
    // distance when a caller looks for a minimum.
    if (polyline.empty())
        return 1e300;
    // Seeding the minimum with the first vertex gives a one-vertex polyline a result, although the
    // loop below does not run for it.
    double best = Distance(p.x - polyline[0].x, p.y - polyline[0].y);
    for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
        const CV2 a{polyline[i].x, polyline[i].y};
        const CV2 b{polyline[i + 1].x, polyline[i + 1].y};
        best = std::min(best, DistToStraightLine(p, a, b));
    }
    return best;
}

CV3 Point3(const CV5& v) { return CV3{v.x, v.y, v.z}; }

// The vertices of a polyline as CV3 (x, y, z).
AV3 Points3(const AV5& polyline)
{
    AV3 points(polyline.size());
    for (std::size_t i = 0; i < polyline.size(); ++i)
        points[i] = Point3(polyline[i]);
    return points;
}

// P + t*dir, for a CV4 direction whose w is not part of it.
CV3 Along(const CV5& p, double t, const CV4& dir)
{
    return CV3{p.x + t * dir.x, p.y + t * dir.y, p.z + t * dir.z};
}

// ---------------------------------------------------------------------------------------
// The band around a line, for plane and spatial vertices.

// A joint of the band taken from the crossing of two sides: plan position of the crossing,
// height of the line vertex it belongs to.
CV2 Joint(const CV2& crossing, const CV2&) { return crossing; }
CV3 Joint(const CV2& crossing, const CV3& vertex) { return CV3{crossing.x, crossing.y, vertex.z}; }

// The sides q(k-1)->q(k) and r0->r1 count as one straight side when both have extent in x
// and their slopes differ by at most 1 %.
bool SidesParallel(const CV2& prev0, const CV2& prev1, const CV2& r0, const CV2& r1)
{
    const double dxPrev = prev1.x - prev0.x;
    const double dxNew = r1.x - r0.x;
    if (dxPrev == 0.0 || dxNew == 0.0)
        return false;
    const double slopePrev = (prev1.y - prev0.y) / dxPrev;
    // A horizontal previous side would be the divisor of the slope ratio. Answering false sends
    // the caller to the crossing route, where exactly parallel lines fall back to the corner
    // anyway.
    if (slopePrev == 0.0)
        return false;
    const double slopeNew = (r1.y - r0.y) / dxNew;
    // The 1 % is relative to the previous slope: 0.500 followed by 0.504 gives |1 - 1.008| = 0.008
    // and counts as parallel, while 0.500 followed by 0.510 gives 0.02 and does not.
    return std::fabs(1.0 - slopeNew / slopePrev) <= 0.01;
}

// The crossing of the lines r0-r1 and s0-s1 as a joint at `vertex`, or `corner` when they
// are parallel.
template <typename P>
P JointOrCorner(const P& r0, const P& r1, const P& s0, const P& s1, const P& vertex,
                const P& corner)
{
    CV2 crossing;
    if (!LinesCross(Plan(r0), Plan(r1), Plan(s0), Plan(s1), crossing))
        return corner;
    return Joint(crossing, vertex);
}

// Builds an outline of 2n points: indices 0 to n-1 run along the right side of the line, n to 2n-1
// come back along the left side. The two points that belong to line vertex k are q[k] and
// q[2n-1-k], and this pairing is what the index arithmetic below relies on.
template <typename P>
std::vector<P> BandAroundLine(const std::vector<P>& line, double width)
{
    const std::size_t n = line.size();
    if (n < 2)
        return {};
    if (n == 2)
        return RectangleFromSegment(line[0], line[1], width, false);
    // Each side of the band comes from the rectangle of one segment; a segment too short
    // for a rectangle leaves the band without a side there.
    const auto sideRectangle = [&](std::size_t k, bool exactStart) {
        // Only the first rectangle is extended backwards by half the width; later ones start
        // exactly at their vertex. The forward extension survives only at the last segment,
        // because each inner end is replaced by a joint.
        std::vector<P> r = RectangleFromSegment(line[k], line[k + 1], width, exactStart);
        if (r.empty())
            ThrowRange("PolygonFromLine");
        return r;
    };
    std::vector<P> q(2 * n);
    // The four corners come as right start, right end, left end, left start. For n = 3 they go to
    // q[0], q[1], q[4] and q[5]; the pass k = 1 then replaces q[1] and q[4] and adds q[2] and
    // q[3].
    const std::vector<P> first = sideRectangle(0, false);
    q[0] = first[0];
    q[1] = first[1];
    q[2 * n - 2] = first[2];
    q[2 * n - 1] = first[3];
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const std::vector<P> r = sideRectangle(k, true);
        const std::size_t m = 2 * n - 1 - k;
        // The comparison has to come before q[k] is overwritten, since q[k-1] and q[k] still
        // describe the side of the previous segment here. For nearly parallel sides the crossing
        // is badly determined and could lie far off, so the corners of the new rectangle are used
        // directly.
        if (SidesParallel(Plan(q[k - 1]), Plan(q[k]), Plan(r[0]), Plan(r[1]))) {
            q[k] = r[0];
            q[m] = r[3];
        } else {
            q[k] = JointOrCorner(r[0], r[1], q[k - 1], q[k], line[k], r[0]);
            // The left side is stored backwards, so q[m] and q[m+1] are the end and start of the
            // previous left side. q[m+1] may already be a joint, but a joint lies on that same
            // side line, so the crossing does not change.
            q[m] = JointOrCorner(r[2], r[3], q[m], q[m + 1], line[k], r[3]);
        }
        // These are provisional ends of the current segment. The next pass reads them as the
        // previous side and then replaces them; after the last pass they remain as the end of the
        // band.
        q[k + 1] = r[1];
        q[m - 1] = r[2];
    }
    return q;
}

} // namespace

// =======================================================================================
// Angles, elevations and unit vectors.

namespace {

// (a.b)/sqrt(|a|^2 |b|^2) clamped to [-1, 1], or nothing when a length is zero.
bool CosineOf(double dot, double length2Product, double& cosine)
{
    if (length2Product == 0.0)
        return false;
    // Rounding can push the quotient of two parallel vectors slightly past 1, for which acos would
    // return NaN; the clamp prevents that.
    cosine = std::clamp(dot / std::sqrt(length2Product), -1.0, 1.0);
    return true;
}

double AngleOf(double dot, double length2Product, double def)
{
    double c = 0;
    return CosineOf(dot, length2Product, c) ? std::acos(c) : def;
}

// The default is clamped too, so that a caller's fallback is still a valid cosine. AngleOf, by
// contrast, hands its default back unchanged.
double CosAngleOf(double dot, double length2Product, double def)
{
    double c = 0;
    return CosineOf(dot, length2Product, c) ? c : std::clamp(def, -1.0, 1.0);
}

} // namespace

double Angle(const CV3& a, const CV3& b, double def)
{
    return AngleOf(DotMul_(a, b), Length2(a) * Length2(b), def);
}

double Angle(const CV2& a, const CV2& b, double def)
{
    return AngleOf(DotMul_(a, b), Length2(a) * Length2(b), def);
}

// The angle at the vertex v between its legs to p and q. If either leg has no length the default
// is returned.
double Angle(const CV2& p, const CV2& v, const CV2& q, double def)
{
    return Angle(Sub_(p, v), Sub_(q, v), def);
}

double CosAngle(const CV3& a, const CV3& b, double def)
{
    return CosAngleOf(DotMul_(a, b), Length2(a) * Length2(b), def);
}

double CosAngle(const CV2& a, const CV2& b, double def)
{
    return CosAngleOf(DotMul_(a, b), Length2(a) * Length2(b), def);
}

double CosAngle(const CV2& p, const CV2& v, const CV2& q, double def)
{
    return CosAngle(Sub_(p, v), Sub_(q, v), def);
}

// The result is in radians, while ElevationFrom answers in degrees. Two points with the same plan
// position give 0 whatever their height difference, where ElevationFrom would give 90 or -90.
double Elevation(const CV3& a, const CV3& b)
{
    const double h = Distance(b.x - a.x, b.y - a.y);
    if (h == 0.0)
        return 0.0;
    // atan2 equals arctan(dz/h) for h > 0 and cannot overflow.
    return std::atan2(b.z - a.z, h);
}

// Works in degrees: (3, 4, 5) has a horizontal length of 5 and a height of 5, hence 45. The zero
// vector gives 0, and a purely vertical one gives 90 or -90 by the sign of z.
double ElevationFrom(const CV3& v)
{
    if (v.x == 0.0 && v.y == 0.0) {
        if (v.z == 0.0)
            return 0.0;
        return v.z > 0.0 ? 90.0 : -90.0;
    }
    // atan2 rather than a quotient: a horizontal length that underflows to 0 then gives the
    // vertical answer instead of a division by zero.
    return std::atan2(v.z, Distance(v.x, v.y)) * (180.0 / std::numbers::pi);
}

CV2 UnitVector(const CV2& a, const CV2& b)
{
    return UnitVector(Sub_(b, a));
}

CV3 UnitVector(const CV3& a, const CV3& b)
{
    return UnitVector(Sub_(b, a));
}

// Example: (3, 4) has length 5 and becomes (0.6, 0.8). A zero vector throws, so callers that may
// hold coincident points have to test for them first.
CV2 UnitVector(const CV2& v)
{
    const double length = CheckedLength(Length2(v), "UnitVector");
    return CV2{v.x / length, v.y / length};
}

CV3 UnitVector(const CV3& v)
{
    const double length = CheckedLength(Length2(v), "UnitVector");
    return CV3{v.x / length, v.y / length, v.z / length};
}

CV2 UnitVector(double x, double y)
{
    return UnitVector(CV2{x, y});
}

CV3 UnitVectorDist(const CV3& a, const CV3& b, double& dist)
{
    const CV3 d = Sub_(b, a);
    const double length = CheckedLength(Length2(d), "UnitVectorDist");
    // Written only after the length has passed its check, so dist keeps its old value when the
    // routine throws.
    dist = length;
    return CV3{d.x / length, d.y / length, d.z / length};
}

// =======================================================================================
// Turning and rotating.

CV2 TurnRight(const CV2& v) { return CV2{v.y, -v.x}; }
// Turns by 90 degrees clockwise in plan, so (1, 0) becomes (0, -1). The height component is
// carried along here and set to zero in TurnRightClearZ.
CV3 TurnRight(const CV3& v) { return CV3{v.y, -v.x, v.z}; }
CV3 TurnRightClearZ(const CV3& v) { return CV3{v.y, -v.x, 0.0}; }

// Rotates through polar form: length and direction are taken from v, the angle in radians is
// added, and the point is rebuilt from the table. Positive angles turn counter-clockwise. The zero
// vector returns before the table is requested.
CV2 VektorDrehen(const CV2& v, double angle)
{
    if (v.x == 0.0 && v.y == 0.0)
        return CV2{0.0, 0.0};
    const Ctrigonom& trig = GlobalTrig("VektorDrehen");
    const double r = Distance(v);
    double phi = std::atan2(v.y, v.x);
    // atan2 answers between -pi and pi; this moves the direction to the range from 0 to 2 pi
    // before the angle is added. The sum itself is not reduced again.
    if (phi < 0.0)
        phi += 2.0 * std::numbers::pi;
    return CV2{r * trig.FastCos(phi + angle), r * trig.FastSin(phi + angle)};
}

// d only gives the direction and may have any length. With p = (0, 0), d = (3, 4) and s = 10 the
// offset is (-8, 6), so left is (-8, 6) and right is (8, -6). A negative s swaps the sides. p is
// read again after left is written, so the two must not be the same object.
void PointsAcross(const CV2& p, const CV2& d, double s, CV2& left, CV2& right)
{
    const double length = CheckedLength(Length2(d), "PointsAcross");
    const CV2 across{s * -d.y / length, s * d.x / length};
    left = Sum_(p, across);
    right = Sub_(p, across);
}

// Half the sum of the cross products at two opposite corners. For a plane quadrilateral the length
// of the result is its area, so it is not a unit vector: corners (0,0), (2,0), (2,3), (0,3) give 6
// + 6, halved to 6, pointing up because they run counter-clockwise.
CV3 NormalVector(const CV3& p1, const CV3& p2, const CV3& p3, const CV3& p4)
{
    const CV3 sum = Sum_(VecMul_(Sub_(p2, p1), Sub_(p3, p2)), VecMul_(Sub_(p4, p3), Sub_(p1, p4)));
    return Mul_(0.5, sum);
}

// =======================================================================================
// Heights and points along a line.

double Zfrom(const CV3& a, const CV3& b, const CV2& p)
{
    const double hb = Distance(b.x - a.x, b.y - a.y);
    if (hb == 0.0)
        ThrowMath("Zfrom");
    // hp carries no sign, so the formula fits points on the side of a that faces b. With heights
    // 10 and 20, hb = 100 and hp = 25 the result is 12.5; a point beyond b is extrapolated.
    const double hp = Distance(p.x - a.x, p.y - a.y);
    return a.z + hp * (b.z - a.z) / hb;
}

CV5b InterpolatedPointFrom(const CV5b& a, const CV5b& b, double t)
{
    CV5b r;
    r.x = a.x + t * (b.x - a.x);
    r.y = a.y + t * (b.y - a.y);
    r.z = a.z + t * (b.z - a.z);
    r.v = a.v + t * (b.v - a.v);
    // z - w is the level from which w is measured. It is interpolated on its own and w is derived
    // from it: z = 5, w = 5 and z = 6, w = 4 at t = 0.5 give z = 5.5, base 1 and w = 4.5.
    const double baseA = a.z - a.w;
    const double baseB = b.z - b.w;
    const double base = baseA + t * (baseB - baseA);
    r.w = r.z - base;
    // The flag is decided afresh from the interpolated values and not inherited from the ends: it
    // is set when the base lies below v or less than 0.01 above it.
    r.flag = base < r.v + 0.01;
    return r;
}

// The distance from s to p gets a negative sign when p is closer to r than s is. With s = (0, 0)
// and r = (100, 0), p = (10, 0) gives -10 and p = (-10, 0) gives 10; equal distances stay
// positive.
double DistanceFromSource(const CV2& p, const CV2& s, const CV2& r)
{
    const double d = Distance(p, s);
    return Distance(p, r) < Distance(s, r) ? -d : d;
}

// =======================================================================================
// Crossings.

namespace {

// A cheap rejection before the determinant is formed. Touching boxes count as overlapping, so
// segments that meet only at an end point are still examined.
bool BoxesOverlap(const CV2& a1, const CV2& a2, const CV2& b1, const CV2& b2)
{
    return std::max(b1.x, b2.x) >= std::min(a1.x, a2.x) &&
           std::max(a1.x, a2.x) >= std::min(b1.x, b2.x) &&
           std::max(b1.y, b2.y) >= std::min(a1.y, a2.y) &&
           std::max(a1.y, a2.y) >= std::min(b1.y, b2.y);
}

// Steps 2 to 5 of the crossing test; `t` receives the parameter along a1-a2 whenever the
// lines are not parallel.
bool CrossingOfSegments(const CV2& a1, const CV2& a2, const CV2& b1, const CV2& b2, double& t,
                        bool& lineCrossing)
{
    lineCrossing = false;
    if (!BoxesOverlap(a1, a2, b1, b2))
        return false;
    const CV2 da = Sub_(a2, a1);
    const CV2 db = Sub_(b2, b1);
    const double det = VecMulZ_(da, db);
    // Parallel segments report no crossing, even when they lie on top of each other, and so does a
    // segment without length. This also keeps the divisions below away from zero.
    if (det == 0.0)
        return false;
    const CV2 ab = Sub_(b1, a1);
    // t and u solve a1 + t da = b1 + u db. For (0,0)-(10,0) and (4,-2)-(4,6), det is 80, t = 32/80
    // = 0.4 and u = 20/80 = 0.25; both lie within 0 to 1, so the segments cross, at (4, 0).
    t = VecMulZ_(ab, db) / det;
    const double u = VecMulZ_(ab, da) / det;
    lineCrossing = true;
    return t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0;
}

} // namespace

bool SegmentsCross(const CV2& a1, const CV2& a2, const CV2& b1, const CV2& b2, CV2& c)
{
    // c is meaningful only together with the return value. It stays (0, 0) when the boxes are
    // apart or the lines are parallel, yet it receives the crossing of the extended lines when the
    // result is false for other reasons. It is cleared before the inputs are read, so it must not
    // be one of them.
    c = CV2{0.0, 0.0};
    double t = 0;
    bool lineCrossing = false;
    const bool cross = CrossingOfSegments(a1, a2, b1, b2, t, lineCrossing);
    if (lineCrossing)
        c = CV2{a1.x + t * (a2.x - a1.x), a1.y + t * (a2.y - a1.y)};
    return cross;
}

bool SegmentsCross(const CV2& a1, const CV2& a2, const CV2& b1, const CV2& b2)
{
    double t = 0;
    bool lineCrossing = false;
    return CrossingOfSegments(a1, a2, b1, b2, t, lineCrossing);
}

// Treats both pairs as unbounded lines, so there is no box test and t may take any value. That is
// what the band joints need, whose crossing often lies outside the two sides.
bool LinesCross(const CV2& a1, const CV2& a2, const CV2& b1, const CV2& b2, CV2& c)
{
    c = CV2{0.0, 0.0};
    const CV2 da = Sub_(a2, a1);
    const CV2 db = Sub_(b2, b1);
    const double det = VecMulZ_(da, db);
    if (det == 0.0)
        return false;
    const double t = VecMulZ_(Sub_(b1, a1), db) / det;
    c = CV2{a1.x + t * da.x, a1.y + t * da.y};
    return true;
}

bool BeamCrosses(const CV2& a, const CV2& b, const CV2& s1, const CV2& s2, CV2& c)
{
    c = CV2{0.0, 0.0};
    if (a.x == b.x && a.y == b.y)
        return false;
    // The beam is a segment of length 1e6 from a, with b giving only the direction; a crossing
    // farther away than that is not found, and one behind a is not either.
    const CV2 end = Sum_(a, Mul_(1e6, Normalize_(Sub_(b, a))));
    return SegmentsCross(a, end, s1, s2, c);
}

// =======================================================================================
// Rectangles.

namespace {

// One crossing of the line p + t d with a side of the rectangle: the parameter t, the
// crossing point on the exact side, and whether the other coordinate lies within the range
// [lo - margin, hi + margin].
struct SideCrossing {
    double t;
    CV2 point;
    bool within;
};

// The crossings with x = xMin, x = xMax, y = yMin, y = yMax in this order (d.x and d.y are
// both non-zero).
void SideCrossings(const CV2& p, const CV2& d, double xMin, double xMax, double yMin,
                   double yMax, double margin, SideCrossing out[4])
{
    const double xs[2] = {xMin, xMax};
    const double ys[2] = {yMin, yMax};
    for (int i = 0; i < 2; ++i) {
        // t counts in multiples of d, which need not have unit length. The side's own coordinate
        // is stored as given and only the other one is computed, so rounding cannot move the point
        // off the side.
        const double t = (xs[i] - p.x) / d.x;
        const double y = p.y + t * d.y;
        out[i] = SideCrossing{t, CV2{xs[i], y}, y >= yMin - margin && y <= yMax + margin};
    }
    for (int i = 0; i < 2; ++i) {
        const double t = (ys[i] - p.y) / d.y;
        const double x = p.x + t * d.x;
        out[2 + i] = SideCrossing{t, CV2{x, ys[i]}, x >= xMin - margin && x <= xMax + margin};
    }
}

} // namespace

// Takes the border crossing nearest to p by the size of t, so ahead or behind makes no difference.
// For p = (0,0), d = (2,1) and the rectangle 4..8 by 0..6, the sides x = 4 and x = 8 qualify with
// t = 2 and t = 4, and e becomes (4 - 1e-6, 2). e is left untouched when the result is false.
bool EntersRectangle(const CV2& p, const CV2& d, double xMin, double xMax, double yMin,
                     double yMax, CV2& e)
{
    if (d.x == 0.0 && d.y == 0.0)
        return false;
    if (d.x == 0.0) {
        // The strict comparison excludes a line that runs exactly along a side. The oblique case
        // below is more lenient and admits its small margin.
        if (!(xMin < p.x && p.x < xMax))
            return false;
        e = CV2{p.x, std::fabs(p.y - yMin) < std::fabs(p.y - yMax) ? yMin : yMax};
        return true;
    }
    if (d.y == 0.0) {
        if (!(yMin < p.y && p.y < yMax))
            return false;
        e = CV2{std::fabs(p.x - xMin) < std::fabs(p.x - xMax) ? xMin : xMax, p.y};
        return true;
    }
    constexpr double eps = 1e-6;
    SideCrossing sides[4];
    SideCrossings(p, d, xMin, xMax, yMin, yMax, eps, sides);
    // The admitted point sits on the widened border, so that a following inside test
    // sees it just outside the rectangle.
    const CV2 widened[4] = {{xMin - eps, sides[0].point.y}, {xMax + eps, sides[1].point.y},
                            {sides[2].point.x, yMin - eps}, {sides[3].point.x, yMax + eps}};
    double best = 1e12;
    bool found = false;
    for (int i = 0; i < 4; ++i) {
        if (sides[i].within && std::fabs(sides[i].t) < best) {
            best = std::fabs(sides[i].t);
            e = widened[i];
            found = true;
        }
    }
    return found;
}

// f is the border point ahead of p and g the one behind it, seen along d. For p inside the
// rectangle each direction has its own crossing; the margin of 0.01 lets a p on the border, or
// just outside it, still count.
bool ExitsRectangle(const CV2& p, const CV2& d, double xMin, double xMax, double yMin,
                    double yMax, CV2& f, CV2& g)
{
    // The original left an output untouched when no crossing fell on its side of p; both
    // start defined here, so that a caller never reads a stale point.
    f = CV2{0.0, 0.0};
    g = CV2{0.0, 0.0};
    constexpr double margin = 0.01;
    if (d.x == 0.0 && d.y == 0.0)
        return false;
    if (d.x == 0.0) {
        if (!(xMin - margin < p.x && p.x < xMax + margin))
            return false;
        f = CV2{p.x, d.y > 0.0 ? yMax : yMin};
        g = CV2{p.x, d.y > 0.0 ? yMin : yMax};
        return true;
    }
    if (d.y == 0.0) {
        if (!(yMin - margin < p.y && p.y < yMax + margin))
            return false;
        f = CV2{d.x > 0.0 ? xMax : xMin, p.y};
        g = CV2{d.x > 0.0 ? xMin : xMax, p.y};
        return true;
    }
    SideCrossing sides[4];
    SideCrossings(p, d, xMin, xMax, yMin, yMax, margin, sides);
    int counted = 0;
    for (const SideCrossing& side : sides) {
        if (!side.within)
            continue;
        ++counted;
        (side.t >= 0.0 ? f : g) = side.point;
    }
    // A line through a corner meets two sides at one point, so more than two hits are possible: p
    // = (5,5) with d = (1,1) in the square 0..10 counts four, giving f = (10,10) and g = (0,0).
    return counted >= 2;
}

// Shoots n/2 lines through p, and each supplies two opposite border points, stored at i and m + i.
// For n = 8 and k = 2 the step is 45 degrees and the lines start at 135 and go clockwise over 90
// and 45 to 0; the opposite ends fill entries 4 to 7. If one line fails, the list is left partly
// filled.
bool FindFarPoints(int32_t n, int32_t k, const CV2& p, double xMin, double xMax, double yMin,
                   double yMax, AV2& points)
{
    if (n < 0)
        ThrowRange("FindFarPoints");
    if (n == 0)
        ThrowMath("FindFarPoints");
    // A fresh list: with an odd n the last point gets no direction and is (0, 0), not a
    // point left over from an earlier call.
    points.assign(static_cast<std::size_t>(n), CV2{0.0, 0.0});
    const double step = 2.0 * std::numbers::pi / n;
    // Halving by a right shift of the 32-bit values, as the original did.
    const double start = static_cast<double>(static_cast<uint32_t>(k) >> 1) * step +
                         std::numbers::pi / 2.0;
    const std::size_t m = static_cast<std::size_t>(static_cast<uint32_t>(n) >> 1);
    for (std::size_t i = 0; i < m; ++i) {
        const double theta = start - static_cast<double>(i) * step;
        CV2 forward, backward;
        if (!ExitsRectangle(p, CV2{std::cos(theta), std::sin(theta)}, xMin, xMax, yMin, yMax,
                            forward, backward))
            return false;
        points[i] = forward;
        points[m + i] = backward;
    }
    return true;
}

// =======================================================================================
// Mirror points, foot points and distances.

CV2 Mirr(const CV2& p, const CV2& a, const CV2& b)
{
    // The normal is the direction a to b turned left. Which of the two possible signs it has does
    // not matter, because MirrN uses it twice.
    return MirrN(p, a, Normalize_(a.y - b.y, b.x - a.x));
}

// n has to be a unit vector, otherwise the shift is scaled by its squared length. Mirroring p =
// (3, 5) at the line y = 2 with n = (0, 1) gives s = 2 * (2 - 5) = -6 and the image (3, -1).
CV2 MirrN(const CV2& p, const CV2& a, const CV2& n)
{
    const double s = 2.0 * DotMul_(Sub_(a, p), n);
    return CV2{p.x + s * n.x, p.y + s * n.y};
}

CV2s MirrN(const CV2s& p, const CV2s& a, const CV2s& n)
{
    // The work is done in double and narrowed only once at the end, which keeps single-precision
    // rounding out of the intermediate steps.
    const CV2 r = MirrN(CV2{p.x, p.y}, CV2{a.x, a.y}, CV2{n.x, n.y});
    return CV2s{static_cast<float>(r.x), static_cast<float>(r.y)};
}

namespace {

// p + 2s * (left unit normal of d) * side (+1 left, -1 right).
CV2 MirrAtSide(const CV2& p, const CV2& d, double s, double side, const char* routine)
{
    // Mirrors p at a line parallel to d that passes p at distance s, so p moves by 2s. With d =
    // (0, 2), s = 5 and the left side, f is 10 / 2 = 5 and the shift is (-10, 0).
    const double length = CheckedLength(Length2(d), routine);
    const double f = side * 2.0 * s / length;
    return CV2{p.x + f * -d.y, p.y + f * d.x};
}

} // namespace

CV2 MirrAtLeftDist(const CV2& p, const CV2& d, double s)
{
    return MirrAtSide(p, d, s, 1.0, "MirrAtLeftDist");
}

CV2 MirrAtRightDist(const CV2& p, const CV2& d, double s)
{
    return MirrAtSide(p, d, s, -1.0, "MirrAtRightDist");
}

CV2 NormalPoint(const CV2& p, const CV2& a, const CV2& d)
{
    double dist = 0;
    return NormalPoint(p, a, d, dist);
}

// Drops the perpendicular from p onto the unbounded line through a with direction d, so the foot
// may lie before a or beyond any end point. Without a direction the line shrinks to a, which is
// then the foot.
CV2 NormalPoint(const CV2& p, const CV2& a, const CV2& d, double& dist)
{
    if (d.x == 0.0 && d.y == 0.0) {
        dist = Distance(p, a);
        return a;
    }
    const CV2 n = Normalize_(-d.y, d.x);
    const double s = DotMul_(Sub_(a, p), n);
    dist = std::fabs(s);
    return CV2{p.x + s * n.x, p.y + s * n.y};
}

// Gives p in a coordinate system with its origin at a and its first axis along d; the second value
// is positive to the left. With a = (0,0) and d = (2,0), p = (-3, 4) has its foot at (-3, 0) and
// yields (-3, 4).
CV2 XrelativeAB(const CV2& p, const CV2& a, const CV2& d, CV2& foot, CV2& normal)
{
    const CV2 w = Sub_(p, a);
    if (d.x == 0.0 && d.y == 0.0) {
        foot = a;
        normal = CV2{0.0, 0.0};
        return CV2{Distance(w), 0.0};
    }
    normal = Normalize_(-d.y, d.x);
    const double across = DotMul_(w, normal);
    foot = CV2{p.x - across * normal.x, p.y - across * normal.y};
    double along = Distance(a, foot);
    // Distance gives no sign, so the dot product decides whether the foot lies before or after a.
    if (DotMul_(w, d) < 0.0)
        along = -along;
    return CV2{along, across};
}

CV2 XrelativeAB(const CV2& p, const CV2& a, const CV2& d)
{
    CV2 foot, normal;
    return XrelativeAB(p, a, d, foot, normal);
}

double DistToStraightLine(const CV2& v, const CV2& d)
{
    const double d2 = Length2(d);
    if (d2 == 0.0)
        return Distance(v);
    const double dot = DotMul_(v, d);
    // Pythagoras without a unit vector: v = (3, 4) and d = (10, 0) give 25 - 30 * 30 / 100 = 16
    // and the distance 4. For a v nearly along d, rounding can make the difference slightly
    // negative, hence the lower bound of zero before the root.
    return std::sqrt(std::max(0.0, Length2(v) - dot * dot / d2));
}

double DistToStraightLine(const CV2& p, const CV2& a, const CV2& b)
{
    return DistToStraightLine(Sub_(p, a), Sub_(b, a));
}

CV2 DistToSegment(const CV2& p, const CV2& a, const CV2& b, double& dist)
{
    if (a.x == b.x && a.y == b.y) {
        dist = Distance(p, a);
        return a;
    }
    const CV2 ab = Sub_(b, a);
    const CV2 n = Normalize_(-ab.y, ab.x);
    const double s = DotMul_(Sub_(a, p), n);
    const CV2 foot{p.x + s * n.x, p.y + s * n.y};
    const double len2 = Length2(ab);
    const double toA = Distance2(foot, a);
    const double toB = Distance2(foot, b);
    // The foot lies within the segment exactly when neither end is farther from it than the
    // segment is long. For (0,0)-(10,0) and a foot at (12, 0), 144 exceeds 100, so the nearer end
    // b is returned with its own distance.
    if (toA <= len2 && toB <= len2) {
        dist = std::fabs(s);
        return foot;
    }
    const CV2 end = toA <= toB ? a : b;
    dist = Distance(p, end);
    return end;
}

// =======================================================================================
// Comparisons.

namespace {

// The tolerance is inclusive and applies to each coordinate separately, so points may be farther
// apart than tol along a diagonal. A NaN makes the comparison false.
bool Near(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

} // namespace

bool Identical(const CV2& a, const CV2& b, double tol)
{
    return Near(a.x, b.x, tol) && Near(a.y, b.y, tol);
}

bool Identical(const CV3& a, const CV3& b, double tol)
{
    return Near(a.x, b.x, tol) && Near(a.y, b.y, tol) && Near(a.z, b.z, tol);
}

bool Identical(const CV4& a, const CV4& b, double tol)
{
    return Near(a.x, b.x, tol) && Near(a.y, b.y, tol) && Near(a.z, b.z, tol) &&
           Near(a.w, b.w, tol);
}

bool Identical(const CV4b& a, const CV4b& b, double tol)
{
    return Identical(CV4{a.x, a.y, a.z, a.w}, CV4{b.x, b.y, b.z, b.w}, tol);
}

bool Identical(const CV5& a, const CV5& b, double tol)
{
    return Identical(CV4{a.x, a.y, a.z, a.w}, CV4{b.x, b.y, b.z, b.w}, tol) && Near(a.v, b.v, tol);
}

// v and the flag take no part in this comparison, while the CV5 overload above does compare v.
bool Identical(const CV5b& a, const CV5b& b, double tol)
{
    return Identical(CV4{a.x, a.y, a.z, a.w}, CV4{b.x, b.y, b.z, b.w}, tol);
}

// Compares slopes, so opposite directions count as parallel. A line without extent in x has no
// slope and gives false, even against another vertical one. The tolerance is relative to the slope
// of b.
bool Parallel(const CV2& a1, const CV2& a2, const CV2& b1, const CV2& b2, double tol)
{
    const double dxa = a2.x - a1.x;
    const double dxb = b2.x - b1.x;
    if (dxa == 0.0 || dxb == 0.0)
        return false;
    const double sa = (a2.y - a1.y) / dxa;
    const double sb = (b2.y - b1.y) / dxb;
    // Against a horizontal b the ratio has no value: only another horizontal one matches.
    if (sb == 0.0)
        return sa == 0.0;
    return std::fabs(1.0 - sa / sb) <= tol;
}

// d is a direction here, whereas ClockwiseFast takes a second point in that place. A point c on
// the line counts as clockwise in both: with a = (0,0) and d = (1,0), c = (0,-1) and c = (5,0)
// both give true.
bool Clockwise(const CV2& a, const CV2& d, const CV2& c)
{
    return VecMulZ_(d, Sub_(c, a)) <= 0.0;
}

bool ClockwiseFast(const CV2& a, const CV2& b, const CV2& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0.0;
}

// Tests only the bounding box of a and b, borders included. It tells whether p is on the segment
// only if p is already known to lie on the line, as the foot points in FindHeightOn do.
bool IsBetween(const CV2& a, const CV2& b, const CV2& p)
{
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) &&
           p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y);
}

// =======================================================================================
// Inside tests and checks of polygons.

bool IsInsidePolygon(const AV2& polygon, double x, double y)
{
    return InsideByCrossings(polygon, x, y);
}

bool IsInsidePolygon(const AV3& polygon, double x, double y)
{
    return InsideByCrossings(polygon, x, y);
}

bool IsInsidePolygon(const AV4& polygon, double x, double y)
{
    return InsideByCrossings(polygon, x, y);
}

bool IsInsidePolygon(const AV5& polygon, double x, double y)
{
    return InsideByCrossings(polygon, x, y);
}

bool IsInsidePolygon(const AV5b& polygon, double x, double y)
{
    return InsideByCrossings(polygon, x, y);
}

namespace {

CV2 PlanOf(const CV5b& v) { return CV2{v.x, v.y}; }

// A crossing within 0.1 of an end point in both x and y is a touch, not a self-crossing.
bool IsTouch(const CV2& c, const CV2 (&ends)[4])
{
    return std::any_of(std::begin(ends), std::end(ends), [&](const CV2& e) {
        return std::fabs(c.x - e.x) <= 0.1 && std::fabs(c.y - e.y) <= 0.1;
    });
}

} // namespace

// Compares all pairs of edges that are not neighbours and reports the first crossing found. Edge e
// runs from vertex e to vertex e + 1, which differs from the numbering in IsPolygonConflict. edge1
// and edge2 are written only when the result is false.
bool CheckPolygon(const AV5b& polygon, bool closed, int32_t& edge1, int32_t& edge2)
{
    const std::size_t n = polygon.size();
    if (n <= 3)
        return true;
    if (n > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        ThrowRange("CheckPolygon");
    const std::size_t edges = closed ? n : n - 1;
    const auto start = [&](std::size_t e) { return PlanOf(polygon[e]); };
    const auto end = [&](std::size_t e) { return PlanOf(polygon[(e + 1) % n]); };
    for (std::size_t i = 0; i < edges; ++i) {
        // Edge i + 1 shares a vertex with edge i and would be reported as a crossing, so the
        // search starts two further on. A closed polygon of four vertices therefore compares only
        // the pairs 0-2 and 1-3.
        for (std::size_t k = i + 2; k < edges; ++k) {
            if (closed && i == 0 && k == n - 1)
                continue; // the closing edge shares vertex 0 with the first
            const CV2 ends[4] = {start(i), end(i), start(k), end(k)};
            CV2 c;
            if (SegmentsCross(ends[0], ends[1], ends[2], ends[3], c) && !IsTouch(c, ends)) {
                edge1 = static_cast<int32_t>(i);
                edge2 = static_cast<int32_t>(k);
                return false;
            }
        }
    }
    return true;
}

void SetPosRotation(AV2& polygon, const std::string& name)
{
    const double s = TwiceSignedArea(polygon);
    // A non-finite coordinate gives no direction of rotation either (NaN compares false).
    if (!(s > 0.0) && !(s < 0.0))
        throw ERangeError(Format(msg1010, {name, static_cast<int64_t>(polygon.size())}));
    // Reversing the order flips the sign of the area without moving a vertex, but the former last
    // vertex becomes the first, so indices held from before no longer fit.
    if (s < 0.0)
        std::reverse(polygon.begin(), polygon.end());
}

namespace {

bool AnyVertexInside(const AV5b& vertices, const AV5b& polygon)
{
    return std::any_of(vertices.begin(), vertices.end(), [&](const CV5b& v) {
        return IsInsidePolygon(polygon, v.x, v.y);
    });
}

// Edge i of a polygon runs from vertex i - 1 to vertex i; edge 0 is the closing edge.
CV2 EdgeStart(const AV5b& polygon, std::size_t i)
{
    return PlanOf(polygon[i == 0 ? polygon.size() - 1 : i - 1]);
}

} // namespace

// Both tests are needed. A polygon wholly inside the other has no crossing edges and is found by
// its vertices; two bars forming a cross have no vertex inside each other and are found by their
// edges. Since SegmentsCross includes end points, touching edges can count as a conflict. An empty
// polygon conflicts with nothing.
bool IsPolygonConflict(const AV5b& a, const AV5b& b)
{
    if (AnyVertexInside(a, b) || AnyVertexInside(b, a))
        return true;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const CV2 a1 = EdgeStart(a, i), a2 = PlanOf(a[i]);
        for (std::size_t k = 0; k < b.size(); ++k) {
            if (SegmentsCross(a1, a2, EdgeStart(b, k), PlanOf(b[k])))
                return true;
        }
    }
    return false;
}

bool OutOfOneSideOfRect(float xMin, float xMax, float yMin, float yMax, const AV5b& polygon)
{
    return AllBeyondOneSide(xMin, xMax, yMin, yMax, polygon);
}

bool OutOfOneSideOfRect(float xMin, float xMax, float yMin, float yMax, const AV2& polygon)
{
    return AllBeyondOneSide(xMin, xMax, yMin, yMax, polygon);
}

// Only widens the bounds it is given, so the caller has to start them from a valid or an inverted
// rectangle. A NaN coordinate fails the comparisons and leaves them unchanged.
void UpdateRectFrom(const AV2& points, float& xMin, float& xMax, float& yMin, float& yMax)
{
    for (const CV2& p : points) {
        if (p.x < xMin)
            xMin = static_cast<float>(p.x);
        if (p.y < yMin)
            yMin = static_cast<float>(p.y);
        if (p.x > xMax)
            xMax = static_cast<float>(p.x);
        if (p.y > yMax)
            yMax = static_cast<float>(p.y);
    }
}

// Rounds outwards so that the whole-number rectangle still contains the points: a coordinate of
// 3.2 can lower a minimum to 3 or raise a maximum to 4. Values that do not fit into 32 bits throw.
void UpdateRectFrom(const AV2& points, int32_t& xMin, int32_t& xMax, int32_t& yMin,
                    int32_t& yMax)
{
    for (const CV2& p : points) {
        if (xMin > p.x)
            xMin = CheckedInt32(std::floor(p.x), "UpdateRectFrom");
        if (yMin > p.y)
            yMin = CheckedInt32(std::floor(p.y), "UpdateRectFrom");
        if (xMax < p.x)
            xMax = CheckedInt32(std::ceil(p.x), "UpdateRectFrom");
        if (yMax < p.y)
            yMax = CheckedInt32(std::ceil(p.y), "UpdateRectFrom");
    }
}

bool PolygonIsDeeperThan(float depth, const RpointElement& element, const AV5& polygon)
{
    if (!(depth > 0.0f))
        return true;
    // The normal need not have unit length, but it must not be zero once the depth is positive, or
    // UnitVector throws. The tested point lies at the given depth against the normal, which for
    // elements from DiscretisePolygon is to the left of the line.
    const CV2 u = UnitVector(element.Normal.x, element.Normal.y);
    return IsInsidePolygon(polygon, element.Point.x - depth * u.x, element.Point.y - depth * u.y);
}

// =======================================================================================
// Distances, lengths and points along polylines.

double DistToPolyLine(const CV2& p, const AV3& polyline)
{
    return PlanDistToPolyLine(p, polyline);
}

double DistToPolyLine(const CV2& p, const AV5& polyline)
{
    return PlanDistToPolyLine(p, polyline);
}

double DistToPolyLine(const CV2& p, const AV5b& polyline)
{
    return PlanDistToPolyLine(p, polyline);
}

double DistToPolyLine(double x, double y, const AV3& polyline)
{
    return PlanDistToPolyLine(CV2{x, y}, polyline);
}

double TotalDistance(const AV3& polyline)
{
    double total = 0.0;
    for (std::size_t i = 0; i + 1 < polyline.size(); ++i)
        total += Distance(polyline[i + 1], polyline[i]);
    return total;
}

// One entry per vertex, with entry i describing the segment from i to i + 1: unit direction in x,
// y, z and length in w. The last entry has no segment and keeps its initial value, as do entries
// of repeated vertices. GetNextPoint adds up w instead of measuring again.
AV4 CalcPolySegDirs4(const AV5& polyline, double& total)
{
    AV4 dirs(polyline.size());
    total = 0.0;
    for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
        const CV3 d = Sub_(Point3(polyline[i + 1]), Point3(polyline[i]));
        const double length = Distance(d);
        total += length;
        if (length > 0.0)
            dirs[i] = CV4{d.x / length, d.y / length, d.z / length, length};
    }
    return dirs;
}

AV3 CalcPolySegDirs(const AV5& polyline, double& total)
{
    const AV4 dirs = CalcPolySegDirs4(polyline, total);
    AV3 result(dirs.size());
    for (std::size_t i = 0; i < dirs.size(); ++i)
        result[i] = CV3Habs(dirs[i]);
    return result;
}

bool GetAnyPoint(const AV5& polyline, double s, CV3& point)
{
    const std::size_t n = polyline.size();
    if (n == 0)
        return false;
    if (n == 1) {
        if (s != 0.0)
            return false;
        point = Point3(polyline[0]);
        return true;
    }
    double walked = 0.0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const CV3 a = Point3(polyline[i]);
        const CV3 b = Point3(polyline[i + 1]);
        const double length = Distance(b, a);
        const bool last = i + 2 == n;
        // Inner segments exclude their end and the last one includes it. With lengths 3 and 4, s =
        // 3 belongs to the second segment and gives its start vertex, s = 7 still gives the end of
        // the line, and 7.1 finds nothing. A negative s is taken by a first segment of some length
        // and gives a point before the start.
        if (last ? s <= walked + length : walked + length > s) {
            // A point exactly at the start of a zero-length segment (a repeated last vertex)
            // needs no direction; only a real offset along such a segment has none.
            if (s - walked == 0.0) {
                point = a;
                return true;
            }
            point = Sum_(a, Mul_(s - walked, UnitVector(a, b)));
            return true;
        }
        walked += length;
    }
    return false;
}

// A resumable form of GetAnyPoint: segment and walked hold the current segment and the distance at
// its start. Begin with 0 and 0 and pass an s that does not decrease, so that a whole sweep runs
// over the line only once.
bool GetNextPoint(const AV5& polyline, const AV4& directions, double s, int32_t& segment,
                  double& walked, CV3& point)
{
    const std::size_t n = polyline.size();
    if (n == 0)
        return false;
    if (n == 1) {
        if (s != 0.0)
            return false;
        segment = 0;
        walked = 0.0;
        point = Point3(polyline[0]);
        return true;
    }
    // The caller's index must name a segment of this polyline whose direction is known;
    // the original read past the arrays otherwise.
    const std::size_t lastSegment = n - 2;
    if (segment < 0 || static_cast<std::size_t>(segment) > lastSegment ||
        directions.size() < n - 1)
        ThrowRange("GetNextPoint");
    std::size_t i = static_cast<std::size_t>(segment);
    for (; i < lastSegment; ++i) {
        const double start = walked;
        walked = start + directions[i].w;
        if (walked > s) {
            point = Along(polyline[i], s - start, directions[i]);
            segment = static_cast<int32_t>(i);
            // The distance at the start of the segment goes back to the caller, not the one at its
            // end, because the next call adds the length of this segment again.
            walked = start;
            return true;
        }
    }
    const double start = walked;
    walked = start + directions[i].w;
    if (s <= walked) {
        point = Along(polyline[i], s - start, directions[i]);
        segment = static_cast<int32_t>(i);
        walked = start;
        return true;
    }
    // Here walked already includes the last segment while segment is unchanged. The pair no longer
    // fits together and has to be reset before another sweep.
    return false;
}

ApointElement DiscretisePolygon(const AV5& polyline, double step, bool centred)
{
    // A step that is not positive would never leave the first point.
    if (!(step > 0.0))
        ThrowRange("DiscretisePolygon");
    ApointElement elements;
    if (polyline.empty())
        return elements;
    if (polyline.size() == 1) {
        elements.push_back(RpointElement{Point3(polyline[0]), CV3{}, step, 0.0});
        return elements;
    }
    double total = 0.0;
    const AV4 dirs = CalcPolySegDirs4(polyline, total);
    // The quotient is close to the number of elements to come. The limit keeps that count within
    // 32 bits, and the negated form also rejects a NaN length.
    if (!(total / step < static_cast<double>(std::numeric_limits<int32_t>::max()) - 2.0))
        ThrowRange("DiscretisePolygon");
    // Centred elements sit in the middle of their steps: a line of length 9 with step 4 gets them
    // at 2 and 6, the uncentred form at 0, 4 and 8 before the check at the end.
    double d = centred ? step / 2.0 : 0.0;
    int32_t segment = 0;
    double walked = 0.0;
    CV3 point;
    while (GetNextPoint(polyline, dirs, d, segment, walked, point)) {
        const CV4& dir = dirs[static_cast<std::size_t>(segment)];
        // The normal is the segment direction turned right in plan and scaled by the step, so its
        // length is the horizontal extent that the element covers; on a sloping segment it is
        // shorter than the step.
        elements.push_back(RpointElement{point, CV3{step * dir.y, -step * dir.x, 0.0}, step, 0.0});
        d += step;
    }
    // A last element closer to the end than half a step would stand for more line than
    // there is.
    if (!centred && !elements.empty() && step / 2.0 < d - total)
        elements.pop_back();
    return elements;
}

// Takes the height from the segment whose perpendicular foot is nearest to p in plan and lies
// between the segment's ends. There is no fallback to the nearest vertex, so a point beyond the
// end of the line can get false and the height -2998. Feet at a distance of 1e6 or more are not
// considered.
bool FindHeightOn(const AV5& polyline, const CV2& p, double& height)
{
    double best = 1e6;
    std::size_t chosen = 0;
    bool found = false;
    CV2 chosenFoot;
    for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
        const CV2 a{polyline[i].x, polyline[i].y};
        const CV2 b{polyline[i + 1].x, polyline[i + 1].y};
        CV2 foot = a;
        double dist = 0.0;
        if (a.x != b.x || a.y != b.y) {
            const CV2 n = Normalize_(-(b.y - a.y), b.x - a.x);
            const double s = DotMul_(Sub_(a, p), n);
            foot = CV2{p.x + s * n.x, p.y + s * n.y};
            dist = std::fabs(s);
        } else {
            dist = Distance(p, a);
        }
        // The strict comparison lets the earlier segment win when two are equally near, as at a
        // shared vertex.
        if (dist < best && IsBetween(a, b, foot)) {
            best = dist;
            chosen = i;
            chosenFoot = foot;
            found = true;
        }
    }
    if (!found) {
        if (polyline.size() == 1) {
            height = polyline[0].z;
            return true;
        }
        height = -2998.0;
        return false;
    }
    const CV5& a = polyline[chosen];
    const CV5& b = polyline[chosen + 1];
    const double length = Distance(b.x - a.x, b.y - a.y);
    if (length == 0.0) {
        height = a.z;
        return true;
    }
    // Linear in plan distance from a: heights 100 and 110, a length of 50 and a foot 20 from a
    // give 104.
    height = a.z + Distance(chosenFoot.x - a.x, chosenFoot.y - a.y) * (b.z - a.z) / length;
    return true;
}

void InterpolPolyHeights(double zStart, double zEnd, AV5& polyline)
{
    if (polyline.empty())
        return;
    if (polyline.size() == 1) {
        polyline[0].z = (zStart + zEnd) / 2.0;
        return;
    }
    // Running plan lengths from the first vertex. Vertices at 0, 30 and 100 with end heights 10
    // and 20 get 10, 13 and 20; the heights held before do not matter. A line without plan length
    // throws before any height is changed.
    AReal lengths(polyline.size(), 0.0);
    for (std::size_t i = 1; i < polyline.size(); ++i)
        lengths[i] = lengths[i - 1] + Distance(polyline[i].x - polyline[i - 1].x,
                                               polyline[i].y - polyline[i - 1].y);
    const double total = lengths.back();
    if (total == 0.0)
        ThrowMath("InterpolPolyHeights");
    polyline[0].z = zStart;
    for (std::size_t i = 1; i < polyline.size(); ++i)
        polyline[i].z = zStart + (zEnd - zStart) * lengths[i] / total;
}

// =======================================================================================
// Outlines around segments and lines.

AV2 RectangleFromSegment(const CV2& a, const CV2& b, double width, bool exactStart)
{
    if (std::fabs(a.x - b.x) <= 0.01 && std::fabs(a.y - b.y) <= 0.01)
        return {};
    // h has half the width as its length and serves twice: along the segment it extends the ends,
    // turned right it becomes the side offset n. For (0,0)-(10,0) and width 2 the corners are
    // (-1,-1), (11,-1), (11,1), (-1,1), a counter-clockwise order that BandAroundLine depends on.
    const CV2 h = Mul_(width / 2.0, UnitVector(a, b));
    const CV2 s = exactStart ? a : Sub_(a, h);
    const CV2 e = Sum_(b, h);
    const CV2 n{h.y, -h.x};
    return AV2{Sum_(s, n), Sum_(e, n), Sub_(e, n), Sub_(s, n)};
}

AV3 RectangleFromSegment(const CV3& a, const CV3& b, double width, bool exactStart)
{
    if (std::fabs(a.x - b.x) <= 0.01 && std::fabs(a.y - b.y) <= 0.01 &&
        std::fabs(a.z - b.z) <= 0.01)
        return {};
    const CV3 h = Mul_(width / 2.0, UnitVector(a, b));
    const CV3 s = exactStart ? a : Sub_(a, h);
    const CV3 e = Sum_(b, h);
    // On a sloping segment the plan part of h is shorter than half the width, so the sideways
    // direction is normalised again to keep the full width. An exactly vertical segment has no
    // sideways direction and throws here.
    const CV3 n = Mul_(width / 2.0, UnitVector(CV3{h.y, -h.x, 0.0}));
    return AV3{Sum_(s, n), Sum_(e, n), Sub_(e, n), Sub_(s, n)};
}

AV2 PolygonFromLine(const AV2& line, double width) { return BandAroundLine(line, width); }
AV3 PolygonFromLine(const AV3& line, double width) { return BandAroundLine(line, width); }
AV3 PolygonFromLine(const AV5& line, double width) { return BandAroundLine(Points3(line), width); }

// =======================================================================================
// Copies between vertex types.

AV5b AV5bCopySetOnGnd(const AV4& a)
{
    // Sets v to z - w, the level at which w starts, which agrees with the flag being true: it is
    // the same relation by which InterpolatedPointFrom decides its flag.
    AV5b result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = CV5b{a[i].x, a[i].y, a[i].z, a[i].w, a[i].z - a[i].w, true};
    return result;
}

AV4 AV4Copy(const AV4b& a)
{
    AV4 result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = CV4{a[i].x, a[i].y, a[i].z, a[i].w};
    return result;
}

// Drops v and the flag, so going back through AV5bCopySetOnGnd rebuilds them from z and w and does
// not restore the former values.
AV4 AV4Copy(const AV5b& a)
{
    AV4 result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = CV4{a[i].x, a[i].y, a[i].z, a[i].w};
    return result;
}
