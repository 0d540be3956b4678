// Air absorption between two points (see AirSpec.h).

#include "acoustics/meteo/AirSpec.h"

#include "acoustics/Airdamp.h"
#include "acoustics/MeteoList.h"
#include "terrain/DhmMap.h"

// Gives the per-band air absorption between two points: GetAatmMeteo looks up the air values for
// the line's mean height and hands them to GetAatm, which sets up the single mAir and reads it at
// the points' distance.
CAirSpec::CAirSpec(const CMeteoList& meteo, const CFreqs& freqs, const CDhmMap& dhm)
    : mMeteoList(&meteo), mFreqs(&freqs), mDhmMap(&dhm), mAir(std::make_unique<CAir>(freqs))
{
}

// Defined here, where CAir is a complete type, because unique_ptr needs that to delete it.
CAirSpec::~CAirSpec() = default;

AReal CAirSpec::GetAatm(double hr, double tC, double pMbar, const CV3& a, const CV3& b)
{
    // Init must come before Get_, which takes the distance alone and relies on the air values set
    // here.
    mAir->Init(hr, tC, pMbar);
    return mAir->Get_(Distance(a, b));
}

AReal CAirSpec::GetAatmMeteo(const CV3& a, const CV3& b)
{
    const double h = mDhmMap->GetHmean(a, b);
    double humidity = 0;
    double temperature = 0;
    double pressure = 0;
    mMeteoList->GetAatmParamsMeteo(0, h, humidity, temperature, pressure);
    return GetAatm(humidity, temperature, pressure, a, b);
}
