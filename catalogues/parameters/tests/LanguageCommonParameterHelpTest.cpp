// Tests of the parameter help texts: every catalogue key has one in German, French and
// Italian with the same lines, the line structure the check dialog relies on (CR LF between
// lines, none after the last, no empty line), and the texts whose wording is fixed.
#include "catalogues/LanguageCommonParameterHelp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogues/parameters/LanguageCommonParameter.h"
#include "catalogues/tests/support/TableChecks.h"

namespace {

using test_support::kLanguageNames;

// The lines of a help text; false when a CR is not followed by LF or an LF stands alone.
bool SplitHelp(const std::string& text, std::vector<std::string>& lines)
{
    // Clearing first lets one vector serve several calls; after a false return it holds just the
    // lines cut before the fault.
    lines.clear();
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        // The LF of a proper pair is stepped over below, so an LF met here has no CR in front of
        // it.
        if (text[i] == '\n')
            return false;
        if (text[i] != '\r') {
            line += text[i];
            continue;
        }
        // The length test comes first, so a CR as the last character fails without reading past
        // the end.
        if (i + 1 >= text.size() || text[i + 1] != '\n')
            return false;
        lines.push_back(line);
        line.clear();
        ++i;
    }
    // The rest is added even when it is empty: "a\r\n" gives "a" and "". A line end after the last
    // line therefore shows up as a blank line in the tests, where HelpLines of the dialog would
    // drop it.
    lines.push_back(line);
    return true;
}

// True for an empty line as well as for one of blanks only; a tab counts as content.
bool Blank(const std::string& line)
{
    return line.find_first_not_of(' ') == std::string::npos;
}

// Ties the help rows to the catalogue index for index, so a row added, dropped or moved on one
// side alone fails here under the key's name.
TEST(ParameterHelp, EveryCatalogueKeyHasItsRowInCatalogueOrder)
{
    const CLanguageCommonParams catalogue;
    const std::vector<MsgRow>& rows = ParameterHelpRows();
    // Must stop the test when it fails, because the loop uses one index for both lists.
    ASSERT_EQ(rows.size(), catalogue.Params().size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const RParam& entry = catalogue.Params()[i];
        SCOPED_TRACE(entry.Key);
        EXPECT_EQ(rows[i].name, entry.Key);
        ASSERT_EQ(entry.Help.size(), 3u);
        for (int lang = 0; lang < 3; ++lang)
            EXPECT_EQ(entry.Help[static_cast<size_t>(lang)], (*rows[i].row)[lang]) << kLanguageNames[lang];
    }
}

// The German text sets the number of lines, and the other languages must match it.
TEST(ParameterHelp, ThreeLanguagesWithTheSameLines)
{
    for (const MsgRow& row : ParameterHelpRows()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.row->Valid());
        std::vector<std::string> german;
        ASSERT_TRUE(SplitHelp((*row.row)[0], german));
        // German is run through the loop too: its line count then only meets itself, but its lines
        // still get the check for blank ones.
        for (int lang = 0; lang < 3; ++lang) {
            SCOPED_TRACE(kLanguageNames[lang]);
            const std::string& text = (*row.row)[lang];
            std::vector<std::string> lines;
            ASSERT_TRUE(SplitHelp(text, lines)) << "line ends other than CR LF";
            EXPECT_EQ(lines.size(), german.size());
            for (const std::string& line : lines)
                EXPECT_FALSE(Blank(line)) << "empty line in: " << text;
        }
    }
}

