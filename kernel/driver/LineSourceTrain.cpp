// The track-source jobs of the base driver (see LineSourceTrain.h).

#include "kernel/driver/LineSourceTrain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "acoustics/Ground.h"
#include "acoustics/RunLog.h"
#include "acoustics/meteo/MeteoListMulti.h"
#include "acoustics/sited/Sourcegroundlist.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/MathChecks.h"
#include "foundation/OpMode.h"
#include "foundation/aku5.h"
#include "kernel/common/LineSourceFunc.h"
#include "kernel/engine/DremoCalcs.h"
#include "terrain/profile/Groundsegmented.h"

namespace LineSourceTrain {

namespace {

// One emission height above the track with the label prefix of its result step. The figure in the
// label is tenths of a metre and the height lies 0.15 m above it: "D20_" gives 2.0 + 0.15 = 2.15.
struct REmissionHeight {
    const char* label;
    double height;
};
// The index into these tables is the step number of the jobs, so the order must stay in line with
// the steps. The first two entries are also the heights at which the cut job counts its secondary
// source.
constexpr std::array<REmissionHeight, 5> cBasicHeights = {
    {{"D00_", 0.15}, {"D05_", 0.65}, {"D20_", 2.15}, {"D30_", 3.15}, {"D40_", 4.15}}};
// With METEO current the same index means another height: step 1 is 3.15 m here but 0.65 m in the
// table above.
constexpr std::array<REmissionHeight, 2> cMeteoHeights = {{{"D05_", 0.65}, {"D30_", 3.15}}};

const REmissionHeight& HeightOf(const COperationMode& mode, int32_t index)
{
    // Checked before the cast to an unsigned index, since a negative step would otherwise turn
    // into a huge one.
    if (index < 0 || index >= HeightCount(mode))
        throw ERangeError(msg1189.Text());
    return mode.mMeteo ? cMeteoHeights[std::size_t(index)] : cBasicHeights[std::size_t(index)];
}

// The longest stretch of tunnel that radiates from a portal.
constexpr double cMaxTunnelLength = 200.0;
// The attenuation that stands for "nothing arrives".
constexpr double cNoSound = 199.0;

// Written as a negated comparison so that a NaN spacing fails as well as zero and negative ones.
void CheckSpacing(double spacing)
{
    // The inner points are counted by dividing by the spacing.
    if (!(spacing > 0.0))
        throw ERangeError(msgErrInProc.Text() + "CLineSourceTrainTunnel: LineSourcePointsDistTunnel");
}

} // namespace

// The train job takes its step count from here, so a height added to a table gives one more step
// without further changes.
int32_t HeightCount(const COperationMode& mode)
{
    return mode.mMeteo ? int32_t(cMeteoHeights.size()) : int32_t(cBasicHeights.size());
}

std::string LevelLabel(const COperationMode& mode, int32_t index)
{
    return HeightOf(mode, index).label;
}

double SourceHeight(const COperationMode& mode, int32_t index)
{
    return HeightOf(mode, index).height;
}

// The radiating stretch is held between 0 and 200 m and divided by the spacing, rounded to the
// nearest count with halves going up. A tunnel of 250 m at 15 m spacing counts as 200 m: 200 / 15
// = 13.3, so 13 points. A very short tunnel may give 0 points, which PortalInnerTerm turns into
// 199 dB.
int32_t TunnelInnerPointCount(double tunnelLength, double spacing)
{
    CheckSpacing(spacing);
    const double used = std::clamp(tunnelLength, 0.0, cMaxTunnelLength);
    return int32_t(std::lround(used / spacing));
}

// Level correction in dB for the sound leaving a portal from inside the tunnel, as an energy sum
// over points along the tube. It is negative when the inner points raise the level. For height 6,
// width 8, spacing 20, one point and no absorbent lining: m = 10, spread = 100 + 9 + 16 = 125, the
// summand is 10^(-0.34) * 48 / 125 = 0.1755, times 20 gives 3.51, so the term is about -5.45 dB.
double PortalInnerTerm(bool inUse, bool absorbent, double height, double width, double spacing,
                       int32_t innerPoints)
{
    CheckSpacing(spacing);
    if (!inUse)
        return cNoSound;
    // Loss per 100 m of way inside the tube, in dB: an absorbent lining takes 10 instead of 4, so
    // distant inner points count for less.
    const double c = absorbent ? 10.0 : 4.0;
    double sum = 0.0;
    for (int32_t i = 0; i < innerPoints; ++i) {
        // The points sit in the middle of their intervals: at 20 m spacing they stand 10, 30, 50 m
        // behind the portal.
        const double m = spacing / 2.0 + double(i) * spacing;
        const double spread = m * m + height * height / 4.0 + width * width / 4.0;
        sum += std::pow(10.0, (-3.0 - c * m / 100.0) / 10.0) * width * height /
               spread; // spread >= (s/2)^2 > 0
    }
    // The logarithm is floored at -19.9, so an empty or vanishing sum gives 199 dB, the same value
    // as cNoSound, and not an infinity that would spread through the later sums.
    const double x = spacing * sum;
    const double lg = x > 0.0 ? std::max(std::log10(x), -19.9) : -19.9;
    return -10.0 * lg;
}

// Directivity of a portal for the angle phi in radians between its outward axis and the way to the
// receiver. Straight ahead g = 3.5 gives 12.25 / 5.6 and about -3.4 dB; at a right angle g = 1
// gives about +7.5 dB. Behind the portal plane, or for NaN, the term is 199 dB.
double PortalDirectivityTerm(double phi)
{
    if (std::isnan(phi) || std::fabs(phi) > std::numbers::pi / 2.0)
        return cNoSound;
    const double g = 2.5 * std::cos(phi) + 1.0;
    return -10.0 * std::log10(g * g / 5.6);
}

// The rise above the track that makes a cut's wall, and how far from the track it may stand.
constexpr double cCutRise = 2.15;
// A bank that reaches the rise farther out than this does not count as a wall, and its side keeps
// the default values of RCutSide.
constexpr double cCutWallReach = 50.0;

// Looks along a section that starts at the track for the distance at which the terrain has risen
// by cCutRise. A rise reached at 10 m gives a wall with the angle atan2(2.15, 10) = 0.212 rad,
// about 12 degrees.
RCutSide CutSideOf(const APtopo& section)
{
    RCutSide side;
    double y0 = 0.0;
    const double d = FindXfrom(cCutRise, section, y0);
    if (d > 0.0 && d <= cCutWallReach) {
        side.Wall = true;
        side.Distance = d;
        side.Height = cCutRise;
        side.Angle = std::atan2(cCutRise, d);
    }
    return side;
}

// Directivity of the secondary source over the elevation theta (radians) at which the sound
// leaves. A level path gives g = 0.15 and about 8.2 dB, a vertical one g = 1.35 and about -1.3 dB.
// A downward or undefined angle fails the comparison and gives 199 dB; the caller passes -1 on
// purpose when it has no path.
double SecondaryElevationTerm(double theta)
{
    if (!(theta >= 0.0))
        return cNoSound;
    const double s = std::sin(theta);
    const double g = 2.5 * s + 0.15 - 1.3 * s * s;
    return g > 0.0 ? -10.0 * std::max(std::log10(g), -19.9) : cNoSound;
}

// Term from the two wall angles of the cut, taken relative to a right angle. Angles summing to
// pi/2 give 0 dB, two of 0.212 rad give x = 0.27 and about 5.7 dB. Without a wall on either side
// the sum is 0 and the result 199 dB, which silences the secondary source.
double CutOpeningTerm(double alpha1, double alpha2)
{
    const double x = (alpha1 + alpha2) / (std::numbers::pi / 2.0);
    return -10.0 * (x > 0.0 ? std::max(std::log10(x), -19.9) : -19.9);
}

// Mirrors a track point at the wall, seen in plan. The normal must have unit length and point from
// the track to the wall, at the given distance. For point (0,0), normal (0,1), distance 10 and
// receiver (30,40): the way is 50 m, cosBeta 0.8, Leg 12.5, Reflection (7.5,10) and Mirror (0,20).
RCutMirror CutMirrorOf(const CV2& point, const CV2& normal, double distance, const CV2& receiver)
{
    RCutMirror m;
    const CV2 way{receiver.x - point.x, receiver.y - point.y};
    const double length = std::hypot(way.x, way.y);
    // A receiver on top of the point has no direction, and a wall at no distance no mirror image;
    // the result then keeps its default state. The test also keeps the division by length below
    // from dividing by zero.
    if (!(length > 0.0) || !(distance > 0.0))
        return m;
    const double cosBeta = (way.x * normal.x + way.y * normal.y) / length;
    // The way must head towards the wall and reach it before the receiver.
    if (!(cosBeta > 1e-9) || distance / cosBeta > length)
        return m;
    m.Valid = true;
    m.Leg = distance / cosBeta;
    m.Reflection = CV2{point.x + m.Leg * way.x / length, point.y + m.Leg * way.y / length};
    m.Mirror = CV2{point.x + 2.0 * distance * normal.x, point.y + 2.0 * distance * normal.y};
    return m;
}

} // namespace LineSourceTrain

