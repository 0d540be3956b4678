// Checks of the rating-level message table over all its rows: names and order, the three
// texts, placeholders, warnings, prefixes and the column layout of the result-table labels
// and the syntax help. Texts are compared as the Windows-1252 bytes the rows hold.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "catalogues/LanguageTeskLr.h"
#include "base/Exceptions.h"
#include "catalogues/tests/support/TableChecks.h"

namespace {

using test_support::EndsWith;
using test_support::ExpectConvertedTexts;
using test_support::ExpectPlaceholdersAgree;
using test_support::CountPrefixRowsKeepingTheirSeparator;
using test_support::ExpectTemplateFormats;
using test_support::ExpectTextsFollowTheLanguage;
using test_support::kLanguageNames;
using test_support::PlaceholderTexts;
using test_support::StartsWith;
using test_support::TemplateCase;

// Fixture of all the tests below. It adds nothing of its own, so set-up and clean-up around a test
// come from the shared base class. The tests check the message table from two sides: by walking
// LanguageTeskLrRows, which catches a rule broken in any row, and by naming single msg constants,
// which pins exact texts and positions. ExpectedTeskLrNames and kTemplates are the hand-kept
// expectations that several tests share, so a new row usually means a change there first.
class LanguageTeskLrTest : public test_support::GermanAfterEachTest {};

// The names of the table in table order: the numbers 7000 to 7067, each suffixed row
// right after its base row.
std::vector<std::string> ExpectedTeskLrNames()
{
    std::vector<std::string> names;
    // The loop yields 88 base names, 7000 to 7087, the branches below add 25 suffixed names, and
    // the four names after the loop bring the list to the 117 that the order test demands. A new
    // row has to be entered here at its table position and the total raised with it.
    for (int number = 7000; number <= 7087; ++number) {
        const std::string name = "msg" + std::to_string(number);
        names.push_back(name);
        // The base name is already in the list at this point, so the suffixed names land directly
        // behind it. Within a branch the order of the calls is the expected table order. The order
        // of the branches themselves does not matter, because no number matches more than one of
        // them; that is why 7020 may stand after 7034.
        if (number == 7003) {
            names.push_back(name + "a");
            names.push_back(name + "b");
            names.push_back(name + "c");
            names.push_back(name + "d");
        }
        if (number == 7006)
            names.push_back(name + "a");
        if (number == 7010 || number == 7011 || number == 7029)
            names.push_back(name + "a");
        if (number == 7027) {
            names.push_back(name + "a");
            names.push_back(name + "b");
        }
        if (number == 7028) {
            // The order of the suffixes in this list is the order expected in the table: msg7028
            // at position 39 is followed by msg7028a to msg7028d at 40 to 43.
            for (const char* suffix : {"a", "b", "c", "d"})
                names.push_back(name + suffix);
        }
        if (number == 7034) {
            for (const char* suffix : {"a", "b", "c"})
                names.push_back(name + suffix);
        }
        if (number == 7020) {
            names.push_back(name + "a");
            names.push_back(name + "b");
        }
        if (number == 7046 || number == 7070 || number == 7073 || number == 7074)
            names.push_back(name + "a");
        if (number == 7069) {
            names.push_back(name + "a");
            names.push_back(name + "b");
        }
    }
    // These names are written out because the numbering is not continuous here: 7088 and 7089 are
    // not expected in the table, so extending the loop would produce names without a row.
    for (const char* name : {"msg7090", "msg7091", "msg7091a", "msg7092"})
        names.push_back(name);
    return names;
}

// Names of the rows whose text holds placeholders to be filled by Format. A base row and its
// suffixed row are entered separately, since one can be a template without the other: msg7073a and
// msg7091a are listed, msg7073 and msg7091 are not. Two tests depend on the set: one compares it
// with the placeholders found in the rows, the other demands a formatting case for each name. A
// new template therefore needs an entry here and a case there.
const std::set<std::string> kTemplates = {"msg7007", "msg7008", "msg7009", "msg7010", "msg7011",
                                          "msg7003b", "msg7003d", "msg7012", "msg7017", "msg7018", "msg7029", "msg7043",
                                          "msg7044", "msg7045", "msg7046", "msg7062", "msg7067", "msg7006a",
                                          "msg7028a", "msg7028b", "msg7034a", "msg7034b", "msg7027a", "msg7028c",
                                          "msg7028d", "msg7029a", "msg7034c", "msg7010a", "msg7011a",
                                          "msg7027b", "msg7068", "msg7069", "msg7069a", "msg7069b", "msg7070",
                                          "msg7070a", "msg7071", "msg7072", "msg7073a", "msg7074", "msg7074a",
                                          "msg7075", "msg7076", "msg7077", "msg7078", "msg7079",
                                          "msg7080", "msg7081", "msg7082", "msg7083", "msg7084", "msg7085",
                                          "msg7086", "msg7087", "msg7090", "msg7091a", "msg7092"};

TEST_F(LanguageTeskLrTest, HoldsAHundredAndSeventeenRowsInTableOrder)
{
    const std::vector<MsgRow>& rows = LanguageTeskLrRows();
    const std::vector<std::string> expected = ExpectedTeskLrNames();
    // Both sizes are asserted, not just expected, because the loop below indexes the two lists
    // with the same i. With different lengths it would read past the end of the shorter one, so
    // the test stops here instead.
    ASSERT_EQ(rows.size(), 117u);
    ASSERT_EQ(expected.size(), 117u);
    // Collects the addresses of the rows, not their texts. Two rows may hold equal texts, but two
    // names leading to the same object mean that an entry was copied without changing its pointer.
    std::set<const Alangu*> distinct;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, expected[i]) << "position " << i;
        // The second member of the insert result is false when the address is already in the set,
        // so the message names the later of the two entries that share a row.
        EXPECT_TRUE(distinct.insert(rows[i].row).second) << rows[i].name << " shares its row";
    }
    // The list must point at the constants of the same names, around the suffixed rows too.
    EXPECT_EQ(rows[0].row, &msg7000);
    // The jump from index 3 here to index 8 for msg7004 comes from the four suffixed rows between
    // them. Each suffixed row shifts all later positions by one: msg7067 stands at 87, not 67,
    // because 20 suffixed rows precede it. Inserting a row in the middle of the table moves every
    // index after it.
    EXPECT_EQ(rows[3].row, &msg7003);
    EXPECT_EQ(rows[4].row, &msg7003a);
    EXPECT_EQ(rows[5].row, &msg7003b);
    EXPECT_EQ(rows[6].row, &msg7003c);
    EXPECT_EQ(rows[7].row, &msg7003d);
    EXPECT_EQ(rows[8].row, &msg7004);
    EXPECT_EQ(rows[10].row, &msg7006);
    EXPECT_EQ(rows[11].row, &msg7006a);
    EXPECT_EQ(rows[12].row, &msg7007);
    EXPECT_EQ(rows[15].row, &msg7010);
    EXPECT_EQ(rows[16].row, &msg7010a);
    EXPECT_EQ(rows[17].row, &msg7011);
    EXPECT_EQ(rows[18].row, &msg7011a);
    EXPECT_EQ(rows[19].row, &msg7012);
    EXPECT_EQ(rows[27].row, &msg7020);
    EXPECT_EQ(rows[28].row, &msg7020a);
    EXPECT_EQ(rows[29].row, &msg7020b);
    EXPECT_EQ(rows[30].row, &msg7021);
    EXPECT_EQ(rows[36].row, &msg7027);
    EXPECT_EQ(rows[37].row, &msg7027a);
    EXPECT_EQ(rows[38].row, &msg7027b);
    EXPECT_EQ(rows[39].row, &msg7028);
    EXPECT_EQ(rows[40].row, &msg7028a);
    EXPECT_EQ(rows[41].row, &msg7028b);
    EXPECT_EQ(rows[42].row, &msg7028c);
    EXPECT_EQ(rows[43].row, &msg7028d);
    EXPECT_EQ(rows[44].row, &msg7029);
    EXPECT_EQ(rows[45].row, &msg7029a);
    EXPECT_EQ(rows[50].row, &msg7034);
    EXPECT_EQ(rows[51].row, &msg7034a);
    EXPECT_EQ(rows[52].row, &msg7034b);
    EXPECT_EQ(rows[53].row, &msg7034c);
    EXPECT_EQ(rows[66].row, &msg7046a);
    EXPECT_EQ(rows[67].row, &msg7047);
    EXPECT_EQ(rows[86].row, &msg7066);
    EXPECT_EQ(rows[87].row, &msg7067);
}

