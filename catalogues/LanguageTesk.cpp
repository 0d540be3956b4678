// Texts of the shooting-noise messages, as UTF-8 literals that Alangu turns into
// Windows-1252 during static initialisation. Blanks inside and at the end of a text are part of
// it: labels, box lines and the syntax help line up their values, frames and "=" signs with them.
#include "catalogues/LanguageTesk.h"

#include <cstdlib>

// Column titles of the combined outputs, always written in German.
const Alangu msgArm{"Waffe",
                    "Arme",
                    "Arma"};
// The three literals stand in the order German, French, Italian, which the other rows keep too.
// The compiler sees three equal string arguments, so swapping two of them compiles without
// complaint and shows up only as a text in the wrong language.
const Alangu msgElevation{"Elevation",
                          "Élévation",
                          "Elevazione"};

// Weapon database reader.
const Alangu msg4000{"Konnte Zeile nicht lesen, fehlt END?",
                     "Impossible de lire la ligne, END manque-t-il?",
                     "Impossibile leggere la riga, manca END?"};
// A complete short text without placeholder or trailing blank. It names neither weapon nor field,
// so whatever reports it has to supply that context itself.
const Alangu msg4001{"Keine Zahl",
                     "Pas un nombre",
                     "Non è un numero"};
// Ends in a colon and a blank because the file name is appended to the text and not formatted into
// it. Dropping the blank in one language would glue the name to the colon there.
const Alangu msg4002{"Waffendatei nicht gefunden: ",
                     "Fichier des armes introuvable: ",
                     "File delle armi non trovato: "};
// The sentence stops after "aber: " so that the text read in place of CAT-NR can follow. CAT-NR is
// a field name and therefore stays the same in the three languages.
const Alangu msg4003{"Waffendatenbank-Feld CAT-NR erwartet, aber: ",
                     "Champ CAT-NR attendu dans la base de données des armes, mais: ",
                     "Campo CAT-NR atteso nella banca dati delle armi, ma: "};
// Takes four strings: the expected field, the field before it, what was read, and the weapon. The
// translations keep this order. Since the four have the same type, exchanging two arguments or two
// places in a sentence gives a plausible but false message that no type check catches.
const Alangu msg4004{"Waffendatenbank-Feld %s erwartet nach %s, aber eingelesen: %s. Waffe: %s.",
                     "Champ %s de la base de données des armes attendu après %s, mais lu: %s. Arme: %s.",
                     "Campo %s della banca dati delle armi atteso dopo %s, ma letto: %s. Arma: %s."};
// The permitted values 0, 1 and 2 are spelled out in the text, and the single %s is the weapon. If
// the range of BALV grows, the three literals have to be edited by hand; nothing here derives them
// from the check.
const Alangu msg4005{"Im Waffendatenbank-Feld BALV Wert 0, 1, oder 2 erwartet. Waffe: %s.",
                     "Valeur 0, 1 ou 2 attendue dans le champ BALV de la base de données des armes. Arme: %s.",
                     "Valore 0, 1 o 2 atteso nel campo BALV della banca dati delle armi. Arma: %s."};
// Takes the field first and the weapon second. The text closes with a full stop and a blank, so
// another sentence can be joined directly behind it.
const Alangu msg4006{"Waffendatenbank: Längentest für Feld %s ist durchgefallen bei Waffe %s. ",
                     "Base de données des armes: le test de longueur du champ %s a échoué pour l'arme %s. ",
                     "Banca dati delle armi: il test di lunghezza del campo %s è fallito per l'arma %s. "};
// The weapon is the one argument. The 1kHz in the text is literal: the message speaks of a test at
// this one frequency that shows whether the database and the frequency tables run in step. The
// class name at the start is not translated.
const Alangu msg4007{"CTeskDatabase: Test auf 1kHz ist misslungen bei Waffe %s. Waffendatenbankfrequenz und Frequenztabellen laufen verschieden, was fatal ist.",
                     "CTeskDatabase: le test à 1kHz a échoué pour l'arme %s. Les fréquences de la base de données des armes et les tables de fréquences divergent, ce qui est fatal.",
                     "CTeskDatabase: il test a 1kHz è fallito per l'arma %s. Le frequenze della banca dati delle armi e le tabelle delle frequenze divergono, il che è fatale."};

// One source-receiver pair of the weapon source: moved receiver, ray and section captions,.
const Alangu msg4008{"WARN: Empfangspunkt liegt auf Quellenpunkt, um 1 cm verschoben: ",
                     "AVERT: Le récepteur se trouve sur le point source, déplacé de 1 cm: ",
                     "ATTENZIONE: il recettore si trova sul punto sorgente, spostato di 1 cm: "};
// First of three captions for rays, one per kind of bang: muzzle blast here, then projectile and
// detonation. The nouns are the ones used in msg4126 to msg4128, so a changed term should be
// changed in both places to keep the outputs consistent.
const Alangu msg4009{"Strahlen Mündungsknall",
                     "Rayons détonation de bouche",
                     "Raggi detonazione di bocca"};
// In Italian the term is "onda balistica" and not a "detonazione", as in msg4127. The abbreviation
// OB in msg4122 and msg4226 depends on this wording.
const Alangu msg4010{"Strahlen Geschossknall",
                     "Rayons détonation du projectile",
                     "Raggi onda balistica"};
const Alangu msg4011{"Strahlen Detonation",
                     "Rayons détonation",
                     "Raggi detonazione"};
// Caption of the terrain section with buildings; msg4013 is its counterpart without them. Vtopo,
// SaveVtopo and LateralScreening2() are identifiers, left untranslated so that a reader of the
// output can find the same names in the code.
const Alangu msg4012{"Geländeschnitt inkl. Bauten (Vtopo, vor LateralScreening2())",
                     "Coupe du terrain avec bâtiments (Vtopo, avant LateralScreening2())",
                     "Sezione del terreno con edifici (Vtopo, prima di LateralScreening2())"};
const Alangu msg4013{"Geländeschnitt ohne Bauten (SaveVtopo vor LateralScreening2())",
                     "Coupe du terrain sans bâtiments (SaveVtopo avant LateralScreening2())",
                     "Sezione del terreno senza edifici (SaveVtopo prima di LateralScreening2())"};
// This caption and the two after it are numbered 1 to 3 in the text itself and are identical in
// the three languages. A stage put in between would mean renumbering the literals, since no
// counter is formatted in.
const Alangu msg4014{"1. CalcWlaResult",
                     "1. CalcWlaResult",
                     "1. CalcWlaResult"};
const Alangu msg4015{"2. AfterCalcWlaResult",
                     "2. AfterCalcWlaResult",
                     "2. AfterCalcWlaResult"};
const Alangu msg4016{"3. ProcessAndAppendResults",
                     "3. ProcessAndAppendResults",
                     "3. ProcessAndAppendResults"};

// Ballistics library binding. msg4017-msg4019 form the box written when the library is missing.
const Alangu msg4017{"///////////////////////////////////////////////////////////////////////////////////////////////////////////////////////////////////////////",
                     "//////////////////////////////////////////////////////////////////////////////////////////////////////////////////////////////////////////////////////",
                     "////////////////////////////////////////////////////////////////////////////////////////////////////////////////////////////////////////////"};
// Blank line of the box. Its width has to equal that of the frame row msg4017 and the text row
// msg4019 in the same language; widths may differ between languages, because one box is written in
// one language.
const Alangu msg4018{"///                                                                                                                                     ///",
                     "///                                                                                                                                                ///",
                     "///                                                                                                                                      ///"};
// This text row sets the width of the box: 139 characters in German, 150 in French, 140 in
// Italian, counting the blanks before the closing slashes. Count characters and not bytes: "ö" or
// "é" takes two bytes in this UTF-8 source but one in Windows-1252, so a byte count would leave
// the frame too wide.
const Alangu msg4019{"/// Ohne Ballistik DLL. Es können nur Waffen verwendet werden, für die eine angenäherte Flugbahn berechnet werden kann (zivile Waffen). ///",
                     "/// Sans DLL balistique. Seules les armes dont la trajectoire peut être calculée de manière approximative peuvent être utilisées (armes civiles).  ///",
                     "/// Senza DLL balistica. Si possono usare soltanto armi per le quali si può calcolare una traiettoria approssimativa (armi civili).      ///"};
// Covers the half-way case: the library was loaded, but at least one function in it was not. The
// library name is appended after "DLL: ". The case without a loaded library has its own text,
// msg4021.
const Alangu msg4020{"Ballistik DLL wurde geladen aber eine oder mehrere Funktionen konnten nicht geladen werden. DLL: ",
                     "La DLL balistique a été chargée mais une ou plusieurs fonctions n'ont pas pu être chargées. DLL: ",
                     "La DLL balistica è stata caricata ma una o più funzioni non hanno potuto essere caricate. DLL: "};
const Alangu msg4021{"Keine Ballistik DLL geladen!",
                     "Aucune DLL balistique chargée!",
                     "Nessuna DLL balistica caricata!"};

// Kernel console driver: aborts, boxes.
const Alangu msg4022{"Abbruch, falscher Arbeitsmodus.",
                     "Abandon, mode de travail erroné.",
                     "Interruzione, modalità di lavoro errata."};
// Abort requested by the user, in contrast to msg4022, where the run ends because of a wrong
// working mode. Keeping the two texts apart lets a reader of the log tell a deliberate stop from a
// wrong call.
const Alangu msg4023{"Abbruch. Die Berechnung wurde vom Benutzer abgebrochen.",
                     "Abandon. Le calcul a été interrompu par l'utilisateur.",
                     "Interruzione. Il calcolo è stato interrotto dall'utente."};
// Frame of the box made of msg4024 to msg4029. The German and French rows are 58 characters wide
// and the Italian ones 66, because the Italian warning is longer. A row that is changed must be
// padded back to the width of its own language.
const Alangu msg4024{"+--------------------------------------------------------+",
                     "+--------------------------------------------------------+",
                     "+----------------------------------------------------------------+"};
const Alangu msg4025{"|                                                        |",
                     "|                                                        |",
                     "|                                                                |"};
// First half of a sentence that runs on in msg4027. In German even the word is divided, "Ausgabe-"
// here and "verzeichnis" there, so the two rows make sense only when written directly one after
// the other.
const Alangu msg4026{"|    WARN: Projekt sofort stoppen und im Ausgabe-        |",
                     "|    AVERT: Arrêter immédiatement le projet et effacer   |",
                     "|    ATTENZIONE: fermare subito il progetto e cancellare         |"};
// Second half of the sentence begun in msg4026. The deeper indent sets it off as a continuation,
// and the blanks before the closing bar shrink by the same amount, so that the row keeps the width
// of the box.
const Alangu msg4027{"|          verzeichnis alle Dateien entfernen!           |",
                     "|           tous les fichiers du répertoire de sortie!   |",
                     "|                tutti i file nella cartella di output!          |"};
// Names the first of two file patterns. The three blanks before *.DAT belong to the layout: the
// pattern starts in column 30 in German, 33 in French and 35 in Italian, and msg4029 repeats that
// column.
const Alangu msg4028{"|          Mindestens alle   *.DAT                       |",
                     "|           Au moins tous les   *.DAT                    |",
                     "|                Almeno tutti i   *.DAT                          |"};
// Holds nothing but the second pattern, indented so that *.NDX stands exactly below *.DAT of
// msg4028 in the same language. Rewording msg4028 moves its pattern, and the blanks here must then
// move with it.
const Alangu msg4029{"|                            *.NDX                       |",
                     "|                               *.NDX                    |",
                     "|                                 *.NDX                          |"};
// The warning of the box msg4026 to msg4029 as a single running text without frame or padding. A
// change to the instruction or to the file patterns has to be made in both forms.
const Alangu msg4030{"WARN: Projekt sofort stoppen und im Ausgabeverzeichnis alle Dateien entfernen! Mindestens alle *.DAT und *.NDX.",
                     "AVERT: Arrêter immédiatement le projet et effacer tous les fichiers du répertoire de sortie! Au moins tous les *.DAT et *.NDX.",
                     "ATTENZIONE: fermare subito il progetto e cancellare tutti i file nella cartella di output! Almeno tutti i *.DAT e *.NDX."};
// States the minimum input for the terrain: one of the two maps is enough, both are allowed.
// 'TopoFein' and 'TopoGrob' are field names of the project and stay German in the translations,
// since a user has to find them there.
const Alangu msg4031{"Abbruch. Mindestens eines der beiden Felder 'TopoFein' oder 'TopoGrob' muss gefüllt sein.",
                     "Abandon. Au moins un des deux champs 'TopoFein' ou 'TopoGrob' doit être rempli.",
                     "Interruzione. Almeno uno dei due campi 'TopoFein' o 'TopoGrob' deve essere compilato."};
// The trailing "... " leaves the line open, so that an outcome can be written behind it. The same
// form is used for the other reading steps, such as msg4033, msg4038 and msg4040 to msg4043.
const Alangu msg4032{"Landkarte (Topo)... ",
                     "Carte (Topo)... ",
                     "Carta (Topo)... "};
const Alangu msg4033{"Landkarte (TopoGrob)... ",
                     "Carte (TopoGrob)... ",
                     "Carta (TopoGrob)... "};
// First of three conditions that apply when both maps are given: equal lower left corners.
// Together with the limits for the north edge (msg4035) and the east edge (msg4036) it means that
// the coarse map has to cover the whole fine map.
const Alangu msg4034{"Abbruch. Die linken unteren Kartenecken beider Karten in 'TopoFein' und 'TopoGrob' stimmen nicht überein.",
                     "Abandon. Les coins inférieurs gauches des deux cartes dans 'TopoFein' et 'TopoGrob' ne concordent pas.",
                     "Interruzione. Gli angoli inferiori sinistri delle due carte in 'TopoFein' e 'TopoGrob' non coincidono."};
// The number is how far the coarse north edge lies south of the fine one, in metres with two
// decimals, and the sentence expects it to be positive. Example: fine edge at 200000, coarse edge
// at 199950, reported as 50.00 m. A negative difference would contradict the wording "südlich".
const Alangu msg4035{"Abbruch. Der Nordrand der groben Karte in TopoGrob darf nicht südlich des Nordrandes der feinen Karte in TopoFein liegen. Er liegt %0.2f m südlich.",
                     "Abandon. Le bord nord de la carte grossière dans TopoGrob ne doit pas se trouver au sud du bord nord de la carte fine dans TopoFein. Il se trouve %0.2f m plus au sud.",
                     "Interruzione. Il bordo nord della carta grossolana in TopoGrob non deve trovarsi a sud del bordo nord della carta fine in TopoFein. Si trova %0.2f m più a sud."};
// Same rule as msg4035 for the east edge, with the distance counted towards the west. If the fine
// map ends at 600000 and the coarse one at 599975, the text gives 25.00 m. An edge at the same
// place does not break the rule.
const Alangu msg4036{"Abbruch. Der Ostrand der groben Karte in TopoGrob darf nicht westlich des Ostrandes der feinen Karte in TopoFein liegen. Er liegt %0.2f m westlich.",
                     "Abandon. Le bord est de la carte grossière dans TopoGrob ne doit pas se trouver à l'ouest du bord est de la carte fine dans TopoFein. Il se trouve %0.2f m plus à l'ouest.",
                     "Interruzione. Il bordo est della carta grossolana in TopoGrob non deve trovarsi a ovest del bordo est della carta fine in TopoFein. Si trova %0.2f m più a ovest."};
// Expects an integer number of metres, unlike the map edge messages before it, which take
// floating-point values. Passing a double for %d would be a type mismatch under printf rules.
const Alangu msg4037{"Minimaler Abstand eines Punktes zum Kartenrand: %d m.",
                     "Distance minimale d'un point au bord de la carte: %d m.",
                     "Distanza minima di un punto dal bordo della carta: %d m."};
const Alangu msg4038{"Geländearten... ",
                     "Types de terrain... ",
                     "Tipi di terreno... "};
// Left open after the colon and blank so that the cause or the file can follow. The marker at the
// start is part of the text and differs by language, so a search for "WARN" finds the German form
// but not the French or Italian one.
const Alangu msg4039{"WARN: Fehler beim Einlesen von Geländetypen: ",
                     "AVERT: Erreur lors de la lecture des types de terrain: ",
                     "Attenzione: errore durante la lettura dei tipi di terreno: "};
const Alangu msg4040{"Waffen und Quellen... ",
                     "Armes et sources... ",
                     "Armi e sorgenti... "};
const Alangu msg4041{"Empfangspunkte... ",
                     "Points de réception... ",
                     "Punti di ricezione... "};
const Alangu msg4042{"Bauten aller Art... ",
                     "Constructions de tout genre... ",
                     "Costruzioni di ogni tipo... "};
const Alangu msg4043{"Meteosituationen... ",
                     "Situations météo... ",
                     "Circostanze meteo... "};
// Takes the expected size in bytes first and the file second. The actual size is not part of the
// text, so a reader who needs the difference has to look at the file itself.
const Alangu msg4044{"Die erwartete Grösse der Binärdatei ist %d bytes. Datei: %s.",
                     "La taille attendue du fichier binaire est de %d bytes. Fichier: %s.",
                     "La dimensione attesa del file binario è di %d byte. File: %s."};
const Alangu msg4045{"Abbruch. Keine Primärflächendatei angegeben.",
                     "Abandon. Aucun fichier des surfaces primaires indiqué.",
                     "Interruzione. Nessun file delle superfici primarie indicato."};
// Ends in a colon and blank instead of the dots of the neighbouring steps: a value or name belongs
// behind it, not just an outcome.
const Alangu msg4046{"Primärflächen: ",
                     "Surfaces primaires: ",
                     "Superfici primarie: "};
const Alangu msg4047{"WARN: Fehler beim Einlesen von Primärflächen: ",
                     "AVERT: Erreur lors de la lecture des surfaces primaires: ",
                     "ATTENZIONE: errore durante la lettura delle superfici primarie: "};
const Alangu msg4048{"Gebäudedatei... ",
                     "Fichier des bâtiments... ",
                     "File degli edifici... "};
// Closes with a full stop and a blank, so a further sentence can be appended. This differs from
// msg4039 and msg4047, which end in a colon and expect the detail as a continuation of the same
// sentence.
const Alangu msg4049{"WARN: Fehler beim Einlesen von Gebäudedaten. ",
                     "AVERT: Erreur lors de la lecture des données des bâtiments. ",
                     "ATTENZIONE: errore durante la lettura dei dati degli edifici. "};
// The mode word "meteo" is left as it is in the three languages because it is the word the user
// types on the command line, as listed in msg4262. The "= 0" is literal text and not a
// placeholder, so the message fits no other count.
const Alangu msg4050{"Abbruch. Der meteo Modus wurde verlangt, aber die Anzahl der Meteosituationen = 0.",
                     "Abandon. Le mode meteo a été demandé, mais le nombre de situations météo = 0.",
                     "Interruzione. È stata richiesta la modalità meteo, ma il numero di circostanze meteo = 0."};
