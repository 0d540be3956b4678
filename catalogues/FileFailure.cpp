// The texts of failed file operations and their causes.
#include "catalogues/FileFailure.h"

#include <cerrno>

#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "platform/OwnTables.h"
#include "platform/SharedFiles.h"
#include "platform/TempFiles.h"

// The texts stand in the order German, French, Italian. Those naming an action end in a colon and
// a space, because FileFailureText appends the file's name directly.
const Alangu msgFileFailRemove{"Kann Datei nicht löschen: ",
                               "Erreur de suppression. Fichier: ",
                               "Il file non può essere cancellato: "};
const Alangu msgFileFailMakeFolder{"Kann Verzeichnis nicht erzeugen: ",
                                   "Erreur de création. Répertoire: ",
                                   "La cartella non può essere creata: "};
// The causes from here on are fragments without capital or full stop where grammar allows, because
// FileAndCause puts them in parentheses behind the name.
const Alangu msgFileFailNoSpace{"kein Speicherplatz mehr auf dem Datenträger",
                                "plus d'espace libre sur le support de données",
                                "spazio esaurito sul supporto dati"};
const Alangu msgFileFailNoPermission{"keine Berechtigung",
                                     "accès refusé",
                                     "permesso negato"};
const Alangu msgFileFailReadOnly{"Datenträger nur lesbar",
                                 "support de données en lecture seule",
                                 "supporto dati di sola lettura"};
// This and the next text share one error number, ENOENT; FileFailureCause picks between them by
// the action.
const Alangu msgFileFailNoFolder{"Verzeichnis fehlt",
                                 "le répertoire n'existe pas",
                                 "la cartella non esiste"};
const Alangu msgFileFailNoFile{"Datei fehlt",
                               "le fichier n'existe pas",
                               "il file non esiste"};
const Alangu msgFileFailTooLarge{"Datei zu gross",
                                 "fichier trop grand",
                                 "file troppo grande"};
const Alangu msgFileFailNameTooLong{"Name zu lang",
                                    "nom trop long",
                                    "nome troppo lungo"};
const Alangu msgFileFailIsFolder{"ist ein Verzeichnis",
                                 "c'est un répertoire",
                                 "è una cartella"};
const Alangu msgFileFailDevice{"Ein-/Ausgabefehler des Datenträgers",
                               "erreur d'entrée-sortie du support de données",
                               "errore di input/output del supporto dati"};
const Alangu msgFileFailNotEmpty{"Verzeichnis nicht leer",
                                 "le répertoire n'est pas vide",
                                 "la cartella non è vuota"};
const Alangu msgFileFailBusy{"wird verwendet",
                             "en cours d'utilisation",
                             "in uso"};
// This cause belongs to an error code of the platform layer, not of the C library. FileAndCause
// then names the refused link instead of the file asked for, so the words must fit a link.
const Alangu msgFileFailForeignLink{"Verknüpfung eines anderen Benutzers in einem Verzeichnis, das auch andere "
                                    "beschreiben dürfen; sie wird nicht verfolgt",
                                    "lien d'un autre utilisateur dans un répertoire modifiable par d'autres; il n'est pas suivi",
                                    "collegamento di un altro utente in una cartella modificabile da altri; non viene seguito"};
const Alangu msgFileFailForeignFile{"Datei eines anderen Benutzers in einem Verzeichnis, das auch andere beschreiben "
                                    "dürfen; sie wird nicht beschrieben",
                                    "fichier d'un autre utilisateur dans un répertoire modifiable par d'autres; il n'est "
                                    "pas écrit",
                                    "file di un altro utente in una cartella modificabile da altri; non viene scritto"};
const Alangu msgFileFailTemporaryLost{"das Verzeichnis oder die darin geschriebene Zwischendatei wurde während des "
                                      "Laufs verschoben, ersetzt oder gelöscht",
                                      "le répertoire ou le fichier intermédiaire écrit dedans a été déplacé, remplacé "
                                      "ou supprimé pendant le calcul",
                                      "la cartella o il file intermedio scritto in essa è stato spostato, sostituito o "
                                      "cancellato durante il calcolo"};
