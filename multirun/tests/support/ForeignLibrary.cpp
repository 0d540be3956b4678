// Test support: a library that another user of a shared project puts where a kernel's
// ballistics library lies. It does nothing but leave a mark when a program loads it: the
// file its loader's environment names (QUARVEL_TEST_FOREIGN_MARK) gets a line, so a test
// sees whether a program ran this user's code. Built without the sanitizers, as any
// library from elsewhere.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

__attribute__((constructor)) void LeaveMark()
{
    const char* mark = std::getenv("QUARVEL_TEST_FOREIGN_MARK");
    if (mark == nullptr || *mark == '\0') {
        return;
    }
    const int fd = open(mark, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
        const char line[] = "the other user's library was loaded\n";
        [[maybe_unused]] const ssize_t written = write(fd, line, std::strlen(line));
        close(fd);
    }
}

} // namespace
