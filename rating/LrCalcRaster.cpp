// Rating levels on the cells of the kernel's noise-map grids.
#include "rating/LrCalcRaster.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <memory>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/TextRules.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTeskLr.h"
#include "formats/WlpData.h"
#include "foundation/WriteLine.h"
#include "platform/TempFiles.h"
#include "kernel/common/ResourceFailure.h"
#include "rating/ResultPairing.h"

namespace {

constexpr double kNoLevel = -100;

// The level of a layer at a cell; the layers were checked to hold every cell.
double LevelAt(const RSrcMap& layer, int64_t cell)
{
    return cell >= 0 && static_cast<size_t>(cell) < layer.Values.size() ? layer.Values[static_cast<size_t>(cell)]
                                                                       : kNoLevel;
}

// A grid's value array sized to the cells, every cell without level until computed.
void SizeValues(CDtmMapNoise& grid, int64_t cells)
{
    grid.Heights = std::make_shared<AReal>(static_cast<size_t>(cells), kNoLevel);
}

// A place of the grid as its file writes it: the reader moves the corners of an LV95 grid by
// half a cell, which is given back here so that the message shows the file's numbers.
double AsWritten(const CDtmMapNoise& grid, double corner)
{
    return grid.LV95 ? corner + grid.Cell / 2 : corner;
}

// The first header value in which the evening grid differs from the day grid: its key, the
// evening's and the day's value. False when the grids lie on the same nodes at the same
// height above ground, the only case in which cell i of one is cell i of the other.
bool GeometryDiffers(const CDtmMapNoise& day, const CDtmMapNoise& evening, std::array<std::string, 3>& difference)
{
    const struct {
        const char* key;
        double day, evening;
    } values[] = {
        {"SizeX", static_cast<double>(day.Nx()), static_cast<double>(evening.Nx())},
        {"SizeY", static_cast<double>(day.Ny()), static_cast<double>(evening.Ny())},
        {"Grid", day.Cell, evening.Cell},
        {"KoordW", AsWritten(day, day.W), AsWritten(evening, evening.W)},
        {"KoordN", AsWritten(day, day.N), AsWritten(evening, evening.N)},
        {"H\xFC" "B", day.HeightAboveGround, evening.HeightAboveGround},
    };
    for (const auto& value : values) {
        if (value.day != value.evening) {
            difference = {value.key, FormatG(value.evening), FormatG(value.day)};
            return true;
        }
    }
    return false;
}

// A grid of the rating is a noise map: another file under its name (a point-result file
// renamed ".wlm") would be taken for an ESRI grid and refused in that reader's words.
void LoadGrid(CDtmMapNoise& grid, const std::string& file)
{
    SetRunStage(file);
    std::string kind;
    if (InputFileExists(file) && UpperNameExtension(file) == ".WLM" && !CheckNoiseMap(file, kind)) {
        throw EInOutError(Format(msg7079, {file}));
    }
    grid.LoadFile(file);
}

void LoadGridPair(RGridPair& grids, const std::string& dayFile, const std::string& eveningFile)
{
    grids.DayFile = dayFile;
    grids.EveningFile = eveningFile;
    LoadGrid(grids.Day, dayFile);
    LoadGrid(grids.Evening, eveningFile);
}

} // namespace

RGridPair::RGridPair()
{
    for (CDtmMapNoise* grid : {&Day, &Evening}) {
        grid->SwitchLoggerOff();
        grid->NoDataValue = static_cast<int32_t>(kNoLevel);
    }
}

int64_t GridCells(const CDtmMapNoise& grid)
{
    return static_cast<int64_t>(grid.Nx()) * grid.Ny();
}

bool LayersAgree(const RGridPair& grids, Astring& upperNames, std::string& message)
{
    message.clear();
    upperNames.clear();
    const int64_t cells = GridCells(grids.Day);
    for (const RSrcMap& layer : grids.Day.Layers) {
        if (static_cast<int64_t>(layer.Values.size()) != cells) {
            message = msg7006.Text() + grids.DayFile;
            return false;
        }
    }
    // The evening cells are paired with the day cells by position: the grids must have the
    // same nodes, or levels of different places would be combined.
    std::array<std::string, 3> difference;
    if (GeometryDiffers(grids.Day, grids.Evening, difference)) {
        message = Format(msg7006a, {difference[0], difference[1], difference[2]}) + grids.EveningFile;
        return false;
    }
    for (const RSrcMap& layer : grids.Evening.Layers) {
        if (static_cast<int64_t>(layer.Values.size()) != cells) {
            message = msg7006.Text() + grids.EveningFile;
            return false;
        }
    }
    const ASrcMap& day = grids.Day.Layers;
    const ASrcMap& evening = grids.Evening.Layers;
    if (day.size() != evening.size()) {
        message = Format(msg7010a, {static_cast<int64_t>(day.size()), static_cast<int64_t>(evening.size())})
            + grids.EveningFile;
        return false;
    }
    for (size_t i = 0; i < day.size(); ++i) {
        if (day[i].Name != evening[i].Name) {
            message = Format(msg7011a, {day[i].Name, evening[i].Name}) + grids.EveningFile;
            return false;
        }
        upperNames.push_back(UpperCase(day[i].Name));
    }
    return true;
}

