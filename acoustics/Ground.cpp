// Ground relief along a path. The arrays are sized in whole thousands of samples so that
// consecutive pairs of similar length reuse their memory.

#include "acoustics/Ground.h"

#include <cmath>
#include <limits>

#include "foundation/FileValues.h"
#include "foundation/Interpolation.h"
#include "foundation/MathChecks.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"

namespace {

// SetRelief writes this into every slot of mForest, so a sample that SetReliefForest never reaches
// reads as having no forest.
constexpr double cNoForest = -1000.0;

} // namespace

CGroundRelief::CGroundRelief(CFileValues& params) : mParams(&params)
{
    if (!params.Search("RtDeltaX", mStep))
        throw EInOutError(Format(msgParamLacks, {"RtDeltaX"}));
}

double CGroundRelief::SetPair(const CV5& src, const CV3& rcv)
{
    mPoints.Update(src, rcv);
    const double d = mPoints.mDistance;
    // Written as a negation so that a NaN distance is refused too; the divisions below need a
    // finite d above 0.
    if (!(d > 0.0) || std::isinf(d))
        throw EMathError("Normalize_");
    // The step laid along the path: with mStep 5 and a receiver 30 east and 40 north, d is 50 and
    // the increments are 3 and 4.
    mDx = mStep * (rcv.x - src.x) / d;
    mDy = mStep * (rcv.y - src.y) / d;
    // The first GetNextReliefKoor raises this to 0, the sample at the source.
    mCurrent = -1;
    return d;
}

void CGroundRelief::SetRelief(const CV5& src, const CV3& rcv)
{
    const double d = SetPair(src, rcv);
    if (!(mStep > 0.0))
        ThrowMath("CGroundRelief.SetRelief");
    // Rounding up puts the last sample at or beyond the receiver: d = 12 with step 5 gives 3 steps
    // and 4 samples, at 0, 5, 10 and 15.
    const double steps = std::ceil(d / mStep);
    // The arrays hold one sample more than the walk visits, in whole thousands.
    if (!(steps + 2.0 <= double(std::numeric_limits<int32_t>::max() - 1000)))
        ThrowRange("CGroundRelief.SetRelief");
    mCount = int32_t(steps) + 1;
    const std::size_t size = std::size_t(std::ceil((steps + 2.0) / 1000.0)) * 1000;
    // resize keeps values of an earlier pair in these three arrays, so each sample has to be set
    // before it is read; only mForest is refilled.
    mH.resize(size);
    mSigma.resize(size);
    mGnd.resize(size);
    mForest.assign(size, cNoForest);
}

void CGroundRelief::SetNoRelief(const CV5& src, const CV3& rcv)
{
    SetPair(src, rcv);
    // With no samples, GetNextReliefKoor returns false from the first call and the setters throw.
    mCount = 0;
    mH.clear();
    mSigma.clear();
    mGnd.clear();
    mForest.clear();
}

bool CGroundRelief::GetNextReliefKoor(CV2& p)
{
    // Stops at the largest index, since a further increment would overflow.
    if (mCurrent < std::numeric_limits<int32_t>::max())
        ++mCurrent;
    // Computed from the index, not by adding up increments, so rounding errors do not accumulate
    // along the path.
    p = CV2{mPoints.mSourceXY.x + mCurrent * mDx, mPoints.mSourceXY.y + mCurrent * mDy};
    return mCurrent < mCount;
}

std::size_t CGroundRelief::CurrentIndex(const char* routine) const
{
    // The array size alone is no sufficient bound: it is rounded up to thousands and reaches past
    // the last sample.
    if (mCurrent < 0 || mCurrent >= mCount || std::size_t(mCurrent) >= mH.size())
        ThrowRange(routine);
    return std::size_t(mCurrent);
}

void CGroundRelief::SetReliefH(double h)
{
    mH[CurrentIndex("CGroundRelief.SetReliefH")] = h;
}

void CGroundRelief::SetReliefSigma(double sigma)
{
    mSigma[CurrentIndex("CGroundRelief.SetReliefSigma")] = sigma;
}

void CGroundRelief::SetReliefGndDef(uint8_t index)
{
    mGnd[CurrentIndex("CGroundRelief.SetReliefGndDef")] = index;
}

void CGroundRelief::SetReliefForest(double h)
{
    mForest[CurrentIndex("CGroundRelief.SetReliefForest")] = h;
}

int32_t CGroundRelief::PointOfMinimumDetour() const
{
    if (mPeaks.empty())
        return -1;
    const CInterDist line(0.0f, float(mPoints.mSourceZ), float(mPoints.mDistance),
                          float(mPoints.mReceiverZ));
    float best = 1e38f;
    int32_t result = -1;
    for (int32_t b : mPeaks) {
        if (b < 0 || std::size_t(b) >= mH.size())
            ThrowRange("CGroundRelief.PointOfMinimumDetour");
        // Distance from the source along the path, the same axis on which the line runs from 0 to
        // mDistance.
        const float x = float(b * mStep);
        const float y = float(mH[std::size_t(b)]);
        // A peak above the line (left of source -> receiver) does not count.
        if (line.IsLeftToAB(x, y))
            continue;
        const float detour = line.Detour2To(x, y);
        // Strictly less, so the earlier entry of mPeaks wins a tie.
        if (detour < best) {
            best = detour;
            result = b;
        }
    }
    return result;
}
