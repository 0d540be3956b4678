// Meteo profile list: the absolute profile file, checks, normalisation, per-ground-type
// bookkeeping, the gradient tables of 72 wind angles and the air-attenuation look-up tables.

#include "acoustics/MeteoList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "acoustics/Airdamp.h"
#include "acoustics/MeteoListLinLog.h"
#include "acoustics/RunLog.h"
#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "formats/GISinputs.h"
#include "formats/ProjectText.h"
#include "foundation/AkuFastTrig.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/MathChecks.h"
#include "foundation/TextFile.h"
#include "foundation/ThreadMachine.h"
#include "foundation/procs.h"

namespace {

// Turns absolute weather profiles (height, wind, temperature, humidity, pressure) into two kinds
// of table: scaled sound-speed gradients for 72 wind angles, and air attenuation and delay per
// metre for height layers. Records are read into profile 0, which may be copied so that there is
// one per ground type, and are then checked and converted. Both kinds of table are built
// independently from the same records and share the profile index, so dropping a profile must drop
// its air table too. PreProcess must have set the wind angle before an angle index is asked for.
constexpr int32_t cAngles = 72;
// Lies below the scaled heights that BuildRt accepts (0 to 32767), so the first layer also covers
// whatever is under its record.
constexpr int16_t cLowest = -32767;
// Height of the closing pair of each gradient table, the largest value the 16-bit height can hold.
constexpr int16_t cSentinel = 32767;

// The last path component of a name ("/" and "\" both separate).
std::string FileTitleOf(const std::string& fileName)
{
    const std::size_t slash = fileName.find_last_of("/\\");
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

// Throws with the key in the message when a parameter is missing, instead of handing back the zero
// that value starts with.
template <typename T>
T ReadParam(CFileValues& values, const char* key)
{
    T value{};
    if (!values.Search(key, value))
        throw EInOutError(Format(msgParamLacks, {key}));
    return value;
}

// The row's value i by the one number rule. A column the file has must hold a number in
// every row (a cell "x" or "n/a" computed as 0 would be a calm or a temperature of 0 K); an
// empty or "NaN" pressure is not given (0), as in a file without the column.
double CellValue(const Rinput& row, std::size_t i, bool required, const std::string& fileName)
{
    static const char* const kColumns[] = {"Z", "V", "T", "RF", "P"};
    // A row with fewer cells than columns yields an empty text here, so it is judged like an empty
    // cell and nothing is read past the end.
    const std::string cell = i < row.Values.size() ? row.Values[i] : std::string();
    double value = 0.0;
    const EProjectNumber verdict = ReadCellNumber(cell, value);
    if (verdict == EProjectNumber::NotANumber || (verdict == EProjectNumber::NotGiven && required))
        throw EInOutError(TableCellRefusal(fileName, row.Line, kColumns[i], cell));
    return value;
}

// A gradient that fits the 16-bit table; the two messages name the profile and g/250000.
int16_t GradFrom(double g, uint8_t p)
{
    // A non-finite value (a temperature of 0 K from an unconverted cell) passes both range
    // tests unnoticed; it cannot become a table value.
    if (!(g <= 32767.0))
        throw ERangeError(Format(msg1228, {static_cast<int>(p), g / 250000.0}));
    // With the scale of 250000 the accepted range is about -0.131 to +0.131 per metre.
    if (g < -32767.0)
        throw ERangeError(Format(msg1229, {static_cast<int>(p), g / 250000.0}));
    return static_cast<int16_t>(RoundHalfEven(g));
}

// Angle j stands for j * 5 degrees. The shared cosine table is used when it exists and is filled;
// otherwise std::cos serves, so results can differ slightly between the two cases.
double CosOfAngle(int32_t j)
{
    const double angle = j * 2.0 * std::numbers::pi / cAngles;
    if (gTrig && gTrig->mSize > 0)
        return gTrig->FastCos(angle);
    return std::cos(angle);
}

// A file that cannot be opened costs a warning, and the caller continues. WriteGradients, in
// contrast, throws in that case.
void OpenOrWarn(TextFile& file, const std::string& target)
{
    if (!OpenWrite(file, target))
        RunLogWarning(gWarnCountFiles, Format(msg1052, {target}));
}

} // namespace

// Finds the lowest layer whose ZMax is not below h, moving up or down from the start, which
// affects the speed and not the result. It relies on ZMax rising with the index. With bounds 0.99,
// 2.99, 5.99, a start of 2 and h = 2 it steps down to layer 1. Heights below 0 give layer 0,
// heights above the table the last layer.
int32_t FindLayerLimited(int64_t start, const Aair& air, double h)
{
    if (air.empty())
        ThrowRange("FindLayerLimited");
    const int64_t last = static_cast<int64_t>(air.size()) - 1;
    int64_t k = std::clamp<int64_t>(start, 0, last);
    if (h < 0.0)
        return 0;
    if (h > air[k].ZMax) {
        while (k < last && h > air[k].ZMax)
            ++k;
        return static_cast<int32_t>(k);
    }
    while (k > 0 && air[k - 1].ZMax >= h)
        --k;
    return static_cast<int32_t>(k);
}

// Unlike FindLayerLimited, this reports heights outside the table: -1 from 1 mm below the ground
// downwards, and the number of layers above the top. Neither value may index the table. Heights
// between -0.001 and 0 count as 0.001 and so as the bottom of the table.
int32_t FindLayer(int64_t start, const Aair& air, double h)
{
    if (air.empty())
        ThrowRange("FindLayer");
    if (h <= -0.001)
        return -1;
    if (h < 0.0)
        h = 0.001;
    if (h > air.back().ZMax)
        return static_cast<int32_t>(air.size());
    return FindLayerLimited(start, air, h);
}

// Takes the last record not above h, with a tolerance of 1 mm: for records at 0, 2 and 5 m and h =
// 2 the loop stops at 5 m and index 1 results. An empty list gives -1, which callers must test
// before indexing.
int32_t NormalizationReference(const AMeteoAbs& records, double h)
{
    if (records.empty())
        return -1;
    std::size_t j = 0;
    while (j < records.size() && records[j].Z < h + 0.001)
        ++j;
    // No record below H + 0.001 m: the first record is the nearest one.
    return j == 0 ? 0 : static_cast<int32_t>(j - 1);
}

std::string ReplaceExtension(const std::string& fileName, const std::string& newExtension)
{
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = fileName.rfind('.');
    // A dot in a directory name is no extension: "run.1/profile" has its last dot before the name
    // starts, so the new extension is appended.
    if (dot == std::string::npos || dot < start)
        return fileName + newExtension;
    return fileName.substr(0, dot) + newExtension;
}

CMeteoList::CMeteoList(const CFreqs& freqs, CFileValues& values) : mFreqs(freqs)
{
    // One empty profile exists from the start because ReadMeteoFile fills element 0 without
    // creating it.
    mProfiles.resize(1);
    mAatmMilliBar = ReadParam<double>(values, "AatmMilliBar");
    mAatmGradCelsius = ReadParam<double>(values, "AatmGradCelsius");
    mAatmHumidityPercent = ReadParam<double>(values, "AatmHumidityPercent");
    mMeteoModify = ReadParam<int32_t>(values, "MeteoModify");
    mWriteAbsMeteoProfiles = ReadParam<int32_t>(values, "WriteAbsMeteoProfiles");
    mAatmMaxHeight = ReadParam<double>(values, "AatmMaxHeight");
    mAatmDelta = ReadParam<double>(values, "AatmDelta");
    mLinLogProfilesHeight = ReadParam<double>(values, "LinLogProfilesHeight");
    mLogSize = ReadParam<int32_t>(values, "LogSize");
}

bool CMeteoList::ReadMeteoFile(const std::string& fileName)
{
    mFileName = fileName;
    mFileTitle = FileTitleOf(fileName);
    CSimpleInputs reader;
    if (!reader.ReadInputs(fileName, "Z V T RF P*"))
        throw EInOutError(msg1472.Text() + fileName);
    reader.WarnFacultativeFieldLack(fileName);

    // Only profile 0 is replaced. If a cell is refused in the loop below, the records read so far
    // remain in it.
    RSingleRtMeteo& profile = mProfiles.at(0);
    profile.Abs.clear();
    double maxT = 0.0, maxRF = 0.0, maxP = 0.0;
    for (std::size_t r = 0; r < reader.mInputs.size(); ++r) {
        const Rinput& row = reader.mInputs[r];
        double v[5];
        // Z, V, T and RF are required in each row; the fifth column, the pressure, may be left
        // out.
        for (std::size_t i = 0; i < 5; ++i)
            v[i] = CellValue(row, i, i < 4, fileName);
        if (gDebugMark)
            gDebugMark->Increment();
        profile.Abs.push_back(RMeteoAbs{v[0], v[1], v[2], v[3], v[4]});
        maxT = std::max(maxT, v[2]);
        maxRF = std::max(maxRF, v[3]);
        maxP = std::max(maxP, v[4]);
    }
    // The maxima reveal wrong units: 15 degrees Celsius instead of 288.15 K, a humidity of 0.7
    // instead of 70 %, or 1013 hPa instead of 101300 Pa. A pressure maximum of 0 means "not given"
    // and passes. A file without rows fails too, as its maxima stay 0.
    if (maxT < 173.0 || maxRF < 1.0 || (maxP > 0.0 && maxP < 2000.0))
        throw ERangeError(msg1481.Text() + fileName);
    return true;
}

// Accepts whatever it is given and leaves the order of the records as read; wrong order is found
// later by MeteoCheck.
bool CMeteoList::SortMeteoRecords(const std::vector<RGroundTypeDef>& /*groundTypes*/)
{
    return true;
}

bool CMeteoList::CopyToDefault(const std::string& /*groundTypeName*/)
{
    return true;
}

bool CMeteoList::CrossCheck(const std::vector<RGroundTypeDef>& /*groundTypes*/,
                            std::string& errorText)
{
    // Cleared so that the caller cannot take a text from an earlier check for a new finding.
    errorText.clear();
    return true;
}

// Turns the compass direction the wind comes from into the mathematical angle it blows towards, in
// radians. West wind (270) gives 0, along +x; north wind (0) gives 270 degrees, along -y.
// AngleIndexOf measures path directions against this angle.
void CMeteoList::PreProcess(double windDir)
{
    mWindDir = windDir;
    mPhiWind = (270.0 - windDir) * std::numbers::pi / 180.0;
}

// Establishes what BuildRt needs: at least two records, since a gradient takes a pair, no negative
// start height, and strictly rising heights, so that no height difference is 0. The negated
// comparisons also refuse a NaN height.
void CMeteoList::MeteoCheck(uint8_t row)
{
    if (row >= mProfiles.size())
        ThrowRange("CMeteoList.MeteoCheck");
    const AMeteoAbs& abs = mProfiles[row].Abs;
    if (abs.size() < 2)
        throw ERangeError(msg1223.Text());
    if (abs[0].Z < 0.0)
        throw ERangeError(msg1224.Text());
    for (std::size_t i = 1; i < abs.size(); ++i)
        if (!(abs[i].Z > abs[i - 1].Z) || !(abs[i].Z < 1000000.0))
            throw ERangeError(Format(msg1225, {static_cast<int>(row)}));
}

void CMeteoList::GetAatmParamsMeteo(uint8_t row, double z, double& humidity, double& temperature,
                                    double& pressure) const
{
    temperature = mAatmGradCelsius;
    humidity = mAatmHumidityPercent;
    // Pressure stays at the parameter value even when the profile has pressures; temperature and
    // humidity are overwritten below if there are records.
    pressure = mAatmMilliBar;
    if (row >= mProfiles.size())
        ThrowRange("CMeteoList.GetAatmParamsMeteo");
    const AMeteoAbs& abs = mProfiles[row].Abs;
    if (abs.empty())
        return;
    std::size_t i = 0;
    while (i < abs.size() && abs[i].Z < z)
        ++i;
    // Nothing is extrapolated: at or below the first record its own values hold, above the last
    // record those of the last.
    if (i == abs.size() || i == 0) {
        const RMeteoAbs& r = i == 0 ? abs.front() : abs.back();
        temperature = r.T - 273.15;
        humidity = r.RF;
        return;
    }
    // Weight of the lower record. Between 10 m and 20 m, z = 12.5 gives w = 0.75, so the record at
    // 10 m counts three quarters. Profile temperatures are in K, the result in degrees Celsius.
    const double w = (abs[i].Z - z) / (abs[i].Z - abs[i - 1].Z);
    if (!(w >= 0.0 && w <= 1.0))
        ThrowRange("CMeteoList.GetAatmParamsMeteo");
    temperature = w * abs[i - 1].T + (1.0 - w) * abs[i].T - 273.15;
    humidity = w * abs[i - 1].RF + (1.0 - w) * abs[i].RF;
}

// Gives each ground type its own copy of the single profile, so that a ground index can be used
// directly as a profile index. More or fewer than one profile is refused, since it would be
// unclear which one to copy.
void CMeteoList::CopyDefaultProfile(const Aboolean& used)
{
    if (mIsLinLog || used.size() == 1)
        return;
    if (mProfiles.size() != 1)
        throw ERangeError(msg1234.Text());
    RunLogWarning(gWarnCountFiles, msg1235.Text());
    // Deep copies: the records hold only values and vectors.
    mProfiles.resize(used.size(), mProfiles[0]);
    if (!mAirLookup.empty())
        mAirLookup.resize(used.size(), mAirLookup[0]);
}

// Keeps the order of the used profiles, so their indices close up: with flags 1, 0, 1 profile 2
// becomes profile 1. Ground indices held elsewhere must be renumbered in the same way. The flags
// must still have their length from before the shortening, one per profile.
void CMeteoList::RemoveUnusedGndDefs(const Aboolean& used)
{
    if (used.size() != mProfiles.size())
        throw ERangeError(msg1236.Text());
    ASingleRtMeteo profiles;
    AAair tables;
    for (std::size_t i = 0; i < used.size(); ++i) {
        if (!used[i])
            continue;
        profiles.push_back(std::move(mProfiles[i]));
        // The air tables may not have been built yet; the bound allows this call before or after
        // MakeAirLookup.
        if (i < mAirLookup.size())
            tables.push_back(std::move(mAirLookup[i]));
    }
    mProfiles = std::move(profiles);
    mAirLookup = std::move(tables);
}

// Cuts each profile at the first record at or above mLinLogProfilesHeight. With a height of 100,
// records at 0, 50, 100 and 200 m shrink to 0 and 50, and TopZ becomes 50. A profile that ends
// below the height keeps its records and its TopZ.
void CMeteoList::ReduceMeteoAbs()
{
    for (RSingleRtMeteo& profile : mProfiles) {
        AMeteoAbs& abs = profile.Abs;
        std::size_t j = 0;
        while (j < abs.size() && abs[j].Z < mLinLogProfilesHeight)
            ++j;
        if (j == abs.size())
            continue;
        abs.resize(j);
        // A first record at or above the height leaves nothing; MeteoCheck reports that.
        profile.TopZ = j == 0 ? 0.0 : abs.back().Z;
    }
}

// Writes shifted copies and leaves mProfiles as it is. One constant offset per profile is
// subtracted at each height, so the shape of the temperature curve is kept while the record
// nearest to h from below takes the wanted value. Limits of -1000 for temp and -1 for rf mean "do
// not normalise".
void CMeteoList::GetNormalizedProfiles(ASingleRtMeteo& profiles, float temp, float rf,
                                       float h) const
{
    profiles.assign(mProfiles.size(), RSingleRtMeteo{});
    for (std::size_t i = 0; i < mProfiles.size(); ++i) {
        const AMeteoAbs& abs = mProfiles[i].Abs;
        const int32_t ref = NormalizationReference(abs, h);
        double dT = 0.0, dRF = 0.0;
        // temp is in degrees Celsius, the record in K: a record of 288.15 K and temp = 10 give dT
        // = 5, so the reference record ends at 283.15 K.
        if (ref >= 0 && temp > -1000.0F)
            dT = abs[ref].T - temp - 273.15;
        if (ref >= 0 && rf > -1.0F)
            dRF = abs[ref].RF - rf;
        AMeteoAbs& out = profiles[i].Abs;
        out.resize(abs.size());
        for (std::size_t k = 0; k < abs.size(); ++k) {
            out[k].Z = abs[k].Z;
            out[k].V = abs[k].V;
            out[k].T = abs[k].T - dT;
            double r = abs[k].RF - dRF;
            if (r > 100.0)
                r = 100.0;
            // Written as a negation so that a NaN becomes 0 as well.
            if (!(r >= 0.0))
                r = 0.0;
            out[k].RF = r;
            // 0 stands for an unknown pressure, as the control file tells its reader.
            out[k].P = 0.0;
        }
    }
}

void CMeteoList::WriteMeteoAbs(const std::string& fileName, float temp, float rf, float h,
                               bool before, int32_t row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= mProfiles.size())
        ThrowRange("CMeteoList.WriteMeteoAbs");
    const std::string target = ReplaceExtension(fileName, " Kontrolle.txt");
    // The state before normalisation is written straight from the stored records; for the state
    // after it a normalised copy is made, and the stored profile does not change.
    if (before) {
        WriteControlFile(target, mProfiles[row].Abs, temp, rf, h, before);
        return;
    }
    ASingleRtMeteo normalized;
    GetNormalizedProfiles(normalized, temp, rf, h);
    WriteControlFile(target, normalized[row].Abs, temp, rf, h, before);
}

