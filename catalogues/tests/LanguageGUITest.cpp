// Checks of every front-end message row: names and order, the three texts, placeholders,
// prefixes, access keys, the labels with a percent sign, the rows kept byte for byte and
// the Linux names in the texts. Texts are Windows-1252 bytes.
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
using test_support::LanguageTexts;
using test_support::PlaceholderTexts;
using test_support::TemplateCase;

class LanguageGUITest : public test_support::GermanAfterEachTest {};

// The labels that hold a percent sign as part of their words, with their three texts; they
// are shown as they are and never formatted.
const LanguageTexts kPercentLabels[] = {
    {&msg8083, {"Relative Feuchte [%]:", "Humidit\xE9 relative [%]:", "Umidit\xE0 relativa [%]:"}},
    {&msg8229, {"% Gewicht", "% Pond\xE9ration", "% Ponderazione"}},
    {&msg8363, {"Minimale Abdeckung Tag [%]", "Couverture minimale jour [%]", "Copertura minima Giorno [%]"}},
    {&msg8372, {"Tag [%]", "Jour [%]", "Giorno [%]"}},
    {&msg8373, {"Abend [%]", "Soir [%]", "Sera [%]"}},
    {&msg8374, {"(3T+A)/4 [%]", "(3J+S)/4 [%]", "(3G+S)/4 [%]"}},
    {&msg8376, {"Tag [%]", "Jour [%]", "Giorno [%]"}},
    {&msg8377, {"Abend [%]", "Soir [%]", "Sera [%]"}},
};

bool IsPercentLabel(const Alangu* row)
{
    for (const LanguageTexts& label : kPercentLabels)
        if (label.row == row)
            return true;
    return false;
}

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

// The names the table must hold, in table order: msg8000 to msg8147 and msg8200 to msg8670,
// each suffixed row right after its base row.
std::vector<std::string> ExpectedGuiNames()
{
    std::vector<std::string> names;
    auto add = [&names](int first, int last) {
        for (int n = first; n <= last; ++n) {
            names.push_back("msg" + std::to_string(n));
            if (n == 8086 || n == 8342 || n == 8131 || n == 8200 || n == 8202 || n == 8205 || n == 8206 || n == 8254 || n == 8394 || n == 8428 || n == 8430 || n == 8456 || n == 8501 || n == 8504 || n == 8513 || n == 8527 || n == 8541 || n == 8542 || n == 8547 || n == 8619)
                names.push_back("msg" + std::to_string(n) + "a");
            if (n == 8202)
                names.push_back("msg8202b");
            if (n == 8464)
                names.push_back("msg8464a");
            if (n == 8428) {
                names.push_back("msg8428b");
                names.push_back("msg8428c");
                names.push_back("msg8428d");
                names.push_back("msg8428e");
                names.push_back("msg8428f");
                names.push_back("msg8428g");
            }
            if (n == 8541)
                names.push_back("msg8541b");
            if (n == 8543)
                names.push_back("msg8543a");
            if (n == 8338) {
                names.push_back("msg8338a");
                names.push_back("msg8338b");
            }
            if (n == 8342)
                names.push_back("msg8342b");
            if (n == 8340) {
                for (const char* suffix : {"a", "b", "c", "d", "e", "f", "g", "h", "i"})
                    names.push_back(std::string("msg8340") + suffix);
            }
            if (n == 8359) {
                for (const char* suffix : {"a", "b", "c", "d", "e", "f"})
                    names.push_back(std::string("msg8359") + suffix);
            }
            if (n == 8501) {
                names.push_back("msg8501b");
                names.push_back("msg8501c");
            }
            if (n == 8430) {
                names.push_back("msg8430b");
                names.push_back("msg8430c");
                names.push_back("msg8430d");
                names.push_back("msg8430e");
                names.push_back("msg8430f");
                names.push_back("msg8430g");
            }
            if (n == 8427 || n == 8434) {
                names.push_back("msg" + std::to_string(n) + "a");
                names.push_back("msg" + std::to_string(n) + "b");
            }
            if (n == 8427)
                names.push_back("msg8427c");
            if (n == 8433 || n == 8469)
                names.push_back("msg" + std::to_string(n) + "a");
            if (n == 8469) {
                names.push_back("msg8469b");
                names.push_back("msg8469c");
                names.push_back("msg8469d");
                names.push_back("msg8469e");
                names.push_back("msg8469f");
            }
            if (n == 8513) {
                names.push_back("msg8513b");
                names.push_back("msg8513c");
            }
            if (n == 8432) {
                names.push_back("msg8432a");
                names.push_back("msg8432b");
            }
            if (n == 8619) {
                names.push_back("msg8619b");
                names.push_back("msg8619c");
                names.push_back("msg8619d");
            }
            if (n == 8511)
                names.push_back("msg8511a");
            if (n == 8527) {
                names.push_back("msg8527b");
                names.push_back("msg8527c");
                names.push_back("msg8527d");
                names.push_back("msg8527e");
                names.push_back("msg8527f");
                names.push_back("msg8527g");
                names.push_back("msg8527h");
            }
        }
    };
    add(8000, 8147);
    add(8200, 8670);
    return names;
}

