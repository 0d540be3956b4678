// Tests of the shooting-noise message table: its extent and order, the three texts of every
// row, the placeholders of the templates, the warning and abort prefixes, the fixed widths of
// labels and boxes, and the column titles that stay German. Every test leaves gLang at 0.

#include "catalogues/LanguageTesk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/tests/support/TableChecks.h"
#include "platform/CodePage.h"

namespace {

using test_support::EndsWith;
using test_support::ExpectConvertedTexts;
using test_support::ExpectPlaceholdersAgree;
using test_support::ExpectTextsFollowTheLanguage;
using test_support::FormatWith;
using test_support::kLanguageNames;
using test_support::Placeholders;
using test_support::StartsWith;
using test_support::TestArguments;

// Several tests assign gLang and leave it changed when they end. The reset to German comes from
// the base class, so a test that sets gLang has to use this fixture, or later tests would start in
// another language.
class LanguageTeskTest : public test_support::GermanAfterEachTest {};

// Windows-1252 bytes of a UTF-8 literal, to compare with the rows' texts.
std::string W(const char* utf8)
{
    // The rows hold one byte per accented letter, while a UTF-8 literal spends two bytes on a
    // letter such as É. Without the conversion, equal texts would compare as different.
    return platform::Utf8ToCp1252(utf8);
}

std::string Name(const char* prefix, int number)
{
    // The number becomes a std::string before the addition. Adding the int itself to the const
    // char* would move the pointer instead of appending digits.
    return prefix + std::to_string(number);
}

// Builds the expected table order without looking at the table: the two named rows, then the
// numbers 4000 to 4338, with suffixed rows directly behind their number. Around 4101 this gives
// msg4101, msg4101a, msg4101b and so on to msg4101zg, then msg4102.
std::vector<std::string> ExpectedTeskNames()
{
    std::vector<std::string> names{"msgArm", "msgElevation"};
    for (int number = 4000; number <= 4338; ++number) {
        names.push_back(Name("msg", number));
        // The "a" row is pushed before the blocks below add "b" and later suffixes, so the order
        // of these if statements is part of the expected order.
        if (number == 4101 || number == 4128 || number == 4137 || number == 4219 || number == 4265 || number == 4309)
            names.push_back(Name("msg", number) + "a");
        if (number == 4101) {
            // After "z" the suffixes go on with two letters, "za" to "zg". That makes 25 + 7 = 32
            // names on top of msg4101 and msg4101a.
            for (const char* suffix : {"b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "za", "zb", "zc", "zd", "ze", "zf", "zg"})
                names.push_back(Name("msg", number) + suffix);
        }
        if (number == 4137)
            names.push_back("msg4137b");
        if (number == 4309) {
            names.push_back("msg4309b");
            names.push_back("msg4309c");
            names.push_back("msg4309d");
            names.push_back("msg4309e");
            names.push_back("msg4309f");
            names.push_back("msg4309g");
            names.push_back("msg4309h");
        }
    }
    return names;
}

// Looks a row up by scanning the list and returns the constant itself, not a copy, so callers may
// compare addresses. An unknown name throws, which turns a mistyped name in a test's list into a
// failure instead of a row that is silently skipped.
const Alangu& TeskRow(const std::string& name)
{
    for (const MsgRow& row : LanguageTeskRows()) {
        if (name == row.name)
            return *row.row;
    }
    throw std::runtime_error("no row " + name);
}

// Names of the rows msg<first> to msg<last>.
std::vector<std::string> Range(int first, int last)
{
    std::vector<std::string> names;
    // Both ends are included, so Range(4330, 4330) gives one name. Suffixed rows are not produced;
    // a caller that needs msg4265a has to add it.
    for (int number = first; number <= last; ++number)
        names.push_back(Name("msg", number));
    return names;
}

TEST_F(LanguageTeskTest, HoldsAllRowsOnceInTableOrder)
{
    const std::vector<MsgRow>& rows = LanguageTeskRows();
    const std::vector<std::string> expected = ExpectedTeskNames();
    // 2 named rows + 339 numbers + 6 "a" rows + 32 further rows of 4101 + msg4137b + 7 further
    // rows of 4309 = 387. A new row changes this number and the name builder together.
    ASSERT_EQ(expected.size(), 387u);
    // This has to be an ASSERT: the loop below indexes expected with positions of rows and would
    // run past its end if the table were longer.
    ASSERT_EQ(rows.size(), expected.size());
    std::set<std::string> names;
    // Collected apart from the names to catch two entries with different names that point at the
    // same constant.
    std::set<const Alangu*> addresses;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, expected[i]) << "position " << i;
        names.insert(rows[i].name);
        addresses.insert(rows[i].row);
    }
    EXPECT_EQ(names.size(), rows.size());
    EXPECT_EQ(addresses.size(), rows.size());
    // The list points at the named constants themselves.
    EXPECT_EQ(rows.front().row, &msgArm);
    // Comparing addresses, not texts, shows that the lookup leads to the constant used elsewhere
    // in the program and not to an equal copy.
    EXPECT_EQ(&TeskRow("msg4128a"), &msg4128a);
    EXPECT_EQ(&TeskRow("msg4265a"), &msg4265a);
    EXPECT_EQ(rows.back().row, &msg4338);
}

TEST_F(LanguageTeskTest, EveryRowHoldsThreeConvertedTexts)
{
    for (const MsgRow& row : LanguageTeskRows()) {
        // Adds the row name to any failure reported inside the helper, which otherwise would not
        // tell which of the 387 rows it was checking.
        SCOPED_TRACE(row.name);
        ExpectConvertedTexts(row);
    }
}

TEST_F(LanguageTeskTest, TextFollowsTheLanguageIndex)
{
    ExpectTextsFollowTheLanguage({
        {&msgArm, {"Waffe", "Arme", "Arma"}},
        {&msg4123, {"Punkt", "Point", "Punto"}},
    });
    gLang = 1;
    // Text() follows gLang, while the index operator in the next check names its language itself:
    // with gLang at 1 it still returns the German text for index 0.
    EXPECT_EQ(msgElevation.Text(), W("Élévation"));
    EXPECT_EQ(msgElevation[0], "Elevation");
}

TEST_F(LanguageTeskTest, PlaceholdersAgreeAcrossLanguages)
{
    // The formatting test below derives its arguments from the German text alone and applies them
    // to all three languages. That works only as long as the placeholders agree here.
    for (const MsgRow& row : LanguageTeskRows()) {
        SCOPED_TRACE(row.name);
        ExpectPlaceholdersAgree(row);
    }
}

// 108 templates, 89 rows that end with ": " and 51 that end with a blank; the rest are
// sentences, labels and box lines.
TEST_F(LanguageTeskTest, KindsOfTextHaveTheirCounts)
{
    int templates = 0, colon = 0, blank = 0, other = 0;
    for (const MsgRow& row : LanguageTeskRows()) {
        const std::string& german = (*row.row)[0];
        // The order of the branches decides the kind. A template counts as a template whatever it
        // ends with, and ": " must be tested before " " because a text ending in ": " also ends in
        // a blank.
        if (!Placeholders(german).empty())
            ++templates;
        else if (EndsWith(german, ": "))
            ++colon;
        else if (EndsWith(german, " "))
            ++blank;
        else
            ++other;
    }
    // The four expected counts add up to the 387 rows of the table. A row that changes its kind
    // therefore alters two of them, and a new row alters one.
    EXPECT_EQ(templates, 113);
    EXPECT_EQ(colon, 89);
    EXPECT_EQ(blank, 51);
    EXPECT_EQ(other, 134);
}

TEST_F(LanguageTeskTest, EveryTemplateFormatsWithTestArguments)
{
    for (const MsgRow& row : LanguageTeskRows()) {
        const std::string& german = (*row.row)[0];
        if (Placeholders(german).empty())
            continue;
        SCOPED_TRACE(row.name);
        const std::vector<FormatArg> args = TestArguments(Placeholders(german));
        for (int lang = 0; lang < 3; ++lang) {
            SCOPED_TRACE(kLanguageNames[lang]);
            // Declared outside the ASSERT_NO_THROW statement so that the checks after it can still
            // read the formatted text.
            std::string result;
            ASSERT_NO_THROW(result = FormatWith((*row.row)[lang], args));
            // A percent sign left in the result means a placeholder was not replaced. It also
            // means that a template printing a literal percent sign would fail here.
            EXPECT_EQ(result.find('%'), std::string::npos) << result;
            for (const FormatArg& arg : args) {
                // Only string arguments are searched for, since numbers may be rounded or cut by
                // their placeholder: 100000.1111 can appear as 100000.11 or 100000. Searching for
                // a substring leaves room for padding blanks.
                if (const auto* text = std::get_if<std::string>(&arg.Value())) {
                    EXPECT_NE(result.find(*text), std::string::npos) << result;
                }
            }
        }
    }
}

TEST_F(LanguageTeskTest, TemplatesRefuseMissingArguments)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(kLanguageNames[lang]);
        // msg4083 takes a count, a height and a source name; the name is left out here.
        EXPECT_THROW(Format(msg4083[lang], {101, 0.1}), EConvertError);
        EXPECT_THROW(Format(msg4154[lang], {"W1", 2}), EConvertError);
        // Here the number of arguments is right but the type is wrong: the placeholder of msg4236
        // expects a number and gets a string.
        EXPECT_THROW(Format(msg4236[lang], {"ten"}), EConvertError);
    }
}

