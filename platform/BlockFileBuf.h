// A read-only file behind a std::streambuf that keeps the blocks it has read: a reader that
// seeks to many scattered records of one file (the combination reads every result record
// by its index position) finds most of them in blocks it already holds, so a seek costs no
// system call and a record no more than the blocks it touches. One thread at a time.
#pragma once

#include <cstdint>
#include <ios>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/Folders.h"

namespace platform {

class CBlockFileBuf : public std::streambuf {
public:
    // `blockSize` bytes per block (at least 1), at most `blockCount` blocks held (at least 1).
    explicit CBlockFileBuf(std::size_t blockSize = 16384, std::size_t blockCount = 128);
    ~CBlockFileBuf() override = default;
    CBlockFileBuf(const CBlockFileBuf&) = delete;
    CBlockFileBuf& operator=(const CBlockFileBuf&) = delete;

    // Opens the file of that (Windows-1252) name at position 0, closing any file open
    // before; false when it cannot be opened or examined, Error() then says why. The open
    // is the shared folders' read (platform/SharedFiles.h): what is no regular file is
    // refused, never waited on.
    bool Open(const std::string& path);
    // The system's error number of the last failed Open (or the unit's own number of a
    // refused link); 0 after one that succeeded.
    int Error() const { return mError; }
    void Close();
    bool IsOpen() const { return mFd.Valid(); }
    // The file opened (-1: none), to ask which file it is.
    int Descriptor() const { return mFd.Get(); }
    // The open file's length in bytes when it was opened (or last revalidated); -1 when none
    // is open.
    int64_t Size() const { return mSize; }

    // Drops the held blocks when the open file's size or modification time differs from
    // what it was when the blocks were read, so that a file rewritten in place is read as
    // it is now. False when the file cannot be examined.
    bool Revalidate();

protected:
    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    struct RBlock {
        int64_t Start = -1;   // file position of the first byte; -1: unused
        uint64_t LastUse = 0;
        std::size_t Length = 0; // bytes read into Bytes (less than a block at the file's end)
        std::unique_ptr<char[]> Bytes; // a block's room once used, never cleared
    };

    // Makes the block holding `position` current with the get area at `position`; past the
    // end of the file the get area is empty. False on a read error.
    bool MoveTo(int64_t position);
    // The held block starting at `start`, read when missing; nullptr on a read error.
    RBlock* BlockAt(int64_t start);
    int64_t Position() const;
    void DropBlocks();

    UniqueFd mFd;
    int mError = 0;
    std::size_t mBlockSize;
    std::size_t mBlockCount;
    std::vector<RBlock> mBlocks;
    RBlock* mCurrent = nullptr;
    int64_t mEmptyAt = 0; // position while no block is current
    uint64_t mUses = 0;
    int64_t mSize = -1;
    int64_t mModifiedNs = 0;
};

} // namespace platform
