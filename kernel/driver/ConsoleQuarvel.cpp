// The kernel's product driver: pre-check, product initialisation, weapon parameters, the
// per-mode index, the project inputs in their fixed order, and the end of the run.
#include "kernel/driver/ConsoleQuarvel.h"
#include "kernel/driver/TeskSource.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <memory>
#include <atomic>
#include <filesystem>
#include <system_error>

#include "acoustics/Freqs.h"
#include "acoustics/GroundList.h"
#include "acoustics/TeskDatabase.h"
#include "acoustics/meteo/MeteoListMulti.h"
#include "acoustics/sited/InputsSourceQuarvel.h"
#include "acoustics/sited/Inputsreceiver.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "catalogues/LanguageTeskLr.h"
#include "formats/ProjectNeeds.h"
#include "formats/ProjectText.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/PathRefusal.h"
#include "foundation/ReaderPause.h"
#include "foundation/TitleBlocks.h"
#include "foundation/VersionInfo.h"
#include "foundation/WriteLine.h"
#include "foundation/procs.h"
#include "kernel/common/DremoResults.h"
#include "kernel/common/InternalData.h"
#include "kernel/common/LockRefusal.h"
#include "kernel/common/OutputResultsBin.h"
#include "kernel/common/OutputResultsBinTesk.h"
#include "kernel/common/ProgressCounter.h"
#include "kernel/common/ResourceFailure.h"
#include "kernel/engine/BottomPaths.h"
#include "kernel/engine/DremoCalcs.h"
#include "kernel/engine/GroundMapFast.h"
#include "kernel/engine/LateralScreening.h"
#include "kernel/engine/QuarvelReflForestRock.h"
#include "kernel/engine/TeskReflectionsWalls.h"
#include "kernel/engine/TransmPaths.h"
#include "project/Inputstriformcombined.h"
#include "kernel/driver/InputTexts.h"
#include "kernel/driver/RunOutputs.h"
#include "kernel/driver/TriformCombinedOutRast.h"
#include "kernel/driver/TriformCombinedOutRastSingle.h"
#include "kernel/driver/TriformCombinedOutputs.h"
#include "kernel/driver/TriformCombinedOutputsSingle.h"
#include "platform/CodePage.h"
#include "platform/DriverWatch.h"
#include "platform/Paths.h"
#include "platform/StopPoint.h"
#include "platform/Terminal.h"
#include "runservices/FileNameProcessingQuarvel.h"
#include "runservices/OpModeQuarvel.h"
#include "runservices/VersionInfoQuarvel.h"
#include "terrain/DtmMap.h"
#include "terrain/Dxfmap.h"
#include "terrain/Dxfmapwalls.h"
#include "terrain/Groundmap.h"
#include "terrain/KoordCheck.h"

namespace fs = std::filesystem;

namespace {

// A file of the run is named when the name part of its path is not empty.
bool Named(const std::string& file)
{
    return !platform::NamePart(file).empty();
}

std::string Param(const Astring& params, std::size_t index)
{
    return index < params.size() ? params[index] : std::string();
}

// Whether the folder holds an entry ending in ".dat" or ".ndx", case ignored.
bool HoldsBinaryResults(const std::string& folder)
{
    if (folder.empty()) {
        return false;
    }
    std::error_code error;
    fs::directory_iterator it(fs::path(platform::Cp1252ToUtf8(folder)), error);
    if (error) {
        return false;
    }
    for (const fs::directory_entry& entry : it) {
        if (entry.is_directory(error)) {
            continue;
        }
        const std::string name = platform::UpperCaseAnsi(entry.path().filename().string());
        if (name.size() >= 4 && (name.ends_with(".DAT") || name.ends_with(".NDX"))) {
            return true;
        }
    }
    return false;
}

} // namespace

CConsoleQuarvel::CConsoleQuarvel() = default;

CConsoleQuarvel::~CConsoleQuarvel()
{
    mResults.reset();
    mModeIndex.reset();
    mCoarseDtmMap.reset();
    mTeskDatabase.reset();
    EndPreCheck();
}

CFileNameProcessingQuarvel& CConsoleQuarvel::FileNamesQuarvel() const
{
    auto* names = dynamic_cast<CFileNameProcessingQuarvel*>(mFileNames.get());
    if (names == nullptr) {
        throw CAkuErr(msgErrInProc.Text() + "CConsoleQuarvel.FileNamesQuarvel");
    }
    return *names;
}

