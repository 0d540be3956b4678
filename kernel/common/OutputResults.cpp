// Result writer base and its detail table.
#include "kernel/common/OutputResults.h"

#include <algorithm>
#include <cmath>
#include <unistd.h>

#include "acoustics/Freqs.h"
#include "acoustics/RunLog.h"
#include "acoustics/sited/Inputssource.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/Log.h"
#include "foundation/OpMode.h"
#include "foundation/VersionInfo.h"
#include "foundation/Globals.h"
#include "kernel/common/BinaryStream.h"
#include "kernel/common/ProgressCounter.h"
#include "platform/TempFiles.h"
#include "platform/Paths.h"

namespace {

// Values below this are shown as it: the tables have no use for deeper levels.
constexpr double cLowestShown = -500.0;
// With two decimals, the lowest shown value "-500.00" fills this width exactly.
constexpr int cValueWidth = 7;

// A null `params` is treated like a missing key: both throw with the key's name, so the
// constructor stops at the first parameter it cannot read.
template <class T>
void ReadParam(CFileValues* params, const char* key, T& value)
{
    if (params == nullptr || !params->Search(key, value)) {
        throw EInOutError(Format(msgParamLacks, {key}));
    }
}

// Cuts at the last dot only: "a.b.exe" becomes "a.b", and a name without a dot comes back
// unchanged.
std::string WithoutExtension(const std::string& name)
{
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

COutputResults::COutputResults(const CFreqs& freqs, const CProgressCounter* counter,
                               bool doAppend, CFileNameProcessing& fileNames,
                               const CSourceInputs* inputs)
    : COutputResults(NoParameters{}, freqs, counter, doAppend, fileNames)
{
    // The delegated constructor has no parameter for the inputs, so they are set here;
    // MarkWeakResults of the summary tables needs them.
    mInputs = inputs;
    CFileValues* params = fileNames.mValues.get();
    ReadParam(params, "OutputDbPrecision", mPrecision);
    ReadParam(params, "MaxDistance", mMaxDistance);
    ReadParam(params, "OutSuppressDb", mSuppressDb);
    ReadParam(params, "OutSuppressBelow", mSuppressBelow);
    // Bounds the number of decimals that FormatValue passes on, whatever the parameter file holds.
    mPrecision = std::clamp(mPrecision, 0, 18);
    double highest = 0.0;
    for (const double f : freqs.mFnorm) {
        highest = std::max(highest, f);
    }
    // Widens the captions for high bands: 8000 Hz gives log10 = 3.9 and width 4, 16000 Hz gives
    // 4.2 and width 5. Without a positive frequency the default width stays, as log10 of zero
    // would be minus infinity.
    if (highest > 0.0) {
        mCaptionWidth = std::max(4, static_cast<int32_t>(std::ceil(std::log10(highest))));
    }
    // During construction a virtual call reaches only this class's version, so each subclass
    // constructor calls its own SetFileName again afterwards.
    SetFileName();
}

// Leaves precision, distance and suppression values at their defaults and the file name empty. A
// subclass has to set the name itself, since OpenFile refuses an empty one.
COutputResults::COutputResults(NoParameters, const CFreqs& freqs,
                               const CProgressCounter* counter, bool doAppend,
                               CFileNameProcessing& fileNames)
    : mFreqs(freqs), mFileNames(fileNames), mCounter(counter), mDoAppend(doAppend)
{
}

COutputResults::~COutputResults() = default;

void COutputResults::Enable()
{
    mCompact = true;
}

void COutputResults::MarkWeakResults(ALineResult& list)
{
    for (auto& result : list) {
        result->Flag = false;
    }
}

void COutputResults::WriteAll(ALineResult& list)
{
    // OpenFile also writes the header of a new file, so a header that cannot be written ends up in
    // this error as well.
    if (!OpenFile()) {
        throw EInOutError(FileFailureText(FileAction::Write, mFileName, mText.Error()));
    }
    try {
        WriteResultList(list);
    } catch (...) {
        // The file is closed before the exception goes on. A failure of this close is swallowed,
        // so that the caller sees the first error and not its consequence.
        try {
            mText.Close();
        } catch (const EInOutError&) {
        }
        throw;
    }
    CloseTable();
}

void COutputResults::BeforeWrite() {}

void COutputResults::WriteHeader()
{
    CVersionInfo* version = mFileNames.mVersionInfo;
    const COperationMode* opMode = mFileNames.mOpMode;
    // Without version or mode data the block is skipped and no error is raised; the file then
    // starts with the table itself.
    if (version == nullptr || opMode == nullptr) {
        return;
    }
    const std::string title =
        WithoutExtension(version->mProgramName) + " - " + msgCalcResults.Text();
    const std::string start = mCounter != nullptr ? mCounter->StartDateTimeText() : "";
    version->WriteProgramInfo(mText, mFileNames.mListFile, *opMode, mFileName, start, title,
                              false);
}

void COutputResults::WriteSeparator(const CLineResult& result)
{
    // Matches the order of cKeyCaptions. Source Q1 and receiver P1 give OBJECTID "Q1_P1", empty
    // OIDDS and ID_BER, ID_PUNKT "P1" and ID_QUELLE "Q1".
    Put(result.SrcName + "_" + result.RcvName + "\t\t\t" + result.RcvName + "\t" +
        result.SrcName);
}

void COutputResults::WriteResultList(ALineResult& list)
{
    for (const auto& result : list) {
        // Tested before the flag, so a result that is both out of range and too weak gets only
        // this message.
        if (result->OutOfRange) {
            Put(Format(msg1271, {result->SrcName, result->RcvName, mMaxDistance}));
            WriteLineBreak();
            continue;
        }
        if (result->Flag) {
            Put(Format(msg1272, {result->SrcName, result->RcvName, mMaxDistance}));
            WriteLineBreak();
            continue;
        }
        // One block per meteo entry and per sub-result in it. A result whose Meteo list is empty
        // leaves no trace in the table.
        for (const RDremoResultMeteo& entry : result->Meteo) {
            for (const RDremoResult& r : entry.Results) {
                Put(msg1273.Text() + r.SubSrcName + result->SrcName + "_" + result->RcvName +
                    "\t" + entry.Name);
                // The note for an incomplete result goes on the title line, before its line break
                // is written.
                if (!result->Complete) {
                    Put("\t" + Format(msg1274, {mMaxDistance}));
                }
                WriteLineBreak();
                WriteLineBreak();
                WriteBandColumns();
                WriteLineBreak();
                if (mCompact) {
                    WriteCaptionLine("Ages           ", r.Ages);
                } else {
                    WriteCaptionLine("Adiv              ", r.Adiv);
                    WriteCaptionLine("Aatm              ", r.Aatm);
                    WriteCaptionLine("AgrBa             ", r.AgrBa);
                    WriteCaptionLine("Afol              ", r.Afol);
                    WriteCaptionLine("Ages              ", r.Ages);
                    WriteCaptionLine("Aatm  meteo       ", r.AatmMeteo);
                    WriteCaptionLine("AgrBa meteo       ", r.AgrBaMeteo);
                    WriteCaptionLine("Afol  meteo       ", r.AfolMeteo);
                    WriteCaptionLine("Ages  meteo       ", r.AgesMeteo);
                    AReal difference;
                    // Without meteo values the difference stays empty and its line shows only the
                    // caption. Where there are some, both spectra must have the same number of
                    // bands, as the loop indexes them together.
                    if (!r.AgesMeteo.empty()) {
                        if (r.AgesMeteo.size() != r.Ages.size()) {
                            throw EMathError("jstd");
                        }
                        for (std::size_t b = 0; b < r.Ages.size(); ++b) {
                            difference.push_back(r.AgesMeteo[b] - r.Ages[b]);
                        }
                    }
                    WriteCaptionLine("Ages  meteo - Ages", difference);
                }
                WriteLineBreak();
                WriteLineBreak();
            }
        }
    }
}

void COutputResults::SetFileName()
{
    mFileName = mFileNames.mResultFile;
}

bool COutputResults::OpenFile()
{
    if (mFileName.empty()) {
        return false;
    }
    const bool exists = platform::EntryExists(mFileName);
    // An existing file is continued without a second header; a missing one falls through to
    // creation below and gets one.
    if (mDoAppend && exists) {
        return OpenAppend(mText, mFileName);
    }
    if (!OpenWrite(mText, mFileName)) {
        return false;
    }
    try {
        // Virtual: the summary tables write their caption line here, before any row, so whatever
        // the captions depend on must be set before OpenFile runs.
        WriteHeader();
    } catch (const EInOutError&) {
        // Reported as a failed open, so that WriteAll throws the one error that names the file.
        // Exceptions of other types pass through.
        return false;
    }
    return true;
}

void COutputResults::BandColumnsText(const std::string& prefix, const std::string& suffix,
                                     std::string& text)
{
    // The caller's text is replaced, not extended.
    text.clear();
    for (const double f : mFreqs.mFnorm) {
        text += "\t" + prefix + PadTo(FormatFixed(f, 0), mCaptionWidth) + suffix;
    }
}

void COutputResults::WriteBandColumns()
{
    std::string text;
    BandColumnsText("", " Hz", text);
    Put(std::string(8, ' ') + text);
}

void COutputResults::WriteValueLine(const AReal& values)
{
    // The leading TAB separates the first value from the caption or key columns already on the
    // line.
    for (const double value : values) {
        Put("\t");
        WriteNumber(value);
    }
}

void COutputResults::WriteNumber(double value)
{
    Put(FormatValue(value));
}

void COutputResults::WriteLineBreak()
{
    Put("\r\n");
}

std::string COutputResults::FormatValue(double value) const
{
    // Must come before the clamp: comparisons with NaN are false, so std::max would hand the NaN
    // on to the number formatting.
    if (std::isnan(value)) {
        return PadTo("NaN", cValueWidth);
    }
    // With precision 2, 3.14159 is shown as 3.14, while -1234 and minus infinity are both shown as
    // -500.00.
    return PadTo(FormatFixed(std::max(value, cLowestShown), mPrecision), cValueWidth);
}

void COutputResults::Put(const std::string& text)
{
    // The table's text passes through here, so that a failed write is reported with the file name
    // and the stream's error.
    try {
        mText.Write(text);
    } catch (const EInOutError&) {
        throw EInOutError(FileFailureText(FileAction::Write, mFileName, mText.Error()));
    }
}

void COutputResults::WriteCaptionLine(const std::string& caption, const AReal& values)
{
    Put(caption);
    WriteValueLine(values);
    WriteLineBreak();
}

void COutputResults::CloseTable()
{
    try {
        mText.Close();
    } catch (const EInOutError&) {
        throw EInOutError(FileFailureText(FileAction::Write, mFileName, mText.Error()));
    }
}

// ---------------------------------------------------------------------------------------
// Summary tables.

namespace {

// The order must agree with WriteSeparator, which fills these columns, and the band captions
// follow directly after them.
constexpr const char* cKeyCaptions = "OBJECTID\tOIDDS\tID_BER\tID_PUNKT\tID_QUELLE";
// Energy floor of the relevance sums: no logarithm of zero.
constexpr double cEnergyFloor = 1e-6;

// Turns an energy into a level in dB, for example 100 into 20. The argument must be positive,
// which the energy floor ensures for the sums below.
double Lg(double value)
{
    return 10.0 * std::log10(value);
}

AReal Difference(const AReal& a, const AReal& b)
{
    // Checked first because the loop reads b at the indexes of a.
    if (a.size() != b.size()) {
        throw EMathError("jstd");
    }
    AReal d(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        d[i] = a[i] - b[i];
    }
    return d;
}

} // namespace

COutputBASIC::COutputBASIC(const CFreqs& freqs, const CProgressCounter* counter, bool doAppend,
                           CFileNameProcessing& fileNames, const CSourceInputs* inputs)
    : COutputResults(freqs, counter, doAppend, fileNames, inputs)
{
    // Replaces the name set by the base constructor. Each class in the hierarchy does the same, so
    // the most derived one, whose constructor body runs last, decides the file.
    COutputBASIC::SetFileName();
}

void COutputBASIC::SetFileName()
{
    // A missing operation mode counts as a run without METEO.
    const bool meteo = mFileNames.mOpMode != nullptr && mFileNames.mOpMode->mMeteo;
    mFileName = meteo ? mFileNames.mMeteoBasicTxtFile : mFileNames.mBasicTxtFile;
}

void COutputBASIC::WriteAll(ALineResult& list)
{
    // Has to precede the base call, which writes the captions while opening the file. The first
    // result stands for the whole list; an empty list gives 0, a count LevelPrefixes answers with
    // a warning.
    mLevelCount = list.empty() ? 0 : static_cast<int32_t>(list.front()->Levels.size());
    COutputResults::WriteAll(list);
}

std::string COutputBASIC::PrefixColumns(const std::string& prefix) const
{
    std::string text;
    for (const double f : mFreqs.mFnorm) {
        // Captions show whole numbers padded with zeros: 63 Hz with prefix "D05_" becomes
        // "D05_0063". Halves go to the even neighbour, so 31.5 becomes 0032.
        const int64_t rounded = RoundHalfEven(f);
        text += "\t" + prefix + Format("%.4d", {rounded});
    }
    return text;
}

Astring COutputBASIC::LevelPrefixes(int32_t levels, std::string& warning) const
{
    // The prefixes stand in the order of the result's Levels, because RowValues writes the values
    // in that order and nothing else ties a caption to its column.
    switch (levels) {
    case 1: return {"D"};
    case 2: return {"D05_", "D30_"};
    case 5: return {"D00_", "D05_", "D20_", "D30_", "D40_"};
    default: warning = Format(msg1269, {levels}); return {};
    }
}

void COutputBASIC::WriteHeader()
{
    std::string warning;
    const Astring prefixes = LevelPrefixes(mLevelCount, warning);
    std::string line = cKeyCaptions;
    for (const std::string& prefix : prefixes) {
        line += PrefixColumns(prefix);
    }
    // An unknown level count does not stop the output: the warning text takes the place of the
    // band captions and is counted, and the rows still carry their values.
    if (!warning.empty()) {
        line += "\t" + warning;
        ++gWarnCountRemaining;
    }
    Put(line);
    WriteLineBreak();
}

AReal COutputBASIC::RowValues(const CLineResult& result) const
{
    AReal values;
    // Level after level, each with its bands: 2 levels of 8 bands give 16 values, first all of
    // level 0, then all of level 1, as the captions run.
    for (const RlevelResult& level : result.Levels) {
        values.insert(values.end(), level.Levels.begin(), level.Levels.end());
    }
    return values;
}

void COutputBASIC::WriteResultList(ALineResult& list)
{
    for (const auto& result : list) {
        // Skipped without a message, unlike in the detail table. MarkWeakResults must have run
        // before, or the flags do not reflect relevance.
        if (result->Flag || result->OutOfRange) {
            continue;
        }
        WriteSeparator(*result);
        WriteValueLine(RowValues(*result));
        WriteLineBreak();
    }
}

const AReal* COutputBASIC::LevelAttenuation(const CLineResult& result, std::size_t level,
                                            bool) const
{
    // The same spectrum serves day and night. The pointer leads into the result and holds only as
    // long as its Levels are not changed.
    return level < result.Levels.size() ? &result.Levels[level].Levels : nullptr;
}

// Ranks the results by energy, once with the day and once with the night emissions. Each pass
// clears the flag of the strongest results that together make up the total less the margin, then
// of those close enough to the first one past that limit. Flags are only cleared in the passes, so
// a result relevant by day or by night is kept.
void COutputBASIC::MarkWeakResults(ALineResult& list)
{
    for (auto& result : list) {
        result->Flag = true;
    }
    // Without inputs there are no emissions to rank by, and all results stay marked.
    if (mInputs == nullptr) {
        return;
    }
    struct Item {
        CLineResult* result;
        double energy;
    };
    for (const bool night : {false, true}) {
        const ASourceEmission& emissions =
            night ? mInputs->EmissionsNight : mInputs->EmissionsDay;
        std::vector<Item> items;
        // Starting at the floor keeps the total positive even when no result contributes.
        double total = cEnergyFloor;
        for (auto& result : list) {
            // Takes no part in the ranking or the total and stays marked.
            if (result->OutOfRange) {
                continue;
            }
            const auto source = static_cast<std::size_t>(result->SrcIndex);
            double energy = cEnergyFloor;
            // A result whose source index fits no emission or source keeps the bare floor energy.
            // It is still ranked, but behind those with a real contribution.
            if (result->SrcIndex >= 0 && source < emissions.size() &&
                source < mInputs->Sources.size()) {
                const double k1 = mInputs->Sources[source].K1;
                const A2Real& levels = emissions[source].Levels;
                for (std::size_t l = 0; l < levels.size(); ++l) {
                    const AReal* attenuation = LevelAttenuation(*result, l, night);
                    if (attenuation == nullptr) {
                        continue;
                    }
                    // The shortest of the three spectra limits the loop, so none is read past its
                    // end.
                    const std::size_t bands = std::min(
                        {levels[l].size(), attenuation->size(), mFreqs.mAw.size()});
                    for (std::size_t b = 0; b < bands; ++b) {
                        // Sums energies, not levels: a level of 90 with K1 of 3, attenuation of 57
                        // and mAw of 0 leaves 30 dB and adds 10^3 = 1000.
                        energy += std::pow(10.0, (levels[l][b] - k1 - (*attenuation)[b] +
                                                  mFreqs.mAw[b]) / 10.0);
                    }
                }
            }
            items.push_back({result.get(), energy});
            total += energy;
        }
        // Strongest first. The sort is stable, so results of equal energy keep their list order
        // and the choice is the same on each run.
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return a.energy > b.energy; });
        double cumulative = 0.0;
        std::size_t i = 0;
        for (; i < items.size(); ++i) {
            cumulative += items[i].energy;
            // Energies 80, 15 and 5 total 100, or 20 dB. With a margin of 0.5 the limit is 19.5
            // dB: 80 gives 19.03 and is kept, 80 + 15 gives 19.78 and ends the loop at the second
            // item. A negative margin puts the limit above the total, so only mSuppressBelow can
            // end the loop. That floor is compared with the energy itself, not with its level.
            if (!(Lg(total) - mSuppressDb > Lg(cumulative) &&
                  items[i].energy > mSuppressBelow)) {
                break;
            }
            items[i].result->Flag = false;
        }
        // All items are kept, or there were none, so no item is left to take a reference from.
        if (i == items.size()) {
            continue;
        }
        // The first result past the limit sets the level that the remaining ones must reach with
        // their K2 and Aux added. Continuing the example, the reference is 15, or 11.76 dB; the
        // item with energy 5 has 6.99 dB and stays only if K2 + Aux is at least 4.77. The first
        // one that fails ends the loop.
        const double reference = Lg(items[i].energy);
        for (; i < items.size(); ++i) {
            const auto source = static_cast<std::size_t>(items[i].result->SrcIndex);
            // A negative index becomes a huge unsigned number in the cast above and so also ends
            // up with a K2 of 0.
            const double k2 = source < mInputs->Sources.size() ? mInputs->Sources[source].K2 : 0.0;
            if (!(Lg(items[i].energy) + k2 + items[i].result->Aux >= reference &&
                  items[i].energy > mSuppressBelow)) {
                break;
            }
            items[i].result->Flag = false;
        }
    }
}

