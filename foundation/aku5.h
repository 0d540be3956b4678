// Plane geometry of the calculation library: points, lines, segments and axis-parallel
// rectangles, then polylines and polygons given as vertex arrays. Plan frame: x to the right,
// y up, counter-clockwise positive; lengths and tolerances in metres, angles in radians.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/aku1.h"

// One element of a discretised line (or a reflector point of the propagation code).
struct RpointElement {
    CV3 Point;
    // For a line element: the segment's unit direction turned a quarter turn clockwise in
    // plan, times the element length, height 0. Reflector points keep their normal here.
    CV3 Normal;
    // The element length for a line element; the strength of a reflector point.
    double Weight = 0;
    // Not set by the line routines; the side of a reflector square.
    double SquareLen = 0;
};
using ApointElement = std::vector<RpointElement>;

// =======================================================================================
// Points, lines and segments.

// ---------------------------------------------------------------------------------------
// Angles, elevations and unit vectors.

// The angle between a and b in [0, pi]: arccos of (a.b)/sqrt(|a|^2 |b|^2), clamped to
// [-1, 1]. When |a|^2 |b|^2 is exactly 0, `def` is returned unchanged.
double Angle(const CV3& a, const CV3& b, double def);
double Angle(const CV2& a, const CV2& b, double def);
// The angle at v between v->p and v->q.
double Angle(const CV2& p, const CV2& v, const CV2& q, double def);
// The cosine of those angles; the default when a vector has length 0. The value returned,
// the default included, is clamped to [-1, 1].
double CosAngle(const CV3& a, const CV3& b, double def);
double CosAngle(const CV2& a, const CV2& b, double def);
double CosAngle(const CV2& p, const CV2& v, const CV2& q, double def);
// The elevation angle (radians) of b seen from a; 0 when they share the plan position.
double Elevation(const CV3& a, const CV3& b);
// The elevation angle of v in degrees; +90 / -90 for a vertical vector, 0 for the zero vector.
double ElevationFrom(const CV3& v);

// Unit vectors: (b - a)/|b - a| or v/|v|. A length of zero (or one that is not a finite
// number) throws EMathError: no caller may go on with a direction that does not exist.
CV2 UnitVector(const CV2& a, const CV2& b);
CV3 UnitVector(const CV3& a, const CV3& b);
CV2 UnitVector(const CV2& v);
CV3 UnitVector(const CV3& v);
CV2 UnitVector(double x, double y);
// The unit vector from a to b in space; `dist` receives |b - a|. EMathError for a = b.
CV3 UnitVectorDist(const CV3& a, const CV3& b, double& dist);

// ---------------------------------------------------------------------------------------
// Turning and rotating.

// The vector turned a quarter turn clockwise: (y, -x) (z kept / cleared).
CV2 TurnRight(const CV2& v);
CV3 TurnRight(const CV3& v);
CV3 TurnRightClearZ(const CV3& v);
// v turned counter-clockwise by `angle`, with the cosine and sine of the trigonometry table
// gTrig (exact functions when the table is off). A zero vector gives (0, 0); otherwise
// CAkuErr while gTrig does not exist.
CV2 VektorDrehen(const CV2& v, double angle);
// The points at distance s to the left and to the right of p, across direction d.
// EMathError for a zero direction.
void PointsAcross(const CV2& p, const CV2& d, double s, CV2& left, CV2& right);
// The area vector of the quadrilateral p1..p4 (not normalised).
CV3 NormalVector(const CV3& p1, const CV3& p2, const CV3& p3, const CV3& p4);

// ---------------------------------------------------------------------------------------
// Heights and points along a line.

// The height of the line a-b at p's horizontal distance from a (p is taken to lie on the
// line in plan). EMathError when a and b share the plan position.
double Zfrom(const CV3& a, const CV3& b, const CV2& p);
// The point at fraction t from a to b (t not limited to [0, 1]): x, y, z, v linear, the base
// height z - w linear too, and `flag` set when that base lies less than 0.01 above v.
CV5b InterpolatedPointFrom(const CV5b& a, const CV5b& b, double t);
// |p - s|, negated when p lies closer to r than s does.
double DistanceFromSource(const CV2& p, const CV2& s, const CV2& r);

