// Lateral screening of one source-receiver pair: where buildings or walls stand between the
// source S and the receiver R, sound also passes around them at the sides. The detour paths
// on the left and on the right of S->R (seen in plan) and the top path over the section give
// a per-band correction Alateral (0 or negative) that returns part of the buildings'
// screening. Also the correction rule, muzzle-blast directivity and diagnostic-file block
// head shared by the lateral, bottom and transmission paths. Lengths in metres, levels in dB.
// One object per weapon-source job; maps and band grid are shared and only read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/aku1.h"
#include "kernel/engine/BarrierLimits.h"
#include "terrain/Groundsegrelief.h"

class CdxfMap;
class CdxfMapWalls;
class CElMaekawaPierce;
class CInterDist;
class CFileNameProcessing;
class CFreqs;
class CGroundReliefSegmented;
class CTeskDatabase;
struct RBuildLine;
struct RSourceInputQuarvel;

// One obstacle corner in lateral coordinates (x along S->R from S, y across it, positive on
// the left); the side lists use the same record with `valid` as their include flag.
struct Pinfo {
    double x = 0;
    double y = 0;
    // The edge from this corner crosses y = 0 behind the source / beyond the receiver.
    bool behind = false;
    bool beyond = false;
    bool valid = true;
    int32_t cls = 0;
};
using APinfo = std::vector<Pinfo>;

// One candidate obstacle: its corners (the closing corner, when made, appended last).
struct ObjInfo {
    bool behind = false;
    bool beyond = false;
    int32_t frontEdge = -1;
    CV2 front;
    int32_t backEdge = -1;
    double closeX = 0;
    double closeY = 0;
    bool hasClosing = false;
    APinfo corners;
};
using AObjInfo = std::vector<ObjInfo>;

namespace LateralScreening {

// Plot folder + project name + `name`.
std::string DiagnosticFileName(const CFileNameProcessing& names, const std::string& name);
// The head of one block of a diagnostic path file: an empty line, then the source's and
// the receiver's coordinates ("Quelle:" / "Empfaenger:" rows, each value TAB "%0.4f").
std::string DiagnosticHead(const CV3& source, const CV3& receiver);
// Appends `block` to the file (created when missing) under the global lock, so that blocks
// of different job threads never interleave. A file that cannot be opened is skipped.
void AppendBlock(const std::string& fileName, const std::string& block);

// The detour rule of the lateral, bottom and transmission paths: per band
// sum := 10 lg(10^(LT/10) + sum of 10^(L/10) over the extra paths), gain := sum - LT,
// screening := max(Awith - Awithout, 0), A := -min(gain, screening). EMathError "jstd"
// when Awith, Awithout, LT or an extra path differs in length from the band count.
void DetourCorrection(const Asingle& LT, const std::vector<const Asingle*>& extras,
                      const AReal& Awith, const AReal& Awithout, int32_t bandCount,
                      Asingle& A);
// Adds the weapon's muzzle-blast directivity for the direction `v` in which a path leaves
// the source to every band of `levels`; only records of the muzzle-blast kind get it.
// EMathError "jstd" when the directivity spectrum is not empty and differs in length.
void AddMuzzleDirectivity(const CTeskDatabase& db, const RSourceInputQuarvel& record,
                          const CV3& v, Asingle& levels);
// The job's weapon record; ERangeError msgErrInProc + `routine` for an index outside.
const RSourceInputQuarvel& RecordAt(const std::vector<RSourceInputQuarvel>& records,
                                    int32_t index, const char* routine);

// Deletes "Lateralpaths.txt" of the run when it exists.
void DeleteLateralPathsFile(const CFileNameProcessing& names);
// The block of one pair in "Lateralpaths.txt": head, one line per candidate building and
// wall with its valid corners and closing corner, the right and the left path (x, |y|).
std::string LateralPathsBlock(const CV3& source, const CV3& receiver, const AObjInfo& buildings,
                              const AObjInfo& walls, const AV2& left, const AV2& right);
void AppendLateralPaths(const CFileNameProcessing& names, const CV3& source,
                        const CV3& receiver, const AObjInfo& buildings, const AObjInfo& walls,
                        const AV2& left, const AV2& right);

} // namespace LateralScreening

class CLateralScreening {
public:
    // Keeps the band grid, the maps and the run's file names (null: no diagnostic file);
    // none is owned, any map may be null (no objects). Creates the barrier calculator.
    CLateralScreening(const CFreqs& freqs, const CdxfMapWalls* walls, const CdxfMap* buildings,
                      bool logPaths, const RBarrierLimits& limits, bool abottomOn,
                      const CFileNameProcessing* names = nullptr);
    virtual ~CLateralScreening();
    CLateralScreening(const CLateralScreening&) = delete;
    CLateralScreening& operator=(const CLateralScreening&) = delete;

