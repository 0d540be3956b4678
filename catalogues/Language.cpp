// The message type, the language index, the template formatter every message goes
// through, and the front end's language file. Formatting is pure and may run in any
// thread; ReadLanguage writes gLang and runs only while the program is single-threaded.

#include "catalogues/Language.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cerrno>
#include <memory>
#include <string_view>

#include <unistd.h>

#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SharedFiles.h"
#include "platform/TempFiles.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/TextRules.h"

int32_t gLang = 0;

Alangu::Alangu(const char* de, const char* fr, const char* it)
{
    const char* const literals[3] = {de, fr, it};
    for (int lang = 0; lang < 3; ++lang) {
        if (literals[lang] == nullptr) {
            mValid = false;
            continue;
        }
        // The lossy form stays in the row: nothing may throw during static
        // initialisation, and the table tests report the row by Valid().
        if (!platform::Utf8ToCp1252(literals[lang], mText[lang]))
            mValid = false;
    }
}

const std::string& Alangu::operator[](int lang) const
{
    return mText[(lang >= 0 && lang <= 2) ? lang : 0];
}

namespace {

// Widths, precisions and indices above this are taken for a broken template rather
// than a wish for a megabyte of blanks.
constexpr int kMaxFormatNumber = 1000000;

// Precision limits, as the original run time had them: a precision beyond 18 decimals
// for "f" counts as none given (2 decimals); "g" and "e" write at most 15 significant
// digits, all that a double holds.
constexpr int kMaxFixedDecimals = 18;
constexpr int kDefaultFixedDecimals = 2;
constexpr int kMaxSignificantDigits = 15;

struct Placeholder {
    std::string_view text; // "%" up to the type, for messages
    int index = -1;        // -1: the next argument
    bool leftAlign = false;
    int width = 0;
    int precision = -1;    // -1: none given
    char type = 0;         // lower case
};

std::string Quoted(std::string_view text)
{
    std::string result = "'";
    result += text;
    result += "'";
    return result;
}

[[noreturn]] void ThrowInvalid(std::string_view templ, std::string_view placeholder, std::string_view why)
{
    std::string message = "Format " + Quoted(templ) + " invalid or incompatible with argument: \"";
    message += placeholder;
    message += "\" ";
    message += why;
    throw EConvertError(message);
}

[[noreturn]] void ThrowMissing(std::string_view templ, const Placeholder& ph, size_t argIndex, size_t argCount)
{
    std::string message = "No argument for format " + Quoted(templ) + ": \"";
    message += ph.text;
    message += "\" wants argument " + std::to_string(argIndex) + " (counted from 0), ";
    message += std::to_string(argCount) + " given";
    throw EConvertError(message);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads decimal digits at `pos`; -1 when there are none.
int ReadNumber(std::string_view templ, size_t& pos, size_t start)
{
    if (pos >= templ.size() || !IsDigit(templ[pos]))
        return -1;
    int value = 0;
    while (pos < templ.size() && IsDigit(templ[pos])) {
        value = value * 10 + (templ[pos] - '0');
        ++pos;
        if (value > kMaxFormatNumber)
            ThrowInvalid(templ, templ.substr(start, pos - start), "holds a number that is too large");
    }
    return value;
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Parses the placeholder whose "%" stands at `start`; `pos` ends after its type letter.
Placeholder ParsePlaceholder(std::string_view templ, size_t start, size_t& pos)
{
    Placeholder ph;
    pos = start + 1;
    int number = ReadNumber(templ, pos, start);
    if (pos < templ.size() && templ[pos] == ':') {
        // "%:3d" (no digits before the colon) is index 0, as in the original run time;
        // the shooting-noise debug tables rely on it.
        ph.index = number < 0 ? 0 : number;
        ++pos;
        number = -1;
    }
    if (number < 0) {
        if (pos < templ.size() && templ[pos] == '-') {
            ph.leftAlign = true;
            ++pos;
        }
        number = ReadNumber(templ, pos, start);
    }
    ph.width = number < 0 ? 0 : number;
    if (pos < templ.size() && templ[pos] == '.') {
        ++pos;
        const int precision = ReadNumber(templ, pos, start);
        ph.precision = precision < 0 ? 0 : precision;
    }
    if (pos >= templ.size())
        ThrowInvalid(templ, templ.substr(start), "ends without a type letter");
    ph.type = LowerAscii(templ[pos]);
    ++pos;
    ph.text = templ.substr(start, pos - start);
    switch (ph.type) {
    case 'd': case 's': case 'f': case 'g': case 'e':
        return ph;
    default:
        ThrowInvalid(templ, ph.text, "has no known type (d, s, f, g, e)");
    }
}

// Decimal digits of `value` with at least `minDigits` digits; the sign comes in front of
// the zeros ("-007").
std::string FormatInteger(int64_t value, int minDigits)
{
    // The magnitude in unsigned arithmetic, so the most negative value has one too.
    const uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::array<char, 24> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude).ptr;
    std::string digits(buffer.data(), end);
    if (static_cast<size_t>(minDigits) > digits.size())
        digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    if (value < 0)
        digits.insert(0, 1, '-');
    return digits;
}

const char* KindName(const std::variant<int64_t, double, std::string>& value)
{
    if (std::holds_alternative<int64_t>(value))
        return "an integer";
    if (std::holds_alternative<double>(value))
        return "a floating-point number";
    return "a string";
}

[[noreturn]] void ThrowWrongKind(std::string_view templ, const Placeholder& ph, const FormatArg& arg)
{
    ThrowInvalid(templ, ph.text, std::string("got ") + KindName(arg.Value()) + " as its argument");
}

// The floating-point value of an argument for "f", "g" and "e"; integers are taken as
// they are, strings refused.
double FloatArgument(std::string_view templ, const Placeholder& ph, const FormatArg& arg)
{
    if (const double* d = std::get_if<double>(&arg.Value()))
        return *d;
    if (const int64_t* i = std::get_if<int64_t>(&arg.Value()))
        return static_cast<double>(*i);
    ThrowWrongKind(templ, ph, arg);
}

int SignificantDigits(int precision)
{
    if (precision < 0 || precision > kMaxSignificantDigits)
        return kMaxSignificantDigits;
    // No digit at all cannot be written: one is the least.
    return precision == 0 ? 1 : precision;
}

// The placeholder's text before padding to its width.
std::string FormatValue(std::string_view templ, const Placeholder& ph, const FormatArg& arg)
{
    const auto& value = arg.Value();
    switch (ph.type) {
    case 'd':
        if (const int64_t* i = std::get_if<int64_t>(&value))
            return FormatInteger(*i, ph.precision < 0 ? 0 : ph.precision);
        ThrowWrongKind(templ, ph, arg);
    case 's':
        if (const std::string* s = std::get_if<std::string>(&value))
            return ph.precision < 0 ? *s : s->substr(0, static_cast<size_t>(ph.precision));
        ThrowWrongKind(templ, ph, arg);
    case 'f': {
        const bool usual = ph.precision >= 0 && ph.precision <= kMaxFixedDecimals;
        return FormatFixed(FloatArgument(templ, ph, arg), usual ? ph.precision : kDefaultFixedDecimals);
    }
    case 'g':
        return FormatG(FloatArgument(templ, ph, arg), SignificantDigits(ph.precision));
    default: // 'e': ParsePlaceholder lets no other type through
        return FormatE(FloatArgument(templ, ph, arg), SignificantDigits(ph.precision));
    }
}

} // namespace

namespace {

std::string FormatArgs(std::string_view templ, const FormatArg* args, size_t argCount)
{
    std::string result;
    result.reserve(templ.size());
    size_t nextArg = 0;
    size_t pos = 0;
    while (pos < templ.size()) {
        const size_t percent = templ.find('%', pos);
        if (percent == std::string_view::npos) {
            result += templ.substr(pos);
            break;
        }
        result += templ.substr(pos, percent - pos);
        if (percent + 1 < templ.size() && templ[percent + 1] == '%') {
            result += '%';
            pos = percent + 2;
            continue;
        }
        const Placeholder ph = ParsePlaceholder(templ, percent, pos);
        const size_t argIndex = ph.index >= 0 ? static_cast<size_t>(ph.index) : nextArg;
        if (argIndex >= argCount)
            ThrowMissing(templ, ph, argIndex, argCount);
        result += PadTo(FormatValue(templ, ph, args[argIndex]), ph.width, ph.leftAlign);
        nextArg = argIndex + 1;
    }
    return result;
}

} // namespace

std::string Format(std::string_view templ, std::initializer_list<FormatArg> args)
{
    return FormatArgs(templ, args.begin(), args.size());
}

std::string Format(const Alangu& templ, std::initializer_list<FormatArg> args)
{
    return Format(templ.Text(), args);
}

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

constexpr const char* kLanguageFileName = "Language.txt";

// The language file in `folder`, as Windows-1252 text. Joining (not appending) makes a
// final "/" optional.
std::string LanguageFileName(const std::string& folder)
{
    return platform::JoinPath(folder, kLanguageFileName);
}

// Writes `text` whole to the open file `fd`; false when a write fails.
bool WriteAllTo(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t put = ::write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        text.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

// Collects the first line of the file trimmed at both ends, without ever holding more
// than a few bytes: only a two-letter code matters, so a longer line is simply "not a
// code", however long it is.
class FirstLineCode {
public:
    // Takes the next bytes; true once the line has ended.
    bool Feed(const unsigned char* bytes, size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            const unsigned char byte = bytes[i];
            if (byte == '\r' || byte == '\n')
                return true;
            Take(byte);
        }
        return false;
    }

    // The trimmed line with a-z upper-cased; empty when it held more than a code.
    std::string Code() const
    {
        if (mTooLong)
            return std::string();
        return UpperCase(TrimmedView(mHead));
    }

private:
    static constexpr size_t kKept = 16;

    void Take(unsigned char byte)
    {
        const char c = static_cast<char>(byte);
        if (mHead.empty() && IsTrimChar(c))
            return; // leading blanks and control characters
        if (mHead.size() < kKept)
            mHead += c;
        else if (!IsTrimChar(c))
            mTooLong = true;
    }

    std::string mHead;
    bool mTooLong = false;
};

// Reads the first line's code from the file of that (Windows-1252) name; false when it cannot
// be opened or read.
bool ReadFirstLineCode(const std::string& name, std::string& code)
{
    // Opened as every file the programs read: a pipe or a folder under the name is refused
    // (the run keeps German), never waited on.
    int error = 0;
    platform::CFileDescriptor fd = platform::OpenSharedFile(name, platform::ESharedOpen::Read, error);
    if (!fd)
        return false;
    FilePtr file(fdopen(fd.Get(), "rb"));
    if (!file)
        return false;
    fd.Release();
    std::array<unsigned char, 4096> buffer{};
    FirstLineCode line;
    bool first = true;
    while (true) {
        const size_t count = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (std::ferror(file.get()))
            return false;
        size_t start = 0;
        // A file saved as UTF-8 by an editor begins with a byte-order mark; the code
        // follows it. fread fills the buffer unless the file ends, so three bytes are
        // there when the file has them.
        if (first && count >= 3 && buffer[0] == 0xEF && buffer[1] == 0xBB && buffer[2] == 0xBF)
            start = 3;
        first = false;
        if (line.Feed(buffer.data() + start, count - start) || count < buffer.size())
            break;
    }
    // Only ASCII codes count, and a character outside ASCII is no code in UTF-8 or in
    // Windows-1252 alike, so a UTF-8 line needs no conversion here.
    code = line.Code();
    return true;
}

int32_t LanguageOfCode(const std::string& code)
{
    if (code == "FR")
        return 1;
    if (code == "IT")
        return 2;
    return 0; // "DE" and anything else
}

const char* CodeOfLanguage(int32_t lang)
{
    switch (lang) {
    case 1:
        return "FR";
    case 2:
        return "IT";
    default:
        return "DE";
    }
}

} // namespace

