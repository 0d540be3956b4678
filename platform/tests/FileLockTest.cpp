// The lock file of a task tree: exclusive and shared holders, and a lock kept by a program
// the holder started after the holder let go. The lock file of a run's output folder: gone
// with its lock, and the results of a file system without locks.
#include "platform/FileLock.h"

#include "platform/Spawn.h"
#include "platform/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <sys/file.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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

namespace {

int gFailWith = 0;
platform::CFileLock* gGivingUp = nullptr;

int FailingLock(int /*fd*/, int /*operation*/)
{
    errno = gFailWith;
    return -1;
}

// The holder gives the lock up (removing its file) just after the taker opened the file.
int LockAfterTheHolderGaveUp(int fd, int operation)
{
    if (gGivingUp != nullptr) {
        gGivingUp->Release();
        gGivingUp = nullptr;
    }
    return flock(fd, operation);
}

class FileLockCall : public ::testing::Test {
protected:
    void TearDown() override { platform::CFileLock::SetLockCallForTests(nullptr); }
};

TEST_F(FileLockCall, AFileSystemWithoutLocksIsToldApartFromAHolderAndFromAFault)
{
    TempFolder temp;
    const std::string file = temp.File("Quarvel.lock");
    const struct {
        int error;
        Result result;
    } rows[] = {
        {ENOLCK, Result::NotSupported}, {EOPNOTSUPP, Result::NotSupported}, {ENOSYS, Result::NotSupported},
        {EWOULDBLOCK, Result::Busy},    {EBADF, Result::Failed},            {ENOMEM, Result::Failed},
    };
    platform::CFileLock::SetLockCallForTests(FailingLock);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.error);
        gFailWith = row.error;
        platform::CFileLock lock;
        EXPECT_EQ(lock.Take(file, false), row.result);
        EXPECT_FALSE(lock.Held());
        std::filesystem::remove(file);
        // A file made for the lock of a run goes again when no one got a lock on it; one
        // that a holder may hold stays.
        EXPECT_EQ(lock.Take(file, false, true), row.result);
        EXPECT_EQ(std::filesystem::exists(file), row.result == Result::Busy);
    }
}

TEST_F(FileLockCall, ARunsLockFileGoesWithItsLockAndALockOnARemovedFileDoesNotCount)
{
    TempFolder temp;
    const std::string file = temp.File("Quarvel.lock");
    platform::CFileLock first;
    platform::CFileLock second;
    ASSERT_EQ(first.Take(file, false, true), Result::Taken);
    EXPECT_EQ(second.Take(file, false, true), Result::Busy);
    EXPECT_TRUE(std::filesystem::exists(file)) << "a refused taker leaves the holder's file";
    first.Release();
    EXPECT_FALSE(std::filesystem::exists(file));

    // The taker opens the file, the holder removes it and gives up, the taker's lock comes
    // through on the removed file: it takes the file now under the name instead, which a
    // third one then finds taken.
    ASSERT_EQ(first.Take(file, false, true), Result::Taken);
    gGivingUp = &first;
    platform::CFileLock::SetLockCallForTests(LockAfterTheHolderGaveUp);
    EXPECT_EQ(second.Take(file, false, true), Result::Taken);
    platform::CFileLock::SetLockCallForTests(nullptr);
    EXPECT_FALSE(first.Held());
    EXPECT_TRUE(std::filesystem::exists(file));
    platform::CFileLock third;
    EXPECT_EQ(third.Take(file, false, true), Result::Busy);
    second.Release();
    EXPECT_EQ(third.Take(file, false, true), Result::Taken);
    third.Release();

    // The lock file of a holder that was killed (it never gave the lock up) goes with the
    // next holder's lock.
    const pid_t killed = fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        platform::CFileLock dying;
        _exit(dying.Take(file, false, true) == Result::Taken ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_EQ(first.Take(file, false, true), Result::Taken);
    first.Release();
    EXPECT_FALSE(std::filesystem::exists(file));

    // A user's file of that name is locked where it is and left as it was found.
    ASSERT_TRUE(test_support::WriteBytes(file, "kept"));
    ASSERT_EQ(first.Take(file, false, true), Result::Taken);
    first.Release();
    EXPECT_EQ(test_support::ReadBytes(file), "kept");
}

} // namespace
