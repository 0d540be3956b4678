// What /proc/<pid>/stat tells of a process: its state letter, session and start time.
#pragma once

namespace platform {

struct ProcessStat {
    char state = '?';                // 'R', 'S', ... ; 'Z' and 'X' for a process that has ended
    long session = 0;                // the session id
    unsigned long long startTime = 0; // clock ticks after boot: with the id, names the process
};

// Reads /proc/<pid>/stat into `stat`. False when the process is gone or the file holds
// fewer fields than the start time. Allocates nothing (the kernel's watching thread calls
// it while the memory is being counted).
bool ReadProcessStat(long pid, ProcessStat& stat);

} // namespace platform
