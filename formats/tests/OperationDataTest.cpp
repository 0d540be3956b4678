// Tests of the operating data for annexes 7 and 9: the readers and their messages, the
// annex-7 correction against the ordinance's formula computed here, the rounding of the
// running totals, and the writer's bytes against fixtures.
#include "formats/OperationData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "foundation/tests/support/ScratchLog.h"

namespace {

using test_support::DataFile;
using test_support::ReadBytes;

const std::string kHeaderA7 = "Quelle\tWKa\tWKb\tWKc\tWKd\tWKe\tWKf\r\n";
const std::string kHeaderA9 = "Quelle\tTag\tAbend\r\n";

// K = 10 lg(dW + 3 dS) + 3 lg(M) - 44 of annex 7, with the logarithms held at -20 and -60.
double AnnexSevenK(double workingDays, double sundays, double shots)
{
    const double days = workingDays + 3 * sundays;
    const double l1 = days > 0 ? std::max(std::log10(days), -20.0) : -20.0;
    const double l2 = shots > 0 ? std::max(std::log10(shots), -60.0) : -60.0;
    return 10 * l1 + 3 * l2 - 44;
}

class OperationDataTest : public test_support::ScratchLogTest {
protected:
    OperationDataTest() : ScratchLogTest("opdata") { gLang = 0; }
    ~OperationDataTest() override { gLang = 0; }

    // Loads an annex-7 table whose rows follow the header line.
    std::string WriteA7(const std::string& rows, const std::string& name = "a7.txt")
    {
        return WriteFile(name, kHeaderA7 + rows + "END\r\n");
    }

    // The message of the EInOutError that loading the file raises ("" when none).
    static std::string LoadError(COperationData& data, const std::string& file)
    {
        try {
            data.LoadFile(file);
        } catch (const EInOutError& e) {
            return e.what();
        }
        return "";
    }

