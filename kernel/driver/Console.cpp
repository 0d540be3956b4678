// The kernel's generic console driver: run order, exit codes, calculation modes and the job
// schedules. Jobs run on the driver's thread or in batches of job threads; their results
// enter the collector in receiver order either way.
#include "kernel/driver/Console.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "acoustics/FastWofz.h"
#include "acoustics/Freqs.h"
#include "acoustics/GroundList.h"
#include "acoustics/meteo/MeteoListMulti.h"
#include "acoustics/sited/Inputsreceiver.h"
#include "acoustics/sited/Inputssource.h"
#include "acoustics/sited/Sourcegroundlist.h"
#include "base/Exceptions.h"
#include "base/TextRules.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "formats/ProjectText.h"
#include "foundation/AkuFastTrig.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/MemChecker.h"
#include "foundation/OpMode.h"
#include "foundation/ReaderPause.h"
#include "foundation/ThreadMachine.h"
#include "foundation/VersionInfo.h"
#include "foundation/WriteLine.h"
#include "foundation/procs.h"
#include "kernel/common/DremoResults.h"
#include "kernel/common/ProgressCounter.h"
#include "kernel/common/ResourceFailure.h"
#include "kernel/driver/LineSourceTrain.h"
#include "kernel/engine/GroundMapFast.h"
#include "kernel/engine/ReflForestRock.h"
#include "kernel/engine/ReflectionsWalls.h"
#include "platform/Paths.h"
#include "platform/SharedFiles.h"
#include "platform/TempFiles.h"
#include "runservices/VersionInfoQuarvel.h"
#include "terrain/DtmMap.h"
#include "terrain/Dxfmap.h"
#include "terrain/Dxfmapwalls.h"
#include "terrain/Groundmap.h"
#include "terrain/KoordCheck.h"

namespace {

const char* const kModeRule = "+--------------------------------+";

// The stage of reading the inputs, as the line of memory that ran out names it: the console's
// "Laden von Dateien: " without its colon.
std::string LoadingStage()
{
    std::string stage = Trim(msgLoading.Text());
    if (!stage.empty() && stage.back() == ':')
        stage.pop_back();
    return stage;
}

// Results are written under temporary names and renamed when whole (CResultFiles): a run
// that was killed left its temporaries in the output folders, which go before this run
// writes anything. Those of a run still going on stay.
void RemoveLeftResultTemporaries(const CFileNameProcessing& names)
{
    platform::RemoveLeftTemporaries({names.mOutDetailsFolder, names.mOutBasicFolder, names.mOutMeteoFolder,
                                     names.mOutReflectFolder, names.mOutForestFolder, names.mPlotFolder, names.mLogFolder,
                                     names.mStatusFolder, names.mErrFolder});
}

// Results handed over between two flushes of the collector.
constexpr int64_t kFlushEvery = 1000;

// The complex rectangle of the tabulated error function: 0 - 2i to 200 + 198i.
constexpr double kWofzReMin = 0.0;
constexpr double kWofzImMin = -2.0;
constexpr double kWofzReMax = 200.0;
constexpr double kWofzImMax = 198.0;

// Frees the run's global tables on every way out of the calculation.
struct GlobalTablesGuard {
    GlobalTablesGuard() = default;
    GlobalTablesGuard(const GlobalTablesGuard&) = delete;
    GlobalTablesGuard& operator=(const GlobalTablesGuard&) = delete;
    ~GlobalTablesGuard()
    {
        gTrig.reset();
        gWofz.reset();
    }
};

// Joins and frees the thread table on every way out of the calculation.
struct ThreadTableGuard {
    ThreadTableGuard() = default;
    ThreadTableGuard(const ThreadTableGuard&) = delete;
    ThreadTableGuard& operator=(const ThreadTableGuard&) = delete;
    ~ThreadTableGuard()
    {
        if (gThreads) {
            gThreads->JoinAll();
        }
        gThreads.reset();
    }
};

} // namespace

CConsole::CConsole() = default;

CConsole::~CConsole()
{
    // Workers still computing use the inputs: they end first.
    mJobStream.reset();
    mResults.reset();
    mSources.reset();
    mReceivers.reset();
    mBuildings.reset();
    mWalls.reset();
    mKoordCheck.reset();
    mKoordCheck2.reset();
    mDtmMap.reset();
    mGroundMap.reset();
    mMeteoLists.reset();
    mGroundList.reset();
    mSrcGroundList.reset();
    // The counter reads the status name from the file names: it goes before them here,
    // although the fixed order names it later.
    mProgress.reset();
    mFileNames.reset();
    mFreqs.reset();
    gDebugMark.reset();
    mOpMode.reset();
}

CFileValues& CConsole::Params() const
{
    if (!mFileNames || !mFileNames->mValues) {
        throw EInOutError(msgErrInProc.Text() + "CConsole.Params");
    }
    return *mFileNames->mValues;
}

void CConsole::CountDebugMark()
{
    if (gDebugMark) {
        gDebugMark->Increment();
    }
}

int32_t CConsole::SourceCount() const
{
    return mSources ? static_cast<int32_t>(mSources->Sources.size()) : 0;
}

