// The vertical profile between one source point and one receiver: the terrain section under
// the straight line between them (x = 0 at the source, x = d at the receiver, heights
// absolute once built), its saved bare copy, the peaks below the line of sight, top paths,
// foliage lengths and a text plot. One object per calculation job; the maps it refers to are
// shared and only read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/aku1.h"
#include "terrain/Groundsegrelief.h"

class CDhmMap;
class CdxfMap;
class CdxfMapWalls;
class CFileValues;
class CGroundMap;
class CGroundRelief;
class CSrcGroundList;
struct RSourceInput;
using ASourceInput = std::vector<RSourceInput>;

class CGroundReliefSegmented {
public:
    // Stores the references (none owned; all must outlive the object; `srcGroundList` may
    // be null) and reads the parameters. EInOutError msgParamLacks for a missing one.
    CGroundReliefSegmented(CFileValues& params, CDhmMap& dhm, CdxfMap* buildings,
                           CdxfMapWalls* walls, CGroundMap& groundMap,
                           CSrcGroundList* srcGroundList, CGroundRelief& relief);

    void SetDistanceBuildingsWallsOutOfSrcRcv(double d) { mDistOutOfSrcRcv = d; }
    void SetReliefSmoothingOff() { mReliefSmoothing = false; }
    // Starts a new point: the source (x, y, height above ground, two more values) and the
    // receiver (x, y, height above ground); the previous profile stays until the next build.
    void SetSource(const CV5& source, const CV3& receiver);
    // The point `source` of a line source with the neighbouring records of `records` (within
    // "NearSourceRecords" around `index`) whose lines cross the way from `mainSource` to the
    // receiver within "NearSourceMaxDist": their crossings become near-source records,
    // nearest first. The source table keeps no line of its own for a record, so every
    // record of the window counts as the same line.
    void SetSourceSituation(const RPointSource& mainSource, const RPointSource& source,
                            int32_t index, const CV3& receiver, const ASourceInput& records);

    // The bridge deck under the source: four points (terrain and deck where the rays from
    // the source away from and towards the receiver leave the deck outline) that replace the
    // terrain in the next build. None, and mBridgeId 0, unless both rays cut the outline and
    // the record has a bridge. EMathError "Normalize_" for source = receiver.
    void SetBridge(const CV5& source, const CV3& receiver, const RSourceInput& record,
                   uint8_t groundType);
    // The profile builders: terrain (thinned and smoothed as the parameters say), near-source
    // reliefs unless a bridge is set, absolute heights; METEO also the raster relief with its
    // forest tops and the mean height of the line of sight.
    void SetTheReliefBasic();
    void SetTheReliefMeteo();
    // The terrain profile without thinning, smoothing or near-source reliefs.
    void SetTheReliefSimple();
    void SetVtopo1();
    void SetVtopo1a();
    // The near-source reliefs of the source and of mNearSources.
    void SetVtopo2();
    // The raster copy of the profile in the relief (METEO).
    void SetVtopo3();
    void SetHabsSourceRec();
    // Mean height of the line of sight above the profile between source and receiver.
    // ERangeError msg1166 for a vertical line of sight.
    float GetHmean() const;
    void GetSrcRec(CV5& source, CV3& receiver) const;
    double GetRelSrcHeight() const;

    void SaveTheRelief();
    // Sets the source height above ground `h` in the pair and puts the buildings and walls
    // along the path into the profile (SetVtopoShields), then joins points closer than 1 cm.
    void SetTheEdges(double h, bool removeNear);
    // The cuts of the building and wall maps along the path, extended by mDistOutOfSrcRcv
    // at both ends, merged (buildings first), thinned to 0.1 m, with removeNear the near
    // ones dropped (RemoveSomePoints); the raster relief raised (when there is one) and the
    // cuts placed as spikes. ERangeError msg1133 for a profile of fewer than 2 points.
    void SetVtopoShields(bool removeNear);
    // Takes out the profile points whose only wall entry is a wall of `kind`; false when a
    // point keeps walls of that kind beside others (it stays an obstacle).
    bool RemoveWallSegments(int32_t kind);
    void RestoreTheRelief();
    // The height at raster position x whose path from source to receiver over it has the
    // length pathLength; false when there is none. ERangeError msg1136 when the root fails
    // its check.
    bool CalcHeightFromPathLength(double x, double pathLength, double& height) const;
    // Raises the raster relief to the obstacle tops of `points` (never lowers it).
    void ModifyHeights(const APtopo& points);

