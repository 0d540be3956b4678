// The calculators' common rules: limit tables, building keys, the source check and the
// level arithmetic of annexes 7 and 9.
#include "rating/LrCalc.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <utility>
#include <unistd.h>

#include "base/Numbers.h"
#include "base/TextRules.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageTeskLr.h"
#include "base/Exceptions.h"
#include "catalogues/LanguageCommon.h"
#include "formats/GISinputs.h"
#include "formats/ProjectText.h"
#include "formats/WlpData.h"
#include "formats/ShapeFile.h"
#include "foundation/Log.h"
#include "foundation/WriteLine.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"
#include "foundation/procs.h"
#include "kernel/common/ResourceFailure.h"
#include "rating/ResultPairing.h"

namespace {

// The levels a limit can be, in dB.
constexpr double kLowestLimit = 0;
// LimitValue accepts both ends, so 0 and 200 are valid limits while -0.1 and 200.5 are refused
// with msg7069.
constexpr double kHighestLimit = 200;

// Limit `column` of record `row`: empty is no limit (kNoLimit), named in `blanks` with file,
// line and field; a number by the cell rule (ReadCellNumber: no marker dropped) within
// kLowestLimit to kHighestLimit; anything else refused with file, line and field.
double LimitValue(const ROperationTable& table, size_t row, size_t column, Astring* blanks)
{
    // The column number indexes both the record's values and the table's column names, so the same
    // number fetches the cell and the field name used in messages. It must lie within both lists.
    const Rinput& record = table.Records[row];
    const std::string text = Trim(record.Values[column]);
    if (text.empty()) {
        if (blanks != nullptr) {
            blanks->push_back(Format(msg7091a, {table.File, record.Line, table.Columns[column]}));
        }
        // AppendRowEnd later hands this value to ExcessText as the limit, so it has to lie above
        // any level for the excess cell to stay blank.
        return kNoLimit;
    }
    double value = 0;
    if (ReadCellNumber(text, value) != EProjectNumber::Number) {
        throw EInOutError(Format(msg7068, {table.File, record.Line, table.Columns[column], text}));
    }
    // Written as a negated range test so that a NaN, for which both comparisons are false, is
    // refused as well.
    if (!(value >= kLowestLimit && value <= kHighestLimit)) {
        throw EInOutError(Format(msg7069, {table.File, record.Line, table.Columns[column], text,
                                           FormatG(kLowestLimit), FormatG(kHighestLimit)}));
    }
    return value;
}

// Brings the operating rows into the order of the result's sources, in place, for either annex's
// row type. With day sources A, B, C and rows C, A: A is found at 1 and swapped to the front, B
// has no row and is noted as without influence, C then stands at 1 and matches. All rows are
// placed, so the answer is true. A source without a row is only noted; a row without a source is
// refused.
template <typename Row>
bool OrderRows(CLrCalc& calc, const Astring& daySources, const Astring& eveningSources, std::vector<Row>& rows,
               std::string& message)
{
    // The message and the influence list start afresh, so a repeated check does not add to an
    // earlier one. The two counts are stored before any test, and FooterInputs prints them later.
    message.clear();
    calc.mWithoutInfluence.clear();
    calc.mResultSources = static_cast<int32_t>(daySources.size());
    calc.mOperationRows = static_cast<int32_t>(rows.size());
    if (daySources.size() != eveningSources.size()) {
        message = Format(msg7010a, {static_cast<int64_t>(daySources.size()), static_cast<int64_t>(eveningSources.size())})
            + calc.mEveningFile;
        return false;
    }
    // The lists are compared position by position: the same sources in another order are refused
    // too, because the levels are paired row by row.
    for (size_t i = 0; i < daySources.size(); ++i) {
        if (daySources[i] != eveningSources[i]) {
            message = Format(msg7011a, {daySources[i], eveningSources[i]}) + calc.mEveningFile;
            return false;
        }
    }
    // A doubled name needs its own refusal: the matching below places one row per source, so the
    // second would be left over and reported as a source the results lack.
    for (size_t i = 0; i < rows.size(); ++i) {
        for (size_t k = i + 1; k < rows.size(); ++k) {
            if (rows[i].Name == rows[k].Name) {
                message = Format(msg7012, {rows[i].Name});
                return false;
            }
        }
    }
    // Invariant of the loop: the rows before j are matched and in source order, the rows from j on
    // are still unplaced.
    size_t j = 0;
    for (const std::string& source : daySources) {
        if (j >= rows.size()) {
            calc.mWithoutInfluence += source + " ";
        } else if (rows[j].Name == source) {
            ++j;
        } else {
            // The search starts behind j, as rows[j] was just compared. A hit is swapped into
            // place j, and the row that stood there moves back to be matched by a later source.
            size_t k = j + 1;
            while (k < rows.size() && rows[k].Name != source) {
                ++k;
            }
            if (k < rows.size()) {
                std::swap(rows[k], rows[j]);
                ++j;
            } else {
                calc.mWithoutInfluence += source + " ";
            }
        }
    }
    // Rows left from j on name sources that the level results do not contain. Their shots would
    // silently be missing from the rating, so the check fails and names them.
    if (j >= rows.size()) {
        return true;
    }
    if (rows.size() - j == 1) {
        message = msg7013.Text() + msg7014.Text() + rows[j].Name + ".";
    } else {
        message = msg7013.Text() + msg7015.Text();
        for (size_t k = j; k < rows.size(); ++k) {
            message += " " + rows[k].Name;
        }
        message += ".";
    }
    return false;
}

// The position of each row by its name.
template <typename Rows>
std::unordered_map<std::string, size_t> RowsByName(const Rows& rows)
{
    // Has to be built after CheckSources, whose swaps change the positions stored here. On a
    // doubled name emplace would keep the first position, but OrderRows has already refused such
    // rows.
    std::unordered_map<std::string, size_t> index;
    index.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        index.emplace(rows[i].Name, i);
    }
    return index;
}

