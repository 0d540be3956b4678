// The value routines of the calculation library's shared vocabulary that check their input:
// array constructors, quotients, normalisation, the yes/no parser, number lists as text and
// the small list routines. The one-line value routines are inline in aku1.h.

#include "aku1.h"

#include <algorithm>
#include <limits>

#include "Numbers.h"
#include "catalogues/LanguageCommon.h"

namespace {

// The original ran with floating-point traps on; a division by zero or an overflow surfaced
// as a math error. Its text names the routine, as the library's other math errors do
// ("Fehler in der Routine: Div_.").
[[noreturn]] void ThrowMath(const char* routine)
{
    throw EMathError(msgErrInProc.Text() + routine + ".");
}

// x/y, with the traps of the original: a zero divisor, or a quotient that overflows from
// finite operands, throws EMathError.
double CheckedDivide(double x, double y, const char* routine)
{
    if (y == 0.0)
        ThrowMath(routine);
    const double q = x / y;
    if (std::isinf(q) && std::isfinite(x))
        ThrowMath(routine);
    return q;
}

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

// Upper-cases the letters a to z only, as every key comparison of the system does.
std::string UpperAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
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
    value = static_cast<float>(static_cast<double>(value) / static_cast<double>(divisor));
    return true;
}

bool IsYes(const std::string& text, bool& invalid)
{
    invalid = false;
    const std::string upper = UpperAscii(text);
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