int64_t CConsole::SituationCount() const
{
    const std::size_t lists = mMeteoLists ? mMeteoLists->mLists.size() : 0;
    return static_cast<int64_t>(std::max<std::size_t>(lists, 1));
}

int32_t CConsole::ReceiverCount() const
{
    return mReceivers ? static_cast<int32_t>(mReceivers->Receivers.size()) : 0;
}

// ---- Run ----

int32_t CConsole::Run(CVersionInfoQuarvel& versionInfo)
{
    int32_t code = 1;
    try {
        SetRunStage(LoadingStage());
        code = Prepare(versionInfo);
        if (code < 0) {
            code = RunCalculation();
        }
    } catch (const std::exception& error) {
        ReportSetupFailure(FailureText(error, RunStage()));
        code = 3;
    } catch (...) {
        ReportSetupFailure(msgErrInProc.Text() + "CConsole.Run");
        code = 3;
    }
    if (code != 0) {
        // A polling multi-run driver must see an end state for every stage that started.
        WriteAbortedStatus();
    }
    CloseLogForGood();
    return code;
}

std::string CConsole::FileNamesRefusal(CFileNameProcessing& names, const std::string& faulty)
{
    std::string errorText;
    if (names.Check(errorText)) {
        return {};
    }
    // The check reads the project's groups and cannot tell a group that is missing from a
    // file that could not be read at all: the file's own open says which it was.
    const int error = CProjectText::FromFile(names.mListFile).OpenError();
    if (error != 0) {
        return FileFailureText(FileAction::Read, names.mListFile, error);
    }
    return faulty + errorText;
}

int32_t CConsole::Prepare(CVersionInfoQuarvel& versionInfo)
{
    mLogOpen = false;
    mVersionInfo = &versionInfo;
    mParams = versionInfo.GetCommandlineParams();
    if (!Init()) {
        return mInitExitCode;
    }
    bool popUp = true;
    mErrorPopUp = Params().Search("ErrorPopUp", popUp) ? popUp : true;

    if (!platform::EntryExists(platform::FindInputFile(mFileNames->mListFile))) {
        versionInfo.ShowSyntax();
        WriteLnOem(msg1021.Text() + mFileNames->mListFile);
        return 2;
    }
    if (const std::string refusal = FileNamesRefusal(*mFileNames, msg1022.Text()); !refusal.empty()) {
        WriteLnOem(refusal);
        return 2;
    }
    mProgress = std::make_unique<CProgressCounter>(*mFileNames);
    mProgress->WriteStatusStarted();
    RemoveLeftResultTemporaries(*mFileNames);
    ShowOpModes();
    platform::DiscardFile(platform::FolderPart(gFileNameLog) + cMemoryLeakFileName);

    OpenLogAndHeader(*mFileNames, *mOpMode, *mProgress);
    if (gLogFile.IsOpen()) {
        mFileNames->WarnForParameters(gLogFile);
        mFileNames->WarnForMoreParameters(gLogFile);
    }
    gCloseLogFile_Copy_ReOpen();

    WriteOem(msgLoading.Text());
    gDebugMark = std::make_unique<CDebugMark>();
    if (platform::EntryExists(mFileNames->mErrFile)) {
        gDebugMark->ReadErrFile(mFileNames->mErrFile);
    }

    if (const std::string text = DoubledKeyRefusal(); !text.empty()) {
        ReportInputRefusal(text);
        return 2;
    }

    CreateInputObjects();

    if (const std::string text = PrimaryAreasRefusal(); !text.empty()) {
        WriteLnOem(text);
        return 2;
    }
    // The front end reads why a run it started was refused from the run's error file.
    if (const std::string text = ProjectRefusal(); !text.empty()) {
        ReportInputRefusal(text);
        return 2;
    }
    if (!mFileNames->mParamFileOK) {
        WriteLnOem(msg1026.Text() + mFileNames->mParameterFile);
        return 2;
    }
    ReadKernelParams();
    return -1;
}

std::string CConsole::DoubledKeyRefusal() const
{
    // Parameters that could not be read are refused by their own check.
    if (!mFileNames || !mFileNames->mValues) {
        return {};
    }
    const std::string doubled = Params().DuplicateKey();
    return doubled.empty() ? std::string() : msg1519.Text() + doubled;
}

void CConsole::ReportInputRefusal(const std::string& text)
{
    if (gLogFile.IsOpen()) {
        gLogFile.WriteLn();
        gLogFile.WriteLn(text);
    }
    gCloseLogFile_Copy_ReOpen();
    WriteLnOem("");
    WriteLnOem(text);
    gDebugMark->WriteErrFile(mFileNames->mErrFile, text);
}

std::string CConsole::AreasRefusal() const
{
    if (std::string text = PrimaryAreasRefusal(); !text.empty()) {
        return text;
    }
    return ProjectRefusal();
}

std::string CConsole::ProjectRefusal() const
{
    return {};
}

std::string CConsole::PrimaryAreasRefusal() const
{
    const std::string& areas = mFileNames->mPrimaryAreasFile;
    const std::string& areaDefs = mFileNames->mAreaDbFile;
    if (!platform::NamePart(areas).empty() && platform::EntryExists(platform::FindInputFile(areas)) &&
        (platform::NamePart(areaDefs).empty() || !platform::EntryExists(platform::FindInputFile(areaDefs)))) {
        return Format(msg1023, {areas});
    }
    return {};
}

