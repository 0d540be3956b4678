// The buildings of a project as polylines with heights, read from a header-mapped GIS table
// and four surface look-up tables, checked while reading (point count, height limits, map
// limits, self-crossing) and optionally split into two triage files; inclined roofs; the
// editing and neighbourhood operations that the kernel and the front end apply afterwards.
// Coordinates are metres relative to the terrain model's south-west corner. Reading and
// editing run before the calculation threads; the cut operations are const and may run in
// any number of job threads at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/aku1.h"
#include "foundation/TextFile.h"
#include "terrain/Groundsegrelief.h"

class CDhmMap;
class CFileNameProcessing;
class CGISinputs;
struct Rinput;
class CGroundMap;
class CInputsGISlookup;
class CKoordCheck;
class Alangu;

// One polyline part of one building (or wall) record. Vertices: x, y; z the absolute top;
// w the vertical extent (top minus bottom, or top minus ground on the ground); v the ground
// height; flag the on-ground marker (the object reaches down to the ground there).
struct RBuildLine {
    std::string Name;
    bool AbsHeights = false;
    // 0 for buildings and walls, 1000 for high screens.
    int32_t WallKind = 0;
    int32_t SurfaceType = 0;
    std::string AbsorptionStr;
    std::string InsulationStr; // upper case
    std::string StructureStr;
    // 1, 2, 3 for "B1", "B2", "B3", else 0.
    int32_t InsulationClass = 0;
    std::string BlockID;
    AV5b Vertices;
    // The x and y of each vertex as the table writes them (before the shift into the map's
    // frame and the making relative to the map), where the line was read from a table; empty
    // otherwise.
    AV2 Written;
    double Alpha = 0;
    bool ShootingHouse = false;
    // On the first part of a record -(number of parts), on the others the first part's
    // index; -1000 before the record is stored.
    int32_t Link = -1000;
    // Index into the block list, -1 for none; into the inclined roofs, -1 for none.
    int32_t BlockNdx = -1;
    int32_t InclinedNdx = -1;
    double North = 0, South = 0, East = 0, West = 0;
    // Close polylines of the same map and of the other map.
    AInteger CloseOwn;
    AInteger CloseOther;
    // Address fields of the front end's and the rating program's building tables.
    std::string Gemeinde, Adresse, ES, PLZ, Ort, Nutzung;
    bool DeleteMark = false;
};
using ABuildLine = std::vector<RBuildLine>;

// One part of an inclined roof: x, y, top, extent per vertex; Link coded as RBuildLine's.
struct RInclined {
    std::string Name;
    AV4 Outline;
    int32_t Link = 0;
};
using AInclined = std::vector<RInclined>;

// A block of buildings: its ID and the first parts of its records.
struct RBlock {
    std::string ID;
    AInteger Members;
};
using ABlock = std::vector<RBlock>;

// True when the two vertices coincide: x, y, top and extent each within 0.1.
bool SameVertex(const CV5b& a, const CV5b& b);

// Closes the neighbour lists of two maps transitively: up to 21 passes of FindChainFor
// over every polyline of a (against b) and of b (against a), stopping after a pass that
// changed nothing.
void UpdateChains(ABuildLine& a, ABuildLine& b);
// Adds to x[i]'s lists the lists of its close polylines in both maps; true when anything
// was added. Indices outside the lists are skipped.
bool FindChainFor(int32_t i, ABuildLine& x, ABuildLine& y);

class CdxfMap {
public:
    // Reads "DxfMaxHeightGnd", "DxfMinHeightGnd", "InputTriage" (EInOutError msgParamLacks
    // naming a missing key) and "MaxWarnPercent" (default 10) from the run's parameter
    // file. None of the pointers is owned; any may be null (no parameters, no terrain: the
    // ground at height 0, no coordinate check, no ground-cover raster).
    CdxfMap(CFileNameProcessing* names, CGroundMap* groundMap, CDhmMap* terrain,
            CKoordCheck* koordCheck);
    virtual ~CdxfMap();
    CdxfMap(const CdxfMap&) = delete;
    CdxfMap& operator=(const CdxfMap&) = delete;

