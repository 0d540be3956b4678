// Result collectors.
#include "kernel/common/DremoResults.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "acoustics/sited/Inputssource.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/TextFile.h"
#include "foundation/TitleBlocks.h"
#include "foundation/Log.h"
#include "foundation/VersionInfo.h"
#include "foundation/MathChecks.h"
#include "foundation/OpMode.h"
#include "foundation/ThreadMachine.h"
#include "kernel/common/OutputResultsBinTesk.h"
#include "kernel/common/ProgressCounter.h"
#include "runservices/FileNameProcessingQuarvel.h"

namespace {

// Looks the key up in the run's parameter table. A missing table and a missing key end in the same
// EInOutError naming the key, so a caller never goes on with a default it did not choose.
template <class T>
void ReadParam(CFileNameProcessing& fileNames, const char* key, T& value)
{
    CFileValues* params = fileNames.mValues.get();
    if (params == nullptr || !params->Search(key, value)) {
        throw EInOutError(Format(msgParamLacks, {key}));
    }
}

} // namespace

// Stores the references and nothing more. All writer pointers stay null and mFlagsOn stays false,
// so WriteTables would write nothing for a collector built this way. The text collector delegates
// to this constructor, and the binary collectors use it as their base.
CDremoResults::CDremoResults(NoTextWriters, const CFreqs& freqs, CProgressCounter* counter,
                             const CSourceInputs* inputs, CFileNameProcessing& fileNames)
    : mInputs(inputs), mFreqs(freqs), mFileNames(fileNames), mCounter(counter)
{
}

// The summary writers are chosen from the mode that is current now, while WriteTables looks at the
// mode again for every block. A collector kept across a change of mode may therefore find no
// summary writer for the new one. The parameters are read in a fixed order, and the first missing
// key is the one reported.
CDremoResults::CDremoResults(const CFreqs& freqs, CProgressCounter* counter,
                             const CSourceInputs* inputs, CFileNameProcessing& fileNames)
    : CDremoResults(NoTextWriters{}, freqs, counter, inputs, fileNames)
{
    double suppressDb = 0.0;
    double suppressBelow = 0.0;
    ReadParam(fileNames, "OutPutsDetail", mOutPutsDetail);
    ReadParam(fileNames, "OutPutsSummary", mOutPutsSummary);
    ReadParam(fileNames, "SimpleMeteo", mSimpleMeteo);
    ReadParam(fileNames, "InpMeteoSuppress", mInpMeteoSuppress);
    ReadParam(fileNames, "OutSuppressDb", suppressDb);
    ReadParam(fileNames, "OutSuppressBelow", suppressBelow);
    const COperationMode* mode = fileNames.mOpMode;
    // Without a current mode all four switches are false: no summary writer is created and no flag
    // file is opened, but the detail writer still is if it is wanted.
    const bool basic = mode != nullptr && mode->mBasic;
    const bool meteo = mode != nullptr && mode->mMeteo;
    const bool forest = mode != nullptr && mode->mForest;
    const bool reflect = mode != nullptr && mode->mReflect;
    if (mOutPutsDetail) {
        mDetail = std::make_unique<COutputResults>(freqs, counter, true, fileNames, inputs);
        // The detail writer is enabled here once, before its first block. This is separate from
        // mEnabled of the collector, which Enable sets.
        if (reflect || forest) {
            mDetail->Enable();
        }
    }
    if (mOutPutsSummary) {
        // METEO needs the BASIC writer as well, because WriteTables adds the BASIC table after the
        // METEO one unless SimpleMeteo is set.
        if (basic || meteo) {
            mBasic = std::make_unique<COutputBASIC>(freqs, counter, true, fileNames, inputs);
        }
        if (meteo) {
            mMeteo = std::make_unique<COutputMETEO>(freqs, counter, true, fileNames, inputs);
        }
        if (reflect) {
            mReflect = std::make_unique<COutputREFLECT>(freqs, counter, true, fileNames, inputs);
        }
        if (forest) {
            mForest = std::make_unique<COutputFOREST>(freqs, counter, true, fileNames, inputs);
        }
    }
    mFlagFile = std::make_unique<CFlagFile>();
    // Flags are kept in BASIC only, with the relevance switch on and at least one suppression
    // active. -1 and -1000 are the values that mean off: with OutSuppressDb -1, OutSuppressBelow
    // -1000 and InpMeteoSuppress false nothing is flagged, while OutSuppressDb 0 is enough to turn
    // the flags on.
    mFlagsOn = basic && (mInpMeteoSuppress || suppressDb > -1.0 || suppressBelow > -1000.0) &&
               MarkRelevance();
    // The flag file is opened only together with mFlagsOn, and WriteTables tests the same switch
    // before it adds to it.
    if (mFlagsOn) {
        mFlagFile->Open(fileNames.mDatFile);
    }
}

