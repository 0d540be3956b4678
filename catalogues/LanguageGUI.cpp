// Texts of the front-end messages, as UTF-8 literals that Alangu turns into
// Windows-1252 during static initialisation. Texts that named the Windows shapefile DLL
// name the Linux library libshp that the GIS exchange loads instead.
#include "catalogues/LanguageGUI.h"

#include <cstdlib>

// The three texts stand in the order German, French, Italian, here and in the messages that
// follow; msg8147 shows it by naming the languages themselves. Two swapped strings still compile
// and show up as the wrong language. The objects are filled at run time, so an initialiser in
// another translation unit has no guarantee that a text is already there.
const Alangu msg8000{"Quarvel - Schiesslärm berechnen",
                     "Quarvel - Calcul du bruit de tir",
                     "Quarvel - Calcolo del rumore di tiro"};
// The text stops right after the dash in all three languages, so an end year can be put directly
// behind it without a space.
const Alangu msg8001{"Copyright Quarvel-Projekt 2006-",
                     "Copyright projet Quarvel 2006-",
                     "Copyright progetto Quarvel 2006-"};
const Alangu msg8002{"Eigentümerin der Software",
                     "Propriétaire du logiciel",
                     "Proprietaria del software"};
const Alangu msg8003{"Kontakt: siehe Projektseite",
                     "Contact: voir la page du projet",
                     "Contatto: vedi la pagina del progetto"};
const Alangu msg8004{"Modellentwicklung",
                     "Développement du modèle",
                     "Sviluppo del modello"};
const Alangu msg8005{"Kontakt Modell",
                     "Contact modèle",
                     "Contatto modello"};
// This text does not depend on the language, but the initialiser still takes three strings. A
// change has to be made three times, or the languages show different contacts.
const Alangu msg8006{"quarvel@example.org",
                     "quarvel@example.org",
                     "quarvel@example.org"};
const Alangu msg8007{"Softwareentwicklung",
                     "Développement du logiciel",
                     "Sviluppo del software"};
const Alangu msg8008{"Kontakt Software",
                     "Contact logiciel",
                     "Contatto software"};
const Alangu msg8009{"GUI Version:",
                     "GUI Version:",
                     "Versione GUI:"};
const Alangu msg8010{"Globale Dateien",
                     "Fichiers globaux",
                     "File globali"};
// From here to msg8024 the names of the things a project holds stand in the singular and without a
// colon. Other forms are messages of their own, such as the plural in msg8241 or the label with a
// colon in msg8028, so a changed term has to be followed through all of them.
const Alangu msg8011{"Empfangspunkt",
                     "Point récepteur",
                     "Punto ricettore"};
const Alangu msg8012{"Quelle",
                     "Source",
                     "Sorgente"};
const Alangu msg8013{"Schützenhaus",
                     "Stand de tir",
                     "Stand di tiro"};
const Alangu msg8014{"Hochblende",
                     "Écran haut",
                     "Schermo alto"};
const Alangu msg8015{"Hindernis",
                     "Obstacle",
                     "Ostacolo"};
const Alangu msg8016{"Gebäude",
                     "Bâtiment",
                     "Edificio"};
const Alangu msg8017{"Waldfläche",
                     "Surface forestière",
                     "Superficie boschiva"};
const Alangu msg8018{"Felsfläche",
                     "Surface rocheuse",
                     "Superficie rocciosa"};
const Alangu msg8019{"Gewässerfläche",
                     "Surface d'eau",
                     "Superficie d'acqua"};
const Alangu msg8020{"Poröse Fläche",
                     "Surface poreuse",
                     "Superficie porosa"};
const Alangu msg8021{"Versiegelte Fläche",
                     "Surface imperméable",
                     "Superficie impermeabile"};
const Alangu msg8022{"Lärmkarte",
                     "Carte de bruit",
                     "Mappa del rumore"};
const Alangu msg8023{"Meteosituation",
                     "Situation météo",
                     "Situazione meteo"};
const Alangu msg8024{"Strasse",
                     "Route",
                     "Strada"};
// The texts of msg8025 to msg8028 occur again word for word as msg8258 to msg8261 among the labels
// for the export. They are separate objects, so a new wording here leaves the export labels as
// they are.
const Alangu msg8025{"Topographie:",
                     "Topographie:",
                     "Topografia:"};
const Alangu msg8026{"Kartenbild:",
                     "Image de carte:",
                     "Immagine cartografica:"};
const Alangu msg8027{"Primärflächen:",
                     "Surfaces primaires:",
                     "Superfici primarie:"};
const Alangu msg8028{"Gebäude:",
                     "Bâtiments:",
                     "Edifici:"};
const Alangu msg8029{"Bemerkung:",
                     "Remarque:",
                     "Osservazione:"};
const Alangu msg8030{"Waffendaten:",
                     "Données des armes:",
                     "Dati delle armi:"};
// One command with two effects, and the text names them in the order in which the user has to
// expect them: the project on disk is overwritten first, then the files are loaded.
const Alangu msg8031{"Projekt speichern und alle Dateien laden",
                     "Enregistrer le projet et charger tous les fichiers",
                     "Salvare il progetto e caricare tutti i file"};
// A map image without Geo-Tiff information carries no coordinates of its own that could be
// compared with the terrain. The text therefore hands the check to the user and names what to look
// at, buildings or contour lines.
const Alangu msg8032{"Das Kartenbild enthält keine Geo-Tiff Information. Bitte prüfen Sie anhand von Gebäuden oder Höhenlinien, ob das Bild und die Topographie-Datei zusammenpassen.",
                     "L'image de carte ne contient pas d'information Geo-Tiff. Veuillez vérifier à l'aide des bâtiments ou des courbes de niveau si l'image et le fichier de topographie concordent.",
                     "L'immagine cartografica non contiene informazioni Geo-Tiff. Verificare con gli edifici o le curve di livello se l'immagine e il file della topografia corrispondono."};
// The two leading spaces set the label off from text before it, and the space at the end separates
// it from the value behind it. Both are part of the text and have to survive an edit.
const Alangu msg8033{"  Boden: ",
                     "  Sol: ",
                     "  Suolo: "};
// A unit that begins with a space, so it can be put directly behind a number: 512 followed by this
// text reads "512 M.ü.M." in German.
const Alangu msg8034{" M.ü.M.",
                     " m s. mer",
                     " m s.l.m."};
const Alangu msg8035{"Im offenen Fenster von Gebäude:",
                     "Dans la fenêtre ouverte du bâtiment:",
                     "Nella finestra aperta dell'edificio:"};
const Alangu msg8036{"Gebäudebezug löschen",
                     "Supprimer la référence au bâtiment",
                     "Eliminare il riferimento all'edificio"};
const Alangu msg8037{"Empfangspunkt in's offene Fenster verschieben",
                     "Déplacer le point récepteur dans la fenêtre ouverte",
                     "Spostare il punto ricettore nella finestra aperta"};
const Alangu msg8038{"Empfangspunkt-Koordinaten / Höhe über Boden:",
                     "Coordonnées du point récepteur / hauteur au-dessus du sol:",
                     "Coordinate del punto ricettore / altezza dal suolo:"};
// The wording covers one height and several, with the plural in brackets. French and Italian need
// both article and noun twice for this, which makes their texts clearly longer than the German
// one.
const Alangu msg8039{"Absoluthöhe(n) setzen ...",
                     "Définir la/les hauteur(s) absolue(s) ...",
                     "Impostare l'altezza/le altezze assolute ..."};
const Alangu msg8040{"mit Ballistik-DLL",
                     "avec DLL balistique",
                     "con DLL balistica"};
const Alangu msg8041{"Vorherige Seite",
                     "Page précédente",
                     "Pagina precedente"};
const Alangu msg8042{"Nächste Seite",
                     "Page suivante",
                     "Pagina successiva"};
const Alangu msg8043{"Vorheriges Element",
                     "Élément précédent",
                     "Elemento precedente"};
const Alangu msg8044{"Nächstes Element",
                     "Élément suivant",
                     "Elemento successivo"};
// By the usual label convention a single & marks the next character as a shortcut, and a doubled
// && shows one plain ampersand. The German label therefore reads "Mündungs- & Zielkoordinaten".
// With one & the sign would vanish and the blank after it would be taken as the shortcut.
const Alangu msg8045{"Mündungs- && Zielkoordinaten / Höhe über Boden:",
                     "Coordonnées de la bouche && de la cible / hauteur au-dessus du sol:",
                     "Coordinate della bocca && del bersaglio / altezza dal suolo:"};
const Alangu msg8046{"Mündung am Schützenhaus ausrichten",
                     "Aligner la bouche sur le stand de tir",
                     "Allineare la bocca allo stand di tiro"};
const Alangu msg8047{"Mündungshöhen ...",
                     "Hauteurs de la bouche ...",
                     "Altezze della bocca ..."};
const Alangu msg8048{"Zielhöhen ...",
                     "Hauteurs de la cible ...",
                     "Altezze del bersaglio ..."};
const Alangu msg8049{"Waffe:",
                     "Arme:",
                     "Arma:"};
const Alangu msg8050{"Geschossbahn",
                     "Trajectoire",
                     "Traiettoria"};
// The asterisks around the word for "between" are plain characters of the text, used for emphasis.
// They tell the user that terrain and buildings beyond the muzzle or the target are not in the
// picture.
const Alangu msg8051{"Bild der Ballistik Bahn mit Gelände und Bauten *zwischen* Mündung und Ziel.",
                     "Image de la trajectoire balistique avec le terrain et les bâtiments *entre* la bouche et la cible.",
                     "Immagine della traiettoria balistica con terreno ed edifici *tra* bocca e bersaglio."};
const Alangu msg8052{"Koordinate vorne links / Höhe über Boden:",
                     "Coordonnée avant gauche / hauteur au-dessus du sol:",
                     "Coordinata anteriore sinistra / altezza dal suolo:"};
const Alangu msg8053{"Koordinate vorne rechts:",
                     "Coordonnée avant droite:",
                     "Coordinata anteriore destra:"};
const Alangu msg8054{"Versatz",
                     "Décalage",
                     "Scostamento"};
const Alangu msg8055{"H.ü.B.",
                     "H.s.S.",
                     "H.d.S."};
const Alangu msg8056{"Haustiefe:",
                     "Profondeur du stand:",
                     "Profondità dello stand:"};
const Alangu msg8057{"Dachfirst",
                     "Faîte du toit",
                     "Colmo del tetto"};
const Alangu msg8058{"Oberflächen-/Materialtyp:",
                     "Type de surface/matériau:",
                     "Tipo di superficie/materiale:"};
// This and msg8060 are one abbreviation of the left and right screen, msg8063 and msg8064 a second
// one with a colon. French and Italian abbreviate the side and not the noun, so the four texts
// cannot be derived from one another.
const Alangu msg8059{"Li. Blende",
                     "Écran g.",
                     "Schermo sin."};
const Alangu msg8060{"Re. Blende",
                     "Écran d.",
                     "Schermo des."};
const Alangu msg8061{"Haus:",
                     "Stand:",
                     "Stand:"};
const Alangu msg8062{"Zeichnen",
                     "Dessiner",
                     "Disegnare"};
const Alangu msg8063{"linke Bl.:",
                     "écran g.:",
                     "schermo sin.:"};
const Alangu msg8064{"rechte Bl.:",
                     "écran d.:",
                     "schermo des.:"};
// The French and Italian texts end in four dots: the first closes the abbreviation "sup." and the
// other three are the ellipsis. German ends in the full word "Rand" and has three.
const Alangu msg8065{"Koordinaten mit unt. und ob. Rand...",
                     "Coordonnées avec bord inf. et sup....",
                     "Coordinate con bordo inf. e sup...."};
const Alangu msg8066{"Koordinaten / Höhe über Boden...",
                     "Coordonnées / hauteur au-dessus du sol...",
                     "Coordinate / altezza dal suolo..."};
const Alangu msg8067{"Absoluthöhen gemeinsam anpassen ...",
                     "Adapter les hauteurs absolues ensemble ...",
                     "Adattare insieme le altezze assolute ..."};
// This notice and msg8069 tell the user that edits to buildings and primary areas stay on the
// screen and cannot be saved. The two texts differ in the kind of data alone and have to keep the
// same promise.
const Alangu msg8068{"Nur Lesen. Änderungen von Gebäudedaten können nicht gespeichert werden.",
                     "Lecture seule. Les modifications des données des bâtiments ne peuvent pas être enregistrées.",
                     "Sola lettura. Le modifiche dei dati degli edifici non possono essere salvate."};
const Alangu msg8069{"Nur Lesen. Änderungen von Primärflächendaten können nicht gespeichert werden.",
                     "Lecture seule. Les modifications des données des surfaces primaires ne peuvent pas être enregistrées.",
                     "Sola lettura. Le modifiche dei dati delle superfici primarie non possono essere salvate."};
const Alangu msg8070{"Koordinaten...",
                     "Coordonnées...",
                     "Coordinate..."};
const Alangu msg8071{"Bodentyp:",
                     "Type de sol:",
                     "Tipo di suolo:"};
const Alangu msg8072{"Rasterabstand [m]:",
                     "Maille de la grille [m]:",
                     "Passo della griglia [m]:"};
const Alangu msg8073{"Höhe über Boden:",
                     "Hauteur au-dessus du sol:",
                     "Altezza dal suolo:"};
const Alangu msg8074{"Meteodatei:",
                     "Fichier météo:",
                     "File meteo:"};
const Alangu msg8075{"Beschreibung:",
                     "Description:",
                     "Descrizione:"};
const Alangu msg8076{"Meteostatistiken verwenden",
                     "Utiliser les statistiques météo",
                     "Utilizzare le statistiche meteo"};
// The direction may be left out, which is why the label says optional. msg8078 and msg8079 explain
// how a number is read when one is given.
const Alangu msg8077{"Windrichtung (optional):",
                     "Direction du vent (facultatif):",
                     "Direzione del vento (facoltativo):"};
// Two fixed points define the scale together with msg8079: 0 is wind from the north and 90 wind
// from the east. The angle is thus in degrees, runs clockwise and names where the wind comes from,
// so that 180 is wind from the south and 270 wind from the west.
const Alangu msg8078{"0: Wind aus dem Norden",
                     "0: vent du nord",
                     "0: vento da nord"};
const Alangu msg8079{"90: Wind aus dem Osten",
                     "90: vent de l'est",
                     "90: vento da est"};
// The frequency is entered as a fraction between 0 and 1, whereas the columns for the choice of
// weather situations, such as msg8372, are in percent. A share of 25 % stands here as 0.25. The
// label covers the first of three fields; msg8081 and msg8082 name the other two.
const Alangu msg8080{"Häufigkeit (0..1) Tag:",
                     "Fréquence (0..1) jour:",
                     "Frequenza (0..1) giorno:"};
const Alangu msg8081{"Abend:",
                     "Soir:",
                     "Sera:"};
const Alangu msg8082{"Nacht:",
                     "Nuit:",
                     "Notte:"};
const Alangu msg8083{"Relative Feuchte [%]:",
                     "Humidité relative [%]:",
                     "Umidità relativa [%]:"};
// The height of 10 m belongs to the meaning of the value, not to its display: a temperature taken
// at another height is a different input. The degree sign is one byte in Windows-1252 but two in
// the UTF-8 literal.
const Alangu msg8084{"Temperatur [°C] in 10 m Höhe:",
                     "Température [°C] à 10 m de hauteur:",
                     "Temperatura [°C] a 10 m di altezza:"};
// Ends in a colon and a space so that the searched path can follow directly. msg8086 does the same
// for the list of weather files.
const Alangu msg8085{"Oberflächendatei nicht gefunden. Suchpfad: ",
                     "Fichier des surfaces introuvable. Chemin de recherche: ",
                     "File delle superfici non trovato. Percorso di ricerca: "};
const Alangu msg8086{"Meteo Dateiliste nicht gefunden. Suchpfad: ",
                     "Liste des fichiers météo introuvable. Chemin de recherche: ",
                     "Elenco dei file meteo non trovato. Percorso di ricerca: "};
// Starts with a space and stands in brackets, because it is a remark put behind a name. Without
// the space the bracket would stick to the last letter of that name.
const Alangu msg8086a{" (nicht in der Liste)",
                      " (pas dans la liste)",
                      " (non nell'elenco)"};
// The German text uses "Empfänger" where labels such as msg8011 say "Empfangspunkt"; both mean the
// receiver. The second sentence gives the condition the move depends on: the receiver must already
// be close to the building that is meant.
const Alangu msg8087{"Empfänger verschieben misslungen. Er muss zuvor in die Nähe des gewünschten Gebäudes gesetzt werden.",
                     "Le déplacement du récepteur a échoué. Il doit d'abord être placé près du bâtiment souhaité.",
                     "Spostamento del ricettore non riuscito. Deve prima essere posto vicino all'edificio desiderato."};
// The 11 cm are written into the three texts and are not a placeholder, so a change of the limit
// has to be carried over here and in msg8091. The value goes together with the 16 cm of msg8647: a
// receiver moved there is 5 cm clear of this warning.
const Alangu msg8088{"Eine Quelle liegt näher als 11 cm bei einer Wand: ",
                     "Une source est à moins de 11 cm d'une paroi: ",
                     "Una sorgente si trova a meno di 11 cm da una parete: "};
// The German label is filled up with blanks to 11 characters, the length of "Hindernis: " in
// msg8090. Names put behind the two labels therefore start in the same column in a font of fixed
// width.
const Alangu msg8089{"Gebäude:   ",
                     "Bâtiment:  ",
                     "Edificio:  "};
const Alangu msg8090{"Hindernis: ",
                     "Obstacle: ",
                     "Ostacolo: "};
const Alangu msg8091{"Ein Empfänger liegt näher als 11 cm bei einer Wand: ",
                     "Un récepteur est à moins de 11 cm d'une paroi: ",
                     "Un ricettore si trova a meno di 11 cm da una parete: "};
// A bare yes or no question without naming its reason, so it makes sense only after a text that
// says what is wrong, such as msg8088 or msg8091.
const Alangu msg8092{"Trotzdem weiterfahren?",
                     "Continuer quand même?",
                     "Continuare comunque?"};
const Alangu msg8093{"Mündung verschieben misslungen. Sie muss zuvor in die Nähe des gewünschten Schützenhauses gesetzt werden.",
                     "Le déplacement de la bouche a échoué. Elle doit d'abord être placée près du stand de tir souhaité.",
                     "Spostamento della bocca non riuscito. Deve prima essere posta vicino allo stand di tiro desiderato."};
const Alangu msg8094{"Am Laden ...",
                     "Chargement ...",
                     "Caricamento ..."};
// From here to msg8100 the titles come in pairs, plural first and singular second, for receivers,
// muzzles and targets. msg8101 for obstacles exists in the plural alone.
const Alangu msg8095{"Empfänger: Absoluthöhen anpassen",
                     "Récepteurs: adapter les hauteurs absolues",
                     "Ricettori: adattare le altezze assolute"};
const Alangu msg8096{"Empfänger: Absoluthöhe anpassen",
                     "Récepteur: adapter la hauteur absolue",
                     "Ricettore: adattare l'altezza assoluta"};
const Alangu msg8097{"Quellen: Mündungs-Absoluthöhen anpassen",
                     "Sources: adapter les hauteurs absolues de la bouche",
                     "Sorgenti: adattare le altezze assolute della bocca"};
const Alangu msg8098{"Quelle: Mündungs-Absoluthöhe anpassen",
                     "Source: adapter la hauteur absolue de la bouche",
                     "Sorgente: adattare l'altezza assoluta della bocca"};
const Alangu msg8099{"Quellen: Ziel-Absoluthöhen anpassen",
                     "Sources: adapter les hauteurs absolues de la cible",
                     "Sorgenti: adattare le altezze assolute del bersaglio"};
const Alangu msg8100{"Quelle: Ziel-Absoluthöhe anpassen",
                     "Source: adapter la hauteur absolue de la cible",
                     "Sorgente: adattare l'altezza assoluta del bersaglio"};
const Alangu msg8101{"Hindernisse: Absoluthöhen anpassen",
                     "Obstacles: adapter les hauteurs absolues",
                     "Ostacoli: adattare le altezze assolute"};
const Alangu msg8102{"Die Vorgabeparameter konnten nicht geladen werden.",
                     "Les paramètres par défaut n'ont pas pu être chargés.",
                     "Non è stato possibile caricare i parametri predefiniti."};
const Alangu msg8103{"Koordinaten",
                     "Coordonnées",
                     "Coordinate"};
// An & marks the next letter as the keyboard shortcut. Among the marked entries up to msg8116 the
// letters are D, R, I, S and L in German, and F, C, I, P and L in French and Italian, so none
// occurs twice within a language. A reworded entry has to keep that, which is why some texts mark
// a letter inside the word.
const Alangu msg8104{"&Datei",
                     "&Fichier",
                     "&File"};
const Alangu msg8105{"Bearbeiten",
                     "Éditer",
                     "Modifica"};
const Alangu msg8106{"Navigation",
                     "Navigation",
                     "Navigazione"};
const Alangu msg8107{"Be&rechnung",
                     "&Calcul",
                     "&Calcolo"};
const Alangu msg8108{"Extras",
                     "Outils",
                     "Strumenti"};
const Alangu msg8109{"Optionen",
                     "Options",
                     "Opzioni"};
const Alangu msg8110{"Favoriten",
                     "Favoris",
                     "Preferiti"};
const Alangu msg8111{"Tools",
                     "Tools",
                     "Tools"};
const Alangu msg8112{"Analyse",
                     "Analyse",
                     "Analisi"};
const Alangu msg8113{"Frequenz",
                     "Fréquence",
                     "Frequenza"};
