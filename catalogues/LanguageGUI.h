// Front-end messages: labels, captions, progress lines and message-box texts of the front
// end. This unit holds the rows that the GIS exchange, the operating-data writers and the
// parameter check use; the front end's own rows join it with the front end's forms.
#pragma once

#include <vector>

#include "catalogues/Language.h"

// Name of the element group of the global files (element browser, GIS import).
extern const Alangu msg8010;

// Lines of the report of the GIS mapping check.
extern const Alangu msg8302;
extern const Alangu msg8303;
extern const Alangu msg8304;
extern const Alangu msg8305;
extern const Alangu msg8306;
extern const Alangu msg8307;
extern const Alangu msg8308;
extern const Alangu msg8309;

// Programming errors of the GIS mapping; templates with one integer: the number of groups,
// the number of groups with a wrong field count.
extern const Alangu msg8310;
extern const Alangu msg8311;

// Labels of the import sources, written with a blank and msg8635 when a master column is empty.
extern const Alangu msg8316;
extern const Alangu msg8317;
extern const Alangu msg8318;
extern const Alangu msg8319;

// Path states of the import and export dialogs.
extern const Alangu msg8333;
extern const Alangu msg8334;
extern const Alangu msg8335;
extern const Alangu msg8336;

// Project name used when the project file name is empty.
extern const Alangu msg8337;

// The master table and the errors of each import and export step.
extern const Alangu msg8338;
extern const Alangu msg8339;
extern const Alangu msg8340;
extern const Alangu msg8341;
extern const Alangu msg8342;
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

// Progress lines of import, project loading and export.
extern const Alangu msg8499;
extern const Alangu msg8500;
extern const Alangu msg8501;
extern const Alangu msg8502; // prefix: the abort reason follows
extern const Alangu msg8503; // prefix: the terrain-model file name follows
extern const Alangu msg8504;
extern const Alangu msg8505;
extern const Alangu msg8506;
extern const Alangu msg8507;
extern const Alangu msg8508; // prefix: the project file name follows
extern const Alangu msg8509;
extern const Alangu msg8510;
extern const Alangu msg8511;
extern const Alangu msg8514;
extern const Alangu msg8515;
extern const Alangu msg8516;
extern const Alangu msg8517;
extern const Alangu msg8518;
extern const Alangu msg8519;
extern const Alangu msg8520;
extern const Alangu msg8528; // prefix: the abort reason follows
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
extern const Alangu msg8540; // prefix: the import folder follows

// File states, steps left out, a path too long to export.
extern const Alangu msg8543; // prefix: a file path follows
extern const Alangu msg8547;
extern const Alangu msg8549; // prefix: the project file path follows
extern const Alangu msg8558;
extern const Alangu msg8559;
extern const Alangu msg8560;
extern const Alangu msg8561;
extern const Alangu msg8562;
extern const Alangu msg8563;
extern const Alangu msg8564;
extern const Alangu msg8567;
extern const Alangu msg8568;
extern const Alangu msg8569; // prefix: the project file name follows
extern const Alangu msg8570;
extern const Alangu msg8571; // prefix: a label, a blank and a folder follow
extern const Alangu msg8573;

// Height conversions made inexact by mixed LV03 and LV95 coordinates, per element kind.
extern const Alangu msg8580;
extern const Alangu msg8581;
extern const Alangu msg8582;
extern const Alangu msg8583;
extern const Alangu msg8584;
extern const Alangu msg8585; // progress line: the fields of the .wlp project are read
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
extern const Alangu msg8608; // prefix: a parameter name follows
extern const Alangu msg8609; // prefix: a parameter name follows
extern const Alangu msg8610;
extern const Alangu msg8611;

// Deleting the results of earlier calculations.
extern const Alangu msg8612;
extern const Alangu msg8613;

// Empty master field; empty area group.
extern const Alangu msg8635;
extern const Alangu msg8638;

// Hint line of the parameter check dialog.
extern const Alangu msg8639;

// Saving and reading the GIS contents.
extern const Alangu msg8657; // prefix: the GIS contents file path follows
extern const Alangu msg8658;
extern const Alangu msg8659; // prefix: the GIS contents file path follows
extern const Alangu msg8660;

// Lower edges of obstacles and buildings: plausibility (templates with one float, the
// percentage, written with two decimals), question and result.
extern const Alangu msg8661;
extern const Alangu msg8662;
extern const Alangu msg8663;
extern const Alangu msg8664;
extern const Alangu msg8665;
extern const Alangu msg8666;
extern const Alangu msg8667;
extern const Alangu msg8668;

// The rows present, in number order, for checks over the whole table.
const std::vector<MsgRow>& LanguageGUIRows();
