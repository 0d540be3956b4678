// Profile points and profile lists: the vertical section between a source and a receiver
// unrolled into a plane (x the horizontal distance from the source point, negative before
// it; y the absolute height, metres) and the routines that sort, merge, replace, thin out,
// interpolate and search these x-sorted lists. Lists share points (shallow appends and
// merges), so a list holds shared references; removing a point drops the list's reference.
// A list belongs to one calculation job; only the log writes take the global lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "acoustics/DremoRecords.h"
#include "foundation/aku1.h"

class CPoints;

// One point of a vertical profile.
class CPtopo {
public:
    CPtopo() = default;
    // Copies every field; the six arrays become arrays of their own.
    CPtopo(const CPtopo&) = default;
    CPtopo& operator=(const CPtopo&) = default;
    // A terrain point: no arrays, not near a source, terrain, no road way, closed bottom.
    CPtopo(double x, double y, double Sigma, bool IsBallastBed, uint8_t GndDefIndex,
           bool InOuterArea);
    // A point with its building and wall cuts. It is terrain exactly when it carries no
    // building and no wall, and then its bottom is closed whatever `ClosedBottom` says.
    CPtopo(double x, double y, double Sigma, bool IsBallastBed, uint8_t GndDefIndex,
           bool ClosedBottom, const AInteger& BuildIndex, const AInt16& BuildEdge,
           const AInteger& WallIndex, const AInt16& WallEdge, const AReal& BuildY,
           const AReal& WallY);

    double x = 0;
    double y = 0;
    // Flow resistivity of the ground that begins here (ground-type table value).
    double Sigma = 0;
    bool IsBallastBed = false;
    uint8_t GndDefIndex = 0;
    bool IsNearSource = false;
    // Buildings whose cut produced the point, with the cut polygon edge of each.
    AInteger BuildIndex;
    AInt16 BuildEdge;
    AInteger WallIndex;
    AInt16 WallEdge;
    // Height of each building / wall cut.
    AReal BuildY;
    AReal WallY;
    bool InOuterArea = false;
    bool IsTerrainPoint = true;
    bool IsRoadWay = false;
    // The obstacle here reaches down to the ground (no passage below it).
    bool ClosedBottom = true;
};

using PPtopo = std::shared_ptr<CPtopo>;
// An x-sorted profile list. Points may be shared with other lists; the caller says which
// list owns them (see AppendTo, Merge).
using APtopo = std::vector<PPtopo>;

// One point source of a discretised source record, in the field order of the source records:
// terrain height (-2999 until set, -3001 off the map), position (x, y, z and two further
// values), horizontal direction of its line segment (0, 0 for a single point), source-ground
// type index, ground lift, the length of line it stands for, its results per weather
// situation, and whether it lies off the map.
struct RPointSource {
    double TerrainHeight = 0;
    CV5 Position;
    CV2 Direction;
    int32_t SrcGroundIndex = 0;
    double GroundLift = 0;
    double WeightLength = 0;
    ADremoResultMeteo ResultsMeteo;
    bool OffMap = false;
};
using APointSources = std::vector<RPointSource>;

// The segmentation criteria of a terrain profile (allowed deviation R and segment length D
// over the path distance), read by the profile object from the parameter file.
struct RHarmoNoiseCriteria {
    float Dist1Rmax = 0;
    float Dist2Rmax = 0;
    float R1 = 0;
    float R2 = 0;
    float SlopeR = 0;
    float Dist1Dsegm = 0;
    float Dist2Dsegm = 0;
    float D1 = 0;
    float D2 = 0;
    float SlopeD = 0;
};

// A building or wall edge index as the 16-bit value a point stores; ERangeError naming
// `routine` when it does not fit.
int16_t CheckedEdge(int64_t edge, const char* routine);

// ---------------------------------------------------------------------------------------
// Memory and copying.

// Drops every point of the list.
void APtopoFree(APtopo& list);
// Removes point i; an index outside the list is ignored.
void EraseFrom(APtopo& list, int64_t i);
// Removes points i1..i2 after clamping i1 to >= 0 and i2 to <= High; nothing when i2 < i1.
void EraseFrom(APtopo& list, int64_t i1, int64_t i2);
// Removes element i; an index outside the array is ignored.
void EraseFrom(AV2& list, int64_t i);
// A new list of new points (copies).
APtopo DeepCopy(const APtopo& list);
// Appends the references of src (shallow: both lists then hold the same points).
void AppendTo(APtopo& list, const APtopo& src);
// Appends copies of the records of src.
void AppendTo(APointSources& list, const APointSources& src);
// (x, y) of every point.
AV2 CopyRelief(const APtopo& list);
// (x, y) from the first point with x > -0.001 up to the last with x < xmax + 0.001.
AV2 CopyReliefLimit(const APtopo& list, double xmax);
// True when every point has a closed bottom (true for an empty list).
bool AllClosedBottom(const APtopo& list);
// Every x multiplied by f.
void StretchRelief(APtopo& list, double f);
void StretchRelief(AV2& list, double f);

// ---------------------------------------------------------------------------------------
// Search on x-sorted lists.

