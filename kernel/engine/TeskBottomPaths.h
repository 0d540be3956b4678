// The weapon variant of the paths below structures: a bottom or top path of more than two
// points gets the muzzle-blast directivity of the job's weapon for the direction of its
// first leg. The weapon-source job owns one; database and records are only read.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/engine/BottomPaths.h"

class CTeskDatabase;
struct RSourceInputQuarvel;

class CTeskBottomPaths : public CBottomPaths {
public:
    // ERangeError msgErrInProc + "CTeskBottomPaths" for a record index outside the records.
    CTeskBottomPaths(const CFreqs& freqs, const CTeskDatabase& db,
                     const std::vector<RSourceInputQuarvel>& records, int32_t recordIndex,
                     bool logPaths, const CGroundReliefSegmented& section,
                     const CFileNameProcessing* names, const RBarrierLimits& limits);

    // More than two points: the base levels plus, for a muzzle blast, the directivity
    // along (x1 ex, x1 ey, z1 - z0). Two points or fewer: 0 in every band.
    void PathAttenuation(const AV2& path, Asingle& levels) override;

private:
    const CTeskDatabase& mDb;
    const std::vector<RSourceInputQuarvel>& mRecords;
    int32_t mRecordIndex;
};
