// The project text format of the front end. Where this port differs from the original
// Windows reader and writer: the reader takes the file from the one reading of a project
// text that every program shares, so it refuses what they refuse and finds a field by its
// key wherever it stands in its element; a line break or tab in a text is written as a
// blank, and a list's values on its count line, so that every file written reads back; a
// save goes to a temporary file and reports its failure; counts are never trusted for
// allocation.
#include "gui/core/dan_b.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <utility>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "formats/ProjectNeeds.h"
#include "formats/ProjectText.h"
#include "formats/WlpConstants.h"
#include "formats/WlpCountLine.h"
#include "foundation/UiServices.h"
#include "foundation/procs.h"
#include "gui/core/base_b.h"
#include "platform/BlockFileBuf.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"
#include "project/Inputstriformcombined.h"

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
bool NextSignificantLine(CTextLines& source, std::string& line, bool skipHash)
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

// The general real form of the file: 15 significant digits, at least two characters wide.
// A number not given (NaN) is written as no value at all: the one form every reader of a
// project takes as not given ("NaN" reads so too). A number whose 15 digits read back as
// another double (1.7976931348623157E308 would become 1.79769313486232E308, beyond the double
// range, and no program could read the file) takes the few more digits it needs; one that
// no text reads back as itself (an infinity, a number too small for the reading) sets
// `failed`: the save is reported as failed rather than written as another number.
std::string RealText(double value, bool& failed)
{
    if (std::isnan(value))
        return std::string();
    for (int digits = 15; digits <= 17; ++digits) {
        const std::string text = FormatG(value, digits);
        double back = 0;
        if (ReadProjectNumber(text, back) == EProjectNumber::Number && back == value)
            return PadTo(text, 2);
    }
    failed = true;
    return "NaN";
}

// The values of a place or a point as a line holds them: TAB-separated, up to the first value
// not given. Only at the end of a line may a value be missing (one missing before a given one
// makes every program refuse the file, the front end's next open included), so a value not
// given ends the line, as every file the front end opens holds it. A place of one value
// before those not given is written whole (`whole`), each value not given as "NaN": its line
// cut after that value would read as a polyline's count. A place none of whose values is
// given is written as no value at all.
std::string ValuesText(std::initializer_list<double> values, bool& failed, bool whole = false)
{
    std::string text;
    std::size_t written = 0;
    bool given = true;
    for (const double value : values) {
        given = given && !std::isnan(value);
        if (given) {
            text += (written == 0 ? "" : "\t") + RealText(value, failed);
            ++written;
        }
    }
    if (whole && written == 1)
        for (std::size_t i = written; i < values.size(); ++i)
            text += "\tNaN";
    return text;
}

// A point line: a TAB, then its values. A point none of whose values is given is written
// "NaN", which every program reads as not given: a line of a TAB alone is a blank line, which
// the reading passes over, and the polyline would lose a point.
std::string PointLine(std::initializer_list<double> values, bool& failed)
{
    const std::string text = ValuesText(values, failed);
    return "\t" + (text.empty() ? std::string("NaN") : text);
}