// A receiver's place as its project holds it, "x / y / h" in full.
std::string PlaceText(const RReadWlr& row)
{
    return FormatG(row.X) + " / " + FormatG(row.Y) + " / " + FormatG(row.Z);
}

} // namespace

// Turns a console announcement into a stage name by dropping outer blanks and then the closing
// dots, so "Rating..." becomes "Rating". A text of dots alone gives an empty name.
std::string StageOf(const Alangu& announcement)
{
    std::string stage = Trim(announcement.Text());
    while (!stage.empty() && stage.back() == '.')
        stage.pop_back();
    return stage;
}

// MatchBuilding does not call this but looks names and ids up in maps built with NameAndIdParts.
// Both must follow the same matching rule, so a change to one has to be carried into the other.
bool CLrCalc::BuildingMatches(const std::string& a, const std::string& b)
{
    return SameNameOrId(a, b);
}

// With `capitals` the three key fields are folded to upper case, which annex 7 asks for and annex
// 9 does not. FindLimits compares exactly, so this flag decides which spelling of a building's ES
// and use finds its row. `blanks` may be null; otherwise it collects the empty limits in table
// order.
ALimits CLrCalc::ReadLimits(const std::string& fileName, bool capitals, Astring* blanks)
{
    ALimits limits;
    // Read whole or not at all: a table that is not there or cannot be read would rate every
    // building as having no limits. A last line without its line end was cut (an alarm value
    // 75 cut to 7 is still a number), and so was a table without its "END", which every
    // table is written with; a row that lacks a field or holds one beyond the header is
    // refused as in the operating data.
    if (const int64_t cut = CutLine(fileName); cut > 0) {
        throw EInOutError(Format(msg7078, {fileName, cut}));
    }
    const ROperationTable table = ReadOperationTable(fileName, "OBJECTID ES NUTZUNG PW IGW AW", true);
    for (size_t r = 0; r < table.Records.size(); ++r) {
        const Rinput& input = table.Records[r];
        // Field numbers follow the header named in the call above: 0 to 2 are the key fields, 3 to
        // 5 the limits PW, IGW and AW. Reordering the header means renumbering them all.
        const auto value = [&](size_t i) { return i < input.Values.size() ? Trim(input.Values[i]) : std::string(); };
        RLimits row;
        row.OBJECTID = capitals ? UpperCase(value(0)) : value(0);
        row.ES = capitals ? UpperCase(value(1)) : value(1);
        row.NUTZUNG = capitals ? UpperCase(value(2)) : value(2);
        row.PW = LimitValue(table, r, 3, blanks);
        row.IGW = LimitValue(table, r, 4, blanks);
        row.AW = LimitValue(table, r, 5, blanks);
        limits.push_back(row);
    }
    return limits;
}

// The first row with the same ES and use wins, compared letter for letter. The pointer leads into
// `limits`, so it holds only as long as that list is neither changed nor destroyed; null means no
// such row.
const RLimits* CLrCalc::FindLimits(const ALimits& limits, const std::string& es, const std::string& use)
{
    for (const RLimits& row : limits) {
        if (row.ES == es && row.NUTZUNG == use) {
            return &row;
        }
    }
    return nullptr;
}

void CLrCalc::RequireTextExtension(const std::string& operationFile)
{
    // Said as what it is: a spreadsheet's ".csv" is no fault of the reading.
    if (UpperNameExtension(operationFile) != ".TXT") {
        throw EInOutError(Format(msg7092, {operationFile}));
    }
}

void CLrCalc::RequireSources(const std::string& operationFile, size_t sources)
{
    // Without a source every level would be written 0.00 as if rated: both annexes refuse it.
    if (sources == 0) {
        throw EInOutError(Format(msg7072, {operationFile}));
    }
}

// The extension is tested before any file is opened. The run stage is set to each file's name
// ahead of its load, so it names the file being read if that load throws. The evening file's name
// is kept for the refusals in RowsAgree and OrderRows, so this must run before Check.
void CLrCalc::LoadInputs(const std::string& operationFile, const std::string& dayFile,
                         const std::string& eveningFile)
{
    RequireTextExtension(operationFile);
    SetRunStage(operationFile);
    LoadOperationData(operationFile);
    SetRunStage(dayFile);
    mDay.LoadFile(dayFile);
    mDay.MakeSouceNamesSequence();
    SetRunStage(eveningFile);
    mEvening.LoadFile(eveningFile);
    mEvening.MakeSouceNamesSequence();
    mEveningFile = eveningFile;
}

// Tests in order of meaning: row count, then receiver and source of each pair, then places. The
// places get their own pass, so a wrong name anywhere is reported before a moved receiver. The
// first difference ends the check, and the row number in msg7034a counts from 1.
bool CLrCalc::RowsAgree(std::string& message) const
{
    if (mDay.Rows.size() != mEvening.Rows.size()) {
        message = Format(msg7034b, {static_cast<int64_t>(mDay.Rows.size()), static_cast<int64_t>(mEvening.Rows.size())})
            + mEveningFile;
        return false;
    }
    for (size_t i = 0; i < mDay.Rows.size(); ++i) {
        const RReadWlr& day = mDay.Rows[i];
        const RReadWlr& evening = mEvening.Rows[i];
        if (!SameReceiverName(day.Receiver, evening.Receiver)) {
            message = Format(msg7034a, {Trim(day.Receiver), Trim(evening.Receiver), static_cast<int64_t>(i + 1)})
                + mEveningFile;
            return false;
        }
        // Sources are compared in capitals because OperationRowOf looks them up in capitals; the
        // evening's rows are later rated through the day's source names.
        if (UpperCase(day.Source) != UpperCase(evening.Source)) {
            message = Format(msg7011a, {UpperCase(day.Source), UpperCase(evening.Source)}) + mEveningFile;
            return false;
        }
    }
    // A receiver of one name may still stand elsewhere in the evening's project (moved in a
    // copy of the project): its levels would be rated at the day's place.
    for (size_t i = 0; i < mDay.Rows.size(); ++i) {
        const RReadWlr& day = mDay.Rows[i];
        const RReadWlr& evening = mEvening.Rows[i];
        // Exact comparison without a tolerance: any difference in one of the three coordinates
        // counts as another place.
        if (day.X != evening.X || day.Y != evening.Y || day.Z != evening.Z) {
            message = Format(msg7034c, {Trim(day.Receiver), PlaceText(day), PlaceText(evening)}) + mEveningFile;
            return false;
        }
    }
    return true;
}

