// The buffered text reader: fills of 32768 bytes over a POSIX file descriptor, words,
// numbers and lines taken straight from the buffer. Line ends are CR LF, LF or CR; the
// reader keeps just enough state to treat the three alike when word and line
// operations are mixed.

#include "foundation/GetLine.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/FileFailure.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SharedFiles.h"
#include "foundation/procs.h"

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
// The number syntax takes "." whatever the locale, so the decimal character that
// GetNextNumber writes for every "." and "," of a word is always ".".
constexpr char kDecimalChar = '.';

bool IsLineEnd(char c)
{
    return c == kCR || c == kLF;
}

// The Windows-1252 byte of a code point, "?" where Windows-1252 lacks it.
char Cp1252Of(char32_t codePoint)
{
    const int byte = platform::UnicodeToCp1252(codePoint);
    return byte < 0 ? '?' : static_cast<char>(byte);
}

} // namespace

CGetLine::CGetLine(const std::string& fileName) : mFileName(fileName), mBuffer(kFillSize)
{
    // Names are looked up like every input file: exact first, else case-insensitively. The
    // file may lie in a folder that other users write: it is opened as every file there is,
    // so that a pipe or a folder under its name is refused instead of waited on.
    int error = 0;
    platform::CFileDescriptor fd =
        platform::OpenSharedFile(platform::FindInputFile(fileName), platform::ESharedOpen::Read, error);
    if (!fd) {
        throw EInOutError(FileFailureText(FileAction::Read, fileName, error));
    }
    mFd = fd.Release();
    Start();
}

CGetLine::CGetLine(platform::CFileDescriptor file, const std::string& fileName)
    : mFileName(fileName), mBuffer(kFillSize)
{
    mFd = file.Release();
    Start();
}

void CGetLine::Start()
{
    try {
        mCount = ReadRaw(mBuffer.data(), kFillSize);
    } catch (...) {
        ::close(mFd);
        throw;
    }
    const auto at = [this](int32_t i) { return static_cast<unsigned char>(mBuffer[static_cast<std::size_t>(i)]); };
    // Only exact byte-order marks are skipped; any other leading byte (an "Ä" of a
    // Windows-1252 file) is text.
    if (mCount >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        mUtf8 = true;
        mRaw.assign(mBuffer.begin() + 3, mBuffer.begin() + mCount);
        mCount = DecodeUtf8(static_cast<int32_t>(mRaw.size()));
    } else if (mCount >= 2 && at(0) == 0xFF && at(1) == 0xFE) {
        mPos = 2;
    }
}

CGetLine::~CGetLine()
{
    ::close(mFd);
}

int32_t CGetLine::ReadRaw(char* into, int32_t capacity)
{
    int32_t total = 0;
    while (total < capacity) {
        const ssize_t n = ::read(mFd, into + total, static_cast<std::size_t>(capacity - total));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            throw EInOutError(FileFailureText(FileAction::Read, mFileName, errno));
        }
        if (n == 0) break;
        total += static_cast<int32_t>(n);
    }
    return total;
}

bool CGetLine::Fill()
{
    mPos = 0;
    if (!mUtf8) {
        mCount = ReadRaw(mBuffer.data(), kFillSize);
        return mCount > 0;
    }
    // A sequence left open by the last fill and broken by this one's first byte costs a
    // "?" on top of the bytes: read one byte less then, so the result fits the buffer.
    mRaw.resize(static_cast<std::size_t>(mMissing > 0 ? kFillSize - 1 : kFillSize));
    const int32_t n = ReadRaw(mRaw.data(), static_cast<int32_t>(mRaw.size()));
    mCount = DecodeUtf8(n);
    if (mCount == 0 && n > 0) {
        // Bytes came, but all of them began a sequence that the file never finishes (a
        // short read means the end): its "?" is the one character of this fill.
        mCount = DecodeUtf8(0);
    }
    return mCount > 0;
}

