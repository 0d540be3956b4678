// Test support: a program run that cannot hold the suite. A test of a fault under which the
// program waited for ever (an open that blocks on a pipe another user put under a file's
// name) runs it here: what has not ended after 10 s is killed, with every process of its
// group, and reported as having waited, so the test fails instead of hanging.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <string>
#include <vector>

#include "platform/Spawn.h"

namespace test_support {

// How a bounded run ended.
struct RBoundedRun {
    bool Started = false;
    bool Waited = false; // killed after the bound: the program waited
    int ExitCode = -1;
};

inline constexpr int kBoundMilliseconds = 10000;

// Waits for the child `pid` (the leader of its own process group), at most the bound; kills
// its group when it has not ended by then.
inline RBoundedRun WaitBounded(pid_t pid, int boundMilliseconds = kBoundMilliseconds)
{
    RBoundedRun run;
    run.Started = true;
    const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidFd >= 0) {
        pollfd ended{pidFd, POLLIN, 0};
        int ready = 0;
        do {
            ready = poll(&ended, 1, boundMilliseconds);
        } while (ready < 0 && errno == EINTR);
        close(pidFd);
        if (ready == 0) {
            run.Waited = true;
            kill(-pid, SIGKILL);
        }
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// Runs `routine` (a callable returning an int from 0 to 125) in a forked child of its own
// process group, under the bound: for a routine of the test's own process that could wait.
// The child ends with _exit, so no teardown of the test's state runs twice.
template <class Routine>
RBoundedRun RunRoutineBounded(Routine routine)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        return {};
    }
    if (pid == 0) {
        setpgid(0, 0);
        _exit(routine());
    }
    setpgid(pid, pid);
    return WaitBounded(pid);
}

// Runs `argv` with `options` (in a process group of its own) and waits for its end, at most
// the bound (a program that itself looks at its work at longer intervals gives its own).
inline RBoundedRun RunBounded(const std::vector<std::string>& argv, platform::SpawnOptions options,
                              int boundMilliseconds = kBoundMilliseconds)
{
    options.newProcessGroup = true;
    int error = 0;
    const pid_t pid = platform::Spawn(argv, options, error);
    if (pid < 0) {
        return {};
    }
    return WaitBounded(pid, boundMilliseconds);
}

} // namespace test_support
