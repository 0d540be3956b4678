// Readers of the attribute-table layout (a header line of column names, record lines,
// point lines, "END") that address every value by the position of its name in a definition
// text the caller gives ("OBJECTID DK_HABS DK_OBERFL ID_BLOCK*"), whatever the column order
// of the file. Used from one thread at a time; warnings go to the run log (Globals.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GetLine.h"
#include "foundation/aku1.h"

// One record: one value per definition (empty for a definition without column) and the
// record's point lines, each split at TAB with blanks dropped.
struct Rinput {
    Astring Values;
    std::vector<Astring> PointLines;
    // Where the record stands: its line of the file (1-based) and its TAB fields there
    // (the line set by every reader of a file, the fields by CGISsimpleInputs, so that a
    // reader can name a cell by file, line and column).
    int64_t Line = 0;
    Astring Fields;
    // The line of the file of each point line (set by CGISinputs), for a reader to name a
    // point's value where it stands.
    std::vector<int64_t> PointLineNumbers;
};

// The base reader: header line, records with point lines, "END".
//
// Every record ends with "END"; a file that ends inside a record was cut and raises
// EInOutError naming the file and its last line; the table may end with the file after a
// complete record.
//
// Definition text: names separated by single blanks; a final "*" makes a name optional.
// A column maps to the last definition equal to its name with the letters a to z
// upper-cased (the definition is compared as written); a column name given twice counts
// at its first place. A required definition that no column maps raises EInOutError
// (msg1155a: file, header line, name; msg1155 for a header not read from a file). A
// missing file gives false without a message: callers report it.
class CGISinputs {
public:
    CGISinputs() = default;
    virtual ~CGISinputs() = default;
    CGISinputs(const CGISinputs&) = delete;
    CGISinputs& operator=(const CGISinputs&) = delete;

    // No log lines from now on.
    virtual void SwitchLoggerOff();
    // True when the file exists and its first non-comment line maps every required
    // definition. Raises nothing and logs nothing.
    virtual bool CheckHeader(const std::string& fileName, const std::string& defText);
    // Reads the whole table; false when the file is missing or has no header line.
    virtual bool ReadInputs(const std::string& fileName, const std::string& defText);
    // Reads the whole table with every column as a definition (its name upper-cased);
    // each record holds the line's TAB fields in file order.
    virtual bool ReadInputsAll(const std::string& fileName);
    // One warning (msg1474) per optional definition that no column maps.
    virtual void WarnFacultativeFieldLack(const std::string& fileName);
    // The first n definitions (at most all) joined by TAB, then CR LF.
    virtual std::string GetFieldNames(int32_t n) const;
    // The first n values of record `row` joined by TAB, CR LF; every point the same way;
    // then "END" and CR LF. Throws ERangeError for a row that does not exist.
    virtual std::string GetFieldContentsStr(int32_t row, int32_t n) const;
    // The definition text split at every blank (two blanks give an empty name).
    virtual Astring HeaderFrom(const std::string& defText) const;
    // DoMappingPart1, then raises EInOutError (msg1155a, or msg1155 for a header not read
    // from a file) for a missing required definition.
    virtual void DoMapping(const std::string& defText, const std::string& headerLine);
    // Builds the definitions, optional flags, column names and the column map.
    virtual void DoMappingPart1(const std::string& defText, const std::string& headerLine);
    // True (missing -1) when every required definition has a column; else false and the
    // index of the first required definition without one.
    virtual bool MappingOK(int32_t& missing) const;
    // One value per definition from the line's TAB fields through the map; `complete`
    // tells whether the line has at least as many fields as the header had columns.
    virtual void MapFrom(const std::string& line, bool& complete, Astring& values) const;