TEST_F(LanguageTeskLrTest, EveryRowHoldsThreeConvertedTexts)
{
    for (const MsgRow& row : LanguageTeskLrRows()) {
        // The trace adds the row name to any failure reported inside the helper, which otherwise
        // would not tell which of the 117 rows was being checked.
        SCOPED_TRACE(row.name);
        ExpectConvertedTexts(row);
    }
}

TEST_F(LanguageTeskLrTest, PlaceholdersAgreeAcrossLanguages)
{
    for (const MsgRow& row : LanguageTeskLrRows()) {
        SCOPED_TRACE(row.name);
        // This check across the languages is what allows the next test to look for placeholders in
        // the German text alone.
        ExpectPlaceholdersAgree(row);
    }
}

// Only the templates hold placeholders; the two legend lines that are written without
// formatting hold "%day" and "%eve" as words, which would read as "%d".
TEST_F(LanguageTeskLrTest, OnlyTheTemplatesHoldPlaceholders)
{
    for (const MsgRow& row : LanguageTeskLrRows()) {
        SCOPED_TRACE(row.name);
        // Held as a std::string so that the comparisons below compare characters, whatever type
        // the name member has.
        const std::string name = row.name;
        const bool holds = !PlaceholderTexts((*row.row)[0]).empty();
        if (name == "msg7052" || name == "msg7053")
            continue;
        // The comparison works in both directions: a row with a placeholder that is not in
        // kTemplates fails, and so does a listed row whose text has lost its placeholders. A
        // listed name that is not in the table at all goes unnoticed here, because the loop walks
        // the rows; the order test covers the names.
        EXPECT_EQ(holds, kTemplates.count(name) == 1);
    }
    // The two rows skipped above are checked here instead, so the exception stays tied to the
    // words that justify it. Index 0 is German, 1 French and 2 Italian throughout this test
    // program.
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(kLanguageNames[lang]);
        EXPECT_NE(msg7052[lang].find("%day = "), std::string::npos);
        EXPECT_NE(msg7053[lang].find("%eve = "), std::string::npos);
    }
}

