// The kernel's start-up driven across the libraries on a small run tree: command line,
// operation mode, run-file names from the path file, parameter file and project, the run log
// with its program-info block, band grid, ground types, counted warnings and the final close
// of the log. The same tree is written with CR LF, with bare LF and with bare CR line ends, in
// a project folder whose name holds an umlaut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "runservices/FileNameProcessingQuarvel.h"
#include "foundation/FileValues.h"
#include "acoustics/Freqs.h"
#include "foundation/Globals.h"
#include "acoustics/GroundList.h"
#include "foundation/Log.h"
#include "runservices/OpModeQuarvel.h"
#include "runservices/VersionInfoQuarvel.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/tests/support/ProgramConsole.h"
#include "foundation/tests/support/RunFolders.h"
#include "platform/CodePage.h"

namespace {

namespace fs = std::filesystem;

using test_support::ReadBytes;

struct LineEnds {
    const char* name;
    const char* end;
};

void PrintTo(const LineEnds& ends, std::ostream* out)
{
    *out << ends.name;
}

const std::string kMark = "\xA8";
const std::string kStarted = "01.02.2025 10:11:12";
// A direct warning of the driver, as any writer of the library gives one.
const std::string kDriverWarning = "WARN: Startwarnung des Integrationstests";

// The nominal frequencies of the 27 calculation bands.
const char* const kNormFreqs[27] = {"25",   "31.5", "40",   "50",   "63",   "80",   "100",
                                    "125",  "160",  "200",  "250",  "315",  "400",  "500",
                                    "630",  "800",  "1000", "1250", "1600", "2000", "2500",
                                    "3150", "4000", "5000", "6300", "8000", "10000"};
// The band whose AGRFOREST is not given (1250 Hz).
constexpr std::size_t kBadBand = 17;

// The frequency table: every band on in every mode but 10 kHz in BASIC; AGRROCK -j,
// AGRFOREST j.5 (written with a decimal comma), except an empty cell at 1250 Hz.
std::string FreqTable()
{
    std::string header = cFreqTableHeader;
    std::replace(header.begin(), header.end(), ' ', '\t');
    std::string text = "// Frequency table of the start-up test\n" + header + "\n";
    for (std::size_t j = 0; j < 27; ++j) {
        const std::string n = std::to_string(j);
        const std::string basic = j == 26 ? "0" : "1";
        const std::string forest = j == kBadBand ? "" : n + ",5";
        text += std::string(kNormFreqs[j]) + "\t" + basic + "\t1\t1\t1\t-" + n +
                "\t0.1\t0,2\t0.3\t" + forest + "\t20\t30\t40\n";
    }
    return text + "END\n";
}

std::string GroundTypes()
{
    return "VALUE\tDESCR_DE\tSIGMA\tALBEDO\tHR\tA\tALPHA\tRHO_V\tHV\tS\tKAT\tTYPE_ID\n"
           "Wiese\tGras\t200\t0.2\t0.25\t0.15\t0.5\t0\t0\t0\tWF\t3\n"
           "END\n"
           "PorousNaturalGround\tNaturboden\t300\t0.2\t0.25\t0.15\t0.5\t0\t0\t0\t \t12\n"
           "END\n"
           "END\n";
}

// One field line of the tagged project layout.
std::string ProjectField(const std::string& name, const std::string& value)
{
    return kMark + name + kMark + "\t" + value + "\n";
}

// A project whose "Globale_Daten" names four files and leaves out the optional sloped areas.
std::string ProjectText()
{
    return "Quarvel Projektdatei\n" + kMark + "Start" + kMark + "\n\n" + kMark + kMark +
           kMark + "Globale_Daten\n" + kMark + "N" + kMark + "\t1\n\n" + kMark +
           kMark + "Globale_Daten\n" + ProjectField("TOPO", "Gel\xE4nde.asc") +
           ProjectField("KARTENBILD", "map.tif") + ProjectField("PRIM\xE4RFL\xE4" "CHEN", "areas.txt") +
           ProjectField("GEBAEUDE", "bldg.txt") + "\n" + kMark + kMark + kMark + "Quelle\n" +
           kMark + "N" + kMark + "\t0\n";
}

// Splits at CR LF; a text that does not end with CR LF keeps its tail as a last line.
std::vector<std::string> CrLfLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    if (start < bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

bool StartsWith(const std::string& text, const std::string& head)
{
    return text.compare(0, head.size(), head) == 0;
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A name the programs derived (Windows-1252) as the file system spells it.
std::string OnDisk(const std::string& name)
{
    return platform::Cp1252ToUtf8(name);
}

std::vector<std::string> EntriesOf(const std::string& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A kernel folder "prog/" with its path file and tables, a project "site.wlp" in a folder
// whose name holds an umlaut, with its parameter file and the files of "Globale_Daten", and
// outputs of an earlier run; all text written with the line ends of the test's parameter.
class StartupIntegrationTest : public test_support::RunFoldersTest,
                               public ::testing::WithParamInterface<LineEnds> {
protected:
    StartupIntegrationTest() : RunFoldersTest("startup") {}

    void SetUp() override
    {
        RunFoldersTest::SetUp();
        gLang = 0;
        // The project folder's name has an umlaut and a blank: UTF-8 on disk and on the
        // command line, Windows-1252 in every name the programs derive.
        mProj = mRoot + "Schiessplatz Z\xC3\xBCrich/";
        mProjW = platform::Utf8ToCp1252(mProj);
        fs::create_directories(mProj);
        mKernel = Write(mProg + "quarvel_Kernel", "");
        Put(mProg + "PathsQuarvel.txt",
            "// Paths of the start-up test\n"
            "Parameter = param.txt\n"
            "Frequenztabellen = data\\freq.txt\n"
            "Flaechen-DB = data\\ground.txt\n"
            "Oberflaechentypen = data\\surf.txt\n"
            "Schallabsorption = data\\absorption.txt\n"
            "Schalldaemmung = data\\insulation.txt\n"
            "Oberflaechenstrukturen = data\\structures.txt\n"
            "Waffen weapons.txt\n"
            "Logdateipfad = logs\n"
            "OutDetailsPfad = out\\details\n");
        fs::create_directories(mProg + "data");
        Put(mProg + "data/freq.txt", FreqTable());
        Put(mProg + "data/ground.txt", GroundTypes());
        for (const char* table : {"data/surf.txt", "data/absorption.txt", "data/insulation.txt",
                                  "data/structures.txt", "weapons.txt"})
            Put(mProg + table, "x\n");

        // The original reader skipped to the next LF after every value: with bare LF it lost
        // FlowResSigma, AatmGradCelsius and PlotRelief here, with bare CR all but the first.
        Put(mProj + "param.txt",
            "// Parameters of the start-up test\n"
            "FileNameNumbers 0\n"
            "FlowResSigma 250\n"
            "AatmMilliBar 1013.25\n"
            "AatmGradCelsius 20\n"
            "AatmHumidityPercent 70\n"
            "PlotRelief 1\n");
        mProject = Put(mProj + "site.wlp", ProjectText());
        for (const char* input : {"Gel\xC3\xA4nde.asc", "map.tif", "areas.txt", "bldg.txt"})
            Put(mProj + input, "x\n");

        // Outputs of an earlier BASIC run, and one of METEO that this run must keep.
        fs::create_directories(mProj + "logs");
        fs::create_directories(mProj + "out/details");
        for (const char* stale : {"logs/siteBasisLog.txt", "logs/siteBasisLog.tmp",
                                  "siteBasisPlot.txt", "out/details/site.wld",
                                  "out/details/site.wlr", "out/details/site.wlt",
                                  "out/details/site_Day.wld"})
            Put(mProj + stale, "old run\n");
    }

    void TearDown() override
    {
        RunFoldersTest::TearDown();
        gLang = 0;
        test_support::SetCommandLineOf("quarvel_Kernel", {});
    }

    // Writes the text with its "\n" turned into the line end of the test's parameter.
    std::string Put(const std::string& name, const std::string& text) const
    {
        std::string bytes;
        for (char c : text)
            bytes += c == '\n' ? std::string(GetParam().end) : std::string(1, c);
        return Write(name, bytes);
    }

    void ExpectRunNames(const CFileNameProcessingQuarvel& names) const
    {
        EXPECT_EQ(names.mPathsFile, mProg + "PathsQuarvel.txt");
        EXPECT_EQ(names.mListFile, mProjW + "site.wlp");
        EXPECT_EQ(names.mParameterFile, mProjW + "param.txt");
        EXPECT_EQ(names.mFreqTableFile, mProg + "data/freq.txt");
        EXPECT_EQ(names.mAreaDbFile, mProg + "data/ground.txt");
        EXPECT_EQ(names.mWeaponsFile, mProg + "weapons.txt");
        EXPECT_EQ(names.mTerrainFile, mProjW + "Gel\xE4nde.asc");
        EXPECT_EQ(names.mMapImageFile, mProjW + "map.tif");
        EXPECT_EQ(names.mPrimaryAreasFile, mProjW + "areas.txt");
        EXPECT_EQ(names.mBuildingsFile, mProjW + "bldg.txt");
        EXPECT_EQ(names.mSlopedAreasFile, "");
        EXPECT_EQ(names.mSourcesFile, mProjW + "site.wlp");
        EXPECT_EQ(names.mLogFile, mProjW + "logs/siteBasisLog.txt");
        EXPECT_EQ(names.mLogTmpFile, mProjW + "logs/siteBasisLog.tmp");
        EXPECT_EQ(gFileNameLog, names.mLogFile);
        EXPECT_EQ(gFileNameLogTmp, names.mLogTmpFile);
        EXPECT_EQ(names.mErrFile, mProjW + "siteBasisErr.txt");
        EXPECT_EQ(names.mStatusFile, mProjW + "siteBasisStatus.txt");
        EXPECT_EQ(names.mResultFile, mProjW + "out/details/site.wld");
        EXPECT_EQ(names.mWlrFile, mProjW + "out/details/site.wlr");
        EXPECT_EQ(names.mBasicDatFile, mProjW + "out/details/siteBasis.dat");
    }

    // Every line of the parameter file counts, whatever its line ends.
    static void ExpectParameters(const CFileNameProcessingQuarvel& names)
    {
        ASSERT_NE(names.mValues, nullptr);
        EXPECT_TRUE(names.mParamFileOK);
        EXPECT_EQ(names.mValues->GetList().size(), 6u);
        double value = 0;
        EXPECT_TRUE(names.mValues->Search("flowressigma", value));
        EXPECT_EQ(value, 250.0);
        EXPECT_TRUE(names.mValues->Search("AatmGradCelsius", value));
        EXPECT_EQ(value, 20.0);
    }

    // The earlier BASIC run's log, plot and results are gone; METEO's result and every
    // input stay.
    void ExpectEarlierOutputsDeleted() const
    {
        for (const char* gone : {"logs/siteBasisLog.txt", "logs/siteBasisLog.tmp",
                                 "siteBasisPlot.txt", "out/details/site.wld",
                                 "out/details/site.wlr", "out/details/site.wlt"})
            EXPECT_FALSE(fs::exists(mProj + gone)) << gone;
        for (const char* kept :
             {"out/details/site_Day.wld", "site.wlp", "param.txt", "Gel\xC3\xA4nde.asc"})
            EXPECT_TRUE(fs::exists(mProj + kept)) << kept;
    }

    // 25 Hz .. 8 kHz with the table's values; 1250 Hz keeps 0 for its empty cell.
    static void ExpectBands(const CFreqs& freqs)
    {
        EXPECT_EQ(freqs.mNbands, 26);
        ASSERT_EQ(freqs.mFnorm.size(), 26u);
        EXPECT_EQ(freqs.mFnorm.front(), 25.0);
        EXPECT_EQ(freqs.mFnorm.back(), 8000.0);
        EXPECT_EQ(freqs.mAgrRock[5], -5.0);
        EXPECT_EQ(freqs.mAgrForest[16], 16.5);
        EXPECT_EQ(freqs.mAgrForest[kBadBand], 0.0);
        EXPECT_EQ(freqs.mScatRock[0], 0.1);
        EXPECT_EQ(freqs.mNdx1k, 16);
        // The standard atmosphere of the parameter file absorbs at 1 kHz.
        ASSERT_EQ(freqs.mAatm1m.size(), 26u);
        EXPECT_GT(freqs.mAatm1m[16], 0.0);
    }

    // "PorousNaturalGround" has become the default.
    static void ExpectGroundTypes(const CGroundList& grounds)
    {
        ASSERT_EQ(grounds.mDefs.size(), 3u);
        EXPECT_EQ(grounds.mDefs[0].Name, "PorousNaturalGround");
        EXPECT_EQ(grounds.mDefs[0].Sigma, 300.0);
        EXPECT_EQ(grounds.mDefs[0].TypeID, 12);
        EXPECT_EQ(grounds.mDefs[1].Name, "Wiese");
        EXPECT_EQ(grounds.mDefs[1].Sigma, 200.0);
        uint8_t index = 0;
        EXPECT_TRUE(grounds.GetGroundTypeID("WIESE", index));
        EXPECT_EQ(index, 1);
    }

    // The program-info block, the parameter warning, the band grid's warning and line, the
    // ground-type reader's note (not a warning), the driver's warning.
    void ExpectLogLines(const std::vector<std::string>& lines,
                        const CFileNameProcessingQuarvel& names,
                        const std::string& freqWarning) const
    {
        const std::string rule(87, '-');
        ASSERT_EQ(lines.size(), 20u);
        EXPECT_EQ(lines[0], rule);
        EXPECT_EQ(lines[1], msg4268.Text() + kStarted);
        EXPECT_EQ(lines[7], msg4282.Text() + mProjW + "site.wlp");
        EXPECT_EQ(lines[8], msg4283.Text() + mProjW + "out/details/site.wld");
        EXPECT_EQ(lines[9], msg4284.Text() + "p b ");
        EXPECT_EQ(lines[10], msg4285.Text() + msg4266.Text());
        EXPECT_EQ(lines[11], rule);
        EXPECT_EQ(lines[12], "");
        EXPECT_EQ(lines[13], "");
        EXPECT_EQ(lines[14], msg1109.Text());
        EXPECT_EQ(lines[15], freqWarning);
        // 31.5 Hz rounds to 32 in the four-character fields.
        EXPECT_TRUE(StartsWith(lines[16], "26 " + msgFreqs.Text() + ":\t  25\t  32\t  40\t  50"))
            << lines[16];
        EXPECT_TRUE(EndsWith(lines[16], "\t6300\t8000")) << lines[16];
        EXPECT_EQ(Count(lines[16], "\t"), 26u);
        EXPECT_EQ(lines[17], "");
        EXPECT_EQ(lines[18], Format(msgRecordsRead, {2, names.mAreaDbFile}));
        EXPECT_EQ(lines[19], kDriverWarning);
    }

    std::string mKernel, mProject;
    // The project folder as the programs name it (Windows-1252).
    std::string mProjW;
    test_support::StdinFromDevNull mStdin;
};

TEST_P(StartupIntegrationTest, KernelStartUpLeavesACompleteLog)
{
    // Command line and identity: project, point run, BASIC; German.
    test_support::SetCommandLineOf("quarvel_Kernel", {mProject, "p", "b"});
    CVersionInfoQuarvel versionInfo;
    versionInfo.ShowTitleBox();
    ASSERT_EQ(versionInfo.CheckProgramParams(), 0);
    EXPECT_EQ(gLang, 0);
    EXPECT_NE(mConsole.str().find("quarvel_Kernel"), std::string::npos);

    COpModeQuarvel opMode;
    ASSERT_TRUE(opMode.SetOperationMode(ParamStr(2), ParamStr(3)));
    EXPECT_EQ(opMode.CurrentOpModeStr(), "PunktBASIC");

    // Run-file names from the path file, the parameter file and "Globale_Daten"; the
    // earlier run's outputs of this mode are deleted before the check.
    CFileNameProcessingQuarvel names(&versionInfo, &opMode, mKernel, ParamStr(1));
    names.DelOutFiles();
    std::string error;
    ASSERT_TRUE(names.Check(error)) << error;
    ExpectRunNames(names);
    ExpectParameters(names);
    ExpectEarlierOutputsDeleted();

    // The run log on its working copy: the program-info block, then the parameter warnings.
    ASSERT_TRUE(OpenWrite(gLogFile, gFileNameLogTmp));
    versionInfo.WriteProgramInfo(gLogFile, names.mListFile, opMode, names.mResultFile, kStarted,
                                 "", false);
    names.WarnForParameters(gLogFile);
    names.WarnForMoreParameters(gLogFile);
    EXPECT_NE(mConsole.str().find(platform::Cp1252ToUtf8(msg1109.Text())), std::string::npos);

    // The band grid: 10 kHz is off in BASIC; the empty cell at 1250 Hz is a counted warning that
    // also brings the visible log up to date.
    const CFreqs freqs(names, 2500);
    ExpectBands(freqs);
    EXPECT_EQ(gWarnCountFiles, 1);
    const std::string freqWarning = Format(msg1123, {"1250", names.mFreqTableFile});
    EXPECT_TRUE(EndsWith(ReadBytes(OnDisk(gFileNameLog)), freqWarning + "\r\n"));

    CGroundList grounds(names);
    ASSERT_TRUE(grounds.ReadGroundDefsFile());
    ExpectGroundTypes(grounds);

    // A counted warning: afterwards the visible log equals the working file.
    LogWarning(gWarnCountRemaining, kDriverWarning);
    gLogFile.Flush();
    EXPECT_EQ(ReadBytes(OnDisk(gFileNameLog)), ReadBytes(OnDisk(gFileNameLogTmp)));
    EXPECT_EQ(gWarnCountRemaining, 2);  // PlotRelief and the driver's
    EXPECT_EQ(WarnCountSum(), 3);

    // Closed for good: only the visible log remains, complete, every line ended by CR LF.
    ASSERT_TRUE(gCloseLogFileForGood());
    EXPECT_FALSE(gLogFile.IsOpen());
    EXPECT_EQ(LastCopyWarnSum(), 3);
    EXPECT_EQ(EntriesOf(mProj + "logs"), std::vector<std::string>{"siteBasisLog.txt"});
    const std::string log = ReadBytes(OnDisk(names.mLogFile));
    EXPECT_TRUE(EndsWith(log, "\r\n"));
    EXPECT_EQ(Count(log, "\n"), Count(log, "\r\n"));
    EXPECT_EQ(Count(log, "\r"), Count(log, "\r\n"));
    ExpectLogLines(CrLfLines(log), names, freqWarning);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, StartupIntegrationTest,
                         ::testing::Values(LineEnds{"CrLf", "\r\n"}, LineEnds{"BareLf", "\n"},
                                           LineEnds{"BareCr", "\r"}),
                         [](const ::testing::TestParamInfo<LineEnds>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
