// The one reading of a tagged project text (".wlp"): its lines, each with its number and its
// bytes as written, grouped into groups, elements and field lines. Every program that reads a
// project (the kernel's group reader, the multi-run driver, the reader under the GIS export,
// the front end) takes the file from this reading and keeps only its own meaning of the
// fields; what this reading refuses, all of them refuse, in the same words.
//
// The grammar, after the start line (the first line whose first blank-separated word is
// "\xA8Start\xA8"; the lines before it are free text; a file without it is no project):
// - blank lines (blanks and TABs only) and lines beginning with "//" are passed over;
// - a line beginning with "#" is commented out. One that, without its "#" characters, is an
//   element or group line comments out that element or group: the lines after it up to the
//   next element or group line must be commented out too (or blank);
// - a group line "\xA8\xA8\xA8Key" (its first TAB field, blanks dropped), followed by its count line
//   (ReadWlpCountLine) and exactly that many elements; a group key occurs once;
// - an element line "\xA8\xA8Key" of the group's own key, followed by at least one field line;
// - a field line "\xA8Key\xA8" TAB values; a key occurs once in an element ("#" lines are no
//   field lines here); the key closes with its marker before the first TAB (a TAB inside
//   the key would move every value one field on for one reader and not for another);
// - a field line without a TAB after its key has no value: no writer writes one, and a
//   reader would take the value as empty, or as missing, and go on;
// - point lines (first TAB field empty) directly after a field line whose value is their
//   number, exactly that many; a place ("Koor") of one whole number is a polyline's count,
//   so its points may not be missing (a file cut after that line would be a polyline
//   without points);
// - any other line is no line of a project, and a second start line is refused.
// A line holding a control character (codes 0 to 31 other than TAB) is refused wherever it
// stands after the start line: no reader trims it away, so none takes a line as another
// would. Every writer ends its last line: a file whose last line has no line end was cut,
// and is refused naming that line. A file that begins with the UTF-8 byte-order mark is read
// converted from UTF-8; a line that is no UTF-8 there (or has no Windows-1252 character) is
// refused naming it.
//
// A result file (".wlr", ".wlm") appends the inputs of its run after a line of 60 "-": read as
// a result, the text ends before that line. A project has no such end: there the line is
// free text before the start line and no line of a project after it. A result's own text
// between its groups, its value tables and repeated fields are its writer's: read as a
// result, only the groups' elements are held to the rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class EWlpLayoutFault {
    ByteOrderMark,   // a line not in the UTF-8 a leading byte-order mark announces (msg4101h)
    CountLine,       // the line after a group line is no count line (msg4101a)
    CountOfElements, // the count differs from the group's elements (msg4101b, the count line)
    ForeignElement,  // an element line of another group in the group (msg4101c)
    OutsideElement,  // a field or point line before the group's first element (msg4101d)
    CommentedMarker, // a commented-out element or group line whose lines stay (msg4101e)
    EmptyElement,    // an element line without a field line before the next one (msg4101f)
    ControlByte,     // a line with a control character (msg4101i)
    StrayLine,       // a line that is none of the grammar's (msg4101j)
    DoubledField,    // a field key twice in one element (msg4101k)
    DoubledGroup,    // a group key twice in the file (msg4101l)
    SecondStart,     // a second start line (msg4101m)
    CutLine,         // the last line has no line end (msg4101n)
    PointCount,      // a polyline's point lines differ from its count (msg4101o)
    FileEnds,        // the file ends where a group's count line belongs
    NoValue,         // a field line without a TAB and value after its key (msg4101p)
    NotANumber,      // a value read as a number that is none (msg4101q; Other: its index)
    // The file has no start line: the line named is the first group line (msg4101r), a
    // start line written otherwise (msg4101t: another case; msg4101u: the UTF-8 bytes of a
    // file saved without its byte-order mark), or none when the file holds no group
    // (msg4101s, LineNumber 0). Other tells which (ENoStart).
    NoStart,
    // A field line whose key does not close with its marker before the first TAB
    // ("\xA8Name\t\xA8\t..."): its values would be read one field late (msg4101w).
    OpenKey,
    // A value missing before a given one on a line of numbers (a doubled TAB before them):
    // every reader would take the values one field late (msg4101x; Other: its index).
    MissingValue,
    // A value a run needs that is not given (msg4101y; Other: its index, Field the key),
    // or a place given in part (a target with x and y and no height).
    ValueMissing,
    // A value given after those a field holds (msg4101z; Other: its index, Found: the values
    // the field holds, Field the key, Value the value).
    ExtraValue,
    // A number outside its field's range (msg4101za, for a whole number msg4101zb; Other: its
    // index, Field the key, Value the value as written, Low and High the range).
    OutOfRange,
};

