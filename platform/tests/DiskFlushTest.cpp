// Flushing a file to the disk before it is put in place: a file is flushed, and a pipe under
// its name (another user may put one in a folder others may write) is refused at once
// instead of holding the run until someone opens its other end.
#include "platform/DiskFlush.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/tests/support/TempFolder.h"

// A namespace of its own: the test files of the folder are compiled in batches.
namespace disk_flush_test {

TEST(DiskFlush, AFileIsFlushedAndAPipeRefusedWithoutWaiting)
{
    const test_support::TempFolder temp;
    EXPECT_TRUE(platform::FlushFileToDisk(temp.Write("Schiessanlage_LAE.wlm", "grid\r\n")));
    const std::string pipe = temp.File("Schiessanlage_LAFmax.wlm");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(10);
        const bool flushed = platform::FlushFileToDisk(pipe);
        _exit(flushed ? 1 : errno == ESPIPE ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the flush waited on the pipe";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: flushed, 2: another cause";
}

} // namespace disk_flush_test
