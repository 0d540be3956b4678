// Texts of the front-end messages present so far, as UTF-8 literals that Alangu turns into
// Windows-1252 during static initialisation. Texts that named the Windows shapefile DLL
// name the Linux library libshp that the GIS exchange loads instead.
#include "catalogues/LanguageGUI.h"

const Alangu msg8010{"Globale Dateien",
                     "Fichiers globaux",
                     "File globali"};
const Alangu msg8302{"ok",
                     "ok",
                     "ok"};
const Alangu msg8303{"-----------------> nok, fehlt",
                     "-----------------> nok, manque",
                     "-----------------> nok, manca"};
const Alangu msg8304{"Gruppe:",
                     "Groupe:",
                     "Gruppo:"};
const Alangu msg8305{"Erwartet:",
                     "Attendu:",
                     "Atteso:"};
const Alangu msg8306{"Vorgefunden:",
                     "Trouvé:",
                     "Trovato:"};
const Alangu msg8307{"ok, soll GIS seitig fehlen, ist da ein Polypunkt",
                     "ok, doit manquer du côté du GIS. Là, il y a un point poly.",
                     "ok, dev'essere un errore GIS, c'è un poligono."};
const Alangu msg8308{"ok, soll GUI seitig fehlen, kommt da nicht vor",
                     "ok, doit manquer du côté du GIS. N'existe pas là.",
                     "ok, dev'essere un errore GUI, Non esiste."};
const Alangu msg8309{"Feld:",
                     "Champ:",
                     "Campo:"};
const Alangu msg8310{"GIStoGUI() Programmierfehler: Die Anzahl definierter Gruppen = %d war falsch.",
                     "GIStoGUI() Erreur de programmation: le nombre de groupes définis = %d était faux.",
                     "GIStoGUI() Errore di programmazione: il numero di gruppi definiti = %d era errato."};
const Alangu msg8311{"GIStoGUI() Programmierfehler: %d mal war die Zahl der definierten Datenfelder falsch.",
                     "GIStoGUI() Erreur de programmation: %d fois le nombre des champs de données définis était faux.",
                     "GIStoGUI() Errore di programmazione: %d volte il numero dei campi di dati definiti era errato."};
const Alangu msg8316{"Topo:",
                     "Topo:",
                     "Topo:"};
const Alangu msg8317{"Kartenbild:",
                     "Image de carte:",
                     "Immagine cartografica:"};
const Alangu msg8318{"Primärflächen:",
                     "Surfaces primaires:",
                     "Superfici primarie:"};
const Alangu msg8319{"Gebäude:",
                     "Bâtiments:",
                     "Edifici:"};
const Alangu msg8333{"Existiert.",
                     "Existe.",
                     "Esiste."};
const Alangu msg8334{"Nur das Verzeichnis existiert.",
                     "Seul le dossier existe.",
                     "Esiste solo la cartella."};
const Alangu msg8335{"Existiert nicht.",
                     "N'existe pas.",
                     "Non esiste."};
const Alangu msg8336{"Leer.",
                     "Vide.",
                     "Vuoto."};
const Alangu msg8337{"Projekt",
                     "Projet",
                     "Progetto"};
const Alangu msg8338{"Der Master.dbf existiert, konnte aber nicht importiert werden. Vielleicht fehlt auch libshp.so.2.",
                     "Le fichier Master.dbf existe, mais n'a pas pu être importé. Peut-être que libshp.so.2 manque aussi.",
                     "Il file Master.dbf esiste, ma non è stato possibile importarlo. Forse manca anche libshp.so.2."};
const Alangu msg8339{"Masterdatei Master.dbf nicht gefunden.",
                     "Fichier maître Master.dbf pas trouvé.",
                     "File master Master.dbf non trovato."};
const Alangu msg8340{"Fehler beim Lesen einer oder mehrer Projektgruppendateien.",
                     "Erreur en lecture d'un ou de plusieurs fichiers de groupes du projet.",
                     "Errore nella lettura di uno o più file dei gruppi del progetto."};
const Alangu msg8341{"Projekt-Mapping GIS->GUI Fehler.",
                     "Erreur de mapping du projet GIS->GUI.",
                     "Errore nel mapping del progetto GIS->GUI."};
const Alangu msg8342{"Projekt-Wandlung GIS->GUI Fehler.",
                     "Erreur de conversion du projet GIS->GUI.",
                     "Errore nella conversione del progetto GIS->GUI."};
