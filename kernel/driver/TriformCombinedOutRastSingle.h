// The raster combination of runs without METEO: two noise-map files (LAFmax and LAE) and one
// text table, filled from the day grids with the combination without weather periods.
#pragma once

#include "kernel/driver/TriformCombinedOutRast.h"

class CTriformCombinedOutRastSingle : public CTriformCombinedOutRast {
public:
    using CTriformCombinedOutRast::CTriformCombinedOutRast;

    std::unique_ptr<CTriformCombinedOutRast> CreateHelper() const override;

    void WriteRunInfoToOutputs(int32_t entries, int32_t receivers, int32_t situations,
                               const std::string& elapsed) override;
    void WriteTableHeaders() override;
    void CombineGroup(int32_t groupStart, int32_t receiver) override;
    void AppendInputFilesToOutputs() override;
    void CombineToRes(int32_t entry, int32_t receiver, RDremoResultPlus& night,
                      RDremoResultPlus& evening, RDremoResultPlus& day, CLineResultTesk& reflect,
                      CLineResultTesk& forest, CLineResultTesk& meteo, CLineResultTesk& basic,
                      const AMeteoLinkData& meteoLink) override;
    void WriteMapLayers(int32_t groupStart) override;
};
