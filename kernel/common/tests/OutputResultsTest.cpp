// Tests of the text result tables: the detail table, the summary tables with their captions
// and values, the number format, relevance marking against energies worked out here, the
// relevance flags and the general collector that drives them.
#include "kernel/common/OutputResults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "acoustics/sited/Inputssource.h"
#include "base/Exceptions.h"
#include "foundation/Globals.h"
#include "kernel/common/DremoResults.h"
#include "kernel/common/ProgressCounter.h"
#include "kernel/common/tests/RunNamesFixture.h"

namespace {

using test_support::ReadBytes;

// Cuts at each separator and drops it, so the result has at least one part, even for an empty
// text. A text that ends in the separator gives an empty last part: "a\r\n" split at '\n' gives
// "a\r" and "". The tests count on that extra part, and on the '\r' staying, when they compare
// line counts and rows.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        // On the last part `at` is npos, so the count is far too large; substr cuts it back to the
        // rest of the text.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Each test calls StartWith first and only then builds its table, because the tables take the
// frequencies and names that are used through mFreqs and mNames.
class OutputResultsTest : public kernel_test::RunNamesTest {
protected:
    // `params` is appended as it stands to the common parameters, so it must consist of whole
    // lines that end with CR LF. The file is written before Start is called.
    void StartWith(const std::string& modes, const std::string& params)
    {
        mLog.Write("proj/param.txt",
                   "FileNameNumbers 0\r\nAatmMilliBar 1013.25\r\nAatmGradCelsius 20\r\n"
                   "AatmHumidityPercent 70\r\nOutputDbPrecision 2\r\nMaxDistance 3000\r\n"
                   "OutSuppressBelow -1000\r\nSimpleMeteo 0\r\nInpMeteoSuppress 0\r\n" +
                       params);
        Start(modes);
    }
    // Builds a complete, in-range record for source index s, named "Q" plus that index, so that a
    // test changes only the property it is about. The receiver index is 0 whatever `rcv` says, and
    // levels are left to the tests that need them. The caller owns the record until it moves it
    // into a list or a collector.
    static std::unique_ptr<CLineResult> Result(int32_t s, const std::string& rcv)
    {
        auto r = std::make_unique<CLineResult>();
        r->MiniumInit(1);
        r->SrcName = "Q" + std::to_string(s);
        r->RcvName = rcv;
        r->SrcIndex = s;
        r->RcvIndex = 0;
        r->OutOfRange = false;
        r->Complete = true;
        return r;
    }
};

TEST_F(OutputResultsTest, BeyondDistanceIsOneLine)
{
    StartWith("B", "OutSuppressDb -1\r\n");
    COutputResults detail(*mFreqs, nullptr, false, *mNames, nullptr);
    ALineResult list;
    list.push_back(Result(1, "E1"));
    list.back()->OutOfRange = true;
    detail.WriteAll(list);
    // The whole file is compared, so this also proves that no table follows the line. The 3000 is
    // the MaxDistance that StartWith writes.
    EXPECT_EQ(ReadBytes(mNames->mResultFile),
              "[Niveau-]Quelle-Empf\xE4nger: Q1_E1\tOhne Resultat, Distanz > 3000 m.\r\n");
}

TEST_F(OutputResultsTest, DetailTableOfOneRecord)
{
    StartWith("M", "OutSuppressDb -1\r\n");
    COutputResults detail(*mFreqs, nullptr, false, *mNames, nullptr);
    ALineResult list;
    list.push_back(Result(1, "E1"));
    RDremoResult& r = list.back()->Meteo[0].Results[0];
    // Two bands, chosen so that the differences have both signs: 12.5 - 10 = 2.50 and 19 - 20 =
    // -1.00.
    r.Ages = {10.0, 20.0};
    r.AgesMeteo = {12.5, 19.0};
    list.back()->Meteo[0].Name = "wind";
    list.back()->Complete = false;
    detail.WriteAll(list);
    const std::string text = ReadBytes(mNames->mResultFile);
    EXPECT_NE(text.find("[Niveau-]Quelle-Empf\xE4nger: Q1_E1\twind\tEinige Quellenpunkte"),
              std::string::npos);
    EXPECT_NE(text.find("Ages  meteo - Ages\t   2.50\t  -1.00\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n        \t  25 Hz"), std::string::npos);
    // One meteo value now stands against two plain ones, and the difference row cannot be formed.
    // The reference `r` is still good here because the list keeps its record through the first
    // WriteAll.
    r.AgesMeteo = {1.0};
    EXPECT_THROW(detail.WriteAll(list), EMathError);
}

TEST_F(OutputResultsTest, NumberFormat)
{
    StartWith("B", "OutSuppressDb -1\r\n");
    const COutputResults detail(*mFreqs, nullptr, false, *mNames, nullptr);
    // Values below the range are shown as -500.00. The results here are seven characters wide,
    // which keeps the columns aligned, and NaN is padded to the same width.
    EXPECT_EQ(detail.FormatValue(-600.0), "-500.00");
    EXPECT_EQ(detail.FormatValue(std::nan("")), "    NaN");
    // The double nearest to 1.005 lies slightly below it, so plain rounding to two decimals would
    // give 1.00. The expected 1.01 pins down that the format rounds such a value up.
    EXPECT_EQ(detail.FormatValue(1.005), "   1.01");
}

TEST_F(OutputResultsTest, BasicTableWithFiveLevels)
{
    StartWith("B", "OutSuppressDb -1\r\n");
    COutputBASIC table(*mFreqs, nullptr, false, *mNames, nullptr);
    ALineResult list;
    list.push_back(Result(0, "E1"));
    list.back()->Levels.clear();
    for (int level = 0; level < 5; ++level) {
        // Level n holds 1.0 + n in all of its 20 bands, so a value in the row tells which level it
        // came from.
        list.back()->Levels.push_back(RlevelResult{"L", AReal(20, 1.0 + level)});
    }
    list.push_back(Result(1, "E2"));
    list.back()->Flag = true;   // too weak: left out
    table.WriteAll(list);
    const auto lines = Split(ReadBytes(mNames->mBasicTxtFile), '\n');
    ASSERT_GE(lines.size(), 2u);
    const auto captions = Split(lines[0], '\t');
    EXPECT_EQ(captions[0], "OBJECTID");
    EXPECT_EQ(captions[5], "D00_0025");
    EXPECT_NE(lines[0].find("\tD05_0063"), std::string::npos);
    EXPECT_NE(lines[0].find("\tD40_"), std::string::npos);
    // Takes off the '\r' that Split leaves at the line's end; otherwise the last field would not
    // equal "   5.00".
    const auto row = Split(lines[1].substr(0, lines[1].size() - 1), '\t');
    // Five key columns and 5 x 20 values make 105. The last index is 5 + 4 x 20 + 19 = 104, the
    // last band of the fifth level. This has to be an ASSERT because the checks below index up to
    // that column.
    ASSERT_EQ(row.size(), 105u);
    EXPECT_EQ(row[0], "Q0_E1");
    EXPECT_EQ(row[1], "");
    EXPECT_EQ(row[3], "E1");
    EXPECT_EQ(row[4], "Q0");
    EXPECT_EQ(row[104], "   5.00");
    EXPECT_EQ(lines.size(), 3u);   // two lines and the end
}

TEST_F(OutputResultsTest, UnknownLevelCountIsWarnedInTheCaptionLine)
{
    StartWith("B", "OutSuppressDb -1\r\n");
    COutputBASIC table(*mFreqs, nullptr, false, *mNames, nullptr);
    ALineResult list;
    list.push_back(Result(0, "E1"));
    list.back()->Levels.assign(3, RlevelResult{"L", {1.0}});
    table.WriteAll(list);
    const std::string text = ReadBytes(mNames->mBasicTxtFile);
    // Position 0 means that the file begins with this line: the five key captions stay and the
    // warning takes the place of the value captions.
    EXPECT_EQ(text.find("OBJECTID\tOIDDS\tID_BER\tID_PUNKT\tID_QUELLE\tWARN: Anzahl "
                        "Quellenebenen = 3 statt 5, 2 oder 1.\r\n"),
              0u);
    EXPECT_EQ(gWarnCountRemaining.load(), 1);
}

TEST_F(OutputResultsTest, MeteoTableHoldsDifferences)
{
    StartWith("M", "OutSuppressDb -1\r\n");
    COutputMETEO table(*mFreqs, nullptr, false, *mNames, nullptr);
    ALineResult list;
    list.push_back(Result(0, "E1"));
    list.back()->Levels = {RlevelResult{"L", {10.0, 20.0}}};
    // The three lists are each written as differences to the plain levels 10 and 20: 11 - 10 and
    // 21 - 20 give 1.00 and 1.00, 9 - 10 and 19.5 - 20 give -1.00 and -0.50, 10 - 10 and 22 - 20
    // give 0.00 and 2.00. All need the same number of bands as the plain levels.
    list.back()->LevelsMeteo = {RlevelResultMeteo{"L", {11.0, 21.0}, {9.0, 19.5}, {10.0, 22.0}}};
    table.WriteAll(list);
    const auto lines = Split(ReadBytes(mNames->mMeteoTxtFile), '\n');
    EXPECT_NE(lines[0].find("\tDT0025"), std::string::npos);
    EXPECT_NE(lines[0].find("\tDN0025"), std::string::npos);
    EXPECT_EQ(lines[1], "Q0_E1\t\t\tE1\tQ0\t   1.00\t   1.00\t  -1.00\t  -0.50\t   0.00\t   2.00\r");
}

TEST_F(OutputResultsTest, RelevanceMarkingAgainstEnergies)
{
    StartWith("B", "OutSuppressDb 3\r\n");
    CSourceInputs inputs(*mFreqs);
    inputs.MarkRelevance = true;
    const double levels[] = {100.0, 90.0, 60.0};
    for (int s = 0; s < 3; ++s) {
        RSourceInput source;
        // Only the second source gets the extra 10 dB; without it that source would lie 10 dB
        // under the strongest and be marked weak like the third.
        source.K2 = s == 1 ? 10.0 : 0.0;
        inputs.Sources.push_back(source);
        RSourceEmission emission;
        emission.Levels = {{levels[s]}};
        // Day and night get the same emission, so the outcome does not depend on which of the two
        // is used.
        inputs.EmissionsDay.push_back(emission);
        inputs.EmissionsNight.push_back(emission);
    }
    COutputBASIC table(*mFreqs, nullptr, false, *mNames, &inputs);
    ALineResult list;
    for (int s = 0; s < 3; ++s) {
        list.push_back(Result(s, "E"));
        list.back()->Levels = {RlevelResult{"L", {0.0}}};
    }
    table.MarkWeakResults(list);
    // Energies: 10^((L + Aw)/10); the strongest alone already holds more than the total
    // less 3 dB allows, so the reference is its own level; the second follows through its
    // +10 dB source value, the third (40 dB down) stays too weak.
    const double aw = mFreqs->mAw[0];
    const double e0 = 1e-6 + std::pow(10.0, (100.0 + aw) / 10.0);
    const double e1 = 1e-6 + std::pow(10.0, (90.0 + aw) / 10.0);
    const double e2 = 1e-6 + std::pow(10.0, (60.0 + aw) / 10.0);
    const double total = 1e-6 + e0 + e1 + e2;
    // These two checks test the example itself, not the table code. Leaving the weighting aside,
    // the total is about 100.4 dB, and less 3 dB that is 97.4 dB, below the 100 dB of the
    // strongest source.
    ASSERT_LT(10.0 * std::log10(total) - 3.0, 10.0 * std::log10(e0));
    // This is nearly a tie, as 90 + 10 = 100. The small 1e-6 in each energy decides it: ten times
    // e1 exceeds e0 by 9e-6. Changing that term or the levels can tip the comparison.
    ASSERT_GE(10.0 * std::log10(e1) + 10.0, 10.0 * std::log10(e0));
    EXPECT_FALSE(list[0]->Flag);
    EXPECT_FALSE(list[1]->Flag);
    EXPECT_TRUE(list[2]->Flag);
}

TEST(FlagFile, ThirtyThreeFlagsGiveTwoWords)
{
    test_support::ScratchLog log("flags");
    const std::string file = log.File("flags.dat");
    log.Write("flags.dat", "old");
    CFlagFile flags;
    flags.Open(file);
    // Open removes the old file and does not create a new one, so stale flags cannot survive a run
    // that adds none.
    EXPECT_FALSE(std::filesystem::exists(file));
    for (int i = 0; i < 33; ++i) {
        // Flags 0, 2 and 31 of the first word, and the first of the second.
        EXPECT_TRUE(flags.Add(i == 0 || i == 2 || i == 31 || i == 32));
    }
    EXPECT_TRUE(flags.Finish());
    // Bits fill a word from the lowest up: flags 0, 2 and 31 give 0x80000005, stored low byte
    // first as 05 00 00 80, and flag 32 starts the next word with 01. The length 8 is needed
    // because the literal contains zero bytes.
    EXPECT_EQ(ReadBytes(file), std::string("\x05\x00\x00\x80\x01\x00\x00\x00", 8));
    EXPECT_TRUE(flags.Finish());   // nothing pending: nothing appended
    EXPECT_EQ(ReadBytes(file).size(), 8u);
    CFlagFile broken;
    broken.Open(log.File("gone/flags.dat"));
    // One flag does not fill a word, so nothing is written yet and Add succeeds; the absent folder
    // shows only when Finish writes the partial word.
    EXPECT_TRUE(broken.Add(true));
    EXPECT_FALSE(broken.Finish());
    EXPECT_EQ(gWarnCountFiles.load(), 1);
}

// The flag file is opened once: a name swapped after its first word (for a link to another
// file) does not lead the later words anywhere else.
TEST(FlagFile, EveryWordGoesToTheFileTheFirstOneMade)
{
    test_support::ScratchLog log("flags");
    const std::string file = log.File("flags.dat");
    const std::string other = log.Write("other.txt", "other");
    CFlagFile flags;
    flags.Open(file);
    // Exactly 32 flags complete one word and force it to disk. With fewer there would be no file
    // yet, and the rename below would throw.
    for (int i = 0; i < 32; ++i) {
        EXPECT_TRUE(flags.Add(i == 0));
    }
    std::filesystem::rename(file, log.File("moved.dat"));
    std::filesystem::create_symlink(other, file);
    for (int i = 0; i < 32; ++i) {
        EXPECT_TRUE(flags.Add(i == 1));
    }
    EXPECT_TRUE(flags.Finish());
    EXPECT_EQ(ReadBytes(other), "other");
    // Flag 0 of the first round gives the word 1, flag 1 of the second gives 2. Both are in the
    // renamed file, since the open file follows the rename and not the name.
    EXPECT_EQ(ReadBytes(log.File("moved.dat")), std::string("\x01\x00\x00\x00\x02\x00\x00\x00", 8));
}

TEST_F(OutputResultsTest, GeneralCollectorWritesSummaryDetailAndFlags)
{
    StartWith("B", "OutSuppressDb 3\r\nOutPutsDetail 1\r\nOutPutsSummary 1\r\n");
    CSourceInputs inputs(*mFreqs);
    inputs.MarkRelevance = true;
    for (int s = 0; s < 2; ++s) {
        inputs.Sources.push_back(RSourceInput{});
        RSourceEmission emission;
        // The 60 dB between the two sources leaves the second far too weak under the 3 dB setting.
        emission.Levels = {{s == 0 ? 100.0 : 40.0}};
        inputs.EmissionsDay.push_back(emission);
        inputs.EmissionsNight.push_back(emission);
    }
    CDremoResults collector(*mFreqs, nullptr, &inputs, *mNames);
    for (int s = 0; s < 2; ++s) {
        auto result = Result(s, "E");
        result->Levels = {RlevelResult{"L", {0.0}}};
        // Ownership passes to the collector, and `result` is null afterwards.
        collector.AddResult(std::move(result));
    }
    collector.WriteAll();
    EXPECT_TRUE(collector.Results().empty());
    const auto lines = Split(ReadBytes(mNames->mBasicTxtFile), '\n');
    // Caption line, the row of Q0 and the empty part after the last line end. The weak Q1 has no
    // row here, but it still gets a line in the detail file and its bit in the flag file.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].rfind("Q0_E\t", 0), 0u);
    EXPECT_NE(ReadBytes(mNames->mResultFile).find("Q1_E\tOhne Resultat, zu schwach"),
              std::string::npos);
    // The weak second result: flag bit 1 of one word.
    EXPECT_EQ(ReadBytes(mNames->mDatFile), std::string("\x02\x00\x00\x00", 4));
}

TEST_F(OutputResultsTest, MissingParametersOfTheGeneralCollector)
{
    StartWith("B", "OutSuppressDb 3\r\nOutPutsDetail 1\r\n");
    // The message is checked as well as the type, so that the error names the parameter that was
    // left out.
    try {
        CDremoResults collector(*mFreqs, nullptr, nullptr, *mNames);
        ADD_FAILURE() << "no exception";
    } catch (const EInOutError& error) {
        EXPECT_NE(std::string(error.what()).find("OutPutsSummary"), std::string::npos);
    }
}

TEST_F(OutputResultsTest, SourceSummaryBlock)
{
    StartWith("B", "OutSuppressDb -1\r\nOutPutsDetail 1\r\n");
    mLog.Write("out/siteBasis.res", "");
    mNames->mResultFile = mLog.File("out/siteBasis.res");
    CProgressCounter counter(*mNames);
    // 70000 x 40000 = 2800000000 is more than a signed 32-bit integer can hold (2147483647), so
    // the product must be formed in a wider type.
    WriteSourceSummary(*mNames, counter, 70000, 3, 2, 40000);
    const std::string text = ReadBytes(mNames->mResultFile);
    EXPECT_NE(text.find("FileNameNumbers 0"), std::string::npos);   // the parameter file
    EXPECT_NE(text.find("Parameter = param.txt"), std::string::npos);   // the path file
    EXPECT_NE(text.find("Quellen x Empf\xE4nger:         2800000000\r\n"), std::string::npos)
        << text;
    // The literal is split because 'c' is a hexadecimal digit: in one piece the escape would run
    // on into the letters after \xF6.
    EXPECT_NE(text.find("Resultatbl\xF6" "cke:                  3\r\n"), std::string::npos);
}

} // namespace
