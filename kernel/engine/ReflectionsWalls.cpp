// Reflections at buildings and walls: parameters, point sources and receivers, relevance of
// the obstacles, polygons, surfaces and their patches, and the surface-surface links.

#include "kernel/engine/ReflectionsWalls.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "acoustics/DremoRecords.h"
#include "acoustics/Freqs.h"
#include "acoustics/RunLog.h"
#include "acoustics/sited/Inputsreceiver.h"
#include "acoustics/sited/Inputssource.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "base/Numbers.h"
#include "foundation/Log.h"
#include "foundation/WriteLine.h"
#include "foundation/aku5.h"
#include "kernel/common/DremoResults.h"
#include "kernel/common/LineSourceFunc.h"
#include "kernel/common/ProgressCounter.h"
#include "terrain/DhmMap.h"
#include "terrain/Dxfmap.h"
#include "terrain/Dxfmapwalls.h"
#include "terrain/KoordCheck.h"

namespace {

// Reads a parameter that must be present. A missing key ends in an exception naming it, so no
// calculation starts on a default value.
template <class T>
T Required(CFileValues& params, const char* key)
{
    T value{};
    if (!params.Search(key, value))
        throw EInOutError(Format(msgParamLacks, {key}));
    return value;
}

// A spacing or size that is not above 0 would make an empty patch grid, a division by zero
// or a split that never ends: refused like the other parameter errors.
double Positive(CFileValues& params, const char* key)
{
    const double value = Required<double>(params, key);
    // The negated comparison also refuses a value that is not a number.
    if (!(value > 0))
        throw EInOutError(msgErrInProc.Text() + "CReflectionsWalls: " + key);
    return value;
}

double PlanDistance(const CV3s& a, const CV3s& b)
{
    return std::hypot(double(b.x) - a.x, double(b.y) - a.y);
}

// Centre of an upright face from its lower start, lower end and upper start corner. The corners c1
// and c3 lie on a diagonal, so their mean height is the centre even on sloping ground: with base
// heights 0 and 2 and a face height of 3 it is (2 + 3) / 2 = 2.5.
CV3s Mid(const CV3s& c0, const CV3s& c1, const CV3s& c3)
{
    return CV3s{static_cast<float>((double(c0.x) + c1.x) / 2),
                static_cast<float>((double(c0.y) + c1.y) / 2),
                static_cast<float>((double(c1.z) + c3.z) / 2)};
}

} // namespace

uint16_t WholeMetres(double d)
{
    // 16-bit whole metres: larger distances are stored as the largest word; such pairs fail
    // the coupling tests anyway.
    if (!(d < 65535))
        return 65535;
    // In the default rounding mode halves go to the even number, so 2.5 becomes 2 and 3.5 becomes
    // 4. A value that is not a number has already left as 65535.
    const double r = std::nearbyint(d);
    return r < 0 ? 0 : static_cast<uint16_t>(r);
}

CReflectionsWalls::CReflectionsWalls(CProgressCounter& progress, const CFreqs& freqs,
                                     const CFileNameProcessing& names, CDhmMap& terrain,
                                     CdxfMap& buildings, CdxfMapWalls& walls,
                                     CGroundMap& groundMap, const CKoordCheck& check,
                                     CSourceInputs& sources, CReceivInputs& receivers)
    : CReflectionsWalls(progress, freqs, names, terrain, buildings, walls, groundMap, check,
                        sources, receivers, true)
{
}

// Reads and checks all parameters before any geometry is built, so a bad parameter file fails
// here. The references are only stored, so the objects behind them must outlive this one.
CReflectionsWalls::CReflectionsWalls(CProgressCounter& progress, const CFreqs& freqs,
                                     const CFileNameProcessing& names, CDhmMap& terrain,
                                     CdxfMap& buildings, CdxfMapWalls& walls,
                                     CGroundMap& groundMap, const CKoordCheck& check,
                                     CSourceInputs& sources, CReceivInputs& receivers,
                                     bool readPointSpacing)
    : mProgress(progress),
      mFreqs(freqs),
      mNames(names),
      mTerrain(terrain),
      mBuildings(buildings),
      mWalls(walls),
      mGroundMap(groundMap),
      mCheck(check),
      mSources(sources),
      mReceivers(receivers)
{
    CFileValues& p = Params();
    mTransitionFrequency = Required<double>(p, "ReflUebergangsFrequenz");
    if (!p.Search("LogSize", mLogSize))
        throw EInOutError("LogSize fehlt im Parameterfile");
    const int32_t bands = static_cast<int32_t>(mFreqs.mF.size());
    // The index of the first band at or above the transition frequency. With bands of 63, 125, 250
    // and 500 Hz and a transition at 200 Hz it is 2; if no band reaches the transition it stays at
    // the band count. ProgressTotal counts its steps from this index.
    mTransitionBand = bands;
    for (int32_t i = 0; i < bands; ++i)
        if (mFreqs.mF[static_cast<std::size_t>(i)] >= mTransitionFrequency) {
            mTransitionBand = i;
            break;
        }
    RunLogLine(mTransitionBand == 0 ? msg1374.Text()
                                    : mTransitionBand < bands ? msg1376.Text() : msg1375.Text());
    mSpacingFactorCoherent = Positive(p, "ReflSpacingFactorKohaerent");
    const double spacing = Positive(p, "ReflSpacingInkohaerent");
    // The patch side is twice the spacing and the minimum distance a third of that side: a spacing
    // of 1.5 m gives patches of 3 m and a minimum of 1 m.
    mPatchSideIncoherent = 2 * spacing;
    mMinDistIncoherent = mPatchSideIncoherent / 3;
    mIterations = Required<int32_t>(p, "ReflIterationsWalls");
    // A virtual call made here would not reach a variant's override yet: a variant with its
    // own spacing sets it after this constructor, and its parameter file needs no such key.
    if (readPointSpacing)
        CReflectionsWalls::ReadPointSpacing();
    mTrainBody = Required<bool>(p, "ReflZugskoerper");
    mMaxDistance = Required<double>(p, "MaxDistance");
    mMaxDistance2 = mMaxDistance * mMaxDistance;
    mReflMaxDist = Required<double>(p, "ReflMaxDist");
    if (mReflMaxDist > mMaxDistance)
        throw EInOutError("ReflMaxDist muss <= MaxDistance sein");
    mReflMaxDist2 = mReflMaxDist * mReflMaxDist;
    // A reflecting object may lie up to ReflMaxDist from the source and just as far from the
    // receiver, so the two can be at most twice that distance apart. ReceiverNearSources uses this
    // value.
    mReflMaxDistDouble = 2 * mReflMaxDist;
    mReflLimit = Required<double>(p, "ReflLimit");
    mSourceConst = Required<double>(p, "SourceConst");
    mPlotRelief = Required<int32_t>(p, "PlotRelief");
    mLogVisibility = Required<bool>(p, "ReflLogVisibility");
    mMaxSegHoriz = Positive(p, "ReflMaxWallSegmentHoriz");
    mMaxSegVert = Positive(p, "ReflMaxWallSegmentVert");
    // The largest wall segment must hold at least three spacings, which is one and a half patch
    // sides: with a spacing of 2 m, limits below 6 m are refused.
    if (3 * spacing > mMaxSegHoriz)
        throw EInOutError(msg1522.Text());
    if (3 * spacing > mMaxSegVert)
        throw EInOutError(msg1523.Text());
    // The lists of point sources, receivers, polygons and surfaces count from 1, and entry 0 is a
    // placeholder. Each rebuild has to put this placeholder back, or all stored indexes would be
    // off by one.
    mQ.assign(1, RPointSourceEntry{});
    mRcv.assign(1, R_r{});
    mPoly.assign(1, polygon_r{});
    mSurf.assign(1, flaeche_r{});
}