struct TeskFormatCase {
    const char* name;
    // Filled by calling Format while the table of cases is being built. If one call throws, the
    // test ends before any case has been compared.
    std::string result;
    std::string expected;
};

TEST_F(LanguageTeskTest, TemplatesGiveTheDocumentedTexts)
{
    // Widths are minimum widths: 101 in ten columns gets seven blanks in front, and the eight
    // bytes of the quoted group name get twelve in twenty columns. In msg4077 "x" is padded by one
    // blank, while the longer "p.wlp" stays whole. The \xA8 escapes end correctly because Q is no
    // hex digit; a digit or a letter from a to f right after one would be read as part of it.
    const TeskFormatCase cases[] = {
        {"count right-aligned in ten columns", Format(msg4236[0], {101}), "       101 Quellen"},
        {"group name right-aligned in twenty columns", Format(msg4103[0], {"\xA8Quelle\xA8", "a.wlp"}),
         "Eingelesen: Gruppe             \xA8Quelle\xA8 aus Datei: a.wlp."},
        {"explicit argument indexes", Format(msg4083[0], {101, 100000.1111, "Q1"}),
         W("Zielpunkt wird zum 101. mal um 100000.11 m angehoben für die Quelle: Q1.")},
        {"64-bit size with all digits", Format(msg4044[0], {static_cast<int64_t>(5000000000), "m.dat"}),
         W("Die erwartete Grösse der Binärdatei ist 5000000000 bytes. Datei: m.dat.")},
        {"wind direction without decimals", Format(msg4176[0], {100000.1111, "M1"}),
         W("WARN: Keine Windrichtung angegeben, Wert: 100000° angenommen bei Meteosituation: M1.")},
        {"minimum widths in order", Format(msg4077[0], {"TOPO", "KARTENBILD", "x"}),
         "Inkompatibles Projekt: Feldname ist TOPO, erwartet wird KARTENBILD in der Projektdatei:  x."},
        {"long third value unchanged", Format(msg4077[0], {"A", "B", "p.wlp"}),
         "Inkompatibles Projekt: Feldname ist A, erwartet wird B in der Projektdatei: p.wlp."},
        {"float with two decimals", Format(msg4332[0], {-1.0, "S1"}),
         W("Abbruch: Waffenmündung unter dem Boden ist unzulässig. z = -1.00, Name: S1.")},
        {"minimum widths of counts", Format(msg4313[0], {4, 3}),
         W("Fertig. Von 4 Prozessen sind 3 erfolgreich ausgeführt worden.")},
        {"French count right-aligned", Format(msg4238[1], {7}), W("         7 points de réception")},
        {"Italian explicit indexes", Format(msg4083[2], {2, 0.1, "Q1"}),
         "Il punto bersaglio viene innalzato per la 2. volta di 0.10 m per la sorgente: Q1."},
    };
    for (const TeskFormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.expected);
    }
}

