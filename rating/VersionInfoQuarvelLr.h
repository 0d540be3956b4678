// Identity of the rating-level program quarvelLr: its own name, version and date beside the
// kernel's and the common library's, the 60-column title box, the syntax help of its four
// modes (A7P, A7R, A9P, A9R), the command-line check and the language of the last parameter.
#pragma once

#include <cstdint>
#include <string>

#include "runservices/VersionInfoQuarvel.h"

class CVersionInfoQuarvelLr : public CVersionInfoQuarvel {
public:
    // gLang from the last parameter first, then the kernel's identity moves into the
    // based-on fields and the program's own is set ("quarvelLr", "V3.1.0", "17-Dez-25").
    CVersionInfoQuarvelLr();

    void ShowTitleBox() override;
    // The help of the four modes, then a 4-second pause when standard input is a terminal.
    void ShowSyntax() override;
    // The program-info block of a result file (no output of this program writes it).
    void WriteProgramInfo(TextFile& file, const std::string& projectFile, const COperationMode& opMode,
                          const std::string& resultFile, const std::string& startTime,
                          const std::string& title, bool runFigures) override;
    using CVersionInfoQuarvel::WriteProgramInfo;
    // Lists parameters 1 to 9; accepts a mode (any case) with at least its least count of
    // parameters (A7P 8, A7R 7, A9P 6, A9R 5) and prints the current folder: 0. Otherwise
    // the syntax help, and with two or more parameters the expected and the found count: 1.
    int32_t CheckProgramParams() override;
    // gLang := 1 for a last parameter "F", 2 for "I" (any case), else 0.
    void SetLanguageParam() override;
    void SetMoreProgramInfo(int32_t sourceCount, int32_t receiverCount, int32_t meteoCount,
                            const std::string& elapsedText) override;

    // The language the last parameter selects.
    static int32_t LanguageOfLastParameter();
    // The least parameter count of the mode named (any case); 0 for no mode.
    static int32_t LeastCountOf(const std::string& mode);

    std::string mKernelName;
    std::string mKernelVersion;
    std::string mKernelDate;
    bool mA7P = false;
    bool mA7R = false;
    bool mA9P = false;
    bool mA9R = false;
};
