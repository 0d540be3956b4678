// Test support for the checks over whole message tables: the language names, a fixture that
// puts German back, the placeholders of a text, formatting with a list of arguments, and the
// checks every table test makes row by row. Texts are the Windows-1252 bytes the rows hold.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogues/Language.h"

namespace test_support {

inline const char* const kLanguageNames[3] = {"German", "French", "Italian"};

// Every test that switches the language puts German back.
class GermanAfterEachTest : public ::testing::Test {
protected:
    void TearDown() override { gLang = 0; }
};

inline bool StartsWith(const std::string& text, const std::string& head)
{
    return text.compare(0, head.size(), head) == 0;
}

inline bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size()
        && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The placeholders of a text in order ("%s", "%0:d", "%-10.3f"); "%%" is none. A "%" that is
// followed by no type letter is kept with the character after it, so that it still shows up
// in a comparison.
inline std::vector<std::string> PlaceholderTexts(const std::string& text)
{
    std::vector<std::string> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size()
               && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == ':'
                   || text[end] == '-' || text[end] == '.'))
            ++end;
        found.push_back(text.substr(i, end + 1 - i));
        i = end;
    }
    return found;
}

// Formats the template with as many arguments as `a` holds (Format takes a braced list); the
// tables' templates use at most six.
inline std::string FormatWith(const std::string& templ, const std::vector<FormatArg>& a)
{
    switch (a.size()) {
    case 0: return Format(templ, {});
    case 1: return Format(templ, {a[0]});
    case 2: return Format(templ, {a[0], a[1]});
    case 3: return Format(templ, {a[0], a[1], a[2]});
    case 4: return Format(templ, {a[0], a[1], a[2], a[3]});
    case 5: return Format(templ, {a[0], a[1], a[2], a[3], a[4]});
    case 6: return Format(templ, {a[0], a[1], a[2], a[3], a[4], a[5]});
    default: throw std::logic_error("more than six arguments");
    }
}

// Which languages (0 German, 1 French, 2 Italian) of a row a check treats apart.
using LanguageSet = std::function<bool(int lang)>;
inline bool NoLanguage(int) { return false; }

// The row holds texts converted to Windows-1252, and the text of each language is empty
// exactly where the table documents it.
inline void ExpectConvertedTexts(const MsgRow& row,
                                 const LanguageSet& documentedEmpty = NoLanguage)
{
    EXPECT_TRUE(row.row->Valid());
    for (int lang = 0; lang < 3; ++lang)
        EXPECT_EQ((*row.row)[lang].empty(), documentedEmpty(lang)) << kLanguageNames[lang];
}

// The French and Italian texts hold the placeholders of the German one, in the same order;
// a text documented as empty is passed over.
inline void ExpectPlaceholdersAgree(const MsgRow& row,
                                    const LanguageSet& documentedEmpty = NoLanguage)
{
    const std::vector<std::string> german = PlaceholderTexts((*row.row)[0]);
    for (int lang = 1; lang < 3; ++lang) {
        if (!documentedEmpty(lang)) {
            EXPECT_EQ(PlaceholderTexts((*row.row)[lang]), german) << kLanguageNames[lang];
        }
    }
}

// A row whose German text ends with ": " or a blank is a prefix that a value is appended to,
// so its French and Italian texts must end with the same separator; the languages in
// `passedOver` are not checked. True for a prefix row.
inline bool ExpectPrefixSeparatorKept(const MsgRow& row,
                                      const LanguageSet& passedOver = NoLanguage)
{
    const std::string& german = (*row.row)[0];
    const std::string separator = EndsWith(german, ": ") ? ": " : EndsWith(german, " ") ? " " : "";
    if (separator.empty())
        return false;
    for (int lang = 1; lang < 3; ++lang) {
        if (!passedOver(lang)) {
            const std::string& text = (*row.row)[lang];
            EXPECT_TRUE(EndsWith(text, separator)) << kLanguageNames[lang] << ": '" << text << "'";
        }
    }
    return true;
}

} // namespace test_support
