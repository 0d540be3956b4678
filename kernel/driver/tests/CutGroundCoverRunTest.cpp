// The kernel run as a process on a copy of the example project whose ground-cover file was
// cut off inside its last point ("2612560.0", TAB, "119"): the run ends with the exit code
// of a failed calculation and the message names the file and its last line, where it used
// to end with success and a receiver level changed by the cut point.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "platform/tests/support/TempFolder.h"

namespace cut_ground_cover_run_test {

TEST(CutGroundCoverRunTest, KernelEndsWithTheInputErrorNamingTheCutFile)
{
    test_support::TempFolder temp("quarvel-cut-cover");
    const std::string prog = temp.File("Programm/");
    const std::string proj = temp.File("Projekt/");
    kernel_test::CopyExample(prog, proj);

    const std::string areas = proj + "Bodenbedeckung.txt";
    const std::string whole = test_support::ReadBytes(areas);
    const std::string lastPoint = "2612560.0\t1198470.0\r\nEND\r\nEND\r\n";
    const std::size_t at = whole.rfind(lastPoint);
    ASSERT_NE(at, std::string::npos) << "the example's last area changed";
    const std::string cut = whole.substr(0, at + std::string("2612560.0\t119").size());
    temp.Write("Projekt/Bodenbedeckung.txt", cut);
    int64_t lastLine = 1;
    for (std::size_t p = cut.find("\r\n"); p != std::string::npos; p = cut.find("\r\n", p + 2))
        ++lastLine;

    std::string console;
    const int code = kernel_test::RunProgram({prog + "quarvel_Kernel", proj + "Schiessanlage.wlp", "P", "B"},
                                             proj, temp.File("console.txt"), console);
    EXPECT_EQ(code, 4) << console;
    const std::string message =
        msg1299.Text() + " " + msgReadErr.Text() + areas + ":" + std::to_string(lastLine);
    EXPECT_TRUE(kernel_test::Contains(console, message)) << console;
    EXPECT_FALSE(kernel_test::Contains(console, msg1024.Text())) << "no success message";
}

} // namespace cut_ground_cover_run_test
