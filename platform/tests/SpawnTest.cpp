// Tests of the spawn routine with real processes: /bin/sh stand-ins record their arguments,
// standard input, working folder and process group into files of a temporary folder.
#include "platform/Spawn.h"

#include "platform/FileLock.h"
#include "platform/tests/support/LiveProcesses.h"
#include "platform/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;

// True when this process has no child left, running or unreaped.
bool NoChildren()
{
    return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

// Waits up to 20 s for a file that another process writes (a safety bound, not a timing
// check: every file is expected at once).
bool AwaitFile(const fs::path& file)
{
    for (int i = 0; i < 400 && !fs::exists(file); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return fs::exists(file);
}

class SpawnTest : public ::testing::Test {
protected:
    // A script that records its arguments (one a line), the target of its standard input,
    // its working folder and whether it leads its process group, then ends with `code`.
    std::string Recorder(int code)
    {
        const std::string script = mTemp.Write("recorder.sh",
            "#!/bin/sh\n"
            "out=\"$RECORD_TO\"\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.args\"\n"
            "readlink /proc/$$/fd/0 > \"$out.stdin\"\n"
            "pwd > \"$out.pwd\"\n"
            "if [ \"$(ps -o pgid= -p $$ | tr -d ' ')\" = \"$$\" ]; then echo leader; else echo member; fi > \"$out.pgid\"\n"
            "echo to-out; echo to-err >&2\n"
            "exit " + std::to_string(code) + "\n");
        fs::permissions(script, fs::perms::owner_all);
        setenv("RECORD_TO", (mTemp.Folder() + "rec").c_str(), 1);
        return script;
    }
    std::string Recorded(const std::string& what) const { return ReadBytes(mTemp.File("rec." + what)); }

    // Starts the script `text` in the temporary folder as the leader of a new session and
    // gives the process ids it records in "pids.txt" once it has written that file.
    std::vector<pid_t> StartSessionScript(const std::string& text, pid_t& leader)
    {
        const std::string program = mTemp.Write("run.sh", text);
        fs::permissions(program, fs::perms::owner_all);
        platform::SpawnOptions options;
        options.workingFolder = mTemp.Folder();
        options.newSession = true;
        int error = 0;
        leader = platform::Spawn({program}, options, error);
        EXPECT_GT(leader, 0) << error;
        if (leader <= 0 || !AwaitFile(mTemp.File("pids.txt")))
            return {};
        return test_support::PidsIn(ReadBytes(mTemp.File("pids.txt")));
    }

    TempFolder mTemp {"quarvel-spawn"};
};

TEST_F(SpawnTest, WaitGivesTheExitCodeAndHandsArgumentsOverUnsplit)
{
    const std::string program = Recorder(7);
    fs::create_directory(mTemp.File("work dir"));
    const int pipeless = open(mTemp.File("out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(pipeless, 0);
    platform::SpawnOptions options;
    options.workingFolder = mTemp.File("work dir");
    options.outputFd = pipeless;
    // Blanks, quotes, a dollar, an umlaut and an empty argument reach the child unchanged.
    const std::vector<std::string> args = {program, "a b", "it's", "$HOME", "L\xC3\xA4rm", "", "\"q\""};
    const platform::SpawnResult result = platform::SpawnAndWait(args, options);
    close(pipeless);

    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 7);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(Recorded("args"), "a b\nit's\n$HOME\nL\xC3\xA4rm\n\n\"q\"\n");
    EXPECT_EQ(Recorded("stdin"), "/dev/null\n");
    EXPECT_EQ(Recorded("pwd"), mTemp.File("work dir") + "\n");
    EXPECT_EQ(Recorded("pgid"), "member\n");
    EXPECT_EQ(ReadBytes(mTemp.File("out.txt")), "to-out\nto-err\n");
    EXPECT_TRUE(NoChildren());
}

TEST_F(SpawnTest, NewProcessGroupAndSessionMakeTheChildALeader)
{
    const std::string program = Recorder(0);
    for (const bool session : {false, true}) {
        SCOPED_TRACE(session ? "session" : "process group");
        platform::SpawnOptions options;
        options.newProcessGroup = !session;
        options.newSession = session;
        const platform::SpawnResult result = platform::SpawnAndWait({program}, options);
        EXPECT_TRUE(result.started);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(Recorded("pgid"), "leader\n");
    }
}

TEST_F(SpawnTest, RelativeProgramIsFoundInTheWorkingFolderAndBareNamesAlongPath)
{
    const std::string program = Recorder(3);
    platform::SpawnOptions options;
    options.workingFolder = mTemp.Folder();
    EXPECT_EQ(platform::SpawnAndWait({"./recorder.sh", "x"}, options).exitCode, 3);
    EXPECT_EQ(Recorded("args"), "x\n");
    EXPECT_EQ(platform::SpawnAndWait({"true"}).exitCode, 0);
    EXPECT_EQ(platform::SpawnAndWait({"false"}).exitCode, 1);
}

TEST_F(SpawnTest, ASignalThatEndsTheChildIsReported)
{
    const platform::SpawnResult result = platform::SpawnAndWait({"/bin/sh", "-c", "kill -KILL $$"});
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.signal, SIGKILL);
    EXPECT_EQ(result.exitCode, 128 + SIGKILL);
}

TEST_F(SpawnTest, FailedStartsSayWhy)
{
    struct Row {
        const char* name;
        std::vector<std::string> argv;
        std::string folder;
        int error;
    };
    const Row rows[] = {
        {"no program", {}, "", EINVAL},
        {"empty program name", {""}, "", EINVAL},
        {"missing program", {mTemp.File("missing")}, "", ENOENT},
        {"missing bare name", {"quarvel-no-such-program"}, "", ENOENT},
        {"missing working folder", {"/bin/true"}, mTemp.File("nowhere"), ENOENT},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::SpawnOptions options;
        options.workingFolder = row.folder;
        const platform::SpawnResult result = platform::SpawnAndWait(row.argv, options);
        EXPECT_FALSE(result.started);
        EXPECT_EQ(result.error, row.error);
    }
    EXPECT_FALSE(platform::WaitForChild(getpid()).started);
    EXPECT_TRUE(NoChildren());
}

TEST_F(SpawnTest, DetachedStartLeavesNoChildAndDoesNotWait)
{
    // The program records its arguments and folder, then waits for a file that the test
    // writes only after SpawnDetached has returned: a waiting SpawnDetached would never
    // see "go" and the program would record "gave up" instead of "went".
    const std::string program = mTemp.Write("linger.sh",
        "#!/bin/sh\n"
        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.tmp; mv args.tmp args.txt\n"
        "i=0; while [ ! -e go ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i+1)); done\n"
        "if [ -e go ]; then echo went; else echo gave up; fi > end.tmp; mv end.tmp end.txt\n");
    fs::permissions(program, fs::perms::owner_all);
    platform::SpawnOptions options;
    options.workingFolder = mTemp.Folder();
    options.newSession = true;
    int error = -1;
    ASSERT_TRUE(platform::SpawnDetached({program, "one two", "it's"}, options, error));
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(NoChildren());
    EXPECT_FALSE(fs::exists(mTemp.File("end.txt")));
    test_support::WriteBytes(mTemp.File("go"), "");
    ASSERT_TRUE(AwaitFile(mTemp.File("end.txt")));
    EXPECT_EQ(ReadBytes(mTemp.File("end.txt")), "went\n");
    EXPECT_EQ(ReadBytes(mTemp.File("args.txt")), "one two\nit's\n");
}

TEST_F(SpawnTest, ADetachedProgramHoldsNoneOfTheCallersDescriptors)
{
    // A program started by the multi-run driver holds the task tree's lock through an
    // inherited descriptor; the log viewer it opens on its own must not keep that lock (and
    // so the next run out) for as long as the viewer stays open.
    platform::CFileLock lock;
    ASSERT_EQ(lock.Take(mTemp.File("tree.lock"), false), platform::CFileLock::Result::Taken);
    int plain[2];
    ASSERT_EQ(pipe(plain), 0); // not close-on-exec, as descriptors a program inherited
    int handed[2];
    ASSERT_EQ(pipe2(handed, O_CLOEXEC), 0);
    // The viewer says for each descriptor named whether it has it, then lives on.
    const std::string program = mTemp.Write("viewer.sh",
        "#!/bin/sh\n"
        "for fd in \"$@\"; do if [ -e /proc/$$/fd/$fd ]; then echo kept; else echo closed; fi; done > fd.txt\n"
        "echo $$ > pid.tmp; mv pid.tmp pid.txt\n"
        "exec sleep 300\n");
    fs::permissions(program, fs::perms::owner_all);
    const auto startViewer = [&](const platform::SpawnOptions& options) -> pid_t {
        fs::remove(mTemp.File("pid.txt"));
        int error = 0;
        EXPECT_TRUE(platform::SpawnDetached({program, std::to_string(plain[1]), std::to_string(handed[1])}, options, error))
            << error;
        EXPECT_TRUE(AwaitFile(mTemp.File("pid.txt")));
        const std::vector<pid_t> viewer = test_support::PidsIn(ReadBytes(mTemp.File("pid.txt")));
        return viewer.size() == 1 ? viewer[0] : -1;
    };
    platform::SpawnOptions options;
    options.workingFolder = mTemp.Folder();
    options.newSession = true;
    const pid_t first = startViewer(options);
    ASSERT_GT(first, 0);
    EXPECT_EQ(ReadBytes(mTemp.File("fd.txt")), "closed\nclosed\n");
    // A descriptor handed down on purpose still reaches it.
    options.inheritedFds = {handed[1]};
    const pid_t second = startViewer(options);
    ASSERT_GT(second, 0);
    EXPECT_EQ(ReadBytes(mTemp.File("fd.txt")), "closed\nkept\n");
    // Several of them, one below the other, reach it all; the lock's, among them, does not.
    options.inheritedFds = {handed[1], plain[1]};
    const pid_t third = startViewer(options);
    ASSERT_GT(third, 0);
    EXPECT_EQ(ReadBytes(mTemp.File("fd.txt")), "kept\nkept\n");
    for (const int fd : {plain[0], plain[1], handed[0], handed[1]})
        close(fd);

    lock.Release();
    platform::CFileLock next;
    EXPECT_EQ(next.Take(mTemp.File("tree.lock"), false), platform::CFileLock::Result::Taken)
        << "the lock is free once its holder gives it up, the viewers still open";
    kill(first, SIGKILL);
    kill(second, SIGKILL);
    kill(third, SIGKILL);
}

TEST_F(SpawnTest, DetachedStartOfAMissingProgramFails)
{
    int error = 0;
    EXPECT_FALSE(platform::SpawnDetached({mTemp.File("missing")}, {}, error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(platform::SpawnDetached({}, {}, error));
    EXPECT_EQ(error, EINVAL);
    EXPECT_TRUE(NoChildren());
}

} // namespace

TEST_F(SpawnTest, TryWaitAnswersFalseWhileTheChildRunsAndReapsItOnceEnded)
{
    // The child waits for a line on a pipe, so the test decides when it ends.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    platform::SpawnOptions options;
    int error = 0;
    const std::string script = "read line <&" + std::to_string(fds[0]) + "; exit 5";
    const pid_t pid = platform::Spawn({"/bin/sh", "-c", script, "sh"}, options, error);
    ASSERT_GT(pid, 0);
    platform::SpawnResult result;
    EXPECT_FALSE(platform::TryWaitForChild(pid, result));
    ASSERT_EQ(write(fds[1], "\n", 1), 1);
    close(fds[1]);
    // Polled, as the front end's timer does; the bound only keeps a broken build from hanging.
    bool ended = false;
    for (int i = 0; i < 20000 && !ended; ++i) {
        ended = platform::TryWaitForChild(pid, result);
        if (!ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    close(fds[0]);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 5);
    // Reaped: a second ask finds no such child.
    EXPECT_TRUE(platform::TryWaitForChild(pid, result));
    EXPECT_FALSE(result.started);
    EXPECT_EQ(result.error, ECHILD);
}

TEST_F(SpawnTest, EndSessionEndsEveryProcessOfTheRunAndNoOther)
{
    // The leader starts a child in its group, one in a group of its own, one whose parent
    // ends at once, one deaf to SIGTERM, and one in a session of its own (a viewer it hands
    // a file to), then waits.
    pid_t leader = -1;
    const std::vector<pid_t> run = StartSessionScript(
        "#!/bin/sh\n"
        "sleep 300 & echo $! >> pids.tmp\n"
        "perl -e 'setpgrp(0, 0); exec \"sleep\", \"300\"' & echo $! >> pids.tmp\n"
        "sh -c 'sleep 300 & echo $! >> pids.tmp'\n"
        "sh -c 'trap \"\" TERM; exec sleep 300' & echo $! >> pids.tmp\n"
        "setsid sh -c 'echo $$ > outside.tmp; mv outside.tmp outside.txt; exec sleep 300' &\n"
        "while [ ! -e outside.txt ]; do sleep 0.01; done\n"
        "echo $$ >> pids.tmp; mv pids.tmp pids.txt\n"
        "wait\n",
        leader);
    ASSERT_GT(leader, 0);
    ASSERT_EQ(run.size(), 5u);
    const std::vector<pid_t> outside = test_support::PidsIn(ReadBytes(mTemp.File("outside.txt")));
    ASSERT_EQ(outside.size(), 1u);
    for (const pid_t pid : run)
        EXPECT_TRUE(test_support::ProcessAlive(pid)) << pid;

    platform::EndSession(leader, std::chrono::milliseconds(200));

    for (const pid_t pid : run)
        EXPECT_FALSE(test_support::ProcessAlive(pid)) << pid;
    EXPECT_TRUE(test_support::ProcessAlive(outside[0])) << "a process of another session is left alone";
    kill(outside[0], SIGKILL);
    const platform::SpawnResult result = platform::WaitForChild(leader);
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.signal, SIGTERM);
    EXPECT_TRUE(NoChildren());
}

TEST_F(SpawnTest, EndSessionEndsAProcessWhoseNameHoldsALineEndOrParenthesis)
{
    // A process's name is its program's file name, and a file name may hold a line end and
    // ") Z": each member below runs in a process group of its own, so only the session
    // sweep through /proc reaches it.
    pid_t leader = -1;
    const std::vector<pid_t> members = StartSessionScript(
        "#!/bin/sh\n"
        "ln -s \"$(command -v sleep)\" \"$(printf 'nap\\nb')\"\n"
        "ln -s \"$(command -v sleep)\" 'nap) Z 1 1 1'\n"
        "perl -e 'setpgrp(0, 0); exec \"./nap\\nb\", \"300\"' & echo $! >> pids.tmp\n"
        "perl -e 'setpgrp(0, 0); exec \"./nap) Z 1 1 1\", \"300\"' & echo $! >> pids.tmp\n"
        "mv pids.tmp pids.txt\n"
        "wait\n",
        leader);
    ASSERT_GT(leader, 0);
    ASSERT_EQ(members.size(), 2u);
    // Each has become its program (the name is set at the exec).
    for (const pid_t pid : members) {
        for (int i = 0; i < 400 && ReadBytes("/proc/" + std::to_string(pid) + "/comm").rfind("nap", 0) != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(test_support::ProcessAlive(pid)) << pid;
    }

    platform::EndSession(leader, std::chrono::milliseconds(200));

    for (const pid_t pid : members) {
        // No sleeper outlives a failed check; an ended member's id may already be another
        // process's (a kernel of a test beside this one), so only a live one is killed.
        const bool alive = test_support::ProcessAlive(pid);
        EXPECT_FALSE(alive) << pid;
        if (alive)
            kill(pid, SIGKILL);
    }
    platform::WaitForChild(leader);
}

TEST_F(SpawnTest, AnInheritedDescriptorAndEnvironmentEntriesReachTheChildOnly)
{
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    setenv("QUARVEL_SPAWN_KEPT", "kept", 1);
    setenv("QUARVEL_SPAWN_SET", "old", 1);
    platform::SpawnOptions options;
    options.inheritedFds = {fds[1]};
    options.environment = {"QUARVEL_SPAWN_SET=new value", "QUARVEL_SPAWN_NEW=x=y", "QUARVEL_FD=" + std::to_string(fds[1])};
    const platform::SpawnResult result = platform::SpawnAndWait(
        {"/bin/sh", "-c", "printf '%s|%s|%s' \"$QUARVEL_SPAWN_KEPT\" \"$QUARVEL_SPAWN_SET\" \"$QUARVEL_SPAWN_NEW\" > \"/proc/self/fd/$QUARVEL_FD\""},
        options);
    close(fds[1]);
    EXPECT_EQ(result.exitCode, 0);
    char buffer[128] = {};
    const ssize_t n = read(fds[0], buffer, sizeof(buffer) - 1);
    close(fds[0]);
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "kept|new value|x=y");
    EXPECT_STREQ(getenv("QUARVEL_SPAWN_SET"), "old") << "the caller's environment stays";
    unsetenv("QUARVEL_SPAWN_KEPT");
    unsetenv("QUARVEL_SPAWN_SET");
    // Without the option a close-on-exec descriptor stays with the caller.
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    const platform::SpawnResult closed = platform::SpawnAndWait(
        {"/bin/sh", "-c", "printf x > /proc/self/fd/" + std::to_string(fds[1])});
    EXPECT_NE(closed.exitCode, 0);
    close(fds[0]);
    close(fds[1]);
}

namespace {

// What the child wrote into the pipe whose write end `writeEnd` it was given, read until
// every holder of that end has ended or closed it (the caller's own copy is closed here).
std::string DrainPipe(int readEnd, int writeEnd)
{
    close(writeEnd);
    std::string text;
    char buffer[256];
    for (;;) {
        const ssize_t n = read(readEnd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(readEnd);
    return text;
}

// A script that writes `word`, its first argument and the name it was given through the
// environment into the descriptor named by $QUARVEL_FD.
std::string WordScript(const std::string& word)
{
    return "#!/bin/sh\nprintf '%s|%s|%s' " + word
        + " \"$1\" \"$QUARVEL_PROGRAM_NAME\" > \"/proc/self/fd/$QUARVEL_FD\"\n";
}

} // namespace

TEST_F(SpawnTest, AProgramExchangedAfterItWasJudgedIsNotTheOneStarted)
{
    struct Row {
        const char* name;
        bool detached;
    };
    for (const Row row : {Row{"waited", false}, Row{"detached", true}}) {
        SCOPED_TRACE(row.name);
        const std::string program = mTemp.Write("bin/quarvel_Kernel", WordScript("judged"));
        fs::permissions(program, fs::perms::owner_all);
        const int judged = open(program.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(judged, 0);
        // Between the judgement and the start another file takes the program's name.
        const std::string other = mTemp.Write("bin/other", WordScript("exchanged"));
        fs::permissions(other, fs::perms::owner_all);
        fs::rename(other, program);
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        platform::SpawnOptions options;
        options.programFd = judged;
        options.inheritedFds = {fds[1]};
        options.environment = {"QUARVEL_FD=" + std::to_string(fds[1])};
        int error = 0;
        bool started = false;
        if (row.detached) {
            started = platform::SpawnDetached({program, "P"}, options, error);
        } else {
            const pid_t pid = platform::Spawn({program, "P"}, options, error);
            started = pid > 0 && platform::WaitForChild(pid).exitCode == 0;
        }
        close(judged);
        EXPECT_TRUE(started) << error;
        EXPECT_EQ(DrainPipe(fds[0], fds[1]), "judged|P|" + program);
        EXPECT_TRUE(NoChildren());
    }
}

TEST_F(SpawnTest, AProgramStartedFromItsDescriptorFindsItsOwnFileAndName)
{
    // A program of the system's own (no script: its interpreter would be the file the
    // system names) tells the file it runs from as every program of ours asks for its folder.
    const std::string program = mTemp.File("bin/quarvel_Kernel");
    fs::create_directories(mTemp.File("bin"));
    fs::copy_file("/bin/readlink", program);
    const int judged = open(program.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(judged, 0);
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    platform::SpawnOptions options;
    options.programFd = judged;
    options.outputFd = fds[1];
    const platform::SpawnResult result = platform::SpawnAndWait({program, "/proc/self/exe"}, options);
    close(judged);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(DrainPipe(fds[0], fds[1]), fs::canonical(program).string() + "\n");
}

TEST_F(SpawnTest, EveryChildsLibrarySearchPathHoldsOnlyAbsoluteFolders)
{
    struct Row {
        const char* name;
        const char* value;
        bool given; // by the caller's options; else in the caller's own environment
        const char* expected;
    };
    const Row rows[] = {
        {"an empty entry first", ":/opt/none", false, "/opt/none"},
        {"an empty entry last", "/opt/a:", false, "/opt/a"},
        {"an empty entry between", "/opt/a::/opt/b", false, "/opt/a:/opt/b"},
        {"relative entries", "lib:./x:/opt/a:..", false, "/opt/a"},
        {"only empty entries", ":", false, "unset"},
        {"empty", "", false, "unset"},
        {"absolute entries stay", "/opt/a:/usr/lib/x", false, "/opt/a:/usr/lib/x"},
        {"entries parted by semicolons", ";/opt/a;;/opt/b", false, "/opt/a:/opt/b"},
        {"a folder named by the program's own", "$ORIGIN/lib:/opt/a", false, "/opt/a"},
        {"given by the caller", ":/opt/given:.", true, "/opt/given"},
    };
    const char* before = getenv("LD_LIBRARY_PATH");
    const std::string kept = before != nullptr ? before : "";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        platform::SpawnOptions options;
        options.workingFolder = mTemp.Folder();
        options.inheritedFds = {fds[1]};
        options.environment = {"QUARVEL_FD=" + std::to_string(fds[1])};
        if (row.given) {
            options.environment.push_back(std::string("LD_LIBRARY_PATH=") + row.value);
            unsetenv("LD_LIBRARY_PATH");
        } else {
            setenv("LD_LIBRARY_PATH", row.value, 1);
        }
        const platform::SpawnResult result = platform::SpawnAndWait(
            {"/bin/sh", "-c", "printf '%s' \"${LD_LIBRARY_PATH-unset}\" > \"/proc/self/fd/$QUARVEL_FD\""}, options);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(DrainPipe(fds[0], fds[1]), row.expected);
    }
    if (before != nullptr)
        setenv("LD_LIBRARY_PATH", kept.c_str(), 1);
    else
        unsetenv("LD_LIBRARY_PATH");
}

TEST_F(SpawnTest, AWorkingFolderHeldAsADescriptorIsEnteredWhateverItsNameLeadsToNow)
{
    fs::create_directories(mTemp.File("work"));
    const int held = open(mTemp.File("work").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // The folder moves aside and another takes its name.
    fs::rename(mTemp.File("work"), mTemp.File("moved"));
    fs::create_directories(mTemp.File("work"));
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    platform::SpawnOptions options;
    options.workingFolder = mTemp.File("work");
    options.workingFolderFd = held;
    options.outputFd = fds[1];
    const platform::SpawnResult result = platform::SpawnAndWait({"/bin/sh", "-c", "pwd -P"}, options);
    close(held);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(DrainPipe(fds[0], fds[1]), fs::canonical(mTemp.File("moved")).string() + "\n");
}
