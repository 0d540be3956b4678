// quarvel_Kernel as a process on a project whose path it cannot hold: a line break in its
// folder's name, a character outside Windows-1252, a name that leaves no room for the result
// names the run derives. The run is refused at its start, in its language, with the cause
// and the path, and writes nothing; a name just at the limit runs.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/tests/support/LanguageArgs.h"
#include "platform/CodePage.h"
#include "platform/tests/support/TempFolder.h"
#include "catalogues/tests/support/UnholdableProjects.h"

namespace {

namespace fs = std::filesystem;
using kernel_test::Contains;
using kernel_test::KernelTree;
using test_support::TempFolder;

class KernelUnholdablePath : public ::testing::Test {
protected:
    void SetUp() override { mTree.WriteRunnable(); }

    // The test's project and its files copied to `folder` (UTF-8, ending in "/") as `name`;
    // the project's path.
    std::string CopyProject(const std::string& folder, const std::string& name) const
    {
        fs::create_directories(folder);
        for (const char* file : {"dtm.asc", "areas.txt", "param.txt"}) {
            fs::copy_file(mTree.Proj() + file, folder + file);
        }
        fs::copy_file(mTree.ProjectFile(), folder + name);
        return folder + name;
    }

    int Run(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv = {mTree.Prog() + "quarvel_Kernel"};
        argv.insert(argv.end(), args.begin(), args.end());
        return kernel_test::RunProgram(argv, mTree.Prog(), mTemp.File("console.txt"), mConsole);
    }

    static std::vector<std::string> NamesIn(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder mTemp{"quarvel-kernel-paths"};
    KernelTree mTree{mTemp};
    std::string mConsole;
};

TEST_F(KernelUnholdablePath, APathTheKernelCannotHoldIsRefusedBeforeTheRun)
{
    // 232 + "Reflexion_999Status.txt" is 255 bytes, the longest name on disk.
    const std::vector<test_support::RUnholdableProject> rows = test_support::UnholdableProjects(232 + 4);
    for (const test_support::RUnholdableProject& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string folder = mTemp.File(row.folder);
        const std::string project = CopyProject(folder, row.project);
        const std::vector<std::string> before = NamesIn(folder);
        // The path with its own letters (UTF-8), never "?" for what Windows-1252 lacks, each
        // line break as a pilcrow.
        std::string shown;
        for (const char c : project) {
            shown += c == '\n' ? std::string("\xC2\xB6") : std::string(1, c);
        }
        // The first row in every language, the others in German.
        for (const test_support::RLanguageArg& language : test_support::kLanguageArgs) {
            if (language.lang > 0 && &row != &rows.front()) {
                break;
            }
            SCOPED_TRACE(language.lang);
            EXPECT_EQ(Run(test_support::WithLanguage({project, "P", "B"}, language)), 2) << mConsole;
            const std::string cause = row.cause == &msg1101c ? Format(msg1101c[language.lang], {NAME_MAX})
                                                             : (*row.cause)[language.lang];
            EXPECT_TRUE(Contains(mConsole, platform::Cp1252ToUtf8(msg4065[language.lang] + cause) + shown + "\n"))
                << mConsole;
            EXPECT_FALSE(Contains(mConsole, "?")) << mConsole;
        }
        EXPECT_EQ(NamesIn(folder), before) << "nothing written beside the project";
    }
}

TEST_F(KernelUnholdablePath, ANameJustAtTheLimitRuns)
{
    // 232 + "Reflexion_999Status.txt" is 255 bytes: the run reads the project and stops
    // only for want of a source.
    const std::string project = CopyProject(mTemp.File("lang/"), std::string(232, 'p') + ".wlp");
    EXPECT_EQ(Run({project, "P", "B"}), 4) << mConsole;
    EXPECT_TRUE(Contains(mConsole, platform::Cp1252ToUtf8(msg1488.Text()))) << mConsole;
    EXPECT_FALSE(Contains(mConsole, platform::Cp1252ToUtf8(Format(msg1101c, {NAME_MAX})))) << mConsole;
}

} // namespace
