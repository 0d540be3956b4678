// The result files of one writer (a combination, a merge): each is written under its
// temporary name in its own folder and renamed over its name only when the writer
// commits, so that a run that stops or fails midway leaves no partial file under a
// result's name. Each temporary is made when it is first staged and kept, with the folder it
// was made in, until the commit (platform::CKeptTemporary): a result whose folder was moved
// aside or whose temporary went meanwhile fails the commit, naming it. Names are
// Windows-1252 text. Thread-safe.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/TempFiles.h"

class CResultFiles {
public:
    CResultFiles() = default;
    // Removes the temporaries not committed (a writer that failed).
    ~CResultFiles();
    CResultFiles(const CResultFiles&) = delete;
    CResultFiles& operator=(const CResultFiles&) = delete;

    // The name under which `target` is written until Commit; the same for every call. The
    // first call makes it, new and empty, under a name no one can foresee (EInOutError
    // msgWriteErr + the target and the cause when it cannot be made). An empty target (no such
    // file in this run) stays empty.
    std::string Staged(const std::string& target);
    // Renames every staged file over its target, in the order they were first staged.
    // EInOutError msgWriteErr + the target and the cause when a rename fails, or when a
    // temporary is no longer the file made in the folder it was made in
    // (platform::kTemporaryLostError): that temporary and those not yet renamed are removed.
    void Commit();
    // Removes every temporary not yet committed.
    void Discard();

private:
    std::mutex mMutex;
    std::vector<std::unique_ptr<platform::CKeptTemporary>> mFiles;
};
