// Tests of the project group reader: the groups of a small project in every line-end form,
// group keys with umlauts, commented-out lines, optional and misplaced fields, polylines,
// counts, duplicate keys, the end of the file inside a group, and the log it writes.
#include "formats/TriFormInputs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/tests/support/ScratchLog.h"

namespace {

using test_support::DataFile;

const std::string Mark = "\xA8";
const std::string T = "\t";

// A project body: start line and the lines, each ended by CR LF.
std::string Project(const std::vector<std::string>& lines)
{
    std::string text = "Quarvel\r\n" + Mark + "Start" + Mark + "\r\n\r\n";
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

std::string GroupLine(const std::string& key) { return Mark + Mark + Mark + key; }
std::string CountLine(int count) { return Mark + "N" + Mark + T + std::to_string(count); }
std::string ElementLine(const std::string& key) { return Mark + Mark + key; }
std::string Field(const std::string& key, const std::string& values)
{
    return Mark + key + Mark + T + values;
}

class TriFormInputsTest : public test_support::ScratchLogTest {
protected:
    std::string Write(const std::vector<std::string>& lines)
    {
        return WriteFile("p.wlp", Project(lines));
    }
};

struct GroupCase {
    const char* group;
    const char* defs;
    std::vector<Astring> values;
};

TEST_F(TriFormInputsTest, ProjectGroupsReadAlikeInEveryLineEndForm)
{
    const GroupCase cases[] = {
        {"Globale_Daten",
         "PROJEKTNAME TOPO KOORDSYSTEM",
         {{"PROJEKTNAME\tSchiessanlage Tal", "TOPO\tdhm25.asc", "KOORDSYSTEM\tLV03"}}},
        {"Quelle",
         "NAME KOOR ZIEL WAFFE",
         {{"NAME\tStand 300m", "KOOR\t600100\t200050\t1.5", "ZIEL\t600400\t200050\t1.0",
           "WAFFE\tStgw90"},
          {"NAME\tPistole", "KOOR\t600120\t200060\t1.5", "ZIEL\t600170\t200060\t1.0",
           "WAFFE\tP220"}}},
        {"Empfangspunkt",
         "NAME GEB\xE4UDE KOOR",
         {{"NAME\tE1", "GEB\xE4UDE\tSchulhaus Nord", "KOOR\t600500\t200300\t4.0"},
          {"NAME\tE2", "GEB\xE4UDE\tHaus B\xE4r", "KOOR\t600550\t200310\t4.0"}}},
    };
    for (const char* file : {"project_crlf.wlp", "project_lf.wlp", "project_cr.wlp",
                             "project_utf8bom.wlp"}) {
        for (const GroupCase& group : cases) {
            SCOPED_TRACE(std::string(file) + " " + group.group);
            CTriFormInputs reader(group.group);
            ASSERT_TRUE(reader.ReadInputs(DataFile(file), group.defs));
            ASSERT_EQ(reader.mInputs.size(), group.values.size());
            for (std::size_t i = 0; i < group.values.size(); ++i) {
                EXPECT_EQ(reader.mInputs[i].Values, group.values[i]);
            }
        }
    }
    EXPECT_EQ(gWarnCountFiles, 0);
}

TEST_F(TriFormInputsTest, PolylineFieldKeepsItsPointsAsFourValues)
{
    CTriFormInputs reader("Hindernis");
    ASSERT_TRUE(reader.ReadInputs(DataFile("project_crlf.wlp"), "NAME HOEHE KOOR"));
    ASSERT_EQ(reader.mInputs.size(), 1u);
    EXPECT_EQ(reader.mInputs[0].Values[2], "KOOR\t2");
    EXPECT_EQ(reader.mInputs[0].PointLines,
              (std::vector<Astring>{{"600200", "200100", "0", ""}, {"600250", "200100", "0", ""}}));
    EXPECT_EQ(reader.ElementsCount(DataFile("project_crlf.wlp")), 1);
    EXPECT_EQ(reader.GetHeaderDefs(), (Astring{"NAME", "HOEHE", "KOOR"}));
}

TEST_F(TriFormInputsTest, GroupKeyFoldsOnlyAToZ)
{
    struct Row {
        const char* name;
        std::string written;
        bool found;
    };
    const Row rows[] = {
        {"as written", "Sch\xFCtzenhaus", true},
        {"a to z upper", "SCH\xFCTZENHAUS", true},
        {"capital umlaut", "SCH\xDCTZENHAUS", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = Write({GroupLine(row.written), CountLine(1),
                                        ElementLine(row.written), Field("NAME", "H1")});
        CTriFormInputs reader("Sch\xFCtzenhaus");
        EXPECT_EQ(reader.ReadInputs(file, "NAME"), row.found);
    }
}

TEST_F(TriFormInputsTest, CommentedOutGroupIsNotTheGroup)
{
    const std::string file = Write({"#" + GroupLine("Quelle"), "#" + CountLine(1), "#" + ElementLine("Quelle"),
                                    "#" + Field("NAME", "A"), GroupLine("#Quelle"), CountLine(0)});
    CTriFormInputs reader("Quelle");
    EXPECT_FALSE(reader.ReadInputs(file, "NAME"));
    EXPECT_EQ(gWarnCountFiles, 1);
    EXPECT_EQ(LogText(), msg4104.Text() + file + "\r\n");
}

// Every element begins with its start line: fields before the first one are refused,
// naming the line (the other readers of a project would take them for no element or for
// one); commented-out fields are passed over.
TEST_F(TriFormInputsTest, ElementsBeginWithTheirStartLineAndSkipCommentedFields)
{
    const std::vector<std::string> elements{Field("NAME", "A"), "#" + Field("KOOR", "9"),
                                            Field("KOOR", "1" + T + "2" + T + "3"), "// Bemerkung",
                                            ElementLine("Quelle"), Field("NAME", "B"),
                                            Field("KOOR", "4" + T + "5" + T + "6")};
    std::vector<std::string> lines{GroupLine("Quelle"), CountLine(2)};
    lines.insert(lines.end(), elements.begin(), elements.end());
    const std::string without = Write(lines);
    CTriFormInputs refused("Quelle");
    try {
        refused.ReadInputs(without, "NAME KOOR");
        ADD_FAILURE() << "read " << refused.mInputs.size() << " elements";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), msgBadErrReading.Text() + without + "; " +
                                             Format(msg4101d, {6, Mark + "NAME" + Mark + " A", "Quelle"}));
    }
    lines.insert(lines.begin() + 2, ElementLine("Quelle"));
    const std::string file = Write(lines);
    CTriFormInputs reader("Quelle");
    ASSERT_TRUE(reader.ReadInputs(file, "NAME KOOR"));
    ASSERT_EQ(reader.mInputs.size(), 2u);
    EXPECT_EQ(reader.mInputs[0].Values, (Astring{"NAME\tA", "KOOR\t1\t2\t3"}));
    EXPECT_EQ(reader.mInputs[1].Values, (Astring{"NAME\tB", "KOOR\t4\t5\t6"}));
    EXPECT_EQ(LogText(), Format(msg4103, {"\xA8\xA8\xA8QUELLE", file}) + "\r\n");
}

TEST_F(TriFormInputsTest, OptionalFieldMayBeAbsent)
{
    const std::string file =
        Write({GroupLine("Quelle"), CountLine(2), ElementLine("Quelle"), Field("NAME", "A"),
               Field("WAFFE", "P220"), ElementLine("Quelle"), Field("NAME", "B"),
               Field("ZIEL", "7"), Field("WAFFE", "Stgw")});
    CTriFormInputs reader("Quelle");
    ASSERT_TRUE(reader.ReadInputs(file, "NAME ZIEL* WAFFE"));
    EXPECT_EQ(reader.mInputs[0].Values, (Astring{"NAME\tA", "ZIEL\t", "WAFFE\tP220"}));
    EXPECT_EQ(reader.mInputs[1].Values, (Astring{"NAME\tB", "ZIEL\t7", "WAFFE\tStgw"}));
    EXPECT_EQ(gWarnCountFiles, 0);
}

// A field is found by its key within its element, wherever it stands: a line in between or
// another order never makes a field be read as the next one. A required field without its
// line refuses the file naming the element's line, the element and the key expected.
TEST_F(TriFormInputsTest, FieldsAreFoundByKeyAndAMissingOneIsRefusedNamingTheElement)
{
    const std::string ordered = Write({GroupLine("Quelle"), CountLine(1), ElementLine("Quelle"), Field("ZIEL", "7"),
                                       Field("Bemerkung", "x"), Field("NAME", "A")});
    CTriFormInputs reader("Quelle");
    ASSERT_TRUE(reader.ReadInputs(ordered, "NAME ZIEL"));
    EXPECT_EQ(reader.mInputs[0].Values, (Astring{"NAME\tA", "ZIEL\t7"}));
    EXPECT_EQ(gWarnCountFiles, 0);

    const std::string file = Write({GroupLine("Quelle"), CountLine(1), ElementLine("Quelle"),
                                    Field("NAME", "A"), Field("ZEIL", "7")});
    CTriFormInputs misspelt("Quelle");
    try {
        misspelt.ReadInputs(file, "NAME ZIEL");
        ADD_FAILURE() << "read";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), msgBadErrReading.Text() + file + "; " + Format(msg4101g, {6, "A", Mark + "ZIEL" + Mark}));
    }
}