    // ---- Virtual operations, in the order of the original's slots ----

    virtual void SwitchLoggerOff();
    // Reads every building; EInOutError msg1067 when more than MaxWarnPercent of the parts
    // read caused a warning, followed by the first part warned of (msg1067a for a corner off
    // the map, else its warning). See ReadDxfMapInclude.
    virtual bool ReadDxfMap(std::string& problem);
    // Reads the parts with at least one vertex in the box. False with `problem` set when the
    // main table or a look-up table cannot be read (EInOutError with that text in the modes
    // BASIC, METEO and REFLECT when the main file is named); EInOutError msg1066 for a point
    // line that does not convert, msgWriteErr for a triage file that cannot be created.
    virtual bool ReadDxfMapInclude(double north, double south, double east, double west,
                                   std::string& problem);
    // Reads the inclined roofs and links them to the polylines by name. EInOutError msg1502
    // when the table cannot be read.
    virtual bool ReadInclined(std::string& problem);
    // Appends the polylines as a group "Gebaeude" of the tagged project format; false when
    // the file cannot be opened or written.
    virtual bool WriteDxfMapTo(const std::string& fileName);
    // Keeps only the polylines with a vertex in the box (links and indices unchanged).
    virtual void DxfMapRemoveOutsideOf(double north, double south, double east, double west);
    // Removes every record that conflicts with the polygon, with a warning msg1073 each.
    virtual void RemoveBuildingsConflictingWith(const AV5b& polygon);
    // Cleans every outline: cut after a return to the first vertex (more than 6 vertices),
    // open, remove consecutive duplicates, close, in this order.
    virtual void FilterPoly(bool removeDuplicates, bool open, bool close, bool cutAfterReturn);
    // The cuts of the map's polylines with the path from `margin` behind the source to
    // `margin` beyond the receiver, sorted by their distance from the source (negative
    // before it). Const: the job threads cut one map at once. EMathError "Normalize_" for
    // source and receiver at one position; ERangeError for a segment index beyond 16 bits.
    virtual void GetRelief(const CV2& source, const CV2& receiver, double margin,
                           APtopo& profile) const;
    // The run's names of the main table, the triage files and the four look-up tables.
    virtual void SelectFileNames();
    virtual std::string GetHeaderDefinition() const;
    // Joins the surface types, absorption, insulation and structure tables; false when one
    // cannot be read.
    virtual bool ReadLookUpTables(CInputsGISlookup& reader);
    // The record's fields without vertices (warnings msg1062, msg1064, msg1065).
    virtual RBuildLine ExtractRecordFrom(const Astring& values);
    // The vertices of all parts of a record ("NEXT" starts a new part; consecutive
    // coinciding vertices are dropped). EInOutError msg1066 for a point line that does not
    // convert. The x and y of the same vertices as written go to mWrittenParts.
    virtual AAV5b ExtractPolyLine(const std::string& name, bool absHeights,
                                  const std::vector<Astring>& pointLines);
    virtual void OpenTriageFiles(const CGISinputs& reader);
    virtual void CloseTriageFiles();
    // Writes the column names, every step-th record of the reader in the triage layout and
    // "END". ERangeError msgErrInProc + "CdxfMap.WriteDxfMap" for a step below 1;
    // EInOutError msgWriteErr when the file cannot be created.
    virtual void WriteDxfMap(const CGISinputs& reader, const std::string& fileName,
                             int32_t step);
    // The exact cut of the segment a-b with the line through `origin` in the unit
    // `direction`, within `margin` before the origin and behind `length`: the crossing and
    // (its horizontal distance from the origin, the segment's height there).
    virtual bool Cut(const CV2& origin, const CV2& direction, double length, const CV3& a,
                     const CV3& b, double margin, CV2& crossing, CV2& result) const;
    // The cuts of `polylines` in polyline and segment order (a path through the vertex
    // between two consecutive segments gives one point), each with the ground at the
    // crossing. `profile` is emptied first.
    virtual void GetProf(const CV2& source, const CV2& receiver, const ABuildLine& polylines,
                         double margin, APtopo& profile) const;
    // Appends the profile point of one cut: (distance, height) of the crossing, the ground
    // there, the on-ground marker of the segment's end vertex, the polyline and segment.
    virtual void AppendSegmentTo(APtopo& profile, const CV2& crossing, double sigma,
                                 uint8_t groundIndex, bool closedBottom, int32_t polyIndex,
                                 int16_t segIndex) const;
    virtual void WriteHeaderComments();
    // False when the part has 3 or fewer vertices (then also `remove`), or a vertex's
    // extent lies outside the height limits, or a vertex lies outside the map with its
    // safety margin (then also `remove`).
    virtual bool CheckPolygonDimensions(const RBuildLine& line, bool& remove);
    // Raises every vertex lower than the minimum height to it.
    virtual void LiftPolyPointsBelowGnd(RBuildLine& line);
    // False when the open outline crosses itself.
    virtual bool CheckPolygonSegments(const RBuildLine& line);
    virtual void WarnMixedKoordLV95(int32_t count);
    virtual void IncWarnCount();