// Null source inputs count as the switch being off.
bool CDremoResults::MarkRelevance() const
{
    return mInputs != nullptr && mInputs->MarkRelevance;
}

// The list owns its results: what is still listed is freed here (the original left them to
// the owner and lost them).
CDremoResults::~CDremoResults() = default;

// Both positions are checked before anything moves, so a failed call leaves the list as it was.
// Only the owning pointers change places; addresses of the results stay valid.
void CDremoResults::SwapResults(std::size_t a, std::size_t b)
{
    if (a >= mResults.size() || b >= mResults.size()) {
        throw ERangeError(msgErrInProc.Text() + "CDremoResults.SwapResults");
    }
    std::swap(mResults[a], mResults[b]);
}

// Job threads finish in no fixed order, so the list holds the results in order of arrival until
// SwapResults sorts a batch. The lock covers the growth of the list, which may move its storage.
void CDremoResults::AddResult(std::unique_ptr<CLineResult> result)
{
    const CGlobalLock lock;
    mResults.push_back(std::move(result));
}

// In WriteTables this switch matters for REFLECT alone: weak results are marked there only once
// the collector is enabled.
void CDremoResults::Enable()
{
    mEnabled = true;
}

// The list is emptied on failure too, before the exception goes on, so the next block cannot
// contain results of this one.
void CDremoResults::WriteAll()
{
    try {
        WriteTables();
    } catch (...) {
        ClearResults();
        throw;
    }
    ClearResults();
}

// At most one summary branch runs per block. Marking comes before writing within a branch, and the
// detail table and the flags follow last, so they get the list as the summary step left it.
void CDremoResults::WriteTables()
{
    const COperationMode* mode = mFileNames.mOpMode;
    const bool mark = MarkRelevance();
    if (mode != nullptr && mode->mBasic && mBasic) {
        if (mark) mBasic->MarkWeakResults(mResults);
        mBasic->WriteAll(mResults);
    } else if (mode != nullptr && mode->mMeteo && mMeteo) {
        if (mark && !mInpMeteoSuppress) mMeteo->MarkWeakResults(mResults);
        mMeteo->WriteAll(mResults);
        // The second METEO table reuses the same list, with no further marking in between.
        if (!mSimpleMeteo && mBasic) mBasic->WriteAll(mResults);
    } else if (mode != nullptr && mode->mForest && mForest) {
        if (mark) mForest->MarkWeakResults(mResults);
        mForest->WriteAll(mResults);
    } else if (mode != nullptr && mode->mReflect && mReflect) {
        if (mEnabled && mark) mReflect->MarkWeakResults(mResults);
        mReflect->WriteAll(mResults);
    }
    if (mDetail) {
        mDetail->WriteAll(mResults);
    }
    if (mFlagsOn) {
        // One flag is added per result, in list order, so the flags can be matched to the results
        // by position.
        for (const auto& result : mResults) {
            mFlagFile->Add(result->Flag || result->OutOfRange);
        }
        mFlagFile->Finish();
    }
}

void CDremoResults::ClearResults()
{
    mResults.clear();
}

// Takes the writer over. It must not be null, since WriteAll, the reading calls and Writer use it
// unchecked.
CDremoResultsBin::CDremoResultsBin(const CFreqs& freqs, CProgressCounter* counter,
                                   const CSourceInputs* inputs, CFileNameProcessing& fileNames,
                                   std::unique_ptr<COutputResultsBin> writer)
    : CDremoResults(NoTextWriters{}, freqs, counter, inputs, fileNames),
      mWriter(std::move(writer))
{
}

// Bypasses WriteTables: the binary writer alone receives the list.
void CDremoResultsBin::WriteAll()
{
    try {
        mWriter->WriteAll(mResults);
    } catch (...) {
        ClearResults();
        throw;
    }
    ClearResults();
}

// The index stays the caller's and must outlive its use here. The writer gets the same object, so
// WriteIndex saves the index the writer was given.
void CDremoResultsBin::AttachIndex(COutputResultsNdx& index)
{
    mIndex = &index;
    mWriter->AttachIndex(index);
}

void CDremoResultsBin::WriteIndex(const std::string& fileName)
{
    if (mIndex == nullptr) {
        ThrowRange("CDremoResultsBin.WriteIndex");
    }
    mIndex->WriteFile(fileName);
}

// A missing index is an ordinary false here, whereas WriteIndex throws.
bool CDremoResultsBin::ReadIndex(const std::string& fileName)
{
    return mIndex != nullptr && mIndex->ReadFile(fileName);
}

// Results read back go to the caller's list, not to mResults.
bool CDremoResultsBin::OpenForReading(const std::string& fileName, int64_t& position,
                                      ALineResult& list)
{
    return mWriter->OpenForReading(fileName, position, list);
}

