// The track-source jobs of the base driver (see LineSourceTrain.h).

#include "kernel/driver/LineSourceTrain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "acoustics/RunLog.h"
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

struct REmissionHeight {
    const char* label;
    double height;
};
constexpr std::array<REmissionHeight, 5> cBasicHeights = {
    {{"D00_", 0.15}, {"D05_", 0.65}, {"D20_", 2.15}, {"D30_", 3.15}, {"D40_", 4.15}}};
constexpr std::array<REmissionHeight, 2> cMeteoHeights = {{{"D05_", 0.65}, {"D30_", 3.15}}};

const REmissionHeight& HeightOf(const COperationMode& mode, int32_t index)
{
    if (index < 0 || index >= HeightCount(mode))
        throw ERangeError(msg1189.Text());
    return mode.mMeteo ? cMeteoHeights[std::size_t(index)] : cBasicHeights[std::size_t(index)];
}

// The longest stretch of tunnel that radiates from a portal.
constexpr double cMaxTunnelLength = 200.0;
// The attenuation that stands for "nothing arrives".
constexpr double cNoSound = 199.0;

void CheckSpacing(double spacing)
{
    // The inner points are counted by dividing by the spacing.
    if (!(spacing > 0.0))
        throw ERangeError(msgErrInProc.Text() + "CLineSourceTrainTunnel: LineSourcePointsDistTunnel");
}

} // namespace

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

int32_t TunnelInnerPointCount(double tunnelLength, double spacing)
{
    CheckSpacing(spacing);
    const double used = std::clamp(tunnelLength, 0.0, cMaxTunnelLength);
    return int32_t(std::lround(used / spacing));
}

double PortalInnerTerm(bool inUse, bool absorbent, double height, double width, double spacing,
                       int32_t innerPoints)
{
    CheckSpacing(spacing);
    if (!inUse)
        return cNoSound;
    const double c = absorbent ? 10.0 : 4.0;
    double sum = 0.0;
    for (int32_t i = 0; i < innerPoints; ++i) {
        const double m = spacing / 2.0 + double(i) * spacing;
        const double spread = m * m + height * height / 4.0 + width * width / 4.0;
        sum += std::pow(10.0, (-3.0 - c * m / 100.0) / 10.0) * width * height /
               spread; // spread >= (s/2)^2 > 0
    }
    const double x = spacing * sum;
    const double lg = x > 0.0 ? std::max(std::log10(x), -19.9) : -19.9;
    return -10.0 * lg;
}

double PortalDirectivityTerm(double phi)
{
    if (std::isnan(phi) || std::fabs(phi) > std::numbers::pi / 2.0)
        return cNoSound;
    const double g = 2.5 * std::cos(phi) + 1.0;
    return -10.0 * std::log10(g * g / 5.6);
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
    mStepCount = LineSourceTrain::HeightCount(Mode());
}

std::string CLineSourceTrain::LevelGISStr(int32_t step)
{
    return LineSourceTrain::LevelLabel(Mode(), step);
}

void CLineSourceTrain::PointSourceHook(int32_t /*index*/, int32_t step, RPointSource& point)
{
    point.Position.z = LineSourceTrain::SourceHeight(Mode(), step);
}

void CLineSourceTrain::CalcLineSource()
{
    if (mLogSize == 2 || (mLogSize == 3 && mPoints.size() == 1)) {
        RunLogLine(Format(msg1180, {mSource.Name}));
    } else if (mLogSize == 3 && !mPoints.empty()) {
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
    PrepareShotEvent(index, step);
    if (Mode().mMeteo)
        CalcBandsMeteo(index, source, step, receiver);
    else
        CalcBandsBasic(index, source, step, receiver);
}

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
    mKind = 2;
}

// ---- CLineSourceTrainTunnel ----

namespace {

// The portal source k of a tunnel record: one point at the first (k = 0) or last vertex of
// the line, half the portal's height above it.
RSourceInput PortalSource(const RSourceInput& tunnel, int32_t k)
{
    RSourceInput p = tunnel;
    if (tunnel.Polypoints.empty())
        ThrowRange("CLineSourceTrainTunnel");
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
    if (line.size() < 2)
        return CV2{};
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
    LineSourceTrain::TunnelInnerPointCount(0.0, mTunnelSpacing);
    mPortalSources = std::make_unique<CSourceInputs>(freqs);
    mPortalSources->Sources = {PortalSource(mSource, 0), PortalSource(mSource, 1)};
    for (int32_t k = 0; k < 2; ++k)
        mPortalJobs[std::size_t(k)] = std::make_unique<CLineSource>(
            freqs, results, receiverIndex, receiver, *mPortalSources, k, srcGroundList,
            groundMap, walls, buildings, koordCheck, terrain, meteoLists, fileNames);
}

CLineSourceTrainTunnel::~CLineSourceTrainTunnel() = default;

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
    if ((axis.x != 0.0 || axis.y != 0.0) && (toReceiver.x != 0.0 || toReceiver.y != 0.0))
        phi = std::atan2(axis.x * toReceiver.y - axis.y * toReceiver.x,
                         axis.x * toReceiver.x + axis.y * toReceiver.y);
    return inner + LineSourceTrain::PortalDirectivityTerm(phi);
}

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
        mPortalAttenuation[std::size_t(k)] = PortalAttenuation(k);
        to.Position = from.Position;
        to.OffMap = from.OffMap;
        to.WeightLength = from.WeightLength;
        // The portal job computes one height; every emission height of the tunnel takes it.
        for (std::size_t m = 0; m < to.ResultsMeteo.size() && m < from.ResultsMeteo.size(); ++m) {
            to.ResultsMeteo[m].Name = from.ResultsMeteo[m].Name;
            for (RDremoResult& r : to.ResultsMeteo[m].Results) {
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
    if (sourceIndex < 0 || std::size_t(sourceIndex) >= sources.Sources.size())
        ThrowRange("CreateLineSource");
    const RSourceInput& record = sources.Sources[std::size_t(sourceIndex)];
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
        ThrowRange("CLineSourceTrainCut");
    default:
        throw ERangeError(msg1178.Text() + record.Name);
    }
}
