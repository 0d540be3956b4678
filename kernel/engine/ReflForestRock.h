// Forest and rock reflections (calculation mode FOREST): one object for all sources and
// receivers of a run. The sources are split into point sources; rock squares (steep, rough
// terrain) and forest cells near the sources become reflector points; every reflector gets a
// relevance code towards every receiver and every source point (length of forest on the
// straight line in metres, 255 not relevant), decided once with a terrain profile; then the
// energy scattered by every relevant reflector is summed per band for each source and
// receiver and stored as an attenuation. Positions are metres relative to the terrain origin;
// reflector and source-point heights are absolute.
// Runs in the driver's thread after every job thread has ended. It reloads the driver's band
// grid (the rock scattering column of its square size) and prepares the ground-cover map's
// forest pyramid: both stay so for the rest of the run. Terrain, maps, sources and receivers
// are only read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/aku1.h"
#include "foundation/aku5.h"
#include "terrain/Groundsegrelief.h"

class CDremoResults;
class CDtmMap;
class CElCut;
class CFileNameProcessing;
class CFileValues;
class CFoliage;
class CFreqs;
class CGroundMap;
class CGroundReliefSegmented;
class CLineResult;
class CProgressCounter;
class CReceivInputs;
class CSourceInputs;
class CSrcGroundList;
class CdxfMap;
class CdxfMapWalls;

// Kinds of a relevance path.
enum : int32_t {
    cPathPointToRock = 1,
    cPathPointToForest = 2,
    cPathRockToReceiver = 3,
    cPathForestToReceiver = 4
};
// Relevance code of a path that does not count.
inline constexpr uint8_t cNotRelevant = 255;
// The header of the diagnostic sums of the reflector and reflection lists.
inline constexpr const char* cWeightSumText = "Sum( Weight[ i] x ( ForestGrid x SquareLen[ i])^2) =";

class CReflForestRock {
public:
    // Reads LineSourcePointsDistFOREST (ReadPointSpacing), then maxDistForestPropagation,
    // maxDistRockPropagation, minDistRockReflector, maxRockReflAngle, RasterRatioRock,
    // RockGrid, ForestGrid, ForestHeight, DiffusThreshold, LogReflectionPoints, LogSize,
    // PlotRelief, CliffReflectorsOn, ForestReflectorsOn, ForestReflectors_NrOfSpheres,
    // ForestReflectors_Reduction (a value <= 0 is used as 1). EInOutError msgParamLacks for
    // the first missing key; EInOutError msgErrInProc + "CReflForestRock: " + key for a point
    // spacing, rock square, rock grid or forest grid not above 0 or a negative sphere count;
    // ERangeError msg1349 when both reflector kinds are off. Reloads `freqs` for the rock
    // square size and prepares the forest pyramid of `groundMap`. None of the references is
    // owned; `srcGroundList` may be null.
    CReflForestRock(CProgressCounter& progress, CReceivInputs& receivers, CSourceInputs& sources,
                    CSrcGroundList* srcGroundList, CGroundMap& groundMap, CdxfMapWalls& walls,
                    CdxfMap& buildings, CDtmMap& terrain, CFileNameProcessing& names,
                    CFreqs& freqs);
    virtual ~CReflForestRock();
    CReflForestRock(const CReflForestRock&) = delete;
    CReflForestRock& operator=(const CReflForestRock&) = delete;

    // The whole mode for every source and receiver into `collector` (borrowed).
    void CalculateAll(CDremoResults& collector);

    // ---- The 21 operations, in slot order ----
    virtual void ReadPointSpacing();
    virtual void MakePointSources();
    // One segment per source for the forest search: x, y and z, w = x2, y2.
    virtual AV4 SourceSegments();
    virtual void AdjustProfile(CGroundReliefSegmented& profile);
    virtual void RockAttenuation(int32_t source, const RpointElement& reflector, AReal& a,
                                 double reflection, double spreading, const AReal& foliage,
                                 double receiverLeg, double sourceLeg, const CV3& receiver,
                                 int32_t k);
    virtual float TrunkSpreading(int32_t source, int32_t k, double d1, double d2);
    virtual float CrownSpreading(int32_t source, int32_t k, double d1, double d2);
    virtual void AddForestDirectivity(int32_t source, const RpointElement& reflector, AReal& a,
                                      const CV3& receiver, int32_t k);
    virtual void PrepareSources();
    // `start` (x, y, height above ground) and `position` (absolute height) of the source
    // point; false when the reflector cannot be reached from this source.
    virtual bool RockEmissionPoint(int32_t source, int32_t k, CV3& start, CV3& position);
    virtual bool ForestEmissionPoint(int32_t source, int32_t k, CV3& start, CV3& position);
    virtual std::unique_ptr<CLineResult> CreateResult(int32_t source, int32_t receiver);
    // EMathError "jstd" for arrays of different lengths.
    virtual void AddToResult(int32_t source, const AReal& forest, CLineResult& result,
                             const AReal& rock);
    virtual void StoreResult(std::unique_ptr<CLineResult> result);
    virtual void RockShotPosition(int32_t source, int32_t k, CV3& position);
    virtual void ForestShotPosition(int32_t source, int32_t k, CV3& position);
    virtual void PrepareSource(int32_t source);
    virtual void AccumulateRock(int32_t source, int32_t k, AReal& energy, double w,
                                const AReal& a, double pathLength, double sourceLeg);
    virtual void AccumulateForest(int32_t source, int32_t k, AReal& energy, double w,
                                  const AReal& a, double pathLength, double sourceLeg);
    virtual void CalculateLevels();
    virtual void CalculateSource(int32_t source);

    // ---- Routines of the class ----

