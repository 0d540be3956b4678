// The system's one number formatter: "%g", "%f" and "%e" as the original wrote them, built on
// std::to_chars (never on the C locale). Decimal rounding is judged on the value's
// 15-significant-digit decimal form, then halves go away from zero.

#include "base/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/Exceptions.h"
#include "base/RoutineErrors.h"

namespace {

// The digits a double can meaningfully be asked for.
constexpr int cMaxSignificant = 17;
// The original formatted from 15 significant digits; rounding is judged on that form.
constexpr int cJudgedDigits = 15;
// The largest number of decimals of a fixed format (the original's limit).
constexpr int cMaxDecimals = 18;

// A finite value as significant decimal digits: value = d0.d1d2... x 10^exponent.
// `digits` has no trailing zeros and starts with a non-zero digit; it is empty for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

void StripTrailingZeros(Decimal& d)
{
    const auto last = d.digits.find_last_not_of('0');
    d.digits.erase(last == std::string::npos ? 0 : last + 1);
    if (d.digits.empty())
        d.exponent = 0;
}

// The correctly rounded scientific form with `significant` digits (1..17).
Decimal ToDecimal(double value, int significant)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, significant - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // Shape: [-]d[.ddd]e(+|-)dd
    Decimal d;
    std::size_t pos = 0;
    if (text[pos] == '-') {
        d.negative = true;
        ++pos;
    }
    const std::size_t e = text.find('e');
    for (; pos < e; ++pos)
        if (text[pos] != '.')
            d.digits.push_back(text[pos]);
    std::size_t expPos = e + 1;
    if (text[expPos] == '+')
        ++expPos;
    std::from_chars(text.data() + expPos, text.data() + text.size(), d.exponent);
    StripTrailingZeros(d);
    return d;
}

// Keeps the first `keep` significant digits, rounding half away from zero on the digits
// (the sign is separate, so rounding the magnitude up is away from zero).
void RoundDigits(Decimal& d, int keep)
{
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            // All nines (or keep 0 with a first digit of 5 or more): one unit of the next
            // higher power of ten.
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    StripTrailingZeros(d);
}

// The value with `significant` digits: up to 15 judged on the 15-digit form and rounded
// half away from zero, beyond that the correctly rounded binary value.
Decimal SignificantDigits(double value, int significant)
{
    if (significant > cJudgedDigits)
        return ToDecimal(value, significant);
    Decimal d = ToDecimal(value, cJudgedDigits);
    RoundDigits(d, significant);
    return d;
}

// Digit i of d.digits, or '0' beyond them.
char DigitAt(const Decimal& d, long i)
{
    if (i < 0 || i >= static_cast<long>(d.digits.size()))
        return '0';
    return d.digits[static_cast<std::size_t>(i)];
}

std::string ExponentText(int exponent, bool plusSign, std::size_t minDigits = 3)
{
    std::string text = exponent < 0 ? "-" : (plusSign ? "+" : "");
    const std::string digits = std::to_string(std::abs(exponent));
    text.append(digits.size() < minDigits ? minDigits - digits.size() : 0, '0');
    return text + digits;
}

// Fixed notation of d with exactly `decimals` decimals (digits beyond d's are zeros).
std::string FixedText(const Decimal& d, int decimals)
{
    std::string text = (d.negative && !d.digits.empty()) ? "-" : "";
    if (d.exponent < 0) {
        text += '0';
    } else {
        for (long i = 0; i <= d.exponent; ++i)
            text += DigitAt(d, i);
    }
    if (decimals > 0) {
        text += '.';
        for (long j = 1; j <= decimals; ++j)
            text += DigitAt(d, d.exponent + j);
    }
    return text;
}

// Scientific notation: one digit, the point and `fraction` further digits when there are
// any, "E" and the exponent with at least three digits.
std::string ScientificText(const Decimal& d, int fraction, bool plusSign,
                           std::size_t exponentDigits = 3)
{
    std::string text = (d.negative && !d.digits.empty()) ? "-" : "";
    text += DigitAt(d, 0);
    if (fraction > 0) {
        text += '.';
        for (long i = 1; i <= fraction; ++i)
            text += DigitAt(d, i);
    }
    return text + "E" + ExponentText(d.exponent, plusSign, exponentDigits);
}

