// Test support of the kernel's common units: a kernel folder with its path file and tables,
// a project with its parameter file, and the run's file names with chosen modes (the first
// of them current), over a scratch run log.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "acoustics/Freqs.h"
#include "foundation/tests/support/ScratchLog.h"
#include "runservices/FileNameProcessingQuarvel.h"
#include "runservices/OpModeQuarvel.h"

namespace kernel_test {

namespace fs = std::filesystem;
using test_support::DataFile;

// Builds a small kernel and project on disk, so that tests can run the real file name processing
// on it. GoogleTest calls SetUp before each test, which writes the folders and files; the test
// then calls Start with its modes and works with mNames and mFreqs. Start depends on the files
// from SetUp and may be called again for other modes.
class RunNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trailing slash matters, since file names are appended to these strings directly.
        mProg = mLog.Folder() + "prog/";
        mProj = mLog.Folder() + "proj/";
        fs::create_directories(mProg + "data");
        fs::create_directories(mProj);
        mKernel = mLog.Write("prog/quarvel_Kernel", "");
        // These tables hold one dummy row; a test that reads their contents needs to write its
        // own.
        for (const char* table : {"data/surf.txt", "data/absorption.txt", "data/insulation.txt",
                                  "data/structures.txt", "weapons.txt"}) {
            mLog.Write(std::string("prog/") + table, "x\r\n");
        }
        // The frequency table is a real one, because Start builds CFreqs.
        fs::copy_file(DataFile("freqs_table.txt"), mProg + "data/freq.txt");
        // The entries name the tables written above, relative to the program folder and with
        // backslashes.
        mLog.Write("prog/PathsQuarvel.txt",
                   "Parameter = param.txt\r\nFrequenztabellen = data\\freq.txt\r\n"
                   "Oberflaechentypen = data\\surf.txt\r\nSchallabsorption = data\\absorption.txt\r\n"
                   "Schalldaemmung = data\\insulation.txt\r\n"
                   "Oberflaechenstrukturen = data\\structures.txt\r\nWaffen = weapons.txt\r\n"
                   "OutDetailsPfad = out\r\n");
        mLog.Write("proj/param.txt",
                   "FileNameNumbers 0\r\nAatmMilliBar 1013.25\r\nAatmGradCelsius 20\r\n"
                   "AatmHumidityPercent 70\r\n");
        for (const char* input : {"dtm.asc", "map.tif", "areas.txt", "bldg.txt", "slopes.txt"}) {
            mLog.Write(std::string("proj/") + input, "x\r\n");
        }
        const std::string m = "\xA8";
        // Puts the marker byte on both sides of the name, then a tab and the value: N and 1 give
        // marker, N, marker, tab, 1 and a line end.
        const auto field = [&m](const std::string& name, const std::string& value) {
            return m + name + m + "\t" + value + "\r\n";
        };
        // The umlauts are single bytes. The literal is split before CHEN because C is a hex digit
        // and would otherwise be read as part of the escape.
        mLog.Write("proj/site.wlp",
                   "quarvel project\r\n" + m + "Start" + m + "\r\n\r\n" + m + m + m +
                       "Globale_Daten\r\n" + field("N", "1") + "\r\n" + m + m +
                       "Globale_Daten\r\n" + field("TOPO", "dtm.asc") +
                       field("KARTENBILD", "map.tif") +
                       field("PRIM\xE4RFL\xE4" "CHEN", "areas.txt") + field("GEBAEUDE", "bldg.txt") +
                       field("GENEIGTEFLAECHEN", "slopes.txt") + "\r\n" + m + m + m +
                       "Quelle\r\n" + field("N", "0"));
    }

    // The run's names with `modes` selected and the first of them current.
    void Start(const std::string& modes)
    {
        mOpMode.SetOperationMode("P", modes);
        // Replaces the names of an earlier Start, so pointers taken from the old object no longer
        // hold.
        mNames = std::make_unique<CFileNameProcessingQuarvel>(nullptr, &mOpMode, mKernel,
                                                              mProj + "site.wlp");
        std::string error;
        // A failed ASSERT leaves only Start, not the calling test, which goes on unless it checks
        // HasFatalFailure.
        ASSERT_TRUE(mNames->Check(error)) << error;
        ASSERT_NE(mNames->mSplit, nullptr);
        ASSERT_FALSE(mNames->mDatFile.empty());
        // Built on the first Start and kept by later ones, whatever their modes.
        if (!mFreqs) {
            mFreqs = std::make_unique<CFreqs>(*mNames, 2500);
        }
    }
    test_support::ScratchLog mLog{"kernel-common"};
    std::string mProg, mProj, mKernel;
    // Declared before mNames, which is given its address, so that it is destroyed after it.
    COpModeQuarvel mOpMode;
    std::unique_ptr<CFileNameProcessingQuarvel> mNames;
    std::unique_ptr<CFreqs> mFreqs;
};

} // namespace kernel_test
