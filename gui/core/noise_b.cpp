/*
 * Scales a polygon to cell units and hands out, one per call, the cells of its bounding box that
 * lie inside it. SetPolygon fills the points, the box and the scan position, and CheckSize
 * compares that box with a raster. NextPointInsidePoly resumes at curX, curY, so calling
 * SetPolygon again restarts the scan. Before the first SetPolygon the box is empty and the scan
 * returns false at once.
 */
#include "gui/core/noise_b.h"

#include <cmath>
#include <limits>

#include "foundation/aku5.h"
#include "gui/core/base_b.h"

namespace {

// The integer of a box corner; false when it is not finite or beyond 32 bits (the scan
// steps one past the last row, so the largest value is kept free).
bool ToCell(double value, int32_t& cell)
{
    if (!std::isfinite(value) || value < std::numeric_limits<int32_t>::min() ||
        value >= std::numeric_limits<int32_t>::max())
        return false;
    cell = static_cast<int32_t>(value);
    return true;
}

} // namespace

void CPolyRegion::SetPolygon(const AV2& polygon, double scale)
{
    if (polygon.size() < 3)
        ThrowErr(cErrRegionPoints, "noise_b", __LINE__);
    points = polygon;
    double loX = points[0].x * scale, loY = points[0].y * scale;
    double hiX = loX, hiY = loY;
    for (CV2& p : points) {
        p.x *= scale;
        p.y *= scale;
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            ThrowErr(cErrRegionNegative, "noise_b", __LINE__);
        loX = std::min(loX, p.x);
        loY = std::min(loY, p.y);
        hiX = std::max(hiX, p.x);
        hiY = std::max(hiY, p.y);
    }
    // Truncation moves towards 0, so a minimum of -0.5 becomes cell 0 and passes, while -1.2
    // becomes -1 and throws.
    if (!ToCell(std::trunc(loX), xMin) || !ToCell(std::trunc(loY), yMin) ||
        !ToCell(std::ceil(hiX), xMax) || !ToCell(std::ceil(hiY), yMax) || xMin < 0 || yMin < 0)
        ThrowErr(cErrRegionNegative, "noise_b", __LINE__);
    curX = xMin;
    curY = yMin;
}

bool CPolyRegion::CheckSize(int32_t nx, int32_t ny) const
{
    if (nx < 0 || ny < 0)
        ThrowErr(cErrRegionRaster, "noise_b", __LINE__);
    return nx >= xMax && ny >= yMax;
}

bool CPolyRegion::NextPointInsidePoly(int32_t& x, int32_t& y)
{
    if (curY > yMax)
        return false;
    for (;;) {
        const bool inside = IsInsidePolygon(points, curX, curY);
        x = curX;
        y = curY;
        if (curX >= xMax) {
            curX = xMin;
            ++curY;
            // Past the last row, the verdict still belongs to the cell just written to x and y.
            if (curY > yMax)
                return inside;
        } else {
            ++curX;
        }
        if (inside)
            return true;
    }
}
