// Forest and rock reflections of weapon sources: every source is one shot event (muzzle
// blast, projectile bang or detonation). The reflected sound carries the weapon's spectrum
// and muzzle directivity; a projectile bang is emitted from the trajectory point whose bang
// reaches the reflector first; the reflected energy also enters two time responses (rock,
// forest) of the receiver. Results are band levels (dB, never below 0), forest in the point
// result's foliage array, rock in its total array. Runs in the driver's thread, like the base.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "acoustics/sited/InputsSourceQuarvel.h"
#include "kernel/engine/ReflForestRock.h"

class CLAFmax;
class CTeskDatabase;

class CQuarvelReflForestRock : public CReflForestRock {
public:
    // The base model with a point spacing of 1 m (LineSourcePointsDistFOREST is not read),
    // then two time responses from the band grid and the parameter file (CLAFmax's keys and
    // errors). `database` and `sources` are borrowed; the shot records are the sources'.
    CQuarvelReflForestRock(CProgressCounter& progress, CTeskDatabase& database,
                           CReceivInputs& receivers, CSourceInputsQuarvel& sources,
                           CSrcGroundList* srcGroundList, CGroundMap& groundMap,
                           CdxfMapWalls& walls, CdxfMap& buildings, CDtmMap& terrain,
                           CFileNameProcessing& names, CFreqs& freqs);
    ~CQuarvelReflForestRock() override;

    // ---- The 21 operations of the base, in slot order ----
    void ReadPointSpacing() override;
    // From the first source point to the target; a target at (0, 0) gives the point twice,
    // a point at (0, 0) the target twice.
    AV4 SourceSegments() override;
    // Screens (wall key 1000) leave the profile; a screen that stays an obstacle is warned
    // about (msg4296 when LogSize > 0) and counted.
    void AdjustProfile(CGroundReliefSegmented& profile) override;
    void RockAttenuation(int32_t source, const RpointElement& reflector, AReal& a,
                         double reflection, double spreading, const AReal& foliage,
                         double receiverLeg, double sourceLeg, const CV3& receiver,
                         int32_t k) override;
    float TrunkSpreading(int32_t source, int32_t k, double d1, double d2) override;
    float CrownSpreading(int32_t source, int32_t k, double d1, double d2) override;
    void AddForestDirectivity(int32_t source, const RpointElement& reflector, AReal& a,
                              const CV3& receiver, int32_t k) override;
    void PrepareSources() override;
    bool RockEmissionPoint(int32_t source, int32_t k, CV3& start, CV3& position) override;
    bool ForestEmissionPoint(int32_t source, int32_t k, CV3& start, CV3& position) override;
    std::unique_ptr<CLineResult> CreateResult(int32_t source, int32_t receiver) override;
    void AddToResult(int32_t source, const AReal& forest, CLineResult& result,
                     const AReal& rock) override;
    void StoreResult(std::unique_ptr<CLineResult> result) override;
    void RockShotPosition(int32_t source, int32_t k, CV3& position) override;
    void ForestShotPosition(int32_t source, int32_t k, CV3& position) override;
    // The emission spectrum of the event and both time responses reset. ERangeError
    // msg4006 (row keyword, weapon ID) for a spectrum or directivity row whose length is
    // not the mode's band count.
    void PrepareSource(int32_t source) override;
    void AccumulateRock(int32_t source, int32_t k, AReal& energy, double w, const AReal& a,
                        double pathLength, double sourceLeg) override;
    void AccumulateForest(int32_t source, int32_t k, AReal& energy, double w, const AReal& a,
                          double pathLength, double sourceLeg) override;

    // ---- New ----
    // The received band levels of one reflection: spectrum minus attenuation, times the
    // point weight w; `energy` gets the energies added. `emission` the trajectory index of
    // the bang (-1 none), `sourceLeg` the distance from it to the reflector.
    virtual void ShotBands(int32_t source, int32_t k, AReal& energy, AReal& levels, double w,
                           const AReal& a, int32_t emission, double sourceLeg);

    const CLAFmax& RockTimeResponse() const { return *mRockTime; }
    const CLAFmax& ForestTimeResponse() const { return *mForestTime; }

protected:
    const RSourceInputQuarvel& Shot(int32_t source) const;
    int32_t Kind(int32_t source) const;
    // The muzzle directivity per band towards the reflector.
    AReal Directivity(int32_t source, const RpointElement& reflector) const;
    // The stored emission index of a reflector, -1 when none.
    int32_t Emission(const std::vector<std::vector<int32_t>>& table, int32_t source,
                     int32_t k) const;
    bool EmissionPoint(std::vector<std::vector<int32_t>>& table, const ApointElement& list,
                       int32_t source, int32_t k, CV3& start, CV3& position);
    void ShotPosition(const std::vector<std::vector<int32_t>>& table, int32_t source,
                      int32_t k, CV3& position) const;
    // The bang level of trajectory point `emission` heard at `distance`, the frequency term
    // Fc / leg^(1/4). EMathError naming `routine` for a leg not above 0.
    float Bang(int32_t source, int32_t emission, double leg, double distance,
               const char* routine) const;
    void Accumulate(CLAFmax& response, const std::vector<std::vector<int32_t>>& table,
                    int32_t source, int32_t k, AReal& energy, double w, const AReal& a,
                    double pathLength, double sourceLeg);

    CTeskDatabase& mDatabase;
    ASourceInputQuarvel& mShots;
    // Trajectory indices of the bang emission points per source and reflector (int32: long
    // trajectories pass 32767 points).
    std::vector<std::vector<int32_t>> mRockEmission;
    std::vector<std::vector<int32_t>> mForestEmission;
    AReal mEmissionSpectrum;
    std::unique_ptr<CLAFmax> mRockTime;
    std::unique_ptr<CLAFmax> mForestTime;
};
