// The calculation library's shared vocabulary: plane and spatial points, complex
// numbers, the dynamic arrays built on them, the stateless routines on single values and
// their element-wise forms on whole arrays. Coordinates are metres (x to the right, y up,
// z the height).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Exceptions.h"
// The checked arithmetic (SingleFrom, CheckedDivide, ...) belongs to the vocabulary.
#include "foundation/MathChecks.h"

struct CV2 { double x = 0, y = 0; };
struct CV2s { float x = 0, y = 0; };
struct CV3 { double x = 0, y = 0, z = 0; };
// z the absolute height, w the height above ground (or a unit direction and a length).
struct CV4 { double x = 0, y = 0, z = 0, w = 0; };
struct CV4s { float x = 0, y = 0, z = 0, w = 0; };
struct CV4b { double x = 0, y = 0, z = 0, w = 0; bool flag = false; };
struct CV5 { double x = 0, y = 0, z = 0, w = 0, v = 0; };
struct CV5b { double x = 0, y = 0, z = 0, w = 0, v = 0; bool flag = false; };
// Point of a direct path over the profile: `index` the profile point (-1 for the ends).
struct CV2plus { double x = 0, y = 0; int32_t index = 0; bool closedBelow = false; };
struct CC { double re = 0, im = 0; };

// Dynamic arrays: zero-based, new elements zero. Sizes come from outside through
// SetLength, which refuses negative lengths (a plain vector would wrap them).
using AReal = std::vector<double>;
using ARbase1 = std::vector<double>;
using Asingle = std::vector<float>;
using AInteger = std::vector<int32_t>;
using AInt16 = std::vector<int16_t>;
using Aword = std::vector<uint16_t>;
using Abyte = std::vector<uint8_t>;
using Aboolean = std::vector<bool>;
using Astring = std::vector<std::string>;
using AC = std::vector<CC>;
using AV2 = std::vector<CV2>;
using AV2s = std::vector<CV2s>;
using AV3 = std::vector<CV3>;
using AV4 = std::vector<CV4>;
using AV4b = std::vector<CV4b>;
using AV5 = std::vector<CV5>;
using AV5b = std::vector<CV5b>;
using AV2plus = std::vector<CV2plus>;
using A2Real = std::vector<AReal>;
using AAint = std::vector<AInteger>;
using A2single = std::vector<Asingle>;
using A3single = std::vector<A2single>;
using AAV4b = std::vector<AV4b>;
using AAV5b = std::vector<AV5b>;

// Checked size for every array built from a count read or computed at run time.
// Throws ERangeError for a negative count and for one beyond the 32-bit range that
// every index of the system uses.
std::size_t CheckedCount(int64_t n);

template <typename A>
void SetLength(A& array, int64_t n)
{
    array.resize(CheckedCount(n));
}

// The imaginary unit (0, 1).
inline constexpr CC J_{0.0, 1.0};

// ---------------------------------------------------------------------------------------
// Constructors. The record forms copy their arguments field by field.

inline CC CC_(double re, double im) { return CC{re, im}; }
inline CV2 CV2_(double x, double y) { return CV2{x, y}; }
inline CV2 CV2_(const CV3& v) { return CV2{v.x, v.y}; }
inline CV2 CV2_(const CV4& v) { return CV2{v.x, v.y}; }
inline CV3 CV3_(double x, double y, double z) { return CV3{x, y, z}; }
inline CV3 CV3_(const CV2& v) { return CV3{v.x, v.y, 0.0}; }
// The point with its absolute height (z) / with its height above ground (w) as z.
inline CV3 CV3Habs(const CV4& v) { return CV3{v.x, v.y, v.z}; }
inline CV3 CV3Hrel(const CV4& v) { return CV3{v.x, v.y, v.w}; }
inline CV4 CV4_(double x, double y, double z, double w) { return CV4{x, y, z, w}; }
inline CV5 CV5_(double x, double y, double z, double w, double v) { return CV5{x, y, z, w, v}; }

// The plane points lifted to height 0.
AV3 AV3_(const AV2& a);

