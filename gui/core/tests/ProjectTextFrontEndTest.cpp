// The project texts every reader of a project judges alike, through the front end: the check
// before an opening refuses what the calculation programs refuse, in their words, and the
// reading refuses what their field readers refuse and otherwise takes the elements and values
// they take. Its own meaning of a project, beside the rule all readers share: the browser
// holds every group it writes, and reads a polyline's points and an element's fields in the
// order of its pages.
#include "gui/core/dan_b.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "formats/ProjectNeeds.h"
#include "formats/ProjectText.h"
#include "formats/tests/support/ProjectTextRows.h"
#include "gui/core/tests/support/ProjectBoxHeading.h"
#include "foundation/aku1.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/BrowserSchema.h"
#include "platform/tests/support/TempFolder.h"

namespace project_text_front_end_test {

using test_support::RProjectTextRow;
using test_support::ScriptedUi;
using test_support::TempFolder;

// What the front end took from a project: the elements' names and the sources' places.
struct RTaken {
    std::vector<std::string> Sources, Obstacles, Weather;
    std::vector<CV3> Places;
    std::string Error; // the refusal's code and place, for a failure's message
    // The values read that differ from the one reading's (the kernel's), of how many.
    std::vector<std::string> Differences;
    int Compared = 0;
};

// Every group of the project as the front end's browser reads it: the groups it writes, in
// the order of its pages, each element's fields in the order of its page (comment fields on
// "#" lines may be missing); false when the reading refuses the project.
bool ReadProject(const std::string& file, RTaken& taken)
{
    using BrowserSchema::EFieldKind;
    try {
        CDvisitRead reader;
        reader.Open(file, true);
        // The front end reads every group: what the table of every program's needs says it
        // lacks is refused first.
        reader.CheckNeeds();
        const CProjectText text = CProjectText::FromFile(file);
        for (const BrowserSchema::RPage& page : BrowserSchema::Pages()) {
            if (!page.RW || page.MarkerOnly)
                continue;
            const std::string group(page.GroupKey);
            std::vector<std::string>* names = group == "Quelle" ? &taken.Sources
                : group == "Hindernis"                           ? &taken.Obstacles
                : group == "Meteosituation"                      ? &taken.Weather
                                                                 : nullptr;
            const int32_t count = reader.BeginGroup(group);
            for (int32_t i = 0; i < count; ++i) {
                if (!reader.NextElement())
                    return false;
                const RProjectElement& element = text.Group(group)->Elements[static_cast<std::size_t>(i)];
                // A value as the one reading gives it to every program (the kernel's reading).
                const auto same = [&](const std::string& key, std::size_t line, std::size_t index, double value) {
                    double number = 0;
                    const EProjectNumber read = text.Number(line, index, number);
                    ++taken.Compared;
                    if (read == EProjectNumber::Number ? value != number : !std::isnan(value))
                        taken.Differences.push_back(group + " " + key + " " + std::to_string(value));
                };
                for (const BrowserSchema::RField& field : page.Fields) {
                    const std::string key(field.Key);
                    const RProjectField* found = element.Find(key);
                    if (field.Kind == EFieldKind::Real) {
                        double value = 0;
                        reader.VisitReal(key, value);
                        if (found != nullptr)
                            same(key, found->Line, 0, value);
                    } else if (field.Kind == EFieldKind::Koor && field.HasZ) {
                        CV3 value;
                        reader.VisitV3(key, value);
                        if (group == "Quelle" && key == "Koor")
                            taken.Places.push_back(value);
                        for (std::size_t c = 0; found != nullptr && c < 3; ++c)
                            same(key, found->Line, c, c == 0 ? value.x : c == 1 ? value.y : value.z);
                    } else if (field.Kind == EFieldKind::Koor) {
                        CV2 value;
                        reader.VisitV2(key, value);
                        for (std::size_t c = 0; found != nullptr && c < 2; ++c)
                            same(key, found->Line, c, c == 0 ? value.x : value.y);
                    } else if (field.Kind == EFieldKind::Poly || field.Kind == EFieldKind::DbPath) {
                        if (!field.RW)
                            continue; // not in the project
                        if (field.Kind == EFieldKind::DbPath) {
                            std::string value;
                            reader.VisitString(key, value);
                        } else if (field.HasZ && field.HasH) {
                            AV4 values;
                            reader.VisitV4Vec(key, values);
                            for (std::size_t p = 0; found != nullptr && p < values.size() && p < found->Points.size(); ++p) {
                                const CV4& v = values[p];
                                // A point whose top lies below its bottom was asked about
                                // (and left as it stands, answered No).
                                same(key, found->Points[p], 0, v.x);
                                same(key, found->Points[p], 1, v.y);
                                same(key, found->Points[p], 2, v.z);
                                same(key, found->Points[p], 3, v.w);
                            }
                        } else if (field.HasZ) {
                            AV3 values;
                            reader.VisitV3Vec(key, values);
                        } else {
                            AV2 values;
                            reader.VisitV2Vec(key, values);
                        }
                    } else {
                        if (field.Comment)
                            reader.MarkComment();
                        std::string value;
                        reader.VisitString(key, value);
                        if (names != nullptr && key == "Name")
                            names->push_back(value);
                        ++taken.Compared;
                        if (found != nullptr && value != text.Value(found->Line, 0))
                            taken.Differences.push_back(group + " " + key + " '" + value + "'");
                    }
                }
            }
        }
        reader.Close();
    } catch (const CErr& e) {
        taken.Error = std::to_string(e.Code()) + " " + e.SourceFile() + ":" + std::to_string(e.Line());
        return false;
    }
    return true;
}

// A place as the table writes it ("x y z"), as numbers.
CV3 PlaceOf(const std::string& text)
{
    CV3 place;
    std::istringstream in(text);
    in >> place.x >> place.y >> place.z;
    return place;
}

// The first group of the browser's pages, in their order, that the text does not hold; ""
// when it holds them all.
std::string FirstMissingGroup(const CProjectText& text)
{
    for (const BrowserSchema::RPage& page : BrowserSchema::Pages()) {
        if (page.RW && !page.MarkerOnly && text.Group(page.GroupKey) == nullptr)
            return std::string(page.GroupKey);
    }
    return {};
}

// True when a polyline field of the browser's pages announces points and has no point line.
bool LacksPoints(const CProjectText& text)
{
    for (const BrowserSchema::RPage& page : BrowserSchema::Pages()) {
        const RProjectGroup* group = text.Group(page.GroupKey);
        if (!page.RW || page.MarkerOnly || group == nullptr)
            continue;
        for (const RProjectElement& element : group->Elements) {
            for (const BrowserSchema::RField& field : page.Fields) {
                const RProjectField* found = element.Find(field.Key);
                if (field.Kind != BrowserSchema::EFieldKind::Poly || !field.RW || found == nullptr)
                    continue;
                const std::vector<std::string> values = text.Values(*found);
                int32_t count = 0;
                if (found->Points.empty() && !values.empty() &&
                    ReadCellWhole(ProjectValueText(values[0]), count) == EProjectNumber::Number && count > 0)
                    return true;
            }
        }
    }
    return false;
}

// A box's text with every control byte it shows as "<0C>" taken back to the blank the
// calculation programs' words show in its place.
std::string BlanksForShownBytes(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<' && i + 3 < text.size() && text[i + 3] == '>' && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += ' ';
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

TEST(ProjectTextFrontEnd, EveryProjectTextIsOpenedOrRefusedAsByTheCalculationPrograms)
{
    TempFolder temp{"quarvel-project-text-gui"};
    const std::vector<RProjectTextRow> rows = test_support::ProjectTextRows();
    ASSERT_GT(rows.size(), 400U);
    for (const RProjectTextRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::string file = temp.Write("p.wlp", row.Bytes);
        const bool refusedByAll = !row.Refusal.empty() && row.RefusedBy == RProjectTextRow::EBy::All;
        const std::optional<CBadCountLine> bad = FindBadGroupCount(file, {});
        const CProjectText text = CProjectText::FromFile(file);
        // A file that ends where a group's count line belongs is left to the reading, which
        // names the group where it ends.
        const bool endsEarly = text.Fault() && text.Fault()->Kind == EWlpLayoutFault::FileEnds;
        RTaken taken;
        if (refusedByAll && !endsEarly) {
            ASSERT_TRUE(bad.has_value());
            ASSERT_TRUE(text.Fault().has_value());
            ScriptedUi ui;
            ReportBadGroupCount(file, *bad);
            EXPECT_EQ(ui.boxes.size(), 1u);
            // The line as the calculation programs name it, after the file, under the
            // heading of its kind; a control byte shown where their words show a blank.
            const std::string box = ui.boxes.empty() ? "" : ui.boxes[0].text;
            const std::string expected = bad->Reason.empty()
                ? Format(bad->Mismatch ? msg8428b : msg8428a, {file, bad->Number, bad->Text})
                : Format(test_support::ProjectBoxHeading(text.Fault()->Kind), {file, row.Refusal});
            EXPECT_EQ(BlanksForShownBytes(box), expected);
            if (bad->Reason.empty()) {
                EXPECT_EQ(bad->Mismatch, !row.CountLine);
                EXPECT_TRUE(row.Refusal.starts_with("Zeile " + std::to_string(bad->Number) + " ")) << row.Refusal;
            }
            // The reading refuses it with the same one box, before it reads anything.
            ScriptedUi reading;
            EXPECT_FALSE(ReadProject(file, taken));
            ASSERT_EQ(reading.boxes.size(), 1u);
            EXPECT_EQ(reading.boxes[0].text, box);
            EXPECT_TRUE(taken.Sources.empty());
            continue;
        }
        EXPECT_FALSE(bad.has_value()) << bad->Number << " " << bad->Reason;
        ScriptedUi ui;
        const bool read = ReadProject(file, taken);
        // The group whose count line the file lacks: the box names it.
        if (endsEarly) {
            EXPECT_FALSE(read);
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, Format(msg8469c, {text.Fault()->GroupKey, "N", file}));
            continue;
        }
        // The browser holds every group it writes and a save writes them all: a text that
        // lacks one (cut before it) is no project of the front end, and the box names the
        // first group missing, in the order of its pages.
        const std::string missing = FirstMissingGroup(text);
        // Refused by the readers that know the groups' fields: the box names the field the
        // element lacks, as they name it (or a group the file lacks that the browser reads
        // before that element).
        if (!row.Refusal.empty()) {
            EXPECT_FALSE(read);
            ASSERT_EQ(ui.boxes.size(), 1u);
            // A group missing first (in the order of the front end's pages) in the words of
            // the GIS export; a value that is no number under the box's heading for it, in
            // the reading's words; a field line missing in the calculation programs' words.
            const std::optional<RWlpLayoutFault> number =
                FirstNumberFault(text, RProjectRun{EProjectReader::FrontEnd, false, false});
            if (number && number->Text() == row.Refusal) {
                // A value missing before given ones is a line out of the layout (a doubled TAB).
                const Alangu& heading = number->Kind == EWlpLayoutFault::NotANumber ? msg8428f : msg8428d;
                EXPECT_EQ(ui.boxes[0].text, Format(heading, {file, row.Refusal}));
            } else if (ui.boxes[0].text != msgBadErrReading.Text() + file + "; " + row.Refusal) {
                EXPECT_FALSE(missing.empty()) << ui.boxes[0].text << " / " << row.Refusal;
                EXPECT_EQ(ui.boxes[0].text, Format(msg8469d, {missing, file}));
            }
            continue;
        }
        if (!missing.empty()) {
            EXPECT_FALSE(read);
            EXPECT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes.empty() ? "" : ui.boxes[0].text, Format(msg8469d, {missing, file}));
            continue;
        }
        // A polyline's count whose point lines the file lacks: the front end reads the
        // points a count announces, and the box says where the file ends.
        if (LacksPoints(text)) {
            EXPECT_FALSE(read);
            EXPECT_EQ(ui.boxes.size(), 1u);
            continue;
        }
        EXPECT_TRUE(read) << (ui.boxes.empty() ? taken.Error : ui.boxes[0].text);
        if (!read)
            continue;
        EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].text;
        // Every value the front end shows is the one the kernel takes.
        EXPECT_GT(taken.Compared, 0);
        EXPECT_TRUE(taken.Differences.empty()) << taken.Differences.front();
        EXPECT_EQ(taken.Sources, row.Sources);
        EXPECT_EQ(taken.Obstacles, row.Obstacles);
        EXPECT_EQ(taken.Weather, row.Weather);
        EXPECT_EQ(taken.Places.size(), row.Places.size());
        for (std::size_t i = 0; i < std::min(row.Places.size(), taken.Places.size()); ++i) {
            const CV3 expected = PlaceOf(row.Places[i]);
            EXPECT_EQ(taken.Places[i].x, expected.x);
            EXPECT_EQ(taken.Places[i].y, expected.y);
            EXPECT_EQ(taken.Places[i].z, expected.z);
        }
    }
}

