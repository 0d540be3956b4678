// Level summation of direct and ground-reflected paths on the fine frequency lines. Each
// path contributes a / d' e^{i k L'} times its barrier amplitude and reflection factors, a
// being the Fresnel-zone share of the reflecting segment; d' and L' are the direct distance
// and the length of the path's barrier geometry.

#include "kernel/engine/dbcalcp.h"

#include <cmath>

#include "acoustics/Freqs.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/AkuFastTrig.h"
#include "foundation/FileValues.h"
#include "foundation/Log.h"
#include "foundation/MathChecks.h"

namespace {

// Sums direct and ground-reflected sound as complex pressures and turns the sum into band
// attenuations. SetDirectPath comes first and fixes the lengths used for scaling; SetupBands then
// starts mP and mW with the direct path, AddPath and AddDoubleReflection add reflections to them,
// and SumToBands blends both into bands. The barrier element is shared: a reflection loads its own
// mirrored path into it, so SetupBands must run before the reflections are added.
void StepDebugMark()
{
    if (gDebugMark)
        gDebugMark->Increment();
}

// The image of p in the line through a with unit normal n.
CV2 MirrorOf(const CV2& p, const CV2& a, const CV2& n)
{
    // The sign of n does not matter, as it enters twice. For p = (0, 3), a = (0, 0) and n = (0,
    // 1), k is -6 and the image is (0, -3).
    const double k = 2 * ((a.x - p.x) * n.x + (a.y - p.y) * n.y);
    return CV2{p.x + k * n.x, p.y + k * n.y};
}

// Unit normal of the segment a-b; EMathError "Normalize_" for a zero-length segment.
CV2 NormalOf(const CV2& a, const CV2& b)
{
    const double len = Distance(a, b);
    if (!(len > 0))
        throw EMathError("Normalize_");
    return CV2{(b.y - a.y) / len, (a.x - b.x) / len};
}

bool Same(const CV2& a, const CV2& b)
{
    return a.x == b.x && a.y == b.y;
}

// (cos phi, sin phi) from the shared sine table.
CC Phasor(double phi)
{
    const Ctrigonom& trig = GlobalTrig("CDbCalcP");
    return CC{trig.FastCos(phi), trig.FastSin(phi)};
}

} // namespace

CDbCalcP::RSettings CDbCalcP::ReadSettings(CFileValues& params)
{
    const auto lacks = [](const char* key) { return EInOutError(Format(msgParamLacks, {key})); };
    RSettings s;
    if (!params.Search("CoherenceLoss", s.coherenceLoss))
        throw lacks("CoherenceLoss");
    if (!params.Search("SingleBarrierMaxAtt", s.limits.SingleBarrierMaxAtt))
        throw lacks("SingleBarrierMaxAtt");
    if (!params.Search("MultiBarrierMaxAtt", s.limits.MultiBarrierMaxAtt))
        throw lacks("MultiBarrierMaxAtt");
    if (!params.Search("BarrierUsePierce", s.limits.BarrierUsePierce))
        throw lacks("BarrierUsePierce");
    return s;
}

CDbCalcP::CDbCalcP(CFileValues& params, const CFreqs& freqs)
    : CDbCalcP(ReadSettings(params), freqs)
{
}

CDbCalcP::CDbCalcP(const RSettings& settings, const CFreqs& freqs)
    : mLimits(settings.limits),
      mCut(freqs),
      mBarrier(mLimits, freqs),
      mRefl(freqs),
      mFreqs(freqs),
      mNbands(static_cast<int32_t>(freqs.mF.size())),
      mNf(static_cast<int32_t>(freqs.mF27.size())),
      mCoherenceLoss(settings.coherenceLoss)
{
}

void CDbCalcP::CheckLines(int32_t first, int32_t last, const char* routine) const
{
    if (first < 0 || last >= mNf)
        ThrowRange(routine);
}