bool CLrCalc::Check(std::string& message)
{
    // The evening rows are paired with the day rows by position: they must be the same
    // receivers and sources, or results of different points would be combined.
    std::string rowsMessage;
    // The rows are compared first but reported last: a fault in the sources, which usually
    // explains differing rows, takes precedence. CheckOperationRows has to run in either case, as
    // it also orders the operating rows and fills the counts and the influence list.
    const bool rowsAgree = RowsAgree(rowsMessage);
    if (!CheckOperationRows(message)) {
        return false;
    }
    message = rowsMessage;
    return rowsAgree;
}

// Sets the cursor to the first row. The annexes extend this with their source index, and NextPoint
// relies on it having run.
void CLrCalc::Prepare()
{
    mRow = 0;
}

// Without an annex there are no points: false ends the loop of WriteAllPoints at once.
bool CLrCalc::NextPoint(RPointResult& /*result*/)
{
    return false;
}

// One past the last row of the receiver at mRow, which must be a valid row. With receivers R1, R1,
// R1, R2 the answer is 3 from row 0 and 4 from row 3. Only neighbouring rows are joined, by the
// exact name, and the result is at least mRow + 1, so the cursor moves on with every point.
size_t CLrCalc::ReceiverEnd() const
{
    size_t end = static_cast<size_t>(mRow) + 1;
    while (end < mDay.Rows.size() && mDay.Rows[end].Receiver == mDay.Rows[end - 1].Receiver) {
        ++end;
    }
    return end;
}

// The result object is reused from point to point, so both records are cleared first; annex 9
// fills just two of their values. Index then records the receiver's first row, by which WritePoint
// checks through NamesItsRow that the result belongs to that row.
void CLrCalc::StartPoint(RPointResult& result) const
{
    const RReadWlr& row = mDay.Rows[static_cast<size_t>(mRow)];
    result.Name = row.Receiver;
    result.Building = row.Building;
    result.x = row.X;
    result.y = row.Y;
    result.h = row.Z;
    CatClear(result.Cat1);
    CatClear(result.Cat2);
    result.Cat1.Index = mRow;
    result.Cat2.Index = mRow;
}

// The file name is kept for the refusals of PrepareOperation, which runs long after the load. The
// inadmissible cells are copied out so that the caller can list them after the run.
void CLrCalcA7::LoadOperationData(const std::string& operationFile)
{
    mOperationFile = operationFile;
    mOperation.LoadFile(operationFile);
    mInadmissibleCells = mOperation.Inadmissible;
    RequireSources(operationFile, mOperation.Sources.size());
}

bool CLrCalcA7::CheckOperationRows(std::string& message)
{
    return CheckSources(mDay.SourceNames, mEvening.SourceNames, mOperation.Sources, message);
}

void CLrCalcA7::PrepareOperation()
{
    // The shares divide each source's shots by the class total, which is summed in whole
    // shots: a class whose shots round to none has no shares. Named here with the file and
    // the reason, in the row and class order in which the division would meet it.
    RCategoriesInt totals;
    // The total over all sources is needed before any single row can be judged, hence two passes
    // over the sources.
    CatClear(totals);
    for (const RCategories& row : mOperation.Sources)
        CatAddTo(totals, row);
    for (const RCategories& row : mOperation.Sources) {
        for (size_t c = 0; c < kCategoryCount; ++c) {
            if (totals.Values[c] == 0 && row.Values[c] != 0) {
                // Classes are numbered from 0 and named from 'a': c = 2 gives "c".
                const std::string letter(1, static_cast<char>('a' + c));
                throw EInOutError(Format(msg7029a, {letter}) + mOperationFile);
            }
        }
    }
    // The class's correction takes the logarithm of its half-days: without one it would be
    // some -200 dB, and the class's shots would rate as nothing.
    for (size_t c = 0; c < kCategoryCount; ++c) {
        // One kind of half-day is enough: a class is refused only if it has shots and both its
        // working days and its Sundays are zero. A class without shots passes with no half-days at
        // all.
        if (totals.Values[c] != 0 && mOperation.WorkingDays.Values[c] == 0 && mOperation.Sundays.Values[c] == 0) {
            const std::string letter(1, static_cast<char>('a' + c));
            throw EInOutError(Format(msg7085, {letter, std::to_string(totals.Values[c]), mOperation.WorkingDays.Name,
                                               mOperation.Sundays.Name})
                              + mOperationFile);
        }
    }
    // Comes last, since both loops above exclude the inputs its division and its logarithm could
    // not take.
    mOperation.PreCalc();
}

// Runs after Check, whose reordering fixes the row positions that the index stores. The shares are
// worked out before the first point asks for them.
void CLrCalcA7::Prepare()
{
    PrepareOperation();
    CLrCalc::Prepare();
    mRowOfSource = RowsByName(mOperation.Sources);
}

// False means a source without operating data, which Check has noted as without influence; the
// callers then skip the row and `index` stays untouched. The look-up is in capitals, so the
// operating rows must carry their names in capitals to be found.
bool CLrCalc::OperationRowOf(const RReadWlr& row, size_t& index) const
{
    const auto found = mRowOfSource.find(UpperCase(row.Source));
    if (found == mRowOfSource.end()) {
        return false;
    }
    index = found->second;
    return true;
}

