/*
 * Rasterises rock-face polygons over a height model and sorts their cells into steep rock and
 * flatter forest. SetHeightMap must come first because it sizes and empties the grid; Build then
 * scans a polygon and writes through the current cell, and NextCell walks the filled cells back
 * out. One 16-bit number carries both class and height, so reading must remove the same offset
 * that building added.
 */
#include "gui/core/ShortMap.h"

#include <cmath>
#include <limits>

#include "gui/core/CheckedMath.h"
#include "gui/core/dhm_new_map_b.h"
#include "gui/core/tools_b.h"

CRockMap gRockMap;
CForestMap gForestMap;

namespace {

constexpr int32_t kForestOffset = 10000;

// A raised height that fits the 16-bit store (with the forest offset); CErr 1000 otherwise,
// since a wrapped value would read back as another height or the other class.
int16_t Store(double value)
{
    // Negated comparisons also refuse NaN, which would pass a plain out-of-range test.
    if (!(value >= std::numeric_limits<int16_t>::min() + 1.0) ||
        !(value <= std::numeric_limits<int16_t>::max()))
        ThrowErr(cErrShortMap, "ShortMap", __LINE__);
    return static_cast<int16_t>(value);
}

// trunc(h + shift + 0.5), one more when that lands below the terrain.
double Raised(double h, double shift)
{
    // With h 100.2 and shift 0, trunc(100.7) gives 100, below the terrain, so the result becomes
    // 101.
    double v = std::trunc(h + shift + 0.5);
    if (v < h)
        v += 1;
    return v;
}

} // namespace

void CShortRaster::SetGrid(double width, double height, double cell)
{
    if (!(width >= 10) || !(height >= 10) || !(cell >= 1))
        ThrowErr(cErrShortMap, "ShortMap", 16);
    // A width of 95 with cell 10 gives ceil(9.5) + 1 = 11 node columns. The product is tested as a
    // double, before a cast could overflow.
    const double nx = std::trunc(std::ceil(width / cell) + 1);
    const double ny = std::trunc(std::ceil(height / cell) + 1);
    if (nx * ny > static_cast<double>(std::numeric_limits<int32_t>::max()))
        ThrowErr(cErrShortMap, "ShortMap", 16);
    mSize.Set(static_cast<int32_t>(nx), static_cast<int32_t>(ny));
    mSize.cell = cell;
    mValues.assign(static_cast<size_t>(nx * ny), cEmpty);
    mReady = true;
    mCurrent = -1;
}

void CShortRaster::SetPolygon(const AV2& polygon)
{
    if (!mReady)
        ThrowErr(cErrShortMap, "ShortMap", 33);
    mRegion.SetPolygon(polygon, 1.0 / mSize.cell);
    if (!mRegion.CheckSize(mSize.nx, mSize.lastRow + 1))
        ThrowErr(cErrShortMap, "ShortMap", 36);
    mCurrent = -1;
}

bool CShortRaster::NextCellInside(CV2& point)
{
    int32_t i = 0, j = 0;
    if (!mRegion.NextPointInsidePoly(i, j))
        return false;
    // The box may reach the last node line; a cell outside the raster is never current.
    if (i >= mSize.nx || j > mSize.lastRow) {
        mCurrent = -1;
    } else {
        // Rows are stored north first while j counts from the south: with nx 11 and lastRow 10, i
        // 2 and j 3 give 2 + 7 * 11 = 79.
        mCurrent = i + (mSize.lastRow - j) * mSize.nx;
    }
    point = CV2{i * mSize.cell, j * mSize.cell};
    return true;
}

int16_t& CShortRaster::CurrentValue()
{
    if (mCurrent < 0 || static_cast<size_t>(mCurrent) >= mValues.size())
        ThrowCode(cCodeNoCell);
    return mValues[static_cast<size_t>(mCurrent)];
}

// Leaves index on the cell found, so the caller must advance it or get the same cell again.
bool CShortRaster::NextFilledCell(int32_t& index, double& x, double& y, int16_t& value) const
{
    if (index < 0)
        index = 0;
    while (static_cast<size_t>(index) < mValues.size() && mValues[static_cast<size_t>(index)] <= cEmpty)
        ++index;
    if (static_cast<size_t>(index) >= mValues.size())
        return false;
    value = mValues[static_cast<size_t>(index)];
    x = (index % mSize.nx) * mSize.cell;
    y = (mSize.lastRow - index / mSize.nx) * mSize.cell;
    return true;
}

void CRockMap::SetHeightMap(const CDhmNewMap* model)
{
    mHeightModel = model;
    // The sine of the limiting angle, comparable with the horizontal length of a unit normal: 100
    // percent is 45 degrees, about 0.707.
    mSlopeLimit = checked::Sin(checked::Atan(GetParameter(gParameterTable, "RockMinPercent") * 0.01));
    mSpacing = GetParameter(gParameterTable, "RockGrid");
    const RGridSize size = model->size();
    SetGrid((size.nx - 1) * size.cell, size.lastRow * size.cell, mSpacing);
}

// Cells of earlier polygons stay, since only SetGrid empties the raster; overlapping cells take
// the newest result.
void CRockMap::Build(const AV2& polygon)
{
    if (mHeightModel == nullptr)
        ThrowErr(cErrShortMap, "ShortMap", 99);
    if (!mShiftsRead) {
        mRockShift = GetParameter(gParameterTable, "RockHshift");
        mForestShift = GetParameter(gParameterTable, "RockHshiftForest");
        mShiftsRead = true;
    }
    SetPolygon(polygon);
    const double g = mHeightModel->cell();
    int64_t lastI = std::numeric_limits<int64_t>::min(), lastJ = lastI;
    double slope = 0.0;
    CV2 p;
    while (NextCellInside(p)) {
        if (mCurrent < 0)
            continue;
        const int64_t gi = static_cast<int64_t>(p.x / g);
        const int64_t gj = static_cast<int64_t>(p.y / g);
        // The normal is recomputed only on entering another height-model cell; the starting
        // sentinels force it for the first.
        if (gi != lastI || gj != lastJ) {
            const CV3 n = mHeightModel->SurfaceNormal(p.x, p.y);
            slope = checked::Sqrt(n.x * n.x + n.y * n.y);
            lastI = gi;
            lastJ = gj;
        }
        const double h = mHeightModel->ExactH(p.x, p.y);
        CurrentValue() = slope > mSlopeLimit ? Store(Raised(h, mRockShift))
                                             : Store(Raised(h, mForestShift) + kForestOffset);
    }
}

bool CRockMap::NextCell(CV3& point, bool& forest)
{
    double x = 0, y = 0;
    int16_t value = 0;
    if (!NextFilledCell(mNext, x, y, value))
        return false;
    // The threshold leaves room for forest below zero: a stored 9600 reads as forest at -400, a
    // stored 9500 as rock.
    forest = value > 9500;
    point = CV3{x, y, static_cast<double>(forest ? value - kForestOffset : value)};
    ++mNext;
    return true;
}
