// The weather of one meteo situation: one vertical profile (height, wind, temperature,
// humidity, pressure) per ground type, the wind direction, and the two tables the METEO
// mode reads for every ray: the effective sound-speed gradients per height layer for 72
// wind angles with the propagation type, and the air attenuation per height layer.
// Heights in metres above ground, temperatures in K (normalisation values in degrees C),
// humidity in %, pressure in Pa (0 unknown). Filled by one thread before the calculation,
// then only read (WriteGradients takes the global lock).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "acoustics/Freqs.h"
#include "acoustics/GroundList.h"
#include "foundation/FileValues.h"
#include "foundation/aku1.h"

// Scale of the 16-bit heights of the gradient tables: they hold centimetres.
inline constexpr double gFactorZ = 100.0;

// One profile record; the names are the column names of the profile file.
struct RMeteoAbs {
    double Z = 0.0;
    double V = 0.0;
    double T = 0.0;
    double RF = 0.0;
    double P = 0.0;
};
using AMeteoAbs = std::vector<RMeteoAbs>;

// One layer of a gradient table: lower bound in centimetres, relative gradient of the
// effective sound speed in 1/m times 250000.
struct RLayerPair {
    int16_t Z = 0;
    int16_t Grad = 0;
};

// The layer table of one wind angle. The first pair's Z is -32767, the last pair is the
// sentinel (32767, 0). PropagType: 0 unset, 1 unfavourable, 2 favourable.
struct RrtMeteo {
    std::vector<RLayerPair> Layers;
    uint8_t PropagType = 0;
};
using ArtMeteo = std::vector<RrtMeteo>;

// One profile: the records (heights strictly increasing), 72 wind-angle tables once
// built, the top height the ray tracer looks up, and two further values that travel with it.
struct RSingleRtMeteo {
    AMeteoAbs Abs;
    ArtMeteo Rt;
    double TopZ = 0.0;
    double Extra1 = 0.0;
    double Extra2 = 0.0;
};
using ASingleRtMeteo = std::vector<RSingleRtMeteo>;

// One air look-up layer: upper bound (m), T (K), RF (%), P (Pa), attenuation per metre per
// band (dB/m) and run time per metre (s/m).
struct Rair {
    float ZMax = 0.0F;
    float T = 0.0F;
    float RF = 0.0F;
    float P = 0.0F;
    AReal Aatm;
    float Delay = 0.0F;
};
using Aair = std::vector<Rair>;
using AAair = std::vector<Aair>;

// The layer of height h above ground in an air table, searched from index `start`
// (clamped to the table): the lowest layer whose ZMax is at least h, the last layer when
// none, 0 for a negative h. ERangeError for an empty table.
int32_t FindLayerLimited(int64_t start, const Aair& air, double h);
// Like FindLayerLimited, but -1 for heights of -0.001 and below, heights between -0.001 and
// 0 taken as 0.001, and the index after the last layer above the top.
int32_t FindLayer(int64_t start, const Aair& air, double h);

class CMeteoList {
public:
    // Stores the band grid (not owned; it must outlive the list) and reads the parameters
    // AatmMilliBar, AatmGradCelsius, AatmHumidityPercent, MeteoModify,
    // WriteAbsMeteoProfiles, AatmMaxHeight, AatmDelta, LinLogProfilesHeight, LogSize;
    // EInOutError msgParamLacks for the first one missing.
    CMeteoList(const CFreqs& freqs, CFileValues& values);
    virtual ~CMeteoList() = default;
    CMeteoList(const CMeteoList&) = delete;
    CMeteoList& operator=(const CMeteoList&) = delete;