    // LengthLeft, LengthRight := -10000; the three DeltaLA values := 0.
    void ResetResult();
    // Alateral (one value per band) for the pair of `section` (its pair, point list with
    // buildings and maps), Awith / Awithout its attenuation over the section with and
    // without buildings; also the five result values. A pair without horizontal distance
    // or without candidate obstacles gives 0 in every band. EMathError "jstd" when Awith,
    // Awithout and the band grid differ in length.
    void CalcAlateral(const AReal& Awith, const AReal& Awithout, Asingle& Alateral,
                      const CGroundReliefSegmented& section);

    // Level change (dB, one value per band) along `path`: side 0 the top path (x, z), -1 /
    // +1 the left / right side path (x, |y|). True when every inner point has a second
    // coordinate of at most 0.01.
    virtual bool PathAttenuation(const AV2& path, int32_t side, Asingle& levels);

    // ---- Operations of the detour paths; valid after CalcAlateral set up the pair. ----

    // Obstacles whose cut in the section the straight line S-R crosses (a building with its
    // whole block); `closedBottom` false when a checked point has an open bottom.
    void FindCandidates(AInteger& buildings, AInteger& walls, bool& closedBottom) const;
    // Adds the close neighbours of the candidates (not expanded further).
    void AddCloseObjects(AInteger& buildings, AInteger& walls) const;
    // The left and the right side path (x stretched, |y|); `opening` when a corner under
    // which the line passes was met.
    void CalcLateralPaths(const AInteger& buildings, const AInteger& walls, bool& opening,
                          AV2& left, AV2& right);
    // 0 the line runs below the ground at the corner, 1 through the gap below it (2 when
    // the obstacle reaches the ground), 2 it meets the body, 3 it passes above.
    int32_t ClassifyCorner(const CV5b& corner, double x) const;
    // Height of the straight line S->R above the foot of p on S-R (single precision).
    float LineHeightAt(const CV2& p) const;
    // The top path over a section point list: S, the points strictly between, R; hulled.
    AV2 TopPath(const APtopo& list) const;

    // ---- Steps of CalcLateralPaths ----
    AObjInfo BuildObjInfo(const AInteger& candidates, const CdxfMap* map) const;
    void BuildSideLists(const AObjInfo& buildings, const AObjInfo& walls, APinfo& left,
                        APinfo& right) const;
    void PruneInvisible(APinfo& list, double offset) const;
    bool SightIsFree(const CV2& p, const CV2& a) const;
    bool EdgeBlocks(const CV5b& c1, const CV5b& c2, const CV2& p, const CV2& a) const;
    static void ApplyCornerClasses(APinfo& list, double d, bool& opening);
    static AV2 SidePathPoints(const APinfo& list);
    static void ThinByX(AV2& path, double tolerance);
    static void CloseSidePath(AV2& path, double d);
    static void SortByX(APinfo& list);

    // Results of the last pair.
    float LengthLeft = -10000;
    float LengthRight = -10000;
    float DeltaLATop = 0;
    float DeltaLALeft = 0;
    float DeltaLARight = 0;

    bool AbottomOn = false;

    // Set up the pair (the part of CalcAlateral before the candidates); false for d = 0.
    bool SetPair(const CGroundReliefSegmented& section);

protected:
    const CFreqs& mFreqs;
    const CdxfMapWalls* mWalls;
    const CdxfMap* mBuildings;
    const CFileNameProcessing* mNames;
    bool mLogPaths;
    RBarrierLimits mLimits;
    std::unique_ptr<CElMaekawaPierce> mBarrier;

    // The pair of the current call.
    const CGroundReliefSegmented* mSection = nullptr;
    CV3 mU3;          // 3-D unit vector S->R (absolute heights)
    double mDist3 = 0;
    CV2 mE;           // unit vector S->R in plan
    double mZS = 0, mZR = 0, mD = 0;
    CV2 mS, mR;       // map positions
    CV3 mS3, mR3;
    double mStretch = 1;
    float mSlope = 0;
    AInteger mCandBuildings, mCandWalls;
    // The direct line S-R in plan, for LineHeightAt.
    std::unique_ptr<CInterDist> mLine;

private:
    const RBuildLine* Line(const CdxfMap* map, int32_t index) const;
    void InvalidateWalks(ObjInfo& obj, bool behindSide) const;
    void FindCrossings(ObjInfo& obj, bool behindSide) const;
};
