// A polygon as a region of an integer raster: bounding box in whole nodes, the even-odd
// inside test and the row-by-row walk over the inside nodes.

#include "foundation/MapRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/aku5.h"
#include "catalogues/LanguageCommon.h"

namespace {

[[noreturn]] void ThrowSetPolygon()
{
    throw ERangeError(msgErrInProc.Text() + "CSetMapRegion.SetPolygon");
}

// A node coordinate from floor or ceiling. The walk steps one node past the box, so the
// largest node must leave room for that step; a NaN or a value beyond is refused before it
// becomes an integer.
int32_t NodeOf(double rounded)
{
    constexpr double largest = static_cast<double>(std::numeric_limits<int32_t>::max() - 1);
    constexpr double smallest = static_cast<double>(std::numeric_limits<int32_t>::min());
    if (!(rounded >= smallest && rounded <= largest))
        ThrowSetPolygon();
    return static_cast<int32_t>(rounded);
}

} // namespace

void CSetMapRegion::SetPolygon(const AV2& polygon, double scale)
{
    if (polygon.size() < 3)
        ThrowSetPolygon();
    AV2 scaled = polygon;
    if (scale != 1.0) {
        for (CV2& v : scaled)
            v = CV2{v.x * scale, v.y * scale};
    }
    int32_t xMin = NodeOf(std::floor(scaled[0].x));
    int32_t yMin = NodeOf(std::floor(scaled[0].y));
    int32_t xMax = xMin;
    int32_t yMax = yMin;
    for (const CV2& v : scaled) {
        xMin = std::min(xMin, NodeOf(std::floor(v.x)));
        yMin = std::min(yMin, NodeOf(std::floor(v.y)));
        xMax = std::max(xMax, NodeOf(std::ceil(v.x)));
        yMax = std::max(yMax, NodeOf(std::ceil(v.y)));
    }
    if (xMin < 0 || yMin < 0)
        ThrowSetPolygon();
    mPolygon = std::move(scaled);
    mXmin = xMin;
    mYmin = yMin;
    mXmax = xMax;
    mYmax = yMax;
    mScanX = mXmin;
    mScanY = mYmin;
}

bool CSetMapRegion::IsInsidePolygon(double x, double y) const
{
    if (!(mXmin < x && x < mXmax && mYmin < y && y < mYmax))
        return false;
    return ::IsInsidePolygon(mPolygon, x, y);
}

bool CSetMapRegion::NextPointInsidePoly(int32_t& ix, int32_t& iy)
{
    while (mScanY <= mYmax) {
        // The crossing rule of the plane geometry, without the box test.
        const bool inside = ::IsInsidePolygon(mPolygon, mScanX, mScanY);
        ix = mScanX;
        iy = mScanY;
        // SetPolygon keeps mXmax and mYmax below the largest int32, so these steps cannot
        // overflow.
        if (mScanX < mXmax) {
            ++mScanX;
        } else {
            mScanX = mXmin;
            ++mScanY;
        }
        if (inside)
            return true;
    }
    return false;
}

bool CSetMapRegion::CheckSize(int32_t nx, int32_t ny) const
{
    if (nx < 0 || ny < 0)
        throw ERangeError(msgErrInProc.Text() + "CSetMapRegion.CheckSize");
    return nx >= mXmax && ny >= mYmax;
}
