// Foliage attenuation of a sound path through forest after ISO 9613-2, Annex A: nothing
// below 10 m of foliage, a fixed table from 10 m to 20 m, then an attenuation per metre up to
// the length limit `FoliageDistLimit`. Lengths in metres, attenuations in dB per band of the
// band grid. Reads the shared band grid only.
#pragma once

#include "foundation/aku1.h"

class CFreqs;
class CFileValues;

class CFoliage {
public:
    // Reads `FoliageDistLimit`; EInOutError msgParamLacks when the key is missing.
    CFoliage(const CFreqs& freqs, CFileValues& params);

    // Afol per band for a foliage length df. ERangeError msgErrInProc + "GetAwaldDb." for a
    // negative length or NaN.
    void GetAwaldDb(AReal& afol, double df) const;

    // df times the attenuation per metre, without threshold or limit (reflected paths).
    // ERangeError msgErrInProc + "GetAwaldDbRefl." for a negative length or NaN.
    void GetAwaldDbRefl(AReal& afol, double df) const;

    double FoliageDistLimit() const { return mFoliageDistLimit; }

private:
    void PerMetre(AReal& afol, double length) const;

    const CFreqs& mFreqs;
    CFileValues& mParams;
    double mFoliageDistLimit = 0;
};
