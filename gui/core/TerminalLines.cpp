// Terminal lines of a program's output (see TerminalLines.h).
#include "gui/core/TerminalLines.h"

namespace {

constexpr char32_t cReplacement = 0xFFFD;
constexpr std::size_t cTabWidth = 8;

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string ToUtf8(const std::u32string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

// Control characters a terminal does not draw: C0 (the handled ones aside), DEL and C1.
bool IsControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

} // namespace

void CTerminalLines::Feed(std::string_view bytes)
{
    for (const char byte : bytes)
        Decode(static_cast<unsigned char>(byte));
}

void CTerminalLines::Flush()
{
    if (mMissing > 0)
        DropIncomplete();
}

std::vector<std::string> CTerminalLines::TakeFinishedLines()
{
    std::vector<std::string> lines;
    lines.swap(mFinished);
    return lines;
}

std::string CTerminalLines::CurrentLine() const
{
    return ToUtf8(mLine);
}

// UTF-8 with the ranges of well-formed sequences (no overlong forms, no surrogates, nothing
// above U+10FFFF); a broken sequence is replaced as far as it is a valid beginning, and the
// byte that broke it starts anew, as Qt and the terminals decode.
void CTerminalLines::Decode(unsigned char byte)
{
    if (mMissing > 0) {
        if (byte >= mLow && byte <= mHigh) {
            mPartial = (mPartial << 6) | (byte & 0x3F);
            mLow = 0x80;
            mHigh = 0xBF;
            if (--mMissing == 0)
                Put(mPartial);
            return;
        }
        DropIncomplete();
    }
    if (byte < 0x80) {
        Put(byte);
        return;
    }
    mLow = 0x80;
    mHigh = 0xBF;
    if (byte >= 0xC2 && byte <= 0xDF) {
        mPartial = byte & 0x1F;
        mMissing = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        mPartial = byte & 0x0F;
        mMissing = 2;
        if (byte == 0xE0)
            mLow = 0xA0;
        else if (byte == 0xED)
            mHigh = 0x9F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        mPartial = byte & 0x07;
        mMissing = 3;
        if (byte == 0xF0)
            mLow = 0x90;
        else if (byte == 0xF4)
            mHigh = 0x8F;
    } else {
        Put(cReplacement);
    }
}

void CTerminalLines::DropIncomplete()
{
    mMissing = 0;
    mLow = 0x80;
    mHigh = 0xBF;
    Put(cReplacement);
}

void CTerminalLines::Put(char32_t c)
{
    switch (c) {
    case U'\n':
        mFinished.push_back(ToUtf8(mLine));
        mLine.clear();
        mCursor = 0;
        return;
    case U'\r':
        mCursor = 0;
        return;
    case U'\b':
        if (mCursor > 0)
            --mCursor;
        return;
    case U'\t':
        mCursor = (mCursor / cTabWidth + 1) * cTabWidth;
        if (mLine.size() < mCursor)
            mLine.resize(mCursor, U' ');
        return;
    default:
        break;
    }
    if (IsControl(c))
        return;
    if (mCursor < mLine.size())
        mLine[mCursor] = c;
    else
        mLine.push_back(c);
    ++mCursor;
}