// Counterpart of msg4050 for the mode word "reflect" from msg4264: reflections need at least one
// building or wall. Here too the 0 is fixed text.
const Alangu msg4051{"Abbruch. Der reflect Modus wurde verlangt, aber die Anzahl der Gebäude und Wände = 0.",
                     "Abandon. Le mode reflect a été demandé, mais le nombre de bâtiments et de murs = 0.",
                     "Interruzione. È stata richiesta la modalità reflect, ma il numero di edifici e pareti = 0."};
// Frame for the heading msg4053. The box is 34 characters wide in German, 39 in French and 43 in
// Italian, fitted to the heading of the language.
const Alangu msg4052{"+--------------------------------+",
                     "+-------------------------------------+",
                     "+-----------------------------------------+"};
// The heading fills the frame msg4052 exactly. In German, for example, the bar and three blanks
// take 4 characters, the words 27, and two blanks and the bar 3, which gives 34. A longer heading
// needs a longer frame in that language.
const Alangu msg4053{"|   Beginn Resultatverarbeitung  |",
                     "|   Début du traitement des résultats |",
                     "|   Inizio elaborazione dei risultati     |"};
const Alangu msg4054{"Resultatverarbeitung beendet.",
                     "Traitement des résultats terminé.",
                     "Elaborazione dei risultati terminata."};
const Alangu msg4055{"Zusammenfassung der Warnungen:",
                     "Résumé des avertissements:",
                     "Riepilogo degli avvertimenti:"};
// First of six labels for the summary under msg4055. They are padded to 35 characters in the three
// languages, so the counts written behind them form one column: the German label has 21 characters
// and 14 blanks, the French one 33 and 2.
const Alangu msg4056{"Warnungen zu Dateien:              ",
                     "Avertissements pour les fichiers:  ",
                     "Avvertimenti per i file:           "};
// The French label is 34 characters long and leaves a single blank before the count. Any longer
// wording would push the number out of the column shared by the six summary rows.
const Alangu msg4057{"Warnungen zu Gebäuden:             ",
                     "Avertissements pour les bâtiments: ",
                     "Avvertimenti per gli edifici:      "};
const Alangu msg4058{"Warnungen zu Wänden:               ",
                     "Avertissements pour les murs:      ",
                     "Avvertimenti per le pareti:        "};
const Alangu msg4059{"Warnungen zu Raytracing:           ",
                     "Avertissements pour le raytracing: ",
                     "Avvertimenti per il raytracing:    "};
const Alangu msg4060{"Warnungen zu Ballistik:            ",
                     "Avertissements pour la balistique: ",
                     "Avvertimenti per la balistica:     "};
// Collects the warnings that fit none of the five kinds before it. The texts of msg4056 to msg4061
// come back as msg4290 to msg4295 in the program-info block, as separate objects, so a change of
// wording here does not reach that block.
const Alangu msg4061{"Warnungen zu Anderem:              ",
                     "Avertissements pour autre chose:   ",
                     "Avvertimenti per altro:            "};
// The order is expected count first, actual count second, and the translations keep it. Both are
// %d, so exchanging them would go unnoticed and turn the statement round.
const Alangu msg4062{"WARN: Frequenztabelle passt nicht zu quarvel: Erwartet werden %d statt %d Frequenzen.",
                     "AVERT: La table des fréquences ne convient pas à quarvel: %d fréquences sont attendues au lieu de %d.",
                     "ATTENZIONE: la tabella delle frequenze non è adatta a quarvel: sono attese %d frequenze invece di %d."};
// Checks the start of the table where msg4062 checks its length. The first value is the frequency
// at which the table should begin, the second the one at which it does begin; both are
// floating-point numbers in Hz.
const Alangu msg4063{"WARN: Frequenztabelle passt nicht zu Quarvel: Sie sollte bei %f Hz beginnen statt bei %f Hz.",
                     "AVERT: La table des fréquences ne convient pas à Quarvel: elle devrait commencer à %f Hz au lieu de %f Hz.",
                     "ATTENZIONE: la tabella delle frequenze non è adatta a Quarvel: dovrebbe iniziare a %f Hz invece di %f Hz."};
// OMITCALCS is the keyword shown in the options box by msg4254. The text tells the user that with
// it the output directory is not tested for being empty, so results already there are not reported
// through that test.
const Alangu msg4064{"OMITCALCS: Prüfung auf leeres Output-Verzeichnis wird weggelassen.",
                     "OMITCALCS: Le contrôle du répertoire de sortie vide est omis.",
                     "OMITCALCS: il controllo della cartella di output vuota viene omesso."};
const Alangu msg4065{"Abbruch. Fehler bei den Inputs der Projektdatei. ",
                     "Abandon. Erreur dans les inputs du fichier de projet. ",
                     "Interruzione. Errore negli input del file del progetto. "};
// Asks for the Enter key before the program ends. It is written as a full sentence without
// trailing blank, because nothing is appended to it.
const Alangu msg4066{"Zum Beenden bitte die Eingabetaste drücken.",
                     "Pour terminer, veuillez appuyer sur la touche Entrée.",
                     "Per terminare premere il tasto Invio."};
// Frame of the box msg4067 to msg4070. Unlike the boxes of msg4024 and msg4052, it has the same
// width, 57 characters, in the three languages, which is why texts such as the Italian one in
// msg4069 are kept short.
const Alangu msg4067{"+-------------------------------------------------------+",
                     "+-------------------------------------------------------+",
                     "+-------------------------------------------------------+"};
const Alangu msg4068{"|                                                       |",
                     "|                                                       |",
                     "|                                                       |"};
// The French sentence leaves just two blanks before the bar, the same as its indent on the left.
// It therefore marks the longest text this box can take without widening msg4067, msg4068 and
// msg4070 as well.
const Alangu msg4069{"|  Frühere Resultate des Projekts wurden gelöscht.      |",
                     "|  Les résultats antérieurs du projet ont été effacés.  |",
                     "|  Cancellati i risultati precedenti del progetto.      |"};
const Alangu msg4070{"|  Das Ausgabeverzeichnis war nicht leer.               |",
                     "|  Le répertoire de sortie n'était pas vide.            |",
                     "|  La cartella di output non era vuota.                 |"};
// Frame of a second box, msg4071 to msg4074, with the same 57 columns as the one before. The rows
// msg4071 and msg4072 repeat the texts of msg4067 and msg4068 under names of their own, so the two
// boxes can be changed independently.
const Alangu msg4071{"+-------------------------------------------------------+",
                     "+-------------------------------------------------------+",
                     "+-------------------------------------------------------+"};
const Alangu msg4072{"|                                                       |",
                     "|                                                       |",
                     "|                                                       |"};
// The sentence does not end here: the verb that completes it stands in msg4074. The two rows have
// to be written together and in this order.
const Alangu msg4073{"|    Einzelne Dateien im Ausgabeverzeichnis werden      |",
                     "|    Certains fichiers du répertoire de sortie          |",
                     "|    Singoli file nella cartella di output              |"};
// Ends the sentence of msg4073 and names Ctrl-C as the way out. The two boxes say opposite things:
// the first reports results that are already deleted, this one announces that single files will be
// overwritten.
const Alangu msg4074{"|    überschrieben werden. Abbruch mit Ctrl-C.          |",
                     "|    seront écrasés. Abandon avec Ctrl-C.               |",
                     "|    saranno sovrascritti. Interrompere con Ctrl-C.     |"};

// Run file names.
const Alangu msg4075{"'Globale_Daten' in Datei ",
                     "'Globale_Daten' dans le fichier ",
                     "'Globale Daten' nel file "};
// The typographic apostrophe in the French text is not ASCII, but Windows-1252 has a code for it
// (0x92), so it survives the conversion. A character without a place in Windows-1252 would not,
// which limits what may be written in these literals.
const Alangu msg4076{"'Globale_Daten': Mehr als 1 Record in Datei ",
                     "'Globale_Daten': Plus qu’un enregistrement dans fichier ",
                     "'Globale Daten': più di un record nel file "};
// The values are, in this order, the field name found, the field name expected, and the project
// file. The translations follow the same sequence, so one argument list serves the three
// languages.
const Alangu msg4077{"Inkompatibles Projekt: Feldname ist %0s, erwartet wird %1s in der Projektdatei: %2s.",
                     "Projet incompatible: Nom du champ est égale à %0s, mais %1s est attendu dans le fichier de projet: %2s.",
                     "Progetto incompatibile: il nome del campo è uguale a %0s ma %1s era atteso nel file del progetto: %2s."};
// TeskWriteInternalData is a parameter name and .wli a file extension; both are fixed in the
// translations. The message advises the value 0 because the internal data can make that file too
// large.
const Alangu msg4078{"WARN: Der Parameter 'TeskWriteInternalData' sollte 0 sein wegen der Gefahr einer übergrossen .wli-Datei.",
                     "AVERT: Le paramètre 'TeskWriteInternalData' devrait être égal à 0 en raison du risque d'un fichier .wli trop large.",
                     "ATTENZIONE: il parametro 'TeskWriteInternalData' deve essere uguale a 0 per evitare un file .wli troppo grande."};

// Ballistic enrichment of the sources.
const Alangu msg4079{"WARN: Widerspruch in der Waffendatenbank für Eintrag: %s. Geschossknallberechnungen sind gefragt, aber Balv_Mode = 0.",
                     "AVERT: Contradiction dans la base de données des armes pour l'entrée: %s. Des calculs de détonation du projectile sont demandés, mais Balv_Mode = 0.",
                     "ATTENZIONE: contraddizione nella banca dati delle armi per la voce: %s. Sono richiesti calcoli dell'onda balistica, ma Balv_Mode = 0."};
// Reports a weapon that cannot be treated without the library. It is the per-weapon side of the
// box msg4017 to msg4019, which says that without the library just weapons with an approximated
// trajectory can be used.
const Alangu msg4080{"Es braucht die Ballistik DLL für diese Waffe: %s.",
                     "La DLL balistique est nécessaire pour cette arme: %s.",
                     "Per quest'arma è necessaria la DLL balistica: %s."};
// Takes the number of attempts, the step in metres and the source. Example: 5 attempts in steps of
// 0.5 m mean that the target point was raised by 2.5 m in total before the search was given up.
// The text applies to a muzzle velocity above the speed of sound.
const Alangu msg4081{"Trotz %d-maliger Anhebung des Zielpunktes in Schritten von %f m konnte keine Ballistik berechnet werden für die Quelle mit V0 > Schallgeschwindigkeit: %s. Vielleicht ist die Mündung-Ziel-Distanz schlecht gewählt?",
                     "Malgré %d rehaussements du point cible par pas de %f m, aucune balistique n'a pu être calculée pour la source avec V0 > vitesse du son: %s. La distance bouche-cible est-elle mal choisie?",
                     "Nonostante %d innalzamenti del punto bersaglio a passi di %f m non è stato possibile calcolare la balistica per la sorgente con V0 > velocità del suono: %s. Forse la distanza bocca-bersaglio è scelta male?"};
// Also takes an integer, a floating-point number and a string, but here the number is the muzzle
// velocity V0 in m/s and not the step in metres as in msg4081. The two rows accept the same
// argument list by type, so choosing the wrong one prints a false statement without an error.
const Alangu msg4082{"WARN: Trotz %d-maliger Anhebung des Zielpunktes konnte keine Ballistik berechnet werden für die Quelle mit V0 = %f m/s: %s. Vielleicht ist die Mündung-Ziel-Distanz schlecht gewählt?",
                     "AVERT: Malgré %d rehaussements du point cible, aucune balistique n'a pu être calculée pour la source avec V0 = %f m/s: %s. La distance bouche-cible est-elle mal choisie?",
                     "ATTENZIONE: nonostante %d innalzamenti del punto bersaglio non è stato possibile calcolare la balistica per la sorgente con V0 = %f m/s: %s. Forse la distanza bocca-bersaglio è scelta male?"};
// The placeholders carry explicit argument numbers before a colon: 0 is the count as an integer, 1
// the height in metres with two decimals, 2 the source. This form is not defined for printf, whose
// placeholders take their arguments in sequence, so the row needs a formatter that knows it.
const Alangu msg4083{"Zielpunkt wird zum %0:d. mal um %1:0.2f m angehoben für die Quelle: %2:s.",
                     "Le point cible est rehaussé pour la %0:d. fois de %1:0.2f m pour la source: %2:s.",
                     "Il punto bersaglio viene innalzato per la %0:d. volta di %1:0.2f m per la sorgente: %2:s."};
// Differs from msg4079 in the value that causes the conflict. There Balv_Mode is 0 although
// projectile bang calculations are asked for; here it holds something that is not a valid mode at
// all.
const Alangu msg4084{"WARN: Widerspruch in der Waffendatenbank für Eintrag: %s. Geschossknallberechnung ist erforderlich, aber Balv_Mode enthält einen ungültigen Wert.",
                     "AVERT: Contradiction dans la base de données des armes pour l'entrée: %s. Le calcul de la détonation du projectile est requis, mais Balv_Mode contient une valeur non valable.",
                     "ATTENZIONE: contraddizione nella banca dati delle armi per la voce: %s. Il calcolo dell'onda balistica è richiesto, ma Balv_Mode contiene un valore non valido."};
// Concerns acceleration at the start of the flight, caused by a propellant. The projectile bang
// calculation named in the text, after ISO 17201-4:2006, does not cover it, so the warning tells
// the user that later results for this weapon rest on a case the method does not know.
const Alangu msg4085{"WARN: Geschoss beschleunigt zu Beginn (Triebsatz). Waffe: %s. Spätere allfällige Geschossknallberechnung kennt diesen Fall nicht (ISO 17201-4:2006).",
                     "AVERT: Le projectile accélère au départ (propulseur). Arme: %s. Un éventuel calcul ultérieur de la détonation du projectile ne connaît pas ce cas (ISO 17201-4:2006).",
                     "ATTENZIONE: il proiettile accelera all'inizio (propulsore). Arma: %s. L'eventuale successivo calcolo dell'onda balistica non conosce questo caso (ISO 17201-4:2006)."};
// Sibling of msg4085 for acceleration without propulsion at some point along the trajectory. The
// consequence is the same, but the cause differs, which matters to someone checking the entry of
// the weapon.
const Alangu msg4086{"WARN: Geschoss beschleunigt sich passiv an mindestens einer Stelle der Flugbahn für Waffe: %s. Spätere allfällige Geschossknallberechnung kennt diesen Fall nicht (ISO 17201-4:2006).",
                     "AVERT: Le projectile accélère passivement en au moins un endroit de la trajectoire pour l'arme: %s. Un éventuel calcul ultérieur de la détonation du projectile ne connaît pas ce cas (ISO 17201-4:2006).",
                     "ATTENZIONE: il proiettile accelera passivamente in almeno un punto della traiettoria per l'arma: %s. L'eventuale successivo calcolo dell'onda balistica non conosce questo caso (ISO 17201-4:2006)."};
// The error text of the library comes first, in quotes, and the source second. The message
// describes a fallback and not a failure: the lower angle group gave an error, and the library was
// called again with the upper one.
const Alangu msg4087{"Die Ballistik-DLL meldet einen Fehler mit der unteren Winkelgruppe: '%s'. Mit oberer Winkelgruppe aufgerufen für Quelle: %s.",
                     "La DLL balistique signale une erreur avec le groupe d'angles inférieur: '%s'. Appelée avec le groupe d'angles supérieur pour la source: %s.",
                     "La DLL balistica segnala un errore con il gruppo di angoli inferiore: '%s'. Richiamata con il gruppo di angoli superiore per la sorgente: %s."};
// Used when both angle groups gave an error. Here the source comes first and the error text
// second, the reverse of msg4087. Both are strings, so copying the argument list from there would
// swap them silently.
const Alangu msg4088{"WARN: Die Ballistik DLL hat nichts berechnet wegen einem Ballistik-Fehler mit unterer und oberer Winkelgruppe für die Quelle: %s. Die Ballistik-DLL meldet für die obere Winkelgruppe: %s.",
                     "AVERT: La DLL balistique n'a rien calculé à cause d'une erreur balistique avec les groupes d'angles inférieur et supérieur pour la source: %s. La DLL balistique signale pour le groupe d'angles supérieur: %s.",
                     "ATTENZIONE: la DLL balistica non ha calcolato nulla a causa di un errore balistico con il gruppo di angoli inferiore e superiore per la sorgente: %s. Per il gruppo di angoli superiore la DLL balistica segnala: %s."};
// Takes the remaining distance to the target in metres, with two decimals, and then the source. It
// is a warning about a shortened trajectory; the abort for a hit on the ground too far from the
// target is a text of its own, msg4335.
const Alangu msg4089{"WARN: Die Geschossbahn wurde verkürzt, da der Boden getroffen wurde, mit Abstand = %0.2f m vom Ziel. Betrifft die Quelle: %s.",
                     "AVERT: La trajectoire du projectile a été raccourcie parce que le sol a été touché, à une distance = %0.2f m de la cible. Concerne la source: %s.",
                     "ATTENZIONE: la traiettoria del proiettile è stata accorciata perché ha toccato il suolo, a una distanza = %0.2f m dal bersaglio. Riguarda la sorgente: %s."};
// Covers two counts at once, zero points and one point. Both are too few, since a trajectory needs
// at least two points to have a direction and a length.
const Alangu msg4090{"Die Ballistik-DLL lieferte keinen oder nur einen Bahnpunkt für die Quelle: ",
                     "La DLL balistique n'a fourni aucun ou un seul point de trajectoire pour la source: ",
                     "La DLL balistica non ha fornito nessun punto o un solo punto della traiettoria per la sorgente: "};
// Points that belong together are spread over several arrays, so unequal lengths mean that an
// index valid in one array may lie past the end of another. The source is appended after the
// colon.
const Alangu msg4091{"Die Ballistik-DLL lieferte verschieden lange Arrays für die Quelle: ",
                     "La DLL balistique a fourni des tableaux de longueurs différentes pour la source: ",
                     "La DLL balistica ha fornito array di lunghezza diversa per la sorgente: "};
// 'Koor' and 'Ziel' are the field names for the position of the source and for the target, left
// untranslated. Equal places give no firing direction, so there is nothing for a ballistic
// calculation to work on.
const Alangu msg4092{"Die Felder 'Koor' und 'Ziel' bezeichnen denselben Ort. Eine Ballistik dafür zu rechnen ist falsch. Betrifft Quelle: ",
                     "Les champs 'Koor' et 'Ziel' désignent le même endroit. Y calculer une balistique est faux. Concerne la source: ",
                     "I campi 'Koor' e 'Ziel' indicano lo stesso luogo. Calcolarvi una balistica è sbagliato. Riguarda la sorgente: "};
