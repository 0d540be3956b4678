// The weapon-source job: one shot event (muzzle blast, projectile bang or detonation) of a
// weapon source at one receiver. The event has one emission point (the firing position, or
// the trajectory point whose bang arrives first); after each path calculation the job adds
// the weapon terms per band (paths around, below and through structures, the building term)
// and stores a weapon result with the event's emission angle, bang level and arrival time.
// Runs like every job, on the driver's thread or on a job thread.
#pragma once

#include <cstdint>
#include <memory>

#include "acoustics/sited/InputsSourceQuarvel.h"
#include "foundation/aku1.h"
#include "kernel/common/InternalData.h"
#include "kernel/driver/LineSource.h"

class CFileNameProcessingQuarvel;
class CTeskBottomPaths;
class CTeskDatabase;
class CTeskLateralScreening;
class CTeskTransmPaths;

class CTeskSource : public CLineSource {
public:
    // Reads LogSize, TeskWriteInternalData, AlateralOn, AbottomOn, AtransmOn,
    // SingleTransmission and Abuild (EInOutError msgParamLacks naming the first missing
    // key), creates the section, the path calculator and the three weapon path calculators.
    // `shots` entry i belongs to source i; ERangeError for a source index outside either.
    CTeskSource(const CFreqs& freqs, CDremoResults& results, const CTeskDatabase& db,
                int32_t receiverIndex, const RReceivInput& receiver,
                const ASourceInputQuarvel& shots, const CSourceInputs& sources,
                int32_t sourceIndex, CSrcGroundList& srcGroundList, CGroundMap& groundMap,
                CdxfMapWalls* walls, CdxfMap* buildings, CDhmMap& terrain,
                const CMeteoListMulti& meteoLists, CFileNameProcessingQuarvel& fileNames);
    ~CTeskSource() override;

    void MakePointSources() override;
    void SetupPointSource(int32_t index, int32_t step, RPointSource& point) override;
    void PrepareSection(double sourceHeight) override;
    void PrepareShotEvent(int32_t index, int32_t step) override;
    void CombineBands(int32_t index, int32_t step, int32_t meteo) override;
    std::unique_ptr<CLineResult> CreateResult() override;
    void StoreResults() override;
    // The emission point of the projectile bang at the receiver: true with the trajectory
    // point (x, y, height above ground) and its bang parameter, Mach number, fc and Lesbb;
    // false with the point 0.01 m east of the receiver at its height above ground and the
    // values 0 (the index is then -1).
    virtual bool BangPointFor(int32_t& index, CV5& point, float& kappa, float& mach, float& fc,
                              float& lesbb);

    // ---- Data added to the line-source job's, in the fixed order ----

    const ASourceInputQuarvel& mShots;
    RSourceInputQuarvel mShot;
    bool mHasBangPoint = false;
    const CTeskDatabase& mDb;
    float mAbuildValue = 0.0F;
    bool mWriteInternal = false;
    std::unique_ptr<CTeskLateralScreening> mLateral;
    Asingle mAlateral;
    bool mAlateralOn = false;
    std::unique_ptr<CTeskBottomPaths> mBottom;
    Asingle mAbottom;
    bool mAbottomOn = false;
    std::unique_ptr<CTeskTransmPaths> mTransm;
    Asingle mAtransm;
    bool mAtransmOn = false;
    bool mSingleTransmission = false;
    Asingle mAbuild;
    float mCosEmission = 1.0F;
    float mLesbb = 0.0F;
    float mFc = 0.0F;
    float mBangLevel = 0.0F;
    float mMach = 0.0F;
    float mKappa = 0.0F;
    int32_t mBangIndex = -1;
    float mEventTime = 0.0F;

private:
    // The weapon values of an internal-data row block of the current pair.
    RInternalRowValues<Asingle> InternalRowValues(bool shadow) const;
    CFileNameProcessingQuarvel& mFileNamesQuarvel;
};
