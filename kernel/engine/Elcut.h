// The two elements of one ground reflection on a straight segment of the vertical section:
// CElCut, the share of the segment inside the Fresnel zone of the reflection (the terrain
// cut), and CElRefl, the spherical-wave reflection coefficient of the segment's ground.
// Points are (x, height) in metres; frequencies in Hz. Each element belongs to one
// calculator of one job thread.
#pragma once

#include <memory>

#include "acoustics/Acalc.h"
#include "foundation/aku1.h"

class CFreqs;

class CElCut {
public:
    explicit CElCut(const CFreqs& freqs);

    // The reflection from focus f1 over the segment a-b to focus f2; `image` is the mirror
    // image of f1 in the segment's line. The segment is expressed in coordinates along and
    // across the focal axis, centred at the foci's midpoint.
    void Set_(const CV2& f1, const CV2& image, const CV2& a, const CV2& b, const CV2& f2);

    // Share (0..1) of the chord of the first Fresnel ellipse (path difference lambda/4) that
    // the segment covers: 0 before Set_, for a zone that does not reach the segment, or for a
    // zero-length segment. EMathError for f = 0.
    double Get_(double f) const;

    // The share weighted over three confocal zones (path differences lambda/4, lambda/2,
    // lambda): the first zone with weight 1 per its chord, the ring to the second with 0.5
    // per its width, the ring to the third with -0.5 per its width. At least 0.
    double GetWeighted(double f) const;

    bool IsValid() const { return mValid; }

private:
    // The segment's parameters t1 <= t2 where it meets the ellipse of semi-major axis aE
    // around the foci; false when it does not (or the ellipse is degenerate).
    bool Chord(double aE, double& t1, double& t2) const;

    bool mValid = false;
    double mBalong = 0;
    double mBacross = 0;
    double mAalong = 0;
    double mAacross = 0;
    double mABalong = 0;
    double mABacross = 0;
    double mA0 = 0;
    double mR = 0;
    const CFreqs& mFreqs;
};

class CElRefl {
public:
    explicit CElRefl(const CFreqs& freqs);

    // The reflection from `image` (the mirrored source) to focus f2 on the segment a-b of
    // flow resistivity `sigma`; `x` the layer thickness (a ballast bed's depth), 0 for a
    // locally reacting ground. CAkuErr "CElRefl.Set_: Sigma <= 30" when sigma <= 30 and x <= 0,
    // "CElRefl.Set_: Sigma <= 0" when sigma <= 0; EMathError "Normalize_" for a zero-length
    // segment. The element stays invalid after a failure.
    void Set_(const CV2& image, const CV2& f2, double x, double sigma, const CV2& a, const CV2& b);

    // The complex coefficient at f. CAkuErr "CElRefl.Get_: mValid = false" before a
    // successful Set_.
    void Get_(CC& q, double f) const;

    bool mValid = false;

private:
    double mR = 0;
    double mSigma = 0;
    std::unique_ptr<CReflections> mReflections;
};