// Related to msg4092, but stated for the distance in three dimensions and not for the two input
// fields. The 0 is part of the text, so it suits no other distance.
const Alangu msg4093{"3d-Distanz = 0. Eine Ballistik dafür zu rechnen ist falsch. Betrifft Quelle: ",
                     "Distance 3d = 0. Y calculer une balistique est faux. Concerne la source: ",
                     "Distanza 3d = 0. Calcolarvi una balistica è sbagliato. Riguarda la sorgente: "};
// A mean velocity of 0 would leave the time of flight undefined, as the distance would be divided
// by 0. The source is appended after the colon.
const Alangu msg4094{"Mittlere Geschwindigkeit = 0. Eine Ballistik dafür zu rechnen ist falsch. Betrifft Quelle: ",
                     "Vitesse moyenne = 0. Y calculer une balistique est faux. Concerne la source: ",
                     "Velocità media = 0. Calcolarvi una balistica è sbagliato. Riguarda la sorgente: "};
// The six leading blanks and the word "Genauer" mark this as a detail line that follows another
// message. Taken alone it would refer to nothing, so it belongs directly below the message it
// explains.
const Alangu msg4095{"      Genauer: Bereits der erste Punkt der Geschossbahn liegt unter dem Boden für die Quelle: ",
                     "      Plus précisément: déjà le premier point de la trajectoire se trouve sous le sol pour la source: ",
                     "      Più precisamente: già il primo punto della traiettoria si trova sotto il suolo per la sorgente: "};
// Heading of the table with the last raw output of the library. Its length of 38, 41 or 43
// characters is what the dashes of msg4097 are cut to.
const Alangu msg4096{"Outputs des letzten Ballistik-Aufrufes",
                     "Outputs du dernier appel de la balistique",
                     "Output dell'ultima chiamata della balistica"};
// Underline for msg4096, with as many dashes as the heading of the same language has characters.
// Rewording the heading means recounting the dashes; accented letters count as one.
const Alangu msg4097{"--------------------------------------",
                     "-----------------------------------------",
                     "-------------------------------------------"};
const Alangu msg4098{"Verfeinerte Outputs der Ballistik",
                     "Outputs raffinés de la balistique",
                     "Output raffinati della balistica"};
// Underline for msg4098: 33 dashes in German and French and 32 in Italian, where "Output raffinati
// della balistica" is one character shorter.
const Alangu msg4099{"---------------------------------",
                     "---------------------------------",
                     "--------------------------------"};
const Alangu msg4100{"Ohne Ballistik.",
                     "Sans balistique.",
                     "Senza balistica."};

// Reading one group of the project file.
const Alangu msg4101{"WARN: Gruppenname %s, %s, erwartet anstatt Datenfeld %s in Datei %s.",
                     "AVERT: Nom de groupe %s, %s, attendu au lieu du champ de données %s dans le fichier %s.",
                     "ATTENZIONE: nome del gruppo %s, %s, atteso invece del campo dati %s nel file %s."};
// Opens a family of texts on the structure of the project file, which mostly begin with the number
// of the line concerned. The line number is an integer and comes first; the text found there
// follows as a string.
const Alangu msg4101a{"Zeile %d (Anzahl der Elemente einer Gruppe): %s",
                      "Ligne %d (nombre d'éléments d'un groupe): %s",
                      "Riga %d (numero di elementi di un gruppo): %s"};
// Repeats msg4101a and adds the finding: the announced number of elements does not agree with the
// elements that follow. The argument list is the same, a line number and a string, so the two rows
// can be filled alike.
const Alangu msg4101b{"Zeile %d (Anzahl der Elemente einer Gruppe): %s stimmt nicht mit den folgenden Elementen überein",
                      "Ligne %d (nombre d'éléments d'un groupe): %s ne correspond pas aux éléments qui suivent",
                      "Riga %d (numero di elementi di un gruppo): %s non corrisponde agli elementi che seguono"};
// Takes the line, the element found and the group it does not belong to. The element comes before
// the group, as in msg4101d, so the two can share one argument order.
const Alangu msg4101c{"Zeile %d: %s ist kein Element der Gruppe %s",
                      "Ligne %d: %s n'est pas un élément du groupe %s",
                      "Riga %d: %s non è un elemento del gruppo %s"};
const Alangu msg4101d{"Zeile %d: %s steht vor dem ersten Element der Gruppe %s",
                      "Ligne %d: %s se trouve avant le premier élément du groupe %s",
                      "Riga %d: %s si trova prima del primo elemento del gruppo %s"};
// Reports a record that is commented out just in part: the line named is a comment, the lines
// below it are not. Those lines would then be left without the element they belong to.
const Alangu msg4101e{"Zeile %d: %s ist auskommentiert, die Zeilen danach aber nicht",
                      "Ligne %d: %s est mis en commentaire, mais pas les lignes qui suivent",
                      "Riga %d: %s è commentata, ma non le righe che seguono"};
const Alangu msg4101f{"Zeile %d: %s hat keine Datenfelder",
                      "Ligne %d: %s n'a pas de champs de données",
                      "Riga %d: %s non ha campi dati"};
// The first string is the element, the second, in quotes, is the field whose line is absent. Since
// the missing field has no line of its own, the line number can refer to the element only.
const Alangu msg4101g{"Zeile %d: beim Element %s fehlt die Zeile mit '%s'",
                      "Ligne %d: à l'élément %s, la ligne avec '%s' manque",
                      "Riga %d: all'elemento %s manca la riga con '%s'"};
// One of two texts about encoding. Here the mark at the start promises UTF-8 and the content does
// not keep the promise; msg4101u covers the reverse, UTF-8 content without the mark.
const Alangu msg4101h{"Zeile %d: Die Datei beginnt mit einer Byte-Order-Markierung (UTF-8), ist aber nicht in UTF-8 geschrieben",
                      "Ligne %d: le fichier commence par une marque d'ordre des octets (UTF-8), mais n'est pas écrit en UTF-8",
                      "Riga %d: il file inizia con un contrassegno dell'ordine dei byte (UTF-8), ma non è scritto in UTF-8"};
// Prints the control character as a number and not as itself, since it would be invisible or would
// disturb the output. A TAB, for example, would appear as 9.
const Alangu msg4101i{"Zeile %d: %s enthält das Steuerzeichen %d",
                      "Ligne %d: %s contient le caractère de contrôle %d",
                      "Riga %d: %s contiene il carattere di controllo %d"};
// Lists in brackets the kinds of line a project file may contain: group, count, element, data
// field and point. If a new kind is introduced, this list has to grow in the three languages.
const Alangu msg4101j{"Zeile %d: %s ist keine Zeile einer Projektdatei (Gruppe, Anzahl, Element, Datenfeld oder Punkt erwartet)",
                      "Ligne %d: %s n'est pas une ligne d'un fichier de projet (groupe, nombre, élément, champ de données ou point attendu)",
                      "Riga %d: %s non è una riga di un file di progetto (atteso gruppo, numero, elemento, campo dati o punto)"};
// Takes two line numbers with the text between them: first where the repetition stands, last where
// the entry was first seen. Exchanging the two integers would point the user to the wrong
// occurrence.
const Alangu msg4101k{"Zeile %d: %s steht im selben Element schon in Zeile %d",
                      "Ligne %d: %s figure déjà dans le même élément à la ligne %d",
                      "Riga %d: %s è già nello stesso elemento alla riga %d"};
// The same pattern for a repeated group: its second position, the group, its first position.
// Unlike msg4101k, the repetition is counted over the file and not within one element.
const Alangu msg4101l{"Zeile %d: die Gruppe %s steht schon in Zeile %d",
                      "Ligne %d: le groupe %s figure déjà à la ligne %d",
                      "Riga %d: il gruppo %s è già alla riga %d"};
// Here the repeated text is the start line. Again the later line comes first and the earlier one
// last, so the three messages on repetition share the order integer, string, integer.
const Alangu msg4101m{"Zeile %d: zweite Startzeile %s (die erste steht in Zeile %d)",
                      "Ligne %d: deuxième ligne de début %s (la première est à la ligne %d)",
                      "Riga %d: seconda riga di inizio %s (la prima è alla riga %d)"};
// A last line without line end is taken as the sign of a truncated file, because a cut in the
// middle of a value would look just the same. The hint in brackets offers the way out for a line
// that is in fact complete: add a line end.
const Alangu msg4101n{"Zeile %d: %s endet ohne Zeilenende, die Datei ist abgeschnitten (ist die Zeile vollständig, fügen Sie ein Zeilenende an)",
                      "Ligne %d: %s se termine sans fin de ligne, le fichier est tronqué (si la ligne est complète, ajoutez une fin de ligne)",
                      "Riga %d: %s termina senza fine riga, il file è troncato (se la riga è completa, aggiungere un fine riga)"};
const Alangu msg4101o{"Zeile %d: %s kündigt %d Punkte an, es folgen %d Punktzeilen",
                      "Ligne %d: %s annonce %d points, %d lignes de points suivent",
                      "Riga %d: %s annuncia %d punti, seguono %d righe di punti"};
// The field name is there but no value behind it. The bracket repeats the syntax, name, one TAB,
// value, because a missing TAB and a missing value look alike on the screen.
const Alangu msg4101p{"Zeile %d: beim Datenfeld %s fehlt der Wert (nach dem Namen folgen ein TAB und der Wert)",
                      "Ligne %d: la valeur du champ %s manque (le nom est suivi d'un TAB et de la valeur)",
                      "Riga %d: manca il valore del campo %s (il nome è seguito da un TAB e dal valore)"};
// The %d after the text is the position of the value in its line, not the value itself. The
// bracket describes what counts as a number: digits with a point or a comma as decimal sign and
// nothing else. An empty value is not an error of this kind; it means "not given".
const Alangu msg4101q{"Zeile %d: %s: der %d. Wert ist keine Zahl (eine Zahl hat Ziffern, '.' oder ',' als Dezimalzeichen und sonst nichts; leer heisst: nicht angegeben)",
                      "Ligne %d: %s: la valeur n° %d n'est pas un nombre (un nombre a des chiffres, '.' ou ',' comme séparateur décimal et rien d'autre; vide signifie: non indiqué)",
                      "Riga %d: %s: il valore n. %d non è un numero (un numero ha cifre, '.' o ',' come separatore decimale e nient'altro; vuoto significa: non indicato)"};
// Names the first line met while the start line is still missing. msg4101s reports the same lack
// for the file as a whole, without a line number, so the two need different argument lists.
const Alangu msg4101r{"Zeile %d: vor %s fehlt die Startzeile '¨Start¨': ohne sie ist die Datei keine Projektdatei",
                      "Ligne %d: la ligne de début '¨Start¨' manque avant %s: sans elle, le fichier n'est pas un fichier de projet",
                      "Riga %d: prima di %s manca la riga di inizio '¨Start¨': senza di essa il file non è un file di progetto"};
// Has no placeholder, since there is no line to point to when the start line does not occur. The
// diaeresis signs around Start are characters of the file format and have to stay in the
// translations.
const Alangu msg4101s{"Die Startzeile '¨Start¨' fehlt: die Datei ist keine Projektdatei",
                      "La ligne de début '¨Start¨' manque: le fichier n'est pas un fichier de projet",
                      "Manca la riga di inizio '¨Start¨': il file non è un file di progetto"};
// For a line that resembles the start line but is not written exactly like it. The comparison
// described is sensitive to upper and lower case: a capital S and then small letters.
const Alangu msg4101t{"Zeile %d: %s ist keine Startzeile: sie wird genau '¨Start¨' geschrieben (gross S, dann klein)",
                      "Ligne %d: %s n'est pas une ligne de début: elle s'écrit exactement '¨Start¨' (S majuscule, puis minuscules)",
                      "Riga %d: %s non è una riga di inizio: si scrive esattamente '¨Start¨' (S maiuscola, poi minuscole)"};
// Offers two remedies, saving as Windows-1252 or as UTF-8 with a byte order mark. Without the mark
// the content is UTF-8 but nothing in the file announces it, so an "ä" could be read as two
// Windows-1252 characters.
const Alangu msg4101u{"Zeile %d: %s: die Datei ist in UTF-8 ohne Byte-Order-Markierung gespeichert; speichern Sie sie in Windows-1252 oder in UTF-8 mit Markierung",
                      "Ligne %d: %s: le fichier est enregistré en UTF-8 sans marque d'ordre des octets; enregistrez-le en Windows-1252 ou en UTF-8 avec marque",
                      "Riga %d: %s: il file è salvato in UTF-8 senza contrassegno dell'ordine dei byte; salvarlo in Windows-1252 o in UTF-8 con contrassegno"};
// The first string is the text of the line, the second, in brackets, a further detail. The fault
// described is invisible in many editors: blanks look like a TAB, but the count after ¨N¨ has to
// be separated by a TAB.
const Alangu msg4101v{"Zeile %d (Anzahl der Elemente einer Gruppe): %s: zwischen ¨N¨ und der Anzahl gehört ein TAB, keine Leerzeichen (%s)",
                      "Ligne %d (nombre d'éléments d'un groupe): %s: entre ¨N¨ et le nombre il faut un TAB, pas des espaces (%s)",
                      "Riga %d (numero di elementi di un gruppo): %s: tra ¨N¨ e il numero ci vuole un TAB, non degli spazi (%s)"};
// A field name is enclosed in a pair of ¨ signs, and the closing one must come before the first
// TAB. Otherwise it could not be decided where the name ends and the values begin.
const Alangu msg4101w{"Zeile %d: %s: der Name des Datenfelds muss vor dem ersten TAB mit ¨ schliessen",
                      "Ligne %d: %s: le nom du champ de données doit se terminer par ¨ avant le premier TAB",
                      "Riga %d: %s: il nome del campo dati deve chiudersi con ¨ prima del primo TAB"};
// Deals with a gap in the middle of a line. With the values 1, empty, 3 the second one is missing
// although a third follows, which the text explains by a double TAB. Values missing at the end of
// the line are allowed.
const Alangu msg4101x{"Zeile %d: %s: der %d. Wert fehlt, obwohl ihm weitere Werte folgen (ein doppeltes TAB?); nur am Ende der Zeile darf ein Wert fehlen",
                      "Ligne %d: %s: la valeur n° %d manque alors que d'autres valeurs la suivent (un TAB double?); seule une valeur en fin de ligne peut manquer",
                      "Riga %d: %s: manca il valore n. %d, ma altri valori lo seguono (un TAB doppio?); può mancare solo un valore alla fine della riga"};
// Names both the position and the field: line, text, position, field. It is meant for a value that
// is needed, whereas msg4101x objects to a gap because of what follows it.
const Alangu msg4101y{"Zeile %d: %s: der %d. Wert von %s fehlt",
                      "Ligne %d: %s: la valeur n° %d de %s manque",
                      "Riga %d: %s: manca il valore n. %d di %s"};
// Singular wording, "hat 1 Wert"; msg4101zg is the same sentence in the plural. The placeholders
// are identical in type and order, namely line, text, field, number of values, position and the
// surplus value, so the choice between the rows depends on the count alone.
const Alangu msg4101z{"Zeile %d: %s: %s hat %d Wert; den %d. Wert, %s, liest kein Programm",
                      "Ligne %d: %s: %s a %d valeur; la valeur n° %d, %s, n'est lue par aucun programme",
                      "Riga %d: %s: %s ha %d valore; il valore n. %d, %s, non è letto da nessun programma"};
// The value and the two limits are strings, not numbers, so they appear as they were handed over
// and no rounding blurs a value just outside the range. The order is line, text, position, field,
// value, lower limit, upper limit.
const Alangu msg4101za{"Zeile %d: %s: der %d. Wert von %s, %s, liegt nicht im Bereich von %s bis %s",
                       "Ligne %d: %s: la valeur n° %d de %s, %s, n'est pas dans le domaine de %s à %s",
                       "Riga %d: %s: il valore n. %d di %s, %s, non è nell'intervallo da %s a %s"};
// Takes the same seven arguments as msg4101za but asks for a whole number as well. A value such as
// 2.5 with limits 0 and 10 lies inside the range and still fits this message.
const Alangu msg4101zb{"Zeile %d: %s: der %d. Wert von %s, %s, ist keine ganze Zahl von %s bis %s",
                       "Ligne %d: %s: la valeur n° %d de %s, %s, n'est pas un nombre entier de %s à %s",
                       "Riga %d: %s: il valore n. %d di %s, %s, non è un numero intero da %s a %s"};
// The last string is a phrase that completes the sentence "die Rechnung braucht ...". The rows
// msg4101zd and msg4101ze have the matching grammatical form in the three languages.
const Alangu msg4101zc{"Zeile %d: %s: die Gruppe %s hat %d Elemente; die Rechnung braucht %s",
                       "Ligne %d: %s: le groupe %s a %d éléments; le calcul en demande %s",
                       "Riga %d: %s: il gruppo %s ha %d elementi; il calcolo ne richiede %s"};
// Fragment without capital or full stop, worded to stand at the end of msg4101zc: "die Rechnung
// braucht mindestens eines". If the verb there changes, the grammar of this fragment has to be
// checked too.
const Alangu msg4101zd{"mindestens eines", "au moins un", "almeno uno"};
// Stricter variant of msg4101zd for the same place in msg4101zc. With this one two elements are
// already too many, with the other they are fine.
const Alangu msg4101ze{"genau eines", "exactement un", "esattamente uno"};
// General frame for a line number, a text and a finding that is already worded. It contains no
// words to translate apart from the one for "line", so the finding itself has to arrive in the
// right language.
const Alangu msg4101zf{"Zeile %d: %s: %s",
                       "Ligne %d: %s: %s",
                       "Riga %d: %s: %s"};
const Alangu msg4101zg{"Zeile %d: %s: %s hat %d Werte; den %d. Wert, %s, liest kein Programm",
                       "Ligne %d: %s: %s a %d valeurs; la valeur n° %d, %s, n'est lue par aucun programme",
                       "Riga %d: %s: %s ha %d valori; il valore n. %d, %s, non è letto da nessun programma"};
const Alangu msg4102{"WARN: Gruppenname %s nicht vorgefunden in der Datei: %s.",
                     "AVERT: Nom de groupe %s introuvable dans le fichier: %s.",
                     "ATTENZIONE: nome del gruppo %s non trovato nel file: %s."};
// The %20s sets the group name right-aligned in a field of 20 characters, so successive lines show
// the file names in one column. 20 is a minimum and not a limit: a longer name is written in full
// and shifts its line.
const Alangu msg4103{"Eingelesen: Gruppe %20s aus Datei: %s.",
                     "Lu: groupe %20s du fichier: %s.",
                     "Letto: gruppo %20s dal file: %s."};
