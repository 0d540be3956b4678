// The value routines of the calculation library's shared vocabulary that check their input:
// array constructors, quotients, normalisation, the yes/no parser, number lists as text and
// the small list routines, and the element-wise array arithmetic. The one-line value
// routines are inline in aku1.h.

#include "foundation/aku1.h"

#include <algorithm>
#include <limits>

#include "base/Numbers.h"
#include "foundation/procs.h"
#include "catalogues/LanguageCommon.h"

namespace {

// The step of an evenly spaced array of n >= 2 values: (last - first)/(n - 1). A difference
// of finite ends that overflows was the original's overflow trap.
double EvenStep(int64_t n, double first, double last, const char* routine)
{
    const double difference = last - first;
    if (std::isinf(difference) && std::isfinite(first) && std::isfinite(last))
        ThrowMath(routine);
    return CheckedDivide(difference, static_cast<double>(n - 1), routine);
}

// The array of n elements elementAt(0), elementAt(1), ...
template <typename A, typename ElementAt>
A EvenlySpaced(int64_t n, ElementAt elementAt)
{
    A result(CheckedCount(n));
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i] = elementAt(static_cast<double>(i));
    return result;
}

// The squared modulus of a divisor; one that overflows from finite parts was the
// original's overflow trap (its zero is caught by CheckedDivide).
double Denominator(const CC& a)
{
    const double d = a.re * a.re + a.im * a.im;
    if (std::isinf(d) && std::isfinite(a.re) && std::isfinite(a.im))
        ThrowMath("Div_");
    return d;
}

// 1/length for a vector of the given squared length. "Unless L > 0" also refuses NaN; an
// infinite length is the original's overflow trap.
double UnitFactor(double lengthSquared)
{
    const double length = std::sqrt(lengthSquared);
    if (!(length > 0.0) || std::isinf(length))
        throw EMathError("Normalize_");
    return 1.0 / length;
}

CV2 ScaleToUnit(double x, double y)
{
    const double f = UnitFactor(x * x + y * y);
    return CV2{x * f, y * f};
}

template <typename A, typename ToText>
std::string JoinWithPlus(const A& a, ToText toText)
{
    std::string text;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i > 0)
            text += '+';
        text += toText(a[i]);
    }
    return text;
}

template <typename A>
void DeleteRange(A& a, int64_t index, int64_t count)
{
    if (count < 0)
        throw ERangeError(msgErrInProc.Text() + "DeleteFrom (" + std::to_string(count) + ")");
    const int64_t length = static_cast<int64_t>(a.size());
    if (index < 0 || index >= length)
        return;
    // Compared as count > length - index, so a huge count cannot overflow index + count.
    const int64_t end = count > length - index ? length : index + count;
    a.erase(a.begin() + index, a.begin() + end);
}

} // namespace

std::size_t CheckedCount(int64_t n)
{
    if (n < 0 || n > std::numeric_limits<int32_t>::max())
        throw ERangeError(msgErrInProc.Text() + "CheckedCount (" + std::to_string(n) + ")");
    return static_cast<std::size_t>(n);
}

AV3 AV3_(const AV2& a)
{
    AV3 result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = CV3_(a[i]);
    return result;
}

AReal AReal_(int64_t n, double first, double last)
{
    CheckedCount(n);
    if (n == 0)
        return {};
    const double step = EvenStep(n, first, last, "AReal_");
    return EvenlySpaced<AReal>(n, [&](double i) { return first + i * step; });
}

AReal AReal_(int64_t n, double value)
{
    return AReal(CheckedCount(n), value);
}

Asingle ASingle_(int64_t n, float value)
{
    return Asingle(CheckedCount(n), value);
}

AC AC_(int64_t n, double first, double last)
{
    CheckedCount(n);
    if (n == 0)
        return {};
    const double step = EvenStep(n, first, last, "AC_");
    return EvenlySpaced<AC>(n, [&](double i) { return CC{first + i * step, 0.0}; });
}

AC AC_(int64_t n, const CC& first, const CC& last)
{
    CheckedCount(n);
    if (n == 0)
        return {};
    const CC step{EvenStep(n, first.re, last.re, "AC_"), EvenStep(n, first.im, last.im, "AC_")};
    return EvenlySpaced<AC>(n, [&](double i) { return Sum_(first, Mul_(i, step)); });
}

