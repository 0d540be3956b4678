// The meteo correction of one pair. Favourable: the real path over the obstacle tops
// against the stretched path (each curved ray section laid out straight), both through the
// barrier formula, per ninth-octave band. Shadow zone: the table loss of the receiver's
// depth below the limiting upward ray against that below the straight line over the first
// obstacle, per third-octave band.

#include "kernel/engine/ray_imp.h"

#include <algorithm>
#include <cmath>

#include "acoustics/Freqcalc.h"
#include "acoustics/Freqs.h"
#include "acoustics/Ground.h"
#include "acoustics/MeteoList.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/Globals.h"
#include "foundation/MathChecks.h"
#include "foundation/ThreadMachine.h"

namespace {

// 85 degrees: a steeper sight line gets no meteo correction.
constexpr double cSteepAngle = 1.4835298641951802;
// The shadow search's mark for "every ray hit the ground".
constexpr double cNoShadow = 1000000;

// Level change in a shadow zone per third-octave band from 50 Hz to 1.6 kHz: C + r K for a
// depth ratio r above 0.05.
struct RShadowRow {
    double C;
    double K;
};
constexpr RShadowRow cShadowRows[16] = {
    {0.4, -50},   {1.3, -70},   {1.3, -85},   {2.3, -110}, {3.1, -135},  {5.4, -175},
    {7.0, -200},  {10.8, -230}, {9.0, -180},  {7.5, -160}, {3.0, -120},  {-5.0, -50},
    {-4.0, -100}, {-4.0, -130}, {0.0, -200},  {0.0, -230},
};

// The gain limits: nothing below 0, a small positive difference raised to the lower limit,
// a large one cut at the upper limit.
double ClampedDownw(double delta, double dmin, double dmax)
{
    if (delta < 0)
        return 0;
    if (delta < dmin)
        return dmin;
    if (delta > dmax)
        return dmax;
    return delta;
}

// The loss limits: no positive value, then the two limits as above.
double ClampedUpw(double delta, double dmin, double dmax)
{
    if (delta > 0)
        return 0;
    if (delta < dmin)
        return dmin;
    if (delta > dmax)
        return dmax;
    return delta;
}

} // namespace

double ShadowAttenuation(double pathLength, double shadowDist, double f)
{
    if (pathLength < 30 || shadowDist < 0)
        return 0;
    if (!(f > 0))
        ThrowMath("ShadowAttenuation");
    // The nearest third-octave band from 50 Hz; clamped before the conversion, so that any
    // frequency picks a row.
    const double band = std::clamp(std::trunc(3 * std::log2(f / 50) + 0.5), 0.0, 15.0);
    const RShadowRow& row = cShadowRows[static_cast<int>(band)];
    const double r = shadowDist / pathLength;
    if (r > 0.05)
        return row.C + r * row.K;
    // Linear from 0 at r = 0 to the table value at r = 0.05.
    return r * (0.05 * row.K + row.C) / 0.05;
}

CMeteoRaytracingImp::CMeteoRaytracingImp(const CFreqs& freqs, int32_t logSize,
                                         const RBarrierLimits& limits, const RMeteoRange& range,
                                         int32_t meteoModify, const CGroundRelief& relief)
    : mFreqs(freqs), mRelief(relief), mMeteoDmin(range.MeteoDmin), mMeteoDmax(range.MeteoDmax),
      mMeteoModify(meteoModify), mLogSize(logSize), mNextObstacle(relief),
      mRaytracingShadow(relief), mRaytracing(relief), mBarrierStretched(limits, freqs),
      mBarrierReal(limits, freqs)
{
}

void CMeteoRaytracingImp::CalcMeteoEffect(const CMeteoList& meteo, const CV3& source,
                                          const CV3& receiver, AReal& out)
{
    out.clear();
    // Until this call ends, the foliage length is the straight path's: a pair whose ray
    // tracing fails must not take the rays of an earlier pair.
    mComplete = 0;
    mFavourable = 0;
    mValid = 0;
    mMeteo = &meteo;
    mRaytracing.SetMeteoList(&meteo);
    mRaytracingShadow.SetMeteoList(&meteo);
    const int32_t wind = meteo.GetWindAngleIndex(receiver.x - source.x, receiver.y - source.y);
    mRaytracing.SetWindAngle(wind);
    mRaytracingShadow.SetWindAngle(wind);
    if (meteo.mProfiles.empty() || wind < 0 ||
        wind >= static_cast<int32_t>(meteo.mProfiles[0].Rt.size()))
        ThrowRange("CMeteoRaytracingImp.CalcMeteoEffect");
    mPropagType = meteo.mProfiles[0].Rt[wind].PropagType;
    if (mMeteoModify == 2)
        DoRaytracingByTrend();
    else
        DoRaytracing();
    out.resize(mGain.size());
    for (std::size_t i = 0; i < mGain.size(); ++i)
        out[i] = -mGain[i];
    mComplete = 1;
}

