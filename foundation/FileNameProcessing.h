// Every file and folder name of one calculation run: inputs named in a list file, output
// folders, and the per-mode log, error, status, plot and result names. Names use "/" (a
// backslash read from a file counts as one); the main thread changes them, others only read.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/aku1.h"

class CFileValues;
class COperationMode;
class CStrList;
class CVersionInfo;
class TextFile;

// Two folder names of one folder: the same text (an empty name is the current folder), or
// both existing and the same folder on disk (a link or "proj/." included).
bool SameFolder(const std::string& a, const std::string& b);

class CFileNameProcessing {
public:
    // Resolves the names of a run (list file relative to the folder of `baseFile`, normally
    // the program's own path), reads the parameter file and checks inputs and output folders;
    // the outcome is told by Check. `versionInfo` and `opMode` are not owned and may both be
    // null: the object then only resolves the list file's names. Throws EInOutError when the
    // parameter file is missing or lacks "FileNameNumbers", EListError when the list file
    // holds no name-value line.
    CFileNameProcessing(CVersionInfo* versionInfo, COperationMode* opMode,
                        const std::string& baseFile, const std::string& listFile);
    virtual ~CFileNameProcessing();
    CFileNameProcessing(const CFileNameProcessing&) = delete;
    CFileNameProcessing& operator=(const CFileNameProcessing&) = delete;

    // ---- Slots, in the order subclasses know them ----

    // Whether construction succeeded; `errorText` gets the first problem found (empty when
    // the list file is missing: that was reported on the console).
    virtual bool Check(std::string& errorText);
    // Creates the per-mode split lists; nothing here.
    virtual void CreateFileSplit();
    // Derives every per-mode name for the operation mode's current mode; call it after each
    // change of the current mode. Also renames the run log (gFileNameLog, gFileNameLogTmp).
    virtual void ConvertRunModeToOutFileNames();
    // Deletes the outputs of the current mode, silently. Never deletes the file the run log
    // has open, nor the list file, the parameter file or any input of the run.
    virtual void DelOutFiles();
    // The result files the run delivers, as the program-info block of its logs names them:
    // here the current mode's result name; a product whose last step writes other files
    // names those.
    virtual Astring RunResultFiles() const;
    // Every input name of the run that an output must never replace: the program, the list
    // file, the parameter file and the input files; subclasses add theirs.
    virtual Astring RunInputFiles() const;
    // Warnings about PlotRelief and LogSize: each one line to `log` and to the console, and
    // one more in gWarnCountRemaining. Throws EInOutError when the log write fails.
    virtual void WarnForParameters(TextFile& log);
    // The warning about SimpleMeteo in METEO, given like those of WarnForParameters.
    virtual void WarnForMoreParameters(TextFile& log);
    // Names the files a subclass reads its list from; nothing here.
    virtual void SetProjectDataPath();
    // Reads the list file's keys into the input names and output folders.
    virtual bool UpdateFileNamesFromListPart1();
    // Further names from the project; true here.
    virtual bool UpdateFileNamesFromListPart2();
    // Project name, project folder, program folder, parameter file and details folder on
    // the console, labels padded to 17 characters.
    virtual void WritePathInfo();
    // Whether every required input exists and every optional one that is named; the first
    // failure's text goes to `errorText`.
    virtual bool AllFilesExist(std::string& errorText);
    // Whether the nine output folders exist or could be made; first failure's text.
    virtual bool OutputDirectoriesOK(std::string& errorText);
    // An input file: true when it exists, or when `optional` and its name part is empty.
    // Otherwise `errorText` := key + " nicht gefunden: " + file + "." and false.
    virtual bool LocalFileExists(const std::string& file, const std::string& key,
                                 std::string& errorText, bool optional);
    // An input that belongs to no set of files a killed run replaced only in part: true;
    // otherwise `errorText` := msg1101d + file and false.
    bool WholeInput(const std::string& file, std::string& errorText);
    // One of two alternative inputs: false with key + msg1107 when both name parts are
    // empty, false with LocalFileExists's text for a named file that is missing.
    virtual bool Local1or2Exist(const std::string& file1, const std::string& file2,
                                const std::string& key, std::string& errorText);
    // An output folder: a missing one is created with its parents; false with key +
    // msg1108 + folder + "." when that fails. An empty folder passes.
    virtual bool LocalOpenDirectory(const std::string& folder, const std::string& key,
                                    std::string& errorText);
    // The path trimmed (codes 0-32) with every backslash turned into "/".
    virtual std::string BackSlash(const std::string& path);
    // The path begins with "/" (or a backslash); false for an empty path.
    virtual bool PathIsAbsolute(const std::string& path);
    // An absolute path unchanged, any other appended to `folder` (".." climbs from there).
    virtual std::string PP(const std::string& folder, const std::string& path);
    // Empty for an empty path, else PP.
    virtual std::string PE(const std::string& folder, const std::string& path);
    // PP with a final "/": an empty path gives the folder itself; an empty folder and an
    // empty path give "" (never the root).
    virtual std::string PPD(const std::string& folder, const std::string& path);
    // The first free number: for i = 1 .. 999 `numberText` := "_001" .. "_999" and
    // `fileName` := `baseName` without extension (from the last "." of its name part), the
    // number text and `ending`; the first name that does not exist is taken, and _999 when
    // all exist.
    virtual void GetFileNr(const std::string& baseName, const std::string& ending,
                           std::string& numberText, std::string& fileName);

    // ---- Not virtual ----

