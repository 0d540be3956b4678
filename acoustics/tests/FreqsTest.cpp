// Tests of the run's band grid: the bands each mode keeps, the per-band values of the
// frequency table, the rock scattering column chosen by the resolution, the derived
// constants, the log line, the failures of the table and the diagnostic outputs.

#include "acoustics/Freqs.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "acoustics/tests/AcousticsTestSupport.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageTeskLr.h"
#include "foundation/TextFile.h"
#include "platform/tests/support/CurrentFolderGuard.h"

namespace {

using namespace acoustics_test;
using test_support::ReadBytes;

namespace fs = std::filesystem;

// The fixture table with record `band` (0-based) changed by `edit`.
std::string EditedTable(int band, const std::string& from, const std::string& to)
{
    std::string text = ReadBytes(DataFile("freqs_table.txt"));
    std::size_t pos = 0;
    // Skip the comment, the header and `band` records.
    for (int line = 0; line < band + 2; ++line)
        pos = text.find("\r\n", pos) + 2;
    // The search does not stop at the end of the record: `from` has to occur in it, or a later
    // band is changed. If it occurs nowhere behind pos, replace gets npos and throws
    // std::out_of_range. Tabs around a short value make it match a whole cell.
    const std::size_t at = text.find(from, pos);
    return text.replace(at, from.size(), to);
}

// Mode B drops no band, so these are the numbers of the complete grid: 9 octaves of 3 thirds give
// 27 bands, 3 lines per band give 81 and 9 lines per band 243.
TEST(FreqsTest, FullGridOfBasic)
{
    ScratchLog scratch;
    auto params = MakeParams(scratch);
    const auto f = MakeFreqs(*params, "B");
    EXPECT_EQ(f->mNbands, 27);
    EXPECT_EQ(f->mNbands9, 81);
    EXPECT_EQ(f->mNbands27, 243);
    EXPECT_EQ(f->mNoct, 9);
    EXPECT_EQ(f->mNbandsExt, 30);
    // Fatal, because the indexes up to 26 used below would read outside a shorter vector.
    ASSERT_EQ(f->mF.size(), 27u);
    EXPECT_EQ(f->mF9.size(), 81u);
    EXPECT_EQ(f->mF27.size(), 243u);
    EXPECT_EQ(f->mFnorm.front(), 25.0);
    EXPECT_EQ(f->mFnorm.back(), 10000.0);
    EXPECT_EQ(f->mAw.front(), -44.7);
    EXPECT_EQ(f->mAw.back(), -2.5);
    EXPECT_EQ(f->mAwOct, (AReal{-37.8, -25.2, -15.6, -8.4, -3.2, 0.0, 1.1, 0.9, -1.2}));
    EXPECT_EQ(f->mFoctNorm.front(), 31.5);
    // The band number counts thirds from 1 kHz, so it is the index minus 16: index 0 gives -16,
    // index 26 gives 10.
    EXPECT_EQ(f->mBandNo.front(), -16);
    EXPECT_EQ(f->mBandNo[16], 0);
    EXPECT_EQ(f->mBandNo.back(), 10);
    EXPECT_EQ(f->mExtOffset, 3);
    EXPECT_EQ(f->mNdx1k, 16);
    // One octave is three bands: 16 - 3 = 13 is 500 Hz, 16 + 3 = 19 is 2 kHz.
    EXPECT_EQ(f->mNdx1kLo, 13);
    EXPECT_EQ(f->mNdx1kHi, 19);
    EXPECT_EQ(f->mF[16], 1000.0);
    EXPECT_DOUBLE_EQ(f->mF2[16], 1.0e6);
    EXPECT_DOUBLE_EQ(f->mF27sq[9 * 16 + 4], 1.0e6);  // the middle line of the 1 kHz band
    EXPECT_DOUBLE_EQ(f->mF9[3 * 16 + 1], 1000.0);
    // Per-band values of the fixture table.
    EXPECT_DOUBLE_EQ(f->mAgrRock[3], -1.3);
    EXPECT_DOUBLE_EQ(f->mAgrForest[4], 2.0);
    EXPECT_DOUBLE_EQ(f->mInsulB1[0], 20);
    EXPECT_DOUBLE_EQ(f->mInsulB2[26], 56);
    EXPECT_DOUBLE_EQ(f->mInsulB3[10], 50);
    // Foliage per octave, copied to its three thirds: 250 Hz is band 10 (octave 3).
    EXPECT_EQ(f->mAfolNear[10], 1.0);
    EXPECT_EQ(f->mAfolPerM[10], 0.04);
    EXPECT_EQ(f->mAfolPerM[26], 0.12);
    EXPECT_EQ(f->mAfolNear[2], 0.0);
    // Trunk weight 1 everywhere; foliage 1, 0.5 from 315 Hz, 0.25 from 1250 Hz.
    EXPECT_EQ(f->mWeightZyl[26], 1.0f);
    EXPECT_EQ(f->mWeightSph[10], 1.0f);
    EXPECT_EQ(f->mWeightSph[11], 0.5f);
    EXPECT_EQ(f->mWeightSph[16], 0.5f);
    EXPECT_EQ(f->mWeightSph[17], 0.25f);
    ASSERT_EQ(f->mRhoZyl.size(), 27u);
    EXPECT_EQ(f->mRhoZyl[11][0], 0.0821233);
    EXPECT_EQ(f->mRhoSph[10][9], 9.60333e-6);
}

TEST(FreqsTest, SoundSpeedConstants)
{
    ScratchLog scratch;
    auto params = MakeParams(scratch);
    const auto f = MakeFreqs(*params, "B");
    EXPECT_EQ(f->mC, 337.6);
    EXPECT_DOUBLE_EQ(f->mInvC, 1 / 337.6);
    EXPECT_DOUBLE_EQ(f->m4InvC, 4 / 337.6);
    EXPECT_DOUBLE_EQ(f->m2PiInvC, 2 * M_PI / 337.6);
    EXPECT_DOUBLE_EQ(f->mCquarter, 84.4);
    EXPECT_DOUBLE_EQ(f->mChalf, 168.8);
    EXPECT_DOUBLE_EQ(f->mC2Pi, 337.6 / (2 * M_PI));
    EXPECT_DOUBLE_EQ(f->mC4Pi, 337.6 / (4 * M_PI));
    EXPECT_DOUBLE_EQ(f->mC2, 337.6 * 337.6);
    EXPECT_DOUBLE_EQ(f->mInvC2, 1 / (337.6 * 337.6));
    EXPECT_DOUBLE_EQ(f->mSqrtPi, std::sqrt(M_PI));
    // The wave number is formed from the line frequency in mF27, not from the nominal 25 Hz of the
    // band.
    EXPECT_DOUBLE_EQ(f->mK27[0], 2 * M_PI * f->mF27[0] / 337.6);
    // The standard atmosphere of the parameter file (ISO 9613-1 table: 4.98 dB/km at 1 kHz).
    EXPECT_NEAR(f->mAatm1m[16], 0.00498, 5e-6);
    // The delay is not 1 / mC, which would be 0.0029621 and outside the tolerance; 0.0029224 s per
    // metre corresponds to about 342.2 m/s.
    EXPECT_NEAR(f->mDelay1m, 0.0029224, 5e-7);
}

// What a mode has to leave of the grid. lastOct is the end of the octave arrays, which may lie
// below lastNorm, the end of the bands. ndx1k is -1 when 1 kHz itself is off.
struct ModeRow {
    const char* name;
    const char* mode;
    int32_t bands, octaves, extOffset, ndx1k;
    double firstNorm, lastNorm, lastOct;
};

TEST(FreqsTest, BandsOfEachMode)
{
    // extOffset follows the lowest band kept: without 25 Hz it grows from 3 to 4, while bands
    // switched off further up, such as 40 Hz and 1 kHz in mode R or the top ones in mode M, leave
    // it alone.
    const ModeRow rows[] = {
        // 6.3, 8 and 10 kHz off: 24 bands, 8 octaves 31.5 Hz .. 4 kHz.
        {"meteo", "M", 24, 8, 3, 16, 25, 5000, 4000},
        // Only 10 kHz off: its octave (8 kHz) leaves the octave arrays, 8 kHz stays a band.
        {"forest", "F", 26, 8, 3, 16, 25, 8000, 4000},
        // 25 Hz off, 40 Hz "1.0" and 1 kHz " 1" count as off too.
        {"reflect", "R", 24, 8, 4, -1, 31.5, 10000, 8000},
    };
    for (const ModeRow& row : rows) {
        SCOPED_TRACE(row.name);
        ScratchLog scratch;
        auto params = MakeParams(scratch);
        const auto f = MakeFreqs(*params, row.mode);
        EXPECT_EQ(f->mNbands, row.bands);
        EXPECT_EQ(f->mNbands9, 3 * row.bands);
        EXPECT_EQ(f->mNbands27, 9 * row.bands);
        EXPECT_EQ(f->mNoct, row.octaves);
        EXPECT_EQ(f->mFoct.size(), std::size_t(row.octaves));
        EXPECT_EQ(f->mAwOct.size(), std::size_t(row.octaves));
        EXPECT_EQ(f->mFoctNorm.back(), row.lastOct);
        EXPECT_EQ(f->mExtOffset, row.extOffset);
        EXPECT_EQ(f->mNdx1k, row.ndx1k);
        EXPECT_EQ(f->mFnorm.front(), row.firstNorm);
        EXPECT_EQ(f->mFnorm.back(), row.lastNorm);
        // These arrays share one band index, so dropping a band has to shorten each of them. One
        // left at 27 would pair its values with the wrong frequencies from the first dropped band
        // on.
        for (std::size_t size : {f->mF.size(), f->mF2.size(), f->mFnorm.size(), f->mAw.size(),
                                 f->mBandNo.size(), f->mAgrRock.size(), f->mScatRockDb.size(),
                                 f->mInsulB3.size(), f->mRhoZyl.size(), f->mRhoSph.size(),
                                 f->mAfolNear.size(), f->mAatm1m.size(), f->mWeightSph.size(),
                                 f->mBandOn.size()})
            EXPECT_EQ(size, std::size_t(row.bands));
        EXPECT_EQ(f->mF9sq.size(), std::size_t(3 * row.bands));
        EXPECT_EQ(f->mK27.size(), std::size_t(9 * row.bands));
        // Every remaining band keeps its own sub-bands: the middle ninth is the band itself.
        for (std::size_t i = 0; i < f->mF.size(); ++i)
            EXPECT_NEAR(f->mF9[3 * i + 1], f->mF[i], 1e-9 * f->mF[i]);
    }
}

TEST(FreqsTest, ReloadStartsAgainFromTheFullGrid)
{
    ScratchLog scratch;
    auto params = MakeParams(scratch);
    auto f = MakeFreqs(*params, "R");
    // 1 kHz must be missing first, or finding it after the reload would prove nothing.
    ASSERT_EQ(f->mNdx1k, -1);
    COperationMode basic;
    basic.SetOperationMode("B", "");
    // The sources carry addresses of basic and params, so both have to outlive the ReLoad call.
    RFreqsSources sources{DataFile("freqs_table.txt"), &basic, params.get()};
    // The object holds 24 bands at this point. Filtering the arrays as they stand could not bring
    // the dropped ones back, so the table has to be read anew.
    f->ReLoad(sources, 2500);
    EXPECT_EQ(f->mNbands, 27);
    EXPECT_EQ(f->mNdx1k, 16);
    EXPECT_EQ(f->mExtOffset, 3);
    EXPECT_EQ(f->mWeightSph.size(), 27u);
}

// The limits count to the upper side: 1600 and more takes 0.1, 800 to 1599 takes 0.2, and anything
// below 800, 0 included, takes 0.3. The rows stand on both sides of each limit.
TEST(FreqsTest, ResolutionChoosesTheScatteringColumn)
{
    struct Row {
        int32_t resolution;
        double coefficient;
    } rows[] = {{1600, 0.1}, {2500, 0.1}, {1599, 0.2}, {800, 0.2}, {799, 0.3}, {0, 0.3}};
    ScratchLog scratch;
    auto params = MakeParams(scratch);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.resolution);
        const auto f = MakeFreqs(*params, "B", row.resolution);
        EXPECT_DOUBLE_EQ(f->mScatRock[5], row.coefficient);
        // The decibel form goes with the chosen column: 0.1 gives -10 dB, 0.2 about -6.99 dB and
        // 0.3 about -5.23 dB.
        EXPECT_DOUBLE_EQ(f->mScatRockDb[5], 10 * std::log10(row.coefficient));
    }
}

