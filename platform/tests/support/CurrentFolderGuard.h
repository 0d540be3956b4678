// Test support: makes a folder the current one for a scope and gives the previous current
// folder back when the scope ends, also when a failed assertion returns early or an
// exception leaves it, so that the next test in the same process starts where it expects.
// Standard library only, so that the platform's tests can use it too.
#pragma once

#include <filesystem>
#include <system_error>

namespace test_support {

class CurrentFolderGuard {
public:
    // Enters `folder`; throws std::filesystem::filesystem_error when it cannot be entered
    // (the current folder is then unchanged).
    explicit CurrentFolderGuard(const std::filesystem::path& folder) : mPrevious(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }

    // A folder that vanished meanwhile cannot be entered again: the current folder stays.
    ~CurrentFolderGuard()
    {
        std::error_code ignored;
        std::filesystem::current_path(mPrevious, ignored);
    }

    CurrentFolderGuard(const CurrentFolderGuard&) = delete;
    CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

    // The current folder before the guard.
    const std::filesystem::path& Previous() const { return mPrevious; }

private:
    std::filesystem::path mPrevious;
};

} // namespace test_support
