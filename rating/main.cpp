// Program entry of quarvelLr.
#include <exception>
#include <iostream>

#include "foundation/VersionInfo.h"
#include "foundation/WriteLine.h"
#include "kernel/common/ResourceFailure.h"
#include "platform/DriverWatch.h"
#include "platform/Signals.h"
#include "rating/QuarvelLrMain.h"

int main(int argc, char** argv)
{
    SetCommandLine(argc, argv);
    // Started by the front end from the program file it judged, the program shows as it is
    // named, as the kernel does.
    platform::TakeProgramNameFromDriver(argc, argv);
    platform::IgnoreSigpipe();
    try {
        return RatingMain();
    } catch (const std::exception& error) {
        // Memory that ran out before the run began (the title box, the command line).
        WriteLnOem(FailureText(error, RunStage()));
        return 4;
    } catch (...) {
        std::cout << "quarvelLr: unexpected error\n";
        return 4;
    }
}