void CMeteoList::WriteControlFile(const std::string& target, const AMeteoAbs& records,
                                  float temp, float rf, float h, bool before) const
{
    TextFile file;
    OpenOrWarn(file, target);
    file.WriteLn("Absolutes Meteoprofil");
    file.WriteLn("=====================");
    // The degree sign and umlauts are single Latin-1 bytes. The literal is split after \xB0
    // because the C that follows is a hex digit and would otherwise become part of the escape.
    file.WriteLn(std::string(before ? "(*Vor* " : "(*Nach* ") + "der Normierung mit T = " +
                 FormatFixed(temp + 273.15, 2) + "K = " + FormatFixed(temp, 2) + "\xB0" "C, " +
                 "rF = " + FormatFixed(rf, 2) + "% " + "auf H\xF6he = " + FormatFixed(h, 1) + "m)");
    file.WriteLn();
    file.WriteLn("Titel:     Profile");
    file.WriteLn("Kommentar: Aus Nadrix herausgeschrieben");
    file.WriteLn("           Ist der Druck p[Pa] = 0, ist er unbekannt.");
    file.WriteLn("WindDir:   unbekannt");
    file.WriteLn("Profile:   Absolutwerte");
    file.WriteLn();
    file.WriteLn("z\tv\tT\trF\tp");
    for (const RMeteoAbs& r : records)
        file.WriteLn(FormatFixed(r.Z, 2) + "\t" + FormatFixed(r.V, 10) + "\t" + FormatFixed(r.T, 4) +
                     "\t" + FormatFixed(r.RF, 4) + "\t" + FormatFixed(r.P, 4));
    file.WriteLn("END");
    file.Close();
}

