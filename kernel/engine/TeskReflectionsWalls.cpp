// Wall reflections of weapon sources: the shot event as the emission of the wall-reflection
// model, octave steps above the transition band, and the reflection's arrival time.

#include "kernel/engine/TeskReflectionsWalls.h"

#include <algorithm>
#include <cmath>

#include "acoustics/Freqcalc.h"
#include "acoustics/Freqs.h"
#include "acoustics/RunLog.h"
#include "acoustics/TeskDatabase.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/MathChecks.h"
#include "foundation/aku5.h"
#include "kernel/common/LineResultTesk.h"
#include "kernel/common/ProgressCounter.h"
#include "kernel/common/TeskFunc.h"
#include "terrain/DhmMap.h"

namespace {

// Feeds muzzle blasts, projectile bangs and detonations into the wall-reflection model of the base
// class. PrepareSource selects the shot in mShot and stores per surface a muzzle cosine or a
// trajectory index; the emission, position and time methods read that state, so it must belong to
// the source being computed. CalcAllBands then runs third-octave bands coherently below the
// transition band and coarser incoherent steps above it, where the direct-field overrides supply
// the emission. LogVisibility finally stores the arrival time in the result and can log the
// dominant reflector.
double PlanDistance(double ax, double ay, double bx, double by)
{
    return std::hypot(bx - ax, by - ay);
}

// A row the event reads by band must have the run's band count: another count (a mode whose
// band table switches other bands) would read outside it or shift the bands.
void CheckRow(const AReal& row, std::size_t bands, const char* keyword, const std::string& id)
{
    // An empty row is accepted: MuzzleFactor and DetonationFactor return 0 for an empty Le or Dsp.
    if (!row.empty() && row.size() != bands)
        throw ERangeError(Format(msg4006, {keyword, id}));
}

} // namespace

CTeskReflectionsWalls::CTeskReflectionsWalls(CProgressCounter& progress, const CFreqs& freqs,
                                             const CFileNameProcessing& names, CDhmMap& terrain,
                                             CdxfMap& buildings, CdxfMapWalls& walls,
                                             CGroundMap& groundMap, const CKoordCheck& check,
                                             CSourceInputsQuarvel& sources,
                                             CReceivInputs& receivers,
                                             const CTeskDatabase& database)
    : CReflectionsWalls(progress, freqs, names, terrain, buildings, walls, groundMap, check,
                        sources, receivers, false),
      mDatabase(database),
      mShots(sources.Shots)
{
    if (!Params().Search("LogDominantReflector", mLogDominantReflector))
        throw EInOutError(Format(msgParamLacks, {"LogDominantReflector"}));
    const int32_t bands = static_cast<int32_t>(mFreqs.mF.size());
    // CalcAllBands walks from the transition band in steps of three and computes the middle of
    // each group, so the transition must lie on a multiple of 3.
    if (mTransitionBand % 3 != 0) {
        // Formatted before the frequency is overwritten, so that the warning still names the
        // configured value.
        const std::string head = Format(msg4139, {mTransitionFrequency});
        // Integer division rounds down to the start of the octave: band 13 gives 13 / 3 * 3 = 12.
        const int32_t t = mTransitionBand / 3 * 3;
        mTransitionBand = t;
        mTransitionFrequency = mFreqs.mF[static_cast<std::size_t>(t)];
        // The octave's middle band; beyond the last band its nominal frequency a third
        // octave above band t.
        const double middle = t + 1 < bands ? mFreqs.mF[static_cast<std::size_t>(t) + 1]
                                            : CalcNormFreq_(mTransitionFrequency * std::cbrt(2.0));
        RunLogWarning(gWarnCountRemaining,
                      head + Format(msg4140, {static_cast<int64_t>(std::lround(mTransitionFrequency)),
                                              static_cast<int64_t>(std::lround(middle))}));
    }
    // The spacing of a weapon source; the base constructor left it to this override.
    ReadPointSpacing();
}

CTeskReflectionsWalls::~CTeskReflectionsWalls() = default;

// A virtual call made while the base class is being constructed cannot reach this override, which
// is why the constructor above calls it itself.
void CTeskReflectionsWalls::ReadPointSpacing()
{
    mPointSpacing = 1.0;
}

