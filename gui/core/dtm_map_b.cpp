/*
 * Runs the same height model on a CDtmMap, which the constructor places in the base's mMap, so the
 * inherited queries work unchanged.
 */
#include "gui/core/dtm_map_b.h"

#include <cmath>

#include "platform/FdStreamBuf.h"
#include "platform/Paths.h"
#include "terrain/DtmMap.h"

CAsciiGridMap::CAsciiGridMap() : CDhmNewMap(std::make_unique<CDtmMap>())
{
}

bool CAsciiGridMap::IsAsciiGrid(const std::string& fileName)
{
    platform::CSharedFileStream in;
    std::string word;
    // A file that can't be opened or is empty gives false; the first word must match exactly, in
    // lower case.
    return in.Open(platform::FindInputFile(fileName), platform::ESharedOpen::Read) && (in >> word) &&
           word == "ncols";
}

void CAsciiGridMap::Read(const std::string& fileName)
{
    mMap->LoadFile(fileName);
}

void CAsciiGridMap::ReplaceNoData()
{
    mMap->ConvertNoDataValues();
}

int32_t CAsciiGridMap::Create(double west, double north, double east, double south, double value)
{
    // Sides need not be multiples of the cell: 3 m gives trunc(2.5) = 2 nodes.
    if (!(std::trunc((east - west) / 2.0 + 1) > 0) || !(std::trunc((north - south) / 2.0 + 1) > 0))
        ThrowErr(cErrDhmCount, "dtm_map_b", __LINE__);
    mMap->CreateMap(west, north, east, south, value, 2.0);
    return mMap->Ny();
}

double CAsciiGridMap::minHeight() const
{
    // The unchecked cast relies on the constructor having supplied a CDtmMap.
    return static_cast<const CDtmMap&>(*mMap).MinHeight;
}

double CAsciiGridMap::maxHeight() const
{
    return static_cast<const CDtmMap&>(*mMap).MaxHeight;
}
