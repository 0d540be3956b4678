// The terrain height model: a regular grid of heights (metres) with its geometry, the
// height queries every part of the system asks, and the DHM text grid reader and writer.
// Grid point (i, j) (column i west to east, row j south to north) lies at (i * cell,
// j * cell) relative to (W, S) in corner mode and half a cell further north-east in
// cell-centre mode; heights are stored northern row first (index Scale->Index1d(i, j)).
// Loading and writing run before the calculation threads start; the height queries are
// const and may be called from any number of threads at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/aku1.h"
#include "terrain/Aku4.h"
#include "terrain/Groundsegrelief.h"

class CFileValues;
class CGroundMap;
class CGetLine;
class TextFile;

// True when the file exists and its first word, upper-cased, is "KOORD_W".
bool CheckDhm(const std::string& fileName);

class CDhmMap {
public:
    // With a parameter set: FlowResSigma and TerrainTypeGrid from it (EInOutError
    // msgParamLacks naming a missing key); without one 200.0 and 5.0. ERangeError
    // msgErrInProc + "CDhmMap.Create" for a ground-type grid spacing <= 0.
    explicit CDhmMap(CFileValues* params = nullptr);
    virtual ~CDhmMap() = default;
    CDhmMap(const CDhmMap&) = delete;
    CDhmMap& operator=(const CDhmMap&) = delete;

    // Suppresses the map's log lines.
    CDhmMap& SwitchLoggerOff();
    // Grid points become cell corners (call after loading: loading sets cell centres).
    CDhmMap& SetToCornerCoordinates();
    // The margin of the coordinate checker in metres: 64 for cells up to 20 m, else
    // 3 * ceil(cell) + 4; ceil(half cell) more in cell-centre mode.
    int32_t SafetyMargin() const;

    int32_t Nx() const { return Scale->nx; }
    int32_t Ny() const { return Scale->ny; }

    // ---- Virtual operations, in the order of the original's slots ----

    // Stores the ground-type grid spacing and recomputes the sub-step count. ERangeError
    // msgErrInProc + "CDhmMap.SetTerrainTypeGrid" for a spacing <= 0 (or NaN).
    virtual void SetTerrainTypeGrid(double spacing);
    // Reads a DHM text grid (header KOORD_W, KOORD_N, KOORD_O, KOORD_S, PTS/LINE, DATA;
    // heights in tenths of a metre). CAkuErr msg1033 to msg1046 or the "GetNextWord()"
    // texts for a malformed file, EInOutError msg1038/msg1039 for a non-positive extent or
    // a cell of 0 cm, ERangeError msg1009 for a grid of more than 2^31 - 1 points.
    virtual void LoadFile(const std::string& fileName);
    // Empties the grid; LV95 flag, file name, index scale and parameters stay.
    virtual void ClearMap();
    // Nothing here; the DTM grid replaces its NODATA cells.
    virtual void ConvertNoDataValues();
    // Shares the source's heights and index scale (held by both through shared_ptr) and
    // copies its geometry. Nothing when the source holds no file name.
    virtual void CopyMapFrom(const CDhmMap& source);
    // Writes the grid as a DHM text grid coarsened by `step` (maximum or mean of each
    // block, see SingleValue), CR LF. An unwritable file gives the warning msg1052 (logger
    // on) and then EInOutError. ERangeError msgErrInProc + "CDhmMap.WriteDhmFile" for a
    // step below 1. The header always describes the full grid, so a file written with a
    // step above 1 does not read back.
    virtual void WriteDhmFile(const std::string& fileName, int32_t step, bool mean);

    // "%6.1f\t%6.1f" of the absolute x, y.
    virtual std::string KoordStrShort(const CV3& p) const;
    // "%6.0f\t%6.0f" of the absolute x, y, a TAB, "%4.15f\t%4.15f" of the relative ones.
    virtual std::string KoordStr(const CV3& p) const;
    virtual std::string KoordStr(const CV2& p) const;
    // The absolute x, y with `decimals` decimals, width 6, TAB-separated.
    virtual std::string KoordAbsStr(const CV2& p, int32_t decimals) const;
    virtual CV2 AbsXYkoord(const CV2& rel) const;
    virtual CV2 RelXYkoord(const CV2& abs) const;