// Widens the base test by the places where a shot ends, as a bang or detonation can act far from
// the firing point. Only the plan distance counts there, z is ignored, and a point exactly at
// mReflMaxDist is not included.
bool CTeskReflectionsWalls::PointIsRelevant(double x, double y, double z) const
{
    if (CReflectionsWalls::PointIsRelevant(x, y, z))
        return true;
    for (const RSourceInputQuarvel& shot : mShots) {
        // A detonation whose end point has both coordinates 0 is treated as having no end point; a
        // projectile is tested without that condition.
        const bool event = shot.ReportType == cReportProjectile ||
                           (shot.ReportType == cReportDetonation &&
                            (shot.EndPoint.x != 0 || shot.EndPoint.y != 0));
        if (event && PlanDistance(shot.EndPoint.x, shot.EndPoint.y, x, y) < mReflMaxDist)
            return true;
    }
    return false;
}

// Depends on mShot, so PrepareSource must have selected the shot. SetEnergyThreshold looks the
// weapon up by its own source index instead.
const RTeskInput& CTeskReflectionsWalls::Weapon() const
{
    return mDatabase.Weapon(mShot.WeaponIndex);
}

// A result of -1 means that the surface has no emission point on the trajectory. This also covers
// the event types for which PrepareSource empties mSurfaceEvents, so callers need just one test
// for a negative index.
int32_t CTeskReflectionsWalls::BangIndexOf(int32_t surface) const
{
    if (surface < 0 || static_cast<std::size_t>(surface) >= mSurfaceEvents.size())
        return -1;
    return mSurfaceEvents[static_cast<std::size_t>(surface)].BangIndex;
}

CV3s CTeskReflectionsWalls::BangPoint(int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= mShot.Trajectory.size())
        ThrowRange("CTeskReflectionsWalls.BangPoint");
    // Pz counts from the ground below the trajectory point, and adding GroundHeight brings it to
    // the heights of the surface patches: 12 above ground at 85 gives 97.
    const RBallistPoint& p = mShot.Trajectory[static_cast<std::size_t>(index)];
    return CV3s{static_cast<float>(p.Px), static_cast<float>(p.Py),
                static_cast<float>(p.Pz + p.GroundHeight)};
}

void CTeskReflectionsWalls::PrepareSource(int32_t source)
{
    if (source < 0 || static_cast<std::size_t>(source) >= mShots.size())
        ThrowRange("CTeskReflectionsWalls.PrepareSource");
    mShot = mShots[static_cast<std::size_t>(source)];
    // Resets every entry, so no cosine or trajectory index of the previous source survives. The
    // vector matches mSurf in size, and entry 0 stays unused because surfaces count from 1.
    mSurfaceEvents.assign(mSurf.size(), RSurfaceEvent{});
    const std::size_t bands = mFreqs.mF.size();
    switch (mShot.ReportType) {
    case cReportMuzzleBlast: {
        const RTeskInput& w = Weapon();
        // The rows are checked once here, before any band is computed, because the factors index
        // them by band number without knowing which band table they were made for.
        CheckRow(w.Le, bands, "LE", w.ID);
        CheckRow(w.CoefA, bands, "A", w.ID);
        CheckRow(w.CoefB, bands, "B", w.ID);
        CheckRow(w.CoefC, bands, "C", w.ID);
        CheckRow(w.CoefD, bands, "D", w.ID);
        CheckRow(w.CoefE, bands, "E", w.ID);
        if (PointCount() < 1)
            break;
        const RPointSourceEntry& q = mQ[1];
        for (std::size_t i = 1; i < mSurf.size(); ++i) {
            const CV3s& m = mSurf[i].mid;
            const CV3 toSurface{double(m.x) - q.x, double(m.y) - q.y, double(m.z) - q.z};
            // One cosine stands for the whole surface, taken from the first point source towards
            // the surface's midpoint. A surface straight ahead of the muzzle has cosine 1, one
            // straight behind it -1.
            mSurfaceEvents[i].Cosine = static_cast<float>(CosAngle(mShot.MuzzleDir, toSurface, -1.0));
        }
        break;
    }
    case cReportProjectile:
        for (std::size_t i = 1; i < mSurf.size(); ++i) {
            const CV3s& m = mSurf[i].mid;
            float mach = 0;
            // The emission point is sought for the surface's midpoint and then shared by all its
            // patches. The call needs mach as an argument, but nothing reads it afterwards.
            mSurfaceEvents[i].BangIndex = TeskFunc::BangEmissionPoint(mShot, mach, m.x, m.y, m.z);
        }
        break;
    case cReportDetonation: {
        const RTeskInput& w = Weapon();
        CheckRow(w.Dsp, bands, "DSP", w.ID);
        // A detonation radiates alike to all surfaces, so no data per surface is needed and
        // BangIndexOf answers -1.
        mSurfaceEvents.clear();
        break;
    }
    default:
        mSurfaceEvents.clear();
        break;
    }
}

