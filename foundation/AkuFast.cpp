// The fast array forms (see AkuFast.h). The original ran these without length checks and
// read past a shorter right-hand array; here every right-hand operand is checked against the
// range the form runs over before anything is changed.
#include "foundation/AkuFast.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/AkuFastTrig.h"
#include "foundation/MathChecks.h"
#include "catalogues/LanguageCommon.h"

namespace {

// The clamping limits of the guarded level conversions.
constexpr double kClampLow = 1e-300;
constexpr double kClampHigh = 1e300;

// A right-hand operand must reach over the range a form runs over.
void RequireCovers(std::size_t operand, std::size_t range)
{
    if (operand < range)
        throw EMathError("jstd");
}

// x*log10(v) rounded to double. The logarithm of 0 was the original's division-by-zero
// trap, of a negative value its invalid-operation trap; NaN is refused with them.
double ScaledLog10(double x, long double v, const char* routine)
{
    if (!(v > 0.0L))
        ThrowMath(routine);
    const double result = static_cast<double>(x * std::log10(v));
    if (std::isinf(result) && std::isfinite(x) && v < std::numeric_limits<long double>::infinity())
        ThrowMath(routine);
    return result;
}

// a/y in extended precision (1e-300/1e300 is no underflow there); a zero divisor was the
// original's division-by-zero trap.
long double Quotient(double a, double y, const char* routine)
{
    if (y == 0.0)
        ThrowMath(routine);
    return static_cast<long double>(a) / y;
}

long double Product(double a, double y)
{
    return static_cast<long double>(a) * y;
}

// The input of a guarded conversion after a fault: within 1e-300 .. 1e300, NaN high.
double Clamped(double v)
{
    if (std::isnan(v) || v > kClampHigh)
        return kClampHigh;
    if (v < kClampLow)
        return kClampLow;
    return v;
}

// a[i] = convert(i) for every element in order; a fault leaves the elements before it
// converted and the rest as they were.
template <typename Convert>
void ConvertInPlace(AReal& a, Convert convert)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = convert(i);
}

// As ConvertInPlace; at the element whose conversion faults, retry(i) takes over for it and
// every element after it. A fault inside retry reaches the caller.
template <typename Convert, typename Retry>
void ConvertResuming(AReal& a, Convert convert, Retry retry)
{
    std::size_t i = 0;
    try {
        for (; i < a.size(); ++i)
            a[i] = convert(i);
    } catch (const EMathError&) {
        for (; i < a.size(); ++i)
            retry(i);
    }
}

int32_t CheckedIntSum(int32_t a, int32_t v)
{
    const int64_t sum = int64_t{a} + v;
    if (sum < std::numeric_limits<int32_t>::min() || sum > std::numeric_limits<int32_t>::max())
        throw ERangeError(msgErrInProc.Text() + "AddTo (" + std::to_string(sum) + ")");
    return static_cast<int32_t>(sum);
}

template <typename A, typename V>
void AppendValue(A& a, const V& value)
{
    CheckedCount(static_cast<int64_t>(a.size()) + 1);
    a.push_back(value);
}

// By index over the length b had at the start, after reserving: b may be a itself.
template <typename A>
void AppendArray(A& a, const A& b)
{
    const std::size_t count = b.size();
    a.reserve(CheckedCount(static_cast<int64_t>(a.size()) + static_cast<int64_t>(count)));
    for (std::size_t i = 0; i < count; ++i)
        a.push_back(b[i]);
}

} // namespace

CV2 SumMul_(const CV2& a, double x, const CV2& b)
{
    return CV2{a.x + x * b.x, a.y + x * b.y};
}

CV3 SumMul_(const CV3& a, double x, const CV3& b)
{
    return CV3{a.x + x * b.x, a.y + x * b.y, a.z + x * b.z};
}

CV2 SumMul_(double s, double m, const CV2& v)
{
    return CV2{s + m * v.x, s + m * v.y};
}

AV3 SumMul_(const AV3& a, double x, const AV3& b)
{
    RequireCovers(b.size(), a.size());
    AV3 result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = SumMul_(a[i], x, b[i]);
    return result;
}

AReal SumMul_(const AReal& a, double x, const AReal& b)
{
    RequireCovers(b.size(), a.size());
    AReal result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = a[i] + x * b[i];
    return result;
}

AReal SumMul_(const AReal& a, const AReal& b, const AReal& c)
{
    RequireCovers(b.size(), a.size());
    RequireCovers(c.size(), a.size());
    AReal result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = a[i] + b[i] * c[i];
    return result;
}

AReal SumNorm(const AReal& a, const AC& c)
{
    if (a.size() != c.size())
        throw EMathError(msg1011.Text());
    AReal result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = a[i] + c[i].re * c[i].re + c[i].im * c[i].im;
    return result;
}

AReal MulSum_(double x, const AReal& a, const AReal& b)
{
    RequireCovers(b.size(), a.size());
    AReal result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = (a[i] + b[i]) * x;
    return result;
}

AReal MulSum_(const AReal& a, const AReal& b, const AReal& c)
{
    RequireCovers(a.size(), b.size());
    RequireCovers(c.size(), b.size());
    AReal result(b.size());
    for (std::size_t i = 0; i < b.size(); ++i)
        result[i] = (b[i] + c[i]) * a[i];
    return result;
}

