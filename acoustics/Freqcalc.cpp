// Band grids, nominal frequencies, grid conversions and A-weighting. Grids are built from
// exact powers of two around 1 kHz; the index of a band is its distance from 1 kHz in
// bands, which keeps every table look-up an integer comparison.

#include "acoustics/Freqcalc.h"

#include <array>
#include <cmath>
#include <limits>

#include "foundation/MathChecks.h"

namespace {

// Nominal third-octave frequencies, index n = -19 .. 13 (12.5 Hz .. 20 kHz).
constexpr int cThrdFirst = -19;
constexpr std::array<double, 33> cNormFreqs = {
    12.5, 16,   20,   25,   31.5, 40,   50,   63,   80,    100,   125,
    160,  200,  250,  315,  400,  500,  630,  800,  1000,  1250,  1600,
    2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

// A-weighting of the third-octave bands, the same index (IEC 61672-1 at the nominal
// frequencies, rounded to 0.1 dB).
constexpr std::array<double, 33> cAwThrd = {
    -63.4, -56.7, -50.5, -44.7, -39.4, -34.6, -30.2, -26.2, -22.5, -19.1, -16.1,
    -13.4, -10.9, -8.6,  -6.6,  -4.8,  -3.2,  -1.9,  -0.8,  0.0,   0.6,   1.0,
    1.2,   1.3,   1.2,   1.0,   0.5,   -0.1,  -1.1,  -2.5,  -4.3,  -6.6,  -9.3};

// A-weighting of the octaves, index m = -6 .. 4 (16 Hz .. 16 kHz). These are the system's
// own octave values, not IEC 61672-1 at the octave centres; results depend on them as
// they stand.
constexpr int cOctFirst = -6;
constexpr std::array<double, 11> cAwOct = {-54.0, -37.8, -25.2, -15.6, -8.4, -3.2,
                                           0.0,   1.1,   0.9,   -1.2,  -6.3};

// The whole number nearest to x (halves to even) when x lies within `tolerance` of it and
// the number lies in first .. first + count - 1; its offset from `first` in `index`.
bool TableIndex(double x, double tolerance, int first, int count, int& index)
{
    if (!std::isfinite(x))
        return false;
    const double n = std::nearbyint(x);
    if (std::fabs(x - n) > tolerance || n < first || n > first + count - 1)
        return false;
    index = static_cast<int>(n) - first;
    return true;
}

// Nearest whole number of a finite value of moderate size (an octave number).
bool NearestOctave(double x, int64_t& n)
{
    if (!std::isfinite(x) || std::fabs(x) > 1e6)
        return false;
    n = static_cast<int64_t>(std::nearbyint(x));
    return true;
}

} // namespace

AReal CalcFreqs_(double fmin, double fmax, int32_t bandsPerOctave)
{
    const int32_t b = bandsPerOctave;
    if (b <= 0 || b % 2 == 0 || !(fmin >= 1.0))
        ThrowMath("CalcFreqs_");
    int64_t lo = 0;
    int64_t hi = 0;
    if (!NearestOctave(std::log2(fmin / 1000.0), lo) || !NearestOctave(std::log2(fmax / 1000.0), hi))
        ThrowMath("CalcFreqs_");
    if (lo >= 0 || hi <= 0)
        ThrowMath("CalcFreqs_");
    const int64_t m = (b - 1) / 2;
    const int64_t first = b * lo - m;
    const int64_t last = b * hi + m;
    const int64_t count = last - first + 1;
    if (count > std::numeric_limits<int32_t>::max())
        ThrowMath("CalcFreqs_");
    AReal f(static_cast<std::size_t>(count));
    for (int64_t k = first; k <= last; ++k)
        f[static_cast<std::size_t>(k - first)] =
            1000.0 * std::exp2(static_cast<double>(k) / static_cast<double>(b));
    return f;
}

double CalcNormFreq_(double f)
{
    int index = 0;
    if (!TableIndex(3.0 * std::log2(f / 1000.0), 0.2, cThrdFirst, int(cNormFreqs.size()), index))
        return std::numeric_limits<double>::quiet_NaN();
    return cNormFreqs[static_cast<std::size_t>(index)];
}

AReal CalcNormFreqs_(const AReal& f)
{
    // The ratio test also refuses a first frequency of 0 (the original's division trap)
    // and NaN.
    if (f.size() < 2 || !(f[0] != 0.0 && f[1] / f[0] >= 1.25))
        ThrowMath("CalcNormFreqs_");
    AReal result(f.size());
    for (std::size_t i = 0; i < f.size(); ++i)
        result[i] = CalcNormFreq_(f[i]);
    return result;
}

int32_t CountBandsPerOct_(const AReal& f)
{
    if (f.size() < 2 || f[0] == 0.0)
        ThrowMath("CountBandsPerOct_");
    const double r = std::pow(f.back() / f[0], 1.0 / static_cast<double>(f.size() - 1));
    // r = 1 would divide by ln 1 = 0 below; the original trapped there.
    if (!(r > 1.0 && r <= 2.0001))
        ThrowMath("CountBandsPerOct_");
    const double x = std::log(2.0) / std::log(r);
    const double n = std::nearbyint(x);
    // Frequencies a rounding step apart give whole numbers far beyond any count of bands;
    // they are refused before the conversion, which could not hold them.
    if (!(std::fabs(x - n) <= 0.01) || n > std::numeric_limits<int32_t>::max())
        ThrowMath("CountBandsPerOct_");
    return static_cast<int32_t>(n);
}

AReal FreqsChangeResolution_(const AReal& f, int32_t factor)
{
    const int64_t k = factor < 0 ? -int64_t{factor} : int64_t{factor};
    if (k % 2 == 0 || f.size() < 2)
        ThrowMath("FreqsChangeResolution_");
    const int32_t b = CountBandsPerOct_(f);
    if (b <= 0 || b % 2 == 0)
        ThrowMath("FreqsChangeResolution_");
    const std::size_t m = static_cast<std::size_t>((b - 1) / 2);
    const std::size_t last = f.size() - 1;
    if (m > last || !(f[m] < 1000.0) || !(f[last - m] > 1000.0))
        ThrowMath("FreqsChangeResolution_");
    const bool reduce = factor < 0;
    if (reduce && b % k != 0)
        ThrowMath("FreqsChangeResolution_");
    const int64_t newBands = reduce ? b / k : b * k;
    if (newBands > std::numeric_limits<int32_t>::max())
        ThrowMath("FreqsChangeResolution_");
    AReal result = CalcFreqs_(f[m], f[last - m], static_cast<int32_t>(newBands));
    const uint64_t expected = reduce ? f.size() / uint64_t(k) : f.size() * uint64_t(k);
    if ((reduce && f.size() % uint64_t(k) != 0) || result.size() != expected)
        ThrowMath("FreqsChangeResolution_");
    return result;
}

AReal ExpandResolution_(const AReal& v, int32_t factor, bool split)
{
    // A factor below 1 would make a negative or empty grid of a non-empty spectrum.
    if (factor < 1)
        ThrowMath("ExpandResolution_");
    AReal result(CheckedCount(int64_t(v.size()) * factor));
    for (std::size_t i = 0; i < result.size(); ++i) {
        const double value = v[i / std::size_t(factor)];
        result[i] = split ? value / factor : value;
    }
    return result;
}

AReal ReduceResolution_(const AReal& v, int32_t factor, bool sum)
{
    if (factor < 1 || v.size() % std::size_t(factor) != 0)
        ThrowMath("ReduceResolution_");
    const std::size_t k = std::size_t(factor);
    AReal result(v.size() / k);
    for (std::size_t j = 0; j < result.size(); ++j) {
        double total = 0.0;
        for (std::size_t i = j * k; i < j * k + k; ++i)
            total += v[i];
        result[j] = sum ? total : total / factor;
    }
    return result;
}

void ConvertResolution(const AReal& src, AReal& dst, bool energy)
{
    if (src.size() == dst.size()) {
        dst = src;
        return;
    }
    const bool expand = dst.size() > src.size();
    const std::size_t divisor = expand ? src.size() : dst.size();
    // An empty grid on either side is the original's integer division by zero.
    if (divisor == 0)
        ThrowMath("ConvertResolution");
    const std::size_t ratio = (expand ? dst.size() : src.size()) / divisor;
    if (ratio != 3 && ratio != 9 && ratio != 27)
        ThrowMath("ConvertResolution");
    dst = expand ? ExpandResolution_(src, int32_t(ratio), energy)
                 : ReduceResolution_(src, int32_t(ratio), energy);
}

AReal PowerSpecChangeResolution_(const AReal& v, int32_t factor, bool energy)
{
    if (factor < 0) {
        if (factor == std::numeric_limits<int32_t>::min())
            ThrowMath("ReduceResolution_");
        return ReduceResolution_(v, -factor, energy);
    }
    return ExpandResolution_(v, factor, energy);
}

AReal PowerSpecCollectBands_(const AReal& power, const AReal& lineFreqs, const AReal& bandFreqs,
                             bool sum)
{
    const int32_t b = CountBandsPerOct_(bandFreqs);
    // From a band's centre to its edges.
    const double h = std::exp2(0.5 / b);
    const double firstLower = bandFreqs[0] / h;
    if (lineFreqs.empty() || !(lineFreqs[0] <= firstLower) ||
        !(lineFreqs.back() * h >= bandFreqs.back()))
        ThrowMath("PowerSpecCollectBands_");
    std::size_t line = 0;
    while (line < lineFreqs.size() && !(lineFreqs[line] >= firstLower))
        ++line;
    if (line + 1 >= lineFreqs.size() || power.size() != lineFreqs.size() || bandFreqs.size() < 4 ||
        !(lineFreqs[line] < bandFreqs[0] * h))
        ThrowMath("PowerSpecCollectBands_");

    AReal result(bandFreqs.size());
    for (std::size_t band = 0; band < bandFreqs.size(); ++band) {
        // A line exactly on an edge belongs to the lower band.
        const double upper = bandFreqs[band] * h;
        if (line >= lineFreqs.size() || lineFreqs[line] > upper)
            ThrowMath("PowerSpecCollectBands_"); // the band would stay empty
        double total = 0.0;
        int64_t count = 0;
        while (line < lineFreqs.size() && lineFreqs[line] <= upper) {
            total += power[line];
            ++count;
            ++line;
        }
        result[band] = sum ? total : total / double(count);
    }
    return result;
}

double CalcAweightingOct_(double f)
{
    int index = 0;
    if (!TableIndex(std::log2(f / 1000.0), 0.2, cOctFirst, int(cAwOct.size()), index))
        ThrowMath("CalcAweightingOct_");
    return cAwOct[static_cast<std::size_t>(index)];
}

double CalcAweightingThrd_(double f)
{
    int index = 0;
    if (!TableIndex(3.0 * std::log2(f / 1000.0), 0.2, cThrdFirst, int(cAwThrd.size()), index))
        ThrowMath("CalcAweightingThrd_");
    return cAwThrd[static_cast<std::size_t>(index)];
}

AReal CalcAweightingOct_(const AReal& f)
{
    AReal result(f.size());
    for (std::size_t i = 0; i < f.size(); ++i)
        result[i] = CalcAweightingOct_(f[i]);
    return result;
}

AReal CalcAweightingThrd_(const AReal& f)
{
    AReal result(f.size());
    for (std::size_t i = 0; i < f.size(); ++i)
        result[i] = CalcAweightingThrd_(f[i]);
    return result;
}

AReal CalcAweighting_(const AReal& f)
{
    switch (CountBandsPerOct_(f)) {
    case 1:
        return CalcAweightingOct_(f);
    case 3:
        return CalcAweightingThrd_(f);
    default:
        ThrowMath("CalcAweighting_");
    }
}