// ---------------------------------------------------------------------------------------
// Gradient tables and propagation type.

uint8_t CMeteoList::PropagTypeFrom(double sum) const
{
    // 2 is favourable, 1 is hindering propagation; a sum of exactly 0 counts as favourable.
    return sum >= 0.0 ? 2 : 1;
}

// Adds the gradients of the layers that start below the limit, without weighting them by
// thickness. The loop ends at the first layer at or above the limit, so the pairs must be in
// rising order. The first pair has the height cLowest and therefore counts for any limit used
// here.
double CMeteoList::GradientSum(const RrtMeteo& entry, double limitCm)
{
    double sum = 0.0;
    for (const RLayerPair& pair : entry.Layers) {
        if (!(pair.Z < limitCm))
            break;
        sum += pair.Grad;
    }
    return sum;
}

// Fills 72 tables from n records. Pair k-1 holds the height of record k-1 and the gradient up to
// record k, and the last pair closes the table. The gradient is that of wind component plus sound
// speed, divided by the sound speed and scaled by 250000 to fit 16 bits. MeteoCheck must have
// passed first, as PreCalcRtMeteo ensures.
void CMeteoList::BuildRt(uint8_t p)
{
    RSingleRtMeteo& profile = mProfiles[p];
    const AMeteoAbs& abs = profile.Abs;
    const std::size_t n = abs.size();
    profile.Rt.assign(cAngles, RrtMeteo{std::vector<RLayerPair>(n), 0});
    double cosines[cAngles];
    for (int32_t j = 0; j < cAngles; ++j)
        cosines[j] = CosOfAngle(j);
    for (std::size_t k = 1; k < n; ++k) {
        const RMeteoAbs& a = abs[k - 1];
        const RMeteoAbs& b = abs[k];
        const double s = CheckedDivide(1.0, b.Z - a.Z, "CMeteoList.PreCalcRtMeteo");
        const double dV = (b.V - a.V) * s;
        const double dT = (b.T - a.T) * s;
        const double tm = (a.T + b.T) / 2.0;
        // 20.05 sqrt(Tm) m/s is the sound speed; its inverse and its gradient.
        const double invC = 0.04987531172 / std::sqrt(tm);
        // Derivative of 20.05 sqrt(T), which is 10.025 / sqrt(T), times the temperature gradient.
        const double dC = dT * 10.025 / std::sqrt(tm);
        const double zc = a.Z * gFactorZ;
        // The check covers the lower record of each pair; the height of the topmost record is not
        // stored in the table and may exceed the 16-bit range.
        if (zc > 32767.0)
            throw ERangeError(Format(msg1226, {static_cast<int>(p), zc / gFactorZ}));
        if (zc < 0.0)
            throw ERangeError(Format(msg1227, {static_cast<int>(p), zc / gFactorZ}));
        const int16_t z = static_cast<int16_t>(RoundHalfEven(zc));
        for (int32_t j = 0; j < cAngles; ++j) {
            // Example: full tailwind (cosine 1), 0.1 m/s more wind per metre, constant 289 K: 0.1
            // * 0.0029338 * 250000 = 73.3, stored as 73. At the opposite angle the same wind gives
            // -73.
            const double g = (cosines[j] * dV + dC) * invC * 250000.0;
            profile.Rt[j].Layers[k - 1] = RLayerPair{z, GradFrom(g, p)};
        }
    }
    for (RrtMeteo& entry : profile.Rt) {
        if (n == 0)
            continue;
        // The open lower end and the closing pair are set before the sum is taken, because
        // GradientSum compares these heights with its limit.
        entry.Layers.front().Z = cLowest;
        entry.Layers.back() = RLayerPair{cSentinel, 0};
        // 4e-6 undoes the scale of 250000. The type is fixed here from the unmodified gradients;
        // the later zeroing of gradients does not recompute it.
        entry.PropagType = PropagTypeFrom(GradientSum(entry, gFactorZ * 20.05) * 4e-6);
    }
}