TEST_F(LanguageTeskLrTest, TemplatesFormatWithTheirArguments)
{
    // Each case gives the row name, the row, a function that formats any text with fixed
    // arguments, fragments of the result that do not depend on the language, and the complete
    // German result. The type of an argument matters: a count such as the 3 and 2 of msg7009 is
    // passed as a number, while the weight "75" of msg7017 is text, because its placeholder is %s.
    // The fragment "%day %eve" of msg7043 and msg7044 makes sure that these literal percent words
    // come through the formatting intact.
    const TemplateCase cases[] = {
        {"msg7007", &msg7007, [](const std::string& t) { return Format(t, {3}); }, {"3"},
         "CDtmMapNoise.WriteDtmFile: Faktor 1 statt 3 erwartet."},
        {"msg7008", &msg7008, [](const std::string& t) { return Format(t, {"S1", "KOOR", "NAME", "a.wlp"}); },
         {"S1", "KOOR", "NAME", "a.wlp"},
         "WARN: Record zu 'S1' im Datenfeld 'KOOR' eingelesen, aber Feld 'NAME' erwartet in Datei: a.wlp."},
        {"msg7009", &msg7009, [](const std::string& t) { return Format(t, {"S1", "KARTE", 3, 2, "a.wlm"}); },
         {"S1", "KARTE", "3", "2", "a.wlm"},
         "WARN: Record zu 'S1' im Datenfeld 'KARTE' eingelesen. Es wurden 3 Werte vorgegeben, es wurden aber 2 "
         "Werte vorgefunden in Datei: a.wlm."},
        {"msg7010", &msg7010, [](const std::string& t) { return Format(t, {12, 11}); }, {"12", "11"},
         "Die Zahl der Quellen in den Resultaten f\xFCr Tag und Abend ist verschieden: 12 und 11."},
        {"msg7011", &msg7011, [](const std::string& t) { return Format(t, {"Q1", "Q2"}); }, {"Q1", "Q2"},
         "Die Quellen in den Resultaten f\xFCr Tag und Abend sind verschieden: Q1 und Q2."},
        {"msg7010a", &msg7010a, [](const std::string& t) { return Format(t, {12, 11}); }, {"12", "11"},
         "Die Zahl der Quellen in den Resultaten f\xFCr Tag und Abend ist verschieden: 12 und 11. Datei: "},
        {"msg7011a", &msg7011a, [](const std::string& t) { return Format(t, {"Q1", "Q2"}); }, {"Q1", "Q2"},
         "Die Quellen in den Resultaten f\xFCr Tag und Abend sind verschieden: Q1 und Q2. Datei: "},
        {"msg7012", &msg7012, [](const std::string& t) { return Format(t, {"Q1"}); }, {"Q1"},
         "Die Quelle 'Q1' kommt in den Betriebsdaten mehr als einmal vor."},
        {"msg7017", &msg7017, [](const std::string& t) { return Format(t, {"75"}); }, {"75 %"},
         "Gewichtung Tag:          75 %"},
        {"msg7018", &msg7018, [](const std::string& t) { return Format(t, {"25"}); }, {"25 %"},
         "Gewichtung Abend:        25 %"},
        {"msg7029", &msg7029, [](const std::string& t) { return Format(t, {"b"}); }, {" b."},
         "Division / 0 bei Kategorie b."},
        {"msg7043", &msg7043, [](const std::string& t) { return Format(t, {"quarvelLr"}); },
         {"quarvelLr a7p", "%day %eve"},
         "    LSV A7 Punkt:     quarvelLr a7p GD BD Pday Peve %day %eve Pres [f|i]"},
        {"msg7044", &msg7044, [](const std::string& t) { return Format(t, {"quarvelLr"}); },
         {"quarvelLr a7r", "%day %eve"},
         "    LSV A7 Raster:    quarvelLr a7r    BD Rday Reve %day %eve Rres [f|i]"},
        {"msg7045", &msg7045, [](const std::string& t) { return Format(t, {"quarvelLr"}); }, {"quarvelLr a9p"},
         "    LSV A9 Punkt:     quarvelLr a9p GD BD Pday Peve           Pres [f|i]"},
        {"msg7046", &msg7046, [](const std::string& t) { return Format(t, {"quarvelLr"}); }, {"quarvelLr a9r"},
         "    LSV A9 Raster:    quarvelLr a9r    BD Rday Reve           Rres [f|i]"},
        {"msg7062", &msg7062, [](const std::string& t) { return Format(t, {"proj.wlr"}); }, {"proj.wlr"},
         "Empf\xE4nger einlesen aus Projekt-Teil in proj.wlr ..."},
        {"msg7003b", &msg7003b, [](const std::string& t) { return Format(t, {"STAND 1", "Tag", "2x0000"}); },
         {"STAND 1", "Tag", "2x0000"}, "Quelle STAND 1, Spalte Tag: \"2x0000\""},
        {"msg7003d", &msg7003d, [](const std::string& t) { return Format(t, {"STAND 1", "Tag", "2.5", "2"}); },
         {"STAND 1", "Tag", "\"2.5\"", " 2"}, "Quelle STAND 1, Spalte Tag: \"2.5\" gerechnet als 2"},
        {"msg7006a", &msg7006a, [](const std::string& t) { return Format(t, {"KoordW", "2612610", "2612510"}); },
         {"KoordW", "2612610", "2612510"},
         "Die Raster f\xFCr Tag und Abend passen nicht zueinander: KoordW ist 2612610 statt 2612510 wie beim Tag. "
         "Datei: "},
        {"msg7028a", &msg7028a, [](const std::string& t) { return Format(t, {"LAE"}); }, {"LAE"},
         "Abend: LAFmax Werte werden erwartet. Statt dessen: LAE. Datei: "},
        {"msg7028b", &msg7028b, [](const std::string& t) { return Format(t, {"Tag", "Abend"}); }, {"Tag", "Abend"},
         "Zeitgruppe Tag wird erwartet. Statt dessen: Abend. Datei: "},
        {"msg7034a", &msg7034a, [](const std::string& t) { return Format(t, {"E2", "X9", 4}); }, {"E2", "X9", "4"},
         "Die Empf\xE4nger in den Resultaten f\xFCr Tag und Abend sind verschieden: E2 und X9 (Zeile 4). Datei: "},
        {"msg7034b", &msg7034b, [](const std::string& t) { return Format(t, {6, 3}); }, {"6", "3"},
         "Die Zahl der Resultatzeilen f\xFCr Tag und Abend ist verschieden: 6 und 3. Datei: "},
        {"msg7034c", &msg7034c,
         [](const std::string& t) { return Format(t, {"EP1", "2612600 / 1256100 / 4", "2612650 / 1256100 / 4"}); },
         {"EP1", "2612600 / 1256100 / 4", "2612650 / 1256100 / 4"},
         "Der Empf\xE4nger EP1 steht in den Resultaten f\xFCr Tag und Abend an verschiedenen Orten: "
         "2612600 / 1256100 / 4 und 2612650 / 1256100 / 4. Datei: "},
        {"msg7027a", &msg7027a, [](const std::string& t) { return Format(t, {"LAFmax"}); }, {"LAFmax"},
         "Tag: LAE Werte werden erwartet. Statt dessen: LAFmax. Datei: "},
        {"msg7027b", &msg7027b, [](const std::string& t) { return Format(t, {"LAE"}); }, {"LAE"},
         "Tag: LAFmax Werte werden erwartet. Statt dessen: LAE. Datei: "},
        {"msg7028c", &msg7028c, [](const std::string& t) { return Format(t, {"LAFmax"}); }, {"LAFmax"},
         "Abend: LAE Werte werden erwartet. Statt dessen: LAFmax. Datei: "},
        {"msg7028d", &msg7028d, [](const std::string& t) { return Format(t, {"r.set"}); }, {"r.set"},
         "Die Datei geh\xF6rt zu Resultaten, die ein abgebrochener Lauf nur teilweise ersetzt hat (siehe r.set). "
         "Datei: "},
        {"msg7029a", &msg7029a, [](const std::string& t) { return Format(t, {"a"}); }, {" a:"},
         "Division / 0 bei Kategorie a: Die Sch\xFCsse der Quellen ergeben in dieser Kategorie, auf ganze Sch\xFCsse "
         "gerundet, die Summe 0, durch die ihre Anteile geteilt w\xFCrden. Datei: "},
        {"msg7067", &msg7067, [](const std::string& t) { return Format(t, {"./betrieb.txt"}); }, {"./betrieb.txt"},
         "Abbruch. Die Resultatdatei ist zugleich eine Eingabedatei dieser Berechnung und w\xFCrde \xFC"
         "berschrieben: ./betrieb.txt"},
        {"msg7068", &msg7068, [](const std::string& t) { return Format(t, {"b.txt", 4, "WKa", "x"}); }, {"b.txt", "4", "WKa", "x"},
         "Datei b.txt, Zeile 4, Feld 'WKa': 'x' ist keine Zahl."},
        {"msg7069", &msg7069, [](const std::string& t) { return Format(t, {"b.txt", 4, "WKa", "-1", "0", "10000000"}); }, {"b.txt", "4", "WKa", "-1", "0", "10000000"},
         "Datei b.txt, Zeile 4, Feld 'WKa': '-1' liegt nicht zwischen 0 und 10000000."},
        {"msg7069a", &msg7069a, [](const std::string& t) { return Format(t, {"b.txt", "WKa", "2250000000", "2000000000"}); }, {"b.txt", "WKa", "2250000000", "2000000000"},
         "Datei b.txt, Spalte 'WKa': Die Sch\xFCsse aller Quellen ergeben 2250000000, mehr als 2000000000."},
        {"msg7069b", &msg7069b, [](const std::string& t) { return Format(t, {"d.wlm", "S1", 3, "99999", "-10000", "2500"}); }, {"d.wlm", "S1", "3", "99999", "-10000", "2500"},
         "Datei d.wlm, Karte 'S1', Wert 3: '99999' liegt nicht zwischen -10000 und 2500 (Zehntel dB)."},
        {"msg7070", &msg7070, [](const std::string& t) { return Format(t, {"b.txt", 4, "WKd"}); }, {"b.txt", "4", "WKd"},
         "Datei b.txt, Zeile 4: Das Feld 'WKd' fehlt; die Zeile hat weniger Felder als ihr Kopf."},
        {"msg7070a", &msg7070a, [](const std::string& t) { return Format(t, {"b.txt", 2, "neu", 3}); }, {"b.txt", "2", "neu", "3"},
         "Datei b.txt, Zeile 2: Das Feld 'neu' steht nach den 3 Spalten des Kopfes."},
        {"msg7071", &msg7071, [](const std::string& t) { return Format(t, {"b.txt", 3}); }, {"b.txt", "3"},
         "Datei b.txt: Die Tabelle endet nach Zeile 3 ohne ihre Zeile 'END'; die Datei ist abgeschnitten."},
        {"msg7072", &msg7072, [](const std::string& t) { return Format(t, {"b.txt"}); }, {"b.txt"},
         "Datei b.txt: Die Betriebsdaten nennen keine Quelle."},
        {"msg7073a", &msg7073a, [](const std::string& t) { return Format(t, {"R1", "B1", "III", "Wohnen"}); }, {"R1", "B1", "III", "Wohnen"},
         "Empf\xE4nger R1, Geb\xE4ude B1: ES 'III', Nutzung 'Wohnen'"},
        {"msg7074", &msg7074, [](const std::string& t) { return Format(t, {6, "80,5"}); }, {"6", "80,5"},
         "Parameter 6, Gewichtung Tag: '80,5' ist keine ganze Zahl von 0 bis 100."},
        {"msg7074a", &msg7074a, [](const std::string& t) { return Format(t, {7, "19,5"}); }, {"7", "19,5"},
         "Parameter 7, Gewichtung Abend: '19,5' ist keine ganze Zahl von 0 bis 100."},
        {"msg7075", &msg7075, [](const std::string& t) { return Format(t, {"80", "80", "160"}); }, {"80", "160"},
         "Die Gewichtungen Tag (80 %) und Abend (80 %) ergeben zusammen 160 % statt 100 %."},
        {"msg7076", &msg7076, [](const std::string& t) { return Format(t, {9, "x"}); }, {"9", "x"},
         "Parameter 9: 'x' ist weder f (franz\xF6sisch) noch i (italienisch); weitere Parameter gibt es nicht."},
        {"msg7077", &msg7077, [](const std::string& t) { return Format(t, {"out.cpg"}); }, {"out.cpg"},
         "Abbruch. Der Name out.cpg ist zugleich eine andere Ausgabe dieser Berechnung und w\xFCrde von ihr \xFC" "berschrieben."},
        {"msg7078", &msg7078, [](const std::string& t) { return Format(t, {"d.wlr", 41}); }, {"d.wlr", "41"},
         "Datei d.wlr: Die letzte Zeile (41) endet ohne Zeilenende; die Datei ist abgeschnitten."},
        {"msg7079", &msg7079, [](const std::string& t) { return Format(t, {"pt_Day.wlm"}); }, {"pt_Day.wlm"},
         "Datei pt_Day.wlm: Eine L\xE4rmkarte (.wlm) mit der Gruppe 'L\xE4rmkarten' wird erwartet; die Datei hat keine."},
        {"msg7080", &msg7080, [](const std::string& t) { return Format(t, {"d.wlr", 19, "R2", "S1", "R1"}); },
         {"d.wlr", "19", "R2", "S1", "R1"},
         "Datei d.wlr, Zeile 19: Dem Empf\xE4nger 'R2' fehlt die Zeile der Quelle 'S1', die der erste Empf\xE4nger 'R1' "
         "hat; jeder Empf\xE4nger braucht eine Zeile jeder Quelle."},
        {"msg7081", &msg7081, [](const std::string& t) { return Format(t, {"d.wlr", 19, "R2", "S4", "R1"}); },
         {"d.wlr", "19", "R2", "S4", "R1"},
         "Datei d.wlr, Zeile 19: Der Empf\xE4nger 'R2' hat eine Zeile der Quelle 'S4', die dem ersten Empf\xE4nger 'R1' "
         "fehlt; jeder Empf\xE4nger braucht eine Zeile jeder Quelle."},
        {"msg7082", &msg7082, [](const std::string& t) { return Format(t, {"d.wlr", 21, "R2", "S2", 20}); },
         {"d.wlr", "21", "R2", "S2", "20"},
         "Datei d.wlr, Zeile 21: Der Empf\xE4nger 'R2' hat eine zweite Zeile der Quelle 'S2' (die erste in Zeile 20)."},
        {"msg7083", &msg7083, [](const std::string& t) { return Format(t, {"d.wlr", 24, "R2", "S3", 18}); },
         {"d.wlr", "24", "R2", "S3", "18"},
         "Datei d.wlr, Zeile 24: Der Empf\xE4nger 'R2' kommt mit der Quelle 'S3' ein zweites Mal vor; seine Zeilen "
         "begannen in Zeile 18."},
        {"msg7084", &msg7084, [](const std::string& t) { return Format(t, {"R1", "B9", "geb.txt"}); }, {"R1", "B9", "geb.txt"},
         "Empf\xE4nger R1, Geb\xE4ude B9: kein Geb\xE4ude dieses Namens in geb.txt"},
        {"msg7085", &msg7085, [](const std::string& t) { return Format(t, {"a", "20000", "WerkHalbtage", "SonnHalbtage"}); },
         {" a:", "20000", "WerkHalbtage", "SonnHalbtage"},
         "Kategorie a: Die Quellen haben 20000 Sch\xFCsse, aber die Zeilen 'WerkHalbtage' und 'SonnHalbtage' geben ihr "
         "keinen Halbtag (leer oder 0); ohne Halbtage erg\xE4" "be die Kategorie keinen Pegel. Datei: "},
        {"msg7086", &msg7086, [](const std::string& t) { return Format(t, {"d.wlm", "S1", 3, "69.3"}); },
         {"d.wlm", "S1", "3", "69.3"},
         "Datei d.wlm, Karte 'S1', Wert 3: '69.3' ist keine ganze Zahl (Zehntel dB)."},
        {"msg7087", &msg7087, [](const std::string& t) { return Format(t, {"d.wlm", "S1", 4, 6}); },
         {"d.wlm", "S1", "4", "6"},
         "Datei d.wlm, Karte 'S1': 4 Werte statt 6 (SizeX mal SizeY); eine Zeile der Werte fehlt oder ist zu viel."},
        {"msg7090", &msg7090, [](const std::string& t) { return Format(t, {"g.txt", 9, 7, 10}); }, {"g.txt", "9", "7", "10"},
         "Datei g.txt, Zeile 9: Die Zeile hat 7 Felder, ihr Kopf 10 Spalten; ihre Werte st\xFCnden unter anderen Spalten."},
        {"msg7091a", &msg7091a, [](const std::string& t) { return Format(t, {"G.txt", 3, "AW"}); }, {"G.txt", "3", "AW"},
         "Datei G.txt, Zeile 3, Feld 'AW': leer"},
        {"msg7092", &msg7092, [](const std::string& t) { return Format(t, {"op.csv"}); }, {"op.csv"},
         "Datei op.csv: Als Betriebsdaten wird eine Tabelle mit der Endung .txt erwartet."},
    };
    std::set<std::string> covered;
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.name);
        covered.insert(c.name);
        ExpectTemplateFormats(c);
    }
    // Guards against a template that is listed but never formatted. The names are gathered in a
    // set, so a name yields 0 or 1 here however many cases it has. The reverse, a case whose name
    // is missing from kTemplates, is not reported by this loop.
    for (const std::string& name : kTemplates)
        EXPECT_EQ(covered.count(name), 1u) << name << " has no case";
    // The first legend line is formatted like the mode lines although it has no placeholder:
    // the program name is a surplus argument and the line comes out unchanged.
    for (int lang = 0; lang < 3; ++lang)
        EXPECT_EQ(Format(msg7046a[lang], {"quarvelLr"}), msg7046a[lang]) << kLanguageNames[lang];
}

