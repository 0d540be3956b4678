// Texts of the common messages, as UTF-8 literals that Alangu turns into Windows-1252 during
// static initialisation. Blanks inside and at the end of a text are part of it: box lines,
// labels and the syntax help line up their frames, values and "=" signs with them.
#include "catalogues/LanguageCommon.h"

#include "base/RoutineErrors.h"

// General words and prefixes: parameters, files and folders, read and write errors,
// frequencies, elements, sources and receivers, reflectors, units of time, the answers of
// message boxes, precision, coordinate frames.
const Alangu msgParams{"Parameter",
                       "Paramètres",
                       "Parametri"};
// The header is included before this definition because a const object at namespace scope is
// visible to other units only where an extern declaration of it came first. A new row therefore
// needs that declaration as well as its line in LanguageCommonRows.
const Alangu msgFilePath{"Dateipfad",
                         "Chemin d'accès du fichier",
                         "Percorso del file"};
// The abort messages further down (msg1017, msg1021 to msg1023, msg1488 and others) spell this
// word out in their own texts. They do not refer to this row, so a new wording here has to be
// repeated there by hand.
const Alangu msgStopped{"Abbruch",
                        "Abandon",
                        "Interruzione"};
// A label: it ends in a colon and a blank, and the name is put directly behind it. It holds no
// placeholder, so a name handed to Format as an argument would be dropped without an error,
// because surplus arguments are ignored.
const Alangu msgLoading{"Laden von Dateien: ",
                        "Chargement des fichiers: ",
                        "Caricamento file: "};
// The file name is to be appended after any formatting, never before. A name such as "a%d.txt"
// joined first would reach Format as part of the template, and its "%d" would then ask for an
// argument.
const Alangu msgHasBeenRead{"Datei eingelesen: ",
                            "Fichier lu: ",
                            "File letto: "};
// French and Italian close the sentence first and end with a second label ("Fichier: ", "File: "),
// so that in these languages too the name can stand at the very end, where the German text wants
// it.
const Alangu msgReadErr{"Datei Lesefehler mit: ",
                        "Erreur de lecture. Fichier: ",
                        "Errore di lettura. File: "};
// FileFailureText begins its text for FileAction::Write with this row, and callers recognise such
// a failure by looking for it. A changed wording or a lost final blank changes what they have to
// find.
const Alangu msgWriteErr{"Kann Datei nicht erzeugen: ",
                         "Erreur de création. Fichier: ",
                         "Il file non può essere creato: "};
const Alangu msgCalcs{"Berechnungen",
                      "Calculs",
                      "Calcoli"};
// The receiving point as a place on the map. msgReceiver is the shorter word for the same end of a
// sound path; the two differ in all three languages, so they cannot be swapped without changing
// what the lines say.
const Alangu msgRcv{"Empfangspunkt",
                    "Point d'immission",
                    "Punto d'immissione"};
// The words of the caption msg1173 and of the path names msgReceiverR and msgReceiverF, whereas
// msg1297 uses the words of msgRcv.
const Alangu msgReceiver{"Empfänger",
                         "Récepteur",
                         "Recettore"};
// A template rather than a label, because the name stands in the middle of the sentence. With
// "LogSize" as its one argument the German text reads "Der Parameter LogSize fehlt in der
// Parameterdatei."
const Alangu msgParamLacks{"Der Parameter %s fehlt in der Parameterdatei.",
                           "Le paramètre %s manque dans le fichier des paramètres.",
                           "Il parametro %s manca nel file dei parametri."};
// The success message for a parameter file that was made; msg1113 is the one for a file that was
// not found. The name follows the final blank.
const Alangu msgParamFcreated{"Parameterdatei erzeugt: ",
                              "Fichier des paramètres crée: ",
                              "File dei parametri creato: "};
// The callback installed just below returns this row's text. It calls Text() each time it runs, so
// the prefix follows gLang even when the language is read after the callback was installed. The
// row must stay above that installation: objects of one unit are built in the order of their
// definitions, and the callback may not be reachable before its row exists.
const Alangu msgErrInProc{"Fehler in der Routine: ",
                          "Erreur dans la routine: ",
                          "Errore nella routine: "};

namespace {

// The number formatter below the catalogue opens its range errors with this row.
const bool gErrInProcInstalled = (SetErrInProcText([] { return msgErrInProc.Text(); }), true);

} // namespace

// For a reader that knows only the file. msg1057 is the fuller form, which names the field too and
// takes both names as arguments.
const Alangu msgIntExpected{"Integer erwartet in Datei: ",
                            "Integer prévu dans fichier: ",
                            "Atteso numero intero nel file: "};
// The wider case beside msgIntExpected: any number would have done, not just a whole one.
const Alangu msgNumberExpected{"Zahl erwartet in Datei: ",
                               "Nombre prévu dans fichier: ",
                               "Numero previsto nel file: "};
// A fragment in lower case, to stand behind a name. msgFileNotFound is the complete form, which
// stands in front of one.
const Alangu msgNotFound{"nicht gefunden",
                         "pas trouvé",
                         "non trovato"};
// Without the "WARN: " prefix, unlike msg1244, which reports a missing file as a mere warning.
const Alangu msgFileNotFound{"Datei nicht gefunden: ",
                             "Fichier pas trouvé: ",
                             "File non trovato: "};
const Alangu msgFreq{"Frequenz",
                     "Fréquence",
                     "Frequenza"};
const Alangu msgFreqs{"Frequenzen",
                      "Fréquences",
                      "Frequenze"};
// The bracket with the unit is plain text for Format, which treats only "%" specially.
const Alangu msgFreqHz{"Frequenz [Hz]",
                       "Fréquence [Hz]",
                       "Frequenza [Hz]"};
const Alangu msgPolygon{"Polygon",
                        "Polygone",
                        "Poligono"};
// A fragment in lower case that follows the thing expected, as msgIsEmpty and msgNotExist follow
// the thing they speak of.
const Alangu msgExpected{"erwartet",
                         "attendu",
                         "atteso"};
const Alangu msgElements{"Elemente",
                         "éléments",
                         "Elementi"};
// Has no subject of its own; the caller's text in front of it must name what is empty.
const Alangu msgIsEmpty{"ist leer",
                        "est vide",
                        "è vuoto"};
const Alangu msgExact{"genau",
                      "exact",
                      "esatto"};
// The count comes first and the file second in all three languages, so one argument list serves
// them. With 12 and "a.txt" the German text is "Eingelesen: 12 Records aus Datei: a.txt." A
// floating-point count would throw EConvertError, since "%d" takes integers only.
const Alangu msgRecordsRead{"Eingelesen: %d Records aus Datei: %s.",
                            "Données lues: %d enregistrements de fichier: %s.",
                            "Letto: %d records dal file: %s."};
// The case of no record has its own words and takes no count; the file name is appended. It is a
// label, not a template like msgRecordsRead, so the two are not interchangeable at a call.
const Alangu msg0recordsFound{"Keinen Datenrecord gefunden in der Datei: ",
                              "Aucun enregistrement trouvé dans fichier: ",
                              "Nessun dato trovato nel file: "};
const Alangu msgOR{"oder",
                   "ou",
                   "o"};
const Alangu msgSourceFile{"Quellendatei",
                           "Fichier des sources",
                           "File delle sorgenti"};
const Alangu msgGapFile{"Einschnitte-Datei",
                        "Fichier des coupes de ligne ferroviaire",
                        "File delle sezioni"};
const Alangu msgSurfaceFile{"Oberflächentypen-Datei",
                            "Fichier des types de surfaces",
                            "File dei tipi di superfici"};
const Alangu msgAbsorbFile{"Schallabsorptionen-Datei",
                           "Fichier des absorptions acoustiques",
                           "File dei coefficienti di assorbimento acustico"};
const Alangu msgBridgeFile{"Brückendatei",
                           "Fichier des ponts",
                           "File dei ponti"};
// The structure itself; msgBridgeFile is the name of the input file that describes such
// structures. The same pairing holds for msgTunnel and msgTunnelFile.
const Alangu msgBridge{"Brücke",
                       "Pont",
                       "Ponte"};
const Alangu msgTunnelFile{"Tunneldatei",
                           "Fichier des tunnels",
                           "File delle gallerie"};
// German and French share the word. Equal columns are therefore no sign of a text that was left
// untranslated.
const Alangu msgTunnel{"Tunnel",
                       "Tunnel",
                       "Galleria"};
// Bare adverbs without blanks. The complete captions for a way round an obstacle are msg1176 and
// msg1177.
const Alangu msgRight{"rechts",
                      "droite",
                      "destra"};
const Alangu msgLeft{"links",
                     "gauche",
                     "sinistra"};
const Alangu msgSource{"Quelle",
                       "Source",
                       "Sorgente"};
const Alangu msgAngle{"Winkel",
                      "Angle",
                      "Angolo"};
const Alangu msgGround{"Boden",
                       "Terrain",
                       "Terreno"};
const Alangu msgDefault{"Programmvorgabe",
                        "Objectif du programme",
                        "Obiettivo di programma"};
const Alangu msgCalcResults{"Berechnungsresultate",
                            "Résultats des calculs",
                            "Risultati di calcolo"};
// The general word; the two rows after it name the kind of reflector, forest or rock.
const Alangu msgReflector{"Reflektor",
                          "Réflecteur",
                          "Riflettore"};
const Alangu msgReflForest{"Waldreflektor",
                           "Réflecteur de forêt",
                           "Riflettore di foresta"};
const Alangu msgReflRock{"Felsreflektor",
                         "Réflecteur de roches",
                         "Riflettore di rocce"};
const Alangu msgDirectView{"Direktsicht",
                           "Vue directe",
                           "Vista diretta"};
// The last leg of a reflected path, from the rock to the receiver. The arrow is made of "-" and
// ">", because Windows-1252 has no arrow character: a real one would be stored as "?" and the row
// marked invalid.
const Alangu msgReceiverR{"Fels->Empfänger",
                          "Roches->récepteur",
                          "Rocce->recettore"};
// The same leg for a reflection at the forest; the final letter of the row's name, R or F, tells
// rock and forest apart.
const Alangu msgReceiverF{"Wald->Empfänger",
                          "Forêt->récepteur",
                          "Foresta->recettore"};
const Alangu msgAttenuationDB{"Dämpfung [dB]",
                              "Atténuation [dB]",
                              "Attenuazione [dB]"};
// In German and French the blank makes the singular as long as its plural ("Tag " and "Tage",
// "jour " and "jours"), so what follows keeps its column whichever of the two is chosen.
const Alangu msgDay{"Tag ",
                    "jour ",
                    "giorno "};
const Alangu msgDays{"Tage",
                     "jours",
                     "giorni"};
const Alangu msgHour{"Stunde ",
                     "heure ",
                     "ora "};
// Seven characters in German, as many as "Stunde " with its blank; a trimmed singular would shift
// the text behind it by one.
const Alangu msgHours{"Stunden",
                      "heures",
                      "ore"};
const Alangu msgMinute{"Minute ",
                       "minute ",
                       "minuto"};
const Alangu msgMinutes{"Minuten",
                        "minutes",
                        "minuti"};
const Alangu msgSecond{"Sekunde ",
                       "seconde ",
                       "secondo "};
// Eight characters in German and in French, the same as the singular with its final blank.
const Alangu msgSeconds{"Sekunden",
                        "secondes",
                        "secondi"};
const Alangu msgRay{"Strahl",
                    "Rayon",
                    "Raggio"};
const Alangu msgIteration{"Iteration",
                          "Itération",
                          "Iterazione"};
const Alangu msgSurface{"Fläche",
                        "Surface",
                        "Superficie"};
// One of a pair with msgCalcCoherent. msg1374 to msg1376 say in whole sentences which of the two
// ways is used for reflecting surfaces.
const Alangu msgCalcIncohe{"inkohärente Rechnung",
                           "Calculs incohérents",
                           "Calcoli incoerenti"};
const Alangu msgCalcCoherent{"kohärente Rechnung",
                             "Calculs cohérents",
                             "Calcoli coerenti"};
const Alangu msgBegin{"Beginn",
                      "Début",
                      "Inizio"};
const Alangu msgEnd{"Ende",
                    "Fin",
                    "Fine"};
// In lower case, so that it can close a progress text such as msg1364, which ends in dots and a
// blank.
const Alangu msgDone{"fertig",
                     "terminé",
                     "finito"};
const Alangu msgConsole{"Konsolenprogramm",
                        "Programme de console",
                        "Console di programma"};
// A fragment for anything that is not supported. For processor features there are the longer
// msg1015 and msg1016, padded to stand under each other.
const Alangu msgNotSupported{"wird nicht unterstützt",
                             "n'est pas supporté",
                             "non è supportato"};
// The words to show where the compiler cannot be named, for instance behind a label such as
// msg1441 or msg1455.
const Alangu msgUnknownBuildTool{"Unbekannte Compilerversion",
                                 "Version inconnue du compilateur",
                                 "Versione sconosciuta del compilatore"};
// The value that fits behind the labels for floating-point numbers, msg1442 in the syntax help and
// msg1462 in the program info; msgSinglePrec is its alternative.
const Alangu msgDoublePrec{"Doppelte Präzision",
                           "Précision double",
                           "Precisione doppia"};
const Alangu msgSinglePrec{"Einfache Präzision",
                           "Précision simple",
                           "Precisione singola"};
const Alangu msgObstacle{"Hindernis",
                         "Obstacle",
                         "Ostacolo"};
const Alangu msgBuild{"Gebäude",
                      "Bâtiment",
                      "Edificio"};
const Alangu msgWall{"Wand",
                     "Mur",
                     "Parete"};
const Alangu msgDetail{"Detail",
                       "Détail",
                       "Dettaglio"};
const Alangu msgOverview{"Übersicht",
                         "Exposé sommaire",
                         "Panoramica"};
const Alangu msgComment{"Kommentar",
                        "Commentaire",
                        "Commento"};
// A stronger wording than msgReadErr for the same kind of event; both are labels that end where
// the file name begins.
const Alangu msgBadErrReading{"Grober Fehler beim Lesen von Datei: ",
                              "Erreur sévère en lisant le fichier: ",
                              "Errore grave nel leggere il file: "};
// By the usual convention for buttons the "&" marks the shortcut letter behind it. Within one
// language the letters of msgYes, msgNo, msgCancel and msgYesAll must differ: J, N, A, L in
// German, O, N, A, T in French, S, N, I, T in Italian.
const Alangu msgYes{"&Ja",
                    "&Oui",
                    "&Si"};
// The shortcut is N in all three languages, so no other answer of the same box may claim that
// letter.
const Alangu msgNo{"&Nein",
                   "&Non",
                   "&No"};
// Takes the letter A in German and French. This is what keeps A from serving the answer "all" as
// well.
const Alangu msgCancel{"&Abbrechen",
                       "&Annuler",
                       "&Interrompere"};
// The German "&" stands inside the word, before the first "l" of "alle", since A already belongs
// to "&Abbrechen". Moving it to the front would give two buttons one shortcut.
const Alangu msgYesAll{"Ja, a&lle",
                       "Oui, &tous",
                       "Si, &tutti"};
// The same in the three languages and without "&", so it brings no shortcut letter that could
// clash with the other answers.
const Alangu msgOK{"OK",
                   "OK",
                   "OK"};
const Alangu msgError{"Fehler",
                      "Erreur",
                      "Errore"};
const Alangu msgSuccess{"Erfolg",
                        "Succès",
                        "Successo"};
// Follows a name, like msgNotFound, but states that the thing does not exist rather than that a
// search failed.
const Alangu msgNotExist{"existiert nicht",
                         "n'existe pas",
                         "non esiste"};
// The name is an argument because the question goes on behind it. The value is inserted as it is,
// so a "%" in a file name does no harm here.
const Alangu msgAskOverwrite{"Die Datei %s existiert bereits. Überschreiben?",
                             "Le fichier %s existe déjà. Ecraser?",
                             "Il file %s esiste già. Sovrascrivere?"};
// The question is asked first and the folder comes last, behind its own label, so the caller can
// append the folder and needs no placeholder.
const Alangu msgAskDelAll{"Alle Dateien löschen? Verzeichnis: ",
                          "Purger tous les fichiers? Dossier: ",
                          "Eliminare tutti i dati? Cartella: "};
// A label that ends where the folder's name is put.
const Alangu msgCreateSubDir{"Unterverzeichnis erzeugen: ",
                             "Créer sous-dossier: ",
                             "Creare la sotto-cartella: "};
const Alangu msgDir{"Verzeichnis",
                    "Dossier",
                    "Cartella"};
// German uses the abbreviation LV and French and Italian use MN for the same Swiss coordinate
// frame. msg1490 to msg1499 keep to this, so a change of terms has to be made in both places.
const Alangu msgLV95{"LV95 Koordinaten",
                     "Coordonnées MN95",
                     "Coordinate MN95"};
// The older of the two frames. Its number, 03 against 95, is the one difference from msgLV95
// within a language.
const Alangu msgLV03{"LV03 Koordinaten",
                     "Coordonnées MN03",
                     "Coordinate MN03"};
// The relief along the line from source to receiver; the arrow is again written with two ASCII
// characters.
const Alangu msgRelief{"Quelle->Empfänger Relief",
                       "Relief source->point d'immission",
                       "Rilievo sorgente->recettore"};
// The warning rows below begin with the same word in each language but hold it in their own texts.
// A caller that puts this prefix in front of such a row would print it twice, and a change here
// does not reach them.
const Alangu msgWARN{"WARN: ",
                     "AVERT: ",
                     "ATTENZIONE: "};
// A label with a final blank, ready for the value behind it.
const Alangu msgTrees{"Bäume: ",
                      "Arbres: ",
                      "Alberi: "};
// Announces an upper limit, not a count of points found; msgRockRefl does the same for rock.
const Alangu msgForestRefl{"Wald-Reflexionspunkte, maximal: ",
                           "Points de réflexion à la forêt, maximum: ",
                           "Punti di riflessione dal bosco, massimo: "};
const Alangu msgRockRefl{"Fels-Reflexionspunkte, maximal: ",
                         "Points de réflexion aux falaises, maximum: ",
                         "Punti di riflessione dalle rocce, massimo: "};
const Alangu msgDirectSound{"Direktschall",
                            "bruit direct",
                            "suono diretto"};

// The three language names and a test line of accented letters (developer checks only).
const Alangu msg0000{"Deutsch",
                     "Français",
                     "Italiano"};
// The characters beyond ASCII show whether the conversion and the viewer agree. The euro sign, the
// curved apostrophe and the dash are telling ones: Windows-1252 has them at 0x80, 0x92 and 0x96,
// where Latin-1 has control codes, so a viewer set to Latin-1 gets the umlauts right and these
// wrong.
const Alangu msg0001{"Testzeile: äöü ÄÖÜ ß éèêàç ° µ ² € ’ –",
                     "Ligne de test: àâç éèêë îï ôù ÀÇÉÈ ° € ’ –",
                     "Riga di prova: àèéìòù ÀÈÉÌÒÙ ° € ’ –"};

// Numerics: air absorption, array lengths of the level sums, 2-D scale, polygon
// orientation, fast sine table, processor features.
const Alangu msg1000{"CAir.Init Fehler mit Temperatur = %0.1f °C",
                     "CAir.Init erreur avec température = %0.1f °C",
                     "CAir.Init errore con temperatura = %0.1f °C"};
// The names of classes and routines are not translated, so a report in any language leads to the
// same place in the code.
const Alangu msg1001{"CAir.Get_: CAir ist nicht initialisiert worden.",
                     "CAir.Get_: CAir n'a pas été initialisé.",
                     "CAir.Get_: CAir non è stato inizializzato."};
// The texts of msg1002 to msg1007 differ only in the routine at the end. That name is what tells a
// developer which level sum was given arrays of different length.
const Alangu msg1002{"Längen der Arrays ist ungleich in SumIntensDb.",
                     "Longueur des arrays est différente dans SumIntensDb.",
                     "La lunghezza degli array è diversa in SumIntensDb."};
// The final "1" in the routine's name is the whole difference from msg1002 and must survive any
// rewording.
const Alangu msg1003{"Längen der Arrays ist ungleich in SumIntensDb1.",
                     "Longueur des arrays est différente dans SumIntensDb1.",
                     "La lunghezza degli array è diversa in SumIntensDb1."};
const Alangu msg1004{"Längen der Arrays ist ungleich in SumIntensDBproc.",
                     "Longueur des arrays est différente dans SumIntensDBproc.",
                     "La lunghezza degli array è diversa in SumIntensDBproc."};
const Alangu msg1005{"Längen der Arrays ist ungleich in SumIntensDB1proc.",
                     "Longueur des arrays est différente dans SumIntensDB1proc.",
                     "La lunghezza degli array è diversa in SumIntensDB1proc."};
const Alangu msg1006{"Längen der Arrays ist ungleich in EnergeticSumDb.",
                     "Longueur des arrays est différente dans EnergeticSumDb.",
                     "La lunghezza degli array è diversa in EnergeticSumDb."};
// Holds the same three texts as msg1006, so a printed line does not show which of the two rows it
// came from.
const Alangu msg1007{"Längen der Arrays ist ungleich in EnergeticSumDb.",
                     "Longueur des arrays est différente dans EnergeticSumDb.",
                     "La lunghezza degli array è diversa in EnergeticSumDb."};
// The digits in "%0d", "%1d" and "%2d" are widths, not argument numbers: ParsePlaceholder takes a
// number for an index only when a colon follows it. The values are used in the order given, and
// "%2d" pads a unit size of 5 to " 5". Reordering the words of one language would thus mix up the
// values.
const Alangu msg1008{"C2dScale.Init: Kein Wert darf <= 0 sein: SizeX = %0d, SizeY = %1d, UnitSize = %2d.",
                     "C2dScale.Init: Aucune valeur ne doit être <= 0: SizeX = %0d, SizeY = %1d, UnitSize = %2d.",
                     "C2dScale.Init: Nessun valore può essere <= 0: SizeX = %0d, SizeY = %1d, UnitSize = %2d."};
// The limit on the product or size of the grid is not named; the two sizes are given so that the
// user can see which one is out of proportion. They are taken in order, X before Y.
const Alangu msg1009{"C2dScale.Init: Zu viele Rasterpunkte: SizeX = %0d, SizeY = %1d.",
                     "C2dScale.Init: Trop de points de trame: SizeX = %0d, SizeY = %1d.",
                     "C2dScale.Init: Troppi punti della griglia: SizeX = %0d, SizeY = %1d."};
// The quotes belong to the text, so an empty name shows as ''. With the arguments of the message
// dump the German line reads "Das Polygon 'TestStr1' hat keine Drehrichtung (101 Punkte)."
const Alangu msg1010{"Das Polygon '%s' hat keine Drehrichtung (%d Punkte).",
                     "Le polygone '%s' n'a pas de sens de rotation (%d points).",
                     "Il poligono '%s' non ha verso di rotazione (%d punti)."};
const Alangu msg1011{"Längen der Arrays ist ungleich in SumNorm.",
                     "Longeur des arrays est différente dans SumNorm.",
                     "La lunghezza degli array è diversa in SumNorm"};
// A value of 0 or less is a permitted way to turn the table off and yields this warning only.
// Values above 0 have to meet the conditions named in msg1013 and msg1014.
const Alangu msg1012{"WARN: FastSin() ist abgeschaltet (AccelTrigonom <= 0). Es wird eine Spur genauer aber langsamer gerechnet.",
                     "AVERT: FastSin() est inactif (AccelTrigonom <= 0). Les calculs sont plus précis mais plus lents.",
                     "ATTENZIONE: FastSin() è arrestato (AccelTrigonom <= 0). I calcoli saranno più precisi ma più lenti."};
// Together with msg1014 this describes the accepted values: 1, 2, 4 and so on up to 32768. A value
// of 1000, for example, is under the limit but no power of 2, and belongs to this message.
const Alangu msg1013{"Parameterdateiwert AccelTrigonom = %d, muss aber eine 2er Potenz sein.",
                     "Le paramètre AccelTrigonom = %d, mais il doit être une potence de 2.",
                     "Il parametro AccelTrigonom è = %d ma deve essere una potenza di 2."};
// The limit is itself a power of 2 (2 to the 15th) and still allowed. The next one, 65536,
// satisfies msg1013 and belongs to this message.
const Alangu msg1014{"Parameterdateiwert AccelTrigonom = %d, muss aber <= 32768 sein.",
                     "Le paramètre AccelTrigonom = %d, mais il doit être <= 32768.",
                     "Il parametro AccelTrigonom è = %d ma deve essere <= 32768."};
// The run of blanks in German stands where msg1016 has " *nicht* ", and the one in French makes up
// for "n'" and "pas". In a list of processor features the words behind them thus stand in one
// column.
const Alangu msg1015{"wird vom aktuellen Prozessor         unterstützt.",
                     "est       supporté par le processeur actuel.",
                     "è supportato dal processore             attuale."};
// The asterisks are text that makes the negation easy to spot in a list. Their count enters into
// the blanks of msg1015.
const Alangu msg1016{"wird vom aktuellen Prozessor *nicht* unterstützt.",
                     "n'est pas supporté par le processeur actuel.",
                     "non è supportato dell'attuale processore"};

// Console drivers: wrong mode, project path, the start box, aborts, end of the
// calculations, the Enter key, progress per source, skipped work ("OMITCALCS: " in every
// language).
const Alangu msg1017{"Abbruch: Falscher Arbeitsmodus.",
                     "Abandon: Mode de travail incorrect.",
                     "Interruzione: Modalità di lavoro errata."};
// Speaks of the path or file "given above" and names nothing itself, so it makes sense only after
// the path has been printed.
const Alangu msg1018{"Der oben angegebene Projektpfad oder die Projektdatei wurde nicht gefunden.",
                     "Le chemin d'accès du projet indiqué ci-dessus ou le fichier de projet n'a pas été trouvé.",
                     "Il percorso del progetto indicato sopra o il file del progetto non è stato trovato."};
// Three lines in one row, parted by "\n". Format copies the breaks unchanged, so a caller that
// frames or indents its output must expect them, and in the message dump they are bare LF among
// lines ending in CR LF.
const Alangu msg1019{"Der Projektpfad muss entweder relativ zum Verzeichnis des Programms\nangegeben werden oder absolut, d.h. beginnend mit '/'.\nBeispiel: Projekte/Test/Test.wlp",
                     "Le chemin d'accès du projet doit être indiqué soit relativement au dossier\ndu programme, soit de façon absolue, c.-à-d. commençant par '/'.\nExemple: Projets/Test/Test.wlp",
                     "Il percorso del progetto deve essere indicato relativo alla cartella\ndel programma oppure assoluto, cioè iniziando con '/'.\nEsempio: Progetti/Test/Test.wlp"};
// A line of a box 53 characters wide in the three languages. The width holds for the converted
// text, where an accented letter is one byte; in the UTF-8 source it takes two, so a count of
// source bytes misleads.
const Alangu msg1020{"|   Programmstart mit den folgenden Arbeitsmodi     |",
                     "|   Démarrage du programme avec les modes suivants  |",
                     "|   Avvio del programma con le modalità seguenti    |"};
// Begins with the abort word and ends as a label for the thing that was not found. msg1026 is the
// variant that allows for a second cause, too few parameters.
const Alangu msg1021{"Abbruch. Nicht gefunden: ",
                     "Abandon. Pas trouvé: ",
                     "Interruzione. Non trovato: "};
// Ends in a full stop and a blank, so a second sentence with the reason can be put directly behind
// it.
const Alangu msg1022{"Abbruch. Projektdatei ist fehlerhaft. ",
                     "Abandon. Le fichier de projet est erroné. ",
                     "Interruzione. Il file del progetto è errato. "};
// The file that needs the definitions is the single argument. msg1261 says much the same as a
// label, with the file appended, so the two need different calls.
const Alangu msg1023{"Abbruch. Es werden Primärflächendefinitionen benötigt zur Primärflächendatei: %s.",
                     "Abandon. Les définitions des surfaces primaires sont nécessaires pour le fichier des surfaces primaires: %s.",
                     "Interruzione. Le definizioni delle superfici primarie sono necessarie per il file delle superfici primarie: %s."};
// The regular end of a run; it claims that the results have been saved, so it belongs after the
// last of them is written.
const Alangu msg1024{"Die Berechnungen sind fertig und die Resultate sind gespeichert.",
                     "Les calculs sont terminés et les résultats sont enregistrés.",
                     "I calcoli sono terminati e i risultati sono stati salvati."};
// A prompt: the final blank keeps the cursor apart from the colon while the program waits.
const Alangu msg1025{"Beenden mit Entertaste: ",
                     "Terminer avec la touche Entrée: ",
                     "Terminare con il tasto Invio: "};
// Covers two causes with one text, since a parameter that is absent and one that names nothing are
// both possible here.
const Alangu msg1026{"Abbruch. Nicht gefunden oder zuwenig Parameter: ",
                     "Abandon. Pas trouvé ou trop peu de paramètres: ",
                     "Interruzione. Non trovato o troppo pochi parametri: "};
// Ends in a comma and a blank because the line goes on with other text. That text has to be
// appended after Format has filled in the source, or a "%" in it would be parsed.
const Alangu msg1027{"Alle Empfangspunkte zur Quelle = %s sind gerechnet, ",
                     "Tous les points d'immission de la source = %s sont calculés, ",
                     "Tutti i punti d'immissione della sorgente = %s sono calcolati, "};
// The name of the source comes first, then the position of its first discrete point. "%1s" sets a
// least width of 1 and takes the next argument. The colon at the end has no blank: the receivers
// are listed under this line. msg1361 holds the same texts.
const Alangu msg1028{"Empfangspunkte zur Quelle '%0s' mit dem erstem Diskretpunkt bei %1s:",
                     "Points d'immission de la source '%0s' avec le premier point discret à %1s:",
                     "Punti d'immissione della sorgente '%0s' con il primo punto discreto a %1s:"};
// A smaller box than the one of msg1020: 34 characters between and including the bars, in all
// three languages.
const Alangu msg1029{"|   Beginn der Berechnungen      |",
                     "|   Début des calculs            |",
                     "|   Inizio dei calcoli           |"};
