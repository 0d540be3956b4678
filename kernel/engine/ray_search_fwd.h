// Downward-refracted rays between two points of the sampled relief: one ray with a given
// launch angle (curvature 0.8 G 4e-6 per metre), and the search of the launch angle whose
// ray passes closest above a target. Positions (x, z) in metres along the section from the
// source, z absolute; angles are elevations in radians. One object per calculation job; the
// relief is the job's, the meteo list is only read.
#pragma once

#include <cstdint>

#include "foundation/aku1.h"

class CGroundRelief;
class CMeteoList;

class CRayFwd {
public:
    explicit CRayFwd(const CGroundRelief& relief);

    void SetMeteoList(const CMeteoList* meteo) { mMeteo = meteo; }
    void SetWindAngle(int32_t windAngle) { mWindAngle = windAngle; }

    // Traces the ray from `start` (a relief sample) with launch angle `alpha` sample by
    // sample up to the first sample at or beyond `target`, and measures how it passes the
    // target. ERangeError msgErrInProc + "CRayFwd.CalcRay" when the start is not a sample,
    // the target lies not at least one sample beyond it or beyond the relief's samples;
    // CAkuErr when no meteo list is set; ERangeError from the gradient look-up.
    void CalcRay(const CV2& start, const CV2& target, double alpha);

    double LaunchAngle() const { return mLaunchAngle; }
    double ArrivalAngle() const { return mArrivalAngle; }
    double PathLength() const { return mPathLength; }
    double MissDistance() const { return mMissDistance; }
    double FoliageLength() const { return mFoliageLength; }
    // The ray passes above the target.
    bool Above() const { return mAbove != 0; }

private:
    const CGroundRelief& mRelief;
    const CMeteoList* mMeteo = nullptr;
    double mLaunchAngle = 0;
    double mArrivalAngle = 0;
    double mPathLength = 0;
    double mMissDistance = 0;
    double mFoliageLength = 0;
    uint8_t mAbove = 0;
    int32_t mTableIndex = 0;
    int32_t mWindAngle = 0;
};

class CRaytracing {
public:
    explicit CRaytracing(const CGroundRelief& relief);

    void SetMeteoList(const CMeteoList* meteo) { mRay.SetMeteoList(meteo); }
    void SetWindAngle(int32_t windAngle) { mRay.SetWindAngle(windAngle); }

    // The ray from `start` to `end` that passes closest above `end`, by bisection of the
    // launch angle (15 rays, and 15 more from a second bisection when none passed above).
    // A section shorter than two samples takes the straight line's angle without a search.
    // ERangeError msgErrInProc + "CRaytracing.SearchRay" when no ray passes above the end;
    // the errors of CRayFwd::CalcRay.
    void SearchRay(const CV2& start, const CV2& end);

    double LaunchAngle() const { return mLaunchAngle; }
    double ArrivalAngle() const { return mArrivalAngle; }
    double PathLength() const { return mPathLength; }
    double MissDistance() const { return mMissDistance; }
    double FoliageLength() const { return mFoliageLength; }

private:
    // Copies the five results of the ray just traced.
    void Take();
    // One bisection of `rays` rays from angle 0; each step divided by `divisor` for the
    // next. With `stopAtVertical` a ray angle of pi/2 or more ends it with the current ray.
    void Bisect(double firstStep, double divisor, bool stopAtVertical);

    double mLaunchAngle = 0;
    double mArrivalAngle = 0;
    double mPathLength = 0;
    double mMissDistance = 0;
    double mFoliageLength = 0;
    CV2 mStart;
    CV2 mEnd;
    CRayFwd mRay;
    const CGroundRelief& mRelief;
    double mMinSection = 0;
};