void MulExp(double x, AC& c)
{
    const Ctrigonom& trig = GlobalTrig("MulExp");
    for (CC& element : c) {
        // The exponential overflowing, and then the product, were the original's overflow
        // traps; tested apart so that a factor 0 does not turn an overflow into NaN.
        const double e = CheckedExp(element.re, "MulExp");
        const double m = x * e;
        if (std::isinf(m) && std::isfinite(x) && std::isfinite(e))
            ThrowMath("MulExp");
        const double t = element.im * trig.mFactor;
        element = CC{m * trig.VeryFastCos(t), m * trig.VeryFastSin(t)};
    }
}

void MulLog10(double x, AReal& a)
{
    ConvertInPlace(a, [&](std::size_t i) { return ScaledLog10(x, a[i], "MulLog10"); });
}

void SubMulLog10(double c, double x, AReal& a)
{
    ConvertInPlace(a, [&](std::size_t i) { return c - ScaledLog10(x, a[i], "SubMulLog10"); });
}

void MulLog10Div(double x, AReal& a, double y)
{
    ConvertInPlace(a, [&](std::size_t i) {
        return ScaledLog10(x, Quotient(a[i], y, "MulLog10Div"), "MulLog10Div");
    });
}

void MulLog10Div(double x, AReal& a, const AReal& b)
{
    RequireCovers(b.size(), a.size());
    ConvertInPlace(a, [&](std::size_t i) {
        return ScaledLog10(x, Quotient(a[i], b[i], "MulLog10Div"), "MulLog10Div");
    });
}

void MulLog10Mul(double x, AReal& a, double y)
{
    ConvertInPlace(a, [&](std::size_t i) { return ScaledLog10(x, Product(a[i], y), "MulLog10Mul"); });
}

void MulLog10Mul(double x, AReal& a, const AReal& b)
{
    RequireCovers(b.size(), a.size());
    ConvertInPlace(a, [&](std::size_t i) { return ScaledLog10(x, Product(a[i], b[i]), "MulLog10Mul"); });
}

void Log10Mul(AReal& a, double y)
{
    ConvertInPlace(a, [&](std::size_t i) { return ScaledLog10(1.0, Product(a[i], y), "Log10Mul"); });
}

void SafeMulLog10Div(double x, AReal& a, double y)
{
    const char* const routine = "SafeMulLog10Div";
    const double clampedY = Clamped(y);
    ConvertResuming(
        a, [&](std::size_t i) { return ScaledLog10(x, Quotient(a[i], y, routine), routine); },
        [&](std::size_t i) {
            a[i] = Clamped(a[i]);
            a[i] = ScaledLog10(x, Quotient(a[i], clampedY, routine), routine);
        });
}

void SafeMulLog10Div(double x, AReal& a, AReal& b)
{
    const char* const routine = "SafeMulLog10Div";
    RequireCovers(b.size(), a.size());
    ConvertResuming(
        a, [&](std::size_t i) { return ScaledLog10(x, Quotient(a[i], b[i], routine), routine); },
        [&](std::size_t i) {
            a[i] = Clamped(a[i]);
            b[i] = Clamped(b[i]);
            a[i] = ScaledLog10(x, Quotient(a[i], b[i], routine), routine);
        });
}

void SafeMulLog10Mul(double x, AReal& a, AReal& b)
{
    const char* const routine = "SafeMulLog10Mul";
    RequireCovers(b.size(), a.size());
    ConvertResuming(
        a, [&](std::size_t i) { return ScaledLog10(x, Product(a[i], b[i]), routine); },
        [&](std::size_t i) {
            a[i] = Clamped(a[i]);
            b[i] = Clamped(b[i]);
            a[i] = ScaledLog10(x, Product(a[i], b[i]), routine);
        });
}

void AddTo(AInteger& a, int32_t v)
{
    for (int32_t& element : a)
        element = CheckedIntSum(element, v);
}

void AddTo(AReal& a, double x)
{
    for (double& element : a)
        element += x;
}

void AddTo(Asingle& a, double x)
{
    for (float& element : a)
        element = SingleFrom(element + x, "AddTo");
}

void AddTo(AReal& a, const AReal& b)
{
    RequireCovers(b.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] += b[i];
}

void AddTo(Asingle& a, const Asingle& b)
{
    RequireCovers(b.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = SingleFrom(static_cast<double>(a[i]) + static_cast<double>(b[i]), "AddTo");
}

void SubFrom(AReal& a, const AReal& b)
{
    RequireCovers(b.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] -= b[i];
}

void SubFrom(AReal& a, double x)
{
    for (double& element : a)
        element -= x;
}

void AppendTo(Astring& a, const std::string& value) { AppendValue(a, value); }
void AppendTo(Astring& a, const Astring& b) { AppendArray(a, b); }
void AppendTo(AInteger& a, int32_t value) { AppendValue(a, value); }
void AppendTo(AInteger& a, const AInteger& b) { AppendArray(a, b); }
void AppendTo(AInt16& a, int16_t value) { AppendValue(a, value); }
void AppendTo(AInt16& a, const AInt16& b) { AppendArray(a, b); }
void AppendTo(AReal& a, double value) { AppendValue(a, value); }
void AppendTo(AReal& a, const AReal& b) { AppendArray(a, b); }

void OnlyNewAppendTo(AInteger& a, const AInteger& b)
{
    const std::size_t before = a.size();
    const std::size_t count = b.size();
    for (std::size_t i = 0; i < count; ++i) {
        const int32_t value = b[i];
        const auto searched = a.begin() + static_cast<std::ptrdiff_t>(before);
        if (std::find(a.begin(), searched, value) == searched)
            AppendValue(a, value);
    }
}
