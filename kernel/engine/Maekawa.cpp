// Maekawa barrier attenuation of ISO 9613-2: Dz = 10 lg(3 + C2 C3 z / lambda) with C2 = 40.
// C3 = (1 + (5 lambda / e)^2) / (1/3 + (5 lambda / e)^2) is written here multiplied out by
// 3 e^2, which keeps it finite for e = 0.

#include "kernel/engine/Maekawa.h"

#include <cmath>

#include "acoustics/Freqs.h"
#include "foundation/MathChecks.h"
#include "foundation/QuickConvexHull.h"

// Turns path geometry into barrier attenuation in two stages: SetLengths reduces four lengths to
// the path difference, the edge distance and products free of wavelength, and the const methods
// combine these with the wavelength at f. Lengths must therefore be set before an evaluation, and
// they hold until the next SetLengths. SetGeom derives them from a polyline but leaves the old
// ones in place for a direct path, which Attenuation screens out by flag.
CElHind::CElHind(const RBarrierLimits& limits, const CFreqs& freqs)
    : mFreqs(freqs),
      mSingleBarrierMaxAtt(limits.SingleBarrierMaxAtt),
      mMultiBarrierMaxAtt(limits.MultiBarrierMaxAtt),
      mBarrierUsePierce(limits.BarrierUsePierce)
{
}

void CElHind::SetLengths(double a, double b, double c, double d)
{
    mZ = d - c;
    // The threshold keeps zero and negative z out of the division and the square root.
    if (mZ <= 1e-9) {
        mE = 0;
        mKmet = 1;
    } else {
        // With a = b = 50.5, c = 100 and d = 101, z is 1, the root about 357 and Kmet about 0.84.
        const double root = std::sqrt(CheckedDivide(a * b * c, 2 * mZ, "CElHind.SetLengths"));
        mKmet = CheckedExp(-0.0005 * root, "CElHind.SetLengths");
        mE = d - b - a;
        // Snapping to exactly 0 absorbs rounding when d = a + b; C3 and Limit test for exact 0 to
        // recognise a single edge.
        if (mE < 0.1)
            mE = 0;
    }
    mE2 = mE * mE;
    m40z = 40 * mZ;
    m40zCopy = m40z;
    m40zKmet = m40z * mKmet;
}

double CElHind::C3(double lambda) const
{
    if (mE == 0)
        return 1;
    // For e = 5 and lambda = 1 the result is (75 + 75) / (25 + 75) = 1.5.
    const double l2 = 75 * lambda * lambda;
    return (3 * mE2 + l2) / (mE2 + l2);
}

double CElHind::Limit() const
{
    return mE != 0 ? mMultiBarrierMaxAtt : mSingleBarrierMaxAtt;
}

double CElHind::LevelOf(double d)
{
    return d > 0 ? 10 * std::log10(d) : d;
}

double CElHind::AttenuationOf(bool evaluate, double f, bool limited) const
{
    if (!evaluate && mZ <= 1e-9)
        return 0;
    const double lambda = CheckedDivide(mFreqs.mC, f, "CElHind.GetAtt");
    // Negative z pulls D below 3: z = -0.05 at lambda = 1 gives D = 1 and 0 dB, and lower values
    // are cut to 0 at the end.
    double a = LevelOf(C3(lambda) * m40z / lambda + 3);
    if (limited && a > Limit())
        a = Limit();
    return a >= 0 ? a : 0;
}

double CElHind::GetAtt(bool evaluate, double f) const
{
    return AttenuationOf(evaluate, f, true);
}

double CElHind::GetAttUnlimited(bool evaluate, double f) const
{
    return AttenuationOf(evaluate, f, false);
}

double CElHind::MeteoCorrection(double f) const
{
    if (mZ <= 1e-9)
        return 0;
    const double lambda = CheckedDivide(mFreqs.mC, f, "CElHind.MeteoCorrection");
    const double c3 = C3(lambda);
    const auto limitedLevel = [this](double d) {
        double a = LevelOf(d);
        if (a > Limit())
            a = Limit();
        return a < 0 ? 0.0 : a;
    };
    // Kmet is at most 1, so the difference is not negative; it is 0 once both levels hit the
    // limit.
    return limitedLevel(c3 * m40z / lambda + 3) - limitedLevel(c3 * m40zKmet / lambda + 3);
}

CDiffrMaekawa::CDiffrMaekawa(const RBarrierLimits& limits, const CFreqs& freqs)
    : CElHind(limits, freqs)
{
}

void CDiffrMaekawa::SetGeom(const AV2& path)
{
    if (path.size() < 2)
        ThrowRange("CDiffrMaekawa.SetGeom");
    mDirect = path.size() == 2;
    if (mDirect)
        return;
    const CV2& s = path.front();
    const CV2& r = path.back();
    const double d = Distance(s, r);
    AV2 hull;
    QuickestHull(path, 0, static_cast<int32_t>(path.size()) - 1, hull);
    if (hull.size() < 2)
        ThrowRange("CDiffrMaekawa.SetGeom");
    if (hull.size() == 2) {
        // Every obstacle lies below the line of sight: the inner point with the shortest
        // detour decides how far the path is from grazing.
        double smallest = 1e9;
        std::size_t k = 1;
        for (std::size_t i = 1; i + 1 < path.size(); ++i) {
            const double sum = Distance(path[i], s) + Distance(r, path[i]);
            if (sum < smallest) {
                smallest = sum;
                k = i;
            }
        }
        mViaGround = smallest == 0;
        // The detour goes in as c and the direct distance as d, so 100.02 against 100 gives z =
        // -0.02.
        if (!mViaGround)
            SetLengths(Distance(r, path[k]), Distance(path[k], s), smallest, d);
        return;
    }
    mViaGround = false;
    double length = 0;
    for (std::size_t i = 1; i < hull.size(); ++i)
        length += Distance(hull[i - 1], hull[i]);
    // The legs end at the first and last hull edges, so e becomes the hull length between them.
    const double r1 = Distance(hull[1], s);
    const double r2 = Distance(r, hull[hull.size() - 2]);
    SetLengths(r2, r1, d, length);
}

double CDiffrMaekawa::Attenuation(double f) const
{
    if (mDirect || mViaGround)
        return 0;
    return GetAtt(true, f);
}
