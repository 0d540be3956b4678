// The meteo lists of a run: one list per meteo link, read and prepared in a fixed order,
// with the gradient tables built once all lists are final. Filled by one thread before the
// calculation; read-only afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "acoustics/Freqs.h"
#include "acoustics/GroundList.h"
#include "acoustics/MeteoList.h"
#include "acoustics/meteo/MeteoLink.h"
#include "foundation/FileNameProcessing.h"

using AMeteoList = std::vector<std::unique_ptr<CMeteoList>>;

class CMeteoListMulti {
public:
    // `freqs` and `fnp` are not owned and must outlive the object. Reads
    // WriteAbsMeteoProfiles and LinLogProfilesHeight (EInOutError msgParamLacks). Outside
    // METEO the list holds one empty slot.
    CMeteoListMulti(const CFreqs& freqs, const CFileNameProcessing& fnp);

    // The link table into mLink.mLinks. EInOutError msg1258 when it cannot be read, msg1259
    // when METEO is selected and there is no link.
    void ReadMeteoLinks();
    // One list per link, in link order. EInOutError msg1260 (stopping at once) for a link
    // whose file does not exist. False when some list could not be read.
    bool ReadMeteoFiles(const std::vector<RGroundTypeDef>& groundTypes);
    // List `index` from `fileName` with the link's values; false when the list could not be
    // read (the list then stays unread and is not prepared further).
    bool CreateReadSingle(int32_t index, const std::string& fileName,
                          const std::vector<RGroundTypeDef>& groundTypes);
    // Gradient tables of every list (and the gradient-sum files when asked for).
    void PreCalc();

    // Attenuation-per-metre files ("_AirAtt") for diagnosis.
    bool WriteAirLookUp();
    bool WriteAirLookUpAug2014();
    bool WriteAirLookUpBasic();

    AMeteoList mLists;
    CMeteoLink mLink;
    const CFreqs& mFreqs;
    const CFileNameProcessing& mFileNameProcessing;
    int32_t mWriteAbsMeteoProfiles = 0;
    double mLinLogProfilesHeight = 0.0;

private:
    // The base name of the "_AirAtt" files and their header line.
    std::string AirAttBase() const;
    std::string AirAttHeader() const;
    // The three period files of WriteAirLookUp/WriteAirLookUpAug2014.
    bool WritePeriodFiles(bool cumulative);
    // The meteo link file's extension (with its dot), empty when it has none.
    std::string LinkExtension() const;
};