// The word "OMITCALCS: " is the same in each language, so one search finds the skipped work in any
// log. Here the reason is the distance; msg1031 is for a receiver off the map.
const Alangu msg1030{"OMITCALCS: Quelle ausserhalb der maximalen Distanz: ",
                     "OMITCALCS: Source hors de la distance maximale: ",
                     "OMITCALCS: Sorgente fuori dalla distanza massima: "};
// The receiver is appended. Its reason concerns the receiver's position alone, whereas msg1030
// depends on source and receiver together.
const Alangu msg1031{"OMITCALCS: Empfangspunkt ausserhalb der Karte: ",
                     "OMITCALCS: Point d'immission hors de la carte: ",
                     "OMITCALCS: Punto d'immissione fuori dalla carta: "};
// The total that goes with the single lines msg1030 and msg1031; it counts pairs of source and
// receiver, not sources or receivers.
const Alangu msg1032{"OMITCALCS: %d Quellen-Empfänger-Paare übersprungen.",
                     "OMITCALCS: %d paires source-récepteur sautées.",
                     "OMITCALCS: %d coppie sorgente-recettore saltate."};

// Height models: headers and sizes of height grids, points outside the map extent, a file
// that cannot be opened for writing, undefined map values.
const Alangu msg1033{"CDhmMap.ReadDhmMap Headerfeld: %0s, erwartet: %1s",
                     "CDhmMap.ReadDhmMap champ d'en-tête: %0s, attendu: %1s",
                     "CDhmMap.ReadDhmMap campo d'intestazione: %0s, atteso: %1s"};
// The header field is the argument, and the text says which number behind it is wrong. "1. Zahl"
// is fixed text, so each position has a row of its own: msg1035 is for the second number.
const Alangu msg1034{"CDhmMap.ReadDhmMap Header: %s, 1. Zahl ist falsch.",
                     "CDhmMap.ReadDhmMap en-tête: %s, le 1er nombre est faux.",
                     "CDhmMap.ReadDhmMap intestazione: %s, il 1° numero è errato."};
// Differs from msg1034 in the ordinal only; both take the header field as their single argument.
const Alangu msg1035{"CDhmMap.ReadDhmMap Header: %s, 2. Zahl ist falsch.",
                     "CDhmMap.ReadDhmMap en-tête: %s, le 2e nombre est faux.",
                     "CDhmMap.ReadDhmMap intestazione: %s, il 2° numero è errato."};
const Alangu msg1036{"CDhmMap.ReadDhmMap Header: %s, 1. und 2. Zahl müssen < 3 sein.",
                     "CDhmMap.ReadDhmMap en-tête: %s, les 1er et 2e nombres doivent être < 3.",
                     "CDhmMap.ReadDhmMap intestazione: %s, il 1° e il 2° numero devono essere < 3."};
// The expected number of heights, the position of the first bad one and the text found there, in
// this order. The "%2s" pads what was found to two characters, so a lone "x" appears as " x" and
// nothing at all as two blanks.
const Alangu msg1037{"CDhmMap.ReadDhmMap Dateiende der Landkarte? %0d Höhenwerte erwartet. Fehler mit Höhenwert Nr: %1d. Vorgefunden: %2s",
                     "CDhmMap.ReadDhmMap fin du fichier de la carte? %0d altitudes attendues. Erreur avec l'altitude no: %1d. Trouvé: %2s",
                     "CDhmMap.ReadDhmMap fine del file della carta? %0d altezze attese. Errore con l'altezza n.: %1d. Trovato: %2s"};
// The divisor is an integer here and a floating-point number in msg1039. A double passed to this
// "%d" throws EConvertError, while the "%.2f" of the other row would accept an integer as well.
const Alangu msg1038{"CDhmMap.StopKoordNotOK: Kartenbreite ist kein Vielfaches von %d.",
                     "CDhmMap.StopKoordNotOK: La largeur de la carte n'est pas un multiple de %d.",
                     "CDhmMap.StopKoordNotOK: La larghezza della carta non è un multiplo di %d."};
// "%.2f" has no digits before the dot, which gives a width of 0 and two decimals: a step of 25 is
// written as "25.00".
const Alangu msg1039{"CDhmMap.StopKoordNotOK: Kartenhöhe ist kein Vielfaches von %.2f.",
                     "CDhmMap.StopKoordNotOK: La hauteur de la carte n'est pas un multiple de %.2f.",
                     "CDhmMap.StopKoordNotOK: L'altezza della carta non è un multiplo di %.2f."};
// From here to msg1046 the rows speak of CDhmMap.LoadFile. Several repeat the wording used for
// ReadDhmMap, and the routine's name is then what tells the two ways of reading a map apart.
const Alangu msg1040{"CDhmMap.LoadFile Headerfeld: %0s, erwartet: %1s",
                     "CDhmMap.LoadFile champ d'en-tête: %0s, attendu: %1s",
                     "CDhmMap.LoadFile campo d'intestazione: %0s, atteso: %1s"};
// Same argument and ordinal as msg1034, for the other reader.
const Alangu msg1041{"CDhmMap.LoadFile Header: %s, 1. Zahl ist falsch.",
                     "CDhmMap.LoadFile en-tête: %s, le 1er nombre est faux.",
                     "CDhmMap.LoadFile intestazione: %s, il 1° numero è errato."};
const Alangu msg1042{"CDhmMap.LoadFile Header: %s, 2. Zahl ist falsch.",
                     "CDhmMap.LoadFile en-tête: %s, le 2e nombre est faux.",
                     "CDhmMap.LoadFile intestazione: %s, il 2° numero è errato."};
// This reader names 0 as the required value of both numbers, a condition of its own that msg1034
// and msg1035 do not mention.
const Alangu msg1043{"CDhmMap.LoadFile Header: %s, 1. und 2. Zahl müssen 0 sein.",
                     "CDhmMap.LoadFile en-tête: %s, les 1er et 2e nombres doivent être 0.",
                     "CDhmMap.LoadFile intestazione: %s, il 1° e il 2° numero devono essere 0."};
// The third number of the header field; with msg1041 and msg1042 each of the three positions has
// its own message.
const Alangu msg1044{"CDhmMap.LoadFile Header: %s, 3. Zahl ist falsch.",
                     "CDhmMap.LoadFile en-tête: %s, le 3e nombre est faux.",
                     "CDhmMap.LoadFile intestazione: %s, il 3° numero è errato."};
// No field is named, because the values are in conflict with each other rather than one of them
// being unreadable.
const Alangu msg1045{"CDhmMap.LoadFile Header Konsistenzfehler.",
                     "CDhmMap.LoadFile erreur de cohérence de l'en-tête.",
                     "CDhmMap.LoadFile errore di coerenza dell'intestazione."};
// The number in the middle of the sentence is the count that was found, not the least one allowed.
const Alangu msg1046{"CDhmMap.LoadFile: Anzahl Kartenpunkte ist mit %d zu klein.",
                     "CDhmMap.LoadFile: Le nombre de points de la carte est trop petit avec %d.",
                     "CDhmMap.LoadFile: Il numero di punti della carta è troppo piccolo con %d."};
// One of four rows, msg1047 to msg1050, for the left, right, lower and upper edge. They all take x
// and then y with three decimals, so a caller can choose the row by the edge and keep its
// arguments: an x of 600000.5 is written as "600000.500".
const Alangu msg1047{"Punkt ist im XY Kartenausschnitt zu weit links: x = %0.3f, y = %0.3f.",
                     "Le point est trop à gauche dans l'extrait XY de la carte: x = %0.3f, y = %0.3f.",
                     "Il punto è troppo a sinistra nella sezione XY della carta: x = %0.3f, y = %0.3f."};
const Alangu msg1048{"Punkt ist im XY Kartenausschnitt zu weit rechts: x = %0.3f, y = %0.3f.",
                     "Le point est trop à droite dans l'extrait XY de la carte: x = %0.3f, y = %0.3f.",
                     "Il punto è troppo a destra nella sezione XY della carta: x = %0.3f, y = %0.3f."};
// Below the lower edge, which concerns y alone; x is still given, since both are needed to find
// the point.
const Alangu msg1049{"Punkt ist im XY Kartenausschnitt zu weit unten: x = %0.3f, y = %0.3f.",
                     "Le point est trop en bas dans l'extrait XY de la carte: x = %0.3f, y = %0.3f.",
                     "Il punto è troppo in basso nella sezione XY della carta: x = %0.3f, y = %0.3f."};
const Alangu msg1050{"Punkt ist im XY Kartenausschnitt zu weit oben: x = %0.3f, y = %0.3f.",
                     "Le point est trop en haut dans l'extrait XY de la carte: x = %0.3f, y = %0.3f.",
                     "Il punto è troppo in alto nella sezione XY della carta: x = %0.3f, y = %0.3f."};
const Alangu msg1051{"rX oder iX Fehler.",
                     "Erreur rX ou iX.",
                     "Errore rX o iX."};
// The failure to open a file for writing, reported as a warning; msg1302 is the counterpart for
// reading. Here the name is an argument, whereas it is appended to msgWriteErr.
const Alangu msg1052{"WARN: Fehler beim Öffnen zum Schreiben von Datei: %s.",
                     "AVERT: Ne peut pas ouvrir pour écrire dans le fichier: %s.",
                     "ATTENZIONE: errore in apertura e scrittura del file: %s."};
// The CDtmMap form of msg1033: the field found and the field expected, in this order. An empty
// field found gives nothing at "%0s", whereas an empty text at "%1s" would give one blank.
const Alangu msg1053{"CDtmMap.ReadDhmMap Headerfeld: %0s, erwartet: %1s.",
                     "CDtmMap.ReadDhmMap champ d'en-tête: %0s, attendu: %1s.",
                     "CDtmMap.ReadDhmMap campo d'intestazione: %0s, atteso: %1s."};
// NODATA_value is a key of the grid's header and stays as it is in each language, so the user can
// search the file for it.
const Alangu msg1054{"CDtmMap.ReadMap NODATA_value Fehler.",
                     "CDtmMap.ReadMap erreur NODATA_value.",
                     "CDtmMap.ReadMap errore NODATA_value."};
// Fewer than 3 columns or rows are refused, so 3 by 3 is the smallest grid that does not get this
// message.
const Alangu msg1055{"CDtmMap.ReadMap ncol oder nrows < 3.",
                     "CDtmMap.ReadMap ncol ou nrows < 3.",
                     "CDtmMap.ReadMap ncol o nrows < 3."};
// The same three arguments as msg1037: number expected, position of the bad height, text found.
const Alangu msg1056{"CDtmMap.ReadDhmMap Dateiende der Landkarte? %0d Höhenwerte erwartet. Fehler mit Höhenwert Nr: %1d. Vorgefunden: %2s",
                     "CDtmMap.ReadDhmMap fin du fichier de la carte? %0d altitudes attendues. Erreur avec l'altitude no: %1d. Trouvé: %2s",
                     "CDtmMap.ReadDhmMap fine del file della carta? %0d altezze attese. Errore con l'altezza n.: %1d. Trovato: %2s"};
// The field stands before the file in each language. msg1058 is the same sentence for a
// floating-point value, and both take two strings.
const Alangu msg1057{"Integer erwartet im Feld %0s in Datei: %1s.",
                     "Integer attendu dans le champ %0s du fichier: %1s.",
                     "Atteso numero intero nel campo %0s del file: %1s."};
// "Double" is the type's name and is kept in the translations; the user has to supply a number
// that may have decimals.
const Alangu msg1058{"Double erwartet im Feld %0s in Datei: %1s.",
                     "Double attendu dans le champ %0s du fichier: %1s.",
                     "Atteso numero double nel campo %0s del file: %1s."};
const Alangu msg1059{"CDtmMap.LoadFile Header Konsistenzfehler.",
                     "CDtmMap.LoadFile erreur de cohérence de l'en-tête.",
                     "CDtmMap.LoadFile errore di coerenza dell'intestazione."};
const Alangu msg1060{"CDtmMap.LoadFile: Anzahl Kartenpunkte ist mit %d zu klein.",
                     "CDtmMap.LoadFile: Le nombre de points de la carte est trop petit avec %d.",
                     "CDtmMap.LoadFile: Il numero di punti della carta è troppo piccolo con %d."};
// The count of replaced heights is an integer and the substitute a floating-point number with one
// decimal. The substitute is the lowest height of the entire map, so one number covers all the
// gaps.
const Alangu msg1061{"WARN: Die Karte enthielt %d undefinierte Werte, die ersetzt wurden durch den in der ganzen Karte vorkommenden Minimalwert = %0.1f.",
                     "AVERT: La carte contenait %d valeurs indéfinies, remplacées par la valeur minimale de toute la carte = %0.1f.",
                     "ATTENZIONE: La carta conteneva %d valori indefiniti, sostituiti dal valore minimo di tutta la carta = %0.1f."};

// Buildings and walls: attribute warnings, absorption classes, ratio of warnings, the check
// lists (lines beginning "//"), height limits, self-crossing polygons.
const Alangu msg1062{"WARN: Ungültige Angabe in DK_HABS, relative Höhe angenommen. Gebäude: %0s, Datei: %1s.",
                     "AVERT: Indication non valable dans DK_HABS, hauteur relative admise. Bâtiment: %0s, fichier: %1s.",
                     "ATTENZIONE: Indicazione non valida in DK_HABS, assunta altezza relativa. Edificio: %0s, file: %1s."};
// Names the building and then the file, as msg1062 and msg1064 do; the rows differ in the column
// that held the bad entry. This one does not say what is assumed instead, unlike msg1062.
const Alangu msg1063{"WARN: Ungültige Angabe in DK_HOEHE. Gebäude: %0s, Datei: %1s.",
                     "AVERT: Indication non valable dans DK_HOEHE. Bâtiment: %0s, fichier: %1s.",
                     "ATTENZIONE: Indicazione non valida in DK_HOEHE. Edificio: %0s, file: %1s."};
// DK_OBERFL holds the surface of the building. A wall with a bad entry in the same column gets
// msg1087.
const Alangu msg1064{"WARN: Ungültige Angabe in DK_OBERFL. Gebäude: %0s, Datei: %1s.",
                     "AVERT: Indication non valable dans DK_OBERFL. Bâtiment: %0s, fichier: %1s.",
                     "ATTENZIONE: Indicazione non valida in DK_OBERFL. Edificio: %0s, file: %1s."};
// The bad value, the building and the file, in this order. The digits in the placeholders are
// widths 0, 1 and 2, so a value of "B5", the building "H7" and "g.txt" come out without padding.
const Alangu msg1065{"WARN: Undefinierter Gebäude-Absorptionswert = %0s. Erwartet wird A1, A2, A3 oder A4. Gebäude: %1s, Datei: %2s.",
                     "AVERT: Valeur d'absorption du bâtiment indéfinie = %0s. Attendu A1, A2, A3 ou A4. Bâtiment: %1s, fichier: %2s.",
                     "ATTENZIONE: Valore d'assorbimento dell'edificio indefinito = %0s. Atteso A1, A2, A3 o A4. Edificio: %1s, file: %2s."};
// One text for both kinds of object, without coordinates. msg1067a is the detailed form with the
// number of the point and its position.
const Alangu msg1066{"Ein Punkt liegt ausserhalb der Karte. Gebäude/Wand: %s.",
                     "Un point se trouve hors de la carte. Bâtiment/mur: %s.",
                     "Un punto si trova fuori dalla carta. Edificio/parete: %s."};
// Four arguments: buildings, warnings, their share and the limit. "%f" without a precision writes
// two decimals and "%%" one percent sign, so 200, 25, 12.5 and 10 give "Für 200 Gebäude gab es 25
// Warnungen (12.50 %)" and a limit of "10.00 %".
const Alangu msg1067{"Für %d Gebäude gab es %d Warnungen (%f %%). Dies deutet auf systematisch falschen Input hin. Toleranzgrenze: %f %%.",
                     "Pour %d bâtiments il y a eu %d avertissements (%f %%). Cela indique une saisie systématiquement fausse. Limite de tolérance: %f %%.",
                     "Per %d edifici ci sono stati %d avvertimenti (%f %%). Ciò indica un input sistematicamente errato. Limite di tolleranza: %f %%."};
// The name, the number of the point, x and y. The bracket with the two coordinates is text around
// two separate "%0.2f", so each coordinate must be passed on its own.
const Alangu msg1067a{"Gebäude/Wand '%s': Punkt %d (%0.2f / %0.2f) liegt ausserhalb der Karte.",
                      "Bâtiment/mur '%s': le point %d (%0.2f / %0.2f) se trouve hors de la carte.",
                      "Edificio/parete '%s': il punto %d (%0.2f / %0.2f) si trova fuori dalla carta."};
// The same four arguments as msg1067, counted over walls. Buildings and walls are judged
// separately, so a few bad walls are not hidden by many good buildings.
const Alangu msg1068{"Für %d Wände gab es %d Warnungen (%f %%). Dies deutet auf systematisch falschen Input hin. Toleranzgrenze: %f %%.",
                     "Pour %d murs il y a eu %d avertissements (%f %%). Cela indique une saisie systématiquement fausse. Limite de tolérance: %f %%.",
                     "Per %d pareti ci sono stati %d avvertimenti (%f %%). Ciò indica un input sistematicamente errato. Limite di tolleranza: %f %%."};
// Two floating-point arguments only, the share and the limit; there are no counts here, unlike
// msg1067 and msg1068. The argument lists are therefore not interchangeable.
const Alangu msg1068a{"Für zuviele (%f %% aller) Primärflächenpolygonpunkte gab es Warnungen. Dies deutet auf systematisch falschen Input hin. Toleranzgrenze: %f %%.",
                      "Il y a eu des avertissements pour trop de points (%f %% de tous) des polygones des surfaces primaires. Cela indique une saisie systématiquement fausse. Limite de tolérance: %f %%.",
                      "Ci sono stati avvertimenti per troppi punti (%f %% di tutti) dei poligoni delle superfici primarie. Ciò indica un input sistematicamente errato. Limite di tolleranza: %f %%."};
const Alangu msg1069{"Fehler, die Gebäude- oder Wände-Hauptdatei zu lesen.",
                     "Erreur en lisant le fichier principal des bâtiments ou des murs.",
                     "Errore nel leggere il file principale degli edifici o delle pareti."};
// Concerns the lookup tables that belong to the structures, where msg1069 is for the main file of
// buildings or walls.
const Alangu msg1070{"Fehler, die Bauten-Nachschlagetabellen auszuwerten.",
                     "Erreur en évaluant les tables de consultation des constructions.",
                     "Errore nel valutare le tabelle di consultazione delle costruzioni."};
// The number of corners in the file, the number left, and the building. "ist/sind" serves one and
// several, because the template cannot choose its words by the count.
const Alangu msg1071{"WARN: Gebäude ignoriert. In der Gebäudedatei sind %0d Eckpunkte angegeben, wovon nur %1d übriggeblieben ist/sind. Gebäude: %2s.",
                     "AVERT: Bâtiment ignoré. Le fichier des bâtiments indique %0d sommets, dont seulement %1d reste(nt). Bâtiment: %2s.",
                     "ATTENZIONE: Edificio ignorato. Nel file degli edifici sono indicati %0d vertici, di cui ne rimane/rimangono solo %1d. Edificio: %2s."};
// States that the building is gone and leaves out why; msg1073 is the message that gives a reason,
// the conflict with a shooting house.
const Alangu msg1072{"Gebäude wurde entfernt: ",
                     "Bâtiment supprimé: ",
                     "Edificio rimosso: "};
const Alangu msg1073{"WARN: Gebäude wird ignoriert, weil es in Konflikt mit einem Schützenhaus ist. Gebäude: ",
                     "AVERT: Le bâtiment est ignoré parce qu'il est en conflit avec un stand de tir. Bâtiment: ",
                     "ATTENZIONE: L'edificio è ignorato perché è in conflitto con uno stand di tiro. Edificio: "};
// Heads the list of accepted buildings. The criteria follow in msg1075 to msg1078, and here all of
// them hold.
const Alangu msg1074{"// Für alle aufgeführten Gebäude sind die folgenden Kriterien erfüllt.",
                     "// Pour tous les bâtiments listés, les critères suivants sont remplis.",
                     "// Per tutti gli edifici elencati i criteri seguenti sono soddisfatti."};
// The leading "//" is part of the text and marks the line as a remark within the list. The blanks
// behind it indent the criterion under its heading, msg1074 or msg1079.
const Alangu msg1075{"//    Maximalhöhe (relativ) = %0.3f",
                     "//    Hauteur maximale (relative) = %0.3f",
                     "//    Altezza massima (relativa) = %0.3f"};
// Names no kind of object, like msg1075, so the same two height lines can stand in the list of
// walls, which has no such lines of its own.
const Alangu msg1076{"//    Minimalhöhe (relativ) = %0.3f",
                     "//    Hauteur minimale (relative) = %0.3f",
                     "//    Altezza minima (relativa) = %0.3f"};
const Alangu msg1077{"//    Gebäude sind innerhalb des Kartenausschnittes.",
                     "//    Les bâtiments sont à l'intérieur de l'extrait de la carte.",
                     "//    Gli edifici sono all'interno della sezione della carta."};
const Alangu msg1078{"//    Gebäudepolygone schneiden sich selber nicht.",
                     "//    Les polygones des bâtiments ne se coupent pas eux-mêmes.",
                     "//    I poligoni degli edifici non si intersecano."};
// Heads the list of rejected buildings. The same criteria lines can follow, but here it is enough
// that one of them fails, so an entry may still meet the others.
const Alangu msg1079{"// Für alle aufgeführten Gebäude ist mindestens eines der folgenden Kriterien *nicht* erfüllt.",
                     "// Pour tous les bâtiments listés, au moins un des critères suivants n'est *pas* rempli.",
                     "// Per tutti gli edifici elencati almeno uno dei criteri seguenti *non* è soddisfatto."};
// The number comes before the name, unlike the rows on heights and points that begin with the
// building. "Punkt(en)" covers a count of 1.
const Alangu msg1080{"WARN: Gebäude besteht aus bloss %d Punkt(en). Gebäude: %s.",
                     "AVERT: Le bâtiment ne comporte que %d point(s). Bâtiment: %s.",
                     "ATTENZIONE: L'edificio è composto solo da %d punto/i. Edificio: %s."};
// "%00.3f" is read as width 0 with three decimals, since ReadNumber turns "00" into 0. "%10.3f" is
// ten characters wide. A limit of 3 and a shortfall of 0.25 thus appear as "3.000" and as "0.250"
// behind five blanks, so the amounts of successive warnings stand in one column.
const Alangu msg1081{"WARN: Die minimale Höhe DxfMinHeightGnd = %00.3f m wird um %10.3f m unterschritten durch das Gebäude: %2s.",
                     "AVERT: La hauteur minimale DxfMinHeightGnd = %00.3f m est dépassée vers le bas de %10.3f m par le bâtiment: %2s.",
                     "ATTENZIONE: L'altezza minima DxfMinHeightGnd = %00.3f m è superata verso il basso di %10.3f m dall'edificio: %2s."};
// The point was lifted rather than the building rejected; the second argument is the height it has
// been given.
const Alangu msg1082{"WARN: Ein Punkt des Gebäudes %s wurde angehoben auf %0.3f m.",
                     "AVERT: Un point du bâtiment %s a été rehaussé à %0.3f m.",
                     "ATTENZIONE: Un punto dell'edificio %s è stato innalzato a %0.3f m."};
// The counterpart of msg1081 for the upper limit: limit, amount and building in the same order and
// with the same widths. The parameter named is DxfMaxHeightGnd.
const Alangu msg1083{"WARN: Die maximale Höhe DxfMaxHeightGnd = %00.3f m wird um %10.3f m überschritten durch das Gebäude: %2s.",
                     "AVERT: La hauteur maximale DxfMaxHeightGnd = %00.3f m est dépassée de %10.3f m par le bâtiment: %2s.",
                     "ATTENZIONE: L'altezza massima DxfMaxHeightGnd = %00.3f m è superata di %10.3f m dall'edificio: %2s."};
// A limit in x or y is meant, not one of height, which msg1081 and msg1083 cover.
const Alangu msg1084{"WARN: Eine XY Kartengrenze wird verletzt durch das Gebäude: %s.",
                     "AVERT: Une limite XY de la carte est violée par le bâtiment: %s.",
                     "ATTENZIONE: Un limite XY della carta è violato dall'edificio: %s."};
// The two numbers are lines of the building's entry at which the crossing segments begin, so the
// user can go from the message straight to the input.
const Alangu msg1085{"WARN: Gebäudepolygon kreuzt sich selber. Segmente ab Zeilen %0d und %1d von Gebäude %2s.",
                     "AVERT: Le polygone du bâtiment se coupe lui-même. Segments dès les lignes %0d et %1d du bâtiment %2s.",
                     "ATTENZIONE: Il poligono dell'edificio si interseca. Segmenti dalle righe %0d e %1d dell'edificio %2s."};
// The rows for walls, msg1086 to msg1098, repeat those for buildings nearly one for one. A
// rewording of one side has to be carried to the other; there is no counterpart of msg1063, the
// warning on DK_HOEHE.
const Alangu msg1086{"WARN: Ungültige Angabe in DK_HABS, relative Höhe angenommen. Wand: %0s, Datei: %1s.",
                     "AVERT: Indication non valable dans DK_HABS, hauteur relative admise. Mur: %0s, fichier: %1s.",
                     "ATTENZIONE: Indicazione non valida in DK_HABS, assunta altezza relativa. Parete: %0s, file: %1s."};
// The counterpart of msg1064; the wall comes before the file.
const Alangu msg1087{"WARN: Ungültige Angabe in DK_OBERFL. Wand: %0s, Datei: %1s.",
                     "AVERT: Indication non valable dans DK_OBERFL. Mur: %0s, fichier: %1s.",
                     "ATTENZIONE: Indicazione non valida in DK_OBERFL. Parete: %0s, file: %1s."};
// The counterpart of msg1065 with the same four absorption classes, A1 to A4. A new class would
// have to be named in both rows, in three languages each.
const Alangu msg1088{"WARN: Undefinierter Wand-Absorptionswert = %0s. Erwartet wird A1, A2, A3 oder A4. Wand: %1s, Datei: %2s.",
                     "AVERT: Valeur d'absorption du mur indéfinie = %0s. Attendu A1, A2, A3 ou A4. Mur: %1s, fichier: %2s.",
                     "ATTENZIONE: Valore d'assorbimento della parete indefinito = %0s. Atteso A1, A2, A3 o A4. Parete: %1s, file: %2s."};
// Heads the list of accepted walls, as msg1074 does for buildings.
const Alangu msg1089{"// Für alle aufgeführten Wände sind die folgenden Kriterien erfüllt.",
                     "// Pour tous les murs listés, les critères suivants sont remplis.",
                     "// Per tutte le pareti elencate i criteri seguenti sono soddisfatti."};
// The counterpart of msg1077, indented like the height criteria so that the lines form one list.
const Alangu msg1090{"//    Wände sind innerhalb des Kartenausschnittes.",
                     "//    Les murs sont à l'intérieur de l'extrait de la carte.",
                     "//    Le pareti sono all'interno della sezione della carta."};
const Alangu msg1091{"//    Wandpolygone schneiden sich selber nicht.",
                     "//    Les polygones des murs ne se coupent pas eux-mêmes.",
                     "//    I poligoni delle pareti non si intersecano."};
// Heads the list of rejected walls; as with msg1079 one failed criterion is enough.
const Alangu msg1092{"// Für alle aufgeführten Wände ist mindestens eines der folgenden Kriterien *nicht* erfüllt.",
                     "// Pour tous les murs listés, au moins un des critères suivants n'est *pas* rempli.",
                     "// Per tutte le pareti elencate almeno uno dei criteri seguenti *non* è soddisfatto."};
// The count first, then the wall, as in msg1080.
const Alangu msg1093{"WARN: Wand besteht aus bloss %d Punkt(en). Wand: %s.",
                     "AVERT: Le mur ne comporte que %d point(s). Mur: %s.",
                     "ATTENZIONE: La parete è composta solo da %d punto/i. Parete: %s."};
// The counterpart of msg1081, but with a parameter of its own: walls are measured against
// DxfMinHeightEdges, buildings against DxfMinHeightGnd.
const Alangu msg1094{"WARN: Die minimale Höhe DxfMinHeightEdges = %00.3f m wird um %10.3f m unterschritten durch die Wand: %2s.",
                     "AVERT: La hauteur minimale DxfMinHeightEdges = %00.3f m est dépassée vers le bas de %10.3f m par le mur: %2s.",
                     "ATTENZIONE: L'altezza minima DxfMinHeightEdges = %00.3f m è superata verso il basso di %10.3f m dalla parete: %2s."};
// The wall and then its new height; the arguments are those of msg1082.
const Alangu msg1095{"WARN: Ein Punkt der Wand %s wurde angehoben auf %0.3f m.",
                     "AVERT: Un point du mur %s a été rehaussé à %0.3f m.",
                     "ATTENZIONE: Un punto della parete %s è stato innalzato a %0.3f m."};
// Upper limit for walls, DxfMaxHeightEdges; the limit is written without padding and the excess in
// ten characters.
const Alangu msg1096{"WARN: Die maximale Höhe DxfMaxHeightEdges = %00.3f m wird um %10.3f m überschritten durch die Wand: %2s.",
                     "AVERT: La hauteur maximale DxfMaxHeightEdges = %00.3f m est dépassée de %10.3f m par le mur: %2s.",
                     "ATTENZIONE: L'altezza massima DxfMaxHeightEdges = %00.3f m è superata di %10.3f m dalla parete: %2s."};
const Alangu msg1097{"WARN: Eine XY Kartengrenze wird verletzt durch die Wand: %s.",
                     "AVERT: Une limite XY de la carte est violée par le mur: %s.",
                     "ATTENZIONE: Un limite XY della carta è violato dalla parete: %s."};