void CConsole::CreateInputObjects()
{
    CreateDtmMap();
    mKoordCheck = std::make_unique<CKoordCheck>();
    mKoordCheck2 = std::make_unique<CKoordCheck>();
    // The terrain is read later; its initial grid-size value picks the band-table columns.
    mFreqs = std::make_unique<CFreqs>(*mFileNames, mDtmMap->CellCm);
    mGroundList = std::make_unique<CGroundList>(*mFileNames);
    CreateGroundMap();
    mMeteoLists = std::make_unique<CMeteoListMulti>(*mFreqs, *mFileNames);
    mSrcGroundList = std::make_unique<CSrcGroundList>(*mGroundList);
    mBuildings = std::make_unique<CdxfMap>(mFileNames.get(), mGroundMap.get(), mDtmMap.get(),
                                           mKoordCheck.get());
    mWalls = std::make_unique<CdxfMapWalls>(mFileNames.get(), mGroundMap.get(), mDtmMap.get(),
                                            mKoordCheck.get());
    CreateInputs();
    gCloseLogFile_Copy_ReOpen();
}

int32_t CConsole::RunCalculation()
{
    const ThreadTableGuard threadTable;
    gThreads = std::make_unique<CThreads>(mMaxThreads,
                                          mProcessors > 0 ? mProcessors : ProcessorCount());
    const int32_t slots = gThreads->mThreadCount;
    std::string line = msgParams.Text() + " MaxThreads = " + std::to_string(mMaxThreads);
    if (slots != mMaxThreads) {
        line += " -> " + std::to_string(slots);
    }
    line += " CPUs";
    if (gLogFile.IsOpen()) {
        gLogFile.WriteLn(line);
    }

    if (Calculate()) {
        WriteLnOem(msg1024.Text());
        return 0;
    }
    if (mErrorPopUp) {
        if (gLogFile.IsOpen()) {
            gCloseLogFile_Copy_ReOpen();
        }
        ShowLog(gFileNameLog);
        PauseForReader(msg1025.Text());
    }
    return 4;
}

void CConsole::ReportSetupFailure(const std::string& text)
{
    // An error file that could not be put in place is named with its cause, after the
    // failure itself: the front end takes the newest error file for this run's reason, and
    // without that line would show an earlier run's.
    std::string errFileFailure;
    try {
        if (gDebugMark && mFileNames) {
            gDebugMark->WriteErrFile(mFileNames->mErrFile, text);
        }
    } catch (const std::exception& error) {
        errFileFailure = error.what();
    }
    try {
        if (gLogFile.IsOpen()) {
            gLogFile.WriteLn(text);
            if (!errFileFailure.empty()) {
                gLogFile.WriteLn(errFileFailure);
            }
        }
    } catch (const std::exception&) {
        // The console lines below still tell what went wrong.
    }
    WriteAbortedStatus();
    WriteLnOem("");
    WriteLnOem(text);
    if (!errFileFailure.empty()) {
        WriteLnOem(errFileFailure);
    }
}

void CConsole::WriteAbortedStatus()
{
    if (mProgress) {
        mProgress->WriteStatusAborted();
    }
}

void CConsole::CloseLogForGood()
{
    try {
        gCloseLogFileForGood();
    } catch (const std::exception& error) {
        WriteLnOem(error.what());
    }
    mLogOpen = false;
}

// ---- Slots of the base ----

bool CConsole::Init()
{
    auto opMode = std::make_unique<COperationMode>();
    const bool modeOK = opMode->SetOperationMode(mParams.size() > 1 ? mParams[1] : "",
                                                 mParams.size() > 2 ? mParams[2] : "");
    mOpMode = std::move(opMode);
    if (!modeOK || !mOpMode->CurrentOpModeOK()) {
        WriteLnOem(msg1017.Text());
        return false;
    }
    gClearWarnCounts();
    const std::string project = Trim(mParams.size() > 2 ? mParams[2] : "");
    WriteLnOem(project);
    WriteLnOem("");
    mFileNames = std::make_unique<CFileNameProcessing>(mVersionInfo, mOpMode.get(),
                                                       mParams.empty() ? "" : mParams[0], project);
    mFileNames->DelOutFiles();
    // The project is opened as the run reads it: a missing file stops the run with the words
    // it always had; a folder, another user's link or a file that cannot be read with its cause.
    const std::string listFile = platform::FindInputFile(mFileNames->mListFile);
    int error = 0;
    if (platform::OpenSharedFile(listFile, platform::ESharedOpen::Read, error)) {
        return true;
    }
    WriteLnOem("");
    WriteLnOem(msgStopped.Text() + ".");
    if (error != ENOENT) {
        WriteLnOem(FileFailureText(FileAction::Read, listFile, error));
    }
    WriteLnOem(msg1018.Text());
    WriteLnOem(msg1019.Text());
    WriteLnOem("");
    return false;
}

void CConsole::ShowOpModes()
{
    const char* const rule = "+---------------------------------------------------+";
    const char* const frame = "|                                                   |";
    WriteLnOem(rule);
    WriteLnOem(frame);
    WriteLnOem(msg1020.Text());
    for (const std::string& mode : mOpMode->AllOpModeStr()) {
        WriteLnOem(Format("|%46s     |", {mode}));
    }
    WriteLnOem(frame);
    WriteLnOem(rule);
}

