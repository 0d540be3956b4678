// The calculation job of one source at one receiver: its point sources' band results summed
// energetically into the source's result, weighted by the length of line each point stands
// for, and the weather situations combined into the day, evening and night levels by their
// frequencies of occurrence. Attenuations in dB per band; the summation routines are pure and
// may run on any job thread.
#pragma once

#include <cstdint>

#include "acoustics/DremoRecords.h"
#include "foundation/aku1.h"
#include "terrain/Groundsegrelief.h"

class COperationMode;

namespace LineSource {

// The reference term of a point source: -10 lg(1.24e-12 c / (4 pi (2e-5)^2)) for the speed
// of sound c (m/s); about 10.79 dB at 337.6 m/s. EMathError for c not above 0.
double ReferenceLevel(double c);

// Running energy sums of the point sources of one step and situation: per band the total
// and the totals without each of the air, ground-and-barrier and foliage terms, the same over
// the weather arrays, the sum of the leading values and the number of points summed.
struct RLineSums {
    AReal E, Eatm, Egb, Efol;
    AReal EMeteo, EatmMeteo, EgbMeteo, EfolMeteo;
    double Lead = 0.0;
    int32_t Count = 0;
};

// Empty sums for nBands bands (ERangeError for a negative count).
RLineSums NewLineSums(int64_t nBands);

// Adds one point's result with weight w: E += w 10^(-A/10) with A = Adiv + Aatm + AgrBa + Afol,
// and the sums of A less one term; the leading value and the count. ERangeError/EMathError
// for arrays of another length than the sums.
void SumLinePoint(RLineSums& sums, const RDremoResult& point, double weight);
// The result of the sums: Aatm, AgrBa, Afol as the level differences of their sums to E,
// the total Ages = lref - 10 lg E, Adiv the rest, the leading value the mean. Bands whose
// energy is 0 are taken at 1e-300 (no failure).
void FinishLineSum(const RLineSums& sums, double lref, RDremoResult& r);
// The same over the weather arrays (AatmMeteo, AgrBaMeteo, AfolMeteo into AgesMeteo); Adiv is
// left as FinishLineSum set it.
void SumLinePointMeteo(RLineSums& sums, const RDremoResult& point, double weight);
void FinishLineSumMeteo(const RLineSums& sums, double lref, RDremoResult& r);

// The source's result R of one step and situation from its point sources: the points whose
// result of that situation and step is in range and that lie on the map, weighted by their
// WeightLength. False (R untouched) without point sources. Otherwise R is a fresh record of
// nBands bands; when no point contributed its OutOfRange flag is set and nothing else
// computed; Partial is set when some point was left out. The weather arrays are summed only
// with METEO current. ERangeError for a situation or step outside a point's results.
bool SumPointSources(const COperationMode& mode, const APointSources& points, int32_t step,
                     int32_t meteo, int64_t nBands, double lref, RDremoResult& r);

// Weighted energy sums of the weather situations per period of the day.
struct RPeriodSums {
    AReal Day, Evening, Night;
    double WeightDay = 0.0, WeightEvening = 0.0, WeightNight = 0.0;
};
// Adds a situation with the weather total attenuation `totalMeteo` and its frequencies of
// occurrence in the day, evening and night.
void AddSituation(RPeriodSums& sums, const AReal& totalMeteo, double day, double evening,
                  double night);
// Each period's level -10 lg(sum / weight), 250 in every band of a period whose weight is 0.
void FinishPeriods(const RPeriodSums& sums, RlevelResultMeteo& levels);

// Shapes the result for `steps` steps: one situation entry per weather situation with METEO
// current (else one), each with `steps` records, and `steps` entries in Levels, LevelsMeteo,
// Levels2 and Levels3.
void AllocLineResult(const COperationMode& mode, int32_t meteoCount, int32_t steps,
                     CLineResult& result);

} // namespace LineSource
