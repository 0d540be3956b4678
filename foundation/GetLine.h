// The buffered reader every text input of the library goes through: a file delivered
// character by character, word by word, number by number or line by line. Text is
// Windows-1252 bytes; a file that begins with the UTF-8 byte-order mark is converted to
// Windows-1252 as it is read. One thread at a time per reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/aku1.h"
#include "platform/SharedFiles.h"

// Reads a text file in fills of 32768 bytes. Words are maximal runs of characters other
// than TAB, LF, CR and blank. A line ends at CR LF, at a bare LF and at a bare CR (also
// when the CR and the LF of a CR LF fall into two fills). Word and line operations may
// be mixed; each goes on where the previous one stopped. A word operation consumes the
// separator that ends the word: when that is a line end, the reader stands at the start
// of the next line (a following GetLine returns it; a following SkipTillLineFeed skips
// nothing more).
//
// Nothing in the content of a file raises: numbers that do not convert give false;
// words and lines of any length are read whole. A failed read of the operating system
// raises EInOutError.
class CGetLine {
public:
    static constexpr int32_t kFillSize = 32768;

    // Opens the file (a Windows-1252 name, looked up as every input file: the exact name
    // first, else case-insensitively) and makes the first fill. A leading UTF-8
    // byte-order mark (EF BB BF) is skipped and switches on the conversion from UTF-8; a
    // leading UTF-16 mark (FF FE) is skipped; every other leading byte is data. Throws
    // EInOutError naming the file and the cause in the run's language (FileFailureText)
    // when it cannot be opened or read; a pipe, a device or a folder under the name is
    // refused so, never waited on.
    explicit CGetLine(const std::string& fileName);
    // The same on a file the caller has opened and judged (`file`, at its start); `fileName`
    // names it in the messages of a failed read.
    CGetLine(platform::CFileDescriptor file, const std::string& fileName);
    ~CGetLine();
    CGetLine(const CGetLine&) = delete;
    CGetLine& operator=(const CGetLine&) = delete;

    // The next character, line ends included; false (and the end flag set) at the end.
    bool CharRead(char& c);

    // The next word; false when only separators are left.
    bool GetNextWord(std::string& word);
    // Reads the next word; true when there was one and it equals `word` (case-sensitive).
    bool CheckNextWord(const std::string& word);

    // The next word with every "." and "," stored as ".", and its number; true when the
    // number syntax accepts it. "1,5" reads as 1.5, "1.000,5" is rejected. At the end of
    // the file the word is empty, the value 0 and the result false.
    bool GetNextNumber(std::string& word, double& value);
    // The next word through the integer syntax (hexadecimal prefixes allowed).
    bool GetNextInt(int32_t& value);

    // As GetNextNumber.
    bool GetNextValue(std::string& word, double& value);
    // GetNextNumber, the value rounded halves to even; false with 0 when the word is no
    // number or its rounded value does not fit 32 bits.
    bool GetNextValue(std::string& word, int32_t& value);
    // Three numbers x, y, z; `word` receives the word of x. A failure sets the
    // coordinates not yet read to 0.
    bool GetNextValue(std::string& word, CV3& value);
    // Points read while all three numbers convert; true when the word that stood in
    // place of the failing point's x is "END" (any case). The points read are kept in
    // any case; `word` is left untouched.
    bool GetNextValue(std::string& word, AV3& values);

    // Skips to the end of the current line (CR LF, LF or CR). When the last operation
    // already consumed a line end, only the LF of a CR LF is left to skip. False, with
    // the end flag set, when the file ends first.
    bool SkipTillLineFeed();
    // Skips to just after the first word of a line that equals `word` (case-sensitive),
    // starting with the next word from where the reader stands. False, with the end flag
    // set, when there is none.
    bool SearchLineStart(const std::string& word);

    // The next line without its line end. False with an empty line at the end of the
    // file; a last line without a line end is delivered, an empty one is not.
    bool GetLine(std::string& line);
    // GetLine while the line is a comment or blank (IsComment).
    bool GetLineSkipComments(std::string& line);
    // GetLine while the line is a comment that is not blank: blank lines are delivered.
    bool GetLineSkipComments2(std::string& line);
    // The next line that begins with "#" (hashLine set) or is no comment; blank and "//"
    // lines are skipped.
    bool GetLineSkipComments3(std::string& line, bool& hashLine);
    // GetLine, the line trimmed (codes 0 to 32 removed at both ends).
    bool GetLineCleaned(std::string& line);

    // A word and then a number (rounded halves to even for the int32 form). True when
    // both were read and the word equals `name` regardless of the case of a-z; the value
    // is delivered also when the names differ. False when either read fails.
    bool GetNextNamedNumber(const std::string& name, int32_t& value);
    bool GetNextNamedNumber(const std::string& name, double& value);

    // The end flag: set when a character read met the end of the file, when GetLine
    // delivered the last line, and when SearchLineStart failed.
    bool AtEnd() const { return mEnd; }

    // The 1-based number of the line the last GetLine (or its comment-skipping forms)
    // delivered, counting every line of the file (CR LF, LF and CR each end one); 0 before
    // the first. For messages that name where a file went wrong.
    int64_t LastLineNumber() const { return mLastLine; }
    // The 1-based number of the line the last word (or number) read stands on, counted as
    // LastLineNumber counts; 0 before the first.
    int64_t LastWordLineNumber() const { return mWordLine; }

private:
    // The first fill of the file just opened, its byte-order mark taken off.
    void Start();
    // Reads the next fill; false when the file had nothing left.
    bool Fill();
    // Reads raw bytes into the buffer until it is full or the file ends; the byte count.
    int32_t ReadRaw(char* into, int32_t capacity);
    // Converts the first `rawCount` bytes of the raw buffer from UTF-8 into the buffer;
    // the character count. 0 raw bytes close a sequence the file left open with "?".
    int32_t DecodeUtf8(int32_t rawCount);
    // Makes the byte at the read position available; false at the end of the file.
    bool Available();
    // Takes the byte at the read position and updates the line-end state.
    char Take();
    // Drops the LF of a CR LF whose CR an earlier operation consumed.
    void FinishLineEnd();
    // Reads the word after the separators; every "." and "," replaced when `decimals`.
    bool ReadWord(std::string& word, bool decimals);

    int mFd = -1;
    std::string mFileName;
    std::vector<char> mBuffer;
    int32_t mCount = 0; // valid bytes in the buffer
    int32_t mPos = 0;   // next byte to take
    bool mEnd = false;
    // The last character taken began a line end (CR, or an LF that completed no CR):
    // the reader stands at the start of the next line, the line end not yet passed over
    // by a line operation. mAfterCR: that character was a CR, so an LF may follow.
    bool mLineEndTaken = false;
    bool mAfterCR = false;
    // Line ends taken so far (the LF of a CR LF not counted again), and the number of the
    // line GetLine delivered last.
    int64_t mLineEnds = 0;
    int64_t mLastLine = 0;
    int64_t mWordLine = 0;

    // Reading of a file with the UTF-8 byte-order mark: the code point being assembled
    // across bytes (and fills), the bytes still missing, and the allowed range of the
    // next continuation byte (so that overlong forms and surrogates are refused).
    bool mUtf8 = false;
    std::vector<char> mRaw; // the UTF-8 bytes of the fill being converted
    char32_t mCodePoint = 0;
    int mMissing = 0;
    unsigned char mNextLow = 0x80;
    unsigned char mNextHigh = 0xBF;
};
