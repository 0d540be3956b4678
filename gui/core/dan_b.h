// The front end's keyed text files and its project text format: the text-record routines
// (key lines, values, numbers, fields, texts and words as written), the visitor through
// which every field object hands its value over, its writer and its reader. Text is
// Windows-1252; "\xA8" is the tag mark. Used on the user-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/ProjectText.h"
#include "formats/WlpData.h"
#include "foundation/GetLine.h"
#include "foundation/aku1.h"
#include "gui/core/gvec_b.h"

// ---------------------------------------------------------------------------------------
// Text-record routines.

// The lines of a text file (CR LF, LF and CR all end a line; a leading UTF-8 byte-order mark
// is converted away), with room to give one line back: the next Next returns it again.
class CTextLines {
public:
    // Opens the file; throws EInOutError when it cannot be opened.
    explicit CTextLines(const std::string& fileName);
    // The next line without its line end; false at the end of the file.
    bool Next(std::string& line);
    // Gives the line back to be read again (one line at most).
    void PushBack(std::string line);
    // True when no line is left.
    bool AtEnd();
    // The number (from 1) in the file of the line Next returned last; 0 before the first.
    int64_t LineNumber() const { return mLineNumber; }

private:
    CGetLine mReader;
    std::optional<std::string> mPushed;
    int64_t mPushedNumber = 0;
    int64_t mLinesRead = 0;
    int64_t mLineNumber = 0;
};

// The text without a leading UTF-8 byte-order mark (exactly EF BB BF); any other leading
// byte is data.
std::string StripBom(const std::string& text);
std::string StripBomStd(const std::string& text);

// Removes blanks, "\xA8", tabs and line feeds at both ends; a carriage return stays.
void TrimTag(std::string& text);

// Reads the next significant line (not blank after trimming codes 0-32, not beginning with
// "//") into `line` and tests it for the key, both upper-cased as Windows does for the code
// page: found at position 1 or 2, or at 2 or 3 on a line beginning with "#", the value is
// the rest after the key, TrimTag'ed, and the result true. Otherwise false; `line` holds the
// line as read (empty at the end of the file). The key matches as a substring.
bool ReadKeyLine(CTextLines& source, const std::string& key, std::string& line, std::string& value);

// As ReadKeyLine for two keys (key1 tested first, isKey1 tells which), lines beginning with
// "#" skipped like comments and no "#" form of a key line.
bool ReadEitherKeyLine(CTextLines& source, const std::string& key1, const std::string& key2,
                       std::string& line, std::string& value, bool& isKey1);

// Searches the file for the first key line of `key`: true with its value. A missing key
// gives msg8465 and the key as value and false; a file that cannot be opened the empty
// value and false.
bool ReadKeyValue(const std::string& fileName, const std::string& key, std::string& value);

// "NAN" (any case) gives NaN with the sign bit; the empty text 0; otherwise the number
// syntax of the library (blanks around allowed), retried once with the first "," made "."
// (or else the first "." made ","). Throws EConvertError when the retry fails too.
double StdToDouble(const std::string& text);

// Leading white space, optional sign, decimal digits up to the first other byte; 0 without
// digits. Values beyond 32 bits are clamped to the 32-bit range.
int32_t StdToInt(const std::string& text);

// A group's count line ("\xA8N\xA8", TAB, the count) read as a number of elements by the rule
// the kernel and the multi-run driver share (ReadWlpCountLine): a whole number from 0 to
// 2^31 - 1, blanks and TABs around it and a "+" allowed. False for anything else ("drei",
// "3x", "1 2", "3" TAB "x", "3" followed by the marker, an empty value, "-1", "99999999999",
// no TAB after the key): a count read by its leading digits, or as 0, would drop or invent
// elements, and the next save would make that final.
bool ReadElementCount(const std::string& countLine, int32_t& count);

// A line at which the reading of a project text refuses it: a count line whose value is no
// number of elements (or, with `Mismatch`, a number other than that of the group's
// elements): its number in the file and its text as written. Any other fault of the reading
// has its text in `Reason`, the line's control characters shown as "<00>" (a line of them
// would read as blanks), and its kind in `Kind`.
struct CBadCountLine {
    int64_t Number = 0;
    std::string Text;
    bool Mismatch = false;
    // The calculation programs' text for the line at fault (an element of another group, a
    // stray line, a control character, a line cut short, ...); empty for a count line.
    std::string Reason;
    EWlpLayoutFault Kind = EWlpLayoutFault::CountLine;
};

