// Checks of the front-end message rows present so far (those of the GIS exchange, the
// operating-data files and the parameter check): order, the three texts, placeholders,
// prefixes and the Linux names in the texts. Texts are Windows-1252 bytes.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogues/LanguageGUI.h"
#include "base/Exceptions.h"
#include "catalogues/tests/support/TableChecks.h"

namespace {

using test_support::ExpectConvertedTexts;
using test_support::ExpectPlaceholdersAgree;
using test_support::CountPrefixRowsKeepingTheirSeparator;
using test_support::ExpectTemplateFormats;
using test_support::ExpectTextsFollowTheLanguage;
using test_support::kLanguageNames;
using test_support::PlaceholderTexts;
using test_support::TemplateCase;

class LanguageGUITest : public test_support::GermanAfterEachTest {};

// "msg8456a" -> (8456, "a"); a name of another form gives (-1, name).
std::pair<int, std::string> NumberOf(const std::string& name)
{
    if (name.size() < 7 || name.compare(0, 3, "msg") != 0)
        return {-1, name};
    for (size_t i = 3; i < 7; ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return {-1, name};
    const std::string suffix = name.substr(7);
    if (suffix.size() > 1 || (suffix.size() == 1 && !std::islower(static_cast<unsigned char>(suffix[0]))))
        return {-1, name};
    return {std::stoi(name.substr(3, 4)), suffix};
}

TEST_F(LanguageGUITest, RowsStandInNumberOrderWithinTheBlock)
{
    const std::vector<MsgRow>& rows = LanguageGUIRows();
    ASSERT_FALSE(rows.empty());
    std::set<const Alangu*> distinct;
    std::pair<int, std::string> previous{-1, ""};
    for (const MsgRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::pair<int, std::string> number = NumberOf(row.name);
        EXPECT_GE(number.first, 8000);
        EXPECT_LE(number.first, 8670);
        EXPECT_FALSE(number.first >= 8148 && number.first <= 8199) << "unused number";
        EXPECT_LT(previous, number) << "out of order or doubled";
        EXPECT_TRUE(distinct.insert(row.row).second) << "shares its row";
        previous = number;
    }
    EXPECT_EQ(rows.front().row, &msg8010);
    EXPECT_EQ(rows.back().row, &msg8668);
}

// The parameter check dialog takes every row from msg8591 to msg8611.
TEST_F(LanguageGUITest, ParameterCheckBlockIsComplete)
{
    const std::vector<MsgRow>& rows = LanguageGUIRows();
    size_t first = 0;
    while (first < rows.size() && std::string(rows[first].name) != "msg8591")
        ++first;
    ASSERT_LT(first + 20, rows.size());
    for (int i = 0; i <= 20; ++i)
        EXPECT_EQ(rows[first + i].name, "msg" + std::to_string(8591 + i));
    EXPECT_EQ(rows[first].row, &msg8591);
    EXPECT_EQ(rows[first + 20].row, &msg8611);
}

TEST_F(LanguageGUITest, EveryRowHoldsThreeConvertedTexts)
{
    for (const MsgRow& row : LanguageGUIRows()) {
        SCOPED_TRACE(row.name);
        // msg8670 is the table's one empty row.
        ExpectConvertedTexts(row, [&row](int) { return std::string(row.name) == "msg8670"; });
    }
}

TEST_F(LanguageGUITest, PlaceholdersAgreeAcrossLanguages)
{
    for (const MsgRow& row : LanguageGUIRows()) {
        SCOPED_TRACE(row.name);
        ExpectPlaceholdersAgree(row);
    }
}

TEST_F(LanguageGUITest, TemplatesFormatWithTheirArguments)
{
    const TemplateCase cases[] = {
        {"msg8310", &msg8310, [](const std::string& t) { return Format(t, {7}); }, {"= 7 "},
         "GIStoGUI() Programmierfehler: Die Anzahl definierter Gruppen = 7 war falsch."},
        {"msg8311", &msg8311, [](const std::string& t) { return Format(t, {2}); }, {": 2 "},
         "GIStoGUI() Programmierfehler: 2 mal war die Zahl der definierten Datenfelder falsch."},
        {"msg8359", &msg8359, [](const std::string& t) { return Format(t, {"KOOR", "/p/Quellen.dbf"}); },
         {"'KOOR'", ": /p/Quellen.dbf."},
         "Abbruch: Feldname 'KOOR' nicht gefunden in Datei: /p/Quellen.dbf."},
        // "%f" writes two decimals, "%%" one percent sign.
        {"msg8662", &msg8662, [](const std::string& t) { return Format(t, {12.5}); }, {" 12.50 % "},
         "Der untere Rand ist nur bei 12.50 % aller Hindernis-Segmente plausibel."},
        {"msg8666", &msg8666, [](const std::string& t) { return Format(t, {12.5}); }, {" 12.50 % "},
         "Der untere Rand ist nur bei 12.50 % aller Geb\xE4ude-Segmente plausibel."},
    };
    std::set<std::string> covered;
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.name);
        covered.insert(c.name);
        ExpectTemplateFormats(c);
    }
    // Every row present that holds a placeholder has a case above.
    for (const MsgRow& row : LanguageGUIRows()) {
        if (!PlaceholderTexts((*row.row)[0]).empty()) {
            EXPECT_EQ(covered.count(row.name), 1u) << row.name << " has no case";
        }
    }
}