    // ---- Not virtual ----

    void SetFileName(const std::string& name) { mMainFile = name; }
    // Throws EInOutError msg7068 (the file, the point line's line, the object's name as the
    // field, the cell) for a record's point line whose x, y, top or bottom is given and no
    // number: a corner the table cannot read is the user's cell to mend, not a point off the
    // map, and a bottom read as 0 would stand the object on the ground. Empty or "NaN" is not
    // given; a "NEXT" line holds no values.
    static void RefuseValueNoNumber(const Rinput& record, const std::string& name, const std::string& fileName);
    // The numbers of a point line as a vertex takes them: false when x, y or top is no
    // number (or absent); bottom is 0 when it is absent or not given (a record read from a
    // table is refused for a value that is no number first: RefuseValueNoNumber).
    static bool VertexNumbers(const Astring& fields, double& x, double& y, double& top,
                              double& bottom);
    // One vertex from the fields of a point line; false when x, y or top is no number.
    bool ConvertFrom(const Astring& fields, bool absHeights, int32_t& lvCount, CV5b& vertex,
                     bool& topBelowBottom) const;
    // One vertex from the numbers of a point line, read by the caller's rule (a project's
    // walls by the project's one number rule).
    void ConvertNumbers(double x, double y, double top, double bottom, bool absHeights, int32_t& lvCount,
                        CV5b& vertex, bool& topBelowBottom) const;

    // Editing (the links, blocks and inclined roofs stay consistent only through Remove).
    void Remove(int32_t index);
    void Delete(int32_t index);
    void MarkForDelete(int32_t index);
    void DeleteMarked();
    void DeleteAll() { mPolylines.clear(); }
    // Neighbourhood: the polylines of `others` close to polyline `index` (within 0.05 m or
    // crossing), in the order of `others`.
    AInteger FindCloseObjectsTo(int32_t index, const ABuildLine& others, bool skipItself) const;
    void FindAllCloseObjects(const ABuildLine& others);
    // All parts of the polyline's record and of every record of its block.
    AInteger FindBlockAndNEXT(int32_t index) const;
    int32_t FindBlockID(const std::string& blockID) const;
    int32_t AddBlockID(const std::string& blockID, int32_t polylineIndex);
    // The first segment (polyline, segment) within `tolerance` of the point whose extent at
    // one end is above the point's z; -1, -1 when none.
    void CheckPointOnWall(const CV3& point, double tolerance, int32_t& polyIndex,
                          int32_t& segIndex) const;
    // Inserts points every 2 m where consecutive vertices lie more than 2 m apart.
    void ExtendPolyLine(AV5b& vertices) const;
    // Points every `spacing` metres from a towards b (horizontal distance), heights
    // interpolated, ground from the terrain model.
    void InterPoints(const CV5b& a, const CV5b& b, AV5b& points, double spacing) const;
    void InitInclinedNdx();

