// Tests of the generic tagged-text model: a project read and written back byte for byte,
// grids of several layers with the text appended after their last layer, merging of grids,
// and the faults that make a read fail.
#include "multirun/WlpGeneric.h"

#include "platform/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test_support::DataFile;
using test_support::ReadBytes;
using test_support::TempFolder;

const std::string Mark = "\xA8";

std::string CrLfLines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// A noise-map grid as the kernel writes it: header lines, the map fields, `layers` layers
// of 2 x 2 cells (values base, base + 1, ...), then an appended file behind a long rule.
std::string Grid(const std::string& firstName, int layers, int base, int karte = 4)
{
    std::string text = CrLfLines({"Kernel info", std::string(62, '-'), "Einzelschusspegel: LAE",
                              std::string(62, '-'), "", Mark + "Start" + Mark, "", "",
                              Mark + Mark + Mark + "L\xE4rmkarten", Mark + "N" + Mark + "\t1", "",
                              Mark + Mark + "L\xE4rmkarten", Mark + "KoordW" + Mark + "\t600000.0",
                              Mark + "SizeX" + Mark + "\t2", Mark + "SizeY" + Mark + "\t2",
                              Mark + "Karten" + Mark + "\t" + std::to_string(layers)});
    for (int layer = 0; layer < layers; ++layer) {
        const int v = base + 4 * layer;
        text += CrLfLines({Mark + "Quelle" + Mark + "\t" + firstName + std::to_string(layer) + Mark,
                       Mark + "Karte" + Mark + "\t" + std::to_string(karte),
                       "\t" + std::to_string(v) + "\t" + std::to_string(v + 1) + "\t" + std::to_string(v + 2),
                       "\t" + std::to_string(v + 3)});
    }
    text += CrLfLines({"", std::string(87, '-'), "Schiessplatz.wlp", std::string(87, '-'),
                   Mark + "Start" + Mark, Mark + Mark + Mark + "Quelle", Mark + "N" + Mark + "\t0"});
    return text;
}

class WlpGenericTest : public ::testing::Test {
protected:
    TempFolder mTemp {"quarvel-wlpgeneric"};
};

TEST_F(WlpGenericTest, ProjectReadAndWrittenBackKeepsGroupsFieldsCommentsAndRows)
{
    CWlpGeneric model;
    ASSERT_TRUE(model.ReadFile(DataFile("Schiessplatz.wlp")));
    ASSERT_EQ(model.Groups().size(), 2u);
    const CWlpGeneric::Cgroup& sources = model.Groups()[1];
    EXPECT_EQ(sources.Name, "Quelle");
    EXPECT_EQ(sources.FieldNames, (Astring {"NAME", "#WAFFE"}));
    EXPECT_EQ(sources.TableField, "KOOR");
    ASSERT_EQ(sources.Elements.size(), 2u);
    EXPECT_EQ(sources.Elements[0].Rows.size(), 2u);
    EXPECT_EQ(sources.Elements[1].FieldValues[0], (Astring {"B"}));

    const std::string out = mTemp.File("out.wlp");
    ASSERT_TRUE(model.WriteFile(out));
    EXPECT_EQ(ReadBytes(out), ReadBytes(DataFile("Schiessplatz_written.wlp")));
}

TEST_F(WlpGenericTest, GridLayersBecomeRowsAndFurtherTablesAndAreCountedWhenWritten)
{
    const std::string file = mTemp.Write("grid.wlm", Grid("A", 3, 10));
    CWlpGeneric model;
    ASSERT_TRUE(model.ReadFile(file));
    // The appended project behind the rule is not read.
    ASSERT_EQ(model.Groups().size(), 1u);
    const CWlpGeneric::Cgroup& map = model.Groups()[0];
    EXPECT_EQ(map.TableField, "Karte");
    ASSERT_EQ(map.Elements.size(), 1u);
    const CWlpGeneric::Relem& element = map.Elements[0];
    // Each layer's source name as the kernel wrote it, closed with its marker.
    EXPECT_EQ(element.FieldValues.back(), (Astring {"A0" + Mark}));
    EXPECT_EQ(element.Rows, (CWlpGeneric::AAstr {{"10", "11", "12"}, {"13"}}));
    EXPECT_EQ(element.RowsCount, "4");
    EXPECT_EQ(element.SubNames, (Astring {"A1" + Mark, "A2" + Mark}));
    EXPECT_EQ(element.SubCounts, (Astring {"4", "4"}));
    ASSERT_EQ(element.SubRows.size(), 2u);
    EXPECT_EQ(element.SubRows[1], (CWlpGeneric::AAstr {{"18", "19", "20"}, {"21"}}));

    model.mOpeningText = "Opening\r\nsecond line";
    const std::string out = mTemp.File("out.wlm");
    ASSERT_TRUE(model.WriteFile(out));
    const std::string expected = CrLfLines({
        "Opening", "second line", "", Mark + "Start" + Mark, "", "",
        Mark + Mark + Mark + "L\xE4rmkarten", Mark + "N" + Mark + "\t1", "", Mark + Mark + "L\xE4rmkarten",
        Mark + "KoordW" + Mark + "\t600000.0", Mark + "SizeX" + Mark + "\t2", Mark + "SizeY" + Mark + "\t2",
        Mark + "Karten" + Mark + "\t3", Mark + "Quelle" + Mark + "\tA0" + Mark,
        Mark + "Karte" + Mark + "\t4", "\t10\t11\t12", "\t13",
        Mark + "Quelle" + Mark + "\tA1" + Mark, Mark + "Karte" + Mark + "\t4", "\t14\t15\t16", "\t17",
        Mark + "Quelle" + Mark + "\tA2" + Mark, Mark + "Karte" + Mark + "\t4", "\t18\t19\t20", "\t21",
        "", ""});
    EXPECT_EQ(ReadBytes(out), expected);
}

