// Operating data of a shooting range for annexes 7 and 9 of the noise ordinance: the
// readers of the two tab-separated files beside a project, the annex-7 pre-calculation
// (level correction K per weapon category, each source's share of the category's shots)
// and the one writer of both layouts. Source names are kept upper-cased (a to z only), as
// the rating program compares them with the kernel's result names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/GISinputs.h"

// The six weapon categories a to f.
constexpr int32_t kCategoryCount = 6;

// One operating-data row of annex 7: yearly shots of a source, half-days of the working-day
// or Sunday row, or the corrections K in dB; one value per category a to f.
struct RCategories {
    std::string Name;
    int32_t Index = -1;
    std::array<float, kCategoryCount> Values{};
};
using ACategories = std::vector<RCategories>;

// Whole numbers per category a to f (the yearly totals).
struct RCategoriesInt {
    std::array<int32_t, kCategoryCount> Values{};
};
using ACategoriesInt = std::vector<RCategoriesInt>;

// One source of annex 9: shots by day ("Tag") and in the evening ("Abend").
struct RCategoriesA9 {
    std::string Name;
    int32_t Index = -1;
    int32_t Day = 0;
    int32_t Evening = 0;
};
using ACategoriesA9 = std::vector<RCategoriesA9>;

// The kinds of value an operating-data table holds, each with the range a count of its kind
// can have: half-days of a year (two on each day of a leap year), and yearly shots of a source
// in a weapon category (annex 7) or in a period of the day (annex 9). A hand-edited table
// that goes beyond them holds a typing error, not a range in use.
enum class ECountKind {
    HalfDays,
    Shots,
};
constexpr double kMostHalfDays = 732;
constexpr double kMostShots = 10000000;
// The most shots a category of annex 7 may add up to over all sources: the totals are whole
// numbers of 32 bits.
constexpr double kMostCategoryShots = 2000000000;
// The greatest count of a kind.
double MostOf(ECountKind kind);

// A count cell that holds a number, but not a count as written: a fraction of a shot in
// annex 9, rated rounded (halves to even). The rating program names it with the value it
// is rated with.
struct RUnreadableCell {
    std::string Source; // the row's first field as written
    std::string Column; // "Tag" or "Abend" as the header writes it
    std::string Text;   // the cell as written
    std::string Read;   // the value the cell is rated with
};

// How a reader takes the text of a count cell (every number by the cell rule, ReadCellNumber:
// the project's one number rule on the cell as written, a marker "\xA8" in it no part of a number).
enum class ECountReading {
    Count,        // the count as written; an empty cell is 0 by the format
    NoNumber,     // no number ("x", "NaN", "1 2", "20'000", ".", "e5"): refused
    OutOfRange,   // a number outside 0 to MostOf(kind): refused
    Inadmissible, // a whole-count cell (annex 9) holding a fraction: rated rounded
};
// The verdict on one cell's text and, unless NoNumber, its value as written ("-0" is 0,
// "1e3" and "1000,0" are 1000). `whole` for the annex-9 counts.
ECountReading ReadCount(std::string_view text, ECountKind kind, bool whole, double& value);
// The same for a shot count: `whole` for annex 9.
ECountReading ReadCount(std::string_view text, bool whole);
// The annex-9 count in the text: the decimal number rounded halves to even, 0 for a text that
// is no number. Throws ERangeError beyond 32 bits.
int32_t WholeCount(std::string_view text);

// A table of the operating-data layout read whole (CGISsimpleInputs with the column list
// `columns`), every record with its line and fields. Throws EInOutError naming the file:
// msgBadErrReading + file when it is missing or has no header; with `endRequired` msg7071
// for a table that ends without its "END" line (the writers always write it: the file was
// cut); msg7070 for a row that lacks a field of a column the list names, msg7070a for a
// field given beyond the header's columns.
struct ROperationTable {
    std::string File;
    std::vector<Rinput> Records;
    Astring Columns; // per name of the list, the column's name as the header writes it
};
ROperationTable ReadOperationTable(const std::string& fileName, const char* columns, bool endRequired);
// Value `column` (index into the list) of record `row` by ReadCount, refused with file, line,
// column and text: EInOutError msg7068 for no number, msg7069 (with the range) outside it.
// A fraction in a `whole` cell is rounded halves to even and listed in `inadmissible`.
double CountCell(const ROperationTable& table, size_t row, size_t column, ECountKind kind, bool whole,
                 std::vector<RUnreadableCell>* inadmissible);

