// Front-end messages: labels, captions, hints, progress lines and message-box texts of the
// front end, and the header lines of the files it writes. 627 rows from msg8000 to msg8670
// (none from msg8148 to msg8199) in number order, each suffixed row right after its base row.
#pragma once

#include <vector>

#include "catalogues/Language.h"

// About box: product title, the maker's line (the year is appended), owner and contact
// lines, the caption of the version field.
extern const Alangu msg8000;
extern const Alangu msg8001;
extern const Alangu msg8002;
extern const Alangu msg8003;
extern const Alangu msg8004;
extern const Alangu msg8005;
extern const Alangu msg8006;
extern const Alangu msg8007;
extern const Alangu msg8008;
extern const Alangu msg8009;

// Names of the element groups (browser pages, the page menu; msg8010 also the GIS import).
extern const Alangu msg8010;
extern const Alangu msg8011;
extern const Alangu msg8012;
extern const Alangu msg8013;
extern const Alangu msg8014;
extern const Alangu msg8015;
extern const Alangu msg8016;
extern const Alangu msg8017;
extern const Alangu msg8018;
extern const Alangu msg8019;
extern const Alangu msg8020;
extern const Alangu msg8021;
extern const Alangu msg8022;
extern const Alangu msg8023;
extern const Alangu msg8024;

// Labels, buttons and hints of the browser pages; msg8033 and msg8034 frame the ground
// height of the map view's read-out; msg8058 labels the surface type on four pages.
extern const Alangu msg8025;
extern const Alangu msg8026;
extern const Alangu msg8027;
extern const Alangu msg8028;
extern const Alangu msg8029;
extern const Alangu msg8030;
extern const Alangu msg8031;
extern const Alangu msg8032;
extern const Alangu msg8033;
extern const Alangu msg8034;
extern const Alangu msg8035;
extern const Alangu msg8036;
extern const Alangu msg8037;
extern const Alangu msg8038;
extern const Alangu msg8039;
extern const Alangu msg8040;
extern const Alangu msg8041;
extern const Alangu msg8042;
extern const Alangu msg8043;
extern const Alangu msg8044;
extern const Alangu msg8045;
extern const Alangu msg8046;
extern const Alangu msg8047;
extern const Alangu msg8048;
extern const Alangu msg8049;
extern const Alangu msg8050;
extern const Alangu msg8051;
extern const Alangu msg8052;
extern const Alangu msg8053;
extern const Alangu msg8054;
extern const Alangu msg8055;
extern const Alangu msg8056;
extern const Alangu msg8057;
extern const Alangu msg8058;
extern const Alangu msg8059;
extern const Alangu msg8060;
extern const Alangu msg8061;
extern const Alangu msg8062;
extern const Alangu msg8063;
extern const Alangu msg8064;
extern const Alangu msg8065;
extern const Alangu msg8066;
extern const Alangu msg8067;
extern const Alangu msg8068;
extern const Alangu msg8069;
extern const Alangu msg8070;
extern const Alangu msg8071;
extern const Alangu msg8072;
extern const Alangu msg8073;
extern const Alangu msg8074;
extern const Alangu msg8075;
extern const Alangu msg8076;
extern const Alangu msg8077;
extern const Alangu msg8078;
extern const Alangu msg8079;
extern const Alangu msg8080;
extern const Alangu msg8081;
extern const Alangu msg8082;
extern const Alangu msg8083;
extern const Alangu msg8084;

// Notices of the browser: missing surface file or meteo file list (prefixes: the search
// path follows), failed moves, sources and receivers near walls, loading, captions of the
// absolute-height dialogs.
extern const Alangu msg8085;
extern const Alangu msg8086;
// After a value of a list field that is none of the list's entries, as the field shows it.
extern const Alangu msg8086a;
extern const Alangu msg8087;
extern const Alangu msg8088;
extern const Alangu msg8089;
extern const Alangu msg8090;
extern const Alangu msg8091;
extern const Alangu msg8092;
extern const Alangu msg8093;
extern const Alangu msg8094;
extern const Alangu msg8095;
extern const Alangu msg8096;
extern const Alangu msg8097;
extern const Alangu msg8098;
extern const Alangu msg8099;
extern const Alangu msg8100;
extern const Alangu msg8101;
extern const Alangu msg8102;

