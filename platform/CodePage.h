// Code-page conversions between the system's internal 8-bit Windows-1252 text,
// UTF-8 (console, file names, source literals) and the console's CP850 (same-length
// OEM conversions). Pure functions over constexpr tables: safe during static
// initialisation and from any thread.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Windows-1252 bytes to UTF-8; the five unassigned bytes map to U+0081, U+008D,
// U+008F, U+0090 and U+009D, so every byte round-trips.
std::string Cp1252ToUtf8(std::string_view text);

// UTF-8 to Windows-1252. False when the text is not valid UTF-8 or holds a
// character Windows-1252 lacks; `out` then holds the lossy form ("?" for each).
bool Utf8ToCp1252(std::string_view text, std::string& out);

// UTF-8 to Windows-1252, "?" for every character Windows-1252 lacks.
std::string Utf8ToCp1252(std::string_view text);

// Same-length conversions Windows-1252 <-> CP850; characters the target lacks become "?".
std::string Cp1252ToCp850(std::string_view text);
std::string Cp850ToCp1252(std::string_view text);

// Unicode code point of a Windows-1252 byte, and back (-1 when Windows-1252 lacks it).
char32_t Cp1252ToUnicode(unsigned char byte);
int UnicodeToCp1252(char32_t codePoint);

} // namespace platform