AC AC_(int64_t n, double value)
{
    return AC(CheckedCount(n), CC{value, 0.0});
}

AC AC_(int64_t n, const CC& value)
{
    return AC(CheckedCount(n), value);
}

CC Div_(const CC& a, const CC& b)
{
    const double d = Denominator(b);
    return CC{CheckedDivide(a.re * b.re + a.im * b.im, d, "Div_"),
              CheckedDivide(a.im * b.re - a.re * b.im, d, "Div_")};
}

CC Div_(double x, const CC& a)
{
    const double d = Denominator(a);
    return CC{CheckedDivide(x * a.re, d, "Div_"), CheckedDivide(-x * a.im, d, "Div_")};
}

CC Div_(const CC& a, double x)
{
    return CC{CheckedDivide(a.re, x, "Div_"), CheckedDivide(a.im, x, "Div_")};
}

CV2 Div_(const CV2& a, double x)
{
    return CV2{CheckedDivide(a.x, x, "Div_"), CheckedDivide(a.y, x, "Div_")};
}

CV3 Div_(const CV3& a, double x)
{
    return CV3{CheckedDivide(a.x, x, "Div_"), CheckedDivide(a.y, x, "Div_"), CheckedDivide(a.z, x, "Div_")};
}

CV2 Normalize_(double x, double y)
{
    return ScaleToUnit(x, y);
}

CV2s Normalize_(float x, float y)
{
    const CV2 unit = ScaleToUnit(x, y);
    return CV2s{static_cast<float>(unit.x), static_cast<float>(unit.y)};
}

CV2 Normalize_(const CV2& v)
{
    return ScaleToUnit(v.x, v.y);
}

CV3 Normalize_(const CV3& v)
{
    const double f = UnitFactor(v.x * v.x + v.y * v.y + v.z * v.z);
    return CV3{v.x * f, v.y * f, v.z * f};
}

bool Divide00(float& value, int32_t divisor)
{
    if (divisor == 0)
        return value == 0.0f;
    value = static_cast<float>(static_cast<double>(value) / divisor);
    return true;
}

bool Divide00(float& value, float divisor)
{
    if (divisor == 0.0f)
        return value == 0.0f;
    const double quotient = static_cast<double>(value) / static_cast<double>(divisor);
    // Only the zero divisor is guarded. A tiny one can send the quotient beyond the single
    // range, where the original's store trapped (and a C++ conversion would be undefined).
    if (std::fabs(quotient) > static_cast<double>(std::numeric_limits<float>::max())
        && std::isfinite(value))
        ThrowMath("Divide00");
    value = static_cast<float>(quotient);
    return true;
}

bool IsYes(const std::string& text, bool& invalid)
{
    invalid = false;
    const std::string upper = UpperCase(text);
    for (const char* yes : {"2", "JA", "OUI", "SI", "YES", "TRUE"})
        if (upper == yes)
            return true;
    for (const char* no : {"1", "0", "NEIN", "NON", "NO", "FALSE"})
        if (upper == no)
            return false;
    // The empty text lands here too.
    invalid = true;
    return false;
}

std::string AintegerToStr(const AInteger& a)
{
    return JoinWithPlus(a, [](int32_t v) { return std::to_string(v); });
}

std::string Aint16ToStr(const AInt16& a)
{
    return JoinWithPlus(a, [](int16_t v) { return std::to_string(v); });
}

std::string ArealToStr(const AReal& a)
{
    return JoinWithPlus(a, [](double v) { return FormatG(v); });
}

std::string DoubToStr(double x)
{
    return FormatG(x);
}

bool AppendIfNewElementTo(AInteger& a, int32_t value)
{
    if (std::find(a.begin(), a.end(), value) != a.end())
        return false;
    a.push_back(value);
    return true;
}

bool AddOtherListTo(AInteger& a, const AInteger& b)
{
    bool appended = false;
    // By index with a copied value: b may be a itself, which then gains nothing.
    for (std::size_t i = 0; i < b.size(); ++i) {
        const int32_t value = b[i];
        if (AppendIfNewElementTo(a, value))
            appended = true;
    }
    return appended;
}

