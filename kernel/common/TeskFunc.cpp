// Shot events at a receiver (see TeskFunc.h). Arithmetic in double, results stored in single
// precision where the records hold singles.

#include "kernel/common/TeskFunc.h"

#include <cmath>
#include <numbers>

#include "acoustics/Freqcalc.h"
#include "acoustics/Freqs.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/MathChecks.h"

namespace TeskFunc {

namespace {

// Minimum Mach number of a bang: just above 1 the cone degenerates and the bang model
// has no meaning.
constexpr float cMinBangMach = 1.01f;

// Error values of EventTime, read by the combination as "no event".
constexpr float cNegativeDistance = -10011.0f;
constexpr float cNoEvent = -1000.0f;

double Squared(double x) { return x * x; }

// Absolute height of a trajectory point.
double AbsHeight(const RBallistPoint& p) { return p.Pz + double(p.GroundHeight); }

// Squared straight-line distance between the first and last point, not the length along the curve.
// Fewer than two points give 1.0, so the L2 that BangLevel divides and takes logarithms with stays
// above zero.
double TrajectoryLengthSquared(const ABallistPoint& trajectory)
{
    if (trajectory.size() < 2)
        return 1.0;
    const RBallistPoint& a = trajectory.front();
    const RBallistPoint& b = trajectory.back();
    return Squared(b.Px - a.Px) + Squared(b.Py - a.Py) + Squared(AbsHeight(b) - AbsHeight(a));
}

double CheckedLog10(double x, const char* routine)
{
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    if (!(x > 0.0))
        ThrowMath(routine);
    return std::log10(x);
}

// Index in the full grid of the band whose nominal frequency is `nominal`.
std::size_t FullBandOf(const AReal& fullNominal, double nominal)
{
    // The match is relative, one part in a million, because nominal frequencies are doubles; a run
    // band without a partner in the full grid is a range error.
    for (std::size_t j = 0; j < fullNominal.size(); ++j)
        if (std::fabs(fullNominal[j] - nominal) <= 1e-6 * nominal)
            return j;
    ThrowRange("BangSpectrum");
}

} // namespace

float ArrivalTime(const RBallistPoint& point, double xr, double yr, double zr)
{
    const double d = std::sqrt(Squared(point.Px - xr) + Squared(point.Py - yr) +
                               Squared(AbsHeight(point) - zr));
    return SingleFrom(double(point.RunTime) + CheckedDivide(d, point.Vs, "ArrivalTime"),
                      "ArrivalTime");
}

int32_t BangEmissionPoint(const RSourceInputQuarvel& shot, float& mach, float xr, float yr,
                          float zr)
{
    mach = 0.0f;
    const ABallistPoint& path = shot.Trajectory;
    const std::size_t n = path.size();
    if (n == 0)
        return -1;
    // Arrival times still falling at the end mean the minimum was not reached within the
    // trajectory. With one or two points the candidate test further down gives -1 anyway.
    if (n > 2 && ArrivalTime(path[n - 2], xr, yr, zr) > ArrivalTime(path[n - 1], xr, yr, zr))
        return -1;
    float minimum = 1000000.0f;
    std::size_t candidate = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = ArrivalTime(path[i], xr, yr, zr);
        // Equal times do not stop the search, so on a plateau the later point wins: 3.0, 2.0, 2.0,
        // 2.5 gives index 2. Later minima are not looked at.
        if (t > minimum)
            break;
        minimum = t;
        candidate = i;
    }
    if (candidate == 0 || candidate == n - 1)
        return -1;
    const RBallistPoint& p = path[candidate];
    // Set before the Mach test, so a caller can get -1 together with a non-zero mach, for example
    // 1.0 for a bullet exactly at the speed of sound.
    mach = SingleFrom(CheckedDivide(p.Vbullet, p.Vs, "BangEmissionPoint"), "BangEmissionPoint");
    if (mach < cMinBangMach)
        return -1;
    return int32_t(candidate);
}