// "NAN", "INF", "-INF" for the values without digits; empty for finite values.
std::string NonFiniteText(double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    return {};
}

[[noreturn]] void ThrowRange(const char* routine, double value)
{
    throw ERangeError(ErrInProcText() + routine + " (" + FormatG(value) + ")");
}

} // namespace

std::string FormatG(double value, int precision)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const int significant = std::clamp(precision, 1, cMaxSignificant);
    const Decimal d = SignificantDigits(value, significant);
    if (d.digits.empty())
        return "0"; // also for -0: the original wrote no sign on a zero
    const int fraction = static_cast<int>(d.digits.size()) - 1;
    // Fixed for 0.0001 <= |v| < 10^precision, judged after rounding, so 9.99999999999999999E14
    // (which rounds to 1E15) is written in scientific notation.
    if (d.exponent < -4 || d.exponent >= significant)
        return ScientificText(d, fraction, false);
    return FixedText(d, std::max(0, fraction - d.exponent));
}

std::string FormatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    decimals = std::clamp(decimals, 0, cMaxDecimals);
    Decimal d = ToDecimal(value, cJudgedDigits);
    // The original switched to the general format when the integer part had more digits than
    // its 15 digits of precision: "%.2f" of 1E20 gives "1E020".
    if (d.exponent >= cJudgedDigits)
        return FormatG(value);
    RoundDigits(d, d.exponent + 1 + decimals);
    // A value that rounds to zero is written without a minus sign ("0.00" for -0.001), as
    // the original wrote it.
    return FixedText(d, decimals);
}

std::string FormatE(double value, int precision)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const int significant = std::clamp(precision, 1, cMaxSignificant);
    return ScientificText(SignificantDigits(value, significant), significant - 1, true);
}

namespace {

// The edit controls' general form: FormatG's choice of notation with the controls' exponent.
std::string GeneralScreenText(double value, int significant, std::size_t exponentDigits)
{
    const Decimal d = SignificantDigits(value, significant);
    if (d.digits.empty())
        return "0";
    const int fraction = static_cast<int>(d.digits.size()) - 1;
    if (d.exponent < -4 || d.exponent >= significant)
        return ScientificText(d, fraction, false, exponentDigits);
    return FixedText(d, std::max(0, fraction - d.exponent));
}

} // namespace

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const int significant = std::clamp(precision, 1, cMaxSignificant);
    const std::size_t exponentDigits = static_cast<std::size_t>(std::clamp(digits, 0, 4));
    switch (format) {
    case ffGeneral:
        return GeneralScreenText(value, significant, exponentDigits);
    case ffExponent:
        return ScientificText(SignificantDigits(value, significant), significant - 1, true,
                              exponentDigits);
    case ffFixed:
    case ffNumber:
    case ffCurrency:
        break;
    }
    const int decimals = std::clamp(digits, 0, cMaxDecimals);
    // More integer digits than the precision can hold: the controls fall back to the
    // general form (bare exponent: here `digits` counts decimals) rather than invent digits.
    const Decimal rounded = SignificantDigits(value, significant);
    if (!rounded.digits.empty() && rounded.exponent >= significant)
        return GeneralScreenText(value, significant, 0);
    // One rounding to the fewer of the significant digits and the decimals, so that a
    // value is never rounded twice.
    Decimal d = significant > cJudgedDigits ? ToDecimal(value, significant)
                                            : ToDecimal(value, cJudgedDigits);
    RoundDigits(d, std::min(significant, d.exponent + 1 + decimals));
    return FixedText(d, decimals);
}

std::string PadTo(std::string text, int width, bool leftAlign)
{
    if (width <= 0 || text.size() >= static_cast<std::size_t>(width))
        return text;
    const std::size_t fill = static_cast<std::size_t>(width) - text.size();
    if (leftAlign)
        return text.append(fill, ' ');
    return std::string(fill, ' ') + text;
}

int64_t RoundHalfEven(double value)
{
    // std::nearbyint under the default rounding mode: halves to even, as the original's
    // Round did. 2^63 itself does not fit; -2^63 does.
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
        ThrowRange("RoundHalfEven", value);
    return static_cast<int64_t>(rounded);
}

int32_t RoundToInt32(double value)
{
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        ThrowRange("RoundToInt32", value);
    return static_cast<int32_t>(rounded);
}
