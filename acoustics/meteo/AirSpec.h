// The air absorption between two points in space, with given air values or with those of a
// meteo situation's first profile at the mean height of the line above the terrain.
#pragma once

#include <memory>

#include "foundation/aku1.h"

class CAir;
class CDhmMap;
class CFreqs;
class CMeteoList;

class CAirSpec {
public:
    // None of the three is owned; all must outlive the object.
    CAirSpec(const CMeteoList& meteo, const CFreqs& freqs, const CDhmMap& dhm);
    ~CAirSpec();
    CAirSpec(const CAirSpec&) = delete;
    CAirSpec& operator=(const CAirSpec&) = delete;

    // The absorption per band in dB over the straight distance |b - a| in space, for the
    // relative humidity hr (%), the temperature tC (degrees Celsius) and the pressure pMbar;
    // zeros for a = b. CAkuErr msg1000 when the air values make the formulas fail.
    AReal GetAatm(double hr, double tC, double pMbar, const CV3& a, const CV3& b);
    // GetAatm with the humidity, temperature and pressure of the meteo list's first profile
    // at the mean height of the line a-b (relative x, y; absolute z) above the terrain.
    AReal GetAatmMeteo(const CV3& a, const CV3& b);

    const CMeteoList* mMeteoList = nullptr;
    const CFreqs* mFreqs = nullptr;
    const CDhmMap* mDhmMap = nullptr;
    std::unique_ptr<CAir> mAir;
};