const Alangu msg8343{"Gebäude-/Primärflächen-Mapping GIS->GUI Fehler.",
                     "Erreur de mapping des bâtiments/surfaces primaires GIS->GUI.",
                     "Errore nel mapping di edifici/superfici primarie GIS->GUI."};
const Alangu msg8344{"Gebäude-/Primärflächen Wandlung GIS->GUI Fehler.",
                     "Erreur de conversion des bâtiments/surfaces primaires GIS->GUI.",
                     "Errore nella conversione di edifici/superfici primarie GIS->GUI."};
const Alangu msg8345{"Gebäude-/Primärflächen Schreiben Fehler.",
                     "Erreur en écriture des bâtiments/surfaces primaires.",
                     "Errore nella scrittura di edifici/superfici primarie."};
const Alangu msg8346{"A7 Schusszeiten und Schusszahlen wandeln Fehler.",
                     "Erreur de conversion des heures et des nombres de tirs A7.",
                     "Errore nella conversione degli orari e del numero di colpi A7."};
const Alangu msg8347{"A9 Schusszahlen wandeln Fehler.",
                     "Erreur de conversion des nombres de tirs A9.",
                     "Errore nella conversione del numero di colpi A9."};
const Alangu msg8348{".wlp Projekt schreiben Fehler.",
                     "Erreur en écriture du projet .wlp.",
                     "Errore nella scrittura del progetto .wlp."};
const Alangu msg8349{"Einlesen der Projektdatei Fehler.",
                     "Erreur en lecture du fichier du projet.",
                     "Errore nella lettura del file del progetto."};
const Alangu msg8350{"Projekt-Mapping GUI->GIS Fehler.",
                     "Erreur de mapping du projet GUI->GIS.",
                     "Errore nel mapping del progetto GUI->GIS."};
const Alangu msg8351{"Projekt-Wandlung GUI->GIS Fehler.",
                     "Erreur de conversion du projet GUI->GIS.",
                     "Errore nella conversione del progetto GUI->GIS."};
const Alangu msg8352{"Resultate-Mapping GUI->GIS Fehler.",
                     "Erreur de mapping des résultats GUI->GIS.",
                     "Errore nel mapping dei risultati GUI->GIS."};
const Alangu msg8353{"Resultate-Wandlung GUI->GIS Fehler.",
                     "Erreur de conversion des résultats GUI->GIS.",
                     "Errore nella conversione dei risultati GUI->GIS."};
const Alangu msg8354{"Shape Projekt schreiben GUI->GIS Fehler.",
                     "Erreur en écriture du projet shape GUI->GIS.",
                     "Errore nella scrittura del progetto shape GUI->GIS."};
const Alangu msg8355{"// Betriebsdaten-Textformat für LSV A7",
                     "// Format de texte des données d’opération pour OPB A7",
                     "// Formato testo dei dati dell'attività di tiro OIF A7"};
const Alangu msg8356{"// -----------------------------------",
                     "// ---------------------------------------------------",
                     "// ----------------------------------------------------"};
const Alangu msg8357{"// Betriebsdaten-Textformat für LSV A9",
                     "// Format de texte des données d’opération pour OPB A9",
                     "// Formato testo dei dati dell'attività di tiro OIF A9"};
const Alangu msg8358{"// -----------------------------------",
                     "// ---------------------------------------------------",
                     "// ----------------------------------------------------"};
const Alangu msg8359{"Abbruch: Feldname '%s' nicht gefunden in Datei: %s.",
                     "Abandon: nom de champ '%s' pas trouvé dans le fichier: %s.",
                     "Interruzione: nome del campo '%s' non trovato nel file: %s."};
const Alangu msg8499{"Import beginnt",
                     "Début de l'importation",
                     "Inizio dell'importazione"};
const Alangu msg8500{"Globale Daten aus Datei master.dbf beziehen",
                     "Obtenir les données globales du fichier master.dbf",
                     "Ottenere i dati globali dal file master.dbf"};
const Alangu msg8501{"Alle Shape Projekt Dateien lesen",
                     "Lire tous les fichiers shape du projet",
                     "Leggere tutti i file shape del progetto"};
const Alangu msg8502{"Import Abbruch: ",
                     "Abandon de l'importation: ",
                     "Interruzione dell'importazione: "};