COpModeQuarvel& CConsoleQuarvel::OpModeQuarvel() const
{
    auto* mode = dynamic_cast<COpModeQuarvel*>(mOpMode.get());
    if (mode == nullptr) {
        throw CAkuErr(msgErrInProc.Text() + "CConsoleQuarvel.OpModeQuarvel");
    }
    return *mode;
}

void CConsoleQuarvel::FileWarning(const std::string& text)
{
    LogWarning(gWarnCountFiles, text);
}

// ---- Pre-check and initialisation ----

void CConsoleQuarvel::EndPreCheck()
{
    mPreProgress.reset();
    mPreFileNames.reset();
    mPreOpMode.reset();
}

int32_t CConsoleQuarvel::PreCheck()
{
    // Before any name is derived from the project: a path with a line break or a character
    // the code page lacks names another file, and a name without room for the result names
    // would fail only when the whole map is computed.
    const std::string project = Trim(Param(mParams, 1));
    const std::string refusal = PathRefusal(project, cLongestKernelNameTail, ParamHeldWhole(1));
    if (!refusal.empty()) {
        // A project that lost a letter on its way in is named as it was given.
        if (ParamHeldWhole(1)) {
            WriteLnOem(msg4065.Text() + refusal);
        } else {
            WriteLnUtf8(platform::Cp1252ToUtf8(msg4065.Text()) + PathRefusalAsGiven(project, Trim(ParamAsGiven(1))));
        }
        PauseForReader(msg4066.Text(), true);
        return 2;
    }
    mPreOpMode = std::make_unique<COpModeQuarvel>();
    COpModeQuarvel& mode = *mPreOpMode;
    const bool modeSet = mode.SetOperationMode(Param(mParams, 2), Param(mParams, 3));
    if (!modeSet) {
        mode.mPoint = true;
        mode.mRaster = false;
        if (!mode.CurrentOpModeOK()) {
            // Only so that the pre-check has names to work with; Init reports the modes.
            mode.mBasic = mode.mDoBasic = true;
            mode.mMeteo = mode.mForest = mode.mReflect = false;
            mode.mDoMeteo = mode.mDoForest = mode.mDoReflect = false;
            mode.mModesLeft = mode.mModeCount = 1;
            mode.mSingleMode = true;
        }
    }
    const int32_t namesCode = CreatePreCheckNames(Trim(Param(mParams, 1)));
    if (namesCode != 0) {
        return namesCode;
    }
    if (const std::string refusal = FileNamesRefusal(*mPreFileNames, msg4065.Text()); !refusal.empty()) {
        WriteLnOem(refusal);
        PauseForReader(msg4066.Text(), true);
        return 2;
    }
    // Before the first log line or deletion: an output that leads to an input of the run
    // (the project named like a data file, a folder key pointing at the data) would destroy
    // it. A mode that is not valid is reported by Init with its own code.
    if (modeSet && mode.CurrentOpModeOK()) {
        const std::string clash =
            RunOutputOverInput(mVersionInfo, mode, Param(mParams, 0), Trim(Param(mParams, 1)));
        if (!clash.empty()) {
            WriteLnOem(Format(msg7067, {clash}));
            PauseForReader(msg4066.Text(), true);
            return 2;
        }
    }
    // Before the details folder is cleared and the log begun: both belong to a run that
    // may already work there.
    const int32_t lockCode = LockOutputFolder();
    if (lockCode != 0) {
        return lockCode;
    }
    CheckDetailsFolder();
    mPreProgress = std::make_unique<CProgressCounter>(*mPreFileNames);
    OpenLogAndHeader(*mPreFileNames, mode, *mPreProgress);
    if (gLogFile.IsOpen()) {
        // The path file as it was judged and read, not read again by its name.
        AppendLines(mPreFileNames->mPathsFile, mPreFileNames->mPathsLines, gLogFile);
    }
    return 0;
}