float BangLevel(bool on, const ABallistPoint& trajectory, int32_t index, float r, float fc)
{
    constexpr const char* cRoutine = "BangLevel";
    // Comes before the checks, so a switched-off bang may carry an invalid index, r or fc.
    if (!on)
        return 200.0f;
    if (index < 0 || std::size_t(index) >= trajectory.size())
        ThrowRange(cRoutine);
    if (!(r > 0.0f) || !(fc > 0.0f))
        ThrowMath(cRoutine);
    const RBallistPoint& p = trajectory[std::size_t(index)];
    const double L2 = TrajectoryLengthSquared(trajectory);
    const double c = p.Vs;
    const double M = CheckedDivide(p.Vbullet, c, cRoutine);
    const double M2 = M * M;
    const double B = M2 - 1.0;
    if (!(B > 0.0))
        ThrowMath(cRoutine);
    // X grows with fc, Y does not depend on it; the smaller one is the distance Z at which the
    // decay law changes.
    const double X = B * L2 * fc / (4.0 * M2 * c);
    const double Y = std::cbrt(1.65 * L2 * B / (1e-5 * M2)) / std::sqrt(std::numbers::pi);
    const double Z = std::min(X, Y);
    double m = std::fabs(double(p.Kappa)) / c;
    // A straight path has zero curvature; the tiny substitute keeps k = B / m finite.
    if (m == 0.0)
        m = 1e-8;
    const double rr = r;
    double level;
    if (rr < Z) {
        level = 10.0 * CheckedLog10((rr * rr * m + rr * B) / (m + B), cRoutine);
    } else {
        // At rr = Z the second term is 0 and both branches agree, so the level has no jump there.
        // Beyond Z it adds 25 dB per decade of distance.
        level = 10.0 * CheckedLog10((Z * Z * m + Z * B) / (m + B), cRoutine) +
                25.0 * CheckedLog10(rr / Z, cRoutine);
    }
    const double k = B / m;
    const double h = k / 2.0;
    const double s1 = std::sqrt(1.0 + k);
    const double s2 = std::sqrt(rr * rr + rr * k);
    // At rr = 1, s2 equals s1, the inner logarithm is 0 and this term vanishes, which together
    // with the first branch gives the 0 dB reference at 1 m.
    level += 5.0 * CheckedLog10(1.0 + 0.5 * s1 * std::log((s2 + rr + h) / (1.0 + h + s1)),
                                cRoutine);
    return SingleFrom(level, cRoutine);
}

void BangSpectrum(const CFreqs& freqs, AReal& levels, float L, float fc)
{
    if (!(fc >= 0.0f))
        ThrowMath("BangSpectrum");
    const std::size_t nRun = freqs.mFnorm.size();
    if (fc == 0.0f) {
        levels.assign(nRun, -4.8);
        return;
    }
    const AReal fullNominal = CalcNormFreqs_(freqs.mFext);
    AReal shape(fullNominal.size());
    double energy = 0.0;
    for (std::size_t j = 0; j < fullNominal.size(); ++j) {
        const double x = fullNominal[j] / fc;
        // Rises by 28 dB per decade below x = 0.65 and falls by 12 dB per decade above. The
        // branches meet within about 0.02 dB there (-2.74 and -2.75); x = 1 gives -5 dB.
        shape[j] = x < 0.65 ? 28.0 * std::log10(x) + 2.5 : -5.0 - 12.0 * std::log10(x);
        energy += std::pow(10.0, shape[j] / 10.0);
    }
    // The energy is summed over the full grid, not the run's bands, so switching bands off leaves
    // the level of the remaining ones unchanged.
    const double norm = double(L) - 10.0 * CheckedLog10(energy, "BangSpectrum");
    levels.resize(nRun);
    for (std::size_t n = 0; n < nRun; ++n)
        levels[n] = shape[FullBandOf(fullNominal, freqs.mFnorm[n])] + norm;
}

float EventTime(const RSourceInputQuarvel& shot, int32_t index, double slowness, float distance)
{
    if (distance < 0.0f)
        return cNegativeDistance;
    const double travel = double(distance) * slowness;
    switch (shot.ReportType) {
    case cReportMuzzleBlast:
        return SingleFrom(travel, "EventTime");
    case cReportProjectile:
        // Takes the -1 of BangEmissionPoint as it comes: without an emission point there is no
        // event, and the trajectory is not touched.
        if (index < 0)
            return cNoEvent;
        if (std::size_t(index) >= shot.Trajectory.size())
            ThrowRange("EventTime");
        return SingleFrom(travel + shot.Trajectory[std::size_t(index)].RunTime, "EventTime");
    case cReportDetonation:
        return SingleFrom(shot.HasTarget ? travel + shot.EndTime : travel, "EventTime");
    default:
        return cNoEvent;
    }
}

} // namespace TeskFunc

// Kinds 0, 1 and 2 have their own caption; any other number, negative ones included, gets the
// fourth text.
std::string BangKindText(int32_t kind)
{
    switch (kind) {
    case 0:
        return msg4126.Text();
    case 1:
        return msg4127.Text();
    case 2:
        return msg4128.Text();
    default:
        return msg4128a.Text();
    }
}
