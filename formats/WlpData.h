// The tagged project layout (projects ".wlp", receiver results ".wlr", noise-map grids
// ".wlm"): line helpers shared by every reader of the layout, a writer of its lines, and
// the schema-free project model with its generic reader and writer. Text is Windows-1252;
// keys compare with only the letters a to z folded ("Geb\xE4ude" equals "GEB\xE4UDE").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/GetLine.h"
#include "foundation/TextFile.h"
#include "foundation/aku1.h"
#include "foundation/procs.h"

// ---------------------------------------------------------------------------------------
// Keys and lines common to the tagged layout and the attribute-table layout.

// Keys fold and lines trim by the library's text rules (UpperCase, SameKey, TrimmedView).

// The line is the word "END" of the attribute-table layout (trimmed, a to z in any case).
bool IsTableEnd(std::string_view line);
// An input file of that name exists (looked up as every input file: exact name first,
// else ignoring the case of ASCII letters).
bool InputFileExists(const std::string& fileName);

// Index of the first name equal to `key` (a to z folded); -1 when none.
int32_t FieldIndex(std::string_view key, const Astring& names);

// ---------------------------------------------------------------------------------------
// Reading the tagged layout.

// The first field of a line that began with "#", rearranged so that the commented-out
// line reads as a tag whose key begins with "#": the "#" takes the place of the last
// character of the leading run of "#" and markers, and a marker takes the place of the
// "#". "#\xA8KOOR\xA8" gives "\xA8#KOOR\xA8", "#\xA8\xA8\xA8Quelle" gives
// "\xA8\xA8\xA8#Quelle", "#remark" gives "\xA8remark". A field made only of "#" and
// markers, and a field that does not begin with "#", are returned unchanged.
std::string ShiftCommentSign(std::string_view firstField);

// The text without the marker character.
std::string StripMarkers(std::string_view text);
// StripMarkers of every text.
Astring StripMarkersAll(const Astring& texts);

// The next line that is neither blank nor begins with "//", split at every TAB (blanks
// kept, the last field trimmed); a line that begins with "#" gets ShiftCommentSign on its
// first field. False at the end of the file, `fields` then empty.
bool ReadNextFieldsLine(CGetLine& reader, Astring& fields);

// Opens the file and passes its header: the reader stands on the line after the first
// line whose first blank-separated word is "\xA8Start\xA8" (compared exactly). Null when
// the file does not exist or has no start line. Throws EInOutError when the file exists
// but cannot be read.
std::unique_ptr<CGetLine> OpenWlpBody(const std::string& fileName);

// A count field: a decimal integer, optionally signed, blanks around it allowed. False
// (value 0) for anything else, also for a value beyond 32 bits.
bool ParseWlpCount(std::string_view text, int32_t& value);

// ---------------------------------------------------------------------------------------
// Writing the tagged layout.

// Writes a tagged file line by line, each line ended by CR LF. The lines go to a
// temporary file beside the target, which Commit renames over the target, so a failed
// write never leaves half a project behind and an existing file stays until the new one
// is complete. Field values and keys must not hold TAB, CR or LF (they would split the
// line): each of them is written as a blank.
class CWlpWriter {
public:
    CWlpWriter() = default;
    // Removes the temporary file when Commit was not reached.
    ~CWlpWriter();
    CWlpWriter(const CWlpWriter&) = delete;
    CWlpWriter& operator=(const CWlpWriter&) = delete;

    // Creates the temporary file beside `target`; false when it cannot be created.
    bool Open(const std::string& target);

    // The header text (its line breaks written as CR LF), an empty line, the start line
    // and two empty lines.
    void WriteStart(std::string_view header);
    // The group line and the count line.
    void WriteGroupStart(std::string_view groupKey, int64_t count);
    // An empty line and the element start line.
    void WriteElementStart(std::string_view groupKey);
    // The field tag ("\xA8" key "\xA8", for a key that begins with "#" "#\xA8" key
    // without "#" "\xA8"), then TAB and value for every value.
    void WriteField(std::string_view key, const Astring& values);
    // "\xA8" key "\xA8", TAB, the count: the line that announces point lines.
    void WriteCountedTag(std::string_view key, int64_t count);
    // One point line: TAB and value for every value.
    void WritePoint(const Astring& values);
    // Any line as it stands.
    void WriteLine(std::string_view line);

    // Closes the temporary file and renames it over the target; false when anything
    // failed, the target then unchanged.
    bool Commit();

private:
    TextFile mFile;
    std::string mTarget;
    std::string mTemp;
    bool mFailed = false;
};

// A value or key as the writer puts it: TAB, CR and LF replaced by blanks.
std::string CleanWlpText(std::string_view text);

// The tag that begins a field line of `key` (see CWlpWriter::WriteField).
std::string WlpFieldTag(std::string_view key);

