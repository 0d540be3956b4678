// Forest and rock reflections of weapon sources: shot events, emission points of the bang,
// muzzle directivity, received levels and the rock and forest time responses.

#include "kernel/engine/QuarvelReflForestRock.h"

#include <cmath>

#include "acoustics/DremoRecords.h"
#include "acoustics/Freqs.h"
#include "acoustics/RunLog.h"
#include "acoustics/TeskDatabase.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/Globals.h"
#include "foundation/aku5.h"
#include "kernel/common/DremoResults.h"
#include "kernel/common/LAFmax.h"
#include "kernel/common/LineResultTesk.h"
#include "kernel/common/TeskFunc.h"
#include "terrain/profile/Groundsegmented.h"

namespace {

// Works out what forest and rock send back to a receiver when the source is a shot, by overriding
// steps of the base's reflection run. For projectile bangs the steps are linked by the index of a
// trajectory point: PrepareSources lays out the tables, EmissionPoint fills them per reflector,
// and the attenuation, spreading, position and accumulation steps read them. PrepareSource sets
// the spectrum and empties both time responses before Accumulate adds to them. AddToResult sums
// linear energies, and StoreResult turns them into decibels, attaches the impulses and hands the
// result to the collector.
constexpr double cPi = 3.14159265358979323846;
// Wall key of the screens in the profile.
constexpr int32_t cScreenKey = 1000;
// Level of a band without energy, never shown as a level.
constexpr double cNoLevel = -999;
// The constructor passes the address of this value to the base, so it needs static storage and
// must not become a local.
const double cWeaponSpacing = 1.0;

// With fc 200 and a leg of 16 the root is 2 and the term is 100. The negated test rejects NaN
// along with zero and negative legs.
double FrequencyTerm(float fc, double leg, const char* routine)
{
    // fc / leg^(1/4) at the reflector's distance; a zero leg has no bang frequency.
    if (!(leg > 0))
        throw EMathError(routine);
    return fc / std::pow(leg, 0.25);
}

// Energies to a level that is 0 dB at least.
void ToLevels(AReal& values)
{
    for (double& e : values) {
        // An energy of 1000 gives 30 dB. An energy of 0.5 would give about -3 dB and is raised to
        // 0, and an energy of 0 or less skips the logarithm and gives 0 too.
        const double g = e > 0 ? std::log10(e) : 0.0;
        e = 10 * (g > 0 ? g : 0.0);
    }
}

} // namespace

CQuarvelReflForestRock::CQuarvelReflForestRock(CProgressCounter& progress,
                                               CTeskDatabase& database, CReceivInputs& receivers,
                                               CSourceInputsQuarvel& sources,
                                               CSrcGroundList* srcGroundList,
                                               CGroundMap& groundMap, CdxfMapWalls& walls,
                                               CdxfMap& buildings, CDtmMap& terrain,
                                               CFileNameProcessing& names, CFreqs& freqs)
    : CReflForestRock(progress, receivers, sources, srcGroundList, groundMap, walls, buildings,
                      terrain, names, freqs, &cWeaponSpacing),
      mDatabase(database),
      mShots(sources.Shots)
{
    // Rock and forest each get their own response, because StoreResult copies them into separate
    // impulses and smooths just one of them.
    mRockTime = std::make_unique<CLAFmax>(mFreqs, Params());
    mForestTime = std::make_unique<CLAFmax>(mFreqs, Params());
}

// Has to be defined here, where CLAFmax is a complete type: the header only forward-declares it,
// and unique_ptr needs the full type to delete it.
CQuarvelReflForestRock::~CQuarvelReflForestRock()
{
    mForestTime.reset();
    mRockTime.reset();
}

// Throws for a source without a shot record, so callers can use the returned reference without a
// check of their own.
const RSourceInputQuarvel& CQuarvelReflForestRock::Shot(int32_t source) const
{
    if (source < 0 || static_cast<std::size_t>(source) >= mShots.size())
        throw ERangeError(msgErrInProc.Text() + "CQuarvelReflForestRock: " + std::to_string(source));
    return mShots[static_cast<std::size_t>(source)];
}

