// Complex error function, simple ground models and the radix-2 Fourier transform. w(z) follows
// W. Gautschi, "Efficient computation of the complex error function", SIAM J. Numer. Anal. 7
// (1970): a Laplace continued fraction, inside a region around the origin combined with a
// truncated Taylor series, and the reflection w(-z) = 2 exp(-z^2) - w(z) for Im z < 0.

#include "acoustics/aku3.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "foundation/AkuFastTrig.h"
#include "foundation/MathChecks.h"

namespace {

// The sine from the global table when the run has one, else the library function.
double TableSin(double x)
{
    return gTrig ? gTrig->FastSin(x) : std::sin(x);
}

bool IsPowerOfTwo(int64_t n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// The ISO 9613-2 functions a' .. d' of the height h (metres) and projected distance dp.
double DistanceTerm(double dp)
{
    return 1.0 - std::exp(-dp / 50.0);
}
double APrime(double h, double dp)
{
    return 1.5 + 3.0 * std::exp(-0.12 * (h - 5.0) * (h - 5.0)) * DistanceTerm(dp) +
           5.7 * std::exp(-0.09 * h * h) * (1.0 - std::exp(-2.8e-6 * dp * dp));
}
double BPrime(double h, double dp)
{
    return 1.5 + 8.6 * std::exp(-0.09 * h * h) * DistanceTerm(dp);
}
double CPrime(double h, double dp)
{
    return 1.5 + 14.0 * std::exp(-0.46 * h * h) * DistanceTerm(dp);
}
double DPrime(double h, double dp)
{
    return 1.5 + 5.0 * std::exp(-0.9 * h * h) * DistanceTerm(dp);
}

// The octave rows of ISO 9613-2, table 3, chosen by frequency.
enum class IsoBand { Hz63, Hz125, Hz250, Hz500, Hz1000, Hz2000Up };

IsoBand IsoBandOf(double f)
{
    if (f < 89.1)
        return IsoBand::Hz63;
    if (f < 177.0)
        return IsoBand::Hz125;
    if (f < 354.0)
        return IsoBand::Hz250;
    if (f < 707.0)
        return IsoBand::Hz500;
    if (f < 1410.0)
        return IsoBand::Hz1000;
    return IsoBand::Hz2000Up;
}

// As or Ar of the standard for a region with ground factor G at height h.
double RegionAttenuation(IsoBand band, double G, double h, double dp)
{
    switch (band) {
    case IsoBand::Hz63:
        return -1.5;
    case IsoBand::Hz125:
        return -1.5 + G * APrime(h, dp);
    case IsoBand::Hz250:
        return -1.5 + G * BPrime(h, dp);
    case IsoBand::Hz500:
        return -1.5 + G * CPrime(h, dp);
    case IsoBand::Hz1000:
        return -1.5 + G * DPrime(h, dp);
    case IsoBand::Hz2000Up:
        break;
    }
    return -1.5 * (1.0 - G);
}

// Bit-reversal reordering of nn complex values (re, im pairs).
void BitReverse(AReal& data, int64_t nn)
{
    const int64_t n = 2 * nn;
    int64_t j = 0;
    for (int64_t i = 0; i < n; i += 2) {
        if (j > i) {
            std::swap(data[std::size_t(j)], data[std::size_t(i)]);
            std::swap(data[std::size_t(j + 1)], data[std::size_t(i + 1)]);
        }
        int64_t m = nn;
        while (m >= 2 && j >= m) {
            j -= m;
            m >>= 1;
        }
        j += m;
    }
}

// Frequency or time axis: k times the step for element k.
AReal Axis(std::size_t count, double step)
{
    AReal axis(count);
    for (std::size_t k = 0; k < count; ++k)
        axis[k] = double(k) * step;
    return axis;
}

// The step of the other domain, 1 / span, for the span of a whole record (n dt or n df).
double InverseOfSpan(double span, const char* routine)
{
    if (span == 0.0 || !std::isfinite(1.0 / span))
        ThrowMath(routine);
    return 1.0 / span;
}

} // namespace

void wofz(const CC& z, CC& w)
{
    const double x = z.re;
    const bool lowerHalf = z.im < 0.0;
    const double y = std::fabs(z.im);

    double h = 0.0;
    double h2 = 0.0;
    int capn = 0;
    int nu = 8;
    if (y < 4.29 && std::fabs(x) < 5.33) {
        const double s = (1.0 - y / 4.29) * std::sqrt(1.0 - x * x / 28.41);
        h = 1.6 * s;
        h2 = 2.0 * h;
        capn = static_cast<int>(std::nearbyint(23.0 * s)) + 6;
        nu = static_cast<int>(std::nearbyint(21.0 * s)) + 9;
    }
    double lambda = h > 0.0 ? std::pow(h2, capn) : 0.0;
    const bool series = h > 0.0 && lambda != 0.0;

    double rx = 0.0, ry = 0.0, sx = 0.0, sy = 0.0;
    for (int n = nu; n >= 0; --n) {
        const double tr = y + h + (n + 1) * rx;
        const double ti = x - (n + 1) * ry;
        const double c = 0.5 / (tr * tr + ti * ti);
        rx = c * tr;
        ry = c * ti;
        if (h > 0.0 && n <= capn) {
            const double t = lambda + sx;
            sx = rx * t - ry * sy;
            sy = ry * t + rx * sy;
            lambda = lambda / h2;
        }
    }

    constexpr double k = 1.12837916709551;  // 2/sqrt(pi)
    double re = series ? k * sx : k * rx;
    double im = series ? k * sy : k * ry;
    // On the real axis the real part is known in closed form.
    if (z.im == 0.0)
        re = std::exp(-x * x);
    if (lowerHalf) {
        const double a = 2.0 * std::exp(y * y - x * x);
        const double phi = 2.0 * x * y;
        re = a * std::cos(phi) - re;
        im = a * std::sin(phi) + im;
    }
    if (std::isfinite(x) && std::isfinite(z.im) && !(std::isfinite(re) && std::isfinite(im)))
        ThrowMath("wofz");
    w = CC{re, im};
}

void ground_effect_ISO9613(double hs, double hr, double dp, double Gs, double Gm, double Gr,
                           double f, double& A)
{
    const IsoBand band = IsoBandOf(f);
    const double as = RegionAttenuation(band, Gs, hs, dp);
    const double ar = RegionAttenuation(band, Gr, hr, dp);
    // q: the share of the middle region, none when source and receiver are close.
    const double near = 30.0 * (hs + hr);
    // dp = 0 lies beyond `near` only for heights below ground: the original's division trap.
    if (dp == 0.0 && near < 0.0)
        ThrowMath("ground_effect_ISO9613");
    const double q = dp <= near ? 0.0 : 1.0 - near / dp;
    const double am = band == IsoBand::Hz63 ? -3.0 * q : -3.0 * q * (1.0 - Gm);
    A = -(as + ar + am);
}

void ground_effect_KIVO(double h1, double h2, double d, double f, double& A)
{
    double g = 0.0;
    if (f >= 176.77669 && f < 707.0)
        g = 20.0;
    else if (f >= 707.0 && f < 1410.0)
        g = 10.0;
    const double denominator = (h1 + h2) / 2.0 + 1.0;
    if (denominator == 0.0)
        ThrowMath("ground_effect_KIVO");
    A = -(1.0 - std::exp(-d / 300.0)) * g / denominator;
}

void calculation_of_ground_impedance(double sigma, double f, CC& Z)
{
    if (!(sigma > 0.0) || !(f > 0.0))
        ThrowMath("calculation_of_ground_impedance");
    const double x = f / sigma;
    Z = CC{1.0 + 9.08 * std::pow(x, -0.75), 11.9 * std::pow(x, -0.73)};
    if (!std::isfinite(Z.re) || !std::isfinite(Z.im))
        ThrowMath("calculation_of_ground_impedance");
}

void calculation_of_plane_wave_ref_coef(double psi, const CC& Z, CC& R)
{
    const double s = TableSin(psi);
    const CC beta = Div_(1.0, Z);
    R = Div_(Sub_(s, beta), Sum_(s, beta));
}

void four1(AReal& data, int64_t nn, int isign)
{
    if (!IsPowerOfTwo(nn) || nn > (int64_t{1} << 30) || int64_t(data.size()) < 2 * nn)
        ThrowMath("four1");
    BitReverse(data, nn);
    const int64_t n = 2 * nn;
    int64_t mmax = 2;
    while (n > mmax) {
        const int64_t istep = 2 * mmax;
        // The twiddle recurrence starts from the exact sine: a sine table of N entries holds
        // these angles exactly only while mmax <= N/2, and rounds them to 0 beyond.
        const double theta = isign * (2.0 * std::numbers::pi / double(mmax));
        const double wtemp0 = std::sin(0.5 * theta);
        const double wpr = -2.0 * wtemp0 * wtemp0;
        const double wpi = std::sin(theta);
        double wr = 1.0;
        double wi = 0.0;
        for (int64_t m = 0; m < mmax; m += 2) {
            for (int64_t i = m; i < n; i += istep) {
                const std::size_t a = std::size_t(i);
                const std::size_t b = std::size_t(i + mmax);
                const double tempr = wr * data[b] - wi * data[b + 1];
                const double tempi = wr * data[b + 1] + wi * data[b];
                data[b] = data[a] - tempr;
                data[b + 1] = data[a + 1] - tempi;
                data[a] += tempr;
                data[a + 1] += tempi;
            }
            const double wtemp = wr;
            wr = wtemp * wpr - wi * wpi + wr;
            wi = wi * wpr + wtemp * wpi + wi;
        }
        mmax = istep;
    }
}

AC FastFourierTransformation(const AReal& samples)
{
    const int64_t n = int64_t(samples.size());
    if (!IsPowerOfTwo(n) || n < 4 || n > 1000000)
        ThrowMath("FastFourierTransformation");
    AReal data(std::size_t(2 * n), 0.0);
    for (int64_t j = 0; j < n; ++j)
        data[std::size_t(2 * j)] = samples[std::size_t(j)];
    four1(data, n, 1);
    const std::size_t half = std::size_t(n / 2);
    AC spectrum(half + 1);
    spectrum[0] = CC{data[0] / double(n), data[1] / double(n)};
    for (std::size_t k = 1; k <= half; ++k)
        spectrum[k] = CC{data[2 * k] / double(half), data[2 * k + 1] / double(half)};
    spectrum[half] = Mul_(0.5, spectrum[half]);
    return spectrum;
}

AC FastFourierTransformation(const AReal& samples, double dt, double& df)
{
    AC spectrum = FastFourierTransformation(samples);
    df = InverseOfSpan(double(samples.size()) * dt, "FastFourierTransformation");
    return spectrum;
}

AC FastFourierTransformation(const AReal& samples, double dt, AReal& freqs)
{
    double df = 0.0;
    AC spectrum = FastFourierTransformation(samples, dt, df);
    freqs = Axis(spectrum.size(), df);
    return spectrum;
}

AReal InverseFastFourierTransformation(const AC& spectrum)
{
    const int64_t m = int64_t(spectrum.size());
    const int64_t n = 2 * m - 2;
    if (!IsPowerOfTwo(n) || n > (int64_t{1} << 30))
        ThrowMath("InverseFastFourierTransformation");
    // The ends of the spectrum of real samples are real. A zero value (no mean) counts as
    // real, which the original's strict test refused.
    for (const CC* end : {&spectrum.front(), &spectrum.back()})
        if (!(std::fabs(end->im) <= std::fabs(end->re) * 1e-4))
            ThrowMath("InverseFastFourierTransformation");
    AReal data(std::size_t(2 * n), 0.0);
    for (int64_t k = 0; k < m; ++k) {
        const bool inner = k > 0 && k < m - 1;
        const CC v = inner ? Mul_(0.5, spectrum[std::size_t(k)]) : spectrum[std::size_t(k)];
        data[std::size_t(2 * k)] = v.re;
        data[std::size_t(2 * k + 1)] = v.im;
        if (inner) {
            // The conjugate-symmetric upper half.
            data[std::size_t(2 * (n - k))] = v.re;
            data[std::size_t(2 * (n - k) + 1)] = -v.im;
        }
    }
    four1(data, n, -1);
    AReal samples(static_cast<std::size_t>(n));
    for (int64_t j = 0; j < n; ++j)
        samples[std::size_t(j)] = data[std::size_t(2 * j)];
    return samples;
}

AReal InverseFastFourierTransformation(const AC& spectrum, double df, double& dt)
{
    AReal samples = InverseFastFourierTransformation(spectrum);
    dt = InverseOfSpan(double(2 * spectrum.size() - 2) * df, "InverseFastFourierTransformation");
    return samples;
}

AReal InverseFastFourierTransformation(const AC& spectrum, double df, AReal& times)
{
    double dt = 0.0;
    AReal samples = InverseFastFourierTransformation(spectrum, df, dt);
    times = Axis(samples.size(), dt);
    return samples;
}
