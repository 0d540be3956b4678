// Output names of a shooting-noise run compared with its inputs, mode by mode.
#include "kernel/driver/RunOutputs.h"

#include "platform/FileIdentity.h"
#include "runservices/FileNameProcessingQuarvel.h"
#include "runservices/OpModeQuarvel.h"

// Compares the output files of each visited stage with the inputs of that stage and gives back the
// first clash, or an empty string.
std::string RunOutputOverInput(CVersionInfo* version, const COpModeQuarvel& mode, const std::string& baseFile,
                               const std::string& listFile, const std::vector<std::string>& moreOutputs)
{
    std::string clash;
    std::vector<std::string> inputs;
    VisitRunStages(version, mode, baseFile, listFile,
                   [&](const CFileNameProcessingQuarvel& names, const COpModeQuarvel& steps) {
                       inputs = names.RunInputFiles();
                       clash = platform::OutputOverInput(ModeOutputFiles(names, steps), inputs);
                       return clash.empty();
                   });
    if (clash.empty()) {
        // Here inputs holds the list of the last stage visited. An earlier clash skips this
        // comparison, so it is not overwritten.
        clash = platform::OutputOverInput(moreOutputs, inputs);
    }
    return clash;
}
