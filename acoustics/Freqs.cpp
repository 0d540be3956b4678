// The run's band grid. ReLoad always starts again from the five full grids and the
// frequency-table file, then drops the bands the current calculation mode switches off, so
// that nothing of one mode carries over into the next.

#include "acoustics/Freqs.h"

#include <cmath>
#include <filesystem>
#include <numbers>

#include "acoustics/Airdamp.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "acoustics/Freqcalc.h"
#include "formats/GISinputs.h"
#include "formats/ProjectText.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/MathChecks.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "foundation/OpMode.h"
#include "acoustics/RunLog.h"
#include "foundation/TextFile.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/procs.h"
#include "platform/TempFiles.h"

namespace {

// The calculation bands: 27 third octaves from 25 Hz; band 16 is 1 kHz.
constexpr int32_t cFullBands = 27;
constexpr int32_t cBand1k = 16;

// Speed of sound of every band constant, m/s.
constexpr double cSoundSpeed = 337.6;

// Foliage attenuation of ISO 9613-2, annex A, with a 31.5 Hz octave added: per octave
// 31.5 Hz .. 8 kHz, in dB for a path of 10 m up to 20 m and in dB per metre beyond.
constexpr std::array<double, 9> cFoliageNear = {0, 0, 0, 1, 1, 1, 1, 2, 3};
constexpr std::array<double, 9> cFoliagePerM = {0.01, 0.02, 0.03, 0.04, 0.05,
                                                0.06, 0.08, 0.09, 0.12};

// Columns of the frequency-table file, in the order of cFreqTableHeader.
enum FreqColumn {
    cNormFreq, cSwitchBasic, cSwitchMeteo, cSwitchForest, cSwitchReflect, cAgrRock,
    cScatRock, cScatRock10m, cScatRock5m, cAgrForest, cInsulB1, cInsulB2, cInsulB3
};

// Rows of the scattering tables given by measurement; the rows in between are filled by
// linear interpolation of log(value) over log(frequency), band by band and column by column.
struct RhoAnchor {
    int row;
    std::array<double, 10> values;
};

TRhoTable InterpolatedRhoTable(const std::array<RhoAnchor, 3>& anchors)
{
    TRhoTable table{};
    const auto logFreq = [](int row) { return std::log(1000.0 * std::exp2((row - cBand1k) / 3.0)); };
    for (std::size_t a = 0; a + 1 < anchors.size(); ++a) {
        const RhoAnchor& lo = anchors[a];
        const RhoAnchor& hi = anchors[a + 1];
        for (int row = lo.row; row <= hi.row; ++row) {
            const double t = (logFreq(row) - logFreq(lo.row)) / (logFreq(hi.row) - logFreq(lo.row));
            for (std::size_t c = 0; c < 10; ++c) {
                // The given rows are kept exactly as measured.
                table[std::size_t(row)][c] =
                    row == lo.row   ? lo.values[c]
                    : row == hi.row ? hi.values[c]
                                    : std::exp((1.0 - t) * std::log(lo.values[c]) +
                                               t * std::log(hi.values[c]));
            }
        }
    }
    return table;
}

const std::array<RhoAnchor, 3> cRhoZylAnchors = {{
    {0, {1.3099e-4, 1.25094e-4, 1.08588e-4, 8.47312e-5, 5.80666e-5, 3.33369e-5, 1.43766e-5,
         3.27426e-6, 2.18284e-6, 1.09142e-6}},
    {11, {0.0821233, 0.0799702, 0.0735538, 0.0631308, 0.0494986, 0.034333, 0.0202383,
          0.0102169, 0.00681127, 0.00340564}},
    {26, {0.0687388, 0.068127, 0.0663713, 0.0634202, 0.0591887, 0.0542406, 0.0475438,
          0.0400069, 0.0266713, 0.0133356}},
}};

const std::array<RhoAnchor, 3> cRhoSphAnchors = {{
    {0, {9.225e-7, 8.76e-7, 7.465e-7, 5.618e-7, 3.604e-7, 1.82e-7, 5.766e-8, 2.881e-9,
         1.92067e-9, 9.60333e-10}},
    {10, {0.005625, 0.005626, 0.005637, 0.005618, 0.003604, 0.00182, 0.0005766, 2.881e-5,
          1.92067e-5, 9.60333e-6}},
    {26, {0.005625, 0.005625, 0.00563, 0.005625, 0.00567, 0.005671, 0.005747, 0.005758,
          0.00383867, 0.00191933}},
}};

// A number of the table by the one number rule; false (value 0) when the text is none, which
// the caller warns of.
// A band's value in column `column` of the table's record. A cell that is no number ("n/a",
// "2 000", "0.5x") refuses the table naming the file, the line, the column and the cell: as 0
// it would go into every level of the band, with no more than a warning. An empty cell is not
// given: false, 0 (warned by the caller, as the table has always been read).
bool TableNumber(const Rinput& record, int column, const std::string& file, double& value)
{
    const std::string& cell = record.Values[std::size_t(column)];
    const EProjectNumber read = ReadCellNumber(cell, value);
    if (read == EProjectNumber::NotANumber)
        throw EInOutError(TableCellRefusal(file, record.Line, FieldFrom(ReplaceIn(cFreqTableHeader, ' ', "\t"), column, false), cell));
    return read == EProjectNumber::Number;
}

// The switch column of the current calculation mode; -1 when no mode is current.
int SwitchColumn(const COperationMode* mode)
{
    if (mode == nullptr)
        return -1;
    if (mode->mBasic)
        return cSwitchBasic;
    if (mode->mMeteo)
        return cSwitchMeteo;
    if (mode->mForest)
        return cSwitchForest;
    if (mode->mReflect)
        return cSwitchReflect;
    return -1;
}

// The rock scattering column for a raster cell of `resolution` centimetres.
int ScatColumn(int32_t resolution)
{
    if (resolution >= 1600)
        return cScatRock;
    if (resolution >= 800)
        return cScatRock10m;
    return cScatRock5m;
}

double RequiredParam(CFileValues& params, const char* key)
{
    double value = 0.0;
    if (!params.Search(key, value))
        throw EInOutError(Format(msgParamLacks, {key}));
    return value;
}

AReal Squares(const AReal& f)
{
    AReal result(f.size());
    for (std::size_t i = 0; i < f.size(); ++i)
        result[i] = f[i] * f[i];
    return result;
}

template <typename Array>
void DeleteRange(Array& a, std::size_t index, std::size_t count)
{
    DeleteFrom(a, int64_t(index), int64_t(count));
}

// One line of WriteForestTables' scattering tables: nominal frequency (blanks for a band
// that is switched off) and the ten values, each in 21 characters.
std::string RhoLine(const std::string& freq, const std::array<double, 10>& values)
{
    std::string line = PadTo(freq, 21) + "\t";
    for (double v : values)
        line += PadTo(FormatFixed(v, 15), 21) + "\t";
    return line;
}

// The title and a TAB before each frequency with `decimals` decimals, as one line; false
// when the write fails.
bool WriteFreqLine(TextFile& t, const std::string& title, const AReal& freqs, int decimals)
{
    try {
        std::string line = title;
        for (double f : freqs)
            line += "\t" + FormatFixed(f, decimals);
        t.WriteLn(line);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

const TRhoTable constRhoZyl = InterpolatedRhoTable(cRhoZylAnchors);
const TRhoTable constRhoSph = InterpolatedRhoTable(cRhoSphAnchors);

CFreqs::CFreqs(const CFileNameProcessing& fnp, int32_t resolution)
{
    ReLoad(fnp, resolution);
}

CFreqs::CFreqs(const RFreqsSources& sources, int32_t resolution)
{
    ReLoad(sources, resolution);
}

void CFreqs::ReLoad(const CFileNameProcessing& fnp, int32_t resolution)
{
    ReLoad(RFreqsSources{fnp.mFreqTableFile, fnp.mOpMode, fnp.mValues.get()}, resolution);
}

void CFreqs::ReLoad(const RFreqsSources& sources, int32_t resolution)
{
    if (sources.params == nullptr)
        throw EInOutError(Format(msgParamLacks, {"AatmMilliBar"}));
    BuildGrids();
    ReadFreqTable(sources, resolution);
    FillFixedTables();
    CleanTables();
    DeriveFromRemainingBands();
    ReadStandardAtmosphere(*sources.params);
    SetSoundSpeedConstants();
    LogBands();
}

void CFreqs::BuildGrids()
{
    mFoct = CalcFreqs_(31.25, 8000, 1);
    mF = CalcFreqs_(24.803, 10079, 3);
    mFext = CalcFreqs_(12.4015, 10079, 3);
    mF9 = CalcFreqs_(22.965, 10886, 9);
    mF27 = CalcFreqs_(22.383, 11169, 27);
    mNoct = int32_t(mFoct.size());
    mNbands = int32_t(mF.size());
    mNbandsExt = int32_t(mFext.size());
    mNbands9 = int32_t(mF9.size());
    mNbands27 = int32_t(mF27.size());
    mFoctNorm = CalcNormFreqs_(mFoct);
    mFnorm = CalcNormFreqs_(mF);
    mBandNo.resize(mF.size());
    for (std::size_t i = 0; i < mBandNo.size(); ++i)
        mBandNo[i] = int32_t(i) - cBand1k;
    mAwOct = CalcAweightingOct_(mFoct);
    mAw = CalcAweightingThrd_(mF);
    mF2 = Squares(mF);
    mF9sq = Squares(mF9);
    mF27sq = Squares(mF27);
    mK27.assign(mF27.size(), 0.0);
    mAatm1m.assign(mF.size(), 0.0);
    mScatRockDb.assign(mF.size(), 0.0);
}

void CFreqs::ReadFreqTable(const RFreqsSources& sources, int32_t resolution)
{
    const std::string& file = sources.freqTableFile;
    CGISsimpleInputs reader;
    if (!reader.ReadInputs(file, cFreqTableHeader))
        throw EInOutError(msg1121.Text() + file);
    if (reader.mInputs.size() != mF.size())
        throw EInOutError(Format(msg1122, {int64_t(reader.mInputs.size()), file, mNbands}));

    const int switchColumn = SwitchColumn(sources.opMode);
    const int scatColumn = ScatColumn(resolution);
    const std::size_t n = mF.size();
    mBandOn.assign(n, false);
    for (AReal* a : {&mAgrRock, &mScatRock, &mAgrForest, &mInsulB1, &mInsulB2, &mInsulB3})
        a->assign(n, 0.0);
    for (std::size_t j = 0; j < n; ++j) {
        const Rinput& record = reader.mInputs[j];
        const Astring& v = record.Values;
        // Only the text "1" switches a band on ("1.0" and " 1" do not).
        mBandOn[j] = switchColumn >= 0 && v[std::size_t(switchColumn)] == "1";
        bool ok = TableNumber(record, cAgrRock, file, mAgrRock[j]);
        ok = TableNumber(record, scatColumn, file, mScatRock[j]) && ok;
        ok = TableNumber(record, cAgrForest, file, mAgrForest[j]) && ok;
        ok = TableNumber(record, cInsulB1, file, mInsulB1[j]) && ok;
        ok = TableNumber(record, cInsulB2, file, mInsulB2[j]) && ok;
        ok = TableNumber(record, cInsulB3, file, mInsulB3[j]) && ok;
        if (!ok)
            RunLogWarning(gWarnCountFiles, Format(msg1123, {v[cNormFreq], file}));
    }
}

void CFreqs::FillFixedTables()
{
    const std::size_t n = mF.size();
    mRhoZyl.assign(n, AReal());
    mRhoSph.assign(n, AReal());
    mAfolNear.assign(n, 0.0);
    mAfolPerM.assign(n, 0.0);
    mWeightZyl.assign(n, 1.0f);
    mWeightSph.assign(n, 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        mRhoZyl[i].assign(constRhoZyl[i].begin(), constRhoZyl[i].end());
        mRhoSph[i].assign(constRhoSph[i].begin(), constRhoSph[i].end());
        // Third-octave bands 3m, 3m+1, 3m+2 take octave m.
        mAfolNear[i] = cFoliageNear[i / 3];
        mAfolPerM[i] = cFoliagePerM[i / 3];
        // Foliage scatters less at higher frequencies: full weight up to 250 Hz, half up to
        // 1 kHz, a quarter from 1250 Hz on.
        mWeightSph[i] = i <= 10 ? 1.0f : i <= 16 ? 0.5f : 0.25f;
    }
}

void CFreqs::DeleteBand(std::size_t i)
{
    for (AReal* a : {&mF, &mF2, &mFnorm, &mAw, &mAgrRock, &mScatRock, &mScatRockDb, &mAgrForest,
                     &mInsulB1, &mInsulB2, &mInsulB3, &mAfolNear, &mAfolPerM, &mAatm1m})
        DeleteRange(*a, i, 1);
    DeleteRange(mBandOn, i, 1);
    DeleteRange(mBandNo, i, 1);
    DeleteRange(mWeightZyl, i, 1);
    DeleteRange(mWeightSph, i, 1);
    DeleteFrom(mRhoZyl, int64_t(i));
    DeleteFrom(mRhoSph, int64_t(i));
    DeleteRange(mF9, 3 * i, 3);
    DeleteRange(mF9sq, 3 * i, 3);
    DeleteRange(mF27, 9 * i, 9);
    DeleteRange(mK27, 9 * i, 9);
    --mNbands;
    mNbands9 -= 3;
    mNbands27 -= 9;
    // The octave goes with its top third.
    if (i % 3 == 2) {
        DeleteRange(mFoct, i / 3, 1);
        DeleteRange(mFoctNorm, i / 3, 1);
        DeleteRange(mAwOct, i / 3, 1);
        --mNoct;
    }
}

void CFreqs::CleanTables()
{
    for (std::size_t i = mBandOn.size(); i-- > 0;)
        if (!mBandOn[i])
            DeleteBand(i);
    for (std::size_t j = 0; j < mFext.size() && !mF.empty(); ++j) {
        if (std::fabs(mFext[j] - mF[0]) < 1.0) {
            mExtOffset = int32_t(j);
            break;
        }
    }
}

void CFreqs::DeriveFromRemainingBands()
{
    mF2 = Squares(mF);
    mF9sq = Squares(mF9);
    mF27sq = Squares(mF27);
    // With 1 kHz switched off there is no such band; -1 rather than an index left over from
    // an earlier mode, which could point past the shorter arrays of this one.
    mNdx1k = -1;
    mNdx1kLo = -1;
    mNdx1kHi = -1;
    for (std::size_t i = 0; i < mFnorm.size(); ++i) {
        if (mFnorm[i] == 1000.0) {
            mNdx1k = int32_t(i);
            mNdx1kLo = mNdx1k - 3;
            mNdx1kHi = mNdx1k + 3;
            break;
        }
    }
    mScatRockDb.assign(mScatRock.size(), 0.0);
    for (std::size_t i = 0; i < mScatRock.size(); ++i) {
        // A coefficient of 0 has no level: the original's log(0) trap.
        if (!(mScatRock[i] > 0.0) || !std::isfinite(mScatRock[i]))
            ThrowMath("CFreqs.ReLoad");
        mScatRockDb[i] = 10.0 * std::log10(mScatRock[i]);
    }
}

void CFreqs::ReadStandardAtmosphere(CFileValues& params)
{
    const double pressure = RequiredParam(params, "AatmMilliBar");
    const double temperature = RequiredParam(params, "AatmGradCelsius");
    const double humidity = RequiredParam(params, "AatmHumidityPercent");
    CAir air(*this);
    air.Init(humidity, temperature, pressure);
    mAatm1m = air.Get1m();
    mDelay1m = air.GetDelay1m();
}

void CFreqs::SetSoundSpeedConstants()
{
    const double pi = std::numbers::pi;
    mC = cSoundSpeed;
    mInvC = 1.0 / cSoundSpeed;
    m4InvC = 4.0 * mInvC;
    m2PiInvC = 2.0 * pi * mInvC;
    mCquarter = mC / 4.0;
    mChalf = mC / 2.0;
    mC2Pi = mC / (2.0 * pi);
    mC4Pi = mC / (4.0 * pi);
    mC2 = mC * mC;
    mInvC2 = mInvC * mInvC;
    mSqrtPi = std::sqrt(pi);
    mK27.resize(mF27.size());
    for (std::size_t i = 0; i < mF27.size(); ++i)
        mK27[i] = m2PiInvC * mF27[i];
}

void CFreqs::LogBands() const
{
    std::string line = std::to_string(mNbands) + " " + msgFreqs.Text() + ":";
    for (double f : mFnorm)
        line += "\t" + PadTo(FormatFixed(f, 0), 4);
    RunLogLine(line);
    RunLogLine("");
}

AReal CFreqs::GetQSource() const
{
    if (mNbands != cFullBands || mFnorm.size() != std::size_t(cFullBands) || mFnorm[0] != 25.0)
        throw ERangeError("Fehler GetQsource");
    AReal q(std::size_t(cFullBands), -100.0);
    const double mid[] = {-24.3, -24.3, -22.3, -20.2, -19.1, -17.1, -16.6, -15.1, -13.4,
                          -10.3, -7.6,  -6.6,  -7.5,  -10.9, -14.5, -15.5, -15.1, -18.7};
    // 100 Hz (band 6) .. 5 kHz (band 23).
    for (std::size_t i = 0; i < std::size(mid); ++i)
        q[6 + i] = mid[i];
    return q;
}

bool CFreqs::WriteLnNormFreqs(TextFile& t, const std::string& title) const
{
    return WriteFreqLine(t, title, mFnorm, 0);
}

bool CFreqs::WriteLnEffFreqs(TextFile& t, const std::string& title) const
{
    return WriteFreqLine(t, title, mF, 2);
}

void CFreqs::WriteForestTables() const
{
    const std::string name = "ForestTables.txt";
    platform::DiscardFile(name);
    TextFile t;
    if (!OpenWrite(t, name))
        throw EInOutError(name + msg1108.Text() + std::filesystem::current_path().string());
    t.WriteLn("Tabelle AgrForest:");
    for (std::size_t i = 0; i < mFnorm.size() && i < mAgrForest.size(); ++i)
        t.WriteLn(PadTo(FormatFixed(mFnorm[i], 2), 21) + "\t" + PadTo(FormatFixed(mAgrForest[i], 15), 21));
    // The constant tables in full, each row with its band's nominal frequency while the
    // band is on.
    const AReal fullNorm = CalcNormFreqs_(CalcFreqs_(24.803, 10079, 3));
    const auto rowFreq = [&](std::size_t row) {
        for (int32_t bandNo : mBandNo)
            if (bandNo == int32_t(row) - cBand1k)
                return FormatFixed(fullNorm[row], 2);
        return std::string();
    };
    const std::pair<const char*, const TRhoTable*> tables[] = {
        {"Tabelle constRhoZyl", &constRhoZyl}, {"Tabelle constRhoSph", &constRhoSph}};
    for (const auto& [title, table] : tables) {
        t.WriteLn();
        t.WriteLn();
        t.WriteLn();
        t.WriteLn(title);
        for (std::size_t row = 0; row < table->size(); ++row)
            t.WriteLn(RhoLine(rowFreq(row), (*table)[row]));
    }
    t.Close();
}
