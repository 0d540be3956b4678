// Forest and rock reflections: parameters, the mode's driver, point sources, reflectors and
// their geometry, the relevance codes of receivers and source points, and the reflector
// lists.

#include "kernel/engine/ReflForestRock.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

#include "acoustics/DremoRecords.h"
#include "acoustics/Freqs.h"
#include "acoustics/Ground.h"
#include "acoustics/GroundList.h"
#include "acoustics/RunLog.h"
#include "acoustics/sited/Inputsreceiver.h"
#include "acoustics/sited/Inputssource.h"
#include "acoustics/sited/PathFunc.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/WriteLine.h"
#include "kernel/common/DremoResults.h"
#include "kernel/common/LineSourceFunc.h"
#include "kernel/common/ProgressCounter.h"
#include "kernel/engine/Elcut.h"
#include "kernel/engine/Foliage.h"
#include "kernel/engine/LateralScreening.h"
#include "kernel/engine/PlotRelief.h"
#include "terrain/DtmMap.h"
#include "terrain/Dxfmap.h"
#include "terrain/Dxfmapwalls.h"
#include "terrain/Groundmap.h"
#include "terrain/KoordCheck.h"
#include "terrain/profile/Groundsegmented.h"
#include "platform/TempFiles.h"

namespace {

// The ruler is printed without a line end under the title of each of the three counted phases in
// CalculateAll.
const char* const cRuler = "                 xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx";

// Search picks its overload by the type of T, so the type named at the call decides how the text
// of the key is read. The empty value is never returned: a missing key throws with its name, and
// the constructor therefore cannot go on with a silent default.
template <class T>
T Required(CFileValues& params, const char* key)
{
    T value{};
    if (!params.Search(key, value))
        throw EInOutError(Format(msgParamLacks, {key}));
    return value;
}

// Values that would make the point split or a square walk run for ever, or divide by zero.
[[noreturn]] void Refuse(const char* key)
{
    throw EInOutError(msgErrInProc.Text() + "CReflForestRock: " + key);
}

void CountDebugMark()
{
    // The counter is optional, so every caller may mark its step without testing for it.
    if (gDebugMark)
        gDebugMark->Increment();
}

double Length(const CV3& a, const CV3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z));
}

CV3 Minus(const CV3& a, const CV3& b)
{
    return CV3{a.x - b.x, a.y - b.y, a.z - b.z};
}

CV3 Cross(const CV3& a, const CV3& b)
{
    // Right-handed product: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1). RockSquareGeometry relies on
    // this sign to get normals that point upwards.
    return CV3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

} // namespace

// Delegates with a null spacing, which makes the other constructor read the spacing from the
// parameters.
CReflForestRock::CReflForestRock(CProgressCounter& progress, CReceivInputs& receivers,
                                 CSourceInputs& sources, CSrcGroundList* srcGroundList,
                                 CGroundMap& groundMap, CdxfMapWalls& walls,
                                 CdxfMap& buildings, CDtmMap& terrain,
                                 CFileNameProcessing& names, CFreqs& freqs)
    : CReflForestRock(progress, receivers, sources, srcGroundList, groundMap, walls, buildings,
                      terrain, names, freqs, nullptr)
{
}

