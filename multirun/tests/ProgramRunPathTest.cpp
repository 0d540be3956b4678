// The built programs look for no library in a folder of their own when they start: no run
// path ("RPATH"/"RUNPATH") is written into them, so a library another user puts beside a
// program, or beside a kernel's copy in a task folder, is never loaded at its start.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/Spawn.h"
#include "platform/tests/support/TempFolder.h"

namespace program_run_path_test {

TEST(ProgramRunPath, NoProgramLooksForLibrariesInAFolderOfItsOwn)
{
    namespace fs = std::filesystem;
    test_support::TempFolder temp("quarvel-runpath");
    int checked = 0;
    for (const char* program : {"quarvel_Kernel", "MultiQuarvel", "MultiQuarvelR", "quarvelLr", "GUIquarvel"}) {
        const std::string file = std::string(QUARVEL_BIN_DIR) + "/" + program;
        if (!fs::exists(file)) {
            continue; // built by other targets than this test's
        }
        SCOPED_TRACE(program);
        platform::SpawnOptions options;
        options.outputFd = open(temp.File("dynamic.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const platform::SpawnResult result = platform::SpawnAndWait({"readelf", "-d", file}, options);
        close(options.outputFd);
        ASSERT_EQ(result.exitCode, 0);
        const std::string dynamic = test_support::ReadBytes(temp.File("dynamic.txt"));
        EXPECT_NE(dynamic.find("(NEEDED)"), std::string::npos) << dynamic;
        EXPECT_EQ(dynamic.find("(RPATH)"), std::string::npos) << dynamic;
        EXPECT_EQ(dynamic.find("(RUNPATH)"), std::string::npos) << dynamic;
        ++checked;
    }
    EXPECT_GE(checked, 3);
}

} // namespace program_run_path_test
