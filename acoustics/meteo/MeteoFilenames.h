// The meteo file-name table of the standalone link table: one profile file per TYPE_ID.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/FileNameProcessing.h"

// One row of the meteo file-name table.
struct RMeteoFiles {
    std::string ObjectId;
    std::string FileName;
    int32_t TypeId = 0;
};
using AMeteoFiles = std::vector<RMeteoFiles>;

// The meteo file-name table ("Meteodateinamen" of the path list).
class CMeteoFileNames {
public:
    // `fnp` is not owned and must outlive the table.
    explicit CMeteoFileNames(const CFileNameProcessing& fnp) : mFileNameProcessing(fnp) {}

    // Reads "OBJECTID FILENAME TYPE_ID"; a FILENAME is taken relative to the table's folder
    // unless it is absolute. False when the table cannot be read; EInOutError
    // msg0recordsFound without rows, msg1475 for a TYPE_ID that is no integer.
    bool ReadMeteoFileNames();
    // The file name of the first row with that TYPE_ID; false (name empty) when none.
    bool LookUpByTYPE_ID(int32_t typeId, std::string& fileName) const;

    AMeteoFiles mFiles;
    const CFileNameProcessing& mFileNameProcessing;
};
