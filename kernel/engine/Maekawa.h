// Barrier attenuation after Maekawa as ISO 9613-2 gives it: path difference z, distance e
// between the first and the last edge, the multiple-edge factor C3 and the meteorological
// factor Kmet, including the illuminated zone where z is negative. Lengths in metres,
// frequencies in Hz, attenuations in dB. Each object belongs to one job thread.
#pragma once

#include "foundation/aku1.h"
#include "kernel/engine/BarrierLimits.h"

class CFreqs;

// The Maekawa lengths and formulas of one path.
class CElHind {
public:
    // Copies the limits; keeps the band grid (not owned) for the speed of sound.
    CElHind(const RBarrierLimits& limits, const CFreqs& freqs);

    // a the receiver leg, b the source leg; z := d - c. A path difference of at most 1e-9
    // (a path at or below the line of sight) has no edge distance and Kmet 1.
    void SetLengths(double a, double b, double c, double d);

    // The attenuation at f: 10 lg D of D = C3 40 z / lambda + 3 (C3 only for several edges),
    // at most the single or multiple limit, never below 0. With `evaluate` false a path
    // without path difference gives 0 at once. EMathError for f = 0.
    double GetAtt(bool evaluate, double f) const;
    // The same without the limits.
    double GetAttUnlimited(bool evaluate, double f) const;
    // The attenuation without minus the attenuation with Kmet, each limited and at least 0;
    // 0 without path difference.
    double MeteoCorrection(double f) const;

    double PathDifference() const { return mZ; }
    double EdgeDistance() const { return mE; }
    double Kmet() const { return mKmet; }
    // The path is judged through the ground point (illuminated); for CDiffrMaekawa the
    // no-barrier flag.
    bool ViaGround() const { return mViaGround; }

protected:
    // The attenuation with `limited` choosing whether the limits apply.
    double AttenuationOf(bool evaluate, double f, bool limited) const;
    // C3 of the current edge distance at wavelength lambda; 1 for one edge.
    double C3(double lambda) const;
    // The limit of the current geometry: multiple for several edges, else single.
    double Limit() const;
    // 10 lg D for positive D, D itself otherwise.
    static double LevelOf(double d);

    const CFreqs& mFreqs;
    double mSingleBarrierMaxAtt;
    double mMultiBarrierMaxAtt;
    bool mBarrierUsePierce;
    double mZ = -1000;
    double mE = 0;
    double mE2 = 0;
    double mKmet = 1;
    double mSpare = 1.0;
    double m40z = 0;
    double m40zCopy = 0;
    double m40zKmet = 0;
    bool mViaGround = false;
};

// A path given as a polyline over obstacle tops (the meteo ray tracing's paths).
class CDiffrMaekawa : public CElHind {
public:
    CDiffrMaekawa(const RBarrierLimits& limits, const CFreqs& freqs);

    // The path from the source (first point) to the receiver (last point). Over the upper
    // convex hull of the path: a hull of two points makes the inner point with the shortest
    // detour the illuminated edge (z < 0); more points give z = hull length - distance.
    // ERangeError msgErrInProc + "CDiffrMaekawa.SetGeom" for fewer than two points.
    void SetGeom(const AV2& path);

    // 0 for a direct path or one without barrier, else GetAtt(true, f).
    double Attenuation(double f) const;

    bool IsDirect() const { return mDirect; }

private:
    bool mDirect = true;
};
