// The weapon-source job (see TeskSource.h).

#include "kernel/driver/TeskSource.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "acoustics/Freqs.h"
#include "acoustics/RunLog.h"
#include "acoustics/sited/PathFunc.h"
#include "acoustics/sited/Sourcegroundlist.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/MathChecks.h"
#include "foundation/OpMode.h"
#include "foundation/aku5.h"
#include "kernel/common/InternalData.h"
#include "kernel/common/LineResultTesk.h"
#include "kernel/common/TeskFunc.h"
#include "kernel/common/DremoResults.h"
#include "kernel/engine/DremoCalcs.h"
#include "kernel/engine/TeskBottomPaths.h"
#include "kernel/engine/TeskLateralScreening.h"
#include "kernel/engine/TeskTransmPaths.h"
#include "runservices/FileNameProcessingQuarvel.h"
#include "terrain/DhmMap.h"
#include "terrain/Dxfmap.h"
#include "terrain/Dxfmapwalls.h"
#include "terrain/profile/Groundsegmented.h"

namespace {

// Computes one weapon shot at one receiver as a line-source job with a single point source and a
// single step. The point is the source's first polypoint or, for a projectile, the trajectory
// point picked for this receiver. Control passes through overridden steps that hand values on in
// members: MakePointSources sets the bang index and characteristic frequency, PrepareShotEvent
// turns them into level, angle and time, CombineBands fills the band arrays, and StoreResults
// copies it all into the result. The steps must therefore run in that order, with the section and
// its top path ready before PrepareShotEvent.
template <class T>
T ReadKey(CFileValues& params, const char* key)
{
    T v{};
    if (!params.Search(key, v))
        throw EInOutError(Format(msgParamLacks, {key}));
    return v;
}

// Runs in the constructor's initialiser list, so a wrong index throws before any calculator is
// made. The same index also selects the entry in the general source list, so both lists must run
// in parallel.
const RSourceInputQuarvel& ShotAt(const ASourceInputQuarvel& shots, int32_t index)
{
    if (index < 0 || std::size_t(index) >= shots.size())
        ThrowRange("CTeskSource");
    return shots[std::size_t(index)];
}

// The limit of points GroundSegRelief::LogRelief writes of a section.
constexpr int32_t cLogReliefPoints = 1000000;

} // namespace

// Each key read here is required, and a missing one ends construction with EInOutError. The order
// of the body counts: mCalcs needs the section, the three path calculators take their barrier
// limits and the logging switch from mCalcs, and the lateral one also takes mAbottomOn, which must
// have been read by then.
CTeskSource::CTeskSource(const CFreqs& freqs, CDremoResults& results, const CTeskDatabase& db,
                         int32_t receiverIndex, const RReceivInput& receiver,
                         const ASourceInputQuarvel& shots, const CSourceInputs& sources,
                         int32_t sourceIndex, CSrcGroundList& srcGroundList,
                         CGroundMap& groundMap, CdxfMapWalls* walls, CdxfMap* buildings,
                         CDhmMap& terrain, const CMeteoListMulti& meteoLists,
                         CFileNameProcessingQuarvel& fileNames)
    : CLineSource(RBareJob{}, freqs, results, receiverIndex, receiver, sources, sourceIndex,
                  srcGroundList, groundMap, walls, buildings, nullptr, terrain, meteoLists,
                  fileNames),
      mShots(shots), mShot(ShotAt(shots, sourceIndex)), mDb(db), mFileNamesQuarvel(fileNames)
{
    CFileValues& params = Params();
    mLogSize = ReadKey<int32_t>(params, "LogSize");
    mWriteInternal = ReadKey<bool>(params, "TeskWriteInternalData");
    mAlateralOn = ReadKey<bool>(params, "AlateralOn");
    mAbottomOn = ReadKey<bool>(params, "AbottomOn");
    mAtransmOn = ReadKey<bool>(params, "AtransmOn");
    mSingleTransmission = ReadKey<bool>(params, "SingleTransmission");
    mKind = 10;
    mStepCount = 1;
    mHasBangPoint = false;
    mBangIndex = -1;
    mCalcs = std::make_unique<CDremoCalcs>(freqs, false, meteoLists, *mSection, fileNames);
    const bool logPaths = mCalcs->mPlotRelief > 0;
    mLateral = std::make_unique<CTeskLateralScreening>(freqs, db, shots, sourceIndex, walls,
                                                       buildings, logPaths,
                                                       mCalcs->mBarrierLimits, mAbottomOn,
                                                       &fileNames);
    mBottom = std::make_unique<CTeskBottomPaths>(freqs, db, shots, sourceIndex, logPaths,
                                                 *mSection, &fileNames, mCalcs->mBarrierLimits);
    mTransm = std::make_unique<CTeskTransmPaths>(freqs, db, shots, sourceIndex, logPaths,
                                                 *mSection, &fileNames, mCalcs->mBarrierLimits);
    mAbuildValue = ReadKey<float>(params, "Abuild");
}

