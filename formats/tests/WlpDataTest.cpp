// Tests of the tagged project layout: the line helpers, the generic reader's rules and
// edge cases, the writer's byte layout (CR LF, markers, "NaN") and the read-write round trip.
#include "formats/WlpData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/WlpConstants.h"
#include "foundation/tests/support/ScratchLog.h"

namespace {

using test_support::DataFile;
using test_support::ReadBytes;

const std::string M = "\xA8";
const std::string kStart = M + "Start" + M + "\r\n";

// A body after the start line, lines joined with CR LF.
std::string Body(const std::vector<std::string>& lines)
{
    std::string text = "Kopf\r\n" + kStart;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

std::string Group(const std::string& key, int count)
{
    return M + M + M + key + "\r\n" + M + "N" + M + "\t" + std::to_string(count);
}

Astring Values(const CWlpData& data, const std::string& key)
{
    Astring values;
    EXPECT_TRUE(data.GetField(key, values)) << key;
    return values;
}

class WlpDataTest : public test_support::ScratchLogTest {
protected:
    // Reads the text as a file; the result of the generic reader.
    bool Read(const std::string& text, CWlpData& data)
    {
        return data.ReadWlpProject(WriteFile("in.wlp", text));
    }
    // Writes the model and gives back the bytes written.
    std::string Written(const CWlpData& data)
    {
        const std::string name = mDir + "out.wlp";
        EXPECT_TRUE(data.WriteWlpProject(name));
        return ReadBytes(name);
    }
};

TEST(WlpDataLines, ShiftCommentSignMovesTheHashBehindTheMarkers)
{
    struct Row {
        const char* name;
        std::string field;
        std::string expected;
    };
    const Row rows[] = {
        {"commented field", "#" + M + "KOOR" + M, M + "#KOOR" + M},
        {"commented group", "#" + M + M + M + "Quelle", M + M + M + "#Quelle"},
        {"commented element", "#" + M + M + "Quelle", M + M + "#Quelle"},
        {"hash and text", "#remark", M + "remark"},
        {"two hashes", "##x", M + "#x"},
        {"only hashes and markers", "#" + M + "#", "#" + M + "#"},
        {"no hash", "abc", "abc"},
        {"empty", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShiftCommentSign(row.field), row.expected);
    }
}

TEST(WlpDataLines, KeysFoldOnlyAToZ)
{
    EXPECT_TRUE(SameKey("Geb\xE4ude", "GEB\xE4UDE"));
    EXPECT_FALSE(SameKey("Geb\xE4ude", "GEB\xC4UDE"));
    EXPECT_EQ(UpperCase("sch\xFCtzenhaus"), "SCH\xFCTZENHAUS");
    EXPECT_EQ(FieldIndex("koor", {"NAME", "KOOR"}), 1);
    EXPECT_EQ(FieldIndex("ZIEL", {"NAME", "KOOR"}), -1);
    EXPECT_EQ(StripMarkers(M + "KO" + M + "OR" + M), "KOOR");
}

TEST(WlpDataLines, CountFieldIsAWholeDecimalInteger)
{
    struct Row {
        const char* name;
        const char* text;
        bool ok;
        int32_t value;
    };
    const Row rows[] = {
        {"plain", "12", true, 12},   {"blanks around", " 3 ", true, 3},
        {"negative", "-2", true, -2}, {"plus sign", "+4", true, 4},
        {"text after", "2x", false, 0}, {"empty", "", false, 0},
        {"beyond 32 bits", "3000000000", false, 0}, {"sign pair", "+-1", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int32_t value = 99;
        EXPECT_EQ(ParseWlpCount(row.text, value), row.ok);
        EXPECT_EQ(value, row.value);
    }
}

TEST_F(WlpDataTest, LineEndsAndByteOrderMarkReadAlike)
{
    CWlpData crlf;
    ASSERT_TRUE(crlf.ReadWlpProject(DataFile("project_crlf.wlp")));
    for (const char* twin : {"project_lf.wlp", "project_cr.wlp", "project_utf8bom.wlp"}) {
        SCOPED_TRACE(twin);
        CWlpData other;
        ASSERT_TRUE(other.ReadWlpProject(DataFile(twin)));
        ASSERT_EQ(other.Groups().size(), crlf.Groups().size());
        for (std::size_t g = 0; g < crlf.Groups().size(); ++g) {
            const Cgroup& a = crlf.Groups()[g];
            const Cgroup& b = other.Groups()[g];
            EXPECT_EQ(a.GroupKey, b.GroupKey);
            EXPECT_EQ(a.FieldKeys, b.FieldKeys);
            EXPECT_EQ(a.PolyKey, b.PolyKey);
            ASSERT_EQ(a.ElemArr.size(), b.ElemArr.size());
            for (std::size_t e = 0; e < a.ElemArr.size(); ++e) {
                EXPECT_EQ(a.ElemArr[e].Content, b.ElemArr[e].Content);
                EXPECT_EQ(a.ElemArr[e].PolyLine, b.ElemArr[e].PolyLine);
            }
        }
    }
}

TEST_F(WlpDataTest, ProjectFixtureReadsIntoGroupsFieldsAndPoints)
{
    CWlpData data;
    ASSERT_TRUE(data.ReadWlpProject(DataFile("project_crlf.wlp")));
    ASSERT_EQ(data.Groups().size(), 4u);

    ASSERT_TRUE(data.SelGroup("globale_daten"));
    ASSERT_TRUE(data.SelElement(0));
    // The commented-out field is a field of its own whose key begins with "#".
    EXPECT_EQ(data.Groups()[0].FieldKeys,
              (Astring{"PROJEKTNAME", "TOPO", "#TOPO2", "KOORDSYSTEM"}));
    EXPECT_EQ(Values(data, "#TOPO2"), Astring{"old.asc"});

    ASSERT_TRUE(data.SelGroup("Quelle"));
    EXPECT_EQ(data.GetCurrGroupElementsCount(), 2);
    ASSERT_TRUE(data.SelElement(1));
    EXPECT_EQ(Values(data, "KOOR"), (Astring{"600120", "200060", "1.5"}));

    ASSERT_TRUE(data.SelGroup("Hindernis"));
    const Cgroup& wall = data.Groups()[static_cast<std::size_t>(data.GetCurrGroupNdx())];
    EXPECT_EQ(wall.PolyKey, "KOOR");
    EXPECT_EQ(wall.FieldKeys, (Astring{"NAME", "HOEHE"}));
    EXPECT_EQ(wall.ElemArr[0].PolyLine,
              (std::vector<Astring>{{"600200", "200100", "0"}, {"600250", "200100", "0"}}));

    ASSERT_TRUE(data.SelGroup("EMPFANGSPUNKT"));
    ASSERT_TRUE(data.SelElement(1));
    EXPECT_EQ(Values(data, "GEB\xE4UDE"), Astring{"Haus B\xE4r"});
}

TEST_F(WlpDataTest, LayoutFaultsFailTheRead)
{
    struct Row {
        const char* name;
        std::string text;
    };
    const Row rows[] = {
        {"no start line", "Kopf\r\n" + Group("Quelle", 0) + "\r\n"},
        {"blank instead of TAB in the count line",
         Body({M + M + M + "Quelle", M + "N" + M + " 2", M + M + "Quelle"})},
        {"count is no number", Body({M + M + M + "Quelle", M + "N" + M + "\tzwei", "x"})},
        {"group line is the last line", Body({M + M + M + "Quelle"})},
        {"announced elements but the file ends", Body({Group("Quelle", 1)})},
        {"field line before the first element", Body({Group("Quelle", 1), M + "NAME" + M + "\tA"})},
        {"point line without polyline key",
         Body({Group("Quelle", 1), M + M + "Quelle", M + "NAME" + M + "\tA", "x", "\t1\t2"})},
        {"empty body", "Kopf\r\n" + kStart},
        {"missing file", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CWlpData data;
        if (row.text.empty()) {
            EXPECT_FALSE(data.ReadWlpProject(mDir + "nothing.wlp"));
        } else {
            EXPECT_FALSE(Read(row.text, data));
        }
    }
}

TEST_F(WlpDataTest, GroupWithCountZeroReadsAsOneEmptyGroup)
{
    CWlpData data;
    ASSERT_TRUE(Read(Body({Group("Quelle", 0)}), data));
    ASSERT_EQ(data.Groups().size(), 1u);
    EXPECT_EQ(data.Groups()[0].GroupKey, "Quelle");
    EXPECT_TRUE(data.Groups()[0].ElemArr.empty());
    EXPECT_TRUE(data.Groups()[0].DoWrite);
}

TEST_F(WlpDataTest, MarkersLeaveFieldValuesButStayInPointValues)
{
    CWlpData data;
    ASSERT_TRUE(Read(Body({Group("Hindernis", 1), M + M + "Hindernis",
                           M + "NAME" + M + "\tA" + M + "B", M + "KOOR" + M + "\t1",
                           "\t1" + M + "\t2"}),
                     data));
    ASSERT_TRUE(data.SelGroup("Hindernis"));
    ASSERT_TRUE(data.SelElement(0));
    EXPECT_EQ(Values(data, "NAME"), Astring{"AB"});
    EXPECT_EQ(data.Groups()[0].ElemArr[0].PolyLine, (std::vector<Astring>{{"1" + M, "2"}}));
}

TEST_F(WlpDataTest, GroupKeyMetTwiceCollectsTheElementsOfBothPlaces)
{
    CWlpData data;
    ASSERT_TRUE(Read(Body({Group("Quelle", 1), M + M + "Quelle", M + "NAME" + M + "\tA",
                           Group("Empfangspunkt", 0), Group("QUELLE", 1), M + M + "Quelle",
                           M + "NAME" + M + "\tB"}),
                     data));
    ASSERT_EQ(data.Groups().size(), 2u);
    ASSERT_TRUE(data.SelGroup("Quelle"));
    ASSERT_EQ(data.GetCurrGroupElementsCount(), 2);
    ASSERT_TRUE(data.SelElement(1));
    EXPECT_EQ(Values(data, "NAME"), Astring{"B"});
}

// Kept as the layout defines it: an element start line beyond the announced count is read
// as a field line, so the extra element's fields overwrite those of the last element.
TEST_F(WlpDataTest, ElementsBeyondTheCountMergeIntoTheLastElement)
{
    CWlpData data;
    ASSERT_TRUE(Read(Body({Group("Quelle", 1), M + M + "Quelle", M + "NAME" + M + "\tA",
                           M + M + "Quelle", M + "NAME" + M + "\tB"}),
                     data));
    ASSERT_TRUE(data.SelGroup("Quelle"));
    ASSERT_EQ(data.GetCurrGroupElementsCount(), 1);
    ASSERT_TRUE(data.SelElement(0));
    EXPECT_EQ(Values(data, "NAME"), Astring{"B"});
    EXPECT_EQ(data.Groups()[0].FieldKeys, (Astring{"NAME", "Quelle"}));
}

TEST_F(WlpDataTest, EmptyListsAndNewElementsWriteBack)
{
    CWlpData data;
    ASSERT_TRUE(Read(Body({Group("Quelle", 1), M + M + "Quelle", M + "NAME" + M}), data));
    ASSERT_TRUE(data.SelGroup("Quelle"));
    ASSERT_TRUE(data.SelElement(0));
    EXPECT_TRUE(Values(data, "NAME").empty());
    data.CreateField("ZIEL", "");
    ASSERT_TRUE(data.AddEmptyElement());
    const std::string expected = "\r\n\r\n" + kStart + "\r\n\r\n" + Group("Quelle", 2) +
                                 "\r\n\r\n" + M + M + "Quelle\r\n" + M + "NAME" + M + "\r\n" +
                                 M + "ZIEL" + M + "\t\r\n" + "\r\n" + M + M + "Quelle\r\n" + M +
                                 "NAME" + M + "\t\r\n" + M + "ZIEL" + M + "\t\r\n\r\n";
    EXPECT_EQ(Written(data), expected);
}

TEST_F(WlpDataTest, PolylineWithoutPointsReadsBackAsField)
{
    CWlpData data;
    data.CreateGroup("Hindernis", "");
    data.CreateField("NAME", "");
    data.CreatePolyField("KOOR");
    ASSERT_TRUE(data.AddEmptyElement());
    const std::string name = mDir + "poly.wlp";
    ASSERT_TRUE(data.WriteWlpProject(name));

    CWlpData back;
    ASSERT_TRUE(back.ReadWlpProject(name));
    ASSERT_TRUE(back.SelGroup("Hindernis"));
    ASSERT_TRUE(back.SelElement(0));
    EXPECT_EQ(back.Groups()[0].PolyKey, "");
    EXPECT_EQ(Values(back, "KOOR"), Astring{"0"});
}

TEST(WlpDataWriter, UnsetListsBecomeNaNOnlyForNumbers)
{
    struct Row {
        const char* name;
        Astring values;
        bool unset;
    };
    const Row rows[] = {
        {"coordinates not set", {"0", "0", "500"}, true},
        {"second value zero", {"12", "0.0", "3"}, true},
        {"decimal comma zero", {"0,0", "7"}, true},
        {"single zero", {"0"}, false},
        {"real coordinates", {"600000", "200000", "0"}, false},
        // The original read "Nord" as 0 and destroyed every list of texts.
        {"list of texts", {"Nord", "S\xFC" "d"}, false},
        {"already NaN", {"NaN", "NaN"}, false},
        {"number followed by text", {"0m", "1"}, false},
        {"empty values", {"", ""}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsUnsetList(row.values), row.unset);
    }
}

TEST(WlpDataWriter, TagsAndValuesCannotBreakTheLine)
{
    EXPECT_EQ(WlpFieldTag("#TOPO2"), "#" + M + "TOPO2" + M);
    EXPECT_EQ(WlpFieldTag("KOOR"), M + "KOOR" + M);
    EXPECT_EQ(CleanWlpText("a\tb\r\nc"), "a b  c");
}

TEST_F(WlpDataTest, ValuesWithLineBreaksAreWrittenOnOneLine)
{
    CWlpData data;
    data.CreateGroup("Quelle", "");
    data.CreateField("NAME", "");
    data.CreatePolyField("KOOR");
    ASSERT_TRUE(data.AddEmptyElement());
    ASSERT_TRUE(data.PutField(Astring{"NAME", "Stand\t1", "Zeile\r\nzwei"}));
    ASSERT_TRUE(data.AppendToPoly({"", "1\n", "2"}));
    const std::string bytes = Written(data);
    EXPECT_NE(bytes.find(M + "NAME" + M + "\tStand 1\tZeile  zwei\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\t1 \t2\r\n"), std::string::npos);

    CWlpData back;
    ASSERT_TRUE(back.ReadWlpProject(mDir + "out.wlp"));
    ASSERT_TRUE(back.SelGroup("Quelle"));
    ASSERT_EQ(back.GetCurrGroupElementsCount(), 1);
    ASSERT_TRUE(back.SelElement(0));
    EXPECT_EQ(Values(back, "NAME"), (Astring{"Stand 1", "Zeile  zwei"}));
}

TEST_F(WlpDataTest, WriterProducesTheLayoutByteForByte)
{
    CWlpData data;
    data.SetHeader("Quarvel Projektdatei\n// Test");
    data.CreateGroup("Quelle", "");
    for (const char* key : {"NAME", "KOOR", "#TOPO2", "RICHTUNG"}) {
        data.CreateField(key, "");
    }
    ASSERT_TRUE(data.AddEmptyElement());
    ASSERT_TRUE(data.PutField("NAME", "Stand 300m"));
    ASSERT_TRUE(data.PutField(Astring{"KOOR", "0", "0", "500"}));
    ASSERT_TRUE(data.PutField("#TOPO2", "x"));
    ASSERT_TRUE(data.PutField(Astring{"RICHTUNG", "Nord", "S\xFC" "d"}));
    ASSERT_TRUE(data.AddEmptyElement());
    ASSERT_TRUE(data.PutField("NAME", "Pistole"));
    ASSERT_TRUE(data.PutField(Astring{"KOOR", "600120", "200060", "1.5"}));
    ASSERT_TRUE(data.PutField(Astring{"#TOPO2"}));
    ASSERT_TRUE(data.PutField("RICHTUNG", "0"));

    data.CreateGroup("Hindernis", "");
    data.CreateField("NAME", "");
    data.CreatePolyField("KOOR");
    ASSERT_TRUE(data.AddEmptyElement());
    ASSERT_TRUE(data.PutField("NAME", "Wall 1"));
    ASSERT_TRUE(data.PutPoly({{"600200", "200100", "0"}, {"600250", "200100", "0"}}));

    data.CreateGroup("Unsichtbar", "");
    data.SetGroupNoFileWrite();
    data.CreateGroup("Meteosituation", "");

    EXPECT_EQ(Written(data), ReadBytes(DataFile("written.wlp")));
}

TEST_F(WlpDataTest, ReadAndWriteAgainGivesTheSameBytes)
{
    CWlpData data;
    ASSERT_TRUE(data.ReadWlpProject(DataFile("written.wlp")));
    data.SetHeader("Quarvel Projektdatei\r\n// Test");
    EXPECT_EQ(Written(data), ReadBytes(DataFile("written.wlp")));
}

TEST_F(WlpDataTest, FailedWriteKeepsNoPartialFile)
{
    CWlpData data;
    data.CreateGroup("Quelle", "");
    EXPECT_FALSE(data.WriteWlpProject(mDir + "missing/folder.wlp"));

    const std::string name = WriteFile("old.wlp", "alt");
    ASSERT_TRUE(data.WriteWlpProject(name));
    EXPECT_NE(ReadBytes(name), "alt");
    // Only the target is left: the temporary file was renamed over it.
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(mDir)) {
        entries += entry.path().filename() == "old.wlp" ? 1 : 0;
        EXPECT_EQ(entry.path().extension() == ".part", false);
    }
    EXPECT_EQ(entries, 1u);
}

TEST_F(WlpDataTest, ModelOperationsNeedTheirCurrentObjects)
{
    CWlpData data;
    EXPECT_FALSE(data.AddEmptyElement());
    EXPECT_FALSE(data.PutField("NAME", "x"));
    data.CreateGroup("Quelle", "alt");
    data.CreateField("NAME", "");
    EXPECT_FALSE(data.PutField("NAME", "x")); // no element yet
    ASSERT_TRUE(data.AddEmptyElement());
    EXPECT_FALSE(data.PutField("ZIEL", "x"));
    EXPECT_FALSE(data.AppendToPoly({"", "1"})); // no polyline key
    EXPECT_FALSE(data.SelElement(1));
    EXPECT_FALSE(data.SelGroup(3));
    EXPECT_EQ(data.GetCurrGroupElementsCount(), 0);
    ASSERT_TRUE(data.SelGroup(0));
    data.CreateGroup("QUELLE", "neu");
    EXPECT_EQ(data.Groups().size(), 1u);
    EXPECT_EQ(data.Groups()[0].GroupAltKey, "neu");
    EXPECT_EQ(data.Groups()[0].ElemArr.size(), 1u);
}

TEST_F(WlpDataTest, CreatingAGroupAgainWritesItAgain)
{
    CWlpData data;
    data.CreateGroup("Quelle", "");
    data.CreateField("NAME", "");
    ASSERT_TRUE(data.AddEmptyElement());
    data.SetGroupNoFileWrite();
    EXPECT_FALSE(data.Groups()[0].DoWrite);
    data.CreateGroup("quelle", "Q");
    const Cgroup& group = data.Groups()[0];
    EXPECT_TRUE(group.DoWrite);
    EXPECT_EQ(group.FieldKeys, Astring{"NAME"});
    EXPECT_EQ(group.ElemArr.size(), 1u);
    EXPECT_NE(Written(data).find(Group("Quelle", 1)), std::string::npos);
}

} // namespace