const Alangu msg8114{"&Infos",
                     "&Infos",
                     "&Info"};
const Alangu msg8115{"&Seite",
                     "&Page",
                     "&Pagina"};
const Alangu msg8116{"E&lement",
                     "É&lément",
                     "E&lemento"};
// By the usual convention the three dots announce that the command asks for something before it
// acts. msg8117, msg8118 and msg8120 have them; msg8119 and msg8121, saving and closing, do not.
const Alangu msg8117{"Projekt neu...",
                     "Nouveau projet...",
                     "Nuovo progetto..."};
const Alangu msg8118{"Projekt öffnen...",
                     "Ouvrir un projet...",
                     "Aprire un progetto..."};
const Alangu msg8119{"Projekt speichern",
                     "Enregistrer le projet",
                     "Salvare il progetto"};
const Alangu msg8120{"Projekt speichern unter...",
                     "Enregistrer le projet sous...",
                     "Salvare il progetto con nome..."};
const Alangu msg8121{"Projekt schliessen",
                     "Fermer le projet",
                     "Chiudere il progetto"};
const Alangu msg8122{"Import...",
                     "Import...",
                     "Importazione..."};
const Alangu msg8123{"Export...",
                     "Export...",
                     "Esportazione..."};
const Alangu msg8124{"Datei ansehen...",
                     "Afficher un fichier...",
                     "Visualizzare un file..."};
const Alangu msg8125{"Beenden",
                     "Quitter",
                     "Uscire"};
const Alangu msg8126{"Element hinzufügen",
                     "Ajouter un élément",
                     "Aggiungere un elemento"};
const Alangu msg8127{"Element duplizieren",
                     "Dupliquer l'élément",
                     "Duplicare l'elemento"};
const Alangu msg8128{"Element löschen",
                     "Supprimer l'élément",
                     "Eliminare l'elemento"};
const Alangu msg8129{"Element  in der Liste nach oben schieben",
                     "Monter l'élément dans la liste",
                     "Spostare l'elemento in su nella lista"};
const Alangu msg8130{"Element in der Liste nach unten schieben",
                     "Descendre l'élément dans la liste",
                     "Spostare l'elemento in giù nella lista"};
// Two texts for one command with two states: this one for the browser with the additional
// information and msg8131a for the browser without it. They have to stay a matching pair in each
// language.
const Alangu msg8131{"Browser mit Zusatz",
                     "Navigateur avec informations supplémentaires",
                     "Browser con informazioni aggiuntive"};
const Alangu msg8131a{"Browser ohne Zusatz",
                      "Navigateur sans informations supplémentaires",
                      "Browser senza informazioni aggiuntive"};
// msg8132 to msg8135 repeat the texts of msg8041 to msg8044 word for word, but are objects of
// their own. A wording changed in one place does not follow in the other.
const Alangu msg8132{"Vorherige Seite",
                     "Page précédente",
                     "Pagina precedente"};
const Alangu msg8133{"Nächste Seite",
                     "Page suivante",
                     "Pagina successiva"};
const Alangu msg8134{"Vorheriges Element",
                     "Élément précédent",
                     "Elemento precedente"};
const Alangu msg8135{"Nächstes Element",
                     "Élément suivant",
                     "Elemento successivo"};
const Alangu msg8136{"Erstes Element",
                     "Premier élément",
                     "Primo elemento"};
const Alangu msg8137{"Letztes Element",
                     "Dernier élément",
                     "Ultimo elemento"};
// The immission level here and the rating level in msg8139 are two different results: msg8219 says
// that the second is calculated from the first. The terms must not be exchanged in a translation.
const Alangu msg8138{"Immissionpegel...",
                     "Niveaux d'immission...",
                     "Livelli di immissione..."};
const Alangu msg8139{"Beurteilungspegel...",
                     "Niveaux d'évaluation...",
                     "Livelli di valutazione..."};
const Alangu msg8140{"Koordinaten kopieren...",
                     "Copier les coordonnées...",
                     "Copiare le coordinate..."};
const Alangu msg8141{"Höhenlinien...",
                     "Courbes de niveau...",
                     "Curve di livello..."};
const Alangu msg8142{"Lineal...",
                     "Règle...",
                     "Righello..."};
const Alangu msg8143{"Rechenkern...",
                     "Noyau de calcul...",
                     "Kernel di calcolo..."};
const Alangu msg8144{"Detail Analyse",
                     "Analyse détaillée",
                     "Analisi dettagliata"};
const Alangu msg8145{"Bmp automatisch laden",
                     "Charger le bmp automatiquement",
                     "Caricare il bmp automaticamente"};
const Alangu msg8146{"Gebäude automatisch laden",
                     "Charger les bâtiments automatiquement",
                     "Caricare gli edifici automaticamente"};
// The one row that is not a translation: each text names its own language, so it shows which
// language is active. It also fixes the meaning of the three positions, German first, French
// second, Italian third.
const Alangu msg8147{"Deutsch",
                     "Français",
                     "Italiano"};
// The plain success text. A run that went through with warnings has its own text in msg8200a, so
// this one should not be shown for such a run.
const Alangu msg8200{"Die Berechnung der Immissionen war erfolgreich.",
                     "Le calcul des immissions a réussi.",
                     "Il calcolo delle immissioni è riuscito."};
// Takes one string, the name of the protocol, for the printf conversion %s. The colon at the end
// announces the warnings, which have to follow it.
const Alangu msg8200a{"Die Berechnung endete mit Warnungen (Protokoll %s):",
                      "Le calcul s'est terminé avec des avertissements (protocole %s):",
                      "Il calcolo è terminato con avvisi (protocollo %s):"};
const Alangu msg8201{"Elementarer Dateifehler beim Aufruf.",
                     "Erreur de fichier élémentaire lors de l'appel.",
                     "Errore elementare di file durante la chiamata."};
// A prefix that ends in a colon and a space; the cause comes behind it. msg8202a and msg8202b are
// whole sentences for two such causes, an exit code and a signal.
const Alangu msg8202{"Ausführungsfehler: ",
                     "Erreur d'exécution: ",
                     "Errore di esecuzione: "};
// For a program that ended by itself; %d takes its exit code as an int. On Linux a process ends
// either with a code or through a signal, never both, so this text and msg8202b exclude each other
// for one run.
const Alangu msg8202a{"Das Programm endete mit dem Code %d.",
                      "Le programme s'est terminé avec le code %d.",
                      "Il programma è terminato con il codice %d."};
// For a program that did not end by itself. It takes the signal number first and then a text for
// it: the number 9 with the text "Killed" reads "durch das Signal 9 (Killed) beendet". Swapping
// the two arguments would hand an int to %s.
const Alangu msg8202b{"Das Programm wurde durch das Signal %d (%s) beendet.",
                      "Le programme a été arrêté par le signal %d (%s).",
                      "Il programma è stato interrotto dal segnale %d (%s)."};
const Alangu msg8203{"Die Berechnung der Beurteilungspegel war erfolgreich.",
                     "Le calcul des niveaux d'évaluation a réussi.",
                     "Il calcolo dei livelli di valutazione è riuscito."};
const Alangu msg8204{"Fehler bei der Berechnung der Beurteilungspegel.",
                     "Erreur lors du calcul des niveaux d'évaluation.",
                     "Errore nel calcolo dei livelli di valutazione."};
// The black window is the console window of the calculation. The text points the user there
// because it carries no details itself; msg8205a is the variant for a run that ended with a
// warning.
const Alangu msg8205{"Das schwarze Fenster gibt Hinweise.",
                     "La fenêtre noire donne des indications.",
                     "La finestra nera fornisce indicazioni."};
const Alangu msg8205a{"Der Lauf endete mit einer Warnung: Das schwarze Fenster zeigt sie.",
                      "L'exécution s'est terminée avec un avertissement: la fenêtre noire l'affiche.",
                      "L'esecuzione è terminata con un avviso: la finestra nera lo mostra."};
const Alangu msg8206{"Die Berechnung wurde abgebrochen.",
                     "Le calcul a été interrompu.",
                     "Il calcolo è stato interrotto."};
// Asked while a calculation is still running. The answer yes ends all programs of the calculation,
// and the text says so, since a calculation may consist of more than one process.
const Alangu msg8206a{"Die Berechnung läuft noch. Abbrechen und alle Ihre Programme beenden?",
                      "Le calcul est en cours. L'interrompre et terminer tous ses programmes?",
                      "Il calcolo è in corso. Interromperlo e terminare tutti i suoi programmi?"};
// Questions and their window titles alternate from here: msg8207 goes with msg8208, msg8209 with
// msg8210, msg8211 with msg8212, msg8214 with msg8215 and msg8216 with msg8217. msg8213 stands in
// between and is a prefix for a file name.
const Alangu msg8207{"Das dargestellte Projekt verwerfen und ein anderes öffnen?",
                     "Abandonner le projet affiché et en ouvrir un autre?",
                     "Scartare il progetto visualizzato e aprirne un altro?"};
const Alangu msg8208{"Projekt öffnen",
                     "Ouvrir un projet",
                     "Aprire un progetto"};
// The one question of this group that offers to save. The others ask whether the displayed project
// may be discarded, so the answer yes protects the data here and gives it up there.
const Alangu msg8209{"Das dargestellte Projekt vor dem Schliessen speichern?",
                     "Enregistrer le projet affiché avant de le fermer?",
                     "Salvare il progetto visualizzato prima di chiuderlo?"};
const Alangu msg8210{"Projekt schliessen",
                     "Fermer le projet",
                     "Chiudere il progetto"};
const Alangu msg8211{"Das dargestellte Projekt verwerfen und Favorit öffnen?",
                     "Abandonner le projet affiché et ouvrir le favori?",
                     "Scartare il progetto visualizzato e aprire il preferito?"};
const Alangu msg8212{"Favorit öffnen",
                     "Ouvrir le favori",
                     "Aprire il preferito"};
const Alangu msg8213{"Datei existiert nicht: ",
                     "Le fichier n'existe pas: ",
                     "Il file non esiste: "};
const Alangu msg8214{"Das dargestellte Projekt verwerfen und ein neues, leeres Projekt erstellen und speichern?",
                     "Abandonner le projet affiché, puis créer et enregistrer un nouveau projet vide?",
                     "Scartare il progetto visualizzato e creare e salvare un nuovo progetto vuoto?"};
const Alangu msg8215{"Neues Projekt",
                     "Nouveau projet",
                     "Nuovo progetto"};
// Importing and loading are separate steps: at this point the imported project is already on disk
// while the old one is still displayed. Answering no therefore loses nothing of the import.
const Alangu msg8216{"Das Projekt wurde importiert, aber noch nicht geladen. Das dargestellte Projekt verwerfen und das importierte Projekt öffnen?",
                     "Le projet a été importé, mais pas encore chargé. Abandonner le projet affiché et ouvrir le projet importé?",
                     "Il progetto è stato importato, ma non ancora caricato. Scartare il progetto visualizzato e aprire il progetto importato?"};
const Alangu msg8217{"Importiertes Projekt öffnen",
                     "Ouvrir le projet importé",
                     "Aprire il progetto importato"};
// Covers two cases in one text, a file that is not there and an empty path. In the second case
// nothing readable follows the colon, and the wording still explains why.
const Alangu msg8218{"Die Datei existiert nicht oder der Pfad ist leer: ",
                     "Le fichier n'existe pas ou le chemin est vide: ",
                     "Il file non esiste o il percorso è vuoto: "};
const Alangu msg8219{"Beurteilungspegel aus Immissionspegeln berechnen",
                     "Calculer les niveaux d'évaluation à partir des niveaux d'immission",
                     "Calcolare i livelli di valutazione dai livelli di immissione"};
// The abbreviation itself changes with the language, LSV in German, OPB in French and OIF in
// Italian, while A7 stays. The same holds for msg8226 and for the longer texts that contain it, so
// a copied German term would be wrong in the other two.
const Alangu msg8220{"LSV A7",
                     "OPB A7",
                     "OIF A7"};
const Alangu msg8221{"Immissionspegel des Rechenkerns:",
                     "Niveaux d'immission du noyau de calcul:",
                     "Livelli di immissione del kernel di calcolo:"};
const Alangu msg8222{"Immissionspegel Tag...",
                     "Niveaux d'immission jour...",
                     "Livelli di immissione giorno..."};
const Alangu msg8223{"Immissionspegel Abend...",
                     "Niveaux d'immission soir...",
                     "Livelli di immissione sera..."};
const Alangu msg8224{"A7 Betriebsdaten...",
                     "Données d'exploitation A7...",
                     "Dati d'esercizio A7..."};
const Alangu msg8225{"Ausgangsdatei:",
                     "Fichier de sortie:",
                     "File di uscita:"};
const Alangu msg8226{"LSV A9",
                     "OPB A9",
                     "OIF A9"};
// Marks B here and A in msg8228 for German, C and A for French and Italian, so the two buttons
// keep different shortcut letters in each language.
const Alangu msg8227{"&Berechnen",
                     "&Calculer",
                     "&Calcolare"};
const Alangu msg8228{"&Abbrechen",
                     "&Annuler",
                     "&Annullare"};
// The percent sign is meant as a plain character. This text must not be used as a printf format:
// in the German one "% G" would be read as a conversion with the space flag and would take a
// number that nobody passes.
const Alangu msg8229{"% Gewicht",
                     "% Pondération",
                     "% Ponderazione"};
const Alangu msg8230{"A9 Betriebsdaten...",
                     "Données d'exploitation A9...",
                     "Dati d'esercizio A9..."};
const Alangu msg8231{"A7 Betriebsdatei auswählen",
                     "Choisir le fichier d'exploitation A7",
                     "Scegliere il file d'esercizio A7"};
const Alangu msg8232{"Immissionspegeldatei auswählen",
                     "Choisir le fichier des niveaux d'immission",
                     "Scegliere il file dei livelli di immissione"};
// The results for points and for the grid go to different files, hence two labels, here and in
// msg8234. The file formats differ as well: msg8279 and msg8280 name the ESRI Grid text format for
// the grid.
const Alangu msg8233{"Ausgangsdatei (Punkt):",
                     "Fichier de sortie (point):",
                     "File di uscita (punto):"};
const Alangu msg8234{"Ausgangsdatei (Raster):",
                     "Fichier de sortie (grille):",
                     "File di uscita (griglia):"};
const Alangu msg8235{"A9 Betriebsdatei auswählen",
                     "Choisir le fichier d'exploitation A9",
                     "Scegliere il file d'esercizio A9"};
const Alangu msg8236{"Punkt Modus erartet.",
                     "Mode point attendu.",
                     "Modalità punto attesa."};
const Alangu msg8237{"Raster Modus erartet.",
                     "Mode grille attendu.",
                     "Modalità griglia attesa."};
const Alangu msg8238{"Dateityp Fehler",
                     "Erreur de type de fichier",
                     "Errore di tipo di file"};
const Alangu msg8239{"Immissionspegel berechnen",
                     "Calculer les niveaux d'immission",
                     "Calcolare i livelli di immissione"};
const Alangu msg8240{"Arbeitsmodus",
                     "Mode de travail",
                     "Modalità di lavoro"};
const Alangu msg8241{"Empfangspunkte",
                     "Points récepteurs",
                     "Punti ricettori"};
const Alangu msg8242{"Lärmkarte",
                     "Carte de bruit",
                     "Mappa del rumore"};
// msg8243 to msg8246 name the four parts of the propagation calculation: basic, weather effect,
// rock and forest reflections, building reflections. msg8247 and msg8248 then name where the
// calculation is made, at the receivers or on the grid.
const Alangu msg8243{"Ausbreitungsrechnung - Basis",
                     "Calcul de propagation - base",
                     "Calcolo della propagazione - base"};
const Alangu msg8244{"Ausbreitungsrechnung - Meteoeffekt",
                     "Calcul de propagation - effet météo",
                     "Calcolo della propagazione - effetto meteo"};
const Alangu msg8245{"Ausbreitungsrechnung  - Fels- und Waldreflexionen",
                     "Calcul de propagation - réflexions sur rochers et forêts",
                     "Calcolo della propagazione - riflessioni su rocce e boschi"};
const Alangu msg8246{"Ausbreitungsrechnung - Gebäudereflexionen",
                     "Calcul de propagation - réflexions sur bâtiments",
                     "Calcolo della propagazione - riflessioni sugli edifici"};
const Alangu msg8247{"Berechnung an den Empfangspunkten",
                     "Calcul aux points récepteurs",
                     "Calcolo nei punti ricettori"};
const Alangu msg8248{"Berechnung der Lärmkarte im Raster",
                     "Calcul de la carte de bruit sur la grille",
                     "Calcolo della mappa del rumore sulla griglia"};
// The brackets around "gültiges" let one text serve two cases, no selected line and a selected
// line that does not name a usable program. The remedy is the same for both, selecting a line.
const Alangu msg8249{"Es ist kein (gültiges) Programm ausgewählt worden. Bitte Zeile markieren.",
                     "Aucun programme (valable) n'a été choisi. Veuillez marquer une ligne.",
                     "Non è stato scelto alcun programma (valido). Selezionare una riga."};
const Alangu msg8250{"Programm nicht gefunden: ",
                     "Programme introuvable: ",
                     "Programma non trovato: "};
// The text names the menu in which the version is set, and msg8109 is the title of that menu. If
// the title is renamed in one language, the hint in brackets has to follow.
const Alangu msg8251{"Bitte zuerst die Rechenkernversion definieren (Menu Optionen).",
                     "Veuillez d'abord définir la version du noyau de calcul (menu Options).",
                     "Definire prima la versione del kernel di calcolo (menu Opzioni)."};
const Alangu msg8252{"Quarvel Programmordner setzen:",
                     "Définir le dossier des programmes Quarvel:",
                     "Definire la cartella dei programmi Quarvel:"};
const Alangu msg8253{"Ordner existiert nicht!",
                     "Le dossier n'existe pas!",
                     "La cartella non esiste!"};
const Alangu msg8254{"Erfolgloser Kommandozeilenaufruf: ",
                     "Appel de ligne de commande sans succès: ",
                     "Chiamata della riga di comando non riuscita: "};
// Takes three strings in this order: the display program, what it reported, and the path of the
// file. The report stands between blank lines because it may have several lines, and the path
// comes last on a line of its own so the user can copy it.
const Alangu msg8254a{"Kein Programm konnte die Datei anzeigen. Das Anzeigeprogramm %s meldet:\n\n%s\n\nBitte öffnen Sie die Datei von Hand:\n%s",
                      "Aucun programme n'a pu afficher le fichier. Le programme d'affichage %s signale:\n\n%s\n\nVeuillez ouvrir le fichier manuellement:\n%s",
                      "Nessun programma ha potuto visualizzare il file. Il programma di visualizzazione %s segnala:\n\n%s\n\nAprire il file manualmente:\n%s"};
const Alangu msg8255{"Projekt exportieren",
                     "Exporter le projet",
                     "Esportare il progetto"};
// msg8256 to msg8268 are labels and msg8271 to msg8282 their descriptions. From the project to the
// calculation kernel the description has the number of the label plus 14: the label msg8258 for
// the topography belongs to msg8272. The export folder is the exception, with the label here and
// the description in msg8282.
const Alangu msg8256{"Exportverzeichnis:",
                     "Dossier d'exportation:",
                     "Cartella di esportazione:"};
const Alangu msg8257{"Projekt:",
                     "Projet:",
                     "Progetto:"};
const Alangu msg8258{"Topographie:",
                     "Topographie:",
                     "Topografia:"};
const Alangu msg8259{"Kartenbild:",
                     "Image de carte:",
                     "Immagine cartografica:"};
const Alangu msg8260{"Primärflächen:",
                     "Surfaces primaires:",
                     "Superfici primarie:"};
const Alangu msg8261{"Gebäude:",
                     "Bâtiments:",
                     "Edifici:"};
const Alangu msg8262{"Pegelkorrekturen A7:",
                     "Corrections de niveau A7:",
                     "Correzioni di livello A7:"};
const Alangu msg8263{"Beurteilungspegel A7:",
                     "Niveaux d'évaluation A7:",
                     "Livelli di valutazione A7:"};
const Alangu msg8264{"Beurteilungspegel A9:",
                     "Niveaux d'évaluation A9:",
                     "Livelli di valutazione A9:"};
const Alangu msg8265{"Raster A7:",
                     "Grille A7:",
                     "Griglia A7:"};
const Alangu msg8266{"Raster A9:",
                     "Grille A9:",
                     "Griglia A9:"};
const Alangu msg8267{"Rechenkern:",
                     "Noyau de calcul:",
                     "Kernel di calcolo:"};
// Has no description of its own in the block that starts at msg8271, since it can stand for
// several files and not for one path.
const Alangu msg8268{"Weitere Topographie- und Kartenbilddateien:",
                     "Autres fichiers de topographie et d'image de carte:",
                     "Altri file di topografia e di immagine cartografica:"};
const Alangu msg8269{"Export",
                     "Exporter",
                     "Esportare"};
// The same word as msg8228 but without the shortcut mark; msg8324 and msg8421 repeat it in this
// form. Putting an & into one of them changes that one alone.
const Alangu msg8270{"Abbrechen",
                     "Annuler",
                     "Annullare"};
const Alangu msg8271{".wlp Projektpfad.",
                     "Chemin du projet .wlp.",
                     "Percorso del progetto .wlp."};
// The path is relative to the folder of the .wlp project, not to the current directory. For a
// project in /data/p1 the entry topo/a.txt means /data/p1/topo/a.txt, which keeps a project valid
// when its folder is moved as a whole.
const Alangu msg8272{"Topographie Dateipfad, relativ zum .wlp Projektverzeichnis.",
                     "Chemin du fichier de topographie, relatif au dossier du projet .wlp.",
                     "Percorso del file della topografia, relativo alla cartella del progetto .wlp."};
