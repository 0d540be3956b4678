// Texts of the rating-level messages, as UTF-8 literals that Alangu turns into
// Windows-1252 during static initialisation. Blanks inside and at the end of a text are
// part of it: the labels and the syntax help line up their values and "=" signs with them.
#include "catalogues/LanguageTeskLr.h"

#include <cstdlib>

// Supplies the user-visible texts of a noise rating program in German, French and Italian, always
// in that order, as one constant object per message. The texts cover a run from start to end:
// usage help, progress, the header lines of a result, and the errors and warnings about operating
// data, maps, point results and parameters. Many are printf-style formats whose placeholders are
// filled elsewhere, others are finished lines or openings that end in a blank for a value to
// follow. A table pairs each message's name with its address, and a dump function hands that table
// on to be written to a text file, ending the program if that succeeds. A new message therefore
// needs both its definition and its row in the table.
const Alangu msg7000{"QuarvelLr Programmverzeichnis: ",
                     "Dossier du programme quarvelLr: ",
                     "Cartella del programma quarvelLr: "};
// Starts with a blank because it continues a line: the name of what is absent goes directly in
// front. Removing the blank would glue that name to the first word.
const Alangu msg7001{" fehlt im Programmverzeichnis von quarvelLr, Abbruch!",
                     " n'existe pas dans le dossier du programme quarvelLr, abandon!",
                     " non esiste nella cartella del programma quarvelLr, interruzione!"};
// First half of a two-part heading; msg7003 completes the sentence, so the two have to be output
// in this order and reworded together.
const Alangu msg7002{"Die folgenden Quellen sind ohne Einfluss auf das Resultat,",
                     "Les sources suivantes n'ont pas d'influence sur le résultat,",
                     "Le seguenti sorgenti non hanno influenza sul risultato,"};
// The French text holds a typographic apostrophe (’), which takes three bytes in UTF-8 but is the
// single byte 0x92 in Windows-1252. Texts in this catalogue can use only characters that exist in
// that code page, so a letter from outside it would have no counterpart in the conversion.
const Alangu msg7003{"denn sie kommen in den Betriebsdaten nicht vor:",
                     "parce qu'ils n’apparaissent pas sous les données d'opération:",
                     "non sono quindi considerate nell'attività di tiro: "};
// Heading for a list whose entries have the form of msg7003b. It tells the user that the run goes
// on with 0 in place of the unreadable field, so it has to change if that substitute value ever
// does.
const Alangu msg7003a{"Die folgenden Felder der Betriebsdaten enthalten keine Zahl und wurden als 0 gerechnet:",
                      "Les champs suivants des données d'opération ne contiennent pas de nombre et ont été comptés comme 0:",
                      "I seguenti campi dei dati d'esercizio non contengono un numero e sono stati contati come 0:"};
// Entry below msg7003a: source, column, then the field's content. The content stands in quotes so
// that an empty or blank field still shows up, as "" or " ".
const Alangu msg7003b{"Quelle %s, Spalte %s: \"%s\"",
                      "Source %s, colonne %s: \"%s\"",
                      "Sorgente %s, colonna %s: \"%s\""};
// Counterpart of msg7003a for fields that are numbers but not acceptable as a count: negative,
// fractional in the A9 case, or too large or fine to be stored exactly. There is no fixed
// substitute here, which is why each entry of msg7003d also names the value used instead.
const Alangu msg7003c{"Die folgenden Felder der Betriebsdaten enthalten keine zulässige Anzahl (negativ, bei LSV A9 nicht ganz oder nicht genau speicherbar) und wurden wie angegeben gerechnet:",
                      "Les champs suivants des données d'opération ne contiennent pas de nombre admissible (négatif, non entier pour OPB A9 ou pas mémorisable exactement) et ont été comptés comme indiqué:",
                      "I seguenti campi dei dati d'esercizio non contengono un numero ammissibile (negativo, non intero per OIF A9 o non memorizzabile esattamente) e sono stati contati come indicato:"};
// Extends msg7003b by a fourth placeholder, the value that was used in the calculation. All four
// are %s, so numbers have to arrive already turned into text.
const Alangu msg7003d{"Quelle %s, Spalte %s: \"%s\" gerechnet als %s",
                      "Source %s, colonne %s: \"%s\" compté comme %s",
                      "Sorgente %s, colonna %s: \"%s\" contato come %s"};
const Alangu msg7004{"Falsche Datei",
                     "Mauvais fichier",
                     "File sbagliato"};
// Ends open, so what was found instead is appended behind it. This is the text for the map format
// .WLM; msg7033 is its twin for the point format .WLR.
const Alangu msg7005{"Dateityp .WLM erwartet statt: ",
                     "Type de fichier .WLM attendu au lieu de: ",
                     "Attesa estensione del file .WLM invece di: "};
// For map results; msg7034 reports the same kind of failure for point results and msg7035 for the
// receiver points. The file name is appended, as there is no placeholder for it.
const Alangu msg7006{"Strukturfehler festgestellt beim Lesen der quarvel Lärmkartenresultate aus Datei: ",
                     "Erreur de structure trouvée en lecture des résultats quarvel (carte de bruit) du fichier: ",
                     "Riscontrato errore strutturale nella lettura dei risultati della mappa acustica quarvel nel file: "};
// Order of the three placeholders: name of the grid property, its evening value, its day value.
// The day grid is the reference. The file name is not among them and follows after the formatted
// text.
const Alangu msg7006a{"Die Raster für Tag und Abend passen nicht zueinander: %s ist %s statt %s wie beim Tag. Datei: ",
                      "Les grilles du jour et du soir ne correspondent pas: %s vaut %s au lieu de %s comme pour le jour. Fichier: ",
                      "Le griglie del giorno e della sera non corrispondono: %s vale %s invece di %s come per il giorno. File: "};
// The number put in for %d is the factor that was found; the expected factor, 1, is fixed in the
// text. The leading name is the same in all three languages, so the place can be found whatever
// language the user runs.
const Alangu msg7007{"CDtmMapNoise.WriteDtmFile: Faktor 1 statt %d erwartet.",
                     "CDtmMapNoise.WriteDtmFile: Facteur 1 attendu au lieu de %d.",
                     "CDtmMapNoise.WriteDtmFile: atteso Fattore 1 invece di %d."};