TEST_F(TriFormInputsTest, RelevantFieldTakesOneValueOfTheLine)
{
    const std::string file = Write({GroupLine("Meteosituation"), CountLine(1),
                                    ElementLine("Meteosituation"), Field("NAME", Mark + "Sommer" + Mark),
                                    Field("DATEI", "s.txt" + T + "x")});
    CTriFormInputs reader("Meteosituation");
    reader.SetRelevantFieldOfLine(1);
    ASSERT_TRUE(reader.ReadInputs(file, "NAME DATEI"));
    EXPECT_EQ(reader.mInputs[0].Values, (Astring{"Sommer", "s.txt"}));
}

TEST_F(TriFormInputsTest, CountZeroGivesNoRecords)
{
    const std::string file = Write({GroupLine("Quelle"), CountLine(0)});
    CTriFormInputs reader("Quelle");
    ASSERT_TRUE(reader.ReadInputs(file, "NAME"));
    EXPECT_TRUE(reader.mInputs.empty());
    EXPECT_EQ(gWarnCountFiles, 0);
}

TEST_F(TriFormInputsTest, DuplicateKeysDifferingInCaseRaise)
{
    const std::string file = Write({GroupLine("Empfangspunkt"), CountLine(2),
                                    ElementLine("Empfangspunkt"), Field("NAME", "Schule"),
                                    ElementLine("Empfangspunkt"), Field("NAME", "SCHULE")});
    CTriFormInputs reader("Empfangspunkt");
    try {
        reader.ReadInputs(file, "NAME");
        FAIL() << "no error raised";
    } catch (const EInOutError& error) {
        EXPECT_EQ(std::string(error.what()),
                  Format(msg4107, {"Schule", "\xA8\xA8\xA8" "EMPFANGSPUNKT"}));
    }
}

