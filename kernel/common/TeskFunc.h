// Shot events at a receiver: when the sound of a trajectory point arrives, which point of a
// supersonic projectile's flight emits the bang heard first, the bang's level and band
// spectrum, and the arrival time of a muzzle blast, projectile bang or detonation.
// Stateless: any job thread may call them. Distances in m, times in s, frequencies in Hz,
// slowness in s/m; heights of trajectory points are above ground (plus the ground height).
#pragma once

#include <cstdint>
#include <string>

#include "acoustics/sited/InputsSourceQuarvel.h"
#include "foundation/aku1.h"

class CFreqs;

namespace TeskFunc {

// Time of passage of the point plus the straight travel time to the receiver (xr, yr, zr
// absolute) at the point's speed of sound. EMathError "ArrivalTime" for a speed of sound 0.
float ArrivalTime(const RBallistPoint& point, double xr, double yr, double zr);

// The trajectory point whose bang reaches the receiver first: the first local minimum of the
// arrival time along the trajectory. -1 without trajectory, when arrival times still fall at
// its end, when the minimum is the first or the last point, or below Mach 1.01 there. `mach`
// gets v/c of the minimum's point once one is found, else 0.
int32_t BangEmissionPoint(const RSourceInputQuarvel& shot, float& mach, float xr, float yr,
                          float zr);

// Level of the projectile bang emitted at trajectory point `index`, heard at distance r with
// the characteristic frequency fc (0 dB at r = 1 m). 200 when `on` is false. With `on`:
// ERangeError "BangLevel" for an index outside the trajectory; EMathError "BangLevel" for r or
// fc not above 0, a speed of sound 0 or a Mach number not above 1.
float BangLevel(bool on, const ABallistPoint& trajectory, int32_t index, float r, float fc);

// Band levels of a bang of level L and characteristic frequency fc, one per band of the
// run's grid: the shape is taken over the full third-octave grid from 12.5 Hz and scaled so
// that its energy sum equals L; each run band takes its own band of that grid, so bands that
// a mode switched off leave no gap. fc = 0: -4.8 dB in every band. EMathError
// "BangSpectrum" for fc < 0 (or NaN).
void BangSpectrum(const CFreqs& freqs, AReal& levels, float L, float fc);

// Arrival time of the shot event over a path of length `distance` at `slowness`: -10011 for
// a negative distance; a projectile bang adds the time of passage of its emission point (an
// index below 0 gives -1000); a detonation with a target adds the impact time; other kinds
// give -1000. ERangeError "EventTime" for an emission index beyond the trajectory.
float EventTime(const RSourceInputQuarvel& shot, int32_t index, double slowness, float distance);

} // namespace TeskFunc

// The event caption of a kind (muzzle blast, projectile bang, detonation, other) in the run
// language: the combination's tables and the reflections' log lines name events alike.
std::string BangKindText(int32_t kind);
