// The one way every program of the system starts another program: posix_spawn with an
// argument vector (never a command string for a shell to split), standard input from
// /dev/null, optionally in another working folder. Texts here are the system's bytes
// (UTF-8): callers convert their Windows-1252 names first (platform::Cp1252ToUtf8).
// Every child gets the caller's environment with its library search path made safe: a
// profile's empty or relative entry there (LD_LIBRARY_PATH=":/opt/lib") would make the
// loader look in the child's working folder, which others may write.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace platform {

struct SpawnOptions {
    // Working folder of the child; empty: the caller's current folder.
    std::string workingFolder;
    // The working folder as a descriptor the caller holds (O_PATH is enough): the child
    // enters the very folder the caller reached, whatever its name leads to by then. Takes
    // the place of workingFolder; -1: none.
    int workingFolderFd = -1;
    // The program as a descriptor of the file the caller opened and judged (any open mode,
    // O_PATH included): the child runs that very file, whatever its name leads to by then,
    // and argv[0] is only the name the child is given. The child holds the descriptor under
    // the same number (a script's interpreter reads the script through it) and finds the
    // name in kProgramNameVariable (platform/DriverWatch.h). -1: argv[0] is the program.
    int programFd = -1;
    // Descriptor that becomes the child's standard output and standard error (a file, a
    // pipe's write end, /dev/null); -1: the child writes where the caller writes.
    int outputFd = -1;
    // Descriptor that becomes the child's standard input (a pipe's read end); -1: /dev/null.
    int inputFd = -1;
    // The child leads a new session (no controlling terminal, its own process group).
    bool newSession = false;
    // The child leads a new process group (one kill of the group reaches its children).
    bool newProcessGroup = false;
    // With newProcessGroup and newSession off: the child joins this existing process group
    // of the caller's session (one started with newProcessGroup before); 0: none.
    pid_t processGroup = 0;
    // Descriptors the child keeps under the same numbers (also those that are close-on-exec
    // here); none: nothing beyond the standard streams.
    std::vector<int> inheritedFds;
    // "NAME=value" entries set in the child's environment over the caller's. The library
    // search path (LD_LIBRARY_PATH) keeps only its absolute entries, whoever gave it; with
    // none left it is dropped.
    std::vector<std::string> environment;
};

// How a waited-for child ended.
struct SpawnResult {
    bool started = false; // false: the program could not be started, `error` says why
    int error = 0;        // errno of the failed start
    int exitCode = -1;    // the child's exit status; 128 + signal number when a signal ended it
    int signal = 0;       // the signal that ended the child, 0 when it exited
};

// Starts argv[0] (or the file open as options.programFd) with the arguments argv (argv[0]
// included as the child's own name). A program name with a "/" is taken as it is (a relative one from the working folder, where
// the child starts); a bare name is searched along PATH. The child gets /dev/null as
// standard input (or options.inputFd), an empty signal mask and default handling of SIGPIPE (which the
// programs themselves ignore). Returns the child's id, or -1 with `error` set (an empty
// argv gives EINVAL).
pid_t Spawn(const std::vector<std::string>& argv, const SpawnOptions& options, int& error);

// Waits for the child `pid` to end (retrying after signals) and reports how it ended.
// `started` is false when there is no such child to wait for.
SpawnResult WaitForChild(pid_t pid);

// Asks without waiting whether the child `pid` has ended. True when it has (the child is
// reaped and `result` says how it ended, `started` false when there is no such child);
// false while it still runs.
bool TryWaitForChild(pid_t pid, SpawnResult& result);

// Ends the child `leader`, started with newSession and not yet reaped, together with every
// process of its session: its own process group and the groups its programs made (a script's
// background jobs), also those whose parent has ended. Each gets SIGTERM; those still alive
// after `grace` get SIGKILL, until none is left. Processes that left the session (a detached
// viewer in a session of its own) are not touched. The leader stays to be reaped.
void EndSession(pid_t leader, std::chrono::milliseconds grace);

// Spawn, then WaitForChild.
SpawnResult SpawnAndWait(const std::vector<std::string>& argv, const SpawnOptions& options = {});

// Starts the program without waiting for it and without leaving a child behind: a short
// /bin/sh in between (its script is a constant; the arguments pass as its positional
// parameters, never as text it parses) checks that the program can be found, starts it in
// the background and ends at once; this routine reaps that shell, and the program, left to
// init, leaves no zombie. False with `error` set when the shell cannot be started
// (ENOENT also when the program is not found or not executable). The program gets no
// descriptor of the caller's beyond its standard streams, options.inheritedFds and
// options.programFd (started from the descriptor, the program is the shell's "$0" as
// "/proc/self/fd/<n>" and finds its name in kProgramNameVariable only).
bool SpawnDetached(const std::vector<std::string>& argv, const SpawnOptions& options, int& error);

} // namespace platform
