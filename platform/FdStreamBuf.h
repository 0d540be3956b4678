// A file of the project tree behind a std::iostream: the programs' stream writers and readers
// (binary results, the front end's look at a file's first bytes) open their files as every
// file in a folder others may write (platform/SharedFiles.h) and then read and write them
// through the descriptor the rule gave, never by name. One thread at a time.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <ios>
#include <istream>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/SharedFiles.h"

namespace platform {

// A buffered std::streambuf over an owned file descriptor, for reading and for writing:
// what is written stays in the buffer until it is full, a seek, a read or Close; a seek to
// the current position (tellp, tellg) tells where the next byte goes or comes from. A failed
// write is kept until Close reports it (with the failure of the close itself); a failed read
// ends the reading as the end of the file does, but is never taken for it (ServeStream).
class CFdStreamBuf : public std::streambuf {
public:
    explicit CFdStreamBuf(std::size_t bufferSize = 65536);
    // Writes what is buffered and closes; a failure then is lost (Close reports it).
    ~CFdStreamBuf() override;
    CFdStreamBuf(const CFdStreamBuf&) = delete;
    CFdStreamBuf& operator=(const CFdStreamBuf&) = delete;

    // Takes `fd` (at its position), closing any file held before.
    void Attach(CFileDescriptor fd);
    bool IsOpen() const { return mFd.Valid(); }
    // The file held (-1: none), to ask which file it is; not to read or write past the buffer.
    int Descriptor() const { return mFd.Get(); }
    // Writes what is buffered and closes the file: false when a write or the close failed
    // (then or earlier), Error() says why. True when none is open.
    bool Close();
    // The system's error number of the last failed read, write, seek or close; 0 when none.
    int Error() const { return mError; }
    void SetError(int error) { mError = error; }
    // The stream this buffer serves: a failed read marks it bad (badbit), so that its reader
    // never takes the failure for the end of the file, however it reads (read, getline, a
    // copy of rdbuf(), an istreambuf_iterator). Without one, only Error() tells.
    void ServeStream(std::ios* stream) { mStream = stream; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int_type underflow() override;
    int sync() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    // Writes `count` bytes whole (a short write is continued). False with mError set.
    bool WriteOut(const char* bytes, std::size_t count);
    // Empties the put area into the file and gives back the unread part of the get area (the
    // file position moves back over it), so that the file position is the stream's.
    bool Settle();

    CFileDescriptor mFd;
    std::vector<char> mBuffer;
    int mError = 0;
    std::ios* mStream = nullptr;
};

// A file opened by the rule of folders others may write, as a stream. A failed Open leaves
// the stream failed (failbit) with the cause in Error(); the name a failure text names is
// the file's or, for another user's link, the link's (FileFailureText takes it).
class CSharedFileStream : public std::iostream {
public:
    CSharedFileStream();
    ~CSharedFileStream() override = default;
    CSharedFileStream(const CSharedFileStream&) = delete;
    CSharedFileStream& operator=(const CSharedFileStream&) = delete;

    // Opens `name` (Windows-1252) as `how` asks (OpenSharedFile), at its start; closes any
    // file open before. False (failbit set) with Error() the cause when it cannot be opened.
    bool Open(const std::string& name, ESharedOpen how, mode_t mode = 0666);
    bool IsOpen() const { return mBuffer.IsOpen(); }
    // The file opened (-1: none), to ask which file it is.
    int Descriptor() const { return mBuffer.Descriptor(); }
    // Writes what is buffered and closes: false (failbit set) when a write or the close
    // failed, Error() says why.
    bool Close();
    int Error() const { return mBuffer.Error(); }

private:
    CFdStreamBuf mBuffer;
};

} // namespace platform
