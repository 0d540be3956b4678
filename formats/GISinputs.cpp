// Header-mapped attribute tables (see GISinputs.h). Comment lines (blank, "//", "#") are
// skipped everywhere; "END" compares trimmed with a to z folded. Files are read through
// CGetLine, so every kind of line end and a UTF-8 byte-order mark read alike.
#include "formats/GISinputs.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "foundation/Globals.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/MathChecks.h"
#include "formats/WlpData.h"
#include "foundation/procs.h"

namespace {

// The first `count` texts (at most all) joined by TAB.
std::string Join(const Astring& texts, std::size_t count)
{
    std::string line;
    // A count above the number of texts is cut to all of them. With "A", "B", "C" and a count of 2
    // the line is "A", TAB, "B", with no TAB at its end.
    for (std::size_t i = 0; i < std::min(count, texts.size()); ++i) {
        if (i > 0) line += '\t';
        line += texts[i];
    }
    return line;
}

std::size_t CountOf(int32_t n)
{
    // A negative number becomes 0 before the cast. Cast as it is, -1 would turn into a huge count,
    // and Join would then give all texts instead of none.
    return static_cast<std::size_t>(std::max(n, 0));
}

// How many of the names occur in the text.
std::size_t CountNamesIn(const std::string& text, const Astring& names)
{
    // Each name counts at most once, however often it occurs. It is found anywhere in the text,
    // also inside a longer word, so "X" is found in "XMAX". Case matters, and the caller folds the
    // text to capitals first.
    return static_cast<std::size_t>(std::count_if(
        names.begin(), names.end(),
        [&text](const std::string& name) { return text.find(name) != std::string::npos; }));
}

} // namespace

// ---------------------------------------------------------------------------------------
// Log lines.

void CGISinputs::WarnFile(const std::string& text) const
{
    // With the logger off neither a line is written nor the counter touched; CountFileWarning is
    // the variant that still counts.
    if (mLoggerOn) {
        LogWarning(gWarnCountFiles, text);
    }
}

void CGISinputs::CountFileWarning(const std::string& text) const
{
    if (mLoggerOn) {
        LogWarning(gWarnCountFiles, text);
        return;
    }
    // Without a log line the warning still has to show in the count, so the counter is raised
    // directly here.
    ++gWarnCountFiles;
    gCloseLogFile_Copy_ReOpen();
}

void CGISinputs::LogNote(const std::string& text) const
{
    if (mLoggerOn) {
        gLogFile.WriteLn(text);
    }
}

// ---------------------------------------------------------------------------------------
// Mapping.

void CGISinputs::SwitchLoggerOff()
{
    mLoggerOn = false;
}

void CGISinputs::SetSynonyms(const std::string& replacement, const std::string& synonym)
{
    // The order matters: DoMappingPart1 renames columns called [1] to [0], and DoMapping names
    // both in its error. A size of 2 is the sign there that synonyms were set.
    mSynonyms = {replacement, synonym};
}

// Splits a definition text at every single blank: "X Y Z*" gives "X", "Y" and "Z*". Two blanks in
// a row would give an empty name between them, so the names must stand exactly one blank apart. A
// final "*" stays on the name; DoMappingPart1 takes it off.
Astring CGISinputs::HeaderFrom(const std::string& defText) const
{
    Astring names;
    if (defText.empty()) {
        return names;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = defText.find(' ', start);
        // For the last name `blank` is npos, and the length reaches past the end, so that substr
        // gives the whole rest.
        names.push_back(defText.substr(start, blank - start));
        if (blank == std::string::npos) {
            return names;
        }
        start = blank + 1;
    }
}

