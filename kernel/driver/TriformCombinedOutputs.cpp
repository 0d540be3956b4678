/*
 * Merges the per-mode binary results (BASIC, METEO, FOREST, REFLECT) of each shot entry and
 * receiver into levels per day, evening and night, and writes them as text tables. CombineAll
 * drives it: it opens the indexes, writes the file heads, then walks the receivers and, for each,
 * the groups of entries that share weapon and source name. ReadIndexedResult fetches the four
 * records, CombineToRes turns them into one record per period, AccumulateRecord adds sums and
 * impulses, and the writers append lines. Output goes to staged files that CommitResults releases
 * at the end. The order of these calls matters.
 */
#include "kernel/driver/TriformCombinedOutputs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <optional>

#include "acoustics/Filesplit.h"
#include "acoustics/Freqs.h"
#include "acoustics/TeskDatabase.h"
#include "acoustics/aku2.h"
#include "acoustics/sited/InputsSourceQuarvel.h"
#include "acoustics/sited/Inputsreceiver.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/AkuFast.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/TextFile.h"
#include "foundation/TitleBlocks.h"
#include "foundation/WriteLine.h"
#include "foundation/aku5.h"
#include "kernel/common/DremoResults.h"
#include "kernel/common/InternalData.h"
#include "kernel/common/LineResultTesk.h"
#include "kernel/common/OutputResultsBin.h"
#include "kernel/common/ProgressCounter.h"
#include "kernel/common/RunIntermediates.h"
#include "kernel/common/TeskFunc.h"
#include "kernel/driver/InputTexts.h"
#include "runservices/FileNameProcessingQuarvel.h"
#include "runservices/OpModeQuarvel.h"
#include "runservices/VersionInfoQuarvel.h"
#include "terrain/DtmMap.h"
#include "platform/TempFiles.h"