// The last of the rows for walls: first lines of the two crossing segments, then the wall, as in
// msg1085.
const Alangu msg1098{"WARN: Wandpolygon kreuzt sich selber. Segmente ab Zeilen %0d und %1d von Wand %2s.",
                     "AVERT: Le polygone du mur se coupe lui-même. Segments dès les lignes %0d et %1d du mur %2s.",
                     "ATTENZIONE: Il poligono della parete si interseca. Segmenti dalle righe %0d e %1d della parete %2s."};

// Fast complex error function.
const Alangu msg1099{"WARN: FastWofz() ist abgeschaltet (AccelWofz=0). Es wird eine Spur genauer aber langsamer gerechnet.",
                     "AVERT: FastWofz() est inactif (AccelWofz=0). Les calculs sont plus précis mais plus lents.",
                     "ATTENZIONE: FastWofz() è arrestato (AccelWofz=0). I calcoli saranno più precisi ma più lenti."};
// The count is passed as a floating-point number and written without decimals. A precision of 0
// counts as given, so the default of two decimals does not apply: 1234567 appears as "1234567". An
// integer argument would be taken too.
const Alangu msg1100{"FastWofz() ist eingeschaltet, doch es erfolgten %0.0f Aufrufe der Originalfunktion wofz().",
                     "FastWofz() est actif, mais il y a eu %0.0f appels de la fonction originale wofz().",
                     "FastWofz() è attivo, ma ci sono state %0.0f chiamate della funzione originale wofz()."};

// Run file names and the parameter file.
const Alangu msg1101{"Projektpfad existiert nicht (ggf. Umlaute prüfen): ",
                     "Le chemin d'accès du projet n'existe pas (contrôler les éèêáàâ...): ",
                     "Il percorso del progetto non esiste (controllare ortografia): "};
// Paths the programs cannot hold, refused before a run or an open begins.
const Alangu msg1101a{"Der Pfad enthält einen Zeilenumbruch und kann nicht verwendet werden (bitte Ordner oder Datei umbenennen): ",
                      "Le chemin contient un saut de ligne et ne peut pas être utilisé (renommer le dossier ou le fichier): ",
                      "Il percorso contiene un a capo e non può essere usato (rinominare la cartella o il file): "};
// Names are held as Windows-1252 inside the programs, so a path with a character beyond that set
// has no exact form there and could not be opened again by the converted name. The user is asked
// to rename it.
const Alangu msg1101b{"Der Pfad enthält ein Zeichen ausserhalb des Zeichensatzes Windows-1252 und kann nicht verwendet werden (bitte Ordner oder Datei umbenennen): ",
                      "Le chemin contient un caractère hors du jeu de caractères Windows-1252 et ne peut pas être utilisé (renommer le dossier ou le fichier): ",
                      "Il percorso contiene un carattere fuori dal set di caratteri Windows-1252 e non può essere usato (rinominare la cartella o il file): "};
// Both a template and a label: the limit is filled in first, and the path is then appended.
// Appending it earlier would let a "%" in the path be parsed. The limit also covers result names,
// which are longer than the name they derive from, so a name that exists on the disk can still be
// refused.
const Alangu msg1101c{"Der Name ist zu lang für das Dateisystem (höchstens %0d Bytes je Name, auch für die daraus abgeleiteten Ergebnisnamen): ",
                      "Le nom est trop long pour le système de fichiers (au plus %0d octets par nom, aussi pour les noms de résultats qui en sont dérivés): ",
                      "Il nome è troppo lungo per il file system (al massimo %0d byte per nome, anche per i nomi dei risultati derivati): "};
// A project whose files a killed run (an import) replaced only in part, refused by every reader.
const Alangu msg1101d{"Das Projekt ist unvollständig ersetzt worden (ein Import wurde abgebrochen): ",
                      "Le projet n'a été remplacé qu'en partie (une importation a été interrompue): ",
                      "Il progetto è stato sostituito solo in parte (un'importazione è stata interrotta): "};
// The German and French labels msg1102 to msg1106 are 17 characters long, so the values begin in
// column 18. The Italian labels have lengths of their own. A longer German or French word must
// take its room from the blanks.
const Alangu msg1102{"Projektname:     ",
                     "Nom du projet:   ",
                     "Nome del progetto:  "};
// The French "Chemin du pro.:" is cut short and thereby stays within the 17 characters; the full
// word would push the path out of its column.
const Alangu msg1103{"Projektpfad:     ",
                     "Chemin du pro.:  ",
                     "Percorso del progetto:  "};
// Thirteen characters with the colon, followed by four blanks, which again makes 17.
const Alangu msg1104{"Standardpfad:    ",
                     "Chemin standard: ",
                     "Percorso standard:  "};
const Alangu msg1105{"Parameterdatei:  ",
                     "Paramètres:      ",
                     "File dei parametri:  "};
// "OutDetails" is a name and is left untranslated, so it can be recognised in each language.
const Alangu msg1106{"OutDetailsPfad:  ",
                     "OutDetails:      ",
                     "Percorso OutDetails: "};
// Begins with a blank because it follows the two things it speaks of.
const Alangu msg1107{" sind beide ohne Dateinamen.",
                     " sont les deux sans nom de fichier.",
                     " sono entrambi senza nome file."};
// 'Topo' and 'Globale_Daten' are the names the user finds in the project, so they are the same in
// all three texts. The row also says what will come of it: the calculation refuses such a project.
const Alangu msg1107a{"Globale_Daten nennt keine Geländedatei ('Topo' ist leer): die Berechnung lehnt das Projekt ab.",
                      "Globale_Daten ne nomme aucun fichier de terrain ('Topo' est vide): le calcul refuse le projet.",
                      "Globale_Daten non nomina alcun file del terreno ('Topo' è vuoto): il calcolo rifiuta il progetto."};
// Has a blank at both ends, as it joins what could not be made to the text behind the colon.
const Alangu msg1108{" konnte nicht erstellt werden: ",
                     " ne peut pas être créé: ",
                     " non è stato possibile creare: "};
// A setting that is allowed but risky: the run goes on, and the warning says which value avoids
// the large file.
const Alangu msg1109{"WARN: Der Parameter 'PlotRelief' sollte 0 sein wegen der Gefahr einer übergrossen Plot-Datei.",
                     "AVERT: Le paramètre 'PlotRelief' devrait être 0 à cause du danger d'un fichier de plot trop grand.",
                     "ATTENZIONE: il parametro 'PlotRelief' dovrebbe essere 0 per non avere un file di plot troppo grande."};
// 1 is the advised value and 2 the highest; anything above it brings the risk named here.
const Alangu msg1110{"WARN: Der Parameter 'LogSize' sollte 1, höchstens 2 sein wegen der Gefahr einer übergrossen Logdatei.",
                     "AVERT: Le paramètre 'LogSize' devrait être 1, au maximum 2 à cause du danger d'un fichier de log trop grand.",
                     "ATTENZIONE: il parametro 'LogSize' dovrebbe essere 1 o al massimo 2 per non avere un file di log troppo grande."};
// The numbering skips 1111, as it later skips 1134 and 1135. The numbers are only parts of names:
// rows are reached by name or through LanguageCommonRows, so a gap does no harm and needs no
// filling.
const Alangu msg1112{"WARN: Der Parameter 'SimpleMeteo' ist gesetzt. Meteo-Resultate sind nur bei Punktquellen korrekt. Gondek verarbeitet meistens Linienquellen.",
                     "AVERT: Le paramètre 'SimpleMeteo' est mis. Les résultats météo sont uniquement corrects pour des sources ponctuelles. Normalement, gondek traite majoritairement des sources linéaires.",
                     "ATTENZIONE: il parametro 'SimpleMeteo' è selezionato. I risultati meteo sono corretti solo per sorgenti puntiformi. Gondek in genere tratta sorgenti lineari."};
// A label for the path of the parameter file. msgParamLacks is for a single parameter that is
// missing from a file that does exist.
const Alangu msg1113{"Parameterdatei nicht gefunden: ",
                     "Fichier des paramètres pas trouvé: ",
                     "File dei parametri non trovato: "};

// Relevance file.
const Alangu msg1114{"Relevanzdatei erstellen: ",
                     "Création du fichier de pertinence: ",
                     "Creazione del file di rilevanza: "};
// The other course beside msg1114: an existing relevance file is read instead of being created.
const Alangu msg1115{"Relevanzdatei einlesen: ",
                     "Lecture du fichier de pertinence: ",
                     "Lettura del file di rilevanza: "};
// A mismatch is repaired by creating the file anew, so this is a warning and no abort.
const Alangu msg1116{"WARN: Die Relevanzdatei passt nicht zum Projekt und wird neu erstellt: ",
                     "AVERT: Le fichier de pertinence ne correspond pas au projet et sera recréé: ",
                     "ATTENZIONE: Il file di rilevanza non corrisponde al progetto e verrà ricreato: "};
// The relevant pairs come first and the total second in each language, although the French and
// Italian texts put the noun between them. With 30 and 100 the texts read "30 von 100
// Quellen-Empfänger-Paaren" and "30 paires source-récepteur sur 100".
const Alangu msg1117{"Relevanzdatei: %d von %d Quellen-Empfänger-Paaren sind relevant.",
                     "Fichier de pertinence: %d paires source-récepteur sur %d sont pertinentes.",
                     "File di rilevanza: %d coppie sorgente-recettore su %d sono rilevanti."};
// For a failure while writing the file itself; msg1119 is for the flags that are added to it
// afterwards.
const Alangu msg1118{"WARN: Fehler beim Schreiben der Relevanzdatei: ",
                     "AVERT: Erreur en écrivant le fichier de pertinence: ",
                     "ATTENZIONE: Errore nello scrivere il file di rilevanza: "};
// The file already exists at this point and is being extended, which is the difference from
// msg1118.
const Alangu msg1119{"WARN: Fehler beim Anfügen von Flags zur Relevanzdatei: ",
                     "AVERT: Erreur en ajoutant des flags au fichier de pertinence: ",
                     "ATTENZIONE: Errore nell'aggiungere i flag al file di rilevanza: "};
// Announces a deletion and not a new version, unlike msg1116. It names no file, so the context
// must make clear which one is meant.
const Alangu msg1120{"Die Relevanzdatei ist veraltet und wird gelöscht.",
                     "Le fichier de pertinence est périmé et sera effacé.",
                     "Il file di rilevanza è obsoleto e verrà cancellato."};

// Frequency table, ground definitions, primary areas.
const Alangu msg1121{"Abbruch: Die Frequenztabellen-Datei wurde nicht eingelesen: ",
                     "Abandon: Le fichier de la table des fréquences n'a pas été lu: ",
                     "Interruzione: Il file della tabella delle frequenze non è stato letto: "};
// Elements found, name of the table, and number of third-octave bands possible. The band count has
// a width of 2, so 24 is written as it is and 8 as " 8". The run is aborted because values and
// bands could not be matched one to one.
const Alangu msg1122{"Abbruch: Die Anzahl Datenelemente (%0d) in %1s stimmt nicht mit der Anzahl möglicher Terzbänder (%2d) überein.",
                     "Abandon: Le nombre d'éléments de données (%0d) dans %1s ne correspond pas au nombre de bandes de tiers d'octave possibles (%2d).",
                     "Interruzione: Il numero di elementi di dati (%0d) in %1s non corrisponde al numero di bande di terzi d'ottava possibili (%2d)."};
// Names the five columns that may hold the bad value, since the message does not know which of
// them it was. The record and the table follow as arguments.
const Alangu msg1123{"WARN: Einer der Werte AGRROCK, SCATCOEFROCK, SCATCOEFROCK10M, SCATCOEFROCK5M, AGRFOREST innerhalb des Frequenzdatensatzes '%0s' konnte nicht korrekt umgewandelt werden in der Frequenztabelle '%1s'.",
                     "AVERT: Une des valeurs AGRROCK, SCATCOEFROCK, SCATCOEFROCK10M, SCATCOEFROCK5M, AGRFOREST de l'enregistrement de fréquence '%0s' n'a pas pu être convertie correctement dans la table des fréquences '%1s'.",
                     "ATTENZIONE: Uno dei valori AGRROCK, SCATCOEFROCK, SCATCOEFROCK10M, SCATCOEFROCK5M, AGRFOREST del record di frequenza '%0s' non ha potuto essere convertito correttamente nella tabella delle frequenze '%1s'."};
// Used as the name of an origin: it says that the value came from the parameter file. It is no
// message by itself and has no full stop.
const Alangu msg1124{"FlowResSigma aus Parameterdatei",
                     "FlowResSigma du fichier des paramètres",
                     "FlowResSigma dal file dei parametri"};
// A failure to read the definitions altogether; for one record that is missing from them there are
// msg1126 and msg1126a.
const Alangu msg1125{"WARN: Fehler beim Einlesen der Bodendefinitionen aus: ",
                     "AVERT: Erreur en lisant les définitions du terrain de: ",
                     "ATTENZIONE: Errore nel leggere le definizioni del terreno da: "};
// 'Z_Uebrig' is the key of a record in the data and must be spelled as there, so it is not
// translated. msg1263 reports the same key missing as a ground type.
const Alangu msg1126{"WARN: Datensatz 'Z_Uebrig' nicht gefunden in: ",
                     "AVERT: Enregistrement 'Z_Uebrig' pas trouvé dans: ",
                     "ATTENZIONE: Record 'Z_Uebrig' non trovato in: "};
// Like msg1126 for the key 'PorousNaturalGround'; the matching row on the meteorological side is
// msg1263a.
const Alangu msg1126a{"WARN: Datensatz 'PorousNaturalGround' nicht gefunden in: ",
                      "AVERT: Enregistrement 'PorousNaturalGround' pas trouvé dans: ",
                      "ATTENZIONE: Record 'PorousNaturalGround' non trovato in: "};
// The ground type and then the depth: 1.5 is written as "1.50 m". The final blank leaves room for
// a further sentence.
const Alangu msg1126b{"Die Schottertiefe (Bodentyp %s) ist mit %0.2f m zu gross angegeben. ",
                      "La profondeur du ballast (type de terrain %s) est indiquée trop grande avec %0.2f m. ",
                      "La profondità del ballast (tipo di terreno %s) è indicata troppo grande con %0.2f m. "};
// An internal check rather than an error of the user: lists that belong together have different
// lengths. msg1236 is the same message for CMeteoList.
const Alangu msg1127{"CGroundList.RemoveUnusedGndDefs: Array-Längenfehler bei den Bodentypendefinitionen.",
                     "CGroundList.RemoveUnusedGndDefs: Erreur de longueur d'array dans les définitions des types de terrain.",
                     "CGroundList.RemoveUnusedGndDefs: Errore di lunghezza degli array nelle definizioni dei tipi di terreno."};
// The area and the ground type it refers to, both as strings. The digits in "%0s" and "%1s" are
// widths here too, so the order of the arguments counts.
const Alangu msg1128{"Primärfläche %0s mit undefiniertem Bodentyp %1s.",
                     "Surface primaire %0s avec type de terrain indéfini %1s.",
                     "Superficie primaria %0s con tipo di terreno indefinito %1s."};
const Alangu msg1129{"Einfügung der Primärflächenpolygone fällt weg.",
                     "L'insertion des polygones des surfaces primaires est supprimée.",
                     "L'inserimento dei poligoni delle superfici primarie è soppresso."};

// Ground-cover rasters, the terrain section and heights along it.
const Alangu msg1130{"Aus binärer Rasterdatei eingelesen. ",
                     "Lu du fichier raster binaire. ",
                     "Letto dal file raster binario. "};
// The failed counterpart of msg1130 and msg1506, for both sources at once. It ends in a blank like
// them, so the same text can follow whichever of the rows is chosen.
const Alangu msg1131{"Aus Rasterdatei oder aus ESRI Grid Datei einlesen misslungen. ",
                     "La lecture du fichier raster ou du fichier ESRI Grid a échoué. ",
                     "La lettura dal file raster o dal file ESRI Grid non è riuscita. "};
// The opposite direction of msg1130: the raster is written, so that a later run can read the
// binary file.
const Alangu msg1132{"Primärflächenraster in Binärdatei geschrieben.",
                     "Trame des surfaces primaires écrite dans le fichier binaire.",
                     "Griglia delle superfici primarie scritta nel file binario."};
// A section needs two points to have a length. The same least number is behind msg1144, msg1148
// and msg1291.
const Alangu msg1133{"SetVtopoShields: Weniger als 2 Elemente im Geländeschnitt.",
                     "SetVtopoShields: Moins de 2 éléments dans la coupe du terrain.",
                     "SetVtopoShields: Meno di 2 elementi nella sezione del terreno."};
// "%e" without a precision writes up to 15 significant digits, all that a double holds, so even a
// very small or very large path length can be traced exactly.
const Alangu msg1136{"Fehler in CalcHeightFromPathLength = %e.",
                     "Erreur dans CalcHeightFromPathLength = %e.",
                     "Errore in CalcHeightFromPathLength = %e."};
// Here the colon follows the digit, so "%0:" and "%1:" are real argument numbers, and "7.2" gives
// the width and the decimals: 12.5 becomes "12.50" behind two blanks. The blanks before "[X Z]"
// bring the German and French labels to the length of those in msg1138.
const Alangu msg1137{"Quellenkoordinaten   [X Z]:\t%0:7.2f\t%1:7.2f",
                     "Coordonnées source    [X Z]:\t%0:7.2f\t%1:7.2f",
                     "Coordinate sorgente   [X Z]:\t%0:7.2f\t%1:7.2f"};
// The longer label of the pair; its length sets the padding in msg1137. The tabs and widths are
// the same, so the coordinates of source and receiver stand under each other.
const Alangu msg1138{"Empfängerkoordinaten [X Z]:\t%0:7.2f\t%1:7.2f",
                     "Coordonnées récepteur [X Z]:\t%0:7.2f\t%1:7.2f",
                     "Coordinate recettore  [X Z]:\t%0:7.2f\t%1:7.2f"};
// "%0:5d" takes argument 0 in five characters: 42 is written behind three blanks. The tab in front
// lines the number up with msg1140.
const Alangu msg1139{"Anzahl Terrainsegmente:\t%0:5d",
                     "Nombre de segments de terrain:\t%0:5d",
                     "Numero di segmenti di terreno:\t%0:5d"};
// The points removed before by the optimisation. They are not contained in the number of msg1139,
// so the two lines together show the size of the section before it was thinned out.
const Alangu msg1140{"Zuvor wegoptimierte T.:\t%0:5d",
                     "Points éliminés auparavant:   \t%0:5d",
                     "Punti eliminati in precedenza:\t%0:5d"};
// The number of points as an integer, then the length with two decimals.
const Alangu msg1141{"Geländeschnitt mit %d Punkten, Länge = %0.2f m.",
                     "Coupe de terrain avec %d points, longueur = %0.2f m.",
                     "Sezione del terreno con %d punti, lunghezza = %0.2f m."};
// DeleteLen is the suspicious length itself. The counter gDebugMark.mCounter is written without
// decimals, and it tells a developer at which point of the run the case arose.
const Alangu msg1142{"WARN: FastRemoveBetween: DeleteLen = %d! Zählerstand gDebugMark.mCounter = %0.0f.",
                     "AVERT: FastRemoveBetween: DeleteLen = %d! Relevé du compteur gDebugMark.mCounter = %0.0f.",
                     "ATTENZIONE: FastRemoveBetween: DeleteLen = %d! Stato del contatore gDebugMark.mCounter = %0.0f."};
// The same two arguments as msg1142; the routine named is the one that replaces points instead of
// only removing them.
const Alangu msg1143{"WARN: FastReplaceIn: DeleteLen = %d! Zählerstand gDebugMark.mCounter = %0.0f.",
                     "AVERT: FastReplaceIn: DeleteLen = %d! Relevé du compteur gDebugMark.mCounter = %0.0f.",
                     "ATTENZIONE: FastReplaceIn: DeleteLen = %d! Stato del contatore gDebugMark.mCounter = %0.0f."};
// The segmented section has fewer than two points, so there is no segment in which a height could
// be looked up.
const Alangu msg1144{"WARN: GetHeight: Länge des segmentierten Geländeschnitts < 2!",
                     "AVERT: GetHeight: Longueur de la coupe de terrain segmentée < 2!",
                     "ATTENZIONE: GetHeight: Lunghezza della sezione del terreno segmentata < 2!"};
// The first number is the distance by which x misses the section and the second is x itself. Both
// are written with one decimal, so swapped arguments would be hard to notice.
const Alangu msg1145{"WARN: GetHeight: x liegt %0.1f m vor dem ersten Geländeschnitt-Punkt: x = %0.1f.",
                     "AVERT: GetHeight: x se trouve %0.1f m avant le premier point de la coupe de terrain: x = %0.1f.",
                     "ATTENZIONE: GetHeight: x si trova %0.1f m prima del primo punto della sezione del terreno: x = %0.1f."};
// Behind the end, without numbers; msg1145 is the case before the beginning.
const Alangu msg1146{"WARN: GetHeight: x liegt hinter dem Geländeschnitt-Ende.",
                     "AVERT: GetHeight: x se trouve après la fin de la coupe de terrain.",
                     "ATTENZIONE: GetHeight: x si trova dopo la fine della sezione del terreno."};
const Alangu msg1147{"WARN: GetHeight: x liegt ausserhalb des Geländeschnitts.",
                     "AVERT: GetHeight: x se trouve hors de la coupe de terrain.",
                     "ATTENZIONE: GetHeight: x si trova fuori dalla sezione del terreno."};
// GetHeightAt0 asks for the height at x = 0 only. Its three rows, msg1148 to msg1150, cover a
// section that is too short, one that begins after 0 and one that ends before it.
const Alangu msg1148{"WARN: GetHeightAt0: Länge des segmentierten Geländeschnitts < 2!",
                     "AVERT: GetHeightAt0: Longueur de la coupe de terrain segmentée < 2!",
                     "ATTENZIONE: GetHeightAt0: Lunghezza della sezione del terreno segmentata < 2!"};
// The argument is the x of the first point. Any value above 0 means that x = 0 is not covered by
// the section.
const Alangu msg1149{"WARN: GetHeightAt0: Segmentierter Geländeschnitt fängt mit x > 0 an, was nicht gut gehen kann: x = %0.1f.",
                     "AVERT: GetHeightAt0: La coupe de terrain segmentée commence avec x > 0, ce qui ne peut pas bien se passer: x = %0.1f.",
                     "ATTENZIONE: GetHeightAt0: La sezione del terreno segmentata inizia con x > 0, il che non può andare bene: x = %0.1f."};
// Needs no number, since the position looked for is fixed at 0.
const Alangu msg1150{"WARN: GetHeightAt0: x = 0 liegt hinter dem Geländeschnitt-Ende, was nicht gut gehen kann.",
                     "AVERT: GetHeightAt0: x = 0 se trouve après la fin de la coupe de terrain, ce qui ne peut pas bien se passer.",
                     "ATTENZIONE: GetHeightAt0: x = 0 si trova dopo la fine della sezione del terreno, il che non può andare bene."};
// One text for two causes, a section that is too short and an x before its first point. The x
// shown helps to tell them apart.
const Alangu msg1151{"GetVtopoHeightNdx: Geländeschnitt ist zu kurz oder x liegt vor dem ersten Geländeschnitt-Punkt, x = %f.",
                     "GetVtopoHeightNdx: La coupe de terrain est trop courte ou x se trouve avant le premier point de la coupe, x = %f.",
                     "GetVtopoHeightNdx: La sezione del terreno è troppo corta o x si trova prima del primo punto della sezione, x = %f."};
const Alangu msg1152{"GetVtopoHeightNdx: x liegt ausserhalb des Geländeschnitts, x = %f.",
                     "GetVtopoHeightNdx: x se trouve hors de la coupe de terrain, x = %f.",
                     "GetVtopoHeightNdx: x si trova fuori dalla sezione del terreno, x = %f."};

// Attribute tables.
const Alangu msg1153{"WARN: Fehler beim Einlesen der Feldnamen aus: ",
                     "AVERT: Erreur en lisant les noms des champs de: ",
                     "ATTENZIONE: Errore nel leggere i nomi dei campi da: "};
// The dot behind "%d" ends no precision, because the type letter has already closed the
// placeholder. It makes the number an ordinal: 5 and "a.txt" give "5. Datensatz, Datei: a.txt."
const Alangu msg1154{"WARN: Weniger Felder als im Header vorgegeben: %d. Datensatz, Datei: %s.",
                     "AVERT: Moins de champs que prévu dans l'en-tête: %d. enregistrement, fichier: %s.",
                     "ATTENZIONE: Meno campi di quanto previsto nell'intestazione: %d. record, file: %s."};
// The field and the file, for a column that a mapping needs. msg1155a reports the same kind of gap
// and also gives the line.
const Alangu msg1155{"CGISinputs.DoMapping: Feldname %0s erwartet in der Datei: %1s.",
                     "CGISinputs.DoMapping: Nom de champ %0s attendu dans le fichier: %1s.",
                     "CGISinputs.DoMapping: Nome del campo %0s atteso nel file: %1s."};
// File, line and column, in this order and of the kinds string, integer, string. The line number
// must be passed as an integer, as a string there would throw.
const Alangu msg1155a{"Datei %s, Zeile %d: Die Spalte '%s' fehlt in der Kopfzeile; sie wird erwartet.",
                      "Fichier %s, ligne %d: la colonne '%s' manque dans la ligne d'en-tête; elle est attendue.",
                      "File %s, riga %d: la colonna '%s' manca nella riga d'intestazione; è attesa."};

// Receivers, sources and emission records.
const Alangu msg1156{"Es gibt keine Empfangspunkte.",
                     "Il n'y a pas de points d'immission.",
                     "Non ci sono punti d'immissione."};
// The receiver is known, but its position is not; the file in which the coordinates should stand
// is appended.
const Alangu msg1157{"Koordinaten zum Empfangspunkt fehlen in der Datei: ",
                     "Les coordonnées du point d'immission manquent dans le fichier: ",
                     "Le coordinate del punto d'immissione mancano nel file: "};
// The warning for one receiver, with its height over the ground. msg1479 says that such a point is
// lifted to 1 mm, and msg1480 gives the number of points affected in a file.
const Alangu msg1158{"WARN: Für den Empfangspunkt %s wurde die Mindesthöhe von 1 mm unterschritten. Höhe über Boden: %f m.",
                     "AVERT: Pour le point d'immission %s, la hauteur minimale de 1 mm n'est pas atteinte. Hauteur au-dessus du sol: %f m.",
                     "ATTENZIONE: Per il punto d'immissione %s l'altezza minima di 1 mm non è raggiunta. Altezza sopra il suolo: %f m."};
// Explains a silent choice: with no number in any of the four fields the source is taken for an
// ordinary railway line, as if 0,0,0,0 had been entered. "null" in all four or four empty fields
// are named as equally valid. Keep the field names as they are in the data.
const Alangu msg1159{"WARN: Bei Quelle '%s' enthält keines der Felder ID_BRUECKE, ID_GALERIE, ID_EINSCHN, ID_TUNNEL eine Zahl. Es wird deswegen eine gewöhnliche Bahnlinie angenommen. D.h. die Werte 0,0,0,0. Noch zulässig wäre dafür auch: null,null,null,null oder alle leer.",
                     "AVERT: Pour la source '%s', aucun des champs ID_BRUECKE, ID_GALERIE, ID_EINSCHN, ID_TUNNEL ne contient un nombre. Une ligne ferroviaire ordinaire est donc admise, c.-à-d. les valeurs 0,0,0,0. Seraient aussi admis: null,null,null,null ou tous vides.",
                     "ATTENZIONE: Per la sorgente '%s' nessuno dei campi ID_BRUECKE, ID_GALERIE, ID_EINSCHN, ID_TUNNEL contiene un numero. Si assume quindi una linea ferroviaria ordinaria, cioè i valori 0,0,0,0. Sarebbero ammessi anche: null,null,null,null o tutti vuoti."};
// DK_GLEISLA is the value looked up, and the number shown is the one for which no profile was
// found.
const Alangu msg1160{"WARN: Fehler beim Nachschlagen des quellennahen Profils für DK_GLEISLA = %d.",
                     "AVERT: Erreur en cherchant le profil proche de la source pour DK_GLEISLA = %d.",
                     "ATTENZIONE: Errore nel cercare il profilo vicino alla sorgente per DK_GLEISLA = %d."};
// One warning for all sources: it says that at least one polyline lacked a coordinate but not
// which, so it needs no argument. msg1162 and msg1163 do the same for bridges and tunnels.
const Alangu msg1161{"WARN: Mindestens eine Quellen-Polylinie hatte nicht alle Koordinaten xyz.",
                     "AVERT: Au moins une polyligne de source n'avait pas toutes les coordonnées xyz.",
                     "ATTENZIONE: Almeno una polilinea di sorgente non aveva tutte le coordinate xyz."};
const Alangu msg1162{"WARN: Mindestens eine Brücken-Polylinie hatte nicht alle Koordinaten xyz.",
                     "AVERT: Au moins une polyligne de pont n'avait pas toutes les coordonnées xyz.",
                     "ATTENZIONE: Almeno una polilinea di ponte non aveva tutte le coordinate xyz."};
const Alangu msg1163{"WARN: Mindestens eine Tunnel-Polylinie hatte nicht alle Koordinaten xyz.",
                     "AVERT: Au moins une polyligne de tunnel n'avait pas toutes les coordonnées xyz.",
                     "ATTENZIONE: Almeno una polilinea di galleria non aveva tutte le coordinate xyz."};
// Records of emission, records of sources and the file. Emissions are matched to sources, so a
// different number means that some of either have no partner. The blank at the end leaves room for
// more text.
const Alangu msg1164{"Die Zahl von %0d Emissionsrecords passt nicht zur Zahl von %1d Quellenrecords bei Datei %2s. ",
                     "Le nombre de %0d enregistrements d'émission ne correspond pas au nombre de %1d enregistrements de sources du fichier %2s. ",
                     "Il numero di %0d record d'emissione non corrisponde al numero di %1d record di sorgenti nel file %2s. "};
