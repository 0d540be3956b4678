// The one reading of a project text, and the table of project texts through it, the kernel's
// group reader and the reader under the GIS export: one verdict, the same message, and on
// acceptance the same elements with the same values.
#include "formats/ProjectText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "formats/ProjectNeeds.h"
#include "formats/TriFormInputs.h"
#include "formats/WlpData.h"
#include "formats/WlpGroupLayout.h"
#include "formats/tests/support/ProjectTextRows.h"
#include "foundation/procs.h"
#include "foundation/tests/support/ScratchLog.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

namespace project_text_test {

using test_support::RProjectTextRow;

class ProjectTextTest : public test_support::ScratchLogTest {};

// What a reader took from a project: its refusal, or the elements' names and places.
struct RTaken {
    std::string Refusal;
    std::vector<std::string> Sources, Places, Obstacles, Weather;
};

std::string Joined(const Astring& values)
{
    std::string text;
    for (const std::string& v : values) {
        text += (text.empty() ? "" : " ") + v;
    }
    return text;
}

// The kernel's group reader, every group with its definitions in the order of the file.
RTaken KernelReading(const std::string& file)
{
    RTaken taken;
    const struct {
        const char* group;
        const char* defs;
        std::vector<std::string>* names;
    } groups[] = {
        {"Globale_Daten", "TOPO KARTENBILD PRIM\xE4RFL\xE4" "CHEN GEBAEUDE GENEIGTEFLAECHEN*", nullptr},
        {"Empfangspunkt", "NAME GEB\xE4UDE KOOR", nullptr},
        {"L\xE4rmkarte", "NAME RASTER H\xFC" "BODEN KOOR", nullptr},
        {"Quelle", "NAME KOOR ZIEL WAFFE", &taken.Sources},
        {"Meteosituation", "NAME METEOFILE WINDRICHTUNG HAEUF_TAG HAEUF_ABEND HAEUF_NACHT TEMP_10M RF_10M",
         &taken.Weather},
        {"Hindernis", "NAME OBERFLTYP KOOR", &taken.Obstacles},
    };
    // The values read as numbers, by the table of what a reading of every group reads.
    const CProjectText text = CProjectText::FromFile(file);
    if (!text.Fault()) {
        if (const auto fault = FirstNumberFault(text, RProjectRun{EProjectReader::FrontEnd})) {
            taken.Refusal = msgBadErrReading.Text() + file + "; " + fault->Text();
            return taken;
        }
    }
    for (const auto& group : groups) {
        CTriFormInputs reader(group.group);
        reader.SwitchLoggerOff();
        try {
            if (!reader.ReadInputs(file, group.defs)) {
                continue; // a group the file does not hold
            }
        } catch (const EInOutError& e) {
            RTaken refused;
            refused.Refusal = e.what();
            return refused;
        }
        for (const Rinput& record : reader.mInputs) {
            if (group.names != nullptr) {
                group.names->push_back(FieldFrom(record.Values[0], 1, false));
            }
            if (group.names == &taken.Sources) {
                taken.Places.push_back(Joined(FieldsFrom(record.Values[1], 1, 3, true)));
            }
        }
    }
    return taken;
}

// The reader under the GIS export.
RTaken GenericReading(const std::string& file, bool& read)
{
    RTaken taken;
    CWlpData data;
    read = data.ReadWlpProject(file);
    if (!read) {
        taken.Refusal = data.LayoutFault();
        return taken;
    }
    const auto names = [&](const char* group, std::vector<std::string>& out, std::vector<std::string>* places) {
        if (!data.SelGroup(group)) {
            return;
        }
        for (int32_t i = 0; i < data.GetCurrGroupElementsCount(); ++i) {
            EXPECT_TRUE(data.SelElement(i));
            Astring values;
            data.GetField("Name", values);
            out.push_back(values.empty() ? "" : values[0]);
            if (places != nullptr) {
                data.GetField("Koor", values);
                places->push_back(Joined(values));
            }
        }
    };
    names("Quelle", taken.Sources, &taken.Places);
    // The lines of a commented-out source are no fields of the source before it.
    if (data.SelGroup("Quelle")) {
        for (const std::string& key : data.Groups()[static_cast<std::size_t>(data.GetCurrGroupNdx())].FieldKeys) {
            EXPECT_NE(key, "#Name");
        }
    }
    names("Meteosituation", taken.Weather, nullptr);
    names("Hindernis", taken.Obstacles, nullptr);
    return taken;
}

void ExpectElements(const RTaken& taken, const RProjectTextRow& row)
{
    EXPECT_EQ(taken.Sources, row.Sources);
    EXPECT_EQ(taken.Places, row.Places);
    EXPECT_EQ(taken.Obstacles, row.Obstacles);
    EXPECT_EQ(taken.Weather, row.Weather);
}

TEST_F(ProjectTextTest, EveryProjectTextIsReadOrRefusedAlikeByEveryReaderOfTheLibrary)
{
    const std::vector<RProjectTextRow> rows = test_support::ProjectTextRows();
    ASSERT_GT(rows.size(), 400U);
    for (const RProjectTextRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::string file = WriteFile("p.wlp", row.Bytes);
        const bool refusedByAll = !row.Refusal.empty() && row.RefusedBy == RProjectTextRow::EBy::All;

        const CProjectText text = CProjectText::FromFile(file);
        ASSERT_TRUE(text.Exists());
        EXPECT_EQ(text.Fault() ? text.Fault()->Text() : "", refusedByAll ? row.Refusal : "");

        const RTaken kernel = KernelReading(file);
        if (row.Refusal.empty()) {
            EXPECT_EQ(kernel.Refusal, "");
            ExpectElements(kernel, row);
        } else {
            EXPECT_EQ(kernel.Refusal, (row.CountLine ? msgIntExpected : msgBadErrReading).Text() + file + "; " + row.Refusal);
        }

        bool read = false;
        const RTaken generic = GenericReading(file, read);
        if (refusedByAll) {
            EXPECT_FALSE(read);
            EXPECT_EQ(generic.Refusal, row.Refusal);
        } else {
            // A text without its start line or a group (cut before them) holds no project.
            EXPECT_EQ(read, text.HasStart() && !text.Groups().empty());
            EXPECT_EQ(generic.Refusal, "");
            if (row.Refusal.empty()) {
                ExpectElements(generic, row);
            }
        }
    }
}

// The reading keeps every line with its number and its bytes as written, so that an element
// can be handed on byte for byte; a commented-out element is none, and its lines belong to no
// element.
TEST_F(ProjectTextTest, TheReadingKeepsEveryElementsLinesAsWritten)
{
    using namespace test_support::project_text;
    std::vector<std::string> lines = BaseLines();
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(IndexOf(lines, M + M + "Quelle", 1)),
                 {"#" + M + M + "Quelle", "#" + Field("Name", "Alt" + M), ""});
    std::string bytes = Join(lines);
    // One line with a bare LF: kept as written.
    bytes.replace(bytes.find("\r\n"), 2, "\n");
    const CProjectText text = CProjectText::FromBytes(bytes);
    ASSERT_FALSE(text.Fault()) << text.Fault()->Text();
    EXPECT_EQ(text.Bytes(0, text.Lines().size()), bytes);
    EXPECT_EQ(text.LineAt(0).End, "\n");
    const RProjectGroup* sources = text.Group("QUELLE");
    ASSERT_NE(sources, nullptr);
    EXPECT_EQ(text.LineAt(sources->Line).Number, NumberOf(lines, M + M + M + "Quelle"));
    EXPECT_EQ(text.LineAt(sources->CountLine).Text, M + "N" + M + "\t3");
    ASSERT_EQ(sources->Elements.size(), 3U);
    // The first source's lines up to the commented-out one, the blank line after it included.
    const RProjectElement& first = sources->Elements[0];
    EXPECT_EQ(text.Bytes(first.Line, first.End),
              Join({M + M + "Quelle", Field("Name", "Stand 300m" + M), "#" + Field("Bemerkung", M),
                    Field("Koor", "2612595\t1198500\t1.2"), Field("Ziel", "2612895\t1198500\t 1"),
                    Field("Waffe", "GP90" + M), ""}));
    ASSERT_EQ(first.Fields.size(), 4U);
    const RProjectField* place = first.Find("koor");
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(text.Values(*place), (std::vector<std::string>{"2612595", "1198500", "1.2"}));
    EXPECT_EQ(text.LineAt(sources->Elements[1].Line + 1).Text, Field("Name", "Pistolenstand" + M));
    const RProjectGroup* walls = text.Group("Hindernis");
    ASSERT_NE(walls, nullptr);
    ASSERT_EQ(walls->Elements.size(), 1U);
    const RProjectField* wall = walls->Elements[0].Find("Koor");
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->Points.size(), 2U);
    EXPECT_EQ(text.LineAt(wall->Points[1]).Text, "\t2612640\t1198380\t 4\t 0");
}

