// Knife-edge diffraction: the field behind the edge relative to free field is
// U = s - (1 + i)/2 (f(v) - i g(v)) e^{i pi v^2 / 2} in the form used below, with
// v^2 = 4 delta / lambda, f and g the Fresnel auxiliary functions.

#include "kernel/engine/Pierce.h"

#include <cmath>
#include <numbers>

#include "acoustics/Freqs.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/AkuFastTrig.h"
#include "foundation/MathChecks.h"

// Computes the attenuation of one diffracting edge in two steps. SetGeom2 turns the path lengths
// into a factor and keeps it with `s` and the single or multiple choice; the two GetAtt variants
// then evaluate that state at a frequency. SetGeom2 has to come first, because until then the
// factor and mS are 0. The limits are copied, but the band grid is held by reference and must
// outlive the object.
CPierce::CPierce(const RBarrierLimits& limits, const CFreqs& freqs)
    : mFreqs(freqs),
      mSingleBarrierMaxAtt(limits.SingleBarrierMaxAtt),
      mMultiBarrierMaxAtt(limits.MultiBarrierMaxAtt),
      mBarrierUsePierce(limits.BarrierUsePierce),
      mSqrt2Half(static_cast<float>(std::numbers::sqrt2 / 2)),
      mLn10(static_cast<float>(std::numbers::ln10))
{
}

void CPierce::SetGeom2(bool multi, double d, double r1, double r2, double s)
{
    mMulti = multi;
    float delta = SingleFrom(r1 + r2 - d, "CPierce.SetGeom2");
    // With r1 + r2 = 99.8 and d = 100, delta is about -0.2 and becomes 0. The clamp also keeps the
    // square root in AttenuationOf real.
    if (delta < 0) {
        if (delta > -0.5f)
            delta = 0;
        else
            throw ERangeError(Format(msg1292, {static_cast<double>(delta)}));
    }
    mFactor = SingleFrom(mFreqs.m4InvC * delta, "CPierce.SetGeom2");
    mS = SingleFrom(s, "CPierce.SetGeom2");
}

double CPierce::AttenuationOf(double f, bool limited) const
{
    // n is v^2 and x is v. At delta 0, fa and ga are both 0.5 and phi is pi / 4, so re is mS - 0.5
    // and im is 0: about 6 dB for mS 0 and mS 1 alike.
    const float n = SingleFrom(f * mFactor, "CPierce.GetAtt");
    const float x = std::sqrt(n);
    const float phi = SingleFrom((n / 2.0 + 0.25) * std::numbers::pi, "CPierce.GetAtt");
    const float fa = (1 + 0.926f * x) / (2 + 1.792f * x + 3.104f * n);
    const float ga = 1 / (2 + 4.142f * x + 3.492f * n + 6.67f * x * n);
    const Ctrigonom& trig = GlobalTrig("CPierce.GetAtt");
    const float cosPhi = static_cast<float>(trig.FastCos(phi));
    const float sinPhi = static_cast<float>(trig.FastSin(phi));
    const float re = mS - mSqrt2Half * (fa * cosPhi + ga * sinPhi);
    const float im = mSqrt2Half * (fa * sinPhi - ga * cosPhi);
    const float energy = re * re + im * im;
    // Written as a negation so that NaN is caught as well as 0, before the logarithm.
    if (!(energy > 0))
        ThrowMath("CPierce.GetAtt");
    float a = -10 * std::log(energy) / mLn10;
    const float limit = mMulti ? mMultiBarrierMaxAtt : mSingleBarrierMaxAtt;
    if (limited && a > limit)
        a = limit;
    return a;
}

double CPierce::GetAtt(double f) const
{
    return AttenuationOf(f, true);
}

double CPierce::GetAttUnlimited(double f) const
{
    return AttenuationOf(f, false);
}