COutputMETEO::COutputMETEO(const CFreqs& freqs, const CProgressCounter* counter, bool doAppend,
                           CFileNameProcessing& fileNames, const CSourceInputs* inputs)
    : COutputBASIC(freqs, counter, doAppend, fileNames, inputs)
{
    COutputMETEO::SetFileName();
}

void COutputMETEO::SetFileName()
{
    mFileName = mFileNames.mMeteoTxtFile;
}

Astring COutputMETEO::LevelPrefixes(int32_t levels, std::string& warning) const
{
    // T, A and N follow the period order of RowValues (day, evening, night), with the levels of
    // one period side by side. The count comes from Levels, while the rows run over LevelsMeteo,
    // so captions and values match only if both hold the same number of levels.
    switch (levels) {
    case 1: return {"DT", "DA", "DN"};
    case 2: return {"D05_T_", "D30_T_", "D05_A_", "D30_A_", "D05_N_", "D30_N_"};
    default: warning = Format(msg1270, {levels}); return {};
    }
}

AReal COutputMETEO::RowValues(const CLineResult& result) const
{
    AReal values;
    // Period is the outer loop and level the inner one: 2 levels of 8 bands give 3 x 2 x 8 = 48
    // values.
    for (int period = 0; period < 3; ++period) {
        for (std::size_t l = 0; l < result.LevelsMeteo.size(); ++l) {
            const RlevelResultMeteo& meteo = result.LevelsMeteo[l];
            const AReal& levels = period == 0 ? meteo.Day : period == 1 ? meteo.Evening : meteo.Night;
            // A meteo level without a BASIC counterpart is compared with an empty spectrum, so
            // Difference throws unless the meteo spectrum is empty too.
            const AReal basic = l < result.Levels.size() ? result.Levels[l].Levels : AReal();
            const AReal d = Difference(levels, basic);
            values.insert(values.end(), d.begin(), d.end());
        }
    }
    return values;
}