// ---------------------------------------------------------------------------------------
// Crossings.

// True when the closed segments a1-a2 and b1-b2 cross (touching ends and T-junctions
// included; parallel, collinear and zero-length segments never cross). c is set to (0, 0)
// first; once the lines are known not to be parallel it receives their crossing, also when
// that lies outside a segment and the result is false.
bool SegmentsCross(const CV2& a1, const CV2& a2, const CV2& b1, const CV2& b2, CV2& c);
bool SegmentsCross(const CV2& a1, const CV2& a2, const CV2& b1, const CV2& b2);
// The crossing of the infinite lines through a1, a2 and b1, b2; c = (0, 0) and false when
// they are parallel.
bool LinesCross(const CV2& a1, const CV2& a2, const CV2& b1, const CV2& b2, CV2& c);
// The beam from a through b, 1e6 long, against the segment s1-s2 (as SegmentsCross);
// false with c = (0, 0) when a = b.
bool BeamCrosses(const CV2& a, const CV2& b, const CV2& s1, const CV2& s2, CV2& c);

// ---------------------------------------------------------------------------------------
// Rectangles (xMin < xMax, yMin < yMax).

// The point e where the line through p along d meets the rectangle nearest to p (in
// either direction along the line); the side coordinate is the bound widened by 1e-6,
// except for axis-parallel lines. e is written only when the result is true.
bool EntersRectangle(const CV2& p, const CV2& d, double xMin, double xMax, double yMin,
                     double yMax, CV2& e);
// The exits of the line through p along d from the rectangle widened by 0.01: f ahead of p,
// g behind. True when the line crosses the border at least twice. Both outputs start as
// (0, 0): from a point outside the rectangle both crossings may lie on one side of p, and
// the other output then stays (0, 0).
bool ExitsRectangle(const CV2& p, const CV2& d, double xMin, double xMax, double yMin,
                    double yMax, CV2& f, CV2& g);
// `points` becomes n border points seen from p, running once clockwise around it: the
// forward exits for the directions start, start - step, ... (step = 2 pi/n, start =
// (k div 2) step + pi/2) followed by the backward exits. With an odd n the last point is
// (0, 0). False, with the points found so far, when a direction has no exits. EMathError
// for n = 0, ERangeError for a negative n.
bool FindFarPoints(int32_t n, int32_t k, const CV2& p, double xMin, double xMax, double yMin,
                   double yMax, AV2& points);

// ---------------------------------------------------------------------------------------
// Mirror points, foot points and distances.

// p mirrored at the line through a and b; EMathError "Normalize_" when a = b.
CV2 Mirr(const CV2& p, const CV2& a, const CV2& b);
// p mirrored at the line through a with unit normal n (used as given).
CV2 MirrN(const CV2& p, const CV2& a, const CV2& n);
CV2s MirrN(const CV2s& p, const CV2s& a, const CV2s& n);
// p mirrored at the parallel to d at distance s on its left / right. EMathError for d = 0.
CV2 MirrAtLeftDist(const CV2& p, const CV2& d, double s);
CV2 MirrAtRightDist(const CV2& p, const CV2& d, double s);
// The foot of the perpendicular from p on the line through a along d; a when d is (0, 0).
CV2 NormalPoint(const CV2& p, const CV2& a, const CV2& d);
// The same; `dist` receives the distance of p from the line (|p - a| when d is (0, 0)).
CV2 NormalPoint(const CV2& p, const CV2& a, const CV2& d, double& dist);
// (along, across) of p relative to the line through a along d: across positive on the left,
// along negative behind a. `foot` and `normal` receive the foot point and the left unit
// normal; for d = (0, 0) the result is (|p - a|, 0), foot a and normal (0, 0).
CV2 XrelativeAB(const CV2& p, const CV2& a, const CV2& d, CV2& foot, CV2& normal);
CV2 XrelativeAB(const CV2& p, const CV2& a, const CV2& d);
// The distance of point v from the line through the origin along d (|v| when d is zero).
double DistToStraightLine(const CV2& v, const CV2& d);
// The distance of p from the infinite line through a and b.
double DistToStraightLine(const CV2& p, const CV2& a, const CV2& b);
// The point of the segment a-b nearest to p; `dist` receives its distance.
CV2 DistToSegment(const CV2& p, const CV2& a, const CV2& b, double& dist);