// A row whose German text begins "WARN: " begins "AVERT: " in French and "ATTENZIONE: " in
// Italian, apart from two Italian texts; no other row carries a warning prefix.
TEST_F(LanguageTeskTest, WarningsCarryTheirPrefixInEveryLanguage)
{
    // Maps a row to the Italian prefix it must carry in place of the usual one. The listed rows
    // are held to exactly this spelling, so changing their text means changing the entry as well.
    const std::map<std::string, std::string> italianExceptions{{"msg4039", "Attenzione: "},
                                                               {"msg4105", "AVVERTENZA: "}};
    int warnings = 0;
    for (const MsgRow& row : LanguageTeskRows()) {
        SCOPED_TRACE(row.name);
        const Alangu& r = *row.row;
        // Works in the other direction too: a row without the German prefix must not start with
        // the French or the usual Italian one.
        if (!StartsWith(r[0], "WARN: ")) {
            EXPECT_FALSE(StartsWith(r[1], "AVERT: "));
            EXPECT_FALSE(StartsWith(r[2], "ATTENZIONE: "));
            continue;
        }
        ++warnings;
        EXPECT_TRUE(StartsWith(r[1], "AVERT: ")) << r[1];
        const auto exception = italianExceptions.find(row.name);
        const std::string italian = exception == italianExceptions.end() ? "ATTENZIONE: " : exception->second;
        EXPECT_TRUE(StartsWith(r[2], italian)) << r[2];
    }
    // Guards against a warning that loses its prefix in all three languages at once. Such a row
    // would pass the checks in the loop as an ordinary text, but the count would drop.
    EXPECT_EQ(warnings, 46);
    for (int lang = 0; lang < 3; ++lang)
        EXPECT_TRUE(StartsWith(msg4064[lang], "OMITCALCS: ")) << kLanguageNames[lang];
}