int32_t CQuarvelReflForestRock::Kind(int32_t source) const
{
    return Shot(source).ReportType;
}

// AddToResult multiplies by this spacing for sources with more than one point, so a different
// value would scale their energies.
void CQuarvelReflForestRock::ReadPointSpacing()
{
    mPointSpacing = cWeaponSpacing;
}

AV4 CQuarvelReflForestRock::SourceSegments()
{
    AV4 segments;
    for (std::size_t i = 0; i < mPoints.size(); ++i) {
        // Sources without points are skipped, so a position in the returned list is not a source
        // index.
        if (mPoints[i].empty())
            continue;
        const CV5& p = mPoints[i].front().Position;
        const CV5 t = i < mShots.size() ? mShots[i].Target : CV5{};
        // The coordinates (0, 0) count as not set. A segment drawn to them would stretch from the
        // shot to the map origin.
        if (t.x == 0 && t.y == 0)
            segments.push_back(CV4{p.x, p.y, p.x, p.y});
        else if (p.x == 0 && p.y == 0)
            segments.push_back(CV4{t.x, t.y, t.x, t.y});
        else
            segments.push_back(CV4{p.x, p.y, t.x, t.y});
    }
    return segments;
}

void CQuarvelReflForestRock::AdjustProfile(CGroundReliefSegmented& profile)
{
    if (profile.RemoveWallSegments(cScreenKey))
        return;
    // With a log size of 0 no text is written, but the counter still goes up.
    if (mLogSize > 0)
        RunLogWarning(gWarnCountRemaining, msg4296.Text());
    else
        ++gWarnCountRemaining;
}

AReal CQuarvelReflForestRock::Directivity(int32_t source, const RpointElement& reflector) const
{
    const RSourceInputQuarvel& shot = Shot(source);
    CV3 toReflector;
    const APointSources& points = mPoints[static_cast<std::size_t>(source)];
    if (!points.empty()) {
        const RPointSource& p = points.front();
        // The source's z is a height above the terrain while the reflector's is absolute, so the
        // terrain height is added before the two are subtracted. The first emission point stands
        // for the muzzle.
        toReflector = CV3{reflector.Point.x - p.Position.x, reflector.Point.y - p.Position.y,
                          reflector.Point.z - (p.TerrainHeight + p.Position.z)};
    }
    // The spectrum is looked up by the cosine of the angle between muzzle direction and reflector,
    // not by the angle itself.
    const double c = CosAngle(shot.MuzzleDir, toReflector, -1.0);
    return mDatabase.PhiSpectr(shot.WeaponIndex, static_cast<float>(c));
}

// Two lengths are needed because they can differ: `leg` sets the frequency term at the reflector,
// `distance` is where the bang is evaluated. TrunkSpreading passes d2 and d1 + d2, the rock and
// crown steps pass the same leg twice. With a negative emission index the term stays 0 and the leg
// is not checked, so a zero leg does not throw then.
float CQuarvelReflForestRock::Bang(int32_t source, int32_t emission, double leg, double distance,
                                   const char* routine) const
{
    const RSourceInputQuarvel& shot = Shot(source);
    const bool found = emission >= 0;
    const float fc = found && static_cast<std::size_t>(emission) < shot.Trajectory.size()
                         ? shot.Trajectory[static_cast<std::size_t>(emission)].Fc
                         : 0.0f;
    const double term = found ? FrequencyTerm(fc, leg, routine) : 0.0;
    return TeskFunc::BangLevel(found, shot.Trajectory, emission, static_cast<float>(distance),
                               static_cast<float>(term));
}

