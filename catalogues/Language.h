// Message rows and the language index. Every text a person sees is a row of three
// texts (German, French, Italian); gLang picks the column. Rows are written in the
// source as UTF-8 and converted to Windows-1252 once, during static initialisation,
// before any thread runs; after that they never change and any thread may read them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The language index: 0 German, 1 French, 2 Italian. Written only while the program
// is single-threaded.
extern int32_t gLang;

class Alangu {
public:
    // The three texts as UTF-8 literals. Runs during static initialisation, so it never
    // throws: a literal that is not valid UTF-8 or holds a character Windows-1252 lacks
    // (or a null pointer) is kept in its lossy form ("?") and the row is marked invalid.
    Alangu(const char* de, const char* fr, const char* it);

    // False when any of the three literals could not be converted exactly; the table
    // tests check every row with it.
    bool Valid() const { return mValid; }

    // The Windows-1252 text of column `lang` (0..2; any other value gives German).
    const std::string& operator[](int lang) const;
    // The text of the current language.
    const std::string& Text() const { return (*this)[gLang]; }
    operator const std::string&() const { return Text(); }

private:
    std::string mText[3];
    bool mValid = true;
};

// One argument of a template: a 64-bit integer, a double or a Windows-1252 string.
class FormatArg {
public:
    FormatArg(int v) : mValue(static_cast<int64_t>(v)) {}
    FormatArg(long v) : mValue(static_cast<int64_t>(v)) {}
    FormatArg(long long v) : mValue(static_cast<int64_t>(v)) {}
    FormatArg(unsigned v) : mValue(static_cast<int64_t>(v)) {}
    FormatArg(unsigned long v) : mValue(static_cast<int64_t>(v)) {}
    FormatArg(double v) : mValue(v) {}
    FormatArg(float v) : mValue(static_cast<double>(v)) {}
    FormatArg(const char* v) : mValue(std::string(v)) {}
    FormatArg(std::string v) : mValue(std::move(v)) {}
    FormatArg(std::string_view v) : mValue(std::string(v)) {}

    const std::variant<int64_t, double, std::string>& Value() const { return mValue; }

private:
    std::variant<int64_t, double, std::string> mValue;
};

// Formats a template by the catalogue's rules: "%" [index ":"] ["-"] [width] ["." precision]
// type, with the types "d" (integer; precision = least digits), "s" (string; precision =
// most characters), "f" (fixed, 2 decimals by default), "g" (general, 15 significant
// digits by default), "e" (scientific), in either case, and "%%". "f", "g" and "e" take
// integers too. Throws EConvertError when an argument is missing or of the wrong kind, and
// for any other type or a placeholder cut off at the end. Surplus arguments are ignored.
// A value is never used as a template: append names after formatting.
std::string Format(std::string_view templ, std::initializer_list<FormatArg> args);

// Formats the row's text in the current language.
std::string Format(const Alangu& templ, std::initializer_list<FormatArg> args);

// Reads / writes the language file "Language.txt" in `folder` (a Windows-1252 path; the
// file name is joined to it, so a final "/" is optional). Neither throws.
// ReadLanguage sets gLang to 0, then from the first line: "DE" 0, "FR" 1, "IT" 2, after
// trimming codes 0-32 and upper-casing a-z; a leading UTF-8 byte-order mark is skipped,
// any other text keeps 0. The name is looked up like every input file (exact first, then
// ignoring case). True when the file was read (also when the code was unknown), false
// when it is missing or unreadable.
bool ReadLanguage(const std::string& folder);
// Writes "DE", "FR" or "IT" (any gLang outside 0..2 writes "DE") and CR LF, replacing an
// existing file; false on any error (a missing folder is not created).
bool WriteLanguage(const std::string& folder);

// One row of a table by name, for checks over whole tables.
struct MsgRow {
    const char* name;
    const Alangu* row;
};

// The developer dumps of the message tables (one routine per table unit; nothing in the
// programs calls them).
//
// `templ` formatted with test arguments that fit the placeholders of `model` (the German
// text of its row): per argument the kind of its first placeholder, the integers 101, 202,
// 303, the floating-point numbers 100.111, 100000.1111 and the strings "TestStr1" to
// "TestStr5", each kind in turn. Throws EConvertError when `templ` or `model` is broken or
// `templ` does not fit those arguments.
std::string FormatWithTestArgs(std::string_view templ, std::string_view model);
// One line per test argument showing its value ("101", ..., "100.111", ..., "TestStr5").
std::vector<std::string> TestArgumentLines();
// Creates `fileName` (replacing it) and writes the preamble lines, then per row its German,
// French and Italian text, one per line, and an empty line; CR LF line ends. The texts of a
// template row (one whose texts hold a placeholder) are formatted by FormatWithTestArgs with
// the German text as model, other rows ("Feuchte [%]:") are written unchanged. At the first template that fails the line "Fehler mit dem letzten
// Formatstring." ends the file. False, with nothing written, when the file cannot be
// created; true otherwise.
bool WriteMessageDump(const std::string& fileName, const std::vector<std::string>& preamble,
                      const std::vector<MsgRow>& rows);