CReflectionsWalls::~CReflectionsWalls() = default;

// Gives access to the parameter file and throws if none is attached, so that callers can use the
// reference without a test of their own.
CFileValues& CReflectionsWalls::Params() const
{
    if (mNames.mValues == nullptr)
        throw EInOutError(Format(msgParamLacks, {"ReflUebergangsFrequenz"}));
    return *mNames.mValues;
}

// Kept apart from the constructor because a variant with its own spacing does not need this key in
// its parameter file.
void CReflectionsWalls::ReadPointSpacing()
{
    mPointSpacing = Positive(Params(), "LineSourcePointsDistREFLECT");
}

// ---------------------------------------------------------------------------------------
// Point sources and receivers.

void CReflectionsWalls::StorePointSources(const APointSources& points, int32_t source)
{
    mQ.assign(1, RPointSourceEntry{});
    for (const RPointSource& p : points) {
        // Points off the map are left out, so the numbering in this list can differ from that in
        // the split source.
        if (p.OffMap)
            continue;
        RPointSourceEntry e;
        e.x = static_cast<float>(p.Position.x);
        e.y = static_cast<float>(p.Position.y);
        // Heights are stored as absolute values, terrain plus height above ground, to match the
        // receivers and surfaces.
        e.z = static_cast<float>(p.TerrainHeight + p.Position.z);
        e.weight = static_cast<float>(p.WeightLength);
        e.srcIndex = source;
        mQ.push_back(e);
    }
}

// Replaces the point list with the points of one source. Only one source is held at a time, so
// this must run before each step that works with the points of a source. An index outside the
// source list leaves just the placeholder, and CalculateSource then produces no results.
void CReflectionsWalls::MakePointSources(int32_t source)
{
    mQ.assign(1, RPointSourceEntry{});
    if (source < 0 || static_cast<std::size_t>(source) >= mSources.Sources.size())
        return;
    APointSources points;
    LineSourceFunc::SplitLineSource(mSources.Sources[static_cast<std::size_t>(source)], true,
                                    mTerrain, points, -1, mCheck, mPointSpacing);
    StorePointSources(points, source);
}

// Tells whether a source line lies close enough for a reflection path to this receiver. The
// distance is taken in plan. An unknown receiver or an empty source list gives false.
bool CReflectionsWalls::ReceiverNearSources(int32_t receiver) const
{
    const auto& receivers = mReceivers.Receivers;
    if (receiver < 0 || static_cast<std::size_t>(receiver) >= receivers.size() ||
        mSources.Sources.empty())
        return false;
    const RReceivInput& r = receivers[static_cast<std::size_t>(receiver)];
    for (const RSourceInput& s : mSources.Sources)
        if (DistToPolyLine(CV2{r.X, r.Y}, s.Polypoints) <= mReflMaxDistDouble)
            return true;
    return false;
}

// An obstacle point matters if it lies within ReflMaxDist, in plan, of at least one source line or
// one receiver. The height is not considered.
bool CReflectionsWalls::PointIsRelevant(double x, double y, double /*z*/) const
{
    for (const RSourceInput& s : mSources.Sources)
        if (DistToPolyLine(CV2{x, y}, s.Polypoints) <= mReflMaxDist)
            return true;
    for (const RReceivInput& r : mReceivers.Receivers)
        if (std::hypot(r.X - x, r.Y - y) <= mReflMaxDist)
            return true;
    return false;
}

// One relevant vertex keeps the whole object. The distances are taken at the vertices, so a
// polyline without vertices is not relevant, nor is any object when there are neither sources nor
// receivers.
bool CReflectionsWalls::ObjectIsRelevant(const CdxfMap& map, int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= map.mPolylines.size() ||
        (mReceivers.Receivers.empty() && mSources.Sources.empty()))
        return false;
    for (const CV5b& v : map.mPolylines[static_cast<std::size_t>(index)].Vertices)
        if (PointIsRelevant(v.x, v.y, v.z))
            return true;
    return false;
}

// Drops obstacles that are too far away to reflect. This has to come before BuildPolygons, because
// polygons and surfaces keep indexes into these lists, and a later deletion would make them point
// at other objects.
void CReflectionsWalls::RemoveIrrelevantObjects()
{
    const auto prune = [&](CdxfMap& map, const Alangu& message) {
        const int32_t before = static_cast<int32_t>(map.mPolylines.size());
        int32_t deleted = 0;
        for (int32_t i = 0; i < before; ++i)
            if (!ObjectIsRelevant(map, i)) {
                // Objects are only marked in the loop and removed together afterwards, so the
                // index i keeps its meaning until all have been tested.
                map.MarkForDelete(i);
                ++deleted;
            }
        map.DeleteMarked();
        if (deleted > 0)
            RunLogLine(Format(message, {before, deleted}));
    };
    prune(mBuildings, msg1377);
    prune(mWalls, msg1378);
    // Having no obstacles left is only a warning: the run goes on and gives each receiver a very
    // low level.
    if (mBuildings.mPolylines.empty() && mWalls.mPolylines.empty())
        RunLogWarning(gWarnCountFiles, msg1379.Text());
}

// Keeps the order of the inputs, so entry x of this list belongs to input x - 1. CalculateSource
// and the log tables rely on that shift.
void CReflectionsWalls::StoreReceivers()
{
    mRcv.assign(1, R_r{});
    for (const RReceivInput& r : mReceivers.Receivers) {
        R_r x;
        x.x = static_cast<float>(r.X);
        x.y = static_cast<float>(r.Y);
        // Sources and surfaces carry absolute heights: so does the receiver.
        x.z = static_cast<float>(r.AbsHeight);
        mRcv.push_back(x);
    }
}

// ---------------------------------------------------------------------------------------
// Polygons and surfaces.