void CDbCalcP::SetDirectPath(const AV2& path, bool viaGround, const CV2& g)
{
    StepDebugMark();
    if (path.size() < 2)
        ThrowRange("CDbCalcP.SetDirectPath");
    mDirect = path.size() == 2;
    int32_t k = -1;
    mBarrier.SetPath(path, viaGround, false, k, g);
    double r1 = 0, r2 = 0;
    mBarrier.GetLengths(mL, mD, r1, r2);
    mD2 = mD * mD;
    // Kept now: the reflections set the barrier element to their mirrored paths later.
    mMeteoCorrection1k =
        mDirect ? 0.0f : SingleFrom(mBarrier.MeteoCorrection(1000), "CDbCalcP.SetDirectPath");
}

void CDbCalcP::SetModel(bool maekawa)
{
    if (maekawa)
        mBarrier.UseMaekawa();
    else
        mBarrier.UsePierce();
}

void CDbCalcP::SetupBands(int32_t first, int32_t last)
{
    CheckLines(first, last, "CDbCalcP.SetupBands");
    mP.resize(mNf);
    mW.resize(mNf);
    // A path via the ground takes its phase from the direct distance mD, not from the geometry
    // length mL; the amplitude is divided by mD either way.
    const double distance = mBarrier.ViaGround() ? mD : mL;
    for (int32_t i = first; i <= last; ++i) {
        const double a = CheckedDivide(BarrierAmplitude(i), mD, "CDbCalcP.SetupBands");
        const CC p = Mul_(a, Phasor(mFreqs.mK27[i] * distance));
        // Assigned, not added: this drops whatever an earlier pair left in these lines. Existing
        // lines outside first to last keep their old values.
        mP[i] = p;
        mW[i] = a * a;
    }
}

template <typename Share, typename Coefficient>
void CDbCalcP::AddContribution(int32_t first, int32_t last, double distance, double length,
                               Share share, Coefficient coefficient)
{
    mP.resize(mNf);
    mW.resize(mNf);
    for (int32_t i = first; i <= last; ++i) {
        const double f = mFreqs.mF27[i];
        const double a = CheckedDivide(share(f), distance, "CDbCalcP.AddPath");
        // A zero share ends the loop, so the higher lines get nothing from this path either.
        if (a == 0)
            break;
        CC p = Mul_(a * BarrierAmplitude(i), Phasor(mFreqs.mK27[i] * length));
        p = Mul_(p, coefficient(f));
        mP[i] = Sum_(mP[i], p);
        // Energy is taken after the reflection coefficient, so mW carries the same losses as mP
        // but no phase.
        mW[i] += p.re * p.re + p.im * p.im;
    }
}

void CDbCalcP::AddPath(int32_t first, int32_t last, double x, double sigma, const CV2& a,
                       const CV2& b, int32_t k, const AV2& path)
{
    StepDebugMark();
    if (path.size() < 2 || k < 0 || k >= static_cast<int32_t>(path.size()) - 1)
        ThrowRange("CDbCalcP.AddPath");
    CheckLines(first, last, "CDbCalcP.AddPath");
    const CV2 f1 = path[k];
    const CV2 f2 = path[k + 1];
    const CV2 n = NormalOf(a, b);
    const CV2 image = MirrorOf(f1, b, n);
    // A zero-length leg adds nothing; returning here also leaves the barrier path as it was.
    if (Same(f1, f2))
        return;
    AV2 mirrored = path;
    // Only one end moves: the first point when the reflection is on the first leg, otherwise the
    // last point.
    if (k == 0)
        mirrored.front() = image;
    else
        mirrored.back() = MirrorOf(path.back(), b, n);
    mBarrier.SetPath(mirrored, false, false);
    double length = 0, distance = 0, r1 = 0, r2 = 0;
    mBarrier.GetLengths(length, distance, r1, r2);
    mCut.Set_(f1, image, a, b, f2);
    mRefl.Set_(image, f2, x, sigma, a, b);
    AddContribution(
        first, last, distance, length, [this](double f) { return mCut.Get_(f); },
        [this](double f) {
            CC q;
            mRefl.Get_(q, f);
            return q;
        });
}