const AReal* COutputMETEO::LevelAttenuation(const CLineResult& result, std::size_t level,
                                            bool night) const
{
    if (level >= result.LevelsMeteo.size()) {
        return nullptr;
    }
    // Relevance is judged by day and night only; the evening values appear in the table but do not
    // influence the marking.
    return night ? &result.LevelsMeteo[level].Night : &result.LevelsMeteo[level].Day;
}

COutputREFLECT::COutputREFLECT(const CFreqs& freqs, const CProgressCounter* counter,
                               bool doAppend, CFileNameProcessing& fileNames,
                               const CSourceInputs* inputs)
    : COutputBASIC(freqs, counter, doAppend, fileNames, inputs)
{
    COutputREFLECT::SetFileName();
}

void COutputREFLECT::SetFileName()
{
    mFileName = mFileNames.mReflectTxtFile;
}

Astring COutputREFLECT::LevelPrefixes(int32_t, std::string&) const
{
    // One fixed prefix, independent of the level count and without a warning. The captions fit the
    // rows as long as the spectra written by RowValues form a single level.
    return {"D05_"};
}

AReal COutputREFLECT::RowValues(const CLineResult& result) const
{
    AReal values;
    for (const RlevelResult& level : result.Levels2) {
        values.insert(values.end(), level.Levels.begin(), level.Levels.end());
    }
    return values;
}