void CMeteoList::PreCalcRtMeteo()
{
    // Profiles are numbered by a byte below, so 255 is the highest usable index.
    if (mProfiles.size() > 256)
        ThrowRange("CMeteoList.PreCalcRtMeteo");
    for (std::size_t p = 0; p < mProfiles.size(); ++p) {
        MeteoCheck(static_cast<uint8_t>(p));
        BuildRt(static_cast<uint8_t>(p));
    }
    // The modifications need the finished tables and types of the profiles and so come last.
    // Values other than 1 and 2 leave the gradients as computed.
    if (mMeteoModify == 1)
        DoMeteoModify();
    else if (mMeteoModify == 2)
        DoMeteoModifyPlus();
}

// Gives the angle between wind and path in steps of 5 degrees, 0 being exactly downwind. With west
// wind (mPhiWind 0), a path along +x gives 0; one along +y gives -90 degrees, hence -18, wrapped
// to 54. The text in kind goes into the range error and also chooses the messages at the end.
int32_t CMeteoList::AngleIndexOf(double dx, double dy, const char* kind) const
{
    const double a = std::atan2(dy, dx);
    const double d = mPhiWind - a;
    const double scaled = d * cAngles / (2.0 * std::numbers::pi);
    // Tested before rounding, since a NaN or a huge value has no meaningful integer.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1e9)
        ThrowRange(kind);
    int64_t i = RoundHalfEven(scaled);
    // One turn is enough for wind directions of 0 to 360: the scaled difference then lies between
    // -54 and 90. The upper wrap also catches rounding, as 358 degrees gives 71.6, then 72, then
    // 0.
    if (i < 0)
        i += cAngles;
    if (i >= cAngles)
        i -= cAngles;
    const bool gradients = std::string(kind) == "CMeteoList.WriteGradients";
    if (i < 0)
        throw ERangeError(Format(gradients ? msg1232 : msg1230, {i}));
    if (i >= cAngles)
        throw ERangeError(Format(gradients ? msg1233 : msg1231, {cAngles, i}));
    return static_cast<int32_t>(i);
}

