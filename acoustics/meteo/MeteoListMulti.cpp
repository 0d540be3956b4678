// The meteo lists of a run: reading and preparing one list per link, the gradient tables,
// and the diagnostic attenuation-per-metre files.

#include "acoustics/meteo/MeteoListMulti.h"

#include <cmath>

#include "acoustics/MeteoListLinLog.h"
#include "acoustics/RunLog.h"
#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/MathChecks.h"
#include "foundation/OpMode.h"
#include "foundation/TextFile.h"
#include "foundation/WriteLine.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"

namespace {

// Reads a required parameter; T selects the type that Search fills. There is no default: a missing
// key throws, and the message names it.
template <typename T>
T ReadParam(CFileValues& values, const char* key)
{
    T value{};
    if (!values.Search(key, value))
        throw EInOutError(Format(msgParamLacks, {key}));
    return value;
}

// An empty name is what a failed TYPE_ID look-up leaves in a link, so it counts as missing before
// any path search is tried.
bool InputExists(const std::string& file)
{
    return !file.empty() && platform::EntryExists(platform::FindInputFile(file));
}

} // namespace

// The parameters are read here and not at first use, so a run lacking either one stops at
// construction. mValues is tested first because both reads dereference it.
CMeteoListMulti::CMeteoListMulti(const CFreqs& freqs, const CFileNameProcessing& fnp)
    : mLink(fnp), mFreqs(freqs), mFileNameProcessing(fnp)
{
    if (!fnp.mValues)
        throw EInOutError(Format(msgParamLacks, {"WriteAbsMeteoProfiles"}));
    mWriteAbsMeteoProfiles = ReadParam<int32_t>(*fnp.mValues, "WriteAbsMeteoProfiles");
    mLinLogProfilesHeight = ReadParam<double>(*fnp.mValues, "LinLogProfilesHeight");
    // Outside METEO nothing is read: one empty slot.
    mLists.resize(1);
}

// Turns an unreadable link table, which the reader reports as false, into an exception. A table
// without rows is refused only when an operation mode is set and it computes meteo; otherwise it
// passes.
void CMeteoListMulti::ReadMeteoLinks()
{
    if (!mLink.ReadMeteoLinks())
        throw EInOutError(msg1258.Text() + mFileNameProcessing.mMeteoLinkFile);
    const COperationMode* mode = mFileNameProcessing.mOpMode;
    if (mode && mode->mDoMeteo && mLink.mLinks.empty())
        throw EInOutError(msg1259.Text() + mFileNameProcessing.mMeteoLinkFile);
}

// Builds one list per link, with slot i of mLists belonging to link i throughout the class. A list
// that returns false does not stop the loop, so the remaining files are still read and their
// warnings logged; a missing file or an exception ends it at once.
bool CMeteoListMulti::ReadMeteoFiles(const std::vector<RGroundTypeDef>& groundTypes)
{
    mLists.clear();
    mLists.resize(mLink.mLinks.size());
    bool allRead = true;
    // The flags are needed because a slot can hold a list object whose reading failed; a null test
    // on the slot would not tell the two apart.
    std::vector<bool> read(mLists.size(), false);
    for (std::size_t i = 0; i < mLink.mLinks.size(); ++i) {
        const std::string& file = mLink.mLinks[i].FileName;
        if (!InputExists(file))
            throw EInOutError(msg1260.Text() + file);
        read[i] = CreateReadSingle(static_cast<int32_t>(i), file, groundTypes);
        allRead = allRead && read[i];
    }
    // Written only after all lists have been tried. The values 1 and 2 both write and differ in
    // the flag passed on (true for 1); other values write nothing here.
    if (mWriteAbsMeteoProfiles == 1 || mWriteAbsMeteoProfiles == 2)
        for (std::size_t i = 0; i < mLists.size(); ++i) {
            if (!read[i])
                continue;
            const RMeteoLinkData& link = mLink.mLinks[i];
            mLists[i]->WriteMeteoAbs(link.FileName, static_cast<float>(link.Temp),
                                     static_cast<float>(link.RF), static_cast<float>(link.H),
                                     mWriteAbsMeteoProfiles == 1, 0);
        }
    return allRead;
}