const Alangu msg8503{"Karte für Höhenberechnungen einlesen: ",
                     "Lire la carte pour les calculs d'altitude: ",
                     "Leggere la carta per i calcoli delle quote: "};
const Alangu msg8504{"GIS Projektdaten in GUI Projektdaten wandeln",
                     "Convertir les données de projet GIS en données de projet GUI",
                     "Convertire i dati del progetto GIS in dati del progetto GUI"};
const Alangu msg8505{"Primärflächen Textdateien schreiben",
                     "Écrire les fichiers texte des surfaces primaires",
                     "Scrivere i file di testo delle superfici primarie"};
const Alangu msg8506{"A7 Schusszeiten und Schusszahlen --> Textdatei",
                     "Heures et nombres de tirs A7 --> fichier texte",
                     "Orari e numero di colpi A7 --> file di testo"};
const Alangu msg8507{"A9 Schusszeiten und Schusszahlen --> Textdatei",
                     "Heures et nombres de tirs A9 --> fichier texte",
                     "Orari e numero di colpi A9 --> file di testo"};
const Alangu msg8508{"Projektdatei schreiben: ",
                     "Écrire le fichier du projet: ",
                     "Scrivere il file del progetto: "};
const Alangu msg8509{"Topographiedatei kopieren",
                     "Copier le fichier de topographie",
                     "Copiare il file della topografia"};
const Alangu msg8510{"Parameterdatei aus der Vorgabe kopieren",
                     "Copier le fichier de paramètres de référence",
                     "Copiare il file dei parametri predefinito"};
const Alangu msg8511{"Der Import wurde erfolgreich beendet",
                     "L'importation s'est terminée avec succès",
                     "L'importazione è stata completata con successo"};
const Alangu msg8514{"Projektdatei einlesen",
                     "Lire le fichier du projet",
                     "Leggere il file del progetto"};
const Alangu msg8515{"Topographie einlesen",
                     "Lire la topographie",
                     "Leggere la topografia"};
const Alangu msg8516{"Geländedefinitionen einlesen",
                     "Lire les définitions du terrain",
                     "Leggere le definizioni del terreno"};
const Alangu msg8517{"Nachschlagetabellen einlesen",
                     "Lire les tables de correspondance",
                     "Leggere le tabelle di consultazione"};
const Alangu msg8518{"Hindernisse, Hochblenden und Schützenhäuser einlesen",
                     "Lire les obstacles, écrans hauts et stands de tir",
                     "Leggere ostacoli, schermi alti e stand di tiro"};
const Alangu msg8519{"Primärflächendatei einlesen",
                     "Lire le fichier des surfaces primaires",
                     "Leggere il file delle superfici primarie"};
const Alangu msg8520{"Gebäudedatei einlesen",
                     "Lire le fichier des bâtiments",
                     "Leggere il file degli edifici"};
const Alangu msg8528{"Export Abbruch: ",
                     "Abandon de l'exportation: ",
                     "Interruzione dell'esportazione: "};
const Alangu msg8529{"Masterdatei master.dbf erstellen",
                     "Créer le fichier maître master.dbf",
                     "Creare il file master master.dbf"};
const Alangu msg8530{"Topographie kopieren",
                     "Copier la topographie",
                     "Copiare la topografia"};
const Alangu msg8531{"Kartenbild kopieren",
                     "Copier l'image de carte",
                     "Copiare l'immagine cartografica"};
const Alangu msg8532{"LSV A7 Pegelkorrekturen kopieren",
                     "Copier les corrections de niveau OPB A7",
                     "Copiare le correzioni di livello OIF A7"};
const Alangu msg8533{"LSV A7 Rasterresultate kopieren",
                     "Copier les résultats matriciels OPB A7",
                     "Copiare i risultati raster OIF A7"};
const Alangu msg8534{"LSV A9 Rasterresultate kopieren",
                     "Copier les résultats matriciels OPB A9",
                     "Copiare i risultati raster OIF A9"};
const Alangu msg8535{"Masterdatei master.dbf ergänzen",
                     "Compléter le fichier maître master.dbf",
                     "Completare il file master master.dbf"};
const Alangu msg8536{"Topographie laden für Höhenberechnungen",
                     "Charger la topographie pour les calculs d'altitude",
                     "Caricare la topografia per i calcoli delle quote"};
const Alangu msg8537{"GUI Shape Resultate einlesen",
                     "Lire les résultats shape du GUI",
                     "Leggere i risultati shape del GUI"};
