// Tests of the internal-data file: its name, a row block byte for byte, the situation line,
// the frequency header, and blocks of two threads that never interleave.
#include "kernel/common/InternalData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "base/Exceptions.h"
#include "foundation/ThreadMachine.h"
#include "kernel/common/tests/RunNamesFixture.h"

namespace {

using test_support::ReadBytes;

// Supplies one record and one set of row values shared by the tests, so that the expected text of
// the byte-for-byte test can be traced back to the numbers set here.
class InternalDataTest : public kernel_test::RunNamesTest {
protected:
    // Starts from the empty result, so spectra not filled here come out as a label without
    // numbers. 50.125 is exact in binary and therefore a true tie when rounded to two decimals.
    static RDremoResult Record()
    {
        RDremoResult r = MakeEmptyDremoResult();
        r.L1m = {100.0, 98.5};
        r.Adiv = {48.0, 48.0};
        r.Ages = {50.125, 51.0};
        r.PropagationTime = 0.2964;
        return r;
    }
    // ModeIndex keeps its default, which the table prints as METEO. Kind 3 is printed with an
    // empty type, and the shadow flag puts a sentence in place of numbers in the AfolMeteo line.
    static RInternalRowValues<Asingle> Values()
    {
        RInternalRowValues<Asingle> v;
        v.EventKind = 3;
        v.Alateral = {-1.5F, 0.0F};
        v.TrajectoryIndex = 12;
        v.CharFreq = 640.0F;
        v.Lesbb = 131.25F;
        v.EmissionAngle = 0.0F;
        v.Shadow = true;
        return v;
    }
};

TEST_F(InternalDataTest, RowBlockByteForByte)
{
    Start("M");
    const std::string file = InternalFileName(*mNames);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.substr(file.size() - 4), ".wli");
    WriteInternalRow(*mNames, Values(), Record(), "E7", "Stand 2", "2. AfterCalcWlaResult");
    // Labels are padded to 15 characters in the head and 18 in the body, followed by a tab. Ages
    // 50.125 must appear as 50.13, so ties are rounded away from zero and not to the even digit;
    // the trajectory index is printed with two decimals like the other values.
    const std::string expected =
        std::string(30, '-') + "\r\n2. AfterCalcWlaResult\r\n" + std::string(40, '-') + "\r\n"
        "Modus          \tMETEO\r\n"
        "Typ            \t\r\n" +
        std::string(40, '-') + "\r\n"
        "Quelle            \tStand 2\r\n"
        "Empf\xE4nger         \tE7\r\n"
        "L1m               \t100.00\t98.50\r\n"
        "Dc                \r\n"
        "Adiv              \t48.00\t48.00\r\n"
        "Aatm              \r\n"
        "AatmMeteo         \r\n"
        "AgrBa             \r\n"
        "Alateral          \t-1.50\t0.00\r\n"
        "Abottom           \r\n"
        "Atransm           \r\n"
        "AgrBaMeteo        \r\n"
        "Afol              \r\n"
        "AfolMeteo         \tSchallschattensituation: Afol wurde kopiert.\r\n"
        "Ages              \t50.13\t51.00\r\n"
        "AgesMeteo         \r\n"
        "Abuild            \r\n"
        "PropagationTime   \t0.30\r\n"
        "Emissionswinkel   \t0.00\r\n"
        "Lesbb             \t131.25\r\n"
        "Charakt. Frequ.   \t640.00\r\n"
        "Bahnindex GKP.    \t12.00\r\n";
    EXPECT_EQ(ReadBytes(file), expected);
}

TEST_F(InternalDataTest, SituationLineAndNamesOfTheRecord)
{
    Start("B");
    RDremoResultMeteo entry{"wind_sw.txt", {Record()}};
    // A source name in the record wins over the one passed as argument, so the text must show
    // Q-rec and not Stand 2. The receiver E7 still comes from the argument.
    entry.Results[0].SrcName = "Q-rec";
    auto values = Values();
    values.ModeIndex = 2;
    values.EventKind = 1;
    WriteInternalRowMeteo(*mNames, values, entry, "E7", "Stand 2", "3. ProcessAndAppendResults");
    const std::string text = ReadBytes(InternalFileName(*mNames));
    EXPECT_NE(text.find("Modus          \tFOREST\r\nTyp            \tGeschossknall\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("Meteodatei        \twind_sw.txt\r\nQuelle            \tQ-rec\r\n"
                        "Empf\xE4nger         \tE7\r\n"),
              std::string::npos);
    // A mode index without a name leaves out the Modus line. The second block is appended to the
    // same file, so the search starts at the old length; from the start it would find the first
    // block's line.
    auto outside = Values();
    outside.ModeIndex = 7;
    WriteInternalRow(*mNames, outside, Record(), "E", "Q", "T");
    EXPECT_EQ(ReadBytes(InternalFileName(*mNames)).find("Modus", text.size()), std::string::npos);
}

TEST_F(InternalDataTest, FrequencyHeader)
{
    Start("B");
    ASSERT_TRUE(WriteInternalHeader(*mNames, *mFreqs));
    const std::string text = ReadBytes(InternalFileName(*mNames));
    // Searching backwards from position 0 can match only at 0, so this checks that the file begins
    // with the header.
    EXPECT_EQ(text.rfind("Normfrequenzen    \t", 0), 0u);
    EXPECT_NE(text.find("\r\nEffektive Frequ.  \t"), std::string::npos);
}

TEST_F(InternalDataTest, MissingFolderIsAnError)
{
    Start("B");
    // The internal file's name follows from the result file's name, so moving that into a folder
    // that does not exist makes the write fail.
    mNames->mWlrFile = mLog.File("gone/site.wlr");
    EXPECT_THROW(WriteInternalRow(*mNames, Values(), Record(), "E", "Q", "T"), EInOutError);
}

TEST_F(InternalDataTest, TwoThreadsWriteWholeBlocks)
{
    Start("B");
    // Threading is switched on before the writers start and off again after both have been joined,
    // because these globals outlast the test.
    gThreadsOn = true;
    gThreads = std::make_unique<CThreads>(2);
    const auto writer = [this](const std::string& source) {
        for (int i = 0; i < 50; ++i) {
            WriteInternalRow(*mNames, Values(), Record(), "E", source, "T");
        }
    };
    std::thread a(writer, "A");
    std::thread b(writer, "B");
    a.join();
    b.join();
    gThreads.reset();
    gThreadsOn = false;
    const std::string text = ReadBytes(InternalFileName(*mNames));
    // Every block begins with its rule and carries its own source right after its head.
    const std::string head = std::string(30, '-') + "\r\nT\r\n";
    std::size_t blocks = 0;
    // Blocks are cut from one head to the next, and the last one runs to the end of the file. The
    // 40-dash rules also contain 30 dashes, but no line holding just T follows them, so they are
    // not taken for a head.
    for (std::size_t at = text.find(head); at != std::string::npos;
         at = text.find(head, at + 1)) {
        const std::size_t next = text.find(head, at + 1);
        const std::string block = text.substr(at, next == std::string::npos ? std::string::npos
                                                                            : next - at);
        // The same position from the front and from the back means the source line is not there
        // twice; the closing Bahnindex line below shows that the block was written to its end.
        EXPECT_EQ(block.find("Quelle"), block.rfind("Quelle"));
        EXPECT_NE(block.find("Bahnindex GKP.    \t12.00\r\n"), std::string::npos);
        ++blocks;
    }
    // Two threads with 50 blocks each; a lost or torn head would lower the count.
    EXPECT_EQ(blocks, 100u);
}

} // namespace
