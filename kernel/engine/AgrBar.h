// Ground and barrier attenuation AgrBar of one source-receiver pair: the level summer gets
// the direct path over the obstacle tops, every single ground reflection the path search
// admits and, when asked for, the double reflections; the Maekawa or the knife-edge model is
// chosen by the lower A-weighted level over 250 Hz .. 1 kHz. One object per propagation
// calculator, used by one job thread.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/aku1.h"
#include "kernel/engine/PathFinder.h"
#include "terrain/Groundsegrelief.h"

class CDbCalcPnew;
class CFileNameProcessing;
class CFileValues;
class CFreqs;
class CPlotRelief;

class CAgrBar {
public:
    // Keeps the band grid, the plot object (null: no plot), the level summer and the run's
    // file names (null where no run exists, as in tests); none is owned. Reads
    // AdditionalGroundReflections (EInOutError msgParamLacks when missing).
    CAgrBar(const CFreqs& freqs, CPlotRelief* plot, CDbCalcPnew& summer,
            const CFileNameProcessing* fnp, CFileValues& params);

    // AgrBar per band over the profile and its top path (source first); `minDetour` is the
    // profile index of the point of minimum detour, negative for none.
    void CalcAgrBar(APtopo& profile, int32_t minDetour, AReal& agrBar, const AV2& topPath);

    // AgrBar on the fine lines of the bands first..last only, with the given model.
    void CalcAgrBarRange(APtopo& profile, int32_t minDetour, AReal& agrBar, int32_t lastBand,
                         int32_t firstBand, const AV2& topPath, bool maekawa);

private:
    void AddSingleReflections(APtopo& profile, int32_t first, int32_t last);
    void AddDoubleReflections(APtopo& profile, int32_t first, int32_t last, const AV2& topPath);

    const CFreqs& mFreqs;
    const CFileNameProcessing* mFnp;
    CDbCalcPnew& mSummer;
    std::unique_ptr<CPathFinder> mPathFinder;
    CPlotRelief* mPlot;
    int32_t mAdditionalGroundReflections = 0;
    bool mPlotPaths = false;
};