// The fault of the reading as the front end shows it.
CBadCountLine BadLineOf(const RWlpLayoutFault& fault);

// The first line of the project file at which the one reading of a project text
// (formats/ProjectText.h) refuses it, as every program that reads a project refuses it.
// None when the file follows the rule, for a file that ends where a group's count line
// belongs (the reading names the group where it ends) and for a file that cannot be opened
// (the reading reports that). `groupKeys` (the front end's groups) are among the groups
// judged.
std::optional<CBadCountLine> FindBadGroupCount(const std::string& path, const std::vector<std::string>& groupKeys);

// The box that refuses to open the project file, with the file: msg8428a (msg8428b for a
// count that differs from the group's elements) with the line's number and the line;
// with the reason, msg8428c for the lines of a group's elements, msg8428e for a file cut in
// its last line, msg8428g for a file without its start line and msg8428d for any other line.
void ReportBadGroupCount(const std::string& path, const CBadCountLine& bad);

// The groups of `text` whose elements leave no calculation the front end starts (of the
// receiver points "P", of the noise map "R") able to run, in the kernel's words naming
// `fileName` (GroupElementsRefusal): no source (every run), or neither a receiver point nor
// the one noise map (each run's words). A group one kind of run does without (a project of
// receiver points without a noise map) is no refusal; the global data are said by their own
// note, a group the text lacks by the check of its needs.
std::vector<std::string> CalculationGroupRefusals(const CProjectText& text, const std::string& fileName);

// The text of the last box with which the front end refused to open a project (the check
// before an opening, the reading, the browser's own refusals): the information window says it
// again under its "not loaded", where it stays after the box is gone.
void NoteProjectRefusal(const std::string& text);
const std::string& LastProjectRefusal();

// What a project file held when the front end read or wrote it: its size and a hash of its
// bytes. Compared, not the time stamps: a file copied back or touched keeps its content,
// and one rewritten in the same second changes it.
struct CFileContentMark {
    uint64_t Size = 0;
    uint64_t Hash = 0;
    bool operator==(const CFileContentMark&) const = default;
};

// The mark of the file as it is now; none when it cannot be read.
std::optional<CFileContentMark> ReadContentMark(const std::string& path);

// Every tab made a blank and every letter a to z made upper case.
std::string NormalizeKey(const std::string& text);

// The n-th field (from 0) of fields separated by single tabs; empty when there is none.
std::string GetTabField(const std::string& text, int32_t n);

// The n-th field separated by blanks or tabs: separators count while fewer than n have been
// met, further ones in front of the field are skipped; a shorter text gives its last field.
std::string GetBlankField(const std::string& text, int32_t n);

// Appends a text as the project file holds it: "\xA8" written as "_", a line break (CR LF,
// LF or CR) or a tab as a blank (raw they would end or split the line, and a line that
// continues a text is no line any reader of a project takes), then the closing "\xA8".
std::string& WriteTaggedText(std::string& out, const std::string& text);

// Appends a word: the text without "\xA8", blanks, tabs, carriage returns and line feeds,
// then one blank.
std::string& WriteWord(std::string& out, const std::string& text);

// ---------------------------------------------------------------------------------------
// The visitor of the project text format.

// The second value type of two doubles (operations 11 and 18).
struct CV2b {
    double first = 0;
    double second = 0;
};