int32_t CConsoleQuarvel::LockOutputFolder()
{
    const char* driver = std::getenv(platform::kDriverVariable);
    if (driver != nullptr && *driver != '\0') {
        return 0;
    }
    const std::string& folder = mPreFileNames->mOutDetailsFolder;
    const std::string lockFile = folder + platform::kOutputLockFileName;
    switch (mOutputLock.Take(lockFile, false, true)) {
    case platform::CFileLock::Result::Taken:
        return 0;
    case platform::CFileLock::Result::Busy:
        // The log names just made are the running calculation's: this run's end would copy
        // that run's working log over its visible one and remove it.
        gFileNameLog.clear();
        gFileNameLogTmp.clear();
        WriteLnOem(msg4309b.Text() + folder + LockOwnerText(mOutputLock, lockFile));
        PauseForReader(msg4066.Text(), true);
        return 2;
    case platform::CFileLock::Result::NotSupported:
        // A folder on a network share without a lock service: the run goes on.
        mOutputLockWarning = msg4309c.Text() + folder;
        break;
    case platform::CFileLock::Result::Failed:
        // A link, pipe or folder in the lock file's place (another user's link on the way) may
        // have been put there to let this run in beside one that holds the folder: refused,
        // naming it and the cause, before anything is touched.
        if (mOutputLock.FailedAtTheName()) {
            gFileNameLog.clear();
            gFileNameLogTmp.clear();
            WriteLnOem(FileFailureText(FileAction::Write, lockFile, mOutputLock.FailedError()));
            PauseForReader(msg4066.Text(), true);
            return 2;
        }
        // A lock file that cannot be made (a folder without write access, whose errors the
        // run's own writes report): the run goes on, and the warning names the file and the
        // cause.
        mOutputLockWarning = msg4309c.Text() + lockFile;
        if (const int error = mOutputLock.FailedError(); error != 0) {
            mOutputLockWarning += " (" + FileFailureCause(FileAction::Write, error) + ")";
        }
        break;
    }
    WriteLnOem(mOutputLockWarning);
    return 0;
}

int32_t CConsoleQuarvel::CreatePreCheckNames(const std::string& project)
{
    const std::string program = Param(mParams, 0);
    try {
        mPreFileNames = std::make_unique<CFileNameProcessingQuarvel>(
            mVersionInfo, mPreOpMode.get(), program, project);
        return 0;
    } catch (const EInOutError&) {
        // The file-name object refuses a missing or empty parameter file by its first key;
        // the run's table gives such a file its own message and exit code.
        CFileNameProcessingQuarvel listOnly(nullptr, nullptr, program, project);
        const std::string& file = listOnly.mParameterFile;
        bool anyValue = false;
        if (platform::EntryExists(platform::FindInputFile(file))) {
            const CFileValues values(file, anyValue);
        }
        if (!anyValue) {
            WriteLnOem(msg1026.Text() + file);
            return 2;
        }
        throw;
    }
}

void CConsoleQuarvel::CheckDetailsFolder()
{
    CFileValues& values = *mPreFileNames->mValues;
    bool numbers = false;
    bool deleteOutput = false;
    if (!values.Search("FileNameNumbers", numbers)) {
        numbers = false;
    }
    if (!values.Search("DeleteOutput", deleteOutput)) {
        deleteOutput = false;
    }
    const std::string& folder = mPreFileNames->mOutDetailsFolder;
    if (numbers || folder.empty() || DirEmpty(folder)) {
        return;
    }
    if (deleteOutput) {
        // Refuses a folder that holds the project or an input (with its own message), and
        // takes only this project's files from a folder that others share.
        const std::vector<std::string> outputs =
            ProjectOutputFiles(mVersionInfo, Param(mParams, 0), Trim(Param(mParams, 1)));
        if (mPreFileNames->DelProjectOutDetailsFiles(outputs)) {
            for (const Alangu* line : {&msg4067, &msg4068, &msg4069, &msg4070, &msg4068, &msg4067}) {
                WriteLnOem(line->Text());
            }
        }
        return;
    }
    WriteLnOem("");
    for (const Alangu* line : {&msg4071, &msg4072, &msg4073, &msg4074, &msg4072, &msg4071}) {
        WriteLnOem(line->Text());
    }
    // The pause lets a user at the console still stop the run with Ctrl-C.
    if (platform::StdinIsTerminal()) {
        CPUburn(4);
    }
}

