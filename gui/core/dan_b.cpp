// The project text format of the front end. Where this port differs from the original
// Windows reader and writer: lines end at CR LF, LF and CR (a CR no longer stays in values);
// only an exact byte-order mark is dropped; texts with line breaks and tabs are written so
// that they read back; a save goes to a temporary file and reports its failure; counts are
// never trusted for allocation; a line that does not carry the expected key is given back.
#include "gui/core/dan_b.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <utility>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "formats/WlpConstants.h"
#include "formats/WlpCountLine.h"
#include "formats/WlpGroupLayout.h"
#include "foundation/UiServices.h"
#include "foundation/procs.h"
#include "gui/core/base_b.h"
#include "platform/BlockFileBuf.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"

namespace {

constexpr char cTag = '\xA8';
const std::string cTagText = "\xA8";
const std::string cStartMark = "\xA8Start\xA8";

// The quiet NaN with the sign bit set, as the original's invalid number.
double NegativeNaN()
{
    return -std::numeric_limits<double>::quiet_NaN();
}

bool IsBlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

bool IsSignificant(const std::string& line)
{
    for (char c : line)
        if (!IsBlankOrControl(c))
            return true;
    return false;
}

bool StartsWith(const std::string& text, const std::string& head)
{
    return text.compare(0, head.size(), head) == 0;
}

// Reads the next significant line; `skipHash` passes lines beginning with "#" over too.
bool NextSignificantLine(CLineSource& source, std::string& line, bool skipHash)
{
    while (source.Next(line)) {
        line = StripBomStd(line);
        if (!IsSignificant(line) || StartsWith(line, "//"))
            continue;
        if (skipHash && !line.empty() && line[0] == '#')
            continue;
        return true;
    }
    line.clear();
    return false;
}

// The 1-based position of the upper-cased key in the upper-cased line; 0 when absent.
std::size_t KeyPosition(const std::string& upperLine, const std::string& upperKey)
{
    const std::size_t found = upperLine.find(upperKey);
    return found == std::string::npos ? 0 : found + 1;
}

std::string ValueAfter(const std::string& line, std::size_t position, std::size_t keyLength)
{
    std::string value = line.substr(std::min(line.size(), position - 1 + keyLength));
    TrimTag(value);
    return value;
}

// The tab-separated fields of a value.
std::vector<std::string> TabFields(const std::string& text)
{
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The general real form of the file: 15 significant digits, at least two characters wide,
// "NaN" for every NaN.
std::string RealText(double value)
{
    if (std::isnan(value))
        return "NaN";
    return PadTo(FormatG(value, 15), 2);
}

std::function<std::string()>& VersionHook()
{
    static std::function<std::string()> hook;
    return hook;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Text-record routines.

CLineSource::CLineSource(const std::string& fileName) : mReader(fileName)
{
    // Every writer ends the file's last line: one without its line end was cut.
    std::ifstream file(std::filesystem::path(platform::Cp1252ToUtf8(platform::FindInputFile(fileName))),
                       std::ios::binary | std::ios::ate);
    if (file && file.tellg() > 0) {
        file.seekg(-1, std::ios::end);
        char last = '\n';
        file.get(last);
        mLastLineEnded = last == '\r' || last == '\n';
    }
}

bool CLineSource::LastLineCut() const
{
    return !mPushed && mReader.AtEnd() && !mLastLineEnded;
}

bool CLineSource::Next(std::string& line)
{
    if (mPushed) {
        line = std::move(*mPushed);
        mPushed.reset();
        mLineNumber = mPushedNumber;
        return true;
    }
    if (!mReader.GetLine(line))
        return false;
    mLineNumber = ++mLinesRead;
    return true;
}

void CLineSource::PushBack(std::string line)
{
    mPushed = std::move(line);
    mPushedNumber = mLineNumber;
}

bool CLineSource::AtEnd()
{
    if (mPushed)
        return false;
    std::string line;
    if (!mReader.GetLine(line))
        return true;
    mPushed = std::move(line);
    mPushedNumber = ++mLinesRead;
    return false;
}

std::string StripBom(const std::string& text)
{
    if (StartsWith(text, "\xEF\xBB\xBF"))
        return text.substr(3);
    return text;
}

std::string StripBomStd(const std::string& text)
{
    return StripBom(text);
}

void TrimTag(std::string& text)
{
    auto trimmed = [](char c) { return c == ' ' || c == cTag || c == '\t' || c == '\n'; };
    std::size_t end = text.size();
    while (end > 0 && trimmed(text[end - 1]))
        --end;
    std::size_t begin = 0;
    while (begin < end && trimmed(text[begin]))
        ++begin;
    text = text.substr(begin, end - begin);
}

namespace {

// The key line test of ReadKeyLine on a significant line (not empty).
bool CarriesKey(const std::string& line, const std::string& upperKey, std::string& value)
{
    const std::size_t p = KeyPosition(platform::UpperCaseAnsi(line), upperKey);
    if (p == 1 || p == 2 || (line[0] == '#' && p == 3)) {
        value = ValueAfter(line, p, upperKey.size());
        return true;
    }
    return false;
}

} // namespace

bool ReadKeyLine(CLineSource& source, const std::string& key, std::string& line, std::string& value)
{
    value.clear();
    if (!NextSignificantLine(source, line, false))
        return false;
    if (CarriesKey(line, platform::UpperCaseAnsi(key), value))
        return true;
    value.clear();
    return false;
}

bool ReadEitherKeyLine(CLineSource& source, const std::string& key1, const std::string& key2,
                       std::string& line, std::string& value, bool& isKey1)
{
    value.clear();
    if (!NextSignificantLine(source, line, true))
        return false;
    const std::string upperLine = platform::UpperCaseAnsi(line);
    const std::string upperKeys[2] = {platform::UpperCaseAnsi(key1), platform::UpperCaseAnsi(key2)};
    for (int k = 0; k < 2; ++k) {
        const std::size_t p = KeyPosition(upperLine, upperKeys[k]);
        if (p == 1 || p == 2) {
            value = ValueAfter(line, p, upperKeys[k].size());
            isKey1 = k == 0;
            return true;
        }
    }
    return false;
}

bool ReadKeyValue(const std::string& fileName, const std::string& key, std::string& value)
{
    value.clear();
    std::unique_ptr<CLineSource> source;
    try {
        source = std::make_unique<CLineSource>(fileName);
        std::string line;
        while (!source->AtEnd()) {
            if (ReadKeyLine(*source, key, line, value))
                return true;
        }
    } catch (const EInOutError&) {
        value.clear();
        return false;
    }
    value = msg8465.Text() + key;
    return false;
}

double StdToDouble(const std::string& text)
{
    if (platform::UpperCaseAnsi(text) == "NAN")
        return NegativeNaN();
    const std::string trimmed(TrimmedView(text));
    if (trimmed.empty())
        return 0;
    double value = 0;
    if (ParseNumber(trimmed, value) == 0)
        return value;
    std::string exchanged = trimmed;
    const std::size_t comma = exchanged.find(',');
    if (comma != std::string::npos) {
        exchanged[comma] = '.';
    } else {
        const std::size_t point = exchanged.find('.');
        if (point != std::string::npos)
            exchanged[point] = ',';
    }
    if (ParseNumber(exchanged, value) == 0)
        return value;
    throw EConvertError(msgNumberExpected.Text() + text);
}

int32_t StdToInt(const std::string& text)
{
    // strtol on the original's 32-bit long: saturates at the 32-bit limits.
    std::size_t i = 0;
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t magnitude = 0;
    const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = std::min(limit, magnitude * 10 + (text[i] - '0'));
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

namespace {

// The next line that is neither blank nor "//", as written: where the count line belongs,
// a byte-order mark or "#" before the key makes it no count line, as for every reader.
bool NextLineAsWritten(CLineSource& source, std::string& line)
{
    while (source.Next(line)) {
        if (IsSignificant(line) && !StartsWith(line, "//"))
            return true;
    }
    line.clear();
    return false;
}

} // namespace

bool ReadElementCount(const std::string& countLine, int32_t& count)
{
    const RWlpCountLine read = ReadWlpCountLine(countLine);
    if (read.Verdict != EWlpCountLine::Count)
        return false;
    count = read.Count;
    return true;
}

std::optional<CBadCountLine> FindBadGroupCount(const std::string& path, const std::vector<std::string>& /*groupKeys*/)
{
    // Every group by the rule all readers of a project share (the calculation programs, the
    // multi-run driver, the GIS export): a file one of them refuses is not opened. A file
    // cut short is left to the reading, which names the group and the element where it
    // ends; a file that cannot be read, too.
    const std::optional<RWlpLayoutFault> fault = CheckWlpGroupLayout(path);
    if (!fault || fault->Kind == EWlpLayoutFault::FileEnds)
        return std::nullopt;
    CBadCountLine bad{fault->LineNumber, fault->Line, false, {}};
    if (fault->Kind == EWlpLayoutFault::CountOfElements)
        bad.Mismatch = true;
    else if (fault->Kind != EWlpLayoutFault::CountLine)
        bad.Reason = fault->Text();
    return bad;
}

void ReportBadGroupCount(const std::string& path, const CBadCountLine& bad)
{
    if (!bad.Reason.empty()) {
        BoxOK(Format(msg8428c, {path, bad.Reason}), msgError.Text());
        return;
    }
    BoxOK(Format(bad.Mismatch ? msg8428b : msg8428a, {path, bad.Number, bad.Text}), msgError.Text());
}

std::optional<CFileContentMark> ReadContentMark(const std::string& path)
{
    // Read as every file of the project tree: a pipe another user put under the project's name
    // would hold the save for ever; it, a folder and another user's link have no mark.
    platform::CBlockFileBuf file;
    if (!file.Open(path))
        return std::nullopt;
    std::istream in(&file);
    // FNV-1a over the bytes: enough to tell two versions of a file apart, not a safeguard
    // against a file made to collide.
    CFileContentMark mark;
    mark.Hash = 14695981039346656037ull;
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        const std::streamsize n = in.gcount();
        for (std::streamsize i = 0; i < n; ++i) {
            mark.Hash ^= static_cast<unsigned char>(buffer[i]);
            mark.Hash *= 1099511628211ull;
        }
        mark.Size += static_cast<uint64_t>(n);
    }
    if (in.bad())
        return std::nullopt;
    return mark;
}

std::string NormalizeKey(const std::string& text)
{
    std::string out = text;
    for (char& c : out) {
        if (c == '\t')
            c = ' ';
        else if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string GetTabField(const std::string& text, int32_t n)
{
    int32_t k = 0;
    std::size_t s = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\t')
            continue;
        if (k == n)
            return text.substr(s, i - s);
        ++k;
        s = i + 1;
    }
    return k == n ? text.substr(s) : std::string();
}

std::string GetBlankField(const std::string& text, int32_t n)
{
    int32_t k = 0;
    std::size_t s = 0;
    char previous = 'B';
    auto separator = [](char c) { return c == ' ' || c == '\t'; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (separator(text[i])) {
            if (k < n) {
                s = i + 1;
                ++k;
            } else if (!separator(previous)) {
                return text.substr(s, i - s);
            } else {
                s = i + 1;
            }
        }
        previous = text[i];
    }
    return text.substr(std::min(s, text.size()));
}

std::string& WriteTaggedText(std::string& out, const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == cTag) {
            out += '_';
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "\n\t";
            ++i;
        } else if (c == '\n') {
            out += "\n\t";
        } else if (c == '\r' || c == '\t') {
            out += ' ';
        } else {
            out += c;
        }
    }
    out += cTag;
    return out;
}

std::string& WriteWord(std::string& out, const std::string& text)
{
    for (char c : text)
        if (c != cTag && c != ' ' && c != '\t' && c != '\r' && c != '\n')
            out += c;
    out += ' ';
    return out;
}

// ---------------------------------------------------------------------------------------
// Writer.

void SetGuiVersionTextHook(std::function<std::string()> hook)
{
    VersionHook() = std::move(hook);
}

CDvisitWrite::CDvisitWrite() = default;
CDvisitWrite::~CDvisitWrite() = default;

bool CDvisitWrite::Open(const std::string& path, bool noHeader)
{
    mWriter = std::make_unique<CWlpWriter>();
    mGroupKey.clear();
    mComment = false;
    mValueFailed = false;
    mError = 0;
    // What saves of this file that were stopped midway left beside it goes first.
    platform::RemoveLeftTemporariesOf(path);
    if (!mWriter->Open(path)) {
        mError = mWriter->Error();
        mWriter.reset();
        return false;
    }
    if (!noHeader) {
        const std::function<std::string()>& hook = VersionHook();
        mWriter->WriteLine(msg8466.Text());
        mWriter->WriteLine(msg8467.Text());
        mWriter->WriteLine(msg8468.Text() + (hook ? hook() : std::string()));
        mWriter->WriteLine("");
        mWriter->WriteLine(cStartMark);
    }
    return true;
}

bool CDvisitWrite::Close()
{
    if (!mWriter)
        return false;
    if (mValueFailed) {
        // A value that could not be written: the old file stays, the temporary one goes.
        mWriter.reset();
        return false;
    }
    const bool committed = mWriter->Commit();
    mError = mWriter->Error();
    mWriter.reset();
    return committed;
}

// Writes text that may hold line feeds (continuation lines) as separate file lines.
void CDvisitWrite::WriteText(const std::string& text)
{
    if (!mWriter)
        return;
    std::size_t start = 0;
    while (true) {
        const std::size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            mWriter->WriteLine(std::string_view(text).substr(start));
            return;
        }
        mWriter->WriteLine(std::string_view(text).substr(start, lf - start));
        start = lf + 1;
    }
}

void CDvisitWrite::WriteFieldLine(const std::string& key, const std::string& value)
{
    WriteText(cTagText + key + cTagText + "\t" + value);
}

void CDvisitWrite::WriteCount(const std::string& key, std::size_t count)
{
    if (count > static_cast<std::size_t>(INT32_MAX)) {
        mValueFailed = true;
        return;
    }
    int32_t n = static_cast<int32_t>(count);
    VisitInt(key, n);
}

void CDvisitWrite::BeginGroup(const std::string& key, int32_t count)
{
    mGroupKey = key;
    WriteText("");
    WriteText("");
    WriteText("\xA8\xA8\xA8" + key);
    VisitInt("N", count);
}

void CDvisitWrite::NewElement()
{
    WriteText("");
    WriteText("\xA8\xA8" + mGroupKey);
}

void CDvisitWrite::VisitInt(const std::string& key, int32_t& value)
{
    WriteFieldLine(key, std::to_string(value));
}

void CDvisitWrite::VisitReal(const std::string& key, double& value)
{
    WriteFieldLine(key, RealText(value));
}

void CDvisitWrite::VisitBool(const std::string& key, bool& value)
{
    WriteFieldLine(key, RealText(value ? 1.0 : 0.0));
}

void CDvisitWrite::VisitString(const std::string& key, std::string& value)
{
    std::string line;
    if (mComment) {
        line = "#";
        mComment = false;
    }
    line += cTagText + key + cTagText + "\t";
    WriteTaggedText(line, value);
    WriteText(line);
}

void CDvisitWrite::VisitStringOrInt(const std::string& key, const std::string& /*key2*/,
                                    std::string& text, int32_t& /*number*/, bool& isText)
{
    std::string value;
    WriteFieldLine(key, WriteTaggedText(value, text));
    isText = true;
}

void CDvisitWrite::VisitWord(const std::string& key, std::string& word)
{
    std::string value;
    WriteFieldLine(key, WriteWord(value, word));
}

void CDvisitWrite::VisitWords2(const std::string& key, std::string& w1, std::string& w2)
{
    std::string value;
    WriteWord(value, w1);
    WriteFieldLine(key, WriteWord(value, w2));
}

void CDvisitWrite::VisitWords3(const std::string& key, std::string& w1, std::string& w2, std::string& w3)
{
    std::string value;
    WriteWord(value, w1);
    WriteWord(value, w2);
    WriteFieldLine(key, WriteWord(value, w3));
}

void CDvisitWrite::VisitV2(const std::string& key, CV2& value)
{
    WriteFieldLine(key, RealText(value.x) + "\t" + RealText(value.y));
}

void CDvisitWrite::VisitV3(const std::string& key, CV3& value)
{
    WriteFieldLine(key, RealText(value.x) + "\t" + RealText(value.y) + "\t" + RealText(value.z));
}

void CDvisitWrite::VisitV4(const std::string& key, CV4& value)
{
    WriteFieldLine(key, RealText(value.x) + "\t" + RealText(value.y) + "\t" + RealText(value.z) + "\t" +
                            RealText(value.w));
}

void CDvisitWrite::VisitV2b(const std::string& key, CV2b& value)
{
    WriteFieldLine(key, RealText(value.first) + "\t" + RealText(value.second));
}

void CDvisitWrite::VisitIntVec(const std::string& key, std::vector<int32_t>& values)
{
    WriteCount(key, values.size());
    std::string line;
    for (int32_t v : values)
        line += "\t" + std::to_string(v);
    WriteText(line);
}

void CDvisitWrite::VisitRealVec(const std::string& key, std::vector<double>& values)
{
    WriteCount(key, values.size());
    std::string line;
    for (double v : values)
        line += "\t" + RealText(v);
    WriteText(line);
}

void CDvisitWrite::VisitStringVec(const std::string& key, std::vector<std::string>& values)
{
    WriteCount(key, values.size());
    for (const std::string& v : values) {
        std::string line = "\t";
        WriteText(WriteTaggedText(line, v));
    }
}

void CDvisitWrite::VisitV2Vec(const std::string& key, AV2& values)
{
    WriteCount(key, values.size());
    for (const CV2& v : values)
        WriteText("\t" + RealText(v.x) + "\t" + RealText(v.y));
}

void CDvisitWrite::VisitV3Vec(const std::string& key, AV3& values)
{
    WriteCount(key, values.size());
    for (const CV3& v : values)
        WriteText("\t" + RealText(v.x) + "\t" + RealText(v.y) + "\t" + RealText(v.z));
}

void CDvisitWrite::VisitV4Vec(const std::string& key, AV4& values)
{
    WriteCount(key, values.size());
    for (const CV4& v : values)
        WriteText("\t" + RealText(v.x) + "\t" + RealText(v.y) + "\t" + RealText(v.z) + "\t" + RealText(v.w));
}

void CDvisitWrite::VisitV2bVec(const std::string& key, std::vector<CV2b>& values)
{
    WriteCount(key, values.size());
    for (const CV2b& v : values)
        WriteText("\t" + RealText(v.first) + "\t" + RealText(v.second));
}

void CDvisitWrite::VisitOctBands(const std::string& key, CGVec9& bands)
{
    WriteCount(key, bands.size());
    std::string line;
    for (double v : bands)
        line += "\t" + RealText(v);
    WriteText(line);
}

void CDvisitWrite::VisitThirdOctBands(const std::string& key, CGVec27& bands)
{
    WriteCount(key, bands.size());
    std::string line;
    for (double v : bands)
        line += "\t" + RealText(v);
    WriteText(line);
}

void CDvisitWrite::VisitReal8(const std::string& key, std::array<double, 8>& values)
{
    std::string line = cTagText + key + cTagText;
    for (double v : values)
        line += "\t" + FormatG(v, 4);
    WriteText(line);
}

void CDvisitWrite::VisitReal26(const std::string& key, std::array<double, 26>& values)
{
    std::string line = cTagText + key + cTagText;
    for (double v : values)
        line += "\t" + FormatG(v, 4);
    WriteText(line);
}

void CDvisitWrite::VisitTenthsVec(const std::string& key, std::vector<double>& values)
{
    WriteCount(key, values.size());
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double tenths = std::floor(10 * values[i] + 0.5);
        if (std::isnan(values[i])) {
            line += "\tNaN";
        } else if (tenths >= -9.2e18 && tenths <= 9.2e18) {
            line += "\t" + std::to_string(static_cast<int64_t>(tenths));
        } else {
            // No integer holds it: the save is reported as failed rather than cut.
            mValueFailed = true;
            line += "\tNaN";
        }
        if ((i + 1) % 10 == 0 || i + 1 == values.size()) {
            WriteText(line);
            line.clear();
        }
    }
}

