// Whether a process holds the flock of a file, read from /proc/locks: a test can wait for a
// program to hold its lock without taking the lock itself (which would refuse the program).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <fstream>
#include <sstream>
#include <string>

namespace test_support {

// True when /proc/locks lists a flock of `pid` on the file `file` names now.
inline bool HoldsFlock(pid_t pid, const std::string& file)
{
    struct stat named {};
    if (stat(file.c_str(), &named) != 0) {
        return false;
    }
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        // "1: FLOCK  ADVISORY  WRITE 21159 fe:00:10953410 0 EOF"
        std::istringstream fields(line);
        std::string number, kind, advisory, mode, owner, device;
        fields >> number >> kind >> advisory >> mode >> owner >> device;
        const std::size_t colon = device.rfind(':');
        if (kind == "FLOCK" && owner == std::to_string(pid) && colon != std::string::npos &&
            device.substr(colon + 1) == std::to_string(named.st_ino)) {
            return true;
        }
    }
    return false;
}

} // namespace test_support
