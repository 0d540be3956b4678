// The shooting-noise run-file names (see FileNameProcessingQuarvel.h). Values of the path
// file are joined to the program or project folder (an absolute value stands alone);
// values of "Globale_Daten" are appended to the project folder as written.
#include "runservices/FileNameProcessingQuarvel.h"

#include <cerrno>

#include "base/Exceptions.h"
#include "catalogues/FileFailure.h"
#include "foundation/Globals.h"
#include "runservices/OpModeQuarvel.h"
#include "foundation/StringLists.h"
#include "foundation/TextFile.h"
#include "acoustics/Filesplit.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "platform/OwnTables.h"
#include "platform/Paths.h"
#include "foundation/procs.h"
#include "formats/ProjectNeeds.h"
#include "formats/TriFormInputs.h"
#include "formats/WlpConstants.h"
#include "formats/WlpData.h"

namespace {

// The fields of "Globale_Daten" in their order; "*" marks the optional one. The small
// "\xE4" (a with diaeresis) matches the project's spelling, since only a to z are
// upper-cased when field names are compared.
constexpr const char* kGlobalDataFields = project_groups::kDefsGlobalData.data();

constexpr const char* kPathsFileName = "PathsQuarvel.txt";

constexpr const char* kPeriods[3] = {"_Day", "_Eve", "_Nig"};

// Field `index` of a record (field name, TAB, values), empty beyond the record's fields.
std::string RecordField(const Rinput& record, std::size_t index, int32_t part)
{
    return index < record.Values.size() ? FieldFrom(record.Values[index], part, false)
                                         : std::string();
}

} // namespace

CFileNameProcessingQuarvel::CFileNameProcessingQuarvel(CVersionInfo* versionInfo,
                                                       COpModeQuarvel* opMode,
                                                       const std::string& baseFile,
                                                       const std::string& listFile)
    : CFileNameProcessing(DeferStart{}, versionInfo, opMode, baseFile, listFile),
      mOpModeQuarvel(opMode)
{
    Start();
}

CFileNameProcessingQuarvel::CFileNameProcessingQuarvel(DeferStart, CVersionInfo* versionInfo,
                                                       COpModeQuarvel* opMode,
                                                       const std::string& baseFile,
                                                       const std::string& listFile)
    : CFileNameProcessing(DeferStart{}, versionInfo, opMode, baseFile, listFile),
      mOpModeQuarvel(opMode)
{
}

CFileNameProcessingQuarvel::~CFileNameProcessingQuarvel() = default;

void CFileNameProcessingQuarvel::CreateFileSplit()
{
    mBasicSplit = std::make_unique<CSplitCtrl>();
    mMeteoSplit = std::make_unique<CSplitCtrl>();
    mForestSplit = std::make_unique<CSplitCtrl>();
    mReflectSplit = std::make_unique<CSplitCtrl>();
}

void CFileNameProcessingQuarvel::SetBasicSplit()
{
    mSplit = mBasicSplit.get();
}

void CFileNameProcessingQuarvel::SetMeteoSplit()
{
    mSplit = mMeteoSplit.get();
}

void CFileNameProcessingQuarvel::SetForestSplit()
{
    mSplit = mForestSplit.get();
}

void CFileNameProcessingQuarvel::SetReflectSplit()
{
    mSplit = mReflectSplit.get();
}

void CFileNameProcessingQuarvel::SetProjectDataPath()
{
    mPathsFile = mBaseFolder + kPathsFileName;
}

void CFileNameProcessingQuarvel::WritePathInfo()
{
}