const Alangu msg8273{"Kartenbild Dateipfad, relativ zum .wlp Projektverzeichnis.",
                     "Chemin du fichier de l'image de carte, relatif au dossier du projet .wlp.",
                     "Percorso del file dell'immagine cartografica, relativo alla cartella del progetto .wlp."};
const Alangu msg8274{"Primärflächen Dateipfad, relativ zum .wlp Projektverzeichnis.",
                     "Chemin du fichier des surfaces primaires, relatif au dossier du projet .wlp.",
                     "Percorso del file delle superfici primarie, relativo alla cartella del progetto .wlp."};
const Alangu msg8275{"Gebäude Dateipfad, relativ zum .wlp Projektverzeichnis.",
                     "Chemin du fichier des bâtiments, relatif au dossier du projet .wlp.",
                     "Percorso del file degli edifici, relativo alla cartella del progetto .wlp."};
const Alangu msg8276{"Pegelkorrekturen für Beurteilungspegel nach LSV A7.",
                     "Corrections de niveau pour les niveaux d'évaluation selon OPB A7.",
                     "Correzioni di livello per i livelli di valutazione secondo OIF A7."};
const Alangu msg8277{"Beurteilungspegel nach LSV A7 für Punktresultate.",
                     "Niveaux d'évaluation selon OPB A7 pour les résultats par point.",
                     "Livelli di valutazione secondo OIF A7 per i risultati puntuali."};
const Alangu msg8278{"Beurteilungspegel nach LSV A9 für Punktresultate.",
                     "Niveaux d'évaluation selon OPB A9 pour les résultats par point.",
                     "Livelli di valutazione secondo OIF A9 per i risultati puntuali."};
const Alangu msg8279{"ESRI Grid Textdatei für Rasterresultate nach LSV A7.",
                     "Fichier texte ESRI Grid pour les résultats en grille selon OPB A7.",
                     "File di testo ESRI Grid per i risultati a griglia secondo OIF A7."};
const Alangu msg8280{"ESRI Grid Textdatei für Rasterresultate nach LSV A9.",
                     "Fichier texte ESRI Grid pour les résultats en grille selon OPB A9.",
                     "File di testo ESRI Grid per i risultati a griglia secondo OIF A9."};
const Alangu msg8281{"Rechenkern Dateipfad.",
                     "Chemin du fichier du noyau de calcul.",
                     "Percorso del file del kernel di calcolo."};
// Belongs to the label msg8256 although it closes the block. The other paths depend on the
// project; this folder is described as fixed.
const Alangu msg8282{"Festes Exportverzeichnis.",
                     "Dossier d'exportation fixe.",
                     "Cartella di esportazione fissa."};
const Alangu msg8283{"Punktname",
                     "Nom du point",
                     "Nome del punto"};
// Relative and absolute height are the two forms in which a point height appears: the first counts
// from the ground, the second from sea level. msg8294 and msg8295 repeat both terms as objects of
// their own.
const Alangu msg8284{"Relativhöhe",
                     "Hauteur relative",
                     "Altezza relativa"};
const Alangu msg8285{"Absoluthöhe",
                     "Hauteur absolue",
                     "Altezza assoluta"};
const Alangu msg8286{"Zu setzende Absoluthöhe",
                     "Hauteur absolue à définir",
                     "Altezza assoluta da impostare"};
const Alangu msg8287{"Angewählte Zeilen ändern",
                     "Modifier les lignes sélectionnées",
                     "Modificare le righe selezionate"};
const Alangu msg8288{"&Abbrechen",
                     "&Annuler",
                     "&Annullare"};
const Alangu msg8289{"&Übernehmen",
                     "&Appliquer",
                     "&Applicare"};
const Alangu msg8290{"Mehrfachselektion ist zulässig.",
                     "La sélection multiple est permise.",
                     "La selezione multipla è ammessa."};
// Explains the cancel button, and msg8292 the accept button next to it. msg8300 and msg8384 repeat
// this sentence for other dialogs, each as its own object.
const Alangu msg8291{"Lässt die Daten im Browser unverändert.",
                     "Laisse les données du navigateur inchangées.",
                     "Lascia invariati i dati nel browser."};
// The plural version: accepting overwrites the heights of all points in the browser. msg8301 is
// the singular for a dialog that sets one height, so the two must not be exchanged, or the user is
// told the wrong extent of the change.
const Alangu msg8292{"Überschreibt alle bisherigen Punkthöhen im Browser.",
                     "Remplace toutes les hauteurs de points actuelles du navigateur.",
                     "Sovrascrive tutte le altezze dei punti attuali nel browser."};
const Alangu msg8293{"ohne Karte",
                     "sans carte",
                     "senza mappa"};
const Alangu msg8294{"Relativhöhe",
                     "Hauteur relative",
                     "Altezza relativa"};
const Alangu msg8295{"Absoluthöhe",
                     "Hauteur absolue",
                     "Altezza assoluta"};
const Alangu msg8296{"Liste ...",
                     "Liste ...",
                     "Lista ..."};
// This and msg8298 share the work between two places: the relative height is changed in the
// browser, the absolute height in the dialog that shows the text.
const Alangu msg8297{"Relativhöhe soll im Browser angepasst werden, nicht hier.",
                     "La hauteur relative doit être adaptée dans le navigateur, pas ici.",
                     "L'altezza relativa va adattata nel browser, non qui."};
const Alangu msg8298{"Absoluthöhe hier anpassen.",
                     "Adapter la hauteur absolue ici.",
                     "Adattare qui l'altezza assoluta."};
const Alangu msg8299{"Zum Setzen mehrer Punkthöhen.",
                     "Pour définir plusieurs hauteurs de points.",
                     "Per impostare più altezze di punti."};
const Alangu msg8300{"Lässt die Daten im Browser unverändert.",
                     "Laisse les données du navigateur inchangées.",
                     "Lascia invariati i dati nel browser."};
const Alangu msg8301{"Überschreibt die bisherige Punkthöhe im Browser.",
                     "Remplace la hauteur de point actuelle du navigateur.",
                     "Sovrascrive l'altezza attuale del punto nel browser."};
const Alangu msg8302{"ok",
                     "ok",
                     "ok"};
// The long arrow makes a bad line stand out in a list in which the good lines end in the short
// "ok" of msg8302. Both words are the same in the three languages, except for the reason behind
// "nok".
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
// Reports an error in the program and not in the data of the user, so it names the function. %d
// takes the number of groups that were defined.
const Alangu msg8310{"GIStoGUI() Programmierfehler: Die Anzahl definierter Gruppen = %d war falsch.",
                     "GIStoGUI() Erreur de programmation: le nombre de groupes définis = %d était faux.",
                     "GIStoGUI() Errore di programmazione: il numero di gruppi definiti = %d era errato."};
// Here %d counts how often the number of fields was wrong, not the number of fields itself. The
// value opens the statement in German and stands after the colon in the others as well; with a
// single argument its place in the sentence is free.
const Alangu msg8311{"GIStoGUI() Programmierfehler: %d mal war die Zahl der definierten Datenfelder falsch.",
                     "GIStoGUI() Erreur de programmation: %d fois le nombre des champs de données définis était faux.",
                     "GIStoGUI() Errore di programmazione: %d volte il numero dei campi di dati definiti era errato."};
const Alangu msg8312{"Projekt importieren",
                     "Importer le projet",
                     "Importare il progetto"};
const Alangu msg8313{"Importverzeichnis:",
                     "Dossier d'importation:",
                     "Cartella di importazione:"};
// The labels for the import and their descriptions: from msg8316 to msg8321 the description has
// the number of the label plus 11, so msg8316 for the topography belongs to msg8327. The project
// label here goes with msg8326 and the import folder in msg8313 with msg8325.
const Alangu msg8314{"Projekt:",
                     "Projet:",
                     "Progetto:"};
const Alangu msg8315{"Dateien des Projekts:",
                     "Fichiers du projet:",
                     "File del progetto:"};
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
// The kernel recorded in the imported project and the kernel the front end uses now are two paths
// with two labels, here and in msg8321. msg8331 says that the imported one is not used, and
// msg8332 that the other is.
const Alangu msg8320{"Rechenkern (importiert):",
                     "Noyau de calcul (importé):",
                     "Kernel di calcolo (importato):"};
const Alangu msg8321{"Rechenkern (GUI):",
                     "Noyau de calcul (GUI):",
                     "Kernel di calcolo (GUI):"};
const Alangu msg8322{"Import abgeschlossen.",
                     "Importation terminée.",
                     "Importazione terminata."};
const Alangu msg8323{"Importieren",
                     "Importer",
                     "Importare"};
const Alangu msg8324{"Abbrechen",
                     "Annuler",
                     "Annullare"};
const Alangu msg8325{"Festes Importverzeichnis.",
                     "Dossier d'importation fixe.",
                     "Cartella di importazione fissa."};
// Says in advance that the folder is created when it is not there, so a path into a new folder is
// a valid entry. msg8553 holds the same text a second time.
const Alangu msg8326{".wlp Projektdateipfad (Verzeichnis wird erstellt, wenn es fehlt).",
                     "Chemin du fichier de projet .wlp (le dossier est créé s'il manque).",
                     "Percorso del file di progetto .wlp (la cartella viene creata se manca)."};
const Alangu msg8327{"Topographie Dateipfad, relativ zum .wlp Projektverzeichnis.",
                     "Chemin du fichier de topographie, relatif au dossier du projet .wlp.",
                     "Percorso del file della topografia, relativo alla cartella del progetto .wlp."};
const Alangu msg8328{"Kartenbild Dateipfad, relativ zum .wlp Projektverzeichnis.",
                     "Chemin du fichier de l'image de carte, relatif au dossier du projet .wlp.",
                     "Percorso del file dell'immagine cartografica, relativo alla cartella del progetto .wlp."};
const Alangu msg8329{"Primärflächen Dateipfad, relativ zum .wlp Projektverzeichnis.",
                     "Chemin du fichier des surfaces primaires, relatif au dossier du projet .wlp.",
                     "Percorso del file delle superfici primarie, relativo alla cartella del progetto .wlp."};
const Alangu msg8330{"Gebäude Dateipfad, relativ zum .wlp Projektverzeichnis.",
                     "Chemin du fichier des bâtiments, relatif au dossier du projet .wlp.",
                     "Percorso del file degli edifici, relativo alla cartella del progetto .wlp."};
const Alangu msg8331{"Importierter Rechenkernpfad, wird nicht benutzt.",
                     "Chemin du noyau de calcul importé, n'est pas utilisé.",
                     "Percorso del kernel di calcolo importato, non viene utilizzato."};
const Alangu msg8332{"Gegenwärtig im GUI benutzter Rechenkernpfad.",
                     "Chemin du noyau de calcul utilisé actuellement dans le GUI.",
                     "Percorso del kernel di calcolo attualmente utilizzato nel GUI."};
// msg8333 to msg8336 are the four possible findings for a path: it exists, its folder alone
// exists, nothing exists, or nothing was entered. The second one matters for targets, as a file
// can still be created there.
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
// Two causes can lead here, a table that cannot be read and the library that is not installed. The
// name libshp.so.2 is the file name of the Linux library including its version digit, so it has to
// follow if another version gets loaded.
const Alangu msg8338{"Der Master.dbf existiert, konnte aber nicht importiert werden. Vielleicht fehlt auch libshp.so.2.",
                     "Le fichier Master.dbf existe, mais n'a pas pu être importé. Peut-être que libshp.so.2 manque aussi.",
                     "Il file Master.dbf esiste, ma non è stato possibile importarlo. Forse manca anche libshp.so.2."};
// A deleted dBASE record stays in the file and is merely marked, so a table can hold a record and
// still have no usable one. Takes the table name first and the record number second.
const Alangu msg8338a{"Tabelle %s, Datensatz %d: der Datensatz ist als gelöscht markiert; die Masterdatei braucht einen Datensatz, der es nicht ist.",
                      "Table %s, enregistrement %d: l'enregistrement est marqué comme supprimé; le fichier maître a besoin d'un enregistrement qui ne l'est pas.",
                      "Tabella %s, record %d: il record è contrassegnato come cancellato; il file master ha bisogno di un record che non lo sia."};
// The master file describes one project and therefore has exactly one record. The text fits both
// deviations, none and several: with 0 or 3 for %d it states the count and then the rule.
const Alangu msg8338b{"Tabelle %s: %d Datensätze; die Masterdatei hat genau einen.",
                      "Table %s: %d enregistrements; le fichier maître en a exactement un.",
                      "Tabella %s: %d record; il file master ne ha esattamente uno."};
const Alangu msg8339{"Masterdatei Master.dbf nicht gefunden.",
                     "Fichier maître Master.dbf pas trouvé.",
                     "File master Master.dbf non trovato."};
const Alangu msg8340{"Fehler beim Lesen einer oder mehrer Projektgruppendateien.",
                     "Erreur en lecture d'un ou de plusieurs fichiers de groupes du projet.",
                     "Errore nella lettura di uno o più file dei gruppi del progetto."};
// An export that breaks off can leave some tables new and others old. Importing such a mixture
// would join data that do not belong together, so the message says that there is no import. What
// follows the colon names the data concerned.
const Alangu msg8340a{"Die GIS-Daten wurden nicht vollständig ersetzt (ein Export wurde abgebrochen), kein Import: ",
                      "Les données SIG n'ont pas été entièrement remplacées (une exportation a été interrompue), pas d'importation: ",
                      "I dati GIS non sono stati sostituiti completamente (un'esportazione è stata interrotta), nessuna importazione: "};
// The variant of msg8340 for a known file: msg8340 says that one or more files failed, this one
// ends in a colon and the name of the file.
const Alangu msg8340b{"Fehler beim Lesen der Projektgruppendatei: ",
                      "Erreur en lecture du fichier de groupe du projet: ",
                      "Errore nella lettura del file del gruppo del progetto: "};
// The frame for a fault in one cell: table, record number, field and reason. The reasons are
// separate texts in small letters, such as msg8340d. Record 3 with a value abc in a field expected
// to be numeric then reads "..., Datensatz 3, Feld ...: keine Zahl: "abc"".
const Alangu msg8340c{"Tabelle %s, Datensatz %d, Feld %s: %s",
                      "Table %s, enregistrement %d, champ %s: %s",
                      "Tabella %s, record %d, campo %s: %s"};
// Starts with a small letter and has no full stop because it is written to stand behind a colon,
// as at the end of msg8340c. The value is put in quotes, so blanks or an empty value can be seen.
const Alangu msg8340d{"keine Zahl: \"%s\"",
                      "pas un nombre: \"%s\"",
                      "non è un numero: \"%s\""};
// Concerns the structure of the table and not one record, so there is no record number; %s takes
// first the table and then the column.
const Alangu msg8340e{"Tabelle %s: die Spalte %s fehlt.",
                      "Table %s: la colonne %s manque.",
                      "Tabella %s: manca la colonna %s."};
// A shapefile keeps forms and attributes in two files that belong together by position, form 1
// with record 1 and so on. If the numbers differ, say 12 forms and 11 records, the attributes can
// no longer be assigned. The arguments are name, number, name, number.
const Alangu msg8340f{"Die Formdatei %s hat %d Formen, die Tabelle %s %d Datensätze.",
                      "Le fichier de formes %s a %d formes, la table %s %d enregistrements.",
                      "Il file di forme %s ha %d forme, la tabella %s %d record."};
// Not the same as msg8340d: the value here is judged as a count. A text such as -2 is a number and
// still no admissible count.
const Alangu msg8340g{"keine zulässige Anzahl: \"%s\"",
                      "pas un nombre admissible: \"%s\"",
                      "non è un numero ammissibile: \"%s\""};
// For fields that hold yes or no. The rejected text is quoted as it was read, so the user can
// search for it in the table.
const Alangu msg8340h{"weder ja noch nein: \"%s\"",
                      "ni oui ni non: \"%s\"",
                      "né sì né no: \"%s\""};
// Numbers beyond these limits are refused although a double could hold them: its range reaches
// about 1E308. So 1E101 is named as too large and 1E-101 as too small, while 1E99 passes. The
// limits stand in the texts as plain characters and have to follow the check.
const Alangu msg8340i{"eine Zahl, die das Programm nicht führt (Betrag über 1E100 oder unter 1E-100): \"%s\"",
                      "un nombre que le programme ne traite pas (valeur absolue au-dessus de 1E100 ou au-dessous de 1E-100): \"%s\"",
                      "un numero che il programma non tratta (valore assoluto sopra 1E100 o sotto 1E-100): \"%s\""};
// The way from GIS to GUI has two steps, and each has its own error: mapping, which assigns the
// fields, and conversion, which turns the values over. msg8341 and msg8342 are for the project,
// msg8343 and msg8344 for buildings and primary areas.
const Alangu msg8341{"Projekt-Mapping GIS->GUI Fehler.",
                     "Erreur de mapping du projet GIS->GUI.",
                     "Errore nel mapping del progetto GIS->GUI."};
const Alangu msg8342{"Projekt-Wandlung GIS->GUI Fehler.",
                     "Erreur de conversion du projet GIS->GUI.",
                     "Errore nella conversione del progetto GIS->GUI."};
// An absolute height can be turned into a height above ground only where the ground height is
// known. The text is for a point with such a height and no terrain under it. The two strings at
// the end are its coordinates.
const Alangu msg8342a{"Höhe über Meer (DK_Habs ja), aber kein Gelände unter dem Punkt %s %s",
                      "Altitude (DK_Habs oui), mais pas de terrain sous le point %s %s",
                      "Altitudine (DK_Habs sì), ma nessun terreno sotto il punto %s %s"};
// Four strings and no numbers, so the caller decides on the decimals: the value as entered, its
// height above ground, and the lowest and highest permitted height. With the ground at 500 m an
// entry of 512 lies 12 m above the ground, and 12 is what gets compared with the two limits.
const Alangu msg8342b{"der Wert \"%s\" liegt %s m über dem Boden; zulässig sind %s bis %s m über dem Boden",
                      "la valeur \"%s\" se trouve à %s m au-dessus du sol; sont admis %s à %s m au-dessus du sol",
                      "il valore \"%s\" si trova a %s m sopra il suolo; sono ammessi da %s a %s m sopra il suolo"};
const Alangu msg8343{"Gebäude-/Primärflächen-Mapping GIS->GUI Fehler.",
                     "Erreur de mapping des bâtiments/surfaces primaires GIS->GUI.",
                     "Errore nel mapping di edifici/superfici primarie GIS->GUI."};
const Alangu msg8344{"Gebäude-/Primärflächen Wandlung GIS->GUI Fehler.",
                     "Erreur de conversion des bâtiments/surfaces primaires GIS->GUI.",
                     "Errore nella conversione di edifici/superfici primarie GIS->GUI."};
// Writing is the third step after mapping and conversion, and a fault here points to the disk or
// the folder rather than to the data.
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
// From here to msg8354 the texts are for the opposite direction, from GUI to GIS. The project and
// the results are mapped and converted separately, so each has its own pair, and msg8354 closes
// with writing the shape files.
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
// The title line for a text file with shooting data, with the two slashes as part of the text.
// msg8356 is the line of dashes under it. The apostrophe in the French text is the curved one,
// which Windows-1252 has too.
const Alangu msg8355{"// Betriebsdaten-Textformat für LSV A7",
                     "// Format de texte des données d’opération pour OPB A7",
                     "// Formato testo dei dati dell'attività di tiro OIF A7"};
// The dashes follow the length of the title in msg8355: the German title has 35 characters after
// the slashes, the French one 51. A reworded title needs a new line of dashes here. msg8358
// repeats the line for the A9 title.
const Alangu msg8356{"// -----------------------------------",
                     "// ---------------------------------------------------",
                     "// ----------------------------------------------------"};
const Alangu msg8357{"// Betriebsdaten-Textformat für LSV A9",
                     "// Format de texte des données d’opération pour OPB A9",
                     "// Formato testo dei dati dell'attività di tiro OIF A9"};
const Alangu msg8358{"// -----------------------------------",
                     "// ---------------------------------------------------",
                     "// ----------------------------------------------------"};
// The name of the field comes first and the name of the file second. Both are strings, so
// exchanged arguments would go unnoticed by the compiler and yield a plausible but wrong message.
const Alangu msg8359{"Abbruch: Feldname '%s' nicht gefunden in Datei: %s.",
                     "Abandon: nom de champ '%s' pas trouvé dans le fichier: %s.",
                     "Interruzione: nome del campo '%s' non trovato nel file: %s."};
// A zero byte ends a C string, so text behind it would be lost without notice; here it is reported
// with its position. The position comes first as an int and the text second. A copy passed to %s
// must not contain the zero byte itself, or the quoted text stops there.
const Alangu msg8359a{"ein Nullzeichen (Byte 0) an Stelle %d: \"%s\"",
                      "un caractère nul (octet 0) en position %d: \"%s\"",
                      "un carattere nullo (byte 0) in posizione %d: \"%s\""};
// The column exists but has the wrong type, in contrast to msg8340e, where there is no such
// column. dBASE gives each column a type letter; a column of type C holds characters and would be
// reported here with that letter.
const Alangu msg8359b{"Tabelle %s: die Spalte %s hat den dBASE-Typ \"%s\", der keine Zahl hält.",
                      "Table %s: la colonne %s a le type dBASE \"%s\", qui ne contient pas de nombre.",
                      "Tabella %s: la colonna %s ha il tipo dBASE \"%s\", che non contiene numeri."};
