// The system's one number formatter (the number parser is procs.h). File and console text never go
// through locale-dependent conversions: "." is always the decimal separator written.
// Fixed formats round half away from zero, judged on the value's 15-significant-digit
// decimal form (0.15 with one decimal gives "0.2").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// "%g": 15 significant digits (or `precision`), no trailing zeros, a point only where
// decimals follow; fixed for 0.0001 <= |v| < 1E15 and for 0, otherwise scientific with
// at least three exponent digits and a minus sign only for negative exponents
// ("1E020", "1.5E-007"). NaN gives "NAN", infinities "INF" and "-INF"; zero, -0
// included, gives "0". For another precision (taken within 1..17) the switch to scientific
// notation moves to 10^precision. The notation is chosen after rounding (999999999999999.9
// gives "1E015").
std::string FormatG(double value, int precision = 15);

// Fixed notation with `decimals` decimals ("%.df", decimals taken within 0..18), no
// thousands separator. A result that rounds to zero has no minus sign ("0.00" for -0.001);
// a value of 1E15 or more is written as FormatG writes it, as the original did when the
// integer part had more digits than its precision.
std::string FormatFixed(double value, int decimals);

// "%e": one digit, the point, precision-1 further digits, "E", sign, at least three
// exponent digits ("1.00000000000000E+002" for 100 with precision 15; precision taken
// within 1..17, no point for precision 1).
std::string FormatE(double value, int precision = 15);

// The formats of the front end's on-screen number fields.
enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// A number as the front end's edit controls show it ("." is the decimal point, no thousands
// separator; NaN and the infinities as FormatG writes them). `digits` is taken within 0..4
// for the exponent forms and 0..18 for the fixed forms, `precision` within 1..17.
// - ffGeneral: FormatG at `precision`, the exponent without a plus sign and with at least
//   `digits` digits ("1.23457E6", "1E-5").
// - ffExponent: `precision` significant digits in all, "E", the exponent's sign always and
//   at least `digits` digits ("1.235E+03").
// - ffFixed: `digits` decimals of the value rounded to at most `precision` significant
//   digits (the decimals beyond them are zeros); when the rounded value has more integer
//   digits than `precision`, the ffGeneral form with a bare exponent. A result that rounds to zero has no minus
//   sign ("0.00" for -0.001).
// - ffNumber and ffCurrency: as ffFixed (no separators, no currency sign).
// Rounding as FormatFixed: halves away from zero on the 15-significant-digit form.
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits);

// Pads `text` with blanks to at least `width` characters: on the left, or on the right
// when `leftAlign` is set. A longer text is returned whole.
std::string PadTo(std::string text, int width, bool leftAlign = false);

// Rounds halves to even into a 64-bit integer; throws ERangeError for NaN and values
// beyond the 64-bit range.
int64_t RoundHalfEven(double value);

// Rounds halves to even into 32 bits; throws ERangeError when the result does not fit.
int32_t RoundToInt32(double value);
