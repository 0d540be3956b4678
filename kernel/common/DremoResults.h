// Result collectors: they own the results the jobs and reflection objects hand in during a
// calculation mode and pass them, block by block, to a writer. AddResult may be called from
// job threads (it takes the global lock); every other operation runs in the driver's thread
// while no job runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kernel/common/OutputResults.h"
#include "kernel/common/OutputResultsBin.h"

class CFileNameProcessing;
class CFileNameProcessingQuarvel;
class CFreqs;
class CProgressCounter;
class CSourceInputs;

class CDremoResults {
public:
    // The general driver's collector with its text writers: reads OutPutsDetail,
    // OutPutsSummary, SimpleMeteo, InpMeteoSuppress, OutSuppressDb and OutSuppressBelow
    // (EInOutError msgParamLacks with the first missing key) and creates the detail writer,
    // the summary writers of the current mode and the relevance flags. The references are
    // not owned; `counter` and `inputs` may be null.
    CDremoResults(const CFreqs& freqs, CProgressCounter* counter, const CSourceInputs* inputs,
                  CFileNameProcessing& fileNames);
    virtual ~CDremoResults();
    CDremoResults(const CDremoResults&) = delete;
    CDremoResults& operator=(const CDremoResults&) = delete;

    // ---- Slots, in their order ----

    // Takes the result over, under the global lock.
    virtual void AddResult(std::unique_ptr<CLineResult> result);
    virtual void Enable();
    // Hands the list to the writers, then frees every result.
    virtual void WriteAll();
    // Frees every result of the list.
    virtual void ClearResults();

    const ALineResult& Results() const { return mResults; }
    // Exchanges two results of the list, so that the driver can put the results of a batch
    // of job threads back into receiver order. ERangeError for a position outside the list.
    void SwapResults(std::size_t a, std::size_t b);
    bool Enabled() const { return mEnabled; }

protected:
    // For the binary collectors: no parameter is read and no text writer created.
    struct NoTextWriters {};
    CDremoResults(NoTextWriters, const CFreqs& freqs, CProgressCounter* counter,
                  const CSourceInputs* inputs, CFileNameProcessing& fileNames);

    // The relevance switch of the source inputs.
    bool MarkRelevance() const;
    // The text writers of the current mode, the detail table and the flags, on the list.
    void WriteTables();

    ALineResult mResults;
    bool mEnabled = false;
    const CSourceInputs* mInputs = nullptr;
    const CFreqs& mFreqs;
    CFileNameProcessing& mFileNames;
    CProgressCounter* mCounter = nullptr;
    bool mOutPutsDetail = false;
    bool mOutPutsSummary = false;
    bool mSimpleMeteo = false;
    bool mInpMeteoSuppress = false;
    std::unique_ptr<COutputResults> mDetail;
    std::unique_ptr<COutputBASIC> mBasic;
    std::unique_ptr<COutputMETEO> mMeteo;
    std::unique_ptr<COutputREFLECT> mReflect;
    std::unique_ptr<COutputFOREST> mForest;
    std::unique_ptr<CFlagFile> mFlagFile;
    bool mFlagsOn = false;
};

class CDremoResultsBin : public CDremoResults {
public:
    // Appends one block with the list to the writer's stream (an empty list too), then
    // frees every result. Throws what the writer's WriteAll throws; the results are freed
    // all the same.
    void WriteAll() override;

    // ---- Appended slots, in their order ----

    virtual void AttachIndex(COutputResultsNdx& index);
    // Writes the attached index (ERangeError when none is attached).
    virtual void WriteIndex(const std::string& fileName);
    virtual bool ReadIndex(const std::string& fileName);
    virtual bool OpenForReading(const std::string& fileName, int64_t& position,
                                ALineResult& list);
    virtual bool ReadIndexedResult(int32_t source, int32_t receiver,
                                   std::unique_ptr<CLineResult>& result, int32_t situations,
                                   const std::string& fileName);

    COutputResultsBin& Writer() { return *mWriter; }

protected:
    CDremoResultsBin(const CFreqs& freqs, CProgressCounter* counter, const CSourceInputs* inputs,
                     CFileNameProcessing& fileNames, std::unique_ptr<COutputResultsBin> writer);

    std::unique_ptr<COutputResultsBin> mWriter;
    COutputResultsNdx* mIndex = nullptr;
};

// The kernel's collector: weapon records in the split stream of the current mode, compact
// while FOREST or REFLECT is current. Reads no parameters.
class CDremoResultsBinTesk : public CDremoResultsBin {
public:
    CDremoResultsBinTesk(const CFreqs& freqs, CProgressCounter* counter,
                         const CSourceInputs* inputs, CFileNameProcessingQuarvel& fileNames);
};

// The per-source summary of the general driver: with OutPutsDetail (EInOutError
// msgParamLacks when missing) the parameter file and the path file "PathsQuarvel.txt" are
// appended to the mode's text result file, then a titled block of run figures and warning
// counts. Counts are 64-bit (sources x receivers).
void WriteSourceSummary(CFileNameProcessing& fileNames, const CProgressCounter& counter,
                        int64_t sources, int64_t blocks, int64_t situations, int64_t receivers);