    // The message of the EInOutError of PreCalc ("" when none).
    static std::string PreCalcError(COperationDataA7& data)
    {
        try {
            data.PreCalc();
        } catch (const EInOutError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(OperationDataTest, CorrectionFollowsTheAnnexSevenFormula)
{
    const std::string file = WriteA7("WerkHalbtage\t10\t2\t20\t0\t0\t0\r\n"
                                     "SonnHalbtage\t0\t1\t4\t0\t0\t0\r\n"
                                     "stand nord\t600\t60\t5000\t0\t0\t0\r\n"
                                     "Stand S\xFC"
                                     "d\t400\t40\t0\t0\t0\t0\r\n");
    COperationDataA7 data;
    data.LoadFile(file);
    ASSERT_EQ(data.Sources.size(), 2u);
    EXPECT_EQ(data.Sources[0].Name, "STAND NORD");
    EXPECT_EQ(data.Sources[1].Name, "STAND S\xFC"
                                    "D"); // only a to z are upper-cased
    EXPECT_EQ(data.WorkingDays.Name, "WerkHalbtage");
    data.PreCalc();

    const double expected[] = {AnnexSevenK(10, 0, 1000), AnnexSevenK(2, 1, 100),
                               AnnexSevenK(20, 4, 5000), -424, -424, -424};
    for (size_t c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        // K is stored in single precision: 1e-4 dB covers its rounding.
        EXPECT_NEAR(data.Correction.Values[c], expected[c], 1e-4);
    }
    EXPECT_EQ(data.Totals.Values[0], 1000);
    EXPECT_EQ(data.Totals.Values[2], 5000);
    EXPECT_FLOAT_EQ(data.Sources[0].Values[0], 0.6f);
    EXPECT_FLOAT_EQ(data.Sources[1].Values[1], 0.4f);
    EXPECT_FLOAT_EQ(data.Sources[0].Values[2], 1.0f);
    EXPECT_EQ(data.Sources[1].Values[2], 0.0f); // 0 of a total: share 0
}

TEST_F(OperationDataTest, FreshObjectAndHalfDayRowsOnly)
{
    COperationDataA7 fresh;
    fresh.PreCalc();
    for (float k : fresh.Correction.Values)
        EXPECT_FLOAT_EQ(k, -424.0f);

    COperationDataA7 data;
    data.LoadFile(WriteA7("werkhalbtage\t10\t0\t0\t0\t0\t0\r\nSONNHALBTAGE\t0\t0\t0\t0\t0\t3\r\n"));
    EXPECT_TRUE(data.Sources.empty());
    data.PreCalc();
    EXPECT_NEAR(data.Correction.Values[0], 10 * 1 - 180 - 44, 1e-4);
    EXPECT_NEAR(data.Correction.Values[5], 10 * std::log10(9.0) - 180 - 44, 1e-4);
    EXPECT_NEAR(data.Correction.Values[1], -424, 1e-4);
}

TEST_F(OperationDataTest, TotalsAreRoundedAfterEachSource)
{
    struct Row {
        const char* name;
        std::string sources;
        std::string error;
    } rows[] = {
        {"three times 0.4 in b", "s1\t0\t0.4\r\ns2\t0\t0.4\r\ns3\t0\t0.4\r\n",
         "Division / 0 bei Kategorie b."},
        {"two times 0.5 in a", "s1\t0.5\r\ns2\t0.5\r\n", "Division / 0 bei Kategorie a."},
        {"three times 1.5 in a", "s1\t1.5\r\ns2\t1.5\r\ns3\t1.5\r\n", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        COperationDataA7 data;
        data.LoadFile(WriteA7("WerkHalbtage\t1\t1\t1\t1\t1\t1\r\nSonnHalbtage\r\n" + row.sources));
        EXPECT_EQ(PreCalcError(data), row.error);
    }

    RCategoriesInt totals;
    RCategories source;
    source.Values[0] = 1.5f;
    std::vector<int32_t> running;
    for (int i = 0; i < 3; ++i) {
        CatAddTo(totals, source);
        running.push_back(totals.Values[0]);
    }
    EXPECT_EQ(running, (std::vector<int32_t>{2, 4, 6}));
}

TEST_F(OperationDataTest, BadTablesRaiseTheirMessagesWithTheFileName)
{
    struct Row {
        const char* name;
        std::string rows;
        std::string message;
    } rows[] = {
        {"one row", "WerkHalbtage\t1\r\n", "Anzahl der Betriebsdatenzeilen < 2 ist verboten. Datei: "},
        {"first row not the working days", "Werktage\t1\r\nSonnHalbtage\t1\r\n",
         "Die erste Zeile muss das Feld 'WerkHalbtage' enthalten. Datei: "},
        {"second row not the Sundays", "WerkHalbtage\t1\r\nStand\t1\r\n",
         "Die zweite Zeile muss das Feld 'SonnHalbtage' enthalten. Datei: "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = WriteA7(row.rows);
        COperationDataA7 data;
        EXPECT_EQ(LoadError(data, file), row.message + file);
    }

    COperationDataA7 data;
    EXPECT_EQ(LoadError(data, mDir + "missing.txt"),
              "Grober Fehler beim Lesen von Datei: " + mDir + "missing.txt");
    COperationDataA9 a9;
    EXPECT_EQ(LoadError(a9, mDir + "missing.TXT"),
              "Grober Fehler beim Lesen von Datei: " + mDir + "missing.TXT");

    // After msg7032 the working-day row is set already.
    COperationDataA7 partial;
    LoadError(partial, WriteA7("WerkHalbtage\t7\r\nStand\t1\r\n"));
    EXPECT_EQ(partial.WorkingDays.Values[0], 7.0f);
}

TEST_F(OperationDataTest, AnotherExtensionLoadsNothing)
{
    COperationDataA7 data;
    data.LoadFile(WriteA7("WerkHalbtage\t1\r\nSonnHalbtage\t2\r\nS\t3\r\n"));
    ASSERT_EQ(data.Sources.size(), 1u);
    const std::string other = WriteA7("WerkHalbtage\t1\r\nSonnHalbtage\t2\r\n", "a7.dat");
    data.LoadFile(other);
    EXPECT_EQ(data.Sources.size(), 1u);
    data.LoadFile(mDir + "missing.csv"); // not even looked at
    EXPECT_EQ(data.Sources.size(), 1u);
}

TEST_F(OperationDataTest, AnnexNineRoundsCountsHalvesToEven)
{
    const std::string file = WriteFile("a9.TXT", kHeaderA9 +
                                                     "Stand 1\t12.5\t13.5\r\n"
                                                     "stand 1\t2\r\n"
                                                     "Stand 1\t0\t1e3\r\nEND\r\n");
    COperationDataA9 data;
    data.LoadFile(file);
    ASSERT_EQ(data.Rows.size(), 3u);
    EXPECT_EQ(data.Rows[0].Name, "STAND 1");
    EXPECT_EQ(data.Rows[0].Day, 12);
    EXPECT_EQ(data.Rows[0].Evening, 14);
    EXPECT_EQ(data.Rows[1].Evening, 0); // a short row reads 0
    EXPECT_EQ(data.Rows[2].Evening, 1000);
    EXPECT_EQ(data.Rows[2].Index, -1);

    COperationDataA9 empty;
    empty.LoadFile(WriteFile("empty.txt", kHeaderA9));
    EXPECT_TRUE(empty.Rows.empty());

    COperationDataA9 huge;
    EXPECT_THROW(huge.LoadFile(WriteFile("huge.txt", kHeaderA9 + "S\t3e9\t0\r\n")), ERangeError);
}

// Cells that hold text but no number read as 0 without an error, and each is listed with
// its row, its column and its text for the rating program to name; empty cells and numbers
// with blanks around them are none of them.
TEST_F(OperationDataTest, CellsThatAreNoNumberReadAsZeroAndAreListed)
{
    COperationDataA7 a7;
    a7.LoadFile(WriteA7("WerkHalbtage\t10\tzehn\t0\t0\t0\t0\r\n"
                        "SonnHalbtage\t0\t0\t0\t0\t0\t0\r\n"
                        "Stand 1\t2x0000\t  400 \t\t1e3\t0\t12,5\r\n"));
    ASSERT_EQ(a7.Sources.size(), 1u);
    EXPECT_EQ(a7.WorkingDays.Values[1], 0.0f);
    EXPECT_EQ(a7.Sources[0].Values[0], 0.0f);
    EXPECT_EQ(a7.Sources[0].Values[1], 400.0f);
    EXPECT_EQ(a7.Sources[0].Values[3], 1000.0f);
    const struct {
        std::string source, column, text;
    } expected[] = {{"WerkHalbtage", "WKb", "zehn"}, {"Stand 1", "WKa", "2x0000"}, {"Stand 1", "WKf", "12,5"}};
    ASSERT_EQ(a7.Unreadable.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(a7.Unreadable[i].Source, expected[i].source);
        EXPECT_EQ(a7.Unreadable[i].Column, expected[i].column);
        EXPECT_EQ(a7.Unreadable[i].Text, expected[i].text);
    }

    COperationDataA9 a9;
    a9.LoadFile(WriteFile("a9.txt", kHeaderA9 + "S1\tabc\t3\r\nS2\t4\r\nEND\r\n"));
    ASSERT_EQ(a9.Unreadable.size(), 1u);
    EXPECT_EQ(a9.Unreadable[0].Source, "S1");
    EXPECT_EQ(a9.Unreadable[0].Column, "Tag");
    EXPECT_EQ(a9.Rows[0].Day, 0);
    // A second load replaces the list.
    a9.LoadFile(WriteFile("a9b.txt", kHeaderA9 + "S1\t1\t3\r\nEND\r\n"));
    EXPECT_TRUE(a9.Unreadable.empty());
}

// Numbers that are no count as written are read as before but listed with the value they are
// rated with: negative ones in both layouts (an annex-9 count below 0 is rated as 0, its shots
// drop out), fractions of a shot in annex 9, and a whole annex-7 count that single precision
// cannot hold. An annex-9 count above 2^24 is kept as written.
TEST_F(OperationDataTest, NumbersThatAreNoCountAreListedWithTheValueRead)
{
    COperationDataA7 a7;
    a7.LoadFile(WriteA7("WerkHalbtage\t10\t-2\t0\t0\t0\t0\r\n"
                        "SonnHalbtage\t0.5\t0\t0\t0\t0\t0\r\n"
                        "Stand 1\t2.5\t-0\t16777217\t1e3\tabc\t0.1\r\n"));
    EXPECT_EQ(a7.WorkingDays.Values[1], -2.0f);
    EXPECT_EQ(a7.Sources[0].Values[0], 2.5f);
    EXPECT_EQ(a7.Sources[0].Values[2], 16777216.0f);
    ASSERT_EQ(a7.Unreadable.size(), 1u);
    EXPECT_EQ(a7.Unreadable[0].Text, "abc");
    const struct {
        std::string source, column, text, read;
    } expected7[] = {{"WerkHalbtage", "WKb", "-2", "-2"}, {"Stand 1", "WKc", "16777217", "16777216"}};
    ASSERT_EQ(a7.Inadmissible.size(), std::size(expected7));
    for (size_t i = 0; i < std::size(expected7); ++i) {
        SCOPED_TRACE(expected7[i].text);
        EXPECT_EQ(a7.Inadmissible[i].Source, expected7[i].source);
        EXPECT_EQ(a7.Inadmissible[i].Column, expected7[i].column);
        EXPECT_EQ(a7.Inadmissible[i].Text, expected7[i].text);
        EXPECT_EQ(a7.Inadmissible[i].Read, expected7[i].read);
    }

    COperationDataA9 a9;
    a9.LoadFile(WriteFile("a9.txt", kHeaderA9 + "S1\t12.5\t13.5\r\nS2\t16777217\t-1\r\nS3\t-0\t2147483647\r\nEND\r\n"));
    ASSERT_EQ(a9.Rows.size(), 3u);
    EXPECT_EQ(a9.Rows[0].Day, 12);
    EXPECT_EQ(a9.Rows[0].Evening, 14);
    EXPECT_EQ(a9.Rows[1].Day, 16777217);
    EXPECT_EQ(a9.Rows[1].Evening, -1);
    EXPECT_EQ(a9.Rows[2].Day, 0);
    EXPECT_EQ(a9.Rows[2].Evening, 2147483647);
    EXPECT_TRUE(a9.Unreadable.empty());
    const struct {
        std::string source, column, text, read;
    } expected9[] = {{"S1", "Tag", "12.5", "12"}, {"S1", "Abend", "13.5", "14"}, {"S2", "Abend", "-1", "0"}};
    ASSERT_EQ(a9.Inadmissible.size(), std::size(expected9));
    for (size_t i = 0; i < std::size(expected9); ++i) {
        SCOPED_TRACE(expected9[i].text);
        EXPECT_EQ(a9.Inadmissible[i].Source, expected9[i].source);
        EXPECT_EQ(a9.Inadmissible[i].Column, expected9[i].column);
        EXPECT_EQ(a9.Inadmissible[i].Text, expected9[i].text);
        EXPECT_EQ(a9.Inadmissible[i].Read, expected9[i].read);
    }
    // A second load replaces the list.
    a9.LoadFile(WriteFile("a9b.txt", kHeaderA9 + "S1\t1\t3\r\nEND\r\n"));
    EXPECT_TRUE(a9.Inadmissible.empty());
}

TEST_F(OperationDataTest, LineEndsAndByteOrderMarkReadAlike)
{
    const std::string rows[] = {"Quelle\tTag\tAbend", "// note", "A\t1\t2", "B b\t3\t4", "END"};
    auto joined = [&](const std::string& end, const std::string& start) {
        std::string text = start;
        for (const std::string& line : rows)
            text += line + end;
        return text;
    };
    const std::string files[] = {WriteFile("crlf.txt", joined("\r\n", "")),
                                 WriteFile("lf.txt", joined("\n", "")),
                                 WriteFile("cr.txt", joined("\r", "")),
                                 WriteFile("bom.txt", joined("\r\n", "\xEF\xBB\xBF"))};
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        COperationDataA9 data;
        data.LoadFile(file);
        ASSERT_EQ(data.Rows.size(), 2u);
        EXPECT_EQ(data.Rows[1].Name, "B B");
        EXPECT_EQ(data.Rows[1].Evening, 4);
    }
}

TEST_F(OperationDataTest, RecordRoutines)
{
    RCategories row;
    row.Name = "x";
    row.Index = 3;
    row.Values = {1, 2, 3, 4, 5, 6};
    RCategories sum;
    CatAddTo(sum, row);
    CatAddTo(sum, row);
    EXPECT_EQ(sum.Values[5], 12.0f);
    CatDivide(row, sum);
    EXPECT_EQ(row.Values[1], 0.5f);
    CatClear(row);
    EXPECT_EQ(row.Name, "");
    EXPECT_EQ(row.Index, -1);
    EXPECT_EQ(row.Values[0], 0.0f);

    RCategories some;
    some.Values = {4, 0, 1, 0, 0, 0};
    RCategoriesInt by;
    by.Values = {2, 0, 0, 1, 1, 1};
    try {
        CatDivide(some, by);
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), "Division / 0 bei Kategorie c.");
    }
    EXPECT_EQ(some.Values[0], 2.0f); // divided before the failure

    RCategoriesA9 a9{"N", 4, 5, 6};
    CatClear(a9);
    EXPECT_EQ(a9.Name, "");
    EXPECT_EQ(a9.Index, -1);
    EXPECT_EQ(a9.Day + a9.Evening, 0);

    struct SingRow {
        const char* text;
        float value;
    } sings[] = {{"", 0}, {"  12.5 ", 12.5f}, {"abc", 0}, {"1,5", 0}, {"-3", -3}};
    for (const SingRow& s : sings) {
        SCOPED_TRACE(s.text);
        EXPECT_EQ(ToSing(s.text), s.value);
    }
    EXPECT_THROW(ToSing("1e39"), EMathError);
}

// ---------------------------------------------------------------------------------------
// Writer.

ACategories FixtureSources()
{
    RCategories first;
    first.Name = "Stand 1;17";
    first.Values = {1000, 100, 5000, 0, 0.1f, 0};
    RCategories second;
    second.Name = "G\xE4ste 50%";
    second.Values = {0, 0, 1200, 0, 0, 0};
    return {first, second};
}

// Annex-7 values are single precision: the writer gives 0.1 as "0.100000001490116", and the
// reader takes back every value the writer wrote without listing a cell.
TEST_F(OperationDataTest, ValuesTheWriterWroteAreReadBackWithoutAWord)
{
    RCategories working;
    working.Values = {10, 2.5f, 1.0f / 3.0f, 0, 16777216.0f, 0.7f};
    RCategories sundays;
    sundays.Values = {0.1f, 1, 4, 1e-5f, 0, 123456.7f};
    const std::string file = mDir + "written_BetriebA7.txt";
    ASSERT_TRUE(WriteOperationDataA7(file, working, sundays, FixtureSources()));
    ASSERT_NE(ReadBytes(file).find("\t0.100000001490116\t"), std::string::npos) << ReadBytes(file);
    COperationDataA7 back;
    back.LoadFile(file);
    EXPECT_TRUE(back.Unreadable.empty());
    EXPECT_TRUE(back.Inadmissible.empty());
    EXPECT_EQ(back.WorkingDays.Values, working.Values);
    EXPECT_EQ(back.Sundays.Values, sundays.Values);
    ASSERT_EQ(back.Sources.size(), 2u);
    EXPECT_EQ(back.Sources[0].Values, FixtureSources()[0].Values);
}

TEST_F(OperationDataTest, WritersProduceTheLayoutsByteForByte)
{
    RCategories working;
    working.Values = {10, 2, 20, 0, 12.5f, 0};
    RCategories sundays;
    sundays.Values = {0, 1, 4, 0, 0, 0};
    const std::string a7 = mDir + "out_BetriebA7.txt";
    ASSERT_TRUE(WriteOperationDataA7(a7, working, sundays, FixtureSources()));
    EXPECT_EQ(ReadBytes(a7), ReadBytes(DataFile("BetriebA7_de.txt")));

    ACategoriesA9 rows = {{"Stand 1;17", -1, 12, 14}, {"G\xE4ste 50%", -1, 0, 3}};
    const std::string a9 = mDir + "out_BetriebA9.txt";
    ASSERT_TRUE(WriteOperationDataA9(a9, rows));
    EXPECT_EQ(ReadBytes(a9), ReadBytes(DataFile("BetriebA9_de.txt")));

    gLang = 1;
    ASSERT_TRUE(WriteOperationDataA9(a9, rows));
    const std::string text = ReadBytes(a9);
    const size_t third = text.find("\r\n//\r\n") + 6; // after the slashes and "//"
    EXPECT_EQ(text.substr(third, text.find("\r\n", third) - third),
              "// Format de texte des donn\xE9"
              "es d\x92op\xE9ration pour OPB A9");
}

TEST_F(OperationDataTest, WrittenFilesLoadBackTheSameValues)
{
    RCategories working;
    working.Values = {10, 2, 20, 0, 12.5f, 0.3f};
    RCategories sundays;
    sundays.Values = {0, 1, 4, 0, 1e-7f, 0};
    const std::string file = mDir + "back.txt";
    ASSERT_TRUE(WriteOperationDataA7(file, working, sundays, FixtureSources()));
    COperationDataA7 data;
    data.LoadFile(file);
    EXPECT_EQ(data.WorkingDays.Values, working.Values);
    EXPECT_EQ(data.Sundays.Values, sundays.Values);
    ASSERT_EQ(data.Sources.size(), 2u);
    EXPECT_EQ(data.Sources[0].Values, FixtureSources()[0].Values);
    EXPECT_EQ(data.Sources[1].Name, "G\xE4STE 50%");

    EXPECT_FALSE(WriteOperationDataA9(mDir + "missing/x.txt", {}));
}

} // namespace
