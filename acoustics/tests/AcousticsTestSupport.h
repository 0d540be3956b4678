// Shared scaffolding of the acoustics tests: a scratch folder with an open run log, small
// text files written into it, a parameter file, and the band grid of the fixture frequency
// table for a chosen calculation mode.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FileValues.h"
#include "Freqs.h"
#include "Globals.h"
#include "Log.h"
#include "OpMode.h"
#include "TextFile.h"

namespace acoustics_test {

namespace fs = std::filesystem;

inline std::string DataFile(const std::string& name)
{
    return std::string(QUARVEL_TEST_DATA) + "/" + name;
}

// A scratch folder with the run log open on a working file in it; everything is removed
// and the log closed when the test ends.
class ScratchLog {
public:
    ScratchLog()
    {
        static std::atomic<int> counter{0};
        mDir = fs::temp_directory_path() /
               ("w8_acoustics_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(mDir);
        gFileNameLogTmp = (mDir / "run.tmp").string();
        gFileNameLog = (mDir / "run.log").string();
        if (!OpenWrite(gLogFile, gFileNameLogTmp))
            ADD_FAILURE() << "cannot open the run log";
        gClearWarnCounts();
    }
    ~ScratchLog()
    {
        gLogFile.Close();
        gFileNameLogTmp.clear();
        gFileNameLog.clear();
        std::error_code ignored;
        fs::remove_all(mDir, ignored);
    }
    ScratchLog(const ScratchLog&) = delete;
    ScratchLog& operator=(const ScratchLog&) = delete;

    // The log's lines so far, each ended by "\n".
    std::string Text()
    {
        gLogFile.Flush();
        TextFile t;
        std::string all, line;
        if (OpenRead(t, gFileNameLogTmp))
            while (t.ReadLn(line))
                all += line + "\n";
        return all;
    }

    // Writes `content` unchanged into the scratch folder; the full path.
    std::string WriteFile(const std::string& name, const std::string& content) const
    {
        const std::string path = (mDir / name).string();
        TextFile t;
        if (!OpenWrite(t, path))
            ADD_FAILURE() << "cannot write " << path;
        t.Write(content);
        t.Close();
        return path;
    }

    std::string Path(const std::string& name) const { return (mDir / name).string(); }

private:
    fs::path mDir;
};

// The parameters the acoustics units read, with the standard atmosphere of ISO 9613-1's
// reference table (20 degrees, 70 %, 1013.25 mbar).
inline std::unique_ptr<CFileValues> MakeParams(const ScratchLog& scratch,
                                               const std::string& extra = std::string())
{
    const std::string path = scratch.WriteFile(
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
