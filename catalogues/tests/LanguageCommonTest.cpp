// Checks of the common message table over all its rows: names and order, the three texts,
// the kinds of text, placeholders and that every template formats, warnings, prefixes, and the
// fixed widths of box lines and labels. Texts are compared as the Windows-1252 bytes the rows hold.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogues/LanguageCommon.h"
#include "base/Exceptions.h"
#include "catalogues/tests/support/TableChecks.h"

namespace {

using test_support::EndsWith;
using test_support::ExpectConvertedTexts;
using test_support::ExpectPlaceholdersAgree;
using test_support::ExpectPrefixSeparatorKept;
using test_support::FormatWith;
using test_support::kLanguageNames;
using test_support::Placeholder;
using test_support::Placeholders;
using test_support::PlaceholderTexts;
using test_support::StartsWith;
using test_support::TestArguments;

// Most tests loop over LanguageCommonRows(), whose entries pair a name with a pointer to a row of
// three texts: index 0 is German, 1 French, 2 Italian. The German text serves as the reference:
// its form decides whether a row counts as a template, a prefix or a warning, and the other
// languages are held to that. Rows needing an exact check are reached by constant or, through
// Row(), by name. DocumentedEmpty() is the shared exemption for a blank text. Several totals are
// fixed numbers, so adding, removing or rewording a row can mean updating the counts and name
// lists here.
class LanguageCommonTest : public test_support::GermanAfterEachTest {};

// The order counts: ExpectedCommonNames() copies this array to the front of its list, which is
// compared with the table position by position. It has 98 entries, so msgDirectSound lands at
// index 97 and msg0000 at 98.
const char* const kNamedRows[] = {
    "msgParams", "msgFilePath", "msgStopped", "msgLoading", "msgHasBeenRead", "msgReadErr",
    "msgWriteErr", "msgCalcs", "msgRcv", "msgReceiver", "msgParamLacks", "msgParamFcreated",
    "msgErrInProc", "msgIntExpected", "msgNumberExpected", "msgNotFound", "msgFileNotFound",
    "msgFreq", "msgFreqs", "msgFreqHz", "msgPolygon", "msgExpected", "msgElements", "msgIsEmpty",
    "msgExact", "msgRecordsRead", "msg0recordsFound", "msgOR", "msgSourceFile", "msgGapFile",
    "msgSurfaceFile", "msgAbsorbFile", "msgBridgeFile", "msgBridge", "msgTunnelFile", "msgTunnel",
    "msgRight", "msgLeft", "msgSource", "msgAngle", "msgGround", "msgDefault", "msgCalcResults",
    "msgReflector", "msgReflForest", "msgReflRock", "msgDirectView", "msgReceiverR", "msgReceiverF",
    "msgAttenuationDB", "msgDay", "msgDays", "msgHour", "msgHours", "msgMinute", "msgMinutes",
    "msgSecond", "msgSeconds", "msgRay", "msgIteration", "msgSurface", "msgCalcIncohe",
    "msgCalcCoherent", "msgBegin", "msgEnd", "msgDone", "msgConsole", "msgNotSupported",
    "msgUnknownBuildTool", "msgDoublePrec", "msgSinglePrec", "msgObstacle", "msgBuild", "msgWall",
    "msgDetail", "msgOverview", "msgComment", "msgBadErrReading", "msgYes", "msgNo", "msgCancel",
    "msgYesAll", "msgOK", "msgError", "msgSuccess", "msgNotExist", "msgAskOverwrite",
    "msgAskDelAll", "msgCreateSubDir", "msgDir", "msgLV95", "msgLV03", "msgRelief", "msgWARN",
    "msgTrees", "msgForestRefl", "msgRockRefl", "msgDirectSound",
};

// The names of the table in table order: the named rows, msg0000 and msg0001, then the
// numbers 1000 to 1527 without 1111, 1134 and 1135, each suffixed row right after its base row.
std::vector<std::string> ExpectedCommonNames()
{
    // The result is built without looking at the table, so the comparison can reveal a row that is
    // missing, added or moved there.
    std::vector<std::string> names(std::begin(kNamedRows), std::end(kNamedRows));
    names.push_back("msg0000");
    names.push_back("msg0001");
    // Base number to its suffixes, in table order. The seven entries add eleven names; 1101, for
    // instance, gives msg1101, msg1101a, msg1101b, msg1101c, msg1101d and then msg1102.
    const std::map<int, std::vector<std::string>> suffixes = {
        {1067, {"a"}}, {1068, {"a"}}, {1101, {"a", "b", "c", "d"}}, {1107, {"a"}}, {1126, {"a", "b"}}, {1155, {"a"}}, {1263, {"a"}}};
    for (int number = 1000; number <= 1527; ++number) {
        // These three numbers have no row. The range 1000 to 1527 spans 528 numbers, so 525 base
        // names remain.
        if (number == 1111 || number == 1134 || number == 1135)
            continue;
        const std::string name = "msg" + std::to_string(number);
        names.push_back(name);
        // Looking up with find leaves the const map untouched and gives numbers without suffixes
        // no extra names.
        if (auto it = suffixes.find(number); it != suffixes.end())
            for (const std::string& suffix : it->second)
                names.push_back(name + suffix);
    }
    return names;
}

// Searches the table from the front and returns the address of the constant itself, not a copy, so
// callers can compare it with &msg1067a and the like. An unknown name gives nullptr, which lets a
// comparison fail without dereferencing anything.
const Alangu* RowByName(const std::string& name)
{
    for (const MsgRow& row : LanguageCommonRows())
        if (name == row.name)
            return row.row;
    return nullptr;
}

// For tests that go on to read the texts: a mistyped or removed name throws with that name in the
// message instead of dereferencing a null pointer. Use RowByName() where a missing row should
// merely compare unequal.
const Alangu& Row(const std::string& name)
{
    const Alangu* row = RowByName(name);
    if (row == nullptr)
        throw std::logic_error("no row " + name);
    return *row;
}

// The one text the table documents as empty.
bool DocumentedEmpty(const std::string& name, int lang)
{
    // Language 2 is Italian. Six tests consult this function, so a further text that is meant to
    // be empty needs to be exempted only here.
    return name == "msg1383" && lang == 2;
}

// Names and row pointers are checked separately, because a list entry can carry the right name and
// still point at a neighbouring constant.
TEST_F(LanguageCommonTest, HoldsAllRowsInTableOrder)
{
    const std::vector<MsgRow>& rows = LanguageCommonRows();
    const std::vector<std::string> expected = ExpectedCommonNames();
    // 98 named rows, msg0000 and msg0001, 525 numbered rows and 11 suffixed ones make 636. Both
    // sizes are asserted, not just expected, since the loop below indexes the two lists with the
    // same i.
    ASSERT_EQ(expected.size(), 636u);
    ASSERT_EQ(rows.size(), 636u);
    std::set<std::string> names;
    // Holds addresses, not texts: two rows may have the same wording, but no two entries may point
    // at the same constant.
    std::set<const Alangu*> distinct;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, expected[i]) << "position " << i;
        EXPECT_TRUE(names.insert(rows[i].name).second) << rows[i].name << " twice";
        EXPECT_TRUE(distinct.insert(rows[i].row).second) << rows[i].name << " shares its row";
    }
    // The list must point at the constants of the same names, around the suffixed rows too.
    EXPECT_EQ(rows[0].row, &msgParams);
    // Index 97 is the last of the named rows and 98 the first after them, so this pair pins the
    // boundary between the two blocks.
    EXPECT_EQ(rows[97].row, &msgDirectSound);
    EXPECT_EQ(rows[98].row, &msg0000);
    // Suffixed rows are where names and pointers could slip against each other by one, so the
    // samples include both a base row and its suffixed neighbour, as with msg1068 and msg1068a.
    EXPECT_EQ(RowByName("msg1067a"), &msg1067a);
    EXPECT_EQ(RowByName("msg1068"), &msg1068);
    EXPECT_EQ(RowByName("msg1068a"), &msg1068a);
    EXPECT_EQ(RowByName("msg1126a"), &msg1126a);
    EXPECT_EQ(RowByName("msg1126b"), &msg1126b);
    EXPECT_EQ(RowByName("msg1263a"), &msg1263a);
    EXPECT_EQ(RowByName("msg1136"), &msg1136);
    EXPECT_EQ(rows.back().row, &msg1527);
}

