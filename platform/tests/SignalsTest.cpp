// Tests that SIGPIPE is ignored: a write to a pipe without reader fails with EPIPE instead
// of ending the process.
#include "platform/Signals.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <unistd.h>

using namespace platform;

TEST(Signals, BrokenPipeGivesAWriteError)
{
    struct sigaction before {};
    sigaction(SIGPIPE, nullptr, &before);

    IgnoreSigpipe();
    struct sigaction now {};
    sigaction(SIGPIPE, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    close(fds[0]);
    errno = 0;
    EXPECT_EQ(write(fds[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    close(fds[1]);

    sigaction(SIGPIPE, &before, nullptr);
}