const Alangu msg8538{"Projekt-Mapping GUI->GIS erstellen",
                     "Créer le mapping du projet GUI->GIS",
                     "Creare il mapping del progetto GUI->GIS"};
const Alangu msg8539{"Wandeln der quarvelLr Resultate",
                     "Conversion des résultats de quarvelLr",
                     "Conversione dei risultati di quarvelLr"};
const Alangu msg8540{"Importverzeichnis: ",
                     "Dossier d'importation: ",
                     "Cartella d'importazione: "};
const Alangu msg8543{"Datei nicht gefunden: ",
                     "Fichier pas trouvé: ",
                     "File non trovato: "};
const Alangu msg8547{"Frühere Resultate löschen",
                     "Effacer les résultats antérieurs",
                     "Cancellare i risultati precedenti"};
const Alangu msg8549{"Projektpfad: ",
                     "Chemin du projet: ",
                     "Percorso del progetto: "};
const Alangu msg8558{"Topographiedatei kopieren wurde unterbunden",
                     "La copie du fichier de topographie a été empêchée",
                     "La copia del file della topografia è stata impedita"};
const Alangu msg8559{"Kartenbild kopieren",
                     "Copier l'image de carte",
                     "Copiare l'immagine cartografica"};
const Alangu msg8560{"Kartenbild kopieren wurde unterbunden",
                     "La copie de l'image de carte a été empêchée",
                     "La copia dell'immagine cartografica è stata impedita"};
const Alangu msg8561{"Primärflächen Textdateien schreiben wurde unterbunden",
                     "L'écriture des fichiers texte des surfaces primaires a été empêchée",
                     "La scrittura dei file di testo delle superfici primarie è stata impedita"};
const Alangu msg8562{"Gebäude Textdateien schreiben",
                     "Écrire les fichiers texte des bâtiments",
                     "Scrivere i file di testo degli edifici"};
const Alangu msg8563{"Gebäude Textdateien schreiben wurde unterbunden",
                     "L'écriture des fichiers texte des bâtiments a été empêchée",
                     "La scrittura dei file di testo degli edifici è stata impedita"};
const Alangu msg8564{"Es ist keine Topographie verfügbar, um Höhenwerte umzurechnen.",
                     "Aucune topographie n'est disponible pour convertir les altitudes.",
                     "Non è disponibile alcuna topografia per convertire le quote."};
const Alangu msg8567{"A7 Schusszeiten und Schusszahlen, Textdatei schreiben unterbunden",
                     "Heures et nombres de tirs A7, écriture du fichier texte empêchée",
                     "Orari e numero di colpi A7, scrittura del file di testo impedita"};
const Alangu msg8568{"A9 Schusszeiten und Schusszahlen, Textdatei schreiben unterbunden",
                     "Heures et nombres de tirs A9, écriture du fichier texte empêchée",
                     "Orari e numero di colpi A9, scrittura del file di testo impedita"};
const Alangu msg8569{"Die Projektdatei wurde nicht importiert: ",
                     "Le fichier du projet n'a pas été importé: ",
                     "Il file del progetto non è stato importato: "};
const Alangu msg8570{"Die Parameterdatei wurde nicht kopiert",
                     "Le fichier de paramètres n'a pas été copié",
                     "Il file dei parametri non è stato copiato"};
const Alangu msg8571{"Existierende Dateien wurden nicht gelöscht im Verzeichnis: ",
                     "Les fichiers existants n'ont pas été effacés dans le dossier: ",
                     "I file esistenti non sono stati cancellati nella cartella: "};
const Alangu msg8573{"Zu langer Pfad zum exportieren (> 255 Zeichen)",
                     "Chemin trop long pour l'exportation (> 255 caractères)",
                     "Percorso troppo lungo per l'esportazione (> 255 caratteri)"};
const Alangu msg8580{"Empfangspunkte: Die Umwandlungen (abs. -> rel.) von Höhen sind ungenau wegen der Vermischung von LV03 mit LV95 Koordinaten.",
                     "Points d'immission: les conversions (abs. -> rel.) des altitudes sont imprécises à cause du mélange de coordonnées LV03 et LV95.",
                     "Punti di immissione: le conversioni (ass. -> rel.) delle quote sono imprecise a causa della commistione di coordinate LV03 e LV95."};