void CQuarvelReflForestRock::RockAttenuation(int32_t source, const RpointElement& reflector,
                                             AReal& a, double reflection, double spreading,
                                             const AReal& foliage, double receiverLeg,
                                             double sourceLeg, const CV3& receiver, int32_t k)
{
    const int32_t kind = Kind(source);
    // Reduces to: anything but a muzzle blast or a projectile bang uses the base's formula.
    if (kind == cReportDetonation || (kind != cReportMuzzleBlast && kind != cReportProjectile)) {
        CReflForestRock::RockAttenuation(source, reflector, a, reflection, spreading, foliage,
                                         receiverLeg, sourceLeg, receiver, k);
        return;
    }
    const std::size_t n = mFreqs.mF.size();
    // Stays 0 for a projectile bang, which has no muzzle directivity. A muzzle blast replaces the
    // whole array, so its length is checked before the band loop reads it.
    AReal d(n, 0.0);
    double s = spreading;
    if (kind == cReportMuzzleBlast) {
        d = Directivity(source, reflector);
        if (d.size() != n)
            throw EMathError("jstd");
    } else {
        const float level =
            Bang(source, Emission(mRockEmission, source, k), sourceLeg, sourceLeg, "RockAttenuation");
        // Replaces the spreading passed in, which a muzzle blast keeps. The bang is evaluated at
        // the reflector, and the way on to the receiver is added through its leg: 50 m gives 20 lg
        // 100 = 40 dB.
        s = 20 * std::log10(2 * receiverLeg) + level + 2 * m10lgPi;
    }
    a.assign(n, 0.0);
    // The sum is an attenuation, so terms with a plus lower the received level, while directivity,
    // reflection and the scatter term raise it. A directivity of 3 dB makes a[i] 3 dB smaller.
    for (std::size_t i = 0; i < n; ++i)
        a[i] = (receiverLeg + sourceLeg) * mFreqs.mAatm1m[i] + foliage[i] + s - d[i] - reflection +
               mFreqs.mAgrRock[i] - mFreqs.mScatRockDb[i];
}

float CQuarvelReflForestRock::TrunkSpreading(int32_t source, int32_t k, double d1, double d2)
{
    if (Kind(source) != cReportProjectile)
        return CReflForestRock::TrunkSpreading(source, k, d1, d2);
    // The trunk case evaluates the bang over the whole way d1 + d2, while the frequency term uses
    // d2 alone.
    const float level =
        Bang(source, Emission(mForestEmission, source, k), d2, d1 + d2, "TrunkSpreading");
    // The base's interface takes a linear factor, not decibels: 60 dB becomes 1000000.
    return static_cast<float>(std::pow(10.0, level / 10.0));
}

float CQuarvelReflForestRock::CrownSpreading(int32_t source, int32_t k, double d1, double d2)
{
    if (Kind(source) != cReportProjectile)
        return CReflForestRock::CrownSpreading(source, k, d1, d2);
    // Unlike the trunk case, the bang is followed only as far as the crown, over d2. The remaining
    // leg enters below as the sphere area 4 pi d1^2: 20 dB and d1 = 10 give 100 * 1257, about
    // 125700.
    const float level = Bang(source, Emission(mForestEmission, source, k), d2, d2, "CrownSpreading");
    return static_cast<float>(std::pow(10.0, level / 10.0) * 4 * cPi * d1 * d1);
}

void CQuarvelReflForestRock::AddForestDirectivity(int32_t source, const RpointElement& reflector,
                                                  AReal& a, const CV3& /*receiver*/,
                                                  int32_t /*k*/)
{
    // Other shot kinds have no muzzle directivity and leave the attenuation as it is.
    if (Kind(source) != cReportMuzzleBlast)
        return;
    const AReal d = Directivity(source, reflector);
    if (d.size() != a.size())
        throw EMathError("jstd");
    // Same sign as in the rock sum: an attenuation of 50 dB and a directivity of 4 dB leave 46 dB.
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] -= d[i];
}

// Must run once the rock and forest lists are complete and before emission points are searched.
// The rows take their length from those lists, and EmissionPoint drops an index that has no place
// in its row, after which the later steps would find -1.
void CQuarvelReflForestRock::PrepareSources()
{
    mRockEmission.assign(mSources.Sources.size(), {});
    mForestEmission.assign(mSources.Sources.size(), {});
    for (std::size_t i = 0; i < mSources.Sources.size(); ++i) {
        // Other shot kinds keep empty rows, which Emission reads as -1.
        if (i >= mShots.size() || mShots[i].ReportType != cReportProjectile)
            continue;
        mRockEmission[i].assign(mRock.size(), -1);
        mForestEmission[i].assign(mForest.size(), -1);
    }
}