// The group of the given names, one receiver each, with a second field after the name.
std::vector<std::string> Receivers(const std::vector<std::string>& names)
{
    std::vector<std::string> lines{GroupLine("Empfangspunkt"),
                                   CountLine(static_cast<int>(names.size()))};
    for (const std::string& name : names) {
        lines.push_back(ElementLine("Empfangspunkt"));
        lines.push_back(Field("NAME", name + T + "x"));
        lines.push_back(Field("KOOR", "600000" + T + "200000" + T + "1.5"));
    }
    return lines;
}

// The first name (0-based) that an earlier name equals with a to z folded, and that earlier
// name: counted pair by pair, independently of the reader.
std::pair<int, std::string> FirstDuplicate(const std::vector<std::string>& names)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t k = 0; k < i; ++k) {
            if (UpperCase(Trim(names[k])) == UpperCase(Trim(names[i]))) {
                return {static_cast<int>(i), Trim(names[k])};
            }
        }
    }
    return {-1, {}};
}

// Which element is the first duplicate, and which earlier one the message names, stays the
// same whatever the order of the keys: the first element whose key an earlier element has,
// and the first of those earlier ones. Only a to z fold; umlauts count as written, blanks
// after a name are no part of it (every program takes "Ost " as "Ost").
TEST_F(TriFormInputsTest, TheFirstDuplicateIsNamedByItsFirstEarlierKey)
{
    const std::vector<std::vector<std::string>> groups = {
        {"Schule", "Turm", "SCHULE"},
        {"a", "b", "c", "B", "A"},
        {"Hof", "hof", "HOF"},
        {"\xC4" "1", "\xE4" "1", "Ost ", "Ost"},
        {"R1", "R2", "R3", "R4"},
        {"", "P", ""},
        {"Weg", "Haus", "weG", "haus"},
    };
    for (const std::vector<std::string>& names : groups) {
        SCOPED_TRACE(names.size() > 0 ? names[0] + "/" + names.back() : "");
        const auto [index, earlier] = FirstDuplicate(names);
        const std::string file = Write(Receivers(names));
        CTriFormInputs reader("Empfangspunkt");
        if (index < 0) {
            ASSERT_TRUE(reader.ReadInputs(file, "NAME KOOR"));
            EXPECT_EQ(reader.mInputs.size(), names.size());
            continue;
        }
        try {
            reader.ReadInputs(file, "NAME KOOR");
            ADD_FAILURE() << "no error raised";
        } catch (const EInOutError& error) {
            EXPECT_EQ(std::string(error.what()),
                      Format(msg4107, {earlier, "\xA8\xA8\xA8" "EMPFANGSPUNKT"}));
        }
        // The reading stops at the duplicate: the elements up to it are read.
        EXPECT_EQ(reader.mInputs.size(), static_cast<std::size_t>(index + 1));
    }
}