bool CFileNameProcessingQuarvel::UpdateFileNamesFromListPart1()
{
    // The path file names the tables and the output and log folders of the run: read from the
    // file that was opened and judged, and only when no other user can have put it there. Not
    // judged by its way: the driver's kernels read the one it writes for them in its own task
    // tree, which may lie in a project others may write.
    int error = 0;
    mPathsLines.clear();
    if (!ReadOwnLines(mPathsFile, mPathsLines, mPathsRefused, error)) {
        if (mPathsRefused) {
            mErrorText = UntrustedFileText(platform::NormalizePath(platform::FindInputFile(mPathsFile)), mPathsRefused);
        } else if (error == ENOENT || error == EISDIR) {
            mErrorText = mPathsFile + ": " + msgNotExist.Text();
        } else {
            mErrorText = FileFailureText(FileAction::Read, mPathsFile, error);
        }
        return false;
    }
    CStrList paths(mPathsFile, mPathsLines);
    paths.ConvertToSimpleFormat();
    const auto programFile = [&](const char* key) { return PE(mBaseFolder, paths.Values(key)); };

    mParameterFile = PE(mProjectFolder, paths.Values("Parameter"));
    mFreqTableFile = programFile("Frequenztabellen");
    mAreaDbFile = programFile("Flaechen-DB");
    mSurfaceTypesFile = programFile("Oberflaechentypen");
    mAbsorptionFile = programFile("Schallabsorption");
    mInsulationFile = programFile("Schalldaemmung");
    mSurfaceStructuresFile = programFile("Oberflaechenstrukturen");
    mWeaponsFile = programFile("Waffen");
    mMeteoProfilesFile = programFile("Meteoprofile");
    if (!ReadTablesOnlyWhenOwn()) {
        return false;
    }
    SetOutputFolders(paths);

    // Sources, receivers, buildings and obstacles are groups of the project file itself;
    // Part 2 replaces the buildings and sloped areas by the files "Globale_Daten" names.
    mSourcesFile = mListFile;
    mReceiversFile = mListFile;
    mBuildingsFile = mListFile;
    mSlopedAreasFile = mListFile;
    mObstaclesFile = mListFile;
    return true;
}

bool CFileNameProcessingQuarvel::ReadTablesOnlyWhenOwn()
{
    // The tables give the levels and the ground of every run: as the path file that names them,
    // each is read only when no other user can have put it there or may change it, judged on the
    // file every reader (and the multi-run driver's copy for its tasks) opens. Registered here,
    // before the run starts a thread.
    int error = 0;
    for (const std::string* table : {&mFreqTableFile, &mAreaDbFile, &mSurfaceTypesFile, &mAbsorptionFile,
                                     &mInsulationFile, &mSurfaceStructuresFile, &mWeaponsFile}) {
        if (!platform::ReadOnlyWhenOwn(*table, error)) {
            mErrorText = FileFailureText(FileAction::Read, *table, error);
            return false;
        }
    }
    if (!platform::ReadOnlyWhenOwnBelow(mMeteoProfilesFile, error)) {
        mErrorText = FileFailureText(FileAction::Read, mMeteoProfilesFile, error);
        return false;
    }
    return true;
}

bool CFileNameProcessingQuarvel::UpdateFileNamesFromListPart2()
{
    CTriFormInputs reader{std::string(cGroupGlobaleDaten)};
    // Without a named log (or without the log open) the reader's lines have nowhere to go;
    // its warnings are still counted.
    if (gFileNameLogTmp.empty() || !gLogFile.IsOpen()) {
        reader.SwitchLoggerOff();
    }
    bool read = false;
    try {
        read = reader.ReadInputs(mListFile, kGlobalDataFields);
    } catch (const EInOutError& e) {
        // The reader refuses two elements with the same key: the group then holds more
        // than one element. Any other refusal names the file and its line (the project's
        // groups are held to the rule of their elements before one is read), which the
        // group's name alone would hide.
        mErrorText = reader.mInputs.size() > 1 ? msg4076.Text() + mListFile : std::string(e.what());
        return false;
    }
    // A group of no element names no terrain at all: refused like an unreadable group.
    if (!read || reader.mInputs.empty()) {
        mErrorText = msg4075.Text() + mListFile;
        return false;
    }
    if (reader.mInputs.size() > 1) {
        mErrorText = msg4076.Text() + mListFile;
        return false;
    }

    const Rinput& record = reader.mInputs.front();
    const auto inProject = [&](std::size_t index) {
        return mProjectFolder + platform::NormalizePath(RecordField(record, index, 1));
    };
    mTerrainFile = inProject(0);
    mTerrainFile2.clear();
    mMapImageFile = inProject(1);
    mPrimaryAreasFile = inProject(2);
    mBuildingsFile = inProject(3);
    mSlopedAreasFile = RecordField(record, 4, 1).empty() ? std::string() : inProject(4);

    const Astring expected = reader.GetHeaderDefs();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string found = RecordField(record, i, 0);
        if (UpperCase(found) != expected[i]) {
            mErrorText = Format(msg4077, {found, expected[i], mListFile});
            return false;
        }
    }
    return true;
}

