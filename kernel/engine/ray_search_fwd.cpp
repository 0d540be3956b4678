// Downward-refracted rays: the ray steps sample by sample, its slope per step s bent by
// L 0.8 G 4e-6 dx, which makes a circle of curvature 0.8 G 4e-6 for a constant gradient.
// The gradient is looked up 0.8 m above the ray's height over ground.

#include "kernel/engine/ray_search_fwd.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "acoustics/Ground.h"
#include "base/Exceptions.h"
#include "foundation/MathChecks.h"
#include "kernel/engine/ray_tools.h"

namespace {

constexpr double cNoMiss = 1000000;
constexpr int cBisectionRays = 15;

} // namespace

CRayFwd::CRayFwd(const CGroundRelief& relief) : mRelief(relief)
{
}

void CRayFwd::CalcRay(const CV2& start, const CV2& target, double alpha)
{
    constexpr const char* routine = "CRayFwd.CalcRay";
    if (mMeteo == nullptr)
        throw CAkuErr("CRayFwd.CalcRay: no meteo list");
    const double dx = mRelief.mStep;
    if (!IsWholeSample(start.x, dx))
        ThrowRange(routine);
    int64_t i = TruncSamples(start.x, dx);
    const int64_t iEnd = CeilSamples(target.x, dx);
    // Samples beyond the relief's last one hold values of an earlier pair: never read.
    const int64_t samples = std::min<int64_t>(
        mRelief.mCount, std::min(mRelief.mH.size(), mRelief.mForest.size()));
    if (i < 0 || iEnd <= i || iEnd >= samples)
        ThrowRange(routine);
    double s = std::tan(alpha) * dx;
    double z = start.y;
    mLaunchAngle = alpha;
    mPathLength = 0;
    mFoliageLength = 0;
    mMissDistance = cNoMiss;
    mAbove = 1;
    for (; i < iEnd; ++i) {
        const double h = std::max(z - mRelief.mH[i], 0.0) + 0.8;
        const double g =
            GradientAt(*mMeteo, mRelief, static_cast<int32_t>(i), mWindAngle, h, mTableIndex, routine);
        const double l = std::sqrt(dx * dx + s * s);
        s -= l * (0.8 * g * 4e-6) * dx;
        z += s;
        mPathLength += l;
        if (z < mRelief.mForest[i])
            mFoliageLength += l;
    }
    mArrivalAngle = std::atan2(s, dx);
    // The target against the line of the last step: the cross product's sign tells the
    // side, its size over the step length the distance.
    const double vx = target.x - static_cast<double>(iEnd) * dx;
    const double vz = target.y - z;
    const double c = dx * vz - s * vx;
    const double len = std::sqrt(dx * dx + s * s);
    mAbove = c < 0 ? 1 : 0;
    mMissDistance = std::fabs(c) / len;
    if (mMissDistance < 2.0)
        mPathLength += (dx * vx + s * vz) / len;
}

CRaytracing::CRaytracing(const CGroundRelief& relief)
    : mRay(relief), mRelief(relief), mMinSection(2 * relief.mStep)
{
}

void CRaytracing::Take()
{
    mLaunchAngle = mRay.LaunchAngle();
    mArrivalAngle = mRay.ArrivalAngle();
    mPathLength = mRay.PathLength();
    mMissDistance = mRay.MissDistance();
    mFoliageLength = mRay.FoliageLength();
}

void CRaytracing::SearchRay(const CV2& start, const CV2& end)
{
    mStart = start;
    mEnd = end;
    const double dx = mRelief.mStep;
    if (end.x - start.x < mMinSection) {
        mLaunchAngle = mArrivalAngle = std::atan2(end.y - start.y, end.x - start.x);
        mPathLength = std::hypot(end.x - start.x, end.y - start.y);
        mMissDistance = 0;
        mFoliageLength = 0;
        // An end within 1e-6 of a step beyond a sample start belongs to that sample: no ray
        // step fits in between, and the straight line stands.
        const bool stepFits =
            !IsWholeSample(start.x, dx) || CeilSamples(end.x, dx) > TruncSamples(start.x, dx);
        if (end.x > start.x && stepFits) {
            mRay.CalcRay(start, end, mLaunchAngle);
            Take();
        }
        return;
    }
    mLaunchAngle = mArrivalAngle = mPathLength = 0;
    mMissDistance = cNoMiss;
    mFoliageLength = 0;
    Bisect(1.55, 1.97, true);
    // A miss that is not a number (an end without a finite height) counts as no ray
    // found: it must not pass as a result.
    if (!(mMissDistance < cNoMiss)) {
        mMissDistance = cNoMiss;
        Bisect(1.570796, 1.9999, false);
    }
    if (!(mMissDistance < cNoMiss))
        ThrowRange("CRaytracing.SearchRay");
}

void CRaytracing::Bisect(double firstStep, double divisor, bool stopAtVertical)
{
    double angle = 0;
    double step = firstStep;
    for (int r = 0; r < cBisectionRays; ++r) {
        mRay.CalcRay(mStart, mEnd, angle);
        const bool above = mRay.Above();
        if (above && mRay.MissDistance() < mMissDistance)
            Take();
        angle += above ? -step : step;
        if (stopAtVertical && angle >= std::numbers::pi / 2) {
            Take();
            return;
        }
        step /= divisor;
    }
}