void CDvisitWrite::MarkComment()
{
    mComment = true;
}

// ---------------------------------------------------------------------------------------
// Reader.

CDvisitRead::CDvisitRead() = default;
CDvisitRead::~CDvisitRead() = default;

bool CDvisitRead::Open(const std::string& path, bool mustSucceed)
{
    if (!path.empty())
        mPath = path;
    mSource.reset();
    try {
        mSource = std::make_unique<CLineSource>(mPath);
    } catch (const EInOutError&) {
        if (mustSucceed)
            THROW_ERR(cErrOpenOrEmptyGroup);
        return false;
    }
    std::string line;
    std::string value;
    if (ReadKeyLine(*mSource, cStartMark, line, value))
        return true;
    if (line.empty()) {
        // No significant line before the end of the file (empty, or nothing but blanks and
        // zeros): read as it stands, the first group says that the file ends before it.
        mSource.reset();
        if (!mustSucceed)
            return false;
    }
    // No start mark: read the whole file from its first line.
    mSource = std::make_unique<CLineSource>(mPath);
    return true;
}

void CDvisitRead::Close()
{
    mSource.reset();
}

int32_t CDvisitRead::BeginGroup(const std::string& key)
{
    if (key.empty())
        THROW_ERR(cErrOpenOrEmptyGroup);
    mRereadAllowed = true;
    mGroupKey = key;
    mCount = 0;
    mIndex = -1;
    NextElement();
    std::string line;
    if (!mSource || !NextLineAsWritten(*mSource, line))
        ReportMissingKey("N", line, cErrFieldInt);
    // Not the leading integer of StdToInt: a count that is no number of elements would
    // empty the group or cut it, and the next save would write that. The whole line as
    // written, by the rule the calculation programs read it with.
    int32_t count = 0;
    if (!ReadElementCount(line, count)) {
        // The file's last line, cut in the count: the file ends there.
        if (AtLastLine())
            ReportFileEnds("N", cErrFieldInt, __FILE__, __LINE__);
        ReportBadGroupCount(mPath, CBadCountLine{mSource ? mSource->LineNumber() : 0, line, false, {}});
        THROW_ERR(cErrFieldInt);
    }
    mCount = count;
    mIndex = 0;
    return mCount;
}