TEST_F(LanguageTeskLrTest, TemplateRefusesArgumentsOfTheWrongKind)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(kLanguageNames[lang]);
        // The template takes two numbers, as its case with 12 and 11 shows. The same values as
        // text must raise the exception rather than be converted silently, and this must hold for
        // each translation, since each text carries its own placeholders.
        EXPECT_THROW(Format(msg7010[lang], {"12", "11"}), EConvertError);
        // Here the kinds are right but the list is too short: the template takes five values and
        // gets three. Missing arguments are an error, whereas a surplus one is ignored, as the
        // msg7046a check above shows.
        EXPECT_THROW(Format(msg7009[lang], {"S1", "KARTE", 3}), EConvertError);
    }
}

TEST_F(LanguageTeskLrTest, OnlyTheTwoReaderWarningsCarryTheWarningPrefix)
{
    for (const MsgRow& row : LanguageTeskLrRows()) {
        SCOPED_TRACE(row.name);
        const std::string name = row.name;
        const bool warning = name == "msg7008" || name == "msg7009";
        // Comparing with the flag checks both sides at once: the two warnings must start with the
        // prefix, and every other row must not. Each language has its own word, so the three texts
        // are tested separately. The trailing space belongs to the prefix.
        EXPECT_EQ(StartsWith((*row.row)[0], "WARN: "), warning);
        EXPECT_EQ(StartsWith((*row.row)[1], "AVERT: "), warning);
        EXPECT_EQ(StartsWith((*row.row)[2], "ATTENZIONE: "), warning);
    }
}