// The name that leads nowhere, the emission file and the source file. All three are strings, so a
// wrong order is not caught by Format.
const Alangu msg1165{"Die Emissionsdatei verweist mit '%0s' auf einen inexistenten Quellennamen. Emissionsdatei: %1s. Quellendatei: %2s.",
                     "Le fichier d'émission renvoie avec '%0s' à un nom de source inexistant. Fichier d'émission: %1s. Fichier des sources: %2s.",
                     "Il file d'emissione rinvia con '%0s' a un nome di sorgente inesistente. File d'emissione: %1s. File delle sorgenti: %2s."};

// Interpolation.
const Alangu msg1166{"CInterpolation.Yfrom: Keine Interpolation existiert bei identischem x.",
                     "CInterpolation.Yfrom: Interpolation impossible avec valeur x identique.",
                     "CInterpolation.Yfrom: non esiste nessuna interpolazione per x identiche."};
// The mirror of msg1166: where two points have the same y, no single x belongs to that y. The
// other row is for the same problem in x.
const Alangu msg1167{"CInterpolation.Xfrom: Keine Interpolation existiert bei identischem y.",
                     "CInterpolation.Xfrom: Interpolation impossible avec valeur y identique.",
                     "CInterpolation.Xfrom: non esiste nessuna interpolazione per y identiche."};

// Points outside the valid map area.
const Alangu msg1168{"Punkt %0s: x liegt %0.2f m links ausserhalb des gültigen Kartenbereiches. x,y: %0.2f, %0.2f",
                     "Point %0s: x se trouve %0.2f m à gauche hors du domaine valable de la carte. x,y: %0.2f, %0.2f",
                     "Punto %0s: x si trova %0.2f m a sinistra fuori dall'area valida della carta. x,y: %0.2f, %0.2f"};
// The four rows msg1168 to msg1171 take the point, the distance outside the area, x and y. Only
// the edge named differs: this one is for a y below the lower limit, so 3.5 reads "y liegt 3.50 m
// unten ausserhalb".
const Alangu msg1169{"Punkt %0s: y liegt %0.2f m unten ausserhalb des gültigen Kartenbereiches. x,y: %0.2f, %0.2f",
                     "Point %0s: y se trouve %0.2f m en bas hors du domaine valable de la carte. x,y: %0.2f, %0.2f",
                     "Punto %0s: y si trova %0.2f m in basso fuori dall'area valida della carta. x,y: %0.2f, %0.2f"};
// The right edge. The distance is meant as a positive amount, since the side is already given in
// words.
const Alangu msg1170{"Punkt %0s: x liegt %0.2f m rechts ausserhalb des gültigen Kartenbereiches. x,y: %0.2f, %0.2f",
                     "Point %0s: x se trouve %0.2f m à droite hors du domaine valable de la carte. x,y: %0.2f, %0.2f",
                     "Punto %0s: x si trova %0.2f m a destra fuori dall'area valida della carta. x,y: %0.2f, %0.2f"};
const Alangu msg1171{"Punkt %0s: y liegt %0.2f m oben ausserhalb des gültigen Kartenbereiches. x,y: %0.2f, %0.2f",
                     "Point %0s: y se trouve %0.2f m en haut hors du domaine valable de la carte. x,y: %0.2f, %0.2f",
                     "Punto %0s: y si trova %0.2f m in alto fuori dall'area valida della carta. x,y: %0.2f, %0.2f"};

// Captions of paths.
const Alangu msg1172{"Quelle:   ",
                     "Source:   ",
                     "Sorgente: "};
// Captions of ten characters: "Quelle:" has three blanks behind it in msg1172, and this word fills
// them all. A value that follows here needs a blank of its own.
const Alangu msg1173{"Empfänger:",
                     "Récepteur:",
                     "Recettore:"};
// The number of the building is formatted in, and the effective points are then appended behind
// the final blank. The walls have msg1175.
const Alangu msg1174{"Gebäude %d: Punkte wirksam: ",
                     "Bâtiment %d: points effectifs: ",
                     "Edificio %d: punti efficaci: "};
const Alangu msg1175{"Wand %d: Punkte wirksam: ",
                     "Mur %d: points effectifs: ",
                     "Parete %d: punti efficaci: "};
// To the right as seen from above, in the ground plan, not in the vertical section along the path.
const Alangu msg1176{"Pfad rechts herum (im Grundriss)",
                     "Chemin par la droite (en plan)",
                     "Percorso a destra (in pianta)"};
const Alangu msg1177{"Pfad links herum (im Grundriss)",
                     "Chemin par la gauche (en plan)",
                     "Percorso a sinistra (in pianta)"};

// Line sources and their discretisation.
const Alangu msg1178{"Linienquelle Mehrfachdefinition oder keine Definition. Quelle: ",
                     "Source linéaire définie plusieurs fois ou pas définie. Source: ",
                     "Sorgente lineare definita più volte o non definita. Sorgente: "};
// The source is moved by 1 cm because the distance between the two points would otherwise be zero.
// The receiver keeps its place.
const Alangu msg1179{"WARN: Empfangspunkt liegt auf diskretem Quellenpunkt, Quelle 1cm verschoben: ",
                     "AVERT: Le point d'immission se trouve sur un point discret de la source, source déplacée de 1cm: ",
                     "ATTENZIONE: Il punto d'immissione si trova su un punto discreto della sorgente, sorgente spostata di 1cm: "};
// Can stand alone as a heading. msg1181 is the longer form for sources whose points lie at varying
// distances.
const Alangu msg1180{"Quelle '%s'",
                     "Source '%s'",
                     "Sorgente '%s'"};
// The name, the smallest and the largest distance between points, with three decimals each.
const Alangu msg1181{"Quelle '%s', mit Punkten in variierendem Abstand von %0.3f m bis %0.3f m.",
                     "Source '%s', avec des points à distance variable de %0.3f m à %0.3f m.",
                     "Sorgente '%s', con punti a distanza variabile da %0.3f m a %0.3f m."};
// The colon after "%d" is plain text, since the type letter has ended the placeholder; an index
// would need its colon before that letter. The number of the point, its position and the matching
// point on the line are taken in order and parted by tabs.
const Alangu msg1182{"Diskretpunkt %d:\t%0s\tLinienpunkt: \t%1s",
                     "Point discret %d:\t%0s\tPoint de ligne: \t%1s",
                     "Punto discreto %d:\t%0s\tPunto di linea: \t%1s"};
// Ends in a semicolon and a blank because another item follows; msg1184 is the matching item for
// the receiver's side.
const Alangu msg1183{"Abbruchs-Qpos; ",
                     "Qpos d'abandon; ",
                     "Qpos d'interruzione; "};
const Alangu msg1184{"Abbruchs-Rpos; ",
                     "Rpos d'abandon; ",
                     "Rpos d'interruzione; "};
// More than one type is given for a source. msg1186 is the opposite case, none at all. Both are
// followed by the input file and the source.
const Alangu msg1185{"Zu einer Quelle darf nur einer der Quellen-Typen aus 'Brücke', 'Galerie', 'Einschnitt', 'Tunnel' definiert sein. Inputdatei, Quelle: ",
                     "Pour une source, un seul des types de source 'Pont', 'Galerie', 'Tranchée', 'Tunnel' doit être défini. Fichier d'entrée, source: ",
                     "Per una sorgente può essere definito un solo tipo di sorgente tra 'Ponte', 'Galleria artificiale', 'Trincea', 'Galleria'. File di input, sorgente: "};
const Alangu msg1186{"Kein Quellentyp definiert. Inputdatei, Quelle: ",
                     "Aucun type de source défini. Fichier d'entrée, source: ",
                     "Nessun tipo di sorgente definito. File di input, sorgente: "};
// The point on the bridge could not be found, so the height of the ground is used in its place.
// The run continues with a source that is lower than the bridge.
const Alangu msg1187{"WARN: Äquidistante Quellendiskretisierung. Punkt auf Brücken-Linienquelle %s nicht gefunden, Bodenhöhe angenommen.",
                     "AVERT: Discrétisation équidistante de la source. Point sur la source linéaire de pont %s pas trouvé, hauteur du sol admise.",
                     "ATTENZIONE: Discretizzazione equidistante della sorgente. Punto sulla sorgente lineare del ponte %s non trovato, assunta l'altezza del suolo."};
// The name, the length of the source and the distance in the second pair of parentheses. "%1.1f"
// is a least width of 1 with one decimal, so a length of 4 is written as "4.0".
const Alangu msg1188{"WARN: Äquidistante Quellendiskretisierung. Linienquelle (%s, %1.1f m lang) ist kürzer als der halbe Diskretisierungsabstand (%1.1f m). Sie bekommt dadurch ein zu grosses Gewicht.",
                     "AVERT: Discrétisation équidistante de la source. La source linéaire (%s, longue de %1.1f m) est plus courte que la moitié de la distance de discrétisation (%1.1f m). Elle reçoit ainsi un poids trop grand.",
                     "ATTENZIONE: Discretizzazione equidistante della sorgente. La sorgente lineare (%s, lunga %1.1f m) è più corta della metà della distanza di discretizzazione (%1.1f m). Riceve così un peso troppo grande."};
// An internal check on the level's index; no value is shown.
const Alangu msg1189{"CLineSourceTrain.LevelGISStr LevelIndex hat verbotenen Wert.",
                     "CLineSourceTrain.LevelGISStr LevelIndex a une valeur interdite.",
                     "CLineSourceTrain.LevelGISStr LevelIndex ha un valore non ammesso."};
const Alangu msg1190{"WARN: Der Empfangspunkt liegt beim Tunnelportalpunkt: ",
                     "AVERT: Le point d'immission se trouve au point du portail du tunnel: ",
                     "ATTENZIONE: Il punto d'immissione si trova al punto del portale della galleria: "};
// A weight of 1 is expected and the actual one is shown with one decimal. The text says "should",
// so this is a warning and no abort.
const Alangu msg1191{"WARN: CLineSourceTrainTunnel.CalcLineSource, WeightLength sollte = 1 sein anstatt: %0.1f.",
                     "AVERT: CLineSourceTrainTunnel.CalcLineSource, WeightLength devrait être = 1 au lieu de: %0.1f.",
                     "ATTENZIONE: CLineSourceTrainTunnel.CalcLineSource, WeightLength dovrebbe essere = 1 invece di: %0.1f."};

// Banner of the debug mark: the lines begin and end with "//".
const Alangu msg1192{"//  Das Programm befindet sich vor einer ehemaligen Absturzstelle.  //",
                     "//  Le programme se trouve devant la position d'un ancien plantage. //",
                     "//  Il programma si trova in una posizione di un precedente crash. //"};
// A counter of up to 14 digits is padded to the same width, which keeps the closing "//" under
// that of msg1192. It is a floating-point value without decimals, as in msg1142.
const Alangu msg1193{"//  Zählerstand: mCounter =        %14.0f                   //",
                     "//  Relevé du compteur: mCounter = %14.0f                   //",
                     "//  Stato del contatore: mCounter = %14.0f                  //"};
const Alangu msg1194{"Diese Meldung unterbinden durch löschen von:",
                     "Empêcher ce message en effacant le fichier:",
                     "Prevenire questo messaggio cancellando: "};

// Surface, absorption, insulation and structure definitions.
const Alangu msg1195{"Fehler beim Einlesen der Oberflächendefinitionen aus Datei: ",
                     "Erreur en lisant les définitions des surfaces du fichier: ",
                     "Errore nel leggere le definizioni delle superfici dal file: "};
// The four rows msg1195 to msg1198 name the kind of definition that could not be read: surfaces,
// absorption, insulation and structure. None has the warning prefix.
const Alangu msg1196{"Fehler beim Einlesen der Schallabsorptions-Definitionen aus Datei: ",
                     "Erreur en lisant les définitions d'absorption acoustique du fichier: ",
                     "Errore nel leggere le definizioni di assorbimento acustico dal file: "};
// Insulation is meant here, the loss of sound on its way through a wall; absorption at its surface
// belongs to msg1196.
const Alangu msg1197{"Fehler beim Einlesen der Schalldämmungs-Definitionen aus Datei: ",
                     "Erreur en lisant les définitions d'isolation acoustique du fichier: ",
                     "Errore nel leggere le definizioni di isolamento acustico dal file: "};
const Alangu msg1198{"Fehler beim Einlesen der Oberflächenstruktur-Definitionen aus Datei: ",
                     "Erreur en lisant les définitions de structure des surfaces du fichier: ",
                     "Errore nel leggere le definizioni della struttura delle superfici dal file: "};

// Memory report: box lines 53 characters wide (Italian 55), then the same words for the log.
const Alangu msg1199{"| Exception beim Aufruf von GetMemoryManagerState() |",
                     "| Exception en adressant GetMemoryManagerState().   |",
                     "| Eccezione nella chiamata da GetMemoryManagerState() |"};
// The framed form of msg1204. The box and the log have separate rows because the frame and its
// filling blanks would be out of place in the log.
const Alangu msg1200{"| Wurde mehr Speicher freigegeben als alloziert?    |",
                     "| Plus de mémoire libérée que réservée?             |",
                     "| È stata liberata più memoria di quella allocata?    |"};
const Alangu msg1201{"|   Speicherzuwachs:                                |",
                     "|   Accroissement de mémoire:                       |",
                     "|   Aumento della memoria:                            |"};
// The heads of three columns. The blanks before and between the words place them over the figures,
// so a longer translation has to give up as many blanks as it gains letters.
const Alangu msg1202{"|                    klein     mittel      gross    |",
                     "|                    petit     moyen       grand    |",
                     "|                    piccolo   medio       grande     |"};
// The log's form of msg1199, indented by three blanks and without bars.
const Alangu msg1203{"   Exception beim Aufruf von GetMemoryManagerState().",
                     "   Exception en adressant GetMemoryManagerState().",
                     "   Eccezione nella chimata di GetMemoryManagerState()."};
const Alangu msg1204{"   Wurde mehr Speicher freigegeben als alloziert?",
                     "   Plus de mémoire libérée que réservée?",
                     "   È stata liberata più memoria di quella allocata?"};
// The log's form of msg1201, the heading over the figures.
const Alangu msg1205{"   Speicherzuwachs:",
                     "   Accroissement de mémoire:",
                     "   Aumento di memoria:"};
// The same three column heads as in msg1202 without the frame. Their blanks are part of the layout
// and must be kept when the words change.
const Alangu msg1206{"                    klein     mittel      gross",
                     "                    petit     moyen       grand",
                     "                    piccolo   medio       grande"};

// Meteorology: list of meteo files, profiles, gradients, lin-log profiles, meteo links.
const Alangu msg1207{"Konnte die Liste der Meteodateinamen nicht einlesen: ",
                     "Ne peut pas lire la liste des noms des fichiers météo: ",
                     "Impossibile leggere la lista dei nomi dei file meteo: "};
// Says what the missing field leads to: the temperature is not normalised, which affects the air
// absorption. msg1209 is the same for the humidity in the field RF.
const Alangu msg1208{"WARN: Das Feld TEMP ist undefiniert. Es erfolgt keine Normierung der Temperatur (für Luftdämpfung). Datei: ",
                     "AVERT: Le champ TEMP est indéfini. La température n'est pas normalisée (pour l'absorption atmosphérique). Fichier: ",
                     "ATTENZIONE: Il campo TEMP è indefinito. La temperatura non viene normalizzata (per l'assorbimento atmosferico). File: "};
// Temperature and humidity are checked one by one, so a file that lacks both can lead to both
// warnings.
const Alangu msg1209{"WARN: Das Feld RF ist undefiniert. Es erfolgt keine Normierung der Luftfeuchtigkeit (für Luftdämpfung). Datei: ",
                     "AVERT: Le champ RF est indéfini. L'humidité de l'air n'est pas normalisée (pour l'absorption atmosphérique). Fichier: ",
                     "ATTENZIONE: Il campo RF è indefinito. L'umidità dell'aria non viene normalizzata (per l'assorbimento atmosferico). File: "};
// The height of 10 m is written into the text. If the assumed height were ever changed, the three
// texts would have to change with it.
const Alangu msg1210{"WARN: Die Höhe über Boden für Temperatur- und Feuchtewerte ist undefiniert. Annahme 10 m, Datei: ",
                     "AVERT: La hauteur au-dessus du sol des valeurs de température et d'humidité est indéfinie. Hypothèse 10 m, fichier: ",
                     "ATTENZIONE: L'altezza sopra il suolo dei valori di temperatura e umidità è indefinita. Ipotesi 10 m, file: "};
// The file could be read but holds no profile, which is a different case from the failures in
// msg1207 or msg1262.
const Alangu msg1211{"WARN: Meteodatei ohne Profile: ",
                     "AVERT: Fichier météo sans profils: ",
                     "ATTENZIONE: File meteo senza profili: "};
// DK_PROFIL in the link file points to TYPE_ID in the list of files. The number is the one without
// a partner and the name is that of the list, not that of the link file.
const Alangu msg1212{"WARN: Lookup in der Meteo-Dateinamensliste misslungen. Für das Feld DK_PROFIL = %d in der Meteolinkdatei konnte kein gleicher Wert gefunden werden im Feld TYPE_ID in: %s.",
                     "AVERT: La recherche dans la liste des noms des fichiers météo a échoué. Pour le champ DK_PROFIL = %d du fichier des liens météo, aucune valeur égale n'a été trouvée dans le champ TYPE_ID de: %s.",
                     "ATTENZIONE: La ricerca nella lista dei nomi dei file meteo non è riuscita. Per il campo DK_PROFIL = %d del file dei link meteo non è stato trovato nessun valore uguale nel campo TYPE_ID di: %s."};
const Alangu msg1213{"Liste der Meteodateien",
                     "Liste des fichiers météo",
                     "Lista dei file meteo"};
const Alangu msg1214{"Meteoprofil",
                     "Profil météo",
                     "Profilo meteo"};
// The first of the headings for a profile's columns, msg1215 to msg1220. Each holds its unit, so a
// change of unit in the output has to be made in the text as well.
const Alangu msg1215{"Höhe [m]",
                     "Hauteur [m]",
                     "Altezza [m]"};
const Alangu msg1216{"Windgeschwindigkeit [m/s]",
                     "Vitesse du vent [m/s]",
                     "Velocità del vento [m/s]"};
const Alangu msg1217{"Windrichtung [°]",
                     "Direction du vent [°]",
                     "Direzione del vento [°]"};
// Degrees Celsius in the heading, whereas msg1481 demands Kelvin in an absolute profile. Readers
// and writers of profiles must not mix the two.
const Alangu msg1218{"Temperatur [°C]",
                     "Température [°C]",
                     "Temperatura [°C]"};
// The unit is written as a word, which keeps the row free of "%". A bare "%" followed by "]" would
// make Format throw, because "]" is no type letter.
const Alangu msg1219{"Relative Luftfeuchtigkeit [Prozent]",
                     "Humidité relative [pour cent]",
                     "Umidità relativa [percento]"};
// Hectopascal here but Pascal in the absolute profiles of msg1481, a factor of 100 between a
// figure under this heading and one in such a file.
const Alangu msg1220{"Luftdruck [hPa]",
                     "Pression atmosphérique [hPa]",
                     "Pressione atmosferica [hPa]"};
const Alangu msg1221{"Gradienten der effektiven Schallgeschwindigkeit",
                     "Gradients de la vitesse effective du son",
                     "Gradienti della velocità effettiva del suono"};
// The name, the number of levels and the lowest and highest of them. The count is an integer and
// the two heights are floating-point numbers with two decimals.
const Alangu msg1222{"Meteoprofil %s: %d Höhenstufen von %0.2f m bis %0.2f m.",
                     "Profil météo %s: %d niveaux de hauteur de %0.2f m à %0.2f m.",
                     "Profilo meteo %s: %d livelli d'altezza da %0.2f m a %0.2f m."};
// The first of three conditions on a profile: at least two records, no first height below 0
// (msg1224), and heights that keep rising (msg1225).
const Alangu msg1223{"CMeteoList.MetoCheck: MeteoAbs muss 2 oder mehr Records haben.",
                     "CMeteoList.MetoCheck: MeteoAbs doit avoir 2 enregistrements ou plus.",
                     "CMeteoList.MetoCheck: MeteoAbs deve avere 2 o più record."};
// A first height of exactly 0 is allowed.
const Alangu msg1224{"CMeteoList.MetoCheck: MeteoAbs darf keine Anfangshöhe < 0 haben.",
                     "CMeteoList.MetoCheck: MeteoAbs ne doit pas avoir de hauteur initiale < 0.",
                     "CMeteoList.MetoCheck: MeteoAbs non può avere un'altezza iniziale < 0."};
// The argument is the number of the profile, not the height at which the order breaks.
const Alangu msg1225{"CMeteoList.MetoCheck: Höhe des Meteoprofils Nr. %d nimmt nicht stetig zu.",
                     "CMeteoList.MetoCheck: La hauteur du profil météo no %d n'augmente pas de façon continue.",
                     "CMeteoList.MetoCheck: L'altezza del profilo meteo n. %d non aumenta in modo continuo."};
// The ground's number and the height that was too large. msg1227 is for a height below 0; the two
// take the same arguments, so the texts alone tell the upper and the lower bound apart.
const Alangu msg1226{"CMeteoList.PreCalcRtMeteo: Maximal erlaubte Höhe für Meteoprofil zu Boden Nr. %d wurde überschritten. Höhe = %0.2f m.",
                     "CMeteoList.PreCalcRtMeteo: La hauteur maximale admise pour le profil météo du terrain no %d a été dépassée. Hauteur = %0.2f m.",
                     "CMeteoList.PreCalcRtMeteo: L'altezza massima ammessa per il profilo meteo del terreno n. %d è stata superata. Altezza = %0.2f m."};
const Alangu msg1227{"CMeteoList.PreCalcRtMeteo: Die Höhe für Meteoprofil zu Boden Nr. %d darf nicht < 0 sein. Höhe = %0.2f m.",
                     "CMeteoList.PreCalcRtMeteo: La hauteur pour le profil météo du terrain no %d ne doit pas être < 0. Hauteur = %0.2f m.",
                     "CMeteoList.PreCalcRtMeteo: L'altezza per il profilo meteo del terreno n. %d non può essere < 0. Altezza = %0.2f m."};
// The gradient is written with four decimals because its values are small: 0.0125 would be "0.01"
// with two. msg1229 is the lower end of the same range.
const Alangu msg1228{"CMeteoList.PreCalcRtMeteo: Maximal erlaubter Bereich für dVeffC bei Meteoprofil zu Boden Nr. %d wurde überschritten. Gradient = %0.4f.",
                     "CMeteoList.PreCalcRtMeteo: Le domaine maximal admis pour dVeffC du profil météo du terrain no %d a été dépassé vers le haut. Gradient = %0.4f.",
                     "CMeteoList.PreCalcRtMeteo: L'intervallo massimo ammesso per dVeffC del profilo meteo del terreno n. %d è stato superato verso l'alto. Gradiente = %0.4f."};
const Alangu msg1229{"CMeteoList.PreCalcRtMeteo: Maximal erlaubter Bereich für dVeffC bei Meteoprofil zu Boden Nr. %d wurde unterschritten. Gradient = %0.4f.",
                     "CMeteoList.PreCalcRtMeteo: Le domaine maximal admis pour dVeffC du profil météo du terrain no %d a été dépassé vers le bas. Gradient = %0.4f.",
                     "CMeteoList.PreCalcRtMeteo: L'intervallo massimo ammesso per dVeffC del profilo meteo del terreno n. %d è stato superato verso il basso. Gradiente = %0.4f."};
// Negative indices; the single argument is the index itself. The upper bound needs a second number
// and has msg1231.
const Alangu msg1230{"CMeteoList.GetWindAngleIndex: Winkelindex < 0 ist verboten: %d.",
                     "CMeteoList.GetWindAngleIndex: Un indice d'angle < 0 est interdit: %d.",
                     "CMeteoList.GetWindAngleIndex: Un indice d'angolo < 0 non è ammesso: %d."};
// The limit comes first and the index second. The limit itself is already forbidden, as indices
// count from 0: with 36 angles the last valid index is 35, and an index of 36 gives ">= 36 ist
// verboten: 36".
const Alangu msg1231{"CMeteoList.GetWindAngleIndex: Winkelindex >= %d ist verboten: %d.",
                     "CMeteoList.GetWindAngleIndex: Un indice d'angle >= %d est interdit: %d.",
                     "CMeteoList.GetWindAngleIndex: Un indice d'angolo >= %d non è ammesso: %d."};
// The same check as msg1230, made where the gradients are written.
const Alangu msg1232{"CMeteoList.WriteGradients: Winkelindex < 0 ist verboten: %d.",
                     "CMeteoList.WriteGradients: Un indice d'angle < 0 est interdit: %d.",
                     "CMeteoList.WriteGradients: Un indice d'angolo < 0 non è ammesso: %d."};
// Limit and index as in msg1231; the name of the routine is what tells the two checks apart.
const Alangu msg1233{"CMeteoList.WriteGradients: Winkelindex >= %d ist verboten: %d.",
                     "CMeteoList.WriteGradients: Un indice d'angle >= %d est interdit: %d.",
                     "CMeteoList.WriteGradients: Un indice d'angolo >= %d non è ammesso: %d."};
// Copying a single profile to several grounds starts from exactly one; a second one already
// present is an error of the program and not of the input.
const Alangu msg1234{"CMeteoList.CopyDefaultProfile: Array-Längenfehler, es ist > 1 Boden definiert.",
                     "CMeteoList.CopyDefaultProfile: Erreur de longueur d'array, plus d'un terrain est défini.",
                     "CMeteoList.CopyDefaultProfile: Errore di lunghezza degli array, è definito più di un terreno."};
// Explains why the result is an approximation: an absolute profile belongs to one ground type and
// is copied for the others, so it does not quite suit those.
const Alangu msg1235{"WARN: Ein Absolut-Meteoprofil ist immer für genau einen (Standard-)Bodentyp definiert. Es wird für jeden Bodentyp dupliziert, was folglich nicht ganz passt.",
                     "AVERT: Un profil météo absolu est toujours défini pour exactement un type de terrain (standard). Il est dupliqué pour chaque type de terrain, ce qui ne convient donc pas tout à fait.",
                     "ATTENZIONE: Un profilo meteo assoluto è sempre definito per esattamente un tipo di terreno (standard). Viene duplicato per ogni tipo di terreno, il che quindi non è del tutto corretto."};
const Alangu msg1236{"CMeteoList.RemoveUnusedGndDefs: Array-Längenfehler bei den Bodentypendefinitionen.",
                     "CMeteoList.RemoveUnusedGndDefs: Erreur de longueur d'array dans les définitions des types de terrain.",
                     "CMeteoList.RemoveUnusedGndDefs: Errore di lunghezza degli array nelle definizioni dei tipi di terreno."};
// The beginning of a sentence; the name of the ground type goes behind the blank.
const Alangu msg1237{"Für den Bodentyp ",
                     "Pour le type de terrain ",
                     "Per il tipo di terreno "};
// Ends in "=" without a blank, so the value stands directly behind the sign, as it does in
// msg1239.
const Alangu msg1238{"Laufzeit für 1m=",
                     "Temps de parcours pour 1m=",
                     "Tempo di percorso per 1m="};
const Alangu msg1239{"Dämpfungen für 1m=",
                     "Atténuations pour 1m=",
                     "Attenuazioni per 1m="};
// The comparison is strict: 'AatmMaxHeight' equal to the profile's greatest height is not enough.
const Alangu msg1240{"Der Parameter 'AatmMaxHeight' muss grösser sein als die Maximalhöhe des Meteoprofils.",
                     "Le paramètre 'AatmMaxHeight' doit être plus grand que la hauteur maximale du profil météo.",
                     "Il parametro 'AatmMaxHeight' deve essere più grande dell'altezza massima del profilo meteo."};
// Announces normalised values of temperature and humidity. Where TEMP or RF is undefined, msg1208
// or msg1209 says that this step is left out.
const Alangu msg1241{"Für eine Meteosituation (normierte Temp und RF Werte):",
                     "Pour une situation météo (valeurs Temp et RF normalisées):",
                     "Per una situazione meteo (valori Temp e RF normalizzati):"};
// Exactly 100 m is permitted, since only smaller values are forbidden. The limit is in the text
// and not an argument.
const Alangu msg1242{"Parameterwert MeteoProfilesHeight < 100 m ist verboten.",
                     "La valeur de paramètre MeteoProfilesHeight < 100 m est interdite.",
                     "Il valore del parametro MeteoProfilesHeight < 100 m non è ammesso."};
// Exactly 0.01 m is permitted. The height steps of a profile get finer with this value, so a lower
// bound also bounds their number.
const Alangu msg1243{"Parameterwert LinLogProfilesDelta < 0.01 m ist verboten.",
                     "La valeur de paramètre LinLogProfilesDelta < 0.01 m est interdite.",
                     "Il valore del parametro LinLogProfilesDelta < 0.01 m non è ammesso."};
// A warning, so the run can do without the file. msgFileNotFound has the same sense without the
// prefix.
const Alangu msg1244{"WARN: Konnte Datei nicht finden: ",
                     "AVERT: Ne peut pas trouver le fichier: ",
                     "ATTENZIONE: Impossibile trovare il file: "};
const Alangu msg1245{"WARN: Konnte Fileheader nicht einlesen in: ",
                     "AVERT: Ne peut pas lire l'en-tête du fichier dans: ",
                     "ATTENZIONE: Impossibile leggere l'intestazione del file in: "};
const Alangu msg1246{"Eingelesen (Lin-log Meteoprofil-Datei): ",
                     "Lu (fichier des profils météo lin-log): ",
                     "Letto (file dei profili meteo lin-log): "};
// Definitions, grounds in the profile, and the file. The two counts are both integers, so their
// order has to be watched.
const Alangu msg1247{"WARN: Die Zahl der Bodendefinitionen (= %d) ist ungleich der Zahl der Böden (= %d) im Meteoprofil in Datei: %s.",
                     "AVERT: Le nombre de définitions de terrain (= %d) est différent du nombre de terrains (= %d) du profil météo dans le fichier: %s.",
                     "ATTENZIONE: Il numero di definizioni del terreno (= %d) è diverso dal numero di terreni (= %d) del profilo meteo nel file: %s."};