bool CMeteoRaytracingImp::SteepPair()
{
    mNextObstacle.CalcSightAngle();
    mSteep = std::fabs(mNextObstacle.SightAngle()) > cSteepAngle ? 1 : 0;
    if (mSteep) {
        ZeroGain();
        return true;
    }
    const CPoints& p = mRelief.mPoints;
    mS = CV2{0, p.mSourceZ};
    mR = CV2{p.mDistance, p.mReceiverZ};
    return false;
}

void CMeteoRaytracingImp::DoRaytracing()
{
    if (SteepPair())
        return;
    mNextObstacle.CalcFirstSection(mS);
    mNextObstacle.GetShadow(mShadowGeom);
    if (mRaytracingShadow.NoShadowOnDirectRay(mShadowGeom)) {
        mFavourable = 1;
        if (!RaysViaMainPeak())
            RaysOverObstacles();
        return;
    }
    SearchShadow();
    if (mShadowShad.ShadowDist >= mShadowGeom.ShadowDist) {
        mFoliageLength = mRaytracingShadow.ForestLength();
        SetRup();
        return;
    }
    if (mNextObstacle.IsLastSection())
        throw ERangeError(msg1329.Text());
    mFavourable = 1;
    RaysOverObstacles();
}

void CMeteoRaytracingImp::DoRaytracingByTrend()
{
    if (SteepPair()) {
        mFoliageLength = 0;
        return;
    }
    mNextObstacle.CalcFirstSection(mS);
    const bool obstacle = mNextObstacle.EndsAtObstacle();
    if (mPropagType > 1) {
        mFavourable = 1;
        if (obstacle || !RaysViaMainPeak())
            RaysOverObstacles();
        return;
    }
    mNextObstacle.GetShadow(mShadowGeom);
    SearchShadow();
    mFoliageLength = mRaytracingShadow.ForestLength();
    if (mShadowShad.ShadowDist == 0) {
        ZeroGain();
        return;
    }
    if (mShadowShad.ShadowDist >= mShadowGeom.ShadowDist) {
        SetRup();
        return;
    }
    // The default profile was judged unfavourable, yet the rays bend downwards.
    ZeroGain();
    WarnDownwardRays();
}

void CMeteoRaytracingImp::SearchShadow()
{
    CV2 end;
    mNextObstacle.GetSectionEnd(end);
    mRaytracingShadow.SearchShadow(end, mNextObstacle.Angle());
    mShadowShad = mRaytracingShadow.Result();
    if (mShadowShad.ShadowDist >= cNoShadow)
        mShadowShad = mShadowGeom;
}

bool CMeteoRaytracingImp::RaysViaMainPeak()
{
    const int32_t p = mRelief.mMainPeak;
    if (p == -1)
        return false;
    const int64_t samples = std::min<int64_t>(mRelief.mCount, mRelief.mH.size());
    if (p < 0 || p >= samples)
        ThrowRange("CMeteoRaytracingImp.RaysViaMainPeak");
    const CV2 peak{p * mRelief.mStep, mRelief.mH[p]};
    mStretchRay.Start(mS);
    mStretchedPath.assign(1, mS);
    mRealPath.assign(1, mS);
    mRaytracing.SearchRay(mS, peak);
    bool touched = mRaytracing.FoliageLength() > 0;
    AddSection(peak);
    mRaytracing.SearchRay(peak, mR);
    touched = touched || mRaytracing.FoliageLength() > 0;
    AddSection(mR);
    mFoliageLength = 0;
    if (touched) {
        mRaytracing.SearchRay(mS, mR);
        mFoliageLength = mRaytracing.FoliageLength();
    }
    MeteoResultsDownw();
    return true;
}

