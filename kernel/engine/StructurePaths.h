// What the paths below and through structures share: the section's pair seen in the
// propagation plane, the barrier calculator that prices a detour path, the diagnostic block
// of one pair, and the weapon's muzzle-blast directivity along a path's first leg. One
// object per weapon-source job; the section is the job's own, band grid and maps are
// shared and only read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/aku1.h"
#include "kernel/engine/BarrierLimits.h"

class CElMaekawaPierce;
class CFileNameProcessing;
class CFreqs;
class CGroundReliefSegmented;
class CTeskDatabase;
struct RSourceInputQuarvel;

namespace StructurePaths {

// The block of one pair: head, the headline, the path's (x, z) points.
std::string PathBlock(const CV3& source, const CV3& receiver, const std::string& headline,
                      const AV2& path);

// Adds to `levels` the muzzle-blast directivity of record `recordIndex` for the direction
// of the path's first leg, (x1 ex, x1 ey, z1 - z0); a path of two points or fewer keeps its
// levels (a straight path has 0 dB without directivity, the top path carries it). `owner`
// names the class in the range error for an index outside the records.
void AddFirstLegDirectivity(const CTeskDatabase& db,
                            const std::vector<RSourceInputQuarvel>& records,
                            int32_t recordIndex, const char* owner, const CV2& e,
                            const AV2& path, Asingle& levels);

} // namespace StructurePaths

class CStructurePaths {
public:
    // For more than two points -(barrier attenuation, capped, Maekawa) per band; otherwise
    // 0 in every band.
    virtual void PathAttenuation(const AV2& path, Asingle& levels);

    CV2 mS, mR;

protected:
    // Keeps the band grid, the section and the run's file names (null: no diagnostic
    // file); none is owned. Creates the barrier calculator.
    CStructurePaths(const CFreqs& freqs, bool logPaths, const CGroundReliefSegmented& section,
                    const CFileNameProcessing* names, const RBarrierLimits& limits);
    virtual ~CStructurePaths();
    CStructurePaths(const CStructurePaths&) = delete;
    CStructurePaths& operator=(const CStructurePaths&) = delete;

    // Sets S, R and the plan direction from the section's pair; false for d = 0 (no plan
    // direction). ERangeError msgErrInProc + `owner` for a section without relief.
    bool SetPair(const char* owner);
    // Appends the pair's block to the run's diagnostic file `fileName` when paths are logged
    // and the run's names are known.
    void LogPath(const char* fileName, const std::string& headline, const AV2& path) const;

    const CFreqs& mFreqs;
    bool mLogPaths;
    const CGroundReliefSegmented& mSection;
    const CFileNameProcessing* mNames;
    RBarrierLimits mLimits;
    std::unique_ptr<CElMaekawaPierce> mBarrier;
    CV2 mE;
};