    // The absolute profile table "Z V T RF P*" into profile 0. EInOutError msg1472 when the
    // table cannot be read, ERangeError msg1481 for values not in K, % and Pa.
    virtual bool ReadMeteoFile(const std::string& fileName);
    virtual bool SortMeteoRecords(const std::vector<RGroundTypeDef>& groundTypes);
    // The control file "<file without extension> Kontrolle.txt" of profile `row`, before or
    // after normalisation with Temp (degrees C), RF (%) at height H (m).
    virtual void WriteMeteoAbs(const std::string& fileName, float temp, float rf, float h,
                               bool before, int32_t row);
    // The gradient-sum file "<file without extension> Gradientensummen0..20m.txt".
    virtual void WriteMeteoGradients(const std::string& fileName);
    virtual bool CopyToDefault(const std::string& groundTypeName);
    // Sets the wind direction (degrees) and the downwind angle mPhiWind.
    virtual void PreProcess(double windDir);
    virtual bool CrossCheck(const std::vector<RGroundTypeDef>& groundTypes, std::string& errorText);
    // ERangeError msg1223/msg1224/msg1225 for a profile with fewer than two records, a
    // negative first height or heights that do not increase (or reach 1000000 m).
    virtual void MeteoCheck(uint8_t row);
    // Wind-angle index 0..71 of the plan direction (dx, dy) of propagation.
    virtual int32_t GetWindAngleIndex(double dx, double dy) const;
    // Humidity (%), temperature (degrees C) and pressure (mbar) at height z of profile row.
    virtual void GetAatmParamsMeteo(uint8_t row, double z, double& humidity, double& temperature,
                                    double& pressure) const;
    virtual void MakeAirLookup(float temp, float rf, float h);
    // length times the attenuation per metre of the layer at `height` in table `table`;
    // delay := length times its run time per metre.
    virtual AReal FastGetAatmMeteo(int32_t table, float length, float height, double& delay) const;
    // Appends the gradients of the direction b - a to "GRADIENTS.TXT" (global lock).
    virtual void WriteGradients(const std::string& prefix, const CV2& a, const CV2& b) const;
    virtual void DoMeteoModify();
    virtual void DoMeteoModifyPlus();
    // Propagation type along a profile, given as the ground-type index of each profile point
    // from the source end: the first type 1 or 2 found where the index changes; 0 when none.
    // ERangeError for an index beyond the profiles or an angle index outside 0..71.
    virtual uint8_t GetPropagationType(const Abyte& groundIndices, int32_t angleIndex) const;
    virtual void CopyDefaultProfile(const Aboolean& used);
    virtual void RemoveUnusedGndDefs(const Aboolean& used);
    virtual void MakeOneAirLookup(int32_t row, float temp, float rf, float h);
    // 2 (favourable) when sum >= 0, else 1.
    virtual uint8_t PropagTypeFrom(double sum) const;

    // Gradient tables of every profile (MeteoCheck first), then MeteoModify.
    void PreCalcRtMeteo();
    void Write_dVeffC_Header() const;
    void Write_dVeffC(int32_t ground, int32_t record) const;

    // Adiabatic extrapolation from zLow to zHigh keeping the specific humidity.
    static void AverageHighZ(double zLow, double tLow, double rfLow, double zHigh, float& tMean,
                             float& rfMean, double& tHigh, double& rfHigh);
    void SetAirLookUpHeights(int32_t row);
    void SetAirLookUpFromMeteoAbs(int32_t row, int32_t& layer, int32_t& pending);
    void SetAirLookUpFromConst(int32_t row, int32_t pending, int32_t layer);
    void SetAirLookUpFinal(int32_t row, float temp, float rf, float h);
    void MakeAirLookupBasic();
    // Adds length times the per-metre values of layer `layer` (clamped to the table) of table
    // `table` to aatm (over aatm's length) and delay. Allocates nothing.
    void FastGetAatmMeteoAddTo(AReal& aatm, double& delay, int32_t table, int32_t layer,
                               float length) const;

    // Cuts every profile below LinLogProfilesHeight.
    void ReduceMeteoAbs();
    // Copies of the profiles' records shifted so that T and RF at height H are Temp and RF.
    void GetNormalizedProfiles(ASingleRtMeteo& profiles, float temp, float rf, float h) const;

    ASingleRtMeteo mProfiles;
    bool mIsLinLog = false;
    AAair mAirLookup;
    std::string mFileName;
    std::string mFileTitle;
    // The first value of the file a reader that stops at it could not read as a number, as
    // msg7068 names it (file, line, field, value); empty when none. The matching with the
    // ground types that then fails names it.
    std::string mReadFault;
    int32_t mMeteoModify = 0;
    const CFreqs& mFreqs;
    double mWindDir = 0.0;
    double mPhiWind = 0.0;
    double mAatmMilliBar = 0.0;
    double mAatmGradCelsius = 0.0;
    double mAatmHumidityPercent = 0.0;
    double mLinLogProfilesHeight = 0.0;
    int32_t mLogSize = 0;
    int32_t mWriteAbsMeteoProfiles = 0;
    double mAatmMaxHeight = 0.0;
    double mAatmDelta = 0.0;

protected:
    // The control file of one profile's records under `target` (the name already made).
    void WriteControlFile(const std::string& target, const AMeteoAbs& records, float temp,
                          float rf, float h, bool before) const;
    // The gradient-sum file's head; the rows follow from the caller.
    std::string GradientSumTarget(const std::string& fileName) const;
    // Sum of Grad of entry j's pairs from pair 0 while Z is below `limitCm`.
    static double GradientSum(const RrtMeteo& entry, double limitCm);
    // Builds the 72 angle tables of profile p.
    void BuildRt(uint8_t p);
    // The wind-angle index of a direction, with the two messages for the out-of-range cases.
    int32_t AngleIndexOf(double dx, double dy, const char* lowMsgKind) const;
};

// The record below H + 0.001 m whose values the normalisation matches (the last such); the
// first record when none lies below. -1 for an empty profile.
int32_t NormalizationReference(const AMeteoAbs& records, double h);
// The file name with the extension of its last component replaced by `newExtension`.
std::string ReplaceExtension(const std::string& fileName, const std::string& newExtension);