// A result file's appended inputs (after its line of dashes) are no part of it: they repeat a
// project, groups and all. In a project the line is no stop.
TEST_F(ProjectTextTest, AResultEndsBeforeTheInputsItAppends)
{
    using namespace test_support::project_text;
    const std::string project = Join(BaseLines());
    const std::string result = project + std::string(60, '-') + "\r\n" + project;
    const CProjectText read = CProjectText::FromBytes(result, CProjectText::EKind::Result);
    ASSERT_FALSE(read.Fault()) << read.Fault()->Text();
    ASSERT_NE(read.Group("Quelle"), nullptr);
    EXPECT_EQ(read.Group("Quelle")->Elements.size(), 3U);
    const CProjectText asProject = CProjectText::FromBytes(result);
    ASSERT_TRUE(asProject.Fault());
    EXPECT_EQ(asProject.Fault()->Kind, EWlpLayoutFault::StrayLine);
    EXPECT_EQ(asProject.Fault()->LineNumber, static_cast<int64_t>(BaseLines().size()) + 1);
    EXPECT_EQ(CProjectText::KindOf("a/b.WLR"), CProjectText::EKind::Result);
    EXPECT_EQ(CProjectText::KindOf("a/b.wlm"), CProjectText::EKind::Result);
    EXPECT_EQ(CProjectText::KindOf("a/b.wlp"), CProjectText::EKind::Project);
}