int32_t CGetLine::DecodeUtf8(int32_t rawCount)
{
    int32_t out = 0;
    const auto put = [&](char c) { mBuffer[static_cast<std::size_t>(out++)] = c; };
    if (rawCount == 0 && mMissing > 0) {
        // The file ended inside a sequence.
        mMissing = 0;
        put('?');
        return out;
    }
    for (int32_t i = 0; i < rawCount; ++i) {
        const auto b = static_cast<unsigned char>(mRaw[static_cast<std::size_t>(i)]);
        if (mMissing > 0) {
            if (b >= mNextLow && b <= mNextHigh) {
                mCodePoint = (mCodePoint << 6) | (b & 0x3Fu);
                mNextLow = 0x80;
                mNextHigh = 0xBF;
                if (--mMissing == 0) put(Cp1252Of(mCodePoint));
                continue;
            }
            // A broken sequence gives one "?"; the byte that broke it starts afresh.
            mMissing = 0;
            mNextLow = 0x80;
            mNextHigh = 0xBF;
            put('?');
        }
        if (b < 0x80) {
            put(static_cast<char>(b));
        } else if (b >= 0xC2 && b <= 0xDF) {
            mMissing = 1;
            mCodePoint = b & 0x1Fu;
        } else if (b >= 0xE0 && b <= 0xEF) {
            // E0 would be overlong below A0; ED A0 and above are surrogates.
            mMissing = 2;
            mCodePoint = b & 0x0Fu;
            if (b == 0xE0) mNextLow = 0xA0;
            if (b == 0xED) mNextHigh = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            // F0 would be overlong below 90; F4 90 and above lie beyond U+10FFFF.
            mMissing = 3;
            mCodePoint = b & 0x07u;
            if (b == 0xF0) mNextLow = 0x90;
            if (b == 0xF4) mNextHigh = 0x8F;
        } else {
            put('?');
        }
    }
    return out;
}

bool CGetLine::Available()
{
    return mPos < mCount || Fill();
}

char CGetLine::Take()
{
    const char c = mBuffer[static_cast<std::size_t>(mPos++)];
    if (c == kLF && mAfterCR) {
        // The LF of a CR LF: the line end is now passed completely.
        mLineEndTaken = false;
        mAfterCR = false;
        return c;
    }
    mLineEndTaken = IsLineEnd(c);
    mAfterCR = c == kCR;
    if (mLineEndTaken)
        ++mLineEnds;
    return c;
}

void CGetLine::FinishLineEnd()
{
    if (mLineEndTaken && mAfterCR && Available() && mBuffer[static_cast<std::size_t>(mPos)] == kLF) {
        Take();
    }
    mLineEndTaken = false;
    mAfterCR = false;
}

bool CGetLine::CharRead(char& c)
{
    if (!Available()) {
        mEnd = true;
        return false;
    }
    c = Take();
    return true;
}

bool CGetLine::ReadWord(std::string& word, bool decimals)
{
    word.clear();
    for (;;) {
        if (!Available()) {
            mEnd = true;
            return false;
        }
        if (!IsSpace(mBuffer[static_cast<std::size_t>(mPos)])) break;
        Take();
    }
    mWordLine = mLineEnds + 1;
    // The word's characters are taken in runs straight from the buffer; none of them is
    // a line end, so the line-end state is that of an ordinary character.
    mLineEndTaken = false;
    mAfterCR = false;
    for (;;) {
        if (!Available()) {
            mEnd = true;
            break;
        }
        const auto begin = mBuffer.begin() + mPos;
        const auto end = mBuffer.begin() + mCount;
        const auto stop = std::find_if(begin, end, IsSpace);
        const std::size_t from = word.size();
        word.append(begin, stop);
        mPos = static_cast<int32_t>(stop - mBuffer.begin());
        if (decimals) {
            std::replace_if(word.begin() + static_cast<std::ptrdiff_t>(from), word.end(),
                            [](char c) { return c == '.' || c == ','; }, kDecimalChar);
        }
        if (stop != end) {
            Take(); // the separator that ends the word
            break;
        }
    }
    return true;
}

bool CGetLine::GetNextWord(std::string& word)
{
    return ReadWord(word, false);
}

bool CGetLine::CheckNextWord(const std::string& word)
{
    std::string read;
    return ReadWord(read, false) && read == word;
}

bool CGetLine::GetNextNumber(std::string& word, double& value)
{
    value = 0.0;
    if (!ReadWord(word, true)) return false;
    return ParseNumber(word, value) == 0;
}