// ---- CLineSourceTrain ----

CLineSourceTrain::CLineSourceTrain(const CFreqs& freqs, CDremoResults& results,
                                   int32_t receiverIndex, const RReceivInput& receiver,
                                   const CSourceInputs& sources, int32_t sourceIndex,
                                   CSrcGroundList& srcGroundList, CGroundMap& groundMap,
                                   CdxfMapWalls* walls, CdxfMap* buildings,
                                   const CKoordCheck& koordCheck, CDhmMap& terrain,
                                   const CMeteoListMulti& meteoLists,
                                   CFileNameProcessing& fileNames)
    : CLineSource(freqs, results, receiverIndex, receiver, sources, sourceIndex, srcGroundList,
                  groundMap, walls, buildings, koordCheck, terrain, meteoLists, fileNames)
{
    mKind = 1;
    // Each result step of a track job is one emission height, so this must be set before the point
    // results are allocated and the heights are looped over.
    mStepCount = LineSourceTrain::HeightCount(Mode());
}

std::string CLineSourceTrain::LevelGISStr(int32_t step)
{
    return LineSourceTrain::LevelLabel(Mode(), step);
}

// Replaces the height of the point by the emission height of the step. The cut job calls it
// directly as well, to give its mirror section the same height as the main one.
void CLineSourceTrain::PointSourceHook(int32_t /*index*/, int32_t step, RPointSource& point)
{
    point.Position.z = LineSourceTrain::SourceHeight(Mode(), step);
}

