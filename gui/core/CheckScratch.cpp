// The save check's scratch folder and the sweep of those a killed front end left.
#include "gui/core/CheckScratch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "foundation/Log.h"
#include "platform/CodePage.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view cCheckPrefix = "quarvel-check-";

fs::path TemporaryFolder()
{
    std::error_code error;
    fs::path folder = fs::temp_directory_path(error);
    return error ? fs::path("/tmp") : folder;
}

// The process id a check folder's name carries ("quarvel-check-<pid>-XXXXXX"); 0 when the
// name is none of a check folder.
pid_t WriterOfCheckFolder(std::string_view name)
{
    if (!name.starts_with(cCheckPrefix)) {
        return 0;
    }
    name.remove_prefix(cCheckPrefix.size());
    const std::size_t dash = name.find('-');
    // mkdtemp's six characters after the dash.
    if (dash == std::string_view::npos || dash == 0 || dash > 7 || name.size() != dash + 7 || name[0] == '0') {
        return 0;
    }
    const std::string_view digits = name.substr(0, dash);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    pid_t pid = 0;
    for (const char c : digits) {
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

bool CheckerRuns(pid_t pid)
{
    return pid != getpid() && (kill(pid, 0) == 0 || errno == EPERM);
}

} // namespace

CCheckScratchFolder::CCheckScratchFolder()
{
    std::string name = (TemporaryFolder() / (std::string(cCheckPrefix) + std::to_string(getpid()) + "-XXXXXX")).string();
    if (mkdtemp(name.data()) != nullptr) { // raw file call: private scratch folder
        mPath = name;
    }
}

CCheckScratchFolder::~CCheckScratchFolder()
{
    // Removed through descriptors, link by link as links: nothing outside it is touched.
    if (!mPath.empty()) {
        ForceRemoveDir(platform::Utf8ToCp1252(mPath));
    }
}

std::string CCheckScratchFolder::Folder() const
{
    return mPath.empty() ? std::string() : platform::Utf8ToCp1252(mPath) + "/";
}

int RemoveLeftCheckFolders()
{
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(TemporaryFolder(), error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const pid_t pid = WriterOfCheckFolder(it->path().filename().string());
        struct stat info {};
        // Only a real folder of this user: lstat never follows a link.
        if (pid <= 0 || lstat(it->path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()
            || CheckerRuns(pid)) {
            continue;
        }
        ForceRemoveDir(platform::Utf8ToCp1252(it->path().string()));
        std::error_code gone;
        removed += fs::exists(fs::symlink_status(it->path(), gone)) ? 0 : 1;
    }
    return removed;
}