// Builds the definitions, the columns and the map between them without judging the result.
// CheckHeader can thus ask MappingOK quietly, while DoMapping turns a missing column into an
// exception.
void CGISinputs::DoMappingPart1(const std::string& defText, const std::string& headerLine)
{
    mHeaderDefs = HeaderFrom(defText);
    mOptional.assign(mHeaderDefs.size(), false);
    for (std::size_t j = 0; j < mHeaderDefs.size(); ++j) {
        std::string& name = mHeaderDefs[j];
        // A final "*" marks a name that the table may lack. It is removed so that the name can
        // match a column, and the mark moves to mOptional, which runs parallel to mHeaderDefs.
        if (!name.empty() && name.back() == '*') {
            name.pop_back();
            mOptional[j] = true;
        }
    }

    mHeaderFields = FieldsFrom(headerLine, true);
    // The columns are renamed before the map is built, so a synonym is mapped like the name it
    // stands for.
    if (mSynonyms.size() == 2) {
        for (std::string& column : mHeaderFields) {
            if (SameKey(column, mSynonyms[1])) {
                column = mSynonyms[0];
            }
        }
    }

    // mMap has one entry for each column: the index of the definition it fills, or -1 for a column
    // that no definition asks for.
    mMap.assign(mHeaderFields.size(), -1);
    for (std::size_t i = 0; i < mHeaderFields.size(); ++i) {
        const std::string upper = UpperCase(mHeaderFields[i]);
        for (std::size_t j = 0; j < mHeaderDefs.size(); ++j) {
            // Only the column is folded to capitals, so a definition has to be written in capitals
            // to match at all. With definitions "X Y" the columns "y", "Note", "x" give the map 1,
            // -1, 0.
            if (mHeaderDefs[j] == upper) {
                mMap[i] = static_cast<int32_t>(j);
            }
        }
    }
    // A column name given twice counts once, at its first place.
    for (std::size_t i = 0; i < mMap.size(); ++i) {
        // Columns X, Y, x first give 0, 1, 0 and then 0, 1, -1. Without this the later column
        // would overwrite the earlier one's value in MapFrom.
        if (mMap[i] < 0) continue;
        for (std::size_t k = i + 1; k < mMap.size(); ++k) {
            if (mMap[k] == mMap[i]) {
                mMap[k] = -1;
            }
        }
    }
}

// Finds the first definition without "*" that no column fills and gives its index in `missing`; -1
// stays there when nothing is missing.
bool CGISinputs::MappingOK(int32_t& missing) const
{
    missing = -1;
    for (std::size_t j = 0; j < mHeaderDefs.size(); ++j) {
        if (mOptional[j]) continue;
        const bool mapped = std::find(mMap.begin(), mMap.end(), static_cast<int32_t>(j)) != mMap.end();
        if (!mapped) {
            missing = static_cast<int32_t>(j);
            return false;
        }
    }
    return true;
}

void CGISinputs::DoMapping(const std::string& defText, const std::string& headerLine)
{
    DoMappingPart1(defText, headerLine);
    int32_t missing = -1;
    if (MappingOK(missing)) {
        return;
    }
    // The index is valid here, because MappingOK sets it whenever it answers false.
    std::string name = mHeaderDefs[static_cast<std::size_t>(missing)];
    // The table could have used either name, so the error gives both, as in "NAME/SYNONYM".
    if (mSynonyms.size() == 2 && UpperCase(mSynonyms[0]) == name) {
        name += "/" + UpperCase(mSynonyms[1]);
    }
    // A table read from a file names the header line that lacks the column; a definition
    // list mapped without a file (a group of a project) names the file alone.
    if (mHeadLine > 0) {
        throw EInOutError(Format(msg1155a, {mInputFile, mHeadLine, name}));
    }
    // This message takes the name before the file, the one with the line number takes the file
    // first.
    throw EInOutError(Format(msg1155, {name, mInputFile}));
}