const AReal* COutputREFLECT::LevelAttenuation(const CLineResult& result, std::size_t level,
                                              bool) const
{
    // The marking uses the same Levels2 spectra that the rows show, not the BASIC levels.
    return level < result.Levels2.size() ? &result.Levels2[level].Levels : nullptr;
}

COutputFOREST::COutputFOREST(const CFreqs& freqs, const CProgressCounter* counter,
                             bool doAppend, CFileNameProcessing& fileNames,
                             const CSourceInputs* inputs)
    : COutputREFLECT(freqs, counter, doAppend, fileNames, inputs)
{
    // Runs after both base constructors have set their own names. The caption prefix is inherited
    // unchanged; only the file and the spectra differ.
    COutputFOREST::SetFileName();
}

void COutputFOREST::SetFileName()
{
    mFileName = mFileNames.mForestTxtFile;
}

AReal COutputFOREST::RowValues(const CLineResult& result) const
{
    AReal values;
    for (const RlevelResult& level : result.Levels3) {
        values.insert(values.end(), level.Levels.begin(), level.Levels.end());
    }
    return values;
}

const AReal* COutputFOREST::LevelAttenuation(const CLineResult& result, std::size_t level,
                                             bool) const
{
    // Levels3 takes the place of Levels2 here and in RowValues; the two must stay in step, or the
    // table would be filtered by values it does not show.
    return level < result.Levels3.size() ? &result.Levels3[level].Levels : nullptr;
}