TEST_F(LanguageCommonTest, EveryRowHoldsThreeConvertedTexts)
{
    for (const MsgRow& row : LanguageCommonRows()) {
        SCOPED_TRACE(row.name);
        // The helper gets the exemption as a callback per language, so a row with one empty text
        // still has its other two checked.
        ExpectConvertedTexts(row, [&row](int lang) { return DocumentedEmpty(row.name, lang); });
    }
}

TEST_F(LanguageCommonTest, TextsAreWindows1252)
{
    // Two rows of the foundation library as bytes: "ä" and "ü" are single bytes.
    EXPECT_EQ(msg1011[0], "L\xE4ngen der Arrays ist ungleich in SumNorm.");
    // A hex escape in a C++ literal takes in every hex digit that follows it. "\xFCtzt" works
    // because t is not one; before a letter from a to f or a digit the literal must be split in
    // two.
    EXPECT_EQ(msg1015[0], "wird vom aktuellen Prozessor         unterst\xFCtzt.");
    EXPECT_EQ(msg1011[1], "Longeur des arrays est diff\xE9rente dans SumNorm.");
    // Control characters are kept byte for byte.
    EXPECT_EQ(msg1315[0], "noch\tam Bestimmen der Gesamtrechenzeit");
}

// Every row falls into exactly one of four kinds by its German text, so the four counts add up to
// the table size: 214 + 84 + 60 + 278 = 636.
TEST_F(LanguageCommonTest, KindsOfTextAreCountedAsDocumented)
{
    int templates = 0, colonPrefixes = 0, blankPrefixes = 0, others = 0, warnings = 0;
    for (const MsgRow& row : LanguageCommonRows()) {
        const std::string& german = (*row.row)[0];
        // Counted apart from the kinds, because a warning is also a template, a prefix or
        // something else. msgWARN, which is just "WARN: ", counts both here and as a colon prefix.
        if (StartsWith(german, "WARN: "))
            ++warnings;
        // The order of the branches matters. A template that ends with ": " counts as a template
        // only, and since ": " also ends with a blank, the colon test has to come before the blank
        // test.
        if (!Placeholders(german).empty())
            ++templates;
        else if (EndsWith(german, ": "))
            ++colonPrefixes;
        else if (EndsWith(german, " "))
            ++blankPrefixes;
        else
            ++others;
    }
    EXPECT_EQ(templates, 214);
    EXPECT_EQ(colonPrefixes, 84);
    EXPECT_EQ(blankPrefixes, 60);
    EXPECT_EQ(others, 278);
    EXPECT_EQ(warnings, 127);
}