void DeleteFrom(AReal& a, int64_t index, int64_t count)
{
    DeleteRange(a, index, count);
}

void DeleteFrom(Asingle& a, int64_t index, int64_t count)
{
    DeleteRange(a, index, count);
}

void DeleteFrom(AInteger& a, int64_t index, int64_t count)
{
    DeleteRange(a, index, count);
}

void DeleteFrom(Aboolean& a, int64_t index, int64_t count)
{
    DeleteRange(a, index, count);
}

void DeleteFrom(A2Real& a, int64_t index)
{
    DeleteRange(a, index, 1);
}

// ---------------------------------------------------------------------------------------
// Element-wise arithmetic on whole arrays.

namespace {

// The length check of every functional form with two or three array operands.
void RequireSameLength(std::size_t a, std::size_t b)
{
    if (a != b)
        throw EMathError("jstd");
}

// The value operations of the family, for every pairing of real and complex operands.
// The real-real forms are the plain operators (the quotient checked); every pairing with
// a complex side is the value routine of the same name.
struct SumOp {
    double operator()(double x, double y) const { return x + y; }
    template <typename X, typename Y>
    CC operator()(const X& x, const Y& y) const { return Sum_(x, y); }
};

struct SubOp {
    double operator()(double x, double y) const { return x - y; }
    template <typename X, typename Y>
    CC operator()(const X& x, const Y& y) const { return Sub_(x, y); }
};

struct MulOp {
    double operator()(double x, double y) const { return x * y; }
    template <typename X, typename Y>
    CC operator()(const X& x, const Y& y) const { return Mul_(x, y); }
};

struct DivOp {
    double operator()(double x, double y) const { return CheckedDivide(x, y, "Div_"); }
    template <typename X, typename Y>
    CC operator()(const X& x, const Y& y) const { return Div_(x, y); }
};

// result[i] = op(a[i], b[i]) after the length check.
template <typename R, typename A, typename B, typename Op>
R Zip(const A& a, const B& b, Op op)
{
    RequireSameLength(a.size(), b.size());
    R result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = op(a[i], b[i]);
    return result;
}

// result[i] = op(a[i]).
template <typename R, typename A, typename Op>
R Map(const A& a, Op op)
{
    R result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = op(a[i]);
    return result;
}

// result[i] = op(a[i], y): the array on the left of a scalar.
template <typename R, typename A, typename Y, typename Op>
R WithRight(const A& a, const Y& y, Op op)
{
    return Map<R>(a, [&](const auto& v) { return op(v, y); });
}

// result[i] = op(x, b[i]): a scalar on the left of the array.
template <typename R, typename X, typename B, typename Op>
R WithLeft(const X& x, const B& b, Op op)
{
    return Map<R>(b, [&](const auto& v) { return op(x, v); });
}

// The power function of the original's run-time library for an integral exponent:
// square-and-multiply in extended precision, the reciprocal for a negative exponent.
double IntegralPower(double base, int64_t exponent)
{
    uint64_t remaining = static_cast<uint64_t>(exponent < 0 ? -exponent : exponent);
    long double result = 1.0L;
    long double square = base;
    while (remaining > 0) {
        if (remaining & 1u)
            result *= square;
        remaining >>= 1;
        if (remaining > 0)
            square *= square;
    }
    if (exponent < 0) {
        if (result == 0.0L)
            ThrowMath("Pow_");
        result = 1.0L / result;
    }
    const double stored = static_cast<double>(result);
    if (std::isinf(stored))
        ThrowMath("Pow_");
    return stored;
}

double Power(double base, double exponent)
{
    if (exponent == 0.0)
        return 1.0;
    if (std::isnan(base) || std::isnan(exponent))
        ThrowMath("Pow_");
    if (std::trunc(exponent) == exponent && std::fabs(exponent) <= 2147483647.0)
        return IntegralPower(base, static_cast<int64_t>(exponent));
    // 0 to a negative power is infinite; the original's run-time library gave 0 here
    // without a word, so it is refused like the negative integral powers of 0.
    if (base == 0.0) {
        if (exponent > 0.0)
            return 0.0;
        ThrowMath("Pow_");
    }
    // The logarithm of a negative base was the original's invalid-operation trap.
    if (base < 0.0)
        ThrowMath("Pow_");
    const double result = static_cast<double>(
        std::exp(static_cast<long double>(exponent) * std::log(static_cast<long double>(base))));
    // An infinite result from finite operands overflowed; NaN comes from 0 times infinity.
    if (std::isnan(result) || (std::isinf(result) && std::isfinite(base) && std::isfinite(exponent)))
        ThrowMath("Pow_");
    return result;
}

} // namespace