// The references are bound first, then parameters are read and checked, and only then are the
// shared objects changed. A bad or missing parameter thus throws before the band grid or the
// forest pyramid is touched. The order of the reads also decides which missing key is reported
// when several are absent.
CReflForestRock::CReflForestRock(CProgressCounter& progress, CReceivInputs& receivers,
                                 CSourceInputs& sources, CSrcGroundList* srcGroundList,
                                 CGroundMap& groundMap, CdxfMapWalls& walls,
                                 CdxfMap& buildings, CDtmMap& terrain,
                                 CFileNameProcessing& names, CFreqs& freqs,
                                 const double* fixedSpacing)
    : mProgress(progress),
      mReceivers(receivers),
      mSources(sources),
      mSrcGroundList(srcGroundList),
      mGroundMap(groundMap),
      mWalls(walls),
      mBuildings(buildings),
      mTerrain(terrain),
      mNames(names),
      mFreqs(freqs)
{
    // The base operation: a virtual call made here would not reach an override yet.
    if (fixedSpacing != nullptr)
        mPointSpacing = *fixedSpacing;
    else
        CReflForestRock::ReadPointSpacing();
    CFileValues& p = Params();
    mMaxDistForest = Required<double>(p, "maxDistForestPropagation");
    mMaxDistRock = Required<double>(p, "maxDistRockPropagation");
    mMinDistRockReflector = Required<double>(p, "minDistRockReflector");
    mMaxRockReflAngle = Required<double>(p, "maxRockReflAngle");
    mRasterRatioRock = Required<int32_t>(p, "RasterRatioRock");
    if (mRasterRatioRock <= 0)
        Refuse("RasterRatioRock");
    mRockGrid = Required<int32_t>(p, "RockGrid");
    if (mRockGrid <= 0)
        Refuse("RockGrid");
    mForestGrid = Required<int32_t>(p, "ForestGrid");
    if (mForestGrid <= 0)
        Refuse("ForestGrid");
    mForestHeight = Required<double>(p, "ForestHeight");
    mDiffusThreshold = Required<double>(p, "DiffusThreshold");
    mLogReflectionPoints = Required<bool>(p, "LogReflectionPoints");
    mLogSize = Required<int32_t>(p, "LogSize");
    mPlotRelief = Required<int32_t>(p, "PlotRelief");
    mCliffReflectorsOn = Required<bool>(p, "CliffReflectorsOn");
    mForestReflectorsOn = Required<bool>(p, "ForestReflectorsOn");
    // Zero spheres are accepted; only a negative count is refused, unlike the grid sizes above,
    // which must be at least 1.
    mNrOfSpheres = Required<int32_t>(p, "ForestReflectors_NrOfSpheres");
    if (mNrOfSpheres < 0)
        Refuse("ForestReflectors_NrOfSpheres");
    mReduction = Required<int32_t>(p, "ForestReflectors_Reduction");
    if (mReduction <= 0)
        mReduction = 1;

    mMinRockLeg = mMinDistRockReflector;
    // This is the count for a reflector with SquareLen 1: a ForestGrid of 10 gives 10 * 10 *
    // 0.0483 = 4.83. CalculateAll multiplies it by the square of each reflector's SquareLen.
    mTreesPerCell = double(mForestGrid) * mForestGrid * 0.0483;
    mGroundMap.SetLargestForestCell(16);
    // The rock scattering column of the square size (or of the terrain's cell, when larger).
    const int64_t squareCm = int64_t(mRockGrid) * 100 * mRasterRatioRock;
    const int64_t cellCm = mTerrain.CellCm;
    // The larger of the two lengths wins. A RockGrid of 5 with a ratio of 2 gives 1000 cm, and a
    // terrain cell of 2500 cm raises that to 2500. The comparison is done in 64 bits and capped,
    // because ReLoad takes a 32-bit value.
    const int64_t resolution = std::min<int64_t>(std::max(squareCm, cellCm), INT32_MAX);
    mFreqs.ReLoad(mNames, static_cast<int32_t>(resolution));
    // Without a ground list the rock type keeps its initial 0. RelevantPath later hands it to
    // SetBridge.
    if (mGroundMap.mGroundList != nullptr)
        mGroundMap.mGroundList->GetGroundTypeID("Z_FELS", mRockType);
    m10lgPi = 10 * std::log10(3.14159265358979323846);
    // Both helpers are built after ReLoad, so whatever they take from the band grid during
    // construction belongs to the rock square size.
    mFoliage = std::make_unique<CFoliage>(mFreqs, p);
    mCut = std::make_unique<CElCut>(mFreqs);
    if (!mCliffReflectorsOn && !mForestReflectorsOn)
        throw ERangeError(msg1349.Text());
    mTreeCount = 0;
}

// The destructor has to be defined here, where CFoliage and CElCut are complete types; the header
// only declares them, and unique_ptr cannot delete an incomplete type. The helpers go in the
// reverse order of their creation.
CReflForestRock::~CReflForestRock()
{
    mCut.reset();
    mFoliage.reset();
}

CFileValues& CReflForestRock::Params() const
{
    // Without a value file no key can be found, so the error names the spacing key, the first one
    // the mode asks for.
    if (mNames.mValues == nullptr)
        throw EInOutError(Format(msgParamLacks, {"LineSourcePointsDistFOREST"}));
    return *mNames.mValues;
}

int32_t CReflForestRock::SourceCount() const
{
    return static_cast<int32_t>(mSources.Sources.size());
}

int32_t CReflForestRock::ReceiverCount() const
{
    return static_cast<int32_t>(mReceivers.Receivers.size());
}

CV3 CReflForestRock::ReceiverAbs(int32_t r) const
{
    const RReceivInput& rr = mReceivers.Receivers[static_cast<std::size_t>(r)];
    return CV3{rr.X, rr.Y, rr.AbsHeight};
}

