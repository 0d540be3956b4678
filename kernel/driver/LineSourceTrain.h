// The track-source jobs of the base driver: train lines on open track, bridges, cuts and in
// tunnels. A train emits at several heights above the track (five in BASIC, two in METEO),
// each a calculation step with its own label; a tunnel radiates from its two portals, each
// with an inner term from the tunnel's length and lining and a directivity term. Lengths in
// m, angles in radians, attenuations in dB.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "acoustics/DremoRecords.h"
#include "foundation/aku1.h"
#include "kernel/driver/LineSource.h"
#include "terrain/Groundsegrelief.h"

class COperationMode;

namespace LineSourceTrain {

// Number of emission heights of a train in the current mode: 2 with METEO, else 5.
int32_t HeightCount(const COperationMode& mode);
// Label and height above the track of height index `index` ("D00_" 0.15 m .. "D40_" 4.15 m
// in BASIC; "D05_" 0.65 m and "D30_" 3.15 m in METEO). ERangeError msg1189 for another index.
std::string LevelLabel(const COperationMode& mode, int32_t index);
double SourceHeight(const COperationMode& mode, int32_t index);

// Number of inner points of a tunnel: the length used (at most 200 m) divided by the point
// spacing, to the nearest integer. ERangeError naming LineSourcePointsDistTunnel for a
// spacing not above 0.
int32_t TunnelInnerPointCount(double tunnelLength, double spacing);

// Inner term of a portal: 199 when the portal is not in use; otherwise
// -10 lg(s sum_i 10^((-3 - c m_i / 100) / 10) w h / (m_i^2 + h^2/4 + w^2/4)) over the n inner
// points m_i = s/2 + i s, with c = 10 dB per 100 m for an absorbent lining and 4 otherwise;
// the logarithm is held at -19.9 or above (so at most 199 dB). ERangeError as above.
double PortalInnerTerm(bool inUse, bool absorbent, double height, double width, double spacing,
                       int32_t innerPoints);

// Directivity term of a portal for the horizontal angle phi between its tunnel axis and the
// direction to the receiver: 199 beyond 90 degrees either way, else
// -10 lg((2.5 cos phi + 1)^2 / 5.6).
double PortalDirectivityTerm(double phi);

// One side of a cut, seen from the track: the first distance at which the terrain rises
// 2.15 m above the track; a wall when that is within 50 m.
struct RCutSide {
    bool Wall = false;
    double Distance = -1.0; // m; -1 without a wall
    double Height = 0.0;    // rise of the wall above the track, m
    double Angle = 0.0;     // arc tangent of Height over Distance; 0 without a wall
};
// The side over a terrain section taken from the track outwards (x = 0 at the track).
RCutSide CutSideOf(const APtopo& section);

// The secondary source's elevation term for the elevation angle theta of the first leg of
// its path: -10 lg(2.5 sin theta + 0.15 - 1.3 sin^2 theta); 199 below the horizontal.
double SecondaryElevationTerm(double theta);
// The opening term of the cut's two wall angles: -10 lg((a1 + a2) / (pi/2)), the logarithm
// held at -19.9 or above (199 without walls).
double CutOpeningTerm(double alpha1, double alpha2);

// The mirror geometry of a point in a cut whose wall on the receiver's side stands at
// `distance` along the horizontal unit normal `normal`: the point mirrored at the wall, the
// point where the way from the point to the receiver meets the wall, and the leg to it
// (distance / cos beta, beta the angle between the normal and that way). Not valid when the
// way does not reach the wall before the receiver.
struct RCutMirror {
    bool Valid = false;
    CV2 Mirror;
    CV2 Reflection;
    double Leg = 0.0;
};
RCutMirror CutMirrorOf(const CV2& point, const CV2& normal, double distance, const CV2& receiver);

} // namespace LineSourceTrain

// The job of a train on open track or in a gallery: one calculation step per emission height.
class CLineSourceTrain : public CLineSource {
public:
    CLineSourceTrain(const CFreqs& freqs, CDremoResults& results, int32_t receiverIndex,
                     const RReceivInput& receiver, const CSourceInputs& sources,
                     int32_t sourceIndex, CSrcGroundList& srcGroundList, CGroundMap& groundMap,
                     CdxfMapWalls* walls, CdxfMap* buildings, const CKoordCheck& koordCheck,
                     CDhmMap& terrain, const CMeteoListMulti& meteoLists,
                     CFileNameProcessing& fileNames);

    std::string LevelGISStr(int32_t step) override;
    // The point's height above the track becomes that of the step's emission height.
    void PointSourceHook(int32_t index, int32_t step, RPointSource& point) override;
    // Per point source every emission height, each on the section of its own height.
    void CalcLineSource() override;
    // Peaks and detour point at track level kept, the relief saved, then the edges, peaks
    // and raster relief for the source height.
    void PrepareSection(double sourceHeight) override;

protected:
    // The section and the bands of one emission height of point `index`.
    void CalcHeight(int32_t index, int32_t step);
};

