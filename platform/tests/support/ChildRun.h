// Test support: runs a routine in a forked child process and reports what it said and how
// much resident memory it took on the way, so that a test of a reader fed a hostile file
// can check that the reader stops early without the test process itself paying for a
// reader that does not. A guard alarm ends a child that runs on; it is generous on purpose
// and is no speed test.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>
#include <thread>

namespace test_support {

// How the child ended: Finished is false when a guard or a signal ended it (Signal: the
// signal, SIGALRM for the alarm; MemoryCapHit: the memory guard); Text is what the
// routine returned; PeakGrowthKb is the growth of the child's peak resident memory while
// the routine ran (-1 when it could not be read).
struct ChildOutcome {
    bool Finished = false;
    int Signal = 0;
    bool MemoryCapHit = false;
    std::string Text;
    long PeakGrowthKb = -1;
};

// A "VmRSS:" or "VmHWM:" entry of /proc/self/status in kB; -1 when there is none.
inline long ProcStatusKb(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string word;
    while (in >> word) {
        if (word == key) {
            long kb = -1;
            in >> kb;
            return kb;
        }
    }
    return -1;
}

// Runs `routine` (a callable returning std::string) in a child process. The child ends
// with _exit, so no test framework or sanitizer teardown of the parent's state runs twice.
// The memory guard looks at the child's resident size every 20 ms and ends it beyond
// `memoryCapKb`.
template <class Routine>
ChildOutcome RunInChild(Routine routine, long memoryCapKb = 1024 * 1024, unsigned guardSeconds = 120)
{
    constexpr int kMemoryCapExit = 3;
    ChildOutcome outcome;
    int fds[2];
    if (pipe(fds) != 0)
        return outcome;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return outcome;
    }
    if (pid == 0) {
        close(fds[0]);
        alarm(guardSeconds);
        std::thread([memoryCapKb] {
            for (;;) {
                if (ProcStatusKb("VmRSS:") > memoryCapKb)
                    _exit(kMemoryCapExit);
                usleep(20000);
            }
        }).detach();
        // The peak starts at the current resident size (clear_refs 5 resets it).
        {
            std::ofstream reset("/proc/self/clear_refs");
            reset << "5";
        }
        const long before = ProcStatusKb("VmRSS:");
        std::string text = routine();
        const long peak = ProcStatusKb("VmHWM:");
        const long growth = before >= 0 && peak >= 0 ? peak - before : -1;
        const std::string message = std::to_string(growth) + "\n" + text;
        size_t written = 0;
        while (written < message.size()) {
            const ssize_t n = write(fds[1], message.data() + written, message.size() - written);
            if (n <= 0)
                break;
            written += static_cast<size_t>(n);
        }
        close(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    std::string received;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        received.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.Finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    outcome.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    outcome.MemoryCapHit = WIFEXITED(status) && WEXITSTATUS(status) == kMemoryCapExit;
    const size_t eol = received.find('\n');
    if (outcome.Finished && eol != std::string::npos) {
        outcome.PeakGrowthKb = std::stol(received.substr(0, eol));
        outcome.Text = received.substr(eol + 1);
    }
    return outcome;
}

// Runs in a child a routine that is expected to throw: the outcome's text is the message of
// its exception, or "no error".
template <class Routine>
ChildOutcome ErrorInChild(Routine routine)
{
    return RunInChild([&] {
        try {
            routine();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    });
}

// The child ended by itself with `message`, and its peak memory grew by less than 50 MB: the
// reader refused the file before sizing anything after it.
inline void ExpectSmallEnd(const ChildOutcome& outcome, const std::string& message)
{
    ASSERT_TRUE(outcome.Finished) << "signal " << outcome.Signal << ", memory cap "
                                  << outcome.MemoryCapHit;
    EXPECT_EQ(outcome.Text, message);
    ASSERT_GE(outcome.PeakGrowthKb, 0);
    EXPECT_LT(outcome.PeakGrowthKb, 50 * 1024);
}

} // namespace test_support
