// The geometry of every raster of the library: nodes of a rectangular raster mapped to
// one-dimensional array indices (rows stored north first, index 0 the north-west node) and
// a walk over the raster in square blocks. The values live in the user's array; this class
// only supplies indices. Indices are 64-bit; a scale never holds more than 2^31 - 1 nodes.
#pragma once

#include <cstdint>

#include "foundation/aku1.h"

class C2dScale {
public:
    // Nodes per row, rows, and iyMax = ny - 1. A new scale has 0, 0 and -1.
    int32_t nx = 0;
    int32_t ny = 0;
    int32_t iyMax = -1;
    // The side of a cell in the caller's integer unit, and 1 / cellSize.
    int32_t cellSize = 1;
    double scale = 1.0;

    // Sets the scale. ERangeError msg1008 (with the three values) when any argument is
    // <= 0; ERangeError msg1009 when nx * ny exceeds 2^31 - 1 nodes, so that a huge grid
    // announced by a file fails before anything is allocated for it.
    void Init(int64_t sizeX, int64_t sizeY, int64_t cell);

    // ix + (iyMax - iy) * nx, without range check.
    int64_t Index1d(int64_t ix, int64_t iy) const
    {
        return ix + (static_cast<int64_t>(iyMax) - iy) * nx;
    }
    // The node nearest to a position in the scale's unit: truncation after adding one half
    // (not rounding to even). No range check: outside positions give indices outside the
    // array or in a neighbouring row, which the caller rejects. ERangeError msgErrInProc +
    // "C2dScale.Index1dRound" for a NaN position or one whose node lies beyond 2^62.
    int64_t Index1dRound(double x, double y) const;
    // The column and row of an index (index mod nx, iyMax - index div nx).
    // ERangeError msgErrInProc + "C2dScale.IndexXY" before Init (nx = 0).
    void IndexXY(int64_t index, int64_t& ix, int64_t& iy) const;

    // Starts a block walk at the north-west node with blocks of `step` cells
    // ((step + 1)^2 nodes with their corners); centre = round(step / 2) * (nx + 1), halves
    // to even. ERangeError msgErrInProc + "C2dScale.StartIndices" for a step below 1 or
    // before Init.
    void StartIndices(int32_t step, int64_t& centre);
    // The next block: step further east while the moved block's east column stays in the
    // row, else the first block of the band `step` rows further south. No end test: the
    // caller stops once SouthEast() passes the last index of its array.
    void NextIndices(int64_t& centre);
    void NextIndices2();
    // As NextIndices with moves of half a block (step div 2 east, (step * nx) div 2 to the
    // start of the current row), so blocks overlap by half their side. A step of 1 would
    // never move (a caller's walk would not end): ERangeError msgErrInProc +
    // "C2dScale.NextIndicesHalfStep".
    void NextIndicesHalfStep(int64_t& centre);
    // Steps through the nodes of the current block row by row: false at the south-east
    // corner; from the east column to the west column of the next row, else one east.
    bool NextWithinSquare(int64_t& index) const;
    // The step x step table: entry [i][j] = start + i * nx + j. ERangeError msgErrInProc +
    // "C2dScale.CurrIndicesAll" for an entry beyond 32 bits.
    void CurrIndicesAll();
    void NextIndicesAll();

    // The current block's corners and size.
    int64_t NorthWest() const { return mNW; }
    int64_t NorthEast() const { return mNE; }
    int64_t SouthWest() const { return mSW; }
    int64_t SouthEast() const { return mSE; }
    int32_t Step() const { return mStep; }
    const AAint& Indices() const { return mIndices; }

private:
    // Sets the corners of the block starting at `start` and returns its centre index.
    int64_t SetBlockAt(int64_t start);
    void RequireInit(const char* routine) const;

    int32_t mStep = 0;
    int32_t mStepDiv2 = 0;
    int64_t mStepNx = 0;
    int64_t mStepNxDiv2 = 0;
    int64_t mNW = 0;
    int64_t mNE = 0;
    int64_t mSW = 0;
    int64_t mSE = 0;
    AAint mIndices;
};