// The three path calculators go before the section and the path calculator they read.
CTeskSource::~CTeskSource()
{
    mTransm.reset();
    mBottom.reset();
    mLateral.reset();
}

// Fills the point and its ballistic values from the trajectory and returns true, or returns false
// when the search yields a negative index. That index stays in the caller's variable and is tested
// again later as the sign of "no bang".
bool CTeskSource::BangPointFor(int32_t& index, CV5& point, float& kappa, float& mach, float& fc,
                               float& lesbb)
{
    index = TeskFunc::BangEmissionPoint(mShot, mach, float(mReceiver.X), float(mReceiver.Y),
                                        float(mReceiver.AbsHeight));
    if (index < 0) {
        // A stand-by point 1 cm east of the receiver keeps the path from having zero length;
        // CombineBands later replaces its terms.
        point = CV5{mReceiver.X + 0.01, mReceiver.Y, mReceiver.Z, 0.0, 0.0};
        kappa = fc = lesbb = 0.0F;
        return false;
    }
    const RBallistPoint& p = mShot.Trajectory[std::size_t(index)];
    point.x = p.Px;
    point.y = p.Py;
    point.z = p.Pz;
    fc = p.Fc;
    kappa = p.Kappa;
    lesbb = p.Lesbb;
    return true;
}

// Makes the one point of the job. The frequency and Lesbb are reset first, so a muzzle blast
// carries 0 for both; its bang index stays at the constructor's -1.
void CTeskSource::MakePointSources()
{
    if (mSource.Polypoints.empty())
        ThrowRange("CTeskSource.MakePointSources");
    RPointSource p;
    p.Position = mSource.Polypoints.front();
    p.Direction = CV2{};
    p.SrcGroundIndex = 0;
    p.GroundLift = 0.0;
    mLesbb = mFc = 0.0F;
    mHasBangPoint = false;
    if (mShot.ReportType == cReportProjectile)
        mHasBangPoint = BangPointFor(mBangIndex, p.Position, mKappa, mMach, mFc, mLesbb);
    p.WeightLength = 1.0;
    p.ResultsMeteo.resize(1);
    // Read only now because a bang moves the point along the trajectory, away from the weapon.
    p.TerrainHeight = mTerrain.ExactH(float(p.Position.x), float(p.Position.y));
    // A source standing on the receiver could give a distance of 0, and PrepareShotEvent divides
    // by the fourth root of the distance.
    if (ShiftOffReceiver(p.Position, mReceiver))
        LogWarning(gWarnCountRemaining,
                   msg4008.Text() + KoordText(CV3{p.Position.x, p.Position.y, p.Position.z}));
    mPoints.assign(1, p);
}

