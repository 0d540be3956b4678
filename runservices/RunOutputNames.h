// The names of the files the shooting-noise programs write for a project: what a run of the
// kernel writes, mode by mode and stage by stage, and what the rating program writes beside
// the kernel's results. One list, so that the kernel's "DeleteOutput" and the GIS import's
// deletion of earlier results take the same files, and nothing that merely begins like them.
#pragma once

#include <functional>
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

// The name of the kernel's internal-data file: the point-result name (else its day form), for
// rasters the raster text name (else its day form), with ".wli" as extension.
std::string InternalFileName(const CFileNameProcessingQuarvel& fileNames);

// Hands `visit` the names of every selected mode of `mode` in turn and then those of the
// final stage (the word "Final"), made on private copies from `version`, `mode`, `baseFile`
// and `listFile` as a run makes its own, until it returns false. The run log's global names
// are put back afterwards. Throws what the file-name constructor throws.
using RunStageVisit = std::function<bool(const CFileNameProcessingQuarvel&, const COpModeQuarvel&)>;
void VisitRunStages(CVersionInfo* version, const COpModeQuarvel& mode, const std::string& baseFile,
                    const std::string& listFile, const RunStageVisit& visit);

// Every name a run of the project writes with the present path and parameter files: the
// ModeOutputFiles of each of the four modes and of the final stage, for receiver points and
// for noise maps, and the internal-data file of each. The names only: the run's inputs need
// not exist and no output folder is made. Files of other projects and of the user in the same
// folders are none of these. The run log's global names are put back. `version` may be null.
// Throws what the file-name constructor throws (EInOutError for a parameter file without
// "FileNameNumbers", EListError for a path file without a name-value line).
std::vector<std::string> ProjectOutputFiles(CVersionInfo* version, const std::string& baseFile,
                                            const std::string& listFile);

// What the rating program writes for the project `projectName` beside the kernel's results in
// `resultsFolder` (with its final "/"): the point and raster outputs of annexes 7 and 9
// ("_A7p.txt", "_A7r.txt", "_A9p.txt", "_A9r.txt"), the point tables ("_A7p.dbf", "_A9p.dbf")
// and the annex-7 level corrections ("_BetriebA7_PegelKorr.dbf"), each table with its
// code-page file.
std::vector<std::string> RatingOutputFiles(const std::string& resultsFolder, const std::string& projectName);