// How a file without its start line is named (RWlpLayoutFault::Other of NoStart).
enum ENoStart : int64_t {
    cNoStartAtAll = 0,     // no start line and no group line
    cNoStartBeforeGroup = 1,
    cStartMiswritten = 2,  // "\xA8START\xA8" and the like
    cStartUtf8 = 3,        // "\xC2\xA8Start\xC2\xA8": UTF-8 without the byte-order mark
};

struct RWlpLayoutFault {
    EWlpLayoutFault Kind = EWlpLayoutFault::FileEnds;
    // The line named: the count line for CountOfElements, else the line at fault.
    int64_t LineNumber = 0;
    std::string Line;     // that line as written
    std::string GroupKey; // the group being read, without markers ("" before the first)
    // A number the message names besides: the line of the first start line, group line or
    // field line (SecondStart, DoubledGroup, DoubledField), the control character
    // (ControlByte), the points announced (PointCount).
    int64_t Other = 0;
    int64_t Found = 0; // the point lines found (PointCount); the values held (ExtraValue)
    // ValueMissing, ExtraValue, OutOfRange: the field's key with its markers, the value as
    // written (trimmed), and the range as the message shows it.
    std::string Field{};
    std::string Value{};
    std::string Low{};
    std::string High{};
    bool Whole = false; // OutOfRange: the value must be a whole number
    // The text that follows "file; " in the calculation programs' refusal.
    std::string Text() const;
};

enum class EProjectLine : uint8_t {
    Header,          // before the start line
    Start,           // the start line
    Blank,           // blank or "//"
    Comment,         // "#", not an element or group line
    CommentedMarker, // "#" before an element or group line
    Group,
    Count,
    Element,
    Field,
    Point,
};

struct RProjectLine {
    int64_t Number = 0;
    std::string Text; // without its line end; converted to Windows-1252 after a UTF-8 mark
    std::string End;  // the line end as written: "\r\n", "\n" or "\r"
    EProjectLine Kind = EProjectLine::Header;
    // Where its TABs stand in Text: the line is split once, however often its values are
    // asked for.
    std::vector<std::size_t> Tabs;
};

struct RProjectField {
    std::size_t Line = 0; // index of the field line in CProjectText::Lines()
    std::string Key;      // without markers, as written
    std::vector<std::size_t> Points; // indexes of its point lines
};

struct RProjectElement {
    std::size_t Line = 0; // index of the element line
    std::size_t End = 0;  // one past its last line (comments and blanks after it included)
    std::vector<RProjectField> Fields;
    // The field of that key (a to z folded); null when the element has none.
    const RProjectField* Find(std::string_view key) const;
};

struct RProjectGroup {
    std::string Key; // without markers, as written
    std::size_t Line = 0;      // the group line
    std::size_t CountLine = 0; // its count line
    int32_t Count = 0;
    std::vector<RProjectElement> Elements; // the elements not commented out
};

// How a project value reads as a number (ReadProjectNumber).
enum class EProjectNumber : uint8_t {
    Number,     // a number by the one rule
    NotGiven,   // empty, or "NaN" (any case): the value is not given
    NotANumber, // anything else: refused by every program, naming its line
};

// The key of a field line as every program takes it: the line's first TAB field with its
// markers and every blank removed ("\xA8Z iel\xA8" is "Ziel"); keys compare with a to z folded
// (SameKey).
std::string ProjectKey(std::string_view line);

// A value as every program takes it: every marker "\xA8" removed, then blanks and TABs
// trimmed at both ends, so that a blank typed after a value's closing marker is no part of
// it. Blanks inside the value stay.
std::string ProjectValueText(std::string_view field);

// The one number rule of a project's values, on ProjectValueText of the field: an optional
// sign, digits with "." or "," as the decimal point (at least one digit), an optional
// exponent, and nothing else: no blank inside ("1 2"), no hexadecimal ("0x10"), no
// thousands separator ("1.000,5"). `value` is 0 unless the verdict is Number.
EProjectNumber ReadProjectNumber(std::string_view field, double& value);

// A cell of a table a program reads (a ground, weather or source table, a cell of a dBASE
// file), an argument or a number typed into a field, by the same rule: the characters of
// codes 0 to 32 around it are no part of it (no marker is taken away: a cell holds none).
// "0,5" is 0.5; "n/a", "2 000", "15x" and "1.000,5" are no number; empty and "NaN" are not
// given, and the caller decides what a value not given means where it may be left out.
EProjectNumber ReadCellNumber(std::string_view cell, double& value);