TEST_F(WlpGenericTest, MergingGridsOfTwoAndThreeLayersGivesFiveInOrder)
{
    CWlpGeneric model;
    ASSERT_TRUE(model.ReadFile(mTemp.Write("a.wlm", Grid("A", 2, 100))));
    CWlpGeneric other;
    ASSERT_TRUE(other.ReadFile(mTemp.Write("b.wlm", Grid("B", 3, 200))));
    ASSERT_TRUE(CWlpGeneric::AppendElementRows(model, other.Groups()));

    const CWlpGeneric::Relem& element = model.Groups()[0].Elements[0];
    // The names closed with their markers, as the kernel writes them.
    EXPECT_EQ(element.SubNames, (Astring {"A1" + Mark, "B0" + Mark, "B1" + Mark, "B2" + Mark}));
    EXPECT_EQ(element.SubRows[1], (CWlpGeneric::AAstr {{"200", "201", "202"}, {"203"}}));
    EXPECT_EQ(element.SubCounts, (Astring {"4", "4", "4", "4"}));
    const std::string out = mTemp.File("merged.wlm");
    ASSERT_TRUE(model.WriteFile(out));
    EXPECT_NE(ReadBytes(out).find(Mark + "Karten" + Mark + "\t5\r\n"), std::string::npos);
    // Every layer's source line as the kernels wrote it, closing marker and all.
    for (const char* name : {"A0", "A1", "B0", "B1", "B2"}) {
        EXPECT_NE(ReadBytes(out).find(Mark + "Quelle" + Mark + "\t" + name + Mark + "\r\n"), std::string::npos) << name;
    }

    // A model without a current element, or another model without the element, cannot merge.
    CWlpGeneric empty;
    EXPECT_FALSE(CWlpGeneric::AppendElementRows(empty, other.Groups()));
    EXPECT_FALSE(CWlpGeneric::AppendElementRows(model, CWlpGeneric::Agroup {}));
}

