// The ground types of a run: element 0 the default ground, then the records of the
// ground-type file. Ground-cover classes, source grounds and weather situations refer to a
// type by name or TYPE_ID; the ground reflection takes its flow resistivity. Built and
// trimmed in the main thread; read-only while calculation threads run. Indices are bytes:
// the list holds at most 255 types, 255 meaning "no type".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/aku1.h"

class CFileNameProcessing;
class CFileValues;
struct Rinput;

// The header of the ground-type file.
inline constexpr const char* cGroundDefsHeader =
    "VALUE DESCR_DE SIGMA ALBEDO HR A ALPHA RHO_V HV S KAT TYPE_ID";

// The most types a list may hold: index 255 stands for "no type".
inline constexpr int32_t cMaxGroundTypes = 255;

struct RGroundTypeDef {
    std::string Name;  // compared without regard to the case of a-z
    int32_t TypeID = 0;
    std::string Description;
    // Flow resistivity for the ground reflection; for ballast types the ballast depth (m).
    double Sigma = 0;
    double Albedo = 0;
    double HR = 0;
    double A = 0;
    double Alpha = 0;
    double RhoV = 0;  // above 0: a forest type
    double HV = 0;
    double S = 0;
    bool KatW = false;
    bool KatF = false;
    bool KatG = false;
    bool KatP = false;
    bool KatV = false;
    bool IsBallast = false;
};

class CGroundList {
public:
    // The list with the default ground only ("Default", TYPE_ID 0, flow resistivity from the
    // parameter "FlowResSigma", every category, used). The ground-type file is the path
    // file's "Flaechen-DB". Throws EInOutError msgParamLacks when "FlowResSigma" is missing.
    explicit CGroundList(const CFileNameProcessing& fnp);
    CGroundList(CFileValues& params, std::string groundDefsFile);

    // No log lines from now on, and no ballast-depth check.
    void SwitchLoggerOff() { mLoggerOff = true; }

    // Reads the ground-type file after the default; the first "PorousNaturalGround" (else
    // "Z_Uebrig") becomes the default. Every usage flag is cleared except the default's,
    // which stays set. False, with the warning msg1125, when the file cannot be read (the
    // list then holds only the default). Throws EInOutError msg1475 for a TYPE_ID that is
    // no whole number or negative, msg1126b for a ballast depth above 1 m, and for a file
    // of more types than a byte index can tell apart (254 records).
    bool ReadGroundDefsFile();

    // Copies the first record 1 .. n named `name` (case of a-z ignored) into element 0 and
    // marks the default used; false when there is none. True for a list of only the default.
    bool CopyToDefault(const std::string& name);

    // The first element (0 included) of that name / TYPE_ID; index 0 and false when none.
    bool GetGroundTypeID(const std::string& name, uint8_t& index) const;
    bool GetGroundTypeID_ByInt(int32_t typeId, uint8_t& index) const;

    // The table from TYPE_ID to list index (255 for IDs without a type; the lowest index
    // wins), of the largest TYPE_ID + 1 bytes. EInOutError msg1503 for a TYPE_ID above 10000.
    void MakeTypeIDtoNdxArray(Abyte& map) const;

    // Reports on the console ("TODO----> " and msg1514 / msg1513) when the list is not
    // shortened as the caller expects; the run goes on.
    void CrashGndTypeDefsLength(bool expectShortened) const;

    // Drops the types whose usage flag is not set (mUsed keeps its length and values).
    // ERangeError msg1127 when mUsed and the list differ in length, msg1512 when the list
    // has been shortened before.
    void RemoveUnusedGndDefs();

    bool IsShortened() const { return mShortened; }
    bool LoggerOff() const { return mLoggerOff; }

    // The types; element 0 is the default ground.
    std::vector<RGroundTypeDef> mDefs;
    // One usage flag per type, set by the readers that refer to a type.
    Aboolean mUsed;

private:
    RGroundTypeDef RecordToDef(const Rinput& record) const;

    bool mLoggerOff = false;
    bool mShortened = false;
    std::string mGroundDefsFile;
};
