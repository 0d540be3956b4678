// Identity of the calculation kernel quarvel_Kernel: its own name, version and date beside
// the common library's, the kernel's command line (project file, run kind P or R, modes,
// optional language letter F or I), its title box, syntax help and program-info block.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/VersionInfo.h"

// The version and date texts a program's build carries: the kernel's and those of the common
// library it was built on. Each deliverable is built with its own.
struct RBuildTexts {
    std::string Version;
    std::string Date;
    std::string LibVersion;
    std::string LibDate;
};

// This build of the kernel: its version and date and those of the library it is built on.
// The kernel shows them, and whatever names the kernel of this build (the front end's line in
// a saved project) takes them from here.
const RBuildTexts& KernelBuildTexts();

class CVersionInfoQuarvel : public CVersionInfo {
public:
    // Sets gLang from the command line first (so the program kind is in that language), then
    // keeps the library's identity and sets the kernel's: name "quarvel_Kernel", parameter
    // counts 3 to 4. The version and date texts are those the front end and the other
    // programs know the kernel and the library by.
    CVersionInfoQuarvel();
    // The same with the texts of a particular build (the kernel's own) for the kernel and the
    // library; the title box, the syntax help, the program-info blocks and the version hash
    // follow them.
    explicit CVersionInfoQuarvel(const RBuildTexts& build);
    // The kernel's and the library's version and date become those of `build`.
    void TakeBuildTexts(const RBuildTexts& build);

    // The 53-character title box: the kernel's name, version and date, the library's.
    void ShowTitleBox() override;
    // The kernel's syntax help (with the library's version and date), then the pause.
    void ShowSyntax() override;
    // The kernel's program-info block, line by line with CR LF (labels of 35 characters,
    // integers right-aligned in 5). With `runFigures` it adds the end time, the elapsed time
    // and the ten count lines (receivers, sources, their product, weather situations, the six
    // warning counters as they stand). `opMode` must be a COpModeQuarvel (CAkuErr otherwise).
    // EInOutError on a write error.
    void WriteProgramInfo(TextFile& file, const std::string& projectFile,
                          const COperationMode& opMode, const std::string& resultFile,
                          const std::string& startTime, const std::string& title,
                          bool runFigures) override;
    using CVersionInfo::WriteProgramInfo;
    // 3 or 4 parameters with parameter 2 "P" or "R" (any case): 0. Another parameter 2: the
    // syntax help, msg1468 and 1; another count as in the base (msg1466).
    int32_t CheckProgramParams() override;
    // gLang := the language of the command line (see LanguageFromCommandLine).
    void SetLanguageParam() override;
    // Stores the run figures for the next program-info block.
    virtual void SetMoreProgramInfo(int32_t sourceCount, int32_t receiverCount,
                                    int32_t meteoCount, const std::string& elapsedText);

    // 0 (German), or with 1 or 4 parameters the last one upper-cased: "F" 1 (French), "I" 2
    // (Italian); any other text stays German without a message.
    static int32_t LanguageFromCommandLine();

    std::string mLibDate;
    std::string mLibVersion;
    std::string mLibName;
    int32_t mReceiverCount = 0;
    int32_t mSourceCount = 0;
    int32_t mMeteoCount = 0;
    std::string mElapsedText;

protected:
    // For identities derived from the kernel's that take their language elsewhere from the
    // command line: gLang is set to `language` before any text is taken.
    explicit CVersionInfoQuarvel(int32_t language);
};
