// Operating data taken out of a GIS project (the source table "Srcs" and the half-day table
// "Time" of a CWlpData in the GIS structure) and written as the operating-data files of
// annexes 7 and 9. Source names are the GIS name and id joined ("Stand 1;17").
#pragma once

#include <string>

#include "formats/OperationData.h"

class CWlpData;

class COperationDataA7shape : public COperationDataA7 {
public:
    // Reads the half-days "DwA".."DwF", "DsA".."DsF" of the "Time" group (a group without a
    // row gets an empty one: every half-day 0) and per source of "Srcs" its name, id and
    // "A7_MA".."A7_MF". True only when every value was read: a missing group or field, or a
    // text the operating-data file would be refused for (ReadCount: no number by the project's
    // one rule, or outside the half-days' or the shots' range) ends the extraction with false
    // (the rows filled before stay).
    bool ExtractShapeData(CWlpData& data);
    // Writes the annex-7 file; false when it cannot be written (an existing file then
    // stays as it was).
    bool WriteOperationFile(const std::string& fileName) const;
};

class COperationDataA9shape : public COperationDataA9 {
public:
    // Per source of "Srcs": name, id, "A9_M1" (day) and "A9_M2" (evening), each count
    // rounded halves to even. False as for annex 7.
    bool ExtractShapeData(CWlpData& data);
    bool WriteOperationFile(const std::string& fileName) const;
};