// Every field object hands its value to one of these operations, with its key; the writer
// reads the value, the reader assigns it.
class CDvisit {
public:
    virtual ~CDvisit() = default;
    virtual void VisitInt(const std::string& key, int32_t& value) = 0;
    virtual void VisitReal(const std::string& key, double& value) = 0;
    // A number whose line may hold no value (a value not given, which the calculation reads
    // as such): with `blank` the writer writes the key with nothing after its TAB; the reader
    // answers in `blank` whether the line held no value, and then leaves `value` as it was.
    virtual void VisitRealOrBlank(const std::string& key, double& value, bool& blank) = 0;
    virtual void VisitBool(const std::string& key, bool& value) = 0;
    virtual void VisitString(const std::string& key, std::string& value) = 0;
    virtual void VisitStringOrInt(const std::string& key, const std::string& key2, std::string& text,
                                  int32_t& number, bool& isText) = 0;
    virtual void VisitWord(const std::string& key, std::string& word) = 0;
    virtual void VisitWords2(const std::string& key, std::string& w1, std::string& w2) = 0;
    virtual void VisitWords3(const std::string& key, std::string& w1, std::string& w2,
                             std::string& w3) = 0;
    virtual void VisitV2(const std::string& key, CV2& value) = 0;
    virtual void VisitV3(const std::string& key, CV3& value) = 0;
    virtual void VisitV4(const std::string& key, CV4& value) = 0;
    virtual void VisitV2b(const std::string& key, CV2b& value) = 0;
    virtual void VisitIntVec(const std::string& key, std::vector<int32_t>& values) = 0;
    virtual void VisitRealVec(const std::string& key, std::vector<double>& values) = 0;
    virtual void VisitStringVec(const std::string& key, std::vector<std::string>& values) = 0;
    virtual void VisitV2Vec(const std::string& key, AV2& values) = 0;
    virtual void VisitV3Vec(const std::string& key, AV3& values) = 0;
    virtual void VisitV4Vec(const std::string& key, AV4& values) = 0;
    virtual void VisitV2bVec(const std::string& key, std::vector<CV2b>& values) = 0;
    virtual void VisitOctBands(const std::string& key, CGVec9& bands) = 0;
    virtual void VisitThirdOctBands(const std::string& key, CGVec27& bands) = 0;
    virtual void VisitReal8(const std::string& key, std::array<double, 8>& values) = 0;
    virtual void VisitReal26(const std::string& key, std::array<double, 26>& values) = 0;
    virtual void VisitTenthsVec(const std::string& key, std::vector<double>& values) = 0;
    // The next text of VisitString is a comment line.
    virtual void MarkComment() = 0;
};

// The version text the writer puts after msg8468; empty until the front end sets its own.
void SetGuiVersionTextHook(std::function<std::string()> hook);

// What an element of the file held that no field of the front end read (fields of other
// programs and versions, "#" and "//" lines), as the file holds it (Windows-1252 lines without
// their ends), for the save to write back where it stood.
struct RKeptElementLines {
    // The lines inside the element, in their order, each with the key of the field line the
    // front end read before it ("" for a line right after the element's marker).
    std::vector<std::pair<std::string, std::string>> Fields;
    // What stands commented out after the element, up to the next one, after an empty line
    // as between elements.
    std::vector<std::string> After;
};

// A group of the file that no field of the front end reads, kept for the save: its lines as
// written (after two empty lines) and the key of the group read before it ("" when none is).
struct RKeptGroup {
    std::string After;
    std::vector<std::string> Lines;
};

// Writes a project file. The lines go to a temporary file beside the target that Close
// renames over it, so a failed save leaves the old file as it was. Nothing throws.
class CDvisitWrite : public CDvisit {
public:
    CDvisitWrite();
    ~CDvisitWrite() override;

    // Starts a new file (a file still open is dropped, not committed; the temporaries that
    // stopped saves of the same file left are removed, see platform::RemoveLeftTemporariesOf) and writes the header
    // (msg8466 to msg8468 with the version text, an empty line, then `headerLines`, the
    // user's own lines of the header the file held (CDvisitRead::KeptHeaderLines), then
    // "\xA8Start\xA8") unless `noHeader`. False when the temporary file cannot be created.
    bool Open(const std::string& path, bool noHeader, const std::vector<std::string>& headerLines = {});
    // Renames the file over the target. False when no file was open, a write failed, a value
    // could not be written or the rename failed; the target then is unchanged.
    bool Close();
    // The system's error number of the failed Open or Close (0 when there was none, as for
    // a value that could not be written): the cause the save's failure names.
    int Error() const { return mError; }