// The first %s is the record and the second its owner, in all three languages, since
// ForeignSetRecordText fills them by position. The text ends in the label for a file name, which
// that function does not add itself.
const Alangu msgFileFailForeignSetRecord{
    "Die Datei gehört laut %s, einer Datei des Benutzers %s (keines Ihrer Läufe), zu einem nur teilweise "
    "ersetzten Satz von Dateien. Prüfen Sie die Dateien mit diesem Benutzer, oder lassen Sie jene Datei von ihm "
    "oder vom Administrator entfernen. Datei: ",
    "Selon %s, un fichier de l'utilisateur %s (non d'un de vos calculs), le fichier fait partie d'un ensemble de "
    "fichiers remplacé seulement en partie. Vérifiez les fichiers avec cet utilisateur, ou faites supprimer ce "
    "fichier-là par lui ou par l'administrateur. Fichier: ",
    "Secondo %s, un file dell'utente %s (non di un Suo calcolo), il file fa parte di un insieme di file sostituito "
    "solo in parte. Verifichi i file con questo utente, o faccia cancellare quel file da lui o dall'amministratore. "
    "File: "};
const Alangu msgFileFailNotFolder{"ist kein Verzeichnis",
                                  "n'est pas un répertoire",
                                  "non è una cartella"};
const Alangu msgFileFailLinkLoop{"zu viele Verknüpfungen hintereinander",
                                 "trop de liens successifs",
                                 "troppi collegamenti in successione"};
const Alangu msgFileFailPipe{"eine Pipe, keine Datei",
                             "un tube, pas un fichier",
                             "una pipe, non un file"};
// Used for two findings: the error ENODEV in FileFailureCause and the refusal NotAFile in
// UntrustedCause.
const Alangu msgFileFailNotAFile{"ein Gerät, keine Datei",
                                 "un périphérique, pas un fichier",
                                 "un dispositivo, non un file"};
const Alangu msgFileFailNameTaken{"der Name ist schon vergeben",
                                  "le nom est déjà pris",
                                  "il nome è già occupato"};
// The number is the only clue the user gets for an error without its own text, so each language
// must keep the %d.
const Alangu msgFileFailOther{"Systemfehler %d",
                              "erreur système %d",
                              "errore di sistema %d"};

// The first %s takes the file's name and the second the text from UntrustedCause. As the message
// is a complete one with its own opening and advice, no action text goes before it.
const Alangu msgUntrustedFile{
    "Nicht verwendet: %s (%s). Programme, Bibliotheken, Pfaddateien und Programmtabellen werden nur gestartet, "
    "geladen oder gelesen, wenn sie Ihnen oder dem Administrator (root) gehören und niemand sonst sie oder einen "
    "Ordner auf ihrem Weg ändern darf. Legen Sie die Datei (oder lassen Sie sie vom Administrator legen) in einen "
    "solchen Ordner.",
    "Non utilisé: %s (%s). Les programmes, bibliothèques, fichiers de chemins et tables du programme ne sont "
    "lancés, chargés ou lus que s'ils appartiennent à vous ou à l'administrateur (root) et que personne d'autre ne "
    "peut les modifier, ni un répertoire sur leur chemin. Placez le fichier (ou faites-le placer par "
    "l'administrateur) dans un tel répertoire.",
    "Non usato: %s (%s). Programmi, librerie, file dei percorsi e tabelle del programma vengono avviati, caricati o "
    "letti solo se appartengono a Lei o all'amministratore (root) e nessun altro può modificarli, né una cartella "
    "sul loro percorso. Metta il file (o lo faccia mettere dall'amministratore) in una tale cartella."};
