// Help texts of the parameter catalogue as UTF-8 literals that Alangu turns into Windows-1252
// during static initialisation. Blanks at the start or end of a line belong to the line: some
// texts align their columns with them.
#include "catalogues/LanguageCommonParameterHelp.h"

// Keys added by InitKeysInOut.
const Alangu hlpInputTriage{
    "Eingangskontrolle von Gebäuden und Wänden\r\n"
    "= 0: abgeschaltet\r\n"
    "= 1: Triage der Inputdateien nach gut und schlecht definierten Gebäuden und Wänden.\r\n"
    "Es werden die Dateien - Dateiname_OK.txt und Dateiname_ERR.txt aus den Inputdateien generiert und im selben Verzeichnis wie die Originale deponiert.",
    "Contrôle d'entrée des bâtiments et des murs\r\n"
    "= 0: désactivé\r\n"
    "= 1: Tri des fichiers d'entrée entre bâtiments et murs bien et mal définis.\r\n"
    "Les fichiers - nom_de_fichier_OK.txt et nom_de_fichier_ERR.txt sont générés à partir des fichiers d'entrée et déposés dans le même répertoire que les originaux.",
    "Controllo d'entrata di edifici e muri\r\n"
    "= 0: disattivato\r\n"
    "= 1: Smistamento dei file d'entrata fra edifici e muri ben definiti e mal definiti.\r\n"
    "I file - nomefile_OK.txt e nomefile_ERR.txt vengono generati dai file d'entrata e depositati nella stessa cartella degli originali."};
// The three arguments are German, French and Italian, in that order. Adjacent literals join into
// one string, so only the commas separate the languages, and a dropped comma would merge two of
// them into one argument. Line breaks exist only where \r\n is written; a new source line alone
// adds nothing. Here 0 is a switch rather than a height: it turns the limit off, while 12 would
// cap buildings at 12.
const Alangu hlpDxfMaxHeightGnd{
    "= 0: Keine Limitierung der Gebäudehöhe\r\n"
    "> 0: Gebäude-Maximalhöhe",
    "= 0: Hauteur des bâtiments peut être choisie librement\r\n"
    "> 0: Hauteur maximale des bâtiments",
    "= 0: Nessun limite all'altezza degli edifici\r\n"
    "> 0: Altezza massima degli edifici"};
// Counterpart of DxfMaxHeightGnd, but with a different meaning for 0. There 0 switches the limit
// off; here it is just the lowest value the text admits. Negative values lie outside the stated
// range.
const Alangu hlpDxfMinHeightGnd{
    ">= 0: Gebäude-Minimalhöhe",
    ">= 0: Hauteur minimale des bâtiments",
    ">= 0: Altezza minima degli edifici"};
// Says for walls what DxfMaxHeightGnd says for buildings, again with 0 meaning no limit. The two
// parameters are separate, so a cap on buildings leaves walls alone. If the meaning of 0 changes
// for one of them, check the other text as well.
const Alangu hlpDxfMaxHeightEdges{
    "= 0: Keine Limitierung der Höhe von Wänden\r\n"
    "> 0: Wand-Maximalhöhe",
    "= 0: Hauteur des murs peut être choisie librement\r\n"
    "> 0: Hauteur maximale des murs",
    "= 0: Nessun limite all'altezza dei muri\r\n"
    "> 0: Altezza massima dei muri"};
// The wall version of DxfMinHeightGnd. As there, 0 is an ordinary minimum and not an off switch,
// which is why one line with ">= 0" covers the whole range.
const Alangu hlpDxfMinHeightEdges{
    ">= 0: Wand-Minimalhöhe",
    ">= 0: Hauteur minimale des murs",
    ">= 0: Altezza minima dei muri"};
// DeleteOutput refers to this parameter by name: its text says that clearing the output directory
// has no effect once FileNameNumbers is above 0. A change to what 1 does here therefore has to be
// checked against that text too. The number 999 marks the point from which numbered result files
// are overwritten, and it is repeated in each language.
const Alangu hlpFileNameNumbers{
    "= 1: Resultatdateinamen-Nummerierung eingeschaltet. Resultat-Dateien werden erst bei Nummer 999 überschrieben.\r\n"
    "= 0: Resultatdateinamen-Nummerierung ausgeschaltet",
    "= 1: Numérotation des noms des fichiers de résultats activée. Les fichiers de résultats ne sont écrasés qu'à partir du numéro 999.\r\n"
    "= 0: Numérotation des noms des fichiers de résultats désactivée",
    "= 1: Numerazione dei nomi dei file di risultati attivata. I file di risultati vengono sovrascritti solo a partire dal numero 999.\r\n"
    "= 0: Numerazione dei nomi dei file di risultati disattivata"};
// The values are not a rising scale. Value 2 gives reliefs plus the direct and ground reflection
// paths, while 3 drops the reliefs and keeps only the paths, so 3 writes less than 2. Lateral
// obstacle paths are mentioned under 1 only, together with their own file. LateralPaths.txt is a
// literal file name and stays untranslated. The closing warning about files above 2 GByte applies
// to long projects.
const Alangu hlpPlotRelief{
    "= 0: Geländeschnitte nicht separat ausgeben\r\n"
    "= 1: Geländereliefs inkl. Hindernissen in eine separate Plot-Datei schreiben (auch  seitliche Hindernispfade, diese werden separat nach LateralPaths.txt geschrieben)\r\n"
    "= 2: Reliefs, Direktpfad und Bodeneffekt-Reflexions-Pfade ausgeben\r\n"
    "= 3: nur Direktpfad und Bodeneffekt-Reflexions-Pfade ausgeben\r\n"
    "Achtung: Bei lang laufenden Projekten kann die Datei > 2GByte werden.",
    "= 0: Ne pas sortir séparément les coupes de terrain\r\n"
    "= 1: Écrire les reliefs du terrain, obstacles inclus, dans un fichier plot séparé (aussi les chemins latéraux autour des obstacles, écrits séparément dans LateralPaths.txt)\r\n"
    "= 2: Sortir les reliefs, le chemin direct et les chemins de réflexion de l'effet de sol\r\n"
    "= 3: Sortir seulement le chemin direct et les chemins de réflexion de l'effet de sol\r\n"
    "Attention: Pour des projets de longue durée, le fichier peut dépasser 2 GByte.",
    "= 0: Non emettere separatamente i profili del terreno\r\n"
    "= 1: Scrivere i rilievi del terreno, ostacoli inclusi, in un file plot separato (anche i percorsi laterali attorno agli ostacoli, scritti separatamente in LateralPaths.txt)\r\n"
    "= 2: Emettere i rilievi, il percorso diretto e i percorsi di riflessione dell'effetto suolo\r\n"
    "= 3: Emettere solo il percorso diretto e i percorsi di riflessione dell'effetto suolo\r\n"
    "Attenzione: Per progetti di lunga durata il file può superare 2 GByte."};
// Unlike PlotRelief, these levels build on each other. Level 1 logs the loaded paths and most
// warnings, level 2 completes the warnings and adds the line sources per receiver, and level 3
// adds the discrete sources on top. Anything added to a lower level should therefore appear in the
// higher ones as well, in three languages. The first line is a heading without a value.
const Alangu hlpLogSize{
    "Logdatei:\r\n"
    "= 1: Geladene Dateipfade + die meisten Warnungen\r\n"
    "= 2: Geladene Dateipfade + alle Warnungen + Linienquellen zu jedem Empfangspunkt\r\n"
    "= 3: Geladene Dateipfade + alle Warnungen + Linienquellen + Diskretquellen zu jedem Empfangspunkt",
    "Fichier log:\r\n"
    "= 1: Chemins des fichiers chargés + la plupart des avertissements\r\n"
    "= 2: Chemins des fichiers chargés + tous les avertissements + sources linéaires pour chaque point récepteur\r\n"
    "= 3: Chemins des fichiers chargés + tous les avertissements + sources linéaires + sources discrètes pour chaque point récepteur",
    "File di log:\r\n"
    "= 1: Percorsi dei file caricati + la maggior parte degli avvertimenti\r\n"
    "= 2: Percorsi dei file caricati + tutti gli avvertimenti + sorgenti lineari per ogni punto ricettore\r\n"
    "= 3: Percorsi dei file caricati + tutti gli avvertimenti + sorgenti lineari + sorgenti discrete per ogni punto ricettore"};
// The 10% is only wording. Nothing in this table sets or reads a parameter value, so if the
// default for a missing entry changes, the figure has to be changed by hand in the three
// languages. The limit concerns warnings about buildings and obstacles, and exceeding it ends the
// run.
const Alangu hlpMaxWarnPercent{
    "Fakultativer Parameter. Fehlt er, wird 10% angenommen.\r\n"
    "Abbruch wenn es bei Gebäuden und Hindernissen zuviele Warnungen gibt.",
    "Paramètre facultatif. S'il manque, 10% est admis.\r\n"
    "Interruption s'il y a trop d'avertissements pour les bâtiments et les obstacles.",
    "Parametro facoltativo. Se manca, si assume 10%.\r\n"
    "Interruzione se ci sono troppi avvertimenti per edifici e ostacoli."};
// This height also appears in the text of AatmMaxHeight, where it separates the range taken from
// the absolute profile from the extrapolated range above it. Raising it thus does two things
// according to the texts: it makes the generated profiles taller and moves that boundary up. Keep
// both descriptions in step.
const Alangu hlpLinLogProfilesHeight{
    "Maximalhöhe für die aus den LinLog Meteoprofilen intern generierten Absolutprofile.",
    "Hauteur maximale des profils absolus générés à l'interne à partir des profils météo LinLog.",
    "Altezza massima dei profili assoluti generati internamente dai profili meteo LinLog."};
// The step is constant over the whole height, so it works together with LinLogProfilesHeight: a
// profile reaching 100 m at 0.1 m needs 1000 steps, and a step of 0.05 m would double that. The
// remark in brackets is a warning to the user that 0.1 m is the only tested value, so it should
// survive any rewording.
const Alangu hlpLinLogProfilesDelta{
    "Konstanter Höhenschritt für die aus den LinLog Meteoprofilen intern generierten Absolutprofile. (Ein anderer Wert als 0.1 m wurde nicht getestet.)",
    "Pas de hauteur constant des profils absolus générés à l'interne à partir des profils météo LinLog. (Une autre valeur que 0.1 m n'a pas été testée.)",
    "Passo d'altezza costante dei profili assoluti generati internamente dai profili meteo LinLog. (Un valore diverso da 0.1 m non è stato testato.)"};
// Values 1 and 2 write the same kind of output and differ only in the moment: before or after
// normalisation to a given temperature and humidity. The capitals mark that one word, so keep them
// when editing. The files go to the directory of the input profiles, not to a result directory.
// The last line matters most to users: some internal checks of the profiles are off in this
// variant, so it is meant for control runs and not for production.
const Alangu hlpWriteAbsMeteoProfiles{
    "= 1: Alle Meteoprofile als Absolutprofile herausschreiben, VOR der Normierung auf eine vorgebene Temperatur und Feuchte.\r\n"
    "= 2: Alle Meteoprofile als Absolutprofile herausschreiben, NACH der Normierung auf eine vorgebene Temperatur und Feuchte.\r\n"
    "Zielverzeichnis = Verzeichnis der Inputprofile.\r\n"
    "Dient der Kontrolle, ob die Lin-Log Meteoprofile richtig in die Absolutprofile umgesetzt werden.\r\n"
    "Es werden zusätzlich für alle Meteosituationen und Winkel die Summen der Gradienten zwischen 0 und 20 m ausgegeben. Zusätzlich werden alle 1m Luftdämpfungswerte in die Logdatei geschrieben.\r\n"
    "Achtung: Diese Variante soll nicht im Produktivmodus verwendet werden, da einige interne Kontrollen zu den Meteoprofilen ausgeschaltet sind.",
    "= 1: Écrire tous les profils météo comme profils absolus, AVANT la normalisation à une température et une humidité données.\r\n"
    "= 2: Écrire tous les profils météo comme profils absolus, APRÈS la normalisation à une température et une humidité données.\r\n"
    "Répertoire cible = répertoire des profils d'entrée.\r\n"
    "Sert à contrôler si les profils météo Lin-Log sont correctement transformés en profils absolus.\r\n"
    "En plus, les sommes des gradients entre 0 et 20 m sont écrites pour toutes les situations météo et tous les angles. De plus, toutes les valeurs d'atténuation de l'air par 1 m sont écrites dans le fichier log.\r\n"
    "Attention: Cette variante ne doit pas être utilisée en mode productif, car quelques contrôles internes des profils météo sont désactivés.",
    "= 1: Scrivere tutti i profili meteo come profili assoluti, PRIMA della normalizzazione a una temperatura e un'umidità date.\r\n"
    "= 2: Scrivere tutti i profili meteo come profili assoluti, DOPO la normalizzazione a una temperatura e un'umidità date.\r\n"
    "Cartella di destinazione = cartella dei profili d'entrata.\r\n"
    "Serve a controllare se i profili meteo Lin-Log vengono convertiti correttamente nei profili assoluti.\r\n"
    "Inoltre vengono emesse, per tutte le situazioni meteo e tutti gli angoli, le somme dei gradienti fra 0 e 20 m. Inoltre tutti i valori di attenuazione dell'aria per 1 m vengono scritti nel file di log.\r\n"
    "Attenzione: Questa variante non va usata in modo produttivo, poiché alcuni controlli interni dei profili meteo sono disattivati."};
// With 0 the messages go to log files and the run goes on. The line for 1 is worded as an addition
// to the line for 0, so the two have to be read and edited together and kept in this order.
const Alangu hlpErrorPopUp{
    "= 0: Fehler und Warnungen werden in Logfiles geschrieben\r\n"
    "= 1: Zusätzlicher Unterbruch der Berechnung",
    "= 0: Erreurs et avertissements sont écrits dans des fichiers Log\r\n"
    "= 1: Interruption des calculs subsidiaires",
    "= 0: Errori ed avvertimenti saranno scritti in file di log\r\n"
    "= 1: Anche con interruzione del calcolo"};
// The value is a wish and not a promise, because the number of available CPUs caps it: 16 on a
// machine with 8 CPUs gives 8. The \r\n falls in the middle of a sentence in each language, so the
// second literal continues the first. Removing the break without putting a blank in its place
// would glue two words together.
const Alangu hlpMaxThreads{
    "Maximale Anzahl threads. Sie wird intern begrenzt\r\n"
    "durch die Anzahl verfügbarer CPUs.",
    "Nombre maximum de threads. Il est limité intérieurement\r\n"
    "par le nombre de CPU disponibles.",
    "Numero massimo di threads. E' limitato internamente\r\n"
    "dal numero di CPU disponibili."};

// Keys added by InitKeysCommon1a.
const Alangu hlpAccelTrigonom{
    "Beschleunigung von Zeitfresser-Funktionen zum Preis geringerer Genauigkeit. Für alle Accel... Parameter gilt: Wert 0 schaltet die Beschleunigungsfunktion ab und die maximale Genauigkeit ein.\r\n"
    "= 16384: Grösse der Nachschlagtabelle für trigonometrische Funktionen. Bei Sin(), Cos() und Tan() wird ein Bereich von 2*Pi durch diese Anzahl Winkelschritte als real Zahl abgebildet. Der resultierende Speicherbedarf ist AccelTrigonom x 8 Byte. Einschränkung: Die Zahl muss eine 2er Potenz sein, z.B. 32768.",
    "Accélération de fonctions gourmandes en temps au prix d'une précision moindre. Pour tous les paramètres Accel...: la valeur 0 désactive la fonction d'accélération et active la précision maximale.\r\n"
    "= 16384: Taille de la table de consultation des fonctions trigonométriques. Pour Sin(), Cos() et Tan(), un domaine de 2*Pi est représenté par ce nombre de pas angulaires comme nombre réel. La mémoire nécessaire est de AccelTrigonom x 8 Byte. Restriction: le nombre doit être une puissance de 2, p.ex. 32768.",
    "Accelerazione di funzioni che richiedono molto tempo al prezzo di una precisione minore. Per tutti i parametri Accel... vale: il valore 0 disattiva la funzione d'accelerazione e attiva la precisione massima.\r\n"
    "= 16384: Dimensione della tabella di consultazione per le funzioni trigonometriche. Per Sin(), Cos() e Tan() un intervallo di 2*Pi viene rappresentato da questo numero di passi angolari come numero reale. La memoria necessaria risultante è AccelTrigonom x 8 Byte. Restrizione: il numero deve essere una potenza di 2, p.es. 32768."};
