// Tests of the operating data for annexes 7 and 9: the readers and their messages, the
// annex-7 correction against the ordinance's formula computed here, the rounding of the
// running totals, and the writer's bytes against fixtures.
#include "formats/OperationData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageTeskLr.h"
#include "foundation/tests/support/ScratchLog.h"

namespace {

using test_support::DataFile;
using test_support::ReadBytes;

// The first field is the name column and the other six are the categories a to f. The refusal
// messages quote these column names as written here, so the expected texts in the tests depend on
// them.
const std::string kHeaderA7 = "Quelle\tWKa\tWKb\tWKc\tWKd\tWKe\tWKf\r\n";
const std::string kHeaderA9 = "Quelle\tTag\tAbend\r\n";

// K = 10 lg(dW + 3 dS) + 3 lg(M) - 44 of annex 7, with the logarithms held at -20 and -60.
double AnnexSevenK(double workingDays, double sundays, double shots)
{
    // A Sunday half-day weighs three times a working one: 2 working and 1 Sunday half-days give 2
    // + 3 = 5.
    const double days = workingDays + 3 * sundays;
    // Zero has no logarithm, so the floor stands in for it. A category with neither days nor shots
    // gives 10 * -20 + 3 * -60 - 44 = -424, the value several tests expect.
    const double l1 = days > 0 ? std::max(std::log10(days), -20.0) : -20.0;
    const double l2 = shots > 0 ? std::max(std::log10(shots), -60.0) : -60.0;
    return 10 * l1 + 3 * l2 - 44;
}

class OperationDataTest : public test_support::ScratchLogTest {
protected:
    // The expected messages and fixtures are German, which is language 0. The language is a global
    // that outlives a test, and one test switches it, so it is set both before and after each
    // test.
    OperationDataTest() : ScratchLogTest("opdata") { gLang = 0; }
    ~OperationDataTest() override { gLang = 0; }

    // Loads an annex-7 table whose rows follow the header line, each row filled up with
    // zeros to the seven columns.
    std::string WriteA7(const std::string& rows, const std::string& name = "a7.txt")
    {
        std::string full;
        // Rows are split at CR LF. A last row without a line end is taken too: the search gives
        // npos, substr then runs to the end of the text, and the loop stops.
        for (size_t start = 0; start < rows.size();) {
            const size_t end = rows.find("\r\n", start);
            std::string row = rows.substr(start, end - start);
            // The number of fields is the number of tabs plus one. "WerkHalbtage\t1" has two and
            // gets five zeros; a row of seven or more stays as it is, and an empty cell between
            // tabs counts as a field.
            for (size_t fields = static_cast<size_t>(std::count(row.begin(), row.end(), '\t')) + 1; fields < 7; ++fields)
                row += "\t0";
            full += row + "\r\n";
            start = end == std::string::npos ? rows.size() : end + 2;
        }
        // The closing END is needed because a table without it is refused as cut. Tests of a
        // missing END therefore write their file directly instead of through this helper.
        return WriteFile(name, kHeaderA7 + full + "END\r\n");
    }

