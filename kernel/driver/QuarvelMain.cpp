// The main routine of quarvel_Kernel.
#include "kernel/driver/QuarvelMain.h"

#include <memory>

#include "catalogues/LanguageTesk.h"
#include "foundation/Globals.h"
#include "foundation/MemChecker.h"
#include "foundation/ThreadMachine.h"
#include "foundation/WriteLine.h"
#include "kernel/driver/ConsoleQuarvel.h"
#include "platform/Paths.h"
#include "runservices/VersionInfoQuarvel.h"

int32_t KernelMain()
{
    CVersionInfoQuarvel version(KernelBuildTexts());
    version.ShowTitleBox();
    const int32_t paramsCode = version.CheckProgramParams();
    if (paramsCode != 0) {
        return paramsCode;
    }
    ReserveRunFileNames();
    CMemChecker memChecker;
    int32_t result = 1;
    {
        gThreadsOn = true;
        // The driver frees every object of the run (thread table, debug mark, global
        // tables, collectors) before the memory is compared.
        auto console = std::make_unique<CConsoleQuarvel>();
        result = console->Run(version);
    }
    gThreadsOn = false;
    if (!memChecker.MemIncreased(1000)) {
        WriteLnOem("");
        WriteLnOem(msg4137.Text());
    } else if (result == 0) {
        memChecker.WriteMemoryLeakToConsole("=======> " + msg4136.Text());
        memChecker.WriteMemoryLeakToFile(platform::FolderPart(gFileNameLog) +
                                         cMemoryLeakFileName);
    }
    return result;
}