void CTeskSource::SetupPointSource(int32_t index, int32_t /*step*/, RPointSource& point)
{
    CountDebugMark();
    point = mPoints.at(std::size_t(index));
    mSection->SetSource(point.Position, ReceiverPoint());
}

// Peaks and detour point are found twice. The first pass and the saved relief must come before
// SetTheEdges and RemoveWallSegments, which change the section; the second pass describes the
// section after them.
void CTeskSource::PrepareSection(double sourceHeight)
{
    CGroundReliefSegmented& s = *mSection;
    s.mPeaksSave = s.FindPeaks();
    s.mMinDetourNdxSave = s.PointOfMinimumDetour(s.mPeaksSave);
    s.SaveTheRelief();
    s.SetTheEdges(sourceHeight, true);
    // A screen whose place another obstacle shares stays in the section.
    if (!s.RemoveWallSegments(1000)) {
        // With LogSize 0 the message is not written, but the warning is still counted.
        if (mLogSize > 0)
            LogWarning(gWarnCountRemaining, msg4296.Text());
        else
            ++gWarnCountRemaining;
    }
    s.mPeaks = s.FindPeaks();
    s.mMinDetourNdx = s.PointOfMinimumDetour(s.mPeaks);
    s.VtopoPeaksToRasterRelief();
    // A projectile without a bang point has no path worth plotting.
    mSource.PlotSection = mShot.ReportType == cReportProjectile ? mHasBangPoint : true;
}

// Needs the finished top path. It must run once per MakePointSources, because it scales mFc in
// place and a second call would scale it again.
void CTeskSource::PrepareShotEvent(int32_t index, int32_t /*step*/)
{
    // Stays 1, an angle of 0 degrees, for a projectile or a top path of fewer than two points.
    mCosEmission = 1.0F;
    CountDebugMark();
    const RPointSource& e = mPoints.at(std::size_t(index));
    // The point's z counts from the terrain, the receiver's AbsHeight is absolute, so the terrain
    // height is added here.
    const CV3 emission{e.Position.x, e.Position.y, e.Position.z + e.TerrainHeight};
    const CV3 receiver{mReceiver.X, mReceiver.Y, mReceiver.AbsHeight};
    const double r = std::sqrt((receiver.x - emission.x) * (receiver.x - emission.x) +
                               (receiver.y - emission.y) * (receiver.y - emission.y) +
                               (receiver.z - emission.z) * (receiver.z - emission.z));
    const AV2& top = mCalcs->mTopPathV2;
    if (mShot.ReportType == cReportMuzzleBlast && top.size() >= 2) {
        const CV2 u = UnitVector(CV2{emission.x, emission.y}, CV2{receiver.x, receiver.y});
        // Turns the first leg of the top path, given as distance and height, back into space. With
        // u = (0.6, 0.8) and a leg from (0, 2) to (100, 12) the result is (60, 80, 10). The
        // distance of the path's first point is taken to be 0.
        const CV3 firstLeg{u.x * top[1].x, u.y * top[1].x, top[1].y - top[0].y};
        mCosEmission = SingleFrom(CosAngle(mShot.MuzzleDir, firstLeg, -1.0), "PrepareShotEvent");
    } else if (mShot.ReportType == cReportProjectile && mBangIndex >= 0) {
        // The frequency falls with the fourth root of the distance: 1000 at r = 625 becomes 200.
        // BangLevel below needs this scaled value.
        mFc = SingleFrom(mFc / std::pow(r, 0.25), "PrepareShotEvent");
        mBangLevel = TeskFunc::BangLevel(mFc > 0.0F, mShot.Trajectory, mBangIndex, float(r), mFc);
    }
    // Uses the length of the top path, not the straight distance r, so a detour over an obstacle
    // delays the event.
    mEventTime = TeskFunc::EventTime(mShot, mBangIndex, mFreqs.mInvC, float(GetPathLen(top)));
    mCalcs->GetDirectViewPathSave();
}