// The example project the system ships is read whole: its groups, their counts and elements.
TEST_F(ProjectTextTest, TheBundledExampleIsReadWhole)
{
    const std::string file = std::string(QUARVEL_TEST_DATA) + "/../../../examples/Schiessanlage/Projekt/Schiessanlage.wlp";
    const CProjectText text = CProjectText::FromFile(file);
    ASSERT_TRUE(text.Exists());
    ASSERT_FALSE(text.Fault()) << text.Fault()->Text();
    for (const RProjectGroup& group : text.Groups()) {
        SCOPED_TRACE(group.Key);
        EXPECT_EQ(static_cast<int32_t>(group.Elements.size()), group.Count);
    }
    ASSERT_NE(text.Group("Quelle"), nullptr);
    EXPECT_GT(text.Group("Quelle")->Elements.size(), 0U);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text.Bytes(0, text.Lines().size()), bytes);
}

// The file is opened as every file of a folder others may write: another user's link, at the
// file's name or at a folder on the way, is not followed; the user's own link is.
TEST_F(ProjectTextTest, AnotherUsersLinkOnTheWayToTheFileIsNotFollowed)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    namespace fs = std::filesystem;
    using namespace test_support::project_text;
    const test_support::TempFolder temp("quarvel-project-text");
    const std::string bytes = Join(BaseLines());
    temp.Write("privat/Anlage.wlp", bytes);
    fs::permissions(temp.File("privat"), fs::perms::owner_all);
    fs::create_directory(temp.File("offen"));
    test_support::OpenFoldersToAllUsers(temp.Folder());
    fs::permissions(temp.File("privat"), fs::perms::owner_all);
    const std::string open = temp.File("offen/");
    ASSERT_EQ(test_support::RunAsNobody([&open, &temp] {
                  return symlink(temp.File("privat/Anlage.wlp").c_str(), (open + "Datei.wlp").c_str()) == 0
                          && symlink(temp.File("privat").c_str(), (open + "Ordner").c_str()) == 0
                      ? 0
                      : 1;
              }),
              0);
    ASSERT_EQ(symlink(temp.File("privat/Anlage.wlp").c_str(), (open + "Eigene.wlp").c_str()), 0);
    const struct {
        const char* name;
        bool read;
    } cases[] = {{"offen/Datei.wlp", false}, {"offen/Ordner/Anlage.wlp", false}, {"offen/Eigene.wlp", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CProjectText text = CProjectText::FromFile(temp.File(c.name));
        EXPECT_EQ(text.Exists(), c.read);
        if (c.read) {
            EXPECT_EQ(text.Bytes(0, text.Lines().size()), bytes);
        }
    }
}