TEST_F(LanguageTeskTest, AbortsBeginWithTheAbortWord)
{
    // The full list of rows whose German text starts with "Abbruch". A new abort message has to be
    // entered here.
    const std::set<std::string> aborts{"msg4022", "msg4023", "msg4031", "msg4034", "msg4035",
                                       "msg4036", "msg4045", "msg4050", "msg4051", "msg4065",
                                       "msg4332", "msg4334", "msg4335", "msg4336"};
    const std::string words[3] = {"Abbruch", "Abandon", "Interruzione"};
    for (const MsgRow& row : LanguageTeskRows()) {
        SCOPED_TRACE(row.name);
        const bool isAbort = aborts.count(row.name) == 1;
        // Comparing the two truth values checks both directions: a listed row must begin with the
        // word, and an unlisted row must not.
        EXPECT_EQ(StartsWith((*row.row)[0], "Abbruch"), isAbort);
        if (!isAbort)
            continue;
        for (int lang = 0; lang < 3; ++lang) {
            // The Italian text of msg4334 begins with English words, so it is checked against its
            // own opening and skips the separator check.
            if (lang == 2 && std::string(row.name) == "msg4334") {
                EXPECT_TRUE(StartsWith(msg4334[2], "Abort, not allowed: "));
                continue;
            }
            const std::string& text = (*row.row)[lang];
            // An ASSERT, because substr below throws when the text is shorter than the abort word.
            ASSERT_TRUE(StartsWith(text, words[lang])) << text;
            // Takes the two characters behind the word. For "Abbruch: Waffenmündung ..." the word
            // has 7 characters, so positions 7 and 8 give ": ".
            const std::string separator = text.substr(words[lang].size(), 2);
            EXPECT_TRUE(separator == ". " || separator == ": " || separator == ", ") << text;
        }
    }
}

// A prefix row stays one in every language: whatever is appended keeps its blank before it.
// The Italian caption msg4129 fills its 22 characters and is followed by a TAB.
TEST_F(LanguageTeskTest, PrefixRowsEndWithABlankInEveryLanguage)
{
    for (const MsgRow& row : LanguageTeskRows()) {
        SCOPED_TRACE(row.name);
        // The German text alone selects the rows. Templates are left out because their values go
        // in at the placeholders and are not appended.
        if (!EndsWith((*row.row)[0], " ") || !Placeholders((*row.row)[0]).empty())
            continue;
        EXPECT_TRUE(EndsWith((*row.row)[1], " ")) << (*row.row)[1];
        if (std::string(row.name) != "msg4129") {
            EXPECT_TRUE(EndsWith((*row.row)[2], " ")) << (*row.row)[2];
        }
    }
}

// The widths stand in the order German, French, Italian. They count bytes, which equal characters
// here because the texts use a single-byte code page.
struct TeskWidthCase {
    std::vector<std::string> rows;
    size_t width[3];
};

TEST_F(LanguageTeskTest, LabelsAndBoxesHaveTheirWidths)
{
    // Collects the 29 label rows from four separate number ranges. The rows 4276 to 4281 in the
    // gap are left out because they carry a word after the label; the column test below checks
    // them.
    std::vector<std::string> labels = Range(4268, 4275);
    for (const std::vector<std::string>& more : {Range(4282, 4295), Range(4056, 4061), Range(4330, 4330)})
        labels.insert(labels.end(), more.begin(), more.end());
    const TeskWidthCase cases[] = {
        {labels, {35, 35, 35}},
        {{"msg4256", "msg4257"}, {43, 43, 43}},
        {{"msg4130", "msg4131", "msg4132", "msg4134"}, {18, 18, 18}},
        {{"msg4129"}, {18, 18, 22}},
        {Range(4017, 4019), {139, 150, 140}},
        {Range(4024, 4029), {58, 58, 66}},
        {Range(4052, 4053), {34, 39, 43}},
        {Range(4067, 4074), {57, 57, 57}},
        {Range(4252, 4255), {53, 53, 53}},
    };
    for (const TeskWidthCase& c : cases) {
        for (const std::string& name : c.rows) {
            SCOPED_TRACE(name);
            // The text is printed between quotes so that missing or surplus trailing blanks show
            // in the failure message.
            for (int lang = 0; lang < 3; ++lang)
                EXPECT_EQ(TeskRow(name)[lang].size(), c.width[lang]) << kLanguageNames[lang] << ": '" << TeskRow(name)[lang] << "'";
        }
    }
}

