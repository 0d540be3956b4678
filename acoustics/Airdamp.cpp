// ISO 9613-1 air absorption. The formulas are evaluated into locals and committed only when
// every intermediate value is a finite number, which stands in for the original's trapped
// arithmetic faults (division by zero, invalid powers) at absurd temperatures or humidities.

#include "acoustics/Airdamp.h"

#include <cmath>
#include <initializer_list>

#include "acoustics/Freqs.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"

namespace {

constexpr double cPr = 101.325;   // reference pressure, kPa
constexpr double cT0 = 293.15;    // reference temperature, K
constexpr double cT01 = 273.16;   // triple-point temperature of water, K
// dB per neper as the system has always used it (20/ln 10 would be 8.68589).
constexpr double cDbPerNeper = 8.686;

bool AllFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace

CAir::CAir(const CFreqs& freqs) : mFreqs(freqs) {}

void CAir::Init(double hr, double tC, double pMbar)
{
    const auto fail = [tC]() { return CAkuErr(Format(msg1000, {tC})); };
    const double T = tC + 273.15;
    const double pa = pMbar / 10.0;
    if (!(T > 0.0) || pa == 0.0)
        throw fail();
    const double pRel = pa / cPr;
    const double C = -6.8346 * std::pow(cT01 / T, 1.261) + 4.6151;
    const double h = hr * std::pow(10.0, C) / pRel;
    const double oxygenDenominator = 0.391 + h;
    if (!AllFinite({pRel, C, h}) || oxygenDenominator == 0.0)
        throw fail();
    const double frO = pRel * (24.0 + 40400.0 * h * (0.02 + h) / oxygenDenominator);
    const double tRel = T / cT0;
    const double frN = pRel * std::pow(tRel, -0.5) *
                       (9.0 + 280.0 * h * std::exp(-4.17 * (std::pow(tRel, -1.0 / 3.0) - 1.0)));
    if (!AllFinite({frO, frN}) || frO == 0.0 || frN == 0.0)
        throw fail();

    const double classical = 1.84e-11 / pRel * std::sqrt(tRel);
    const double vibFactor = std::pow(tRel, -2.5);
    const double oxygen = 0.01275 * std::exp(-2239.1 / T);
    const double nitrogen = 0.1068 * std::exp(-3352.0 / T);
    AReal alpha(mFreqs.mF2.size());
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        const double f2 = mFreqs.mF2[i];
        alpha[i] = cDbPerNeper * f2 *
                   (classical + vibFactor * (oxygen / (frO + f2 / frO) + nitrogen / (frN + f2 / frN)));
        if (!std::isfinite(alpha[i]))
            throw fail();
    }

    mAlpha1m = std::move(alpha);
    mHumidity = hr;
    mTempK = T;
    mPressureKPa = pa;
    // The inverse of a speed of sound of 19.9864 * sqrt(T) m/s.
    mDelay1m = 0.05003396772 / std::sqrt(T);
    mInit = true;
}

AReal CAir::Get_(double d) const
{
    if (!mInit)
        throw CAkuErr(msg1001.Text());
    AReal result(mAlpha1m.size());
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i] = d * mAlpha1m[i];
    return result;
}

void AatmThrdCorrection(AReal& A)
{
    for (double& a : A) {
        // Above 200 dB the factor stays at its value there, where the fit ends.
        const double k = a < 200.0 ? 1.0053255 - 0.00122622 * a : 0.7600815;
        a = a * std::pow(k, 1.6);
    }
}
