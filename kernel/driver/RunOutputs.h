// The files a shooting-noise run writes compared with its inputs, so that the kernel and the
// multi-run driver can refuse a run whose output names (from the path file's folders and the
// project's name) lead to one of its own inputs before anything is written or deleted. The
// names themselves, and every name a run of the project writes, are runservices' one list.
#pragma once

#include <string>
#include <vector>

#include "runservices/RunOutputNames.h"

class COpModeQuarvel;
class CVersionInfo;

// The first output of the run (of every selected mode and of the final stage, then
// `moreOutputs`) that is the same file as one of the run's inputs (RunInputFiles); empty when
// none. The modes are stepped on private copies made from `version`, `mode`, `baseFile` and
// `listFile` as the run made its own file names, so the run's objects keep their state; the
// run log's global names are put back. Throws what the file-name constructor throws.
std::string RunOutputOverInput(CVersionInfo* version, const COpModeQuarvel& mode, const std::string& baseFile,
                               const std::string& listFile, const std::vector<std::string>& moreOutputs = {});
