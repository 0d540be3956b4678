// Test-only library, preloaded into the programs under test: every flock fails as it does
// on a file system without locks (a network folder without a lock service). The error
// number comes from QUARVEL_TEST_FLOCK_ERRNO (ENOLCK when unset or not a number).
#include <cerrno>
#include <cstdlib>

extern "C" int flock(int /*fd*/, int /*operation*/)
{
    const char* text = std::getenv("QUARVEL_TEST_FLOCK_ERRNO");
    char* end = nullptr;
    const long code = text != nullptr ? std::strtol(text, &end, 10) : 0;
    errno = code > 0 && end != text ? static_cast<int>(code) : ENOLCK;
    return -1;
}