bool CConsoleQuarvel::Init()
{
    mInitExitCode = 1;
    const int32_t preCheck = PreCheck();
    if (preCheck != 0) {
        mInitExitCode = preCheck;
        EndPreCheck();
        return false;
    }
    const std::string runKind = Param(mParams, 2);
    const std::string modes = Param(mParams, 3);
    auto opMode = std::make_unique<COpModeQuarvel>();
    const bool modeSet = opMode->SetOperationMode(runKind, modes);
    const bool modeOK = modeSet && opMode->CurrentOpModeOK();
    if (!modeSet) {
        WriteOem(msg4022.Text());
        WriteLnOem(" " + runKind + " " + modes);
    } else if (!modeOK) {
        WriteLnOem(msg4022.Text());
    }
    if (!modeOK) {
        // The pre-check has named a status file: it must not stay in the started state.
        mPreProgress->WriteStatusAborted();
        EndPreCheck();
        return false;
    }
    mOpMode = std::move(opMode);

    gClearWarnCounts();
    const std::string project = Trim(Param(mParams, 1));
    WriteLnOem(project);
    WriteLnOem("");
    mFileNames = std::make_unique<CFileNameProcessingQuarvel>(mVersionInfo, &OpModeQuarvel(),
                                                              Param(mParams, 0), project);
    // The inputs the results carry, as the run reads them now, at its start.
    const CFileNameProcessingQuarvel& inputNames = FileNamesQuarvel();
    mInputTexts = std::make_unique<CInputTexts>(
        std::vector<std::string>{inputNames.mListFile, inputNames.mPathsFile, inputNames.mParameterFile},
        CInputTexts::RRead{inputNames.mPathsFile, inputNames.mPathsLines});
    mFileNames->DelOutFiles();
    // The engine's diagnostic files are appended to by every pair: a new run starts them empty.
    LateralScreening::DeleteLateralPathsFile(*mFileNames);
    BottomPaths::DeleteBottomPathsFile(*mFileNames);
    BottomPaths::DeleteBottomPathsOldFile(*mFileNames);
    DremoCalcs::DeleteTopPathsFile(*mFileNames);
    TransmPaths::DeleteTransmissionPathsFile(*mFileNames);
    EndPreCheck();
    platform::StopAtPointForTests(platform::kStopKernelStarted);

    if (platform::EntryExists(platform::FindInputFile(mFileNames->mListFile))) {
        const std::string refusal = FileNamesRefusal(*mFileNames, msg1022.Text());
        if (refusal.empty()) {
            mTeskDatabase = std::make_unique<CTeskDatabase>();
            return true;
        }
        WriteLnOem(refusal);
        return false;
    }
    WriteLnOem("");
    WriteLnOem(msgStopped.Text() + ".");
    WriteLnOem(msg1018.Text());
    WriteLnOem(msg1019.Text());
    WriteLnOem("");
    return false;
}

// ---- Slots ----

void CConsoleQuarvel::CreateGroundMap()
{
    mGroundMap = std::make_unique<CGroundMapFast>(*mFileNames, *mGroundList, *mKoordCheck,
                                                  *mKoordCheck);
}

void CConsoleQuarvel::CreateInputs()
{
    mSources = std::make_unique<CSourceInputsQuarvel>(*mFreqs);
    mCoarseDtmMap = std::make_unique<CDtmMap>(&Params());
    mReceivers = std::make_unique<CReceivInputs>(mFileNames.get());
}

void CConsoleQuarvel::ReadKernelParams()
{
    // The first point of the run with its log open.
    if (!mOutputLockWarning.empty()) {
        FileWarning(mOutputLockWarning);
        mOutputLockWarning.clear();
    }
    CConsole::ReadKernelParams();
    for (const char* key : {"TeskWriteDetailsP", "TeskWriteDetailsR", "TeskWriteTimeResponse",
                            "TeskTimeResponseStep", "TeskTimeResponseLength", "Abuild"}) {
        double value = 0;
        if (!Params().Search(key, value)) {
            throw EInOutError(Format(msgParamLacks, {key}));
        }
    }
    bool internalData = false;
    mTeskWriteInternalData = Params().Search("TeskWriteInternalData", internalData) && internalData;
    if (mOpMode->mDoMeteo) {
        double value = 0;
        if (!Params().Search("ResMeteoMinMax", value)) {
            throw EInOutError(Format(msgParamLacks, {"ResMeteoMinMax"}));
        }
    }
    constexpr int32_t kBands = 24;
    constexpr double kFirstBandHz = 25.0;
    if (mFreqs->mNbands != kBands) {
        FileWarning(Format(msg4062, {kBands, mFreqs->mNbands}));
    }
    const double first = mFreqs->mFnorm.empty() ? 0.0 : mFreqs->mFnorm.front();
    if (first != kFirstBandHz) {
        FileWarning(Format(msg4063, {kFirstBandHz, first}));
    }
}

void CConsoleQuarvel::PrepareMode()
{
    mModeIndex = std::make_unique<COutputResultsNdx>(SourceCount(), ReceiverCount());
    if (mOpMode->TransitionBasicMeteoToForestReflect()) {
        mDtmMap->CopyMapFrom(*mCoarseDtmMap);
        mKoordCheck->SetArea(mDtmMap->Width, mDtmMap->Height, mDtmMap->LV95, mDtmMap->W,
                             mDtmMap->S, mTerrainMargin);
        mFreqs->ReLoad(*mFileNames, mDtmMap->CellCm);
    }
    if (mTeskWriteInternalData) {
        // Takes the global lock itself.
        WriteInternalHeader(FileNamesQuarvel(), *mFreqs);
    }
}