// Runs over the points on the map and, inside each, over the emission heights.
// PointSourceStartHook comes once per point and before its heights, so what it prepares is shared
// by them; the cut job relies on this order.
void CLineSourceTrain::CalcLineSource()
{
    if (mLogSize == 2 || (mLogSize == 3 && mPoints.size() == 1)) {
        RunLogLine(Format(msg1180, {mSource.Name}));
    } else if (mLogSize == 3 && !mPoints.empty()) {
        // The log line names the range of line lengths the points stand for, so the list must not
        // be empty when front() is taken.
        double smallest = mPoints.front().WeightLength, largest = smallest;
        for (const RPointSource& p : mPoints) {
            smallest = std::min(smallest, p.WeightLength);
            largest = std::max(largest, p.WeightLength);
        }
        RunLogLine(Format(msg1181, {mSource.Name, smallest, largest}));
    }
    AllocPointResults();
    for (std::size_t i = 0; i < mPoints.size(); ++i) {
        if (mPoints[i].OffMap)
            continue;
        PointSourceStartHook(int32_t(i));
        for (int32_t step = 0; step < mStepCount; ++step)
            CalcHeight(int32_t(i), step);
    }
}

// Every height gets its section built anew from the point at that height; the original
// restored a saved section instead, which holds the same profile.
void CLineSourceTrain::CalcHeight(int32_t index, int32_t step)
{
    // A working copy, filled for this height by SetupPointSource. Its height goes to
    // PrepareSection, while the entry in mPoints is reached through the index.
    RPointSource local;
    SetupPointSource(index, step, local);
    if (Mode().mMeteo)
        mSection->SetTheReliefMeteo();
    else
        mSection->SetTheReliefBasic();
    PrepareSection(local.Position.z);
    CV5 source;
    CV3 receiver;
    mSection->GetSrcRec(source, receiver);
    mCalcs->GetDirectViewPath();
    // Comes after the main section and view path are ready and before the bands are calculated,
    // because the cut job sets up its mirror section here and uses it in CombineBands.
    PrepareShotEvent(index, step);
    if (Mode().mMeteo)
        CalcBandsMeteo(index, source, step, receiver);
    else
        CalcBandsBasic(index, source, step, receiver);
}

// Searches the peaks and the point of minimum detour twice: once before SetTheEdges, kept in the
// Save members, and once after it with the source height taken into account. Moving SetTheEdges
// ahead of the first search would make the saved values describe the profile with edges. The
// raster comes last, from the final peaks.
void CLineSourceTrain::PrepareSection(double sourceHeight)
{
    CGroundReliefSegmented& s = *mSection;
    s.mPeaksSave = s.FindPeaks();
    s.mMinDetourNdxSave = s.PointOfMinimumDetour(s.mPeaksSave);
    s.SaveTheRelief();
    s.SetTheEdges(sourceHeight, true);
    s.mPeaks = s.FindPeaks();
    s.mMinDetourNdx = s.PointOfMinimumDetour(s.mPeaks);
    s.VtopoPeaksToRasterRelief();
}

// ---- CLineSourceTrainBridge ----

CLineSourceTrainBridge::CLineSourceTrainBridge(
    const CFreqs& freqs, CDremoResults& results, int32_t receiverIndex,
    const RReceivInput& receiver, const CSourceInputs& sources, int32_t sourceIndex,
    CSrcGroundList& srcGroundList, CGroundMap& groundMap, CdxfMapWalls* walls, CdxfMap* buildings,
    const CKoordCheck& koordCheck, CDhmMap& terrain, const CMeteoListMulti& meteoLists,
    CFileNameProcessing& fileNames)
    : CLineSourceTrain(freqs, results, receiverIndex, receiver, sources, sourceIndex,
                       srcGroundList, groundMap, walls, buildings, koordCheck, terrain,
                       meteoLists, fileNames)
{
    // The kind is the one thing set differently here; the constructor of the open track has
    // already set the step count.
    mKind = 2;
}

// ---- CLineSourceTrainCut ----

