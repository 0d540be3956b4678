// The cleaned lines of a small text file (path files): trimmed, without blank and comment
// lines, with lookup by name for "name=value" lines and a grid access to separated fields;
// CStrListExt finds table columns by header name. Windows-1252 text; one thread per list.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/aku1.h"
#include "platform/DynamicLibrary.h"
#include "platform/SharedFiles.h"

// Every line of the named text file (looked up as every input file), read to its end: lines
// end at CR LF, LF or CR, and a file that begins with the UTF-8 byte-order mark is converted.
// Callers that write what they read get the file as it was before they wrote anything. False,
// with `lines` empty, when the file cannot be opened; EInOutError on a read error.
bool ReadTextLines(const std::string& fileName, Astring& lines);

// Every line of the file open as `file` (one the caller opened and judged; `fileName` serves
// the messages), read as ReadTextLines reads: nothing is opened by name. False with `lines`
// empty and `error` the system's error number when it cannot be read.
bool ReadLinesFrom(platform::CFileDescriptor file, const std::string& fileName, Astring& lines, int& error);

// The lines of a path file that names only the data and folders of a run (a kernel's
// "PathsQuarvel.txt"), found as every input file and read as ReadTextLines reads, only when it
// is the running user's own or root's and no one else may write it (platform::OpenOwnFile):
// from the very file that was judged, never by its name again. False with `lines` empty when
// it cannot be opened or read (`error` the system's error number, ENOENT: no such file), or
// when it is not trusted (`refused` then telling why, `error` 0).
bool ReadOwnLines(const std::string& fileName, Astring& lines, platform::RUntrusted& refused, int& error);

class CStrList {
public:
    // Loads the file (looked up as every input file) and keeps its lines trimmed (codes 0 to
    // 32 removed at both ends), without the lines that are then empty and without those that
    // begin with "//" or "#". A file that cannot be read gives the console line of
    // msgFileNotFound with the file name and an empty list; nothing is thrown.
    explicit CStrList(const std::string& fileName);
    // The list of lines the caller has read from the file `fileName` (a path file judged on
    // the descriptor it was opened as, and read from that descriptor), cleaned as above; the
    // name serves only the messages.
    CStrList(const std::string& fileName, const Astring& lines);
    virtual ~CStrList() = default;
    CStrList(const CStrList&) = default;
    CStrList& operator=(const CStrList&) = default;

    const std::string& FileName() const { return mFileName; }
    int32_t Count() const { return static_cast<int32_t>(mLines.size()); }
    const Astring& Lines() const { return mLines; }
    // The line at `index` (0-based); EListError outside the list.
    const std::string& Strings(int32_t index) const;

    // The index of the first line "name=value" whose name equals `name`, letters a-z
    // compared without regard to case; -1 when there is none. Lines without "=" have no name.
    int32_t IndexOfName(const std::string& name) const;
    // The value of that line (everything after its first "="); empty when there is none.
    std::string Values(const std::string& name) const;

    // Turns every line into the form name=value: the first "=" or separator (TAB, LF, CR,
    // blank) becomes the "=" (one is appended to a line that has neither), and every "=" and
    // separator directly after it is removed; blanks inside the value stay. Throws
    // EListError (msg0recordsFound with the file name) on an empty list: the path-file
    // readers rely on that to stop on a missing file or one without data lines.
    virtual void ConvertToSimpleFormat();

    // Field `column` (0-based) of line `row`, the line split at `separator`; the last field
    // runs to the end of the line, a field the line does not have is empty. `value` is the
    // field's number (0 when it is none). Keeps row and separator and sets the position
    // after the field for GetNextElement. False for an empty field and for a row beyond the
    // last line; EListError for a negative row.
    bool GetGridElement(int32_t row, int32_t column, char separator, std::string& text,
                        double& value);
    // The next field after the position, continuing on the next line when the position lies
    // beyond the end of its line; an empty field between two separators is read (true), a
    // separator at the very end of a line gives no field after it. False after the last line.
    bool GetNextElement(std::string& text, double& value);

protected:
    // Appends the lines trimmed, without those then empty and without comment lines.
    void KeepCleaned(const Astring& raw);
    // Reads the field at the position of the current row (which must exist) and moves the
    // position past it.
    void ReadFieldAtPosition(std::string& text, double& value);
    // True when the position lies beyond the end of the current row's line.
    bool PositionBeyondLine() const;
    // Throws EListError for a negative row.
    void RequireRow(int32_t row, const char* routine) const;

    std::string mFileName;
    Astring mLines;
    // Line of the grid access (0-based).
    int32_t mRow = 0;
    // 1-based character position in that line where the next field begins.
    int32_t mPosition = 0;
    char mSeparator = '\0';
};

// A table with a header row: columns are found by their header names.
class CStrListExt : public CStrList {
public:
    using CStrList::CStrList;

    // The fields of row 0 split at `separator`, up to the first empty field.
    Astring GetHeaderFields(char separator);
    // Keeps the separator and fills the column map: for each wanted name (given in upper
    // case) the index of the last header field that equals it in upper case, else -1.
    void MapFields(char separator, const Astring& wantedNames);
    // The mapped fields of one row: one text and one value per wanted name (empty and 0 for
    // columns the row does not have or that are not in the header). A row beyond the last
    // line gives only empty fields; EListError for a negative row.
    void GetLine(int32_t row, Astring& texts, AReal& values);
    // A table keeps its lines as read.
    void ConvertToSimpleFormat() override {}

    const AInteger& ColumnMap() const { return mColumnMap; }

private:
    AInteger mColumnMap;
};
