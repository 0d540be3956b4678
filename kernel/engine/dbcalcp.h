// The level summer of the ground and barrier attenuation: the complex pressures of the
// direct (possibly diffracted) path and of every single and double ground reflection are
// added on the fine frequency lines (nine per third-octave band), beside the incoherent sum
// of their squared amplitudes; a coherence factor mixes the two, and each band's level
// relative to free field over the direct distance is AgrBar. One object per propagation
// calculator, used by one job thread; reads the shared band grid and sine table.
#pragma once

#include <cstdint>

#include "foundation/aku1.h"
#include "kernel/engine/BarrierLimits.h"
#include "kernel/engine/Elcut.h"
#include "kernel/engine/MaekawaPierce.h"

class CFileValues;
class CFreqs;

class CDbCalcP {
public:
    // Reads CoherenceLoss, SingleBarrierMaxAtt, MultiBarrierMaxAtt and BarrierUsePierce in
    // this order; the first missing key raises EInOutError msgParamLacks.
    CDbCalcP(CFileValues& params, const CFreqs& freqs);
    virtual ~CDbCalcP() = default;
    CDbCalcP(const CDbCalcP&) = delete;
    CDbCalcP& operator=(const CDbCalcP&) = delete;

    // The direct path (source first); with `viaGround` a two-point path is judged through
    // the ground point `g`. ERangeError msgErrInProc + "CDbCalcP.SetDirectPath" for fewer
    // than two points; msg1292 from the knife edge.
    void SetDirectPath(const AV2& path, bool viaGround, const CV2& g);
    // True: Maekawa model, false: knife-edge model for the barrier path.
    void SetModel(bool maekawa);
    // P and W of the direct path on the fine lines first..last (other lines keep their
    // values).
    void SetupBands(int32_t first, int32_t last);
    // The barrier path's meteo correction at 1 kHz of the direct path set last; 0 for a
    // path of two points. Reflections added since do not change it.
    float MeteoCorrection1k() const { return mMeteoCorrection1k; }

    // Adds the path reflected once on the segment b-a (b the earlier profile point) between
    // path points k and k + 1; `x` is the layer thickness of a ballast bed, else 0.
    // ERangeError msgErrInProc + "CDbCalcP.AddPath" for a path of fewer than two points or k
    // not before its last point; EMathError "Normalize_" for a zero-length segment; the
    // reflection element's CAkuErr for a ground it cannot take.
    void AddPath(int32_t first, int32_t last, double x, double sigma, const CV2& a, const CV2& b,
                 int32_t k, const AV2& path);

    // Adds the path reflected on segment i near the source and on segment j near the
    // receiver. `imagePath` runs from the source image to the receiver image; `topPath` is
    // the current top path (source first). `x` and `x2` are the layer thicknesses of the two
    // grounds (a ballast bed's depth, else 0).
    void AddDoubleReflection(int32_t first, int32_t last, double x, double x2, double sigmaJ,
                             const CV2& pj1, const CV2& pj, double sigmaI, const CV2& pi1,
                             const CV2& pi, const AV2& imagePath, const AV2& topPath);

    // AgrBar per band in dB: -10 lg of the mean over the band's nine lines of the mixed
    // energy times d^2; 300 dB for a band without energy.
    void SumToBands(AReal& agrBar) const;

    // (exp(-0.009 - 1e-10 x f^2))^2 per fine line.
    virtual void CoherenceFactors(AReal& c, double x) const;
    // 10^(-A/20) of the barrier attenuation A at fine line i. This class first chooses the
    // model itself at line 0 (the knife edge where it attenuates more).
    virtual double BarrierAmplitude(int32_t i);

    const RBarrierLimits& Limits() const { return mLimits; }
    bool CoherenceLoss() const { return mCoherenceLoss; }
    const AC& Pressures() const { return mP; }
    const AReal& Energies() const { return mW; }

protected:
    struct RSettings {
        RBarrierLimits limits;
        bool coherenceLoss = false;
    };
    CDbCalcP(const RSettings& settings, const CFreqs& freqs);
    static RSettings ReadSettings(CFileValues& params);

    // Sum of one reflected contribution on the lines first..last: `share` gives the Fresnel
    // share at line i (0 ends the loop), `coefficient` the reflection factor.
    template <typename Share, typename Coefficient>
    void AddContribution(int32_t first, int32_t last, double distance, double length,
                         Share share, Coefficient coefficient);
    // Clamps first..last to the fine lines that exist.
    void CheckLines(int32_t first, int32_t last, const char* routine) const;

    RBarrierLimits mLimits;
    bool mDirect = false;
    CElCut mCut;
    CElMaekawaPierce mBarrier;
    CElRefl mRefl;
    const CFreqs& mFreqs;
    int32_t mNbands = 0;
    int32_t mNf = 0;
    AC mP;
    AReal mW;
    double mD = 0;
    double mD2 = 0;
    double mL = 0;
    bool mCoherenceLoss = false;
    float mMeteoCorrection1k = 0;
};

// The level summer the propagation calculator uses: the model is chosen by its caller.
class CDbCalcPnew : public CDbCalcP {
public:
    using CDbCalcP::CDbCalcP;
    double BarrierAmplitude(int32_t i) override;
};
