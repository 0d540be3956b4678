// The ground cover of the calculation area as a raster of ground-type indices (one byte per
// node of a CShortMap; index 0 the default ground, wherever no area covers a node), built
// from the area table or an ESRI ".asc" grid of TYPE_IDs, and the forest and rock reflector
// searches that work on it. Positions are metres relative to the raster area's south-west
// corner unless a routine says otherwise. Built in the main thread; afterwards the point
// queries are read-only and may run on any thread. The forest search uses working storage
// of the map and runs in one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Interpolation.h"
#include "foundation/aku1.h"
#include "foundation/aku5.h"
#include "platform/SharedFiles.h"
#include "terrain/Onedimmap.h"

class CFileNameProcessing;
class CFileValues;
class CGISinputs;
class CGroundList;
class CKoordCheck;

// One ground-cover area: its OBJECTID, ground-type index and counter-clockwise outline
// (empty when the area was dropped).
struct RGroundPolygon {
    std::string Name;
    uint8_t GndDefIndex = 0;
    AV2 Points;
};
using AGroundPolygon = std::vector<RGroundPolygon>;

// One cell of a forest level: position, forest density (0 none or cleared), side in finest
// cells and distance class 0..3 from the loud lines (55: finest cell not above the threshold,
// not classified).
struct RForestCell {
    double x = 0;
    double y = 0;
    double z = 0;
    double Value = 0;
    int16_t LevelSize = 0;
    uint8_t Class = 0;
};
// Levels, each rows of cells.
using AForestLevel = std::vector<std::vector<RForestCell>>;

class CGroundMap {
public:
    // Copies the ground-cover file name of the run and reads "TerrainTypeGrid", "ForestGrid",
    // "RockGrid" (EInOutError msgParamLacks when missing) and "MaxWarnPercent" (default 10).
    // None of the four objects is owned; all must outlive the map. `areaCheck` is the raster
    // area (its origin is the raster's), `projectCheck` the project's.
    CGroundMap(CFileNameProcessing& fileNames, CGroundList& groundList, CKoordCheck& areaCheck,
               CKoordCheck& projectCheck);
    virtual ~CGroundMap();
    CGroundMap(const CGroundMap&) = delete;
    CGroundMap& operator=(const CGroundMap&) = delete;

    // ReadPolygons, then InsertPolygons (also when the read failed: the raster is then all 0).
    virtual bool ReadGroundMap();
    // The ground-type index at the node nearest to the point given relative to the project's
    // origin; 0 outside the raster.
    virtual int32_t GndDefNear(double x, double y) const;
    virtual int32_t GndDefNear(const CV2& p) const;

    // No log lines and no out-of-map checks in later reads.
    void SwitchLoggerOff() { mLoggerOff = true; }
    // The large-area ground-cover file of the run with the cell size "TerrainTypeGridLarge"
    // (EInOutError msgParamLacks when missing).
    void SwitchLargeArea();

    // Reads the area table into mPolygons; false when it cannot be read. EInOutError msg1068a
    // when more than 10 areas have too many points outside the map; ERangeError msg1128 for
    // an unknown TYPE_ID.
    bool ReadPolygons();
    // Marks the ground types the area table uses in the list's usage flags.
    bool ReadGroundTypeIDs();
    // The areas of the table sorted into the categories W, F, G, P and V of their types (an
    // area may go into several lists); the map keeps none.
    bool ReadGroundMapTo(AGroundPolygon& w, AGroundPolygon& f, AGroundPolygon& g,
                         AGroundPolygon& p, AGroundPolygon& v);
    // The table reader of a read: open (false when the table cannot be read), free, records.
    bool GISinpRead();
    void GISinpFree();
    int32_t GISinpLength() const;
    // Record `record` of the open table as an area. ERangeError msg1128 for a ground type
    // the list lacks; EInOutError msg7068 (the file, the point line, the area's name, the
    // cell) for an x or y that is given and no number.
    void ConvertGroundMapRecord(int32_t record, RGroundPolygon& area);

    // Sizes and clears the raster, then fills the map's areas (nothing in REFLECT mode).
    void InsertPolygons();
    // Sizes and clears the raster and fills every area whatever the mode.
    void InsertPolygons2();
    void InsertPolygons3(const AGroundPolygon& areas);
    // Sizes the raster to a rectangle of width x height centimetres and clears it.
    void InitMap(int32_t width, int32_t height);
    // Writes `value` at every node inside the outline.
    void FillPolygon(const AV2& outline, uint8_t value);

    // The TYPE_ID at the node nearest to (x, y) in raster coordinates; -9999 outside the
    // raster or for an index the list lacks.
    int32_t TypeIDfrom(double x, double y) const;
    // The TYPE_IDs present, in node order, and the position of the first node of each.
    AInteger SearchAllTypeIDs(AV2& points) const;
    // Centres of the blocks of `step` cells whose centre node holds `value`. ERangeError
    // msgErrInProc + "GetCoarseRasterPoints" for a step below 1.
    AV2 GetCoarseRasterPoints(int32_t step, uint8_t value);