// A whole number (a count, a type's id, a level of whole metres) in a cell, an argument, a
// field typed or a project's value, by the same rule: an optional sign and decimal digits,
// within the 32-bit range, blanks around as ReadCellNumber. Not given as ReadCellNumber;
// anything else is no number: "2,0", "2.5", "1e3", "0x10", "$10", "99999999999". `value` is
// 0 unless the verdict is Number.
EProjectNumber ReadCellWhole(std::string_view cell, int32_t& value);

// The refusal of a table's cell that is no number, or not given where the run needs it, in
// every program's words: the file, the cell's line and column, and the cell as written
// (trimmed).
std::string TableCellRefusal(const std::string& fileName, int64_t line, std::string_view column, std::string_view cell);

// A number cell of a table whose empty cells are 0 (the neutral value those tables have
// always given one left empty): its value by ReadCellNumber, 0 when not given; EInOutError
// TableCellRefusal for a cell that is no number, never read as 0.
double TableCellNumberOr0(const std::string& fileName, int64_t line, std::string_view column, std::string_view cell);

class CProjectText {
public:
    enum class EKind {
        Project, // a project: read to the end
        Result,  // a result file: read up to the line of 60 "-" before its appended inputs
    };

    // Reads the bytes of a text.
    static CProjectText FromBytes(std::string_view bytes, EKind kind = EKind::Project);
    // Reads a file (a Windows-1252 name, looked up as every input file). A file that does not
    // exist or cannot be read gives an empty reading with Exists() false and OpenError() the
    // system's error number of the failed open or read. The file is read whole every time;
    // bytes equal to those of the last file read give that reading again (a run asks for
    // its project once per group), so a file changed in between is read anew.
    static CProjectText FromFile(const std::string& fileName, EKind kind = EKind::Project);
    // Lets go of the last file kept for the next FromFile: a program calls it once it has
    // read its inputs, so the reading holds no memory to the end.
    static void ForgetLastFile();
    // The kind of a file by its name: Result for ".wlr" and ".wlm", else Project.
    static EKind KindOf(const std::string& fileName);

    bool Exists() const { return mExists; }
    // Why a file could not be read: the error number of its open or read (ENOENT for a file
    // that is not there, ESPIPE for a pipe, platform::kForeignLinkError for another user's
    // link); 0 for a text that was read.
    int OpenError() const { return mOpenError; }
    // The first fault of the text, in the order of its lines; none when it follows the
    // grammar. With a fault, the groups hold what was read before it.
    const std::optional<RWlpLayoutFault>& Fault() const { return mFault; }
    bool HasStart() const { return mStart.has_value(); }

    const std::vector<RProjectLine>& Lines() const { return mLines; }
    const std::vector<RProjectGroup>& Groups() const { return mGroups; }
    // The group of that key (a to z folded); null when the text has none.
    const RProjectGroup* Group(std::string_view key) const;

    const RProjectLine& LineAt(std::size_t index) const { return mLines.at(index); }
    // The values of a field line: its TAB fields after the key, as written.
    std::vector<std::string> Values(const RProjectField& field) const;

    // The values of line `line` (a field line, or a point line after its empty first
    // field) as every program takes them: value `index` (0 the first after the key) by
    // ProjectValueText; empty when the line has fewer values. ValueCount: how many it has.
    std::string Value(std::size_t line, std::size_t index) const;
    std::size_t ValueCount(std::size_t line) const;
    // Value `index` of line `line` by the one number rule (ReadProjectNumber).
    EProjectNumber Number(std::size_t line, std::size_t index, double& value) const;
    // The refusal of value `index` of line `line` that is no number: the line's number, the
    // line as written and which value it is (NotANumber; Text() gives the words).
    RWlpLayoutFault NumberFault(std::size_t line, std::size_t index) const;
    // The lines [from, to) as the file holds them, line ends included.
    std::string Bytes(std::size_t from, std::size_t to) const;
    // The bytes of lines looked through, since the program started, to find where their
    // values lie (a count of work, for the tests: a line split again for each of its values
    // would count its length once per value).
    static int64_t ValueSplitWork();

private:
    void Split(std::string_view bytes);
    void Parse(EKind kind);
    RWlpLayoutFault NoStartFault() const;
    struct RLastFile;
    static RLastFile& LastFile();

    bool mExists = false;
    int mOpenError = 0;
    std::optional<RWlpLayoutFault> mFault;
    std::optional<std::size_t> mStart;
    std::vector<RProjectLine> mLines;
    std::vector<RProjectGroup> mGroups;
};

struct CProjectText::RLastFile {
    std::mutex Mutex;
    std::string Bytes;
    EKind Kind = EKind::Project;
    std::optional<CProjectText> Text;
};

// True for a line commented out ("#" first) that, without its leading "#" characters, is an
// element or group line: it comments out that element or group with its lines.
bool IsCommentedMarkerLine(std::string_view line);
