// Tools of the meteo ray tracing over the sampled relief of one pair: the obstacle search
// that splits the section into straight-view sections, the stretched polyline of curved ray
// sections, and the gradient look-up the rays share. Positions (x, z): x along the section
// from the source, z absolute height, metres; angles are elevations in radians. One set of
// objects per calculation job; the meteo lists and the sine table are only read.
#pragma once

#include <cstdint>

#include "foundation/aku1.h"
#include "kernel/engine/ray_search_upw.h"

class CGroundRelief;
class CMeteoList;

// The sample index of x / step: a quotient within 1e-6 of a whole number counts as that
// number, so that x = e * step is sample e although its binary quotient may fall just short.
int64_t TruncSamples(double x, double step);
int64_t CeilSamples(double x, double step);
// True when x / step is a whole number in the same sense.
bool IsWholeSample(double x, double step);

// The gradient value G of the meteo list at height h (metres) above the ground at sample i,
// for wind-angle index `windAngle`, walking the table from the index k of the previous look-up
// (k is clamped into the table first: the same rays run with lists whose tables differ in
// length). The profile is that of the sample's ground type for a lin-log list, else profile
// 0. ERangeError msgErrInProc + `routine` for a ground type or wind angle without a table.
double GradientAt(const CMeteoList& meteo, const CGroundRelief& relief, int32_t i,
                  int32_t windAngle, double h, int32_t& k, const char* routine);

class CNextObstacle {
public:
    explicit CNextObstacle(const CGroundRelief& relief);

    // atan((zR - zS) / d); +-pi/2 for d = 0.
    void CalcSightAngle();
    // The first section from `start`: it ends at the steepest sample seen from there, or at
    // the receiver when that is steeper. ERangeError msg1345 for a start at or beyond the
    // receiver.
    void CalcFirstSection(const CV2& start);
    // The next section from the end of the current one. ERangeError msg1347 for a start at
    // or beyond the receiver.
    void CalcNextSection();
    // The receiver's straight shadow below the line from the section start to its obstacle
    // top (0 when the section ends at the receiver). ERangeError msg1346 for a negative
    // shadow (a distance within 1e-9 m below 0 counts as 0).
    void GetShadow(RRayShadow& shadow) const;
    bool IsLastSection() const;
    void GetSectionStart(CV2& p) const { p = mStart; }
    void GetSectionEnd(CV2& p) const { p = mEnd; }

    double SightAngle() const { return mSightAngle; }
    double Angle() const { return mAngle; }
    bool EndsAtObstacle() const { return mObstacle != 0; }
    int32_t EndIndex() const { return mEndIndex; }

private:
    void Section(const CV2& start, bool first);

    const CGroundRelief& mRelief;
    double mSightAngle = 0;
    CV2 mStart;
    CV2 mEnd;
    uint8_t mObstacle = 0;
    double mAngle = 0;
    int32_t mEndIndex = 0;
    int32_t mN = 0;
};

// Curved ray sections laid out as straight segments of their lengths, turned at each
// obstacle top by the ray's change of direction there.
class CStretchRay {
public:
    void Start(const CV2& p);
    // direction += launch (table steps); one segment of `length`; direction -= arrival.
    void AddSection(double arrival, double launch, double length);
    void GetPoint(CV2& p) const { p = mPoint; }

private:
    CV2 mPoint;
    // In steps of the shared sine table (radians when the table is off).
    double mDirection = 0;
};
