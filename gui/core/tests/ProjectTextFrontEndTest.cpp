// The project texts every reader of a project judges alike, through the front end: the check
// before an opening refuses what the calculation programs refuse, in their words, and the
// reading refuses what their field readers refuse and otherwise takes the elements and values
// they take. Its own meaning of a project, beside the rule all readers share: the browser
// holds every group it writes, and reads a polyline's points and an element's fields in the
// order of its pages.
#include "gui/core/dan_b.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "formats/ProjectText.h"
#include "formats/tests/support/ProjectTextRows.h"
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
                for (const BrowserSchema::RField& field : page.Fields) {
                    const std::string key(field.Key);
                    if (field.Kind == EFieldKind::Real) {
                        double value = 0;
                        reader.VisitReal(key, value);
                    } else if (field.Kind == EFieldKind::Koor && field.HasZ) {
                        CV3 value;
                        reader.VisitV3(key, value);
                        if (group == "Quelle" && key == "Koor")
                            taken.Places.push_back(value);
                    } else if (field.Kind == EFieldKind::Koor) {
                        CV2 value;
                        reader.VisitV2(key, value);
                    } else if (field.Kind == EFieldKind::Poly || field.Kind == EFieldKind::DbPath) {
                        if (!field.RW)
                            continue; // not in the project
                        if (field.Kind == EFieldKind::DbPath) {
                            std::string value;
                            reader.VisitString(key, value);
                        } else if (field.HasZ && field.HasH) {
                            AV4 values;
                            reader.VisitV4Vec(key, values);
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
                if (found->Points.empty() && !values.empty() && StdToInt(values[0]) > 0)
                    return true;
            }
        }
    }
    return false;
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
        // names the group and the element where it ends.
        const bool endsEarly = text.Fault() && text.Fault()->Kind == EWlpLayoutFault::FileEnds;
        if (refusedByAll && !endsEarly) {
            EXPECT_TRUE(bad.has_value());
            if (!bad)
                continue;
            ScriptedUi ui;
            ReportBadGroupCount(file, *bad);
            EXPECT_EQ(ui.boxes.size(), 1u);
            // The line as the calculation programs name it, after the file.
            const std::string expected = bad->Reason.empty()
                ? Format(bad->Mismatch ? msg8428b : msg8428a, {file, bad->Number, bad->Text})
                : Format(msg8428c, {file, row.Refusal});
            EXPECT_EQ(ui.boxes.empty() ? "" : ui.boxes[0].text, expected);
            if (bad->Reason.empty()) {
                EXPECT_EQ(bad->Mismatch, !row.CountLine);
                EXPECT_TRUE(row.Refusal.starts_with("Zeile " + std::to_string(bad->Number) + " ")) << row.Refusal;
            }
            continue;
        }
        EXPECT_FALSE(bad.has_value()) << bad->Number << " " << bad->Reason;
        RTaken taken;
        ScriptedUi ui;
        const bool read = ReadProject(file, taken);
        // Refused by the readers that know the groups' fields: the box names the field.
        if (!row.Refusal.empty() || endsEarly) {
            EXPECT_FALSE(read);
            EXPECT_EQ(ui.boxes.size(), 1u);
            continue;
        }
        // The browser holds every group it writes and a save writes them all: a text that
        // lacks one (cut before it) is no project of the front end, and the box names the
        // first group missing.
        if (const std::string missing = FirstMissingGroup(text); !missing.empty()) {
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
        // The front end reads an element's fields in the order of its page.
        if (row.Name == "the fields of a source in another order")
            continue;
        EXPECT_TRUE(read) << (ui.boxes.empty() ? taken.Error : ui.boxes[0].text);
        if (!read)
            continue;
        EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].text;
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

} // namespace project_text_front_end_test
