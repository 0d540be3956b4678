// The display height model read from an ESRI ASCII grid, through the library's grid reader:
// the cell values become nodes at the cell centres, with a repeated eastern column and
// northern row (one node more each way than the file has cells).
#pragma once

#include <string>

#include "gui/core/dhm_new_map_b.h"

class CAsciiGridMap : public CDhmNewMap {
public:
    CAsciiGridMap();

    // True when the file's first word is exactly "ncols".
    static bool IsAsciiGrid(const std::string& fileName);

    void Read(const std::string& fileName) override;
    // Every NODATA height becomes the smallest height read (1,000,000 when none was).
    void ReplaceNoData() override;
    // A 2 m grid of one height (no multiple checks; CErr 318 for no positive node count).
    int32_t Create(double west, double north, double east, double south, double value) override;

    double minHeight() const;
    double maxHeight() const;
};