void CDbCalcP::AddDoubleReflection(int32_t first, int32_t last, double x, double x2,
                                   double sigmaJ, const CV2& pj1, const CV2& pj, double sigmaI,
                                   const CV2& pi1, const CV2& pi, const AV2& imagePath,
                                   const AV2& topPath)
{
    StepDebugMark();
    if (imagePath.size() < 2 || topPath.size() < 2)
        ThrowRange("CDbCalcP.AddDoubleReflection");
    CheckLines(first, last, "CDbCalcP.AddDoubleReflection");
    const CV2 s = topPath.front();
    const CV2 r = topPath.back();
    const CV2 sImage = imagePath.front();
    const CV2 rImage = imagePath.back();
    const CV2 f1 = imagePath[1];
    const CV2 f2 = imagePath[imagePath.size() - 2];
    mBarrier.SetPath(imagePath, false, false);
    double length = 0, distance = 0, r1 = 0, r2 = 0;
    mBarrier.GetLengths(length, distance, r1, r2);
    if (Same(s, f1))
        return;
    mCut.Set_(s, sImage, pi1, pi, f1);
    mRefl.Set_(sImage, f1, x, sigmaI, pi1, pi);
    // mCut and mRefl already hold the source-side reflection, so the receiver side needs its own
    // pair; shares and coefficients are then multiplied.
    CElCut cut2(mFreqs);
    CElRefl refl2(mFreqs);
    cut2.Set_(r, rImage, pj1, pj, f2);
    refl2.Set_(rImage, f2, x2, sigmaJ, pj1, pj);
    AddContribution(
        first, last, distance, length,
        [&](double f) { return mCut.Get_(f) * cut2.Get_(f); },
        [&](double f) {
            CC q1, q2;
            mRefl.Get_(q1, f);
            refl2.Get_(q2, f);
            return Mul_(q1, q2);
        });
}

void CDbCalcP::CoherenceFactors(AReal& c, double x) const
{
    c.resize(mNf);
    for (int32_t i = 0; i < mNf; ++i) {
        // c is the coherent share and falls with distance and frequency: x = 100 and a squared
        // frequency of 1e6 give e = exp(-0.019) and c = 0.963.
        const double e = std::exp(-0.009 - 1e-10 * x * mFreqs.mF27sq[i]);
        c[i] = e * e;
    }
}

void CDbCalcP::SumToBands(AReal& agrBar) const
{
    AReal c;
    if (mCoherenceLoss)
        CoherenceFactors(c, mL);
    else
        c.assign(mNf, 1.0);
    // 300 dB stands for a band without energy and avoids the logarithm of zero.
    agrBar.assign(mNbands, 300.0);
    const int32_t lines = std::min<int32_t>(mNf, static_cast<int32_t>(mP.size()));
    for (int32_t b = 0; b < mNbands; ++b) {
        double e = 0;
        for (int32_t i = 9 * b; i < 9 * b + 9 && i < lines; ++i) {
            const double p2 = mP[i].re * mP[i].re + mP[i].im * mP[i].im;
            // c = 1 uses the pressure sum, c = 0 the energy sum. Two equal in-phase paths of
            // amplitude 1 / mD give 4 or 2 after scaling with mD2, so a band of such lines comes
            // out at -6.0 dB or -3.0 dB.
            e += (p2 * c[i] + (1 - c[i]) * mW[i]) * mD2;
        }
        if (e > 0)
            agrBar[b] = -10 * std::log10(e / 9);
    }
}

double CDbCalcP::BarrierAmplitude(int32_t i)
{
    // The model is chosen at the lowest line and kept for the rest of the path. A range that
    // starts above 0 goes on with the model set before.
    if (i == 0) {
        if (mBarrier.PierceIsHigher(mFreqs.mF27[0]))
            mBarrier.UsePierce();
        else
            mBarrier.UseMaekawa();
    }
    // 20 dB of attenuation gives an amplitude factor of 0.1.
    return std::pow(10.0, -0.05 * mBarrier.GetAtt(mFreqs.mF27[i]));
}

double CDbCalcPnew::BarrierAmplitude(int32_t i)
{
    return std::pow(10.0, -0.05 * mBarrier.GetAtt(mFreqs.mF27[i]));
}
