// Whose lock holds a folder, in the refusal's words.
#include "kernel/common/LockRefusal.h"

#include "catalogues/Language.h"
#include "catalogues/LanguageTesk.h"
#include "platform/FileLock.h"
#include "platform/SharedFiles.h"

std::string LockOwnerText(const platform::CFileLock& lock, const std::string& lockFile)
{
    const std::optional<uid_t> owner = lock.LockOwner();
    if (!owner) {
        return {};
    }
    return " " + Format(msg4309h, {platform::OwnerName(*owner), lockFile});
}
