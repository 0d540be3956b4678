// Test support: a set of files (platform::CFileSet) whose writer was killed between the renames
// of its members, as a run killed there leaves it: the first member in place, the others not
// yet, and the set's record beside them. The writer is a forked child held at the stop point
// between the renames and killed there; nothing is polled.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/CodePage.h"
#include "platform/StopPoint.h"
#include "platform/TempFiles.h"
#include "platform/tests/support/StoppedProgram.h"
#include "platform/tests/support/TempFolder.h"

namespace test_support {

// Writes `members` (a file's name in Windows-1252, as the programs hold it, in the order of the
// set, and its new bytes) as one set in a child killed between the set's renames; the child is
// reaped. True when it stopped there.
inline bool CommitSetKilledBetweenRenames(const std::vector<std::pair<std::string, std::string>>& members)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        setenv(platform::kStopAtVariable, platform::kStopSetBetweenRenames, 1);
        platform::CFileSet set;
        for (const auto& [file, bytes] : members) {
            if (!WriteBytes(platform::Cp1252ToUtf8(set.AddFile(file)), bytes)) {
                _exit(1);
            }
        }
        set.Commit();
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