// The box before an opening names each kind of fault under a heading that fits it, and shows
// the control bytes of the line at fault as "<00>": a line of them, or a file of nothing
// else, is no line of blanks.
TEST(ProjectTextFrontEnd, TheBoxHeadsEachFaultByItsKindAndShowsControlBytes)
{
    TempFolder temp{"quarvel-project-text-box"};
    const std::string m = "\xA8";
    const std::string head = m + "Start" + m + "\r\n" + m + m + m + "Quelle\r\n" + m + "N" + m + "\t1\r\n" + m + m + "Quelle\r\n";
    const struct {
        const char* name;
        std::string bytes;
        const Alangu* heading;
        std::string reason; // after "Datei: <file>\n"
    } rows[] = {
        {"a file of zero bytes only", std::string(6, '\0'), &msg8428e,
         "Zeile 1: <00><00><00><00><00><00> endet ohne Zeilenende, die Datei ist abgeschnitten (ist die Zeile "
         "vollst\xE4ndig, f\xFCgen Sie ein Zeilenende an)"},
        {"a line of zero bytes in an element", head + m + "Name" + m + "\tQ1" + m + "\r\n" + std::string(3, '\0') + "\r\n",
         &msg8428d, "Zeile 6: <00><00><00> enth\xE4lt das Steuerzeichen 0"},
        {"a form feed before a value", head + m + "Name" + m + "\t\fQ1" + m + "\r\n", &msg8428d,
         "Zeile 5: " + m + "Name" + m + " <0C>Q1" + m + " enth\xE4lt das Steuerzeichen 12"},
        {"a line of free text", head + m + "Name" + m + "\tQ1" + m + "\r\nFreier Text\r\n", &msg8428d,
         "Zeile 6: Freier Text ist keine Zeile einer Projektdatei (Gruppe, Anzahl, Element, Datenfeld oder Punkt erwartet)"},
        {"a field line twice", head + m + "Name" + m + "\tQ1" + m + "\r\n" + m + "Name" + m + "\tQ2" + m + "\r\n", &msg8428d,
         "Zeile 6: " + m + "Name" + m + " Q2" + m + " steht im selben Element schon in Zeile 5"},
        {"a cut value", head + m + "Name" + m + "\tQ", &msg8428e,
         "Zeile 5: " + m + "Name" + m + " Q endet ohne Zeilenende, die Datei ist abgeschnitten (ist die Zeile "
         "vollst\xE4ndig, f\xFCgen Sie ein Zeilenende an)"},
        {"an element of another group", head + m + "Name" + m + "\tQ1" + m + "\r\n" + m + m + "Hindernis\r\n", &msg8428c,
         "Zeile 6: " + m + m + "Hindernis ist kein Element der Gruppe Quelle"},
        // A file without its start line is named as that, whatever the reading says below.
        {"an empty file", "", &msg8428g, msg4101s.Text()},
        {"a file without its start line", head.substr(head.find('\n') + 1), &msg8428g,
         Format(msg4101r, {1, m + m + m + "Quelle"})},
        {"a start line in capitals", "\xA8START\xA8\r\n" + head.substr(head.find('\n') + 1), &msg8428g,
         Format(msg4101t, {1, "\xA8START\xA8"})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = temp.Write("p.wlp", row.bytes);
        const std::string expected = Format(*row.heading, {file, row.reason});
        const std::optional<CBadCountLine> bad = FindBadGroupCount(file, {"Quelle"});
        ASSERT_TRUE(bad.has_value());
        ScriptedUi ui;
        ReportBadGroupCount(file, *bad);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, expected);
        EXPECT_EQ(ui.boxes[0].caption, msgError.Text());
        // The reading refuses it with the same box.
        ScriptedUi reading;
        CDvisitRead reader;
        EXPECT_THROW(reader.Open(file, true), CErrProjectRefused);
        ASSERT_EQ(reading.boxes.size(), 1u);
        EXPECT_EQ(reading.boxes[0].text, expected);
    }
    // A long line of control bytes is cut in the box after 40 of them.
    const std::string file = temp.Write("p.wlp", std::string(4096, '\0'));
    const std::optional<CBadCountLine> bad = FindBadGroupCount(file, {});
    ASSERT_TRUE(bad.has_value());
    std::string forty;
    for (int i = 0; i < 40; ++i)
        forty += "<00>";
    EXPECT_TRUE(bad->Reason.starts_with("Zeile 1: " + forty + "... endet ohne Zeilenende")) << bad->Reason;
}

} // namespace project_text_front_end_test