    // ---- Data ----
    CFileNameProcessing* mNames = nullptr;
    ABuildLine mPolylines;
    AInclined mInclined;
    CKoordCheck* mKoordCheck = nullptr;
    double MaxWarnPercent = 10;
    // Points moved between LV03 and LV95 during the last read.
    int32_t mLVCount = 0;
    // Records plus "NEXT" separators read.
    int32_t mPartsRead = 0;
    // The first part warned of during the last read, as the warning names it (for a corner
    // off the map: the part and the corner): the run's refusal for too many warnings names
    // it, so that the user need not search the log for it.
    std::string mFirstPartFault;
    // The parts of the last ExtractPolyLine, each vertex's x and y as written.
    std::vector<AV2> mWrittenParts;
    ABlock mBlocks;
    bool mLoggerOff = false;
    CGroundMap* mGroundMap = nullptr;
    CDhmMap* mTerrain = nullptr;
    // Definitions of the main table (the look-up columns follow them).
    int32_t mMainColumns = 0;
    bool InputTriage = false;
    double mMaxHeight = 0;
    double mMinHeight = 0;
    std::string mMainFile;
    std::string mOkFile;
    std::string mErrFile;
    std::string mSurfaceTypesFile;
    std::string mAbsorptionFile;
    std::string mInsulationFile;
    std::string mStructuresFile;
    TextFile mOkTriage;
    TextFile mErrTriage;
    // Set by the project's obstacle reader when an object has an insulation class below 3.
    bool mHasInsulationBelow3 = false;

protected:
    // The checks and warnings that differ between buildings and walls.
    struct Texts {
        const Alangu* tooFewPoints;    // part removed for too few vertices
        const Alangu* tooLow;          // below the minimum height
        const Alangu* tooHigh;         // above the maximum height
        const Alangu* outside;         // outside the map
        const Alangu* lifted;          // vertex lifted
        const Alangu* crossing;        // outline crosses itself
        const Alangu* toLV95;          // points moved from LV03 to LV95
        const Alangu* toLV03;
        const Alangu* tooManyWarnings; // share of warnings above MaxWarnPercent
        const Alangu* okTitle;         // first comment line of each triage file
        const Alangu* errTitle;
        const Alangu* inside;          // "inside the map" comment line
        const Alangu* notCrossing;     // "outlines do not cross" comment line
    };

    // ReadDxfMap with the wall or building counter and text.
    bool ReadCounted(std::string& problem);
    // A counted warning line (with the logger on): on the map's counter, or on `counter`.
    void Warn(const std::string& text);
    // A warning about one part: warned as Warn does; the first of a read is kept for the
    // refusal (`named` in its place when given).
    void PartWarning(const std::string& text, const std::string& named = {});
    void Warn(const std::string& text, std::atomic<int32_t>& counter);
    // A log line (logger on) with the visible log refreshed, not counted.
    void Note(const std::string& text, bool refresh) const;
    // The checks of CheckPolygonDimensions with the smallest number of vertices kept.
    bool CheckDimensions(const RBuildLine& line, bool& remove, size_t fewest);
    // The four joins, whatever the main table's definitions.
    bool JoinLookups(CInputsGISlookup& reader);
    // The name, "DK_HABS" and "DK_OBERFL" of a record; a value that is not a yes/no or a whole
    // number becomes false or 0 with `habsWarning` or `surfaceWarning` (name, file).
    RBuildLine ExtractHeadFields(const Astring& values, const Alangu& habsWarning,
                                 const Alangu& surfaceWarning);
    // The look-up texts and alpha of a record; `alphaWarning` for an unknown absorption text.
    void ExtractLookupTexts(const Astring& values, RBuildLine& line, const Alangu& alphaWarning);
    // The value of the main definition `name`, empty when there is none.
    std::string ValueOf(const Astring& values, const std::string& name) const;

    Texts mTexts;
    std::atomic<int32_t>* mWarnCounter;
    // The main table's definitions, remembered by ReadLookUpTables for ValueOf.
    Astring mDefinitions;

private:
    // One record read: its parts checked and kept, its triage line written.
    void ReadRecord(const CGISinputs& reader, int32_t row, double north, double south,
                    double east, double west);
    // True when the current calculation mode makes an unreadable table an error.
    bool ModeRaisesReadErrors() const;
    bool InReflectMode() const;
};