// ---------------------------------------------------------------------------------------
// Relevance flags.

void CFlagFile::Open(const std::string& fileName)
{
    mFileName = fileName;
    // Emptied so that AppendWord opens the new file with the first word instead of writing on
    // through the previous descriptor. Flags still pending from an earlier file are dropped below.
    mFile = platform::CFileDescriptor();
    platform::DiscardFile(fileName);
    mWord = 0;
    mCount = 0;
}

bool CFlagFile::Add(bool flag)
{
    // Flags enter at the top and move down by one with each later flag, so after 32 of them the
    // first has arrived in bit 0.
    mWord >>= 1;
    if (flag) {
        mWord |= 0x80000000U;
    }
    if (++mCount < 32) {
        return true;
    }
    return AppendWord();
}

bool CFlagFile::Finish()
{
    // No pending flag: nothing to append (a shift by 32 has no defined result).
    if (mCount == 0) {
        return true;
    }
    // Brings a partial word into the same position as a full one. Flags 1, 0, 1 leave 0xA0000000,
    // and shifting by 29 gives 5, that is bits 0 and 2. The unused upper bits are zero and look
    // like cleared flags, so a reader has to know the number of flags.
    mWord >>= (32 - mCount);
    return AppendWord();
}

bool CFlagFile::AppendWord()
{
    // The state is reset before writing, so the next word starts empty even when this one fails;
    // its flags are then lost.
    const uint32_t word = mWord;
    mWord = 0;
    mCount = 0;
    int error = 0;
    if (!mFile) {
        // Opened once by the rule of folders others may write; every word goes through it.
        mFile = platform::OpenSharedFile(mFileName, platform::ESharedOpen::Write, error);
    }
    if (mFile) {
        std::string bytes;
        CBinWriter writer(bytes);
        writer.I32(static_cast<int32_t>(word));
        // A short write counts as a failure too, since a partial word would shift all words after
        // it.
        if (write(mFile.Get(), bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) {
            return true;
        }
    }
    // Failures are logged, counted and returned, not thrown as in the result writers, so the
    // caller has to look at the return value.
    RunLogWarning(gWarnCountFiles, msg1119.Text() + mFileName);
    return false;
}
