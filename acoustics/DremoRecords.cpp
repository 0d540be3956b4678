// Result records: initial states, deep copies and the band arithmetic the output
// combination uses (minimum screening, weather-corrected direct level).

#include "acoustics/DremoRecords.h"

#include "foundation/MathChecks.h"

namespace {

// The element-wise forms pair arrays index by index; a shorter partner would be read past
// its end, so unequal lengths fail as the array arithmetic does.
template <typename A, typename B>
void RequireSameLength(const A& a, const B& b)
{
    if (a.size() != b.size())
        throw EMathError("jstd");
}

// An empty array stays empty, so weather arrays that were never filled remain absent after a
// shift.
AReal Shifted(const AReal& a, double x)
{
    AReal r(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        r[i] = a[i] + x;
    return r;
}

// Copies what both plain copy forms carry except Flag.
void CopyCommon(const RDremoResult& a, RDremoResult& r)
{
    r.OutOfRange = a.OutOfRange;
    r.RcvName = a.RcvName;
    r.SrcName = a.SrcName;
    r.SubSrcName = a.SubSrcName;
    r.PropagationTime = a.PropagationTime;
}

// Returns the value that remained (by the comparisons, not by its value, which may be 0).
template <typename T>
T& KeepMinimumOf3(T& a, T& b, T& c)
{
    // On a tie the earlier argument stays and the later one becomes 0, because only a strict
    // greater-than moves on. For (3, 1, 2), a is cleared, then 1 > 2 fails, so c is cleared and
    // (0, 1, 0) is left with b returned.
    if (a > b) {
        a = 0;
        if (b > c) {
            b = 0;
            return c;
        }
        c = 0;
        return b;
    }
    b = 0;
    if (a > c) {
        a = 0;
        return c;
    }
    c = 0;
    return a;
}

template <typename T>
void KeepMinimumOf4(T& a, T& b, T& c, T& d)
{
    // The survivor is a reference into a, b or c, so clearing it changes the caller's value. For
    // (-5, -2, -3, -7) the first round leaves a = -5; since -5 > -7, a is cleared too and only d =
    // -7 remains. On a tie d is the one cleared.
    T& survivor = KeepMinimumOf3(a, b, c);
    if (survivor > d)
        survivor = 0;
    else
        d = 0;
}

template <typename A>
void KeepMinimumArrays(A& a, A& b, A& c)
{
    // All lengths are compared before the loop, so a mismatch throws while the arrays are still
    // unchanged.
    RequireSameLength(a, b);
    RequireSameLength(a, c);
    for (std::size_t i = 0; i < a.size(); ++i)
        KeepMinimumOf3(a[i], b[i], c[i]);
}

template <typename A>
void KeepMinimumArrays(A& a, A& b, A& c, A& d)
{
    RequireSameLength(a, b);
    RequireSameLength(a, c);
    RequireSameLength(a, d);
    for (std::size_t i = 0; i < a.size(); ++i)
        KeepMinimumOf4(a[i], b[i], c[i], d[i]);
}

template <typename R, typename A>
std::vector<R> CopyEach(const std::vector<R>& list, A copyOne)
{
    std::vector<R> r;
    r.reserve(list.size());
    for (const R& e : list)
        r.push_back(copyOne(e));
    return r;
}

} // namespace

// The band arrays are empty here; InitDremoResult is what gives them one entry per band.
RDremoResult MakeEmptyDremoResult()
{
    return RDremoResult{};
}

void InitDremoResult(const COperationMode& mode, RDremoResult& r, int64_t nBands)
{
    const AReal zeros(CheckedCount(nBands), 0.0);
    r.Flag = false;
    r.OutOfRange = false;
    r.RcvName.clear();
    r.SrcName.clear();
    r.SubSrcName.clear();
    r.L1m = zeros;
    r.Adiv = zeros;
    r.Aatm = zeros;
    r.AgrBa = zeros;
    r.Afol = zeros;
    r.Ages = zeros;
    // Without weather mode the four weather arrays are empty rather than zero-filled, so code that
    // indexes them by band must know the mode or test their size.
    const AReal meteo = mode.mMeteo ? zeros : AReal{};
    r.AatmMeteo = meteo;
    r.AgrBaMeteo = meteo;
    r.AfolMeteo = meteo;
    r.AgesMeteo = meteo;
    r.PropagationTime = 0.0;
}

RDremoResult CopyDremoResult(const RDremoResult& a)
{
    RDremoResult r;
    r.Flag = a.Flag;
    CopyCommon(a, r);
    r.L1m = a.L1m;
    r.Adiv = a.Adiv;
    r.Aatm = a.Aatm;
    r.AatmMeteo = a.AatmMeteo;
    r.AgrBa = a.AgrBa;
    r.AgrBaMeteo = a.AgrBaMeteo;
    r.Afol = a.Afol;
    r.AfolMeteo = a.AfolMeteo;
    r.Ages = a.Ages;
    r.AgesMeteo = a.AgesMeteo;
    return r;
}

ADremoResult CopyDremoResult(const ADremoResult& a)
{
    return CopyEach(a, [](const RDremoResult& e) { return CopyDremoResult(e); });
}

ADremoResultMeteo CopyDremoResult(const ADremoResultMeteo& a)
{
    return CopyEach(a, [](const RDremoResultMeteo& e) {
        return RDremoResultMeteo{e.Name, CopyDremoResult(e.Results)};
    });
}

// Unlike the plain copy, this form leaves Flag at the initial value of a new record. L1m is a
// level and is taken over unshifted, while x is added to each attenuation array separately; the
// four terms of Atotal therefore raise its sum by 4x.
RDremoResult CopyDremoResult(const RDremoResult& a, double x)
{
    RDremoResult r;
    CopyCommon(a, r);
    r.L1m = a.L1m;
    r.Adiv = Shifted(a.Adiv, x);
    r.Aatm = Shifted(a.Aatm, x);
    r.AatmMeteo = Shifted(a.AatmMeteo, x);
    r.AgrBa = Shifted(a.AgrBa, x);
    r.AgrBaMeteo = Shifted(a.AgrBaMeteo, x);
    r.Afol = Shifted(a.Afol, x);
    r.AfolMeteo = Shifted(a.AfolMeteo, x);
    r.Ages = Shifted(a.Ages, x);
    r.AgesMeteo = Shifted(a.AgesMeteo, x);
    return r;
}

ADremoResult CopyDremoResult(const ADremoResult& a, double x)
{
    return CopyEach(a, [x](const RDremoResult& e) { return CopyDremoResult(e, x); });
}

ADremoResultMeteo CopyDremoResult(const ADremoResultMeteo& a, double x)
{
    return CopyEach(a, [x](const RDremoResultMeteo& e) {
        return RDremoResultMeteo{e.Name, CopyDremoResult(e.Results, x)};
    });
}

RlevelResult CopyLevelResult(const RlevelResult& a)
{
    return RlevelResult{a.Name, a.Levels};
}

AlevelResult CopyLevelResult(const AlevelResult& a)
{
    return CopyEach(a, [](const RlevelResult& e) { return CopyLevelResult(e); });
}

RlevelResultMeteo CopyLevelResult(const RlevelResultMeteo& a)
{
    RlevelResultMeteo r;
    r.Name = a.Name;
    r.Day = a.Day;
    r.Evening = a.Evening;
    r.Night = a.Night;
    return r;
}

AlevelResultMeteo CopyLevelResult(const AlevelResultMeteo& a)
{
    return CopyEach(a, [](const RlevelResultMeteo& e) { return CopyLevelResult(e); });
}

// Ages is not part of the sum; LdirWithMeteoFrom takes it as a separate argument.
AReal Atotal(const RDremoResult& r)
{
    return Sum_(Sum_(Sum_(r.Adiv, r.Aatm), r.AgrBa), r.Afol);
}

// Adiv has no weather variant, so both totals share it. The other three terms have entries only if
// the record was set up in weather mode.
AReal AtotalMeteo(const RDremoResult& r)
{
    return Sum_(Sum_(Sum_(r.Adiv, r.AatmMeteo), r.AgrBaMeteo), r.AfolMeteo);
}

double LdirWithMeteoFrom(double ldir, float s1, float s2, float s3, double agesMeteo, double ages)
{
    // The difference is compared with the single-precision screening values as a single.
    float d = SingleFrom(agesMeteo - ages, "LdirWithMeteoFrom");
    // A weather effect of 0 or more is simply subtracted: ldir = 60 and d = 2 give 58. Everything
    // below deals with a negative d.
    if (d >= 0.0F)
        return ldir - d;
    // If the smallest screening value is at or below d, it outweighs the weather effect: d is
    // dropped and the other two values are added. With ldir = 60, screening (-5, -1, 0) and d = -3
    // the result is 59.
    if (s1 <= d && s1 <= s2 && s1 <= s3) {
        d = 0.0F;
        ldir = ldir + s2 + s3;
    }
    if (s2 <= d && s2 <= s1 && s2 <= s3) {
        d = 0.0F;
        ldir = ldir + s1 + s3;
    }
    if (s3 <= d && s3 <= s1 && s3 <= s2) {
        d = 0.0F;
        ldir = ldir + s1 + s2;
    }
    // This holds when d lies below all three values. It cannot follow one of the branches above,
    // since they set d to 0 while the value that triggered them is negative. Only negative
    // screening is added: ldir = 60, screening (-2, -1, 0) and d = -3 give 60 - 1 - 2 + 3 = 60.
    if (d <= s1 && d <= s2 && d <= s3) {
        if (s2 < 0.0F)
            ldir += s2;
        if (s1 < 0.0F)
            ldir += s1;
        if (s3 < 0.0F)
            ldir += s3;
    }
    return ldir - d;
}

AReal MeteoEffectFrom(const Asingle& a, const Asingle& b, const Asingle& /*c*/, const AReal& d)
{
    RequireSameLength(a, d);
    RequireSameLength(b, d);
    AReal r = d;
    // A negative weather effect is dropped in a band where a or b is strictly lower. With d = -3,
    // a = -5 clears it, while a = -3 and b = -1 leave it; values of 0 or more pass through
    // unchanged.
    for (std::size_t i = 0; i < r.size(); ++i)
        if (r[i] < 0.0 && (a[i] < r[i] || b[i] < r[i]))
            r[i] = 0.0;
    return r;
}

// The templates are local to this file, so callers reach them through one plain overload per
// element type and argument count.
void KeepMinimum(float& a, float& b, float& c) { KeepMinimumOf3(a, b, c); }
void KeepMinimum(float& a, float& b, float& c, float& d) { KeepMinimumOf4(a, b, c, d); }
void KeepMinimum(double& a, double& b, double& c) { KeepMinimumOf3(a, b, c); }
void KeepMinimum(double& a, double& b, double& c, double& d) { KeepMinimumOf4(a, b, c, d); }
void KeepMinimum(Asingle& a, Asingle& b, Asingle& c) { KeepMinimumArrays(a, b, c); }
void KeepMinimum(Asingle& a, Asingle& b, Asingle& c, Asingle& d) { KeepMinimumArrays(a, b, c, d); }
void KeepMinimum(AReal& a, AReal& b, AReal& c) { KeepMinimumArrays(a, b, c); }
void KeepMinimum(AReal& a, AReal& b, AReal& c, AReal& d) { KeepMinimumArrays(a, b, c, d); }

AReal SumUp(const AReal& d, const Asingle& a, const Asingle& b, const Asingle& c)
{
    RequireSameLength(a, d);
    RequireSameLength(b, d);
    RequireSameLength(c, d);
    AReal r(d.size());
    // Adding from d onwards keeps each step in double precision, although a, b and c hold singles.
    for (std::size_t i = 0; i < d.size(); ++i)
        r[i] = d[i] + a[i] + b[i] + c[i];
    return r;
}

void CLineResult::MiniumInit(int64_t n)
{
    // The check comes first, so a negative n leaves the object as it was.
    if (n < 0)
        ThrowRange("CLineResult.MiniumInit");
    Aux = 0.0F;
    Flag = false;
    OutOfRange = true;
    Complete = false;
    RcvName = "NOP";
    SrcName = "NOP";
    GroundTypeName = "NOP";
    SrcIndex = -1;
    RcvIndex = -1;
    ThreadSlot = -1;
    // Each of the n entries starts with one default result record, whose band arrays are still
    // unsized; n = 0 gives an empty list.
    Meteo.assign(CheckedCount(n), RDremoResultMeteo{"NOP", ADremoResult(1)});
    Levels.assign(1, RlevelResult{});
    LevelsMeteo.assign(1, RlevelResultMeteo{});
    Levels2.assign(1, RlevelResult{});
    Levels3.assign(1, RlevelResult{});
    Levels4.assign(1, RlevelResult{});
}

std::unique_ptr<CLineResult> CLineResult::CopyLineResult() const
{
    auto copy = std::make_unique<CLineResult>();
    CopyBaseInto(*copy);
    return copy;
}

// SrcIndex, RcvIndex and ThreadSlot are not copied: the target keeps its own, and in
// CopyLineResult those are the values of a newly made object. A field added to the class must be
// added here as well to reach the copies.
void CLineResult::CopyBaseInto(CLineResult& target) const
{
    target.Aux = Aux;
    target.Flag = Flag;
    target.OutOfRange = OutOfRange;
    target.Complete = Complete;
    target.RcvName = RcvName;
    target.SrcName = SrcName;
    target.GroundTypeName = GroundTypeName;
    target.Meteo = CopyDremoResult(Meteo);
    target.Levels = CopyLevelResult(Levels);
    target.LevelsMeteo = CopyLevelResult(LevelsMeteo);
    target.Levels2 = CopyLevelResult(Levels2);
    target.Levels3 = CopyLevelResult(Levels3);
    target.Levels4 = CopyLevelResult(Levels4);
}