// Takes the same two values as msgUntrustedFile but gives other advice: the file was found beside
// the project's data, so the user is told to remove or replace it rather than move it to a
// protected folder.
const Alangu msgUntrustedBesideFile{
    "Nicht verwendet: %s (%s). Eine Datei, die das Programm unter einem Namen neben den Eingaben des Projekts "
    "findet (ein Raster neben der Bodenbedeckung), wird nur gelesen, wenn sie Ihnen oder dem Administrator (root) "
    "gehört und niemand sonst sie ändern darf. Entfernen Sie die Datei oder ersetzen Sie sie durch Ihre eigene "
    "(oder lassen Sie dies vom Besitzer oder vom Administrator tun), und starten Sie die Berechnung dann neu.",
    "Non utilisé: %s (%s). Un fichier que le programme trouve sous un nom à côté des données du projet (une "
    "grille à côté de la couverture du sol) n'est lu que s'il appartient à vous ou à l'administrateur (root) et "
    "que personne d'autre ne peut le modifier. Supprimez le fichier ou remplacez-le par le vôtre (ou faites-le "
    "faire par son propriétaire ou par l'administrateur), puis relancez le calcul.",
    "Non usato: %s (%s). Un file che il programma trova con un nome accanto ai dati del progetto (una griglia "
    "accanto alla copertura del suolo) viene letto solo se appartiene a Lei o all'amministratore (root) e nessun "
    "altro può modificarlo. Rimuova il file o lo sostituisca con il Suo (o lo faccia fare dal proprietario o "
    "dall'amministratore), poi riavvii il calcolo."};
const Alangu msgUntrustedForeignFile{"die Datei gehört dem Benutzer %s",
                                     "le fichier appartient à l'utilisateur %s",
                                     "il file appartiene all'utente %s"};
const Alangu msgUntrustedOthersWriteFile{"auch andere Benutzer dürfen die Datei ändern",
                                         "d'autres utilisateurs peuvent modifier le fichier",
                                         "anche altri utenti possono modificare il file"};
// The folder comes first and its owner second; a translation that swapped them would still format,
// but with the two names exchanged.
const Alangu msgUntrustedForeignFolder{"der Ordner %s auf ihrem Weg gehört dem Benutzer %s",
                                       "le répertoire %s sur son chemin appartient à l'utilisateur %s",
                                       "la cartella %s sul suo percorso appartiene all'utente %s"};
const Alangu msgUntrustedOthersWriteFolder{"im Ordner %s auf ihrem Weg dürfen auch andere Benutzer schreiben",
                                           "d'autres utilisateurs peuvent écrire dans le répertoire %s sur son chemin",
                                           "anche altri utenti possono scrivere nella cartella %s sul suo percorso"};
const Alangu msgUntrustedNoWay{"ihr Weg kann nicht geprüft werden",
                               "son chemin ne peut pas être vérifié",
                               "il suo percorso non può essere verificato"};

// Turns an error number into a cause in the user's language, or into an empty text for 0, which
// FileAndCause takes as a sign to leave out the parentheses. The action matters for ENOENT alone.
std::string FileFailureCause(FileAction action, int error)
{
    // System error numbers and the platform layer's own codes share this switch, so those codes
    // must differ from every errno value listed here; a clash would not compile.
    switch (error) {
    case 0:
        return {};
    // A full disk and an exhausted quota look the same to the user, as neither leaves room to
    // write.
    case ENOSPC:
    case EDQUOT:
        return msgFileFailNoSpace.Text();
    case EACCES:
    case EPERM:
        return msgFileFailNoPermission.Text();
    case EROFS:
        return msgFileFailReadOnly.Text();
    case ENOTDIR:
        // A file stands where the name needs a folder: "missing" would send the user looking
        // for a folder while the file in its way is what must go.
        return msgFileFailNotFolder.Text();
    case ELOOP:
        return msgFileFailLinkLoop.Text();
    case platform::kForeignLinkError:
        return msgFileFailForeignLink.Text();
    case platform::kForeignFileError:
        return msgFileFailForeignFile.Text();
    case platform::kTemporaryLostError:
        return msgFileFailTemporaryLost.Text();
    // The number does not say which rule the table broke. That comes from
    // platform::LastRefusedTable(), so this text depends on state outside the arguments and should
    // be built before anything can change that state.
    case platform::kUntrustedTableError:
        return UntrustedCause(platform::LastRefusedTable());
    case ENOENT:
        // A file is made in a folder that must be there; a file read or removed is the one missing.
        return action == FileAction::Write || action == FileAction::MakeFolder || action == FileAction::RemoveFolder
            ? msgFileFailNoFolder.Text()
            : msgFileFailNoFile.Text();
    case EFBIG:
        return msgFileFailTooLarge.Text();
    case ENAMETOOLONG:
        return msgFileFailNameTooLong.Text();
    case EISDIR:
        return msgFileFailIsFolder.Text();
    case EIO:
        return msgFileFailDevice.Text();
    case ENOTEMPTY:
        return msgFileFailNotEmpty.Text();
    // ETXTBSY is reported when a program file being executed is to be written, which for the user
    // is also a file in use.
    case EBUSY:
    case ETXTBSY:
        return msgFileFailBusy.Text();
    // ESPIPE is the error of a seek on something that has no position, as a pipe has none, hence
    // the text about a pipe rather than about seeking.
    case ESPIPE:
        return msgFileFailPipe.Text();
    case ENODEV:
        // A device under a file's name: no text of the C library's about drivers, but what
        // stands there instead of the file.
        return msgFileFailNotAFile.Text();
    case EEXIST:
        // A file that must be new (a temporary, a record) finds its name taken by another entry.
        return msgFileFailNameTaken.Text();
    // Any other number is shown as it is: with error 22 the German text reads "Systemfehler 22".
    default:
        return Format(msgFileFailOther, {error});
    }
}