const Alangu msg8581{"Quellen/Ziele: Die Umwandlungen (abs. -> rel.) von Höhen sind ungenau wegen der Vermischung von LV03 mit LV95 Koordinaten.",
                     "Sources/cibles: les conversions (abs. -> rel.) des altitudes sont imprécises à cause du mélange de coordonnées LV03 et LV95.",
                     "Sorgenti/bersagli: le conversioni (ass. -> rel.) delle quote sono imprecise a causa della commistione di coordinate LV03 e LV95."};
const Alangu msg8582{"Schützenhaus: Die Umwandlungen (abs. -> rel.) von Höhen sind ungenau wegen der Vermischung von LV03 mit LV95 Koordinaten.",
                     "Stand de tir: les conversions (abs. -> rel.) des altitudes sont imprécises à cause du mélange de coordonnées LV03 et LV95.",
                     "Stand di tiro: le conversioni (ass. -> rel.) delle quote sono imprecise a causa della commistione di coordinate LV03 e LV95."};
const Alangu msg8583{"Hochblenden: Die Umwandlungen (abs. -> rel.) von Höhen sind ungenau wegen der Vermischung von LV03 mit LV95 Koordinaten.",
                     "Écrans hauts: les conversions (abs. -> rel.) des altitudes sont imprécises à cause du mélange de coordonnées LV03 et LV95.",
                     "Schermi alti: le conversioni (ass. -> rel.) delle quote sono imprecise a causa della commistione di coordinate LV03 e LV95."};
const Alangu msg8584{"Hindernisse: Die Umwandlungen (abs. -> rel.) von Höhen sind ungenau wegen der Vermischung von LV03 mit LV95 Koordinaten.",
                     "Obstacles: les conversions (abs. -> rel.) des altitudes sont imprécises à cause du mélange de coordonnées LV03 et LV95.",
                     "Ostacoli: le conversioni (ass. -> rel.) delle quote sono imprecise a causa della commistione di coordinate LV03 e LV95."};
const Alangu msg8585{"Felder im .wlp Projekt einlesen",
                     "Lire les champs du projet .wlp",
                     "Leggere i campi del progetto .wlp"};
const Alangu msg8586{"Empfangspunkte: Die Umwandlungen (rel. -> abs.) von Höhen sind ungenau wegen der Vermischung von LV03 mit LV95 Koordinaten.",
                     "Points d'immission: les conversions (rel. -> abs.) des altitudes sont imprécises à cause du mélange de coordonnées LV03 et LV95.",
                     "Punti di immissione: le conversioni (rel. -> ass.) delle quote sono imprecise a causa della commistione di coordinate LV03 e LV95."};
const Alangu msg8587{"Quellen/Ziele: Die Umwandlungen (rel. -> abs.) von Höhen sind ungenau wegen der Vermischung von LV03 mit LV95 Koordinaten.",
                     "Sources/cibles: les conversions (rel. -> abs.) des altitudes sont imprécises à cause du mélange de coordonnées LV03 et LV95.",
                     "Sorgenti/bersagli: le conversioni (rel. -> ass.) delle quote sono imprecise a causa della commistione di coordinate LV03 e LV95."};
const Alangu msg8588{"Schützenhaus: Die Umwandlungen (rel. -> abs.) von Höhen sind ungenau wegen der Vermischung von LV03 mit LV95 Koordinaten.",
                     "Stand de tir: les conversions (rel. -> abs.) des altitudes sont imprécises à cause du mélange de coordonnées LV03 et LV95.",
                     "Stand di tiro: le conversioni (rel. -> ass.) delle quote sono imprecise a causa della commistione di coordinate LV03 e LV95."};
const Alangu msg8589{"Hochblenden: Die Umwandlungen (rel. -> abs.) von Höhen sind ungenau wegen der Vermischung von LV03 mit LV95 Koordinaten.",
                     "Écrans hauts: les conversions (rel. -> abs.) des altitudes sont imprécises à cause du mélange de coordonnées LV03 et LV95.",
                     "Schermi alti: le conversioni (rel. -> ass.) delle quote sono imprecise a causa della commistione di coordinate LV03 e LV95."};
const Alangu msg8590{"Hindernisse: Die Umwandlungen (rel. -> abs.) von Höhen sind ungenau wegen der Vermischung von LV03 mit LV95 Koordinaten.",
                     "Obstacles: les conversions (rel. -> abs.) des altitudes sont imprécises à cause du mélange de coordonnées LV03 et LV95.",
                     "Ostacoli: le conversioni (rel. -> ass.) delle quote sono imprecise a causa della commistione di coordinate LV03 e LV95."};
