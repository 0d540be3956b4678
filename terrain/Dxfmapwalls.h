// Walls, screens and edges: open polylines with heights, read like the buildings of CdxfMap
// from the run's obstacle table, checked with the wall limits and counted on the wall
// warning counter, cut along paths into the wall arrays of the profile points.
#pragma once

#include <string>

#include "terrain/Dxfmap.h"

class CdxfMapWalls : public CdxfMap {
public:
    // The building constructor, then "DxfMaxHeightEdges" and "DxfMinHeightEdges" (EInOutError
    // msgParamLacks naming a missing key), which replace the height limits.
    CdxfMapWalls(CFileNameProcessing* names, CGroundMap* groundMap, CDhmMap* terrain,
                 CKoordCheck* koordCheck);

    // As for buildings, with the wall counter and msg1068.
    bool ReadDxfMap(std::string& problem) override;
    // The obstacle table and the wall triage files.
    void SelectFileNames() override;
    std::string GetHeaderDefinition() const override;
    bool ReadLookUpTables(CInputsGISlookup& reader) override;
    // Name, heights, surface type, texts (insulation as read), alpha; no block. Warnings
    // msg1086, msg1087, msg1088 on the wall counter.
    RBuildLine ExtractRecordFrom(const Astring& values) override;
    // Two vertices make a wall; fewer are removed with msg1093.
    bool CheckPolygonDimensions(const RBuildLine& line, bool& remove) override;
    void IncWarnCount() override;
    // As for buildings, into the wall arrays of the profile point.
    void AppendSegmentTo(APtopo& profile, const CV2& crossing, double sigma, uint8_t groundIndex,
                         bool closedBottom, int32_t polyIndex, int16_t segIndex) const override;
};
