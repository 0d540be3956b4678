// The calculation programs' reader of one group of a tagged project file (".wlp", ".wlr",
// ".wlm"): one record per element, one value per field of a definition text, plus the
// element's point lines. Lines beginning with "#" do not exist for it (commented out).
// One thread at a time; warnings go to the run log and count as file warnings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "formats/GISinputs.h"

// Reads the group whose group line is "\xA8\xA8\xA8" + the group key (a to z folded).
//
// With the relevant field -1, value j of a record is definition j's whole field line
// without markers: the field's name, TAB, its values ("KOOR\t600000\t200000\t450"); an
// optional field the element lacks holds its name and one TAB. With a relevant field
// k >= 0 it is the line's k-th TAB field (0 is the name). `PointLines` holds the points of
// the record's polyline field, four strings each (blanks dropped, missing ones empty).
class CTriFormInputs : public CInputsGISlookup {
public:
    explicit CTriFormInputs(const std::string& groupKey);
    ~CTriFormInputs() override;

    // Reads the group with the definition text in upper case ("NAME KOOR ZIEL WAFFE").
    // False, with a counted warning, when the file is missing, the group is not found,
    // the count is negative or the file ends inside an element. Throws EInOutError (msg4107)
    // when two elements have the same key (a to z folded), (msg1155) when a required
    // definition is not written in upper case, since it could never match, and
    // (msgIntExpected with the file, the line's number and the line) when the line after
    // the group line is no count line or its count is no whole number (ReadWlpCountLine),
    // and (msgBadErrReading with the file, then msg4101b) when a group line stands where a
    // counted element belongs or an element of the group follows the counted ones; before
    // it reads, the group is held to the rule of WlpGroupLayout.h (msgIntExpected for a
    // count line, else msgBadErrReading, with the file and the fault's text; a byte-order
    // mark before a file that is no UTF-8 refuses every group).
    bool ReadInputs(const std::string& fileName, const std::string& defText) override;
    // Value j of a record := the line's k-th TAB field; -1: the whole line.
    virtual void SetRelevantFieldOfLine(int32_t k);
    // Takes definition j of one element from `line` (and, for a polyline, the point lines
    // after it) and gives in `nextLine` the line after what it consumed. False when the
    // file ends before the element's last definition.
    virtual bool TriGetRecordLine(const std::string& fileName, const std::string& defName,
                                  std::string& nextLine, Rinput& record, int32_t j,
                                  const std::string& line);
    // Called after each element with the line after it; nothing here (readers of repeated
    // raster elements take the repetitions from there).
    virtual void GetRepetition(const std::string& fileName, int32_t index, std::string& nextLine);

    // The count of the group's count line; 0 when the file is missing, and 0 after the
    // end-of-file warning when the group is missing. Throws as ReadInputs for a count line
    // that ReadWlpCountLine refuses.
    int32_t ElementsCount(const std::string& fileName);
    // The next line that is no comment (blank, "//", "#"); at the end of the file the
    // reader is closed, msg4104 with the file name is warned and the result is false.
    bool TriGetLine(const std::string& fileName, std::string& line);
    // Throws EInOutError (msg4107), naming the first earlier record of that key, when
    // record `index` has the key of an earlier record. The keys of the records before it
    // are kept in a table (a to z folded), so a group's check grows with its elements,
    // not with their square.
    void CrashDuplicate(int32_t index) const;

protected:
    // The element's key: the first value after its name (the whole value with a
    // relevant field).
    std::string_view ElementKey(const Rinput& record) const;
    // The line after the group line that is neither blank nor "//", "#" lines included;
    // kept with its number for the messages. False at the end of the file (warned).
    bool CountLineAfterGroup(const std::string& fileName, std::string& line);
    // Throws EInOutError (msgBadErrReading with the file, then msg4101b with the count
    // line's number and the line): the count differs from the elements that follow.
    [[noreturn]] void RefuseCountOfElements(const std::string& fileName) const;
    // True when the line is an element start line of this group.
    bool IsOwnElementStart(std::string_view line) const;
    // The reader stands on the group line: the count line; -1 when the group announces
    // a negative count or the file ends, after the warning.
    int32_t ReadCount(const std::string& fileName);
    // Passes lines up to the group line; false at the end of the file (warned).
    bool FindGroupLine(const std::string& fileName);
    // The next line for a field of an element: at the end of the file the reader is
    // closed and, unless `lastDefinition`, msg4104 is warned and the result is false.
    bool NextFieldLine(const std::string& fileName, std::string& line, bool lastDefinition);
    // The point lines of a polyline field announced with `count` points, the first being
    // `line`; `line` becomes the line after them.
    bool ReadPoints(const std::string& fileName, const std::string& defName, int32_t count,
                    std::string& line, Rinput& record, bool lastDefinition);
    void WarnEndOfFile(const std::string& fileName);

    std::string mGroupMarker;
    std::unique_ptr<CGetLine> mLineReader;
    int32_t mRelevantField = -1;
    // The group's count line as written and its number in the file.
    std::string mCountLine;
    int64_t mCountLineNumber = 0;
    // The element line of the element being read and its number.
    std::string mElementLine;
    int64_t mElementLineNumber = 0;

private:
    // The folded keys of records 0 .. mKeysTaken - 1 (those with values), each with the
    // first record that has it.
    mutable std::unordered_map<std::string, std::size_t> mKeyOwners;
    mutable std::size_t mKeysTaken = 0;
};