TEST(FreqsTest, LogLineListsTheBands)
{
    ScratchLog scratch;
    auto params = MakeParams(scratch);
    MakeFreqs(*params, "B");
    const std::string log = scratch.Text();
    // Position 0 means that this line opens the log. The frequencies are rounded and padded to
    // four characters, so 31.5 Hz appears as "  32".
    EXPECT_EQ(log.find("27 Frequenzen:\t  25\t  32\t  40\t  50\t  63\t  80\t 100\t 125"), 0u) << log;
    EXPECT_NE(log.find("\t6300\t8000\t10000\n\n"), std::string::npos) << log;
    EXPECT_EQ(gWarnCountFiles.load(), 0);
}

TEST(FreqsTest, TableWithAnyLineEnd)
{
    struct Row {
        const char* name;
        const char* lineEnd;
    } rows[] = {{"CR LF", "\r\n"}, {"bare LF", "\n"}, {"bare CR", "\r"}};
    const std::string crlf = ReadBytes(DataFile("freqs_table.txt"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string text = crlf;
        // The search resumes behind the inserted line end. In the CR LF row the pair is replaced
        // by itself, and a search from the same place would find it again without end.
        for (std::size_t at = text.find("\r\n"); at != std::string::npos;
             at = text.find("\r\n", at + std::strlen(row.lineEnd)))
            text.replace(at, 2, row.lineEnd);
        ScratchLog scratch;
        auto params = MakeParams(scratch);
        const auto f = MakeFreqs(*params, "M", 2500, scratch.Write("table.txt", text));
        // 24 bands need the mode's on/off cells read from the right records, so a file taken as
        // one long line would not pass.
        EXPECT_EQ(f->mNbands, 24);
        EXPECT_DOUBLE_EQ(f->mAgrRock[3], -1.3);
        EXPECT_DOUBLE_EQ(f->mInsulB3[0], 40);
        EXPECT_EQ(gWarnCountFiles.load(), 0);
    }
}

TEST(FreqsTest, TableFailures)
{
    ScratchLog scratch;
    auto params = MakeParams(scratch);
    const std::string missing = scratch.File("nofile.txt");
    // ADD_FAILURE notes the missing exception and lets the test go on to the next case. An
    // exception of another type is not caught here and fails the test by itself.
    try {
        MakeFreqs(*params, "B", 2500, missing);
        ADD_FAILURE() << "no exception";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Abbruch: Die Frequenztabellen-Datei wurde nicht eingelesen: " + missing);
    }

    std::string text = ReadBytes(DataFile("freqs_table.txt"));
    // The last record starts with its frequency. Cutting there leaves 26 records, and the added
    // END still closes the table, so it is the count that is wrong.
    const std::size_t lastRecord = text.rfind("10000\t");
    const std::string shortTable = scratch.Write("short.txt", text.substr(0, lastRecord) + "END\r\n");
    try {
        MakeFreqs(*params, "B", 2500, shortTable);
        ADD_FAILURE() << "no exception";
    } catch (const EInOutError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("(26) in " + shortTable), std::string::npos) << what;
        EXPECT_NE(what.find("(27)"), std::string::npos) << what;
    }
}