    // Drops obstacle points behind the source and, with "MinDistRecBarr" > 0, those closer
    // to the receiver than that or beyond it.
    void RemoveSomePoints(APtopo& points) const;
    // Places each obstacle point whose top is not below the terrain as a spike with feet
    // `tolerance` either side (the profile then holds it); the others are dropped.
    void MergeToVtopo(const APtopo& points, double tolerance);
    // Lowers the profile between x1 and x2 (and the points just outside) to the line
    // (x1, y1)-(x2, y2) where it lies above it and gives those points the ground type; with
    // a raster relief also the raster points there. ERangeError msgErrInProc + "Flatten"
    // without a source-ground list or for a type outside its ground types; msg1166 for a
    // vertical line.
    void Flatten(double x1, double y1, double x2, double y2, uint8_t groundType);

    // ---- Peaks, lines of sight and foliage ----
    AInteger FindPeaks() const;
    int32_t PointOfMinimumDetour(const AInteger& peaks) const;
    void VtopoPeaksToRasterRelief();
    // The crossing of the segment p1-p2 with the vertical plane of the path.
    bool OpeningFrom(const CV5b& p1, const CV5b& p2, CV5b& crossing) const;
    // Metres of the path (profile plane, x ascending) inside forest.
    double CalcFoliageLength(const AV2& path) const;
    // The top path over the profile (with buildings / the saved one) from (0, hS) to
    // (d, hR); true for a free line of sight (2 points). Also sets the minimum-detour index
    // of the matching peak list. ERangeError msgErrInProc + routine + "Direktpfad hat weniger
    // als 2 Elemente." for a path of fewer than 2 points.
    bool DirectViewPathVtopo(AV2plus& path);
    bool DirectViewPathSaveVtopo(AV2plus& path);
    void DirectPathVtopoOnlySolidWalls(AV2plus& path);
    // True when the first profile point with x >= 0 lies beyond the receiver.
    bool DirectView() const;
    void SetSrcRcvNdx(double xSource, double xReceiver);
    std::string PlotStlRelief() const;

private:
    bool TopPath(APtopo& topo, const char* routine, AV2plus& path) const;

public:
    // ---- Data, in the original's order ----
    int32_t mSrcNdx = 0;
    int32_t mRcvNdx = 0;
    APtopo mVtopo;
    APtopo mVtopoSave;
    CSrcGroundList* mSrcGroundList = nullptr;
    CDhmMap* mDhm = nullptr;
    CGroundRelief* mRelief = nullptr;
    float mHmean = 0;
    CdxfMap* mBuildings = nullptr;
    CdxfMapWalls* mWalls = nullptr;
    RHarmoNoiseCriteria mCriteria;
    double mDistOutOfSrcRcv = 5.0;
    AInteger mPeaks;
    AInteger mPeaksSave;
    int32_t mMinDetourNdx = -1;
    int32_t mMinDetourNdxSave = -1;
    bool mNegZobstacles = false;
    CFileValues* mFileValues = nullptr;
    CGroundMap* mGroundMap = nullptr;
    AV2 mAux;
    double mForestHeight = 0;
    double mMinDistRecBarr = 0;
    double mNearSourceMaxDist = 10.0;
    double mNearSourceMaxDist2 = 100.0;
    int32_t mNearSourceRecords = 2000000000;
    bool mReliefSmoothing = false;
    bool mOptimizeGndSeg = false;
    double mDeltaSlope = 0;
    RPointSource mSource;
    CV3 mReceiver;
    CV2 mDirection;
    APointSources mNearSources;
    AReal mNearSourceDist;
    APtopo mBridge;
    int32_t mBridgeId = 0;
    int32_t mRemovedByOptimize = 0;
    double mRcvHeightAbs = 0;
};
