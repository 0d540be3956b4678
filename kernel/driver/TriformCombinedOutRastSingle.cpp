/*
 * Binds the raster combination to runs without weather periods. The output hooks pass cPeriodNone
 * for file names, while the numbers travel in the day record and the day grids, so a pair fills
 * one record instead of three. CombineGroup and CombineToRes hand over to the Single variants of
 * the base class. The run info comes first, since WriteRunInfo opens its file for writing and the
 * other hooks add to it.
 */
#include "kernel/driver/TriformCombinedOutRastSingle.h"

#include "acoustics/sited/InputsSourceQuarvel.h"
#include "catalogues/LanguageTesk.h"

std::unique_ptr<CTriformCombinedOutRast> CTriformCombinedOutRastSingle::CreateHelper() const
{
    // The helper is built from this object through RHelperOf, so it has the same dynamic type and
    // therefore the same overrides.
    return std::make_unique<CTriformCombinedOutRastSingle>(*this, RHelperOf{*this});
}

void CTriformCombinedOutRastSingle::WriteRunInfoToOutputs(int32_t /*entries*/,
                                                          int32_t receivers, int32_t situations,
                                                          const std::string& elapsed)
{
    const int32_t sources = mSources.ProjectSourceCount;
    WriteRunInfo(MaxAFFileOf(cPeriodNone), sources, receivers, situations, elapsed);
    WriteRunInfo(LaeFileOf(cPeriodNone), sources, receivers, situations, elapsed);
    if (mWriteDetailsR) {
        WriteRasterTableHeader(TextFileOf(cPeriodNone));
    }
}

void CTriformCombinedOutRastSingle::WriteTableHeaders()
{
    WriteMapHeader(MaxAFFileOf(cPeriodNone), "LAFmax", msg4250.Text());
    WriteMapHeader(LaeFileOf(cPeriodNone), "LAE", msg4250.Text());
}

void CTriformCombinedOutRastSingle::CombineGroup(int32_t groupStart, int32_t receiver)
{
    CombineGroupSingle(groupStart, receiver);
}

void CTriformCombinedOutRastSingle::AppendInputFilesToOutputs()
{
    AppendInputFiles(MaxAFFileOf(cPeriodNone));
    AppendInputFiles(LaeFileOf(cPeriodNone));
}

void CTriformCombinedOutRastSingle::CombineToRes(int32_t entry, int32_t receiver,
                                                 RDremoResultPlus& /*night*/,
                                                 RDremoResultPlus& /*evening*/,
                                                 RDremoResultPlus& day, CLineResultTesk& reflect,
                                                 CLineResultTesk& forest, CLineResultTesk& meteo,
                                                 CLineResultTesk& basic,
                                                 const AMeteoLinkData& /*meteoLink*/)
{
    CombineToResSingle(entry, receiver, day, reflect, forest, meteo, basic);
}

void CTriformCombinedOutRastSingle::WriteMapLayers(int32_t groupStart)
{
    // The grids are indexed by the day period although the file belongs to none. LAE goes first
    // here, the reverse of the LAFmax, LAE order in the other hooks.
    WriteLayersOf(cPeriodNone, groupStart, mNoiseMapMaxLAE[cPeriodDay],
                  mNoiseMapMaxAF[cPeriodDay]);
}
