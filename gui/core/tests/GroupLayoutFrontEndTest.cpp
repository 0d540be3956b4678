// The layouts of a group's elements through the front end: the check before an opening
// refuses exactly the projects the calculation programs refuse, with one box that names the
// file and the line as they name it, and the reading takes the sources they take, with lines
// ended by LF as by CR LF.
#include "gui/core/dan_b.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "formats/tests/support/ProjectTextRows.h"
#include "gui/core/tests/support/ProjectBoxHeading.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/base_b.h"
#include "platform/tests/support/TempFolder.h"

namespace group_layout_front_end_test {

using test_support::RProjectTextRow;
using test_support::ScriptedUi;
using test_support::TempFolder;

// The sources as the front end reads them: their names, in order; false when the reading
// refuses the group.
bool ReadSources(const std::string& file, std::vector<std::string>& names)
{
    names.clear();
    try {
        CDvisitRead reader;
        reader.Open(file, true);
        const int32_t count = reader.BeginGroup("Quelle");
        for (int32_t i = 0; i < count; ++i) {
            if (!reader.NextElement())
                return false;
            std::string name;
            std::string remark;
            CV3 place;
            CV3 target;
            std::string weapon;
            reader.VisitString("Name", name);
            reader.MarkComment();
            reader.VisitString("Bemerkung", remark);
            reader.VisitV3("Koor", place);
            reader.VisitV3("Ziel", target);
            reader.VisitString("Waffe", weapon);
            names.push_back(name);
        }
        reader.Close();
    } catch (const CErr&) {
        return false;
    }
    return true;
}

TEST(GroupLayoutFrontEnd, TheCheckRefusesWhatTheCalculationProgramsRefuseAndTheReadingTakesTheirSources)
{
    TempFolder temp{"quarvel-layout-gui"};
    for (const char* lineEnd : test_support::kLineEnds)
    for (const RProjectTextRow& row : test_support::SourceGroupRows()) {
        SCOPED_TRACE(row.Name);
        SCOPED_TRACE(lineEnd[0] == '\r' ? "CR LF" : "LF");
        const std::string file = temp.Write("layout.wlp", test_support::WithLineEnds(row, lineEnd));
        const std::optional<CBadCountLine> bad = FindBadGroupCount(file, {"Globale_Daten", "Quelle", "Hindernis"});
        ScriptedUi ui({mrYes, mrYes, mrYes});
        if (!row.Accepted()) {
            ASSERT_TRUE(bad.has_value());
            ReportBadGroupCount(file, *bad);
            ASSERT_EQ(ui.boxes.size(), 1u);
            // The line as the calculation programs name it, after the file.
            const std::string expected =
                bad->Reason.empty() ? Format(bad->Mismatch ? msg8428b : msg8428a, {file, bad->Number, bad->Text})
                                    : Format(test_support::ProjectBoxHeading(bad->Kind), {file, row.Refusal});
            EXPECT_EQ(ui.boxes[0].text, expected);
            if (bad->Reason.empty()) {
                EXPECT_EQ(bad->Mismatch, !row.CountLine);
                EXPECT_TRUE(row.Refusal.starts_with("Zeile " + std::to_string(bad->Number) + " ")) << row.Refusal;
            }
            continue;
        }
        EXPECT_FALSE(bad.has_value()) << bad->Number << " " << bad->Reason;
        std::vector<std::string> names;
        const bool read = ReadSources(file, names);
        EXPECT_TRUE(read);
        EXPECT_EQ(names, row.Sources);
    }
}

} // namespace group_layout_front_end_test
