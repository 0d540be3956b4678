// A barrier path with the choice between the Maekawa model and the knife-edge (Pierce)
// model: the direct path of the level summer and the detour paths below, around and
// through structures. One object per calculator of one job thread.
#pragma once

#include <cstdint>

#include "foundation/aku1.h"
#include "kernel/engine/Maekawa.h"
#include "kernel/engine/Pierce.h"

class CElMaekawaPierce : public CElHind {
public:
    CElMaekawaPierce(const RBarrierLimits& limits, const CFreqs& freqs);

    // Sets the lengths of both models for `path` (source first). With `viaGround` a direct
    // path (two points) is judged through the ground point `g` (the point of minimum detour):
    // L = |first - g| + |g - second|, z = d - L <= 0, illuminated. With several edges and the
    // knife-edge model allowed (`noPierce` false and BarrierUsePierce), the inner point with
    // the longest detour becomes the dominant edge; `k` receives its index (-1 otherwise).
    // ERangeError msg1292 from the knife edge for a path shorter than the direct distance.
    void SetPath(const AV2& path, bool viaGround, bool noPierce, int32_t& k, const CV2& g);
    // The same without a ground point and without the index.
    void SetPath(const AV2& path, bool viaGround, bool noPierce);

    // L, d, r1, r2 of the last path.
    void GetLengths(double& length, double& distance, double& r1, double& r2) const;

    // True when the knife-edge model is to be chosen at f: always for at most one edge,
    // for several edges when it attenuates more; false without BarrierUsePierce.
    bool PierceIsHigher(double f) const;

    void UsePierce() { mPierceChosen = true; }
    void UseMaekawa() { mPierceChosen = false; }
    bool PierceChosen() const { return mPierceChosen; }

    // The chosen model's attenuation at f, limited; 0 for a direct path not judged via the
    // ground.
    double GetAtt(double f) const;
    double GetAttUnlimited(double f) const;
    // Whether the unlimited attenuation at f reaches the single and the multiple limit.
    void LimitsReached(double f, bool& single, bool& multi) const;

    bool IsDirect() const { return mDirect; }

private:
    CPierce mPierce;
    bool mDirect = false;
    bool mAtMostOneEdge = false;
    bool mPierceChosen = false;
    double mL = 0;
    double mD = 0;
    double mR1 = 0;
    double mR2 = 0;
};