    // The triangulated height at a relative point, in single precision. Each cell is split
    // along the diagonal whose corners have the larger height sum (ties: south-west to
    // north-east). Points on the eastern or northern grid line interpolate within the edge
    // cell. CAkuErr "CDhmMap.ExactH: " + msg1047 (west, or a NaN coordinate), msg1048
    // (east), msg1049 (south), msg1050 (north), tested in this order; a grid of fewer than
    // 2 points per row or column has no inside.
    virtual float ExactH(float x, float y) const;
    // The same in double precision at an absolute point; false (height 0) outside.
    virtual bool ExactHd(const CV2& p, double& height) const;
    // ExactH, 0 outside.
    virtual float ExactH_or0(float x, float y) const;

    // ---- Terrain sections (several job threads may build sections on one grid at once) ----

    // Mean height of the line a-b (relative x, y; absolute z) above the terrain over 11
    // samples; 0 when negative. ExactH's errors pass to the caller.
    virtual double GetHmean(const CV3& a, const CV3& b) const;
    // The terrain under the line from start to end where it crosses the grid columns,
    // appended to `profile` with distances from `origin` minus `originDistance`. With a
    // ground map every point takes its ground type there, and a change of type between two
    // columns (except the first) adds a point at the first ground sub-step with the new
    // type; without one the grid's sub-step count becomes -1 and every point has the
    // default ground. `pointFlag` is the points' last constructor flag. CAkuErr from
    // ExactHvert when the walk leaves the grid. Not const only for that count (atomic).
    virtual void ReliefMoreInX(const CV2& start, const CV2& end, const CV2& direction,
                               const CV2& origin, double originDistance,
                               const CGroundMap* groundMap, double passThrough,
                               APtopo& profile, bool pointFlag);
    // The same columns with the default ground and point flag true, no change search.
    virtual void ReliefMoreInXs(const CV2& start, const CV2& end, const CV2& direction,
                                const CV2& origin, double originDistance,
                                const CGroundMap* groundMap, double passThrough,
                                APtopo& profile) const;
    // As ReliefMoreInX and ReliefMoreInXs along the grid rows (heights from ExactHhor).
    virtual void ReliefMoreInY(const CV2& start, const CV2& end, const CV2& direction,
                               const CV2& origin, double originDistance,
                               const CGroundMap* groundMap, double passThrough,
                               APtopo& profile, bool pointFlag);
    virtual void ReliefMoreInYs(const CV2& start, const CV2& end, const CV2& direction,
                                const CV2& origin, double originDistance,
                                const CGroundMap* groundMap, double passThrough,
                                APtopo& profile) const;
    // The section from 25 m before a to 25 m beyond b, distances from a (columns when
    // u.x^2 > 0.5, else rows). EMathError "Normalize_" when a and b coincide or a
    // coordinate is NaN.
    virtual void CreateSplineRelief(const CV2& a, const CV2& b, const CGroundMap* groundMap,
                                    APtopo& profile, double passThrough);
    // Moves the profile points under the sight line from a to b (z above the terrain)
    // towards the chord of the terrain between them. Nothing for fewer than 2 points or a
    // distance below 1 m; EMathError "Normalize_" for a chord of no length.
    virtual void ReliefSmoothing(const CV3& a, const CV3& b, APtopo& profile) const;

    // Inside tests with a margin (metres), absolute (from the grid points' extent) and
    // relative (0 .. width, 0 .. height).
    virtual bool IsInsideMapAbs(float x, float y, float margin) const;
    virtual bool IsInsideMapRel(float x, float y, float margin) const;
    // A grid of the given corners and cell filled with one height, in cell-centre mode.
    // EInOutError msg1038 for a cell <= 0 (or below half a centimetre) and for a
    // non-positive extent, msg1039 for a non-positive height; ERangeError msg1009 for too
    // many points.
    virtual void CreateMap(double w, double n, double o, double s, double fill, double cell);
    // Reads the DATA entry: the key, nx and ny (each at least 3) and nx * ny heights in file
    // order. Sets a new index scale before the heights are sized.
    virtual void ReadDhmMap(CGetLine& reader, const std::string& key, AReal& heights);
    // Sets the LV95 flag, logs the frame, and refuses a non-positive extent (EInOutError
    // msg1038 for the width with the cell as a whole number, msg1039 for the height).
    virtual void StopKoordNotOK();
    // The height on a grid row (hor, linear in x) or a grid column (vert, linear in y).
    // The point must lie a cell inside the grid (CAkuErr msg1047 to msg1050 with
    // msgRelief) and within 0.01 cells of a grid line (CAkuErr msg1051).
    virtual double ExactHhor(double x, double y, double unused) const;
    virtual double ExactHvert(double x, double y, double unused) const;
    // The value written for one block of step x step points (column block c, row block r
    // counted from the north): the mean, or the largest height starting from 0. Blocks
    // that reach past the grid take lastRows / lastCols. 0 for a block of no points;
    // ERangeError msgErrInProc + "CDhmMap.SingleValue" for a block outside the heights.
    virtual double SingleValue(int32_t c, int32_t r, int32_t step, int32_t lastRows,
                               int32_t lastCols, bool mean) const;