const Alangu msg4104{"WARN: Unerwartetes Dateiende: ",
                     "AVERT: Fin de fichier inattendue: ",
                     "ATTENZIONE: fine del file inattesa: "};
// Takes the record, the field read, the field expected and the file. The error lies in the name of
// the field; msg4106 covers the neighbouring case in which segment data should have followed and a
// field name came instead.
const Alangu msg4105{"WARN: Record zu '%s' im Datenfeld '%s' eingelesen, aber Feld '%s' erwartet in Datei: %s.",
                     "AVERT: Enregistrement de '%s' lu dans le champ de données '%s', mais champ '%s' attendu dans le fichier: %s.",
                     "AVVERTENZA: record di '%s' letto nel campo dati '%s', ma campo '%s' atteso nel file: %s."};
const Alangu msg4106{"WARN: Record zu '%s' im Datenfeld '%s'. Segmentdaten erwartet, aber Feldname '%s' vorgefunden in Datei: %s.",
                     "AVERT: Enregistrement de '%s' dans le champ de données '%s'. Données de segment attendues, mais nom de champ '%s' trouvé dans le fichier: %s.",
                     "ATTENZIONE: record di '%s' nel campo dati '%s'. Attesi dati di segmento, ma trovato il nome di campo '%s' nel file: %s."};
// The key comes first and the group second. The "2" is literal: the message is about a pair, so
// three equal keys would not be described by a single use of it.
const Alangu msg4107{"Es wurden 2 Records mit identischem Elementschlüssel gefunden: '%s'. In der Gruppe: %s.",
                     "2 enregistrements avec une clé d'élément identique ont été trouvés: '%s'. Dans le groupe: %s.",
                     "Sono stati trovati 2 record con chiave di elemento identica: '%s'. Nel gruppo: %s."};

// Time response: maximum-level evaluation and the time-response files.
const Alangu msg4108{"WARN: CLAFmax.InitImpulse. TblNdx = %d, soll aber im Bereich 0..%d liegen. gDebugMark.mCounter = %d.",
                     "AVERT: CLAFmax.InitImpulse. TblNdx = %d, devrait cependant se trouver dans l'intervalle 0..%d. gDebugMark.mCounter = %d.",
                     "ATTENZIONE: CLAFmax.InitImpulse. TblNdx = %d, dovrebbe però trovarsi nell'intervallo 0..%d. gDebugMark.mCounter = %d."};
// The first %d is the length the table should have, the second the one it has. Length 0 is named
// as the other permitted case. The last %d is a debug counter, which also closes the other CLAFmax
// messages and helps to find the place in the run.
const Alangu msg4109{"WARN: CLAFmax.GetImpulsesSum. Die Laufzeittabelle soll die Länge = %d (oder 0) haben, hat aber Länge = %d. gDebugMark.mCounter = %d.",
                     "AVERT: CLAFmax.GetImpulsesSum. La table des durées de propagation devrait avoir la longueur = %d (ou 0), mais a la longueur = %d. gDebugMark.mCounter = %d.",
                     "ATTENZIONE: CLAFmax.GetImpulsesSum. La tabella dei tempi di propagazione dovrebbe avere lunghezza = %d (o 0), ma ha lunghezza = %d. gDebugMark.mCounter = %d."};
// Reports an index beyond the upper limit; msg4111 handles the lower side. The two are separate
// because this one prints the limit and so needs three integers, the other two.
const Alangu msg4110{"WARN: CLAFmax.GetFastMaxLevel. Index TblNr = %d verletzt die Grenze = %d. gDebugMark.mCounter = %d.",
                     "AVERT: CLAFmax.GetFastMaxLevel. L'index TblNr = %d viole la limite = %d. gDebugMark.mCounter = %d.",
                     "ATTENZIONE: CLAFmax.GetFastMaxLevel. L'indice TblNr = %d viola il limite = %d. gDebugMark.mCounter = %d."};
const Alangu msg4111{"WARN: CLAFmax.GetFastMaxLevel. Index TblNr = %d darf nicht < 0 sein. gDebugMark.mCounter = %d.",
                     "AVERT: CLAFmax.GetFastMaxLevel. L'index TblNr = %d ne doit pas être < 0. gDebugMark.mCounter = %d.",
                     "ATTENZIONE: CLAFmax.GetFastMaxLevel. L'indice TblNr = %d non deve essere < 0. gDebugMark.mCounter = %d."};
// Has the same argument order as msg4109, expected length, actual length, counter, but names
// another method. The method name in the text is what tells the two apart in a log.
const Alangu msg4112{"WARN: CLAFmax.GetFastMaxLevel. Laufzeittabelle soll Länge = %d (oder 0) haben, hat aber Länge = %d. gDebugMark.mCounter = %d.",
                     "AVERT: CLAFmax.GetFastMaxLevel. La table des durées de propagation devrait avoir la longueur = %d (ou 0), mais a la longueur = %d. gDebugMark.mCounter = %d.",
                     "ATTENZIONE: CLAFmax.GetFastMaxLevel. La tabella dei tempi di propagazione dovrebbe avere lunghezza = %d (o 0), ma ha lunghezza = %d. gDebugMark.mCounter = %d."};
// First of three header labels whose colons stand one below the other: the colon is character 16
// in German and 19 in French and Italian. The shorter labels reach that position through leading
// blanks.
const Alangu msg4113{"Zeiteinheit [s]: ",
                     "Unité de temps [s]: ",
                     "Unità di tempo [s]: "};
// Indented by three blanks in German, one in French and two in Italian so that its colon lies
// under that of msg4113. Trimming the text would destroy the alignment.
const Alangu msg4114{"   Anzahl Werte: ",
                     " Nombre de valeurs: ",
                     "  Numero di valori: "};
// The colon is aligned with msg4113 and msg4114, and the start of the range, 0, is part of the
// text. The end of the range is appended, so with 12.5 the line reads "Zeitbereich [s]: 0 bis
// 12.5".
const Alangu msg4115{"Zeitbereich [s]: 0 bis ",
                     "Plage de temps [s]: 0 à ",
                     "Periodo totale [s]: 0 a "};
// Sets the width for the four labels msg4116 to msg4119: 10 characters with the colon, in the
// three languages. No blank follows the colon, so the separator before the value has to come from
// the writing code.
const Alangu msg4116{"Empfänger:",
                     "Récepteur:",
                     "Recettore:"};
const Alangu msg4117{"  Gebäude:",
                     " Bâtiment:",
                     " Edificio:"};
const Alangu msg4118{"   Quelle:",
                     "   Source:",
                     " Sorgente:"};
// The shortest word of the group gets the most leading blanks, four in German and five in French
// and Italian, to reach the 10 characters of msg4116.
const Alangu msg4119{"    Waffe:",
                     "     Arme:",
                     "     Arma:"};
const Alangu msg4120{"Maximalpegel LAFmax [dB]: ",
                     "Niveau maximal LAFmax [dB]: ",
                     "Livello massimo LAFmax [dB]: "};
// LAE is the level of the whole event, in contrast to the maximum LAFmax in msg4120. The two lines
// end alike in "[dB]: ", with the value appended.
const Alangu msg4121{"Einzelereignispegel LAE [dB]: ",
                     "Niveau d'événement LAE [dB]: ",
                     "Livello dell'evento LAE [dB]: "};
// Header row of a table with five columns, separated by four TABs. The number and order of the
// columns must agree with the data rows: time, muzzle, projectile, detonation, sum. The
// abbreviations follow the bang names of the language, for example GK, DP and OB for the
// projectile.
const Alangu msg4122{"Zeit\tMK\tGK\tDet\tSumme",
                     "Temps\tDB\tDP\tDet\tSomme",
                     "Tempo\tDB\tOB\tDet\tSomma"};

// Run-kind words.
const Alangu msg4123{"Punkt",
                     "Point",
                     "Punto"};
const Alangu msg4124{"Raster",
                     "Grille",
                     "Griglia"};
const Alangu msg4125{"Quatsch",
                     "Non-sense",
                     "Assurdità"};

// Bang types.
const Alangu msg4126{"Mündungsknall",
                     "Détonation de bouche",
                     "Detonazione di bocca"};
const Alangu msg4127{"Geschossknall",
                     "Détonation du projectile",
                     "Onda balistica"};
const Alangu msg4128{"Detonation",
                     "Détonation",
                     "Detonazione"};
// Stands for a kind of bang that is none of the three before it. Its name carries a letter and not
// a number of its own, so the numbers after it remain as they are.
const Alangu msg4128a{"Undefinierter Knall",
                      "Détonation indéfinie",
                      "Detonazione indefinita"};

// Captions of the detail outputs.
const Alangu msg4129{"Normfrequenzen    ",
                     "Fréquences norm.  ",
                     "Frequenze normalizzate"};
// The caption is padded to 18 characters in the three languages, as are msg4131, msg4132 and
// msg4134. "Effektive Frequ." has 16 characters and gets two blanks; the abbreviation is what
// keeps it inside the column.
const Alangu msg4130{"Effektive Frequ.  ",
                     "Fréquences eff.   ",
                     "Frequenze effett. "};
const Alangu msg4131{"Quelle            ",
                     "Source            ",
                     "Sorgente          "};
const Alangu msg4132{"Empfänger         ",
                     "Récepteur         ",
                     "Recettore         "};
// A full sentence among padded captions. It has no blanks at the end because no value follows in
// the same line.
const Alangu msg4133{"Schallschattensituation: Afol wurde kopiert.",
                     "Situation d'ombre acoustique: Afol a été copié.",
                     "Situazione d'ombra acustica: Afol è stato copiato."};
const Alangu msg4134{"Meteodatei        ",
                     "Fichier météo     ",
                     "File meteo        "};
// Addressed to a developer, not to a user: it states the precondition that COutputResultsBinSplit
// works in append mode. The class and member names are kept as they are so that the place can be
// found in the code.
const Alangu msg4135{"Programmierfehler: COutputResultsBinSplit muss immer mit mDoAppend = true, also im Anhängemodus betrieben werden!",
                     "Erreur de programmation: COutputResultsBinSplit doit toujours être exploité avec mDoAppend = true, donc en mode d'ajout!",
                     "Errore di programmazione: COutputResultsBinSplit deve sempre essere usato con mDoAppend = true, cioè in modalità di aggiunta!"};
const Alangu msg4136{"SPEICHERLECK!",
                     "FUITE DE MÉMOIRE!",
                     "PERDITA DI MEMORIA!"};
const Alangu msg4137{"Der Speicher wurde korrekt freigegeben.",
                     "La mémoire a été libérée correctement.",
                     "La memoria è stata liberata correttamente."};
// Ends open because the step at which memory ran out is appended. msg4137b uses the same form for
// a thread that could not be started, so both show where the run stopped.
const Alangu msg4137a{"Nicht genügend Arbeitsspeicher. Abbruch bei: ",
                      "Mémoire de travail insuffisante. Interruption lors de: ",
                      "Memoria di lavoro insufficiente. Interruzione durante: "};
const Alangu msg4137b{"Ein Rechen-Thread konnte nicht gestartet werden (zu wenig Arbeitsspeicher oder Systemressourcen). Abbruch bei: ",
                      "Un thread de calcul n'a pas pu être démarré (mémoire ou ressources système insuffisantes). Interruption lors de: ",
                      "Non è stato possibile avviare un thread di calcolo (memoria o risorse di sistema insufficienti). Interruzione durante: "};
const Alangu msg4138{"DEBUG-Modus: Das Programm läuft langsamer.",
                     "Mode DEBUG: le programme tourne plus lentement.",
                     "Modalità DEBUG: il programma è più lento."};

// Reflections.
const Alangu msg4139{"WARN: Der Parameter ReflUebergangsFrequenz = %0.2f Hz passt nicht zu den Oktavsprüngen. ",
                     "AVERT: Le paramètre ReflUebergangsFrequenz = %0.2f Hz ne correspond pas aux pas d'octave. ",
                     "ATTENZIONE: il parametro ReflUebergangsFrequenz = %0.2f Hz non corrisponde ai passi d'ottava. "};
// Takes two integers, the adapted value and the octave centre frequency it corresponds to. msg4139
// expects a floating-point number for the original value, so the two rows cannot share one
// argument list.
const Alangu msg4140{"Der Wert wird für die Rechnung angepasst auf: %d Hz, was einer Oktav-Mittenfrequenz von %d Hz entspricht.",
                     "La valeur est adaptée pour le calcul à: %d Hz, ce qui correspond à une fréquence médiane d'octave de %d Hz.",
                     "Il valore viene adattato per il calcolo a: %d Hz, che corrisponde a una frequenza centrale d'ottava di %d Hz."};
// The required index is literal text and just the actual one is formatted in. If the rule for
// SrcNdx changes, the 1 has to be replaced by hand in the three texts.
const Alangu msg4141{"MoveSrcOK: In quarvel muss SrcNdx immer 1 sein. SrcNdx = %d.",
                     "MoveSrcOK: Dans quarvel SrcNdx doit toujours être 1. SrcNdx = %d.",
                     "MoveSrcOK: in quarvel SrcNdx deve essere sempre 1. SrcNdx = %d."};
const Alangu msg4142{"Terzschritte: ",
                     "Pas de tiers d'octave: ",
                     "Passi di terzi d'ottava: "};
const Alangu msg4143{"Oktavschritte: ",
                     "Pas d'octave: ",
                     "Passi d'ottava: "};
// Takes receiver, source and source type, in this order. The receiver comes first here, whereas
// the following detail rows begin with the source.
const Alangu msg4144{"Es gibt keine dominante Gebäudefläche zu Empfänger: %s und Quelle: %s; Quellentyp: %s.",
                     "Il n'y a pas de surface de bâtiment dominante pour le récepteur: %s et la source: %s; type de source: %s.",
                     "Non c'è nessuna superficie dominante di edificio per il recettore: %s e la sorgente: %s; tipo di sorgente: %s."};
// One of three parallel rows for muzzle, projectile and detonation. Inner blanks bring the words
// to one width, such as "Mündung" plus four in German, so the positions line up between the rows.
// The arguments are source, two positions and two distances in metres with one decimal.
const Alangu msg4145{"Quelle = %s; Mündung    bei %s; Dominante Fläche bei %s; Mündung->Fläche    = %0.1f m; Fläche->Empfänger = %0.1f m; ",
                     "Source = %s; Bouche     à %s; Surface dominante à %s; Bouche->Surface     = %0.1f m; Surface->Récepteur = %0.1f m; ",
                     "Sorgente = %s; Bocca       a %s; Superficie dominante a %s; Bocca->Superficie       = %0.1f m; Superficie->Recettore = %0.1f m; "};
const Alangu msg4146{"Quelle = %s; Geschoss   bei %s; Dominante Fläche bei %s; Geschoss->Fläche   = %0.1f m; Fläche->Empfänger = %0.1f m; ",
                     "Source = %s; Projectile à %s; Surface dominante à %s; Projectile->Surface = %0.1f m; Surface->Récepteur = %0.1f m; ",
                     "Sorgente = %s; Proiettile  a %s; Superficie dominante a %s; Proiettile->Superficie  = %0.1f m; Superficie->Recettore = %0.1f m; "};
// Takes the source alone, since without a projectile bang there are neither positions nor
// distances. Handing it the five arguments of the neighbouring rows would leave four unused; using
// this text there would lose the data.
const Alangu msg4147{"Quelle = %s; Geschoss, aber kein Geschossknall, keine dominante Fläche; ",
                     "Source = %s; Projectile, mais pas de détonation du projectile, pas de surface dominante; ",
                     "Sorgente = %s; Proiettile, ma nessuna onda balistica, nessuna superficie dominante; "};
const Alangu msg4148{"Quelle = %s; Detonation bei %s; Dominante Fläche bei %s; Detonation->Fläche = %0.1f m; Fläche->Empfänger = %0.1f m; ",
                     "Source = %s; Détonation à %s; Surface dominante à %s; Détonation->Surface = %0.1f m; Surface->Récepteur = %0.1f m; ",
                     "Sorgente = %s; Detonazione a %s; Superficie dominante a %s; Detonazione->Superficie = %0.1f m; Superficie->Recettore = %0.1f m; "};
// Ends in "; " like the rows msg4145 to msg4148, so the parts can be written one after the other
// in a single line and still be told apart.
const Alangu msg4149{"Empfänger: %s bei %s; ",
                     "Récepteur: %s à %s; ",
                     "Recettore: %s a %s; "};

// Shooting-noise project inputs: weapons and sources, receivers, obstacles, forest and rock,.
const Alangu msg4150{"Eingelesen: Alle %d Records der Waffendatenbank.",
                     "Lu: tous les %d enregistrements de la base de données des armes.",
                     "Letti: tutti i %d record della banca dati delle armi."};
const Alangu msg4151{"Waffendatenbank ist leer. Datei: ",
                     "La base de données des armes est vide. Fichier: ",
                     "La banca dati delle armi è vuota. File: "};
const Alangu msg4152{"Fehler beim Lesen der Quellen in Datei: ",
                     "Erreur lors de la lecture des sources dans le fichier: ",
                     "Errore durante la lettura delle sorgenti nel file: "};
const Alangu msg4153{"Zielkoordinaten ",
                     "Coordonnées de la cible ",
                     "Coordinate del bersaglio "};
// The weapon comes first and the source that refers to it second. The same order holds for the
// checks msg4156 to msg4158.
const Alangu msg4154{"Waffe: %s nicht in Waffendatenbank gefunden für Quelle: %s.",
                     "Arme: %s introuvable dans la base de données des armes pour la source: %s.",
                     "Arma: %s non trovata nella banca dati delle armi per la sorgente: %s."};
// First of four rules on what a source needs. This is the weakest one: with neither valid source
// coordinates nor valid target coordinates the place of the source is unknown, whatever the
// weapon.
const Alangu msg4155{"Weder gültige Quellen- noch gültige Zielkoordaten angegeben für Quelle: %s.",
                     "Ni coordonnées de source valables ni coordonnées de cible valables indiquées pour la source: %s.",
                     "Non sono indicate né coordinate valide della sorgente né coordinate valide del bersaglio per la sorgente: %s."};
// A muzzle blast arises at the muzzle, so valid source coordinates are needed, while the target is
// not mentioned. msg4157 is stricter and asks for both.
const Alangu msg4156{"Waffe: %s, mit Mündungsknall, braucht gültige Quellenkoordinaten für die Quelle: %s.",
                     "Arme: %s, avec détonation de bouche, nécessite des coordonnées de source valables pour la source: %s.",
                     "Arma: %s, con detonazione di bocca, necessita di coordinate valide della sorgente per la sorgente: %s."};