TEST_F(LanguageCommonTest, PlaceholdersAgreeAcrossLanguages)
{
    for (const MsgRow& row : LanguageCommonRows()) {
        const std::string name = row.name;
        // These two rows place their numbers in a different order in French and Italian, so they
        // are left out here and checked by ReorderedRowsSelectTheirArgumentsByIndex.
        if (name == "msg1377" || name == "msg1378")
            continue;
        SCOPED_TRACE(name);
        ExpectPlaceholdersAgree(row, [&name](int lang) { return DocumentedEmpty(name, lang); });
    }
}

// The French and Italian sentences of msg1377 and msg1378 name the number deleted first and
// select both numbers by index.
TEST_F(LanguageCommonTest, ReorderedRowsSelectTheirArgumentsByIndex)
{
    for (const Alangu* row : {&msg1377, &msg1378}) {
        // The German sentence takes its arguments in the order they are passed, the total first
        // and the number deleted second. Callers therefore pass {20, 5} whatever the language.
        EXPECT_EQ(PlaceholderTexts((*row)[0]), (std::vector<std::string>{"%0d", "%1d"}));
        for (int lang = 1; lang < 3; ++lang)
            EXPECT_EQ(PlaceholderTexts((*row)[lang]), (std::vector<std::string>{"%1:d", "%0:d"}));
    }
    // With {20, 5}, "%1:d" writes argument 1, the 5, and "%0:d" then writes argument 0, the 20.
    // Without the indexes the French and Italian sentences would claim that 20 of 5 buildings were
    // deleted.
    const struct {
        int lang;
        std::string expected;
    } cases[] = {
        {0, "Im reflect Modul sind von 20 Geb\xE4uden 5 irrelevante gel\xF6scht worden."},
        {1, "Dans le module reflect, 5 b\xE2timents non pertinents sur 20 ont \xE9t\xE9 effac\xE9s."},
        {2, "Nel modulo reflect sono stati cancellati 5 edifici irrilevanti su 20."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(kLanguageNames[c.lang]);
        EXPECT_EQ(Format(msg1377[c.lang], {20, 5}), c.expected);
    }
}

// One argument list, built from the German placeholders, is used for all three languages, just as
// a caller passes the same values whatever language is set. A translation that needs other
// arguments shows up here.
TEST_F(LanguageCommonTest, EveryTemplateFormatsInEveryLanguage)
{
    int formatted = 0;
    for (const MsgRow& row : LanguageCommonRows()) {
        const std::vector<Placeholder> placeholders = Placeholders((*row.row)[0]);
        if (placeholders.empty())
            continue;
        SCOPED_TRACE(row.name);
        const std::vector<FormatArg> args = TestArguments(placeholders);
        for (int lang = 0; lang < 3; ++lang) {
            // An empty text has no place for the arguments, so the search for them below would
            // fail.
            if (DocumentedEmpty(row.name, lang))
                continue;
            SCOPED_TRACE(kLanguageNames[lang]);
            std::string result;
            // An assertion, because after an exception result would still be empty and the
            // searches below would only add misleading failures. It ends the whole test, so later
            // rows are not tried.
            ASSERT_NO_THROW(result = FormatWith((*row.row)[lang], args));
            for (const Placeholder& ph : placeholders) {
                // Only strings are searched for: a number's appearance depends on the width and
                // decimals of its placeholder, while a string argument must appear in the result
                // as passed.
                if (ph.type != 's')
                    continue;
                // The test strings are numbered from 1 and the arguments from 0, so argument 0 is
                // looked for as "TestStr1". The search ignores the position, which allows
                // translations to reorder.
                const std::string shown = "TestStr" + std::to_string(ph.argument + 1);
                EXPECT_NE(result.find(shown), std::string::npos) << "missing " << shown << " in: " << result;
            }
        }
        ++formatted;
    }
    // Guards against a pass without work: if no placeholders were recognised, every row would be
    // skipped and the loop would report nothing. The number matches the template count in
    // KindsOfTextAreCountedAsDocumented.
    EXPECT_EQ(formatted, 214);
}

TEST_F(LanguageCommonTest, WarningsCarryThePrefixOfTheirLanguage)
{
    const std::string prefixes[3] = {"WARN: ", "AVERT: ", "ATTENZIONE: "};
    for (const MsgRow& row : LanguageCommonRows()) {
        SCOPED_TRACE(row.name);
        // The German text decides, and the comparison below works both ways: a translated warning
        // without its prefix fails, and so does a prefix on a row that is no warning in German.
        const bool warning = StartsWith((*row.row)[0], prefixes[0]);
        for (int lang = 1; lang < 3; ++lang) {
            if (!DocumentedEmpty(row.name, lang)) {
                EXPECT_EQ(StartsWith((*row.row)[lang], prefixes[lang]), warning) << kLanguageNames[lang];
            }
        }
    }
    for (int lang = 0; lang < 3; ++lang)
        EXPECT_EQ(msgWARN[lang], prefixes[lang]);
}

// A value is appended directly to a prefix row, so every language keeps the German separator.
// The Italian "minuto" of msgMinute is given without the blank of the other unit words.
TEST_F(LanguageCommonTest, PrefixRowsKeepTheirSeparator)
{
    for (const MsgRow& row : LanguageCommonRows()) {
        const std::string name = row.name;
        SCOPED_TRACE(name);
        // The callback names the languages to leave out for this row. msgMinute is exempt in
        // Italian only, so its French text is still held to the German separator.
        ExpectPrefixSeparatorKept(row, [&name](int lang) {
            return DocumentedEmpty(name, lang) || (name == "msgMinute" && lang == 2);
        });
    }
}

// Both sets are exact. A listed row must carry its marker and an unlisted one must not, so a new
// abort message has to be added here along with its row.
TEST_F(LanguageCommonTest, AbortsAndSkippedWorkAreMarked)
{
    const std::set<std::string> aborts = {"msg1017", "msg1021", "msg1022", "msg1023", "msg1026",
                                          "msg1121", "msg1122", "msg1261", "msg1466", "msg1468",
                                          "msg1488", "msg1489", "msg1519"};
    const std::set<std::string> omitted = {"msg1030", "msg1031", "msg1032"};
    for (const MsgRow& row : LanguageCommonRows()) {
        const std::string name = row.name;
        SCOPED_TRACE(name);
        const std::string& german = (*row.row)[0];
        // Only the German wording is checked for aborts, and either separator is accepted. The
        // bare "Abbruch" of msgStopped has neither, which keeps it out of the set.
        EXPECT_EQ(StartsWith(german, "Abbruch. ") || StartsWith(german, "Abbruch: "), aborts.count(name) == 1);
        for (int lang = 0; lang < 3; ++lang) {
            if (!DocumentedEmpty(name, lang)) {
                // Unlike the warning prefixes, this marker is not translated: the same word is
                // expected in all three languages.
                EXPECT_EQ(StartsWith((*row.row)[lang], "OMITCALCS: "), omitted.count(name) == 1);
            }
        }
    }
    EXPECT_EQ(msgStopped[0], "Abbruch");
}

// Widths are byte counts from size(). They equal printed columns because Windows-1252 stores each
// character in one byte; in UTF-8 every umlaut or accent would add to the count.
struct WidthCase {
    const char* name;
    size_t width[3]; // German, French, Italian
};

// Box lines are printed one under the other and must keep the width of their box.
TEST_F(LanguageCommonTest, BoxLinesHaveTheWidthOfTheirBox)
{
    // The width is given per language, since a box may be wider in one of them: msg1199 to msg1202
    // measure 53 in German and French but 55 in Italian. When rewording a line, pad or shorten it
    // to its number here.
    const WidthCase cases[] = {
        {"msg1020", {53, 53, 53}}, {"msg1425", {53, 53, 52}}, {"msg1426", {53, 53, 53}},
        {"msg1427", {53, 53, 53}}, {"msg1428", {53, 53, 53}}, {"msg1429", {53, 53, 53}},
        {"msg1430", {53, 53, 53}}, {"msg1431", {53, 53, 53}}, {"msg1432", {53, 53, 53}},
        {"msg1433", {53, 53, 53}}, {"msg1478", {53, 53, 53}}, {"msg1029", {34, 34, 34}},
        {"msg1199", {53, 53, 55}}, {"msg1200", {53, 53, 55}}, {"msg1201", {53, 53, 55}},
        {"msg1202", {53, 53, 55}}, {"msg1275", {27, 27, 27}}, {"msg1276", {27, 27, 28}},
        {"msg1279", {27, 27, 27}}, {"msg1281", {27, 27, 27}},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Alangu& row = Row(c.name);
        for (int lang = 0; lang < 3; ++lang) {
            SCOPED_TRACE(kLanguageNames[lang]);
            EXPECT_EQ(row[lang].size(), c.width[lang]) << "'" << row[lang] << "'";
            // The two bars are part of the width, so a line of 53 leaves 51 characters between
            // them.
            EXPECT_TRUE(StartsWith(row[lang], "|"));
            EXPECT_TRUE(EndsWith(row[lang], "|"));
        }
    }
}

TEST_F(LanguageCommonTest, BannerAndCheckListLinesBeginWithSlashes)
{
    const char* const checkLists[] = {"msg1074", "msg1075", "msg1076", "msg1077", "msg1078",
                                      "msg1079", "msg1089", "msg1090", "msg1091", "msg1092"};
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(kLanguageNames[lang]);
        // The two banner lines need two blanks after the opening slashes and also a closing " //".
        // The check-list lines below need only "// " in front and may end freely.
        for (const Alangu* banner : {&msg1192, &msg1193}) {
            EXPECT_TRUE(StartsWith((*banner)[lang], "//  "));
            EXPECT_TRUE(EndsWith((*banner)[lang], " //"));
        }
        for (const char* name : checkLists)
            EXPECT_TRUE(StartsWith(Row(name)[lang], "// ")) << name;
    }
}