// Gives -1 for a missing row or reflector as well as for a stored -1, so callers need a single
// test.
int32_t CQuarvelReflForestRock::Emission(const std::vector<std::vector<int32_t>>& table,
                                         int32_t source, int32_t k) const
{
    if (source < 0 || static_cast<std::size_t>(source) >= table.size())
        return -1;
    const std::vector<int32_t>& row = table[static_cast<std::size_t>(source)];
    return k >= 0 && static_cast<std::size_t>(k) < row.size() ? row[static_cast<std::size_t>(k)]
                                                               : -1;
}

// Finds the trajectory point whose bang reaches reflector k and stores its index for the later
// steps. Returns true with start and position untouched for other shot kinds, and false when the
// trajectory has no such point. `k` must be a valid index of `list`, as it is not checked before
// use.
bool CQuarvelReflForestRock::EmissionPoint(std::vector<std::vector<int32_t>>& table,
                                           const ApointElement& list, int32_t source, int32_t k,
                                           CV3& start, CV3& position)
{
    const RSourceInputQuarvel& shot = Shot(source);
    if (shot.ReportType != cReportProjectile)
        return true;
    const RpointElement& q = list[static_cast<std::size_t>(k)];
    float mach = 0;
    const int32_t index = TeskFunc::BangEmissionPoint(
        shot, mach, static_cast<float>(q.Point.x), static_cast<float>(q.Point.y),
        static_cast<float>(q.Point.z));
    // Stored before the test below, so a failed search overwrites an older index with its negative
    // result.
    if (static_cast<std::size_t>(source) < table.size()) {
        std::vector<int32_t>& row = table[static_cast<std::size_t>(source)];
        if (static_cast<std::size_t>(k) < row.size())
            row[static_cast<std::size_t>(k)] = index;
    }
    if (index < 0)
        return false;
    const RBallistPoint& b = shot.Trajectory[static_cast<std::size_t>(index)];
    // The two outputs differ in their height reference: position is absolute, start is above
    // ground. With Pz 2 and GroundHeight 450 the heights are 452 and 2.
    position = CV3{b.Px, b.Py, b.Pz + b.GroundHeight};
    start = CV3{b.Px, b.Py, b.Pz};
    return true;
}

// Table and list must be of the same kind, since k counts the entries of mRock here and of mForest
// in the forest twin.
bool CQuarvelReflForestRock::RockEmissionPoint(int32_t source, int32_t k, CV3& start,
                                               CV3& position)
{
    return EmissionPoint(mRockEmission, mRock, source, k, start, position);
}

bool CQuarvelReflForestRock::ForestEmissionPoint(int32_t source, int32_t k, CV3& start,
                                                 CV3& position)
{
    return EmissionPoint(mForestEmission, mForest, source, k, start, position);
}

// Reads the index EmissionPoint stored instead of searching the trajectory again, and yields the
// same absolute position. Without a usable index, or for another shot kind, the caller's position
// stays as it was.
void CQuarvelReflForestRock::ShotPosition(const std::vector<std::vector<int32_t>>& table,
                                          int32_t source, int32_t k, CV3& position) const
{
    const RSourceInputQuarvel& shot = Shot(source);
    const int32_t e = shot.ReportType == cReportProjectile ? Emission(table, source, k) : -1;
    if (e < 0 || static_cast<std::size_t>(e) >= shot.Trajectory.size())
        return;
    const RBallistPoint& b = shot.Trajectory[static_cast<std::size_t>(e)];
    position = CV3{b.Px, b.Py, b.Pz + b.GroundHeight};
}

void CQuarvelReflForestRock::RockShotPosition(int32_t source, int32_t k, CV3& position)
{
    ShotPosition(mRockEmission, source, k, position);
}

void CQuarvelReflForestRock::ForestShotPosition(int32_t source, int32_t k, CV3& position)
{
    ShotPosition(mForestEmission, source, k, position);
}

