// Weapon result record.
#include "kernel/common/LineResultTesk.h"

namespace {

// Marker of an impulse whose kind was never set.
constexpr int32_t cNoImpulseIndex = -1111;

} // namespace

void CLineResultTesk::MiniumInit(int64_t n)
{
    CLineResult::MiniumInit(n);
    mCosEmission = 1.0F;
    mLesbb = -5555.0F;
    mCharFreq = -6666.0F;
    mForestImpulse = RImpulse{Asingle(), cNoImpulseIndex};
    mRockImpulse = RImpulse{Asingle(), cNoImpulseIndex};
    mEventTime = -7777.0F;
    mAlateral.clear();
    mAbottom.clear();
    mAtransm.clear();
    mAbuild.clear();
    mTrajectoryIndex = -1;
}

std::unique_ptr<CLineResult> CLineResultTesk::CopyLineResult() const
{
    auto copy = std::make_unique<CLineResultTesk>();
    CopyBaseInto(*copy);
    // Only these base fields travel with a weapon result's copy.
    copy->Aux = 0.0F;
    copy->Flag = false;
    copy->Levels4.clear();
    copy->mCosEmission = mCosEmission;
    copy->mLesbb = mLesbb;
    copy->mCharFreq = mCharFreq;
    copy->mForestImpulse = mForestImpulse;
    copy->mRockImpulse = mRockImpulse;
    copy->mEventTime = mEventTime;
    copy->mAlateral = mAlateral;
    copy->mAbottom = mAbottom;
    copy->mAtransm = mAtransm;
    copy->mAbuild = mAbuild;
    copy->mTrajectoryIndex = -1;
    return copy;
}
