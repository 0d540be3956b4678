// The vertical profile between source and receiver: building the terrain profile, the saved
// copy, the raster heights for the ray tracing, and the analyses of a built profile.

#include "terrain/profile/Groundsegmented.h"

#include <algorithm>
#include <cmath>

#include "acoustics/Ground.h"
#include "acoustics/GroundList.h"
#include "acoustics/sited/Inputssource.h"
#include "acoustics/sited/PathFunc.h"
#include "acoustics/sited/Sourcegroundlist.h"
#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileValues.h"
#include "foundation/Interpolation.h"
#include "foundation/Log.h"
#include "foundation/aku5.h"
#include "terrain/DhmMap.h"
#include "terrain/Dxfmap.h"
#include "terrain/Dxfmapwalls.h"
#include "terrain/Groundmap.h"

namespace {

// Counts one step on the global debug marker. With no marker set it does nothing, so the calls
// spread through the profile building can stay in place.
void DebugStep()
{
    if (gDebugMark)
        gDebugMark->Increment();
}

// Reads a parameter the calculation cannot do without. A missing key throws EInOutError with the
// key in its message, so the constructor that uses this either gets all such values or does not
// finish.
template <typename T>
T Required(CFileValues& params, const char* key)
{
    T value{};
    if (!params.Search(key, value))
        throw EInOutError(Format(msgParamLacks, {key}));
    return value;
}

// Reads a parameter that may be absent. The fallback is returned whenever Search reports no hit,
// whatever it may have left in the local value.
template <typename T>
T Optional(CFileValues& params, const char* key, T fallback)
{
    T value{};
    return params.Search(key, value) ? value : fallback;
}

// Slope of the profile segment a-b in single precision; 0 for a vertical segment.
float Slope(const APtopo& v, int32_t a, int32_t b)
{
    const double dx = v[b]->x - v[a]->x;
    if (dx == 0)
        return 0;
    return SingleFrom((v[b]->y - v[a]->y) / dx, "FindPeaks");
}

// Index of the last point, signed on purpose: an empty list gives -1, so tests such as "i >
// High(v)" refuse index 0 instead of comparing with a wrapped unsigned number.
int32_t High(const APtopo& v)
{
    return static_cast<int32_t>(v.size()) - 1;
}

} // namespace

// Keeps the addresses of the objects passed in and copies the parameters into members. The maps,
// the parameter file and the relief must therefore outlive this object. The building map, the wall
// map and the source-ground list may be null; the methods that use them test for that.
CGroundReliefSegmented::CGroundReliefSegmented(CFileValues& params, CDhmMap& dhm,
                                               CdxfMap* buildings, CdxfMapWalls* walls,
                                               CGroundMap& groundMap,
                                               CSrcGroundList* srcGroundList,
                                               CGroundRelief& relief)
    : mSrcGroundList(srcGroundList), mDhm(&dhm), mRelief(&relief), mBuildings(buildings),
      mWalls(walls), mFileValues(&params), mGroundMap(&groundMap)
{
    mMinDistRecBarr = Required<double>(params, "MinDistRecBarr");
    mForestHeight = Required<double>(params, "ForestHeight");
    // These two keys are the optional ones. The default of 2000000000 records makes the window in
    // SetSourceSituation wide enough to take in practically every record.
    mNearSourceMaxDist = Optional<double>(params, "NearSourceMaxDist", 10.0);
    mNearSourceRecords = Optional<int32_t>(params, "NearSourceRecords", 2000000000);
    mReliefSmoothing = Required<bool>(params, "ReliefSmoothing");
    mOptimizeGndSeg = Required<bool>(params, "OptimizeGndSeg");
    RHarmoNoiseCriteria& c = mCriteria;
    c.Dist1Rmax = Required<float>(params, "HarmonoiseDist1Rmax");
    c.Dist2Rmax = Required<float>(params, "HarmonoiseDist2Rmax");
    c.R1 = Required<float>(params, "HarmonoiseR1");
    c.R2 = Required<float>(params, "HarmonoiseR2");
    c.Dist1Dsegm = Required<float>(params, "HarmonoiseDist1Dsegm");
    c.Dist2Dsegm = Required<float>(params, "HarmonoiseDist2Dsegm");
    c.D1 = Required<float>(params, "HarmonoiseD1");
    c.D2 = Required<float>(params, "HarmonoiseD2");
    // Slope of the straight line between the two criteria points, subtracted in double before
    // rounding to single. With distances 50 and 500 and values 0.1 and 1 it is 0.9 / 450 = 0.002.
    // Equal distances would make the divisor zero, hence the checked division.
    c.SlopeR = SingleFrom(CheckedDivide(double(c.R2) - c.R1, double(c.Dist2Rmax) - c.Dist1Rmax,
                                        "CGroundReliefSegmented"),
                          "CGroundReliefSegmented");
    // The same for the second pair: distances 20 and 200 with values 1 and 10 give 9 / 180 = 0.05.
    c.SlopeD = SingleFrom(CheckedDivide(double(c.D2) - c.D1, double(c.Dist2Dsegm) - c.Dist1Dsegm,
                                        "CGroundReliefSegmented"),
                          "CGroundReliefSegmented");
    // SetSourceSituation compares squared distances with this limit.
    mNearSourceMaxDist2 = mNearSourceMaxDist * mNearSourceMaxDist;
    mNegZobstacles = Required<bool>(params, "NegZobstacles");
    mDeltaSlope = Required<double>(params, "DeltaSlope");
}

// Starts a plain source that has nothing but a position. Emptying the neighbour lists matters
// because SetVtopo2 would otherwise insert the reliefs found for the previous source.
void CGroundReliefSegmented::SetSource(const CV5& source, const CV3& receiver)
{
    mSource = RPointSource{};
    mSource.Position = source;
    mReceiver = receiver;
    mBridge.clear();
    mNearSources.clear();
    mNearSourceDist.clear();
}

namespace {

// Sorts the near-source records and their distances together, ascending by distance
// (quicksort with the middle element as pivot, so that equal distances keep the order the
// kernel has always given them).
void SortByDistance(APointSources& sources, AReal& dist, int64_t lo, int64_t hi)
{
    while (lo < hi) {
        // The pivot is a copy, so the swaps below cannot change it while the scans compare with
        // it.
        const double pivot = dist[static_cast<std::size_t>((lo + hi) / 2)];
        int64_t i = lo;
        int64_t j = hi;
        // Ends with i past j: everything up to j is at most the pivot, everything from i at least
        // the pivot. Distances 7, 3, 5 have pivot 3; 7 and 3 change places, leaving i = 1 and j =
        // 0, and the rest 7, 5 is sorted in the next round.
        while (i <= j) {
            // The strict comparisons stop at values equal to the pivot, which keeps both scans
            // inside the range without a bounds test.
            while (dist[static_cast<std::size_t>(i)] < pivot)
                ++i;
            while (dist[static_cast<std::size_t>(j)] > pivot)
                --j;
            if (i <= j) {
                // Distance and record are swapped at the same indices, because entry n of one list
                // belongs to entry n of the other.
                std::swap(dist[static_cast<std::size_t>(i)], dist[static_cast<std::size_t>(j)]);
                std::swap(sources[static_cast<std::size_t>(i)],
                          sources[static_cast<std::size_t>(j)]);
                ++i;
                --j;
            }
        }
        // The smaller part recursively, the larger in the loop: the depth stays logarithmic.
        if (j - lo < hi - i) {
            SortByDistance(sources, dist, lo, j);
            lo = i;
        } else {
            SortByDistance(sources, dist, i, hi);
            hi = j;
        }
    }
}

} // namespace

