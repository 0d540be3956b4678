// The table of project texts through the kernel's whole input check (the groups a run reads,
// as the multi-run driver asks it before any task): one verdict with every other reader, in
// the same words. A group a run does not read (the receiver points in a raster run, the
// global data, read by the run's file names) is not judged by its fields there.
#include "project/Inputstriformcombined.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "formats/tests/support/ProjectTextRows.h"
#include "foundation/tests/support/ScratchLog.h"
#include "runservices/OpModeQuarvel.h"

namespace project_text_kernel_test {

using test_support::RProjectTextRow;

class ProjectTextKernelTest : public test_support::ScratchLogTest {};

TEST_F(ProjectTextKernelTest, TheKernelsInputCheckGivesEveryRowsVerdict)
{
    using namespace test_support::project_text;
    for (const char* kind : {"P", "R"}) {
        SCOPED_TRACE(kind);
        COpModeQuarvel modes;
        ASSERT_TRUE(modes.SetOperationMode(kind, "BM"));
        ASSERT_TRUE(modes.mDoMeteo);
        const bool raster = std::string(kind) == "R";
        for (const RProjectTextRow& row : test_support::ProjectTextRows()) {
            SCOPED_TRACE(row.Name);
            const std::string file = WriteFile("p.wlp", row.Bytes);
            const std::string refusal = CTriformCombinedInputs::GroupsRefusal(file, modes);
            const std::string refused =
                (row.CountLine ? msgIntExpected : msgBadErrReading).Text() + file + "; " + row.Refusal;
            if (!row.Refusal.empty() && row.RefusedBy == RProjectTextRow::EBy::All) {
                EXPECT_EQ(refusal, refused);
            } else if (!row.Refusal.empty() && !row.Name.starts_with("cut ")) {
                // (A file cut inside an element lacks the groups after it, which the run
                // misses first.)
                const bool read = row.Group != "Globale_Daten" &&
                                  !(row.Group == "Empfangspunkt" && raster) &&
                                  !(row.Group == "L\xE4rmkarte" && !raster);
                EXPECT_EQ(refusal, read ? refused : "");
            } else if (!row.Lacks.empty()) {
                // Taken by the reading, but cut before groups the run reads: the first of
                // them missing refuses it, as every run of the project refuses it.
                const Alangu* lacked = test_support::LackedGroupRefusal(row, raster, modes.mDoMeteo);
                EXPECT_EQ(refusal, lacked != nullptr ? lacked->Text() + file : "");
            } else if (row.Sources.size() == 3 && row.Weather.size() == 2 && row.Obstacles.size() == 1) {
                // Accepted with every group the run reads.
                EXPECT_EQ(refusal, "");
            }
        }
    }
}

} // namespace project_text_kernel_test