std::function<std::string()>& VersionHook()
{
    static std::function<std::string()> hook;
    return hook;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Text-record routines.

CTextLines::CTextLines(const std::string& fileName) : mReader(fileName) {}

bool CTextLines::Next(std::string& line)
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

void CTextLines::PushBack(std::string line)
{
    mPushed = std::move(line);
    mPushedNumber = mLineNumber;
}

bool CTextLines::AtEnd()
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

bool ReadKeyLine(CTextLines& source, const std::string& key, std::string& line, std::string& value)
{
    value.clear();
    if (!NextSignificantLine(source, line, false))
        return false;
    if (CarriesKey(line, platform::UpperCaseAnsi(key), value))
        return true;
    value.clear();
    return false;
}

bool ReadEitherKeyLine(CTextLines& source, const std::string& key1, const std::string& key2,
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
    std::unique_ptr<CTextLines> source;
    try {
        source = std::make_unique<CTextLines>(fileName);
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
    // The project's one number rule: a decimal comma or point, whatever the system's.
    double value = 0;
    switch (ReadCellNumber(text, value)) {
    case EProjectNumber::Number:
        return value;
    case EProjectNumber::NotGiven:
        return TrimmedView(text).empty() ? 0.0 : NegativeNaN();
    case EProjectNumber::NotANumber:
        break;
    }
    throw EConvertError(msgNumberExpected.Text() + text);
}

int32_t StdToInt(const std::string& text)
{
    // A whole number by the one rule. Read by its leading digits, "3x" was 3, "2,5" 2, "1e3"
    // 1 and "drei" 0: a value no one can read is refused instead of computed.
    int32_t value = 0;
    if (ReadCellWhole(text, value) == EProjectNumber::NotANumber)
        throw EConvertError(msgIntExpected.Text() + text);
    return value;
}

bool ReadElementCount(const std::string& countLine, int32_t& count)
{
    const RWlpCountLine read = ReadWlpCountLine(countLine);
    if (read.Verdict != EWlpCountLine::Count)
        return false;
    count = read.Count;
    return true;
}

namespace {

// A line as a box shows it: every control character other than TAB as "<00>" (a line of
// zero bytes would show as blanks, or as nothing), cut after 40 of them.
std::string VisibleBytes(const std::string& line)
{
    std::string shown;
    int32_t controls = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto code = static_cast<unsigned char>(line[i]);
        if (code >= 32 || line[i] == '\t') {
            shown += line[i];
            continue;
        }
        if (++controls > 40) {
            shown += "...";
            break;
        }
        static const char* const digits = "0123456789ABCDEF";
        shown += '<';
        shown += digits[code / 16];
        shown += digits[code % 16];
        shown += '>';
    }
    return shown;
}

} // namespace

CBadCountLine BadLineOf(const RWlpLayoutFault& fault)
{
    CBadCountLine bad{fault.LineNumber, fault.Line, false, {}, fault.Kind};
    if (fault.Kind == EWlpLayoutFault::CountOfElements) {
        bad.Mismatch = true;
    } else if (fault.Kind != EWlpLayoutFault::CountLine) {
        RWlpLayoutFault shown = fault;
        shown.Line = VisibleBytes(fault.Line);
        bad.Reason = shown.Text();
    }
    return bad;
}

std::optional<CBadCountLine> FindBadGroupCount(const std::string& path, const std::vector<std::string>& /*groupKeys*/)
{
    // Every group by the one reading all programs share (the calculation programs, the
    // multi-run driver, the GIS export): a file one of them refuses is not opened. A file
    // that ends where a count line belongs is left to the front end's reading, which names
    // the group where it ends; a file that cannot be read, too.
    const std::optional<RWlpLayoutFault> fault = CProjectText::FromFile(path).Fault();
    if (!fault || fault->Kind == EWlpLayoutFault::FileEnds)
        return std::nullopt;
    return BadLineOf(*fault);
}

namespace {

std::string& ProjectRefusal()
{
    static std::string text;
    return text;
}

// The box that refuses a project, its text noted for the information window.
void RefusalBox(const std::string& text, const std::string& caption)
{
    NoteProjectRefusal(text);
    BoxOK(text, caption);
}

} // namespace

void NoteProjectRefusal(const std::string& text)
{
    ProjectRefusal() = text;
}

const std::string& LastProjectRefusal()
{
    return ProjectRefusal();
}

void ReportBadGroupCount(const std::string& path, const CBadCountLine& bad)
{
    if (bad.Reason.empty()) {
        RefusalBox(Format(bad.Mismatch ? msg8428b : msg8428a, {path, bad.Number, bad.Text}), msgError.Text());
        return;
    }
    // The heading says what kind of line it is: one of a group's elements, the file's cut
    // last line, a file without its start line, or any other line out of a project's layout.
    const Alangu* heading = &msg8428d;
    switch (bad.Kind) {
    case EWlpLayoutFault::ForeignElement:
    case EWlpLayoutFault::OutsideElement:
    case EWlpLayoutFault::CommentedMarker:
    case EWlpLayoutFault::EmptyElement:
        heading = &msg8428c;
        break;
    case EWlpLayoutFault::CutLine:
        heading = &msg8428e;
        break;
    case EWlpLayoutFault::NotANumber:
        heading = &msg8428f;
        break;
    case EWlpLayoutFault::NoStart:
        heading = &msg8428g;
        break;
    default:
        break;
    }
    RefusalBox(Format(*heading, {path, bad.Reason}), msgError.Text());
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
            out += ' ';
            ++i;
        } else if (c == '\n' || c == '\r' || c == '\t') {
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

bool CDvisitWrite::Open(const std::string& path, bool noHeader, const std::vector<std::string>& headerLines)
{
    mWriter = std::make_unique<CWlpWriter>();
    mGroupKey.clear();
    mKept.reset();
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
        // The user's own lines stay in the free text before the start line, after the lines
        // this writer renews.
        for (const std::string& line : headerLines)
            mWriter->WriteLine(line);
        mWriter->WriteLine(cStartMark);
    }
    return true;
}

bool CDvisitWrite::Close()
{
    if (!mWriter)
        return false;
    EndElement();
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

// Writes a line of the file.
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

void CDvisitWrite::FieldBegins(const std::string& key)
{
    if (!mKept)
        return;
    WriteKeptAfter(mLastKey);
    mLastKey = key;
}

void CDvisitWrite::WriteKeptAfter(const std::string& key)
{
    for (std::size_t i = 0; i < mKept->Fields.size(); ++i) {
        if (mKeptWritten[i] || !SameKey(mKept->Fields[i].first, key))
            continue;
        mKeptWritten[i] = true;
        WriteText(mKept->Fields[i].second);
    }
}

void CDvisitWrite::WriteFieldLine(const std::string& key, const std::string& value)
{
    FieldBegins(key);
    WriteText(cTagText + key + cTagText + "\t" + value);
}

void CDvisitWrite::WriteCount(const std::string& key, std::size_t count)
{
    WriteCountedLine(key, count, "");
}

// The key line of a list: its count, then `values` (each after a tab) on the same line, so
// that no line of values follows that the count would announce as points.
void CDvisitWrite::WriteCountedLine(const std::string& key, std::size_t count, const std::string& values)
{
    if (count > static_cast<std::size_t>(INT32_MAX)) {
        mValueFailed = true;
        return;
    }
    WriteFieldLine(key, std::to_string(count) + values);
}

void CDvisitWrite::BeginGroup(const std::string& key, int32_t count)
{
    EndElement();
    mGroupKey = key;
    WriteText("");
    WriteText("");
    WriteText("\xA8\xA8\xA8" + key);
    VisitInt("N", count);
}

void CDvisitWrite::NewElement(const RKeptElementLines* kept)
{
    EndElement();
    WriteText("");
    WriteText("\xA8\xA8" + mGroupKey);
    if (kept == nullptr)
        return;
    mKept = *kept;
    mKeptWritten.assign(mKept->Fields.size(), false);
    mLastKey.clear();
    WriteKeptAfter("");
}

void CDvisitWrite::EndElement()
{
    if (!mKept)
        return;
    // Lines whose field the element no longer writes stay in the element, in their order.
    for (std::size_t i = 0; i < mKept->Fields.size(); ++i)
        if (!mKeptWritten[i])
            WriteText(mKept->Fields[i].second);
    const std::vector<std::string> after = std::move(mKept->After);
    mKept.reset();
    WriteKeptLines(after);
}

void CDvisitWrite::WriteKeptLines(const std::vector<std::string>& lines)
{
    if (!mWriter)
        return;
    for (const std::string& line : lines)
        mWriter->WriteLine(line);
}

void CDvisitWrite::VisitInt(const std::string& key, int32_t& value)
{
    WriteFieldLine(key, std::to_string(value));
}

void CDvisitWrite::VisitReal(const std::string& key, double& value)
{
    WriteFieldLine(key, RealText(value, mValueFailed));
}

void CDvisitWrite::VisitRealOrBlank(const std::string& key, double& value, bool& blank)
{
    if (blank)
        WriteFieldLine(key, std::string());
    else
        VisitReal(key, value);
}

void CDvisitWrite::VisitBool(const std::string& key, bool& value)
{
    WriteFieldLine(key, RealText(value ? 1.0 : 0.0, mValueFailed));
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
    FieldBegins(key);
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
    WriteFieldLine(key, ValuesText({value.x, value.y}, mValueFailed, true));
}

void CDvisitWrite::VisitV3(const std::string& key, CV3& value)
{
    WriteFieldLine(key, ValuesText({value.x, value.y, value.z}, mValueFailed, true));
}

void CDvisitWrite::VisitV4(const std::string& key, CV4& value)
{
    WriteFieldLine(key, ValuesText({value.x, value.y, value.z, value.w}, mValueFailed, true));
}

void CDvisitWrite::VisitV2b(const std::string& key, CV2b& value)
{
    WriteFieldLine(key, ValuesText({value.first, value.second}, mValueFailed, true));
}

void CDvisitWrite::VisitIntVec(const std::string& key, std::vector<int32_t>& values)
{
    std::string line;
    for (int32_t v : values)
        line += "\t" + std::to_string(v);
    WriteCountedLine(key, values.size(), line);
}

void CDvisitWrite::VisitRealVec(const std::string& key, std::vector<double>& values)
{
    std::string line;
    for (double v : values)
        line += "\t" + RealText(v, mValueFailed);
    WriteCountedLine(key, values.size(), line);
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
        WriteText(PointLine({v.x, v.y}, mValueFailed));
}

void CDvisitWrite::VisitV3Vec(const std::string& key, AV3& values)
{
    WriteCount(key, values.size());
    for (const CV3& v : values)
        WriteText(PointLine({v.x, v.y, v.z}, mValueFailed));
}

void CDvisitWrite::VisitV4Vec(const std::string& key, AV4& values)
{
    WriteCount(key, values.size());
    for (const CV4& v : values)
        WriteText(PointLine({v.x, v.y, v.z, v.w}, mValueFailed));
}

void CDvisitWrite::VisitV2bVec(const std::string& key, std::vector<CV2b>& values)
{
    WriteCount(key, values.size());
    for (const CV2b& v : values)
        WriteText(PointLine({v.first, v.second}, mValueFailed));
}

void CDvisitWrite::VisitOctBands(const std::string& key, CGVec9& bands)
{
    std::string line;
    for (double v : bands)
        line += "\t" + RealText(v, mValueFailed);
    WriteCountedLine(key, bands.size(), line);
}

void CDvisitWrite::VisitThirdOctBands(const std::string& key, CGVec27& bands)
{
    std::string line;
    for (double v : bands)
        line += "\t" + RealText(v, mValueFailed);
    WriteCountedLine(key, bands.size(), line);
}

void CDvisitWrite::VisitReal8(const std::string& key, std::array<double, 8>& values)
{
    std::string line = cTagText + key + cTagText;
    for (double v : values)
        line += "\t" + FormatG(v, 4);
    FieldBegins(key);
    WriteText(line);
}

void CDvisitWrite::VisitReal26(const std::string& key, std::array<double, 26>& values)
{
    std::string line = cTagText + key + cTagText;
    for (double v : values)
        line += "\t" + FormatG(v, 4);
    FieldBegins(key);
    WriteText(line);
}

void CDvisitWrite::VisitTenthsVec(const std::string& key, std::vector<double>& values)
{
    std::string line;
    for (const double value : values) {
        const double tenths = std::floor(10 * value + 0.5);
        if (std::isnan(value)) {
            line += "\tNaN";
        } else if (tenths >= -9.2e18 && tenths <= 9.2e18) {
            line += "\t" + std::to_string(static_cast<int64_t>(tenths));
        } else {
            // No integer holds it: the save is reported as failed rather than cut.
            mValueFailed = true;
            line += "\tNaN";
        }
    }
    WriteCountedLine(key, values.size(), line);
}

void CDvisitWrite::MarkComment()
{
    mComment = true;
}

// ---------------------------------------------------------------------------------------
// Reader.

namespace {

// The refusal of the first group of a kernel run's order that holds another number of
// elements than the run needs; empty when the run takes them all.
std::string RunGroupRefusal(const CProjectText& text, const RProjectRun& run, const std::string& fileName)
{
    for (const RProjectGroupNeed& need : ProjectNeeds(run)) {
        const RProjectGroup* group = text.Group(need.Key);
        if (group == nullptr || SameKey(need.Key, project_groups::kGlobalData))
            continue;
        const RGroupElements least = ProjectGroupElements(need.Key, run);
        const auto held = static_cast<int32_t>(group->Elements.size());
        if (held < least.Least || (least.Exactly && held != least.Least))
            return GroupElementsRefusal(need.Key, held, fileName);
    }
    return std::string();
}

} // namespace

std::vector<std::string> CalculationGroupRefusals(const CProjectText& text, const std::string& fileName)
{
    const std::string points = RunGroupRefusal(text, RProjectRun{EProjectReader::Kernel, false, false}, fileName);
    const std::string map = RunGroupRefusal(text, RProjectRun{EProjectReader::Kernel, true, false}, fileName);
    if (points.empty() || map.empty())
        return {};
    if (points == map)
        return {points};
    return {points, map};
}

CDvisitRead::CDvisitRead() = default;
CDvisitRead::~CDvisitRead() = default;

bool CDvisitRead::Open(const std::string& path, bool mustSucceed)
{
    if (!path.empty())
        mPath = path;
    mOpen = false;
    mGroup = nullptr;
    mElement = nullptr;
    mComment = false;
    mText = CProjectText::FromFile(mPath);
    mTaken.assign(mText.Lines().size(), false);
    mTakenKey.assign(mText.Lines().size(), std::string());
    mGroupsRead.clear();
    if (!mText.Exists()) {
        if (mustSucceed)
            THROW_ERR(cErrOpenOrEmptyGroup);
        return false;
    }
    // No significant line before the end of the file (empty, or nothing but blanks and
    // comments): read as it stands, the first group says that the file ends before it.
    bool significant = false;
    for (const RProjectLine& line : mText.Lines())
        significant = significant || (!TrimmedView(line.Text).empty() && !line.Text.starts_with("//"));
    if (!significant && !mustSucceed)
        return false;
    // What the one reading refuses, every program refuses, before anything is read.
    if (const std::optional<RWlpLayoutFault>& fault = mText.Fault()) {
        if (fault->Kind == EWlpLayoutFault::FileEnds) {
            mGroupKey = fault->GroupKey;
            mIndex = -1;
            ReportFileEnds("N", cErrFieldInt, __FILE__, __LINE__);
        }
        ReportBadGroupCount(mPath, BadLineOf(*fault));
        const bool count = fault->Kind == EWlpLayoutFault::CountLine || fault->Kind == EWlpLayoutFault::CountOfElements;
        throw CErrProjectRefused(count ? cErrFieldInt : cErrMarkerMissing, __FILE__, __LINE__);
    }
    mOpen = true;
    return true;
}

void CDvisitRead::CheckNeeds()
{
    if (!mOpen)
        return;
    const RProjectRun run{EProjectReader::FrontEnd, false, false};
    if (const std::optional<RProjectLack> lack = FirstLack(mText, run, mPath)) {
        RefusalBox(lack->Text, msgError.Text());
        if (lack->Kind == EProjectLack::Group)
            throw CErrProjectFileEnds(cErrMarkerMissing, __FILE__, __LINE__);
        // An element that the file ends in: the file ends before its field.
        bool last = false;
        for (const RProjectLine& line : mText.Lines()) {
            if (line.Number == lack->LineNumber)
                last = true;
            else if (last && line.Number > lack->LineNumber && (line.Kind == EProjectLine::Element || line.Kind == EProjectLine::Group))
                last = false;
        }
        if (last)
            throw CErrProjectFileEnds(cErrFieldText, __FILE__, __LINE__);
        throw CErrProjectRefused(cErrFieldText, __FILE__, __LINE__);
    }
    if (const std::optional<RWlpLayoutFault> fault = FirstNumberFault(mText, run)) {
        ReportBadGroupCount(mPath, BadLineOf(*fault));
        throw CErrProjectRefused(cErrFieldReal, __FILE__, __LINE__);
    }
}

std::vector<std::string> CDvisitRead::CalculationRefusals() const
{
    std::vector<std::string> refusals;
    if (!mOpen)
        return refusals;
    // As the kernel's run gives it; a value of the group only the other kind of run reads is
    // still one the user wrote wrong.
    if (const std::optional<RWlpLayoutFault> fault = CTriformCombinedInputs::KernelValueFault(mText))
        refusals.push_back(msgBadErrReading.Text() + mPath + "; " + fault->Text());
    for (std::string& refusal : CalculationGroupRefusals(mText, mPath))
        refusals.push_back(std::move(refusal));
    return refusals;
}

void CDvisitRead::Close()
{
    mOpen = false;
    mGroup = nullptr;
    mElement = nullptr;
    mText = CProjectText();
}

int32_t CDvisitRead::BeginGroup(const std::string& key)
{
    if (key.empty())
        THROW_ERR(cErrOpenOrEmptyGroup);
    mGroupKey = key;
    mCount = 0;
    mIndex = -1;
    mElement = nullptr;
    mElementName.clear();
    mGroup = mOpen ? mText.Group(key) : nullptr;
    if (mGroup != nullptr)
        mGroupsRead.push_back(mGroup);
    // A group that is not there at all: the file ends before it begins (a file cut before
    // it, or no project of this program).
    if (mGroup == nullptr)
        ReportFileEnds("", cErrMarkerMissing, __FILE__, __LINE__);
    // The count as the reading judged it, against the group's elements.
    mCount = mGroup->Count;
    mIndex = 0;
    return mCount;
}

bool CDvisitRead::NextElement()
{
    if (mIndex >= mCount)
        return false;
    if (mIndex >= 0)
        ++mIndex;
    mElementName.clear();
    mElement = nullptr;
    if (mGroup == nullptr || mIndex < 1 || static_cast<std::size_t>(mIndex) > mGroup->Elements.size())
        ReportFileEnds("", cErrMarkerMissing, __FILE__, __LINE__);
    mElement = &mGroup->Elements[static_cast<std::size_t>(mIndex) - 1];
    mNext = mElement->Line + 1;
    return true;
}

void CDvisitRead::ReportFileEnds(const std::string& expected, int32_t code, const char* sourceFile, int line)
{
    if (expected.empty() && mIndex < 0) {
        RefusalBox(Format(msg8469d, {mGroupKey, mPath}), msgError.Text());
    } else if (expected.empty()) {
        // The element's marker line: the element itself is what the file lacks.
        RefusalBox(Format(msg8469e, {mGroupKey, std::to_string(mIndex), mPath}), msgError.Text());
    } else if (mIndex >= 1) {
        const std::string element =
            std::to_string(mIndex) + (mElementName.empty() ? std::string() : " (" + mElementName + ")");
        RefusalBox(Format(msg8469b, {mGroupKey, element, expected, mPath}), msgError.Text());
    } else {
        RefusalBox(Format(msg8469c, {mGroupKey, expected, mPath}), msgError.Text());
    }
    throw CErrProjectFileEnds(code, sourceFile != nullptr ? sourceFile : "", line);
}

bool CDvisitRead::EndsFile(std::size_t index) const
{
    const std::vector<RProjectLine>& lines = mText.Lines();
    for (std::size_t i = index + 1; i < lines.size(); ++i)
        if (lines[i].Kind != EProjectLine::Blank)
            return false;
    return true;
}

void CDvisitRead::ReportMissingKey(const std::string& key, int32_t code)
{
    // The line that follows the field read last (comments and blank lines passed over): the
    // next field line, or the line that ends the element.
    const std::vector<RProjectLine>& lines = mText.Lines();
    std::size_t next = mNext;
    while (next < lines.size() && (lines[next].Kind == EProjectLine::Blank || lines[next].Kind == EProjectLine::Comment))
        ++next;
    // None: the element ends with the file, and the box says where the file ends.
    if (next >= lines.size())
        ReportFileEnds(key, code, __FILE__, __LINE__);
    RefusalBox(Format(msg8469f, {key, lines[next].Number, mPath}) + " \n\r" + lines[next].Text, key);
    throw CErrProjectRefused(code, __FILE__, __LINE__);
}

const RProjectLine* CDvisitRead::FindLine(const std::string& key, bool comment, const RProjectField** field)
{
    if (field != nullptr)
        *field = nullptr;
    if (mElement == nullptr)
        return nullptr;
    if (const RProjectField* found = mElement->Find(key)) {
        if (field != nullptr)
            *field = found;
        mNext = (found->Points.empty() ? found->Line : found->Points.back()) + 1;
        mTaken.at(found->Line) = true;
        mTakenKey.at(found->Line) = key;
        for (const std::size_t point : found->Points)
            mTaken.at(point) = true;
        return &mText.LineAt(found->Line);
    }
    if (!comment)
        return nullptr;
    // A comment text stands on a "#" line of its element.
    for (std::size_t i = mElement->Line + 1; i < mElement->End; ++i) {
        const RProjectLine& line = mText.LineAt(i);
        if (line.Kind != EProjectLine::Comment)
            continue;
        const std::size_t start = line.Text.find_first_not_of('#');
        if (start != std::string::npos && SameKey(StripMarkers(FieldFrom(std::string_view(line.Text).substr(start), 0, true)), key)) {
            mNext = i + 1;
            mTaken.at(i) = true;
            mTakenKey.at(i) = key;
            return &line;
        }
    }
    return nullptr;
}

std::size_t CDvisitRead::IndexOf(const RProjectLine& line) const
{
    return static_cast<std::size_t>(&line - mText.Lines().data());
}

std::size_t CDvisitRead::ReadLine(const std::string& key, int32_t code)
{
    const RProjectLine* line = FindLine(key, false);
    if (line == nullptr)
        ReportMissingKey(key, code);
    return IndexOf(*line);
}

std::string CDvisitRead::ReadValue(const std::string& key, int32_t code)
{
    return mText.Value(ReadLine(key, code), 0);
}

void CDvisitRead::ReportNotANumber(std::size_t line, std::size_t index)
{
    RWlpLayoutFault fault = mText.NumberFault(line, index);
    fault.GroupKey = mGroupKey;
    double number = 0;
    if (ReadProjectNumber(mText.Value(line, index), number) == EProjectNumber::Number) {
        // A number where a whole one belongs (a count, a type): "2,0", "2.5", "1e3".
        fault.Kind = EWlpLayoutFault::OutOfRange;
        fault.Whole = true;
        fault.Field = std::string(cWlpMarkerText) + ProjectKey(mText.LineAt(line).Text) + std::string(cWlpMarkerText);
        fault.Value = mText.Value(line, index);
        fault.Low = std::to_string(INT32_MIN);
        fault.High = std::to_string(INT32_MAX);
    }
    ReportBadGroupCount(mPath, BadLineOf(fault));
    throw CErrProjectRefused(cErrFieldReal, __FILE__, __LINE__);
}

double CDvisitRead::NumberAt(std::size_t line, std::size_t index)
{
    double value = 0;
    switch (mText.Number(line, index, value)) {
    case EProjectNumber::Number:
        return value;
    case EProjectNumber::NotGiven:
        return NegativeNaN();
    case EProjectNumber::NotANumber:
        break;
    }
    ReportNotANumber(line, index);
}

int32_t CDvisitRead::WholeAt(std::size_t line, std::size_t index)
{
    // Refused as every reader refuses it when it is no number; a number is taken by its
    // whole part, as the count rule's readers take it.
    const double number = NumberAt(line, index);
    if (std::isnan(number))
        return 0;
    // Not by its leading digits: "2,5" or "1e3" is no whole number, as the calculation finds.
    int32_t whole = 0;
    if (ReadCellWhole(mText.Value(line, index), whole) != EProjectNumber::Number)
        ReportNotANumber(line, index);
    return whole;
}

void CDvisitRead::VisitInt(const std::string& key, int32_t& value)
{
    value = WholeAt(ReadLine(key, cErrFieldInt), 0);
}

void CDvisitRead::VisitReal(const std::string& key, double& value)
{
    value = NumberAt(ReadLine(key, cErrFieldReal), 0);
}

void CDvisitRead::VisitRealOrBlank(const std::string& key, double& value, bool& blank)
{
    // Empty and "NaN" alike are a number not given: the field stays without a value.
    const double number = NumberAt(ReadLine(key, cErrFieldReal), 0);
    blank = std::isnan(number);
    if (!blank)
        value = number;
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
    const RProjectLine* line = FindLine(key, comment);
    if (line == nullptr) {
        if (!comment)
            ReportMissingKey(key, cErrFieldText);
        // An absent comment line: the text is empty.
        value.clear();
        return;
    }
    value = mText.Value(IndexOf(*line), 0);
    if (mIndex >= 1 && SameKey(key, "Name"))
        mElementName = value;
}

void CDvisitRead::VisitStringOrInt(const std::string& key, const std::string& key2, std::string& text,
                                   int32_t& number, bool& isText)
{
    if (const RProjectLine* line = FindLine(key, false)) {
        text = mText.Value(IndexOf(*line), 0);
        isText = true;
        return;
    }
    const RProjectLine* line = FindLine(key2, false);
    if (line == nullptr)
        THROW_ERR(cErrFieldText);
    text = mText.Value(IndexOf(*line), 0);
    number = WholeAt(IndexOf(*line), 0);
    isText = false;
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
    if (mElement == nullptr)
        THROW_ERR(cErrNoElementForWords);
    const std::size_t line = ReadLine(key, cErrFieldWord);
    std::vector<std::string> words;
    for (std::size_t v = 0; v < mText.ValueCount(line); ++v) {
        std::string word;
        for (char c : mText.Value(line, v) + " ") {
            if (c == ' ') {
                if (!word.empty())
                    words.push_back(word);
                word.clear();
            } else {
                word += c;
            }
        }
    }
    if (words.size() < count)
        THROW_ERR(cErrFieldWords);
    return words;
}

void CDvisitRead::VisitV2(const std::string& key, CV2& value)
{
    const std::size_t line = ReadLine(key, cErrFieldV2);
    value.x = NumberAt(line, 0);
    value.y = NumberAt(line, 1);
}

void CDvisitRead::VisitV3(const std::string& key, CV3& value)
{
    const std::size_t line = ReadLine(key, cErrFieldV3V4);
    value.x = NumberAt(line, 0);
    value.y = NumberAt(line, 1);
    value.z = NumberAt(line, 2);
}

void CDvisitRead::VisitV4(const std::string& key, CV4& value)
{
    const std::size_t line = ReadLine(key, cErrFieldV3V4);
    value.x = NumberAt(line, 0);
    value.y = NumberAt(line, 1);
    value.z = NumberAt(line, 2);
    value.w = NumberAt(line, 3);
}

void CDvisitRead::VisitV2b(const std::string& key, CV2b& value)
{
    const std::size_t line = ReadLine(key, cErrFieldV2b);
    value.first = NumberAt(line, 0);
    value.second = NumberAt(line, 1);
}

int32_t CDvisitRead::ReadCount(const std::string& key, int32_t code)
{
    // A count that is no whole number ("x", "2,0") is refused naming its line; taken as 0 it
    // read a list as empty.
    const std::size_t line = ReadLine(key, code);
    const int32_t count = WholeAt(line, 0);
    if (count < 0)
        THROW_ERR(code);
    return count;
}

// The line of a list that holds its count and then as many values, all after its key.
std::size_t CDvisitRead::CountedLine(const std::string& key, int32_t code, int32_t& count)
{
    const std::size_t line = ReadLine(key, code);
    count = WholeAt(line, 0);
    if (count < 0 || mText.ValueCount(line) != static_cast<std::size_t>(count) + 1)
        THROW_ERR(code);
    return line;
}

void CDvisitRead::VisitIntVec(const std::string& key, std::vector<int32_t>& values)
{
    int32_t count = 0;
    const std::size_t line = CountedLine(key, cErrFieldIntVec, count);
    values.clear();
    for (int32_t i = 1; i <= count; ++i)
        values.push_back(WholeAt(line, static_cast<std::size_t>(i)));
}

void CDvisitRead::VisitRealVec(const std::string& key, std::vector<double>& values)
{
    int32_t count = 0;
    const std::size_t line = CountedLine(key, cErrFieldRealVec, count);
    values.clear();
    for (int32_t i = 1; i <= count; ++i)
        values.push_back(NumberAt(line, static_cast<std::size_t>(i)));
}

// The field of a list: its count, and its point lines, as many as the count. A count whose
// point lines the file lacks where it ends: the box says so.
const RProjectField& CDvisitRead::PointField(const std::string& key, int32_t code, int32_t& count)
{
    count = ReadCount(key, code);
    const RProjectField* field = nullptr;
    if (FindLine(key, false, &field) == nullptr || field == nullptr)
        ReportMissingKey(key, code);
    if (static_cast<std::size_t>(count) != field->Points.size()) {
        if (field->Points.empty() && EndsFile(field->Line))
            ReportFileEnds(key, code, __FILE__, __LINE__);
        THROW_ERR(code);
    }
    return *field;
}

void CDvisitRead::VisitStringVec(const std::string& key, std::vector<std::string>& values)
{
    int32_t count = 0;
    const RProjectField& field = PointField(key, cErrFieldStringVec, count);
    values.clear();
    for (const std::size_t point : field.Points)
        values.push_back(mText.Value(point, 0));
}

template <typename Point>
void CDvisitRead::ReadPoints(const std::string& key, std::vector<Point>& values, int32_t code, int fields)
{
    int32_t count = 0;
    const RProjectField& field = PointField(key, code, count);
    values.clear();
    for (const std::size_t point : field.Points) {
        double v[4] = {0, 0, 0, 0};
        for (int f = 0; f < fields; ++f)
            v[f] = NumberAt(point, static_cast<std::size_t>(f));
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
                    if (BoxYesNo("\n" + mText.LineAt(point).Text + "\n\n" + msg8652.Text(), caption) == mrYes)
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
    int32_t count = 0;
    const std::size_t line = CountedLine(key, code, count);
    if (count != static_cast<int32_t>(N))
        THROW_ERR(code);
    for (std::size_t i = 0; i < N; ++i)
        bands[i] = NumberAt(line, i + 1);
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
    const std::size_t line = ReadLine(key, cErrFieldReal8or26);
    if (mText.ValueCount(line) < N)
        THROW_ERR(cErrFieldReal8or26);
    for (std::size_t i = 0; i < N; ++i)
        values[i] = NumberAt(line, i);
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
    int32_t count = 0;
    const std::size_t line = CountedLine(key, cErrFieldTenths, count);
    if (static_cast<std::size_t>(count) != values.size())
        THROW_ERR(cErrFieldTenths);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = NumberAt(line, i + 1) * 0.1;
}

void CDvisitRead::MarkComment()
{
    mComment = true;
}

// ---- what the front end's fields do not take, kept for the save

namespace {

// A line a save keeps: anything but a blank one ("//" remarks too: the user wrote them).
bool Kept(const RProjectLine& line)
{
    return !TrimmedView(line.Text).empty();
}

} // namespace

std::size_t CDvisitRead::GroupEnd(const RProjectGroup& group) const
{
    const std::vector<RProjectGroup>& groups = mText.Groups();
    for (std::size_t g = 0; g + 1 < groups.size(); ++g)
        if (&groups[g] == &group)
            return groups[g + 1].Line;
    return mText.Lines().size();
}

RKeptElementLines CDvisitRead::KeptElementLines() const
{
    RKeptElementLines kept;
    if (mGroup == nullptr || mElement == nullptr)
        return kept;
    // Each line after the field line (or comment line) a field took before it: the save
    // writes it there again, so the element reads as the user wrote it.
    std::string field;
    for (std::size_t i = mElement->Line + 1; i < mElement->End; ++i) {
        if (mTaken[i]) {
            if (!mTakenKey[i].empty())
                field = mTakenKey[i];
        } else if (Kept(mText.LineAt(i))) {
            kept.Fields.emplace_back(field, mText.LineAt(i).Text);
        }
    }
    // After the element, up to the next one: what is commented out there (an element, a
    // group), kept where it stood, after an empty line as between elements.
    const std::size_t index = static_cast<std::size_t>(mElement - mGroup->Elements.data());
    const std::size_t next = index + 1 < mGroup->Elements.size() ? mGroup->Elements[index + 1].Line : GroupEnd(*mGroup);
    for (std::size_t i = mElement->End; i < next; ++i) {
        if (!Kept(mText.LineAt(i)))
            continue;
        if (kept.After.empty())
            kept.After.emplace_back();
        kept.After.push_back(mText.LineAt(i).Text);
    }
    return kept;
}

std::vector<std::string> CDvisitRead::KeptHeaderLines() const
{
    // The header lines this front end writes, in every language it writes them in: renewed by
    // the save (the version and the language of the save), not kept twice. Only the first of
    // each is the writer's; a rule the user repeats below it is the user's.
    // Compared without blanks at the end (an editor may have dropped them).
    const auto ownLine = [](const Alangu& row, std::string_view line, bool prefix) {
        for (int lang = 0; lang < 3; ++lang) {
            const std::string_view own = TrimmedView(row[lang]);
            if (prefix ? line.starts_with(own) : line == own)
                return true;
        }
        return false;
    };
    bool seen[3] = {false, false, false};
    std::vector<std::string> kept;
    for (const RProjectLine& line : mText.Lines()) {
        if (line.Kind != EProjectLine::Header)
            break;
        if (!Kept(line))
            continue;
        const std::string_view text = TrimmedView(line.Text);
        const Alangu* rows[3] = {&msg8466, &msg8467, &msg8468};
        bool own = false;
        for (int r = 0; r < 3 && !own; ++r) {
            if (!seen[r] && ownLine(*rows[r], text, r == 2)) {
                seen[r] = true;
                own = true;
            }
        }
        if (!own)
            kept.push_back(line.Text);
    }
    return kept;
}

std::vector<std::string> CDvisitRead::KeptGroupHeadLines() const
{
    std::vector<std::string> kept;
    if (mGroup == nullptr)
        return kept;
    const std::size_t end = mGroup->Elements.empty() ? GroupEnd(*mGroup) : mGroup->Elements.front().Line;
    for (std::size_t i = mGroup->CountLine + 1; i < end; ++i)
        if (Kept(mText.LineAt(i)))
            kept.push_back(mText.LineAt(i).Text);
    return kept;
}

std::vector<std::string> CDvisitRead::KeptProjectHeadLines() const
{
    std::vector<std::string> kept;
    const std::vector<RProjectLine>& lines = mText.Lines();
    std::size_t from = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].Kind == EProjectLine::Start) {
            from = i + 1;
            break;
        }
    }
    const std::size_t end = mText.Groups().empty() ? lines.size() : mText.Groups().front().Line;
    for (std::size_t i = from; i < end; ++i)
        if (Kept(lines[i]))
            kept.push_back(lines[i].Text);
    return kept;
}

std::vector<RKeptGroup> CDvisitRead::KeptOtherGroups() const
{
    std::vector<RKeptGroup> kept;
    std::string after;
    for (const RProjectGroup& group : mText.Groups()) {
        if (std::find(mGroupsRead.begin(), mGroupsRead.end(), &group) != mGroupsRead.end()) {
            after = group.Key;
            continue;
        }
        // The group as written, between two empty lines as the writer sets its groups.
        std::size_t end = GroupEnd(group);
        while (end > group.Line && !Kept(mText.LineAt(end - 1)))
            --end;
        RKeptGroup& lines = kept.emplace_back();
        lines.After = after;
        lines.Lines.resize(2);
        for (std::size_t i = group.Line; i < end; ++i)
            lines.Lines.push_back(mText.LineAt(i).Text);
    }
    return kept;
}