void CConsole::CreateDtmMap()
{
    mDtmMap = std::make_unique<CDtmMap>(&Params());
}

void CConsole::CreateGroundMap()
{
    mGroundMap = std::make_unique<CGroundMapFast>(*mFileNames, *mGroundList, *mKoordCheck2,
                                                  *mKoordCheck);
    mDtmMap->SetTerrainTypeGrid(mGroundMap->mTerrainTypeGrid);
}

void CConsole::CreateInputs()
{
    mSources = std::make_unique<CSourceInputs>(*mFreqs);
    mReceivers = std::make_unique<CReceivInputs>(mFileNames.get());
}

void CConsole::FinishAll() {}

void CConsole::PrepareMode() {}

std::unique_ptr<CCalcJob> CConsole::CreateSourceJob(int32_t source, int32_t receiver)
{
    if (!mReceivers || !mSources || !mFreqs || !mResults || !mMeteoLists || !mSrcGroundList ||
        !mGroundMap || !mKoordCheck || !mDtmMap || receiver < 0 ||
        std::size_t(receiver) >= mReceivers->Receivers.size())
        throw ERangeError(msgErrInProc.Text() + "CreateSourceJob");
    return CreateLineSource(*mFreqs, *mFileNames, *mMeteoLists, *mResults, receiver,
                            mReceivers->Receivers[std::size_t(receiver)], *mSources, source,
                            *mSrcGroundList, *mGroundMap, mWalls.get(), mBuildings.get(),
                            *mKoordCheck, *mDtmMap);
}

void CConsole::FinishMode() {}

void CConsole::SpareHook() {}

void CConsole::ReadInputs() {}

void CConsole::CreateResults()
{
    mResults = std::make_unique<CDremoResults>(*mFreqs, mProgress.get(), mSources.get(),
                                               *mFileNames);
}

void CConsole::AttachIndex() {}

void CConsole::SourceSummary(int32_t meteoCount, int64_t levelCount)
{
    WriteSourceSummary(*mFileNames, *mProgress, SourceCount(), levelCount, meteoCount,
                       ReceiverCount());
}

bool CConsole::SkipReceiver(int32_t /*receiver*/)
{
    return false;
}

void CConsole::BeforeBasicMeteo() {}

void CConsole::ReadKernelParams()
{
    const struct {
        const char* Key;
        int32_t* Value;
    } keys[] = {{"AccelWofz", &mAccelWofz},
                {"AccelTrigonom", &mAccelTrigonom},
                {"LogSize", &mLogSize},
                {"MaxThreads", &mMaxThreads}};
    for (const auto& key : keys) {
        if (!Params().Search(key.Key, *key.Value)) {
            throw EInOutError(Format(msgParamLacks, {key.Key}));
        }
    }
}

// ---- Not virtual ----

void CConsole::OpenLogAndHeader(CFileNameProcessing& fileNames, COperationMode& opMode,
                                CProgressCounter& counter)
{
    if (mLogOpen) {
        return;
    }
    int error = 0;
    mLogOpen = OpenRunLog(error);
    if (!mLogOpen && mLogBegun && !gFileNameLog.empty()) {
        throw EInOutError(FileFailureText(FileAction::Write, gFileNameLog, error));
    }
    mLogBegun = mLogBegun || mLogOpen;
    if (mLogOpen && mVersionInfo != nullptr) {
        // The files the run will deliver: a step's own result name may be one that only a
        // run without METEO writes.
        std::string results;
        for (const std::string& file : fileNames.RunResultFiles()) {
            results += (results.empty() ? "" : ", ") + file;
        }
        mVersionInfo->WriteProgramInfo(gLogFile, fileNames.mListFile, opMode, results,
                                       counter.StartDateTimeText(), mVersionInfo->mProgramName,
                                       false);
    }
}

void CConsole::PrepareGroundAndMeteo(CGroundList& groundList, CMeteoListMulti& meteoLists)
{
    groundList.RemoveUnusedGndDefs();
    if (!mOpMode->mDoMeteo) {
        return;
    }
    for (const std::unique_ptr<CMeteoList>& list : meteoLists.mLists) {
        if (!list) {
            continue;
        }
        CountDebugMark();
        list->CopyDefaultProfile(groundList.mUsed);
        list->RemoveUnusedGndDefs(groundList.mUsed);
    }
}

// ---- Calculation modes ----

bool CConsole::Calculate()
{
    const GlobalTablesGuard tables;
    mFailureLogged = false;
    try {
        MakeGlobalTables();
        CountDebugMark();

        SetRunStage(LoadingStage());
        ReadRunInputs();
        CalculateModes();
        SetRunStage(msgCalcResults.Text());
        FinishAll();
        return true;
    } catch (const std::exception& error) {
        mErrorText = FailureText(error, RunStage());
    } catch (...) {
        mErrorText = msgErrInProc.Text() + "Calculate";
    }
    WriteAbortedStatus();
    WriteLnOem("");
    WriteLnOem(mErrorText);
    try {
        if (!mFailureLogged && gLogFile.IsOpen()) {
            gLogFile.WriteLn(mErrorText);
        }
        if (gDebugMark && mFileNames) {
            gDebugMark->WriteErrFile(mFileNames->mErrFile, mErrorText);
        }
    } catch (const std::exception& error) {
        WriteLnOem(error.what());
    }
    return false;
}