// Scales the threshold with the strength of the shot, so that a loud weapon and a quiet one are
// cut off at a comparable relative energy. The base value is set first and remains for a bad
// source index, a missing band or an empty spectrum.
void CTeskReflectionsWalls::SetEnergyThreshold(int32_t source)
{
    mEnergyThreshold = 4e-20;
    if (source < 0 || static_cast<std::size_t>(source) >= mShots.size())
        return;
    const RSourceInputQuarvel& shot = mShots[static_cast<std::size_t>(source)];
    // Without the 1 kHz band the reference bands do not exist: the threshold stays.
    const int32_t low = mFreqs.mNdx1kLo;
    const int32_t high = mFreqs.mNdx1kHi;
    switch (shot.ReportType) {
    case cReportMuzzleBlast: {
        const RTeskInput& w = mDatabase.Weapon(shot.WeaponIndex);
        // The muzzle blast is rated in its firing direction, cosine 1. If directivity and Le add
        // up to 100 dB, the threshold becomes 10^10 * 4e-20 = 4e-10.
        if (low >= 0 && static_cast<std::size_t>(low) < w.Le.size())
            mEnergyThreshold =
                std::pow(10.0, (mDatabase.PhiA(shot.WeaponIndex, 1.0F, low) + w.Le[static_cast<std::size_t>(low)]) / 10) *
                4e-20;
        break;
    }
    case cReportProjectile:
        if (!shot.Trajectory.empty() && high >= 0) {
            const RBallistPoint& first = shot.Trajectory.front();
            const float fc = first.Fc;
            // Same spectrum minus level as in BangFieldIncoherent, taken at the first trajectory
            // point and at distance 1, where the frequency there, Fc / r^0.25, equals Fc itself.
            const float level = TeskFunc::BangLevel(true, shot.Trajectory, 0, 1.0F, fc);
            AReal spectrum;
            TeskFunc::BangSpectrum(mFreqs, spectrum, first.Lesbb, fc);
            if (static_cast<std::size_t>(high) < spectrum.size())
                mEnergyThreshold =
                    std::pow(10.0, (spectrum[static_cast<std::size_t>(high)] - level) / 10) * 4e-20;
        }
        break;
    case cReportDetonation: {
        const RTeskInput& w = mDatabase.Weapon(shot.WeaponIndex);
        if (low >= 0 && static_cast<std::size_t>(low) < w.Dsp.size())
            mEnergyThreshold = std::pow(10.0, w.Dsp[static_cast<std::size_t>(low)] / 10) * 4e-20;
        break;
    }
    default:
        break;
    }
}

// Converts level plus directivity into an energy factor: Le = 95 dB with a directivity of -5 dB
// gives 10^9. A surface outside mSurfaceEvents is treated as lying straight behind the muzzle.
double CTeskReflectionsWalls::MuzzleFactor(int32_t surface, int32_t band) const
{
    const RTeskInput& w = Weapon();
    // A weapon without muzzle spectrum emits nothing.
    if (band < 0 || static_cast<std::size_t>(band) >= w.Le.size())
        return 0;
    const float cosine = surface >= 0 && static_cast<std::size_t>(surface) < mSurfaceEvents.size()
                             ? mSurfaceEvents[static_cast<std::size_t>(surface)].Cosine
                             : -1.0F;
    return std::pow(10.0, (mDatabase.PhiA(mShot.WeaponIndex, cosine, band) +
                           w.Le[static_cast<std::size_t>(band)]) / 10);
}

double CTeskReflectionsWalls::DetonationFactor(int32_t band) const
{
    const RTeskInput& w = Weapon();
    if (band < 0 || static_cast<std::size_t>(band) >= w.Dsp.size())
        return 0;
    return std::pow(10.0, w.Dsp[static_cast<std::size_t>(band)] / 10);
}