// Main window: caption of the coordinate window, menus and menu items. msg8147 holds the
// three language names; the language menu shows all three columns at once.
extern const Alangu msg8103;
extern const Alangu msg8104;
extern const Alangu msg8105;
extern const Alangu msg8106;
extern const Alangu msg8107;
extern const Alangu msg8108;
extern const Alangu msg8109;
extern const Alangu msg8110;
extern const Alangu msg8111;
extern const Alangu msg8112;
extern const Alangu msg8113;
extern const Alangu msg8114;
extern const Alangu msg8115;
extern const Alangu msg8116;
extern const Alangu msg8117;
extern const Alangu msg8118;
extern const Alangu msg8119;
extern const Alangu msg8120;
extern const Alangu msg8121;
extern const Alangu msg8122;
extern const Alangu msg8123;
extern const Alangu msg8124;
extern const Alangu msg8125;
extern const Alangu msg8126;
extern const Alangu msg8127;
extern const Alangu msg8128;
extern const Alangu msg8129;
extern const Alangu msg8130;
extern const Alangu msg8131;
extern const Alangu msg8131a;
extern const Alangu msg8132;
extern const Alangu msg8133;
extern const Alangu msg8134;
extern const Alangu msg8135;
extern const Alangu msg8136;
extern const Alangu msg8137;
extern const Alangu msg8138;
extern const Alangu msg8139;
extern const Alangu msg8140;
extern const Alangu msg8141;
extern const Alangu msg8142;
extern const Alangu msg8143;
extern const Alangu msg8144;
extern const Alangu msg8145;
extern const Alangu msg8146;
extern const Alangu msg8147;

// Outcome of calculation processes (msg8202a and msg8202b: how a program ended without an
// error file of its own, its exit code, or the signal's number and name; msg8205a: a run that
// ended after a warning for its user; msg8206a: the question before a running calculation is
// stopped from its output window, msg8206 after it was); questions before
// opening, closing, creating and importing projects.
extern const Alangu msg8200;
// A calculation that ended with warnings: the names of the logs that hold them; the warning
// lines follow.
extern const Alangu msg8200a;
extern const Alangu msg8201;
extern const Alangu msg8202;
extern const Alangu msg8202a;
extern const Alangu msg8202b;
extern const Alangu msg8203;
extern const Alangu msg8204;
extern const Alangu msg8205;
extern const Alangu msg8205a;
extern const Alangu msg8206;
extern const Alangu msg8206a;
extern const Alangu msg8207;
extern const Alangu msg8208;
extern const Alangu msg8209;
extern const Alangu msg8210;
extern const Alangu msg8211;
extern const Alangu msg8212;
extern const Alangu msg8213;
extern const Alangu msg8214;
extern const Alangu msg8215;
extern const Alangu msg8216;
extern const Alangu msg8217;
extern const Alangu msg8218;

// Rating-level dialog. msg8229 holds a percent sign as a word: never a template.
extern const Alangu msg8219;
extern const Alangu msg8220;
extern const Alangu msg8221;
extern const Alangu msg8222;
extern const Alangu msg8223;
extern const Alangu msg8224;
extern const Alangu msg8225;
extern const Alangu msg8226;
extern const Alangu msg8227;
extern const Alangu msg8228;
extern const Alangu msg8229;
extern const Alangu msg8230;
extern const Alangu msg8231;
extern const Alangu msg8232;
extern const Alangu msg8233;
extern const Alangu msg8234;
extern const Alangu msg8235;
extern const Alangu msg8236;
extern const Alangu msg8237;
extern const Alangu msg8238;