// Sums, per class, the energy of the rows from mRow up to `end`, each weighted with its source's
// value for that class. A LAFmax of 80 gives an energy of 10^8; a value of 0.25 adds 2.5*10^7 to
// the class. Called once with the day's levels and once with the evening's, so `end` must lie
// within both tables.
std::array<double, kCategoryCount> CLrCalcA7::ClassSums(const CReadWlr& levels, size_t end) const
{
    std::array<double, kCategoryCount> sums {};
    for (size_t row = static_cast<size_t>(mRow); row < end; ++row) {
        // The evening's rows hold the day's sources row for row (RowsAgree).
        size_t i = 0;
        if (!OperationRowOf(mDay.Rows[row], i)) {
            continue;
        }
        const double energy = std::pow(10.0, 0.1 * static_cast<double>(levels.Rows[row].LAFmax));
        for (size_t c = 0; c < kCategoryCount; ++c) {
            sums[c] += static_cast<double>(mOperation.Sources[i].Values[c]) * energy;
        }
    }
    return sums;
}

// Rates one receiver and moves on to the next: energies per class for day and evening, joined by
// the weights into Cat1, corrected into Cat2, and added up to Lr. False when either table is
// exhausted.
bool CLrCalcA7::NextPoint(RPointResult& result)
{
    if (static_cast<size_t>(mRow) >= mDay.Rows.size() || static_cast<size_t>(mRow) >= mEvening.Rows.size()) {
        return false;
    }
    StartPoint(result);
    // Bounds the block by the evening table too, as its rows are read with the day's indexes. The
    // end still lies beyond mRow after the test above, so the loop over the points comes to an
    // end.
    const size_t end = std::min(ReceiverEnd(), mEvening.Rows.size());
    const std::array<double, kCategoryCount> day = ClassSums(mDay, end);
    const std::array<double, kCategoryCount> evening = ClassSums(mEvening, end);
    for (size_t c = 0; c < kCategoryCount; ++c) {
        result.Cat1.Values[c] = static_cast<float>(ClassLevelA7(day[c], evening[c], mDayWeight, mEveningWeight));
    }
    result.Lr = static_cast<float>(RatingLevelA7(result.Cat1.Values, mOperation.Correction.Values, result.Cat2.Values));
    mRow = static_cast<int32_t>(end);
    return true;
}

// As in annex 7, the inadmissible cells are taken over before the source count is tested.
void CLrCalcA9::LoadOperationData(const std::string& operationFile)
{
    mOperation.LoadFile(operationFile);
    mInadmissibleCells = mOperation.Inadmissible;
    RequireSources(operationFile, mOperation.Rows.size());
}

bool CLrCalcA9::CheckOperationRows(std::string& message)
{
    return CheckSources(mDay.SourceNames, mEvening.SourceNames, mOperation.Rows, message);
}

// Annex 9 uses the shot counts as they were read, so there is nothing to work out beforehand
// except the index, again after Check has ordered the rows.
void CLrCalcA9::Prepare()
{
    CLrCalc::Prepare();
    mRowOfSource = RowsByName(mOperation.Rows);
}

// Each source's shot count and LAE give one level for the day and one for the evening, which
// carries 5 dB extra. Only levels that pass CountsA9 enter the sums. With 100 shots and an LAE of
// 70, the day's level is 20 + 70 = 90 and the evening's 95.
bool CLrCalcA9::NextPoint(RPointResult& result)
{
    if (static_cast<size_t>(mRow) >= mDay.Rows.size() || static_cast<size_t>(mRow) >= mEvening.Rows.size()) {
        return false;
    }
    StartPoint(result);
    const size_t end = std::min(ReceiverEnd(), mEvening.Rows.size());
    double daySum = 0;
    double eveningSum = 0;
    for (size_t row = static_cast<size_t>(mRow); row < end; ++row) {
        size_t i = 0;
        if (!OperationRowOf(mDay.Rows[row], i)) {
            continue;
        }
        const double day = ShotLevelA9(mOperation.Rows[i].Day, mDay.Rows[row].LAE, 0);
        const double evening = ShotLevelA9(mOperation.Rows[i].Evening, mEvening.Rows[row].LAE, 5);
        // Tested per source and per period, so a source can count in the evening and not by day.
        // One without shots comes to -200 plus its LAE and drops out here.
        if (CountsA9(day)) {
            daySum += std::pow(10.0, 0.1 * day);
        }
        if (CountsA9(evening)) {
            eveningSum += std::pow(10.0, 0.1 * evening);
        }
    }
    const double lae1 = Level10(daySum);
    const double lae2 = Level10(eveningSum);
    // Places 3 and 4 of Cat2 merely carry LAE1 and LAE2 to RowA9, which reads the same two places;
    // they have no class meaning here.
    result.Cat2.Values[3] = static_cast<float>(lae1);
    result.Cat2.Values[4] = static_cast<float>(lae2);
    result.Lr = static_cast<float>(RatingLevelA9(lae1, lae2));
    mRow = static_cast<int32_t>(end);
    return true;
}

// The two overloads expose the one template to both row types. `rows` comes back reordered, and
// the counts and influence list of this object are set.
bool CLrCalc::CheckSources(const Astring& daySources, const Astring& eveningSources, ACategories& rows,
                           std::string& message)
{
    return OrderRows(*this, daySources, eveningSources, rows, message);
}

bool CLrCalc::CheckSources(const Astring& daySources, const Astring& eveningSources, ACategoriesA9& rows,
                           std::string& message)
{
    return OrderRows(*this, daySources, eveningSources, rows, message);
}

// The order must match RowA7: 5 fields from RowStart, 12 class levels, then 11 from AppendRowEnd,
// 28 in all. The names are Windows-1252 bytes, \xE4 being the a-umlaut.
Astring ColumnsA7()
{
    Astring columns = {"Empfangspunkt", "x", "y", "h", "Geb\xE4ude"};
    for (const char* prefix : {"Li(", "Lri("}) {
        for (const char* c : {"a", "b", "c", "d", "e", "f"}) {
            columns.push_back(std::string(prefix) + c + ")");
        }
    }
    for (const char* name : {"Lr", "UeberPW", "UeberIGW", "UeberAW", "GebName", "Gemeinde", "ES", "Adresse", "Plz", "Ort",
                             "Nutzung"}) {
        columns.push_back(name);
    }
    return columns;
}