// A shapefile table can have a small extra file that names its code page. The arguments are the
// table, this file and the name found in it, which is quoted as it stands there.
const Alangu msg8359c{"Tabelle %s: die Codepage-Datei %s nennt die Codepage \"%s\", die das Programm nicht lesen kann.",
                      "Table %s: le fichier de page de codes %s indique la page de codes \"%s\", que le programme ne sait pas lire.",
                      "Tabella %s: il file della tabella codici %s indica la tabella codici \"%s\", che il programma non sa leggere."};
// When the code page is not named in a file, a number in the head of the dBASE table, the language
// driver, can name it. It goes into the text as a string, so the caller chooses how the number is
// written.
const Alangu msg8359d{"Tabelle %s: der Sprachtreiber %s im Kopf der Tabelle nennt keine Codepage, die das Programm lesen kann.",
                      "Table %s: le pilote de langue %s dans l'en-tête de la table n'indique aucune page de codes que le programme sait lire.",
                      "Tabella %s: il driver di lingua %s nell'intestazione della tabella non indica alcuna tabella codici che il programma sa leggere."};
// For single-byte code pages in which not each of the 256 values is a character. The byte is a
// string, the position an int, then the code page and the whole text follow. The reason starts in
// small letters to stand behind a colon.
const Alangu msg8359e{"das Byte %s an Stelle %d ist kein Zeichen der Codepage %s: \"%s\"",
                      "l'octet %s en position %d n'est pas un caractère de la page de codes %s: \"%s\"",
                      "il byte %s in posizione %d non è un carattere della tabella codici %s: \"%s\""};
// The counterpart of msg8359e: the character could be read, but the program keeps its texts in
// Windows-1252, which has no place for it. A Greek or Cyrillic letter from a UTF-8 table is such a
// case.
const Alangu msg8359f{"das Zeichen %s an Stelle %d gibt es in Windows-1252 nicht: \"%s\"",
                      "le caractère %s en position %d n'existe pas dans Windows-1252: \"%s\"",
                      "il carattere %s in posizione %d non esiste in Windows-1252: \"%s\""};
const Alangu msg8360{"Zusammenstellung der Wettersituationen",
                     "Composition des situations météo",
                     "Composizione delle situazioni meteo"};
const Alangu msg8361{"Wettergebiet wählen",
                     "Choisir la région météo",
                     "Scegliere la regione meteo"};
const Alangu msg8362{"Wettersituationen wählen",
                     "Choisir les situations météo",
                     "Scegliere le situazioni meteo"};
// A lower limit for the share of the daytime that the chosen weather situations have to cover, in
// percent. The percent sign in square brackets is plain text, so the label must not serve as a
// printf format.
const Alangu msg8363{"Minimale Abdeckung Tag [%]",
                     "Couverture minimale jour [%]",
                     "Copertura minima Giorno [%]"};
const Alangu msg8364{"Vorschlag",
                     "Proposition",
                     "Proposta"};
const Alangu msg8365{"Alle wählen",
                     "Tout choisir",
                     "Scegliere tutto"};
const Alangu msg8366{"Alle abwählen",
                     "Tout désélectionner",
                     "Deselezionare tutto"};
const Alangu msg8367{"Name",
                     "Nom",
                     "Nome"};
const Alangu msg8368{"Klasse",
                     "Classe",
                     "Classe"};
const Alangu msg8369{"Wind",
                     "Vent",
                     "Vento"};
const Alangu msg8370{"Temperatur",
                     "Température",
                     "Temperatura"};
const Alangu msg8371{"Feuchte",
                     "Humidité",
                     "Umidità"};
// In percent, unlike the fraction asked for in msg8080. msg8376 and msg8377 hold the headings for
// day and evening a second time; the two tables can therefore be worded differently.
const Alangu msg8372{"Tag [%]",
                     "Jour [%]",
                     "Giorno [%]"};
const Alangu msg8373{"Abend [%]",
                     "Soir [%]",
                     "Sera [%]"};
// The heading states the formula, a mean in which the day counts three times and the evening once.
// With 40 % by day and 20 % in the evening the column gives (3 * 40 + 20) / 4 = 35 %. The letters
// follow the words of msg8372 and msg8373 and thus change with the language: T and A, J and S, G
// and S.
const Alangu msg8374{"(3T+A)/4 [%]",
                     "(3J+S)/4 [%]",
                     "(3G+S)/4 [%]"};
const Alangu msg8375{"Anzahl",
                     "Nombre",
                     "Numero"};
const Alangu msg8376{"Tag [%]",
                     "Jour [%]",
                     "Giorno [%]"};
const Alangu msg8377{"Abend [%]",
                     "Soir [%]",
                     "Sera [%]"};
// The hours define which part of the statistics counts as day, here 8 hours, and in msg8379 as
// evening, 4 hours. The two hours from 17:00 to 19:00 belong to neither, so the shares do not
// describe the whole time in between.
const Alangu msg8378{"Tag: 09:00 - 17:00",
                     "Jour: 09:00 - 17:00",
                     "Giorno: 09:00 - 17:00"};
const Alangu msg8379{"Abend: 19:00 - 23:00",
                     "Soir: 19:00 - 23:00",
                     "Sera: 19:00 - 23:00"};
// The sum of the selected weather situations, next to the sum of all of them in msg8381. The
// difference of the two is the share that the selection leaves out.
const Alangu msg8380{"Summe ausgewählt:",
                     "Somme choisie:",
                     "Somma scelta:"};
const Alangu msg8381{"Summe alle:",
                     "Somme totale:",
                     "Somma totale:"};
const Alangu msg8382{"&Abbrechen",
                     "&Annuler",
                     "&Annullare"};
const Alangu msg8383{"&Übernehmen",
                     "&Appliquer",
                     "&Applicare"};
const Alangu msg8384{"Lässt die Daten im Browser unverändert.",
                     "Laisse les données du navigateur inchangées.",
                     "Lascia invariati i dati nel browser."};
const Alangu msg8385{"Überschreibt die bisherigen Meteosituationen im Browser.",
                     "Remplace les situations météo actuelles du navigateur.",
                     "Sovrascrive le situazioni meteo attuali nel browser."};
// The first of three connected texts: this one says what happened, msg8387 names the expected
// folder and msg8388 says how many of the files were found.
const Alangu msg8386{"Abbruch: Statistikdateien fehlen",
                     "Interruption: des fichiers de statistiques manquent",
                     "Interruzione: mancano dei file di statistica"};
const Alangu msg8387{"Erwartetes Verzeichnis: ",
                     "Dossier attendu: ",
                     "Cartella attesa: "};
// The 9 is fixed text and %d the number found. With 7 files the German text reads "7 von 9 Dateien
// sind verfügbar." If a statistics file is added, the 9 has to change in all three languages.
const Alangu msg8388{"%d von 9 Dateien sind verfügbar.",
                     "%d fichiers sur 9 sont disponibles.",
                     "%d file su 9 sono disponibili."};
// A different fault from msg8386: the files are there but do not fit. msg8390 explains it and
// names both possible causes, a file that could not be read and files that do not match one
// another.
const Alangu msg8389{"Abbruch: Statistikdaten sind inkonsistent",
                     "Interruption: les données statistiques sont incohérentes",
                     "Interruzione: i dati statistici sono incoerenti"};
const Alangu msg8390{"Zwar waren alle Statistikdateien verfügbar. Aber mindestens eine konnte nicht richtig eingelesen werden oder die Dateien passen nicht zusammen.",
                     "Tous les fichiers de statistiques étaient disponibles. Mais au moins un n'a pas pu être lu correctement ou les fichiers ne concordent pas.",
                     "Tutti i file di statistica erano disponibili. Ma almeno uno non ha potuto essere letto correttamente o i file non corrispondono."};
const Alangu msg8391{"Ordner auswählen",
                     "Choisir le dossier",
                     "Scegliere la cartella"};
// Starts with the verb and a small letter in each language, as the name of the weapon is put in
// front of it. It has no space at the beginning, so the caller has to supply one.
const Alangu msg8392{"kommt in der Waffendatenbank nicht vor.",
                     "ne figure pas dans la base de données des armes.",
                     "non figura nella banca dati delle armi."};
const Alangu msg8393{"Fehler",
                     "Erreur",
                     "Errore"};
// The legend names the colours of the drawing: brown for the ground, red for buildings, blue for
// the trajectory. Nothing ties the words to the colours that get drawn, so a changed pen needs a
// changed text in three languages.
const Alangu msg8394{"Boden (braun), Bauten (rot), Flugbahn (blau)",
                     "Sol (brun), bâtiments (rouge), trajectoire (bleu)",
                     "Suolo (marrone), edifici (rosso), traiettoria (blu)"};
// With muzzle and target at the same place the distance is 0 and there is no direction, so no
// trajectory can be drawn. The text replaces the picture and tells the user which input causes it.
const Alangu msg8394a{"Keine Flugbahn: Mündung und Ziel liegen am selben Ort.",
                      "Pas de trajectoire: bouche de l'arme et cible se trouvent au même endroit.",
                      "Nessuna traiettoria: bocca dell'arma e bersaglio si trovano nello stesso punto."};
const Alangu msg8395{"Distanz [m]",
                     "Distance [m]",
                     "Distanza [m]"};
const Alangu msg8396{"Koordinateneingabe",
                     "Saisie des coordonnées",
                     "Immissione delle coordinate"};
const Alangu msg8397{"X-Koord.",
                     "Coord. X",
                     "Coord. X"};
const Alangu msg8398{"Y-Koord.",
                     "Coord. Y",
                     "Coord. Y"};
// The lower and the upper edge are two separate heights for each point; msg8652 is the question
// for the case that the upper one lies below the lower one.
const Alangu msg8399{"Unt. Kante",
                     "Bord inf.",
                     "Bordo inf."};
const Alangu msg8400{"Ob. Kante",
                     "Bord sup.",
                     "Bordo sup."};
const Alangu msg8401{"&Kopieren",
                     "&Copier",
                     "&Copiare"};
const Alangu msg8402{"&Ersetzen",
                     "&Remplacer",
                     "&Sostituire"};
const Alangu msg8403{"&Schliessen",
                     "&Fermer",
                     "&Chiudere"};
const Alangu msg8404{"Lineal",
                     "Règle",
                     "Righello"};
const Alangu msg8405{"Länge [m]:",
                     "Longueur [m]:",
                     "Lunghezza [m]:"};
// The longer legend for a profile with the ground before and after optimisation, which adds green
// to the colours of msg8394. Blue stands for the direct line here and for the trajectory there.
const Alangu msg8406{"Boden original (braun) und optimiert (grün), Bauten (rot), Direktlinie (blau)",
                     "Sol original (brun) et optimisé (vert), bâtiments (rouge), ligne directe (bleu)",
                     "Suolo originale (marrone) e ottimizzato (verde), edifici (rosso), linea diretta (blu)"};
const Alangu msg8407{"Koordinaten",
                     "Coordonnées",
                     "Coordinate"};
const Alangu msg8408{"Karte verschieben",
                     "Déplacer la carte",
                     "Spostare la mappa"};
const Alangu msg8409{"Element suchen",
                     "Chercher un élément",
                     "Cercare un elemento"};
const Alangu msg8410{"Verdeckte Elemente zeigen",
                     "Afficher les éléments cachés",
                     "Mostrare gli elementi nascosti"};
const Alangu msg8411{"Zoom in",
                     "Zoom avant",
                     "Ingrandire"};
const Alangu msg8412{"Zoom out",
                     "Zoom arrière",
                     "Rimpicciolire"};
const Alangu msg8413{"Profil A",
                     "Profil A",
                     "Profilo A"};
const Alangu msg8414{"Profil AB",
                     "Profil AB",
                     "Profilo AB"};
const Alangu msg8415{"Karte ein/ausblenden",
                     "Afficher/masquer la carte",
                     "Mostrare/nascondere la mappa"};
// This text and msg8417 have a space before the dots, whereas msg8141 and msg8142 have none. The
// two forms are separate objects and do not change together.
const Alangu msg8416{"Höhenlinien ...",
                     "Courbes de niveau ...",
                     "Curve di livello ..."};
const Alangu msg8417{"Lineal ...",
                     "Règle ...",
                     "Righello ..."};
const Alangu msg8418{"Waffe",
                     "Arme",
                     "Arma"};
const Alangu msg8419{"Info",
                     "Info",
                     "Info"};
const Alangu msg8420{"Löschen",
                     "Supprimer",
                     "Eliminare"};
const Alangu msg8421{"Abbrechen",
                     "Annuler",
                     "Annullare"};
const Alangu msg8422{"Übernehmen",
                     "Appliquer",
                     "Applicare"};
const Alangu msg8423{"Kategorie:",
                     "Catégorie:",
                     "Categoria:"};
const Alangu msg8424{"Identifikation:",
                     "Identification:",
                     "Identificazione:"};
// Holds the same three texts as msg8049. The plain word without a colon is msg8418.
const Alangu msg8425{"Waffe:",
                     "Arme:",
                     "Arma:"};
const Alangu msg8426{"Hinweis:",
                     "Remarque:",
                     "Nota:"};
// The group name 'Globale_Daten' is an identifier from the project file and stays German in all
// languages, so the user can find it there. The rule allows exactly one element. msg8427a to
// msg8427c continue the text for the different deviations.
const Alangu msg8427{"Projektdatei ist fehlerhaft: Die Gruppe 'Globale_Daten' muss genau ein Element haben.",
                     "Le fichier du projet est erroné: le groupe 'Globale_Daten' doit avoir exactement un élément.",
                     "Il file del progetto è errato: il gruppo 'Globale_Daten' deve avere esattamente un elemento."};
// The continuation for too many elements. Saving keeps the first one and drops the others, and the
// user learns this before the loss occurs. The project is opened in spite of the fault, because
// that is the way to correct it.
const Alangu msg8427a{"Das Projekt wird geöffnet, damit Sie es berichtigen können; die Berechnung lehnt es so ab. Das Speichern behält das erste Element der Gruppe 'Globale_Daten' und lässt die weiteren weg (es nennt sie vorher).",
                      "Le projet est ouvert afin que vous puissiez le corriger; le calcul le refuse tel quel. L'enregistrement garde le premier élément du groupe 'Globale_Daten' et omet les autres (il les nomme auparavant).",
                      "Il progetto viene aperto affinché possiate correggerlo; il calcolo lo rifiuta così com'è. Il salvataggio mantiene il primo elemento del gruppo 'Globale_Daten' e omette gli altri (li nomina prima)."};
// The continuation for a group without an element. There is nothing to keep, so saving writes a
// new element with the values shown on the page of the global data. The user should look at these
// values before saving.
const Alangu msg8427b{"Das Projekt wird geöffnet, damit Sie es berichtigen können; die Berechnung lehnt es so ab. Das Speichern schreibt ein Element 'Globale_Daten' mit den Werten, die die Seite der globalen Daten zeigt.",
                      "Le projet est ouvert afin que vous puissiez le corriger; le calcul le refuse tel quel. L'enregistrement écrit un élément 'Globale_Daten' avec les valeurs que montre la page des données globales.",
                      "Il progetto viene aperto affinché possiate correggerlo; il calcolo lo rifiuta così com'è. Il salvataggio scrive un elemento 'Globale_Daten' con i valori mostrati dalla pagina dei dati globali."};
// The common beginning of msg8427a and msg8427b without a statement about saving, for faults in
// which saving neither drops nor adds an element. The first sentence has to stay the same in all
// three texts.
const Alangu msg8427c{"Das Projekt wird geöffnet, damit Sie es berichtigen können; die Berechnung lehnt es so ab.",
                      "Le projet est ouvert afin que vous puissiez le corriger; le calcul le refuse tel quel.",
                      "Il progetto viene aperto affinché possiate correggerlo; il calcolo lo rifiuta così com'è."};
// Names no group, file or line. The texts with a letter that follow are more exact: they carry the
// file and the place, and each of them says that the project is not opened.
const Alangu msg8428{"Projektdatei ist fehlerhaft: Eine Gruppe enthält mehr Elemente als erlaubt.",
                     "Le fichier du projet est erroné: un groupe contient plus d'éléments que permis.",
                     "Il file del progetto è errato: un gruppo contiene più elementi di quanto permesso."};
// The number given for a group cannot be read as a whole number, such as 2.5 or a word. Takes the
// file, the line number as an int and the content of the line. Without a valid count the reader
// cannot know how many elements to expect.
const Alangu msg8428a{"Projektdatei ist fehlerhaft: Die Anzahl der Elemente einer Gruppe ist keine ganze Zahl. Das Projekt wird nicht geöffnet.\nDatei: %s\nZeile %d: %s",
                      "Le fichier du projet est erroné: le nombre d'éléments d'un groupe n'est pas un nombre entier. Le projet n'est pas ouvert.\nFichier: %s\nLigne %d: %s",
                      "Il file del progetto è errato: il numero di elementi di un gruppo non è un numero intero. Il progetto non viene aperto.\nFile: %s\nRiga %d: %s"};
// The number is readable but does not match what follows, for instance a count of 3 with 2
// elements behind it. The arguments are the same as for msg8428a, so one call can serve both
// texts.
const Alangu msg8428b{"Projektdatei ist fehlerhaft: Die Anzahl der Elemente einer Gruppe stimmt nicht mit den folgenden Elementen überein. Das Projekt wird nicht geöffnet.\nDatei: %s\nZeile %d: %s",
                      "Le fichier du projet est erroné: le nombre d'éléments d'un groupe ne correspond pas aux éléments qui suivent. Le projet n'est pas ouvert.\nFichier: %s\nLigne %d: %s",
                      "Il file del progetto è errato: il numero di elementi di un gruppo non corrisponde agli elementi che seguono. Il progetto non viene aperto.\nFile: %s\nRiga %d: %s"};
// From here to msg8428g two strings are expected, the file and a text for the place on the next
// line. There is no %d as in msg8428a and msg8428b, so the arguments of those two must not be
// reused.
const Alangu msg8428c{"Projektdatei ist fehlerhaft: Die Elemente einer Gruppe folgen nicht ihrer Gruppe. Das Projekt wird nicht geöffnet.\nDatei: %s\n%s",
                      "Le fichier du projet est erroné: les éléments d'un groupe ne suivent pas leur groupe. Le projet n'est pas ouvert.\nFichier: %s\n%s",
                      "Il file del progetto è errato: gli elementi di un gruppo non seguono il loro gruppo. Il progetto non viene aperto.\nFile: %s\n%s"};
const Alangu msg8428d{"Projektdatei ist fehlerhaft: Eine Zeile folgt nicht dem Aufbau einer Projektdatei. Das Projekt wird nicht geöffnet.\nDatei: %s\n%s",
                      "Le fichier du projet est erroné: une ligne ne suit pas la structure d'un fichier de projet. Le projet n'est pas ouvert.\nFichier: %s\n%s",
                      "Il file del progetto è errato: una riga non segue la struttura di un file di progetto. Il progetto non viene aperto.\nFile: %s\n%s"};
// A file that ends in the middle of a line was probably cut off while it was written or copied.
// That is why the text says incomplete and not faulty as in the neighbouring messages: correcting
// the line does not bring back what came after it.
const Alangu msg8428e{"Projektdatei ist unvollständig: Die Datei endet mitten in einer Zeile. Das Projekt wird nicht geöffnet.\nDatei: %s\n%s",
                      "Le fichier du projet est incomplet: le fichier se termine au milieu d'une ligne. Le projet n'est pas ouvert.\nFichier: %s\n%s",
                      "Il file del progetto è incompleto: il file termina a metà di una riga. Il progetto non viene aperto.\nFile: %s\n%s"};
// The value is judged as a number of any kind, not as a count. It differs from msg8428a in the
// arguments as well, since the place is given as one string.
const Alangu msg8428f{"Projektdatei ist fehlerhaft: Ein Wert ist keine Zahl. Das Projekt wird nicht geöffnet.\nDatei: %s\n%s",
                      "Le fichier du projet est erroné: une valeur n'est pas un nombre. Le projet n'est pas ouvert.\nFichier: %s\n%s",
                      "Il file del progetto è errato: un valore non è un numero. Il progetto non viene aperto.\nFile: %s\n%s"};
// The start line is quoted exactly as it has to stand in the file, with the two dots without a
// letter before and after the word, in all three languages. Translating it would send the user
// after a line that the program does not accept.
const Alangu msg8428g{"Projektdatei ohne Startzeile: Die Zeile '¨Start¨', nach der die Daten eines Projekts beginnen, fehlt. Das Projekt wird nicht geöffnet.\nDatei: %s\n%s",
                      "Fichier du projet sans ligne de début: la ligne '¨Start¨', après laquelle commencent les données d'un projet, manque. Le projet n'est pas ouvert.\nFichier: %s\n%s",
                      "File del progetto senza riga di inizio: manca la riga '¨Start¨', dopo la quale iniziano i dati di un progetto. Il progetto non viene aperto.\nFile: %s\n%s"};
const Alangu msg8429{"Neues, leeres Projekt erstellen und speichern",
                     "Créer et enregistrer un nouveau projet vide",
                     "Creare e salvare un nuovo progetto vuoto"};
// Asked on leaving the program. In contrast to msg8207 the answer no discards the changes and yes
// keeps them.
const Alangu msg8430{"Das Programm wird beendet werden. Projekt speichern?",
                     "Le programme va se terminer. Enregistrer le projet?",
                     "Il programma sta per terminare. Salvare il progetto?"};
// Protects changes that another program made to the file after it was last read or saved here.
// Answering yes overwrites those changes with the displayed data, which is why the path is named
// in the question.
const Alangu msg8430a{"Die Projektdatei %s wurde verändert, seit dieses Programm sie gelesen oder gespeichert hat (zum Beispiel von einem anderen Programm). Mit den angezeigten Daten überschreiben?",
                      "Le fichier du projet %s a été modifié depuis que ce programme l'a lu ou enregistré (par exemple par un autre programme). L'écraser avec les données affichées?",
                      "Il file del progetto %s è stato modificato da quando questo programma lo ha letto o salvato (per esempio da un altro programma). Sovrascriverlo con i dati visualizzati?"};
