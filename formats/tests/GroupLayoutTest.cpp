// The layouts of a group's elements through the kernel's group reader and the reader under
// the GIS export: both take the same sources of an accepted project, and both refuse every
// other one naming the same line, the kernel with the error text that names the file, where
// it reads the group at fault.
#include "formats/WlpGroupLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "formats/TriFormInputs.h"
#include "formats/WlpData.h"
#include "formats/tests/support/GroupLayoutRows.h"
#include "foundation/procs.h"
#include "foundation/tests/support/ScratchLog.h"

namespace group_layout_test {

using test_support::RGroupLayoutRow;

class GroupLayoutTest : public test_support::ScratchLogTest {};

// The names of the kernel's sources, or the text of its refusal.
std::vector<std::string> KernelSources(const std::string& file, const char* group, const char* defs,
                                       std::string& refusal)
{
    std::vector<std::string> names;
    CTriFormInputs reader(group);
    try {
        if (!reader.ReadInputs(file, defs)) {
            refusal = "false";
            return names;
        }
    } catch (const EInOutError& e) {
        refusal = e.what();
        return names;
    }
    for (const Rinput& record : reader.mInputs)
        names.push_back(FieldFrom(record.Values[0], 1, false));
    return names;
}

TEST_F(GroupLayoutTest, EveryLayoutIsReadOrRefusedAlikeByTheKernelAndTheExportsReader)
{
    for (const char* lineEnd : test_support::kGroupLayoutLineEnds)
    for (const RGroupLayoutRow& row : test_support::GroupLayoutRows()) {
        SCOPED_TRACE(row.Name);
        SCOPED_TRACE(lineEnd[0] == '\r' ? "CR LF" : "LF");
        const std::string file = WriteFile("p.wlp", test_support::GroupLayoutProject(row, lineEnd));
        const bool accepted = !row.Names.empty();
        const std::string refused =
            (row.CountLine ? msgIntExpected : msgBadErrReading).Text() + file + "; " + row.Refusal;

        std::string kernelRefusal;
        const std::vector<std::string> kernel = KernelSources(file, "Quelle", "NAME KOOR ZIEL WAFFE", kernelRefusal);
        EXPECT_EQ(kernel, row.Names);
        EXPECT_EQ(kernelRefusal, accepted ? "" : refused);
        // The obstacle after the sources is whole: the kernel reads it (and stops at the
        // sources); a byte-order mark refuses every group.
        std::string wallRefusal;
        const std::vector<std::string> walls = KernelSources(file, "Hindernis", "NAME OBERFLTYP KOOR", wallRefusal);
        if (row.Bytes == RGroupLayoutRow::EBytes::MarkBeforeCp1252) {
            EXPECT_EQ(wallRefusal, refused);
        } else {
            EXPECT_EQ(walls, std::vector<std::string>{"Wand"});
        }

        CWlpData data;
        const bool read = data.ReadWlpProject(file);
        // A reader without the groups' fields cannot miss one: it takes the element as it is.
        EXPECT_EQ(read, accepted || row.FieldsOnly);
        EXPECT_EQ(data.LayoutFault(), read || row.FieldsOnly ? "" : row.Refusal);
        if (read) {
            ASSERT_TRUE(data.SelGroup("Quelle"));
            std::vector<std::string> names;
            for (int32_t i = 0; i < data.GetCurrGroupElementsCount(); ++i) {
                ASSERT_TRUE(data.SelElement(i));
                Astring values;
                ASSERT_TRUE(data.GetField("Name", values));
                names.push_back(values.empty() ? "" : values[0]);
            }
            const std::vector<std::string> all{"Stand 300m", "Pistolenstand", "Sprengplatz"};
            EXPECT_EQ(names, row.FieldsOnly ? all : row.Names);
        }
    }
}

// A file cut anywhere from its sources' group line on: where a count line, a counted element
// or the first field of an element belongs, or inside a count line or an element line, it is
// cut short (each reader reports that in its own words), never an element of another group,
// a count that is none or one that differs; cut between whole fields, it follows the rule.
TEST_F(GroupLayoutTest, AFileCutShortIsNamedAsSuchAndNothingElse)
{
    using namespace test_support::group_layout;
    RGroupLayoutRow whole{"whole", Join({{M + "N" + M + "\t2", ""}, Source("A"), {""}, Source("B")}), {}, ""};
    const std::string text = test_support::GroupLayoutProject(whole);
    const std::size_t groupAt = text.find(M + M + M + "Quelle");
    const std::size_t countEnd = text.find("\r\n", text.find(M + "N" + M, groupAt)) + 2;
    const std::size_t secondName = text.find(M + "Name", text.find(M + M + "Quelle\r\n" + M + "Name" + M + "\tB"));
    const std::size_t wallsAt = text.find(M + M + M + "Hindernis");
    const std::size_t wallCountEnd = text.find("\r\n", text.find(M + "N" + M, wallsAt)) + 2;
    const std::size_t wallName = text.find(M + "Name", wallsAt);
    ASSERT_NE(secondName, std::string::npos);
    for (std::size_t cut = groupAt; cut <= text.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::string_view part = std::string_view(text).substr(0, cut);
        const std::optional<RWlpLayoutFault> fault = CheckWlpGroupLayoutText(part);
        const bool mustEnd = (cut >= countEnd && cut <= secondName) || (cut >= wallCountEnd && cut <= wallName);
        if (mustEnd) {
            ASSERT_TRUE(fault.has_value());
        }
        if (!fault)
            continue;
        EXPECT_EQ(fault->Kind, EWlpLayoutFault::FileEnds) << fault->Text();
        EXPECT_EQ(fault->Text(), "");
    }
}

} // namespace group_layout_test