void CReflectionsWalls::BuildPolygons()
{
    // The receivers are stored first because PrepareGeometry sets up their level lists right after
    // this call.
    StoreReceivers();
    mPoly.assign(1, polygon_r{});
    for (std::size_t w = 0; w < mWalls.mPolylines.size(); ++w) {
        const RBuildLine& wall = mWalls.mPolylines[w];
        const AV5b& v = wall.Vertices;
        // Each segment of a wall becomes a closed outline of its own, 0.1 m thick, so walls and
        // buildings can share the same face code. A wall with four vertices gives three polygons.
        for (std::size_t k = 0; k + 1 < v.size(); ++k) {
            // The vertex z is the upper edge and w the height of the wall, so the difference is
            // the base.
            CV3s p1{static_cast<float>(v[k].x), static_cast<float>(v[k].y),
                    static_cast<float>(v[k].z - v[k].w)};
            const CV3s p2{static_cast<float>(v[k + 1].x), static_cast<float>(v[k + 1].y),
                          static_cast<float>(v[k + 1].z - v[k + 1].w)};
            // Two vertices at the same place in plan are moved 0.01 m apart, since a segment
            // without length would have no direction and so no normal.
            if (p1.x == p2.x && p1.y == p2.y)
                p1.x = static_cast<float>(p1.x + 0.01);
            CV3s p3 = p2, p4 = p1;
            // The thickness is added along the axis the segment runs along least. A wall from (0,
            // 0) to (10, 2) is widened in y; widening it in x would leave an outline that is
            // almost flat.
            if (std::fabs(double(p2.x) - p1.x) > std::fabs(double(p2.y) - p1.y)) {
                p3.y = static_cast<float>(p3.y + 0.1);
                p4.y = static_cast<float>(p4.y + 0.1);
            } else {
                p3.x = static_cast<float>(p3.x + 0.1);
                p4.x = static_cast<float>(p4.x + 0.1);
            }
            polygon_r poly;
            // Point 0 is a placeholder here as well, so the corners are numbered 1 to 4 and count
            // does not include it.
            poly.points = {CV3s{}, p1, p2, p3, p4};
            poly.count = 4;
            // One height serves the whole segment, the mean of its two ends: 3 m and 5 m give 4 m.
            poly.height = static_cast<float>((v[k].w + v[k + 1].w) / 2);
            // The first segment of a shooting house gets a fixed absorption of 0.99 and so
            // reflects almost nothing. Its other segments keep the absorption of the wall.
            poly.absorption = static_cast<float>(k == 0 && wall.ShootingHouse ? 0.99 : wall.Alpha);
            poly.wall = static_cast<int32_t>(w);
            mPoly.push_back(poly);
        }
    }
    for (std::size_t b = 0; b < mBuildings.mPolylines.size(); ++b) {
        const RBuildLine& building = mBuildings.mPolylines[b];
        polygon_r poly;
        poly.points.push_back(CV3s{});
        double h = 0;
        for (const CV5b& v : building.Vertices) {
            poly.points.push_back(CV3s{static_cast<float>(v.x), static_cast<float>(v.y),
                                       static_cast<float>(v.z - v.w)});
            h += v.w;
        }
        poly.count = static_cast<int32_t>(building.Vertices.size());
        // A building also gets a single mean height: vertices of 6, 6, 9 and 9 m give 7.5 m. An
        // outline without vertices gets 0, which avoids a division by zero and later produces no
        // surfaces.
        poly.height = static_cast<float>(poly.count > 0 ? h / poly.count : 0);
        poly.absorption = static_cast<float>(building.Alpha);
        poly.building = static_cast<int32_t>(b);
        mPoly.push_back(poly);
    }
}

// Solves a + t (b - a) = c + u (d - c) and asks for both values strictly between 0 and 1, so
// segments that only touch at an end do not cross, and neither do parallel ones. For (0, 0)-(2, 2)
// and (0, 2)-(2, 0) the determinant is -8 and t and u are both 0.5, so they cross.
bool CReflectionsWalls::SegmentsCross(double ax, double ay, double bx, double by, double cx,
                                      double cy, double dx, double dy)
{
    const double rx = bx - ax, ry = by - ay, sx = dx - cx, sy = dy - cy;
    const double det = rx * sy - ry * sx;
    if (det == 0)
        return false;
    const double t = ((cx - ax) * sy - (cy - ay) * sx) / det;
    const double u = ((cx - ax) * ry - (cy - ay) * rx) / det;
    return t > 0 && t < 1 && u > 0 && u < 1;
}

// Counts how often a ray from the point crosses the outline; an odd count means inside. The ray is
// about 1000 m long, so the outline has to end within that reach. Note that y comes before x in
// the parameters.
bool CReflectionsWalls::InsidePolygonByRay(const polygon_r& polygon, double y, double x) const
{
    // A skewed ray, so that it does not run along an axis-parallel edge.
    const double ex = x + 1000 * 0.8071;
    const double ey = y + 1000 * 0.5904;
    int32_t count = 0;
    // The smaller of the stated count and the points really present, without the placeholder, so a
    // wrong count cannot read past the list.
    const int32_t n = std::min<int32_t>(polygon.count, static_cast<int32_t>(polygon.points.size()) - 1);
    for (int32_t i = 1; i <= n; ++i) {
        const CV3s& a = polygon.points[static_cast<std::size_t>(i)];
        const CV3s& b = polygon.points[static_cast<std::size_t>(i == n ? 1 : i + 1)];
        if (SegmentsCross(x, y, ex, ey, a.x, a.y, b.x, b.y))
            ++count;
    }
    // Tests for an odd count: 3 crossings give 1.5, which is 0.5 away from a whole number, while
    // an even count gives 0.
    return std::fabs(count / 2.0 - std::nearbyint(count / 2.0)) >= 0.1;
}

// Counts the edges that cross the horizontal line to the right of the point and flips the answer
// at each one. As in the ray version, y comes before x. SubdivideFace and BuildSurfacesWhole use
// it to find the outer side of a face.
bool CReflectionsWalls::InsidePolygon(const polygon_r& polygon, double y, double x) const
{
    const int32_t n = std::min<int32_t>(polygon.count, static_cast<int32_t>(polygon.points.size()) - 1);
    if (n < 1)
        return false;
    bool inside = false;
    // Starting with the last point as predecessor makes the closing edge from the last to the
    // first point the first one tested.
    int32_t c = n;
    for (int32_t i = 1; i <= n; ++i) {
        const CV3s& pc = polygon.points[static_cast<std::size_t>(c)];
        const CV3s& pi = polygon.points[static_cast<std::size_t>(i)];
        // One end may lie on the line and the other must lie strictly above it. A corner exactly
        // at this height is therefore not counted twice, and a horizontal edge is skipped, which
        // also rules out a division by zero below.
        if ((pi.y <= y && pc.y > y) || (pc.y <= y && pi.y > y)) {
            const double xc = pi.x + (y - pi.y) * (double(pc.x) - pi.x) / (double(pc.y) - pi.y);
            if (xc > x)
                inside = !inside;
        }
        c = i;
    }
    return inside;
}

