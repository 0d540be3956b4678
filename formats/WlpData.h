// The tagged project layout (projects ".wlp", receiver results ".wlr", noise-map grids
// ".wlm"): line helpers shared by every reader of the layout, a writer of its lines, and
// the schema-free project model with its generic reader and writer. Text is Windows-1252;
// keys compare with only the letters a to z folded ("Geb\xE4ude" equals "GEB\xE4UDE").
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/GetLine.h"
#include "foundation/TextFile.h"
#include "foundation/aku1.h"
#include "foundation/procs.h"
#include "formats/ProjectText.h"
#include "formats/ShapeFile.h"
#include "platform/TempFiles.h"

// ---------------------------------------------------------------------------------------
// Keys and lines common to the tagged layout and the attribute-table layout.

// Keys fold and lines trim by the library's text rules (UpperCase, SameKey, TrimmedView).

// The line is the word "END" of the attribute-table layout (trimmed, a to z in any case).
bool IsTableEnd(std::string_view line);
// An input file of that name exists (looked up as every input file: exact name first,
// else ignoring the case of ASCII letters): anything but a folder stands there; whether it
// is a file the user may read is for the reader's open to say.
bool InputFileExists(const std::string& fileName);

// Index of the first name equal to `key` (a to z folded); -1 when none.
int32_t FieldIndex(std::string_view key, const Astring& names);
// The keys compared or indexed, since the program started, to find fields by their keys (a
// count of work, for the tests: a look-up that went through a group's keys one by one counts
// every key it passed, one through the index of the group's keys counts one).
int64_t FieldSearchWork();
// The same for the names of column definitions.
int32_t FieldIndex(std::string_view key, const AFieldDef& defs);
// A braced list of names goes to the names form (a list of two texts would otherwise also
// read as a range of column definitions).
inline int32_t FieldIndex(std::string_view key, std::initializer_list<std::string> names)
{
    return FieldIndex(key, Astring(names));
}
// map[j] := index of the first name equal to the name of defs[j] (a to z folded), -1 when
// none (every definition is mapped: an unmatched column is written empty). Result: the
// index of the first definition without a name, -1 when all have one.
int32_t MakeWriteMapping(std::vector<int32_t>& map, const AFieldDef& defs, const Astring& names);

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
// The same, with the line as written (before ShiftCommentSign) in `line`: what a count line
// is judged on.
bool ReadNextFieldsLine(CGetLine& reader, Astring& fields, std::string& line);

// A line of the one reading (ProjectText.h) split as the generic reader splits it: at every
// TAB, blanks kept, the last field trimmed; a "#" line gets ShiftCommentSign on its first
// field.
Astring WlpLineFields(const RProjectLine& line);

// A project text refused by the one reading, in the calculation programs' words: the file,
// then the fault's line and cause.
std::string ProjectRefusal(const std::string& fileName, const RWlpLayoutFault& fault);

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
    // The system's error number of the open, write, close or rename that failed (0 when
    // none did, or when the failure had none): the cause a failure text names.
    int Error() const { return mError; }

private:
    TextFile mFile;
    std::string mTarget;
    // The temporary, kept with the folder it was made in until Commit puts it in place there.
    platform::CKeptTemporary mTemp;
    bool mFailed = false;
    int mError = 0;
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

// Where each key of a group's field keys stands (the first of equal keys, a to z folded), so
// that finding a field costs the same however many fields the group has: an element of tens
// of thousands of field lines is read and exported in time that grows with its lines, not
// with their square. CWlpData keeps it in step with its groups' FieldKeys: keys appended
// since the last look-up are taken in by the next changing one, and keys set anew (a table's
// header, the state file) start it anew.
class CFieldKeyIndex {
public:
    // Brings the index in step with `keys`, then gives the index of `key` among them; -1
    // when none.
    int32_t Find(std::string_view key, const Astring& keys);
    // The same without changing the index: an index not in step with `keys` is not asked,
    // the keys are then looked through one by one.
    int32_t Find(std::string_view key, const Astring& keys) const;
    // Forgets every key: the next Find indexes the keys anew.
    void Reset();

private:
    // Whether the index covers exactly `keys` as far as can be told without looking through
    // them: as many keys, and a key found stands where the index says.
    bool InStep(const Astring& keys) const { return mCovered == keys.size(); }
    // The index of `key` by the index: -1 when it holds no such key, -2 when the key it holds
    // stands elsewhere among `keys` (they were set anew: the index is not in step).
    int32_t Lookup(std::string_view key, const Astring& keys) const;

