// Result files written under temporary names and renamed when whole.
#include "kernel/common/ResultFiles.h"

#include <cerrno>

#include "base/Exceptions.h"
#include "catalogues/FileFailure.h"
#include "platform/StopPoint.h"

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
    for (const auto& file : mFiles) {
        if (file->Target() == target) {
            return file->Name();
        }
    }
    // Made now, under a name no one can foresee; the writers open it by that name.
    auto file = std::make_unique<platform::CKeptTemporary>();
    int error = 0;
    if (!file->Make(target, error)) {
        throw EInOutError(FileFailureText(FileAction::Write, target, error));
    }
    mFiles.push_back(std::move(file));
    return mFiles.back()->Name();
}

void CResultFiles::Commit()
{
    std::vector<std::unique_ptr<platform::CKeptTemporary>> files;
    {
        const std::lock_guard<std::mutex> guard(mMutex);
        files.swap(mFiles);
    }
    if (!files.empty()) {
        platform::StopAtPointForTests(platform::kStopKernelResultsStaged);
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (i == 1) {
            platform::StopAtPointForTests(platform::kStopKernelFirstResultInPlace);
        }
        const std::string target = files[i]->Target();
        if (!files[i]->Written()) {
            // Named for a writer that the run's parameters left out: no result of it.
            files[i]->Discard();
            continue;
        }
        if (!files[i]->Commit()) {
            const int cause = errno;
            // The temporaries not yet renamed go with the objects that keep them.
            throw EInOutError(FileFailureText(FileAction::Write, target, cause));
        }
    }
}

void CResultFiles::Discard()
{
    const std::lock_guard<std::mutex> guard(mMutex);
    mFiles.clear();
}
