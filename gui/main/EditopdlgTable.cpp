/*
 * Keeps the operating-data file as a grid of strings and moves it between file, grid and
 * clipboard. LoadFromFile or InitFields fills the rows, the editor changes them through SetCell,
 * Paste, ClearCells and DeleteRows, and SaveToFile writes what SaveLines makes of them. Which
 * cells are counts is not stored: CountLayout works it out from the heading line and the "END" row
 * on each call, so a layout is good only until the cells change. Every row in mRows holds exactly
 * mColCount strings; code that adds rows or changes the column count must keep that, since the
 * cells are indexed without a further check.
 */
#include "gui/main/EditopdlgTable.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <span>

#include "base/Exceptions.h"
#include "base/TextRules.h"
#include "formats/OperationData.h"
#include "formats/WlpData.h"
#include "foundation/GetLine.h"
#include "foundation/procs.h"
#include "platform/Paths.h"

namespace {

// Cell returns a reference to this string for places outside the table, so it has to outlive every
// call; a local string would leave the caller with a dangling reference.
const std::string kEmpty;

// The dashed column under the source column of the template's rule rows.
const char* const kRuleFirst = "//---------------------------------";

bool IsEndRow(const std::string& firstCell)
{
    // Blanks around the word and its case do not matter, so " end" closes the data as "END" does,
    // while "ENDE" is an ordinary row.
    return UpperCase(TrimmedView(firstCell)) == "END";
}

bool IsCommentCell(const std::string& firstCell)
{
    // Searching backwards from position 0 can match only at the very start, so a cell " //" with a
    // leading blank is no comment for LineOf.
    return firstCell.rfind("//", 0) == 0;
}

// Whether the operating-data reader takes the text as the count it is written as: the
// reader's own verdict (ReadCount) with the range of the row's kind (the half-day rows of
// annex 7, shots otherwise), whole numbers for the annex-9 columns; an empty cell is saved
// as 0.
bool ReadableCount(const std::string& text, bool halfDays, bool whole)
{
    // The number read is dropped: the table keeps the text as entered and needs only the reader's
    // verdict.
    double value = 0;
    return ReadCount(text, halfDays ? ::ECountKind::HalfDays : ::ECountKind::Shots, whole, value) ==
           ECountReading::Count;
}

} // namespace

CEditOpTable::CEditOpTable()
{
    ClearAll();
}