    std::unordered_map<std::string, int32_t> mFirst; // folded key -> its first index
    std::size_t mCovered = 0;                        // keys taken in, from the first on
};

// One group: its keys and elements. `DoWrite`: the writer writes the group.
struct Cgroup {
    bool DoWrite = false;
    std::string GroupKey;
    std::string GroupAltKey;
    Astring FieldKeys;
    Astring FieldAltKeys; // index-aligned with FieldKeys
    std::string PolyKey;  // empty: the group has no polyline
    int32_t SHPtype = 0;  // shape type of the group's shapefile
    std::string GroupFile; // file name of the group's table or shapefile
    AFieldDef FieldDefs;   // dBASE column definitions
    std::vector<Relem> ElemArr;
    // Where each of FieldKeys stands; CWlpData's operations keep it in step.
    CFieldKeyIndex KeyIndex;
};

// Index of the first group of that key (a to z folded); -1 when none.
int32_t GroupIndex(std::string_view key, const std::vector<Cgroup>& groups);

// A table read from GIS that declared UTF-8 and held texts with characters Windows-1252
// lacks: its file name (without folder) and the number of such texts.
struct RReplacedTexts {
    std::string File;
    int32_t Count = 0;
};

// A whole tagged file as text: groups of elements, each element with a value list per
// field and an optional polyline. Operations work on the current group, element and
// field (-1 when none) and report failure by their result.
class CWlpData {
public:
    CWlpData() = default;

    // Removes every group (and the notes of replaced texts); current group, element and
    // field -1. The header stays.
    void ClearAll();
    // Empties the value lists and polylines of every element; the elements stay.
    void ClearAllContent();
    // Empties the polyline of every element.
    void ClearAllPoly();
    // The same except in the groups of index keep1 and keep2.
    void ClearMostPoly(int32_t keep1, int32_t keep2);

    const std::vector<Cgroup>& Groups() const { return mGroups; }
    // The group of that index for changes the operations do not offer; null outside the
    // list.
    Cgroup* GroupAt(int32_t index);
    const Cgroup* GroupAt(int32_t index) const;
    // The text written before the start line; never read from a file.
    const std::string& Header() const { return mHeader; }
    void SetHeader(std::string header) { mHeader = std::move(header); }

    // Selects the group of that key or appends a new one; sets its alt key and its write
    // flag; it becomes current (current element and field stay as they were).
    void CreateGroup(std::string_view key, std::string_view altKey);
    // CreateGroup, then the group's shape type.
    void CreateGroupPlus(std::string_view key, std::string_view altKey, int32_t shpType);
    // The current group's file name (nothing without a current group).
    void SetGroupFile(std::string_view name);
    // Current group := the group of that key (-1 when none); a group found gets the alt key.
    void UpdateGroup(std::string_view key, std::string_view altKey);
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
    // When the key is a field of the current group: it becomes current, with the alt key.
    void UpdateField(std::string_view key, std::string_view altKey);
    // The column definition of the current field (named as its key, appended when absent):
    // width digits + decimals + 2; decimals < 0: string, 0: integer, > 0: double with that
    // many decimals. Nothing without a current group and field.
    void ChangeFieldDef(int32_t digits, int32_t decimals);
    // With a current group: CreateField, then ChangeFieldDef.
    void CreateFieldPlus(std::string_view key, std::string_view altKey, int32_t digits,
                         int32_t decimals);
    // When the key is a field of the current group: UpdateField, then ChangeFieldDef.
    void UpdateFieldPlus(std::string_view key, std::string_view altKey, int32_t digits,
                         int32_t decimals);

