// The reservations of address space under a limit: each case runs in a forked child, as the
// heap's arenas and the default stack of new threads belong to the whole process.
#include "platform/AddressSpace.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <limits.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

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

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizedHeap = true;
#else
constexpr bool kSanitizedHeap = false;
#endif
#else
constexpr bool kSanitizedHeap = false;
#endif

// The C library's own heap, asked directly: the arenas it has made.
struct RLibraryHeap {
    using Allocate = void* (*)(std::size_t);
    using Release = void (*)(void*);
    using Info = int (*)(int, FILE*);
    Allocate allocate = nullptr;
    Release release = nullptr;
    Info info = nullptr;
};

RLibraryHeap gHeap;
pthread_barrier_t gAllAllocated;

void* AllocateAndWait(void* /*unused*/)
{
    void* block = gHeap.allocate(100);
    pthread_barrier_wait(&gAllAllocated);
    gHeap.release(block);
    return nullptr;
}

// In a child: an address-space limit when `limit`, the reservations fitted, then four threads
// that each take a block from the heap at the same time; the number of the heap's arenas
// afterwards, -1 when the child could not tell.
int ArenasInChild(bool limit)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (limit) {
            const rlimit as{RLIM_INFINITY - 1, RLIM_INFINITY};
            setrlimit(RLIMIT_AS, &as);
        }
        platform::FitReservationsToAddressLimit(1 << 20);
        void* library = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
        int arenas = -1;
        if (library != nullptr) {
            gHeap.allocate = reinterpret_cast<RLibraryHeap::Allocate>(dlsym(library, "malloc"));
            gHeap.release = reinterpret_cast<RLibraryHeap::Release>(dlsym(library, "free"));
            gHeap.info = reinterpret_cast<RLibraryHeap::Info>(dlsym(library, "malloc_info"));
        }
        constexpr unsigned kThreads = 4;
        pthread_t threads[kThreads];
        if (gHeap.allocate != nullptr && gHeap.release != nullptr && gHeap.info != nullptr
            && pthread_barrier_init(&gAllAllocated, nullptr, kThreads + 1) == 0) {
            unsigned started = 0;
            while (started < kThreads && pthread_create(&threads[started], nullptr, AllocateAndWait, nullptr) == 0)
                ++started;
            if (started == kThreads) {
                pthread_barrier_wait(&gAllAllocated);
                for (pthread_t thread : threads)
                    pthread_join(thread, nullptr);
                char* text = nullptr;
                std::size_t size = 0;
                FILE* report = open_memstream(&text, &size);
                if (report != nullptr && gHeap.info(0, report) == 0 && std::fclose(report) == 0) {
                    arenas = 0;
                    for (const char* at = text; (at = std::strstr(at, "<heap nr=")) != nullptr; ++at)
                        ++arenas;
                }
            }
        }
        const ssize_t written = write(fds[1], &arenas, sizeof arenas);
        _exit(written == static_cast<ssize_t>(sizeof arenas) ? 0 : 1);
    }
    close(fds[1]);
    int arenas = -1;
    if (child > 0) {
        if (read(fds[0], &arenas, sizeof arenas) != static_cast<ssize_t>(sizeof arenas))
            arenas = -1;
        int status = 0;
        waitpid(child, &status, 0);
    }
    close(fds[0]);
    return arenas;
}

// Under a limit the threads share one arena of the heap, which grows by what they take;
// without one each thread that allocates while the others hold theirs gets an arena of its
// own (64 MB of address space reserved for each).
TEST(AddressSpace, UnderALimitTheThreadsShareOneHeapArena)
{
    if (kSanitizedHeap)
        GTEST_SKIP() << "the address sanitizer's heap stands in for the C library's and ignores its settings";
    rlimit as{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &as), 0);
    if (as.rlim_cur != RLIM_INFINITY || as.rlim_max != RLIM_INFINITY)
        GTEST_SKIP() << "the tests run under an address-space limit of their own";
    EXPECT_GT(ArenasInChild(false), 1);
    EXPECT_EQ(ArenasInChild(true), 1);
}

} // namespace
