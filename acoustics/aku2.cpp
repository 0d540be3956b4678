// Energetic sums of band levels. The original ran with floating-point traps on: a power of
// ten that overflows and a logarithm of a sum that is not positive were math errors, and
// they are here too (EMathError naming the routine) instead of passing inf or NaN on.

#include "acoustics/aku2.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "foundation/MathChecks.h"
#include "catalogues/LanguageCommon.h"

namespace {

// 10^(x/10), the energy of a level of x dB.
double Energy(double x, const char* routine)
{
    const double e = std::pow(10.0, x / 10.0);
    if (std::isinf(e) && std::isfinite(x))
        ThrowMath(routine);
    return e;
}

// 10 lg(sum): the level of an energy, which must be positive.
double Level(double sum, const char* routine)
{
    if (!(sum > 0.0) || std::isinf(sum))
        ThrowMath(routine);
    return 10.0 * std::log10(sum);
}

void RequireSameLength(std::size_t a, std::size_t b, const Alangu& message)
{
    if (a != b)
        throw ERangeError(message.Text());
}

// e[i] += factor * 10^(sign * x[i] / 10).
void AddEnergies(AReal& e, const AReal& x, double factor, double sign, const char* routine)
{
    if (factor == 0.0)
        return;
    for (std::size_t i = 0; i < e.size(); ++i)
        e[i] += factor * Energy(sign * x[i], routine);
}

template <typename Array>
void CombineAttenuations(Array& A, const AReal& B, double factor, const Alangu& message)
{
    RequireSameLength(A.size(), B.size(), message);
    // Computed into a copy first, so that A stays unchanged when a band fails.
    Array result(A.size());
    for (std::size_t i = 0; i < A.size(); ++i) {
        const double sum = Energy(-double(A[i]), "EnergeticSumDb") +
                           factor * Energy(-B[i], "EnergeticSumDb");
        result[i] = static_cast<typename Array::value_type>(-Level(sum, "EnergeticSumDb"));
    }
    A = std::move(result);
}

AReal SumOfArrays(const std::initializer_list<const AReal*> inputs)
{
    const AReal& first = **inputs.begin();
    // The original read such arrays without a bounds check; here a short input is refused.
    for (const AReal* input : inputs)
        if (input->size() < first.size())
            ThrowRange("EnergeticSumFromArrays");
    AReal result(first.size(), 0.0);
    for (std::size_t i = 0; i < result.size(); ++i) {
        bool anyAbove = false;
        double sum = 0.0;
        for (const AReal* input : inputs) {
            anyAbove = anyAbove || (*input)[i] > 0.0;
            sum += Energy((*input)[i], "EnergeticSumFromArrays");
        }
        if (anyAbove)
            result[i] = Level(sum, "EnergeticSumFromArrays");
    }
    return result;
}

} // namespace

AReal SumIntensDb(const AReal& e, const AReal& A, double factor)
{
    RequireSameLength(e.size(), A.size(), msg1002);
    AReal result = e;
    AddEnergies(result, A, factor, -1.0, "SumIntensDb");
    return result;
}

AReal SumIntensDb1(const AReal& e, const AReal& L, double factor)
{
    RequireSameLength(e.size(), L.size(), msg1003);
    AReal result = e;
    AddEnergies(result, L, factor, 1.0, "SumIntensDb1");
    return result;
}

void SumIntensDBproc(AReal& e, const AReal& A, double factor)
{
    RequireSameLength(e.size(), A.size(), msg1004);
    AReal result = e;
    AddEnergies(result, A, factor, -1.0, "SumIntensDBproc");
    e = std::move(result);
}

void SumIntensDB1proc(AReal& e, const AReal& L, double factor)
{
    RequireSameLength(e.size(), L.size(), msg1005);
    AReal result = e;
    AddEnergies(result, L, factor, 1.0, "SumIntensDB1proc");
    e = std::move(result);
}

void EnergeticSumDb(AReal& A, const AReal& B, double factor)
{
    CombineAttenuations(A, B, factor, msg1006);
}

void EnergeticSumDb(Asingle& A, const AReal& B, double factor)
{
    CombineAttenuations(A, B, factor, msg1007);
}

double EnergeticSumFrom(const AReal& L)
{
    if (std::none_of(L.begin(), L.end(), [](double x) { return x > 0.0; }))
        return 0.0;
    double sum = 0.0;
    for (double x : L)
        sum += Energy(x, "EnergeticSumFrom");
    if (sum == 0.0)
        return -199.0;
    return Level(sum, "EnergeticSumFrom");
}

double EnergeticSumFrom(const AReal& L, int64_t start, int64_t count)
{
    const int64_t size = int64_t(L.size());
    // The range start .. start + count - 1 cut to the array, without overflow for any
    // start and count.
    int64_t first = 0;
    int64_t end = 0;
    if (count > 0) {
        if (start < 0) {
            end = start + count;
        } else {
            first = std::min(start, size);
            end = count > size - first ? size : first + count;
        }
        end = std::clamp<int64_t>(end, first, size);
    }
    const auto begin = L.begin() + first;
    const auto stop = L.begin() + end;
    if (std::all_of(begin, stop, [](double x) { return x == 0.0; }))
        return 0.0;
    double sum = 0.0;
    for (auto it = begin; it != stop; ++it)
        sum += Energy(*it, "EnergeticSumFrom");
    if (sum == 0.0)
        return -199.0;
    return Level(sum, "EnergeticSumFrom");
}

AReal EnergeticSumFromArrays(const AReal& L1, const AReal& L2, const AReal& L3, const AReal& L4)
{
    return SumOfArrays({&L1, &L2, &L3, &L4});
}

AReal EnergeticSumFromArrays(const AReal& L1, const AReal& L2, const AReal& L3)
{
    return SumOfArrays({&L1, &L2, &L3});
}

AReal ToOctaves(const AReal& L)
{
    AReal result(L.size() / 3);
    for (std::size_t j = 0; j < result.size(); ++j)
        result[j] = EnergeticSumFrom(L, int64_t(3 * j), 3);
    return result;
}

void ToOctaves(const AReal& Lsrc, const A2Real& A, const AReal& Lres, AReal& LsrcOct, A2Real& AOct,
               AReal& LresOct)
{
    const std::size_t n = Lsrc.size() / 3;
    if (Lres.size() < 3 * n)
        ThrowRange("ToOctaves");
    for (const AReal& row : A)
        if (row.size() < 3 * n)
            ThrowRange("ToOctaves");
    LsrcOct = ToOctaves(Lsrc);
    LresOct = ToOctaves(Lres);
    AOct.assign(A.size(), AReal(n, 0.0));
    for (std::size_t r = 0; r < A.size(); ++r) {
        for (std::size_t j = 0; j < n; ++j) {
            double sum = 0.0;
            for (std::size_t b = 3 * j; b < 3 * j + 3; ++b) {
                double x = Lsrc[b];
                for (std::size_t m = 0; m < A.size(); ++m)
                    if (m != r)
                        x -= A[m][b];
                sum += Energy(x, "ToOctaves");
            }
            AOct[r][j] = Level(sum, "ToOctaves") - LresOct[j];
        }
    }
}
