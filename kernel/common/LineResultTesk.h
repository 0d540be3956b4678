// The weapon result of one source at one receiver: the general line result plus the shot
// event (emission angle, level, characteristic frequency, arrival time), the weapon-specific
// attenuations per band and the time responses of forest and rock reflections. Values that
// were not computed hold the markers -5555, -6666, -7777 and -1111.
#pragma once

#include <cstdint>
#include <memory>

#include "acoustics/DremoRecords.h"
#include "foundation/aku1.h"
#include "kernel/common/LAFmax.h"

class CLineResultTesk : public CLineResult {
public:
    CLineResultTesk() = default;

    // The base initialisation, then the markers of the weapon fields.
    void MiniumInit(int64_t n) override;
    // A new weapon result with the beyond-distance and complete flags, the names, deep
    // copies of the situation entries and of the first four level lists, the shot event,
    // both impulses and the four attenuation arrays. Not copied: the too-weak flag, Aux, the
    // indices, the fifth level list and the lateral values; the trajectory index is -1.
    std::unique_ptr<CLineResult> CopyLineResult() const override;

    float mCosEmission = 0.0F;
    float mLesbb = 0.0F;
    float mCharFreq = 0.0F;
    RImpulse mForestImpulse;
    RImpulse mRockImpulse;
    float mEventTime = 0.0F;
    Asingle mAlateral;
    Asingle mAbottom;
    Asingle mAtransm;
    Asingle mAbuild;
    int32_t mTrajectoryIndex = 0;
    float mLateralTime1 = 0.0F;
    float mLateralTime2 = 0.0F;
    float mLateralValue1 = 0.0F;
    float mLateralValue2 = 0.0F;
    float mLateralValue3 = 0.0F;
};
