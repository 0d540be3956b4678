// Nearest-grid-point table of w(z). The look-up trades accuracy for speed: single-precision
// entries and no interpolation (step 0.1 for the kernel's 2000 x 2000 table). The grid is
// filled in blocks on first use.

#include "acoustics/FastWofz.h"

#include <algorithm>
#include <cmath>

#include "foundation/Globals.h"
#include "foundation/MathChecks.h"
#include "acoustics/RunLog.h"
#include "acoustics/aku3.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"

std::unique_ptr<Cwofz> gWofz;

namespace {

// Beyond this the table would pass the 32-bit index range of every array of the system.
constexpr int32_t cMaxSize = 46340;

// The grid index nearest to a scaled coordinate; false when it is no number or beyond the
// 64-bit range, which the caller treats as outside the table.
bool GridIndex(double scaled, int64_t& index)
{
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.0e18)
        return false;
    index = static_cast<int64_t>(std::nearbyint(scaled));
    return true;
}

} // namespace

Cwofz::Cwofz(int32_t size)
{
    if (size <= 0) {
        RunLogWarning(gWarnCountRemaining, msg1099.Text());
        return;
    }
    if (size == 1 || size > cMaxSize)
        ThrowRange("Cwofz");
    mSize = size;
    mNre = size;
    mNim = size;
    mTable = std::make_unique_for_overwrite<Entry[]>(std::size_t(size) * std::size_t(size));
}

void Cwofz::MakeTable(const CC& zmin, const CC& zmax)
{
    mExactCount = 0;
    if (mSize == 0)
        return;
    const double dre = (zmax.re - zmin.re) / (mNre - 1);
    const double dim = (zmax.im - zmin.im) / (mNim - 1);
    if (!(dre > 0.0) || !(dim > 0.0) || !std::isfinite(dre) || !std::isfinite(dim))
        ThrowMath("Cwofz.MakeTable");
    mZmin = zmin;
    mZmax = zmax;
    mDre = dre;
    mDim = dim;
    mBlocksIm = (int64_t(mNim) + cBlockSide - 1) / cBlockSide;
    const int64_t blocks = ((int64_t(mNre) + cBlockSide - 1) / cBlockSide) * mBlocksIm;
    mBlockReady = std::make_unique<std::atomic<bool>[]>(std::size_t(blocks));
    for (int64_t b = 0; b < blocks; ++b)
        mBlockReady[std::size_t(b)].store(false, std::memory_order_relaxed);
    mBlockOnce = std::make_unique<std::once_flag[]>(std::size_t(blocks));
    mFilledBlocks = 0;
}

void Cwofz::FillBlock(int64_t r, int64_t s) const
{
    const int64_t r0 = r / cBlockSide * cBlockSide;
    const int64_t s0 = s / cBlockSide * cBlockSide;
    const int64_t r1 = std::min<int64_t>(r0 + cBlockSide, mNre);
    const int64_t s1 = std::min<int64_t>(s0 + cBlockSide, mNim);
    for (int64_t i = r0; i < r1; ++i) {
        for (int64_t j = s0; j < s1; ++j) {
            CC w;
            wofz(CC{mZmin.re + double(i) * mDre, mZmin.im + double(j) * mDim}, w);
            Entry& e = mTable[std::size_t(i) * std::size_t(mNim) + std::size_t(j)];
            e.re = static_cast<float>(w.re);
            e.im = static_cast<float>(w.im);
        }
    }
    ++mFilledBlocks;
}

const Cwofz::Entry& Cwofz::At(int64_t r, int64_t s) const
{
    const std::size_t block = std::size_t(r / cBlockSide * mBlocksIm + s / cBlockSide);
    std::atomic<bool>& ready = mBlockReady[block];
    if (!ready.load(std::memory_order_acquire)) {
        std::call_once(mBlockOnce[block], [this, r, s, &ready] {
            FillBlock(r, s);
            ready.store(true, std::memory_order_release);
        });
    }
    return mTable[std::size_t(r) * std::size_t(mNim) + std::size_t(s)];
}

void Cwofz::FastWofz(const CC& z, CC& w) const
{
    if (mSize != 0 && mDre > 0.0) {
        int64_t r = 0;
        int64_t s = 0;
        if (GridIndex((z.re - mZmin.re) / mDre, r) && GridIndex((z.im - mZmin.im) / mDim, s) &&
            r >= 0 && r < mNre && s >= 0 && s < mNim) {
            const Entry& e = At(r, s);
            w = CC{e.re, e.im};
            return;
        }
        ++mExactCount;
    }
    wofz(z, w);
}

void Cwofz::WriteLog() const
{
    const int64_t count = mExactCount.load();
    if (mSize > 0 && count != 0)
        RunLogLine(Format(msg1100, {static_cast<long long>(count)}));
}

void GlobalWofz(const CC& z, CC& w)
{
    if (gWofz)
        gWofz->FastWofz(z, w);
    else
        wofz(z, w);
}