TEST_F(LanguageGUITest, RowsStandInNumberOrderWithinTheBlock)
{
    const std::vector<MsgRow>& rows = LanguageGUIRows();
    const std::vector<std::string> expected = ExpectedGuiNames();
    ASSERT_EQ(expected.size(), 702u);
    ASSERT_EQ(rows.size(), expected.size());
    std::set<const Alangu*> distinct;
    std::pair<int, std::string> previous{-1, ""};
    for (size_t i = 0; i < rows.size(); ++i) {
        const MsgRow& row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.name, expected[i]);
        const std::pair<int, std::string> number = NumberOf(row.name);
        EXPECT_GE(number.first, 8000);
        EXPECT_LE(number.first, 8670);
        EXPECT_FALSE(number.first >= 8148 && number.first <= 8199) << "unused number";
        EXPECT_LT(previous, number) << "out of order or doubled";
        EXPECT_TRUE(distinct.insert(row.row).second) << "shares its row";
        previous = number;
    }
    EXPECT_EQ(rows.front().row, &msg8000);
    EXPECT_EQ(rows.back().row, &msg8670);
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
        if (IsPercentLabel(row.row))
            continue;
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
        {"msg8388", &msg8388, [](const std::string& t) { return Format(t, {7}); }, {"7 ", " 9 "},
         "7 von 9 Dateien sind verf\xFCgbar."},
        // The file, the line's number and the line of a count that is no number.
        {"msg8428a", &msg8428a, [](const std::string& t) { return Format(t, {"/p/a.wlp", 64, "\xA8N\xA8\tdrei"}); },
         {": /p/a.wlp\n", " 64: \xA8N\xA8\tdrei"},
         "Projektdatei ist fehlerhaft: Die Anzahl der Elemente einer Gruppe ist keine ganze Zahl. Das Projekt "
         "wird nicht ge\xF6" "ffnet.\nDatei: /p/a.wlp\nZeile 64: \xA8N\xA8\tdrei"},
        {"msg8428b", &msg8428b, [](const std::string& t) { return Format(t, {"/p/a.wlp", 64, "\xA8N\xA8\t4"}); },
         {": /p/a.wlp\n", " 64: \xA8N\xA8\t4"},
         "Projektdatei ist fehlerhaft: Die Anzahl der Elemente einer Gruppe stimmt nicht mit den folgenden "
         "Elementen \xFC" "berein. Das Projekt wird nicht ge\xF6" "ffnet.\nDatei: /p/a.wlp\nZeile 64: \xA8N\xA8\t4"},
        // The file and the calculation programs' text for the line at fault.
        {"msg8428c", &msg8428c, [](const std::string& t) { return Format(t, {"/p/a.wlp", "Zeile 70: \xA8\xA8Hindernis"}); },
         {": /p/a.wlp\n", "\nZeile 70: \xA8\xA8Hindernis"},
         "Projektdatei ist fehlerhaft: Die Elemente einer Gruppe folgen nicht ihrer Gruppe. Das Projekt wird nicht "
         "ge\xF6" "ffnet.\nDatei: /p/a.wlp\nZeile 70: \xA8\xA8Hindernis"},
        {"msg8428d", &msg8428d, [](const std::string& t) { return Format(t, {"/p/a.wlp", "Zeile 9: <00><00>"}); },
         {": /p/a.wlp\n", "\nZeile 9: <00><00>"},
         "Projektdatei ist fehlerhaft: Eine Zeile folgt nicht dem Aufbau einer Projektdatei. Das Projekt wird nicht "
         "ge\xF6" "ffnet.\nDatei: /p/a.wlp\nZeile 9: <00><00>"},
        {"msg8428e", &msg8428e, [](const std::string& t) { return Format(t, {"/p/a.wlp", "Zeile 9: \xA8RF_10m\xA8 6"}); },
         {": /p/a.wlp\n", "\nZeile 9: \xA8RF_10m\xA8 6"},
         "Projektdatei ist unvollst\xE4ndig: Die Datei endet mitten in einer Zeile. Das Projekt wird nicht "
         "ge\xF6" "ffnet.\nDatei: /p/a.wlp\nZeile 9: \xA8RF_10m\xA8 6"},
        {"msg8428f", &msg8428f, [](const std::string& t) { return Format(t, {"/p/a.wlp", "Zeile 9: \xA8RF_10m\xA8 x"}); },
         {": /p/a.wlp\n", "\nZeile 9: \xA8RF_10m\xA8 x"},
         "Projektdatei ist fehlerhaft: Ein Wert ist keine Zahl. Das Projekt wird nicht "
         "ge\xF6" "ffnet.\nDatei: /p/a.wlp\nZeile 9: \xA8RF_10m\xA8 x"},
        {"msg8428g", &msg8428g, [](const std::string& t) { return Format(t, {"/p/a.wlp", "Zeile 1: \xA8START\xA8"}); },
         {": /p/a.wlp\n", "\nZeile 1: \xA8START\xA8"},
         "Projektdatei ohne Startzeile: Die Zeile '\xA8Start\xA8', nach der die Daten eines Projekts beginnen, fehlt. "
         "Das Projekt wird nicht ge\xF6" "ffnet.\nDatei: /p/a.wlp\nZeile 1: \xA8START\xA8"},
        // The element, its vertex and where it lies, then the extent the terrain's heights cover.
        {"msg8432a", &msg8432a,
         [](const std::string& t) {
             return Format(t, {"Hindernis", "Wand", 2, 2611990.0, 1198380.0, 2612005.0, 2613495.0, 1198005.0, 1199195.0});
         },
         {"'Wand'", " 2 ", "2611990.00 / 1198380.00", "2612005.00", "2613495.00", "1198005.00", "1199195.00"},
         "Hindernis 'Wand': Punkt 2 (2611990.00 / 1198380.00) liegt ausserhalb des Gel\xE4ndemodells, dessen H\xF6hen "
         "x 2612005.00 bis 2613495.00 und y 1198005.00 bis 1199195.00 abdecken. Bitte den Punkt verschieben oder das "
         "Element l\xF6schen."},
        {"msg8432b", &msg8432b,
         [](const std::string& t) {
             return Format(t, {"Sch\xFCtzenhaus", "Stand", 2612003.0, 1198500.0, 2612005.0, 2613495.0, 1198005.0,
                               1199195.0});
         },
         {"'Stand'", "2612003.00 / 1198500.00", "2612005.00", "2613495.00", "1198005.00", "1199195.00"},
         "Sch\xFCtzenhaus 'Stand': Der Punkt 2612003.00 / 1198500.00 des Hauses oder seiner Blenden liegt ausserhalb "
         "des Gel\xE4ndemodells, dessen H\xF6hen x 2612005.00 bis 2613495.00 und y 1198005.00 bis 1199195.00 abdecken. "
         "Bitte das Haus verschieben oder l\xF6schen."},
        {"msg8430a", &msg8430a, [](const std::string& t) { return Format(t, {"/p/a.wlp"}); }, {" /p/a.wlp "},
         "Die Projektdatei /p/a.wlp wurde ver\xE4ndert, seit dieses Programm sie gelesen oder gespeichert hat "
         "(zum Beispiel von einem anderen Programm). Mit den angezeigten Daten \xFC" "berschreiben?"},
        {"msg8469", &msg8469, [](const std::string& t) { return Format(t, {"Koor"}); }, {"'Koor'"},
         "Bitte die Projektdatei manuell korrigieren. Es wird die Zeile mit 'Koor' erwartet. Aber es "
         "kommt die Zeile: "},
        // The key expected, the line that came instead and the file.
        {"msg8469f", &msg8469f, [](const std::string& t) { return Format(t, {"Koor", 12, "/p/a.wlp"}); },
         {"'Koor'", " 12 ", " /p/a.wlp "},
         "Bitte die Projektdatei manuell korrigieren. Es wird die Zeile mit 'Koor' erwartet. Aber in Zeile 12 der "
         "Datei /p/a.wlp kommt die Zeile: "},
        {"msg8513c", &msg8513c, [](const std::string& t) { return Format(t, {"/p/a.wlp"}); }, {": /p/a.wlp"},
         "Datei: /p/a.wlp"},
        {"msg8497", &msg8497, [](const std::string& t) { return Format(t, {12}); }, {" 12 "},
         "Alle 12 Wettergebiete wurden ausgeschieden. Koordinatenfehler?"},
        // A calculation that ended with warnings: the logs that hold them.
        {"msg8200a", &msg8200a, [](const std::string& t) { return Format(t, {"AnlageBasicLog.txt"}); },
         {" AnlageBasicLog.txt):"}, "Die Berechnung endete mit Warnungen (Protokoll AnlageBasicLog.txt):"},
        // How a program ended without an error file of its own: its exit code, or the signal.
        {"msg8202a", &msg8202a, [](const std::string& t) { return Format(t, {4}); }, {" 4."},
         "Das Programm endete mit dem Code 4."},
        {"msg8202b", &msg8202b, [](const std::string& t) { return Format(t, {9, "SIGKILL"}); }, {" 9 (SIGKILL)"},
         "Das Programm wurde durch das Signal 9 (SIGKILL) beendet."},
        // No viewer for a file: the opener, its own reason and the file to open by hand.
        {"msg8254a", &msg8254a,
         [](const std::string& t) { return Format(t, {"xdg-open", "x-terminal-emulator: not found", "/p/Notiz.txt"}); },
         {" xdg-open ", "\n\nx-terminal-emulator: not found\n\n", ":\n/p/Notiz.txt"},
         "Kein Programm konnte die Datei anzeigen. Das Anzeigeprogramm xdg-open meldet:\n\nx-terminal-emulator: "
         "not found\n\nBitte \xF6" "ffnen Sie die Datei von Hand:\n/p/Notiz.txt"},
        // A refused count of the operating-data editor: the column's heading and the row's source.
        {"msg8619b", &msg8619b, [](const std::string& t) { return Format(t, {"Tag", "Stand A"}); },
         {"\"Tag\"", "\"Stand A\"", " 0"},
         "Zelle \"Tag\" der Zeile \"Stand A\": Hier ist eine ganze Zahl ab 0 n\xF6tig."},
        {"msg8619c", &msg8619c, [](const std::string& t) { return Format(t, {"WKa", "Stand A"}); },
         {"\"WKa\"", "\"Stand A\"", " 0"},
         "Zelle \"WKa\" der Zeile \"Stand A\": Hier ist eine Zahl ab 0 n\xF6tig."},
        // A pasted cell the file cannot hold: the column, the row and the pasted text.
        {"msg8619d", &msg8619d, [](const std::string& t) { return Format(t, {"Abend", "END", "X"}); },
         {"\"Abend\"", "\"END\": \"X\" "},
         "Zelle \"Abend\" der Zeile \"END\": \"X\" liegt ausserhalb der Daten (nach der letzten Spalte oder ab der "
         "Zeile \"END\") und wurde nicht eingef\xFCgt."},
        // An element that a save leaves out for want of a name: its group.
        {"msg8430d", &msg8430d, [](const std::string& t) { return Format(t, {3, "Quelle"}); }, {" 3 ", " Quelle:"},
         "Element 3 ohne Namen (*) bei Quelle: wird nicht gespeichert."},
        // An element without a name the file holds: its number and its group.
        {"msg8430f", &msg8430f, [](const std::string& t) { return Format(t, {1, "Hindernis"}); }, {" 1 ", " Hindernis:"},
         "Element 1 ohne Namen (*) bei Hindernis: steht in der Projektdatei, die Berechnung rechnet mit ihm; das "
         "Speichern l\xE4sst es weg."},
        // An element beyond the first of a group of one: its number and its group.
        {"msg8430g", &msg8430g, [](const std::string& t) { return Format(t, {2, "Globale_Daten"}); },
         {" 2 ", " Globale_Daten:"}, "Element 2 bei Globale_Daten: die Gruppe hat nur ein Element; das Speichern l\xE4sst es weg."},
        // The project shown differs from its file, which cannot be saved: why not.
        {"msg8434a", &msg8434a, [](const std::string& t) { return Format(t, {"Kann Datei nicht erzeugen: /p/a.wlp"}); },
         {":\nKann Datei nicht erzeugen: /p/a.wlp\n"},
         "Die angezeigten Daten weichen von der Projektdatei ab, und die Datei kann nicht gespeichert werden:\nKann "
         "Datei nicht erzeugen: /p/a.wlp\nDie Berechnung w\xFCrde die gespeicherten Daten rechnen, nicht die "
         "angezeigten: sie wird nicht gestartet. Projekt unter einem anderen Namen speichern (Speichern unter)?"},
        // A file the save may not replace in a folder that lets only the owner replace it.
        {"msg8434b", &msg8434b, [](const std::string& t) { return Format(t, {"/p/a.wlp", "/p/"}); },
         {" /p/a.wlp.", " /p/ "},
         "Kann Datei nicht ersetzen: /p/a.wlp. Der Ordner /p/ l\xE4sst nur den Eigent\xFCmer einer Datei sie ersetzen, "
         "und diese Datei geh\xF6rt einem anderen Benutzer. Bitte das Projekt unter einem anderen Namen speichern."},
        // A file that ends where a field's line was expected: the field's key.
        {"msg8469a", &msg8469a, [](const std::string& t) { return Format(t, {"Koor"}); }, {"'Koor'"},
         "Bitte die Projektdatei manuell korrigieren. Es wird die Zeile mit 'Koor' erwartet. Aber die Datei "
         "endet hier."},
        // A file that ends early: the group, the element (its number and what of its name was
        // read), the field's key and the file; without an element when none had begun.
        {"msg8469b", &msg8469b, [](const std::string& t) { return Format(t, {"Quelle", "2 (Pisto)", "Koor", "/p/a.wlp"}); },
         {"'Quelle'", " 2 (Pisto)", "'Koor'", ": /p/a.wlp"},
         "Die Projektdatei endet vorzeitig: In der Gruppe 'Quelle' wird beim Element 2 (Pisto) die Zeile mit 'Koor' "
         "erwartet. Das Projekt wird nicht ge\xF6" "ffnet.\nDatei: /p/a.wlp"},
        {"msg8469c", &msg8469c, [](const std::string& t) { return Format(t, {"Quelle", "N", "/p/a.wlp"}); },
         {"'Quelle'", "'N'", ": /p/a.wlp"},
         "Die Projektdatei endet vorzeitig: In der Gruppe 'Quelle' wird die Zeile mit 'N' erwartet. Das Projekt "
         "wird nicht ge\xF6" "ffnet.\nDatei: /p/a.wlp"},
        // The group the file ends before; the group and the number of the element it lacks.
        {"msg8469d", &msg8469d, [](const std::string& t) { return Format(t, {"Meteosituation", "/p/a.wlp"}); },
         {"'Meteosituation'", ": /p/a.wlp"},
         "Die Projektdatei endet, bevor die Gruppe 'Meteosituation' beginnt. Das Projekt wird nicht ge\xF6" "ffnet."
         "\nDatei: /p/a.wlp"},
        {"msg8469e", &msg8469e, [](const std::string& t) { return Format(t, {"Meteosituation", "3", "/p/a.wlp"}); },
         {"'Meteosituation'", "3", ": /p/a.wlp"},
         "Die Projektdatei endet vorzeitig: In der Gruppe 'Meteosituation' wird das Element 3 erwartet. Das Projekt "
         "wird nicht ge\xF6" "ffnet.\nDatei: /p/a.wlp"},
        // The folder stands on a line of its own: line feed and carriage return on both sides.
        // The table's file name and the number of texts that lost characters.
        {"msg8501a", &msg8501a, [](const std::string& t) { return Format(t, {"Recv.dbf", 2}); },
         {"Recv.dbf (UTF-8): ", ": 2)."},
         "Tabelle Recv.dbf (UTF-8): Zeichen, die Windows-1252 nicht kennt, wurden durch \"?\" ersetzt "
         "(Anzahl Texte: 2)."},
        {"msg8552", &msg8552, [](const std::string& t) { return Format(t, {"/daten/projekt"}); },
         {": \n\r/daten/projekt\n\r"},
         "Das Verzeichnis existiert noch nicht: \n\r/daten/projekt\n\rVerzeichnis erstellen und Projekt "
         "da hinein importieren?"},
        // A cell of a GIS table the import refuses: the table, the record, the field and why.
        {"msg8340c", &msg8340c, [](const std::string& t) { return Format(t, {"/g/Mteo.dbf", 2, "HT", "keine Zahl"}); },
         {" /g/Mteo.dbf,", " 2,", " HT: "}, "Tabelle /g/Mteo.dbf, Datensatz 2, Feld HT: keine Zahl"},
        {"msg8340d", &msg8340d, [](const std::string& t) { return Format(t, {"n/a"}); }, {"\"n/a\""},
         "keine Zahl: \"n/a\""},
        {"msg8340e", &msg8340e, [](const std::string& t) { return Format(t, {"/g/Srcs.dbf", "A7_MB"}); },
         {" /g/Srcs.dbf:", " A7_MB"}, "Tabelle /g/Srcs.dbf: die Spalte A7_MB fehlt."},
        {"msg8340f", &msg8340f,
         [](const std::string& t) { return Format(t, {"/g/Recv.shp", 6, "/g/Recv.dbf", 5}); },
         {" /g/Recv.shp ", " 6 ", " /g/Recv.dbf ", " 5 "},
         "Die Formdatei /g/Recv.shp hat 6 Formen, die Tabelle /g/Recv.dbf 5 Datens\xE4tze."},
        {"msg8340g", &msg8340g, [](const std::string& t) { return Format(t, {"-5"}); }, {"\"-5\""},
         "keine zul\xE4ssige Anzahl: \"-5\""},
        {"msg8340h", &msg8340h, [](const std::string& t) { return Format(t, {"n/a"}); }, {"\"n/a\""},
         "weder ja noch nein: \"n/a\""},
        {"msg8342a", &msg8342a, [](const std::string& t) { return Format(t, {"2611500", "1198095"}); },
         {" 2611500 1198095"}, "H\xF6he \xFC" "ber Meer (DK_Habs ja), aber kein Gel\xE4nde unter dem Punkt 2611500 1198095"},
        // The master's record flagged deleted; a master of two records; a height the import made
        // one above the ground, as written, above the ground and the range.
        {"msg8338a", &msg8338a, [](const std::string& t) { return Format(t, {"/g/Master.dbf", 1}); },
         {" /g/Master.dbf,", " 1:"},
         "Tabelle /g/Master.dbf, Datensatz 1: der Datensatz ist als gel\xF6scht markiert; die Masterdatei braucht "
         "einen Datensatz, der es nicht ist."},
        {"msg8338b", &msg8338b, [](const std::string& t) { return Format(t, {"/g/Master.dbf", 2}); },
         {" /g/Master.dbf:", " 2 "}, "Tabelle /g/Master.dbf: 2 Datens\xE4tze; die Masterdatei hat genau einen."},
        {"msg8342b", &msg8342b,
         [](const std::string& t) { return Format(t, {"99999999999", "99999999479", "0", "1000"}); },
         {"\"99999999999\"", " 99999999479 ", " 0 ", " 1000 "},
         "der Wert \"99999999999\" liegt 99999999479 m \xFC" "ber dem Boden; zul\xE4ssig sind 0 bis 1000 m \xFC"
         "ber dem Boden"},
        {"msg8340i", &msg8340i, [](const std::string& t) { return Format(t, {"1e308"}); }, {"\"1e308\""},
         "eine Zahl, die das Programm nicht f\xFChrt (Betrag \xFC" "ber 1E100 oder unter 1E-100): \"1e308\""},
        // Why a dBASE cell is refused: a NUL in a text.
        {"msg8359a", &msg8359a, [](const std::string& t) { return Format(t, {3, "Sch<NUL>tz"}); },
         {" 3", "\"Sch<NUL>tz\""}, "ein Nullzeichen (Byte 0) an Stelle 3: \"Sch<NUL>tz\""},
        // A number column saved with a type that holds no number: the table, the column, the type.
        {"msg8359b", &msg8359b, [](const std::string& t) { return Format(t, {"/g/Srcs.dbf", "A7_MA", "D"}); },
         {" /g/Srcs.dbf:", " A7_MA ", "\"D\""},
         "Tabelle /g/Srcs.dbf: die Spalte A7_MA hat den dBASE-Typ \"D\", der keine Zahl h\xE4lt."},
        // A code page the program cannot read, by the code-page file or the language driver.
        {"msg8359c", &msg8359c, [](const std::string& t) { return Format(t, {"/g/Srcs.dbf", "/g/Srcs.cpg", "KOI9"}); },
         {" /g/Srcs.dbf:", " /g/Srcs.cpg ", "\"KOI9\""},
         "Tabelle /g/Srcs.dbf: die Codepage-Datei /g/Srcs.cpg nennt die Codepage \"KOI9\", die das Programm nicht lesen kann."},
        {"msg8359d", &msg8359d, [](const std::string& t) { return Format(t, {"/g/Srcs.dbf", "0x2A"}); },
         {" /g/Srcs.dbf:", " 0x2A "},
         "Tabelle /g/Srcs.dbf: der Sprachtreiber 0x2A im Kopf der Tabelle nennt keine Codepage, die das Programm lesen kann."},
        // Why a text cell is refused: a byte not of its code page, a character Windows-1252 lacks.
        {"msg8359e", &msg8359e, [](const std::string& t) { return Format(t, {"0xFC", 4, "UTF-8", "Sch?tzen"}); },
         {" 0xFC ", " 4 ", " UTF-8", "\"Sch?tzen\""},
         "das Byte 0xFC an Stelle 4 ist kein Zeichen der Codepage UTF-8: \"Sch?tzen\""},
        {"msg8359f", &msg8359f, [](const std::string& t) { return Format(t, {"U+0141", 1, "?\xF3" "dz"}); },
         {" U+0141 ", " 1 ", "\"?\xF3" "dz\""}, "das Zeichen U+0141 an Stelle 1 gibt es in Windows-1252 nicht: \"?\xF3" "dz\""},
        // A value no number column holds: the table, the element, the column and the value.
        {"msg8527g", &msg8527g, [](const std::string& t) { return Format(t, {"Mteo.dbf", "Mitwind", "Temp", "1e-300"}); },
         {" Mteo.dbf ", "\"Mitwind\"", " Temp: ", " 1e-300"},
         "Kein dBASE-Zahlenfeld kann diesen Wert aufnehmen: Mteo.dbf \"Mitwind\", Temp: 1e-300"},
        // "%f" writes two decimals, "%%" one percent sign.
        {"msg8662", &msg8662, [](const std::string& t) { return Format(t, {12.5}); }, {" 12.50 % "},
         "Der untere Rand ist nur bei 12.50 % aller Hindernis-Segmente plausibel."},
        {"msg8666", &msg8666, [](const std::string& t) { return Format(t, {12.5}); }, {" 12.50 % "},
         "Der untere Rand ist nur bei 12.50 % aller Geb\xE4ude-Segmente plausibel."},
    };
    EXPECT_EQ(std::size(cases), 57u);
    std::set<std::string> covered;
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.name);
        covered.insert(c.name);
        ExpectTemplateFormats(c);
    }
    // Every row that holds a placeholder has a case above; the percent labels hold none.
    for (const MsgRow& row : LanguageGUIRows()) {
        if (!IsPercentLabel(row.row) && !PlaceholderTexts((*row.row)[0]).empty()) {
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

// A value appended to a prefix row must stand apart from its words in every language. The
// German texts hold 57 templates, 48 other rows that end with ": " and 1 that ends with
// blanks only (msg8089, which aligns the wall names after it).
TEST_F(LanguageGUITest, PrefixRowsEndWithTheSeparatorOfTheirGermanText)
{
    const int prefixes = CountPrefixRowsKeepingTheirSeparator(LanguageGUIRows());
    int templates = 0;
    int colon = 0;
    int blank = 0;
    for (const MsgRow& row : LanguageGUIRows()) {
        const std::string& german = (*row.row)[0];
        if (IsPercentLabel(row.row))
            continue;
        if (!PlaceholderTexts(german).empty())
            ++templates;
        else if (test_support::EndsWith(german, ": "))
            ++colon;
        else if (test_support::EndsWith(german, " "))
            ++blank;
    }
    EXPECT_EQ(templates, 57);
    EXPECT_EQ(colon, 48);
    EXPECT_EQ(blank, 1);
    // msg8469 and msg8469f, the templates that end with ": ", are prefixes as well.
    EXPECT_EQ(prefixes, colon + blank + 2);
}

// Captions carry at most one access key, and a caption with one keeps it in every language;
// "&&" is a literal ampersand.
TEST_F(LanguageGUITest, AccessKeysAgreeAcrossLanguages)
{
    auto accessKeys = [](const std::string& text) {
        int keys = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '&')
                continue;
            if (i + 1 < text.size() && text[i + 1] == '&')
                ++i;
            else
                ++keys;
        }
        return keys;
    };
    for (const MsgRow& row : LanguageGUIRows()) {
        SCOPED_TRACE(row.name);
        const int german = accessKeys((*row.row)[0]);
        EXPECT_LE(german, 1);
        EXPECT_EQ(accessKeys((*row.row)[1]), german);
        EXPECT_EQ(accessKeys((*row.row)[2]), german);
    }
}

