// Test support: a set of files (platform::CFileSet) whose writer was killed while it put the
// set in place, as a run killed there leaves it: no member in place yet, the first one in
// place and the others not, or all in place, with the set's record beside them. The writer is
// a forked child held at the stop point and killed there; nothing is polled.
#pragma once

#include <unistd.h>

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
// set, and its new bytes) as one set in a child killed at the stop point `point` of the set's
// commit (platform/StopPoint.h: before the renames, between them, or with the records left);
// the child is reaped. True when it stopped there.
// A set is judged by what its members hold: a member given the very bytes it holds already
// would be old and new at once, and a set of such members whole wherever it is killed. So
// such a member's new bytes get a CR LF more at their end, that the set left is what a run
// that writes something new leaves.
inline bool CommitSetKilledAt(const char* point, std::vector<std::pair<std::string, std::string>> members)
{
    for (auto& [file, bytes] : members) {
        if (ReadBytes(platform::Cp1252ToUtf8(file)) == bytes) {
            bytes += "\r\n";
        }
    }
    return RunKilledAt(point, [&members] {
        platform::CFileSet set;
        for (const auto& [file, bytes] : members) {
            if (!WriteBytes(platform::Cp1252ToUtf8(set.AddFile(file)), bytes)) {
                _exit(1);
            }
        }
        set.Commit();
    });
}

// CommitSetKilledAt between the renames: the first member in place, the others not yet.
inline bool CommitSetKilledBetweenRenames(const std::vector<std::pair<std::string, std::string>>& members)
{
    return CommitSetKilledAt(platform::kStopSetBetweenRenames, members);
}

} // namespace test_support
