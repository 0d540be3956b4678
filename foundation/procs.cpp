// Text-field helpers and the number syntax shared by every reader of the library.
// Numbers are parsed by our own syntax rules with std::from_chars underneath, so the
// value is formed from the exact text and no locale is ever consulted.

#include "foundation/procs.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/LanguageCommon.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of a hexadecimal digit, or -1.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Failure result: the 1-based position of the character at index i (one past the end
// when the text ended early). Positions beyond the 32-bit range cannot be told apart
// from each other, but they still mean failure.
int32_t FailAt(std::size_t i)
{
    constexpr std::size_t kMax = static_cast<std::size_t>(std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(i + 1 < kMax ? i + 1 : kMax);
}

std::size_t SkipDigits(std::string_view text, std::size_t i)
{
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i;
}

// The pieces of a text that passed the number syntax (indices into the text).
struct NumberParts {
    std::size_t numberStart = 0; // the sign, or the first digit or "." when unsigned
    std::size_t intStart = 0, intEnd = 0;
    std::size_t fracStart = 0, fracEnd = 0;
    std::size_t expDigitsStart = 0; // equals the text size when there is no exponent
    bool negative = false;
    bool expNegative = false;
};

// Checks the syntax; returns 0 or the failure position, and fills `parts` on success.
int32_t ScanNumber(std::string_view text, NumberParts& parts)
{
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ') ++i;
    parts.numberStart = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        parts.negative = text[i] == '-';
        ++i;
    }
    const std::size_t bodyStart = i;
    parts.intStart = i;
    i = SkipDigits(text, i);
    parts.intEnd = i;
    parts.fracStart = parts.fracEnd = i;
    if (i < n && text[i] == '.') {
        parts.fracStart = i + 1;
        i = SkipDigits(text, i + 1);
        parts.fracEnd = i;
    }
    parts.expDigitsStart = n;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            parts.expNegative = text[i] == '-';
            ++i;
        }
        parts.expDigitsStart = i;
        const std::size_t digitsEnd = SkipDigits(text, i);
        if (digitsEnd == i) return FailAt(i);
        i = digitsEnd;
    }
    // Blanks and a sign alone are no number; a lone "." or exponent is.
    if (i == bodyStart) return FailAt(i);
    if (i < n) return FailAt(i);
    return 0;
}

// The decimal exponent of the leading significant digit (1e5 and 123.4e3 give 5), used
// only to tell an overflow from an underflow; saturates far beyond the double range.
int64_t LeadingExponent(std::string_view text, const NumberParts& p)
{
    constexpr int64_t kCap = int64_t{1} << 40;
    int64_t exponent = 0;
    for (std::size_t i = p.expDigitsStart; i < text.size(); ++i) {
        exponent = std::min(kCap, exponent * 10 + (text[i] - '0'));
    }
    if (p.expNegative) exponent = -exponent;
    for (std::size_t i = p.intStart; i < p.intEnd; ++i) {
        if (text[i] != '0') return exponent + static_cast<int64_t>(p.intEnd - i - 1);
    }
    for (std::size_t i = p.fracStart; i < p.fracEnd; ++i) {
        if (text[i] != '0') return exponent - static_cast<int64_t>(i - p.fracStart + 1);
    }
    return 0;
}

} // namespace

int32_t ParseNumber(std::string_view text, double& value)
{
    value = 0.0;
    NumberParts parts;
    const int32_t pos = ScanNumber(text, parts);
    if (pos != 0) return pos;
    // Both digit runs empty ("." , "-.", "e5"): the value is 0.
    if (parts.intStart == parts.intEnd && parts.fracStart == parts.fracEnd) return 0;

    // from_chars takes "-" but not "+"; the rest of the text passed the syntax check.
    const char* first = text.data() + (parts.negative ? parts.numberStart : parts.intStart);
    const char* last = text.data() + text.size();
    double parsed = 0.0;
    const auto [ptr, ec] = std::from_chars(first, last, parsed, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too small for a double: the nearest double is zero. Too large: no number,
        // where the original's conversion would have trapped.
        if (LeadingExponent(text, parts) > 0) return FailAt(parts.numberStart);
        value = parts.negative ? -0.0 : 0.0;
        return 0;
    }
    if (ec != std::errc() || ptr != last) {
        return FailAt(ec != std::errc() ? parts.numberStart : static_cast<std::size_t>(ptr - text.data()));
    }
    value = parsed;
    return 0;
}

