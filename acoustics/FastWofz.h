// A table of the complex error function w(z) over a rectangle of the complex plane, looked
// up at the nearest grid point in single precision, with the exact routine for arguments
// outside it. The kernel fills one table (gWofz) before its calculation threads start; they
// only read it afterwards, so look-ups need no lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/aku1.h"

class Cwofz {
public:
    // A table of size x size grid points (size * size * 8 bytes), allocated but not filled.
    // A size of 0 or less switches the table off: the warning msg1099 goes to the run log
    // (counted in gWarnCountRemaining) and every look-up is exact. A size of 1 has no grid
    // step and is refused, like a size whose table would pass the 32-bit index range
    // (ERangeError).
    explicit Cwofz(int32_t size);

    // Stores the rectangle from zmin (lower left) to zmax (upper right) and fills every
    // grid point with the exact w(z); resets the count of exact evaluations. EMathError when
    // the rectangle has no positive finite width or height. Nothing is filled when the
    // table is off.
    void MakeTable(const CC& zmin, const CC& zmax);

    // w(z) of the grid point nearest to z when z lies within half a step of the rectangle,
    // otherwise (also for NaN and infinite parts, or with the table off) the exact value,
    // counted when the table is on. Requires MakeTable when the table is on.
    void FastWofz(const CC& z, CC& w) const;

    // The run-log line msg1100 with the count of exact evaluations, when the table is on and
    // the count is not 0.
    void WriteLog() const;

    int64_t ExactCount() const { return mExactCount.load(); }
    int32_t Size() const { return mSize; }

private:
    struct Entry {
        float re = 0;
        float im = 0;
    };

    // Row r (real axis) by column s (imaginary axis): mTable[r * mNim + s].
    std::vector<Entry> mTable;
    int32_t mNre = 0;
    int32_t mNim = 0;
    int32_t mSize = 0;
    double mDre = 0;
    double mDim = 0;
    CC mZmin;
    CC mZmax;
    // Only feeds the log line; incremented by the calculation threads.
    mutable std::atomic<int64_t> mExactCount{0};
};

// The run's one table, created by the kernel from the parameter "AccelWofz". Empty while
// there is none: users then evaluate w(z) exactly.
extern std::unique_ptr<Cwofz> gWofz;

// w(z) through gWofz when it exists, else exact.
void GlobalWofz(const CC& z, CC& w);
