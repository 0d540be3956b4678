// The multi-run driver's main routine, shared by the full build (MultiQuarvel) and the
// read-only build (MultiQuarvelR), which only merges the results of an earlier run.
#pragma once

#include <cstdint>
#include <string>

// Title box, command line, the run, and on failure the error file, the error banner and
// (on a terminal only) the wait for Enter. Returns the exit code. `programName` names the
// read-only build; it is used only with `readOnly`.
int32_t MultiMain(bool readOnly, const std::string& programName);