// Takes one profile file through reading, ground defaults, sorting, preprocessing for the link's
// wind direction, the air table, the cross-check and the reduction, in that order. False means the
// file was not read and the run may go on; data that was read but is unusable throws.
bool CMeteoListMulti::CreateReadSingle(int32_t index, const std::string& fileName,
                                       const std::vector<RGroundTypeDef>& groundTypes)
{
    // The index is used on both mLists and mLinks, so it must fit both.
    if (index < 0 || static_cast<std::size_t>(index) >= mLists.size() ||
        static_cast<std::size_t>(index) >= mLink.mLinks.size())
        ThrowRange("CMeteoListMulti.CreateReadSingle");
    if (gDebugMark)
        gDebugMark->Increment();
    const RMeteoLinkData& link = mLink.mLinks[index];
    CFileValues& values = *mFileNameProcessing.mValues;
    std::unique_ptr<CMeteoList>& list = mLists[index];
    if (CheckMeteoFileType(fileName, "MVP")) {
        list = std::make_unique<CMeteoListLinLog>(mFreqs, values);
        // The list is already in its slot at this point, so returning false leaves it there
        // unread.
        if (mFileNameProcessing.mAreaDbFile.empty()) {
            WriteLnOem(msg1261.Text() + fileName);
            return false;
        }
    } else {
        list = std::make_unique<CMeteoList>(mFreqs, values);
    }
    const bool read = list->ReadMeteoFile(fileName);
    // A word where a number belongs is the user's value, refused in its own words, not as the
    // sorting fault the records it cost would give.
    if (!list->mReadFault.empty())
        throw ERangeError(list->mReadFault);
    if (!read) {
        // The list stays unread: going on would give the situation the built-in default
        // record as its weather without anyone noticing.
        RunLogWarning(gWarnCountFiles, msg1262.Text() + fileName);
        return false;
    }
    // The second ground name is tried only when the first has nothing to copy. With neither, the
    // run continues with a log line and a counted warning.
    if (!list->CopyToDefault("PorousNaturalGround") && !list->CopyToDefault("Z_Uebrig")) {
        RunLogLine(msg1263a.Text() + fileName);
        RunLogWarning(gWarnCountRemaining, msg1263.Text() + fileName);
    }
    if (!list->SortMeteoRecords(groundTypes))
        throw ERangeError(msg1264.Text());
    list->PreProcess(link.WindDir);
    // Only logs a difference between the top of the first profile and the LinLogProfilesHeight
    // parameter, and changes neither. With a parameter of 200, a top of 200.005 passes and one of
    // 200.02 is logged.
    if (!list->mProfiles.empty() && !list->mProfiles[0].Abs.empty()) {
        const double top = list->mProfiles[0].Abs.back().Z;
        if (std::fabs(top - mLinLogProfilesHeight) > 0.01)
            RunLogLine(Format(msg1470, {top, mLinLogProfilesHeight, fileName}));
    }
    // The situations come from a link file, or from the project's weather situations.
    const std::string& linkFile = mFileNameProcessing.mMeteoLinkFile.empty() ? mFileNameProcessing.mListFile
                                                                             : mFileNameProcessing.mMeteoLinkFile;
    // Normalisation values belong to lin-log lists only. There a missing one is a warning and the
    // value held in the link is used; for other lists a given one contradicts the file and is
    // refused.
    if (list->mIsLinLog) {
        if (!link.HasTemp)
            RunLogWarning(gWarnCountFiles, msg1208.Text() + linkFile);
        if (!link.HasRF)
            RunLogWarning(gWarnCountFiles, msg1209.Text() + linkFile);
        if (!link.HasH)
            RunLogWarning(gWarnCountFiles, msg1210.Text() + linkFile);
    } else if (link.HasTemp || link.HasRF || link.HasH) {
        throw EInOutError(Format(msg1477, {fileName}));
    }
    // Values not given still arrive here, as the -1000, -1 and 10 that ReadMeteoLinks stores for
    // them.
    list->MakeAirLookup(static_cast<float>(link.Temp), static_cast<float>(link.RF),
                        static_cast<float>(link.H));
    std::string text;
    if (!list->CrossCheck(groundTypes, text))
        throw ERangeError(msg1266.Text() + text);
    list->ReduceMeteoAbs();
    return true;
}