bool CGetLine::GetNextInt(int32_t& value)
{
    value = 0;
    std::string word;
    if (!ReadWord(word, false)) return false;
    return ParseInt(word, value) == 0;
}

bool CGetLine::GetNextValue(std::string& word, double& value)
{
    return GetNextNumber(word, value);
}

bool CGetLine::GetNextValue(std::string& word, int32_t& value)
{
    value = 0;
    double number = 0.0;
    if (!GetNextNumber(word, number)) return false;
    try {
        value = RoundToInt32(number);
    } catch (const ERangeError&) {
        // Beyond the 32-bit range: no integer, where the original wrapped silently.
        return false;
    }
    return true;
}

bool CGetLine::GetNextValue(std::string& word, CV3& value)
{
    value = CV3{};
    if (!GetNextNumber(word, value.x)) return false;
    std::string other;
    if (!GetNextNumber(other, value.y)) return false;
    return GetNextNumber(other, value.z);
}

bool CGetLine::GetNextValue(std::string& /*word*/, AV3& values)
{
    values.clear();
    for (;;) {
        std::string xWord;
        CV3 point;
        if (!GetNextValue(xWord, point)) return UpperCase(xWord) == "END";
        values.push_back(point);
    }
}

bool CGetLine::SkipTillLineFeed()
{
    // The word just read ended the line: only the LF of a CR LF remains of it. Without
    // this a file with bare LF or CR ends would lose the following line.
    if (mLineEndTaken) {
        FinishLineEnd();
        return true;
    }
    for (;;) {
        if (!Available()) {
            mEnd = true;
            return false;
        }
        const auto begin = mBuffer.begin() + mPos;
        const auto end = mBuffer.begin() + mCount;
        const auto stop = std::find_if(begin, end, IsLineEnd);
        mPos = static_cast<int32_t>(stop - mBuffer.begin());
        if (stop != end) {
            Take();
            FinishLineEnd();
            return true;
        }
    }
}

bool CGetLine::SearchLineStart(const std::string& word)
{
    std::string read;
    for (;;) {
        if (!GetNextWord(read)) break;
        if (read == word) return true;
        if (!SkipTillLineFeed()) break;
    }
    mEnd = true;
    return false;
}

bool CGetLine::GetLine(std::string& line)
{
    line.clear();
    if (mEnd) return false;
    FinishLineEnd();
    const int64_t number = mLineEnds + 1;
    for (;;) {
        if (!Available()) {
            mEnd = true;
            if (!line.empty())
                mLastLine = number;
            return !line.empty();
        }
        const auto begin = mBuffer.begin() + mPos;
        const auto end = mBuffer.begin() + mCount;
        const auto stop = std::find_if(begin, end, IsLineEnd);
        line.append(begin, stop);
        mPos = static_cast<int32_t>(stop - mBuffer.begin());
        if (stop != end) {
            Take(); // the CR or LF; the LF after a CR is dropped by the next operation
            mLastLine = number;
            return true;
        }
    }
}

bool CGetLine::GetLineSkipComments(std::string& line)
{
    bool read = GetLine(line);
    while (read && IsComment(line)) read = GetLine(line);
    return read;
}

bool CGetLine::GetLineSkipComments2(std::string& line)
{
    bool read = GetLine(line);
    while (read && IsComment(line) && !Trim(line).empty()) read = GetLine(line);
    return read;
}

bool CGetLine::GetLineSkipComments3(std::string& line, bool& hashLine)
{
    hashLine = false;
    while (GetLine(line)) {
        hashLine = IsComment2(line);
        if (hashLine || !IsComment(line)) return true;
    }
    return false;
}

bool CGetLine::GetLineCleaned(std::string& line)
{
    const bool read = GetLine(line);
    line = Trim(line);
    return read;
}

bool CGetLine::GetNextNamedNumber(const std::string& name, int32_t& value)
{
    value = 0;
    std::string word;
    std::string numberWord;
    if (!GetNextWord(word) || !GetNextValue(numberWord, value)) return false;
    return SameKey(name, word);
}

bool CGetLine::GetNextNamedNumber(const std::string& name, double& value)
{
    value = 0.0;
    std::string word;
    std::string numberWord;
    if (!GetNextWord(word) || !GetNextValue(numberWord, value)) return false;
    return SameKey(name, word);
}
