// A program started by a driver ends when that driver ends, however it ends (SIGKILL too).
// The multi-run driver starts its kernels through a generated shell script, so they are its
// grandchildren: the parent-death signal (PR_SET_PDEATHSIG) would watch the short-lived
// shell, and a process group dies only by a signal someone sends it, which a killed driver
// never does. So the driver names itself in the environment it hands down (process id and
// start time, which tells it apart from a later process that got the same id), and the
// kernel, when it finds that name, watches the driver through a process descriptor
// (pidfd_open + poll) in a small thread and ends itself once the driver is gone. A kernel
// started on its own finds no name and is not affected.
#pragma once

#include <string>
#include <thread>

#include <sys/types.h>

namespace platform {

// The environment variable through which a driver names itself to what it starts.
inline constexpr const char* kDriverVariable = "QUARVEL_DRIVER";

// The environment variable through which a driver, or any program that starts another from
// a descriptor it holds ("/proc/self/fd/<n>", which the system would show as the number),
// tells it the name to show: a bare name or the path it was started as.
inline constexpr const char* kProgramNameVariable = "QUARVEL_PROGRAM_NAME";

// Where kProgramNameVariable names this program: takes that name as the one the system
// shows for the process (its last component as the command name, as ps and top show it, and
// the whole as its first argument in its command line). Call at the start of main, after the arguments were copied (argv's
// strings are rewritten), while no other thread runs.
void TakeProgramNameFromDriver(int argc, char** argv);

// "<process id>:<start time>" of this process (the start time in clock ticks after boot,
// as /proc/<pid>/stat gives it); empty when the system does not tell.
std::string OwnProcessIdentity();

// Sets kDriverVariable to this process's identity, so that every program it starts from
// now on watches it. Call before starting children, while no other thread runs.
// False when the identity is unknown (then nothing is set).
bool NameThisProcessAsDriver();

// A process group whose processes end when this process ends, however it ends (SIGKILL
// too), also those that cannot watch it yet: a program still being loaded (which takes
// seconds on a busy machine before its own CDriverWatch runs), a script between two of its
// commands. The group's first member is a shell that reads from a connection whose other
// end only this process holds: when it ends without the line Release writes, this process
// is gone, and the shell sends the whole group SIGTERM. The group's id stays this run's for
// as long as the object holds that shell (it is reaped only by Release or End).
class CBoundGroup {
public:
    CBoundGroup() = default;
    // Ends what is left of the group (End).
    ~CBoundGroup();
    CBoundGroup(const CBoundGroup&) = delete;
    CBoundGroup& operator=(const CBoundGroup&) = delete;

    // Starts the group; false with the system's error number (then nothing runs).
    bool Start(int& error);
    // The group's id, for SpawnOptions::processGroup; 0 when not started or no longer held.
    pid_t Group() const { return mGuard; }
    // Lets the group's processes go on by themselves: its first member ends without a signal
    // and is reaped.
    void Release();
    // Sends every process of the group SIGTERM and reaps the first member.
    void End();

private:
    pid_t mGuard = 0;
    int mWriteEnd = -1;
};

// Watches the driver named in the environment for the object's life. When the driver is
// gone, `onGone` runs on the watching thread (in the constructor when it already was); the default
// ends this process with SIGTERM, as the driver's kill script would. Without a driver
// named in the environment nothing is watched.
class CDriverWatch {
public:
    using Action = void (*)();
    explicit CDriverWatch(Action onGone = nullptr);
    ~CDriverWatch();
    CDriverWatch(const CDriverWatch&) = delete;
    CDriverWatch& operator=(const CDriverWatch&) = delete;

    // True while a driver is being watched.
    bool Watching() const { return mThread.joinable(); }

private:
    void Watch(int pid, unsigned long long startTime, int pidFd);

    Action mOnGone;
    int mStopFd = -1;
    std::thread mThread;
};

} // namespace platform