// A value appended to a prefix row must stand apart from its words in every language.
TEST_F(LanguageTeskLrTest, PrefixRowsEndWithTheSeparatorOfTheirGermanText)
{
    // The helper does the checking row by row and returns how many rows it counted as prefix rows.
    // Without a lower bound on that number, the test would also pass if no row were recognised as
    // a prefix any more.
    const int prefixes = CountPrefixRowsKeepingTheirSeparator(LanguageTeskLrRows());
    // The labels, the file-name prefixes and the parameter-count lines at least.
    EXPECT_GE(prefixes, 25);
}

TEST_F(LanguageTeskLrTest, ResultTableLabelsPutTheirValueInColumn26)
{
    const MsgRow labels[] = {{"msg7019", &msg7019}, {"msg7020", &msg7020}, {"msg7020a", &msg7020a},
                             {"msg7020b", &msg7020b}, {"msg7021", &msg7021}, {"msg7022", &msg7022},
                             {"msg7023", &msg7023}, {"msg7024", &msg7024}, {"msg7025", &msg7025},
                             {"msg7057", &msg7057}};
    for (const MsgRow& label : labels) {
        SCOPED_TRACE(label.name);
        const std::string& german = (*label.row)[0];
        // A label of 25 characters puts the appended value at index 25, which is column 26. For
        // example "Verzeichnis:" has 12 characters and is padded with 13 spaces. The size counts
        // bytes, which equals columns only because the texts use one byte per character.
        EXPECT_EQ(german.size(), 25u) << "'" << german << "'";
        // The width alone would accept a label that fills all 25 characters with words and so runs
        // straight into its value.
        EXPECT_EQ(german.back(), ' ');
    }
    // The head lines and the weight lines put their value in the same column, in every language.
    const std::string weights[2] = {Format(msg7017[0], {"75"}), Format(msg7018[0], {"25"})};
    // The cut starts one character before the value, so the comparison covers the separating space
    // at index 24, the value from index 25 and the end of the line in one step.
    EXPECT_EQ(weights[0].substr(24), " 75 %");
    EXPECT_EQ(weights[1].substr(24), " 25 %");
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(kLanguageNames[lang]);
        for (const Alangu* head : {&msg7016, &msg7026}) {
            // Asserted because the next two lines read indexes 24 and 25, which a shorter text
            // would not have.
            ASSERT_GT((*head)[lang].size(), 26u);
            // A space at index 24 followed by a non-space at index 25 means that the second column
            // starts exactly at column 26, neither earlier nor later.
            EXPECT_EQ((*head)[lang][24], ' ');
            EXPECT_NE((*head)[lang][25], ' ');
        }
        // find returns the first match, so this also excludes an earlier %s. A text without any
        // gives npos and fails too.
        EXPECT_EQ(msg7017[lang].find("%s"), 25u);
        EXPECT_EQ(msg7018[lang].find("%s"), 25u);
    }
}