// The memory figure can be checked from the formula: 2000 x 2000 entries of 4 + 4 bytes are
// 32,000,000 bytes, the 32 MB of the example. Because the size grows with the square, 4000 would
// need 128 MB. The ranges 0 to 200 and -2 to 198 are both 200 wide, so 2000 values per axis lie
// about 0.1 apart. Arguments outside the table cost accuracy nothing, since the original function
// takes over, but they lose the speed gain. The value 0 means no table, in line with the rule
// given under AccelTrigonom.
const Alangu hlpAccelWofz{
    "Die Wofz() Funktion wird in einem begrenzten Bereich tabelliert durch AccelWofz x AccelWofz komplexe Zahlen, die durch zwei Zahlen vom Typ 'single' dargestellt sind. Tritt ein Funktionsargument ausserhalb dieses Bereichs auf, so schaltet sich die Originalfunktion ein.\r\n"
    "= 2000: Werte je auf Re- und Im-Achse von (0,-2)..(200/198). Der resultierende Speicherbedarf ist AccelWofz x AccelWofz x (4 + 4) Byte.\r\n"
    "Beispiele: AccelWofz = 2000 ==> Speicherbedarf = 32 MB; AccelWofz = 0 ==> Speicherbedarf = 0.",
    "La fonction Wofz() est tabulée dans un domaine limité par AccelWofz x AccelWofz nombres complexes, représentés chacun par deux nombres du type 'single'. Si un argument de la fonction se trouve hors de ce domaine, la fonction originale est utilisée.\r\n"
    "= 2000: Valeurs sur les axes Re et Im de (0,-2)..(200/198). La mémoire nécessaire est de AccelWofz x AccelWofz x (4 + 4) Byte.\r\n"
    "Exemples: AccelWofz = 2000 ==> mémoire nécessaire = 32 MB; AccelWofz = 0 ==> mémoire nécessaire = 0.",
    "La funzione Wofz() viene tabulata in un intervallo limitato da AccelWofz x AccelWofz numeri complessi, rappresentati ciascuno da due numeri di tipo 'single'. Se un argomento della funzione cade fuori da questo intervallo, si usa la funzione originale.\r\n"
    "= 2000: Valori sugli assi Re e Im da (0,-2)..(200/198). La memoria necessaria risultante è AccelWofz x AccelWofz x (4 + 4) Byte.\r\n"
    "Esempi: AccelWofz = 2000 ==> memoria necessaria = 32 MB; AccelWofz = 0 ==> memoria necessaria = 0."};
// Turning this on removes relief segments of little relevance, so the result can differ slightly
// from a run with the full relief; 0 is the setting that keeps every segment. The eight Harmonoise
// texts that follow describe parameters taken from the same WP 3 Engineering method named here.
// The method name is the same in the three languages and is not translated.
const Alangu hlpOptimizeGndSeg{
    "Optimierung bei der Bodenrelieferstellung. Nicht besonders relevante Relief-Segmente werden mit der HARMONOISE WP 3 Engineering Methode entfernt.\r\n"
    "= 1: Optimierung eingeschaltet\r\n"
    "= 0: Optimierung ausgeschaltet, also alle Relief-Segmente berücksichtigen",
    "Optimisation lors de la construction du relief du sol. Les segments de relief peu pertinents sont supprimés avec la méthode HARMONOISE WP 3 Engineering.\r\n"
    "= 1: Optimisation activée\r\n"
    "= 0: Optimisation désactivée, donc tenir compte de tous les segments de relief",
    "Ottimizzazione nella costruzione del rilievo del suolo. I segmenti di rilievo poco rilevanti vengono eliminati con il metodo HARMONOISE WP 3 Engineering.\r\n"
    "= 1: Ottimizzazione attivata\r\n"
    "= 0: Ottimizzazione disattivata, quindi considerare tutti i segmenti di rilievo"};
const Alangu hlpHarmonoiseDist1Rmax{
    "Der Parameter ist der WP 3 Engineering Methode entnommen.\r\n"
    "HarmonoiseDist1Rmax 50 m in Bedingung B.1\r\n"
    "TODO: Im Rahmen von gondek-SpeedUp wurde ein anderes Setting empfohlen.",
    "Le paramètre est tiré de la méthode WP 3 Engineering.\r\n"
    "HarmonoiseDist1Rmax 50 m dans la condition B.1\r\n"
    "TODO: Dans le cadre de gondek-SpeedUp, un autre réglage a été recommandé.",
    "Il parametro è tratto dal metodo WP 3 Engineering.\r\n"
    "HarmonoiseDist1Rmax 50 m nella condizione B.1\r\n"
    "TODO: Nell'ambito di gondek-SpeedUp è stata raccomandata un'altra impostazione."};
// Far partner of HarmonoiseDist1Rmax in condition B.1. Its 500 m are ten times the 50 m there, and
// the same factor of ten separates the two members of the other three Harmonoise pairs. That makes
// a mistyped figure in this group easy to spot.
const Alangu hlpHarmonoiseDist2Rmax{
    "Der Parameter ist der WP 3 Engineering Methode entnommen.\r\n"
    "HarmonoiseDist2Rmax 500 m in Bedingung B.1\r\n"
    "TODO: Im Rahmen von gondek-SpeedUp wurde ein anderes Setting empfohlen.",
    "Le paramètre est tiré de la méthode WP 3 Engineering.\r\n"
    "HarmonoiseDist2Rmax 500 m dans la condition B.1\r\n"
    "TODO: Dans le cadre de gondek-SpeedUp, un autre réglage a été recommandé.",
    "Il parametro è tratto dal metodo WP 3 Engineering.\r\n"
    "HarmonoiseDist2Rmax 500 m nella condizione B.1\r\n"
    "TODO: Nell'ambito di gondek-SpeedUp è stata raccomandata un'altra impostazione."};
// Also part of condition B.1, paired with HarmonoiseR2. The decimal point in 0.1 is used in the
// three languages, although a comma would be usual in running German, French or Italian text.
// Keeping the point lets a user copy the figure in the form the other help texts use.
const Alangu hlpHarmonoiseR1{
    "Der Parameter ist der WP 3 Engineering Methode entnommen.\r\n"
    "HarmonoiseR1 0.1 m in Bedingung B.1\r\n"
    "TODO: Im Rahmen von gondek-SpeedUp wurde ein anderes Setting empfohlen.",
    "Le paramètre est tiré de la méthode WP 3 Engineering.\r\n"
    "HarmonoiseR1 0.1 m dans la condition B.1\r\n"
    "TODO: Dans le cadre de gondek-SpeedUp, un autre réglage a été recommandé.",
    "Il parametro è tratto dal metodo WP 3 Engineering.\r\n"
    "HarmonoiseR1 0.1 m nella condizione B.1\r\n"
    "TODO: Nell'ambito di gondek-SpeedUp è stata raccomandata un'altra impostazione."};
// Second value of the R pair in condition B.1: 1 m against 0.1 m for HarmonoiseR1. With this text
// the four parameters of B.1 are complete; the four that follow belong to B.2.
const Alangu hlpHarmonoiseR2{
    "Der Parameter ist der WP 3 Engineering Methode entnommen.\r\n"
    "HarmonoiseR2 1 m in Bedingung B.1\r\n"
    "TODO: Im Rahmen von gondek-SpeedUp wurde ein anderes Setting empfohlen.",
    "Le paramètre est tiré de la méthode WP 3 Engineering.\r\n"
    "HarmonoiseR2 1 m dans la condition B.1\r\n"
    "TODO: Dans le cadre de gondek-SpeedUp, un autre réglage a été recommandé.",
    "Il parametro è tratto dal metodo WP 3 Engineering.\r\n"
    "HarmonoiseR2 1 m nella condizione B.1\r\n"
    "TODO: Nell'ambito di gondek-SpeedUp è stata raccomandata un'altra impostazione."};
// From here on the condition is B.2 and no longer B.1. The name resembles HarmonoiseDist1Rmax, but
// the distance is 20 m and not 50 m, so take care when copying one of these texts to make another:
// key, figure and condition change together in three places.
const Alangu hlpHarmonoiseDist1Dsegm{
    "Der Parameter ist der WP 3 Engineering Methode entnommen.\r\n"
    "HarmonoiseDist1Dsegm 20 m in Bedingung B.2\r\n"
    "TODO: Im Rahmen von gondek-SpeedUp wurde ein anderes Setting empfohlen.",
    "Le paramètre est tiré de la méthode WP 3 Engineering.\r\n"
    "HarmonoiseDist1Dsegm 20 m dans la condition B.2\r\n"
    "TODO: Dans le cadre de gondek-SpeedUp, un autre réglage a été recommandé.",
    "Il parametro è tratto dal metodo WP 3 Engineering.\r\n"
    "HarmonoiseDist1Dsegm 20 m nella condizione B.2\r\n"
    "TODO: Nell'ambito di gondek-SpeedUp è stata raccomandata un'altra impostazione."};
// Upper distance to HarmonoiseDist1Dsegm in condition B.2, 200 m against 20 m. It plays the part
// that HarmonoiseDist2Rmax has in B.1, but with its own figure.
const Alangu hlpHarmonoiseDist2Dsegm{
    "Der Parameter ist der WP 3 Engineering Methode entnommen.\r\n"
    "HarmonoiseDist2Dsegm 200 m in Bedingung B.2\r\n"
    "TODO: Im Rahmen von gondek-SpeedUp wurde ein anderes Setting empfohlen.",
    "Le paramètre est tiré de la méthode WP 3 Engineering.\r\n"
    "HarmonoiseDist2Dsegm 200 m dans la condition B.2\r\n"
    "TODO: Dans le cadre de gondek-SpeedUp, un autre réglage a été recommandé.",
    "Il parametro è tratto dal metodo WP 3 Engineering.\r\n"
    "HarmonoiseDist2Dsegm 200 m nella condizione B.2\r\n"
    "TODO: Nell'ambito di gondek-SpeedUp è stata raccomandata un'altra impostazione."};
// Lower value of the D pair in condition B.2. Its 1 m happens to equal the figure of HarmonoiseR2,
// which belongs to B.1; the two are separate parameters, so a change to one gives no reason to
// change the other.
const Alangu hlpHarmonoiseD1{
    "Der Parameter ist der WP 3 Engineering Methode entnommen.\r\n"
    "HarmonoiseD1 1 m in Bedingung B.2\r\n"
    "TODO: Im Rahmen von gondek-SpeedUp wurde ein anderes Setting empfohlen.",
    "Le paramètre est tiré de la méthode WP 3 Engineering.\r\n"
    "HarmonoiseD1 1 m dans la condition B.2\r\n"
    "TODO: Dans le cadre de gondek-SpeedUp, un autre réglage a été recommandé.",
    "Il parametro è tratto dal metodo WP 3 Engineering.\r\n"
    "HarmonoiseD1 1 m nella condizione B.2\r\n"
    "TODO: Nell'ambito di gondek-SpeedUp è stata raccomandata un'altra impostazione."};
// Last of the eight Harmonoise texts, 10 m against 1 m for HarmonoiseD1. If the remark about a
// different recommended setting is ever settled, it has to go from all eight texts, and from three
// languages in each, because nothing here shares the wording between them.
const Alangu hlpHarmonoiseD2{
    "Der Parameter ist der WP 3 Engineering Methode entnommen.\r\n"
    "HarmonoiseD2 10 m in Bedingung B.2\r\n"
    "TODO: Im Rahmen von gondek-SpeedUp wurde ein anderes Setting empfohlen.",
    "Le paramètre est tiré de la méthode WP 3 Engineering.\r\n"
    "HarmonoiseD2 10 m dans la condition B.2\r\n"
    "TODO: Dans le cadre de gondek-SpeedUp, un autre réglage a été recommandé.",
    "Il parametro è tratto dal metodo WP 3 Engineering.\r\n"
    "HarmonoiseD2 10 m nella condizione B.2\r\n"
    "TODO: Nell'ambito di gondek-SpeedUp è stata raccomandata un'altra impostazione."};
// The comparison is strict. With MinDistRecBarr = 0.5 an obstacle 0.3 m in front of the receiver
// is dropped, while one at exactly 0.5 m is kept. A value of 0 or less can match no distance, so
// the obstacle is then taken in every case. Distances are horizontal and measured from the
// receiver, not from the source. The second blank after ">" lines that row up with "<=" below it.
const Alangu hlpMinDistRecBarr{
    "Ein Reliefpunkt einer Wand oder eines Gebäudes, der zwischen Quell- und Empfangspunkt steht, wird entfernt, wenn er sich kurz vor dem Empfangspunkt befindet.\r\n"
    "Motivation: Toleranz bei ungenau platzierten Empfängern vor Gebäuden.\r\n"
    "Minimale (horizontale) Distanz [m] zum Empfänger.\r\n"
    ">  0: Hindernis wird ignoriert, sofern der Abstand vom Empfangspunkt < MinDistRecBarr.\r\n"
    "<= 0: Hindernis wird immer aufgenommen.",
    "Un point de relief d'un mur ou d'un bâtiment situé entre le point source et le point récepteur est supprimé s'il se trouve juste devant le point récepteur.\r\n"
    "Motivation: tolérance pour des récepteurs placés imprécisément devant des bâtiments.\r\n"
    "Distance (horizontale) minimale [m] au récepteur.\r\n"
    ">  0: L'obstacle est ignoré si sa distance au point récepteur < MinDistRecBarr.\r\n"
    "<= 0: L'obstacle est toujours pris en compte.",
    "Un punto di rilievo di un muro o di un edificio che si trova fra il punto sorgente e il punto ricettore viene eliminato se si trova poco davanti al punto ricettore.\r\n"
    "Motivazione: tolleranza per ricettori posizionati in modo impreciso davanti a edifici.\r\n"
    "Distanza (orizzontale) minima [m] dal ricettore.\r\n"
    ">  0: L'ostacolo viene ignorato se la sua distanza dal punto ricettore < MinDistRecBarr.\r\n"
    "<= 0: L'ostacolo viene sempre considerato."};
// The sign carries the meaning: only a negative value turns lifting on, and its size says how deep
// a point may lie. With -0.5 a receiver 0.3 m below ground is raised to 1 mm above it, while one
// 0.8 m below is out of reach. With 0, which is also assumed when the entry is missing, nothing is
// lifted and the program may stop. The extra blank after "<" aligns the two cases.
const Alangu hlpLiftRcvBelowGround{
    "Fakultativer Parameter. Fehlt er, wird 0 angenommen.\r\n"
    "Empfangspunkte anheben, wenn sie ein wenig unter dem Boden sind.\r\n"
    "<  0: Empfangspunkte bis herunter auf LiftRcvBelowGround auf 1 mm über den Boden anheben.\r\n"
    ">= 0: Empfangspunkte nicht anheben und eventueller Programmstopp.",
    "Paramètre facultatif. S'il manque, 0 est admis.\r\n"
    "Relever les points récepteurs qui se trouvent un peu sous le sol.\r\n"
    "<  0: Relever à 1 mm au-dessus du sol les points récepteurs jusqu'à LiftRcvBelowGround.\r\n"
    ">= 0: Ne pas relever les points récepteurs, arrêt éventuel du programme.",
    "Parametro facoltativo. Se manca, si assume 0.\r\n"
    "Sollevare i punti ricettori che si trovano un po' sotto il suolo.\r\n"
    "<  0: Sollevare a 1 mm sopra il suolo i punti ricettori fino a LiftRcvBelowGround.\r\n"
    ">= 0: Non sollevare i punti ricettori, eventuale arresto del programma."};
// For pairs closer than this, 0 dB stands for "not calculated" and not for a computed result. With
// PathDmin = 5 a pair 4 m apart gets 0 dB for its attenuations, while one at exactly 5 m is
// calculated. The distance is horizontal, so a source high above a receiver can fall under the
// limit although the direct path is long.
const Alangu hlpPathDmin{
    "Keine Berechnung bei horizontaler Distanz < PathDmin zwischen Quelle und Empfänger. Sind sie näher als das beieinander, so wird keine Ausbreitung gerechnet, sondern die Dämpfungen sind dann einfach 0 dB.",
    "Aucun calcul pour une distance horizontale < PathDmin entre source et récepteur. S'ils sont plus proches l'un de l'autre, aucune propagation n'est calculée et les atténuations valent simplement 0 dB.",
    "Nessun calcolo per una distanza orizzontale < PathDmin fra sorgente e ricettore. Se sono più vicini di così, non si calcola alcuna propagazione e le attenuazioni valgono semplicemente 0 dB."};
// AgrBar is the name of the attenuation term and stays as it is in the three languages. The two
// values are listed with 1 first, unlike many of the other switches here, so read the number and
// not the position of the line.
const Alangu hlpCoherenceLoss{
    "Berücksichtigung des Kohärenzverlustes in der Ausbreitungsdämpfung AgrBar.\r\n"
    "= 1: ein\r\n"
    "= 0: aus",
    "Prise en compte de la perte de cohérence dans l'atténuation de propagation AgrBar.\r\n"
    "= 1: activée\r\n"
    "= 0: désactivée",
    "Considerazione della perdita di coerenza nell'attenuazione di propagazione AgrBar.\r\n"
    "= 1: attivata\r\n"
    "= 0: disattivata"};