// Receivers are needed in two forms. Distances and angles to a reflector compare absolute heights,
// while RelevantPath expects heights above ground for its profile. Mixing them up would shift a
// receiver by the full terrain height.
CV3 CReflForestRock::ReceiverAboveGround(int32_t r) const
{
    const RReceivInput& rr = mReceivers.Receivers[static_cast<std::size_t>(r)];
    return CV3{rr.X, rr.Y, rr.Z};
}

double CReflForestRock::AbsX(double x) const
{
    // The map works with coordinates relative to its western edge: x = 120 with W = 500000 is
    // listed as 500120. Without a coordinate check the local value is returned unchanged.
    return x + (mGroundMap.mKoordCheck != nullptr ? mGroundMap.mKoordCheck->W : 0.0);
}

double CReflForestRock::AbsY(double y) const
{
    return y + (mGroundMap.mKoordCheck != nullptr ? mGroundMap.mKoordCheck->S : 0.0);
}

// ---------------------------------------------------------------------------------------
// The slots of the base model.

void CReflForestRock::ReadPointSpacing()
{
    mPointSpacing = Required<double>(Params(), "LineSourcePointsDistFOREST");
    // Written as a negated comparison so that a NaN is refused as well as zero and negative
    // values.
    if (!(mPointSpacing > 0))
        Refuse("LineSourcePointsDistFOREST");
}

// Fills mPoints, which SourceSegments and RelevanceSources read, so it has to run before both. The
// coordinate check of the buildings is preferred; when it is absent the one of the ground map is
// dereferenced, so that one must then exist.
void CReflForestRock::MakePointSources()
{
    // The last point stands for the rest of the line: its weight is that length over the
    // spacing.
    LineSourceFunc::SplitLineSources(mSources.Sources, true, mTerrain, mPoints, -1.0,
                                     mBuildings.mKoordCheck != nullptr ? *mBuildings.mKoordCheck
                                                                       : *mGroundMap.mKoordCheck,
                                     mPointSpacing);
}

AV4 CReflForestRock::SourceSegments()
{
    // Each source is reduced to its first point, given as a segment whose two ends coincide.
    // Sources without points are left out, so an index into the result is not a source index.
    AV4 segments;
    for (const APointSources& points : mPoints) {
        if (points.empty())
            continue;
        const CV5& p = points.front().Position;
        segments.push_back(CV4{p.x, p.y, p.x, p.y});
    }
    return segments;
}

// Hook for variants, empty here. RelevantPath calls it once the relief and edges are set and
// before the path is searched, so an override can still influence whether the view is direct.
void CReflForestRock::AdjustProfile(CGroundReliefSegmented& /*profile*/) {}

void CReflForestRock::AddForestDirectivity(int32_t /*source*/, const RpointElement& /*reflector*/,
                                           AReal& /*a*/, const CV3& /*receiver*/, int32_t /*k*/)
{
}

void CReflForestRock::PrepareSources() {}

// Returning true with both positions untouched means that the reflector is seen from the source
// point itself. An override may move them for this one reflector, or return false, which leaves
// the pair marked as not relevant. ForestEmissionPoint follows the same contract.
bool CReflForestRock::RockEmissionPoint(int32_t /*source*/, int32_t /*k*/, CV3& /*start*/,
                                        CV3& /*position*/)
{
    return true;
}

bool CReflForestRock::ForestEmissionPoint(int32_t /*source*/, int32_t /*k*/, CV3& /*start*/,
                                          CV3& /*position*/)
{
    return true;
}

void CReflForestRock::RockShotPosition(int32_t /*source*/, int32_t /*k*/, CV3& /*position*/) {}

void CReflForestRock::ForestShotPosition(int32_t /*source*/, int32_t /*k*/, CV3& /*position*/) {}

void CReflForestRock::PrepareSource(int32_t /*source*/) {}

// ---------------------------------------------------------------------------------------
// The driver.