TEST_F(WlpGenericTest, BrokenFilesFailToRead)
{
    struct Row {
        const char* name;
        std::string text; // empty: no file at all
    };
    const Row rows[] = {
        {"missing file", ""},
        {"no start line", CrLfLines({"just text", Mark + Mark + Mark + "Quelle", Mark + "N" + Mark + "\t0"})},
        {"group line without count line", CrLfLines({Mark + "Start" + Mark, Mark + Mark + Mark + "Quelle", Mark + Mark + "Quelle"})},
        {"count that is no number", CrLfLines({Mark + "Start" + Mark, Mark + Mark + Mark + "Quelle", Mark + "N" + Mark + "\tzwei", ""})},
        {"elements announced, file ends", CrLfLines({Mark + "Start" + Mark, Mark + Mark + Mark + "Quelle", Mark + "N" + Mark + "\t2"})},
        {"row in a group without table", CrLfLines({Mark + "Start" + Mark, Mark + Mark + Mark + "Quelle", Mark + "N" + Mark + "\t1",
                                                Mark + Mark + "Quelle", "\t1\t2", Mark + "X" + Mark + "\t1"})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = row.text.empty() ? mTemp.File("missing.wlp") : mTemp.Write("broken.wlp", row.text);
        CWlpGeneric model;
        EXPECT_FALSE(model.ReadFile(file));
    }
    CWlpGeneric empty;
    EXPECT_TRUE(empty.ReadFile(mTemp.Write("empty.wlp", CrLfLines({Mark + "Start" + Mark, Mark + Mark + Mark + "Quelle", Mark + "N" + Mark + "\t0"}))));
    EXPECT_EQ(empty.Groups().size(), 1u);
}

// The elements and fields the model holds are those of the one reading of the text: the
// lines of a commented-out element are none of its fields, and a line the reading takes for
// an element or field line (blanks before its key) is one for the model too.
TEST_F(WlpGenericTest, TheModelHoldsTheElementsAndFieldsOfTheOneReading)
{
    struct Row {
        const char* name;
        std::vector<std::string> sources; // the lines of the group's elements
        int count;
        std::vector<std::string> names;   // the values of the field "NAME", element by element
    };
    const std::string e = Mark + Mark + "Quelle";
    const std::string n = Mark + "NAME" + Mark + "\t";
    const Row rows[] = {
        {"as written", {e, n + "A", e, n + "B"}, 2, {"A", "B"}},
        {"blanks before an element line", {e, n + "A", "  " + e, n + "B"}, 2, {"A", "B"}},
        {"blanks before a field line", {e, n + "A", e, "  " + n + "B"}, 2, {"A", "B"}},
        {"a source commented out with its lines", {e, n + "A", "#" + e, "#" + n + "X", e, n + "B"}, 2, {"A", "B"}},
        {"a source commented out by a sign and a blank", {e, n + "A", "# " + e, "#" + n + "X", "", e, n + "B"}, 2, {"A", "B"}},
        {"the last source commented out", {e, n + "A", e, n + "B", "##" + e, "#" + n + "X"}, 2, {"A", "B"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string text = CrLfLines({Mark + "Start" + Mark, Mark + Mark + Mark + "Quelle",
                                      Mark + "N" + Mark + "\t" + std::to_string(row.count)});
        for (const std::string& line : row.sources) {
            text += line + "\r\n";
        }
        text += CrLfLines({"", Mark + Mark + Mark + "Hindernis", Mark + "N" + Mark + "\t1", Mark + Mark + "Hindernis",
                           Mark + "NAME" + Mark + "\tWand"});
        CWlpGeneric model;
        ASSERT_TRUE(model.ReadFile(mTemp.Write("p.wlp", text))) << model.Fault();
        ASSERT_EQ(model.Groups().size(), 2u);
        const CWlpGeneric::Cgroup& sources = model.Groups()[0];
        EXPECT_EQ(sources.FieldNames, Astring{"NAME"});
        std::vector<std::string> names;
        for (const CWlpGeneric::Relem& element : sources.Elements) {
            names.push_back(element.FieldValues.empty() || element.FieldValues[0].empty() ? "" : element.FieldValues[0][0]);
        }
        EXPECT_EQ(names, row.names);
        EXPECT_EQ(model.Groups()[1].Elements.size(), 1u);
    }
}

TEST_F(WlpGenericTest, GroupsFoldCaseAndElementRangesClipAtTheEnd)
{
    CWlpGeneric model;
    model.AddGroup("Quelle", "");
    model.AddGroup("QUELLE", "");
    EXPECT_EQ(model.Groups().size(), 1u);
    EXPECT_EQ(CWlpGeneric::GroupIndex("quelle", model.Groups()), 0);
    EXPECT_EQ(CWlpGeneric::GroupIndex("Hindernis", model.Groups()), -1);

    CWlpGeneric::Aelem elements(5);
    for (int i = 0; i < 5; ++i) {
        elements[static_cast<size_t>(i)].Rows = {{std::to_string(i)}};
    }
    EXPECT_EQ(CWlpGeneric::CopyElementRange(elements, 1, 2).size(), 2u);
    EXPECT_EQ(CWlpGeneric::CopyElementRange(elements, 1, 2)[0].Rows[0][0], "1");
    EXPECT_EQ(CWlpGeneric::CopyElementRange(elements, 4, 3).size(), 1u);
    EXPECT_EQ(CWlpGeneric::CopyElementRange(elements, 5, 3).size(), 0u);
    EXPECT_EQ(CWlpGeneric::CopyElements(elements).size(), 5u);
    // Operations without a current element report failure.
    EXPECT_FALSE(model.SetFieldValues({"NAME", "A"}));
    EXPECT_FALSE(model.AddRow({"", "1"}));
    EXPECT_FALSE(model.AddSubName("x"));
    EXPECT_FALSE(model.AddSubRow({"", "1"}));
    CWlpGeneric none;
    EXPECT_FALSE(none.AddElement());
}


// An element of many field lines is read in work linear in its lines: each field is found
// by its name in the group's index, not by a search of every field before it. The work of
// 30,000 fields is counted (names compared and index entries made), not timed; a search of
// all fields for each line would be about 450 million comparisons.
TEST_F(WlpGenericTest, AnElementOfManyFieldsIsReadInWorkLinearInItsLines)
{
    for (const int fields : {3000, 30000}) {
        SCOPED_TRACE(fields);
        std::string text = CrLfLines({Mark + "Start" + Mark, Mark + Mark + Mark + "Quelle", Mark + "N" + Mark + "\t1",
                                      Mark + Mark + "Quelle"});
        for (int i = 0; i < fields; ++i) {
            text += Mark + "Feld" + std::to_string(i) + Mark + "\t" + std::to_string(i) + "\r\n";
        }
        mTemp.Write("many.wlp", text);
        const int64_t before = CWlpGeneric::FieldLookupWork();
        CWlpGeneric model;
        ASSERT_TRUE(model.ReadFile(mTemp.File("many.wlp")));
        const int64_t work = CWlpGeneric::FieldLookupWork() - before;
        const CWlpGeneric::Cgroup& group = model.Groups().at(0);
        ASSERT_EQ(group.FieldNames.size(), static_cast<std::size_t>(fields));
        EXPECT_EQ(group.Elements.at(0).FieldValues.at(static_cast<std::size_t>(fields) - 1),
                  CWlpGeneric::Astr{std::to_string(fields - 1)});
        EXPECT_LE(work, 3 * static_cast<int64_t>(fields));
    }
}

} // namespace
