// Tests of the operating-data files written from GIS tables: the extraction rules and the
// files' bytes against fixtures.
#include "project/gis/OperationDataShape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "formats/WlpData.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::DataFile;
using test_support::ReadBytes;
using test_support::TempFolder;

// A GIS model with the "Time" row and two sources.
CWlpData GisModel()
{
    CWlpData data;
    data.CreateGroup("Time", "");
    for (const char* key : {"DwA", "DwB", "DwC", "DwD", "DwE", "DwF", "DsA", "DsB", "DsC", "DsD", "DsE", "DsF"})
        data.CreateField(key, "");
    // The values pair with the keys by position, so DwA is 10 and DwE is 12.5. DwF is left blank:
    // a half-day count that is not given must not make the extraction fail.
    data.AddElement(Astring{"10", "2", "20", "0", "12.5", "", "0", "1", "4", "0", "0", "0"});
    data.CreateGroup("Srcs", "");
    for (const char* key : {"Name", "ID", "A7_MA", "A7_MB", "A7_MC", "A7_MD", "A7_ME", "A7_MF", "A9_M1", "A9_M2"})
        data.CreateField(key, "");
    // The blanks around the name and the ID are part of the test: the extraction has to trim both
    // and join them, so that " Stand 1" and "17 " give "Stand 1;17".
    data.AddElement(Astring{" Stand 1", "17 ", "1000", "100", "5000", "0", "0.1", "0", "99.5", "98.5"});
    // The blank ID must leave the name alone, without a trailing semicolon, and the blank in A7_MF
    // must not make the extraction fail.
    data.AddElement(Astring{"G\xE4ste 50%", "", "0", "0", "1200", "0", "0", " ", "0", "3"});
    return data;
}

class OperationDataShapeTest : public ::testing::Test {
protected:
    // gLang is a global, so each test sets it anew and does not depend on the language an earlier
    // test left.
    OperationDataShapeTest() { gLang = 0; }
    TempFolder mTemp{"opshape"};
};

TEST_F(OperationDataShapeTest, FilesFromAGisModelByteForByte)
{
    CWlpData data = GisModel();
    COperationDataA7shape a7;
    ASSERT_TRUE(a7.ExtractShapeData(data));
    EXPECT_EQ(a7.Sources[0].Name, "Stand 1;17");
    EXPECT_EQ(a7.Sources[1].Name, "G\xE4ste 50%");
    ASSERT_TRUE(a7.WriteOperationFile(mTemp.File("a7.txt")));
    EXPECT_EQ(ReadBytes(mTemp.File("a7.txt")), ReadBytes(DataFile("BetriebA7_gis.txt")));

    COperationDataA9shape a9;
    ASSERT_TRUE(a9.ExtractShapeData(data));
    EXPECT_EQ(a9.Rows[0].Day, 100);    // 99.5 rounds to the even 100
    EXPECT_EQ(a9.Rows[0].Evening, 98); // 98.5 rounds to the even 98
    ASSERT_TRUE(a9.WriteOperationFile(mTemp.File("a9.txt")));
    EXPECT_EQ(ReadBytes(mTemp.File("a9.txt")), ReadBytes(DataFile("BetriebA9_gis.txt")));

    // The rating program reads back what was written.
    COperationDataA7 back;
    back.LoadFile(mTemp.File("a7.txt"));
    // The comparison is exact, so the digits written for a value such as 0.1 must read back to the
    // same stored number.
    EXPECT_EQ(back.Sources[0].Values, a7.Sources[0].Values);
}