TEST_F(LanguageGUITest, TemplateRefusesArgumentsOfTheWrongKind)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(kLanguageNames[lang]);
        EXPECT_THROW(Format(msg8662[lang], {"12.5"}), EConvertError);
        EXPECT_THROW(Format(msg8359[lang], {"KOOR"}), EConvertError);
        EXPECT_THROW(Format(msg8310[lang], {}), EConvertError);
    }
}

// A value appended to a prefix row must stand apart from its words in every language.
TEST_F(LanguageGUITest, PrefixRowsEndWithTheSeparatorOfTheirGermanText)
{
    const int prefixes = CountPrefixRowsKeepingTheirSeparator(LanguageGUIRows());
    // The eleven prefixes of the GIS exchange and the two of the parameter check at least.
    EXPECT_GE(prefixes, 13);
}

TEST_F(LanguageGUITest, NoRowIsAWarning)
{
    for (const MsgRow& row : LanguageGUIRows()) {
        SCOPED_TRACE(row.name);
        EXPECT_NE((*row.row)[0].compare(0, 6, "WARN: "), 0);
        EXPECT_NE((*row.row)[1].compare(0, 7, "AVERT: "), 0);
        EXPECT_NE((*row.row)[2].compare(0, 12, "ATTENZIONE: "), 0);
    }
}

// The GIS exchange loads the shapefile library libshp; the texts name it, not the DLL of
// the Windows system.
TEST_F(LanguageGUITest, TextsNameLinuxFiles)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(kLanguageNames[lang]);
        EXPECT_NE(msg8338[lang].find("libshp.so.2"), std::string::npos) << msg8338[lang];
    }
    EXPECT_EQ(msg8338[0], "Der Master.dbf existiert, konnte aber nicht importiert werden. Vielleicht fehlt auch "
                          "libshp.so.2.");
    for (const MsgRow& row : LanguageGUIRows()) {
        SCOPED_TRACE(row.name);
        for (int lang = 0; lang < 3; ++lang) {
            std::string lower = (*row.row)[lang];
            for (char& ch : lower)
                if (ch >= 'A' && ch <= 'Z')
                    ch = static_cast<char>(ch - 'A' + 'a');
            EXPECT_EQ(lower.find(".dll"), std::string::npos) << (*row.row)[lang];
            EXPECT_EQ(lower.find(".exe"), std::string::npos) << (*row.row)[lang];
        }
    }
}

TEST_F(LanguageGUITest, TextFollowsTheLanguageIndex)
{
    ExpectTextsFollowTheLanguage({
        {&msg8610, {"Vorsicht", "Attention", "Attenzione"}},
        {&msg8597, {"fehlt!", "manque!", "manca!"}},
        {&msg8355,
         {"// Betriebsdaten-Textformat f\xFCr LSV A7",
          "// Format de texte des donn\xE9" "es d\x92op\xE9ration pour OPB A7",
          "// Formato testo dei dati dell'attivit\xE0 di tiro OIF A7"}},
    });
}

// The dialog's single list entry and the marker of unknown keys are whole words that the
// dialog shows as they are.
TEST_F(LanguageGUITest, ParameterCheckTexts)
{
    EXPECT_EQ(msg8591[0], "Alle eingelesenen Parameter sind Vorgabewerte.");
    EXPECT_EQ(msg8593[0], "unbekannt");
    EXPECT_EQ(msg8598[0], "mehrfach!");
    EXPECT_EQ(msg8601[0], "\xDC" "berpr\xFC" "fung der Parameterdatei");
    EXPECT_EQ(msg8607[0], "&Parameterdatei ...");
    EXPECT_EQ(msg8608[0], "Mindestens dieser Parameter kommt mehr als einmal vor: ");
    EXPECT_EQ(msg8609[0], "Mindestens dieser Parameter fehlt: ");
    EXPECT_EQ(msg8639[2], "Kernel di calcolo precedenti o seguenti utilizzano dei parametri parzialmente "
                          "differenti.");
}

} // namespace