TEST_F(LanguageTeskLrTest, SyntaxLabelsLineUpTheirColonsAndValues)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(kLanguageNames[lang]);
        // Together with the ending ": " checked below, the length of 43 fixes the colon at index
        // 41 and the appended value at index 43, so the two syntax lines stay aligned under each
        // other in every language.
        EXPECT_EQ(msg7041[lang].size(), 43u);
        EXPECT_EQ(msg7042[lang].size(), 43u);
        EXPECT_TRUE(EndsWith(msg7041[lang], ": "));
        EXPECT_TRUE(EndsWith(msg7042[lang], ": "));
    }
}

// The legend of the syntax help has its "=" signs in one column per language: column 28
// in German and French, 23 in Italian.
TEST_F(LanguageTeskLrTest, SyntaxLegendLinesUpItsEqualsSigns)
{
    const std::vector<MsgRow>& rows = LanguageTeskLrRows();
    const std::vector<std::string> names = ExpectedTeskLrNames();
    // The legend is a run of eleven neighbouring rows, msg7046a and msg7047 to msg7056, addressed
    // by position. The positions depend on the number of suffixed rows before them and have to
    // follow when one is added or removed there.
    const size_t first = 66; // msg7046a
    const size_t last = 76;  // msg7056
    // Stops the test when the positions no longer match the expected names. Otherwise the loop
    // would measure rows outside the legend and report misleading columns.
    ASSERT_EQ(names[first], "msg7046a");
    ASSERT_EQ(names[last], "msg7056");
    // Zero-based indexes in the order German, French, Italian: index 27 is column 28 and index 22
    // is column 23. As the first "=" of a line is the one measured, no text may carry another one
    // before it.
    const size_t column[3] = {27, 27, 22};
    for (size_t i = first; i <= last; ++i) {
        SCOPED_TRACE(rows[i].name);
        for (int lang = 0; lang < 3; ++lang)
            EXPECT_EQ((*rows[i].row)[lang].find('='), column[lang]) << kLanguageNames[lang];
    }
}

