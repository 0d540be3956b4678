// A horizontal segment prepared once to be cut with many three-dimensional segments (the
// building and wall cuts along a propagation path). End points and box are kept in single
// precision; only x and y of the cut segments take part in the cut.
#pragma once

#include "foundation/aku1.h"

class CCutFast {
public:
    // Prepares the segment from origin to origin + length * direction, extended by `margin`
    // at both ends. `direction` is expected to be a unit vector: CutFast reports distances in
    // its units. May be called again to prepare another segment.
    void CutFastInit(const CV2& origin, const CV2& direction, double length, double margin);

    // Cuts the prepared segment with p-q in plan. True when they cross (both ends included):
    // `crossing` is the crossing point, `distHeight.x` its distance from the origin along the
    // direction (negative inside the front margin) and `distHeight.y` the height of p-q there,
    // interpolated by horizontal length. False for parallel segments (also a p-q of no
    // horizontal length) and segments that do not cross; the out values are then untouched.
    // EMathError when the crossing cannot be computed without overflow.
    bool CutFast(const CV3& p, const CV3& q, CV2& crossing, CV2& distHeight) const;

    float mMargin = 0;
    float mSx = 0, mSy = 0;
    float mEx = 0, mEy = 0;
    float mXmin = 0, mXmax = 0, mYmin = 0, mYmax = 0;
    float mVx = 0, mVy = 0;
};
