// Sound paths in the vertical section between a source and a receiver: the rubber band over
// the profile points (upper convex hull between two ends), path lengths, insertion and
// attribute removal, and the further hull and interval routines of the module. Positions
// in metres, x horizontal along the path, z (the second coordinate) absolute height.
// Stateless; the hull routines borrow two profile points during the call, so a profile
// must not be shared by two threads while they run.
#pragma once

#include <cstdint>
#include <vector>

#include "acoustics/MeteoList.h"
#include "foundation/aku1.h"
#include "terrain/Groundsegrelief.h"

// A point of a path in the section: x, absolute height, height above and height of the
// terrain, ground type of the profile point and the meteo layer that contains it.
struct Rtopo {
    double X = 0.0;
    double Z = 0.0;
    double Hgnd = 0.0;
    double Zgnd = 0.0;
    uint8_t GndDefIndex = 0;
    int32_t Layer = 0;
};
using Atopo = std::vector<Rtopo>;

// A piece of a path: height above the terrain at its start, length in the section, ground
// type and meteo layer.
struct RHeightsGnd {
    double Hgnd = 0.0;
    double Len = 0.0;
    uint8_t GndDefIndex = 0;
    int32_t Layer = 0;
};
using AHeightsGnd = std::vector<RHeightsGnd>;

// The upper hull over the profile points strictly between pBegin.x and pEnd.x, from pBegin
// to pEnd. ERangeError when the profile is empty, ends before pBegin.x or starts after
// pEnd.x. The profile is left as it was, also when something throws.
void GetPathFast(APtopo& topo, const CV2& pBegin, const CV2& pEnd, AV2& path);
// The same with each vertex's profile index and closed-bottom flag; no range checks (a
// two-point path has index -1 and closed bottoms at both ends).
void GetPathFastPlus(APtopo& topo, const CV2& pBegin, const CV2& pEnd, AV2plus& path);

// Sum of the segment lengths; 0 for fewer than two points.
double GetPathLen(const AV2& p);
double GetPathLen(const AV2plus& p);
// Length of the segments from point first to point last (clamped to the path); 0 when
// last < first + 1.
double GetPathLenFrom(int64_t first, int64_t last, const AV2& p);
// p with q inserted before index i (i = length appends); a copy of p for i < 0 or i > length.
AV2 InsertTo(const AV2& p, const CV2& q, int64_t i);
// The points without their attributes.
AV2 AV2copyFrom(const AV2plus& p);
// True for fewer than two points; else whether the first segment rises steeper than about
// 88 degrees (dz/dx > 28.63; a vertical one when it does not fall).
bool PathBeginsSteep(const AV2& p);
// Every vertex has a closed bottom (true when empty).
bool AllClosedBelow(const AV2plus& p);
// Both point sets, sorted by x and cleaned with tolerance 0.01.
AV2 CombinePaths(const AV2& a, const AV2& b);
// Per interval of width `step` from the first point: (path length inside the interval,
// path height at the interval's start). ERangeError for step <= 0.
AV2 LengthsOn(const AV2& p, double step);
// Upper hulls of a polyline: by the chain hull of the foundation, by single-precision
// slopes as GetPathFast, by cross products. ERangeError for fewer than two points.
AV2 CleanPath(const AV2& p);
AV2 CleanPath1(const AV2& p);
AV2 CleanPath2(const AV2& p);

// ---------------------------------------------------------------------------------------
// Paths cut by the profile points and the meteo layers. The profile forms of the vertical
// section object take its points and its source and receiver indices from it.

// The path's points above the profile points m0 .. m1 of `topo` (x, path height, height
// above and of the terrain, ground type). Empty for a path of fewer than two points; when
// the path ends before profile point m1, the last point is the path's last vertex.
// ERangeError for indices outside the profile or m1 < m0.
void PointsOn(const AV2plus& path, const APtopo& topo, int64_t m0, int64_t m1, Atopo& points);
// The points with their meteo layer and with a point added where the path crosses a layer
// bound (its layer the one below the bound). ERangeError for an empty air table.
void PointsIn(const Aair& air, const Atopo& points, Atopo& result);
// One piece per point: its height above ground, ground type and layer, and the length in
// the section to the next point (0 for the last).
AHeightsGnd HeightsGndFrom(const Atopo& points);