// Four strings in this order: record, field it was read into, field that was expected, file.
// Printf-style arguments are matched by position, so a translation can be reworded but its
// placeholders can't change places.
const Alangu msg7008{"WARN: Record zu '%s' im Datenfeld '%s' eingelesen, aber Feld '%s' erwartet in Datei: %s.",
                     "AVERT: Lecture d’enregistrement pour '%s' dans le champ '%s', mais champ '%s' attendu dans fichier: %s.",
                     "ATTENZIONE: Lettura di '%s' acquisita nel campo '%s', ma il campo '%s' è atteso nel file: %s."};
// Mixes types: two strings, two integers, one string. The announced count comes before the count
// found, for example 10 and then 9 if one value is lacking. Swapping a %d with a %s in just one
// language would go wrong only for users of that language.
const Alangu msg7009{"WARN: Record zu '%s' im Datenfeld '%s' eingelesen. Es wurden %d Werte vorgegeben, es wurden aber %d Werte vorgefunden in Datei: %s.",
                     "AVERT: Lecture d’enregistrement pour '%s' dans le champ '%s'. Le nombre des valeurs prédéfini est %d, mais il y %d valeurs dans le fichier: %s.",
                     "ATTENZIONE: Lettura di '%s' acquisita nel campo '%s'. Sono previsti %d valori, ma sono stati trovati %d valori nel file: %s"};
// Day count first, evening count second. This form is complete in itself, while msg7010a is the
// same statement with room for a file name at the end.
const Alangu msg7010{"Die Zahl der Quellen in den Resultaten für Tag und Abend ist verschieden: %d und %d.",
                     "Le nombre de sources dans les résultats est différent le jour et le soir: %d et %d.",
                     "Nei risultati per il giorno e per la sera il numero di sorgenti è diverso: %d e %d."};
// Same two counts as msg7010, but the text ends open after "Datei: ", so something has to be
// appended or the message breaks off.
const Alangu msg7010a{"Die Zahl der Quellen in den Resultaten für Tag und Abend ist verschieden: %d und %d. Datei: ",
                      "Le nombre de sources dans les résultats est différent le jour et le soir: %d et %d. Fichier: ",
                      "Nei risultati per il giorno e per la sera il numero di sorgenti è diverso: %d e %d. File: "};
// Reports sources that differ by name although msg7010 is about their number: two results with 5
// sources each can still disagree here. Day name first, evening name second.
const Alangu msg7011{"Die Quellen in den Resultaten für Tag und Abend sind verschieden: %s und %s.",
                     "Dans les résultats, les sources du jour et du soir sont différentes: %s et %s.",
                     "Nei risultati per il giorno e per la sera le sorgenti sono diverse: %s e %s."};
const Alangu msg7011a{"Die Quellen in den Resultaten für Tag und Abend sind verschieden: %s und %s. Datei: ",
                      "Dans les résultats, les sources du jour et du soir sont différentes: %s et %s. Fichier: ",
                      "Nei risultati per il giorno e per la sera le sorgenti sono diverse: %s e %s. File: "};
const Alangu msg7012{"Die Quelle '%s' kommt in den Betriebsdaten mehr als einmal vor.",
                     "La source '%s' apparait plus qu'une fois dans les données d'opération.",
                     "La sorgente '%s' appare più di una volta nei dati dell'attività di tiro."};
// Opening sentence of a message put together from parts. The closing blank separates it from
// msg7014 or msg7015, which introduce what is missing.
const Alangu msg7013{"Es müssen alle Betriebsdaten-Quellen in den Immssionsresultaten vorkommen. ",
                     "Toutes les sources citées dans les données d'opération doivent apparaitre dans les résultats des immissions. ",
                     "Tutte le sorgenti citate nell'attività di tiro devono apparire nei risultati delle immissioni. "};
// Singular form, for exactly one missing source; msg7015 is the plural. Whoever builds the message
// has to choose by the number of names that follow.
const Alangu msg7014{"Es fehlt: ",
                     "Il manque: ",
                     "Manca: "};
const Alangu msg7015{"Es fehlen: ",
                     "Ils manquent: ",
                     "Mancano: "};
// In the header lines of a result the value begins after 25 characters. German has 12 characters
// of label and 13 blanks, French 17 and 8, Italian 18 and 7. Count characters and not bytes: the é
// in the French label is two bytes in this source but one after the conversion to Windows-1252.
const Alangu msg7016{"Resultattyp:             LSV A7 Punkt",
                     "Type de résultat:        OPB A7 point",
                     "Tipo di risultato:       OIF A7 per punti"};
// A format, unlike the labels around it: %s takes the weight as text and %% yields one percent
// sign, so 60 gives "60 %". The label is padded to 25 characters, in line with msg7016.
const Alangu msg7017{"Gewichtung Tag:          %s %%",
                     "Pondération jour:        %s %%",
                     "Ponderazione giorno:     %s %%"};
const Alangu msg7018{"Gewichtung Abend:        %s %%",
                     "Pondération soir:        %s %%",
                     "Ponderazione sera:       %s %%"};
// Pure label, to which the value is appended. It contains no placeholder, and its blanks bring the
// value to the same column as in msg7016 to msg7018.
const Alangu msg7019{"Verzeichnis:             ",
                     "Dossier:                 ",
                     "Cartella:                "};
const Alangu msg7020{"Input Betriebsdaten:     ",
                     "Données d'opération:    ",
                     "Dati di esercizio:      "};
const Alangu msg7020a{"Input Gebäudedaten:      ",
                      "Données de bâtiments:    ",
                      "Dati degli edifici:     "};
const Alangu msg7020b{"Input Grenzwerte:        ",
                      "Valeurs limites:         ",
                      "Valori limite:           "};
// Starts with a blank because it is a subordinate line, giving the number of sources that belongs
// to an input named before it.
const Alangu msg7021{" mit Anzahl Quellen:     ",
                     " avec nombre de sources: ",
                     " con un numero di sorgenti di: "};
const Alangu msg7022{"Input Tag:               ",
                     "Input jour:              ",
                     "Input giorno:            "};
const Alangu msg7023{"Input Abend:             ",
                     "Input soir:              ",
                     "Input sera:              "};
const Alangu msg7024{"EXE Version:             ",
                     "Version EXE:             ",
                     "Versione del file EXE:   "};
const Alangu msg7025{"Ausgeführt:              ",
                     "Executé:                 ",
                     "Eseguito:                "};
// Differs from msg7016 only in A9 instead of A7. Both are whole lines with label and value
// together, so nothing is appended to them.
const Alangu msg7026{"Resultattyp:             LSV A9 Punkt",
                     "Type de résultat:        OPB A9 point",
                     "Tipo di risultato:       OIF A9 per punti"};