    // The message of the EInOutError that loading the file raises ("" when none).
    static std::string LoadError(COperationData& data, const std::string& file)
    {
        // Just EInOutError is turned into text. An exception of another type leaves the helper and
        // fails the test, so a wrong error type can't pass as a message.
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
        // PreCalc raises this error when a category has shots from a source but its rounded total
        // is 0.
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
    // The columns are chosen to give different K: a has 10 days and 600 + 400 shots, b has 2 + 3 *
    // 1 days and 60 + 40 shots, c has 20 + 3 * 4 days and 5000 shots, and d to f are empty. The
    // literal is split after \xFC because the following "d" would otherwise be read as another hex
    // digit.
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
    // The half-day row keeps its mixed case, unlike the source names above.
    EXPECT_EQ(data.WorkingDays.Name, "WerkHalbtage");
    // PreCalc sums the sources into Totals, computes Correction and replaces the shot counts of
    // each source by its share of the total, so the checks below no longer see the loaded counts.
    data.PreCalc();

    // Category a by hand: 10 lg(10) + 3 lg(1000) - 44 = 10 + 9 - 44 = -25. The empty categories
    // give the floor value -424.
    const double expected[] = {AnnexSevenK(10, 0, 1000), AnnexSevenK(2, 1, 100),
                               AnnexSevenK(20, 4, 5000), -424, -424, -424};
    for (size_t c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        // K is stored in single precision: 1e-4 dB covers its rounding.
        EXPECT_NEAR(data.Correction.Values[c], expected[c], 1e-4);
    }
    EXPECT_EQ(data.Totals.Values[0], 1000);
    EXPECT_EQ(data.Totals.Values[2], 5000);
    // Stand Nord fired 600 of the 1000 shots in a, a share of 0.6. Below, Stand Süd has 40 of 100
    // in b.
    EXPECT_FLOAT_EQ(data.Sources[0].Values[0], 0.6f);
    EXPECT_FLOAT_EQ(data.Sources[1].Values[1], 0.4f);
    EXPECT_FLOAT_EQ(data.Sources[0].Values[2], 1.0f);
    EXPECT_EQ(data.Sources[1].Values[2], 0.0f); // 0 of a total: share 0
}

TEST_F(OperationDataTest, FreshObjectAndHalfDayRowsOnly)
{
    // PreCalc without a loaded table must work on zero days and no sources and end at the floor
    // value in each category.
    COperationDataA7 fresh;
    fresh.PreCalc();
    for (float k : fresh.Correction.Values)
        EXPECT_FLOAT_EQ(k, -424.0f);

    COperationDataA7 data;
    // The two half-day rows are recognised whatever their case, and a table without any source row
    // after them is accepted.
    data.LoadFile(WriteA7("werkhalbtage\t10\t0\t0\t0\t0\t0\r\nSONNHALBTAGE\t0\t0\t0\t0\t0\t3\r\n"));
    EXPECT_TRUE(data.Sources.empty());
    data.PreCalc();
    // Ten days give 10 lg(10) = 10, and no shots give 3 * -60 = -180.
    EXPECT_NEAR(data.Correction.Values[0], 10 * 1 - 180 - 44, 1e-4);
    // Three Sunday half-days count as 9 days, so the first term is 10 lg(9), about 9.54.
    EXPECT_NEAR(data.Correction.Values[5], 10 * std::log10(9.0) - 180 - 44, 1e-4);
    EXPECT_NEAR(data.Correction.Values[1], -424, 1e-4);
}

TEST_F(OperationDataTest, TotalsAreRoundedAfterEachSource)
{
    // The running total is an integer, rounded halves to even after each addition. Three times 0.4
    // stays at 0 each time, although the plain sum 1.2 would round to 1; 0.5 goes to 0 twice. A
    // source with shots then meets a total of 0, which is the division error. The row of 1.5
    // reaches a total above 0 and passes.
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
        // Each category has a working half-day, so the outcome depends on the shot totals alone.
        // The bare SonnHalbtage row is filled with zeros by WriteA7.
        data.LoadFile(WriteA7("WerkHalbtage\t1\t1\t1\t1\t1\t1\r\nSonnHalbtage\r\n" + row.sources));
        EXPECT_EQ(PreCalcError(data), row.error);
    }

    // The same rounding seen step by step: 1.5 becomes 2, 2 + 1.5 = 3.5 becomes 4, and 4 + 1.5 =
    // 5.5 becomes 6. Rounding once at the end would give 4.5 and so 4.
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
    // The messages end in "Datei: " and the test appends the full path. The order of the first two
    // rows is fixed: working days first, then Sundays.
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
    // An upper-case extension counts as a table too: the missing file is reported, whereas a file
    // with a foreign extension is passed over in silence.
    COperationDataA9 a9;
    EXPECT_EQ(LoadError(a9, mDir + "missing.TXT"),
              "Grober Fehler beim Lesen von Datei: " + mDir + "missing.TXT");

