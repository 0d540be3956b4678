// The console driver of quarvelLr: checks its surroundings (libshp, limit-value files
// beside the program), runs the calculator of the chosen mode and reports the sources that
// have no influence on the result.
#pragma once

#include <cstdint>
#include <string>

class CVersionInfoQuarvelLr;

class CConsoleQuarvelLr {
public:
    virtual ~CConsoleQuarvelLr() = default;
    // Runs the mode the version object accepted. 0 after the run; 4 when a limit-value file
    // of a point mode is missing (its path and msg7001 printed). Errors of the calculators
    // pass to the caller.
    virtual int32_t Run(CVersionInfoQuarvelLr& version);
};

// A weight parameter: optional sign and decimal digits within 32 bits; EConvertError
// naming the text otherwise.
int32_t WeightFrom(const std::string& text);
// The limit-value file of a point mode beside the program, found case-insensitively.
std::string LimitFile(const std::string& programFolder, const std::string& name);
// Waits for the Enter key when standard input is a terminal; scripts and the front end
// start the program without one and must not hang.
void WaitForEnterAtTerminal();
