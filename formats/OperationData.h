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

// A count cell the readers do not take as written: text that is no number (read as 0), or a
// number that is no count of its file (see ECountReading; read as the reader stores it). The
// rating program names it, so that a hand-edited file does not pass in silence.
struct RUnreadableCell {
    std::string Source; // the row's first field as written
    std::string Column; // "WKa" to "WKf", "Tag" or "Abend"
    std::string Text;   // the cell as written
    std::string Read;   // the value the cell is rated with, as the rating program prints it
                        // (an annex-9 count below 0 is rated as 0)
};

// How a reader takes the text of a count cell.
enum class ECountReading {
    Count,        // the count as written; an empty cell is 0 by the format
    NoNumber,     // no number: read as 0
    Inadmissible, // a number, but negative, not whole in an annex-9 cell, or a whole annex-7
                  // count that single precision cannot hold ("16777217"); read as the
                  // reader stores it
};
// The verdict on one cell's text: `whole` for the annex-9 counts (whole numbers from 0, kept
// as 32-bit integers), otherwise an annex-7 value (numbers from 0; a whole one must be held
// by single precision, a fraction is stored to single precision as it is, so the writer's
// "0.100000001490116" is admissible). "-0" is 0 and "1e3" is 1000, both counts. Throws as the reader does for a number beyond the
// store's range (ERangeError for annex 9, EMathError for annex 7).
ECountReading ReadCount(std::string_view text, bool whole);
// The annex-9 count in the text: the decimal number rounded halves to even, 0 for a text that
// is no number. Throws ERangeError beyond 32 bits.
int32_t WholeCount(std::string_view text);

// The readers' common base; both operations do nothing here.
class COperationData {
public:
    virtual ~COperationData() = default;
    // Reads a file whose name ends in ".txt" (any case); another name loads nothing.
    virtual void LoadFile(const std::string& fileName);
    virtual void PreCalc();

    // The cells of the last load that held no number, in file order (empty cells are 0 by
    // the format and not listed).
    std::vector<RUnreadableCell> Unreadable;
    // The cells of the last load that held a number that is no count as written
    // (ECountReading::Inadmissible), in file order, with the value they are rated with.
    std::vector<RUnreadableCell> Inadmissible;
};

// Annex 7: working-day and Sunday half-days per category and the yearly shots per source.
class COperationDataA7 : public COperationData {
public:
    // Throws EInOutError: msgBadErrReading (missing file, no header), msg7030 (fewer than
    // two rows), msg7031 / msg7032 (first / second row not the half-day row), each followed
    // by the file name; the table reader's own error for a missing column; EMathError for
    // a value beyond single range.
    void LoadFile(const std::string& fileName) override;
    // Totals per category (rounded after each source, halves to even), the corrections
    // K = 10 lg(dW + 3 dS) + 3 lg(M) - 44, then each source's share of its category.
    // Throws EInOutError (msg7029 with the category letter) when a source has shots in a
    // category whose total is 0. A second call divides the shares again.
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
    // header line; ERangeError for a count beyond 32 bits. Counts are rounded from the number
    // as written (WholeCount), so every whole count of 32 bits is kept as it stands.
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
// The decimal number in the text in single precision; 0 for an empty text or a text that
// is no number. Throws EMathError for a number beyond single range.
float ToSing(std::string_view text);

// Writes the annex-7 layout: header lines in the current language, the half-day rows
// "WerkHalbtage" and "SonnHalbtage", one row per source (name as given, values as "%g"),
// "END"; every line ended by CR LF. Written beside the target and renamed over it: false
// when anything failed, an existing file then unchanged.
bool WriteOperationDataA7(const std::string& fileName, const RCategories& workingDays,
                          const RCategories& sundays, const ACategories& sources);
// Writes the annex-9 layout likewise: one row per source with its two counts.
bool WriteOperationDataA9(const std::string& fileName, const ACategoriesA9& rows);