TEST_F(LanguageTeskLrTest, BoxLinesAreFramedAndEquallyWide)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(kLanguageNames[lang]);
        for (const Alangu* line : {&msg7037, &msg7038}) {
            // The frame characters must be the very first and last bytes, so a trailing space or
            // line break after the closing bar fails as well.
            EXPECT_EQ((*line)[lang].front(), '|');
            EXPECT_EQ((*line)[lang].back(), '|');
        }
        EXPECT_EQ(msg7037[lang].size(), msg7038[lang].size());
        EXPECT_EQ(msg7037[lang].size(), msg7037[0].size());
    }
}

TEST_F(LanguageTeskLrTest, TextFollowsTheLanguageIndex)
{
    // The expected texts stand in index order: German, French, Italian. Their trailing spaces are
    // part of the comparison, since these rows are prefixes to which a value is appended.
    ExpectTextsFollowTheLanguage({
        {&msg7014, {"Es fehlt: ", "Il manque: ", "Manca: "}},
        {&msg7015, {"Es fehlen: ", "Ils manquent: ", "Mancano: "}},
        {&msg7019,
         {"Verzeichnis:             ", "Dossier:                 ", "Cartella:                "}},
    });
}

// Texts outside ASCII reach the table as single Windows-1252 bytes, the typographic
// apostrophe of the French texts included.
TEST_F(LanguageTeskLrTest, AccentedLettersAreWindows1252Bytes)
{
    // The text is 25 bytes long only with the umlaut as the single byte E4: 19 for the words and
    // colon and 6 spaces. In UTF-8 the umlaut would take two bytes, and the label would break the
    // width rule of the result table.
    EXPECT_EQ(msg7020a[0], "Input Geb\xE4udedaten:      ");
    // The literal is split after \x92 and \xE9 because a hex escape takes in all hex digits that
    // follow it, and the next letters, a and e, are such digits. The r after the second \xE9 is
    // not, so no split is needed there.
    EXPECT_EQ(msg7003[1], "parce qu'ils n\x92" "apparaissent pas sous les donn\xE9" "es d'op\xE9ration:");
    // This compares the raw row, with its %s still in place, while the formatting test compares
    // the same text after the file name has been filled in.
    EXPECT_EQ(msg7062[0], "Empf\xE4nger einlesen aus Projekt-Teil in %s ...");
    // Only a part of the Italian text is searched for, so the rest may be reworded without
    // touching this check. The space after \xE8 ends the escape.
    EXPECT_NE(msg7008[2].find("'%s' \xE8 atteso"), std::string::npos);
}

} // namespace
