// Tests of the stream over a descriptor of the shared-folder rule: bytes written through it are
// the file's bytes (compared with the string they came from, across the buffer's bounds, with
// seeks and reads between), a write's failure shows at the close with its cause, and a name
// the rule refuses (a pipe, a folder) is refused at once, never waited on.
#include "platform/FdStreamBuf.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/DiskFlush.h"

#include "platform/tests/support/BoundedRun.h"
#include "platform/tests/support/TempFolder.h"

using platform::CFdStreamBuf;
using platform::CSharedFileStream;
using platform::ESharedOpen;

namespace {

std::string StreamBytes(std::size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 37 + seed * 11 + i / 7) % 256);
    }
    return bytes;
}

class FdStreamBufTest : public ::testing::Test {
protected:
    test_support::TempFolder mTemp{"fdstream-test"};
};

} // namespace

// Pieces of every size against the buffer (64 KiB): single bytes, pieces that cross its end
// and pieces larger than it; what the file holds is what was written, and tellp counts every
// byte, those still in the buffer too.
TEST_F(FdStreamBufTest, WrittenPiecesAreTheFileBytes)
{
    struct Row {
        const char* name;
        std::size_t piece;
    };
    const Row rows[] = {{"bytes", 1}, {"crossing", 4099}, {"larger", 70001}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = mTemp.Folder() + row.name + ".bin";
        const std::string bytes = StreamBytes(150000, static_cast<unsigned>(row.piece));
        CSharedFileStream out;
        ASSERT_TRUE(out.Open(file, ESharedOpen::Write));
        for (std::size_t at = 0; at < bytes.size(); at += row.piece) {
            const std::size_t count = std::min(row.piece, bytes.size() - at);
            out.write(bytes.data() + at, static_cast<std::streamsize>(count));
            if ((at / row.piece) % 997 == 3) {
                EXPECT_EQ(static_cast<std::size_t>(out.tellp()), at + count);
            }
        }
        EXPECT_EQ(static_cast<std::size_t>(out.tellp()), bytes.size());
        ASSERT_TRUE(out.Close());
        EXPECT_EQ(test_support::ReadBytes(file), bytes);
    }
}

// An existing file opened to be added to: a seek to its end gives its length, and what is
// written goes behind what it held; read back through the same kind of stream, the reads
// and a seek between them give the file's bytes.
TEST_F(FdStreamBufTest, AppendAndReadBack)
{
    const std::string head = StreamBytes(100, 1);
    const std::string tail = StreamBytes(300, 2);
    const std::string file = mTemp.Write("r.dat", head);
    CSharedFileStream out;
    ASSERT_TRUE(out.Open(file, ESharedOpen::Append));
    out.seekp(0, std::ios::end);
    EXPECT_EQ(static_cast<std::size_t>(out.tellp()), head.size());
    out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
    ASSERT_TRUE(out.Close());
    ASSERT_EQ(test_support::ReadBytes(file), head + tail);

    CSharedFileStream in;
    ASSERT_TRUE(in.Open(file, ESharedOpen::Read));
    std::string first(150, '\0');
    in.read(first.data(), 150);
    EXPECT_EQ(first, (head + tail).substr(0, 150));
    EXPECT_EQ(in.tellg(), 150);
    in.seekg(390);
    std::string last(20, '\0');
    in.read(last.data(), 20);
    EXPECT_EQ(in.gcount(), 10);
    EXPECT_EQ(last.substr(0, 10), tail.substr(290));
}

// A read that fails is never taken for the end of the file, however the reader reads: the
// stream is bad, and Error() tells the cause. (A file opened only to be written gives EBADF
// to every read.)
TEST_F(FdStreamBufTest, AFailedReadIsNoEndOfFile)
{
    struct Row {
        const char* name;
        std::function<void(std::istream& in)> read;
    };
    const Row rows[] = {
        {"read", [](std::istream& in) { char head[16]; in.read(head, sizeof head); }},
        {"getline", [](std::istream& in) { std::string line; std::getline(in, line); }},
        {"a copy of rdbuf()", [](std::istream& in) { std::ostringstream bytes; bytes << in.rdbuf(); }},
        {"istreambuf_iterator",
         [](std::istream& in) { const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}; }},
    };
    const std::string file = mTemp.Write("Schiessanlage.wlp", "Quelle\r\n");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CSharedFileStream in;
        ASSERT_TRUE(in.Open(file, ESharedOpen::Append));
        row.read(in);
        EXPECT_TRUE(in.bad());
        EXPECT_EQ(in.Error(), EBADF);
    }
    // The end of a file that was read whole is no failure.
    CSharedFileStream whole;
    ASSERT_TRUE(whole.Open(file, ESharedOpen::Read));
    const std::string text{std::istreambuf_iterator<char>(whole), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "Quelle\r\n");
    EXPECT_FALSE(whole.bad());
    EXPECT_EQ(whole.Error(), 0);
}