bool CDvisitRead::SearchMarker()
{
    const std::string marker = platform::UpperCaseAnsi((mIndex < 0 ? "\xA8\xA8\xA8" : "\xA8\xA8") + mGroupKey);
    std::string line;
    std::string value;
    // A commented-out group or element is none, as for the calculation programs.
    while (mSource && NextSignificantLine(*mSource, line, true)) {
        if (CarriesKey(line, marker, value))
            return true;
    }
    return false;
}

bool CDvisitRead::NextElement()
{
    if (mIndex >= mCount)
        return false;
    if (mIndex >= 0)
        ++mIndex;
    mElementName.clear();
    mMarkerFound = SearchMarker();
    if (!mMarkerFound && mRereadAllowed) {
        // The group may stand before the reading position: once more from the start.
        mRereadAllowed = false;
        Open(mPath, true);
        mMarkerFound = SearchMarker();
    }
    mRereadAllowed = false;
    // The search went to the end of the file: an element counted is not there (the file was
    // cut short). A group that is missing altogether is no project of this program.
    // A group that is not there at all: the file ends before it begins (a file cut before
    // it, or no project of this program).
    if (!mMarkerFound)
        ReportFileEnds("", cErrMarkerMissing, __FILE__, __LINE__);
    return true;
}

void CDvisitRead::ReportFileEnds(const std::string& expected, int32_t code, const char* sourceFile, int line)
{
    if (expected.empty() && mIndex < 0) {
        BoxOK(Format(msg8469d, {mGroupKey, mPath}), msgError.Text());
    } else if (expected.empty()) {
        // The element's marker line: the element itself is what the file lacks.
        BoxOK(Format(msg8469e, {mGroupKey, std::to_string(mIndex), mPath}), msgError.Text());
    } else if (mIndex >= 1) {
        const std::string element =
            std::to_string(mIndex) + (mElementName.empty() ? std::string() : " (" + mElementName + ")");
        BoxOK(Format(msg8469b, {mGroupKey, element, expected, mPath}), msgError.Text());
    } else {
        BoxOK(Format(msg8469c, {mGroupKey, expected, mPath}), msgError.Text());
    }
    throw CErrProjectFileEnds(code, sourceFile != nullptr ? sourceFile : "", line);
}

