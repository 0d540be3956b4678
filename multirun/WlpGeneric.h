// A tagged file (project ".wlp", noise-map grid ".wlm") held without knowing any group or
// field in advance: groups, elements, field values, one table per element and any number
// of further named tables (the further layers of a grid). The multi-run driver rewrites
// projects into task sub-projects and joins the layers of the tasks' grids with it.
// Values are kept as read (Windows-1252), never interpreted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/aku1.h"

class CGetLine;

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
    };
    using Agroup = std::vector<Cgroup>;

    CWlpGeneric() = default;

    // No groups, current indices -1; the opening, closing and stop texts stay.
    void Clear();
    // A line whose first field begins with `text` ends the reading (it and all after it
    // are not read); empty: read to the end.
    void SetStopPrefix(const std::string& text) { mStopText = text; }

    // Reads the tagged file into the model, adding to what it holds. False when the file
    // does not exist, has no start line or breaks the layout (a group line without its
    // count line, a field or row without a group or element); the model then holds what
    // was read up to the fault. A group whose count line, as written, ReadWlpCountLine
    // refuses fails the read, and Fault names that line; so does a group whose count
    // differs from its elements (a group line where a counted element belongs, or an
    // element of the group after the counted ones), and so does a file whose groups break
    // the rule of formats/WlpGroupLayout.h that every reader of a project applies (Fault:
    // its text). A file that ends where counted elements belong fails without a Fault, as a
    // file cut short. A commented-out element or group with its commented-out lines is
    // left out, as the kernel's reader leaves it out.
    bool ReadFile(const std::string& fileName);
    // What the last ReadFile failed on, for the message after the file's name: the refused
    // count line with its number (msg4101a), or the count line of a group whose elements
    // it does not count (msg4101b); empty for any other fault.
    const std::string& Fault() const { return mFault; }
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
    Cgroup* CurrGroup();
    Relem* CurrElem();
    // ReadFile's reading of the lines, without the rule of the groups' elements.
    bool ReadLines(const std::string& fileName);
    // One step of the reading: the line `c` with the look-ahead `l` (`haveNext` false at
    // the end of the file). Moves `c` on; sets `end` when the file is used up.
    bool ParseTaggedLine(CGetLine& reader, Astr& c, Astr& l, bool& haveNext,
                         int32_t& elementCount, bool& tableMode, bool& end);
    bool ParseFieldOrRow(Astr& c, const Astr& l, bool haveNext, bool& tableMode);
    void RememberCount(const Astr& fields, bool subTable);
    // Fails the read naming the current group's count line (msg4101b): its count differs
    // from the group's elements.
    bool FailCountOfElements();

    Agroup mGroups;
    std::string mStopText;
    std::string mFault;
    int mWriteError = 0;
    // The look-ahead line as written, and the current group's count line with its number.
    std::string mLookAheadLine;
    // The line that becomes the current one after a step, as written.
    std::string mCurrentLine;
    std::string mCountLine;
    int64_t mCountLineNumber = 0;
    int32_t mCurrGroup = -1;
    int32_t mCurrElem = -1;
    int32_t mCurrField = -1;
};
