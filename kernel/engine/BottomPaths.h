// Paths below structures: where the section between a source and a receiver crosses a
// building, wall or screen whose lower edge hangs above the ground, sound passes through the
// gap. The bottom path runs through the gaps; its level (barrier diffraction and the
// narrowness of the tightest gap) summed with the top path's gives a per-band correction
// Abottom (0 or negative). Lengths in metres, levels in dB. One object per weapon-source
// job; the section is the job's own, band grid and maps are shared and only read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/aku1.h"
#include "kernel/engine/StructurePaths.h"
#include "terrain/Groundsegrelief.h"

class CElCut;

// One gap the bottom path passes: the profile point, the bottom-path points before and
// after it, and its factor per band (the share of the gap's Fresnel zone, 0..1).
struct OpeningRec {
    int32_t point = 0;
    int32_t before = 0;
    int32_t after = 0;
    Asingle factor;
};
using AOpeningRec = std::vector<OpeningRec>;
using AElCut = std::vector<std::unique_ptr<CElCut>>;

namespace BottomPaths {

// Delete "Bottompaths.txt" / "BottomPathsOld.txt" of the run when they exist.
void DeleteBottomPathsFile(const CFileNameProcessing& names);
void DeleteBottomPathsOldFile(const CFileNameProcessing& names);

} // namespace BottomPaths

class CBottomPaths : public CStructurePaths {
public:
    // Keeps the band grid, the section and the run's file names (null: no diagnostic
    // file); none is owned. Creates the barrier calculator; no cut elements.
    CBottomPaths(const CFreqs& freqs, bool logPaths, const CGroundReliefSegmented& section,
                 const CFileNameProcessing* names, const RBarrierLimits& limits);
    ~CBottomPaths() override;

    // Abottom (one value per band) for the section's current pair; `topPath` is the pair
    // calculation's direct-view path over the section with buildings (x, z). 0 in every band
    // when every structure reaches the ground, no point is open or the path meets no gap.
    // EMathError "jstd" when Awith, Awithout and the band grid differ in length.
    void CalcAbottom(const AReal& Awith, const AReal& Awithout, Asingle& Abottom,
                     const AV2& topPath);

    // ---- Steps of CalcAbottom over the copied points ----
    bool FindOpenBottoms();
    void BuildBottomPath();
    void FindOpenings();
    bool CreateCuts();
    void CalcOpenings();
    Asingle MinOpeningFactor() const;

    // Per call.
    APtopo mPoints;
    AReal mLowerEdge;
    AReal mGapFloor;
    AOpeningRec mOpenings;
    AElCut mCuts;
    AV2 mBottomPath;
};
