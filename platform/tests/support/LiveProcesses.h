// Test support: whether processes a test started (and those they started) still run, read
// from /proc, and the process ids a stand-in program recorded in a file.
#pragma once

#include <sys/types.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/support/TempFolder.h"

namespace test_support {

// True while the process exists and has not ended (an ended one may wait as a zombie for a
// parent that does not reap it).
inline bool ProcessAlive(pid_t pid)
{
    // The whole file: a process's name may hold a line end. A process that ends while its
    // file is read gives empty bytes, not an exception.
    const std::string line = ReadBytes("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t name = line.rfind(')');
    return name != std::string::npos && name + 2 < line.size() && line[name + 2] != 'Z' && line[name + 2] != 'X';
}

// The process ids in a text, separated by white space.
inline std::vector<pid_t> PidsIn(const std::string& text)
{
    std::vector<pid_t> pids;
    std::istringstream in(text);
    for (long pid = 0; in >> pid;)
        pids.push_back(static_cast<pid_t>(pid));
    return pids;
}

} // namespace test_support