TEST_F(OperationDataShapeTest, TimeGroupWithoutRowReadsZeroHalfDays)
{
    CWlpData data = GisModel();
    data.SelGroup("Time");
    // After this nothing of GisModel() is left; the groups are built again with their fields but
    // without an element.
    data.ClearAll();
    data.CreateGroup("Time", "");
    data.CreateField("DwA", "");
    for (const char* key : {"DwB", "DwC", "DwD", "DwE", "DwF", "DsA", "DsB", "DsC", "DsD", "DsE", "DsF"})
        data.CreateField(key, "");
    data.CreateGroup("Srcs", "");
    for (const char* key : {"Name", "ID", "A7_MA", "A7_MB", "A7_MC", "A7_MD", "A7_ME", "A7_MF"})
        data.CreateField(key, "");
    COperationDataA7shape a7;
    ASSERT_TRUE(a7.ExtractShapeData(data));
    // "Time" was built without an element, so the one found here was put in by the extraction: it
    // changes the model it is given.
    EXPECT_EQ(data.Groups()[0].ElemArr.size(), 1u);
    for (float v : a7.WorkingDays.Values)
        EXPECT_EQ(v, 0.0f);
    // A "Srcs" group without rows gives an empty list and not a failure; the file then ends right
    // after the ruler line.
    EXPECT_TRUE(a7.Sources.empty());
    ASSERT_TRUE(a7.WriteOperationFile(mTemp.File("a7.txt")));
    const std::string text = ReadBytes(mTemp.File("a7.txt"));
    EXPECT_NE(text.find("WerkHalbtage\t0\t0\t0\t0\t0\t0\r\nSonnHalbtage\t0\t0\t0\t0\t0\t0\r\n"
                        "//----\t---\t---\t---\t---\t---\t---\r\nEND\r\n"),
              std::string::npos);
}

TEST_F(OperationDataShapeTest, ExtractionFailsForMissingGroupsFieldsAndCountsTheFileWouldRefuse)
{
    struct Row {
        const char* name;
        const char* group;
        const char* field; // the field whose value is replaced, or "" to drop the group
        const char* value;
        bool a7;
        bool a9;
    } rows[] = {
        {"letters in A7_MC", "Srcs", "A7_MC", "viel", false, true},
        {"blank A7_MC reads 0", "Srcs", "A7_MC", "  ", true, true},
        {"letters in A9_M2", "Srcs", "A9_M2", "x1", true, false},
        {"comma decimal, as the file reads it", "Time", "DwA", "1,5", true, true},
        {"NaN in A7_MC", "Srcs", "A7_MC", "NaN", false, true},
        {"a point alone in A7_MC", "Srcs", "A7_MC", ".", false, true},
        {"half-days beyond a year", "Time", "DwA", "733", false, true},
        {"negative half-days", "Time", "DsB", "-1", false, true},
        {"shots beyond the range", "Srcs", "A9_M1", "2147483647", true, false},
        {"shots with a decimal comma", "Srcs", "A9_M1", "12,5", true, true},
        {"no Time group", "Time", "", "", false, true},
        {"no Srcs group", "Srcs", "", "", false, false},
    };
    // Each row starts from a fresh model, since the change made for one row would spoil the next.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CWlpData data = GisModel();
        if (std::string(row.field).empty()) {
            // Rename the group so that it is not found.
            data.UpdateGroup(row.group, "");
            CWlpData renamed;
            for (const Cgroup& group : data.Groups()) {
                renamed.CreateGroup(group.GroupKey == row.group ? "Other" : group.GroupKey, "");
                for (const std::string& key : group.FieldKeys)
                    renamed.CreateField(key, "");
                for (const Relem& element : group.ElemArr)
                    renamed.AddElement(element.Content);
            }
            data = renamed;
        } else {
            // PutField writes into the selected element, so the group and then its first element
            // are selected before it. The second source stays as GisModel() made it.
            ASSERT_TRUE(data.SelGroup(row.group));
            ASSERT_TRUE(data.SelElement(0));
            ASSERT_TRUE(data.PutField(row.field, row.value));
        }
        COperationDataA7shape a7;
        // Both extractions read the same changed model: a bad A7 column must not stop A9 and the
        // other way round, while a missing "Srcs" group stops both.
        EXPECT_EQ(a7.ExtractShapeData(data), row.a7);
        COperationDataA9shape a9;
        EXPECT_EQ(a9.ExtractShapeData(data), row.a9);
    }

    // A source table without the "ID" field fails both.
    CWlpData noId;
    noId.CreateGroup("Time", "");
    noId.CreateGroup("Srcs", "");
    noId.CreateField("Name", "");
    noId.AddElement(Astring{"S"});
    COperationDataA9shape a9;
    EXPECT_FALSE(a9.ExtractShapeData(noId));
    // The test does not create the folder "missing", so the file cannot be opened; that must come
    // back as false.
    EXPECT_FALSE(a9.WriteOperationFile(mTemp.File("missing/a9.txt")));
}

} // namespace
