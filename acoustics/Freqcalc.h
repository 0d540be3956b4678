// Band grids of the calculation: exact base-2 centre frequencies for any odd number of bands
// per octave, nominal frequencies, spectra moved between grids of 1/3, 1/9 and 1/27 octave,
// and the A-weighting of octave and third-octave bands. Frequencies in Hz, levels in dB.
// Pure functions; every failure throws EMathError "Fehler in der Routine: <name>.".
#pragma once

#include <cstdint>

#include "foundation/aku1.h"

// Exact centre frequencies 1000 * 2^(k/b) of b bands per octave (b odd and positive, fmin
// at least 1 Hz): the whole octaves from 1000 * 2^round(log2(fmin/1000)) up to
// 1000 * 2^round(log2(fmax/1000)), each with its (b-1)/2 lower and upper neighbours. The
// grid must reach from below 1 kHz to above it.
AReal CalcFreqs_(double fmin, double fmax, int32_t bandsPerOctave);

// The nominal third-octave frequency (12.5 Hz .. 20 kHz) within 0.2 third octaves of f,
// otherwise NaN (also for f <= 0 and NaN). Never throws.
double CalcNormFreq_(double f);
// CalcNormFreq_ of each element; the grid needs at least 2 elements spaced a third octave
// or wider (f[1]/f[0] >= 1.25).
AReal CalcNormFreqs_(const AReal& f);

// The number of bands per octave of an evenly spaced grid (1 to about 1000).
int32_t CountBandsPerOct_(const AReal& f);

// The same octaves with `factor` times more bands per octave; a negative factor gives
// |factor| times fewer. |factor| must be odd, and the grid one of CalcFreqs_.
AReal FreqsChangeResolution_(const AReal& f, int32_t factor);

// A spectrum onto a grid `factor` times finer: each value repeated, divided by factor
// when `split` is set (an energy shared equally among the sub-bands). factor >= 1.
AReal ExpandResolution_(const AReal& v, int32_t factor, bool split);
// A spectrum onto a grid `factor` times coarser: each group of factor values summed (`sum`)
// or averaged. The length must be a multiple of factor (factor >= 1).
AReal ReduceResolution_(const AReal& v, int32_t factor, bool sum);
// `src` onto the grid whose length `dst` has: a copy for equal lengths, else expanded or
// reduced by the length ratio, which must be 3, 9 or 27 (`energy` is split / sum).
void ConvertResolution(const AReal& src, AReal& dst, bool energy);
// ReduceResolution_ by -factor for a negative factor, else ExpandResolution_ by factor.
AReal PowerSpecChangeResolution_(const AReal& v, int32_t factor, bool energy);

// Collects a line spectrum (power per line at ascending line frequencies) into the bands of
// a grid of at least 4 bands: each band gets the sum (`sum`) or the mean of the lines up to
// and including its upper edge. The lines must cover the grid and no band may stay empty.
AReal PowerSpecCollectBands_(const AReal& power, const AReal& lineFreqs, const AReal& bandFreqs,
                             bool sum);

// A-weighting of an octave (16 Hz .. 16 kHz, the system's own octave values) and of a
// third-octave band (12.5 Hz .. 20 kHz, IEC 61672-1 at the nominal frequencies); f must lie
// within 0.2 of a band of the table (in octaves resp. third octaves).
double CalcAweightingOct_(double f);
double CalcAweightingThrd_(double f);
AReal CalcAweightingOct_(const AReal& f);
AReal CalcAweightingThrd_(const AReal& f);
// The octave or third-octave weighting, chosen by the grid's bands per octave (1 or 3).
AReal CalcAweighting_(const AReal& f);
