// The point-receiver combination of runs without METEO: no weather periods, so one receiver
// result file, one detail file and one time-response file, each without a period in its
// name, and the direct level without weather effect.
#pragma once

#include "kernel/driver/TriformCombinedOutputs.h"

class CTriformCombinedOutputsSingle : public CTriformCombinedOutputs {
public:
    using CTriformCombinedOutputs::CTriformCombinedOutputs;

    void WriteRunInfoToOutputs(int32_t entries, int32_t receivers, int32_t situations,
                               const std::string& elapsed) override;
    void WriteTableHeaders() override;
    void CombineGroup(int32_t groupStart, int32_t receiver) override;
    void AppendInputFilesToOutputs() override;
    void CombineToRes(int32_t entry, int32_t receiver, RDremoResultPlus& night,
                      RDremoResultPlus& evening, RDremoResultPlus& day, CLineResultTesk& reflect,
                      CLineResultTesk& forest, CLineResultTesk& meteo, CLineResultTesk& basic,
                      const AMeteoLinkData& meteoLink) override;
};