void CConsoleQuarvel::FinishMode()
{
    CountDebugMark();
    const CFileNameProcessingQuarvel& names = FileNamesQuarvel();
    const std::string& index = mOpMode->mBasic    ? names.mBasicNdxFile
                               : mOpMode->mMeteo  ? names.mMeteoNdxFile
                               : mOpMode->mForest ? names.mForestNdxFile
                                                  : names.mReflectNdxFile;
    if (mModeIndex) {
        mModeIndex->WriteFile(index);
    }
    mModeIndex.reset();
    platform::StopAtPointForTests(platform::kStopKernelModeWritten);
}

void CConsoleQuarvel::CreateResults()
{
    mResults = std::make_unique<CDremoResultsBinTesk>(*mFreqs, mProgress.get(), mSources.get(),
                                                      FileNamesQuarvel());
}

void CConsoleQuarvel::AttachIndex()
{
    auto* collector = dynamic_cast<CDremoResultsBin*>(mResults.get());
    if (collector != nullptr && mModeIndex) {
        collector->AttachIndex(*mModeIndex);
    }
}

void CConsoleQuarvel::SourceSummary(int32_t /*meteoCount*/, int64_t /*levelCount*/) {}

void CConsoleQuarvel::FinishAll()
{
    mFileNames->ConvertRunModeToOutFileNames();
    OpenLogAndHeader(*mFileNames, *mOpMode, *mProgress);
    WriteLnOem("");
    WriteLnOem(msg4052.Text());
    WriteLnOem(msg4053.Text());
    WriteLnOem(msg4052.Text());
    CombineModes();
    WriteWarningSummary();
    gCloseLogFileForGood();
    mLogOpen = false;
    CountDebugMark();
}

void CConsoleQuarvel::CombineModes()
{
    auto* sources = dynamic_cast<CSourceInputsQuarvel*>(mSources.get());
    if (sources == nullptr || !mTeskDatabase || !mMeteoLists) {
        throw CAkuErr(msgErrInProc.Text() + "CConsoleQuarvel.FinishAll");
    }
    CFileNameProcessingQuarvel& names = FileNamesQuarvel();
    const COpModeQuarvel& mode = OpModeQuarvel();
    const AMeteoLinkData& links = mMeteoLists->mLink.mLinks;
    std::unique_ptr<CTriformCombinedOutputs> combination;
    if (mode.mRaster) {
        if (mode.mDoMeteo) {
            combination = std::make_unique<CTriformCombinedOutRast>(
                *mFreqs, *mTeskDatabase, links, *mDtmMap, *mReceivers, *sources, *mProgress, names);
        } else {
            combination = std::make_unique<CTriformCombinedOutRastSingle>(
                *mFreqs, *mTeskDatabase, links, *mDtmMap, *mReceivers, *sources, *mProgress, names);
        }
    } else if (mode.mDoMeteo) {
        combination = std::make_unique<CTriformCombinedOutputs>(
            *mFreqs, *mTeskDatabase, links, *mDtmMap, *mReceivers, *sources, *mProgress, names);
    } else {
        combination = std::make_unique<CTriformCombinedOutputsSingle>(
            *mFreqs, *mTeskDatabase, links, *mDtmMap, *mReceivers, *sources, *mProgress, names);
    }
    combination->SetInputTexts(mInputTexts.get());
    CountDebugMark();
    RunCombination(*combination);
    // Freeing the combination deletes the per-mode temporaries.
    combination.reset();
}

void CConsoleQuarvel::RunCombination(CTriformCombinedOutputs& combination)
{
    // A combination that did not finish must not let the run end as a success with result
    // files missing.
    if (!combination.CombineAll()) {
        throw CAkuErr(msgErrInProc.Text() + "CombineAll");
    }
}

void CConsoleQuarvel::WriteWarningSummary()
{
    if (!gLogFile.IsOpen()) {
        return;
    }
    constexpr std::size_t kLabelWidth = 35;
    const struct {
        const Alangu* Label;
        const std::atomic<int32_t>* Count;
    } rows[] = {{&msg4056, &gWarnCountFiles},   {&msg4057, &gWarnCountBuild},
                {&msg4058, &gWarnCountWalls},   {&msg4059, &gWarnCountRT},
                {&msg4060, &gWarnCountBallist}, {&msg4061, &gWarnCountRemaining}};
    WriteTitle(gLogFile, "");
    for (const auto& row : rows) {
        std::string label = row.Label->Text();
        if (label.size() < kLabelWidth) {
            label.append(kLabelWidth - label.size(), ' ');
        }
        gLogFile.WriteLn(label + std::to_string(row.Count->load()));
    }
    WriteTitle(gLogFile, "");
}

