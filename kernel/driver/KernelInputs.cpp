// The kernel's whole reading of a project's inputs (see KernelInputs.h).
#include "kernel/driver/KernelInputs.h"

#include <exception>
#include <memory>
#include <utility>

#include "acoustics/TeskDatabase.h"
#include "acoustics/sited/InputsSourceQuarvel.h"
#include "base/Exceptions.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/TextFile.h"
#include "kernel/common/ResourceFailure.h"
#include "kernel/driver/ConsoleQuarvel.h"
#include "platform/BallisticsApi.h"
#include "runservices/FileNameProcessingQuarvel.h"
#include "runservices/OpModeQuarvel.h"
#include "runservices/VersionInfoQuarvel.h"

namespace {

// What a kernel's object changes of the process-wide state, put back as it was when the
// object is gone: it frees the crash-position marker with itself, its file names name the
// run's log, and its readers write to the log (which the caller does not keep).
class CStateKept {
public:
    CStateKept() : mMark(std::move(gDebugMark)), mLog(gFileNameLog), mLogTmp(gFileNameLogTmp) {}
    ~CStateKept()
    {
        gLogFile.Close();
        gDebugMark = std::move(mMark);
        gFileNameLog = mLog;
        gFileNameLogTmp = mLogTmp;
    }
    CStateKept(const CStateKept&) = delete;
    CStateKept& operator=(const CStateKept&) = delete;

private:
    std::unique_ptr<CDebugMark> mMark;
    std::string mLog;
    std::string mLogTmp;
};

// The kernel's own reading of a run's inputs, run on the whole project without log, status or
// results.
class CKernelInputs : public CConsoleQuarvel {
public:
    int32_t Check(CVersionInfoQuarvel* version, const COpModeQuarvel& modes, const std::string& kernelFolder,
                  const std::string& project, std::string& refusal)
    {
        mVersionInfo = version;
        mOpMode = std::make_unique<COpModeQuarvel>(modes);
        // The run's files as the kernel checks them before anything else: a project or a
        // parameter file that cannot be read, a file of the project or of the kernel that is
        // missing.
        try {
            mFileNames = std::make_unique<CFileNameProcessingQuarvel>(version, &OpModeQuarvel(), kernelFolder, project);
        } catch (const EInOutError& error) {
            refusal = error.what();
            return 2;
        }
        refusal = FileNamesRefusal(*mFileNames, msg4065.Text());
        if (!refusal.empty())
            return 2;
        // The reading's log lines go nowhere: a run's log is its kernel's.
        gFileNameLog.clear();
        gFileNameLogTmp.clear();
        if (!gLogFile.Open("/dev/null", TextFile::Mode::Append)) {
            refusal = FileFailureText(FileAction::Write, "/dev/null", gLogFile.Error());
            return 3;
        }
        mTeskDatabase = std::make_unique<CTeskDatabase>();
        // The kernel's own stops before it reads its inputs, at the same steps.
        refusal = DoubledKeyRefusal();
        if (!refusal.empty()) {
            return 2;
        }
        try {
            CreateInputObjects();
            refusal = AreasRefusal();
            if (!refusal.empty()) {
                return 2;
            }
            ReadKernelParams();
        } catch (const std::exception& error) {
            if (IsResourceFailure(error))
                throw;
            refusal = FailureText(error, RunStage());
            return 3;
        }
        // A kernel loads the ballistics library beside it: the kernel folder's.
        if (auto* sources = dynamic_cast<CSourceInputsQuarvel*>(mSources.get()))
            sources->BallistLibrary = kernelFolder + BALLISTICS_LIBRARY_NAME;
        refusal = InputsRefusal();
        return refusal.empty() ? 0 : 4;
    }
};

// The kernel's identity for a program that is not the kernel: in the program's language, not
// in one its command line would name.
class CKernelIdentity : public CVersionInfoQuarvel {
public:
    CKernelIdentity() : CVersionInfoQuarvel(gLang) {}
};

} // namespace

int32_t KernelInputsRefusal(CVersionInfoQuarvel* version, const COpModeQuarvel& modes, const std::string& kernelFolder,
                            const std::string& project, std::string& refusal)
{
    const CStateKept kept;
    CKernelInputs kernel;
    return kernel.Check(version, modes, kernelFolder, project, refusal);
}

int32_t KernelInputsRefusal(const std::string& runKind, const std::string& modeText, const std::string& kernelFolder,
                            const std::string& project, std::string& refusal)
{
    CKernelIdentity version;
    COpModeQuarvel modes;
    if (!modes.SetOperationMode(runKind, modeText))
        throw ERangeError(msgErrInProc.Text() + "KernelInputsRefusal");
    return KernelInputsRefusal(&version, modes, kernelFolder, project, refusal);
}
