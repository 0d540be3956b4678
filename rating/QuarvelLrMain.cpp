// The main routine of quarvelLr. Every error raised by the run ends here with exit code 4.
#include "rating/QuarvelLrMain.h"

#include <exception>
#include <memory>

#include "catalogues/LanguageTesk.h"
#include "catalogues/LanguageTeskLr.h"
#include "foundation/Globals.h"
#include "foundation/MemChecker.h"
#include "foundation/ReaderPause.h"
#include "foundation/WriteLine.h"
#include "kernel/common/ResourceFailure.h"
#include "platform/Paths.h"
#include "rating/ConsoleQuarvelLr.h"
#include "rating/VersionInfoQuarvelLr.h"

// Shows the title box, checks the command line, then hands the accepted parameters to the console
// driver and turns the outcome into the exit code. A rejected command line returns before run file
// names are reserved or memory is watched. Exceptions derived from std::exception that leave Run
// are reported here; others pass on to the caller. Memory is compared last, once the driver is
// gone.
int32_t RatingMain()
{
    auto version = std::make_unique<CVersionInfoQuarvelLr>();
    version->ShowTitleBox();
    if (version->CheckProgramParams() == 1) {
        return 1;
    }
    ReserveRunFileNames();
    auto memory = std::make_unique<CMemChecker>();
    int32_t result = 0;
    // Tells a caught error from a 4 that Run itself returned; the result alone cannot, and only
    // the caught error goes on to the memory check.
    bool failed = false;
    {
        // The inner block destroys the driver before memory is compared, so what it still held
        // does not count as growth.
        auto console = std::make_unique<CConsoleQuarvelLr>();
        try {
            result = console->Run(*version);
        } catch (const std::exception& error) {
            WriteLnOem("");
            WriteLnOem("");
            if (const auto* refused = dynamic_cast<const EPathRefused*>(&error)) {
                WriteLnUtf8(refused->Utf8Line());
            } else {
                WriteLnOem(FailureText(error, RunStage()));
            }
            WriteLnOem("");
            PauseForReader(msg7036.Text());
            result = 4;
            failed = true;
        }
    }
    // A missing limit file ends the run before any calculation: no memory report then.
    if (result == 0 || failed) {
        if (!memory->MemIncreased(1000)) {
            WriteLnOem("");
            WriteLnOem(msg4137.Text());
        } else if (result == 0) {
            // Growth is reported only after a successful run; after a caught error this branch is
            // skipped and nothing is said about memory.
            memory->WriteMemoryLeakToConsole("=======> " + msg4136.Text());
            memory->WriteMemoryLeakToFile(platform::FolderPart(gFileNameLog) + "MemoryLeak.txt");
        }
    }
    return result;
}