// Puts a line's fields into the order of the definitions. With the map 1, -1, 0 and the fields
// "5", "a", "3" the values become "3", "5". A definition without a column or field keeps an empty
// text, so `values` has one entry for each definition in any case.
void CGISinputs::MapFrom(const std::string& line, bool& complete, Astring& values) const
{
    const Astring fields = FieldsFrom(line, false);
    values.assign(mHeaderDefs.size(), std::string());
    // A line may hold fewer or more fields than the header has columns; only those present in both
    // are taken.
    const std::size_t count = std::min(fields.size(), mMap.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (mMap[i] >= 0) {
            values[static_cast<std::size_t>(mMap[i])] = fields[i];
        }
    }
    // The measure is the number of columns in the header, so a line that lacks just an unmapped
    // last column is incomplete too. Surplus fields do no harm.
    complete = fields.size() >= mHeaderFields.size();
}

// ---------------------------------------------------------------------------------------
// Reading.

bool CGISinputs::ReadInputsStart(const std::string& fileName, std::unique_ptr<CGetLine>& lineReader)
{
    // The name is kept even if the file does not exist, as later messages quote it. A mHeadLine of
    // 0 means that no header line is being mapped.
    mInputFile = fileName;
    mHeadLine = 0;
    mFileExists = InputFileExists(fileName);
    // After a false answer the reader is null, so callers must check the answer before they use
    // it.
    lineReader.reset();
    if (!mFileExists) {
        return false;
    }
    lineReader = std::make_unique<CGetLine>(fileName);
    return true;
}

void CGISinputs::ReadInputsFinal(std::unique_ptr<CGetLine>& lineReader)
{
    lineReader.reset();
}

// Reads one table from a reader opened by ReadInputsStart. As ReadRecords takes in the table's
// closing "END", a further call goes on with the next group of the same file. Each table read
// replaces the records of the one before.
bool CGISinputs::ReadInputsNext(CGetLine& lineReader, const std::string& groupMarker,
                                const std::string& defText)
{
    std::string line;
    if (!groupMarker.empty()) {
        // The marker is compared as given with the line in capitals, so it must itself be in
        // capitals. The line is used up even when it does not match.
        const bool found = lineReader.GetLineSkipComments(line) &&
                           UpperCase(TrimmedView(line)) == groupMarker;
        if (!found) {
            WarnFile(Format(msg1501, {groupMarker, mInputFile}));
            return false;
        }
    }
    if (!lineReader.GetLineSkipComments(line)) {
        WarnFile(msg1153.Text() + mInputFile);
        return false;
    }
    // Set just for the mapping, so that DoMapping can name the header's line in its error.
    mHeadLine = lineReader.LastLineNumber();
    DoMapping(defText, line);
    mHeadLine = 0;
    ReadRecords(lineReader, true);
    LogNote(Format(msgRecordsRead, {static_cast<int64_t>(mInputs.size()), mInputFile}));
    return true;
}

Rinput CGISinputs::RecordFrom(const std::string& line, int64_t number, bool mapped) const
{
    Rinput record;
    bool complete = true;
    if (mapped) {
        MapFrom(line, complete, record.Values);
    } else {
        record.Values = FieldsFrom(line, false);
        complete = record.Values.size() >= mHeaderFields.size();
    }
    if (!complete) {
        // The number counts the records from 1 and is not the line in the file. The incomplete
        // record is kept after the warning.
        WarnFile(Format(msg1154, {number, mInputFile}));
    }
    return record;
}

void CGISinputs::ReadRecords(CGetLine& lineReader, bool mapped)
{
    mInputs.clear();
    std::string line;
    bool more = lineReader.GetLineSkipComments(line);
    int64_t number = 0;
    // An "END" where a record should start closes the table, so the last record is followed by two
    // of them: its own and the table's. The end of the file closes the table here as well.
    while (more && !IsTableEnd(line)) {
        Rinput record = RecordFrom(line, ++number, mapped);
        // Taken before the points are read, since they move the reader's line number on.
        record.Line = lineReader.LastLineNumber();
        // The lines up to the record's "END" are its points.
        while ((more = lineReader.GetLineSkipComments(line)) && !IsTableEnd(line)) {
            record.PointLines.push_back(FieldsFrom(line, true));
            record.PointLineNumbers.push_back(lineReader.LastLineNumber());
        }
        // The loop above ends at an "END" or at the end of the file; `more` tells which.
        if (!more) {
            ThrowEndInsideRecord(lineReader);
        }
        mInputs.push_back(std::move(record));
        more = lineReader.GetLineSkipComments(line);
    }
}

