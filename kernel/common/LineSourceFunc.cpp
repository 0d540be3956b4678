// Source records turned into point sources (see LineSourceFunc.h). The polyline walk is
// the plane-geometry library's (CalcPolySegDirs4, GetNextPoint): distances are path lengths
// in space from the first vertex.

#include "kernel/common/LineSourceFunc.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/Globals.h"
#include "foundation/MathChecks.h"
#include "foundation/aku5.h"
#include "terrain/DhmMap.h"
#include "terrain/KoordCheck.h"

namespace LineSourceFunc {

namespace {

// A new point source of the record with its result entries and the height not yet set.
RPointSource NewPoint(const RSourceInput& source, int32_t meteoSlots)
{
    RPointSource p;
    p.TerrainHeight = cHeightNotSet;
    p.SrcGroundIndex = source.SrcGroundIndex;
    p.GroundLift = source.VertShift;
    p.ResultsMeteo.resize(std::size_t(std::max(meteoSlots, 0)));
    return p;
}

// The point of a single-vertex record: all five coordinates of the vertex, no direction,
// weight 1; its ground lift only with a source-ground type other than the default.
RPointSource SingleVertexPoint(const RSourceInput& source, int32_t meteoSlots)
{
    RPointSource p = NewPoint(source, meteoSlots);
    p.Position = source.Polypoints.front();
    p.Direction = CV2{};
    p.WeightLength = 1.0;
    if (source.SrcGroundIndex == 0)
        p.GroundLift = 0.0;
    return p;
}

// The horizontal unit direction of a segment; (0, 0) for a vertical or empty one.
CV2 HorizontalDirection(const CV4& d)
{
    const double h = std::hypot(d.x, d.y);
    if (h == 0.0)
        return CV2{};
    return CV2{d.x / h, d.y / h};
}

RPointSource PointAt(const RSourceInput& source, int32_t meteoSlots, const CV3& at,
                     const CV4& direction, double weight)
{
    RPointSource p = NewPoint(source, meteoSlots);
    p.Position.x = at.x;
    p.Position.y = at.y;
    p.Position.z = at.z;
    p.Direction = HorizontalDirection(direction);
    p.WeightLength = weight;
    return p;
}

// A walk of `length` metres in steps of at least `step` must stay within 32-bit indices
// (and within memory): a tiny step on a long line is refused instead of exhausting memory.
void CheckPointCount(double length, double step, const char* routine)
{
    if (length / step >= double(std::numeric_limits<int32_t>::max()))
        ThrowRange(routine);
}

double HorizontalDistance(const CV3& a, const CV2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

int32_t SourceTypeOf(const RSourceInput& source)
{
    const bool allNegative =
        source.BridgeID < 0 && source.GalleryID < 0 && source.CutID < 0 && source.TunnelID < 0;
    const bool allZero =
        source.BridgeID == 0 && source.GalleryID == 0 && source.CutID == 0 && source.TunnelID == 0;
    const bool bridge = source.BridgeID > 0;
    const bool gallery = source.GalleryID > 0;
    const bool cut = source.CutID > 0;
    const bool tunnel = source.TunnelID > 0;
    const int holding = int(allNegative) + int(allZero) + int(bridge) + int(gallery) + int(cut) +
                        int(tunnel);
    if (holding > 1)
        throw ERangeError(msg1185.Text() + source.Name);
    if (holding == 0)
        throw ERangeError(msg1186.Text() + source.Name);
    if (allNegative)
        return cPlainLineSource;
    if (allZero)
        return cTrackOpen;
    if (bridge)
        return cTrackBridge;
    if (cut)
        return cTrackCut;
    if (tunnel)
        return cTrackTunnel;
    return cTrackGallery;
}

void MarkOffMap(const CKoordCheck& check, APointSources& points)
{
    for (RPointSource& p : points)
        p.OffMap = !check.IsInside_SR(float(p.Position.x), float(p.Position.y));
}

void SetTerrainHeights(const RSourceInput& source, const CDhmMap& terrain, APointSources& points)
{
    const bool onBridge = source.BridgeID > 0;
    for (RPointSource& p : points) {
        if (p.OffMap) {
            p.TerrainHeight = cHeightOffMap;
            if (onBridge)
                p.Position.v = cHeightOffMap;
            continue;
        }
        if (onBridge) {
            double deck = 0.0;
            if (FindHeightOn(source.BridgePoly, CV2{p.Position.x, p.Position.y}, deck)) {
                p.TerrainHeight = deck;
                continue;
            }
            LogWarning(gWarnCountFiles, Format(msg1187, {source.Name}));
        }
        p.TerrainHeight = terrain.ExactH(float(p.Position.x), float(p.Position.y));
    }
}

void DiscretiseLine(const RSourceInput& source, int32_t meteoSlots, bool keepTail, double spacing,
                    double maxDistance, bool centred, APointSources& points)
{
    // A spacing of 0 would place every point at the same distance, for ever.
    if (!(spacing > 0.0))
        ThrowRange("DiscretiseLine");
    points.clear();
    const AV5& line = source.Polypoints;
    if (line.empty())
        return;
    if (line.size() == 1) {
        points.push_back(SingleVertexPoint(source, meteoSlots));
        return;
    }
    double length = 0.0;
    const AV4 directions = CalcPolySegDirs4(line, length);
    CheckPointCount(std::min(length, maxDistance), spacing, "DiscretiseLine");
    int32_t segment = 0;
    double walked = 0.0;
    double lastDistance = 0.0;
    CV3 at;
    for (double d = centred ? spacing / 2.0 : 0.0;
         d <= maxDistance && GetNextPoint(line, directions, d, segment, walked, at);
         d += spacing) {
        points.push_back(PointAt(source, meteoSlots, at, directions[std::size_t(segment)], spacing));
        lastDistance = d;
    }
    if (points.empty())
        return;
    const double rest = length - lastDistance;
    if (keepTail) {
        points.back().WeightLength = rest;
        return;
    }
    if (centred || !(rest < spacing / 2.0))
        return;
    if (points.size() < 2)
        LogWarning(gWarnCountRemaining, Format(msg1188, {source.Name, length, spacing}));
    else
        points.pop_back();
}

void DiscretiseLineByDistance(const RSourceInput& source, const CV2& receiver,
                              int32_t meteoSlots, APointSources& points, double factor,
                              double lower, double upper)
{
    // A lower limit of 0 gives a point at the receiver the step 0: the walk would stand still.
    if (!(lower > 0.0) || !(upper >= lower))
        ThrowRange("DiscretiseLineByDistance");
    points.clear();
    const AV5& line = source.Polypoints;
    if (line.empty())
        return;
    if (line.size() == 1) {
        points.push_back(SingleVertexPoint(source, meteoSlots));
        return;
    }
    double length = 0.0;
    const AV4 directions = CalcPolySegDirs4(line, length);
    CheckPointCount(length, lower, "DiscretiseLineByDistance");
    int32_t segment = 0;
    double walked = 0.0;
    CV3 at;
    for (double d = 0.0; GetNextPoint(line, directions, d, segment, walked, at);) {
        // std::min/std::max also turn a NaN step into the upper limit.
        const double step = std::max(lower, std::min(upper, factor * HorizontalDistance(at, receiver)));
        points.push_back(PointAt(source, meteoSlots, at, directions[std::size_t(segment)], step));
        d += step;
    }
    if (points.empty())
        return;
    const CV5& last = line.back();
    const CV3 p{points.back().Position.x, points.back().Position.y, 0.0};
    points.back().WeightLength = HorizontalDistance(p, CV2{last.x, last.y});
}

void SplitLineSource(const RSourceInput& source, bool keepTail, const CDhmMap& terrain,
                     APointSources& points, double sourceHeight, const CKoordCheck& check,
                     double spacing)
{
    const int32_t kind = SourceTypeOf(source);
    points.clear();
    if (kind == cTrackTunnel)
        return;
    DiscretiseLine(source, 1, keepTail, spacing, 1000000.0, false, points);
    MarkOffMap(check, points);
    SetTerrainHeights(source, terrain, points);
    if (kind == cPlainLineSource)
        return;
    const double z = sourceHeight >= 0.0 ? sourceHeight : cDefaultTrackHeight;
    for (RPointSource& p : points)
        p.Position.z = z;
}

void SplitLineSources(const ASourceInput& sources, bool keepTail, const CDhmMap& terrain,
                      std::vector<APointSources>& points, double sourceHeight,
                      const CKoordCheck& check, double spacing)
{
    points.assign(sources.size(), APointSources{});
    for (std::size_t i = 0; i < sources.size(); ++i)
        SplitLineSource(sources[i], keepTail, terrain, points[i], sourceHeight, check, spacing);
}

} // namespace LineSourceFunc