    // Appends an element with one empty value per field key; it becomes current. False
    // without a current group.
    bool AddEmptyElement();
    // With a current group and one value per field key: appends an element whose list i
    // holds values[i]; it becomes current. False otherwise.
    bool AddElement(const Astring& values);
    // The same with one whole list per field key.
    bool AddElement(const std::vector<Astring>& lists);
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
    // the layout; the model then holds what was read before the fault. A file whose
    // groups break the rule of WlpGroupLayout.h that every reader of a project applies is
    // not read at all (LayoutFault names the line); a commented-out element or group with
    // its commented-out lines is left out, as the kernel's reader leaves it out.
    //
    // Keys and values are those of the one reading (ProjectText.h): keys without markers and
    // blanks, each value by ProjectValueText (markers removed, trimmed at both ends).
    bool ReadWlpProject(const std::string& fileName);
    // Which fields a reader takes as numbers (group and field key as the reading gives them).
    using FNumberFields = std::function<bool(std::string_view groupKey, std::string_view fieldKey)>;
    // The same, reading the values of the fields `numbers` names, and of every point line, by
    // the one number rule: a number is held with "." as its decimal point, a value not given
    // (empty or NaN) as the empty text, and a value that is no number refuses the file (Fault
    // names its line), so that no writer of these values takes a text for a 0.
    bool ReadWlpProject(const std::string& fileName, const FNumberFields& numbers);
    // The same from a reading the caller made and judged (a text without fault, with its
    // start line): its groups and elements into the model.
    bool ReadWlpText(const CProjectText& text, const FNumberFields& numbers);
    // The text of the rule's fault the last ReadWlpProject refused (the line's number and
    // the line, as the calculation programs name it); empty for any other failure.
    const std::string& LayoutFault() const { return mLayoutFault; }
    // That fault itself; none for any other failure.
    const std::optional<RWlpLayoutFault>& Fault() const { return mFault; }
    // The system's error number with which the last ReadWlpProject could not open or read its
    // file (ENOENT for none, ESPIPE for a pipe, platform::kForeignLinkError for another user's
    // link on its way); 0 when the file was read.
    int ReadError() const { return mReadError; }
    // Writes every group whose write flag is set. False when the file cannot be written;
    // an existing file then stays as it was.
    bool WriteWlpProject(const std::string& fileName) const;

    // Group text tables (the attribute-table layout).
    // Writes the current group: the field keys, per element its record line (the first
    // value of each list) and point lines ("NEXT" for a point of no values or only "0"),
    // "END", a final empty line. A group not to be written gives true and writes nothing.
    // False without a current group or when the file cannot be written (an existing file
    // then stays as it was).
    bool WriteGroupText(const std::string& fileName) const;
    // Reads a table into the current group: its header becomes the field keys (the former
    // ones are kept for ReSortAltKeysAfterReading), its records become exactly the group's
    // elements. False without a current group, for a missing file or one without a line.
    bool ReadGroupText(const std::string& fileName);
    // After ReadGroupText: the alt keys follow their field keys into the new order ("-" for
    // a new key); nothing when the alt keys do not match the former keys in number.
    void ReSortAltKeysAfterReading();
    const Astring& SavedFieldKeys() const { return mSavedFieldKeys; }