void CConsole::MakeGlobalTables()
{
    gTrig = std::make_unique<Ctrigonom>(mAccelTrigonom);
    gTrig->MakeTable();
    gWofz = std::make_unique<Cwofz>(mAccelWofz);
    gWofz->MakeTable(CC{kWofzReMin, kWofzImMin}, CC{kWofzReMax, kWofzImMax});
}

void CConsole::ReadRunInputs()
{
    ReadInputs();
    gCloseLogFile_Copy_ReOpen();
    for (const auto& [count, message] :
         {std::pair{SourceCount(), &msg1488}, std::pair{ReceiverCount(), &msg1489}}) {
        if (count == 0) {
            LogWarning(gWarnCountFiles, message->Text());
            mFailureLogged = true;
            throw EInOutError(message->Text());
        }
    }
}

std::string CConsole::InputsRefusal()
{
    const GlobalTablesGuard tables;
    try {
        MakeGlobalTables();
        SetRunStage(LoadingStage());
        ReadRunInputs();
    } catch (const std::exception& error) {
        // Memory or a thread that ran out is no refusal of the inputs.
        if (IsResourceFailure(error))
            throw;
        return FailureText(error, RunStage());
    }
    return {};
}

void CConsole::CalculateModes()
{
    while (mOpMode->mModesLeft > 0) {
        CountDebugMark();
        WriteLnOem("");
        WriteLnOem(kModeRule);
        WriteLnOem(msg1029.Text());
        if (mOpMode->mModeCount > 1) {
            WriteLnOem(Format("|%26s      |", {mOpMode->CurrentOpModeStr()}));
        }
        WriteLnOem(kModeRule);
        SetRunStage(mOpMode->CurrentOpModeStr());
        PrepareMode();
        RunCurrentMode();
        EndMode();
        FinishMode();
        if (!mOpMode->SetNextMode()) {
            break;
        }
        mFileNames->ConvertRunModeToOutFileNames();
        mFileNames->DelOutFiles();
        OpenLogAndHeader(*mFileNames, *mOpMode, *mProgress);
    }
}

void CConsole::RunCurrentMode()
{
    if (mOpMode->mBasic || mOpMode->mMeteo) {
        CalcBasicMeteo();
    } else if (mOpMode->mForest) {
        CalcForest();
    } else if (mOpMode->mReflect) {
        CalcReflect();
    }
}

void CConsole::EndMode()
{
    // Each mode leaves a complete visible log and no working copy behind.
    gCloseLogFileForGood();
    mLogOpen = false;
    mProgress->RequireStatusFinished();
    WriteLnOem("");
}

void CConsole::CalcBasicMeteo()
{
    CMemChecker memChecker;
    BeforeBasicMeteo();
    if (mLogSize > 1 && gLogFile.IsOpen()) {
        gLogFile.WriteLn();
        gLogFile.WriteLn(msgCalcs.Text() + ":");
    }
    CountDebugMark();
    mProgress->StartCount(int64_t{ReceiverCount()} * SourceCount());
    mProgress->WriteStatusRunning();
    WriteLnOem(msg1500.Text());
    WriteOem(std::string(17, ' ') + std::string(42, 'x'));
    mBuildings->FilterPoly(true, false, false, true);
    mWalls->FilterPoly(true, false, false, false);

    int64_t levelCount = 0;
    const bool parallel = gThreadsOn && mMaxThreads != 0;
    for (int32_t source = 0; source < SourceCount(); ++source) {
        SetRunStage(mSources->Sources[static_cast<std::size_t>(source)].Name);
        mFailedReceiver = -1;
        const bool ok = parallel ? CalcSourceParallel(source, memChecker, levelCount)
                                 : CalcSourceSequential(source, memChecker, levelCount);
        if (!ok) {
            throw CAkuErr(PairFailureText(source, mFailedReceiver, mErrorText));
        }
    }
    const int32_t meteoCount =
        mOpMode->mMeteo ? static_cast<int32_t>(mMeteoLists->mLists.size()) : 0;
    SourceSummary(meteoCount, levelCount);
    if (mLogSize > 1 && gWofz) {
        gWofz->WriteLog();
    }
}

template <class Filter, class Reflections>
void CConsole::RunReflections(Filter filterOutlines,
                              std::unique_ptr<Reflections> (CConsole::*create)())
{
    if (mLogSize > 1 && gLogFile.IsOpen()) {
        gLogFile.WriteLn();
        gLogFile.WriteLn(msgCalcs.Text() + ":");
    }
    CountDebugMark();
    filterOutlines();
    std::unique_ptr<Reflections> reflections = (this->*create)();
    CreateResults();
    AttachIndex();
    reflections->CalculateAll(*mResults);
    mResults.reset();
    if (mLogSize > 1 && gWofz)
        gWofz->WriteLog();
}

