// The path file's output and log folders named in the run's language, the key beside them.
#include "catalogues/PathKeyNames.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogues/LanguageCommon.h"
#include "catalogues/tests/support/TableChecks.h"

namespace path_key_names_test {

class PathKeyNamesTest : public test_support::GermanAfterEachTest {};

TEST_F(PathKeyNamesTest, EveryRowHasItsThreeTextsAndItsPlaceholders)
{
    for (const MsgRow& row : PathKeyNameRows()) {
        SCOPED_TRACE(row.name);
        test_support::ExpectConvertedTexts(row);
        test_support::ExpectPlaceholdersAgree(row);
    }
}

TEST_F(PathKeyNamesTest, AFolderThatCannotBeMadeIsNamedInTheRunsLanguageWithItsKey)
{
    struct Row {
        const char* key;
        int lang;
        std::string text;
    };
    const Row rows[] = {
        {"Logdateipfad", 0, "Logdateipfad konnte nicht erstellt werden: "},
        {"Logdateipfad", 1, "Le r\xE9pertoire des fichiers journaux (Logdateipfad) ne peut pas \xEAtre cr\xE9\xE9: "},
        {"Logdateipfad", 2, "Non \xE8 stato possibile creare la cartella dei file di log (Logdateipfad): "},
        {"outwaldpfad", 2, "Non \xE8 stato possibile creare la cartella dei risultati del bosco (OutWaldPfad): "},
        // A key of no such folder keeps the line as it always was.
        {"Sonderpfad", 2, "Sonderpfad" + msg1108[2]},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + std::to_string(row.lang));
        gLang = row.lang;
        EXPECT_EQ(PathKeyFolderNotMade(row.key), row.text);
    }
}

} // namespace path_key_names_test