int32_t CMeteoList::GetWindAngleIndex(double dx, double dy) const
{
    return AngleIndexOf(dx, dy, "CMeteoList.GetWindAngleIndex");
}

// The first ground along the path whose type is 1 or 2 decides; later ones are not consulted. An
// empty list gives 0. Entries get their type in BuildRt, so PreCalcRtMeteo must have run.
uint8_t CMeteoList::GetPropagationType(const Abyte& groundIndices, int32_t angleIndex) const
{
    if (angleIndex < 0 || angleIndex >= cAngles)
        ThrowRange("CMeteoList.GetPropagationType");
    for (std::size_t m = 0; m < groundIndices.size(); ++m) {
        // Repeating the previous ground cannot change the answer, so runs of equal indices are
        // looked up once.
        if (m > 0 && groundIndices[m] == groundIndices[m - 1])
            continue;
        const uint8_t g = groundIndices[m];
        if (g >= mProfiles.size() || static_cast<std::size_t>(angleIndex) >= mProfiles[g].Rt.size())
            ThrowRange("CMeteoList.GetPropagationType");
        const uint8_t type = mProfiles[g].Rt[angleIndex].PropagType;
        if (type == 1 || type == 2)
            return type;
    }
    return 0;
}

// Removes the gradients that contradict the type of their own table: positive ones when hindering,
// negative ones when favourable. The closing pair is left out. DoMeteoModifyPlus differs by taking
// the type from profile 0.
void CMeteoList::DoMeteoModify()
{
    for (RSingleRtMeteo& profile : mProfiles)
        for (RrtMeteo& entry : profile.Rt) {
            if (entry.Layers.empty())
                continue;
            for (std::size_t k = 0; k + 1 < entry.Layers.size(); ++k) {
                int16_t& grad = entry.Layers[k].Grad;
                if ((entry.PropagType == 1 && grad > 0) || (entry.PropagType == 2 && grad < 0))
                    grad = 0;
            }
        }
}

// Applies the type of profile 0 at each angle to the tables of all ground types, so that they
// agree on hindering or favourable. It needs the 72 finished tables of profile 0.
void CMeteoList::DoMeteoModifyPlus()
{
    if (mProfiles.empty() || mProfiles[0].Rt.size() != cAngles)
        ThrowRange("CMeteoList.DoMeteoModifyPlus");
    // Logged before the loop below sets gradients to 0; afterwards the computed values would be
    // lost.
    if (mLogSize > 2 && mWriteAbsMeteoProfiles > 0) {
        Write_dVeffC_Header();
        const int32_t m = static_cast<int32_t>(mProfiles[0].Abs.size()) - 1;
        // -1 asks Write_dVeffC for the line of propagation types, the others are record numbers.
        // With m = 40 the derived ones are 4, 8 and 30; records beyond a profile's own last one
        // are skipped.
        const int32_t rows[] = {-1, 0, 1, 2, 3, 10, m / 10, m / 5, m - 10};
        for (std::size_t g = 0; g < mProfiles.size(); ++g) {
            const int32_t last = static_cast<int32_t>(mProfiles[g].Abs.size()) - 1;
            for (int32_t r : rows)
                if (r <= last)
                    Write_dVeffC(static_cast<int32_t>(g), r);
        }
        RunLogLine("");
    }
    for (int32_t j = 0; j < cAngles; ++j) {
        const RrtMeteo& standard = mProfiles[0].Rt[j];
        const uint8_t t = standard.PropagType;
        // One less than the number of pairs, so that the closing pair of profile 0 is not counted.
        const int64_t b = static_cast<int64_t>(standard.Layers.size()) - 1;
        for (std::size_t g = 0; g < mProfiles.size(); ++g) {
            if (static_cast<std::size_t>(j) >= mProfiles[g].Rt.size())
                ThrowRange("CMeteoList.DoMeteoModifyPlus");
            std::vector<RLayerPair>& layers = mProfiles[g].Rt[j].Layers;
            // Profile 0's pair count, bounded by this profile's own.
            const int64_t limit = std::min<int64_t>(b, static_cast<int64_t>(layers.size()));
            int64_t count = 0;
            for (int64_t k = 0; k < limit; ++k) {
                int16_t& grad = layers[k].Grad;
                if ((t == 1 && grad > 0) || (t == 2 && grad < 0)) {
                    grad = 0;
                    ++count;
                }
            }
            if (count > 0 && mLogSize > 1 && (t == 1 || t == 2))
                RunLogLine(mFileTitle + ": " +
                           Format(t == 1 ? msg1485 : msg1484,
                                  {mFileTitle, static_cast<int64_t>(g), j, count, b}));
        }
    }
    gCloseLogFile_Copy_ReOpen();
}

