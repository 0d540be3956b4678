// quarvel_Kernel as a process on a project whose groups break the rule of their elements: a
// UTF-8 byte-order mark before its Windows-1252 text, an element of another group behind the
// receiver it counts, a commented-out element line whose fields stay. Each is refused with
// the input error that names the file and the line, instead of blaming the global data or
// reading the foreign fields as the receiver's.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "formats/WlpCountLine.h"
#include "platform/CodePage.h"
#include "platform/tests/support/TempFolder.h"

namespace group_layout_kernel_test {

using kernel_test::Contains;
using kernel_test::Field;
using kernel_test::KernelTree;
using kernel_test::kMarker;
using test_support::ReadBytes;
using test_support::TempFolder;

class GroupLayoutKernel : public ::testing::Test {
protected:
    void SetUp() override { mTree.WriteRunnable(); }

    int Run()
    {
        return kernel_test::RunProgram({mTree.Prog() + "quarvel_Kernel", mTree.ProjectFile(), "P", "B"}, mTree.Prog(),
                                       mTemp.File("console.txt"), mConsole);
    }

    TempFolder mTemp{"quarvel-kernel-layout"};
    KernelTree mTree{mTemp};
    std::string mConsole;
};

TEST_F(GroupLayoutKernel, AProjectWhoseGroupsBreakTheRuleIsRefusedNamingTheLine)
{
    const std::string project = ReadBytes(mTree.ProjectFile());
    // The receiver's last field line, after which the element of another group is put.
    const std::string receiverEnd = Field("KOOR", "600150\t200150\t2");
    const std::size_t at = project.find(receiverEnd);
    ASSERT_NE(at, std::string::npos);
    const std::size_t after = at + receiverEnd.size();
    const int64_t next = std::count(project.begin(), project.begin() + static_cast<std::ptrdiff_t>(after), '\n') + 1;
    const std::string wall = Field("NAME", "W1") + Field("KOOR", "600160\t200160\t2");
    const auto high = std::find_if(project.begin(), project.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
    ASSERT_NE(high, project.end());
    const int64_t firstHigh = std::count(project.begin(), high, '\n') + 1;
    const struct {
        const char* name;
        std::string text;
        std::string refusal; // after the file's name
    } rows[] = {
        // The mark is refused at the first line that is no UTF-8: the example's first line
        // with a byte above 127 (a Windows-1252 character, here never a UTF-8 sequence).
        {"byte-order mark before Windows-1252 text", "\xEF\xBB\xBF" + project, Format(msg4101h, {firstHigh})},
        {"element of another group behind the counted receiver",
         project.substr(0, after) + kMarker + kMarker + "Hindernis\r\n" + wall + project.substr(after),
         Format(msg4101c, {next, ShownCountLine(kMarker + kMarker + "Hindernis"), "Empfangspunkt"})},
        {"commented-out element line whose fields stay",
         project.substr(0, after) + "#" + kMarker + kMarker + "Empfangspunkt\r\n" + Field("NAME", "E2") +
             project.substr(after),
         Format(msg4101e, {next, ShownCountLine("#" + kMarker + kMarker + "Empfangspunkt")})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        mTemp.Write("proj/site.wlp", row.text);
        EXPECT_NE(Run(), 0) << mConsole;
        const std::string refused = msgBadErrReading.Text() + mTree.ProjectFile() + "; " + row.refusal;
        EXPECT_TRUE(Contains(mConsole, platform::Cp1252ToUtf8(refused) + "\n")) << mConsole;
        EXPECT_FALSE(Contains(mConsole, platform::Cp1252ToUtf8(msg4075.Text()))) << mConsole;
    }
}

} // namespace group_layout_kernel_test