// Splits one upright face of a polygon into a grid of equal surfaces within the segment limits and
// appends them to the surface list. A face without length or height adds nothing, since it would
// have no normal or no area.
void CReflectionsWalls::SubdivideFace(int32_t polygon, const CV3s& a, double h, const CV3s& b)
{
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    const double r = std::hypot(dx, dy);
    if (!(h > 0) || r == 0)
        return;
    const polygon_r& poly = mPoly[static_cast<std::size_t>(polygon)];
    // A unit vector at right angles to the face in plan; which side it points to is settled below.
    CV3s n{static_cast<float>(dy / r), static_cast<float>(-dx / r), 0};
    // A test point 0.02 m in front of the middle of the face. The step must stay below the 0.1 m
    // thickness of a wall outline: a longer one could pass through the wall and come out on the
    // far side, and the normal would then keep the wrong direction.
    const double tx = (double(a.x) + b.x) / 2 + 0.02 * n.x;
    const double ty = (double(a.y) + b.y) / 2 + 0.02 * n.y;
    // If the test point is inside the outline, the normal points inward and is turned round, so in
    // the end it points away from the object. The coupling tests rely on this to reject surfaces
    // seen from behind.
    if (InsidePolygon(poly, ty, tx)) {
        n.x = -n.x;
        n.y = -n.y;
    }
    // Rounding up keeps each piece within the limit: a face of 25 m with a limit of 10 m is split
    // into 3 pieces of 8.33 m.
    const int64_t m = static_cast<int64_t>(std::ceil(r / mMaxSegHoriz));
    const int64_t k = static_cast<int64_t>(std::ceil(h / mMaxSegVert));
    for (int64_t i = 0; i < k; ++i) {
        const double lift = i * h / k;
        CV3s start{a.x, a.y, static_cast<float>(a.z + lift)};
        for (int64_t j = 0; j < m; ++j) {
            // The end of each piece is measured from a, not from the piece before, so rounding
            // errors do not add up along the face.
            const double f = double(j + 1) / m;
            flaeche_r s;
            // Corners 0 and 1 are the lower start and end, 2 and 3 the upper end and start.
            // SurfaceArea, Blocks, MakePatches and the log tables depend on this order.
            s.corner[0] = start;
            s.corner[1] = CV3s{static_cast<float>(a.x + f * dx), static_cast<float>(a.y + f * dy),
                               static_cast<float>(a.z + (double(b.z) - a.z) * f + lift)};
            s.corner[2] = s.corner[1];
            s.corner[2].z = static_cast<float>(s.corner[1].z + h / k);
            s.corner[3] = s.corner[0];
            s.corner[3].z = static_cast<float>(s.corner[0].z + h / k);
            s.mid = Mid(s.corner[0], s.corner[1], s.corner[3]);
            s.normal = n;
            s.absorption = poly.absorption;
            s.building = poly.building;
            s.wall = poly.wall;
            mSurf.push_back(s);
            // The next piece starts exactly at the end of this one, which leaves no gap between
            // neighbours.
            start = s.corner[1];
        }
    }
}

// Rebuilds the surface list from all polygons. The train bodies must already be among the
// polygons, as later additions would get no surfaces.
void CReflectionsWalls::BuildSurfaces()
{
    mSurf.assign(1, flaeche_r{});
    for (std::size_t p = 1; p < mPoly.size(); ++p) {
        const polygon_r& poly = mPoly[p];
        const int32_t n = std::min<int32_t>(poly.count, static_cast<int32_t>(poly.points.size()) - 1);
        for (int32_t j = 1; j <= n; ++j) {
            // Copies: SubdivideFace grows the surface list, not the polygons.
            const CV3s a = poly.points[static_cast<std::size_t>(j)];
            // The last point is joined to point 1 to close the outline.
            const CV3s b = poly.points[static_cast<std::size_t>(j == n ? 1 : j + 1)];
            SubdivideFace(static_cast<int32_t>(p), a, poly.height, b);
        }
    }
    // One factor per surface, with one for the placeholder, so that the same index fits both
    // lists.
    mSourceFactors.assign(mSurf.size(), 1.0);
}

// Does the same as BuildSurfaces but makes one surface of each face, however long or high it is.
// The test for the outer side, the corner order and the skipping of faces without length or height
// are the same, so the link code can work with either list.
void CReflectionsWalls::BuildSurfacesWhole()
{
    mSurf.assign(1, flaeche_r{});
    for (std::size_t p = 1; p < mPoly.size(); ++p) {
        const polygon_r& poly = mPoly[p];
        const int32_t n = std::min<int32_t>(poly.count, static_cast<int32_t>(poly.points.size()) - 1);
        for (int32_t j = 1; j <= n; ++j) {
            const CV3s a = poly.points[static_cast<std::size_t>(j)];
            const CV3s b = poly.points[static_cast<std::size_t>(j == n ? 1 : j + 1)];
            const double r = PlanDistance(a, b);
            if (r == 0 || !(poly.height > 0))
                continue;
            flaeche_r s;
            CV3s nrm{static_cast<float>((double(b.y) - a.y) / r),
                     static_cast<float>(-(double(b.x) - a.x) / r), 0};
            if (InsidePolygon(poly, (double(a.y) + b.y) / 2 + 0.02 * nrm.y,
                              (double(a.x) + b.x) / 2 + 0.02 * nrm.x)) {
                nrm.x = -nrm.x;
                nrm.y = -nrm.y;
            }
            s.corner[0] = a;
            s.corner[1] = b;
            s.corner[2] = CV3s{b.x, b.y, b.z + poly.height};
            s.corner[3] = CV3s{a.x, a.y, a.z + poly.height};
            s.mid = Mid(s.corner[0], s.corner[1], s.corner[3]);
            s.normal = nrm;
            s.absorption = poly.absorption;
            s.building = poly.building;
            s.wall = poly.wall;
            mSurf.push_back(s);
        }
    }
    mSourceFactors.assign(mSurf.size(), 1.0);
}

// Length in plan times height. This is exact on sloping ground too, because the sides are vertical
// and the face is then a parallelogram.
double CReflectionsWalls::SurfaceArea(const flaeche_r& s) const
{
    return PlanDistance(s.corner[0], s.corner[1]) * (double(s.corner[2].z) - s.corner[1].z);
}

// Lays a grid of square patches over each surface and clears the sums kept per patch. It needs the
// finished surface list, and a second call with another side replaces the earlier grid together
// with its sums.
void CReflectionsWalls::MakePatches(double side)
{
    for (std::size_t i = 1; i < mSurf.size(); ++i) {
        flaeche_r& s = mSurf[i];
        s.patchArea = static_cast<float>(side * side);
        const double dx = double(s.corner[1].x) - s.corner[0].x;
        const double dy = double(s.corner[1].y) - s.corner[0].y;
        const double w = std::hypot(dx, dy);
        double h = double(s.corner[3].z) - s.corner[0].z;
        if (h < 0) {
            RunLogWarning(gWarnCountRemaining, Format(msg1469, {static_cast<int64_t>(i)}));
            h = -h;
        }
        // Rounded to the nearest whole number, so the patches may cover slightly more or less than
        // the face: 10 m with a side of 3 m gives 3 columns. A face narrower or lower than half a
        // side gets no patches at all.
        const int64_t m = static_cast<int64_t>(std::nearbyint(w / side));
        const int64_t n = static_cast<int64_t>(std::nearbyint(h / side));
        // Larger than the number of patches: for 3 by 2 patches there are 13 entries, of which 1
        // to 6 are used. Entry 0 stays empty, as in the other lists.
        const std::size_t size = static_cast<std::size_t>((m + 1) * (n + 1) + 1);
        s.patch.assign(size, CV3s{});
        s.cTotal.assign(size, CCs{});
        s.cCurrent.assign(size, CCs{});
        s.cPrevious.assign(size, CCs{});
        s.eTotal.assign(size, 0.0f);
        s.eCurrent.assign(size, 0.0f);
        s.ePrevious.assign(size, 0.0f);
        // The inner loop runs upwards, so patch k belongs to column e and row f with k = (e - 1) *
        // n + f. The centres sit half a side in from the start: with a side of 3 m at 1.5, 4.5 and
        // 7.5 m. With no columns the loop does not run, so a width of 0 is never divided by.
        std::size_t k = 1;
        for (int64_t e = 1; e <= m; ++e)
            for (int64_t f = 1; f <= n; ++f, ++k)
                s.patch[k] = CV3s{static_cast<float>(s.corner[0].x + (e - 0.5) * side * dx / w),
                                  static_cast<float>(s.corner[0].y + (e - 0.5) * side * dy / w),
                                  static_cast<float>(s.corner[0].z + (f - 0.5) * side)};
        s.patchCount = static_cast<int32_t>(m * n);
    }
}

