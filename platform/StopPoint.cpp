// A test's named stop point in a program.
#include "platform/StopPoint.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace platform {

void StopAtPointForTests(const char* point)
{
    static std::atomic<bool> stopped{false};
    const char* wanted = std::getenv(kStopAtVariable);
    if (wanted == nullptr || std::strcmp(wanted, point) != 0 || stopped.exchange(true)) {
        return;
    }
    // The whole process stops, every thread with it; SIGCONT from the test lets it go on.
    std::raise(SIGSTOP);
}

} // namespace platform
