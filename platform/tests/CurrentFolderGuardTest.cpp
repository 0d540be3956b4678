// The guard of the current folder of the test support: it enters the folder, and the folder
// before it is current again however its scope ends.
#include "platform/tests/support/CurrentFolderGuard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using test_support::CurrentFolderGuard;
using test_support::TempFolder;

// Checks that a guard enters its folder and that the end of its scope returns to the folder
// before. The fixture enters "start" through a guard of its own, so each test begins at a known
// place inside a temporary folder. The current folder belongs to the whole process, so the tests
// nest guards in blocks and look again after each block ends.
class CurrentFolderGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(mTemp.Path() / "start");
        fs::create_directories(mTemp.Path() / "inner");
        mStart = std::make_unique<CurrentFolderGuard>(mTemp.Path() / "start");
    }
    // Leaves the temporary folder before mTemp is destroyed.
    void TearDown() override { mStart.reset(); }

    static fs::path Current() { return fs::current_path(); }
    // Resolves links, since the system reports the current folder resolved; the folder must exist
    // or this throws.
    fs::path Folder(const char* name) const { return fs::canonical(mTemp.Path() / name); }

    TempFolder mTemp{"quarvel-curfolder"};
    std::unique_ptr<CurrentFolderGuard> mStart;
};

TEST_F(CurrentFolderGuardTest, EndsOfTheScopeGiveThePreviousFolderBack)
{
    const struct {
        const char* name;
        // A plain function pointer suffices because the lambdas capture nothing; the folder comes
        // as an argument.
        void (*leave)(const fs::path& inner);
    } ends[] = {
        {"end of the block", [](const fs::path& inner) { CurrentFolderGuard guard(inner); }},
        {"early return", [](const fs::path& inner) {
             CurrentFolderGuard guard(inner);
             if (fs::current_path() == fs::canonical(inner))
                 return;
             ADD_FAILURE() << "not entered";
         }},
        {"exception", [](const fs::path& inner) {
             // Unwinding destroys the guard before the handler runs, and catching here lets the
             // loop go on to its check.
             try {
                 CurrentFolderGuard guard(inner);
                 throw std::runtime_error("leaves the scope");
             } catch (const std::runtime_error&) {
             }
         }},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.name);
        end.leave(mTemp.Path() / "inner");
        EXPECT_EQ(Current(), Folder("start"));
    }
}

TEST_F(CurrentFolderGuardTest, EntersTheFolderAndKnowsThePreviousOne)
{
    {
        CurrentFolderGuard guard(mTemp.Path() / "inner");
        EXPECT_EQ(Current(), Folder("inner"));
        EXPECT_EQ(guard.Previous(), Folder("start"));
        // Relative names are taken from the folder entered.
        CurrentFolderGuard nested("../start");
        EXPECT_EQ(Current(), Folder("start"));
        EXPECT_EQ(nested.Previous(), Folder("inner"));
    }
    // The nested guard ends first and returns to "inner", then the outer one returns to "start".
    EXPECT_EQ(Current(), Folder("start"));
}

TEST_F(CurrentFolderGuardTest, AFolderThatCannotBeEnteredThrowsAndChangesNothing)
{
    // A constructor that throws leaves no object, so no destructor runs to restore anything.
    EXPECT_THROW(CurrentFolderGuard guard(mTemp.Path() / "missing"), fs::filesystem_error);
    EXPECT_EQ(Current(), Folder("start"));
}

TEST_F(CurrentFolderGuardTest, APreviousFolderThatVanishedLeavesTheCurrentOne)
{
    fs::create_directories(mTemp.Path() / "gone");
    {
        CurrentFolderGuard into(mTemp.Path() / "gone");
        {
            CurrentFolderGuard guard(mTemp.Path() / "inner");
            // The inner guard now has no folder to return to, so its end leaves "inner" current;
            // the outer guard still returns to "start".
            fs::remove(mTemp.Path() / "gone");
        }
        EXPECT_EQ(Current(), Folder("inner"));
    }
    EXPECT_EQ(Current(), Folder("start"));
}

} // namespace