// The ground type that has no match in the file, then the file. It names the missing item where
// msg1247 can only say that the numbers differ.
const Alangu msg1248{"WARN: Zu Bodentyp %s wurde kein Pendant gefunden in Datei: %s.",
                     "AVERT: Pour le type de terrain %s, aucun pendant n'a été trouvé dans le fichier: %s.",
                     "ATTENZIONE: Per il tipo di terreno %s non è stato trovato nessun corrispondente nel file: %s."};
// A file name, and therefore the same in all three languages: the output bears one name whatever
// language the run has. Translating it would make a file written in one language unknown to a run
// in another.
const Alangu msg1249{"Gradientensummen0..20m.txt",
                     "Gradientensummen0..20m.txt",
                     "Gradientensummen0..20m.txt"};
const Alangu msg1250{"Für jeden Bodentyp: Summen der Gradienten von 0..20 m über alle Winkel ab 0",
                     "Pour chaque type de terrain: sommes des gradients de 0..20 m sur tous les angles dès 0",
                     "Per ogni tipo di terreno: somme dei gradienti da 0..20 m su tutti gli angoli da 0"};
// A plain rule between headings, the same in each language; it is not fitted to the length of the
// translated texts.
const Alangu msg1251{"===========================================================================",
                     "===========================================================================",
                     "==========================================================================="};
// States the purpose of the table: to see whether the choice between a favourable and an
// unfavourable situation can be made earlier.
const Alangu msg1252{"Für Untersuchung, ob der Entscheid ob förderliche/hinderliche Situation vorgezogen werden kann.",
                     "Pour examiner si la décision entre situation favorable/défavorable peut être anticipée.",
                     "Per esaminare se la decisione tra situazione favorevole/sfavorevole può essere anticipata."};
// The count in the profile file and the count in the ground file. The user has to make them equal,
// since the records of the two belong together.
const Alangu msg1253{"Recordanzahl müsste gleich sein. Lin-log Meteoprofil-Datei: %0d; Geländetypendatei: %1d.",
                     "Le nombre d'enregistrements devrait être égal. Fichier des profils météo lin-log: %0d; fichier des types de terrain: %1d.",
                     "Il numero di record dovrebbe essere uguale. File dei profili meteo lin-log: %0d; file dei tipi di terreno: %1d."};
// With the parameter on, the order of the ground types is not compared with the profiles, and the
// absolute profiles are written to files instead. Its blank at the end lets the next sentence
// follow.
const Alangu msg1254{"WARN: Der Parameter 'WriteAbsMeteoProfiles' ist eingeschaltet. Die LinLog Meteoprofile werden jetzt nicht überprüft, ob sie 1:1 mit der Reihenfolge der Bodentypen synchron sind. Dafür werden die resultierenden Absolutprofile in Dateien rausgeschrieben. ",
                     "AVERT: Le paramètre 'WriteAbsMeteoProfiles' est activé. Les profils météo LinLog ne sont pas contrôlés maintenant quant à leur synchronisation 1:1 avec l'ordre des types de terrain. Les profils absolus résultants sont écrits dans des fichiers à la place. ",
                     "ATTENZIONE: Il parametro 'WriteAbsMeteoProfiles' è attivato. Ora non si controlla se i profili meteo LinLog sono sincronizzati 1:1 con l'ordine dei tipi di terreno. Al loro posto i profili assoluti risultanti vengono scritti in file. "};
// The record of the ground file and that of the profile file, in this order. The counts may be
// equal and this still occur, when the records come in a different sequence.
const Alangu msg1255{"Der Bodentyp-Dateirecord '%s' passt nicht zum Lin-log Meteoprofil-Dateirecord '%s'.",
                     "L'enregistrement de type de terrain '%s' ne correspond pas à l'enregistrement du profil météo lin-log '%s'.",
                     "Il record del tipo di terreno '%s' non corrisponde al record del profilo meteo lin-log '%s'."};
// The first argument stands before the word for "error" and takes a detail; the second is the
// file. Both are strings, so Format cannot notice a swap.
const Alangu msg1256{"WARN: %s Fehler beim Lesen aus MVP Datei: %s.",
                     "AVERT: %s Erreur en lisant le fichier MVP: %s.",
                     "ATTENZIONE: %s Errore nel leggere il file MVP: %s."};
// END is a keyword of the file and stays untranslated.
const Alangu msg1257{"CMeteoListLinLog.ReadLinLogRecord, END erwartet.",
                     "CMeteoListLinLog.ReadLinLogRecord, END attendu.",
                     "CMeteoListLinLog.ReadLinLogRecord, END atteso."};
const Alangu msg1258{"Konnte die Meteolinkdatei nicht einlesen: ",
                     "Ne peut pas lire le fichier des liens météo: ",
                     "Impossibile leggere il file dei link meteo: "};
// An empty list of links is refused in this mode, although the file itself could be read; failing
// to read it is msg1258.
const Alangu msg1259{"Anzahl Meteolinks = 0 ist unzulässig im 'meteo' Modus: ",
                     "Nombre de liens météo = 0 est inadmissible en mode 'meteo': ",
                     "Numero di link meteo = 0 non è ammesso nella modalità 'meteo': "};
// The link file is in order, but a path in it leads nowhere. The path is what gets appended.
const Alangu msg1260{"Meteolinkdatei enthält einen Pfad, wofür keine Datei existiert: ",
                     "Le fichier des liens météo contient un chemin pour lequel aucun fichier n'existe: ",
                     "Il file dei link meteo contiene un percorso per il quale non esiste nessun file: "};
const Alangu msg1261{"Abbruch. Primärflächendefinitionen fehlen, die jedoch benötigt werden in der Datei: ",
                     "Abandon. Les définitions des surfaces primaires manquent, elles sont pourtant nécessaires dans le fichier: ",
                     "Interruzione. Mancano le definizioni delle superfici primarie, che sono però necessarie nel file: "};
// A general failure with a meteorological file that names the routine and leaves open what went
// wrong in it.
const Alangu msg1262{"WARN: ReadMeteoFile(). Fehler mit Datei: ",
                     "AVERT: ReadMeteoFile(). Erreur avec le fichier: ",
                     "ATTENZIONE: ReadMeteoFile(). Errore con il file: "};
const Alangu msg1263{"WARN: Bodentyp 'Z_Uebrig' nicht gefunden in Datei: ",
                     "AVERT: Type de terrain 'Z_Uebrig' pas trouvé dans le fichier: ",
                     "ATTENZIONE: Tipo di terreno 'Z_Uebrig' non trovato nel file: "};
// The same warning for the key 'PorousNaturalGround'. The two keys have separate rows because they
// are part of the text and no argument.
const Alangu msg1263a{"WARN: Bodentyp 'PorousNaturalGround' nicht gefunden in Datei: ",
                      "AVERT: Type de terrain 'PorousNaturalGround' pas trouvé dans le fichier: ",
                      "ATTENZIONE: Tipo di terreno 'PorousNaturalGround' non trovato nel file: "};
const Alangu msg1264{"Sortierfehler bei den Meteodefinitionen.",
                     "Erreur de tri dans les définitions météo.",
                     "Errore di ordinamento nelle definizioni meteo."};
// The gap is filled with the standard profile, so the run goes on; the argument is the ground type
// for which this was done.
const Alangu msg1265{"WARN: Das Meteoprofil zum Bodentyp %s fehlt, das Standardprofil wird angenommen.",
                     "AVERT: Le profil météo du type de terrain %s manque, le profil standard est admis.",
                     "ATTENZIONE: Manca il profilo meteo del tipo di terreno %s, si assume il profilo standard."};
// A verdict without details; the blank at the end is there for the details to follow.
const Alangu msg1266{"Inkompatible Bodentypen- und Meteoprofildefinitionen. ",
                     "Définitions des types de terrain et des profils météo incompatibles. ",
                     "Definizioni dei tipi di terreno e dei profili meteo incompatibili. "};
// Names the level by its number, as its height is always 0 in this message.
const Alangu msg1267{"CMeteoListMulti.WriteAirLookUp: AirLookUp Stufe %d hat verbotene Höhe 0.",
                     "CMeteoListMulti.WriteAirLookUp: Le niveau AirLookUp %d a la hauteur interdite 0.",
                     "CMeteoListMulti.WriteAirLookUp: Il livello AirLookUp %d ha l'altezza non ammessa 0."};
const Alangu msg1268{"Meteolinks eingelesen.",
                     "Liens météo lus.",
                     "Link meteo letti."};

// Source levels, pairs without result.
const Alangu msg1269{"WARN: Anzahl Quellenebenen = %d statt 5, 2 oder 1.",
                     "AVERT: Nombre de niveaux de source = %d au lieu de 5, 2 ou 1.",
                     "ATTENZIONE: Numero di livelli di sorgente = %d invece di 5, 2 o 1."};
// Accepts 2 or 1 levels, where msg1269 also allows 5. The permitted numbers are in the text, so
// the row must be chosen to suit the kind of source.
const Alangu msg1270{"WARN: Anzahl Quellenebenen = %d statt 2 oder 1",
                     "AVERT: Nombre de niveaux de source = %d au lieu de 2 ou 1",
                     "ATTENZIONE: Numero di livelli di sorgente = %d invece di 2 o 1"};
// Source and receiver are joined by an underscore into one key, and a tab separates it from the
// reason. The limit is written without decimals: 1500 as "1500 m". With the tab the lines can be
// sorted or imported as two columns.
const Alangu msg1271{"[Niveau-]Quelle-Empfänger: %s_%s\tOhne Resultat, Distanz > %1.0f m.",
                     "[Niveau-]source-récepteur: %s_%s\tSans résultat, distance > %1.0f m.",
                     "[Livello-]sorgente-recettore: %s_%s\tSenza risultato, distanza > %1.0f m."};
// The same layout as msg1271 for a pair within the distance whose sound is too weak. The two rows
// together explain why a pair has no result.
const Alangu msg1272{"[Niveau-]Quelle-Empfänger: %s_%s\tOhne Resultat, zu schwach, obwohl Distanz < %1.0f m.",
                     "[Niveau-]source-récepteur: %s_%s\tSans résultat, trop faible, bien que distance < %1.0f m.",
                     "[Livello-]sorgente-recettore: %s_%s\tSenza risultato, troppo debole, benché distanza < %1.0f m."};
const Alangu msg1273{"[Niveau-]Quelle-Empfänger: ",
                     "[Niveau-]source-récepteur: ",
                     "[Livello-]sorgente-recettore: "};
// Only part of the source's points were left out, so the pair still has a result, in contrast to
// msg1271.
const Alangu msg1274{"Einige Quellenpunkte mit Distanz > %1.0f m zum Empfangspunkt fielen weg.",
                     "Quelques points de source avec une distance > %1.0f m au point d'immission ont été omis.",
                     "Alcuni punti di sorgente con distanza > %1.0f m dal punto d'immissione sono stati omessi."};

// Box of a read and write check: box lines 27 characters wide (the Italian msg1276 28).
const Alangu msg1275{"|  Schreib- und Lesetest  |",
                     "|  Test écriture/lecture  |",
                     "|  Test scrittura/lettura |"};
const Alangu msg1276{"|  Datei wird geschrieben |",
                     "|  Ecriture du fichier    |",
                     "|  Scrittura del file      |"};
// The name of the test file is appended. Around it stand the box lines for writing, reading and
// the outcome.
const Alangu msg1277{"Testdatei: ",
                     "Fichier de test: ",
                     "File di prova: "};
// Bytes written first, bytes read second; equal numbers are what a reader of this line looks for.
const Alangu msg1278{"Geschrieben: %d Bytes, gelesen: %d Bytes.",
                     "Ecrit: %d bytes, lu: %d bytes.",
                     "Scritto: %d byte, letto: %d byte."};
const Alangu msg1279{"|  Datei wird gelesen     |",
                     "|  Lecture du fichier     |",
                     "|  Lettura del file       |"};
// The failed end of the test, a plain sentence. The success in msg1281 is a line of the box, so
// the two are not printed in the same way.
const Alangu msg1280{"Der Schreib- und Lesetest ist misslungen.",
                     "Le test d'écriture et de lecture a échoué.",
                     "Il test di scrittura e lettura non è riuscito."};
const Alangu msg1281{"|  Test erfolgreich       |",
                     "|  Test réussi            |",
                     "|  Test riuscito          |"};

// Compressed binary results.
const Alangu msg1282{"WARN: LocalWriteStr. Zu langer string: %s. Wird gekürzt auf Länge: %d.",
                     "AVERT: LocalWriteStr. String trop long: %s. Raccourci à la longueur: %d.",
                     "ATTENZIONE: LocalWriteStr. Stringa troppo lunga: %s. Viene accorciata alla lunghezza: %d."};
// A logarithm of a negative number does not exist, so the value is replaced by 0. The argument is
// the value before the replacement.
const Alangu msg1283{"WARN: Bitte dem Entwickler melden.  Log( Zahl < 0) ist verboten in COutputResultsBin.WriteArrCompressed. Wert %0.2f wurde = 0 gesetzt.",
                     "AVERT: Veuillez annoncer au développeur.  Log( nombre < 0) est interdit dans COutputResultsBin.WriteArrCompressed. La valeur %0.2f a été mise = 0.",
                     "ATTENZIONE: Si prega di segnalarlo allo sviluppatore.  Log( numero < 0) non è ammesso in COutputResultsBin.WriteArrCompressed. Il valore %0.2f è stato posto = 0."};
// The greatest length allowed and the actual one. The routine's name is the difference to msg1286
// and msg1287, which are otherwise the same sentence.
const Alangu msg1284{"WARN: Bitte dem Entwickler melden. COutputResultsBin.WriteArrCompressed darf max. %0d byte lange Arrays haben. Aktuell: %1d.",
                     "AVERT: Veuillez annoncer au développeur. COutputResultsBin.WriteArrCompressed admet des arrays d'au plus %0d bytes. Actuel: %1d.",
                     "ATTENZIONE: Si prega di segnalarlo allo sviluppatore. COutputResultsBin.WriteArrCompressed ammette array di al massimo %0d byte. Attuale: %1d."};
// Value and limit in dB, for instance 250 and 200 as "250.00 dB" and "200.00 dB". This is a plain
// notice without the warning prefix.
const Alangu msg1285{"COutputResultsBin.WriteArrCompressed hat den Wert %0.2f dB begrenzt auf %1.2f dB.",
                     "COutputResultsBin.WriteArrCompressed a limité la valeur %0.2f dB à %1.2f dB.",
                     "COutputResultsBin.WriteArrCompressed ha limitato il valore %0.2f dB a %1.2f dB."};
const Alangu msg1286{"WARN: Bitte dem Entwickler melden. COutputResultsBin.WriteSpectrumCompressed darf max. %0d byte lange Arrays haben. Aktuell: %1d.",
                     "AVERT: Veuillez annoncer au développeur. COutputResultsBin.WriteSpectrumCompressed admet des arrays d'au plus %0d bytes. Actuel: %1d.",
                     "ATTENZIONE: Si prega di segnalarlo allo sviluppatore. COutputResultsBin.WriteSpectrumCompressed ammette array di al massimo %0d byte. Attuale: %1d."};
// The check when reading back. Its limit has to agree with the one that was applied when writing,
// or valid data would be refused.
const Alangu msg1287{"WARN: Bitte dem Entwickler melden. COutputResultsBin.ReadArrCompressed darf max. %0d byte lange Arrays haben. Aktuell: %1d.",
                     "AVERT: Veuillez annoncer au développeur. COutputResultsBin.ReadArrCompressed admet des arrays d'au plus %0d bytes. Actuel: %1d.",
                     "ATTENZIONE: Si prega di segnalarlo allo sviluppatore. COutputResultsBin.ReadArrCompressed ammette array di al massimo %0d byte. Attuale: %1d."};
// The last element asked for and the one that was reached, so the overrun is the difference: 24
// and 26 mean two elements too many.
const Alangu msg1288{"WARN: Bitte dem Entwickler melden. COutputResultsBin.ReadArrCompressed hat über das letzte angegebene Arrayelement = %0d eingelesen bis Element = %1d.",
                     "AVERT: Veuillez annoncer au développeur. COutputResultsBin.ReadArrCompressed a lu au-delà du dernier élément d'array indiqué = %0d jusqu'à l'élément = %1d.",
                     "ATTENZIONE: Si prega di segnalarlo allo sviluppatore. COutputResultsBin.ReadArrCompressed ha letto oltre l'ultimo elemento dell'array indicato = %0d fino all'elemento = %1d."};
// Repeats the texts of msg1287, so the printed line does not tell the two rows apart.
const Alangu msg1289{"WARN: Bitte dem Entwickler melden. COutputResultsBin.ReadArrCompressed darf max. %0d byte lange Arrays haben. Aktuell: %1d.",
                     "AVERT: Veuillez annoncer au développeur. COutputResultsBin.ReadArrCompressed admet des arrays d'au plus %0d bytes. Actuel: %1d.",
                     "ATTENZIONE: Si prega di segnalarlo allo sviluppatore. COutputResultsBin.ReadArrCompressed ammette array di al massimo %0d byte. Attuale: %1d."};
// Repeats the texts of msg1288; a change of wording belongs in both.
const Alangu msg1290{"WARN: Bitte dem Entwickler melden. COutputResultsBin.ReadArrCompressed hat über das letzte angegebene Arrayelement = %0d eingelesen bis Element = %1d.",
                     "AVERT: Veuillez annoncer au développeur. COutputResultsBin.ReadArrCompressed a lu au-delà du dernier élément d'array indiqué = %0d jusqu'à l'élément = %1d.",
                     "ATTENZIONE: Si prega di segnalarlo allo sviluppatore. COutputResultsBin.ReadArrCompressed ha letto oltre l'ultimo elemento dell'array indicato = %0d fino all'elemento = %1d."};

// Path geometry.
const Alangu msg1291{"Pfadgeometrie: Der Pfad hat weniger als 2 Punkte.",
                     "Géométrie du chemin: Le chemin a moins de 2 points.",
                     "Geometria del percorso: Il percorso ha meno di 2 punti."};
// The difference between the length by way of the obstacle and the direct one cannot be negative
// in geometry. A negative L-R thus comes from rounding, which is why the text calls it an error of
// precision.
const Alangu msg1292{"Genauigkeitsfehler: CPierce.SetGeom2, L-R = %f m, sollte >= 0 sein.",
                     "Erreur de précision: CPierce.SetGeom2, L-R = %f m, devrait être >= 0.",
                     "Errore di precisione: CPierce.SetGeom2, L-R = %f m, dovrebbe essere >= 0."};
// The captions msg1293 to msg1295 name the parts of a path: the one before, the direct one and the
// one after. They have no blank behind the colon.
const Alangu msg1293{"Pfad (pre):",
                     "Chemin (pre):",
                     "Percorso (pre):"};
const Alangu msg1294{"Direktpfad:",
                     "Chemin direct:",
                     "Percorso diretto:"};
const Alangu msg1295{"Pfad (post):",
                     "Chemin (post):",
                     "Percorso (post):"};
// The same word as in msg1172 without the blanks that align it there; it suits a line of its own.
const Alangu msg1296{"Quelle:",
                     "Source:",
                     "Sorgente:"};
const Alangu msg1297{"Empfangspunkt:",
                     "Point d'immission:",
                     "Punto d'immissione:"};

// Diagnostics of text reading, a file that cannot be opened for reading.
const Alangu msg1298{"Zeile %d ist zu lang in Datei: %s",
                     "La ligne %d est trop longue dans le fichier: %s",
                     "La riga %d è troppo lunga nel file: %s"};
// The number of the line precedes the file, and no limit is given. It is a string template without
// a final full stop, so the file name ends the line.
const Alangu msg1299{"Unerwartetes Dateiende.",
                     "Fin de fichier inattendue.",
                     "Fine del file inattesa."};
const Alangu msg1300{"Anzahl gelesener Zeilen: %d",
                     "Nombre de lignes lues: %d",
                     "Numero di righe lette: %d"};
// The line number is appended behind the blank; there is no placeholder for it.
const Alangu msg1301{"Leere Zeile übersprungen, Zeile ",
                     "Ligne vide sautée, ligne ",
                     "Riga vuota saltata, riga "};
// The reading counterpart of msg1052, with the same single argument.
const Alangu msg1302{"WARN: Fehler beim Öffnen zum Lesen von Datei: %s.",
                     "AVERT: Ne peut pas ouvrir pour lire dans le fichier: %s.",
                     "ATTENZIONE: Errore in apertura per la lettura del file: %s."};

// Progress and time lines, the words of the stage status file.
const Alangu msg1303{"Gestartet am",
                     "Démarré au",
                     "Avviato il"};
// The first of the captions without a colon or blank for times, msg1303 to msg1305 and msg1307.
// The separator has to come from the caller.
const Alangu msg1304{"Verstrichene Zeit",
                     "Temps écoulé",
                     "Tempo trascorso"};
const Alangu msg1305{"Geschätzte Restzeit",
                     "Temps restant estimé",
                     "Tempo residuo stimato"};
// Done, total and percentage in columns of 8, 8 and 6 characters: 25, 200 and 12.5 give "      25
// von      200   12.5 %". The Italian has two blanks before "di", so that it takes as much room as
// "von" or "sur".
const Alangu msg1306{"%8d von %8d %6.1f %%",
                     "%8d sur %8d %6.1f %%",
                     "%8d  di %8d %6.1f %%"};
const Alangu msg1307{"Voraussichtliches Ende",
                     "Fin prévue",
                     "Fine prevista"};
// The form with dashes where the remaining time would stand. It takes the three arguments of
// msg1306 and no time.
const Alangu msg1308{"%8d von %8d %6.1f %%, noch   --------------------",
                     "%8d sur %8d %6.1f %%, encore --------------------",
                     "%8d  di %8d %6.1f %%, ancora --------------------"};
// The same line with the remaining hours as a fourth argument, nine characters wide with two
// decimals. "noch" is followed by three blanks and "encore" by one, so the figure is in the same
// column in each language.
const Alangu msg1309{"%8d von %8d %6.1f %%, noch   %9.2f Stunden",
                     "%8d sur %8d %6.1f %%, encore %9.2f heures",
                     "%8d  di %8d %6.1f %%, ancora %9.2f ore"};
// For runs without a known total: fourteen blanks stand where " von ", the eight digits and one
// blank would be, so the percentage keeps its column. Only two arguments are taken; passing the
// total as well would put it where the percentage belongs.
const Alangu msg1310{"%8d              %6.1f %%, noch   --------------------",
                     "%8d              %6.1f %%, encore --------------------",
                     "%8d              %6.1f %%, ancora --------------------"};
// Done, percentage and remaining hours. It relates to msg1310 as msg1309 does to msg1308.
const Alangu msg1311{"%8d              %6.1f %%, noch   %9.2f Stunden",
                     "%8d              %6.1f %%, encore %9.2f heures",
                     "%8d              %6.1f %%, ancora %9.2f ore"};
// The state of a run that is still going; msg1313 and msg1314 are the two ways it can have ended.
const Alangu msg1312{"Läuft seit",
                     "Tourne depuis",
                     "In esecuzione da"};
const Alangu msg1313{"Beendet am",
                     "Terminé au",
                     "Concluso il"};
// An aborted run has its own word, so the status can be told from a regular end, msg1313.
const Alangu msg1314{"Abgebrochen am",
                     "Abandonné au",
                     "Interrotto il"};
// The tab parts the word from its explanation, in the place where msg1316 would be followed by a
// time.
const Alangu msg1315{"noch\tam Bestimmen der Gesamtrechenzeit",
                     "encore\ten train de déterminer le temps de calcul total.",
                     "ancora\ttempo totale di calcolo in valutazione."};
// The word alone, for the case in which a time can be given.
const Alangu msg1316{"noch",
                     "encore",
                     "ancora"};
// The Italian text equals that of msg1304, while German and French have two different words.
const Alangu msg1317{"Zeitaufwand",
                     "Temps consommé",
                     "Tempo trascorso"};

// Convex hull.
const Alangu msg1318{"QuickestHull: Src.x muss ungefähr gleich Points[ FirstIndex].x sein.",
                     "QuickestHull: Src.x doit être presque égal à Points[ FirstIndex].x.",
                     "QuickestHull: Src.x deve essere quasi uguale a Points[ FirstIndex].x."};
// The counterpart of msg1318 at the other end: the x of the receiver has to agree with the last
// point of the range. "About equal" allows for rounding of the coordinates.
const Alangu msg1319{"QuickestHull: Rcv.x muss ungefähr gleich Points[ LastIndex].x sein.",
                     "QuickestHull: Rcv.x doit être presque égal à Points[ LastIndex].x.",
                     "QuickestHull: Rcv.x deve essere quasi uguale a Points[ LastIndex].x."};

// Ray tracing.
const Alangu msg1320{"CMeteoRaytracingImp.Init: Das Meteoprofil fehlt.",
                     "CMeteoRaytracingImp.Init: Le profil météo manque.",
                     "CMeteoRaytracingImp.Init: Manca il profilo meteo."};
// A ray beyond the section has no ground under it, so it cannot be followed further.
const Alangu msg1321{"CMeteoRaytracingImp.DoRaytracing: Der Strahl verlässt den Geländeschnitt.",
                     "CMeteoRaytracingImp.DoRaytracing: Le rayon quitte la coupe de terrain.",
                     "CMeteoRaytracingImp.DoRaytracing: Il raggio esce dalla sezione del terreno."};
// The argument is the number of iterations that were made before giving up.
const Alangu msg1322{"CMeteoRaytracingImp.DoRaytracing: Keine Konvergenz nach %d Iterationen.",
                     "CMeteoRaytracingImp.DoRaytracing: Pas de convergence après %d itérations.",
                     "CMeteoRaytracingImp.DoRaytracing: Nessuna convergenza dopo %d iterazioni."};
// SetRup and SetRdn have separate rows, here and in msg1331 and msg1332. The name of the routine
// is the part that matters in a report.
const Alangu msg1323{"CMeteoRaytracingImp.SetRup: Kein Strahl erreicht den Empfangspunkt.",
                     "CMeteoRaytracingImp.SetRup: Aucun rayon n'atteint le point d'immission.",
                     "CMeteoRaytracingImp.SetRup: Nessun raggio raggiunge il punto d'immissione."};
const Alangu msg1324{"CMeteoRaytracingImp.SetRdn: Kein Strahl erreicht den Empfangspunkt.",
                     "CMeteoRaytracingImp.SetRdn: Aucun rayon n'atteint le point d'immission.",
                     "CMeteoRaytracingImp.SetRdn: Nessun raggio raggiunge il punto d'immissione."};
// The angle is shown with four decimals, as the results at a distance react strongly to small
// changes of the starting angle.
const Alangu msg1325{"CRaytracing.SearchRay: Startwinkel ausserhalb des zulässigen Bereiches: %0.4f.",
                     "CRaytracing.SearchRay: Angle de départ hors du domaine admis: %0.4f.",
                     "CRaytracing.SearchRay: Angolo di partenza fuori dall'intervallo ammesso: %0.4f."};
// Gives the height that was aimed at, in metres, and not the greatest height a ray did reach.
const Alangu msg1326{"CRaytracing.SearchRay: Die Zielhöhe kann nicht erreicht werden: %0.2f m.",
                     "CRaytracing.SearchRay: La hauteur cible ne peut pas être atteinte: %0.2f m.",
                     "CRaytracing.SearchRay: L'altezza obiettivo non può essere raggiunta: %0.2f m."};
// With a step of 0 or less the ray would not move forward, and the calculation would never come to
// the receiver.
const Alangu msg1327{"CRayFwd.CalcRay: Schrittweite <= 0 ist unzulässig.",
                     "CRayFwd.CalcRay: Un pas <= 0 est inadmissible.",
                     "CRayFwd.CalcRay: Un passo <= 0 non è ammesso."};
// The number of steps made up to the break; a limit on them ends a ray that would otherwise go on
// without end.
const Alangu msg1328{"CRayFwd.CalcRay: Strahl nach %d Schritten abgebrochen.",
                     "CRayFwd.CalcRay: Rayon interrompu après %d pas.",
                     "CRayFwd.CalcRay: Raggio interrotto dopo %d passi."};
// A contradiction within the calculation: the points see each other although the case was treated
// as one without direct view.
const Alangu msg1329{"CMeteoRaytracingImp.DoRaytracing Widerspruch: Es besteht Sichtverbindung wo keine erwartet.",
                     "CMeteoRaytracingImp.DoRaytracing contradiction: Il y a une vue directe là où aucune n'est attendue.",
                     "CMeteoRaytracingImp.DoRaytracing contraddizione: C'è una vista diretta dove non è attesa."};
// Reaching the ground early means that the ray ends before the receiver, so it cannot serve as the
// path to it.
const Alangu msg1330{"CMeteoRaytracingImp.DoRaytracing: Der Strahl trifft den Boden vor dem Empfangspunkt.",
                     "CMeteoRaytracingImp.DoRaytracing: Le rayon touche le sol avant le point d'immission.",
                     "CMeteoRaytracingImp.DoRaytracing: Il raggio tocca il suolo prima del punto d'immissione."};
// The index Ngnd must be at least 0 and within the section. The text covers a violation on either
// side and gives no value.
const Alangu msg1331{"CMeteoRaytracingImp.SetRup: mShadowShad.Ngnd ist < 0 oder geht über die Geländeschnitt-Grenze hinaus.",
                     "CMeteoRaytracingImp.SetRup: mShadowShad.Ngnd est < 0 ou dépasse la limite de la coupe de terrain.",
                     "CMeteoRaytracingImp.SetRup: mShadowShad.Ngnd è < 0 o supera il limite della sezione del terreno."};
const Alangu msg1332{"CMeteoRaytracingImp.SetRdn: mShadowShad.Ngnd ist < 0 oder geht über die Geländeschnitt-Grenze hinaus.",
                     "CMeteoRaytracingImp.SetRdn: mShadowShad.Ngnd est < 0 ou dépasse la limite de la coupe de terrain.",
                     "CMeteoRaytracingImp.SetRdn: mShadowShad.Ngnd è < 0 o supera il limite della sezione del terreno."};