// The generic writer's rule for unset coordinates: true when the list holds two or more
// values and its first or second value is a number equal to 0. Only values that read as
// numbers (a decimal comma allowed) count: a text such as "Nord" is no zero.
bool IsUnsetList(const Astring& values);

// ---------------------------------------------------------------------------------------
// The schema-free project model.

// One element: one value list per field key of its group (index-aligned with the keys),
// and its polyline, one value list per point.
struct Relem {
    std::vector<Astring> Content;
    std::vector<Astring> PolyLine;
};

// One group: its keys and elements. `DoWrite`: the writer writes the group.
struct Cgroup {
    bool DoWrite = false;
    std::string GroupKey;
    std::string GroupAltKey;
    Astring FieldKeys;
    Astring FieldAltKeys; // index-aligned with FieldKeys
    std::string PolyKey;  // empty: the group has no polyline
    std::vector<Relem> ElemArr;
};

// Index of the first group of that key (a to z folded); -1 when none.
int32_t GroupIndex(std::string_view key, const std::vector<Cgroup>& groups);

// A whole tagged file as text: groups of elements, each element with a value list per
// field and an optional polyline. Operations work on the current group, element and
// field (-1 when none) and report failure by their result.
class CWlpData {
public:
    CWlpData() = default;

    // Removes every group; current group, element and field -1. The header stays.
    void ClearAll();

    const std::vector<Cgroup>& Groups() const { return mGroups; }
    // The text written before the start line; never read from a file.
    const std::string& Header() const { return mHeader; }
    void SetHeader(std::string header) { mHeader = std::move(header); }

    // Selects the group of that key or appends a new one; sets its alt key and its write
    // flag; it becomes current (current element and field stay as they were).
    void CreateGroup(std::string_view key, std::string_view altKey);
    // Current group := the group of that key; false (current group -1) when none.
    bool SelGroup(std::string_view key);
    // Current group := index; false when outside the list (select another before going on).
    bool SelGroup(int32_t index);
    int32_t GetCurrGroupNdx() const { return mCurrGroup; }
    // Elements of the current group; 0 without a valid current group.
    int32_t GetCurrGroupElementsCount() const;
    // The current group is no longer written.
    void SetGroupNoFileWrite();

    // Appends the key to the current group's field keys when absent; the field becomes
    // current and gets the alt key. Nothing without a current group.
    void CreateField(std::string_view key, std::string_view altKey);
    // The current group's polyline key.
    void CreatePolyField(std::string_view key);

    // Appends an element with one empty value per field key; it becomes current. False
    // without a current group.
    bool AddEmptyElement();
    // The element of that index becomes current; false (nothing changed) when outside.
    bool SelElement(int32_t index);

    // The current element's list for the key; false (values empty) without a current
    // element or such a key. A list the element lacks (it was created before the key was
    // added) reads as one empty value, as a new element holds it.
    bool GetField(std::string_view key, Astring& values) const;
    // As above, the first value (empty for an empty list).
    bool GetField(std::string_view key, std::string& text) const;
    // The key becomes the current field (-1 when not a field of the group) and the
    // current element's list for it becomes the single value text. False without a
    // current element or when the key is not a field.
    bool PutField(std::string_view key, std::string_view text);
    // The same with the key values[0] and the list values[1..].
    bool PutField(const Astring& values);
    // The current element's polyline := points; false without a current element or
    // polyline key.
    bool PutPoly(const std::vector<Astring>& points);
    // Appends values[1..] as one point; false as PutPoly.
    bool AppendToPoly(const Astring& values);

    // Reads a tagged file into the model, adding to what it holds (a group key met again
    // selects that group). False when the file is missing, has no start line or breaks
    // the layout; the model then holds what was read before the fault.
    bool ReadWlpProject(const std::string& fileName);
    // Writes every group whose write flag is set. False when the file cannot be written;
    // an existing file then stays as it was.
    bool WriteWlpProject(const std::string& fileName) const;

private:
    Cgroup* CurrGroup();
    const Cgroup* CurrGroup() const;
    Relem* CurrElem();
    const Relem* CurrElem() const;
    // The body of a tagged file, from the line after the start line.
    bool ReadBody(CGetLine& reader);
    // One line that is not a group line, with the look-ahead `next` (`haveNext` false at
    // the end of the file). False when the line breaks the layout.
    bool ReadBodyLine(const Astring& line, const Astring& next, bool haveNext,
                      int32_t& expected);
    bool ReadFieldLine(const Astring& line, const Astring& next, bool haveNext);
    void WriteGroup(CWlpWriter& writer, const Cgroup& group) const;

    std::vector<Cgroup> mGroups;
    std::string mHeader;
    int32_t mCurrGroup = -1;
    int32_t mCurrElem = -1;
    int32_t mCurrField = -1;
};