// Index of the first point with x_i > x (FindX1) / x_i >= x (FindX2); the length when there
// is none; -1 for an empty list. The Fast forms bisect and give the same index.
int32_t FindX1(const APtopo& list, double x);
int32_t FastFindX1(const APtopo& list, double x);
int32_t FindX2(const APtopo& list, double x);
int32_t FastFindX2(const APtopo& list, double x);
// True when a point with |x| < 0.005 lies before the first point with x > 0; idx is its
// index when its x is not exactly 0, else -1.
bool ElementFoundAt0(const APtopo& list, int32_t& idx);
// Height at x by linear interpolation; outside the list (or with fewer than 2 points) the
// nearest end's height (0 for an empty list) with a warning in the run log.
double GetHeight(const APtopo& list, double x);
// Height at x = 0, with warnings as GetHeight.
double GetHeightAt0(const APtopo& list);
// Height y at x and the index of the segment's first point. ERangeError (msg1151) for fewer
// than 2 points or x before the first point, (msg1152) for x at or beyond the last point.
void GetVtopoHeightNdx(const APtopo& list, double x, double& y, int32_t& idx);
// Distance at which the section first reaches y0 + dy, y0 being the height of the first
// point with x >= -0.001 (returned); interpolated between the two points around it. -1 when
// it never does or no point has x >= -0.001; the start point's x for dy <= 0.
double FindXfrom(double dy, const APtopo& list, double& y0);
// From the segment at x on, the first segment flatter than 45 degrees (High when none, the
// start index itself when it is at or beyond High, -1 for an empty list).
int32_t FindFirst45(double x, const APtopo& list);
// The terrain top just below the line of sight from (0, ySource) to (distance, yReceiver),
// within 10 m of it; -1 when there is none or a candidate lies above the line.
int32_t FindObstacleBelowDirectView(double ySource, double distance, double yReceiver,
                                    const APtopo& list);
// The point between source and receiver with the smallest clearance below the line of
// sight (the shorter detour on ties); -1 when the line of sight is blocked or no point lies
// between. ERangeError (msg1166) for a vertical line of sight.
int32_t PointClosestToDirectLine(const CPoints& points, const APtopo& list);
// The same over points 1..High-1 of a coordinate list with the line from its first to its
// last point; -1 for 4 points or fewer.
int32_t PointClosestToDirectLine(const AV2& list);

// ---------------------------------------------------------------------------------------
// Insertion, merging, replacement.

// Inserts p before the first point with x_i >= p.x (linear search / bisection).
void InsertTo(APtopo& list, const PPtopo& p);
void InsertTo(APtopo& list, const APtopo& src);
void FastInsertTo(APtopo& list, const PPtopo& p);
// As FastInsertTo, unless the point at the insertion position has exactly p's x: then p is
// not inserted (false) and stays with the caller.
bool FastInsertToWithCheck(APtopo& list, const PPtopo& p);
// Merges the sorted list src into list: src points come after list points of equal x,
// except that list points with x equal to src's last x stay behind it.
void FastInsertTo(APtopo& list, const APtopo& src);
// The references of two sorted lists merged; on equal x the point of a comes first.
APtopo Merge(const APtopo& a, const APtopo& b);
// Removes the points with x1 <= x <= x2 and gives the attributes of the point that governs
// the ground at x2 (the last point with x <= x2). With no such point the outputs stay 0,
// false and empty. A reversed stretch logs msg1142 and removes nothing.
void FastRemoveBetween(double x1, double x2, uint8_t& GndDefIndex, double& Sigma,
                       bool& IsBallastBed, AInteger& BuildIndex, AInt16& BuildEdge,
                       AInteger& WallIndex, AInt16& WallEdge, AReal& BuildY, AReal& WallY,
                       APtopo& list);
// Replaces the stretch of list covered by the sorted, non-empty list src with src's points
// (the list then holds them); the last new point takes over the ground of the old point
// just before the end of src. A reversed stretch logs msg1143 and only inserts src.
void FastReplaceIn(APtopo& list, const APtopo& src);
// Makes sure the list has a point at exactly x = 0: a point within 0.005 of it is moved
// there (or dropped when a point at 0 follows), else a terrain point is interpolated in.
void MaybeInsertSegmentAtX0(APtopo& list, bool InOuterArea);

// ---------------------------------------------------------------------------------------
// Ordering and thinning.

// Ascending by x in place (quicksort; the order of equal x is not kept).
void SortX(APtopo& list);
void SortX(AV2& list);
// Merges points whose x differ by at most d into the higher one, which collects the
// building and wall arrays of both.
void Clean(APtopo& list, double d);
// Of two points at most d apart in x the lower one is removed (the earlier on equal y).
void Clean(AV2& list, double d);
// The points of a terrain profile that survive the segmentation (one flag per point).
Aboolean MarkOptimize(const RHarmoNoiseCriteria& criteria, double distance,
                      double nearDistance, const APtopo& list);
// Keeps only the points MarkOptimize marks with a near distance of 10 m, and every point
// whose ground type differs from its predecessor's.
void Optimize(const RHarmoNoiseCriteria& criteria, double distance, APtopo& list);
// Marks the road way of the given width at the start of the profile and removes the
// points inside it. ERangeError when the profile does not reach x = 0 or width.
void PrepareRoadWay(APtopo& list, float width);

// ---------------------------------------------------------------------------------------
// Diagnostics.

// Writes at most n points of the list to the run log (when one is kept).
void LogRelief(const std::string& title, const APtopo& list, int32_t n);
