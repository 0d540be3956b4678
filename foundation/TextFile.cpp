// The library's text-file variable over stdio. Names are Windows-1252 and are converted to
// UTF-8 for the system; the text itself is written and read as bytes. Reading keeps its own
// buffer so that a CR LF split across two fills still counts as one line end.
#include "foundation/TextFile.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/Exceptions.h"
#include "catalogues/FileFailure.h"
#include "platform/CodePage.h"
#include "platform/SharedFiles.h"
#include "platform/TempFiles.h"

// Files beyond 4 GiB must work: positions and sizes are 64-bit throughout.
static_assert(sizeof(off_t) >= 8, "text files need 64-bit file offsets");

namespace {

constexpr std::size_t kReadBufferSize = 65536;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The failure in the run's language, naming the file and the cause.
[[noreturn]] void ThrowIoError(FileAction action, const std::string& name, int error)
{
    throw EInOutError(FileFailureText(action, name, error));
}

platform::ESharedOpen SharedOpen(TextFile::Mode mode)
{
    switch (mode) {
    case TextFile::Mode::Read:
        return platform::ESharedOpen::Read;
    case TextFile::Mode::Write:
        return platform::ESharedOpen::Write;
    case TextFile::Mode::Append:
        return platform::ESharedOpen::Append;
    }
    return platform::ESharedOpen::Read;
}

const char* StdioMode(TextFile::Mode mode)
{
    switch (mode) {
    case TextFile::Mode::Read:
        return "rb";
    case TextFile::Mode::Write:
        return "wb";
    case TextFile::Mode::Append:
        return "ab";
    }
    return "rb";
}

} // namespace

TextFile::~TextFile()
{
    if (mFile != nullptr) {
        std::fclose(mFile);
    }
}

TextFile::TextFile(TextFile&& other) noexcept
{
    *this = std::move(other);
}

TextFile& TextFile::operator=(TextFile&& other) noexcept
{
    if (this == &other) {
        return *this;
    }
    if (mFile != nullptr) {
        std::fclose(mFile);
    }
    mFile = other.mFile;
    mName = std::move(other.mName);
    mMode = other.mMode;
    mError = other.mError;
    mBuffer = std::move(other.mBuffer);
    mPos = other.mPos;
    mFill = other.mFill;
    mAtStart = other.mAtStart;
    mUtf8 = other.mUtf8;
    mSkipLf = other.mSkipLf;
    other.mFile = nullptr;
    other.Reset();
    return *this;
}

void TextFile::Reset() noexcept
{
    mFile = nullptr;
    mBuffer.clear();
    mPos = 0;
    mFill = 0;
    mAtStart = true;
    mUtf8 = false;
    mSkipLf = false;
}

bool TextFile::Open(const std::string& name, Mode mode)
{
    if (mFile != nullptr) {
        std::fclose(mFile);
    }
    Reset();
    mName = name;
    mMode = mode;
    // Every file a run touches may lie in a folder others write: opened by the one rule for
    // such folders (no link of another user followed, nothing but a regular file, no wait on
    // a pipe, a new file shared as its folder, an existing one emptied only once seen to be
    // a file).
    return Adopt(platform::OpenSharedFile(name, SharedOpen(mode), mError));
}

bool TextFile::ReadFrom(platform::CFileDescriptor file, const std::string& name)
{
    if (mFile != nullptr) {
        std::fclose(mFile);
    }
    Reset();
    mName = name;
    mMode = Mode::Read;
    return Adopt(std::move(file));
}

bool TextFile::OpenTemporaryFor(const std::string& target)
{
    if (mFile != nullptr) {
        std::fclose(mFile);
    }
    Reset();
    mName.clear();
    mMode = Mode::Write;
    platform::CFileDescriptor file = platform::CreateResultTemporary(target, mName, mError);
    if (!file) {
        mName = target;
        return false;
    }
    if (!Adopt(std::move(file))) {
        platform::DiscardFile(mName);
        mName = target;
        return false;
    }
    return true;
}