void CMeteoList::Write_dVeffC_Header() const
{
    RunLogLine("");
    RunLogLine("Winkelabh\xE4ngige Gradienten der Meteoprofile");
    RunLogLine("-------------------------------------------");
    RunLogLine("(Bevor Gradienten ggf. auf 0 gestellt werden.)");
    // The literal is split after \xFC because the b of "ber" is a hex digit and would be read into
    // the escape.
    RunLogLine("Bodenindex\tH\xF6henindex\tWindDir\xB0\tPhiWind\tz\tv\tT\trF\tdVeffC \xFC" "ber alle " +
               std::to_string(cAngles) +
               " Winkel (oder PropagType = 1: hinderlich, 2: f\xF6rderlich)");
}

void CMeteoList::Write_dVeffC(int32_t ground, int32_t record) const
{
    if (ground < 0 || static_cast<std::size_t>(ground) >= mProfiles.size())
        ThrowRange("CMeteoList.Write_dVeffC");
    const RSingleRtMeteo& profile = mProfiles[ground];
    std::string line;
    if (record < 0) {
        // The six tabs leave the columns WindDir to rF empty, so that the types stand in the same
        // columns as the gradients of the record lines.
        line = std::to_string(ground) + "\tPropagType\t\t\t\t\t\t";
        for (const RrtMeteo& entry : profile.Rt)
            line += "\t" + std::to_string(entry.PropagType);
        RunLogLine(line);
        return;
    }
    if (static_cast<std::size_t>(record) >= profile.Abs.size())
        ThrowRange("CMeteoList.Write_dVeffC");
    const RMeteoAbs& r = profile.Abs[record];
    line = std::to_string(ground) + "\t" + std::to_string(record) + "\t" + FormatFixed(mWindDir, 2) +
           "\t" + FormatFixed(mPhiWind, 2) + "\t" + FormatFixed(r.Z, 2) + "\t" + FormatFixed(r.V, 2) +
           "\t" + FormatFixed(r.T, 2) + "\t" + FormatFixed(r.RF, 2);
    for (const RrtMeteo& entry : profile.Rt)
        if (static_cast<std::size_t>(record) < entry.Layers.size())
            line += "\t" + std::to_string(entry.Layers[record].Grad);
    RunLogLine(line);
}

std::string CMeteoList::GradientSumTarget(const std::string& fileName) const
{
    return ReplaceExtension(fileName, " " + msg1249.Text());
}

// Writes the gradient sums of profile 0 for the 72 angles. They are taken from the tables as they
// stand, so gradients set to 0 by a modification no longer contribute. Before PreCalcRtMeteo there
// are no tables and the lines hold just their titles.
void CMeteoList::WriteMeteoGradients(const std::string& fileName)
{
    const std::string target = GradientSumTarget(fileName);
    TextFile file;
    OpenOrWarn(file, target);
    file.WriteLn(msg1250.Text());
    file.WriteLn(msg1251.Text());
    file.WriteLn(msg1252.Text());
    file.WriteLn(target);
    file.WriteLn();
    const ArtMeteo& rt = mProfiles.at(0).Rt;
    std::string line = "Winkel ";
    for (std::size_t j = 0; j < rt.size(); ++j)
        line += "\t" + std::to_string(5 * j);
    file.WriteLn(line);
    line = "Default ";
    for (const RrtMeteo& entry : rt)
        line += "\t" + FormatFixed(GradientSum(entry, gFactorZ * 20.5) / 250000.0, 6);
    file.WriteLn(line);
    file.Close();
}

void CMeteoList::WriteGradients(const std::string& prefix, const CV2& a, const CV2& b) const
{
    // Lives until the method returns, also by an exception, so the lock spans the whole writing to
    // the one fixed file name.
    CGlobalLock lock;
    const int32_t q = AngleIndexOf(b.x - a.x, b.y - a.y, "CMeteoList.WriteGradients");
    TextFile file;
    if (!OpenGeneral(file, "GRADIENTS.TXT"))
        throw EInOutError(Format(msg1052, {"GRADIENTS.TXT"}));
    const double angle = q * 2.0 * std::numbers::pi / cAngles;
    file.WriteLn(msgAngle.Text() + " [\xB0] = \t" + Format("%3.4f", {q * 360.0 / cAngles}));
    // The cosine that BuildRt used is written next to the exact one, so that the error of the
    // table can be read off.
    file.WriteLn(Format("FastCos    = \t%3.9f", {CosOfAngle(q)}));
    file.WriteLn(Format("Cos()      = \t%3.9f", {std::cos(angle)}));
    for (std::size_t g = 0; g < mProfiles.size(); ++g) {
        file.WriteLn(prefix + "_" + msgGround.Text() + std::to_string(g));
        if (static_cast<std::size_t>(q) >= mProfiles[g].Rt.size())
            continue;
        // Heights and gradients are scaled back for printing; the first and last pair show the
        // replacement heights, not measured ones.
        for (const RLayerPair& pair : mProfiles[g].Rt[q].Layers)
            file.WriteLn(Format("z = \t%3.2f\tGradient = \t%g",
                                {pair.Z / gFactorZ, pair.Grad / 250000.0}));
    }
    file.Close();
}

// ---------------------------------------------------------------------------------------
// Air-attenuation look-up tables.

void CMeteoList::SetAirLookUpHeights(int32_t row)
{
    static const float cBounds[] = {0.99F, 2.99F, 5.99F, 11.99F, 24.99F, 49.99F, 99.99F};
    if (row < 0 || static_cast<std::size_t>(row) >= mAirLookup.size())
        ThrowRange("CMeteoList.SetAirLookUpHeights");
    int64_t extra = 0;
    // Up to 100 m the seven fixed bounds suffice. Above, layers of mAatmDelta follow: a maximum of
    // 220 and a step of 50 give ceil(2.4) = 3 more, with tops at 149.99, 199.99 and 249.99.
    if (mAatmMaxHeight > 100.0) {
        // A step of 0 or less would make the table endless.
        if (!(mAatmDelta > 0.0))
            ThrowRange("CMeteoList.SetAirLookUpHeights");
        const double k = std::ceil((mAatmMaxHeight - 100.0) / mAatmDelta);
        // Keeps the total, with the seven fixed layers, within a 32-bit index; the negation
        // refuses a NaN as well.
        if (!(k < 2147483647.0 - 7.0))
            ThrowRange("CMeteoList.SetAirLookUpHeights");
        extra = static_cast<int64_t>(k);
    }
    Aair& table = mAirLookup[row];
    table.assign(static_cast<std::size_t>(7 + extra), Rair{});
    for (std::size_t i = 0; i < 7; ++i)
        table[i].ZMax = cBounds[i];
    for (int64_t k = 1; k <= extra; ++k)
        table[6 + k].ZMax = SingleFrom(99.99 + k * mAatmDelta, "CMeteoList.SetAirLookUpHeights");
}