// The reference has a shadow and the case with meteorology has none. For the upwind routine named
// here this combination is regarded as impossible, hence the blunt wording.
const Alangu msg1333{"CMeteoRaytracingImp.MeteoResultsUpw: Das gibt es nicht: Schatten bei der Referenz und kein Schatten bei Meteo.",
                     "CMeteoRaytracingImp.MeteoResultsUpw: Cela n'existe pas: ombre pour la référence et pas d'ombre pour la météo.",
                     "CMeteoRaytracingImp.MeteoResultsUpw: Non può essere: ombra per il riferimento e nessuna ombra per il meteo."};
// The gradient is limited and the tracing goes on; the number shown is the limit that was applied,
// not the original value.
const Alangu msg1334{"WARN: Raytracing: Gradient ausserhalb des Bereiches, begrenzt auf %0.4f.",
                     "AVERT: Raytracing: Gradient hors du domaine, limité à %0.4f.",
                     "ATTENZIONE: Raytracing: Gradiente fuori dall'intervallo, limitato a %0.4f."};
const Alangu msg1335{"Strahlen",
                     "Rayons",
                     "Raggi"};
// Headings with their units, msg1336 to msg1338: angle in degrees, height in metres and time in
// seconds.
const Alangu msg1336{"Abstrahlwinkel [°]",
                     "Angle d'émission [°]",
                     "Angolo d'emissione [°]"};
const Alangu msg1337{"Auftreffhöhe [m]",
                     "Hauteur d'impact [m]",
                     "Altezza d'impatto [m]"};
const Alangu msg1338{"Laufzeit [s]",
                     "Temps de parcours [s]",
                     "Tempo di percorso [s]"};
// The edge of the shadow, a place; msg1340 is the word for the shadow itself.
const Alangu msg1339{"Schattengrenze",
                     "Limite d'ombre",
                     "Limite d'ombra"};
const Alangu msg1340{"Schallschatten",
                     "Ombre acoustique",
                     "Ombra acustica"};
const Alangu msg1341{"Direktstrahl",
                     "Rayon direct",
                     "Raggio diretto"};
// The ray by way of the ground, as against the direct one of msg1341.
const Alangu msg1342{"Bodenreflektierter Strahl",
                     "Rayon réfléchi au sol",
                     "Raggio riflesso dal suolo"};
const Alangu msg1343{"Raytracing-Resultate",
                     "Résultats du raytracing",
                     "Risultati del raytracing"};
const Alangu msg1344{"Raytracing abgeschlossen.",
                     "Raytracing terminé.",
                     "Raytracing concluso."};

// Next obstacle.
const Alangu msg1345{"CNextObstacle.CalcFirstSection: Startpunkt liegt nach dem Empfangspunkt.",
                     "CNextObstacle.CalcFirstSection: Le point de départ se trouve après le point d'immission.",
                     "CNextObstacle.CalcFirstSection: Il punto di partenza si trova dopo il punto d'immissione."};
// A distance of 0 is allowed; only a negative one is refused.
const Alangu msg1346{"CNextObstacle.GetShadow: Schallschattendistanz < 0 ist unzulässig.",
                     "CNextObstacle.GetShadow: Une distance d'ombre acoustique < 0 est inadmissible.",
                     "CNextObstacle.GetShadow: Una distanza d'ombra acustica < 0 non è ammessa."};
// The same condition as in msg1345, checked for each further section instead of the first.
const Alangu msg1347{"CNextObstacle.CalcNextSection: Startpunkt liegt nach dem Empfangspunkt.",
                     "CNextObstacle.CalcNextSection: Le point de départ se trouve après le point d'immission.",
                     "CNextObstacle.CalcNextSection: Il punto di partenza si trova dopo il punto d'immissione."};

// Forest and rock reflections.
const Alangu msg1348{"Im forest Modus werden Reflexionen an Wald und Fels berechnet.",
                     "En mode forest, les réflexions à la forêt et aux roches sont calculées.",
                     "Nella modalità forest si calcolano le riflessioni da bosco e rocce."};
// The mode was chosen, but neither kind of reflector is switched on, so there is nothing to
// reflect. The two names are parameters and must match their spelling in the parameter file.
const Alangu msg1349{"Der forest Modus wurde gestartet, aber beide Schalter sind aus: CliffReflectorsOn und ForestReflectorsOn!",
                     "Le mode forest a été démarré, mais les deux commutateurs sont désactivés: CliffReflectorsOn et ForestReflectorsOn!",
                     "La modalità forest è stata avviata, ma entrambi gli interruttori sono disattivati: CliffReflectorsOn e ForestReflectorsOn!"};
// The three rows msg1350 to msg1352 concern points off the map or too near its edge: forest, rock,
// and a form that names no kind. The position is appended.
const Alangu msg1350{"WARN: Ausserhalb oder zu nah am Kartenrand, Wald-Reflexionspunkt ausgeschieden: ",
                     "AVERT: Hors ou trop près du bord de la carte, point de réflexion de forêt éliminé: ",
                     "ATTENZIONE: Fuori o troppo vicino al bordo della carta, punto di riflessione del bosco eliminato: "};
const Alangu msg1351{"WARN: Ausserhalb oder zu nah am Kartenrand, Fels-Reflexionspunkt ausgeschieden: ",
                     "AVERT: Hors ou trop près du bord de la carte, point de réflexion de roche éliminé: ",
                     "ATTENZIONE: Fuori o troppo vicino al bordo della carta, punto di riflessione della roccia eliminato: "};
// For places where the kind of reflector is not known or does not matter.
const Alangu msg1352{"WARN: Ausserhalb oder zu nah am Kartenrand, Reflexionspunkt ausgeschieden: ",
                     "AVERT: Hors ou trop près du bord de la carte, point de réflexion éliminé: ",
                     "ATTENZIONE: Fuori o troppo vicino al bordo della carta, punto di riflessione eliminato: "};
// The point is on the map but has no valid height, which is a different reason from msg1350.
// msg1354 is the row for rock.
const Alangu msg1353{"WARN: Wald-Reflexionspunkt ohne gültige Höhe ausgeschieden: ",
                     "AVERT: Point de réflexion de forêt sans hauteur valable éliminé: ",
                     "ATTENZIONE: Punto di riflessione del bosco senza altezza valida eliminato: "};
const Alangu msg1354{"WARN: Fels-Reflexionspunkt ohne gültige Höhe ausgeschieden: ",
                     "AVERT: Point de réflexion de roche sans hauteur valable éliminé: ",
                     "ATTENZIONE: Punto di riflessione della roccia senza altezza valida eliminato: "};
// None of the points is left, so the number given is both the number created and the number
// removed.
const Alangu msg1355{"WARN: Von %d Wald-Reflexionspunkten sind alle ausgeschieden worden.",
                     "AVERT: Des %d points de réflexion de forêt, tous ont été éliminés.",
                     "ATTENZIONE: Dei %d punti di riflessione del bosco sono stati eliminati tutti."};
const Alangu msg1356{"WARN: Von %d Fels-Reflexionspunkten sind alle ausgeschieden worden.",
                     "AVERT: Des %d points de réflexion de roche, tous ont été éliminés.",
                     "ATTENZIONE: Dei %d punti di riflessione della roccia sono stati eliminati tutti."};
// Stands where a list would otherwise be empty, so that an absent list is not taken for a lost
// one.
const Alangu msg1357{"Keine Reflexionspunkte.",
                     "Aucun point de réflexion.",
                     "Nessun punto di riflessione."};
// Describes the eight values of each line in a list: three coordinates, the length SquareLen,
// three components of the orientation and the weight. A change in the order of the output must be
// repeated here.
const Alangu msg1358{"Punkt (x,y,z), SquareLen, Orientierung (x,y,z), Gewicht",
                     "Point (x,y,z), SquareLen, orientation (x,y,z), poids",
                     "Punto (x,y,z), SquareLen, orientamento (x,y,z), peso"};
// The colon behind "%s" is plain text. The receiver comes first and the number of its relevant
// points second.
const Alangu msg1359{"Relevante Reflexionspunkte für den Empfangspunkt %s: %d",
                     "Points de réflexion pertinents pour le point d'immission %s: %d",
                     "Punti di riflessione rilevanti per il punto d'immissione %s: %d"};
// Start, end and the text of the exception, which must come last. The pair is passed over and the
// run goes on, so these three are what a developer has to work with.
const Alangu msg1360{"WARN: Bitte dem Entwickler melden. Exception bei Geländeschnitt-Erstellung aufgefangen in CReflForestRock. RelevantPath für den Ausgangspunkt: %0s und den Endpunkt: %1s. Exception: %2s.",
                     "AVERT: Veuillez annoncer au développeur. Exception interceptée lors de la création de la coupe de terrain dans CReflForestRock. RelevantPath pour le point de départ: %0s et le point final: %1s. Exception: %2s.",
                     "ATTENZIONE: Si prega di segnalarlo allo sviluppatore. Eccezione intercettata durante la creazione della sezione del terreno in CReflForestRock. RelevantPath per il punto di partenza: %0s e il punto finale: %1s. Eccezione: %2s."};
// Has the same texts as msg1028; a correction belongs in both rows.
const Alangu msg1361{"Empfangspunkte zur Quelle '%0s' mit dem erstem Diskretpunkt bei %1s:",
                     "Points d'immission de la source '%0s' avec le premier point discret à %1s:",
                     "Punti d'immissione della sorgente '%0s' con il primo punto discreto a %1s:"};
const Alangu msg1362{"mit den Diskretpunkten im Abstand von",
                     "avec les points discrets à la distance de",
                     "con i punti discreti alla distanza di"};
// Four blanks indent the points under msg1361. The number and the position are parted by a tab, so
// positions stay in one column for numbers of different length.
const Alangu msg1363{"    Diskret %d:\t%s",
                     "    Discret %d:\t%s",
                     "    Discreto %d:\t%s"};
// Ends in dots and a blank: the line is left open while the work is done, and a word such as
// msgDone can close it.
const Alangu msg1364{"Punktquellen erzeugen... ",
                     "Création des sources ponctuelles... ",
                     "Creazione delle sorgenti puntiformi... "};
const Alangu msg1365{"Wald- und Fels-Reflexionspunkte erzeugen... ",
                     "Création des points de réflexion de forêt et de roche... ",
                     "Creazione dei punti di riflessione di bosco e roccia... "};
// The relevance matrices depend on both sources and reflection points, whose rows msg1364 and
// msg1365 stand before this one.
const Alangu msg1366{"Relevanzmatrizen erzeugen... ",
                     "Création des matrices de pertinence... ",
                     "Creazione delle matrici di rilevanza... "};
// The captions of steps 1 and 2 are of equal build so that they line up in the output; msg1368 has
// the filling blanks.
const Alangu msg1367{"Schritt 1: Relevanz Reflexionspunkte zu Empfangspunkten:",
                     "Etape 1: Pertinence points de réflexion pour points d'immission:",
                     "Passo 1: Rilevanza punti di riflessione per punti d'immissione:"};
// The extra blanks after "Quellenpunkte" make up for the longer "Reflexionspunkte" of msg1367, so
// "zu" is in the same column in both lines.
const Alangu msg1368{"Schritt 2: Relevanz Quellenpunkte    zu Reflexionspunkten:",
                     "Etape 2: Pertinence points de source    pour points de réflexion:",
                     "Passo 2: Rilevanza punti di sorgente    per punti di riflessione:"};
const Alangu msg1369{"Schritt 3: Berechnung der Immissionspegel:",
                     "Etape 3: Calcul des niveaux d'immission:",
                     "Passo 3: Calcolo dei livelli d'immissione:"};
const Alangu msg1370{"Fels-Reflexionspunkte",
                     "Points de réflexion de roche",
                     "Punti di riflessione della roccia"};
// The underline for msg1370, with one dash for each character of its text: 21 in German, 28 in
// French and 33 in Italian. If the heading is reworded, the dashes have to be adapted.
const Alangu msg1371{"---------------------",
                     "----------------------------",
                     "---------------------------------"};
const Alangu msg1372{"Wald-Reflexionspunkte",
                     "Points de réflexion de forêt",
                     "Punti di riflessione del bosco"};
// The underline for msg1372. The Italian one is shorter than in msg1371, 30 dashes against 33,
// because "del bosco" is shorter than "della roccia".
const Alangu msg1373{"---------------------",
                     "----------------------------",
                     "------------------------------"};
// One of three exclusive descriptions of the calculation: all incoherent, all coherent (msg1375),
// or divided at a limiting frequency (msg1376).
const Alangu msg1374{"Alle Reflexionsflächen werden inkohärent gerechnet.",
                     "Toutes les surfaces de réflexion sont calculées de façon incohérente.",
                     "Tutte le superfici di riflessione sono calcolate in modo incoerente."};
const Alangu msg1375{"Alle Reflexionsflächen werden kohärent gerechnet.",
                     "Toutes les surfaces de réflexion sont calculées de façon cohérente.",
                     "Tutte le superfici di riflessione sono calcolate in modo coerente."};
// By the German text the limiting frequency itself already belongs to the incoherent part:
// coherent is used up to just before it.
const Alangu msg1376{"Alle Reflexionsflächen werden bis vor die Grenzfrequenz kohärent und von da an inkohärent gerechnet.",
                     "Toutes les surfaces de réflexion sont calculées de façon cohérente jusqu'à la fréquence limite et de façon incohérente au-delà.",
                     "Tutte le superfici di riflessione sono calcolate in modo coerente fino alla frequenza limite e in modo incoerente oltre."};

// Reflections at buildings and walls, visibility tables. The French and Italian texts of
// msg1377 and msg1378 name the number deleted (argument 1) before the number before the
// check (argument 0) and select them by index.
const Alangu msg1377{"Im reflect Modul sind von %0d Gebäuden %1d irrelevante gelöscht worden.",
                     "Dans le module reflect, %1:d bâtiments non pertinents sur %0:d ont été effacés.",
                     "Nel modulo reflect sono stati cancellati %1:d edifici irrilevanti su %0:d."};
// Traced in French with 80 walls before the check and 30 deleted: "%1:d" fetches argument 1, the
// 30, and "%0:d" then goes back to argument 0, giving "30 murs non pertinents sur 80". The German
// text takes both in order, so all three share one argument list.
const Alangu msg1378{"Im reflect Modul sind von %0d Wänden %1d irrelevante gelöscht worden.",
                     "Dans le module reflect, %1:d murs non pertinents sur %0:d ont été effacés.",
                     "Nel modulo reflect sono state cancellate %1:d pareti irrilevanti su %0:d."};
// Zero structures can be a proper result of the exclusions, so this is a warning; it saves the
// user from looking for an error in the input.
const Alangu msg1379{"WARN: Zahl der Gebäude + Wände = 0. Durch Ausschluss von Bauten im reflect Modus kann das passieren.",
                     "AVERT: Nombre de bâtiments + murs = 0. Cela peut arriver par l'exclusion de constructions en mode reflect.",
                     "ATTENZIONE: Numero di edifici + pareti = 0. Può succedere per l'esclusione di costruzioni nella modalità reflect."};
// The total, the mean per surface and the number of surfaces: 1200 views on 80 surfaces give a
// mean of 15.0, written in six characters. The mean has to be worked out by the caller, who must
// see to it that there is at least one surface.
const Alangu msg1380{"TOTAL Flä-Flä-Sichten: %d. Pro Fläche: %6.1f bei insgesamt %d Flächen.",
                     "TOTAL vues surf-surf: %d. Par surface: %6.1f pour %d surfaces au total.",
                     "TOTALE viste sup-sup: %d. Per superficie: %6.1f su %d superfici in totale."};
// The same three figures counted from the discrete sources; msg1384 gives them for the receivers.
const Alangu msg1381{"Diskretquellen-Flä-Sichten: %d. Pro Diskretquelle: %6.1f bei insgesamt %d Diskretquellen.",
                     "Vues sources discrètes-surf: %d. Par source discrète: %6.1f pour %d sources discrètes au total.",
                     "Viste sorgenti discrete-sup: %d. Per sorgente discreta: %6.1f su %d sorgenti discrete in totale."};
// Two points that coincide have no direction between them, so the line is set to not visible
// instead of being traced. Start and target are both shown, as strings.
const Alangu msg1382{"WARN: Ausganspunkt und Zielpunkt sind identisch. Strecke nicht sichtbar gesetzt in CReflectionsWalls.after_create_visibility_table_Sources. Ausgangspunkt: %0s. Zielpunkt: %1s.",
                     "AVERT: Le point de départ et le point d'arrivée sont identiques. Trajet mis non visible dans CReflectionsWalls.after_create_visibility_table_Sources. Point de départ: %0s. Point d'arrivée: %1s.",
                     "ATTENZIONE: Il punto di partenza e il punto d'arrivo sono identici. Tratta impostata non visibile in CReflectionsWalls.after_create_visibility_table_Sources. Punto di partenza: %0s. Punto d'arrivo: %1s."};
const Alangu msg1383{"WARN: Bitte dem Entwickler melden. Exception bei Geländeschnitt-Erstellung aufgefangen in CReflectionsWalls.after_create_visibility_table_Sources. RelevantPath für den Ausgangspunkt: %0s und den Endpunkt: %1s. Exception: %2s.",
                     "AVERT: Veuillez annoncer au développeur. Exception interceptée lors de la création de la coupe de terrain dans CReflectionsWalls.after_create_visibility_table_Sources. RelevantPath pour le point de départ: %0s et le point final: %1s. Exception: %2s.",
                     ""};
const Alangu msg1384{"TOTAL Empf-Flä-Sichten: %d. Pro Empfänger: %6.1f bei insgesamt %d Empfängern.",
                     "TOTAL vues récept-surf: %d. Par récepteur: %6.1f pour %d récepteurs au total.",
                     "TOTALE viste ric-sup: %d. Per recettore: %6.1f su %d recettori in totale."};
// The same case as msg1382 when the table of the receivers is made; the routine's name is the
// difference.
const Alangu msg1385{"WARN: Ausganspunkt und Zielpunkt sind identisch. Strecke nicht sichtbar gesetzt in CReflectionsWalls.after_create_visibility_table_Receivers. Ausgangspunkt: %0s. Zielpunkt: %1s.",
                     "AVERT: Le point de départ et le point d'arrivée sont identiques. Trajet mis non visible dans CReflectionsWalls.after_create_visibility_table_Receivers. Point de départ: %0s. Point d'arrivée: %1s.",
                     "ATTENZIONE: Il punto di partenza e il punto d'arrivo sono identici. Tratta impostata non visibile in CReflectionsWalls.after_create_visibility_table_Receivers. Punto di partenza: %0s. Punto d'arrivo: %1s."};
// Receiver, reflector and the text of the exception. msg1360 names the two points of the path
// instead, so the first two arguments mean something else there.
const Alangu msg1386{"WARN: Bitte dem Entwickler melden. Exception bei Geländeschnitt-Erstellung aufgefangen in CReflectionsWalls.after_create_visibility_table_Receivers. Empfänger: %0s. Reflektor: %1s. Exception: %2s.",
                     "AVERT: Veuillez annoncer au développeur. Exception interceptée lors de la création de la coupe de terrain dans CReflectionsWalls.after_create_visibility_table_Receivers. Récepteur: %0s. Réflecteur: %1s. Exception: %2s.",
                     "ATTENZIONE: Si prega di segnalarlo allo sviluppatore. Eccezione intercettata durante la creazione della sezione del terreno in CReflectionsWalls.after_create_visibility_table_Receivers. Recettore: %0s. Riflettore: %1s. Eccezione: %2s."};
// The name is formatted in and the list of surfaces appended after it. The words in parentheses
// allow for a line source, whose discrete points share one line.
const Alangu msg1387{"Sichtbare Flächen für die Quelle (bzw. Diskretquellen von) %s: ",
                     "Surfaces visibles pour la source (resp. les sources discrètes de) %s: ",
                     "Superfici visibili per la sorgente (risp. le sorgenti discrete di) %s: "};
const Alangu msg1388{"Sichtbare Flächen für den Empfänger %s: ",
                     "Surfaces visibles pour le récepteur %s: ",
                     "Superfici visibili per il recettore %s: "};
// Headings of the three tables of visibility, msg1389 to msg1391: between surfaces, from the
// sources and from the receivers.
const Alangu msg1389{"Sichtbarkeitstabelle Flächen-Flächen",
                     "Table de visibilité surfaces-surfaces",
                     "Tabella di visibilità superfici-superfici"};
const Alangu msg1390{"Sichtbarkeitstabelle Quellen-Flächen",
                     "Table de visibilité sources-surfaces",
                     "Tabella di visibilità sorgenti-superfici"};
const Alangu msg1391{"Sichtbarkeitstabelle Empfänger-Flächen",
                     "Table de visibilité récepteurs-surfaces",
                     "Tabella di visibilità recettori-superfici"};
// The line for one surface in the table under msg1389, as msg1387 is for a source and msg1388 for
// a receiver.
const Alangu msg1392{"Sichtbare Flächen für die Fläche %s: ",
                     "Surfaces visibles pour la surface %s: ",
                     "Superfici visibili per la superficie %s: "};
// Replaces an empty list behind msg1387, msg1388 or msg1392.
const Alangu msg1393{"Keine sichtbaren Flächen.",
                     "Aucune surface visible.",
                     "Nessuna superficie visibile."};
const Alangu msg1394{"Reflexionsflächen erzeugen... ",
                     "Création des surfaces de réflexion... ",
                     "Creazione delle superfici di riflessione... "};
// The labels msg1395 to msg1403 fill 29 characters, so the numbers begin in column 30 in each
// language. The blanks are part of the template, and "%d" adds no padding of its own.
const Alangu msg1395{"Anzahl Empfänger:            %d",
                     "Nombre de récepteurs:        %d",
                     "Numero di recettori:         %d"};
const Alangu msg1396{"Anzahl Flächen:              %d",
                     "Nombre de surfaces:          %d",
                     "Numero di superfici:         %d"};
const Alangu msg1397{"Anzahl Gebäude:              %d",
                     "Nombre de bâtiments:         %d",
                     "Numero di edifici:           %d"};
const Alangu msg1398{"Anzahl Wände:                %d",
                     "Nombre de murs:              %d",
                     "Numero di pareti:            %d"};
const Alangu msg1399{"Anzahl Reflexionen:          %d",
                     "Nombre de réflexions:        %d",
                     "Numero di riflessioni:       %d"};
const Alangu msg1400{"Anzahl Quellen:              %d",
                     "Nombre de sources:           %d",
                     "Numero di sorgenti:          %d"};
// The French and Italian texts are the longest of the group and leave a single blank. A longer
// wording here would force wider labels in the other eight rows.
const Alangu msg1401{"Anzahl Diskretquellen:       %d",
                     "Nombre de sources discrètes: %d",
                     "Numero di sorgenti discrete: %d"};
const Alangu msg1402{"Anzahl Sichtverbindungen:    %d",
                     "Nombre de vues directes:     %d",
                     "Numero di viste dirette:     %d"};
// The order of reflection is a setting and not a count, though it stands in the same column as the
// numbers above.
const Alangu msg1403{"Reflexionsordnung:           %d",
                     "Ordre de réflexion:          %d",
                     "Ordine di riflessione:       %d"};
// The surface is given by its number and left out; the rest of the calculation continues without
// it.
const Alangu msg1404{"WARN: Die Reflexionsfläche %d ist zu klein und wird ignoriert.",
                     "AVERT: La surface de réflexion %d est trop petite et sera ignorée.",
                     "ATTENZIONE: La superficie di riflessione %d è troppo piccola e viene ignorata."};
// Five strings in order: what raised the exception, the level, two for the receiver and one for
// the source. The digits 0 to 4 are widths, so "Q7" at "%4s" is written behind two blanks. Numbers
// must be turned into text first, as "%s" refuses them.
const Alangu msg1405{"WARN: Raytracing Exception mit: %0s; Niveau: %1s; Rcv: %2s, %3s; Src: %4s.",
                     "AVERT: Exception de raytracing avec: %0s; niveau: %1s; Rcv: %2s, %3s; Src: %4s.",
                     "ATTENZIONE: Eccezione di raytracing con: %0s; livello: %1s; Rcv: %2s, %3s; Src: %4s."};
const Alangu msg1406{"Spiegelquellen erzeugen... ",
                     "Création des sources images... ",
                     "Creazione delle sorgenti immagine... "};

// Run summary and warning counters: labels 29 characters wide.
const Alangu msg1407{"Beendet:                     ",
                     "Terminé:                     ",
                     "Concluso:                    "};
// The labels of this group take no placeholder: the value is put behind them and begins in column
// 30, as in the list of msg1395.
const Alangu msg1408{"Zeit seit Programmstart:     ",
                     "Temps depuis le démarrage:   ",
                     "Tempo dall'avvio:            "};
const Alangu msg1409{"Empfänger:                   ",
                     "Récepteurs:                  ",
                     "Recettori:                   "};
// The German label needs 28 of the 29 characters and leaves one blank, which makes it the measure
// for the group. French and Italian shorten "linear" to fit.
const Alangu msg1410{"(Multiniveau-)Linienquellen: ",
                     "Sources lin. (multiniveaux): ",
                     "Sorgenti lin.(multilivello): "};
// The number of pairs, that is sources times receivers: 20 sources and 50 receivers make 1000.
const Alangu msg1411{"Quellen x Empfänger:         ",
                     "Sources x récepteurs:        ",
                     "Sorgenti x recettori:        "};
const Alangu msg1412{"Meteosituationen:            ",
                     "Situations météo:            ",
                     "Situazioni meteo:            "};
const Alangu msg1413{"Resultatblöcke:              ",
                     "Blocs de résultats:          ",
                     "Blocchi di risultati:        "};
// The warnings are counted in five groups, msg1414 to msg1418: files, buildings, ray tracing,
// walls and the rest. A new group needs a row here of the same width.
const Alangu msg1414{"Warnungen zu Dateien:        ",
                     "Avertissements fichiers:     ",
                     "Avvertimenti file:           "};
const Alangu msg1415{"Warnungen zu Gebäuden:       ",
                     "Avertissements bâtiments:    ",
                     "Avvertimenti edifici:        "};
const Alangu msg1416{"Warnungen zu Raytracing:     ",
                     "Avertissements raytracing:   ",
                     "Avvertimenti raytracing:     "};
const Alangu msg1417{"Warnungen zu Wänden:         ",
                     "Avertissements murs:         ",
                     "Avvertimenti pareti:         "};
// What belongs to none of the four groups above, so that the five figures together cover the
// warnings counted.
const Alangu msg1418{"Warnungen zu Anderem:        ",
                     "Avertissements autres:       ",
                     "Avvertimenti altro:          "};

// Ground relief near sources.
const Alangu msg1419{"Quelle ohne Bodenprofil im Nahbereich.",
                     "Source sans profil de terrain dans la zone proche.",
                     "Sorgente senza profilo del terreno nella zona vicina."};
// A label for the place where the slope stands. msg1424 is the message for the same forbidden
// value in the relief of a source, where the relief is left out.
const Alangu msg1420{"Steigung = 0 ist verboten in: ",
                     "Pente = 0 est interdite dans: ",
                     "Pendenza = 0 non è ammessa in: "};
const Alangu msg1421{"WARN: Bodentyp mit TYPE_ID = %d nicht gefunden.",
                     "AVERT: Type de terrain avec TYPE_ID = %d pas trouvé.",
                     "ATTENZIONE: Tipo di terreno con TYPE_ID = %d non trovato."};
// Lower bound for the type of relief: 0 is valid. A value outside costs the source its relief, not
// the run its end.
const Alangu msg1422{"WARN: CSrcGroundList.GetSourceRelief: Quellenrelief-Typ-ID = %d müsste >= 0 sein, Quellenrelief fällt weg.",
                     "AVERT: CSrcGroundList.GetSourceRelief: L'ID du type de relief de source = %d devrait être >= 0, le relief de source est omis.",
                     "ATTENZIONE: CSrcGroundList.GetSourceRelief: L'ID del tipo di rilievo della sorgente = %d dovrebbe essere >= 0, il rilievo della sorgente è omesso."};
// The value and then the greatest one allowed, which is itself valid. Both are integers, and a
// swap would turn the sentence round.
const Alangu msg1423{"WARN: CSrcGroundList.GetSourceRelief: Quellenrelief-Typ-ID = %d müsste <= %d sein, Quellenrelief fällt weg.",
                     "AVERT: CSrcGroundList.GetSourceRelief: L'ID du type de relief de source = %d devrait être <= %d, le relief de source est omis.",
                     "ATTENZIONE: CSrcGroundList.GetSourceRelief: L'ID del tipo di rilievo della sorgente = %d dovrebbe essere <= %d, il rilievo della sorgente è omesso."};
// The argument is the number of the relief and not the slope, which is 0 in this message.
const Alangu msg1424{"WARN: CSrcGroundList.GetSourceRelief: Quellenrelief-Flankensteigung = 0 ist verboten, Quellenrelief %d fällt weg.",
                     "AVERT: CSrcGroundList.GetSourceRelief: Une pente de flanc du relief de source = 0 est interdite, le relief de source %d est omis.",
                     "ATTENZIONE: CSrcGroundList.GetSourceRelief: Una pendenza del fianco del rilievo della sorgente = 0 non è ammessa, il rilievo della sorgente %d è omesso."};

// Lines of the title box (range checks, build switches): 53 characters wide (the Italian
// msg1425 52).
const Alangu msg1425{"|   Bereichsüberprüfung:    RANGECHECKS ON (R+)     |",
                     "|   Vérificat. du domaine:  RANGECHECKS ON (R+)     |",
                     "|   Controllo dell'area:    RANGECHECKS ON (R+)    |"};
// Lines of the title box for build switches. The switch is named in capitals and left
// untranslated; only the words in front are. The closing bar must stay in column 53.
const Alangu msg1426{"|   Überlaufprüfung:        OVERFLOWCHECKS ON (Q+)  |",
                     "|   Vérificat. dépassement: OVERFLOWCHECKS ON (Q+)  |",
                     "|   Controllo overflow:     OVERFLOWCHECKS ON (Q+)  |"};