bool TextFile::OpenTemporaryFor(platform::CKeptTemporary& temporary, const std::string& target)
{
    if (mFile != nullptr) {
        std::fclose(mFile);
    }
    Reset();
    mName = target;
    mMode = Mode::Write;
    platform::CFileDescriptor file = temporary.Make(target, mError);
    if (!file) {
        return false;
    }
    if (!Adopt(std::move(file))) {
        temporary.Discard();
        return false;
    }
    mName = temporary.Name();
    return true;
}

bool TextFile::Adopt(platform::CFileDescriptor file)
{
    if (!file) {
        return false;
    }
    const int fd = file.Release();
    mFile = fdopen(fd, StdioMode(mMode));
    if (mFile == nullptr) {
        mError = errno;
        ::close(fd);
        return false;
    }
    mError = 0;
    return true;
}

void TextFile::Close()
{
    if (mFile == nullptr) {
        return;
    }
    std::FILE* file = mFile;
    Reset();
    errno = 0;
    if (std::fclose(file) != 0 && mMode != Mode::Read) {
        mError = errno;
        ThrowIoError(FileAction::Write, mName, mError);
    }
}

void TextFile::RequireWriting() const
{
    // Not open: the cause of the open that failed, when there was one.
    if (mFile == nullptr || mMode == Mode::Read) {
        ThrowIoError(FileAction::Write, mName, mFile == nullptr ? mError : EBADF);
    }
}

void TextFile::RequireReading() const
{
    if (mFile == nullptr || mMode != Mode::Read) {
        ThrowIoError(FileAction::Read, mName, mFile == nullptr ? mError : EBADF);
    }
}

void TextFile::Write(std::string_view text)
{
    RequireWriting();
    if (text.empty()) {
        return;
    }
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), mFile) != text.size()) {
        mError = errno;
        ThrowIoError(FileAction::Write, mName, mError);
    }
}

void TextFile::WriteLn(std::string_view text)
{
    Write(text);
    Write("\r\n");
}

void TextFile::Flush()
{
    RequireWriting();
    errno = 0;
    if (std::fflush(mFile) != 0) {
        mError = errno;
        ThrowIoError(FileAction::Write, mName, mError);
    }
}

// Makes the next fill of the read buffer; false at the end of the file. The first fill
// also tests for the UTF-8 byte-order mark.
bool TextFile::Fill()
{
    if (mBuffer.size() != kReadBufferSize) {
        mBuffer.resize(kReadBufferSize);
    }
    errno = 0;
    mFill = std::fread(mBuffer.data(), 1, mBuffer.size(), mFile);
    mPos = 0;
    if (mFill == 0 && std::ferror(mFile) != 0) {
        mError = errno;
        ThrowIoError(FileAction::Read, mName, mError);
    }
    if (mAtStart) {
        mAtStart = false;
        if (std::string_view(mBuffer.data(), mFill).substr(0, 3) == kUtf8Bom) {
            mUtf8 = true;
            mPos = kUtf8Bom.size();
        }
    }
    return mPos < mFill;
}

// A line that ended with CR may have its LF at the start of the next fill: drop it there.
void TextFile::DropLfAfterCr()
{
    if (!mSkipLf) {
        return;
    }
    if (mPos < mFill || Fill()) {
        mSkipLf = false;
        if (mBuffer[mPos] == '\n') {
            ++mPos;
        }
    }
}

bool TextFile::ReadLn(std::string& line)
{
    RequireReading();
    line.clear();
    DropLfAfterCr();
    for (;;) {
        if (mPos == mFill && !Fill()) {
            break;
        }
        std::size_t end = mPos;
        while (end < mFill && mBuffer[end] != '\r' && mBuffer[end] != '\n') {
            ++end;
        }
        line.append(mBuffer, mPos, end - mPos);
        if (end < mFill) {
            mSkipLf = mBuffer[end] == '\r';
            mPos = end + 1;
            if (mUtf8) {
                line = platform::Utf8ToCp1252(line);
            }
            return true;
        }
        mPos = mFill;
    }
    if (line.empty()) {
        return false;
    }
    if (mUtf8) {
        line = platform::Utf8ToCp1252(line);
    }
    return true;
}

bool TextFile::Eof()
{
    RequireReading();
    DropLfAfterCr();
    return mPos == mFill && !Fill();
}
