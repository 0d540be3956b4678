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

// Windows' upper-casing of Windows-1252 text: a-z, the accented small letters 0xE0-0xFE
// (0xF7, the division sign, excepted) moved down by 0x20, and the four small letters of the
// 0x80 row (0x9A, 0x9C, 0x9E, 0xFF to 0x8A, 0x8C, 0x8E, 0x9F); every other byte unchanged.
// Key comparisons of the library upper-case a-z only (base/TextRules.h); this is for the
// front end's keyed files, whose keys were compared with the system's upper-casing.
std::string UpperCaseAnsi(std::string_view text);

} // namespace platform