    // A column named `synonym` (a to z folded) is taken as a column named `replacement`.
    void SetSynonyms(const std::string& replacement, const std::string& synonym);
    // Remembers the file name; opens the file when it exists. False when it does not.
    bool ReadInputsStart(const std::string& fileName, std::unique_ptr<CGetLine>& lineReader);
    // With a group marker, the first non-comment line must be it (msg1501 otherwise);
    // then the header line and the records.
    bool ReadInputsNext(CGetLine& lineReader, const std::string& groupMarker,
                        const std::string& defText);
    // Closes the reader.
    void ReadInputsFinal(std::unique_ptr<CGetLine>& lineReader);

    int32_t GetHeaderDefsCount() const { return static_cast<int32_t>(mHeaderDefs.size()); }
    Astring GetHeaderDefs() const { return mHeaderDefs; }
    Astring GetHeaderFields() const { return mHeaderFields; }
    AInteger GetMap() const { return mMap; }

    // The records read; value i belongs to the i-th name of the definition text.
    std::vector<Rinput> mInputs;

protected:
    // One record line (number `number`, 1-based): through the map when `mapped`, else
    // every field in file order; msg1154 when it has fewer fields than the header.
    Rinput RecordFrom(const std::string& line, int64_t number, bool mapped) const;
    // The records after the header line up to "END" or the end of the file, with their
    // point lines; `mapped`: through the map, else every field in file order. A file that
    // ends inside a record (before the record's "END") raises ThrowEndInsideRecord.
    void ReadRecords(CGetLine& lineReader, bool mapped);
    // EInOutError: msg1299, msgReadErr, the file, ":" and the number of its last line.
    [[noreturn]] void ThrowEndInsideRecord(const CGetLine& lineReader) const;
    // Warning lines about the file read: logged and counted only with the logger on.
    void WarnFile(const std::string& text) const;
    // Warnings that count also with the logger off: the line is logged only with it on.
    void CountFileWarning(const std::string& text) const;
    // A log line that is no warning: written with the logger on, not counted.
    void LogNote(const std::string& text) const;

    bool mLoggerOn = true;
    Astring mHeaderDefs;
    Aboolean mOptional;
    Astring mHeaderFields;
    AInteger mMap;
    std::string mInputFile;
    // The line of the file that held the header being mapped (0: a header not read from a
    // file), for DoMapping to name where a column is missing.
    int64_t mHeadLine = 0;
    bool mFileExists = false;
    Astring mSynonyms;
};

// Records without point lines: every line after the header up to "END" is a record.
class CGISsimpleInputs : public CGISinputs {
public:
    // False, without a message, when the file is missing or has no header line.
    bool ReadInputs(const std::string& fileName, const std::string& defText) override;

    // Of the last ReadInputs: whether the table ended at its "END" line (not with the file),
    // the header's line and the number of the file's last line read.
    bool mEndRead = false;
    int64_t mHeaderLine = 0;
    int64_t mLastLine = 0;
};

// A table whose header line stands anywhere after free text (meteo profiles, receiver
// result files) and that ends at a chosen line: "END" unless DefineEnd says otherwise.
class CSimpleInputs : public CGISinputs {
public:
    // The header is the first non-comment line that holds at least (definitions - 2, at
    // least 1) definition names as parts of its text (a to z folded) and one TAB fewer.
    // False when the file is missing or no line qualifies.
    bool ReadInputs(const std::string& fileName, const std::string& defText) override;
    // The line that ends the table (trimmed, a to z folded); an empty text makes the
    // first blank line end it.
    virtual void DefineEnd(const std::string& endText);

protected:
    std::string mEndMarker = "END";
    bool mBlankLineEnds = false;
};

// Joins look-up tables to the records read.
class CInputsGISlookup : public CGISinputs {
public:
    // Reads `lookupFile` with `lookupDefText` and appends to every own record the values
    // of the first look-up record whose value `lookupKeyIndex` equals the own value
    // `keyIndex` (exact comparison); records without match get empty values. The look-up's
    // definitions and columns are appended to this reader's. False, nothing joined, when
    // the look-up file cannot be read. Throws ERangeError for a key index outside the
    // definitions.
    virtual bool ReadLookup(int32_t keyIndex, const std::string& lookupFile,
                            int32_t lookupKeyIndex, const std::string& lookupDefText);
};