void CConsole::CalcForest()
{
    RunReflections(
        [this] {
            // Buildings: remove duplicate points and close; walls: remove duplicate points.
            mBuildings->FilterPoly(true, false, true, false);
            mWalls->FilterPoly(true, false, false, false);
        },
        &CConsole::CreateForestRockReflections);
}

std::unique_ptr<CReflForestRock> CConsole::CreateForestRockReflections()
{
    return std::make_unique<CReflForestRock>(*mProgress, *mReceivers, *mSources,
                                             mSrcGroundList.get(), *mGroundMap, *mWalls,
                                             *mBuildings, *mDtmMap, *mFileNames, *mFreqs);
}

void CConsole::CalcReflect()
{
    RunReflections(
        [this] {
            // Buildings: duplicate points removed, the closing point dropped and the outline
            // closed again, no cut at a return to the start; walls: duplicate points removed.
            mBuildings->FilterPoly(true, true, true, false);
            mWalls->FilterPoly(true, false, false, false);
        },
        &CConsole::CreateWallReflections);
}

std::unique_ptr<CReflectionsWalls> CConsole::CreateWallReflections()
{
    return std::make_unique<CReflectionsWalls>(*mProgress, *mFreqs, *mFileNames, *mDtmMap,
                                               *mBuildings, *mWalls, *mGroundMap, *mKoordCheck,
                                               *mSources, *mReceivers);
}

std::string CConsole::PairFailureText(int32_t source, int32_t receiver,
                                      const std::string& jobText) const
{
    const std::string sourceName =
        source >= 0 && source < SourceCount() ? mSources->Sources[source].Name : "";
    const std::string receiverName =
        receiver >= 0 && receiver < ReceiverCount() ? mReceivers->Receivers[receiver].Name : "";
    // A job may name its pair itself (CLineSource::ReportAbort, or the line of memory that
    // ran out): the pair is said once.
    const std::string pair = sourceName + " -> " + receiverName;
    if (jobText.find(pair) != std::string::npos)
        return jobText;
    return pair + ": " + jobText;
}

void CConsole::LogSourceHead(int32_t source) const
{
    if (mLogSize <= 1 || !gLogFile.IsOpen()) {
        return;
    }
    const RSourceInput& record = mSources->Sources[static_cast<std::size_t>(source)];
    std::string where;
    if (!record.Polypoints.empty()) {
        const CV5& p = record.Polypoints.front();
        where = mDtmMap->KoordStr(CV3{p.x, p.y, p.z});
    }
    gLogFile.WriteLn();
    gLogFile.WriteLn(Format(msg1028, {record.Name, where}));
}

void CConsole::LogReceiverLine(int32_t receiver) const
{
    if ((mLogSize != 2 && mLogSize != 3) || !gLogFile.IsOpen()) {
        return;
    }
    const CGlobalLock lock;
    gLogFile.Write(msgRcv.Text() + " '" + mReceivers->Receivers[receiver].Name + "'; ");
    gLogFile.Flush();
}

// ---- Job schedules ----

bool CConsole::CalcSourceSequential(int32_t source, CMemChecker& memChecker,
                                    int64_t& levelCount)
{
    mErrorText.clear();
    CreateResults();
    AttachIndex();
    LogSourceHead(source);
    const std::string& sourceName = mSources->Sources[static_cast<std::size_t>(source)].Name;
    const int64_t situations = SituationCount();
    int64_t computed = 0;
    for (int32_t receiver = 0; receiver < ReceiverCount(); ++receiver) {
        CountDebugMark();
        if (SkipReceiver(receiver)) {
            mProgress->StepAndReport();
            continue;
        }
        std::unique_ptr<CCalcJob> job = CreateSourceJob(source, receiver);
        levelCount += situations * job->mStepCount;
        LogReceiverLine(receiver);
        CountDebugMark();
        job->mThreadSlotIndex = 0;
        if (JobThreadBody(*job) != 0) {
            mErrorText = job->mErrorText;
            mFailedReceiver = receiver;
            return false;
        }
        mProgress->StepAndReport();
        job.reset();
        if (++computed % kFlushEvery == 0) {
            FlushResults(memChecker, sourceName);
            CreateResults();
            AttachIndex();
        }
    }
    FlushResults(memChecker, sourceName);
    return true;
}

bool CConsole::CalcSourceParallel(int32_t source, CMemChecker& memChecker, int64_t& levelCount)
{
    mErrorText.clear();
    CreateResults();
    AttachIndex();
    LogSourceHead(source);
    const std::string& sourceName = mSources->Sources[static_cast<std::size_t>(source)].Name;
    int32_t next = 0;
    int64_t batches = 0;
    ABatch batch;
    try {
        while (next < ReceiverCount()) {
            CountDebugMark();
            next = FillThreadJobs(batch, source, next, levelCount);
            const bool ok = RunThreadJobs(batch, levelCount);
            FreeThreadJobs(batch);
            if (!ok) {
                return false;
            }
            if (++batches % kFlushEvery == 0) {
                if (!FinishThreadJobs(levelCount)) {
                    return false;
                }
                FlushResults(memChecker, sourceName);
                CreateResults();
                AttachIndex();
            }
        }
        if (!FinishThreadJobs(levelCount)) {
            return false;
        }
    } catch (...) {
        // The jobs still running use the collector and the inputs the exception may free.
        mJobStream.reset();
        throw;
    }
    FlushResults(memChecker, sourceName);
    return true;
}

