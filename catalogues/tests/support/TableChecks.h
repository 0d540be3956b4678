// Test support for the checks over whole message tables: the language names, a fixture that
// puts German back, the placeholders of a text, test arguments and formatting with them, and
// the checks every table test makes row by row. Texts are the Windows-1252 bytes the rows hold.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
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

// One placeholder of a template: its whole text ("%0:7.2f"), the argument it takes and its
// type letter (0 where the text ends first).
struct Placeholder {
    std::string text;
    int argument = 0;
    char type = 0;
};

// The placeholders of a template by the catalogue's rules: "%" [index ":"] ["-"] [width]
// ["." precision] type; "%%" is none. An index selects its argument; a placeholder without
// one takes the argument after the previous placeholder's.
inline std::vector<Placeholder> Placeholders(const std::string& text)
{
    std::vector<Placeholder> found;
    int next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        std::size_t digitsEnd = end;
        while (digitsEnd < text.size() && std::isdigit(static_cast<unsigned char>(text[digitsEnd])))
            ++digitsEnd;
        int argument = next;
        if (digitsEnd > end && digitsEnd < text.size() && text[digitsEnd] == ':') {
            argument = std::stoi(text.substr(end, digitsEnd - end));
            end = digitsEnd + 1;
        }
        while (end < text.size() && std::string("-0123456789.").find(text[end]) != std::string::npos)
            ++end;
        const char type = end < text.size() ? text[end] : '\0';
        found.push_back({text.substr(i, end + 1 - i), argument, type});
        next = argument + 1;
        i = end;
    }
    return found;
}

// The texts of a template's placeholders in order ("%s", "%0:d", "%-10.3f"). A "%" that is
// followed by no type letter is kept with the character after it, so that it still shows up
// in a comparison.
inline std::vector<std::string> PlaceholderTexts(const std::string& text)
{
    std::vector<std::string> texts;
    for (const Placeholder& ph : Placeholders(text))
        texts.push_back(ph.text);
    return texts;
}

// Test arguments by kind and position, like the developer's message dump: the strings
// "TestStr1", "TestStr2", .., the integers 101, 202, .. and the floating-point numbers
// 100.111, 200.222, .., each at the index its placeholder takes; an index no placeholder
// takes gets the integer 0.
inline std::vector<FormatArg> TestArguments(const std::vector<Placeholder>& placeholders)
{
    std::size_t count = 0;
    for (const Placeholder& ph : placeholders)
        count = std::max(count, static_cast<std::size_t>(ph.argument) + 1);
    std::vector<FormatArg> args(count, FormatArg(0));
    for (const Placeholder& ph : placeholders) {
        const int n = ph.argument + 1;
        if (ph.type == 's')
            args[ph.argument] = FormatArg("TestStr" + std::to_string(n));
        else if (ph.type == 'd')
            args[ph.argument] = FormatArg(101 * n);
        else
            args[ph.argument] = FormatArg(100.111 * n);
    }
    return args;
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
    case 7: return Format(templ, {a[0], a[1], a[2], a[3], a[4], a[5], a[6]});
    default: throw std::logic_error("more than seven arguments");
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

// ExpectPrefixSeparatorKept over a whole table; the number of prefix rows found.
inline int CountPrefixRowsKeepingTheirSeparator(const std::vector<MsgRow>& rows)
{
    int prefixes = 0;
    for (const MsgRow& row : rows) {
        SCOPED_TRACE(row.name);
        if (ExpectPrefixSeparatorKept(row))
            ++prefixes;
    }
    return prefixes;
}

// A template with its test arguments: the German result in full, and the texts every
// other language must show somewhere in its result.
struct TemplateCase {
    const char* name;
    const Alangu* row;
    std::string (*format)(const std::string& templ);
    std::vector<std::string> shown;
    std::string german;
};

// The German text formats to the case's result; the French and Italian ones format without
// an exception and show every text of `shown`.
inline void ExpectTemplateFormats(const TemplateCase& c)
{
    EXPECT_EQ(c.format((*c.row)[0]), c.german);
    for (int lang = 1; lang < 3; ++lang) {
        SCOPED_TRACE(kLanguageNames[lang]);
        std::string result;
        ASSERT_NO_THROW(result = c.format((*c.row)[lang]));
        for (const std::string& text : c.shown)
            EXPECT_NE(result.find(text), std::string::npos) << "missing '" << text << "' in: " << result;
    }
}

// A row and its text in German, French and Italian.
struct LanguageTexts {
    const Alangu* row;
    std::string texts[3];
};

// With gLang set to each language in turn, Text() and the row taken as a string give that
// language's text. gLang is left at Italian; the fixture puts German back.
inline void ExpectTextsFollowTheLanguage(const std::vector<LanguageTexts>& rows)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(kLanguageNames[lang]);
        gLang = lang;
        for (const LanguageTexts& r : rows) {
            EXPECT_EQ(r.row->Text(), r.texts[lang]);
            const std::string& text = *r.row;
            EXPECT_EQ(text, r.texts[lang]);
        }
    }
}

} // namespace test_support