// Written beside its name as a member of `results` (the run's files that belong together):
// a run that stops midway leaves no partial grid under the result's name.
void WriteResultGrid(CDtmMapNoise& grid, const std::string& fileName, platform::CFileSet& results)
{
    const std::string temporary = results.AddFile(fileName);
    try {
        errno = 0;
        grid.WriteDtmFile(temporary, 2, 1, true);
    } catch (const EInOutError&) {
        throw EInOutError(FileFailureText(FileAction::Write, fileName, errno));
    }
}

namespace {

// Puts the run's results in place together, or none of them.
void CommitResults(platform::CFileSet& results)
{
    if (!results.Commit()) {
        throw EInOutError(FileFailureText(FileAction::Write, results.FailedFile(), results.FailedError()));
    }
}

} // namespace

// ---- Annex 7 ----

void CLrCalcA7raster::LoadInputs(const std::string& operationFile, const std::string& dayFile,
                                 const std::string& eveningFile)
{
    RequireTextExtension(operationFile);
    SetRunStage(operationFile);
    LoadOperationData(operationFile);
    LoadGridPair(mGrids, dayFile, eveningFile);
}

bool CLrCalcA7raster::Check(std::string& message)
{
    Astring names;
    if (!LayersAgree(mGrids, names, message)) {
        return false;
    }
    return CheckSources(names, names, mOperation.Sources, message);
}

void CLrCalcA7raster::Prepare()
{
    PrepareOperation();
    const int64_t cells = GridCells(mGrids.Day);
    SizeValues(mGrids.Day, cells);
    SizeValues(mGrids.Evening, cells);
    mCell = 0;
}

bool CLrCalcA7raster::NextPoint(RPointResult& result)
{
    if (mCell >= GridCells(mGrids.Day)) {
        return false;
    }
    result = RPointResult {};
    const ACategories& rows = mOperation.Sources;
    const auto classSums = [&](const CDtmMapNoise& grid) {
        std::array<double, kCategoryCount> sums {};
        size_t i = 0;
        for (const RSrcMap& layer : grid.Layers) {
            if (i >= rows.size()) {
                break;
            }
            if (UpperCase(layer.Name) != rows[i].Name) {
                continue;
            }
            const double energy = std::pow(10.0, 0.1 * LevelAt(layer, mCell));
            for (size_t c = 0; c < kCategoryCount; ++c) {
                sums[c] += static_cast<double>(rows[i].Values[c]) * energy;
            }
            ++i;
        }
        return sums;
    };
    const std::array<double, kCategoryCount> day = classSums(mGrids.Day);
    const std::array<double, kCategoryCount> evening = classSums(mGrids.Evening);
    for (size_t c = 0; c < kCategoryCount; ++c) {
        result.Cat1.Values[c] = static_cast<float>(ClassLevelA7(day[c], evening[c], mDayWeight, mEveningWeight));
    }
    result.Cat1.Index = mCell;
    result.Lr = static_cast<float>(RatingLevelA7(result.Cat1.Values, mOperation.Correction.Values, result.Cat2.Values));
    if (result.Lr < 0) {
        result.Lr = static_cast<float>(kNoLevel);
    }
    ++mCell;
    return true;
}

