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
#include "formats/WlpData.h"
#include "platform/Paths.h"

namespace {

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

// Reads the table; msgBadErrReading + file name when the reader fails.
std::vector<Rinput> ReadTable(const std::string& fileName, const char* columns)
{
    CGISsimpleInputs reader;
    if (!reader.ReadInputs(fileName, columns))
        throw EInOutError(msgBadErrReading.Text() + fileName);
    return std::move(reader.mInputs);
}

// Whether the single-precision store holds the value: a whole number must come back as
// itself (16777217 does not, it is kept as 16777216); a fraction is stored to single
// precision by design, so 0.1 and the writer's own "0.100000001490116" both pass.
bool HeldInSingle(double value, float single)
{
    return value != std::floor(value) || static_cast<double>(single) == value;
}

// The value a cell is rated with, as the rating program names it. An annex-9 count below 0
// is rated as 0: the source's 10 lg n is held at its floor and its shots drop out.
std::string ReadText(std::string_view text, bool whole)
{
    if (whole)
        return std::to_string(std::max(WholeCount(text), 0));
    return FormatG(static_cast<double>(ToSing(text)));
}

// The cells after the name that the reader does not take as written, named by `columns`
// (the names of the columns after "Quelle", in the reader's column order): text that is no
// number into `unreadable`, numbers that are no count into `inadmissible`.
void CollectUnfit(const std::vector<Rinput>& records, const std::vector<std::string>& columns, bool whole,
                  std::vector<RUnreadableCell>& unreadable, std::vector<RUnreadableCell>& inadmissible)
{
    for (const Rinput& record : records) {
        for (size_t c = 0; c < columns.size() && c + 1 < record.Values.size(); ++c) {
            const std::string& text = record.Values[c + 1];
            switch (ReadCount(text, whole)) {
            case ECountReading::Count:
                break;
            case ECountReading::NoNumber:
                unreadable.push_back({record.Values[0], columns[c], text, "0"});
                break;
            case ECountReading::Inadmissible:
                inadmissible.push_back({record.Values[0], columns[c], text, ReadText(text, whole)});
                break;
            }
        }
    }
}

// A row of name and six values from a record of the annex-7 table.
RCategories RowFrom(const Rinput& record, std::string name)
{
    RCategories row;
    row.Name = std::move(name);
    row.Index = -1;
    for (int32_t c = 0; c < kCategoryCount; ++c)
        row.Values[static_cast<size_t>(c)] = ToSing(record.Values[static_cast<size_t>(c) + 1]);
    return row;
}

// The base-10 logarithm, held at `floor` for arguments <= 0 and for smaller results.
double LimitedLog10(double value, double floor)
{
    if (!(value > 0))
        return floor;
    const double l = std::log10(value);
    return l < floor ? floor : l;
}

// Throws msg7029 for the category when the division was refused.
void CheckDivided(bool ok, int32_t category)
{
    if (!ok) {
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
    if (!HasTxtExtension(fileName))
        return;
    const std::vector<Rinput> records = ReadTable(fileName, kColumnsA7);
    if (records.size() < 2)
        throw EInOutError(msg7030.Text() + fileName);
    if (UpperCase(records[0].Values[0]) != "WERKHALBTAGE")
        throw EInOutError(msg7031.Text() + fileName);
    WorkingDays = RowFrom(records[0], records[0].Values[0]);
    if (UpperCase(records[1].Values[0]) != "SONNHALBTAGE")
        throw EInOutError(msg7032.Text() + fileName);
    Sundays = RowFrom(records[1], records[1].Values[0]);
    ACategories sources;
    for (size_t i = 2; i < records.size(); ++i)
        sources.push_back(RowFrom(records[i], UpperCase(records[i].Values[0])));
    Sources = std::move(sources);
    Unreadable.clear();
    Inadmissible.clear();
    CollectUnfit(records, {"WKa", "WKb", "WKc", "WKd", "WKe", "WKf"}, false, Unreadable, Inadmissible);
}

void COperationDataA7::PreCalc()
{
    CatClear(Totals);
    for (const RCategories& row : Sources)
        CatAddTo(Totals, row);
    Correction.Index = -1;
    for (size_t c = 0; c < kCategoryCount; ++c) {
        const double days = 3.0 * static_cast<double>(Sundays.Values[c]) +
                            static_cast<double>(WorkingDays.Values[c]);
        const double l1 = LimitedLog10(days, -20.0);
        const double l2 = LimitedLog10(static_cast<double>(Totals.Values[c]), -60.0);
        Correction.Values[c] = SingleFrom(10.0 * l1 + 3.0 * l2 - 44.0, "PreCalc");
    }
    for (RCategories& row : Sources)
        CatDivide(row, Totals);
}

void COperationDataA9::LoadFile(const std::string& fileName)
{
    if (!HasTxtExtension(fileName))
        return;
    const std::vector<Rinput> records = ReadTable(fileName, kColumnsA9);
    ACategoriesA9 rows;
    for (const Rinput& record : records) {
        RCategoriesA9 row;
        row.Name = UpperCase(record.Values[0]);
        row.Index = -1;
        row.Day = WholeCount(record.Values[1]);
        row.Evening = WholeCount(record.Values[2]);
        rows.push_back(std::move(row));
    }
    Rows = std::move(rows);
    Unreadable.clear();
    Inadmissible.clear();
    CollectUnfit(records, {"Tag", "Abend"}, true, Unreadable, Inadmissible);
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
    for (size_t c = 0; c < kCategoryCount; ++c)
        sum.Values[c] = SingleFrom(static_cast<double>(sum.Values[c]) + row.Values[c], "CatAddTo");
}

void CatAddTo(RCategoriesInt& sum, const RCategories& row)
{
    for (size_t c = 0; c < kCategoryCount; ++c)
        sum.Values[c] =
            RoundToInt32(static_cast<double>(sum.Values[c]) + static_cast<double>(row.Values[c]));
}

void CatDivide(RCategories& row, const RCategoriesInt& by)
{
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
    if (ParseNumber(TrimmedView(text), value) != 0)
        return 0.0f;
    return SingleFrom(value, "ToSing");
}

int32_t WholeCount(std::string_view text)
{
    double value = 0;
    if (ParseNumber(TrimmedView(text), value) != 0)
        return 0;
    // Rounded from the number itself, not from a single-precision copy of it: a count above
    // 2^24 ("16777217") stays the count that was written.
    try {
        return RoundToInt32(value);
    } catch (const ERangeError&) {
        throw ERangeError(msgErrInProc.Text() + "WholeCount (" + std::string(text) + ")");
    }
}

ECountReading ReadCount(std::string_view text, bool whole)
{
    const std::string_view trimmed = TrimmedView(text);
    if (trimmed.empty())
        return ECountReading::Count;
    double value = 0;
    if (ParseNumber(trimmed, value) != 0)
        return ECountReading::NoNumber;
    // The store first: a number beyond its range fails as it does in the reader.
    if (whole) {
        WholeCount(trimmed);
        // "-0" is 0 and passes.
        return value < 0 || value != std::floor(value) ? ECountReading::Inadmissible : ECountReading::Count;
    }
    const float single = ToSing(trimmed);
    return value < 0 || !HeldInSingle(value, single) ? ECountReading::Inadmissible : ECountReading::Count;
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
    if (!writer.Open(fileName))
        return false;
    const char* const rule = "//----\t---\t---\t---\t---\t---\t---";
    WriteHeader(writer, msg8355.Text(), msg8356.Text());
    writer.WriteLine(rule);
    writer.WriteLine("Quelle\tWKa\tWKb\tWKc\tWKd\tWKe\tWKf");
    writer.WriteLine(rule);
    writer.WriteLine(ValuesLine("WerkHalbtage", workingDays));
    writer.WriteLine(ValuesLine("SonnHalbtage", sundays));
    writer.WriteLine(rule);
    for (const RCategories& row : sources)
        writer.WriteLine(ValuesLine(row.Name, row));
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
    writer.WriteLine("Quelle\tTag\tAbend");
    writer.WriteLine(rule);
    for (const RCategoriesA9& row : rows)
        writer.WriteLine(row.Name + "\t" + std::to_string(row.Day) + "\t" + std::to_string(row.Evening));
    writer.WriteLine("END");
    return writer.Commit();
}
