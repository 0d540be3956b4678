// Weapon transmission paths: base levels plus the muzzle-blast directivity of the first leg.

#include "kernel/engine/TeskTransmPaths.h"

#include "kernel/engine/LateralScreening.h"

// Extends the transmission-path levels to weapon sources: the base class fills `levels` for a
// path, then the directivity of its first leg is added for the shot record at mRecordIndex. The
// constructor and the attenuation step use the same record list and index.
CTeskTransmPaths::CTeskTransmPaths(const CFreqs& freqs, const CTeskDatabase& db,
                                   const std::vector<RSourceInputQuarvel>& records,
                                   int32_t recordIndex, bool logPaths,
                                   const CGroundReliefSegmented& section,
                                   const CFileNameProcessing* names,
                                   const RBarrierLimits& limits)
    : CTransmPaths(freqs, logPaths, section, names, limits),
      mDb(db),
      mRecords(records),
      mRecordIndex(recordIndex)
{
    LateralScreening::RecordAt(mRecords, mRecordIndex, "CTeskTransmPaths");
}

void CTeskTransmPaths::PathAttenuation(const AV2& path, Asingle& levels)
{
    CTransmPaths::PathAttenuation(path, levels);
    // Has to follow the base call, which supplies the levels the directivity is added to.
    StructurePaths::AddFirstLegDirectivity(mDb, mRecords, mRecordIndex, "CTeskTransmPaths", mE,
                                           path, levels);
}