// The introduction to a list of elements; the question in msg8430c closes it. Between them come
// the elements that the next opening or the calculation would refuse.
const Alangu msg8430b{"Diese Elemente sind unvollständig: das nächste Öffnen des Projekts oder die Berechnung würde sie ablehnen.",
                      "Ces éléments sont incomplets: la prochaine ouverture du projet ou le calcul les refuserait.",
                      "Questi elementi sono incompleti: la prossima apertura del progetto o il calcolo li rifiuterebbe."};
// Refers to the button by its label in quotes, 'Nein', 'Non' or 'No'. The word has to match what
// the dialog shows in that language.
const Alangu msg8430c{"Trotzdem speichern? Mit 'Nein' können Sie die Elemente ergänzen oder löschen.",
                      "Enregistrer quand même? Avec 'Non' vous pouvez compléter ou supprimer les éléments.",
                      "Salvare comunque? Con 'No' è possibile completare o eliminare gli elementi."};
// The star in brackets is the mark of the name field and plain text. Takes the number of the
// element first, as an int, because an element without a name can be identified by its position
// alone, and then the group.
const Alangu msg8430d{"Element %d ohne Namen (*) bei %s: wird nicht gespeichert.",
                      "Élément %d sans nom (*) dans %s: n'est pas enregistré.",
                      "Elemento %d senza nome (*) in %s: non viene salvato."};
// The introduction to a list of elements that saving drops, in contrast to msg8430b, which
// announces elements that are saved but incomplete. msg8430f and msg8430g are lines for it.
const Alangu msg8430e{"Diese Elemente lässt das Speichern weg:",
                      "L'enregistrement omet ces éléments:",
                      "Il salvataggio omette questi elementi:"};
// More serious than msg8430d: this element is already in the project file and the calculation uses
// it. After saving it is gone, so the next calculation can give other results although nobody
// changed a value.
const Alangu msg8430f{"Element %d ohne Namen (*) bei %s: steht in der Projektdatei, die Berechnung rechnet mit ihm; das Speichern lässt es weg.",
                      "Élément %d sans nom (*) dans %s: figure dans le fichier du projet, le calcul en tient compte; l'enregistrement l'omet.",
                      "Elemento %d senza nome (*) in %s: figura nel file del progetto, il calcolo ne tiene conto; il salvataggio lo omette."};
// For a group that may hold a single element, as msg8427 demands for the global data. Element 2
// and those after it are dropped; %d names the position and %s the group.
const Alangu msg8430g{"Element %d bei %s: die Gruppe hat nur ein Element; das Speichern lässt es weg.",
                      "Élément %d dans %s: le groupe n'a qu'un élément; l'enregistrement l'omet.",
                      "Elemento %d in %s: il gruppo ha un solo elemento; il salvataggio lo omette."};
const Alangu msg8431{"Der Gebäudekonverter ist fehlgeschlagen.",
                     "Le convertisseur des bâtiments a échoué.",
                     "Il convertitore degli edifici non è riuscito."};
// The colon at the end announces the error text of the calculation library. The front end reads
// the project itself as well; msg8433 is the introduction to an error from that reading.
const Alangu msg8432{"Beim Einlesen des Projekts in die Rechenbibliothek ist ein Fehler aufgetreten:",
                     "Une erreur s'est produite lors de la lecture du projet dans la bibliothèque de calcul:",
                     "Si è verificato un errore durante la lettura del progetto nella libreria di calcolo:"};
const Alangu msg8432a{"%s '%s': Punkt %d (%0.2f / %0.2f) liegt ausserhalb des Geländemodells, dessen Höhen x %0.2f bis %0.2f und y %0.2f bis %0.2f abdecken. Bitte den Punkt verschieben oder das Element löschen.",
                      "%s '%s': le point %d (%0.2f / %0.2f) se trouve hors du modèle de terrain, dont les altitudes couvrent x %0.2f à %0.2f et y %0.2f à %0.2f. Veuillez déplacer le point ou supprimer l'élément.",
                      "%s '%s': il punto %d (%0.2f / %0.2f) si trova fuori dal modello del terreno, le cui quote coprono x da %0.2f a %0.2f e y da %0.2f a %0.2f. Spostare il punto o cancellare l'elemento."};
// Like msg8432a, but without the point number, so eight arguments: two strings and six doubles.
// The corners of a shooting house and its screens result from its position and size and are not
// entered one by one, so a number would not help and the advice is to move the house.
const Alangu msg8432b{"%s '%s': Der Punkt %0.2f / %0.2f des Hauses oder seiner Blenden liegt ausserhalb des Geländemodells, dessen Höhen x %0.2f bis %0.2f und y %0.2f bis %0.2f abdecken. Bitte das Haus verschieben oder löschen.",
                      "%s '%s': le point %0.2f / %0.2f du stand ou de ses écrans se trouve hors du modèle de terrain, dont les altitudes couvrent x %0.2f à %0.2f et y %0.2f à %0.2f. Veuillez déplacer ou supprimer le stand.",
                      "%s '%s': il punto %0.2f / %0.2f dello stand o dei suoi schermi si trova fuori dal modello del terreno, le cui quote coprono x da %0.2f a %0.2f e y da %0.2f a %0.2f. Spostare o cancellare lo stand."};
const Alangu msg8433{"Fehler beim Lesen der Projektdatei:",
                     "Erreur lors de la lecture du fichier du projet:",
                     "Errore durante la lettura del file del progetto:"};
// In UTF-16 each letter takes at least two bytes, and for plain letters one of them is zero; A is
// 41 and 00. A reader that works byte by byte finds none of its keywords then. ANSI and UTF-8 both
// keep these letters as single bytes, which is why the text offers the two.
const Alangu msg8433a{"Die Projektdatei ist als UTF-16 (Unicode) gespeichert und kann nicht gelesen werden. Bitte als ANSI oder UTF-8 speichern. Das Projekt wird nicht geöffnet:",
                      "Le fichier du projet est enregistré en UTF-16 (Unicode) et ne peut pas être lu. Veuillez l'enregistrer en ANSI ou en UTF-8. Le projet n'est pas ouvert:",
                      "Il file del progetto è salvato in UTF-16 (Unicode) e non può essere letto. Salvarlo in ANSI o in UTF-8. Il progetto non viene aperto:"};
const Alangu msg8434{"Kein gültiger Pfad vorhanden!",
                     "Aucun chemin valable!",
                     "Nessun percorso valido!"};
// The calculation reads the project from the file. If the display differs and the file cannot be
// written, the results would belong to other data than those on the screen, so the calculation is
// not started. %s takes the reason on a line of its own, and the question at the end offers
// another name as the way out.
const Alangu msg8434a{"Die angezeigten Daten weichen von der Projektdatei ab, und die Datei kann nicht gespeichert werden:\n%s\nDie Berechnung würde die gespeicherten Daten rechnen, nicht die angezeigten: sie wird nicht gestartet. Projekt unter einem anderen Namen speichern (Speichern unter)?",
                      "Les données affichées diffèrent du fichier du projet, et le fichier ne peut pas être enregistré:\n%s\nLe calcul porterait sur les données enregistrées, non sur celles affichées: il n'est pas lancé. Enregistrer le projet sous un autre nom (Enregistrer sous)?",
                      "I dati visualizzati differiscono dal file del progetto, e il file non può essere salvato:\n%s\nIl calcolo userebbe i dati salvati, non quelli visualizzati: non viene avviato. Salvare il progetto con un altro nome (Salva con nome)?"};
// On Linux a folder with the sticky bit, such as /tmp, lets a file be renamed or replaced by its
// owner or the owner of the folder, even if others may write there. Saving by replacing the file
// then fails although the folder is writable. Takes the file first and the folder second.
const Alangu msg8434b{"Kann Datei nicht ersetzen: %s. Der Ordner %s lässt nur den Eigentümer einer Datei sie ersetzen, und diese Datei gehört einem anderen Benutzer. Bitte das Projekt unter einem anderen Namen speichern.",
                      "Impossible de remplacer le fichier: %s. Le dossier %s ne permet qu'au propriétaire d'un fichier de le remplacer, et ce fichier appartient à un autre utilisateur. Veuillez enregistrer le projet sous un autre nom.",
                      "Impossibile sostituire il file: %s. La cartella %s permette solo al proprietario di un file di sostituirlo, e questo file appartiene a un altro utente. Salvare il progetto con un altro nome."};
const Alangu msg8435{"Fehler",
                     "Erreur",
                     "Errore"};
const Alangu msg8436{"Punkt setzen",
                     "Placer un point",
                     "Definire un punto"};
const Alangu msg8437{"Punkte löschen",
                     "Effacer des points",
                     "Eliminare punti"};
const Alangu msg8438{"Punkte verschieben",
                     "Déplacer des points",
                     "Spostare punti"};
const Alangu msg8439{"Punkte einfügen",
                     "Insérer des points",
                     "Inserire punti"};
const Alangu msg8440{"Punkte anhängen",
                     "Attacher des points",
                     "Attaccare un punto"};
// The permitted range stands in the label, here 1 to 5 and in msg8442 0 to 20. The numbers are
// plain text and have to be changed together with the limits of the input.
const Alangu msg8441{"Strichdicke [1-5]:",
                     "Épaisseur du trait [1-5]:",
                     "Spessore del tratto [1-5]:"};
const Alangu msg8442{"Parameter [0-20]:",
                     "Paramètre [0-20]:",
                     "Parametro [0-20]:"};
// The entries from here to msg8447 end in dots and open a dialog; msg8487 to msg8491 hold the same
// terms without dots. The order differs: msg8443 corresponds to msg8490, msg8444 to msg8487 and
// msg8445 to msg8491.
const Alangu msg8443{"Strichfarbe passiv ...",
                     "Couleur du trait passif ...",
                     "Colore del tratto passivo ..."};
const Alangu msg8444{"Strichdicke passiv ...",
                     "Épaisseur du trait passif ...",
                     "Spessore del tratto passivo ..."};
const Alangu msg8445{"Strichfarbe aktiv ...",
                     "Couleur du trait actif ...",
                     "Colore del tratto attivo ..."};
const Alangu msg8446{"Strichdicke aktiv ...",
                     "Épaisseur du trait actif ...",
                     "Spessore del tratto attivo ..."};
const Alangu msg8447{"Symbolgrösse ...",
                     "Taille des symboles ...",
                     "Dimensione dei simboli ..."};
const Alangu msg8448{"Projektordner setzen:",
                     "Mettre le dossier du projet:",
                     "Definire la cartella del progetto ..."};
const Alangu msg8449{"Projektordner:",
                     "Dossier du projet:",
                     "Cartella del progetto:"};
// A full sentence that does not name the path. msg8451 is the short form that ends in a colon and
// takes it.
const Alangu msg8450{"Der zum Projektpfad relative Pfad konnte nicht gefunden werden.",
                     "Le chemin relatif au chemin du projet ne peut pas être trouvé.",
                     "Il percorso relativo della posizione del progetto non può essere trovato."};
const Alangu msg8451{"Relativer Pfad nicht gefunden: ",
                     "Chemin relatif introuvable: ",
                     "Percorso relativo non trovato: "};
// msg8452 to msg8456a name the groups of heavier and military weapons, and msg8457 to msg8463 the
// second list of groups with letters. The members of the two lists are not interchangeable, as the
// letters belong to the second alone.
const Alangu msg8452{"Infanteriewaffen",
                     "Armes d'infanterie",
                     "Armi di fanteria"};
const Alangu msg8453{"Minenwerfer",
                     "Lance-mines",
                     "Lanciamine"};
const Alangu msg8454{"Panzer",
                     "Chars",
                     "Carri armati"};
const Alangu msg8455{"Artillerie",
                     "Artillerie",
                     "Artiglieria"};
const Alangu msg8456{"Flab",
                     "DCA",
                     "DCA"};
const Alangu msg8456a{"Flugzeugkanonen",
                      "Canons d'avion",
                      "Cannoni d'aereo"};
// The letters a) to f) up to msg8462 are part of the texts and the same in all languages, so a
// weapon group has the same letter everywhere. A changed order has to keep letter and content
// together.
const Alangu msg8457{"a) Sturmgewehre und Handfeuerwaffen vergleichbaren Kalibers",
                     "a) Fusils d'assaut et armes à feu portatives de calibre comparable",
                     "a) Fucili d'assalto e armi da fuoco portatili di calibro comparabile"};
const Alangu msg8458{"b) Faustfeuerwaffen mit Zentralfeuerpatronen, namentlich Ordonnanzpistolen",
                     "b) Armes de poing à percussion centrale, notamment pistolets d'ordonnance",
                     "b) Armi corte a percussione centrale, segnatamente pistole d'ordinanza"};
const Alangu msg8459{"c) Faustfeuerwaffen mit Randfeuerpatronen",
                     "c) Armes de poing à percussion annulaire",
                     "c) Armi corte a percussione anulare"};
const Alangu msg8460{"d) Handfeuerwaffen mit Randfeuerpatronen",
                     "d) Armes à feu portatives à percussion annulaire",
                     "d) Armi da fuoco portatili a percussione anulare"};
const Alangu msg8461{"e) Jagdgewehre mit Kugelpatronen",
                     "e) Fusils de chasse à balles",
                     "e) Fucili da caccia a palla"};
const Alangu msg8462{"f) Schrotflinten",
                     "f) Fusils à grenaille",
                     "f) Fucili a pallini"};
// The remaining group carries no letter and says that no rating level Lr can be calculated for it.
// The remark is the user's hint why such a source has no result in that step.
const Alangu msg8463{"Sonstige (z.B. Referenzschallquellen, keine Lr-Berechnung möglich)",
                     "Autres (p.ex. sources sonores de référence, pas de calcul Lr possible)",
                     "Altro (p.es. sorgenti sonore di riferimento, nessun calcolo Lr possibile)"};
const Alangu msg8464{"Kann nicht aktualisiert werden: ",
                     "Ne peut pas être mis à jour: ",
                     "Non può essere aggiornato: "};
// Explains the consequence of msg8464 for the last opened project: it is not remembered, so the
// next start does not propose it. The project itself is not touched by this.
const Alangu msg8464a{"Das zuletzt geöffnete Projekt wird darum nicht gespeichert und beim nächsten Start nicht vorgeschlagen.",
                      "Le dernier projet ouvert n'est donc pas enregistré et ne sera pas proposé au prochain démarrage.",
                      "L'ultimo progetto aperto non viene quindi memorizzato e non sarà proposto al prossimo avvio."};
const Alangu msg8465{"Nicht gefunden: ",
                     "N'est pas trouvé: ",
                     "Non trovato: "};
// The title of the project file, with the slashes as part of the text. msg8467 is the line under
// it and msg8468 names who saved the file.
const Alangu msg8466{"// Projektdatei",
                     "// Fichier du projet",
                     "// File del progetto"};
// As many dashes as the title in msg8466 has characters after the slashes, 12 in German and 17 in
// French and Italian. A new title needs a line of the new length.
const Alangu msg8467{"// ------------",
                     "// -----------------",
                     "// -----------------"};
const Alangu msg8468{"// Gespeichert von: ",
                     "// Enregistré par: ",
                     "// Salvato da: "};
// One placeholder for the expected content; the line that was found is not a placeholder but gets
// appended after the colon. A line from the file can contain percent signs, and appended text is
// not read as a format.
const Alangu msg8469{"Bitte die Projektdatei manuell korrigieren. Es wird die Zeile mit '%s' erwartet. Aber es kommt die Zeile: ",
                     "Veuillez corriger le fichier du projet à la main. La ligne avec '%s' est attendue. Mais la ligne suivante vient: ",
                     "Correggere a mano il file del progetto. È attesa la riga con '%s'. Ma segue la riga: "};
// The variant of msg8469 for the end of the file: there is no found line to append, so the text
// ends in a full stop and no colon.
const Alangu msg8469a{"Bitte die Projektdatei manuell korrigieren. Es wird die Zeile mit '%s' erwartet. Aber die Datei endet hier.",
                      "Veuillez corriger le fichier du projet à la main. La ligne avec '%s' est attendue. Mais le fichier se termine ici.",
                      "Correggere a mano il file del progetto. È attesa la riga con '%s'. Ma il file termina qui."};
// Four strings in this order: group, element, expected line, file. The element is a string and not
// an int. This is the most exact of the texts for a file that ends too early; msg8469c to msg8469e
// leave out what is not known at the place concerned.
const Alangu msg8469b{"Die Projektdatei endet vorzeitig: In der Gruppe '%s' wird beim Element %s die Zeile mit '%s' erwartet. Das Projekt wird nicht geöffnet.\nDatei: %s",
                      "Le fichier du projet se termine trop tôt: dans le groupe '%s', à l'élément %s, la ligne avec '%s' est attendue. Le projet n'est pas ouvert.\nFichier: %s",
                      "Il file del progetto termina troppo presto: nel gruppo '%s', all'elemento %s, è attesa la riga con '%s'. Il progetto non viene aperto.\nFile: %s"};
// Without the element, for an end of the file in the head of a group, before its elements. Three
// strings are expected: group, expected line and file.
const Alangu msg8469c{"Die Projektdatei endet vorzeitig: In der Gruppe '%s' wird die Zeile mit '%s' erwartet. Das Projekt wird nicht geöffnet.\nDatei: %s",
                      "Le fichier du projet se termine trop tôt: dans le groupe '%s', la ligne avec '%s' est attendue. Le projet n'est pas ouvert.\nFichier: %s",
                      "Il file del progetto termina troppo presto: nel gruppo '%s' è attesa la riga con '%s'. Il progetto non viene aperto.\nFile: %s"};
// The file ends between two groups, so there is neither an element nor a single expected line to
// name. Takes the group that should have come next and the file.
const Alangu msg8469d{"Die Projektdatei endet, bevor die Gruppe '%s' beginnt. Das Projekt wird nicht geöffnet.\nDatei: %s",
                      "Le fichier du projet se termine avant le début du groupe '%s'. Le projet n'est pas ouvert.\nFichier: %s",
                      "Il file del progetto termina prima dell'inizio del gruppo '%s'. Il progetto non viene aperto.\nFile: %s"};
// A whole element is expected here and not a line inside one. Its three strings are group, element
// and file; msg8469c takes three strings too but has the expected line in second place, so the two
// must not be mixed up.
const Alangu msg8469e{"Die Projektdatei endet vorzeitig: In der Gruppe '%s' wird das Element %s erwartet. Das Projekt wird nicht geöffnet.\nDatei: %s",
                      "Le fichier du projet se termine trop tôt: dans le groupe '%s', l'élément %s est attendu. Le projet n'est pas ouvert.\nFichier: %s",
                      "Il file del progetto termina troppo presto: nel gruppo '%s' è atteso l'elemento %s. Il progetto non viene aperto.\nFile: %s"};
const Alangu msg8469f{"Bitte die Projektdatei manuell korrigieren. Es wird die Zeile mit '%s' erwartet. Aber in Zeile %d der Datei %s kommt die Zeile: ",
                      "Veuillez corriger le fichier du projet à la main. La ligne avec '%s' est attendue. Mais à la ligne %d du fichier %s vient la ligne: ",
                      "Correggere a mano il file del progetto. È attesa la riga con '%s'. Ma alla riga %d del file %s segue la riga: "};
// The first piece of a message made of several: msg8470 states the finding, msg8471 the
// consequence, msg8472 introduces the causes, msg8473 to msg8476 list them and msg8477 gives the
// advice. They contain no line breaks, so the caller has to put them between the pieces.
const Alangu msg8470{"Mindestens ein Objekt liegt ausserhalb oder am Rand der Karte.",
                     "Au moins un objet se trouve en dehors ou au bord de la carte.",
                     "Almeno un oggetto si trova fuori o al bordo della mappa."};
const Alangu msg8471{"Für solche Objekte kann keine Geländehöhe bestimmt werden.",
                     "Pour de tels objets, aucune hauteur du terrain ne peut être déterminée.",
                     "Per tali oggetti non è possibile determinare l'altezza del terreno."};
const Alangu msg8472{"Mögliche Ursachen:",
                     "Causes possibles:",
                     "Cause possibili:"};
// The dash and the space at the beginning of msg8473 to msg8476 form the list. A further cause
// needs the same beginning in each language.
const Alangu msg8473{"- Die Koordinaten des Objekts sind falsch.",
                     "- Les coordonnées de l'objet sont fausses.",
                     "- Le coordinate dell'oggetto sono errate."};
const Alangu msg8474{"- Das Geländemodell deckt das Projektgebiet nicht ab.",
                     "- Le modèle de terrain ne couvre pas la région du projet.",
                     "- Il modello del terreno non copre la regione del progetto."};
const Alangu msg8475{"- Das Kartenbild deckt das Projektgebiet nicht ab.",
                     "- L'image de carte ne couvre pas la région du projet.",
                     "- L'immagine cartografica non copre la regione del progetto."};
// The two Swiss systems differ by a fixed amount of 2000000 in the first and 1000000 in the second
// coordinate, apart from small deviations. The point 600000 / 200000 in LV03 is 2600000 / 1200000
// in LV95, so an object given in the wrong system lies far outside the map.
const Alangu msg8476{"- LV03- und LV95-Koordinaten sind vermischt.",
                     "- Des coordonnées LV03 et LV95 sont mélangées.",
                     "- Coordinate LV03 e LV95 sono mescolate."};