const Alangu msg8591{"Alle eingelesenen Parameter sind Vorgabewerte.",
                     "Tout les paramètres lus sont des valeurs référentielles.",
                     "Tutti i parametri letti sono valori predefiniti"};
const Alangu msg8592{"Das GUI kennt diesen Parameter (noch) nicht. Ein neuer Rechenkern kennt ihn möglicherweise.",
                     "Le GUI ne reconnait pas (encore) ce paramètre. Un nouveau noyau de calcul le reconnait peut-être.",
                     "Il GUI non conosce (ancora) questo parametro. È possibile che un nuovo kernel di calcolo lo riconosca."};
const Alangu msg8593{"unbekannt",
                     "inconnue",
                     "sconosciuto"};
const Alangu msg8594{"gondek wird nicht mehr unterstützt, würde diesen Parameter verwenden",
                     "gondek n'est plus supporté, utiliserait ce paramètre",
                     "gondek non è più supportato, utilizzare questo parametro"};
const Alangu msg8595{"quarvel Parameter",
                     "Paramètre quarvel",
                     "Parametri quarvel"};
const Alangu msg8596{"nadrix Parameter",
                     "Paramètre nadrix",
                     "Parametri nadrix"};
const Alangu msg8597{"fehlt!",
                     "manque!",
                     "manca!"};
const Alangu msg8598{"mehrfach!",
                     "plusieurs fois!",
                     "più volte!"};
const Alangu msg8599{"Der Parameter fehlt! Ein aktueller Rechenkern wird abbrechen.",
                     "Le paramètre manque! Un noyau de calcul actuel va s'arrêter.",
                     "Manca il parametro! Un kernel di calcolo più recente si interromperà."};
const Alangu msg8600{"Der Parameter ist mehrfach definiert! Das kann zu Täuschungen führen.",
                     "Le paramètre est défini plusieurs fois! Cela peut créer des illusions.",
                     "Il parametro è definito più volte! Questo può creare confusione."};
const Alangu msg8601{"Überprüfung der Parameterdatei",
                     "Contrôle du fichier des paramètres",
                     "Controllo del file dei parametri"};
const Alangu msg8602{"Nur von der Vorgabe abweichende Parameter anzeigen",
                     "Indiquer que des paramètres déviants",
                     "Mostrare solo i parametri modificati rispetto a prima"};
const Alangu msg8603{"Nur quarvel Parameter anzeigen",
                     "Indiquer que des paramètres quarvel",
                     "Mostrare solo i parametri quarvel"};
const Alangu msg8604{"Parameterdatei erzeugen",
                     "Créer le fichier de paramètres",
                     "Creare il file dei parametri"};
const Alangu msg8605{"Parameterdatei bearbeiten",
                     "Editer le fichier de paramètres",
                     "Modificare il file dei parametri"};
const Alangu msg8606{"Schliessen",
                     "Fermer",
                     "Chiudere"};
const Alangu msg8607{"&Parameterdatei ...",
                     "&Fichier de paramètres ...",
                     "&File dei parametri ..."};
const Alangu msg8608{"Mindestens dieser Parameter kommt mehr als einmal vor: ",
                     "Au moins ce paramètre est défini plusieurs fois: ",
                     "Come minimo questo parametro ricorre più volte: "};
const Alangu msg8609{"Mindestens dieser Parameter fehlt: ",
                     "Au moins ce paramètre manque: ",
                     "Come minimo questo parametro manca: "};
const Alangu msg8610{"Vorsicht",
                     "Attention",
                     "Attenzione"};
const Alangu msg8611{"Parameteroriginal prüfen",
                     "Contrôler les paramètres originaux",
                     "Controllare i parametri originali"};
const Alangu msg8612{"Alle Resultate von früheren Berechnungen löschen (empfohlen)?",
                     "Effacer tous les résultats des calculs antérieurs (recommandé)?",
                     "Cancellare tutti i risultati dei calcoli precedenti (raccomandato)?"};
const Alangu msg8613{"Vorsicht, frühere Resultate wurden nicht gelöscht.",
                     "Attention, les résultats antérieurs n'ont pas été effacés.",
                     "Attenzione, i risultati precedenti non sono stati cancellati."};
const Alangu msg8635{"Feld ist leer",
                     "Le champ est vide",
                     "Il campo è vuoto"};