// The key is the first value after the name, or with a relevant field that field; a second
// reading with the same reader compares only the keys of its own file.
TEST_F(TriFormInputsTest, DuplicateKeysOfARelevantFieldAndOfASecondReading)
{
    {
        // Field 2 of the name line ("x" for every receiver) is the key.
        CTriFormInputs reader("Empfangspunkt");
        reader.SetRelevantFieldOfLine(2);
        try {
            reader.ReadInputs(Write(Receivers({"A", "B"})), "NAME KOOR");
            ADD_FAILURE() << "no error raised";
        } catch (const EInOutError& error) {
            EXPECT_EQ(std::string(error.what()),
                      Format(msg4107, {"x", "\xA8\xA8\xA8" "EMPFANGSPUNKT"}));
        }
    }
    CTriFormInputs reader("Empfangspunkt");
    ASSERT_TRUE(reader.ReadInputs(Write(Receivers({"A", "B", "C"})), "NAME KOOR"));
    ASSERT_TRUE(reader.ReadInputs(Write(Receivers({"C", "B"})), "NAME KOOR"));
    EXPECT_EQ(reader.mInputs.size(), 2u);
    // Records checked again from the start, as a reader of repeated elements may.
    reader.CrashDuplicate(0);
    reader.CrashDuplicate(1);
    reader.mInputs.push_back(reader.mInputs[0]);
    EXPECT_THROW(reader.CrashDuplicate(2), EInOutError);
}