void CDvisitRead::FailGivingBack(const std::string& line, int32_t code)
{
    // The line belongs to whatever comes next; the caller that goes on reads it again.
    if (mSource && !line.empty())
        mSource->PushBack(line);
    THROW_ERR(code);
}

void CDvisitRead::ReportMissingKey(const std::string& key, const std::string& line, int32_t code)
{
    // No line at all is the end of the file (empty lines are passed over): the box says where
    // the file ends rather than announcing a line and showing nothing.
    if (line.empty() || AtLastLine())
        ReportFileEnds(key, code, __FILE__, __LINE__);
    BoxOK(Format(msg8469, {key}) + " \n\r" + line, key);
    FailGivingBack(line, code);
}

bool CDvisitRead::TryReadValue(const std::string& key, std::string& line, std::string& value)
{
    if (!mSource) {
        line.clear();
        value.clear();
        return false;
    }
    return ReadKeyLine(*mSource, key, line, value);
}

std::string CDvisitRead::ReadValue(const std::string& key, int32_t code)
{
    std::string line;
    std::string value;
    if (!TryReadValue(key, line, value))
        ReportMissingKey(key, line, code);
    // The last line of the file ends before its value: a file cut there.
    if (TrimmedView(value).empty() && AtLastLine())
        ReportFileEnds(key, code, __FILE__, __LINE__);
    return value;
}

