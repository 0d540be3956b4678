// Shared scaffolding of the acoustics tests: a scratch folder with an open run log, small
// text files written into it, a parameter file, and the band grid of the fixture frequency
// table for a chosen calculation mode.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/FileValues.h"
#include "acoustics/Freqs.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/OpMode.h"
#include "foundation/TextFile.h"
#include "foundation/tests/support/ScratchLog.h"

namespace acoustics_test {

using test_support::DataFile;

// The shared scratch log (a working file and its visible copy), read back line by line.
class ScratchLog : public test_support::ScratchLog {
public:
    ScratchLog() : test_support::ScratchLog("acoustics-test") {}

    // The log's lines so far, each ended by "\n".
    std::string Text() const
    {
        gLogFile.Flush();
        TextFile t;
        std::string all, line;
        if (OpenRead(t, LogFile()))
            while (t.ReadLn(line))
                all += line + "\n";
        return all;
    }
};

// The parameters the acoustics units read, with the standard atmosphere of ISO 9613-1's
// reference table (20 degrees, 70 %, 1013.25 mbar).
inline std::unique_ptr<CFileValues> MakeParams(const ScratchLog& scratch,
                                               const std::string& extra = std::string())
{
    const std::string path = scratch.Write(
        "params.txt", "AatmMilliBar 1013.25\r\nAatmGradCelsius 20\r\nAatmHumidityPercent 70\r\n"
                      "FlowResSigma 200\r\nRtDeltaX 10\r\n" + extra);
    bool anyRead = false;
    return std::make_unique<CFileValues>(path, anyRead);
}

// The band grid of the fixture table for the mode letter ("B", "M", "F", "R").
inline std::unique_ptr<CFreqs> MakeFreqs(CFileValues& params, const std::string& mode = "B",
                                         int32_t resolution = 2500,
                                         const std::string& table = DataFile("freqs_table.txt"))
{
    COperationMode opMode;
    opMode.SetOperationMode(mode, "");
    RFreqsSources sources;
    sources.freqTableFile = table;
    sources.opMode = &opMode;
    sources.params = &params;
    return std::make_unique<CFreqs>(sources, resolution);
}

} // namespace acoustics_test
