// Table trigonometry for the propagation calculation's inner loops: sine, cosine and
// tangent looked up in a table of sine values over one full turn. Angles are radians (the
// very fast forms take table steps, radians times mFactor). The global gTrig is built
// before the calculation threads start and only read while they run.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/aku1.h"

class Ctrigonom {
public:
    // A table of n entries; n must be a power of two up to 32768. n <= 0 switches the
    // table off: every look-up then uses the exact library function, and the warning
    // msg1012 is written to the run log (under the global lock, counted in
    // gWarnCountRemaining). Tables of 1 and 2 entries cannot tell sine from cosine and are
    // switched off in the same way. Throws ERangeError msg1013 when n is not a power of
    // two (tested first), msg1014 when n is above 32768; EInOutError when the warning
    // cannot be written to the log.
    explicit Ctrigonom(int32_t n);

    // Fills the table: entry i = sin(i*mStep), with the quarter, half and three-quarter
    // turns set to exactly 1, 0 and -1. Call once after construction, before the
    // calculation threads start; until then every look-up of a table that is on gives 0.
    // Does nothing when the table is off.
    void MakeTable();

    // The table values at the table angle nearest to `angle` (radians), halves to the even
    // index; any sign and any number of turns wrap around. With the table off, the exact
    // functions. EMathError when the scaled angle is NaN or beyond the 64-bit range, and
    // for a tangent whose cosine entry is 0 (a quarter or three-quarter turn).
    double FastSin(double angle) const;
    double FastCos(double angle) const;
    double FastTan(double angle) const;

    // The same for an angle already in table steps (radians times mFactor); with the table
    // off mFactor is 1, so the argument is then radians.
    double VeryFastSin(double t) const;
    double VeryFastCos(double t) const;
    double VeryFastTan(double t) const;

    const AReal& Table() const { return mTable; }

    // Table steps per radian, n/(2*pi); 1 when the table is off.
    const double mFactor;
    // Radians per table step, 2*pi/n; 1 when the table is off.
    const double mStep;
    // n; 0 when the table is off.
    const int32_t mSize;
    // n div 4: the index distance from a sine to the cosine of the same angle.
    const int32_t mQuarter;
    // n - 1: masking an index with it reduces it modulo n.
    const uint16_t mMask;

private:
    struct CheckedSize {};
    // The instance for a size already checked: n, or 0 for a table that is off.
    Ctrigonom(int32_t size, CheckedSize);

    // The table index of an angle in table steps.
    uint16_t IndexOf(double t, const char* routine) const;
    double TableTan(uint16_t index, const char* routine) const;

    // n sine values, entry i = sin(i*2*pi/n); empty when the table is off.
    AReal mTable;
};

// The one table of the run. Empty until the kernel driver creates it for a run; every
// routine that uses it requires it to exist.
extern std::unique_ptr<Ctrigonom> gTrig;

// gTrig for a routine that needs it; throws CAkuErr naming `routine` while it is empty.
const Ctrigonom& GlobalTrig(const char* routine);