// Short form without a file name: the kind of value found is appended directly. msg7027a says the
// same as a format and then leaves room for the file.
const Alangu msg7027{"Tag: LAE Werte werden erwartet. Statt dessen: ",
                     "Jour: Valeurs LAE attendues, mais trouvées: ",
                     "Giorno: attesi valori LAE invece di: "};
// Day, LAE, with file. Take care with the letters in this group, as they do not run parallel: for
// the day a is LAE and b is LAFmax, but for the evening msg7028a is LAFmax and msg7028c is LAE.
const Alangu msg7027a{"Tag: LAE Werte werden erwartet. Statt dessen: %s. Datei: ",
                      "Jour: Valeurs LAE attendues, mais trouvées: %s. Fichier: ",
                      "Giorno: attesi valori LAE invece di: %s. File: "};
const Alangu msg7027b{"Tag: LAFmax Werte werden erwartet. Statt dessen: %s. Datei: ",
                      "Jour: Valeurs LAFmax attendues, mais trouvées: %s. Fichier: ",
                      "Giorno: attesi valori LAFmax invece di: %s. File: "};
const Alangu msg7028{"Abend: LAE Werte werden erwartet. Statt dessen: ",
                     "Soir: Valeurs LAE attendues, mais trouvées: ",
                     "Sera: attesi valori LAE invece di: "};
// Evening, LAFmax. The evening counterpart of msg7027a is msg7028c and not this one, despite the
// same letter; choosing by letter would tell the user to supply the wrong kind of value.
const Alangu msg7028a{"Abend: LAFmax Werte werden erwartet. Statt dessen: %s. Datei: ",
                      "Soir: Valeurs LAFmax attendues, mais trouvées: %s. Fichier: ",
                      "Sera: attesi valori LAFmax invece di: %s. File: "};
// Covers a mix-up of time groups, such as an evening file given in place of the day file. The
// expected group is the first placeholder and the one found is the second.
const Alangu msg7028b{"Zeitgruppe %s wird erwartet. Statt dessen: %s. Datei: ",
                      "Groupe horaire %s attendu, mais trouvé: %s. Fichier: ",
                      "Atteso gruppo orario %s invece di: %s. File: "};
// Evening, LAE, with file: the partner of msg7027a and the long form of msg7028.
const Alangu msg7028c{"Abend: LAE Werte werden erwartet. Statt dessen: %s. Datei: ",
                      "Soir: Valeurs LAE attendues, mais trouvées: %s. Fichier: ",
                      "Sera: attesi valori LAE invece di: %s. File: "};
// Concerns a set of results that an interrupted run replaced only in part, so that its files may
// stem from different calculations. The placeholder names where the user can look further; the
// name of the file concerned is appended.
const Alangu msg7028d{"Die Datei gehört zu Resultaten, die ein abgebrochener Lauf nur teilweise ersetzt hat (siehe %s). Datei: ",
                      "Le fichier fait partie de résultats qu'un calcul interrompu n'a remplacés qu'en partie (voir %s). Fichier: ",
                      "Il file fa parte di risultati che un calcolo interrotto ha sostituito solo in parte (vedi %s). File: "};
const Alangu msg7029{"Division / 0 bei Kategorie %s.",
                     "Division / 0 avec catégorie %s.",
                     "Divisione per 0 nella categoria %s."};
// Long form of msg7029 that explains where the zero comes from: shares are formed by dividing by
// the category's total, taken in whole shots. With two sources of 0.2 shots each the data are not
// empty, yet after rounding the total is 0 and no share can be formed.
const Alangu msg7029a{"Division / 0 bei Kategorie %s: Die Schüsse der Quellen ergeben in dieser Kategorie, auf ganze Schüsse gerundet, die Summe 0, durch die ihre Anteile geteilt würden. Datei: ",
                      "Division / 0 avec catégorie %s: les coups des sources de cette catégorie, arrondis à des coups entiers, donnent la somme 0, par laquelle leurs parts seraient divisées. Fichier: ",
                      "Divisione per 0 nella categoria %s: i colpi delle sorgenti in questa categoria, arrotondati a colpi interi, danno la somma 0, per la quale le loro quote sarebbero divise. File: "};
// The minimum of two lines matches msg7031 and msg7032, which each require a particular field in
// the first and in the second line.
const Alangu msg7030{"Anzahl der Betriebsdatenzeilen < 2 ist verboten. Datei: ",
                     "Nombre des lignes des données d’opération < 2 est interdit. Fichier: ",
                     "Un numero di linee < 2 per i dati dell'attività di tiro è vietato. File: "};
// 'WerkHalbtage' is the name as it has to stand in the data file, so it is left untranslated in
// all three languages. Translating it would send the user looking for a field that is not
// accepted.
const Alangu msg7031{"Die erste Zeile muss das Feld 'WerkHalbtage' enthalten. Datei: ",
                     "La première ligne doit contenir le champ 'WerkHalbtage'. Fichier: ",
                     "La prima linea deve contenere il campo 'WerkHalbtage'. File: "};
// Together with msg7031 this fixes the order of the two lines: 'WerkHalbtage' first,
// 'SonnHalbtage' second. This name stays untranslated for the same reason.
const Alangu msg7032{"Die zweite Zeile muss das Feld 'SonnHalbtage' enthalten. Datei: ",
                     "La deuxième ligne doit contenir le champ 'SonnHalbtage'. Fichier: ",
                     "La seconda linea deve contenere il campo 'SonnHalbtage'. File: "};
const Alangu msg7033{"Dateityp .WLR erwartet statt: ",
                     "Type de fichier .WLR attendu au lieu de: ",
                     "Attesa estensione del file .WLR invece di: "};
const Alangu msg7034{"Strukturfehler festgestellt beim Lesen der quarvel Lärm-Punktresultate aus Datei: ",
                     "Erreur de structure trouvée en lecture des résultats quarvel (points) du fichier: ",
                     "Riscontrato errore strutturale nella lettura dei risultati quarvel (per punti) nel file: "};
// The two receivers are given day first, evening second, followed by the line as an integer. The
// comparison is therefore reported at a single row, whereas msg7034b deals with the total number
// of rows.
const Alangu msg7034a{"Die Empfänger in den Resultaten für Tag und Abend sind verschieden: %s und %s (Zeile %d). Datei: ",
                      "Les récepteurs des résultats du jour et du soir sont différents: %s et %s (ligne %d). Fichier: ",
                      "I recettori nei risultati del giorno e della sera sono diversi: %s e %s (riga %d). File: "};
