// The save check's scratch folder: made in the system's temporary folder under a name that
// carries its front end's process id, gone with the check; one that a killed front end left
// is removed by the next start's sweep, and nothing else there is touched.
#include "gui/core/CheckScratch.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/tests/support/LeftTemporaries.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

// The system's temporary folder is a folder of the test while it lives.
class TemporaryFolderOfTheTest {
public:
    TemporaryFolderOfTheTest()
    {
        if (const char* previous = std::getenv("TMPDIR"); previous != nullptr)
            mPrevious = previous;
        setenv("TMPDIR", mFolder.Path().c_str(), 1);
    }
    ~TemporaryFolderOfTheTest()
    {
        if (mPrevious)
            setenv("TMPDIR", mPrevious->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    TemporaryFolderOfTheTest(const TemporaryFolderOfTheTest&) = delete;
    TemporaryFolderOfTheTest& operator=(const TemporaryFolderOfTheTest&) = delete;
    const fs::path& Path() const { return mFolder.Path(); }

private:
    TempFolder mFolder{"quarvel-check-tmp"};
    std::optional<std::string> mPrevious;
};

std::vector<std::string> NamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(CheckScratch, TheFolderCarriesItsProcessAndGoesWithTheCheck)
{
    TemporaryFolderOfTheTest tmp;
    std::string folder;
    {
        CCheckScratchFolder scratch;
        folder = scratch.Folder();
        ASSERT_FALSE(folder.empty());
        const std::string name = fs::path(folder).parent_path().filename().string();
        EXPECT_TRUE(name.starts_with("quarvel-check-" + std::to_string(getpid()) + "-")) << name;
        EXPECT_EQ(name.size(), std::string("quarvel-check-").size() + std::to_string(getpid()).size() + 7);
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
        std::ofstream(folder + "check.wlp") << "project";
        // A sweep while this front end checks leaves its folder.
        EXPECT_EQ(NamesIn(tmp.Path()).size(), 1u);
    }
    EXPECT_FALSE(fs::exists(folder));
}

// A front end killed while it checks (its process ends without a word) leaves its folder;
// the next start removes it, and leaves alone a folder of a front end that runs, the user's
// own names, a link and what it names, and a folder of another user.
TEST(CheckScratch, TheNextStartRemovesTheFolderOfAKilledCheck)
{
    TemporaryFolderOfTheTest tmp;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CCheckScratchFolder scratch;
        std::ofstream(scratch.Folder() + "check.wlp") << "project";
        _exit(scratch.Folder().empty() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string left = "quarvel-check-" + std::to_string(child);
    ASSERT_EQ(NamesIn(tmp.Path()).size(), 1u);
    EXPECT_TRUE(NamesIn(tmp.Path())[0].starts_with(left + "-"));

    const std::string gone = test_support::GonePid();
    const std::string running = std::to_string(getppid());
    const fs::path kept = tmp.Path() / "kept";
    fs::create_directories(kept);
    std::ofstream(kept / "Projekt.wlp") << "user's";
    std::vector<std::string> stay = {"quarvel-check-" + running + "-abcdef", "quarvel-check-notes",
                                     "quarvel-check-" + gone + "-abcdefg", "quarvel-check-" + gone + "-file01",
                                     "quarvel-check-" + gone + "-link01", "kept"};
    fs::create_directories(tmp.Path() / stay[0]);
    fs::create_directories(tmp.Path() / stay[1]);
    fs::create_directories(tmp.Path() / stay[2]);
    std::ofstream(tmp.Path() / stay[3]) << "a file";
    fs::create_directory_symlink(kept, tmp.Path() / stay[4]);
    if (test_support::CanActAsAnotherUser()) {
        stay.push_back("quarvel-check-" + gone + "-other1");
        fs::create_directories(tmp.Path() / stay.back());
        ASSERT_EQ(chown((tmp.Path() / stay.back()).c_str(), 65534, 65534), 0);
    }
    std::sort(stay.begin(), stay.end());

    EXPECT_EQ(RemoveLeftCheckFolders(), 1);
    EXPECT_EQ(NamesIn(tmp.Path()), stay);
    EXPECT_EQ(test_support::ReadBytes(kept / "Projekt.wlp"), "user's");
}

} // namespace