// Collects the neighbouring source lines that the sight line crosses close to the source.
// Candidates come from a window of records around `index`; distances are measured from the main
// source, while `source` becomes the current one. The result is sorted by distance, which
// SetVtopo2 relies on. A maximum distance of 0 or an empty record list leaves no neighbours.
void CGroundReliefSegmented::SetSourceSituation(const RPointSource& mainSource,
                                                const RPointSource& source, int32_t index,
                                                const CV3& receiver,
                                                const ASourceInput& records)
{
    mSource = source;
    mReceiver = receiver;
    mNearSources.clear();
    mNearSourceDist.clear();
    if (mNearSourceMaxDist == 0 || records.empty())
        return;
    // Window of records around the index, in 64 bits so that large counts cannot overflow. With 5
    // records and index 10 it is 8 to 12. Near the start it is shifted rather than cut: index 1
    // would give -1 to 3 and becomes 0 to 4. At the end of the list it is only cut.
    const int64_t h = mNearSourceRecords / 2;
    int64_t lo = int64_t{index} - h;
    int64_t hi = int64_t{index} + h;
    if (lo < 0) {
        lo = 0;
        hi = int64_t{mNearSourceRecords} - 1;
    }
    hi = std::min<int64_t>(hi, static_cast<int64_t>(records.size()) - 1);
    // Half the width of the source's own ground. Cuts within it lie on that ground and are not
    // taken as neighbours. Without a list or a valid index it stays 0.
    double halfWidth = 0;
    if (mSrcGroundList && source.SrcGroundIndex >= 0 &&
        static_cast<std::size_t>(source.SrcGroundIndex) < mSrcGroundList->Entries().size())
        halfWidth = mSrcGroundList->Entries()[static_cast<std::size_t>(source.SrcGroundIndex)]
                        .Breite / 2;
    const CV2 p{mainSource.Position.x, mainSource.Position.y};
    const CV2 r{receiver.x, receiver.y};
    for (int64_t n = lo; n <= hi; ++n) {
        const RSourceInput& record = records[static_cast<std::size_t>(n)];
        // Written as k + 1 < size because size() - 1 would wrap for a record without points; none
        // or one point gives no segment.
        for (std::size_t k = 0; k + 1 < record.Polypoints.size(); ++k) {
            const CV2 a{record.Polypoints[k].x, record.Polypoints[k].y};
            const CV2 b{record.Polypoints[k + 1].x, record.Polypoints[k + 1].y};
            const double dist = DistToStraightLine(p, a, b);
            // Compared as a square: 0.0001 stands for a distance of 0.01. The negated condition
            // also drops a distance that is not a number.
            const double f = dist * dist;
            // The line the source stands on itself (F near 0) is no neighbour.
            if (!(f > 0.0001 && f <= mNearSourceMaxDist2))
                continue;
            CV2 c;
            if (!SegmentsCross(a, b, p, r, c))
                continue;
            const double H = Distance(c, p);
            if (!(H <= mNearSourceMaxDist && H > halfWidth))
                continue;
            RPointSource near;
            near.Position = CV5{c.x, c.y, 0, 0, 0};
            // A record with fewer directions than segments leaves the direction at its default
            // instead of reading past the list.
            if (k < record.PolySegDirs.size())
                near.Direction = CV2{record.PolySegDirs[k].x, record.PolySegDirs[k].y};
            near.SrcGroundIndex = record.SrcGroundIndex;
            near.GroundLift = record.VertShift;
            mNearSources.push_back(std::move(near));
            mNearSourceDist.push_back(H);
        }
    }
    // SetVtopo2 compares each relief only with the one before it, so the neighbours must go
    // outwards from the source.
    if (mNearSources.size() > 1)
        SortByDistance(mNearSources, mNearSourceDist, 0,
                       static_cast<int64_t>(mNearSources.size()) - 1);
}

namespace {

// The first edge of the bridge outline (starting with the edge from its last to its first
// point) that the beam from `from` towards `towards` cuts: the cut and its deck height.
bool FirstDeckCut(const AV5& deck, const CV2& from, const CV2& towards, CV2& cut, double& height)
{
    const std::size_t n = deck.size();
    for (std::size_t k = 0; k < n; ++k) {
        // Adding n before subtracting avoids an unsigned wrap at k = 0. With four points the edges
        // run 3-0, 0-1, 1-2, 2-3.
        const CV5& a = deck[(k + n - 1) % n];
        const CV5& b = deck[k];
        if (!BeamCrosses(from, towards, CV2{a.x, a.y}, CV2{b.x, b.y}, cut))
            continue;
        const double len = Distance(CV2{a.x, a.y}, CV2{b.x, b.y});
        // Share of the edge from a to the cut, used to interpolate the deck height: with ends at
        // 400 and 404 and a cut after a quarter of the edge the deck is at 401. An edge of length
        // zero takes the height of its first point.
        const double f = len > 0 ? Distance(CV2{a.x, a.y}, cut) / len : 0;
        height = a.z + f * (b.z - a.z);
        return true;
    }
    return false;
}

} // namespace

// Builds the short profile of the bridge the source stands on, as four points: terrain foot and
// deck edge behind the source, deck edge and terrain foot in front. SetVtopo1 and SetVtopo1a put
// it into the terrain profile, and a bridge id other than 0 makes the relief builders leave out
// the source grounds of SetVtopo2.
void CGroundReliefSegmented::SetBridge(const CV5& source, const CV3& receiver,
                                       const RSourceInput& record, uint8_t groundType)
{
    APtopoFree(mBridge);
    mBridgeId = 0;
    if (record.BridgeID <= 0)
        return;
    const auto& defs = mGroundMap->mGroundList->mDefs;
    // Three cases: type 255 keeps 299, a type in the table takes the table's value, and any other
    // type outside the table falls back to the terrain's FlowResSigma.
    double sigma = 299.0;
    if (groundType != 255)
        sigma = groundType < defs.size() ? defs[groundType].Sigma : mDhm->FlowResSigma;
    const CV2 src{source.x, source.y};
    const CV2 rcv{receiver.x, receiver.y};
    // Source and receiver at one position have no direction (EMathError "Normalize_").
    Normalize_(Sub_(rcv, src));
    // The receiver mirrored at the source, which gives the beam backwards. Source x = 10 and
    // receiver x = 30 give a mirror at x = -10.
    const CV2 mirror{2 * src.x - rcv.x, 2 * src.y - rcv.y};
    const auto point = [&](double x, double y) {
        return std::make_shared<CPtopo>(x, y, sigma, false, groundType, false);
    };
    const auto terrain = [&](const CV2& p) {
        return mDhm->ExactH(static_cast<float>(p.x), static_cast<float>(p.y));
    };
    CV2 cut;
    double deck = 0;
    if (FirstDeckCut(record.BridgePoly, src, mirror, cut, deck)) {
        // Behind the source x is negative, and the foot is pushed before the deck edge so that the
        // points ascend. Cuts 6 m behind and 9 m ahead give x = -6.5, -6, 9, 9.5. The 0.5 m offset
        // keeps the bridge ends steep without a vertical segment.
        const double t = Distance(src, cut);
        mBridge.push_back(point(-t - 0.5, terrain(cut)));
        mBridge.push_back(point(-t, deck));
    }
    if (FirstDeckCut(record.BridgePoly, src, rcv, cut, deck)) {
        const double t = Distance(src, cut);
        mBridge.push_back(point(t, deck));
        mBridge.push_back(point(t + 0.5, terrain(cut)));
    }
    // All or nothing: if the outline is cut on one side only, there are two points and no usable
    // bridge, so the list is emptied and the id stays 0.
    if (mBridge.size() == 4)
        mBridgeId = record.BridgeID;
    else
        APtopoFree(mBridge);
}

