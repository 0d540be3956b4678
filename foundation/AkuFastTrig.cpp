// Table trigonometry (see AkuFastTrig.h). A look-up is one multiplication, one rounding,
// a mask and one read; the largest angle error is half a table step, pi/n radians. The
// table is read-only once built, so any number of threads may look up at once.
#include "foundation/AkuFastTrig.h"

#include <cmath>
#include <numbers>

#include "foundation/Globals.h"
#include "foundation/MathChecks.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"

std::unique_ptr<Ctrigonom> gTrig;

namespace {

constexpr int32_t kLargestTable = 32768;

// A full turn in extended precision: the step and the factor are quotients of it, each
// rounded to double once.
constexpr long double kFullTurn = 2.0L * std::numbers::pi_v<long double>;

// 2^63: scaled angles from here on (and NaN) have no 64-bit index.
constexpr double kIndexLimit = 9223372036854775808.0;

// The size a parameter value gives, or 0 for a table that is off.
int32_t TableSize(int32_t n)
{
    if (n <= 0)
        return 0;
    if ((n & (n - 1)) != 0)
        throw ERangeError(Format(msg1013, {n}));
    if (n > kLargestTable)
        throw ERangeError(Format(msg1014, {n}));
    // With fewer than 4 entries the quarter index is 0: sine and cosine would read the same
    // entry, and the exact values of the quarter turns would all land on entry 0 (the
    // original then answered FastSin(0) = -1). Such tables run with the exact functions.
    if (n < 4)
        return 0;
    return n;
}

} // namespace

Ctrigonom::Ctrigonom(int32_t n) : Ctrigonom(TableSize(n), CheckedSize{})
{
    if (mSize == 0)
        LogWarning(gWarnCountRemaining, msg1012.Text());
}

Ctrigonom::Ctrigonom(int32_t size, CheckedSize)
    : mFactor(size > 0 ? static_cast<double>(size / kFullTurn) : 1.0),
      mStep(size > 0 ? static_cast<double>(kFullTurn / size) : 1.0),
      mSize(size),
      mQuarter(size / 4),
      mMask(static_cast<uint16_t>(size > 0 ? size - 1 : 0)),
      mTable(static_cast<std::size_t>(size), 0.0)
{
}

void Ctrigonom::MakeTable()
{
    if (mSize <= 0)
        return;
    for (int32_t i = 0; i < mSize; ++i)
        mTable[i] = static_cast<double>(std::sin(static_cast<long double>(i) * mStep));
    // The quarter turns exactly, so that sin(pi/2) is 1 and cos(pi) is -1 without a last bit
    // of error, and the tangent meets an exact 0 there.
    mTable[mQuarter] = 1.0;
    mTable[2 * mQuarter] = 0.0;
    mTable[3 * mQuarter] = -1.0;
}

uint16_t Ctrigonom::IndexOf(double t, const char* routine) const
{
    // The original rounded with the processor's integer store, which trapped for NaN and
    // for values beyond the 64-bit range; C++ would give an undefined index instead.
    if (!(t >= -kIndexLimit && t < kIndexLimit))
        ThrowMath(routine);
    // Halves to the even neighbour under the default rounding mode. The low 16 bits of the
    // two's complement, masked, are the index modulo n also for negative values.
    const int64_t k = std::llrint(t);
    return static_cast<uint16_t>(static_cast<uint16_t>(static_cast<uint64_t>(k)) & mMask);
}

double Ctrigonom::TableTan(uint16_t index, const char* routine) const
{
    const double cosine = mTable[(index + mQuarter) & mMask];
    // A quarter and three quarters of a turn: the original's division-by-zero trap.
    if (cosine == 0.0)
        ThrowMath(routine);
    return mTable[index] / cosine;
}

double Ctrigonom::FastSin(double angle) const
{
    if (mSize <= 0)
        return std::sin(angle);
    return mTable[IndexOf(angle * mFactor, "FastSin")];
}

double Ctrigonom::FastCos(double angle) const
{
    if (mSize <= 0)
        return std::cos(angle);
    return mTable[(IndexOf(angle * mFactor, "FastCos") + mQuarter) & mMask];
}

double Ctrigonom::FastTan(double angle) const
{
    if (mSize <= 0)
        return std::tan(angle);
    return TableTan(IndexOf(angle * mFactor, "FastTan"), "FastTan");
}

double Ctrigonom::VeryFastSin(double t) const
{
    if (mSize <= 0)
        return std::sin(t);
    return mTable[IndexOf(t, "VeryFastSin")];
}

double Ctrigonom::VeryFastCos(double t) const
{
    if (mSize <= 0)
        return std::cos(t);
    return mTable[(IndexOf(t, "VeryFastCos") + mQuarter) & mMask];
}

double Ctrigonom::VeryFastTan(double t) const
{
    if (mSize <= 0)
        return std::tan(t);
    return TableTan(IndexOf(t, "VeryFastTan"), "VeryFastTan");
}

const Ctrigonom& GlobalTrig(const char* routine)
{
    if (!gTrig)
        throw CAkuErr(msgErrInProc.Text() + routine + " (gTrig).");
    return *gTrig;
}
