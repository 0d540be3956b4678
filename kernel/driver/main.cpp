// Program entry of quarvel_Kernel.
#include <cstddef>
#include <exception>

#include "foundation/VersionInfo.h"
#include "foundation/WriteLine.h"
#include "kernel/common/ResourceFailure.h"
#include "kernel/driver/QuarvelMain.h"
#include "platform/AddressSpace.h"
#include "platform/DriverWatch.h"
#include "platform/Signals.h"

namespace {

// The stack of the job threads (and the driver watch) under an address-space limit: the
// stack the original's threads had on Windows. The bundled example computes all four modes
// with 32 KB; the stack limit's 8 MB for each of eight threads would take a good part of a
// limit of a hundred megabytes.
constexpr std::size_t kThreadStackBytes = std::size_t{1} << 20;

} // namespace

int main(int argc, char** argv)
{
    // Before any thread starts: a calculation under an address-space limit computes in the
    // memory it has instead of crawling or failing at its threads' reservations.
    platform::FitReservationsToAddressLimit(kThreadStackBytes);
    SetCommandLine(argc, argv);
    // Started by the multi-run driver from the program it holds, the kernel shows as it is named.
    platform::TakeProgramNameFromDriver(argc, argv);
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