int32_t CConsole::FillThreadJobs(ABatch& batch, int32_t source, int32_t firstReceiver,
                                 int64_t& /*levelCount*/)
{
    batch.clear();
    batch.resize(static_cast<std::size_t>(gThreads ? gThreads->mThreadCount : 1));
    std::size_t slot = 0;
    for (int32_t receiver = firstReceiver; receiver < ReceiverCount(); ++receiver) {
        if (SkipReceiver(receiver)) {
            // The driver steps the counter for the finished jobs too, beside the workers.
            const CGlobalLock lock;
            mProgress->StepAndReport();
            continue;
        }
        RBatchEntry& entry = batch[slot];
        entry.Source = source;
        entry.Receiver = receiver;
        LogReceiverLine(receiver);
        if (++slot == batch.size()) {
            return receiver + 1;
        }
    }
    return ReceiverCount();
}

// The pairs of one stretch of the parallel schedule (up to a flush), in receiver order, and
// the workers of the thread slots that compute them. A worker takes the next waiting pair as
// soon as it is free, so that no worker idles while the slowest job of a batch ends. Each
// worker runs one loop for the whole stretch in its slot: a job costs no thread start.
//
// The worker builds the job of the pair it took, runs it and frees it: a job's memory then
// comes from and goes back to the worker's own heap. Built by the driver and freed by a
// worker (or built by a worker and freed by the driver), every block waited for the lock of
// the other thread's heap, and the driver, held up there, left the workers without pairs.
class CJobStream {
public:
    using RBatchEntry = CConsole::RBatchEntry;
    using AFactory = std::function<std::unique_ptr<CCalcJob>(int32_t source, int32_t receiver)>;

    CJobStream(std::vector<RThreadSlot>& slots, CProgressCounter& progress, AFactory create,
               int64_t situations)
        : mSlots(slots), mProgress(progress), mCreate(std::move(create)), mSituations(situations)
    {
        try {
            for (std::size_t i = 0; i < mSlots.size(); ++i) {
                const auto slot = static_cast<int32_t>(i);
                mSlots[i].Start([this, slot] { return WorkerLoop(slot); }, 1);
            }
        } catch (...) {
            Finish();
            throw;
        }
    }

    ~CJobStream() { Finish(); }
    CJobStream(const CJobStream&) = delete;
    CJobStream& operator=(const CJobStream&) = delete;

    // Steps the progress for the jobs that succeeded since the last call, then appends the
    // batch's used entries; before that, sleeps while eight batches' worth of pairs still
    // wait for a worker. False (nothing taken) when a job has failed.
    bool Hand(CConsole::ABatch& batch)
    {
        const std::size_t slots = mSlots.size();
        int64_t done = 0;
        bool failed = false;
        bool wake = false;
        {
            std::unique_lock<std::mutex> lock(mMutex);
            if (!mFailed && Waiting() >= 8 * slots) {
                mDriverAsleep = true;
                mChanged.wait(lock, [this] { return !mDriverAsleep; });
            }
            done = std::exchange(mDone, 0);
            failed = mFailed;
            if (!failed) {
                for (RBatchEntry& entry : batch) {
                    if (entry.Receiver >= 0) {
                        mEntries.push_back(std::move(entry));
                    }
                }
                wake = mIdleWorkers > 0;
            }
        }
        if (wake) {
            mJobWaiting.notify_all();
        }
        StepProgress(done);
        return !failed;
    }

    // Takes no further pair, waits for the workers to end, steps the progress for the jobs
    // that succeeded, adds the level count of the jobs built, and returns the failed entry of
    // the lowest receiver (null when none failed). Entries not taken have no job.
    RBatchEntry* Finish(int64_t& levelCount)
    {
        RBatchEntry* failed = Finish();
        levelCount += mLevels;
        mLevels = 0;
        return failed;
    }

    RBatchEntry* Finish()
    {
        {
            const std::lock_guard<std::mutex> guard(mMutex);
            mClosed = true;
        }
        mJobWaiting.notify_all();
        for (RThreadSlot& slot : mSlots) {
            slot.Join();
        }
        StepProgress(std::exchange(mDone, 0));
        RBatchEntry* failed = nullptr;
        for (const std::size_t index : mFailedEntries) {
            RBatchEntry& entry = mEntries[index];
            if (!failed || entry.Receiver < failed->Receiver) {
                failed = &entry;
            }
        }
        return failed;
    }

private:
    std::size_t Waiting() const { return mEntries.size() - mNextToTake; }

    void StepProgress(int64_t done)
    {
        for (int64_t i = 0; i < done; ++i) {
            const CGlobalLock lock;
            mProgress.StepAndReport();
        }
    }

    // Wakes the driver when it sleeps and the waiting pairs have run down to four batches'
    // worth, or at once after a failure. Called with mMutex held.
    void WakeDriver(bool now)
    {
        if (mDriverAsleep && (now || Waiting() <= 4 * mSlots.size())) {
            mDriverAsleep = false;
            mChanged.notify_one();
        }
    }

