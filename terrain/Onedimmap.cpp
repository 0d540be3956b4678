// Raster over a map rectangle in centimetres (see Onedimmap.h).

#include "terrain/Onedimmap.h"

#include "catalogues/LanguageCommon.h"

namespace {

[[noreturn]] void ThrowMapRange(const char* what)
{
    throw ERangeError(msgErrInProc.Text() + what);
}

// ceil(a / b) for a >= 0, b > 0.
int64_t CeilDiv(int64_t a, int64_t b)
{
    return (a + b - 1) / b;
}

} // namespace

void CShortMap::InitRectangle(int32_t width, int32_t height, int32_t cellSize)
{
    if (width < 10 || height < 10 || cellSize <= 0)
        ThrowMapRange("CShortMap.InitRectangle");
    mScale.Init(CeilDiv(width, cellSize) + 1, CeilDiv(height, cellSize) + 1, cellSize);
    mInitialised = true;
}

void CShortMap::SetPolygon(const AV2& polygon)
{
    if (!mInitialised)
        ThrowMapRange("CShortMap.SetPolygon");
    mRegion.SetPolygon(polygon, NodesPerMetre());
    if (!mRegion.CheckSize(mScale.nx, mScale.ny))
        ThrowMapRange("CShortMap.SetPolygon CheckSize.");
}

bool CShortMap::NextPointInPolygon(CV2& p, int64_t& index)
{
    int32_t ix = 0;
    int32_t iy = 0;
    while (mRegion.NextPointInsidePoly(ix, iy)) {
        // The size check admits the box's east and north lines, which the crossing rule
        // never takes as inside; a node there would index outside the user's array, so it
        // is passed over rather than returned.
        if (ix >= mScale.nx || iy >= mScale.ny)
            continue;
        index = mScale.Index1d(ix, iy);
        p = CV2{ix * static_cast<double>(mScale.cellSize) / 100.0,
                iy * static_cast<double>(mScale.cellSize) / 100.0};
        return true;
    }
    return false;
}

bool CShortMap::IsInsidePolygon(double x, double y) const
{
    const double f = NodesPerMetre();
    return mRegion.IsInsidePolygon(x * f, y * f);
}

void CShortMap::Reverse(int64_t index, double& x, double& y) const
{
    int64_t ix = 0;
    int64_t iy = 0;
    mScale.IndexXY(index, ix, iy);
    x = ix * static_cast<double>(mScale.cellSize) / 100.0;
    y = iy * static_cast<double>(mScale.cellSize) / 100.0;
}