// Every program takes a value's text and number from the reading: what a user typed around a
// value, and a number that is none, read alike everywhere.
TEST(ProjectValueTest, AValueReadsAsTextAndNumberByOneRule)
{
    const struct {
        const char* name;
        std::string field;
        std::string text;
        EProjectNumber verdict;
        double number;
    } rows[] = {
        {"plain number", "1.5", "1.5", EProjectNumber::Number, 1.5},
        {"decimal comma", "1,5", "1,5", EProjectNumber::Number, 1.5},
        {"blank after the closing marker", "GP90\xA8 ", "GP90", EProjectNumber::NotANumber, 0.0},
        {"blanks around a number", " 521.5 \t", "521.5", EProjectNumber::Number, 521.5},
        {"marker after a number", "0,5\xA8", "0,5", EProjectNumber::Number, 0.5},
        {"negative with exponent", "-2.5e3", "-2.5e3", EProjectNumber::Number, -2500.0},
        {"empty", "", "", EProjectNumber::NotGiven, 0.0},
        {"blanks only", "   ", "", EProjectNumber::NotGiven, 0.0},
        {"NaN", "NaN", "NaN", EProjectNumber::NotGiven, 0.0},
        {"nan in lower case", "nan", "nan", EProjectNumber::NotGiven, 0.0},
        {"blank inside a number", "1 2", "1 2", EProjectNumber::NotANumber, 0.0},
        {"a letter", "x", "x", EProjectNumber::NotANumber, 0.0},
        {"hexadecimal", "0x10", "0x10", EProjectNumber::NotANumber, 0.0},
        {"thousands separator", "1.000,5", "1.000,5", EProjectNumber::NotANumber, 0.0},
        {"a point alone", ".", ".", EProjectNumber::NotANumber, 0.0},
        {"an exponent alone", "e5", "e5", EProjectNumber::NotANumber, 0.0},
        {"text with an umlaut", "Sch\xFCtzenhaus 1", "Sch\xFCtzenhaus 1", EProjectNumber::NotANumber, 0.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ProjectValueText(row.field), row.text);
        double value = -1.0;
        EXPECT_EQ(ReadProjectNumber(row.field, value), row.verdict);
        EXPECT_EQ(value, row.number);
    }
}

// A table's cell, an argument and a count read by the same rule as a project's value: a
// decimal comma is a decimal point, and what is no number is refused, never taken as 0 or by
// its leading digits.
TEST(ProjectValueTest, ACellAndAWholeNumberReadByTheOneRule)
{
    constexpr EProjectNumber kNumber = EProjectNumber::Number;
    constexpr EProjectNumber kNotGiven = EProjectNumber::NotGiven;
    constexpr EProjectNumber kNoNumber = EProjectNumber::NotANumber;
    const struct {
        std::string cell;
        EProjectNumber number;
        double value;
        EProjectNumber whole;
        int32_t count;
    } rows[] = {
        {"0,5", kNumber, 0.5, kNoNumber, 0},
        {"0.50", kNumber, 0.5, kNoNumber, 0},
        {"  20000 ", kNumber, 20000.0, kNumber, 20000},
        {"\t-3\r", kNumber, -3.0, kNumber, -3},
        {"+7", kNumber, 7.0, kNumber, 7},
        {"2,0", kNumber, 2.0, kNoNumber, 0},
        {"1e3", kNumber, 1000.0, kNoNumber, 0},
        {"n/a", kNoNumber, 0.0, kNoNumber, 0},
        {"-", kNoNumber, 0.0, kNoNumber, 0},
        {"2 000", kNoNumber, 0.0, kNoNumber, 0},
        {"20'000", kNoNumber, 0.0, kNoNumber, 0},
        {"1.000,5", kNoNumber, 0.0, kNoNumber, 0},
        {"15x", kNoNumber, 0.0, kNoNumber, 0},
        {"x1", kNoNumber, 0.0, kNoNumber, 0},
        {"0x10", kNoNumber, 0.0, kNoNumber, 0},
        {"$10", kNoNumber, 0.0, kNoNumber, 0},
        {".", kNoNumber, 0.0, kNoNumber, 0},
        {"1e999", kNoNumber, 0.0, kNoNumber, 0},
        {"2147483647", kNumber, 2147483647.0, kNumber, 2147483647},
        {"-2147483648", kNumber, -2147483648.0, kNumber, INT32_MIN},
        {"99999999999", kNumber, 99999999999.0, kNoNumber, 0},
        {"\xA8" "5", kNoNumber, 0.0, kNoNumber, 0},
        {"", kNotGiven, 0.0, kNotGiven, 0},
        {"   ", kNotGiven, 0.0, kNotGiven, 0},
        {"NaN", kNotGiven, 0.0, kNotGiven, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("cell \"" + row.cell + "\"");
        double value = -1.0;
        EXPECT_EQ(ReadCellNumber(row.cell, value), row.number);
        EXPECT_EQ(value, row.value);
        int32_t count = -1;
        EXPECT_EQ(ReadCellWhole(row.cell, count), row.whole);
        EXPECT_EQ(count, row.count);
    }
}

TEST(ProjectValueTest, AValueThatIsNoNumberIsRefusedNamingItsLine)
{
    const std::string bytes = "\xA8Start\xA8\r\n\xA8\xA8\xA8" "Empfangspunkt\r\n\xA8N\xA8\t1\r\n\xA8\xA8" "Empfangspunkt\r\n"
                              "\xA8Name\xA8\tEP1 Feld\xA8 \r\n\xA8Koor\xA8\t600100\t1 2\t\r\n";
    const CProjectText text = CProjectText::FromBytes(bytes);
    ASSERT_FALSE(text.Fault().has_value());
    const RProjectElement& element = text.Groups().at(0).Elements.at(0);
    const std::size_t name = element.Find("NAME")->Line;
    const std::size_t place = element.Find("koor")->Line;
    EXPECT_EQ(text.Value(name, 0), "EP1 Feld");
    EXPECT_EQ(text.ValueCount(place), 3u);
    double value = 0.0;
    EXPECT_EQ(text.Number(place, 0, value), EProjectNumber::Number);
    EXPECT_EQ(value, 600100.0);
    EXPECT_EQ(text.Number(place, 1, value), EProjectNumber::NotANumber);
    EXPECT_EQ(text.Number(place, 2, value), EProjectNumber::NotGiven);
    EXPECT_EQ(text.Number(place, 7, value), EProjectNumber::NotGiven);
    const RWlpLayoutFault fault = text.NumberFault(place, 1);
    EXPECT_EQ(fault.Kind, EWlpLayoutFault::NotANumber);
    EXPECT_EQ(fault.LineNumber, 6);
    const std::string words = fault.Text();
    EXPECT_NE(words.find("6"), std::string::npos) << words;
    EXPECT_NE(words.find("2."), std::string::npos) << words;
}

} // namespace project_text_test