// An empty cell is a value not given: warned, and the band goes on with 0.
TEST(FreqsTest, EmptyCellWarnsAndReadsZero)
{
    ScratchLog scratch;
    auto params = MakeParams(scratch);
    // Taking the text out leaves two tabs side by side, so the cells behind it keep their columns.
    const std::string table = scratch.Write("bad.txt", EditedTable(3, "-1.3", ""));
    const auto f = MakeFreqs(*params, "B", 2500, table);
    EXPECT_EQ(f->mAgrRock[3], 0.0);
    EXPECT_DOUBLE_EQ(f->mAgrRock[4], -1.4);
    EXPECT_EQ(gWarnCountFiles.load(), 1);
    // The warning names the record by its nominal frequency: band index 3 is 50 Hz.
    EXPECT_NE(scratch.Text().find("Frequenzdatensatzes '50' konnte nicht korrekt umgewandelt werden "
                                  "in der Frequenztabelle '" + table + "'."),
              std::string::npos);
}

// A cell the band reads that is no number refuses the table naming the file, the line, the
// column and the cell as written: read as 0 it would enter every level of its band with no
// more than a warning. A decimal comma is a decimal point.
TEST(FreqsTest, CellThatIsNoNumberRefusesTheTable)
{
    // Where `from` has tabs, `to` puts them back, so the record keeps its number of columns and
    // the message can name the right one.
    const struct {
        const char* name;
        std::string from;
        std::string to;
        const char* column; // empty: taken
    } rows[] = {
        {"a word", "-1.3", "x", "AGRROCK"},
        {"n/a", "\t1.5\t", "\tn/a\t", "AGRFOREST"},
        {"a blank inside", "\t33\t", "\t3 3\t", "SOUNDINSULATION_B2"},
        {"digits and a letter", "\t0.1\t", "\t0.1x\t", "SCATCOEFROCK"},
        {"a thousands separator", "\t23\t", "\t1.000,5\t", "SOUNDINSULATION_B1"},
        {"a decimal comma", "\t1.5\t", "\t1,5\t", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScratchLog scratch;
        auto params = MakeParams(scratch);
        const std::string table = scratch.Write("bad.txt", EditedTable(3, row.from, row.to));
        if (std::string(row.column).empty()) {
            EXPECT_DOUBLE_EQ(MakeFreqs(*params, "B", 2500, table)->mAgrForest[3], 1.5);
            EXPECT_EQ(gWarnCountFiles.load(), 0);
            continue;
        }
        try {
            MakeFreqs(*params, "B", 2500, table);
            ADD_FAILURE() << "read";
        } catch (const EInOutError& e) {
            // The message quotes the cell without its tabs. In "\tn/a\t" the first other character
            // is at 1 and the last at 3, which gives a length of 3 - 1 + 1 = 3. The blank inside
            // "3 3" stays.
            const std::string cell = row.to.substr(row.to.find_first_not_of('\t'),
                                                   row.to.find_last_not_of('\t') - row.to.find_first_not_of('\t') + 1);
            EXPECT_EQ(std::string(e.what()), Format(msg7068, {table, 6, row.column, cell}));
        }
        EXPECT_EQ(gWarnCountFiles.load(), 0);
    }
}

TEST(FreqsTest, ZeroScatteringCoefficientIsAMathError)
{
    ScratchLog scratch;
    auto params = MakeParams(scratch);
    const std::string table = scratch.Write("zero.txt", EditedTable(7, "\t0.1\t", "\t0\t"));
    // Zero has no finite logarithm, so the decibel form of the coefficient cannot be built.
    // Resolution 2500 reads the column changed here; 1000 lies between 800 and 1599 and reads the
    // next one.
    EXPECT_THROW(MakeFreqs(*params, "B", 2500, table), EMathError);
    // Another resolution reads another column and is not affected.
    EXPECT_NO_THROW(MakeFreqs(*params, "B", 1000, table));
}

TEST(FreqsTest, MissingAirParameter)
{
    ScratchLog scratch;
    // Pressure and temperature are given, so that humidity is the value the message has to name.
    const std::string path = scratch.Write("p.txt", "AatmMilliBar 1013\r\nAatmGradCelsius 20\r\n");
    bool anyRead = false;
    CFileValues params(path, anyRead);
    try {
        MakeFreqs(params, "B");
        ADD_FAILURE() << "no exception";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Der Parameter AatmHumidityPercent fehlt in der Parameterdatei.");
    }
}

TEST(FreqsTest, TestSpectrum)
{
    ScratchLog scratch;
    auto params = MakeParams(scratch);
    const AReal q = MakeFreqs(*params, "B")->GetQSource();
    ASSERT_EQ(q.size(), 27u);
    // The checks stand on both sides of each edge: real levels at indexes 6 and 23, and the filler
    // -100 right outside them.
    EXPECT_EQ(q[5], -100.0);    // 80 Hz
    EXPECT_EQ(q[6], -24.3);     // 100 Hz
    EXPECT_EQ(q[23], -18.7);    // 5 kHz
    EXPECT_EQ(q[24], -100.0);   // 6.3 kHz
    // Modes M and R keep 24 bands each, which a spectrum of 27 values does not fit. The call
    // throws instead of returning levels that belong to other bands.
    EXPECT_THROW(MakeFreqs(*params, "M")->GetQSource(), ERangeError);
    EXPECT_THROW(MakeFreqs(*params, "R")->GetQSource(), ERangeError);
}

TEST(FreqsTest, FrequencyHeaderLines)
{
    ScratchLog scratch;
    auto params = MakeParams(scratch);
    const auto f = MakeFreqs(*params, "M");
    const std::string path = scratch.File("head.txt");
    TextFile t;
    ASSERT_TRUE(OpenWrite(t, path));
    EXPECT_TRUE(f->WriteLnNormFreqs(t, "Hz"));
    EXPECT_TRUE(f->WriteLnEffFreqs(t, "f"));
    // Closing comes before ReadBytes so that the whole text is in the file; the closed file then
    // serves for the failure case below.
    t.Close();
    const std::string text = ReadBytes(path);
    EXPECT_EQ(text.find("Hz\t25\t32\t40\t"), 0u);
    // Nominal frequencies are written as whole numbers, effective ones with two decimals. The
    // latter are 1000 * 2^(n/3) for band number n: -16 gives 24.80, -15 gives 31.25 and -14 gives
    // 39.37.
    EXPECT_NE(text.find("\t4000\t5000\r\nf\t24.80\t31.25\t39.37\t"), std::string::npos) << text;
    EXPECT_NE(text.find("\t1000.00\t"), std::string::npos);
    // A closed file cannot be written: false, no exception.
    EXPECT_FALSE(f->WriteLnNormFreqs(t, "Hz"));
    EXPECT_FALSE(f->WriteLnEffFreqs(t, "f"));
}

TEST(FreqsTest, ForestTablesFile)
{
    ScratchLog scratch;
    auto params = MakeParams(scratch);
    const auto f = MakeFreqs(*params, "R");
    {
        // WriteForestTables takes no path and writes into the current folder, so the scratch
        // folder is made current for this block.
        test_support::CurrentFolderGuard inScratch(fs::path(scratch.File("")));
        // The last check wants this text gone: the file has to be replaced, not appended to.
        scratch.Write("ForestTables.txt", "old content");
        f->WriteForestTables();
    }
    const std::string text = ReadBytes(scratch.File("ForestTables.txt"));
    // Both columns are 21 characters wide: 16 blanks and 31.50, then, behind a tab, 4 blanks and a
    // number with 15 decimals.
    EXPECT_EQ(text.find("Tabelle AgrForest:\r\n                31.50\t    0.500000000000000\r\n"), 0u)
        << text.substr(0, 200);
    const std::size_t zyl = text.find("\r\n\r\n\r\nTabelle constRhoZyl\r\n");
    ASSERT_NE(zyl, std::string::npos);
    // Row 0 (25 Hz, switched off): 21 blanks in place of the frequency.
    const std::size_t row0 = zyl + std::string("\r\n\r\n\r\nTabelle constRhoZyl\r\n").size();
    EXPECT_EQ(text.substr(row0, 22), std::string(21, ' ') + "\t");
    // The value is printed although its band is off: it is constRhoZyl[0][0], 1.3099e-4.
    EXPECT_EQ(text.substr(row0 + 22, 22), "    0.000130990000000\t");
    // The AgrForest table has a 31.50 row too, but its value is 0.5, so this match comes from a
    // scattering table.
    EXPECT_NE(text.find("\r\n                31.50\t    0.000"), std::string::npos);
    EXPECT_NE(text.find("Tabelle constRhoSph\r\n"), std::string::npos);
    EXPECT_EQ(text.find("old content"), std::string::npos);
}

TEST(FreqsTest, ScatteringTablesBetweenTheGivenRows)
{
    // The given rows stand as measured.
    EXPECT_EQ(constRhoZyl[0][0], 1.3099e-4);
    EXPECT_EQ(constRhoZyl[11][9], 0.00340564);
    EXPECT_EQ(constRhoZyl[26][4], 0.0591887);
    EXPECT_EQ(constRhoSph[0][7], 2.881e-9);
    EXPECT_EQ(constRhoSph[10][0], 0.005625);
    EXPECT_EQ(constRhoSph[26][9], 0.00191933);
    // In between, the logarithm is linear in the logarithm of frequency (so in the band
    // index): row 5 of 0..11 and row 18 of 10..26.
    for (std::size_t c = 0; c < 10; ++c) {
        SCOPED_TRACE(c);
        // Row 5 lies 5 of the 11 steps above row 0. Neighbouring bands differ by the constant
        // factor 2^(1/3), so equal index steps are equal steps in log frequency.
        const double zyl = std::exp(std::log(constRhoZyl[0][c]) +
                                    5.0 / 11.0 * (std::log(constRhoZyl[11][c]) - std::log(constRhoZyl[0][c])));
        EXPECT_NEAR(constRhoZyl[5][c], zyl, 1e-12 * zyl);
        // Row 18 is halfway from 10 to 26, so its value is the geometric mean of the two given
        // ones.
        const double sph = std::exp(std::log(constRhoSph[10][c]) +
                                    8.0 / 16.0 * (std::log(constRhoSph[26][c]) - std::log(constRhoSph[10][c])));
        // The tolerance scales with the value: with entries as small as 2.881e-9 in this table, a
        // fixed one would let large relative errors pass.
        EXPECT_NEAR(constRhoSph[18][c], sph, 1e-12 * sph);
    }
    // The ninth and tenth columns stay two thirds and one third of the eighth.
    for (std::size_t r = 0; r < 27; ++r) {
        // Interpolating logarithms preserves a constant ratio between columns, so it holds in the
        // rows between as well. The tolerance leaves room for the rounded digits of the given
        // rows.
        EXPECT_NEAR(constRhoZyl[r][8] / constRhoZyl[r][7], 2.0 / 3.0, 1e-5);
        EXPECT_NEAR(constRhoSph[r][9] / constRhoSph[r][7], 1.0 / 3.0, 1e-5);
    }
}

} // namespace