namespace {

const std::string cRule62(62, '-');

// gDebugMark may be null; then nothing is counted.
void Increment()
{
    if (gDebugMark) {
        gDebugMark->Increment();
    }
}

// One decimal, padded to 7 characters. The band header uses the same width (4 digits plus " Hz"),
// so numbers and captions line up between the tabs.
std::string Num71(double value)
{
    return PadTo(FormatFixed(value, 1), 7);
}

// "d Tage + hh:mm:ss" from one day on, else "hh:mm:ss".
std::string ElapsedText(double days)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also ends up as
    // 0.
    if (!(days >= 0.0)) {
        days = 0.0;
    }
    const double whole = std::floor(days);
    // Only the fraction of the day goes into the clock part: 1.5 days leave 0.5, which is 43200
    // seconds and prints as 12:00:00 after the day count.
    int64_t seconds = static_cast<int64_t>(std::floor((days - whole) * 86400.0));
    // Keeps rounding in the product from producing 24:00:00; 86399 is 23:59:59.
    seconds = std::clamp<int64_t>(seconds, 0, 86399);
    const auto two = [](int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    std::string text;
    if (whole >= 1.0) {
        text = FormatFixed(whole, 0) + " " + msgDays.Text() + " + ";
    }
    return text + two(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
}

// The first record of the first situation entry, or the empty record.
const RDremoResult& FirstRecord(const CLineResult& result, const RDremoResult& empty)
{
    // Returns a reference into one of the two arguments, so both must outlive its use.
    if (result.Meteo.empty() || result.Meteo[0].Results.empty()) {
        return empty;
    }
    return result.Meteo[0].Results[0];
}

// An empty array becomes zeros for the given number of bands. A filled one keeps its own length,
// which may differ from that number.
AReal ToReal(const Asingle& values, std::size_t bands)
{
    if (values.empty()) {
        return AReal(bands, 0.0);
    }
    return AReal(values.begin(), values.end());
}

// Sum over the bands of an array that may be empty (counting 0) or shorter.
double At(const AReal& values, std::size_t k)
{
    // Bands past the end count as 0, so for an attenuation they change nothing. The helpers that
    // want an empty array to mean something else test for that before calling this.
    return k < values.size() ? values[k] : 0.0;
}

// Also handles a null result, which is what a mode without a record for the pair leaves behind:
// the cast gives null and a new record takes its place. The returned reference points into the
// object owned by the given pointer and lasts only as long as that does.
CLineResultTesk& AsTesk(std::unique_ptr<CLineResult>& result)
{
    auto* tesk = dynamic_cast<CLineResultTesk*>(result.get());
    if (tesk == nullptr) {
        // The readers always hand out weapon records; a plain one means a foreign file.
        result = std::make_unique<CLineResultTesk>();
        tesk = static_cast<CLineResultTesk*>(result.get());
        tesk->MiniumInit(0);
    }
    return *tesk;
}

} // namespace

CTriformCombinedOutputs::CTriformCombinedOutputs(const CFreqs& freqs, const CTeskDatabase& weapons,
                                                 const AMeteoLinkData& meteoLink,
                                                 const CDtmMap& terrain,
                                                 const CReceivInputs& receivers,
                                                 const CSourceInputsQuarvel& sources,
                                                 CProgressCounter& progress,
                                                 CFileNameProcessingQuarvel& fnp)
    : mFreqs(freqs),
      mFnp(fnp),
      mProgress(progress),
      mSources(sources),
      mReceivers(receivers),
      mTerrain(terrain),
      mMeteoLink(meteoLink),
      mWeapons(weapons),
      mResultFiles(std::make_shared<CResultFiles>())
{
    // Each reader works on the split list that is current when it is built, so the matching Set
    // call has to come directly before each construction. Swapping two of these lines would make a
    // reader use the files of another mode.
    mFnp.SetBasicSplit();
    mBasicReader = std::make_unique<CDremoResultsBinTesk>(freqs, &progress, &sources, fnp);
    mFnp.SetMeteoSplit();
    mMeteoReader = std::make_unique<CDremoResultsBinTesk>(freqs, &progress, &sources, fnp);
    mFnp.SetForestSplit();
    mForestReader = std::make_unique<CDremoResultsBinTesk>(freqs, &progress, &sources, fnp);
    mFnp.SetReflectSplit();
    mReflectReader = std::make_unique<CDremoResultsBinTesk>(freqs, &progress, &sources, fnp);

    mEmptyResult = MakeEmptyDremoResult();
    // The response objects and the parameter lookups below need the parameter values, so their
    // absence ends the construction here.
    if (!mFnp.mValues) {
        throw EInOutError(Format(msgParamLacks, {"TeskWriteDetailsP"}));
    }
    CFileValues& params = *mFnp.mValues;
    mWorkLAFmax = std::make_unique<CLAFmax>(freqs, params);
    mDayLAFmax = std::make_unique<CLAFmax>(freqs, params);
    mEveningLAFmax = std::make_unique<CLAFmax>(freqs, params);
    mNightLAFmax = std::make_unique<CLAFmax>(freqs, params);

    // A missing key is an error that names the key. There is no default, because a run with a
    // silently assumed setting would give results nobody asked for.
    const auto need = [&params](const char* key, auto& value) {
        if (!params.Search(key, value)) {
            throw EInOutError(Format(msgParamLacks, {key}));
        }
    };
    need("TeskWriteDetailsP", mWriteDetailsP);
    need("TeskWriteDetailsR", mWriteDetailsR);
    need("TeskWriteTimeResponse", mWriteTimeResponse);
    need("REFLECTwithMETEO", mReflectWithMeteo);
    need("TeskWriteInternalData", mWriteInternalData);
    const bool meteoSelected = mFnp.mOpMode != nullptr && mFnp.mOpMode->mDoMeteo;
    // The choice of the weather situation matters only with METEO. Without that mode the key may
    // be missing, and 0 then selects the weighted mean in CombineToRes.
    if (meteoSelected) {
        need("ResMeteoMinMax", mResMeteoMinMax);
    } else if (!params.Search("ResMeteoMinMax", mResMeteoMinMax)) {
        mResMeteoMinMax = 0;
    }
}

// Builds a helper that works beside the main object. It refers to the same inputs and shares the
// staged result files, but has its own readers, split lists and response objects, so that its
// reading does not disturb that of the main object. Settings are copied from the main object
// rather than looked up again. Construction changes the current split of the shared file-name
// object for a while, so helpers must be built one after the other and not while another thread
// reads through that object.
CTriformCombinedOutputs::CTriformCombinedOutputs(RHelperOf main)
    : mFreqs(main.Main.mFreqs),
      mFnp(main.Main.mFnp),
      mProgress(main.Main.mProgress),
      mSources(main.Main.mSources),
      mReceivers(main.Main.mReceivers),
      mTerrain(main.Main.mTerrain),
      mMeteoLink(main.Main.mMeteoLink),
      mWeapons(main.Main.mWeapons),
      mHelper(true),
      mResultFiles(main.Main.mResultFiles)
{
    // The three four-element sequences in this constructor run in the same order: basic, meteo,
    // forest, reflect. One index m therefore ties list, copy and reader together.
    CSplitCtrl* shared[4] = {mFnp.mBasicSplit.get(), mFnp.mMeteoSplit.get(),
                             mFnp.mForestSplit.get(), mFnp.mReflectSplit.get()};
    std::unique_ptr<CDremoResultsBinTesk>* readers[4] = {&mBasicReader, &mMeteoReader,
                                                          &mForestReader, &mReflectReader};
    // Remembered so that the shared file-name object leaves this constructor as it came in.
    CSplitCtrl* const current = mFnp.mSplit;
    for (int m = 0; m < 4; ++m) {
        mOwnSplits[m].reset(new CSplitCtrl());
        if (shared[m] != nullptr) {
            for (const RSplitCtrl& part : shared[m]->Files) {
                // Copies only name, size and start offset of each part. Whatever else a part holds
                // stays with the original list.
                RSplitCtrl copy;
                copy.FileName = part.FileName;
                copy.Size = part.Size;
                copy.StartOffset = part.StartOffset;
                mOwnSplits[m]->Files.push_back(std::move(copy));
            }
            mOwnSplits[m]->Current = shared[m]->Current;
            mOwnSplits[m]->SplitLimit = shared[m]->SplitLimit;
        }
        // A reader works on the file names' current split list: for the moment of its
        // construction that is the helper's own copy.
        mFnp.mSplit = mOwnSplits[m].get();
        // If a reader cannot be built, the current split must be put back before the exception
        // leaves. Otherwise it would point at a list that is destroyed together with this
        // half-built helper.
        try {
            *readers[m] = std::make_unique<CDremoResultsBinTesk>(mFreqs, &mProgress, &mSources, mFnp);
        } catch (...) {
            mFnp.mSplit = current;
            throw;
        }
    }
    mFnp.mSplit = current;
    mEmptyResult = MakeEmptyDremoResult();
    CFileValues& params = *mFnp.mValues;
    mWorkLAFmax = std::make_unique<CLAFmax>(mFreqs, params);
    mDayLAFmax = std::make_unique<CLAFmax>(mFreqs, params);
    mEveningLAFmax = std::make_unique<CLAFmax>(mFreqs, params);
    mNightLAFmax = std::make_unique<CLAFmax>(mFreqs, params);
    mWriteDetailsP = main.Main.mWriteDetailsP;
    mWriteDetailsR = main.Main.mWriteDetailsR;
    mWriteTimeResponse = main.Main.mWriteTimeResponse;
    mReflectWithMeteo = main.Main.mReflectWithMeteo;
    mWriteInternalData = main.Main.mWriteInternalData;
    mResMeteoMinMax = main.Main.mResMeteoMinMax;
    mGroupLength = main.Main.mGroupLength;
}

void CTriformCombinedOutputs::RSplitDeleter::operator()(CSplitCtrl* split) const
{
    delete split;
}

// With a deferral list set, the warning is stored instead of logged, so that it can be issued
// later. The step keeps the address of the counter, which must therefore live until the step is
// carried out. The text is copied.
void CTriformCombinedOutputs::Warn(std::atomic<int32_t>& counter, const std::string& text)
{
    if (mDeferred != nullptr) {
        RDeferredStep step;
        step.Counter = &counter;
        step.Text = text;
        mDeferred->push_back(std::move(step));
        return;
    }
    LogWarning(counter, text);
}

namespace {

// A mode's files are removed: they are no longer the run's to read again.
void ForgetModeFiles(const CSplitCtrl* split, const std::string& index)
{
    if (split != nullptr) {
        for (const RSplitCtrl& part : split->Files) {
            ForgetIntermediate(part.FileName);
        }
    }
    ForgetIntermediate(index);
}

} // namespace

CTriformCombinedOutputs::~CTriformCombinedOutputs()
{
    mWorkLAFmax.reset();
    mDayLAFmax.reset();
    mEveningLAFmax.reset();
    mNightLAFmax.reset();
    // Must run while the readers still exist, since it closes their files through them. Open files
    // could otherwise stand in the way of the deletion below.
    FreeIndexes();
    mBasicReader.reset();
    mMeteoReader.reset();
    mForestReader.reset();
    mReflectReader.reset();
    // A helper reads the same temporary files as the main object. Only the main object may remove
    // them, so helpers must be finished before it is destroyed.
    if (mHelper) {
        return;
    }
    // The per-mode temporaries end with the combination.
    CSplitCtrl* splits[4] = {mFnp.mBasicSplit.get(), mFnp.mMeteoSplit.get(),
                             mFnp.mForestSplit.get(), mFnp.mReflectSplit.get()};
    const std::string* indexes[4] = {&mFnp.mBasicNdxFile, &mFnp.mMeteoNdxFile,
                                     &mFnp.mForestNdxFile, &mFnp.mReflectNdxFile};
    for (int m = 0; m < 4; ++m) {
        // Takes the names from the split list, so it comes before the call that deletes the listed
        // files.
        ForgetModeFiles(splits[m], *indexes[m]);
        if (splits[m] != nullptr) {
            splits[m]->DeleteListedSplitFiles();
        }
        if (!indexes[m]->empty()) {
            platform::DiscardFile(*indexes[m]);
        }
    }
}

// The shorter of the two lists decides, so an entry below this count is a valid index into Sources
// as well as into Shots.
int32_t CTriformCombinedOutputs::EntryCount() const
{
    return static_cast<int32_t>(std::min(mSources.Sources.size(), mSources.Shots.size()));
}

int32_t CTriformCombinedOutputs::ReceiverCount() const
{
    return static_cast<int32_t>(mReceivers.Receivers.size());
}

int32_t CTriformCombinedOutputs::GroupCount() const
{
    // Starts with the same pair as CombineAll does, position -1 and length 1, so the first
    // addition lands on entry 0. With entries of weapon and source A, A, B the positions are 0 and
    // 2, and the result is 2.
    int32_t groups = 0;
    int32_t position = -1;
    int32_t length = 1;
    // NextGroup is virtual and const-free; count with the same rule here.
    const int32_t n = EntryCount();
    while (true) {
        position += length;
        if (position >= n) {
            break;
        }
        // A group has at least one entry. It grows while the following entries match its first
        // one, so equal entries that are not neighbours form separate groups.
        length = 1;
        while (position + length < n &&
               mSources.Shots[static_cast<std::size_t>(position + length)].WeaponIndex ==
                   mSources.Shots[static_cast<std::size_t>(position)].WeaponIndex &&
               mSources.Sources[static_cast<std::size_t>(position + length)].Name ==
                   mSources.Sources[static_cast<std::size_t>(position)].Name) {
            ++length;
        }
        ++groups;
    }
    return groups;
}

// ---- Files ----

std::string CTriformCombinedOutputs::ResultFileOf(int32_t code) const
{
    return PeriodFile(code, mFnp.mWlrDayFile, mFnp.mWlrEveFile, mFnp.mWlrNigFile, mFnp.mWlrFile);
}

std::string CTriformCombinedOutputs::DetailFileOf(int32_t code) const
{
    return PeriodFile(code, mFnp.mDayResultFile, mFnp.mEveResultFile, mFnp.mNigResultFile, mFnp.mResultFile);
}

std::string CTriformCombinedOutputs::TimeFileOf(int32_t code) const
{
    return PeriodFile(code, mFnp.mWltDayFile, mFnp.mWltEveFile, mFnp.mWltNigFile, mFnp.mWltFile);
}

// Codes other than the three periods, cPeriodNone among them, get the text of the default case.
std::string CTriformCombinedOutputs::PeriodText(int32_t code)
{
    switch (code) {
    case cPeriodDay:
        return msg4230.Text();
    case cPeriodEvening:
        return msg4231.Text();
    case cPeriodNight:
        return msg4232.Text();
    default:
        return msg4243.Text();
    }
}

// An entry or weapon index out of range gives an empty text instead of an exception, so a table
// line can still be written for an unknown weapon.
std::string CTriformCombinedOutputs::WeaponIdOf(int32_t entry) const
{
    if (entry < 0 || entry >= static_cast<int32_t>(mSources.Shots.size())) {
        return std::string();
    }
    const int32_t weapon = mSources.Shots[static_cast<std::size_t>(entry)].WeaponIndex;
    if (weapon < 0 || weapon >= static_cast<int32_t>(mWeapons.Weapons().size())) {
        return std::string();
    }
    return mWeapons.Weapon(weapon).ID;
}

// Sums the frequencies of one period over all weather situations. Codes other than day and evening
// give the night sum. An empty list gives 0, which the callers take as a period without output.
double CTriformCombinedOutputs::TotalWeight(int32_t code) const
{
    double sum = 0.0;
    for (const RMeteoLinkData& link : mMeteoLink) {
        sum += code == cPeriodDay ? link.FreqDay
               : code == cPeriodEvening ? link.FreqEvening
                                        : link.FreqNight;
    }
    return sum;
}

std::string CTriformCombinedOutputs::Staged(const std::string& file) const
{
    return mResultFiles->Staged(file);
}

void CTriformCombinedOutputs::CommitResults()
{
    mResultFiles->Commit();
}

// Opens, writes and closes the file on each call, so no handle stays open between the blocks.
// Error messages name the final file, not the staged one, because that is the name the user knows.
void CTriformCombinedOutputs::AppendText(const std::string& file, const std::string& text) const
{
    TextFile out;
    if (!OpenGeneral(out, Staged(file))) {
        throw EInOutError(FileFailureText(FileAction::Write, file, out.Error()));
    }
    try {
        out.Write(text);
        out.Close();
    } catch (const EInOutError&) {
        throw EInOutError(FileFailureText(FileAction::Write, file, out.Error()));
    }
}

// Uses checked access, so an entry out of range throws instead of reading past the list.
double CTriformCombinedOutputs::ElevationOf(int32_t entry) const
{
    const CV3& dir = mSources.Shots.at(static_cast<std::size_t>(entry)).MuzzleDir;
    return ElevationFrom(dir);
}

// An empty building name is replaced by a message text, so the column is filled in the tables.
std::string CTriformCombinedOutputs::ReceiverBuildingText(int32_t receiver) const
{
    const std::string& building = mReceivers.Receivers.at(static_cast<std::size_t>(receiver)).Building;
    return building.empty() ? msg4241.Text() : building;
}

// ---- Run ----

bool CTriformCombinedOutputs::CombineAll()
{
    Increment();
    // Comes before the indexes are opened, so that a leftover index of a mode not selected in this
    // run cannot supply results.
    DeleteUnusedModeFiles();
    OpenIndexes();
    // Creates the files with their run info. The headers and all later lines are appended, so this
    // step must precede them.
    StartOutputs();
    WriteTableHeaders();
    AnnounceCounts();
    const int32_t receivers = ReceiverCount();
    for (int32_t r = 0; r < receivers; ++r) {
        // Before the first entry: NextGroup adds the length to the position, and -1 + 1 gives
        // entry 0. Both values must be set again for each receiver, or the second receiver would
        // start at the end of the list and get no group.
        int32_t position = -1;
        mGroupLength = 1;
        mCurrentGroup = -1;
        while (NextGroup(position, mGroupLength)) {
            // Counts from 0 within a receiver. WarnLateArrival uses this number together with the
            // receiver to tell groups apart, so it must be raised before the group is combined.
            ++mCurrentGroup;
            CombineGroup(position, r);
            // Steps once per group, including groups that wrote nothing, so that the progress
            // still moves on for silent receivers.
            mProgress.Step();
            if (mProgress.IntervalPassed(3)) {
                mProgress.WriteStatusRunning();
                mProgress.ShowRemainingInPlace();
            }
        }
    }
    AppendInputFilesToOutputs();
    // Only now are the staged files committed. An exception in any step above leaves this method
    // before that point.
    CommitResults();
    mProgress.RequireStatusFinished();
    mProgress.ShowRemainingInPlace();
    WriteLnOem("");
    FreeIndexes();
    return true;
}

void CTriformCombinedOutputs::AnnounceCounts()
{
    // Held in 64 bits because the product with the receivers below can exceed 32 bits: 100000
    // entries at 50000 receivers are 5000000000 pairs.
    const int64_t entries = EntryCount();
    const int64_t receivers = ReceiverCount();
    WriteLnOem(Format(msg4236, {mSources.ProjectSourceCount}));
    WriteLnOem(Format(msg4237, {entries}));
    WriteLnOem(Format(msg4238, {receivers}));
    WriteLnOem(Format(msg4239, {entries * receivers}));
    WriteLnOem("           dddd:hh:mm:ss " + msg4240.Text());
    mProgress.ResetTimeLeft();
    mProgress.StartCount(receivers * static_cast<int64_t>(mSources.ProjectSourceCount));
    mProgress.ShowRemainingInPlace();
    mProgress.WriteStatusStarted();
}

// Moves to the next group. On entry, position and length describe the previous group; on success
// they describe the new one, and after a group at 4 with length 3 the search goes on at 7. False
// means the end is reached; length then keeps its old value. The grouping rule must stay the same
// as in GroupCount.
bool CTriformCombinedOutputs::NextGroup(int32_t& position, int32_t& length)
{
    position += length;
    const int32_t n = EntryCount();
    // The second test catches a start value that has not moved to 0 or beyond, which would
    // otherwise turn into a huge index in the cast below.
    if (position >= n || position < 0) {
        return false;
    }
    length = 1;
    const auto& shots = mSources.Shots;
    const auto& sources = mSources.Sources;
    const auto p = static_cast<std::size_t>(position);
    while (position + length < n &&
           shots[p + static_cast<std::size_t>(length)].WeaponIndex == shots[p].WeaponIndex &&
           sources[p + static_cast<std::size_t>(length)].Name == sources[p].Name) {
        ++length;
    }
    return true;
}

void CTriformCombinedOutputs::WriteRunInfo(const std::string& file, int32_t count,
                                           int32_t receivers, int32_t situations,
                                           const std::string& elapsed)
{
    TextFile out;
    // Opens the file for writing from the start, unlike AppendText. It must therefore be the first
    // step for a file, as anything written before it would be lost.
    if (!OpenWrite(out, Staged(file))) {
        throw EInOutError(FileFailureText(FileAction::Write, file, out.Error()));
    }
    try {
        // Without this type of version info, or without an operating mode, the file is still
        // created, only without the block. The later appending steps can then rely on its
        // existence.
        auto* info = dynamic_cast<CVersionInfoQuarvel*>(mFnp.mVersionInfo);
        if (info != nullptr && mFnp.mOpMode != nullptr) {
            info->SetMoreProgramInfo(count, receivers, situations, elapsed);
            std::string program = info->mProgramName;
            // Cuts at the last dot only: "name.v2.exe" becomes "name.v2". A name without a dot
            // stays whole.
            const auto dot = program.rfind('.');
            if (dot != std::string::npos) {
                program.erase(dot);
            }
            info->WriteProgramInfo(out, mFnp.mListFile, *mFnp.mOpMode, file,
                                   mProgress.StartDateTimeText(),
                                   program + " - " + msgCalcResults.Text(), true);
        }
        out.Close();
    } catch (const EInOutError&) {
        throw EInOutError(FileFailureText(FileAction::Write, file, out.Error()));
    }
}

void CTriformCombinedOutputs::WriteRunInfoToOutputs(int32_t entries, int32_t receivers,
                                                    int32_t situations,
                                                    const std::string& elapsed)
{
    const Alangu* titles[3] = {&msg4220, &msg4221, &msg4222};
    CLAFmax* responses[3] = {mDayLAFmax.get(), mEveningLAFmax.get(), mNightLAFmax.get()};
    const int32_t sources = mSources.ProjectSourceCount;
    // The period codes also serve as indexes into the two arrays above, so those must be kept in
    // the order day, evening, night.
    for (int32_t p = cPeriodDay; p <= cPeriodNight; ++p) {
        if (mWriteDetailsP) {
            // The detail file holds a block for each entry and so reports the number of entries.
            // The other files hold one line per group and report the number of sources.
            WriteRunInfo(DetailFileOf(p), entries, receivers, situations, elapsed);
        }
        WriteRunInfo(ResultFileOf(p), sources, receivers, situations, elapsed);
        if (mWriteTimeResponse) {
            WriteRunInfo(TimeFileOf(p), sources, receivers, situations, elapsed);
            // Has to follow WriteRunInfo for the same file, which starts the file anew.
            responses[p]->WriteTimeResponseHeader(Staged(TimeFileOf(p)), false, titles[p]->Text());
        }
    }
}

void CTriformCombinedOutputs::StartOutputs()
{
    // Without METEO the number of situations is reported as 0, whatever the weather list holds.
    const bool meteo = mFnp.mOpMode != nullptr && mFnp.mOpMode->mDoMeteo;
    WriteRunInfoToOutputs(EntryCount(), ReceiverCount(), meteo ? SituationCount() : 0,
                          ElapsedText(mProgress.ElapsedTime()));
}

void CTriformCombinedOutputs::WriteTableHeader(const std::string& file, const std::string& detail,
                                               const std::string& period, bool captions)
{
    std::string text = cRule62 + "\r\n" + msg4223.Text() + detail + "\r\n" + msg4224.Text() +
                       period + "\r\n" + cRule62 + "\r\n\r\n";
    if (captions) {
        // The ten captions must match the columns of WriteResultLine in number and order.
        const Alangu* rows[10] = {&msgReceiver, &msgBuild, &msgSource, &msgArm, &msgElevation,
                                  &msg4225,     &msg4226,  &msg4227,   &msg4228, &msg4229};
        const auto line = [&rows](int lang) {
            std::string l;
            for (int i = 0; i < 10; ++i) {
                l += (i ? "\t" : "") + (*rows[i])[lang];
            }
            return l;
        };
        // If another language than 0 is set, its captions come first as a line marked with "//".
        // The line in language 0 always follows without a mark, so the column names of the table
        // itself do not depend on the language.
        if (gLang != 0) {
            text += "//" + line(gLang) + "\r\n";
        }
        text += line(0) + "\r\n";
    }
    AppendText(file, text);
}

// Only the overview table gets column captions here. In the detail file each block brings its own
// band header from WriteDetails.
void CTriformCombinedOutputs::WriteTableHeaders()
{
    for (int32_t p = cPeriodDay; p <= cPeriodNight; ++p) {
        if (mWriteDetailsP) {
            WriteTableHeader(DetailFileOf(p), msgDetail.Text(), PeriodText(p), false);
        }
        WriteTableHeader(ResultFileOf(p), msgOverview.Text(), PeriodText(p), true);
    }
}

// ---- Band arithmetic ----

void CTriformCombinedOutputs::SubtractAttenuation(AReal& levels, const AReal& attenuation)
{
    // An empty attenuation means that nothing was computed, and 200 dB then push the level out of
    // any energetic sum: 95 dB become -105 dB. An array that is merely too short counts as 0 in
    // its missing bands, so those levels stay.
    for (std::size_t k = 0; k < levels.size(); ++k) {
        levels[k] -= attenuation.empty() ? 200.0 : At(attenuation, k);
    }
}

// The same rule for single-precision arrays: 200 dB for an empty one, 0 for bands beyond its end.
void CTriformCombinedOutputs::SubtractAttenuationSingle(AReal& levels, const Asingle& attenuation)
{
    for (std::size_t k = 0; k < levels.size(); ++k) {
        levels[k] -= attenuation.empty()
                         ? 200.0
                         : (k < attenuation.size() ? static_cast<double>(attenuation[k]) : 0.0);
    }
}

// Computes a minus b per band into c, with 200 for an empty b. c is overwritten before a and b are
// read, so it must be a different array from both.
void CTriformCombinedOutputs::DifferenceOf(const AReal& a, const AReal& b, AReal& c)
{
    c.assign(a.size(), 0.0);
    for (std::size_t k = 0; k < a.size(); ++k) {
        c[k] = a[k] - (b.empty() ? 200.0 : At(b, k));
    }
}

// An empty correction means no correction, in contrast to an empty attenuation, which takes 200 dB
// off.
void CTriformCombinedOutputs::AddCorrection(AReal& levels, const AReal& correction)
{
    if (correction.empty()) {
        return;
    }
    for (std::size_t k = 0; k < levels.size(); ++k) {
        levels[k] += At(correction, k);
    }
}

// Computes a plus b per band into c; the caller sets through x what an empty b counts for. As in
// DifferenceOf, c must not be one of the inputs.
void CTriformCombinedOutputs::SumOf(const AReal& a, const AReal& b, AReal& c, double x)
{
    c.assign(a.size(), 0.0);
    for (std::size_t k = 0; k < a.size(); ++k) {
        c[k] = a[k] + (b.empty() ? x : At(b, k));
    }
}

float CTriformCombinedOutputs::EnergeticSum3(float a, float b, float c)
{
    return static_cast<float>(EnergeticSumFrom(AReal{a, b, c}));
}

// Makes Ameteo the remainder that closes the sum of the record: Ls + Dc minus all attenuations,
// Ameteo included, gives Ldir. With Ls 100, Dc 0, Adiv 50, Aatm 5, the rest 0 and Ldir 42, Ameteo
// becomes 3. Missing arrays count 0 here and not 200, so the record must already hold its
// attenuations and its Ldir.
void CTriformCombinedOutputs::BalanceAmeteo(RDremoResultPlus& record)
{
    AReal& ameteo = record.Ameteo();
    const std::size_t n = record.Ls().size();
    ameteo.assign(n, 0.0);
    const RDremoResult& r = record.Result;
    for (std::size_t k = 0; k < n; ++k) {
        ameteo[k] = record.Ls()[k] + At(record.Dc, k) - At(r.Adiv, k) - At(r.Aatm, k) -
                    At(r.AgrBa, k) - At(r.Afol, k) -
                    (At(record.Alateral, k) + At(record.Abottom, k) + At(record.Atrans, k)) -
                    At(record.Abuild, k) - At(record.Ldir, k);
    }
}

// Lowers reflected levels by the attenuation of the building. An empty array is turned into zeros
// for all bands, so that later steps find one value per band.
void CTriformCombinedOutputs::ApplyBuildingAttenuation(AReal& levels, const Asingle& abuild)
{
    const std::size_t n = static_cast<std::size_t>(mFreqs.mNbands);
    if (levels.empty()) {
        levels.assign(n, 0.0);
        return;
    }
    // A pair without BASIC result (a run of FOREST or REFLECT alone) has no building
    // attenuation: its reflected levels stand as computed.
    const bool any = std::any_of(levels.begin(), levels.end(), [](double v) { return v != 0.0; });
    // All zeros mean that there is no reflection. Subtracting 10 dB from them would give -10 dB in
    // each band and look like a computed level. As soon as one band is not 0, the attenuation
    // applies to all bands.
    if (any && !abuild.empty()) {
        SubtractAttenuationSingle(levels, abuild);
    }
}

// Applies only the weather effects that lower the level. With corrections of 3 and -2, levels of
// 50 and 50 become 47 and 50. Bands missing in either array are left alone.
void CTriformCombinedOutputs::SubtractPositiveParts(AReal& levels, const AReal& correction)
{
    const std::size_t n = std::min(levels.size(), correction.size());
    for (std::size_t k = 0; k < n; ++k) {
        if (correction[k] > 0.0) {
            levels[k] -= correction[k];
        }
    }
}

// ---- Reading and combining ----

std::unique_ptr<COutputResultsNdx> CTriformCombinedOutputs::OpenIndex(const std::string& file)
{
    auto index = std::make_unique<COutputResultsNdx>(EntryCount(), ReceiverCount());
    // An empty name stands for no index and gives one without entries. After a failed read a fresh
    // object is made, so that nothing from a partial read remains in use.
    if (!file.empty() && !index->ReadFile(file)) {
        // A missing or short index leaves the mode without any result.
        index = std::make_unique<COutputResultsNdx>(EntryCount(), ReceiverCount());
    }
    return index;
}

void CTriformCombinedOutputs::OpenIndexes()
{
    // The indexes belong to this object and the readers work with them, so each index must exist
    // before it is attached and stay until the reading is over.
    mBasicIndex = OpenIndex(mFnp.mBasicNdxFile);
    mMeteoIndex = OpenIndex(mFnp.mMeteoNdxFile);
    mForestIndex = OpenIndex(mFnp.mForestNdxFile);
    mReflectIndex = OpenIndex(mFnp.mReflectNdxFile);
    mBasicReader->AttachIndex(*mBasicIndex);
    mMeteoReader->AttachIndex(*mMeteoIndex);
    mForestReader->AttachIndex(*mForestIndex);
    mReflectReader->AttachIndex(*mReflectIndex);
}

void CTriformCombinedOutputs::FreeIndexes()
{
    // The readers keep their files open between records; the files are deleted at the end.
    for (CDremoResultsBinTesk* reader :
         {mBasicReader.get(), mMeteoReader.get(), mForestReader.get(), mReflectReader.get()}) {
        // A reader can be missing when the destructor calls this for an object whose readers are
        // already gone. Calling it twice is harmless for the indexes, since resetting an empty
        // pointer does nothing; CombineAll and the destructor both call it.
        if (reader != nullptr) {
            reader->Writer().CloseFile();
        }
    }
    mBasicIndex.reset();
    mMeteoIndex.reset();
    mForestIndex.reset();
    mReflectIndex.reset();
}

// Removes the split files and the index of each mode that this run did not select. Without an
// operating mode none counts as selected, and the files of all four are removed.
void CTriformCombinedOutputs::DeleteUnusedModeFiles()
{
    const COperationMode* mode = mFnp.mOpMode;
    const bool selected[4] = {mode != nullptr && mode->mDoBasic, mode != nullptr && mode->mDoMeteo,
                              mode != nullptr && mode->mDoForest,
                              mode != nullptr && mode->mDoReflect};
    CSplitCtrl* splits[4] = {mFnp.mBasicSplit.get(), mFnp.mMeteoSplit.get(),
                             mFnp.mForestSplit.get(), mFnp.mReflectSplit.get()};
    const std::string* indexes[4] = {&mFnp.mBasicNdxFile, &mFnp.mMeteoNdxFile,
                                     &mFnp.mForestNdxFile, &mFnp.mReflectNdxFile};
    for (int m = 0; m < 4; ++m) {
        if (selected[m]) {
            continue;
        }
        // The names come from the split list, so they are forgotten before the list's files are
        // deleted.
        ForgetModeFiles(splits[m], *indexes[m]);
        if (!indexes[m]->empty()) {
            platform::DiscardFile(*indexes[m]);
        }
        if (splits[m] != nullptr) {
            splits[m]->DeleteListedSplitFiles();
        }
    }
}

// Reads the four mode records of one pair and combines them into the three period records. False
// means that no mode has a result for the pair; the records are then untouched and must not be
// used. One found mode is enough to go on, as the others are replaced by placeholders.
bool CTriformCombinedOutputs::ReadIndexedResult(RDremoResultPlus& day, RDremoResultPlus& evening,
                                                RDremoResultPlus& night, int32_t entry,
                                                int32_t receiver)
{
    Increment();
    const int32_t situations = SituationCount();
    std::unique_ptr<CLineResult> results[4];
    bool found = false;
    // A helper's readers have their own split lists; the shared current one stays as it is.
    if (!mHelper) {
        mFnp.SetBasicSplit();
    }
    // The |= does not stop at the first hit as || would. All four reads have to take place, since
    // each fills its own slot.
    found |= mBasicReader->ReadIndexedResult(entry, receiver, results[0], situations,
                                             mFnp.mBasicDatFile);
    if (!mHelper) {
        mFnp.SetMeteoSplit();
    }
    found |= mMeteoReader->ReadIndexedResult(entry, receiver, results[1], situations,
                                             mFnp.mMeteoDatFile);
    if (!mHelper) {
        mFnp.SetForestSplit();
    }
    found |= mForestReader->ReadIndexedResult(entry, receiver, results[2], situations,
                                              mFnp.mForestDatFile);
    if (!mHelper) {
        mFnp.SetReflectSplit();
    }
    found |= mReflectReader->ReadIndexedResult(entry, receiver, results[3], situations,
                                               mFnp.mReflectDatFile);
    if (!found) {
        return false;
    }
    Increment();
    // From here on all four slots hold a record. The references stay valid because the slots live
    // until the end of this method.
    CLineResultTesk& basic = AsTesk(results[0]);
    CLineResultTesk& meteo = AsTesk(results[1]);
    CLineResultTesk& forest = AsTesk(results[2]);
    CLineResultTesk& reflect = AsTesk(results[3]);
    const int32_t kind = mSources.Shots.at(static_cast<std::size_t>(entry)).ReportType;
    const COperationMode* mode = mFnp.mOpMode;
    const std::string& rcvName = mReceivers.Receivers.at(static_cast<std::size_t>(receiver)).Name;
    const std::string& srcName = mSources.Sources.at(static_cast<std::size_t>(entry)).Name;
    if (mWriteInternalData && mode != nullptr) {
        const auto values = [kind](int32_t modeIndex, const CLineResultTesk& r) {
            RInternalRowValues<Asingle> v;
            v.ModeIndex = modeIndex;
            v.EventKind = kind;
            v.Abuild = r.mAbuild;
            v.Atransm = r.mAtransm;
            v.Abottom = r.mAbottom;
            v.Alateral = r.mAlateral;
            v.TrajectoryIndex = r.mTrajectoryIndex;
            v.CharFreq = r.mCharFreq;
            v.Lesbb = r.mLesbb;
            // Rounding can push the stored cosine slightly beyond 1, and acos would then return
            // NaN. The angle is given in degrees: a cosine of 0.5 becomes 60.
            const double c = std::clamp(static_cast<double>(r.mCosEmission), -1.0, 1.0);
            v.EmissionAngle = static_cast<float>(std::acos(c) * 180.0 / M_PI);
            return v;
        };
        const std::string title = "4. ReadIndexedResult";
        const auto block = [&](int32_t modeIndex, const CLineResultTesk& r) {
            if (!r.Meteo.empty()) {
                WriteInternalRowMeteo(mFnp, values(modeIndex, r), r.Meteo[0], rcvName, srcName,
                                      title);
            }
        };
        // These rows are written before CombineToRes, which adds placeholders and reduces the
        // screen arrays of the basic record. Afterwards they would no longer show what was read.
        if (mode->mDoBasic) {
            block(0, basic);
        }
        if (mode->mDoMeteo) {
            for (const RDremoResultMeteo& situation : meteo.Meteo) {
                WriteInternalRowMeteo(mFnp, values(1, meteo), situation, rcvName, srcName,
                                      title + " (" + situation.Name + ")");
            }
        }
        if (mode->mDoForest) {
            block(2, forest);
        }
        if (mode->mDoReflect) {
            block(3, reflect);
        }
    }
    // A virtual call: a derived class may leave evening and night unfilled, as the single-period
    // variant does.
    CombineToRes(entry, receiver, night, evening, day, reflect, forest, meteo, basic, mMeteoLink);
    if (mWriteInternalData) {
        const auto rowD = [&](const RDremoResultPlus& record, const Alangu& period) {
            RInternalRowValues<AReal> v;
            v.ModeIndex = -1;
            v.EventKind = kind;
            v.Abuild = record.Abuild;
            v.Atransm = record.Atrans;
            v.Abottom = record.Abottom;
            v.Alateral = record.Alateral;
            v.Dc = record.Dc;
            WriteInternalRowD(mFnp, v, record.Result, rcvName, srcName,
                              "5. CombineToRes (" + period.Text() + ")");
        };
        rowD(day, msg4230);
        rowD(evening, msg4231);
    }
    return true;
}

// Makes sure that each mode has at least one situation and each situation at least one result, so
// the combining code may read Meteo[0].Results[0] without checks. Existing results stay as they
// are.
void CTriformCombinedOutputs::FillMissingResults(CLineResultTesk& basic, CLineResultTesk& meteo,
                                                 CLineResultTesk& forest,
                                                 CLineResultTesk& reflect)
{
    CLineResultTesk* results[4] = {&basic, &meteo, &forest, &reflect};
    // Negative event times mark a placeholder, with a different value for each mode.
    // AccumulateRecord does not report negative times as late arrivals. A record that has
    // situations but no results in them keeps its own time.
    const float times[4] = {-8001.0F, -8002.0F, -8003.0F, -8004.0F};
    for (int m = 0; m < 4; ++m) {
        CLineResultTesk& r = *results[m];
        if (r.Meteo.empty()) {
            RDremoResultMeteo situation;
            situation.Results.push_back(CopyDremoResult(mEmptyResult));
            r.Meteo.push_back(std::move(situation));
            r.mEventTime = times[m];
        }
        for (RDremoResultMeteo& situation : r.Meteo) {
            if (situation.Results.empty()) {
                situation.Results.push_back(CopyDremoResult(mEmptyResult));
            }
        }
    }
}

// Chooses the source spectrum by report kind: 0 takes the weapon's Le with a correction for the
// emission angle, 1 computes the bang spectrum from the basic record, 2 takes the weapon's Dsp.
// Only kind 0 has a correction dc that can differ from 0.
void CTriformCombinedOutputs::SetSourceSpectrum(int32_t entry, const CLineResultTesk& basic,
                                                AReal& ls, AReal& dc)
{
    const std::size_t n = static_cast<std::size_t>(mFreqs.mNbands);
    const RSourceInputQuarvel& shot = mSources.Shots.at(static_cast<std::size_t>(entry));
    const bool known = shot.WeaponIndex >= 0 &&
                       shot.WeaponIndex < static_cast<int32_t>(mWeapons.Weapons().size());
    // An unknown weapon is sent to the default case whatever its kind, and its spectrum becomes
    // zeros. This also keeps the weapon lookups below from using an index out of range.
    switch (known ? shot.ReportType : -1) {
    case 0:
        ls = mWeapons.Weapon(shot.WeaponIndex).Le;
        dc = mWeapons.PhiSpectr(shot.WeaponIndex, basic.mCosEmission);
        break;
    case 1:
        // A run without BASIC (modes "R", "F", "FR") leaves the pair's characteristic
        // frequency at its not-computed mark: no direct bang is known, so the source spectrum
        // is that of a bang that does not reach the receiver, and the reflected bang stands.
        if (basic.mCharFreq < 0.0F)
            TeskFunc::BangSpectrum(mFreqs, ls, 0.0F, 0.0F);
        else
            TeskFunc::BangSpectrum(mFreqs, ls, basic.mLesbb, basic.mCharFreq);
        dc.assign(n, 0.0);
        break;
    case 2:
        ls = mWeapons.Weapon(shot.WeaponIndex).Dsp;
        dc.assign(n, 0.0);
        break;
    default:
        ls.assign(n, 0.0);
        dc.assign(n, 0.0);
        break;
    }
    // The spectrum sets the length of all later band arithmetic, so a weapon table with another
    // number of bands must stop here.
    if (ls.size() != n) {
        throw EMathError("jstd");
    }
}

// Copies names and attenuations into the record that is printed. It has to run after the choice
// among the three screens in CombineStart, so that the record shows the values that were really
// subtracted.
void CTriformCombinedOutputs::FillRecordFromBasic(int32_t entry, int32_t receiver,
                                                  RDremoResultPlus& record,
                                                  const CLineResultTesk& basic)
{
    const std::size_t n = static_cast<std::size_t>(mFreqs.mNbands);
    const RDremoResult& b = FirstRecord(basic, mEmptyResult);
    record.Result.RcvName = mReceivers.Receivers.at(static_cast<std::size_t>(receiver)).Name;
    record.Result.SrcName = mSources.Sources.at(static_cast<std::size_t>(entry)).Name;
    record.Result.Adiv = b.Adiv;
    record.Result.Aatm = b.Aatm;
    record.Result.AgrBa = b.AgrBa;
    record.Result.Afol = b.Afol;
    record.Alateral = ToReal(basic.mAlateral, n);
    record.Abottom = ToReal(basic.mAbottom, n);
    record.Atrans = ToReal(basic.mAtransm, n);
    record.Abuild = ToReal(basic.mAbuild, n);
}

void CTriformCombinedOutputs::CombineToRes(int32_t entry, int32_t receiver,
                                           RDremoResultPlus& night, RDremoResultPlus& evening,
                                           RDremoResultPlus& day, CLineResultTesk& reflect,
                                           CLineResultTesk& forest, CLineResultTesk& meteo,
                                           CLineResultTesk& basic,
                                           const AMeteoLinkData& meteoLink)
{
    Increment();
    const std::size_t n = static_cast<std::size_t>(mFreqs.mNbands);
    RDremoResultPlus* records[3] = {&day, &evening, &night};
    // 1. METEO carries one entry per weather situation.
    if (meteo.Meteo.size() != meteoLink.size()) {
        throw ERangeError(msg4235.Text());
    }
    // The check above must come before this call: the placeholders would give an empty METEO
    // record one situation and so distort the count. The result q is the direct level without
    // weather, the base for every situation.
    const AReal q = CombineStart(entry, receiver, records, 3, basic, meteo, forest, reflect);
    // 9. - 10. Weather-weighted direct level.
    const double weights[3] = {TotalWeight(cPeriodDay), TotalWeight(cPeriodEvening),
                               TotalWeight(cPeriodNight)};
    // Ldir starts at 0 because the loops below add to it. Only periods with a weight are added to,
    // so the others keep their zeros.
    for (int p = 0; p < 3; ++p) {
        records[p]->Part.TotalWeight = static_cast<float>(weights[p]);
        records[p]->Ldir.assign(n, 0.0);
    }
    // The direct level in weather situation l. Both ground values come from the METEO record,
    // while the screens come from the basic record as CombineStart left them. The index l is valid
    // because the sizes were compared at the start.
    const auto levelsOf = [&](std::size_t l) {
        const RDremoResult& m = meteo.Meteo[l].Results[0];
        AReal t(n, 0.0);
        for (std::size_t k = 0; k < n; ++k) {
            t[k] = LdirWithMeteoFrom(q[k], k < basic.mAlateral.size() ? basic.mAlateral[k] : 0.0F,
                                     k < basic.mAbottom.size() ? basic.mAbottom[k] : 0.0F,
                                     k < basic.mAtransm.size() ? basic.mAtransm[k] : 0.0F,
                                     At(m.AgesMeteo, k), At(m.Ages, k));
        }
        return t;
    };
    if (mResMeteoMinMax == 0) {
        for (std::size_t l = 0; l < meteoLink.size(); ++l) {
            const AReal t = levelsOf(l);
            // Each situation adds its share of the period's total weight. With day frequencies of
            // 30 and 10 the total is 40 and the shares are 0.75 and 0.25, so the frequencies need
            // not add up to 100.
            const double shares[3] = {meteoLink[l].FreqDay, meteoLink[l].FreqEvening,
                                      meteoLink[l].FreqNight};
            for (int p = 0; p < 3; ++p) {
                // Protects the division below: a period in which no situation occurs has the
                // weight 0.
                if (weights[p] > 0.0) {
                    SumIntensDB1proc(records[p]->Ldir, t, shares[p] / weights[p]);
                }
            }
        }
    } else if (!meteoLink.empty()) {
        // Instead of a mean, one situation is taken for all periods, chosen by its AgesMeteo in
        // the single band mNdx1k. If that band does not exist, all candidates count 0 and the
        // first one is kept.
        const int32_t k1 = mFreqs.mNdx1k;
        std::size_t chosen = 0;
        double best = 0.0;
        for (std::size_t l = 0; l < meteoLink.size(); ++l) {
            const double v = k1 >= 0 ? At(meteo.Meteo[l].Results[0].AgesMeteo,
                                          static_cast<std::size_t>(k1))
                                     : 0.0;
            // A negative setting looks for the largest value, a positive one for the smallest. For
            // 3, 7 and 5 the first picks index 1 and the second index 0. Equal values keep the
            // earlier situation.
            const bool better = mResMeteoMinMax < 0 ? v > best : v < best;
            if (l == 0 || better) {
                chosen = l;
                best = v;
            }
        }
        const AReal t = levelsOf(chosen);
        for (int p = 0; p < 3; ++p) {
            if (weights[p] > 0.0) {
                // The chosen situation counts in full, so all periods with a weight get the same
                // direct level.
                SumIntensDB1proc(records[p]->Ldir, t, 1.0);
            }
        }
    }
    for (int p = 0; p < 3; ++p) {
        // Ends the summation by taking the logarithm. Periods without weight are left out, since
        // their sums are 0 and the logarithm of 0 is not finite.
        if (weights[p] > 0.0) {
            MulLog10(10.0, records[p]->Ldir);
        }
    }
    Increment();
    // 11. - 14.
    const COperationMode* mode = mFnp.mOpMode;
    const bool reflectSelected = mode != nullptr && mode->mDoReflect;
    // A pair without BASIC result (a run without BASIC) has no attenuations of its own to
    // balance: its weather effect stays the difference of the direct levels without and with
    // the weather, which the reflections then take over.
    const bool withBasic = !basic.Meteo[0].Results[0].Adiv.empty();
    for (RDremoResultPlus* r : records) {
        // First the plain difference of the direct levels. With a BASIC result BalanceAmeteo
        // replaces it by the remainder of the whole sum, in which missing attenuations count 0
        // instead of 200.
        DifferenceOf(q, r->Ldir, r->Ameteo());
        if (withBasic)
            BalanceAmeteo(*r);
        if (reflectSelected) {
            // Setting 1 applies the full weather effect to the reflections, setting 2 only where
            // it lowers the level, and other values leave them alone. With Ameteo -2, a reflection
            // of 50 becomes 52 under 1 and stays 50 under 2.
            if (mReflectWithMeteo == 1) {
                for (std::size_t k = 0; k < r->Lrefl.size(); ++k) {
                    r->Lrefl[k] -= At(r->Ameteo(), k);
                }
            } else if (mReflectWithMeteo == 2) {
                SubtractPositiveParts(r->Lrefl, r->Ameteo());
            }
        }
        // Must come last, because Ltot is summed from Ldir and from the reflections as changed
        // above.
        CombineEnd(*r, basic, forest, reflect);
    }
}

// The part that runs with and without weather periods have in common. It fills the given records
// and returns the direct level without weather. records[0] is taken as the day record, so count
// must be at least 1. The mode records are changed on the way: placeholders are added and the
// screens of basic reduced, so it must not run twice on the same input.
AReal CTriformCombinedOutputs::CombineStart(int32_t entry, int32_t receiver,
                                            RDremoResultPlus* const* records, int32_t count,
                                            CLineResultTesk& basic, CLineResultTesk& meteo,
                                            CLineResultTesk& forest, CLineResultTesk& reflect)
{
    const std::size_t n = static_cast<std::size_t>(mFreqs.mNbands);
    RDremoResultPlus& day = *records[0];
    // 2. Placeholders.
    FillMissingResults(basic, meteo, forest, reflect);
    // 3. Source spectrum, kind and bang point.
    const RSourceInputQuarvel& shot = mSources.Shots.at(static_cast<std::size_t>(entry));
    // Computed once for the day record and copied to the others, since the source does not depend
    // on the period.
    SetSourceSpectrum(entry, basic, day.Ls(), day.Dc);
    for (int32_t i = 0; i < count; ++i) {
        RDremoResultPlus* r = records[i];
        if (r != &day) {
            r->Ls() = day.Ls();
            r->Dc = day.Dc;
        }
        r->Part.EventKind = shot.ReportType;
        r->Part.BangPointIndex = basic.mTrajectoryIndex;
    }
    // 4. The direct level without weather.
    const RDremoResult& b = basic.Meteo[0].Results[0];
    // A copy, so that Ls in the record remains the pure source spectrum while q is lowered step by
    // step.
    AReal q = day.Ls();
    AddCorrection(q, day.Dc);
    // Each array that is empty takes 200 dB off. If all four are empty, a band of 140 dB ends at
    // -660 dB and no longer adds to any sum.
    SubtractAttenuation(q, b.Adiv);
    SubtractAttenuation(q, b.Aatm);
    SubtractAttenuation(q, b.AgrBa);
    SubtractAttenuation(q, b.Afol);
    // 5. Of the three screens only the smallest attenuation counts in each band.
    if (basic.mAlateral.empty()) basic.mAlateral.assign(n, 0.0F);
    // Empty screen arrays are filled with zeros, as an empty one would cost 200 dB in the
    // subtraction below although no screen was computed.
    if (basic.mAbottom.empty()) basic.mAbottom.assign(n, 0.0F);
    if (basic.mAtransm.empty()) basic.mAtransm.assign(n, 0.0F);
    // Changes the three arrays in place. CombineToRes and FillRecordFromBasic read them later and
    // so depend on this step.
    KeepMinimum(basic.mAlateral, basic.mAbottom, basic.mAtransm);
    SubtractAttenuationSingle(q, basic.mAlateral);
    SubtractAttenuationSingle(q, basic.mAbottom);
    SubtractAttenuationSingle(q, basic.mAtransm);
    // An empty building array takes 200 dB off the direct level here, whereas
    // ApplyBuildingAttenuation skips an empty one for the reflections.
    SubtractAttenuationSingle(q, basic.mAbuild);
    Increment();
    // 6. - 8.
    const RDremoResult& f = forest.Meteo[0].Results[0];
    const RDremoResult& rf = reflect.Meteo[0].Results[0];
    // The forest and rock reflections leave their levels in the seventh and ninth band
    // arrays of the forest result.
    AReal lfor = f.Afol;
    // Both are copies, as the building attenuation is taken off them while the forest record stays
    // unchanged.
    AReal lrock = f.Ages;
    ApplyBuildingAttenuation(lfor, basic.mAbuild);
    ApplyBuildingAttenuation(lrock, basic.mAbuild);
    // The REFLECT result carries its levels with the opposite sign: -45 stands for 45 dB. Negated
    // zeros still compare equal to 0, so an array of zeros goes on counting as no reflection.
    AReal lrefl = rf.Ages;
    for (double& v : lrefl) {
        v = -v;
    }
    ApplyBuildingAttenuation(lrefl, basic.mAbuild);
    for (int32_t i = 0; i < count; ++i) {
        RDremoResultPlus* r = records[i];
        FillRecordFromBasic(entry, receiver, *r, basic);
        r->Lfor = lfor;
        r->Lrock = lrock;
        r->Lrefl = lrefl;
    }
    return q;
}

// Adds up the four parts and carries over the times and impulses that AccumulateRecord needs. Call
// it once Ldir and Lrefl are final, as Ltot is not updated afterwards.
void CTriformCombinedOutputs::CombineEnd(RDremoResultPlus& r, const CLineResultTesk& basic,
                                         const CLineResultTesk& forest,
                                         const CLineResultTesk& reflect)
{
    r.Ltot = EnergeticSumFromArrays(r.Ldir, r.Lfor, r.Lrock, r.Lrefl);
    r.Part.DirectTime = basic.mEventTime;
    r.Part.ReflectionTime = reflect.mEventTime;
    r.Part.RockImpulse = forest.mRockImpulse;
    r.Part.ForestImpulse = forest.mForestImpulse;
    r.Part.LateralTime1 = basic.mLateralTime1;
    r.Part.LateralTime2 = basic.mLateralTime2;
    r.Part.LateralTop = basic.mLateralValue1;
    r.Part.LateralLeft = basic.mLateralValue2;
    r.Part.LateralRight = basic.mLateralValue3;
}

// The variant without weather periods fills only the day record. No weather list is compared and
// no weighting takes place.
void CTriformCombinedOutputs::CombineToResSingle(int32_t entry, int32_t receiver,
                                                 RDremoResultPlus& day,
                                                 CLineResultTesk& reflect,
                                                 CLineResultTesk& forest,
                                                 CLineResultTesk& meteo,
                                                 CLineResultTesk& basic)
{
    Increment();
    RDremoResultPlus* records[1] = {&day};
    const AReal q = CombineStart(entry, receiver, records, 1, basic, meteo, forest, reflect);
    // Without weather periods the direct level is the one without weather effect.
    day.Ldir = q;
    // The weight is 1 and the weather effect 0 in each band, so the record has the same form as
    // one from a run with periods.
    day.Part.TotalWeight = 1.0F;
    day.Ameteo().assign(static_cast<std::size_t>(mFreqs.mNbands), 0.0);
    CombineEnd(day, basic, forest, reflect);
}

// Follows the same steps as CombineGroup with one response object, that of the day. The evening
// and night slots are handed to the reader only because its signature asks for them.
void CTriformCombinedOutputs::CombineGroupSingle(int32_t groupStart, int32_t receiver)
{
    Increment();
    CLAFmax& response = *mDayLAFmax;
    response.ResetImpulses(0);
    float lae[3] = {0, 0, 0};
    double elevation = 0.0;
    std::vector<REventRecords> events(static_cast<std::size_t>(mGroupLength));
    for (int32_t i = 0; i < mGroupLength; ++i) {
        const int32_t entry = groupStart + i;
        mCurrentEntry = entry;
        REventRecords& ev = events[static_cast<std::size_t>(i)];
        // Leaves before anything is written, so one entry without a result suppresses the whole
        // group at this receiver. The response is reset at the next start, so its partial content
        // does no harm.
        if (!ReadIndexedResult(ev.Period[0], ev.Period[1], ev.Period[2], entry, receiver)) {
            return;
        }
        AccumulateRecord(ev.Period[0], response, receiver);
        const int32_t kind = mSources.Shots.at(static_cast<std::size_t>(entry)).ReportType;
        if (kind >= 0 && kind <= 2) {
            // One level per report kind. If a group holds two entries of the same kind, the later
            // one replaces the earlier one.
            lae[kind] = ev.Period[0].Part.A[RDremoResultPlusPart::cLtot];
            if (kind <= 1) {
                elevation = ElevationOf(entry);
            }
        }
    }
    for (int32_t i = 0; i < mGroupLength; ++i) {
        WriteDetails(groupStart + i, receiver, events[static_cast<std::size_t>(i)].Period[0],
                     DetailFileOf(cPeriodNone));
    }
    const float total = EnergeticSum3(lae[0], lae[1], lae[2]);
    // Must precede the query of the maximum in the next statement and the time response after it,
    // which report on the summed impulses.
    response.SumImpulses();
    WriteResultLine(groupStart, receiver, elevation, cPeriodNone, lae[0], lae[1], lae[2], total,
                    response.GetSumFastMaxLevel());
    response.WriteTimeResponse(Staged(TimeFileOf(cPeriodNone)),
                               mSources.Sources.at(static_cast<std::size_t>(groupStart)).Name,
                               ReceiverBuildingText(receiver),
                               mReceivers.Receivers.at(static_cast<std::size_t>(receiver)).Name,
                               WeaponIdOf(groupStart), total);
}

// Computes the unweighted and the A-weighted sum for six band arrays. Their order must be that of
// the index constants such as cLs, cLdir and cLtot, because i is the index into Part as well.
void CTriformCombinedOutputs::ComputeRecordSums(RDremoResultPlus& record)
{
    const AReal* arrays[6] = {&record.Ls(), &record.Ldir, &record.Lfor,
                              &record.Lrock, &record.Lrefl, &record.Ltot};
    const AReal& aw = mFreqs.mAw;
    for (int i = 0; i < 6; ++i) {
        const AReal& L = *arrays[i];
        // An empty array is allowed and stands for a missing part. Any other length than that of
        // the A-weighting would pair levels with the wrong bands.
        if (!L.empty() && L.size() != aw.size()) {
            throw EMathError("jstd");
        }
        // One memo per array, holding the latest levels. Ls, Lfor and Lrock are the same for the
        // three periods of a pair, so evening and night can reuse the sums of the day. The length
        // is compared first, so that the byte comparison stays inside both arrays.
        RSumMemo& memo = mSumMemo[i];
        // Bit for bit the same levels give the same sums.
        if (!memo.Valid || memo.Levels.size() != L.size() ||
            std::memcmp(memo.Levels.data(), L.data(), L.size() * sizeof(double)) != 0) {
            memo.Lin = static_cast<float>(EnergeticSumFrom(L));
            AReal weighted(L.size());
            for (std::size_t k = 0; k < L.size(); ++k) {
                weighted[k] = L[k] + aw[k];
            }
            memo.A = static_cast<float>(EnergeticSumFrom(weighted));
            memo.Levels = L;
            memo.Valid = true;
        }
        record.Part.Lin[i] = memo.Lin;
        record.Part.A[i] = memo.A;
    }
}

void CTriformCombinedOutputs::WarnLateArrival(int32_t receiver, int32_t entry, double time)
{
    // Remembers only the last receiver and group. That is enough because a group's entries are
    // processed one after the other, so three late arrivals in a group give one message.
    if (mLateWarnedReceiver == receiver && mLateWarnedGroup == mCurrentGroup) {
        return;
    }
    mLateWarnedReceiver = receiver;
    mLateWarnedGroup = mCurrentGroup;
    Warn(gWarnCountRemaining,
         Format(msg4338, {mReceivers.Receivers.at(static_cast<std::size_t>(receiver)).Name,
                          WeaponIdOf(entry), time, "TeskTimeResponseLength"}));
}

// Computes the sums and maximum levels of one record and adds its impulse to the response of the
// period. The work object serves one record at a time, while period collects all entries of a
// group and is reset by the caller. mCurrentEntry must be set before, as the warnings name its
// weapon.
void CTriformCombinedOutputs::AccumulateRecord(RDremoResultPlus& record, CLAFmax& period,
                                               int32_t receiver)
{
    Increment();
    ComputeRecordSums(record);
    RDremoResultPlusPart& part = record.Part;
    CLAFmax& work = *mWorkLAFmax;
    work.ResetImpulses(0);
    const COperationMode* mode = mFnp.mOpMode;
    const bool direct = mode != nullptr && (mode->mDoBasic || mode->mDoMeteo);
    const bool reflect = mode != nullptr && mode->mDoReflect;
    const bool forest = mode != nullptr && mode->mDoForest;
    // Taken after ComputeRecordSums, which has just filled it.
    const float aDir = part.A[RDremoResultPlusPart::cLdir];
    // Arrivals beyond the time response are left out of LAFmax (the Part's values stand);
    // the log tells which receiver and weapon lost one and which key lengthens the window.
    const auto late = [&work](double t) {
        int32_t bin = 0;
        // Negative times belong to placeholders and are no arrivals, so they are not reported.
        return t >= 0.0 && !work.TimeToBin(bin, t);
    };
    const int32_t entry = mCurrentEntry;
    if (direct) {
        // The direct sound arrives on up to three paths, each with its own time and its own
        // reduction of the A-weighted direct level. With a level of 70 and a LateralLeft of 12,
        // the second path enters with 58.
        work.AddLevelRow(part.EventKind, aDir - part.LateralTop, part.DirectTime);
        work.AddLevel(0, aDir - part.LateralLeft, part.LateralTime1);
        work.AddLevel(0, aDir - part.LateralRight, part.LateralTime2);
        for (double t : {static_cast<double>(part.DirectTime),
                         static_cast<double>(part.LateralTime1),
                         static_cast<double>(part.LateralTime2)}) {
            if (late(t)) {
                WarnLateArrival(receiver, entry, t);
            }
        }
    }
    if (reflect) {
        work.AddLevelRow(part.EventKind, part.A[RDremoResultPlusPart::cLrefl],
                         part.ReflectionTime);
        if (late(part.ReflectionTime)) {
            WarnLateArrival(receiver, entry, part.ReflectionTime);
        }
    }
    if (forest) {
        // Works on copies, so that the impulses in the record keep their own index while the added
        // ones carry the report kind.
        RImpulse rock = part.RockImpulse;
        rock.Index = part.EventKind;
        work.AddImpulse(rock);
        RImpulse trees = part.ForestImpulse;
        trees.Index = part.EventKind;
        work.AddImpulse(trees);
    }
    // The source level has no arrival to take a maximum from, so a fixed 9 is added to its
    // A-weighted sum: 120 gives 129.
    part.MaxAF[RDremoResultPlusPart::cLs] = part.A[RDremoResultPlusPart::cLs] + 9.0F;
    part.MaxAF[RDremoResultPlusPart::cLdir] = work.GetFastMaxLevel(0);
    // Has to come after the query for the direct part above and before the one for the total
    // below, which works on the summed impulses.
    work.SumImpulses();
    part.MaxAF[RDremoResultPlusPart::cLtot] = work.GetSumFastMaxLevel();
    RImpulse sum = work.GetImpulsesSum();
    sum.Index = part.EventKind;
    // The summed impulse of this record enters the period under its report kind.
    period.AddImpulse(sum);
    // Comes last, as it sets sums to 0 that the steps above still need as computed. The callers
    // read the cleaned values.
    ClearEmptySums(record);
}

// Sets the sums of parts without any audible band to 0, so that the tables show 0.0 instead of
// large negative numbers.
void CTriformCombinedOutputs::ClearEmptySums(RDremoResultPlus& record)
{
    AReal* arrays[6] = {&record.Ls(), &record.Ldir, &record.Lfor,
                        &record.Lrock, &record.Lrefl, &record.Ltot};
    for (int i = 0; i < 6; ++i) {
        AReal& L = *arrays[i];
        // One band of 0.02 or more keeps the part. The levels -60, 0.01 and -5 count as empty, and
        // so does an array without bands.
        const bool empty =
            L.empty() || std::all_of(L.begin(), L.end(), [](double v) { return v < 0.02; });
        if (empty) {
            record.Part.Lin[i] = 0.0F;
            record.Part.A[i] = 0.0F;
            record.Part.MaxAF[i] = 0.0F;
            // Of the band arrays only Ldir is cleared too. It can hold values such as -660 after
            // the 200 dB steps in CombineStart; its length is kept for the printed row.
            if (i == RDremoResultPlusPart::cLdir) {
                L.assign(L.size(), 0.0);
            }
        }
    }
}

// Combines one group at one receiver for the three periods. It first reads and accumulates all
// entries, then writes the details, the result lines and the time responses. Only periods with a
// weather weight above 0 get output.
void CTriformCombinedOutputs::CombineGroup(int32_t groupStart, int32_t receiver)
{
    Increment();
    CLAFmax* responses[3] = {mDayLAFmax.get(), mEveningLAFmax.get(), mNightLAFmax.get()};
    for (CLAFmax* t : responses) {
        t->ResetImpulses(0);
    }
    float lae[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    double elevation = 0.0;
    // Every entry is read before anything is written: an entry without result makes the
    // whole group silent at this receiver.
    std::vector<REventRecords> events(static_cast<std::size_t>(mGroupLength));
    for (int32_t i = 0; i < mGroupLength; ++i) {
        const int32_t entry = groupStart + i;
        mCurrentEntry = entry;
        REventRecords& ev = events[static_cast<std::size_t>(i)];
        if (!ReadIndexedResult(ev.Period[0], ev.Period[1], ev.Period[2], entry, receiver)) {
            return;
        }
        for (int p = 0; p < 3; ++p) {
            AccumulateRecord(ev.Period[p], *responses[p], receiver);
        }
        const int32_t kind = mSources.Shots.at(static_cast<std::size_t>(entry)).ReportType;
        if (kind >= 0 && kind <= 2) {
            for (int p = 0; p < 3; ++p) {
                lae[p][kind] = ev.Period[p].Part.A[RDremoResultPlusPart::cLtot];
            }
            // The elevation comes from entries of kind 0 or 1. A group with kind 2 alone prints
            // 0.0.
            if (kind <= 1) {
                elevation = ElevationOf(entry);
            }
        }
    }
    // Taken from the same weather list that CombineToRes used for weighting, so exactly the
    // periods left without a direct level there are left out of the files here.
    const double weights[3] = {TotalWeight(cPeriodDay), TotalWeight(cPeriodEvening),
                               TotalWeight(cPeriodNight)};
    for (int32_t i = 0; i < mGroupLength; ++i) {
        for (int p = 0; p < 3; ++p) {
            if (weights[p] > 0.0) {
                WriteDetails(groupStart + i, receiver, events[static_cast<std::size_t>(i)].Period[p],
                             DetailFileOf(p));
            }
        }
    }
    float total[3];
    for (int p = 0; p < 3; ++p) {
        // Combines the three kinds of the group into one level per period. The kinds not present
        // enter with their starting value 0.
        total[p] = EnergeticSum3(lae[p][0], lae[p][1], lae[p][2]);
        responses[p]->SumImpulses();
    }
    for (int p = 0; p < 3; ++p) {
        if (weights[p] > 0.0) {
            WriteResultLine(groupStart, receiver, elevation, p, lae[p][0], lae[p][1], lae[p][2],
                            total[p], responses[p]->GetSumFastMaxLevel());
        }
    }
    const std::string& rcvName = mReceivers.Receivers.at(static_cast<std::size_t>(receiver)).Name;
    for (int p = 0; p < 3; ++p) {
        if (weights[p] > 0.0) {
            responses[p]->WriteTimeResponse(
                Staged(TimeFileOf(p)), mSources.Sources.at(static_cast<std::size_t>(groupStart)).Name,
                ReceiverBuildingText(receiver), rcvName, WeaponIdOf(groupStart), total[p]);
        }
    }
}

// ---- Writers ----

void CTriformCombinedOutputs::WriteResultLine(int32_t groupStart, int32_t receiver,
                                              double elevation, int32_t code, float laeMuzzle,
                                              float laeBang, float laeDetonation, float lae,
                                              float lafMax)
{
    // Writes one line per group, named after its first entry; this fits because all entries of a
    // group share source name and weapon. The columns must follow the captions in
    // WriteTableHeader.
    const std::string line =
        mReceivers.Receivers.at(static_cast<std::size_t>(receiver)).Name + "\t" +
        ReceiverBuildingText(receiver) + "\t" +
        mSources.Sources.at(static_cast<std::size_t>(groupStart)).Name + "\t" +
        WeaponIdOf(groupStart) + "\t" + Num71(elevation) + "\t" + Num71(laeMuzzle) + "\t" +
        Num71(laeBang) + "\t" + Num71(laeDetonation) + "\t" + Num71(lae) + "\t" + Num71(lafMax) +
        "\r\n";
    AppendText(ResultFileOf(code), line);
}

void CTriformCombinedOutputs::WriteBandHeader(std::string& line)
{
    // As wide as the row labels of WriteDetails, which are all padded to 8 characters.
    line += std::string(8, ' ');
    for (int32_t k = 0; k < mFreqs.mNbands; ++k) {
        line += "\t" + PadTo(FormatFixed(mFreqs.mFnorm[static_cast<std::size_t>(k)], 0), 4) + " Hz";
    }
    line += "\t    Lin\t      A\t Max AF\t" + msgComment.Text() + "\r\n";
}

void CTriformCombinedOutputs::WriteBandRow(std::string& line, const std::string& label,
                                           const AReal& values)
{
    line += label;
    for (double v : values) {
        line += "\t" + Num71(v);
    }
    line += "\r\n";
}

// Writes a row with the two sums but without a maximum. With thirds set, the line is left open so
// that the caller can add a remark and must end it.
void CTriformCombinedOutputs::WriteBandRowLinA(std::string& line, const std::string& label,
                                               const AReal& values, float lin, float a,
                                               bool thirds)
{
    line += label;
    for (std::size_t k = 0; k < values.size(); ++k) {
        line += "\t";
        // With thirds set, only the middle band of each group of three is printed, so k = 1, 4, 7
        // and so on. The tab is written for each band, which keeps the values under their
        // captions.
        if (!thirds || k % 3 == 1) {
            line += Num71(values[k]);
        }
    }
    line += "\t" + Num71(lin) + "\t" + Num71(a);
    if (!thirds) {
        line += "\r\n";
    }
}

void CTriformCombinedOutputs::WriteBandRowSums(std::string& line, const std::string& label,
                                               const AReal& values, float lin, float a,
                                               float maxAF)
{
    line += label;
    for (double v : values) {
        line += "\t" + Num71(v);
    }
    line += "\t" + Num71(lin) + "\t" + Num71(a) + "\t" + Num71(maxAF) + "\r\n";
}

// Builds the block of one entry as a single text and appends it in one go, so the file is opened
// once per block. The record must have passed AccumulateRecord, which supplies the sums printed
// here.
void CTriformCombinedOutputs::WriteDetails(int32_t entry, int32_t receiver,
                                           const RDremoResultPlus& record, const std::string& file)
{
    // The detail files get their heads under the same switch, so without it nothing may be written
    // to them.
    if (!mWriteDetailsP) {
        return;
    }
    const RSourceInputQuarvel& shot = mSources.Shots.at(static_cast<std::size_t>(entry));
    const RSourceInput& source = mSources.Sources.at(static_cast<std::size_t>(entry));
    // Positions are stored relative to the origin of the terrain map. With W = 500000, a stored x
    // of 120 is printed as 500120.00.
    const double x0 = mTerrain.W;
    const double y0 = mTerrain.S;
    std::string text = mReceivers.Receivers.at(static_cast<std::size_t>(receiver)).Name + "\t" +
                       ReceiverBuildingText(receiver) + "\t" + source.Name + "\t" +
                       WeaponIdOf(entry) + "\t" + BangKindText(shot.ReportType);
    const auto xyzh = [](double x, double y, double z, double h) {
        return "\txyzh=\t" + FormatFixed(x, 2) + "\t" + FormatFixed(y, 2) + "\t" +
               FormatFixed(z, 2) + "\t" + FormatFixed(h, 2);
    };
    const int32_t bang = record.Part.BangPointIndex;
    if (shot.ReportType == 1) {
        // The index can be out of range when no direct bang reaches the receiver. A remark then
        // replaces the coordinates. Pz is the height above ground, so the absolute height adds
        // GroundHeight.
        if (bang >= 0 && bang < static_cast<int32_t>(shot.Trajectory.size())) {
            const RBallistPoint& p = shot.Trajectory[static_cast<std::size_t>(bang)];
            text += xyzh(x0 + p.Px, y0 + p.Py, p.Pz + p.GroundHeight, p.Pz);
        } else {
            text += "\t(" + msgDirectSound.Text() + ") " + msgNotExist.Text();
        }
    } else {
        CV5 position;
        if (!source.Polypoints.empty()) {
            position = source.Polypoints[0];
        }
        // The terrain is asked with the relative coordinates, not with the printed ones. Ground
        // 210 and z 1.5 give 211.50 as absolute height and 1.50 as height above ground.
        const double ground =
            mTerrain.ExactH(static_cast<float>(position.x), static_cast<float>(position.y));
        text += xyzh(x0 + position.x, y0 + position.y, ground + position.z, position.z);
    }
    text += "\r\n";
    WriteBandHeader(text);
    const RDremoResultPlusPart& s = record.Part;
    using P = RDremoResultPlusPart;
    WriteBandRowSums(text, "Ls      ", record.Ls(), s.Lin[P::cLs], s.A[P::cLs], s.MaxAF[P::cLs]);
    WriteBandRow(text, "Dc      ", record.Dc);
    WriteBandRow(text, "Adiv    ", record.Result.Adiv);
    WriteBandRow(text, "Aatm    ", record.Result.Aatm);
    WriteBandRow(text, "AgrBar  ", record.Result.AgrBa);
    WriteBandRow(text, "Afol    ", record.Result.Afol);
    WriteBandRow(text, "Alateral", record.Alateral);
    WriteBandRow(text, "Abottom ", record.Abottom);
    WriteBandRow(text, "Atrans  ", record.Atrans);
    WriteBandRow(text, "Ameteo  ", record.Ameteo());
    WriteBandRow(text, "Abuild  ", record.Abuild);
    WriteBandRowSums(text, "Ldir    ", record.Ldir, s.Lin[P::cLdir], s.A[P::cLdir],
                     s.MaxAF[P::cLdir]);
    text += "\r\n";
    WriteBandRowLinA(text, "Lfor    ", record.Lfor, s.Lin[P::cLfor], s.A[P::cLfor], false);
    WriteBandRowLinA(text, "Lrock   ", record.Lrock, s.Lin[P::cLrock], s.A[P::cLrock], false);
    // Leaves its line open. The remark on the weather effect follows where it applies, and the
    // line break after it ends the row in each case.
    WriteBandRowLinA(text, "Lrefl   ", record.Lrefl, s.Lin[P::cLrefl], s.A[P::cLrefl], true);
    const COperationMode* mode = mFnp.mOpMode;
    if (mode != nullptr && mode->mDoMeteo && mode->mDoReflect) {
        if (mReflectWithMeteo == 1) {
            text += "\t\t" + msg4233.Text();
        } else if (mReflectWithMeteo == 2) {
            text += "\t\t" + msg4234.Text();
        }
    }
    text += "\r\n";
    WriteBandRowSums(text, "Ltot    ", record.Ltot, s.Lin[P::cLtot], s.A[P::cLtot],
                     s.MaxAF[P::cLtot]);
    // Only kind 0 has an elevation to show. The other kinds get an empty line instead, so that all
    // blocks have the same number of lines.
    if (shot.ReportType == 0) {
        text += "Elevation\t" + Num71(ElevationOf(entry)) + " \xB0\r\n";
    } else {
        text += "\r\n";
    }
    text += "\r\n\r\n";
    AppendText(file, text);
}

void CTriformCombinedOutputs::AppendInputFiles(const std::string& file)
{
    // The texts the run read at its start, not the files as they stand now: a project saved
    // anew during the run would name another calculation than the one in the results.
    std::optional<CInputTexts> readNow;
    // Without texts kept from the start of the run they are read here, for this call only. The
    // optional owns them until the method returns.
    if (mInputTexts == nullptr) {
        readNow.emplace(std::vector<std::string>{mFnp.mListFile, mFnp.mPathsFile, mFnp.mParameterFile},
                        CInputTexts::RRead{mFnp.mPathsFile, mFnp.mPathsLines});
    }
    if (!(mInputTexts != nullptr ? *mInputTexts : *readNow).AppendTo(Staged(file))) {
        // The result file exists (its program-info block made it); an unreadable input is not
        // worth losing the results for, but a missing result file is.
        TextFile probe;
        if (!OpenAppend(probe, Staged(file))) {
            throw EInOutError(FileFailureText(FileAction::Write, file, probe.Error()));
        }
        probe.Close();
    }
}

// Visits the same detail and result files that WriteRunInfoToOutputs has created. The time
// response files get no input texts, since further columns or lines would follow the header
// written there.
void CTriformCombinedOutputs::AppendInputFilesToOutputs()
{
    for (int32_t p = cPeriodDay; p <= cPeriodNight; ++p) {
        if (mWriteDetailsP) {
            AppendInputFiles(DetailFileOf(p));
        }
        AppendInputFiles(ResultFileOf(p));
    }
}

// Replaces the listed band arrays in place. The sums and maxima in Part are not computed again,
// and ComputeRecordSums accepts only arrays as long as the A-weighting of mFreqs, so the sums
// belong before this step.
void CTriformCombinedOutputs::ConvertRecordsToOctaves(RDremoResultPlus& day,
                                                      RDremoResultPlus& evening,
                                                      RDremoResultPlus& night)
{
    for (RDremoResultPlus* r : {&day, &evening, &night}) {
        for (AReal* a : {&r->Result.L1m, &r->Result.Adiv, &r->Result.Aatm, &r->Result.AatmMeteo,
                         &r->Result.AgrBa, &r->Result.AgrBaMeteo, &r->Result.Afol,
                         &r->Result.AfolMeteo, &r->Result.Ages, &r->Result.AgesMeteo, &r->Dc,
                         &r->Alateral, &r->Abottom, &r->Atrans, &r->Abuild, &r->Ldir, &r->Lfor,
                         &r->Lrock, &r->Lrefl, &r->Ltot}) {
            *a = ToOctaves(*a);
        }
    }
}