// Ballistics or a velocity course need a path between two points, hence both source and target
// coordinates. The arguments are weapon and source, as in msg4156.
const Alangu msg4157{"Waffe: %s, mit Ballistik oder Geschwindigkeitsverlauf, braucht gültige Quellen- und Zielkoordinaten für Quelle: %s",
                     "Arme: %s, avec balistique ou profil de vitesse, nécessite des coordonnées de source et de cible valables pour la source: %s",
                     "Arma: %s, con balistica o profilo di velocità, necessita di coordinate valide della sorgente e del bersaglio per la sorgente: %s"};
// Describes a weapon that produces no sound at all: no muzzle spectrum, no ballistics and no
// detonation spectrum. One of the three is enough to make the entry admissible.
const Alangu msg4158{"Waffe: %s, ohne MK-Spektrum, ohne Ballistik und ohne Detonationsspektrum ist unzulässig. Genutzt von Quelle: %s.",
                     "Arme: %s, sans spectre DB, sans balistique et sans spectre de détonation n'est pas admissible. Utilisée par la source: %s.",
                     "Arma: %s, senza spettro DB, senza balistica e senza spettro di detonazione non è ammessa. Usata dalla sorgente: %s."};
const Alangu msg4159{"Fehler beim Lesen der Empfangspunkte aus Datei: ",
                     "Erreur lors de la lecture des points de réception du fichier: ",
                     "Errore durante la lettura dei punti di ricezione dal file: "};
const Alangu msg4160{"Es gibt keine Empfangspunkte.",
                     "Il n'y a pas de points de réception.",
                     "Non ci sono punti di ricezione."};
const Alangu msg4161{"Koordinaten fehlerhaft beim Empfangspunkt: %s.",
                     "Coordonnées erronées au point de réception: %s.",
                     "Coordinate errate nel punto di ricezione: %s."};
const Alangu msg4162{"WARN: Empfänger weggelassen: ",
                     "AVERT: Récepteur omis: ",
                     "ATTENZIONE: recettore omesso: "};
const Alangu msg4163{"Fehler beim Lesen der Hindernisse aus Datei: ",
                     "Erreur lors de la lecture des obstacles du fichier: ",
                     "Errore durante la lettura degli ostacoli dal file: "};
const Alangu msg4164{"Oberfltyp ist fehlerhaft beim Hindernis: ",
                     "Oberfltyp est erroné pour l'obstacle: ",
                     "Oberfltyp è errato per l'ostacolo: "};
// The count itself is faulty, for instance not readable as a number. A count that is readable but
// 0 has its own text, msg4166. The same pair returns for forest, rock, noise map and high screens.
const Alangu msg4165{"Anzahl Koordinaten ist fehlerhaft beim Hindernis: ",
                     "Nombre de coordonnées erroné pour l'obstacle: ",
                     "Numero di coordinate errato per l'ostacolo: "};
const Alangu msg4166{"Anzahl Koordinaten = 0 ist nicht erlaubt beim Hindernis: ",
                     "Nombre de coordonnées = 0 n'est pas permis pour l'obstacle: ",
                     "Numero di coordinate = 0 non è permesso per l'ostacolo: "};
// A general text for a failed lookup. The identification stands in quotes, so that an empty one or
// one with blanks at its ends remains visible.
const Alangu msg4167{"Nachschlagen der Identifikation '%s' ist misslungen.",
                     "La recherche de l'identification '%s' a échoué.",
                     "La ricerca dell'identificazione '%s' è fallita."};
const Alangu msg4168{"Fehler beim Lesen der Waldelemente aus Datei: ",
                     "Erreur lors de la lecture des éléments de forêt du fichier: ",
                     "Errore durante la lettura degli elementi di bosco dal file: "};
const Alangu msg4169{"Anzahl Koordinaten ist fehlerhaft beim Waldelement: ",
                     "Nombre de coordonnées erroné pour l'élément de forêt: ",
                     "Numero di coordinate errato per l'elemento di bosco: "};
const Alangu msg4170{"Anzahl Koordinaten = 0 ist nicht erlaubt beim Waldelement: ",
                     "Nombre de coordonnées = 0 n'est pas permis pour l'élément de forêt: ",
                     "Numero di coordinate = 0 non è permesso per l'elemento di bosco: "};
const Alangu msg4171{"Fehler beim Lesen der Felselemente aus Datei: ",
                     "Erreur lors de la lecture des éléments de rocher du fichier: ",
                     "Errore durante la lettura degli elementi di roccia dal file: "};
const Alangu msg4172{"Anzahl Koordinaten ist fehlerhaft beim Felselement: ",
                     "Nombre de coordonnées erroné pour l'élément de rocher: ",
                     "Numero di coordinate errato per l'elemento di roccia: "};
const Alangu msg4173{"Anzahl Koordinaten = 0 ist nicht erlaubt beim Felselement: ",
                     "Nombre de coordonnées = 0 n'est pas permis pour l'élément de rocher: ",
                     "Numero di coordinate = 0 non è permesso per l'elemento di roccia: "};
const Alangu msg4174{"Fehler beim Lesen der Meteosituationen aus Datei: ",
                     "Erreur lors de la lecture des situations météo du fichier: ",
                     "Errore durante la lettura delle circostanze meteo dal file: "};
const Alangu msg4175{"Meteodatei ist leer bei Meteosituation: ",
                     "Le fichier météo est vide pour la situation météo: ",
                     "Il file meteo è vuoto per la circostanza meteo: "};
// The %.0f shows the assumed direction without decimals, so 224.6 appears as 225°. The degree sign
// is one character in Windows-1252 and two bytes in this source.
const Alangu msg4176{"WARN: Keine Windrichtung angegeben, Wert: %.0f° angenommen bei Meteosituation: %s.",
                     "AVERT: Aucune direction du vent indiquée, valeur: %.0f° admise pour la situation météo: %s.",
                     "ATTENZIONE: nessuna direzione del vento indicata, valore: %.0f° assunto per la circostanza meteo: %s."};
// Haeuf_Tag, Haeuf_Abend and Haeuf_Nacht are field names and stay unchanged in the translations.
// There is one row per field, because the name is part of the text and not an argument.
const Alangu msg4177{"Haeuf_Tag: Keine Zahl bei Meteosituation: ",
                     "Haeuf_Tag: pas un nombre pour la situation météo: ",
                     "Haeuf_Tag: non è un numero per la circostanza meteo: "};
const Alangu msg4178{"Haeuf_Abend: Keine Zahl bei Meteosituation: ",
                     "Haeuf_Abend: pas un nombre pour la situation météo: ",
                     "Haeuf_Abend: non è un numero per la circostanza meteo: "};
const Alangu msg4179{"Haeuf_Nacht: Keine Zahl bei Meteosituation: ",
                     "Haeuf_Nacht: pas un nombre pour la situation météo: ",
                     "Haeuf_Nacht: non è un numero per la circostanza meteo: "};
// "Fréquences" and "frequenze" here mean how often the weather situation occurs, not frequencies
// in Hz. A situation that occurs neither by day nor in the evening nor at night carries no weight,
// which is why it is removed with a mere warning.
const Alangu msg4180{"WARN: Meteosituation wird entfernt da alle Häufigkeiten 0 sind: ",
                     "AVERT: La situation météo est supprimée car toutes les fréquences sont 0: ",
                     "ATTENZIONE: la circostanza meteo viene eliminata perché tutte le frequenze sono 0: "};
// The number before the full stop is an ordinal, so 3 reads as the third coordinate. Two strings
// follow: what the coordinate belongs to, and a detail after the colon.
const Alangu msg4181{"%d. Koordinate fehlerhaft bei %s: %s",
                     "%d. coordonnée erronée pour %s: %s",
                     "%d. coordinata errata per %s: %s"};
// The 0.5 m is fixed text and does not follow a changed limit in the code. The reason for the
// warning is in the second half: a high screen acts in reflect mode only, so one that reaches
// almost to the ground would be missing as an obstacle in the other modes.
const Alangu msg4182{"WARN: Die Hochblendenunterkante liegt tiefer als 0.5 m. Solche Wände sollen aber als Hindernis definiert sein, denn Hochblenden sind nur im reflect Modus wirksam. ",
                     "AVERT: Le bord inférieur de l'écran haut se trouve plus bas que 0.5 m. De tels murs doivent cependant être définis comme obstacles, car les écrans hauts ne sont efficaces qu'en mode reflect. ",
                     "ATTENZIONE: il bordo inferiore dello schermo alto è più basso di 0.5 m. Tali pareti devono però essere definite come ostacolo, perché gli schermi alti sono efficaci solo in modalità reflect. "};
const Alangu msg4183{"Waldelemente gefunden in der Projektdatei.",
                     "Éléments de forêt trouvés dans le fichier de projet.",
                     "Elementi di bosco trovati nel file del progetto."};
const Alangu msg4184{"Keine Waldelemente gefunden in der Projektdatei.",
                     "Aucun élément de forêt trouvé dans le fichier de projet.",
                     "Nessun elemento di bosco trovato nel file del progetto."};
const Alangu msg4185{"Felselemente gefunden in der Projektdatei.",
                     "Éléments de rocher trouvés dans le fichier de projet.",
                     "Elementi di roccia trovati nel file del progetto."};
const Alangu msg4186{"Keine Felselemente gefunden in der Projektdatei.",
                     "Aucun élément de rocher trouvé dans le fichier de projet.",
                     "Nessun elemento di roccia trovato nel file del progetto."};
const Alangu msg4187{"Empfangsgebiet: ",
                     "Zone de réception: ",
                     "Zona di ricezione: "};
const Alangu msg4188{"Fehler beim Lesen der Lärmkarte aus Datei: ",
                     "Erreur lors de la lecture de la carte de bruit du fichier: ",
                     "Errore durante la lettura della mappa del rumore dal file: "};
// The group name 'Lärmkarte' is kept in the French and Italian texts because it is the name
// written in the project file. The expected 1 is literal, and the number found is the first
// argument, followed by the file.
const Alangu msg4189{"Genau 1 Element erwartet, aber %d vorgefunden in der Gruppe: 'Lärmkarte', in Datei: %s.",
                     "Exactement 1 élément attendu, mais %d trouvés dans le groupe: 'Lärmkarte', dans le fichier: %s.",
                     "Atteso esattamente 1 elemento, ma trovati %d nel gruppo: 'Lärmkarte', nel file: %s."};
const Alangu msg4190{"Feld 'Raster': Zahl erwartet in Gruppe: Lärmkarte, in Datei: ",
                     "Champ 'Raster': nombre attendu dans le groupe: Lärmkarte, dans le fichier: ",
                     "Campo 'Raster': numero atteso nel gruppo: Lärmkarte, nel file: "};
const Alangu msg4191{"Feld 'HüBoden': Zahl erwartet in Gruppe: Lärmkarte, in Datei: ",
                     "Champ 'HüBoden': nombre attendu dans le groupe: Lärmkarte, dans le fichier: ",
                     "Campo 'HüBoden': numero atteso nel gruppo: Lärmkarte, nel file: "};
const Alangu msg4192{"Anzahl Koordinaten fehlerhaft beim Lärmkartenelement: ",
                     "Nombre de coordonnées erroné pour l'élément de carte de bruit: ",
                     "Numero di coordinate errato per l'elemento della mappa del rumore: "};
const Alangu msg4193{"Anzahl Koordinaten = 0 ist nicht erlaubt beim Lärmkartenelement: ",
                     "Nombre de coordonnées = 0 n'est pas permis pour l'élément de carte de bruit: ",
                     "Numero di coordinate = 0 non è permesso per l'elemento della mappa del rumore: "};
// The value 0 is written out, since it is the one case the message is about. A grid width of 0 has
// to be excluded before the test of msg4196, which asks for a multiple of this width.
const Alangu msg4194{"Der Parameter 'TerrainTypeGrid' (= 0 m) darf nicht 0 sein.",
                     "Le paramètre 'TerrainTypeGrid' (= 0 m) ne doit pas être 0.",
                     "Il parametro 'TerrainTypeGrid' (= 0 m) non deve essere 0."};
const Alangu msg4195{"Das Raster der Lärmkarte (= 0 m) darf nicht 0 sein",
                     "La grille de la carte de bruit (= 0 m) ne doit pas être 0",
                     "La griglia della mappa del rumore (= 0 m) non deve essere 0"};
// Both widths are given in whole centimetres, so that a grid such as 2.5 m can be tested and shown
// as the integer 250. Example: 1000 cm is a multiple of 250 cm and passes; 1100 cm leaves a
// remainder of 100 and does not. The first number is the noise map, the second the parameter.
const Alangu msg4196{"Das Raster (%d cm) der Lärmkarte muss ein Vielfaches des Parameters 'TerrainTypeGrid' (= %d cm) sein.",
                     "La grille (%d cm) de la carte de bruit doit être un multiple du paramètre 'TerrainTypeGrid' (= %d cm).",
                     "La griglia (%d cm) della mappa del rumore deve essere un multiplo del parametro 'TerrainTypeGrid' (= %d cm)."};
// Warning for one receiver point that is dropped; the others go on. If no point remains at all,
// msg4198 applies, which names the file and not a point.
const Alangu msg4197{"WARN: Zu nah am Kartenrand oder ausserhalb, Lärmkarten-Empfangspunkt ausgeschieden: ",
                     "AVERT: Trop près du bord de la carte ou à l'extérieur, point de réception de la carte de bruit éliminé: ",
                     "ATTENZIONE: troppo vicino al bordo della carta o all'esterno, punto di ricezione della mappa del rumore eliminato: "};
const Alangu msg4198{"Es resultiert kein einziger Empfangspunkt, der innerhalb des gültigen Karten-Rechtecks liegen würde aus der Lärmkarte in Datei: ",
                     "Il ne résulte aucun point de réception qui se trouverait à l'intérieur du rectangle valable de la carte, de la carte de bruit dans le fichier: ",
                     "Non risulta nessun punto di ricezione che si trovi all'interno del rettangolo valido della carta, dalla mappa del rumore nel file: "};
const Alangu msg4199{"Fehler beim Lesen der Hochblenden aus Datei: ",
                     "Erreur lors de la lecture des écrans hauts du fichier: ",
                     "Errore durante la lettura degli schermi alti dal file: "};
const Alangu msg4200{"Das Feld 'Oberfltyp' ist fehlerhaft bei der Hochblende: ",
                     "Le champ 'Oberfltyp' est erroné pour l'écran haut: ",
                     "Il campo 'Oberfltyp' è errato per lo schermo alto: "};
const Alangu msg4201{"Anzahl Koordinaten fehlerhaft bei Hochblende: ",
                     "Nombre de coordonnées erroné pour l'écran haut: ",
                     "Numero di coordinate errato per lo schermo alto: "};
const Alangu msg4202{"Anzahl Koordinaten = 0 nicht erlaubt bei Hochblende: ",
                     "Nombre de coordonnées = 0 non permis pour l'écran haut: ",
                     "Numero di coordinate = 0 non permesso per lo schermo alto: "};
const Alangu msg4203{"Keine Hochblenden gefunden in der Projektdatei.",
                     "Aucun écran haut trouvé dans le fichier de projet.",
                     "Nessuno schermo alto trovato nel file del progetto."};
// First of five texts for a faulty value in a shooting-house field: BaseL, BaseR, Tiefe, FirstX
// and FirstH. The field name is part of the text, so there is a row for each, and the house is
// appended.
const Alangu msg4204{"Das Feld 'BaseL' ist fehlerhaft bei Schützenhaus: ",
                     "Le champ 'BaseL' est erroné pour le stand de tir: ",
                     "Il campo 'BaseL' è errato per lo stand di tiro: "};
const Alangu msg4205{"Das Feld 'BaseR' ist fehlerhaft bei Schützenhaus: ",
                     "Le champ 'BaseR' est erroné pour le stand de tir: ",
                     "Il campo 'BaseR' è errato per lo stand di tiro: "};
const Alangu msg4206{"Das Feld 'Tiefe' ist fehlerhaft bei Schützenhaus: ",
                     "Le champ 'Tiefe' est erroné pour le stand de tir: ",
                     "Il campo 'Tiefe' è errato per lo stand di tiro: "};
const Alangu msg4207{"Das Feld 'FirstX' ist fehlerhaft bei Schützenhaus: ",
                     "Le champ 'FirstX' est erroné pour le stand de tir: ",
                     "Il campo 'FirstX' è errato per lo stand di tiro: "};
const Alangu msg4208{"Das Feld 'FirstH' ist fehlerhaft bei Schützenhaus: ",
                     "Le champ 'FirstH' est erroné pour le stand de tir: ",
                     "Il campo 'FirstH' è errato per lo stand di tiro: "};
// From here to msg4212 the wording is "nicht definiert" and no longer "fehlerhaft": the position
// or height of a side screen is absent, not wrong. L and R in the names stand for the two sides.
const Alangu msg4209{"Das Feld 'BlendeLX' ist nicht definiert bei Schützenhaus: ",
                     "Le champ 'BlendeLX' n'est pas défini pour le stand de tir: ",
                     "Il campo 'BlendeLX' non è definito per lo stand di tiro: "};
const Alangu msg4210{"Das Feld 'BlendeLH' ist nicht definiert bei Schützenhaus: ",
                     "Le champ 'BlendeLH' n'est pas défini pour le stand de tir: ",
                     "Il campo 'BlendeLH' non è definito per lo stand di tiro: "};
const Alangu msg4211{"Das Feld 'BlendeRX' ist nicht definiert bei Schützenhaus: ",
                     "Le champ 'BlendeRX' n'est pas défini pour le stand de tir: ",
                     "Il campo 'BlendeRX' non è definito per lo stand di tiro: "};
const Alangu msg4212{"Das Feld 'BlendeRH' ist nicht definiert bei Schützenhaus: ",
                     "Le champ 'BlendeRH' n'est pas défini pour le stand de tir: ",
                     "Il campo 'BlendeRH' non è definito per lo stand di tiro: "};
// Not an abort: an undefined ridge position is replaced by the middle of the house. It takes one
// number and the house; msg4214 takes two numbers, because it also shows the height assumed
// instead.
const Alangu msg4213{"WARN: FirstX = %0.2f m ist undefiniert. Es wird angenommen, das Haus habe seinen First in der Mitte. Schützenhaus: %s.",
                     "AVERT: FirstX = %0.2f m n'est pas défini. On admet que le faîte de la maison se trouve au milieu. Stand de tir: %s.",
                     "ATTENZIONE: FirstX = %0.2f m non è definito. Si assume che il colmo della casa si trovi nel mezzo. Stand di tiro: %s."};
