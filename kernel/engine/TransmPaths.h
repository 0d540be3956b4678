// Paths through structures: light structures of insulation class B1 or B2 let part of the
// sound through. The transmission path runs over the opaque obstacles only; its level,
// reduced by the insulation of the transmitting structures it crosses and summed with the
// top path's, gives a per-band correction Atransm (0 or negative). Objects of class 0 are
// passed without insulation. Lengths in metres, levels in dB. One object per weapon-source
// job; the section is the job's own, band grid and maps are shared and only read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/aku1.h"
#include "kernel/engine/StructurePaths.h"
#include "terrain/Groundsegrelief.h"

namespace TransmPaths {

// Deletes "TransmissionPaths.txt" of the run when it exists.
void DeleteTransmissionPathsFile(const CFileNameProcessing& names);

} // namespace TransmPaths

class CTransmPaths : public CStructurePaths {
public:
    // Keeps the band grid, the section and the run's file names (null: no diagnostic
    // file); none is owned. Creates the barrier calculator.
    CTransmPaths(const CFreqs& freqs, bool logPaths, const CGroundReliefSegmented& section,
                 const CFileNameProcessing* names, const RBarrierLimits& limits);
    ~CTransmPaths() override;

    // Atransm (one value per band of the band grid) for the section's current pair;
    // `topPath` is the pair calculation's direct-view path over the section with buildings
    // (x, z). 0 in every band when `calculate` is false, the section has no structure point
    // or the path crosses no transmitting body. With `singleTransmission` only the
    // insulation of the highest class met counts, once. EMathError "jstd" when Awith,
    // Awithout, the band grid or an insulation spectrum differ in length.
    void CalcAtransm(bool calculate, bool singleTransmission, Asingle& Atransm,
                     const AV2& topPath, const AReal& Awithout, const AReal& Awith);

    // ---- Steps of CalcAtransm ----
    // The structure flags and the path over the opaque obstacles; false without any
    // structure point.
    bool BuildTransmPath();
    // The next structure point crossed by the path and the path's height zP there.
    bool NextCrossing(int32_t& point, double& x, double& zP);
    // Adds the insulation of the highest class the path passes through at point `point`;
    // true when it added any.
    bool AddInsulation(int32_t point, double zP);

    // Per call.
    Aboolean mStructure;
    AV2 mTransmPath;
    AReal mInsulation;
    int32_t mHighestClass = 0;
    int32_t mPointIndex = -1;
    int32_t mSegmentIndex = 0;
};