namespace {

// Height of the top path (x along the section, y absolute) at x; its last height beyond it.
double PathHeightAt(const AV2plus& path, double x)
{
    // Without a path the height is 0. An x before the first point continues the first segment
    // backwards, and at a vertical step the height of its second point counts. Between (0,1) and
    // (10,3) the height at x = 5 is 2.
    if (path.empty())
        return 0.0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const CV2plus& a = path[i - 1];
        const CV2plus& b = path[i];
        if (x <= b.x) {
            return b.x > a.x ? a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x) : b.y;
        }
    }
    return path.back().y;
}

// Adds 10^(-A/10) of every band of `total` to `energy`.
void AddEnergy(AReal& energy, const AReal& total)
{
    // Both arrays are indexed by the same band, so differing lengths are refused before anything
    // is added.
    if (energy.size() != total.size())
        ThrowRange("CLineSourceTrainCut.CombineBands");
    for (std::size_t k = 0; k < total.size(); ++k)
        energy[k] += std::pow(10.0, -total[k] / 10.0);
}

// Lowers `term` so that the direct total becomes the level of the summed energy.
void LowerToSum(AReal& term, const AReal& directTotal, const AReal& energy)
{
    // Shifts the whole difference into one term and leaves the others alone. With a direct total
    // of 20 dB and a second path of 20 dB the energy is 0.02, the new total 16.99 dB, and the term
    // falls by 3.01 dB. The floor of 1e-300 keeps the logarithm finite for a band without energy.
    for (std::size_t k = 0; k < term.size() && k < energy.size(); ++k) {
        const double a = -10.0 * std::log10(std::max(energy[k], 1e-300));
        term[k] -= directTotal[k] - a;
    }
}

// Lowers `term` of the direct path so that its total, as `total` (Atotal or AtotalMeteo)
// counts it, becomes the level of the energy summed over `paths`.
void LowerToPathSum(AReal& term, const RDremoResult& direct,
                    const std::vector<const RDremoResult*>& paths,
                    AReal (*total)(const RDremoResult&))
{
    // The term is normally a member of the direct record itself, so the totals of all paths must
    // be formed before LowerToSum changes it. The direct record has to be among the paths, or its
    // own energy would drop out of the sum.
    const AReal directTotal = total(direct);
    AReal energy(directTotal.size(), 0.0);
    for (const RDremoResult* r : paths)
        AddEnergy(energy, total(*r));
    LowerToSum(term, directTotal, energy);
}

} // namespace

// Gives the job two further sections besides the inherited one: one for the terrain across the
// track, one for the mirror source with a calculator bound to it. Each has its own relief, so that
// preparing them does not overwrite the main section.
CLineSourceTrainCut::CLineSourceTrainCut(
    const CFreqs& freqs, CDremoResults& results, int32_t receiverIndex,
    const RReceivInput& receiver, const CSourceInputs& sources, int32_t sourceIndex,
    CSrcGroundList& srcGroundList, CGroundMap& groundMap, CdxfMapWalls* walls, CdxfMap* buildings,
    const CKoordCheck& koordCheck, CDhmMap& terrain, const CMeteoListMulti& meteoLists,
    CFileNameProcessing& fileNames)
    : CLineSourceTrain(freqs, results, receiverIndex, receiver, sources, sourceIndex,
                       srcGroundList, groundMap, walls, buildings, koordCheck, terrain,
                       meteoLists, fileNames)
{
    mKind = 3;
    mSideRelief = std::make_unique<CGroundRelief>(Params());
    mSideSection = std::make_unique<CGroundReliefSegmented>(Params(), terrain, buildings, walls,
                                                            groundMap, &srcGroundList, *mSideRelief);
    mSideSection->SetReliefSmoothingOff();
    mMirrorRelief = std::make_unique<CGroundRelief>(Params());
    mMirrorSection = std::make_unique<CGroundReliefSegmented>(
        Params(), terrain, buildings, walls, groundMap, &srcGroundList, *mMirrorRelief);
    mMirrorCalcs = std::make_unique<CDremoCalcs>(freqs, sources.MarkRelevance, meteoLists,
                                                 *mMirrorSection, fileNames);
}

CLineSourceTrainCut::~CLineSourceTrainCut() = default;

