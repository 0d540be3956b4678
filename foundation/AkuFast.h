// The fast array forms of the propagation calculation's per-band loops: fused multiply and
// add, level conversions (x*log10) in place, the complex exponential with a factor, in-place
// additions and the append routines. They allocate no intermediate arrays. An array operand
// on the right that is shorter than the range a form runs over throws EMathError "jstd".
#pragma once

#include <cstdint>
#include <string>

#include "foundation/aku1.h"

// a + x*b.
CV2 SumMul_(const CV2& a, double x, const CV2& b);
CV3 SumMul_(const CV3& a, double x, const CV3& b);
// (s + m*v.x, s + m*v.y).
CV2 SumMul_(double s, double m, const CV2& v);
// New arrays of the length of a: a[i] + x*b[i] / a[i] + b[i]*c[i].
AV3 SumMul_(const AV3& a, double x, const AV3& b);
AReal SumMul_(const AReal& a, double x, const AReal& b);
AReal SumMul_(const AReal& a, const AReal& b, const AReal& c);

// a[i] + c[i].re^2 + c[i].im^2; the lengths must be equal, else EMathError msg1011.
AReal SumNorm(const AReal& a, const AC& c);

// (a[i] + b[i])*x, length of a.
AReal MulSum_(double x, const AReal& a, const AReal& b);
// (b[i] + c[i])*a[i], length of b.
AReal MulSum_(const AReal& a, const AReal& b, const AReal& c);

// In place: c[i] becomes x*e^(c[i].re)*(cos c[i].im, sin c[i].im), cosine and sine from
// gTrig (exact when it is switched off). CAkuErr without gTrig; EMathError when the factor
// overflows or an angle has no table index (elements before it stay converted).
void MulExp(double x, AC& c);

// Level conversions in place. The quotient or product is formed in extended precision, as
// the original kept it on the processor's stack. A value whose logarithm cannot be taken
// (0, negative, NaN) and a zero divisor throw EMathError at that element; the elements
// before it keep their converted values.
// a[i] becomes x*log10(a[i]).
void MulLog10(double x, AReal& a);
// a[i] becomes c - x*log10(a[i]).
void SubMulLog10(double c, double x, AReal& a);
// a[i] becomes x*log10(a[i]/y) / x*log10(a[i]/b[i]).
void MulLog10Div(double x, AReal& a, double y);
void MulLog10Div(double x, AReal& a, const AReal& b);
// a[i] becomes x*log10(a[i]*y) / x*log10(a[i]*b[i]).
void MulLog10Mul(double x, AReal& a, double y);
void MulLog10Mul(double x, AReal& a, const AReal& b);
// a[i] becomes log10(a[i]*y).
void Log10Mul(AReal& a, double y);

// The guarded conversions: as above, but when an element fails, it and every element after
// it are converted with clamped inputs. a[i] and the second operand (b[i], written back
// into b, or y for this computation only) are clamped to 1e-300 .. 1e300, NaN to 1e300.
// So an energy of 0 gives the level x*log10(1e-300) instead of stopping the calculation.
void SafeMulLog10Div(double x, AReal& a, double y);
void SafeMulLog10Div(double x, AReal& a, AReal& b);
void SafeMulLog10Mul(double x, AReal& a, AReal& b);

// In place: the value added to every element / a[i] + b[i]. ERangeError when an integer
// sum leaves the 32-bit range; EMathError when a single-precision sum leaves the single
// range.
void AddTo(AInteger& a, int32_t v);
void AddTo(AReal& a, double x);
void AddTo(Asingle& a, double x);
void AddTo(AReal& a, const AReal& b);
void AddTo(Asingle& a, const Asingle& b);
// In place: a[i] - b[i] / a[i] - x.
void SubFrom(AReal& a, const AReal& b);
void SubFrom(AReal& a, double x);

// The value, or the other array's elements in order, appended at the end. Appending an
// array to itself doubles it. ERangeError beyond the 32-bit length.
void AppendTo(Astring& a, const std::string& value);
void AppendTo(Astring& a, const Astring& b);
void AppendTo(AInteger& a, int32_t value);
void AppendTo(AInteger& a, const AInteger& b);
void AppendTo(AInt16& a, int16_t value);
void AppendTo(AInt16& a, const AInt16& b);
void AppendTo(AReal& a, double value);
void AppendTo(AReal& a, const AReal& b);

// Appends, in b's order, every value of b that equals none of the elements a had before the
// call; a value twice in b and not in a is appended twice (AddOtherListTo appends it once).
void OnlyNewAppendTo(AInteger& a, const AInteger& b);
