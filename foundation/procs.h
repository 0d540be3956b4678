// Text-field helpers and the library's one number syntax (used by every reader).
// Pure functions: no state, no lock. Text is Windows-1252 bytes; "trimmed" removes the
// characters of codes 0 to 32 at both ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/TextRules.h"
#include "foundation/aku1.h"

// The number syntax of every reader: blanks, optional sign, digits, optional "." and
// digits, optional exponent; either mantissa digit run may be empty. Returns 0 on
// success, else the 1-based position of the first character that does not fit
// (1 for the empty text). `value` is 0 on failure.
//
// Nothing but blanks and a sign (the empty text, "-") is rejected at the position after
// them; "." and "e5" give 0. The decimal point is always ".", whatever the locale. A
// number beyond the double range (1e999) is rejected at the position of its first
// character after the blanks; one below the smallest double (1e-999) gives 0.
int32_t ParseNumber(std::string_view text, double& value);

// The integer syntax: blanks, optional sign, decimal digits or hexadecimal digits after
// "$", "x", "X", "0x" or "0X"; the value must fit 32 bits. Same result as ParseNumber.
// A value beyond the 32-bit range is rejected at the digit that leaves it.
int32_t ParseInt(std::string_view text, int32_t& value);

// True for the word separators TAB, LF, CR and blank; no other character (not 0, not
// the no-break space 160) separates.
bool IsSpace(char c);

// A comment line: blank after trimming, or beginning with "//", or with "#" as its very
// first character. A comment sign after leading blanks does not count.
bool IsComment(std::string_view line);
// The line's first character is "#".
bool IsComment2(std::string_view line);
// The line begins with "//".
bool IsComment3(std::string_view line);

// All TAB-separated fields: n TABs give n + 1 fields, no quoting. With `dropBlanks`
// every blank (32) is removed from each field. The last field is trimmed, the others
// are not. An empty line gives one empty field.
Astring FieldsFrom(std::string_view line, bool dropBlanks);

// Exactly `count` fields: fields first .. first + count - 1 (0-based), built as above;
// fields the line does not have are empty, and the line's last field is trimmed when it
// falls in the range. A count of 0 or less gives an empty array; a negative `first`
// names fields the line does not have.
Astring FieldsFrom(std::string_view line, int32_t first, int32_t count, bool dropBlanks);

// The field with that index (0-based) up to the next TAB or the end of the line, blanks
// dropped when asked, not trimmed; empty when the line has fewer fields.
std::string FieldFrom(std::string_view line, int32_t index, bool dropBlanks);

// Appends to `fields` (not cleared) every field of the line whose trimmed text is not
// empty, trimmed (inner blanks kept). True when at least one field was appended.
bool FieldsNotEmptyFrom(std::string_view line, Astring& fields);

// Every occurrence of `c` in `text` replaced by `replacement`.
std::string ReplaceIn(std::string_view text, char c, std::string_view replacement);

// True when the number syntax accepts "1.0". It always does here, since the syntax does
// not follow the locale; the front end still asks at start.
bool SystemDecimalSeparatorIsDot();

// Every "." becomes "," and every "," becomes ".".
std::string SwapDecimalSeparator(std::string_view text);

// The integer syntax; `errorPos` is 0 on success, else the failure position (value 0).
void ValueFrom(std::string_view text, int32_t& value, int32_t& errorPos);

// The number syntax; when it fails, it is tried once more on the text with "." and ","
// swapped, and the value and position of that second attempt are delivered: "1,5" gives
// 1.5 and position 0, "1.000,5" fails with position 2.
void ValueFrom(std::string_view text, double& value, int32_t& errorPos);

// The number in the text stored in single precision, then rounded halves to even. A text
// that is no number gives 0 (not reported). Throws ERangeError when the rounded value does
// not fit 32 bits (the original wrapped it silently).
int32_t IntFromRoundedReal(std::string_view text);