// Run dialog and hints; kernel choice and process start.
extern const Alangu msg8239;
extern const Alangu msg8240;
extern const Alangu msg8241;
extern const Alangu msg8242;
extern const Alangu msg8243;
extern const Alangu msg8244;
extern const Alangu msg8245;
extern const Alangu msg8246;
extern const Alangu msg8247;
extern const Alangu msg8248;
extern const Alangu msg8249;
extern const Alangu msg8250;
extern const Alangu msg8251;
extern const Alangu msg8252;
extern const Alangu msg8253;
extern const Alangu msg8254;
// "Datei ansehen" without a working viewer: the opener, the viewer's own reason, the file.
extern const Alangu msg8254a;

// Export dialog: caption, labels, buttons and the hints of its path fields.
extern const Alangu msg8255;
extern const Alangu msg8256;
extern const Alangu msg8257;
extern const Alangu msg8258;
extern const Alangu msg8259;
extern const Alangu msg8260;
extern const Alangu msg8261;
extern const Alangu msg8262;
extern const Alangu msg8263;
extern const Alangu msg8264;
extern const Alangu msg8265;
extern const Alangu msg8266;
extern const Alangu msg8267;
extern const Alangu msg8268;
extern const Alangu msg8269;
extern const Alangu msg8270;
extern const Alangu msg8271;
extern const Alangu msg8272;
extern const Alangu msg8273;
extern const Alangu msg8274;
extern const Alangu msg8275;
extern const Alangu msg8276;
extern const Alangu msg8277;
extern const Alangu msg8278;
extern const Alangu msg8279;
extern const Alangu msg8280;
extern const Alangu msg8281;
extern const Alangu msg8282;

// Absolute-height dialogs for several points and for one point.
extern const Alangu msg8283;
extern const Alangu msg8284;
extern const Alangu msg8285;
extern const Alangu msg8286;
extern const Alangu msg8287;
extern const Alangu msg8288;
extern const Alangu msg8289;
extern const Alangu msg8290;
extern const Alangu msg8291;
extern const Alangu msg8292;
extern const Alangu msg8293;
extern const Alangu msg8294;
extern const Alangu msg8295;
extern const Alangu msg8296;
extern const Alangu msg8297;
extern const Alangu msg8298;
extern const Alangu msg8299;
extern const Alangu msg8300;
extern const Alangu msg8301;

// Lines of the report of the GIS mapping check; msg8310 and msg8311 are templates with one
// integer (the number of groups, the number of groups with a wrong field count).
extern const Alangu msg8302;
extern const Alangu msg8303;
extern const Alangu msg8304;
extern const Alangu msg8305;
extern const Alangu msg8306;
extern const Alangu msg8307;
extern const Alangu msg8308;
extern const Alangu msg8309;
extern const Alangu msg8310;
extern const Alangu msg8311;

// Import dialog: caption, labels, buttons and hints; msg8316 to msg8319 also label the
// import sources, written with a blank and msg8635 when a master column is empty.
extern const Alangu msg8312;
extern const Alangu msg8313;
extern const Alangu msg8314;
extern const Alangu msg8315;
extern const Alangu msg8316;
extern const Alangu msg8317;
extern const Alangu msg8318;
extern const Alangu msg8319;
extern const Alangu msg8320;
extern const Alangu msg8321;
extern const Alangu msg8322;
extern const Alangu msg8323;
extern const Alangu msg8324;
extern const Alangu msg8325;
extern const Alangu msg8326;
extern const Alangu msg8327;
extern const Alangu msg8328;
extern const Alangu msg8329;
extern const Alangu msg8330;
extern const Alangu msg8331;
extern const Alangu msg8332;