// The factors handed in are ignored: emission replaces them with one energy factor per surface,
// and the base method spreads it. An unknown report type leaves all entries at 0, so nothing is
// emitted.
void CTeskReflectionsWalls::DirectFieldCoherent(int32_t source, int32_t band,
                                                const AReal& /*factors*/, double o, double k)
{
    AReal emission(mSurf.size(), 0.0);
    switch (mShot.ReportType) {
    case cReportMuzzleBlast:
        for (std::size_t i = 1; i < mSurf.size(); ++i)
            emission[i] = MuzzleFactor(static_cast<int32_t>(i), band);
        break;
    case cReportDetonation:
        for (std::size_t i = 1; i < mSurf.size(); ++i)
            emission[i] = DetonationFactor(band);
        break;
    case cReportProjectile:
        // CalcAllBands computes the bang incoherently in every band.
        throw ERangeError(msgErrInProc.Text() + "CTeskReflectionsWalls.DirectFieldCoherent");
    default:
        break;
    }
    CReflectionsWalls::DirectFieldCoherent(source, band, emission, o, k);
}

void CTeskReflectionsWalls::DirectFieldIncoherent(int32_t source, int32_t band,
                                                  const AReal& /*factors*/, double o, double k)
{
    const int32_t bands = static_cast<int32_t>(mFreqs.mF.size());
    AReal emission(mSurf.size(), 0.0);
    switch (mShot.ReportType) {
    case cReportMuzzleBlast:
        for (std::size_t i = 1; i < mSurf.size(); ++i)
            for (int32_t b = std::max(band - 1, 0); b <= std::min(band + 1, bands - 1); ++b)
                emission[i] += MuzzleFactor(static_cast<int32_t>(i), b);
        break;
    case cReportDetonation:
        for (std::size_t i = 1; i < mSurf.size(); ++i)
            emission[i] = DetonationFactor(band);
        break;
    case cReportProjectile:
        // Writes into the patches directly and skips the base method, because distance, frequency
        // and level of the bang differ from patch to patch and do not fit one factor per surface.
        BangFieldIncoherent(band);
        return;
    default:
        break;
    }
    CReflectionsWalls::DirectFieldIncoherent(source, band, emission, o, k);
}

void CTeskReflectionsWalls::BangFieldIncoherent(int32_t band)
{
    // Protects the access to mSrcVisible[1], the visibility list of the single point source.
    if (PointCount() < 1 || mSrcVisible.size() < 2)
        return;
    const int32_t bands = static_cast<int32_t>(mFreqs.mF.size());
    const std::vector<bool>& visible = mSrcVisible[1];
    AReal spectrum;
    for (int32_t i = 1; i <= SurfaceCount(); ++i) {
        const std::size_t si = static_cast<std::size_t>(i);
        const int32_t b = BangIndexOf(i);
        // Surfaces hidden from the source or without an emission point receive nothing.
        if (si >= visible.size() || !visible[si] || b < 0)
            continue;
        flaeche_r& s = mSurf[si];
        const CV3s B = BangPoint(b);
        const RBallistPoint& point = mShot.Trajectory[static_cast<std::size_t>(b)];
        // The length is divided out below, so the normal need not be a unit vector.
        const double nn = std::sqrt(double(s.normal.x) * s.normal.x + double(s.normal.y) * s.normal.y +
                                    double(s.normal.z) * s.normal.z);
        for (int32_t p = 1; p <= s.patchCount; ++p) {
            const CV3s& q = s.patch[static_cast<std::size_t>(p)];
            const double vx = double(B.x) - q.x, vy = double(B.y) - q.y, vz = double(B.z) - q.z;
            const double r = std::sqrt(vx * vx + vy * vy + vz * vz);
            // The zero tests must stand before the division. The vector runs from the patch to the
            // bang point, so a negative cosine means the patch faces away from it; grazing
            // incidence with cosine 0 still counts.
            if (r == 0 || nn == 0 || (s.normal.x * vx + s.normal.y * vy + s.normal.z * vz) / (nn * r) < 0)
                continue;
            // The characteristic frequency drops with the fourth root of the distance: at r = 16
            // it is halved, from 400 to 200.
            const float fc = static_cast<float>(point.Fc / std::pow(r, 0.25));
            const float level = TeskFunc::BangLevel(true, mShot.Trajectory, b, static_cast<float>(r), fc);
            TeskFunc::BangSpectrum(mFreqs, spectrum, point.Lesbb, fc);
            double energy = 0;
            for (int32_t j = std::max(band - 1, 0); j <= std::min(band + 1, bands - 1); ++j)
                if (static_cast<std::size_t>(j) < spectrum.size())
                    energy += std::pow(10.0, (spectrum[static_cast<std::size_t>(j)] - level) / 10);
            // Energy is added to what the patch already holds, so eCurrent must be in its starting
            // state when the band begins.
            float& current = s.eCurrent[static_cast<std::size_t>(p)];
            current = static_cast<float>(current + 2e-12 * energy);
        }
    }
}

