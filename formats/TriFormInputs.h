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
#include "formats/ProjectText.h"

// Reads the group whose group line is "\xA8\xA8\xA8" + the group key (a to z folded).
//
// With the relevant field -1, value j of a record is definition j's whole field line
// without markers: the field's name, TAB, its values ("KOOR\t600000\t200000\t450"); an
// optional field the element lacks holds its name and one TAB. With a relevant field
// k >= 0 it is the line's k-th TAB field (0 is the name). `PointLines` holds the points of
// the record's polyline field, four values each as every program takes a value (blanks
// around dropped, blanks inside kept, missing ones empty).
class CTriFormInputs : public CInputsGISlookup {
public:
    explicit CTriFormInputs(const std::string& groupKey);
    ~CTriFormInputs() override;

    // Reads the group with the definition text in upper case ("NAME KOOR ZIEL WAFFE").
    // The file is taken from the one reading of a project text (ProjectText.h): any fault
    // of it refuses the file, whichever group is read (EInOutError: msgIntExpected for a
    // count line, else msgBadErrReading, with the file and the fault's text, which names the
    // line). In a project each definition is found by its key within the element; a required
    // one without its field line is refused naming the element's line and the key (msg4101g).
    // A result file (".wlr", ".wlm") is read line by line, its fields in the order of the
    // definitions (its value tables and repeated fields are its own), a count other than
    // its elements refused (msg4101b). False, with a counted warning, when the file is missing or
    // the group is not found. Throws EInOutError (msg4107) when two elements have the same
    // key (a to z folded) and (msg1155) when a required definition is not written in upper
    // case, since it could never match.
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
    // end-of-file warning when the group is missing. Throws as ReadInputs for a project
    // the one reading refuses, and for a result's count line ReadWlpCountLine refuses.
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
    // line's number and the line): a result's count differs from the elements that follow.
    [[noreturn]] void RefuseCountOfElements(const std::string& fileName) const;
    // Throws EInOutError (msgBadErrReading with the file, then msg4101zb with the field
    // line's number, the line, its key and `count`): point lines follow a field line whose
    // value is no whole number of them.
    [[noreturn]] void RefusePointCount(const std::string& fileName, int64_t lineNumber, const std::string& line,
                                       const std::string& count) const;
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
    // The one reading of a project; throws EInOutError as ReadInputs for its fault.
    CProjectText ReadProject(const std::string& fileName);
    // Definition j of an element of a project: its field line found by key (a to z folded),
    // its points when it has any. Throws EInOutError (msgBadErrReading with the file, then
    // msg4101g with the element line's number, the element's name and the key) when a
    // required definition has no field line.
    void TakeField(const CProjectText& text, const RProjectElement& element, std::size_t j, Rinput& record) const;
    // A result file's group, read line by line: its own fields (value tables, repeated
    // fields) follow the definition text in order.
    bool ReadResultLines(const std::string& fileName);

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