// A polyline has as many point lines as its field line announces: more or fewer are
// refused naming the field line, never taken from the next field or left out.
TEST_F(TriFormInputsTest, PointLinesOtherThanAnnouncedAreRefused)
{
    const struct {
        const char* name;
        std::vector<std::string> lines;
        std::string refusal;
    } rows[] = {
        {"fewer points, then a field",
         {GroupLine("Hindernis"), CountLine(1), ElementLine("Hindernis"), Field("KOOR", "3"), T + "1" + T + "2",
          T + "3" + T + "4", Field("NAME", "W")},
         Format(msg4101o, {7, Mark + "KOOR" + Mark + " 3", 3, 2})},
        {"points under a count of zero",
         {GroupLine("Hindernis"), CountLine(1), ElementLine("Hindernis"), Field("NAME", "W"), Field("KOOR", "0"),
          T + "1" + T + "2", T + "3" + T + "4"},
         Format(msg4101o, {8, Mark + "KOOR" + Mark + " 0", 0, 2})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = Write(row.lines);
        CTriFormInputs reader("Hindernis");
        try {
            reader.ReadInputs(file, "NAME KOOR");
            ADD_FAILURE() << "read";
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()), msgBadErrReading.Text() + file + "; " + row.refusal);
        }
    }
}

// A result file's polyline is read line by line: its point values are taken as every
// program takes a value (a blank inside stays, so "600 500" is no number and not 600500), and
// point lines under a field whose value is no whole number are refused naming that line, not
// taken by the count's leading digits or as if it announced none.
TEST_F(TriFormInputsTest, ResultPointLinesKeepTheirValuesAndNeedAWholeCount)
{
    const auto read = [this](const std::string& count, const std::string& firstPoint, CTriFormInputs& reader) {
        std::string text = "Resultate\r\n";
        for (const std::string& line :
             {GroupLine("Hindernis"), CountLine(1), ElementLine("Hindernis"), Field("NAME", "W"), Field("KOOR", count),
              T + firstPoint + T + "200100" + T + "0", T + "600250" + T + "200100" + T + "0"}) {
            text += line + "\r\n";
        }
        const std::string file = WriteFile("r.wlr", text);
        return std::make_pair(file, reader.ReadInputs(file, "NAME KOOR"));
    };
    const struct {
        const char* name;
        std::string count;
        std::string firstPoint;
        Astring first; // the first point as read; empty: refused
    } rows[] = {
        {"a blank inside a value", "2", "600 500", {"600 500", "200100", "0", ""}},
        {"blanks around a value", "2", " 600200 ", {"600200", "200100", "0", ""}},
        {"decimal comma in the count", "2,0", "600200", {}},
        {"blank inside the count", "2 0", "600200", {}},
        {"word as the count", "zwei", "600200", {}},
        {"negative count", "-2", "600200", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CTriFormInputs reader("Hindernis");
        if (!row.first.empty()) {
            const auto [file, ok] = read(row.count, row.firstPoint, reader);
            ASSERT_TRUE(ok);
            ASSERT_EQ(reader.mInputs.size(), 1u);
            ASSERT_EQ(reader.mInputs[0].PointLines.size(), 2u);
            EXPECT_EQ(reader.mInputs[0].PointLines[0], row.first);
            continue;
        }
        try {
            read(row.count, row.firstPoint, reader);
            ADD_FAILURE() << "read " << reader.mInputs.size() << " elements";
        } catch (const EInOutError& e) {
            const std::string file = mDir + "r.wlr";
            EXPECT_EQ(std::string(e.what()),
                      msgBadErrReading.Text() + file + "; " +
                          Format(msg4101zb, {6, Mark + "KOOR" + Mark + " " + row.count, 1, Mark + "KOOR" + Mark,
                                             row.count, "0", "2147483647"}));
        }
    }
}

// A group missing from the file gives false with the end-of-file warning; a file that ends
// inside a group is refused naming the line.
TEST_F(TriFormInputsTest, BrokenGroupsAreRefusedNamingTheLine)
{
    struct Row {
        const char* name;
        std::vector<std::string> lines;
        std::string refusal;
    };
    const Row rows[] = {
        {"file ends inside an element",
         {GroupLine("Quelle"), CountLine(1), ElementLine("Quelle"), Field("NAME", "A")},
         Format(msg4101g, {6, "A", Mark + "KOOR" + Mark})},
        {"more elements announced than present",
         {GroupLine("Quelle"), CountLine(3), ElementLine("Quelle"), Field("NAME", "A"), Field("KOOR", "1\t2\t3")},
         Format(msg4101b, {5, Mark + "N" + Mark + " 3"})},
        {"group line is the last line", {GroupLine("Quelle")}, Format(msg4101a, {5, ""})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = Write(row.lines);
        CTriFormInputs reader("Quelle");
        try {
            reader.ReadInputs(file, "NAME KOOR");
            ADD_FAILURE() << "read";
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()), msgBadErrReading.Text() + file + "; " + row.refusal);
        }
    }
    gClearWarnCounts();
    const std::string before = LogText();
    const std::string other = Write({GroupLine("Andere"), CountLine(0)});
    CTriFormInputs reader("Quelle");
    EXPECT_FALSE(reader.ReadInputs(other, "NAME KOOR"));
    EXPECT_EQ(LogText().substr(before.size()), msg4104.Text() + other + "\r\n");
    EXPECT_EQ(gWarnCountFiles, 1);
}