// The same threshold for each source here. CalculateSource sets it before the bands are
// calculated.
void CReflectionsWalls::SetEnergyThreshold(int32_t /*source*/)
{
    mEnergyThreshold = 4e-20;
}

// ---------------------------------------------------------------------------------------
// Links.

bool CReflectionsWalls::PassesReflLimit(double d2, double dy, double dx, double ny, double nx,
                                        double area) const
{
    // Points at the same place in plan have no direction between them, and the division below
    // would fail.
    if (d2 == 0)
        return false;
    // The value for a face seen head on. A cosine cannot raise it, so a pair that fails here is
    // dropped before the square root is needed.
    const double h = mSourceConst * area / d2;
    if (h < mReflLimit)
        return false;
    // The vector (dx, dy) runs towards the surface and the normal away from it, hence the minus
    // sign; a negative result means the surface is seen from behind. With a constant of 1, an area
    // of 20 and d2 = 400 the value is 0.05; a cosine of 0.5 halves it to 0.025, which fails a
    // limit of 0.03.
    const double c = -(dx * nx + dy * ny) / std::sqrt(d2);
    return c >= 0 && h * c >= mReflLimit;
}

// Tells whether surface c cuts the line of sight from p to m. The crossing is found in plan first,
// and then the height of the line at that place is compared with the lower and upper edge of c.
// For p = (0, 0, 2), m = (10, 0, 4) and a wall at x = 5 the line passes at height 3, so a wall
// from 0 up to 4 blocks it and one up to 3 does not.
bool CReflectionsWalls::Blocks(const CV3s& p, const CV3s& m, const flaeche_r& c)
{
    const double K = double(m.x) - p.x;
    const double J = double(m.y) - p.y;
    const double bx = double(c.corner[1].x) - c.corner[0].x;
    const double by = double(c.corner[1].y) - c.corner[0].y;
    // p + t (K, J) = c0 + s (bx, by)
    const double det = bx * J - by * K;
    // Parallel lines count as blocking.
    if (det == 0)
        return true;
    const double qx = double(c.corner[0].x) - p.x;
    const double qy = double(c.corner[0].y) - p.y;
    const double s = (K * qy - J * qx) / det;
    // Divides by the larger component, which cannot be 0 here because two equal points have
    // already returned with det = 0.
    const double t = std::fabs(K) >= std::fabs(J) ? (qx + s * bx) / K : (qy + s * by) / J;
    // The small margins keep a surface that only touches the end of the line, or is just grazed at
    // its own end, from counting as a block.
    if (!(s > 0.0001 && s < 0.9999 && t > 0.0001 && t < 0.9999))
        return false;
    const double z = p.z + t * (double(m.z) - p.z);
    return z > c.corner[0].z && z < c.corner[2].z;
}

// Finds which surfaces can reflect onto each other. The first pass links each pair that is close
// enough, large enough and facing each other; the second tests each link for surfaces in between.
// The link, distance and coupling lists of a surface run in parallel, so an entry must be added to
// or removed from all three together.
void CReflectionsWalls::create_visibility_table_Surfaces()
{
    const int32_t n = SurfaceCount();
    mWidth.assign(mSurf.size(), 0);
    for (int32_t i = 1; i <= n; ++i) {
        flaeche_r& s = mSurf[static_cast<std::size_t>(i)];
        // Kept in whole metres like the link distances, because the pre-filter of the second pass
        // compares the two.
        mWidth[static_cast<std::size_t>(i)] = WholeMetres(PlanDistance(s.corner[0], s.corner[1]));
        s.links.clear();
        s.linkDist.clear();
        s.linkCoupling.clear();
    }
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = i + 1; j <= n; ++j) {
            flaeche_r& a = mSurf[static_cast<std::size_t>(i)];
            flaeche_r& b = mSurf[static_cast<std::size_t>(j)];
            const double dx = double(b.mid.x) - a.mid.x;
            const double dy = double(b.mid.y) - a.mid.y;
            const double d2 = dx * dx + dy * dy;
            // Surfaces whose centres are less than about 0.55 m apart in plan are not linked;
            // without this limit the coupling would grow without bound.
            if (d2 < 0.3)
                continue;
            // The product without the cosines is an upper limit, so most of the arithmetic is
            // saved for pairs that are too small or too far apart. Two areas of 20 and 30 at 10 m
            // give 6; cosines of 0.5 each then reduce this to 1.5.
            const double f = SurfaceArea(a) * SurfaceArea(b) / d2;
            if (f < mReflLimit)
                continue;
            const double d = std::sqrt(d2);
            // Each cosine is taken between a surface's normal and the direction to the other one.
            // A negative value means that one looks away from the other.
            const double ci = (dx * a.normal.x + dy * a.normal.y) / d;
            const double cj = -(dx * b.normal.x + dy * b.normal.y) / d;
            if (ci < 0 || cj < 0 || f * ci * cj < mReflLimit)
                continue;
            // The areas are left out of the stored value: cosines of 0.5 at 10 m give 0.0025.
            const float coupling = static_cast<float>(ci * cj / d2);
            const uint16_t dist = WholeMetres(d);
            // The link is entered at both surfaces, so each can go through its partners without
            // searching. The second pass therefore tests a pair once from each side.
            a.links.push_back(j);
            a.linkDist.push_back(dist);
            a.linkCoupling.push_back(coupling);
            b.links.push_back(i);
            b.linkDist.push_back(dist);
            b.linkCoupling.push_back(coupling);
        }
    int64_t total = 0;
    for (int32_t t = 1; t <= n; ++t) {
        flaeche_r& st = mSurf[static_cast<std::size_t>(t)];
        total += static_cast<int64_t>(st.links.size());
        for (std::size_t l = 0; l < st.links.size(); ++l) {
            const int32_t q = st.links[l];
            const flaeche_r& sq = mSurf[static_cast<std::size_t>(q)];
            const uint16_t distTQ = st.linkDist[l];
            bool blocked = false;
            // Candidates linked to t, then those linked to q, each pre-filtered by the
            // whole-metre detour over the stored distances and widths.
            for (std::size_t c = 0; c < st.links.size() && !blocked; ++c) {
                const int32_t ci = st.links[c];
                if (ci == q)
                    continue;
                const flaeche_r& sc = mSurf[static_cast<std::size_t>(ci)];
                // The extra way when going through the centre of the candidate instead of straight
                // from t to q. If the line really crosses the candidate, the crossing is at most
                // half a width from its centre, so the detour cannot exceed the width. With 12 +
                // 13 - 20 = 5 a candidate 4 m wide is skipped and one 8 m wide is tested exactly.
                const int64_t detour = int64_t(st.linkDist[c]) +
                                       WholeMetres(PlanDistance(sc.mid, sq.mid)) - distTQ;
                if (detour < mWidth[static_cast<std::size_t>(ci)])
                    blocked = Blocks(st.mid, sq.mid, sc);
            }
            // An obstacle may be linked to q but not to t, for instance because it turns its back
            // to t, so the partners of q are tried as well.
            for (std::size_t c = 0; c < sq.links.size() && !blocked; ++c) {
                const int32_t ci = sq.links[c];
                if (ci == t)
                    continue;
                const flaeche_r& sc = mSurf[static_cast<std::size_t>(ci)];
                const int64_t detour = int64_t(sq.linkDist[c]) +
                                       WholeMetres(PlanDistance(sc.mid, st.mid)) - distTQ;
                if (detour < mWidth[static_cast<std::size_t>(ci)])
                    blocked = Blocks(st.mid, sq.mid, sc);
            }
            if (blocked) {
                // A blocked link stays in the list with coupling 0. Removing it would take it away
                // as a candidate for the links tested later and shift the positions in the
                // parallel lists.
                st.linkCoupling[l] = 0;
                --total;
            }
        }
    }
    RunLogLine(Format(msg1380, {total, n > 0 ? double(total) / n : 0.0, static_cast<int64_t>(n)}));
}