const Alangu msg8477{"Bitte prüfen Sie die Koordinaten im Browser.",
                     "Veuillez vérifier les coordonnées dans le navigateur.",
                     "Verificare le coordinate nel browser."};
// A prefix for the name of the object that triggered the message; msg8479 is the title for the
// same case.
const Alangu msg8478{"Objekt: ",
                     "Objet: ",
                     "Oggetto: "};
const Alangu msg8479{"Objekt ausserhalb der Karte",
                     "Objet en dehors de la carte",
                     "Oggetto fuori dalla mappa"};
const Alangu msg8480{"Fehlender Eintrag in der Parameterdatei: ",
                     "Entrée manquante dans le fichier des paramètres: ",
                     "Voce mancante nel file dei parametri: "};
const Alangu msg8481{"Programm beenden",
                     "Quitter le programme",
                     "Uscire dal programma"};
const Alangu msg8482{"Wahl des Rechenkerns",
                     "Choix du noyau de calcul",
                     "Scelta del kernel di calcolo"};
// The letters marked from here to msg8485 are R, P and V in German, N, D and V in French and K, C
// and V in Italian. They differ within each language, and a new wording has to preserve that.
const Alangu msg8483{"&Rechenkerne:",
                     "&Noyaux de calcul:",
                     "&Kernel di calcolo:"};
const Alangu msg8484{"&Programmverzeichnis ...",
                     "&Dossier des programmes ...",
                     "&Cartella dei programmi ..."};
const Alangu msg8485{"&Version überprüfen",
                     "&Vérifier la version",
                     "&Verificare la versione"};
// German has two words here, "Achtung" in this message and "Vorsicht" in msg8610, while French and
// Italian use the same word for both. Anything that looks up a message by its text would confuse
// the two in those languages.
const Alangu msg8486{"Achtung",
                     "Attention",
                     "Attenzione"};
// msg8487 to msg8491 are the titles without dots that belong to the entries msg8443 to msg8447.
const Alangu msg8487{"Strichdicke passiv",
                     "Épaisseur du trait passif",
                     "Spessore del tratto passivo"};
const Alangu msg8488{"Strichdicke aktiv",
                     "Épaisseur du trait actif",
                     "Spessore del tratto attivo"};
const Alangu msg8489{"Symbolgrösse",
                     "Taille des symboles",
                     "Dimensione dei simboli"};
const Alangu msg8490{"Strichfarbe passiv",
                     "Couleur du trait passif",
                     "Colore del tratto passivo"};
const Alangu msg8491{"Strichfarbe aktiv",
                     "Couleur du trait actif",
                     "Colore del tratto attivo"};
// From here to msg8496 come titles without dots. The menu entries have them: msg8493 goes with
// msg8118, msg8494 with msg8120, msg8495 with msg8124 and msg8496 with msg8141.
const Alangu msg8492{"Datei öffnen",
                     "Ouvrir un fichier",
                     "Aprire un file"};
const Alangu msg8493{"Projekt öffnen",
                     "Ouvrir un projet",
                     "Aprire un progetto"};
const Alangu msg8494{"Projekt speichern unter",
                     "Enregistrer le projet sous",
                     "Salvare il progetto con nome"};
const Alangu msg8495{"Datei ansehen",
                     "Afficher un fichier",
                     "Visualizzare un file"};
const Alangu msg8496{"Höhenlinien",
                     "Courbes de niveau",
                     "Curve di livello"};
// Shown when no weather region is left for the place. With 12 regions the German text reads "Alle
// 12 Wettergebiete wurden ausgeschieden." The question behind it names the likely reason,
// coordinates that lie outside Switzerland or are in the wrong system.
const Alangu msg8497{"Alle %d Wettergebiete wurden ausgeschieden. Koordinatenfehler?",
                     "Les %d régions météo ont toutes été éliminées. Erreur de coordonnées?",
                     "Tutte le %d regioni meteo sono state scartate. Errore di coordinate?"};
const Alangu msg8498{"Benutzerinformation",
                     "Information à l'utilisateur",
                     "Informazioni per l'utente"};
// Opens the lines that report the import step by step; msg8511, msg8511a or msg8548 close them.
// The texts in between are headings for steps and carry no result of their own.
const Alangu msg8499{"Import beginnt",
                     "Début de l'importation",
                     "Inizio dell'importazione"};
const Alangu msg8500{"Globale Daten aus Datei master.dbf beziehen",
                     "Obtenir les données globales du fichier master.dbf",
                     "Ottenere i dati globali dal file master.dbf"};
const Alangu msg8501{"Alle Shape Projekt Dateien lesen",
                     "Lire tous les fichiers shape du projet",
                     "Leggere tutti i file shape del progetto"};
// Names the table and the number of texts concerned, not the number of characters: a name with
// three unknown characters counts once. The import goes on, but the replaced characters are lost,
// so the user has to learn of it.
const Alangu msg8501a{"Tabelle %s (UTF-8): Zeichen, die Windows-1252 nicht kennt, wurden durch \"?\" ersetzt (Anzahl Texte: %d).",
                      "Table %s (UTF-8): les caractères inconnus de Windows-1252 ont été remplacés par \"?\" (nombre de textes: %d).",
                      "Tabella %s (UTF-8): i caratteri sconosciuti a Windows-1252 sono stati sostituiti da \"?\" (numero di testi: %d)."};
// Decided by the projection that comes with the GIS data. Values in degrees, such as 7.4 and 46.9,
// would be taken as metres and put all objects within a few metres of one another, so nothing is
// imported.
const Alangu msg8501b{"Die Projektion der GIS-Daten ist weder LV03 noch LV95 (zum Beispiel Längen- und Breitengrade in Grad), kein Import: ",
                      "La projection des données SIG n'est ni LV03 ni LV95 (par exemple longitude et latitude en degrés), pas d'importation: ",
                      "La proiezione dei dati GIS non è né LV03 né LV95 (per esempio longitudine e latitudine in gradi), nessuna importazione: "};
// Decided by the coordinates themselves and not by a stated projection, in contrast to msg8501b.
// msg8527h is the same finding for the export and has to keep the same wording.
const Alangu msg8501c{"Koordinaten in keinem Schweizer Bezugsrahmen (weder LV03 noch LV95), kein Import: ",
                      "Coordonnées dans aucun cadre de référence suisse (ni LV03 ni LV95), pas d'importation: ",
                      "Coordinate in nessun quadro di riferimento svizzero (né LV03 né LV95), nessuna importazione: "};
const Alangu msg8502{"Import Abbruch: ",
                     "Abandon de l'importation: ",
                     "Interruzione dell'importazione: "};
// The map is read before the project data are converted, because turning absolute into relative
// heights needs the ground height at each point.
const Alangu msg8503{"Karte für Höhenberechnungen einlesen: ",
                     "Lire la carte pour les calculs d'altitude: ",
                     "Leggere la carta per i calcoli delle quote: "};
const Alangu msg8504{"GIS Projektdaten in GUI Projektdaten wandeln",
                     "Convertir les données de projet GIS en données de projet GUI",
                     "Convertire i dati del progetto GIS in dati del progetto GUI"};
// The receiver names a building that does not exist in the project, for instance after it was
// deleted or renamed in the GIS. What follows the colon has to identify the receiver, since the
// reference by itself leads nowhere.
const Alangu msg8504a{"Empfangspunkt mit einem Gebäude, das das Projekt nicht hat: ",
                      "Point récepteur avec un bâtiment que le projet n'a pas: ",
                      "Punto ricevitore con un edificio che il progetto non ha: "};
// A step with a counterpart: if it is switched off, msg8561 is the text for it. The same holds for
// msg8506 with msg8567, msg8507 with msg8568 and msg8509 with msg8558.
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
// The parameter file comes from the default and not from the imported data. Parameters that were
// changed in the project of origin are therefore not in the copy.
const Alangu msg8510{"Parameterdatei aus der Vorgabe kopieren",
                     "Copier le fichier de paramètres de référence",
                     "Copiare il file dei parametri predefinito"};
const Alangu msg8511{"Der Import wurde erfolgreich beendet",
                     "L'importation s'est terminée avec succès",
                     "L'importazione è stata completata con successo"};
// The end of an import that ran through but could not write some of its files. It refers to lines
// above it, so it makes sense only in a list in which the single errors have already been
// reported. It must not be replaced by msg8511, which claims success.
const Alangu msg8511a{"Der Import wurde beendet, aber Dateien konnten nicht geschrieben werden (siehe oben)",
                      "L'importation est terminée, mais des fichiers n'ont pas pu être écrits (voir ci-dessus)",
                      "L'importazione è terminata, ma alcuni file non hanno potuto essere scritti (vedi sopra)"};
// Opens the lines for loading. msg8513 closes them after success, msg8513a when parts could not be
// loaded and msg8513b when nothing was loaded.
const Alangu msg8512{"Projekt laden beginnt",
                     "Le chargement du projet commence",
                     "Inizia il caricamento del progetto"};
const Alangu msg8513{"Das Projekt wurde erfolgreich geladen",
                     "Le projet a été chargé avec succès",
                     "Il progetto è stato caricato con successo"};
// The colon at the end announces the list of what could not be loaded. The project is open
// nevertheless, which sets the text apart from msg8513b.
const Alangu msg8513a{"Das Projekt wurde mit Fehlern geladen. Nicht geladen:",
                      "Le projet a été chargé avec des erreurs. Non chargé :",
                      "Il progetto è stato caricato con errori. Non caricato:"};
const Alangu msg8513b{"Das Projekt wurde nicht geladen",
                      "Le projet n'a pas été chargé",
                      "Il progetto non è stato caricato"};
const Alangu msg8513c{"Datei: %s",
                      "Fichier: %s",
                      "File: %s"};
const Alangu msg8514{"Projektdatei einlesen",
                     "Lire le fichier du projet",
                     "Leggere il file del progetto"};
// The topography is named before obstacles, screens and shooting houses in msg8518, whose heights
// refer to the ground. The lines follow the course of the loading and help to see at which step it
// stopped.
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
const Alangu msg8521{"Projekt in den Browser laden",
                     "Charger le projet dans le navigateur",
                     "Caricare il progetto nel browser"};
const Alangu msg8522{"Projekt in die Karte laden",
                     "Charger le projet dans la carte",
                     "Caricare il progetto nella mappa"};
const Alangu msg8523{"Kartenbild und Karte laden",
                     "Charger l'image de carte et la carte",
                     "Caricare l'immagine cartografica e la mappa"};
const Alangu msg8524{"Gebäude in den Browser kopieren",
                     "Copier les bâtiments dans le navigateur",
                     "Copiare gli edifici nel browser"};
const Alangu msg8525{"Primärflächen in den Browser kopieren",
                     "Copier les surfaces primaires dans le navigateur",
                     "Copiare le superfici primarie nel browser"};
const Alangu msg8526{"Export beginnt",
                     "L'exportation commence",
                     "Inizia l'esportazione"};
const Alangu msg8527{"Der Export wurde erfolgreich beendet",
                     "L'exportation s'est terminée avec succès",
                     "L'esportazione è terminata con successo"};
// The export is complete as far as the files are concerned, but some texts are shorter than in the
// project. dBASE columns have a fixed width, so longer texts cannot be stored. The single cases
// stand above it, each introduced by msg8527b.
const Alangu msg8527a{"Der Export wurde beendet, aber Texte wurden auf die Breite ihrer Spalte gekürzt (siehe oben)",
                      "L'exportation est terminée, mais des textes ont été raccourcis à la largeur de leur colonne (voir ci-dessus)",
                      "L'esportazione è terminata, ma alcuni testi sono stati accorciati alla larghezza della loro colonna (vedi sopra)"};
const Alangu msg8527b{"Text gekürzt: ",
                      "Texte raccourci: ",
                      "Testo accorciato: "};
// Shortening can make different names equal: "Schiessplatz Nord" and "Schiessplatz West" cut to 12
// characters are both "Schiessplatz". Objects that are referred to by name can then no longer be
// told apart, so this is reported separately from the shortening.
const Alangu msg8527c{"Namen nach dem Kürzen gleich: ",
                      "Noms identiques après raccourcissement: ",
                      "Nomi uguali dopo l'accorciamento: "};
// The receiver is exported all the same, and its levels stay empty. An empty cell says that there
// is no result, whereas a 0 would be a level that someone could read as calculated.
const Alangu msg8527d{"Empfangspunkt ohne Resultate, Pegel leer exportiert: ",
                      "Point récepteur sans résultats, niveaux exportés vides: ",
                      "Punto ricettore senza risultati, livelli esportati vuoti: "};
// The opposite of msg8527d: there are results for a name that the project does not know. This
// points to results from an earlier state of the project, before a receiver was deleted or
// renamed.
const Alangu msg8527e{"Resultate eines Empfangspunkts, den das Projekt nicht hat: ",
                      "Résultats d'un point récepteur que le projet n'a pas: ",
                      "Risultati di un punto ricettore che il progetto non ha: "};
// The closing line when receivers and results do not cover each other completely. It refers to the
// single cases above, like msg8527a does for shortened texts.
const Alangu msg8527f{"Der Export wurde beendet, aber nicht jeder Empfangspunkt hat Resultate (siehe oben)",
                      "L'exportation est terminée, mais tous les points récepteurs n'ont pas de résultats (voir ci-dessus)",
                      "L'esportazione è terminata, ma non tutti i punti ricettori hanno risultati (vedi sopra)"};
// Takes four strings, the second of them in quotes and the last behind the colon. A numeric dBASE
// field has a fixed number of characters, so a value can be too long for it; digits must not be
// cut off like letters, because that would yield another number.
const Alangu msg8527g{"Kein dBASE-Zahlenfeld kann diesen Wert aufnehmen: %s \"%s\", %s: %s",
                      "Aucun champ numérique dBASE ne peut contenir cette valeur: %s \"%s\", %s: %s",
                      "Nessun campo numerico dBASE può contenere questo valore: %s \"%s\", %s: %s"};
const Alangu msg8527h{"Koordinaten in keinem Schweizer Bezugsrahmen (weder LV03 noch LV95), kein Export: ",
                      "Coordonnées dans aucun cadre de référence suisse (ni LV03 ni LV95), pas d'exportation: ",
                      "Coordinate in nessun quadro di riferimento svizzero (né LV03 né LV95), nessuna esportazione: "};
// Ends in a colon and a space for the reason. It corresponds to msg8502 for the import, so the two
// should be worded alike.
const Alangu msg8528{"Export Abbruch: ",
                     "Abandon de l'exportation: ",
                     "Interruzione dell'esportazione: "};
// The master file is mentioned twice in the course of the export, created here and completed in
// msg8535 after the files have been copied. Between the two lines it is not yet complete.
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
// The project holds heights above ground, and turning them into absolute heights needs the
// terrain. With msg8503 there is a line for the same preparation in the import.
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
const Alangu msg8541{"Die Berechnung der Immissionen beginnt",
                     "Le calcul des immissions commence",
                     "Inizia il calcolo delle immissioni"};
// Says that nothing ran, in contrast to msg8206, where a running calculation was stopped. Results
// from an earlier run are thus still the old ones.
const Alangu msg8541a{"Die Berechnung wurde nicht gestartet.",
                      "Le calcul n'a pas été lancé.",
                      "Il calcolo non è stato avviato."};
// A spacing of 0 would never get from one grid point to the next, and a negative one would lead
// out of the area. An entry that is not a number falls under the same text.
const Alangu msg8541b{"Der Rasterabstand der Lärmkarte muss eine Zahl über 0 m sein.",
                      "Le pas de la grille de la carte de bruit doit être un nombre supérieur à 0 m.",
                      "Il passo della griglia della mappa del rumore deve essere un numero superiore a 0 m."};
const Alangu msg8542{"Die Berechnung der LSV A7 Beurteilungspegel beginnt",
                     "Le calcul des niveaux d'évaluation OPB A7 commence",
                     "Inizia il calcolo dei livelli di valutazione OIF A7"};
// The variant of msg8542 for A9. The two calculations need different operating data, so the line
// has to name the right one, with LSV, OPB or OIF according to the language.
const Alangu msg8542a{"Die Berechnung der LSV A9 Beurteilungspegel beginnt",
                      "Le calcul des niveaux d'évaluation OPB A9 commence",
                      "Inizia il calcolo dei livelli di valutazione OIF A9"};
const Alangu msg8543{"Datei nicht gefunden: ",
                     "Fichier pas trouvé: ",
                     "File non trovato: "};
// Lists what needs the kernel for checking: weapons, tables and the position of the points on the
// terrain. A check without a complaint is therefore not complete as long as this line appears.
const Alangu msg8543a{"Ohne Rechenkern nicht geprüft: die Waffen, die Tabellen des Rechenkerns und die Lage der Punkte auf dem Gelände.",
                      "Non vérifié sans noyau de calcul: les armes, les tables du noyau de calcul et la position des points sur le terrain.",
                      "Non verificato senza nucleo di calcolo: le armi, le tabelle del nucleo di calcolo e la posizione dei punti sul terreno."};
// msg8544 to msg8546 begin with an equals sign, because they explain a mark that stands before
// them. They cover three cases: path and file exist, the path alone, or neither. msg8333 to
// msg8335 express the same three as short findings.
const Alangu msg8544{"= Pfad und Datei existieren",
                     "= Le chemin et le fichier existent",
                     "= Il percorso e il file esistono"};
const Alangu msg8545{"= Pfad existiert, Datei nicht",
                     "= Le chemin existe, le fichier non",
                     "= Il percorso esiste, il file no"};
const Alangu msg8546{"= Weder Pfad noch Datei existieren",
                     "= Ni le chemin ni le fichier n'existent",
                     "= Né il percorso né il file esistono"};
const Alangu msg8547{"Frühere Resultate löschen",
                     "Effacer les résultats antérieurs",
                     "Cancellare i risultati precedenti"};
// The question comes before the folder, so that the path can be appended at the end after the
// colon. The folder is named because the deletion cannot be undone.
const Alangu msg8547a{"Frühere Resultate des Projekts löschen? Verzeichnis: ",
                      "Effacer les résultats antérieurs du projet? Dossier: ",
                      "Cancellare i risultati precedenti del progetto? Cartella: "};
const Alangu msg8548{"Import abgebrochen",
                     "Importation interrompue",
                     "Importazione interrotta"};
const Alangu msg8549{"Projektpfad: ",
                     "Chemin du projet: ",
                     "Percorso del progetto: "};
const Alangu msg8550{"Standard-Projekt:",
                     "Projet standard:",
                     "Progetto standard:"};
const Alangu msg8551{"Importieren -> Standardverz.",
                     "Importer -> dossier standard",
                     "Importare -> cartella standard"};
// %s takes the path and stands on a line of its own. The answer yes does two things, creating the
// folder and importing into it; the text says both in one question.
const Alangu msg8552{"Das Verzeichnis existiert noch nicht: \n\r%s\n\rVerzeichnis erstellen und Projekt da hinein importieren?",
                     "Le dossier n'existe pas encore: \n\r%s\n\rCréer le dossier et y importer le projet?",
                     "La cartella non esiste ancora: \n\r%s\n\rCreare la cartella e importarvi il progetto?"};
const Alangu msg8553{".wlp Projektdateipfad (Verzeichnis wird erstellt, wenn es fehlt).",
                     "Chemin du fichier de projet .wlp (le dossier est créé s'il manque).",
                     "Percorso del file di progetto .wlp (la cartella viene creata se manca)."};
const Alangu msg8554{"Importverzeichnis festlegen",
                     "Définir le dossier d'importation",
                     "Definire la cartella di importazione"};
const Alangu msg8555{"Standard-Projektverzeichnis festlegen",
                     "Définir le dossier standard des projets",
                     "Definire la cartella standard dei progetti"};
const Alangu msg8556{"Projektpfad ändern",
                     "Modifier le chemin du projet",
                     "Modificare il percorso del progetto"};
// The case in which each file of the import or export has been switched off. There is nothing left
// to do, so the run is ended with this reason instead of reporting success.
const Alangu msg8557{"Abbruch: Alle Dateien sind abgeschaltet.",
                     "Interruption: tous les fichiers sont désactivés.",
                     "Interruzione: tutti i file sono disattivati."};
// The reply to a step that the user switched off, here for msg8509. msg8560, msg8561 and msg8563
// do the same for the map image, the primary areas and the buildings. Such a line keeps a skipped
// step apart from a failed one.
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
// Without terrain there is no ground height, so neither relative nor absolute heights can be
// obtained from each other. Heights that need no conversion are not affected.
const Alangu msg8564{"Es ist keine Topographie verfügbar, um Höhenwerte umzurechnen.",
                     "Aucune topographie n'est disponible pour convertir les altitudes.",
                     "Non è disponibile alcuna topografia per convertire le quote."};
const Alangu msg8565{"Datei Importieren",
                     "Importer le fichier",
                     "Importare il file"};
const Alangu msg8566{"Exportverzeichnis festlegen",
                     "Définir le dossier d'exportation",
                     "Definire la cartella di esportazione"};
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
// The old files stay in the folder next to the new ones. The folder behind the colon tells the
// user where both may be mixed.
const Alangu msg8571{"Existierende Dateien wurden nicht gelöscht im Verzeichnis: ",
                     "Les fichiers existants n'ont pas été effacés dans le dossier: ",
                     "I file esistenti non sono stati cancellati nella cartella: "};
const Alangu msg8572{"Mit Rückfragen",
                     "Avec questions",
                     "Con domande"};
// The limit stands in the text as a plain number: a path of 255 characters is accepted, one of 256
// is not. If the width of the field changes, the three texts have to follow.
const Alangu msg8573{"Zu langer Pfad zum exportieren (> 255 Zeichen)",
                     "Chemin trop long pour l'exportation (> 255 caractères)",
                     "Percorso troppo lungo per l'esportazione (> 255 caratteri)"};