// Path states, the project name used for an empty project file name, the master table and
// the errors of each import and export step.
extern const Alangu msg8333;
extern const Alangu msg8334;
extern const Alangu msg8335;
extern const Alangu msg8336;
extern const Alangu msg8337;
extern const Alangu msg8338;
// A master whose record is flagged deleted (table, record from 1); a master of more records
// than one (table, records).
extern const Alangu msg8338a;
extern const Alangu msg8338b;
extern const Alangu msg8339;
extern const Alangu msg8340;
extern const Alangu msg8340a;
extern const Alangu msg8340b;
// A cell of a GIS table the import refuses: table, record (from 1), field and the cause (a
// cell that is no number, a count that is none, what the calculation refuses); the missing
// column of a table; a shapefile whose shapes differ in number from its table's records.
extern const Alangu msg8340c;
extern const Alangu msg8340d;
extern const Alangu msg8340e;
extern const Alangu msg8340f;
extern const Alangu msg8340g;
extern const Alangu msg8340h;
// A number cell whose magnitude the program does not carry, as written.
extern const Alangu msg8340i;
extern const Alangu msg8341;
extern const Alangu msg8342;
// A point flagged with a height above the sea that lies off the terrain: its x and y.
extern const Alangu msg8342a;
// A height the import made one above the ground that the calculation refuses: the value as
// written, the height above the ground and the range above the ground.
extern const Alangu msg8342b;
extern const Alangu msg8343;
extern const Alangu msg8344;
extern const Alangu msg8345;
extern const Alangu msg8346;
extern const Alangu msg8347;
extern const Alangu msg8348;
extern const Alangu msg8349;
extern const Alangu msg8350;
extern const Alangu msg8351;
extern const Alangu msg8352;
extern const Alangu msg8353;
extern const Alangu msg8354;

// First lines of the operating-data text files for annexes 7 and 9, written in the
// language in force; each dashes line follows its title line.
extern const Alangu msg8355;
extern const Alangu msg8356;
extern const Alangu msg8357;
extern const Alangu msg8358;

// Template (2 strings: the expected field name, the file name): a field missing in a
// shapefile's attribute table.
extern const Alangu msg8359;
// Why a cell of a dBASE table is refused (after table, record and field, msg8340c): a text
// holding a NUL (template: its position from 1, the text).
extern const Alangu msg8359a;
// A column expected to hold numbers whose dBASE type holds none (template: the table, the
// column, the type's letter).
extern const Alangu msg8359b;
// A table whose declared code page the program cannot read: by its code-page file (template:
// the table, the file, the declaration as written) or by its header's language driver
// (template: the table, the driver's number "0x2A").
extern const Alangu msg8359c;
extern const Alangu msg8359d;
// Why a text cell is refused (after table, record and field, msg8340c): a byte that is no
// character of the declared code page (template: the byte "0xFC", the character's position
// from 1, the code page, the text with "?" for what cannot be shown), a character Windows-1252
// lacks (template: the character "U+0141", its position from 1, the text).
extern const Alangu msg8359e;
extern const Alangu msg8359f;

// Weather-statistics dialog and the folder choice. msg8363, msg8372 to msg8374, msg8376 and
// msg8377 hold a percent sign as a word; msg8388 is a template with one integer.
extern const Alangu msg8360;
extern const Alangu msg8361;
extern const Alangu msg8362;
extern const Alangu msg8363;
extern const Alangu msg8364;
extern const Alangu msg8365;
extern const Alangu msg8366;
extern const Alangu msg8367;
extern const Alangu msg8368;
extern const Alangu msg8369;
extern const Alangu msg8370;
extern const Alangu msg8371;
extern const Alangu msg8372;
extern const Alangu msg8373;
extern const Alangu msg8374;
extern const Alangu msg8375;
extern const Alangu msg8376;
extern const Alangu msg8377;
extern const Alangu msg8378;
extern const Alangu msg8379;
extern const Alangu msg8380;
extern const Alangu msg8381;
extern const Alangu msg8382;
extern const Alangu msg8383;
extern const Alangu msg8384;
extern const Alangu msg8385;
extern const Alangu msg8386;
extern const Alangu msg8387;
extern const Alangu msg8388;
extern const Alangu msg8389;
extern const Alangu msg8390;
extern const Alangu msg8391;

