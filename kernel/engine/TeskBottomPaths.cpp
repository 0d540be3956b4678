// Weapon bottom paths: base levels plus the muzzle-blast directivity of the first leg.

#include "kernel/engine/TeskBottomPaths.h"

#include "acoustics/sited/InputsSourceQuarvel.h"
#include "kernel/engine/LateralScreening.h"

CTeskBottomPaths::CTeskBottomPaths(const CFreqs& freqs, const CTeskDatabase& db,
                                   const std::vector<RSourceInputQuarvel>& records,
                                   int32_t recordIndex, bool logPaths,
                                   const CGroundReliefSegmented& section,
                                   const CFileNameProcessing* names,
                                   const RBarrierLimits& limits)
    : CBottomPaths(freqs, logPaths, section, names, limits),
      mDb(db),
      mRecords(records),
      mRecordIndex(recordIndex)
{
    LateralScreening::RecordAt(mRecords, mRecordIndex, "CTeskBottomPaths");
}

void CTeskBottomPaths::PathAttenuation(const AV2& path, Asingle& levels)
{
    CBottomPaths::PathAttenuation(path, levels);
    // A straight path keeps 0 dB without directivity, while the top path of more points
    // carries it.
    if (path.size() <= 2)
        return;
    const double x1 = path[1].x;
    const CV3 v{x1 * mE.x, x1 * mE.y, path[1].y - path[0].y};
    LateralScreening::AddMuzzleDirectivity(
        mDb, LateralScreening::RecordAt(mRecords, mRecordIndex, "CTeskBottomPaths"), v, levels);
}
