// Output names of a shooting-noise run compared with its inputs, mode by mode, and every
// name a run of the project writes.
#include "kernel/driver/RunOutputs.h"

#include "foundation/Globals.h"
#include "kernel/common/InternalData.h"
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

namespace {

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

// Hands `visit` the names of every selected mode of `mode` in turn and then those of the
// final stage (the word "Final"), made on private copies as the run makes its own, until it
// returns false.
template <class Visit>
void VisitStages(CVersionInfo* version, const COpModeQuarvel& mode, const std::string& baseFile,
                 const std::string& listFile, Visit visit)
{
    const CRunLogNamesKept kept;
    COpModeQuarvel steps = mode;
    CFileNameProcessingQuarvel names(version, &steps, baseFile, listFile);
    bool more = true;
    while (visit(names, steps) && more) {
        more = steps.SetNextMode();
        names.ConvertRunModeToOutFileNames();
    }
}

} // namespace

std::string RunOutputOverInput(CVersionInfo* version, const COpModeQuarvel& mode, const std::string& baseFile,
                               const std::string& listFile, const std::vector<std::string>& moreOutputs)
{
    std::string clash;
    std::vector<std::string> inputs;
    VisitStages(version, mode, baseFile, listFile,
                [&](const CFileNameProcessingQuarvel& names, const COpModeQuarvel& steps) {
                    inputs = names.RunInputFiles();
                    clash = platform::OutputOverInput(ModeOutputFiles(names, steps), inputs);
                    return clash.empty();
                });
    if (clash.empty()) {
        clash = platform::OutputOverInput(moreOutputs, inputs);
    }
    return clash;
}

std::vector<std::string> ProjectOutputFiles(CVersionInfo* version, const std::string& baseFile,
                                            const std::string& listFile)
{
    std::vector<std::string> files;
    for (const char* runKind : {"P", "R"}) {
        COpModeQuarvel all;
        all.SetOperationMode(runKind, "BMFR");
        VisitStages(version, all, baseFile, listFile,
                    [&](const CFileNameProcessingQuarvel& names, const COpModeQuarvel& steps) {
                        AppendModeFiles(files, ModeOutputFiles(names, steps));
                        files.push_back(InternalFileName(names));
                        return true;
                    });
    }
    return files;
}