const Alangu msg7034b{"Die Zahl der Resultatzeilen für Tag und Abend ist verschieden: %d und %d. Datei: ",
                      "Le nombre de lignes de résultats du jour et du soir est différent: %d et %d. Fichier: ",
                      "Il numero di righe di risultati del giorno e della sera è diverso: %d e %d. File: "};
// Here the receiver's name agrees in both results and its position does not. The name comes first,
// then the day position and the evening position, both as ready-made text because the placeholders
// are %s.
const Alangu msg7034c{"Der Empfänger %s steht in den Resultaten für Tag und Abend an verschiedenen Orten: %s und %s. Datei: ",
                      "Le récepteur %s se trouve à des endroits différents dans les résultats du jour et du soir: %s et %s. Fichier: ",
                      "Il recettore %s si trova in luoghi diversi nei risultati del giorno e della sera: %s e %s. File: "};
const Alangu msg7035{"Strukturfehler festgestellt beim Lesen der quarvel Empfangspunkte aus Datei: ",
                     "Erreur de structure trouvée en lecture des points d'immission quarvel du fichier: ",
                     "Riscontrato errore strutturale nella lettura dei punti di immissione quarvel nel file: "};
// Prompt shown when a run ends with an error. It closes with a blank and no line end, so the
// cursor waits behind the text for the Enter key.
const Alangu msg7036{"Abbruch mit Fehler. Beenden mit Enter-Taste: ",
                     "Abandon avec erreur. Terminez par la touche 'enter': ",
                     "Interruzione con errore. Terminare con il tasto di invio (enter): "};
// Line of a framed box. The blanks before the closing bar make up for the length of the words, so
// the right edge stays straight with msg7038; a longer wording has to give up the same number of
// blanks.
const Alangu msg7037{"|   DEBUG VERSION                                          |",
                     "|   VERSION DEBUG                                          |",
                     "|   VERSIONE DEBUG                                         |"};
const Alangu msg7038{"|   Weiter mit Enter-Taste                                 |",
                     "|   Appuyez sur la touche 'enter' s.v.p.                   |",
                     "|   Per continuare premere invio (enter)                   |"};
// First line of the program's purpose; the sentence runs on in msg7040. The label part takes 20
// characters in each language, which is the indentation msg7040 starts with.
const Alangu msg7039{" Zweck:             Berechnung von Beurteilungspegeln aus",
                     " But:               Calcul des niveaux d'évaluation basés",
                     " Obiettivo:         Calcolo dei livelli di valutazione in base"};
const Alangu msg7040{"                    quarvel Resultaten und Betriebsdaten.",
                     "                    sur des résultats quarvel et des données d'opération.",
                     "                    ai risultati quarvel e ai dati dell'attività di tiro"};
// Indented so that its colon stands above the colon of msg7042 in each language. msg7057 carries
// the same statement as a left-aligned label for the value column of the result header.
const Alangu msg7041{"                      Basiert auf quarvel: ",
                     "                         Base sur quarvel: ",
                     "                        Basato su quarvel: "};
const Alangu msg7042{"                                      vom: ",
                     "                                       du: ",
                     "                                      del: "};
// Usage line, to be formatted: %s receives the program name and %%day comes out as %day. The short
// names of the input files depend on the language (GD BD, BA DO, ED TI) and have to agree with the
// explanations in msg7046a and msg7047. Pday, Peve and Pres are the same in all of them.
const Alangu msg7043{"    LSV A7 Punkt:     %s a7p GD BD Pday Peve %%day %%eve Pres [f|i]",
                     "    OPB A7 point:     %s a7p BA DO Pday Peve %%day %%eve Pres [f|i]",
                     "    OIF A7 per punti: %s a7p ED TI Pday Peve %%day %%eve Pres [f|i]"};
// The raster call takes no building file, and the gap where GD stands in msg7043 keeps the
// remaining parameters in their columns. Rday, Reve and Rres replace the point names.
const Alangu msg7044{"    LSV A7 Raster:    %s a7r    BD Rday Reve %%day %%eve Rres [f|i]",
                     "    OPB A7 Raster:    %s a7r    DO Rday Reve %%day %%eve Rres [f|i]",
                     "    OIF A7 mappa:     %s a7r    TI Rday Reve %%day %%eve Rres [f|i]"};
// A9 calls have no weights for day and evening. The blanks in their place keep Pres under the Pres
// of msg7043.
const Alangu msg7045{"    LSV A9 Punkt:     %s a9p GD BD Pday Peve           Pres [f|i]",
                     "    OPB A9 point:     %s a9p BA DO Pday Peve           Pres [f|i]",
                     "    OIF A9 per punti: %s a9p ED TI Pday Peve           Pres [f|i]"};
// Shortest of the four calls: neither building file nor weights. Like the other three it needs
// formatting, because it contains %s for the program name.
const Alangu msg7046{"    LSV A9 Raster:    %s a9r    BD Rday Reve           Rres [f|i]",
                     "    OPB A9 Raster:    %s a9r    DO Rday Reve           Rres [f|i]",
                     "    OIF A9 mappa:     %s a9r    TI Rday Reve           Rres [f|i]"};
// Begins the explanation of the short names. The explained name starts after 22 characters in
// German and French and after 17 in Italian, and the lines that follow are indented by exactly
// these amounts.
const Alangu msg7046a{"                 mit: GD   = Datei mit Gebäuden",
                      "                avec: BA   = fichier des bâtiments",
                      "            con: ED   = file degli edifici"};
const Alangu msg7047{"                 mit: BD   = Datei mit Betriebsdaten",
                     "                avec: DO   = fichier des donnés d'opération",
                     "            con: TI   = file dei dati dell'attività di tiro"};
const Alangu msg7048{"                      Pday = Datei mit (Punkt-)Immissionswerten Tag",
                     "                      Pday = Fichier des immissions (point) du jour",
                     "                 Pday = File dei valori di immissione (per punti) per il giorno"};
const Alangu msg7049{"                      Peve = Datei mit (Punkt-)Immissionswerten Abend",
                     "                      Peve = Fichier des immissions (point) du soir",
                     "                 Peve = File dei valori di immissione (per punti) per la sera"};
const Alangu msg7050{"                      Rday = Datei mit (Raster-)Immissionswerten Tag",
                     "                      Rday = Fichier des immissions (raster) du jour",
                     "                 Rday = File dei valori di immissione (mappa) per il giorno"};
const Alangu msg7051{"                      Reve = Datei mit (Raster-)Immissionswerten Abend",
                     "                      Reve = Fichier des immissions (raster) du soir",
                     "                 Reve = File dei valori di immissione (mappa) per la sera"};
