// The size bound of text grid files (see GridCapacity.h).

#include "terrain/GridCapacity.h"

#include <sys/stat.h>

#include <limits>

#include "platform/CodePage.h"
#include "platform/Paths.h"

// Bounds the count of values in a regular file by its size alone, without reading it.
int64_t MostValuesIn(const std::string& fileName)
{
    struct stat status {};
    const std::string name = platform::Cp1252ToUtf8(platform::FindInputFile(fileName));
    if (::stat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::numeric_limits<int64_t>::max();
    // The added one makes the halving round up: the 5 bytes of "1 2 3" give (5 + 1) / 2 = 3.
    return (static_cast<int64_t>(status.st_size) + 1) / 2;
}

int64_t MostValuesIn(int fd)
{
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return std::numeric_limits<int64_t>::max();
    return (static_cast<int64_t>(status.st_size) + 1) / 2;
}
