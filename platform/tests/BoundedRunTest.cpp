// The test support's bounded run (platform/tests/support/BoundedRun.h), on which every test of
// a program that could wait relies: a run one of whose processes sits in an open or a read of
// a named pipe is killed and reported as having waited, with what it was doing; a run that
// works or sleeps and ends is never taken for a waiting one; a run held at a stop point goes
// on only when the test lets it.
#include "platform/tests/support/BoundedRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/Spawn.h"
#include "platform/StopPoint.h"
#include "platform/tests/support/TempFolder.h"

namespace bounded_run_test {

using test_support::TempFolder;

struct RWaitRow {
    const char* Title;
    const char* Script; // run by /bin/sh with the pipe's name as $0
    bool Waits;
};

const RWaitRow kWaitRows[] = {
    {"the program opens a pipe no one writes", "exec cat \"$0\"", true},
    {"a process the program started opens the pipe", "cat \"$0\"; exit 0", true},
    {"the program reads a pipe it holds open, no one writing", "exec 3<>\"$0\"; read line <&3", true},
    {"the program counts for a while and ends", "i=0; while [ $i -lt 20000 ]; do i=$((i+1)); done", false},
    {"the program sleeps and ends", "sleep 2", false},
};

TEST(BoundedRun, ARunWaitingOnAPipeIsKilledAndOneThatWorksOrSleepsIsNot)
{
    TempFolder temp("quarvel-bounded-run");
    const std::string pipe = temp.File("Rohr");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const RWaitRow& row : kWaitRows) {
        SCOPED_TRACE(row.Title);
        const test_support::RBoundedRun run =
            test_support::RunBounded({"/bin/sh", "-c", row.Script, pipe}, platform::SpawnOptions{});
        ASSERT_TRUE(run.Started);
        EXPECT_EQ(run.Waited, row.Waits) << run.Doing;
        if (row.Waits) {
            // Caught by what it does, not by the safety net.
            EXPECT_EQ(run.Doing.rfind("waited on a pipe", 0), 0U) << run.Doing;
            EXPECT_NE(run.Doing.find(pipe), std::string::npos) << run.Doing;
            EXPECT_EQ(run.ExitCode, 128 + SIGKILL);
        } else {
            EXPECT_EQ(run.ExitCode, 0);
        }
    }
}

// Held at a stop point of its own or before it begins, a run meets a continue signal the test
// did not send with its release (on a machine that gives out process ids fast, another
// process's signal to an id that has since become the held run's): it stops again, the test
// acts while it is held, and the run goes on when the test releases it.
TEST(BoundedRun, AHeldRunGoesOnOnlyWhenTheTestReleasesIt)
{
    const auto strayContinue = [](bool& heldAgain) {
        return [&heldAgain](pid_t pid) {
            kill(pid, SIGCONT);
            heldAgain = test_support::WatchBounded(pid, true).Stopped;
        };
    };
    for (const char* point : {platform::kStopCommitStarted, test_support::kHeldAtStart}) {
        SCOPED_TRACE(*point == '\0' ? std::string("a routine held before it begins") : std::string("a routine held at ") + point);
        bool heldAgain = false;
        const test_support::RBoundedRun run = test_support::RunRoutineBounded(
            [] {
                platform::StopAtPointForTests(platform::kStopCommitStarted);
                return 7;
            },
            point, strayContinue(heldAgain));
        EXPECT_TRUE(run.Stopped);
        EXPECT_TRUE(heldAgain) << "the run went on at a continue signal alone";
        EXPECT_EQ(run.ExitCode, 7);
    }
    SCOPED_TRACE("a program held before it begins");
    bool heldAgain = false;
    const test_support::RBoundedRun run = test_support::RunBounded(
        {"/bin/sh", "-c", "exit 7"}, platform::SpawnOptions{}, test_support::kHeldAtStart, strayContinue(heldAgain));
    EXPECT_TRUE(run.Stopped);
    EXPECT_TRUE(heldAgain) << "the program went on at a continue signal alone";
    EXPECT_EQ(run.ExitCode, 7);
}

} // namespace bounded_run_test
