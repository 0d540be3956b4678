// Interpolation along a straight line and the prepared segment CInterDist (see Interpolation.h).
// CInterDist stores its values as float and answers in float, but computes each answer in
// double, so the only roundings are those of the stored values and of the result.

#include "foundation/Interpolation.h"

#include <algorithm>
#include <cmath>

#include "foundation/MathChecks.h"
#include "catalogues/LanguageCommon.h"

namespace {

// Storing into single precision overflowed (and trapped) in the original for values beyond
// the float range; a silent infinity would turn into wrong distances further on.
float ToSingle(double v)
{
    return SingleFrom(v, "CInterDist");
}

double Sqr(double v)
{
    return v * v;
}

} // namespace

CV3 InterpolatedPoint(const CV3& a, const CV3& b, double d)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // Points that differ only in z also end here: they give no horizontal direction, so a is
    // returned with its own z whatever d is.
    if (dx == 0.0 && dy == 0.0)
        return a;
    // c relates to the horizontal length only, so z follows the horizontal distance.
    const double c = CheckedDivide(d, std::sqrt(dx * dx + dy * dy), "InterpolatedPoint");
    // For a = (0, 0, 10), b = (3, 4, 20) and d = 10 the horizontal length is 5, so c = 2 and the
    // result is (6, 8, 30).
    return CV3{a.x + c * dx, a.y + c * dy, a.z + c * (b.z - a.z)};
}

CV2 InterpolatedPoint(const CV2& a, const CV2& b, double d)
{
    // The plan form is the spatial one at height 0.
    const CV3 point = InterpolatedPoint(CV3_(a), CV3_(b), d);
    return CV2{point.x, point.y};
}

CInterpolation::CInterpolation(double x0, double y0, double x1, double y1)
    : mX0(x0), mY0(y0), mDx(x1 - x0), mDy(y1 - y0)
{
    // A vertical line keeps slope 0, which is no real slope; Yfrom repeats this test before it
    // uses mSlope.
    if (mDx != 0.0)
        mSlope = CheckedDivide(mDy, mDx, "CInterpolation");
}

CInterpolation::CInterpolation(const CV2& first, const CV2& second)
    : CInterpolation(first.x, first.y, second.x, second.y)
{
}

double CInterpolation::Yfrom(double x) const
{
    if (mDx != 0.0)
        return mY0 + (x - mX0) * mSlope;
    if (x == mX0 && mDy == 0.0)
        return mY0;
    throw ERangeError(msg1166.Text());
}

double CInterpolation::Xfrom(double y) const
{
    // Works from mDx and mDy rather than mSlope, so a vertical line needs no special case: mDx = 0
    // gives mX0 for every y.
    if (mDy != 0.0)
        return mX0 + CheckedDivide((y - mY0) * mDx, mDy, "CInterpolation.Xfrom");
    if (y == mY0 && mDx == 0.0)
        return mX0;
    throw ERangeError(msg1167.Text());
}

CInterDist::CInterDist(float ax, float ay, float bx, float by)
    : mAx(ax), mAy(ay), mBx(bx), mBy(by)
{
    mDx = ToSingle(double(bx) - ax);
    mDy = ToSingle(double(by) - ay);
    // Built from the rounded mDx and mDy, the same values Cross uses, so length and cross product
    // describe the same vector.
    mLen2 = ToSingle(Sqr(mDx) + Sqr(mDy));
    // Shorter than 0.01 m: no usable direction.
    mDegenerate = mLen2 < 0.0001;
    if (mDegenerate) {
        mLen2 = 0;
        mInvLen2 = 1e38f;
        mInvLen = 1e19f;
    } else {
        mInvLen2 = static_cast<float>(1.0 / mLen2);
        mInvLen = static_cast<float>(std::sqrt(double(mInvLen2)));
    }
}

CInterDist::CInterDist(float ax, float ay, float bx, float by, float limit)
    : CInterDist(ax, ay, bx, by)
{
    mXmax = ToSingle(double(std::max(ax, bx)) + limit);
    mXmin = ToSingle(double(std::min(ax, bx)) - limit);
    mYmax = ToSingle(double(std::max(ay, by)) + limit);
    mYmin = ToSingle(double(std::min(ay, by)) - limit);
    mDist2 = ToSingle(Sqr(limit));
}

