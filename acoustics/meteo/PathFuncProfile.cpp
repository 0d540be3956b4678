// Path routines over the profile of a source-receiver pair (see PathFuncProfile.h).

#include "acoustics/meteo/PathFuncProfile.h"

#include "acoustics/MeteoList.h"
#include "terrain/profile/Groundsegmented.h"

void PointsOn(const AV2plus& path, const CGroundReliefSegmented& s, Atopo& points)
{
    PointsOn(path, s.mVtopo, s.mSrcNdx, s.mRcvNdx, points);
}

void LengthsAndHeigthsFrom(const CGroundReliefSegmented& s, const AV2plus& path,
                           const Aair& air, AHeightsGnd& pieces)
{
    // The order matters: the path is first laid over the profile points, and only those points are
    // then divided at the air table's bounds.
    Atopo on;
    PointsOn(path, s, on);
    Atopo layered;
    PointsIn(air, on, layered);
    pieces = HeightsGndFrom(layered);
}

uint8_t GetPropagationType(const CMeteoList& list, const CGroundReliefSegmented& relief,
                           int32_t angleIndex)
{
    Abyte indices;
    // Every profile point gives one index, in profile order, and mSrcNdx and mRcvNdx are not
    // applied; the list's choice of the first type 1 or 2 depends on this order.
    indices.reserve(relief.mVtopo.size());
    for (const PPtopo& p : relief.mVtopo)
        indices.push_back(p->GndDefIndex);
    return list.GetPropagationType(indices, angleIndex);
}
