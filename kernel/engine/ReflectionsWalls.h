// Reflections at buildings and walls (calculation mode REFLECT): one object for all sources
// and receivers of a run. Faces of buildings and walls are cut into vertical surfaces, the
// surfaces into square patches; the point sources of each source radiate onto the patches of
// the surfaces they see, the patches exchange sound over the surface links for a fixed number
// of iterations, and every receiver gathers the patches of its visible surfaces. Below the
// transition band coherently (complex pressure), from it on incoherently (energy). Metres,
// map coordinates relative to the terrain origin; geometry and fields in single precision.
// Runs in the driver's thread after every job thread has ended; it changes the driver's
// building and wall maps (irrelevant objects are deleted) for the rest of the run.
// Lists keep a placeholder element 0, so real elements are numbered from 1.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/aku1.h"
#include "terrain/Groundsegrelief.h"

class CDhmMap;
class CDremoResults;
class CGroundReliefSegmented;
class CLineResult;
class CdxfMap;
class CdxfMapWalls;
class CFileNameProcessing;
class CFileValues;
class CFreqs;
class CGroundMap;
class CKoordCheck;
class CProgressCounter;
class CReceivInputs;
class CSourceInputs;

struct CV3s {
    float x = 0, y = 0, z = 0;
};
struct CCs {
    float re = 0, im = 0;
};

// A point source of the current source (element of aQ_r).
struct RPointSourceEntry {
    float x = 0, y = 0, z = 0;
    float weight = 0;
    int32_t srcIndex = -1;
};
using aQ_r = std::vector<RPointSourceEntry>;

struct polygon_r {
    std::vector<CV3s> points; // element 0 unused
    float height = 0;
    float absorption = 0;
    int32_t count = 0;
    int32_t building = -1;
    int32_t wall = -1;
};

struct flaeche_r {
    CV3s corner[4];
    CV3s mid;
    float absorption = 0;
    CV3s normal;
    int32_t patchCount = 0;
    std::vector<CV3s> patch; // element 0 unused
    float patchArea = 0;
    std::vector<CCs> cTotal, cCurrent, cPrevious;
    std::vector<float> eTotal, eCurrent, ePrevious;
    std::vector<int32_t> links;
    std::vector<uint16_t> linkDist;
    std::vector<float> linkCoupling;
    int32_t building = -1;
    int32_t wall = -1;
};

struct R_r {
    float x = 0, y = 0, z = 0;
    CCs pressure;
    float energy = 0;
    std::vector<float> levels;
    int32_t domSurface = -1;
    int32_t domPatch = -1;
    float pathLength = 0;
    std::vector<int32_t> links;
    std::vector<uint16_t> linkDist;
};

// A plan distance in whole metres (halves to even), at most 65535.
uint16_t WholeMetres(double d);

class CReflectionsWalls {
public:
    // Reads the parameters (in this order): ReflUebergangsFrequenz, LogSize,
    // ReflSpacingFactorKohaerent, ReflSpacingInkohaerent, ReflIterationsWalls,
    // LineSourcePointsDistREFLECT, ReflZugskoerper, MaxDistance, ReflMaxDist, ReflLimit,
    // SourceConst, PlotRelief, ReflLogVisibility, ReflMaxWallSegmentHoriz,
    // ReflMaxWallSegmentVert. EInOutError msgParamLacks for a missing key ("LogSize fehlt
    // im Parameterfile" for LogSize), "ReflMaxDist muss <= MaxDistance sein", msg1522,
    // msg1523, and msgErrInProc + "CReflectionsWalls: " + key for a spacing, segment size
    // or point spacing that is not above 0. Logs the transition line (msg1374/1375/1376).
    CReflectionsWalls(CProgressCounter& progress, const CFreqs& freqs,
                      const CFileNameProcessing& names, CDhmMap& terrain, CdxfMap& buildings,
                      CdxfMapWalls& walls, CGroundMap& groundMap, const CKoordCheck& check,
                      CSourceInputs& sources, CReceivInputs& receivers);
    virtual ~CReflectionsWalls();
    CReflectionsWalls(const CReflectionsWalls&) = delete;
    CReflectionsWalls& operator=(const CReflectionsWalls&) = delete;