// The labels of the syntax help are 20 characters long, so that the value begins in column
// 21; the continuation lines stand under the values, and the "=" of the mode lines under the
// one of msg1445. The labels of the program-info text are 21 characters long.
TEST_F(LanguageCommonTest, LabelsLineUpTheirValues)
{
    // The three groups follow different rules: these labels have 20 characters, the program-info
    // labels 21, and the mode lines have 30 blanks before their "=".
    const char* const syntaxLabels[] = {"msg1434", "msg1437", "msg1438", "msg1439", "msg1440",
                                        "msg1441", "msg1442", "msg1443"};
    const char* const infoLabels[] = {"msg1450", "msg1451", "msg1453", "msg1454", "msg1455",
                                      "msg1462", "msg1463", "msg1464", "msg1465"};
    const char* const modeLines[] = {"msg1446", "msg1447", "msg1448", "msg1449"};
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(kLanguageNames[lang]);
        for (const char* name : syntaxLabels) {
            const std::string& label = Row(name)[lang];
            EXPECT_EQ(label.size(), 20u) << name;
            // Exactly one blank of indentation: the first character is a blank and the second is
            // not. Reading label[1] is valid even for a one-character label, where it gives the
            // terminating null.
            EXPECT_TRUE(StartsWith(label, " ") && label[1] != ' ') << name;
        }
        for (const char* name : infoLabels)
            EXPECT_EQ(Row(name)[lang].size(), 21u) << name;
        for (const Alangu* indented : {&msg1435, &msg1436, &msg1445}) {
            const std::string& line = (*indented)[lang];
            // Makes line[20] a real character. Index 20 is column 21, the place where the value
            // after a 20-character label begins.
            ASSERT_GT(line.size(), 20u);
            EXPECT_NE(line[20], ' ') << line;
            // msg1435 is exempt from the blank margin but must still have its value starting at
            // index 20. The other two have nothing but blanks before it.
            if (indented != &msg1435) {
                EXPECT_EQ(line.substr(0, 20), std::string(20, ' ')) << line;
            }
        }
        ASSERT_GT(msg1445[lang].size(), 30u);
        EXPECT_EQ(msg1445[lang][30], '=');
        for (const char* name : modeLines) {
            const std::string& line = Row(name)[lang];
            // Index 30 is where msg1445 has its "=" as well, so the signs stand under each other.
            // A line that is too short gives a shorter substring and fails the comparison without
            // throwing.
            EXPECT_EQ(line.substr(0, 31), std::string(30, ' ') + "=") << name;
        }
        const std::string& from = msg1452[lang];
        // With at least three characters, from[1] and from[size - 2] are both valid and lie inside
        // the outer blanks; in a text of exactly three they are the same character. The checks
        // then demand exactly one blank on each side.
        ASSERT_GE(from.size(), 3u);
        EXPECT_TRUE(from.front() == ' ' && from.back() == ' ' && from[1] != ' ' && from[from.size() - 2] != ' ');
    }
}

