// The kernel's clearing of the temporaries that killed runs left in its output folders, run
// as a process on the bundled example: files of the user's own whose names only look like
// such temporaries stay, in the results folder and in the current folder, whether the run
// fails or works; a real temporary of a run that is gone goes.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/tests/support/LeftTemporaries.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

class KernelLeftTemporaries : public ::testing::Test {
protected:
    void SetUp() override
    {
        kernel_test::CopyExample(Prog(), Proj());
        fs::create_directories(Results());
    }

    std::string Prog() const { return mTemp.File("Programm/"); }
    std::string Proj() const { return mTemp.File("Projekt/"); }
    std::string Results() const { return Proj() + "Ausgabe/Resultate/"; }

    TempFolder mTemp{"quarvel-left-temporaries"};
    std::string mConsole;
};

TEST_F(KernelLeftTemporaries, TheUsersFilesStayAndARealTemporaryOfARunThatIsGoneGoes)
{
    const std::string gone = test_support::GonePid();
    const std::vector<std::string> users = test_support::LookalikeNames(gone);
    // The run fails once the ballistics library its rifle needs is gone; then it works.
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "failed run" : "working run");
        test_support::WriteUsersFiles(Proj(), users);
        test_support::WriteUsersFiles(Results(), users);
        const std::string left = Results() + "Schiessanlage.wlr.~quarvel" + gone + ".part";
        mTemp.Write("Projekt/Ausgabe/Resultate/Schiessanlage.wlr.~quarvel" + gone + ".part", "half a table");
        if (fails) {
            fs::rename(Prog() + "baldll_kivo.so", Prog() + "baldll_kivo.so.away");
        }
        const int code = kernel_test::RunProgram({Prog() + "quarvel_Kernel", Proj() + "Schiessanlage.wlp", "P", "B"},
                                                 Proj(), mTemp.File("console.txt"), mConsole);
        if (fails) {
            fs::rename(Prog() + "baldll_kivo.so.away", Prog() + "baldll_kivo.so");
            EXPECT_NE(code, 0) << mConsole;
        } else {
            EXPECT_EQ(code, 0) << mConsole;
            EXPECT_TRUE(fs::exists(Results() + "Schiessanlage.wlr"));
        }
        EXPECT_FALSE(fs::exists(left)) << "the temporary of the run that is gone";
        test_support::ExpectUsersFilesKept(Results(), users);
        test_support::ExpectUsersFilesKept(Proj(), users);
    }
}

} // namespace
