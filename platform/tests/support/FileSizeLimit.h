// Test support: runs a program as a process whose files may not grow beyond a limit, so that
// a write past it fails as on a full disk. A /bin/sh in between sets the limit ("ulimit -f",
// in blocks of 512 bytes) and ignores SIGXFSZ, so that the write fails with EFBIG instead of
// ending the program. The console comes through a pipe: a console file would be cut too.
#pragma once

#include <cerrno>
#include <cstdint>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/Spawn.h"

namespace test_support {

struct LimitedRun {
    int ExitCode = -1; // -1: not started
    std::string Console;
};

inline LimitedRun RunWithFileSizeLimit(const std::vector<std::string>& argv, const std::string& workingFolder,
                                       uintmax_t blocks)
{
    LimitedRun run;
    int fds[2];
    if (pipe(fds) != 0) {
        return run;
    }
    std::vector<std::string> shell = {"/bin/sh", "-c",
                                      "ulimit -f " + std::to_string(blocks) + " && trap '' XFSZ && exec \"$0\" \"$@\""};
    shell.insert(shell.end(), argv.begin(), argv.end());
    platform::SpawnOptions options;
    options.workingFolder = workingFolder;
    options.outputFd = fds[1];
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

} // namespace test_support