bool ReadLanguage(const std::string& folder)
{
    gLang = 0;
    try {
        std::string code;
        // Like every input file, a "language.txt" that differs only in case is found too.
        const std::string name = platform::FindInputFile(LanguageFileName(folder));
        if (!ReadFirstLineCode(name, code))
            return false;
        gLang = LanguageOfCode(code);
        return true;
    } catch (...) {
        // Only allocation can fail here; the front end then runs in German.
        gLang = 0;
        return false;
    }
}

bool WriteLanguage(const std::string& folder)
{
    try {
        // Written under a temporary made anew beside it and put in place whole, in the folder
        // it was made in: a full disk keeps the language the user chose before.
        const std::string target = LanguageFileName(folder);
        platform::CKeptTemporary temporary;
        int error = 0;
        platform::CFileDescriptor fd = temporary.Make(target, error);
        if (!fd)
            return false;
        const std::string line = std::string(CodeOfLanguage(gLang)) + "\r\n";
        const bool written = WriteAllTo(fd.Get(), line);
        const bool closed = ::close(fd.Release()) == 0;
        return written && closed && temporary.Commit();
    } catch (...) {
        return false;
    }
}

namespace {

// The test arguments of the message dumps, each kind used in turn.
constexpr int64_t kTestIntegers[] = {101, 202, 303};
constexpr double kTestFloats[] = {100.111, 100000.1111};
constexpr const char* kTestStrings[] = {"TestStr1", "TestStr2", "TestStr3", "TestStr4",
                                        "TestStr5"};

constexpr const char* kDumpStopLine = "Fehler mit dem letzten Formatstring.";

// Test arguments that fit the placeholders of `model`: per argument index the kind of the
// first placeholder that takes it. Throws EConvertError for a broken placeholder.
std::vector<FormatArg> TestArgumentsFor(std::string_view model)
{
    std::vector<char> kinds;
    size_t nextArg = 0;
    size_t pos = 0;
    while (pos < model.size()) {
        const size_t percent = model.find('%', pos);
        if (percent == std::string_view::npos)
            break;
        if (percent + 1 < model.size() && model[percent + 1] == '%') {
            pos = percent + 2;
            continue;
        }
        const Placeholder ph = ParsePlaceholder(model, percent, pos);
        const size_t argIndex = ph.index >= 0 ? static_cast<size_t>(ph.index) : nextArg;
        if (argIndex >= kinds.size())
            kinds.resize(argIndex + 1, 0);
        if (kinds[argIndex] == 0)
            kinds[argIndex] = ph.type == 'd' ? 'd' : (ph.type == 's' ? 's' : 'f');
        nextArg = argIndex + 1;
    }
    std::vector<FormatArg> args;
    size_t integers = 0, floats = 0, strings = 0;
    for (const char kind : kinds) {
        if (kind == 's')
            args.emplace_back(kTestStrings[strings++ % std::size(kTestStrings)]);
        else if (kind == 'f')
            args.emplace_back(kTestFloats[floats++ % std::size(kTestFloats)]);
        else // taken by an integer placeholder, or by none
            args.emplace_back(static_cast<long long>(kTestIntegers[integers++ % std::size(kTestIntegers)]));
    }
    return args;
}

// True when the text holds a placeholder by the template rules: "%" [digits ":"] ["-"]
// [digits] ["." digits] and a type letter. Labels such as "Feuchte [%]:" hold none.
bool HoldsPlaceholder(std::string_view text)
{
    size_t pos = 0;
    while ((pos = text.find('%', pos)) != std::string_view::npos) {
        size_t at = pos + 1;
        if (at < text.size() && text[at] == '%') {
            pos = at + 1;
            continue;
        }
        const auto digits = [&] {
            while (at < text.size() && IsDigit(text[at]))
                ++at;
        };
        digits();
        if (at < text.size() && text[at] == ':') {
            ++at;
            digits();
        }
        if (at < text.size() && text[at] == '-')
            ++at;
        digits();
        if (at < text.size() && text[at] == '.') {
            ++at;
            digits();
        }
        if (at < text.size()) {
            switch (LowerAscii(text[at])) {
            case 'd': case 's': case 'f': case 'g': case 'e':
                return true;
            default:
                break;
            }
        }
        pos = at;
    }
    return false;
}

} // namespace

