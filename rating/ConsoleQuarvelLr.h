// The console driver of quarvelLr: checks its surroundings (libshp, limit-value files
// beside the program), runs the calculator of the chosen mode and reports the sources that
// have no influence on the result.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/Exceptions.h"

class CVersionInfoQuarvelLr;

class CConsoleQuarvelLr {
public:
    virtual ~CConsoleQuarvelLr() = default;
    // Runs the mode the version object accepted. 0 after the run; 4 when a limit-value file
    // of a point mode is missing (its path and msg7001 printed). Errors of the calculators
    // pass to the caller, and so does the refusal of a result that is one of the inputs.
    virtual int32_t Run(CVersionInfoQuarvelLr& version);
};

// The files one run reads and the files it writes.
struct RRunFiles {
    std::vector<std::string> Inputs;
    std::vector<std::string> Outputs;
};

// The files of the mode the version object accepted, from the command line: the inputs
// (buildings, operating data, day and evening results or grids, and `limitFile`, the
// limit-value table of a point mode) and every file the calculator writes (the result
// table and its .dbf twin, the result grid, annex 7's level-correction table, each dBASE
// table's code-page file).
RRunFiles RunFilesOf(const CVersionInfoQuarvelLr& version, const std::string& limitFile);
// Throws EInOutError with msg7067 naming the first output that is the same file as an input
// (links, "./" and the case-blind look-up of inputs included), before anything is written.
void RefuseOutputOverInput(const RRunFiles& files);
// Throws EInOutError with the refusal of the first file of the run the programs cannot hold
// (a line break, a character Windows-1252 lacks in a parameter, an output name longer than
// the file system takes, the names derived from the result included), before anything is
// read or written. A parameter that lost a letter on its way in is refused with
// EPathRefused, whose console line shows it with its own letters (ParamAsGiven).
void RefuseUnholdablePaths(const RRunFiles& files);

// A refusal whose path the run's code page cannot show: the text in Windows-1252 as every
// message (the path with "?"), and the line the console shows, in UTF-8 with the path as the
// system names it.
class EPathRefused : public EInOutError {
public:
    EPathRefused(const std::string& text, std::string utf8Line)
        : EInOutError(text), mUtf8Line(std::move(utf8Line))
    {
    }
    const std::string& Utf8Line() const { return mUtf8Line; }

private:
    std::string mUtf8Line;
};

// The current folder as the system names it (UTF-8); empty when it cannot be read.
std::string CurrentFolderAsGiven();
// The current folder goes into the result's footer and every relative parameter lies in
// it: a folder whose name holds a line break or a letter Windows-1252 lacks is refused as
// such a parameter is (EPathRefused, msg1101a or msg1101b with the folder), before anything
// is read or written.
void RefuseUnholdableCurrentFolder();

// The day and evening weights of annex 7 (parameters `dayIndex` and the one after): whole
// numbers from 0 to 100 by the project's one number rule ("80,0" is 80), adding up to 100.
// EInOutError msg7074 / msg7074a with the parameter's number and text (the day's first), or
// msg7075 with both weights and their sum.
void WeightsFrom(const std::string& dayText, const std::string& eveningText, int32_t dayIndex, int32_t& day,
                 int32_t& evening);
// The parameters after the mode's least count: only the last may follow, f or i (any case)
// for the language; EInOutError msg7076 with the number and text of the first other one.
void RefuseExtraParams(const std::vector<std::string>& params, int32_t leastCount);
// Throws EInOutError with msg7077 naming an output that another output of the same run is
// written under (the result's dBASE twin, its code-page file, the level corrections), before
// anything is written.
void RefuseTwinOutputs(const RRunFiles& files);
// The limit-value file of a point mode beside the program, found case-insensitively.
std::string LimitFile(const std::string& programFolder, const std::string& name);
