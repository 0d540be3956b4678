// Fresnel-zone share of a reflecting segment and its reflection coefficient. The zone of a
// reflection is the ellipse with the foci F1 and F2 whose points P satisfy
// |P - F1| + |P - F2| = r + path difference; the segment's chord through it is found from
// the quadratic in the segment parameter t.

#include "kernel/engine/Elcut.h"

#include <algorithm>
#include <cmath>

#include "acoustics/Freqs.h"
#include "base/Exceptions.h"
#include "foundation/MathChecks.h"

namespace {

// The class of a segment end t against the three chords [p, q] (zone 1), [r1, s1] (zone 2)
// and [r2, s2] (zone 3).
enum class Zone { Z1, L2, U2, L3, U3, Before, Beyond, Other };

// Values of the segment parameter t, which is 0 at b and 1 at a. Each larger confocal ellipse
// encloses the smaller one, so r2 < r1 < p < q < s1 < s2, and the ordered tests below rely on this
// nesting.
struct Chords {
    double p, q, r1, s1, r2, s2;
};

// Classifies end b. The inner chord is tested first, so an end exactly on a shared limit counts to
// the inner zone. Before means that the outer chord starts only after b; Other, that it ends
// before b and the segment misses all three zones.
Zone StartClass(const Chords& c)
{
    const double t = 0;
    if (c.p <= t && t <= c.q) return Zone::Z1;
    if (c.r1 <= t && t <= c.p) return Zone::L2;
    if (c.q <= t && t <= c.s1) return Zone::U2;
    if (c.r2 <= t && t <= c.r1) return Zone::L3;
    if (c.s1 <= t && t <= c.s2) return Zone::U3;
    if (c.r2 >= 0) return Zone::Before;
    return Zone::Other;
}

Zone EndClass(const Chords& c)
{
    const double t = 1;
    if (c.p <= t && t <= c.q) return Zone::Z1;
    if (c.r1 <= t && t <= c.p) return Zone::L2;
    if (c.q <= t && t <= c.s1) return Zone::U2;
    if (c.r2 <= t && t <= c.r1) return Zone::L3;
    if (c.s1 <= t && t <= c.s2) return Zone::U3;
    // Reached only with t = 1 outside [r2, s2], so this tells an outer chord that ends before a
    // from one that starts beyond it.
    if (c.s2 <= 1) return Zone::Beyond;
    return Zone::Other;
}

} // namespace

CElCut::CElCut(const CFreqs& freqs) : mFreqs(freqs)
{
}

void CElCut::Set_(const CV2& f1, const CV2& image, const CV2& a, const CV2& b, const CV2& f2)
{
    mValid = false;
    mA0 = Distance(f1, f2) / 2;
    // Points on the segment's line are equally far from f1 and its image, so this is the length of
    // the path reflected at the ground.
    mR = Distance(image, f2);
    const CV2 m{(f1.x + f2.x) / 2, (f1.y + f2.y) / 2};
    const double half = Distance(m, f2);
    // Coinciding foci make the zone a circle around M; any axis serves, so the x axis is
    // taken, with the coordinates still relative to M.
    const CV2 e = half > 0 ? CV2{(f2.x - m.x) / half, (f2.y - m.y) / half} : CV2{1, 0};
    const auto along = [&](const CV2& p) { return e.x * (p.x - m.x) + e.y * (p.y - m.y); };
    const auto across = [&](const CV2& p) { return e.x * (p.y - m.y) - e.y * (p.x - m.x); };
    mBalong = along(b);
    mBacross = across(b);
    mAalong = along(a);
    mAacross = across(a);
    mABalong = mAalong - mBalong;
    mABacross = mAacross - mBacross;
    mValid = true;
}

// Inserts b + t(a - b), scaled by the semi-axes aE and bE, into the ellipse equation and solves
// the quadratic; h is half its linear coefficient after division by the leading one.
bool CElCut::Chord(double aE, double& t1, double& t2) const
{
    if (mA0 >= aE)
        return false;
    const double bE = std::sqrt(aE * aE - mA0 * mA0);
    const double k = mABalong / aE;
    const double p = mABacross / bE;
    const double o = mBalong / aE;
    const double n = mBacross / bE;
    if (k == 0 && p == 0)
        return false;
    const double z = 1 / (k * k + p * p);
    const double h = (o * k + n * p) * z;
    const double d = h * h - (o * o + n * n - 1) * z;
    // A line that merely touches the ellipse counts as a miss, so Get_ can divide by t2 - t1.
    if (d <= 0)
        return false;
    t1 = -h - std::sqrt(d);
    t2 = -h + std::sqrt(d);
    return true;
}

double CElCut::Get_(double f) const
{
    if (!mValid)
        return 0;
    // The semi-major axis is half the distance sum: a quarter wavelength of 1 m and mR = 10 m give
    // 5.5 m.
    const double aE = (CheckedDivide(mFreqs.mCquarter, f, "CElCut.Get_") + mR) / 2;
    double t1 = 0, t2 = 0;
    if (!Chord(aE, t1, t2))
        return 0;
    if (t2 <= 0 || t1 >= 1)
        return 0;
    // Clips the chord to the segment: t1 = -0.5 and t2 = 1.5 give 1 / 2 = 0.5.
    return (std::min(t2, 1.0) - std::max(t1, 0.0)) / (t2 - t1);
}

