/*
 * Directs each output step to the files named with cPeriodNone and hands the combining itself to
 * CombineGroupSingle and CombineToResSingle. The flags mWriteDetailsP and mWriteTimeResponse
 * decide which files take part, so they must keep their values from the run info to the appended
 * input texts; the result file takes part regardless.
 */
#include "kernel/driver/TriformCombinedOutputsSingle.h"

#include "acoustics/sited/InputsSourceQuarvel.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"

void CTriformCombinedOutputsSingle::WriteRunInfoToOutputs(int32_t entries, int32_t receivers,
                                                          int32_t situations,
                                                          const std::string& elapsed)
{
    // The result and time files state the project's source count where the detail file states the
    // entries passed in.
    const int32_t sources = mSources.ProjectSourceCount;
    if (mWriteDetailsP) {
        WriteRunInfo(DetailFileOf(cPeriodNone), entries, receivers, situations, elapsed);
    }
    WriteRunInfo(ResultFileOf(cPeriodNone), sources, receivers, situations, elapsed);
    if (mWriteTimeResponse) {
        WriteRunInfo(TimeFileOf(cPeriodNone), sources, receivers, situations, elapsed);
        // The time file gets its header here, after its run info, because WriteTableHeaders does
        // not touch that file.
        mDayLAFmax->WriteTimeResponseHeader(Staged(TimeFileOf(cPeriodNone)), false, msg4242.Text());
    }
}

void CTriformCombinedOutputsSingle::WriteTableHeaders()
{
    if (mWriteDetailsP) {
        WriteTableHeader(DetailFileOf(cPeriodNone), msgDetail.Text(), msg4243.Text(), false);
    }
    // The last argument is true for the result file and false for the detail file.
    WriteTableHeader(ResultFileOf(cPeriodNone), msgOverview.Text(), msg4243.Text(), true);
}

void CTriformCombinedOutputsSingle::CombineGroup(int32_t groupStart, int32_t receiver)
{
    CombineGroupSingle(groupStart, receiver);
}

// The time file gets no input texts, even when mWriteTimeResponse is set.
void CTriformCombinedOutputsSingle::AppendInputFilesToOutputs()
{
    if (mWriteDetailsP) {
        AppendInputFiles(DetailFileOf(cPeriodNone));
    }
    AppendInputFiles(ResultFileOf(cPeriodNone));
}

// Night, evening and meteoLink are unnamed because the signature is shared with the base class; a
// caller finds both results unchanged, and only day is passed on.
void CTriformCombinedOutputsSingle::CombineToRes(int32_t entry, int32_t receiver,
                                                 RDremoResultPlus& /*night*/,
                                                 RDremoResultPlus& /*evening*/,
                                                 RDremoResultPlus& day, CLineResultTesk& reflect,
                                                 CLineResultTesk& forest, CLineResultTesk& meteo,
                                                 CLineResultTesk& basic,
                                                 const AMeteoLinkData& /*meteoLink*/)
{
    CombineToResSingle(entry, receiver, day, reflect, forest, meteo, basic);
}
