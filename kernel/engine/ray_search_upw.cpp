// Upward-refracted rays: the ray steps sample by sample, its slope per step s bent by
// L G 4e-6 dx, which makes a circle of curvature G 4e-6 for a constant gradient.

#include "kernel/engine/ray_search_upw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "acoustics/Ground.h"
#include "base/Exceptions.h"
#include "foundation/MathChecks.h"
#include "kernel/engine/ray_tools.h"

namespace {

// Traces single rays over the relief samples and searches the launch angle whose ray leaves the
// receiver the smallest shadow. CRaytracingShadow owns one CRayUpw, which needs its meteo list
// before the first trace. For a trial angle it calls CalcRay, then reads the ground hit, the
// shadow and the vertical miss to pick the next angle. Take copies a ray worth keeping, and the
// next trial is compared with that copy.
constexpr double cMaxAngle = std::numbers::pi / 2 - 1e-6;

double Clamped(double a)
{
    return std::clamp(a, -cMaxAngle, cMaxAngle);
}

} // namespace

CRayUpw::CRayUpw(const CGroundRelief& relief) : mRelief(relief)
{
}

void CRayUpw::CalcRay(double alpha)
{
    if (mMeteo == nullptr)
        throw CAkuErr("CRayUpw.CalcRay: no meteo list");
    const double dx = mRelief.mStep;
    const double d = mRelief.mPoints.mDistance;
    const double zR = mRelief.mPoints.mReceiverZ;
    // Never past the relief's last sample, whatever its arrays hold beyond it.
    const int32_t n = static_cast<int32_t>(
        std::min<int64_t>(mRelief.mCount, std::min(mRelief.mH.size(), mRelief.mForest.size())));
    mResult = RRayShadow{};
    mResult.MinClearance = 1e9;
    mGroundHit = 0;
    mForestLength = 0;
    mVerticalMiss = -1000000;
    mZ = mRelief.mPoints.mSourceZ;
    // From here on s is the rise over one step dx, not a slope: dx = 2 and a slope of 0.1 give s =
    // 0.2.
    double s = std::tan(alpha) * dx;
    double u = -1;
    int32_t i = 0;
    while (i < n) {
        double a = mZ - mRelief.mH[i];
        if (a < 0) {
            mGroundHit = 1;
            break;
        }
        const double g = GradientAt(*mMeteo, mRelief, i, mWindAngle, a, mTableIndex,
                                    "CRayUpw.CalcRay");
        const double l = std::sqrt(dx * dx + s * s);
        s -= l * (g * 4e-6) * dx;
        mZ += s;
        mResult.PathLength += l;
        if (mZ < mRelief.mForest[i])
            mForestLength += std::min(l, 15.0);
        ++i;
        if (i >= n)
            break;
        // u is the dot product of the ray's step with the vector from receiver to ray point:
        // negative while the receiver's foot point is still ahead, positive once it is passed.
        u = dx * (i * dx - d) + s * (mZ - zR);
        a = mZ - mRelief.mH[i];
        if (u >= 0) {
            if (i * dx >= d)
                break;
            if (a < 0) {
                mGroundHit = 1;
                break;
            }
        }
        if (a < mResult.MinClearance) {
            mResult.MinClearance = a;
            mResult.Ngnd = i;
        }
        if (i == n - 1)
            break;
    }
    // The last tangent is carried to the receiver's distance, so the miss is positive when the ray
    // passes above the receiver.
    mVerticalMiss = mZ - (i * dx - d) * s / dx - zR;
    if (mGroundHit)
        return;
    const double len2 = dx * dx + s * s;
    mResult.PathLength -= u / std::sqrt(len2);
    // Steps back along the tangent to the receiver's foot point. With dx = 1, s = 0 and the ray at
    // height 5 one metre past a receiver at height 2, u = 1 and w = 1, so px = 0, pz = 3 and the
    // shadow is 3.
    const double w = u / len2;
    const double px = i * dx - d - w * dx;
    const double pz = mZ - zR - w * s;
    if (pz >= 0)
        mResult.ShadowDist = std::hypot(px, pz);
}

CRaytracingShadow::CRaytracingShadow(const CGroundRelief& relief) : mRay(relief), mRelief(relief)
{
}

void CRaytracingShadow::Take()
{
    mResult = mRay.Result();
    mForestLength = mRay.ForestLength();
}

bool CRaytracingShadow::NoShadowOnDirectRay(const RRayShadow& geometric)
{
    if (geometric.ShadowDist != 0)
        return false;
    mResult.ShadowDist = 0;
    const CPoints& p = mRelief.mPoints;
    mRay.CalcRay(std::atan2(p.mReceiverZ - p.mSourceZ, p.mDistance));
    mForestLength = mRay.ForestLength();
    return mRay.GroundHit() || mRay.Result().ShadowDist == 0;
}

void CRaytracingShadow::SearchShadow(const CV2& end, double alpha0)
{
    mResult = RRayShadow{};
    mResult.ShadowDist = mResult.PathLength = mResult.MinClearance = 1000000;
    mResult.GroundSigma = -1;
    mResult.Ngnd = 0;
    mForestLength = 0;
    double alpha = Clamped(alpha0);
    double step = 0.5166666666666667;
    double previous = std::numbers::pi / 2;
    bool first = true;
    bool noShadow = false;
    const CPoints& p = mRelief.mPoints;
    for (int r = 1; r <= 26; ++r) {
        mRay.CalcRay(alpha);
        if (mRay.GroundHit()) {
            step *= 0.9;
            alpha = std::min(alpha + step, cMaxAngle);
            continue;
        }
        if (r == 1 && end.x < 11.0) {
            Take();
            break;
        }
        if (first) {
            const double toMiss = std::atan(CheckedDivide(
                p.mReceiverZ + mRay.VerticalMiss() - p.mSourceZ, end.x, "SearchShadow"));
            // Done once, on the first ray clear of the ground, so that the opening step does not
            // exceed the angle between alpha0 and the line to where that ray arrived.
            step = std::min(step, std::fabs(alpha0 - toMiss));
            first = false;
        }
        const double shadow = mRay.Result().ShadowDist;
        if (shadow >= 0.1) {
            const double delta = shadow - mResult.ShadowDist;
            if (std::fabs(delta) < 0.01 * shadow) {
                Take();
                break;
            }
            step *= mResult.ShadowDist <= shadow ? 0.9 : 0.5;
            const double rayAngle = alpha;
            // Moves towards the smaller shadow. The start values pi/2 and 1000000 make the first
            // move go down: angle and shadow both lie below them, so the shadow seems to grow with
            // the angle.
            if ((alpha - previous >= 0) == (delta >= 0))
                alpha = std::max(alpha - step, -cMaxAngle);
            else
                alpha = std::min(alpha + step, cMaxAngle);
            previous = rayAngle;
            Take();
            continue;
        }
        if (shadow > 0) {
            Take();
            mResult.ShadowDist = 0;
            break;
        }
        if (mRay.VerticalMiss() > -1.0) {
            Take();
            break;
        }
        noShadow = true;
        step *= 0.5;
        alpha = std::min(alpha + step, cMaxAngle);
        Take();
    }
    // One clear ray passing 1 m or more below the receiver settles the shadow as 0, even if a
    // later ray finds one.
    if (noShadow)
        mResult.ShadowDist = 0;
}