// A number and a unit word are written side by side in the progress lines; the singular words
// end with a blank that makes them as long as the plural words in German and French.
TEST_F(LanguageCommonTest, UnitsOfTimeKeepTheirColumns)
{
    const std::pair<const Alangu*, const Alangu*> units[] = {
        {&msgDay, &msgDays}, {&msgHour, &msgHours}, {&msgMinute, &msgMinutes}, {&msgSecond, &msgSeconds}};
    for (const auto& [singular, plural] : units) {
        // Stops before Italian, whose words are not held to equal lengths. In the other two,
        // switching from singular to plural leaves whatever follows in the same column.
        for (int lang = 0; lang < 2; ++lang) {
            SCOPED_TRACE(kLanguageNames[lang]);
            EXPECT_TRUE(EndsWith((*singular)[lang], " "));
            EXPECT_EQ((*singular)[lang].size(), (*plural)[lang].size()) << (*plural)[lang];
        }
    }
}

TEST_F(LanguageCommonTest, RunSummaryLabelsShareOneWidth)
{
    // Twelve consecutive rows of 29 characters each. The visibility counts below have their "%d"
    // at index 29, so those numbers also start right after 29 characters of text.
    for (int number = 1407; number <= 1418; ++number) {
        const std::string name = "msg" + std::to_string(number);
        for (int lang = 0; lang < 3; ++lang)
            EXPECT_EQ(Row(name)[lang].size(), 29u) << name << " " << kLanguageNames[lang];
    }
    // The counts of the visibility tables stand in one column.
    for (const Alangu* count : {&msg1395, &msg1396, &msg1400})
        for (int lang = 0; lang < 3; ++lang)
            EXPECT_EQ((*count)[lang].find("%d"), 29u) << kLanguageNames[lang];
}

