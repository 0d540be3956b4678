// Convex hulls in the plane: QuickestHull, the upper hull of a chain ordered along a line (a
// terrain profile from source to receiver), and CQuickHull, the complete hull of a point set
// computed in place. Both work without recursion, so long profiles cannot exhaust the stack.
#pragma once

#include <cstdint>

#include "foundation/aku1.h"

// The upper convex hull of points[first..last], a chain of increasing x: the points whose
// cross product with a chord (rounded to 6 decimals) is never negative, in index order.
// The first and the last point always belong to it; points on a hull edge stay. first > last
// gives an empty hull; an index outside the array throws ERangeError.
void QuickestHull(const AV2& points, int32_t first, int32_t last, AV2& hull);
// The same for the points (i, heights[i]); the hull holds (i * spacing, heights[i]).
void QuickestHull(const AReal& heights, double spacing, int32_t first, int32_t last, AV2& hull);
// The hull of the heights with its first point replaced by the source and its last by the
// receiver, hulled once more. ERangeError msg1318 / msg1319 when the source's x does not lie
// strictly within one spacing of first * spacing / the receiver's of last * spacing.
void QuickestHull(const CV2& source, const CV2& receiver, const AReal& heights, double spacing,
                  int32_t first, int32_t last, AV2& hull);

// The complete convex hull of a point set, in place.
class CQuickHull {
public:
    // Reorders `points` so that the hull vertices stand at the front, counter-clockwise from
    // the lowest point (smallest x among the lowest); returns their number. The other points
    // follow in no defined order. An empty array gives 0, one point 1. Points on a hull edge
    // may be kept or dropped. ERangeError for more points than 32-bit indices reach.
    int32_t ComputeQuickHull(AV2& points);

private:
    void QuickHull();
    int32_t IndexOfLowestPoint() const;
    int32_t IndexOfFurthestPoint(const CV2& p, const CV2& q, int32_t first, int32_t last) const;
    void ComputeHullPoints(const CV2& p, const CV2& q, int32_t first, int32_t last);
    void Exchange(int32_t i, int32_t j);
    int32_t Partition(const CV2& p, const CV2& q, int32_t lo, int32_t hi);

    // The caller's array itself, for the duration of ComputeQuickHull.
    AV2* mPoints = nullptr;
    // The hull vertices found so far; they stand at the front of mPoints.
    int32_t mCount = 0;
};
