// posix_spawn with file actions for the standard streams and the working folder, and spawn
// attributes for the signal state and the session or process group.
#include "platform/Spawn.h"

#include "platform/DriverWatch.h"
#include "platform/ProcessStat.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>
#include <thread>

extern char** environ;

namespace platform {
namespace {

// The spawn attributes and file actions of one start, destroyed on every way out.
class SpawnSetup {
public:
    SpawnSetup()
    {
        mAttrOk = posix_spawnattr_init(&mAttr) == 0;
        mActionsOk = posix_spawn_file_actions_init(&mActions) == 0;
    }
    ~SpawnSetup()
    {
        if (mAttrOk) posix_spawnattr_destroy(&mAttr);
        if (mActionsOk) posix_spawn_file_actions_destroy(&mActions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // 0 or the errno of the first step that failed. `standardStreamsOnly`: the child gets
    // no descriptor of the caller's beyond the standard streams and options.inheritedFds.
    int Prepare(const SpawnOptions& options, bool standardStreamsOnly)
    {
        if (!mAttrOk || !mActionsOk) return ENOMEM;
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        if (options.newSession) {
            flags |= POSIX_SPAWN_SETSID;
        } else if (options.newProcessGroup || options.processGroup > 0) {
            flags |= POSIX_SPAWN_SETPGROUP;
            const pid_t group = options.newProcessGroup ? 0 : options.processGroup;
            if (int rc = posix_spawnattr_setpgroup(&mAttr, group); rc != 0) return rc;
        }
        sigset_t none;
        sigemptyset(&none);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        int rc = posix_spawnattr_setflags(&mAttr, flags);
        if (rc == 0) rc = posix_spawnattr_setsigmask(&mAttr, &none);
        if (rc == 0) rc = posix_spawnattr_setsigdefault(&mAttr, &defaults);
        if (rc == 0) {
            rc = options.inputFd >= 0 ? posix_spawn_file_actions_adddup2(&mActions, options.inputFd, STDIN_FILENO)
                                      : posix_spawn_file_actions_addopen(&mActions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        }
        if (rc == 0 && options.outputFd >= 0) {
            rc = posix_spawn_file_actions_adddup2(&mActions, options.outputFd, STDOUT_FILENO);
            if (rc == 0) rc = posix_spawn_file_actions_adddup2(&mActions, options.outputFd, STDERR_FILENO);
        }
        // The same number on both sides clears close-on-exec in the child only.
        std::vector<int> inheritedFds = options.inheritedFds;
        if (options.programFd >= 0) {
            inheritedFds.push_back(options.programFd);
        }
        for (const int fd : inheritedFds) {
            if (rc == 0 && fd >= 0) {
                rc = posix_spawn_file_actions_adddup2(&mActions, fd, fd);
            }
        }
        if (rc == 0 && standardStreamsOnly) {
            // A close of a descriptor that is not open is no failure of the start.
            const auto inherited = [&inheritedFds](int fd) {
                return std::find(inheritedFds.begin(), inheritedFds.end(), fd) != inheritedFds.end();
            };
            int kept = STDERR_FILENO;
            for (const int fd : inheritedFds) {
                kept = std::max(kept, fd);
            }
            for (int fd = STDERR_FILENO + 1; rc == 0 && fd < kept; ++fd) {
                if (!inherited(fd)) {
                    rc = posix_spawn_file_actions_addclose(&mActions, fd);
                }
            }
            if (rc == 0) rc = posix_spawn_file_actions_addclosefrom_np(&mActions, kept + 1);
        }
        if (rc == 0 && options.workingFolderFd >= 0) {
            rc = posix_spawn_file_actions_addfchdir_np(&mActions, options.workingFolderFd);
        } else if (rc == 0 && !options.workingFolder.empty()) {
            rc = posix_spawn_file_actions_addchdir_np(&mActions, options.workingFolder.c_str());
        }
        return rc;
    }

    const posix_spawnattr_t* Attr() const { return &mAttr; }
    const posix_spawn_file_actions_t* Actions() const { return &mActions; }

private:
    posix_spawnattr_t mAttr {};
    posix_spawn_file_actions_t mActions {};
    bool mAttrOk = false;
    bool mActionsOk = false;
};

std::vector<char*> ArgvPointers(const std::vector<std::string>& argv)
{
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        pointers.push_back(const_cast<char*>(arg.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

constexpr std::string_view kLibrarySearchPath = "LD_LIBRARY_PATH";

std::string_view NameOf(std::string_view entry)
{
    return entry.substr(0, entry.find('='));
}

// The search path's absolute entries, in their order, joined by ":". An empty entry or a
// relative one names a folder by the child's working folder, which may be one others write:
// the loader would take their library for one the program needs. The loader parts entries at
// ";" as at ":".
std::string AbsoluteEntries(std::string_view value)
{
    std::string kept;
    size_t start = 0;
    while (start <= value.size()) {
        const size_t end = std::min(value.find_first_of(":;", start), value.size());
        const std::string_view entry = value.substr(start, end - start);
        if (!entry.empty() && entry.front() == '/') {
            if (!kept.empty()) kept += ':';
            kept += entry;
        }
        start = end + 1;
    }
    return kept;
}

// The caller's environment changes, and for a program started from a descriptor its name
// (kProgramNameVariable) unless the caller gives one.
std::vector<std::string> EnvironmentChanges(const SpawnOptions& options, const std::string& programName)
{
    std::vector<std::string> changes = options.environment;
    const bool named = std::any_of(changes.begin(), changes.end(),
                                   [](const std::string& change) { return NameOf(change) == kProgramNameVariable; });
    if (options.programFd >= 0 && !named)
        changes.push_back(std::string(kProgramNameVariable) + "=" + programName);
    return changes;
}

// The child's environment: the caller's with the entries of `changes` set over it
// ("NAME=value") and the library search path cut to its absolute entries (dropped when none
// is left). The texts live in `storage`; the pointers end with a null.
std::vector<char*> ChildEnvironment(const std::vector<std::string>& changes, std::vector<std::string>& storage)
{
    const auto given = [&changes](std::string_view name) {
        return std::any_of(changes.begin(), changes.end(),
                           [name](const std::string& change) { return NameOf(change) == name; });
    };
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text = *entry;
        if (!given(NameOf(text)))
            storage.emplace_back(text);
    }
    storage.insert(storage.end(), changes.begin(), changes.end());
    for (auto entry = storage.begin(); entry != storage.end();) {
        if (NameOf(*entry) != kLibrarySearchPath || entry->find('=') == std::string::npos) {
            ++entry;
            continue;
        }
        const std::string kept = AbsoluteEntries(std::string_view(*entry).substr(kLibrarySearchPath.size() + 1));
        if (kept.empty()) {
            entry = storage.erase(entry);
        } else {
            *entry = std::string(kLibrarySearchPath) + "=" + kept;
            ++entry;
        }
    }
    std::vector<char*> pointers;
    pointers.reserve(storage.size() + 1);
    for (std::string& text : storage)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The name the system starts: the file open as the program's descriptor, held by the child
// under the same number, or the program's own name.
std::string StartedFile(const std::vector<std::string>& argv, const SpawnOptions& options)
{
    return options.programFd >= 0 ? "/proc/self/fd/" + std::to_string(options.programFd) : argv.front();
}

// The shell in between of a detached start: "$0" is the program and "$@" its arguments.
// A program that cannot be found ends the shell with 127 before anything is started.
constexpr const char* kDetachScript = "command -v \"$0\" >/dev/null 2>&1 || exit 127; \"$0\" \"$@\" &";

// Spawn; with `standardStreamsOnly` the child holds no other descriptor of the caller's.
pid_t SpawnChild(const std::vector<std::string>& argv, const SpawnOptions& options, bool standardStreamsOnly,
                 int& error)
{
    error = 0;
    if (argv.empty() || argv.front().empty()) {
        error = EINVAL;
        return -1;
    }
    SpawnSetup setup;
    if (int rc = setup.Prepare(options, standardStreamsOnly); rc != 0) {
        error = rc;
        return -1;
    }
    const std::vector<char*> pointers = ArgvPointers(argv);
    std::vector<std::string> environmentTexts;
    const std::vector<char*> environmentPointers = ChildEnvironment(EnvironmentChanges(options, argv.front()), environmentTexts);
    char* const* envp = environmentPointers.data();
    const std::string program = StartedFile(argv, options);
    pid_t pid = -1;
    const int rc = program.find('/') != std::string::npos
        ? posix_spawn(&pid, program.c_str(), setup.Actions(), setup.Attr(), pointers.data(), envp)
        : posix_spawnp(&pid, program.c_str(), setup.Actions(), setup.Attr(), pointers.data(), envp);
    if (rc != 0) {
        error = rc;
        return -1;
    }
    return pid;
}

} // namespace

pid_t Spawn(const std::vector<std::string>& argv, const SpawnOptions& options, int& error)
{
    return SpawnChild(argv, options, false, error);
}

namespace {

// waitpid with the given options, retried after signals; 0 when the child still runs.
pid_t WaitPid(pid_t pid, int options, SpawnResult& result)
{
    int status = 0;
    pid_t ended = -1;
    do {
        ended = waitpid(pid, &status, options);
    } while (ended < 0 && errno == EINTR);
    if (ended < 0) {
        result.error = errno;
        return ended;
    }
    if (ended == 0)
        return 0;
    result.started = true;
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
        result.exitCode = 128 + result.signal;
    }
    return ended;
}

} // namespace

SpawnResult WaitForChild(pid_t pid)
{
    SpawnResult result;
    WaitPid(pid, 0, result);
    return result;
}

bool TryWaitForChild(pid_t pid, SpawnResult& result)
{
    result = SpawnResult{};
    return WaitPid(pid, WNOHANG, result) != 0;
}

namespace {

// The processes of session `session` that have not ended, as /proc lists them now (ended
// ones wait there as zombies for their parent and take no signal any more).
std::vector<pid_t> LiveSessionMembers(pid_t session)
{
    std::vector<pid_t> members;
    DIR* proc = opendir("/proc");
    if (proc == nullptr)
        return members;
    while (const dirent* entry = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        ProcessStat stat;
        if (!ReadProcessStat(pid, stat))
            continue; // ended meanwhile
        if (stat.session == session && stat.state != 'Z' && stat.state != 'X')
            members.push_back(static_cast<pid_t>(pid));
    }
    closedir(proc);
    return members;
}

void SignalSession(pid_t leader, int signal)
{
    kill(-leader, signal);
    for (const pid_t member : LiveSessionMembers(leader))
        kill(member, signal);
}

} // namespace

void EndSession(pid_t leader, std::chrono::milliseconds grace)
{
    // Never the caller's own session (a leader that is not a child of a new session).
    if (leader <= 0 || getsid(0) == leader)
        return;
    constexpr auto kStep = std::chrono::milliseconds(10);
    SignalSession(leader, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (!LiveSessionMembers(leader).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kStep);
    // A process may still start another in between: the round repeats until none is left
    // (bounded, a process that cannot end is left to the system).
    for (int round = 0; round < 200 && !LiveSessionMembers(leader).empty(); ++round) {
        SignalSession(leader, SIGKILL);
        std::this_thread::sleep_for(kStep);
    }
}

SpawnResult SpawnAndWait(const std::vector<std::string>& argv, const SpawnOptions& options)
{
    int error = 0;
    const pid_t pid = Spawn(argv, options, error);
    if (pid < 0) {
        SpawnResult result;
        result.error = error;
        return result;
    }
    return WaitForChild(pid);
}

bool SpawnDetached(const std::vector<std::string>& argv, const SpawnOptions& options, int& error)
{
    error = 0;
    if (argv.empty() || argv.front().empty()) {
        error = EINVAL;
        return false;
    }
    std::vector<std::string> shellArgv = {"/bin/sh", "-c", kDetachScript, StartedFile(argv, options)};
    shellArgv.insert(shellArgv.end(), argv.begin() + 1, argv.end());
    // The shell itself is started by its name; only what it starts is the program, whose
    // name it is given (kProgramNameVariable) when it runs from a descriptor.
    SpawnOptions shellOptions = options;
    if (options.programFd >= 0) {
        shellOptions.environment = EnvironmentChanges(options, argv.front());
        shellOptions.inheritedFds.push_back(options.programFd);
        shellOptions.programFd = -1;
    }
    // The program outlives the caller: it must not hold what the caller holds through
    // descriptors (the multi-run driver's task lock, a front end's pipes).
    const pid_t pid = SpawnChild(shellArgv, shellOptions, true, error);
    if (pid < 0) {
        return false;
    }
    const SpawnResult shell = WaitForChild(pid);
    if (!shell.started) {
        error = shell.error;
        return false;
    }
    if (shell.exitCode != 0) {
        error = ENOENT;
        return false;
    }
    return true;
}

} // namespace platform