// Prepares what the heights of one point share: the two sides of the cut, the results of the
// secondary source for every situation, and the mirror source. It uses the main section and
// calculator for the secondary source and leaves them in that state; CalcHeight builds the section
// anew for each height afterwards.
void CLineSourceTrainCut::PointSourceStartHook(int32_t index)
{
    const RPointSource& p = mPoints.at(std::size_t(index));
    const std::size_t situations = std::size_t(SituationCount());
    // Cleared for every point, since otherwise a mirror found for the previous point would still
    // be valid for one without a wall.
    mSides = {};
    mMirror = {};
    mSecondary.assign(situations, MakeEmptyDremoResult());
    mMirrorResults.assign(situations, MakeEmptyDremoResult());

    // The sides: the terrain across the track, 100 m either way.
    const double h = std::hypot(p.Direction.x, p.Direction.y);
    // The unit normal to the left of the track: a direction of (1,0) gives (0,1). A point without
    // horizontal direction has no sides, so both angles stay at their defaults and no mirror is
    // sought.
    const CV2 normal = h > 0.0 ? CV2{-p.Direction.y / h, p.Direction.x / h} : CV2{};
    std::array<double, 2> trackHeight{};
    if (h > 0.0) {
        for (std::size_t k = 0; k < 2; ++k) {
            const double sign = k == 0 ? 1.0 : -1.0;
            mSideSection->SetSource(CV5{p.Position.x, p.Position.y, 0.0, 0.0, 0.0},
                                    CV3{p.Position.x + sign * 100.0 * normal.x,
                                        p.Position.y + sign * 100.0 * normal.y, 0.0});
            mSideSection->SetTheReliefSimple();
            mSides[k] = LineSourceTrain::CutSideOf(mSideSection->mVtopo);
            // Called for its third argument, which receives the terrain height at the track; the
            // returned distance is not needed.
            FindXfrom(0.0, mSideSection->mVtopo, trackHeight[k]);
        }
    }

    // The secondary source above the track, through the main calculator.
    RPointSource secondary = p;
    secondary.Position.z = 4.15;
    const RPointSource shifted = mSrcGroundList.GetShiftedSource(secondary, ReceiverPoint());
    mSection->SetSource(shifted.Position, ReceiverPoint());
    if (Mode().mMeteo)
        mSection->SetTheReliefMeteo();
    else
        mSection->SetTheReliefBasic();
    PrepareSection(shifted.Position.z);
    CV5 source;
    CV3 receiver;
    mSection->GetSrcRec(source, receiver);
    mCalcs->GetDirectViewPath();
    const AV2plus& path = mCalcs->mTopPath;
    // Elevation of the first leg of the top path. With fewer than two points there is no leg, and
    // -1 makes SecondaryElevationTerm answer 199 dB.
    const double theta = path.size() >= 2 ? std::atan2(path[1].y - path[0].y, path[1].x - path[0].x)
                                          : -1.0;
    // What the secondary source loses beyond propagation. For a level first leg and two wall
    // angles of 0.212 rad it is 8.2 + 5.7 = 13.9 dB plus the absorption of the cut.
    const double raise = LineSourceTrain::SecondaryElevationTerm(theta) +
                         LineSourceTrain::CutOpeningTerm(mSides[0].Angle, mSides[1].Angle) +
                         mSource.CutAbsorption;
    for (std::size_t k = 0; k < situations; ++k) {
        const CMeteoList* meteo = Mode().mMeteo ? mMeteoLists.mLists.at(k).get() : nullptr;
        // From the second situation on the preceding result is the reference, so the situations
        // must be calculated in ascending order. The first has no predecessor and passes its own
        // record, marked by the flag k == 0.
        const RDremoResult& reference = k == 0 ? mSecondary[0] : mSecondary[k - 1];
        mCalcs->Calculate("Sek_", mSource.Name, mReceiver.Name, meteo,
                          CV3{source.x, source.y, source.z}, receiver, k == 0, reference,
                          mSecondary[k]);
    }
    // Added after the loop, so that the records handed on as references were still without the
    // raise.
    for (RDremoResult& r : mSecondary)
        for (double& a : r.Adiv)
            a += raise;

    // The mirror source, when the wall on the receiver's side stands between.
    if (h > 0.0) {
        const CV2 toReceiver{mReceiver.X - p.Position.x, mReceiver.Y - p.Position.y};
        // The sign of the scalar product tells on which side of the track the receiver lies: 0 is
        // left, 1 right. A receiver exactly in line with the track counts as left.
        const std::size_t side = toReceiver.x * normal.x + toReceiver.y * normal.y >= 0.0 ? 0 : 1;
        if (mSides[side].Wall) {
            // The normal is turned to point at the chosen wall, as CutMirrorOf needs it.
            const CV2 n = side == 0 ? normal : CV2{-normal.x, -normal.y};
            mMirror = LineSourceTrain::CutMirrorOf(CV2{p.Position.x, p.Position.y}, n,
                                                   mSides[side].Distance,
                                                   CV2{mReceiver.X, mReceiver.Y});
            // The ground at the wall is where the bank has risen by the wall's height; the
            // wall stands on it. Its foot is the cut's floor at the track's height.
            mTrackHeight = trackHeight[side];
            // With the track at 500 m and a height of 2.15 m the ground at the wall is at 502.15 m
            // and its top at 504.30 m, the limit CombineBands compares the direct path with.
            mGroundAtWall = mTrackHeight + mSides[side].Height;
            mWallTop = mGroundAtWall + mSides[side].Height;
        }
    }
}