// The order must match RowA9: 5 fields from RowStart, LAE1 and LAE2, then the same 11 closing
// fields as in annex 7, 18 in all.
Astring ColumnsA9()
{
    return {"Empfangspunkt", "x", "y", "h", "Geb\xE4ude", "LAE1", "LAE2", "Lr", "UeberPW", "UeberIGW", "UeberAW",
            "GebName", "Gemeinde", "ES", "Adresse", "Plz", "Ort", "Nutzung"};
}

namespace {

Astring RowStart(const RPointResult& result)
{
    return {result.Name, FormatFixed(result.x, 1), FormatFixed(result.y, 1), FormatFixed(result.h, 2), result.Building};
}

// The excess is taken from the level cut off at zero but not yet rounded, and rounded by itself. A
// level of 62.34 against a limit of 60 gives "62.34" and "2.34". The building's columns follow in
// the order MatchBuilding returns them.
void AppendRowEnd(Astring& row, double lr, const BuildingColumns& building, const RLimits& limits)
{
    const double written = WrittenLevel(lr);
    row.push_back(LevelText(lr));
    row.push_back(ExcessText(written, limits.PW));
    row.push_back(ExcessText(written, limits.IGW));
    row.push_back(ExcessText(written, limits.AW));
    for (const std::string& column : building) {
        row.push_back(Trim(column));
    }
}

// The number of result sources appears under both the day and the evening file: Check has refused
// lists of different length, so one count holds for both.
void AppendInputs(Astring& lines, const RFooterInputs& inputs)
{
    lines.push_back(msg7019.Text() + inputs.Folder);
    lines.push_back(msg7020a.Text() + inputs.BuildingFile);
    lines.push_back(msg7020b.Text() + inputs.LimitFile);
    lines.push_back(msg7020.Text() + inputs.OperationFile);
    lines.push_back(msg7021.Text() + std::to_string(inputs.OperationRows));
    lines.push_back(msg7022.Text() + inputs.DayFile);
    lines.push_back(msg7021.Text() + std::to_string(inputs.ResultSources));
    lines.push_back(msg7023.Text() + inputs.EveningFile);
    lines.push_back(msg7021.Text() + std::to_string(inputs.ResultSources));
    lines.push_back(msg7024.Text() + inputs.VersionText);
    lines.push_back(msg7025.Text() + inputs.Now);
    // The table keeps with its levels which limits were left empty and rated as none.
    if (!inputs.BlankLimits.empty()) {
        lines.push_back(msg7091.Text());
        lines.insert(lines.end(), inputs.BlankLimits.begin(), inputs.BlankLimits.end());
    }
}

// Writes the table beside `file` and renames it over `file` when whole, so that it never
// stands half-written under its name; a table that cannot be written is reported
// (EInOutError naming the file and the cause), never taken as saved.
void WriteTableWhole(const CShapeDBF& table, const std::string& file)
{
    platform::CFileSet written;
    // errno is read straight after the failed write, before another call can change it. Once
    // Commit fails, the file set itself names the file and the error.
    if (!table.WriteDBF(written.AddTable(file))) {
        throw EInOutError(FileFailureText(FileAction::Write, file, errno));
    }
    if (!written.Commit()) {
        throw EInOutError(FileFailureText(FileAction::Write, written.FailedFile(), written.FailedError()));
    }
}

} // namespace

Astring RowA7(const RPointResult& result, const BuildingColumns& building, const RLimits& limits)
{
    Astring row = RowStart(result);
    for (const RCategories* record : {&result.Cat1, &result.Cat2}) {
        for (const float value : record->Values) {
            row.push_back(LevelText(value));
        }
    }
    AppendRowEnd(row, result.Lr, building, limits);
    return row;
}

Astring RowA9(const RPointResult& result, const BuildingColumns& building, const RLimits& limits)
{
    Astring row = RowStart(result);
    row.push_back(LevelText(result.Cat2.Values[3]));
    row.push_back(LevelText(result.Cat2.Values[4]));
    AppendRowEnd(row, result.Lr, building, limits);
    return row;
}

Astring FooterA7(const RFooterInputs& inputs, double dayPercent, double eveningPercent)
{
    Astring lines = {msg7016.Text(), Format(msg7017, {FormatG(dayPercent)}), Format(msg7018, {FormatG(eveningPercent)})};
    AppendInputs(lines, inputs);
    return lines;
}

Astring FooterA9(const RFooterInputs& inputs)
{
    Astring lines = {msg7026.Text()};
    AppendInputs(lines, inputs);
    return lines;
}

// The name comes from the operating data and the folder from the result: "in/op.2.txt" with
// "out/r.txt" gives "out/op.2_PegelKorr.dbf". Only the last extension is cut. RunFilesOf uses this
// function as well, so its checks cover the very name written here.
std::string LevelCorrectionFile(const std::string& operationFile, const std::string& resultFile)
{
    const std::string name = platform::NamePart(operationFile);
    const size_t dot = name.rfind('.');
    return platform::FolderPart(resultFile) + (dot == std::string::npos ? name : name.substr(0, dot)) + "_PegelKorr.dbf";
}

namespace {

// The one-row table of the level corrections K(a) to K(f) and KG.
CShapeDBF LevelCorrectionTable(const RCategories& corrections)
{
    CShapeDBF table;
    AFieldDef fields;
    std::vector<std::string> row;
    for (const char* name : {"KA", "KB", "KC", "KD", "KE", "KF", "KG"}) {
        fields.push_back(RFieldDef {name, ftString, 20, 0});
    }
    for (size_t c = 0; c < kCategoryCount; ++c) {
        row.push_back(Format("%3.2f", {static_cast<double>(corrections.Values[c])}));
    }
    // KG has no class value behind it and is a fixed zero; it fills the seventh field after the
    // six classes.
    row.push_back("0.00");
    table.SetFieldDefs(fields);
    table.Records.push_back(row);
    return table;
}

} // namespace