// Holds a single percent sign because this is plain text. It must not be used as a printf format:
// "%d" would be taken as a placeholder for an integer, followed by "ay". After formatting, msg7043
// shows the same "%day", so the explanation and the usage line agree.
const Alangu msg7052{"                      %day = Gewichtung in Prozent für Tag",
                     "                      %day = Pondération du jour en pourcents",
                     "                 %day = Ponderazione per il giorno in percentuale"};
// Plain text as well. As a printf format "%e" would ask for a floating-point number, so this line
// has to be written out without formatting.
const Alangu msg7053{"                      %eve = Gewichtung in Prozent für Abend",
                     "                      %eve = Pondération du soir en pourcents",
                     "                 %eve = Ponderazione per la sera in percentuale"};
const Alangu msg7054{"                      Pres = Resultatdatei mit (Punkt-)Beurteilungspegeln",
                     "                      Pres = Fichier des niveaux d'évaluation (point)",
                     "                 Pres = File dei livelli di valutazione (per punti)"};
const Alangu msg7055{"                      Rres = Resultatdatei mit (Raster-)Beurteilungspegeln",
                     "                      Rres = Fichier des niveaux d'évaluation (raster)",
                     "                 Rres = File dei livelli di valutazione (mappa)"};
// Explains the optional last parameter. Only French and Italian have a letter, and msg7076 rejects
// anything else in that position, so there is no letter for German.
const Alangu msg7056{"                      f|i  = französisch|italienisch",
                     "                      f|i  = français|italien",
                     "                 f|i  = francese|italiano"};
const Alangu msg7057{"Basiert auf quarvel:     ",
                     "Base sur quarvel:        ",
                     "Basato su quarvel:       "};
const Alangu msg7058{"Aktuelles Verzeichnis: ",
                     "Dossier actuel: ",
                     "Cartella attuale: "};
// The expected number of parameters is appended. msg7060 follows on the next line with the number
// found, and its leading blanks bring the two numbers under each other: both texts are 36
// characters long in German and 39 in French.
const Alangu msg7059{"Abbruch. Erwartete Parameteranzahl: ",
                     "Abandon. Nombre de paramètres attendu: ",
                     "Interruzione. Numero di parametri attesi: "};
const Alangu msg7060{"                      Festgestellt: ",
                     "        Nombre de paramètres constaté: ",
                     "                      Trovati: "};
// First of the progress messages, which end in three dots to show that the step is just starting.
// They contain no result and need no counterpart when the step is done.
const Alangu msg7061{"Punktresultate einlesen...",
                     "Lire les résultats en points...",
                     "Leggere i risultati dei punti..."};
// The only progress text with a placeholder, for the file from which the receivers are read; the
// others in this group can be output as they stand.
const Alangu msg7062{"Empfänger einlesen aus Projekt-Teil in %s ...",
                     "Lire les récepteurs de la partie du projet dans %s...",
                     "Leggi ricevitore da parte del progetto in %s ..."};
const Alangu msg7063{"Empfängerkoordinaten nachschlagen...",
                     "Rechercher les coordonnées des récepteurs...",
                     "Cercare le coordinate dei ricevitori..."};
const Alangu msg7064{"Quellennamen aufnehmen...",
                     "Enregistrer les noms des sources...",
                     "Registrare i nomi delle fonti..."};
const Alangu msg7065{"Punktresultate berechnen und schreiben...",
                     "Calculer et écrire les résultats des points...",
                     "Calcolare e scrivere i risultati dei punti..."};
const Alangu msg7066{"Rasterresultate berechnen und schreiben...",
                     "Calculer et écrire des résultats matriciels...",
                     "Calcolare e scrivere risultati raster..."};
// Protects the user's inputs: a result name equal to one of the input names would destroy that
// input. The name is the only placeholder. A clash between two outputs has its own text, msg7077.
const Alangu msg7067{"Abbruch. Die Resultatdatei ist zugleich eine Eingabedatei dieser Berechnung und würde überschrieben: %s",
                     "Abandon. Le fichier de résultats est aussi un fichier d'entrée de ce calcul et serait écrasé: %s",
                     "Interruzione. Il file dei risultati è anche un file di input di questo calcolo e verrebbe sovrascritto: %s"};

// File, line, field and content, in that order; msg7069 and msg7070 start with the same three
// arguments. Content that is a number but out of range belongs to msg7069.
const Alangu msg7068{"Datei %s, Zeile %d, Feld '%s': '%s' ist keine Zahl.",
                     "Fichier %s, ligne %d, champ '%s': '%s' n'est pas un nombre.",
                     "File %s, riga %d, campo '%s': '%s' non è un numero."};
// The limits are %s and not %d, so they arrive as finished text and can carry decimals or a form
// suited to the field. Lower limit first, upper limit second.
const Alangu msg7069{"Datei %s, Zeile %d, Feld '%s': '%s' liegt nicht zwischen %s und %s.",
                     "Fichier %s, ligne %d, champ '%s': '%s' n'est pas compris entre %s et %s.",
                     "File %s, riga %d, campo '%s': '%s' non è compreso tra %s e %s."};
// Single fields can be within their limits and still add up to too much. That is why this text
// names a column and no line: no one row is to blame for the total.
const Alangu msg7069a{"Datei %s, Spalte '%s': Die Schüsse aller Quellen ergeben %s, mehr als %s.",
                      "Fichier %s, colonne '%s': les coups de toutes les sources donnent %s, plus que %s.",
                      "File %s, colonna '%s': i colpi di tutte le sorgenti danno %s, più di %s."};
// Map values are counted in tenths of a decibel, so 653 stands for 65.3 dB. The limits in the last
// two placeholders have to be given in the same unit, or the user would compare numbers that
// differ by a factor of ten.
const Alangu msg7069b{"Datei %s, Karte '%s', Wert %d: '%s' liegt nicht zwischen %s und %s (Zehntel dB).",
                      "Fichier %s, carte '%s', valeur %d: '%s' n'est pas compris entre %s et %s (dixièmes de dB).",
                      "File %s, mappa '%s', valore %d: '%s' non è compreso tra %s e %s (decimi di dB)."};
// The row is too short compared with its header, so the named field has no content at all. This is
// different from a field that is present but empty, which msg7091a reports for limit values.
const Alangu msg7070{"Datei %s, Zeile %d: Das Feld '%s' fehlt; die Zeile hat weniger Felder als ihr Kopf.",
                     "Fichier %s, ligne %d: le champ '%s' manque; la ligne a moins de champs que son en-tête.",
                     "File %s, riga %d: manca il campo '%s'; la riga ha meno campi della sua intestazione."};
