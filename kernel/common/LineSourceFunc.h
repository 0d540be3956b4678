// Source records turned into point sources: the kind of track structure a record runs on,
// point sources along its polyline at a fixed spacing or at a spacing growing with the
// distance to a receiver, the off-map flags and the terrain (or bridge-deck) heights.
// Coordinates are relative to the terrain model's origin, lengths in m. Stateless; warnings go
// to the run log under the global lock, so job threads may call every routine.
#pragma once

#include <cstdint>
#include <vector>

#include "acoustics/sited/Inputssource.h"
#include "foundation/aku1.h"
#include "terrain/Groundsegrelief.h"

class CDhmMap;
class CKoordCheck;

namespace LineSourceFunc {

// Kinds of source records by their structure references.
enum : int32_t {
    cPlainLineSource = 0,
    cTrackOpen = 1,
    cTrackBridge = 2,
    cTrackCut = 3,
    cTrackTunnel = 4,
    cTrackGallery = 5
};

// Terrain heights of point sources before they are set and off the map.
inline constexpr double cHeightNotSet = -2999.0;
inline constexpr double cHeightOffMap = -3001.0;
// Height above the track of track sources when no source height is given.
inline constexpr double cDefaultTrackHeight = 0.65;

// The kind of the record: all four references negative 0, all 0 1, else the one structure
// with a positive reference (bridge 2, cut 3, tunnel 4, gallery 5). ERangeError msg1185 when
// more than one applies, msg1186 when none does (both followed by the source name).
int32_t SourceTypeOf(const RSourceInput& source);

// Sets each point's off-map flag from the coordinate check's source-receiver extent.
void MarkOffMap(const CKoordCheck& check, APointSources& points);

// Terrain heights of the points: off-map points -3001; others the terrain model's height, or
// on a bridge record the deck's height above the point (a point the deck does not cover
// keeps the terrain height, with warning msg1187). Bridge points off the map get -3001 as
// their fifth coordinate too.
void SetTerrainHeights(const RSourceInput& source, const CDhmMap& terrain, APointSources& points);

// Points every `spacing` metres along the polyline (from spacing/2 when centred), up to
// `maxDistance`, each standing for `spacing` metres, with `meteoSlots` result entries and
// the height not set. A single vertex gives one point of weight 1. With `keepTail` the last
// point stands for the rest of the line; otherwise a non-centred line whose last point lies
// less than half a spacing before its end drops that point, or keeps it with warning msg1188
// when it is the only one. ERangeError for a spacing not above 0 or more points than 32-bit
// indices reach.
void DiscretiseLine(const RSourceInput& source, int32_t meteoSlots, bool keepTail, double spacing,
                    double maxDistance, bool centred, APointSources& points);

// Points from the start of the polyline, each step `factor` times the point's horizontal
// distance to the receiver, held between `lower` and `upper`; a point's weight is its step,
// the last point's its horizontal distance to the last vertex. A single vertex gives one
// point of weight 1. ERangeError for a lower limit not above 0, an upper limit below the
// lower one, or more points than 32-bit indices reach.
void DiscretiseLineByDistance(const RSourceInput& source, const CV2& receiver,
                              int32_t meteoSlots, APointSources& points, double factor,
                              double lower, double upper);

// Point sources of one record for the reflection calculations: none for a tunnel; else the
// points every `spacing` metres with one result entry, marked off the map and given their
// heights; on track structures (kinds 1, 2, 3, 5) each point's z becomes `sourceHeight`, or
// 0.65 m when it is negative. Errors of SourceTypeOf and DiscretiseLine.
void SplitLineSource(const RSourceInput& source, bool keepTail, const CDhmMap& terrain,
                     APointSources& points, double sourceHeight, const CKoordCheck& check,
                     double spacing);

// SplitLineSource for every record, in record order.
void SplitLineSources(const ASourceInput& sources, bool keepTail, const CDhmMap& terrain,
                      std::vector<APointSources>& points, double sourceHeight,
                      const CKoordCheck& check, double spacing);

} // namespace LineSourceFunc