// Writes and commits the table on its own, for a caller that has no file set to share.
void WriteLevelCorrections(const std::string& operationFile, const std::string& resultFile,
                           const RCategories& corrections)
{
    WriteTableWhole(LevelCorrectionTable(corrections), LevelCorrectionFile(operationFile, resultFile));
}

// Only adds the table to the caller's set: it appears under its name when the caller commits,
// together with the other results, or not at all.
void WriteLevelCorrections(const std::string& operationFile, const std::string& resultFile,
                           const RCategories& corrections, platform::CFileSet& results)
{
    const std::string file = LevelCorrectionFile(operationFile, resultFile);
    if (!LevelCorrectionTable(corrections).WriteDBF(results.AddTable(file))) {
        throw EInOutError(FileFailureText(FileAction::Write, file, errno));
    }
}

// Level of an energy, with a floor at -200 dB: 100 gives 20, 10^-30 gives -200. The negated test
// sends zero, negative values and NaN to the floor, so no infinity enters later sums.
double Level10(double energy)
{
    if (!(energy > 0)) {
        return -200;
    }
    return 10 * std::max(std::log10(energy), -20.0);
}

// The weights are fractions that add up to 1. With 0.8 and 0.2, a day sum of 10^8 and no evening
// energy give 10*log10(8*10^7), about 79.03 dB.
double ClassLevelA7(double daySum, double eveningSum, double dayWeight, double eveningWeight)
{
    return Level10(dayWeight * daySum + eveningWeight * eveningSum);
}

// Returns the energy sum of all classes and leaves each corrected level in `lri` for the table.
// Two classes at 60 dB with the rest at the floor give about 63.01.
double RatingLevelA7(const std::array<float, kCategoryCount>& li, const std::array<float, kCategoryCount>& k,
                     std::array<float, kCategoryCount>& lri)
{
    double sum = 0;
    for (size_t c = 0; c < kCategoryCount; ++c) {
        lri[c] = static_cast<float>(static_cast<double>(li[c]) + static_cast<double>(k[c]));
        sum += std::pow(10.0, 0.1 * static_cast<double>(lri[c]));
    }
    return Level10(sum);
}

// Ten shots at an LAE of 80 with 5 extra give 10 + 80 + 5 = 95. No shots give -200 plus the rest,
// far below the threshold of CountsA9.
double ShotLevelA9(int32_t shots, double lae, double extra)
{
    return Level10(static_cast<double>(shots)) + lae + extra;
}

// Strictly above: a level of exactly 55.51 is left out. The level tested already includes the shot
// count and the evening's extra.
bool CountsA9(double level)
{
    return level > 55.51;
}

// Two equal levels of 90 add up to about 93.01, less 55.5 gives 37.51. If no source counted, both
// inputs are -200 and the result is far below zero, which WrittenLevel turns into 0.
double RatingLevelA9(double lae1, double lae2)
{
    return Level10(std::pow(10.0, 0.1 * lae1) + std::pow(10.0, 0.1 * lae2)) - 55.5;
}

double WrittenLevel(double level)
{
    return level > 0 ? level : 0;
}

std::string LevelText(double level)
{
    return FormatFixed(WrittenLevel(level), 2);
}

// Expects the level from WrittenLevel. A level equal to the limit gives "0.00", one below it an
// empty cell, so a blank means the limit is kept or there is none.
std::string ExcessText(double writtenLr, double limit)
{
    const double excess = writtenLr - limit;
    return excess < 0 ? std::string() : FormatFixed(excess, 2);
}

// ---------------------------------------------------------------------------------------
// Dates, folders and the result tables of the point calculators.

namespace {

std::string TwoDigits(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string Joined(const Astring& fields)
{
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        line += (i > 0 ? "\t" : "") + fields[i];
    }
    return line;
}

} // namespace

// Replaces the last extension or appends one: "out/r.txt" gives "out/r.dbf". A result already
// ending in ".dbf" maps to itself, which RefuseTwinOutputs catches, as it gets its names from here
// too.
std::string ResultDbfFile(const std::string& resultFile)
{
    const std::string name = platform::NamePart(resultFile);
    const size_t dot = name.rfind('.');
    return platform::FolderPart(resultFile) + (dot == std::string::npos ? name : name.substr(0, dot)) + ".dbf";
}

// Local time as day.month.year hours:minutes:seconds. tm_mon counts from 0 and tm_year from 1900,
// hence the additions. Empty if the time cannot be converted.
std::string NowText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    if (localtime_r(&now, &local) == nullptr) {
        return std::string();
    }
    return TwoDigits(local.tm_mday) + "." + TwoDigits(local.tm_mon + 1) + "." + std::to_string(local.tm_year + 1900)
        + " " + TwoDigits(local.tm_hour) + ":" + TwoDigits(local.tm_min) + ":" + TwoDigits(local.tm_sec);
}

// Converted to Windows-1252 for the table's footer. The buffer is cut at the terminator getcwd
// writes; a path that does not fit into 4096 bytes gives an empty text.
std::string CurrentFolder()
{
    std::string buffer(4096, '\0');
    if (getcwd(buffer.data(), buffer.size()) == nullptr) {
        return std::string();
    }
    buffer.resize(buffer.find('\0'));
    return platform::Utf8ToCp1252(buffer);
}

CLrCalc::~CLrCalc()
{
    // A name still held here means that FinishTable never closed the table. Close may throw, and
    // an exception leaving a destructor would end the program, so it is caught.
    if (!mResultTemporary.empty()) {
        try {
            mOut.Close();
        } catch (const EInOutError&) {
            // The temporary goes all the same.
        }
        platform::DiscardFile(mResultTemporary);
    }
}