    // The linear interpolation between y1 and y2 at t blended with weight w with the two
    // one-sided extrapolations from y0-y1 and y3-y2. CAkuErr msgErrInProc +
    // "CDhmMap.Bspline" for t outside [0, 1].
    virtual double Bspline(double y0, double y1, double y2, double y3, double t,
                           double w) const;

    // ---- The grid ----
    // Heights in metres, northern row first. Shared with maps made by CopyMapFrom; a load
    // gives the map a new array, so a map never changes the heights another map reads
    // (except ConvertNoDataValues, which the owner calls before copies are made).
    std::shared_ptr<AReal> Heights = std::make_shared<AReal>();
    // Absolute coordinates of the west, south, north and east grid lines.
    double W = 0, S = 0, N = 0, O = 0;
    // (nx - 1) * cell and (ny - 1) * cell.
    double Width = 0, Height = 0;
    double Cell = 25.0;
    // Extents in centimetres (64-bit: a grid of 2^31 points of 1 cm is possible) and the
    // cell in whole centimetres.
    int64_t WidthCm = 0, HeightCm = 0;
    int32_t CellCm = 2500;
    double InvCell = 0.04;
    double HalfCell = 12.5;
    // W, S, O, N each shifted by half a cell.
    double Wh = 0, Sh = 0, Oh = 0, Nh = 0;
    bool CellCentre = true;
    std::string FileName;
    bool LV95 = false;
    // nx, ny and the cell in centimetres; shared with maps made by CopyMapFrom.
    std::shared_ptr<C2dScale> Scale = std::make_shared<C2dScale>();
    bool LoggerOff = false;
    CFileValues* Params = nullptr; // not owned; may be null
    double FlowResSigma = 200.0;
    double TerrainTypeGrid = 5.0;
    // trunc(cell / TerrainTypeGrid) - 1; written by section operations running in job
    // threads, hence atomic.
    std::atomic<int32_t> SubSteps{4};
    // DHM files store tenths of a metre.
    double HeightFactor = 0.1;

protected:
    // Cell, its centimetres, half and inverse; EInOutError msg1038 for a cell that is not
    // positive in whole centimetres, before anything divides by it.
    void SetCell(double cell);
    // The shifted corners from W, S, O, N.
    void SetShiftedCorners();
    // trunc(Cell / TerrainTypeGrid) - 1, range-checked.
    int32_t SubStepsFor(const char* routine) const;
    // Logs the text, unless the logger is off or the program keeps no log.
    void LogLine(const std::string& text) const;
    // Opens the file for writing; on failure the warning msg1052 (logger on). The caller's
    // first write then raises EInOutError.
    void OpenForWriting(TextFile& file, const std::string& fileName) const;
    // True when the grid has at least 2 points per row and column and all its heights.
    bool HasCells() const;
    // The height of point (i, j) (j counted from the south), unchecked.
    double At(int64_t i, int64_t j) const { return (*Heights)[Scale->Index1d(i, j)]; }

private:
    // The nodes of the grid from the corners and the cell, with width, height and cm sizes.
    void SetSizesFromCorners(int64_t& nx, int64_t& ny);
    // The walk of the section operations along the columns (alongX) or rows.
    void WalkSection(bool alongX, const CV2& start, const CV2& end, const CV2& direction,
                     const CV2& origin, double originDistance, const CGroundMap* groundMap,
                     double passThrough, APtopo& profile, bool pointFlag, bool changes) const;
    // ExactH's range checks in their order.
    void CheckExactH(float x, float y) const;
    // The one-cell-margin checks of ExactHhor/ExactHvert.
    void CheckOnGridLine(const char* routine, double x, double y) const;
    // ExactHhor (along a grid row) and ExactHvert (along a grid column): the height
    // interpolated along the line the point lies on.
    double ExactOnGridLine(const char* routine, bool alongRow, double x, double y) const;
};