// ---- Project inputs ----

void CConsoleQuarvel::CheckTerrainGrid(CDtmMap& terrain)
{
    if (terrain.LV95) {
        return;
    }
    terrain.SetToCornerCoordinates();
    constexpr double kLargestCentredCell = 5.0;
    if (terrain.Cell > kLargestCentredCell) {
        FileWarning(Format(msg4303, {terrain.Cell}));
    }
}

void CConsoleQuarvel::LoadTerrain(CDtmMap& terrain, const std::string& fileName)
{
    terrain.LoadFile(fileName);
    mTerrainMargin = terrain.SafetyMargin();
    CheckTerrainGrid(terrain);
    terrain.ConvertNoDataValues();
}

void CConsoleQuarvel::ReadInputs()
{
    // The project's text is kept between its groups' readings only.
    struct CForget {
        ~CForget() { CProjectText::ForgetLastFile(); }
    } forget;
    try {
        WarnOldBinaryResults();
        ReadTerrain(mFileNames->mTerrainFile, mFileNames->mTerrainFile2);
        auto reader = std::make_unique<CTriformCombinedInputs>(FileNamesQuarvel(), *mKoordCheck,
                                                               *mDtmMap);
        reader->ReadLookupFiles();
        ReadGroundTypes();
        ReadProjectGroups(*reader);
        PrepareGroundAndMeteo(*mGroundList, *mMeteoLists);
        if (mOpMode->mDoMeteo) {
            mMeteoLists->PreCalc();
        }
        ReadBuildings();
        RemoveBuildingsAtShootingHouses(*reader);
        reader.reset();
        ReadGroundCover();
        CheckModeInputs();
        mBuildings->FindAllCloseObjects(mWalls->mPolylines);
        mWalls->FindAllCloseObjects(mBuildings->mPolylines);
        UpdateChains(mBuildings->mPolylines, mWalls->mPolylines);
        if (const std::string text = ElementsRefusal(); !text.empty()) {
            throw EInOutError(text);
        }
    } catch (const std::exception& error) {
        // Memory or a thread that ran out keeps its kind: the run ends with its own line.
        if (IsResourceFailure(error))
            throw;
        const std::string text = error.what();
        if (gLogFile.IsOpen()) {
            gLogFile.WriteLn(text);
            mFailureLogged = true;
        }
        throw CAkuErr(text);
    }
}

void CConsoleQuarvel::WarnOldBinaryResults()
{
    CountDebugMark();
    if (!HoldsBinaryResults(mFileNames->mOutDetailsFolder)) {
        return;
    }
    WriteLnOem("");
    for (const Alangu* line : {&msg4024, &msg4025, &msg4026, &msg4027, &msg4028, &msg4029,
                               &msg4025, &msg4024}) {
        WriteLnOem(line->Text());
    }
    FileWarning(msg4030.Text());
}

void CConsoleQuarvel::ReadTerrain(const std::string& fine, const std::string& coarse)
{
    int32_t coarseMargin = 0;
    if (!Named(fine) && !Named(coarse)) {
        throw CAkuErr(msg4031.Text());
    }
    if (Named(fine)) {
        WriteOem(msg4032.Text());
        LoadTerrain(*mDtmMap, fine);
    } else {
        WriteOem(msg4033.Text());
        LoadTerrain(*mDtmMap, coarse);
    }
    if (Named(fine) && Named(coarse) && (mOpMode->mDoForest || mOpMode->mDoReflect)) {
        const int32_t fineMargin = mTerrainMargin;
        WriteOem(msg4033.Text());
        CDtmMap& map = *mCoarseDtmMap;
        map.LoadFile(coarse);
        mTerrainMargin = std::max(fineMargin, map.SafetyMargin());
        CheckTerrainGrid(map);
        map.ConvertNoDataValues();
        mKoordCheck->SetArea(map.Width, map.Height, map.LV95, map.W, map.S, mTerrainMargin);
        const CDtmMap& terrain = *mDtmMap;
        if (map.W != terrain.W || map.S != terrain.S) {
            throw CAkuErr(msg4034.Text());
        }
        if (map.N < terrain.N) {
            throw EInOutError(Format(msg4035, {terrain.N - map.N}));
        }
        if (map.O < terrain.O) {
            throw EInOutError(Format(msg4036, {terrain.O - map.O}));
        }
        coarseMargin = mKoordCheck->Margin;
    }
    mKoordCheck->SetArea(mDtmMap->Width, mDtmMap->Height, mDtmMap->LV95, mDtmMap->W,
                         mDtmMap->S, mTerrainMargin);
    // The checker's margin is the closest a point may come to the map edge.
    const int32_t minimum = std::max(coarseMargin, mKoordCheck->Margin);
    if (gLogFile.IsOpen()) {
        gLogFile.WriteLn(Format(msg4037, {minimum}));
    }
}

