// Tests of the binary result stream: the compressed arrays, the index, a weapon record byte
// for byte against bytes built here from the record layout, round trips through collectors
// and index, split files and the failures that must not lose results silently.
#include "kernel/common/OutputResultsBin.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "acoustics/Filesplit.h"
#include "acoustics/Freqs.h"
#include "base/Exceptions.h"
#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "kernel/common/BinaryStream.h"
#include "kernel/common/DremoResults.h"
#include "kernel/common/LineResultTesk.h"
#include "kernel/common/OutputResultsBinTesk.h"
#include "kernel/common/ProgressCounter.h"
#include "kernel/common/RunIntermediates.h"
#include "runservices/FileNameProcessingQuarvel.h"
#include "runservices/OpModeQuarvel.h"
#include "foundation/tests/support/ScratchLog.h"
#include "platform/TempFiles.h"
#include "platform/tests/support/BoundedRun.h"
#include "platform/tests/support/OtherUser.h"
#include "kernel/common/tests/RunNamesFixture.h"

namespace fs = std::filesystem;

namespace {

using test_support::DataFile;
using test_support::ReadBytes;

// ---- Bytes built independently of the writer ----

struct Bytes {
    // The bytes collected so far. Every helper below appends to the end, so the order of the calls
    // in a test is the expected layout of the file.
    std::string data;
    // The mask keeps the lowest eight bits, so negative numbers come out in two's complement and
    // callers may pass a value that is only partly shifted down.
    void U8(int v) { data += static_cast<char>(v & 0xFF); }
    // Low byte first. The run code -30002 is 0x8ACE as 16 bits and is stored as CE 8A.
    void I16(int v)
    {
        U8(v);
        U8(v >> 8);
    }
    // Takes 64 bits so that both signed counts and the unsigned bit pattern handed over by F32
    // pass through unchanged; the low four bytes are stored, lowest first.
    void I32(int64_t v)
    {
        for (int i = 0; i < 4; ++i) U8(static_cast<int>(v >> (8 * i)));
    }
    void I64(int64_t v)
    {
        for (int i = 0; i < 8; ++i) U8(static_cast<int>(v >> (8 * i)));
    }
    // Stores the bit pattern of the float and not its number: 0.5F is 0x3F000000 and becomes 00 00
    // 00 3F. Going through memcpy avoids reading the float through a pointer of another type.
    void F32(float v)
    {
        uint32_t u = 0;
        std::memcpy(&u, &v, 4);
        I32(u);
    }
    // A name fills a fixed field of 81 bytes, padded with zeros. The text must not be longer than
    // 81 characters, because the subtraction is unsigned and would wrap round to a huge length.
    void Text(const std::string& t)
    {
        data += t;
        data += std::string(81 - t.size(), '\0');
    }
    // Codes of a compressed array: count, then one code per value (no zeros here).
    void Codes(std::initializer_list<int> codes)
    {
        // Count and number of codes agree here because each value has a code of its own. An array
        // with a run of zeros has fewer codes than values, so the tests write its count and codes
        // one by one.
        I32(static_cast<int64_t>(codes.size()));
        for (const int c : codes) I16(c);
    }
};

std::string Compressed(const AReal& values, bool logarithmic)
{
    std::ostringstream out;
    CBinWriter writer(out);
    WriteSpectrumCompressed(writer, values, logarithmic);
    return out.str();
}

// Returns whatever the reader left in the array, also after a failed read; the verdict of the
// reader goes to `ok` when the caller passes one. The tests of bad input look at that flag and not
// at the values.
AReal Decompressed(const std::string& bytes, bool logarithmic, bool* ok = nullptr)
{
    std::istringstream in(bytes);
    CBinReader reader(in);
    AReal values;
    const bool read = ReadSpectrumCompressed(reader, values, logarithmic);
    if (ok != nullptr) *ok = read;
    return values;
}

class CompressionTest : public ::testing::Test {
protected:
    // Gives each test a log of its own to search for messages. The tests also check
    // gWarnCountRemaining, which tells counted warnings from lines that are merely logged.
    test_support::ScratchLog mLog{"compress"};
};

// Checks both directions for each row: the bytes written must match the codes exactly, and reading
// them must give `back`, which differs from the input where a value was rounded or clamped.
TEST_F(CompressionTest, CodesOfTheTable)
{
    struct Row {
        const char* name;
        AReal values;
        bool logarithmic;
        std::vector<int> codes;
        AReal back;
    };
    // A plain code is the value times 100, a logarithmic one is 1000 times its decimal logarithm.
    // Codes from -30000 downwards stand for runs: -30000 - n means n zeros, which is why values
    // are clamped at -29999. A 16-bit code holds at most 2768 zeros, so 3000 zeros need two codes,
    // -32768 for 2768 and -30232 for the other 232. Halves go to the even code: 12.5 becomes 12
    // and 13.5 becomes 14.
    const Row rows[] = {
        {"30 zeros", AReal(30, 0.0), false, {-30030}, AReal(30, 0.0)},
        {"empty", AReal(), false, {}, AReal()},
        {"small values are codes, not runs", {0.004, -0.004}, false, {0, 0}, {0.0, 0.0}},
        {"400 clamps", {400.0}, false, {32759}, {327.59}},
        {"-400 clamps", {-400.0}, false, {-29999}, {-299.99}},
        {"0.125 halves to even", {0.125, 0.135}, false, {12, 14}, {0.12, 0.14}},
        {"zeros between values", {1.0, 0.0, 0.0, -2.5}, false, {100, -30002, -250},
         {1.0, 0.0, 0.0, -2.5}},
        {"logarithmic 1", {1.0}, true, {0}, {1.0}},
        {"logarithmic 1e-40", {1e-40}, true, {-29999}, {std::pow(10.0, -29.999)}},
        {"3000 zeros", AReal(3000, 0.0), false, {-32768, -30232}, AReal(3000, 0.0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bytes expected;
        // The count in front is the number of values, not of codes: 30 zeros are written as the
        // count 30 followed by one code.
        expected.I32(static_cast<int64_t>(row.values.size()));
        for (const int c : row.codes) expected.I16(c);
        const std::string bytes = Compressed(row.values, row.logarithmic);
        EXPECT_EQ(bytes, expected.data);
        bool ok = false;
        const AReal back = Decompressed(bytes, row.logarithmic, &ok);
        EXPECT_TRUE(ok);
        // Stops this test when the sizes differ, since the loop below indexes both arrays with the
        // same position.
        ASSERT_EQ(back.size(), row.back.size());
        for (std::size_t i = 0; i < back.size(); ++i) {
            EXPECT_NEAR(back[i], row.back[i], 1e-9 + std::abs(row.back[i]) * 1e-9);
        }
    }
}

TEST_F(CompressionTest, ClampingIsOneUncountedLine)
{
    // The clamp leaves a line in the log but does not raise the warning count, so the two are
    // checked separately.
    Compressed({400.0}, false);
    EXPECT_EQ(gWarnCountRemaining.load(), 0);
    const std::string log = mLog.LogText();
    EXPECT_NE(log.find("hat den Wert 400.00 dB begrenzt auf 327.59 dB"), std::string::npos)
        << log;
}

TEST_F(CompressionTest, NegativeLogarithmicValueIsWarned)
{
    // A negative number has no logarithm and gets the lowest code, -29999. Read back, that is 10
    // to the power -29.999, about 1.002e-30, which is why the ratio to 1e-30 is allowed one
    // percent.
    const AReal back = Decompressed(Compressed({-3.0}, true), true);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_NEAR(back[0] / 1e-30, 1.0, 0.01);
    EXPECT_EQ(gWarnCountRemaining.load(), 1);
    EXPECT_NE(mLog.LogText().find("Log( Zahl < 0)"), std::string::npos);
}

TEST_F(CompressionTest, NotANumberIsAMathError)
{
    // There is no code that could stand for NaN, so writing has to fail rather than store some
    // number in its place.
    EXPECT_THROW(Compressed({std::nan("")}, false), EMathError);
}

TEST_F(CompressionTest, BadCountsAndRuns)
{
    // A negative count is refused by both readers, the one for spectra and the one for single
    // arrays. Each refusal adds one counted warning, which makes the two expected below.
    Bytes negative;
    negative.I32(-5);
    bool ok = true;
    Decompressed(negative.data, false, &ok);
    EXPECT_FALSE(ok);
    std::istringstream in(negative.data);
    CBinReader reader(in);
    Asingle singles;
    EXPECT_FALSE(ReadArrCompressed(reader, singles, false));
    EXPECT_EQ(gWarnCountRemaining.load(), 2);

    // A huge count with two codes: false at the end of the bytes, nothing sized ahead.
    Bytes huge;
    huge.I32(2000000000);
    huge.I16(100);
    huge.I16(200);
    Decompressed(huge.data, false, &ok);
    EXPECT_FALSE(ok);

    // A run past the count: cut there, warned.
    Bytes past;
    past.I32(3);
    past.I16(100);
    past.I16(-30005);
    const AReal values = Decompressed(past.data, false, &ok);
    EXPECT_TRUE(ok);
    // After 1.0 two places are left of the three, so two of the five zeros are taken. The read
    // still counts as successful; the log line is the only sign of the cut.
    EXPECT_EQ(values, (AReal{1.0, 0.0, 0.0}));
    EXPECT_NE(mLog.LogText().find("Arrayelement = 2 eingelesen bis Element = 5"),
              std::string::npos);

    // Two values are announced and one code follows. Running out of bytes is a failed read even
    // though the first value was complete.
    Bytes shortBytes;
    shortBytes.I32(2);
    shortBytes.I16(100);
    Decompressed(shortBytes.data, false, &ok);
    EXPECT_FALSE(ok);
}

// ---- The index ----

TEST(OutputResultsNdx, FileOfThreeByTwo)
{
    test_support::TempFolder temp("ndx");
    // A cell holds the position of one result in the stream, -1 meaning that there is none. The
    // position used here is larger than 32 bits can hold, so a cell cut to four bytes would show.
    COutputResultsNdx index(3, 2);
    index.SetCell(2, 1, 4000000005LL);
    const std::string file = temp.File("a.ndx");
    index.WriteFile(file);
    const std::string bytes = ReadBytes(file);
    // Three rows of two cells with eight bytes each give 48 bytes, without any header. Cell (2, 1)
    // is number 2 * 2 + 1 = 5 counted from zero, hence five times -1 before it.
    ASSERT_EQ(bytes.size(), 48u);
    Bytes expected;
    for (int i = 0; i < 5; ++i) expected.I64(-1);
    expected.I64(4000000005LL);
    EXPECT_EQ(bytes, expected.data);

    COutputResultsNdx read(3, 2);
    EXPECT_TRUE(read.ReadFile(file));
    EXPECT_EQ(read.Cell(2, 1), 4000000005LL);
    EXPECT_FALSE(read.ReadFile(temp.File("missing.ndx")));
    // The file does not record its dimensions, so an index of another shape reads the same cells
    // into other places. With three columns, cell number 5 is (1, 2), and number 6, which the file
    // no longer has, is (2, 0).
    COutputResultsNdx larger(3, 3);
    EXPECT_FALSE(larger.ReadFile(file));
    EXPECT_EQ(larger.Cell(1, 2), 4000000005LL);   // the sixth cell read
    EXPECT_EQ(larger.Cell(2, 0), -1);             // the file ended before it
    EXPECT_FALSE(index.InRange(3, 0));
    EXPECT_FALSE(index.InRange(0, -1));
    // Column 2 of two would be cell number 2 in the flat order, which exists and belongs to row 1.
    // The range must therefore be checked per dimension and not on the flat position alone.
    EXPECT_THROW(index.Cell(0, 2), ERangeError);
    EXPECT_THROW(index.WriteFile(temp.File("gone/a.ndx")), EInOutError);
}

// Whatever stands at the temporary name a writer could be expected to use (a link to a file
// elsewhere, a file) is neither written through nor put in place: the index is written under a
// temporary made anew.
TEST(OutputResultsNdx, NothingAtATemporaryNameOneCouldForeseeIsWrittenInto)
{
    test_support::TempFolder temp("ndx");
    const std::string file = temp.File("a.ndx");
    const std::string other = temp.Write("Notizen.txt", "notes\r\n");
    const std::string foreseen = platform::TemporaryName(file);
    // The link stands at the temporary name before the index is written. Had the writer opened
    // that name, the notes would be overwritten; had it renamed it into place, the link would be
    // gone.
    std::filesystem::create_symlink(other, foreseen);
    COutputResultsNdx index(1, 2);
    index.SetCell(0, 1, 7);
    index.WriteFile(file);
    EXPECT_EQ(ReadBytes(other), "notes\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(foreseen));
    // One row of two cells, eight bytes each: the index itself was still written in full.
    EXPECT_EQ(ReadBytes(file).size(), 16u);
}

// ---- Writers over the run's file names ----

class ResultStreamTest : public kernel_test::RunNamesTest {
protected:
    // A full weapon result of source s at receiver r with `situations` entries.
    static std::unique_ptr<CLineResultTesk> Result(int32_t s, int32_t r, int situations)
    {
        // The source number is part of the name and the level, the receiver number part of the
        // name and two of the spectra, so a result read from the wrong position shows. The
        // remaining values are fixed and mostly exact as hundredths, so that they survive the
        // compression.
        auto result = std::make_unique<CLineResultTesk>();
        result->MiniumInit(situations);
        result->SrcName = "Stand " + std::to_string(s);
        result->RcvName = "E" + std::to_string(r);
        result->SrcIndex = s;
        result->RcvIndex = r;
        result->OutOfRange = false;
        result->Complete = true;
        result->mCosEmission = 0.5F;
        result->mLesbb = 120.0F + static_cast<float>(s);
        result->mCharFreq = 800.0F;
        result->mTrajectoryIndex = 3;
        result->mLateralTime1 = 0.1F;
        result->mLateralTime2 = 0.2F;
        result->mLateralValue1 = 1.0F;
        result->mLateralValue2 = 2.0F;
        result->mLateralValue3 = 3.0F;
        // Two zeros between values and a small last value exercise the run and the logarithmic
        // code in one array. The index 1 next to it is not stored, as the round trip below shows.
        result->mRockImpulse = RImpulse{{1.0F, 0.0F, 0.0F, 0.001F}, 1};
        result->mEventTime = 0.25F;
        result->mAlateral = {1.5F, -2.0F};
        for (int e = 0; e < situations; ++e) {
            RDremoResultMeteo& entry = result->Meteo[static_cast<std::size_t>(e)];
            entry.Name = "met" + std::to_string(e);
            RDremoResult& rec = entry.Results[0];
            // Two bands in each spectrum. Some values are zero on purpose, so that Aatm and Afol
            // are stored with runs.
            rec.Adiv = {40.0 + r, 41.0};
            rec.Aatm = {0.5, 0.0};
            rec.AgrBa = {-1.25, 3.0};
            rec.Afol = {0.0, 0.0};
            rec.Ages = {39.25 + r, 44.0};
        }
        return result;
    }

    std::string Dat(int n) const
    {
        // Number 0 is the plain file name; the split files after it carry their number in the
        // name.
        return n == 0 ? mNames->mDatFile : PutNumberTo(mNames->mDatFile, n);
    }
};

TEST_F(ResultStreamTest, BasicRecordByteForByte)
{
    Start("B");
    COutputResultsNdx index(1, 2);
    CDremoResultsBinTesk collector(*mFreqs, nullptr, nullptr, *mNames);
    collector.AttachIndex(index);
    // Source 0 and receiver 1 give the spectra below: Adiv is 40 + 1 and 41, stored as 4100 and
    // 4100, and Ages is 39.25 + 1 and 44, stored as 4025 and 4400.
    collector.AddResult(Result(0, 1, 1));
    collector.WriteAll();
    // Writing empties the collector, so the next block does not repeat these results.
    EXPECT_TRUE(collector.Results().empty());

    Bytes b;
    b.I32(1);              // block count
    b.U8(0);               // full record
    b.Text("Stand 0");
    b.I32(0);
    b.Text("E1");
    b.I32(1);
    b.U8(0);               // beyond distance
    b.U8(1);               // complete
    b.F32(0.5F);
    b.F32(120.0F);
    b.F32(800.0F);
    b.I32(3);
    b.F32(0.1F);
    b.F32(0.2F);
    b.F32(1.0F);
    b.F32(2.0F);
    b.F32(3.0F);
    // Rock impulse, logarithmic: 1 -> 0, two zeros -> one run, 0.001 -> -3000.
    b.I32(4);
    b.I16(0);
    b.I16(-30002);
    b.I16(-3000);
    b.I32(0);              // forest impulse
    b.F32(0.25F);
    b.Codes({150, -200});  // Alateral
    b.I32(0);              // Abottom
    b.I32(0);              // Atransm
    b.I32(0);              // Abuild
    b.I32(1);              // one situation
    b.Text("met0");
    // The number of results within the situation, which comes after its name and before the
    // spectra.
    b.I32(1);
    b.Codes({4100, 4100}); // Adiv
    b.I32(2);              // Aatm: 0.5, then a run of one zero
    b.I16(50);
    b.I16(-30001);
    b.Codes({-125, 300});  // AgrBa
    b.I32(2);              // Afol: two zeros
    b.I16(-30002);
    b.Codes({4025, 4400}); // Ages
    for (int i = 0; i < 4; ++i) b.I32(0);   // the four meteo arrays, empty
    EXPECT_EQ(ReadBytes(mNames->mDatFile), b.data);
    // The position points at the record itself, behind the four bytes of the block count. The pair
    // without a result keeps its -1.
    EXPECT_EQ(index.Cell(0, 1), 4);
    EXPECT_EQ(index.Cell(0, 0), -1);
}

TEST_F(ResultStreamTest, RoundTripThroughTheIndex)
{
    Start("B");
    COutputResultsNdx index(3, 2);
    // The flush number serves as the receiver index, so each pass appends one block with one
    // receiver. Both collectors fill the same index, and it is written once, after the second
    // block, when its positions are complete.
    for (int flush = 0; flush < 2; ++flush) {
        CDremoResultsBinTesk collector(*mFreqs, nullptr, nullptr, *mNames);
        collector.AttachIndex(index);
        for (int s = 0; s < 3; ++s) {
            if (flush == 1 && s == 2) continue;   // one pair stays without result
            auto result = Result(s, flush, 3);    // three situations: BASIC keeps one
            collector.AddResult(std::move(result));
        }
        collector.WriteAll();
        if (flush == 1) collector.WriteIndex(mNames->mNdxFile);
    }
    COutputResultsNdx readIndex(3, 2);
    CDremoResultsBinTesk reader(*mFreqs, nullptr, nullptr, *mNames);
    reader.AttachIndex(readIndex);
    ASSERT_TRUE(reader.ReadIndex(mNames->mNdxFile));
    for (int s = 0; s < 3; ++s) {
        for (int r = 0; r < 2; ++r) {
            SCOPED_TRACE(std::to_string(s) + "/" + std::to_string(r));
            std::unique_ptr<CLineResult> read;
            // The 2 is the number of situations to prepare. It shows in the pair without a result,
            // which comes back initialised with two; a record that is found brings its own count,
            // here one.
            const bool found = reader.ReadIndexedResult(s, r, read, 2, mNames->mDatFile);
            auto* tesk = dynamic_cast<CLineResultTesk*>(read.get());
            // Also covers a null result, because casting a null pointer gives null again. A result
            // object must exist even when nothing was found.
            ASSERT_NE(tesk, nullptr);
            if (s == 2 && r == 1) {
                EXPECT_FALSE(found);
                EXPECT_EQ(tesk->mLesbb, -5555.0F);   // initialised
                EXPECT_EQ(tesk->Meteo.size(), 2u);
                continue;
            }
            ASSERT_TRUE(found);
            const auto expected = Result(s, r, 1);
            EXPECT_EQ(tesk->SrcName, expected->SrcName);
            EXPECT_EQ(tesk->RcvIndex, r);
            EXPECT_TRUE(tesk->Complete);
            EXPECT_EQ(tesk->mLesbb, expected->mLesbb);
            EXPECT_EQ(tesk->mTrajectoryIndex, 3);
            EXPECT_EQ(tesk->mLateralValue3, 3.0F);
            EXPECT_EQ(tesk->mEventTime, 0.25F);
            // The file holds the values of an impulse but not its index, so the index has its
            // initial value after reading although it was written as 1.
            EXPECT_EQ(tesk->mRockImpulse.Index, -1111);
            EXPECT_EQ(tesk->mForestImpulse.Index, -1111);
            ASSERT_EQ(tesk->mRockImpulse.Impulse.size(), 4u);
            EXPECT_NEAR(tesk->mRockImpulse.Impulse[3], 0.001F, 1e-6);
            EXPECT_EQ(tesk->mAlateral, expected->mAlateral);
            ASSERT_EQ(tesk->Meteo.size(), 1u);
            const RDremoResult& rec = tesk->Meteo[0].Results.at(0);
            for (std::size_t b = 0; b < 2; ++b) {
                // Half a step of the code, which counts in hundredths: no rounded value can be
                // further away than 0.005.
                EXPECT_NEAR(rec.Ages[b], expected->Meteo[0].Results[0].Ages[b], 0.005);
                EXPECT_NEAR(rec.AgrBa[b], expected->Meteo[0].Results[0].AgrBa[b], 0.005);
            }
        }
    }
}

TEST_F(ResultStreamTest, MeteoKeepsEverySituation)
{
    Start("M");
    COutputResultsNdx index(1, 1);
    CDremoResultsBinTesk collector(*mFreqs, nullptr, nullptr, *mNames);
    collector.AttachIndex(index);
    collector.AddResult(Result(0, 0, 3));
    collector.WriteAll();
    std::unique_ptr<CLineResult> read;
    // The object that wrote the block reads it again, so its written stream has to be finished
    // before the read. The 1 asks for one situation, yet the three stored ones must all come back.
    ASSERT_TRUE(collector.ReadIndexedResult(0, 0, read, 1, mNames->mDatFile));
    ASSERT_EQ(read->Meteo.size(), 3u);
    EXPECT_EQ(read->Meteo[2].Name, "met2");
}

TEST_F(ResultStreamTest, ForestRecordsAreCompact)
{
    Start("F");
    COutputResultsNdx index(1, 1);
    CDremoResultsBinTesk collector(*mFreqs, nullptr, nullptr, *mNames);
    collector.AttachIndex(index);
    collector.AddResult(Result(0, 0, 1));
    collector.WriteAll();
    std::unique_ptr<CLineResult> read;
    ASSERT_TRUE(collector.ReadIndexedResult(0, 0, read, 1, mNames->mDatFile));
    const RDremoResult& rec = read->Meteo.at(0).Results.at(0);
    // Of the five spectra only Ages and Afol are stored in a forest run; the others stay empty
    // after reading and are not filled with zeros.
    EXPECT_EQ(rec.Ages.size(), 2u);
    EXPECT_EQ(rec.Afol.size(), 2u);
    EXPECT_TRUE(rec.Adiv.empty());
    EXPECT_TRUE(rec.AgrBa.empty());
    // The record holds the compact flag, then nothing but the two arrays after the entry.
    const std::string bytes = ReadBytes(mNames->mDatFile);
    // Bytes 0 to 3 are the block count, so byte 4 is the first of the record. A full record has 0
    // there.
    EXPECT_EQ(bytes[4], 1);
}

TEST_F(ResultStreamTest, SplitAtTheLimit)
{
    Start("B");
    // The limit is smaller than a single block. The first block still goes whole into the first
    // file, and the next one starts a new file: the split falls between blocks, never inside one
    // here.
    mNames->mSplit->SplitLimit = 100;
    COutputResultsNdx index(2, 2);
    {
        CDremoResultsBinTesk first(*mFreqs, nullptr, nullptr, *mNames);
        first.AttachIndex(index);
        first.AddResult(Result(0, 0, 1));
        first.WriteAll();
    }
    const int64_t firstSize = static_cast<int64_t>(fs::file_size(Dat(0)));
    ASSERT_GT(firstSize, 100);
    {
        CDremoResultsBinTesk second(*mFreqs, nullptr, nullptr, *mNames);
        second.AttachIndex(index);
        second.AddResult(Result(1, 1, 1));
        second.WriteAll();
    }
    ASSERT_EQ(mNames->mSplit->Files.size(), 2u);
    EXPECT_EQ(mNames->mSplit->Files[1].FileName, Dat(1));
    EXPECT_TRUE(fs::exists(Dat(1)));
    EXPECT_EQ(mNames->mSplit->Files[1].StartOffset, firstSize);
    // Positions run on across the files. The record in the second file lies behind all bytes of
    // the first and the four bytes of its own block count, so its position says by itself which
    // file to open.
    EXPECT_EQ(index.Cell(1, 1), firstSize + 4);
    EXPECT_EQ(index.Cell(0, 0), 4);
    // Each position opens the file that holds it.
    CDremoResultsBinTesk reader(*mFreqs, nullptr, nullptr, *mNames);
    reader.AttachIndex(index);
    std::unique_ptr<CLineResult> read;
    // The file name does not count once there is a list of split files; the position in the index
    // selects the entry. Reading the second file first and then the first makes the reader change
    // files in both directions.
    ASSERT_TRUE(reader.ReadIndexedResult(1, 1, read, 1, "ignored"));
    EXPECT_EQ(read->SrcName, "Stand 1");
    ASSERT_TRUE(reader.ReadIndexedResult(0, 0, read, 1, "ignored"));
    EXPECT_EQ(read->SrcName, "Stand 0");
    // Reading a whole block from the stream position of the second file.
    int64_t position = firstSize;
    ALineResult list;
    ASSERT_TRUE(reader.OpenForReading("ignored", position, list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->RcvName, "E1");
    // The position is moved past the block just read, which here is the end of the second file,
    // counted over both files.
    EXPECT_EQ(position, static_cast<int64_t>(fs::file_size(Dat(0)) + fs::file_size(Dat(1))));
}

namespace {

// Every stored field of two weapon records, compared exactly: both come from the same bytes.
void ExpectSameRecord(const CLineResult& a, const CLineResult& b)
{
    // The casts are to references, so a result that is not a weapon result throws std::bad_cast
    // instead of being compared in part.
    const auto& x = dynamic_cast<const CLineResultTesk&>(a);
    const auto& y = dynamic_cast<const CLineResultTesk&>(b);
    EXPECT_EQ(x.SrcName, y.SrcName);
    EXPECT_EQ(x.SrcIndex, y.SrcIndex);
    EXPECT_EQ(x.RcvName, y.RcvName);
    EXPECT_EQ(x.RcvIndex, y.RcvIndex);
    EXPECT_EQ(x.OutOfRange, y.OutOfRange);
    EXPECT_EQ(x.Complete, y.Complete);
    EXPECT_EQ(x.mCosEmission, y.mCosEmission);
    EXPECT_EQ(x.mLesbb, y.mLesbb);
    EXPECT_EQ(x.mTrajectoryIndex, y.mTrajectoryIndex);
    EXPECT_EQ(x.mLateralValue3, y.mLateralValue3);
    EXPECT_EQ(x.mEventTime, y.mEventTime);
    EXPECT_EQ(x.mRockImpulse.Impulse, y.mRockImpulse.Impulse);
    EXPECT_EQ(x.mAlateral, y.mAlateral);
    // An ASSERT leaves only this helper, not the calling test. It is needed here because the loops
    // index both records with the same numbers.
    ASSERT_EQ(x.Meteo.size(), y.Meteo.size());
    for (std::size_t e = 0; e < x.Meteo.size(); ++e) {
        EXPECT_EQ(x.Meteo[e].Name, y.Meteo[e].Name);
        ASSERT_EQ(x.Meteo[e].Results.size(), y.Meteo[e].Results.size());
        for (std::size_t k = 0; k < x.Meteo[e].Results.size(); ++k) {
            const RDremoResult& u = x.Meteo[e].Results[k];
            const RDremoResult& v = y.Meteo[e].Results[k];
            EXPECT_EQ(u.Adiv, v.Adiv);
            EXPECT_EQ(u.Aatm, v.Aatm);
            EXPECT_EQ(u.AgrBa, v.AgrBa);
            EXPECT_EQ(u.Afol, v.Afol);
            EXPECT_EQ(u.Ages, v.Ages);
        }
    }
}

// True while this process holds a descriptor on `file`.
bool HeldOpen(const std::string& file)
{
    // The links under /proc/self/fd show the resolved path, so the name must be resolved as well
    // before comparing. The file has to exist, as canonical throws otherwise.
    const fs::path target = fs::canonical(file);
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        // A descriptor may be closed between listing it and reading its link. With the error code
        // such an entry is skipped and does not end the search with an exception.
        std::error_code error;
        const fs::path link = fs::read_symlink(entry.path(), error);
        if (!error && link == target) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST_F(ResultStreamTest, KeptOpenReaderReadsInAnyOrder)
{
    Start("M");
    // Two split files, so that reads also move between files.
    mNames->mSplit->SplitLimit = 2000;
    constexpr int cSources = 4;
    constexpr int cReceivers = 6;
    COutputResultsNdx index(cSources, cReceivers);
    for (int r = 0; r < cReceivers; ++r) {
        CDremoResultsBinTesk collector(*mFreqs, nullptr, nullptr, *mNames);
        collector.AttachIndex(index);
        for (int s = 0; s < cSources; ++s) {
            // Between one and three situations, depending on the pair, so the records differ in
            // length. A reader that went on from its last place instead of seeking to the position
            // would land in the wrong record.
            collector.AddResult(Result(s, r, 1 + (s + r) % 3));
        }
        collector.WriteAll();
    }
    // Without a second file the reads would never change files and the test would lose half its
    // purpose.
    ASSERT_GE(mNames->mSplit->Files.size(), 2u);
    std::vector<std::pair<int, int>> pairs;
    for (int s = 0; s < cSources; ++s) {
        for (int r = 0; r < cReceivers; ++r) {
            pairs.emplace_back(s, r);
        }
    }
    // Backwards, then a fixed shuffle, then every pair twice in a row.
    std::vector<std::pair<int, int>> order(pairs.rbegin(), pairs.rend());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Steps of 7 through the 24 pairs visit each once, because 7 and 24 have no common
        // divisor: 0, 7, 14, 21, 4 and so on.
        order.push_back(pairs[(i * 7) % pairs.size()]);
    }
    for (const auto& pair : pairs) {
        order.push_back(pair);
        order.push_back(pair);
    }
    // One reader lives through all 96 reads and keeps its file open. Each result is compared with
    // that of a new reader, which has no earlier position or file that could affect it.
    CDremoResultsBinTesk kept(*mFreqs, nullptr, nullptr, *mNames);
    kept.AttachIndex(index);
    for (const auto& [s, r] : order) {
        SCOPED_TRACE(std::to_string(s) + "/" + std::to_string(r));
        std::unique_ptr<CLineResult> viaKept;
        ASSERT_TRUE(kept.ReadIndexedResult(s, r, viaKept, 1, mNames->mDatFile));
        CDremoResultsBinTesk fresh(*mFreqs, nullptr, nullptr, *mNames);
        fresh.AttachIndex(index);
        std::unique_ptr<CLineResult> viaFresh;
        ASSERT_TRUE(fresh.ReadIndexedResult(s, r, viaFresh, 1, mNames->mDatFile));
        ExpectSameRecord(*viaKept, *viaFresh);
        EXPECT_EQ(viaKept->SrcName, "Stand " + std::to_string(s));
        EXPECT_EQ(viaKept->Meteo.size(), static_cast<std::size_t>(1 + (s + r) % 3));
    }
    // The reader holds its file until it is closed.
    const std::string last = mNames->mSplit->Files.back().FileName;
    // Current is the entry of the split list that was read last, so this is the file the reader
    // must still hold.
    EXPECT_TRUE(HeldOpen(mNames->mSplit->Files[mNames->mSplit->Current].FileName));
    kept.Writer().CloseFile();
    EXPECT_FALSE(HeldOpen(last));
    EXPECT_FALSE(HeldOpen(mNames->mSplit->Files.front().FileName));
}

TEST_F(ResultStreamTest, RewrittenFileIsReadAnew)
{
    Start("B");
    COutputResultsNdx index(2, 1);
    CDremoResultsBinTesk collector(*mFreqs, nullptr, nullptr, *mNames);
    collector.AttachIndex(index);
    collector.AddResult(Result(0, 0, 1));
    collector.WriteAll();
    CDremoResultsBinTesk reader(*mFreqs, nullptr, nullptr, *mNames);
    reader.AttachIndex(index);
    std::unique_ptr<CLineResult> read;
    ASSERT_TRUE(reader.ReadIndexedResult(0, 0, read, 1, mNames->mDatFile));
    EXPECT_EQ(read->SrcName, "Stand 0");

    // The same bytes with another source name of the same length, written over the file
    // through another handle while the reader holds it open.
    std::string bytes = ReadBytes(mNames->mDatFile);
    // The name is changed in place and the length stays the same, so the positions in the index
    // remain valid. The digit is the seventh character, hence the offset of 6.
    const std::size_t at = bytes.find("Stand 0");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 6] = '7';
    ASSERT_TRUE(test_support::WriteBytes(mNames->mDatFile, bytes));
    // A rewrite within the file system's clock tick keeps the time: make it a later one.
    fs::last_write_time(mNames->mDatFile,
                        fs::last_write_time(mNames->mDatFile) + std::chrono::seconds(2));
    ASSERT_TRUE(reader.ReadIndexedResult(0, 0, read, 1, mNames->mDatFile));
    EXPECT_EQ(read->SrcName, "Stand 7");

    // Appending through the reading object itself closes what it held.
    reader.AddResult(Result(1, 0, 1));
    reader.WriteAll();
    ASSERT_TRUE(reader.ReadIndexedResult(1, 0, read, 1, mNames->mDatFile));
    EXPECT_EQ(read->SrcName, "Stand 1");
    // The earlier block must be the rewritten one: appending adds behind it and neither restores
    // nor replaces what stood there.
    ASSERT_TRUE(reader.ReadIndexedResult(0, 0, read, 1, mNames->mDatFile));
    EXPECT_EQ(read->SrcName, "Stand 7");
}

TEST_F(ResultStreamTest, SplitWriterOnlyAppends)
{
    Start("B");
    COutputResultsBinSplit writer(*mFreqs, nullptr, false, *mNames);
    ALineResult list;
    // Writing a whole list would mean starting the file anew, which this writer refuses with a
    // range error. Blocks get into split files through the collector, which appends them.
    EXPECT_THROW(writer.WriteAll(list), ERangeError);
}

TEST_F(ResultStreamTest, FailuresAreReported)
{
    Start("B");
    // The split list goes before the file name when there are entries, so it is emptied together
    // with the change of name. Otherwise the folder that does not exist would not be tried.
    mNames->mSplit->Files.clear();
    mNames->mDatFile = mLog.File("gone/siteBasis.dat");
    COutputResultsNdx index(1, 1);
    CDremoResultsBinTesk collector(*mFreqs, nullptr, nullptr, *mNames);
    collector.AttachIndex(index);
    collector.AddResult(Result(0, 0, 1));
    try {
        collector.WriteAll();
        ADD_FAILURE() << "no exception";
    } catch (const EInOutError& error) {
        EXPECT_NE(std::string(error.what()).find("gone/siteBasis.dat"), std::string::npos);
    }
    // The results are gone after a failed write as well, so the exception is the only notice of
    // the loss. The index must not point at a record that was never written, so its cell stays at
    // -1.
    EXPECT_TRUE(collector.Results().empty());
    EXPECT_EQ(index.Cell(0, 0), -1);
}

// The run adds to its binary results source group after source group and reads them again,
// with their index, by their names: another file moved under a name meanwhile (a copy of the
// same bytes, as another user can put there in a folder others may write), or the file gone,
// is neither added to nor read, and the failure names the file and the cause. Left alone, the
// files are added to and read.
TEST_F(ResultStreamTest, AFileMovedUnderTheNameOfWhatTheRunWroteIsNeitherAddedToNorRead)
{
    // Makes a file with the same bytes and renames it over the old one. Name, size and content are
    // then the same, and only the identity of the file differs, so comparing contents would not
    // notice the swap.
    const auto copyOver = [](const std::string& file) {
        const std::string copy = file + ".Kopie";
        return test_support::WriteBytes(copy, ReadBytes(file)) && rename(copy.c_str(), file.c_str()) == 0;
    };
    const struct {
        const char* name;
        std::function<bool(const std::string&)> swap; // null: nothing done
        // Tells which of the two files is swapped, and with it which action has to fail: reading
        // the index, or adding to and reading the results.
        bool toIndex;
    } rows[] = {
        {"nothing done", nullptr, false},
        {"the results replaced by a copy", copyOver, false},
        {"the results removed", [](const std::string& file) { return unlink(file.c_str()) == 0; }, false},
        {"the index replaced by a copy", copyOver, true},
    };
    // The message is in a single-byte encoding, so the umlauts are written as bytes. Each escape
    // ends by itself, since neither the h nor the s behind it is a hexadecimal digit.
    const std::string lost = "das Verzeichnis oder die darin geschriebene Zwischendatei wurde w\xE4hrend des "
                             "Laufs verschoben, ersetzt oder gel\xF6scht";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Start("B");
        const std::string indexFile = mLog.File("siteBasis.ndx");
        // Each row is a run of its own: what an earlier row's run wrote is gone.
        for (const std::string& file : {mNames->mDatFile, indexFile}) {
            fs::remove(file);
            // Removing the file is not enough: what the run remembers about it would make the next
            // row's new file look like a foreign one.
            ForgetIntermediate(file);
        }
        COutputResultsNdx index(2, 1);
        {
            CDremoResultsBinTesk collector(*mFreqs, nullptr, nullptr, *mNames);
            collector.AttachIndex(index);
            collector.AddResult(Result(0, 0, 1));
            collector.WriteAll();
        }
        index.WriteFile(indexFile);
        const std::string swapped = row.toIndex ? indexFile : mNames->mDatFile;
        if (row.swap) {
            ASSERT_TRUE(row.swap(swapped));
        }
        // Returns the text of an EInOutError, or an empty string when the action went through. Any
        // other exception leaves the lambda and fails the test.
        const auto failure = [&](const std::function<void()>& act) -> std::string {
            try {
                act();
            } catch (const EInOutError& error) {
                return error.what();
            }
            return {};
        };
        // Adding comes before the reads. With the results file removed, it must fail and not
        // quietly begin a new file, which would lose the first block.
        const std::string added = failure([&] {
            CDremoResultsBinTesk collector(*mFreqs, nullptr, nullptr, *mNames);
            collector.AttachIndex(index);
            collector.AddResult(Result(1, 0, 1));
            collector.WriteAll();
        });
        COutputResultsNdx reread(2, 1);
        std::unique_ptr<CLineResult> read;
        const std::string indexRead = failure([&] { EXPECT_TRUE(reread.ReadFile(indexFile)); });
        const std::string resultRead = failure([&] {
            CDremoResultsBinTesk reader(*mFreqs, nullptr, nullptr, *mNames);
            // The index in memory is used here, not the one in the file, so this read depends on
            // the results file alone and is not disturbed by a swapped index.
            reader.AttachIndex(index);
            EXPECT_TRUE(reader.ReadIndexedResult(0, 0, read, 1, mNames->mDatFile));
        });
        if (!row.swap) {
            EXPECT_EQ(added + indexRead + resultRead, "");
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->SrcName, "Stand 0");
            continue;
        }
        const std::string named = swapped + " (" + lost + ")";
        // For a swapped index only its reading is checked; adding does not touch the index file.
        // For swapped results the whole text must match, with the action that failed: Write for
        // adding, Read for reading.
        EXPECT_EQ(row.toIndex ? indexRead : added, FileFailureText(row.toIndex ? FileAction::Read : FileAction::Write,
                                                                    swapped, platform::kTemporaryLostError));
        if (!row.toIndex) {
            EXPECT_EQ(resultRead, FileFailureText(FileAction::Read, swapped, platform::kTemporaryLostError));
        }
        EXPECT_NE((row.toIndex ? indexRead : resultRead).find(named), std::string::npos);
    }
}

// A result is written into an output folder that other users may write: a pipe under its
// name neither holds the run nor takes the result, and another user's link on the way to it
// (the results folder made a link to a private folder) is not followed. The failure names
// the pipe, or the link, with its cause; what stands there stays as it was. The writers run
// in a child that the bound ends should one wait; the child leaves the failure in a file.
TEST_F(ResultStreamTest, AResultGoesNeitherIntoAPipeNorThroughAnotherUsersLink)
{
    // Only root can give a link to another owner, so the test is skipped for everyone else, the
    // rows with the pipe included.
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "a link of another user needs root";
    }
    const passwd* nobody = getpwnam("nobody");
    // Falls back to 65534 where the system has no entry for that user. Any owner other than the
    // one running the test would do.
    const uid_t otherUser = nobody != nullptr ? nobody->pw_uid : 65534;
    enum class Writer { Weapons, Plain, Index };
    struct Row {
        const char* name;
        Writer writer;
        bool foreignLink; // else a pipe at the file's name
    };
    const Row rows[] = {
        {"pipe, weapon results (added to)", Writer::Weapons, false},
        {"pipe, plain results (made anew)", Writer::Plain, false},
        {"link, weapon results", Writer::Weapons, true},
        {"link, plain results", Writer::Plain, true},
        {"link, index", Writer::Index, true},
    };
    Start("B");
    int place = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row gets a numbered folder of its own, so no pipe or link is left over from the
        // row before.
        const std::string root = mLog.Folder() + "shared" + std::to_string(++place) + "/";
        fs::create_directories(root + "Ausgabe");
        fs::permissions(root + "Ausgabe", fs::perms::all);
        const std::string results = root + "Ausgabe/Resultate";
        const std::string leaf = row.writer == Writer::Index ? "siteBasis.ndx" : "siteBasis.dat";
        const std::string file = results + "/" + leaf;
        const std::string privateFile = root + "Privat/" + leaf;
        std::string expected;
        if (row.foreignLink) {
            mLog.Write("shared" + std::to_string(place) + "/Privat/" + leaf, "root's own bytes");
            fs::permissions(root + "Privat", fs::perms::owner_all);
            fs::create_directory_symlink(root + "Privat", results);
            // lchown changes the owner of the link itself, where chown would follow it to the
            // private folder. A group of -1 leaves the group as it is.
            ASSERT_EQ(lchown(results.c_str(), otherUser, static_cast<gid_t>(-1)), 0);
            // The failure names the link in the middle of the path, not the file behind it,
            // because the link is what was refused. With the pipe it is the file itself.
            expected = msgWriteErr.Text() + results + " (" + msgFileFailForeignLink.Text() + ")";
        } else {
            fs::create_directories(results);
            ASSERT_EQ(mkfifo(file.c_str(), 0666), 0);
            expected = msgWriteErr.Text() + file + " (" + msgFileFailPipe.Text() + ")";
        }
        const std::string failureFile = mLog.Folder() + "failure" + std::to_string(place) + ".txt";
        mNames->mSplit->Files.clear();
        mNames->mDatFile = file;
        // The child has its own copy of the memory, so neither the text nor a failed expectation
        // inside it would reach this process. The text therefore goes through a file, and the exit
        // code says whether that file could be written.
        const test_support::RBoundedRun run = test_support::RunRoutineBounded([&] {
            std::string failure = "no failure";
            try {
                if (row.writer == Writer::Index) {
                    COutputResultsNdx(1, 1).WriteFile(file);
                } else if (row.writer == Writer::Plain) {
                    COutputResultsBin writer(*mFreqs, nullptr, false, *mNames);
                    ALineResult list;
                    // An empty list is enough: the file has to be opened even with no results to
                    // write, and the opening is what must fail.
                    writer.WriteAll(list);
                } else {
                    CDremoResultsBinTesk collector(*mFreqs, nullptr, nullptr, *mNames);
                    collector.AddResult(Result(0, 0, 1));
                    collector.WriteAll();
                }
            } catch (const EInOutError& error) {
                failure = error.what();
            }
            return test_support::WriteBytes(failureFile, failure) ? 0 : 1;
        });
        ASSERT_TRUE(run.Started);
        EXPECT_FALSE(run.Waited) << "the writer waited on the pipe";
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_EQ(ReadBytes(failureFile), expected);
        if (row.foreignLink) {
            EXPECT_EQ(ReadBytes(privateFile), "root's own bytes");
            // The one entry is the file put there before. A second would mean that a temporary had
            // been made behind the link, even if the file itself was left alone.
            EXPECT_EQ(std::distance(fs::directory_iterator(root + "Privat"), fs::directory_iterator()), 1);
            EXPECT_TRUE(fs::is_symlink(results));
        } else {
            EXPECT_TRUE(fs::is_fifo(file)) << "the pipe stays";
        }
    }
}

TEST_F(ResultStreamTest, ResultOutsideTheIndexIsARangeError)
{
    Start("B");
    COutputResultsNdx index(1, 1);
    CDremoResultsBinTesk collector(*mFreqs, nullptr, nullptr, *mNames);
    collector.AttachIndex(index);
    // The index has one receiver, number 0, and this result belongs to number 1. Its position
    // could not be recorded, so the write fails and does not leave a record that nobody can find.
    collector.AddResult(Result(0, 1, 1));
    EXPECT_THROW(collector.WriteAll(), ERangeError);
}

TEST_F(ResultStreamTest, EmptyBlockHasCountZero)
{
    Start("B");
    CDremoResultsBinTesk collector(*mFreqs, nullptr, nullptr, *mNames);
    // A flush without results still writes a block, so a reader finds a valid count of 0 and not
    // an empty file.
    collector.WriteAll();
    Bytes zero;
    zero.I32(0);
    EXPECT_EQ(ReadBytes(mNames->mDatFile), zero.data);
}

TEST_F(ResultStreamTest, ValueLinesAndRawArrays)
{
    Start("B");
    COutputResultsBin writer(*mFreqs, nullptr, false, *mNames);
    ASSERT_TRUE(writer.OpenFile());
    writer.WriteValueLine({1.5, -2.25});
    writer.WriteRawArray({0.5F, 3.0F, -1.0F});
    // Opening for reading closes the written stream first.
    ASSERT_TRUE(writer.OpenAt(mNames->mDatFile, 0));
    Bytes expected;
    expected.I32(2);
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // 1.5 is 0x3FF8 and -2.25 is 0xC002 in the two highest bytes, stored last.
    expected.data += std::string("\x00\x00\x00\x00\x00\x00\xF8\x3F", 8);
    expected.data += std::string("\x00\x00\x00\x00\x00\x00\x02\xC0", 8);
    // Raw arrays are also led by a count, but hold plain 4-byte floats: no codes, no clamping and
    // no runs.
    expected.I32(3);
    expected.F32(0.5F);
    expected.F32(3.0F);
    expected.F32(-1.0F);
    EXPECT_EQ(ReadBytes(mNames->mDatFile), expected.data);
    AReal reals;
    Asingle singles;
    ASSERT_TRUE(writer.ReadRealArray(reals));
    EXPECT_EQ(reals, (AReal{1.5, -2.25}));
    ASSERT_TRUE(writer.ReadRawArray(singles));
    EXPECT_EQ(singles, (Asingle{0.5F, 3.0F, -1.0F}));
    EXPECT_FALSE(writer.ReadRawArray(singles));   // the end of the file
}

TEST_F(ResultStreamTest, TextWriterIntoAMissingFolderIsAnError)
{
    Start("B");
    mLog.Write("proj/param.txt", "FileNameNumbers 0\r\nOutputDbPrecision 1\r\nMaxDistance 100\r\n"
                                 "OutSuppressDb -1\r\nOutSuppressBelow -1000\r\n");
    bool anyRead = false;
    // The text writer gets its settings from this file, written into the scratch folder just
    // above. The folder named for the result file is never created, which is the failure wanted
    // here.
    mNames->mValues = std::make_unique<CFileValues>(mProj + "param.txt", anyRead);
    mNames->mResultFile = mLog.File("gone/siteBasis.res");
    COutputResults detail(*mFreqs, nullptr, true, *mNames, nullptr);
    ALineResult list;
    EXPECT_THROW(detail.WriteAll(list), EInOutError);
}

TEST(ExpectedBinarySize, TenSourcesHundredReceiversThreeSituations)
{
    // Both start as true, so the first call has to clear them and cannot pass by leaving them
    // alone; the second call then has to set them again.
    bool overLarge = true, overLargeRaw = true;
    // 10 sources by 100 receivers make 1000 pairs, so the expected size comes to 1645 bytes per
    // pair with three situations.
    EXPECT_EQ(ExpectedBinarySize(10, 100, 3, overLarge, overLargeRaw), 1645000);
    EXPECT_FALSE(overLarge);
    EXPECT_FALSE(overLargeRaw);
    ExpectedBinarySize(1000, 10000, 1, overLarge, overLargeRaw);
    EXPECT_TRUE(overLargeRaw);
    EXPECT_TRUE(overLarge);
}

TEST(LineResultTesk, InitialisationAndCopy)
{
    CLineResultTesk result;
    result.MiniumInit(2);
    // The initial values are mostly numbers no real result would have, so a field that was never
    // calculated can be told from one that was.
    EXPECT_EQ(result.mCosEmission, 1.0F);
    EXPECT_EQ(result.mCharFreq, -6666.0F);
    EXPECT_EQ(result.mEventTime, -7777.0F);
    EXPECT_EQ(result.mForestImpulse.Index, -1111);
    EXPECT_EQ(result.mTrajectoryIndex, -1);
    EXPECT_EQ(result.Meteo.size(), 2u);
    // From here on fields are given values other than the initial ones, so that the copy shows
    // which it takes over and which it resets.
    result.mTrajectoryIndex = 7;
    result.mLesbb = 101.0F;
    result.Flag = true;
    result.mLateralValue1 = 4.0F;
    result.mRockImpulse = RImpulse{{2.0F}, 1};
    result.Levels4.push_back(RlevelResult{"x", {1.0}});
    const auto copy = result.CopyLineResult();
    auto* tesk = dynamic_cast<CLineResultTesk*>(copy.get());
    ASSERT_NE(tesk, nullptr);
    // The copy is not a full one. The level, the rock impulse with its index and the situations
    // are taken over, while the trajectory index, the flag, the lateral value and Levels4 start
    // afresh.
    EXPECT_EQ(tesk->mTrajectoryIndex, -1);
    EXPECT_EQ(tesk->mLesbb, 101.0F);
    EXPECT_FALSE(tesk->Flag);
    EXPECT_EQ(tesk->mLateralValue1, 0.0F);
    EXPECT_EQ(tesk->mRockImpulse.Index, 1);
    EXPECT_TRUE(tesk->Levels4.empty());
    EXPECT_EQ(tesk->Meteo.size(), 2u);
}

} // namespace