// The text describes a working switch and advises against using it in the same paragraph. The
// reason is given there: terrain is smoothed while walls, buildings and relief near the source are
// left out, so the two no longer fit together and some buildings end up raised. Keep that advice
// next to the description of the exception that causes it.
const Alangu hlpReliefSmoothing{
    "Glättungsfunktion für das Topographierelief\r\n"
    "= 0: abgeschaltet\r\n"
    "= 1: eingeschaltet\r\n"
    "Wände und Gebäude und quellennahe Reliefs sind von der Glättung jedoch immer ausgenommen. Dies führt teilweise zur Anhebung von Gebäuden, weshalb ReliefSmoothing nicht verwendet werden sollte.",
    "Fonction de lissage du relief topographique\r\n"
    "= 0: désactivée\r\n"
    "= 1: activée\r\n"
    "Les murs, les bâtiments et les reliefs proches des sources sont cependant toujours exclus du lissage. Cela conduit parfois à un rehaussement des bâtiments, c'est pourquoi ReliefSmoothing ne devrait pas être utilisé.",
    "Funzione di livellamento del rilievo topografico\r\n"
    "= 0: disattivata\r\n"
    "= 1: attivata\r\n"
    "Muri, edifici e rilievi vicini alle sorgenti sono però sempre esclusi dal livellamento. Ciò porta talvolta a un innalzamento degli edifici, perciò ReliefSmoothing non dovrebbe essere usato."};
// The wording is the same as for AatmHumidityPercent and AatmMilliBar, and only the key tells
// which quantity and unit are meant. Each of the three still has its own object, so adding detail
// to one leaves the other two unchanged. The value belongs to BASIC; in METEO the texts below
// describe how air attenuation is found.
const Alangu hlpAatmGradCelsius{
    "Atmosphärischer Wert für den Betriebsmodus BASIC.",
    "Valeur atmosphérique pour le mode BASIC.",
    "Valore atmosferico per il modo BASIC."};
// Same text as AatmGradCelsius. Since the string names neither quantity nor unit, the key itself
// has to be visible next to the help for a user to make sense of it.
const Alangu hlpAatmHumidityPercent{
    "Atmosphärischer Wert für den Betriebsmodus BASIC.",
    "Valeur atmosphérique pour le mode BASIC.",
    "Valore atmosferico per il modo BASIC."};
// Third text with the shared BASIC wording. If the scope changes, for example because a further
// mode starts to use these values, the three objects have to be edited together.
const Alangu hlpAatmMilliBar{
    "Atmosphärischer Wert für den Betriebsmodus BASIC.",
    "Valeur atmosphérique pour le mode BASIC.",
    "Valore atmosferico per il modo BASIC."};
// Other texts depend on this switch: AatmMaxHeight and AatmDelta both say that they work only when
// it is 1, and AatmOnlyBASIC says that it makes this one ineffective. Value 0 uses a mean height
// and standard ground, which the text accepts for sources near the ground. Value 1 follows the ray
// through the air layers in steps of AatmDelta and is advised for high sources. The program names
// in brackets are left untranslated.
const Alangu hlpAatmMorePrecision{
    "Atmosphärischer Wert für den Betriebsmodus METEO.\r\n"
    "= 0: Vereinfachte Berechnung der atmosphärischen Dämpfung mit Höhenmittelwert und Standardboden. In Ordnung für Quellen in Bodennähe (gondek, quarvel).\r\n"
    "= 1: Präzisere Berechnung der atmosphärischen Dämpfung mit Berücksichtigung des Strahlverlaufs in den Luftschichten und den zugehörigen Böden. Diese Daten werden alle AatmDelta ermittelt. Empfohlen für Quellen in grosser Höhe (skirlo).",
    "Valeur atmosphérique pour le mode METEO.\r\n"
    "= 0: Calcul simplifié de l'atténuation atmosphérique avec la hauteur moyenne et le sol standard. Convient pour des sources proches du sol (gondek, quarvel).\r\n"
    "= 1: Calcul plus précis de l'atténuation atmosphérique en tenant compte du trajet du rayon dans les couches d'air et des sols correspondants. Ces données sont déterminées tous les AatmDelta. Recommandé pour des sources à grande hauteur (skirlo).",
    "Valore atmosferico per il modo METEO.\r\n"
    "= 0: Calcolo semplificato dell'attenuazione atmosferica con l'altezza media e il suolo standard. Adatto per sorgenti vicine al suolo (gondek, quarvel).\r\n"
    "= 1: Calcolo più preciso dell'attenuazione atmosferica tenendo conto del percorso del raggio negli strati d'aria e dei suoli corrispondenti. Questi dati vengono determinati ogni AatmDelta. Raccomandato per sorgenti a grande altezza (skirlo)."};
// Unlike the neighbouring atmospheric texts, this one applies to BASIC and METEO alike. It says
// what is corrected but lists no values, so it doesn't tell the user what to enter.
const Alangu hlpAatmCorrBroadBand{
    "Atmosphärischer Wert für den Betriebsmodus BASIC und METEO.\r\n"
    "Breitbandkorrektur der Luftdämpfung.",
    "Valeur atmosphérique pour les modes BASIC et METEO.\r\n"
    "Correction à large bande de l'atténuation de l'air.",
    "Valore atmosferico per i modi BASIC e METEO.\r\n"
    "Correzione a banda larga dell'attenuazione dell'aria."};
// The two heights split the air into three ranges. With LinLogProfilesHeight = 200 and
// AatmMaxHeight = 3000, a height of 150 m uses the absolute profile, 1000 m uses values
// extrapolated moist- or dry-adiabatically, and 5000 m reuses the attenuation for 3000 m.
// Attenuation is thus held constant above the top and not extrapolated further. The middle range
// exists only while AatmMaxHeight is the larger of the two. None of this applies unless
// AatmMorePrecision is 1.
const Alangu hlpAatmMaxHeight{
    "Atmosphärischer Wert für den Betriebsmodus METEO.\r\n"
    "Maximalhöhe über Boden für die intern vorausberechneten Luftdämpfungstabellen. (Nur wirksam mit AatmMorePrecision = 1.)\r\n"
    "Bereich 1: Aktuelle Höhe < LinLogProfilesHeight: Die Luftdämpfungen folgen aus dem Absolutprofil.\r\n"
    "Bereich 2: LinLogProfilesHeight < aktuelle Höhe < AatmMaxHeight: Die Luftdämpfungen werden aus feucht- oder trocken-adiabatisch extrapolierten Werten bestimmt.\r\n"
    "Bereich 3: Aktuelle Höhe > AatmMaxHeight: Es werden die Luftdämpfungen für AatmMaxHeight verwendet.",
    "Valeur atmosphérique pour le mode METEO.\r\n"
    "Hauteur maximale au-dessus du sol pour les tables d'atténuation de l'air précalculées à l'interne. (Seulement effectif avec AatmMorePrecision = 1.)\r\n"
    "Domaine 1: hauteur actuelle < LinLogProfilesHeight: Les atténuations de l'air découlent du profil absolu.\r\n"
    "Domaine 2: LinLogProfilesHeight < hauteur actuelle < AatmMaxHeight: Les atténuations de l'air sont déterminées à partir de valeurs extrapolées de façon adiabatique humide ou sèche.\r\n"
    "Domaine 3: hauteur actuelle > AatmMaxHeight: Les atténuations de l'air pour AatmMaxHeight sont utilisées.",
    "Valore atmosferico per il modo METEO.\r\n"
    "Altezza massima sopra il suolo per le tabelle di attenuazione dell'aria precalcolate internamente. (Efficace solo con AatmMorePrecision = 1.)\r\n"
    "Intervallo 1: altezza attuale < LinLogProfilesHeight: Le attenuazioni dell'aria derivano dal profilo assoluto.\r\n"
    "Intervallo 2: LinLogProfilesHeight < altezza attuale < AatmMaxHeight: Le attenuazioni dell'aria vengono determinate da valori estrapolati in modo adiabatico umido o secco.\r\n"
    "Intervallo 3: altezza attuale > AatmMaxHeight: Vengono usate le attenuazioni dell'aria per AatmMaxHeight."};
// The step counts only above 100 m over ground; below that the levels are fixed in the program, so
// a smaller value refines nothing near the ground. It goes with AatmMaxHeight: from 100 m to 1100
// m a step of 50 m gives 20 steps, and halving it gives 40. Like that parameter, it needs
// AatmMorePrecision = 1.
const Alangu hlpAatmDelta{
    "Atmosphärischer Wert für den Betriebsmodus METEO.\r\n"
    "Höhenstufen für die intern vorausberechneten Luftdämpfungen oberhalb von 100 m über Boden. Darunter sind hart codierte Stufen. (nur wirksam mit AatmMorePrecision = 1.)",
    "Valeur atmosphérique pour le mode METEO.\r\n"
    "Paliers de hauteur pour les atténuations de l'air précalculées à l'interne au-dessus de 100 m au-dessus du sol. En dessous, les paliers sont codés en dur. (Seulement effectif avec AatmMorePrecision = 1.)",
    "Valore atmosferico per il modo METEO.\r\n"
    "Gradini d'altezza per le attenuazioni dell'aria precalcolate internamente oltre 100 m sopra il suolo. Al di sotto i gradini sono fissati nel codice. (Efficace solo con AatmMorePrecision = 1.)"};
// This text is broken into lines by hand. The five blanks at the start of a continuation line
// equal the width of "= 1: ", so the text lines up under the first word in a fixed-width font.
// Where a literal has a blank before \r\n, it belongs to the string as well. On content: 1 makes
// METEO use the air attenuation of BASIC, which assumes a homogeneous atmosphere, and so
// AatmMorePrecision loses its effect.
const Alangu hlpAatmOnlyBASIC{
    "= 0: Normale Berechnung.\r\n"
    "= 1: Im Modus METEO werden die Luftdämpfungsresultate des \r\n"
    "     BASIC-Modus verwendet. D.h. sie werden unter der \r\n"
    "     Annahme einer homogenen Atmosphäre berechnet.\r\n"
    "     Der Parameter AatmMorePrecision ist unwirksam.",
    "= 0: Calcul normal.\r\n"
    "= 1: En mode METEO, les résultats d'atténuation de l'air du \r\n"
    "     mode BASIC sont utilisés. C.-à-d. qu'ils sont calculés \r\n"
    "     en admettant une atmosphère homogène.\r\n"
    "     Le paramètre AatmMorePrecision est sans effet.",
    "= 0: Calcolo normale.\r\n"
    "= 1: Nel modo METEO vengono usati i risultati d'attenuazione \r\n"
    "     dell'aria del modo BASIC. Cioè sono calcolati \r\n"
    "     assumendo un'atmosfera omogenea.\r\n"
    "     Il parametro AatmMorePrecision è senza effetto."};
// Two fallbacks must not be confused. Without a data set of primary surfaces the value of this
// parameter is used. With such a data set, a surface that has no type gets the standard type
// PorousNaturalGround/Z_Uebrige instead, and this value plays no part. The type name is an
// identifier and reads the same in the three languages.
const Alangu hlpFlowResSigma{
    "Der Wert für den Strömungswiderstand des Bodens wird verwendet, wenn im Projekt kein Primärflächen-Datensatz definiert wurde. Falls ein Primärflächen-Datensatz verwendet wird, einer Fläche aber kein Typ zugeordnet ist, wird der Standard-Typ PorousNaturalGround/Z_Uebrige verwendet",
    "La valeur de la résistance à l'écoulement du sol est utilisée si aucun jeu de données de surfaces primaires n'a été défini dans le projet. Si un jeu de données de surfaces primaires est utilisé mais qu'aucun type n'est attribué à une surface, le type standard PorousNaturalGround/Z_Uebrige est utilisé",
    "Il valore della resistenza al flusso del suolo viene usato se nel progetto non è stato definito alcun insieme di dati delle superfici primarie. Se si usa un insieme di dati delle superfici primarie ma a una superficie non è attribuito alcun tipo, si usa il tipo standard PorousNaturalGround/Z_Uebrige"};
// Quadratic growth means that halving the grid makes four times as many cells. One square
// kilometre has 200 x 200 = 40,000 cells at 5 m, but 1000 x 1000 = 1,000,000 at 1 m, which is 25
// times as many. This is why the text suggests a range and does not simply advise the finest
// value. The texts of RockGrid and ForestGrid state that their reflectors no longer depend on this
// grid.
const Alangu hlpTerrainTypeGrid{
    "Bodenbeschaffenheitsgebiete (Primärflächen-) Raster in m.\r\n"
    "Frei verwendbar, unabhängig vom Kartenraster. \r\n"
    "Vernünftiger Bereich 1 m .. 5 m; Starker Einfluss auf Speicherkonsum, quadratische Zunahme.",
    "Maille en m des zones de nature du sol (surfaces primaires).\r\n"
    "Libre d'emploi, indépendante de la maille de la carte. \r\n"
    "Domaine raisonnable 1 m .. 5 m; forte influence sur la consommation de mémoire, augmentation quadratique.",
    "Maglia in m delle zone di natura del suolo (superfici primarie).\r\n"
    "Libera d'uso, indipendente dalla maglia della carta. \r\n"
    "Intervallo ragionevole 1 m .. 5 m; forte influsso sul consumo di memoria, aumento quadratico."};
// A coarser companion of TerrainTypeGrid for the large region that holds sources but no receivers.
// Its range starts at 25 m, five times the upper end of the other, which keeps memory in check
// over a big area. Going from 200 m down to 25 m still means 8 x 8 = 64 times as many cells.
const Alangu hlpTerrainTypeGridLarge{
    "Bodenbeschaffenheitsgebiete (Primärflächen-) Raster in m für das grosse Gebiet, das Quellen, aber keine Empfänger enthält.\r\n"
    "Vernünftiger Bereich 25 m .. 200 m; Starker Einfluss auf Speicherkonsum.",
    "Maille en m des zones de nature du sol (surfaces primaires) pour la grande région qui contient des sources, mais aucun récepteur.\r\n"
    "Domaine raisonnable 25 m .. 200 m; forte influence sur la consommation de mémoire.",
    "Maglia in m delle zone di natura del suolo (superfici primarie) per la grande regione che contiene sorgenti, ma nessun ricettore.\r\n"
    "Intervallo ragionevole 25 m .. 200 m; forte influsso sul consumo di memoria."};

// Keys added by InitKeysCommon1b.
const Alangu hlpForestHeight{
    "Waldhöhe",
    "Hauteur de la forêt",
    "Altezza del bosco"};
// The 200 m are quoted as the limit of ISO 9613-2 and not as the value in force, so a project that
// uses another limit does not make this text wrong. It applies to METEO as well as BASIC, in
// contrast to the atmospheric values that belong to only one of them.
const Alangu hlpFoliageDistLimit{
    "Distanz-Limite in m für die Berechnung der Dämpfung durch Blattwerk. Wirksam für den Betriebsmodus METEO, aber auch für BASIC. Quelle: ISO 9613-2, Limite gemäss ISO Standard ist 200 m.",
    "Limite de distance en m pour le calcul de l'atténuation par le feuillage. Effective pour le mode METEO, mais aussi pour BASIC. Source: ISO 9613-2, la limite selon la norme ISO est de 200 m.",
    "Limite di distanza in m per il calcolo dell'attenuazione dovuta al fogliame. Efficace per il modo METEO, ma anche per BASIC. Fonte: ISO 9613-2, il limite secondo la norma ISO è di 200 m."};
// Covers direct sound only. Reflections have distance limits of their own in ReflMaxDist,
// maxDistForestPropagation and maxDistRockPropagation, so raising this value doesn't extend them.
const Alangu hlpMaxDistance{
    "Maximale Distanz für die Ausbreitungsrechnung von Direktschall (BASIC und METEO) in m.",
    "Distance maximale pour le calcul de propagation du son direct (BASIC et METEO) en m.",
    "Distanza massima per il calcolo di propagazione del suono diretto (BASIC e METEO) in m."};
// The cap applies when there is one obstacle in the path; MultiBarrierMaxAtt takes over for
// several. With the recommended 20 dB a computed effect of 27 dB is cut to 20 dB, while 15 dB
// passes unchanged. According to the text of BarrierUsePierce the cap stays in force when that
// method is chosen.
const Alangu hlpSingleBarrierMaxAtt{
    "Limitierung der Hinderniswirkung für Einfachhindernisse (empfohlen nach ISO 9613-2: 20 dB)",
    "Limitation de l'effet d'obstacle pour des obstacles simples (recommandé selon ISO 9613-2: 20 dB)",
    "Limitazione dell'effetto d'ostacolo per ostacoli singoli (raccomandato secondo ISO 9613-2: 20 dB)"};
// Counterpart of SingleBarrierMaxAtt for paths with several obstacles, with a recommended 25 dB, 5
// dB above the cap for one. The two texts differ only in the kind of obstacle and the figure, so
// it is easy to change the wrong one.
const Alangu hlpMultiBarrierMaxAtt{
    "Limitierung der Hinderniswirkung für Mehrfachhindernisse (empfohlen nach ISO 9613-2: 25 dB)",
    "Limitation de l'effet d'obstacle pour des obstacles multiples (recommandé selon ISO 9613-2: 25 dB)",
    "Limitazione dell'effetto d'ostacolo per ostacoli multipli (raccomandato secondo ISO 9613-2: 25 dB)"};
