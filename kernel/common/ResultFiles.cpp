// Result files written under temporary names and renamed when whole.
#include "kernel/common/ResultFiles.h"

#include <cerrno>

#include "base/Exceptions.h"
#include "catalogues/FileFailure.h"
#include "platform/Paths.h"
#include "platform/StopPoint.h"
#include "platform/TempFiles.h"

CResultFiles::~CResultFiles()
{
    Discard();
}

std::string CResultFiles::Staged(const std::string& target)
{
    if (target.empty()) {
        return target;
    }
    const std::lock_guard<std::mutex> guard(mMutex);
    for (const auto& [name, temporary] : mFiles) {
        if (name == target) {
            return temporary;
        }
    }
    // Under a name no one can foresee: the writer's first open makes it anew.
    mFiles.emplace_back(target, platform::UnforeseenTemporaryName(target));
    return mFiles.back().second;
}

void CResultFiles::Commit()
{
    std::vector<std::pair<std::string, std::string>> files;
    {
        const std::lock_guard<std::mutex> guard(mMutex);
        files.swap(mFiles);
    }
    if (!files.empty()) {
        platform::StopAtPointForTests(platform::kStopKernelResultsStaged);
    }
    for (size_t i = 0; i < files.size(); ++i) {
        const auto& [target, temporary] = files[i];
        if (i == 1) {
            platform::StopAtPointForTests(platform::kStopKernelFirstResultInPlace);
        }
        if (!platform::EntryExists(temporary)) {
            continue;
        }
        if (!platform::CommitFile(temporary, target)) {
            const int cause = errno;
            for (size_t j = i + 1; j < files.size(); ++j) {
                platform::DiscardFile(files[j].second);
            }
            throw EInOutError(FileFailureText(FileAction::Write, target, cause));
        }
    }
}

void CResultFiles::Discard()
{
    const std::lock_guard<std::mutex> guard(mMutex);
    for (const auto& file : mFiles) {
        platform::DiscardFile(file.second);
    }
    mFiles.clear();
}