AReal Sum_(const AReal& a, const AReal& b) { return Zip<AReal>(a, b, SumOp{}); }
AC Sum_(const AC& a, const AC& b) { return Zip<AC>(a, b, SumOp{}); }
AC Sum_(const AReal& a, const AC& b) { return Zip<AC>(a, b, SumOp{}); }
AC Sum_(const AC& a, const AReal& b) { return Zip<AC>(a, b, SumOp{}); }
AReal Sum_(const AReal& a, double x) { return WithRight<AReal>(a, x, SumOp{}); }
AReal Sum_(double x, const AReal& a) { return WithLeft<AReal>(x, a, SumOp{}); }
AC Sum_(const AC& a, double x) { return WithRight<AC>(a, x, SumOp{}); }
AC Sum_(double x, const AC& a) { return WithLeft<AC>(x, a, SumOp{}); }
AC Sum_(const AC& a, const CC& x) { return WithRight<AC>(a, x, SumOp{}); }
AC Sum_(const CC& x, const AC& a) { return WithLeft<AC>(x, a, SumOp{}); }
AC Sum_(const AReal& a, const CC& x) { return WithRight<AC>(a, x, SumOp{}); }
AC Sum_(const CC& x, const AReal& a) { return WithLeft<AC>(x, a, SumOp{}); }

AReal Sub_(const AReal& a, const AReal& b) { return Zip<AReal>(a, b, SubOp{}); }
AC Sub_(const AC& a, const AC& b) { return Zip<AC>(a, b, SubOp{}); }
AC Sub_(const AReal& a, const AC& b) { return Zip<AC>(a, b, SubOp{}); }
AC Sub_(const AC& a, const AReal& b) { return Zip<AC>(a, b, SubOp{}); }
AReal Sub_(const AReal& a, double x) { return WithRight<AReal>(a, x, SubOp{}); }
AReal Sub_(double x, const AReal& a) { return WithLeft<AReal>(x, a, SubOp{}); }
AC Sub_(const AC& a, double x) { return WithRight<AC>(a, x, SubOp{}); }
AC Sub_(double x, const AC& a) { return WithLeft<AC>(x, a, SubOp{}); }
AC Sub_(const AC& a, const CC& x) { return WithRight<AC>(a, x, SubOp{}); }
AC Sub_(const CC& x, const AC& a) { return WithLeft<AC>(x, a, SubOp{}); }
AC Sub_(const AReal& a, const CC& x) { return WithRight<AC>(a, x, SubOp{}); }
AC Sub_(const CC& x, const AReal& a) { return WithLeft<AC>(x, a, SubOp{}); }

AReal Mul_(const AReal& a, const AReal& b) { return Zip<AReal>(a, b, MulOp{}); }
AC Mul_(const AC& a, const AC& b) { return Zip<AC>(a, b, MulOp{}); }
AC Mul_(const AReal& a, const AC& b) { return Zip<AC>(a, b, MulOp{}); }
AC Mul_(const AC& a, const AReal& b) { return Zip<AC>(a, b, MulOp{}); }
AReal Mul_(const AReal& a, double x) { return WithRight<AReal>(a, x, MulOp{}); }
AReal Mul_(double x, const AReal& a) { return WithLeft<AReal>(x, a, MulOp{}); }
AC Mul_(const AC& a, double x) { return WithRight<AC>(a, x, MulOp{}); }
AC Mul_(double x, const AC& a) { return WithLeft<AC>(x, a, MulOp{}); }
AC Mul_(const AC& a, const CC& x) { return WithRight<AC>(a, x, MulOp{}); }
AC Mul_(const CC& x, const AC& a) { return WithLeft<AC>(x, a, MulOp{}); }
AC Mul_(const AReal& a, const CC& x) { return WithRight<AC>(a, x, MulOp{}); }
AC Mul_(const CC& x, const AReal& a) { return WithLeft<AC>(x, a, MulOp{}); }

