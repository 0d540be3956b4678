// Tests of the tagged project layout: the line helpers, the generic reader's rules and
// edge cases, the writer's byte layout (CR LF, markers, "NaN") and the read-write round trip.
#include "formats/WlpData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "formats/WlpConstants.h"
#include "formats/ProjectText.h"
#include "formats/WlpCountLine.h"
#include "formats/tests/support/CountLineRows.h"
#include "foundation/tests/support/ScratchLog.h"
#include "platform/SharedFiles.h"
#include "platform/tests/support/ForeseenTemporaries.h"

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

// The generic reader (the GIS export reads projects with it) judges a count line as the
// kernel, the driver and the front end do: what they read it reads with the same count,
// what they refuse it refuses, and a negative count too.
TEST_F(WlpDataTest, CountLinesAreJudgedByTheSharedRule)
{
    std::vector<test_support::RCountLineRow> rows = test_support::CountLineRows();
    rows.push_back({"negative count", M + "N" + M + "\t-3", false, 0});
    for (const test_support::RCountLineRow& row : rows) {
        SCOPED_TRACE(row.Name);
        std::vector<std::string> lines = {M + M + M + "Quelle", row.Line};
        for (const char* name : {"A", "B", "C"}) {
            lines.push_back("");
            lines.push_back(M + M + "Quelle");
            lines.push_back(M + "NAME" + M + "\t" + name);
        }
        CWlpData data;
        ASSERT_EQ(Read(Body(lines), data), row.Accepted);
        if (!row.Accepted)
            continue;
        ASSERT_TRUE(data.SelGroup("Quelle"));
        EXPECT_EQ(data.GetCurrGroupElementsCount(), row.Count);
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

// Keys and values as every program takes them from the one reading: markers removed from
// field and point values, blanks typed after a closing marker no part of the value, blanks in
// a key no part of it.
TEST_F(WlpDataTest, KeysAndValuesAreThoseOfTheOneReading)
{
    CWlpData data;
    ASSERT_TRUE(Read(Body({Group("Hindernis", 1), M + M + "Hindernis",
                           M + "NAME" + M + "\tA" + M + "B" + M + " ", M + "Ober fltyp" + M + "\t 3" + M + " ",
                           "#" + M + " Bemerkung" + M + "\tvon Hand " + M, M + "KOOR" + M + "\t1",
                           "\t1" + M + "\t2 "}),
                     data));
    ASSERT_TRUE(data.SelGroup("Hindernis"));
    ASSERT_TRUE(data.SelElement(0));
    EXPECT_EQ(data.Groups()[0].FieldKeys, (Astring{"NAME", "Oberfltyp", "#Bemerkung"}));
    EXPECT_EQ(Values(data, "NAME"), Astring{"AB"});
    EXPECT_EQ(Values(data, "Oberfltyp"), Astring{"3"});
    EXPECT_EQ(Values(data, "#Bemerkung"), Astring{"von Hand"});
    EXPECT_EQ(data.Groups()[0].ElemArr[0].PolyLine, (std::vector<Astring>{{"1", "2"}}));
}

// Read for a writer of numbers: the fields it names and every point line by the one number
// rule. A decimal comma becomes the point, a value not given (empty, NaN) the empty text, and
// a text that is no number refuses the file naming its line and which value it is.
TEST_F(WlpDataTest, NumbersAreReadByTheOneRuleForAWriterOfNumbers)
{
    const auto numbers = [](std::string_view group, std::string_view field) {
        return group == "Meteosituation" && (field == "Temp_10m" || field == "RF_10m" || field == "Koor");
    };
    const auto body = [](const std::string& temp, const std::string& point) {
        return Body({Group("Meteosituation", 1), M + M + "Meteosituation", M + "Name" + M + "\t1,5" + M,
                     M + "Temp_10m" + M + "\t" + temp, M + "RF_10m" + M + "\tNaN", M + "Koor" + M + "\t1",
                     "\t" + point + "\t2"});
    };
    struct Row {
        const char* name;
        std::string temp, point;
        Astring readTemp;     // accepted: the temperature held
        std::string readX;    // and the point's first value
        std::string refusal;  // else the fault's text
    } rows[] = {
        {"a decimal comma", "1,5", " 2612376,25 ", {"1.5"}, "2612376.25", ""},
        {"not given: empty", "", "1", {""}, "1", ""},
        {"not given: NaN", " nan ", "1", {""}, "1", ""},
        {"digits apart", "1 2", "1", {}, "", Format(msg4101q, {int64_t{7}, ShownCountLine(M + "Temp_10m" + M + "\t1 2"), int64_t{1}})},
        {"hexadecimal in a point", "1", "0x10", {}, "", Format(msg4101q, {int64_t{10}, ShownCountLine("\t0x10\t2"), int64_t{1}})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CWlpData data;
        const bool read = data.ReadWlpProject(WriteFile("in.wlp", body(row.temp, row.point)), numbers);
        if (!row.refusal.empty()) {
            EXPECT_FALSE(read);
            ASSERT_TRUE(data.Fault().has_value());
            EXPECT_EQ(data.Fault()->Kind, EWlpLayoutFault::NotANumber);
            EXPECT_EQ(data.LayoutFault(), row.refusal);
            continue;
        }
        ASSERT_TRUE(read) << data.LayoutFault();
        EXPECT_FALSE(data.Fault().has_value());
        ASSERT_TRUE(data.SelGroup("Meteosituation"));
        ASSERT_TRUE(data.SelElement(0));
        EXPECT_EQ(Values(data, "Temp_10m"), row.readTemp);
        EXPECT_EQ(Values(data, "RF_10m"), Astring{""});
        // A field no number is asked of keeps its text.
        EXPECT_EQ(Values(data, "Name"), Astring{"1,5"});
        ASSERT_EQ(data.Groups()[0].ElemArr[0].PolyLine.size(), 1u);
        EXPECT_EQ(data.Groups()[0].ElemArr[0].PolyLine[0], (Astring{row.readX, "2"}));
    }
    // Without a writer of numbers the texts stay as written (trimmed).
    CWlpData plain;
    ASSERT_TRUE(plain.ReadWlpProject(WriteFile("in.wlp", body("1 2", "0x10"))));
    ASSERT_TRUE(plain.SelGroup("Meteosituation"));
    ASSERT_TRUE(plain.SelElement(0));
    EXPECT_EQ(Values(plain, "Temp_10m"), Astring{"1 2"});
    EXPECT_EQ(Values(plain, "RF_10m"), Astring{"NaN"});
}

// The refusal of a project text in the calculation programs' words: the file, the line and
// its cause ("an integer expected" for a count line that is none).
TEST(WlpProjectRefusal, NamesTheFileTheLineAndTheCause)
{
    gLang = 0;
    RWlpLayoutFault number{EWlpLayoutFault::NotANumber, 73, M + "Koor" + M + "\t1\t2\tx", "Quelle", 2};
    EXPECT_EQ(ProjectRefusal("/p/A.wlp", number), msgBadErrReading.Text() + "/p/A.wlp; " + number.Text());
    RWlpLayoutFault count{EWlpLayoutFault::CountLine, 9, M + "N" + M + " 1", "Quelle"};
    EXPECT_EQ(ProjectRefusal("/p/A.wlp", count), msgIntExpected.Text() + "/p/A.wlp; " + count.Text());
}

// A group key met twice is refused naming its second group line, as every reader of a
// project refuses it: the kernel and the front end would read only the first place.
TEST_F(WlpDataTest, GroupKeyMetTwiceIsRefused)
{
    CWlpData data;
    EXPECT_FALSE(Read(Body({Group("Quelle", 1), M + M + "Quelle", M + "NAME" + M + "\tA",
                            Group("Empfangspunkt", 0), Group("QUELLE", 1), M + M + "Quelle",
                            M + "NAME" + M + "\tB"}),
                      data));
    EXPECT_EQ(data.LayoutFault().substr(0, 6), "Zeile ");
    EXPECT_NE(data.LayoutFault().find("QUELLE"), std::string::npos);
}

// An element start line of the group beyond the announced count refuses the file, as every
// reader of a project refuses it: merged into the last element (as the layout once read it)
// the extra element's fields would overwrite those of the last one without a word. So is a
// commented-out element line whose fields stay: shifted into a field line, its fields
// overwrote those of the last element.
TEST_F(WlpDataTest, ElementsBeyondTheCountRefuseTheFile)
{
    CWlpData data;
    EXPECT_FALSE(Read(Body({Group("Quelle", 1), M + M + "Quelle", M + "NAME" + M + "\tA",
                            M + M + "Quelle", M + "NAME" + M + "\tB"}),
                      data));
    CWlpData shifted;
    EXPECT_FALSE(Read(Body({Group("Quelle", 1), M + M + "Quelle", M + "NAME" + M + "\tA",
                            "#" + M + M + "Quelle", M + "NAME" + M + "\tB"}),
                      shifted));
    EXPECT_NE(shifted.LayoutFault().find(ShownCountLine("#" + M + M + "Quelle")), std::string::npos);
    // Commented out with its fields, the element is none: the count of one holds.
    CWlpData whole;
    ASSERT_TRUE(Read(Body({Group("Quelle", 1), M + M + "Quelle", M + "NAME" + M + "\tA",
                           "#" + M + M + "Quelle", "#" + M + "NAME" + M + "\tB"}),
                     whole));
    ASSERT_TRUE(whole.SelGroup("Quelle"));
    ASSERT_EQ(whole.GetCurrGroupElementsCount(), 1);
    ASSERT_TRUE(whole.SelElement(0));
    EXPECT_EQ(Values(whole, "NAME"), Astring{"A"});
}

TEST_F(WlpDataTest, EmptyListsAndNewElementsWriteBack)
{
    // A key without its TAB has no value at all: no project holds one.
    CWlpData keyAlone;
    EXPECT_FALSE(Read(Body({Group("Quelle", 1), M + M + "Quelle", M + "NAME" + M}), keyAlone));
    CWlpData data;
    ASSERT_TRUE(Read(Body({Group("Quelle", 1), M + M + "Quelle", M + "NAME" + M + "\t"}), data));
    ASSERT_TRUE(data.SelGroup("Quelle"));
    ASSERT_TRUE(data.SelElement(0));
    EXPECT_EQ(Values(data, "NAME"), Astring{""});
    data.CreateField("ZIEL", "");
    ASSERT_TRUE(data.AddEmptyElement());
    const std::string expected = "\r\n\r\n" + kStart + "\r\n\r\n" + Group("Quelle", 2) +
                                 "\r\n\r\n" + M + M + "Quelle\r\n" + M + "NAME" + M + "\t\r\n" +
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
        // Read by the one number rule: a point alone or an exponent alone is no zero.
        {"a point alone", {".", "7"}, false},
        {"an exponent alone", {"5", "e3"}, false},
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

// In a folder every user may write, another user foresees the name of a written file's
// temporary and puts a link to root's notes there: the file is written all the same, and the
// notes stay as they were.
TEST_F(WlpDataTest, AFileIsWrittenBesideALinkAtAForeseenTemporaryName)
{
    if (!test_support::CanActAsAnotherUser())
        GTEST_SKIP() << "acting as another user needs root";
    CWlpData data;
    ASSERT_TRUE(data.ReadWlpProject(DataFile("written.wlp")));
    data.SetHeader("Quarvel Projektdatei\r\n// Test");
    const struct {
        const char* name;
        const char* file;
        bool (CWlpData::*write)(const std::string&) const;
        std::string bytes; // what is written; empty: any text
    } rows[] = {
        {"project", "Anlage.wlp", &CWlpData::WriteWlpProject, ReadBytes(DataFile("written.wlp"))},
        {"saved contents", "GISimportSave.txt", &CWlpData::SaveWlp, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        test_support::ForeseenTemporaryLinks shared;
        const std::string file = shared.Shared() + row.file;
        ASSERT_TRUE(shared.LinkAs({test_support::ForeseenTemporary(file)}));
        EXPECT_TRUE((data.*row.write)(file));
        const std::string written = ReadBytes(file);
        EXPECT_FALSE(written.empty());
        if (!row.bytes.empty()) {
            EXPECT_EQ(written, row.bytes);
        }
        EXPECT_TRUE(shared.Untouched());
        EXPECT_TRUE(shared.LinksStay());
    }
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


// ---------------------------------------------------------------------------------------
// Column definitions, group text tables, GIS projects and the state file.

TEST(WlpDataColumns, MakeWriteMappingMapsEveryDefinition)
{
    const AFieldDef defs = {{"NAME", ftString, 10, 0}, {"TYP", ftString, 5, 0}, {"hoehe", ftDouble, 8, 2}};
    std::vector<int32_t> map;
    EXPECT_EQ(MakeWriteMapping(map, defs, {"HOEHE", "Name"}), 1);
    EXPECT_EQ(map, (std::vector<int32_t>{1, -1, 0}));
    EXPECT_EQ(MakeWriteMapping(map, defs, {"TYP", "HOEHE", "NAME"}), -1);
    EXPECT_EQ(map, (std::vector<int32_t>{2, 0, 1}));
    EXPECT_EQ(FieldIndex("Hoehe", defs), 2);
    EXPECT_EQ(FieldIndex("X", defs), -1);
}

TEST(WlpDataColumns, ChangeFieldDefChoosesTheTypeByTheDecimals)
{
    CWlpData data;
    data.CreateFieldPlus("NAME", "n", 3, 0); // no current group: nothing
    EXPECT_TRUE(data.Groups().empty());
    data.CreateGroup("Srcs", "");
    data.CreateFieldPlus("NAME", "Name", 20, -1);
    data.CreateFieldPlus("ANZ", "Anzahl", 6, 0);
    data.CreateFieldPlus("H", "Hoehe", 5, 2);
    data.UpdateFieldPlus("ANZ", "Schuesse", 8, 0);
    data.UpdateFieldPlus("WEG", "x", 8, 0); // not a field: nothing
    const Cgroup& group = data.Groups()[0];
    ASSERT_EQ(group.FieldDefs.size(), 3u);
    EXPECT_EQ(group.FieldDefs[0].FieldType, ftString);
    EXPECT_EQ(group.FieldDefs[0].Width, 21);
    EXPECT_EQ(group.FieldDefs[0].Decimals, 0);
    EXPECT_EQ(group.FieldDefs[1].FieldType, ftInteger);
    EXPECT_EQ(group.FieldDefs[1].Width, 10);
    EXPECT_EQ(group.FieldDefs[2].FieldType, ftDouble);
    EXPECT_EQ(group.FieldDefs[2].Width, 9);
    EXPECT_EQ(group.FieldDefs[2].Decimals, 2);
    EXPECT_EQ(group.FieldAltKeys, (Astring{"Name", "Schuesse", "Hoehe"}));

    // A failed PutField leaves no current field: ChangeFieldDef then does nothing.
    ASSERT_TRUE(data.AddElement(Astring{"a", "1", "2"}));
    EXPECT_FALSE(data.PutField("WEG", "x"));
    data.ChangeFieldDef(1, 1);
    EXPECT_EQ(data.Groups()[0].FieldDefs.size(), 3u);
    EXPECT_FALSE(data.AddElement(Astring{"a"}));
    EXPECT_TRUE(data.AddElement(std::vector<Astring>{{"b"}, {"1", "2"}, {}}));
    EXPECT_EQ(data.Groups()[0].ElemArr[1].Content[1], (Astring{"1", "2"}));

    data.UpdateGroup("srcs", "Quellen");
    EXPECT_EQ(data.GetCurrGroupNdx(), 0);
    EXPECT_EQ(data.Groups()[0].GroupAltKey, "Quellen");
    data.UpdateGroup("weg", "x");
    EXPECT_EQ(data.GetCurrGroupNdx(), -1);
    data.CreateGroupPlus("Rcvs", "E", 13);
    data.SetGroupFile("Rcvs.shp");
    EXPECT_EQ(data.Groups()[1].SHPtype, 13);
    EXPECT_EQ(data.Groups()[1].GroupFile, "Rcvs.shp");
}

TEST(WlpDataColumns, ClearOperationsKeepTheElements)
{
    CWlpData data;
    for (const char* key : {"A", "B", "C"}) {
        data.CreateGroup(key, "");
        data.CreateField("N", "");
        data.CreatePolyField("KOOR");
        ASSERT_TRUE(data.AddElement(Astring{"x"}));
        ASSERT_TRUE(data.PutPoly({{"1", "2"}}));
    }
    data.ClearMostPoly(0, 2);
    EXPECT_EQ(data.Groups()[0].ElemArr[0].PolyLine.size(), 1u);
    EXPECT_TRUE(data.Groups()[1].ElemArr[0].PolyLine.empty());
    EXPECT_EQ(data.Groups()[2].ElemArr[0].PolyLine.size(), 1u);
    data.ClearAllPoly();
    EXPECT_TRUE(data.Groups()[2].ElemArr[0].PolyLine.empty());
    data.ClearAllContent();
    EXPECT_EQ(data.Groups()[0].ElemArr.size(), 1u);
    EXPECT_TRUE(data.Groups()[0].ElemArr[0].Content.empty());
}

// A group "Bldg" with two elements and a polyline, for the table tests.
CWlpData BuildingGroup()
{
    CWlpData data;
    data.CreateGroup("Bldg", "");
    data.CreateField("NAME", "Name");
    data.CreateField("HOEHE", "Hoehe");
    data.CreateField("TYP", "Typ");
    data.CreatePolyField("KOOR");
    data.AddElement(std::vector<Astring>{{"Haus 1"}, {"12.5", "x"}, {}});
    data.PutPoly({{"600000", "200000", "0"}, {"0", "0"}, {}, {"600010", "200000", "0"}});
    data.AddElement(Astring{"Sch\xFCtzenhaus", "4", "B"});
    return data;
}

TEST_F(WlpDataTest, WriteGroupTextWritesTheTableLayout)
{
    const CWlpData data = BuildingGroup();
    const std::string file = mDir + "bldg.txt";
    ASSERT_TRUE(data.WriteGroupText(file));
    EXPECT_EQ(ReadBytes(file), "NAME\tHOEHE\tTYP\r\n"
                               "Haus 1\t12.5\t\r\n"
                               "600000\t200000\t0\r\n"
                               "NEXT\r\n"
                               "NEXT\r\n"
                               "600010\t200000\t0\r\n"
                               "END\r\n"
                               "Sch\xFCtzenhaus\t4\tB\r\n"
                               "END\r\n"
                               "\r\n");
    EXPECT_FALSE(data.WriteGroupText(mDir + "missing/bldg.txt"));
    EXPECT_FALSE(CWlpData().WriteGroupText(file));

    CWlpData silent = BuildingGroup();
    silent.SetGroupNoFileWrite();
    EXPECT_TRUE(silent.WriteGroupText(mDir + "silent.txt"));
    EXPECT_FALSE(InputFileExists(mDir + "silent.txt"));
}

TEST_F(WlpDataTest, ReadGroupTextReplacesTheElements)
{
    CWlpData data = BuildingGroup();
    const std::string file = WriteFile("in.txt", "// Geb\xE4ude\r\n"
                                                 "TYP\t NEU \tNAME\r\n"
                                                 "B\t 1 \tA b\r\n"
                                                 "5\t6\r\n"
                                                 "NEXT\r\n"
                                                 "end\r\n");
    ASSERT_TRUE(data.ReadGroupText(file));
    const Cgroup& group = data.Groups()[0];
    EXPECT_EQ(group.FieldKeys, (Astring{"TYP", "NEU", "NAME"}));
    ASSERT_EQ(group.ElemArr.size(), 1u);
    EXPECT_EQ(group.ElemArr[0].Content, (std::vector<Astring>{{"B"}, {" 1 "}, {"A b"}}));
    EXPECT_EQ(group.ElemArr[0].PolyLine, (std::vector<Astring>{{"5", "6"}, {"NEXT"}}));
    EXPECT_EQ(data.SavedFieldKeys(), (Astring{"NAME", "HOEHE", "TYP"}));
    // The fields are found at their new places, also a key as many keys replaced.
    ASSERT_TRUE(data.SelElement(0));
    EXPECT_EQ(Values(data, "neu"), Astring{" 1 "});
    EXPECT_EQ(Values(data, "Name"), Astring{"A b"});
    EXPECT_TRUE(data.PutField("NEU", "2"));
    EXPECT_FALSE(data.PutField("HOEHE", "2"));
    EXPECT_EQ(data.Groups()[0].ElemArr[0].Content, (std::vector<Astring>{{"B"}, {"2"}, {"A b"}}));

    // The alt keys follow their keys; a new key gets "-".
    data.ReSortAltKeysAfterReading();
    EXPECT_EQ(data.Groups()[0].FieldAltKeys, (Astring{"Typ", "-", "Name"}));
    // Another number of alt keys than former keys: nothing changes.
    const std::string two = WriteFile("two.txt", "NAME\tTYP\r\nEND\r\n");
    ASSERT_TRUE(data.ReadGroupText(two));
    EXPECT_TRUE(data.Groups()[0].ElemArr.empty());
    ASSERT_TRUE(data.ReadGroupText(two)); // two former keys, three alt keys
    data.ReSortAltKeysAfterReading();
    EXPECT_EQ(data.Groups()[0].FieldAltKeys, (Astring{"Typ", "-", "Name"}));

    EXPECT_FALSE(data.ReadGroupText(mDir + "missing.txt"));
    EXPECT_FALSE(data.ReadGroupText(WriteFile("empty.txt", "// nur Kommentar\r\n")));
}

TEST_F(WlpDataTest, GroupTextRoundTripKeepsNextPoints)
{
    const CWlpData data = BuildingGroup();
    ASSERT_TRUE(data.WriteGroupText(mDir + "rt.txt"));
    CWlpData back;
    back.CreateGroup("Bldg", "");
    ASSERT_TRUE(back.ReadGroupText(mDir + "rt.txt"));
    const Cgroup& group = back.Groups()[0];
    ASSERT_EQ(group.ElemArr.size(), 2u);
    EXPECT_EQ(group.ElemArr[0].PolyLine[1], Astring{"NEXT"});
    EXPECT_EQ(group.ElemArr[1].Content[0], Astring{"Sch\xFCtzenhaus"});
}

// A small GIS model: a master with one empty row, sources with 3-D points, receivers
// without points.
CWlpData GisModel()
{
    CWlpData data;
    data.CreateGroup("Master", "");
    data.AddEmptyElement();
    data.CreateGroup("Srcs", "");
    data.CreateField("NAME", "");
    data.CreateField("HOEHE", "");
    data.CreatePolyField("KOOR");
    data.AddElement(Astring{"Stand 1", "2.5"});
    data.PutPoly({{"600000", "200000", "500.5"}, {"600010.25", "200005", "501"}});
    data.AddElement(Astring{"G\xE4rten", "3"});
    data.PutPoly({{"600100", "200100", "400"}});
    data.CreateGroup("Rcvs", "");
    data.CreateField("NAME", "");
    data.AddElement(Astring{"E1"});
    return data;
}

void ExpectGisModel(const CWlpData& data)
{
    ASSERT_EQ(data.Groups().size(), 3u);
    const Cgroup& master = data.Groups()[0];
    EXPECT_EQ(master.GroupKey, "Master");
    EXPECT_EQ(master.FieldKeys, (Astring{"Srcs", "Rcvs"}));
    ASSERT_EQ(master.ElemArr.size(), 1u);
    EXPECT_EQ(master.ElemArr[0].Content, (std::vector<Astring>{{"Srcs.shp"}, {"Rcvs.shp"}}));
    const Cgroup& srcs = data.Groups()[1];
    EXPECT_EQ(srcs.GroupKey, "Srcs");
    EXPECT_EQ(srcs.GroupFile, "Srcs.shp");
    EXPECT_EQ(srcs.FieldKeys, (Astring{"NAME", "HOEHE"}));
    EXPECT_EQ(srcs.SHPtype, 13);
    EXPECT_EQ(srcs.PolyKey, "Koor");
    ASSERT_EQ(srcs.ElemArr.size(), 2u);
    EXPECT_EQ(srcs.ElemArr[1].Content, (std::vector<Astring>{{"G\xE4rten"}, {"3"}}));
    EXPECT_EQ(srcs.ElemArr[0].PolyLine,
              (std::vector<Astring>{{"600000", "200000", "500.5", "0"}, {"600010.25", "200005", "501", "0"}}));
    ASSERT_EQ(srcs.FieldDefs.size(), 2u);
    EXPECT_EQ(srcs.FieldDefs[0].FieldType, ftString);
    const Cgroup& rcvs = data.Groups()[2];
    EXPECT_EQ(rcvs.ElemArr[0].Content, std::vector<Astring>{{"E1"}});
    EXPECT_TRUE(rcvs.PolyKey.empty());
    EXPECT_EQ(rcvs.SHPtype, 0);
}

TEST_F(WlpDataTest, GisProjectRoundTripKeepsGroupsFieldsValuesAndPoints)
{
    CWlpData data = GisModel();
    ASSERT_TRUE(data.WriteSHPproject(mDir + "Master.dbf"));
    EXPECT_EQ(data.Groups()[0].GroupFile, "Master.dbf");
    for (const char* name : {"Master.dbf", "Srcs.dbf", "Srcs.shp", "Srcs.shx", "Rcvs.dbf"})
        EXPECT_TRUE(std::filesystem::exists(mDir + name)) << name;
    EXPECT_FALSE(std::filesystem::exists(mDir + "Rcvs.shp"));

    CWlpData back;
    ASSERT_TRUE(back.ReadSHPproject(mDir + "Master.dbf"));
    ExpectGisModel(back);

    // Upper-case names are found as well.
    const std::string upper = mDir + "upper/";
    std::filesystem::create_directory(upper);
    for (const char* name : {"Master.dbf", "Srcs.dbf", "Srcs.shp", "Srcs.shx", "Rcvs.dbf"})
        std::filesystem::copy_file(mDir + name, upper + UpperCase(name));
    CWlpData fromUpper;
    ASSERT_TRUE(fromUpper.ReadSHPproject(upper + "master.dbf"));
    ExpectGisModel(fromUpper);

    // The master keeps its one row through GeneratePaths and a second export.
    back.GeneratePaths();
    EXPECT_EQ(back.Groups()[0].ElemArr.size(), 1u);
    EXPECT_EQ(back.Groups()[0].ElemArr[0].Content[0], Astring{"Srcs.dbf"});
    back.SelGroup(0);
    back.SetGroupFile("Master.dbf");
    const std::string again = mDir + "again/";
    std::filesystem::create_directory(again);
    ASSERT_TRUE(back.WriteSHPproject(again + "Master.dbf"));
    CShapeDBF master;
    master.SetFieldDefs({{"SRCS", ftString, 255, 0}});
    ASSERT_TRUE(master.ReadDBF(again + "Master.dbf"));
    EXPECT_EQ(master.Records, (std::vector<std::vector<std::string>>{{"Srcs.dbf"}}));
    EXPECT_TRUE(std::filesystem::exists(again + "Srcs.shp"));
}

TEST_F(WlpDataTest, GisProjectWithDefinitionsIsWrittenUnchanged)
{
    CWlpData data;
    data.CreateGroup("Master", "");
    data.CreateFieldPlus("BLDG", "", 20, -1);
    data.AddElement(Astring{"Bldg.dbf"});
    data.SetGroupFile("Master.dbf");
    data.CreateGroup("Bldg", "");
    data.CreateFieldPlus("ANZ", "", 4, 0);
    data.CreateFieldPlus("WERT", "", 6, 2);
    data.CreateField("NOTDEF", ""); // no column: not written
    data.SetGroupFile("Bldg.dbf");
    data.AddElement(Astring{"2.5", "1.005", "x"});
    ASSERT_TRUE(data.WriteSHPproject(mDir + "Master.dbf"));
    EXPECT_EQ(data.Groups()[0].FieldKeys, Astring{"BLDG"}); // no names generated

    CShapeDBF table;
    AFieldDef defs;
    ASSERT_TRUE(table.ReadDBFfieldDefs(mDir + "Bldg.dbf", defs));
    ASSERT_EQ(defs.size(), 2u);
    // The columns take the decimals their values need: nothing is cut.
    EXPECT_EQ(defs[0].FieldType, ftDouble);
    EXPECT_EQ(defs[0].Decimals, 1);
    EXPECT_EQ(defs[1].Decimals, 3);
    table.SetFieldDefs(defs);
    ASSERT_TRUE(table.ReadDBF(mDir + "Bldg.dbf"));
    EXPECT_EQ(table.Records, (std::vector<std::vector<std::string>>{{"2.5", "1.005"}}));
}

TEST_F(WlpDataTest, GisFileNamesStayInTheirFolder)
{
    // A master column named ".." would name a table outside the folder.
    CShapeDBF master;
    master.SetFieldDefs({{"Srcs", ftString, 20, 0}, {"..", ftString, 20, 0}});
    master.Records = {{"Srcs.shp", "x.shp"}};
    ASSERT_TRUE(master.WriteDBF(mDir + "Master.dbf"));
    CWlpData data;
    EXPECT_FALSE(data.ReadSHPprojectMaster(mDir + "Master.dbf"));

    // A master without a record names no group file.
    master.Records.clear();
    master.SetFieldDefs({{"Srcs", ftString, 20, 0}});
    ASSERT_TRUE(master.WriteDBF(mDir + "Empty.dbf"));
    CWlpData empty;
    EXPECT_FALSE(empty.ReadSHPprojectMaster(mDir + "Empty.dbf"));
    EXPECT_FALSE(CWlpData().ReadSHPprojectMaster(mDir + "missing.dbf"));

    CWlpData out = GisModel();
    ASSERT_TRUE(out.WriteSHPproject(mDir + "out/Master.dbf") == false); // folder missing
    for (const char* bad : {"../Srcs.shp", "sub\\Srcs.shp", "..", ""}) {
        SCOPED_TRACE(bad);
        out.SelGroup(1);
        out.SetGroupFile(bad);
        EXPECT_FALSE(out.WriteSHPgroup(mDir, 1));
    }
}

TEST_F(WlpDataTest, GisGroupsNeedMatchingShapes)
{
    CWlpData data = GisModel();
    ASSERT_TRUE(data.WriteSHPproject(mDir + "Master.dbf"));
    // Receivers' table with the sources' shapes: two shapes for one element.
    std::filesystem::copy_file(mDir + "Srcs.shp", mDir + "Rcvs.shp");
    std::filesystem::copy_file(mDir + "Srcs.shx", mDir + "Rcvs.shx");
    CWlpData back;
    EXPECT_FALSE(back.ReadSHPproject(mDir + "Master.dbf"));
    EXPECT_EQ(back.Groups()[1].ElemArr.size(), 2u); // the other groups are read all the same

    // A missing group table leaves its group empty and is no failure.
    std::filesystem::remove(mDir + "Rcvs.dbf");
    CWlpData partial;
    EXPECT_TRUE(partial.ReadSHPproject(mDir + "Master.dbf"));
    EXPECT_TRUE(partial.Groups()[2].ElemArr.empty());
}

TEST_F(WlpDataTest, ReadDBFgroupFillsFieldsByColumnName)
{
    CShapeDBF table;
    table.SetFieldDefs({{"B", ftString, 5, 0}, {"A", ftString, 5, 0}});
    table.Records = {{"b1", "a1"}};
    ASSERT_TRUE(table.WriteDBF(mDir + "t.dbf"));
    CWlpData data;
    data.CreateGroup("G", "");
    data.CreateField("A", "");
    data.CreateField("C", "");
    ASSERT_TRUE(data.ReadDBFgroup(0, mDir + "t.dbf"));
    const Cgroup& group = data.Groups()[0];
    EXPECT_EQ(group.FieldKeys, (Astring{"A", "C", "B"}));
    EXPECT_EQ(group.ElemArr[0].Content, (std::vector<Astring>{{"a1"}, {""}, {"b1"}}));
    EXPECT_FALSE(data.ReadDBFgroup(5, mDir + "t.dbf"));
    EXPECT_FALSE(data.ReadDBFgroup(0, mDir + "missing.dbf"));
}

TEST_F(WlpDataTest, StateFileRestoresTheWholeModel)
{
    CWlpData data = GisModel();
    data.SelGroup(1);
    data.CreateFieldPlus("ANZ", "Anzahl", 6, 0);
    data.SetGroupFile("Srcs.shp");
    data.SelGroup(2);
    data.SetGroupNoFileWrite();
    data.SelGroup(1);
    data.SelElement(0);
    data.PutField(Astring{"NAME", "mit\tTab", ""}); // a list with a TAB and an empty value
    const std::string file = mDir + "state.txt";
    ASSERT_TRUE(data.SaveWlp(file));
    const std::string bytes = ReadBytes(file);
    EXPECT_EQ(bytes.substr(0, 13), "\t3\r\nDoWrite\tT");
    EXPECT_NE(bytes.find("FieldType\tFTinteger\r\n"), std::string::npos);

    CWlpData back;
    ASSERT_TRUE(back.RestoreWlp(file));
    ASSERT_EQ(back.Groups().size(), 3u);
    for (std::size_t g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        const Cgroup& a = data.Groups()[g];
        const Cgroup& b = back.Groups()[g];
        EXPECT_EQ(b.DoWrite, a.DoWrite);
        EXPECT_EQ(b.GroupKey, a.GroupKey);
        EXPECT_EQ(b.FieldKeys, a.FieldKeys);
        EXPECT_EQ(b.FieldAltKeys, a.FieldAltKeys);
        EXPECT_EQ(b.PolyKey, a.PolyKey);
        EXPECT_EQ(b.SHPtype, a.SHPtype);
        EXPECT_EQ(b.GroupFile, a.GroupFile);
        ASSERT_EQ(b.FieldDefs.size(), a.FieldDefs.size());
        for (std::size_t i = 0; i < a.FieldDefs.size(); ++i) {
            EXPECT_EQ(b.FieldDefs[i].Name, a.FieldDefs[i].Name);
            EXPECT_EQ(b.FieldDefs[i].FieldType, a.FieldDefs[i].FieldType);
            EXPECT_EQ(b.FieldDefs[i].Width, a.FieldDefs[i].Width);
        }
        ASSERT_EQ(b.ElemArr.size(), a.ElemArr.size());
        for (std::size_t e = 0; e < a.ElemArr.size(); ++e) {
            EXPECT_EQ(b.ElemArr[e].Content, a.ElemArr[e].Content);
            EXPECT_EQ(b.ElemArr[e].PolyLine, a.ElemArr[e].PolyLine);
        }
    }
    EXPECT_FALSE(back.RestoreWlp(mDir + "missing.txt"));
    EXPECT_TRUE(back.Groups().empty());
}

TEST_F(WlpDataTest, CutOrForgedStateFilesRaiseConversionErrors)
{
    const CWlpData data = GisModel();
    const std::string file = mDir + "state.txt";
    ASSERT_TRUE(data.SaveWlp(file));
    const std::string bytes = ReadBytes(file);
    struct Row {
        const char* name;
        std::string text;
    } rows[] = {
        {"cut in the middle", bytes.substr(0, bytes.size() / 2)},
        {"cut before the last line", bytes.substr(0, bytes.rfind("\r\n", bytes.size() - 3) + 2)},
        {"count beyond the file", "\t2000000000\r\n"},
        {"count that is no number", "\tdrei\r\n"},
        {"flag that is no boolean", "\t1\r\nDoWrite\tvielleicht\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CWlpData back;
        EXPECT_THROW(back.RestoreWlp(WriteFile("cut.txt", row.text)), EConvertError);
    }
}

// A source of many field lines after its own, as a generated project holds them, with a
// remark commented out twice (the second time in capitals): the key of a commented-out line
// may stand twice in an element, the later value replacing the earlier at its first place.
std::string ManyFieldsProject(int fields)
{
    std::string text = "Kopf\r\n" + kStart + Group("Quelle", 1) + "\r\n\r\n" + M + M + "Quelle\r\n" + M + "Name" + M +
                       "\tStand" + M + "\r\n" + M + "Koor" + M + "\t2612595\t1198500\t1,2\r\n";
    for (int i = 0; i < fields; ++i) {
        text += M + "Feld" + std::to_string(i) + M + "\t" + std::to_string(i) + "\r\n";
        if (i == 1) {
            text += "#" + M + "Notiz" + M + "\terste\r\n";
        }
    }
    return text + "#" + M + "NOTIZ" + M + "\tzweite\r\n\r\n";
}

CWlpData ReadManyFields(const std::string& bytes)
{
    const CProjectText text = CProjectText::FromBytes(bytes);
    EXPECT_FALSE(text.Fault().has_value());
    CWlpData data;
    EXPECT_TRUE(data.ReadWlpText(text, [](std::string_view, std::string_view key) { return key == "Koor"; }));
    return data;
}

// An element of many fields is read, filled and mapped with one look-up per field: the keys
// compared grow with the fields, not with the fields times the keys before them (which would
// be some 100 million here, as each field line searched every key read before it).
TEST_F(WlpDataTest, AnElementOfManyFieldsIsFilledWithOneLookUpPerField)
{
    const int fields = 20000;
    const auto bounded = [](int64_t work) { EXPECT_LE(work, 4 * static_cast<int64_t>(fields + 10)); };

    int64_t before = FieldSearchWork();
    CWlpData data = ReadManyFields(ManyFieldsProject(fields));
    bounded(FieldSearchWork() - before);
    ASSERT_TRUE(data.SelGroup("Quelle"));
    ASSERT_TRUE(data.SelElement(0));
    const Astring keys = data.Groups()[0].FieldKeys;
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(fields + 3));

    before = FieldSearchWork();
    for (const std::string& key : keys) {
        Astring values;
        ASSERT_TRUE(data.GetField(key, values)) << key;
        values.insert(values.begin(), key);
        ASSERT_TRUE(data.PutField(values)) << key;
    }
    bounded(FieldSearchWork() - before);

    AFieldDef defs;
    for (const std::string& key : keys) {
        defs.push_back({key, ftString, 20, 0});
    }
    std::vector<int32_t> map;
    before = FieldSearchWork();
    EXPECT_EQ(MakeWriteMapping(map, defs, keys), -1);
    bounded(FieldSearchWork() - before);
    EXPECT_EQ(map.back(), fields + 2);
}

// The same element written back: every field at the place of its first line, a key commented
// out twice with its later value, the numbers as read, byte for byte as the layout writes
// them; also after the state file and after a field found anew once the keys were replaced.
TEST_F(WlpDataTest, AnElementOfManyFieldsIsWrittenAsItsLinesStand)
{
    const int fields = 3000;
    std::string expected = "Kopf\r\n\r\n" + kStart + "\r\n\r\n" + Group("Quelle", 1) + "\r\n\r\n" + M + M +
                           "Quelle\r\n" + M + "Name" + M + "\tStand\r\n" + M + "Koor" + M +
                           "\t2612595\t1198500\t1.2\r\n";
    for (int i = 0; i < fields; ++i) {
        expected += M + "Feld" + std::to_string(i) + M + "\t" + std::to_string(i) + "\r\n";
        if (i == 1) {
            expected += "#" + M + "Notiz" + M + "\tzweite\r\n";
        }
    }
    expected += "\r\n";

    CWlpData data = ReadManyFields(ManyFieldsProject(fields));
    data.SetHeader("Kopf");
    EXPECT_EQ(Written(data), expected);

    const std::string state = mDir + "state.txt";
    ASSERT_TRUE(data.SaveWlp(state));
    CWlpData back;
    ASSERT_TRUE(back.RestoreWlp(state));
    back.SetHeader("Kopf");
    ASSERT_TRUE(back.SelGroup("Quelle"));
    ASSERT_TRUE(back.SelElement(0));
    ASSERT_TRUE(back.PutField("feld2999", "2999"));
    ASSERT_TRUE(back.PutField("#notiz", "zweite"));
    EXPECT_FALSE(back.PutField("Feld3000", "x"));
    EXPECT_EQ(Written(back), expected);
}

} // namespace

// A project written by the writer goes where its temporary was made, or nowhere: between the
// temporary's making and the commit the user moves the folder aside, exchanges it for a link to
// a folder of theirs into which they moved the temporary, or puts a file of theirs under the
// temporary's name. The commit fails with that cause, and nothing lands under the project's
// name anywhere.
TEST_F(WlpDataTest, TheWriterPutsTheProjectInPlaceOnlyInTheFolderItsTemporaryWasMadeIn)
{
    namespace fs = std::filesystem;
    enum class EMeanwhile { MovedAside, LinkedElsewhere, TemporaryReplaced };
    const struct {
        const char* name;
        EMeanwhile meanwhile;
    } rows[] = {
        {"the folder moved aside", EMeanwhile::MovedAside},
        {"the folder exchanged for a link to a folder holding the temporary", EMeanwhile::LinkedElsewhere},
        {"another file put under the temporary's name", EMeanwhile::TemporaryReplaced},
    };
    const std::string substitute = "nicht vom Schreiber\r\n";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string folder = mDir + "Projekt";
        const std::string aside = mDir + "Beiseite";
        const std::string elsewhere = mDir + "Anderswo";
        for (const std::string& name : {folder, aside, elsewhere}) {
            fs::remove_all(name);
        }
        fs::create_directory(folder);
        fs::create_directory(elsewhere);
        const std::string target = folder + "/Anlage.wlp";
        CWlpWriter writer;
        ASSERT_TRUE(writer.Open(target));
        writer.WriteStart("Kopf");
        std::string temporary;
        for (const auto& entry : fs::directory_iterator(folder)) {
            temporary = entry.path().filename().string();
        }
        ASSERT_TRUE(temporary.ends_with(".part")) << temporary;
        switch (row.meanwhile) {
        case EMeanwhile::MovedAside:
            fs::rename(folder, aside);
            break;
        case EMeanwhile::LinkedElsewhere:
            fs::rename(folder, aside);
            fs::rename(aside + "/" + temporary, elsewhere + "/" + temporary);
            fs::create_directory_symlink(elsewhere, folder);
            break;
        case EMeanwhile::TemporaryReplaced:
            fs::remove(folder + "/" + temporary);
            ASSERT_TRUE(test_support::WriteBytes(folder + "/" + temporary, substitute));
            break;
        }
        EXPECT_FALSE(writer.Commit());
        EXPECT_EQ(writer.Error(), platform::kTemporaryLostError);
        for (const std::string& name : {aside, elsewhere, folder}) {
            const fs::path there = name + "/Anlage.wlp";
            EXPECT_FALSE(fs::exists(fs::symlink_status(there))) << there;
        }
    }
}
