// Operating data for annexes 7 and 9: readers through the simple attribute-table reader,
// the annex-7 pre-calculation and the writer of both layouts.

#include "formats/OperationData.h"

#include <algorithm>
#include <cmath>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTeskLr.h"
#include "foundation/MathChecks.h"
#include "foundation/aku1.h"
#include "foundation/procs.h"
#include "formats/GISinputs.h"
#include "formats/ProjectText.h"
#include "formats/WlpData.h"
#include "platform/Paths.h"

namespace {

// A name's position in the list is the index ReadOperationTable and CountCell work with: 0 is the
// source name, 1 to 6 are the categories a to f. The names stand in capitals because only the
// header's side is folded before the comparison, and without "*" each of them is required.
const char* const kColumnsA7 = "QUELLE WKA WKB WKC WKD WKE WKF";
const char* const kColumnsA9 = "QUELLE TAG ABEND";
const char* const kSlashes = "/////////////////////////////////////////////////////////////////////";

// The file is an operating-data file: its extension, upper-cased, is ".TXT".
bool HasTxtExtension(const std::string& fileName)
{
    const std::string name = platform::NamePart(fileName);
    const size_t dot = name.rfind('.');
    return dot != std::string::npos && UpperCase(name.substr(dot)) == ".TXT";
}

// Whether the cell is a number by the cell rule; `value` is it then. A cell holds no marker
// to drop: "2\xA80000" is no count, where a project's value would read as 20000.
bool CellNumber(std::string_view text, double& value)
{
    return ReadCellNumber(text, value) == EProjectNumber::Number;
}

// The column of the list's name `index` as the header writes it.
std::string ColumnName(const Astring& header, const AInteger& map, size_t index)
{
    // The map runs from header column to list index, so finding a name's column means searching it
    // backwards. A name that no column maps gives an empty text.
    for (size_t i = 0; i < map.size() && i < header.size(); ++i) {
        if (map[i] == static_cast<int32_t>(index))
            return header[i];
    }
    return std::string();
}

// The header's column index of the list's name `index`; -1 without one.
int64_t ColumnIndex(const AInteger& map, size_t index)
{
    // Same backward search as ColumnName, but -1 keeps "no column" apart from column 0.
    for (size_t i = 0; i < map.size(); ++i) {
        if (map[i] == static_cast<int32_t>(index))
            return static_cast<int64_t>(i);
    }
    return -1;
}

// A count as the rating program names it: whole numbers with all their digits.
std::string CountText(double value)
{
    // Below 1e15 the cast to 64 bits is exact, so 2000000000 is written out in full in a refusal
    // instead of in the exponent form of "%g". Fractions and larger values go through FormatG.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<int64_t>(value));
    return FormatG(value);
}

// The base-10 logarithm, held at `floor` for arguments <= 0 and for smaller results.
double LimitedLog10(double value, double floor)
{
    // Written as a negation so that a NaN also ends at the floor and never reaches the logarithm.
    if (!(value > 0))
        return floor;
    const double l = std::log10(value);
    return l < floor ? floor : l;
}

// Throws msg7029 for the category when the division was refused.
void CheckDivided(bool ok, int32_t category)
{
    if (!ok) {
        // Category 0 gives "a", category 5 gives "f".
        const std::string letter(1, static_cast<char>('a' + category));
        throw EInOutError(Format(msg7029, {letter}));
    }
}

// "Name" and the values each after a TAB.
std::string ValuesLine(const std::string& name, const RCategories& row)
{
    std::string line = name;
    for (float v : row.Values)
        line += "\t" + FormatG(static_cast<double>(v));
    return line;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Readers.

void COperationData::LoadFile(const std::string&)
{
}

void COperationData::PreCalc()
{
}

void COperationDataA7::LoadFile(const std::string& fileName)
{
    // A file of another extension returns before any member is touched, so data from an earlier
    // load stays in place.
    if (!HasTxtExtension(fileName))
        return;
    const ROperationTable table = ReadOperationTable(fileName, kColumnsA7, true);
    const std::vector<Rinput>& records = table.Records;
    // The two half-day rows must be there; a table with just those two is accepted and leaves
    // Sources empty.
    if (records.size() < 2)
        throw EInOutError(msg7030.Text() + fileName);
    // Builds one row from record r. The categories sit one place behind the name, hence c + 1.
    // Fractions are accepted as written, since `whole` is false; CountCell then has nothing to
    // list, which is why no list is passed.
    const auto rowFrom = [&](size_t r, std::string name, ECountKind kind) {
        RCategories row;
        row.Name = std::move(name);
        row.Index = -1;
        for (size_t c = 0; c < kCategoryCount; ++c)
            row.Values[c] = static_cast<float>(CountCell(table, r, c + 1, kind, false, nullptr));
        return row;
    };
    // The half-day rows are recognised by place and name together: the working-day row must be
    // record 0 and the Sunday row record 1. The comparison folds the case, while the name is
    // stored as the file has it.
    if (UpperCase(records[0].Values[0]) != "WERKHALBTAGE")
        throw EInOutError(msg7031.Text() + fileName);
    WorkingDays = rowFrom(0, records[0].Values[0], ECountKind::HalfDays);
    if (UpperCase(records[1].Values[0]) != "SONNHALBTAGE")
        throw EInOutError(msg7032.Text() + fileName);
    Sundays = rowFrom(1, records[1].Values[0], ECountKind::HalfDays);
    ACategories sources;
    // Summed in double precision, because the limit is to be checked before PreCalc adds the same
    // shots up in 32-bit whole numbers.
    std::array<double, kCategoryCount> sums{};
    for (size_t i = 2; i < records.size(); ++i) {
        sources.push_back(rowFrom(i, UpperCase(records[i].Values[0]), ECountKind::Shots));
        for (size_t c = 0; c < kCategoryCount; ++c)
            sums[c] += static_cast<double>(sources.back().Values[c]);
    }
    for (size_t c = 0; c < kCategoryCount; ++c) {
        // 200 sources of 10000000 shots reach exactly 2000000000 and pass; one shot more is
        // refused. The distance to the 32-bit maximum of 2147483647 leaves room for the rounding
        // that CatAddTo does after each source.
        if (sums[c] > kMostCategoryShots)
            throw EInOutError(Format(msg7069a, {fileName, table.Columns[c + 1], CountText(sums[c]),
                                                CountText(kMostCategoryShots)}));
    }
    // Replaced only after every source row and every category sum has passed, so a refused table
    // leaves the earlier sources standing.
    Sources = std::move(sources);
    // Annex 7 rates fractions as written, so a load never has a cell to list here.
    Inadmissible.clear();
}

// The order matters: totals and sums are taken from the shots, the corrections from the totals,
// and only then are the shots in Sources overwritten by the shares. Sources must therefore hold
// shots, as LoadFile leaves them, when this is called.
void COperationDataA7::PreCalc()
{
    CatClear(Totals);
    // Kept beside Totals because those are rounded after each source. Two sources of 1.5 shots
    // give a total of 4 (0 + 1.5 becomes 2, 2 + 1.5 becomes 4) but a sum of 3; divided by the sum,
    // each share is 0.5 and not 0.375.
    std::array<double, kCategoryCount> sums{};
    for (const RCategories& row : Sources) {
        CatAddTo(Totals, row);
        for (size_t c = 0; c < kCategoryCount; ++c)
            sums[c] += static_cast<double>(row.Values[c]);
    }
    Correction.Index = -1;
    for (size_t c = 0; c < kCategoryCount; ++c) {
        // A Sunday half-day weighs three times a working-day one: 100 working and 10 Sunday
        // half-days give 130. With 10000 shots, K is 10 * 2.114 + 3 * 4 - 44, about -10.9 dB.
        const double days = 3.0 * static_cast<double>(Sundays.Values[c]) +
                            static_cast<double>(WorkingDays.Values[c]);
        const double l1 = LimitedLog10(days, -20.0);
        // The floors keep K finite for an unused category: no half-days contribute -200 dB to it
        // and no shots -180 dB.
        const double l2 = LimitedLog10(static_cast<double>(Totals.Values[c]), -60.0);
        Correction.Values[c] = SingleFrom(10.0 * l1 + 3.0 * l2 - 44.0, "PreCalc");
    }
    // A category of no whole shot has no correction that fits its shares: refused as the
    // division by its total would be. Otherwise the shares divide by the shots as written.
    for (RCategories& row : Sources) {
        for (size_t c = 0; c < kCategoryCount; ++c) {
            // Refuses shots under a total that was rounded to 0, for example a single source with
            // 0.4 shots. A source without shots passes whatever the total is.
            CheckDivided(Totals.Values[c] != 0 || row.Values[c] == 0.0f, static_cast<int32_t>(c));
            // A category nobody shoots in has the sum 0; its values stay 0 instead of becoming
            // 0/0.
            if (sums[c] > 0)
                row.Values[c] = static_cast<float>(static_cast<double>(row.Values[c]) / sums[c]);
        }
    }
}

void COperationDataA9::LoadFile(const std::string& fileName)
{
    if (!HasTxtExtension(fileName))
        return;
    const ROperationTable table = ReadOperationTable(fileName, kColumnsA9, true);
    // Rows and findings are collected locally and moved into the members at the end, so a refusal
    // halfway leaves the last load complete. A table without records is accepted and gives empty
    // Rows.
    std::vector<RUnreadableCell> inadmissible;
    ACategoriesA9 rows;
    for (size_t r = 0; r < table.Records.size(); ++r) {
        RCategoriesA9 row;
        row.Name = UpperCase(table.Records[r].Values[0]);
        row.Index = -1;
        // The cast loses nothing: with `whole` set CountCell returns a whole number of at most
        // 10000000. Day is read before Evening so that the findings of a row are listed in that
        // order.
        row.Day = static_cast<int32_t>(CountCell(table, r, 1, ECountKind::Shots, true, &inadmissible));
        row.Evening = static_cast<int32_t>(CountCell(table, r, 2, ECountKind::Shots, true, &inadmissible));
        rows.push_back(std::move(row));
    }
    Rows = std::move(rows);
    Inadmissible = std::move(inadmissible);
}

// ---------------------------------------------------------------------------------------
// Tables and cells.

double MostOf(ECountKind kind)
{
    return kind == ECountKind::HalfDays ? kMostHalfDays : kMostShots;
}

ROperationTable ReadOperationTable(const std::string& fileName, const char* columns, bool endRequired)
{
    CGISsimpleInputs reader;
    // Its findings are refusals here, named with the file and the line: none goes to a log.
    reader.SwitchLoggerOff();
    // The reader answers false both for a missing file and for one without a header line, so the
    // two share one message.
    if (!reader.ReadInputs(fileName, columns))
        throw EInOutError(msgBadErrReading.Text() + fileName);
    // Without the END line a file cut exactly between two records would look like a shorter but
    // complete table.
    if (endRequired && !reader.mEndRead)
        throw EInOutError(Format(msg7071, {fileName, reader.mLastLine}));
    ROperationTable table;
    table.File = fileName;
    const Astring header = reader.GetHeaderFields();
    const AInteger map = reader.GetMap();
    const size_t names = static_cast<size_t>(reader.GetHeaderDefsCount());
    for (size_t j = 0; j < names; ++j)
        table.Columns.push_back(ColumnName(header, map, j));
    for (const Rinput& record : reader.mInputs) {
        for (size_t j = 0; j < names; ++j) {
            const int64_t column = ColumnIndex(map, j);
            // Catches a line that stops before a wanted column: with seven columns in the header
            // and five fields in the line, column index 5 is missing. Such a cell would otherwise
            // pass as empty and count as 0. Columns the list does not name may be absent, and -1
            // stands for a name without column, which only an optional name can be.
            if (column >= 0 && static_cast<size_t>(column) >= record.Fields.size())
                throw EInOutError(Format(msg7070, {fileName, record.Line, table.Columns[j]}));
        }
        // Blank fields behind the last column, as left by trailing TABs, are tolerated; only one
        // with text in it is refused.
        for (size_t i = header.size(); i < record.Fields.size(); ++i) {
            if (!TrimmedView(record.Fields[i]).empty())
                throw EInOutError(Format(msg7070a, {fileName, record.Line, record.Fields[i],
                                                    static_cast<int64_t>(header.size())}));
        }
    }
    table.Records = std::move(reader.mInputs);
    return table;
}

double CountCell(const ROperationTable& table, size_t row, size_t column, ECountKind kind, bool whole,
                 std::vector<RUnreadableCell>* inadmissible)
{
    // Values are ordered by the list and not by the file, so the same `column` serves for the
    // value and for the header's own spelling in table.Columns.
    const Rinput& record = table.Records[row];
    const std::string& text = record.Values[column];
    double value = 0;
    switch (ReadCount(text, kind, whole, value)) {
    case ECountReading::Count:
        return value;
    case ECountReading::NoNumber:
        throw EInOutError(Format(msg7068, {table.File, record.Line, table.Columns[column], Trim(text)}));
    case ECountReading::OutOfRange:
        throw EInOutError(Format(msg7069, {table.File, record.Line, table.Columns[column], Trim(text), "0",
                                           CountText(MostOf(kind))}));
    case ECountReading::Inadmissible:
        break;
    }
    // Reached only for a fraction in a whole-count cell. In the default rounding mode 2.5 becomes
    // 2 and 3.5 becomes 4. The range was checked before, and as its limits are whole numbers,
    // rounding cannot leave it.
    const double rounded = std::nearbyint(value);
    if (inadmissible != nullptr)
        inadmissible->push_back({record.Values[0], table.Columns[column], Trim(text), CountText(rounded)});
    return rounded;
}

ECountReading ReadCount(std::string_view text, ECountKind kind, bool whole, double& value)
{
    value = 0;
    // Tested before the number rule, which would otherwise report a blank cell as no number.
    if (TrimmedView(text).empty())
        return ECountReading::Count;
    if (!CellNumber(text, value))
        return ECountReading::NoNumber;
    if (value == 0)
        value = 0; // "-0" is 0
    // The negated form also refuses a value that compares with nothing, such as NaN.
    if (!(value >= 0 && value <= MostOf(kind)))
        return ECountReading::OutOfRange;
    // The range comes first, so 10000000.5 shots are out of range and not merely inadmissible. For
    // 12.5 the verdict depends on `whole`, and `value` is handed back unrounded either way;
    // rounding is left to CountCell.
    return whole && value != std::floor(value) ? ECountReading::Inadmissible : ECountReading::Count;
}

ECountReading ReadCount(std::string_view text, bool whole)
{
    double value = 0;
    return ReadCount(text, ECountKind::Shots, whole, value);
}

// ---------------------------------------------------------------------------------------
// Record routines.

void CatClear(RCategoriesInt& row)
{
    row.Values.fill(0);
}

void CatClear(RCategories& row)
{
    row.Name.clear();
    row.Index = -1;
    row.Values.fill(0.0f);
}

void CatClear(RCategoriesA9& row)
{
    row.Name.clear();
    row.Index = -1;
    row.Day = 0;
    row.Evening = 0;
}

void CatAddTo(RCategories& sum, const RCategories& row)
{
    // Added in double precision and narrowed once per category; the name and index of `sum` stay
    // as they are.
    for (size_t c = 0; c < kCategoryCount; ++c)
        sum.Values[c] = SingleFrom(static_cast<double>(sum.Values[c]) + row.Values[c], "CatAddTo");
}

void CatAddTo(RCategoriesInt& sum, const RCategories& row)
{
    // The rounded total is carried into the next call, so with fractions the result depends on the
    // number and order of the rows added.
    for (size_t c = 0; c < kCategoryCount; ++c)
        sum.Values[c] =
            RoundToInt32(static_cast<double>(sum.Values[c]) + static_cast<double>(row.Values[c]));
}

void CatDivide(RCategories& row, const RCategoriesInt& by)
{
    // Divide00 changes the value in place and its result only tells whether the division was
    // accepted, so the loop stops at the first refused category.
    for (size_t c = 0; c < kCategoryCount; ++c)
        CheckDivided(Divide00(row.Values[c], by.Values[c]), static_cast<int32_t>(c));
}

void CatDivide(RCategories& row, const RCategories& by)
{
    for (size_t c = 0; c < kCategoryCount; ++c)
        CheckDivided(Divide00(row.Values[c], by.Values[c]), static_cast<int32_t>(c));
}

float ToSing(std::string_view text)
{
    double value = 0;
    // The caller cannot tell a text that is no number from a written 0, and no count range is
    // applied; ReadCount gives both verdicts.
    if (!CellNumber(text, value))
        return 0.0f;
    return SingleFrom(value, "ToSing");
}

int32_t WholeCount(std::string_view text)
{
    double value = 0;
    if (!CellNumber(text, value))
        return 0;
    // Rounded from the number itself, not from a single-precision copy of it: a count above
    // 2^24 ("16777217") stays the count that was written.
    try {
        return RoundToInt32(value);
    } catch (const ERangeError&) {
        // Thrown anew so that the message names the routine and the text of the cell.
        throw ERangeError(msgErrInProc.Text() + "WholeCount (" + std::string(text) + ")");
    }
}

// ---------------------------------------------------------------------------------------
// Writer.

namespace {

// The six header lines of both layouts with the language's title and underline.
void WriteHeader(CWlpWriter& writer, const std::string& title, const std::string& underline)
{
    writer.WriteLine(kSlashes);
    writer.WriteLine("//");
    writer.WriteLine(title);
    writer.WriteLine(underline);
    writer.WriteLine("//");
    writer.WriteLine(kSlashes);
}

} // namespace

bool WriteOperationDataA7(const std::string& fileName, const RCategories& workingDays,
                          const RCategories& sundays, const ACategories& sources)
{
    CWlpWriter writer;
    // Nothing is replaced at this point; the target changes only through the Commit at the end.
    if (!writer.Open(fileName))
        return false;
    const char* const rule = "//----\t---\t---\t---\t---\t---\t---";
    WriteHeader(writer, msg8355.Text(), msg8356.Text());
    writer.WriteLine(rule);
    // Folded to capitals, these names are those of kColumnsA7, which LoadFile requires; a change
    // here needs the same change there.
    writer.WriteLine("Quelle\tWKa\tWKb\tWKc\tWKd\tWKe\tWKf");
    writer.WriteLine(rule);
    // The two labels are fixed, whatever names the rows carry, and this order is the one LoadFile
    // insists on.
    writer.WriteLine(ValuesLine("WerkHalbtage", workingDays));
    writer.WriteLine(ValuesLine("SonnHalbtage", sundays));
    writer.WriteLine(rule);
    // The values are written as given. After PreCalc the sources of COperationDataA7 hold shares,
    // so a caller who wants shots in the file must pass the rows from before it.
    for (const RCategories& row : sources)
        writer.WriteLine(ValuesLine(row.Name, row));
    // LoadFile refuses a table without this line as cut.
    writer.WriteLine("END");
    return writer.Commit();
}

bool WriteOperationDataA9(const std::string& fileName, const ACategoriesA9& rows)
{
    CWlpWriter writer;
    if (!writer.Open(fileName))
        return false;
    const char* const rule = "//----\t---\t----";
    WriteHeader(writer, msg8357.Text(), msg8358.Text());
    writer.WriteLine(rule);
    // These names must fold to those of kColumnsA9 for the file to be readable again.
    writer.WriteLine("Quelle\tTag\tAbend");
    writer.WriteLine(rule);
    for (const RCategoriesA9& row : rows)
        writer.WriteLine(row.Name + "\t" + std::to_string(row.Day) + "\t" + std::to_string(row.Evening));
    writer.WriteLine("END");
    return writer.Commit();
}