// Averages the records into layers from the ground up. The record that reaches the bound belongs
// to the mean and closes the layer: records at 0, 0.5 and 1 m form layer 0 with its bound of 0.99.
// On return, layer is the first one not closed and pending the number of records already averaged
// into it; SetAirLookUpFromConst continues from both.
void CMeteoList::SetAirLookUpFromMeteoAbs(int32_t row, int32_t& layer, int32_t& pending)
{
    Aair& table = mAirLookup.at(row);
    const AMeteoAbs& abs = mProfiles.at(row).Abs;
    layer = 0;
    pending = 0;
    double sumT = 0.0, sumRF = 0.0, sumP = 0.0;
    for (const RMeteoAbs& r : abs) {
        // Records after the last layer closed have no layer left (the table's top is checked
        // against every profile before).
        if (static_cast<std::size_t>(layer) >= table.size())
            break;
        sumT += r.T;
        sumRF += r.RF;
        sumP += r.P;
        ++pending;
        if (r.Z >= table[layer].ZMax) {
            table[layer].T = static_cast<float>(sumT / pending);
            table[layer].RF = static_cast<float>(sumRF / pending);
            table[layer].P = static_cast<float>(sumP / pending);
            sumT = sumRF = sumP = 0.0;
            pending = 0;
            ++layer;
        }
    }
    // Layer is a valid index here: closing the last layer sets pending to 0, and the loop ends
    // before counting another record.
    if (pending > 0) {
        table[layer].T = static_cast<float>(sumT / pending);
        table[layer].RF = static_cast<float>(sumRF / pending);
        table[layer].P = static_cast<float>(sumP / pending);
    }
}

void CMeteoList::AverageHighZ(double zLow, double tLow, double rfLow, double zHigh, float& tMean,
                              float& rfMean, double& tHigh, double& rfHigh)
{
    // Saturated air cools moist-adiabatically, other air dry-adiabatically.
    tHigh = tLow + (zHigh - zLow) * (rfLow >= 100.0 ? -0.0065 : -0.00976);
    // The specific humidity stays: the relative humidity follows the saturation ratio.
    rfHigh = rfLow * Fqsat1ByFqsat2(tLow, tHigh);
    tMean = static_cast<float>((tLow + tHigh) / 2.0);
    rfMean = static_cast<float>((rfLow + rfHigh) / 2.0);
}

// Fills the layers that the records do not reach, going up from the last record. It needs layer
// and pending as SetAirLookUpFromMeteoAbs left them, and the pressure of the last record is
// carried upwards unchanged.
void CMeteoList::SetAirLookUpFromConst(int32_t row, int32_t pending, int32_t layer)
{
    Aair& table = mAirLookup.at(row);
    const AMeteoAbs& abs = mProfiles.at(row).Abs;
    if (abs.empty() || table.empty())
        ThrowRange("CMeteoList.SetAirLookUpFromConst");
    double tp = abs.back().T, rfp = abs.back().RF;
    const float pl = static_cast<float>(abs.back().P);
    const double zp = abs.back().Z;
    float tMean = 0, rfMean = 0;
    double tHigh = 0, rfHigh = 0;
    if (pending > 0 && static_cast<std::size_t>(layer) < table.size()) {
        AverageHighZ(zp, tp, rfp, table[layer].ZMax, tMean, rfMean, tHigh, rfHigh);
        // The half-covered layer gets equal parts of the record mean and of the extrapolated
        // stretch: 285 K and 284 K give 284.5 K.
        table[layer].T = (table[layer].T + tMean) / 2.0F;
        table[layer].RF = (table[layer].RF + rfMean) / 2.0F;
        table[layer].P = pl;
        tp = tHigh;
        rfp = rfHigh;
        // Steps past the mixed layer, which the loop below would otherwise overwrite.
        ++layer;
    }
    for (std::size_t k = static_cast<std::size_t>(layer); k < table.size(); ++k) {
        // The first layer starts at the bound below it (the bottom layer at 0 m).
        const double zLow = k == 0 ? zp : table[k - 1].ZMax;
        AverageHighZ(zLow, tp, rfp, table[k].ZMax, tMean, rfMean, tHigh, rfHigh);
        table[k].T = tMean;
        table[k].RF = rfMean;
        table[k].P = pl;
        tp = tHigh;
        rfp = rfHigh;
    }
}

// Shifts the layer means to the wanted temperature and humidity and computes attenuation and delay
// from the result. mProfiles holds unnormalised records, so the shift is applied once, here. The
// offsets follow the same rule as in GetNormalizedProfiles and must be kept in step with it.
void CMeteoList::SetAirLookUpFinal(int32_t row, float temp, float rf, float h)
{
    Aair& table = mAirLookup.at(row);
    const AMeteoAbs& abs = mProfiles.at(row).Abs;
    double dT = 0.0, dRF = 0.0;
    // The reference record is looked up only when a value is given.
    if (temp > -1000.0F || rf > -1.0F) {
        const int32_t ref = NormalizationReference(abs, h);
        // Without records there is no reference to normalise against; without normalisation this
        // point is not reached.
        if (ref < 0)
            ThrowRange("CMeteoList.SetAirLookUpFinal");
        if (temp > -1000.0F)
            dT = abs[ref].T - temp - 273.15;
        if (rf > -1.0F)
            dRF = abs[ref].RF - rf;
    }
    CAir air(mFreqs);
    for (Rair& layer : table) {
        layer.T = static_cast<float>(layer.T - dT);
        float r = static_cast<float>(layer.RF - dRF);
        if (r > 100.0F)
            r = 100.0F;
        if (!(r >= 0.0F))
            r = 0.0F;
        layer.RF = r;
        // Profile pressures are in Pa, the parameter in mbar: 101325 * 0.01 = 1013.25. A layer
        // pressure of 0 means unknown and takes the parameter.
        const double pressure = layer.P != 0.0F ? layer.P * 0.01 : mAatmMilliBar;
        air.Init(layer.RF, layer.T - 273.15, pressure);
        layer.Aatm = air.Get1m();
        layer.Delay = static_cast<float>(air.GetDelay1m());
    }
}

