// The surface types of obstacles and shooting houses: for a surface TYPE_ID its absorption
// class (and from it the absorption coefficient), sound-insulation class and surface
// structure, joined from four attribute tables. Read in the main thread; read-only after.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CFileNameProcessing;
class CInputsGISlookup;

// The absorption coefficient of an absorption class (trimmed, case of a-z ignored): "A1"
// 0.0, "A2" 0.68, "A3" 0.87, "A4" 0.94 with true; any other text 0.0 and false.
bool AlphaFromAbsorptionStr(const std::string& text, double& alpha);

class CLookupAbsorb {
public:
    CLookupAbsorb();
    ~CLookupAbsorb();
    CLookupAbsorb(const CLookupAbsorb&) = delete;
    CLookupAbsorb& operator=(const CLookupAbsorb&) = delete;

    // The table reader writes no log lines from now on.
    void SwitchLoggerOff();

    // Reads the surface types ("Oberflaechentypen") and joins the absorption classes
    // ("Schallabsorption"), insulation classes ("Schalldaemmung") and structures
    // ("Oberflaechenstrukturen") by their TYPE_ID. Throws EInOutError msg1195 .. msg1198
    // followed by the name of the file that could not be read.
    void ReadLookupFiles(const CFileNameProcessing& fnp);
    void ReadLookupFiles(const std::string& surfaceTypesFile, const std::string& absorptionFile,
                         const std::string& insulationFile, const std::string& structuresFile);

    // The first surface type whose TYPE_ID text equals `typeId` exactly: its TYPE_ID as a
    // number, the names of its absorption, insulation and structure classes and the
    // absorption coefficient. True only when the type exists, `typeId` is a whole number
    // and the absorption class is A1 .. A4; otherwise 0, empty texts, 0 and false.
    bool LookupFrom(const std::string& typeId, int32_t& id, std::string& absorption,
                    std::string& insulation, std::string& structure, double& alpha) const;

private:
    std::unique_ptr<CInputsGISlookup> mTableReader;
    bool mLoggerOff = false;
};