const Alangu msg1427{"|   Ein-/Ausgabeprüfung:    IOCHECKS ON (I+)        |",
                     "|   Vérificat. E/S:         IOCHECKS ON (I+)        |",
                     "|   Controllo I/O:          IOCHECKS ON (I+)        |"};
const Alangu msg1428{"|   Zusicherungen:          ASSERTIONS ON (C+)      |",
                     "|   Assertions:             ASSERTIONS ON (C+)      |",
                     "|   Asserzioni:             ASSERTIONS ON (C+)      |"};
const Alangu msg1429{"|   Debug-Information:      DEBUGINFO ON (D+)       |",
                     "|   Information de débug:   DEBUGINFO ON (D+)       |",
                     "|   Informazione di debug:  DEBUGINFO ON (D+)       |"};
const Alangu msg1430{"|   Optimierung:            OPTIMIZATION OFF (O-)   |",
                     "|   Optimisation:           OPTIMIZATION OFF (O-)   |",
                     "|   Ottimizzazione:         OPTIMIZATION OFF (O-)   |"};
// Tells the user what a test build means for the results: they are not for expert reports. The
// other lines of the group describe technical switches.
const Alangu msg1431{"|   Testversion:            nicht für Gutachten     |",
                     "|   Version de test:        pas pour expertises     |",
                     "|   Versione di prova:      non per perizie         |"};
const Alangu msg1432{"|   Speicherprüfung:        MEMORYCHECKS ON         |",
                     "|   Vérificat. mémoire:     MEMORYCHECKS ON         |",
                     "|   Controllo memoria:      MEMORYCHECKS ON         |"};
// The counterpart of msg1425 for range checks that are off, so one of the two can always be shown.
const Alangu msg1433{"|   Bereichsüberprüfung:    RANGECHECKS OFF (R-)    |",
                     "|   Vérificat. du domaine:  RANGECHECKS OFF (R-)    |",
                     "|   Controllo dell'area:    RANGECHECKS OFF (R-)    |"};

// Syntax help: labels of 20 characters, so that values begin in column 21; continuation
// lines indented by 20 blanks, the mode lines by 30 with their "=" under the one of msg1445.
const Alangu msg1434{" Programm:          ",
                     " Programme:         ",
                     " Programma:         "};
// A sentence that runs on into msg1436. Each language breaks it at a different word: the German
// line ends after both kinds of source, the French and Italian after the first. The two rows must
// therefore be printed together and one after the other.
const Alangu msg1435{" Zweck:             Schallausbreitungsrechnung für Punkt- und Linienquellen",
                     " But:               Calculs de propagation de son pour des sources ponctuelles",
                     " Scopo:             Calcolo della propagazione del suono per sorgenti puntiformi"};
// The blanks put the continuation under the text of msg1435, which begins in column 21.
const Alangu msg1436{"                    mit und ohne Meteoeinfluss.",
                     "                    et linéaires avec et sans influence météo.",
                     "                    e lineari con e senza influenza meteo."};
// One of the labels msg1434 to msg1443 with a blank in front and 20 characters in all. The program
// info has the same words without that blank and one character wider.
const Alangu msg1437{" Versionsnummer:    ",
                     " Version:           ",
                     " Versione:          "};
const Alangu msg1438{" Versionsdatum:     ",
                     " Création:          ",
                     " Data:              "};
const Alangu msg1439{" Programmtyp:       ",
                     " Type:              ",
                     " Tipo:              "};
// Goes before the features of the processor, such as the lines that msg1015 and msg1016 complete.
const Alangu msg1440{" Prozessor mit:     ",
                     " Processeur avec:   ",
                     " Processore con:    "};
const Alangu msg1441{" Compiler:          ",
                     " Compilateur:       ",
                     " Compilatore:       "};
const Alangu msg1442{" Gleitkommazahlen:  ",
                     " Virgule flottante: ",
                     " Virgola flottante: "};
// The caption for the line that shows how the program is called; msg1444 is part of what stands
// there.
const Alangu msg1443{" Schreibweise:      ",
                     " Notation:          ",
                     " Notatione:         "};
// Begins with a blank because the name of the program comes before it. It stands for the two
// arguments, the module and the path of the project.
const Alangu msg1444{" Modul Projektpfad",
                     " Module chemin du projet",
                     " Module percorso del progetto"};
// The first of the modules, with the words that introduce the list. The "=" stands in column 31,
// and the lines that follow have 30 blanks to reach it.
const Alangu msg1445{"                    mit Modul = basic:   Basisberechnung",
                     "                    module    = basic:   calculs de base",
                     "                    modulo    = basic:   calcoli di base"};
// The names of the modules are typed by the user and are not translated; only the explanation
// behind them is.
const Alangu msg1446{"                              = meteo:   Meteokorrektur",
                     "                              = meteo:   correction météo",
                     "                              = meteo:   correzione meteo"};
const Alangu msg1447{"                              = forest:  Zusatz Reflexionen Wald und Fels",
                     "                              = forest:  suppl. réflexions forêt & falaise",
                     "                              = forest:  con riflessioni da boschi e rocce"};
const Alangu msg1448{"                              = reflect: Zusatz Reflexionen an Bauten",
                     "                              = reflect: suppl. réflexions aux objects",
                     "                              = reflect: con riflessioni da oggetti"};
// The four letters are the initials of the modules in the lines above: basic, meteo, forest and
// reflect. "bf", for instance, asks for the basic calculation with reflections at forest and rock.
const Alangu msg1449{"                              = oder eine Kombination der Zeichen 'bmfr'",
                     "                              = ou une combinaison des caractères 'bmfr'",
                     "                              = o una combinazione dei caratteri 'bmfr'"};

// Program-info text (labels of 21 characters, values in column 22), command-line errors.
const Alangu msg1450{"Gestartet:           ",
                     "Commencé:            ",
                     "Iniziato:            "};
// A version is followed by msg1452 and a date on the same line.
const Alangu msg1451{"Version Rechenkern:  ",
                     "Version du logiciel: ",
                     "Versione kernel:     "};
// Blanks on both sides, since it joins the version to its date.
const Alangu msg1452{" vom ",
                     " daté ",
                     " del "};
// The wording of msg1439 for another layout: no blank in front and 21 characters instead of 20.
// Using one in place of the other would shift the value.
const Alangu msg1453{"Programmtyp:         ",
                     "Type de programme:   ",
                     "Tipo di programma:   "};
const Alangu msg1454{"Prozessor mit:       ",
                     "Processeur avec:     ",
                     "Processore con:      "};
const Alangu msg1455{"Compiler:            ",
                     "Compilateur:         ",
                     "Compilatore:         "};
// The same words as msg1407, but cut to 21 characters for the program info, where the run summary
// uses 29.
const Alangu msg1456{"Beendet:             ",
                     "Terminé:             ",
                     "Concluso:            "};
// The time the run took, beside its start in msg1450 and its end in msg1456.
const Alangu msg1457{"Laufzeit:            ",
                     "Durée du calcul:     ",
                     "Durata del calcolo:  "};
const Alangu msg1458{"Empfänger:           ",
                     "Récepteurs:          ",
                     "Recettori:           "};
// In the run summary the sources have the longer label msg1410, which also mentions the levels of
// a source.
const Alangu msg1459{"Quellen:             ",
                     "Sources:             ",
                     "Sorgenti:            "};
const Alangu msg1460{"Meteosituationen:    ",
                     "Situations météo:    ",
                     "Situazioni meteo:    "};
const Alangu msg1461{"Parameterdatei:      ",
                     "Fichier paramètres:  ",
                     "File dei parametri:  "};
const Alangu msg1462{"Gleitkommazahlen:    ",
                     "Virgule flottante:   ",
                     "Virgola flottante:   "};
const Alangu msg1463{"Projektdatei:        ",
                     "Fichier de projet:   ",
                     "File del progetto:   "};
// The French label fills 20 characters and has the one blank that must remain, so it is the
// longest the column allows.
const Alangu msg1464{"Resultatdatei:       ",
                     "Fichier de résultat: ",
                     "File dei risultati:  "};
const Alangu msg1465{"Arbeitsmodus:        ",
                     "Mode de travail:     ",
                     "Modalità di lavoro:  "};
// Three rows cover the errors of the command line: a wrong number of parameters here, a parameter
// that is not known in msg1467, and a right number with wrong contents in msg1468.
const Alangu msg1466{"Abbruch. Falsche Parameteranzahl.",
                     "Abandon. Le nombre de paramètres est incorrect.",
                     "Interruzione. Il numero di parametri è errato."};
// The parameter that was not understood is appended as it was typed. It has no abort word, unlike
// its two neighbours.
const Alangu msg1467{"Unbekannter Parameter in der Kommandozeile: ",
                     "Paramètre inconnu dans la ligne de commande: ",
                     "Parametro sconosciuto nella riga di comando: "};
// Says expressly that the number was right, so that the user looks at the spelling and not for a
// missing parameter.
const Alangu msg1468{"Abbruch. Richtige Parameteranzahl, falsche Inhalte.",
                     "Abandon. Nombre de paramètres juste, mais valeurs fausses.",
                     "Interruzione. Numero di parametri corretto ma valori errati."};

// Meteorology, receivers, reflection areas, no sources or no receivers.
const Alangu msg1469{"WARN: Die Reflexionsfläche %d verläuft ganz unter dem Boden.",
                     "AVERT: La surface de réflexion %d se trouve entièrement sous le sol.",
                     "ATTENZIONE: La superficie di riflessione %d si trova interamente sotto il suolo."};
// The height found in the profile, the height set by the parameter, and the profile. Both heights
// have two decimals, so a difference below half a centimetre may not show in the line.
const Alangu msg1470{"Die Maximalhöhe des Meteo-Absolutprofils (%0.2f) weicht vom Parameter 'LinLogProfilesHeight' (%0.2f) ab. Profil: %s.",
                     "La hauteur maximale du profil météo absolu (%0.2f) diffère du paramètre 'LinLogProfilesHeight' (%0.2f). Profil: %s.",
                     "L'altezza massima del profilo meteo assoluto (%0.2f) differisce dal parametro 'LinLogProfilesHeight' (%0.2f). Profilo: %s."};
// Names the source of the areas and takes the file behind it; msg1507 is the same for an ESRI
// grid.
const Alangu msg1471{"Eingelesen: Primärflächen aus binärer Rasterdatei: ",
                     "Lu: surfaces primaires du fichier raster binaire: ",
                     "Letto: superfici primarie dal file raster binario: "};
const Alangu msg1472{"WARN: Fehler beim Einlesen des Meteo-Absolutprofils aus Datei: ",
                     "AVERT: Erreur en lisant le profil météo absolu du fichier: ",
                     "ATTENZIONE: Errore nel leggere il profilo meteo assoluto dal file: "};
// Gives the line and the file but not the field, so the user has to look through the whole line.
const Alangu msg1473{"WARN: Ein Datenfeld (in Zeile = %d) konnte nicht umgewandelt werden. Datei: %s.",
                     "AVERT: Un champ de données (à la ligne = %d) n'a pas pu être converti. Fichier: %s.",
                     "ATTENZIONE: Un campo di dati (alla riga = %d) non ha potuto essere convertito. File: %s."};
// The field is optional: its absence brings a warning, where a field that is needed leads to
// msg1155 or msg1155a.
const Alangu msg1474{"WARN: Das fakultative Feld '%s' fehlt in Datei: %s.",
                     "AVERT: Le champ facultatif '%s' manque dans le fichier: %s.",
                     "ATTENZIONE: Il campo facoltativo '%s' manca nel file: %s."};
// The number is passed as a string, because it is the invalid entry just as it stands in the file.
// A "%d" would refuse that text with EConvertError, and the message about the bad entry would
// itself fail.
const Alangu msg1475{"Das Feld TYPE_ID enthielt eine ungültige Nummer (%s) in der Datei: %s.",
                     "Le champ TYPE_ID contenait un numéro non valable (%s) dans le fichier: %s.",
                     "Il campo TYPE_ID conteneva un numero non valido (%s) nel file: %s."};
// The path of the file is derived from the field, so an empty field leaves no place to write to.
// The file is left out and the run goes on.
const Alangu msg1476{"WARN: Das Feld 'Meteolink' ist leer. Daraus konnte kein Pfad für die 1m-Luftdämpfungsdatei erzeugt werden. Keine Datei erzeugt.",
                     "AVERT: Le champ 'Meteolink' est vide. Aucun chemin pour le fichier d'absorption atmosphérique de 1m n'a pu en être déduit. Aucun fichier créé.",
                     "ATTENZIONE: Il campo 'Meteolink' è vuoto. Non è stato possibile derivarne un percorso per il file d'assorbimento atmosferico di 1m. Nessun file creato."};
// An absolute profile brings its own temperature, humidity and heights, so values for them in the
// link file would contradict it. The argument is the profile.
const Alangu msg1477{"Alle Felder TEMP, RF, und H in der Meteolinkdatei müssen leer sein zum Absolutprofil: %s.",
                     "Tous les champs TEMP, RF et H du fichier des liens météo doivent être vides pour le profil absolu: %s.",
                     "Tutti i campi TEMP, RF e H del file dei link meteo devono essere vuoti per il profilo assoluto: %s."};
// A line of the 53 character box for either lack. msg1488 and msg1489 are the messages that say
// which of the two it was and abort the run.
const Alangu msg1478{"|   Keine Quellen oder keine Empfänger gefunden.    |",
                     "|   Aucune source ou aucun récepteur trouvé.        |",
                     "|   Nessuna sorgente o nessun recettore trovato.    |"};
// The number is the amount of the lift and not the new height, which is fixed at 1 mm.
const Alangu msg1479{"WARN: Der Empfangspunkt %s wird um %f m angehoben auf 1 mm.",
                     "AVERT: Le point d'immission %s est rehaussé de %f m à 1 mm.",
                     "ATTENZIONE: Il punto d'immissione %s viene innalzato di %f m a 1 mm."};
// The sum over one file, with the count before the name; the single points are reported with
// msg1158.
const Alangu msg1480{"Die Mindesthöhe von 1 mm wurde bei %d Empfangspunkten unterschritten. Datei: %s.",
                     "La hauteur minimale de 1 mm n'a pas été atteinte pour %d points d'immission. Fichier: %s.",
                     "L'altezza minima di 1 mm non è stata raggiunta per %d punti d'immissione. File: %s."};
// Names the units the file must have. A file in degrees Celsius or hectopascal has numbers of a
// quite different size, and that is what the test for plausible values can detect.
const Alangu msg1481{"Das Absolutprofil soll Werte in Kelvin, Prozent und Pascal enthalten. Nicht plausible Werte in der Datei: ",
                     "Le profil absolu doit contenir des valeurs en Kelvin, pour cent et Pascal. Valeurs non plausibles dans le fichier: ",
                     "Il profilo assoluto deve contenere valori in Kelvin, percento e Pascal. Valori non plausibili nel file: "};
// The receivers' form of msg1062 and msg1086: a bad entry in DK_HABS leads to a relative height in
// all three.
const Alangu msg1482{"WARN: Ungültige Angabe in DK_HABS, relative Höhe angenommen. Empfänger: %0s, Datei: %1s.",
                     "AVERT: Indication non valable dans DK_HABS, hauteur relative admise. Récepteur: %0s, fichier: %1s.",
                     "ATTENZIONE: Indicazione non valida in DK_HABS, assunta altezza relativa. Recettore: %0s, file: %1s."};
const Alangu msg1483{"WARN: Der Empfangspunkt %s liegt innerhalb eines Gebäudes.",
                     "AVERT: Le point d'immission %s se trouve à l'intérieur d'un bâtiment.",
                     "ATTENZIONE: Il punto d'immissione %s si trova all'interno di un edificio."};
// Five arguments: the profile, the index of the ground, the index of the angle, the gradients set
// to zero and the total. The last two are joined by "von": 12 and 40 mean that 12 of 40 were
// changed.
const Alangu msg1484{"Standardprofil wirkt förderlich. Veränderung des Meteoprofils %s von hinderlich in neutral. Bei Bodenindex %d und Winkelindex %d werden %d Gradienten von %d auf null gesetzt.",
                     "Le profil standard est favorable. Modification du profil météo %s de défavorable en neutre. Pour l'indice de terrain %d et l'indice d'angle %d, %d gradients sur %d sont mis à zéro.",
                     "Il profilo standard è favorevole. Modifica del profilo meteo %s da sfavorevole a neutro. Per l'indice di terreno %d e l'indice d'angolo %d, %d gradienti su %d vengono posti a zero."};
// The opposite case to msg1484: the standard profile is unfavourable and favourable gradients are
// set to zero. The order of the arguments is the same, so a caller can choose between the two rows
// and leave its list alone.
const Alangu msg1485{"Standardprofil wirkt hinderlich. Veränderung des Meteoprofils %s von förderlich in neutral. Bei Bodenindex %d und Winkelindex %d werden %d Gradienten von %d auf null gesetzt.",
                     "Le profil standard est défavorable. Modification du profil météo %s de favorable en neutre. Pour l'indice de terrain %d et l'indice d'angle %d, %d gradients sur %d sont mis à zéro.",
                     "Il profilo standard è sfavorevole. Modifica del profilo meteo %s da favorevole a neutro. Per l'indice di terreno %d e l'indice d'angolo %d, %d gradienti su %d vengono posti a zero."};
// Ties the odd result to its cause, MeteoModify = 2, so that it is not taken for an error in the
// profile. The letter in brackets is the name of the case.
const Alangu msg1486{"WARN: Das Standardprofil wurde als hinderlich eingeschätzt. Der Strahl wird aber nach unten abgelenkt. Dieser Fall (g) ist eine Folge von MeteoModify = 2.",
                     "AVERT: Le profil standard a été estimé défavorable. Le rayon est pourtant dévié vers le bas. Ce cas (g) est une conséquence de MeteoModify = 2.",
                     "ATTENZIONE: Il profilo standard è stato valutato sfavorevole. Il raggio viene però deviato verso il basso. Questo caso (g) è una conseguenza di MeteoModify = 2."};
// The third outcome beside msg1484 and msg1485, so that each profile can have its line whether it
// was changed or not.
const Alangu msg1487{"Das Meteoprofil %s wurde nicht verändert.",
                     "Le profil météo %s n'a pas été modifié.",
                     "Il profilo meteo %s non è stato modificato."};
// The number is fixed in the text, as this message exists for 0 only.
const Alangu msg1488{"Abbruch. Anzahl Quellen = 0.",
                     "Abandon. Nombre de sources = 0.",
                     "Interruzione. Numero di sorgenti = 0."};
const Alangu msg1489{"Abbruch. Anzahl Empfänger = 0.",
                     "Abandon. Nombre de récepteurs = 0.",
                     "Interruzione. Numero di recettori = 0."};

// Conversions between the coordinate frames LV03 and LV95.
const Alangu msg1490{"WARN: %d Primärflächenpunkte wurden umgerechnet von LV03 nach LV95. Abweichungen bis 1.5 m.",
                     "AVERT: %d points de surfaces primaires ont été convertis de MN03 en MN95. Ecarts jusqu'à 1.5 m.",
                     "ATTENZIONE: %d punti di superfici primarie sono stati convertiti da MN03 a MN95. Scostamenti fino a 1.5 m."};
// The ten rows msg1490 to msg1499 come in pairs: the even number is for LV03 to LV95 and the odd
// one for the way back. The pairs are primary areas, buildings, walls, sources and receivers. The
// deviation of 1.5 m is part of each text.
const Alangu msg1491{"WARN: %d Primärflächenpunkte wurden umgerechnet von LV95 nach LV03. Abweichungen bis 1.5 m.",
                     "AVERT: %d points de surfaces primaires ont été convertis de MN95 en MN03. Ecarts jusqu'à 1.5 m.",
                     "ATTENZIONE: %d punti di superfici primarie sono stati convertiti da MN95 a MN03. Scostamenti fino a 1.5 m."};
// Counts points and not buildings: a building with four corners adds 4 to the number.
const Alangu msg1492{"WARN: %d Punkte von Gebäuden wurden umgerechnet von LV03 nach LV95. Abweichungen bis 1.5 m.",
                     "AVERT: %d points de bâtiments ont été convertis de MN03 en MN95. Ecarts jusqu'à 1.5 m.",
                     "ATTENZIONE: %d punti di edifici sono stati convertiti da MN03 a MN95. Scostamenti fino a 1.5 m."};
const Alangu msg1493{"WARN: %d Punkte von Gebäuden wurden umgerechnet von LV95 nach LV03. Abweichungen bis 1.5 m.",
                     "AVERT: %d points de bâtiments ont été convertis de MN95 en MN03. Ecarts jusqu'à 1.5 m.",
                     "ATTENZIONE: %d punti di edifici sono stati convertiti da MN95 a MN03. Scostamenti fino a 1.5 m."};
const Alangu msg1494{"WARN: %d Punkte von Wänden wurden umgerechnet von LV03 nach LV95. Abweichungen bis 1.5 m.",
                     "AVERT: %d points de murs ont été convertis de MN03 en MN95. Ecarts jusqu'à 1.5 m.",
                     "ATTENZIONE: %d punti di pareti sono stati convertiti da MN03 a MN95. Scostamenti fino a 1.5 m."};
const Alangu msg1495{"WARN: %d Punkte von Wänden wurden umgerechnet von LV95 nach LV03. Abweichungen bis 1.5 m.",
                     "AVERT: %d points de murs ont été convertis de MN95 en MN03. Ecarts jusqu'à 1.5 m.",
                     "ATTENZIONE: %d punti di pareti sono stati convertiti da MN95 a MN03. Scostamenti fino a 1.5 m."};
// Points of sources are counted, so one line source can contribute many.
const Alangu msg1496{"WARN: %d Punkte von Quellen wurden umgerechnet von LV03 nach LV95. Abweichungen bis 1.5 m.",
                     "AVERT: %d points de sources ont été convertis de MN03 en MN95. Ecarts jusqu'à 1.5 m.",
                     "ATTENZIONE: %d punti di sorgenti sono stati convertiti da MN03 a MN95. Scostamenti fino a 1.5 m."};
const Alangu msg1497{"WARN: %d Punkte von Quellen wurden umgerechnet von LV95 nach LV03. Abweichungen bis 1.5 m.",
                     "AVERT: %d points de sources ont été convertis de MN95 en MN03. Ecarts jusqu'à 1.5 m.",
                     "ATTENZIONE: %d punti di sorgenti sono stati convertiti da MN95 a MN03. Scostamenti fino a 1.5 m."};
// Here the unit counted is the receiver itself, since a receiver has a single point.
const Alangu msg1498{"WARN: %d Empfangspunkte wurden umgerechnet von LV03 nach LV95. Abweichungen bis 1.5 m.",
                     "AVERT: %d points d'immission ont été convertis de MN03 en MN95. Ecarts jusqu'à 1.5 m.",
                     "ATTENZIONE: %d punti d'immissione sono stati convertiti da MN03 a MN95. Scostamenti fino a 1.5 m."};
const Alangu msg1499{"WARN: %d Empfangspunkte wurden umgerechnet von LV95 nach LV03. Abweichungen bis 1.5 m.",
                     "AVERT: %d points d'immission ont été convertis de MN95 en MN03. Ecarts jusqu'à 1.5 m.",
                     "ATTENZIONE: %d punti d'immissione sono stati convertiti da MN95 a MN03. Scostamenti fino a 1.5 m."};

// Later rows: step captions, keywords, sloped building areas, ground types, ESRI grids,
// cell sizes, doubled parameters, reflection segments, sound paths through openings.
const Alangu msg1500{"Schritte:",
                     "Etapes:",
                     "Passi:"};
// The keyword and then the file. The keyword belongs to the file's format, so it comes in as an
// argument and is the same in each language.
const Alangu msg1501{"WARN: Schlüsselwort '%s' erwartet in der Datei: %s.",
                     "AVERT: Mot-clé '%s' attendu dans le fichier: %s.",
                     "ATTENZIONE: Parola chiave '%s' attesa nel file: %s."};
// A failure to read the file as a whole; msg1510 is for a single area whose building does not
// exist.
const Alangu msg1502{"Problem, die Datei mit den geneigten Gebäudeflächen zu lesen.",
                     "Problème en lisant le fichier des surfaces inclinées des bâtiments.",
                     "Problema nel leggere il file delle superfici inclinate degli edifici."};
// 10000 itself is still allowed. The argument shows the value found.
const Alangu msg1503{"Bodendefinitionen: Type_ID > 10000 ist nicht erlaubt. Wert = %d.",
                     "Définitions du terrain: Type_ID > 10000 n'est pas admis. Valeur = %d.",
                     "Definizioni del terreno: Type_ID > 10000 non è ammesso. Valore = %d."};
// The number was read properly, but no ground definition has it; an entry that is no number at all
// belongs to msg1475.
const Alangu msg1504{"Undefinierter Bodentyp: Type_ID = %d gefunden in der Datei: %s",
                     "Type de terrain indéfini: Type_ID = %d trouvé dans le fichier: %s",
                     "Tipo di terreno indefinito: Type_ID = %d trovato nel file: %s"};
// The file ended too early for its size. How many values are missing is not said.
const Alangu msg1505{"Weniger Bodentypen-Datenwerte als erwartet in der Primärflächen ESRI grid Datei: %s",
                     "Moins de valeurs de types de terrain qu'attendu dans le fichier ESRI grid des surfaces primaires: %s",
                     "Meno valori di tipi di terreno del previsto nel file ESRI grid delle superfici primarie: %s"};
// The ESRI counterpart of msg1130, with the same blank at the end, so that the caller can treat
// both alike.
const Alangu msg1506{"Aus ESRI Grid Datei eingelesen. ",
                     "Lu du fichier ESRI Grid. ",
                     "Letto dal file ESRI Grid. "};
const Alangu msg1507{"Eingelesen: Primärflächen aus ESRI Grid Datei: ",
                     "Lu: surfaces primaires du fichier ESRI Grid: ",
                     "Letto: superfici primarie dal file ESRI Grid: "};
// The value of the parameter first and then the cell size of the file. With 10 and 5 the text says
// that 10.00 m is replaced by 5.00 m, so a swap would turn the statement round.
const Alangu msg1508{"Der Parameter 'TerrainTypeGrid' (=%.2f m) wird unwirksam. Er wird intern durch den 'cellsize' (=%.2f m) Wert der ESRI grid Primärflächendatei überschrieben.",
                     "Le paramètre 'TerrainTypeGrid' (=%.2f m) devient inactif. Il est remplacé en interne par la valeur 'cellsize' (=%.2f m) du fichier ESRI grid des surfaces primaires.",
                     "Il parametro 'TerrainTypeGrid' (=%.2f m) diventa inefficace. Viene sostituito internamente dal valore 'cellsize' (=%.2f m) del file ESRI grid delle superfici primarie."};
const Alangu msg1509{"Geneigte Gebäudeflächen eingelesen.",
                     "Surfaces inclinées de bâtiments lues.",
                     "Superfici inclinate di edifici lette."};
// A sloped area depends on a building; without one there is nothing it could be the roof or side
// of. The area's name is appended.
const Alangu msg1510{"WARN: Geneigte Gebäudefläche ohne zugehöriges Gebäude: ",
                     "AVERT: Surface inclinée de bâtiment sans bâtiment correspondant: ",
                     "ATTENZIONE: Superficie inclinata di edificio senza edificio corrispondente: "};
// This mode needs the polygons themselves, and without the file it cannot work; the path looked
// for is appended.
const Alangu msg1511{"Im forest Modus muss die Bodenbedeckungs-Polygonedatei existieren: ",
                     "En mode forest, le fichier des polygones de couverture du sol doit exister: ",
                     "Nella modalità forest il file dei poligoni della copertura del suolo deve esistere: "};
// The three rows msg1512 to msg1514 guard the state of the list of ground types. Reducing it
// renumbers or removes entries, so a second reduction would work on a list that no longer fits the
// first.
const Alangu msg1512{"Die verkleinerte Bodentypenliste darf nicht ein zweites Mal reduziert werden.",
                     "La liste réduite des types de terrain ne doit pas être réduite une seconde fois.",
                     "La lista ridotta dei tipi di terreno non può essere ridotta una seconda volta."};
// For steps that need each defined type; it must come before the reduction of the list.
const Alangu msg1513{"Die Bodentypenliste ist verkürzt. Sie muss vollständig sein.",
                     "La liste des types de terrain est raccourcie. Elle doit être complète.",
                     "La lista dei tipi di terreno è accorciata. Deve essere completa."};
// The opposite of msg1513: this step wants the reduced list, so it must come after the reduction.
const Alangu msg1514{"Die Bodentypenliste ist vollständig. Sie muss verkürzt sein.",
                     "La liste des types de terrain est complète. Elle doit être raccourcie.",
                     "La lista dei tipi di terreno è completa. Deve essere accorciata."};
// The cell size of the grid and the resolution of the map, both with two decimals. The two rasters
// would otherwise not cover each other cell by cell.
const Alangu msg1515{"Die Zellgrösse des ESRI grid (%0.2f m) weicht von der Auflösung der Karte (%0.2f m) ab.",
                     "La taille des cellules de l'ESRI grid (%0.2f m) diffère de la résolution de la carte (%0.2f m).",
                     "La dimensione delle celle dell'ESRI grid (%0.2f m) differisce dalla risoluzione della carta (%0.2f m)."};
// Name, number of points and file. An upper edge below the lower one leaves an obstacle no height
// at that point, hence the doubt about its effect.
const Alangu msg1516{"WARN: Das Objekt %s hat eventuell nicht die erwartete Wirkung. Denn bei %d Punkten liegt die Oberkante tiefer als die Unterkante. Datei: %s",
                     "AVERT: L'objet %s n'a peut-être pas l'effet attendu. Car pour %d points, le bord supérieur se trouve plus bas que le bord inférieur. Fichier: %s",
                     "ATTENZIONE: L'oggetto %s forse non ha l'effetto atteso. Perché per %d punti il bordo superiore si trova più in basso del bordo inferiore. File: %s"};
const Alangu msg1517{"Totale Anzahl relevante Felsreflexionen: ",
                     "Nombre total de réflexions pertinentes aux roches: ",
                     "Numero totale di riflessioni rilevanti dalle rocce: "};