// Builds the profile without a raster. The order is fixed: SetVtopo1 reads positions and distance
// from the relief's point pair, SetVtopo2 changes the profile made there, and the absolute source
// height is read from the finished profile.
void CGroundReliefSegmented::SetTheReliefBasic()
{
    DebugStep();
    mRelief->SetNoRelief(mSource.Position, mReceiver);
    SetVtopo1();
    if (mBridgeId == 0)
        SetVtopo2();
    SetHabsSourceRec();
}

// Like SetTheReliefBasic, but with the raster for the ray tracing. SetVtopo3 samples the profile,
// so it must follow SetVtopo2, and the mean height needs the absolute heights that
// SetHabsSourceRec sets.
void CGroundReliefSegmented::SetTheReliefMeteo()
{
    DebugStep();
    mRelief->SetRelief(mSource.Position, mReceiver);
    SetVtopo1();
    if (mBridgeId == 0)
        SetVtopo2();
    SetVtopo3();
    const auto& defs = mGroundMap->mGroundList->mDefs;
    CV2 p;
    while (mRelief->GetNextReliefKoor(p)) {
        const int32_t index = mGroundMap->GndDefNear(p);
        // An index that is negative or outside the table counts as open ground.
        const bool forest = index >= 0 && static_cast<std::size_t>(index) < defs.size() &&
                            defs[static_cast<std::size_t>(index)].RhoV > 0;
        // Every position handed out gets one call, with a top of terrain plus forest height (400 +
        // 20 = 420), or -1000 where no forest stands.
        mRelief->SetReliefForest(
            forest ? mDhm->ExactH(static_cast<float>(p.x), static_cast<float>(p.y)) + mForestHeight
                   : -1000.0);
    }
    SetHabsSourceRec();
    mHmean = GetHmean();
}

// Shortest way to a profile: neither optimising nor smoothing, no source grounds and no raster,
// just the terrain, a bridge if there is one, and the absolute heights.
void CGroundReliefSegmented::SetTheReliefSimple()
{
    DebugStep();
    mRelief->SetNoRelief(mSource.Position, mReceiver);
    SetVtopo1a();
    SetHabsSourceRec();
}

void CGroundReliefSegmented::SetVtopo1a()
{
    DebugStep();
    const CPoints& pair = mRelief->mPoints;
    const CV2 src{pair.mSource.x, pair.mSource.y};
    const CV2 rcv{pair.mReceiver.x, pair.mReceiver.y};
    mDirection = Sub_(rcv, src);
    APtopoFree(mVtopo);
    mAux.clear();
    mDhm->CreateSplineRelief(src, rcv, mGroundMap, mVtopo, 0.5);
    DebugStep();
    // Read before the bridge goes in, so that the receiver's height refers to the terrain and not
    // to a deck.
    mRcvHeightAbs = GetHeight(mVtopo, pair.mDistance) + mReceiver.z;
    if (!mBridge.empty())
        FastReplaceIn(mVtopo, mBridge);
}

// Builds the terrain profile between the pair held by the relief. Optimising and smoothing come
// before the receiver height is read, so that it fits the ground actually used; the bridge comes
// last, so that neither step can alter its points.
void CGroundReliefSegmented::SetVtopo1()
{
    DebugStep();
    const CPoints& pair = mRelief->mPoints;
    const CV2 src{pair.mSource.x, pair.mSource.y};
    const CV2 rcv{pair.mReceiver.x, pair.mReceiver.y};
    mDirection = Sub_(rcv, src);
    APtopoFree(mVtopo);
    mAux.clear();
    mDhm->CreateSplineRelief(src, rcv, mGroundMap, mVtopo, 0.5);
    if (mOptimizeGndSeg) {
        const auto before = mVtopo.size();
        Optimize(mCriteria, pair.mDistance, mVtopo);
        // Kept for the report that PlotStlRelief writes.
        mRemovedByOptimize = static_cast<int32_t>(before - mVtopo.size());
    }
    // The heights passed here are those above ground; the absolute ones in the point pair are set
    // only later, by SetHabsSourceRec.
    if (mReliefSmoothing)
        mDhm->ReliefSmoothing(CV3{src.x, src.y, mSource.Position.z},
                              CV3{rcv.x, rcv.y, mReceiver.z}, mVtopo);
    DebugStep();
    mRcvHeightAbs = GetHeight(mVtopo, pair.mDistance) + mReceiver.z;
    if (!mBridge.empty())
        FastReplaceIn(mVtopo, mBridge);
}

namespace {

// A near-source relief with its x range and its end and start heights.
struct SourceRelief {
    APtopo points;
    double xStart = 0;
    double xEnd = 0;
    double hEnd = 0;
    double hStart = 0;
};

// Removes the terrain under the relief and lets its last point carry the ground in force
// behind it.
void TakeOverGroundBehind(SourceRelief& r, APtopo& vtopo)
{
    uint8_t gnd = 0;
    double sigma = 0;
    bool ballast = false;
    AInteger bi, wi;
    AInt16 be, we;
    AReal by, wy;
    // Clears the terrain in the relief's x range and hands back the ground, building and wall data
    // that are carried over to the relief's last point.
    FastRemoveBetween(r.xStart, r.xEnd, gnd, sigma, ballast, bi, be, wi, we, by, wy, vtopo);
    // A point's ground data hold for the segment that starts at it. Without this takeover the
    // source ground would run on to the next terrain point. The relief must have at least one
    // point, which both callers check.
    CPtopo& last = *r.points.back();
    last.GndDefIndex = gnd;
    last.Sigma = sigma;
    last.IsBallastBed = ballast;
    last.BuildIndex = bi;
    last.BuildEdge = be;
    last.WallIndex = wi;
    last.WallEdge = we;
    last.BuildY = by;
    last.WallY = wy;
    last.InOuterArea = false;
}

// Drops the points of the list with x1 <= x <= x2.
void DropBetween(APtopo& list, double x1, double x2)
{
    // Both limits are included, so a point exactly at the meeting place of two reliefs goes from
    // both lists and the new joint stands there alone.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const PPtopo& p) { return p->x >= x1 && p->x <= x2; }),
               list.end());
}

} // namespace