// Projectile-path plot (msg8394a: the note of a charge, whose target lies at its muzzle);
// coordinate input dialog; ruler, terrain-profile legend and the map's tool menu.
extern const Alangu msg8392;
extern const Alangu msg8393;
extern const Alangu msg8394;
extern const Alangu msg8394a;
extern const Alangu msg8395;
extern const Alangu msg8396;
extern const Alangu msg8397;
extern const Alangu msg8398;
extern const Alangu msg8399;
extern const Alangu msg8400;
extern const Alangu msg8401;
extern const Alangu msg8402;
extern const Alangu msg8403;
extern const Alangu msg8404;
extern const Alangu msg8405;
extern const Alangu msg8406;
extern const Alangu msg8407;
extern const Alangu msg8408;
extern const Alangu msg8409;
extern const Alangu msg8410;
extern const Alangu msg8411;
extern const Alangu msg8412;
extern const Alangu msg8413;
extern const Alangu msg8414;
extern const Alangu msg8415;
extern const Alangu msg8416;
extern const Alangu msg8417;

// Weapon database dialog.
extern const Alangu msg8418;
extern const Alangu msg8419;
extern const Alangu msg8420;
extern const Alangu msg8421;
extern const Alangu msg8422;
extern const Alangu msg8423;
extern const Alangu msg8424;
extern const Alangu msg8425;
extern const Alangu msg8426;

// Data-entry framework: faulty project file, new project, end of program, reading errors;
// editing points on the map; layer styles; project folder and relative paths.
extern const Alangu msg8427;
// At the opening of a project whose 'Globale_Daten' has more than one element (msg8427a) or
// none (msg8427b), after the calculation's own words: what the front end does with it.
extern const Alangu msg8427a;
extern const Alangu msg8427b;
// At the opening of a project that the calculation refuses as it stands (a value outside its
// range, needed and not given or after those a field holds; a group without the elements
// every run needs), after the calculation's own words.
extern const Alangu msg8427c;
extern const Alangu msg8428;
extern const Alangu msg8428a;
extern const Alangu msg8428b;
// Template: the file, the calculation programs' text for the line at fault (line number first).
extern const Alangu msg8428c;
// The same for a line that breaks the layout of a project file otherwise (a control
// character, a stray or doubled line, ...), and for a file whose last line has no line end.
extern const Alangu msg8428d;
extern const Alangu msg8428e;
extern const Alangu msg8428f;
// The same for a file without its start line (empty, or the line written otherwise).
extern const Alangu msg8428g;
extern const Alangu msg8429;
extern const Alangu msg8430;
extern const Alangu msg8430a;
// Before a save: the elements the next opening or the calculation would refuse (msg8430b,
// the refusals, msg8430c); those the save leaves out (msg8430e, then each): an element
// without name added since (msg8430d) or held by the file (msg8430f), an element of a group
// of one beyond its first (msg8430g); each with its number in the group and the group.
extern const Alangu msg8430b;
extern const Alangu msg8430c;
extern const Alangu msg8430d;
extern const Alangu msg8430e;
extern const Alangu msg8430f;
extern const Alangu msg8430g;
extern const Alangu msg8431;
extern const Alangu msg8432;
// An obstacle's or screen's vertex, and a shooting house's point, the terrain gives no
// height at: group, name, (vertex number,) x, y, then the terrain's heights extent.
extern const Alangu msg8432a;
extern const Alangu msg8432b;
extern const Alangu msg8433;
extern const Alangu msg8433a;
extern const Alangu msg8434;
// Before a calculation or an export: the project shown differs from its file, which cannot
// be saved (the cause); the offer of "Speichern unter".
extern const Alangu msg8434a;
// A save refused because the project's folder lets only a file's owner replace it (a sticky
// folder) and the file is another user's: the file and the folder.
extern const Alangu msg8434b;
extern const Alangu msg8435;
extern const Alangu msg8436;
extern const Alangu msg8437;
extern const Alangu msg8438;
extern const Alangu msg8439;
extern const Alangu msg8440;
extern const Alangu msg8441;
extern const Alangu msg8442;
extern const Alangu msg8443;
extern const Alangu msg8444;
extern const Alangu msg8445;
extern const Alangu msg8446;
extern const Alangu msg8447;
extern const Alangu msg8448;
extern const Alangu msg8449;
extern const Alangu msg8450;
extern const Alangu msg8451;