// Opposite case to msg7070: the row goes on beyond its header. With 5 columns in the header, the
// sixth field of a row is the first to be reported. The column count is an integer, the last of
// the four arguments.
const Alangu msg7070a{"Datei %s, Zeile %d: Das Feld '%s' steht nach den %d Spalten des Kopfes.",
                      "Fichier %s, ligne %d: le champ '%s' se trouve après les %d colonnes de l'en-tête.",
                      "File %s, riga %d: il campo '%s' si trova dopo le %d colonne dell'intestazione."};
// A table has to be closed by a line 'END'. Without it a file cut off between two rows would look
// complete, since each remaining row is intact by itself. The line number is that of the last line
// present.
const Alangu msg7071{"Datei %s: Die Tabelle endet nach Zeile %d ohne ihre Zeile 'END'; die Datei ist abgeschnitten.",
                     "Fichier %s: le tableau se termine après la ligne %d sans sa ligne 'END'; le fichier est tronqué.",
                     "File %s: la tabella termina dopo la riga %d senza la sua riga 'END'; il file è troncato."};
// Data that name no source leave nothing to calculate. The file can still meet the two-line
// minimum of msg7030, as those two lines hold half-days and not sources.
const Alangu msg7072{"Datei %s: Die Betriebsdaten nennen keine Quelle.",
                     "Fichier %s: les données d'opération ne nomment aucune source.",
                     "File %s: i dati dell'attività di tiro non nominano alcuna sorgente."};
// Heading that covers two causes, each with its own kind of entry below it: msg7084 if the
// building is not found, msg7073a if the building is found but no limit row fits. The run goes on,
// and the exceedances concerned are left empty rather than set to 0.
const Alangu msg7073{"Die folgenden Empfänger finden kein Gebäude, oder ihr Gebäude findet keine Zeile in den Grenzwerten; ihre Überschreitungen bleiben leer:",
                     "Les récepteurs suivants ne trouvent aucun bâtiment, ou leur bâtiment ne trouve aucune ligne dans les valeurs limites; leurs dépassements restent vides:",
                     "I seguenti ricettori non trovano alcun edificio, o il loro edificio non trova alcuna riga nei valori limite; i loro superamenti restano vuoti:"};
// Entry for a building that exists but matches no row of the limits. It shows the two properties
// of the building in quotes, so that an empty one or a stray blank can be recognised as the
// reason.
const Alangu msg7073a{"Empfänger %s, Gebäude %s: ES '%s', Nutzung '%s'",
                      "Récepteur %s, bâtiment %s: DS '%s', affectation '%s'",
                      "Ricettore %s, edificio %s: GS '%s', utilizzo '%s'"};
// Names the parameter by its position and by its meaning. Only whole numbers from 0 to 100 count,
// so "50.5", "-1" and "101" are all refused, and 0 and 100 themselves are allowed.
const Alangu msg7074{"Parameter %d, Gewichtung Tag: '%s' ist keine ganze Zahl von 0 bis 100.",
                     "Paramètre %d, pondération jour: '%s' n'est pas un nombre entier de 0 à 100.",
                     "Parametro %d, ponderazione giorno: '%s' non è un numero intero da 0 a 100."};
const Alangu msg7074a{"Parameter %d, Gewichtung Abend: '%s' ist keine ganze Zahl von 0 bis 100.",
                      "Paramètre %d, pondération soir: '%s' n'est pas un nombre entier de 0 à 100.",
                      "Parametro %d, ponderazione sera: '%s' non è un numero intero da 0 a 100."};
// Comes into play when each weight is valid alone but the pair is not: 60 and 30 give "90 % statt
// 100 %". Each %% prints one percent sign, and the three %s take day, evening and their sum in
// that order.
const Alangu msg7075{"Die Gewichtungen Tag (%s %%) und Abend (%s %%) ergeben zusammen %s %% statt 100 %%.",
                     "Les pondérations jour (%s %%) et soir (%s %%) donnent ensemble %s %% au lieu de 100 %%.",
                     "Le ponderazioni giorno (%s %%) e sera (%s %%) danno insieme %s %% invece di 100 %%."};
// Says two things at once: the letter is unknown, and nothing may follow it. A surplus parameter
// is therefore covered by the same text.
const Alangu msg7076{"Parameter %d: '%s' ist weder f (französisch) noch i (italienisch); weitere Parameter gibt es nicht.",
                     "Paramètre %d: '%s' n'est ni f (français) ni i (italien); il n'y a pas d'autres paramètres.",
                     "Parametro %d: '%s' non è né f (francese) né i (italiano); non esistono altri parametri."};
// Partner of msg7067 for two outputs of the same run that share a name, where the later one would
// replace the earlier. The name stands in the middle of the sentence and has to be put in by
// formatting, not appended.
const Alangu msg7077{"Abbruch. Der Name %s ist zugleich eine andere Ausgabe dieser Berechnung und würde von ihr überschrieben.",
                     "Abandon. Le nom %s est aussi une autre sortie de ce calcul et serait écrasé par elle.",
                     "Interruzione. Il nome %s è anche un altro output di questo calcolo e verrebbe sovrascritto da esso."};
// A file whose last line lacks its line end may have lost the rest of that line. A number cut from
// 1250 to 12 still reads as a valid number, which no check of the field itself could notice.
const Alangu msg7078{"Datei %s: Die letzte Zeile (%d) endet ohne Zeilenende; die Datei ist abgeschnitten.",
                     "Fichier %s: la dernière ligne (%d) se termine sans fin de ligne; le fichier est tronqué.",
                     "File %s: l'ultima riga (%d) termina senza fine riga; il file è troncato."};
// 'Lärmkarten' is the group's name inside the file, so it stays German in the French and Italian
// texts. The %s is the file, and the text covers a file that has the group nowhere.
const Alangu msg7079{"Datei %s: Eine Lärmkarte (.wlm) mit der Gruppe 'Lärmkarten' wird erwartet; die Datei hat keine.",
                     "Fichier %s: une carte de bruit (.wlm) avec le groupe 'Lärmkarten' est attendue; le fichier n'en a pas.",
                     "File %s: è attesa una mappa del rumore (.wlm) con il gruppo 'Lärmkarten'; il file non ne ha."};
