// Atmospheric absorption of sound by ISO 9613-1 (pure-tone attenuation coefficient) at the
// exact third-octave frequencies of a band grid, the running time of sound per metre, and
// the correction of pure-tone path attenuations into third-octave band values.
// Absorption in dB per metre; an object is used by one thread at a time.
#pragma once

#include "foundation/aku1.h"

class CFreqs;

class CAir {
public:
    // Keeps the band grid (not owned; it must outlive the object). Not initialised.
    explicit CAir(const CFreqs& freqs);

    // Relative humidity in %, temperature in degrees Celsius, pressure in mbar: computes the
    // absorption per band from the grid's squared frequencies (mF2) and the running time.
    // Throws CAkuErr msg1000 (with the temperature) when the formulas fail (such as at
    // -273.15 degrees); the object then keeps its previous state.
    void Init(double hr, double tC, double pMbar);

    // The absorption in dB over d metres, per band. CAkuErr msg1001 before Init.
    AReal Get_(double d) const;
    // The absorption per metre (empty before Init).
    AReal Get1m() const { return mAlpha1m; }
    double GetDelay1m() const { return mDelay1m; }
    bool IsInit() const { return mInit; }

private:
    const CFreqs& mFreqs;
    AReal mAlpha1m;
    double mHumidity = 0;
    double mTempK = 0;
    double mPressureKPa = 0;
    double mDelay1m = 0;
    bool mInit = false;
};

// Turns pure-tone attenuations of whole paths (dB, at the exact band centres) into band
// values in place: A * k^1.6 with k = 1.0053255 - 0.00122622 A below 200 dB and
// k = 0.7600815 from 200 dB on.
void AatmThrdCorrection(AReal& A);
