// Tests of the complex error function against independent evaluations written here (the
// Taylor series of w(z) in extended precision, and the Laplace continued fraction far from
// the origin), of the simple ground models and of the Fourier transform pair.

#include "acoustics/aku3.h"

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "base/Exceptions.h"

namespace {

using Cld = std::complex<long double>;

// w(z) = sum over n of (iz)^n / Gamma(n/2 + 1): the entire function's Taylor series. Its
// terms grow to about exp(|z|^2) before they fall, so long double keeps 1e-10 accuracy for
// |z| up to about 4.
Cld TaylorW(Cld z)
{
    const Cld iz = Cld(0, 1) * z;
    const Cld iz2 = iz * iz;
    Cld even = 1;  // (iz)^n / Gamma(n/2 + 1) for even n
    Cld odd = iz * (2.0L / std::sqrt(std::numbers::pi_v<long double>));  // for odd n
    Cld sum = even + odd;
    for (int n = 0; n < 400; n += 2) {
        even *= iz2 / ((n + 2) / 2.0L);
        odd *= iz2 / ((n + 3) / 2.0L);
        sum += even + odd;
        if (std::abs(even) + std::abs(odd) < 1e-22L * std::abs(sum) && n > 4 * std::norm(z))
            break;
    }
    return sum;
}

// The Laplace continued fraction w(z) = (i/sqrt(pi)) / (z - (1/2)/(z - 1/(z - (3/2)/...)))
// for Im z > 0, accurate far from the origin.
Cld ContinuedFractionW(Cld z)
{
    Cld tail = z;
    for (int k = 200; k >= 1; --k)
        tail = z - (k / 2.0L) / tail;
    return Cld(0, 1) / std::sqrt(std::numbers::pi_v<long double>) / tail;
}

void ExpectW(double x, double y, Cld expected, double tolerance)
{
    SCOPED_TRACE(testing::Message() << "z = " << x << " + " << y << "i");
    CC w;
    wofz(CC{x, y}, w);
    EXPECT_NEAR(w.re, double(expected.real()), tolerance);
    EXPECT_NEAR(w.im, double(expected.imag()), tolerance);
}

TEST(aku3Test, WofzInAllQuadrants)
{
    // Points inside Gautschi's series region, in its continued-fraction region, on both
    // axes and in all four quadrants.
    const double points[][2] = {
        {1, 1},     {0.5, 0},   {2, -1},    {-1.5, 2},  {-2, -1.5}, {0.3, -2.5},
        {3, 0.2},   {-0.7, 0.4}, {4.5, 1},  {-5, -0.3}, {0, 3},     {0, -1},
        {5.5, 0.5}, {-3, 4.5},  {1e-3, 1e-3}, {2.5, -0.1},
    };
    for (const auto& p : points)
        ExpectW(p[0], p[1], TaylorW(Cld(p[0], p[1])), 1e-6);
    // Far out, only the continued fraction is usable as reference.
    const double farPoints[][2] = {{-6, 0.5}, {8, 3}, {-20, 10}, {0.5, 12}, {100, 1}};
    for (const auto& p : farPoints)
        ExpectW(p[0], p[1], ContinuedFractionW(Cld(p[0], p[1])), 1e-6);
}

TEST(aku3Test, WofzTypicalValues)
{
    CC w;
    wofz(CC{0, 0}, w);
    EXPECT_EQ(w.re, 1.0);
    EXPECT_NEAR(w.im, 0.0, 1e-12);
    // The figures the system's documentation quotes (5 decimals).
    ExpectW(1, 1, Cld(0.30474, 0.20822), 5e-6);
    ExpectW(0.5, 0, Cld(0.77880, 0.47893), 5e-6);
    ExpectW(2, -1, Cld(-0.20533, 0.14686), 5e-6);
    ExpectW(-6, 0.5, Cld(0.00812, -0.09469), 5e-6);
    // On the real axis the real part is exp(-x^2) exactly.
    for (double x : {0.25, 1.0, 3.0, 6.0, -7.5}) {
        wofz(CC{x, 0}, w);
        EXPECT_EQ(w.re, std::exp(-x * x));
    }
}

TEST(aku3Test, WofzOverflowIsAMathError)
{
    CC w;
    EXPECT_THROW(wofz(CC{0, -30}, w), EMathError);
    // NaN arguments give NaN, no exception.
    wofz(CC{std::nan(""), 1}, w);
    EXPECT_TRUE(std::isnan(w.re));
}

TEST(aku3Test, GroundImpedanceAndPlaneWave)
{
    CC Z;
    calculation_of_ground_impedance(200, 1000, Z);
    EXPECT_NEAR(Z.re, 3.7156, 5e-5);
    EXPECT_NEAR(Z.im, 3.6754, 5e-5);
    EXPECT_THROW(calculation_of_ground_impedance(0, 1000, Z), EMathError);
    EXPECT_THROW(calculation_of_ground_impedance(200, -1, Z), EMathError);

    CC R;
    calculation_of_plane_wave_ref_coef(std::numbers::pi / 2, Z, R);
    EXPECT_NEAR(R.re, 0.7362, 5e-5);
    EXPECT_NEAR(R.im, 0.2056, 5e-5);
    calculation_of_plane_wave_ref_coef(0.0, Z, R);
    EXPECT_NEAR(R.re, -1.0, 1e-12);
    EXPECT_NEAR(R.im, 0.0, 1e-12);
    EXPECT_THROW(calculation_of_plane_wave_ref_coef(0.3, CC{0, 0}, R), EMathError);
}

TEST(aku3Test, IsoGroundEffect)
{
    struct Row {
        const char* name;
        double hs, hr, dp, Gs, Gm, Gr, f, expected;
    } rows[] = {
        // 63 Hz: As = Ar = -1.5; q = 1 - 30*3/1000 = 0.91, Am = -2.73.
        {"63 Hz", 1, 2, 1000, 1, 1, 1, 63, 1.5 + 1.5 + 2.73},
        // Hard ground from 2 kHz on: As = Ar = -1.5, Am = -3q.
        {"hard 4 kHz", 1, 2, 1000, 0, 0, 0, 4000, 1.5 + 1.5 + 2.73},
        // Porous ground at 2 kHz: As = Ar = Am = 0.
        {"porous 2 kHz", 1, 2, 1000, 1, 1, 1, 2000, 0.0},
        // Close pair: q = 0.
        {"close 63 Hz", 5, 5, 100, 1, 1, 1, 63, 3.0},
        // 500 Hz: c'(h) = 1.5 + 14 e^(-0.46 h^2)(1 - e^(-dp/50)).
        {"500 Hz", 1, 1, 30, 1, 0.5, 0, 500,
         -(-1.5 + 1.5 + 14 * std::exp(-0.46) * (1 - std::exp(-0.6))) + 1.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        double A = 0;
        ground_effect_ISO9613(row.hs, row.hr, row.dp, row.Gs, row.Gm, row.Gr, row.f, A);
        EXPECT_NEAR(A, row.expected, 1e-9);
    }
    // Heights below ground and no distance: q would divide by zero.
    double A = 0;
    EXPECT_THROW(ground_effect_ISO9613(-1, -1, 0, 1, 1, 1, 500, A), EMathError);
}

TEST(aku3Test, KivoGroundEffect)
{
    double A = 0;
    ground_effect_KIVO(1, 3, 300, 500, A);
    EXPECT_NEAR(A, -(1 - std::exp(-1.0)) * 20 / 3, 1e-12);
    ground_effect_KIVO(1, 3, 300, 1000, A);
    EXPECT_NEAR(A, -(1 - std::exp(-1.0)) * 10 / 3, 1e-12);
    ground_effect_KIVO(1, 3, 300, 176.7, A);
    EXPECT_EQ(A, 0.0);
    ground_effect_KIVO(1, 3, 300, 1410, A);
    EXPECT_EQ(A, 0.0);
    EXPECT_THROW(ground_effect_KIVO(-1, -1, 300, 500, A), EMathError);
}

TEST(aku3Test, FourierTransformPair)
{
    // 64 samples at 1 ms: a mean of 0.5, a cosine of amplitude 2 in bin 3 and a sine of
    // amplitude 1 in bin 10.
    const int n = 64;
    AReal samples(n);
    for (int j = 0; j < n; ++j)
        samples[j] = 0.5 + 2 * std::cos(2 * std::numbers::pi * 3 * j / n) +
                     std::sin(2 * std::numbers::pi * 10 * j / n);
    AReal freqs;
    const AC spectrum = FastFourierTransformation(samples, 0.001, freqs);
    ASSERT_EQ(spectrum.size(), 33u);
    EXPECT_NEAR(freqs[1], 1000.0 / 64, 1e-9);
    EXPECT_NEAR(spectrum[0].re, 0.5, 1e-12);
    EXPECT_NEAR(spectrum[3].re, 2.0, 1e-12);
    EXPECT_NEAR(std::hypot(spectrum[10].re, spectrum[10].im), 1.0, 1e-12);
    EXPECT_NEAR(std::hypot(spectrum[5].re, spectrum[5].im), 0.0, 1e-12);

    double dt = 0;
    const AReal back = InverseFastFourierTransformation(spectrum, freqs[1], dt);
    ASSERT_EQ(back.size(), samples.size());
    EXPECT_NEAR(dt, 0.001, 1e-15);
    for (int j = 0; j < n; ++j)
        EXPECT_NEAR(back[j], samples[j], 1e-12);

    // The Nyquist bin and a zero mean survive the round trip.
    AReal alternating(8);
    for (int j = 0; j < 8; ++j)
        alternating[j] = j % 2 ? -1.0 : 1.0;
    const AReal again = InverseFastFourierTransformation(FastFourierTransformation(alternating));
    for (int j = 0; j < 8; ++j)
        EXPECT_NEAR(again[j], alternating[j], 1e-12);
}

TEST(aku3Test, FourierTransformSizes)
{
    EXPECT_THROW(FastFourierTransformation(AReal(2)), EMathError);
    EXPECT_THROW(FastFourierTransformation(AReal(12)), EMathError);
    EXPECT_THROW(FastFourierTransformation(AReal(1 << 20)), EMathError);
    EXPECT_EQ(FastFourierTransformation(AReal(4)).size(), 3u);
    EXPECT_THROW(InverseFastFourierTransformation(AC(4)), EMathError);  // n = 6
    EXPECT_THROW(InverseFastFourierTransformation(AC{}), EMathError);
    // The first value must be real.
    EXPECT_THROW(InverseFastFourierTransformation(AC{CC{1, 1}, CC{0, 0}, CC{1, 0}}), EMathError);
    AReal data(6);
    EXPECT_THROW(four1(data, 4, 1), EMathError);  // 4 complex values need 8 doubles
    EXPECT_THROW(four1(data, 3, 1), EMathError);
    // A step of 0 has no step in the other domain.
    double step = 0;
    EXPECT_THROW(FastFourierTransformation(AReal(4), 0.0, step), EMathError);
    EXPECT_THROW(InverseFastFourierTransformation(AC(3, CC{1, 0}), 0.0, step), EMathError);
}

} // namespace