bool CDremoResultsBin::ReadIndexedResult(int32_t source, int32_t receiver,
                                         std::unique_ptr<CLineResult>& result,
                                         int32_t situations, const std::string& fileName)
{
    return mWriter->ReadIndexedResult(source, receiver, result, situations, fileName);
}

CDremoResultsBinTesk::CDremoResultsBinTesk(const CFreqs& freqs, CProgressCounter* counter,
                                           const CSourceInputs* inputs,
                                           CFileNameProcessingQuarvel& fileNames)
    : CDremoResultsBin(freqs, counter, inputs, fileNames,
                       std::make_unique<COutputResultsBinTesk>(freqs, counter, true, fileNames))
{
    const COperationMode* mode = fileNames.mOpMode;
    // The mode is examined once, at construction, so the writer is enabled before it sees its
    // first block.
    if (mode != nullptr && (mode->mReflect || mode->mForest)) {
        mWriter->Enable();
    }
}

namespace {

// "d Tage + hh:mm:ss" from at least one day, else "hh:mm:ss".
std::string ElapsedText(double days)
{
    const double whole = std::floor(days);
    auto seconds = static_cast<int64_t>(std::floor((days - whole) * 86400.0));
    // Rounding can bring the fraction up to a whole day; the clamp then gives 23:59:59 instead of
    // 24:00:00.
    seconds = std::clamp<int64_t>(seconds, 0, 86399);
    const auto two = [](int64_t v) { return Format("%.2d", {v}); };
    std::string text;
    if (whole >= 1.0) {
        text = FormatFixed(whole, 0) + " " + msgDays.Text() + " + ";
    }
    // For 1.25 days the rest is 21600 s, shown as 06:00:00 after the day count; 3661 s give
    // 01:01:01.
    return text + two(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
}

std::string NowText()
{
    const std::tm now = SystemProgressClock().LocalNow();
    // tm_mon counts from 0 and tm_year from 1900, hence the two additions.
    return Format("%.2d.%.2d.%.4d %.2d:%.2d:%.2d", {now.tm_mday, now.tm_mon + 1,
                                                    now.tm_year + 1900, now.tm_hour,
                                                    now.tm_min, now.tm_sec});
}

} // namespace

// Both input files are appended before the target is opened here, so the summary block comes last
// and the target is not held open while the helpers write to it.
void WriteSourceSummary(CFileNameProcessing& fileNames, const CProgressCounter& counter,
                        int64_t sources, int64_t blocks, int64_t situations, int64_t receivers)
{
    bool detail = false;
    ReadParam(fileNames, "OutPutsDetail", detail);
    if (!detail) {
        return;
    }
    const std::string& target = fileNames.mResultFile;
    AppendSmallToLargeFile(fileNames.mParameterFile, target);
    const auto* quarvel = dynamic_cast<const CFileNameProcessingQuarvel*>(&fileNames);
    // The shooting-noise runs' path file as it was judged and read, never read again by name.
    if (quarvel != nullptr) {
        AppendLinesToLargeFile(quarvel->mPathsFile, quarvel->mPathsLines, target);
    } else {
        AppendSmallToLargeFile(fileNames.mBaseFolder + "PathsQuarvel.txt", target);
    }
    TextFile file;
    if (!OpenAppend(file, target)) {
        throw EInOutError(FileFailureText(FileAction::Write, target, file.Error()));
    }
    std::string program;
    if (fileNames.mVersionInfo != nullptr) {
        program = fileNames.mVersionInfo->mProgramName;
        // Cuts at the last dot only: "tool.v2.exe" becomes "tool.v2". Without version info the
        // name stays empty.
        const auto dot = program.rfind('.');
        if (dot != std::string::npos) program.resize(dot);
    }
    const auto count = [](int64_t v) { return Format("%5d", {v}); };
    file.Write(MakeTitle(program + " - " + msgCalcResults.Text()));
    file.WriteLn(msg1407.Text() + NowText());
    file.WriteLn(msg1408.Text() + ElapsedText(counter.ElapsedTime()));
    file.WriteLn(msg1409.Text() + count(receivers));
    file.WriteLn(msg1410.Text() + count(sources));
    // The product is formed in 64 bits: 100000 sources with 100000 receivers give 10000000000,
    // beyond a 32-bit integer.
    file.WriteLn(msg1411.Text() + count(sources * receivers));
    file.WriteLn(msg1412.Text() + count(situations));
    file.WriteLn(msg1413.Text() + count(blocks));
    // The warning counters are global and are read here without being reset.
    file.WriteLn(msg1414.Text() + count(gWarnCountFiles.load()));
    file.WriteLn(msg1415.Text() + count(gWarnCountBuild.load()));
    file.WriteLn(msg1416.Text() + count(gWarnCountRT.load()));
    file.WriteLn(msg1417.Text() + count(gWarnCountWalls.load()));
    file.WriteLn(msg1418.Text() + count(gWarnCountRemaining.load()));
    file.Close();
}

