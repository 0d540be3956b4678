// Output names of a shooting-noise run compared with its inputs, mode by mode.
#include "kernel/driver/RunOutputs.h"

#include "foundation/Globals.h"
#include "platform/FileIdentity.h"
#include "runservices/FileNameProcessingQuarvel.h"
#include "runservices/OpModeQuarvel.h"

namespace {

void AppendModeFiles(std::vector<std::string>& files, const std::vector<std::string>& more)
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

} // namespace

std::vector<std::string> ModeOutputFiles(const CFileNameProcessingQuarvel& n, const COpModeQuarvel& mode)
{
    std::vector<std::string> files = {n.mLogFile,    n.mLogTmpFile, n.mErrFile, n.mStatusFile,
                                      n.mPlotFile,   n.mResultFile, n.mDatFile, n.mNdxFile};
    // Only the current mode's text and binary outputs: the names of the others are stale.
    if (mode.mBasic) {
        AppendModeFiles(files, {n.mBasicTxtFile, n.mBasicDatFile, n.mBasicNdxFile});
    }
    if (mode.mMeteo) {
        AppendModeFiles(files, {n.mMeteoTxtFile, n.mMeteoBasicTxtFile, n.mMeteoDatFile, n.mMeteoNdxFile});
    }
    if (mode.mForest) {
        AppendModeFiles(files, {n.mForestTxtFile, n.mForestDatFile, n.mForestNdxFile});
    }
    if (mode.mReflect) {
        AppendModeFiles(files, {n.mReflectTxtFile, n.mReflectDatFile, n.mReflectNdxFile});
    }
    AppendModeFiles(files, RunKindResultFiles(n, mode));
    AppendModeFiles(files, n.RunResultFiles());
    AppendModeFiles(files, {n.mBuildingsOkFile, n.mBuildingsErrFile, n.mObstaclesOkFile, n.mObstaclesErrFile});
    return files;
}

std::string RunOutputOverInput(CVersionInfo* version, const COpModeQuarvel& mode, const std::string& baseFile,
                               const std::string& listFile, const std::vector<std::string>& moreOutputs)
{
    // Deriving the names of a mode renames the run log: the caller's names stay in force.
    const std::string logFile = gFileNameLog;
    const std::string logTmpFile = gFileNameLogTmp;
    COpModeQuarvel steps = mode;
    std::string clash;
    {
        CFileNameProcessingQuarvel names(version, &steps, baseFile, listFile);
        const std::vector<std::string> inputs = names.RunInputFiles();
        clash = platform::OutputOverInput(ModeOutputFiles(names, steps), inputs);
        // After the last mode the run writes its final stage under the word "Final".
        bool more = true;
        while (clash.empty() && more) {
            more = steps.SetNextMode();
            names.ConvertRunModeToOutFileNames();
            clash = platform::OutputOverInput(ModeOutputFiles(names, steps), inputs);
        }
        if (clash.empty()) {
            clash = platform::OutputOverInput(moreOutputs, inputs);
        }
    }
    gFileNameLog = logFile;
    gFileNameLogTmp = logTmpFile;
    return clash;
}