void CGISinputs::ThrowEndInsideRecord(const CGetLine& lineReader) const
{
    // Every record ends with its "END": a file that ends before it was cut (a copy broken
    // off, a disk run full), and its last point may be a number cut short. Taken as it
    // stands, such a point was moved into the other Swiss frame and changed the results
    // with no more than warnings in the log.
    throw EInOutError(msg1299.Text() + " " + msgReadErr.Text() + mInputFile + ":" +
                      std::to_string(lineReader.LastLineNumber()));
}

bool CGISinputs::ReadInputs(const std::string& fileName, const std::string& defText)
{
    std::unique_ptr<CGetLine> lineReader;
    if (!ReadInputsStart(fileName, lineReader)) {
        return false;
    }
    const bool ok = ReadInputsNext(*lineReader, std::string(), defText);
    ReadInputsFinal(lineReader);
    return ok;
}

// Reads a table without a definition text: the file's own columns, in capitals, become the
// definitions, none of them optional. The values stay in the order of the columns, so no map is
// needed, and a short line gives a shorter list of values.
bool CGISinputs::ReadInputsAll(const std::string& fileName)
{
    std::unique_ptr<CGetLine> lineReader;
    if (!ReadInputsStart(fileName, lineReader)) {
        return false;
    }
    std::string line;
    if (!lineReader->GetLineSkipComments(line)) {
        WarnFile(msg1153.Text() + mInputFile);
        ReadInputsFinal(lineReader);
        return false;
    }
    mHeaderFields = FieldsFrom(line, true);
    mHeaderDefs.clear();
    for (const std::string& column : mHeaderFields) {
        mHeaderDefs.push_back(UpperCase(column));
    }
    mOptional.assign(mHeaderDefs.size(), false);
    mMap.clear();
    ReadRecords(*lineReader, false);
    LogNote(Format(msgRecordsRead, {static_cast<int64_t>(mInputs.size()), mInputFile}));
    ReadInputsFinal(lineReader);
    return true;
}

// Tells whether the file's header has the required columns, without reading records or logging. It
// replaces this reader's definitions, columns and map but leaves mInputs alone, so it belongs
// before a read, not between a read and the use of its records.
bool CGISinputs::CheckHeader(const std::string& fileName, const std::string& defText)
{
    try {
        if (!InputFileExists(fileName)) {
            return false;
        }
        CGetLine lineReader(fileName);
        std::string line;
        if (!lineReader.GetLineSkipComments(line)) {
            return false;
        }
        DoMappingPart1(defText, line);
        int32_t missing = -1;
        return MappingOK(missing);
    } catch (const EInOutError&) {
        // A header that cannot be read counts as unsuitable; exceptions of other types pass
        // through.
        return false;
    }
}

// Needs the map of an earlier mapping; without one every optional name would count as lacking.
void CGISinputs::WarnFacultativeFieldLack(const std::string& fileName)
{
    for (std::size_t j = 0; j < mHeaderDefs.size(); ++j) {
        const bool mapped = std::find(mMap.begin(), mMap.end(), static_cast<int32_t>(j)) != mMap.end();
        if (mOptional[j] && !mapped) {
            WarnFile(Format(msg1474, {mHeaderDefs[j], fileName}));
        }
    }
}

std::string CGISinputs::GetFieldNames(int32_t n) const
{
    return Join(mHeaderDefs, CountOf(n)) + "\r\n";
}

