// Test support: a program run that cannot hold the suite. A test of a fault under which the
// program waited for ever (an open that blocks on a pipe another user put under a file's
// name) runs it here. Whether it waits is judged by what the process does, not by the clock,
// so that a run on a loaded machine at low priority is never taken for a waiting one: the
// run and every process it started are looked at every fifth of a second, and one that sits
// in an open of a pipe (or a read or write of a named pipe) with its processor time not
// moving over several looks has waited: its group and those processes are killed and the run
// is reported as having waited, with what the process was doing. A generous bound stays as a
// safety net only: what has not ended after it is killed and reported the same way.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Spawn.h"
#include "platform/StopPoint.h"

namespace test_support {

// How a bounded run ended.
struct RBoundedRun {
    bool Started = false;
    bool Waited = false; // killed: the program waited on a pipe, or did not end within the safety net
    int ExitCode = -1;
    bool Stopped = false; // held at the stop point asked for (the run goes on with ContinueBounded)
    std::string Doing;    // for a run that waited: what its processes were doing
};

// The safety net: a run that has not ended after this long is killed, whatever it does.
inline constexpr int kSafetyNetMilliseconds = 300000;
// A process that sits in an open of a pipe this many looks in a row (a fifth of a second
// apart), its processor time still, is waiting.
inline constexpr int kLooksOfAWait = 8;
// The run's processes are sought anew every this many looks.
inline constexpr int kLooksBetweenSearches = 5;

namespace bounded_detail {

// One look at a process: its state, processor time, the call it sits in and whether that is
// an open of a pipe (or a read or write of a named pipe).
struct RLook {
    char State = '?';
    long long CpuTicks = -1;
    std::string Name;
    std::string Call; // /proc/<pid>/syscall
    std::string Wchan;
    bool OnAPipe = false;
    std::string What; // the pipe's name
};

inline std::string FirstLine(const std::string& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

inline bool IsPipe(const std::string& name)
{
    struct stat info {};
    return !name.empty() && stat(name.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// The text at `address` of process `pid` (a name given to a call), read through its memory.
inline std::string TextAt(pid_t pid, unsigned long long address)
{
    const int fd = open(("/proc/" + std::to_string(pid) + "/mem").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    char buffer[4096];
    const ssize_t got = pread(fd, buffer, sizeof buffer - 1, static_cast<off_t>(address));
    close(fd);
    if (got <= 0) {
        return {};
    }
    buffer[got] = '\0';
    return buffer;
}

inline RLook LookAt(pid_t pid)
{
    RLook look;
    const std::string proc = "/proc/" + std::to_string(pid) + "/";
    const std::string stat = FirstLine(proc + "stat");
    const std::size_t close = stat.rfind(')');
    const std::size_t open = stat.find('(');
    if (close == std::string::npos || open == std::string::npos) {
        return look;
    }
    look.Name = stat.substr(open + 1, close - open - 1);
    std::istringstream fields(stat.substr(close + 2));
    std::vector<std::string> field;
    for (std::string word; fields >> word;) {
        field.push_back(word);
    }
    if (field.size() > 12) {
        look.State = field[0].empty() ? '?' : field[0][0];
        look.CpuTicks = std::atoll(field[11].c_str()) + std::atoll(field[12].c_str());
    }
    look.Call = FirstLine(proc + "syscall");
    look.Wchan = FirstLine(proc + "wchan");
    std::istringstream call(look.Call);
    long number = -1;
    unsigned long long args[6] = {};
    call >> number;
    for (unsigned long long& arg : args) {
        call >> std::hex >> arg;
    }
    if (!call) {
        // Running, or the call cannot be seen: the kernel's wait channel of a pipe's open.
        look.OnAPipe = look.Wchan == "wait_for_partner" || look.Wchan == "fifo_open";
        look.What = look.Wchan;
        return look;
    }
    const auto named = [&](unsigned long long folderFd, unsigned long long address) {
        std::string name = TextAt(pid, address);
        if (!name.empty() && name[0] != '/') {
            const std::string folder = static_cast<int>(folderFd) == AT_FDCWD
                                           ? proc + "cwd"
                                           : proc + "fd/" + std::to_string(static_cast<int>(folderFd));
            name = folder + "/" + name;
        }
        return name;
    };
    std::string name;
#ifdef SYS_open
    if (number == SYS_open) {
        name = named(static_cast<unsigned long long>(AT_FDCWD), args[0]);
    }
#endif
    if (number == SYS_openat
#ifdef SYS_openat2
        || number == SYS_openat2
#endif
    ) {
        name = named(args[0], args[1]);
    }
    if (number == SYS_read || number == SYS_write || number == SYS_readv || number == SYS_writev) {
        // A named pipe's descriptor names its path; an anonymous pipe between the run's own
        // processes ("pipe:[...]") is a wait for one of them, judged by its own look.
        char target[4096];
        const std::string fd = proc + "fd/" + std::to_string(static_cast<int>(args[0]));
        const ssize_t length = readlink(fd.c_str(), target, sizeof target - 1);
        if (length > 0 && target[0] == '/') {
            target[length] = '\0';
            name = fd;
            look.What = target;
        }
    }
    look.OnAPipe = IsPipe(name);
    if (look.What.empty()) {
        look.What = name;
    }
    return look;
}

// The run's processes: `pid`, the members of its process group and every descendant.
inline std::vector<pid_t> ProcessesOf(pid_t pid)
{
    std::map<pid_t, std::vector<pid_t>> children;
    std::vector<pid_t> found{pid};
    if (DIR* proc = opendir("/proc")) {
        while (const dirent* entry = readdir(proc)) {
            const pid_t other = static_cast<pid_t>(std::atoi(entry->d_name));
            if (other <= 0 || other == pid) {
                continue;
            }
            const std::string stat = FirstLine("/proc/" + std::to_string(other) + "/stat");
            const std::size_t close = stat.rfind(')');
            if (close == std::string::npos) {
                continue;
            }
            std::istringstream fields(stat.substr(close + 2));
            std::string state;
            pid_t parent = 0;
            pid_t group = 0;
            fields >> state >> parent >> group;
            children[parent].push_back(other);
            if (group == pid) {
                found.push_back(other);
            }
        }
        closedir(proc);
    }
    std::set<pid_t> all(found.begin(), found.end());
    for (std::size_t i = 0; i < found.size(); ++i) {
        for (const pid_t child : children[found[i]]) {
            if (all.insert(child).second) {
                found.push_back(child);
            }
        }
    }
    return found;
}

inline std::string Describe(pid_t pid, const RLook& look)
{
    return "process " + std::to_string(pid) + " (" + look.Name + ") state " + look.State + ", in call [" + look.Call +
           "], wait channel " + look.Wchan + (look.What.empty() ? "" : ", on " + look.What) + "\n";
}

inline void KillAll(pid_t pid, const std::vector<pid_t>& processes)
{
    kill(-pid, SIGKILL);
    for (const pid_t process : processes) {
        kill(process, SIGKILL);
    }
}

} // namespace bounded_detail

// Watches the child `pid` (the leader of its own process group) until it ends, or, with
// `untilStopped`, until it stops itself at a stop point (Stopped; it is not reaped then). A run
// one of whose processes waits on a pipe (above), or that outlasts the safety net, is killed
// and reported as having waited.
inline RBoundedRun WatchBounded(pid_t pid, bool untilStopped = false, int safetyNetMilliseconds = kSafetyNetMilliseconds)
{
    namespace detail = bounded_detail;
    RBoundedRun run;
    run.Started = true;
    const auto start = std::chrono::steady_clock::now();
    std::map<pid_t, std::pair<detail::RLook, int>> still; // a pipe's waiter and how many looks it sat
    std::vector<pid_t> processes;
    int lookCount = 0;
    const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    for (;;) {
        int status = 0;
        const pid_t got = waitpid(pid, &status, WNOHANG | (untilStopped ? WUNTRACED : 0));
        if (got == pid) {
            if (WIFSTOPPED(status)) {
                run.Stopped = true;
            } else {
                run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            break;
        }
        if (got < 0 && errno != EINTR) {
            break;
        }
        // The run's processes are sought among all of the machine's once a second, and between
        // those looks the ones found are looked at again: a process that waits sits for many
        // looks, and a search every fifth of a second would cost more than the run itself.
        if (lookCount++ % kLooksBetweenSearches == 0) {
            processes = detail::ProcessesOf(pid);
        }
        std::string doing;
        bool waited = false;
        for (const pid_t process : processes) {
            const detail::RLook look = detail::LookAt(process);
            auto seen = still.find(process);
            const bool same = seen != still.end() && seen->second.first.CpuTicks == look.CpuTicks &&
                              seen->second.first.Call == look.Call;
            if (look.OnAPipe && look.State != 'R' && look.State != 'T') {
                const int looks = same ? seen->second.second + 1 : 1;
                still[process] = {look, looks};
                waited = waited || looks >= kLooksOfAWait;
            } else {
                still.erase(process);
            }
            doing += detail::Describe(process, look);
        }
        const bool outlasted = std::chrono::steady_clock::now() - start > std::chrono::milliseconds(safetyNetMilliseconds);
        if (waited || outlasted) {
            run.Waited = true;
            run.Doing = (waited ? std::string("waited on a pipe:\n") : "did not end within the safety net:\n") + doing;
            std::fprintf(stderr, "bounded run %d %s", static_cast<int>(pid), run.Doing.c_str());
            detail::KillAll(pid, detail::ProcessesOf(pid));
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (pidFd >= 0) {
            pollfd ended{pidFd, POLLIN, 0};
            poll(&ended, 1, 200);
        } else {
            usleep(200000);
        }
    }
    if (pidFd >= 0) {
        close(pidFd);
    }
    return run;
}

// The pipe on which the test lets a program held at a stop point go on (the release of
// platform/StopPoint.h): the program goes on only once the test's byte is there. On a machine
// that gives out process ids fast, another process may still send a continue signal to an id
// that has since become the held program's; the program then stops again, and the test finds
// it held whenever it looks, instead of a run that went on before the test acted.
class CStopRelease {
public:
    CStopRelease()
    {
        if (pipe2(mEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
            mEnds[0] = mEnds[1] = -1;
        }
    }
    ~CStopRelease()
    {
        for (const int end : mEnds) {
            if (end >= 0) {
                close(end);
            }
        }
    }
    CStopRelease(const CStopRelease&) = delete;
    CStopRelease& operator=(const CStopRelease&) = delete;

    // The name under which the held program opens the pipe, through this process; empty
    // without a pipe (the continue signal alone releases then).
    std::string Name() const
    {
        return mEnds[0] < 0 ? std::string() : "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(mEnds[0]);
    }
    // The environment entry that names the pipe to the held program ("NAME=value").
    std::string Entry() const { return std::string(platform::kStopReleaseVariable) + "=" + Name(); }
    // True when the byte of a release is there (taken), or there is no pipe: for a process of
    // the test's own that holds itself (RunRoutineBounded).
    bool Taken() const
    {
        char byte = 0;
        return mEnds[0] < 0 || read(mEnds[0], &byte, 1) == 1;
    }
    // Lets the held child `pid` go on.
    void Release(pid_t pid) const
    {
        const char byte = 'x';
        if (mEnds[1] >= 0 && write(mEnds[1], &byte, 1) != 1) {
            std::fprintf(stderr, "the release of the held process %d could not be written\n", static_cast<int>(pid));
        }
        kill(pid, SIGCONT);
    }

private:
    int mEnds[2] = {-1, -1};
};

// Lets the child `pid`, held at a stop point, go on (with the release of `release`, where the
// child waits for one), and watches it to its end.
inline RBoundedRun ContinueBounded(pid_t pid, const CStopRelease* release = nullptr)
{
    if (release != nullptr) {
        release->Release(pid);
    } else {
        kill(pid, SIGCONT);
    }
    return WatchBounded(pid);
}

// Waits for the child `pid` (the leader of its own process group) to end, judged as above.
inline RBoundedRun WaitBounded(pid_t pid, int safetyNetMilliseconds = kSafetyNetMilliseconds)
{
    return WatchBounded(pid, false, safetyNetMilliseconds);
}

// The stop point at which a held run is held before it begins: the run's process is there
// (its id known) and has done nothing yet.
inline constexpr const char* kHeldAtStart = "";

// Runs `routine` (a callable returning an int from 0 to 125) in a forked child of its own
// process group, judged as above: for a routine of the test's own process that could wait.
// With `point`, the child is held there (kHeldAtStart: before the routine) and `act(pid)` is
// called while it is held; Stopped tells whether it stopped there. The child ends with
// _exit, so no teardown of the test's state runs twice.
template <class Routine>
RBoundedRun RunRoutineBounded(Routine routine, const char* point = nullptr,
                              const std::function<void(pid_t)>& act = nullptr)
{
    const CStopRelease release;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        return {};
    }
    if (pid == 0) {
        setpgid(0, 0);
        if (point != nullptr && *point == '\0') {
            do {
                raise(SIGSTOP);
            } while (!release.Taken());
        } else if (point != nullptr) {
            setenv(platform::kStopAtVariable, point, 1);
            setenv(platform::kStopReleaseVariable, release.Name().c_str(), 1);
        }
        _exit(routine());
    }
    setpgid(pid, pid);
    if (point == nullptr) {
        return WaitBounded(pid);
    }
    const RBoundedRun held = WatchBounded(pid, true);
    if (!held.Stopped) {
        return held;
    }
    if (act) {
        act(pid);
    }
    RBoundedRun ended = ContinueBounded(pid, &release);
    ended.Stopped = true;
    return ended;
}

// Runs `argv` with `options` (in a process group of its own) and waits for its end, judged as
// above. With `point`, the program is held there (kHeldAtStart: before it begins, its process
// id already its own) and `act(pid)` is called while it is held; Stopped tells whether it
// stopped there.
inline RBoundedRun RunBounded(std::vector<std::string> argv, platform::SpawnOptions options,
                              const char* point = nullptr, const std::function<void(pid_t)>& act = nullptr)
{
    options.newProcessGroup = true;
    const CStopRelease release;
    if (point != nullptr && *point == '\0') {
        // A shell that stops itself until it is released and then becomes the program: the
        // same process.
        argv.insert(argv.begin(), {"/bin/sh", "-c",
                                   "kill -STOP $$; until [ -n \"$(dd if='" + release.Name() +
                                       "' iflag=nonblock bs=1 count=1 2>/dev/null)\" ]; do kill -STOP $$; done; "
                                       "exec \"$@\"",
                                   "sh"});
    } else if (point != nullptr) {
        options.environment.push_back(std::string(platform::kStopAtVariable) + "=" + point);
        options.environment.push_back(release.Entry());
    }
    int error = 0;
    const pid_t pid = platform::Spawn(argv, options, error);
    if (pid < 0) {
        return {};
    }
    if (point == nullptr) {
        return WaitBounded(pid);
    }
    const RBoundedRun held = WatchBounded(pid, true);
    if (!held.Stopped) {
        return held;
    }
    if (act) {
        act(pid);
    }
    RBoundedRun ended = ContinueBounded(pid, &release);
    ended.Stopped = true;
    return ended;
}

} // namespace test_support