// The percent labels are shown unchanged; formatting one is a conversion error.
TEST_F(LanguageGUITest, PercentLabelsAreShownUnchangedAndNeverFormatted)
{
    ExpectTextsFollowTheLanguage(std::vector<LanguageTexts>(std::begin(kPercentLabels), std::end(kPercentLabels)));
    for (const LanguageTexts& label : kPercentLabels) {
        for (int lang = 0; lang < 3; ++lang) {
            SCOPED_TRACE(label.texts[lang]);
            EXPECT_THROW(Format((*label.row)[lang], {}), EConvertError);
            EXPECT_THROW(Format((*label.row)[lang], {1.5}), EConvertError);
        }
    }
}

// The rows whose three texts are fixed keep their bytes; the language menu shows msg8147's
// three columns whatever the language; msg8670 is empty in every language.
TEST_F(LanguageGUITest, FixedRowsKeepTheirBytes)
{
    ExpectTextsFollowTheLanguage({
        {&msg8009, {"GUI Version:", "GUI Version:", "Versione GUI:"}},
        {&msg8466, {"// Projektdatei", "// Fichier du projet", "// File del progetto"}},
        {&msg8467, {"// ------------", "// -----------------", "// -----------------"}},
        {&msg8468, {"// Gespeichert von: ", "// Enregistr\xE9 par: ", "// Salvato da: "}},
        {&msg8541, {"Die Berechnung der Immissionen beginnt", "Le calcul des immissions commence",
                    "Inizia il calcolo delle immissioni"}},
        {&msg8670, {"", "", ""}},
    });
    for (int lang = 0; lang < 3; ++lang) {
        gLang = lang;
        EXPECT_EQ(msg8147[0], "Deutsch");
        EXPECT_EQ(msg8147[1], "Fran\xE7" "ais");
        EXPECT_EQ(msg8147[2], "Italiano");
    }
    EXPECT_EQ(msg8040[0], "mit Ballistik-DLL");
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

// The temporary entries of the map's popup menu for setting and editing points.
TEST_F(LanguageGUITest, PointEditingEntries)
{
    ExpectTextsFollowTheLanguage({
        {&msg8436, {"Punkt setzen", "Placer un point", "Definire un punto"}},
        {&msg8437, {"Punkte l\xF6schen", "Effacer des points", "Eliminare punti"}},
        {&msg8438, {"Punkte verschieben", "D\xE9placer des points", "Spostare punti"}},
        {&msg8439, {"Punkte einf\xFCgen", "Ins\xE9rer des points", "Inserire punti"}},
        {&msg8440, {"Punkte anh\xE4ngen", "Attacher des points", "Attaccare un punto"}},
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