std::unique_ptr<CLineResult> CQuarvelReflForestRock::CreateResult(int32_t source,
                                                                  int32_t /*receiver*/)
{
    // StoreResult casts back to this type and throws for any other, because the two impulses are
    // members of it.
    auto result = std::make_unique<CLineResultTesk>();
    RlevelResult rock;
    rock.Name = mSources.Sources[static_cast<std::size_t>(source)].PackedIDs >= 0 ? "05" : "";
    // The bands start at 0 as energies, not levels, and must match the band count, which
    // AddToResult checks.
    rock.Levels.assign(mFreqs.mF.size(), 0.0);
    result->Levels4 = {rock};
    return result;
}

// Adds one source's linear energies to the running sums, forest to Levels3 and rock to Levels4. It
// has to run before StoreResult, which overwrites these sums with decibels.
void CQuarvelReflForestRock::AddToResult(int32_t source, const AReal& forest, CLineResult& result,
                                         const AReal& rock)
{
    if (result.Levels3.empty() || result.Levels4.empty())
        throw EMathError("jstd");
    AReal& f = result.Levels3[0].Levels;
    AReal& r = result.Levels4[0].Levels;
    if (f.size() != forest.size() || r.size() != rock.size())
        throw EMathError("jstd");
    // A single point is a point source and counts in full. With several points each stands for a
    // piece of line as long as the spacing.
    const double factor =
        mPoints[static_cast<std::size_t>(source)].size() == 1 ? 1.0 : mPointSpacing;
    for (std::size_t i = 0; i < f.size(); ++i)
        f[i] += factor * forest[i];
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] += factor * rock[i];
}

void CQuarvelReflForestRock::StoreResult(std::unique_ptr<CLineResult> result)
{
    auto* tesk = dynamic_cast<CLineResultTesk*>(result.get());
    // Checked before anything is converted, so a result that lacks a part is rejected unchanged.
    if (tesk == nullptr || result->Levels3.empty() || result->Levels4.empty() ||
        result->Meteo.empty() || result->Meteo[0].Results.empty())
        throw ERangeError(msgErrInProc.Text() + "CQuarvelReflForestRock.StoreResult");
    RDremoResult& point = result->Meteo[0].Results[0];
    AReal& rock = result->Levels4[0].Levels;
    // Converts in place before the copy, so the line result and the point result hold the same
    // decibel values. A second conversion would take the logarithm of levels.
    ToLevels(rock);
    point.Ages = rock;
    AReal& forest = result->Levels3[0].Levels;
    ToLevels(forest);
    point.Afol = forest;
    // The copies must be taken before the next PrepareSource, which resets both responses.
    tesk->mRockImpulse = mRockTime->CopyImpulse(0);
    tesk->mForestImpulse = mForestTime->CopyImpulse(0);
    // Only the forest impulse is smoothed; the rock impulse stays as accumulated.
    SmoothSeries(tesk->mForestImpulse.Impulse, mForestTime->Step());
    // Gives up ownership, so the references and the pointer taken above must not be used after
    // this line.
    mCollector->AddResult(std::move(result));
}

void CQuarvelReflForestRock::PrepareSource(int32_t source)
{
    const RSourceInputQuarvel& shot = Shot(source);
    const std::size_t n = mFreqs.mF.size();
    // Stays empty for a projectile bang, whose spectrum ShotBands builds anew for each reflection.
    // Clearing keeps the previous shot's spectrum from being used.
    mEmissionSpectrum.clear();
    if (shot.ReportType == cReportMuzzleBlast || shot.ReportType == cReportDetonation) {
        const RTeskInput& weapon = mDatabase.Weapon(shot.WeaponIndex);
        // A spectrum read on another band grid than this mode's would shift or overrun bands.
        const auto check = [&](const AReal& row, const char* key) {
            if (row.size() != n)
                throw ERangeError(Format(msg4006, {key, weapon.ID}));
        };
        if (shot.ReportType == cReportMuzzleBlast) {
            // The directivity rows are checked along with the spectrum, so a wrong band count
            // fails here with the weapon's ID and not later in the middle of the reflections.
            check(weapon.Le, "LE");
            check(weapon.CoefA, "A");
            check(weapon.CoefB, "B");
            check(weapon.CoefC, "C");
            check(weapon.CoefD, "D");
            check(weapon.CoefE, "E");
            mEmissionSpectrum = weapon.Le;
        } else {
            check(weapon.Dsp, "DSP");
            mEmissionSpectrum = weapon.Dsp;
        }
    }
    // One slot per response is enough, since each source is handled on its own; AddSpectrum and
    // CopyImpulse then use slot 0. Without the reset the previous shot would still be in the
    // responses.
    mRockTime->ResetImpulses(1);
    mRockTime->InitImpulse(0, shot.ReportType);
    mForestTime->ResetImpulses(1);
    mForestTime->InitImpulse(0, shot.ReportType);
}