// n values evenly spaced from first to last: element i is first + i*step with
// step = (last - first)/(n - 1), so the last element may differ from `last` in the last
// bits. n = 0 gives an empty array; n = 1 has no step and throws EMathError, as does a
// step that overflows; a negative n throws ERangeError.
AReal AReal_(int64_t n, double first, double last);
// n copies of value (ERangeError for a negative n).
AReal AReal_(int64_t n, double value);
Asingle ASingle_(int64_t n, float value);
// Evenly spaced complex values (real parts from first to last, imaginary parts 0, or the
// complex difference divided by n - 1); the same edges as AReal_.
AC AC_(int64_t n, double first, double last);
AC AC_(int64_t n, const CC& first, const CC& last);
// n copies of (value, 0) / of value.
AC AC_(int64_t n, double value);
AC AC_(int64_t n, const CC& value);

// ---------------------------------------------------------------------------------------
// Complex arithmetic.

inline CC Neg_(const CC& a) { return CC{-a.re, -a.im}; }
inline CC Sum_(const CC& a, const CC& b) { return CC{a.re + b.re, a.im + b.im}; }
inline CC Sum_(double x, const CC& a) { return CC{x + a.re, a.im}; }
inline CC Sum_(const CC& a, double x) { return CC{a.re + x, a.im}; }
inline CC Sub_(const CC& a, const CC& b) { return CC{a.re - b.re, a.im - b.im}; }
inline CC Sub_(double x, const CC& a) { return CC{x - a.re, -a.im}; }
inline CC Sub_(const CC& a, double x) { return CC{a.re - x, a.im}; }
inline CC Mul_(const CC& a, const CC& b)
{
    return CC{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
inline CC Mul_(double x, const CC& a) { return CC{x * a.re, x * a.im}; }
inline CC Mul_(const CC& a, double x) { return CC{x * a.re, x * a.im}; }

// Quotients. The original computed with floating-point traps on, so a zero divisor
// (a zero double, a CC with both parts 0) or an overflowing quotient throws EMathError.
CC Div_(const CC& a, const CC& b);
CC Div_(double x, const CC& a);
CC Div_(const CC& a, double x);

inline double Abs_(const CC& a) { return std::sqrt(a.re * a.re + a.im * a.im); }
// The angle of a, from -pi to pi.
inline double Arg_(const CC& a) { return std::atan2(a.im, a.re); }
inline double Norm_(const CC& a) { return a.re * a.re + a.im * a.im; }

// ---------------------------------------------------------------------------------------
// Vector arithmetic.

inline CV2 Neg_(const CV2& a) { return CV2{-a.x, -a.y}; }
inline CV3 Neg_(const CV3& a) { return CV3{-a.x, -a.y, -a.z}; }
inline CV2 Sum_(const CV2& a, const CV2& b) { return CV2{a.x + b.x, a.y + b.y}; }
inline CV3 Sum_(const CV3& a, const CV3& b) { return CV3{a.x + b.x, a.y + b.y, a.z + b.z}; }
inline CV2 Sub_(const CV2& a, const CV2& b) { return CV2{a.x - b.x, a.y - b.y}; }
inline CV3 Sub_(const CV3& a, const CV3& b) { return CV3{a.x - b.x, a.y - b.y, a.z - b.z}; }
inline CV2 Mul_(double x, const CV2& a) { return CV2{x * a.x, x * a.y}; }
inline CV2 Mul_(const CV2& a, double x) { return CV2{x * a.x, x * a.y}; }
inline CV3 Mul_(double x, const CV3& a) { return CV3{x * a.x, x * a.y, x * a.z}; }
inline CV3 Mul_(const CV3& a, double x) { return CV3{x * a.x, x * a.y, x * a.z}; }
// Every field divided by x; EMathError for x = 0 or an overflowing field.
CV2 Div_(const CV2& a, double x);
CV3 Div_(const CV3& a, double x);

// Lengths and distances.
inline double Distance(const CV2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
inline double Distance(const CV3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
inline double Distance(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }
inline double Distance(const CV2& a, const CV2& b) { return Distance(a.x - b.x, a.y - b.y); }
inline double Distance(const CV3& a, const CV3& b) { return Distance(Sub_(a, b)); }
// Computed in double, returned in single precision.
inline float Distance(const CV2s& a, const CV2s& b)
{
    return static_cast<float>(Distance(double(a.x) - double(b.x), double(a.y) - double(b.y)));
}
inline double Distance2(double x1, double y1, double x2, double y2)
{
    return (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
}
inline double Distance2(const CV2& a, const CV2& b) { return Distance2(a.x, a.y, b.x, b.y); }
inline double Distance2(const CV3& a, const CV3& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z);
}

// Unit vectors: each coordinate times 1/length. A length that is not a positive finite
// number (zero vector, NaN, overflow) throws EMathError "Normalize_".
CV2 Normalize_(double x, double y);
CV2s Normalize_(float x, float y);
CV2 Normalize_(const CV2& v);
CV3 Normalize_(const CV3& v);

inline double DotMul_(const CV2& a, const CV2& b) { return a.x * b.x + a.y * b.y; }
inline double DotMul_(const CV3& a, const CV3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The z component of the cross product of two plane vectors (positive: b lies
// counter-clockwise of a).
inline double VecMulZ_(const CV2& a, const CV2& b) { return a.x * b.y - a.y * b.x; }
inline CV3 VecMul_(const CV3& a, const CV3& b)
{
    return CV3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// True when any coordinate is NaN.
inline bool NotAllKoordinatesAreNumbers(const CV2& v) { return std::isnan(v.x) || std::isnan(v.y); }
inline bool NotAllKoordinatesAreNumbers(const CV3& v)
{
    return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z);
}

// ---------------------------------------------------------------------------------------
// Other routines.

// The division guarded against a zero divisor: with a non-zero divisor `value` becomes
// value/divisor and the result is true; with divisor 0 `value` is kept and the result is true
// only when value is 0 (0/0 counts as a division giving 0). A quotient beyond the single
// range (a tiny single divisor) throws EMathError, as the original's store trapped.
bool Divide00(float& value, int32_t divisor);
bool Divide00(float& value, float divisor);

// Yes/no of a parameter text, compared whole after upper-casing a-z (no trimming):
// "2", "JA", "OUI", "SI", "YES", "TRUE" are yes; "1", "0", "NEIN", "NON", "NO", "FALSE"
// are no. Anything else, the empty text included, gives false with `invalid` set.
bool IsYes(const std::string& text, bool& invalid);

// The elements joined by "+" without blanks ("1+2+-3"); empty array, empty text.
// ArealToStr writes each element as "%g" does.
std::string AintegerToStr(const AInteger& a);
std::string Aint16ToStr(const AInt16& a);
std::string ArealToStr(const AReal& a);
// One value as "%g" writes it.
std::string DoubToStr(double x);

// Appends value unless the array holds it already; true when appended.
bool AppendIfNewElementTo(AInteger& a, int32_t value);
// Appends every element of b that a does not hold yet, in b's order (a union in
// first-occurrence order); true when anything was appended.
bool AddOtherListTo(AInteger& a, const AInteger& b);

// Removes `count` elements from `index` on, in place. An index outside the array changes
// nothing; a range reaching past the end cuts the array at index. A negative count
// throws ERangeError.
void DeleteFrom(AReal& a, int64_t index, int64_t count);
void DeleteFrom(Asingle& a, int64_t index, int64_t count);
void DeleteFrom(AInteger& a, int64_t index, int64_t count);
void DeleteFrom(Aboolean& a, int64_t index, int64_t count);
// Removes the inner array at index; an index outside the array changes nothing.
void DeleteFrom(A2Real& a, int64_t index);

// ---------------------------------------------------------------------------------------
// Element-wise arithmetic on whole arrays. Each form returns a new array and leaves its
// operands unchanged. Two (or three) array operands must have the same length, else
// EMathError "jstd" is thrown before anything is computed. Element i is the value
// operation above applied to the elements i (or to the element and the scalar) in the
// order given; a real operand r takes part as (r, 0), and a real divisor divides both
// parts of a complex dividend. The result is complex as soon as one side is. A zero
// divisor throws EMathError, as the original's division trap did.

AReal Sum_(const AReal& a, const AReal& b);
AC Sum_(const AC& a, const AC& b);
AC Sum_(const AReal& a, const AC& b);
AC Sum_(const AC& a, const AReal& b);
AReal Sum_(const AReal& a, double x);
AReal Sum_(double x, const AReal& a);
AC Sum_(const AC& a, double x);
AC Sum_(double x, const AC& a);
AC Sum_(const AC& a, const CC& x);
AC Sum_(const CC& x, const AC& a);
AC Sum_(const AReal& a, const CC& x);
AC Sum_(const CC& x, const AReal& a);

AReal Sub_(const AReal& a, const AReal& b);
AC Sub_(const AC& a, const AC& b);
AC Sub_(const AReal& a, const AC& b);
AC Sub_(const AC& a, const AReal& b);
AReal Sub_(const AReal& a, double x);
AReal Sub_(double x, const AReal& a);
AC Sub_(const AC& a, double x);
AC Sub_(double x, const AC& a);
AC Sub_(const AC& a, const CC& x);
AC Sub_(const CC& x, const AC& a);
AC Sub_(const AReal& a, const CC& x);
AC Sub_(const CC& x, const AReal& a);

AReal Mul_(const AReal& a, const AReal& b);
AC Mul_(const AC& a, const AC& b);
AC Mul_(const AReal& a, const AC& b);
AC Mul_(const AC& a, const AReal& b);
AReal Mul_(const AReal& a, double x);
AReal Mul_(double x, const AReal& a);
AC Mul_(const AC& a, double x);
AC Mul_(double x, const AC& a);
AC Mul_(const AC& a, const CC& x);
AC Mul_(const CC& x, const AC& a);
AC Mul_(const AReal& a, const CC& x);
AC Mul_(const CC& x, const AReal& a);

AReal Div_(const AReal& a, const AReal& b);
AC Div_(const AC& a, const AC& b);
AC Div_(const AReal& a, const AC& b);
AC Div_(const AC& a, const AReal& b);
AReal Div_(const AReal& a, double x);
AReal Div_(double x, const AReal& a);
AC Div_(const AC& a, double x);
AC Div_(double x, const AC& a);
AC Div_(const AC& a, const CC& x);
AC Div_(const CC& x, const AC& a);
AC Div_(const AReal& a, const CC& x);
AC Div_(const CC& x, const AReal& a);

// a[i] + b[i] + c[i]; all three lengths must agree ("jstd").
AReal Sum_(const AReal& a, const AReal& b, const AReal& c);
// a[i] +/- b[i], computed in double.
AReal Sum_(const AReal& a, const Asingle& b);
AReal Sub_(const AReal& a, const Asingle& b);
// Single-precision results, computed in double and stored as single; a result beyond the
// single range throws EMathError (the original's overflow trap on the store).
Asingle Sum_(const Asingle& a, double x);
Asingle Mul_(float x, const Asingle& a);
// a[i]*b[i]; the lengths must agree ("jstd"), so the result has the length of b.
Asingle Mul_(const Asingle& a, const Asingle& b);

AReal Neg_(const AReal& a);
AC Neg_(const AC& a);
// re^2 + im^2 of every element.
AReal Norm_(const AC& a);

// x raised to every a[i] by the power rules of the original's run-time library, not C's
// pow: an exponent 0 gives 1 whatever the base; an integral exponent of magnitude up to
// 2147483647 is evaluated by repeated squaring and multiplication (a negative one as the
// reciprocal), so a negative base works with it; a base of 0 with a positive exponent
// gives 0; anything else is e^(a[i]*ln x). EMathError for a negative base with any other
// exponent, for 0 with a negative one, for an overflowing result and for a NaN base or
// exponent.
AReal Pow_(double x, const AReal& a);

// log10 of every element; EMathError at the first element that is 0, negative or NaN.
AReal Log10_(const AReal& a);

// log10(x), but never below `floor`: x <= 0 and NaN give floor, as does a logarithm below
// it. No logarithm of a non-positive value is taken.
double Log10tolerant(double x, double floor);
AReal Log10tolerantA(const AReal& a, double floor);

// The sum of all elements in index order; 0 for an empty array.
double Sum_(const AReal& a);

// True when every element equals 0 / is below limit (true for an empty array).
bool AllZero(const AReal& a);
bool AllZero(const Asingle& a);
bool AllBelow(const AReal& a, double limit);