// Supplies the source as the given surface sees it. A weapon has one point source, so a higher
// number is an error rather than a mere false. For a projectile the entry is moved to the bang
// point of that surface; when there is none the result is false although entry has already been
// overwritten.
bool CTeskReflectionsWalls::MoveSrcOK(int32_t point, int32_t surface, RPointSourceEntry& entry)
{
    if (point >= 2)
        throw EInOutError(Format(msg4141, {static_cast<int64_t>(point)}));
    if (point < 1 || static_cast<std::size_t>(point) >= mQ.size())
        return false;
    entry = mQ[static_cast<std::size_t>(point)];
    if (mShot.ReportType != cReportProjectile)
        return true;
    const int32_t b = BangIndexOf(surface);
    if (b < 0)
        return false;
    const CV3s B = BangPoint(b);
    entry.x = B.x;
    entry.y = B.y;
    entry.z = B.z;
    return true;
}

// Passes the position through unless a projectile has an emission point for this surface; then
// only x, y and z are replaced. A bad index falls back to the given position, where BangPoint
// would throw.
void CTeskReflectionsWalls::GetSourcePosition(int32_t surface, const CV5& position, CV5& out)
{
    out = position;
    const int32_t b = mShot.ReportType == cReportProjectile ? BangIndexOf(surface) : -1;
    if (b < 0 || static_cast<std::size_t>(b) >= mShot.Trajectory.size())
        return;
    const RBallistPoint& p = mShot.Trajectory[static_cast<std::size_t>(b)];
    out.x = p.Px;
    out.y = p.Py;
    out.z = p.Pz;
}

void CTeskReflectionsWalls::CopyPointSourceEntry(const RPointSourceEntry& entry,
                                                 RPointSourceEntry& out)
{
    CReflectionsWalls::CopyPointSourceEntry(entry, out);
}

// Chooses the band steps for the event. With 27 bands and t = 12 a muzzle blast takes 12 coherent
// bands and then octaves starting at 12, 15, 18, 21 and 24. The number of steps has to agree with
// ProgressTotal.
void CTeskReflectionsWalls::CalcAllBands(int32_t source)
{
    const int32_t bands = static_cast<int32_t>(mFreqs.mF.size());
    const int32_t t = std::min(mTransitionBand, bands);
    const auto octaves = [&](int32_t from) {
        // An incomplete octave at the end of the table is left out, since all three bands must
        // exist.
        for (int32_t c = from; c + 2 < bands; c += 3) {
            CalcBandIncoherent(source, c + 1);
            // The octave's level stands in its middle band.
            for (std::size_t x = 1; x < mRcv.size(); ++x) {
                std::vector<float>& levels = mRcv[x].levels;
                levels.resize(static_cast<std::size_t>(bands), -99.9f);
                levels[static_cast<std::size_t>(c)] = 0;
                levels[static_cast<std::size_t>(c) + 2] = 0;
            }
        }
    };
    switch (mShot.ReportType) {
    case cReportMuzzleBlast:
        for (int32_t j = 0; j < t; ++j)
            CalcBandCoherent(source, j);
        octaves(t);
        break;
    case cReportProjectile:
        // The bang has no coherent band: its steps are counted all the same.
        mProgress.StepByAndReport(int64_t(t) * 10 / 3);
        octaves(0);
        break;
    case cReportDetonation: {
        for (int32_t j = 0; j < t; ++j)
            CalcBandCoherent(source, j);
        // Without bands above the transition, index t would lie outside the levels.
        if (t >= bands)
            break;
        CalcBandIncoherent(source, t);
        // One band stands in for all remaining octaves, so their steps are added minus the 5 of
        // that band. The maximum prevents a negative count when fewer than three bands are left.
        mProgress.StepByAndReport(std::max<int64_t>((bands - t) / 3 * 5 - 5, 0));
        const AReal& dsp = Weapon().Dsp;
        for (std::size_t x = 1; x < mRcv.size(); ++x) {
            std::vector<float>& levels = mRcv[x].levels;
            levels.resize(static_cast<std::size_t>(bands), -99.9f);
            const double atT = levels[static_cast<std::size_t>(t)];
            for (int32_t j = t + 1; j < bands; ++j) {
                const std::size_t sj = static_cast<std::size_t>(j);
                // Without a spectrum nothing is emitted: the band keeps the computed level.
                levels[sj] = dsp.size() == static_cast<std::size_t>(bands)
                                 ? static_cast<float>(dsp[sj] - (dsp[static_cast<std::size_t>(t)] - atT))
                                 : static_cast<float>(atT);
            }
        }
        break;
    }
    default:
        break;
    }
}

