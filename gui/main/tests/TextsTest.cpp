// Texts of the front end as the user reads them, in the three languages: the hint of the
// polygon dialog without coordinates, the stop question of a running calculation and the
// box of a path file that cannot be updated; no row of the front end's table keeps the
// misspellings users reported.
#include <gtest/gtest.h>

#include <string>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"

namespace {

struct RText {
    const char* name;
    const Alangu* row;
    int language;
    const char* text; // Windows-1252, as shown
};

TEST(FrontEndTexts, TheReportedTextsReadAsWritten)
{
    const RText rows[] = {
        {"no coordinates, German", &msg8643, 0,
         "Es sind noch keine Koordinaten definiert worden. Neue Koordinaten erstellen Sie mit dem "
         "Kontextmen\xFC (Rechtsklick): "},
        {"stop question, German", &msg8206a, 0,
         "Die Berechnung l\xE4uft noch. Abbrechen und alle Ihre Programme beenden?"},
        {"stop question, French", &msg8206a, 1, "Le calcul est en cours. L'interrompre et terminer tous ses programmes?"},
        {"stop question, Italian", &msg8206a, 2,
         "Il calcolo \xE8 in corso. Interromperlo e terminare tutti i suoi programmi?"},
        {"path file, German", &msg8464a, 0,
         "Das zuletzt ge\xF6" "ffnete Projekt wird darum nicht gespeichert und beim n\xE4" "chsten Start nicht "
         "vorgeschlagen."},
        {"path file, French", &msg8464a, 1,
         "Le dernier projet ouvert n'est donc pas enregistr\xE9 et ne sera pas propos\xE9 au prochain d\xE9marrage."},
        {"path file, Italian", &msg8464a, 2,
         "L'ultimo progetto aperto non viene quindi memorizzato e non sar\xE0 proposto al prossimo avvio."},
    };
    for (const RText& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ((*row.row)[row.language], row.text);
    }
}

TEST(FrontEndTexts, NoRowKeepsAReportedMisspelling)
{
    const char* const misspellings[] = {"Kordinaten", "Offnen", "alle ihre Programme"};
    for (const MsgRow& row : LanguageGUIRows())
        for (int language = 0; language < 3; ++language)
            for (const char* wrong : misspellings)
                EXPECT_EQ((*row.row)[language].find(wrong), std::string::npos) << row.name << " " << language;
}

} // namespace
