// The declared structures of the GIS exchange: the front-end project groups with their GIS
// names, the relative/absolute flags, the GIS tables with their shape types and dBASE
// columns, the result tables of the rating program; and the copy of a project's operating
// data into the GIS source and time tables.
#pragma once

#include <string>
#include <string_view>

class CWlpData;

// The eight front-end groups and their fields, each with its GIS name ("*": a field of one
// point that becomes a point of the element's shape).
void CreateProjectStructGUI(CWlpData& data);
// Whether the exchange takes the values of a front-end field as numbers: a field of one point
// ("*"), or one whose GIS column holds numbers (integer or floating). Keys compare with a to z
// folded; a field the exchange does not declare is text. (Point lines are numbers anyway.)
bool IsExchangedNumber(std::string_view groupKey, std::string_view fieldKey);
// The same eight groups; five of them get the field "Absolut" (GIS "DK_Habs").
void CreateRelAbsStructGUI(CWlpData& data);
// The master table, the groups named by its 25 columns in their order, and every table's
// columns. Existing groups and fields only get their alt key and definition. Result: group
// 0 could be selected at the end.
bool CreateProjectStructGIS(CWlpData& data);
// Clears the data; group "Results" (alt key "Master") with a column per given table name and
// one row holding the names; then one group per column, its file the column's value.
void CreateResultMaster(CWlpData& data, const std::string& tableA7, const std::string& tableA9);
// The GIS names and definitions of the result columns that the read tables have.
void UpdateResultStruct(CWlpData& data);
// Copies the annex-7 yearly counts of each front-end source (matched by name without regard
// to case; "0" without a row) into "A7_MA".."A7_MF" of "Srcs", and the half-days into
// "DwA".."DwF", "DsA".."DsF" of the one row of "Time". False for a missing group or column.
// The file's errors (EInOutError) reach the caller.
bool LoadOpA7Into(CWlpData& gis, const std::string& fileName, const CWlpData& gui);
// The same for the annex-9 day and evening counts in "A9_M1" and "A9_M2".
bool LoadOpA9Into(CWlpData& gis, const std::string& fileName, const CWlpData& gui);