const Alangu msg8638{"LEER!",
                     "VIDE!",
                     "VUOTO!"};
const Alangu msg8639{"Ältere oder zukünftige Rechenkerne verwenden teilweise abweichende Parameter.",
                     "Les noyau de calcul passés ou futurs utilisent des paramètres partiellement différent.",
                     "Kernel di calcolo precedenti o seguenti utilizzano dei parametri parzialmente differenti."};
const Alangu msg8657{"GIS Inhalte speichern nach: ",
                     "Enregistrer les contenus GIS dans: ",
                     "Salvare i contenuti GIS in: "};
const Alangu msg8658{"GIS Inhalte Datei-Schreibfehler.",
                     "Erreur en écriture du fichier des contenus GIS.",
                     "Errore di scrittura del file dei contenuti GIS."};
const Alangu msg8659{"GIS Inhalte einlesen aus: ",
                     "Lire les contenus GIS de: ",
                     "Leggere i contenuti GIS da: "};
const Alangu msg8660{"GIS Inhalte Lesefehler.",
                     "Erreur en lecture des contenus GIS.",
                     "Errore di lettura dei contenuti GIS."};
const Alangu msg8661{"Unterer Rand von Hindernissen",
                     "Bord inférieur des obstacles",
                     "Bordo inferiore degli ostacoli"};
const Alangu msg8662{"Der untere Rand ist nur bei %f %% aller Hindernis-Segmente plausibel.",
                     "Le bord inférieur n'est plausible que pour %f %% de tous les segments d'obstacles.",
                     "Il bordo inferiore è plausibile solo per il %f %% di tutti i segmenti degli ostacoli."};
const Alangu msg8663{"Alle unteren Ränder der Hindernisse auf Bodenniveau setzen (empfohlen)?",
                     "Mettre tous les bords inférieurs des obstacles au niveau du sol (recommandé)?",
                     "Portare tutti i bordi inferiori degli ostacoli al livello del suolo (raccomandato)?"};
const Alangu msg8664{"Der untere Rand aller Hindernisse wurde auf Bodenniveau gesetzt.",
                     "Le bord inférieur de tous les obstacles a été mis au niveau du sol.",
                     "Il bordo inferiore di tutti gli ostacoli è stato portato al livello del suolo."};
const Alangu msg8665{"Unterer Rand von Gebäuden",
                     "Bord inférieur des bâtiments",
                     "Bordo inferiore degli edifici"};
const Alangu msg8666{"Der untere Rand ist nur bei %f %% aller Gebäude-Segmente plausibel.",
                     "Le bord inférieur n'est plausible que pour %f %% de tous les segments de bâtiments.",
                     "Il bordo inferiore è plausibile solo per il %f %% di tutti i segmenti degli edifici."};
const Alangu msg8667{"Alle unteren Ränder der Gebäude auf Bodenniveau setzen (empfohlen)?",
                     "Mettre tous les bords inférieurs des bâtiments au niveau du sol (recommandé)?",
                     "Portare tutti i bordi inferiori degli edifici al livello del suolo (raccomandato)?"};
const Alangu msg8668{"Der untere Rand aller Gebäude wurde auf Bodenniveau gesetzt.",
                     "Le bord inférieur de tous les bâtiments a été mis au niveau du sol.",
                     "Il bordo inferiore di tutti gli edifici è stato portato al livello del suolo."};

