// The text of a failed file operation: what failed, the name and the cause, in the three
// languages, never the C library's English.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "catalogues/tests/support/TableChecks.h"
#include "platform/SharedFiles.h"

namespace {

class FileFailureTest : public test_support::GermanAfterEachTest {};

TEST_F(FileFailureTest, EveryRowHasItsThreeTexts)
{
    for (const MsgRow& row : FileFailureRows()) {
        SCOPED_TRACE(row.name);
        test_support::ExpectConvertedTexts(row);
    }
}

// Each cause by its error number, for writing, in the three languages (texts as the rows
// hold them, Windows-1252).
TEST_F(FileFailureTest, WriteNamesTheFileAndTheCauseInTheRunsLanguage)
{
    struct Case {
        int error;
        const char* texts[3];
    };
    const Case cases[] = {
        {ENOSPC, {"kein Speicherplatz mehr auf dem Datentr\xE4ger", "plus d'espace libre sur le support de donn\xE9" "es",
                  "spazio esaurito sul supporto dati"}},
        {EDQUOT, {"kein Speicherplatz mehr auf dem Datentr\xE4ger", "plus d'espace libre sur le support de donn\xE9" "es",
                  "spazio esaurito sul supporto dati"}},
        {EACCES, {"keine Berechtigung", "acc\xE8s refus\xE9", "permesso negato"}},
        {EPERM, {"keine Berechtigung", "acc\xE8s refus\xE9", "permesso negato"}},
        {EROFS, {"Datentr\xE4ger nur lesbar", "support de donn\xE9" "es en lecture seule", "supporto dati di sola lettura"}},
        {ENOENT, {"Verzeichnis fehlt", "le r\xE9pertoire n'existe pas", "la cartella non esiste"}},
        {ENOTDIR, {"ist kein Verzeichnis", "n'est pas un r\xE9pertoire", "non \xE8 una cartella"}},
        {ELOOP, {"zu viele Verkn\xFCpfungen hintereinander", "trop de liens successifs",
                 "troppi collegamenti in successione"}},
        {EIO, {"Ein-/Ausgabefehler des Datentr\xE4gers", "erreur d'entr\xE9" "e-sortie du support de donn\xE9" "es",
               "errore di input/output del supporto dati"}},
        // A device under a file's name, and the name of a file that must be new taken: each
        // has words of its own, not the system's number.
        {ENODEV, {"ein Ger\xE4t, keine Datei", "un p\xE9riph\xE9rique, pas un fichier", "un dispositivo, non un file"}},
        {EEXIST, {"der Name ist schon vergeben", "le nom est d\xE9j\xE0 pris", "il nome \xE8 gi\xE0 occupato"}},
        {EXDEV, {"Systemfehler 18", "erreur syst\xE8me 18", "errore di sistema 18"}},
    };
    const std::string name = "/daten/Ausgabe/Schiessanlage_Day.wld";
    for (const Case& c : cases) {
        for (int lang = 0; lang < 3; ++lang) {
            gLang = lang;
            SCOPED_TRACE(std::to_string(c.error) + " " + std::to_string(lang));
            const std::string text = FileFailureText(FileAction::Write, name, c.error);
            EXPECT_EQ(text, msgWriteErr[lang] + name + " (" + c.texts[lang] + ")");
            EXPECT_EQ(text.find(std::strerror(c.error)), std::string::npos);
        }
    }
}

// A missing name is the folder for what is to be made there, the file for what is read or removed.
TEST_F(FileFailureTest, EachActionHasItsOwnBeginning)
{
    gLang = 1;
    const std::string name = "/d/a.wlp";
    EXPECT_EQ(FileFailureText(FileAction::Read, name, ENOENT), msgReadErr[1] + name + " (le fichier n'existe pas)");
    EXPECT_EQ(FileFailureText(FileAction::Remove, name, ENOENT),
              "Erreur de suppression. Fichier: " + name + " (le fichier n'existe pas)");
    EXPECT_EQ(FileFailureText(FileAction::MakeFolder, name, ENOENT),
              "Erreur de cr\xE9" "ation. R\xE9pertoire: " + name + " (le r\xE9pertoire n'existe pas)");
    EXPECT_EQ(FileFailureText(FileAction::RemoveFolder, name, ENOTEMPTY),
              msg4309[1] + name + " (le r\xE9pertoire n'est pas vide)");
    // A result written under its temporary is named by its own name.
    EXPECT_EQ(FileFailureText(FileAction::Write, "/d/Out/Schiessanlage_Eve.wlt.~quarvel4194304.part", ENOSPC),
              msgWriteErr[1] + "/d/Out/Schiessanlage_Eve.wlt (plus d'espace libre sur le support de donn\xE9" "es)");
    EXPECT_EQ(FileFailureText(FileAction::Write, "/d/Plan.~quarvel.part", 0), msgWriteErr[1] + "/d/Plan.~quarvel.part");
    // Without an error number the text has no cause.
    EXPECT_EQ(FileFailureText(FileAction::Write, name, 0), msgWriteErr[1] + name);
}

// A name refused at another user's link names that link, the last one refused, with its own
// cause (the error number is none of the system's, so no "Systemfehler" and no number).
TEST_F(FileFailureTest, AForeignLinkIsNamedWithItsOwnCause)
{
    gLang = 0;
    const std::string name = "/d/Ausgabe/Resultate/Schiessanlage_LAE_Eve.wlm";
    EXPECT_EQ(FileFailureCause(FileAction::Write, platform::kForeignLinkError), msgFileFailForeignLink.Text());
    for (int lang = 0; lang < 3; ++lang) {
        gLang = lang;
        const std::string text = FileFailureText(FileAction::MakeFolder, name, platform::kForeignLinkError);
        EXPECT_NE(text.find(msgFileFailForeignLink[lang]), std::string::npos) << text;
        EXPECT_EQ(text.find(std::to_string(platform::kForeignLinkError)), std::string::npos) << text;
    }
}

} // namespace