double CElCut::GetWeighted(double f) const
{
    if (!mValid)
        return 0;
    const double quarter = CheckedDivide(mFreqs.mCquarter, f, "CElCut.GetWeighted");
    Chords c{};
    if (!Chord((quarter + mR) / 2, c.p, c.q) || !Chord((2 * quarter + mR) / 2, c.r1, c.s1) ||
        !Chord((4 * quarter + mR) / 2, c.r2, c.s2))
        return 0;
    const double c1 = c.q - c.p;
    // The ring widths d and e are measured on the b side and serve for the rings on both sides.
    const double d = c.p - c.r1;
    const double e = c.r1 - c.r2;
    // Amounts to subtract for the outer ring: cc for its part between b and r1, dz for its part
    // between s1 and a. They apply only where that end lies in zone 3.
    const double cc = 0.5 * c.r1 / e;
    const double dz = 0.5 * (1 - c.s1) / e;
    const Zone s = StartClass(c);
    const Zone t = EndClass(c);
    using enum Zone;
    if (s == Z1 && t == Z1) return 1 / c1;
    if (s == L2 && t == L2) return 0.5 / d;
    if (s == U2 && t == U2) return 0.5 / d;
    // With p = 0.2, q = 1.2 and r1 = -0.2 this is 0.5 * 0.2 / 0.4 + 0.8 / 1 = 1.05, so the
    // weighted result can exceed 1.
    if (s == L2 && t == Z1) return 0.5 * c.p / d + (1 - c.p) / c1;
    if (s == Z1 && t == U2) return c.q / c1 + 0.5 * (1 - c.q) / d;
    if (s == L2 && t == U2) return 0.5 * (c.p + 1 - c.q) / d + 1;
    if (s == L3 && t == Z1) return (1 - c.p) / c1 + 0.5 - cc;
    if (s == Z1 && t == U3) return c.q / c1 + 0.5 - dz;
    if (s == L3 && t == U3) return 2 - cc - dz;
    if (s == L2 && t == U3) return 0.5 * c.p / d + 1 + 0.5 * (c.s1 - c.q) / d - dz;
    if (s == L3 && t == U2) return -cc + 0.5 * (c.p - c.r1) / d + 1 + 0.5 * (1 - c.q) / d;
    // The negative outer ring can outweigh the covered part of the second, hence the floor at 0.
    if (s == L3 && t == L2) return std::max(0.5 * (1 - c.r1) / d - cc, 0.0);
    if (s == U2 && t == U3) return std::max(0.5 * c.s1 / d - dz, 0.0);
    if (s == Before && t == Z1) return (1 - c.p) / c1;
    if (s == Z1 && t == Beyond) return c.q / c1;
    if (s == Before && t == U2) return 0.5 * (1 - c.q) / d + 1;
    if (s == L2 && t == Beyond) return 0.5 * c.p / d + 1;
    if (s == Before && t == U3) return 1.5 - dz;
    if (s == L3 && t == Beyond) return 1.5 - cc;
    if (s == Before && t == Beyond) return 1;
    // Takes the remaining pairs, such as both ends in the same outer ring, where only negative
    // weight would be summed.
    return 0;
}

CElRefl::CElRefl(const CFreqs& freqs) : mReflections(std::make_unique<CReflections>(freqs))
{
}

void CElRefl::Set_(const CV2& image, const CV2& f2, double x, double sigma, const CV2& a,
                   const CV2& b)
{
    // Cleared first because the checks below and the reflection setup can throw; Get_ then refuses
    // to mix old and new values.
    mValid = false;
    mSigma = sigma;
    // The thickness is tested before the sign, so sigma = 0 with x = 0 reports the first message.
    if (sigma <= 30) {
        if (x <= 0)
            throw CAkuErr("CElRefl.Set_: Sigma <= 30");
        if (sigma <= 0)
            throw CAkuErr("CElRefl.Set_: Sigma <= 0");
    }
    mR = Distance(image, f2);
    const double segment = Distance(a, b);
    if (!(mR > 0) || !(segment > 0))
        throw EMathError("Normalize_");
    const CV2 u{(f2.x - image.x) / mR, (f2.y - image.y) / mR};
    const CV2 v{(a.x - b.x) / segment, (a.y - b.y) / segment};
    // The cross product of the unit vectors is the sine of the angle between ray and ground,
    // whichever way the segment runs. Image (0, -1), f2 (4, 2) and level ground give 0.6. The cap
    // absorbs rounding above 1.
    const double sinPsi = std::min(std::fabs(u.x * v.y - u.y * v.x), 1.0);
    mReflections->Set_(mSigma, sinPsi, x);
    mValid = true;
}

void CElRefl::Get_(CC& q, double f) const
{
    if (!mValid)
        throw CAkuErr("CElRefl.Get_: mValid = false");
    q = mReflections->Get_(f, mR);
}