std::string FileFailureText(FileAction action, const std::string& name, int error)
{
    // A table another user can have put there is refused in the words of every file the
    // programs do not trust: whose it is, and what to do.
    if (error == platform::kUntrustedTableError) {
        return FileAndCause(action, name, error);
    }
    std::string text;
    // There is no default, so an action added to FileAction needs a case here; without one the
    // message would begin with the bare file name.
    switch (action) {
    case FileAction::Read:
        text = msgReadErr.Text();
        break;
    case FileAction::Write:
        text = msgWriteErr.Text();
        break;
    case FileAction::Remove:
        text = msgFileFailRemove.Text();
        break;
    case FileAction::MakeFolder:
        text = msgFileFailMakeFolder.Text();
        break;
    case FileAction::RemoveFolder:
        // For removing a folder the opening words come from another catalogue, which is why no
        // such text stands among those above and none is listed in FileFailureRows.
        text = msg4309.Text();
        break;
    }
    return text + FileAndCause(action, name, error);
}

// Gives the name with its cause in parentheses but without the action, for use inside a longer
// text. For error 0 only the name remains.
std::string FileAndCause(FileAction action, const std::string& name, int error)
{
    // A file written under a temporary name is named as the user knows it; a name refused at
    // another user's link on its way names that link, which is what the user must look at
    // (the file asked for may lie well below it, or be the link itself).
    if (error == platform::kUntrustedTableError) {
        return UntrustedFileText(name, platform::LastRefusedTable());
    }
    // The entry replaces the name only for kForeignLinkError and only if it is not empty. With any
    // other error it is ignored, whatever it holds, and the name goes through
    // FinalNameOfTemporary.
    const std::string& link = platform::LastRefusedEntry();
    std::string text = error == platform::kForeignLinkError && !link.empty() ? link : platform::FinalNameOfTemporary(name);
    const std::string cause = FileFailureCause(action, error);
    if (!cause.empty()) {
        text += " (" + cause + ")";
    }
    return text;
}

// Words the reason of a refusal, as a fragment for the second %s of the two long messages. Owner
// and Entry are read only in the cases whose text shows them, so the other cases do not need them
// filled.
std::string UntrustedCause(const platform::RUntrusted& refused)
{
    switch (refused.Why) {
    case platform::EUntrusted::None:
        return {};
    case platform::EUntrusted::NoWay:
        return msgUntrustedNoWay.Text();
    case platform::EUntrusted::NotAFile:
        return msgFileFailNotAFile.Text();
    case platform::EUntrusted::ForeignFile:
        return Format(msgUntrustedForeignFile, {platform::OwnerName(refused.Owner)});
    case platform::EUntrusted::OthersWriteFile:
        return msgUntrustedOthersWriteFile.Text();
    case platform::EUntrusted::ForeignFolder:
        // The values follow the order of the placeholders: the folder, then the name of its owner.
        return Format(msgUntrustedForeignFolder, {refused.Entry, platform::OwnerName(refused.Owner)});
    case platform::EUntrusted::OthersWriteFolder:
        return Format(msgUntrustedOthersWriteFolder, {refused.Entry});
    }
    // Reached only if Why holds none of the listed values. As the switch has no default, a
    // compiler that checks enumerations can point out a reason added without a text.
    return {};
}