// ---------------------------------------------------------------------------------------
// Comparisons.

// True when every compared component differs by at most `tol`. CV4b ignores `flag`, CV5b
// compares x, y, z, w only.
bool Identical(const CV2& a, const CV2& b, double tol);
bool Identical(const CV3& a, const CV3& b, double tol);
bool Identical(const CV4& a, const CV4& b, double tol);
bool Identical(const CV4b& a, const CV4b& b, double tol);
bool Identical(const CV5& a, const CV5& b, double tol);
bool Identical(const CV5b& a, const CV5b& b, double tol);
// True when both segments have extent in x and |1 - slope_a/slope_b| <= tol; two
// horizontal segments are parallel, a horizontal b with a sloped a is not.
bool Parallel(const CV2& a1, const CV2& a2, const CV2& b1, const CV2& b2, double tol);
// True when c lies on or to the right of the line from a along direction d.
bool Clockwise(const CV2& a, const CV2& d, const CV2& c);
// True when the turn a -> b -> c is clockwise or the points are collinear.
bool ClockwiseFast(const CV2& a, const CV2& b, const CV2& c);
// True when p lies in the bounding box of a and b, bounds included.
bool IsBetween(const CV2& a, const CV2& b, const CV2& p);

// =======================================================================================
// Polylines and polygons. A polygon closes implicitly; plan routines read x and y only.

// ---------------------------------------------------------------------------------------
// Inside tests and checks of polygons.

// True when (x, y) lies inside by the crossing rule: a point on a left or lower edge is
// inside, one on a right or upper edge outside. An empty polygon, and one of one or two
// vertices, contain nothing.
bool IsInsidePolygon(const AV2& polygon, double x, double y);
bool IsInsidePolygon(const AV3& polygon, double x, double y);
bool IsInsidePolygon(const AV4& polygon, double x, double y);
bool IsInsidePolygon(const AV5& polygon, double x, double y);
bool IsInsidePolygon(const AV5b& polygon, double x, double y);
// True when no two non-adjacent edges cross (crossings within 0.1 of an end point in x and
// y count as touches). Otherwise false, with the first vertices of the first crossing pair
// of edges in edge1 and edge2. A polyline of up to three vertices always passes.
bool CheckPolygon(const AV5b& polygon, bool closed, int32_t& edge1, int32_t& edge2);
// Makes the vertex order counter-clockwise, in place. ERangeError msg1010 with the name and
// the vertex count when the polygon has no area (empty, collinear) or a coordinate is NaN or
// infinite; the polygon is then unchanged.
void SetPosRotation(AV2& polygon, const std::string& name);
// True when a vertex of one lies inside the other or any two edges cross (touching counts).
bool IsPolygonConflict(const AV5b& a, const AV5b& b);
// True when all vertices lie strictly beyond one side of the rectangle; true when empty.
bool OutOfOneSideOfRect(float xMin, float xMax, float yMin, float yMax, const AV5b& polygon);
bool OutOfOneSideOfRect(float xMin, float xMax, float yMin, float yMax, const AV2& polygon);
// Widens the caller's rectangle to contain every point (start values set by the caller).
void UpdateRectFrom(const AV2& points, float& xMin, float& xMax, float& yMin, float& yMax);
// The same in whole numbers, rounded outwards. EMathError when a bound does not fit 32 bits.
void UpdateRectFrom(const AV2& points, int32_t& xMin, int32_t& xMax, int32_t& yMin,
                    int32_t& yMax);
