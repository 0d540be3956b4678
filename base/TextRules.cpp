// Trimming, upper-casing and key comparison: the byte rules every key, name and line of the
// system is compared by. Text is Windows-1252 bytes; only a to z change case.

#include "base/TextRules.h"

bool IsTrimChar(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

std::string Trim(std::string_view text)
{
    return std::string(TrimmedView(text));
}

std::string_view TrimmedView(std::string_view text)
{
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && IsTrimChar(text[b])) ++b;
    while (e > b && IsTrimChar(text[e - 1])) --e;
    return text.substr(b, e - b);
}

namespace {

char FoldAZ(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string UpperCase(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) c = FoldAZ(c);
    return upper;
}

bool SameKey(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAZ(a[i]) != FoldAZ(b[i])) return false;
    }
    return true;
}

namespace {

// The two parts of a key around its first ";"; both the whole key without one (or when it
// stands first).
void NameAndIdOf(const std::string& key, std::string& name, std::string& id)
{
    const std::size_t semicolon = key.find(';');
    if (semicolon == std::string::npos || semicolon == 0) {
        name = key;
        id = key;
        return;
    }
    name = Trim(key.substr(0, semicolon));
    id = Trim(key.substr(semicolon + 1));
}

} // namespace

bool NameAndIdParts(std::string_view reference, std::string& name, std::string& id)
{
    const std::string key = UpperCase(Trim(reference));
    name.clear();
    id.clear();
    if (key.empty()) {
        return false;
    }
    NameAndIdOf(key, name, id);
    return !name.empty() || !id.empty();
}

bool SameNameOrId(std::string_view a, std::string_view b)
{
    std::string a1, a2, b1, b2;
    if (!NameAndIdParts(a, a1, a2) || !NameAndIdParts(b, b1, b2)) {
        return false;
    }
    return (!a1.empty() && a1 == b1) || (!a2.empty() && a2 == b2);
}