// For several obstacles the choice between the two methods is made once and not per frequency. If
// Pierce gives 12 dB and Maekawa 10 dB at the lowest frequency, Pierce is used for the whole
// spectrum, even where Maekawa would be larger higher up. For one obstacle there is no comparison.
// The caps of SingleBarrierMaxAtt and MultiBarrierMaxAtt still hold, but lateral attenuation is
// not limited. The run of blanks after the German "Maekawa." is part of that string and has no
// counterpart in French or Italian.
const Alangu hlpBarrierUsePierce{
    "= 0: Berechnung nach ISO-Norm 9613-2, nach Maekawa\r\n"
    "= 1: Berechnung nach alternativem Verfahren nach Pierce.\r\n"
    "Bei Einfachhindernissen immer Pierce statt Maekawa.              \r\n"
    "Bei Mehrfachhindernissen Berechnung mit Extremkante nach Pierce und Vergleich mit Maekawa. Die grössere Dämpfung gilt, wobei das nur für die tiefste Frequenz geprüft wird und dann entweder Pierce oder Maekawa für alle Frequenzen durchgezogen wird.\r\n"
    "Die Limitierungen der Hinderniswirkung gelten auch für den Ansatz nach Pierce! Die Dämpfung durch seitliche Hinderniswirkung wird nicht limitiert.",
    "= 0: Calcul selon la norme ISO 9613-2, selon Maekawa\r\n"
    "= 1: Calcul selon la méthode alternative de Pierce.\r\n"
    "Pour des obstacles simples toujours Pierce au lieu de Maekawa.\r\n"
    "Pour des obstacles multiples calcul avec l'arête extrême selon Pierce et comparaison avec Maekawa. L'atténuation la plus grande est retenue; ce test n'est fait que pour la fréquence la plus basse, puis Pierce ou Maekawa est appliqué à toutes les fréquences.\r\n"
    "Les limitations de l'effet d'obstacle valent aussi pour l'approche de Pierce! L'atténuation due à l'effet d'obstacle latéral n'est pas limitée.",
    "= 0: Calcolo secondo la norma ISO 9613-2, secondo Maekawa\r\n"
    "= 1: Calcolo secondo il metodo alternativo di Pierce.\r\n"
    "Per ostacoli singoli sempre Pierce invece di Maekawa.\r\n"
    "Per ostacoli multipli calcolo con lo spigolo estremo secondo Pierce e confronto con Maekawa. Vale l'attenuazione maggiore; la verifica avviene solo per la frequenza più bassa, poi Pierce o Maekawa viene applicato a tutte le frequenze.\r\n"
    "Le limitazioni dell'effetto d'ostacolo valgono anche per l'approccio di Pierce! L'attenuazione dovuta all'effetto d'ostacolo laterale non viene limitata."};
// The number is a switch and not a count: 0 still gives one reflection at the ground, and 1 allows
// up to two. Reading it as "number of reflections" would be off by one, so keep the sentence that
// spells this out.
const Alangu hlpAdditionalGroundReflections{
    "= 0: Beim Bodeneffekt einmalige Reflexion berücksichtigen.\r\n"
    "= 1: Beim Bodeneffekt bis zweimalige Reflexion berücksichtigen.",
    "= 0: Pour l'effet de sol, tenir compte d'une réflexion unique.\r\n"
    "= 1: Pour l'effet de sol, tenir compte de jusqu'à deux réflexions.",
    "= 0: Per l'effetto suolo considerare una riflessione singola.\r\n"
    "= 1: Per l'effetto suolo considerare fino a due riflessioni."};
// DeltaSlope builds on this switch, as its text says that it matters only with the value 1 here.
// The line of sight is the straight line between source and receiver; obstacles below it do not
// cut it, yet with 1 they are still considered.
const Alangu hlpNegZobstacles{
    "= 0: Hindernisse unter der Direktsichtgeraden ignorieren.\r\n"
    "= 1: Hindernisse unter der Direktsichtgeraden berücksichtigen.",
    "= 0: Ignorer les obstacles sous la droite de vue directe.\r\n"
    "= 1: Tenir compte des obstacles sous la droite de vue directe.",
    "= 0: Ignorare gli ostacoli sotto la retta di vista diretta.\r\n"
    "= 1: Considerare gli ostacoli sotto la retta di vista diretta."};
// Only a decrease in slope counts. If one ground segment rises by 0.10 and the next falls by 0.05,
// the slope drops by 0.15, so with DeltaSlope = 0.1 the bend becomes a candidate; with 0.2 it does
// not. A bend where the ground gets steeper upwards is not picked. The lines are wrapped by hand:
// in German a hyphenated word runs across the first break, and many lines end in a blank that
// separates words if the break is dropped.
const Alangu hlpDeltaSlope{
    "Bestimmt die Kandidaten für Hindernisse unter der Direktsicht-\r\n"
    "geraden. Verkleinert sich die Steigung von Bodensegment zu \r\n"
    "Bodensegment um mehr als DeltaSlope, so wird der Knick \r\n"
    "dazwischen aufgenommen als Hinderniskandidat.\r\n"
    "Nur relevant bei NegZobstacles = 1.",
    "Détermine les candidats pour des obstacles sous la droite de \r\n"
    "vue directe. Si la pente diminue de plus de DeltaSlope d'un \r\n"
    "segment de sol au suivant, le coude entre les deux \r\n"
    "est retenu comme candidat d'obstacle.\r\n"
    "Seulement pertinent pour NegZobstacles = 1.",
    "Determina i candidati per ostacoli sotto la retta di vista \r\n"
    "diretta. Se la pendenza diminuisce di più di DeltaSlope da un \r\n"
    "segmento di suolo al successivo, il gomito fra i due \r\n"
    "viene ripreso come candidato ostacolo.\r\n"
    "Rilevante solo con NegZobstacles = 1."};
// The word "possible" in the line for 1 is deliberate content: the switch permits the effect but
// doesn't guarantee it for a given path. Under BarrierUsePierce the help adds that attenuation
// from lateral obstacle effects is not subject to the barrier caps.
const Alangu hlpAlateralOn{
    "= 0: Seitliche Hinderniswirkung nie berücksichtigen.\r\n"
    "= 1: Wenn möglich berücksichtigen.",
    "= 0: Ne jamais tenir compte de l'effet d'obstacle latéral.\r\n"
    "= 1: En tenir compte si possible.",
    "= 0: Non considerare mai l'effetto d'ostacolo laterale.\r\n"
    "= 1: Considerarlo se possibile."};
// Same form as AlateralOn: 0 rules the effect out and 1 permits it where it can be applied. The
// subject here is openings, so sound that gets through an obstacle by a gap and not around its
// side.
const Alangu hlpAbottomOn{
    "= 0: Wirkungen von Öffnungen nie berücksichtigen.\r\n"
    "= 1: Wenn möglich berücksichtigen.",
    "= 0: Ne jamais tenir compte des effets des ouvertures.\r\n"
    "= 1: En tenir compte si possible.",
    "= 0: Non considerare mai gli effetti delle aperture.\r\n"
    "= 1: Considerarli se possibile."};
// Permits sound to pass through constructions that let some of it through. How several such
// obstacles on one path are combined is the subject of SingleTransmission, so the two texts are
// best read together.
const Alangu hlpAtransmOn{
    "= 0: Wirkungen von schalldurchlässigen Bauten nie berücksichtigen.\r\n"
    "= 1: Wenn möglich berücksichtigen.",
    "= 0: Ne jamais tenir compte des effets des constructions perméables au son.\r\n"
    "= 1: En tenir compte si possible.",
    "= 0: Non considerare mai gli effetti delle costruzioni permeabili al suono.\r\n"
    "= 1: Considerarli se possibile."};
// Example with two obstacles of 10 dB and 15 dB transmission attenuation: 0 adds them to 25 dB,
// while 1 takes only the stronger, 15 dB. Value 1 therefore never gives more attenuation than 0
// for positive values, and with one obstacle both settings agree.
const Alangu hlpSingleTransmission{
    "Verarbeitung mehrerer durchlässiger Hindernisse im Schallpfad\r\n"
    "= 0: Transmissions-Dämpfungen addieren.\r\n"
    "= 1: Transmissions-Dämpfung des am stärksten dämpfenden Hindernisses verwenden.",
    "Traitement de plusieurs obstacles perméables sur le chemin du son\r\n"
    "= 0: Additionner les atténuations de transmission.\r\n"
    "= 1: Utiliser l'atténuation de transmission de l'obstacle qui atténue le plus.",
    "Trattamento di più ostacoli permeabili nel percorso del suono\r\n"
    "= 0: Sommare le attenuazioni di trasmissione.\r\n"
    "= 1: Usare l'attenuazione di trasmissione dell'ostacolo che attenua di più."};

// Keys added by InitKeysRTandReflect.
const Alangu hlpRtDeltaX{
    "Raytracing - Betrifft nur den METEO Modus.\r\n"
    "X-Rastergrösse für das Raster-Bodenrelief.",
    "Raytracing - Concerne seulement le mode METEO.\r\n"
    "Taille X de la maille du relief du sol tramé.",
    "Raytracing - Riguarda solo il modo METEO.\r\n"
    "Dimensione X della maglia del rilievo del suolo a griglia."};
// Mode 1 decides a trend from the first 20 m and then bends the profile to fit it. If the
// effective sound speed rises from 340 to 341 m/s over those 20 m, the case counts as favourable
// and negative temperature gradients are set to zero; if it falls, positive ones are. Mode 2 takes
// the trend over grass alone and applies it to the other ground types too, so that one weather
// situation can't be favourable over one ground and unfavourable over another. The off value 0
// comes last here.
const Alangu hlpMeteoModify{
    "Raytracing - Betrifft nur den METEO Modus.\r\n"
    "= 1: Modifiziert die Meteoprofile, sodass sie eindeutig förderliche oder hinderliche Situationen ergeben. Der Trend wird auf den ersten 20 m entschieden. Nimmt die effektive Schallgeschwindigkeit zwischen 0 und 20 m zu so ist die Situation förderlich und sämtliche negativen Temperaturgradienten mit der Höhe werden auf Null gestellt (und umgekehrt).\r\n"
    "= 2: Es wird der Trend nur über Grasboden bestimmt und anschliessend auf sämtliche Untergrundtypen angewandt. (Empfohlen für Fluglärm)\r\n"
    "= 0: abgeschaltet, keine Modifikation der Meteoprofile.",
    "Raytracing - Concerne seulement le mode METEO.\r\n"
    "= 1: Modifie les profils météo de sorte qu'ils donnent des situations clairement favorables ou défavorables. La tendance est décidée sur les premiers 20 m. Si la vitesse effective du son augmente entre 0 et 20 m, la situation est favorable et tous les gradients de température négatifs avec la hauteur sont mis à zéro (et inversement).\r\n"
    "= 2: La tendance est déterminée seulement au-dessus d'un sol herbeux, puis appliquée à tous les types de sol. (Recommandé pour le bruit des avions)\r\n"
    "= 0: désactivé, aucune modification des profils météo.",
    "Raytracing - Riguarda solo il modo METEO.\r\n"
    "= 1: Modifica i profili meteo in modo che diano situazioni chiaramente favorevoli o sfavorevoli. La tendenza viene decisa sui primi 20 m. Se la velocità effettiva del suono aumenta fra 0 e 20 m, la situazione è favorevole e tutti i gradienti di temperatura negativi con l'altezza vengono posti a zero (e viceversa).\r\n"
    "= 2: La tendenza viene determinata solo sopra un suolo erboso e poi applicata a tutti i tipi di suolo. (Raccomandato per il rumore degli aerei)\r\n"
    "= 0: disattivato, nessuna modifica dei profili meteo."};
// The two values carry different restrictions: 1 leaves out the ground effect, distorts line
// sources and is forbidden for gondek, whereas 0 works for point and line sources. The text only
// informs the user; nothing in this table enforces the ban.
const Alangu hlpSimpleMeteo{
    "Raytracing - Betrifft nur den METEO Modus.\r\n"
    "= 1: Berechnung des Meteoeffektes ohne Einbezug des Bodeneffektes. Verfälschend bei Linienquellen. Empfohlen für skirlo, quarvel, verboten für gondek.\r\n"
    "= 0: abgeschaltet, geht für Punkt- und Linienquellen.",
    "Raytracing - Concerne seulement le mode METEO.\r\n"
    "= 1: Calcul de l'effet météo sans tenir compte de l'effet de sol. Faussé pour les sources linéaires. Recommandé pour skirlo, quarvel, interdit pour gondek.\r\n"
    "= 0: désactivé, convient aux sources ponctuelles et linéaires.",
    "Raytracing - Riguarda solo il modo METEO.\r\n"
    "= 1: Calcolo dell'effetto meteo senza considerare l'effetto suolo. Falsato per le sorgenti lineari. Raccomandato per skirlo, quarvel, vietato per gondek.\r\n"
    "= 0: disattivato, adatto a sorgenti puntuali e lineari."};
// Shares its first and last lines with MeteoDmin in each language and differs only in the middle
// one, which says that this is the upper bound, the largest amplification. A correction to the
// long last sentence has to be made in both texts, or the pair drifts apart.
const Alangu hlpMeteoDmax{
    "Raytracing - Betrifft nur den METEO Modus.\r\n"
    "Maximale Verstärkung\r\n"
    "Parameter für die resultierende maximale Verstärkung bzw. Dämpfung des Raytracing-Meteoeffekts (Veränderung der Hinderniswirkung, akustische Schattenzonen) bei einer Frequenz.",
    "Raytracing - Concerne seulement le mode METEO.\r\n"
    "Amplification maximale\r\n"
    "Paramètre pour l'amplification resp. l'atténuation maximale résultante de l'effet météo du raytracing (modification de l'effet d'obstacle, zones d'ombre acoustique) pour une fréquence.",
    "Raytracing - Riguarda solo il modo METEO.\r\n"
    "Amplificazione massima\r\n"
    "Parametro per l'amplificazione risp. l'attenuazione massima risultante dell'effetto meteo del raytracing (modifica dell'effetto d'ostacolo, zone d'ombra acustica) per una frequenza."};
// Lower bound to MeteoDmax: the middle line names the strongest weakening. The last sentence
// speaks of amplification and attenuation together because it describes the bounded quantity, the
// meteo effect at one frequency, for both parameters.
const Alangu hlpMeteoDmin{
    "Raytracing - Betrifft nur den METEO Modus.\r\n"
    "Maximale Abschwächung\r\n"
    "Parameter für die resultierende maximale Verstärkung bzw. Dämpfung des Raytracing-Meteoeffekts (Veränderung der Hinderniswirkung, akustische Schattenzonen) bei einer Frequenz.",
    "Raytracing - Concerne seulement le mode METEO.\r\n"
    "Atténuation maximale\r\n"
    "Paramètre pour l'amplification resp. l'atténuation maximale résultante de l'effet météo du raytracing (modification de l'effet d'obstacle, zones d'ombre acoustique) pour une fréquence.",
    "Raytracing - Riguarda solo il modo METEO.\r\n"
    "Attenuazione massima\r\n"
    "Parametro per l'amplificazione risp. l'attenuazione massima risultante dell'effetto meteo del raytracing (modifica dell'effetto d'ostacolo, zone d'ombra acustica) per una frequenza."};
// The length is horizontal and works together with ReflMaxWallSegmentVert. A wall 30 m long and 12
// m high, split at 10 m by 6 m, gives 3 x 2 = 6 pieces with a representative point each. Without
// the split a long wall would be judged by a single point, which could be hidden although much of
// the wall is visible. Smaller pieces judge visibility better but increase the number of surfaces.
const Alangu hlpReflMaxWallSegmentHoriz{
    "Reflect: Für lange Gebäude- und Wandsegmente Repräsentationspunkte einführen.\r\n"
    "Das Wandstück wird horizontal in Flächen mit der angegebenen Länge unterteilt.\r\n"
    "Bei reflect wird so die Sichtbarkeit langer Flächen besser berücksichtigt.",
    "Reflect: Introduire des points représentatifs pour de longs segments de bâtiments et de murs.\r\n"
    "Le pan de mur est divisé horizontalement en surfaces de la longueur indiquée.\r\n"
    "Ainsi, reflect tient mieux compte de la visibilité de longues surfaces.",
    "Reflect: Introdurre punti rappresentativi per segmenti lunghi di edifici e muri.\r\n"
    "Il tratto di muro viene suddiviso orizzontalmente in superfici della lunghezza indicata.\r\n"
    "Così reflect considera meglio la visibilità di superfici lunghe."};