// Produces two outputs from the same band energies: `energy` is added to and must already have the
// band count, `levels` is overwritten.
void CQuarvelReflForestRock::ShotBands(int32_t source, int32_t /*k*/, AReal& energy,
                                       AReal& levels, double w, const AReal& a, int32_t emission,
                                       double sourceLeg)
{
    const RSourceInputQuarvel& shot = Shot(source);
    const std::size_t n = a.size();
    AReal spectrum;
    if (shot.ReportType != cReportProjectile) {
        spectrum = mEmissionSpectrum;
    } else if (emission < 0 || static_cast<std::size_t>(emission) >= shot.Trajectory.size()) {
        // This is a spectrum of 0 dB, not of zero energy: with a weight of 1 and an attenuation of
        // 60 dB a band still adds 0.000001.
        spectrum.assign(n, 0.0);
    } else {
        const RBallistPoint& b = shot.Trajectory[static_cast<std::size_t>(emission)];
        // The spectrum depends on the leg to the reflector through the frequency term, so it
        // cannot be prepared once per shot.
        TeskFunc::BangSpectrum(mFreqs, spectrum, b.Lesbb,
                               static_cast<float>(FrequencyTerm(b.Fc, sourceLeg, "ShotBands")));
    }
    // An empty mEmissionSpectrum, as left for a kind without a stored spectrum, also ends here.
    if (spectrum.size() != n || energy.size() != n)
        throw EMathError("jstd");
    levels.assign(n, cNoLevel);
    for (std::size_t i = 0; i < n; ++i) {
        // Spectrum 120, attenuation 70 and weight 0.5 give 0.5 * 10^5 = 50000, a level of about 47
        // dB.
        const double e = w * std::pow(10.0, (spectrum[i] - a[i]) / 10);
        energy[i] += e;
        // A weight of 0 leaves the band at cNoLevel and avoids the logarithm of 0.
        if (e > 0)
            levels[i] = 10 * std::log10(e);
    }
}

// Books one reflection twice: its energies go into the caller's sums and its levels into the time
// response at the arrival time. `table` and `response` must both be rock or both be forest, as k
// is looked up in the table.
void CQuarvelReflForestRock::Accumulate(CLAFmax& response,
                                        const std::vector<std::vector<int32_t>>& table,
                                        int32_t source, int32_t k, AReal& energy, double w,
                                        const AReal& a, double pathLength, double sourceLeg)
{
    const RSourceInputQuarvel& shot = Shot(source);
    const int32_t e = shot.ReportType == cReportProjectile ? Emission(table, source, k) : -1;
    AReal levels;
    // Must come before AddSpectrum, as it fills `levels`.
    ShotBands(source, k, energy, levels, w, a, e, sourceLeg);
    // The arrival time follows from the whole path length, whereas the bang spectrum above used
    // just the leg to the reflector.
    const float t = TeskFunc::EventTime(shot, e, mFreqs.mInvC, static_cast<float>(pathLength));
    response.AddSpectrum(0, levels, t);
}

void CQuarvelReflForestRock::AccumulateRock(int32_t source, int32_t k, AReal& energy, double w,
                                            const AReal& a, double pathLength, double sourceLeg)
{
    Accumulate(*mRockTime, mRockEmission, source, k, energy, w, a, pathLength, sourceLeg);
}

void CQuarvelReflForestRock::AccumulateForest(int32_t source, int32_t k, AReal& energy, double w,
                                              const AReal& a, double pathLength,
                                              double sourceLeg)
{
    Accumulate(*mForestTime, mForestEmission, source, k, energy, w, a, pathLength, sourceLeg);
}