// The first receiver serves as the pattern for all others. If it has sources A, B and C and a
// later one only A and C, this text reports B as missing. Arguments: file, line, receiver, source,
// first receiver.
const Alangu msg7080{"Datei %s, Zeile %d: Dem Empfänger '%s' fehlt die Zeile der Quelle '%s', die der erste Empfänger '%s' hat; jeder Empfänger braucht eine Zeile jeder Quelle.",
                     "Fichier %s, ligne %d: il manque au récepteur '%s' la ligne de la source '%s' que le premier récepteur '%s' a; chaque récepteur a besoin d'une ligne de chaque source.",
                     "File %s, riga %d: al ricettore '%s' manca la riga della sorgente '%s' che il primo ricettore '%s' ha; ogni ricettore ha bisogno di una riga di ogni sorgente."};
// Mirror image of msg7080: the later receiver has a source that the pattern lacks. Both texts take
// their arguments in the same order, so they are easily confused; here the first receiver may be
// the one that is incomplete.
const Alangu msg7081{"Datei %s, Zeile %d: Der Empfänger '%s' hat eine Zeile der Quelle '%s', die dem ersten Empfänger '%s' fehlt; jeder Empfänger braucht eine Zeile jeder Quelle.",
                     "Fichier %s, ligne %d: le récepteur '%s' a une ligne de la source '%s' qui manque au premier récepteur '%s'; chaque récepteur a besoin d'une ligne de chaque source.",
                     "File %s, riga %d: il ricettore '%s' ha una riga della sorgente '%s' che manca al primo ricettore '%s'; ogni ricettore ha bisogno di una riga di ogni sorgente."};
// Two rows for the same receiver and source, which would leave open which of them counts. Two
// integers appear here: the line of the second row comes early in the text and the line of the
// first row comes last.
const Alangu msg7082{"Datei %s, Zeile %d: Der Empfänger '%s' hat eine zweite Zeile der Quelle '%s' (die erste in Zeile %d).",
                     "Fichier %s, ligne %d: le récepteur '%s' a une deuxième ligne de la source '%s' (la première à la ligne %d).",
                     "File %s, riga %d: il ricettore '%s' ha una seconda riga della sorgente '%s' (la prima alla riga %d)."};
// Here the receiver's rows are not in one block: it returns after its rows had already ended. The
// last number is the line where its first block began, so the user can see both places.
const Alangu msg7083{"Datei %s, Zeile %d: Der Empfänger '%s' kommt mit der Quelle '%s' ein zweites Mal vor; seine Zeilen begannen in Zeile %d.",
                     "Fichier %s, ligne %d: le récepteur '%s' apparaît une deuxième fois avec la source '%s'; ses lignes commençaient à la ligne %d.",
                     "File %s, riga %d: il ricettore '%s' compare una seconda volta con la sorgente '%s'; le sue righe iniziavano alla riga %d."};
// Entry under msg7073 for a building name that does not occur in the building file, whose name
// fills the last placeholder. There are no building properties to show, in contrast to msg7073a.
const Alangu msg7084{"Empfänger %s, Gebäude %s: kein Gebäude dieses Namens in %s",
                     "Récepteur %s, bâtiment %s: aucun bâtiment de ce nom dans %s",
                     "Ricettore %s, edificio %s: nessun edificio con questo nome in %s"};
// Shots without half-days contradict each other, and the category would drop out of the result
// unnoticed. Four strings: category, number of shots, then the names of the two half-day lines. An
// empty field and a 0 are treated alike. The file name is appended.
const Alangu msg7085{"Kategorie %s: Die Quellen haben %s Schüsse, aber die Zeilen '%s' und '%s' geben ihr keinen Halbtag (leer oder 0); ohne Halbtage ergäbe die Kategorie keinen Pegel. Datei: ",
                     "Catégorie %s: les sources ont %s coups, mais les lignes '%s' et '%s' ne lui donnent aucune demi-journée (vide ou 0); sans demi-journées la catégorie ne donnerait aucun niveau. Fichier: ",
                     "Categoria %s: le sorgenti hanno %s colpi, ma le righe '%s' e '%s' non le danno alcuna mezza giornata (vuoto o 0); senza mezze giornate la categoria non darebbe alcun livello. File: "};
// Checks the form of a map value before msg7069b is concerned with its range: "65.3" fails here
// because tenths are written as the whole number 653.
const Alangu msg7086{"Datei %s, Karte '%s', Wert %d: '%s' ist keine ganze Zahl (Zehntel dB).",
                     "Fichier %s, carte '%s', valeur %d: '%s' n'est pas un nombre entier (dixièmes de dB).",
                     "File %s, mappa '%s', valore %d: '%s' non è un numero intero (decimi di dB)."};
// The count found comes first, the count expected second. SizeX 4 and SizeY 3 call for 12 values,
// so a map with 8 is reported as 8 instead of 12. No position is given, since a lost row shifts
// the values after it.
const Alangu msg7087{"Datei %s, Karte '%s': %d Werte statt %d (SizeX mal SizeY); eine Zeile der Werte fehlt oder ist zu viel.",
                     "Fichier %s, carte '%s': %d valeurs au lieu de %d (SizeX fois SizeY); une ligne de valeurs manque ou est de trop.",
                     "File %s, mappa '%s': %d valori invece di %d (SizeX per SizeY); una riga di valori manca o è di troppo."};

// Compares whole rows with their header, fields first and columns second. With 6 fields under 5
// columns it is unclear which field is surplus, so the values can't be assigned by position.
const Alangu msg7090{"Datei %s, Zeile %d: Die Zeile hat %d Felder, ihr Kopf %d Spalten; ihre Werte stünden unter anderen Spalten.",
                     "Fichier %s, ligne %d: la ligne a %d champs, son en-tête %d colonnes; ses valeurs seraient sous d'autres colonnes.",
                     "File %s, riga %d: la riga ha %d campi, la sua intestazione %d colonne; i suoi valori sarebbero sotto altre colonne."};
// Heading for a list in the form of msg7091a. An empty limit means that no limit applies and is
// not read as 0, as a limit of 0 would turn practically any level into an exceedance.
const Alangu msg7091{"Leere Grenzwerte gelten als kein Grenzwert; ihre Überschreitungen bleiben leer:",
                     "Les valeurs limites vides valent comme aucune valeur limite; leurs dépassements restent vides:",
                     "I valori limite vuoti valgono come nessun valore limite; i loro superamenti restano vuoti:"};