// Null slots are skipped, among them the single empty one the constructor makes, so the call is
// harmless when no meteo files were read.
void CMeteoListMulti::PreCalc()
{
    for (std::size_t i = 0; i < mLists.size(); ++i) {
        if (!mLists[i])
            continue;
        mLists[i]->PreCalcRtMeteo();
        // The index test guards against more slots than links, as with the constructor's one slot
        // and an empty link table.
        if (mWriteAbsMeteoProfiles > 0 && i < mLink.mLinks.size())
            mLists[i]->WriteMeteoGradients(mLink.mLinks[i].FileName);
    }
}

// ---------------------------------------------------------------------------------------
// Attenuation-per-metre files.

std::string CMeteoListMulti::LinkExtension() const
{
    // Splits at the last dot of the name alone, so dots in folder names do not count:
    // "links.v2.txt" gives ".txt". A name without a dot gives an empty extension.
    const std::string name = platform::NamePart(mFileNameProcessing.mMeteoLinkFile);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// Complements LinkExtension by cutting at the same dot: "links.v2.txt" gives "links.v2_AirAtt",
// and the day file becomes "links.v2_AirAttDay.txt".
std::string CMeteoListMulti::AirAttBase() const
{
    const std::string name = platform::NamePart(mFileNameProcessing.mMeteoLinkFile);
    const std::size_t dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + "_AirAtt";
}

// The column order (height, delay, bands) must match the rows that both writers build. Band labels
// are rounded and padded to four digits, so 63 Hz becomes "D1m0063".
std::string CMeteoListMulti::AirAttHeader() const
{
    std::string line = "Z\tLaufzeit1m";
    for (int32_t b = 0; b < mFreqs.mNbands && static_cast<std::size_t>(b) < mFreqs.mFnorm.size(); ++b)
        line += "\tD1m" + Format("%.4d", {RoundHalfEven(mFreqs.mFnorm[b])});
    return line;
}

// Writes the basic table only when there is exactly one slot; its content comes from a temporary
// list, not from the run's own.
bool CMeteoListMulti::WriteAirLookUpBasic()
{
    if (mLists.size() != 1)
        return false;
    // Built before the test for an empty link file because the warning names this target.
    const std::string target = platform::JoinPath(mFileNameProcessing.mOutBasicFolder,
                                                  AirAttBase() + LinkExtension());
    if (mFileNameProcessing.mMeteoLinkFile.empty()) {
        RunLogWarning(gWarnCountFiles, msg1476.Text() + target);
        return false;
    }
    TextFile file;
    if (!OpenWrite(file, target))
        return false;
    CMeteoList basic(mFreqs, *mFileNameProcessing.mValues);
    basic.MakeAirLookupBasic();
    file.WriteLn(AirAttHeader());
    for (const Rair& layer : basic.mAirLookup[0]) {
        std::string line = FormatFixed(layer.ZMax, 1) + "\t" + Format("%1.6e", {layer.Delay});
        for (double a : layer.Aatm)
            line += "\t" + Format("%1.6e", {a});
        file.WriteLn(line);
    }
    file.Close();
    return true;
}

bool CMeteoListMulti::WriteAirLookUp()
{
    return WritePeriodFiles(false);
}

bool CMeteoListMulti::WriteAirLookUpAug2014()
{
    return WritePeriodFiles(true);
}

// Writes one file each for day, evening and night, combining the lists by their frequencies of
// occurrence. Without cumulative, each row describes its own layer; with it, each row gives the
// per-metre mean from height 0 up to that layer's top.
bool CMeteoListMulti::WritePeriodFiles(bool cumulative)
{
    if (mLists.empty() || !mLists[0] || mLists[0]->mAirLookup.empty() ||
        mLists[0]->mAirLookup[0].empty())
        return false;
    const std::size_t nLists = std::min(mLists.size(), mLink.mLinks.size());
    // Row j reads layer j of every list while the heights come from list 0 alone, so the layer
    // counts must agree.
    for (std::size_t l = 0; l < nLists; ++l)
        if (!mLists[l] || mLists[l]->mAirLookup.empty() ||
            mLists[l]->mAirLookup[0].size() != mLists[0]->mAirLookup[0].size())
            ThrowRange("CMeteoListMulti.WriteAirLookUp");
    const char* suffixes[3] = {"Day", "Eve", "Nig"};
    // Sums of the frequencies serve as divisors, so they need not add up to 100: 30 and 10 weigh
    // as 0.75 and 0.25.
    double sums[3] = {0, 0, 0};
    for (std::size_t l = 0; l < nLists; ++l) {
        sums[0] += mLink.mLinks[l].FreqDay;
        sums[1] += mLink.mLinks[l].FreqEvening;
        sums[2] += mLink.mLinks[l].FreqNight;
    }
    const auto freqOf = [&](std::size_t l, int period) {
        const RMeteoLinkData& k = mLink.mLinks[l];
        return period == 0 ? k.FreqDay : period == 1 ? k.FreqEvening : k.FreqNight;
    };
    TextFile files[3];
    std::string names[3];
    for (int p = 0; p < 3; ++p) {
        names[p] = platform::JoinPath(mFileNameProcessing.mOutMeteoFolder,
                                      AirAttBase() + suffixes[p] + LinkExtension());
        if (!OpenWrite(files[p], names[p]))
            return false;
        files[p].WriteLn(AirAttHeader());
    }
    const Aair& table0 = mLists[0]->mAirLookup[0];
    const std::size_t nBands = table0[0].Aatm.size();
    A2Real c(nLists, AReal(nBands, 0.0));
    AReal r(nLists, 0.0);
    for (std::size_t j = 0; j < table0.size(); ++j) {
        const double z = table0[j].ZMax;
        // The cumulative form divides by z; a zero height is refused in both forms.
        if (z == 0.0)
            throw ERangeError(Format(msg1267, {static_cast<int64_t>(j)}));
        // Layer thickness, the first layer starting at height 0: tops of 10 and 30 give 10 and 20.
        const double dz = j == 0 ? z : z - table0[j - 1].ZMax;
        for (std::size_t l = 0; l < nLists && cumulative; ++l) {
            const Rair& layer = mLists[l]->mAirLookup[0][j];
            // Running sums in dB along the height, kept per list. Layers with tops 10 and 30 and
            // 0.002 and 0.005 dB per metre give 0.02, then 0.12 dB.
            for (std::size_t b = 0; b < nBands && b < layer.Aatm.size(); ++b)
                c[l][b] += dz * layer.Aatm[b];
            r[l] += dz * layer.Delay;
        }
        for (int p = 0; p < 3; ++p) {
            // A period that never occurs has no weights to divide by; it gets no rows, and its
            // file is removed at the end.
            if (!(sums[p] > 0.0))
                continue;
            double delay = 0.0;
            for (std::size_t l = 0; l < nLists; ++l)
                delay += cumulative ? r[l] : freqOf(l, p) * mLists[l]->mAirLookup[0][j].Delay;
            delay = cumulative ? delay / (z * static_cast<double>(nLists)) : delay / sums[p];
            std::string line = FormatFixed(z, 1) + "\t" + Format("%1.6e", {delay});
            for (std::size_t b = 0; b < nBands; ++b) {
                double e = 0.0;
                for (std::size_t l = 0; l < nLists; ++l) {
                    const double a = cumulative ? c[l][b] : mLists[l]->mAirLookup[0][j].Aatm.at(b);
                    // Averages energies, not decibels. Two lists of equal frequency 50 with 0 and
                    // 10 dB give e = 55, which over the sum of 100 is 0.55, or about 2.6 dB
                    // instead of 5.
                    e += freqOf(l, p) * std::pow(10.0, -a / 10.0);
                }
                const double level = std::log10(CheckedDivide(e, sums[p], "WriteAirLookUp"));
                // The cumulative level covers the whole height, so dividing by z brings it back to
                // a per-metre value: 0.12 dB at z = 30 gives 0.004.
                line += "\t" + Format("%1.6e", {cumulative ? -10.0 / z * level : -10.0 * level});
            }
            files[p].WriteLn(line);
        }
    }
    // Each file is closed before it may be discarded, since some platforms cannot delete an open
    // file. Those discarded hold only the header.
    for (int p = 0; p < 3; ++p) {
        files[p].Close();
        if (!(sums[p] > 0.0))
            platform::DiscardFile(names[p]);
    }
    return true;
}