// Text goes to a temporary name, while the same columns set up the dBASE table in memory. On a
// failed opening the name is dropped, so the destructor has nothing to close or remove, and the
// caller reports mOut's error.
bool CLrCalc::OpenTable(const std::string& resultFile, const Astring& columns)
{
    mResultFile = resultFile;
    mResultTemporary = mResults.AddFile(resultFile);
    if (!OpenWrite(mOut, mResultTemporary)) {
        mResultTemporary.clear();
        return false;
    }
    AFieldDef fields;
    for (const std::string& column : columns) {
        fields.push_back(RFieldDef {column, ftString, 255, 0});
    }
    mTable.SetFieldDefs(fields);
    mTable.ClearData();
    try {
        mOut.WriteLn(Joined(columns));
    } catch (const EInOutError&) {
        throw EInOutError(FileFailureText(FileAction::Write, mResultFile, mOut.Error()));
    }
    return true;
}

// Guards against writing a result beside the wrong receiver: the row its Index names must exist
// and carry the same name, case aside. The negative test comes before the cast, which would turn
// -1 into a huge index.
bool CLrCalc::NamesItsRow(const RPointResult& result, int32_t row) const
{
    if (row < 0 || static_cast<size_t>(row) >= mDay.Rows.size()) {
        return false;
    }
    return UpperCase(mDay.Rows[static_cast<size_t>(row)].Receiver) == UpperCase(result.Name);
}

BuildingColumns CLrCalc::MatchBuilding(const std::string& key, bool& found) const
{
    found = false;
    const std::vector<RBuildLine>& buildings = mBuildings.mPolylines;
    // The first building of each name and of each id, so that a receiver's building is found
    // without a walk over all buildings; the first that matches by BuildingMatches is the
    // earlier of the two.
    if (mIndexedBuildings != buildings.size()) {
        mBuildingOfName.clear();
        mBuildingOfId.clear();
        for (size_t b = 0; b < buildings.size(); ++b) {
            std::string name, id;
            if (NameAndIdParts(buildings[b].Name, name, id)) {
                if (!name.empty()) {
                    mBuildingOfName.emplace(name, b);
                }
                if (!id.empty()) {
                    mBuildingOfId.emplace(id, b);
                }
            }
        }
        mIndexedBuildings = buildings.size();
    }
    std::string name, id;
    if (!NameAndIdParts(key, name, id)) {
        return {};
    }
    // The list's size stands for "not found". If the key's name first occurs at building 5 and its
    // id at building 2, the minimum picks 2, as a walk from the front would.
    size_t first = buildings.size();
    if (const auto byName = mBuildingOfName.find(name); !name.empty() && byName != mBuildingOfName.end()) {
        first = std::min(first, byName->second);
    }
    if (const auto byId = mBuildingOfId.find(id); !id.empty() && byId != mBuildingOfId.end()) {
        first = std::min(first, byId->second);
    }
    if (first == buildings.size()) {
        return {};
    }
    const RBuildLine& building = buildings[first];
    found = true;
    // BuildingAndLimits and RowBuilding read this by position: 0 is the name, 2 the ES, 6 the use.
    // The order is also that of the table's last seven columns.
    return {Trim(building.Name), Trim(building.Gemeinde), Trim(building.ES), Trim(building.Adresse),
            Trim(building.PLZ), Trim(building.Ort), Trim(building.Nutzung)};
}

// Limits start as none, so a receiver without a building or without a limit row gets blank excess
// cells. The two optional flags keep these cases apart: `withoutLimits` is set only for a building
// that was found but has no row.
BuildingColumns CLrCalc::BuildingAndLimits(const std::string& key, RLimits& limits, bool* withoutLimits,
                                           bool* matched) const
{
    limits.PW = limits.IGW = limits.AW = kNoLimit;
    bool found = false;
    const BuildingColumns building = MatchBuilding(key, found);
    bool limitRow = false;
    if (found) {
        // Annex 7's table holds ES and use in capitals, the building as written.
        if (const RLimits* row = FindLimits(mLimits, building[2], building[6])) {
            limits = *row;
            limitRow = true;
        }
    }
    if (withoutLimits != nullptr) {
        *withoutLimits = found && !limitRow;
    }
    if (matched != nullptr) {
        *matched = found;
    }
    return building;
}

BuildingColumns CLrCalc::RowBuilding(const RPointResult& result, RLimits& limits)
{
    bool withoutLimits = false;
    bool matched = false;
    const BuildingColumns building = BuildingAndLimits(result.Building, limits, &withoutLimits, &matched);
    if (withoutLimits) {
        mWithoutLimits.push_back(Format(msg7073a, {Trim(result.Name), building[0], building[2], building[6]}));
    } else if (!matched && !IsNoBuilding(result.Building)) {
        // A key edited or a building file of another project: the receiver stands at a
        // building, but without its limits.
        mWithoutLimits.push_back(Format(msg7084, {Trim(result.Name), Trim(result.Building), mBuildingFile}));
    }
    return building;
}

// Every input is read and checked before the output is opened, so refused inputs leave no
// temporary table behind. Check needs the files loaded by LoadInputs, and its message becomes the
// error's text.
void CLrCalc::ReadInputsAndOpen(const std::string& buildingFile, const std::string& limitFile,
                                bool capitalLimits, const std::string& operationFile,
                                const std::string& dayFile, const std::string& eveningFile,
                                const std::string& resultFile)
{
    // A building file that is not there would leave every building and excess column empty
    // as if no receiver stood at a building: refused as a missing limit file is.
    if (!mBuildings.ReadDxfMap(buildingFile)) {
        throw EInOutError((InputFileExists(buildingFile) ? msgBadErrReading : msgFileNotFound).Text() + buildingFile);
    }
    mBuildingFile = buildingFile;
    mLimits = ReadLimits(limitFile, capitalLimits, &mBlankLimits);
    LoadInputs(operationFile, dayFile, eveningFile);
    RequireTimeGroups(dayFile, eveningFile);
    std::string message;
    if (!Check(message)) {
        throw EInOutError(message);
    }
    // A result file that cannot be created is a failed run, not a quiet end.
    if (!OpenOutput(resultFile)) {
        throw EInOutError(FileFailureText(FileAction::Write, resultFile, mOut.Error()));
    }
}

