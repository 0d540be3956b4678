// The folders of the path file's keys in three languages.
#include "catalogues/PathKeyNames.h"

#include <string_view>

#include "base/TextRules.h"
#include "catalogues/LanguageCommon.h"

namespace {

// German is the key itself: the German lines stay as they were.
const Alangu msgPathKeyLog{"Logdateipfad", "répertoire des fichiers journaux (Logdateipfad)",
                           "cartella dei file di log (Logdateipfad)"};
const Alangu msgPathKeyErr{"Errdateipfad", "répertoire des fichiers d'erreur (Errdateipfad)",
                           "cartella dei file di errore (Errdateipfad)"};
const Alangu msgPathKeyStatus{"Statusdateipfad", "répertoire des fichiers d'état (Statusdateipfad)",
                              "cartella dei file di stato (Statusdateipfad)"};
const Alangu msgPathKeyPlot{"Plotpfad", "répertoire des graphiques (Plotpfad)", "cartella dei grafici (Plotpfad)"};
const Alangu msgPathKeyDetails{"OutDetailsPfad", "répertoire des résultats détaillés (OutDetailsPfad)",
                               "cartella dei risultati dettagliati (OutDetailsPfad)"};
const Alangu msgPathKeyBasic{"OutBasicPfad", "répertoire des résultats de base (OutBasicPfad)",
                             "cartella dei risultati di base (OutBasicPfad)"};
const Alangu msgPathKeyMeteo{"OutMeteoPfad", "répertoire des résultats météo (OutMeteoPfad)",
                             "cartella dei risultati meteo (OutMeteoPfad)"};
const Alangu msgPathKeyReflect{"OutReflePfad", "répertoire des résultats de réflexion (OutReflePfad)",
                               "cartella dei risultati di riflessione (OutReflePfad)"};
const Alangu msgPathKeyForest{"OutWaldPfad", "répertoire des résultats de forêt (OutWaldPfad)",
                              "cartella dei risultati del bosco (OutWaldPfad)"};
// The folder named first in French and Italian, as these languages put it.
const Alangu msgPathKeyNotMade{"%s konnte nicht erstellt werden: ", "Le %s ne peut pas être créé: ",
                               "Non è stato possibile creare la %s: "};

// Ties a key of the path file to its message. The pointer refers to one of the constants above, so
// a row owns nothing.
struct RKeyRow {
    std::string_view key;
    const Alangu* folder;
};

// A new folder needs a row here besides its message constant and its row in PathKeyNameRows;
// without this one FolderRow finds nothing and the key is shown bare.
const RKeyRow kKeys[] = {
    {"Logdateipfad", &msgPathKeyLog},       {"Errdateipfad", &msgPathKeyErr},
    {"Statusdateipfad", &msgPathKeyStatus}, {"Plotpfad", &msgPathKeyPlot},
    {"OutDetailsPfad", &msgPathKeyDetails}, {"OutBasicPfad", &msgPathKeyBasic},
    {"OutMeteoPfad", &msgPathKeyMeteo},     {"OutReflePfad", &msgPathKeyReflect},
    {"OutWaldPfad", &msgPathKeyForest},
};

// Searches the table from the top and gives the first match. Null means that the key names no
// known folder, and both callers use that to pick their fallback.
const Alangu* FolderRow(const std::string& key)
{
    for (const RKeyRow& row : kKeys) {
        if (SameKey(row.key, key)) {
            return row.folder;
        }
    }
    return nullptr;
}

} // namespace

// In French "Plotpfad" gives "répertoire des graphiques (Plotpfad)"; a key without a row comes
// back unchanged, in any language.
std::string PathKeyFolderName(const std::string& key)
{
    const Alangu* row = FolderRow(key);
    return row != nullptr ? row->Text() : key;
}

std::string PathKeyFolderNotMade(const std::string& key)
{
    // A key of no known folder keeps the German form of the line.
    if (FolderRow(key) == nullptr) {
        // The key and msg1108 are simply joined, so msg1108 has to bring its own leading blank.
        return key + msg1108.Text();
    }
    // The folder name takes the place of %s: "Plotpfad" gives "Plotpfad konnte nicht erstellt
    // werden: " in German and "Le répertoire des graphiques (Plotpfad) ne peut pas être créé: " in
    // French. The line ends in a blank so that a cause can follow.
    return Format(msgPathKeyNotMade, {PathKeyFolderName(key)});
}

const std::vector<MsgRow>& PathKeyNameRows()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The sentence msgPathKeyNotMade is listed too, although kKeys leaves it out because it
    // names no folder.
    static const std::vector<MsgRow> rows{
        {"msgPathKeyLog", &msgPathKeyLog},         {"msgPathKeyErr", &msgPathKeyErr},
        {"msgPathKeyStatus", &msgPathKeyStatus},   {"msgPathKeyPlot", &msgPathKeyPlot},
        {"msgPathKeyDetails", &msgPathKeyDetails}, {"msgPathKeyBasic", &msgPathKeyBasic},
        {"msgPathKeyMeteo", &msgPathKeyMeteo},     {"msgPathKeyReflect", &msgPathKeyReflect},
        {"msgPathKeyForest", &msgPathKeyForest},   {"msgPathKeyNotMade", &msgPathKeyNotMade},
    };
    return rows;
}