// Builds the section of the mirror path for one emission height. It starts from the real track
// point, not from the mirrored one; the mirrored position enters later, in CombineBands. Without a
// valid mirror nothing is done, and CombineBands skips the mirror by the same flag.
void CLineSourceTrainCut::PrepareShotEvent(int32_t index, int32_t step)
{
    if (!mMirror.Valid)
        return;
    RPointSource local = mPoints.at(std::size_t(index));
    PointSourceHook(index, step, local);
    mMirrorSection->SetSource(local.Position, ReceiverPoint());
    if (Mode().mMeteo)
        mMirrorSection->SetTheReliefMeteo();
    else
        mMirrorSection->SetTheReliefBasic();
    // The cut's floor from the track to the wall's foot keeps the ground type under the track.
    const uint8_t floorType =
        mMirrorSection->mVtopo.empty() ? 0 : mMirrorSection->mVtopo.front()->GndDefIndex;
    // Must precede the edges and the peak search, so that both work on the levelled floor and not
    // on the terrain between track and wall.
    mMirrorSection->Flatten(0.0, mTrackHeight, mMirror.Leg, mTrackHeight, floorType);
    mMirrorSection->SetTheEdges(local.Position.z, true);
    mMirrorSection->mPeaks = mMirrorSection->FindPeaks();
    mMirrorSection->mMinDetourNdx = mMirrorSection->PointOfMinimumDetour(mMirrorSection->mPeaks);
    mMirrorCalcs->GetDirectViewPath();
}

// Adds the mirror and the secondary path to the direct result of one height and situation. The sum
// is expressed by lowering the ground-and-barrier term of the direct record, so that the line
// summation needs to know nothing about the extra paths.
void CLineSourceTrainCut::CombineBands(int32_t index, int32_t step, int32_t meteo)
{
    RDremoResult& direct =
        mPoints.at(std::size_t(index)).ResultsMeteo.at(std::size_t(meteo)).Results.at(std::size_t(step));
    // Without a direct result there is no record to carry the sum, so the other paths are dropped
    // too.
    if (direct.OutOfRange)
        return;
    const bool withMeteo = Mode().mMeteo;
    const std::size_t m = std::size_t(meteo);
    std::vector<const RDremoResult*> paths = {&direct};
    // The mirror path counts while the direct top path, at the distance of the reflection, passes
    // no higher than the top of the wall; a path above it does not meet the wall.
    if (mMirror.Valid && PathHeightAt(mCalcs->mTopPath, mMirror.Leg) <= mWallTop) {
        RDremoResult& mirror = mMirrorResults.at(m);
        CV5 source;
        CV3 receiver;
        mMirrorSection->GetSrcRec(source, receiver);
        const CMeteoList* list = withMeteo ? mMeteoLists.mLists.at(m).get() : nullptr;
        const RDremoResult& reference = m == 0 ? mirror : mMirrorResults.at(m - 1);
        // The source takes its plan position from the mirror image but its height from the mirror
        // section.
        mMirrorCalcs->Calculate("Mirr_", mSource.Name, mReceiver.Name, list,
                                CV3{mMirror.Mirror.x, mMirror.Mirror.y, source.z}, receiver, m == 0,
                                reference, mirror);
        for (double& a : mirror.Adiv)
            a += mSource.CutAbsorption;
        if (!mirror.OutOfRange)
            paths.push_back(&mirror);
    }
    // The secondary source radiates at the two lowest emission heights only.
    if (step <= 1 && m < mSecondary.size() && !mSecondary[m].OutOfRange)
        paths.push_back(&mSecondary[m]);

    // Uses the totals without weather; the weather arrays are treated separately below, since
    // their totals and therefore their reduction differ.
    LowerToPathSum(direct.AgrBa, direct, paths, Atotal);
    if (withMeteo)
        LowerToPathSum(direct.AgrBaMeteo, direct, paths, AtotalMeteo);
}

// ---- CLineSourceTrainTunnel ----

namespace {

// The portal source k of a tunnel record: one point at the first (k = 0) or last vertex of
// the line, half the portal's height above it.
RSourceInput PortalSource(const RSourceInput& tunnel, int32_t k)
{
    // Starts from a full copy, so that the portal keeps the other properties of the tunnel record,
    // such as its emission data.
    RSourceInput p = tunnel;
    if (tunnel.Polypoints.empty())
        ThrowRange("CLineSourceTrainTunnel");
    // The record has portal heights measured from the line, so a portal 6 m high puts its point 3
    // m above the end vertex.
    CV5 v = k == 0 ? tunnel.Polypoints.front() : tunnel.Polypoints.back();
    v.z += (k == 0 ? tunnel.PortalHeight1 : tunnel.PortalHeight2) / 2.0;
    p.Name = tunnel.Name + (k == 0 ? "_Portal1" : "_Portal2");
    p.Polypoints = {v};
    // Plain point sources: no structure of their own.
    p.BridgeID = p.GalleryID = p.CutID = p.TunnelID = -1;
    return p;
}

// The outward horizontal axis of portal k: against the first segment at the start, along
// the last segment at the end.
CV2 PortalAxis(const AV5& line, int32_t k)
{
    // A zero vector stands for "no axis"; PortalAttenuation recognises it and treats the receiver
    // as lying behind the portal.
    if (line.size() < 2)
        return CV2{};
    // Point a is the neighbour inside the tunnel, b the portal itself, so the axis points out of
    // the tube. For the line (0,0) to (100,0) portal 0 gets (-1,0) and portal 1 gets (1,0).
    const CV5& a = k == 0 ? line[1] : line[line.size() - 2];
    const CV5& b = k == 0 ? line[0] : line.back();
    const double h = std::hypot(b.x - a.x, b.y - a.y);
    return h > 0.0 ? CV2{(b.x - a.x) / h, (b.y - a.y) / h} : CV2{};
}

} // namespace