bool CDvisitRead::AtLastLine()
{
    return mSource && mSource->LastLineCut();
}

// The next significant line must begin with a tab (an element or value line); its value.
// At the end of the file the line of `key` is what the file lacks.
std::string CDvisitRead::ElementLine(const std::string& key, int32_t code)
{
    std::string line;
    std::string value;
    if (!TryReadValue("\t", line, value)) {
        if (line.empty())
            ReportFileEnds(key, code, __FILE__, __LINE__);
        FailGivingBack(line, code);
    }
    return value;
}

// A text continues on the following lines that begin with a tab until its closing mark.
std::string CDvisitRead::JoinContinuations(const std::string& keyLine, std::string value)
{
    bool closed = !keyLine.empty() && keyLine.back() == cTag;
    std::string next;
    while (!closed && mSource && mSource->Next(next)) {
        if (next.empty() || next[0] != '\t') {
            mSource->PushBack(next);
            break;
        }
        closed = next.back() == cTag;
        std::string piece = next.substr(1);
        if (closed)
            piece.pop_back();
        value += "\n" + piece;
    }
    return value;
}

void CDvisitRead::VisitInt(const std::string& key, int32_t& value)
{
    value = StdToInt(ReadValue(key, cErrFieldInt));
}

void CDvisitRead::VisitReal(const std::string& key, double& value)
{
    value = StdToDouble(ReadValue(key, cErrFieldReal));
}

