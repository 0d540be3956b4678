// The prepared cut segment (see CutFast.h). The segment is stored in single precision as the
// profile code expects; each cut is computed in double from the stored values.

#include "foundation/CutFast.h"

#include <algorithm>
#include <cmath>

#include "foundation/MathChecks.h"

namespace {

// The routine named by a math error of a cut: a division that overflows or divides by zero
// ends the cut with that error instead of producing an infinite crossing.
const char* const cRoutine = "CCutFast.CutFast";

bool InUnitInterval(double v)
{
    return v >= 0.0 && v <= 1.0;
}

} // namespace

void CCutFast::CutFastInit(const CV2& origin, const CV2& direction, double length, double margin)
{
    const char* const routine = "CCutFast.CutFastInit";
    mMargin = SingleFrom(margin, routine);
    mSx = SingleFrom(origin.x - margin * direction.x, routine);
    mSy = SingleFrom(origin.y - margin * direction.y, routine);
    mEx = SingleFrom(origin.x + (length + margin) * direction.x, routine);
    mEy = SingleFrom(origin.y + (length + margin) * direction.y, routine);
    mVx = SingleFrom(double(mEx) - mSx, routine);
    mVy = SingleFrom(double(mEy) - mSy, routine);
    mXmin = std::min(mSx, mEx);
    mXmax = std::max(mSx, mEx);
    mYmin = std::min(mSy, mEy);
    mYmax = std::max(mSy, mEy);
}

bool CCutFast::CutFast(const CV3& p, const CV3& q, CV2& crossing, CV2& distHeight) const
{
    if (std::max(p.x, q.x) < mXmin || mXmax < std::min(p.x, q.x) ||
        std::max(p.y, q.y) < mYmin || mYmax < std::min(p.y, q.y))
        return false;

    // S + t (E - S) = p + s (q - p), solved by cross products with the two directions.
    const double wx = q.x - p.x;
    const double wy = q.y - p.y;
    const double det = double(mVx) * wy - double(mVy) * wx;
    if (det == 0.0)
        return false;
    const double rx = p.x - mSx;
    const double ry = p.y - mSy;
    const double t = CheckedDivide(rx * wy - ry * wx, det, cRoutine);
    const double s = CheckedDivide(rx * mVy - ry * mVx, det, cRoutine);
    if (!InUnitInterval(t) || !InUnitInterval(s))
        return false;

    const CV2 cut{mSx + t * mVx, mSy + t * mVy};
    const double along = t * std::sqrt(double(mVx) * mVx + double(mVy) * mVy) - mMargin;
    const double toCut2 = (cut.x - p.x) * (cut.x - p.x) + (cut.y - p.y) * (cut.y - p.y);
    const double r = std::sqrt(CheckedDivide(toCut2, wx * wx + wy * wy, cRoutine));
    crossing = cut;
    distHeight = CV2{along, p.z + (q.z - p.z) * r};
    return true;
}
