// Buffered stream over a descriptor the shared-folder rule opened.
#include "platform/FdStreamBuf.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/DiskFlush.h"

namespace platform {

// Buffers one owned descriptor for both reading and writing through a single block of memory, so
// at most one of the put and get areas is set up at a time. Settle is the turning point between
// the two directions: it empties whichever area is active and leaves the file position where the
// stream's is. Errors collect in mError until Attach resets it, and Close reports them.
// CSharedFileStream puts this buffer behind an iostream and turns failures to open or close into
// failbit. The size is at least 1, because overflow needs room for one character.
CFdStreamBuf::CFdStreamBuf(std::size_t bufferSize) : mBuffer(std::max<std::size_t>(bufferSize, 1))
{
}

CFdStreamBuf::~CFdStreamBuf()
{
    Close();
}

void CFdStreamBuf::Attach(CFileDescriptor fd)
{
    // The old file must be finished while mFd still names it; its error is cleared below, so it
    // does not count against the new file.
    Close();
    mFd = std::move(fd);
    mError = 0;
}

bool CFdStreamBuf::WriteOut(const char* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(mFd.Get(), bytes, count);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            mError = errno;
            return false;
        }
        if (written == 0) {
            mError = EIO;
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

// With 100 bytes read ahead and 30 consumed, the position moves back by 70. Both areas are unset
// afterwards, so the next read or write goes through underflow, overflow or xsputn again.
bool CFdStreamBuf::Settle()
{
    if (!mFd.Valid()) {
        return false;
    }
    if (pbase() != nullptr) {
        const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
        // Unset before writing, so a failed write is not repeated by a later Settle; the pending
        // count is taken first.
        setp(nullptr, nullptr);
        if (!WriteOut(mBuffer.data(), pending)) {
            return false;
        }
    }
    if (eback() != nullptr) {
        const off_t unread = static_cast<off_t>(egptr() - gptr());
        setg(nullptr, nullptr, nullptr);
        if (unread > 0 && lseek(mFd.Get(), -unread, SEEK_CUR) < 0) {
            mError = errno;
            return false;
        }
    }
    return true;
}

bool CFdStreamBuf::Close()
{
    if (!mFd.Valid()) {
        return true;
    }
    const bool settled = Settle();
    setp(nullptr, nullptr);
    setg(nullptr, nullptr, nullptr);
    // A full disk or a lost connection may show only at the close: the file is not written.
    const int fd = mFd.Release();
    // An earlier error stays, as it is the first cause.
    if (CloseWritten(fd) != 0 && mError == 0) {
        mError = errno;
    }
    return settled && mError == 0;
}

CFdStreamBuf::int_type CFdStreamBuf::overflow(int_type c)
{
    if (pbase() == nullptr) {
        // From reading to writing: the file position first goes back to the stream's.
        if (!Settle()) {
            return traits_type::eof();
        }
        setp(mBuffer.data(), mBuffer.data() + mBuffer.size());
    } else if (pptr() == epptr()) {
        const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
        setp(mBuffer.data(), mBuffer.data() + mBuffer.size());
        if (!WriteOut(mBuffer.data(), pending)) {
            setp(nullptr, nullptr);
            return traits_type::eof();
        }
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }
    // Called with eof there is nothing to store, and returning eof itself would mean failure.
    return traits_type::not_eof(c);
}

// With a buffer of 65536 holding 65000 bytes, 1000 more do not fit the remaining 536: the 65000
// are written out and the 1000 start a fresh buffer.
std::streamsize CFdStreamBuf::xsputn(const char* bytes, std::streamsize count)
{
    if (count <= 0) {
        return 0;
    }
    const auto size = static_cast<std::size_t>(count);
    if (pbase() != nullptr && static_cast<std::size_t>(epptr() - pptr()) >= size) {
        std::memcpy(pptr(), bytes, size);
        pbump(static_cast<int>(count));
        return count;
    }
    // More than the buffer's room: what it holds goes first, then the bytes themselves
    // unless they fit an empty buffer.
    if (!Settle()) {
        return 0;
    }
    if (size >= mBuffer.size()) {
        return WriteOut(bytes, size) ? count : 0;
    }
    setp(mBuffer.data(), mBuffer.data() + mBuffer.size());
    std::memcpy(pptr(), bytes, size);
    pbump(static_cast<int>(count));
    return count;
}

CFdStreamBuf::int_type CFdStreamBuf::underflow()
{
    if (gptr() != nullptr && gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    // Pending output must reach the file before read overwrites the same memory.
    if (pbase() != nullptr && !Settle()) {
        return traits_type::eof();
    }
    if (!mFd.Valid()) {
        return traits_type::eof();
    }
    ssize_t got = 0;
    do {
        got = ::read(mFd.Get(), mBuffer.data(), mBuffer.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        mError = errno;
        if (mStream != nullptr) {
            mStream->setstate(std::ios_base::badbit);
        }
    }
    if (got <= 0) {
        setg(nullptr, nullptr, nullptr);
        return traits_type::eof();
    }
    setg(mBuffer.data(), mBuffer.data(), mBuffer.data() + got);
    return traits_type::to_int_type(*gptr());
}

int CFdStreamBuf::sync()
{
    // Read-ahead is left alone here; only pending output is written.
    if (pbase() == nullptr) {
        return 0;
    }
    return Settle() ? 0 : -1;
}

CFdStreamBuf::pos_type CFdStreamBuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                             std::ios_base::openmode)
{
    // lseek knows nothing of the buffer: with 10 bytes pending at file position 100, tellp gives
    // 110 only because they are written first.
    if (!Settle()) {
        return pos_type(off_type(-1));
    }
    const int whence = direction == std::ios_base::beg ? SEEK_SET : direction == std::ios_base::end ? SEEK_END : SEEK_CUR;
    const off_t at = lseek(mFd.Get(), static_cast<off_t>(offset), whence);
    if (at < 0) {
        mError = errno;
        return pos_type(off_type(-1));
    }
    return pos_type(static_cast<off_type>(at));
}

CFdStreamBuf::pos_type CFdStreamBuf::seekpos(pos_type position, std::ios_base::openmode which)
{
    return seekoff(off_type(position), std::ios_base::beg, which);
}

CSharedFileStream::CSharedFileStream() : std::iostream(&mBuffer)
{
    // The base class received only the buffer's address, before mBuffer was constructed; here both
    // exist.
    mBuffer.ServeStream(this);
}

bool CSharedFileStream::Open(const std::string& name, ESharedOpen how, mode_t mode)
{
    mBuffer.Close();
    int error = 0;
    CFileDescriptor fd = OpenSharedFile(name, how, error, mode);
    mBuffer.Attach(std::move(fd));
    clear();
    if (!mBuffer.IsOpen()) {
        // Set after Attach, which resets the error to 0.
        mBuffer.SetError(error);
        setstate(std::ios_base::failbit);
        return false;
    }
    return true;
}

bool CSharedFileStream::Close()
{
    if (!mBuffer.Close()) {
        setstate(std::ios_base::failbit);
        return false;
    }
    return true;
}

} // namespace platform
