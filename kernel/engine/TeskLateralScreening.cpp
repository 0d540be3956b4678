// Weapon lateral screening: base levels plus the muzzle-blast directivity per path.

#include "kernel/engine/TeskLateralScreening.h"

#include "acoustics/sited/InputsSourceQuarvel.h"

// Extends the lateral screening so that a muzzle blast is weighted by the direction in which each
// path leaves the source. The base class prices the path, then the first leg is rebuilt as a space
// vector and its directivity is added to the same levels.
CTeskLateralScreening::CTeskLateralScreening(const CFreqs& freqs, const CTeskDatabase& db,
                                             const std::vector<RSourceInputQuarvel>& records,
                                             int32_t recordIndex, const CdxfMapWalls* walls,
                                             const CdxfMap* buildings, bool logPaths,
                                             const RBarrierLimits& limits, bool abottomOn,
                                             const CFileNameProcessing* names)
    : CLateralScreening(freqs, walls, buildings, logPaths, limits, abottomOn, names),
      mDb(db),
      mRecords(records),
      mRecordIndex(recordIndex)
{
    LateralScreening::RecordAt(mRecords, mRecordIndex, "CTeskLateralScreening");
}

bool CTeskLateralScreening::PathAttenuation(const AV2& path, int32_t side, Asingle& levels)
{
    const bool flat = CLateralScreening::PathAttenuation(path, side, levels);
    const RSourceInputQuarvel& record =
        LateralScreening::RecordAt(mRecords, mRecordIndex, "CTeskLateralScreening");
    // A straight path of two points passes this test and gets its directivity here, unlike in the
    // bottom paths.
    if (record.ReportType != cReportMuzzleBlast || path.size() < 2)
        return flat;
    const double x1 = path[1].x;
    CV3 v;
    if (side == 0) {
        v = CV3{x1 * mE.x, x1 * mE.y, path[1].y - path[0].y};
    } else {
        // For a side path y is a sideways offset, not a height, and side gives its sign. With mE =
        // (1, 0), mU3 = (1, 0, 0), x1 = 10 and an offset of 3, side 1 yields (10, -3, 0) and side
        // -1 yields (10, 3, 0).
        const double y1 = side * path[1].y;
        v = CV3{x1 * mU3.x + y1 * mE.y, x1 * mU3.y - y1 * mE.x, x1 * mU3.z};
    }
    LateralScreening::AddMuzzleDirectivity(mDb, record, v, levels);
    return flat;
}
