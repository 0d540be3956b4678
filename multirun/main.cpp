// Program entry of MultiQuarvel and, built with QUARVEL_READONLY, of MultiQuarvelR.
#include <exception>
#include <iostream>

#include "foundation/VersionInfo.h"
#include "multirun/MultiQuarvelMain.h"
#include "platform/DriverWatch.h"
#include "platform/Signals.h"

int main(int argc, char** argv)
{
    SetCommandLine(argc, argv);
    // Started by the front end from the program file it judged, the program shows as it is
    // named, as the kernel does.
    platform::TakeProgramNameFromDriver(argc, argv);
    platform::IgnoreSigpipe();
    try {
#ifdef QUARVEL_READONLY
        return MultiMain(true, "MultiQuarvelR");
#else
        return MultiMain(false, "");
#endif
    } catch (...) {
        std::cout << "MultiQuarvel: unexpected error\n";
        return 3;
    }
}