    // Two empty lines, "\xA8\xA8\xA8" and the key, the count line "\xA8N\xA8" TAB count.
    void BeginGroup(const std::string& key, int32_t count);
    // An empty line, "\xA8\xA8" and the current group key. With `kept`, the lines of the
    // element no field reads go back where they stood: those before its first field at once,
    // each other one right after the field line (with its points) of the key it followed.
    void NewElement(const RKeptElementLines* kept = nullptr);
    // Ends the element NewElement began: its kept lines whose field was not written, then
    // what stood commented out after it.
    void EndElement();
    // Lines as the reading kept them (CDvisitRead's kept lines), each written as it is.
    void WriteKeptLines(const std::vector<std::string>& lines);

    void VisitInt(const std::string& key, int32_t& value) override;
    void VisitReal(const std::string& key, double& value) override;
    void VisitRealOrBlank(const std::string& key, double& value, bool& blank) override;
    void VisitBool(const std::string& key, bool& value) override;
    void VisitString(const std::string& key, std::string& value) override;
    void VisitStringOrInt(const std::string& key, const std::string& key2, std::string& text,
                          int32_t& number, bool& isText) override;
    void VisitWord(const std::string& key, std::string& word) override;
    void VisitWords2(const std::string& key, std::string& w1, std::string& w2) override;
    void VisitWords3(const std::string& key, std::string& w1, std::string& w2, std::string& w3) override;
    void VisitV2(const std::string& key, CV2& value) override;
    void VisitV3(const std::string& key, CV3& value) override;
    void VisitV4(const std::string& key, CV4& value) override;
    void VisitV2b(const std::string& key, CV2b& value) override;
    void VisitIntVec(const std::string& key, std::vector<int32_t>& values) override;
    void VisitRealVec(const std::string& key, std::vector<double>& values) override;
    void VisitStringVec(const std::string& key, std::vector<std::string>& values) override;
    void VisitV2Vec(const std::string& key, AV2& values) override;
    void VisitV3Vec(const std::string& key, AV3& values) override;
    void VisitV4Vec(const std::string& key, AV4& values) override;
    void VisitV2bVec(const std::string& key, std::vector<CV2b>& values) override;
    void VisitOctBands(const std::string& key, CGVec9& bands) override;
    void VisitThirdOctBands(const std::string& key, CGVec27& bands) override;
    void VisitReal8(const std::string& key, std::array<double, 8>& values) override;
    void VisitReal26(const std::string& key, std::array<double, 26>& values) override;
    void VisitTenthsVec(const std::string& key, std::vector<double>& values) override;
    void MarkComment() override;

private:
    void WriteText(const std::string& text);
    void WriteFieldLine(const std::string& key, const std::string& value);
    void WriteCount(const std::string& key, std::size_t count);
    void WriteCountedLine(const std::string& key, std::size_t count, const std::string& values);
    // A field line of `key` begins: the kept lines that followed the field before it go first.
    void FieldBegins(const std::string& key);
    // The kept lines of the element that followed the field of `key` and are not written yet.
    void WriteKeptAfter(const std::string& key);

    std::unique_ptr<CWlpWriter> mWriter;
    std::string mGroupKey;
    // The kept lines of the element being written, which of them are written, and the key of
    // the field line written last.
    std::optional<RKeptElementLines> mKept;
    std::vector<bool> mKeptWritten;
    std::string mLastKey;
    bool mComment = false;
    bool mValueFailed = false;
    int mError = 0;
};

// The reading refused the project with its one box, shown already: the load ends, and no
// handler shows another.
class CErrProjectRefused : public CErr {
public:
    using CErr::CErr;
};

// The reader met the end of the file where the project still had lines to come (a file cut
// short): the refusal naming the file, the group and the element has been shown already.
class CErrProjectFileEnds : public CErrProjectRefused {
public:
    using CErrProjectRefused::CErrProjectRefused;
};