    // Names the current mode's log (numbered when mFileNameNumbers) and its working copy
    // (".tmp"), and points gFileNameLog and gFileNameLogTmp at them.
    void SetLogFileName();
    // The binary result of BASIC: details folder, project name, "Basis", BASIC's number.
    std::string GetBinBasicFileName() const;
    // The number text that belongs to mode `mode` (0 BASIC, 1 METEO, 2 FOREST, 3 REFLECT):
    // the one the mode had when it was last current, else the current mFileNr.
    std::string FileNrOfMode(int32_t mode) const;
    // Whether `folder` holds the program, the list file, the path or parameter file or any
    // input of the run, or the file the run log has open.
    bool FolderHoldsRunInputs(const std::string& folder) const;
    // Deletes the project's own files in the details output folder, as the parameter
    // "DeleteOutput" asks: those of `projectOutputs` (every name a run of the project writes)
    // that lie in it, each as DelOutFile does (a link stays, the old file it names goes).
    // Files of others and of the user there, and sub-folders, stay.
    // A folder that FolderHoldsRunInputs is left alone: the console line msg8571 with the
    // folder, and false. True when the files were deleted.
    bool DelProjectOutDetailsFiles(const Astring& projectOutputs);

    // ---- Data ----

    CVersionInfo* mVersionInfo = nullptr;     // not owned; may be null
    COperationMode* mOpMode = nullptr;        // not owned; may be null
    std::unique_ptr<CFileValues> mValues;     // the parameter file; owned
    bool mParamFileOK = false;                // the parameter file gave at least one value

    std::string mBaseFile;
    std::string mListFile;
    std::string mParameterFile;
    std::string mFreqTableFile;
    std::string mSourceGroundDbFile;
    std::string mAreaDbFile;
    std::string mTerrainFile;
    std::string mTerrainFile2;
    std::string mPrimaryAreasFile;
    std::string mLargeAreasFile;
    std::string mSourcesFile;
    std::string mDayEmissionsFile;
    std::string mNightEmissionsFile;
    std::string mReceiversFile;
    std::string mBuildingsFile;
    std::string mSlopedAreasFile;
    std::string mObstaclesFile;
    std::string mMeteoLinkFile;
    std::string mMeteoFileNamesFile;
    std::string mSurfaceTypesFile;
    std::string mAbsorptionFile;
    std::string mInsulationFile;
    std::string mSurfaceStructuresFile;
    std::string mBridgesFile;
    std::string mCuttingsFile;
    std::string mTunnelsFile;
    std::string mGalleriesFile;
    std::string mRunMode;
    std::string mBaseFolder;
    std::string mProjectName;
    std::string mFileNr;
    std::string mProjectFolder;
    std::string mLogFolder;
    std::string mErrFolder;
    std::string mStatusFolder;
    std::string mPlotFolder;
    std::string mOutDetailsFolder;
    std::string mOutBasicFolder;
    std::string mOutMeteoFolder;
    std::string mOutReflectFolder;
    std::string mOutForestFolder;
    std::string mLogTmpFile;
    std::string mLogFile;
    std::string mErrFile;
    std::string mStatusFile;
    std::string mResultFile;
    std::string mDatFile;
    std::string mNdxFile;
    std::string mBasicTxtFile;
    std::string mMeteoBasicTxtFile;
    std::string mMeteoTxtFile;
    std::string mReflectTxtFile;
    std::string mForestTxtFile;
    std::string mPlotFile;
    std::string mBuildingsOkFile;
    std::string mBuildingsErrFile;
    std::string mObstaclesOkFile;
    std::string mObstaclesErrFile;
    std::string mErrorText;
    bool mOK = false;
    bool mFileNameNumbers = false;

protected:
    // For subclasses: steps up to the names of base and list file only. The subclass's
    // constructor calls Start once it is complete, so that the construction steps reach
    // its slots.
    struct DeferStart {};
    CFileNameProcessing(DeferStart, CVersionInfo* versionInfo, COperationMode* opMode,
                        const std::string& baseFile, const std::string& listFile);
    // The construction steps from the existence of the list file on.
    void Start();

    // Whether the input file exists (looked up as every reader does): anything but a folder
    // stands there; whether it is a file the user may read is for the reader's open to say.
    static bool InputFileExists(const std::string& fileName);
    // The optional inputs, first failure wins: "Flaechen-DB", "Quellenboden-DB",
    // "Primaerflaechen", "Gebaeude", "Hindernisse1", "Bruecken", "Einschnitte", "Tunnels",
    // "Galerien"; each passes when it is not named.
    bool OptionalInputsExist(std::string& errorText);
    // The nine output folders from the list's folder keys, each joined to the project
    // folder with a final "/"; an absent or empty key gives the project folder.
    void SetOutputFolders(const CStrList& list);
    // Index of the current mode (0 BASIC .. 3 REFLECT), -1 when none is current.
    int32_t CurrentModeIndex() const;
    // Deletes one output file silently, unless it is empty, the file the run log has open,
    // or one of RunInputFiles. A name that is a link stays: the file it names goes
    // (platform::RemoveOldResult), and the new output is written there with its permissions.
    void DelOutFile(const std::string& fileName) const;
    // Parameter lookups that give 0 for a missing key or parameter file.
    double ParamValue(const std::string& key);
    int32_t ParamRounded(const std::string& key);
    // One counted parameter warning: a line to `log` and to the console.
    static void WriteParamWarning(TextFile& log, const std::string& text);

    // The number text of each mode while it was current; empty entries are not known yet.
    std::array<std::string, 4> mModeFileNr;
    std::array<bool, 4> mModeFileNrKnown{};
};
