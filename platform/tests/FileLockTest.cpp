// The lock file of a task tree: exclusive and shared holders, and a lock kept by a program
// the holder started after the holder let go.
#include "platform/FileLock.h"

#include "platform/Spawn.h"
#include "platform/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

using Result = platform::CFileLock::Result;
using test_support::TempFolder;

TEST(FileLock, AnExclusiveHolderKeepsEveryOtherOffAndSharedHoldersOnlyAnExclusiveOne)
{
    TempFolder temp;
    const std::string file = temp.File("MultiQuarvel.lock");
    platform::CFileLock first;
    platform::CFileLock second;
    platform::CFileLock third;
    ASSERT_EQ(first.Take(file, false), Result::Taken);
    EXPECT_TRUE(std::filesystem::exists(file)) << "the lock file is made";
    EXPECT_EQ(second.Take(file, false), Result::Busy);
    EXPECT_EQ(second.Take(file, true), Result::Busy);
    EXPECT_FALSE(second.Held());
    first.Release();
    EXPECT_EQ(second.Take(file, true), Result::Taken);
    EXPECT_EQ(third.Take(file, true), Result::Taken);
    EXPECT_EQ(first.Take(file, false), Result::Busy);
    EXPECT_EQ(first.Take(temp.File("missing/MultiQuarvel.lock"), false), Result::Failed);
}

TEST(FileLock, AProgramStartedByTheHolderKeepsTheLockWhileItRuns)
{
    TempFolder temp;
    const std::string file = temp.File("MultiQuarvel.lock");
    pid_t child = -1;
    {
        platform::CFileLock holder;
        ASSERT_EQ(holder.Take(file, false), Result::Taken);
        int error = 0;
        child = platform::Spawn({"/bin/sleep", "60"}, {}, error);
        ASSERT_GT(child, 0) << error;
    }
    platform::CFileLock next;
    EXPECT_EQ(next.Take(file, false), Result::Busy) << "the started program holds it";
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(next.Take(file, false), Result::Taken);
}

} // namespace