// True when depth <= 0, or when the point `depth` to the left of the element (opposite its
// side vector) lies inside the polygon. EMathError when the side vector has no plan extent.
bool PolygonIsDeeperThan(float depth, const RpointElement& element, const AV5& polygon);

// ---------------------------------------------------------------------------------------
// Distances, lengths and points along polylines.

// The smallest of the plan distance to the first vertex and the distances to the infinite
// lines through each segment (a quick relevance measure: never more than the distance to the
// polyline itself); 1e300 for an empty polyline.
double DistToPolyLine(const CV2& p, const AV3& polyline);
double DistToPolyLine(const CV2& p, const AV5& polyline);
double DistToPolyLine(const CV2& p, const AV5b& polyline);
double DistToPolyLine(double x, double y, const AV3& polyline);
// The sum of the segment lengths in space; 0 for fewer than two vertices.
double TotalDistance(const AV3& polyline);
// One unit direction (in space) per vertex, of the segment to the next vertex; (0, 0, 0)
// for a zero-length segment and for the last vertex. `total` receives the path length.
AV3 CalcPolySegDirs(const AV5& polyline, double& total);
// The same with the segment length in w.
AV4 CalcPolySegDirs4(const AV5& polyline, double& total);
// The point at path length s (in space) from the start; the end point is reached, a
// negative s lies on the backward extension of the first segment. False past the end.
// EMathError for a negative s on a zero-length first segment (no direction to extend).
bool GetAnyPoint(const AV5& polyline, double s, CV3& point);
// The point at path length s, searched from segment `segment` on, whose start lies at path
// length `walked`; a walk starts with 0 and 0 and calls with rising distances. On success
// `segment` and `walked` name the segment found; past the end the result is false, `segment`
// is unchanged and `walked` holds the length to the end. `directions` comes from
// CalcPolySegDirs4. ERangeError for a segment index outside the polyline or a direction
// list too short for it.
bool GetNextPoint(const AV5& polyline, const AV4& directions, double s, int32_t& segment,
                  double& walked, CV3& point);
// The elements along the polyline every `step` metres (from step/2 when centred, else from
// 0, when the last one lies less than half a step before the end it is dropped). ERangeError
// for a step that is not positive or that gives more elements than 32-bit indices reach.
ApointElement DiscretisePolygon(const AV5& polyline, double step, bool centred);
// The height of the polyline where the perpendicular from p meets its nearest segment whose
// foot lies on it; a single vertex gives its z. False with -2998 when no segment qualifies.
bool FindHeightOn(const AV5& polyline, const CV2& p, double& height);
// Sets every z by linear interpolation along the horizontal path length, in place. EMathError
// for a polyline of two or more vertices without plan extent.
void InterpolPolyHeights(double zStart, double zEnd, AV5& polyline);

// ---------------------------------------------------------------------------------------
// Outlines around segments and lines.

// The four corners around the segment a-b, `width` wide, extended by half the width at the
// end and at the start unless `exactStart`: right side forward, back along the left side.
// Empty when a and b lie within 0.01 of each other in every coordinate. The CV3 form keeps
// its sides horizontal and throws EMathError for a vertical segment.
AV2 RectangleFromSegment(const CV2& a, const CV2& b, double width, bool exactStart);
AV3 RectangleFromSegment(const CV3& a, const CV3& b, double width, bool exactStart);
// The outline of the band of `width` around the line (2n vertices for n >= 3, the rectangle
// for two, empty for fewer). Joints from a crossing of two sides take the height of their
// line vertex. ERangeError when consecutive vertices of a longer line lie within 0.01 of
// each other (they give no side).
AV2 PolygonFromLine(const AV2& line, double width);
AV3 PolygonFromLine(const AV3& line, double width);
AV3 PolygonFromLine(const AV5& line, double width);

// ---------------------------------------------------------------------------------------
// Copies between vertex types.

// x, y, z, w copied, v = z - w, flag set.
AV5b AV5bCopySetOnGnd(const AV4& a);
// x, y, z, w of each element.
AV4 AV4Copy(const AV4b& a);
AV4 AV4Copy(const AV5b& a);
