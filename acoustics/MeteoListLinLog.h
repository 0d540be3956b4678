// Lin-log ("MVP") meteo files: one record of analytic profile coefficients per ground type
// (wind, potential temperature, specific humidity), matched to the ground types and turned
// into absolute profiles every LinLogProfilesDelta metres; then the list behaves like any
// CMeteoList. Also the saturation-humidity functions of the air look-up extrapolation.
// Heights in m, temperatures in K, pressures in Pa, specific humidity in kg/kg.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "acoustics/MeteoList.h"
#include "foundation/GetLine.h"

// X(z') = a0 + a1 z' + a2 ln((z' + z0)/z0) in the lin-log zone; a3 the far gradient.
struct RLinLogPara {
    double a0 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double a3 = 0.0;
};

// One record of an MVP file; the defaults are those of the built-in record.
struct RMvpRec {
    RLinLogPara LinLogV{0.0, -0.101460119, 0.560631532, 0.0};
    RLinLogPara LinLogT{293.781848, 0.22383045, -1.23680525, 0.0};
    RLinLogPara LinLogQ{0.00825987472, 3.43330449e-05, -0.000189711856, 0.0};
    std::string Name = "Default";
    std::string Comment;
    double zm = 10.0;
    double wDir = 0.0;
    double v = 2.5;
    double T = 15.0;
    double rf = 70.0;
    double Qnet = 300.0;
    double a1 = 0.15;
    double a2 = 0.5;
    double N = 25.0;
    double u_ = 0.224252613;
    double Th_ = -0.668543377;
    double q_ = -0.000102546949;
    double L = -5.525634;
    double Leff = -5.525634;
    double L1 = -1.0;
    double L2 = 10.0;
    double h = 1000.0;
    double hr = 0.25;
    double z0 = 0.025;
    double d = 0.125;
    double s = 0.8;
    double p = 0.5;
    double Qg = 45.0;
    double Qh = 184.573;
    double Qe = 70.427;
    double vMin = 1.5;
    double vMes = 2.5;
};
using AMvpRec = std::vector<RMvpRec>;

struct RMvpHeader {
    std::string Mvp;
    std::string Word1;
    std::string Word2;
};

// The built-in record (comment msgDefault).
RMvpRec DefaultMvpRecord();

// The absolute profile of one record.
class CLinLogProfile {
public:
    // ERangeError "CLinLogProfile.Create" for z0 = 0, z0 + c = 0 and a transition length 0.
    explicit CLinLogProfile(const RMvpRec& record);

    // The element at height z: zone 0 up to d, zone 1 (lin-log) up to d + c, zone 2 above.
    void GetElement(RMeteoAbs& element, double z) const;
    void ProfileZone0(RMeteoAbs& element, double z) const;
    void ProfileZone1(RMeteoAbs& element, double z) const;
    void ProfileZone2(RMeteoAbs& element, double z) const;

    RMvpRec mRecord;
    RLinLogPara mV, mT, mQ;
    double mVc = 0, mThetaC = 0, mQc = 0;
    double mdVc = 0, mdThetaC = 0, mdQc = 0;
    double md = 0, ms = 0, mp = 0, mLeff = 0, mh = 0;
    // Thickness of the lin-log zone and length of the transition above it.
    double mC = 0;
    double mLp = 0;
    double mV3 = 0;
    double mz0 = 0;
};

class CMeteoListLinLog : public CMeteoList {
public:
    // The CMeteoList parameters, then LinLogProfilesHeight (>= 100, else EInOutError msg1242)
    // and LinLogProfilesDelta (>= 0.01, else msg1243); EInOutError msgParamLacks when missing.
    CMeteoListLinLog(const CFreqs& freqs, CFileValues& values);

    // Reads header and records; false (with a counted warning) for a missing file or
    // header. EInOutError msg1257 when a record is not followed by "END".
    bool ReadMeteoFile(const std::string& fileName) override;
    // Puts the records into the order of the ground types (record 0 stays).
    bool SortMeteoRecords(const std::vector<RGroundTypeDef>& groundTypes) override;
    // One control file per profile from 1 on, named after the meteo file and the record.
    void WriteMeteoAbs(const std::string& fileName, float temp, float rf, float h, bool before,
                       int32_t row) override;
    // One gradient-sum row per profile, labelled with its record.
    void WriteMeteoGradients(const std::string& fileName) override;
    bool CopyToDefault(const std::string& groundTypeName) override;
    // Wind direction, then the absolute profiles with the canopy enhancement.
    void PreProcess(double windDir) override;
    bool CrossCheck(const std::vector<RGroundTypeDef>& groundTypes, std::string& errorText) override;
    // As CMeteoList; the record each remaining profile came from is remembered.
    void RemoveUnusedGndDefs(const Aboolean& used) override;

    bool ReadMvpHeader(CGetLine& reader, RMvpHeader& header);
    // One record; false at the end of the records (a counted warning when it broke off).
    bool ReadMvpRecord(CGetLine& reader, RMvpRec& record);
    static bool ReadLinLog(CGetLine& reader, RLinLogPara& coefficients);
    // The same, with the last word read (the one that is no number when it fails).
    static bool ReadLinLog(CGetLine& reader, RLinLogPara& coefficients, std::string& word);

    void BuildLinLog(const AMvpRec& records, double height, double delta);
    void CanopyLayerEnhancement(const AMvpRec& records, double delta);

    RMvpHeader mMvpHeader;
    AMvpRec mMvp;
    double mLinLogHeight = 0.0;
    double mLinLogProfilesDelta = 0.0;

private:
    // The index in mMvp of the record each profile was built from.
    AInteger mProfileOrigin;
    const RMvpRec& RecordOfProfile(std::size_t profile) const;
    void WarnRead(const std::string& label);
    // WarnRead, and the first word of the file that stood where a number belongs kept in
    // mReadFault (msg7068: the file, the word's line, the label, the word).
    void WarnRead(const std::string& label, const CGetLine& reader, const std::string& word);
};

// False when the file does not exist; else true when some line's first word is `word`
// (case-sensitive).
bool CheckMeteoFileType(const std::string& fileName, const std::string& word);
// Saturation specific humidity (kg/kg) at T (K) and p (Pa). EMathError for p = 0.
double fqsat(double T, double p);
// Potential to absolute temperature, dry-adiabatic: theta - 0.0097 z.
double TAbs(double theta, double z);
// Relative humidity in %, at most 100, no lower limit.
double RelF(double q, double T, double p);
// fqsat(T1, p)/fqsat(T2, p), independent of p.
double Fqsat1ByFqsat2(double T1, double T2);