// Looks up a point source for a surface. The point is handed back unchanged whatever the surface
// is, and false is returned only for an index outside the list, in which case the entry is left
// untouched.
bool CReflectionsWalls::MoveSrcOK(int32_t point, int32_t /*surface*/, RPointSourceEntry& entry)
{
    if (point < 0 || static_cast<std::size_t>(point) >= mQ.size())
        return false;
    entry = mQ[static_cast<std::size_t>(point)];
    return true;
}

void CReflectionsWalls::GetSourcePosition(int32_t /*surface*/, const CV5& position, CV5& out)
{
    out = position;
}

void CReflectionsWalls::CopyPointSourceEntry(const RPointSourceEntry& entry,
                                             RPointSourceEntry& out)
{
    out = entry;
}

// Adds a narrow closed outline along the points of the current source, so that the train itself
// reflects. It must run after MakePointSources and before BuildSurfaces.
void CReflectionsWalls::AddTrainBodyReflector()
{
    const int32_t n = PointCount();
    // One point has no segment to build a body along.
    if (n < 2)
        return;
    const auto seg = [&](int32_t i) {
        const RPointSourceEntry& a = mQ[static_cast<std::size_t>(i)];
        const RPointSourceEntry& b = mQ[static_cast<std::size_t>(i + 1)];
        return CV3{double(b.x) - a.x, double(b.y) - a.y, double(b.z) - a.z};
    };
    // A unit vector at right angles to the segment in plan: for (3, 4) it is (0.8, -0.6). The
    // small addition avoids a division by zero for segments running exactly along x. The x part is
    // positive whichever way the segment runs.
    const auto normal = [](const CV3& v) {
        const double s = -0.1 * (v.x + 1e-6) / (v.y + 1e-6);
        const double len = std::sqrt(s * s + 0.01);
        return CV2{0.1 / len, s / len};
    };
    const auto pt = [&](int32_t i) {
        const RPointSourceEntry& p = mQ[static_cast<std::size_t>(i)];
        return CV3{p.x, p.y, p.z};
    };
    // Moves a point 0.1 m sideways along the normal and a tenth of the segment vector along the
    // line, forwards or backwards, and lifts it by 0.5 m. The shift along the line therefore grows
    // with the segment: a segment of 20 m moves it by 2 m.
    const auto make = [](const CV3& p, const CV2& ne, double sn, const CV3& v, double sv,
                         double dzExtra) {
        return CV3s{static_cast<float>(p.x + sn * 0.1 * ne.x + sv * 0.1 * v.x),
                    static_cast<float>(p.y + sn * 0.1 * ne.y + sv * 0.1 * v.y),
                    static_cast<float>(p.z + sv * 0.1 * (v.z + dzExtra) + 0.5)};
    };
    polygon_r poly;
    poly.points.push_back(CV3s{});
    // The outline goes forward along the negative side and comes back along the positive side, so
    // it closes without crossing over itself on a straight line. For three points the order is 1,
    // 2, 3 and then 3, 2, 1, which makes the 2 * n corners set below.
    for (int32_t i = 1; i <= n - 1; ++i) {
        const CV3 v = seg(i);
        poly.points.push_back(make(pt(i), normal(v), -1, v, -1, 0));
    }
    const CV3 last = seg(n - 1);
    poly.points.push_back(make(pt(n), normal(last), -1, last, +1, 0));
    for (int32_t j = 1; j <= n - 1; ++j) {
        const CV3 v = seg(n - j);
        poly.points.push_back(make(pt(n - j + 1), normal(v), +1, v, +1, 0.5));
    }
    const CV3 first = seg(1);
    poly.points.push_back(make(pt(1), normal(first), +1, first, -1, 0.5));
    poly.count = 2 * n;
    // The body is 4 m high and has an absorption of 0, so it reflects fully. No wall or building
    // is assigned to it.
    poly.height = 4.0f;
    poly.absorption = 0;
    mPoly.push_back(poly);
}

// The number of steps announced to the progress display. It grows with the transition band: band 4
// and 10 sources give 270. Widening to 64 bits first keeps large inputs from overflowing. If the
// number of progress calls per source changes, this formula has to follow.
int64_t CReflectionsWalls::ProgressTotal() const
{
    return (int64_t(mTransitionBand) * 5 + 7) * static_cast<int64_t>(mSources.Sources.size());
}

// ---------------------------------------------------------------------------------------
// The driver and its results.

