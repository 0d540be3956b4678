// A table of the complex error function w(z) over a rectangle of the complex plane, looked
// up at the nearest grid point in single precision, with the exact routine for arguments
// outside it. The kernel makes one table (gWofz) before its calculation threads start. The
// grid is filled block by block when a look-up first needs a block: a run touches a small
// part of the rectangle, and filling all of it cost a fifth of a small run. Each block is
// filled once, under its own once-flag, and only read afterwards.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "foundation/aku1.h"

class Cwofz {
public:
    // A table of size x size grid points (size * size * 8 bytes), allocated but not filled.
    // A size of 0 or less switches the table off: the warning msg1099 goes to the run log
    // (counted in gWarnCountRemaining) and every look-up is exact. A size of 1 has no grid
    // step and is refused, like a size whose table would pass the 32-bit index range
    // (ERangeError).
    explicit Cwofz(int32_t size);

    // Stores the rectangle from zmin (lower left) to zmax (upper right); every grid point
    // holds the exact w(z) of its position from its first look-up on (its block is filled
    // then). Resets the count of exact evaluations. EMathError when the rectangle has no
    // positive finite width or height. Not to be called while look-ups run.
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
    // Blocks of the grid filled since MakeTable.
    int64_t FilledBlocks() const { return mFilledBlocks.load(); }

    // Grid points along each side of a block.
    static constexpr int32_t cBlockSide = 64;

private:
    // Left uninitialised until its block is filled: the pages of blocks that no look-up
    // needs are never touched.
    struct Entry {
        float re;
        float im;
    };

    // The entry of grid point (r, s), its block filled first when needed.
    const Entry& At(int64_t r, int64_t s) const;
    // Fills the block of grid point (r, s) with the exact values.
    void FillBlock(int64_t r, int64_t s) const;

    // Row r (real axis) by column s (imaginary axis): mTable[r * mNim + s]. Written only by
    // FillBlock, once per block.
    std::unique_ptr<Entry[]> mTable;
    // Per block (row-major by block row along the real axis): filled, and its once-flag.
    std::unique_ptr<std::atomic<bool>[]> mBlockReady;
    std::unique_ptr<std::once_flag[]> mBlockOnce;
    int64_t mBlocksIm = 0;
    mutable std::atomic<int64_t> mFilledBlocks{0};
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