// One entry for each empty field below msg7091. It has only three placeholders, because the
// content is known to be empty and the text says so itself.
const Alangu msg7091a{"Datei %s, Zeile %d, Feld '%s': leer",
                      "Fichier %s, ligne %d, champ '%s': vide",
                      "File %s, riga %d, campo '%s': vuoto"};
// Goes by the extension of the name, not by the content, so a suitable table under another
// extension is turned away too.
const Alangu msg7092{"Datei %s: Als Betriebsdaten wird eine Tabelle mit der Endung .txt erwartet.",
                     "Fichier %s: un tableau avec l'extension .txt est attendu comme données d'exploitation.",
                     "File %s: come dati dell'attività di tiro è attesa una tabella con l'estensione .txt."};

// Holds addresses only, so other units may call it during their static initialisation.
const std::vector<MsgRow>& LanguageTeskLrRows()
{
    // Built once, on the first call, and guarded by the language against simultaneous first calls.
    // Taking the address of a message is allowed before its constructor has run, but reading
    // through it is not: a caller in another unit's static initialisation may keep these pointers
    // and must not follow them yet. The names are typed by hand and nothing compares them with the
    // variables, so a wrong or forgotten row compiles without complaint. Rows follow the order of
    // the definitions, which makes gaps easier to spot.
    static const std::vector<MsgRow> rows{
        {"msg7000", &msg7000},
        {"msg7001", &msg7001},
        {"msg7002", &msg7002},
        {"msg7003", &msg7003},
        {"msg7003a", &msg7003a},
        {"msg7003b", &msg7003b},
        {"msg7003c", &msg7003c},
        {"msg7003d", &msg7003d},
        {"msg7004", &msg7004},
        {"msg7005", &msg7005},
        {"msg7006", &msg7006},
        {"msg7006a", &msg7006a},
        {"msg7007", &msg7007},
        {"msg7008", &msg7008},
        {"msg7009", &msg7009},
        {"msg7010", &msg7010},
        {"msg7010a", &msg7010a},
        {"msg7011", &msg7011},
        {"msg7011a", &msg7011a},
        {"msg7012", &msg7012},
        {"msg7013", &msg7013},
        {"msg7014", &msg7014},
        {"msg7015", &msg7015},
        {"msg7016", &msg7016},
        {"msg7017", &msg7017},
        {"msg7018", &msg7018},
        {"msg7019", &msg7019},
        {"msg7020", &msg7020},
        {"msg7020a", &msg7020a},
        {"msg7020b", &msg7020b},
        {"msg7021", &msg7021},
        {"msg7022", &msg7022},
        {"msg7023", &msg7023},
        {"msg7024", &msg7024},
        {"msg7025", &msg7025},
        {"msg7026", &msg7026},
        {"msg7027", &msg7027},
        {"msg7027a", &msg7027a},
        {"msg7027b", &msg7027b},
        {"msg7028", &msg7028},
        {"msg7028a", &msg7028a},
        {"msg7028b", &msg7028b},
        {"msg7028c", &msg7028c},
        {"msg7028d", &msg7028d},
        {"msg7029", &msg7029},
        {"msg7029a", &msg7029a},
        {"msg7030", &msg7030},
        {"msg7031", &msg7031},
        {"msg7032", &msg7032},
        {"msg7033", &msg7033},
        {"msg7034", &msg7034},
        {"msg7034a", &msg7034a},
        {"msg7034b", &msg7034b},
        {"msg7034c", &msg7034c},
        {"msg7035", &msg7035},
        {"msg7036", &msg7036},
        {"msg7037", &msg7037},
        {"msg7038", &msg7038},
        {"msg7039", &msg7039},
        {"msg7040", &msg7040},
        {"msg7041", &msg7041},
        {"msg7042", &msg7042},
        {"msg7043", &msg7043},
        {"msg7044", &msg7044},
        {"msg7045", &msg7045},
        {"msg7046", &msg7046},
        {"msg7046a", &msg7046a},
        {"msg7047", &msg7047},
        {"msg7048", &msg7048},
        {"msg7049", &msg7049},
        {"msg7050", &msg7050},
        {"msg7051", &msg7051},
        {"msg7052", &msg7052},
        {"msg7053", &msg7053},
        {"msg7054", &msg7054},
        {"msg7055", &msg7055},
        {"msg7056", &msg7056},
        {"msg7057", &msg7057},
        {"msg7058", &msg7058},
        {"msg7059", &msg7059},
        {"msg7060", &msg7060},
        {"msg7061", &msg7061},
        {"msg7062", &msg7062},
        {"msg7063", &msg7063},
        {"msg7064", &msg7064},
        {"msg7065", &msg7065},
        {"msg7066", &msg7066},
        {"msg7067", &msg7067},
        {"msg7068", &msg7068},
        {"msg7069", &msg7069},
        {"msg7069a", &msg7069a},
        {"msg7069b", &msg7069b},
        {"msg7070", &msg7070},
        {"msg7070a", &msg7070a},
        {"msg7071", &msg7071},
        {"msg7072", &msg7072},
        {"msg7073", &msg7073},
        {"msg7073a", &msg7073a},
        {"msg7074", &msg7074},
        {"msg7074a", &msg7074a},
        {"msg7075", &msg7075},
        {"msg7076", &msg7076},
        {"msg7077", &msg7077},
        {"msg7078", &msg7078},
        {"msg7079", &msg7079},
        {"msg7080", &msg7080},
        {"msg7081", &msg7081},
        {"msg7082", &msg7082},
        {"msg7083", &msg7083},
        {"msg7084", &msg7084},
        {"msg7085", &msg7085},
        {"msg7086", &msg7086},
        {"msg7087", &msg7087},
        {"msg7090", &msg7090},
        {"msg7091", &msg7091},
        {"msg7091a", &msg7091a},
        {"msg7092", &msg7092},
    };
    // Hands out the one table itself and no copy, so each call yields the same object. The
    // reference holds until static objects are destroyed at program end.
    return rows;
}

// Passes the rows of this catalogue to WriteMessageDump and ends the whole process with code 0 if
// that reports true; otherwise it returns and the program carries on. Call it only after static
// initialisation, for example from main, since the texts behind the addresses have to be
// constructed before they can be written.
void TestOutputAllMessagesTeskLr()
{
    // The return value alone decides between ending and going on. std::exit still destroys static
    // objects and flushes C streams, but it does not unwind the stack, so local objects of the
    // callers are not destroyed. Code that holds files or locks in local objects should therefore
    // not be active at this point.
    if (WriteMessageDump("MessagesTeskLr.txt", {}, LanguageTeskLrRows()))
        std::exit(0);
}