// Writes a record in the layout ReadRecords takes: the values, a line for each point, then "END".
// `n` limits the values alone; points are written in full.
std::string CGISinputs::GetFieldContentsStr(int32_t row, int32_t n) const
{
    if (row < 0 || row >= static_cast<int32_t>(mInputs.size())) {
        ThrowRange("CGISinputs.GetFieldContentsStr");
    }
    const Rinput& record = mInputs[static_cast<std::size_t>(row)];
    std::string text = Join(record.Values, CountOf(n)) + "\r\n";
    for (const Astring& point : record.PointLines) {
        text += Join(point, point.size()) + "\r\n";
    }
    return text + std::string("END") + "\r\n";
}

// ---------------------------------------------------------------------------------------
// CGISsimpleInputs.

bool CGISsimpleInputs::ReadInputs(const std::string& fileName, const std::string& defText)
{
    std::unique_ptr<CGetLine> lineReader;
    if (!ReadInputsStart(fileName, lineReader)) {
        return false;
    }
    std::string line;
    // A file without a header line gives false with no warning, unlike CGISinputs::ReadInputs.
    if (!lineReader->GetLineSkipComments(line)) {
        ReadInputsFinal(lineReader);
        return false;
    }
    mHeaderLine = lineReader->LastLineNumber();
    mHeadLine = mHeaderLine;
    DoMapping(defText, line);
    mHeadLine = 0;
    mInputs.clear();
    // Stays false when the file ends without an "END", which is accepted here because each record
    // is a single line without points.
    mEndRead = false;
    int64_t number = 0;
    while (lineReader->GetLineSkipComments(line)) {
        if (IsTableEnd(line)) {
            mEndRead = true;
            break;
        }
        Rinput record = RecordFrom(line, ++number, true);
        record.Line = lineReader->LastLineNumber();
        // Values follows the definitions; Fields keeps the line's own columns in their order, the
        // unmapped ones included.
        record.Fields = FieldsFrom(line, false);
        mInputs.push_back(std::move(record));
    }
    // Must come before ReadInputsFinal, which destroys the reader.
    mLastLine = lineReader->LastLineNumber();
    ReadInputsFinal(lineReader);
    return true;
}

// ---------------------------------------------------------------------------------------
// CSimpleInputs.

void CSimpleInputs::DefineEnd(const std::string& endText)
{
    mEndMarker = UpperCase(TrimmedView(endText));
    // An empty end text makes the first blank line after the header the end of the table.
    mBlankLineEnds = mEndMarker.empty();
}

bool CSimpleInputs::ReadInputs(const std::string& fileName, const std::string& defText)
{
    std::unique_ptr<CGetLine> lineReader;
    if (!ReadInputsStart(fileName, lineReader)) {
        return false;
    }
    // The header is searched by the names as written, a final "*" included. Until a header
    // is mapped no name is optional and no column known, so that a reader left by a failed
    // search answers MappingOK and WarnFacultativeFieldLack within its arrays.
    mHeaderDefs = HeaderFrom(defText);
    mOptional.assign(mHeaderDefs.size(), false);
    mHeaderFields.clear();
    mMap.clear();
    // Up to two names may be absent from a line that is still taken as the header: five names need
    // three, and one to three names need one. At least one is asked for, so that not every line
    // passes.
    const std::size_t need =
        std::max<std::size_t>(1, mHeaderDefs.size() > 2 ? mHeaderDefs.size() - 2 : 0);
    std::string line;
    bool found = false;
    while (!found && lineReader->GetLineSkipComments(line)) {
        const auto tabs = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t'));
        // Lines before the header are passed over. Enough TAB-separated columns are needed too, so
        // a sentence that merely mentions the names is not taken. This is a rough search;
        // DoMapping then checks the columns exactly and throws if a required one is missing.
        found = CountNamesIn(UpperCase(line), mHeaderDefs) >= need && tabs + 1 >= need;
    }
    if (!found) {
        ReadInputsFinal(lineReader);
        return false;
    }
    mHeadLine = lineReader->LastLineNumber();
    DoMapping(defText, line);
    mHeadLine = 0;

    mInputs.clear();
    int64_t number = 0;
    for (;;) {
        // With a blank line as the end, blank lines are delivered; "//" and "#" lines
        // are skipped either way.
        const bool more = mBlankLineEnds ? lineReader->GetLineSkipComments2(line)
                                         : lineReader->GetLineSkipComments(line);
        // With an empty marker a blank line, trimmed to nothing, equals it. The end of the file
        // closes the table too.
        if (!more || UpperCase(TrimmedView(line)) == mEndMarker) {
            break;
        }
        mInputs.push_back(RecordFrom(line, ++number, true));
        mInputs.back().Line = lineReader->LastLineNumber();
    }
    ReadInputsFinal(lineReader);
    return true;
}