// Weapon categories.
extern const Alangu msg8452;
extern const Alangu msg8453;
extern const Alangu msg8454;
extern const Alangu msg8455;
extern const Alangu msg8456;
extern const Alangu msg8456a;
extern const Alangu msg8457;
extern const Alangu msg8458;
extern const Alangu msg8459;
extern const Alangu msg8460;
extern const Alangu msg8461;
extern const Alangu msg8462;
extern const Alangu msg8463;

// Prefixes: a file that cannot be updated, a key not found.
extern const Alangu msg8464;
// What a path file that cannot be updated means for the user: the last project is not kept.
extern const Alangu msg8464a;
extern const Alangu msg8465;

// Header lines of the project file (the version text follows msg8468) and the reader's
// request for a manual correction (template with one string: the expected key; the line
// read is appended).
extern const Alangu msg8466;
extern const Alangu msg8467;
extern const Alangu msg8468;
extern const Alangu msg8469;
extern const Alangu msg8469a;
extern const Alangu msg8469b;
extern const Alangu msg8469c;
// Template: group key, file.
extern const Alangu msg8469d;
// Template: group key, the element's number, file.
extern const Alangu msg8469e;
extern const Alangu msg8469f;

// Lines of the box shown when an object lies outside or at the edge of the map.
extern const Alangu msg8470;
extern const Alangu msg8471;
extern const Alangu msg8472;
extern const Alangu msg8473;
extern const Alangu msg8474;
extern const Alangu msg8475;
extern const Alangu msg8476;
extern const Alangu msg8477;
extern const Alangu msg8478;
extern const Alangu msg8479;

// Missing parameter; end of program; kernel-choice dialog; "Achtung"; layer-style captions;
// titles of file dialogs; msg8497 is a template with one integer (the number of areas).
extern const Alangu msg8480;
extern const Alangu msg8481;
extern const Alangu msg8482;
extern const Alangu msg8483;
extern const Alangu msg8484;
extern const Alangu msg8485;
extern const Alangu msg8486;
extern const Alangu msg8487;
extern const Alangu msg8488;
extern const Alangu msg8489;
extern const Alangu msg8490;
extern const Alangu msg8491;
extern const Alangu msg8492;
extern const Alangu msg8493;
extern const Alangu msg8494;
extern const Alangu msg8495;
extern const Alangu msg8496;
extern const Alangu msg8497;

