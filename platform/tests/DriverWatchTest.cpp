// The watch of a driver named in the environment, with real processes: a sleeping child
// stands in for the driver; the test names it (its id and its start time read here from
// /proc) and ends it.
#include "platform/DriverWatch.h"

#include "platform/Spawn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::atomic<int> gGoneCalls {0};

void CountGone()
{
    ++gGoneCalls;
}

// Field 22 of /proc/<pid>/stat, counted after the name's closing parenthesis.
std::string StartTimeOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int number = 3; number <= 22; ++number) {
        fields >> field;
    }
    return field;
}

// Waits up to 20 s for the watch to report (a safety bound: it reports at once).
bool AwaitGone()
{
    for (int i = 0; i < 400 && gGoneCalls == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return gGoneCalls > 0;
}

class DriverWatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        gGoneCalls = 0;
        int error = 0;
        mDriver = platform::Spawn({"/bin/sleep", "60"}, {}, error);
        ASSERT_GT(mDriver, 0) << error;
    }
    void TearDown() override
    {
        unsetenv(platform::kDriverVariable);
        if (mDriver > 0) {
            kill(mDriver, SIGKILL);
            waitpid(mDriver, nullptr, 0);
        }
    }
    void NameDriver(const std::string& startTime)
    {
        setenv(platform::kDriverVariable, (std::to_string(mDriver) + ":" + startTime).c_str(), 1);
    }

    pid_t mDriver = -1;
};

TEST_F(DriverWatch, WithoutADriverNamedNothingIsWatched)
{
    unsetenv(platform::kDriverVariable);
    platform::CDriverWatch watch(CountGone);
    EXPECT_FALSE(watch.Watching());
    for (const char* text : {"", "12", "x:5", "12:", "-3:7", "12:7x"}) {
        SCOPED_TRACE(text);
        setenv(platform::kDriverVariable, text, 1);
        platform::CDriverWatch malformed(CountGone);
        EXPECT_FALSE(malformed.Watching());
    }
    EXPECT_EQ(gGoneCalls, 0);
}

TEST_F(DriverWatch, AKilledDriverIsReportedAlsoBeforeItsParentCollectsIt)
{
    NameDriver(StartTimeOf(mDriver));
    platform::CDriverWatch watch(CountGone);
    ASSERT_TRUE(watch.Watching());
    kill(mDriver, SIGKILL);
    // Not reaped yet: the driver is a zombie, which has ended all the same.
    EXPECT_TRUE(AwaitGone());
    waitpid(mDriver, nullptr, 0);
    mDriver = -1;
    EXPECT_EQ(gGoneCalls, 1);
}

TEST_F(DriverWatch, ALiveDriverIsNotReportedAndTheWatchEndsWithItsObject)
{
    NameDriver(StartTimeOf(mDriver));
    {
        platform::CDriverWatch watch(CountGone);
        EXPECT_TRUE(watch.Watching());
    }
    EXPECT_EQ(gGoneCalls, 0);
    EXPECT_EQ(waitpid(mDriver, nullptr, WNOHANG), 0) << "the driver still runs";
}

TEST_F(DriverWatch, AnotherProcessUnderTheDriversIdCountsAsTheDriverGone)
{
    // The same id with another start time: the driver ended and its id was given again.
    NameDriver(std::to_string(std::stoull(StartTimeOf(mDriver)) + 1));
    platform::CDriverWatch watch(CountGone);
    EXPECT_TRUE(AwaitGone());
    EXPECT_EQ(waitpid(mDriver, nullptr, WNOHANG), 0) << "the process itself is left alone";
}

TEST_F(DriverWatch, ThisProcessNamesItselfForWhatItStarts)
{
    ASSERT_TRUE(platform::NameThisProcessAsDriver());
    const std::string expected = std::to_string(getpid()) + ":" + StartTimeOf(getpid());
    EXPECT_EQ(platform::OwnProcessIdentity(), expected);
    EXPECT_EQ(std::string(std::getenv(platform::kDriverVariable)), expected);
}

} // namespace

namespace {

// What a process shows after taking the name `name` from the environment with the arguments
// `arguments` (one block, as the system lays them out): its command name, then its
// arguments, separated by "|". Run in a child of its own, whose names are its own to change.
std::string ShownAfterTakingTheName(const std::string& name, const std::vector<std::string>& arguments)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::string block;
        for (const std::string& argument : arguments)
            block += argument + '\0';
        std::vector<char*> argv;
        for (size_t at = 0; at < block.size(); at += std::strlen(block.data() + at) + 1)
            argv.push_back(block.data() + at);
        setenv(platform::kProgramNameVariable, name.c_str(), 1);
        platform::TakeProgramNameFromDriver(static_cast<int>(argv.size()), argv.data());
        char command[17] = {};
        prctl(PR_GET_NAME, reinterpret_cast<unsigned long>(command), 0, 0, 0);
        std::string shown = command;
        for (const char* argument : argv)
            shown += std::string("|") + argument;
        const ssize_t written = write(fds[1], shown.data(), shown.size());
        _exit(written == static_cast<ssize_t>(shown.size()) ? 0 : 1);
    }
    close(fds[1]);
    std::string shown;
    char buffer[256];
    for (ssize_t n = 0; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        shown.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return shown;
}

} // namespace

// A program started from a descriptor is told the name it was started as, a bare name (the
// driver's kernels) or a path (the front end's): the command name ps shows is its last
// component, the first argument the whole.
TEST(ProgramName, TheCommandNameIsTheNamesLastComponentAndTheFirstArgumentTheWhole)
{
    struct Row {
        const char* name;
        std::string given;
        std::vector<std::string> arguments;
        std::string shown;
    };
    const Row rows[] = {
        {"a bare name", "quarvel_Kernel", {"/proc/self/fd/5", "P", "B"}, "quarvel_Kernel|quarvel_Kernel|P|B"},
        {"a path", "/opt/quarvel/bin/quarvel_Kernel", {"/opt/quarvel/bin/quarvel_Kernel", "P"},
         "quarvel_Kernel|/opt/quarvel/bin/quarvel_Kernel|P"},
        {"a path longer than the block", "/opt/quarvel/bin/quarvel_Kernel", {"/proc/self/fd/5", "P"},
         "quarvel_Kernel|/proc/self/fd/5|P"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShownAfterTakingTheName(row.given, row.arguments), row.shown);
    }
}
