// Program entry of quarvel_Kernel.
#include <exception>

#include "foundation/VersionInfo.h"
#include "foundation/WriteLine.h"
#include "kernel/common/ResourceFailure.h"
#include "kernel/driver/QuarvelMain.h"
#include "platform/DriverWatch.h"
#include "platform/Signals.h"

int main(int argc, char** argv)
{
    SetCommandLine(argc, argv);
    platform::IgnoreSigpipe();
    // The driver ends every failure with its own exit code; what still escapes is an
    // exception outside the calculation, or a watch thread that could not be started.
    try {
        // Started by the multi-run driver, the kernel ends with it: its results would belong
        // to no run, and it would write into the task tree of the next one.
        const platform::CDriverWatch driverWatch;
        return KernelMain();
    } catch (const std::exception& error) {
        WriteLnOem(FailureText(error, RunStage()));
        return 3;
    } catch (...) {
        return 3;
    }
}