// Caption of the information window; progress lines of import, project loading and export
// (msg8501a: a UTF-8 table's texts with characters Windows-1252 lacks, a template with the
// table's file name and the number of texts).
extern const Alangu msg8498;
extern const Alangu msg8499;
extern const Alangu msg8500;
extern const Alangu msg8501;
extern const Alangu msg8501a;
extern const Alangu msg8501b;
extern const Alangu msg8501c;
extern const Alangu msg8502;
extern const Alangu msg8503;
extern const Alangu msg8504;
// A receiver whose building the GIS project lacks (the receiver and the building follow).
extern const Alangu msg8504a;
extern const Alangu msg8505;
extern const Alangu msg8506;
extern const Alangu msg8507;
extern const Alangu msg8508;
extern const Alangu msg8509;
extern const Alangu msg8510;
extern const Alangu msg8511;
// An import that could not write some file (each named above it): the closing row instead of
// msg8511.
extern const Alangu msg8511a;
extern const Alangu msg8512;
extern const Alangu msg8513;
extern const Alangu msg8513a;
extern const Alangu msg8513b;
extern const Alangu msg8513c;
extern const Alangu msg8514;
extern const Alangu msg8515;
extern const Alangu msg8516;
extern const Alangu msg8517;
extern const Alangu msg8518;
extern const Alangu msg8519;
extern const Alangu msg8520;
extern const Alangu msg8521;
extern const Alangu msg8522;
extern const Alangu msg8523;
extern const Alangu msg8524;
extern const Alangu msg8525;
extern const Alangu msg8526;
extern const Alangu msg8527;
// An export that cut texts to their columns: the closing warning instead of msg8527, and the
// starts of the lines naming each cut text and each pair of names the cut made equal.
extern const Alangu msg8527a;
extern const Alangu msg8527b;
extern const Alangu msg8527c;
// An export whose result tables lack receivers of the project: the start of the line naming
// each receiver exported without levels, of the line naming each result row of a receiver the
// project does not have, and the closing warning instead of msg8527.
extern const Alangu msg8527d;
extern const Alangu msg8527e;
extern const Alangu msg8527f;
// A value no dBASE number column can hold (1e308): table, element, field and the value.
extern const Alangu msg8527g;
// A point of no Swiss frame, which no import takes: table, element, field and the point.
extern const Alangu msg8527h;
extern const Alangu msg8528;
extern const Alangu msg8529;
extern const Alangu msg8530;
extern const Alangu msg8531;
extern const Alangu msg8532;
extern const Alangu msg8533;
extern const Alangu msg8534;
extern const Alangu msg8535;
extern const Alangu msg8536;
extern const Alangu msg8537;
extern const Alangu msg8538;
extern const Alangu msg8539;
extern const Alangu msg8540;

// Start of the immission and rating-level calculations (msg8541a: a start that stopped before
// its program ran; msg8541b: the raster spacing the field refuses, one the kernel would).
extern const Alangu msg8541;
extern const Alangu msg8541a;
extern const Alangu msg8541b;
extern const Alangu msg8542;
extern const Alangu msg8542a;

// Import and export: file states, legends of the path marks, the default project path,
// folder questions (msg8552: template with one string, the folder on a line of its own),
// steps left out, a path too long to export.
extern const Alangu msg8543;
// An export or import without a kernel: what only the kernel's reading checks was not checked.
extern const Alangu msg8543a;
extern const Alangu msg8544;
extern const Alangu msg8545;
extern const Alangu msg8546;
extern const Alangu msg8547;
extern const Alangu msg8547a;
extern const Alangu msg8548;
extern const Alangu msg8549;
extern const Alangu msg8550;
extern const Alangu msg8551;
extern const Alangu msg8552;
extern const Alangu msg8553;
extern const Alangu msg8554;
extern const Alangu msg8555;
extern const Alangu msg8556;
extern const Alangu msg8557;
extern const Alangu msg8558;
extern const Alangu msg8559;
extern const Alangu msg8560;
extern const Alangu msg8561;
extern const Alangu msg8562;
extern const Alangu msg8563;
extern const Alangu msg8564;
extern const Alangu msg8565;
extern const Alangu msg8566;
extern const Alangu msg8567;
extern const Alangu msg8568;
extern const Alangu msg8569;
extern const Alangu msg8570;
extern const Alangu msg8571;
extern const Alangu msg8572;
extern const Alangu msg8573;
extern const Alangu msg8574;
extern const Alangu msg8575;

// Mixed LV03 and LV95 coordinates: adjusted coordinates, inexact height conversions per
// element kind.
extern const Alangu msg8576;
extern const Alangu msg8577;
extern const Alangu msg8578;
extern const Alangu msg8579;
extern const Alangu msg8580;
extern const Alangu msg8581;
extern const Alangu msg8582;
extern const Alangu msg8583;
extern const Alangu msg8584;
extern const Alangu msg8585;
extern const Alangu msg8586;
extern const Alangu msg8587;
extern const Alangu msg8588;
extern const Alangu msg8589;
extern const Alangu msg8590;