void CDvisitRead::VisitBool(const std::string& key, bool& value)
{
    double number = 0;
    VisitReal(key, number);
    value = number == 1;
}

void CDvisitRead::VisitString(const std::string& key, std::string& value)
{
    const bool comment = mComment;
    mComment = false;
    std::string line;
    std::string text;
    if (!TryReadValue(key, line, text)) {
        if (!comment)
            ReportMissingKey(key, line, cErrFieldText);
        // An absent comment line: the line met instead belongs to the next field.
        value.clear();
        if (mSource && !line.empty())
            mSource->PushBack(line);
        return;
    }
    value = JoinContinuations(line, text);
    if (mIndex >= 1 && SameKey(key, "Name"))
        mElementName = value;
}

void CDvisitRead::VisitStringOrInt(const std::string& key, const std::string& key2, std::string& text,
                                   int32_t& number, bool& isText)
{
    std::string line;
    std::string value;
    bool isKey1 = false;
    if (!mSource || !ReadEitherKeyLine(*mSource, key, key2, line, value, isKey1))
        FailGivingBack(line, cErrFieldText);
    if (isKey1) {
        text = JoinContinuations(line, value);
        isText = true;
    } else {
        number = StdToInt(value);
        text = value;
        isText = false;
    }
}

void CDvisitRead::VisitWord(const std::string& key, std::string& word)
{
    word = ReadValue(key, cErrFieldWord);
}

