// The front end's height model for display: contour lines, the ground height under the
// pointer and rock faces. It reads through the calculation library's height-model readers,
// so the front end and the kernel accept the same files, and shows the grid as a node grid:
// node (c, j), column c from the west and row j from the south, at local (c * cell, j * cell)
// metres from the south-west corner, stored at c + (lastRow - j) * nx.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/aku1.h"
#include "gui/core/base_b.h"

class CDhmMap;

class CDhmNewMap {
public:
    CDhmNewMap();
    virtual ~CDhmNewMap();
    CDhmNewMap(const CDhmNewMap&) = delete;
    CDhmNewMap& operator=(const CDhmNewMap&) = delete;

    // Reads a DHM text grid; the library's errors pass on (the map is then not loaded).
    virtual void Read(const std::string& fileName);
    // Brings a point into the grid's frame (the old Swiss frame or LV95); true when moved.
    virtual bool ConvertFrame(double& x, double& y) const;
    // Heights stand for the nodes themselves, no longer for cell centres.
    virtual void DisableHalfCellShift();
    // Nothing for a DHM text grid.
    virtual void ReplaceNoData();
    // A 25 m grid of one height: each side truncated must be a multiple of 25 (CErr 314
    // west, 315 north, 316 east, 317 south), the node counts positive (318). The rows.
    virtual int32_t Create(double west, double north, double east, double south, double value);

    // The height at local (x, y), planar on triangles; CErr 320 outside the grid.
    double ExactH(double x, double y) const;
    // The unit normal of the cell holding local (x, y) (no half-cell shift): cells on and
    // beyond the last node lines are the edge cells; CErr 320 for a grid under 2 x 2 nodes
    // or a point that is not finite.
    CV3 SurfaceNormal(double x, double y) const;
    CV2 ToLocal(const CV2& p) const;
    CV2 ToWorld(const CV2& p) const;

    // The node heights (a read-only view of the library's grid).
    const AReal& heights() const;
    RGridSize size() const;
    double west() const;
    double north() const;
    double east() const;
    double south() const;
    double cell() const;
    // How far node (0, 0) lies east and north of the west and south coordinates: half a
    // cell while the heights stand for cell centres, 0 after DisableHalfCellShift.
    double halfShift() const;
    bool isNewFrame() const;

protected:
    explicit CDhmNewMap(std::unique_ptr<CDhmMap> map);
    std::unique_ptr<CDhmMap> mMap;
};