TEST_F(LanguageTeskTest, LabelsPutTheirValueInColumn36)
{
    // The same 29 rows as in the width test. A new label has to be added in both places.
    std::vector<std::string> labels = Range(4268, 4275);
    for (const std::vector<std::string>& more : {Range(4282, 4295), Range(4056, 4061), Range(4330, 4330)})
        labels.insert(labels.end(), more.begin(), more.end());
    for (const std::string& name : labels) {
        SCOPED_TRACE(name);
        for (int lang = 0; lang < 3; ++lang) {
            const std::string& text = TeskRow(name)[lang];
            EXPECT_NE(text[0], ' ');
            // The last character that is not a blank must be the first colon. With "Datei:   "
            // both sides give 6. A second colon, or text after the colon, makes the left side
            // larger.
            EXPECT_EQ(text.find_last_not_of(' ') + 1, text.find(':') + 1) << text;
        }
    }
    // The build-switch lines carry their word from column 36 on.
    for (const std::string& name : Range(4276, 4281)) {
        SCOPED_TRACE(name);
        for (int lang = 0; lang < 3; ++lang) {
            const std::string& text = TeskRow(name)[lang];
            // Positions count from 0, so index 34 is column 35 and index 35 is column 36. The size
            // is asserted first because both are read below.
            ASSERT_GT(text.size(), 35u);
            EXPECT_EQ(text[34], ' ');
            EXPECT_NE(text[35], ' ');
        }
    }
    // The syntax lines right-align their words: the colon in column 42, one blank after it.
    for (const char* name : {"msg4256", "msg4257"}) {
        // The width test fixes these lines at 43 characters, so ending in ": " puts the colon in
        // column 42.
        for (int lang = 0; lang < 3; ++lang)
            EXPECT_TRUE(EndsWith(TeskRow(name)[lang], ": ")) << name << " " << kLanguageNames[lang];
    }
}

// Written one under the other, the syntax lines have their "=" in column 33 and the
// explanations of the modes begin in column 44.
TEST_F(LanguageTeskTest, SyntaxLinesLineUpTheirEqualsSigns)
{
    std::vector<std::string> lines = Range(4259, 4265);
    // Range yields purely numeric names, so the suffixed continuation is added by hand.
    lines.push_back("msg4265a");
    for (const std::string& name : lines) {
        SCOPED_TRACE(name);
        for (int lang = 0; lang < 3; ++lang) {
            const std::string& text = TeskRow(name)[lang];
            ASSERT_GT(text.size(), 44u);
            // Index 32 is column 33. find returns the first match, so no earlier "=" may stand in
            // the line.
            EXPECT_EQ(text.find('='), 32u) << text;
            // This is a comparison of strings. It orders the names correctly because the numbers
            // all have four digits, and it leaves out msg4265 and msg4265a.
            if (name <= "msg4264") {
                EXPECT_EQ(text[42], ' ') << text;
                EXPECT_NE(text[43], ' ') << text;
            }
        }
    }
}