bool CFileNameProcessingQuarvel::AllFilesExist(std::string& errorText)
{
    return OptionalInputsExist(errorText) &&
           Local1or2Exist(mTerrainFile, mTerrainFile2, "Gelaende", errorText) &&
           LocalFileExists(mSourcesFile, "Quellen", errorText, false) &&
           LocalFileExists(mReceiversFile, "Empfaenger", errorText, false) &&
           LocalFileExists(mWeaponsFile, "Waffen", errorText, false) &&
           LocalFileExists(mSurfaceTypesFile, "Oberflaechentypen", errorText, false) &&
           LocalFileExists(mAbsorptionFile, "Schallabsorption", errorText, false) &&
           LocalFileExists(mInsulationFile, "Schalldaemmung", errorText, false) &&
           LocalFileExists(mSurfaceStructuresFile, "Oberflaechenstrukturen", errorText, false) &&
           LocalFileExists(mFreqTableFile, "Frequenztabellen", errorText, false);
}

void CFileNameProcessingQuarvel::ConvertRunModeToOutFileNames()
{
    CFileNameProcessing::ConvertRunModeToOutFileNames();

    const std::string prefix = mOutDetailsFolder + mProjectName;
    mBasicDatFile = prefix + "Basis" + FileNrOfMode(0) + ".dat";
    mBasicNdxFile = prefix + "Basis" + FileNrOfMode(0) + ".ndx";
    mMeteoDatFile = prefix + "Meteo" + FileNrOfMode(1) + ".dat";
    mMeteoNdxFile = prefix + "Meteo" + FileNrOfMode(1) + ".ndx";
    mForestDatFile = prefix + "Wald" + FileNrOfMode(2) + ".dat";
    mForestNdxFile = prefix + "Wald" + FileNrOfMode(2) + ".ndx";
    mReflectDatFile = prefix + "Reflexion" + FileNrOfMode(3) + ".dat";
    mReflectNdxFile = prefix + "Reflexion" + FileNrOfMode(3) + ".ndx";

    switch (CurrentModeIndex()) {
    case 0: SetBasicSplit(); break;
    case 1: SetMeteoSplit(); break;
    case 2: SetForestSplit(); break;
    case 3: SetReflectSplit(); break;
    default: break;
    }

    SetMinMax();
    if (mOpModeQuarvel == nullptr) {
        return;
    }
    const bool meteo = CurrentModeIndex() == 1;
    if (mOpModeQuarvel->mPoint) {
        SetPointResultNames(meteo);
    } else if (mOpModeQuarvel->mRaster) {
        SetRasterResultNames(meteo);
    }
}

void CFileNameProcessingQuarvel::SetMinMax()
{
    mMinMax.clear();
    if (mValues == nullptr) {
        return;
    }
    const int32_t minMax = ParamRounded("ResMeteoMinMax");
    if (minMax < 0) {
        mMinMax = "Min";
    } else if (minMax > 0) {
        mMinMax = "Max";
    }
}

std::string CFileNameProcessingQuarvel::PeriodResultFile(int32_t period, const std::string& n) const
{
    const bool raster = mOpModeQuarvel != nullptr && !mOpModeQuarvel->mPoint && mOpModeQuarvel->mRaster;
    return mOutDetailsFolder + mProjectName + (raster ? "_LAFmax" : "") + kPeriods[period] + n + mMinMax +
        (raster ? ".wlm" : ".wld");
}

Astring CFileNameProcessingQuarvel::RunResultFiles() const
{
    // Without METEO every step derives the single result of the run kind as its result name.
    if (mOpModeQuarvel == nullptr || !(mOpModeQuarvel->mPoint || mOpModeQuarvel->mRaster) ||
        !mOpModeQuarvel->mDoMeteo) {
        return CFileNameProcessing::RunResultFiles();
    }
    // The period results are the names METEO's step derives, and the combination writes
    // them under METEO's number; in the stages before METEO that number is not chosen yet
    // and the current one stands for it.
    const std::string n = FileNrOfMode(1);
    return {PeriodResultFile(0, n), PeriodResultFile(1, n), PeriodResultFile(2, n)};
}