void CReflForestRock::CalculateAll(CDremoResults& collector)
{
    // The phases below depend on each other. Point sources come first because the forest search
    // starts from them. The reflector lists must be final before the relevance codes are sized,
    // since every code is addressed through the list length. The levels come last and may use all
    // codes. Adding or removing reflectors after the relevance phases would make the codes point
    // at the wrong reflectors.
    mCollector = &collector;
    using LateralScreening::DiagnosticFileName;
    mRockReflectionsFile = DiagnosticFileName(mNames, "RockReflections.txt");
    mForestReflectionsFile = DiagnosticFileName(mNames, "ForestReflections.txt");
    mRockReflectorsFile = DiagnosticFileName(mNames, "RockReflectors.txt");
    mForestReflectorsFile = DiagnosticFileName(mNames, "ForestReflectors.txt");
    // The lists are written line by line under these names, so what an earlier run left there is
    // discarded before the first line.
    for (const std::string* f : {&mRockReflectionsFile, &mForestReflectionsFile,
                                 &mRockReflectorsFile, &mForestReflectorsFile})
        platform::DiscardFile(*f);
    CountDebugMark();

    WriteOem(msg1364.Text());
    MakePointSources();
    CountDebugMark();
    mProgress.StartCount(ReceiverCount());
    mProgress.WriteStatusRunning();

    WriteOem(msg1365.Text());
    CreateReflectors();
    CountDebugMark();
    // The logged number is the count found on the map. Border reflectors are dropped only
    // afterwards, but before any terrain height is read for them.
    RunLogLine(msgRockRefl.Text() + "\t" + std::to_string(mRock.size()));
    RemoveBorderReflectors(mRock, 2);
    for (RpointElement& r : mRock) {
        double area = 1;
        // RockSquareGeometry sets the area to 1 when a height is missing, so such a square keeps
        // its weight unchanged instead of losing it.
        RockSquareGeometry(r, area);
        r.Weight *= area;
    }
    RunLogLine(msgForestRefl.Text() + "\t" + std::to_string(mForest.size()));
    RemoveBorderReflectors(mForest, 1);
    for (RpointElement& f : mForest) {
        SetForestReflector(f);
        // A reflector with SquareLen 2 covers four cells: with 4.83 per cell it adds 19.32. The
        // sum stays fractional and is rounded only for the log, so small reflectors are not lost
        // one by one.
        mTreeCount += f.SquareLen * f.SquareLen * mTreesPerCell;
    }
    RunLogLine(msgTrees.Text() + "\t" + std::to_string(std::llround(mTreeCount)));
    if (mLogReflectionPoints)
        WriteReflectorLists();
    gCloseLogFile_Copy_ReOpen();
    CountDebugMark();

    WriteLnOem("");
    WriteLnOem("");
    WriteLnOem(msg1367.Text());
    WriteOem(cRuler);
    RelevanceReceivers();
    mProgress.ShowProgress();
    mProgress.WriteStatusRunning();
    CountDebugMark();

    mProgress.StartCount(SourceCount());
    mProgress.WriteStatusRunning();
    WriteLnOem("");
    WriteLnOem(msg1368.Text());
    WriteOem(cRuler);
    // Runs before the source codes are determined, so that a variant can prepare here what its
    // emission point hooks need.
    PrepareSources();
    RelevanceSources();
    mProgress.ShowProgress();
    mProgress.WriteStatusRunning();
    CountDebugMark();

    mProgress.StartCount(SourceCount());
    mProgress.WriteStatusRunning();
    WriteLnOem("");
    WriteLnOem(msg1369.Text());
    WriteOem(cRuler);
    mRockCount = 0;
    mForestCount = 0;
    CalculateLevels();
    mProgress.ShowProgress();
    mProgress.WriteStatusRunning();
    WriteLnOem("");
    CountDebugMark();

    RunLogLine("");
    RunLogLine(msg1517.Text() + std::to_string(mRockCount));
    RunLogLine(msg1518.Text() + std::to_string(mForestCount));
    mProgress.WriteStatusFinished();
}

void CReflForestRock::ProgressStep()
{
    // Every step is counted, but the display is refreshed only when three seconds have passed. The
    // last steps of a phase may therefore go unshown, which is why CalculateAll shows the progress
    // again after each phase.
    mProgress.Step();
    if (mProgress.IntervalPassed(3)) {
        mProgress.ShowProgress();
        mProgress.WriteStatusRunning();
    }
}

// ---------------------------------------------------------------------------------------
// Reflectors.

