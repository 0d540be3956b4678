// A polygon as a region of an integer raster: the raster scales the polygon into node units,
// checks the bounding box against its size and walks the inside nodes row by row. Nodes on a
// south or west edge are inside, nodes on a north or east edge outside, so two areas sharing
// a side never both claim its nodes. The region lies in the first quadrant.
#pragma once

#include <cstdint>

#include "foundation/aku1.h"

class CSetMapRegion {
public:
    // Keeps the vertices times `scale` (copied unchanged for a scale of exactly 1) and their
    // bounding box in whole nodes (floor of the smallest, ceiling of the largest values),
    // and starts a new walk at its south-west node. ERangeError msgErrInProc +
    // "CSetMapRegion.SetPolygon" for fewer than three vertices, a box reaching below 0, or
    // a coordinate that is not a number or whose node lies beyond 2^31 - 2; the region is
    // then unchanged.
    void SetPolygon(const AV2& polygon, double scale);

    // True when (x, y), in scaled units, lies strictly inside the box and inside the polygon
    // by the even-odd rule.
    bool IsInsidePolygon(double x, double y) const;

    // The next node of the walk that lies inside the polygon, rows from south to north,
    // nodes from west to east. False when the box is exhausted.
    bool NextPointInsidePoly(int32_t& ix, int32_t& iy);

    // True when every node the walk can return lies in a raster of nx by ny nodes
    // (nx >= mXmax and ny >= mYmax). ERangeError msgErrInProc + "CSetMapRegion.CheckSize"
    // for a negative size.
    bool CheckSize(int32_t nx, int32_t ny) const;

    const AV2& Polygon() const { return mPolygon; }
    int32_t Xmin() const { return mXmin; }
    int32_t Ymin() const { return mYmin; }
    int32_t Xmax() const { return mXmax; }
    int32_t Ymax() const { return mYmax; }

private:
    AV2 mPolygon;
    int32_t mXmin = 0;
    int32_t mYmin = 0;
    int32_t mXmax = 0;
    int32_t mYmax = 0;
    // The next node the walk examines.
    int32_t mScanX = 0;
    int32_t mScanY = 0;
};
