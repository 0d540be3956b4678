// The shooting-noise sources: per source entry one sound event of a shot (muzzle blast,
// projectile, detonation) with its target, weapon, muzzle direction and, for a projectile,
// its flight path refined to points at most Step apart with time, speed, speed of sound and
// the bang model's level and frequency. Entry i belongs to entry i of the source list (name
// and firing position). Enriched once in the main thread before the job threads start, then
// only read. Coordinates are relative to the terrain model's origin; heights are given above
// the terrain and lifted with the terrain's height where absolute heights are needed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "acoustics/sited/Inputssource.h"
#include "foundation/aku1.h"

class CBallist;
class CDhmMap;
class CFileNameProcessing;
class CFileValues;
class CTeskDatabase;
struct RTeskInput;

struct RBallistPoint {
    double Px = 0, Py = 0;
    double Pz = 0;            // absolute height, after the enrichment the height above terrain
    float GroundHeight = 0;   // terrain height below the point
    float RunTime = 0;        // s since firing
    float Vbullet = 0;        // m/s
    float Vs = 0;             // speed of sound, m/s
    float Fc = 0;             // characteristic frequency of the bang, Hz
    float Kappa = 0;          // change of speed per metre of path (negative: decelerating)
    float Lesbb = 0;          // source energy level of the bang, dB
};
using ABallistPoint = std::vector<RBallistPoint>;

// Sound events of a shot.
enum : int32_t { cReportMuzzleBlast = 0, cReportProjectile = 1, cReportDetonation = 2 };

struct RSourceInputQuarvel {
    CV5 Target;               // x, y, height above terrain, two further components
    int32_t WeaponIndex = 0;  // row of the weapon database
    int32_t ReportType = 0;   // 0 muzzle blast, 1 projectile, 2 detonation
    bool HasTarget = false;   // the project gave a valid position and target
    CV3 MuzzleDir;            // unit vector of the barrel
    ABallistPoint Trajectory; // empty for muzzle blast and detonation
    // End of the flight: the target (or the firing position without one); a ground impact
    // puts the impact point there with height 0.
    CV5 EndPoint;
    float EndTime = 0;        // s from the muzzle to EndPoint
};
using ASourceInputQuarvel = std::vector<RSourceInputQuarvel>;

class CSourceInputsQuarvel : public CSourceInputs {
public:
    // An empty list over the run's band grid (borrowed); the speed of sound is the grid's.
    explicit CSourceInputsQuarvel(const CFreqs& freqs);
    ~CSourceInputsQuarvel() override;

    ASourceInputQuarvel Shots;
    int32_t ProjectSourceCount = 0; // project source elements (set by the source reader)
    float Step = 2.0f;              // longest distance between two trajectory points, m
    int32_t MaxTargetDeviation = 10000; // m
    int64_t MaxTargetDeviation2 = int64_t(10000) * 10000;
    // The ballistics library loaded by BallistEnrichment; empty: baldll_kivo.so beside the
    // program.
    std::string BallistLibrary;

    // Enriches every entry: muzzle directions, trajectories (library or straight), the
    // detonations' positions. Parameter "MaxTargetDeviation" (10000 when missing). Throws
    // ERangeError msg4080 (library missing for a mode-1 weapon), msg4081, msg4090-msg4094,
    // msg4006 (SHLLWS of a projectile), CAkuErr msg4336; warnings count in gWarnCountBallist.
    virtual void BallistEnrichment(CTeskDatabase& db, const CDhmMap& terrain,
                                   const CFileNameProcessing& fnp);
    void BallistEnrichment(CTeskDatabase& db, const CDhmMap& terrain, CFileValues& params);
    // The trajectory of entry i from the library, lower then upper angle group.
    virtual bool SingleBallistEnrichment(int32_t i);
    // Library rows (range x, height y above the muzzle) to trajectory points of entry i.
    virtual void Refine(const CV3& start, const CV3& target, int32_t i, const AV3& points,
                        const AReal& t, const AReal& v, const AReal& vs);
    virtual void ToHeigthAboveGnd(int32_t i);
    // Keeps the points before the first one below Mach 1.01.
    virtual void CutOffBelowMach1(int32_t i);
    // The straight trajectory of a mode-2 weapon.
    virtual void SingleSimpleEnrichment(int32_t i);
    virtual void RefineSimple(int32_t i);
    virtual void FindSimpleMuzzleDir(int32_t i);
    // True when some point has Kappa > 0; early: that first point's index is below 2.
    virtual bool BulletAccelerates(int32_t i, bool& early);

    // ERangeError msg4335 for a projectile whose end lies farther from its target than
    // MaxTargetDeviation (horizontally).
    void CrashGroundImpact() const;
    // Bang level and characteristic frequency for speed v and speed of sound vs; both 0 at
    // Mach 1 or below.
    void CalcLesbbFc(int32_t i, float v, float vs, float& lesbb, float& fc) const;
    // Ends the trajectory at a ground hit in point (not kept): a counted warning, EndTime,
    // EndPoint, the trajectory cut to `count` points.
    void GroundImpact(int32_t i, const CV3& point, const CV3& target, double t,
                      ABallistPoint& trajectory, int32_t count);
    // Diagnostic file "BallFine.txt" in the working folder (CR LF).
    void WriteBallistToFile(const CBallist& ballist) const;

protected:
    const std::string& SourceName(int32_t i) const;
    const RTeskInput& WeaponOf(int32_t i) const;
    RTeskInput& WeaponOf(int32_t i);
    // The weapon's name in the run's language.
    std::string WeaponName(int32_t i) const;
    // Firing position and target with absolute heights.
    CV3 FiringPosition(int32_t i) const;
    CV3 TargetPosition(int32_t i) const;
    float TerrainHeight(double x, double y) const;

    CTeskDatabase* mDatabase = nullptr;  // borrowed during BallistEnrichment
    const CDhmMap* mTerrain = nullptr;   // borrowed during BallistEnrichment
    std::unique_ptr<CBallist> mBallist;  // exists only while BallistEnrichment runs

private:
    void EnrichProjectile(int32_t i);
    void EnrichWithLibrary(int32_t i);
    void PlaceDetonation(int32_t i);
    // A trajectory point at (x, y, absolute z) with the terrain height below it.
    RBallistPoint PointAt(double x, double y, double z) const;
    // Speed, time, speed of sound, kappa, bang values and EndTime of a new point.
    void Complete(int32_t i, RBallistPoint& p, float speed, double& tau, float vs, float kappa);
};
