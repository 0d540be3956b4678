// The reservations of address space under a limit: each case runs in a forked child, as the
// heap's arenas and the default stack of new threads belong to the whole process.
#include "platform/AddressSpace.h"

#include <gtest/gtest.h>

#include <limits.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>

namespace {

// The stack a thread created without attributes gets now.
std::size_t DefaultThreadStack()
{
    pthread_attr_t attributes;
    std::size_t bytes = 0;
    if (pthread_getattr_default_np(&attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &bytes);
        pthread_attr_destroy(&attributes);
    }
    return bytes;
}

struct RFitted {
    bool Ran = false;
    bool Limited = false;
    std::size_t StackBefore = 0;
    std::size_t StackAfter = 0;
};

// In a child: sets an address-space limit when `limit` (one far above anything the child
// maps, so that nothing of it fails), then fits the reservations with `stackBytes`.
RFitted FitInChild(bool limit, std::size_t stackBytes)
{
    RFitted fitted;
    int fds[2];
    if (pipe(fds) != 0)
        return fitted;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        RFitted result;
        result.Ran = true;
        if (limit) {
            const rlimit as{RLIM_INFINITY - 1, RLIM_INFINITY};
            setrlimit(RLIMIT_AS, &as);
        }
        result.StackBefore = DefaultThreadStack();
        result.Limited = platform::FitReservationsToAddressLimit(stackBytes);
        result.StackAfter = DefaultThreadStack();
        const ssize_t written = write(fds[1], &result, sizeof result);
        _exit(written == static_cast<ssize_t>(sizeof result) ? 0 : 1);
    }
    close(fds[1]);
    if (child > 0) {
        if (read(fds[0], &fitted, sizeof fitted) != static_cast<ssize_t>(sizeof fitted))
            fitted = RFitted{};
        int status = 0;
        waitpid(child, &status, 0);
    }
    close(fds[0]);
    return fitted;
}

TEST(AddressSpace, ThreadStacksFitTheLimitOnlyWhereOneIsSet)
{
    rlimit as{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &as), 0);
    if (as.rlim_cur != RLIM_INFINITY || as.rlim_max != RLIM_INFINITY)
        GTEST_SKIP() << "the tests run under an address-space limit of their own";
    const std::size_t now = DefaultThreadStack();
    ASSERT_GT(now, std::size_t{PTHREAD_STACK_MIN});
    const struct {
        const char* name;
        bool limit;
        std::size_t stackBytes;
        bool limited;
        std::size_t stackAfter;
    } rows[] = {
        {"no limit: the stack limit's stack", false, 1 << 20, false, now},
        {"a limit: the smaller stack", true, now / 2, true, now / 2},
        {"a limit: never more than before", true, now * 2, true, now},
        {"a limit: at least the system's least stack", true, 1, true, PTHREAD_STACK_MIN},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const RFitted fitted = FitInChild(row.limit, row.stackBytes);
        ASSERT_TRUE(fitted.Ran);
        EXPECT_EQ(fitted.StackBefore, now);
        EXPECT_EQ(fitted.Limited, row.limited);
        EXPECT_EQ(fitted.StackAfter, row.stackAfter);
    }
}

} // namespace