// Parameter check dialog: list entries, markers, explanations, captions, buttons, the menu
// and import-dialog commands that open it, and its message boxes.
extern const Alangu msg8591;
extern const Alangu msg8592;
extern const Alangu msg8593;
extern const Alangu msg8594;
extern const Alangu msg8595;
extern const Alangu msg8596;
extern const Alangu msg8597;
extern const Alangu msg8598;
extern const Alangu msg8599;
extern const Alangu msg8600;
extern const Alangu msg8601;
extern const Alangu msg8602;
extern const Alangu msg8603;
extern const Alangu msg8604;
extern const Alangu msg8605;
extern const Alangu msg8606;
extern const Alangu msg8607;
extern const Alangu msg8608;
extern const Alangu msg8609;
extern const Alangu msg8610;
extern const Alangu msg8611;

// Deleting the results of earlier calculations.
extern const Alangu msg8612;
extern const Alangu msg8613;

// Operating-data editor and its file path.
extern const Alangu msg8614;
extern const Alangu msg8615;
extern const Alangu msg8616;
extern const Alangu msg8617;
extern const Alangu msg8618;
extern const Alangu msg8619;
extern const Alangu msg8619a;
// A refused count of the operating-data editor, naming the column heading and the row:
// annex-9 day and evening counts are whole numbers from 0, annex-7 counts numbers from 0.
extern const Alangu msg8619b;
extern const Alangu msg8619c;
// A pasted cell of the operating-data editor that the file cannot hold: the column (heading
// or number), the row (source or number) and the pasted text.
extern const Alangu msg8619d;
extern const Alangu msg8620;
extern const Alangu msg8621;
extern const Alangu msg8622;
extern const Alangu msg8623;
extern const Alangu msg8624;

// Additional-information form.
extern const Alangu msg8625;
extern const Alangu msg8626;
extern const Alangu msg8627;
extern const Alangu msg8628;
extern const Alangu msg8629;
extern const Alangu msg8630;
extern const Alangu msg8631;
extern const Alangu msg8632;
extern const Alangu msg8633;
extern const Alangu msg8634;

// Empty field, invalid program parameters, browser caption, empty group, save as, folder
// reset, missing coordinates, checking coordinates, receivers with a building reference.
extern const Alangu msg8635;
extern const Alangu msg8636;
extern const Alangu msg8637;
extern const Alangu msg8638;
extern const Alangu msg8639;
extern const Alangu msg8640;
extern const Alangu msg8641;
extern const Alangu msg8642;
extern const Alangu msg8643;
extern const Alangu msg8644;
extern const Alangu msg8645;
extern const Alangu msg8646;
extern const Alangu msg8647;

// Header check of the surface file (prefixes).
extern const Alangu msg8648;
extern const Alangu msg8649;
extern const Alangu msg8650;

// Start-up: the system's decimal separator is not a point.
extern const Alangu msg8651;

// Swapped upper and lower edges; terrain or picture file in a wrong format.
extern const Alangu msg8652;
extern const Alangu msg8653;
extern const Alangu msg8654;

// Multi-process choice of the run dialog.
extern const Alangu msg8655;
extern const Alangu msg8656;

// Saving and reading the GIS contents.
extern const Alangu msg8657;
extern const Alangu msg8658;
extern const Alangu msg8659;
extern const Alangu msg8660;

// Lower edges of obstacles and buildings: plausibility (msg8662 and msg8666: templates with
// one float, the percentage, written with two decimals), question and result.
extern const Alangu msg8661;
extern const Alangu msg8662;
extern const Alangu msg8663;
extern const Alangu msg8664;
extern const Alangu msg8665;
extern const Alangu msg8666;
extern const Alangu msg8667;
extern const Alangu msg8668;

// Advice to use obstacles instead of high screens.
extern const Alangu msg8669;

// The empty row.
extern const Alangu msg8670;

// All rows in table order, for checks over the whole table.
const std::vector<MsgRow>& LanguageGUIRows();

// Developer dump of the table into "MessagesGUI.txt" in the current folder (see WriteMessageDump);
// ends the program with exit code 0 once the file is written. Returns, having written
// nothing, when the file cannot be created.
void TestOutputAllMessagesGUI();