void CDvisitRead::VisitWords2(const std::string& key, std::string& w1, std::string& w2)
{
    const std::vector<std::string> words = ReadWords(key, 2);
    w1 = words[0];
    w2 = words[1];
}

void CDvisitRead::VisitWords3(const std::string& key, std::string& w1, std::string& w2, std::string& w3)
{
    const std::vector<std::string> words = ReadWords(key, 3);
    w1 = words[0];
    w2 = words[1];
    w3 = words[2];
}

// The words of a word-list line; CErr 227 when fewer than `count` stand there.
std::vector<std::string> CDvisitRead::ReadWords(const std::string& key, std::size_t count)
{
    if (!mMarkerFound)
        THROW_ERR(cErrNoElementForWords);
    const std::string value = ReadValue(key, cErrFieldWord);
    std::vector<std::string> words;
    std::string word;
    for (char c : value + " ") {
        if (c == ' ' || c == '\t') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (words.size() < count)
        THROW_ERR(cErrFieldWords);
    return words;
}

void CDvisitRead::VisitV2(const std::string& key, CV2& value)
{
    const std::string text = ReadValue(key, cErrFieldV2);
    value.x = StdToDouble(GetTabField(text, 0));
    value.y = StdToDouble(GetTabField(text, 1));
}

void CDvisitRead::VisitV3(const std::string& key, CV3& value)
{
    const std::string text = ReadValue(key, cErrFieldV3V4);
    value.x = StdToDouble(GetTabField(text, 0));
    value.y = StdToDouble(GetTabField(text, 1));
    value.z = StdToDouble(GetTabField(text, 2));
}

void CDvisitRead::VisitV4(const std::string& key, CV4& value)
{
    const std::string text = ReadValue(key, cErrFieldV3V4);
    value.x = StdToDouble(GetTabField(text, 0));
    value.y = StdToDouble(GetTabField(text, 1));
    value.z = StdToDouble(GetTabField(text, 2));
    value.w = StdToDouble(GetTabField(text, 3));
}

void CDvisitRead::VisitV2b(const std::string& key, CV2b& value)
{
    const std::string text = ReadValue(key, cErrFieldV2b);
    value.first = StdToDouble(GetTabField(text, 0));
    value.second = StdToDouble(GetTabField(text, 1));
}

int32_t CDvisitRead::ReadCount(const std::string& key, int32_t code)
{
    const int32_t count = StdToInt(GetTabField(ReadValue(key, code), 0));
    if (count < 0)
        THROW_ERR(code);
    return count;
}

// The value line of a scalar vector: exactly `expected` tab-separated fields.
std::vector<std::string> CDvisitRead::ValueFields(const std::string& key, int32_t code,
                                                  std::size_t expected)
{
    if (expected == 0)
        return {};
    std::vector<std::string> fields = TabFields(ElementLine(key, code));
    if (fields.size() < expected && AtLastLine())
        ReportFileEnds(key, code, __FILE__, __LINE__);
    if (fields.size() != expected)
        THROW_ERR(code);
    return fields;
}

void CDvisitRead::VisitIntVec(const std::string& key, std::vector<int32_t>& values)
{
    const int32_t count = ReadCount(key, cErrFieldIntVec);
    const std::vector<std::string> fields = ValueFields(key, cErrFieldIntVec, static_cast<std::size_t>(count));
    values.clear();
    for (const std::string& f : fields)
        values.push_back(StdToInt(f));
}

void CDvisitRead::VisitRealVec(const std::string& key, std::vector<double>& values)
{
    const int32_t count = ReadCount(key, cErrFieldRealVec);
    const std::vector<std::string> fields = ValueFields(key, cErrFieldRealVec, static_cast<std::size_t>(count));
    values.clear();
    for (const std::string& f : fields)
        values.push_back(StdToDouble(f));
}

void CDvisitRead::VisitStringVec(const std::string& key, std::vector<std::string>& values)
{
    const int32_t count = ReadCount(key, cErrFieldStringVec);
    values.clear();
    for (int32_t i = 0; i < count; ++i) {
        std::string line;
        std::string value;
        if (!TryReadValue("\t", line, value)) {
            if (line.empty())
                ReportFileEnds(key, cErrFieldStringVec, __FILE__, __LINE__);
            FailGivingBack(line, cErrFieldStringVec);
        }
        values.push_back(JoinContinuations(line, value));
    }
}

template <typename Point>
void CDvisitRead::ReadPoints(const std::string& key, std::vector<Point>& values, int32_t code, int fields)
{
    const int32_t count = ReadCount(key, code);
    values.clear();
    for (int32_t i = 0; i < count; ++i) {
        std::string line;
        std::string text;
        if (!TryReadValue("\t", line, text)) {
            if (line.empty())
                ReportFileEnds(key, code, __FILE__, __LINE__);
            FailGivingBack(line, code);
        }
        // A point whose last value is missing on the file's last line: the file was cut in it.
        if (AtLastLine() && TrimmedView(GetTabField(text, fields - 1)).empty())
            ReportFileEnds(key, code, __FILE__, __LINE__);
        double v[4] = {0, 0, 0, 0};
        for (int f = 0; f < fields; ++f)
            v[f] = StdToDouble(GetTabField(text, f));
        Point p;
        if constexpr (std::is_same_v<Point, CV2b>) {
            p.first = v[0];
            p.second = v[1];
        } else {
            p.x = v[0];
            p.y = v[1];
            if constexpr (std::is_same_v<Point, CV3> || std::is_same_v<Point, CV4>)
                p.z = v[2];
            if constexpr (std::is_same_v<Point, CV4>) {
                p.w = v[3];
                if (p.z < p.w) {
                    const std::string caption = mGroupKey + ", " + key;
                    if (BoxYesNo("\n" + line + "\n\n" + msg8652.Text(), caption) == mrYes)
                        std::swap(p.z, p.w);
                }
            }
        }
        values.push_back(p);
    }
}

void CDvisitRead::VisitV2Vec(const std::string& key, AV2& values)
{
    ReadPoints(key, values, cErrFieldV2Vec, 2);
}

void CDvisitRead::VisitV3Vec(const std::string& key, AV3& values)
{
    ReadPoints(key, values, cErrFieldV3V4Vec, 3);
}

void CDvisitRead::VisitV4Vec(const std::string& key, AV4& values)
{
    ReadPoints(key, values, cErrFieldV3V4Vec, 4);
}

void CDvisitRead::VisitV2bVec(const std::string& key, std::vector<CV2b>& values)
{
    ReadPoints(key, values, cErrFieldV2bVec, 2);
}

template <std::size_t N>
void CDvisitRead::ReadBands(const std::string& key, CGVecN<N>& bands, int32_t code)
{
    const int32_t count = ReadCount(key, code);
    if (count != static_cast<int32_t>(N))
        THROW_ERR(code);
    const std::vector<std::string> fields = ValueFields(key, code, N);
    for (std::size_t i = 0; i < N; ++i)
        bands[i] = StdToDouble(fields[i]);
}

void CDvisitRead::VisitOctBands(const std::string& key, CGVec9& bands)
{
    ReadBands(key, bands, cErrFieldOctBands);
}

void CDvisitRead::VisitThirdOctBands(const std::string& key, CGVec27& bands)
{
    ReadBands(key, bands, cErrFieldThirdOctBands);
}

template <std::size_t N>
void CDvisitRead::ReadFixed(const std::string& key, std::array<double, N>& values)
{
    const std::vector<std::string> fields = TabFields(ReadValue(key, cErrFieldReal8or26));
    if (fields.size() < N)
        THROW_ERR(cErrFieldReal8or26);
    for (std::size_t i = 0; i < N; ++i)
        values[i] = StdToDouble(fields[i]);
}

void CDvisitRead::VisitReal8(const std::string& key, std::array<double, 8>& values)
{
    ReadFixed(key, values);
}

void CDvisitRead::VisitReal26(const std::string& key, std::array<double, 26>& values)
{
    ReadFixed(key, values);
}

void CDvisitRead::VisitTenthsVec(const std::string& key, std::vector<double>& values)
{
    const int32_t count = ReadCount(key, cErrFieldTenths);
    if (static_cast<std::size_t>(count) != values.size())
        THROW_ERR(cErrFieldTenths);
    for (std::size_t first = 0; first < values.size(); first += 10) {
        const std::size_t n = std::min<std::size_t>(10, values.size() - first);
        const std::vector<std::string> fields = ValueFields(key, cErrFieldTenths, n);
        for (std::size_t i = 0; i < n; ++i)
            values[first + i] = StdToDouble(fields[i]) * 0.1;
    }
}

void CDvisitRead::MarkComment()
{
    mComment = true;
}