const Alangu msg8574{"Export abgebrochen",
                     "Exportation interrompue",
                     "Esportazione interrotta"};
const Alangu msg8575{"Das kann etwas Zeit brauchen.",
                     "Cela peut prendre un certain temps.",
                     "Ciò può richiedere un po' di tempo."};
// msg8576 to msg8579 report the same adaptation for project, buildings, primary areas and map
// image. Shifting by the fixed difference between the two systems is not an exact transformation,
// and the stated 1.5 m are what may remain. A building can therefore lie slightly off the terrain.
const Alangu msg8576{"Projekt: Vermischte LV03- und LV95-Koordinaten wurden angepasst. Abweichungen bis 1.5 m.",
                     "Projet: des coordonnées LV03 et LV95 mélangées ont été adaptées. Écarts jusqu'à 1.5 m.",
                     "Progetto: coordinate LV03 e LV95 mescolate sono state adattate. Scarti fino a 1.5 m."};
const Alangu msg8577{"Gebäude: Vermischte LV03- und LV95-Koordinaten wurden angepasst. Abweichungen bis 1.5 m.",
                     "Bâtiments: des coordonnées LV03 et LV95 mélangées ont été adaptées. Écarts jusqu'à 1.5 m.",
                     "Edifici: coordinate LV03 e LV95 mescolate sono state adattate. Scarti fino a 1.5 m."};
const Alangu msg8578{"Primärflächen: Vermischte LV03- und LV95-Koordinaten wurden angepasst. Abweichungen bis 1.5 m.",
                     "Surfaces primaires: des coordonnées LV03 et LV95 mélangées ont été adaptées. Écarts jusqu'à 1.5 m.",
                     "Superfici primarie: coordinate LV03 e LV95 mescolate sono state adattate. Scarti fino a 1.5 m."};
const Alangu msg8579{"Geo-Tiff-Bild: Vermischte LV03- und LV95-Koordinaten wurden angepasst. Abweichungen bis 1.5 m.",
                     "Image Geo-Tiff: des coordonnées LV03 et LV95 mélangées ont été adaptées. Écarts jusqu'à 1.5 m.",
                     "Immagine Geo-Tiff: coordinate LV03 e LV95 mescolate sono state adattate. Scarti fino a 1.5 m."};
// msg8580 to msg8584 concern the direction from absolute to relative heights, for receivers,
// sources and targets, shooting houses, high screens and obstacles. An error in position changes
// the ground height read from the terrain: 1.5 m on a slope of 40 % makes 0.6 m, and this goes
// into the converted height in full.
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
// msg8586 to msg8590 repeat the five kinds of object in the same order for the direction from
// relative to absolute heights. The number is that of the opposite direction plus 6, so msg8586
// corresponds to msg8580.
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
// An unknown parameter is not reported as a fault, since a newer kernel may know it. The front end
// compares with its own catalogue, which can be older than the kernel in use.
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
// The short mark for the list; the long explanation is msg8599. In the same way msg8598 for a
// repeated parameter belongs to msg8600.
const Alangu msg8597{"fehlt!",
                     "manque!",
                     "manca!"};
const Alangu msg8598{"mehrfach!",
                     "plusieurs fois!",
                     "più volte!"};
// The two findings weigh differently: without the parameter a current kernel stops, as said here,
// while a repeated one in msg8600 lets it run and may mislead about the value in use.
const Alangu msg8599{"Der Parameter fehlt! Ein aktueller Rechenkern wird abbrechen.",
                     "Le paramètre manque! Un noyau de calcul actuel va s'arrêter.",
                     "Manca il parametro! Un kernel di calcolo più recente si interromperà."};
const Alangu msg8600{"Der Parameter ist mehrfach definiert! Das kann zu Täuschungen führen.",
                     "Le paramètre est défini plusieurs fois! Cela peut créer des illusions.",
                     "Il parametro è definito più volte! Questo può creare confusione."};
const Alangu msg8601{"Überprüfung der Parameterdatei",
                     "Contrôle du fichier des paramètres",
                     "Controllo del file dei parametri"};
// One of two filters for the list. This one hides parameters that have their default value,
// msg8603 those that do not belong to quarvel. What is hidden is still in the file.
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
// The words for "at least" matter, here and in msg8609: the text names one parameter, and further
// ones may be affected. After a correction the check should be run again.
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
// msg8613 is the text for the answer no. Old results that stay behind can be taken for those of
// the new calculation, which is the reason for the recommendation in the brackets.
const Alangu msg8612{"Alle Resultate von früheren Berechnungen löschen (empfohlen)?",
                     "Effacer tous les résultats des calculs antérieurs (recommandé)?",
                     "Cancellare tutti i risultati dei calcoli precedenti (raccomandato)?"};
const Alangu msg8613{"Vorsicht, frühere Resultate wurden nicht gelöscht.",
                     "Attention, les résultats antérieurs n'ont pas été effacés.",
                     "Attenzione, i risultati precedenti non sono stati cancellati."};
const Alangu msg8614{"Betriebsdaten",
                     "Données d'exploitation",
                     "Dati d'esercizio"};
const Alangu msg8615{"Speichern",
                     "Enregistrer",
                     "Salvare"};
const Alangu msg8616{"Initialisieren",
                     "Initialiser",
                     "Inizializzare"};
const Alangu msg8617{"Einfügen",
                     "Coller",
                     "Incollare"};
const Alangu msg8618{"Kopieren",
                     "Copier",
                     "Copiare"};
const Alangu msg8619{"Bearbeiten ...",
                     "Éditer ...",
                     "Modificare ..."};
const Alangu msg8619a{"Neu erstellen ...",
                      "Créer ...",
                      "Creare ..."};
// Column and row are quoted by their names. A whole number from 0 is asked for, so 0 and 12 are
// fine and -1 and 2.5 are not. msg8619c is the same text for cells that allow decimals.
const Alangu msg8619b{"Zelle \"%s\" der Zeile \"%s\": Hier ist eine ganze Zahl ab 0 nötig.",
                      "Cellule \"%s\" de la ligne \"%s\": un nombre entier à partir de 0 est requis ici.",
                      "Cella \"%s\" della riga \"%s\": qui è richiesto un numero intero a partire da 0."};
// The difference from msg8619b is the word for whole number, which is absent here: 2.5 is accepted
// and -1 is still refused.
const Alangu msg8619c{"Zelle \"%s\" der Zeile \"%s\": Hier ist eine Zahl ab 0 nötig.",
                      "Cellule \"%s\" de la ligne \"%s\": un nombre à partir de 0 est requis ici.",
                      "Cella \"%s\" della riga \"%s\": qui è richiesto un numero a partire da 0."};
// Pasting a block can reach beyond the table. Cells behind the last column or from the row "END"
// onwards are not data, so their content is left out and named in the third string. "END" is the
// mark used in the table and is not translated.
const Alangu msg8619d{"Zelle \"%s\" der Zeile \"%s\": \"%s\" liegt ausserhalb der Daten (nach der letzten Spalte oder ab der Zeile \"END\") und wurde nicht eingefügt.",
                      "Cellule \"%s\" de la ligne \"%s\": \"%s\" est hors des données (après la dernière colonne ou dès la ligne \"END\") et n'a pas été collé.",
                      "Cella \"%s\" della riga \"%s\": \"%s\" è fuori dai dati (dopo l'ultima colonna o dalla riga \"END\") e non è stato incollato."};
const Alangu msg8620{"Löschen",
                     "Effacer",
                     "Cancellare"};
const Alangu msg8621{"Entfernen",
                     "Supprimer",
                     "Rimuovere"};
// The name of the key is part of the text, so it has to be changed together with the key that
// starts the editing.
const Alangu msg8622{"Bearbeiten: F2",
                     "Éditer: F2",
                     "Modificare: F2"};
const Alangu msg8623{"Betriebsdatenpfad",
                     "Chemin des données d'exploitation",
                     "Percorso dei dati d'esercizio"};
// An answer is expected here because the path may be a new one: yes creates it, no leaves the
// entry as it is.
const Alangu msg8624{"Betriebsdatenpfad adressiert keine Datei. Pfad erstellen?",
                     "Le chemin des données d'exploitation ne désigne aucun fichier. Créer le chemin?",
                     "Il percorso dei dati d'esercizio non indica alcun file. Creare il percorso?"};
// From here to msg8632 come the headings for additional information on a receiver, such as address
// and sensitivity level. msg8633 and msg8634 are the two states of the button that shows or hides
// more.
const Alangu msg8625{"Zusatzinformationen",
                     "Informations supplémentaires",
                     "Informazioni aggiuntive"};
const Alangu msg8626{"Anmerkungen",
                     "Remarques",
                     "Osservazioni"};
const Alangu msg8627{"Gemeinde",
                     "Commune",
                     "Comune"};
const Alangu msg8628{"Empfindlichkeitsstufe",
                     "Degré de sensibilité",
                     "Grado di sensibilità"};
const Alangu msg8629{"Adresse",
                     "Adresse",
                     "Indirizzo"};
const Alangu msg8630{"Postleitzahl",
                     "Numéro postal",
                     "Numero postale"};
const Alangu msg8631{"Ort",
                     "Localité",
                     "Località"};
const Alangu msg8632{"Nutzung",
                     "Affectation",
                     "Utilizzazione"};
const Alangu msg8633{"Mehr anzeigen",
                     "Afficher plus",
                     "Mostrare di più"};
const Alangu msg8634{"Weniger anzeigen",
                     "Afficher moins",
                     "Mostrare di meno"};
const Alangu msg8635{"Feld ist leer",
                     "Le champ est vide",
                     "Il campo è vuoto"};
const Alangu msg8636{"Abbruch: Die Programmparameter sind ungültig.",
                     "Interruption: les paramètres du programme ne sont pas valables.",
                     "Interruzione: i parametri del programma non sono validi."};
const Alangu msg8637{"Objektbrowser",
                     "Navigateur d'objets",
                     "Browser degli oggetti"};
// In capitals with an exclamation mark, so it stands out among ordinary values. msg8336 is the
// quiet form of the same finding.
const Alangu msg8638{"LEER!",
                     "VIDE!",
                     "VUOTO!"};
const Alangu msg8639{"Ältere oder zukünftige Rechenkerne verwenden teilweise abweichende Parameter.",
                     "Les noyau de calcul passés ou futurs utilisent des paramètres partiellement différent.",
                     "Kernel di calcolo precedenti o seguenti utilizzano dei parametri parzialmente differenti."};
const Alangu msg8640{"Speichern unter",
                     "Enregistrer sous",
                     "Salvare con nome"};
const Alangu msg8641{"Pfad wird auf das GUI Verzeichnis gesetzt.",
                     "Le chemin est mis sur le dossier du GUI.",
                     "Il percorso viene impostato sulla cartella del GUI."};
const Alangu msg8642{"Keine Koordinaten definiert",
                     "Aucune coordonnée définie",
                     "Nessuna coordinata definita"};
// Ends in a colon and a space after naming the context menu, so the title of the entry to choose
// can follow. msg8642 is the matching window title.
const Alangu msg8643{"Es sind noch keine Koordinaten definiert worden. Neue Koordinaten erstellen Sie mit dem Kontextmenü (Rechtsklick): ",
                     "Aucune coordonnée n'a encore été définie. Créez de nouvelles coordonnées avec le menu contextuel (clic droit): ",
                     "Non è ancora stata definita alcuna coordinata. Create nuove coordinate con il menu contestuale (clic destro): "};
const Alangu msg8644{"Bitte überprüfen Sie die Koordinaten und korrigieren Sie insbesondere allfällige Empfangspunkte im offenen Fenster.",
                     "Veuillez vérifier les coordonnées et corriger en particulier les éventuels points récepteurs dans la fenêtre ouverte.",
                     "Verificare le coordinate e correggere in particolare gli eventuali punti ricettori nella finestra aperta."};
// Adapts points that refer to a building. msg8646 is the narrower command for receivers in the
// open window, and the warning in msg8647 describes what the move does to them.
const Alangu msg8645{"Alle Punkte mit Gebäudebezug anpassen",
                     "Adapter tous les points avec référence à un bâtiment",
                     "Adattare tutti i punti con riferimento a un edificio"};
const Alangu msg8646{"Alle Empfangspunkte im offenen Fenster anpassen",
                     "Adapter tous les points récepteurs dans la fenêtre ouverte",
                     "Adattare tutti i punti ricettori nella finestra aperta"};
// States the rule with its numbers: affected are receivers that have a reference to a building and
// lie less than 2 m from one, and they are put 16 cm outside the nearest building. A receiver at
// 1.8 m is moved, one at 2.5 m stays. The 16 cm are above the 11 cm of the warning in msg8091, so
// a moved point does not trigger it.
const Alangu msg8647{"Vorsicht: Verschiebt *alle* Empfangspunkte, die einen Gebäudeverweis haben und die näher als 2 m von einem Gebäude entfernt sind, 16 cm ausserhalb des nächsten Gebäudes! Wollen Sie das wirklich?",
                     "Attention: déplace *tous* les points récepteurs qui ont une référence à un bâtiment et qui sont à moins de 2 m d'un bâtiment à 16 cm à l'extérieur du bâtiment le plus proche! Le voulez-vous vraiment?",
                     "Attenzione: sposta *tutti* i punti ricettori che hanno un riferimento a un edificio e che distano meno di 2 m da un edificio a 16 cm all'esterno dell'edificio più vicino! Volete davvero farlo?"};
const Alangu msg8648{"Oberflächendatei: ",
                     "Fichier des surfaces: ",
                     "File delle superfici: "};
// A line of findings about the head of the surface file; msg8650 follows with what was found. Both
// end in a space for the value.
const Alangu msg8649{"Headerfelder richtig: ",
                     "Champs d'en-tête corrects: ",
                     "Campi d'intestazione corretti: "};
const Alangu msg8650{"gefunden: ",
                     "trouvé: ",
                     "trovato: "};
// Functions such as strtod and printf use the decimal character of the active locale. With a comma
// set there, reading "1.5" stops at the point and yields 1, so project files would be read wrongly
// without any error. The text asks for a change of the system settings instead of converting.
const Alangu msg8651{"Ihr System benutzt ein anderes Zeichen als den Punkt (.) für die Darstellung von Dezimalzahlen. Bitte ändern Sie die Systemeinstellungen.",
                     "Votre système utilise un autre caractère que le point (.) pour représenter les nombres décimaux. Veuillez modifier les réglages du système.",
                     "Il vostro sistema utilizza un carattere diverso dal punto (.) per rappresentare i numeri decimali. Modificare le impostazioni del sistema."};
// The heights of one point were given the wrong way round, for instance 3 m for the lower and 1 m
// for the upper edge. The answer yes swaps the two and does not change their values.
const Alangu msg8652{"Die Höhe der Oberkante ist tiefer als die Höhe der Unterkante. Höhenangaben vertauschen?",
                     "La hauteur du bord supérieur est plus basse que celle du bord inférieur. Échanger les hauteurs?",
                     "L'altezza del bordo superiore è più bassa di quella del bordo inferiore. Scambiare le altezze?"};
const Alangu msg8653{"Die Terraindatei hat ein falsches Format: ",
                     "Le fichier du terrain a un format erroné: ",
                     "Il file del terreno ha un formato errato: "};
const Alangu msg8654{"Die Bilddatei hat ein falsches Format: ",
                     "Le fichier de l'image a un format erroné: ",
                     "Il file dell'immagine ha un formato errato: "};
const Alangu msg8655{"Multiprozess",
                     "Multiprocessus",
                     "Multiprocesso"};
// The faster calculation concerns grid points alone, as the text says. Grid points are independent
// of one another and can therefore be shared among several processes.
const Alangu msg8656{"Berechnung von Rasterpunkten beschleunigt (parallel) ausführen.",
                     "Calculer les points de la grille plus vite (en parallèle).",
                     "Calcolare i punti della griglia più velocemente (in parallelo)."};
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
// A printf format with a double: %f gives six decimals, and %% a single percent sign. The value
// 87.5 thus reads "87.500000 % aller Hindernis-Segmente". The doubled sign is needed in each
// language, because a single one before the next word would start another conversion.
const Alangu msg8662{"Der untere Rand ist nur bei %f %% aller Hindernis-Segmente plausibel.",
                     "Le bord inférieur n'est plausible que pour %f %% de tous les segments d'obstacles.",
                     "Il bordo inferiore è plausibile solo per il %f %% di tutti i segmenti degli ostacoli."};
// The question that follows the finding in msg8662; msg8664 confirms that it was carried out. The
// change concerns all obstacles, also those with a plausible lower edge. msg8665 to msg8668 repeat
// the same four steps for buildings.
const Alangu msg8663{"Alle unteren Ränder der Hindernisse auf Bodenniveau setzen (empfohlen)?",
                     "Mettre tous les bords inférieurs des obstacles au niveau du sol (recommandé)?",
                     "Portare tutti i bordi inferiori degli ostacoli al livello del suolo (raccomandato)?"};
const Alangu msg8664{"Der untere Rand aller Hindernisse wurde auf Bodenniveau gesetzt.",
                     "Le bord inférieur de tous les obstacles a été mis au niveau du sol.",
                     "Il bordo inferiore di tutti gli ostacoli è stato portato al livello del suolo."};
const Alangu msg8665{"Unterer Rand von Gebäuden",
                     "Bord inférieur des bâtiments",
                     "Bordo inferiore degli edifici"};
// The format for buildings, with the same single double as msg8662. The percent sign has to stay
// doubled here as well.
const Alangu msg8666{"Der untere Rand ist nur bei %f %% aller Gebäude-Segmente plausibel.",
                     "Le bord inférieur n'est plausible que pour %f %% de tous les segments de bâtiments.",
                     "Il bordo inferiore è plausibile solo per il %f %% di tutti i segmenti degli edifici."};
const Alangu msg8667{"Alle unteren Ränder der Gebäude auf Bodenniveau setzen (empfohlen)?",
                     "Mettre tous les bords inférieurs des bâtiments au niveau du sol (recommandé)?",
                     "Portare tutti i bordi inferiori degli edifici al livello del suolo (raccomandato)?"};
const Alangu msg8668{"Der untere Rand aller Gebäude wurde auf Bodenniveau gesetzt.",
                     "Le bord inférieur de tous les bâtiments a été mis au niveau du sol.",
                     "Il bordo inferiore di tutti gli edifici è stato portato al livello del suolo."};
const Alangu msg8669{"Von Hochblenden raten wir ab. Verwenden Sie Hindernisse, die seit dem Jahr 2016 (wie Hochblenden) einen unteren Rand haben dürfen.",
                     "Nous déconseillons les écrans hauts. Utilisez des obstacles, qui peuvent avoir un bord inférieur depuis 2016 (comme les écrans hauts).",
                     "Sconsigliamo gli schermi alti. Utilizzate ostacoli, che dal 2016 possono avere un bordo inferiore (come gli schermi alti)."};
// The row for this message in LanguageGUIRows takes its address, so the constant can be removed
// only together with that row.
const Alangu msg8670{"",
                     "",
                     ""};

