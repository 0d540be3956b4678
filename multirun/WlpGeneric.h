// A tagged file (project ".wlp", noise-map grid ".wlm") held without knowing any group or
// field in advance: groups, elements, field values, one table per element and any number
// of further named tables (the further layers of a grid). The multi-run driver rewrites
// projects into task sub-projects and joins the layers of the tasks' grids with it.
// Values are kept as read (Windows-1252), never interpreted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/aku1.h"

class CProjectText;
struct RProjectElement;

class CWlpGeneric {
public:
    using Astr = Astring;
    using AAstr = std::vector<Astr>;
    using AAAstr = std::vector<AAstr>;

    // One element: one value list per field of its group (index-aligned with the group's
    // field names), its own table and its further named tables.
    struct Relem {
        AAstr FieldValues;
        AAstr Rows;
        Astr SubNames;
        AAAstr SubRows;
        // The counts announced on the table lines as read ("" when none was read), so
        // that a reader can tell a complete table from a cut one.
        std::string RowsCount;
        Astr SubCounts; // parallel to SubNames
    };
    using Aelem = std::vector<Relem>;

    struct Cgroup {
        bool Written = false;
        std::string Name;
        std::string NameText;
        Astr FieldNames;
        Astr FieldTexts;
        std::string TableField;
        std::string Further;
        Aelem Elements;
        // The index of each field name, by its key with a to z folded: an element of many
        // field lines is read in time linear in its lines. Rebuilt when FieldNames was
        // changed beside it.
        std::unordered_map<std::string, int32_t> FieldIndexOf;
        std::size_t FieldsIndexed = 0; // the names FieldIndexOf was made of
    };
    using Agroup = std::vector<Cgroup>;

    CWlpGeneric() = default;

    // No groups, current indices -1; the opening and closing texts stay.
    void Clear();
    // Reads the tagged file into the model, adding to what it holds, from the one reading of
    // a project text (formats/ProjectText.h): a grid (".wlm") up to the inputs its run
    // appends. False when the file does not exist, has no start line or no group, or breaks
    // the reading's rule (Fault: its text, naming the line; the model then holds the
    // elements read before the fault). A commented-out element is none, as for every reader.
    bool ReadFile(const std::string& fileName);
    // The same for the bytes of a file named `fileName` that the caller read itself (through
    // a descriptor it holds); OpenError() is 0.
    bool ReadBytes(std::string_view bytes, const std::string& fileName);
    // What the last ReadFile failed on, for the message after the file's name; empty when
    // the text follows the rule.
    const std::string& Fault() const { return mFault; }
    // Why the last ReadFile could not read its file at all (the error number of the open or
    // read: a pipe, another user's link, a file that is not there); 0 when it was read.
    int OpenError() const { return mOpenError; }
    // Writes the flagged groups after the opening text and before the closing text, lines
    // ended by CR LF, through a temporary file renamed over `fileName`. False when it
    // cannot be written; an existing file then stays as it was, and WriteError holds the
    // cause.
    bool WriteFile(const std::string& fileName);
    // The system's error number of the last WriteFile that failed (ENOSPC on a full disk);
    // 0 after one that succeeded.
    int WriteError() const { return mWriteError; }
    // Appends to `model`'s current element, as further tables, the element at the same
    // group and element position of `other`: its own table under the first value of its
    // group's last field, then each of its further tables. False when `model` has no
    // current group or element, its group has no table field, or `other` has no such
    // element.
    static bool AppendElementRows(CWlpGeneric& model, const Agroup& other);
    // The work of finding fields by name since the program started: every field name
    // compared with a key and every entry made in a group's index. Reading an element of n
    // field lines adds about 3 n.
    static int64_t FieldLookupWork();

    // ---- The model operations of the reader, on the current group and element ----

    // The group of that name (a to z folded) or a new one becomes current, flagged written.
    void AddGroup(const std::string& name, const std::string& nameText);
    // The field of that name (a to z folded) or a new one becomes current, with the text.
    void AddField(const std::string& name, const std::string& fieldText);
    void SetTableField(const std::string& name);
    // Appends an element with one empty value per known field; false without a group.
    bool AddElement();
    // The values of the field named by fields[0] := fields[1..]; false without a current
    // element or when fields[0] names no field of the group.
    bool SetFieldValues(const Astr& fields);
    // fields[1..] as a row of the element's table; false without a current element or
    // without a table field.
    bool AddRow(const Astr& fields);
    bool AddSubName(const std::string& name);
    void SizeSubTables();
    // fields[1..] as a row of the element's last further table; false without a current
    // element, a table field or a further table.
    bool AddSubRow(const Astr& fields);

    // Index of the group whose name equals `name` (a to z folded); -1 when none.
    static int32_t GroupIndex(const std::string& name, const Agroup& groups);
    static Aelem CopyElements(const Aelem& elements);
    // Copies of the elements from `start` on, at most `count`, fewer at the end of the list.
    static Aelem CopyElementRange(const Aelem& elements, int32_t start, int32_t count);

    Agroup& Groups() { return mGroups; }
    const Agroup& Groups() const { return mGroups; }
    int32_t CurrentGroup() const { return mCurrGroup; }
    int32_t CurrentElement() const { return mCurrElem; }

    std::string mOpeningText;
    std::string mClosingText;

private:
    // The model from one reading of a text (ReadFile, ReadBytes).
    bool ReadText(const CProjectText& text);
    Cgroup* CurrGroup();
    Relem* CurrElem();
    // The lines of one element of the reading into a new element of the current group.
    bool ReadElement(const CProjectText& text, const RProjectElement& element);
    void RememberCount(const Astr& fields, bool subTable);

    Agroup mGroups;
    std::string mFault;
    int mOpenError = 0;
    int mWriteError = 0;
    int32_t mCurrGroup = -1;
    int32_t mCurrElem = -1;
    int32_t mCurrField = -1;
};
