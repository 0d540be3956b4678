// Identity of the multi-run driver (MultiQuarvel, and MultiQuarvelR, the same driver that
// only merges an earlier run's results): its own name, version and date beside the
// library's, its title box and the header block of the merged noise-map files. Command
// line, syntax help and language follow the kernel's identity unchanged.
#pragma once

#include <string>

#include "runservices/VersionInfoQuarvel.h"

class COpModeQuarvel;

class CVersionInfoMultiQuarvel : public CVersionInfoQuarvel {
public:
    // gLang from the command line first (the kernel's rule), then name "MultiQuarvel",
    // version "V1.6.0", date "17.12.2025"; the library identity stays in mLib*.
    CVersionInfoMultiQuarvel();

    // The 53-column title box; "READONLY" under the library's date in the read-only build.
    void ShowTitleBox() override;
    // The read-only build: its own program name and the read-only flag.
    void SetReadOnly(const std::string& programName, bool readOnly);
    bool ReadOnly() const { return mReadOnly; }

    // The header block of a merged result file, lines ended by CR LF: title block, start,
    // end (now), elapsed time, driver and library identity, the kernel program's name,
    // program kind, processor, compiler, project, target, parameters 2 to 4, run kind, and
    // an empty title block.
    std::string ResultHeaderText(const std::string& startTime, const std::string& elapsedText,
                                 const std::string& kernelName, const std::string& projectFile,
                                 const std::string& targetFile, const COpModeQuarvel& opMode) const;

    // Now in the short date and long time format "dd.mm.yyyy hh:mm:ss".
    static std::string NowText();

private:
    bool mReadOnly = false;
};