const std::string& CEditOpTable::Cell(int32_t col, int32_t row) const
{
    // The test for negative indices must come before the casts, since -1 as std::size_t would be a
    // huge index. CopyText relies on getting empty text here for a selection that reaches past the
    // table.
    if (col < 0 || col >= mColCount || row < 0 || row >= RowCount())
        return kEmpty;
    return mRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void CEditOpTable::SetCell(int32_t col, int32_t row, const std::string& text)
{
    // Ignoring outside cells lets Paste write its block without clipping: four cells pasted at
    // column 5 of seven set columns 5 and 6, and the two for columns 7 and 8 vanish here.
    if (col < 0 || col >= mColCount || row < 0 || row >= RowCount())
        return;
    mRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
}

void CEditOpTable::SetColCount(int32_t count)
{
    // One column at least always stays, because EndRow and LineOf look into column 0 of each row;
    // a count of 0 or -3 gives 1.
    mColCount = std::max<int32_t>(count, 1);
    for (auto& row : mRows)
        row.resize(static_cast<std::size_t>(mColCount));
}

void CEditOpTable::GrowTo(int64_t count)
{
    // More rows than a 32-bit row index reaches are never asked for by a real file; refuse
    // them instead of wrapping.
    if (count > std::numeric_limits<int32_t>::max())
        throw ERangeError("CEditOpTable: too many rows");
    // The table only grows here, and new rows take the present mColCount, so the column count has
    // to be set before rows are added. The count is 64-bit so that callers can add to a row index
    // without overflow.
    if (count > RowCount())
        mRows.resize(static_cast<std::size_t>(count), std::vector<std::string>(static_cast<std::size_t>(mColCount)));
}

void CEditOpTable::ClearAll()
{
    mColCount = kEditOpColumnsA7;
    // Assigning replaces all the rows, which also takes back any growth beyond kEditOpRows;
    // mColCount is set alongside so that both still agree.
    mRows.assign(kEditOpRows, std::vector<std::string>(kEditOpColumnsA7));
}

void CEditOpTable::InitFields(bool annex9, const std::vector<std::string>& sourceNames)
{
    ClearAll();
    // Has to follow ClearAll, which goes back to the seven columns of annex 7.
    SetColCount(annex9 ? kEditOpColumnsA9 : kEditOpColumnsA7);
    // The template is written row by row into the grid, which grows with it: a row of a
    // first cell and the same text in all other columns, or a row of headings.
    int32_t row = 0;
    const auto put = [&](const std::string& first, const std::string& others) {
        GrowTo(static_cast<int64_t>(row) + 1);
        SetCell(0, row, first);
        // The loop runs to the table's own column count, so the same call fills six value columns
        // for annex 7 and two for annex 9.
        for (int32_t c = 1; c < mColCount; ++c)
            SetCell(c, row, others);
        ++row;
    };
    const auto headings = [&](std::span<const char* const> cells) {
        GrowTo(static_cast<int64_t>(row) + 1);
        for (std::size_t c = 0; c < cells.size(); ++c)
            SetCell(static_cast<int32_t>(c), row, cells[c]);
        ++row;
    };
    static constexpr const char* kHeadingsA7[] = {"Quelle", "WKa", "WKb", "WKc", "WKd", "WKe", "WKf"};
    static constexpr const char* kHeadingsA9[] = {"Quelle", "Tag", "Abend"};
    const std::string slashes(69, '/');
    put(slashes, kEmpty);
    put("//", kEmpty);
    // \xFC is the "ü" of Windows-1252, the encoding of the cells; the hex escape ends by itself at
    // the "r", which is no hex digit.
    put(annex9 ? "// Betriebsdaten-Textformat f\xFCr LSV A9" : "// Betriebsdaten-Textformat f\xFCr LSV A7", kEmpty);
    put(std::string("// ").append(35, '-'), kEmpty);
    put("//", kEmpty);
    put(slashes, kEmpty);
    // The seventh row beginning with "//", so the heading row that follows gets index 7 in both
    // layouts.
    put(kRuleFirst, "---");
    if (annex9) {
        headings(kHeadingsA9);
        put(kRuleFirst, "---");
    } else {
        headings(kHeadingsA7);
        put(kRuleFirst, "---");
        // UnreadableCount knows the two half-day rows by these names and checks their counts
        // against another range than the source rows; a changed name here must be changed there
        // too.
        put("WerkHalbtage", "0");
        put("SonnHalbtage", "0");
        put(kRuleFirst, "---");
    }
    // The first source lands in row 12 for annex 7 and in row 9 for annex 9; with 20 names, "END"
    // of an annex-7 template is row 32.
    for (const std::string& name : sourceNames)
        put(name, "0");
    put("END", kEmpty);
}

void CEditOpTable::LoadFromFile(const std::string& fileName, bool annex9, const std::vector<std::string>& sourceNames)
{
    // Emptied before the file is looked for, so nothing of the former content is left, whichever
    // way the load ends.
    ClearAll();
    SetColCount(annex9 ? kEditOpColumnsA9 : kEditOpColumnsA7);
    const std::string found = platform::FindInputFile(fileName);
    // The name itself is tested as well, so an empty one gives the template whatever FindInputFile
    // makes of it.
    if (fileName.empty() || !platform::EntryExists(found)) {
        InitFields(annex9, sourceNames);
        return;
    }
    CGetLine reader(found);
    std::string line;
    int32_t row = 0;
    while (reader.GetLine(line)) {
        GrowTo(static_cast<int64_t>(row) + 1);
        const Astring fields = FieldsFrom(line, 0, mColCount, false);
        // Bounded on both sides: a short line leaves the rest of its cells empty, as ClearAll or
        // GrowTo made them.
        for (int32_t c = 0; c < mColCount && c < static_cast<int32_t>(fields.size()); ++c)
            SetCell(c, row, Trim(fields[static_cast<std::size_t>(c)]));
        // Tested after the row is stored, so the "END" row itself is part of the table and EndRow
        // can find it.
        const bool end = IsEndRow(Cell(0, row));
        ++row;
        if (end)
            break;
    }
}

int32_t CEditOpTable::EndRow() const
{
    int32_t end = 0;
    // Stops at the first such row; without one the result is RowCount, so loops that run below it
    // cover the whole table.
    while (end < RowCount() && !IsEndRow(Cell(0, end)))
        ++end;
    return end;
}

std::string CEditOpTable::LineOf(int32_t row) const
{
    // Blankness has to be settled before the zeros are filled in, or an unused row would be saved
    // as a line of zeros.
    bool blank = true;
    for (int32_t c = 0; c < mColCount; ++c)
        if (!TrimmedView(Cell(c, row)).empty())
            blank = false;
    // A wholly empty row inside the data: an empty line, which the readers skip.
    if (blank)
        return std::string();
    const bool comment = IsCommentCell(Cell(0, row));
    std::string line;
    for (int32_t c = 0; c < mColCount; ++c) {
        if (c > 0)
            line += '\t';
        const std::string& cell = Cell(c, row);
        // An annex-9 row "Nord", "", "5" becomes "Nord", "0", "5" with tabs between, and an empty
        // first cell becomes "0" as well. Comment rows keep their empty cells, and a cell with
        // text goes out untrimmed.
        line += (!comment && TrimmedView(cell).empty()) ? std::string("0") : cell;
    }
    return line;
}

std::vector<std::string> CEditOpTable::SaveLines() const
{
    // The data end at the "END" row, or after the last row holding anything: the empty rows
    // of the grid after it are no rows of the file.
    const int32_t end = EndRow();
    // Stays -1 when no row before the end holds text; the file then consists of "END" alone. With
    // text in rows 0 and 3 only, it ends at 3 and rows 1 and 2 are saved as empty lines.
    int32_t last = -1;
    for (int32_t r = 0; r < end; ++r)
        for (int32_t c = 0; c < mColCount; ++c)
            if (!TrimmedView(Cell(c, r)).empty())
                last = r;

    std::vector<std::string> lines;
    for (int32_t r = 0; r <= last; ++r)
        lines.push_back(LineOf(r));
    // Written anew rather than taken from the grid, so the file is closed even when the table has
    // no such row, and other cells on that row are left out.
    lines.emplace_back("END");
    return lines;
}

CEditOpTable::RCountLayout CEditOpTable::CountLayout() const
{
    RCountLayout layout;
    layout.End = EndRow();
    // The heading line: the first line that is no comment, as the reader finds it.
    layout.Heading = 0;
    while (layout.Heading < layout.End && IsComment(LineOf(layout.Heading)))
        ++layout.Heading;
    // Sized and set to None before the early return, so that UnreadableCount can index it by any
    // column even when there is no heading line; nothing is a count then.
    layout.Kinds.assign(static_cast<std::size_t>(mColCount), ECountKind::None);
    if (layout.Heading >= layout.End)
        return layout;
    // Read from the line as it would be saved, so that the layout follows the file and not the raw
    // cells.
    const Astring names = FieldsFrom(LineOf(layout.Heading), true);
    for (std::size_t c = 1; c < names.size() && c < layout.Kinds.size(); ++c) {
        // Compared in upper case, so "WKa" and "wka" are the same name: the second such column
        // stays None and its cells are not checked as counts.
        const std::string name = UpperCase(names[c]);
        // A name given twice counts at its first place only.
        if (std::find_if(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(c),
                         [&name](const std::string& n) { return UpperCase(n) == name; }) !=
            names.begin() + static_cast<std::ptrdiff_t>(c))
            continue;
        // The length is tested first, which makes name[2] valid; "WKG" or "WKab" heads no count
        // column.
        if (name.size() == 3 && name.rfind("WK", 0) == 0 && name[2] >= 'A' && name[2] <= 'F')
            layout.Kinds[c] = ECountKind::Single;
        else if (name == "TAG" || name == "ABEND")
            layout.Kinds[c] = ECountKind::Whole;
    }
    return layout;
}

bool CEditOpTable::UnreadableCount(int32_t col, int32_t row, const RCountLayout& layout) const
{
    // The range test guards the index into Kinds below. The layout must come from the table as it
    // is now; one taken before a change of columns or heading would judge the wrong cells.
    if (col <= 0 || col >= mColCount || row <= layout.Heading || row >= layout.End)
        return false;
    const ECountKind kind = layout.Kinds[static_cast<std::size_t>(col)];
    if (kind == ECountKind::None || IsComment(LineOf(row)))
        return false;
    // The range depends on the row's first cell, not on the column, so it has to be looked up for
    // each cell.
    const std::string first = UpperCase(TrimmedView(Cell(0, row)));
    const bool halfDays = first == "WERKHALBTAGE" || first == "SONNHALBTAGE";
    return !ReadableCount(Cell(col, row), halfDays, kind == ECountKind::Whole);
}

bool CEditOpTable::CountAccepted(int32_t col, int32_t row, const std::string& text) const
{
    // A copy of the whole table takes the text, so the layout is worked out as it would be after
    // the edit, while the table itself stays untouched.
    CEditOpTable probe = *this;
    probe.SetCell(col, row, text);
    return !probe.UnreadableCount(col, row, probe.CountLayout());
}

CEditOpTable::RCountColumn CEditOpTable::CountColumn(int32_t col) const
{
    const RCountLayout layout = CountLayout();
    RCountColumn column;
    if (col < 0 || col >= mColCount || layout.Heading >= layout.End)
        return column;
    const Astring names = FieldsFrom(LineOf(layout.Heading), true);
    if (static_cast<std::size_t>(col) < names.size())
        column.Heading = names[static_cast<std::size_t>(col)];
    column.Whole = layout.Kinds[static_cast<std::size_t>(col)] == ECountKind::Whole;
    return column;
}

bool CEditOpTable::SaveToFile(const std::string& fileName, int* error) const
{
    CWlpWriter writer;
    bool written = !fileName.empty() && writer.Open(fileName);
    if (written) {
        for (const std::string& line : SaveLines())
            writer.WriteLine(line);
        // The lines above are written without a check after each; success is decided once, by
        // Commit.
        written = writer.Commit();
    }
    if (error != nullptr)
        *error = written ? 0 : writer.Error();
    return written;
}

std::string CEditOpTable::CopyText(const REditOpSelection& selection) const
{
    std::string text;
    // Both corners are included: a two by two selection gives "a", tab, "b", CR LF, "c", tab, "d",
    // CR LF. With Top below Bottom the text stays empty.
    for (int32_t r = selection.Top; r <= selection.Bottom; ++r) {
        for (int32_t c = selection.Left; c <= selection.Right; ++c) {
            if (c > selection.Left)
                text += '\t';
            text += Cell(c, r);
        }
        text += "\r\n";
    }
    return text;
}

int32_t CEditOpTable::Paste(const std::string& text, int32_t left, int32_t top,
                            std::vector<std::pair<int32_t, int32_t>>* refusedCells,
                            std::vector<RUnplacedCell>* unplacedCells)
{
    // No upper limit for the top row, since the table grows to fit. The 0 returned here counts
    // refused cells, so it does not tell whether anything was pasted.
    if (left < 0 || top < 0 || left >= mColCount)
        return 0;
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(current);
            current.clear();
            // Takes CR LF as one line end; otherwise "a\r\nb" would put an empty row between the
            // two lines.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            current += ch;
        }
    }
    if (!current.empty())
        lines.push_back(current);
    if (lines.empty())
        return 0;

    std::vector<Astring> block;
    std::size_t width = 0;
    for (const std::string& line : lines) {
        // Cut at every tab; a pasted cell keeps its text as copied (no trimming).
        Astring cells;
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            // Two tabs in a row give an empty cell between them, and an empty line still gives one
            // empty cell, so the width is never 0.
            cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        width = std::max(width, cells.size());
        block.push_back(std::move(cells));
    }
    GrowTo(static_cast<int64_t>(top) + static_cast<int64_t>(block.size()));
    // Copied after growing and before the first write: the refused and unplaced cells get their
    // former text back from it.
    const CEditOpTable before = *this;
    for (std::size_t r = 0; r < block.size(); ++r) {
        for (std::size_t c = 0; c < width; ++c) {
            // The padding of shorter lines is written too, so it overwrites what stood in those
            // cells.
            const std::string& value = c < block[r].size() ? block[r][c] : kEmpty;
            SetCell(left + static_cast<int32_t>(c), top + static_cast<int32_t>(r), value);
        }
    }
    // Judged with the whole block in place: a pasted heading line decides which cells
    // below it are counts, a pasted "END" where the data end.
    const RCountLayout layout = CountLayout();
    // The layout is not taken again while cells are put back below, so the whole block is judged
    // by one heading line and one "END" row.
    int32_t refused = 0;
    for (std::size_t r = 0; r < block.size(); ++r) {
        for (std::size_t c = 0; c < width; ++c) {
            const auto col = left + static_cast<int32_t>(c);
            const auto row = top + static_cast<int32_t>(r);
            // The save writes the "END" row as its first cell alone and nothing below it.
            const bool unsaved = col >= mColCount || row > layout.End || (row == layout.End && col > 0);
            if (unsaved) {
                const std::string& value = c < block[r].size() ? block[r][c] : kEmpty;
                // Beyond the last column SetCell placed nothing, so there is nothing to put back.
                if (col < mColCount)
                    SetCell(col, row, before.Cell(col, row));
                // Blank text is passed over without a report, as nothing is lost with it; unplaced
                // cells do not add to the number of refused ones either.
                if (unplacedCells != nullptr && !TrimmedView(value).empty())
                    unplacedCells->push_back({col, row, value});
                continue;
            }
            if (UnreadableCount(col, row, layout)) {
                SetCell(col, row, before.Cell(col, row));
                ++refused;
                if (refusedCells != nullptr)
                    refusedCells->emplace_back(col, row);
            }
        }
    }
    return refused;
}

void CEditOpTable::ClearCells(const REditOpSelection& selection)
{
    // Needs no clamping, because SetCell ignores places outside the table.
    for (int32_t r = selection.Top; r <= selection.Bottom; ++r)
        for (int32_t c = selection.Left; c <= selection.Right; ++c)
            SetCell(c, r, std::string());
}

void CEditOpTable::DeleteRows(const REditOpSelection& selection)
{
    // Clamped, since mRows is indexed directly below. The columns of the selection play no part:
    // whole rows go.
    const int32_t first = std::max<int32_t>(selection.Top, 0);
    const int32_t last = std::min<int32_t>(selection.Bottom, RowCount() - 1);
    if (first > last)
        return;
    const int32_t n = last - first + 1;
    // Going upwards reads each source row before it is overwritten. Deleting rows 2 to 4 of ten
    // gives n = 3: row 2 takes row 5, row 6 takes row 9, and rows 7 to 9 become empty.
    for (int32_t r = first; r < RowCount(); ++r) {
        const int32_t from = r + n;
        mRows[static_cast<std::size_t>(r)] =
            from < RowCount() ? mRows[static_cast<std::size_t>(from)]
                              : std::vector<std::string>(static_cast<std::size_t>(mColCount));
    }
}
