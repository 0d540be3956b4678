// The files a run wrote and reads again, by the device and inode they had when it wrote them.
#include "kernel/common/RunIntermediates.h"

#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <utility>

#include "platform/SharedFiles.h"

namespace {

using RIdentity = std::pair<dev_t, ino_t>;

std::mutex& Guard()
{
    static std::mutex guard;
    return guard;
}

// Callers hold Guard() for as long as they use the returned map or an iterator into it.
std::map<std::string, RIdentity>& Noted()
{
    static std::map<std::string, RIdentity> noted;
    return noted;
}

} // namespace

void NoteIntermediate(const std::string& name, int fd)
{
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return;
    }
    const std::lock_guard<std::mutex> lock(Guard());
    // A name noted twice keeps only the newer file's identity.
    Noted()[name] = {info.st_dev, info.st_ino};
}

void ForgetIntermediate(const std::string& name)
{
    const std::lock_guard<std::mutex> lock(Guard());
    // Erasing a name never noted does nothing; afterwards JudgeIntermediate accepts any file under
    // it.
    Noted().erase(name);
}

int JudgeIntermediate(const std::string& name, int fd)
{
    RIdentity noted;
    {
        const std::lock_guard<std::mutex> lock(Guard());
        const auto found = Noted().find(name);
        if (found == Noted().end()) {
            return 0;
        }
        // Copied while locked, since another thread's erase could invalidate the iterator once the
        // lock is released.
        noted = found->second;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return errno;
    }
    // Inode numbers are unique only within one device, so both must match: noted {8, 100} against
    // {9, 100} is another file.
    return RIdentity{info.st_dev, info.st_ino} == noted ? 0 : platform::kTemporaryLostError;
}

bool IsNotedIntermediate(const std::string& name)
{
    const std::lock_guard<std::mutex> lock(Guard());
    return Noted().count(name) != 0;
}
