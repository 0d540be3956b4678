// The driver's view of the jobs it started, in one process with real processes in place of
// the jobs: a job counts as running only while its id names a live process of the run's
// process group, and the run's group is signalled only while a job of the run belongs to it.
// Once its jobs are gone, the ids may belong to any other process.
#include "multirun/ConsoleMultiQuarvel.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/tests/support/TempFolder.h"

namespace driver_jobs_test {

using test_support::TempFolder;

// A child in a process group of its own that holds SIGTERM blocked: a signal sent to its
// group stays pending, where /proc shows it, and the child lives on until it is killed.
class GroupHolder {
public:
    GroupHolder()
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        const pid_t child = fork();
        if (child == 0) {
            setpgid(0, 0);
            sigset_t term;
            sigemptyset(&term);
            sigaddset(&term, SIGTERM);
            sigprocmask(SIG_BLOCK, &term, nullptr);
            const char done = 1;
            [[maybe_unused]] const ssize_t written = write(ready[1], &done, 1);
            while (true)
                pause();
        }
        close(ready[1]);
        char done = 0;
        if (child > 0 && read(ready[0], &done, 1) == 1)
            mPid = child;
        close(ready[0]);
    }
    ~GroupHolder()
    {
        if (mPid > 0) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
    }
    GroupHolder(const GroupHolder&) = delete;
    GroupHolder& operator=(const GroupHolder&) = delete;

    pid_t Pid() const { return mPid; }

    // Whether a SIGTERM sent to its process is pending.
    bool TermPending() const
    {
        std::ifstream status("/proc/" + std::to_string(mPid) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("ShdPnd:", 0) == 0)
                return (std::stoull(line.substr(7), nullptr, 16) & (1ULL << (SIGTERM - 1))) != 0;
        }
        return false;
    }

private:
    pid_t mPid = -1;
};

// A task whose kernel has not finished: its job id names a live process, the run's group is
// that of a live process. Only a job in the run's group keeps the task running; a job id that
// now names a process outside the group (the job ended, its id went to another process) makes
// the task aborted, not one that is waited for without end.
TEST(DriverJobs, AJobCountsAsRunningOnlyInTheRunsGroup)
{
    TempFolder temp{"quarvel-driver-jobs"};
    GroupHolder group;
    ASSERT_GT(group.Pid(), 0);
    CConsoleMultiQuarvel console;
    console.mProjectFolder = temp.File("");
    console.mSubProjects = {"Projekt0001.wlp"};
    console.mJobGroup = group.Pid();
    const struct {
        const char* name;
        pid_t job;
        bool aborted;
    } rows[] = {
        {"the job is a process of the run's group", group.Pid(), false},
        {"the job's id names a process of another group", getpid(), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        console.mJobIds = {row.job};
        bool done = true;
        bool aborted = !row.aborted;
        // No stage status file yet: every stage "not there".
        EXPECT_EQ(console.GetTaskStatus(0, done, aborted), 55555);
        EXPECT_FALSE(done);
        EXPECT_EQ(aborted, row.aborted);
    }
}

// Ending the run's jobs signals the run's group only while one of its recorded jobs still
// belongs to it: a group whose jobs are all gone may be another program's by now.
TEST(DriverJobs, EndingTheJobsSignalsTheGroupOnlyWhileAJobOfTheRunIsInIt)
{
    const struct {
        const char* name;
        bool jobInGroup;
    } rows[] = {
        {"no recorded job belongs to the group", false},
        {"a recorded job belongs to the group", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GroupHolder group;
        ASSERT_GT(group.Pid(), 0);
        CConsoleMultiQuarvel console;
        console.mJobGroup = group.Pid();
        console.mJobIds = {row.jobInGroup ? group.Pid() : getpid()};
        console.EndJobs();
        // kill() has made the signal pending before it returns: no wait is needed.
        EXPECT_EQ(group.TermPending(), row.jobInGroup);
    }
}

} // namespace driver_jobs_test
