// The front end's scan of the raster cells inside a polygon, row by row: the rock and forest
// rasters visit the cells of a polygon given in metres after scaling it to cell units.
#pragma once

#include <cstdint>

#include "foundation/aku1.h"

class CPolyRegion {
public:
    // Copies the polygon scaled by `scale` and sets the bounding box (minima truncated
    // towards 0, maxima rounded up) and the scan to its lower-left cell. CErr 350 for fewer
    // than 3 points; 351 for a corner at negative cells, a coordinate that is not finite
    // or a box beyond 32-bit cells.
    void SetPolygon(const AV2& points, double scale);
    // True when a raster of nx x ny cells holds the box; CErr 352 for a negative size.
    bool CheckSize(int32_t nx, int32_t ny) const;
    // The next cell of the box inside the polygon (even-odd crossing rule), rows from
    // south to north, west to east within a row; false once the box has been passed.
    bool NextPointInsidePoly(int32_t& x, int32_t& y);

    AV2 points;
    int32_t xMin = 0, yMin = 0;
    int32_t xMax = -1, yMax = -1;
    int32_t curX = 0, curY = 0;
};