// Lays the cross-section of the source's own ground, and then those of the neighbours, over the
// terrain. `pending` holds back the latest relief until the next one is known, because an overlap
// still changes its end.
void CGroundReliefSegmented::SetVtopo2()
{
    SourceRelief pending;
    if (mSrcGroundList) {
        const double stretch = CSrcGroundList::StretchFactor(mDirection, mSource.Direction);
        // Taken before the terrain below the relief is removed, since the relief is placed
        // relative to this height.
        const double h0 = GetHeightAt0(mVtopo);
        double shift = 0;
        pending.points = mSrcGroundList->GetSourceRelief(
            mSource.SrcGroundIndex, 0.0, h0, mSource.GroundLift, stretch, pending.xStart,
            pending.xEnd, pending.hEnd, pending.hStart, shift);
        if (!pending.points.empty())
            TakeOverGroundBehind(pending, mVtopo);
    }
    DebugStep();
    const CV2 src{mSource.Position.x, mSource.Position.y};
    for (const RPointSource& near : mNearSources) {
        if (!mSrcGroundList)
            break;
        const double stretch = CSrcGroundList::StretchFactor(mDirection, near.Direction);
        // Distance from the source, which is also the neighbour's x in the profile because its
        // position is a cut on the sight line.
        const double a = Distance(src, CV2{near.Position.x, near.Position.y});
        SourceRelief r;
        double shift = 0;
        r.points = mSrcGroundList->GetSourceRelief(near.SrcGroundIndex, a, GetHeight(mVtopo, a),
                                                   near.GroundLift, stretch, r.xStart, r.xEnd,
                                                   r.hEnd, r.hStart, shift);
        // A neighbour without a relief changes nothing; `pending` goes on waiting for the next
        // one.
        if (r.points.empty())
            continue;
        TakeOverGroundBehind(r, mVtopo);
        if (!pending.points.empty() && r.xStart <= pending.xEnd) {
            // Overlapping reliefs meet at one point in the middle of the overlap.
            const double xm = (pending.xEnd + r.xStart) / 2;
            DropBetween(pending.points, xm, pending.xEnd);
            // The joint begins the next relief's part and so takes that relief's ground. It must
            // be built before the points of r are dropped, because the reference is to one of
            // them. Example: one relief ends at x = 4, height 400.6, the next starts at x = 3,
            // height 400.2; the joint is at x = 3.5, height 400.4.
            const CPtopo& first = *r.points.front();
            pending.points.push_back(std::make_shared<CPtopo>(
                xm, (pending.hEnd + r.hStart) / 2, first.Sigma, first.IsBallastBed,
                first.GndDefIndex, first.ClosedBottom, first.BuildIndex, first.BuildEdge,
                first.WallIndex, first.WallEdge, first.BuildY, first.WallY));
            DropBetween(r.points, r.xStart, xm);
        }
        // No later relief is compared with this one any more, so it can go into the profile.
        FastInsertTo(mVtopo, pending.points);
        pending = std::move(r);
    }
    FastInsertTo(mVtopo, pending.points);
    MaybeInsertSegmentAtX0(mVtopo, false);
}

// Samples the finished profile at every raster step: the height at x = i * step, and the ground
// data of the profile point found with it. The raster is a copy, so later changes to the profile
// must be carried over separately, as ModifyHeights and Flatten do.
void CGroundReliefSegmented::SetVtopo3()
{
    CGroundRelief& r = *mRelief;
    for (int32_t i = 0; i < r.mCount; ++i) {
        double y = 0;
        int32_t k = 0;
        GetVtopoHeightNdx(mVtopo, i * r.mStep, y, k);
        r.mH[static_cast<std::size_t>(i)] = y;
        r.mSigma[static_cast<std::size_t>(i)] = mVtopo[k]->Sigma;
        r.mGnd[static_cast<std::size_t>(i)] = mVtopo[k]->GndDefIndex;
    }
}

// Turns heights above ground into absolute ones. The source stands on the finished profile,
// including source ground or bridge, while the receiver keeps the height noted in SetVtopo1 or
// SetVtopo1a. Both copies of the receiver height are written so that they agree.
void CGroundReliefSegmented::SetHabsSourceRec()
{
    CPoints& pair = mRelief->mPoints;
    pair.UpdateSourceHeight(GetHeightAt0(mVtopo) + mSource.Position.z);
    pair.mReceiver.z = mRcvHeightAbs;
    pair.mReceiverZ = mRcvHeightAbs;
}

// Mean height of the sight line above the profile points, each point counting alike whatever its
// spacing. With source at 401, receiver at 403 and flat ground at 400 sampled at the start, middle
// and end, the clearances 1, 2 and 3 give 2. A negative sum gives 0.
float CGroundReliefSegmented::GetHmean() const
{
    const CPoints& pair = mRelief->mPoints;
    const CInterpolation sight(0.0, pair.mSourceZ, pair.mDistance, pair.mReceiverZ);
    float sum = 0;
    int32_t count = 0;
    for (const PPtopo& p : mVtopo) {
        // Points behind the source or beyond the receiver do not count; the 0.01 keeps a point at
        // the receiver that rounding has moved slightly outwards.
        if (p->x < 0 || p->x > pair.mDistance + 0.01)
            continue;
        sum = SingleFrom(sum + (sight.Yfrom(p->x) - p->y), "GetHmean");
        ++count;
    }
    // The mean over the points summed; none gives 0 (no division by zero).
    if (count == 0 || sum < 0)
        return 0;
    return SingleFrom(double(sum) / count, "GetHmean");
}

void CGroundReliefSegmented::GetSrcRec(CV5& source, CV3& receiver) const
{
    source = mRelief->mPoints.mSource;
    receiver = mRelief->mPoints.mReceiver;
}

double CGroundReliefSegmented::GetRelSrcHeight() const
{
    return mSource.Position.z;
}

// The points are held by shared pointers and Flatten changes them in place, so copying the list
// alone would let such changes reach the saved profile. Only the points are saved, not the source
// and receiver heights.
void CGroundReliefSegmented::SaveTheRelief()
{
    mVtopoSave = DeepCopy(mVtopo);
}

// Copies again instead of moving, so that the saved profile survives and can be restored several
// times.
void CGroundReliefSegmented::RestoreTheRelief()
{
    mVtopo = DeepCopy(mVtopoSave);
}

// Sets a new source height above ground and adds buildings and walls to the profile. The heights
// come first, because ModifyHeights measures detours from the source height and the ground at x =
// 0 must be read before obstacles are merged in. Each call adds to the profile as it stands.
void CGroundReliefSegmented::SetTheEdges(double h, bool removeNear)
{
    DebugStep();
    mSource.Position.z = h;
    CPoints& pair = mRelief->mPoints;
    pair.UpdateRelSourceHeight(h);
    pair.UpdateSourceHeight(h + GetHeightAt0(mVtopo));
    SetVtopoShields(removeNear);
    Clean(mVtopo, 0.0099);
}

