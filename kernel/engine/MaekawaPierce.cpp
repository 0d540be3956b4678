// Barrier path with the choice between the Maekawa and the knife-edge model.

#include "kernel/engine/MaekawaPierce.h"

#include <cmath>

#include "acoustics/Freqs.h"
#include "acoustics/sited/PathFunc.h"
#include "foundation/MathChecks.h"

// Feeds one path to two attenuation models and evaluates whichever is chosen. SetPath fills the
// inherited Maekawa lengths and, unless excluded, the geometry of mPierce; PierceIsHigher only
// reports a comparison, and the caller sets the choice that the attenuation methods follow.
// SetPath does not reset that choice, and when it skips mPierce the knife-edge geometry of an
// earlier path remains, so Maekawa must then be the chosen model.
CElMaekawaPierce::CElMaekawaPierce(const RBarrierLimits& limits, const CFreqs& freqs)
    : CElHind(limits, freqs), mPierce(limits, freqs)
{
}

void CElMaekawaPierce::SetPath(const AV2& path, bool viaGround, bool noPierce)
{
    int32_t k = -1;
    SetPath(path, viaGround, noPierce, k, CV2{0, -5000});
}

void CElMaekawaPierce::SetPath(const AV2& path, bool viaGround, bool noPierce, int32_t& k,
                               const CV2& g)
{
    if (path.size() < 2)
        ThrowRange("CElMaekawaPierce.SetPath");
    mDirect = path.size() == 2;
    mAtMostOneEdge = path.size() <= 3;
    mViaGround = viaGround && mDirect;
    mD = Distance(path.front(), path.back());
    k = -1;
    double s = 0;
    if (mViaGround) {
        mR1 = Distance(path.front(), g);
        mR2 = Distance(g, path[1]);
        mL = mR1 + mR2;
        s = 1;
        // Here the detour is c and the direct distance d, the reverse of the call below, so z is
        // not positive and e is 0.
        SetLengths(mR2, mR1, mL, mD);
    } else {
        mL = GetPathLen(path);
        if (mDirect) {
            mR1 = mR2 = mD / 2;
        } else {
            mR1 = Distance(path[1], path[0]);
            mR2 = Distance(path.back(), path[path.size() - 2]);
        }
        SetLengths(mR2, mR1, mD, mL);
    }
    if (noPierce || !mBarrierUsePierce)
        return;
    if (mAtMostOneEdge) {
        mPierce.SetGeom2(false, mD, mR1, mR2, s);
        return;
    }
    // The inner point with the longest detour dominates the knife-edge geometry.
    double longest = -1;
    // Starting from -1 lets the first inner point win at once, so k is a valid index afterwards;
    // on equal detours the earlier point stays.
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        const double sum = Distance(path[i], path.front()) + Distance(path.back(), path[i]);
        if (sum > longest) {
            longest = sum;
            k = static_cast<int32_t>(i);
        }
    }
    mPierce.SetGeom2(true, mD, Distance(path[k], path.front()), Distance(path.back(), path[k]), s);
}

void CElMaekawaPierce::GetLengths(double& length, double& distance, double& r1, double& r2) const
{
    length = mL;
    distance = mD;
    r1 = mR1;
    r2 = mR2;
}

bool CElMaekawaPierce::PierceIsHigher(double f) const
{
    if (!mBarrierUsePierce)
        return false;
    if (mAtMostOneEdge)
        return true;
    // Several edges rule out mViaGround, so Maekawa gives 0 here when there is no path difference.
    return mPierce.GetAtt(f) > CElHind::GetAtt(mViaGround, f);
}

double CElMaekawaPierce::GetAtt(double f) const
{
    if (mDirect && !mViaGround)
        return 0;
    // Passing mViaGround as the evaluate flag keeps a ground path from returning 0 early merely
    // because its z is not positive.
    return mPierceChosen ? mPierce.GetAtt(f) : CElHind::GetAtt(mViaGround, f);
}

double CElMaekawaPierce::GetAttUnlimited(double f) const
{
    if (mDirect && !mViaGround)
        return 0;
    return mPierceChosen ? mPierce.GetAttUnlimited(f) : CElHind::GetAttUnlimited(mViaGround, f);
}

void CElMaekawaPierce::LimitsReached(double f, bool& single, bool& multi) const
{
    // The limited value could not show how far the level exceeds a limit, so the unlimited one of
    // the chosen model is compared.
    const double a = GetAttUnlimited(f);
    single = a >= mSingleBarrierMaxAtt;
    multi = a >= mMultiBarrierMaxAtt;
}