    // After msg7032 the working-day row is set already.
    COperationDataA7 partial;
    // The returned message is of no interest here; the test looks at what the refused load left in
    // the object.
    LoadError(partial, WriteA7("WerkHalbtage\t7\r\nStand\t1\r\n"));
    EXPECT_EQ(partial.WorkingDays.Values[0], 7.0f);
}

TEST_F(OperationDataTest, AnotherExtensionLoadsNothing)
{
    COperationDataA7 data;
    data.LoadFile(WriteA7("WerkHalbtage\t1\r\nSonnHalbtage\t2\r\nS\t3\r\n"));
    ASSERT_EQ(data.Sources.size(), 1u);
    // This file is a valid table without sources. If it were read despite its extension, the
    // source count would fall from 1 to 0, so the check below shows that the earlier data stay
    // untouched.
    const std::string other = WriteA7("WerkHalbtage\t1\r\nSonnHalbtage\t2\r\n", "a7.dat");
    data.LoadFile(other);
    EXPECT_EQ(data.Sources.size(), 1u);
    data.LoadFile(mDir + "missing.csv"); // not even looked at
    EXPECT_EQ(data.Sources.size(), 1u);
}

TEST_F(OperationDataTest, AnnexNineRoundsCountsHalvesToEven)
{
    // The same stand appears three times, differing in case at most. The reader keeps each row on
    // its own and in file order instead of merging equal names.
    const std::string file = WriteFile("a9.TXT", kHeaderA9 +
                                                     "Stand 1\t12.5\t13.5\r\n"
                                                     "stand 1\t2\t\r\n"
                                                     "Stand 1\t0\t1e3\r\nEND\r\n");
    COperationDataA9 data;
    data.LoadFile(file);
    ASSERT_EQ(data.Rows.size(), 3u);
    EXPECT_EQ(data.Rows[0].Name, "STAND 1");
    // 12.5 lies halfway and goes down to the even 12, while 13.5 goes up to the even 14.
    EXPECT_EQ(data.Rows[0].Day, 12);
    EXPECT_EQ(data.Rows[0].Evening, 14);
    EXPECT_EQ(data.Rows[1].Evening, 0); // an empty cell reads 0
    EXPECT_EQ(data.Rows[2].Evening, 1000);
    // Loading leaves the index at -1, the same value that CatClear sets.
    EXPECT_EQ(data.Rows[2].Index, -1);

    // Annex 9 accepts a table without rows, unlike annex 7, which demands its two half-day rows.
    COperationDataA9 empty;
    empty.LoadFile(WriteFile("empty.txt", kHeaderA9 + "END\r\n"));
    EXPECT_TRUE(empty.Rows.empty());

    COperationDataA9 huge;
    // 3e9 is a well-formed number but exceeds both the limit of 10000000 and a 32-bit integer. It
    // must be refused by the range check, with the cell quoted as written.
    const std::string hugeFile = WriteFile("huge.txt", kHeaderA9 + "S\t3e9\t0\r\nEND\r\n");
    EXPECT_EQ(LoadError(huge, hugeFile),
              Format(msg7069, {hugeFile, int64_t{2}, std::string("Tag"), std::string("3e9"), "0", "10000000"}));
}

// Every cell is a number by the project's one rule ("," or "." as the decimal point) within the
// range of its kind, or the load is refused naming the file, the line and the column as the
// header writes it; a fraction of a shot in annex 9 is rounded halves to even and listed with
// the count it is rated with.
TEST_F(OperationDataTest, CellsAreCountsByTheOneRuleOrAreRefused)
{
    // The admitted spellings and limits in one table: 732 half-days and 10000000 shots are still
    // accepted, comma and point both work, blanks around a number are ignored, an empty cell is 0,
    // and exponents and -0 are taken.
    COperationDataA7 a7;
    a7.LoadFile(WriteA7("WerkHalbtage\t10\t732\t0\t0\t0\t0\r\n"
                        "SonnHalbtage\t0,5\t0\t0\t0\t0\t0\r\n"
                        "Stand 1\t2,5\t  400 \t\t1e3\t-0\t10000000\r\n"));
    EXPECT_EQ(a7.Sundays.Values[0], 0.5f);
    EXPECT_EQ(a7.Sources[0].Values, (std::array<float, 6>{2.5f, 400, 0, 1000, 0, 1e7f}));
    // Annex 7 keeps fractions such as 2,5 as they are, so nothing was changed and nothing is
    // listed.
    EXPECT_TRUE(a7.Inadmissible.empty());

    struct Row {
        const char* rows; // after the header
        int64_t line;
        const char* column;
        const char* text;
        const char* most; // empty: no number
    } rows[] = {
        {"WerkHalbtage\tzehn\r\nSonnHalbtage\r\n", 2, "WKa", "zehn", ""},
        {"WerkHalbtage\r\nSonnHalbtage\t0\t733\r\n", 3, "WKb", "733", "732"},
        {"WerkHalbtage\r\nSonnHalbtage\r\nS\t2x0000\r\n", 4, "WKa", "2x0000", ""},
        {"WerkHalbtage\r\nSonnHalbtage\r\nS\t0\t0\t0\t0\t0\tNaN\r\n", 4, "WKf", "NaN", ""},
        {"WerkHalbtage\r\nSonnHalbtage\r\nS\t1 2\r\n", 4, "WKa", "1 2", ""},
        {"WerkHalbtage\r\nSonnHalbtage\r\nS\t-.\r\n", 4, "WKa", "-.", ""},
        {"WerkHalbtage\r\nSonnHalbtage\r\nS\t-1\r\n", 4, "WKa", "-1", "10000000"},
        {"WerkHalbtage\r\nSonnHalbtage\r\nS\t16777217\r\n", 4, "WKa", "16777217", "10000000"},
        // A cell is its bytes as written: a marker is no part of a count ("20000" it would read as).
        {"WerkHalbtage\r\nSonnHalbtage\r\nStand 300m\t2\xA8" "0000\r\n", 4, "WKa", "2\xA8" "0000", ""},
        {"WerkHalbtage\r\nSonnHalbtage\r\nS\t20000\xA8\r\n", 4, "WKa", "20000\xA8", ""},
        {"WerkHalbtage\t6\xA8" "0\r\nSonnHalbtage\r\n", 2, "WKa", "6\xA8" "0", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const std::string file = WriteA7(row.rows);
        COperationDataA7 data;
        // Text that is no number gets msg7068; a number outside its range gets msg7069, which also
        // states the lower and upper bound.
        const std::string expected = *row.most == '\0'
            ? Format(msg7068, {file, row.line, std::string(row.column), std::string(row.text)})
            : Format(msg7069, {file, row.line, std::string(row.column), std::string(row.text), "0", std::string(row.most)});
        EXPECT_EQ(LoadError(data, file), expected);
    }

    COperationDataA9 a9;
    // 1e3 and -0 are whole counts in an unusual spelling. They must load without being listed; the
    // two fractions are listed.
    a9.LoadFile(WriteFile("a9.txt", kHeaderA9 + "S1\t12.5\t13,5\r\nS2\t1e3\t-0\r\nEND\r\n"));
    ASSERT_EQ(a9.Rows.size(), 2u);
    EXPECT_EQ(a9.Rows[0].Day, 12);
    EXPECT_EQ(a9.Rows[0].Evening, 14);
    EXPECT_EQ(a9.Rows[1].Day, 1000);
    EXPECT_EQ(a9.Rows[1].Evening, 0);
    // An entry holds the source, the column, the cell exactly as written, comma included, and the
    // count it was rounded to. The entries follow the order of the cells in the file.
    const struct {
        std::string source, column, text, read;
    } expected9[] = {{"S1", "Tag", "12.5", "12"}, {"S1", "Abend", "13,5", "14"}};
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
    // The same object is loaded again, now with text that is no number. Such a cell is refused,
    // not rounded and listed.
    const std::string abc = WriteFile("a9c.txt", kHeaderA9 + "S1\t1\tabc\r\nEND\r\n");
    EXPECT_EQ(LoadError(a9, abc), Format(msg7068, {abc, int64_t{2}, std::string("Abend"), std::string("abc")}));
}

// A table ends with its "END" (the writers always write it): one without it was cut. A row
// lacks no field of a column read, and holds none beyond the header.
TEST_F(OperationDataTest, CutTablesAndRowsOutOfTheirHeaderAreRefused)
{
    struct Row {
        const char* name;
        std::string text;
        std::string message; // with "%f" for the file
    } rows[] = {
        {"no END", kHeaderA9 + "S1\t1\t2\r\nS2\t4\t40\r\n", "msg7071 3"},
        {"cut in a row", kHeaderA9 + "S1\t1\t2\r\nS2\t4\t4", "msg7071 3"},
        {"short row", kHeaderA9 + "S1\t1\r\nEND\r\n", "msg7070 2 Abend"},
        {"field beyond", kHeaderA9 + "S1\t1\t2\tneu\r\nEND\r\n", "msg7070a 2 neu"},
        {"empty field beyond", kHeaderA9 + "S1\t1\t2\t\r\nEND\r\n", ""},
        {"column not read, left out", "Quelle\tTag\tAbend\tBemerkung\r\nS1\t1\t2\r\nEND\r\n", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = WriteFile("t.txt", row.text);
        // Stays empty for the rows that must load, which matches the empty text LoadError returns
        // without an error.
        std::string expected;
        if (row.message == "msg7071 3")
            expected = Format(msg7071, {file, int64_t{3}});
        else if (row.message == "msg7070 2 Abend")
            expected = Format(msg7070, {file, int64_t{2}, std::string("Abend")});
        else if (row.message == "msg7070a 2 neu")
            expected = Format(msg7070a, {file, int64_t{2}, std::string("neu"), int64_t{3}});
        COperationDataA9 data;
        EXPECT_EQ(LoadError(data, file), expected);
    }
}

TEST_F(OperationDataTest, LineEndsAndByteOrderMarkReadAlike)
{
    // The comment line between header and data must be skipped in each variant, leaving two rows.
    const std::string rows[] = {"Quelle\tTag\tAbend", "// note", "A\t1\t2", "B b\t3\t4", "END"};
    auto joined = [&](const std::string& end, const std::string& start) {
        std::string text = start;
        for (const std::string& line : rows)
            text += line + end;
        return text;
    };
    // One text with CR LF, LF and CR alone, and once with a UTF-8 byte order mark, which must not
    // become part of the first column's name.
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
    // Adding into an RCategories keeps fractions; the rounding happens in the overload with
    // integer totals. Twice the row gives 6 + 6 = 12 in f.
    CatAddTo(sum, row);
    CatAddTo(sum, row);
    EXPECT_EQ(sum.Values[5], 12.0f);
    // The row is divided category by category by the sum, so b becomes 2 / 4 = 0.5.
    CatDivide(row, sum);
    EXPECT_EQ(row.Values[1], 0.5f);
    CatClear(row);
    EXPECT_EQ(row.Name, "");
    EXPECT_EQ(row.Index, -1);
    EXPECT_EQ(row.Values[0], 0.0f);

    // Three cases in order: a is 4 / 2, b is 0 / 0 and passes without an error, and c is 1 / 0 and
    // raises the error that names the category.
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

    // The fields are name, index, day and evening in this order.
    RCategoriesA9 a9{"N", 4, 5, 6};
    CatClear(a9);
    EXPECT_EQ(a9.Name, "");
    EXPECT_EQ(a9.Index, -1);
    EXPECT_EQ(a9.Day + a9.Evening, 0);

    // ToSing reads text that is no number as 0, whereas loading a table refuses such a cell.
    struct SingRow {
        const char* text;
        float value;
    } sings[] = {{"", 0}, {"  12.5 ", 12.5f}, {"abc", 0}, {"1,5", 1.5f}, {"-3", -3}, {".", 0}, {"e5", 0}};
    for (const SingRow& s : sings) {
        SCOPED_TRACE(s.text);
        EXPECT_EQ(ToSing(s.text), s.value);
    }
    // 1e39 is a valid number but lies above the largest single-precision value, about 3.4e38, so
    // it raises an error instead of becoming infinity.
    EXPECT_THROW(ToSing("1e39"), EMathError);
}

// ---------------------------------------------------------------------------------------
// Writer.

ACategories FixtureSources()
{
    // These sources are also part of the annex-7 fixture file, so a change here needs a matching
    // change there. The names carry a semicolon, a percent sign and a byte outside ASCII, and 0.1
    // has no exact binary form.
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
    // 1/3, 731.9 and 1e-5 have no exact binary form either. They come back unchanged only if the
    // writer gives enough digits.
    working.Values = {10, 2.5f, 1.0f / 3.0f, 0, 731.9f, 0.7f};
    RCategories sundays;
    sundays.Values = {0.1f, 1, 4, 1e-5f, 0, 104.7f};
    const std::string file = mDir + "written_BetriebA7.txt";
    ASSERT_TRUE(WriteOperationDataA7(file, working, sundays, FixtureSources()));
    // Makes sure that the long form really is in the file; otherwise the reading back below would
    // not test it.
    ASSERT_NE(ReadBytes(file).find("\t0.100000001490116\t"), std::string::npos) << ReadBytes(file);
    COperationDataA7 back;
    back.LoadFile(file);
    EXPECT_TRUE(back.Inadmissible.empty());
    // Compared exactly, without a tolerance, because the text must lead back to the same
    // single-precision value.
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

    // The same rows are written again to the same path, now in language 1, whose heading is
    // French. The fixture sets the language back.
    gLang = 1;
    ASSERT_TRUE(WriteOperationDataA9(a9, rows));
    const std::string text = ReadBytes(a9);
    // The six skipped characters are a line end, the two slashes and another line end, so the
    // position is the start of the following line.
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
    // The name alone differs after the round trip: loading upper-cases a to z and leaves the byte
    // \xE4 as it is.
    EXPECT_EQ(data.Sources[1].Name, "G\xE4STE 50%");

    // A file that can't be created, here because its directory is missing, is reported by the
    // return value and not by an exception.
    EXPECT_FALSE(WriteOperationDataA9(mDir + "missing/x.txt", {}));
}

} // namespace