TEST(ParameterHelp, TextsFollowTheLanguageIndex)
{
    struct Row {
        const char* name;
        const Alangu* row;
        // An empty text means that this language is not compared for the row.
        std::string texts[3];
    };
    // The literal is broken after \xE9 because the "c" that follows is a hex digit and would be
    // read as part of the escape.
    const Row rows[] = {
        {"DxfMaxHeightGnd",
         &hlpDxfMaxHeightGnd,
         {"= 0: Keine Limitierung der Geb\xE4udeh\xF6he\r\n> 0: Geb\xE4ude-Maximalh\xF6he",
          "= 0: Hauteur des b\xE2timents peut \xEAtre choisie librement\r\n> 0: Hauteur maximale des b\xE2timents",
          "= 0: Nessun limite all'altezza degli edifici\r\n> 0: Altezza massima degli edifici"}},
        {"ErrorPopUp",
         &hlpErrorPopUp,
         {"= 0: Fehler und Warnungen werden in Logfiles geschrieben\r\n= 1: Zus\xE4tzlicher Unterbruch der Berechnung",
          "= 0: Erreurs et avertissements sont \xE9" "crits dans des fichiers Log\r\n"
          "= 1: Interruption des calculs subsidiaires",
          "= 0: Errori ed avvertimenti saranno scritti in file di log\r\n= 1: Anche con interruzione del calcolo"}},
        {"MaxThreads",
         &hlpMaxThreads,
         {"Maximale Anzahl threads. Sie wird intern begrenzt\r\ndurch die Anzahl verf\xFC" "gbarer CPUs.",
          "Nombre maximum de threads. Il est limit\xE9 int\xE9rieurement\r\npar le nombre de CPU disponibles.",
          "Numero massimo di threads. E' limitato internamente\r\ndal numero di CPU disponibili."}},
        {"DxfMinHeightGnd has one line", &hlpDxfMinHeightGnd, {">= 0: Geb\xE4ude-Minimalh\xF6he", "", ""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int lang = 0; lang < 3; ++lang) {
            if (row.texts[lang].empty())
                continue;
            // Text() picks the language through this global, unlike the index operator used in the
            // other tests.
            gLang = lang;
            EXPECT_EQ(row.row->Text(), row.texts[lang]) << kLanguageNames[lang];
        }
    }
    // The global outlives the test, so it goes back to German for those that run after it. The
    // loop uses EXPECT, not ASSERT, so a mismatch cannot skip this line.
    gLang = 0;
}

// Double blanks inside a line and blanks at its end belong to the text, so tidying them in the
// tables breaks these comparisons.
TEST(ParameterHelp, LinesKeepTheirBlanksAndSpecialCharacters)
{
    std::vector<std::string> lines;
    ASSERT_TRUE(SplitHelp(hlpPlotRelief[0], lines));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], "Achtung: Bei lang laufenden Projekten kann die Datei > 2GByte werden.");
    EXPECT_NE(lines[1].find("(auch  seitliche"), std::string::npos);

    ASSERT_TRUE(SplitHelp(hlpBarrierUsePierce[0], lines));
    ASSERT_EQ(lines.size(), 5u);
    // SplitHelp trims nothing, so the blanks at the end have to match one for one.
    EXPECT_EQ(lines[2], "Bei Einfachhindernissen immer Pierce statt Maekawa.              ");

    ASSERT_TRUE(SplitHelp(hlpAatmOnlyBASIC[0], lines));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "= 1: Im Modus METEO werden die Luftd\xE4mpfungsresultate des ");
    EXPECT_EQ(lines[4], "     Der Parameter AatmMorePrecision ist unwirksam.");

    // The degree sign and the en dash are single Windows-1252 bytes.
    ASSERT_TRUE(SplitHelp(hlpmaxRockReflAngle[0], lines));
    // The two figures in the text agree: 80 * pi / 180 = 1.3963.
    EXPECT_EQ(lines.back(), "Maximalwinkel (Bogenmass) f\xFCr Felsreflexionen (1.3963 entspricht 80\xB0)");
    EXPECT_NE(hlpREFLECTwithMETEO[0].find("und \x96reduktionen"), std::string::npos);
}

// Only a fragment of the German text is looked for, so the wording around it may change freely.
TEST(ParameterHelp, EntriesOfTheOtherProductsExplainTheirKey)
{
    // Their texts are this port's own; each names what its key is about.
    const struct {
        const Alangu* row;
        const char* german;
    } rows[] = {
        {&hlpTerrainTypeGridLarge, "25 m .. 200 m"},
        {&hlpNearSourceRecords, "2000000000"},
        {&hlpAirAttenuationOutput, "'_AirAtt'"},
        {&hlpLineSourcePointsDistSlopeMETEO, "METEO"},
        {&hlpLaneWidth, "Strasse"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.german);
        EXPECT_NE((*row.row)[0].find(row.german), std::string::npos) << (*row.row)[0];
    }
}

} // namespace
