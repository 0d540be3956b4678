// The meteo correction of one source-receiver pair: over the pair's sampled relief, rays
// bent by the weather situation's sound-speed gradients decide between a favourable
// situation (downward rays over the obstacle tops: the barrier attenuation of the real path
// minus that of the stretched path, a gain) and a refraction shadow zone (upward rays: a
// loss from the receiver's depth below the limiting ray). Attenuations in dB per band,
// lengths in metres. One object per calculation job; band grid and meteo lists are only
// read; the one shared write is the trend variant's ray-tracing warning.
#pragma once

#include <cstdint>

#include "foundation/aku1.h"
#include "kernel/engine/BarrierLimits.h"
#include "kernel/engine/Maekawa.h"
#include "kernel/engine/MeteoRange.h"
#include "kernel/engine/ray_search_fwd.h"
#include "kernel/engine/ray_search_upw.h"
#include "kernel/engine/ray_tools.h"

class CFreqs;
class CGroundRelief;
class CMeteoList;

// The level change (dB, 0 or negative) of a receiver `shadowDist` metres deep in a shadow
// zone at `pathLength` metres along the limiting ray, at frequency f (Hz), from the table
// of the nearest third-octave band between 50 Hz and 1.6 kHz (bands outside use the end
// rows). 0 for a path under 30 m or a negative depth. EMathError for f not above 0.
double ShadowAttenuation(double pathLength, double shadowDist, double f);

class CMeteoRaytracingImp {
public:
    // Keeps the band grid and the relief (neither owned; both outlive the object); copies
    // the limits and the meteo range. `meteoModify` is MeteoModify of the run's first meteo
    // list (2 selects the trend variant), `logSize` the run's logging level.
    CMeteoRaytracingImp(const CFreqs& freqs, int32_t logSize, const RBarrierLimits& limits,
                        const RMeteoRange& range, int32_t meteoModify, const CGroundRelief& relief);
    CMeteoRaytracingImp(const CMeteoRaytracingImp&) = delete;
    CMeteoRaytracingImp& operator=(const CMeteoRaytracingImp&) = delete;

    // The correction of the pair the relief describes under the situation `meteo`; source
    // and receiver in map coordinates (only their plan direction is used). `out` receives
    // minus the gain, one value per band of the run (negative favourable, positive in a
    // shadow zone). `out` is left empty when an error is raised: ERangeError msg1329,
    // msg1331, msg1333, the errors of the rays and the obstacle search, of the barrier
    // geometry and of the wind-angle look-up.
    void CalcMeteoEffect(const CMeteoList& meteo, const CV3& source, const CV3& receiver,
                         AReal& out);

    // The foliage length to use for the pair, given that of the straight path: the straight
    // one for a steep pair, a receiver 0.1 m or deeper in a shadow zone or after a call that
    // raised an error; the rays' below 0.001 m (and in a favourable situation); a blend in
    // between.
    double FoliageLength(double straight) const;
    // The last call found the receiver in a meteo shadow zone.
    bool MeteoRayValid() const { return mValid != 0; }

    const AReal& Gain() const { return mGain; }
    bool Steep() const { return mSteep != 0; }

protected:
    void DoRaytracing();
    void DoRaytracingByTrend();
    // The steep test; true (and the gain 0) when the sight line is steeper than 85 degrees.
    bool SteepPair();
    // The shadow search below the first section's end; mShadowShad its result, the
    // geometric record when every ray hit the ground.
    void SearchShadow();
    bool RaysViaMainPeak();
    void RaysOverObstacles();
    // Appends a traced section to both paths.
    void AddSection(const CV2& end);
    void MeteoResultsDownw();
    void SetRup();
    void MeteoResultsUpw(const RRayShadow& geometric, const RRayShadow& meteo);
    void ZeroGain();
    // The trend variant's warning: logged when LogSize > 1, counted always.
    void WarnDownwardRays() const;

    const CFreqs& mFreqs;
    const CGroundRelief& mRelief;
    const CMeteoList* mMeteo = nullptr;
    CV2 mS;
    CV2 mR;
    double mMeteoDmin = 0;
    double mMeteoDmax = 0;
    RRayShadow mShadowShad;
    RRayShadow mShadowGeom;
    double mFoliageLength = 0;
    uint8_t mSteep = 0;
    // The last call took the favourable case (its shadow record then counts as 0).
    uint8_t mFavourable = 0;
    int32_t mMeteoModify = 0;
    int32_t mPropagType = 0;
    int32_t mLogSize = 0;
    AV2 mStretchedPath;
    AV2 mRealPath;
    AReal mGain;
    AReal mGain9;
    uint8_t mValid = 0;
    // The last call ended without an error.
    uint8_t mComplete = 0;
    CNextObstacle mNextObstacle;
    CRaytracingShadow mRaytracingShadow;
    CRaytracing mRaytracing;
    CStretchRay mStretchRay;
    CDiffrMaekawa mBarrierStretched;
    CDiffrMaekawa mBarrierReal;
};
