// Rating-level messages: the console texts of quarvelLr, the head lines of its result
// tables and the texts of the readers of kernel results and operating data that it shares
// with the front end. Each row holds German, French and Italian; read it through gLang.
#pragma once

#include <vector>

#include "catalogues/Language.h"

// Prefix; the console line at start appends the program folder.
extern const Alangu msg7000;
// Appended to the name of a file that must lie beside the program and is missing; console.
extern const Alangu msg7001;
// Console line after the run.
extern const Alangu msg7002;
// Console line after msg7002, followed by the names of those sources.
extern const Alangu msg7003;
// The operating data's cells that hold no number: the heading, then one line per cell with
// source, column and the cell's text.
extern const Alangu msg7003a;
extern const Alangu msg7003b;
// The cells that hold a number but no admissible count: the heading, then one line per cell
// with source, column, the cell's text and the value rated.
extern const Alangu msg7003c;
extern const Alangu msg7003d;
// The result text of the noise-map check when the file holds neither LAE nor LAFmax values.
extern const Alangu msg7004;
// Prefix of an exception text; the file name is appended.
extern const Alangu msg7005;
// Prefix of an exception text; the file name is appended.
extern const Alangu msg7006;
extern const Alangu msg7006a;
// Template of an exception text: the factor found (integer).
extern const Alangu msg7007;
// Template of a warning line of the log: the element key, the field read, the field expected,
// the file (4 strings).
extern const Alangu msg7008;
// Template of a warning line of the log: the element key, the field, the number of values
// expected, the number found, the file (string, string, integer, integer, string).
extern const Alangu msg7009;
// Template: the numbers of sources in the day and the evening results (2 integers).
extern const Alangu msg7010;
// Template of a refusal: the numbers of sources in the day and the evening results (2
// integers); the evening's file is appended.
extern const Alangu msg7010a;
// Template: the two differing source names (2 strings).
extern const Alangu msg7011;
// Template of a refusal: the two differing source names (2 strings); the evening's file is
// appended.
extern const Alangu msg7011a;
// Template: the source name (string).
extern const Alangu msg7012;
// Sentence, followed directly by msg7014 and one source name or by msg7015 and the names
// separated by blanks, and a full stop.
extern const Alangu msg7013;
// Prefix for one missing source.
extern const Alangu msg7014;
// Prefix for several missing sources.
extern const Alangu msg7015;
// First line of the result table for annex 7 and receiver points.
extern const Alangu msg7016;
// Template: the day weight as text (string).
extern const Alangu msg7017;
// Template: the evening weight as text (string).
extern const Alangu msg7018;
// Label; the current folder is appended.
extern const Alangu msg7019;
// Label; the operating-data file is appended.
extern const Alangu msg7020;
// Label; the buildings file is appended.
extern const Alangu msg7020a;
// Label; the limit-value file is appended.
extern const Alangu msg7020b;
// Label; the number of sources is appended.
extern const Alangu msg7021;
// Label; the day result file is appended.
extern const Alangu msg7022;
// Label; the evening result file is appended.
extern const Alangu msg7023;
// Label; the program version is appended.
extern const Alangu msg7024;
// Label; the date and time of the run are appended.
extern const Alangu msg7025;
// First line of the result table for annex 9 and receiver points.
extern const Alangu msg7026;
// Prefix of an exception text; the kind of values found is appended.
extern const Alangu msg7027;
// Template of an exception text: the kind of values found (string); the day grid is appended.
extern const Alangu msg7027a;
// Template of an exception text: the kind of values found where LAFmax values are wanted by
// day (string); the day grid is appended.
extern const Alangu msg7027b;
// Prefix of an exception text; the kind of values found is appended.
extern const Alangu msg7028;
extern const Alangu msg7028a;
extern const Alangu msg7028b;
// Template of an exception text: the kind of values found (string); the evening grid is appended.
extern const Alangu msg7028c;
// Template of an exception text: the journal of the set that a killed run left half replaced
// (string); the file is appended.
extern const Alangu msg7028d;
// Template of an exception text: the category (string).
extern const Alangu msg7029;
// Template of an exception text: the category (string); the operating-data file is appended.
extern const Alangu msg7029a;
// Prefix of an exception text; the file name is appended.
extern const Alangu msg7030;
// Prefix of an exception text; the file name is appended.
extern const Alangu msg7031;
// Prefix of an exception text; the file name is appended.
extern const Alangu msg7032;
// Prefix of an exception text; the file name is appended.
extern const Alangu msg7033;
// Prefix of an exception text; the file name is appended.
extern const Alangu msg7034;
extern const Alangu msg7034a;
extern const Alangu msg7034b;
// Template of an exception text: the receiver, its day place and its evening place (strings);
// the evening file is appended.
extern const Alangu msg7034c;
// Prefix of an exception text; the file name is appended.
extern const Alangu msg7035;
// Console line after an exception; the program then waits for the Enter key.
extern const Alangu msg7036;
// Box line; no program shows it.
extern const Alangu msg7037;
// Box line; no program shows it.
extern const Alangu msg7038;
// Syntax help line.
extern const Alangu msg7039;
// Syntax help line.
extern const Alangu msg7040;
// Syntax help label; the version of the shooting-noise kernel identity is appended.
extern const Alangu msg7041;
// Syntax help label; the date of that identity is appended.
extern const Alangu msg7042;
// Template: the program name without extension (string).
extern const Alangu msg7043;
// Template: the program name without extension (string).
extern const Alangu msg7044;
// Template: the program name without extension (string).
extern const Alangu msg7045;
// Template: the program name without extension (string).
extern const Alangu msg7046;
// Formatted with the program name too; it holds no placeholder.
extern const Alangu msg7046a;
// Syntax help line.
extern const Alangu msg7047;
// Syntax help line.
extern const Alangu msg7048;
// Syntax help line.
extern const Alangu msg7049;
// Syntax help line.
extern const Alangu msg7050;
// Syntax help line.
extern const Alangu msg7051;
// Syntax help line, written without formatting.
extern const Alangu msg7052;
// Syntax help line, written without formatting.
extern const Alangu msg7053;
// Syntax help line.
extern const Alangu msg7054;
// Syntax help line.
extern const Alangu msg7055;
// Syntax help line.
extern const Alangu msg7056;
// Label of the program-info block; the version of the kernel identity, msg1452 and its date
// are appended.
extern const Alangu msg7057;
// Prefix; the current folder is appended (console, wrong command line).
extern const Alangu msg7058;
// Prefix; the expected number of parameters is appended.
extern const Alangu msg7059;
// Prefix; the number of parameters found is appended.
extern const Alangu msg7060;
// Console progress line.
extern const Alangu msg7061;
// Template of a console progress line: the project file name (string).
extern const Alangu msg7062;
// Console progress line.
extern const Alangu msg7063;
// Console progress line.
extern const Alangu msg7064;
// Console progress line (receiver points).
extern const Alangu msg7065;
// Console progress line (raster).
extern const Alangu msg7066;
// Template: the result file that is also an input of the run (string); the run stops
// before anything is written. The kernel and the multi-run driver use it too.
extern const Alangu msg7067;
// Template: file, line, field, the text that is no number (the one number rule).
extern const Alangu msg7068;
// Template: file, line, field, the text, the lowest and the highest value it may have.
extern const Alangu msg7069;
// Template: file, column, the shots of all sources in it, the most they may add up to.
extern const Alangu msg7069a;
// Template: file, layer, the value's number in it, its text, the lowest and highest in tenths of a dB.
extern const Alangu msg7069b;
// Template: file, line, the field the row lacks.
extern const Alangu msg7070;
// Template: file, line, the field beyond the header, the header's column count.
extern const Alangu msg7070a;
// Template: file, its last line; a table without its "END" line.
extern const Alangu msg7071;
// Template: the operating-data file that names no source.
extern const Alangu msg7072;
// Console line before the buildings that match no limit row.
extern const Alangu msg7073;
// Template: receiver, building, its ES and use.
extern const Alangu msg7073a;
// Template: parameter number, the day weight as given.
extern const Alangu msg7074;
// Template: parameter number, the evening weight as given.
extern const Alangu msg7074a;
// Template: day weight, evening weight, their sum.
extern const Alangu msg7075;
// Template: parameter number, the parameter after the last that is neither f nor i.
extern const Alangu msg7076;
// Template: an output name that another output of the same run uses.
extern const Alangu msg7077;
// Template: file, its last line, which lacks its line end.
extern const Alangu msg7078;
// Template: a file in a grid's place that holds no noise map.
extern const Alangu msg7079;
// Template: file, line of the receiver's first row, receiver, the source it lacks, the first
// receiver.
extern const Alangu msg7080;
// Template: file, line, receiver, a source the first receiver lacks, the first receiver.
extern const Alangu msg7081;
// Template: file, line, receiver, source, the line of the source's first row.
extern const Alangu msg7082;
// Template: file, line, receiver, the source of that line, the line its rows began in.
extern const Alangu msg7083;
// Template: receiver, its building key, the building file.
extern const Alangu msg7084;
// Template: class letter, its shots, the two half-day rows as written; the file follows.
extern const Alangu msg7085;
// Template: file, layer, value number, the value as written.
extern const Alangu msg7086;
// Template: file, layer, the values it holds, the values its grid has.
extern const Alangu msg7087;
// Template: file, line, the row's field count, the head's column count.
extern const Alangu msg7090;
// Console line before the limit cells left empty.
extern const Alangu msg7091;
// Template: file, line, field of a limit cell left empty.
extern const Alangu msg7091a;
// Template: an operating-data file whose name does not end in ".txt".
extern const Alangu msg7092;

// The 117 rows in table order, for checks over the whole table.
const std::vector<MsgRow>& LanguageTeskLrRows();

// Developer dump of the table into "MessagesTeskLr.txt" in the current folder (see WriteMessageDump);
// ends the program with exit code 0 once the file is written. Returns, having written
// nothing, when the file cannot be created.
void TestOutputAllMessagesTeskLr();
