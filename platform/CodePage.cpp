// Code-page tables and conversions: Windows-1252 <-> Unicode/UTF-8 and Windows-1252 <-> CP850.
// Every table is constexpr (constant-initialised), because the message tables convert their
// UTF-8 literals through these functions during static initialisation, before main.
#include "platform/CodePage.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

// Unicode of the Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same number,
// as Windows' own conversion does, so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Unicode of the CP850 bytes 0x80..0xFF (0x00..0x7F are ASCII).
constexpr std::array<char16_t, 128> kCp850High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

constexpr char32_t UnicodeOf1252(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0) {
        return kCp1252High[byte - 0x80];
    }
    return byte;
}

constexpr int ByteOf1252(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<int>(codePoint);
    }
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] == codePoint) {
            return 0x80 + i;
        }
    }
    return -1;
}

constexpr char32_t UnicodeOf850(unsigned char byte)
{
    return byte < 0x80 ? byte : kCp850High[byte - 0x80];
}

constexpr int ByteOf850(char32_t codePoint)
{
    if (codePoint < 0x80) {
        return static_cast<int>(codePoint);
    }
    for (int i = 0; i < 128; ++i) {
        if (kCp850High[i] == codePoint) {
            return 0x80 + i;
        }
    }
    return -1;
}

// Same-length byte tables for the upper halves, computed by the compiler.
constexpr std::array<unsigned char, 128> MakeCp1252ToCp850()
{
    std::array<unsigned char, 128> table{};
    for (int i = 0; i < 128; ++i) {
        const int b = ByteOf850(UnicodeOf1252(static_cast<unsigned char>(0x80 + i)));
        table[i] = static_cast<unsigned char>(b < 0 ? '?' : b);
    }
    return table;
}

constexpr std::array<unsigned char, 128> MakeCp850ToCp1252()
{
    std::array<unsigned char, 128> table{};
    for (int i = 0; i < 128; ++i) {
        const int b = ByteOf1252(UnicodeOf850(static_cast<unsigned char>(0x80 + i)));
        table[i] = static_cast<unsigned char>(b < 0 ? '?' : b);
    }
    return table;
}

constexpr std::array<unsigned char, 128> kCp1252ToCp850 = MakeCp1252ToCp850();
constexpr std::array<unsigned char, 128> kCp850ToCp1252 = MakeCp850ToCp1252();

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Windows-1252 reaches no further than the Basic Multilingual Plane.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 character at `pos` and advances `pos`. Returns false for an
// ill-formed sequence (overlong forms, surrogates, values beyond U+10FFFF, a missing
// continuation byte); `pos` then stands after the maximal ill-formed part, so that one
// replacement character stands for it, as Unicode recommends.
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& cp)
{
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) {
        cp = lead;
        return true;
    }
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong below U+10000
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return false;
    }
    for (int i = 1; i < length; ++i) {
        if (pos >= text.size()) {
            return false;
        }
        const auto next = static_cast<unsigned char>(text[pos]);
        const unsigned char lo = i == 1 ? low : 0x80;
        const unsigned char hi = i == 1 ? high : 0xBF;
        if (next < lo || next > hi) {
            return false;
        }
        cp = (cp << 6) | (next & 0x3F);
        ++pos;
    }
    return true;
}

std::string MapBytes(std::string_view text, const std::array<unsigned char, 128>& high)
{
    std::string out(text);
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80) {
            c = static_cast<char>(high[b - 0x80]);
        }
    }
    return out;
}

} // namespace

char32_t Cp1252ToUnicode(unsigned char byte)
{
    return UnicodeOf1252(byte);
}

int UnicodeToCp1252(char32_t codePoint)
{
    return ByteOf1252(codePoint);
}

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        AppendUtf8(out, UnicodeOf1252(static_cast<unsigned char>(c)));
    }
    return out;
}

bool Utf8ToCp1252(std::string_view text, std::string& out)
{
    out.clear();
    out.reserve(text.size());
    bool exact = true;
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        const int b = DecodeUtf8(text, pos, cp) ? ByteOf1252(cp) : -1;
        if (b < 0) {
            exact = false;
            out += '?';
        } else {
            out += static_cast<char>(b);
        }
    }
    return exact;
}

std::string Utf8ToCp1252(std::string_view text)
{
    std::string out;
    Utf8ToCp1252(text, out);
    return out;
}

std::string Cp1252ToCp850(std::string_view text)
{
    return MapBytes(text, kCp1252ToCp850);
}

std::string Cp850ToCp1252(std::string_view text)
{
    return MapBytes(text, kCp850ToCp1252);
}

std::string UpperCaseAnsi(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        const unsigned char b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
            c = static_cast<char>(b - 0x20);
        else if (b == 0x9A || b == 0x9C || b == 0x9E)
            c = static_cast<char>(b - 0x10);
        else if (b == 0xFF)
            c = static_cast<char>(0x9F);
    }
    return out;
}

} // namespace platform
