// Test support: runs a program as a process under a limit: files that may not grow beyond a
// size, so that a write past it fails as on a full disk; or memory and threads that run out.
// A /bin/sh in between sets the limit (for files "ulimit -f", in blocks of 512 bytes, and
// SIGXFSZ ignored, so that the write fails with EFBIG instead of ending the program). The
// console comes through a pipe: a console file would be cut too.
#pragma once

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/Spawn.h"

namespace test_support {

// For its life, files this process writes may not grow past `bytes`, as on a full disk: a
// write past it fails with EFBIG (SIGXFSZ ignored) instead of ending the process.
class FileSizeLimitGuard {
public:
    explicit FileSizeLimitGuard(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &mBefore);
        mSignal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{bytes, mBefore.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimitGuard()
    {
        setrlimit(RLIMIT_FSIZE, &mBefore);
        std::signal(SIGXFSZ, mSignal);
    }
    FileSizeLimitGuard(const FileSizeLimitGuard&) = delete;
    FileSizeLimitGuard& operator=(const FileSizeLimitGuard&) = delete;

private:
    rlimit mBefore {};
    void (*mSignal)(int) = SIG_DFL;
};

struct LimitedRun {
    int ExitCode = -1; // -1: not started
    std::string Console;
};

// Runs argv through "/bin/sh -c" with `setup` (shell commands that end in "&&") before the
// program, with the `environment` entries ("NAME=value") set; the console through a pipe.
inline LimitedRun RunLimited(const std::vector<std::string>& argv, const std::string& workingFolder,
                             const std::string& setup, const std::vector<std::string>& environment = {})
{
    LimitedRun run;
    int fds[2];
    if (pipe(fds) != 0) {
        return run;
    }
    std::vector<std::string> shell = {"/bin/sh", "-c", setup + " exec \"$0\" \"$@\""};
    shell.insert(shell.end(), argv.begin(), argv.end());
    platform::SpawnOptions options;
    options.workingFolder = workingFolder;
    options.outputFd = fds[1];
    options.environment = environment;
    int error = 0;
    const pid_t child = platform::Spawn(shell, options, error);
    close(fds[1]);
    char buffer[4096];
    for (ssize_t n = read(fds[0], buffer, sizeof buffer); n != 0; n = read(fds[0], buffer, sizeof buffer)) {
        if (n > 0) {
            run.Console.append(buffer, static_cast<size_t>(n));
        } else if (errno != EINTR) {
            break;
        }
    }
    close(fds[0]);
    if (child > 0) {
        run.ExitCode = platform::WaitForChild(child).exitCode;
    }
    return run;
}

inline LimitedRun RunWithFileSizeLimit(const std::vector<std::string>& argv, const std::string& workingFolder,
                                       uintmax_t blocks)
{
    return RunLimited(argv, workingFolder, "ulimit -f " + std::to_string(blocks) + " && trap '' XFSZ &&");
}

// Runs argv as a program that runs out of resources as under a small address-space limit
// ("ulimit -v"), which a program built with AddressSanitizer cannot run under:
// - `heapKilobytes` (0: none): the counting operator new of the console programs refuses
//   every block past that many live kilobytes (QUARVEL_HEAP_LIMIT_KB), so the program meets
//   std::bad_alloc where the system would refuse it memory;
// - `threadsFail`: the stack size a new thread gets is that of "ulimit -s", here far beyond
//   any memory, so that the system cannot start a thread (pthread_create fails with EAGAIN),
//   as it cannot under a small address-space limit. The main thread runs on as before.
inline LimitedRun RunOutOfResources(const std::vector<std::string>& argv, const std::string& workingFolder,
                                    uintmax_t heapKilobytes, bool threadsFail)
{
    std::vector<std::string> environment;
    if (heapKilobytes > 0) {
        environment.push_back("QUARVEL_HEAP_LIMIT_KB=" + std::to_string(heapKilobytes));
    }
    return RunLimited(argv, workingFolder, threadsFail ? "ulimit -s 1000000000 &&" : "", environment);
}

} // namespace test_support