// Same text as for the horizontal split, with height in place of length. When editing one of the
// two, change the direction in each of the three sentences and not only in the key, since the
// wording is otherwise nearly identical.
const Alangu hlpReflMaxWallSegmentVert{
    "Reflect: Für hohe Gebäude- und Wandsegmente Repräsentationspunkte einführen.\r\n"
    "Das Wandstück wird vertikal in Flächen mit der angegebenen Höhe unterteilt.\r\n"
    "Bei reflect wird so die Sichtbarkeit hoher Flächen besser berücksichtigt.",
    "Reflect: Introduire des points représentatifs pour de hauts segments de bâtiments et de murs.\r\n"
    "Le pan de mur est divisé verticalement en surfaces de la hauteur indiquée.\r\n"
    "Ainsi, reflect tient mieux compte de la visibilité de hautes surfaces.",
    "Reflect: Introdurre punti rappresentativi per segmenti alti di edifici e muri.\r\n"
    "Il tratto di muro viene suddiviso verticalmente in superfici dell'altezza indicata.\r\n"
    "Così reflect considera meglio la visibilità di superfici alte."};
// The boundary value itself counts as incoherent. With 250 Hz, the band at 200 Hz is treated as
// coherent and the one at 250 Hz as incoherent. The choice decides which mesh applies:
// ReflSpacingFactorKohaerent below the transition and ReflSpacingInkohaerent from it upwards.
const Alangu hlpReflUebergangsFrequenz{
    "REFLECT - Reflexionen an Gebäuden und Wänden\r\n"
    "Übergangsfrequenz in Hz.\r\n"
    "- Frequenz < ReflUebergangsFrequenz: kohaerent\r\n"
    "- Frequenz >= ReflUebergangsFrequenz: inkohaerent",
    "REFLECT - Réflexions sur les bâtiments et les murs\r\n"
    "Fréquence de transition en Hz.\r\n"
    "- Fréquence < ReflUebergangsFrequenz: cohérente\r\n"
    "- Fréquence >= ReflUebergangsFrequenz: incohérente",
    "REFLECT - Riflessioni su edifici e muri\r\n"
    "Frequenza di transizione in Hz.\r\n"
    "- Frequenza < ReflUebergangsFrequenz: coerente\r\n"
    "- Frequenza >= ReflUebergangsFrequenz: incoerente"};
// Mesh for coherent reflection, so it matters for frequencies below ReflUebergangsFrequenz. The
// key calls it a factor while the text speaks of a mesh width and gives no unit, so don't assume
// that a figure from ReflSpacingInkohaerent can be carried over.
const Alangu hlpReflSpacingFactorKohaerent{
    "REFLECT - Reflexionen an Gebäuden und Wänden\r\n"
    "Maschenweite bei der Diskretisierung der Oberflächen bei kohärenter Reflexion",
    "REFLECT - Réflexions sur les bâtiments et les murs\r\n"
    "Largeur de maille pour la discrétisation des surfaces en cas de réflexion cohérente",
    "REFLECT - Riflessioni su edifici e muri\r\n"
    "Larghezza di maglia per la discretizzazione delle superfici in caso di riflessione coerente"};
// Mesh for incoherent reflection, in use from ReflUebergangsFrequenz upwards. In the German text
// only the prefix "in" distinguishes it from the coherent version, and in French and Italian
// likewise, so check the key when editing.
const Alangu hlpReflSpacingInkohaerent{
    "REFLECT - Reflexionen an Gebäuden und Wänden\r\n"
    "Maschenweite bei der Diskretisierung der Oberflächen bei inkohärenter Reflexion",
    "REFLECT - Réflexions sur les bâtiments et les murs\r\n"
    "Largeur de maille pour la discrétisation des surfaces en cas de réflexion incohérente",
    "REFLECT - Riflessioni su edifici e muri\r\n"
    "Larghezza di maglia per la discretizzazione delle superfici in caso di riflessione incoerente"};
// The value limits the walls on one path and not the walls in the project. With 2 a path may run
// from the source over wall 1 and wall 2 to the receiver, while a path over a third wall is left
// out. The number of possible paths grows quickly with this value, as each further wall can follow
// many others.
const Alangu hlpReflIterationsWalls{
    "REFLECT - Reflexionen an Gebäuden und Wänden\r\n"
    "Maximale Zahl der betroffenen Wände bei Reflexionen.\r\n"
    "Bsp. 2 = Quelle -- Wand 1 -- Wand 2 -- Empfänger --> Reflexion 3. Ordnung.",
    "REFLECT - Réflexions sur les bâtiments et les murs\r\n"
    "Nombre maximal de murs concernés par des réflexions.\r\n"
    "Ex. 2 = source -- mur 1 -- mur 2 -- récepteur --> réflexion du 3e ordre.",
    "REFLECT - Riflessioni su edifici e muri\r\n"
    "Numero massimo di muri coinvolti nelle riflessioni.\r\n"
    "Es. 2 = sorgente -- muro 1 -- muro 2 -- ricettore --> riflessione del 3° ordine."};
// Value 1 is tied to one program, named in brackets, and 0 suits the rest. As with SimpleMeteo,
// the restriction is stated here for the user and is not checked by this table. The program names
// must stay as they are written.
const Alangu hlpReflZugskoerper{
    "REFLECT - Reflexionen an Gebäuden und Wänden\r\n"
    "= 0: keine Zugskörperbox (alle nadrix)\r\n"
    "= 1: mit Zugskörperbox (nur für gondek erlaubt)",
    "REFLECT - Réflexions sur les bâtiments et les murs\r\n"
    "= 0: pas de boîte de corps de train (tous nadrix)\r\n"
    "= 1: avec boîte de corps de train (seulement permis pour gondek)",
    "REFLECT - Riflessioni su edifici e muri\r\n"
    "= 0: nessun box del corpo del treno (tutti nadrix)\r\n"
    "= 1: con box del corpo del treno (permesso solo per gondek)"};
// One condition is enough. With a limit of 500 m, a surface whose centre is 800 m from the source
// and 300 m from the receiver takes part; at 800 m and 600 m it does not. The centre decides, so a
// long wall can be left out although its end is close, which the splitting by
// ReflMaxWallSegmentHoriz reduces. Surfaces halfway along a long shot may satisfy neither
// condition, which is why the quarvel note asks for a larger value there. The introducing line
// ends in a blank after the colon.
const Alangu hlpReflMaxDist{
    "REFLECT - Reflexionen an Gebäuden und Wänden\r\n"
    "Maximale Distanz für die Berücksichtigung von Reflexionsflächen. Das heisst, eine Gebäude- oder Wandfläche mit Mittelpunkt P wird als Reflektor wirksam, wenn P mindestens eine der folgenden Bedingungen erfüllt: \r\n"
    "1. P ist < ReflMaxDist von der aktuellen Quelle entfernt\r\n"
    "2. P ist < ReflMaxDist vom aktuellen Empfänger entfernt\r\n"
    "Quarvel Hinweis: Bei grossen Schussweiten mit Geschossknall (wie bei Panzerhaubitzen) muss ReflMaxDist vergrössert werden, sonst fehlen wichtige Reflexionsflächen zwischen Mündung und Ziel.",
    "REFLECT - Réflexions sur les bâtiments et les murs\r\n"
    "Distance maximale pour la prise en compte de surfaces de réflexion. C.-à-d. qu'une surface de bâtiment ou de mur de centre P agit comme réflecteur si P remplit au moins une des conditions suivantes: \r\n"
    "1. P est à < ReflMaxDist de la source actuelle\r\n"
    "2. P est à < ReflMaxDist du récepteur actuel\r\n"
    "Remarque quarvel: Pour de grandes portées de tir avec bang du projectile (comme pour les obusiers blindés), ReflMaxDist doit être augmenté, sinon des surfaces de réflexion importantes entre la bouche et la cible manquent.",
    "REFLECT - Riflessioni su edifici e muri\r\n"
    "Distanza massima per la considerazione di superfici di riflessione. Cioè una superficie di edificio o di muro con centro P agisce come riflettore se P soddisfa almeno una delle seguenti condizioni: \r\n"
    "1. P dista < ReflMaxDist dalla sorgente attuale\r\n"
    "2. P dista < ReflMaxDist dal ricettore attuale\r\n"
    "Nota quarvel: Per grandi gittate con bang del proiettile (come per gli obici blindati) ReflMaxDist va aumentato, altrimenti mancano importanti superfici di riflessione fra la bocca e il bersaglio."};
// The three formulas cover the legs of a reflection path. Two surfaces of 10 by 10 in area, facing
// each other at 100 m, give 10 * 10 * 1 * 1 / 100^2 = 0.01, so that leg is kept only if ReflLimit
// is below 0.01. A contribution equal to the limit is dropped. Where the source or the receiver is
// at one end there is no second area, and SourceConst takes its place. SourceConst and ReflLimit
// are key names and stay untranslated inside the formulas.
const Alangu hlpReflLimit{
    "REFLECT - Reflexionen an Gebäuden und Wänden\r\n"
    "Flächen-Leistungseintrag, der gerade noch weitergegeben wird. Was darunter fällt, wird vernachlässigt.\r\n"
    "Fläche-Fläche: Fläche1 * Fläche2 * cos1 * cos2 / Abstand^2 > ReflLimit\r\n"
    "Quelle-Fläche: SourceConst * Fläche2 * cos2 / Abstand^2 > ReflLimit\r\n"
    "Fläche-Empfänger: SourceConst * Fläche1 * cos1 / Abstand^2 > ReflLimit",
    "REFLECT - Réflexions sur les bâtiments et les murs\r\n"
    "Apport de puissance surfacique encore tout juste transmis. Ce qui est en dessous est négligé.\r\n"
    "Surface-surface: Surface1 * Surface2 * cos1 * cos2 / Distance^2 > ReflLimit\r\n"
    "Source-surface: SourceConst * Surface2 * cos2 / Distance^2 > ReflLimit\r\n"
    "Surface-récepteur: SourceConst * Surface1 * cos1 / Distance^2 > ReflLimit",
    "REFLECT - Riflessioni su edifici e muri\r\n"
    "Apporto di potenza superficiale appena ancora trasmesso. Ciò che sta al di sotto viene trascurato.\r\n"
    "Superficie-superficie: Superficie1 * Superficie2 * cos1 * cos2 / Distanza^2 > ReflLimit\r\n"
    "Sorgente-superficie: SourceConst * Superficie2 * cos2 / Distanza^2 > ReflLimit\r\n"
    "Superficie-ricettore: SourceConst * Superficie1 * cos1 / Distanza^2 > ReflLimit"};
// Stands in for the missing area and cosine in two of the three formulas under ReflLimit. Doubling
// it has the same effect as halving ReflLimit for the legs from the source and to the receiver,
// but it leaves the legs between two surfaces untouched. It therefore shifts the balance between
// the legs, which ReflLimit alone can't do.
const Alangu hlpSourceConst{
    "REFLECT - Reflexionen an Gebäuden und Wänden\r\n"
    "Konstante, die bei ReflLimit verwendet wird.",
    "REFLECT - Réflexions sur les bâtiments et les murs\r\n"
    "Constante utilisée avec ReflLimit.",
    "REFLECT - Riflessioni su edifici e muri\r\n"
    "Costante usata con ReflLimit."};
// Logs only surfaces that see the source or the receiver in question, so a surface absent from the
// log was not visible from that point. This makes it a means of checking the effect of the
// splitting parameters and of ReflMaxDist.
const Alangu hlpReflLogVisibility{
    "REFLECT - Reflexionen an Gebäuden und Wänden\r\n"
    "= 1: Flächen-Koordinaten in Logdatei schreiben - die Sicht zur jeweiligen Quelle bzw. zum jeweiligen Empfänger haben\r\n"
    "= 0: abgeschaltet",
    "REFLECT - Réflexions sur les bâtiments et les murs\r\n"
    "= 1: Écrire dans le fichier log les coordonnées des surfaces qui ont la vue sur la source resp. le récepteur concerné\r\n"
    "= 0: désactivé",
    "REFLECT - Riflessioni su edifici e muri\r\n"
    "= 1: Scrivere nel file di log le coordinate delle superfici che hanno la vista sulla sorgente risp. sul ricettore in questione\r\n"
    "= 0: disattivato"};

// Keys added by InitKeysForestRock.
const Alangu hlpmaxDistForestPropagation{
    "Reflexionen an Wald und Fels\r\n"
    "Maximaldistanz in m für Waldreflexionen",
    "Réflexions sur la forêt et les rochers\r\n"
    "Distance maximale en m pour les réflexions sur la forêt",
    "Riflessioni su bosco e roccia\r\n"
    "Distanza massima in m per le riflessioni sul bosco"};
// Twin of maxDistForestPropagation for rock. The common heading names forest and rock together,
// and only the second line says which one is meant. The two limits are independent of each other.
const Alangu hlpmaxDistRockPropagation{
    "Reflexionen an Wald und Fels\r\n"
    "Maximaldistanz in m für Felsreflexionen",
    "Réflexions sur la forêt et les rochers\r\n"
    "Distance maximale en m pour les réflexions sur les rochers",
    "Riflessioni su bosco e roccia\r\n"
    "Distanza massima in m per le riflessioni sulla roccia"};
// A reflector point is dropped if it is too close to either end, so both distances must reach the
// minimum for it to stay. With 10 m, a point 8 m from the source is suppressed even if the
// receiver is 400 m away. This is the lower bound to maxDistRockPropagation, and no such minimum
// exists for forest among these keys.
const Alangu hlpminDistRockReflector{
    "Reflexionen an Wald und Fels\r\n"
    "Minimaldistanz in m für Felsreflexionen. Ein Felsreflektorpunkt, der näher als diese Distanz (m) von der Quelle oder vom Empfänger entfernt ist, wird unterdrückt.",
    "Réflexions sur la forêt et les rochers\r\n"
    "Distance minimale en m pour les réflexions sur les rochers. Un point réflecteur de rocher plus proche que cette distance (m) de la source ou du récepteur est supprimé.",
    "Riflessioni su bosco e roccia\r\n"
    "Distanza minima in m per le riflessioni sulla roccia. Un punto riflettore di roccia più vicino di questa distanza (m) alla sorgente o al ricettore viene soppresso."};
// The value is in radians, and the example helps against entering degrees: 80 x Pi / 180 = 1.3963.
// An entry of 80 would be read as 80 radians. The degree sign is outside ASCII but exists in
// Windows-1252, so it survives the conversion.
const Alangu hlpmaxRockReflAngle{
    "Reflexionen an Wald und Fels\r\n"
    "Maximalwinkel (Bogenmass) für Felsreflexionen (1.3963 entspricht 80°)",
    "Réflexions sur la forêt et les rochers\r\n"
    "Angle maximal (radians) pour les réflexions sur les rochers (1.3963 correspond à 80°)",
    "Riflessioni su bosco e roccia\r\n"
    "Angolo massimo (radianti) per le riflessioni sulla roccia (1.3963 corrisponde a 80°)"};
// The rock grid is a product: with RockGrid = 2 m and a ratio of 4 the coarse cell is 8 m wide.
// With an even ratio the coarse point falls on a fine grid point in the middle of the square. With
// an odd one, such as 5, the middle lies between fine points, and the coarse point is moved half a
// unit left and up. The text stresses that the area is right in both cases; only the position is
// slightly off. RockGrid repeats the same product, so change both together.
const Alangu hlpRasterRatioRock{
    "Reflexionen an Wald und Fels\r\n"
    "Für die Erzeugung von Reflexionspunkten an *Felsflächen*.\r\n"
    "Felsraster = RockGrid x RasterRatioRock\r\n"
    "Es gibt einen kleinen Unterschied, wenn RasterRatioRock eine gerade oder ungerade Zahl ist:\r\n"
    "- Ist das Verhältnis geradzahlig, sitzt der Grobpunkt genau in der Mitte des Quadrates. Der Grobpunkt repräsentiert die umliegenden Eckpunkte des Quadrates im Feinraster.\r\n"
    "- Ist das Verhältnis nicht geradzahlig, ist der Grobpunkt um eine halbe Rastereinheit nach links und oben verschoben, was nur eine kleine Ungenauigkeit der Position bewirkt.\r\n"
    "In beiden Fällen wird eine allfällige repräsentative Raumfläche korrekt aus den beiden Dreiecken im Quadrat gebildet.",
    "Réflexions sur la forêt et les rochers\r\n"
    "Pour la génération de points de réflexion sur des *surfaces rocheuses*.\r\n"
    "Maille des rochers = RockGrid x RasterRatioRock\r\n"
    "Il y a une petite différence selon que RasterRatioRock est un nombre pair ou impair:\r\n"
    "- Si le rapport est pair, le point grossier se trouve exactement au milieu du carré. Le point grossier représente les sommets environnants du carré dans la maille fine.\r\n"
    "- Si le rapport est impair, le point grossier est décalé d'une demi-unité de maille vers la gauche et vers le haut, ce qui ne cause qu'une petite imprécision de la position.\r\n"
    "Dans les deux cas, une éventuelle surface spatiale représentative est formée correctement à partir des deux triangles du carré.",
    "Riflessioni su bosco e roccia\r\n"
    "Per la generazione di punti di riflessione su *superfici rocciose*.\r\n"
    "Maglia della roccia = RockGrid x RasterRatioRock\r\n"
    "C'è una piccola differenza a seconda che RasterRatioRock sia un numero pari o dispari:\r\n"
    "- Se il rapporto è pari, il punto grossolano si trova esattamente al centro del quadrato. Il punto grossolano rappresenta i vertici circostanti del quadrato nella maglia fine.\r\n"
    "- Se il rapporto è dispari, il punto grossolano è spostato di mezza unità di maglia verso sinistra e verso l'alto, il che causa solo una piccola imprecisione della posizione.\r\n"
    "In entrambi i casi un'eventuale superficie spaziale rappresentativa viene formata correttamente dai due triangoli del quadrato."};
