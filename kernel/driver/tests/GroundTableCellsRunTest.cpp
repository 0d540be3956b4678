// The kernel run as a process on a copy of the example whose ground-type table holds a cell
// that is no number where the flow resistivity of a ground stands: the run ends with the exit
// code of a failed calculation and names the table, the line, the column and the cell, where it
// used to compute with a ground of resistivity 0 and end with success.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTeskLr.h"
#include "platform/tests/support/TempFolder.h"

namespace ground_table_cells_run_test {

TEST(GroundTableCellsRunTest, ACellThatIsNoNumberIsRefusedNamingTheTable)
{
    for (const char* sigma : {"n/a", "2 000", "2'000"}) {
        SCOPED_TRACE(sigma);
        test_support::TempFolder temp("quarvel-ground-cells");
        const std::string prog = temp.File("Programm/");
        const std::string proj = temp.File("Projekt/");
        kernel_test::CopyExample(prog, proj);
        const std::string table = prog + "Bodentypen.txt";
        ASSERT_TRUE(kernel_test::ReplaceInFile(table, "Harter Boden, Kiesplatz\t2000\t",
                                               std::string("Harter Boden, Kiesplatz\t") + sigma + "\t"))
            << "the example's ground table changed";

        std::string console;
        const int code = kernel_test::RunProgram({prog + "quarvel_Kernel", proj + "Schiessanlage.wlp", "P", "B"},
                                                 proj, temp.File("console.txt"), console);
        EXPECT_EQ(code, 4) << console;
        // The type of hard ground on line 5 of the table, its resistivity in the column SIGMA.
        EXPECT_TRUE(kernel_test::Contains(console, Format(msg7068, {table, int64_t{5}, "SIGMA", sigma}) + "\n"))
            << console;
        EXPECT_FALSE(kernel_test::Contains(console, msg1024.Text())) << "no success message";
    }
}

} // namespace ground_table_cells_run_test
