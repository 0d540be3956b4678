// Spherical-wave reflection coefficient Q = Rp + (1 - Rp) F with the plane-wave coefficient
// Rp and the boundary-loss factor F = 1 + i sqrt(pi) w W(w) of the numerical distance w
// (W the complex error function). Sines and cosines come from the run's sine table when it
// is on, so that Get_ stays cheap; it is called for every band of every ground reflection.

#include "acoustics/Acalc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/AkuFastTrig.h"
#include "acoustics/FastWofz.h"
#include "acoustics/Freqs.h"
#include "foundation/MathChecks.h"

namespace {

// Material constants of the porous-layer model.
constexpr double cA1 = 2.073447004466961e-9;
constexpr double cA2 = -9.6096e-8;
constexpr double cM0 = 22.918357641948212;
constexpr double cA = 0.003782675163795657;
constexpr double cB = 0.17531190898874965;
constexpr double cN0 = 144.50867052023122;

double TableSin(double x)
{
    return gTrig ? gTrig->FastSin(x) : std::sin(x);
}

double TableCos(double x)
{
    return gTrig ? gTrig->FastCos(x) : std::cos(x);
}

// The square root whose argument lies in [0, pi): with phi the radicand's argument in
// [0, 2 pi), |z|^(1/2) (cos phi/2 + i sin phi/2).
CC UpperRoot(const CC& z)
{
    double phi = std::atan2(z.im, z.re);
    if (phi < 0.0)
        phi += 2.0 * std::numbers::pi;
    const double r = std::sqrt(Abs_(z));
    return CC{r * TableCos(phi / 2.0), r * TableSin(phi / 2.0)};
}

// tan(a + ib) = (sin 2a + i sinh 2b) / (cos 2a + cosh 2b), written with everything divided
// by cosh 2b so that a large imaginary part tends to i instead of overflowing.
CC ComplexTan(const CC& z)
{
    const double sin2a = TableSin(2.0 * z.re);
    const double cos2a = TableCos(2.0 * z.re);
    const double ch = std::cosh(2.0 * z.im);
    const double inv = std::isinf(ch) ? 0.0 : 1.0 / ch;
    const double denominator = 1.0 + cos2a * inv;
    if (denominator == 0.0 || !std::isfinite(denominator))
        ThrowMath("CReflections.Get_");
    return CC{sin2a * inv / denominator, std::tanh(2.0 * z.im) / denominator};
}

// Q = Rp + (1 - Rp) F with Rp = (s - beta)/(s + beta), F = 1 + i sqrt(pi) w W(w).
CC SphericalWave(double s, const CC& beta, const CC& w, double sqrtPi)
{
    const CC rp = Div_(Sub_(s, beta), Sum_(s, beta));
    CC W;
    GlobalWofz(w, W);
    const CC F = Sum_(1.0, Mul_(CC{0.0, sqrtPi}, Mul_(w, W)));
    return Sum_(rp, Mul_(Sub_(1.0, rp), F));
}

} // namespace

CReflections::CReflections(const CFreqs& freqs) : mFreqs(freqs) {}

void CReflections::Set_(double sigma, double sinPsi, double x)
{
    if (!(sigma > 0.0) || std::isinf(sigma))
        ThrowMath("CReflections.Set_");
    mHasData = true;
    mSigma = sigma;
    mLnSigma = std::log(sigma);
    mPsi = std::asin(std::clamp(sinPsi, -1.0, 1.0));
    mLayer = x;
}

CC CReflections::Get_(double f, double R) const
{
    if (!(f > 0.0) || !(R >= 0.0) || std::isinf(f) || std::isinf(R))
        ThrowMath("CReflections.Get_");
    const CC q = mLayer > 0.0 ? PorousLayer(f, R) : LocallyReacting(f, R);
    if (!std::isfinite(q.re) || !std::isfinite(q.im))
        ThrowMath("CReflections.Get_");
    return q;
}

CC CReflections::LocallyReacting(double f, double R) const
{
    // Delany-Bazley impedance of the flow resistivity.
    const double X = std::exp(std::log(f) - mLnSigma);
    const CC Z{1.0 + 9.08 * std::pow(X, -0.75), 11.9 * std::pow(X, -0.73)};
    const CC beta = Div_(1.0, Z);
    const double s = TableSin(mPsi);
    // Numerical distance w = sqrt(k0 R) (1 + i)/2 (s + beta).
    const double D = std::sqrt(mFreqs.m2PiInvC * f * R);
    const CC sb = Sum_(s, beta);
    const CC w{D * (sb.re - sb.im) / 2.0, D * (sb.re + sb.im) / 2.0};
    return SphericalWave(s, beta, w, mFreqs.mSqrtPi);
}

CC CReflections::PorousLayer(double f, double R) const
{
    const double invC = mFreqs.mInvC;
    const double invC2 = mFreqs.mInvC2;
    // Characteristic impedance and refractive index of the layer material.
    const CC s1 = UpperRoot(CC{cA1 * invC, cA2 * invC / f});
    const double M = cM0 * invC;
    const CC Zc{-M * s1.re, M * s1.im};
    const CC s2 = UpperRoot(CC{-cA * f * f * invC2, cB * f * invC2});
    const double N = cN0 * mFreqs.mC2Pi / f;
    const CC n{N * s2.im, N * s2.re};
    // Extended reaction of a layer of thickness x on a rigid base.
    const double theta = std::numbers::pi / 2.0 - mPsi;
    const double sinTheta = TableSin(theta);
    const CC S = UpperRoot(Sub_(Mul_(n, n), sinTheta * sinTheta));
    const double k0 = mFreqs.m2PiInvC * f;
    const CC T = ComplexTan(Mul_(k0 * mLayer, S));
    const CC beta = Mul_(CC{0.0, -1.0}, Div_(Mul_(S, T), Mul_(Zc, n)));
    const double s = TableCos(theta);
    // The refractive index takes the place of k0 in the numerical distance.
    const CC w = Mul_(Sum_(s, beta), UpperRoot(Mul_(CC{0.0, 1.0}, Mul_(n, R / 2.0))));
    return SphericalWave(s, beta, w, mFreqs.mSqrtPi);
}