// Fine cell size that RasterRatioRock multiplies: 2 m here and a ratio of 4 give coarse cells of 8
// m. Changing this value alone therefore changes both grids, while changing the ratio affects only
// the coarse one. The version number marks from when the rock reflectors have been independent of
// TerrainTypeGrid, which matters to users comparing results with older runs.
const Alangu hlpRockGrid{
    "Reflexionen an Fels\r\n"
    "Raster der Fels-Feinzellen.\r\n"
    "Raster einer Fels-Grobzelle = RockGrid * RasterRatioRock\r\n"
    "Felsreflektoren sind ab Nadrix 6.3.2 unabhängig von TerrainTypeGrid.",
    "Réflexions sur les rochers\r\n"
    "Maille des cellules fines de rocher.\r\n"
    "Maille d'une cellule grossière de rocher = RockGrid * RasterRatioRock\r\n"
    "Depuis Nadrix 6.3.2, les réflecteurs de rocher sont indépendants de TerrainTypeGrid.",
    "Riflessioni sulla roccia\r\n"
    "Maglia delle celle fini di roccia.\r\n"
    "Maglia di una cella grossolana di roccia = RockGrid * RasterRatioRock\r\n"
    "Da Nadrix 6.3.2 i riflettori di roccia sono indipendenti da TerrainTypeGrid."};
// The last line tells the user that the parameter is obsolete, yet the key stays in the table, so
// a project that still contains it finds a help text. The angle is in radians like
// maxRockReflAngle: 1.5707963 is Pi/2 or 90°, the full half-space on one side of the normal.
const Alangu hlpForestMaxHorAngle{
    "Reflexionen an Wald und Fels\r\n"
    "Maximaler Einfalls bzw. Ausfallswinkel in der Horizontalen (1.5707963 = Pi/2 = 90°)\r\n"
    "Nov 2018 VERALTET",
    "Réflexions sur la forêt et les rochers\r\n"
    "Angle maximal d'incidence resp. de réflexion dans le plan horizontal (1.5707963 = Pi/2 = 90°)\r\n"
    "Nov 2018 OBSOLÈTE",
    "Riflessioni su bosco e roccia\r\n"
    "Angolo massimo d'incidenza risp. di riflessione nel piano orizzontale (1.5707963 = Pi/2 = 90°)\r\n"
    "Nov 2018 OBSOLETO"};
// Forest follows the same scheme as RockGrid, but the ratio is fixed at 16 in the text and not a
// parameter: 1 m here gives coarse cells of 16 m, 2 m gives 32 m. Keep the figure in step if that
// factor changes. Independence from TerrainTypeGrid starts at a different version than for rock.
const Alangu hlpForestGrid{
    "Waldreflexionen\r\n"
    "Raster der Wald-Feinzellen.\r\n"
    "Raster einer Wald-Grobzelle = 16 * ForestGrid\r\n"
    "Waldreflektoren sind ab Nadrix 6.4.0 unabhängig von TerrainTypeGrid.",
    "Réflexions sur la forêt\r\n"
    "Maille des cellules fines de forêt.\r\n"
    "Maille d'une cellule grossière de forêt = 16 * ForestGrid\r\n"
    "Depuis Nadrix 6.4.0, les réflecteurs de forêt sont indépendants de TerrainTypeGrid.",
    "Riflessioni sul bosco\r\n"
    "Maglia delle celle fini di bosco.\r\n"
    "Maglia di una cella grossolana di bosco = 16 * ForestGrid\r\n"
    "Da Nadrix 6.4.0 i riflettori di bosco sono indipendenti da TerrainTypeGrid."};
// A lower bound on S: points with a value from the threshold upwards count as rock reflection
// points. A higher threshold therefore leaves fewer of them. The text concerns rock only, although
// the shared heading also names forest.
const Alangu hlpDiffusThreshold{
    "Reflexionen an Wald und Fels\r\n"
    "Schwellwert für Diffusität S, ab dem ein Fels-Reflexionspunkt als solcher gilt",
    "Réflexions sur la forêt et les rochers\r\n"
    "Seuil de diffusivité S à partir duquel un point de réflexion de rocher est reconnu comme tel",
    "Riflessioni su bosco e roccia\r\n"
    "Soglia di diffusività S a partire dalla quale un punto di riflessione di roccia è considerato tale"};
// One switch writes four files: two with the reflector points and two with the reflections, for
// forest and for rock. The quoted names are endings, with "..." standing for the part that varies,
// and have to match the files the user finds. The five leading blanks line the rows up after "= 1:
// ". In German further blanks put names and verbs into columns, so changing the length of one row
// means refilling the others; the French and Italian rows are not padded that way.
const Alangu hlpLogReflectionPoints{
    "Reflexionen an Wald und Fels\r\n"
    "= 1: Wald-Reflexionspunkte in die Datei '...ForestReflectors.txt'  schreiben.\r\n"
    "     Fels-Reflexionspunkte in die Datei '...RockReflectors.txt'    schreiben.\r\n"
    "     Wald-Reflexionen      in die Datei '...ForestReflections.txt' schreiben.\r\n"
    "     Fels-Reflexionen      in die Datei '...RockReflections.txt'   schreiben.\r\n"
    "= 0: nichts tun",
    "Réflexions sur la forêt et les rochers\r\n"
    "= 1: Écrire les points de réflexion de forêt dans le fichier '...ForestReflectors.txt'.\r\n"
    "     Écrire les points de réflexion de rocher dans le fichier '...RockReflectors.txt'.\r\n"
    "     Écrire les réflexions sur la forêt dans le fichier '...ForestReflections.txt'.\r\n"
    "     Écrire les réflexions sur les rochers dans le fichier '...RockReflections.txt'.\r\n"
    "= 0: ne rien faire",
    "Riflessioni su bosco e roccia\r\n"
    "= 1: Scrivere i punti di riflessione del bosco nel file '...ForestReflectors.txt'.\r\n"
    "     Scrivere i punti di riflessione della roccia nel file '...RockReflectors.txt'.\r\n"
    "     Scrivere le riflessioni sul bosco nel file '...ForestReflections.txt'.\r\n"
    "     Scrivere le riflessioni sulla roccia nel file '...RockReflections.txt'.\r\n"
    "= 0: non fare nulla"};
// The key says Cliff, while the related keys say Rock; the text uses the same word for both, so
// the user can connect it with RockGrid and RasterRatioRock. It gives no values, in contrast to
// most other switches here.
const Alangu hlpCliffReflectorsOn{
    "Reflexionen an Wald und Fels\r\n"
    "Felsreflektoren einschalten",
    "Réflexions sur la forêt et les rochers\r\n"
    "Activer les réflecteurs de rocher",
    "Riflessioni su bosco e roccia\r\n"
    "Attivare i riflettori di roccia"};
// Forest version of CliffReflectorsOn, without the common heading line. The two switches are
// separate, so forest reflections can run without those from rock and the other way round.
const Alangu hlpForestReflectorsOn{
    "Waldreflektoren einschalten",
    "Activer les réflecteurs de forêt",
    "Attivare i riflettori di bosco"};
// A count of scattering sources in the crown of a tree. The text names no recommended number or
// range. A higher count means more sources to work through for the forest reflectors.
const Alangu hlpForestReflectors_NrOfSpheres{
    "Anzahl Streuquellen in der Baumkrone.",
    "Nombre de sources diffusantes dans la couronne des arbres.",
    "Numero di sorgenti diffondenti nella chioma degli alberi."};
// The value 1 is the neutral setting, not 0, because the parameter is a factor. Values above 1
// thin out the forest reflectors, which shortens the run at the cost of detail. Values below 1 are
// not described.
const Alangu hlpForestReflectors_Reduction{
    "Reduktionsfaktor für Waldreflektoren (forest Modus)\r\n"
    "> 1: Reduziert die Menge der Waldreflektoren.\r\n"
    "= 1: Keine Reduktion von Waldreflektoren.",
    "Facteur de réduction pour les réflecteurs de forêt (mode forest)\r\n"
    "> 1: Réduit la quantité de réflecteurs de forêt.\r\n"
    "= 1: Aucune réduction des réflecteurs de forêt.",
    "Fattore di riduzione per i riflettori di bosco (modo forest)\r\n"
    "> 1: Riduce la quantità di riflettori di bosco.\r\n"
    "= 1: Nessuna riduzione dei riflettori di bosco."};

// Keys added by InitKeysPruna.
const Alangu hlpOutPutsDetail{
    "Nur für Eisenbahnlärm.\r\n"
    "= 1: Detail-Resultatdatei schreiben.\r\n"
    "= 0: Keine Detail-Resultatdatei schreiben.",
    "Seulement pour le bruit ferroviaire.\r\n"
    "= 1: Écrire le fichier de résultats détaillés.\r\n"
    "= 0: Ne pas écrire de fichier de résultats détaillés.",
    "Solo per il rumore ferroviario.\r\n"
    "= 1: Scrivere il file dei risultati dettagliati.\r\n"
    "= 0: Non scrivere il file dei risultati dettagliati."};
// Independent of OutPutsDetail: the two switches can be on together, and with both at 0 neither of
// these files is written. Both texts restrict themselves to railway noise and differ in one word,
// which is easy to overlook when editing.
const Alangu hlpOutPutsSummary{
    "Nur für Eisenbahnlärm.\r\n"
    "= 1: Zusammenfassende Resultatdatei schreiben.\r\n"
    "= 0: Keine zusammenfassende Resultatdatei schreiben.",
    "Seulement pour le bruit ferroviaire.\r\n"
    "= 1: Écrire le fichier de résultats récapitulatif.\r\n"
    "= 0: Ne pas écrire de fichier de résultats récapitulatif.",
    "Solo per il rumore ferroviario.\r\n"
    "= 1: Scrivere il file riassuntivo dei risultati.\r\n"
    "= 0: Non scrivere il file riassuntivo dei risultati."};
// Governs the number of decimals in the written spectra: 12.34 dB appears as 12.3 with the value
// 1. It describes output formatting only and mentions no effect on the calculation.
const Alangu hlpOutputDbPrecision{
    "Anzahl Nachkommastellen der dB-Werte in den ausgegebenen Dämpfungsspektren.",
    "Nombre de décimales des valeurs en dB dans les spectres d'atténuation sortis.",
    "Numero di decimali dei valori in dB negli spettri d'attenuazione emessi."};
// First of three texts on reducing the amount of results, which share their opening line: emission
// files are needed, and the measure works for railway noise only. This one sets the threshold,
// OutSuppressBelow the lower level limit. Both are in dB, so take care not to swap the last lines.
const Alangu hlpOutSuppressdB{
    "Massnahme zur Reduktion der Resultatmenge. Benötigt Emissionsdateien und wirkt nur für Eisenbahnlärm.\r\n"
    "Unterdrückungsschwelle in dB.",
    "Mesure de réduction de la quantité de résultats. Nécessite des fichiers d'émission et n'agit que pour le bruit ferroviaire.\r\n"
    "Seuil de suppression en dB.",
    "Misura di riduzione della quantità di risultati. Richiede file d'emissione e agisce solo per il rumore ferroviario.\r\n"
    "Soglia di soppressione in dB."};
// Shares the first line with OutSuppressdB and InpMeteoSuppress. It names a lower limit for a
// level, whereas OutSuppressdB names a suppression threshold; the closing line is the only place
// where a user sees the difference.
const Alangu hlpOutSuppressBelow{
    "Massnahme zur Reduktion der Resultatmenge. Benötigt Emissionsdateien und wirkt nur für Eisenbahnlärm.\r\n"
    "Untere Pegelgrenze in dB.",
    "Mesure de réduction de la quantité de résultats. Nécessite des fichiers d'émission et n'agit que pour le bruit ferroviaire.\r\n"
    "Limite inférieure du niveau en dB.",
    "Misura di riduzione della quantità di risultati. Richiede file d'emissione e agisce solo per il rumore ferroviario.\r\n"
    "Limite inferiore del livello in dB."};
// Belongs to the same group as the two texts above but is a switch and not a dB value. Without
// emission files it can't do anything, according to the first line, so a 1 here alone is no
// guarantee of smaller output.
const Alangu hlpInpMeteoSuppress{
    "Massnahme zur Reduktion der Resultatmenge. Benötigt Emissionsdateien und wirkt nur für Eisenbahnlärm.\r\n"
    "= 1: eingeschaltet\r\n"
    "= 0: abgeschaltet",
    "Mesure de réduction de la quantité de résultats. Nécessite des fichiers d'émission et n'agit que pour le bruit ferroviaire.\r\n"
    "= 1: activée\r\n"
    "= 0: désactivée",
    "Misura di riduzione della quantità di risultati. Richiede file d'emissione e agisce solo per il rumore ferroviario.\r\n"
    "= 1: attivata\r\n"
    "= 0: disattivata"};
// Opens the group on splitting line sources into points, where the first line is the same
// throughout. FOREST and REFLECT use one fixed spacing: 500 m of track at 25 m give about 20
// points. BASIC and METEO instead vary the spacing with distance and need three values each.
const Alangu hlpLineSourcePointsDistFOREST{
    "Zerlegung von Linienquellen in Punktquellen (nur Eisenbahnlärm).\r\n"
    "Punktabstand in m im Modus FOREST.",
    "Décomposition des sources linéaires en sources ponctuelles (seulement bruit ferroviaire).\r\n"
    "Espacement des points en m en mode FOREST.",
    "Scomposizione delle sorgenti lineari in sorgenti puntuali (solo rumore ferroviario).\r\n"
    "Distanza fra i punti in m nel modo FOREST."};
// Fixed spacing for REFLECT, set apart from the one for FOREST so that the two modes can be given
// different densities. Halving the spacing doubles the number of point sources and, with it, the
// paths to follow.
const Alangu hlpLineSourcePointsDistREFLECT{
    "Zerlegung von Linienquellen in Punktquellen (nur Eisenbahnlärm).\r\n"
    "Punktabstand in m im Modus REFLECT.",
    "Décomposition des sources linéaires en sources ponctuelles (seulement bruit ferroviaire).\r\n"
    "Espacement des points en m en mode REFLECT.",
    "Scomposizione delle sorgenti lineari in sorgenti puntuali (solo rumore ferroviario).\r\n"
    "Distanza fra i punti in m nel modo REFLECT."};
// Applies at a place and not to a mode: the spacing is used at tunnel openings. The distance from
// source to receiver plays no part in the wording, unlike in the BASIC and METEO texts below.
const Alangu hlpLineSourcePointsDistTunnel{
    "Zerlegung von Linienquellen in Punktquellen (nur Eisenbahnlärm).\r\n"
    "Punktabstand in m bei Tunnelöffnungen.",
    "Décomposition des sources linéaires en sources ponctuelles (seulement bruit ferroviaire).\r\n"
    "Espacement des points en m aux ouvertures de tunnel.",
    "Scomposizione delle sorgenti lineari in sorgenti puntuali (solo rumore ferroviario).\r\n"
    "Distanza fra i punti in m alle aperture delle gallerie."};
// First of the three BASIC values. They work together: the spacing follows the distance with the
// slope, and stays between this lower and the upper limit. The lower limit keeps nearby sources
// from being cut into needlessly many points.
const Alangu hlpLineSourcePointsDistLowBASIC{
    "Zerlegung von Linienquellen in Punktquellen (nur Eisenbahnlärm).\r\n"
    "Distanzabhängiger Punktabstand im Modus BASIC: untere Grenze in m.",
    "Décomposition des sources linéaires en sources ponctuelles (seulement bruit ferroviaire).\r\n"
    "Espacement des points selon la distance en mode BASIC: limite inférieure en m.",
    "Scomposizione delle sorgenti lineari in sorgenti puntuali (solo rumore ferroviario).\r\n"
    "Distanza fra i punti secondo la distanza nel modo BASIC: limite inferiore in m."};
// Upper end for BASIC. It stops the spacing from growing further at great distances, where a long
// stretch of line would otherwise shrink to very few points. It has to be at least as large as the
// lower limit for the range to make sense.
const Alangu hlpLineSourcePointsDistUppBASIC{
    "Zerlegung von Linienquellen in Punktquellen (nur Eisenbahnlärm).\r\n"
    "Distanzabhängiger Punktabstand im Modus BASIC: obere Grenze in m.",
    "Décomposition des sources linéaires en sources ponctuelles (seulement bruit ferroviaire).\r\n"
    "Espacement des points selon la distance en mode BASIC: limite supérieure en m.",
    "Scomposizione delle sorgenti lineari in sorgenti puntuali (solo rumore ferroviario).\r\n"
    "Distanza fra i punti secondo la distanza nel modo BASIC: limite superiore in m."};
