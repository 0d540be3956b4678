// Rating levels of annexes 7 and 9 for every cell of the kernel's noise-map grids: the day
// and evening grids hold one layer of single-shot levels per source; the result is one grid
// of rating levels (no-data -100) and, for annex 7, the level-correction table.
#pragma once

#include <cstdint>
#include <string>

#include "acoustics/sited/Dtmmapnoise.h"
#include "platform/TempFiles.h"
#include "rating/LrCalc.h"

// Both grids of a raster run, read quietly with the no-data value -100.
struct RGridPair {
    RGridPair();
    CDtmMapNoise Day;
    CDtmMapNoise Evening;
    std::string DayFile;
    std::string EveningFile;
};

class CLrCalcA7raster : public CLrCalcA7 {
public:
    // Inputs, kind tests (both LAFMAX; the evening's msg7028a with the file), time groups
    // (RequireTimeGroups), check, levels of every cell into the day grid, which is written
    // as the result grid, then the level-correction table. True when everything was
    // written; EInOutError (msgWriteErr + file) for an output that cannot be written.
    bool Calc(const std::string& operationFile, const std::string& dayGrid,
              const std::string& eveningGrid, int32_t dayPercent, int32_t eveningPercent,
              const std::string& resultGrid);
    void LoadInputs(const std::string& operationFile, const std::string& dayFile,
                    const std::string& eveningFile) override;
    // The layers agree (LayersAgree: geometry msg7006a, layer sizes msg7006, layer count
    // msg7010a, names as written msg7011a, each followed by the evening grid)
    // and the operating data name only layers (capitals), put into the layers' order.
    bool Check(std::string& message) override;
    void Prepare() override;
    // The next cell's Li, Lri and Lr (below 0: -100); false after the last cell.
    bool NextPoint(RPointResult& result) override;

    RGridPair mGrids;
    int32_t mCell = 0;
};

class CLrCalcA9raster : public CLrCalcA9 {
public:
    // Inputs, kind tests (both LAE), time groups, check, levels of every cell, the result grid. Returns
    // false, as the calculation has no table of its own to report.
    bool Calc(const std::string& operationFile, const std::string& dayGrid,
              const std::string& eveningGrid, const std::string& resultGrid);
    void LoadInputs(const std::string& operationFile, const std::string& dayFile,
                    const std::string& eveningFile) override;
    bool Check(std::string& message) override;
    void Prepare() override;
    // The next cell's LAE1, LAE2 and Lr (below 0: -100); false after the last cell.
    bool NextPoint(RPointResult& result) override;

    RGridPair mGrids;
    int32_t mCell = 0;
};

// The cells of a raster run: nx * ny of the day grid.
int64_t GridCells(const CDtmMapNoise& grid);
// The layers of both grids agree: msg7006a (the key, the evening's and the day's value) + the
// evening file when the grids differ in size, cell, origin or height above ground, msg7006 +
// the file when a layer does not hold nx * ny values, msg7010a for another layer count, msg7011a
// for the first differing pair of names (as written), each + the evening file. The day layer
// names in capitals.
bool LayersAgree(const RGridPair& grids, Astring& upperNames, std::string& message);
// Writes the day grid with the levels as the result grid (two decimals), under its temporary
// as a member of `results`, which the run puts in place with its other results. EInOutError
// (the file and the cause) when it cannot be written.
void WriteResultGrid(CDtmMapNoise& grid, const std::string& fileName, platform::CFileSet& results);