// A train on a bridge: the section takes the bridge deck (through the base's bridge setup).
class CLineSourceTrainBridge : public CLineSourceTrain {
public:
    CLineSourceTrainBridge(const CFreqs& freqs, CDremoResults& results, int32_t receiverIndex,
                           const RReceivInput& receiver, const CSourceInputs& sources,
                           int32_t sourceIndex, CSrcGroundList& srcGroundList,
                           CGroundMap& groundMap, CdxfMapWalls* walls, CdxfMap* buildings,
                           const CKoordCheck& koordCheck, CDhmMap& terrain,
                           const CMeteoListMulti& meteoLists, CFileNameProcessing& fileNames);
};

// A train in a cut: per point the walls of the cut on both sides; a secondary source above
// the track ("Sek_") stands for the sound the cut's walls send up, and where the wall on the
// receiver's side screens the direct path, a mirror path ("Mirr_") over the cut's floor
// adds the sound reflected at the opposite wall. Direct, mirror and secondary energies are
// summed into the direct result's ground-and-barrier term.
class CLineSourceTrainCut : public CLineSourceTrain {
public:
    CLineSourceTrainCut(const CFreqs& freqs, CDremoResults& results, int32_t receiverIndex,
                        const RReceivInput& receiver, const CSourceInputs& sources,
                        int32_t sourceIndex, CSrcGroundList& srcGroundList,
                        CGroundMap& groundMap, CdxfMapWalls* walls, CdxfMap* buildings,
                        const CKoordCheck& koordCheck, CDhmMap& terrain,
                        const CMeteoListMulti& meteoLists, CFileNameProcessing& fileNames);
    ~CLineSourceTrainCut() override;

    // The cut's sides at the point, the secondary path and the mirror geometry.
    void PointSourceStartHook(int32_t index) override;
    // With a mirror source: the section from the point to the receiver with the cut's floor
    // lowered to the track's height up to the wall, and its top path.
    void PrepareShotEvent(int32_t index, int32_t step) override;
    // Direct, mirror (when the direct path runs no higher than the wall's top, the ground at
    // the wall plus the wall's height) and secondary (heights 0 and 1) energies summed; the
    // direct ground-and-barrier term takes the difference.
    void CombineBands(int32_t index, int32_t step, int32_t meteo) override;

    std::unique_ptr<CGroundRelief> mSideRelief;
    std::unique_ptr<CGroundReliefSegmented> mSideSection;
    std::unique_ptr<CGroundRelief> mMirrorRelief;
    std::unique_ptr<CGroundReliefSegmented> mMirrorSection;
    std::unique_ptr<CDremoCalcs> mMirrorCalcs;
    // Per weather situation: the secondary and the mirror path.
    ADremoResult mSecondary;
    ADremoResult mMirrorResults;
    // [0] along the left normal of the point's direction, [1] along the right one.
    std::array<LineSourceTrain::RCutSide, 2> mSides{};
    LineSourceTrain::RCutMirror mMirror;
    // Absolute heights: the track (the cut's floor), the ground at the wall and the wall's top.
    double mTrackHeight = 0.0;
    double mGroundAtWall = 0.0;
    double mWallTop = 0.0;
};

// A train in a tunnel: the sound leaves through the two portals, each a point source with
// an inner term (tunnel length and lining) and a directivity term added to its divergence.
class CLineSourceTrainTunnel : public CLineSourceTrain {
public:
    // Reads LineSourcePointsDistTunnel (EInOutError msgParamLacks when missing, ERangeError
    // when not above 0) and makes the two portal sources and their jobs.
    CLineSourceTrainTunnel(const CFreqs& freqs, CDremoResults& results, int32_t receiverIndex,
                           const RReceivInput& receiver, const CSourceInputs& sources,
                           int32_t sourceIndex, CSrcGroundList& srcGroundList,
                           CGroundMap& groundMap, CdxfMapWalls* walls, CdxfMap* buildings,
                           const CKoordCheck& koordCheck, CDhmMap& terrain,
                           const CMeteoListMulti& meteoLists, CFileNameProcessing& fileNames);
    ~CLineSourceTrainTunnel() override;

    // One point source at each portal (moved 0.01 m east with msg1190 when the receiver
    // stands on it); the tunnel length used and the number of inner points.
    void MakePointSources() override;
    // Both portal jobs, their results copied to the portal points with the portal terms.
    void CalcLineSource() override;

    double mTunnelSpacing = 0.0;
    std::unique_ptr<CSourceInputs> mPortalSources;
    std::array<std::unique_ptr<CLineSource>, 2> mPortalJobs;
    double mTunnelLength = 0.0;
    int32_t mInnerPoints = 0;
    std::array<double, 2> mPortalAttenuation{};

private:
    // The portal term of portal k (0 first, 1 last) for the job's receiver.
    double PortalAttenuation(int32_t k) const;
};

// The job of a source by its structure references: kinds 0 to 5 of
// LineSourceFunc::SourceTypeOf. Errors of SourceTypeOf.
std::unique_ptr<CLineSource> CreateLineSource(
    const CFreqs& freqs, CFileNameProcessing& fileNames, const CMeteoListMulti& meteoLists,
    CDremoResults& results, int32_t receiverIndex, const RReceivInput& receiver,
    const CSourceInputs& sources, int32_t sourceIndex, CSrcGroundList& srcGroundList,
    CGroundMap& groundMap, CdxfMapWalls* walls, CdxfMap* buildings, const CKoordCheck& koordCheck,
    CDhmMap& terrain);
