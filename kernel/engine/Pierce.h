// Diffraction at one knife edge by the Fresnel integral (the "Pierce" model), with the
// rational approximations of the auxiliary functions f and g of Abramowitz and Stegun
// (7.3.32, 7.3.33). Computed in single precision, as the stored values are. One object per
// barrier path of one job thread.
#pragma once

#include "kernel/engine/BarrierLimits.h"

class CFreqs;

class CPierce {
public:
    CPierce(const RBarrierLimits& limits, const CFreqs& freqs);

    // delta := r1 + r2 - d. A delta between -0.5 m and 0 counts as 0 (rounding of a path on
    // the line of sight); -0.5 m or less raises ERangeError msg1292 with delta. `s` is 1 for a
    // path above the line of sight (illuminated), 0 for a shadowed one.
    void SetGeom2(bool multi, double d, double r1, double r2, double s);

    // -10 lg |U|^2 at f, at most the multiple limit for a multi-edge geometry, else the single
    // one; not raised to 0 (an illuminated path can gain). EMathError when |U| is 0.
    double GetAtt(double f) const;
    double GetAttUnlimited(double f) const;

private:
    double AttenuationOf(double f, bool limited) const;

    const CFreqs& mFreqs;
    float mSingleBarrierMaxAtt;
    float mMultiBarrierMaxAtt;
    bool mBarrierUsePierce;
    bool mMulti = false;
    // 4 delta / c: f times it is twice the Fresnel number 2 delta / lambda.
    float mFactor = 0;
    float mS = 0;
    float mSqrt2Half;
    float mLn10;
};
