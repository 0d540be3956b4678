// Test support: a program under test held at a named point of its run. The test starts it
// with the point in its environment (StopAt), waits until it has stopped itself there
// (WaitUntilStopped), acts, and lets it go on (SIGCONT). Nothing is polled: however loaded
// the machine, the program is where the test needs it.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>

#include "platform/StopPoint.h"

namespace test_support {

// The environment entry ("NAME=value", for SpawnOptions::environment) that stops a program
// at `point`.
inline std::string StopAt(const char* point)
{
    return std::string(platform::kStopAtVariable) + "=" + point;
}

// Waits until the child `pid` has stopped. True when it has; false when it ended first (it is
// reaped then) or is no child of the caller.
inline bool WaitUntilStopped(pid_t pid)
{
    int status = 0;
    pid_t got = -1;
    do {
        got = waitpid(pid, &status, WUNTRACED);
    } while (got < 0 && errno == EINTR);
    return got == pid && WIFSTOPPED(status);
}

} // namespace test_support