void CFileNameProcessingQuarvel::SetPointResultNames(bool meteo)
{
    const std::string prefix = mOutDetailsFolder + mProjectName;
    const std::string& n = mFileNr;
    if (!meteo) {
        mResultFile = prefix + n + ".wld";
        mWltFile = prefix + n + ".wlt";
        mWlrFile = prefix + n + ".wlr";
        return;
    }
    std::string* results[3] = {&mDayResultFile, &mEveResultFile, &mNigResultFile};
    std::string* wlt[3] = {&mWltDayFile, &mWltEveFile, &mWltNigFile};
    std::string* wlr[3] = {&mWlrDayFile, &mWlrEveFile, &mWlrNigFile};
    for (int i = 0; i < 3; ++i) {
        const std::string stem = prefix + kPeriods[i] + n + mMinMax;
        *results[i] = PeriodResultFile(i, n);
        *wlt[i] = stem + ".wlt";
        *wlr[i] = stem + ".wlr";
    }
}

void CFileNameProcessingQuarvel::SetRasterResultNames(bool meteo)
{
    const std::string prefix = mOutDetailsFolder + mProjectName;
    const std::string& n = mFileNr;
    if (!meteo) {
        mResultFile = prefix + "_LAFmax" + n + ".wlm";
        mLaeFile = prefix + "_LAE" + n + ".wlm";
        mRasterTxtFile = prefix + n + ".txt";
        return;
    }
    std::string* maxima[3] = {&mDayResultFile, &mEveResultFile, &mNigResultFile};
    std::string* exposures[3] = {&mLaeDayFile, &mLaeEveFile, &mLaeNigFile};
    std::string* texts[3] = {&mRasterTxtDayFile, &mRasterTxtEveFile, &mRasterTxtNigFile};
    for (int i = 0; i < 3; ++i) {
        const std::string tail = kPeriods[i] + n + mMinMax;
        *maxima[i] = PeriodResultFile(i, n);
        *exposures[i] = prefix + "_LAE" + tail + ".wlm";
        *texts[i] = prefix + tail + ".txt";
    }
}

void CFileNameProcessingQuarvel::DelPeriodFiles(const std::string& day, const std::string& eve,
                                                const std::string& nig) const
{
    DelOutFile(day);
    DelOutFile(eve);
    DelOutFile(nig);
}

void CFileNameProcessingQuarvel::DelOutFiles()
{
    DelOutFile(mPlotFile);
    DelOutFile(mDatFile);
    DelOutFile(mNdxFile);
    DelOutFile(mLogTmpFile);
    DelOutFile(mLogFile);
    if (mOpModeQuarvel == nullptr) {
        return;
    }
    const int32_t current = CurrentModeIndex();
    const bool meteo = current == 1;
    const bool otherMode = current == 0 || current == 2 || current == 3;
    if (mOpModeQuarvel->mPoint) {
        if (otherMode) {
            DelOutFile(mResultFile);
            DelOutFile(mWlrFile);
            DelOutFile(mWltFile);
        } else if (meteo) {
            DelPeriodFiles(mWlrDayFile, mWlrEveFile, mWlrNigFile);
            DelPeriodFiles(mDayResultFile, mEveResultFile, mNigResultFile);
            DelPeriodFiles(mWltDayFile, mWltEveFile, mWltNigFile);
        }
    } else if (mOpModeQuarvel->mRaster) {
        if (otherMode) {
            DelOutFile(mResultFile);
            DelOutFile(mLaeFile);
            DelOutFile(mRasterTxtFile);
        } else if (meteo) {
            DelPeriodFiles(mDayResultFile, mEveResultFile, mNigResultFile);
            DelPeriodFiles(mLaeDayFile, mLaeEveFile, mLaeNigFile);
            DelPeriodFiles(mRasterTxtDayFile, mRasterTxtEveFile, mRasterTxtNigFile);
        }
    }
}

void CFileNameProcessingQuarvel::WarnForMoreParameters(TextFile& log)
{
    if (ParamRounded("TeskWriteInternalData") != 0) {
        WriteParamWarning(log, msg4078.Text());
    }
}

Astring CFileNameProcessingQuarvel::RunInputFiles() const
{
    Astring inputs = CFileNameProcessing::RunInputFiles();
    inputs.insert(inputs.end(), {mPathsFile, mMapImageFile, mWeaponsFile, mMeteoProfilesFile});
    return inputs;
}
