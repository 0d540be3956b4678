// Test support: the console programs' last parameter that chooses their language, for tables
// of cases in the three languages: none for German, "f" for French, "i" for Italian, each with
// its index in the message rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

struct RLanguageArg {
    const char* letter; // empty: German
    int32_t lang;
};

inline constexpr RLanguageArg kLanguageArgs[] = {{"", 0}, {"f", 1}, {"i", 2}};

// The arguments with the language's letter appended (nothing for German).
inline std::vector<std::string> WithLanguage(std::vector<std::string> args, const RLanguageArg& language)
{
    if (*language.letter != '\0')
        args.emplace_back(language.letter);
    return args;
}

} // namespace test_support
