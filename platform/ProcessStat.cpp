// The whole file is read at once into a buffer on the stack, not one line: the name field
// is the program's file name, which may hold blanks, parentheses and line ends, so the
// fields are counted from its last ")".
#include "platform/ProcessStat.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool ReadProcessStat(long pid, ProcessStat& stat)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false; // ended meanwhile
    }
    char line[1024];
    ssize_t length = 0;
    do {
        length = read(fd, line, sizeof line - 1);
    } while (length < 0 && errno == EINTR);
    close(fd);
    if (length <= 0) {
        return false;
    }
    line[length] = '\0';
    const char* field = std::strrchr(line, ')');
    if (field == nullptr) {
        return false;
    }
    // "pid (name) state ppid pgrp session ...": field 3 is the state, field 6 the session,
    // field 22 the start time.
    ProcessStat fields;
    for (int number = 3; number <= 22; ++number) {
        while (*field != '\0' && *field != ' ') {
            ++field;
        }
        while (*field == ' ') {
            ++field;
        }
        if (*field == '\0') {
            return false;
        }
        char* end = nullptr;
        if (number == 3) {
            fields.state = *field;
        } else if (number == 6) {
            fields.session = std::strtol(field, &end, 10);
            if (end == field) {
                return false;
            }
        } else if (number == 22) {
            fields.startTime = std::strtoull(field, &end, 10);
            if (end == field) {
                return false;
            }
        }
    }
    stat = fields;
    return true;
}

} // namespace platform
