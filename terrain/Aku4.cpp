// Raster scale and block walk (see Aku4.h).

#include "terrain/Aku4.h"

#include <cmath>
#include <limits>

#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/MathChecks.h"

namespace {

// Held in 64 bits so that it compares directly with the 64-bit sizes and their product.
constexpr int64_t kMaxNodes = std::numeric_limits<int32_t>::max();

// trunc(v + 0.5) as an integer; NaN and nodes beyond 2^62 are refused, so the index
// arithmetic that follows cannot overflow.
int64_t TruncHalfUp(double v)
{
    const double t = std::trunc(v + 0.5);
    constexpr double limit = 4611686018427387904.0; // 2^62
    // Written as a negated range test because NaN fails both comparisons and is thus refused.
    // Converting such a value, or one too large, to an integer would be undefined.
    if (!(t > -limit && t < limit))
        ThrowRange("C2dScale.Index1dRound");
    return static_cast<int64_t>(t);
}

// round(step / 2), halves to even: the centre offset of a block in rows and columns.
int64_t HalfStepRounded(int32_t step)
{
    // A step of 3 gives 1.5 and so 2, a step of 5 gives 2.5 and also 2, and a step of 1 gives 0.
    return RoundHalfEven(step / 2.0);
}

} // namespace

void C2dScale::Init(int64_t sizeX, int64_t sizeY, int64_t cell)
{
    if (sizeX <= 0 || sizeY <= 0 || cell <= 0)
        throw ERangeError(Format(msg1008, {static_cast<long long>(sizeX),
                                           static_cast<long long>(sizeY),
                                           static_cast<long long>(cell)}));
    // Both sizes below 2^31 keep the product exact in 64 bits.
    if (sizeX > kMaxNodes || sizeY > kMaxNodes || sizeX * sizeY > kMaxNodes)
        throw ERangeError(Format(msg1009, {static_cast<long long>(sizeX),
                                           static_cast<long long>(sizeY)}));
    if (cell > kMaxNodes)
        ThrowRange("C2dScale.Init");
    // Members are assigned only after all checks have passed, so a refused Init leaves the former
    // scale unchanged.
    nx = static_cast<int32_t>(sizeX);
    ny = static_cast<int32_t>(sizeY);
    iyMax = ny - 1;
    cellSize = static_cast<int32_t>(cell);
    scale = 1.0 / cellSize;
}

int64_t C2dScale::Index1dRound(double x, double y) const
{
    // Rows are stored north first, so y is flipped through iyMax. With nx 4, ny 3 and cell 10, the
    // position (12, 20) gives (2 - 2) * 4 + 1 = 1.
    return (iyMax - TruncHalfUp(y * scale)) * nx + TruncHalfUp(x * scale);
}

void C2dScale::RequireInit(const char* routine) const
{
    if (nx <= 0)
        ThrowRange(routine);
}

void C2dScale::IndexXY(int64_t index, int64_t& ix, int64_t& iy) const
{
    RequireInit("C2dScale.IndexXY");
    ix = index % nx;
    iy = iyMax - index / nx;
}

int64_t C2dScale::SetBlockAt(int64_t start)
{
    mNW = start;
    mNE = start + mStep;
    mSW = start + mStepNx;
    mSE = mSW + mStep;
    // With nx 10, step 4 and start 0 the corners are 0, 4, 40 and 44, and the centre is 2 * 11 =
    // 22.
    return start + HalfStepRounded(mStep) * (static_cast<int64_t>(nx) + 1);
}

void C2dScale::StartIndices(int32_t step, int64_t& centre)
{
    RequireInit("C2dScale.StartIndices");
    if (step < 1)
        ThrowRange("C2dScale.StartIndices");
    // The step members must be set before SetBlockAt, which builds the corners from them.
    mStep = step;
    mStepDiv2 = step / 2;
    mStepNx = static_cast<int64_t>(step) * nx;
    mStepNxDiv2 = mStepNx / 2;
    mIndices.assign(CheckedCount(step), AInteger(CheckedCount(step), 0));
    centre = SetBlockAt(0);
}

void C2dScale::NextIndices(int64_t& centre)
{
    RequireInit("C2dScale.NextIndices");
    // With nx 9 and step 4, an east column of 4 allows a move to 8. From 8 the next would be 12,
    // so the walk goes to the row start plus 36.
    if (mSE % nx + mStep < nx) {
        mNW += mStep;
        mNE += mStep;
        mSW += mStep;
        mSE += mStep;
        centre += mStep;
        return;
    }
    centre = SetBlockAt(mNW - mNW % nx + mStepNx);
}

void C2dScale::NextIndices2()
{
    int64_t centre = 0;
    NextIndices(centre);
}

void C2dScale::NextIndicesHalfStep(int64_t& centre)
{
    RequireInit("C2dScale.NextIndicesHalfStep");
    if (mStepDiv2 < 1)
        ThrowRange("C2dScale.NextIndicesHalfStep");
    if (mSE % nx + mStepDiv2 < nx) {
        mNW += mStepDiv2;
        mNE += mStepDiv2;
        mSW += mStepDiv2;
        mSE += mStepDiv2;
        centre += mStepDiv2;
        return;
    }
    centre = SetBlockAt(mNW - mNW % nx + mStepNxDiv2);
}

bool C2dScale::NextWithinSquare(int64_t& index) const
{
    RequireInit("C2dScale.NextWithinSquare");
    if (index == mSE)
        return false;
    // A difference divisible by nx means the node lies in the east column. With nx 9 and step 4,
    // node 4 is followed by 4 + 5 = 9.
    if ((index - mSE) % nx == 0)
        index += nx - mStep;
    else
        ++index;
    return true;
}

void C2dScale::CurrIndicesAll()
{
    for (int32_t i = 0; i < mStep; ++i) {
        // Both loops stop before mStep, leaving out the south row and east column, which the
        // neighbouring blocks hold as their own first ones.
        for (int32_t j = 0; j < mStep; ++j) {
            const int64_t index = mNW + static_cast<int64_t>(i) * nx + j;
            // Checked before the narrowing below. Entries filled before a throw keep their new
            // values.
            if (index > std::numeric_limits<int32_t>::max() ||
                index < std::numeric_limits<int32_t>::min())
                ThrowRange("C2dScale.CurrIndicesAll");
            mIndices[i][j] = static_cast<int32_t>(index);
        }
    }
}

void C2dScale::NextIndicesAll()
{
    NextIndices2();
    CurrIndicesAll();
}
