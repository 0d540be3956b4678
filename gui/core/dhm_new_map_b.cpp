/*
 * Forwards loading, creation and height lookups to one library map owned through mMap, and works
 * out surface normals itself from the stored heights. Read or Create fills the map; the queries
 * then take its sides, cell and heights afresh, so no copy here can go stale. A derived class can
 * pass another kind of map to the protected constructor and keep the same queries.
 */
#include "gui/core/dhm_new_map_b.h"

#include <algorithm>
#include <cmath>

#include "terrain/DhmMap.h"

namespace {

constexpr double kOldFrameX = 2000000.0;
constexpr double kOldFrameY = 1000000.0;

// Truncation drops the fraction towards zero, so 600025.9 passes as 600025 while 600030 fails.
bool MultipleOf25(double side)
{
    return static_cast<int64_t>(std::trunc(side)) % 25 == 0;
}

} // namespace

CDhmNewMap::CDhmNewMap() : CDhmNewMap(std::make_unique<CDhmMap>())
{
}

CDhmNewMap::CDhmNewMap(std::unique_ptr<CDhmMap> map) : mMap(std::move(map))
{
    mMap->SwitchLoggerOff();
}

// Defaulted here because unique_ptr needs the complete CDhmMap to delete it, and the header only
// declares that class.
CDhmNewMap::~CDhmNewMap() = default;

void CDhmNewMap::Read(const std::string& fileName)
{
    mMap->LoadFile(fileName);
}

bool CDhmNewMap::ConvertFrame(double& x, double& y) const
{
    // Both coordinates must exceed the offsets; a point with just one above them counts as old
    // frame.
    const bool pointNew = x > kOldFrameX && y > kOldFrameY;
    if (pointNew && !isNewFrame()) {
        x -= kOldFrameX;
        y -= kOldFrameY;
        return true;
    }
    if (!pointNew && isNewFrame()) {
        x += kOldFrameX;
        y += kOldFrameY;
        return true;
    }
    return false;
}

void CDhmNewMap::DisableHalfCellShift()
{
    mMap->SetToCornerCoordinates();
}

void CDhmNewMap::ReplaceNoData()
{
}

int32_t CDhmNewMap::Create(double west, double north, double east, double south, double value)
{
    if (!MultipleOf25(west))
        ThrowErr(cErrDhmExtentFirst, "dhm_new_map_b", __LINE__);
    if (!MultipleOf25(north))
        ThrowErr(cErrDhmExtentFirst + 1, "dhm_new_map_b", __LINE__);
    if (!MultipleOf25(east))
        ThrowErr(cErrDhmExtentFirst + 2, "dhm_new_map_b", __LINE__);
    if (!MultipleOf25(south))
        ThrowErr(cErrDhmExtentLast, "dhm_new_map_b", __LINE__);
    // Counts include both end nodes: 50 m gives 3, while -25 m gives 0 and is refused.
    if (!(std::trunc((east - west) / 25.0 + 1) > 0) || !(std::trunc((north - south) / 25.0 + 1) > 0))
        ThrowErr(cErrDhmCount, "dhm_new_map_b", __LINE__);
    mMap->CreateMap(west, north, east, south, value, 25.0);
    return mMap->Ny();
}

double CDhmNewMap::ExactH(double x, double y) const
{
    double h = 0.0;
    if (!mMap->ExactHd(CV2{mMap->W + x, mMap->S + y}, h))
        ThrowErr(cErrDhmOutside, "dhm_new_map_b", __LINE__);
    return h;
}

CV3 CDhmNewMap::SurfaceNormal(double x, double y) const
{
    const int32_t nx = mMap->Nx();
    const int32_t ny = mMap->Ny();
    // Two nodes each way keep the upper clamp bound nx - 2 from falling below 0.
    if (nx < 2 || ny < 2 || !std::isfinite(x) || !std::isfinite(y))
        ThrowErr(cErrDhmOutside, "dhm_new_map_b", __LINE__);
    const double c = mMap->Cell;
    // Points on and beyond the east and north node lines take the edge cell.
    const int64_t ci = std::clamp<int64_t>(static_cast<int64_t>(std::clamp(x / c, -1.0, double(nx))), 0, nx - 2);
    // Clamping as double first keeps a huge quotient from overflowing the integer cast. With ny =
    // 5, a quotient of 7.3 becomes 5, then row 3.
    const int64_t cj = std::clamp<int64_t>(static_cast<int64_t>(std::clamp(y / c, -1.0, double(ny))), 0, ny - 2);
    const AReal& h = *mMap->Heights;
    // Rows are stored from the north: with ny = 4, j = 0 reads stored row 3.
    const auto at = [&](int64_t i, int64_t j) { return h[static_cast<size_t>(i + (ny - 1 - j) * int64_t(nx))]; };
    const double z00 = at(ci, cj), z10 = at(ci + 1, cj), z11 = at(ci + 1, cj + 1), z01 = at(ci, cj + 1);
    // Each horizontal part is the mean drop across the cell. With c = 25, west nodes at 100 and
    // east nodes at 125 give (-25, 0, 25) before scaling, leaning west.
    return UnitVectorV3(CV3{(z00 + z01 - z10 - z11) / 2, (z00 + z10 - z01 - z11) / 2, c});
}

CV2 CDhmNewMap::ToLocal(const CV2& p) const
{
    return CV2{p.x - mMap->W, p.y - mMap->S};
}

CV2 CDhmNewMap::ToWorld(const CV2& p) const
{
    return CV2{p.x + mMap->W, p.y + mMap->S};
}

const AReal& CDhmNewMap::heights() const
{
    return *mMap->Heights;
}

RGridSize CDhmNewMap::size() const
{
    RGridSize s;
    s.nx = mMap->Nx();
    s.lastRow = mMap->Ny() - 1;
    s.cell = mMap->Cell;
    return s;
}

double CDhmNewMap::west() const { return mMap->W; }
double CDhmNewMap::north() const { return mMap->N; }
double CDhmNewMap::east() const { return mMap->O; }
double CDhmNewMap::south() const { return mMap->S; }
double CDhmNewMap::cell() const { return mMap->Cell; }
double CDhmNewMap::halfShift() const { return mMap->CellCentre ? mMap->Wh - mMap->W : 0.0; }
bool CDhmNewMap::isNewFrame() const { return mMap->LV95; }