// Finishes the bands of one weather situation: first the source level is put into Adiv, then the
// weapon's own attenuations are worked out and kept in members for StoreResults.
void CTeskSource::CombineBands(int32_t index, int32_t step, int32_t meteo)
{
    RDremoResult& r =
        mPoints.at(std::size_t(index)).ResultsMeteo.at(std::size_t(meteo)).Results.at(std::size_t(step));
    const std::size_t nBands = std::size_t(mFreqs.mNbands);
    if (r.OutOfRange) {
        // The stored Adiv becomes 0 after the line sum adds Lref; the weapon arrays stay
        // empty, which the combination reads as "no sound" (an empty Abuild is 200 dB).
        r.Adiv.assign(r.Adiv.empty() ? nBands : r.Adiv.size(), -mLref);
        r.OutOfRange = false;
        return;
    }
    if (mShot.ReportType == cReportProjectile) {
        if (mHasBangPoint) {
            // The level is stored less mLref because the line sum adds it again: with a level of
            // 120 and an mLref of 100, 20 is stored and 120 comes out.
            r.Adiv.assign(nBands, double(mBangLevel) - mLref);
        } else {
            // Without a bang all terms are set to 0, so nothing computed for the stand-by point
            // beside the receiver enters the result.
            r.Adiv.assign(nBands, -mLref);
            r.Aatm.assign(nBands, 0.0);
            r.AgrBa.assign(nBands, 0.0);
            r.Afol.assign(nBands, 0.0);
            if (Mode().mMeteo) {
                r.AatmMeteo.assign(nBands, 0.0);
                r.AgrBaMeteo.assign(nBands, 0.0);
                r.AfolMeteo.assign(nBands, 0.0);
            }
        }
    }
    // Two points are the straight line from source to receiver; a third means that an edge bends
    // the path.
    const bool obstacle = mCalcs->mTopPathV2.size() > 2;
    AReal agrBarSave;
    if (obstacle && (mAlateralOn || mAbottomOn || mAtransmOn))
        mCalcs->CalcAgrBarSave(agrBarSave);
    if (mCalcs->mPlotRelief > 0) {
        LogRelief(msg4012.Text(), mSection->mVtopo, cLogReliefPoints);
        LogRelief(msg4013.Text(), mSection->mVtopoSave, cLogReliefPoints);
    }
    mAbuild.assign(nBands, mReceiver.Building.empty() ? 0.0F : mAbuildValue);
    // StoreResults reads the lateral lengths and differences even when CalcAlateral is not called,
    // so values of an earlier calculation must not remain.
    mLateral->ResetResult();
    // Each array gets either its calculator's values or a zero per band. It is not left empty,
    // since the combination reads empty arrays as "no sound". Outside BASIC the three arrays are
    // not touched.
    if (Mode().mBasic) {
        if (obstacle && mAlateralOn)
            mLateral->CalcAlateral(r.AgrBa, agrBarSave, mAlateral, *mSection);
        else
            mAlateral.assign(nBands, 0.0F);
        CountDebugMark();
        if (obstacle && mAbottomOn)
            mBottom->CalcAbottom(r.AgrBa, agrBarSave, mAbottom, mCalcs->mTopPathV2);
        else
            mAbottom.assign(nBands, 0.0F);
        CountDebugMark();
        // Only structures of insulation class B1 or B2 let sound through.
        const bool lightStructures =
            (mSection->mWalls && mSection->mWalls->mHasInsulationBelow3) ||
            (mSection->mBuildings && mSection->mBuildings->mHasInsulationBelow3);
        if (obstacle && mAtransmOn && lightStructures)
            mTransm->CalcAtransm(true, mSingleTransmission, mAtransm, mCalcs->mTopPathV2,
                                 agrBarSave, r.AgrBa);
        else
            mAtransm.assign(nBands, 0.0F);
    }
    if (mWriteInternal)
        WriteInternalRow(mFileNamesQuarvel, InternalRowValues(mCalcs->MeteoRayValid()), r,
                         mReceiver.Name, mSource.Name, msg4015.Text());
}

