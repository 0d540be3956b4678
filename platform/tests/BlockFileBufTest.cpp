// Tests of the block-cached read buffer: whatever order the reads and seeks come in, the bytes
// are those of the file (compared with the string the file was written from), across block
// boundaries, at the end of the file and after the file was rewritten in place.
#include "platform/BlockFileBuf.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <istream>
#include <random>
#include <string>

#include "platform/tests/support/BoundedRun.h"
#include "platform/tests/support/TempFolder.h"

using platform::CBlockFileBuf;
namespace fs = std::filesystem;

namespace {

// Bytes that differ from position to position, including zero bytes.
std::string Pattern(std::size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 31 + seed * 7 + i / 13) % 256);
    }
    return bytes;
}

// `count` bytes read at `position`; fewer at the end of the file.
std::string ReadAt(std::istream& in, int64_t position, std::size_t count)
{
    in.clear();
    in.seekg(static_cast<std::streamoff>(position));
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

class BlockFileBufTest : public ::testing::Test {
protected:
    test_support::TempFolder mTemp{"blockbuf-test"};
};

} // namespace

TEST_F(BlockFileBufTest, ScatteredReadsGiveTheFileBytes)
{
    const std::string bytes = Pattern(1000, 1);
    const std::string file = mTemp.Write("data.bin", bytes);
    // Small blocks and few of them, so that reads cross blocks and blocks are dropped.
    CBlockFileBuf buffer(7, 3);
    ASSERT_TRUE(buffer.Open(file));
    std::istream in(&buffer);
    std::mt19937 random(42);
    std::uniform_int_distribution<int> position(0, 1010);
    std::uniform_int_distribution<int> length(1, 40);
    for (int i = 0; i < 2000; ++i) {
        const int p = position(random);
        const int n = length(random);
        SCOPED_TRACE(std::to_string(p) + "+" + std::to_string(n));
        const std::string expected =
            p < 1000 ? bytes.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(n))
                     : std::string();
        ASSERT_EQ(ReadAt(in, p, static_cast<std::size_t>(n)), expected);
    }
}

TEST_F(BlockFileBufTest, PositionsAndTheEnd)
{
    const std::string bytes = Pattern(50, 2);
    const std::string file = mTemp.Write("data.bin", bytes);
    CBlockFileBuf buffer(16, 2);
    ASSERT_TRUE(buffer.Open(file));
    std::istream in(&buffer);
    EXPECT_EQ(ReadAt(in, 10, 20), bytes.substr(10, 20));
    EXPECT_EQ(static_cast<int64_t>(in.tellg()), 30);
    in.seekg(-5, std::ios::end);
    EXPECT_EQ(static_cast<int64_t>(in.tellg()), 45);
    in.seekg(2, std::ios::cur);
    EXPECT_EQ(static_cast<int64_t>(in.tellg()), 47);
    // A read that reaches past the end delivers what there is and fails.
    std::string tail(10, '\0');
    in.read(tail.data(), 10);
    EXPECT_EQ(in.gcount(), 3);
    EXPECT_TRUE(in.fail());
    // A seek past the end is taken; reading there gives nothing.
    EXPECT_EQ(ReadAt(in, 80, 4), "");
    // A negative position is refused.
    in.clear();
    in.seekg(-1, std::ios::beg);
    EXPECT_TRUE(in.fail());
}

TEST_F(BlockFileBufTest, MissingFileAndClose)
{
    CBlockFileBuf buffer;
    EXPECT_FALSE(buffer.Open(mTemp.File("missing.bin")));
    EXPECT_FALSE(buffer.IsOpen());
    EXPECT_FALSE(buffer.Revalidate());
    const std::string file = mTemp.Write("data.bin", "abc");
    ASSERT_TRUE(buffer.Open(file));
    EXPECT_TRUE(buffer.IsOpen());
    buffer.Close();
    EXPECT_FALSE(buffer.IsOpen());
    std::istream in(&buffer);
    EXPECT_EQ(ReadAt(in, 0, 3), "");
}

// What is no regular file under the name is refused with its cause, and a pipe is not waited
// on: each open runs in a child under a bound (the old open waited on the pipe for ever).
TEST_F(BlockFileBufTest, WhatIsNoFileIsRefusedWithItsCauseAndNeverWaitedOn)
{
    const std::string pipe = mTemp.File("pipe.bin");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    const std::string folder = mTemp.File("folder.bin");
    fs::create_directory(folder);
    struct Row {
        const char* what;
        std::string name;
        int error;
    };
    const Row rows[] = {
        {"missing", mTemp.File("missing.bin"), ENOENT},
        {"a pipe", pipe, ESPIPE},
        {"a folder", folder, EISDIR},
        {"a file", mTemp.Write("data.bin", "abc"), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const test_support::RBoundedRun ended = test_support::RunRoutineBounded([&row] {
            CBlockFileBuf buffer;
            const bool opened = buffer.Open(row.name);
            return opened == (row.error == 0) && buffer.Error() == row.error && buffer.IsOpen() == opened ? 0 : 1;
        });
        ASSERT_TRUE(ended.Started);
        EXPECT_FALSE(ended.Waited) << "the open waited";
        EXPECT_EQ(ended.ExitCode, 0);
    }
}

TEST_F(BlockFileBufTest, FileRewrittenInPlaceIsReadAnew)
{
    struct Row {
        const char* name;
        std::size_t newSize;
    };
    // The same size needs the later modification time to tell; another size tells alone.
    const Row rows[] = {{"same size", 300}, {"shorter", 120}, {"longer", 700}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string before = Pattern(300, 3);
        const std::string file = mTemp.Write("data.bin", before);
        // Room for every block of the file: without the check all would be served stale.
        CBlockFileBuf buffer(64, 16);
        ASSERT_TRUE(buffer.Open(file));
        std::istream in(&buffer);
        ASSERT_EQ(ReadAt(in, 0, 300), before);
        // Rewritten through another handle: the same file (inode), new bytes.
        const std::string after = Pattern(row.newSize, 4);
        ASSERT_TRUE(test_support::WriteBytes(file, after));
        fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(2));
        ASSERT_TRUE(buffer.Revalidate());
        EXPECT_EQ(ReadAt(in, 0, 1000), after);
        EXPECT_EQ(ReadAt(in, 100, 10), after.substr(100, 10));
    }
}
