// Console output and the fixed number formats of console and file lines. The original wrote
// the console in the OEM code page; a Linux terminal reads UTF-8, so console text is converted
// from Windows-1252 to UTF-8 and lines end with "\n". Text files stay Windows-1252 and unchanged.

#include "foundation/WriteLine.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <iostream>

#include "base/Numbers.h"
#include "foundation/TextFile.h"
#include "catalogues/Language.h"
#include "platform/CodePage.h"

namespace {

// Set once by the front end or a test while the program is single-threaded; atomics only so
// that a reader in a worker thread never sees a torn pointer.
std::atomic<CConsoleSink*> gMemo{nullptr};
std::atomic<std::ostream*> gConsole{nullptr};

std::ostream& Console()
{
    std::ostream* out = gConsole.load();
    return out != nullptr ? *out : std::cout;
}

// Writes Windows-1252 text to the console as UTF-8. A failed write (reported by state or by an
// exception the stream was asked for) is forgotten, so the next write tries again: the front
// end may have no usable standard output.
void WriteConsole(const std::string& text, bool lineEnd)
{
    std::ostream& out = Console();
    try {
        const std::string utf8 = platform::Cp1252ToUtf8(text);
        out.write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
        if (lineEnd)
            out.put('\n');
        out.flush();
    } catch (...) {
        // Swallowed as every console error; the state is reset below.
    }
    if (!out)
        out.clear();
}

// The text of a "%<width>d" / "%<width>.<decimals>f" field: blanks on the left, or on the
// right for a negative width.
std::string Aligned(std::string text, int32_t width)
{
    const int64_t w = width;
    const int64_t magnitude = std::min<int64_t>(w < 0 ? -w : w, INT32_MAX);
    return PadTo(std::move(text), static_cast<int>(magnitude), w < 0);
}

} // namespace

void SetMemoPtr(CConsoleSink* sink)
{
    gMemo.store(sink);
}

void SetConsoleStream(std::ostream* out)
{
    gConsole.store(out);
}

void WriteLnUtf8(const std::string& utf8)
{
    try {
        if (CConsoleSink* memo = gMemo.load()) {
            memo->AddLine(platform::Utf8ToCp1252(utf8));
            return;
        }
    } catch (...) {
        return; // the text is lost, as every console error
    }
    std::ostream& out = Console();
    try {
        out.write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
        out.put('\n');
        out.flush();
    } catch (...) {
        // Swallowed as every console error; the state is reset below.
    }
    if (!out)
        out.clear();
}

void WriteLnOem(const std::string& text)
{
    try {
        if (CConsoleSink* memo = gMemo.load())
            memo->AddLine(text);
        else
            WriteConsole(text, true);
    } catch (...) {
        // Console output never stops a program; the text is lost.
    }
}

void WriteOem(const std::string& text)
{
    try {
        if (CConsoleSink* memo = gMemo.load())
            memo->AppendToLastLine(text);
        else
            WriteConsole(text, false);
    } catch (...) {
        // As in WriteLnOem.
    }
}

void WriteLnOem(TextFile& file, const std::string& text)
{
    file.WriteLn(text);
}

void WriteOem(TextFile& file, const std::string& text)
{
    file.Write(text);
    file.Flush();
}

void WriteOemReplace(const std::string& text)
{
    try {
        if (CConsoleSink* memo = gMemo.load())
            memo->DeleteLastChars(text.size());
        else
            WriteOem(std::string(text.size(), '\b'));
        WriteOem(text);
    } catch (...) {
        // As in WriteLnOem.
    }
}

void WriteOemPercent(int32_t done, int32_t total)
{
    if (done == 0) {
        WriteOem("  0%");
        return;
    }
    if (total == 0)
        return;
    // done*100 in 64 bits: the original's 32-bit product overflowed above 21474836 done.
    const long double percent = static_cast<long double>(int64_t{done} * 100) / total;
    WriteOemReplace(NumStrPrec(static_cast<double>(percent), 3, 0) + "%");
}

void WriteLnOemPercent(int32_t done, int32_t total)
{
    WriteOemPercent(done, total);
    if (done == total)
        WriteLnOem(" ");
}

void WriteOemCount(int32_t count, int32_t width)
{
    const std::string text = Aligned(std::to_string(count), width);
    if (count == 0)
        WriteOem(text);
    else
        WriteOemReplace(text);
}

std::string AnsiToOemStr(const std::string& text)
{
    return platform::Cp1252ToCp850(text);
}

std::string OemToAnsiStr(const std::string& text)
{
    return platform::Cp850ToCp1252(text);
}

std::string NumStrPrec(double value, int32_t width, int32_t decimals)
{
    // The field is the template "%<width>.<decimals>f", read by the one template formatter, so
    // that it agrees with every message: a negative width aligns left, more than 18 decimals
    // fall back to two, and "%8.-2f" (negative decimals) is refused with EConvertError. The
    // template is made of two integers only, never of a value's text.
    const std::string templ = "%" + std::to_string(width) + "." + std::to_string(decimals) + "f";
    return Format(templ, {value});
}

std::string KoordStrPrec(const CV2& v, int32_t width, int32_t decimals)
{
    return "(" + NumStrPrec(v.x, width, decimals) + "/" + NumStrPrec(v.y, width, decimals) + ")";
}

std::string KoordStrPrec(const CV3& v, int32_t width, int32_t decimals)
{
    return "(" + NumStrPrec(v.x, width, decimals) + "/" + NumStrPrec(v.y, width, decimals) + "/" +
           NumStrPrec(v.z, width, decimals) + ")";
}

std::string KoordStrPrec(const CV4& v, int32_t width, int32_t decimals)
{
    return "(" + NumStrPrec(v.x, width, decimals) + "/" + NumStrPrec(v.y, width, decimals) + "/" +
           NumStrPrec(v.z, width, decimals) + "/" + NumStrPrec(v.w, width, decimals) + ")";
}
