// The binary writer the kernel uses: each mode's stream spread over numbered files (a new
// file once one has grown past the split limit, positions continuous across them), and the
// weapon block of every record. The split list of the current mode lives in the run's file
// names, so it outlives the writers. Used from one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kernel/common/OutputResultsBin.h"

class CFileNameProcessingQuarvel;
class CSplitCtrl;

class COutputResultsBinSplit : public COutputResultsBin {
public:
    // Works on the current mode's split list of `fileNames` (ERangeError when there is
    // none); gives it its first entry, the mode's binary result name, when it is empty.
    COutputResultsBinSplit(const CFreqs& freqs, const CProgressCounter* counter, bool doAppend,
                           CFileNameProcessingQuarvel& fileNames);

    // Appends one block to the last file; its size is recorded in the entry. EInOutError
    // (the file and the cause) when a file cannot be opened or written; every file of the
    // split is removed then, so that no part of the result stays under its names.
    void WriteAll(ALineResult& list) override;
    void SetFileName() override;
    // Only appends: ERangeError msg4135 without mDoAppend. A last file beyond the split limit
    // gets a successor, which is opened; false on any error.
    bool OpenFile() override;
    // Opens the file holding the stream position at its local position (the name is not
    // used).
    bool OpenAt(const std::string& fileName, int64_t position) override;
    // Stream position and position in the current entry's file; -1 without a valid entry.
    int64_t ToLocalPosition(int64_t position) override;
    int64_t ToGlobalPosition(int64_t position) override;

protected:
    CSplitCtrl& mSplit;

private:
    [[noreturn]] void ThrowWriteFailure(int cause, bool opened);
};

class COutputResultsBinTesk : public COutputResultsBinSplit {
public:
    COutputResultsBinTesk(const CFreqs& freqs, const CProgressCounter* counter, bool doAppend,
                          CFileNameProcessingQuarvel& fileNames);

    // The weapon block of a CLineResultTesk (ERangeError for any other result).
    void WriteExtension(const CLineResult& result) override;
    std::unique_ptr<CLineResult> NewResult() override;
    // False at the first field or array that cannot be read (or for another result class).
    bool ReadExtension(CLineResult& result) override;
};

// Estimate of a METEO stream's bytes for s sources, r receivers and m situations, computed in
// single precision as the log shows it; `overLarge` and `overLargeRaw` tell whether the
// estimate in kilobytes passed 4294497 after and before its division by 1.6. ERangeError when
// the rounded estimate leaves the 64-bit range.
int64_t ExpectedBinarySize(int64_t s, int64_t r, int64_t m, bool& overLarge, bool& overLargeRaw);
