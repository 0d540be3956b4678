// The library's text-file variable: a buffered 8-bit file bound to a name, opened for
// reading, writing or appending through OpenRead/OpenWrite/OpenAppend/OpenGeneral (Log.h).
// Lines are written with CR LF; ReadLn ends a line at CR LF, LF or CR. Offsets are 64-bit.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {
class CFileDescriptor;
class CKeptTemporary;
}

class TextFile {
public:
    // Read: an existing file from its start. Write: created or emptied. Append: an
    // existing file, written at its end (a missing file is not created).
    enum class Mode { Read, Write, Append };

    TextFile() = default;
    ~TextFile();
    TextFile(TextFile&& other) noexcept;
    TextFile& operator=(TextFile&& other) noexcept;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Opens the named file (a Windows-1252 name, converted for the operating system).
    // False on any failure; the variable is then closed and Error() tells why.
    bool Open(const std::string& name, Mode mode);
    // Opens for writing a new temporary of the result `target`, made exclusively under a name
    // no one can foresee (platform::CreateResultTemporary); Name() is then the temporary's,
    // to put in place with platform::CommitFile. False as Open.
    bool OpenTemporaryFor(const std::string& target);
    // OpenTemporaryFor with the temporary made by `temporary` (platform::CKeptTemporary), which
    // keeps the folder it was made in: temporary.Commit() puts it in place there, or fails when
    // that folder or the file written is no longer where the result's name leads. Name() is the
    // temporary's. False as Open; `temporary` then holds nothing.
    bool OpenTemporaryFor(platform::CKeptTemporary& temporary, const std::string& target);
    // Reads the file already open as `file` (one the caller opened and judged), from where it
    // stands: nothing is opened by name again; `name` serves the messages. False as Open.
    bool ReadFrom(platform::CFileDescriptor file, const std::string& name);
    bool IsOpen() const { return mFile != nullptr; }
    // Closes the file; nothing happens when it is not open. Throws EInOutError when
    // buffered text cannot be written out (the variable is closed all the same). Every
    // EInOutError of this class is FileFailureText's: the file and the cause, in the run's
    // language.
    void Close();
    const std::string& Name() const { return mName; }
    // The system's error number of the last open, write, flush, close or read that failed
    // (0 after a successful open): the cause that the failure texts name.
    int Error() const { return mError; }
    // Room for names of up to `bytes` bytes, so that a later Open does not allocate for its name.
    void ReserveName(std::size_t bytes) { mName.reserve(bytes); }

    // Writes text unchanged / with CR LF appended. Throw EInOutError on a write error and
    // when the file is not open for writing.
    void Write(std::string_view text);
    void WriteLn(std::string_view text = {});
    void Flush();

    // Reads the next line without its line end; false at the end of the file (`line`
    // then empty). A last line without a line end is delivered. A file that begins with
    // the UTF-8 byte-order mark is read as UTF-8 and delivered as Windows-1252 ("?" for
    // characters the code page lacks); any other first byte is text. Throws EInOutError
    // on a read error and when the file is not open for reading.
    bool ReadLn(std::string& line);
    // True when no further character can be read. Throws as ReadLn.
    bool Eof();

private:
    // Takes the opened `file` as the variable's stdio stream; false (Error() why) when none.
    bool Adopt(platform::CFileDescriptor file);
    bool Fill();
    void DropLfAfterCr();
    void RequireReading() const;
    void RequireWriting() const;
    void Reset() noexcept;

    std::FILE* mFile = nullptr;
    std::string mName;
    Mode mMode = Mode::Read;
    int mError = 0;
    // Read buffer: ReadLn scans it for line ends without a call per character.
    std::string mBuffer;
    std::size_t mPos = 0;
    std::size_t mFill = 0;
    bool mAtStart = true;   // the first fill has not been made (byte-order mark test)
    bool mUtf8 = false;     // the file began with the UTF-8 byte-order mark
    bool mSkipLf = false;   // the last line ended with CR: an LF that follows belongs to it
};