    int32_t WorkerLoop(int32_t slot)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        for (;;) {
            if (!(mFailed || mClosed || Waiting() > 0)) {
                ++mIdleWorkers;
                mJobWaiting.wait(lock, [this] { return mFailed || mClosed || Waiting() > 0; });
                --mIdleWorkers;
            }
            if (mFailed || Waiting() == 0) {
                return 0;
            }
            const std::size_t index = mNextToTake++;
            // A reference into the deque stays valid while the driver appends.
            RBatchEntry& entry = mEntries[index];
            WakeDriver(false);
            lock.unlock();

            int32_t code = 1;
            int64_t levels = 0;
            try {
                entry.Job = mCreate(entry.Source, entry.Receiver);
                levels = mSituations * entry.Job->mStepCount;
            } catch (...) {
                entry.Error = std::current_exception();
            }
            if (entry.Job) {
                entry.Job->mThreadSlotIndex = slot;
                code = JobThreadBody(*entry.Job);
                if (code == 0) {
                    entry.Job.reset();
                }
            }

            lock.lock();
            mLevels += levels;
            if (code == 0) {
                ++mDone;
            } else {
                mFailedEntries.push_back(index);
                mFailed = true;
                WakeDriver(true);
                mJobWaiting.notify_all();
            }
        }
    }

    std::vector<RThreadSlot>& mSlots;
    CProgressCounter& mProgress;
    const AFactory mCreate;
    const int64_t mSituations;
    std::mutex mMutex;
    // The workers wait here for a pair, the end of the stretch or a failure.
    std::condition_variable mJobWaiting;
    // The driver sleeps here while enough pairs wait (mDriverAsleep), until the workers have
    // taken some of them or a job has failed.
    std::condition_variable mChanged;
    bool mDriverAsleep = false;
    // Workers waiting for a pair; the driver wakes them only then.
    std::size_t mIdleWorkers = 0;
    // Every entry handed over in this stretch, in receiver order; the list changes only
    // under mMutex, an entry's job belongs to the worker that took it until it ends.
    std::deque<RBatchEntry> mEntries;
    std::size_t mNextToTake = 0;
    // Jobs that succeeded since the driver last stepped the progress.
    int64_t mDone = 0;
    // Meteo situations times result steps, summed over the jobs built.
    int64_t mLevels = 0;
    std::vector<std::size_t> mFailedEntries;
    bool mClosed = false;
    bool mFailed = false;
};

bool CConsole::RunThreadJobs(ABatch& batch, int64_t& levelCount)
{
    if (!gThreads) {
        throw ERangeError(msgErrInProc.Text() + "RunThreadJobs");
    }
    if (!mJobStream) {
        mJobStream = std::make_unique<CJobStream>(
            gThreads->mThreads, *mProgress,
            [this](int32_t source, int32_t receiver) { return CreateSourceJob(source, receiver); },
            SituationCount());
    }
    if (!mJobStream->Hand(batch)) {
        return FinishThreadJobs(levelCount);
    }
    return true;
}

void CConsole::FreeThreadJobs(ABatch& batch)
{
    for (RBatchEntry& entry : batch) {
        entry.Job.reset();
    }
}

bool CConsole::FinishThreadJobs(int64_t& levelCount)
{
    if (!mJobStream) {
        return true;
    }
    const RBatchEntry* failed = mJobStream->Finish(levelCount);
    if (failed) {
        // A job that could not even be built ends the run with its exception, as it did
        // when the driver built the jobs itself.
        const std::exception_ptr error = failed->Error;
        mErrorText = failed->Job ? failed->Job->mErrorText : std::string();
        mFailedReceiver = failed->Receiver;
        mJobStream.reset();
        if (error) {
            std::rethrow_exception(error);
        }
        return false;
    }
    mJobStream.reset();
    PutResultsInReceiverOrder();
    return true;
}

void CConsole::PutResultsInReceiverOrder()
{
    if (!mResults) {
        return;
    }
    const ALineResult& list = mResults->Results();
    std::vector<int32_t> wanted;
    wanted.reserve(list.size());
    for (const std::unique_ptr<CLineResult>& result : list) {
        wanted.push_back(result->RcvIndex);
    }
    std::sort(wanted.begin(), wanted.end());
    // The workers end their jobs nearly in the order they took them: each result is found
    // a few places further on.
    for (std::size_t p = 0; p < list.size(); ++p) {
        if (list[p]->RcvIndex == wanted[p]) {
            continue;
        }
        std::size_t q = p + 1;
        while (q < list.size() && list[q]->RcvIndex != wanted[p]) {
            ++q;
        }
        if (q == list.size()) {
            throw ERangeError(msgErrInProc.Text() + "RunThreadJobs");
        }
        mResults->SwapResults(p, q);
    }
}

void CConsole::FlushResults(CMemChecker& memChecker, const std::string& sourceName)
{
    if (mResults) {
        CountDebugMark();
        mResults->WriteAll();
        mResults.reset();
    }
    if (mLogSize > 1 && memChecker.MemIncreased(1000)) {
        const std::string title = Format(msg1027, {sourceName});
        if (gLogFile.IsOpen()) {
            memChecker.WriteMemoryLeakToLog(title);
        }
        memChecker.WriteMemoryLeakToConsole(title);
    }
}
