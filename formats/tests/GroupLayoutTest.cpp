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
#include "formats/tests/support/ProjectTextRows.h"
#include "foundation/procs.h"
#include "foundation/tests/support/ScratchLog.h"

namespace group_layout_test {

using test_support::RProjectTextRow;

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
    for (const char* lineEnd : test_support::kLineEnds)
    for (const RProjectTextRow& row : test_support::SourceGroupRows()) {
        SCOPED_TRACE(row.Name);
        SCOPED_TRACE(lineEnd[0] == '\r' ? "CR LF" : "LF");
        const std::string file = WriteFile("p.wlp", test_support::WithLineEnds(row, lineEnd));
        const bool accepted = row.Accepted();
        const std::string refused =
            (row.CountLine ? msgIntExpected : msgBadErrReading).Text() + file + "; " + row.Refusal;

        std::string kernelRefusal;
        const std::vector<std::string> kernel = KernelSources(file, "Quelle", "NAME KOOR ZIEL WAFFE", kernelRefusal);
        EXPECT_EQ(kernel, row.Sources);
        EXPECT_EQ(kernelRefusal, accepted ? "" : refused);
        // The obstacle after the sources is whole: the kernel reads it unless the file is
        // refused, which refuses every group.
        std::string wallRefusal;
        const std::vector<std::string> walls = KernelSources(file, "Hindernis", "NAME OBERFLTYP KOOR", wallRefusal);
        if (!accepted) {
            EXPECT_EQ(wallRefusal, refused);
        } else {
            EXPECT_EQ(walls, row.Obstacles);
        }

        CWlpData data;
        const bool read = data.ReadWlpProject(file);
        EXPECT_EQ(read, accepted);
        EXPECT_EQ(data.LayoutFault(), read ? "" : row.Refusal);
        if (read) {
            ASSERT_TRUE(data.SelGroup("Quelle"));
            std::vector<std::string> names;
            for (int32_t i = 0; i < data.GetCurrGroupElementsCount(); ++i) {
                ASSERT_TRUE(data.SelElement(i));
                Astring values;
                ASSERT_TRUE(data.GetField("Name", values));
                names.push_back(values.empty() ? "" : values[0]);
            }
            EXPECT_EQ(names, row.Sources);
        }
    }
}

} // namespace group_layout_test