AReal Div_(const AReal& a, const AReal& b) { return Zip<AReal>(a, b, DivOp{}); }
AC Div_(const AC& a, const AC& b) { return Zip<AC>(a, b, DivOp{}); }
AC Div_(const AReal& a, const AC& b) { return Zip<AC>(a, b, DivOp{}); }
AC Div_(const AC& a, const AReal& b) { return Zip<AC>(a, b, DivOp{}); }
AReal Div_(const AReal& a, double x) { return WithRight<AReal>(a, x, DivOp{}); }
AReal Div_(double x, const AReal& a) { return WithLeft<AReal>(x, a, DivOp{}); }
AC Div_(const AC& a, double x) { return WithRight<AC>(a, x, DivOp{}); }
AC Div_(double x, const AC& a) { return WithLeft<AC>(x, a, DivOp{}); }
AC Div_(const AC& a, const CC& x) { return WithRight<AC>(a, x, DivOp{}); }
AC Div_(const CC& x, const AC& a) { return WithLeft<AC>(x, a, DivOp{}); }
AC Div_(const AReal& a, const CC& x) { return WithRight<AC>(a, x, DivOp{}); }
AC Div_(const CC& x, const AReal& a) { return WithLeft<AC>(x, a, DivOp{}); }

AReal Sum_(const AReal& a, const AReal& b, const AReal& c)
{
    RequireSameLength(a.size(), c.size());
    return Zip<AReal>(Zip<AReal>(a, b, SumOp{}), c, SumOp{});
}

AReal Sum_(const AReal& a, const Asingle& b)
{
    return Zip<AReal>(a, b, [](double x, float y) { return x + static_cast<double>(y); });
}

AReal Sub_(const AReal& a, const Asingle& b)
{
    return Zip<AReal>(a, b, [](double x, float y) { return x - static_cast<double>(y); });
}

Asingle Sum_(const Asingle& a, double x)
{
    return WithRight<Asingle>(a, x, [](float v, double y) { return SingleFrom(v + y, "Sum_"); });
}

Asingle Mul_(float x, const Asingle& a)
{
    return WithLeft<Asingle>(x, a, [](float y, float v) {
        return SingleFrom(static_cast<double>(y) * static_cast<double>(v), "Mul_");
    });
}

Asingle Mul_(const Asingle& a, const Asingle& b)
{
    return Zip<Asingle>(a, b, [](float x, float y) {
        return SingleFrom(static_cast<double>(x) * static_cast<double>(y), "Mul_");
    });
}

AReal Neg_(const AReal& a)
{
    return Map<AReal>(a, [](double v) { return -v; });
}

AC Neg_(const AC& a)
{
    return Map<AC>(a, [](const CC& v) { return Neg_(v); });
}

AReal Norm_(const AC& a)
{
    return Map<AReal>(a, [](const CC& v) { return Norm_(v); });
}

AReal Pow_(double x, const AReal& a)
{
    return WithLeft<AReal>(x, a, Power);
}

AReal Log10_(const AReal& a)
{
    return Map<AReal>(a, [](double v) {
        // A logarithm of 0 was the original's division-by-zero trap, of a negative value
        // its invalid-operation trap; NaN is refused with them rather than passed on.
        if (!(v > 0.0))
            ThrowMath("Log10_");
        return std::log10(v);
    });
}

double Log10tolerant(double x, double floor)
{
    if (!(x > 0.0))
        return floor;
    const double result = std::log10(x);
    return result >= floor ? result : floor;
}

AReal Log10tolerantA(const AReal& a, double floor)
{
    return WithRight<AReal>(a, floor, Log10tolerant);
}

double Sum_(const AReal& a)
{
    double sum = 0.0;
    for (const double v : a)
        sum += v;
    return sum;
}

bool AllZero(const AReal& a)
{
    return std::all_of(a.begin(), a.end(), [](double v) { return v == 0.0; });
}

bool AllZero(const Asingle& a)
{
    return std::all_of(a.begin(), a.end(), [](float v) { return v == 0.0f; });
}

bool AllBelow(const AReal& a, double limit)
{
    return std::all_of(a.begin(), a.end(), [limit](double v) { return v < limit; });
}