// The readers' common base; both operations do nothing here.
class COperationData {
public:
    virtual ~COperationData() = default;
    // Reads a file whose name ends in ".txt" (any case); another name loads nothing.
    virtual void LoadFile(const std::string& fileName);
    virtual void PreCalc();

    // The cells of the last load that held a number that is no count as written
    // (ECountReading::Inadmissible), in file order, with the value they are rated with.
    std::vector<RUnreadableCell> Inadmissible;
};

// Annex 7: working-day and Sunday half-days per category and the yearly shots per source.
class COperationDataA7 : public COperationData {
public:
    // Throws EInOutError: msgBadErrReading (missing file, no header), msg7030 (fewer than
    // two rows), msg7031 / msg7032 (first / second row not the half-day row), each followed
    // by the file name; the table reader's own error for a missing column; the refusals of
    // ReadOperationTable (END required) and CountCell for every cell (half-days and shots),
    // msg7069a for a category whose shots add up beyond kMostCategoryShots.
    void LoadFile(const std::string& fileName) override;
    // Totals per category (rounded after each source, halves to even), the corrections
    // K = 10 lg(dW + 3 dS) + 3 lg(M) - 44, then each source's share of its category: its
    // shots divided by the category's shots as written, so that the shares of a category
    // add up to 1 (a total rounded to whole shots would not be the sum of the counts it
    // divides). Throws EInOutError (msg7029 with the category letter) when a source has
    // shots in a category whose total is 0. A second call divides the shares again.
    void PreCalc() override;

    ACategories Sources;      // in file order, names upper-cased
    RCategories Correction;   // K a to f after PreCalc; name empty
    RCategories WorkingDays;  // "WerkHalbtage" as written in the file
    RCategories Sundays;      // "SonnHalbtage" as written in the file
    RCategoriesInt Totals;    // yearly shots per category, after PreCalc
};

// Annex 9: shots by day and in the evening per source.
class COperationDataA9 : public COperationData {
public:
    // Throws EInOutError (msgBadErrReading + file name) when the file is missing or has no
    // header line, and the refusals of ReadOperationTable (END required) and CountCell.
    // A fraction of a shot is rounded halves to even and listed in Inadmissible.
    void LoadFile(const std::string& fileName) override;

    ACategoriesA9 Rows; // in file order, names upper-cased
};

void CatClear(RCategoriesInt& row);
void CatClear(RCategories& row);
void CatClear(RCategoriesA9& row);
// Adds the six values in single precision.
void CatAddTo(RCategories& sum, const RCategories& row);
// sum := sum + value rounded halves to even, per category. Throws ERangeError when a
// total leaves 32 bits.
void CatAddTo(RCategoriesInt& sum, const RCategories& row);
// Divides the six values, a to f, through Divide00: a divisor 0 is accepted for a value 0.
// Throws EInOutError (msg7029 with the category letter) for a divisor 0 under a value
// other than 0; the categories before it are divided already.
void CatDivide(RCategories& row, const RCategoriesInt& by);
void CatDivide(RCategories& row, const RCategories& by);
// The decimal number in the cell (ReadCellNumber) in single precision; 0 for an empty text
// or a text that is no number. Throws EMathError for a number beyond single range.
float ToSing(std::string_view text);

// Writes the annex-7 layout: header lines in the current language, the half-day rows
// "WerkHalbtage" and "SonnHalbtage", one row per source (name as given, values as "%g"),
// "END"; every line ended by CR LF. Written beside the target and renamed over it: false
// when anything failed, an existing file then unchanged.
bool WriteOperationDataA7(const std::string& fileName, const RCategories& workingDays,
                          const RCategories& sundays, const ACategories& sources);
// Writes the annex-9 layout likewise: one row per source with its two counts.
bool WriteOperationDataA9(const std::string& fileName, const ACategoriesA9& rows);