// The first number is the undefined height as it was given, the second the one used in its place.
// Both are metres with two decimals, so their order decides whether the message is true.
const Alangu msg4214{"WARN: FirstH = %0.2f m ist undefiniert. Es wird angenommen, das Haus habe eine Firsthöhe = %0.2f m. Schützenhaus: %s.",
                     "AVERT: FirstH = %0.2f m n'est pas défini. On admet que la maison a une hauteur de faîte = %0.2f m. Stand de tir: %s.",
                     "ATTENZIONE: FirstH = %0.2f m non è definito. Si assume che la casa abbia un'altezza del colmo = %0.2f m. Stand di tiro: %s."};
const Alangu msg4215{"Oberfltyp ist fehlerhaft beim Schützenhaus: ",
                     "Oberfltyp est erroné pour le stand de tir: ",
                     "Oberfltyp è errato per lo stand di tiro: "};
// Takes the source, the house and the distance from the base line in metres. The text tells the
// user that the calculation runs with a position other than the one entered: the source was moved
// in the firing direction.
const Alangu msg4216{"Die Quelle %s ist im Schützenhaus %s. Sie wurde in Schiessrichtung verschoben, sodass sie %f m Abstand von der Basislinie hat.",
                     "La source %s se trouve dans le stand de tir %s. Elle a été déplacée dans la direction de tir, de sorte qu'elle se trouve à %f m de la ligne de base.",
                     "La sorgente %s si trova nello stand di tiro %s. È stata spostata nella direzione di tiro, in modo da trovarsi a %f m dalla linea di base."};
const Alangu msg4217{"OberflTypBlendeL fehlerhaft bei der Seitenblende des Schützenhauses: ",
                     "OberflTypBlendeL erroné pour l'écran latéral du stand de tir: ",
                     "OberflTypBlendeL errato per lo schermo laterale dello stand di tiro: "};
const Alangu msg4218{"OberflTypBlendeR fehlerhaft bei der Seitenblende des Schützenhauses: ",
                     "OberflTypBlendeR erroné pour l'écran latéral du stand de tir: ",
                     "OberflTypBlendeR errato per lo schermo laterale dello stand di tiro: "};
const Alangu msg4219{"Fehler beim Lesen der Schützenhäuser aus Datei: ",
                     "Erreur lors de la lecture des stands de tir du fichier: ",
                     "Errore durante la lettura degli stand di tiro dal file: "};
// The arguments are the house, a field name, its value as text, and then the two coordinates of
// the point outside the map. Naming the field helps, since the point is computed from the house
// data and does not occur in the input itself.
const Alangu msg4219a{"Schützenhaus '%s': mit %s = %s liegt der Punkt %0.2f / %0.2f des Hauses oder seiner Blenden ausserhalb der Karte.",
                      "Stand de tir '%s': avec %s = %s, le point %0.2f / %0.2f du stand ou de ses écrans se trouve hors de la carte.",
                      "Stand di tiro '%s': con %s = %s, il punto %0.2f / %0.2f dello stand o dei suoi schermi si trova fuori dalla carta."};

// Combined result outputs.
const Alangu msg4220{"Pegel-Zeitverläufe Tag",
                     "Évolutions temporelles des niveaux jour",
                     "Andamenti temporali dei livelli giorno"};
const Alangu msg4221{"Pegel-Zeitverläufe Abend",
                     "Évolutions temporelles des niveaux soir",
                     "Andamenti temporali dei livelli sera"};
const Alangu msg4222{"Pegel-Zeitverläufe Nacht",
                     "Évolutions temporelles des niveaux nuit",
                     "Andamenti temporali dei livelli notte"};
const Alangu msg4223{"Detailgrad: ",
                     "Degré de détail: ",
                     "Grado di dettaglio: "};
const Alangu msg4224{"Zeitgruppe: ",
                     "Groupe horaire: ",
                     "Gruppo orario: "};
// The abbreviation in brackets agrees with the table header msg4122: MK in German, DB in French
// and Italian. The row is in the list of German column titles further down, so there the German
// form counts.
const Alangu msg4225{"LAE(MK)",
                     "LAE(DB)",
                     "LAE(DB)"};
const Alangu msg4226{"LAE(GK)",
                     "LAE(DP)",
                     "LAE(OB)"};
const Alangu msg4227{"LAE(Det)",
                     "LAE(Det)",
                     "LAE(Det)"};
const Alangu msg4228{"LAE",
                     "LAE",
                     "LAE"};
const Alangu msg4229{"LAFmax",
                     "LAFmax",
                     "LAFmax"};
const Alangu msg4230{"Tag",
                     "Jour",
                     "Giorno"};
const Alangu msg4231{"Abend",
                     "Soir",
                     "Sera"};
const Alangu msg4232{"Nacht",
                     "Nuit",
                     "Notte"};
// One of two notes on how the weather effect enters the combined result. Here it was subtracted at
// the frequencies without a condition; msg4234 describes the conditional variant.
const Alangu msg4233{"meteo+reflect: Der Meteoeffekt wurde für alle Frequenzen abgezogen.",
                     "meteo+reflect: L'effet météo a été soustrait pour toutes les fréquences.",
                     "meteo+reflect: l'effetto meteo è stato sottratto per tutte le frequenze."};
// The effect was subtracted at a frequency just where this made the reflection quieter. Example:
// Lrefl is 50 dB; an effect of 3 dB gives 47 dB and is applied, an effect of -2 dB would give 52
// dB and is left out.
const Alangu msg4234{"meteo+reflect: Der i. Meteoeffekt wurde bei jeder i. Frequenz abgezogen, wenn Lrefl[ i] damit leiser wurde, sonst nicht.",
                     "meteo+reflect: Le i. effet météo a été soustrait à chaque i. fréquence si Lrefl[ i] en devenait plus faible, sinon pas.",
                     "meteo+reflect: l'i. effetto meteo è stato sottratto a ogni i. frequenza se Lrefl[ i] diventava così più debole, altrimenti no."};
const Alangu msg4235{"CTriformCombinedOutputs.CombineToRes: Die Zahl der Meteosituationen und die Meteoresultate müssen zueinander passen.",
                     "CTriformCombinedOutputs.CombineToRes: Le nombre de situations météo et les résultats météo doivent correspondre.",
                     "CTriformCombinedOutputs.CombineToRes: il numero di circostanze meteo e i risultati meteo devono corrispondere."};
// %10d sets the number right-aligned in 10 columns, so 42 is preceded by eight blanks. msg4237 to
// msg4239 use the same width, which puts the units digits and the words behind them in line.
const Alangu msg4236{"%10d Quellen",
                     "%10d sources",
                     "%10d sorgenti"};
const Alangu msg4237{"%10d Teilquellen",
                     "%10d sources partielles",
                     "%10d sorgenti parziali"};
const Alangu msg4238{"%10d Empfangspunkte",
                     "%10d points de réception",
                     "%10d punti di ricezione"};
const Alangu msg4239{"%10d Teilquellen-Empfängerpaare",
                     "%10d paires sources partielles-récepteurs",
                     "%10d coppie sorgenti parziali-recettori"};
const Alangu msg4240{"verbleiben",
                     "restant",
                     "rimanenti"};
const Alangu msg4241{"-frei-",
                     "-libre-",
                     "-libero-"};
const Alangu msg4242{"Pegel-Zeitverläufe",
                     "Évolutions temporelles des niveaux",
                     "Andamenti temporali dei livelli"};
const Alangu msg4243{"Keine Tages-/Meteoabhängigkeit",
                     "Ne dépends pas du jour/de la météo",
                     "Non dipende dal giorno/dalla meteo"};
// In the three languages this label and msg4245 have equal length: 19 characters in German, 17 in
// French, 23 in Italian. The values behind the two labels therefore begin in the same column.
const Alangu msg4244{"Einzelschusspegel: ",
                     "Niveau par coup: ",
                     "Livello colpo singolo: "};
// Same words as msg4224 but padded to the length of msg4244. Use this one below that label and the
// short one where nothing has to line up.
const Alangu msg4245{"Zeitgruppe:        ",
                     "Groupe horaire:  ",
                     "Gruppo orario:         "};
// The text says what is done after the report: the wrong index is replaced by 0 and the run goes
// on. A value may then land in the wrong place of the map, hence the hint that the map may be
// faulty.
const Alangu msg4246{"WARN: Bitte dem Entwickler melden. mNoiseMapAddr.Index1d() liefert falschen Index: %d. Wird 0 gesetzt, Lärmkarte ist möglicherweise fehlerhaft.",
                     "AVERT: Veuillez en informer le développeur. mNoiseMapAddr.Index1d() fournit un index erroné: %d. Il est mis à 0, la carte de bruit est peut-être erronée.",
                     "ATTENZIONE: si prega di informare lo sviluppatore. mNoiseMapAddr.Index1d() fornisce un indice errato: %d. Viene impostato a 0, la mappa del rumore è forse errata."};
const Alangu msg4247{"Empf_X",
                     "Rcpt_X",
                     "Rec. X"};
const Alangu msg4248{"Empf_Y",
                     "Rcpt_Y",
                     "Rec. Y"};
const Alangu msg4249{"WARN: Bitte dem Entwickler melden. Verschiedene Array-Längen sind unzulässig! Betrifft: NoiseMapMaxLAE und NoiseMapMaxAF. Quelle: ",
                     "AVERT: Veuillez en informer le développeur. Des longueurs de tableaux différentes ne sont pas admissibles! Concerne: NoiseMapMaxLAE et NoiseMapMaxAF. Source: ",
                     "ATTENZIONE: si prega di informare lo sviluppatore. Lunghezze di array diverse non sono ammesse! Riguarda: NoiseMapMaxLAE e NoiseMapMaxAF. Sorgente: "};
// Has the same texts as msg4243 but is an object of its own. Code that compares addresses, as
// IsGermanColumnTitle does, sees two different rows.
const Alangu msg4250{"Keine Tages-/Meteoabhängigkeit",
                     "Ne dépends pas du jour/de la météo",
                     "Non dipende dal giorno/dalla meteo"};

// Identity, syntax help and program-info block of the shooting-noise programs. Labels are 35.
const Alangu msg4251{"basiert auf ",
                     "basé sur ",
                     "basato su "};
// Line of the options box. The blanks bring the keyword to the same column as BALLWRITE and
// OMITCALCS in the next rows; the three keywords have nine letters each, so the closing bars agree
// as well.
const Alangu msg4252{"|   Quelle-Empfängerpaare:            PAIRWRITE     |",
                     "|   Paires source-récepteur:          PAIRWRITE     |",
                     "|   Coppie sorgente-recettore:        PAIRWRITE     |"};
const Alangu msg4253{"|   Ballistikwerte:                   BALLWRITE     |",
                     "|   Valeurs balistiques:              BALLWRITE     |",
                     "|   Valori balistici:                 BALLWRITE     |"};
const Alangu msg4254{"|   Berechnungen überspringen:        OMITCALCS     |",
                     "|   Sauter les calculs:               OMITCALCS     |",
                     "|   Saltare i calcoli:                OMITCALCS     |"};
// Row of the same box without a keyword. The blanks after the text replace the two columns of the
// other rows, so the bar still closes at their width.
const Alangu msg4255{"|   DEBUG VERSION - läuft langsamer                 |",
                     "|   VERSION DEBUG - plus lente                      |",
                     "|   VERSIONE DEBUG - più lenta                      |"};
// The label is right-aligned: leading blanks put its colon above the one of msg4257. The longer
// German text needs 23 of them, the shorter one there 38, and both reach 42 characters with the
// colon.
const Alangu msg4256{"                       Basiert auf Nadrix: ",
                     "                          Basé sur Nadrix: ",
                     "                         Basato su Nadrix: "};
const Alangu msg4257{"                                      vom: ",
                     "                                       du: ",
                     "                                      del: "};
// Shows the order of the arguments after the program name; the leading blank separates the two.
// The last one is in square brackets because it is optional: f or i selects French or Italian, and
// German has no letter.
const Alangu msg4258{" Projekt.wlp p|r Modul [f|i]",
                     " Projet.wlp p|r module [f|i]",
                     " Project.wlp modulo p|r [f|i]"};
// In the rows from here to msg4265a the "=" sign stands behind 32 characters, blanks and words
// together. In German that is 22 blanks and "mit p|r" padded to 10; the French "avec" is one
// letter longer and has one blank less in front.
const Alangu msg4259{"                      mit p|r   = p:       Punkt-Punkt",
                     "                     avec p|r   = p:       point à point",
                     "                      con p|r   = p:       punto-punto"};
const Alangu msg4260{"                                = r:       Rastermodus",
                     "                                = r:       mode raster",
                     "                                = r:       modo gliglia"};
const Alangu msg4261{"                      mit Modul = basic:   Basisberechnung",
                     "                    avec module = basic:   calculs en mode basique",
                     "                     con modulo = basic:   calcoli di base"};
const Alangu msg4262{"                                = meteo:   Meteokorrektur",
                     "                                = meteo:   correction météo",
                     "                                = meteo:   correzioni meteo"};
const Alangu msg4263{"                                = forest:  Zusatz Reflexionen Wald und Fels",
                     "                                = forest:  en plus réflexions forêt & falaise",
                     "                                = forest:  con riflessioni da boschi e rocce"};
const Alangu msg4264{"                                = reflect: Zusatz Reflexionen an Bauten",
                     "                                = reflect: en plus réflexions aux objects",
                     "                                = reflect: con riflessioni da strutture"};
// The four letters are the initials of basic, meteo, forest and reflect from the rows above. The
// letters f and r also occur as the language and as the raster mode, but there they are arguments
// of their own in another position.
const Alangu msg4265{"                                = oder eine Kombination der Zeichen 'bmfr'",
                     "                                = ou une combinaison des caractères 'bmfr'",
                     "                                = o una combinazione dei caratteri 'bmfr'"};
// Explains the optional last argument of msg4258. The label is right-aligned against the "=" sign,
// so a longer label would need fewer blanks before it.
const Alangu msg4265a{"                            f|i = französisch|italienisch",
                      "                            f|i = français|italien",
                      "                            f|i = francese|italiano"};
// The mode text also names the kinds of result file, .wlr and .wld; the raster mode in msg4267 has
// .wlm. If an extension changes, these texts have to follow by hand.
const Alangu msg4266{"Punkt-Punkt Modus (.wlr und .wld)",
                     "Mode point à point (.wlr et .wld)",
                     "Modalità punto-punto (.wlr e .wld)"};
const Alangu msg4267{"Raster Modus (.wlm)",
                     "Mode raster (.wlm)",
                     "Modalità griglia (.wlm)"};
const Alangu msg4268{"Gestartet:                         ",
                     "Lancé:                             ",
                     "Eseguito:                          "};
const Alangu msg4269{"Beendet:                           ",
                     "Terminé:                           ",
                     "Terminato:                         "};
const Alangu msg4270{"Zeit seit Programmstart:           ",
                     "Temps passè depuis le lancement:   ",
                     "Tempo trascorso dall'esecuzione:   "};
const Alangu msg4271{"Version Rechenkern:                ",
                     "Version du noyau de calcul:        ",
                     "Versione del kernel di calcolo:    "};
const Alangu msg4272{"Basiert auf nadrix:                ",
                     "Basé sur nadrix:                   ",
                     "Basato su nadrix:                  "};
const Alangu msg4273{"Programmtyp:                       ",
                     "Type de programme:                 ",
                     "Tipo di programma:                 "};
const Alangu msg4274{"Prozessor mit:                     ",
                     "Processeur avec:                   ",
                     "Processore con:                    "};
const Alangu msg4275{"Compiler:                          ",
                     "Compilateur:                       ",
                     "Compilatore:                       "};
// Label and value in one literal: the state follows directly after the 35 columns of the label.
// There is no placeholder, so the row fits just the state it names and says nothing else if the
// build settings differ.
const Alangu msg4276{"Bereichsprüfung:                   AUS",
                     "Contrôle des plages:               NON",
                     "Controllo degli intervalli:        NO"};
const Alangu msg4277{"Überlaufprüfung:                   AUS",
                     "Contrôle des dépassements:         NON",
                     "Controllo degli overflow:          NO"};
const Alangu msg4278{"Assertions:                        EIN",
                     "Assertions:                        OUI",
                     "Asserzioni:                        SÌ"};
const Alangu msg4279{"Debug-Informationen:               AUS",
                     "Informations de débogage:          NON",
                     "Informazioni di debug:             NO"};
const Alangu msg4280{"Optimierung:                       EIN",
                     "Optimisation:                      OUI",
                     "Ottimizzazione:                    SÌ"};
const Alangu msg4281{"Ein-/Ausgabeprüfung:               EIN",
                     "Contrôle des entrées/sorties:      OUI",
                     "Controllo input/output:            SÌ"};
const Alangu msg4282{"Projektdatei:                      ",
                     "Fichier de projet:                 ",
                     "File del progetto:                 "};
const Alangu msg4283{"Resultatdatei:                     ",
                     "Fichier de résultat:               ",
                     "File dei risultati:                "};
const Alangu msg4284{"Kommandozeilenparameter:           ",
                     "Paramètre de programme:            ",
                     "Parametri del programma:           "};
const Alangu msg4285{"Arbeitsmodus:                      ",
                     "Mode de travail:                   ",
                     "Modalità di lavoro:                "};
const Alangu msg4286{"Empfänger:                         ",
                     "Récepteurs:                        ",
                     "Recettori:                         "};
const Alangu msg4287{"Quellen:                           ",
                     "Sources:                           ",
                     "Sorgenti:                          "};
const Alangu msg4288{"Quellen x Empfänger:               ",
                     "Sources x récepteurs:              ",
                     "Sorgenti x recettori:              "};
const Alangu msg4289{"Anzahl Meteosituationen:           ",
                     "Nombre de situations météo:        ",
                     "Numero di circostanze meteo:       "};
// From here to msg4295 the texts equal those of msg4056 to msg4061. They are kept as separate rows
// for the program-info block, so a new wording or a new width has to be entered twice.
const Alangu msg4290{"Warnungen zu Dateien:              ",
                     "Avertissements pour les fichiers:  ",
                     "Avvertimenti per i file:           "};
const Alangu msg4291{"Warnungen zu Gebäuden:             ",
                     "Avertissements pour les bâtiments: ",
                     "Avvertimenti per gli edifici:      "};
const Alangu msg4292{"Warnungen zu Wänden:               ",
                     "Avertissements pour les murs:      ",
                     "Avvertimenti per le pareti:        "};
const Alangu msg4293{"Warnungen zu Raytracing:           ",
                     "Avertissements pour le raytracing: ",
                     "Avvertimenti per il raytracing:    "};
const Alangu msg4294{"Warnungen zu Ballistik:            ",
                     "Avertissements pour la balistique: ",
                     "Avvertimenti per la balistica:     "};
const Alangu msg4295{"Warnungen zu Anderem:              ",
                     "Avertissements pour autre chose:   ",
                     "Avvertimenti per altro:            "};