// LogVisibility relies on this type: its cast finds the field for the arrival time only in a
// CLineResultTesk.
std::unique_ptr<CLineResult> CTeskReflectionsWalls::CreateResult()
{
    return std::make_unique<CLineResultTesk>();
}

float CTeskReflectionsWalls::ReflectionArrivalTime(int32_t source, int32_t receiver)
{
    if (SurfaceCount() < 1)
        return -1001.0F;
    if (receiver < 1 || static_cast<std::size_t>(receiver) >= mRcv.size())
        ThrowRange("CTeskReflectionsWalls.ReflectionArrivalTime");
    const R_r& X = mRcv[static_cast<std::size_t>(receiver)];
    // Without a dominant surface the time is just path length times inverse sound speed, with no
    // share from the shot itself.
    if (X.domSurface < 1)
        return static_cast<float>(X.pathLength * mFreqs.mInvC);
    const RSourceInputQuarvel& shot = source >= 0 && static_cast<std::size_t>(source) < mShots.size()
                                          ? mShots[static_cast<std::size_t>(source)]
                                          : mShot;
    // The index comes from mSurfaceEvents, which describes the source last prepared, so the source
    // argument must be that same one.
    const int32_t index = shot.ReportType == cReportProjectile ? BangIndexOf(X.domSurface) : -1;
    return TeskFunc::EventTime(shot, index, mFreqs.mInvC, X.pathLength);
}

void CTeskReflectionsWalls::LogVisibility(int32_t source, int32_t receiver, CLineResult& result)
{
    // Computed ahead of the logging test because the result needs the time even when no reflector
    // is logged.
    const float time = ReflectionArrivalTime(source, receiver);
    if (auto* tesk = dynamic_cast<CLineResultTesk*>(&result))
        tesk->mEventTime = time;
    if (mLogDominantReflector && receiver >= 1 && static_cast<std::size_t>(receiver) < mRcv.size()) {
        const R_r& X = mRcv[static_cast<std::size_t>(receiver)];
        const int32_t dom = X.domSurface;
        if (dom < 1 || dom > SurfaceCount()) {
            RunLogLine(Format(msg4144, {result.RcvName, result.SrcName, BangKindText(mShot.ReportType)}));
        } else {
            const CV3s& m = mSurf[static_cast<std::size_t>(dom)].mid;
            const std::string midText = mTerrain.KoordAbsStr(CV2{m.x, m.y}, 2);
            const double toReceiver = PlanDistance(m.x, m.y, X.x, X.y);
            const auto line = [&](const Alangu& templ, double x, double y) {
                return Format(templ, {result.SrcName, mTerrain.KoordAbsStr(CV2{x, y}, 2), midText,
                                      PlanDistance(x, y, m.x, m.y), toReceiver});
            };
            std::string text;
            switch (mShot.ReportType) {
            case cReportMuzzleBlast:
                // Without a point source the text stays empty, and the line written below then
                // holds only the receiver's part.
                if (PointCount() >= 1)
                    text = line(msg4145, mQ[1].x, mQ[1].y);
                break;
            case cReportProjectile: {
                const int32_t b = BangIndexOf(dom);
                if (b < 0) {
                    text = Format(msg4147, {result.SrcName});
                } else {
                    const CV3s B = BangPoint(b);
                    text = line(msg4146, B.x, B.y);
                }
                break;
            }
            case cReportDetonation:
                text = line(msg4148, mShot.EndPoint.x, mShot.EndPoint.y);
                break;
            default:
                break;
            }
            RunLogLine(text + Format(msg4149, {result.RcvName, mTerrain.KoordAbsStr(CV2{X.x, X.y}, 2)}));
        }
    }
    CReflectionsWalls::LogVisibility(source, receiver, result);
}

// Counts 5 steps for each coherent band and each octave, plus 2 per source: t = 12 of 27 bands
// gives (12 + 5) * 5 + 2 = 87. Any change to the steps in CalcAllBands has to be repeated here, or
// the progress will not end at its total.
int64_t CTeskReflectionsWalls::ProgressTotal() const
{
    const int32_t bands = static_cast<int32_t>(mFreqs.mF.size());
    const int32_t t = std::min(mTransitionBand, bands);
    return (int64_t(t + (bands - t) / 3) * 5 + 2) * static_cast<int64_t>(mSources.Sources.size());
}
