// The table behind the operating-data editor: the cells of the annex-7 or annex-9 file as
// plain strings, with the template, loading, saving, the clipboard texts and the row and cell
// operations. No widgets: the editor's grid only shows and edits these cells. Cells are
// Windows-1252 text; the file is read and written as it stands (CR LF on writing).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The grid's size before anything grows it, and the columns of both layouts.
inline constexpr int32_t kEditOpRows = 1000;
inline constexpr int32_t kEditOpColumnsA7 = 7;
inline constexpr int32_t kEditOpColumnsA9 = 3;

// A selected rectangle of cells, corners included (columns Left..Right, rows Top..Bottom).
struct REditOpSelection {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

class CEditOpTable {
public:
    // kEditOpColumnsA7 columns, kEditOpRows empty rows.
    CEditOpTable();

    int32_t ColCount() const { return mColCount; }
    int32_t RowCount() const { return static_cast<int32_t>(mRows.size()); }
    // The cell's text; empty outside the table.
    const std::string& Cell(int32_t col, int32_t row) const;
    // Sets a cell inside the table; a cell outside is ignored.
    void SetCell(int32_t col, int32_t row, const std::string& text);
    // Columns beyond the new count are dropped, new ones are empty.
    void SetColCount(int32_t count);

    // kEditOpColumnsA7 columns, kEditOpRows rows, every cell empty (also after the table grew).
    void ClearAll();
    // ClearAll, then the template of the annex: the comment head, the header row, for annex 7
    // the two half-day rows, one row per source name with "0" in every value column, "END".
    void InitFields(bool annex9, const std::vector<std::string>& sourceNames);
    // ClearAll with the annex's column count; a file that does not exist gives the template.
    // Otherwise each line (CR LF, LF or CR; a UTF-8 byte-order mark converted) becomes a row
    // of its first ColCount tab fields, each trimmed; reading stops after the "END" row (any
    // case) or at the end of the file. The table grows to hold more rows than it has.
    // Throws EInOutError when an existing file cannot be read.
    void LoadFromFile(const std::string& fileName, bool annex9, const std::vector<std::string>& sourceNames);
    // The lines of the file as SaveToFile writes them, each without its line end.
    std::vector<std::string> SaveLines() const;
    // Writes SaveLines with CR LF to a file beside the target and renames it over the
    // target. False when anything failed; an existing file then stays as it was, and
    // `error` (when given) holds the system's error number of the failure (0 when none).
    bool SaveToFile(const std::string& fileName, int* error = nullptr) const;

    // Each selected row's cells joined by tabs, each row followed by CR LF.
    std::string CopyText(const REditOpSelection& selection) const;
    // Cuts the text into lines (ending at CR LF, LF or CR; a last piece without a line end is
    // a line when it is not empty) and the lines into cells at tabs; at most ColCount cells
    // per line are taken, and shorter lines are padded with empty cells to the longest. The
    // block goes with its top-left cell at (left, top); the table grows when the block
    // reaches past its last row. A pasted count that the file's reader cannot read
    // (CountAccepted) is refused: that cell keeps its text. The number of refused cells;
    // `refusedCells` (when given) gets each of them as (column, row), row by row.
    // A cell the paste cannot place, because the file would never hold it, is not placed
    // either: one beyond the last column, one on the "END" row after its first cell and one
    // below that row (judged with the whole block in place, as the counts). `unplacedCells`
    // (when given) gets those of them that had a text, row by row, so that nothing is shown
    // that the save would drop.
    struct RUnplacedCell {
        int32_t Col = 0;
        int32_t Row = 0;
        std::string Text;
    };
    int32_t Paste(const std::string& text, int32_t left, int32_t top,
                  std::vector<std::pair<int32_t, int32_t>>* refusedCells = nullptr,
                  std::vector<RUnplacedCell>* unplacedCells = nullptr);

    // Whether the cell, holding `text`, would be a count of the file that the operating-data
    // reader takes as it is written (ReadCount), or no count at all. A count is a cell before
    // the "END" row, below the heading line (the first line of the file that is no comment),
    // in a row that is no comment, in a column headed WKa to WKf (numbers from 0, read as
    // single precision) or Tag or Abend (whole numbers from 0). An empty count is saved as 0
    // and is accepted; "1e3", "-0" and "  400 " are counts to the reader; "2x0000", "abc",
    // "12,5" and "-1" are not, nor "2.5" under Tag or Abend, nor a number the reader's store
    // cannot keep as written.
    bool CountAccepted(int32_t col, int32_t row, const std::string& text) const;
    // The column's heading as the file's heading line names it ("Tag", "WKa") and whether the
    // reader takes its counts as whole numbers (Tag, Abend); empty and false beyond the line.
    struct RCountColumn {
        std::string Heading;
        bool Whole = false;
    };
    RCountColumn CountColumn(int32_t col) const;
    // Empties the selected cells.
    void ClearCells(const REditOpSelection& selection);
    // Removes the selected rows: every row from the first selected one on takes the content
    // of the row as many rows further down as were selected; the rows at the end become
    // empty. The row count stays.
    void DeleteRows(const REditOpSelection& selection);

private:
    // Makes sure the table holds at least `count` rows.
    void GrowTo(int64_t count);
    // The row as SaveLines writes it (an empty line for a row without any text).
    std::string LineOf(int32_t row) const;
    // The row index of the "END" row, or RowCount when there is none.
    int32_t EndRow() const;
    // How the reader reads each column: no count, single precision, rounded integer.
    enum class ECountKind { None, Single, Whole };
    // Where the counts are: the "END" row, the heading line and each column's kind.
    struct RCountLayout {
        int32_t End = 0;
        int32_t Heading = 0;
        std::vector<ECountKind> Kinds;
    };
    RCountLayout CountLayout() const;
    // Whether the cell as it stands is a count the reader cannot read.
    bool UnreadableCount(int32_t col, int32_t row, const RCountLayout& layout) const;

    int32_t mColCount = kEditOpColumnsA7;
    std::vector<std::vector<std::string>> mRows;
};
