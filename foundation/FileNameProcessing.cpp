// The run-file names (see FileNameProcessing.h). Linux path rules: "/" separates, a path is
// absolute when it begins with "/", relative values are joined to their folder; inputs are
// found as every reader finds them (exact name, else ignoring case), outputs keep exact names.
#include "foundation/FileNameProcessing.h"

#include <filesystem>
#include <system_error>

#include "base/Exceptions.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "base/Numbers.h"
#include "foundation/OpMode.h"
#include "foundation/StringLists.h"
#include "foundation/TextFile.h"
#include "foundation/WriteLine.h"
#include "foundation/procs.h"
#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/PathKeyNames.h"
#include "platform/CodePage.h"
#include "platform/FileIdentity.h"
#include "platform/Paths.h"
#include "platform/SharedEntries.h"
#include "platform/TempFiles.h"

namespace fs = std::filesystem;

namespace {

// Words of the four calculation modes in file names, in the modes' fixed order.
constexpr const char* kModeWords[4] = {"Basis", "Meteo", "Wald", "Reflexion"};

// The labels of the console path lines are padded to this width.
constexpr int kPathInfoLabelWidth = 17;

// GetFileNr's numbers run from _001 to _999.
constexpr int32_t kLastFileNr = 999;

fs::path OsPath(const std::string& name)
{
    return fs::path(platform::Cp1252ToUtf8(platform::NormalizePath(name)));
}

// Position of the extension's "." in the name part, or npos.
std::size_t ExtensionDot(const std::string& name)
{
    const std::size_t nameStart = name.find_last_of("/\\") + 1;
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot < nameStart ? std::string::npos : dot;
}

std::string WithoutExtension(const std::string& name)
{
    const std::size_t dot = ExtensionDot(name);
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The extension (from the name part's last ".") replaced by `extension`, or appended.
std::string ChangeFileExt(const std::string& name, const std::string& extension)
{
    return WithoutExtension(name) + extension;
}

std::string ThreeDigits(int32_t n)
{
    std::string digits = std::to_string(n);
    return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

// Two names of one file: the same text, or (both existing) the same file on disk. The names
// are compared as DelFile takes them (backslashes as separators). The text rule stays beside
// the file identity: a name that leads nowhere just now (a link whose target is on a drive
// that is not mounted) is still an input's name, and the link is the user's to keep.
bool SameFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty()) {
        return false;
    }
    const std::string normalA = platform::NormalizePath(a);
    const std::string normalB = platform::NormalizePath(b);
    return normalA == normalB || platform::SameExistingFile(normalA, normalB);
}

} // namespace

bool SameFolder(const std::string& a, const std::string& b)
{
    const std::string folderA = platform::WithFinalDelimiter(a.empty() ? "./" : a);
    const std::string folderB = platform::WithFinalDelimiter(b.empty() ? "./" : b);
    if (folderA == folderB) {
        return true;
    }
    std::error_code error;
    return fs::equivalent(OsPath(folderA), OsPath(folderB), error) && !error;
}

namespace {

// Whether the run log has this file open (its working copy, normally).
bool IsOpenLogFile(const std::string& fileName)
{
    return gLogFile.IsOpen() && SameFile(fileName, gLogFile.Name());
}

} // namespace

CFileNameProcessing::CFileNameProcessing(CVersionInfo* versionInfo, COperationMode* opMode,
                                         const std::string& baseFile,
                                         const std::string& listFile)
    : CFileNameProcessing(DeferStart{}, versionInfo, opMode, baseFile, listFile)
{
    Start();
}

CFileNameProcessing::CFileNameProcessing(DeferStart, CVersionInfo* versionInfo,
                                         COperationMode* opMode, const std::string& baseFile,
                                         const std::string& listFile)
    : mVersionInfo(versionInfo), mOpMode(opMode)
{
    mBaseFile = BackSlash(baseFile);
    mBaseFolder = platform::FolderPart(mBaseFile);
    mListFile = PP(mBaseFolder, BackSlash(listFile));
    mProjectFolder = platform::FolderPart(mListFile);
    mProjectName = WithoutExtension(platform::NamePart(mListFile));
}

CFileNameProcessing::~CFileNameProcessing() = default;

void CFileNameProcessing::Start()
{
    const bool fullRun = mVersionInfo != nullptr || mOpMode != nullptr;
    if (!InputFileExists(mListFile)) {
        WriteLnOem(msg1101.Text() + mListFile);
        if (fullRun) {
            return;
        }
    }
    if (fullRun && !WholeInput(mListFile, mErrorText)) {
        return;
    }
    SetProjectDataPath();
    if (!UpdateFileNamesFromListPart1()) {
        return;
    }
    if (!fullRun) {
        mOK = true;
        return;
    }
    if (!UpdateFileNamesFromListPart2()) {
        return;
    }
    WritePathInfo();

    if (!WholeInput(mParameterFile, mErrorText)) {
        return;
    }
    mValues = std::make_unique<CFileValues>(mParameterFile, mParamFileOK);
    if (!mValues->Search("FileNameNumbers", mFileNameNumbers)) {
        throw EInOutError(Format(msgParamLacks, {"FileNameNumbers"}));
    }
    if (!AllFilesExist(mErrorText)) {
        return;
    }
    mBuildingsOkFile = ChangeFileExt(mBuildingsFile, "_ok.txt");
    mBuildingsErrFile = ChangeFileExt(mBuildingsFile, "_err.txt");
    mObstaclesOkFile = ChangeFileExt(mObstaclesFile, "_ok.txt");
    mObstaclesErrFile = ChangeFileExt(mObstaclesFile, "_err.txt");
    if (!OutputDirectoriesOK(mErrorText)) {
        return;
    }
    CreateFileSplit();
    ConvertRunModeToOutFileNames();
    mOK = true;
}

bool CFileNameProcessing::InputFileExists(const std::string& fileName)
{
    if (fileName.empty()) {
        return false;
    }
    // Whatever stands under the name other than a folder counts, a link as it is: a pipe, or a
    // link that is no file of the user's to read, is refused by the reader's open naming it
    // with its cause, instead of being reported as missing (and never waited on).
    std::error_code error;
    const auto status = std::filesystem::symlink_status(OsPath(platform::FindInputFile(fileName)), error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool CFileNameProcessing::Check(std::string& errorText)
{
    errorText = mErrorText;
    return mOK;
}

void CFileNameProcessing::CreateFileSplit()
{
}

int32_t CFileNameProcessing::CurrentModeIndex() const
{
    if (mOpMode == nullptr) {
        return -1;
    }
    const bool current[4] = {mOpMode->mBasic, mOpMode->mMeteo, mOpMode->mForest,
                             mOpMode->mReflect};
    for (int32_t i = 0; i < 4; ++i) {
        if (current[i]) {
            return i;
        }
    }
    return -1;
}

std::string CFileNameProcessing::FileNrOfMode(int32_t mode) const
{
    if (mode < 0 || mode >= 4 || !mModeFileNrKnown[static_cast<std::size_t>(mode)]) {
        return mFileNr;
    }
    return mModeFileNr[static_cast<std::size_t>(mode)];
}

void CFileNameProcessing::ConvertRunModeToOutFileNames()
{
    const int32_t current = CurrentModeIndex();
    mRunMode = "UNDEFINED";
    if (current >= 0) {
        mRunMode = kModeWords[current];
    } else if (mOpMode != nullptr && (mOpMode->mDoBasic || mOpMode->mDoMeteo ||
                                      mOpMode->mDoForest || mOpMode->mDoReflect)) {
        mRunMode = "Final";
    }
    SetLogFileName();
    // Each mode picks its own number for its log; the later modes and the final
    // combination must still find this mode's files under the number it wrote them with.
    if (current >= 0) {
        mModeFileNr[static_cast<std::size_t>(current)] = mFileNr;
        mModeFileNrKnown[static_cast<std::size_t>(current)] = true;
    }

    const std::string& p = mProjectName;
    const std::string& n = mFileNr;
    const bool singleMode = mOpMode != nullptr && mOpMode->mSingleMode;
    mErrFile = mErrFolder + p + (singleMode ? mRunMode : std::string()) + "Err.txt";
    mStatusFile = mStatusFolder + p + mRunMode + n + "Status.txt";
    mPlotFile = mPlotFolder + p + mRunMode + n + "Plot.txt";
    mResultFile = mOutDetailsFolder + p + mRunMode + n + ".res";
    mDatFile = ChangeFileExt(mResultFile, ".dat");
    mNdxFile = ChangeFileExt(mResultFile, ".ndx");
    mBasicTxtFile = mOutBasicFolder + p + kModeWords[0] + FileNrOfMode(0) + ".txt";
    mMeteoTxtFile = mOutMeteoFolder + p + kModeWords[1] + FileNrOfMode(1) + ".txt";
    mForestTxtFile = mOutForestFolder + p + kModeWords[2] + FileNrOfMode(2) + ".txt";
    mReflectTxtFile = mOutReflectFolder + p + kModeWords[3] + FileNrOfMode(3) + ".txt";
    mMeteoBasicTxtFile = current == 1 ? mOutMeteoFolder + p + "MeteoBasis" + n + ".txt"
                                      : mOutMeteoFolder + "MustNotExist.txt";
}

void CFileNameProcessing::SetLogFileName()
{
    if (mFileNameNumbers) {
        GetFileNr(mLogFolder + mProjectName + mRunMode, "Log.txt", mFileNr, mLogFile);
    } else {
        mLogFile = mLogFolder + mProjectName + mRunMode + "Log.txt";
        mFileNr.clear();
    }
    mLogTmpFile = ChangeFileExt(mLogFile, ".tmp");
    // The log being written keeps its working file (made under a name no one can foresee,
    // OpenRunLog) when the names are derived anew for the same log.
    if (gFileNameLog != mLogFile || gFileNameLogTmp.empty() || !gLogFile.IsOpen())
        gFileNameLogTmp = mLogTmpFile;
    gFileNameLog = mLogFile;
}

std::string CFileNameProcessing::GetBinBasicFileName() const
{
    return mOutDetailsFolder + mProjectName + kModeWords[0] + FileNrOfMode(0) + ".dat";
}

Astring CFileNameProcessing::RunResultFiles() const
{
    return {mResultFile};
}

Astring CFileNameProcessing::RunInputFiles() const
{
    return {mBaseFile,          mListFile,           mParameterFile,
            mFreqTableFile,     mSourceGroundDbFile, mAreaDbFile,
            mTerrainFile,       mTerrainFile2,       mPrimaryAreasFile,
            mLargeAreasFile,    mSourcesFile,        mDayEmissionsFile,
            mNightEmissionsFile, mReceiversFile,     mBuildingsFile,
            mSlopedAreasFile,   mObstaclesFile,      mMeteoLinkFile,
            mMeteoFileNamesFile, mSurfaceTypesFile,  mAbsorptionFile,
            mInsulationFile,    mSurfaceStructuresFile, mBridgesFile,
            mCuttingsFile,      mTunnelsFile,        mGalleriesFile};
}

void CFileNameProcessing::DelOutFile(const std::string& fileName) const
{
    if (fileName.empty()) {
        return;
    }
    // Windows refused to delete the log's open working copy; Linux would unlink it and
    // the log written so far would be lost with every later copy step.
    if (IsOpenLogFile(fileName)) {
        return;
    }
    // An output name can coincide with an input (a project file named like a result):
    // an input is never deleted.
    for (const std::string& input : RunInputFiles()) {
        if (!platform::NamePart(input).empty() &&
            SameFile(fileName, platform::FindInputFile(input))) {
            return;
        }
    }
    // A result name that is a link stays one: the old file it names goes, and the new result
    // is written there with that file's permissions.
    platform::RemoveOldResult(fileName);
}

void CFileNameProcessing::DelOutFiles()
{
    const int32_t current = CurrentModeIndex();
    if (current == 0) {
        DelOutFile(mBasicTxtFile);
    }
    if (current == 1) {
        DelOutFile(mMeteoTxtFile);
        DelOutFile(mMeteoBasicTxtFile);
    }
    if (current == 3) {
        DelOutFile(mReflectTxtFile);
    }
    if (current == 2) {
        DelOutFile(mForestTxtFile);
    }
    DelOutFile(mPlotFile);
    DelOutFile(mResultFile);
    DelOutFile(mLogTmpFile);
    DelOutFile(mLogFile);
}

bool CFileNameProcessing::FolderHoldsRunInputs(const std::string& folder) const
{
    for (const std::string& input : RunInputFiles()) {
        if (!platform::NamePart(input).empty() &&
            SameFolder(folder, platform::FolderPart(platform::FindInputFile(input)))) {
            return true;
        }
    }
    return gLogFile.IsOpen() && SameFolder(folder, platform::FolderPart(gLogFile.Name()));
}

bool CFileNameProcessing::DelProjectOutDetailsFiles(const Astring& projectOutputs)
{
    // With "OutDetailsPfad" absent the details folder is the project folder: deleting
    // "all output files" there would take the project and its inputs with them.
    if (mOutDetailsFolder.empty() || FolderHoldsRunInputs(mOutDetailsFolder)) {
        WriteLnOem(msg8571.Text() + "(details) " + mOutDetailsFolder);
        return false;
    }
    // Only this project's own names: a results folder shared with other projects (an
    // absolute one, or ".." with the user's documents) keeps every file that is not ours.
    for (const std::string& file : projectOutputs) {
        if (SameFolder(platform::FolderPart(file), mOutDetailsFolder)) {
            DelOutFile(file);
        }
    }
    return true;
}

double CFileNameProcessing::ParamValue(const std::string& key)
{
    double value = 0;
    if (mValues != nullptr) {
        mValues->Search(key, value);
    }
    return value;
}

int32_t CFileNameProcessing::ParamRounded(const std::string& key)
{
    int32_t value = 0;
    if (mValues != nullptr) {
        mValues->Search(key, value);
    }
    return value;
}

void CFileNameProcessing::WriteParamWarning(TextFile& log, const std::string& text)
{
    log.WriteLn(text);
    WriteLnOem(text);
    ++gWarnCountRemaining;
}

void CFileNameProcessing::WarnForParameters(TextFile& log)
{
    if (ParamValue("PlotRelief") != 0) {
        WriteParamWarning(log, msg1109.Text());
    }
    if (ParamValue("LogSize") > 1) {
        WriteParamWarning(log, msg1110.Text());
    }
}

void CFileNameProcessing::WarnForMoreParameters(TextFile& log)
{
    if (mOpMode != nullptr && mOpMode->mMeteo && ParamValue("SimpleMeteo") != 0) {
        WriteParamWarning(log, msg1112.Text());
    }
}

void CFileNameProcessing::SetProjectDataPath()
{
}

bool CFileNameProcessing::UpdateFileNamesFromListPart1()
{
    CStrList list(mListFile);
    list.ConvertToSimpleFormat();
    const auto file = [&](const char* key) { return PE(mProjectFolder, list.Values(key)); };

    mParameterFile = file("Parameter");
    mFreqTableFile = file("Frequenztabellen");
    mSourceGroundDbFile = file("Quellenboden-DB");
    mAreaDbFile = file("Flaechen-DB");
    mTerrainFile = file("Gelaende");
    mPrimaryAreasFile = file("Primaerflaechen");
    mSourcesFile = file("Quellen");
    mDayEmissionsFile = file("Tagesemissionen");
    mNightEmissionsFile = file("Nachtemissionen");
    mReceiversFile = file("Empfaenger");
    mBuildingsFile = file("Gebaeude");
    mObstaclesFile = file("Hindernisse1");
    mMeteoLinkFile = file("MeteoLink");
    mMeteoFileNamesFile = file("Meteodateinamen");
    mSurfaceTypesFile = file("Oberflaechentypen");
    mAbsorptionFile = file("Schallabsorption");
    mInsulationFile = file("Schalldaemmung");
    mSurfaceStructuresFile = file("Oberflaechenstrukturen");
    mBridgesFile = file("Bruecken");
    mCuttingsFile = file("Einschnitte");
    mTunnelsFile = file("Tunnels");
    mGalleriesFile = file("Galerien");
    SetOutputFolders(list);
    return true;
}

void CFileNameProcessing::SetOutputFolders(const CStrList& list)
{
    const auto folder = [&](const char* key) { return PPD(mProjectFolder, list.Values(key)); };
    mLogFolder = folder("Logdateipfad");
    mErrFolder = folder("Errdateipfad");
    mStatusFolder = folder("Statusdateipfad");
    mPlotFolder = folder("Plotpfad");
    mOutDetailsFolder = folder("OutDetailsPfad");
    mOutBasicFolder = folder("OutBasicPfad");
    mOutMeteoFolder = folder("OutMeteoPfad");
    mOutReflectFolder = folder("OutReflePfad");
    mOutForestFolder = folder("OutWaldPfad");
}

bool CFileNameProcessing::UpdateFileNamesFromListPart2()
{
    return true;
}

void CFileNameProcessing::WritePathInfo()
{
    const auto line = [](const Alangu& label, const std::string& value) {
        WriteLnOem(PadTo(label.Text(), kPathInfoLabelWidth, true) + value);
    };
    line(msg1102, mProjectName);
    line(msg1103, mProjectFolder);
    line(msg1104, mBaseFolder);
    line(msg1105, mParameterFile);
    line(msg1106, mOutDetailsFolder);
}

bool CFileNameProcessing::OptionalInputsExist(std::string& errorText)
{
    return LocalFileExists(mAreaDbFile, "Flaechen-DB", errorText, true) &&
           LocalFileExists(mSourceGroundDbFile, "Quellenboden-DB", errorText, true) &&
           LocalFileExists(mPrimaryAreasFile, "Primaerflaechen", errorText, true) &&
           LocalFileExists(mBuildingsFile, "Gebaeude", errorText, true) &&
           LocalFileExists(mObstaclesFile, "Hindernisse1", errorText, true) &&
           LocalFileExists(mBridgesFile, "Bruecken", errorText, true) &&
           LocalFileExists(mCuttingsFile, "Einschnitte", errorText, true) &&
           LocalFileExists(mTunnelsFile, "Tunnels", errorText, true) &&
           LocalFileExists(mGalleriesFile, "Galerien", errorText, true);
}

bool CFileNameProcessing::AllFilesExist(std::string& errorText)
{
    return OptionalInputsExist(errorText) &&
           LocalFileExists(mTerrainFile, "Gelaende", errorText, false) &&
           LocalFileExists(mSourcesFile, "Quellen", errorText, false) &&
           LocalFileExists(mReceiversFile, "Empfaenger", errorText, false);
}

bool CFileNameProcessing::OutputDirectoriesOK(std::string& errorText)
{
    return LocalOpenDirectory(mLogFolder, "Logdateipfad", errorText) &&
           LocalOpenDirectory(mErrFolder, "Errdateipfad", errorText) &&
           LocalOpenDirectory(mStatusFolder, "Statusdateipfad", errorText) &&
           LocalOpenDirectory(mPlotFolder, "Plotpfad", errorText) &&
           LocalOpenDirectory(mOutDetailsFolder, "OutDetailsPfad", errorText) &&
           LocalOpenDirectory(mOutBasicFolder, "OutBasicPfad", errorText) &&
           LocalOpenDirectory(mOutMeteoFolder, "OutMeteoPfad", errorText) &&
           LocalOpenDirectory(mOutReflectFolder, "OutReflePfad", errorText) &&
           LocalOpenDirectory(mOutForestFolder, "OutWaldPfad", errorText);
}

bool CFileNameProcessing::LocalFileExists(const std::string& file, const std::string& key,
                                          std::string& errorText, bool optional)
{
    errorText.clear();
    if (optional && platform::NamePart(file).empty()) {
        return true;
    }
    if (InputFileExists(file)) {
        return WholeInput(file, errorText);
    }
    errorText = key + " " + msgNotFound.Text() + ": " + file + ".";
    return false;
}

bool CFileNameProcessing::WholeInput(const std::string& file, std::string& errorText)
{
    // The project, its tables and its parameter file are replaced by an import as one set: a
    // run killed between their renames leaves files of two projects side by side.
    bool foreign = false;
    uid_t owner = 0;
    const std::string record =
        file.empty() ? std::string() : platform::IncompleteSetOf(platform::FindInputFile(file), foreign, owner);
    if (record.empty()) {
        return true;
    }
    errorText = (foreign ? ForeignSetRecordText(record, owner) : msg1101d.Text()) + file;
    return false;
}

bool CFileNameProcessing::Local1or2Exist(const std::string& file1, const std::string& file2,
                                         const std::string& key, std::string& errorText)
{
    errorText.clear();
    const bool named1 = !platform::NamePart(file1).empty();
    const bool named2 = !platform::NamePart(file2).empty();
    if (!named1 && !named2) {
        errorText = key + msg1107.Text();
        return false;
    }
    if (named1 && !LocalFileExists(file1, key, errorText, false)) {
        return false;
    }
    return !named2 || LocalFileExists(file2, key, errorText, false);
}

bool CFileNameProcessing::LocalOpenDirectory(const std::string& folder, const std::string& key,
                                             std::string& errorText)
{
    errorText.clear();
    if (folder.empty()) {
        return true;
    }
    // Made to serve every user of a shared project folder, as the runs after this one may
    // be another user's; an existing one is reached as every file below it will be, so that
    // another user's link on the way refuses the run here, before anything is written.
    int cause = 0;
    if (platform::MakeSharedFolders(folder, cause)) {
        return true;
    }
    // The cause, in the run's language: a folder of another user that this one may not
    // write, a file in the way, another user's link (named itself), a full or read-only disk.
    const std::string why = FileFailureCause(FileAction::MakeFolder, cause);
    const std::string& link = platform::LastRefusedEntry();
    const std::string named = cause == platform::kForeignLinkError && !link.empty() ? link : folder;
    errorText = PathKeyFolderNotMade(key) + named + (why.empty() ? std::string() : " (" + why + ")") + ".";
    return false;
}

std::string CFileNameProcessing::BackSlash(const std::string& path)
{
    return platform::NormalizePath(TrimmedView(path));
}

bool CFileNameProcessing::PathIsAbsolute(const std::string& path)
{
    return !path.empty() && (path.front() == '/' || path.front() == '\\');
}

std::string CFileNameProcessing::PP(const std::string& folder, const std::string& path)
{
    if (PathIsAbsolute(path)) {
        return platform::NormalizePath(path);
    }
    return platform::JoinPath(folder, path);
}

std::string CFileNameProcessing::PE(const std::string& folder, const std::string& path)
{
    return path.empty() ? std::string() : PP(folder, path);
}

std::string CFileNameProcessing::PPD(const std::string& folder, const std::string& path)
{
    // The original turned an empty folder and an empty path into "\", the root; an
    // empty result stays empty here, so no caller ever works on "/".
    return platform::WithFinalDelimiter(PP(folder, path));
}

void CFileNameProcessing::GetFileNr(const std::string& baseName, const std::string& ending,
                                    std::string& numberText, std::string& fileName)
{
    const std::string stem = WithoutExtension(baseName);
    for (int32_t i = 1; i <= kLastFileNr; ++i) {
        numberText = "_" + ThreeDigits(i);
        fileName = stem + numberText + ending;
        if (!platform::EntryExists(fileName)) {
            return;
        }
    }
}
