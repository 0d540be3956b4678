// Contour lines of one height level on a node grid: every cell is cut into two triangles,
// each triangle gives at most one straight piece of the level line, and the pieces are
// joined into polylines. Points are in grid units (x the column, y the row from the south).
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/aku1.h"
#include "gui/core/base_b.h"

class CIsoLines {
public:
    struct CIsoEl {
        CV2 start;
        CV2 end;
    };

    // Replaces `output` by the lines of `level` on the grid (heights north row first).
    // CErr 341 when the count is not nx x (lastRow + 1); the output is then left as it was.
    // Heights not above -900 (no data, NaN) end the lines.
    void Compute(const std::vector<double>& gridHeights, const RGridSize& gridSize, double level,
                 std::vector<AV2>& output);

    std::vector<double> heights;
    RGridSize size;
    // The pieces of the last Compute in the order found (the join leaves them in place).
    std::vector<CIsoEl> segments;
    double level = 0.0;

private:
    void Trace();
    void Join(std::vector<AV2>& output);
    double Height(int32_t column, int32_t row) const;
};