void CConsoleQuarvel::ReadGroundTypes()
{
    WriteOem(msg4038.Text());
    CountDebugMark();
    if (!mGroundList->ReadGroundDefsFile()) {
        FileWarning(msg4039.Text() + mFileNames->mAreaDbFile);
    }
    const double grid = mGroundMap->mTerrainTypeGrid;
    mGroundMap->ReadGroundTypeIDs();
    if (mGroundMap->ReadGroundTypeIDsESRI() && gLogFile.IsOpen()) {
        gLogFile.WriteLn(Format(msg1508, {grid, mGroundMap->mTerrainTypeGrid}));
    }
    mDtmMap->SetTerrainTypeGrid(mGroundMap->mTerrainTypeGrid);
}

void CConsoleQuarvel::ReadProjectGroups(CTriformCombinedInputs& reader)
{
    CFileNameProcessingQuarvel& names = FileNamesQuarvel();
    auto& sources = dynamic_cast<CSourceInputsQuarvel&>(*mSources);
    // What the table of needs refuses of the project was refused before the run began
    // (ProjectRefusal): what the readers refuse now, only reading the inputs finds.
    WriteOem(msg4040.Text());
    CountDebugMark();
    reader.ReadInto(names, sources, *mTeskDatabase, *mFreqs);
    sources.BallistEnrichment(*mTeskDatabase, *mDtmMap, names);
    sources.CrashGroundImpact();

    WriteOem(msg4041.Text());
    CountDebugMark();
    reader.ReadInto(names, *mReceivers);

    WriteOem(msg4042.Text());
    CountDebugMark();
    reader.ReadInto(*mWalls, mSources.get());

    if (!mOpMode->mDoMeteo) {
        // Outside METEO the meteo lists keep their one empty entry, the BASIC situation; the
        // situations' lines are judged all the same, so every run of a project gives one verdict.
        reader.CheckWeatherLines(names);
        return;
    }
    WriteOem(msg4043.Text());
    CountDebugMark();
    if (!reader.ReadInto(names, *mMeteoLists, mGroundList->mDefs)) {
        // The reader has logged which profile file failed; the calculation cannot go on.
        throw CAkuErr(msgErrInProc.Text() + "ReadMeteoFiles");
    }
    bool overLarge = false;
    bool overLargeRaw = false;
    const int64_t size = ExpectedBinarySize(SourceCount(), ReceiverCount(),
                                            static_cast<int64_t>(mMeteoLists->mLists.size()),
                                            overLarge, overLargeRaw);
    if (gLogFile.IsOpen()) {
        gLogFile.WriteLn(Format(msg4044, {size, names.mMeteoDatFile}));
    }
}

std::string CConsoleQuarvel::ElementsRefusal() const
{
    const std::string& project = FileNamesQuarvel().mListFile;
    const RProjectRun run{EProjectReader::Kernel, OpModeQuarvel().mRaster, mOpMode->mDoMeteo};
    const std::optional<RProjectLack> lack = FirstLack(CProjectText::FromFile(project), run, project);
    return lack && lack->Kind == EProjectLack::Elements ? lack->Text : std::string();
}

std::string CConsoleQuarvel::ProjectRefusal() const
{
    const std::string& project = FileNamesQuarvel().mListFile;
    // What the run reads of the project, by the one table every program asks: a group, an
    // element or a field it lacks, in the order the run reads them. A text the reading refuses
    // was refused by the check of the run's file names, in the reading's words.
    const CProjectText text = CProjectText::FromFile(project);
    if (text.Fault()) {
        return {};
    }
    const RProjectRun run{EProjectReader::Kernel, OpModeQuarvel().mRaster, mOpMode->mDoMeteo};
    // A group without the elements the run needs is said once the run has read its inputs
    // (ElementsRefusal), where the kernel has always said it.
    if (const std::optional<RProjectLack> lack = FirstLack(text, run, project); lack && lack->Kind != EProjectLack::Elements) {
        return lack->Text;
    }
    // A number that is none, a value the run needs that is not given, a value after those a
    // field holds and one outside its range are refused naming their line: only an empty
    // value the run can do without is not given.
    if (const std::optional<RWlpLayoutFault> fault = FirstValueFault(text, run)) {
        return msgBadErrReading.Text() + project + "; " + fault->Text();
    }
    return {};
}