TEST_F(LanguageTeskTest, BoxLinesAreFramed)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(kLanguageNames[lang]);
        for (const std::string& name : Range(4017, 4019)) {
            EXPECT_TRUE(StartsWith(TeskRow(name)[lang], "///")) << name;
            EXPECT_TRUE(EndsWith(TeskRow(name)[lang], "///")) << name;
        }
        for (const char* rule : {"msg4024", "msg4052", "msg4067", "msg4071"}) {
            const std::string& text = TeskRow(rule)[lang];
            // The search starts behind the leading "+". The first character that is not a dash
            // must be the last one, so the line consists of dashes between its two corners.
            EXPECT_EQ(text.find_first_not_of('-', 1), text.size() - 1) << rule;
            EXPECT_TRUE(StartsWith(text, "+") && EndsWith(text, "+")) << rule;
        }
        // The lines between the rules: 4024, 4052, 4067 and 4071 are missing from these ranges
        // because they are the rules checked above.
        std::vector<std::string> framed = Range(4025, 4029);
        for (const std::vector<std::string>& more : {Range(4053, 4053), Range(4068, 4070), Range(4072, 4074),
                                                      Range(4252, 4255)})
            framed.insert(framed.end(), more.begin(), more.end());
        for (const std::string& name : framed) {
            EXPECT_TRUE(StartsWith(TeskRow(name)[lang], "|")) << name;
            EXPECT_TRUE(EndsWith(TeskRow(name)[lang], "|")) << name;
        }
        // The switch words of the title box stand in one column.
        EXPECT_EQ(msg4252[lang].find("PAIRWRITE"), msg4253[lang].find("BALLWRITE"));
        EXPECT_EQ(msg4252[lang].find("PAIRWRITE"), msg4254[lang].find("OMITCALCS"));
    }
}

TEST_F(LanguageTeskTest, GermanColumnTitlesStayGerman)
{
    const std::vector<const Alangu*>& titles = LanguageTeskGermanColumnTitles();
    const std::vector<const Alangu*> expected{&msgArm,  &msgElevation, &msg4225, &msg4226, &msg4227,
                                              &msg4228, &msg4229,      &msg4244, &msg4247, &msg4248};
    // Compares pointers, so both the order of the titles and the identity of the constants count.
    EXPECT_EQ(titles, expected);
    // Runs parallel to the expected list, ten entries in the same order. The loop below indexes it
    // with positions in titles, so a new title has to be added to both.
    const char* const german[] = {"Waffe", "Elevation", "LAE(MK)", "LAE(GK)", "LAE(Det)", "LAE",
                                  "LAFmax", "Einzelschusspegel: ", "Empf_X", "Empf_Y"};
    for (int lang = 0; lang < 3; ++lang) {
        // Switching the language shows that ColumnTitle ignores it: the German title is expected
        // in all three rounds.
        gLang = lang;
        for (size_t i = 0; i < titles.size(); ++i) {
            SCOPED_TRACE(german[i]);
            EXPECT_EQ(ColumnTitle(*titles[i]), german[i]) << kLanguageNames[lang];
            EXPECT_TRUE(IsGermanColumnTitle(*titles[i]));
        }
    }
    // The run language still picks the text of every other use of these rows.
    gLang = 1;
    EXPECT_EQ(msg4247.Text(), "Rcpt_X");
    gLang = 2;
    EXPECT_EQ(msg4248.Text(), "Rec. Y");
    // These two come directly after listed titles, msg4229 and msg4244, and must not be taken for
    // fixed titles themselves.
    EXPECT_FALSE(IsGermanColumnTitle(msg4230));
    EXPECT_FALSE(IsGermanColumnTitle(msg4245));
}

// Linux names in place of Windows library and program names.
TEST_F(LanguageTeskTest, NoTextNamesAWindowsFile)
{
    for (const MsgRow& row : LanguageTeskRows()) {
        for (int lang = 0; lang < 3; ++lang) {
            // A copy, because the table text is constant. The cast to unsigned char below is
            // needed for accented bytes above 127: where char is signed they are negative, and
            // std::tolower is undefined for such values.
            std::string lower = (*row.row)[lang];
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_EQ(lower.find(".dll"), std::string::npos) << row.name;
            EXPECT_EQ(lower.find(".exe"), std::string::npos) << row.name;
        }
    }
}

TEST_F(LanguageTeskTest, TextsKeepTheirBytes)
{
    // TABs between the column titles of the time-response file.
    EXPECT_EQ(msg4122[0], "Zeit\tMK\tGK\tDet\tSumme");
    EXPECT_EQ(msg4122[1], "Temps\tDB\tDP\tDet\tSomme");
    // Accented letters are single Windows-1252 bytes; the typographic apostrophe too.
    EXPECT_EQ(msg4126[0], "M\xFCndungsknall");
    EXPECT_NE(msg4076[1].find('\x92'), std::string::npos);
    // "%.0f" is four characters long, so the degree sign must follow the number without a blank,
    // as in "100000°".
    EXPECT_EQ(msg4176[0].find('\xB0'), msg4176[0].find("%.0f") + 4);
    // Leading blanks of a continuation line.
    EXPECT_TRUE(StartsWith(msg4095[0], "      Genauer: "));
}

} // namespace
