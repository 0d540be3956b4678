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

// The language index: 0 German, 1 French, 2 Italian. Written only while the program
// is single-threaded.
extern int32_t gLang;

class Alangu {
public:
    // The three texts as UTF-8 literals.
    Alangu(const char* de, const char* fr, const char* it);

    // The Windows-1252 text of column `lang` (0..2; any other value gives German).
    const std::string& operator[](int lang) const;
    // The text of the current language.
    const std::string& Text() const { return (*this)[gLang]; }
    operator const std::string&() const { return Text(); }

private:
    std::string mText[3];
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

// Formats a template by the catalogue's rules ("%d", "%s", "%f", "%g", "%e", index,
// width, precision, "%%"). Throws EConvertError when an argument is missing or of the
// wrong kind. A value is never used as a template: append names after formatting.
std::string Format(std::string_view templ, std::initializer_list<FormatArg> args);

// Reads / writes the language file "Language.txt" in `folder`; false on any error.
bool ReadLanguage(const std::string& folder);
bool WriteLanguage(const std::string& folder);

// One row of a table by name, for checks over whole tables.
struct MsgRow {
    const char* name;
    const Alangu* row;
};