// Screens, coordinate frames LV03/LV95, the height grid, shooting houses.
const Alangu msg4296{"WARN: Eine Hochblende bleibt hinderniswirksam, weil es am selben Ort andere Hindernisse hat. Diese sind etwas zu verschieben!",
                     "AVERT: Un écran haut reste un obstacle efficace parce qu'il y a d'autres obstacles au même endroit. Ceux-ci doivent être légèrement déplacés!",
                     "ATTENZIONE: uno schermo alto resta efficace come ostacolo perché nello stesso luogo ci sono altri ostacoli. Questi vanno spostati leggermente!"};
// First of six texts on conversion between the Swiss frames LV03 and LV95, in pairs for high
// screens, shooting houses and the noise map. LV95 values are larger by about 2000000 in the east
// and 1000000 in the north, so 600000 / 200000 corresponds to about 2600000 / 1200000.
const Alangu msg4297{"WARN: %d Punkte von Hochblenden wurden umgerechnet von LV03 nach LV95. Abweichungen bis 1.5 m.",
                     "AVERT: %d points d'écrans hauts ont été convertis de LV03 en LV95. Écarts jusqu'à 1.5 m.",
                     "ATTENZIONE: %d punti di schermi alti sono stati convertiti da LV03 a LV95. Scarti fino a 1.5 m."};
// Opposite direction to msg4297. The two differ in nothing but the order of the frame names, so a
// mix-up is easily overlooked. The 1.5 m for the deviation is fixed text in the six rows.
const Alangu msg4298{"WARN: %d Punkte von Hochblenden wurden umgerechnet von LV95 nach LV03. Abweichungen bis 1.5 m.",
                     "AVERT: %d points d'écrans hauts ont été convertis de LV95 en LV03. Écarts jusqu'à 1.5 m.",
                     "ATTENZIONE: %d punti di schermi alti sono stati convertiti da LV95 a LV03. Scarti fino a 1.5 m."};
const Alangu msg4299{"WARN: %d Punkte von Schützenhäusern wurden umgerechnet von LV03 nach LV95. Abweichungen bis 1.5 m.",
                     "AVERT: %d points de stands de tir ont été convertis de LV03 en LV95. Écarts jusqu'à 1.5 m.",
                     "ATTENZIONE: %d punti di stand di tiro sono stati convertiti da LV03 a LV95. Scarti fino a 1.5 m."};
const Alangu msg4300{"WARN: %d Punkte von Schützenhäusern wurden umgerechnet von LV95 nach LV03. Abweichungen bis 1.5 m.",
                     "AVERT: %d points de stands de tir ont été convertis de LV95 en LV03. Écarts jusqu'à 1.5 m.",
                     "ATTENZIONE: %d punti di stand di tiro sono stati convertiti da LV95 a LV03. Scarti fino a 1.5 m."};
const Alangu msg4301{"WARN: %d Punkte der Lärmkarte wurden umgerechnet von LV03 nach LV95. Abweichungen bis 1.5 m.",
                     "AVERT: %d points de la carte de bruit ont été convertis de LV03 en LV95. Écarts jusqu'à 1.5 m.",
                     "ATTENZIONE: %d punti della mappa del rumore sono stati convertiti da LV03 a LV95. Scarti fino a 1.5 m."};
const Alangu msg4302{"WARN: %d Punkte der Lärmkarte wurden umgerechnet von LV95 nach LV03. Abweichungen bis 1.5 m.",
                     "AVERT: %d points de la carte de bruit ont été convertis de LV95 en LV03. Écarts jusqu'à 1.5 m.",
                     "ATTENZIONE: %d punti della mappa del rumore sono stati convertiti da LV95 a LV03. Scarti fino a 1.5 m."};
// Gives the grid width with two decimals, while the limit of 5m is literal. Reading a height as
// the corner instead of the centre of a cell shifts the terrain by half a grid width in x and y: 1
// m for a 2 m grid, but 5 m for a 10 m one.
const Alangu msg4303{"WARN: Die Höhenwerte der Karte werden auf dem XY-Raster liegend interpretiert (anstatt in der Mitte des Rasterquadrates). Mit einem Raster > 5m gibt es erhebliche Ungenauigkeiten. Raster = %.2f m.",
                     "AVERT: Les valeurs d'altitude de la carte sont interprétées comme situées sur la grille XY (au lieu du milieu du carré de la grille). Avec une grille > 5m il y a des imprécisions considérables. Grille = %.2f m.",
                     "ATTENZIONE: i valori di altitudine della carta sono interpretati come situati sulla griglia XY (invece che al centro del quadrato della griglia). Con una griglia > 5m ci sono notevoli imprecisioni. Griglia = %.2f m."};
const Alangu msg4304{"WARN: Die Schützenhaus-Basislinie hat eine Länge von 0 m.",
                     "AVERT: La ligne de base du stand de tir a une longueur de 0 m.",
                     "ATTENZIONE: la linea di base dello stand di tiro ha una lunghezza di 0 m."};

// Weapon dialog of the front end.
const Alangu msg4305{"Fehler in der Waffendatenbank",
                     "Erreur dans la base de données des armes",
                     "Errore nella banca dati delle armi"};

// Multi-run driver.
const Alangu msg4306{"Fehler. Pfaddatei nicht gefunden: ",
                     "Erreur. Fichier des chemins introuvable: ",
                     "Errore. File dei percorsi non trovato: "};
const Alangu msg4307{"Fehler. Die Datei, die den Namen des Rechenkerns enthält, wurde nicht gefunden: ",
                     "Erreur. Le fichier qui contient le nom du noyau de calcul est introuvable: ",
                     "Errore. Il file che contiene il nome del kernel di calcolo non è stato trovato: "};
const Alangu msg4308{"Fehler. Das Rechenkernverzeichnis wurde nicht gefunden: ",
                     "Erreur. Le répertoire du noyau de calcul est introuvable: ",
                     "Errore. La cartella del kernel di calcolo non è stata trovata: "};
const Alangu msg4309{"Fehler. Das Verzeichnis konnte nicht gelöscht werden: ",
                     "Erreur. Le répertoire n'a pas pu être effacé: ",
                     "Errore. La cartella non ha potuto essere cancellata: "};
// The directory is in use by a multi-process calculation that is still running, so it is left
// alone. msg4309b covers a second run on a locked output directory; both append the path.
const Alangu msg4309a{"Fehler. Das Verzeichnis wird von einer laufenden Mehrprozess-Berechnung verwendet: ",
                      "Erreur. Le répertoire est utilisé par un calcul multiprocessus en cours: ",
                      "Errore. La cartella è utilizzata da un calcolo multiprocesso in corso: "};
const Alangu msg4309b{"Fehler. Eine Berechnung, die dieses Ausgabeverzeichnis verwendet, läuft bereits; das Verzeichnis ist gesperrt: ",
                      "Erreur. Un calcul qui utilise ce répertoire de sortie est déjà en cours; le répertoire est verrouillé: ",
                      "Errore. Un calcolo che utilizza questa cartella di output è già in corso; la cartella è bloccata: "};
// A warning and not an error: the run goes on without a lock. What is lost is the protection,
// because a second calculation in the same directory can then not be detected.
const Alangu msg4309c{"WARN: Das Ausgabeverzeichnis lässt sich nicht sperren; eine zweite Berechnung in diesem Verzeichnis kann nicht erkannt werden: ",
                      "AVERT: Le répertoire de sortie ne peut pas être verrouillé; un deuxième calcul dans ce répertoire ne peut pas être détecté: ",
                      "ATTENZIONE: La cartella di output non può essere bloccata; un secondo calcolo in questa cartella non può essere rilevato: "};
// A symbolic link could lead to a directory elsewhere, and emptying it would delete files there.
// The text therefore states both halves: the directory is neither emptied nor used.
const Alangu msg4309d{"Fehler. Das Verzeichnis der Teilaufgaben ist ein symbolischer Link; es wird weder geleert noch verwendet: ",
                      "Erreur. Le répertoire des sous-tâches est un lien symbolique; il n'est ni vidé ni utilisé: ",
                      "Errore. La cartella dei sottocompiti è un collegamento simbolico; non viene né svuotata né utilizzata: "};
// Takes the directory and then its owner. The remedy depends on the owner, which is why the name
// is in the text: the user may not be allowed to delete the directory.
const Alangu msg4309e{"Fehler. Das Verzeichnis der Teilaufgaben %s gehört dem Benutzer %s; es wird weder geleert noch verwendet. Bitten Sie den Besitzer, es zu löschen (oder löschen Sie es selbst, wenn Sie dürfen), und starten Sie die Berechnung dann neu.",
                      "Erreur. Le répertoire des sous-tâches %s appartient à l'utilisateur %s; il n'est ni vidé ni utilisé. Demandez au propriétaire de l'effacer (ou effacez-le vous-même si vous en avez le droit), puis relancez le calcul.",
                      "Errore. La cartella dei sottocompiti %s appartiene all'utente %s; non viene né svuotata né utilizzata. Chieda al proprietario di cancellarla (o la cancelli Lei stesso, se ne ha il diritto), poi riavvii il calcolo."};
// Here the owner is not the issue, but the write permission of others. The advice differs from
// msg4309e accordingly: the user can delete the directory, and the calculation creates it again,
// writable for that user alone.
const Alangu msg4309f{"Fehler. Im Verzeichnis der Teilaufgaben %s dürfen auch andere Benutzer schreiben; es wird weder geleert noch verwendet. Löschen Sie es und starten Sie die Berechnung dann neu: die Berechnung legt es neu an, nur für Sie beschreibbar.",
                      "Erreur. D'autres utilisateurs peuvent écrire dans le répertoire des sous-tâches %s; il n'est ni vidé ni utilisé. Effacez-le, puis relancez le calcul: le calcul le recrée, modifiable par vous seul.",
                      "Errore. Anche altri utenti possono scrivere nella cartella dei sottocompiti %s; non viene né svuotata né utilizzata. La cancelli, poi riavvii il calcolo: il calcolo la ricrea, modificabile solo da Lei."};
// For a file system that does not keep access rights. Deleting and creating the directory again,
// as msg4309f advises, would not help there, so the text proposes another drive or another way of
// mounting it.
const Alangu msg4309g{"Fehler. Das Dateisystem des Verzeichnisses der Teilaufgaben %s lässt alle Benutzer jede Datei schreiben und ändert keine Zugriffsrechte; die Teilaufgaben werden dort weder vorbereitet noch verwendet. Berechnen Sie das Projekt auf einem Laufwerk, das Zugriffsrechte hält, oder lassen Sie das Laufwerk so einbinden, dass nur Sie darauf schreiben dürfen.",
                      "Erreur. Le système de fichiers du répertoire des sous-tâches %s permet à tous les utilisateurs d'écrire chaque fichier et ne modifie aucun droit d'accès; les sous-tâches n'y sont ni préparées ni utilisées. Calculez le projet sur un lecteur qui conserve les droits d'accès, ou faites monter le lecteur de sorte que vous seul puissiez y écrire.",
                      "Errore. Il file system della cartella dei sottocompiti %s permette a tutti gli utenti di scrivere ogni file e non modifica alcun diritto di accesso; i sottocompiti non vi vengono né preparati né utilizzati. Calcoli il progetto su un'unità che mantiene i diritti di accesso, oppure faccia montare l'unità in modo che solo Lei possa scrivervi."};
// A bracketed addition to another message, without a sentence of its own. It takes the user who
// holds the lock and a further detail.
const Alangu msg4309h{"(gesperrt vom Benutzer %s: %s)",
                      "(verrouillé par l'utilisateur %s: %s)",
                      "(bloccato dall'utente %s: %s)"};
const Alangu msg4310{"Prozesse: ",
                     "Processus: ",
                     "Processi: "};
const Alangu msg4311{"Start. Anzahl gestarteter Prozesse: %d.",
                     "Start. Nombre de processus lancés: %d.",
                     "Avvio. Numero di processi avviati: %d."};
// The first number is that of the successful processes, the second the total. In msg4313 it is the
// other way round, total first, so the two cannot be given the same argument list without thought.
// With 4 of 4 the difference does not show.
const Alangu msg4312{"Fertig. Alle %0d von %1d Prozessen sind erfolgreich ausgeführt worden.",
                     "Terminé. Tous les %0d de %1d processus ont été exécutés avec succès.",
                     "Finito. Tutti i %0d di %1d processi sono stati eseguiti con successo."};
// For a run in which not every process succeeded: total first, successful ones second. With 8
// processes and 6 successes the arguments are 8, 6, and msg4314 would continue with 8, 2.
const Alangu msg4313{"Fertig. Von %0d Prozessen sind %1d erfolgreich ausgeführt worden.",
                     "Terminé. Sur %0d processus, %1d ont été exécutés avec succès.",
                     "Finito. Di %0d processi, %1d sono stati eseguiti con successo."};
const Alangu msg4314{"Von %0d Prozessen sind %1d abgebrochen worden.",
                     "Sur %0d processus, %1d ont été interrompus.",
                     "Di %0d processi, %1d sono stati interrotti."};
// Concerns the point mode: the results of the sub-processes are not merged automatically. msg4316
// begins with "jedoch" and so has to follow this text; it gives the directory where the single
// results lie.
const Alangu msg4315{"Automatisches Zusammenfügen von Punkt-Resultaten ist nicht unterstützt.",
                     "L'assemblage automatique de résultats ponctuels n'est pas supporté.",
                     "L'unione automatica di risultati puntuali non è supportata."};
const Alangu msg4316{"Die Resultate der Subprozesse stehen jedoch zur Verfügung im Verzeichnis: ",
                     "Les résultats des sous-processus sont cependant disponibles dans le répertoire: ",
                     "I risultati dei sottoprocessi sono tuttavia disponibili nella cartella: "};
const Alangu msg4317{"MultiQuarvel Fehler.",
                     "Erreur MultiQuarvel.",
                     "Errore MultiQuarvel."};
const Alangu msg4318{"Die parallelen Prozesse konnten nicht gestartet werden.",
                     "Les processus parallèles n'ont pas pu être lancés.",
                     "I processi paralleli non hanno potuto essere avviati."};
const Alangu msg4319{"Leseproblem mit: ",
                     "Problème de lecture avec: ",
                     "Problema di lettura con: "};
const Alangu msg4320{"Schreibproblem mit: ",
                     "Problème d'écriture avec: ",
                     "Problema di scrittura con: "};
// Paths.txt was found but names a directory that is not valid. A missing file is reported by
// msg4306, so the two tell the user whether to create the file or to correct it.
const Alangu msg4321{"Die Pfaddatei Paths.txt enthält ein ungültiges Rechenkernverzeichnis: ",
                     "Le fichier des chemins Paths.txt contient un répertoire de noyau de calcul non valable: ",
                     "Il file dei percorsi Paths.txt contiene una cartella del kernel di calcolo non valida: "};
const Alangu msg4322{"Das Projektverzeichnis existiert nicht: ",
                     "Le répertoire du projet n'existe pas: ",
                     "La cartella del progetto non esiste: "};
const Alangu msg4323{"Der Rechenkern wurde nicht gefunden: ",
                     "Le noyau de calcul est introuvable: ",
                     "Il kernel di calcolo non è stato trovato: "};
const Alangu msg4324{"Fehler beim Lesen von PathsQuarvel.txt",
                     "Erreur lors de la lecture de PathsQuarvel.txt",
                     "Errore durante la lettura di PathsQuarvel.txt"};
const Alangu msg4325{"Fehler beim Schreiben von PathsQuarvel.txt",
                     "Erreur lors de l'écriture de PathsQuarvel.txt",
                     "Errore durante la scrittura di PathsQuarvel.txt"};
const Alangu msg4326{"Fehler beim Rechenkern Kopieren",
                     "Erreur lors de la copie du noyau de calcul",
                     "Errore durante la copia del kernel di calcolo"};
const Alangu msg4327{"Fehler beim Ballistik Kopieren",
                     "Erreur lors de la copie de la balistique",
                     "Errore durante la copia della balistica"};
const Alangu msg4328{"Fehler beim Settings Kopieren",
                     "Erreur lors de la copie des settings",
                     "Errore durante la copia dei settings"};
const Alangu msg4329{"Fehler beim Inputs Kopieren",
                     "Erreur lors de la copie des inputs",
                     "Errore durante la copia degli input"};
// Padded to 35 characters like the labels of the program-info block, for example 25 characters and
// 10 blanks in German, so the name of the kernel stands in the same column as the other values.
const Alangu msg4330{"Verwendet den Rechenkern:          ",
                     "Utilise le noyau de calcul:        ",
                     "Usa il kernel di calcolo:          "};
const Alangu msg4331{"Resultat fehlt (oder lässt sich nicht lesen): ",
                     "Résultat manquant (ou illisible): ",
                     "Risultato mancante (o illeggibile): "};

// Late input checks: muzzle below ground, thread count, ground-cover origin, ballistic path.
const Alangu msg4332{"Abbruch: Waffenmündung unter dem Boden ist unzulässig. z = %f, Name: %s.",
                     "Abandon: Une bouche d'arme sous le sol n'est pas admissible. z = %f, nom: %s.",
                     "Interruzione: una bocca dell'arma sotto il suolo non è ammessa. z = %f, nome: %s."};
const Alangu msg4333{"Der Parameter MaxThreads ist <= 1. Schalten Sie bitte den Multiprozess Modus aus.",
                     "Le paramètre MaxThreads est <= 1. Veuillez désactiver le mode multiprocessus.",
                     "Il parametro MaxThreads è <= 1. Si prega di disattivare la modalità multiprocesso."};
const Alangu msg4334{"Abbruch, nicht erlaubt: Die .asc Bodenbedeckungs-Rasterdatei hat einen andern Fusspunkt als die Topographie.",
                     "Abandon, pas permis: Le fichier raster .asc de la couverture du sol a une autre origine que la topographie.",
                     "Abort, not allowed: il file raster .asc della copertura del suolo ha un'origine diversa dalla topografia."};
// The abort that belongs to msg4295-like hints on the ground: here the distance exceeds the
// parameter MaxTargetDeviation. The distance comes first, the source second. The limit is given by
// name and not by value.
const Alangu msg4335{"Abbruch: Die Ballistikbahn trifft den Boden (%f m > MaxTargetDeviation) vor dem Ziel. Quelle: %s",
                     "Abandon: La trajectoire balistique touche le sol (%f m > MaxTargetDeviation) avant la cible. Source: %s",
                     "Interruzione: la traiettoria balistica tocca il suolo (%f m > MaxTargetDeviation) prima del bersaglio. Sorgente: %s"};
// Without a vector from muzzle to target there is no firing direction, for example when the two
// points coincide. The source is the single argument.
const Alangu msg4336{"Abbruch: Der Vektor von der Mündung zum Ziel ist undefiniert. Quelle: %s",
                     "Abandon: Le vecteur de la bouche à la cible n'est pas défini. Source: %s",
                     "Interruzione: il vettore dalla bocca al bersaglio non è definito. Sorgente: %s"};
