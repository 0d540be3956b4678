// The process group that ends with the process that holds it, with real processes: a forked
// child stands in for the driver, starts the group and a sleeper in it, and is killed or
// releases the group; the test sees how the sleeper ends.
#include "platform/DriverWatch.h"

#include "platform/Spawn.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Forks a child that starts a bound group with a sleeper in it, tells the sleeper's id through
// a pipe and then, with `release`, releases the group and ends; without, waits to be killed.
// The child's id and the sleeper's id (0 when the child could not start it).
std::pair<pid_t, pid_t> StartHolder(bool release)
{
    int ends[2];
    if (pipe(ends) != 0) {
        return {-1, 0};
    }
    std::fflush(nullptr);
    const pid_t holder = fork();
    if (holder == 0) {
        close(ends[0]);
        platform::CBoundGroup group;
        int error = 0;
        pid_t sleeper = 0;
        if (group.Start(error)) {
            platform::SpawnOptions options;
            options.processGroup = group.Group();
            sleeper = platform::Spawn({"/bin/sleep", "300"}, options, error);
        }
        [[maybe_unused]] const ssize_t written = write(ends[1], &sleeper, sizeof sleeper);
        if (release) {
            group.Release();
            _exit(0);
        }
        while (true) {
            pause();
        }
    }
    close(ends[1]);
    pid_t sleeper = 0;
    if (holder < 0 || read(ends[0], &sleeper, sizeof sleeper) != static_cast<ssize_t>(sizeof sleeper)) {
        sleeper = 0;
    }
    close(ends[0]);
    return {holder, sleeper};
}

// Whether the process watched through `watch` ends within a bound that only keeps a failing
// test from waiting for ever.
bool Ends(int watch, int milliseconds)
{
    pollfd ended{watch, POLLIN, 0};
    return poll(&ended, 1, milliseconds) == 1;
}

TEST(BoundGroup, ItsProcessesEndWhenTheProcessHoldingItIsKilled)
{
    const auto [holder, sleeper] = StartHolder(false);
    ASSERT_GT(holder, 0);
    ASSERT_GT(sleeper, 0);
    const int watch = static_cast<int>(syscall(SYS_pidfd_open, sleeper, 0));
    ASSERT_GE(watch, 0);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_TRUE(Ends(watch, 60000)) << "the sleeper outlived the process that held its group";
    syscall(SYS_pidfd_send_signal, watch, SIGKILL, nullptr, 0);
    close(watch);
}

TEST(BoundGroup, AReleasedGroupGoesOnAfterTheProcessThatHeldIt)
{
    // The sleeper, left by the holder, becomes this process's child: how it ended is seen.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const auto [holder, sleeper] = StartHolder(true);
    ASSERT_GT(holder, 0);
    ASSERT_GT(sleeper, 0);
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Release has collected the group's first member, so any signal of the group was sent by
    // then, and a signal a program takes by default decides its end when it is sent: ended
    // by this test's SIGKILL, the sleeper got none.
    kill(sleeper, SIGKILL);
    ASSERT_EQ(waitpid(sleeper, &status, 0), sleeper);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}

} // namespace
