// The built programs look for no library in a folder of their own when they start: no run
// path of the newer kind ("RUNPATH", searched after the environment's search path), and the
// older kind ("RPATH", searched before it) only with the system's folders, which only root
// may write. So a library another user puts beside a program, beside a kernel's copy in a
// task folder, or in a folder an empty entry of the search path names, is never loaded.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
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
        EXPECT_EQ(dynamic.find("(RUNPATH)"), std::string::npos) << dynamic;
        if (const std::size_t rpath = dynamic.find("(RPATH)"); rpath != std::string::npos) {
            const std::size_t open = dynamic.find('[', rpath);
            const std::size_t close = dynamic.find(']', open);
            ASSERT_NE(close, std::string::npos) << dynamic;
            std::istringstream folders(dynamic.substr(open + 1, close - open - 1));
            for (std::string folder; std::getline(folders, folder, ':');) {
                SCOPED_TRACE(folder);
                ASSERT_TRUE(fs::path(folder).is_absolute()); // no $ORIGIN, no folder of the start
                struct stat st {};
                ASSERT_EQ(stat(folder.c_str(), &st), 0);
                EXPECT_EQ(st.st_uid, 0u);
                EXPECT_EQ(st.st_mode & 022, 0u);
                EXPECT_NE(folder.rfind(QUARVEL_BIN_DIR, 0), 0u);
            }
        }
        ++checked;
    }
    EXPECT_GE(checked, 3);
}

} // namespace program_run_path_test