const Alangu msg4337{"Im Waffendatenbank-Feld MSP Wert 0 oder 1 erwartet. Waffe: %s.",
                     "Valeur 0 ou 1 attendue dans le champ MSP de la base de données des armes. Arme: %s.",
                     "Valore 0 o 1 atteso nel campo MSP della banca dati delle armi. Arma: %s."};
// Takes receiver, weapon, arrival time in seconds with three decimals, and the name of a
// parameter. The name is passed in, so the remedy can be stated without fixing it in the text. The
// bang is missing in LAFmax because it arrives after the last moment of the curve.
const Alangu msg4338{"WARN: Ein Knall trifft nach dem Ende des Pegel-Zeitverlaufs ein und fehlt im LAFmax. Empfänger: %s, Waffe: %s, Ankunftszeit: %0.3f s. Der Parameter %s verlängert den Zeitverlauf.",
                     "AVERT: Une détonation arrive après la fin de l'évolution temporelle du niveau et manque dans le LAFmax. Récepteur: %s, Arme: %s, Temps d'arrivée: %0.3f s. Le paramètre %s prolonge l'évolution temporelle.",
                     "ATTENZIONE: uno scoppio arriva dopo la fine dell'andamento temporale del livello e manca nel LAFmax. Ricettore: %s, Arma: %s, Tempo d'arrivo: %0.3f s. Il parametro %s prolunga l'andamento temporale."};

// Gives access to the messages by name, for the dump at the end. The names are typed by hand
// beside the addresses, so a new message needs a row of its own here; without it the message still
// works but is missing from the table, and the compiler gives no hint.
const std::vector<MsgRow>& LanguageTeskRows()
{
    // Built on the first call and then kept. The rows hold addresses of the message objects and
    // not copies, and an address may be taken even before the object is initialised. Reading a
    // text during the static initialisation of another source file is different: the order between
    // files is not fixed.
    static const std::vector<MsgRow> rows{
        {"msgArm", &msgArm},
        {"msgElevation", &msgElevation},
        {"msg4000", &msg4000},
        {"msg4001", &msg4001},
        {"msg4002", &msg4002},
        {"msg4003", &msg4003},
        {"msg4004", &msg4004},
        {"msg4005", &msg4005},
        {"msg4006", &msg4006},
        {"msg4007", &msg4007},
        {"msg4008", &msg4008},
        {"msg4009", &msg4009},
        {"msg4010", &msg4010},
        {"msg4011", &msg4011},
        {"msg4012", &msg4012},
        {"msg4013", &msg4013},
        {"msg4014", &msg4014},
        {"msg4015", &msg4015},
        {"msg4016", &msg4016},
        {"msg4017", &msg4017},
        {"msg4018", &msg4018},
        {"msg4019", &msg4019},
        {"msg4020", &msg4020},
        {"msg4021", &msg4021},
        {"msg4022", &msg4022},
        {"msg4023", &msg4023},
        {"msg4024", &msg4024},
        {"msg4025", &msg4025},
        {"msg4026", &msg4026},
        {"msg4027", &msg4027},
        {"msg4028", &msg4028},
        {"msg4029", &msg4029},
        {"msg4030", &msg4030},
        {"msg4031", &msg4031},
        {"msg4032", &msg4032},
        {"msg4033", &msg4033},
        {"msg4034", &msg4034},
        {"msg4035", &msg4035},
        {"msg4036", &msg4036},
        {"msg4037", &msg4037},
        {"msg4038", &msg4038},
        {"msg4039", &msg4039},
        {"msg4040", &msg4040},
        {"msg4041", &msg4041},
        {"msg4042", &msg4042},
        {"msg4043", &msg4043},
        {"msg4044", &msg4044},
        {"msg4045", &msg4045},
        {"msg4046", &msg4046},
        {"msg4047", &msg4047},
        {"msg4048", &msg4048},
        {"msg4049", &msg4049},
        {"msg4050", &msg4050},
        {"msg4051", &msg4051},
        {"msg4052", &msg4052},
        {"msg4053", &msg4053},
        {"msg4054", &msg4054},
        {"msg4055", &msg4055},
        {"msg4056", &msg4056},
        {"msg4057", &msg4057},
        {"msg4058", &msg4058},
        {"msg4059", &msg4059},
        {"msg4060", &msg4060},
        {"msg4061", &msg4061},
        {"msg4062", &msg4062},
        {"msg4063", &msg4063},
        {"msg4064", &msg4064},
        {"msg4065", &msg4065},
        {"msg4066", &msg4066},
        {"msg4067", &msg4067},
        {"msg4068", &msg4068},
        {"msg4069", &msg4069},
        {"msg4070", &msg4070},
        {"msg4071", &msg4071},
        {"msg4072", &msg4072},
        {"msg4073", &msg4073},
        {"msg4074", &msg4074},
        {"msg4075", &msg4075},
        {"msg4076", &msg4076},
        {"msg4077", &msg4077},
        {"msg4078", &msg4078},
        {"msg4079", &msg4079},
        {"msg4080", &msg4080},
        {"msg4081", &msg4081},
        {"msg4082", &msg4082},
        {"msg4083", &msg4083},
        {"msg4084", &msg4084},
        {"msg4085", &msg4085},
        {"msg4086", &msg4086},
        {"msg4087", &msg4087},
        {"msg4088", &msg4088},
        {"msg4089", &msg4089},
        {"msg4090", &msg4090},
        {"msg4091", &msg4091},
        {"msg4092", &msg4092},
        {"msg4093", &msg4093},
        {"msg4094", &msg4094},
        {"msg4095", &msg4095},
        {"msg4096", &msg4096},
        {"msg4097", &msg4097},
        {"msg4098", &msg4098},
        {"msg4099", &msg4099},
        {"msg4100", &msg4100},
        {"msg4101", &msg4101},
        {"msg4101a", &msg4101a},
        {"msg4101b", &msg4101b},
        {"msg4101c", &msg4101c},
        {"msg4101d", &msg4101d},
        {"msg4101e", &msg4101e},
        {"msg4101f", &msg4101f},
        {"msg4101g", &msg4101g},
        {"msg4101h", &msg4101h},
        {"msg4101i", &msg4101i},
        {"msg4101j", &msg4101j},
        {"msg4101k", &msg4101k},
        {"msg4101l", &msg4101l},
        {"msg4101m", &msg4101m},
        {"msg4101n", &msg4101n},
        {"msg4101o", &msg4101o},
        {"msg4101p", &msg4101p},
        {"msg4101q", &msg4101q},
        {"msg4101r", &msg4101r},
        {"msg4101s", &msg4101s},
        {"msg4101t", &msg4101t},
        {"msg4101u", &msg4101u},
        {"msg4101v", &msg4101v},
        {"msg4101w", &msg4101w},
        {"msg4101x", &msg4101x},
        {"msg4101y", &msg4101y},
        {"msg4101z", &msg4101z},
        {"msg4101za", &msg4101za},
        {"msg4101zb", &msg4101zb},
        {"msg4101zc", &msg4101zc},
        {"msg4101zd", &msg4101zd},
        {"msg4101ze", &msg4101ze},
        {"msg4101zf", &msg4101zf},
        {"msg4101zg", &msg4101zg},
        {"msg4102", &msg4102},
        {"msg4103", &msg4103},
        {"msg4104", &msg4104},
        {"msg4105", &msg4105},
        {"msg4106", &msg4106},
        {"msg4107", &msg4107},
        {"msg4108", &msg4108},
        {"msg4109", &msg4109},
        {"msg4110", &msg4110},
        {"msg4111", &msg4111},
        {"msg4112", &msg4112},
        {"msg4113", &msg4113},
        {"msg4114", &msg4114},
        {"msg4115", &msg4115},
        {"msg4116", &msg4116},
        {"msg4117", &msg4117},
        {"msg4118", &msg4118},
        {"msg4119", &msg4119},
        {"msg4120", &msg4120},
        {"msg4121", &msg4121},
        {"msg4122", &msg4122},
        {"msg4123", &msg4123},
        {"msg4124", &msg4124},
        {"msg4125", &msg4125},
        {"msg4126", &msg4126},
        {"msg4127", &msg4127},
        {"msg4128", &msg4128},
        {"msg4128a", &msg4128a},
        {"msg4129", &msg4129},
        {"msg4130", &msg4130},
        {"msg4131", &msg4131},
        {"msg4132", &msg4132},
        {"msg4133", &msg4133},
        {"msg4134", &msg4134},
        {"msg4135", &msg4135},
        {"msg4136", &msg4136},
        {"msg4137", &msg4137},
        {"msg4137a", &msg4137a},
        {"msg4137b", &msg4137b},
        {"msg4138", &msg4138},
        {"msg4139", &msg4139},
        {"msg4140", &msg4140},
        {"msg4141", &msg4141},
        {"msg4142", &msg4142},
        {"msg4143", &msg4143},
        {"msg4144", &msg4144},
        {"msg4145", &msg4145},
        {"msg4146", &msg4146},
        {"msg4147", &msg4147},
        {"msg4148", &msg4148},
        {"msg4149", &msg4149},
        {"msg4150", &msg4150},
        {"msg4151", &msg4151},
        {"msg4152", &msg4152},
        {"msg4153", &msg4153},
        {"msg4154", &msg4154},
        {"msg4155", &msg4155},
        {"msg4156", &msg4156},
        {"msg4157", &msg4157},
        {"msg4158", &msg4158},
        {"msg4159", &msg4159},
        {"msg4160", &msg4160},
        {"msg4161", &msg4161},
        {"msg4162", &msg4162},
        {"msg4163", &msg4163},
        {"msg4164", &msg4164},
        {"msg4165", &msg4165},
        {"msg4166", &msg4166},
        {"msg4167", &msg4167},
        {"msg4168", &msg4168},
        {"msg4169", &msg4169},
        {"msg4170", &msg4170},
        {"msg4171", &msg4171},
        {"msg4172", &msg4172},
        {"msg4173", &msg4173},
        {"msg4174", &msg4174},
        {"msg4175", &msg4175},
        {"msg4176", &msg4176},
        {"msg4177", &msg4177},
        {"msg4178", &msg4178},
        {"msg4179", &msg4179},
        {"msg4180", &msg4180},
        {"msg4181", &msg4181},
        {"msg4182", &msg4182},
        {"msg4183", &msg4183},
        {"msg4184", &msg4184},
        {"msg4185", &msg4185},
        {"msg4186", &msg4186},
        {"msg4187", &msg4187},
        {"msg4188", &msg4188},
        {"msg4189", &msg4189},
        {"msg4190", &msg4190},
        {"msg4191", &msg4191},
        {"msg4192", &msg4192},
        {"msg4193", &msg4193},
        {"msg4194", &msg4194},
        {"msg4195", &msg4195},
        {"msg4196", &msg4196},
        {"msg4197", &msg4197},
        {"msg4198", &msg4198},
        {"msg4199", &msg4199},
        {"msg4200", &msg4200},
        {"msg4201", &msg4201},
        {"msg4202", &msg4202},
        {"msg4203", &msg4203},
        {"msg4204", &msg4204},
        {"msg4205", &msg4205},
        {"msg4206", &msg4206},
        {"msg4207", &msg4207},
        {"msg4208", &msg4208},
        {"msg4209", &msg4209},
        {"msg4210", &msg4210},
        {"msg4211", &msg4211},
        {"msg4212", &msg4212},
        {"msg4213", &msg4213},
        {"msg4214", &msg4214},
        {"msg4215", &msg4215},
        {"msg4216", &msg4216},
        {"msg4217", &msg4217},
        {"msg4218", &msg4218},
        {"msg4219", &msg4219},
        {"msg4219a", &msg4219a},
        {"msg4220", &msg4220},
        {"msg4221", &msg4221},
        {"msg4222", &msg4222},
        {"msg4223", &msg4223},
        {"msg4224", &msg4224},
        {"msg4225", &msg4225},
        {"msg4226", &msg4226},
        {"msg4227", &msg4227},
        {"msg4228", &msg4228},
        {"msg4229", &msg4229},
        {"msg4230", &msg4230},
        {"msg4231", &msg4231},
        {"msg4232", &msg4232},
        {"msg4233", &msg4233},
        {"msg4234", &msg4234},
        {"msg4235", &msg4235},
        {"msg4236", &msg4236},
        {"msg4237", &msg4237},
        {"msg4238", &msg4238},
        {"msg4239", &msg4239},
        {"msg4240", &msg4240},
        {"msg4241", &msg4241},
        {"msg4242", &msg4242},
        {"msg4243", &msg4243},
        {"msg4244", &msg4244},
        {"msg4245", &msg4245},
        {"msg4246", &msg4246},
        {"msg4247", &msg4247},
        {"msg4248", &msg4248},
        {"msg4249", &msg4249},
        {"msg4250", &msg4250},
        {"msg4251", &msg4251},
        {"msg4252", &msg4252},
        {"msg4253", &msg4253},
        {"msg4254", &msg4254},
        {"msg4255", &msg4255},
        {"msg4256", &msg4256},
        {"msg4257", &msg4257},
        {"msg4258", &msg4258},
        {"msg4259", &msg4259},
        {"msg4260", &msg4260},
        {"msg4261", &msg4261},
        {"msg4262", &msg4262},
        {"msg4263", &msg4263},
        {"msg4264", &msg4264},
        {"msg4265", &msg4265},
        {"msg4265a", &msg4265a},
        {"msg4266", &msg4266},
        {"msg4267", &msg4267},
        {"msg4268", &msg4268},
        {"msg4269", &msg4269},
        {"msg4270", &msg4270},
        {"msg4271", &msg4271},
        {"msg4272", &msg4272},
        {"msg4273", &msg4273},
        {"msg4274", &msg4274},
        {"msg4275", &msg4275},
        {"msg4276", &msg4276},
        {"msg4277", &msg4277},
        {"msg4278", &msg4278},
        {"msg4279", &msg4279},
        {"msg4280", &msg4280},
        {"msg4281", &msg4281},
        {"msg4282", &msg4282},
        {"msg4283", &msg4283},
        {"msg4284", &msg4284},
        {"msg4285", &msg4285},
        {"msg4286", &msg4286},
        {"msg4287", &msg4287},
        {"msg4288", &msg4288},
        {"msg4289", &msg4289},
        {"msg4290", &msg4290},
        {"msg4291", &msg4291},
        {"msg4292", &msg4292},
        {"msg4293", &msg4293},
        {"msg4294", &msg4294},
        {"msg4295", &msg4295},
        {"msg4296", &msg4296},
        {"msg4297", &msg4297},
        {"msg4298", &msg4298},
        {"msg4299", &msg4299},
        {"msg4300", &msg4300},
        {"msg4301", &msg4301},
        {"msg4302", &msg4302},
        {"msg4303", &msg4303},
        {"msg4304", &msg4304},
        {"msg4305", &msg4305},
        {"msg4306", &msg4306},
        {"msg4307", &msg4307},
        {"msg4308", &msg4308},
        {"msg4309", &msg4309},
        {"msg4309a", &msg4309a},
        {"msg4309b", &msg4309b},
        {"msg4309c", &msg4309c},
        {"msg4309d", &msg4309d},
        {"msg4309e", &msg4309e},
        {"msg4309f", &msg4309f},
        {"msg4309g", &msg4309g},
        {"msg4309h", &msg4309h},
        {"msg4310", &msg4310},
        {"msg4311", &msg4311},
        {"msg4312", &msg4312},
        {"msg4313", &msg4313},
        {"msg4314", &msg4314},
        {"msg4315", &msg4315},
        {"msg4316", &msg4316},
        {"msg4317", &msg4317},
        {"msg4318", &msg4318},
        {"msg4319", &msg4319},
        {"msg4320", &msg4320},
        {"msg4321", &msg4321},
        {"msg4322", &msg4322},
        {"msg4323", &msg4323},
        {"msg4324", &msg4324},
        {"msg4325", &msg4325},
        {"msg4326", &msg4326},
        {"msg4327", &msg4327},
        {"msg4328", &msg4328},
        {"msg4329", &msg4329},
        {"msg4330", &msg4330},
        {"msg4331", &msg4331},
        {"msg4332", &msg4332},
        {"msg4333", &msg4333},
        {"msg4334", &msg4334},
        {"msg4335", &msg4335},
        {"msg4336", &msg4336},
        {"msg4337", &msg4337},
        {"msg4338", &msg4338},
    };
    // Returns a reference to the one static table, so the call copies nothing and the rows keep
    // their addresses until the program ends. The table is const, so callers cannot add to it.
    return rows;
}

// Lists the messages that serve as column titles in German whatever the language of the run. Such
// a title has translations like the other rows, so its special role cannot be seen from the object
// itself; this list is what records it.
const std::vector<const Alangu*>& LanguageTeskGermanColumnTitles()
{
    // Two named titles and eight numbered ones, held by address. A further German title must be
    // entered here, because IsGermanColumnTitle knows no other source. The order has no effect on
    // that search.
    static const std::vector<const Alangu*> titles{
        &msgArm, &msgElevation, &msg4225, &msg4226, &msg4227,
        &msg4228, &msg4229, &msg4244, &msg4247, &msg4248,
    };
    // The reference stays valid for the rest of the run, as the vector is static. Later calls get
    // the same vector and do not build it again.
    return titles;
}

// Tells whether a message is one of the German column titles by looking for its address in the
// list. The argument must therefore be the global object itself: a copy of msg4228 has the same
// texts but another address and gives false.
bool IsGermanColumnTitle(const Alangu& row)
{
    // A linear search is enough for ten entries. The loop variable is a pointer, so going through
    // the list copies no message.
    for (const Alangu* title : LanguageTeskGermanColumnTitles()) {
        // Compares identity and not content. Comparing texts would be wrong here, because
        // different rows may share a text, as msg4243 and msg4250 do, and one could be a title
        // while the other is not.
        if (title == &row) {
            return true;
        }
    }
    // Reached when the whole list has been searched without a match, which is the normal case for
    // an ordinary message.
    return false;
}

// Hands the table of this catalogue to WriteMessageDump under the file name MessagesTesk.txt and
// ends the program if that call reports true. Otherwise it returns and the caller goes on as if
// nothing had happened, so it can be called early in a normal start.
void TestOutputAllMessagesTesk()
{
    // The empty braces pass a default second argument, so no extra data goes with the rows. On
    // true, std::exit(0) ends the process with the code for success; static objects are still
    // destroyed, but local objects of the calling functions are not, so nothing that relies on
    // their destructors should be open at this point.
    if (WriteMessageDump("MessagesTesk.txt", {}, LanguageTeskRows()))
        std::exit(0);
}