int32_t ParseInt(std::string_view text, int32_t& value)
{
    value = 0;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // The magnitude may reach 2^31 only for a negative value.
    const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    const std::size_t digitsStart = i;
    uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const int digit = base == 16 ? HexDigit(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
        if (digit < 0) break;
        magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        if (magnitude > limit) return FailAt(i);
    }
    if (i == digitsStart || i < n) return FailAt(i);
    const int64_t signedValue = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    value = static_cast<int32_t>(signedValue);
    return 0;
}

bool IsSpace(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

bool IsComment(std::string_view line)
{
    return TrimmedView(line).empty() || IsComment2(line) || IsComment3(line);
}

bool IsComment2(std::string_view line)
{
    return !line.empty() && line[0] == '#';
}

bool IsComment3(std::string_view line)
{
    return line.size() >= 2 && line[0] == '/' && line[1] == '/';
}

namespace {

std::string MakeField(std::string_view raw, bool dropBlanks, bool trim)
{
    if (trim) raw = TrimmedView(raw);
    if (!dropBlanks) return std::string(raw);
    std::string field;
    field.reserve(raw.size());
    for (const char c : raw) {
        if (c != ' ') field.push_back(c);
    }
    return field;
}

// The raw text of every TAB-separated field, untrimmed.
std::vector<std::string_view> SplitAtTabs(std::string_view line)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) break;
        parts.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    parts.push_back(line.substr(start));
    return parts;
}

} // namespace

Astring FieldsFrom(std::string_view line, bool dropBlanks)
{
    const std::vector<std::string_view> parts = SplitAtTabs(line);
    Astring fields;
    fields.reserve(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        fields.push_back(MakeField(parts[i], dropBlanks, i + 1 == parts.size()));
    }
    return fields;
}

Astring FieldsFrom(std::string_view line, int32_t first, int32_t count, bool dropBlanks)
{
    Astring fields;
    if (count <= 0) return fields;
    const std::vector<std::string_view> parts = SplitAtTabs(line);
    fields.resize(static_cast<std::size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
        const int64_t index = int64_t{first} + k;
        if (index < 0 || index >= static_cast<int64_t>(parts.size())) continue;
        const auto i = static_cast<std::size_t>(index);
        fields[static_cast<std::size_t>(k)] = MakeField(parts[i], dropBlanks, i + 1 == parts.size());
    }
    return fields;
}

std::string FieldFrom(std::string_view line, int32_t index, bool dropBlanks)
{
    if (index < 0) return std::string();
    std::size_t start = 0;
    for (int32_t k = 0; k < index; ++k) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) return std::string();
        start = tab + 1;
    }
    const std::size_t end = line.find('\t', start);
    const std::size_t length = end == std::string_view::npos ? line.size() - start : end - start;
    return MakeField(line.substr(start, length), dropBlanks, false);
}

bool FieldsNotEmptyFrom(std::string_view line, Astring& fields)
{
    bool appended = false;
    for (const std::string_view part : SplitAtTabs(line)) {
        const std::string_view trimmed = TrimmedView(part);
        if (trimmed.empty()) continue;
        fields.emplace_back(trimmed);
        appended = true;
    }
    return appended;
}

std::string ReplaceIn(std::string_view text, char c, std::string_view replacement)
{
    std::string result;
    result.reserve(text.size());
    for (const char ch : text) {
        if (ch == c) {
            result.append(replacement);
        } else {
            result.push_back(ch);
        }
    }
    return result;
}

bool SystemDecimalSeparatorIsDot()
{
    double value = 0.0;
    return ParseNumber("1.0", value) == 0;
}

std::string SwapDecimalSeparator(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c == '.') {
            c = ',';
        } else if (c == ',') {
            c = '.';
        }
    }
    return result;
}

void ValueFrom(std::string_view text, int32_t& value, int32_t& errorPos)
{
    errorPos = ParseInt(text, value);
}

void ValueFrom(std::string_view text, double& value, int32_t& errorPos)
{
    errorPos = ParseNumber(text, value);
    if (errorPos != 0) errorPos = ParseNumber(SwapDecimalSeparator(text), value);
}

int32_t IntFromRoundedReal(std::string_view text)
{
    double value = 0.0;
    ParseNumber(text, value);
    const std::string failure = msgErrInProc.Text() + "IntFromRoundedReal (" + std::string(text) + ")";
    // A double beyond the single range has no single form (the cast would be undefined);
    // it lies far outside the 32-bit range anyway.
    if (std::fabs(value) > static_cast<double>(FLT_MAX)) throw ERangeError(failure);
    const float single = static_cast<float>(value);
    try {
        return RoundToInt32(static_cast<double>(single));
    } catch (const ERangeError&) {
        throw ERangeError(failure);
    }
}
