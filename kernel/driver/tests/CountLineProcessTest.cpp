// quarvel_Kernel as a process on a project whose receiver group of three is announced by each
// count line of the table that the multi-run driver and the front end judge alike: an
// accepted line lets the run read the project and stop for its missing sources, a refused
// one stops it with the input error naming the file, the line's number and the line.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "formats/WlpCountLine.h"
#include "formats/tests/support/CountLineRows.h"
#include "platform/CodePage.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using kernel_test::Contains;
using kernel_test::Field;
using kernel_test::KernelTree;
using kernel_test::kMarker;
using test_support::ReadBytes;
using test_support::TempFolder;

class KernelCountLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        mTree.WriteRunnable();
    }

    int Run()
    {
        return kernel_test::RunProgram({mTree.Prog() + "quarvel_Kernel", mTree.ProjectFile(), "P", "B"}, mTree.Prog(),
                                       mTemp.File("console.txt"), mConsole);
    }

    TempFolder mTemp{"quarvel-kernel-count"};
    KernelTree mTree{mTemp};
    std::string mConsole;
};

std::string CountReceiver(const std::string& name, const std::string& x)
{
    return "\r\n" + kMarker + kMarker + "Empfangspunkt\r\n" + Field("NAME", name) + Field("GEB\xE4UDE", "") +
           Field("KOOR", x + "\t200150\t2");
}

TEST_F(KernelCountLine, CountLinesAreJudgedAsTheDriverAndTheFrontEndJudgeThem)
{
    const std::string group = kMarker + kMarker + kMarker + "Empfangspunkt\r\n";
    std::string project = ReadBytes(mTree.ProjectFile());
    const std::string one = CountReceiver("E1", "600150");
    const std::size_t element = project.find(one);
    ASSERT_NE(element, std::string::npos);
    project.replace(element, one.size(), one + CountReceiver("E2", "600160") + CountReceiver("E3", "600170"));
    const std::size_t at = project.find(group + kMarker + "N" + kMarker + "\t1\r\n");
    ASSERT_NE(at, std::string::npos);
    const std::size_t countAt = at + group.size();
    const int64_t lineNumber = std::count(project.begin(), project.begin() + countAt, '\n') + 1;

    for (const test_support::RCountLineRow& row : test_support::CountLineRows()) {
        SCOPED_TRACE(row.Name);
        std::string text = project;
        text.replace(countAt, text.find("\r\n", countAt) - countAt, row.Line);
        mTemp.Write("proj/site.wlp", text);
        // A refused count line is a faulty project, refused before the run begins (2); an
        // accepted one lets the run go on until it finds no source (4).
        EXPECT_EQ(Run(), row.Accepted ? 4 : 2) << mConsole;
        const std::string refused = (row.Mismatch ? msgBadErrReading : msgIntExpected).Text() +
                                    mTree.ProjectFile() + "; " + test_support::CountLineRefusal(row, lineNumber);
        if (row.Accepted) {
            // Read past the receivers: the run stops only for want of a source.
            EXPECT_TRUE(Contains(mConsole, platform::Cp1252ToUtf8(msg1488.Text()) + "\n")) << mConsole;
            EXPECT_FALSE(Contains(mConsole, platform::Cp1252ToUtf8(msgIntExpected.Text()))) << mConsole;
        } else {
            EXPECT_TRUE(Contains(mConsole, platform::Cp1252ToUtf8(refused) + "\n")) << mConsole;
            EXPECT_FALSE(Contains(mConsole, platform::Cp1252ToUtf8(msg1488.Text()))) << mConsole;
        }
    }
}

} // namespace
