// Test support: a second user beside the test's own, for what must hold between users (a
// lock that keeps every other user's run off). The tests run as root; a forked child gives
// up root for good (real, effective and saved ids, no supplementary groups) and becomes the
// user "nobody", who owns nothing and belongs to no group of the test's files.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Spawn.h"

namespace test_support {

// Whether a test may act as another user: only root may change its user.
inline bool CanActAsAnotherUser()
{
    return geteuid() == 0;
}

// Gives `root` and every folder below it the mode 0777, as a project folder that several
// users write; the folders above it must let the other user through.
inline void OpenFoldersToAllUsers(const std::string& root)
{
    namespace fs = std::filesystem;
    fs::permissions(root, fs::perms::all);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_directory() && !entry.is_symlink()) {
            fs::permissions(entry.path(), fs::perms::all);
        }
    }
}

// Runs `routine` (a callable returning an int from 0 to 125) in a forked child as the user
// "nobody"; gives back what it returned, 126 when the child could not become that user, and
// -1 when it could not run or did not end by itself. The child ends with _exit, so no
// teardown of the test's state runs twice.
template <class Routine>
int RunAsNobody(Routine routine)
{
    const passwd* nobody = getpwnam("nobody");
    const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
    const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        return -1;
    }
    if (pid == 0) {
        if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 || setresuid(uid, uid, uid) != 0) {
            _exit(126);
        }
        _exit(routine());
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// Runs the program `argv` to its end with `options`, as the test's user or as "nobody"; its
// exit code, -1 when it could not start.
inline int RunProgramAs(const std::vector<std::string>& argv, const platform::SpawnOptions& options, bool asNobody)
{
    const auto run = [&argv, &options] {
        const platform::SpawnResult result = platform::SpawnAndWait(argv, options);
        return result.started ? result.exitCode : -1;
    };
    return asNobody ? RunAsNobody(run) : run();
}

} // namespace test_support
