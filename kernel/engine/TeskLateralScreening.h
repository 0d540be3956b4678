// The weapon variant of the lateral screening: each path's level gets the muzzle-blast
// directivity of the job's weapon for the direction in which the path leaves the source.
// The weapon-source job owns one; database and source records are shared and only read.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/engine/LateralScreening.h"

class CTeskDatabase;
struct RSourceInputQuarvel;

class CTeskLateralScreening : public CLateralScreening {
public:
    // Keeps the database and the records (not owned); `recordIndex` is this job's record.
    // ERangeError msgErrInProc + "CTeskLateralScreening" for an index outside the records.
    CTeskLateralScreening(const CFreqs& freqs, const CTeskDatabase& db,
                          const std::vector<RSourceInputQuarvel>& records, int32_t recordIndex,
                          const CdxfMapWalls* walls, const CdxfMap* buildings, bool logPaths,
                          const RBarrierLimits& limits, bool abottomOn,
                          const CFileNameProcessing* names = nullptr);

    // The base levels plus, for a muzzle blast, the directivity towards the path's second
    // point: a side path leaves along x1 u3 + side y1 (ey, -ex, 0) (u3 the unit vector S->R
    // in space), the top path along (x1 ex, x1 ey, z1 - z0).
    bool PathAttenuation(const AV2& path, int32_t side, Asingle& levels) override;

private:
    const CTeskDatabase& mDb;
    const std::vector<RSourceInputQuarvel>& mRecords;
    int32_t mRecordIndex;
};
