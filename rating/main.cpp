// Program entry of quarvelLr.
#include <exception>
#include <iostream>

#include "foundation/VersionInfo.h"
#include "platform/Signals.h"
#include "rating/QuarvelLrMain.h"

int main(int argc, char** argv)
{
    SetCommandLine(argc, argv);
    platform::IgnoreSigpipe();
    try {
        return RatingMain();
    } catch (...) {
        std::cout << "quarvelLr: unexpected error\n";
        return 4;
    }
}