// The progress lines without the total keep the columns of the percentage and of the hours.
TEST_F(LanguageCommonTest, ProgressLinesKeepTheirColumns)
{
    // The lines are compared after formatting, since the columns depend on the widths in the
    // placeholders and not on the length of the templates.
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(kLanguageNames[lang]);
        const std::string withTotal = Format(msg1309[lang], {1, 10, 10.0, 2.5});
        // The same values as above without the total of 10. The template has to fill the gap with
        // blanks: in German both lines have "%" at index 29.
        const std::string withoutTotal = Format(msg1311[lang], {1, 10.0, 2.5});
        EXPECT_EQ(withTotal.find('%'), withoutTotal.find('%'));
        EXPECT_EQ(withTotal.size(), withoutTotal.size());
        const std::string unknown = Format(msg1308[lang], {1, 10, 10.0});
        EXPECT_EQ(unknown.find('%'), Format(msg1310[lang], {1, 10.0}).find('%'));
        // Without an estimate a dash stands in the field of the hours, five columns left of where
        // "2.50" begins. In German "2.50" starts at index 44, so the dash belongs at 39. The
        // search finds the first "-", so no earlier word may contain one.
        EXPECT_EQ(unknown.find('-'), withTotal.find("2.50") - 5) << unknown;
    }
}

TEST_F(LanguageCommonTest, TheCurrentLanguagePicksTheColumn)
{
    const struct {
        int lang;
        const char* yes;
        const char* warn;
    } cases[] = {{0, "&Ja", "WARN: "}, {1, "&Oui", "AVERT: "}, {2, "&Si", "ATTENZIONE: "}};
    for (const auto& c : cases) {
        // Text() takes no language and reads this global, whereas operator[] names the column
        // itself. The loop ends with gLang at 2, and the global outlives the test body.
        gLang = c.lang;
        EXPECT_EQ(msgYes.Text(), c.yes);
        EXPECT_EQ(msgWARN.Text(), c.warn);
    }
}

// Here name describes the case and is not a row name. The result is formatted while the array is
// being built, so a template that throws ends the test before any case is compared.
struct FormatCase {
    const char* name;
    std::string result;
    std::string expected;
};

// The templates the Parts show with their arguments, in German.
TEST_F(LanguageCommonTest, TemplatesPlaceTheirArguments)
{
    // The expected strings pin width, decimals and padding as well as wording. In the height limit
    // 2.5 becomes "2.500", while 0.123 is padded on the left to ten columns; the distance 3000.0
    // is written without decimals, and 0.0015 gets a three-digit exponent.
    const FormatCase cases[] = {
        {"parameter key", Format(msgParamLacks[0], {"AccelTrigonom"}),
         "Der Parameter AccelTrigonom fehlt in der Parameterdatei."},
        {"polygon name, then its points", Format(msg1010[0], {"Haus", 2}),
         "Das Polygon 'Haus' hat keine Drehrichtung (2 Punkte)."},
        {"height limit: minimum, then the shortfall in ten columns", Format(msg1081[0], {2.5, 0.123, "B7"}),
         "WARN: Die minimale H\xF6he DxfMinHeightGnd = 2.500 m wird um      0.123 m unterschritten durch das "
         "Geb\xE4ude: B7."},
        {"progress line", Format(msg1309[0], {1, 10, 10.0, 2.5}),
         "       1 von       10   10.0 %, noch        2.50 Stunden"},
        {"progress line without the total", Format(msg1311[0], {1, 10.0, 2.5}),
         "       1                10.0 %, noch        2.50 Stunden"},
        {"source coordinates by index", Format(msg1137[0], {12.5, 3.25}),
         "Quellenkoordinaten   [X Z]:\t  12.50\t   3.25"},
        {"segment count by index", Format(msg1139[0], {42}), "Anzahl Terrainsegmente:\t   42"},
        {"level and pair joined by an underscore", Format(msg1271[0], {"D05", "Q1-E2", 3000.0}),
         "[Niveau-]Quelle-Empf\xE4nger: D05_Q1-E2\tOhne Resultat, Distanz > 3000 m."},
        {"percent signs", Format(msg1067[0], {10, 5, 50.0, 20.0}),
         "F\xFCr 10 Geb\xE4ude gab es 5 Warnungen (50.00 %). Dies deutet auf systematisch falschen Input hin. "
         "Toleranzgrenze: 20.00 %."},
        {"scientific notation", Format(msg1136[0], {0.0015}), "Fehler in CalcHeightFromPathLength = 1.50000000000000E-003."},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.expected);
    }
}

