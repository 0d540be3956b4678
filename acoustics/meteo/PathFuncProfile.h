// The path routines over the vertical profile of a source-receiver pair: the points of a
// path above the profile between the pair's source and receiver indices, the pieces of a
// path per meteo layer, and the propagation type of a meteo situation along the profile.
// They read the profile object only; each calculation job passes its own.
#pragma once

#include <cstdint>

#include "acoustics/sited/PathFunc.h"

class CGroundReliefSegmented;
class CMeteoList;

// The path's points above the profile points from the relief's source index to its
// receiver index (see PointsOn over profile points). ERangeError when those indices do not
// lie in the profile in that order.
void PointsOn(const AV2plus& path, const CGroundReliefSegmented& s, Atopo& points);

// The path cut by the profile points and the bounds of the air table: one piece per point,
// with its height above ground, ground type and layer and the length to the next point.
// ERangeError for an empty air table.
void LengthsAndHeigthsFrom(const CGroundReliefSegmented& s, const AV2plus& path,
                           const Aair& air, AHeightsGnd& pieces);

// The propagation type of wind angle `angleIndex` along the relief's current profile: the
// first type 1 or 2 of the ground types met from the source end; 0 when none. ERangeError
// for a ground type beyond the list's profiles or an angle index outside 0..71.
uint8_t GetPropagationType(const CMeteoList& list, const CGroundReliefSegmented& relief,
                           int32_t angleIndex);