// ---------------------------------------------------------------------------------------
// CInputsGISlookup.

bool CInputsGISlookup::ReadLookup(int32_t keyIndex, const std::string& lookupFile,
                                  int32_t lookupKeyIndex, const std::string& lookupDefText)
{
    if (keyIndex < 0 || keyIndex >= GetHeaderDefsCount()) {
        ThrowRange("CInputsGISlookup.ReadLookup");
    }
    // From here on messages about this reader name both files, even if the look-up file then
    // cannot be read.
    mInputFile += " " + msgOR.Text() + " " + lookupFile;

    // Read by a reader of this class, so that its flags and map are at hand here.
    CInputsGISlookup lookup;
    if (!mLoggerOn) {
        lookup.SwitchLoggerOff();
    }
    if (!lookup.ReadInputs(lookupFile, lookupDefText)) {
        return false;
    }
    // Can be checked only now, as the number of definitions is known once the look-up table is
    // mapped.
    if (lookupKeyIndex < 0 || lookupKeyIndex >= lookup.GetHeaderDefsCount()) {
        ThrowRange("CInputsGISlookup.ReadLookup");
    }

    // Taken before the insertions, because it is the offset at which the look-up's definitions and
    // values start.
    const std::size_t ownDefs = mHeaderDefs.size();
    const std::size_t allDefs = ownDefs + lookup.mHeaderDefs.size();
    mHeaderDefs.insert(mHeaderDefs.end(), lookup.mHeaderDefs.begin(), lookup.mHeaderDefs.end());
    mOptional.insert(mOptional.end(), lookup.mOptional.begin(), lookup.mOptional.end());
    mHeaderFields.insert(mHeaderFields.end(), lookup.mHeaderFields.begin(),
                         lookup.mHeaderFields.end());
    // The map holds definition indices, so the look-up's move behind this reader's
    // definitions (the original moved them by the number of this reader's columns, which
    // points at the wrong definitions when the two numbers differ).
    for (const int32_t entry : lookup.mMap) {
        // With three own definitions a look-up map of 0, -1, 1 is appended as 3, -1, 4.
        mMap.push_back(entry < 0 ? -1 : entry + static_cast<int32_t>(ownDefs));
    }

    const auto ownKey = static_cast<std::size_t>(keyIndex);
    const auto lookupKey = static_cast<std::size_t>(lookupKeyIndex);
    for (Rinput& record : mInputs) {
        // Brings each record to exactly the own definitions, so that the look-up's values start at
        // index ownDefs.
        record.Values.resize(ownDefs);
        const auto match = std::find_if(
            lookup.mInputs.begin(), lookup.mInputs.end(), [&](const Rinput& candidate) {
                // The keys are compared as texts, so "7" does not match "07". The first matching
                // look-up record wins, later ones with the same key are ignored.
                return candidate.Values[lookupKey] == record.Values[ownKey];
            });
        if (match != lookup.mInputs.end()) {
            record.Values.insert(record.Values.end(), match->Values.begin(), match->Values.end());
        }
        // A record without a match keeps its place and gets empty texts for the look-up's
        // definitions, so every record ends with the same number of values.
        record.Values.resize(allDefs);
    }
    return true;
}
