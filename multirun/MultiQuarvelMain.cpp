// Main routine of the multi-run driver. Every exception ends here with its exit code.
#include "multirun/MultiQuarvelMain.h"

#include <memory>
#include <string>

#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/Log.h"
#include "foundation/ReaderPause.h"
#include "foundation/WriteLine.h"
#include "kernel/common/ResourceFailure.h"
#include "multirun/ConsoleMultiQuarvel.h"
#include "multirun/VersionInfoMultiQuarvel.h"

// The exit code travels in `result`: it starts at 1, which stands when CheckProgramParams returns
// nonzero and the run is skipped, takes the value of Run otherwise, and becomes 3 when an
// exception arrives. Any nonzero value leads through the banner and the wait before it is
// returned.
int32_t MultiMain(bool readOnly, const std::string& programName)
{
    gDebugMark = std::make_unique<CDebugMark>();
    int32_t result = 1;
    std::string errFile;
    std::string errorText;
    std::string errorLineAsGiven;
    try {
        CVersionInfoMultiQuarvel version;
        if (readOnly) {
            // Must come before ShowTitleBox, which prints both the name and the read-only mark set
            // here.
            version.SetReadOnly(programName, true);
        }
        version.ShowTitleBox();
        if (version.CheckProgramParams() == 0) {
            CConsoleMultiQuarvel console;
            result = console.Run(version, readOnly);
            // Copied out because `console` is gone once this block ends. If Run throws, these
            // copies are skipped, so `errFile` stays empty and no error file is written.
            errFile = console.mErrFile;
            errorText = console.mErrorText;
            errorLineAsGiven = console.mErrorLineAsGiven;
        }
    } catch (const std::exception& error) {
        errorText = FailureText(error, RunStage());
        result = 3;
    }
    if (result != 0) {
        try {
            if (!errFile.empty()) {
                gDebugMark->WriteErrFile(errFile, errorText);
            }
        } catch (const std::exception&) {
            // The banner below still tells what went wrong.
        }
        WriteLnOem("");
        WriteLnOem(msg4317.Text());
        if (errorLineAsGiven.empty()) {
            WriteLnOem(errorText);
        } else {
            WriteLnUtf8(errorLineAsGiven);
        }
        WriteLnOem("");
        PauseForReader(msg1025.Text());
    }
    gDebugMark.reset();
    return result;
}