double CInterDist::Cross(double px, double py) const
{
    // Equals the length of AB times the signed distance. With A = (0, 0), B = (10, 0) and P = (3,
    // 2) it is 20; times mInvLen 0.1 that gives 2.
    return double(mDx) * py - double(mDy) * px;
}

float CInterDist::Dist2To(float x, float y) const
{
    bool left = false;
    return Dist2To(x, y, left);
}

float CInterDist::Dist2To(float x, float y, bool& left) const
{
    const double px = double(x) - mAx;
    const double py = double(y) - mAy;
    if (mDegenerate) {
        left = true;
        return ToSingle(Sqr(px) + Sqr(py));
    }
    const double c = Cross(px, py);
    // A point exactly on the line gives 0 and counts as not left, as in IsLeftToAB.
    left = c > 0;
    return ToSingle(Sqr(c) * mInvLen2);
}

float CInterDist::SignedDistTo(float x, float y) const
{
    const double px = double(x) - mAx;
    const double py = double(y) - mAy;
    if (mDegenerate)
        return ToSingle(std::sqrt(Sqr(px) + Sqr(py)));
    return ToSingle(Cross(px, py) * mInvLen);
}

float CInterDist::Detour2To(float x, float y) const
{
    const double e = Sqr(double(x) - mAx) + Sqr(double(y) - mAy);
    if (mDegenerate)
        return ToSingle(4 * e);
    const double f = Sqr(double(x) - mBx) + Sqr(double(y) - mBy);
    // The square multiplied out needs one root instead of two: distances 3 and 4 give 9 + 16 + 2 *
    // 12 = 49.
    return ToSingle(e + f + 2 * std::sqrt(e * f));
}

float CInterDist::SumDetour2To(float x, float y) const
{
    const double e = Sqr(double(x) - mAx) + Sqr(double(y) - mAy);
    if (mDegenerate)
        return ToSingle(2 * e);
    const double f = Sqr(double(x) - mBx) + Sqr(double(y) - mBy);
    return ToSingle(e + f);
}

bool CInterDist::IsLeftToAB(float x, float y) const
{
    if (mDegenerate)
        return true;
    return Cross(double(x) - mAx, double(y) - mAy) > 0;
}

bool CInterDist::BasePointIsOnSegment(float x, float y) const
{
    if (mDegenerate)
        return false;
    const double alongA = double(mDx) * (double(x) - mAx) + double(mDy) * (double(y) - mAy);
    const double alongB = double(mDx) * (double(x) - mBx) + double(mDy) * (double(y) - mBy);
    // The foot lies at or beyond A and at or before B. For A = (0, 0), B = (10, 0) and x = 12,
    // alongA is 120 but alongB is 20, so the answer is false.
    return alongA >= 0 && alongB <= 0;
}

float CInterDist::Dist2SegTo(float x, float y) const
{
    const double px = double(x) - mAx;
    const double py = double(y) - mAy;
    if (mDegenerate)
        return ToSingle(Sqr(px) + Sqr(py));
    // A negative projection puts the foot before A, which makes A the nearest point; the test at B
    // mirrors this.
    if (double(mDx) * px + double(mDy) * py < 0)
        return ToSingle(Sqr(px) + Sqr(py));
    const double qx = double(x) - mBx;
    const double qy = double(y) - mBy;
    if (double(mDx) * qx + double(mDy) * qy > 0)
        return ToSingle(Sqr(qx) + Sqr(qy));
    return ToSingle(Sqr(Cross(px, py)) * mInvLen2);
}

bool CInterDist::DistIsClose(float x, float y) const
{
    // The box only rejects; its corners still need the exact test. With A = (0, 0), B = (10, 0)
    // and limit 2, the point (11.9, 1.9) passes the box, but its squared distance 7.22 exceeds 4.
    if (x > mXmax || x < mXmin || y > mYmax || y < mYmin)
        return false;
    return Dist2SegTo(x, y) <= mDist2;
}
