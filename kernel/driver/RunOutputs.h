// The files a shooting-noise run writes, mode by mode, so that the kernel and the multi-run
// driver can refuse a run whose output names (from the path file's folders and the project's
// name) lead to one of its own inputs before anything is written or deleted.
#pragma once

#include <string>
#include <vector>

class CFileNameProcessingQuarvel;
class COpModeQuarvel;
class CVersionInfo;

// The output names that `names` gives for the current state of `mode`: the log and its
// working copy, error, status and plot files, the mode's result, binary result and index, its
// text output and per-mode binary results, the result files of the run kind, the files the
// combination writes and the buildings' and obstacles' triage files.
std::vector<std::string> ModeOutputFiles(const CFileNameProcessingQuarvel& names, const COpModeQuarvel& mode);

// The first output of the run (of every selected mode and of the final stage, then
// `moreOutputs`) that is the same file as one of the run's inputs (RunInputFiles); empty when
// none. The modes are stepped on private copies made from `version`, `mode`, `baseFile` and
// `listFile` as the run made its own file names, so the run's objects keep their state; the
// run log's global names are put back. Throws what the file-name constructor throws.
std::string RunOutputOverInput(CVersionInfo* version, const COpModeQuarvel& mode, const std::string& baseFile,
                               const std::string& listFile, const std::vector<std::string>& moreOutputs = {});

// Every name a run of the project writes with the present path and parameter files: the
// ModeOutputFiles of each of the four modes and of the final stage, for receiver points and
// for noise maps, and the internal-data file of each. What "DeleteOutput" may remove: files
// of other projects and of the user in the same folders are none of these. The run log's
// global names are put back. Throws what the file-name constructor throws.
std::vector<std::string> ProjectOutputFiles(CVersionInfo* version, const std::string& baseFile,
                                            const std::string& listFile);
