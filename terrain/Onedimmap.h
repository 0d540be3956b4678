// A raster over a rectangle of the map: positions in metres relative to the rectangle's
// south-west corner become nodes of a C2dScale in whole centimetres, and the nodes inside a
// polygon are enumerated for the user's value array (one value per node, ArrSize entries).
// Nodes on a polygon's south and west border count as inside, those on its north and east
// border as outside, so areas sharing a side never both claim its nodes.
//
// The front end's map view has another class named CShortMap; when it is built it needs
// its own namespace, so that GUIquarvel links one definition of each.
#pragma once

#include <cstdint>

#include "foundation/MapRegion.h"
#include "foundation/aku1.h"
#include "terrain/Aku4.h"

class CShortMap {
public:
    // Sizes the raster: ceil(width / cellSize) + 1 nodes per row, ceil(height / cellSize)
    // + 1 rows (centimetres). ERangeError msgErrInProc + "CShortMap.InitRectangle" for a
    // width or height below 10 or a cell <= 0; the scale's msg1009 for too many nodes.
    void InitRectangle(int32_t width, int32_t height, int32_t cellSize);
    bool Initialised() const { return mInitialised; }

    // nx * ny: the number of values of an array for this raster.
    int64_t ArrSize() const { return static_cast<int64_t>(mScale.nx) * mScale.ny; }

    // Prepares the scan of the polygon (metres). ERangeError msgErrInProc +
    // "CShortMap.SetPolygon" before InitRectangle, + "CShortMap.SetPolygon CheckSize." when
    // its box reaches beyond the raster; the scanner's own range errors for fewer than
    // three vertices or a vertex west or south of the rectangle.
    void SetPolygon(const AV2& polygon);
    // The next node inside the polygon (rows south to north, nodes west to east): its
    // position in metres and its index. False when the scan is done.
    bool NextPointInPolygon(CV2& p, int64_t& index);
    // The scanner's inside test for a point in metres.
    bool IsInsidePolygon(double x, double y) const;

    // The position in metres of the node with this index.
    void Reverse(int64_t index, double& x, double& y) const;
    // The node nearest to a position in metres (truncation after adding a half; no range
    // check, the caller rejects indices outside 0 .. ArrSize() - 1).
    int64_t IndexNear(double x, double y) const { return mScale.Index1dRound(x * 100.0, y * 100.0); }

    double GetWidthMeters() const { return (mScale.nx - 1) * static_cast<double>(mScale.cellSize) / 100.0; }
    double GetHeightMeters() const { return (mScale.ny - 1) * static_cast<double>(mScale.cellSize) / 100.0; }
    int32_t GetColsSquares() const { return mScale.nx - 1; }
    int32_t GetRowsSquares() const { return mScale.ny - 1; }

    // The block walk of the scale.
    void StartIndices(int32_t step, int64_t& centre) { mScale.StartIndices(step, centre); }
    void NextIndices(int64_t& centre) { mScale.NextIndices(centre); }
    void NextIndicesHalfStep(int64_t& centre) { mScale.NextIndicesHalfStep(centre); }
    bool NextWithinSquare(int64_t& index) const { return mScale.NextWithinSquare(index); }
    void CurrIndicesAll() { mScale.CurrIndicesAll(); }
    void NextIndicesAll() { mScale.NextIndicesAll(); }

    const C2dScale& Scale() const { return mScale; }

private:
    // 100 / cell: metres to nodes.
    double NodesPerMetre() const { return 100.0 / mScale.cellSize; }

    C2dScale mScale;
    CSetMapRegion mRegion;
    bool mInitialised = false;
};