CLineSourceTrainTunnel::CLineSourceTrainTunnel(
    const CFreqs& freqs, CDremoResults& results, int32_t receiverIndex,
    const RReceivInput& receiver, const CSourceInputs& sources, int32_t sourceIndex,
    CSrcGroundList& srcGroundList, CGroundMap& groundMap, CdxfMapWalls* walls, CdxfMap* buildings,
    const CKoordCheck& koordCheck, CDhmMap& terrain, const CMeteoListMulti& meteoLists,
    CFileNameProcessing& fileNames)
    : CLineSourceTrain(freqs, results, receiverIndex, receiver, sources, sourceIndex,
                       srcGroundList, groundMap, walls, buildings, koordCheck, terrain,
                       meteoLists, fileNames)
{
    mKind = 4;
    if (!Params().Search("LineSourcePointsDistTunnel", mTunnelSpacing))
        throw EInOutError(Format(msgParamLacks, {"LineSourcePointsDistTunnel"}));
    // Called for its check alone: an unusable spacing fails here, at construction, and not in the
    // middle of the calculation.
    LineSourceTrain::TunnelInnerPointCount(0.0, mTunnelSpacing);
    mPortalSources = std::make_unique<CSourceInputs>(freqs);
    // The portal jobs keep a reference to this list, so it has to be filled before they are
    // created and must live as long as they do.
    mPortalSources->Sources = {PortalSource(mSource, 0), PortalSource(mSource, 1)};
    for (int32_t k = 0; k < 2; ++k)
        mPortalJobs[std::size_t(k)] = std::make_unique<CLineSource>(
            freqs, results, receiverIndex, receiver, *mPortalSources, k, srcGroundList,
            groundMap, walls, buildings, koordCheck, terrain, meteoLists, fileNames);
}

CLineSourceTrainTunnel::~CLineSourceTrainTunnel() = default;

// Gives the tunnel exactly two points, the portals, in place of points along the line. The weight
// of 1 makes both count alike in the line sum. The tunnel length and the number of inner points
// are set here too, so this must run before CalcLineSource.
void CLineSourceTrainTunnel::MakePointSources()
{
    mPoints.clear();
    for (int32_t k = 0; k < 2; ++k) {
        RPointSource p;
        p.Position = mPortalSources->Sources[std::size_t(k)].Polypoints.front();
        p.WeightLength = 1.0;
        p.SrcGroundIndex = mSource.SrcGroundIndex;
        p.TerrainHeight = -3000.0;
        if (ShiftOffReceiver(p.Position, mReceiver))
            LogWarning(gWarnCountRemaining,
                       msg1190.Text() + KoordText(CV3{p.Position.x, p.Position.y, p.Position.z}));
        mPoints.push_back(p);
    }
    double length = 0.0;
    CalcPolySegDirs4(mSource.Polypoints, length);
    mTunnelLength = std::min(length, 200.0);
    mInnerPoints = LineSourceTrain::TunnelInnerPointCount(mTunnelLength, mTunnelSpacing);
}

// The correction for portal k: the inner term plus the directivity. With -5.45 dB from inside and
// a receiver straight ahead at -3.40 dB it is -8.85 dB, which raises the level. A portal not in
// use already has 199 dB from the first term.
double CLineSourceTrainTunnel::PortalAttenuation(int32_t k) const
{
    const bool first = k == 0;
    const double inner = LineSourceTrain::PortalInnerTerm(
        first ? mSource.IsPort1 : mSource.IsPort2, first ? mSource.AbsPor1 : mSource.AbsPor2,
        first ? mSource.PortalHeight1 : mSource.PortalHeight2,
        first ? mSource.PortalWidth1 : mSource.PortalWidth2, mTunnelSpacing, mInnerPoints);
    const CV2 axis = PortalAxis(mSource.Polypoints, k);
    const CV5& p = mPoints.at(std::size_t(k)).Position;
    const CV2 toReceiver{mReceiver.X - p.x, mReceiver.Y - p.y};
    // No axis or no horizontal way to the receiver: the angle is undefined (pi).
    double phi = std::numbers::pi;
    // The cross and scalar products give the signed angle from the axis to the receiver. The sign
    // has no effect, because the directivity uses the cosine and the absolute value.
    if ((axis.x != 0.0 || axis.y != 0.0) && (toReceiver.x != 0.0 || toReceiver.y != 0.0))
        phi = std::atan2(axis.x * toReceiver.y - axis.y * toReceiver.x,
                         axis.x * toReceiver.x + axis.y * toReceiver.y);
    return inner + LineSourceTrain::PortalDirectivityTerm(phi);
}

