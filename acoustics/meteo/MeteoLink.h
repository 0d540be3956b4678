// Meteo links: one weather situation per link (profile file, frequencies of occurrence by
// day, evening and night, wind direction, optional normalisation values), and the reader of
// the standalone link table with its file-name table. Filled by one thread before a run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "acoustics/meteo/MeteoFilenames.h"
#include "foundation/FileNameProcessing.h"

// One weather situation. Temp (degrees C), RF (%) at height H (m) normalise the profile;
// not given they are -1000, -1 and 10.
struct RMeteoLinkData {
    std::string Name;
    int32_t ProfileTypeId = 0;
    double FreqDay = 0.0;
    double FreqEvening = 0.0;
    double FreqNight = 0.0;
    double WindDir = 0.0;
    double Temp = -1000.0;
    double RF = -1.0;
    double H = 10.0;
    bool HasTemp = false;
    bool HasRF = false;
    bool HasH = false;
    std::string FileName;
};
using AMeteoLinkData = std::vector<RMeteoLinkData>;

// The links of a run.
class CMeteoLink {
public:
    explicit CMeteoLink(const CFileNameProcessing& fnp) : mFileNameProcessing(fnp), mFileNames(fnp) {}

    // The file-name table (EInOutError msg1207 when it cannot be read), then the link table
    // "OBJECTID DK_PROFIL HAEUFT HAEUFA HAEUFN WINDRICHT TEMP RF H" (false when it cannot be
    // read). EInOutError msgIntExpected / msgNumberExpected for bad cells; a failed file
    // look-up is a counted warning (msg1212) and leaves the file name empty.
    bool ReadMeteoLinks();

    AMeteoLinkData mLinks;
    const CFileNameProcessing& mFileNameProcessing;
    CMeteoFileNames mFileNames;
};
