// Wall reflections, the sound field: the direct field of the point sources on the patches,
// the exchange between linked surfaces, the field gathered at the receivers, the band loop
// and the shortest reflection path. Coherent: complex pressure per patch; incoherent: energy.

#include <algorithm>
#include <cmath>

#include "acoustics/Freqs.h"
#include "foundation/AkuFastTrig.h"
#include "foundation/Log.h"
#include "kernel/common/ProgressCounter.h"
#include "kernel/engine/ReflectionsWalls.h"

namespace {

constexpr double cPi = 3.14159265358979323846;

// Coordinates are widened to double before the subtraction, so the difference of two large, nearly
// equal map coordinates is not rounded to single precision a second time.
double Dist(const CV3s& a, const CV3s& b)
{
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, dz = double(b.z) - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Sine and cosine of the phase through the shared table (exact when it is switched off).
void SinCos(double angle, double& s, double& c)
{
    // Without a table gTrig is null and the library functions take over, so callers need not check
    // it.
    if (gTrig) {
        s = gTrig->FastSin(angle);
        c = gTrig->FastCos(angle);
    } else {
        s = std::sin(angle);
        c = std::cos(angle);
    }
}

} // namespace

// Starts the chain of one band. It zeroes the fields that DirectFieldCoherent or
// DirectFieldIncoherent adds to, and works out the wave number k and the amplitude factor o for
// them. ExchangeBetweenSurfaces then carries on from cCurrent or eCurrent. The patches of this
// band must exist beforehand, because the arrays are filled at their present size and later
// indexed up to patchCount.
void CReflectionsWalls::DirectField(int32_t source, int32_t band, bool coherent)
{
    if (gDebugMark)
        gDebugMark->Increment();
    const double f = mFreqs.mF[static_cast<std::size_t>(band)];
    const double k = f * mFreqs.m2PiInvC;
    // Since o holds 1 / k, the product k * o used by both direct fields does not depend on the
    // frequency. Doubling k halves o.
    const double o = std::sqrt(2.0) * std::sqrt(1.2566370614359172e-11 / (k * k * 1.24 * mFreqs.mC));
    // The current field must start at zero because each visible point adds to it. The previous
    // field must be zero too: the first exchange sends current minus previous, which then is the
    // whole direct field.
    for (std::size_t i = 1; i < mSurf.size(); ++i) {
        flaeche_r& s = mSurf[i];
        if (coherent) {
            std::fill(s.cCurrent.begin(), s.cCurrent.end(), CCs{});
            std::fill(s.cPrevious.begin(), s.cPrevious.end(), CCs{});
        } else {
            std::fill(s.eCurrent.begin(), s.eCurrent.end(), 0.0f);
            std::fill(s.ePrevious.begin(), s.ePrevious.end(), 0.0f);
        }
    }
    // One factor per surface, indexed like mSurf. Factors already set for the same number of
    // surfaces are kept; on any other size they are all reset to 1, which leaves the field
    // unscaled.
    if (mSourceFactors.size() != mSurf.size())
        mSourceFactors.assign(mSurf.size(), 1.0);
    if (coherent)
        DirectFieldCoherent(source, band, mSourceFactors, o, k);
    else
        DirectFieldIncoherent(source, band, mSourceFactors, o, k);
}

// Adds, for each patch, the complex pressures of all points that see its surface, so their phases
// can reinforce or cancel each other. The cosine decides here whether a patch is lit but does not
// weight the amplitude, unlike in the incoherent field.
void CReflectionsWalls::DirectFieldCoherent(int32_t /*source*/, int32_t /*band*/,
                                            const AReal& factors, double o, double k)
{
    const double c = mFreqs.mC;
    for (std::size_t i = 1; i < mSurf.size(); ++i) {
        flaeche_r& s = mSurf[i];
        // The cosine is divided by the length of the normal, so the normal need not be a unit
        // vector.
        const double nn = std::sqrt(double(s.normal.x) * s.normal.x + double(s.normal.y) * s.normal.y +
                                    double(s.normal.z) * s.normal.z);
        for (std::size_t r = 1; r < mQ.size(); ++r) {
            // A point or surface that lies beyond the table counts as not visible, so an empty
            // table gives no direct field instead of a bad index.
            if (r >= mSrcVisible.size() || i >= mSrcVisible[r].size() || !mSrcVisible[r][i])
                continue;
            const RPointSourceEntry& P = mQ[r];
            for (int32_t p = 1; p <= s.patchCount; ++p) {
                const CV3s& q = s.patch[static_cast<std::size_t>(p)];
                const double vx = double(P.x) - q.x, vy = double(P.y) - q.y, vz = double(P.z) - q.z;
                double dist = std::sqrt(vx * vx + vy * vy + vz * vz);
                // A point exactly on the patch has no direction. It counts as straight in front,
                // which also avoids dividing by zero.
                const double cosine =
                    dist > 0 ? (s.normal.x * vx + s.normal.y * vy + s.normal.z * vz) / (dist * nn) : 1;
                // Raised only after the cosine has used the true distance. From here on both
                // amplitude and phase take the raised value, which keeps 1 / dist bounded for a
                // point close to the wall.
                dist = std::max(dist, mMinDistCoherent);
                if (cosine < 0)
                    continue;
                // The weight and the surface factor are energy quantities, so a pressure amplitude
                // takes their square roots: a weight of 4 doubles the amplitude.
                const double a = std::sqrt(double(P.weight)) * o * k * 1.24 * c *
                                 std::sqrt(factors[i]) / (2 * cPi * dist);
                double sn = 0, cs = 0;
                // The phase falls with distance from a start of a quarter turn. At a quarter
                // wavelength k * dist is pi / 2, the angle is 0 and the contribution is purely
                // real.
                SinCos(cPi / 2 - k * dist, sn, cs);
                CCs& cur = s.cCurrent[static_cast<std::size_t>(p)];
                cur.re = static_cast<float>(cur.re + a * cs);
                cur.im = static_cast<float>(cur.im + a * sn);
            }
        }
    }
}

// Adds energies instead of pressures, so the points cannot cancel each other. The wave number
// drops out through k * k * o * o, which makes the result the same for every band as long as the
// factors are the same.
void CReflectionsWalls::DirectFieldIncoherent(int32_t /*source*/, int32_t /*band*/,
                                              const AReal& factors, double o, double k)
{
    const double c = mFreqs.mC;
    for (std::size_t i = 1; i < mSurf.size(); ++i) {
        flaeche_r& s = mSurf[i];
        const double nn = std::sqrt(double(s.normal.x) * s.normal.x + double(s.normal.y) * s.normal.y +
                                    double(s.normal.z) * s.normal.z);
        for (std::size_t r = 1; r < mQ.size(); ++r) {
            if (r >= mSrcVisible.size() || i >= mSrcVisible[r].size() || !mSrcVisible[r][i])
                continue;
            const RPointSourceEntry& P = mQ[r];
            for (int32_t p = 1; p <= s.patchCount; ++p) {
                const CV3s& q = s.patch[static_cast<std::size_t>(p)];
                const double vx = double(P.x) - q.x, vy = double(P.y) - q.y, vz = double(P.z) - q.z;
                double r2 = vx * vx + vy * vy + vz * vz;
                const double dist = std::sqrt(r2);
                const double cosine =
                    r2 > 0 ? (s.normal.x * vx + s.normal.y * vy + s.normal.z * vz) / (dist * nn) : 1;
                // Limits only the spreading term; the cosine keeps the true direction. With a
                // minimum of 2 m, a point 0.5 m away is spread as if r2 were 4.
                if (dist < mMinDistIncoherent)
                    r2 = mMinDistIncoherent * mMinDistIncoherent;
                // Grazing and rear incidence add nothing. The negated test also drops a cosine
                // that is not a number.
                if (!(cosine > 0))
                    continue;
                const double e = factors[i] * cosine *
                                 (k * k * o * o * P.weight * c / (4 * cPi) * 1.24) / (4 * cPi * r2);
                float& cur = s.eCurrent[static_cast<std::size_t>(p)];
                cur = static_cast<float>(cur + e);
            }
        }
    }
}

// Each iteration adds one more order of reflection. With D the direct field and K one exchange,
// current starts as D and previous as 0, so the first round gives D + KD. The second sends only
// the difference KD and gives D + KD + KKD. Sending the difference keeps orders already counted
// from being sent again. The result is left in cTotal or eTotal, which FieldAtReceivers reads.
void CReflectionsWalls::ExchangeBetweenSurfaces(bool coherent, double f)
{
    const double k = f * mFreqs.m2PiInvC;
    // Closes an iteration for one surface. Total holds only the newly received part until the
    // current field is added to it. Previous must take the current field before that is
    // overwritten by the new total.
    const auto finish = [&](flaeche_r& s) {
        for (int32_t p = 1; p <= s.patchCount; ++p) {
            const std::size_t q = static_cast<std::size_t>(p);
            if (coherent) {
                s.cTotal[q].re += s.cCurrent[q].re;
                s.cTotal[q].im += s.cCurrent[q].im;
                s.cPrevious[q] = s.cCurrent[q];
                s.cCurrent[q] = s.cTotal[q];
            } else {
                s.eTotal[q] += s.eCurrent[q];
                s.ePrevious[q] = s.eCurrent[q];
                s.eCurrent[q] = s.eTotal[q];
            }
        }
    };
    // Without iterations the direct field is the result. It has to be copied, because the
    // receivers read the totals and not the current field.
    if (mIterations < 1) {
        for (std::size_t i = 1; i < mSurf.size(); ++i) {
            flaeche_r& s = mSurf[i];
            s.cTotal = s.cCurrent;
            s.eTotal = s.eCurrent;
        }
        return;
    }
    for (int32_t it = 1; it <= mIterations; ++it) {
        for (std::size_t i = 1; i < mSurf.size(); ++i) {
            flaeche_r& s = mSurf[i];
            std::fill(s.cTotal.begin(), s.cTotal.end(), CCs{});
            std::fill(s.eTotal.begin(), s.eTotal.end(), 0.0f);
        }
        // Senders read current and previous and write only to the totals of other surfaces. The
        // order of the surfaces therefore does not change which sound is sent in a round.
        for (std::size_t ri = 1; ri < mSurf.size(); ++ri) {
            const flaeche_r& R = mSurf[ri];
            double power = 0;
            for (int32_t p = 1; p <= R.patchCount; ++p) {
                const std::size_t q = static_cast<std::size_t>(p);
                power += coherent ? double(R.cCurrent[q].re) * R.cCurrent[q].re +
                                        double(R.cCurrent[q].im) * R.cCurrent[q].im
                                  : double(R.eCurrent[q]);
            }
            power *= R.patchArea;
            // Weak senders are skipped to save the patch loops. The test uses the whole current
            // field, not just the difference that would be sent. A sum that is not a number fails
            // it as well and so is not passed on.
            if (!(power > mEnergyThreshold))
                continue;
            const double nR = std::sqrt(double(R.normal.x) * R.normal.x + double(R.normal.y) * R.normal.y +
                                        double(R.normal.z) * R.normal.z);
            for (std::size_t l = 0; l < R.links.size(); ++l) {
                const int32_t qi = R.links[l];
                if (qi == static_cast<int32_t>(ri) || qi < 1 || qi >= static_cast<int32_t>(mSurf.size()))
                    continue;
                // The entry of linkCoupling belongs to the link at the same place in links; it
                // scales the power down to what this one pair of surfaces exchanges.
                if (!(power * R.linkCoupling[l] > mEnergyThreshold))
                    continue;
                flaeche_r& Q = mSurf[static_cast<std::size_t>(qi)];
                if (coherent) {
                    // Absorption is a share of energy, so pressure is scaled by the root of the
                    // rest: 0.19 absorbed leaves sqrt(0.81) = 0.9 of the pressure. The lower limit
                    // of 0 keeps the root defined for an absorption above 1.
                    const double a = std::sqrt(std::max(1.0 - R.absorption, 0.0)) / (2 * cPi) * R.patchArea;
                    for (int32_t pi = 1; pi <= R.patchCount; ++pi) {
                        const std::size_t iq = static_cast<std::size_t>(pi);
                        const double dre = double(R.cCurrent[iq].re) - R.cPrevious[iq].re;
                        const double dim = double(R.cCurrent[iq].im) - R.cPrevious[iq].im;
                        const CV3s& pp = R.patch[iq];
                        for (int32_t pj = 1; pj <= Q.patchCount; ++pj) {
                            const CV3s& pq = Q.patch[static_cast<std::size_t>(pj)];
                            const double vx = double(pq.x) - pp.x, vy = double(pq.y) - pp.y,
                                         vz = double(pq.z) - pp.z;
                            const double r2 = vx * vx + vy * vy + vz * vz;
                            // Two patches in one place (crossing objects) pass nothing.
                            if (!(r2 > 0))
                                continue;
                            const double r = std::sqrt(r2);
                            const double cosine = (R.normal.x * vx + R.normal.y * vy + R.normal.z * vz) / (nR * r);
                            const double t = k * r;
                            // This is the complex product of the pressure difference and 1 + i *
                            // t. The 1 is the near part, falling with 1 / r2, and t = k * r is the
                            // far part, falling with 1 / r. A difference of 1 + 0i with t = 2
                            // gives u1 = 1 and u2 = 2, which the next steps turn by the phase -t.
                            const double u1 = dre - dim * t, u2 = dim + dre * t;
                            double sn = 0, cs = 0;
                            SinCos(-t, sn, cs);
                            CCs& tot = Q.cTotal[static_cast<std::size_t>(pj)];
                            tot.re = static_cast<float>(tot.re + (u1 * cs - u2 * sn) * a * cosine / r2);
                            tot.im = static_cast<float>(tot.im + (u1 * sn + u2 * cs) * a * cosine / r2);
                        }
                    }
                } else {
                    const double nQ = std::sqrt(double(Q.normal.x) * Q.normal.x + double(Q.normal.y) * Q.normal.y +
                                                double(Q.normal.z) * Q.normal.z);
                    // The lengths of both normals are divided out here, once per pair of surfaces,
                    // because dq and dr below are plain dot products with normals of any length.
                    const double b = (1.0 - R.absorption) * R.patchArea / (std::sqrt(nQ * nQ * nR * nR) * cPi);
                    for (int32_t pi = 1; pi <= R.patchCount; ++pi) {
                        const std::size_t iq = static_cast<std::size_t>(pi);
                        // Previous minus current is negative for a growing field. The vector below
                        // runs from the receiving to the sending patch, so dr is negative as well
                        // for surfaces that face each other, and the two signs cancel. Reversing
                        // only one of them would turn gains into losses.
                        const double e = (double(R.ePrevious[iq]) - R.eCurrent[iq]) * b;
                        const CV3s& pp = R.patch[iq];
                        for (int32_t pj = 1; pj <= Q.patchCount; ++pj) {
                            const CV3s& pq = Q.patch[static_cast<std::size_t>(pj)];
                            const double vx = double(pp.x) - pq.x, vy = double(pp.y) - pq.y,
                                         vz = double(pp.z) - pq.z;
                            const double r2 = vx * vx + vy * vy + vz * vz;
                            if (!(r2 > 0))
                                continue;
                            const double dq = vx * Q.normal.x + vy * Q.normal.y + vz * Q.normal.z;
                            const double dr = vx * R.normal.x + vy * R.normal.y + vz * R.normal.z;
                            float& tot = Q.eTotal[static_cast<std::size_t>(pj)];
                            // Two cosines and the spreading over distance share the divisor r2 *
                            // r2. With dq = 4, dr = -4, r2 = 16 and e = -1 the patch gains 16 /
                            // 256 = 0.0625.
                            tot = static_cast<float>(tot + dq * e * dr / (r2 * r2));
                        }
                    }
                }
            }
        }
        // Runs after all surfaces have sent. Done inside the loop above, it would let later
        // senders pass on sound received in the same round.
        for (std::size_t i = 1; i < mSurf.size(); ++i)
            finish(mSurf[i]);
    }
}

// FieldAtReceivers adds to the stored pressure, so without this step the result of the band before
// would be carried into the next one.
void CReflectionsWalls::ClearReceiverPressures()
{
    for (R_r& r : mRcv)
        r.pressure = CCs{};
}

void CReflectionsWalls::ClearReceiverEnergies()
{
    for (R_r& r : mRcv)
        r.energy = 0;
}

// Gathers the patches of every linked surface whose distance is not 0, a value the visibility
// tables use to mark a blocked link. It needs the totals left by ExchangeBetweenSurfaces and
// receivers cleared for this band. On the way it remembers the nearest patch for the smoothing at
// the end.
void CReflectionsWalls::FieldAtReceivers(bool coherent, double f)
{
    const double k = f * mFreqs.m2PiInvC;
    for (std::size_t x = 1; x < mRcv.size(); ++x) {
        R_r& X = mRcv[x];
        const CV3s xp{X.x, X.y, X.z};
        double h = 1e10;
        int32_t g = 1, q = 1;
        double pre = 0, pim = 0, energy = 0;
        for (std::size_t l = 0; l < X.links.size(); ++l) {
            if (X.linkDist[l] == 0)
                continue;
            const int32_t si = X.links[l];
            if (si < 1 || si >= static_cast<int32_t>(mSurf.size()))
                continue;
            const flaeche_r& S = mSurf[static_cast<std::size_t>(si)];
            const double nS = std::sqrt(double(S.normal.x) * S.normal.x + double(S.normal.y) * S.normal.y +
                                        double(S.normal.z) * S.normal.z);
            for (int32_t p = 1; p <= S.patchCount; ++p) {
                const CV3s& pp = S.patch[static_cast<std::size_t>(p)];
                const double m = std::pow(double(X.x) - pp.x, 2) + std::pow(double(X.y) - pp.y, 2);
                // A patch is dropped only when both the receiver and the first point source are
                // too far from it in plan. With a limit of 200 m, a patch 250 m from the receiver
                // but 150 m from the source still counts. Without point sources nothing is dropped
                // here.
                if (m > mReflMaxDist2 && mQ.size() > 1 &&
                    std::pow(double(mQ[1].x) - pp.x, 2) + std::pow(double(mQ[1].y) - pp.y, 2) > mReflMaxDist2)
                    continue;
                const double r = Dist(xp, pp);
                // Taken before the tests below, so a patch at distance 0 is skipped in the sum,
                // where it would divide by zero, yet can still serve as the centre of the
                // smoothing.
                if (r < h) {
                    h = r;
                    g = si;
                    q = p;
                }
                if (!(r > 0))
                    continue;
                const double cosine = (S.normal.x * (double(X.x) - pp.x) + S.normal.y * (double(X.y) - pp.y) +
                                       S.normal.z * (double(X.z) - pp.z)) / (nS * r);
                if (cosine < 0)
                    continue;
                if (coherent) {
                    const CCs& tot = S.cTotal[static_cast<std::size_t>(p)];
                    const double t = k * r;
                    // The same product with 1 + i * t as in the exchange, here applied to the
                    // total field instead of a difference.
                    const double u1 = tot.re - double(tot.im) * t, u2 = tot.im + double(tot.re) * t;
                    double sn = 0, cs = 0;
                    SinCos(-t, sn, cs);
                    // The divisor is 4 * pi where the exchange has 2 * pi, so a receiver gets half
                    // the pressure that a patch in the same place would get.
                    const double w = std::sqrt(std::max(1.0 - S.absorption, 0.0)) * cosine / (4 * cPi) *
                                     S.patchArea / (r * r);
                    pre += (u1 * cs - u2 * sn) * w;
                    pim += (u1 * sn + u2 * cs) * w;
                } else {
                    energy += cosine * (1.0 - S.absorption) * S.eTotal[static_cast<std::size_t>(p)] *
                              S.patchArea / (r * r * 3.141592654);
                }
            }
        }
        X.pressure.re = static_cast<float>(X.pressure.re + pre);
        X.pressure.im = static_cast<float>(X.pressure.im + pim);
        X.energy = static_cast<float>(X.energy + energy);
        // Near a surface the field is smoothed over the patches around the nearest one.
        if (h < 5 && g >= 1 && g < static_cast<int32_t>(mSurf.size())) {
            const flaeche_r& G = mSurf[static_cast<std::size_t>(g)];
            if (q >= 1 && q <= G.patchCount) {
                // The weights l and 0.2 * h add up to 1. At h = 2 m the patch mean counts 0.6 and
                // the gathered field 0.4; at 5 m the mean has faded to 0, so the field does not
                // jump at the limit.
                const double l = 1 - 0.2 * h;
                const CV3s& pq = G.patch[static_cast<std::size_t>(q)];
                double sum = 0;
                int32_t count = 0;
                for (int32_t p = 1; p <= G.patchCount; ++p) {
                    const std::size_t pi = static_cast<std::size_t>(p);
                    // The nearest patch is at distance 0 from itself, so at least one value enters
                    // the mean.
                    if (Dist(G.patch[pi], pq) >= 1)
                        continue;
                    sum += coherent ? double(G.cTotal[pi].re) * G.cTotal[pi].re +
                                          double(G.cTotal[pi].im) * G.cTotal[pi].im
                                    : double(G.eTotal[pi]);
                    ++count;
                }
                const double mean = count > 0 ? sum / count : 0;
                if (coherent) {
                    const double p2 = double(X.pressure.re) * X.pressure.re +
                                      double(X.pressure.im) * X.pressure.im;
                    // Squared magnitudes are blended, not pressures, and the phase is lost. That
                    // is enough for ReceiverLevels, which uses the magnitude alone.
                    X.pressure = CCs{static_cast<float>(std::sqrt(l * mean + h * 0.2 * p2)), 0};
                } else {
                    X.energy = static_cast<float>(l * mean + h * 0.2 * X.energy);
                }
            }
        }
    }
}

// Turns the gathered field into a level for one band. A field of zero has no logarithm and keeps
// -99.9, the same value that fills bands not yet calculated.
void CReflectionsWalls::ReceiverLevels(int32_t band, bool coherent)
{
    for (std::size_t x = 1; x < mRcv.size(); ++x) {
        R_r& X = mRcv[x];
        if (X.levels.size() <= static_cast<std::size_t>(band))
            X.levels.resize(static_cast<std::size_t>(band) + 1, -99.9f);
        double level = -99.9;
        if (coherent) {
            // Half the squared amplitude is the mean square of a sine wave. A squared magnitude of
            // 2 gives m = 1 and so a level of 93.9794.
            const double m = (double(X.pressure.re) * X.pressure.re + double(X.pressure.im) * X.pressure.im) * 0.5;
            if (m > 0)
                level = 10 * std::log10(m) + 93.9794;
        } else if (X.energy > 0) {
            // An energy of 1e-6 becomes 1e6 and gives a level of 60.
            level = 10 * std::log10(double(X.energy) * 1e12);
        }
        X.levels[static_cast<std::size_t>(band)] = static_cast<float>(level);
    }
}

// Patches are cut anew for each coherent band, because their side shrinks with the root of the
// frequency. With a factor of 0.5, a sound speed of 340 and 34 Hz the root is 10 and the side 5 m;
// at four times the frequency it is 2.5 m. The order of the calls is fixed, as each step reads
// what the one before has left.
void CReflectionsWalls::CalcBandCoherent(int32_t source, int32_t band)
{
    const double f = mFreqs.mF[static_cast<std::size_t>(band)];
    const float d = static_cast<float>(mSpacingFactorCoherent * std::sqrt(10 * mFreqs.mC / f));
    // Must be set before DirectField, which uses it as the smallest distance between point and
    // patch. A side of 3 m gives 1 m.
    mMinDistCoherent = d / 3.0;
    MakePatches(d);
    mProgress.StepAndReport();
    DirectField(source, band, true);
    mProgress.StepAndReport();
    ExchangeBetweenSurfaces(true, f);
    mProgress.StepAndReport();
    ClearReceiverPressures();
    mProgress.StepAndReport();
    FieldAtReceivers(true, f);
    mProgress.StepAndReport();
    if (gDebugMark)
        gDebugMark->Increment();
    ReceiverLevels(band, true);
}

// Same steps as the coherent band, but with a fixed patch side. The frequency is passed on, yet
// the energy branches of the exchange and of the gathering do not use it.
void CReflectionsWalls::CalcBandIncoherent(int32_t source, int32_t band)
{
    const double f = mFreqs.mF[static_cast<std::size_t>(band)];
    MakePatches(mPatchSideIncoherent);
    mProgress.StepAndReport();
    DirectField(source, band, false);
    mProgress.StepAndReport();
    ExchangeBetweenSurfaces(false, f);
    mProgress.StepAndReport();
    ClearReceiverEnergies();
    mProgress.StepAndReport();
    FieldAtReceivers(false, f);
    mProgress.StepAndReport();
    if (gDebugMark)
        gDebugMark->Increment();
    ReceiverLevels(band, false);
}

// With a transition band of 3 and 8 bands, bands 0 to 2 are calculated coherently, band 3
// incoherently, and bands 4 to 7 copy band 3. One incoherent run is enough because the wave number
// cancels out of the energy field. A transition band at or beyond the number of bands makes all of
// them coherent.
void CReflectionsWalls::CalcAllBands(int32_t source)
{
    const int32_t bands = static_cast<int32_t>(mFreqs.mF.size());
    for (int32_t j = 0; j < mTransitionBand && j < bands; ++j)
        CalcBandCoherent(source, j);
    if (mTransitionBand < bands) {
        CalcBandIncoherent(source, mTransitionBand);
        for (std::size_t x = 1; x < mRcv.size(); ++x) {
            R_r& X = mRcv[x];
            X.levels.resize(static_cast<std::size_t>(bands), -99.9f);
            for (int32_t j = mTransitionBand + 1; j < bands; ++j)
                X.levels[static_cast<std::size_t>(j)] = X.levels[static_cast<std::size_t>(mTransitionBand)];
        }
    }
}

// A length of 1e10 or more stands for no path and is stored as -1, -1 and -1000. A surface of -1
// together with a real length is the substitute path from FindShortestReflectionPath.
void CReflectionsWalls::SetShortestPath(int32_t receiver, int32_t surface, float length,
                                        int32_t patch)
{
    if (receiver < 1 || receiver >= static_cast<int32_t>(mRcv.size()))
        return;
    R_r& X = mRcv[static_cast<std::size_t>(receiver)];
    if (length >= 1e10f) {
        X.domSurface = -1;
        X.domPatch = -1;
        X.pathLength = -1000;
    } else {
        X.domSurface = surface;
        X.domPatch = patch;
        X.pathLength = length;
    }
}

// Tries the way from point source over patch to receiver for every visible pair, using the patches
// as they were last cut, so a finer cut can give a slightly shorter path. The best find is stored
// through SetShortestPath and its length returned in the argument.
void CReflectionsWalls::FindShortestReflectionPath(int32_t receiver, float& length)
{
    length = 1e6f;
    if (receiver < 1 || receiver >= static_cast<int32_t>(mRcv.size()))
        return;
    const R_r& X = mRcv[static_cast<std::size_t>(receiver)];
    const CV3s xp{X.x, X.y, X.z};
    for (int32_t i = 1; i <= PointCount(); ++i)
        for (std::size_t l = 0; l < X.links.size(); ++l) {
            if (X.linkDist[l] == 0)
                continue;
            const int32_t si = X.links[l];
            if (si < 1 || si >= static_cast<int32_t>(mSurf.size()))
                continue;
            const flaeche_r& S = mSurf[static_cast<std::size_t>(si)];
            const std::size_t ii = static_cast<std::size_t>(i);
            // Besides surfaces the point does not see, those absorbing more than 0.93 are left
            // out, since hardly any reflection comes from them.
            if (ii >= mSrcVisible.size() || static_cast<std::size_t>(si) >= mSrcVisible[ii].size() ||
                !mSrcVisible[ii][static_cast<std::size_t>(si)] || S.absorption > 0.93f ||
                S.patchCount < 1)
                continue;
            RPointSourceEntry e;
            if (!MoveSrcOK(i, si, e))
                continue;
            const CV3s ep{e.x, e.y, e.z};
            for (int32_t p = 1; p <= S.patchCount; ++p) {
                const CV3s& pp = S.patch[static_cast<std::size_t>(p)];
                const float s = static_cast<float>(Dist(pp, xp) + Dist(pp, ep));
                if (s < length) {
                    length = s;
                    // This writes to the receiver that X refers to, but it leaves the links alone,
                    // so the loops over them stay valid.
                    SetShortestPath(receiver, si, s, p);
                }
            }
        }
    // With no reflecting patch found, the direct distance plus 170 m stands in: a point 30 m away
    // gives 200 m. Without any point source the length stays at 1e6 and the stored path is not
    // touched.
    if (length >= 1e6f)
        for (int32_t i = 1; i <= PointCount(); ++i) {
            const RPointSourceEntry& P = mQ[static_cast<std::size_t>(i)];
            const float s = static_cast<float>(Dist(CV3s{P.x, P.y, P.z}, xp) + 170);
            if (s < length) {
                length = s;
                SetShortestPath(receiver, -1, s, -1);
            }
        }
}
