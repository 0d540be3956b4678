// Test support: a program under test held at a named point of its run. The test starts it
// with the point in its environment (StopAt), waits until it has stopped itself there
// (WaitUntilStopped), acts, and lets it go on (SIGCONT). Nothing is polled: however loaded
// the machine, the program is where the test needs it.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

// Runs `run` in a forked child that stops at `point` (platform/StopPoint.h), waits until it
// has stopped there and kills it, as a run killed at that moment leaves its files; the child
// is reaped. True when it stopped there; false when it ended first or could not be started.
template <class Run>
bool RunKilledAt(const char* point, Run run)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        setenv(platform::kStopAtVariable, point, 1);
        run();
        _exit(0);
    }
    const bool stopped = WaitUntilStopped(child);
    if (stopped) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return stopped;
}

} // namespace test_support
