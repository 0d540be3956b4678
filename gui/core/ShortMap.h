// A raster of 16-bit values over the area of a height model, filled only inside a polygon:
// the rock raster classifies each cell of a rock-face polygon by the terrain's slope into rock
// and forest cells and stores their raised heights (forest cells offset by 10000). Not the
// terrain's CShortMap: this one belongs to the front end. Local metres from the height
// model's south-west corner.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/aku1.h"
#include "gui/core/base_b.h"
#include "gui/core/noise_b.h"

class CDhmNewMap;

class CShortRaster {
public:
    static constexpr int16_t cEmpty = -1000;

    // nx = ceil(width / cell) + 1, ny likewise; every cell empty. CErr 1000 unless width
    // and height are at least 10 and the cell at least 1.
    void SetGrid(double width, double height, double cell);
    // The polygon in cell units, checked against the grid: CErr 1000 before SetGrid or when
    // the polygon does not fit.
    void SetPolygon(const AV2& polygon);
    // The next cell inside the polygon, at (i * cell, j * cell); false when the scan is done.
    bool NextCellInside(CV2& point);
    // The cell the scan returned last, for writing; bare code 1000 without one.
    int16_t& CurrentValue();
    // From `index` on, the first cell above -1000: its value and place; false at the end.
    bool NextFilledCell(int32_t& index, double& x, double& y, int16_t& value) const;

    std::vector<int16_t> mValues;
    CPolyRegion mRegion;
    RGridSize mSize;
    int32_t mCurrent = -1;
    bool mReady = false;
};

class CRockMap : public CShortRaster {
public:
    // Keeps the model, then takes RockMinPercent and RockGrid from the parameter table (CErr
    // 301 when missing: the front end never fills it) and sets the grid over the model.
    void SetHeightMap(const CDhmNewMap* model);
    // Classifies and stores every cell inside the polygon; CErr 1000 without height model,
    // 301 without RockHshift or RockHshiftForest in the parameter table.
    void Build(const AV2& polygon);
    void Rewind() { mNext = 0; }
    // The next filled cell as (x, y, height) with the forest flag; false at the end.
    bool NextCell(CV3& point, bool& forest);

    const CDhmNewMap* mHeightModel = nullptr;
    double mSlopeLimit = 0.0;
    double mSpacing = 0.0;
    int32_t mNext = 0;

private:
    bool mShiftsRead = false;
    double mRockShift = 0.0;
    double mForestShift = 0.0;
};

// The second raster of the same shape (the program holds one of each; only the rock raster
// is used).
class CForestMap : public CRockMap {
};

// The two program-wide rasters, constructed empty before the first form.
extern CRockMap gRockMap;
extern CForestMap gForestMap;
