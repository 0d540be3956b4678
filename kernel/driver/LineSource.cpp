// The calculation job of one source at one receiver (see LineSource.h).

#include "kernel/driver/LineSource.h"

#include <cmath>
#include <numbers>

#include "acoustics/aku2.h"
#include "foundation/AkuFast.h"
#include "foundation/MathChecks.h"
#include "foundation/OpMode.h"

namespace LineSource {

namespace {

// A minus one of its terms, per band.
AReal Without(const AReal& total, const AReal& term)
{
    if (term.size() != total.size())
        ThrowRange("SumLinePoint");
    AReal d(total.size());
    for (std::size_t i = 0; i < total.size(); ++i)
        d[i] = total[i] - term[i];
    return d;
}

// The four sums of one point into e, eAtm, eGb, eFol.
void AddPoint(const AReal& total, const AReal& atm, const AReal& gb, const AReal& fol,
              double weight, AReal& e, AReal& eAtm, AReal& eGb, AReal& eFol)
{
    e = SumIntensDb(e, total, weight);
    eAtm = SumIntensDb(eAtm, Without(total, atm), weight);
    eGb = SumIntensDb(eGb, Without(total, gb), weight);
    eFol = SumIntensDb(eFol, Without(total, fol), weight);
}

// 10 lg(part / e) per band; `e` is a copy because the guarded conversion clamps it.
AReal LevelDifference(const AReal& part, AReal e)
{
    AReal d = part;
    SafeMulLog10Div(10.0, d, e);
    return d;
}

// lref - 10 lg(e) per band, an energy of 0 taken at 1e-300 as the guarded conversions do.
AReal TotalFrom(const AReal& e, double lref)
{
    AReal total = e;
    for (double& v : total)
        if (!(v >= 1e-300))
            v = 1e-300;
    SubMulLog10(lref, 10.0, total);
    return total;
}

} // namespace

double ReferenceLevel(double c)
{
    if (!(c > 0.0))
        ThrowMath("ReferenceLevel");
    return -10.0 * std::log10(1.24e-12 * c / (4.0 * std::numbers::pi * 2e-5 * 2e-5));
}

RLineSums NewLineSums(int64_t nBands)
{
    if (nBands < 0)
        ThrowRange("NewLineSums");
    RLineSums s;
    const AReal zeros(std::size_t(nBands), 0.0);
    s.E = s.Eatm = s.Egb = s.Efol = zeros;
    s.EMeteo = s.EatmMeteo = s.EgbMeteo = s.EfolMeteo = zeros;
    return s;
}

void SumLinePoint(RLineSums& sums, const RDremoResult& point, double weight)
{
    AddPoint(Atotal(point), point.Aatm, point.AgrBa, point.Afol, weight, sums.E, sums.Eatm,
             sums.Egb, sums.Efol);
    sums.Lead += point.Aux;
    ++sums.Count;
}

void FinishLineSum(const RLineSums& sums, double lref, RDremoResult& r)
{
    r.Aatm = LevelDifference(sums.Eatm, sums.E);
    r.AgrBa = LevelDifference(sums.Egb, sums.E);
    r.Afol = LevelDifference(sums.Efol, sums.E);
    r.Ages = TotalFrom(sums.E, lref);
    r.Adiv.resize(r.Ages.size());
    for (std::size_t i = 0; i < r.Ages.size(); ++i)
        r.Adiv[i] = r.Ages[i] - r.Aatm[i] - r.AgrBa[i] - r.Afol[i];
    r.Aux = sums.Count > 0 ? SingleFrom(sums.Lead / sums.Count, "FinishLineSum") : 0.0F;
}

void SumLinePointMeteo(RLineSums& sums, const RDremoResult& point, double weight)
{
    AddPoint(AtotalMeteo(point), point.AatmMeteo, point.AgrBaMeteo, point.AfolMeteo, weight,
             sums.EMeteo, sums.EatmMeteo, sums.EgbMeteo, sums.EfolMeteo);
}

void FinishLineSumMeteo(const RLineSums& sums, double lref, RDremoResult& r)
{
    r.AatmMeteo = LevelDifference(sums.EatmMeteo, sums.EMeteo);
    r.AgrBaMeteo = LevelDifference(sums.EgbMeteo, sums.EMeteo);
    r.AfolMeteo = LevelDifference(sums.EfolMeteo, sums.EMeteo);
    r.AgesMeteo = TotalFrom(sums.EMeteo, lref);
}

bool SumPointSources(const COperationMode& mode, const APointSources& points, int32_t step,
                     int32_t meteo, int64_t nBands, double lref, RDremoResult& r)
{
    if (points.empty())
        return false;
    InitDremoResult(mode, r, nBands);
    r.Aux = 0.0F;
    RLineSums sums = NewLineSums(nBands);
    if (mode.mBasic || mode.mMeteo) {
        for (const RPointSource& p : points) {
            if (meteo < 0 || std::size_t(meteo) >= p.ResultsMeteo.size())
                ThrowRange("SumPointSources");
            const ADremoResult& results = p.ResultsMeteo[std::size_t(meteo)].Results;
            if (step < 0 || std::size_t(step) >= results.size())
                ThrowRange("SumPointSources");
            const RDremoResult& pr = results[std::size_t(step)];
            if (pr.OutOfRange || p.OffMap)
                continue;
            SumLinePoint(sums, pr, p.WeightLength);
            if (mode.mMeteo)
                SumLinePointMeteo(sums, pr, p.WeightLength);
        }
    }
    r.OutOfRange = sums.Count == 0;
    if (r.OutOfRange)
        return true;
    // The record's flag says "some point left out": the inverse of the result's Complete.
    r.Partial = std::size_t(sums.Count) != points.size();
    FinishLineSum(sums, lref, r);
    if (mode.mMeteo)
        FinishLineSumMeteo(sums, lref, r);
    return true;
}

void AddSituation(RPeriodSums& sums, const AReal& totalMeteo, double day, double evening,
                  double night)
{
    if (sums.Day.empty()) {
        sums.Day.assign(totalMeteo.size(), 0.0);
        sums.Evening = sums.Night = sums.Day;
    }
    sums.Day = SumIntensDb(sums.Day, totalMeteo, day);
    sums.Evening = SumIntensDb(sums.Evening, totalMeteo, evening);
    sums.Night = SumIntensDb(sums.Night, totalMeteo, night);
    sums.WeightDay += day;
    sums.WeightEvening += evening;
    sums.WeightNight += night;
}

void FinishPeriods(const RPeriodSums& sums, RlevelResultMeteo& levels)
{
    const auto finish = [](const AReal& e, double weight, AReal& out) {
        out = e;
        if (weight > 0.0) {
            SubMulLog10(0.0, 10.0, out);
            for (double& v : out)
                v += 10.0 * std::log10(weight);
        } else {
            out.assign(e.size(), 250.0);
        }
    };
    finish(sums.Day, sums.WeightDay, levels.Day);
    finish(sums.Evening, sums.WeightEvening, levels.Evening);
    finish(sums.Night, sums.WeightNight, levels.Night);
}

void AllocLineResult(const COperationMode& mode, int32_t meteoCount, int32_t steps,
                     CLineResult& result)
{
    if (steps < 0 || meteoCount < 0)
        ThrowRange("AllocLineResult");
    const std::size_t entries = mode.mMeteo ? std::size_t(meteoCount) : 1;
    result.Meteo.assign(entries, RDremoResultMeteo{});
    for (RDremoResultMeteo& m : result.Meteo)
        m.Results.assign(std::size_t(steps), MakeEmptyDremoResult());
    result.Levels.assign(std::size_t(steps), RlevelResult{});
    result.LevelsMeteo.assign(std::size_t(steps), RlevelResultMeteo{});
    result.Levels2.assign(std::size_t(steps), RlevelResult{});
    result.Levels3.assign(std::size_t(steps), RlevelResult{});
}

} // namespace LineSource