void CReflForestRock::CreateReflectors()
{
    mRock.clear();
    mForest.clear();
    bool rock = false, forest = false;
    // One pass over the ground definitions finds out whether a kind can occur at all: rock needs
    // an S at or above the threshold, forest a RhoV above 0. This spares the search of the map for
    // a kind that no definition supports. With no ground list both flags stay false and both lists
    // stay empty.
    if (mGroundMap.mGroundList != nullptr)
        for (const auto& def : mGroundMap.mGroundList->mDefs) {
            rock = rock || def.S >= mDiffusThreshold;
            forest = forest || def.RhoV > 0;
            if (rock && forest)
                break;
        }
    if (rock && mCliffReflectorsOn)
        for (const CV3& c : mGroundMap.GetRockReflectors(mRasterRatioRock, mDiffusThreshold))
            mRock.push_back(RpointElement{CV3{c.x, c.y, c.z}, CV3{}, c.z, double(mRasterRatioRock)});
    if (forest && mForestReflectorsOn)
        mForest = mGroundMap.GetForestReflectorsNew(SourceSegments(), mDiffusThreshold, mReduction);
}

void CReflForestRock::RemoveBorderReflectors(ApointElement& list, int32_t kind)
{
    const std::size_t before = list.size();
    const CKoordCheck* check = mGroundMap.mKoordCheck;
    // The survivors are collected in a second list and swapped in at the end, which keeps their
    // order. Only a reflector confirmed by the coordinate check is kept, so without a check the
    // list ends empty.
    ApointElement kept;
    kept.reserve(list.size());
    for (const RpointElement& r : list) {
        if (check != nullptr && check->IsInside_SR(static_cast<float>(r.Point.x),
                                                   static_cast<float>(r.Point.y))) {
            kept.push_back(r);
            continue;
        }
        // The line for each dropped reflector appears only at a LogSize above 1. The warning about
        // a list that lost all its entries does not depend on LogSize, and it is not given for a
        // list that was empty from the start.
        if (mLogSize > 1) {
            const Alangu& text = kind == 1 ? msg1350 : kind == 2 ? msg1351 : msg1352;
            RunLogWarning(gWarnCountRemaining, text.Text() + mTerrain.KoordStr(r.Point));
        }
    }
    list.swap(kept);
    if (before > 0 && list.empty() && (kind == 1 || kind == 2))
        RunLogWarning(gWarnCountRemaining,
                      Format(kind == 1 ? msg1355 : msg1356, {static_cast<int64_t>(before)}));
}