// Prepare must come first, as NextPoint uses the cursor and the index it sets. WritePoint's answer
// is not used: a result that does not name its row is left out of the table.
void CLrCalc::WriteAllPoints()
{
    Prepare();
    SetRunStage(StageOf(msg7065));
    WriteLnOem(msg7065.Text());
    RPointResult result;
    while (NextPoint(result)) {
        WritePoint(result);
    }
}

// Each row goes into the dBASE table in memory and into the text file, so both outputs hold the
// same rows in the same order.
void CLrCalc::AppendRow(const Astring& row)
{
    mTable.Records.push_back(row);
    try {
        mOut.WriteLn(Joined(row));
    } catch (const EInOutError&) {
        throw EInOutError(FileFailureText(FileAction::Write, mResultFile, mOut.Error()));
    }
}

// Closes the text table, writes its dBASE twin and puts the whole set in place. No row may follow,
// since "END" closes the rows and the footer comes after it.
void CLrCalc::FinishTable(const Astring& footer)
{
    try {
        mOut.WriteLn("END");
        mOut.WriteLn("");
        for (const std::string& line : footer) {
            mOut.WriteLn(line);
        }
        mOut.Close();
    } catch (const EInOutError&) {
        throw EInOutError(FileFailureText(FileAction::Write, mResultFile, mOut.Error()));
    }
    // From here the closed file belongs to the file set alone; with the name cleared, the
    // destructor no longer touches it.
    mResultTemporary.clear();
    const std::string dbf = ResultDbfFile(mResultFile);
    if (!mTable.WriteDBF(mResults.AddTable(dbf))) {
        throw EInOutError(FileFailureText(FileAction::Write, dbf, errno));
    }
    // The text table and the .dbf are one result: a reader never takes a new one with an
    // old one, and a run that fails leaves the earlier pair as it was.
    if (!mResults.Commit()) {
        throw EInOutError(FileFailureText(FileAction::Write, mResults.FailedFile(), mResults.FailedError()));
    }
}

// To be called after ReadInputsAndOpen: the two counts come from CheckSources and the blank limits
// from ReadLimits.
RFooterInputs CLrCalc::FooterInputs(const std::string& versionText, const std::string& buildingFile,
                                    const std::string& limitFile, const std::string& operationFile,
                                    const std::string& dayFile, const std::string& eveningFile) const
{
    RFooterInputs inputs;
    inputs.Folder = platform::WithFinalDelimiter(CurrentFolder());
    inputs.BuildingFile = buildingFile;
    inputs.LimitFile = limitFile;
    inputs.OperationFile = operationFile;
    inputs.OperationRows = mOperationRows;
    inputs.DayFile = dayFile;
    inputs.EveningFile = eveningFile;
    inputs.ResultSources = mResultSources;
    inputs.VersionText = versionText;
    inputs.Now = NowText();
    inputs.BlankLimits = mBlankLimits;
    return inputs;
}

// ---- Annex 7 at receiver points ----

bool CLrCalcA7::Calc(const std::string& versionText, const std::string& buildingFile,
                     const std::string& limitFile, const std::string& operationFile,
                     const std::string& dayFile, const std::string& eveningFile, int32_t dayPercent,
                     int32_t eveningPercent, const std::string& resultFile)
{
    // The `true` has the limit table's keys folded to capitals; annex 9 passes false and takes
    // them as written.
    ReadInputsAndOpen(buildingFile, limitFile, true, operationFile, dayFile, eveningFile,
                      resultFile);
    // The command line's whole percents become the fractions ClassLevelA7 expects, 80 giving 0.8.
    // They must be set before the points are rated; the footer keeps the percents.
    mDayWeight = static_cast<float>(dayPercent / 100.0);
    mEveningWeight = static_cast<float>(eveningPercent / 100.0);
    WriteAllPoints();
    // Put in place with the result table.
    WriteLevelCorrections(operationFile, resultFile, mOperation.Correction, mResults);
    // The commit in here also puts the level corrections in place, so they have to be in the set
    // before this call.
    FinishTable(FooterA7(FooterInputs(versionText, buildingFile, limitFile, operationFile, dayFile, eveningFile),
                         dayPercent, eveningPercent));
    return true;
}

bool CLrCalcA7::OpenOutput(const std::string& resultFile)
{
    return OpenTable(resultFile, ColumnsA7());
}

bool CLrCalcA7::WritePoint(const RPointResult& result)
{
    // StartPoint gives Cat1 and Cat2 the same Index, so annex 9 can test Cat2's instead.
    if (!NamesItsRow(result, result.Cat1.Index)) {
        return false;
    }
    RLimits limits;
    const BuildingColumns building = RowBuilding(result, limits);
    AppendRow(RowA7(result, building, limits));
    return true;
}

// ---- Annex 9 at receiver points ----

bool CLrCalcA9::Calc(const std::string& versionText, const std::string& buildingFile,
                     const std::string& limitFile, const std::string& operationFile,
                     const std::string& dayFile, const std::string& eveningFile,
                     const std::string& resultFile)
{
    ReadInputsAndOpen(buildingFile, limitFile, false, operationFile, dayFile, eveningFile,
                      resultFile);
    WriteAllPoints();
    FinishTable(FooterA9(FooterInputs(versionText, buildingFile, limitFile, operationFile, dayFile, eveningFile)));
    return true;
}

bool CLrCalcA9::OpenOutput(const std::string& resultFile)
{
    return OpenTable(resultFile, ColumnsA9());
}

bool CLrCalcA9::WritePoint(const RPointResult& result)
{
    if (!NamesItsRow(result, result.Cat2.Index)) {
        return false;
    }
    RLimits limits;
    const BuildingColumns building = RowBuilding(result, limits);
    AppendRow(RowA9(result, building, limits));
    return true;
}
