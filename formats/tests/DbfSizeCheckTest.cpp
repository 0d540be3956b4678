// Tests of the dBASE reader against headers that announce more records than the file
// holds: the reader refuses them before it reads, and so ends quickly and small, checked
// in a child process whose peak memory is measured.
#include "formats/ShapeFile.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/LanguageCommon.h"
#include "formats/tests/support/RawDbf.h"
#include "platform/tests/support/ChildRun.h"
#include "platform/tests/support/TempFolder.h"

namespace dbf_size_check_test {

using raw_dbf::RawField;
using test_support::TempFolder;

// What ReadDBF did with the file: "read N" or the kind and text of the exception.
std::string ReadOutcome(const std::string& file, const AFieldDef& expected)
{
    // The outcome is put into one string so that it can also be handed back from a child process.
    // The suffix about kept rows makes the comparison with Refusal fail if the reader raises but
    // leaves records in the table.
    CShapeDBF table;
    table.SetFieldDefs(expected);
    try {
        const bool read = table.ReadDBF(file);
        return (read ? "read " : "failed ") + std::to_string(table.Records.size());
    } catch (const EInOutError& e) {
        return std::string("EInOutError: ") + e.what() + (table.Records.empty() ? "" : " (rows kept)");
    } catch (const std::exception& e) {
        return std::string("other: ") + e.what();
    }
}

std::string Refusal(const std::string& file)
{
    return "EInOutError: " + msg1299.Text() + " " + msgReadErr.Text() + file;
}

TEST(DbfSizeCheckTest, HeaderOfHalfABillionRecordsInThirtyThreeBytesIsRefusedAtOnce)
{
    TempFolder temp("dbf-size");
    // The header announces 2^29 records. Even at a single byte each, for the deletion flag, they
    // would take 512 MiB, about ten times the memory growth allowed below.
    const std::string header = raw_dbf::Header(536870912U, {});
    ASSERT_EQ(header.size(), 33U);
    const std::string file = temp.Write("lie.dbf", header);

    const test_support::ChildOutcome outcome =
        test_support::RunInChild([&] { return ReadOutcome(file, {}); });
    ASSERT_TRUE(outcome.Finished) << "signal " << outcome.Signal << ", memory cap "
                                  << outcome.MemoryCapHit;
    EXPECT_EQ(outcome.Text, Refusal(file));
    // A negative growth would pass the upper limit unnoticed, so it is ruled out first.
    ASSERT_GE(outcome.PeakGrowthKb, 0);
    EXPECT_LT(outcome.PeakGrowthKb, 50 * 1024);
}

TEST(DbfSizeCheckTest, RecordCountIsCheckedAgainstTheFileSize)
{
    TempFolder temp("dbf-size");
    const std::vector<RawField> fields{{"NAME", 'C', 4}, {"WERT", 'N', 5}};
    const std::string record = " abcd  1.5"; // deletion flag and two cells
    struct Row {
        const char* name;
        uint32_t announced;
        int present;
        bool endMarker;
        bool refused;
    };
    // A record is 1 + 4 + 5 = 10 bytes long. Three announced records need 30 bytes, but only 20
    // and the end marker follow the header, so the file is refused. A missing end marker alone is
    // no reason to refuse.
    const Row rows[] = {
        {"records as announced, end marker", 2, 2, true, false},
        {"records as announced, no end marker", 2, 2, false, false},
        {"no records", 0, 0, true, false},
        {"one record more than present", 3, 2, true, true},
        {"announced records, none present", 2, 0, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string bytes = raw_dbf::Header(row.announced, fields);
        for (int i = 0; i < row.present; ++i)
            bytes += record;
        if (row.endMarker)
            bytes += '\x1A';
        // Every row gets its own file, whose name is part of the expected refusal.
        const std::string file = temp.Write(std::string(row.name) + ".dbf", bytes);
        const AFieldDef expected{{"NAME", ftString, 4, 0}, {"WERT", ftDouble, 5, 1}};
        if (row.refused)
            EXPECT_EQ(ReadOutcome(file, expected), Refusal(file));
        else
            EXPECT_EQ(ReadOutcome(file, expected), "read " + std::to_string(row.present));
    }
}

TEST(DbfSizeCheckTest, TableWrittenByShapelibStillReads)
{
    TempFolder temp("dbf-size");
    const std::string file = temp.File("ok.dbf");
    DBFHandle handle = DBFCreate(file.c_str());
    ASSERT_NE(handle, nullptr);
    ASSERT_GE(DBFAddField(handle, "ID", FTInteger, 6, 0), 0);
    // Shapelib appends a record when the index equals the current count, so the rows must be
    // written in ascending order.
    for (int r = 0; r < 3; ++r)
        DBFWriteIntegerAttribute(handle, r, 0, 10 * r);
    // Closing writes the final record count into the header, so it has to happen before the table
    // is read.
    DBFClose(handle);
    EXPECT_EQ(ReadOutcome(file, {{"ID", ftInteger, 6, 0}}), "read 3");
}

} // namespace dbf_size_check_test