    // GIS projects: one dBASE table per group (and a shapefile of the same name), named by
    // the master table's columns.
    // Every group's file := key + ".dbf"; group 0 gets an empty element when it has none,
    // and its element 0 names the file of group k + 1 in its field k.
    void GeneratePaths();
    // ReadSHPprojectMaster, then ReadSHPprojectGroups of the master's folder.
    bool ReadSHPproject(const std::string& fileName);
    // Reads the master table into group 0 ("Master"); each column names a group, whose file
    // is the first record's value in that column. False when the table cannot be read, has
    // no record, or names a group that is no plain file name ("/", "\", ".", "..").
    bool ReadSHPprojectMaster(const std::string& fileName);
    // ReadSHPsingleGroup(folder + key + ".dbf") for every group after the first; all are
    // read; true when all succeeded.
    bool ReadSHPprojectGroups(const std::string& folder);
    // A missing table gives true (the group stays empty); else ReadDBFgroup and, when the
    // group then holds elements, ReadSHPgroup.
    bool ReadSHPsingleGroup(const std::string& fileName, int32_t index);
    // After a ReadSHPsingleGroup that failed because its table, shapefile or index could not
    // be opened: which and why; error 0 for any other outcome.
    const RShapeOpenFailure& GroupOpenFailure() const { return mGroupOpenFailure; }
    // After a ReadSHPsingleGroup that failed for what its files hold: why, naming the file
    // (a number cell that holds no number with its record and field, a shapefile whose shapes
    // differ in number from its table's records); empty for any other outcome.
    const std::string& GroupRefusal() const { return mGroupRefusal; }
    // The records of the group's table that became its elements, in order (0 for the first
    // record of the file; records flagged deleted left out); empty for a group not read from
    // a table.
    std::vector<int32_t> RecordNumbers(int32_t index) const
    {
        return index >= 0 && static_cast<std::size_t>(index) < mRecordNumbers.size()
                   ? mRecordNumbers[static_cast<std::size_t>(index)].Kept
                   : std::vector<int32_t>();
    }
    // The records of the group's table file, those flagged deleted included; 0 for a group not
    // read from a table.
    int32_t FileRecords(int32_t index) const
    {
        return index >= 0 && static_cast<std::size_t>(index) < mRecordNumbers.size()
                   ? mRecordNumbers[static_cast<std::size_t>(index)].FileRecords
                   : 0;
    }
    // The table's columns become the group's definitions and field keys, each record an
    // element (each value in the field of its column's name). False when the table cannot
    // be read. A table that declares UTF-8 and held texts Windows-1252 cannot hold adds a
    // note to ReplacedTexts.
    bool ReadDBFgroup(int32_t index, const std::string& fileName);
    // The tables read since ClearAll whose texts lost characters, in reading order.
    const std::vector<RReplacedTexts>& ReplacedTexts() const { return mReplacedTexts; }
    // The shapes of the shapefile of the same name (missing: true): one polyline per element
    // (counts must agree, the type must have vertices), polyline key "Koor", points of
    // DimensionsCount values as "%g".
    bool ReadSHPgroup(int32_t index, const std::string& fileName);
    // Writes every group as a table (and shapefile) into the folder of `fileName`; first
    // generates the master's columns and every group's definitions when the master has
    // none. False when a group could not be written; the other groups are written all the
    // same, and `unwritten`, when given, receives each file that could not be (folder and
    // name: the table, or the shapefile when only its shapes failed).
    bool WriteSHPproject(const std::string& fileName, std::vector<std::string>* unwritten = nullptr);
    // Writes one group's table (and its shapes when an element has points) as folder +
    // GroupFile. A group not to be written gives true; a file name that is no plain name
    // of the folder is refused (false).
    bool WriteSHPgroup(const std::string& folder, int32_t index) const;

    // The state file: every group with all its fields as label TAB value lines, written
    // beside the target and renamed over it (false when anything failed, the old file
    // kept). RestoreWlp empties the model first; false (empty model) when the file cannot
    // be opened; throws EConvertError for a number that is no integer, a flag that is no
    // boolean, and a count beyond what the rest of the file can hold (a cut file).
    bool SaveWlp(const std::string& fileName) const;
    bool RestoreWlp(const std::string& fileName);

private:
    // WriteSHPgroup that also gives the file that could not be written.
    bool WriteSHPgroupFile(const std::string& folder, int32_t index, std::string& failedFile) const;
    Cgroup* CurrGroup();
    const Cgroup* CurrGroup() const;
    Relem* CurrElem();
    const Relem* CurrElem() const;
    // The groups and elements of the one reading of a tagged file into the model.
    bool ReadBody(const CProjectText& text, const FNumberFields& numbers);
    // The values of line `index` (after its key, or a point line's empty first field), each
    // by the one reading; read as numbers when `asNumbers`. False (mFault set) for a value
    // that is no number.
    bool LineValues(const CProjectText& text, std::size_t index, bool asNumbers, Astring& values);
    void WriteGroup(CWlpWriter& writer, const Cgroup& group) const;

    std::vector<Cgroup> mGroups;
    std::string mHeader;
    Astring mSavedFieldKeys;
    std::vector<RReplacedTexts> mReplacedTexts;
    RShapeOpenFailure mGroupOpenFailure;
    std::string mGroupRefusal;
    // Per group read from a table: the records kept and the records of the file.
    struct RRecordNumbers {
        std::vector<int32_t> Kept;
        int32_t FileRecords = 0;
        bool Read = false;
    };
    std::vector<RRecordNumbers> mRecordNumbers;
    int32_t mCurrGroup = -1;
    int32_t mCurrElem = -1;
    int32_t mCurrField = -1;
    std::string mLayoutFault;
    std::optional<RWlpLayoutFault> mFault;
    int mReadError = 0;
};