// Holds addresses only, so other units may call it during their static initialisation.
const std::vector<MsgRow>& LanguageGUIRows()
{
    // Each row pairs a name with the address of the object. The name is typed by hand, so a slip
    // such as {"msg8001", &msg8000} compiles and labels the wrong text. The rows follow the order
    // of the definitions, and a new message needs a row at the same place, or loops over the rows
    // pass it by. The vector is built once, on the first call; C++ makes that first initialisation
    // safe against concurrent calls.
    static const std::vector<MsgRow> rows{
        {"msg8000", &msg8000},
        {"msg8001", &msg8001},
        {"msg8002", &msg8002},
        {"msg8003", &msg8003},
        {"msg8004", &msg8004},
        {"msg8005", &msg8005},
        {"msg8006", &msg8006},
        {"msg8007", &msg8007},
        {"msg8008", &msg8008},
        {"msg8009", &msg8009},
        {"msg8010", &msg8010},
        {"msg8011", &msg8011},
        {"msg8012", &msg8012},
        {"msg8013", &msg8013},
        {"msg8014", &msg8014},
        {"msg8015", &msg8015},
        {"msg8016", &msg8016},
        {"msg8017", &msg8017},
        {"msg8018", &msg8018},
        {"msg8019", &msg8019},
        {"msg8020", &msg8020},
        {"msg8021", &msg8021},
        {"msg8022", &msg8022},
        {"msg8023", &msg8023},
        {"msg8024", &msg8024},
        {"msg8025", &msg8025},
        {"msg8026", &msg8026},
        {"msg8027", &msg8027},
        {"msg8028", &msg8028},
        {"msg8029", &msg8029},
        {"msg8030", &msg8030},
        {"msg8031", &msg8031},
        {"msg8032", &msg8032},
        {"msg8033", &msg8033},
        {"msg8034", &msg8034},
        {"msg8035", &msg8035},
        {"msg8036", &msg8036},
        {"msg8037", &msg8037},
        {"msg8038", &msg8038},
        {"msg8039", &msg8039},
        {"msg8040", &msg8040},
        {"msg8041", &msg8041},
        {"msg8042", &msg8042},
        {"msg8043", &msg8043},
        {"msg8044", &msg8044},
        {"msg8045", &msg8045},
        {"msg8046", &msg8046},
        {"msg8047", &msg8047},
        {"msg8048", &msg8048},
        {"msg8049", &msg8049},
        {"msg8050", &msg8050},
        {"msg8051", &msg8051},
        {"msg8052", &msg8052},
        {"msg8053", &msg8053},
        {"msg8054", &msg8054},
        {"msg8055", &msg8055},
        {"msg8056", &msg8056},
        {"msg8057", &msg8057},
        {"msg8058", &msg8058},
        {"msg8059", &msg8059},
        {"msg8060", &msg8060},
        {"msg8061", &msg8061},
        {"msg8062", &msg8062},
        {"msg8063", &msg8063},
        {"msg8064", &msg8064},
        {"msg8065", &msg8065},
        {"msg8066", &msg8066},
        {"msg8067", &msg8067},
        {"msg8068", &msg8068},
        {"msg8069", &msg8069},
        {"msg8070", &msg8070},
        {"msg8071", &msg8071},
        {"msg8072", &msg8072},
        {"msg8073", &msg8073},
        {"msg8074", &msg8074},
        {"msg8075", &msg8075},
        {"msg8076", &msg8076},
        {"msg8077", &msg8077},
        {"msg8078", &msg8078},
        {"msg8079", &msg8079},
        {"msg8080", &msg8080},
        {"msg8081", &msg8081},
        {"msg8082", &msg8082},
        {"msg8083", &msg8083},
        {"msg8084", &msg8084},
        {"msg8085", &msg8085},
        {"msg8086", &msg8086},
        {"msg8086a", &msg8086a},
        {"msg8087", &msg8087},
        {"msg8088", &msg8088},
        {"msg8089", &msg8089},
        {"msg8090", &msg8090},
        {"msg8091", &msg8091},
        {"msg8092", &msg8092},
        {"msg8093", &msg8093},
        {"msg8094", &msg8094},
        {"msg8095", &msg8095},
        {"msg8096", &msg8096},
        {"msg8097", &msg8097},
        {"msg8098", &msg8098},
        {"msg8099", &msg8099},
        {"msg8100", &msg8100},
        {"msg8101", &msg8101},
        {"msg8102", &msg8102},
        {"msg8103", &msg8103},
        {"msg8104", &msg8104},
        {"msg8105", &msg8105},
        {"msg8106", &msg8106},
        {"msg8107", &msg8107},
        {"msg8108", &msg8108},
        {"msg8109", &msg8109},
        {"msg8110", &msg8110},
        {"msg8111", &msg8111},
        {"msg8112", &msg8112},
        {"msg8113", &msg8113},
        {"msg8114", &msg8114},
        {"msg8115", &msg8115},
        {"msg8116", &msg8116},
        {"msg8117", &msg8117},
        {"msg8118", &msg8118},
        {"msg8119", &msg8119},
        {"msg8120", &msg8120},
        {"msg8121", &msg8121},
        {"msg8122", &msg8122},
        {"msg8123", &msg8123},
        {"msg8124", &msg8124},
        {"msg8125", &msg8125},
        {"msg8126", &msg8126},
        {"msg8127", &msg8127},
        {"msg8128", &msg8128},
        {"msg8129", &msg8129},
        {"msg8130", &msg8130},
        {"msg8131", &msg8131},
        {"msg8131a", &msg8131a},
        {"msg8132", &msg8132},
        {"msg8133", &msg8133},
        {"msg8134", &msg8134},
        {"msg8135", &msg8135},
        {"msg8136", &msg8136},
        {"msg8137", &msg8137},
        {"msg8138", &msg8138},
        {"msg8139", &msg8139},
        {"msg8140", &msg8140},
        {"msg8141", &msg8141},
        {"msg8142", &msg8142},
        {"msg8143", &msg8143},
        {"msg8144", &msg8144},
        {"msg8145", &msg8145},
        {"msg8146", &msg8146},
        {"msg8147", &msg8147},
        {"msg8200", &msg8200},
        {"msg8200a", &msg8200a},
        {"msg8201", &msg8201},
        {"msg8202", &msg8202},
        {"msg8202a", &msg8202a},
        {"msg8202b", &msg8202b},
        {"msg8203", &msg8203},
        {"msg8204", &msg8204},
        {"msg8205", &msg8205},
        {"msg8205a", &msg8205a},
        {"msg8206", &msg8206},
        {"msg8206a", &msg8206a},
        {"msg8207", &msg8207},
        {"msg8208", &msg8208},
        {"msg8209", &msg8209},
        {"msg8210", &msg8210},
        {"msg8211", &msg8211},
        {"msg8212", &msg8212},
        {"msg8213", &msg8213},
        {"msg8214", &msg8214},
        {"msg8215", &msg8215},
        {"msg8216", &msg8216},
        {"msg8217", &msg8217},
        {"msg8218", &msg8218},
        {"msg8219", &msg8219},
        {"msg8220", &msg8220},
        {"msg8221", &msg8221},
        {"msg8222", &msg8222},
        {"msg8223", &msg8223},
        {"msg8224", &msg8224},
        {"msg8225", &msg8225},
        {"msg8226", &msg8226},
        {"msg8227", &msg8227},
        {"msg8228", &msg8228},
        {"msg8229", &msg8229},
        {"msg8230", &msg8230},
        {"msg8231", &msg8231},
        {"msg8232", &msg8232},
        {"msg8233", &msg8233},
        {"msg8234", &msg8234},
        {"msg8235", &msg8235},
        {"msg8236", &msg8236},
        {"msg8237", &msg8237},
        {"msg8238", &msg8238},
        {"msg8239", &msg8239},
        {"msg8240", &msg8240},
        {"msg8241", &msg8241},
        {"msg8242", &msg8242},
        {"msg8243", &msg8243},
        {"msg8244", &msg8244},
        {"msg8245", &msg8245},
        {"msg8246", &msg8246},
        {"msg8247", &msg8247},
        {"msg8248", &msg8248},
        {"msg8249", &msg8249},
        {"msg8250", &msg8250},
        {"msg8251", &msg8251},
        {"msg8252", &msg8252},
        {"msg8253", &msg8253},
        {"msg8254", &msg8254},
        {"msg8254a", &msg8254a},
        {"msg8255", &msg8255},
        {"msg8256", &msg8256},
        {"msg8257", &msg8257},
        {"msg8258", &msg8258},
        {"msg8259", &msg8259},
        {"msg8260", &msg8260},
        {"msg8261", &msg8261},
        {"msg8262", &msg8262},
        {"msg8263", &msg8263},
        {"msg8264", &msg8264},
        {"msg8265", &msg8265},
        {"msg8266", &msg8266},
        {"msg8267", &msg8267},
        {"msg8268", &msg8268},
        {"msg8269", &msg8269},
        {"msg8270", &msg8270},
        {"msg8271", &msg8271},
        {"msg8272", &msg8272},
        {"msg8273", &msg8273},
        {"msg8274", &msg8274},
        {"msg8275", &msg8275},
        {"msg8276", &msg8276},
        {"msg8277", &msg8277},
        {"msg8278", &msg8278},
        {"msg8279", &msg8279},
        {"msg8280", &msg8280},
        {"msg8281", &msg8281},
        {"msg8282", &msg8282},
        {"msg8283", &msg8283},
        {"msg8284", &msg8284},
        {"msg8285", &msg8285},
        {"msg8286", &msg8286},
        {"msg8287", &msg8287},
        {"msg8288", &msg8288},
        {"msg8289", &msg8289},
        {"msg8290", &msg8290},
        {"msg8291", &msg8291},
        {"msg8292", &msg8292},
        {"msg8293", &msg8293},
        {"msg8294", &msg8294},
        {"msg8295", &msg8295},
        {"msg8296", &msg8296},
        {"msg8297", &msg8297},
        {"msg8298", &msg8298},
        {"msg8299", &msg8299},
        {"msg8300", &msg8300},
        {"msg8301", &msg8301},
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
        {"msg8312", &msg8312},
        {"msg8313", &msg8313},
        {"msg8314", &msg8314},
        {"msg8315", &msg8315},
        {"msg8316", &msg8316},
        {"msg8317", &msg8317},
        {"msg8318", &msg8318},
        {"msg8319", &msg8319},
        {"msg8320", &msg8320},
        {"msg8321", &msg8321},
        {"msg8322", &msg8322},
        {"msg8323", &msg8323},
        {"msg8324", &msg8324},
        {"msg8325", &msg8325},
        {"msg8326", &msg8326},
        {"msg8327", &msg8327},
        {"msg8328", &msg8328},
        {"msg8329", &msg8329},
        {"msg8330", &msg8330},
        {"msg8331", &msg8331},
        {"msg8332", &msg8332},
        {"msg8333", &msg8333},
        {"msg8334", &msg8334},
        {"msg8335", &msg8335},
        {"msg8336", &msg8336},
        {"msg8337", &msg8337},
        {"msg8338", &msg8338},
        {"msg8338a", &msg8338a},
        {"msg8338b", &msg8338b},
        {"msg8339", &msg8339},
        {"msg8340", &msg8340},
        {"msg8340a", &msg8340a},
        {"msg8340b", &msg8340b},
        {"msg8340c", &msg8340c},
        {"msg8340d", &msg8340d},
        {"msg8340e", &msg8340e},
        {"msg8340f", &msg8340f},
        {"msg8340g", &msg8340g},
        {"msg8340h", &msg8340h},
        {"msg8340i", &msg8340i},
        {"msg8341", &msg8341},
        {"msg8342", &msg8342},
        {"msg8342a", &msg8342a},
        {"msg8342b", &msg8342b},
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
        {"msg8359a", &msg8359a},
        {"msg8359b", &msg8359b},
        {"msg8359c", &msg8359c},
        {"msg8359d", &msg8359d},
        {"msg8359e", &msg8359e},
        {"msg8359f", &msg8359f},
        {"msg8360", &msg8360},
        {"msg8361", &msg8361},
        {"msg8362", &msg8362},
        {"msg8363", &msg8363},
        {"msg8364", &msg8364},
        {"msg8365", &msg8365},
        {"msg8366", &msg8366},
        {"msg8367", &msg8367},
        {"msg8368", &msg8368},
        {"msg8369", &msg8369},
        {"msg8370", &msg8370},
        {"msg8371", &msg8371},
        {"msg8372", &msg8372},
        {"msg8373", &msg8373},
        {"msg8374", &msg8374},
        {"msg8375", &msg8375},
        {"msg8376", &msg8376},
        {"msg8377", &msg8377},
        {"msg8378", &msg8378},
        {"msg8379", &msg8379},
        {"msg8380", &msg8380},
        {"msg8381", &msg8381},
        {"msg8382", &msg8382},
        {"msg8383", &msg8383},
        {"msg8384", &msg8384},
        {"msg8385", &msg8385},
        {"msg8386", &msg8386},
        {"msg8387", &msg8387},
        {"msg8388", &msg8388},
        {"msg8389", &msg8389},
        {"msg8390", &msg8390},
        {"msg8391", &msg8391},
        {"msg8392", &msg8392},
        {"msg8393", &msg8393},
        {"msg8394", &msg8394},
        {"msg8394a", &msg8394a},
        {"msg8395", &msg8395},
        {"msg8396", &msg8396},
        {"msg8397", &msg8397},
        {"msg8398", &msg8398},
        {"msg8399", &msg8399},
        {"msg8400", &msg8400},
        {"msg8401", &msg8401},
        {"msg8402", &msg8402},
        {"msg8403", &msg8403},
        {"msg8404", &msg8404},
        {"msg8405", &msg8405},
        {"msg8406", &msg8406},
        {"msg8407", &msg8407},
        {"msg8408", &msg8408},
        {"msg8409", &msg8409},
        {"msg8410", &msg8410},
        {"msg8411", &msg8411},
        {"msg8412", &msg8412},
        {"msg8413", &msg8413},
        {"msg8414", &msg8414},
        {"msg8415", &msg8415},
        {"msg8416", &msg8416},
        {"msg8417", &msg8417},
        {"msg8418", &msg8418},
        {"msg8419", &msg8419},
        {"msg8420", &msg8420},
        {"msg8421", &msg8421},
        {"msg8422", &msg8422},
        {"msg8423", &msg8423},
        {"msg8424", &msg8424},
        {"msg8425", &msg8425},
        {"msg8426", &msg8426},
        {"msg8427", &msg8427},
        {"msg8427a", &msg8427a},
        {"msg8427b", &msg8427b},
        {"msg8427c", &msg8427c},
        {"msg8428", &msg8428},
        {"msg8428a", &msg8428a},
        {"msg8428b", &msg8428b},
        {"msg8428c", &msg8428c},
        {"msg8428d", &msg8428d},
        {"msg8428e", &msg8428e},
        {"msg8428f", &msg8428f},
        {"msg8428g", &msg8428g},
        {"msg8429", &msg8429},
        {"msg8430", &msg8430},
        {"msg8430a", &msg8430a},
        {"msg8430b", &msg8430b},
        {"msg8430c", &msg8430c},
        {"msg8430d", &msg8430d},
        {"msg8430e", &msg8430e},
        {"msg8430f", &msg8430f},
        {"msg8430g", &msg8430g},
        {"msg8431", &msg8431},
        {"msg8432", &msg8432},
        {"msg8432a", &msg8432a},
        {"msg8432b", &msg8432b},
        {"msg8433", &msg8433},
        {"msg8433a", &msg8433a},
        {"msg8434", &msg8434},
        {"msg8434a", &msg8434a},
        {"msg8434b", &msg8434b},
        {"msg8435", &msg8435},
        {"msg8436", &msg8436},
        {"msg8437", &msg8437},
        {"msg8438", &msg8438},
        {"msg8439", &msg8439},
        {"msg8440", &msg8440},
        {"msg8441", &msg8441},
        {"msg8442", &msg8442},
        {"msg8443", &msg8443},
        {"msg8444", &msg8444},
        {"msg8445", &msg8445},
        {"msg8446", &msg8446},
        {"msg8447", &msg8447},
        {"msg8448", &msg8448},
        {"msg8449", &msg8449},
        {"msg8450", &msg8450},
        {"msg8451", &msg8451},
        {"msg8452", &msg8452},
        {"msg8453", &msg8453},
        {"msg8454", &msg8454},
        {"msg8455", &msg8455},
        {"msg8456", &msg8456},
        {"msg8456a", &msg8456a},
        {"msg8457", &msg8457},
        {"msg8458", &msg8458},
        {"msg8459", &msg8459},
        {"msg8460", &msg8460},
        {"msg8461", &msg8461},
        {"msg8462", &msg8462},
        {"msg8463", &msg8463},
        {"msg8464", &msg8464},
        {"msg8464a", &msg8464a},
        {"msg8465", &msg8465},
        {"msg8466", &msg8466},
        {"msg8467", &msg8467},
        {"msg8468", &msg8468},
        {"msg8469", &msg8469},
        {"msg8469a", &msg8469a},
        {"msg8469b", &msg8469b},
        {"msg8469c", &msg8469c},
        {"msg8469d", &msg8469d},
        {"msg8469e", &msg8469e},
        {"msg8469f", &msg8469f},
        {"msg8470", &msg8470},
        {"msg8471", &msg8471},
        {"msg8472", &msg8472},
        {"msg8473", &msg8473},
        {"msg8474", &msg8474},
        {"msg8475", &msg8475},
        {"msg8476", &msg8476},
        {"msg8477", &msg8477},
        {"msg8478", &msg8478},
        {"msg8479", &msg8479},
        {"msg8480", &msg8480},
        {"msg8481", &msg8481},
        {"msg8482", &msg8482},
        {"msg8483", &msg8483},
        {"msg8484", &msg8484},
        {"msg8485", &msg8485},
        {"msg8486", &msg8486},
        {"msg8487", &msg8487},
        {"msg8488", &msg8488},
        {"msg8489", &msg8489},
        {"msg8490", &msg8490},
        {"msg8491", &msg8491},
        {"msg8492", &msg8492},
        {"msg8493", &msg8493},
        {"msg8494", &msg8494},
        {"msg8495", &msg8495},
        {"msg8496", &msg8496},
        {"msg8497", &msg8497},
        {"msg8498", &msg8498},
        {"msg8499", &msg8499},
        {"msg8500", &msg8500},
        {"msg8501", &msg8501},
        {"msg8501a", &msg8501a},
        {"msg8501b", &msg8501b},
        {"msg8501c", &msg8501c},
        {"msg8502", &msg8502},
        {"msg8503", &msg8503},
        {"msg8504", &msg8504},
        {"msg8504a", &msg8504a},
        {"msg8505", &msg8505},
        {"msg8506", &msg8506},
        {"msg8507", &msg8507},
        {"msg8508", &msg8508},
        {"msg8509", &msg8509},
        {"msg8510", &msg8510},
        {"msg8511", &msg8511},
        {"msg8511a", &msg8511a},
        {"msg8512", &msg8512},
        {"msg8513", &msg8513},
        {"msg8513a", &msg8513a},
        {"msg8513b", &msg8513b},
        {"msg8513c", &msg8513c},
        {"msg8514", &msg8514},
        {"msg8515", &msg8515},
        {"msg8516", &msg8516},
        {"msg8517", &msg8517},
        {"msg8518", &msg8518},
        {"msg8519", &msg8519},
        {"msg8520", &msg8520},
        {"msg8521", &msg8521},
        {"msg8522", &msg8522},
        {"msg8523", &msg8523},
        {"msg8524", &msg8524},
        {"msg8525", &msg8525},
        {"msg8526", &msg8526},
        {"msg8527", &msg8527},
        {"msg8527a", &msg8527a},
        {"msg8527b", &msg8527b},
        {"msg8527c", &msg8527c},
        {"msg8527d", &msg8527d},
        {"msg8527e", &msg8527e},
        {"msg8527f", &msg8527f},
        {"msg8527g", &msg8527g},
        {"msg8527h", &msg8527h},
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
        {"msg8541", &msg8541},
        {"msg8541a", &msg8541a},
        {"msg8541b", &msg8541b},
        {"msg8542", &msg8542},
        {"msg8542a", &msg8542a},
        {"msg8543", &msg8543},
        {"msg8543a", &msg8543a},
        {"msg8544", &msg8544},
        {"msg8545", &msg8545},
        {"msg8546", &msg8546},
        {"msg8547", &msg8547},
        {"msg8547a", &msg8547a},
        {"msg8548", &msg8548},
        {"msg8549", &msg8549},
        {"msg8550", &msg8550},
        {"msg8551", &msg8551},
        {"msg8552", &msg8552},
        {"msg8553", &msg8553},
        {"msg8554", &msg8554},
        {"msg8555", &msg8555},
        {"msg8556", &msg8556},
        {"msg8557", &msg8557},
        {"msg8558", &msg8558},
        {"msg8559", &msg8559},
        {"msg8560", &msg8560},
        {"msg8561", &msg8561},
        {"msg8562", &msg8562},
        {"msg8563", &msg8563},
        {"msg8564", &msg8564},
        {"msg8565", &msg8565},
        {"msg8566", &msg8566},
        {"msg8567", &msg8567},
        {"msg8568", &msg8568},
        {"msg8569", &msg8569},
        {"msg8570", &msg8570},
        {"msg8571", &msg8571},
        {"msg8572", &msg8572},
        {"msg8573", &msg8573},
        {"msg8574", &msg8574},
        {"msg8575", &msg8575},
        {"msg8576", &msg8576},
        {"msg8577", &msg8577},
        {"msg8578", &msg8578},
        {"msg8579", &msg8579},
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
        {"msg8614", &msg8614},
        {"msg8615", &msg8615},
        {"msg8616", &msg8616},
        {"msg8617", &msg8617},
        {"msg8618", &msg8618},
        {"msg8619", &msg8619},
        {"msg8619a", &msg8619a},
        {"msg8619b", &msg8619b},
        {"msg8619c", &msg8619c},
        {"msg8619d", &msg8619d},
        {"msg8620", &msg8620},
        {"msg8621", &msg8621},
        {"msg8622", &msg8622},
        {"msg8623", &msg8623},
        {"msg8624", &msg8624},
        {"msg8625", &msg8625},
        {"msg8626", &msg8626},
        {"msg8627", &msg8627},
        {"msg8628", &msg8628},
        {"msg8629", &msg8629},
        {"msg8630", &msg8630},
        {"msg8631", &msg8631},
        {"msg8632", &msg8632},
        {"msg8633", &msg8633},
        {"msg8634", &msg8634},
        {"msg8635", &msg8635},
        {"msg8636", &msg8636},
        {"msg8637", &msg8637},
        {"msg8638", &msg8638},
        {"msg8639", &msg8639},
        {"msg8640", &msg8640},
        {"msg8641", &msg8641},
        {"msg8642", &msg8642},
        {"msg8643", &msg8643},
        {"msg8644", &msg8644},
        {"msg8645", &msg8645},
        {"msg8646", &msg8646},
        {"msg8647", &msg8647},
        {"msg8648", &msg8648},
        {"msg8649", &msg8649},
        {"msg8650", &msg8650},
        {"msg8651", &msg8651},
        {"msg8652", &msg8652},
        {"msg8653", &msg8653},
        {"msg8654", &msg8654},
        {"msg8655", &msg8655},
        {"msg8656", &msg8656},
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
        {"msg8669", &msg8669},
        {"msg8670", &msg8670},
    };
    // Returning a reference is allowed because a static local lives until the program ends. The
    // pointers can be taken at any time, but the text behind one may be read only after its object
    // has been constructed.
    return rows;
}

// Hands the complete list of rows to WriteMessageDump and ends the whole program if that returns
// true. With false it comes back, and the caller goes on as if it had not been called, so the call
// belongs at a point where nothing unsaved exists yet.
void TestOutputAllMessagesGUI()
{
    // The second argument is passed as empty braces, so that parameter is value-initialised. The
    // exit status is 0 for a written dump; std::exit runs the destructors of static objects but
    // not those of local objects in the calling functions.
    if (WriteMessageDump("MessagesGUI.txt", {}, LanguageGUIRows()))
        std::exit(0);
}
