// Console output of every program: lines, text without line end, progress fields redrawn in
// place with backspaces, and the fixed number formats of console and file lines. Console text
// is Windows-1252 inside and goes out as UTF-8 with "\n" line ends; console errors are
// swallowed. No routine takes a lock: callers in worker threads hold the global lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "foundation/aku1.h"

class TextFile;

// Where console text goes instead of the console while it is set (the front end's
// information window). Text arrives as Windows-1252, unconverted. An implementation may
// throw (for example when asked to extend the last line of an empty window); the console
// routines swallow it and the text is lost.
class CConsoleSink {
public:
    virtual ~CConsoleSink() = default;
    // Adds the text as a new line.
    virtual void AddLine(const std::string& text) = 0;
    // Extends the last line by the text.
    virtual void AppendToLastLine(const std::string& text) = 0;
    // Deletes the last n characters of the whole text.
    virtual void DeleteLastChars(std::size_t n) = 0;
};

// Sets the redirect (nullptr clears it). The sink is not owned; it must outlive its use.
void SetMemoPtr(CConsoleSink* sink);

// The stream console text goes to: nullptr (the default) is standard output. Not owned.
void SetConsoleStream(std::ostream* out);

// One console line / console text without line end, flushed. Never throw.
void WriteLnOem(const std::string& text);
void WriteOem(const std::string& text);
// One console line given in UTF-8 and written unchanged, for a path whose letters Windows-1252
// lacks, shown as the system names it; a sink gets it in Windows-1252. Never throws.
void WriteLnUtf8(const std::string& utf8);

// One line with CR LF / text without line end, flushed, to an open text file. File text is
// Windows-1252 and is written unchanged. Throw EInOutError on a write error.
void WriteLnOem(TextFile& file, const std::string& text);
void WriteOem(TextFile& file, const std::string& text);

// Replaces the last field of the console line by the text: steps back one character per
// character of the text and writes the text. Never throws.
void WriteOemReplace(const std::string& text);

// Percentage progress field: done 0 writes "  0%"; otherwise, for a non-zero total, the
// field is replaced by done*100/total as "%3.0f%%"; a zero total writes nothing else.
void WriteOemPercent(int32_t done, int32_t total);
// WriteOemPercent, then a line end (a line of one blank) when done equals total.
void WriteLnOemPercent(int32_t done, int32_t total);
// Counter progress field, right-aligned in `width` characters ("%<width>d", a negative
// width aligns left): count 0 is written plainly, any other count replaces the field.
void WriteOemCount(int32_t count, int32_t width);

// Same-length conversions between Windows-1252 and the console code page CP850 ("?" for
// characters the target lacks); used for files that other programs read in CP850.
std::string AnsiToOemStr(const std::string& text);
std::string OemToAnsiStr(const std::string& text);

// The value formatted by the template "%<width>.<decimals>f" (catalogues/Language.h): fixed
// notation, halves rounded away from zero, right-aligned with blanks (a negative width aligns
// left), more than 18 decimals taken as two. Negative decimals do not form a valid template
// and throw EConvertError, as does a width beyond the formatter's limit.
std::string NumStrPrec(double value, int32_t width, int32_t decimals);
// "(x/y)", "(x/y/z)", "(x/y/z/w)", each component as NumStrPrec writes it.
std::string KoordStrPrec(const CV2& v, int32_t width, int32_t decimals);
std::string KoordStrPrec(const CV3& v, int32_t width, int32_t decimals);
std::string KoordStrPrec(const CV4& v, int32_t width, int32_t decimals);