void CMeteoRaytracingImp::RaysOverObstacles()
{
    mStretchRay.Start(mS);
    mStretchedPath.assign(1, mS);
    mRealPath.assign(1, mS);
    mFoliageLength = 0;
    // Every next section ends at least one sample beyond its start, so this ends after at
    // most as many sections as the relief has samples.
    for (;;) {
        CV2 start, end;
        mNextObstacle.GetSectionStart(start);
        mNextObstacle.GetSectionEnd(end);
        mRaytracing.SearchRay(start, end);
        AddSection(end);
        mFoliageLength += mRaytracing.FoliageLength();
        if (mNextObstacle.IsLastSection())
            break;
        mNextObstacle.CalcNextSection();
    }
    MeteoResultsDownw();
}

void CMeteoRaytracingImp::AddSection(const CV2& end)
{
    mStretchRay.AddSection(mRaytracing.ArrivalAngle(), mRaytracing.LaunchAngle(),
                           mRaytracing.PathLength());
    CV2 stretched;
    mStretchRay.GetPoint(stretched);
    mStretchedPath.push_back(stretched);
    mRealPath.push_back(end);
}

void CMeteoRaytracingImp::MeteoResultsDownw()
{
    mBarrierStretched.SetGeom(mStretchedPath);
    mBarrierReal.SetGeom(mRealPath);
    const AReal& f9 = mFreqs.mF9;
    mGain9.assign(f9.size(), 0);
    for (std::size_t j = 0; j < f9.size(); ++j) {
        const double delta = mBarrierReal.Attenuation(f9[j]) - mBarrierStretched.Attenuation(f9[j]);
        mGain9[j] = ClampedDownw(delta, mMeteoDmin, mMeteoDmax);
    }
    mGain.assign(mFreqs.mF.size(), 0);
    ConvertResolution(mGain9, mGain, false);
}

void CMeteoRaytracingImp::SetRup()
{
    if (mShadowShad.ShadowDist > 0) {
        // Only the pair's own samples: the arrays hold older values beyond them.
        const int64_t samples = std::min<int64_t>(mRelief.mCount, mRelief.mSigma.size());
        if (mShadowShad.Ngnd < 0 || mShadowShad.Ngnd >= samples)
            throw ERangeError(msg1331.Text());
        mShadowShad.GroundSigma = mRelief.mSigma[mShadowShad.Ngnd];
    }
    mShadowGeom.GroundSigma = mShadowShad.GroundSigma;
    mShadowGeom.Ngnd = mShadowShad.Ngnd;
    MeteoResultsUpw(mShadowGeom, mShadowShad);
    mValid = mShadowShad.ShadowDist > 0 ? 1 : 0;
}

void CMeteoRaytracingImp::MeteoResultsUpw(const RRayShadow& geometric, const RRayShadow& meteo)
{
    ZeroGain();
    if (meteo.ShadowDist <= 0) {
        if (geometric.ShadowDist > 0)
            throw ERangeError(msg1333.Text());
        return;
    }
    const AReal& fc = mFreqs.mF;
    for (std::size_t i = 0; i < fc.size(); ++i) {
        const double am = ShadowAttenuation(meteo.PathLength, meteo.ShadowDist, fc[i]);
        // The table enters only down to this floor.
        const double floor = std::max(-fc[i] / 10, mMeteoDmin) - 3;
        const double ag = geometric.ShadowDist > 0
                              ? ShadowAttenuation(geometric.PathLength, geometric.ShadowDist, fc[i])
                              : 0;
        const double delta = std::max(am, floor) - std::max(ag, floor);
        mGain[i] = ClampedUpw(delta, mMeteoDmin, mMeteoDmax);
    }
}

void CMeteoRaytracingImp::ZeroGain()
{
    mGain.assign(mFreqs.mF.size(), 0);
}

void CMeteoRaytracingImp::WarnDownwardRays() const
{
    if (mLogSize > 1) {
        LogWarning(gWarnCountRT, msg1486.Text());
        return;
    }
    CGlobalLock lock;
    ++gWarnCountRT;
}

double CMeteoRaytracingImp::FoliageLength(double straight) const
{
    if (mSteep || !mComplete)
        return straight;
    const double s = mFavourable ? 0 : mShadowShad.ShadowDist;
    if (s >= 0.1)
        return straight;
    if (s < 0.001)
        return mFoliageLength;
    return ((0.1 - s) * mFoliageLength + s * straight) * 10;
}