// The slope is a ratio of metres to metres and so has no unit, unlike the two limits. With 0.1, a
// source 100 m further away may have its points 10 m further apart, as long as the result stays
// between the two BASIC limits. A slope of 0 makes the spacing independent of distance.
const Alangu hlpLineSourcePointsDistSlopeBASIC{
    "Zerlegung von Linienquellen in Punktquellen (nur Eisenbahnlärm).\r\n"
    "Distanzabhängiger Punktabstand im Modus BASIC: Steigung des Punktabstands mit der Distanz.",
    "Décomposition des sources linéaires en sources ponctuelles (seulement bruit ferroviaire).\r\n"
    "Espacement des points selon la distance en mode BASIC: pente de l'espacement en fonction de la distance.",
    "Scomposizione delle sorgenti lineari in sorgenti puntuali (solo rumore ferroviario).\r\n"
    "Distanza fra i punti secondo la distanza nel modo BASIC: pendenza della distanza fra i punti in funzione della distanza."};
// From here the same three values follow for METEO. They are separate from those for BASIC, so
// tuning one mode leaves the other alone. The texts differ only in the name of the mode, so a
// correction to the wording belongs in both sets.
const Alangu hlpLineSourcePointsDistLowMETEO{
    "Zerlegung von Linienquellen in Punktquellen (nur Eisenbahnlärm).\r\n"
    "Distanzabhängiger Punktabstand im Modus METEO: untere Grenze in m.",
    "Décomposition des sources linéaires en sources ponctuelles (seulement bruit ferroviaire).\r\n"
    "Espacement des points selon la distance en mode METEO: limite inférieure en m.",
    "Scomposizione delle sorgenti lineari in sorgenti puntuali (solo rumore ferroviario).\r\n"
    "Distanza fra i punti secondo la distanza nel modo METEO: limite inferiore in m."};
// Upper limit for METEO, the partner of LineSourcePointsDistLowMETEO. Raising it lowers the number
// of distant point sources, and with it the work, since the sources close to the receiver are
// governed by the lower limit instead.
const Alangu hlpLineSourcePointsDistUppMETEO{
    "Zerlegung von Linienquellen in Punktquellen (nur Eisenbahnlärm).\r\n"
    "Distanzabhängiger Punktabstand im Modus METEO: obere Grenze in m.",
    "Décomposition des sources linéaires en sources ponctuelles (seulement bruit ferroviaire).\r\n"
    "Espacement des points selon la distance en mode METEO: limite supérieure en m.",
    "Scomposizione delle sorgenti lineari in sorgenti puntuali (solo rumore ferroviario).\r\n"
    "Distanza fra i punti secondo la distanza nel modo METEO: limite superiore in m."};
// Slope for METEO, read in the same way as the one for BASIC: a larger value makes the spacing
// reach its upper limit at a shorter distance. With a slope of 0.05 the spacing grows by 5 m per
// 100 m.
const Alangu hlpLineSourcePointsDistSlopeMETEO{
    "Zerlegung von Linienquellen in Punktquellen (nur Eisenbahnlärm).\r\n"
    "Distanzabhängiger Punktabstand im Modus METEO: Steigung des Punktabstands mit der Distanz.",
    "Décomposition des sources linéaires en sources ponctuelles (seulement bruit ferroviaire).\r\n"
    "Espacement des points selon la distance en mode METEO: pente de l'espacement en fonction de la distance.",
    "Scomposizione delle sorgenti lineari in sorgenti puntuali (solo rumore ferroviario).\r\n"
    "Distanza fra i punti secondo la distanza nel modo METEO: pendenza della distanza fra i punti in funzione della distanza."};
// Works as a pair with NearSourceRecords: this value says how close a neighbouring source must be,
// the other how many records are searched for one. A generous distance finds nothing new if the
// search stops too early, and with the search switched off it has no effect at all.
const Alangu hlpNearSourceMaxDist{
    "Boden in der Nähe weiterer Quellen (z.B. eines zweiten Gleises) berücksichtigen (nur Eisenbahnlärm).\r\n"
    "Distanz in m, innerhalb der benachbarte Quellen berücksichtigt werden.",
    "Tenir compte du sol à proximité d'autres sources (p.ex. d'une deuxième voie) (seulement bruit ferroviaire).\r\n"
    "Distance en m à l'intérieur de laquelle les sources voisines sont prises en compte.",
    "Considerare il suolo in prossimità di altre sorgenti (p.es. di un secondo binario) (solo rumore ferroviario).\r\n"
    "Distanza in m entro la quale vengono considerate le sorgenti vicine."};
const Alangu hlpNearSourceRecords{
    "Boden in der Nähe weiterer Quellen (z.B. eines zweiten Gleises) berücksichtigen (nur Eisenbahnlärm).\r\n"
    "Anzahl benachbarter Quelldatensätze, die durchsucht werden.\r\n"
    "= 0: Suche abgeschaltet\r\n"
    "= 2000000000: alle Datensätze einbeziehen",
    "Tenir compte du sol à proximité d'autres sources (p.ex. d'une deuxième voie) (seulement bruit ferroviaire).\r\n"
    "Nombre d'enregistrements de sources voisins qui sont parcourus.\r\n"
    "= 0: recherche désactivée\r\n"
    "= 2000000000: inclure tous les enregistrements",
    "Considerare il suolo in prossimità di altre sorgenti (p.es. di un secondo binario) (solo rumore ferroviario).\r\n"
    "Numero di record di sorgenti vicini che vengono esaminati.\r\n"
    "= 0: ricerca disattivata\r\n"
    "= 2000000000: includere tutti i record"};

// Keys added by InitKeysTesk.
const Alangu hlpTeskWriteInternalData{
    "Schalter für quarvel Output - Wahl des quarvel-Resultatumfangs\r\n"
    "Im Punktmodus (Programmparameter p) werden immer Einzelpunktresultate im Format ( *.wlr) und im Rastermodus immer Lärmkarten im Format ( *.wlm) generiert.\r\n"
    "= 1: Ausgabe von Berechnungsetappen (*.wli). Nur für Kivo-internen Gebrauch! Achtung: Bei Rasterberechnungen resultieren sehr grosse Dateien!",
    "Commutateur pour la sortie de quarvel - choix de l'étendue des résultats de quarvel\r\n"
    "En mode ponctuel (paramètre de programme p), des résultats par point au format ( *.wlr) sont toujours générés, et en mode trame toujours des cartes de bruit au format ( *.wlm).\r\n"
    "= 1: Sortie des étapes de calcul (*.wli). Seulement pour usage interne de Kivo! Attention: Pour les calculs en trame, il en résulte de très gros fichiers!",
    "Interruttore per l'output di quarvel - scelta dell'estensione dei risultati di quarvel\r\n"
    "Nel modo puntuale (parametro di programma p) vengono sempre generati risultati per punto nel formato ( *.wlr) e nel modo griglia sempre carte del rumore nel formato ( *.wlm).\r\n"
    "= 1: Output delle tappe di calcolo (*.wli). Solo per uso interno di Kivo! Attenzione: Per i calcoli a griglia ne risultano file molto grandi!"};
const Alangu hlpTeskWriteDetailsP{
    "Schalter für quarvel Output - Wahl des quarvel-Resultatumfangs\r\n"
    "Im Punktmodus (Programmparameter p) werden immer Einzelpunktresultate im Format ( *.wlr) und im Rastermodus immer Lärmkarten im Format ( *.wlm) generiert.\r\n"
    "= 1: Ausgabe von Detailresultaten im Punktmodus (*.wld)",
    "Commutateur pour la sortie de quarvel - choix de l'étendue des résultats de quarvel\r\n"
    "En mode ponctuel (paramètre de programme p), des résultats par point au format ( *.wlr) sont toujours générés, et en mode trame toujours des cartes de bruit au format ( *.wlm).\r\n"
    "= 1: Sortie de résultats détaillés en mode ponctuel (*.wld)",
    "Interruttore per l'output di quarvel - scelta dell'estensione dei risultati di quarvel\r\n"
    "Nel modo puntuale (parametro di programma p) vengono sempre generati risultati per punto nel formato ( *.wlr) e nel modo griglia sempre carte del rumore nel formato ( *.wlm).\r\n"
    "= 1: Output di risultati dettagliati nel modo puntuale (*.wld)"};
// Grid counterpart of TeskWriteDetailsP. It writes the same noise maps a second time as plain XY
// values, next to the *.wlm files. The text fixes the layout, one header row with field names and
// no footer, because an import into a database relies on it; if the output format changes, this
// sentence has to follow.
const Alangu hlpTeskWriteDetailsR{
    "Schalter für quarvel Output - Wahl des quarvel-Resultatumfangs\r\n"
    "Im Punktmodus (Programmparameter p) werden immer Einzelpunktresultate im Format ( *.wlr) und im Rastermodus immer Lärmkarten im Format ( *.wlm) generiert.\r\n"
    "= 1: Ausgabe von Lärmkarten als XY-Punktwerte (*.txt). Header nur mit Feldnamen, kein Footer. Alternatives Format zu den WLM-Resultaten, z.B. für einen Import in eine Datenbank.",
    "Commutateur pour la sortie de quarvel - choix de l'étendue des résultats de quarvel\r\n"
    "En mode ponctuel (paramètre de programme p), des résultats par point au format ( *.wlr) sont toujours générés, et en mode trame toujours des cartes de bruit au format ( *.wlm).\r\n"
    "= 1: Sortie des cartes de bruit comme valeurs de points XY (*.txt). En-tête seulement avec les noms de champs, pas de pied de page. Format alternatif aux résultats WLM, p.ex. pour une importation dans une base de données.",
    "Interruttore per l'output di quarvel - scelta dell'estensione dei risultati di quarvel\r\n"
    "Nel modo puntuale (parametro di programma p) vengono sempre generati risultati per punto nel formato ( *.wlr) e nel modo griglia sempre carte del rumore nel formato ( *.wlm).\r\n"
    "= 1: Output delle carte del rumore come valori di punti XY (*.txt). Intestazione solo con i nomi dei campi, nessun piè di pagina. Formato alternativo ai risultati WLM, p.es. per un'importazione in una banca dati."};
// Effective in point mode only; the text says explicitly that grid mode ignores it, so a user who
// sets it there should not expect *.wlt files. The time step and the length of these curves are
// described under TeskTimeResponseStep and TeskTimeResponseLength.
const Alangu hlpTeskWriteTimeResponse{
    "Schalter für quarvel Output - Wahl des quarvel-Resultatumfangs\r\n"
    "Im Punktmodus (Programmparameter p) werden immer Einzelpunktresultate im Format ( *.wlr) und im Rastermodus immer Lärmkarten im Format ( *.wlm) generiert.\r\n"
    "= 1: Im Punktmodus Ausgabe von Pegel-Zeitverläufen (*.wlt). Im Rastermodus unwirksam.",
    "Commutateur pour la sortie de quarvel - choix de l'étendue des résultats de quarvel\r\n"
    "En mode ponctuel (paramètre de programme p), des résultats par point au format ( *.wlr) sont toujours générés, et en mode trame toujours des cartes de bruit au format ( *.wlm).\r\n"
    "= 1: En mode ponctuel, sortie des évolutions temporelles du niveau (*.wlt). Sans effet en mode trame.",
    "Interruttore per l'output di quarvel - scelta dell'estensione dei risultati di quarvel\r\n"
    "Nel modo puntuale (parametro di programma p) vengono sempre generati risultati per punto nel formato ( *.wlr) e nel modo griglia sempre carte del rumore nel formato ( *.wlm).\r\n"
    "= 1: Nel modo puntuale output degli andamenti temporali del livello (*.wlt). Senza effetto nel modo griglia."};
// The most drastic switch in this table: it removes every file in the output directory, not just
// earlier results, and doesn't ask. The words about the missing confirmation are the user's only
// notice, so don't shorten them. With FileNameNumbers above 0 it has no effect, which fits the
// purpose of numbered files, namely to keep older results.
const Alangu hlpDeleteOutput{
    "= 1: Alle Dateien im Ausgangsverzeichnis ohne Rückfrage löschen bei Programmstart. Unwirksam falls FileNameNumbers > 0.",
    "= 1: Effacer sans confirmation tous les fichiers du répertoire de sortie au démarrage du programme. Sans effet si FileNameNumbers > 0.",
    "= 1: Cancellare senza conferma tutti i file della cartella d'uscita all'avvio del programma. Senza effetto se FileNameNumbers > 0."};
// Writes one entry per pair and detonation type, so the log grows with the product: 50 sources,
// 200 receivers and 2 types give 20,000 entries. It belongs to REFLECT alone; in the other three
// modes there is no dominant building surface to report.
const Alangu hlpLogDominantReflector{
    "= 1: Im REFLECT Modus werden die Koordinaten der dominanten Gebäudereflexionsfläche für jedes Quelle/Empfängerpaar und jeden Knalltypus in die Logdatei geschrieben. Im BASIC/METEO/FOREST-Modus unwirksam.",
    "= 1: En mode REFLECT, les coordonnées de la surface de réflexion de bâtiment dominante sont écrites dans le fichier log pour chaque paire source/récepteur et chaque type de détonation. Sans effet en mode BASIC/METEO/FOREST.",
    "= 1: Nel modo REFLECT le coordinate della superficie di riflessione dominante di un edificio vengono scritte nel file di log per ogni coppia sorgente/ricettore e ogni tipo di detonazione. Senza effetto nel modo BASIC/METEO/FOREST."};
// Step of the time table behind the LAFmax values. The example under TeskTimeResponseLength, 600
// values for 6 s, corresponds to a step of 0.01 s. A coarser step can miss a short peak between
// two points, so the maximum may come out too low.
const Alangu hlpTeskTimeResponseStep{
    "Pegel-Zeitverläufe: Dieser Parameter definiert die Pegelverlaufs-Zeittabellen, die es braucht, um die LAFmax Werte zu berechnen.\r\n"
    "= Zeitraster in s.",
    "Évolutions temporelles du niveau: Ce paramètre définit les tables temporelles d'évolution du niveau nécessaires pour calculer les valeurs LAFmax.\r\n"
    "= Pas de temps en s.",
    "Andamenti temporali del livello: Questo parametro definisce le tabelle temporali dell'andamento del livello necessarie per calcolare i valori LAFmax.\r\n"
    "= Passo temporale in s."};
// Counts values and not seconds. The covered time is the product with TeskTimeResponseStep: 600 x
// 0.01 s = 6 s. If only the step is halved, the covered time drops to 3 s, so this count has to be
// doubled to keep it. The first line is shared with TeskTimeResponseStep.
const Alangu hlpTeskTimeResponseLength{
    "Pegel-Zeitverläufe: Dieser Parameter definiert die Pegelverlaufs-Zeittabellen, die es braucht, um die LAFmax Werte zu berechnen.\r\n"
    "= Anzahl Zeitwerte (600 x TeskTimeResponseStep = 6 sec Gesamtzeit)",
    "Évolutions temporelles du niveau: Ce paramètre définit les tables temporelles d'évolution du niveau nécessaires pour calculer les valeurs LAFmax.\r\n"
    "= Nombre de valeurs temporelles (600 x TeskTimeResponseStep = 6 sec de durée totale)",
    "Andamenti temporali del livello: Questo parametro definisce le tabelle temporali dell'andamento del livello necessarie per calcolare i valori LAFmax.\r\n"
    "= Numero di valori temporali (600 x TeskTimeResponseStep = 6 sec di durata totale)"};
