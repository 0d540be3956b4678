// The bundled example's project file (examples/Schiessanlage/Projekt/Schiessanlage.wlp) is
// written by hand, yet the front end only opens what its own writer would write: every group
// the browser writes, in registration order, each element with exactly the fields of its page
// in registration order, comment fields on "#" lines, and values in the shape of their kind.
// The file is taken apart here line by line and held against the browser's page table; then
// the front end's own reader, driven by the same table, must read every group without a box
// and find the values taken apart before.
#include "gui/core/BrowserSchema.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "foundation/aku1.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/dan_b.h"
#include "platform/tests/support/TempFolder.h"
#include "platform/tests/support/TextLines.h"

namespace {

using namespace BrowserSchema;
using K = EFieldKind;
namespace fs = std::filesystem;

// One byte, the "¨" of the existing comments in a single-byte code page. The parsing below counts
// on that length: substr(2) and substr(3) cut off two and three markers, and close + 2 steps over
// one marker and a tab.
const std::string cMark = "\xA8";

// canonical resolves the ".." parts and throws when the path does not exist, so a missing example
// shows up as an exception and not as an empty file.
std::string ExampleProject()
{
    return fs::canonical(fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage/Projekt/Schiessanlage.wlp")
        .string();
}

// Gives one part more than there are tabs, so an empty text yields one empty part and "1\t2\t"
// yields three. The callers compare the number of parts, which is how a trailing tab gets noticed.
std::vector<std::string> SplitTabs(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = text.find('\t', start);
        parts.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return parts;
        start = tab + 1;
    }
}

// A number as the writer writes it: the general form, one-character values after a blank.
bool IsNumber(const std::string& text, double& value)
{
    std::string t = text;
    // " 5" loses its blank and passes as 5, while " 12" has three characters, keeps its blank and
    // is rejected by the next check.
    if (t.size() == 2 && t[0] == ' ')
        t.erase(0, 1);
    if (t.empty() || t[0] == ' ')
        return false;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars stops at the first character that does not fit, so the end must be compared to
    // turn down "12,5". It also accepts "inf" and "nan", hence isfinite. When nothing parses,
    // value keeps what the caller put there, and NumbersOf builds on that.
    return ec == std::errc() && end == t.data() + t.size() && std::isfinite(value);
}

// One field line of an element and the tab lines below it.
struct RLine {
    // TakeApart fills this type by position in a braced list, so the order of the members must
    // match that list.
    bool Comment = false;
    std::string Key;
    std::string Rest;                // after the key's closing marker and its tab
    std::vector<std::string> Rows;   // the lines that begin with a tab, without that tab
    std::size_t LineNo = 0;
};

struct RGroup {
    std::string Key;
    // Kept as text so that the schema test can check that it is a whole number and nothing else.
    // It stays empty when the count line is missing, and the parse there then fails.
    std::string Count;  // the text after "¨N¨" and its tab
    std::vector<std::vector<RLine>> Elements;
};

// The file taken apart: the header lines before "¨Start¨", the groups with their elements,
// and every line that fits nowhere.
struct RFile {
    std::vector<std::string> Header;
    std::vector<RGroup> Groups;
    std::vector<std::string> Stray;
};

// Sorts each line by its beginning and attaches it to the last group, element or field opened
// before it. It reports nothing itself: what does not fit goes to Stray with its line number, and
// the schema test requires Stray to be empty.
RFile TakeApart(const std::string& bytes)
{
    RFile file;
    const std::vector<std::string> lines = test_support::TextLines(bytes);
    std::size_t i = 0;
    for (; i < lines.size() && lines[i] != cMark + "Start" + cMark; ++i)
        file.Header.push_back(lines[i]);
    // Without a start line the loop above has put the whole file into Header, so there are no
    // groups left to collect.
    if (i == lines.size()) {
        file.Stray.push_back("no start line");
        return file;
    }
    for (++i; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string where = "line " + std::to_string(i + 1) + ": " + line;
        // Blank lines are passed over wherever they stand, even between a field and its tab lines;
        // the line numbers still count them. The check also makes line[0] valid further down.
        if (line.empty())
            continue;
        // Three markers must be tested before two, because a group line begins with two markers as
        // well and would otherwise open an element.
        if (line.rfind(cMark + cMark + cMark, 0) == 0) {
            file.Groups.push_back(RGroup{line.substr(3), {}, {}});
            // The count line follows its group marker directly.
            const std::string countKey = cMark + "N" + cMark + "\t";
            // The increment consumes the count line. Left to the loop, it would look like a field
            // line before any element and end up in Stray.
            if (i + 1 < lines.size() && lines[i + 1].rfind(countKey, 0) == 0)
                file.Groups.back().Count = lines[++i].substr(countKey.size());
            else
                file.Stray.push_back("no count line after " + where);
            continue;
        }
        if (file.Groups.empty()) {
            file.Stray.push_back(where);
            continue;
        }
        RGroup& group = file.Groups.back();
        if (line.rfind(cMark + cMark, 0) == 0) {
            // A wrong key is noted, yet the element is opened all the same, so that the fields
            // below it do not run into the element before.
            if (line.substr(2) != group.Key)
                file.Stray.push_back("element of another group, " + where);
            group.Elements.emplace_back();
            continue;
        }
        if (line[0] == '\t') {
            // A tab line needs a field to continue; directly after a group or element marker there
            // is none.
            if (group.Elements.empty() || group.Elements.back().empty())
                file.Stray.push_back(where);
            else
                group.Elements.back().back().Rows.push_back(line.substr(1));
            continue;
        }
        const bool comment = line[0] == '#';
        const std::size_t open = comment ? 1 : 0;
        const std::size_t close = line.find(cMark, open + 1);
        // The order of the conditions matters: npos is ruled out before close + 1 is used, and the
        // length before line[close + 1] is read. A lone "#" is turned down without an exception,
        // since compare allows a position equal to the length.
        if (line.compare(open, 1, cMark) != 0 || close == std::string::npos || close + 1 >= line.size() ||
            line[close + 1] != '\t' || group.Elements.empty()) {
            file.Stray.push_back(where);
            continue;
        }
        // For "#¨Name¨\tabc¨" open is 1 and close is 6, so the key is the four characters from
        // position 2, "Name", and the rest starts at position 8, "abc¨". The text's own closing
        // marker stays in Rest, and Rest is empty when the tab ends the line.
        group.Elements.back().push_back(
            RLine{comment, line.substr(open + 1, close - open - 1), line.substr(close + 2), {}, i + 1});
    }
    return file;
}

// Whether the front end's writer writes the field: polygons and database files only with
// their read-write switch.
bool Written(const RField& field)
{
    // Both tests skip the fields turned down here. The skipping has to agree with the file, since
    // lines and fields are paired by position.
    if (field.Kind == K::Poly || field.Kind == K::DbPath)
        return field.RW;
    return true;
}

int ValuesPerPoint(const RField& field)
{
    // HasH counts only together with HasZ, giving 2, 3 or 4 values. The reader test also picks the
    // vector type it reads into by this number.
    if (field.HasZ && field.HasH)
        return 4;
    return field.HasZ ? 3 : 2;
}

// The groups the browser writes, in registration order (the road page needs its marker file,
// which the example's program folder does not hold).
std::vector<const RPage*> WrittenPages()
{
    std::vector<const RPage*> pages;
    for (const RPage& page : Pages()) {
        // The pointers refer to the entries of Pages() itself, so that table has to outlive this
        // call.
        if (page.RW && !page.MarkerOnly)
            pages.push_back(&page);
    }
    return pages;
}

// Checks one field line against its field; the failures name the line.
void ExpectFieldLine(const RLine& line, const RField& field, const std::string& where)
{
    // A failed ASSERT below leaves just this helper; the test then goes on with the next field.
    EXPECT_EQ(line.Comment, field.Comment) << where << ": \"#\" marks exactly the comment fields";
    double number = 0;
    switch (field.Kind) {
    case K::String:
    case K::FileN:
    case K::DbPath:
    case K::DbEl:
        // An empty text still has its closing marker on the line, so an empty Rest is an error.
        // The check also has to come before back(), which needs at least one character.
        ASSERT_FALSE(line.Rest.empty()) << where;
        EXPECT_EQ(line.Rest.back(), '\xA8') << where << ": a text ends with its marker";
        // find gives the first marker; if that is also the last character, there is no second one
        // within the text.
        EXPECT_EQ(line.Rest.find('\xA8'), line.Rest.size() - 1) << where << ": one marker only";
        EXPECT_TRUE(line.Rows.empty()) << where << ": no continuation lines";
        return;
    case K::Real:
        EXPECT_TRUE(IsNumber(line.Rest, number)) << where;
        EXPECT_TRUE(line.Rows.empty()) << where;
        return;
    case K::Koor: {
        const std::vector<std::string> values = SplitTabs(line.Rest);
        ASSERT_EQ(values.size(), field.HasZ ? 3u : 2u) << where;
        for (const std::string& value : values)
            EXPECT_TRUE(IsNumber(value, number)) << where << ": " << value;
        EXPECT_TRUE(line.Rows.empty()) << where;
        return;
    }
    case K::Poly: {
        // The rest of the line is the number of points, and the tab lines below hold them: "3"
        // needs three rows, "0" none. A negative count turns into a huge value in the cast and
        // cannot match the number of rows.
        int32_t count = -1;
        const auto [end, ec] = std::from_chars(line.Rest.data(), line.Rest.data() + line.Rest.size(), count);
        ASSERT_TRUE(ec == std::errc() && end == line.Rest.data() + line.Rest.size()) << where;
        ASSERT_EQ(line.Rows.size(), static_cast<std::size_t>(count)) << where << ": one line per point";
        for (const std::string& row : line.Rows) {
            const std::vector<std::string> values = SplitTabs(row);
            ASSERT_EQ(values.size(), static_cast<std::size_t>(ValuesPerPoint(field))) << where << ": " << row;
            for (const std::string& value : values)
                EXPECT_TRUE(IsNumber(value, number)) << where << ": " << value;
        }
        return;
    }
    }
}

TEST(ExampleProjectSchema, GroupsAndFieldsFollowTheBrowserSchema)
{
    const RFile file = TakeApart(test_support::ReadBytes(ExampleProject()));
    EXPECT_TRUE(file.Stray.empty()) << "lines that belong to no field: " << testing::PrintToString(file.Stray);
    for (const std::string& line : file.Header)
        EXPECT_TRUE(line.empty() || line.rfind("//", 0) == 0) << "header line: " << line;

    const std::vector<const RPage*> pages = WrittenPages();
    // Groups and pages are paired by index from here on, so a differing number has to end the test
    // before the loop.
    ASSERT_EQ(file.Groups.size(), pages.size());
    for (std::size_t g = 0; g < pages.size(); ++g) {
        const RPage& page = *pages[g];
        const RGroup& group = file.Groups[g];
        ASSERT_EQ(group.Key, page.GroupKey) << "group " << g;
        int32_t count = -1;
        const auto [end, ec] = std::from_chars(group.Count.data(), group.Count.data() + group.Count.size(), count);
        ASSERT_TRUE(ec == std::errc() && end == group.Count.data() + group.Count.size()) << group.Key;
        EXPECT_EQ(static_cast<std::size_t>(count), group.Elements.size()) << group.Key;
        if (page.SinglePage) {
            EXPECT_EQ(count, 1) << group.Key << " holds exactly one element";
        }

        std::vector<const RField*> fields;
        for (const RField& field : page.Fields) {
            if (Written(field))
                fields.push_back(&field);
        }
        for (std::size_t e = 0; e < group.Elements.size(); ++e) {
            const std::vector<RLine>& element = group.Elements[e];
            std::vector<std::string> keys;
            std::vector<std::string> expected;
            for (const RLine& line : element)
                keys.push_back(line.Key);
            for (const RField* field : fields)
                expected.emplace_back(field->Key);
            // Comparing the complete key lists reveals missing, additional, repeated and swapped
            // fields at once. It must stop the test on a difference, because the loop below
            // indexes element by the positions of fields.
            ASSERT_EQ(keys, expected) << group.Key << " element " << e + 1;
            for (std::size_t f = 0; f < fields.size(); ++f)
                ExpectFieldLine(element[f], *fields[f], "line " + std::to_string(element[f].LineNo));
        }
    }
}

// The value of a text line without its closing marker and the blanks at its ends, as the
// reader gives it.
std::string TextOf(const RLine& line)
{
    std::string text = line.Rest;
    // One marker is taken off before the blanks are trimmed, so "  Stand 1 ¨" becomes "Stand 1".
    // Tabs are kept, and a text of blanks alone becomes empty.
    if (!text.empty() && text.back() == '\xA8')
        text.pop_back();
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::vector<double> NumbersOf(const std::string& text)
{
    std::vector<double> numbers;
    for (const std::string& value : SplitTabs(text)) {
        // A part that does not parse stays NaN, which equals nothing, not even itself, so the
        // comparison with the reader's value fails.
        double number = std::nan("");
        IsNumber(value, number);
        numbers.push_back(number);
    }
    return numbers;
}

TEST(ExampleProjectSchema, FrontEndReaderReadsEveryGroupWithoutABox)
{
    gLang = 0;
    // Collects the message boxes for the check at the end, so it is set up before the reader is
    // first used.
    test_support::ScriptedUi ui;
    const RFile file = TakeApart(test_support::ReadBytes(ExampleProject()));
    const std::vector<const RPage*> pages = WrittenPages();
    ASSERT_EQ(file.Groups.size(), pages.size());

    CDvisitRead reader;
    ASSERT_TRUE(reader.Open(ExampleProject(), true));
    for (std::size_t g = 0; g < pages.size(); ++g) {
        const RPage& page = *pages[g];
        const RGroup& group = file.Groups[g];
        const std::string groupKey(page.GroupKey);
        // The reader is driven in the order of the file: BeginGroup returns the number of
        // elements, NextElement steps to each one, and the fields are then visited in the order of
        // the page table.
        ASSERT_EQ(reader.BeginGroup(groupKey), static_cast<int32_t>(group.Elements.size())) << groupKey;
        for (const std::vector<RLine>& element : group.Elements) {
            ASSERT_TRUE(reader.NextElement()) << groupKey;
            // Counts written fields only. Advancing it for a skipped field would pair each later
            // field with the wrong line.
            std::size_t f = 0;
            for (const RField& field : page.Fields) {
                if (!Written(field))
                    continue;
                ASSERT_LT(f, element.size()) << groupKey;
                const RLine& line = element[f++];
                const std::string key(field.Key);
                const std::string where = groupKey + " line " + std::to_string(line.LineNo);
                if (field.Kind == K::Real) {
                    double value = 0;
                    reader.VisitReal(key, value);
                    // Compared without a tolerance: the reader must arrive at exactly the double
                    // that from_chars gives for the same text.
                    EXPECT_EQ(value, NumbersOf(line.Rest).at(0)) << where;
                } else if (field.Kind == K::Koor && field.HasZ) {
                    CV3 value;
                    reader.VisitV3(key, value);
                    EXPECT_EQ((std::vector<double>{value.x, value.y, value.z}), NumbersOf(line.Rest)) << where;
                } else if (field.Kind == K::Koor) {
                    CV2 value;
                    reader.VisitV2(key, value);
                    EXPECT_EQ((std::vector<double>{value.x, value.y}), NumbersOf(line.Rest)) << where;
                } else if (field.Kind == K::Poly) {
                    // The three point types are brought into one nested form, with the members in
                    // the order of the columns, so that a single comparison with the rows serves
                    // them all.
                    std::vector<std::vector<double>> points;
                    if (ValuesPerPoint(field) == 4) {
                        AV4 values;
                        reader.VisitV4Vec(key, values);
                        for (const CV4& p : values)
                            points.push_back({p.x, p.y, p.z, p.w});
                    } else if (ValuesPerPoint(field) == 3) {
                        AV3 values;
                        reader.VisitV3Vec(key, values);
                        for (const CV3& p : values)
                            points.push_back({p.x, p.y, p.z});
                    } else {
                        AV2 values;
                        reader.VisitV2Vec(key, values);
                        for (const CV2& p : values)
                            points.push_back({p.x, p.y});
                    }
                    std::vector<std::vector<double>> expected;
                    for (const std::string& row : line.Rows)
                        expected.push_back(NumbersOf(row));
                    EXPECT_EQ(points, expected) << where;
                } else {
                    // Called before the visit, for the fields whose lines begin with "#".
                    if (field.Comment)
                        reader.MarkComment();
                    std::string value;
                    reader.VisitString(key, value);
                    EXPECT_EQ(value, TextOf(line)) << where;
                }
            }
        }
        // One more step after the last element has to be refused, which shows that the reader
        // stops at the group's count and does not run on into the next group.
        EXPECT_FALSE(reader.NextElement()) << groupKey << ": no element beyond its count";
    }
    reader.Close();
    // Checked after Close, so that a box raised while closing counts too. The streamed text is
    // evaluated only when the expectation fails, so front() is not called on an empty list.
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().caption << ": " << ui.boxes.front().text;
}

} // namespace