RInternalRowValues<Asingle> CTeskSource::InternalRowValues(bool shadow) const
{
    RInternalRowValues<Asingle> v;
    v.ModeIndex = -1;
    v.EventKind = mShot.ReportType;
    v.Abuild = mAbuild;
    v.Atransm = mAtransm;
    v.Abottom = mAbottom;
    v.Alateral = mAlateral;
    v.Shadow = shadow;
    v.TrajectoryIndex = mBangIndex;
    v.CharFreq = mFc;
    v.Lesbb = mLesbb;
    // Rounding can take the cosine just past 1, where acos gives no number, hence the clamp. A
    // cosine of 0.5 gives 60 degrees.
    v.EmissionAngle = float(std::acos(std::clamp(double(mCosEmission), -1.0, 1.0)) * 180.0 /
                            std::numbers::pi);
    return v;
}

std::unique_ptr<CLineResult> CTeskSource::CreateResult()
{
    return std::make_unique<CLineResultTesk>();
}

void CTeskSource::StoreResults()
{
    std::unique_ptr<CLineResult> base = CreateResult();
    auto* result = dynamic_cast<CLineResultTesk*>(base.get());
    // An override of CreateResult must return a CLineResultTesk or a type derived from it;
    // anything else ends here.
    if (!result)
        ThrowRange("CTeskSource.StoreResults");
    LineSource::AllocLineResult(Mode(), SituationCount(), 1, *result);
    result->SrcIndex = mSourceIndex;
    result->RcvIndex = mReceiverIndex;
    result->ThreadSlot = mThreadSlotIndex;
    SumStepResults(0, *result);
    result->mCosEmission = mCosEmission;
    result->mLesbb = mLesbb;
    result->mCharFreq = mFc;
    result->mTrajectoryIndex = mBangIndex;
    result->mForestImpulse.Impulse.clear();
    result->mRockImpulse.Impulse.clear();
    result->mEventTime = mEventTime;
    result->mAlateral = mAlateral;
    result->mAbottom = mAbottom;
    result->mAtransm = mAtransm;
    result->mAbuild = mAbuild;
    // The same time formula as for the top path, now with the path lengths round the left and the
    // right side.
    result->mLateralTime1 = TeskFunc::EventTime(mShot, mBangIndex, mFreqs.mInvC, mLateral->LengthLeft);
    result->mLateralTime2 = TeskFunc::EventTime(mShot, mBangIndex, mFreqs.mInvC, mLateral->LengthRight);
    // The order is top, left, right, while the times above are left, right: value 2 belongs to
    // time 1 and value 3 to time 2.
    result->mLateralValue1 = mLateral->DeltaLATop;
    result->mLateralValue2 = mLateral->DeltaLALeft;
    result->mLateralValue3 = mLateral->DeltaLARight;
    result->RcvName = mReceiver.Name;
    result->SrcName = mSource.Name;
    const auto& grounds = mSrcGroundList.Entries();
    if (mSource.SrcGroundIndex >= 0 && std::size_t(mSource.SrcGroundIndex) < grounds.size())
        result->GroundTypeName = grounds[std::size_t(mSource.SrcGroundIndex)].Name;
    if (mWriteInternal) {
        const RInternalRowValues<Asingle> v = InternalRowValues(false);
        // Written after SumStepResults, so these rows show the summed values per weather
        // situation, unlike the rows from CombineBands.
        for (const RDremoResultMeteo& entry : result->Meteo)
            WriteInternalRowMeteo(mFileNamesQuarvel, v, entry, mReceiver.Name, mSource.Name,
                                  msg4016.Text());
    }
    // Must stay last: result points into the object that base hands over here.
    mResults.AddResult(std::move(base));
}