// Gathers the cuts of buildings and walls along the sight line into one list and applies it twice,
// to the raster and to the profile. A profile of fewer than two points has no segment to place a
// cut on and throws; a map that is not set contributes no cuts.
void CGroundReliefSegmented::SetVtopoShields(bool removeNear)
{
    if (mVtopo.size() < 2)
        throw ERangeError(msg1133.Text());
    const CPoints& pair = mRelief->mPoints;
    const CV2 src{pair.mSource.x, pair.mSource.y};
    const CV2 rcv{pair.mReceiver.x, pair.mReceiver.y};
    APtopo buildings;
    APtopo walls;
    if (mBuildings)
        mBuildings->GetRelief(src, rcv, mDistOutOfSrcRcv, buildings);
    if (mWalls)
        mWalls->GetRelief(src, rcv, mDistOutOfSrcRcv, walls);
    DebugStep();
    APtopo cuts = Merge(buildings, walls);
    Clean(cuts, 0.1);
    if (removeNear)
        RemoveSomePoints(cuts);
    DebugStep();
    // Only the METEO builder makes a raster relief; ModifyHeights leaves a relief without
    // one untouched.
    ModifyHeights(cuts);
    MergeToVtopo(cuts, 0.1);
}

// Takes the points of one kind of wall out of the profile. Only points that belong to a single
// wall are removed. The result is false if a point that stays joins walls of this kind with
// others, so the caller can tell that the kinds could not be separated.
bool CGroundReliefSegmented::RemoveWallSegments(int32_t kind)
{
    bool result = true;
    if (!mWalls)
        return result;
    const ABuildLine& lines = mWalls->mPolylines;
    const auto isKind = [&](int32_t wall) {
        return wall >= 0 && static_cast<std::size_t>(wall) < lines.size() &&
               lines[static_cast<std::size_t>(wall)].WallKind == kind;
    };
    std::size_t i = 0;
    while (i < mVtopo.size()) {
        const AInteger& walls = mVtopo[i]->WallIndex;
        if (walls.size() == 1 && isKind(walls[0])) {
            // After the erase the next point stands at i, so i is not advanced. The `walls`
            // reference must not be used from here on.
            mVtopo.erase(mVtopo.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (walls.size() > 1 && result) {
            const auto j = std::count_if(walls.begin(), walls.end(), isKind);
            if (j > 0 && static_cast<std::size_t>(j) < walls.size())
                result = false;
        }
        ++i;
    }
    return result;
}

// Finds the height at x for which the way from source over that point to receiver has the given
// length. Source and receiver both at 400, 100 m apart, x = 50 and a length of 101.98 give 410.
// Without a solution it returns false and leaves `height` untouched.
bool CGroundReliefSegmented::CalcHeightFromPathLength(double x, double pathLength,
                                                      double& height) const
{
    const CPoints& pair = mRelief->mPoints;
    const double d = pair.mDistance;
    const double hS = pair.mSourceZ;
    const double c = pair.mReceiverZ - hS;
    const double L = pathLength;
    // sqrt(x^2 + u^2) + sqrt((d - x)^2 + (u - c)^2) = L, squared twice: with
    // k = L^2 + x^2 - (d - x)^2 - c^2, 4 L^2 (x^2 + u^2) = (k + 2 c u)^2, a quadratic
    // (4 L^2 - 4 c^2) u^2 - 4 c k u + 4 L^2 x^2 - k^2 = 0.
    const double k = L * L + x * x - (d - x) * (d - x) - c * c;
    const double qa = 4 * L * L - 4 * c * c;
    const double qb = -4 * c * k;
    const double qc = 4 * L * L * x * x - k * k;
    // No real solution means the length is too short for this x. A zero leading factor arises when
    // the length equals the height difference, and would divide by zero below.
    const double disc = qb * qb - 4 * qa * qc;
    if (!(disc > 0) || qa == 0)
        return false;
    const double u = (-qb + std::sqrt(disc)) / (2 * qa);
    // Squaring can bring in roots that do not solve the equation itself, so the length is worked
    // out again from the result; more than 0.01 too long throws.
    const double check = std::sqrt(x * x + u * u) + std::sqrt((d - x) * (d - x) + (u - c) * (u - c));
    if (check - L > 0.01)
        throw ERangeError(Format(msg1136, {check - L}));
    height = u + hS;
    return true;
}

// Carries the obstacle cuts over to the raster. A cut seldom falls on a raster point, so it is
// moved to one near it, and a cut above the sight line gets the height that keeps its detour the
// same at the new place.
void CGroundReliefSegmented::ModifyHeights(const APtopo& points)
{
    CGroundRelief& r = *mRelief;
    const int32_t n = r.mCount;
    if (n <= 0 || r.mH.empty())
        return;
    const CPoints& pair = r.mPoints;
    const double d = pair.mDistance;
    const double hS = pair.mSourceZ;
    const double hR = pair.mReceiverZ;
    const double step = r.mStep;
    for (const PPtopo& p : points) {
        const double x = p->x;
        const double y = p->y;
        int64_t k = static_cast<int64_t>(std::floor(x / step));
        if (k < 0 || k >= n - 1)
            continue;
        // In the source half the cut moves up to the next raster point, otherwise down, in both
        // cases towards the middle. With a step of 2 and a distance of 100, x = 7 goes to index 4
        // and x = 93 to index 46. The 1e-10 stops rounding from pushing a cut that is on a raster
        // point to the next one.
        if (x < d / 2)
            k = static_cast<int64_t>(std::ceil(x / step - 1e-10));
        // Keeps the raster point at the source free of obstacles.
        if (k < 1)
            k = 1;
        // The last two raster points are kept free as well: with 51 points the highest index used
        // is 48. Cuts at or beyond the receiver are dropped, not moved in front of it.
        if (k > n - 3) {
            k = n - 3;
            if (x >= d)
                continue;
        }
        // With n = 2 the clamp gives -1: a raster that short has no inner point.
        if (k < 0 || k > n - 1)
            continue;
        double h = y;
        // Tests without a division whether the cut is above the sight line. With heights 401 and
        // 403 over 100 m, a top of 405 at x = 50 compares 2 * 50 = 100 with 4 * 100 = 400 and is
        // above. Cuts below keep their own height.
        if ((hR - hS) * x < (y - hS) * d) {
            const double L = std::sqrt(x * x + (y - hS) * (y - hS)) +
                             std::sqrt((d - x) * (d - x) + (y - hR) * (y - hR));
            double equivalent = 0;
            if (CalcHeightFromPathLength(k * step, L, equivalent))
                h = equivalent;
        }
        double& stored = r.mH[static_cast<std::size_t>(k)];
        // Several cuts may land on one raster point and the terrain there may be higher; the
        // highest value stays.
        stored = std::max(stored, h);
    }
}

// Drops cuts behind the source and those closer to the receiver than MinDistRecBarr. With 5 m and
// a distance of 100 m, a cut at 95 stays and one at 95.1 goes. A value of 0 switches the receiver
// side off, which also keeps cuts beyond it.
void CGroundReliefSegmented::RemoveSomePoints(APtopo& points) const
{
    const double d = mRelief->mPoints.mDistance;
    points.erase(std::remove_if(points.begin(), points.end(),
                                [&](const PPtopo& p) {
                                    return p->x < 0 ||
                                           (mMinDistRecBarr > 0 && p->x + mMinDistRecBarr > d);
                                }),
                 points.end());
}

// Sets each cut into the profile as a narrow spike: a foot on the ground either side of it and the
// top between. A cut at x = 300 with top 403 on ground at 400 becomes (299.9, 400), (300, 403),
// (300.1, 400). The cuts are taken in turn, so each one sees the profile as left by those before
// it. Cuts below the profile are skipped.
void CGroundReliefSegmented::MergeToVtopo(const APtopo& points, double tolerance)
{
    for (const PPtopo& p : points) {
        if (mVtopo.size() < 2)
            return;
        const double x1 = p->x - tolerance;
        const double x2 = p->x + tolerance;
        // The right foot needs a segment after it: a cut whose foot would reach the last
        // point cannot be placed (the height search refuses the last x).
        if (!(GetHeight(mVtopo, p->x) <= p->y) || x1 < mVtopo.front()->x || !(x2 < mVtopo.back()->x))
            continue;
        double y = 0;
        int32_t k = 0;
        GetVtopoHeightNdx(mVtopo, x1, y, k);
        const CPtopo& g1 = *mVtopo[k];
        // The left foot starts the rising face, so it carries the obstacle's building and wall
        // data, together with the ground found there.
        auto left = std::make_shared<CPtopo>(x1, y, g1.Sigma, g1.IsBallastBed, g1.GndDefIndex, true,
                                             p->BuildIndex, p->BuildEdge, p->WallIndex,
                                             p->WallEdge, p->BuildY, p->WallY);
        // Read before the replacement below, while the profile is still the one without this
        // spike. The right foot starts the ground behind the obstacle and so keeps the data of the
        // profile at that place.
        GetVtopoHeightNdx(mVtopo, x2, y, k);
        const CPtopo& g2 = *mVtopo[k];
        auto right = std::make_shared<CPtopo>(x2, y, g2.Sigma, g2.IsBallastBed, g2.GndDefIndex,
                                              true, g2.BuildIndex, g2.BuildEdge, g2.WallIndex,
                                              g2.WallEdge, g2.BuildY, g2.WallY);
        FastReplaceIn(mVtopo, APtopo{left, p, right});
    }
}

// Presses the profile between x1 and x2 down to the line through the two given points and gives it
// one ground type, then repeats this in the raster if there is one. The ground type is checked
// first, so an invalid one throws before anything is changed.
void CGroundReliefSegmented::Flatten(double x1, double y1, double x2, double y2,
                                     uint8_t groundType)
{
    const CInterpolation floor(x1, y1, x2, y2);
    // The flow resistivity of the floor comes from the source-ground list's ground types:
    // without the list, or for a type outside it, there is none to take.
    if (!mSrcGroundList || groundType >= mSrcGroundList->GroundList().mDefs.size())
        ThrowRange("Flatten");
    const float sigma = SingleFrom(mSrcGroundList->GroundList().mDefs[groundType].Sigma, "Flatten");
    if (mVtopo.empty())
        return;
    // Starts one point early, so that the segment running into x1 is included; both ends are
    // clamped to the list.
    const int32_t first = std::max(FastFindX2(mVtopo, x1) - 1, 0);
    const int32_t last = std::min(FastFindX1(mVtopo, x2), High(mVtopo));
    for (int32_t i = first; i <= last; ++i) {
        CPtopo& p = *mVtopo[i];
        // Only lowers: a point already below the floor line keeps its height.
        p.y = std::min(p.y, floor.Yfrom(p.x));
        p.GndDefIndex = groundType;
        p.Sigma = sigma;
    }
    // The raster of the ray tracing exists only after SetTheReliefMeteo.
    CGroundRelief& r = *mRelief;
    if (r.mCount <= 0 || r.mH.empty() || !(r.mStep > 0))
        return;
    const int64_t n = std::min<int64_t>(r.mCount, static_cast<int64_t>(r.mH.size()));
    for (int32_t i = first; i < last; ++i) {
        const CPtopo& a = *mVtopo[i];
        const CPtopo& b = *mVtopo[i + 1];
        // A vertical segment covers no raster step and would divide by zero in the interpolation.
        if (b.x == a.x)
            continue;
        // The running position in single precision, as the original advanced it.
        float pos = static_cast<float>(std::floor(a.x / r.mStep) * r.mStep);
        // Begins at the raster point at or before the segment. A segment from 3 to 9 with a step
        // of 2 visits 2, 4, 6 and 8, that is indices 1 to 4.
        for (; pos < b.x; pos = static_cast<float>(pos + r.mStep)) {
            // The single-precision position may be slightly off a multiple of the step, so the
            // index is rounded; truncating could hit the point before.
            const int64_t k = std::llround(pos / r.mStep);
            if (k < 0)
                continue;
            // The last raster point ends the walk (the original wrote past it).
            if (k >= n)
                break;
            r.mH[static_cast<std::size_t>(k)] = a.y + (b.y - a.y) * (pos - a.x) / (b.x - a.x);
            r.mGnd[static_cast<std::size_t>(k)] = groundType;
            r.mSigma[static_cast<std::size_t>(k)] = sigma;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Peaks, lines of sight and foliage.

AInteger CGroundReliefSegmented::FindPeaks() const
{
    // Finds the points between source and receiver at which the profile bends downwards. The
    // search is first narrowed to the part between the first steep rise and the last steep fall,
    // both measured against the mean slope. The result holds indices into mVtopo and is valid only
    // for the profile as it is now.
    AInteger peaks;
    if (!mNegZobstacles || mVtopo.empty())
        return peaks;
    const double d = mRelief->mPoints.mDistance;
    int32_t s = FastFindX1(mVtopo, 0.0) - 1;
    int32_t e = FastFindX1(mVtopo, d) - 1;
    if (s < 0 || e < 0 || s > High(mVtopo) || e > High(mVtopo))
        return peaks;
    // The slopes below look one point back from the start and one point ahead of the end, so the
    // first and last points of the profile cannot serve as limits.
    if (s == 0)
        s = 1;
    if (e == High(mVtopo))
        e = e - 1;
    if (e - s < 2)
        return peaks;
    // Slope of the straight line from the first to the last point searched. The start moves to the
    // first point reached by a steeper segment, the end to the last point left by a less steep
    // one.
    const float b = Slope(mVtopo, s, e);
    int32_t s1 = s;
    for (int32_t j = s + 1; j <= e; ++j)
        if (Slope(mVtopo, j - 1, j) > b) {
            s1 = j;
            break;
        }
    int32_t e1 = e;
    for (int32_t j = e; j >= s1; --j)
        if (Slope(mVtopo, j, j + 1) < b) {
            e1 = j;
            break;
        }
    if (e1 < s1)
        return peaks;
    float prev = Slope(mVtopo, s1 - 1, s1);
    for (int32_t j = s1; j <= e1; ++j) {
        const float next = Slope(mVtopo, j, j + 1);
        // `prev` moves on only when a peak is noted, so small bends add up. With a limit of 0.01,
        // slopes 0.30, 0.295, 0.285 give no peak at the first bend, but one at the second, where
        // 0.285 is compared with 0.30.
        if (prev - mDeltaSlope > next) {
            peaks.push_back(j);
            prev = next;
        }
    }
    return peaks;
}

// Picks the peak with the smallest detour over the sight line. Peaks on the left of the line from
// source to receiver are passed over; if none remains, the result is -1. The strict comparison
// lets the first of equal peaks win.
int32_t CGroundReliefSegmented::PointOfMinimumDetour(const AInteger& peaks) const
{
    if (peaks.empty())
        return -1;
    const CPoints& pair = mRelief->mPoints;
    const CInterDist sight(0.0f, SingleFrom(pair.mSourceZ, "PointOfMinimumDetour"),
                           SingleFrom(pair.mDistance, "PointOfMinimumDetour"),
                           SingleFrom(pair.mReceiverZ, "PointOfMinimumDetour"));
    float best = 1e38f;
    int32_t result = -1;
    for (int32_t i : peaks) {
        // Guards against peak indices that no longer fit the current profile.
        if (i < 0 || i > High(mVtopo))
            continue;
        const float x = static_cast<float>(mVtopo[i]->x);
        const float y = static_cast<float>(mVtopo[i]->y);
        if (sight.IsLeftToAB(x, y))
            continue;
        const float detour = sight.Detour2To(x, y);
        if (detour < best) {
            best = detour;
            result = i;
        }
    }
    return result;
}

// Translates the profile indices of the peaks into raster indices, so that the relief can be used
// without the profile. Without a raster the relief's peak list is emptied.
void CGroundReliefSegmented::VtopoPeaksToRasterRelief()
{
    CGroundRelief& r = *mRelief;
    if (r.mCount <= 0) {
        r.mPeaks.clear();
        return;
    }
    const auto rasterIndex = [&](int32_t i) -> int64_t {
        if (i < 0 || i > High(mVtopo))
            return -1;
        // Rounds up to the raster point at or after the peak: x = 7.2 with a step of 2 gives 3.6
        // and so index 4.
        return static_cast<int64_t>(std::ceil(mVtopo[i]->x / r.mStep));
    };
    // Same length as mPeaks, so that entry i still means the same peak; one that lies outside the
    // raster keeps 0.
    r.mPeaks.assign(mPeaks.size(), 0);
    for (std::size_t i = 0; i < mPeaks.size(); ++i) {
        const int64_t k = rasterIndex(mPeaks[i]);
        // Only indices inside the raster (a bridge can leave peaks before x = 0).
        if (k >= 0 && k < r.mCount)
            r.mPeaks[i] = static_cast<int32_t>(k);
    }
    r.mMainPeak = -1;
    if (mMinDetourNdx >= 0) {
        const int64_t k = rasterIndex(mMinDetourNdx);
        if (k >= 0 && k < r.mCount)
            r.mMainPeak = static_cast<int32_t>(k);
    }
}

// Finds where the edge p1-p2 crosses the vertical plane through source and receiver, and
// interpolates its values there. An edge that lies wholly on one side gives false and leaves q
// alone.
bool CGroundReliefSegmented::OpeningFrom(const CV5b& p1, const CV5b& p2, CV5b& q) const
{
    const CPoints& pair = mRelief->mPoints;
    const CV2 a{pair.mSource.x, pair.mSource.y};
    const CV2 dir = Normalize_(CV2{pair.mReceiver.x - a.x, pair.mReceiver.y - a.y});
    const CV2 r1 = XrelativeAB(CV2{p1.x, p1.y}, a, dir);
    const CV2 r2 = XrelativeAB(CV2{p2.x, p2.y}, a, dir);
    const double a1 = std::fabs(r1.y);
    const double a2 = std::fabs(r2.y);
    // An end within 0.001 of the plane is taken over complete, with its own flag. This also keeps
    // the sum of the two offsets below from being zero.
    if (a1 < 0.001) {
        q = p1;
        return true;
    }
    if (a2 < 0.001) {
        q = p2;
        return true;
    }
    if ((r1.y > 0) == (r2.y > 0))
        return false;
    // Share of the edge from p1 to the plane: offsets of 2 and 6 on opposite sides give 0.25.
    const double f = a1 / (a1 + a2);
    q.x = p1.x + f * (p2.x - p1.x);
    q.y = p1.y + f * (p2.y - p1.y);
    q.z = p1.z + f * (p2.z - p1.z);
    q.v = p1.v + f * (p2.v - p1.v);
    const double t1 = p1.z - p1.w;
    const double t2 = p2.z - p2.w;
    // z - w is interpolated, and w follows from it. With z = 405 at both ends, w = 2 and 4, and f
    // = 0.25, t is 402.5 and w becomes 2.5; the flag is then set if v is above 402.49.
    const double t = t1 + f * (t2 - t1);
    q.w = q.z - t;
    q.flag = q.v + 0.01 > t;
    return true;
}

namespace {

// Compares the coordinates one by one, so the tolerance describes a square and not a circle.
bool Close(const CV2& a, const CV2& b, double tol)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

// The part of the path piece p1-p2 below the forest top f1-f2 (f2 at the end of the forest
// segment, p2 at or before it).
double LengthBelowTop(const CV2& p1, const CV2& p2, const CV2& f1, const CV2& f2)
{
    const bool startBelow = p1.y < f1.y;
    const bool endBelow = p2.y < f2.y;
    const double whole = Distance(p1, p2);
    CV2 c;
    // Gives the part on the lower side of the crossing. The length means something only if
    // `crossed` is set, because c is not filled otherwise.
    const auto crossingPart = [&](bool& crossed) {
        crossed = SegmentsCross(p1, p2, f1, f2, c);
        return startBelow ? Distance(p1, c) : Distance(c, p2);
    };
    // The exact comparison is meant: the caller copies the segment's end x into p2 when the path
    // goes on beyond the segment.
    if (p2.x == f2.x) {
        if (startBelow && endBelow)
            return whole;
        if (!startBelow && !endBelow)
            return 0;
        if (Close(p1, p2, 0.1))
            return 0;
        bool crossed = false;
        const double part = crossingPart(crossed);
        if (crossed)
            return part;
        // The ends are on different sides but no crossing was found, which happens when an end
        // touches the top. If the other end is below, the whole piece counts.
        if ((Close(p1, f1, 0.001) && endBelow) || (startBelow && Close(p2, f2, 0.001)))
            return whole;
        return 0;
    }
    // Here the path piece ends inside the segment. `endBelow` compares with the top at the
    // segment's far end and so decides nothing; the start and a possible crossing do.
    if (Close(p1, p2, 0.1))
        return 0;
    bool crossed = false;
    const double part = crossingPart(crossed);
    if (crossed)
        return part;
    return startBelow ? whole : 0;
}

} // namespace

// Adds up how much of the path runs through forest, below a top that follows the ground at the
// forest height. Path and profile are walked together from left to right, so the path's x values
// must ascend. Fewer than two points in either gives 0.
double CGroundReliefSegmented::CalcFoliageLength(const AV2& path) const
{
    if (mVtopo.size() < 2 || path.size() < 2)
        return 0;
    const auto& defs = mGroundMap->mGroundList->mDefs;
    // Ground types outside the table (255 marks the points of a wall-reflection bridge) are
    // no forest.
    const auto isForest = [&](const CPtopo& p) {
        return p.GndDefIndex < defs.size() && defs[p.GndDefIndex].RhoV > 0;
    };
    int32_t a = std::max(FastFindX2(mVtopo, path[0].x), 0);
    double total = 0;
    for (std::size_t j = 0; j + 1 < path.size(); ++j) {
        DebugStep();
        const CV2& pa = path[j];
        const CV2& pb = path[j + 1];
        const CInterpolation line(pa, pb);
        while (a < High(mVtopo) && mVtopo[a]->x < pb.x) {
            const CPtopo& s = *mVtopo[a];
            const CPtopo& t = *mVtopo[a + 1];
            const bool endsInside = t.x > pb.x;
            if (isForest(s)) {
                // Cuts the path piece to the segment. With forest from x = 0 to 50 and a low path
                // over 0, 30 and 100, the first piece adds 30 and the second 20.
                const CV2 p1 = s.x > pa.x ? CV2{s.x, line.Yfrom(s.x)} : pa;
                const CV2 p2 = endsInside ? pb : CV2{t.x, line.Yfrom(t.x)};
                total += LengthBelowTop(p1, p2, CV2{s.x, s.y + mForestHeight},
                                        CV2{t.x, t.y + mForestHeight});
            }
            // The segment reaches beyond this piece, so `a` stays and the next piece goes on in
            // the same segment.
            if (endsInside)
                break;
            ++a;
        }
    }
    return total;
}

// Gets the path over the profile from source to receiver, both at their absolute heights, which
// must be set before. Two points mean that nothing stands between them, hence a direct view; fewer
// is an error that names the calling routine.
bool CGroundReliefSegmented::TopPath(APtopo& topo, const char* routine, AV2plus& path) const
{
    const CPoints& pair = mRelief->mPoints;
    GetPathFastPlus(topo, CV2{0.0, pair.mSourceZ}, CV2{pair.mDistance, pair.mReceiverZ}, path);
    if (path.size() < 2)
        throw ERangeError(msgErrInProc.Text() + routine + "Direktpfad hat weniger als 2 Elemente.");
    return path.size() == 2;
}

// Besides the path it renews the index of the peak with the smallest detour, so mPeaks must
// already belong to the current profile.
bool CGroundReliefSegmented::DirectViewPathVtopo(AV2plus& path)
{
    const bool direct = TopPath(mVtopo, "DirectViewPathVtopo: ", path);
    mMinDetourNdx = PointOfMinimumDetour(mPeaks);
    return direct;
}

// The same for the saved profile, with its own peaks and its own result, so that the values of the
// current profile stay as they are.
bool CGroundReliefSegmented::DirectViewPathSaveVtopo(AV2plus& path)
{
    const bool direct = TopPath(mVtopoSave, "DirectViewPathSaveVtopo: ", path);
    mMinDetourNdxSave = PointOfMinimumDetour(mPeaksSave);
    return direct;
}

// Does no selection of walls itself: it takes the profile as it stands. It leaves the
// minimum-detour index alone and does not report whether the view is direct.
void CGroundReliefSegmented::DirectPathVtopoOnlySolidWalls(AV2plus& path)
{
    TopPath(mVtopo, "DirectPathVtopoOnlySolidWalls: ", path);
}

// True if the next profile point after x = 0 already lies beyond the receiver. Only the x values
// count here, not the heights. An empty profile gives false.
bool CGroundReliefSegmented::DirectView() const
{
    const int32_t i = FastFindX2(mVtopo, 0.0);
    return i >= 0 && i <= High(mVtopo) && mVtopo[i]->x > mRelief->mPoints.mDistance;
}

// The two indices hold only until points are added to or removed from the profile; after that they
// must be set again.
void CGroundReliefSegmented::SetSrcRcvNdx(double xSource, double xReceiver)
{
    mSrcNdx = FastFindX2(mVtopo, xSource);
    mRcvNdx = FastFindX2(mVtopo, xReceiver);
}

// Writes the profile as text for checking: the two end points, the number of segments, the points
// removed by optimising, one line per segment and then the peaks.
std::string CGroundReliefSegmented::PlotStlRelief() const
{
    const CPoints& pair = mRelief->mPoints;
    std::string text;
    text += Format(msg1137, {0.0, pair.mSourceZ}) + "\r\n";
    text += Format(msg1138, {pair.mDistance, pair.mReceiverZ}) + "\r\n";
    // Converted to signed before subtracting, so an empty profile prints -1 and not a huge number.
    text += Format(msg1139, {static_cast<int64_t>(mVtopo.size()) - 1}) + "\r\n";
    text += Format(msg1140, {mRemovedByOptimize}) + "\r\n";
    const auto& defs = mGroundMap->mGroundList->mDefs;
    for (std::size_t i = 1; i < mVtopo.size(); ++i) {
        const CPtopo& a = *mVtopo[i - 1];
        const CPtopo& b = *mVtopo[i];
        text += Format("Segment\t%:3d [X1 Z1 X2 Z2 sigma Boden]:\t", {static_cast<int64_t>(i)});
        text += Format("%0:7.2f\t%1:7.2f\t", {a.x, a.y});
        text += Format("%0:7.2f\t%1:7.2f\t", {b.x, b.y});
        if (mSrcGroundList) {
            // The ground belongs to the segment's first point. An index outside the table, such as
            // 255 on a bridge, prints type 0 and no name; a road way has its own label whatever
            // the type.
            const bool known = a.GndDefIndex < defs.size();
            const int64_t id = known ? defs[a.GndDefIndex].TypeID : 0;
            const std::string label =
                a.IsRoadWay ? "Strasse Trolvan18" : (known ? defs[a.GndDefIndex].Name : "");
            text += Format("%0:7.2f\t%1:d\t%2:10s \r\n", {a.Sigma, id, label});
        } else {
            text += Format("%0:7.2f %1:7.0d \r\n", {a.Sigma, static_cast<int64_t>(a.GndDefIndex)});
        }
    }
    text += std::to_string(mPeaks.size()) + " NegZ points (Index, x, y):\r\n";
    for (int32_t i : mPeaks) {
        // Peaks that do not fit the current profile are left out here, though the count above
        // includes them.
        if (i < 0 || i > High(mVtopo))
            continue;
        text += Format("%0:7.0d\t%1:7.2f\t%2:7.2f %3s\r\n",
                       {static_cast<int64_t>(i), mVtopo[i]->x, mVtopo[i]->y,
                        i == mMinDetourNdx ? "\t<-- minimum detour" : ""});
    }
    return text;
}