// The counter of the debug-mark banner is right-aligned in 14 columns, so that the line keeps
// its closing "//".
TEST_F(LanguageCommonTest, BannerCounterKeepsTheLineWidth)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(kLanguageNames[lang]);
        const std::string& templ = msg1193[lang];
        const std::string line = Format(templ, {101.0});
        // The placeholder takes six characters in the template and gives way to 14 columns, so the
        // finished line is eight characters longer than the template.
        EXPECT_EQ(line.size(), templ.size() - 6 + 14);
        // "101" has three digits, so eleven blanks fill the 14 columns. The blank after it belongs
        // to the template and keeps the number apart from the text that follows.
        EXPECT_NE(line.find(std::string(11, ' ') + "101 "), std::string::npos) << line;
        EXPECT_TRUE(EndsWith(line, "//"));
    }
    // In German the finished counter line is exactly as long as the other banner line, so their
    // closing slashes line up.
    EXPECT_EQ(Format(msg1193[0], {101.0}).size(), msg1192[0].size());
}

// The rows that the calculation subsystems, the console programs and the front end name, by
// reference: a missing one stops this test from building. Each must be a row of the list.
TEST_F(LanguageCommonTest, RowsTheOtherSubsystemsUseAreInTheList)
{
    // A selection and not the whole table: msgFilePath and msg1009, for example, are not in it.
    // Removing or renaming a constant listed here breaks the build, while one dropped only from
    // the list of rows fails when the test runs.
    const Alangu* const used[] = {
        &msgParams, &msgStopped, &msgLoading, &msgHasBeenRead, &msgReadErr, &msgWriteErr, &msgCalcs,
        &msgRcv, &msgReceiver, &msgParamLacks, &msgErrInProc, &msgIntExpected, &msgNumberExpected,
        &msgFileNotFound, &msgFreqs, &msgPolygon, &msgIsEmpty, &msgExact, &msgRecordsRead,
        &msg0recordsFound, &msgOR, &msgSource, &msgAngle, &msgGround, &msgDefault, &msgCalcResults,
        &msgReflector, &msgReflForest, &msgReflRock, &msgDirectView, &msgReceiverR, &msgReceiverF,
        &msgDay, &msgDays, &msgHour, &msgHours, &msgMinute, &msgMinutes, &msgSecond, &msgSeconds,
        &msgSurface, &msgConsole, &msgDoublePrec, &msgBuild, &msgDetail, &msgOverview, &msgComment,
        &msgBadErrReading, &msgYes, &msgNo, &msgCancel, &msgYesAll, &msgOK, &msgError, &msgNotExist,
        &msgAskOverwrite, &msgAskDelAll, &msgCreateSubDir, &msgDir, &msgLV95, &msgLV03, &msgRelief,
        &msgWARN, &msgTrees, &msgForestRefl, &msgRockRefl, &msgDirectSound, &msg1000, &msg1001,
        &msg1002, &msg1003, &msg1004, &msg1005, &msg1006, &msg1007, &msg1008, &msg1010, &msg1017,
        &msg1018, &msg1019, &msg1020, &msg1021, &msg1022, &msg1023, &msg1024, &msg1025, &msg1026,
        &msg1027, &msg1028, &msg1029, &msg1033, &msg1034, &msg1035, &msg1036, &msg1037, &msg1038,
        &msg1039, &msg1040, &msg1041, &msg1042, &msg1043, &msg1044, &msg1045, &msg1046, &msg1047,
        &msg1048, &msg1049, &msg1050, &msg1051, &msg1052, &msg1053, &msg1054, &msg1055, &msg1056,
        &msg1057, &msg1058, &msg1059, &msg1060, &msg1061, &msg1062, &msg1064, &msg1065, &msg1066,
        &msg1067, &msg1067a, &msg1068, &msg1068a, &msg1069, &msg1070, &msg1071, &msg1072, &msg1073, &msg1074,
        &msg1075, &msg1076, &msg1077, &msg1078, &msg1079, &msg1080, &msg1081, &msg1082, &msg1083,
        &msg1084, &msg1085, &msg1086, &msg1087, &msg1088, &msg1089, &msg1090, &msg1091, &msg1092,
        &msg1093, &msg1094, &msg1095, &msg1096, &msg1097, &msg1098, &msg1099, &msg1100, &msg1109,
        &msg1119, &msg1121, &msg1122, &msg1123, &msg1124, &msg1125, &msg1126, &msg1126a, &msg1126b,
        &msg1127, &msg1128, &msg1129, &msg1130, &msg1131, &msg1133, &msg1136, &msg1137, &msg1138,
        &msg1139, &msg1140, &msg1142, &msg1143, &msg1144, &msg1145, &msg1146, &msg1148, &msg1149,
        &msg1150, &msg1151, &msg1152, &msg1153, &msg1154, &msg1155, &msg1155a, &msg1156, &msg1157, &msg1158,
        &msg1159, &msg1160, &msg1161, &msg1166, &msg1168, &msg1169, &msg1170, &msg1171, &msg1172,
        &msg1173, &msg1178, &msg1179, &msg1180, &msg1181, &msg1182, &msg1183, &msg1184, &msg1185,
        &msg1186, &msg1187, &msg1188, &msg1189, &msg1190, &msg1191, &msg1195, &msg1196, &msg1197,
        &msg1198, &msg1207, &msg1208, &msg1209, &msg1210, &msg1212, &msg1223, &msg1224, &msg1225,
        &msg1226, &msg1227, &msg1228, &msg1229, &msg1230, &msg1231, &msg1232, &msg1233, &msg1234,
        &msg1235, &msg1236, &msg1237, &msg1238, &msg1239, &msg1240, &msg1241, &msg1242, &msg1243,
        &msg1244, &msg1245, &msg1246, &msg1247, &msg1248, &msg1249, &msg1250, &msg1251, &msg1252,
        &msg1253, &msg1254, &msg1255, &msg1256, &msg1257, &msg1258, &msg1259, &msg1260, &msg1261,
        &msg1262, &msg1263, &msg1263a, &msg1264, &msg1266, &msg1269, &msg1270, &msg1271, &msg1272,
        &msg1273, &msg1274, &msg1282, &msg1283, &msg1284, &msg1285, &msg1286, &msg1287, &msg1288,
        &msg1289, &msg1290, &msg1292, &msg1293, &msg1294, &msg1295, &msg1296, &msg1297, &msg1303,
        &msg1308, &msg1309, &msg1312, &msg1313, &msg1314, &msg1315, &msg1316, &msg1317, &msg1349,
        &msg1350, &msg1351, &msg1352, &msg1355, &msg1356, &msg1357, &msg1358, &msg1360, &msg1361,
        &msg1362, &msg1363, &msg1364, &msg1365, &msg1367, &msg1368, &msg1369, &msg1370, &msg1371,
        &msg1372, &msg1373, &msg1374, &msg1375, &msg1376, &msg1377, &msg1378, &msg1379, &msg1380,
        &msg1381, &msg1382, &msg1383, &msg1384, &msg1385, &msg1386, &msg1387, &msg1388, &msg1395,
        &msg1396, &msg1400, &msg1405, &msg1407, &msg1408, &msg1409, &msg1410, &msg1411, &msg1412,
        &msg1413, &msg1414, &msg1415, &msg1416, &msg1417, &msg1418, &msg1419, &msg1420, &msg1421,
        &msg1422, &msg1423, &msg1424, &msg1425, &msg1434, &msg1437, &msg1438, &msg1439, &msg1440,
        &msg1441, &msg1442, &msg1443, &msg1452, &msg1466, &msg1468, &msg1469, &msg1470, &msg1471,
        &msg1472, &msg1473, &msg1474, &msg1475, &msg1477, &msg1479, &msg1480, &msg1481, &msg1482,
        &msg1484, &msg1485, &msg1488, &msg1489, &msg1490, &msg1491, &msg1492, &msg1493, &msg1494,
        &msg1495, &msg1496, &msg1497, &msg1498, &msg1499, &msg1500, &msg1501, &msg1502, &msg1503,
        &msg1504, &msg1505, &msg1506, &msg1507, &msg1508, &msg1511, &msg1512, &msg1513, &msg1514,
        &msg1516, &msg1517, &msg1518, &msg1519, &msg1522, &msg1523, &msg1525,
    };
    // Membership is decided by address, so another row with identical texts does not count. A set
    // holds an address at most once, which makes count() either 0 or 1.
    std::set<const Alangu*> listed;
    for (const MsgRow& row : LanguageCommonRows())
        listed.insert(row.row);
    for (const Alangu* row : used)
        EXPECT_EQ(listed.count(row), 1u);
}

} // namespace