void CConsoleQuarvel::ReadBuildings()
{
    if (!Named(mFileNames->mBuildingsFile)) {
        return;
    }
    WriteOem(msg4048.Text());
    std::string problem;
    if (!mBuildings->ReadDxfMap(problem)) {
        FileWarning(msg4049.Text() + problem);
    }
    mBuildings->InitInclinedNdx();
    if (Named(mFileNames->mSlopedAreasFile) && !mBuildings->ReadInclined(problem)) {
        FileWarning(msg4049.Text() + problem);
    }
}

void CConsoleQuarvel::RemoveBuildingsAtShootingHouses(const CTriformCombinedInputs& reader)
{
    // A building drawn where the project places a shooting house is the same structure
    // twice: the house's own walls stand for it.
    for (const int32_t index : reader.mHouseWallIndices) {
        if (index < 0 || static_cast<std::size_t>(index) >= mWalls->mPolylines.size()) {
            throw ERangeError(msgErrInProc.Text() + "RemoveBuildingsAtShootingHouses");
        }
        mBuildings->RemoveBuildingsConflictingWith(
            mWalls->mPolylines[static_cast<std::size_t>(index)].Vertices);
    }
}

void CConsoleQuarvel::ReadGroundCover()
{
    const std::string& file = mFileNames->mPrimaryAreasFile;
    if (!Named(file)) {
        throw CAkuErr(msg4045.Text());
    }
    WriteOem(msg4046.Text());
    CountDebugMark();
    if (!mGroundMap->ReadGroundMap()) {
        FileWarning(msg4047.Text() + file);
    } else if (!mGroundMap->mAligned) {
        throw CAkuErr(msg4334.Text());
    }
}

void CConsoleQuarvel::CheckModeInputs()
{
    WriteLnOem("");
    if (mOpMode->mDoMeteo && mMeteoLists->mLink.mLinks.empty()) {
        throw CAkuErr(msg4050.Text());
    }
    if (mOpMode->mDoReflect && mBuildings->mPolylines.empty() && mWalls->mPolylines.empty()) {
        throw CAkuErr(msg4051.Text());
    }
}

std::unique_ptr<CReflectionsWalls> CConsoleQuarvel::CreateWallReflections()
{
    auto* shots = dynamic_cast<CSourceInputsQuarvel*>(mSources.get());
    if (!shots || !mReceivers || !mFreqs || !mTeskDatabase || !mGroundMap || !mDtmMap ||
        !mBuildings || !mWalls || !mKoordCheck || !mProgress || !mFileNames)
        throw ERangeError(msgErrInProc.Text() + "CreateWallReflections");
    return std::make_unique<CTeskReflectionsWalls>(*mProgress, *mFreqs, *mFileNames, *mDtmMap,
                                                   *mBuildings, *mWalls, *mGroundMap,
                                                   *mKoordCheck, *shots, *mReceivers,
                                                   *mTeskDatabase);
}

std::unique_ptr<CReflForestRock> CConsoleQuarvel::CreateForestRockReflections()
{
    auto* shots = dynamic_cast<CSourceInputsQuarvel*>(mSources.get());
    if (!shots || !mReceivers || !mFreqs || !mTeskDatabase || !mGroundMap || !mDtmMap ||
        !mWalls || !mBuildings || !mProgress || !mFileNames)
        throw ERangeError(msgErrInProc.Text() + "CreateForestRockReflections");
    return std::make_unique<CQuarvelReflForestRock>(
        *mProgress, *mTeskDatabase, *mReceivers, *shots, mSrcGroundList.get(), *mGroundMap,
        *mWalls, *mBuildings, *mDtmMap, *mFileNames, *mFreqs);
}

std::unique_ptr<CCalcJob> CConsoleQuarvel::CreateSourceJob(int32_t source, int32_t receiver)
{
    auto* shots = dynamic_cast<CSourceInputsQuarvel*>(mSources.get());
    if (!shots || !mReceivers || !mFreqs || !mResults || !mTeskDatabase || !mMeteoLists ||
        !mSrcGroundList || !mGroundMap || !mDtmMap || receiver < 0 ||
        std::size_t(receiver) >= mReceivers->Receivers.size())
        throw ERangeError(msgErrInProc.Text() + "CreateSourceJob");
    return std::make_unique<CTeskSource>(
        *mFreqs, *mResults, *mTeskDatabase, receiver, mReceivers->Receivers[std::size_t(receiver)],
        shots->Shots, *shots, source, *mSrcGroundList, *mGroundMap, mWalls.get(),
        mBuildings.get(), *mDtmMap, *mMeteoLists, FileNamesQuarvel());
}
