// Results that are symbolic links, as processes on a copy of the bundled example: a point run
// and a noise-map run whose result names are absolute, relative and dangling links to files
// outside the project. The links stay links, the files they name get the new results, and
// those keep the permission bits the user gave the old ones.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;

// The permission bits of what `name` leads to; 0 when it leads nowhere.
mode_t LinkedFileMode(const std::string& name)
{
    struct stat status {};
    return stat(name.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class KernelResultLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        kernel_test::CopyExample(Prog(), Proj());
        fs::create_directories(Results());
        fs::create_directories(Shared());
        // A coarser map than the example's keeps the noise-map run short.
        const std::string raster = kernel_test::kMarker + "Raster" + kernel_test::kMarker + "\t";
        ASSERT_TRUE(kernel_test::ReplaceInFile(Proj() + "Schiessanlage.wlp", raster + "20", raster + "40"));
        // The noise-map run writes its table of cells too, a third result.
        ASSERT_TRUE(kernel_test::ReplaceInFile(Proj() + "Parameter.txt", "TeskWriteDetailsR     0",
                                               "TeskWriteDetailsR     1"));
    }

    std::string Prog() const { return mTemp.File("Programm/"); }
    std::string Proj() const { return mTemp.File("Projekt/"); }
    std::string Results() const { return Proj() + "Ausgabe/Resultate/"; }
    // Outside the project, where the user keeps the results the links name.
    std::string Shared() const { return mTemp.File("Geteilt/"); }

    int Run(const std::string& runKind)
    {
        return kernel_test::RunProgram({Prog() + "quarvel_Kernel", Proj() + "Schiessanlage.wlp", runKind, "B"},
                                       Proj(), mTemp.File("console.txt"), mConsole);
    }

    TempFolder mTemp{"quarvel-result-links"};
    std::string mConsole;
};

enum class LinkKind { Absolute, Relative, Dangling };

struct RResultLinkRow {
    const char* Name;
    const char* RunKind;
    std::string Result; // in the results folder
    LinkKind Kind;
    mode_t Mode;        // of the old file the link names
};

TEST_F(KernelResultLinks, LinksStayTheirFilesGetTheNewResultsWithTheirModes)
{
    const std::vector<RResultLinkRow> rows = {
        {"point levels, absolute link, private", "P", "Schiessanlage.wlr", LinkKind::Absolute, 0600},
        {"point table, relative link, group-writable", "P", "Schiessanlage.wld", LinkKind::Relative, 0664},
        {"point time response, dangling link", "P", "Schiessanlage.wlt", LinkKind::Dangling, 0},
        {"map LAFmax, absolute link, group-writable", "R", "Schiessanlage_LAFmax.wlm", LinkKind::Absolute, 0664},
        {"map LAE, relative link, private", "R", "Schiessanlage_LAE.wlm", LinkKind::Relative, 0600},
        {"map table, dangling link", "R", "Schiessanlage.txt", LinkKind::Dangling, 0},
    };
    // Each run kind runs once and checks all its links.
    for (const std::string runKind : {"P", "R"}) {
        SCOPED_TRACE(runKind);
        for (const RResultLinkRow& row : rows) {
            if (row.RunKind != runKind) {
                continue;
            }
            const std::string file = Shared() + row.Result;
            if (row.Kind != LinkKind::Dangling) {
                mTemp.Write("Geteilt/" + row.Result, "old result\r\n");
                fs::permissions(file, fs::perms(row.Mode));
            }
            fs::create_symlink(row.Kind == LinkKind::Absolute ? file : "../../../Geteilt/" + row.Result,
                               Results() + row.Result);
        }
        ASSERT_EQ(Run(runKind), 0) << mConsole;
        // What the run keeps of the removed files' modes is no leak of the run.
        EXPECT_FALSE(fs::exists(Proj() + "Ausgabe/Log/MemoryLeak.txt"));
        for (const RResultLinkRow& row : rows) {
            if (row.RunKind != runKind) {
                continue;
            }
            SCOPED_TRACE(row.Name);
            const std::string link = Results() + row.Result;
            const std::string file = Shared() + row.Result;
            EXPECT_TRUE(fs::is_symlink(link)) << "the result's name stays a link";
            ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << "the new result is where it points";
            const std::string result = ReadBytes(file);
            EXPECT_FALSE(result.empty());
            EXPECT_EQ(result.find("old result"), std::string::npos);
            if (row.Kind != LinkKind::Dangling) {
                EXPECT_EQ(LinkedFileMode(link), row.Mode);
            }
        }
    }
}

} // namespace