void CReflForestRock::RockSquareGeometry(RpointElement& reflector, double& area) const
{
    const double x = reflector.Point.x, y = reflector.Point.y;
    // Side of the square in metres: a RockGrid of 5 and a ratio of 2 give d = 10. The corners are
    // sampled at h = 4.99 from the centre, one centimetre inside the edge, so that they do not
    // fall on the border itself. The area below still uses the full side.
    const double d = double(mRockGrid) * mRasterRatioRock;
    const double h = d / 2 - 0.01;
    // A height outside the model, or one the model marks as missing, fails the square.
    const auto height = [&](double px, double py, double& z) {
        try {
            z = mTerrain.ExactH(static_cast<float>(px), static_cast<float>(py));
        } catch (const std::exception&) {
            return false;
        }
        return std::isfinite(z) && z != double(mTerrain.NoDataValue);
    };
    double zc = 0, z1 = 0, z2 = 0, z3 = 0, z4 = 0;
    const bool centre = height(x, y, zc);
    // Set before the corners are tested, so a square with a missing corner still gets its true
    // centre height. Only a missing centre gives 0.
    reflector.Point.z = centre ? zc : 0.0;
    if (!centre || !height(x - h, y - h, z1) || !height(x + h, y - h, z2) ||
        !height(x + h, y + h, z3) || !height(x - h, y + h, z4)) {
        reflector.Normal = CV3{0, 0, 1};
        area = 1;
        return;
    }
    const CV3 p1{x - h, y - h, z1}, p2{x + h, y - h, z2}, p3{x + h, y + h, z3},
        p4{x - h, y + h, z4};
    // The square is split along the diagonal p1 to p3 into two triangles. The corners run
    // counterclockwise, so both products point upwards, and their mean serves as the normal of the
    // possibly warped square. It is not scaled to length 1: a flat square with h = 4.99 gives (0,
    // 0, 99.6).
    const CV3 a = Cross(Minus(p2, p1), Minus(p3, p2));
    const CV3 b = Cross(Minus(p4, p3), Minus(p1, p4));
    reflector.Normal = CV3{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
    // Sum of the two triangle areas, each half the side times the root of its squared height steps
    // plus d squared. With d = 10 a flat square gives 50 + 50 = 100; one rising by 10 along x
    // gives 70.7 + 70.7 = 141.4.
    area = d / 2 * std::sqrt((z2 - z1) * (z2 - z1) + (z2 - z3) * (z2 - z3) + d * d) +
           d / 2 * std::sqrt((z3 - z4) * (z3 - z4) + (z4 - z1) * (z4 - z1) + d * d);
}

void CReflForestRock::SetForestReflector(RpointElement& reflector) const
{
    // The reflecting point lies at a third of the forest height: 5 m above the terrain for a
    // height of 15. The relevance loops pass the same third as height above ground, so a change
    // here must be made there too. A failed height lookup is not caught, hence the removal of
    // border reflectors beforehand.
    reflector.Point.z = mTerrain.ExactH(static_cast<float>(reflector.Point.x),
                                        static_cast<float>(reflector.Point.y)) +
                        mForestHeight / 3;
    reflector.Normal = CV3{0, 0, 1};
}

void CReflForestRock::WriteReflectorLists()
{
    const auto block = [&](const ApointElement& list, const std::string& file,
                           const Alangu& heading, const Alangu& underline) {
        RunLogLine("");
        RunLogLine(heading.Text());
        RunLogLine(underline.Text());
        DebugWriteLn(file, heading.Text());
        DebugWriteLn(file, underline.Text());
        // An empty list gets a notice in both outputs and no column header or sum.
        if (list.empty()) {
            DebugWriteLn(file, msg1357.Text());
            RunLogLine(msg1357.Text());
            return;
        }
        DebugWriteLn(file, msg1358.Text());
        DebugWriteLn(file, "");
        double sum = 0;
        for (const RpointElement& r : list) {
            DebugWriteLn(file, DoubToStr(AbsX(r.Point.x)) + "\t" + DoubToStr(AbsY(r.Point.y)) +
                                   "\t" + DoubToStr(r.Point.z) + "\t" + DoubToStr(r.SquareLen) +
                                   "\t" + DoubToStr(r.Normal.x) + "\t" + DoubToStr(r.Normal.y) +
                                   "\t" + DoubToStr(r.Normal.z) + "\t" + DoubToStr(r.Weight));
            // For a forest reflector with ForestGrid 10 and SquareLen 2 the side is 20, so a
            // weight of 0.5 adds 0.5 * 400 = 200 to the sum.
            const double side = double(mForestGrid) * r.SquareLen;
            sum += r.Weight * side * side;
        }
        DebugWriteLn(file, "");
        DebugWriteLn(file, std::string(cWeightSumText) + "\t" + DoubToStr(sum));
        RunLogLine(std::string(cWeightSumText) + "\t" + Format("%7.3f", {sum}));
    };
    block(mRock, mRockReflectorsFile, msg1370, msg1371);
    block(mForest, mForestReflectorsFile, msg1372, msg1373);
}

// ---------------------------------------------------------------------------------------
// Relevance.

void CReflForestRock::SizeCodes(std::vector<uint8_t>& codes, std::size_t rows,
                                std::size_t columns)
{
    // Sizes beyond memory end the mode as a failed calculation, with a text of ours.
    try {
        // Every code starts as not relevant. The relevance loops depend on this, because they
        // simply skip pairs that are too far away or at too steep an angle and write nothing for
        // them.
        codes.assign(rows * columns, cNotRelevant);
    } catch (const std::bad_alloc&) {
        throw ERangeError(msgErrInProc.Text() + "CReflForestRock: " + std::to_string(rows) +
                          " x " + std::to_string(columns));
    } catch (const std::length_error&) {
        throw ERangeError(msgErrInProc.Text() + "CReflForestRock: " + std::to_string(rows) +
                          " x " + std::to_string(columns));
    }
}

uint8_t CReflForestRock::ReceiverRockCode(int32_t r, int32_t k) const
{
    // Row by receiver, column by reflector: with 100 rock reflectors, receiver 2 and reflector 5
    // are found at 2 * 100 + 5 = 205. There is no range check, and the index is right only while
    // the list has the length it had when the codes were sized.
    return mRcvRock[std::size_t(r) * mRock.size() + std::size_t(k)];
}

uint8_t CReflForestRock::ReceiverForestCode(int32_t r, int32_t k) const
{
    return mRcvForest[std::size_t(r) * mForest.size() + std::size_t(k)];
}

uint8_t CReflForestRock::SourceRockCode(int32_t i, int32_t p, int32_t k) const
{
    // Each source has its own matrix because the number of points differs between sources.
    return mSrcRock[std::size_t(i)][std::size_t(p) * mRock.size() + std::size_t(k)];
}

uint8_t CReflForestRock::SourceForestCode(int32_t i, int32_t p, int32_t k) const
{
    return mSrcForest[std::size_t(i)][std::size_t(p) * mForest.size() + std::size_t(k)];
}

uint8_t CReflForestRock::RelevantPath(CGroundReliefSegmented& profile, const CV3& start,
                                      const CV3& end, int32_t source, int32_t kind)
{
    // Points that nearly coincide in plan leave no distance for a terrain profile. They count as a
    // free view with no forest between them, so the code is 0 and not cNotRelevant.
    if (std::fabs(start.x - end.x) <= 0.1 && std::fabs(start.y - end.y) <= 0.1)
        return 0;
    try {
        const CV5 from{start.x, start.y, start.z, 0, 0};
        profile.SetSource(from, end);
        // Only paths from a source bring a bridge into the profile. The receiver side passes -1
        // and skips this.
        if (source >= 0 && source < SourceCount())
            profile.SetBridge(from, end, mSources.Sources[static_cast<std::size_t>(source)],
                              mRockType);
        profile.SetTheReliefSimple();
        profile.SetTheEdges(start.z, true);
        AdjustProfile(profile);
        const CPoints& pair = profile.mRelief->mPoints;
        AV2 path;
        GetPathFast(profile.mVtopo, CV2{0.0, pair.mSourceZ}, CV2{pair.mDistance, pair.mReceiverZ},
                    path);
        // Two points are just the ends, so the straight line is free. Each further point is a bend
        // over an obstacle, and such a path is not relevant.
        const bool direct = path.size() == 2;
        // Plotted before the path is judged, so blocked paths appear in the plot too; only a free
        // one carries the direct view text.
        if (mPlotRelief == 2 || mPlotRelief == 3) {
            std::string from = "FromPoint", to = "ToPoint";
            switch (kind) {
            case cPathPointToRock: from = msgReflRock.Text(); to = msgSource.Text(); break;
            case cPathPointToForest: from = msgReflForest.Text(); to = msgSource.Text(); break;
            case cPathRockToReceiver: from = msgReceiverR.Text(); to = msgReflRock.Text(); break;
            case cPathForestToReceiver: from = msgReceiverF.Text(); to = msgReflForest.Text(); break;
            default: break;
            }
            CPlotRelief plot(mPlotRelief, profile, mFreqs, mNames.mPlotFile);
            plot.SetNames(direct ? msgDirectView.Text() + "\t" : std::string(), from, to);
            plot.AppendPath(path, 1000000, 0, CV2{}, CV2{});
            plot.PlotIfOn();
        }
        if (!direct)
            return cNotRelevant;
        const double forest = profile.CalcFoliageLength(path);
        // A length of 254.5 would round to 255 and be mistaken for the mark of a path that does
        // not count, so the limit lies just below it: 254.4 is stored as 254. The negated
        // comparison also rejects a NaN.
        if (!(forest < 254.5))
            return cNotRelevant;
        // Whole metres are enough for one byte per pair. A negative length is raised to 0 first,
        // as it would otherwise wrap round to a large code.
        return static_cast<uint8_t>(std::lround(std::max(forest, 0.0)));
    } catch (const std::bad_alloc&) {
        // Memory that ran out ends the run; it is no fault of this path.
        throw;
    } catch (const std::exception& e) {
        // Any other failure costs only this one path: it is reported with both positions and
        // treated as not relevant, and the run goes on.
        RunLogWarning(gWarnCountRemaining,
                      Format(msg1360, {mTerrain.KoordStr(start), mTerrain.KoordStr(end),
                                       std::string(e.what())}));
        return cNotRelevant;
    }
}

void CReflForestRock::RelevanceReceivers()
{
    const std::size_t nr = mReceivers.Receivers.size();
    SizeCodes(mRcvRock, nr, mRock.size());
    SizeCodes(mRcvForest, nr, mForest.size());
    CFileValues& params = Params();
    for (int32_t r = 0; r < ReceiverCount(); ++r) {
        CountDebugMark();
        // Relief and profile are made once per receiver and reused for all its reflectors, with
        // RelevantPath setting new ends each time. The relief is declared first because the
        // profile is given it and must be destroyed before it.
        CGroundRelief relief(params);
        CGroundReliefSegmented profile(params, mTerrain, &mBuildings, &mWalls, mGroundMap,
                                       mSrcGroundList, relief);
        const CV3 abs = ReceiverAbs(r);
        const CV3 end = ReceiverAboveGround(r);
        const std::size_t row = std::size_t(r);
        for (std::size_t j = 0; j < mRock.size(); ++j) {
            const RpointElement& q = mRock[j];
            const CV3 toReceiver = Minus(abs, q.Point);
            // The cheap tests on distance and angle come first, since a profile is needed for each
            // pair that passes. They use absolute positions, whereas the path below starts at
            // height 0 above ground, on the rock surface.
            if (Length(abs, q.Point) > mMaxDistRock ||
                Angle(q.Normal, toReceiver, 0.0) > mMaxRockReflAngle)
                continue;
            mRcvRock[row * mRock.size() + j] = RelevantPath(
                profile, CV3{q.Point.x, q.Point.y, 0.0}, end, -1, cPathRockToReceiver);
        }
        for (std::size_t j = 0; j < mForest.size(); ++j) {
            const RpointElement& q = mForest[j];
            // Forest is limited by distance alone; its upward normal from SetForestReflector is
            // not tested here.
            if (Length(abs, q.Point) > mMaxDistForest)
                continue;
            mRcvForest[row * mForest.size() + j] =
                RelevantPath(profile, CV3{q.Point.x, q.Point.y, mForestHeight / 3}, end, -1,
                             cPathForestToReceiver);
        }
        ProgressStep();
    }
}

void CReflForestRock::RelevanceSources()
{
    const std::size_t ns = mSources.Sources.size();
    mSrcRock.assign(ns, {});
    mSrcForest.assign(ns, {});
    CFileValues& params = Params();
    for (int32_t i = 0; i < SourceCount(); ++i) {
        CountDebugMark();
        // A source with no entry in mPoints is treated as one without points and gets an empty
        // code matrix. The reference keeps the temporary of the conditional alive for the whole
        // pass.
        const APointSources& points = i < static_cast<int32_t>(mPoints.size())
                                          ? mPoints[static_cast<std::size_t>(i)]
                                          : APointSources{};
        std::vector<uint8_t>& rock = mSrcRock[static_cast<std::size_t>(i)];
        std::vector<uint8_t>& forest = mSrcForest[static_cast<std::size_t>(i)];
        SizeCodes(rock, points.size(), mRock.size());
        SizeCodes(forest, points.size(), mForest.size());
        CGroundRelief relief(params);
        CGroundReliefSegmented profile(params, mTerrain, &mBuildings, &mWalls, mGroundMap,
                                       mSrcGroundList, relief);
        for (std::size_t p = 0; p < points.size(); ++p) {
            CountDebugMark();
            const RPointSource& point = points[p];
            // A point off the map has no terrain under it: nothing reaches it.
            if (point.OffMap)
                continue;
            // The same point in the two height forms: at a terrain height of 412 and a z of 0.5,
            // start0 has 0.5 for the profile and position0 has 412.5 for distance and angle.
            const CV3 start0{point.Position.x, point.Position.y, point.Position.z};
            const CV3 position0{point.Position.x, point.Position.y,
                                point.TerrainHeight + point.Position.z};
            for (std::size_t k = 0; k < mRock.size(); ++k) {
                // Fresh copies for every reflector, since the emission hook may move them and a
                // shift meant for one reflector must not carry over to the next.
                CV3 start = start0, position = position0;
                if (!RockEmissionPoint(i, static_cast<int32_t>(k), start, position))
                    continue;
                const RpointElement& q = mRock[k];
                // Same limits as on the receiver side, with the vector again taken from the
                // reflector outwards, so both legs of a reflection are judged alike.
                if (Length(position, q.Point) > mMaxDistRock ||
                    Angle(q.Normal, Minus(position, q.Point), 0.0) > mMaxRockReflAngle)
                    continue;
                rock[p * mRock.size() + k] = RelevantPath(
                    profile, start, CV3{q.Point.x, q.Point.y, 0.0}, i, cPathPointToRock);
            }
            for (std::size_t k = 0; k < mForest.size(); ++k) {
                CV3 start = start0, position = position0;
                if (!ForestEmissionPoint(i, static_cast<int32_t>(k), start, position))
                    continue;
                const RpointElement& q = mForest[k];
                // Measured from the position the hook may have moved, not from the original source
                // point.
                if (Length(position, q.Point) > mMaxDistForest)
                    continue;
                forest[p * mForest.size() + k] =
                    RelevantPath(profile, start, CV3{q.Point.x, q.Point.y, mForestHeight / 3}, i,
                                 cPathPointToForest);
            }
        }
        ProgressStep();
    }
}