int FailClose(platform::EFaultyCall call)
{
    return call == platform::EFaultyCall::Close ? EIO : 0;
}

// A close that fails (a full share, a lost connection) is reported with its cause, as is a
// write that failed before it, even when the writes after it went through: a file that lost
// bytes is never called written.
TEST_F(FdStreamBufTest, AFailedCloseOrAnEarlierFailedWriteShowsAtTheClose)
{
    {
        SCOPED_TRACE("the close fails");
        CSharedFileStream out;
        ASSERT_TRUE(out.Open(mTemp.Folder() + "Res.wlr", ESharedOpen::Write));
        out << "a result";
        const platform::FaultChoice before = platform::SetFaultChoiceForTests(&FailClose);
        const bool closed = out.Close();
        platform::SetFaultChoiceForTests(before);
        EXPECT_FALSE(closed);
        EXPECT_EQ(out.Error(), EIO);
        EXPECT_TRUE(out.fail());
    }
    SCOPED_TRACE("a write beyond the file size limit, then one at the start");
    const std::string file = mTemp.Folder() + "Res.wlm";
    const test_support::RBoundedRun run = test_support::RunRoutineBounded([&file] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100000, 100000};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 4;
        }
        CSharedFileStream out;
        if (!out.Open(file, ESharedOpen::Write)) {
            return 5;
        }
        const std::string grid = StreamBytes(150000, 3);
        out.write(grid.data(), static_cast<std::streamsize>(grid.size()));
        out.clear();
        out.seekp(0);
        out << "head";
        if (out.Close()) {
            return 1;
        }
        return out.Error() == EFBIG ? 0 : 2;
    });
    ASSERT_TRUE(run.Started);
    EXPECT_EQ(run.ExitCode, 0) << "1: closed as written, 2: another cause";
}

// A write the device refuses is lost to no one: the close reports it with its cause.
TEST_F(FdStreamBufTest, AFailedWriteShowsAtTheClose)
{
    struct stat info {};
    if (stat("/dev/full", &info) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    CSharedFileStream out;
    ASSERT_TRUE(out.Open("/dev/full", ESharedOpen::Write));
    out << "a result";
    EXPECT_FALSE(out.Close());
    EXPECT_EQ(out.Error(), ENOSPC);
    EXPECT_TRUE(out.fail());
}

// What holds no file under the name is refused at once with its cause, for reading and for
// writing; a pipe neither waits nor is written into. The opens run in a child that the
// bound ends should one wait.
TEST_F(FdStreamBufTest, NoFileUnderTheNameIsRefusedWithoutWaiting)
{
    const std::string pipe = mTemp.Folder() + "SchiessanlageErr.txt";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    const std::string folder = mTemp.Folder() + "Ausgabe";
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    struct Row {
        const char* name;
        std::string file;
        ESharedOpen how;
        int cause;
    };
    const Row rows[] = {
        {"pipe, read", pipe, ESharedOpen::Read, ESPIPE},
        {"pipe, write", pipe, ESharedOpen::Write, ESPIPE},
        {"pipe, append", pipe, ESharedOpen::Append, ESPIPE},
        {"folder, read", folder, ESharedOpen::Read, EISDIR},
        {"missing, read", mTemp.Folder() + "fehlt.txt", ESharedOpen::Read, ENOENT},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const test_support::RBoundedRun run = test_support::RunRoutineBounded([&row] {
            CSharedFileStream stream;
            const bool opened = stream.Open(row.file, row.how);
            return opened ? 1 : !stream.fail() ? 2 : stream.Error() == row.cause ? 0 : 3;
        });
        ASSERT_TRUE(run.Started);
        EXPECT_FALSE(run.Waited) << "the open waited";
        EXPECT_EQ(run.ExitCode, 0) << "1: opened, 2: not failed, 3: another cause";
    }
}
