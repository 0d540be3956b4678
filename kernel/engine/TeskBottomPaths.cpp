// Weapon bottom paths: base levels plus the muzzle-blast directivity of the first leg.

#include "kernel/engine/TeskBottomPaths.h"

#include "kernel/engine/LateralScreening.h"

// Adds the directivity of one weapon record to the levels the base class finds for a path below a
// structure. The direction comes from the path's first leg and the plan direction mE, so the pair
// must be set before paths are priced.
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
    // The returned record is dropped; the call serves as the range check.
    LateralScreening::RecordAt(mRecords, mRecordIndex, "CTeskBottomPaths");
}

void CTeskBottomPaths::PathAttenuation(const AV2& path, Asingle& levels)
{
    // The base call has to come first, since the directivity is added onto its levels.
    CBottomPaths::PathAttenuation(path, levels);
    StructurePaths::AddFirstLegDirectivity(mDb, mRecords, mRecordIndex, "CTeskBottomPaths", mE,
                                           path, levels);
}