const Alangu msg1518{"Totale Anzahl relevante Waldreflexionen: ",
                     "Nombre total de réflexions pertinentes à la forêt: ",
                     "Numero totale di riflessioni rilevanti dal bosco: "};
// Names one doubled parameter, though there may be more, so after it is mended the message can
// appear again with the next one.
const Alangu msg1519{"Abbruch. Mindestens dieser Parameter kommt mehr als einmal vor: ",
                     "Abandon. Au moins ce paramètre apparaît plus d'une fois: ",
                     "Interruzione. Almeno questo parametro compare più di una volta: "};
const Alangu msg1520{"Reflexionssegmente werden erzeugt.",
                     "Les segments de réflexion sont créés.",
                     "I segmenti di riflessione vengono creati."};
// The outcome of a search, not an error: without a path through an opening the sound has to go
// over or round the obstacles.
const Alangu msg1521{"Kein Schallpfad durch Öffnungen gefunden.",
                     "Aucun chemin acoustique par les ouvertures trouvé.",
                     "Nessun percorso sonoro attraverso le aperture trovato."};
// The least value is three times another parameter and is not worked out in the text: with
// ReflSpacingInkohaerent at 2 the user must enter 6 or more.
const Alangu msg1522{"Der Parameter ReflMaxWallSegmentHoriz ist zu klein. Er muss mindestens 3 x ReflSpacingInkohaerent gross sein.",
                     "Le paramètre ReflMaxWallSegmentHoriz est trop petit. Il doit valoir au moins 3 x ReflSpacingInkohaerent.",
                     "Il parametro ReflMaxWallSegmentHoriz è troppo piccolo. Deve valere almeno 3 x ReflSpacingInkohaerent."};
// The same rule for the vertical size of a segment. It is checked apart from the horizontal one,
// so each has its own message.
const Alangu msg1523{"Der Parameter ReflMaxWallSegmentVert ist zu klein. Er muss mindestens 3 x ReflSpacingInkohaerent gross sein.",
                     "Le paramètre ReflMaxWallSegmentVert est trop petit. Il doit valoir au moins 3 x ReflSpacingInkohaerent.",
                     "Il parametro ReflMaxWallSegmentVert è troppo piccolo. Deve valere almeno 3 x ReflSpacingInkohaerent."};
// One of three captions that tell how the sound gets past the obstacles: through openings, over
// them (msg1525) or through them (msg1526).
const Alangu msg1524{"Schallpfad durch Öffnungen",
                     "Chemin acoustique par les ouvertures",
                     "Percorso sonoro attraverso le aperture"};
const Alangu msg1525{"Schallpfad über die Hindernisse",
                     "Chemin acoustique par-dessus les obstacles",
                     "Percorso sonoro sopra gli ostacoli"};
// Through the material of the obstacles and not through an opening, which is msg1524.
const Alangu msg1526{"Schallpfad durch Hindernisse",
                     "Chemin acoustique à travers les obstacles",
                     "Percorso sonoro attraverso gli ostacoli"};
// Explains why there is no sideways effect in the result: a direct way through an opening was
// found, so a detour round the obstacle no longer counts.
const Alangu msg1527{"Seitliche Hinderniswirkung wurde unterbunden. Es wurde ein Direktpfad durch eine Öffnung gefunden.",
                     "L'effet latéral des obstacles a été supprimé. Un chemin direct par une ouverture a été trouvé.",
                     "L'effetto laterale degli ostacoli è stato soppresso. È stato trovato un percorso diretto attraverso un'apertura."};

// Lists the rows by name for checks over the whole table and for the message dump. Nothing ties a
// definition above to its line in this list: a row that is left out still works in the programs,
// but neither the checks nor the dump will see it. A name and its address stand side by side and
// have to be changed together.
const std::vector<MsgRow>& LanguageCommonRows()
{
    // Built at the first call and kept until the end of the program; the language makes this first
    // construction safe for several threads. It holds addresses and not copies, so a check sees
    // the very rows that the programs use. The texts behind the addresses are complete only after
    // static initialisation, so a call from another unit's static initialiser could meet rows not
    // yet built.
    static const std::vector<MsgRow> rows{
        {"msgParams", &msgParams},
        {"msgFilePath", &msgFilePath},
        {"msgStopped", &msgStopped},
        {"msgLoading", &msgLoading},
        {"msgHasBeenRead", &msgHasBeenRead},
        {"msgReadErr", &msgReadErr},
        {"msgWriteErr", &msgWriteErr},
        {"msgCalcs", &msgCalcs},
        {"msgRcv", &msgRcv},
        {"msgReceiver", &msgReceiver},
        {"msgParamLacks", &msgParamLacks},
        {"msgParamFcreated", &msgParamFcreated},
        {"msgErrInProc", &msgErrInProc},
        {"msgIntExpected", &msgIntExpected},
        {"msgNumberExpected", &msgNumberExpected},
        {"msgNotFound", &msgNotFound},
        {"msgFileNotFound", &msgFileNotFound},
        {"msgFreq", &msgFreq},
        {"msgFreqs", &msgFreqs},
        {"msgFreqHz", &msgFreqHz},
        {"msgPolygon", &msgPolygon},
        {"msgExpected", &msgExpected},
        {"msgElements", &msgElements},
        {"msgIsEmpty", &msgIsEmpty},
        {"msgExact", &msgExact},
        {"msgRecordsRead", &msgRecordsRead},
        {"msg0recordsFound", &msg0recordsFound},
        {"msgOR", &msgOR},
        {"msgSourceFile", &msgSourceFile},
        {"msgGapFile", &msgGapFile},
        {"msgSurfaceFile", &msgSurfaceFile},
        {"msgAbsorbFile", &msgAbsorbFile},
        {"msgBridgeFile", &msgBridgeFile},
        {"msgBridge", &msgBridge},
        {"msgTunnelFile", &msgTunnelFile},
        {"msgTunnel", &msgTunnel},
        {"msgRight", &msgRight},
        {"msgLeft", &msgLeft},
        {"msgSource", &msgSource},
        {"msgAngle", &msgAngle},
        {"msgGround", &msgGround},
        {"msgDefault", &msgDefault},
        {"msgCalcResults", &msgCalcResults},
        {"msgReflector", &msgReflector},
        {"msgReflForest", &msgReflForest},
        {"msgReflRock", &msgReflRock},
        {"msgDirectView", &msgDirectView},
        {"msgReceiverR", &msgReceiverR},
        {"msgReceiverF", &msgReceiverF},
        {"msgAttenuationDB", &msgAttenuationDB},
        {"msgDay", &msgDay},
        {"msgDays", &msgDays},
        {"msgHour", &msgHour},
        {"msgHours", &msgHours},
        {"msgMinute", &msgMinute},
        {"msgMinutes", &msgMinutes},
        {"msgSecond", &msgSecond},
        {"msgSeconds", &msgSeconds},
        {"msgRay", &msgRay},
        {"msgIteration", &msgIteration},
        {"msgSurface", &msgSurface},
        {"msgCalcIncohe", &msgCalcIncohe},
        {"msgCalcCoherent", &msgCalcCoherent},
        {"msgBegin", &msgBegin},
        {"msgEnd", &msgEnd},
        {"msgDone", &msgDone},
        {"msgConsole", &msgConsole},
        {"msgNotSupported", &msgNotSupported},
        {"msgUnknownBuildTool", &msgUnknownBuildTool},
        {"msgDoublePrec", &msgDoublePrec},
        {"msgSinglePrec", &msgSinglePrec},
        {"msgObstacle", &msgObstacle},
        {"msgBuild", &msgBuild},
        {"msgWall", &msgWall},
        {"msgDetail", &msgDetail},
        {"msgOverview", &msgOverview},
        {"msgComment", &msgComment},
        {"msgBadErrReading", &msgBadErrReading},
        {"msgYes", &msgYes},
        {"msgNo", &msgNo},
        {"msgCancel", &msgCancel},
        {"msgYesAll", &msgYesAll},
        {"msgOK", &msgOK},
        {"msgError", &msgError},
        {"msgSuccess", &msgSuccess},
        {"msgNotExist", &msgNotExist},
        {"msgAskOverwrite", &msgAskOverwrite},
        {"msgAskDelAll", &msgAskDelAll},
        {"msgCreateSubDir", &msgCreateSubDir},
        {"msgDir", &msgDir},
        {"msgLV95", &msgLV95},
        {"msgLV03", &msgLV03},
        {"msgRelief", &msgRelief},
        {"msgWARN", &msgWARN},
        {"msgTrees", &msgTrees},
        {"msgForestRefl", &msgForestRefl},
        {"msgRockRefl", &msgRockRefl},
        {"msgDirectSound", &msgDirectSound},
        {"msg0000", &msg0000},
        {"msg0001", &msg0001},
        {"msg1000", &msg1000},
        {"msg1001", &msg1001},
        {"msg1002", &msg1002},
        {"msg1003", &msg1003},
        {"msg1004", &msg1004},
        {"msg1005", &msg1005},
        {"msg1006", &msg1006},
        {"msg1007", &msg1007},
        {"msg1008", &msg1008},
        {"msg1009", &msg1009},
        {"msg1010", &msg1010},
        {"msg1011", &msg1011},
        {"msg1012", &msg1012},
        {"msg1013", &msg1013},
        {"msg1014", &msg1014},
        {"msg1015", &msg1015},
        {"msg1016", &msg1016},
        {"msg1017", &msg1017},
        {"msg1018", &msg1018},
        {"msg1019", &msg1019},
        {"msg1020", &msg1020},
        {"msg1021", &msg1021},
        {"msg1022", &msg1022},
        {"msg1023", &msg1023},
        {"msg1024", &msg1024},
        {"msg1025", &msg1025},
        {"msg1026", &msg1026},
        {"msg1027", &msg1027},
        {"msg1028", &msg1028},
        {"msg1029", &msg1029},
        {"msg1030", &msg1030},
        {"msg1031", &msg1031},
        {"msg1032", &msg1032},
        {"msg1033", &msg1033},
        {"msg1034", &msg1034},
        {"msg1035", &msg1035},
        {"msg1036", &msg1036},
        {"msg1037", &msg1037},
        {"msg1038", &msg1038},
        {"msg1039", &msg1039},
        {"msg1040", &msg1040},
        {"msg1041", &msg1041},
        {"msg1042", &msg1042},
        {"msg1043", &msg1043},
        {"msg1044", &msg1044},
        {"msg1045", &msg1045},
        {"msg1046", &msg1046},
        {"msg1047", &msg1047},
        {"msg1048", &msg1048},
        {"msg1049", &msg1049},
        {"msg1050", &msg1050},
        {"msg1051", &msg1051},
        {"msg1052", &msg1052},
        {"msg1053", &msg1053},
        {"msg1054", &msg1054},
        {"msg1055", &msg1055},
        {"msg1056", &msg1056},
        {"msg1057", &msg1057},
        {"msg1058", &msg1058},
        {"msg1059", &msg1059},
        {"msg1060", &msg1060},
        {"msg1061", &msg1061},
        {"msg1062", &msg1062},
        {"msg1063", &msg1063},
        {"msg1064", &msg1064},
        {"msg1065", &msg1065},
        {"msg1066", &msg1066},
        {"msg1067", &msg1067},
        {"msg1067a", &msg1067a},
        {"msg1068", &msg1068},
        {"msg1068a", &msg1068a},
        {"msg1069", &msg1069},
        {"msg1070", &msg1070},
        {"msg1071", &msg1071},
        {"msg1072", &msg1072},
        {"msg1073", &msg1073},
        {"msg1074", &msg1074},
        {"msg1075", &msg1075},
        {"msg1076", &msg1076},
        {"msg1077", &msg1077},
        {"msg1078", &msg1078},
        {"msg1079", &msg1079},
        {"msg1080", &msg1080},
        {"msg1081", &msg1081},
        {"msg1082", &msg1082},
        {"msg1083", &msg1083},
        {"msg1084", &msg1084},
        {"msg1085", &msg1085},
        {"msg1086", &msg1086},
        {"msg1087", &msg1087},
        {"msg1088", &msg1088},
        {"msg1089", &msg1089},
        {"msg1090", &msg1090},
        {"msg1091", &msg1091},
        {"msg1092", &msg1092},
        {"msg1093", &msg1093},
        {"msg1094", &msg1094},
        {"msg1095", &msg1095},
        {"msg1096", &msg1096},
        {"msg1097", &msg1097},
        {"msg1098", &msg1098},
        {"msg1099", &msg1099},
        {"msg1100", &msg1100},
        {"msg1101", &msg1101},
        {"msg1101a", &msg1101a},
        {"msg1101b", &msg1101b},
        {"msg1101c", &msg1101c},
        {"msg1101d", &msg1101d},
        {"msg1102", &msg1102},
        {"msg1103", &msg1103},
        {"msg1104", &msg1104},
        {"msg1105", &msg1105},
        {"msg1106", &msg1106},
        {"msg1107", &msg1107},
        {"msg1107a", &msg1107a},
        {"msg1108", &msg1108},
        {"msg1109", &msg1109},
        {"msg1110", &msg1110},
        {"msg1112", &msg1112},
        {"msg1113", &msg1113},
        {"msg1114", &msg1114},
        {"msg1115", &msg1115},
        {"msg1116", &msg1116},
        {"msg1117", &msg1117},
        {"msg1118", &msg1118},
        {"msg1119", &msg1119},
        {"msg1120", &msg1120},
        {"msg1121", &msg1121},
        {"msg1122", &msg1122},
        {"msg1123", &msg1123},
        {"msg1124", &msg1124},
        {"msg1125", &msg1125},
        {"msg1126", &msg1126},
        {"msg1126a", &msg1126a},
        {"msg1126b", &msg1126b},
        {"msg1127", &msg1127},
        {"msg1128", &msg1128},
        {"msg1129", &msg1129},
        {"msg1130", &msg1130},
        {"msg1131", &msg1131},
        {"msg1132", &msg1132},
        {"msg1133", &msg1133},
        {"msg1136", &msg1136},
        {"msg1137", &msg1137},
        {"msg1138", &msg1138},
        {"msg1139", &msg1139},
        {"msg1140", &msg1140},
        {"msg1141", &msg1141},
        {"msg1142", &msg1142},
        {"msg1143", &msg1143},
        {"msg1144", &msg1144},
        {"msg1145", &msg1145},
        {"msg1146", &msg1146},
        {"msg1147", &msg1147},
        {"msg1148", &msg1148},
        {"msg1149", &msg1149},
        {"msg1150", &msg1150},
        {"msg1151", &msg1151},
        {"msg1152", &msg1152},
        {"msg1153", &msg1153},
        {"msg1154", &msg1154},
        {"msg1155", &msg1155},
        {"msg1155a", &msg1155a},
        {"msg1156", &msg1156},
        {"msg1157", &msg1157},
        {"msg1158", &msg1158},
        {"msg1159", &msg1159},
        {"msg1160", &msg1160},
        {"msg1161", &msg1161},
        {"msg1162", &msg1162},
        {"msg1163", &msg1163},
        {"msg1164", &msg1164},
        {"msg1165", &msg1165},
        {"msg1166", &msg1166},
        {"msg1167", &msg1167},
        {"msg1168", &msg1168},
        {"msg1169", &msg1169},
        {"msg1170", &msg1170},
        {"msg1171", &msg1171},
        {"msg1172", &msg1172},
        {"msg1173", &msg1173},
        {"msg1174", &msg1174},
        {"msg1175", &msg1175},
        {"msg1176", &msg1176},
        {"msg1177", &msg1177},
        {"msg1178", &msg1178},
        {"msg1179", &msg1179},
        {"msg1180", &msg1180},
        {"msg1181", &msg1181},
        {"msg1182", &msg1182},
        {"msg1183", &msg1183},
        {"msg1184", &msg1184},
        {"msg1185", &msg1185},
        {"msg1186", &msg1186},
        {"msg1187", &msg1187},
        {"msg1188", &msg1188},
        {"msg1189", &msg1189},
        {"msg1190", &msg1190},
        {"msg1191", &msg1191},
        {"msg1192", &msg1192},
        {"msg1193", &msg1193},
        {"msg1194", &msg1194},
        {"msg1195", &msg1195},
        {"msg1196", &msg1196},
        {"msg1197", &msg1197},
        {"msg1198", &msg1198},
        {"msg1199", &msg1199},
        {"msg1200", &msg1200},
        {"msg1201", &msg1201},
        {"msg1202", &msg1202},
        {"msg1203", &msg1203},
        {"msg1204", &msg1204},
        {"msg1205", &msg1205},
        {"msg1206", &msg1206},
        {"msg1207", &msg1207},
        {"msg1208", &msg1208},
        {"msg1209", &msg1209},
        {"msg1210", &msg1210},
        {"msg1211", &msg1211},
        {"msg1212", &msg1212},
        {"msg1213", &msg1213},
        {"msg1214", &msg1214},
        {"msg1215", &msg1215},
        {"msg1216", &msg1216},
        {"msg1217", &msg1217},
        {"msg1218", &msg1218},
        {"msg1219", &msg1219},
        {"msg1220", &msg1220},
        {"msg1221", &msg1221},
        {"msg1222", &msg1222},
        {"msg1223", &msg1223},
        {"msg1224", &msg1224},
        {"msg1225", &msg1225},
        {"msg1226", &msg1226},
        {"msg1227", &msg1227},
        {"msg1228", &msg1228},
        {"msg1229", &msg1229},
        {"msg1230", &msg1230},
        {"msg1231", &msg1231},
        {"msg1232", &msg1232},
        {"msg1233", &msg1233},
        {"msg1234", &msg1234},
        {"msg1235", &msg1235},
        {"msg1236", &msg1236},
        {"msg1237", &msg1237},
        {"msg1238", &msg1238},
        {"msg1239", &msg1239},
        {"msg1240", &msg1240},
        {"msg1241", &msg1241},
        {"msg1242", &msg1242},
        {"msg1243", &msg1243},
        {"msg1244", &msg1244},
        {"msg1245", &msg1245},
        {"msg1246", &msg1246},
        {"msg1247", &msg1247},
        {"msg1248", &msg1248},
        {"msg1249", &msg1249},
        {"msg1250", &msg1250},
        {"msg1251", &msg1251},
        {"msg1252", &msg1252},
        {"msg1253", &msg1253},
        {"msg1254", &msg1254},
        {"msg1255", &msg1255},
        {"msg1256", &msg1256},
        {"msg1257", &msg1257},
        {"msg1258", &msg1258},
        {"msg1259", &msg1259},
        {"msg1260", &msg1260},
        {"msg1261", &msg1261},
        {"msg1262", &msg1262},
        {"msg1263", &msg1263},
        {"msg1263a", &msg1263a},
        {"msg1264", &msg1264},
        {"msg1265", &msg1265},
        {"msg1266", &msg1266},
        {"msg1267", &msg1267},
        {"msg1268", &msg1268},
        {"msg1269", &msg1269},
        {"msg1270", &msg1270},
        {"msg1271", &msg1271},
        {"msg1272", &msg1272},
        {"msg1273", &msg1273},
        {"msg1274", &msg1274},
        {"msg1275", &msg1275},
        {"msg1276", &msg1276},
        {"msg1277", &msg1277},
        {"msg1278", &msg1278},
        {"msg1279", &msg1279},
        {"msg1280", &msg1280},
        {"msg1281", &msg1281},
        {"msg1282", &msg1282},
        {"msg1283", &msg1283},
        {"msg1284", &msg1284},
        {"msg1285", &msg1285},
        {"msg1286", &msg1286},
        {"msg1287", &msg1287},
        {"msg1288", &msg1288},
        {"msg1289", &msg1289},
        {"msg1290", &msg1290},
        {"msg1291", &msg1291},
        {"msg1292", &msg1292},
        {"msg1293", &msg1293},
        {"msg1294", &msg1294},
        {"msg1295", &msg1295},
        {"msg1296", &msg1296},
        {"msg1297", &msg1297},
        {"msg1298", &msg1298},
        {"msg1299", &msg1299},
        {"msg1300", &msg1300},
        {"msg1301", &msg1301},
        {"msg1302", &msg1302},
        {"msg1303", &msg1303},
        {"msg1304", &msg1304},
        {"msg1305", &msg1305},
        {"msg1306", &msg1306},
        {"msg1307", &msg1307},
        {"msg1308", &msg1308},
        {"msg1309", &msg1309},
        {"msg1310", &msg1310},
        {"msg1311", &msg1311},
        {"msg1312", &msg1312},
        {"msg1313", &msg1313},
        {"msg1314", &msg1314},
        {"msg1315", &msg1315},
        {"msg1316", &msg1316},
        {"msg1317", &msg1317},
        {"msg1318", &msg1318},
        {"msg1319", &msg1319},
        {"msg1320", &msg1320},
        {"msg1321", &msg1321},
        {"msg1322", &msg1322},
        {"msg1323", &msg1323},
        {"msg1324", &msg1324},
        {"msg1325", &msg1325},
        {"msg1326", &msg1326},
        {"msg1327", &msg1327},
        {"msg1328", &msg1328},
        {"msg1329", &msg1329},
        {"msg1330", &msg1330},
        {"msg1331", &msg1331},
        {"msg1332", &msg1332},
        {"msg1333", &msg1333},
        {"msg1334", &msg1334},
        {"msg1335", &msg1335},
        {"msg1336", &msg1336},
        {"msg1337", &msg1337},
        {"msg1338", &msg1338},
        {"msg1339", &msg1339},
        {"msg1340", &msg1340},
        {"msg1341", &msg1341},
        {"msg1342", &msg1342},
        {"msg1343", &msg1343},
        {"msg1344", &msg1344},
        {"msg1345", &msg1345},
        {"msg1346", &msg1346},
        {"msg1347", &msg1347},
        {"msg1348", &msg1348},
        {"msg1349", &msg1349},
        {"msg1350", &msg1350},
        {"msg1351", &msg1351},
        {"msg1352", &msg1352},
        {"msg1353", &msg1353},
        {"msg1354", &msg1354},
        {"msg1355", &msg1355},
        {"msg1356", &msg1356},
        {"msg1357", &msg1357},
        {"msg1358", &msg1358},
        {"msg1359", &msg1359},
        {"msg1360", &msg1360},
        {"msg1361", &msg1361},
        {"msg1362", &msg1362},
        {"msg1363", &msg1363},
        {"msg1364", &msg1364},
        {"msg1365", &msg1365},
        {"msg1366", &msg1366},
        {"msg1367", &msg1367},
        {"msg1368", &msg1368},
        {"msg1369", &msg1369},
        {"msg1370", &msg1370},
        {"msg1371", &msg1371},
        {"msg1372", &msg1372},
        {"msg1373", &msg1373},
        {"msg1374", &msg1374},
        {"msg1375", &msg1375},
        {"msg1376", &msg1376},
        {"msg1377", &msg1377},
        {"msg1378", &msg1378},
        {"msg1379", &msg1379},
        {"msg1380", &msg1380},
        {"msg1381", &msg1381},
        {"msg1382", &msg1382},
        {"msg1383", &msg1383},
        {"msg1384", &msg1384},
        {"msg1385", &msg1385},
        {"msg1386", &msg1386},
        {"msg1387", &msg1387},
        {"msg1388", &msg1388},
        {"msg1389", &msg1389},
        {"msg1390", &msg1390},
        {"msg1391", &msg1391},
        {"msg1392", &msg1392},
        {"msg1393", &msg1393},
        {"msg1394", &msg1394},
        {"msg1395", &msg1395},
        {"msg1396", &msg1396},
        {"msg1397", &msg1397},
        {"msg1398", &msg1398},
        {"msg1399", &msg1399},
        {"msg1400", &msg1400},
        {"msg1401", &msg1401},
        {"msg1402", &msg1402},
        {"msg1403", &msg1403},
        {"msg1404", &msg1404},
        {"msg1405", &msg1405},
        {"msg1406", &msg1406},
        {"msg1407", &msg1407},
        {"msg1408", &msg1408},
        {"msg1409", &msg1409},
        {"msg1410", &msg1410},
        {"msg1411", &msg1411},
        {"msg1412", &msg1412},
        {"msg1413", &msg1413},
        {"msg1414", &msg1414},
        {"msg1415", &msg1415},
        {"msg1416", &msg1416},
        {"msg1417", &msg1417},
        {"msg1418", &msg1418},
        {"msg1419", &msg1419},
        {"msg1420", &msg1420},
        {"msg1421", &msg1421},
        {"msg1422", &msg1422},
        {"msg1423", &msg1423},
        {"msg1424", &msg1424},
        {"msg1425", &msg1425},
        {"msg1426", &msg1426},
        {"msg1427", &msg1427},
        {"msg1428", &msg1428},
        {"msg1429", &msg1429},
        {"msg1430", &msg1430},
        {"msg1431", &msg1431},
        {"msg1432", &msg1432},
        {"msg1433", &msg1433},
        {"msg1434", &msg1434},
        {"msg1435", &msg1435},
        {"msg1436", &msg1436},
        {"msg1437", &msg1437},
        {"msg1438", &msg1438},
        {"msg1439", &msg1439},
        {"msg1440", &msg1440},
        {"msg1441", &msg1441},
        {"msg1442", &msg1442},
        {"msg1443", &msg1443},
        {"msg1444", &msg1444},
        {"msg1445", &msg1445},
        {"msg1446", &msg1446},
        {"msg1447", &msg1447},
        {"msg1448", &msg1448},
        {"msg1449", &msg1449},
        {"msg1450", &msg1450},
        {"msg1451", &msg1451},
        {"msg1452", &msg1452},
        {"msg1453", &msg1453},
        {"msg1454", &msg1454},
        {"msg1455", &msg1455},
        {"msg1456", &msg1456},
        {"msg1457", &msg1457},
        {"msg1458", &msg1458},
        {"msg1459", &msg1459},
        {"msg1460", &msg1460},
        {"msg1461", &msg1461},
        {"msg1462", &msg1462},
        {"msg1463", &msg1463},
        {"msg1464", &msg1464},
        {"msg1465", &msg1465},
        {"msg1466", &msg1466},
        {"msg1467", &msg1467},
        {"msg1468", &msg1468},
        {"msg1469", &msg1469},
        {"msg1470", &msg1470},
        {"msg1471", &msg1471},
        {"msg1472", &msg1472},
        {"msg1473", &msg1473},
        {"msg1474", &msg1474},
        {"msg1475", &msg1475},
        {"msg1476", &msg1476},
        {"msg1477", &msg1477},
        {"msg1478", &msg1478},
        {"msg1479", &msg1479},
        {"msg1480", &msg1480},
        {"msg1481", &msg1481},
        {"msg1482", &msg1482},
        {"msg1483", &msg1483},
        {"msg1484", &msg1484},
        {"msg1485", &msg1485},
        {"msg1486", &msg1486},
        {"msg1487", &msg1487},
        {"msg1488", &msg1488},
        {"msg1489", &msg1489},
        {"msg1490", &msg1490},
        {"msg1491", &msg1491},
        {"msg1492", &msg1492},
        {"msg1493", &msg1493},
        {"msg1494", &msg1494},
        {"msg1495", &msg1495},
        {"msg1496", &msg1496},
        {"msg1497", &msg1497},
        {"msg1498", &msg1498},
        {"msg1499", &msg1499},
        {"msg1500", &msg1500},
        {"msg1501", &msg1501},
        {"msg1502", &msg1502},
        {"msg1503", &msg1503},
        {"msg1504", &msg1504},
        {"msg1505", &msg1505},
        {"msg1506", &msg1506},
        {"msg1507", &msg1507},
        {"msg1508", &msg1508},
        {"msg1509", &msg1509},
        {"msg1510", &msg1510},
        {"msg1511", &msg1511},
        {"msg1512", &msg1512},
        {"msg1513", &msg1513},
        {"msg1514", &msg1514},
        {"msg1515", &msg1515},
        {"msg1516", &msg1516},
        {"msg1517", &msg1517},
        {"msg1518", &msg1518},
        {"msg1519", &msg1519},
        {"msg1520", &msg1520},
        {"msg1521", &msg1521},
        {"msg1522", &msg1522},
        {"msg1523", &msg1523},
        {"msg1524", &msg1524},
        {"msg1525", &msg1525},
        {"msg1526", &msg1526},
        {"msg1527", &msg1527},
    };
    // A reference to the one table; callers must not expect a list of their own, and it stays
    // valid for the whole run.
    return rows;
}

// Writes the table to a file for a developer to read. The work is divided: this routine puts
// together the opening lines, and WriteMessageDump formats and writes the rows. The preamble has
// 18 lines: six from msg0000 and msg0001, ten with the test arguments and two that head the texts.
// Each row then adds its three texts and an empty line.
void TestOutputAllMessages()
{
    // WriteMessageDump writes these lines as they are, without formatting them, so a "%" in them
    // would do no harm.
    std::vector<std::string> preamble;
    // The columns are taken by index and not through Text(), so the dump is the same whatever
    // gLang says. First come the three names of the languages, then the three test lines with
    // accents, by which a reader sees at once whether the file is being viewed as Windows-1252.
    for (const Alangu* row : {&msg0000, &msg0001})
        for (int lang = 0; lang < 3; ++lang)
            preamble.push_back((*row)[lang]);
    // Shows the values that will appear in place of the placeholders, so a reader can tell a test
    // value such as 101 or "TestStr1" from the words of a text.
    for (const std::string& line : TestArgumentLines())
        preamble.push_back(line);
    // A plain ASCII text, which is the same in UTF-8 and Windows-1252, so it can go into the dump
    // without the conversion that Alangu makes.
    preamble.emplace_back("Beginn der Meldungstexte");
    // One dash for each of the 24 characters of the line above.
    preamble.emplace_back("------------------------");
    // The name has no folder, so the file is made in the current directory of the process, and an
    // existing one of that name is replaced. The result is not used: if the file cannot be
    // created, the routine ends without a word. A template that does not fit its test arguments
    // ends the dump early, so a file that closes with the stop line lacks the rows behind the
    // failing one.
    WriteMessageDump("Messages.txt", preamble, LanguageCommonRows());
}
