// Interpolation along a straight line and a segment prepared for many fast distance questions,
// building blocks of the terrain-profile and propagation code. Lengths in metres; CInterDist
// keeps its values in single precision. No state besides the objects; any thread may use them.
#pragma once

#include "foundation/aku1.h"

// The point at horizontal distance `d` from `a` towards `b`; beyond `b` and for negative `d`
// the line is extended. When a and b coincide in x and y, the result is `a`. In the CV3 form,
// z follows the horizontal distance. EMathError when the distance of a and b is too small to
// divide by.
CV2 InterpolatedPoint(const CV2& a, const CV2& b, double d);
CV3 InterpolatedPoint(const CV3& a, const CV3& b, double d);

// The straight line through two points, evaluated as y from x and as x from y.
// Its fields are read directly by the profile code.
class CInterpolation {
public:
    CInterpolation(double x0, double y0, double x1, double y1);
    CInterpolation(const CV2& first, const CV2& second);

    // y on the line at x. For a vertical line only the case of two coinciding points and
    // x = mX0 has an answer (mY0); every other case throws ERangeError (msg1166).
    double Yfrom(double x) const;
    // x on the line at y. For a horizontal line only the case of two coinciding points and
    // y = mY0 has an answer (mX0); every other case throws ERangeError (msg1167).
    double Xfrom(double y) const;

    double mX0 = 0;
    double mY0 = 0;
    double mDx = 0;
    double mDy = 0;
    // mDy / mDx; stays 0 for a vertical line.
    double mSlope = 0;
};

// The segment A-B prepared once for many distance questions in single precision. A segment
// shorter than 0.01 is degenerate: every question is then answered by the distance to A, and
// every point counts as left of it (callers that skip left points rely on that).
// A value beyond the float range (coordinates far above 1e18) throws EMathError.
class CInterDist {
public:
    CInterDist(float ax, float ay, float bx, float by);
    // Also prepares DistIsClose for the distance limit `limit`.
    CInterDist(float ax, float ay, float bx, float by, float limit);

    // Squared distance of (x, y) to the line AB.
    float Dist2To(float x, float y) const;
    // As above; `left` tells whether the point lies left of A->B (always true when degenerate).
    float Dist2To(float x, float y, bool& left) const;
    // Distance to the line AB, positive on the left of A->B.
    float SignedDistTo(float x, float y) const;
    // (distance to A + distance to B) squared.
    float Detour2To(float x, float y) const;
    // distance to A squared + distance to B squared.
    float SumDetour2To(float x, float y) const;
    bool IsLeftToAB(float x, float y) const;
    // True when the foot of the perpendicular from (x, y) lies on the closed segment.
    bool BasePointIsOnSegment(float x, float y) const;
    // Squared distance to the segment: to the nearer end when the foot lies outside it.
    float Dist2SegTo(float x, float y) const;
    // True when (x, y) is within the distance limit of the segment (box test first).
    // Meaningful only for an object built with a limit.
    bool DistIsClose(float x, float y) const;

    float mAx = 0, mAy = 0;
    float mBx = 0, mBy = 0;
    float mDx = 0, mDy = 0;
    // Squared length; 0 when degenerate.
    float mLen2 = 0;
    bool mDegenerate = false;
    // 1 / mLen2 and its square root; 1e38 and 1e19 when degenerate.
    float mInvLen2 = 0;
    float mInvLen = 0;
    // Bounding box widened by the distance limit, and the limit squared (0 without a limit).
    float mXmax = 0, mXmin = 0, mYmax = 0, mYmin = 0;
    float mDist2 = 0;

private:
    // c of the queries: positive when (px, py) = P - A lies left of A->B.
    double Cross(double px, double py) const;
};