// The four steps depend on their order: the first creates empty layers, the second averages the
// records, the third continues above them from the layer and pending it receives, and the last
// shifts the values before attenuation is computed.
void CMeteoList::MakeOneAirLookup(int32_t row, float temp, float rf, float h)
{
    SetAirLookUpHeights(row);
    int32_t layer = 0, pending = 0;
    SetAirLookUpFromMeteoAbs(row, layer, pending);
    SetAirLookUpFromConst(row, pending, layer);
    SetAirLookUpFinal(row, temp, rf, h);
    if (mWriteAbsMeteoProfiles < 1)
        return;
    RunLogLine(msg1237.Text() + std::to_string(row) + ":");
    const Aair& table = mAirLookup[row];
    for (std::size_t k = 0; k < table.size(); ++k) {
        const Rair& l = table[k];
        std::string line = "AirLookup[" + std::to_string(row) + "][" + std::to_string(k) +
                           "]:\tZ=\t" + FormatFixed(l.ZMax, 3) + "\tTemp=\t" + FormatFixed(l.T, 3) +
                           "\tRF=\t" + FormatFixed(l.RF, 3) + "\t" + msg1238.Text() + "\t" +
                           FormatFixed(l.Delay, 10) + "\t" + msg1239.Text();
        for (double a : l.Aatm)
            line += "\t" + FormatFixed(a, 10);
        RunLogLine(line);
    }
    RunLogLine("");
}

void CMeteoList::MakeAirLookup(float temp, float rf, float h)
{
    // Every profile must fit below the table's top: a record beyond it would close a layer
    // past the table's end.
    for (const RSingleRtMeteo& profile : mProfiles)
        if (!profile.Abs.empty() && !(mAatmMaxHeight >= profile.Abs.back().Z))
            throw EInOutError(msg1240.Text());
    // Tables from an earlier call are dropped, and one empty table per profile is created, because
    // SetAirLookUpHeights accepts just existing rows.
    mAirLookup.assign(mProfiles.size(), Aair{});
    if (mWriteAbsMeteoProfiles > 0) {
        RunLogLine("");
        RunLogLine(msg1241.Text());
    }
    for (std::size_t p = 0; p < mProfiles.size(); ++p)
        MakeOneAirLookup(static_cast<int32_t>(p), temp, rf, h);
}

// Builds a single table for air that is the same at all heights, without using a profile. The
// layers are still created so that the look-ups work unchanged; since Init ran once before the
// loop, they share the same attenuation and delay.
void CMeteoList::MakeAirLookupBasic()
{
    mAirLookup.assign(1, Aair{});
    SetAirLookUpHeights(0);
    CAir air(mFreqs);
    air.Init(mAatmHumidityPercent, mAatmGradCelsius, mAatmMilliBar);
    for (Rair& layer : mAirLookup[0]) {
        layer.T = static_cast<float>(mAatmGradCelsius);
        layer.RF = static_cast<float>(mAatmHumidityPercent);
        layer.P = 0.0F;
        layer.Aatm = air.Get1m();
        layer.Delay = static_cast<float>(air.GetDelay1m());
    }
}

// Returns the attenuation per frequency for a path of the given length in the layer at the given
// height, and sets delay to the matching time. Heights outside the table use its lowest or highest
// layer.
AReal CMeteoList::FastGetAatmMeteo(int32_t table, float length, float height, double& delay) const
{
    if (table < 0 || static_cast<std::size_t>(table) >= mAirLookup.size() ||
        mAirLookup[table].empty())
        ThrowRange("CMeteoList.FastGetAatmMeteo");
    const Aair& air = mAirLookup[table];
    // Floor(height/AatmDelta) only starts the search: clamp it before it becomes an index.
    double start = 0.0;
    // With a step of 10, a height of 30 starts at layer 3, whose top is 11.99 m; FindLayerLimited
    // then climbs to layer 5 with its top at 49.99 m.
    if (mAatmDelta > 0.0)
        start = std::floor(height / mAatmDelta);
    if (!(start >= 0.0))
        start = 0.0;
    start = std::min(start, static_cast<double>(air.size() - 1));
    const Rair& layer = air[FindLayerLimited(static_cast<int64_t>(start), air, height)];
    delay = length * static_cast<double>(layer.Delay);
    AReal result(layer.Aatm.size());
    for (std::size_t b = 0; b < result.size(); ++b)
        result[b] = length * layer.Aatm[b];
    return result;
}

// Adds one path section to running sums, so the caller must set aatm and delay before the first
// section. The layer comes from the caller, which saves the search; clamping maps the -1 and the
// one-past-the-end result of FindLayer to the bottom and top layer.
void CMeteoList::FastGetAatmMeteoAddTo(AReal& aatm, double& delay, int32_t table, int32_t layer,
                                       float length) const
{
    if (table < 0 || static_cast<std::size_t>(table) >= mAirLookup.size() ||
        mAirLookup[table].empty())
        ThrowRange("CMeteoList.FastGetAatmMeteoAddTo");
    const Aair& air = mAirLookup[table];
    const Rair& l = air[std::clamp<int64_t>(layer, 0, static_cast<int64_t>(air.size()) - 1)];
    // Checked before anything is added, so a refusal leaves both sums untouched. A shorter aatm is
    // allowed and takes the first frequencies; an empty one sums the delay alone.
    if (aatm.size() > l.Aatm.size())
        throw EMathError("jstd");
    delay += length * static_cast<double>(l.Delay);
    for (std::size_t b = 0; b < aatm.size(); ++b)
        aatm[b] += length * l.Aatm[b];
}