void CReflectionsWalls::CalculateAll(CDremoResults& collector)
{
    // The geometry and the links between surfaces and receivers are the same for all sources, so
    // they are built once before the loop.
    PrepareGeometry();
    if (gDebugMark)
        gDebugMark->Increment();
    WriteLnOem(msg1500.Text());
    WriteOem("                 xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
    for (std::size_t i = 0; i < mSources.Sources.size(); ++i) {
        if (gDebugMark)
            gDebugMark->Increment();
        const int32_t source = static_cast<int32_t>(i);
        // The point list has to be renewed before the two calls below, since both work on the
        // current source.
        MakePointSources(source);
        PrepareSource(source);
        CalculateSource(source, mSources.Sources[i].Name, collector);
    }
    // By now the point list holds the last source, so the source part of the table covers that one
    // only.
    if (mLogSize > 2)
        LogReflectViews();
    mProgress.Step();
    mProgress.WriteStatusFinished();
    WriteLnOem("");
}

// Builds all that does not depend on the current source. The order matters: far objects are
// removed first, then come the polygons, the train bodies, the surfaces made from them, and last
// the links between surfaces.
void CReflectionsWalls::PrepareGeometry()
{
    if (gDebugMark)
        gDebugMark->Increment();
    mProgress.StartCount(ProgressTotal());
    mProgress.WriteStatusRunning();
    RemoveIrrelevantObjects();
    BuildPolygons();
    const std::size_t bands = mFreqs.mF.size();
    for (R_r& r : mRcv)
        r.levels.assign(bands, -99.9f);
    if (mTrainBody)
        for (std::size_t i = 0; i < mSources.Sources.size(); ++i) {
            // Uses the point list as working space; CalculateAll fills it again for each source.
            MakePointSources(static_cast<int32_t>(i));
            if (PointCount() >= 1)
                AddTrainBodyReflector();
        }
    if (mPoly.size() > 1)
        BuildSurfaces();
    WriteLnOem(Format(msg1400, {static_cast<int64_t>(mSources.Sources.size())}));
    WriteLnOem(Format(msg1395, {static_cast<int64_t>(mRcv.size()) - 1}));
    WriteLnOem(Format(msg1396, {static_cast<int64_t>(SurfaceCount())}));
    // Without surfaces there is nothing to link, and CalculateSource then takes its own branch.
    // The surface links come first, before the receivers are joined to the surfaces.
    if (SurfaceCount() > 0) {
        create_visibility_table_Surfaces();
        create_visibility_table_Receivers();
        after_create_visibility_table_Receivers();
    }
    // Only the log tables read the link distances later.
    if (mLogSize <= 2)
        for (flaeche_r& s : mSurf)
            std::vector<uint16_t>().swap(s.linkDist);
}

// Calculates one source for all receivers and hands over one record each. A source without points
// gives no records, but the collector is still written out. PrepareGeometry and MakePointSources
// must have run before.
void CReflectionsWalls::CalculateSource(int32_t source, const std::string& /*name*/,
                                        CDremoResults& collector)
{
    if (PointCount() >= 1) {
        const std::size_t bands = mFreqs.mF.size();
        // Without any reflecting surface each band gets -199.9 dB, so the receivers still get a
        // record with a negligible level.
        if (SurfaceCount() < 1) {
            for (R_r& r : mRcv)
                r.levels.assign(bands, -199.9f);
        } else {
            create_visibility_table_Sources();
            after_create_visibility_table_Sources();
            mProgress.StepAndReport();
            // The threshold has to be set before the band calculation starts.
            SetEnergyThreshold(source);
            CalcAllBands(source);
        }
        const RSourceInput& record = mSources.Sources[static_cast<std::size_t>(source)];
        const bool named = record.PackedIDs >= 0;
        int32_t count = 0;
        for (std::size_t x = 1; x < mRcv.size(); ++x) {
            float length = 0;
            // The shortest path supplies the length for the air absorption, which is applied once
            // per receiver and not path by path.
            FindShortestReflectionPath(static_cast<int32_t>(x), length);
            R_r& R = mRcv[x];
            // Only fills in bands that are still missing; values already calculated stay as they
            // are.
            R.levels.resize(bands, -99.9f);
            AReal negative(bands);
            // The result is stored as a positive attenuation, so the sign is turned and the air
            // absorption adds to it: a level of -50 dB over 200 m at 0.005 dB/m becomes 51 dB.
            for (std::size_t j = 0; j < bands; ++j)
                negative[j] = -(R.levels[j] - double(length) * mFreqs.mAatm1m[j]);
            std::unique_ptr<CLineResult> result = CreateResult();
            const RReceivInput& rr = mReceivers.Receivers[x - 1];
            result->RcvName = rr.Name;
            result->SrcName = record.Name;
            result->GroundTypeName.clear();
            result->Complete = true;
            result->SrcIndex = source;
            result->RcvIndex = static_cast<int32_t>(x) - 1;
            RlevelResult level;
            level.Name = named ? "05" : "";
            level.Levels = negative;
            result->Levels2 = {level};
            RDremoResult step = MakeEmptyDremoResult();
            step.RcvName = rr.Name;
            step.SrcName = record.Name;
            step.SubSrcName = named ? "05_" : "";
            step.Ages = negative;
            RDremoResultMeteo entry;
            entry.Results.push_back(step);
            result->Meteo = {entry};
            // Logged before the move below, after which the record belongs to the collector.
            LogVisibility(source, static_cast<int32_t>(x), *result);
            collector.AddResult(std::move(result));
            // Written out in groups of 1000 receivers; the call after the loop takes the rest.
            if (++count == 1000) {
                collector.WriteAll();
                count = 0;
            }
        }
        if (SurfaceCount() > 0)
            mProgress.StepAndReport();
    }
    collector.WriteAll();
}

std::unique_ptr<CLineResult> CReflectionsWalls::CreateResult()
{
    return std::make_unique<CLineResult>();
}

// The centre in absolute coordinates, followed by the four corner heights. The order, two lower
// and then two upper heights, matches the last columns of the heading in LogReflectViews.
std::string CReflectionsWalls::SurfaceText(const flaeche_r& s) const
{
    const CV2 abs = mTerrain.AbsXYkoord(CV2{s.mid.x, s.mid.y});
    return Format("%f\t%f\t%f\t", {abs.x, abs.y, double(s.mid.z)}) +
           Format("%f\t%f\t%f\t%f", {double(s.corner[0].z), double(s.corner[1].z),
                                     double(s.corner[2].z), double(s.corner[3].z)});
}

// Lists the surfaces seen from each source point and those linked to the receiver, if the
// parameter asks for it. Receiver links with a stored distance of 0 are left out.
void CReflectionsWalls::LogVisibility(int32_t /*source*/, int32_t receiver,
                                      CLineResult& result)
{
    if (!mLogVisibility)
        return;
    RunLogLine(Format(msg1387, {result.SrcName}));
    for (int32_t r = 1; r <= PointCount(); ++r) {
        const RPointSourceEntry& p = mQ[static_cast<std::size_t>(r)];
        RunLogLine("\t" + mTerrain.KoordAbsStr(CV2{p.x, p.y}, 2) + "\t(Src)");
        // The test of r against the table size matters when there are points but no table was
        // built for them.
        for (int32_t i = 1; i <= SurfaceCount(); ++i)
            if (static_cast<std::size_t>(r) < mSrcVisible.size() &&
                mSrcVisible[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)]) {
                const flaeche_r& s = mSurf[static_cast<std::size_t>(i)];
                RunLogLine("\t" + mTerrain.KoordAbsStr(CV2{s.mid.x, s.mid.y}, 2));
            }
    }
    RunLogLine(Format(msg1388, {result.RcvName}));
    const R_r& R = mRcv[static_cast<std::size_t>(receiver)];
    RunLogLine("\t" + mTerrain.KoordAbsStr(CV2{R.x, R.y}, 2) + "\t(Rcv)");
    for (std::size_t l = 0; l < R.links.size(); ++l)
        if (l < R.linkDist.size() && R.linkDist[l] != 0) {
            const flaeche_r& s = mSurf[static_cast<std::size_t>(R.links[l])];
            RunLogLine("\t" + mTerrain.KoordAbsStr(CV2{s.mid.x, s.mid.y}, 2));
        }
}