// Reads a project file written by CDvisitWrite (or by hand) through the one reading of a
// project text (CProjectText): what that reading refuses is refused on opening, with the
// box of ReportBadGroupCount (CErrProjectRefused); a file that ends where a group's count
// line belongs, with msg8469c (CErrProjectFileEnds). Groups and elements are those of the
// reading; a field is found by its key in its element, in whatever order the element holds
// its fields, as the calculation programs find it; every value is the one reading's (Value), a
// number by its one rule (a value that is none refuses the project naming its line, under
// msg8428f; empty and "NaN" are not given). A field the element lacks is shown with msg8469f
// (BoxOK) naming the key, the line that follows the field read last, its number and the file, and refuses
// the project (CErrProjectRefused with the operation's code). Where the file ends instead (a
// field or the points of a polyline missing at its end, an element or group the file does
// not hold), one box names the file, the group, the element and the line expected
// (msg8469b; msg8469c before the first element; msg8469e for the element's marker,
// msg8469d for a group the file does not hold), without the file's marker characters, and
// CErrProjectFileEnds carries the code.
class CDvisitRead : public CDvisit {
public:
    CDvisitRead();
    ~CDvisitRead() override;

    // Reads the file through the one reading (the lines before "\xA8Start\xA8" are free
    // text; a file without it is no project). Not opened: CErr 219 with `mustSucceed`, else
    // false; no significant line at all: false without `mustSucceed`. A text the reading
    // refuses: its box and CErrProjectRefused (CErrProjectFileEnds where a count line is
    // missing at the end).
    bool Open(const std::string& path, bool mustSucceed);
    // What the front end reads of a project, by the table every program asks (it reads every
    // group): a group or a field line the file lacks, then a value of a number field that is
    // no number (or a place given in part), refuses the project with one box in the words
    // the GIS export and the calculation programs refuse it with, before any field is read:
    // a group with msg8469d (CErrProjectFileEnds), a field in the calculation programs' words,
    // a number under msg8428f with the reading's words (CErrProjectRefused).
    void CheckNeeds();
    // What the calculation refuses of a project the front end opens to be mended, in the
    // kernel's words, each naming the file: the first value the table of needs refuses (out
    // of its range, needed and not given, after those its field holds), as the kernel refuses
    // it before it computes, then the groups without the elements every run needs
    // (CalculationGroupRefusals). Empty for a project every run can start on.
    std::vector<std::string> CalculationRefusals() const;
    void Close();

    // The group of that key, wherever it stands in the file: the number of its elements.
    // CErr 219 for an empty key; a group the file does not hold: msg8469d and
    // CErrProjectFileEnds 221.
    int32_t BeginGroup(const std::string& key);
    // Steps to the next element: false when all counted elements were stepped to.
    bool NextElement();

    void VisitInt(const std::string& key, int32_t& value) override;
    void VisitReal(const std::string& key, double& value) override;
    void VisitRealOrBlank(const std::string& key, double& value, bool& blank) override;
    void VisitBool(const std::string& key, bool& value) override;
    void VisitString(const std::string& key, std::string& value) override;
    void VisitStringOrInt(const std::string& key, const std::string& key2, std::string& text,
                          int32_t& number, bool& isText) override;
    void VisitWord(const std::string& key, std::string& word) override;
    void VisitWords2(const std::string& key, std::string& w1, std::string& w2) override;
    void VisitWords3(const std::string& key, std::string& w1, std::string& w2, std::string& w3) override;
    void VisitV2(const std::string& key, CV2& value) override;
    void VisitV3(const std::string& key, CV3& value) override;
    void VisitV4(const std::string& key, CV4& value) override;
    void VisitV2b(const std::string& key, CV2b& value) override;
    void VisitIntVec(const std::string& key, std::vector<int32_t>& values) override;
    void VisitRealVec(const std::string& key, std::vector<double>& values) override;
    void VisitStringVec(const std::string& key, std::vector<std::string>& values) override;
    void VisitV2Vec(const std::string& key, AV2& values) override;
    void VisitV3Vec(const std::string& key, AV3& values) override;
    void VisitV4Vec(const std::string& key, AV4& values) override;
    void VisitV2bVec(const std::string& key, std::vector<CV2b>& values) override;
    void VisitOctBands(const std::string& key, CGVec9& bands) override;
    void VisitThirdOctBands(const std::string& key, CGVec27& bands) override;
    void VisitReal8(const std::string& key, std::array<double, 8>& values) override;
    void VisitReal26(const std::string& key, std::array<double, 26>& values) override;
    void VisitTenthsVec(const std::string& key, std::vector<double>& values) override;
    void MarkComment() override;