    // Empties both lists and fills them from the ground-cover map.
    void CreateReflectors();
    // Drops the reflectors outside the map or within its safety margin. kind 1 forest,
    // 2 rock (anything else: the neutral texts).
    void RemoveBorderReflectors(ApointElement& list, int32_t kind);
    // Height, surface normal and area of a rock square; normal (0, 0, 1) and area 1 when a
    // corner lies outside the terrain model or on its no-data value.
    void RockSquareGeometry(RpointElement& reflector, double& area) const;
    void SetForestReflector(RpointElement& reflector) const;
    // The relevance code of the path (see the kinds above); `source` -1 for none.
    uint8_t RelevantPath(CGroundReliefSegmented& profile, const CV3& start, const CV3& end,
                         int32_t source, int32_t kind);
    void RelevanceReceivers();
    void RelevanceSources();
    void WriteReflectorLists();
    // The weight of a source point: 1, the last of several its length over the spacing.
    double PointWeight(int32_t source, int32_t point) const;
    void CalculatePointSource(int32_t source, int32_t point, CLineResult& result,
                              const CV3& receiver, int32_t receiverIndex);
    void RockReflection(int32_t source, const CV3& point, AReal& a, double foliageLength,
                        int32_t k, const RpointElement& reflector, const CV3& receiver);
    // The horizontal angle at the reflector between point and receiver; true when it is
    // not above 135 degrees.
    bool ForestAngle(const CV3& point, const CV3& receiver, double& angle,
                     const RpointElement& reflector) const;
    void ForestReflection(int32_t source, const CV3& point, AReal& a, double foliageLength,
                          double angle, int32_t k, const RpointElement& reflector,
                          const CV3& receiver);

    // Relevance codes: receiver r towards reflector k, point p of source i towards k.
    uint8_t ReceiverRockCode(int32_t r, int32_t k) const;
    uint8_t ReceiverForestCode(int32_t r, int32_t k) const;
    uint8_t SourceRockCode(int32_t i, int32_t p, int32_t k) const;
    uint8_t SourceForestCode(int32_t i, int32_t p, int32_t k) const;

    int32_t SourceCount() const;
    int32_t ReceiverCount() const;

protected:
    // For variants with a fixed point spacing: `fixedSpacing` replaces the key
    // LineSourcePointsDistFOREST, which is then not read.
    CReflForestRock(CProgressCounter& progress, CReceivInputs& receivers, CSourceInputs& sources,
                    CSrcGroundList* srcGroundList, CGroundMap& groundMap, CdxfMapWalls& walls,
                    CdxfMap& buildings, CDtmMap& terrain, CFileNameProcessing& names,
                    CFreqs& freqs, const double* fixedSpacing);

    CFileValues& Params() const;
    // The receiver's absolute position and its position with the height above ground.
    CV3 ReceiverAbs(int32_t r) const;
    CV3 ReceiverAboveGround(int32_t r) const;
    // The absolute coordinates of a local map position, for the lists.
    double AbsX(double x) const;
    double AbsY(double y) const;
    // One reflection-list line.
    std::string ReflectionLine(const char* kindText, const CV3& point,
                               const RpointElement& reflector, const CV3& receiver) const;
    // A byte matrix of `rows` x `columns` codes, all not relevant.
    static void SizeCodes(std::vector<uint8_t>& codes, std::size_t rows, std::size_t columns);
    // Step 1 and 2's progress report: one step, the display every 3 seconds.
    void ProgressStep();

    // ---- Borrowed inputs ----
    CProgressCounter& mProgress;
    CReceivInputs& mReceivers;
    CSourceInputs& mSources;
    CSrcGroundList* mSrcGroundList;
    CGroundMap& mGroundMap;
    CdxfMapWalls& mWalls;
    CdxfMap& mBuildings;
    CDtmMap& mTerrain;
    CFileNameProcessing& mNames;
    CFreqs& mFreqs;

    // ---- Parameters ----
    double mPointSpacing = 0;
    double mMaxDistForest = 0;
    double mMaxDistRock = 0;
    double mMinDistRockReflector = 0;
    double mMaxRockReflAngle = 0;
    int32_t mRasterRatioRock = 0;
    int32_t mRockGrid = 0;
    int32_t mForestGrid = 0;
    double mForestHeight = 0;
    double mDiffusThreshold = 0;
    bool mLogReflectionPoints = false;
    int32_t mLogSize = 0;
    int32_t mPlotRelief = 0;
    bool mCliffReflectorsOn = false;
    bool mForestReflectorsOn = false;
    int32_t mNrOfSpheres = 0;
    int32_t mReduction = 1;

    // ---- Derived values and state ----
    double mMinRockLeg = 0;
    double mTreesPerCell = 0;
    double mTreeCount = 0;
    ApointElement mRock;
    ApointElement mForest;
    std::vector<APointSources> mPoints;
    // [receiver][reflector] and, per source, [point][reflector], flattened; sized in 64 bits.
    std::vector<uint8_t> mRcvRock;
    std::vector<uint8_t> mRcvForest;
    std::vector<std::vector<uint8_t>> mSrcRock;
    std::vector<std::vector<uint8_t>> mSrcForest;
    std::unique_ptr<CFoliage> mFoliage;
    std::unique_ptr<CElCut> mCut;
    uint8_t mRockType = 0;
    double m10lgPi = 0;
    CDremoResults* mCollector = nullptr;
    int64_t mRockCount = 0;
    int64_t mForestCount = 0;
    std::string mRockReflectionsFile;
    std::string mForestReflectionsFile;
    std::string mRockReflectorsFile;
    std::string mForestReflectorsFile;
};
