// Energetic arithmetic on band arrays (one value per band, Freqcalc grids): energies passed
// through attenuations, level sums over bands and over spectra, and octave collection.
// Levels and attenuations in dB; a level of exactly 0 dB marks a band in which nothing was
// computed. Stateless; safe from any thread.
#pragma once

#include <cstdint>

#include "foundation/aku1.h"

// e[i] + factor * 10^(-A[i]/10); a copy of e when factor is 0. ERangeError msg1002 when
// the lengths differ.
AReal SumIntensDb(const AReal& e, const AReal& A, double factor);
// e[i] + factor * 10^(L[i]/10); a copy of e when factor is 0. ERangeError msg1003.
AReal SumIntensDb1(const AReal& e, const AReal& L, double factor);
// In place: e[i] += factor * 10^(-A[i]/10); nothing when factor is 0. ERangeError msg1004.
void SumIntensDBproc(AReal& e, const AReal& A, double factor);
// In place: e[i] += factor * 10^(L[i]/10); nothing when factor is 0. ERangeError msg1005.
void SumIntensDB1proc(AReal& e, const AReal& L, double factor);

// The attenuation of two parallel paths: A[i] = -10 lg(10^(-A[i]/10) + factor *
// 10^(-B[i]/10)). ERangeError msg1006 / msg1007 when the lengths differ (A unchanged).
// EMathError when a band's summed energy is not positive.
void EnergeticSumDb(AReal& A, const AReal& B, double factor);
void EnergeticSumDb(Asingle& A, const AReal& B, double factor);

// 10 lg of the summed band energies; 0 when no band is above 0 dB (also for no bands),
// -199 when the energy sum is exactly 0.
double EnergeticSumFrom(const AReal& L);
// The same over bands start .. start + count - 1 (cut to the array); 0 only when every band
// of the range is exactly 0 dB, so a range of negative levels is summed.
double EnergeticSumFrom(const AReal& L, int64_t start, int64_t count);

// Band by band: 10 lg of the summed energies of all inputs where any input is above 0 dB,
// else 0. The result has the length of L1; ERangeError when another input is shorter.
AReal EnergeticSumFromArrays(const AReal& L1, const AReal& L2, const AReal& L3, const AReal& L4);
AReal EnergeticSumFromArrays(const AReal& L1, const AReal& L2, const AReal& L3);

// Octave j = EnergeticSumFrom(L, 3j, 3); an incomplete last group of bands is dropped.
AReal ToOctaves(const AReal& L);
// Octave spectra of a source level, of its component attenuations (rows of A) and of the
// result level; AOct[r][j] is the octave level with only component r applied minus the
// result's octave level. ERangeError when a row of A or Lres is shorter than Lsrc's octaves.
void ToOctaves(const AReal& Lsrc, const A2Real& A, const AReal& Lres, AReal& LsrcOct, A2Real& AOct,
               AReal& LresOct);