std::string FormatWithTestArgs(std::string_view templ, std::string_view model)
{
    const std::vector<FormatArg> args = TestArgumentsFor(model);
    return FormatArgs(templ, args.data(), args.size());
}

std::vector<std::string> TestArgumentLines()
{
    std::vector<std::string> lines;
    for (const int64_t value : kTestIntegers)
        lines.push_back(Format("%d", {static_cast<long long>(value)}));
    for (const double value : kTestFloats)
        lines.push_back(Format("%g", {value}));
    for (const char* value : kTestStrings)
        lines.emplace_back(value);
    return lines;
}

bool WriteMessageDump(const std::string& fileName, const std::vector<std::string>& preamble,
                      const std::vector<MsgRow>& rows)
{
    try {
        int error = 0;
        const platform::CFileDescriptor fd =
            platform::OpenSharedFile(fileName, platform::ESharedOpen::Write, error);
        if (!fd)
            return false;
        std::string text;
        for (const std::string& line : preamble)
            text += line + "\r\n";
        try {
            for (const MsgRow& row : rows) {
                const Alangu& texts = *row.row;
                const bool templ = HoldsPlaceholder(texts[0]) || HoldsPlaceholder(texts[1]) ||
                                   HoldsPlaceholder(texts[2]);
                for (int lang = 0; lang < 3; ++lang)
                    text += (templ ? FormatWithTestArgs(texts[lang], texts[0]) : texts[lang]) +
                            "\r\n";
                text += "\r\n";
            }
        } catch (const EConvertError&) {
            text += std::string(kDumpStopLine) + "\r\n";
        }
        // The file exists now, whatever the write gives: a developer reads what is there.
        [[maybe_unused]] const bool written = WriteAllTo(fd.Get(), text);
        return true;
    } catch (...) {
        return false;
    }
}