// Lets each portal job calculate its single point and copies the outcome into the tunnel's own
// points, with the portal correction added. The portal jobs store nothing themselves; the results
// leave through this job.
void CLineSourceTrainTunnel::CalcLineSource()
{
    AllocPointResults();
    for (int32_t k = 0; k < 2; ++k) {
        CLineSource& portal = *mPortalJobs[std::size_t(k)];
        portal.MakeAndCalculate();
        if (portal.mPoints.empty())
            ThrowRange("CLineSourceTrainTunnel.CalcLineSource");
        const RPointSource& from = portal.mPoints.front();
        RPointSource& to = mPoints.at(std::size_t(k));
        if (k == 1 && from.WeightLength != 1.0)
            LogWarning(gWarnCountRemaining, Format(msg1191, {from.WeightLength}));
        // Computed before the position is overwritten below, so the angle is taken from the point
        // MakePointSources set.
        mPortalAttenuation[std::size_t(k)] = PortalAttenuation(k);
        to.Position = from.Position;
        to.OffMap = from.OffMap;
        to.WeightLength = from.WeightLength;
        // The portal job computes one height; every emission height of the tunnel takes it.
        for (std::size_t m = 0; m < to.ResultsMeteo.size() && m < from.ResultsMeteo.size(); ++m) {
            to.ResultsMeteo[m].Name = from.ResultsMeteo[m].Name;
            for (RDremoResult& r : to.ResultsMeteo[m].Results) {
                // The record is copied first and the correction added to the copy, so every height
                // starts from the uncorrected portal result and receives the correction once.
                r = from.ResultsMeteo[m].Results.at(0);
                for (double& a : r.Adiv)
                    a += mPortalAttenuation[std::size_t(k)];
            }
        }
    }
}

// ---- CreateLineSource ----

std::unique_ptr<CLineSource> CreateLineSource(
    const CFreqs& freqs, CFileNameProcessing& fileNames, const CMeteoListMulti& meteoLists,
    CDremoResults& results, int32_t receiverIndex, const RReceivInput& receiver,
    const CSourceInputs& sources, int32_t sourceIndex, CSrcGroundList& srcGroundList,
    CGroundMap& groundMap, CdxfMapWalls* walls, CdxfMap* buildings, const CKoordCheck& koordCheck,
    CDhmMap& terrain)
{
    // Tested before the record is read; the job constructors receive the index unchanged.
    if (sourceIndex < 0 || std::size_t(sourceIndex) >= sources.Sources.size())
        ThrowRange("CreateLineSource");
    const RSourceInput& record = sources.Sources[std::size_t(sourceIndex)];
    // Chooses the job class from the type of the record. Open track and gallery share one class,
    // and a type without a case ends in an error naming the source, so a new type needs its own
    // case here.
    switch (LineSourceFunc::SourceTypeOf(record)) {
    case LineSourceFunc::cPlainLineSource:
        return std::make_unique<CLineSource>(freqs, results, receiverIndex, receiver, sources,
                                             sourceIndex, srcGroundList, groundMap, walls,
                                             buildings, koordCheck, terrain, meteoLists, fileNames);
    case LineSourceFunc::cTrackOpen:
    case LineSourceFunc::cTrackGallery:
        return std::make_unique<CLineSourceTrain>(freqs, results, receiverIndex, receiver,
                                                  sources, sourceIndex, srcGroundList, groundMap,
                                                  walls, buildings, koordCheck, terrain,
                                                  meteoLists, fileNames);
    case LineSourceFunc::cTrackBridge:
        return std::make_unique<CLineSourceTrainBridge>(
            freqs, results, receiverIndex, receiver, sources, sourceIndex, srcGroundList,
            groundMap, walls, buildings, koordCheck, terrain, meteoLists, fileNames);
    case LineSourceFunc::cTrackTunnel:
        return std::make_unique<CLineSourceTrainTunnel>(
            freqs, results, receiverIndex, receiver, sources, sourceIndex, srcGroundList,
            groundMap, walls, buildings, koordCheck, terrain, meteoLists, fileNames);
    case LineSourceFunc::cTrackCut:
        return std::make_unique<CLineSourceTrainCut>(
            freqs, results, receiverIndex, receiver, sources, sourceIndex, srcGroundList,
            groundMap, walls, buildings, koordCheck, terrain, meteoLists, fileNames);
    default:
        throw ERangeError(msg1178.Text() + record.Name);
    }
}
