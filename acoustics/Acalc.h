// The complex spherical-wave reflection coefficient Q of the ground for one reflection
// geometry at any frequency: a locally reacting ground with the Delany-Bazley impedance of
// its flow resistivity, or a porous layer of given thickness on a rigid base. Q multiplies
// the pressure of the image-source path. One object per calculation job; it reads the
// shared band grid, sine table (gTrig) and w(z) table (gWofz), which do not change then.
#pragma once

#include "foundation/aku1.h"

class CFreqs;

class CReflections {
public:
    // Keeps the band grid (not owned; it must outlive the object).
    explicit CReflections(const CFreqs& freqs);

    // The ground and geometry of one reflection point: flow resistivity sigma (> 0, in the
    // unit of the ground-type table), the sine of the grazing angle (clamped to -1 .. 1) and
    // the layer thickness x in metres (0 or less: locally reacting ground). EMathError for
    // sigma not above 0.
    void Set_(double sigma, double sinPsi, double x);

    // Q at frequency f (Hz, > 0) for a reflected path of length R (m, >= 0) from the image
    // source to the receiver. EMathError for other f or R and where the model's arithmetic
    // fails (a zero denominator).
    CC Get_(double f, double R) const;

    bool HasData() const { return mHasData; }
    void Reset() { mHasData = false; }

private:
    CC LocallyReacting(double f, double R) const;
    CC PorousLayer(double f, double R) const;

    double mSigma = 0;
    double mLnSigma = 0;
    bool mHasData = false;
    double mPsi = 0;
    double mLayer = 0;
    const CFreqs& mFreqs;
};
