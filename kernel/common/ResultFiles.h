// The result files of one writer (a combination, a merge): each is written under its
// temporary name in its own folder and renamed over its name only when the writer
// commits, so that a run that stops or fails midway leaves no partial file under a
// result's name. Names are Windows-1252 text. Thread-safe.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

class CResultFiles {
public:
    CResultFiles() = default;
    // Removes the temporaries not committed (a writer that failed).
    ~CResultFiles();
    CResultFiles(const CResultFiles&) = delete;
    CResultFiles& operator=(const CResultFiles&) = delete;

    // The name under which `target` is written until Commit; the same for every call. An
    // empty target (no such file in this run) stays empty.
    std::string Staged(const std::string& target);
    // Renames every staged file over its target, in the order they were first staged.
    // EInOutError msgWriteErr + the target and the cause when a rename fails (that temporary and those
    // not yet renamed are removed). Staged names that were never written are skipped.
    void Commit();
    // Removes every temporary not yet committed.
    void Discard();

private:
    std::mutex mMutex;
    std::vector<std::pair<std::string, std::string>> mFiles; // target, temporary
};