// A line after the group line that is no count line is warned and refuses the file, as the
// multi-run driver and the front end refuse it: its second field is no reliable count.
TEST_F(TriFormInputsTest, CountLineWithoutMarkerIsWarnedAndRefused)
{
    const std::string file = Write({GroupLine("Quelle"), "N" + T + "1", ElementLine("Quelle"),
                                    Field("NAME", "A")});
    CTriFormInputs reader("Quelle");
    EXPECT_THROW(reader.ReadInputs(file, "NAME"), EInOutError);
    EXPECT_NE(LogText().find(Format(msg4101, {"\xA8\xA8\xA8QUELLE", Mark + "N" + Mark, "N", file})),
              std::string::npos);
}

// A count line whose count is no whole number refuses the file (the message for a number
// that is no integer, with the file): by its leading digits, or as 0, it would drop or
// invent elements without a word. A negative count is no number of elements either, as the
// multi-run driver and the front end judge it.
TEST_F(TriFormInputsTest, CountThatIsNoWholeNumberRefusesTheFile)
{
    const struct {
        const char* name;
        std::string count;
    } rows[] = {{"word", "zwei"}, {"digits then letters", "2x"}, {"empty", ""}, {"beyond 32 bits", "99999999999"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = Write({GroupLine("Quelle"), Mark + "N" + Mark + T + row.count, ElementLine("Quelle"),
                                        Field("NAME", "A"), ElementLine("Quelle"), Field("NAME", "B")});
        CTriFormInputs reader("Quelle");
        try {
            reader.ReadInputs(file, "NAME");
            ADD_FAILURE() << "read";
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()), msgIntExpected.Text() + file + "; " +
                                                 Format(msg4101a, {5, Mark + "N" + Mark + " " + row.count}));
        }
        CTriFormInputs counter("Quelle");
        EXPECT_THROW(counter.ElementsCount(file), EInOutError);
    }
    const std::string negative = Write({GroupLine("Quelle"), CountLine(-1), ElementLine("Quelle"), Field("NAME", "A")});
    CTriFormInputs reader("Quelle");
    try {
        reader.ReadInputs(negative, "NAME");
        ADD_FAILURE() << "read";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()),
                  msgIntExpected.Text() + negative + "; " + Format(msg4101a, {5, Mark + "N" + Mark + " -1"}));
    }
}

TEST_F(TriFormInputsTest, MissingFileIsCountedAlsoWithTheLoggerOff)
{
    CTriFormInputs reader("Quelle");
    EXPECT_FALSE(reader.ReadInputs(mDir + "fehlt.wlp", "NAME"));
    EXPECT_EQ(LogText(), msgFileNotFound.Text() + mDir + "fehlt.wlp\r\n");
    EXPECT_EQ(reader.ElementsCount(mDir + "fehlt.wlp"), 0);

    CTriFormInputs quiet("Quelle");
    quiet.SwitchLoggerOff();
    EXPECT_FALSE(quiet.ReadInputs(mDir + "fehlt.wlp", "NAME"));
    EXPECT_FALSE(quiet.ReadInputs(Write({GroupLine("Andere"), CountLine(0)}), "NAME"));
    EXPECT_EQ(gWarnCountFiles, 3);
    EXPECT_EQ(LogText(), msgFileNotFound.Text() + mDir + "fehlt.wlp\r\n");
}