namespace project_text_test {

// A line of many values (a place with 20,000 values added after its own) is split once: the
// one reading, the check of its numbers, the reader under the GIS export and the kernel's
// group reader each take every value of it, and the bytes looked through to find the values
// grow with the line, not with the line times its values (which would be some 3 billion
// bytes here).
TEST_F(ProjectTextTest, ALineOfManyValuesIsSplitOnce)
{
    using namespace test_support::project_text;
    const int extra = 20000;
    std::vector<std::string> lines = BaseLines();
    const std::size_t place = IndexOf(lines, Field("Koor", "2612595\t1198500\t1.2"));
    for (int i = 0; i < extra; ++i) {
        lines[place] += "\t1";
    }
    const std::string bytes = Join(lines);
    const test_support::TempFolder temp("quarvel-project-text");
    temp.Write("Viele.wlp", bytes);
    const auto bounded = [&bytes](int64_t work) { EXPECT_LE(work, 4 * static_cast<int64_t>(bytes.size())); };

    int64_t before = CProjectText::ValueSplitWork();
    const CProjectText text = CProjectText::FromFile(temp.File("Viele.wlp"));
    ASSERT_FALSE(text.Fault().has_value());
    const RProjectRun run{EProjectReader::Kernel, false, true};
    EXPECT_FALSE(FirstNumberFault(text, run).has_value());
    const std::size_t line = text.Groups().at(3).Elements.at(0).Find("KOOR")->Line;
    EXPECT_EQ(text.ValueCount(line), static_cast<std::size_t>(3 + extra));
    EXPECT_EQ(text.Value(line, static_cast<std::size_t>(2 + extra)), "1");
    bounded(CProjectText::ValueSplitWork() - before);

    before = CProjectText::ValueSplitWork();
    CWlpData data;
    EXPECT_TRUE(data.ReadWlpText(text, [](std::string_view, std::string_view key) { return key == "Koor"; }));
    bounded(CProjectText::ValueSplitWork() - before);

    before = CProjectText::ValueSplitWork();
    CTriFormInputs reader("Quelle");
    reader.SwitchLoggerOff();
    ASSERT_TRUE(reader.ReadInputs(temp.File("Viele.wlp"), "NAME KOOR ZIEL WAFFE"));
    EXPECT_EQ(reader.mInputs.at(0).Values.at(1).size(), std::string("KOOR\t2612595\t1198500\t1.2").size() + 2 * extra);
    bounded(CProjectText::ValueSplitWork() - before);
}

} // namespace project_text_test
