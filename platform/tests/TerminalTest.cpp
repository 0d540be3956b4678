// Tests of the terminal test: standard input switched to a pseudo-terminal and to /dev/null.
#include "platform/Terminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/tests/support/StdinSwap.h"

using namespace platform;
using test_support::StdinSwap;

TEST(Terminal, DevNullIsNoTerminal)
{
    // /dev/null is a character device, as a terminal is, so a check of the file type alone would
    // fail here.
    const int fd = open("/dev/null", O_RDONLY);
    ASSERT_GE(fd, 0);
    {
        StdinSwap swap(fd);
        EXPECT_FALSE(StdinIsTerminal());
    }
    close(fd);
}

TEST(Terminal, PseudoTerminalIsATerminal)
{
    // O_NOCTTY keeps the pair from becoming the test process's controlling terminal.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) {
        GTEST_SKIP() << "no pseudo-terminals on this machine";
    }
    ASSERT_EQ(grantpt(master), 0);
    // The slave cannot be opened until the master is unlocked.
    ASSERT_EQ(unlockpt(master), 0);
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    {
        // The master stays open through the check, since closing it hangs up the slave.
        StdinSwap swap(slave);
        EXPECT_TRUE(StdinIsTerminal());
    }
    close(slave);
    close(master);
}