TEST_F(TriFormInputsTest, ElementsCountReadsTheCountLine)
{
    const std::string file = Write({GroupLine("Quelle"), CountLine(2), ElementLine("Quelle"), Field("NAME", "A"),
                                    ElementLine("Quelle"), Field("NAME", "B")});
    CTriFormInputs reader("quelle");
    EXPECT_EQ(reader.ElementsCount(file), 2);
    CTriFormInputs other("Empfangspunkt");
    EXPECT_EQ(other.ElementsCount(file), 0);
    EXPECT_EQ(gWarnCountFiles, 1); // the end of the file before the group
    // A count its elements do not follow is refused as by the reading of the group.
    CTriFormInputs cut("Quelle");
    EXPECT_THROW(cut.ElementsCount(Write({GroupLine("Quelle"), CountLine(7)})), EInOutError);
}

} // namespace

// A fault in a group that no run reads ("Fremd") comes first in the file: the reader of the
// sources is refused by it too, whether the sources are whole or faulty themselves, as the
// driver, the front end and the export refuse that file: every reader names the file's first
// fault.
TEST_F(TriFormInputsTest, AFaultOfAnotherGroupRefusesTheFileForEveryGroup)
{
    const std::vector<std::string> badCount{GroupLine("Fremd"), Mark + "N" + Mark + T + "viele", ElementLine("Fremd"),
                                            Field("NAME", "X")};
    const std::vector<std::string> extraElement{GroupLine("Fremd"), CountLine(1), ElementLine("Fremd"),
                                                Field("NAME", "X"), ElementLine("Fremd"), Field("NAME", "Y")};
    const std::vector<std::string> missingElement{GroupLine("Fremd"), CountLine(2), ElementLine("Fremd"),
                                                  Field("NAME", "X")};
    const std::vector<std::string> twoForOne{GroupLine("Quelle"), CountLine(1), ElementLine("Quelle"),
                                             Field("NAME", "A"), ElementLine("Quelle"), Field("NAME", "B")};
    const std::vector<std::string> whole{GroupLine("Quelle"), CountLine(1), ElementLine("Quelle"), Field("NAME", "A")};
    const struct {
        const char* name;
        const std::vector<std::string>& other;
        const std::vector<std::string>& sources;
        std::string refusal;
    } rows[] = {
        {"a count that is no number, then two elements for one", badCount, twoForOne,
         msgIntExpected.Text() + "@; " + Format(msg4101a, {5, Mark + "N" + Mark + " viele"})},
        {"a count that is no number, the sources whole", badCount, whole,
         msgIntExpected.Text() + "@; " + Format(msg4101a, {5, Mark + "N" + Mark + " viele"})},
        {"an element after the counted ones, the sources whole", extraElement, whole,
         msgBadErrReading.Text() + "@; " + Format(msg4101b, {5, Mark + "N" + Mark + " 1"})},
        {"a counted element missing, the sources whole", missingElement, whole,
         msgBadErrReading.Text() + "@; " + Format(msg4101b, {5, Mark + "N" + Mark + " 2"})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> lines = row.other;
        lines.insert(lines.end(), row.sources.begin(), row.sources.end());
        const std::string file = Write(lines);
        std::string expected = row.refusal;
        expected.replace(expected.find('@'), 1, file);
        for (const char* group : {"Quelle", "Fremd"}) {
            CTriFormInputs reader(group);
            try {
                reader.ReadInputs(file, "NAME");
                ADD_FAILURE() << "read " << reader.mInputs.size() << " elements";
            } catch (const EInOutError& e) {
                EXPECT_EQ(std::string(e.what()), expected);
            }
        }
    }
}