    // The ".asc" grid beside the ground-cover file: false when it is missing or its header
    // is bad; EInOutError msg1505 for too few values, msg1504 for an undefined TYPE_ID. A
    // grid that is not the user's own or root's, or that others may write, is not read:
    // EInOutError naming it and whose it is (UntrustedBesideFileText); one that cannot be
    // opened (a pipe, a folder) EInOutError naming it and the cause.
    bool ReadGroundMapESRItext();
    bool ReadGroundTypeIDsESRI();
    // The raster's TYPE_IDs as an ESRI grid; false when the file cannot be opened.
    bool WriteGroundMapESRItext(const std::string& fileName, double xShift, double yShift,
                                double cellSize, bool rowMarker);
    // Diagnostic text file of the ground cover around a source and a receiver (absolute
    // coordinates); mode 0 indices, 1 TYPE_IDs, 2 names. Nothing when it cannot be opened.
    void WriteGridPointsIncluding(double srcX, double srcY, double rcvX, double rcvY,
                                  double originX, double originY, const std::string& fileName,
                                  int32_t mode);

    // ---- Forest and rock reflector search ----

    // Builds the level pyramid for squares of n x n forest cells. ERangeError msgErrInProc +
    // "SetLargestForestCell" for n below 1 or level sizes beyond 16 bits.
    void SetLargestForestCell(int32_t n);
    // (x, y, mean "S") of every block of b x b rock cells whose mean exceeds the threshold.
    // ERangeError msgErrInProc + "GetRockReflectors" for b or "RockGrid" below 1.
    AV3 GetRockReflectors(int32_t b, double threshold);
    bool NextRockSquare(int32_t b, CV2& centre) const;
    // Forest reflectors (loud lines as segments x, y, z = x2, w = y2; group size g).
    // ERangeError msgErrInProc + "GetForestReflectorsNew" for g or "ForestGrid" below 1 or
    // before SetLargestForestCell.
    ApointElement GetForestReflectorsNew(const AV4& loudLines, double threshold, int32_t g);
    // The cell's distance class from the prepared loud lines of the current search.
    void LoudAreaUpdate(const AV4& loudLines, RForestCell& cell) const;
    // Fills level 0 for the square around `centre`; `any` when a cell exceeds the threshold.
    void BuildSquareRec(const AV4& loudLines, double threshold, const CV2& centre, bool& any);
    bool NextForestSquare(CV2& centre) const;
    // Block searches: overlapping blocks of side 2b at half steps / blocks of side b.
    // ERangeError msgErrInProc + routine for b below 1.
    AV3 GetForestReflectors(int32_t b, double threshold);
    AV3 GetForestReflectorsMore(int32_t b, double threshold);

    // ---- Data ----

    // One ground-type index per node of mShortMap.
    Abyte mMap;
    AGroundPolygon mPolygons;
    CGroundList* mGroundList = nullptr;
    // Cell size in metres and in whole centimetres (halves to even).
    double mTerrainTypeGrid = 0;
    int32_t mTerrainTypeGridCm = 0;
    // The raster area (origin of all raster positions) and the project's area.
    CKoordCheck* mKoordCheck = nullptr;
    CKoordCheck* mKoordCheckProject = nullptr;
    // Counters of the last read.
    int32_t mCountShifted = 0;
    int32_t mCountOutside = 0;
    int32_t mCountPoints = 0;
    double mMaxWarnPercent = 10;
    std::vector<AForestLevel> mForestLevels;
    int32_t mForestLevelCount = 0;
    int32_t mLargestForestCell = 0;
    int32_t mRockGrid = 0;
    int32_t mForestGrid = 0;
    // Raster origin minus project origin; 0 unless an ESRI grid was read.
    double mGridOffsetX = 0;
    double mGridOffsetY = 0;
    // False when an ESRI grid's lower-left corner differs from the project's origin.
    bool mAligned = true;
    std::unique_ptr<CGISinputs> mGISinp;
    CFileNameProcessing* mFileNames = nullptr;
    std::string mGroundCoverFile;
    CShortMap mShortMap;
    bool mLoggerOff = false;
    // The forest search's prepared loud lines, open-run threshold (cells) and half group size.
    std::vector<CInterDist> mLoudLines;
    int32_t mOpenRunThreshold = -9999;
    int32_t mHalfGroupSize = 0;

protected:
    // The raster index of the node nearest to (x, y) in raster coordinates, or -1 when that
    // node lies outside the raster: the column and row are tested, not only the index, so
    // a point beyond the east edge does not read the next row. `westOrSouth` tells on which
    // side an outside point lies.
    int64_t NodeIndex(double x, double y, bool* westOrSouth = nullptr) const;
    // The ground-type index at a node position (0 outside), as the searches count it.
    uint8_t IndexAt(double x, double y) const;

private:
    CFileValues& Params() const;
    double RequiredDouble(const char* key) const;
    int32_t RequiredInt(const char* key) const;
    void SetCellSize(double metres);
    // The ".asc" name beside the ground-cover file.
    std::string AscFileName() const;
    // The ".asc" grid (its name into `file`) opened for reading; none when it is missing.
    // Throws as ReadGroundMapESRItext says for one that is not read.
    platform::CFileDescriptor OpenAscFile(std::string& file) const;
    // Converts one record without keeping it; fills the counters.
    bool CurrentModeIsReflect() const;
    bool ForestSelected() const;
    // The forest search's steps on one square.
    bool SquareIsOpen() const;
    void MergeLevels(int32_t quota);
    void EmitCells(ApointElement& out) const;
    void CollectGroups(ApointElement& out, int32_t g);
    void EmitGroup(ApointElement& out);
    AV3 BlockSearch(int32_t side, bool halfStep, double threshold, const char* routine);

    // Group state of the forest search.
    int32_t mGroupCounter = 0;
    double mGroupWeight = 0;
    double mGroupWeighted = 0;
    CV3 mGroupPosition;
};