    // What the front end's fields did not take, as the file holds it, for the save to write
    // back: the lines of the current element that no field read (fields of other programs and
    // versions, "#" and "//" lines), each with the key of the field read before it, and what
    // stands commented out between it and the next element.
    RKeptElementLines KeptElementLines() const;
    // The lines before the start line that the user wrote there: every one but blank lines
    // and the header lines the front end writes itself (msg8466, msg8467, the line that
    // begins with msg8468, in any of its languages; the first of each), which a save renews.
    std::vector<std::string> KeptHeaderLines() const;
    // The lines between the current group's count line and its first element.
    std::vector<std::string> KeptGroupHeadLines() const;
    // The lines between the start line and the first group.
    std::vector<std::string> KeptProjectHeadLines() const;
    // Every group no BeginGroup asked for (a group of another program or version, one the
    // user wrote by hand, also under the key of a page the front end fills from other files),
    // as written, each after two empty lines, with the key of the group read before it in the
    // file ("" for one before every group read): a save writes it back at its place.
    std::vector<RKeptGroup> KeptOtherGroups() const;

private:
    // The line of the field in the current element: its field line, or for a comment text
    // (MarkComment) also a "#" line carrying the key; null when the element has none.
    const RProjectLine* FindLine(const std::string& key, bool comment, const RProjectField** field = nullptr);
    // The value of the field line of `key`; a missing line is reported with `code`.
    std::string ReadValue(const std::string& key, int32_t code);
    // The index of the field line of `key`; a missing line is reported with `code`.
    std::size_t ReadLine(const std::string& key, int32_t code);
    std::size_t IndexOf(const RProjectLine& line) const;
    // Value `index` of line `line` by the one number rule of every reader: a number, NaN for
    // a number not given (empty or "NaN"); one that is none refuses the project with the
    // reading's words, naming the line.
    double NumberAt(std::size_t line, std::size_t index);
    int32_t WholeAt(std::size_t line, std::size_t index);
    [[noreturn]] void ReportNotANumber(std::size_t line, std::size_t index);
    // The line where the group after `group` begins (the end of the lines for the last).
    std::size_t GroupEnd(const RProjectGroup& group) const;
    [[noreturn]] void ReportMissingKey(const std::string& key, int32_t code);
    [[noreturn]] void ReportFileEnds(const std::string& expected, int32_t code, const char* sourceFile, int line);
    // The lines after `index` hold nothing but blank and "//" lines.
    bool EndsFile(std::size_t index) const;
    // The field of `key` with its points; CErr `code` without a box when its count is no
    // number of points or differs from the point lines (the file's end reported).
    const RProjectField& PointField(const std::string& key, int32_t code, int32_t& count);
    int32_t ReadCount(const std::string& key, int32_t code);
    std::vector<std::string> ReadWords(const std::string& key, std::size_t count);
    template <typename Point>
    void ReadPoints(const std::string& key, std::vector<Point>& values, int32_t code, int fields);
    template <std::size_t N>
    void ReadBands(const std::string& key, CGVecN<N>& bands, int32_t code);
    template <std::size_t N>
    void ReadFixed(const std::string& key, std::array<double, N>& values);
    // The values after the count of a line that holds a count and its values.
    std::size_t CountedLine(const std::string& key, int32_t code, int32_t& count);

    CProjectText mText;
    bool mOpen = false;
    std::string mPath;
    const RProjectGroup* mGroup = nullptr;
    const RProjectElement* mElement = nullptr;
    int32_t mCount = 0;
    int32_t mIndex = -1;
    std::string mGroupKey;
    // The "Name" of the element being read, for the refusal of a file that ends in it.
    std::string mElementName;
    // The line after the field read last: the line a missing field's box shows.
    std::size_t mNext = 0;
    bool mComment = false;
    // The lines a field took (field lines with their points, comment lines).
    std::vector<bool> mTaken;
    // The key the front end asked for, at each field or comment line it took.
    std::vector<std::string> mTakenKey;
    std::vector<const RProjectGroup*> mGroupsRead;
};