// Holds addresses only, so other units may call it during their static initialisation.
const std::vector<MsgRow>& LanguageGUIRows()
{
    static const std::vector<MsgRow> rows{
        {"msg8010", &msg8010},
        {"msg8302", &msg8302},
        {"msg8303", &msg8303},
        {"msg8304", &msg8304},
        {"msg8305", &msg8305},
        {"msg8306", &msg8306},
        {"msg8307", &msg8307},
        {"msg8308", &msg8308},
        {"msg8309", &msg8309},
        {"msg8310", &msg8310},
        {"msg8311", &msg8311},
        {"msg8316", &msg8316},
        {"msg8317", &msg8317},
        {"msg8318", &msg8318},
        {"msg8319", &msg8319},
        {"msg8333", &msg8333},
        {"msg8334", &msg8334},
        {"msg8335", &msg8335},
        {"msg8336", &msg8336},
        {"msg8337", &msg8337},
        {"msg8338", &msg8338},
        {"msg8339", &msg8339},
        {"msg8340", &msg8340},
        {"msg8341", &msg8341},
        {"msg8342", &msg8342},
        {"msg8343", &msg8343},
        {"msg8344", &msg8344},
        {"msg8345", &msg8345},
        {"msg8346", &msg8346},
        {"msg8347", &msg8347},
        {"msg8348", &msg8348},
        {"msg8349", &msg8349},
        {"msg8350", &msg8350},
        {"msg8351", &msg8351},
        {"msg8352", &msg8352},
        {"msg8353", &msg8353},
        {"msg8354", &msg8354},
        {"msg8355", &msg8355},
        {"msg8356", &msg8356},
        {"msg8357", &msg8357},
        {"msg8358", &msg8358},
        {"msg8359", &msg8359},
        {"msg8499", &msg8499},
        {"msg8500", &msg8500},
        {"msg8501", &msg8501},
        {"msg8502", &msg8502},
        {"msg8503", &msg8503},
        {"msg8504", &msg8504},
        {"msg8505", &msg8505},
        {"msg8506", &msg8506},
        {"msg8507", &msg8507},
        {"msg8508", &msg8508},
        {"msg8509", &msg8509},
        {"msg8510", &msg8510},
        {"msg8511", &msg8511},
        {"msg8514", &msg8514},
        {"msg8515", &msg8515},
        {"msg8516", &msg8516},
        {"msg8517", &msg8517},
        {"msg8518", &msg8518},
        {"msg8519", &msg8519},
        {"msg8520", &msg8520},
        {"msg8528", &msg8528},
        {"msg8529", &msg8529},
        {"msg8530", &msg8530},
        {"msg8531", &msg8531},
        {"msg8532", &msg8532},
        {"msg8533", &msg8533},
        {"msg8534", &msg8534},
        {"msg8535", &msg8535},
        {"msg8536", &msg8536},
        {"msg8537", &msg8537},
        {"msg8538", &msg8538},
        {"msg8539", &msg8539},
        {"msg8540", &msg8540},
        {"msg8543", &msg8543},
        {"msg8547", &msg8547},
        {"msg8549", &msg8549},
        {"msg8558", &msg8558},
        {"msg8559", &msg8559},
        {"msg8560", &msg8560},
        {"msg8561", &msg8561},
        {"msg8562", &msg8562},
        {"msg8563", &msg8563},
        {"msg8564", &msg8564},
        {"msg8567", &msg8567},
        {"msg8568", &msg8568},
        {"msg8569", &msg8569},
        {"msg8570", &msg8570},
        {"msg8571", &msg8571},
        {"msg8573", &msg8573},
        {"msg8580", &msg8580},
        {"msg8581", &msg8581},
        {"msg8582", &msg8582},
        {"msg8583", &msg8583},
        {"msg8584", &msg8584},
        {"msg8585", &msg8585},
        {"msg8586", &msg8586},
        {"msg8587", &msg8587},
        {"msg8588", &msg8588},
        {"msg8589", &msg8589},
        {"msg8590", &msg8590},
        {"msg8591", &msg8591},
        {"msg8592", &msg8592},
        {"msg8593", &msg8593},
        {"msg8594", &msg8594},
        {"msg8595", &msg8595},
        {"msg8596", &msg8596},
        {"msg8597", &msg8597},
        {"msg8598", &msg8598},
        {"msg8599", &msg8599},
        {"msg8600", &msg8600},
        {"msg8601", &msg8601},
        {"msg8602", &msg8602},
        {"msg8603", &msg8603},
        {"msg8604", &msg8604},
        {"msg8605", &msg8605},
        {"msg8606", &msg8606},
        {"msg8607", &msg8607},
        {"msg8608", &msg8608},
        {"msg8609", &msg8609},
        {"msg8610", &msg8610},
        {"msg8611", &msg8611},
        {"msg8612", &msg8612},
        {"msg8613", &msg8613},
        {"msg8635", &msg8635},
        {"msg8638", &msg8638},
        {"msg8639", &msg8639},
        {"msg8657", &msg8657},
        {"msg8658", &msg8658},
        {"msg8659", &msg8659},
        {"msg8660", &msg8660},
        {"msg8661", &msg8661},
        {"msg8662", &msg8662},
        {"msg8663", &msg8663},
        {"msg8664", &msg8664},
        {"msg8665", &msg8665},
        {"msg8666", &msg8666},
        {"msg8667", &msg8667},
        {"msg8668", &msg8668},
    };
    return rows;
}
