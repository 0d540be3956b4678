// Block-cached read-only file buffer over pread.
#include "platform/BlockFileBuf.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/SharedFiles.h"

namespace platform {
namespace {

bool SizeAndTime(int fd, int64_t& size, int64_t& modifiedNs)
{
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return false;
    }
    size = static_cast<int64_t>(info.st_size);
    modifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 +
                 static_cast<int64_t>(info.st_mtim.tv_nsec);
    return true;
}

} // namespace

CBlockFileBuf::CBlockFileBuf(std::size_t blockSize, std::size_t blockCount)
    : mBlockSize(std::max<std::size_t>(blockSize, 1)),
      mBlockCount(std::max<std::size_t>(blockCount, 1))
{
}

bool CBlockFileBuf::Open(const std::string& path)
{
    Close();
    mError = 0;
    // Opened as every file the programs read: a pipe or a folder under the name is refused,
    // and so is another user's link in a folder others may write.
    CFileDescriptor opened = OpenSharedFile(path, ESharedOpen::Read, mError);
    if (!opened) {
        return false;
    }
    UniqueFd fd(opened.Release());
    if (!SizeAndTime(fd.Get(), mSize, mModifiedNs)) {
        mError = errno;
        mSize = -1;
        return false;
    }
    mFd = std::move(fd);
    // The block table is made by the first file opened: many objects that hold a buffer
    // never read.
    if (mBlocks.empty()) {
        mBlocks.resize(mBlockCount);
    }
    return true;
}

void CBlockFileBuf::Close()
{
    mFd = UniqueFd();
    DropBlocks();
    mSize = -1;
    mModifiedNs = 0;
}

bool CBlockFileBuf::Revalidate()
{
    if (!mFd.Valid()) {
        return false;
    }
    int64_t size = 0;
    int64_t modifiedNs = 0;
    if (!SizeAndTime(mFd.Get(), size, modifiedNs)) {
        return false;
    }
    if (size != mSize || modifiedNs != mModifiedNs) {
        const int64_t position = Position();
        DropBlocks();
        mEmptyAt = position;
        mSize = size;
        mModifiedNs = modifiedNs;
    }
    return true;
}

void CBlockFileBuf::DropBlocks()
{
    for (RBlock& block : mBlocks) {
        block.Start = -1;
        block.LastUse = 0;
        block.Length = 0;
    }
    mCurrent = nullptr;
    mEmptyAt = 0;
    setg(nullptr, nullptr, nullptr);
}

int64_t CBlockFileBuf::Position() const
{
    if (mCurrent == nullptr) {
        return mEmptyAt;
    }
    return mCurrent->Start + (gptr() - eback());
}

CBlockFileBuf::RBlock* CBlockFileBuf::BlockAt(int64_t start)
{
    ++mUses;
    // Unused blocks have LastUse 0, so they are taken before any block in use.
    RBlock* oldest = &mBlocks.front();
    for (RBlock& block : mBlocks) {
        if (block.Start == start) {
            block.LastUse = mUses;
            return &block;
        }
        if (block.LastUse < oldest->LastUse) {
            oldest = &block;
        }
    }
    // The oldest block (or an unused one) takes the new bytes.
    if (mCurrent == oldest) {
        mCurrent = nullptr;
    }
    oldest->Start = -1;
    oldest->LastUse = 0;
    oldest->Length = 0;
    // Made once: the bytes are overwritten by the read, so they are not cleared first.
    if (!oldest->Bytes) {
        oldest->Bytes = std::make_unique_for_overwrite<char[]>(mBlockSize);
    }
    std::size_t filled = 0;
    while (filled < mBlockSize) {
        const ssize_t n = ::pread(mFd.Get(), oldest->Bytes.get() + filled, mBlockSize - filled,
                                  static_cast<off_t>(start + static_cast<int64_t>(filled)));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return nullptr;
        }
        if (n == 0) {
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    oldest->Length = filled;
    oldest->Start = start;
    oldest->LastUse = mUses;
    return oldest;
}

bool CBlockFileBuf::MoveTo(int64_t position)
{
    if (mCurrent != nullptr && position >= mCurrent->Start &&
        position < mCurrent->Start + static_cast<int64_t>(mCurrent->Length)) {
        char* base = mCurrent->Bytes.get();
        setg(base, base + (position - mCurrent->Start), base + mCurrent->Length);
        return true;
    }
    const auto size = static_cast<int64_t>(mBlockSize);
    RBlock* block = BlockAt(position / size * size);
    if (block == nullptr) {
        mCurrent = nullptr;
        mEmptyAt = position;
        setg(nullptr, nullptr, nullptr);
        return false;
    }
    const int64_t offset = position - block->Start;
    if (offset >= static_cast<int64_t>(block->Length)) {
        // Past the end of the file: nothing to read here.
        mCurrent = nullptr;
        mEmptyAt = position;
        setg(nullptr, nullptr, nullptr);
        return true;
    }
    mCurrent = block;
    char* base = block->Bytes.get();
    setg(base, base + offset, base + block->Length);
    return true;
}

CBlockFileBuf::int_type CBlockFileBuf::underflow()
{
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    if (!mFd.Valid() || !MoveTo(Position())) {
        return traits_type::eof();
    }
    if (gptr() == egptr()) {
        return traits_type::eof();
    }
    return traits_type::to_int_type(*gptr());
}

CBlockFileBuf::pos_type CBlockFileBuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                               std::ios_base::openmode which)
{
    int64_t base = 0;
    if (direction == std::ios_base::cur) {
        base = Position();
    } else if (direction == std::ios_base::end) {
        base = mSize;
    }
    return seekpos(pos_type(off_type(base + static_cast<int64_t>(offset))), which);
}

CBlockFileBuf::pos_type CBlockFileBuf::seekpos(pos_type position, std::ios_base::openmode which)
{
    const auto target = static_cast<int64_t>(off_type(position));
    if (!mFd.Valid() || (which & std::ios_base::in) == 0 || target < 0) {
        return pos_type(off_type(-1));
    }
    // Only the position is taken here; the bytes are read when asked for.
    if (mCurrent != nullptr && target >= mCurrent->Start &&
        target < mCurrent->Start + static_cast<int64_t>(mCurrent->Length)) {
        char* base = mCurrent->Bytes.get();
        setg(base, base + (target - mCurrent->Start), base + mCurrent->Length);
    } else {
        mCurrent = nullptr;
        mEmptyAt = target;
        setg(nullptr, nullptr, nullptr);
    }
    return position;
}

} // namespace platform
