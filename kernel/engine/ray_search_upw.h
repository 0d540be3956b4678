// Upward-refracted rays for refraction shadow zones: one ray from the source with the full
// curvature of the gradient profile, and the search of the limiting ray under which the
// receiver lies least deep. Positions (x, z) in metres along the section, angles in radians.
// One object per calculation job; the relief is the job's, the meteo list is only read.
#pragma once

#include <cstdint>

#include "foundation/aku1.h"

class CGroundRelief;
class CMeteoList;

// The shadow of the receiver below a limiting ray or line.
struct RRayShadow {
    // Perpendicular distance of the receiver below the ray or line; 0 when not below.
    double ShadowDist = 0;
    // Length along the ray or line to the receiver's foot point.
    double PathLength = 0;
    double MinClearance = 0;
    // Flow resistivity of the ground at Ngnd (filled by the meteo ray tracing).
    double GroundSigma = 0;
    // Relief sample where the limiting ray comes closest to the ground, or the obstacle top.
    int32_t Ngnd = 0;
};

class CRayUpw {
public:
    explicit CRayUpw(const CGroundRelief& relief);

    void SetMeteoList(const CMeteoList* meteo) { mMeteo = meteo; }
    void SetWindAngle(int32_t windAngle) { mWindAngle = windAngle; }

    // Traces the ray from the source (0, zS) with launch angle `alpha`, curvature G 4e-6 per
    // metre, until it hits the ground or reaches the receiver's distance (at the latest the
    // relief's last sample). CAkuErr when no meteo list is set; ERangeError from the
    // gradient look-up.
    void CalcRay(double alpha);

    bool GroundHit() const { return mGroundHit != 0; }
    const RRayShadow& Result() const { return mResult; }
    double ForestLength() const { return mForestLength; }
    double VerticalMiss() const { return mVerticalMiss; }

private:
    const CGroundRelief& mRelief;
    const CMeteoList* mMeteo = nullptr;
    uint8_t mGroundHit = 0;
    RRayShadow mResult;
    double mForestLength = 0;
    double mZ = 0;
    double mVerticalMiss = 0;
    int32_t mTableIndex = 0;
    int32_t mWindAngle = 0;
};

class CRaytracingShadow {
public:
    explicit CRaytracingShadow(const CGroundRelief& relief);

    void SetMeteoList(const CMeteoList* meteo) { mRay.SetMeteoList(meteo); }
    void SetWindAngle(int32_t windAngle) { mRay.SetWindAngle(windAngle); }

    // With a geometric shadow of 0: whether the upward-refracted direct ray leaves the
    // receiver unshadowed (it hits the ground or passes below the receiver). False, and
    // nothing changed, when the geometric shadow is not 0.
    bool NoShadowOnDirectRay(const RRayShadow& geometric);

    // The limiting ray of the shadow zone, searched from the angle `alpha0` towards the end
    // point `end` of the first section, with at most 26 rays. A search whose rays all hit the
    // ground leaves ShadowDist at 1000000.
    void SearchShadow(const CV2& end, double alpha0);

    const RRayShadow& Result() const { return mResult; }
    double ForestLength() const { return mForestLength; }

private:
    void Take();

    RRayShadow mResult;
    double mForestLength = 0;
    CRayUpw mRay;
    const CGroundRelief& mRelief;
};