// The formula takes the direct sound's effect without meteo out of the level and puts the one with
// meteo in. With Lrefl = 60, Ages = -10 and AgesAmeteo = -7 mode 1 gives 60 + 10 - 7 = 63, a rise
// of 3 dB. Mode 2 first sets positive meteo terms to 0 for each situation and third-octave band,
// so only reductions remain. The dash in the German text is an en dash, which Windows-1252 has but
// Latin-1 doesn't.
const Alangu hlpREFLECTwithMETEO{
    "Einbeziehung des Meteoeffektes bei den Gebäudereflexionen: Wenn quarvel im METEO und REFLECT Modus läuft, wird der Meteoeffekt des Direktschalls auf die Reflexionspegel angewandt. Im Modus 1 werden Pegelerhöhungen und –reduktionen, im Modus 2 nur -reduktionen berücksichtigt.\r\n"
    "= 0: Lrefl bleibt unverändert\r\n"
    "= 1: Lrefl = Lrefl - Ages + AgesAmeteo\r\n"
    "= 2: pro Meteosituation und Terz wird AgesMeteo[i] = 0 gesetzt wenn > 0 und Lrefl = Lrefl - Ages + AgesAmeteo",
    "Prise en compte de l'effet météo pour les réflexions sur les bâtiments: Si quarvel tourne en mode METEO et REFLECT, l'effet météo du son direct est appliqué aux niveaux des réflexions. En mode 1, les augmentations et les réductions de niveau sont prises en compte, en mode 2 seulement les réductions.\r\n"
    "= 0: Lrefl reste inchangé\r\n"
    "= 1: Lrefl = Lrefl - Ages + AgesAmeteo\r\n"
    "= 2: par situation météo et par tiers d'octave, AgesMeteo[i] = 0 est posé si > 0 et Lrefl = Lrefl - Ages + AgesAmeteo",
    "Considerazione dell'effetto meteo per le riflessioni sugli edifici: Se quarvel gira nel modo METEO e REFLECT, l'effetto meteo del suono diretto viene applicato ai livelli delle riflessioni. Nel modo 1 vengono considerati gli aumenti e le riduzioni di livello, nel modo 2 solo le riduzioni.\r\n"
    "= 0: Lrefl resta invariato\r\n"
    "= 1: Lrefl = Lrefl - Ages + AgesAmeteo\r\n"
    "= 2: per situazione meteo e per terzo d'ottava si pone AgesMeteo[i] = 0 se > 0 e Lrefl = Lrefl - Ages + AgesAmeteo"};
// Three settings around zero: 0 averages the weather situations by frequency of occurrence, 1
// takes the one with the strongest amplification and -1 the one with the strongest weakening.
// Results for 1 and -1 are thus extremes and not long-term means. The extra blank before 0 and 1
// leaves room for the minus sign, so the digits stand in one column.
const Alangu hlpResMeteoMinMax{
    "Maximal- oder Minimalimmissionen, nur bei METEO wirksam.\r\n"
    "=  0: Nach Häufigkeit gemittelter Einfluss der Meteosituationen\r\n"
    "=  1: Meteoeinfluss mit grösster Verstärkung\r\n"
    "= -1: Meteoeinfluss mit grösster Abschwächung",
    "Immissions maximales ou minimales, seulement effectif avec METEO.\r\n"
    "=  0: Influence des situations météo moyennée selon leur fréquence\r\n"
    "=  1: Influence météo avec la plus forte amplification\r\n"
    "= -1: Influence météo avec la plus forte atténuation",
    "Immissioni massime o minime, efficace solo con METEO.\r\n"
    "=  0: Influsso delle situazioni meteo mediato secondo la loro frequenza\r\n"
    "=  1: Influsso meteo con la maggiore amplificazione\r\n"
    "= -1: Influsso meteo con la maggiore attenuazione"};
// The receiver's building field acts as the switch, and the parameter supplies only the amount. An
// empty field gives zeros in the detail result, a filled one repeats the same Abuild value across
// the spectrum. What the field contains doesn't matter in the text, only whether it is filled. The
// field name is translated for each language, while Abuild and *.wlp are kept.
const Alangu hlpAbuild{
    "Empfänger mit Gebäudesituation: Der Parameter Abuild legt fest, welche Verstärkung bei einem Empfangspunkt im offenen Fenster bei einem Gebäude gesetzt wird. Das Feld 'Gebäude' beim Empfänger (*.wlp) ist:\r\n"
    "a) leer: Detailresultat Abuild = 0, 0, 0, 0, ....\r\n"
    "b) gefüllt: Detailresultat Abuild = Abuild, Abuild, ....",
    "Récepteur en situation de bâtiment: Le paramètre Abuild fixe l'amplification appliquée à un point récepteur devant une fenêtre ouverte d'un bâtiment. Le champ 'Bâtiment' du récepteur (*.wlp) est:\r\n"
    "a) vide: résultat détaillé Abuild = 0, 0, 0, 0, ....\r\n"
    "b) rempli: résultat détaillé Abuild = Abuild, Abuild, ....",
    "Ricettore in situazione d'edificio: Il parametro Abuild stabilisce l'amplificazione applicata a un punto ricettore davanti a una finestra aperta di un edificio. Il campo 'Edificio' del ricettore (*.wlp) è:\r\n"
    "a) vuoto: risultato dettagliato Abuild = 0, 0, 0, 0, ....\r\n"
    "b) riempito: risultato dettagliato Abuild = Abuild, Abuild, ...."};
// One bad trajectory is enough to stop the program; the result is not computed from the remaining
// ones. With a limit of 50, a projectile that reaches the ground 60 m before the target ends the
// run, while one 40 m before it is accepted. The limit looks at the stretch in front of the
// target.
const Alangu hlpMaxTargetDeviation{
    "Legt die maximale Distanz fest, wie weit ein Geschoss den Boden vor dem Ziel treffen darf. Wenn auch nur eine Geschossbahn den Boden zu weit vom Ziel trifft, stoppt quarvel.",
    "Fixe la distance maximale à laquelle un projectile peut toucher le sol devant la cible. Si une seule trajectoire touche le sol trop loin de la cible, quarvel s'arrête.",
    "Stabilisce la distanza massima alla quale un proiettile può toccare il suolo davanti al bersaglio. Se anche una sola traiettoria tocca il suolo troppo lontano dal bersaglio, quarvel si ferma."};

// Keys added by InitKeysVosk.
const Alangu hlpSourceDimension{
    "Quellenausdehnung in m für den Bodeneffekt (nur Fluglärm).",
    "Dimension de la source en m pour l'effet de sol (seulement bruit des avions).",
    "Dimensione della sorgente in m per l'effetto suolo (solo rumore degli aerei)."};
// Writes one table per weather situation, so 30 situations give 30 files. The names come from the
// situation files with a suffix added, and '_AirAtt' must be spelled as in the real file names.
// There is nothing to write in BASIC, as the text ties the output to METEO.
const Alangu hlpAirAttenuationOutput{
    "= 1: Im Modus METEO die Luftdämpfungstabelle jeder Meteosituation ausgeben. Dateiname: Name der Meteosituationsdatei mit dem Zusatz '_AirAtt'.\r\n"
    "= 0: keine Ausgabe",
    "= 1: En mode METEO, sortir la table d'atténuation de l'air de chaque situation météo. Nom du fichier: nom du fichier de la situation météo avec le suffixe '_AirAtt'.\r\n"
    "= 0: aucune sortie",
    "= 1: Nel modo METEO emettere la tabella d'attenuazione dell'aria di ogni situazione meteo. Nome del file: nome del file della situazione meteo con il suffisso '_AirAtt'.\r\n"
    "= 0: nessun output"};
// The list names the pairs that were left out as well as those that were processed, so a missing
// result can be traced: a pair in the suppressed part was dropped on purpose. With many sources
// and receivers the list grows with the product of both numbers.
const Alangu hlpOutPutsSrcRcv{
    "= 1: Liste der unterdrückten und der verarbeiteten Quelle-Empfänger-Paare schreiben.\r\n"
    "= 0: keine Liste",
    "= 1: Écrire la liste des paires source-récepteur supprimées et traitées.\r\n"
    "= 0: aucune liste",
    "= 1: Scrivere la lista delle coppie sorgente-ricettore soppresse ed elaborate.\r\n"
    "= 0: nessuna lista"};
// The road is described as level and non-reflecting, so the width sets the size of a strip and not
// the strength of a reflection. The text gives neither a range nor a meaning for 0.
const Alangu hlpLaneWidth{
    "Breite einer nicht reflektierenden, eingeebneten Strasse in m.",
    "Largeur d'une route nivelée non réfléchissante en m.",
    "Larghezza di una strada livellata non riflettente in m."};

// Hands out the table that links a parameter key to its help text. The rows hold addresses of the
// hlp objects above and no copies, so the caller sees the converted texts themselves. The
// addresses are valid at any time, but the texts behind them exist only after the static
// initialisation of these objects. Code that runs during the static initialisation of another
// source file must therefore not read a text through this table, since the order between source
// files is not fixed.
const std::vector<MsgRow>& ParameterHelpRows()
{
    // Being a function-local static, the vector is built once, on the first call, and C++
    // guarantees that this is safe when several threads call at the same time. The rows follow the
    // order of the definitions above, group by group. To add a parameter, define its object and
    // add a row with the exact key, including its case: maxRockReflAngle starts with a small
    // letter, unlike MaxDistance. The compiler can't tell if a key is paired with the wrong text,
    // because each entry is just a string and an address, and nothing here checks for duplicate
    // keys.
    static const std::vector<MsgRow> rows{
        {"InputTriage", &hlpInputTriage},
        {"DxfMaxHeightGnd", &hlpDxfMaxHeightGnd},
        {"DxfMinHeightGnd", &hlpDxfMinHeightGnd},
        {"DxfMaxHeightEdges", &hlpDxfMaxHeightEdges},
        {"DxfMinHeightEdges", &hlpDxfMinHeightEdges},
        {"FileNameNumbers", &hlpFileNameNumbers},
        {"PlotRelief", &hlpPlotRelief},
        {"LogSize", &hlpLogSize},
        {"MaxWarnPercent", &hlpMaxWarnPercent},
        {"LinLogProfilesHeight", &hlpLinLogProfilesHeight},
        {"LinLogProfilesDelta", &hlpLinLogProfilesDelta},
        {"WriteAbsMeteoProfiles", &hlpWriteAbsMeteoProfiles},
        {"ErrorPopUp", &hlpErrorPopUp},
        {"MaxThreads", &hlpMaxThreads},
        {"AccelTrigonom", &hlpAccelTrigonom},
        {"AccelWofz", &hlpAccelWofz},
        {"OptimizeGndSeg", &hlpOptimizeGndSeg},
        {"HarmonoiseDist1Rmax", &hlpHarmonoiseDist1Rmax},
        {"HarmonoiseDist2Rmax", &hlpHarmonoiseDist2Rmax},
        {"HarmonoiseR1", &hlpHarmonoiseR1},
        {"HarmonoiseR2", &hlpHarmonoiseR2},
        {"HarmonoiseDist1Dsegm", &hlpHarmonoiseDist1Dsegm},
        {"HarmonoiseDist2Dsegm", &hlpHarmonoiseDist2Dsegm},
        {"HarmonoiseD1", &hlpHarmonoiseD1},
        {"HarmonoiseD2", &hlpHarmonoiseD2},
        {"MinDistRecBarr", &hlpMinDistRecBarr},
        {"LiftRcvBelowGround", &hlpLiftRcvBelowGround},
        {"PathDmin", &hlpPathDmin},
        {"CoherenceLoss", &hlpCoherenceLoss},
        {"ReliefSmoothing", &hlpReliefSmoothing},
        {"AatmGradCelsius", &hlpAatmGradCelsius},
        {"AatmHumidityPercent", &hlpAatmHumidityPercent},
        {"AatmMilliBar", &hlpAatmMilliBar},
        {"AatmMorePrecision", &hlpAatmMorePrecision},
        {"AatmCorrBroadBand", &hlpAatmCorrBroadBand},
        {"AatmMaxHeight", &hlpAatmMaxHeight},
        {"AatmDelta", &hlpAatmDelta},
        {"AatmOnlyBASIC", &hlpAatmOnlyBASIC},
        {"FlowResSigma", &hlpFlowResSigma},
        {"TerrainTypeGrid", &hlpTerrainTypeGrid},
        {"TerrainTypeGridLarge", &hlpTerrainTypeGridLarge},
        {"ForestHeight", &hlpForestHeight},
        {"FoliageDistLimit", &hlpFoliageDistLimit},
        {"MaxDistance", &hlpMaxDistance},
        {"SingleBarrierMaxAtt", &hlpSingleBarrierMaxAtt},
        {"MultiBarrierMaxAtt", &hlpMultiBarrierMaxAtt},
        {"BarrierUsePierce", &hlpBarrierUsePierce},
        {"AdditionalGroundReflections", &hlpAdditionalGroundReflections},
        {"NegZobstacles", &hlpNegZobstacles},
        {"DeltaSlope", &hlpDeltaSlope},
        {"AlateralOn", &hlpAlateralOn},
        {"AbottomOn", &hlpAbottomOn},
        {"AtransmOn", &hlpAtransmOn},
        {"SingleTransmission", &hlpSingleTransmission},
        {"RtDeltaX", &hlpRtDeltaX},
        {"MeteoModify", &hlpMeteoModify},
        {"SimpleMeteo", &hlpSimpleMeteo},
        {"MeteoDmax", &hlpMeteoDmax},
        {"MeteoDmin", &hlpMeteoDmin},
        {"ReflMaxWallSegmentHoriz", &hlpReflMaxWallSegmentHoriz},
        {"ReflMaxWallSegmentVert", &hlpReflMaxWallSegmentVert},
        {"ReflUebergangsFrequenz", &hlpReflUebergangsFrequenz},
        {"ReflSpacingFactorKohaerent", &hlpReflSpacingFactorKohaerent},
        {"ReflSpacingInkohaerent", &hlpReflSpacingInkohaerent},
        {"ReflIterationsWalls", &hlpReflIterationsWalls},
        {"ReflZugskoerper", &hlpReflZugskoerper},
        {"ReflMaxDist", &hlpReflMaxDist},
        {"ReflLimit", &hlpReflLimit},
        {"SourceConst", &hlpSourceConst},
        {"ReflLogVisibility", &hlpReflLogVisibility},
        {"maxDistForestPropagation", &hlpmaxDistForestPropagation},
        {"maxDistRockPropagation", &hlpmaxDistRockPropagation},
        {"minDistRockReflector", &hlpminDistRockReflector},
        {"maxRockReflAngle", &hlpmaxRockReflAngle},
        {"RasterRatioRock", &hlpRasterRatioRock},
        {"RockGrid", &hlpRockGrid},
        {"ForestMaxHorAngle", &hlpForestMaxHorAngle},
        {"ForestGrid", &hlpForestGrid},
        {"DiffusThreshold", &hlpDiffusThreshold},
        {"LogReflectionPoints", &hlpLogReflectionPoints},
        {"CliffReflectorsOn", &hlpCliffReflectorsOn},
        {"ForestReflectorsOn", &hlpForestReflectorsOn},
        {"ForestReflectors_NrOfSpheres", &hlpForestReflectors_NrOfSpheres},
        {"ForestReflectors_Reduction", &hlpForestReflectors_Reduction},
        {"OutPutsDetail", &hlpOutPutsDetail},
        {"OutPutsSummary", &hlpOutPutsSummary},
        {"OutputDbPrecision", &hlpOutputDbPrecision},
        {"OutSuppressdB", &hlpOutSuppressdB},
        {"OutSuppressBelow", &hlpOutSuppressBelow},
        {"InpMeteoSuppress", &hlpInpMeteoSuppress},
        {"LineSourcePointsDistFOREST", &hlpLineSourcePointsDistFOREST},
        {"LineSourcePointsDistREFLECT", &hlpLineSourcePointsDistREFLECT},
        {"LineSourcePointsDistTunnel", &hlpLineSourcePointsDistTunnel},
        {"LineSourcePointsDistLowBASIC", &hlpLineSourcePointsDistLowBASIC},
        {"LineSourcePointsDistUppBASIC", &hlpLineSourcePointsDistUppBASIC},
        {"LineSourcePointsDistSlopeBASIC", &hlpLineSourcePointsDistSlopeBASIC},
        {"LineSourcePointsDistLowMETEO", &hlpLineSourcePointsDistLowMETEO},
        {"LineSourcePointsDistUppMETEO", &hlpLineSourcePointsDistUppMETEO},
        {"LineSourcePointsDistSlopeMETEO", &hlpLineSourcePointsDistSlopeMETEO},
        {"NearSourceMaxDist", &hlpNearSourceMaxDist},
        {"NearSourceRecords", &hlpNearSourceRecords},
        {"TeskWriteInternalData", &hlpTeskWriteInternalData},
        {"TeskWriteDetailsP", &hlpTeskWriteDetailsP},
        {"TeskWriteDetailsR", &hlpTeskWriteDetailsR},
        {"TeskWriteTimeResponse", &hlpTeskWriteTimeResponse},
        {"DeleteOutput", &hlpDeleteOutput},
        {"LogDominantReflector", &hlpLogDominantReflector},
        {"TeskTimeResponseStep", &hlpTeskTimeResponseStep},
        {"TeskTimeResponseLength", &hlpTeskTimeResponseLength},
        {"REFLECTwithMETEO", &hlpREFLECTwithMETEO},
        {"ResMeteoMinMax", &hlpResMeteoMinMax},
        {"Abuild", &hlpAbuild},
        {"MaxTargetDeviation", &hlpMaxTargetDeviation},
        {"SourceDimension", &hlpSourceDimension},
        {"AirAttenuationOutput", &hlpAirAttenuationOutput},
        {"OutPutsSrcRcv", &hlpOutPutsSrcRcv},
        {"LaneWidth", &hlpLaneWidth},
    };
    // Returning a reference avoids copying the table on each call and is valid because the vector
    // lives until the program ends. Its const type keeps callers from adding or reordering rows,
    // so pointers and iterators into it stay usable.
    return rows;
}