// A refusal that tests false means nothing was refused and gives an empty text, so a caller can
// pass on the result of a check and look at whether the text is empty.
std::string UntrustedFileText(const std::string& name, const platform::RUntrusted& refused)
{
    if (!refused) {
        return {};
    }
    return Format(msgUntrustedFile, {name, UntrustedCause(refused)});
}

// Works as UntrustedFileText does, with the same cause and the same empty text without a refusal;
// only the advice differs. Which of the two to call depends on how the file was found, and that
// the caller must know.
std::string UntrustedBesideFileText(const std::string& name, const platform::RUntrusted& refused)
{
    if (!refused) {
        return {};
    }
    return Format(msgUntrustedBesideFile, {name, UntrustedCause(refused)});
}

// The owner arrives as a numeric user id and is turned into a name for the message. The caller has
// to append the affected file's name, because the text ends in its label.
std::string ForeignSetRecordText(const std::string& record, uid_t owner)
{
    return Format(msgFileFailForeignSetRecord, {record, platform::OwnerName(owner)});
}

// Lists every text defined in this file under its own name, so a text added above needs a row here
// too. Texts borrowed from other catalogues, such as msgReadErr, are left out.
const std::vector<MsgRow>& FileFailureRows()
{
    // Built once, at the first call, and shared by all later ones. The rows hold addresses of
    // constants at namespace scope, which stay valid for callers that keep the reference.
    static const std::vector<MsgRow> rows{
        {"msgFileFailRemove", &msgFileFailRemove},
        {"msgFileFailMakeFolder", &msgFileFailMakeFolder},
        {"msgFileFailNoSpace", &msgFileFailNoSpace},
        {"msgFileFailNoPermission", &msgFileFailNoPermission},
        {"msgFileFailReadOnly", &msgFileFailReadOnly},
        {"msgFileFailNoFolder", &msgFileFailNoFolder},
        {"msgFileFailNoFile", &msgFileFailNoFile},
        {"msgFileFailTooLarge", &msgFileFailTooLarge},
        {"msgFileFailNameTooLong", &msgFileFailNameTooLong},
        {"msgFileFailIsFolder", &msgFileFailIsFolder},
        {"msgFileFailDevice", &msgFileFailDevice},
        {"msgFileFailNotEmpty", &msgFileFailNotEmpty},
        {"msgFileFailBusy", &msgFileFailBusy},
        {"msgFileFailForeignLink", &msgFileFailForeignLink},
        {"msgFileFailForeignFile", &msgFileFailForeignFile},
        {"msgFileFailTemporaryLost", &msgFileFailTemporaryLost},
        {"msgFileFailForeignSetRecord", &msgFileFailForeignSetRecord},
        {"msgFileFailNotFolder", &msgFileFailNotFolder},
        {"msgFileFailLinkLoop", &msgFileFailLinkLoop},
        {"msgFileFailPipe", &msgFileFailPipe},
        {"msgFileFailNotAFile", &msgFileFailNotAFile},
        {"msgFileFailNameTaken", &msgFileFailNameTaken},
        {"msgFileFailOther", &msgFileFailOther},
        {"msgUntrustedFile", &msgUntrustedFile},
        {"msgUntrustedBesideFile", &msgUntrustedBesideFile},
        {"msgUntrustedForeignFile", &msgUntrustedForeignFile},
        {"msgUntrustedOthersWriteFile", &msgUntrustedOthersWriteFile},
        {"msgUntrustedForeignFolder", &msgUntrustedForeignFolder},
        {"msgUntrustedOthersWriteFolder", &msgUntrustedOthersWriteFolder},
        {"msgUntrustedNoWay", &msgUntrustedNoWay},
    };
    return rows;
}
