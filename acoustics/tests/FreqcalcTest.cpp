// Tests of the band-grid routines: exact and nominal frequencies, bands per octave, grid
// changes, conversions, line-spectrum collection and A-weighting (against the IEC 61672-1
// formula evaluated here).

#include "acoustics/Freqcalc.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "base/Exceptions.h"

namespace {

// IEC 61672-1, annex E: the A-weighting at frequency f, normalised to 0 dB at 1 kHz.
double IecAweighting(double f)
{
    const double f1 = 20.598997, f2 = 107.65265, f3 = 737.86223, f4 = 12194.217;
    // Unnormalised response. The f1 and f4 terms stand outside the root because they count twice,
    // the f2 and f3 terms once.
    auto ra = [&](double x) {
        const double x2 = x * x;
        return f4 * f4 * x2 * x2 /
               ((x2 + f1 * f1) * std::sqrt((x2 + f2 * f2) * (x2 + f3 * f3)) * (x2 + f4 * f4));
    };
    return 20.0 * std::log10(ra(f)) - 20.0 * std::log10(ra(1000.0));
}

struct GridRow {
    const char* name;
    double fmin, fmax;
    int32_t bands;
    std::size_t count;
    double first, last;
};

TEST(FreqcalcTest, GridsOfTheRun)
{
    // The limits are approximate: 10079 lies just below the last third octave, 10079.37, and
    // 22.965 just above the first ninth octave, 22.9646, yet both points belong to the grid. The
    // counts follow from the span: 31.25 doubled eight times is 8000, which makes 9 octaves.
    const GridRow rows[] = {
        {"octaves", 31.25, 8000, 1, 9, 31.25, 8000},
        {"third octaves", 24.803, 10079, 3, 27, 24.8031, 10079.37},
        {"extended third octaves", 12.4015, 10079, 3, 30, 12.4016, 10079.37},
        {"ninth octaves", 22.965, 10886, 9, 81, 22.9646, 10886.32},
        {"27th octaves", 22.383, 11169, 27, 243, 22.3826, 11169.41},
    };
    for (const GridRow& row : rows) {
        SCOPED_TRACE(row.name);
        const AReal f = CalcFreqs_(row.fmin, row.fmax, row.bands);
        // Has to be fatal, because front() and back() on an empty array are undefined.
        ASSERT_EQ(f.size(), row.count);
        // The table gives four to six significant digits.
        EXPECT_NEAR(f.front(), row.first, 1e-4);
        EXPECT_NEAR(f.back(), row.last, 1e-2);
    }
    // Octaves double exactly; 1 kHz is a grid point.
    const AReal oct = CalcFreqs_(31.25, 8000, 1);
    EXPECT_EQ(oct[5], 1000.0);
    EXPECT_EQ(oct[0], 31.25);
}

TEST(FreqcalcTest, GridFailures)
{
    struct Row {
        const char* name;
        double fmin, fmax;
        int32_t bands;
    } rows[] = {
        {"grid ending below 1 kHz", 100, 500, 3},
        {"even bands", 24.803, 10079, 2},
        {"no bands", 24.803, 10079, 0},
        {"negative bands", 24.803, 10079, -3},
        {"fmin below 1 Hz", 0.5, 10079, 3},
        {"fmin NaN", std::nan(""), 10079, 3},
        {"fmax infinite", 24.8, std::numeric_limits<double>::infinity(), 3},
        {"starting above 1 kHz", 1500, 8000, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_THROW(CalcFreqs_(row.fmin, row.fmax, row.bands), EMathError);
    }
    // The first row of the table already checks that this call throws; here it is the message,
    // which names the routine, that matters.
    try {
        CalcFreqs_(100, 500, 3);
    } catch (const EMathError& e) {
        EXPECT_EQ(std::string(e.what()), "Fehler in der Routine: CalcFreqs_.");
    }
}

TEST(FreqcalcTest, NominalFrequencies)
{
    struct Row {
        const char* name;
        double f, expected;
    } rows[] = {
        {"1040 Hz within 0.2", 1040, 1000},
        {"exact 25 Hz band", 24.8, 25},
        {"exact 10 kHz band", 10079, 10000},
        {"lowest", 12.4, 12.5},
        {"highest", 20158, 20000},
        {"octave 31.25", 31.25, 31.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CalcNormFreq_(row.f), row.expected);
    }
    // NaN is not equal to itself, so these need isnan and not EXPECT_EQ. A single frequency
    // without a match gives NaN, while the array form further down throws.
    EXPECT_TRUE(std::isnan(CalcNormFreq_(1050)));   // x = 0.211
    EXPECT_TRUE(std::isnan(CalcNormFreq_(25000)));  // beyond 20 kHz
    EXPECT_TRUE(std::isnan(CalcNormFreq_(0)));
    EXPECT_TRUE(std::isnan(CalcNormFreq_(-5)));
    EXPECT_TRUE(std::isnan(CalcNormFreq_(std::nan(""))));

    const AReal norm = CalcNormFreqs_(CalcFreqs_(24.803, 10079, 3));
    EXPECT_EQ(norm.front(), 25);
    // The grid starts 16 third octaves below 1 kHz, which puts 1000 at index 16.
    EXPECT_EQ(norm[16], 1000);
    EXPECT_EQ(norm.back(), 10000);
    // Ninth octaves are too fine for nominal frequencies.
    EXPECT_THROW(CalcNormFreqs_(CalcFreqs_(22.965, 10886, 9)), EMathError);
    EXPECT_THROW(CalcNormFreqs_(AReal{1000}), EMathError);
    EXPECT_THROW(CalcNormFreqs_(AReal{0, 1000}), EMathError);
}

// The count follows from the ratio r of neighbouring frequencies as 1 / log2(r), and it has to
// come out close to a whole number of at least 1. A ratio of 2 gives 1 band, 1.5 gives 1.71 and 3
// gives 0.63, so the last two are refused.
TEST(FreqcalcTest, BandsPerOctave)
{
    EXPECT_EQ(CountBandsPerOct_(CalcFreqs_(31.25, 8000, 1)), 1);
    EXPECT_EQ(CountBandsPerOct_(CalcFreqs_(24.803, 10079, 3)), 3);
    EXPECT_EQ(CountBandsPerOct_(CalcFreqs_(22.383, 11169, 27)), 27);
    EXPECT_EQ(CountBandsPerOct_(AReal{1000, 2000}), 1);
    EXPECT_THROW(CountBandsPerOct_(AReal{1000}), EMathError);
    EXPECT_THROW(CountBandsPerOct_(AReal{1000, 1000}), EMathError);  // r = 1
    EXPECT_THROW(CountBandsPerOct_(AReal{1000, 3000}), EMathError);  // wider than an octave
    EXPECT_THROW(CountBandsPerOct_(AReal{1000, 1500}), EMathError);  // 1.71 bands
    EXPECT_THROW(CountBandsPerOct_(AReal{0, 1500}), EMathError);
    // Two frequencies one rounding step apart: about 3e15 bands per octave, a whole number
    // that no 32-bit count can hold.
    EXPECT_THROW(CountBandsPerOct_(AReal{1000, std::nextafter(1000.0, 2000.0)}), EMathError);
}

TEST(FreqcalcTest, ResolutionChanges)
{
    const AReal third = CalcFreqs_(24.803, 10079, 3);
    // A positive factor refines the grid and a negative one coarsens it. Each third octave becomes
    // three ninths around the old centre, so the first new point lies a ninth octave lower:
    // 24.8031 * 2^(-1/9) = 22.9646.
    const AReal ninth = FreqsChangeResolution_(third, 3);
    ASSERT_EQ(ninth.size(), 81u);
    EXPECT_NEAR(ninth[0], 22.9646, 1e-4);
    const AReal back = FreqsChangeResolution_(ninth, -3);
    ASSERT_EQ(back.size(), 27u);
    EXPECT_DOUBLE_EQ(back[0], third[0]);
    EXPECT_EQ(FreqsChangeResolution_(third, -3).size(), 9u);
    EXPECT_EQ(FreqsChangeResolution_(third, 9).size(), 243u);
    // An even factor would leave no new band on the old centre, and 0 has no meaning as a factor.
    EXPECT_THROW(FreqsChangeResolution_(third, 2), EMathError);
    EXPECT_THROW(FreqsChangeResolution_(third, 0), EMathError);
    EXPECT_THROW(FreqsChangeResolution_(ninth, -5), EMathError);  // 9 not a multiple of 5
    EXPECT_THROW(FreqsChangeResolution_(AReal{1000}, 3), EMathError);
}

TEST(FreqcalcTest, ExpandAndReduce)
{
    const AReal v{3, 6};
    // With true the values are powers, and the total is kept: 3 is split into 1, 1, 1. With false
    // they are level-like quantities and are repeated as they are.
    EXPECT_EQ(ExpandResolution_(v, 3, true), (AReal{1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(ExpandResolution_(v, 3, false), (AReal{3, 3, 3, 6, 6, 6}));
    EXPECT_THROW(ExpandResolution_(v, 0, false), EMathError);
    EXPECT_THROW(ExpandResolution_(v, -3, false), EMathError);

    const AReal w{1, 2, 3, 4, 5, 6};
    // Reducing mirrors this: with true the group 1, 2, 3 is summed to 6, with false it is averaged
    // to 2. The number of values has to be a multiple of the factor, so six values cannot be
    // reduced by 4.
    EXPECT_EQ(ReduceResolution_(w, 3, true), (AReal{6, 15}));
    EXPECT_EQ(ReduceResolution_(w, 3, false), (AReal{2, 5}));
    EXPECT_THROW(ReduceResolution_(w, 4, true), EMathError);
    EXPECT_THROW(ReduceResolution_(w, 0, true), EMathError);

    // The sign selects the direction: -3 reduces by 3, and +3 expands by 3.
    EXPECT_EQ(PowerSpecChangeResolution_(w, -3, true), (AReal{6, 15}));
    EXPECT_EQ(PowerSpecChangeResolution_(v, 3, true), (AReal{1, 1, 1, 2, 2, 2}));
}

TEST(FreqcalcTest, ConvertResolution)
{
    AReal src(81);
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = double(i);
    // The size of dst is an input: it fixes the target resolution, so the caller has to set it
    // before the call. 81 to 27 means groups of three.
    AReal dst(27);
    ConvertResolution(src, dst, false);
    ASSERT_EQ(dst.size(), 27u);
    for (std::size_t j = 0; j < dst.size(); ++j)
        EXPECT_DOUBLE_EQ(dst[j], double(3 * j + 1));  // mean of 3j, 3j+1, 3j+2

    AReal wrong(30);
    EXPECT_THROW(ConvertResolution(src, wrong, false), EMathError);  // 81 div 30 = 2

    AReal same(3);
    ConvertResolution(AReal{1, 2, 3}, same, false);
    EXPECT_EQ(same, (AReal{1, 2, 3}));

    // A target longer than the source expands: 9 values from 3 is a factor of 3, and with true
    // each power is divided by it, so 9 becomes 3, 3, 3.
    AReal fine(9);
    ConvertResolution(AReal{9, 18, 27}, fine, true);
    EXPECT_EQ(fine, (AReal{3, 3, 3, 6, 6, 6, 9, 9, 9}));

    AReal empty;
    EXPECT_THROW(ConvertResolution(AReal{1, 2, 3}, empty, false), EMathError);
    AReal some(3);
    EXPECT_THROW(ConvertResolution(AReal{}, some, false), EMathError);
}

TEST(FreqcalcTest, CollectLinesIntoBands)
{
    // Octave bands 125 .. 1000 Hz (as in a 31.25..8000 grid, cut): lines every 10 Hz from
    // 80 Hz, each of power 1. The band edges are centre / sqrt 2 and centre * sqrt 2.
    const AReal bands{125, 250, 500, 1000};
    AReal lines, power;
    // Steps of 10 are exact in double, so the loop ends on 1500 precisely and gives 143 lines.
    for (double f = 80; f <= 1500; f += 10) {
        lines.push_back(f);
        power.push_back(1.0);
    }
    // The sums come to 133 of the 143 lines. The line at 80 Hz and the nine from 1420 to 1500 Hz
    // lie outside the outer band edges and are not counted.
    const AReal sums = PowerSpecCollectBands_(power, lines, bands, true);
    // Band 125: lines 90 .. 170 (88.4 .. 176.8), band 250: 180 .. 350, band 500: 360 .. 700,
    // band 1000: 710 .. 1410.
    EXPECT_EQ(sums, (AReal{9, 18, 35, 71}));
    const AReal means = PowerSpecCollectBands_(power, lines, bands, false);
    EXPECT_EQ(means, (AReal{1, 1, 1, 1}));

    // Lines that do not reach the first band's lower edge, or stop short of the last band.
    AReal shortLines(lines.begin() + 2, lines.end());
    AReal shortPower(power.begin() + 2, power.end());
    EXPECT_THROW(PowerSpecCollectBands_(shortPower, shortLines, bands, true), EMathError);
    // The last line at 800 Hz lies inside the 1000 Hz band but short of its upper edge of 1414 Hz.
    const AReal fewLines{80, 100, 800};
    EXPECT_THROW(PowerSpecCollectBands_(AReal{1, 1, 1}, fewLines, bands, true), EMathError);
    EXPECT_THROW(PowerSpecCollectBands_(AReal{1, 1}, lines, bands, true), EMathError);
    EXPECT_THROW(PowerSpecCollectBands_(power, lines, AReal{250, 500, 1000}, true), EMathError);
}

TEST(FreqcalcTest, AweightingAgreesWithIecFormula)
{
    // IEC 61672-1 tabulates the weighting at the base-10 exact frequencies 1000 * 10^(n/10),
    // rounded to 0.1 dB; band n of the base-2 grid is within 0.2 third octaves of it.
    const AReal f = CalcFreqs_(12.4015, 10079, 3);
    for (std::size_t i = 0; i < f.size(); ++i) {
        // The extended grid starts 19 third octaves below 1 kHz, so index 19 is n = 0.
        const int n = int(i) - 19;
        SCOPED_TRACE(n);
        // The tolerance is half of the last tabulated digit, 0.1 dB; the tiny addition absorbs
        // rounding in the arithmetic.
        EXPECT_NEAR(CalcAweightingThrd_(f[i]), IecAweighting(1000 * std::pow(10.0, n / 10.0)),
                    0.05 + 1e-9);
    }
    // Band n = 13, the highest one, lies above the end of the grid used in the loop and is checked
    // separately.
    EXPECT_NEAR(CalcAweightingThrd_(20158.7), IecAweighting(1000 * std::pow(10.0, 1.3)), 0.05 + 1e-9);
    const AReal aw = CalcAweighting_(CalcFreqs_(24.803, 10079, 3));
    ASSERT_EQ(aw.size(), 27u);
    EXPECT_EQ(aw.front(), -44.7);
    EXPECT_EQ(aw.back(), -2.5);
    const AReal awOct = CalcAweighting_(CalcFreqs_(31.25, 8000, 1));
    EXPECT_EQ(awOct, (AReal{-37.8, -25.2, -15.6, -8.4, -3.2, 0.0, 1.1, 0.9, -1.2}));
    // Both frequencies lie one octave outside the nine-band grid above, so they are asked for
    // directly.
    EXPECT_EQ(CalcAweightingOct_(16000), -6.3);
    EXPECT_EQ(CalcAweightingOct_(15.625), -54.0);
}

TEST(FreqcalcTest, AweightingFailures)
{
    // log2(1.2) is 0.26 octaves, too far from the 1000 Hz centre. Unlike CalcNormFreq_, which
    // returns NaN, the weighting functions throw when no band matches.
    EXPECT_THROW(CalcAweightingOct_(1200.0), EMathError);    // 0.26 octaves off
    EXPECT_THROW(CalcAweightingOct_(32000.0), EMathError);
    EXPECT_THROW(CalcAweightingThrd_(1050.0), EMathError);
    EXPECT_THROW(CalcAweightingThrd_(25000.0), EMathError);
    EXPECT_THROW(CalcAweightingThrd_(0.0), EMathError);
    // Weightings exist for octaves and third octaves; a ninth-octave grid is refused as a whole.
    EXPECT_THROW(CalcAweighting_(CalcFreqs_(22.965, 10886, 9)), EMathError);
    try {
        CalcAweighting_(CalcFreqs_(22.965, 10886, 9));
    } catch (const EMathError& e) {
        EXPECT_EQ(std::string(e.what()), "Fehler in der Routine: CalcAweighting_.");
    }
}

} // namespace
