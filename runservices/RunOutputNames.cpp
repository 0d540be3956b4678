// The names of a project's outputs, mode by mode and stage by stage.
#include "runservices/RunOutputNames.h"

#include "foundation/Globals.h"
#include "runservices/FileNameProcessingQuarvel.h"
#include "runservices/OpModeQuarvel.h"

namespace {

void Append(std::vector<std::string>& files, const std::vector<std::string>& more)
{
    files.insert(files.end(), more.begin(), more.end());
}

// The result names of the run kind for the current mode (METEO has three periods).
std::vector<std::string> RunKindResultFiles(const CFileNameProcessingQuarvel& n, const COpModeQuarvel& mode)
{
    if (mode.mRaster) {
        if (mode.mMeteo) {
            return {n.mDayResultFile,  n.mEveResultFile,  n.mNigResultFile,     n.mLaeDayFile,        n.mLaeEveFile,
                    n.mLaeNigFile,     n.mRasterTxtDayFile, n.mRasterTxtEveFile, n.mRasterTxtNigFile};
        }
        return {n.mResultFile, n.mLaeFile, n.mRasterTxtFile};
    }
    if (mode.mMeteo) {
        return {n.mDayResultFile, n.mEveResultFile, n.mNigResultFile, n.mWltDayFile, n.mWltEveFile,
                n.mWltNigFile,    n.mWlrDayFile,    n.mWlrEveFile,    n.mWlrNigFile};
    }
    return {n.mResultFile, n.mWltFile, n.mWlrFile};
}

std::string WithExtension(const std::string& name, const std::string& extension)
{
    const auto slash = name.rfind('/');
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return name + extension;
    }
    return name.substr(0, dot) + extension;
}

// Deriving the names of a mode renames the run log: the caller's names are put back, also
// when the file-name constructor throws.
class CRunLogNamesKept {
public:
    CRunLogNamesKept() : mLogFile(gFileNameLog), mLogTmpFile(gFileNameLogTmp) {}
    ~CRunLogNamesKept()
    {
        gFileNameLog = mLogFile;
        gFileNameLogTmp = mLogTmpFile;
    }
    CRunLogNamesKept(const CRunLogNamesKept&) = delete;
    CRunLogNamesKept& operator=(const CRunLogNamesKept&) = delete;

private:
    const std::string mLogFile;
    const std::string mLogTmpFile;
};

// The run's names without the run's checks: inputs that are missing (a project just
// imported, whose weapons or meteo files are not there yet) and output folders that do not
// exist change no name, and no folder is made. A project whose "Globale_Daten" cannot be read
// still has its results; only the triage files of its buildings are then named after the
// project file.
class CNamesOnly : public CFileNameProcessingQuarvel {
public:
    CNamesOnly(CVersionInfo* version, COpModeQuarvel* mode, const std::string& baseFile, const std::string& listFile)
        : CFileNameProcessingQuarvel(DeferStart{}, version, mode, baseFile, listFile)
    {
        Start();
    }

    bool UpdateFileNamesFromListPart2() override
    {
        CFileNameProcessingQuarvel::UpdateFileNamesFromListPart2();
        return true;
    }
    bool AllFilesExist(std::string& /*errorText*/) override { return true; }
    bool OutputDirectoriesOK(std::string& /*errorText*/) override { return true; }
};

template <class Names>
void VisitStages(CVersionInfo* version, const COpModeQuarvel& mode, const std::string& baseFile,
                 const std::string& listFile, const RunStageVisit& visit)
{
    const CRunLogNamesKept kept;
    COpModeQuarvel steps = mode;
    Names names(version, &steps, baseFile, listFile);
    bool more = true;
    while (visit(names, steps) && more) {
        more = steps.SetNextMode();
        names.ConvertRunModeToOutFileNames();
    }
}

} // namespace

std::vector<std::string> ModeOutputFiles(const CFileNameProcessingQuarvel& n, const COpModeQuarvel& mode)
{
    std::vector<std::string> files = {n.mLogFile,    n.mLogTmpFile, n.mErrFile, n.mStatusFile,
                                      n.mPlotFile,   n.mResultFile, n.mDatFile, n.mNdxFile};
    // Only the current mode's text and binary outputs: the names of the others are stale.
    if (mode.mBasic) {
        Append(files, {n.mBasicTxtFile, n.mBasicDatFile, n.mBasicNdxFile});
    }
    if (mode.mMeteo) {
        Append(files, {n.mMeteoTxtFile, n.mMeteoBasicTxtFile, n.mMeteoDatFile, n.mMeteoNdxFile});
    }
    if (mode.mForest) {
        Append(files, {n.mForestTxtFile, n.mForestDatFile, n.mForestNdxFile});
    }
    if (mode.mReflect) {
        Append(files, {n.mReflectTxtFile, n.mReflectDatFile, n.mReflectNdxFile});
    }
    Append(files, RunKindResultFiles(n, mode));
    Append(files, n.RunResultFiles());
    Append(files, {n.mBuildingsOkFile, n.mBuildingsErrFile, n.mObstaclesOkFile, n.mObstaclesErrFile});
    return files;
}

std::string InternalFileName(const CFileNameProcessingQuarvel& fileNames)
{
    const auto* mode = dynamic_cast<const COpModeQuarvel*>(fileNames.mOpMode);
    const bool raster = mode != nullptr && mode->mRaster;
    std::string name;
    if (raster) {
        name = !fileNames.mRasterTxtFile.empty() ? fileNames.mRasterTxtFile : fileNames.mRasterTxtDayFile;
    } else {
        name = !fileNames.mWlrFile.empty() ? fileNames.mWlrFile : fileNames.mWlrDayFile;
    }
    return WithExtension(name, ".wli");
}

void VisitRunStages(CVersionInfo* version, const COpModeQuarvel& mode, const std::string& baseFile,
                    const std::string& listFile, const RunStageVisit& visit)
{
    VisitStages<CFileNameProcessingQuarvel>(version, mode, baseFile, listFile, visit);
}

std::vector<std::string> ProjectOutputFiles(CVersionInfo* version, const std::string& baseFile,
                                            const std::string& listFile)
{
    std::vector<std::string> files;
    for (const char* runKind : {"P", "R"}) {
        COpModeQuarvel all;
        all.SetOperationMode(runKind, "BMFR");
        VisitStages<CNamesOnly>(version, all, baseFile, listFile,
                                [&](const CFileNameProcessingQuarvel& names, const COpModeQuarvel& steps) {
                                    Append(files, ModeOutputFiles(names, steps));
                                    files.push_back(InternalFileName(names));
                                    return true;
                                });
    }
    return files;
}

std::vector<std::string> RatingOutputFiles(const std::string& resultsFolder, const std::string& projectName)
{
    std::vector<std::string> files;
    for (const char* tail : {"_A7p.txt", "_A7r.txt", "_A9p.txt", "_A9r.txt"}) {
        files.push_back(resultsFolder + projectName + tail);
    }
    for (const char* table : {"_A7p", "_A9p", "_BetriebA7_PegelKorr"}) {
        files.push_back(resultsFolder + projectName + table + ".dbf");
        files.push_back(resultsFolder + projectName + table + ".cpg");
    }
    return files;
}