    // ---- The 48 operations, in slot order ----
    virtual void ReadPointSpacing();
    virtual void CalculateAll(CDremoResults& collector);
    virtual void StorePointSources(const APointSources& points, int32_t source);
    virtual void MakePointSources(int32_t source);
    virtual bool ReceiverNearSources(int32_t receiver) const;
    virtual bool PointIsRelevant(double x, double y, double z) const;
    virtual bool ObjectIsRelevant(const CdxfMap& map, int32_t index) const;
    virtual void RemoveIrrelevantObjects();
    virtual void StoreReceivers();
    virtual void BuildPolygons();
    virtual bool InsidePolygonByRay(const polygon_r& polygon, double y, double x) const;
    virtual bool InsidePolygon(const polygon_r& polygon, double y, double x) const;
    virtual void SubdivideFace(int32_t polygon, const CV3s& a, double h, const CV3s& b);
    virtual void BuildSurfacesWhole();
    virtual void BuildSurfaces();
    virtual void write_freq_wall_wall();
    virtual double SurfaceArea(const flaeche_r& surface) const;
    virtual void MakePatches(double side);
    virtual void SetEnergyThreshold(int32_t source);
    virtual void DirectFieldCoherent(int32_t source, int32_t band, const AReal& factors,
                                     double o, double k);
    virtual void DirectFieldIncoherent(int32_t source, int32_t band, const AReal& factors,
                                       double o, double k);
    virtual void DirectField(int32_t source, int32_t band, bool coherent);
    virtual void ExchangeBetweenSurfaces(bool coherent, double f);
    virtual void FieldAtReceivers(bool coherent, double f);
    virtual void create_visibility_table_Surfaces();
    virtual void PrepareSource(int32_t source);
    virtual bool MoveSrcOK(int32_t point, int32_t surface, RPointSourceEntry& entry);
    virtual void GetSourcePosition(int32_t surface, const CV5& position, CV5& out);
    virtual void CopyPointSourceEntry(const RPointSourceEntry& entry, RPointSourceEntry& out);
    virtual void create_visibility_table_Sources();
    virtual void after_create_visibility_table_Sources();
    virtual void create_visibility_table_Receivers();
    virtual void after_create_visibility_table_Receivers();
    virtual void ClearReceiverPressures();
    virtual void ClearReceiverEnergies();
    virtual void AddTrainBodyReflector();
    virtual void ShowProgressLine(const std::string& text);
    virtual void CalcBandCoherent(int32_t source, int32_t band);
    virtual void CalcBandIncoherent(int32_t source, int32_t band);
    virtual void CalcAllBands(int32_t source);
    virtual void SetShortestPath(int32_t receiver, int32_t surface, float length, int32_t patch);
    virtual std::unique_ptr<CLineResult> CreateResult();
    virtual void LogVisibility(int32_t source, int32_t receiver, CLineResult& result);
    virtual void FindShortestReflectionPath(int32_t receiver, float& length);
    virtual void PrepareGeometry();
    virtual void CalculateSource(int32_t source, const std::string& name,
                                 CDremoResults& collector);
    virtual int64_t ProgressTotal() const;
    virtual void LogReflectViews();

    // ---- Routines of the class ----
    // True when the open segments (parameters strictly in (0, 1)) cross.
    static bool SegmentsCross(double ax, double ay, double bx, double by, double cx, double cy,
                              double dx, double dy);
    bool PassesReflLimit(double d2, double dy, double dx, double ny, double nx,
                         double area) const;
    // Whether surface c blocks the path p -> m (plan crossing, heights).
    static bool Blocks(const CV3s& p, const CV3s& m, const flaeche_r& c);
    bool ReceiverMaySeeSurface(const R_r& r, int32_t surface, double d2) const;
    void ReceiverBesideSurface(const R_r& r, const flaeche_r& s, double d2, bool& far,
                               bool& outside) const;

    // ---- Data (protected in spirit: the weapon variant reads and overrides them) ----
    int32_t mTransitionBand = 0;
    double mTransitionFrequency = 0;
    double mSpacingFactorCoherent = 0;
    double mPatchSideIncoherent = 0;
    double mMinDistIncoherent = 0;
    double mMinDistCoherent = 0;
    int32_t mIterations = 0;
    double mPointSpacing = 0;
    bool mTrainBody = false;
    double mMaxDistance = 0, mMaxDistance2 = 0;
    double mReflMaxDist = 0, mReflMaxDist2 = 0, mReflMaxDistDouble = 0;
    double mReflLimit = 0;
    double mSourceConst = 0;
    int32_t mPlotRelief = 0;
    bool mLogVisibility = false;
    int32_t mLogSize = 0;
    double mMaxSegHoriz = 0, mMaxSegVert = 0;
    double mEnergyThreshold = 4e-20;

    aQ_r mQ;
    std::vector<R_r> mRcv;
    std::vector<polygon_r> mPoly;
    std::vector<flaeche_r> mSurf;
    std::vector<uint16_t> mWidth;
    std::vector<std::vector<uint16_t>> mSrcDist;
    std::vector<std::vector<bool>> mSrcVisible;
    AReal mSourceFactors;
    int32_t mCurrentSource = -1;

protected:
    // For a variant that sets its own point spacing: with `readPointSpacing` false the key
    // LineSourcePointsDistREFLECT is neither read nor required.
    CReflectionsWalls(CProgressCounter& progress, const CFreqs& freqs,
                      const CFileNameProcessing& names, CDhmMap& terrain, CdxfMap& buildings,
                      CdxfMapWalls& walls, CGroundMap& groundMap, const CKoordCheck& check,
                      CSourceInputs& sources, CReceivInputs& receivers, bool readPointSpacing);

    CFileValues& Params() const;

    CProgressCounter& mProgress;
    const CFreqs& mFreqs;
    const CFileNameProcessing& mNames;
    CDhmMap& mTerrain;
    CdxfMap& mBuildings;
    CdxfMapWalls& mWalls;
    CGroundMap& mGroundMap;
    const CKoordCheck& mCheck;
    CSourceInputs& mSources;
    CReceivInputs& mReceivers;

private:
    // The first point's path to `q`'s midpoint blocked by a candidate, pre-filtered.
    std::string SurfaceText(const flaeche_r& s) const;
    void SurfaceLine(const flaeche_r& s, int32_t index, const std::string& dist);
    double TerrainAt(double x, double y) const;
    // The terrain between the two points (heights above terrain) leaves the line free.
    bool TerrainPathIsFree(CGroundReliefSegmented& profile, const CV5& from, const CV3& to,
                           const std::string& fromName, const std::string& toName);
    void ReceiverLevels(int32_t band, bool coherent);

public:
    int32_t SurfaceCount() const { return static_cast<int32_t>(mSurf.size()) - 1; }
    int32_t PointCount() const { return static_cast<int32_t>(mQ.size()) - 1; }
};