// Writes one table line for a surface, marked W or B by the object it belongs to. A surface that
// belongs to neither, such as a train body, prints nothing.
void CReflectionsWalls::SurfaceLine(const flaeche_r& s, int32_t index, const std::string& dist)
{
    const auto line = [&](const char* letter, const std::string& name) {
        RunLogLine("\t\t" + dist + "\t" + letter + "\t" + name + "\t" +
                   Format("%d", {static_cast<int64_t>(index)}) + "\tMP = \t" + SurfaceText(s));
    };
    if (s.wall >= 0 && static_cast<std::size_t>(s.wall) < mWalls.mPolylines.size())
        line("W", mWalls.mPolylines[static_cast<std::size_t>(s.wall)].Name);
    if (s.building >= 0 && static_cast<std::size_t>(s.building) < mBuildings.mPolylines.size())
        line("B", mBuildings.mPolylines[static_cast<std::size_t>(s.building)].Name);
}

// Writes the visibility tables: source points to surfaces, receivers to surfaces and surfaces to
// surfaces. It runs after all sources are done and needs the link distances, which PrepareGeometry
// keeps only at this log size.
void CReflectionsWalls::LogReflectViews()
{
    RunLogLine("");
    RunLogLine("");
    RunLogLine("-------------------------------------");
    RunLogLine("   reflect views (LogSize >= 3)");
    RunLogLine("-------------------------------------");
    // Checks the rule that the receiver list has exactly one entry more than the inputs, the
    // placeholder.
    RunLogLine(mRcv.size() == mReceivers.Receivers.size() + 1 ? "Length( Rcv) = ok"
                                                              : "Length( Rcv) = not ok");
    RunLogLine("");
    RunLogLine("Name\tIndex\tDist\tBuild/Wall\tName\tIndex\t\tx\ty\tz\tz_lo1\tz_lo2\tz_up1\tz_up2");
    const auto position = [&](double x, double y, double z) {
        const CV2 abs = mTerrain.AbsXYkoord(CV2{x, y});
        return Format("%f\t%f\t%f", {abs.x, abs.y, z});
    };
    if (PointCount() >= 1 && mQ[1].srcIndex >= 0 &&
        static_cast<std::size_t>(mQ[1].srcIndex) < mSources.Sources.size()) {
        const std::string name = mSources.Sources[static_cast<std::size_t>(mQ[1].srcIndex)].Name;
        for (int32_t r = 1; r <= PointCount(); ++r) {
            const RPointSourceEntry& p = mQ[static_cast<std::size_t>(r)];
            RunLogLine("Src = " + name + "\t" + Format("%d", {static_cast<int64_t>(p.srcIndex)}) +
                       "\t\t\t\t" + Format("%d", {static_cast<int64_t>(r)}) + "\tP = \t" +
                       position(p.x, p.y, p.z));
            for (int32_t i = 1; i <= SurfaceCount(); ++i)
                if (static_cast<std::size_t>(r) < mSrcVisible.size() &&
                    mSrcVisible[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)])
                    SurfaceLine(mSurf[static_cast<std::size_t>(i)], i, "");
        }
    }
    for (std::size_t x = 1; x < mRcv.size(); ++x) {
        const R_r& R = mRcv[x];
        const std::string name = x - 1 < mReceivers.Receivers.size() ? mReceivers.Receivers[x - 1].Name : "";
        RunLogLine("Rcv = " + name + "\t" + Format("%d", {static_cast<int64_t>(x) - 1}) + "\t\t\t\t" +
                   Format("%d", {static_cast<int64_t>(x)}) + "\tP = \t" + position(R.x, R.y, R.z));
        for (std::size_t l = 0; l < R.links.size(); ++l)
            if (R.linkDist[l] != 0)
                SurfaceLine(mSurf[static_cast<std::size_t>(R.links[l])], R.links[l],
                            Format("%d", {static_cast<int64_t>(R.linkDist[l])}));
    }
    for (int32_t i = 1; i <= SurfaceCount(); ++i) {
        const flaeche_r& s = mSurf[static_cast<std::size_t>(i)];
        if (s.links.empty())
            continue;
        if (s.wall >= 0 && static_cast<std::size_t>(s.wall) < mWalls.mPolylines.size())
            RunLogLine("W = " + mWalls.mPolylines[static_cast<std::size_t>(s.wall)].Name + "\t" +
                       Format("%d", {static_cast<int64_t>(s.wall)}) + "\t\t\t\t" +
                       Format("%d", {static_cast<int64_t>(i)}) + "\tMP = \t" + SurfaceText(s));
        else if (s.building >= 0 && static_cast<std::size_t>(s.building) < mBuildings.mPolylines.size())
            RunLogLine("B = " + mBuildings.mPolylines[static_cast<std::size_t>(s.building)].Name + "\t" +
                       Format("%d", {static_cast<int64_t>(s.building)}) + "\t\t\t" +
                       Format("%d", {static_cast<int64_t>(i)}) + "\tMP = \t" + SurfaceText(s));
        // Blocked links have coupling 0 and are left out here, while write_freq_wall_wall still
        // lists them with "no".
        for (std::size_t l = 0; l < s.links.size(); ++l)
            if (s.linkCoupling[l] != 0)
                SurfaceLine(mSurf[static_cast<std::size_t>(s.links[l])], s.links[l],
                            l < s.linkDist.size() ? Format("%d", {static_cast<int64_t>(s.linkDist[l])})
                                                  : std::string());
    }
    write_freq_wall_wall();
}

// Writes each stored link with its distance, coupling and the patch counts of both surfaces. Links
// are held at both ends, so a pair appears twice, once in each direction.
void CReflectionsWalls::write_freq_wall_wall()
{
    RunLogLine("");
    RunLogLine("write_freq_wall_wall():");
    RunLogLine("From\tTo\tDist\tComp\tnTFP1\tnTFP2\tValid");
    for (int32_t i = 1; i <= SurfaceCount(); ++i) {
        const flaeche_r& s = mSurf[static_cast<std::size_t>(i)];
        for (std::size_t l = 0; l < s.links.size(); ++l) {
            const flaeche_r& q = mSurf[static_cast<std::size_t>(s.links[l])];
            RunLogLine(Format("%d\t%d\t%d\t", {static_cast<int64_t>(i), static_cast<int64_t>(s.links[l]),
                                               static_cast<int64_t>(l < s.linkDist.size() ? s.linkDist[l] : 0)}) +
                       FormatE(s.linkCoupling[l]) + "\t" +
                       Format("%d\t%d\t", {static_cast<int64_t>(s.patchCount), static_cast<int64_t>(q.patchCount)}) +
                       (s.linkCoupling[l] > 0 ? "yes" : "no"));
        }
    }
}

// Advances the progress count before the percentage is read, so the line shows the state including
// this step.
void CReflectionsWalls::ShowProgressLine(const std::string& text)
{
    mProgress.Step();
    mProgress.WriteStatusRunning();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The formatted time takes 19 characters and a closing zero, so the buffer is large enough.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%d.%m.%Y %H:%M:%S", &local);
    WriteLnOem(text + " " + stamp + Format(" (%1.1f%%)", {double(mProgress.Percent())}));
}