bool CLrCalcA7raster::Calc(const std::string& operationFile, const std::string& dayGrid,
                           const std::string& eveningGrid, int32_t dayPercent, int32_t eveningPercent,
                           const std::string& resultGrid)
{
    LoadInputs(operationFile, dayGrid, eveningGrid);
    if (UpperCase(mGrids.Day.Kind) != "LAFMAX") {
        throw EInOutError(Format(msg7027b, {mGrids.Day.Kind}) + dayGrid);
    }
    // The evening's levels enter the same class sums as the day's: single-shot levels of
    // another kind would be summed as if they were maxima.
    if (UpperCase(mGrids.Evening.Kind) != "LAFMAX") {
        throw EInOutError(Format(msg7028a, {mGrids.Evening.Kind}) + eveningGrid);
    }
    RequireTimeGroups(dayGrid, eveningGrid);
    std::string message;
    if (!Check(message)) {
        throw EInOutError(message);
    }
    mDayWeight = static_cast<float>(dayPercent / 100.0);
    mEveningWeight = static_cast<float>(eveningPercent / 100.0);
    SetRunStage(StageOf(msg7066));
    Prepare();
    WriteLnOem(msg7066.Text());
    RPointResult result;
    AReal& values = *mGrids.Day.Heights;
    while (NextPoint(result)) {
        values[static_cast<size_t>(result.Cat1.Index)] = result.Lr;
    }
    // The grid and its level corrections are one result.
    WriteResultGrid(mGrids.Day, resultGrid, mResults);
    WriteLevelCorrections(operationFile, resultGrid, mOperation.Correction, mResults);
    CommitResults(mResults);
    return true;
}

// ---- Annex 9 ----

void CLrCalcA9raster::LoadInputs(const std::string& operationFile, const std::string& dayFile,
                                 const std::string& eveningFile)
{
    RequireTextExtension(operationFile);
    SetRunStage(operationFile);
    LoadOperationData(operationFile);
    LoadGridPair(mGrids, dayFile, eveningFile);
}

bool CLrCalcA9raster::Check(std::string& message)
{
    Astring names;
    if (!LayersAgree(mGrids, names, message)) {
        return false;
    }
    return CheckSources(names, names, mOperation.Rows, message);
}

void CLrCalcA9raster::Prepare()
{
    mOperation.PreCalc();
    SizeValues(mGrids.Day, GridCells(mGrids.Day));
    mCell = 0;
}

bool CLrCalcA9raster::NextPoint(RPointResult& result)
{
    if (mCell >= GridCells(mGrids.Day)) {
        return false;
    }
    result = RPointResult {};
    const ACategoriesA9& rows = mOperation.Rows;
    const ASrcMap& day = mGrids.Day.Layers;
    const ASrcMap& evening = mGrids.Evening.Layers;
    double daySum = 0;
    double eveningSum = 0;
    size_t i = 0;
    for (size_t j = 0; j < day.size() && j < evening.size() && i < rows.size(); ++j) {
        if (UpperCase(day[j].Name) != rows[i].Name) {
            continue;
        }
        const double levelDay = ShotLevelA9(rows[i].Day, LevelAt(day[j], mCell), 0);
        const double levelEvening = ShotLevelA9(rows[i].Evening, LevelAt(evening[j], mCell), 5);
        if (CountsA9(levelDay)) {
            daySum += std::pow(10.0, 0.1 * levelDay);
        }
        if (CountsA9(levelEvening)) {
            eveningSum += std::pow(10.0, 0.1 * levelEvening);
        }
        ++i;
    }
    const double lae1 = Level10(daySum);
    const double lae2 = Level10(eveningSum);
    result.Cat2.Index = mCell;
    result.Cat2.Values[3] = static_cast<float>(lae1);
    result.Cat2.Values[4] = static_cast<float>(lae2);
    result.Lr = static_cast<float>(RatingLevelA9(lae1, lae2));
    if (result.Lr < 0) {
        result.Lr = static_cast<float>(kNoLevel);
    }
    ++mCell;
    return true;
}

bool CLrCalcA9raster::Calc(const std::string& operationFile, const std::string& dayGrid,
                           const std::string& eveningGrid, const std::string& resultGrid)
{
    LoadInputs(operationFile, dayGrid, eveningGrid);
    if (UpperCase(mGrids.Day.Kind) != "LAE") {
        throw EInOutError(Format(msg7027a, {mGrids.Day.Kind}) + dayGrid);
    }
    if (UpperCase(mGrids.Evening.Kind) != "LAE") {
        throw EInOutError(Format(msg7028c, {mGrids.Evening.Kind}) + eveningGrid);
    }
    RequireTimeGroups(dayGrid, eveningGrid);
    std::string message;
    if (!Check(message)) {
        throw EInOutError(message);
    }
    SetRunStage(StageOf(msg7066));
    Prepare();
    WriteLnOem(msg7066.Text());
    RPointResult result;
    AReal& values = *mGrids.Day.Heights;
    while (NextPoint(result)) {
        values[static_cast<size_t>(result.Cat2.Index)] = result.Lr;
    }
    WriteResultGrid(mGrids.Day, resultGrid, mResults);
    CommitResults(mResults);
    return false;
}
